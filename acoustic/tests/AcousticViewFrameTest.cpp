// The plan view in the Acoustic program's frame, started as the program starts, offscreen on
// temporary drives: handed the frame's mutex, status bar and calibration objects, it shows
// each calibration where the user looks, and the mouse reads out on the frame's status bar.
// A picture of the frame per calibration goes under the build folder.
#include "acoustic/AcousticApp.h"
#include "acoustic/AcousticView.h"
#include "acoustic/MainFrame.h"
#include "platform/ui/ModalHook.h"
#include "testsupport/EventPump.h"
#include "testsupport/FrameProbe.h"
#include "testsupport/UserInput.h"

#include <QFile>
#include <QMainWindow>
#include <gtest/gtest.h>

#ifndef SUITE_VISUAL_DIR
// Default folder for the pictures when the build does not define SUITE_VISUAL_DIR; it is a
// relative path, so it resolves against the working directory.
#define SUITE_VISUAL_DIR "visual/acoustic"
#endif

namespace
{
// Each test starts the whole application and shows its frame at 1400 x 900. It finds the frame's
// active plan view and hands that view the frame's own objects, and TearDown closes the frame
// again.
class AcousticViewFrameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The frame only exists once InitInstance succeeds; an ASSERT in SetUp ends the test
        // before any of it runs.
        ASSERT_TRUE(m_App.InitInstance());
        m_pFrame = m_App.GetMainFrame();
        ASSERT_NE(m_pFrame, nullptr);
        // The handle is kept so that TearDown can ask IsWindow whether the frame still exists
        // rather than rely on the pointer alone.
        m_hFrame = m_pFrame->GetSafeHwnd();
        m_pFrame->GetMainWindow()->showNormal();
        m_pFrame->GetMainWindow()->resize(1400, 900);
        // Lets the show and resize be processed before the active view is looked up.
        PumpFor(100);
        m_pView = dynamic_cast<CAcousticView*>(m_pFrame->GetActiveView());
        // dynamic_cast yields null when the active view is not a CAcousticView, and the assert
        // then stops the test.
        ASSERT_NE(m_pView, nullptr);
        // What the frame hands its view once the program has started.
        m_pView->SetMutex(&m_pFrame->GetDrawingLock());
        m_pView->SetStatusBar(&m_pFrame->m_wndStatusBar);
        m_pView->SetGridOnGrid(&m_pFrame->m_GridOnGrid);
        m_pView->SetNetwork(&m_pFrame->m_Network);
        m_pView->SetBoxin(&m_pFrame->m_Boxin);
        m_pView->SetUsblCalibration(&m_pFrame->m_UsblCalibration);
        m_pView->SetTransitFix(&m_pFrame->m_TransitFix);
        // Centring on the grid origin keeps the sets FillCalibrations makes, all within a few
        // metres of it, inside the plan.
        m_pView->GetPlot().SetCentre(0.0, 0.0);
    }
    void TearDown() override
    {
        // Skipped when SetUp stopped before the frame was found, or when the frame's window is
        // already gone.
        if (m_pFrame && ::IsWindow(m_hFrame))
        {
            // Sets IDYES as the answer to a message box the close may raise, so closing does not
            // wait on a user.
            ModalHook::AnswerMessageBox(IDYES);
            m_pFrame->SendMessage(WM_CLOSE);
            PumpFor(50);
        }
    }

    CAcousticApp m_App;
    CMainFrame* m_pFrame = nullptr;
    HWND m_hFrame = nullptr;
    CAcousticView* m_pView = nullptr;
};

// Small sets about the grid origin, within a few metres, in the frame's own objects.
void FillCalibrations(CMainFrame& frame)
{
    frame.m_GridOnGrid.Add({1.0, 2.0, 2.0, 3.0});
    frame.m_GridOnGrid.Add({-4.0, -1.0, -3.0, 0.0});
    frame.m_GridOnGrid.m_A = frame.m_GridOnGrid.m_D = 1.0;

    CNetworkStation a, b;
    a.m_Name = "TP1";
    a.m_Status = STATION_FIXED;
    a.m_GivenE = -5.0;
    b.m_Name = "TP2";
    b.m_Status = STATION_FREE;
    b.m_GivenE = 5.0;
    b.m_GivenN = 3.0;
    frame.m_Network.AddStation(a);
    frame.m_Network.AddStation(b);
    // Marks the range from TP1 to TP2 as used, with 11 m observed, so the network has one
    // observation.
    frame.m_Network[0][1].UseRange = 1;
    frame.m_Network[0][1].ObservedRange = 11.0;

    BoxinDef boxin{};
    boxin.TransducerEasting = 6.0;
    boxin.TransducerNorthing = 2.0;
    boxin.DerivedEasting = 1.0;
    boxin.DerivedNorthing = 0.5;
    boxin.Colour = 0xFFFF00;
    boxin.Used = 1;
    frame.m_Boxin.Add(boxin);
    frame.m_Boxin.m_UseRangeRings = true;
    frame.m_Boxin.m_RangeRingRadius = 2.0;

    UsblCalibrationDef usbl{};
    usbl.TransducerEasting = -6.0;
    usbl.TransducerNorthing = 2.0;
    usbl.ObservedEasting = -1.0;
    usbl.ObservedNorthing = 0.5;
    usbl.Colour = 0xFF00FF;
    usbl.Used = 1;
    frame.m_UsblCalibration.Add(usbl);
    frame.m_UsblCalibration.m_UseRangeRings = true;
    frame.m_UsblCalibration.m_RangeRingRadius = 2.0;

    frame.m_TransitFix.m_NumberOfLegs = 3;
    // Six points, two for each of the three legs.
    const tagXY points[6] = {{1.0, 8.0}, {7.0, 4.0}, {7.0, -4.0}, {-1.0, -8.0}, {-7.0, -4.0}, {-7.0, 4.0}};
    for (int i = 0; i < 6; ++i)
        frame.m_TransitFix.m_Points[i] = points[i];
    frame.m_TransitFix.m_Centre = {0.5, 0.5};
    frame.m_TransitFix.m_Radius = 2.0;
}
} // namespace

TEST_F(AcousticViewFrameTest, EachCalibrationShowsInTheFrame)
{
    FillCalibrations(*m_pFrame);
    const struct
    {
        int mode;
        const char* name;
    } modes[] = {{VIEW_GRID_ON_GRID, "grid-on-grid"},
                 {VIEW_NETWORK, "network"},
                 {VIEW_BOXIN, "boxin"},
                 {VIEW_USBL_CALIBRATION, "usbl"},
                 {VIEW_TRANSIT_FIX, "transit-fix"}};
    // The pane's rectangle within the frame; every pixel count below is taken only inside it.
    const QRect none = FrameProbe::PaneRect(m_pView);
    ASSERT_FALSE(none.isEmpty());
    m_pView->SetMode(0);
    m_pView->Redraw();
    // Redraw and then pumping events lets the view paint before the frame is grabbed.
    PumpFor(50);
    // Before a calibration: the ground and the scale alone.
    const int bare = FrameProbe::ContentPixels(FrameProbe::GrabWindow(m_pFrame), none);
    for (const auto& m : modes)
    {
        SCOPED_TRACE(m.name);
        m_pView->SetMode(m.mode);
        m_pView->Redraw();
        PumpFor(50);
        // For example "visual/acoustic/acoustic-view-boxin.png" for the Boxin mode.
        const QString png = QString(SUITE_VISUAL_DIR) + "/acoustic-view-" + m.name + ".png";
        FrameProbe::ExpectFrameAsUserSeesIt(m_pFrame, {{"Plan view", m_pView}}, {}, png);
        EXPECT_TRUE(QFile::exists(png));
        const QImage picture = FrameProbe::GrabWindow(m_pFrame);
        // Each mode must add more than 40 content pixels to the pane beyond the baseline count
        // `bare`.
        EXPECT_GT(FrameProbe::ContentPixels(picture, FrameProbe::PaneRect(m_pView)), bare + 40);
    }
}

TEST_F(AcousticViewFrameTest, MouseReadsOutOnTheFrameStatusBar)
{
    // Drawing first sets plotMinE, plotMaxE, plotMinN and plotMaxN from the current client size.
    m_pView->Redraw();
    CRect client;
    m_pView->GetClientRect(&client);
    const CCalibrationPlot& plot = m_pView->GetPlot();
    // The client's centre is the plot's centre, the grid origin.
    UserInput::PressClient(m_pView, client.Width() / 2, client.Height() / 2);
    CString e, n;
    // Easting runs left to right from plotMinE by the x share of the width; at the centre of a
    // 1000-pixel width that share is 500 / 1000 = 0.5.
    e.Format("%.3lf", plot.plotMinE + (plot.plotMaxE - plot.plotMinE) * (client.Width() / 2) / client.Width());
    // Northing counts down from plotMaxN, because y grows downward.
    n.Format("%.3lf", plot.plotMaxN - (plot.plotMaxN - plot.plotMinN) * (client.Height() / 2) / client.Height());
    // Panes 2 and 4 hold easting and northing, each formatted to three decimals.
    EXPECT_EQ(m_pFrame->m_wndStatusBar.GetPaneText(2), e);
    EXPECT_EQ(m_pFrame->m_wndStatusBar.GetPaneText(4), n);
    UserInput::ReleaseClient(m_pView, client.Width() / 2, client.Height() / 2);
}
