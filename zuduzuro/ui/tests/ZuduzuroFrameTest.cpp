// The anchor-cable program started as it starts for a user, offscreen, on temporary drives
// holding a copy of the demo data: the start-up steps on the splash, the fairlead's depth from
// the terrain, the cable and its pipeline crossing drawn in the side view, the panes docked,
// the command and message table, the exit question, and two real copies of the program meeting
// over the single-instance lock.
#include "featureui/loaders/DtmResources.h"
#include "foundation/WindowMessages.h"
#include "outside/kadenta/InitialisingSoftware.h"
#include "outside/input/InputDouble.h"
#include "outside/kadenta/Kadenta.h"
#include "outside/panes/units/MetricProperty.h"
#include "platform/core/Path.h"
#include "platform/core/VectorState.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/ModalHook.h"
#include "platform/ui/Resources.h"
#include "platform/ui/SingleInstance.h"
#include "testsupport/EventPump.h"
#include "testsupport/FileLines.h"
#include "testsupport/FrameProbe.h"
#include "testsupport/ModalRecords.h"
#include "testsupport/PaneProbes.h"
#include "testsupport/TempDrives.h"
#include "testsupport/UserInput.h"
#include "testsupport/VectorStateDirt.h"
#include "testsupport/ViewKeys.h"
#include "zuduzuro/CableWeight.h"
#include "zuduzuro/ui/CableResources.h"
#include "zuduzuro/ui/CableWeightCalculatorDlg.h"
#include "zuduzuro/ui/ImageView.h"
#include "zuduzuro/ui/MainFrame.h"
#include "zuduzuro/ui/MainFrameResources.h"
#include "zuduzuro/ui/ZuduzuroApp.h"
#include "zuduzuro/ui/ZuduzuroResources.h"
#include "zuduzuro/ui/ZuduzuroVersion.h"
#include "zuduzuro/ui/ZuduzuroView.h"

#include <QDir>
#include <QDirIterator>
#include <QDockWidget>
#include <QElapsedTimer>
#include <QFile>
#include <QIcon>
#include <QMainWindow>
#include <QProcess>
#include <QThread>
#include <QToolBar>
#include <QToolTip>
#include <QFontMetrics>
#include <QScrollBar>
#include <QStyle>
#include <QTreeWidget>
#include <QHelpEvent>
#include <QApplication>
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <csignal>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#ifndef SUITE_VISUAL_DIR
#define SUITE_VISUAL_DIR "visual/zuduzuro"
#endif

namespace
{
// Copies the demo drive into drive C:, its program settings under this test program's name.
void CopyDemoDrive(const QString& to, const QString& settingsName)
{
    const QString demo = QString(SUITE_SOURCE_DIR) + "/data/demo";
    QDirIterator it(demo, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
    {
        const QString from = it.next();
        QString relative = QDir(demo).relativeFilePath(from);
        if (!relative.startsWith("MyData/") && !relative.startsWith("MySettings/Zuduzuro/"))
            continue;
        relative.replace("MySettings/Zuduzuro/", "MySettings/" + settingsName + "/");
        const QString target = to + "/" + relative;
        QDir().mkpath(QFileInfo(target).path());
        QFile::copy(from, target);
    }
}

// A runtime folder of the test's own, so that the single-instance lock meets no other run.
QString UseOwnRuntimeFolder()
{
    const QString folder = TempDrives::Current()->Root() + "/runtime";
    QDir().mkpath(folder);
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", folder.toLocal8Bit());
    return folder;
}

QByteArray AnchorFileBytes()
{
    QFile file(TempDrives::Current()->OnC("MyData/Anchors/ANCHOR.ANK"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteAnchorFile(const QByteArray& bytes)
{
    QFile file(TempDrives::Current()->OnC("MyData/Anchors/ANCHOR.ANK"));
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

class ZuduzuroFrameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CopyDemoDrive(TempDrives::Current()->DriveC(), "zuduzuro_tests");
        UseOwnRuntimeFolder();
        CInitialisingSoftware::ClearHistory();
    }

    void TearDown() override
    {
        if (m_pFrame && ::IsWindow(m_hFrame))
        {
            ModalHook::AnswerMessageBox(IDYES);
            m_pFrame->SendMessage(WM_CLOSE);
            PumpFor(50);
        }
        m_App.ReleaseInstanceLock();
    }

    // Starts the program as InitInstance does; the terrain is read behind its progress dialogs.
    void Start()
    {
        ModalHook::AnswerDialog(IDD_IMPORT_DTM, [](CDialog*) { return MODALHOOK_RUN_LOOP; });
        ModalHook::AnswerDialog(IDD_DTM_DEPTHS, [](CDialog*) { return MODALHOOK_RUN_LOOP; });
        ModalHook::AnswerDialog(IDD_LOAD_DTM, [](CDialog*) { return MODALHOOK_RUN_LOOP; });
        ASSERT_TRUE(m_App.InitInstance());
        m_pFrame = m_App.GetMainFrame();
        ASSERT_NE(m_pFrame, nullptr);
        m_hFrame = m_pFrame->GetSafeHwnd();
        m_pFrame->GetMainWindow()->showNormal();
        m_pFrame->GetMainWindow()->resize(1400, 900);
        PumpFor(100);
        m_pView = m_pFrame->GetZuduzuroView();
        ASSERT_NE(m_pView, nullptr);
    }

    // Starts with every message box answered OK, and gives the texts of those shown.
    void StartAnsweringBoxes(std::vector<CString>& boxes)
    {
        ModalHook::AnswerMessageBox(IDOK);
        Start();
        boxes = MessageBoxTexts();
    }

    // Starts over the cable-type table `bytes`: the one box at the start holds each of `told`, no
    // cable is worked out and the anchor's status is `status`, and the cable weight pane's sea
    // water items of `notSet` (their ids) show "Not set".
    void StartOverCableTable(const QByteArray& bytes, const std::vector<const char*>& told,
                             const char* status, const std::vector<DWORD_PTR>& notSet)
    {
        QFile file(TempDrives::Current()->OnC("MySettings/zuduzuro_tests/Cable_Weight.INI"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        std::vector<CString> boxes;
        StartAnsweringBoxes(boxes);
        ASSERT_EQ(boxes.size(), 1u);
        for (const char* text : told)
            EXPECT_NE(boxes[0].Find(text), -1) << (LPCSTR)boxes[0];
        EXPECT_STREQ(m_pFrame->m_Anchor.m_StatusText, status);
        EXPECT_EQ(m_pFrame->m_Anchor.m_CableProfile.GetSize(), 0);
        for (DWORD_PTR id : notSet)
            EXPECT_EQ(
                std::string(
                    m_pFrame->m_wndCableWeightPane.GetPropertyGrid().FindItemByData(id)->FormatProperty()),
                "Not set")
                << id;
    }

    // Runs a command as the menu, toolbar or keyboard sends it, and the computation it asked for.
    void Command(UINT id)
    {
        m_pFrame->SendMessage(WM_COMMAND, id, 0);
        Pump();
        ASSERT_TRUE(PumpUntil([this] { return !m_pFrame->IsComputePending(); }))
            << "the computation command " << id << " asked for did not run";
    }

    // The computations of the frame's anchor (the test's frame unless another is named).
    uint32_t Computations(CMainFrame* frame = nullptr) const
    {
        return (frame ? frame : m_pFrame)->m_Anchor.m_ComputeCount;
    }
    // Runs events until a computation after the first `before` has run and none waits: the
    // change made since has been computed and shown. False, told, when none came.
    bool WaitComputedAfter(uint32_t before, CMainFrame* frame = nullptr)
    {
        CMainFrame* f = frame ? frame : m_pFrame;
        const bool computed = PumpUntil([&] { return Computations(f) > before && !f->IsComputePending(); });
        EXPECT_TRUE(computed) << "no computation followed the change";
        return computed;
    }
    // The change made as the user makes it, then the computation it asked for waited for. False
    // when the change failed or no computation followed it.
    bool Computed(const std::function<bool()>& change, CMainFrame* frame = nullptr)
    {
        const uint32_t before = Computations(frame);
        return change() && WaitComputedAfter(before, frame);
    }

    // The window at 1024 x 680, a laptop's screen, once the docks have given way to the side
    // view (the layout passes queued by the resize come later on a busy machine).
    void ResizeToLaptopScreen()
    {
        m_pFrame->GetMainWindow()->resize(1024, 680);
        CRect client;
        PumpUntil([&] {
            m_pView->GetClientRect(&client);
            return client.Width() >= CMainFrame::SIDE_VIEW_LEAST_WIDTH - 8;
        });
        PumpFor(50);
    }

    // Clears the first terrain with the DTM pane's button.
    void ClearTerrain()
    {
        CColourButton* clear = m_pFrame->m_wndDtmPane.GetButton(1);
        ASSERT_NE(clear, nullptr);
        ASSERT_TRUE(Computed([&] {
            m_pFrame->m_wndDtmPane.SendMessage(WM_COMMAND, MAKEWPARAM(clear->GetDlgCtrlID(), BN_CLICKED),
                                               reinterpret_cast<LPARAM>(clear->GetSafeHwnd()));
            return true;
        }));
    }

    CZuduzuroApp m_App;
    CMainFrame* m_pFrame = nullptr;
    HWND m_hFrame = nullptr;
    CZuduzuroView* m_pView = nullptr;
};
} // namespace

TEST(ZuduzuroVersion, ProductMajorThenTheBuildDate)
{
    EXPECT_TRUE(kZuduzuroVersionRule.productMajor);
    EXPECT_FALSE(kZuduzuroVersionRule.twoDigitDate);
    // This build's text has the four parts.
    EXPECT_EQ(GetZuduzuroVersion().Find('.'), 1);
}

TEST_F(ZuduzuroFrameTest, StartsOnTheDemoDataWithTheCableAndItsCrossingDrawn)
{
    Start();
    // The splash told each step in order.
    const std::vector<std::string> expected = {
        "Please wait loading software", "Barge Pane",       "Anchor Pane",
        "Creating Obstruction Pane",    "Creating Pipeline Pane", "Cable Weight Pane",
        "Creating DTM Pane",            "Help Pane",        "Updating Obstruction Pane",
        "Updating Pipeline Pane",       "Loading DTM",      "DTM LOADED",
        "Compute Anchor Pattern",       "Show Window"};
    std::vector<std::string> shown;
    for (const CString& text : CInitialisingSoftware::History())
        shown.push_back((LPCSTR)text);
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(m_pFrame->m_pSplash, nullptr) << "the splash is gone once the frame shows";
    EXPECT_TRUE(m_App.HoldsInstanceLock());

    // The fairlead's depth is the terrain's there; the seabed came from the terrain.
    CAnchor& a = m_pFrame->m_Anchor;
    ASSERT_NE(m_pFrame->m_Dtm.m_pCells, nullptr);
    const double terrain = m_pFrame->m_Dtm.GetDepth(a.m_FairleadEasting, a.m_FairleadNorthing);
    ASSERT_NE(terrain, DBL_MAX);
    EXPECT_NEAR(a.m_WaterDepth, terrain, 0.05);
    EXPECT_DOUBLE_EQ(a.m_WaterlineToZero, 0.0);
    EXPECT_TRUE(a.m_ProfileFromDtm);

    // The cable is computed and crosses the demo pipeline about 437 m out; no fault text.
    EXPECT_GT(a.m_CableProfile.GetSize(), 10);
    EXPECT_EQ(a.m_StatusText.Find("No "), -1) << (LPCSTR)a.m_StatusText;
    const ObstructionDef* pipe = nullptr;
    for (INT_PTR i = 0; i < a.m_Crossings.GetSize(); ++i)
        if (a.m_Crossings[i].nKind == 1)
            pipe = &a.m_Crossings[i];
    ASSERT_NE(pipe, nullptr) << "the pipeline crossing was found";
    EXPECT_NEAR(pipe->Distance, 437.0, 5.0);
    // The barge pane shows the computed depth below the fairlead and the tension.
    EXPECT_NEAR(a.m_Tension, 30.0, 1e-9);

    // The seven panes exist and are docked in the frame.
    const std::vector<std::pair<const char*, CDockablePane*>> panes = {
        {"Barge", &m_pFrame->m_wndBargePane},          {"Anchor", &m_pFrame->m_wndAnchorPane},
        {"Cable Weight", &m_pFrame->m_wndCableWeightPane}, {"Obstructions", &m_pFrame->m_wndObstructionPane},
        {"Pipelines", &m_pFrame->m_wndPipelinePane},    {"DTM", &m_pFrame->m_wndDtmPane},
        {"Picture", &m_pFrame->m_wndPicturePane}};
    QMainWindow* window = m_pFrame->GetMainWindow();
    for (const auto& p : panes)
    {
        ASSERT_NE(p.second->GetSafeHwnd(), nullptr) << p.first;
        QDockWidget* dock = p.second->GetDockWidget();
        ASSERT_NE(dock, nullptr) << p.first;
        EXPECT_NE(window->dockWidgetArea(dock), Qt::NoDockWidgetArea) << p.first;
    }
    // No "Vertical Offset.bmp" beside the test program: the picture view stays empty.
    ASSERT_NE(m_pFrame->GetImageView(), nullptr);
    EXPECT_TRUE(m_pFrame->GetImageView()->m_Picture.isNull());

    // What the user sees: the frame alone, each visible pane filled, the side view painted with
    // the pipeline (green) standing at the crossing and nowhere near the fairlead.
    std::vector<std::pair<std::string, const CWnd*>> shownPanes;
    for (const auto& p : panes)
        if (p.second->IsVisible() && std::string(p.first) != "Picture")
            shownPanes.emplace_back(p.first, p.second);
    FrameProbe::ExpectFrameAsUserSeesIt(m_pFrame, shownPanes, {}, QString(SUITE_VISUAL_DIR) + "/zuduzuro_frame.png");
    const QImage frame = FrameProbe::GrabWindow(m_pFrame);
    const QRect viewRect = FrameProbe::PaneRect(m_pView);
    ASSERT_FALSE(viewRect.isEmpty());
    EXPECT_GT(FrameProbe::ContentPixels(frame, viewRect), 1000);
    const QImage view = frame.copy(viewRect);
    QDir().mkpath(SUITE_VISUAL_DIR);
    view.save(QString(SUITE_VISUAL_DIR) + "/zuduzuro_side_view.png");
    auto greenAround = [&](double range) {
        const int x = m_pView->m_PlotRect.left + static_cast<int>(range * m_pView->m_HorizontalScale);
        int count = 0;
        for (int y = m_pView->m_PlotRect.top; y < std::min(view.height(), (int)m_pView->m_PlotRect.bottom); ++y)
            for (int dx = -8; dx <= 8; ++dx)
                if (x + dx >= 0 && x + dx < view.width())
                {
                    const QColor c = view.pixelColor(x + dx, y);
                    count += (c.green() > 180 && c.red() < 90 && c.blue() < 90) ? 1 : 0;
                }
        return count;
    };
    EXPECT_GT(greenAround(pipe->Distance), 30) << "the crossing is drawn";
    EXPECT_LT(greenAround(150.0), 5);
}

TEST_F(ZuduzuroFrameTest, MenuPaneCommandsToggleTheirPanesWithCheckMarks)
{
    Start();
    const struct
    {
        UINT id;
        const char* text;
        CDockablePane* pane;
    } items[] = {{ID_ZUDUZURO_BARGE, "Barge", &m_pFrame->m_wndBargePane},
                 {ID_ZUDUZURO_ANCHOR, "Anchor", &m_pFrame->m_wndAnchorPane},
                 {ID_ZUDUZURO_CABLE_WEIGHTS, "Cable Weights", &m_pFrame->m_wndCableWeightPane},
                 {ID_ZUDUZURO_OBSTRUCTION, "Obstruction", &m_pFrame->m_wndObstructionPane},
                 {ID_ZUDUZURO_PIPELINES, "Pipelines/Cables Crossings", &m_pFrame->m_wndPipelinePane},
                 {ID_ZUDUZURO_DTM, "DTM - Depths", &m_pFrame->m_wndDtmPane},
                 {ID_ZUDUZURO_VERTICAL_OFFSET, "Vertical Offset", &m_pFrame->m_wndPicturePane}};
    for (const auto& item : items)
    {
        EXPECT_STREQ(AfxGetMenuItemText(m_pFrame, item.id), item.text) << item.id;
        EXPECT_EQ(m_pFrame->GetPaneOfCommand(item.id), item.pane) << item.id;
        const bool before = item.pane->IsVisible() != FALSE;
        EXPECT_EQ((AfxGetMenuItemState(m_pFrame, item.id) & MF_CHECKED) != 0, before) << item.id;
        EXPECT_TRUE(UserInput::ChooseFromMenuBar(m_pFrame->m_wndMenuBar, item.id));
        EXPECT_EQ(item.pane->IsVisible() != FALSE, !before) << item.id;
        EXPECT_EQ((AfxGetMenuItemState(m_pFrame, item.id) & MF_CHECKED) != 0, !before) << item.id;
        EXPECT_TRUE(UserInput::ChooseFromMenuBar(m_pFrame->m_wndMenuBar, item.id));
        EXPECT_EQ(item.pane->IsVisible() != FALSE, before) << item.id;
    }
    // The shown panes, the cable weight and obstruction panes among them, fill in the frame.
    UserInput::ChooseFromMenuBar(m_pFrame->m_wndMenuBar, ID_ZUDUZURO_CABLE_WEIGHTS);
    PumpFor(50);
    FrameProbe::ExpectFrameAsUserSeesIt(m_pFrame, {{"Cable Weight", &m_pFrame->m_wndCableWeightPane}}, {},
                                        QString(SUITE_VISUAL_DIR) + "/zuduzuro_frame_cable_weights.png");

    // The bars: toolbar, large icons, status bar.
    EXPECT_TRUE(AfxGetMenuItemState(m_pFrame, ID_ZUDUZURO_TOOLBAR_DISPLAY) & MF_CHECKED);
    EXPECT_FALSE(AfxGetMenuItemState(m_pFrame, ID_ZUDUZURO_LARGE_ICONS) & MF_GRAYED);
    EXPECT_TRUE(UserInput::ChooseFromMenuBar(m_pFrame->m_wndMenuBar, ID_ZUDUZURO_TOOLBAR_DISPLAY));
    EXPECT_FALSE(m_pFrame->m_wndToolBar.IsVisible());
    EXPECT_TRUE(AfxGetMenuItemState(m_pFrame, ID_ZUDUZURO_LARGE_ICONS) & MF_GRAYED);
    EXPECT_TRUE(UserInput::ChooseFromMenuBar(m_pFrame->m_wndMenuBar, ID_ZUDUZURO_TOOLBAR_DISPLAY));
    EXPECT_TRUE(m_pFrame->m_wndToolBar.IsVisible());
    const BOOL large = CMFCToolBar::IsLargeIcons();
    EXPECT_TRUE(UserInput::ChooseFromMenuBar(m_pFrame->m_wndMenuBar, ID_ZUDUZURO_LARGE_ICONS));
    EXPECT_NE(CMFCToolBar::IsLargeIcons(), large);
    UserInput::ChooseFromMenuBar(m_pFrame->m_wndMenuBar, ID_ZUDUZURO_LARGE_ICONS);
    EXPECT_TRUE(AfxGetMenuItemState(m_pFrame, ID_ZUDUZURO_STATUS_BAR) & MF_CHECKED);
    EXPECT_TRUE(UserInput::ChooseFromMenuBar(m_pFrame->m_wndMenuBar, ID_ZUDUZURO_STATUS_BAR));
    EXPECT_FALSE(m_pFrame->m_wndStatusBar.IsWindowVisible());
    EXPECT_TRUE(UserInput::ChooseFromMenuBar(m_pFrame->m_wndMenuBar, ID_ZUDUZURO_STATUS_BAR));
    EXPECT_TRUE(m_pFrame->m_wndStatusBar.IsWindowVisible());

    // The status bar's eight panes.
    ASSERT_EQ(m_pFrame->m_wndStatusBar.GetCount(), 8);
    const char* const texts[] = {"", "Rng:", "0.0", "Depth", "0.0", "Clearance", "0.0", " "};
    for (int i = 1; i < 8; ++i)
    {
        EXPECT_EQ(m_pFrame->m_wndStatusBar.GetItemID(i), g_ZuduzuroIndicators[i].nID);
        EXPECT_STREQ(m_pFrame->m_wndStatusBar.GetPaneText(i), texts[i]) << i;
    }
    // The toolbar's buttons in order.
    ASSERT_EQ(m_pFrame->m_wndToolBar.GetCount(), 10);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(m_pFrame->m_wndToolBar.GetItemID(i), g_ZuduzuroToolBar[i]) << i;
    // The commands with no menu entry are taken and do nothing.
    for (UINT id : g_ZuduzuroIgnoredCommands)
        EXPECT_TRUE(m_pFrame->OnCmdMsg(id, CN_COMMAND, nullptr, nullptr)) << id;
}

// Each menu item with a key names it beside its text, as desktop menus do, and the key named
// is the one that runs it.
TEST_F(ZuduzuroFrameTest, MenuItemsNameTheirKeys)
{
    Start();
    const struct
    {
        UINT id;
        const char* text;
    } items[] = {{ID_ZUDUZURO_APP_EXIT, "E&xit\tAlt+F4"},
                 {ID_ZUDUZURO_STATUS_BAR, "Zuduzuro Status Bar\tAlt+S"},
                 {ID_ZUDUZURO_DEPTH_STEP_DOWN, "Depth Step Down\tAlt+D"},
                 {ID_ZUDUZURO_DEPTH_STEP_UP, "Depth Step Up\tAlt+U"},
                 {ID_ZUDUZURO_APP_ABOUT, "&About Zuduzuro...\tCtrl+A"}};
    for (const auto& item : items)
        EXPECT_STREQ(AfxGetMenuItemText(m_pFrame, item.id), item.text) << item.id;
    // The depth keys named step the side view's zoom as their items do.
    UserInput::ClickClient(m_pView, 400, 20);
    const double largest = m_pView->m_ZoomLevel;
    ASSERT_GT(largest, 1.0);
    UserInput::Key(Qt::Key_D, Qt::AltModifier);
    EXPECT_EQ(m_pView->m_ZoomLevel, largest - 1.0);
    UserInput::Key(Qt::Key_U, Qt::AltModifier);
    EXPECT_EQ(m_pView->m_ZoomLevel, largest);
}

// The window is titled by the anchor it shows, never the framework's "Untitled", and follows
// a new name once the catenary is worked out again.
TEST_F(ZuduzuroFrameTest, TheWindowIsTitledByItsAnchor)
{
    Start();
    CString title;
    m_pFrame->GetWindowText(title);
    EXPECT_EQ(title.Find("Untitled"), -1) << (LPCSTR)title;
    EXPECT_STREQ(title, "Zuduzuro - " + m_pFrame->m_Anchor.m_Name);
    m_pFrame->m_Anchor.m_Name = "Starboard Aft";
    ASSERT_TRUE(Computed([this] {
        m_pFrame->RequestCompute();
        return true;
    }));
    m_pFrame->GetWindowText(title);
    EXPECT_STREQ(title, "Zuduzuro - Starboard Aft");
}

// A computation can follow windows made or painted in one handler (the program's start, a
// document opened through its dialog), with nothing between to clear what their drawing left of
// the vector state: behind it every libm call of the computation pays a switch, and the first
// computation of a start took four times as long. The computation itself neither clears it nor
// leaves it in use, so a state clear after it was clear when it began.
TEST_F(ZuduzuroFrameTest, AComputationAfterPaintingInTheSameHandlerStartsWithTheVectorStateClear)
{
    Start();
    bool inUse = false;
    if (!AfxReadUpperVectorState(inUse))
        GTEST_SKIP() << "the processor does not report its upper vector state";
    LeaveUpperVectorStateInUse();
    ASSERT_TRUE(AfxReadUpperVectorState(inUse));
    if (!inUse)
        GTEST_SKIP() << "the processor has no AVX state to leave in use";
    const uint32_t before = Computations();
    m_pFrame->RequestCompute();
    ASSERT_TRUE(m_pFrame->ComputeNowIfDirty());
    ASSERT_TRUE(AfxReadUpperVectorState(inUse));
    EXPECT_FALSE(inUse);
    EXPECT_EQ(Computations(), before + 1);
}

TEST_F(ZuduzuroFrameTest, ZoomCommandsAndMessagesStayWithinTheViewsLevels)
{
    Start();
    CZuduzuroView& view = *m_pView;
    ASSERT_GE(view.m_LargestZoom, 2.0);
    view.m_ZoomLevel = 1.0;
    Command(ID_ZUDUZURO_ZOOM_OUT);
    EXPECT_DOUBLE_EQ(view.m_ZoomLevel, 1.0);
    Command(ID_ZUDUZURO_DEPTH_STEP_UP);
    EXPECT_DOUBLE_EQ(view.m_ZoomLevel, 2.0);
    view.m_ZoomLevel = view.m_LargestZoom;
    Command(ID_ZUDUZURO_ZOOM_IN);
    EXPECT_DOUBLE_EQ(view.m_ZoomLevel, view.m_LargestZoom);

    // The view's zoom message, posted as the view posts it: only 1 and -1 act.
    view.m_ZoomLevel = 2.0;
    for (LPARAM nothing : {LPARAM(0), LPARAM(2)})
    {
        m_pFrame->PostMessage(UM_ZUDUZURO_ZOOM_DATA, 0, nothing);
        PumpFor(20);
        EXPECT_DOUBLE_EQ(view.m_ZoomLevel, 2.0) << nothing;
    }
    m_pFrame->PostMessage(UM_ZUDUZURO_ZOOM_DATA, 0, -1);
    PumpFor(20);
    EXPECT_DOUBLE_EQ(view.m_ZoomLevel, 1.0);
    m_pFrame->PostMessage(UM_ZUDUZURO_ZOOM_DATA, 0, 1);
    PumpFor(20);
    EXPECT_DOUBLE_EQ(view.m_ZoomLevel, 2.0);

    // The identify message is answered with its own value.
    EXPECT_EQ(static_cast<UINT>(m_pFrame->SendMessage(UWM_PROGRAM_IDENTIFY_WINDOW, 0, 0)),
              UWM_PROGRAM_IDENTIFY_WINDOW);
}

// Recover and Drop pressed on the toolbar: the anchor pane and the side view show the one state
// the anchor is in, and the view fits the cable afresh after either.
TEST_F(ZuduzuroFrameTest, RecoverAndDropShowOneStateAndFitTheCable)
{
    Start();
    CAnchor& a = m_pFrame->m_Anchor;
    CMFCPropertyGridCtrl& grid = m_pFrame->m_wndAnchorPane.GetPropertyGrid();
    const auto shown = [&grid](DWORD_PTR id) { return grid.GetShownValue(FindGridItem(grid, id)); };
    const double range = a.GetRange();
    ASSERT_GT(range, 900.0);
    const auto press = [this](UINT id) {
        ASSERT_TRUE(Computed([&] {
            return UserInput::ClickToolBarButton(&m_pFrame->m_wndToolBar, m_pFrame->m_wndToolBar.CommandToIndex(id));
        }));
        FrameProbe::GrabWindow(m_pFrame); // the view paints as the screen shows it
    };

    press(ID_ZUDUZURO_RECOVER_ANCHOR);
    EXPECT_EQ(a.m_Status, ANCHOR_LIVE);
    EXPECT_STREQ(shown(1), "Live");
    // The view writes the range it draws to ("Rng:"); the pane shows the same.
    EXPECT_NEAR(a.m_Range, range, 0.5);
    EXPECT_NEAR(std::atof(shown(2)), a.m_Range, 0.5) << shown(2).GetString();
    EXPECT_DOUBLE_EQ(m_pView->m_ZoomLevel, m_pView->m_LargestZoom);

    // A level the user chose is dropped with the anchor: the new picture is fitted.
    m_pView->m_ZoomLevel = 1.0;
    press(ID_ZUDUZURO_DROP_ANCHOR);
    EXPECT_EQ(a.m_Status, ANCHOR_ON_BOTTOM);
    EXPECT_STREQ(shown(1), "On Bottom");
    EXPECT_NEAR(std::atof(shown(2)), a.m_Range, 0.5) << shown(2).GetString();
    EXPECT_DOUBLE_EQ(m_pView->m_ZoomLevel, m_pView->m_LargestZoom);
    // The water column fills the view: the sky above the water line is a strip, not most of it.
    CRect client;
    m_pView->GetClientRect(&client);
    EXPECT_LT(m_pView->m_PlotRect.top - client.top, client.Height() / 4);
}

// The demo's terrain covers its working area: an anchor anywhere within the working distance of
// the fairlead, and the seabed profile sampled past it, lie on the terrain. An anchor moved off
// every terrain model is told in the status bar, and the word goes once it is back.
TEST_F(ZuduzuroFrameTest, TheDemoTerrainCoversTheWorkingAreaAndAnAnchorOffItIsTold)
{
    Start();
    CAnchor& a = m_pFrame->m_Anchor;
    const double reach = 1.2 * a.m_WorkingDistance; // the profile sampled past an anchor there
    ASSERT_GE(a.m_WorkingDistance, 2500.0);
    for (int degrees = 0; degrees < 360; degrees += 45)
    {
        const double bearing = degrees * M_PI / 180.0;
        EXPECT_TRUE(m_pFrame->m_Dtm.HasDepthAt(a.m_FairleadEasting + reach * std::sin(bearing),
                                               a.m_FairleadNorthing + reach * std::cos(bearing)))
            << "no terrain " << reach << " m out on " << degrees << " degrees";
    }

    CMFCPropertyGridCtrl& grid = m_pFrame->m_wndAnchorPane.GetPropertyGrid();
    const auto message = [this]() { return m_pFrame->m_wndStatusBar.GetPaneText(0); };
    // At the working distance the anchor has the terrain's depth.
    ASSERT_TRUE(Computed([&] { return EditGridItem(grid, 2, "2500"); }));
    EXPECT_NEAR(a.m_Range, 2500.0, 0.01);
    EXPECT_TRUE(a.m_FarPointInsideDtm);
    EXPECT_NEAR(a.m_DepthAtAnchor, m_pFrame->m_Dtm.GetDepth(a.m_AnchorEasting, a.m_AnchorNorthing), 0.01);
    EXPECT_EQ(message().Find("terrain"), -1) << message().GetString();

    ASSERT_TRUE(Computed([&] { return EditGridItem(grid, 2, "4000"); }));
    EXPECT_NE(message().Find("outside every terrain model"), -1) << message().GetString();

    ASSERT_TRUE(Computed([&] { return EditGridItem(grid, 2, "1000"); }));
    EXPECT_EQ(message().Find("terrain"), -1) << message().GetString();
}

// A drawing context that keeps every text written through it, as the view paints.
class CTextsDrawn : public CDC
{
public:
    using CDC::TextOut;
    std::vector<CString> m_Texts;
    BOOL TextOut(int x, int y, LPCSTR lpszString, int nCount) override
    {
        m_Texts.emplace_back(lpszString, nCount);
        return CDC::TextOut(x, y, lpszString, nCount);
    }
};

// The view's text block as it writes it.
CString TextBlockOf(CZuduzuroView* view)
{
    CRect client;
    view->GetClientRect(&client);
    CTextsDrawn dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&dc, client.Width(), client.Height());
    CBitmap* old = dc.SelectObject(&bitmap);
    view->Render(&dc, client);
    dc.SelectObject(old);
    for (const CString& text : dc.m_Texts)
        if (text.Find("Rng:") != -1)
            return text;
    return CString();
}

// An anchor moved off the terrain shows nothing worked out from a seabed that is not there:
// the depth at the anchor is empty and asked for (the terrain's last depth belongs to the place
// the anchor left), the text block has no cable length and says why, no cable is drawn. A depth
// typed in then serves; back on the terrain its depth and the length return.
TEST_F(ZuduzuroFrameTest, AnAnchorOffTheTerrainShowsNoFigureFromASeabedThatIsNotThere)
{
    Start();
    CAnchor& a = m_pFrame->m_Anchor;
    ASSERT_EQ(a.m_Status, ANCHOR_ON_BOTTOM);
    CMFCPropertyGridCtrl& grid = m_pFrame->m_wndAnchorPane.GetPropertyGrid();
    const auto shown = [&grid](DWORD_PTR id) { return grid.GetShownValue(FindGridItem(grid, id)); };
    const auto depthItem = [&grid]() { return dynamic_cast<CMFCPropertyGridMetricProperty*>(FindGridItem(grid, 6)); };
    ASSERT_NE(depthItem(), nullptr);
    const auto textBlock = [this]() { return TextBlockOf(m_pView); };
    // The anchor symbol's navy in the band of columns it would stand in, at any row.
    const auto anchorPixels = [this, &a]() {
        const QImage view = m_pView->RenderImage(1200, 700);
        const int column = m_pView->m_PlotRect.left + static_cast<int>(a.m_Range * m_pView->m_HorizontalScale);
        const int size = 2 * m_pView->m_CharHeight;
        int navy = 0;
        for (int y = 0; y < view.height(); ++y)
            for (int x = std::max(0, column - size / 2); x <= column + size / 2 && x < view.width(); ++x)
                navy += view.pixelColor(x, y) == QColor(0, 0, 0x80) ? 1 : 0;
        return navy;
    };
    const auto typeRange = [&](const char* text) {
        ASSERT_TRUE(Computed([&] { return UserInput::EditGridRow(grid, "Anchor/Range", text); }));
        ASSERT_NEAR(a.m_Range, std::atof(text), 0.01);
    };

    typeRange("2500");
    const double terrainDepth = m_pFrame->m_Dtm.GetDepth(a.m_AnchorEasting, a.m_AnchorNorthing);
    EXPECT_NEAR(std::atof(shown(6)), terrainDepth, 0.05) << shown(6).GetString();
    EXPECT_NE(textBlock().Find(" Comp"), -1) << textBlock().GetString();

    typeRange("4000");
    EXPECT_TRUE(shown(6).IsEmpty()) << "the depth left from the terrain: " << shown(6).GetString();
    EXPECT_TRUE(depthItem()->IsMissing());
    EXPECT_TRUE(depthItem()->IsEnabled());
    const CString offTerrain = textBlock();
    EXPECT_EQ(offTerrain.Find("Comp"), -1) << offTerrain.GetString();
    EXPECT_NE(offTerrain.Find("no seabed at the anchor"), -1) << offTerrain.GetString();
    EXPECT_EQ(a.m_CableProfile.GetSize(), 0);
    EXPECT_EQ(a.m_ComputedCableLength, 0.0);
    EXPECT_STREQ(a.m_StatusText, "No DTM");
    EXPECT_EQ(anchorPixels(), 0) << "an anchor drawn where no seabed is known";

    // A depth typed in for the anchor's place: the cable lies on a seabed sloped toward it.
    const double typed = std::round(terrainDepth) + 10.0;
    ASSERT_TRUE(
        Computed([&] { return UserInput::EditGridRow(grid, "Depth at Anchor", QString::number(typed)); }));
    EXPECT_EQ(a.m_DepthAtAnchor, typed);
    EXPECT_NEAR(std::atof(shown(6)), typed, 0.05) << shown(6).GetString();
    EXPECT_FALSE(depthItem()->IsMissing());
    EXPECT_NE(textBlock().Find(" Comp"), -1) << textBlock().GetString();
    EXPECT_GT(a.m_ComputedCableLength, 4000.0);
    EXPECT_GT(anchorPixels(), 0);
    const CProfile& seabed = a.m_SeabedProfile;
    ASSERT_GT(seabed.GetSize(), 1);
    EXPECT_NEAR(seabed[seabed.GetSize() - 1].Depth, typed, 0.05); // the far end, sloped toward

    // A typed depth stands wherever off the terrain the anchor goes next.
    typeRange("4200");
    EXPECT_EQ(a.m_DepthAtAnchor, typed);
    EXPECT_NE(textBlock().Find(" Comp"), -1) << textBlock().GetString();

    typeRange("1000");
    EXPECT_NEAR(a.m_DepthAtAnchor, m_pFrame->m_Dtm.GetDepth(a.m_AnchorEasting, a.m_AnchorNorthing), 0.01);
    EXPECT_NEAR(std::atof(shown(6)), a.m_DepthAtAnchor, 0.05) << shown(6).GetString();
    EXPECT_NE(textBlock().Find(" Comp"), -1) << textBlock().GetString();
}

// At the frame's size the side columns open wide enough: every property name of the barge,
// anchor, cable weight and DTM panes shows whole, and the cable types' list shows all its
// columns, the weight in water included.
TEST_F(ZuduzuroFrameTest, PanesShowTheirNamesAndColumnsWhole)
{
    Start();
    const std::vector<std::pair<const char*, CDockablePane*>> panes = {
        {"Barge", &m_pFrame->m_wndBargePane},
        {"Anchor", &m_pFrame->m_wndAnchorPane},
        {"Cable Weight Setup", &m_pFrame->m_wndCableWeightPane},
        {"DTM", &m_pFrame->m_wndDtmPane}};
    for (const auto& p : panes)
    {
        if (!p.second->IsVisible())
        {
            ASSERT_TRUE(UserInput::ChooseFromMenuBar(m_pFrame->m_wndMenuBar, static_cast<UINT>(p.second->GetDlgCtrlID()))) << p.first;
        }
        PumpFor(50);
        ASSERT_TRUE(p.second->IsVisible()) << p.first;
        const FrameProbe::GridRowsSeen seen = FrameProbe::ReadGridRows(FrameProbe::GrabWindow(m_pFrame), p.second);
        EXPECT_GT(seen.wholeRows, 2) << p.first;
        std::string cut;
        for (const std::string& name : seen.cutNames)
            cut += " '" + name + "'";
        EXPECT_TRUE(seen.cutNames.empty()) << p.first << " cuts short:" << cut;
    }
    CCableWeightListCtrl& list = m_pFrame->m_wndCableWeightPane.GetList();
    CRect client, last;
    list.GetClientRect(&client);
    ASSERT_TRUE(list.GetSubItemRect(0, 4, LVIR_BOUNDS, last));
    EXPECT_LE(last.right, client.right) << "the weight in water runs off the pane";
}

// The values of a property grid that show cut short in its pane: the value column narrower
// than the text (with the delegate's margins and the value's icon).
std::vector<std::string> CutValues(const CWnd* pane)
{
    std::vector<std::string> cut;
    QWidget* w = pane ? pane->GetWidget() : nullptr;
    auto* tree = w ? w->findChild<QTreeWidget*>() : nullptr;
    if (!tree || !tree->isVisibleTo(w->window()))
        return cut;
    const int margin = tree->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tree) + 1;
    const int right = tree->viewport()->width();
    for (QTreeWidgetItem* item = tree->topLevelItemCount() > 0 ? tree->topLevelItem(0) : nullptr; item;
         item = tree->itemBelow(item))
    {
        if (item->isFirstColumnSpanned() || item->text(1).isEmpty())
            continue;
        const QRect cell = tree->visualRect(tree->indexFromItem(item, 1));
        const QFont font = item->data(1, Qt::FontRole).isValid() ? item->font(1) : tree->font();
        const int icon = item->icon(1).isNull() ? 0 : tree->iconSize().width() + 4;
        const int room = std::min(cell.right(), right) - cell.left() - 2 * margin - icon;
        if (QFontMetrics(font).horizontalAdvance(item->text(1)) > room)
            cut.push_back(item->text(0).toStdString() + ": " + item->text(1).toStdString());
    }
    return cut;
}

// At 1600 x 1000, the size the program opens at on a common screen, every docked pane shows
// its names and its values whole without a pane being moved; the same after the window has
// been small first, as when the window manager maximises it late.
TEST_F(ZuduzuroFrameTest, DockedPanesShowTheirTextWholeAt1600By1000)
{
    Start();
    QMainWindow* window = m_pFrame->GetMainWindow();
    for (const QSize first : {QSize(1600, 1000), QSize(900, 600)})
    {
        window->resize(first);
        PumpFor(30);
        window->resize(1600, 1000);
        const std::vector<std::pair<const char*, CDockablePane*>> panes = {
            {"Barge", &m_pFrame->m_wndBargePane}, {"Anchor", &m_pFrame->m_wndAnchorPane}, {"DTM", &m_pFrame->m_wndDtmPane}};
        // The docks take their sizes when the layout passes queued by the resize have run: on a
        // busy machine that is later than on a quiet one.
        PumpUntil([&panes] {
            for (const auto& p : panes)
                if (!CutValues(p.second).empty())
                    return false;
            return true;
        });
        PumpFor(50);
        const QImage image = FrameProbe::GrabWindow(m_pFrame);
        for (const auto& p : panes)
        {
            ASSERT_TRUE(p.second->IsVisible()) << p.first << " does not show at the start";
            const FrameProbe::GridRowsSeen seen = FrameProbe::ReadGridRows(image, p.second);
            EXPECT_GT(seen.wholeRows, 2) << p.first;
            std::string cut;
            for (const std::string& name : seen.cutNames)
                cut += " '" + name + "'";
            for (const std::string& value : CutValues(p.second))
                cut += " '" + value + "'";
            EXPECT_TRUE(cut.empty()) << p.first << " cuts short at first " << first.width() << ":" << cut;
        }
        // The anchor's rows are all in view: it is not squeezed to a strip under the barge.
        EXPECT_GE(FrameProbe::ReadGridRows(image, &m_pFrame->m_wndAnchorPane).wholeRows,
                  m_pFrame->m_wndAnchorPane.GetShownRowCount())
            << "at first " << first.width();
    }
}

// On a laptop's screen, 1024 x 680: the side columns give way to the side view, which keeps a
// usable width, its text block whole and its labels apart inside it, rather than a strip between
// panes that keep their widths; the left column still shows the barge's and anchor's names
// whole. Back at 1600 x 1000 the panes have their widths again.
TEST_F(ZuduzuroFrameTest, TheSideViewStaysUsableOnALaptopScreen)
{
    Start();
    QMainWindow* window = m_pFrame->GetMainWindow();
    ResizeToLaptopScreen();
    CRect client;
    m_pView->GetClientRect(&client);
    EXPECT_GE(client.Width(), CMainFrame::SIDE_VIEW_LEAST_WIDTH - 8) << "the side view is squeezed";
    EXPECT_GE(client.Width() * 10, window->width() * 4);
    const QImage image = FrameProbe::GrabWindow(m_pFrame);
    m_pView->GetClientRect(&client);

    const CRect text = m_pView->m_TextBlockText;
    ASSERT_FALSE(text.IsRectEmpty()) << "the grab painted the view";
    EXPECT_GE(text.left, 0);
    EXPECT_LE(text.right, client.right) << "the text block is cut";
    const std::vector<CRect>& labels = m_pView->m_LabelRects;
    ASSERT_GE(labels.size(), 6u);
    for (size_t i = 0; i < labels.size(); ++i)
    {
        const CRect& r = labels[i];
        EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= client.right && r.bottom <= client.bottom)
            << "label " << i << " leaves the view";
        for (size_t k = i + 1; k < labels.size(); ++k)
        {
            const CRect& o = labels[k];
            EXPECT_FALSE(r.left < o.right && o.left < r.right && r.top < o.bottom && o.top < r.bottom)
                << "labels " << i << " (" << r.left << "," << r.top << "," << r.right << "," << r.bottom << ") and "
                << k << " (" << o.left << "," << o.top << "," << o.right << "," << o.bottom << ") overlap";
        }
    }
    for (const auto& p : std::vector<std::pair<const char*, CDockablePane*>>{{"Barge", &m_pFrame->m_wndBargePane},
                                                                             {"Anchor", &m_pFrame->m_wndAnchorPane}})
    {
        ASSERT_TRUE(p.second->IsVisible()) << p.first;
        EXPECT_GE(FrameProbe::PaneRect(p.second).width(), CMainFrame::COLUMN_LEAST_WIDTH - 8) << p.first;
        const FrameProbe::GridRowsSeen seen = FrameProbe::ReadGridRows(image, p.second);
        EXPECT_GT(seen.wholeRows, 2) << p.first;
        EXPECT_TRUE(seen.cutNames.empty()) << p.first << " cuts its names short";
    }

    window->resize(1600, 1000);
    const std::vector<std::pair<const char*, CDockablePane*>> panes = {
        {"Barge", &m_pFrame->m_wndBargePane}, {"Anchor", &m_pFrame->m_wndAnchorPane}, {"DTM", &m_pFrame->m_wndDtmPane}};
    // The docks take their sizes when the layout passes queued by the resize have run.
    PumpUntil([&panes] {
        return std::all_of(panes.begin(), panes.end(), [](const auto& p) { return CutValues(p.second).empty(); });
    });
    for (const auto& p : panes)
        EXPECT_TRUE(CutValues(p.second).empty()) << p.first << " at 1600";
}

// On a laptop's screen, 1024 x 680, the picture pane is smaller than the "Vertical Offset"
// diagram: the diagram shows whole, in its own proportions, its fairlead and label at the far
// end inside the pane, where the pane cut it at the barge's middle.
TEST_F(ZuduzuroFrameTest, ThePicturePaneShowsTheWholeDiagramOnALaptopScreen)
{
    Start();
    CImageView* view = m_pFrame->GetImageView();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(VerticalOffsetPicture().save(LinuxPathFromWindows("C:\\Vertical Offset.bmp"), "BMP"));
    ASSERT_TRUE(view->LoadPicture("C:\\Vertical Offset.bmp"));
    ASSERT_EQ(view->m_Size, CSize(320, 200)) << "the picture's probes below are placed for its own size";
    ResizeToLaptopScreen();
    ASSERT_TRUE(m_pFrame->m_wndPicturePane.IsVisible());
    CRect client;
    view->GetClientRect(&client);
    ASSERT_TRUE(client.Width() < 320 || client.Height() < 200)
        << "the pane holds the picture at its own size: " << client.Width() << " x " << client.Height();

    const QImage frame = FrameProbe::GrabWindow(m_pFrame);
    frame.save(QString(SUITE_VISUAL_DIR) + "/zuduzuro_picture_pane_1024.png");
    const QRect shown = FrameProbe::PaneRect(view);
    const double scale = std::min(client.Width() / 320.0, client.Height() / 200.0);
    const auto at = [&](double x, double y) {
        return frame.pixelColor(shown.left() + static_cast<int>(x * scale), shown.top() + static_cast<int>(y * scale));
    };
    // The fairlead, the water at the diagram's far corner and at its near one.
    const QColor fairlead = at(235, 95); // its outline blends in at a small scale
    EXPECT_TRUE(fairlead.red() > 128 && fairlead.green() < 64 && fairlead.blue() < 64)
        << "the fairlead: " << fairlead.name().toStdString();
    EXPECT_EQ(at(315, 195), QColor(0x80, 0xC0, 0xFF)) << "the water at the diagram's far corner";
    EXPECT_EQ(at(5, 195), QColor(0x80, 0xC0, 0xFF));
    // The "Fairlead" label at its right: dark text on white.
    const QRect label(shown.left() + static_cast<int>(245 * scale), shown.top() + static_cast<int>(76 * scale),
                      static_cast<int>(55 * scale), static_cast<int>(12 * scale));
    ASSERT_TRUE(shown.contains(label));
    int dark = 0;
    for (int y = label.top(); y <= label.bottom(); ++y)
        for (int x = label.left(); x <= label.right(); ++x)
            dark += qGray(frame.pixel(x, y)) < 128 ? 1 : 0;
    EXPECT_GT(dark, 10) << "the fairlead's label";
}

// Buoys taken into use add rows until the anchor pane scrolls: the scroll bar takes its width
// from the grid, and the values still show whole, at the size the program opens at and at a
// smaller window.
TEST_F(ZuduzuroFrameTest, AnchorValuesShowWholeOnceBuoysMakeThePaneScroll)
{
    Start();
    QMainWindow* window = m_pFrame->GetMainWindow();
    CAnchorPane& pane = m_pFrame->m_wndAnchorPane;
    auto* tree = pane.GetWidget()->findChild<QTreeWidget*>();
    ASSERT_NE(tree, nullptr);
    for (const QSize size : {QSize(1600, 1000), QSize(1200, 750)})
    {
        window->resize(size);
        PumpFor(100);
        ASSERT_TRUE(UserInput::EditGridRow(pane.GetPropertyGrid(), "Number of Buoys", "0"));
        PumpFor(50);
        ASSERT_TRUE(UserInput::EditGridRow(pane.GetPropertyGrid(), "Number of Buoys", "3"));
        PumpUntil([&] { return CutValues(&pane).empty(); }, 2000);
        ASSERT_TRUE(tree->verticalScrollBar()->isVisible())
            << "three buoys must make the pane scroll at " << size.width() << " for this test to mean anything";
        std::string cut;
        for (const std::string& value : CutValues(&pane))
            cut += " '" + value + "'";
        EXPECT_TRUE(cut.empty()) << "at " << size.width() << ":" << cut;
    }
}

// The file dialogs for data start among the user's data: a bitmap of the view in the data
// folder, a terrain file beside the terrain already chosen (the demo's is in the data folder).
TEST_F(ZuduzuroFrameTest, FileDialogsStartAmongTheUsersData)
{
    Start();
    ModalHook::AnswerMenu(ID_ZUDUZURO_BMP_FILE);
    ModalHook::CancelFileDialog();
    CRect client;
    m_pView->GetClientRect(&client);
    UserInput::RightClickClient(m_pView, client.CenterPoint().x, client.CenterPoint().y);
    PumpFor(20);
    ASSERT_FALSE(ModalHook::Shown().empty());
    EXPECT_EQ(ModalHook::Shown().back().kind, MODAL_RECORD::FileDialog);
    EXPECT_STREQ(ModalHook::Shown().back().folder, "C:\\MyData\\");

    if (!m_pFrame->m_wndDtmPane.IsVisible())
    {
        ASSERT_TRUE(UserInput::ChooseFromMenuBar(m_pFrame->m_wndMenuBar, ID_ZUDUZURO_DTM));
    }
    PumpFor(20);
    ASSERT_TRUE(m_pFrame->m_wndDtmPane.IsVisible());
    CColourButton* add = m_pFrame->m_wndDtmPane.GetButton(0);
    ASSERT_NE(add, nullptr);
    CRect button;
    add->GetClientRect(&button);
    ModalHook::CancelFileDialog();
    UserInput::ClickClient(add, button.CenterPoint().x, button.CenterPoint().y);
    PumpFor(20);
    EXPECT_EQ(ModalHook::Shown().back().kind, MODAL_RECORD::FileDialog);
    EXPECT_STREQ(ModalHook::Shown().back().folder, "C:\\MyData\\DTM\\");
}

// Resting the pointer on a toolbar button shows what the button does, in its command's prompt,
// not its own text again.
TEST_F(ZuduzuroFrameTest, ToolbarTooltipsSayWhatTheButtonsDo)
{
    Start();
    auto* bar = qobject_cast<QToolBar*>(m_pFrame->m_wndToolBar.GetWidget());
    ASSERT_NE(bar, nullptr);
    int buttons = 0;
    for (int i = 0; i < m_pFrame->m_wndToolBar.GetCount(); ++i)
    {
        const UINT id = m_pFrame->m_wndToolBar.GetItemID(i);
        if (id == 0)
            continue;
        QWidget* button = bar->widgetForAction(bar->actions().at(i));
        ASSERT_NE(button, nullptr) << id;
        const QPoint at = button->rect().center();
        QHelpEvent hover(QEvent::ToolTip, at, button->mapToGlobal(at));
        QApplication::sendEvent(button, &hover);
        PumpFor(20);
        const QString shown = QToolTip::text();
        CString prompt;
        ASSERT_TRUE(AfxLoadString(id, prompt)) << id;
        prompt = prompt.Left(prompt.Find('\n'));
        EXPECT_EQ(shown.toStdString(), std::string(prompt.GetString())) << id;
        EXPECT_NE(shown.toStdString(), std::string(m_pFrame->m_wndToolBar.GetButtonText(i).GetString())) << id;
        QToolTip::hideText();
        ++buttons;
    }
    EXPECT_EQ(buttons, 8);
}

// The view opens fitted, at its largest depth scale: "Zoom in" pressed there, on the toolbar or
// with its key, says in the status bar why nothing changes. One step out, it zooms in again.
TEST_F(ZuduzuroFrameTest, ZoomInAtTheStartSaysWhyNothingChanges)
{
    Start();
    FrameProbe::GrabWindow(m_pFrame);
    const double largest = m_pView->m_LargestZoom;
    ASSERT_DOUBLE_EQ(m_pView->m_ZoomLevel, largest);
    const auto message = [this]() { return m_pFrame->m_wndStatusBar.GetPaneText(0); };
    const auto press = [this](UINT id) {
        ASSERT_TRUE(UserInput::ClickToolBarButton(&m_pFrame->m_wndToolBar, m_pFrame->m_wndToolBar.CommandToIndex(id)));
        PumpFor(50);
    };
    press(ID_ZUDUZURO_ZOOM_IN);
    EXPECT_DOUBLE_EQ(m_pView->m_ZoomLevel, largest);
    EXPECT_NE(message().Find("largest"), -1) << message().GetString();

    m_pFrame->SetMessageText("");
    m_pView->SetFocus();
    UserInput::Key(Qt::Key_PageUp);
    PumpFor(50);
    EXPECT_NE(message().Find("largest"), -1) << message().GetString();

    press(ID_ZUDUZURO_ZOOM_OUT);
    EXPECT_DOUBLE_EQ(m_pView->m_ZoomLevel, largest - 1.0);
    press(ID_ZUDUZURO_ZOOM_IN);
    EXPECT_DOUBLE_EQ(m_pView->m_ZoomLevel, largest);
}

// The frame wears the program's own picture, the side view's anchor, on a clear ground.
TEST_F(ZuduzuroFrameTest, TheWindowShowsTheProgramsOwnIcon)
{
    Start();
    const QIcon icon = m_pFrame->GetMainWindow()->windowIcon();
    ASSERT_FALSE(icon.isNull());
    const QImage picture = icon.pixmap(64, 64).toImage();
    int anchor = 0, clear = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
        {
            const QColor c = picture.pixelColor(x, y);
            anchor += c.alpha() == 255 && c.rgb() == QColor(0, 0, 0x80).rgb();
            clear += c.alpha() == 0;
        }
    EXPECT_GT(anchor, 100) << "no anchor";
    EXPECT_GT(clear, picture.width() * picture.height() / 3) << "no clear ground";
}

TEST_F(ZuduzuroFrameTest, ToolbarTensionAndPennantCommandsKeepTheirBounds)
{
    Start();
    CAnchor& a = m_pFrame->m_Anchor;
    // A recompute writes the status text afresh; a marker left in it shows that none ran.
    auto mark = [&a]() { a.m_StatusText = "marker"; };
    auto recomputed = [&a]() { return a.m_StatusText != "marker"; };

    // Tension down at 0.0: nothing at all.
    a.m_Tension = 0.0;
    const QByteArray fileBefore = AnchorFileBytes();
    mark();
    Command(ID_ZUDUZURO_TENSION_DOWN);
    EXPECT_DOUBLE_EQ(a.m_Tension, 0.0);
    EXPECT_FALSE(recomputed());
    EXPECT_EQ(AnchorFileBytes(), fileBefore);

    // Under a tonne comes down to 0, never below; saved and recomputed.
    a.m_Tension = 0.5;
    a.m_PositionCurrent = false;
    mark();
    Command(ID_ZUDUZURO_TENSION_DOWN);
    EXPECT_DOUBLE_EQ(a.m_Tension, 0.0);
    EXPECT_TRUE(a.m_PositionCurrent);
    EXPECT_TRUE(recomputed());
    EXPECT_NE(AnchorFileBytes().indexOf("Tension = 0.000"), -1);
    Command(ID_ZUDUZURO_TENSION_UP);
    EXPECT_DOUBLE_EQ(a.m_Tension, 1.0);
    EXPECT_NE(AnchorFileBytes().indexOf("Tension = 1.000"), -1);

    // The first buoy's pennant: at 0.0 it stays 0.0 and still recomputes; it never rises
    // above the water depth below the fairlead.
    a.m_Buoys[0].PennantWireLength = 0.0;
    mark();
    Command(ID_ZUDUZURO_PENNANT_DOWN);
    EXPECT_DOUBLE_EQ(a.m_Buoys[0].PennantWireLength, 0.0);
    EXPECT_TRUE(recomputed());
    const double depth = a.m_WaterDepth;
    a.m_Buoys[0].PennantWireLength = depth - 0.5;
    Command(ID_ZUDUZURO_PENNANT_UP);
    EXPECT_LE(a.m_Buoys[0].PennantWireLength, depth + 1e-9);
    EXPECT_GE(a.m_Buoys[0].PennantWireLength, depth - 0.5);

    // Drop and Recover: the status, a recompute, the anchor pane's status and layout.
    mark();
    Command(ID_ZUDUZURO_RECOVER_ANCHOR);
    EXPECT_EQ(a.m_Status, ANCHOR_LIVE);
    EXPECT_TRUE(recomputed());
    CMFCPropertyGridProperty* pickup = m_pFrame->m_wndAnchorPane.GetPropertyGrid().GetProperty(4);
    ASSERT_NE(pickup, nullptr);
    EXPECT_TRUE(pickup->IsVisible()) << "a Live anchor shows its pickup group";
    mark();
    Command(ID_ZUDUZURO_DROP_ANCHOR);
    EXPECT_EQ(a.m_Status, ANCHOR_ON_BOTTOM);
    EXPECT_TRUE(recomputed());
    EXPECT_FALSE(pickup->IsVisible());
}

TEST_F(ZuduzuroFrameTest, PaneChangesRecomputeTheCatenary)
{
    Start();
    CAnchor& a = m_pFrame->m_Anchor;
    // The seabed 300 m out, as the last computation sampled it.
    auto seabedAt300 = [&a]() { return a.m_SeabedProfile.GetDepthAtRange(300.0); };
    const double terrainSeabed = seabedAt300();
    ASSERT_NE(terrainSeabed, DBL_MAX);

    // Fresher, lighter water in the cable pane: the wire weighs more in it, so the catenary
    // changes, not only the anchor pane's items.
    const double weightBefore = a.m_Cable.LowerWeight;
    const double lengthBefore = a.m_ComputedCableLength;
    a.m_StatusText = "marker";
    ASSERT_TRUE(
        Computed([&] { return EditGridItem(m_pFrame->m_wndCableWeightPane.GetPropertyGrid(), 3, "0"); }));
    EXPECT_GT(a.m_Cable.LowerWeight, weightBefore);
    EXPECT_NE(a.m_StatusText, "marker") << "the catenary was computed again";
    EXPECT_NE(a.m_ComputedCableLength, lengthBefore);

    // The terrain cleared through the DTM pane: the seabed is sampled again at once (level at
    // the fairlead's depth now), not left as it was until the anchor moves.
    ClearTerrain();
    EXPECT_EQ(m_pFrame->m_Dtm.m_pCells, nullptr);
    EXPECT_GT(std::fabs(seabedAt300() - terrainSeabed), 1.0);
    EXPECT_NEAR(seabedAt300(), a.m_WaterDepth, 0.5);
    EXPECT_DOUBLE_EQ(a.m_DepthAtAnchor, 0.0);
}

// Every figure shown belongs to the cable drawn, or says why there is none: after the terrain
// is cleared the depth at the anchor is the level seabed's the cable lies on (not the 0 that
// stands for none entered); with no tension no cable of before is drawn under "Cable: 0 m Comp",
// the text block says "No Tension".
TEST_F(ZuduzuroFrameTest, EveryFigureBelongsToTheCableDrawnOrSaysWhyThereIsNone)
{
    Start();
    CAnchor& a = m_pFrame->m_Anchor;
    CMFCPropertyGridCtrl& grid = m_pFrame->m_wndAnchorPane.GetPropertyGrid();
    ClearTerrain();
    ASSERT_EQ(m_pFrame->m_Dtm.m_pCells, nullptr);
    EXPECT_DOUBLE_EQ(a.m_DepthAtAnchor, 0.0); // none entered, as the file keeps it
    ASSERT_GT(a.m_WaterDepth, 1.0);
    EXPECT_NEAR(a.CableDepthAt(a.m_Range), a.m_WaterDepth, 1e-6) << "the cable lies level at the water depth";
    EXPECT_NEAR(std::atof(grid.GetShownValue(FindGridItem(grid, 6))), a.m_WaterDepth, 0.01)
        << grid.GetShownValue(FindGridItem(grid, 6)).GetString();
    EXPECT_NE(TextBlockOf(m_pView).Find(" Comp"), -1) << TextBlockOf(m_pView).GetString();

    ASSERT_TRUE(Computed([&] {
        return UserInput::EditGridRow(m_pFrame->m_wndBargePane.GetPropertyGrid(), "Winch/Tension", "0");
    }));
    ASSERT_EQ(a.m_Tension, 0.0);
    EXPECT_STREQ(a.m_StatusText, "No Tension");
    EXPECT_EQ(a.m_CableProfile.GetSize(), 0) << "a cable of before drawn";
    const CString block = TextBlockOf(m_pView);
    EXPECT_EQ(block.Find("Comp"), -1) << block.GetString();
    EXPECT_NE(block.Find("Cable: none: No Tension"), -1) << block.GetString();
}

// A tension too small to hold the cable up in any shape, typed in the barge pane: no cable is
// drawn in its place, and the text block says why instead of showing a length.
TEST_F(ZuduzuroFrameTest, ACableNoShapeHoldsIsToldInTheTextBlock)
{
    Start();
    CAnchor& a = m_pFrame->m_Anchor;
    ASSERT_GT(a.m_CableProfile.GetSize(), 1);
    ASSERT_TRUE(Computed([&] {
        return UserInput::EditGridRow(m_pFrame->m_wndBargePane.GetPropertyGrid(), "Winch/Tension", "0.01");
    }));
    ASSERT_DOUBLE_EQ(a.m_Tension, 0.01);
    EXPECT_TRUE(a.m_NoCableShape);
    EXPECT_STREQ(a.m_StatusText, "Cable Cannot Be Laid");
    EXPECT_EQ(a.m_CableProfile.GetSize(), 0) << "a cable drawn where none hangs";
    const CString block = TextBlockOf(m_pView);
    EXPECT_EQ(block.Find("Comp"), -1) << block.GetString();
    EXPECT_NE(block.Find("Cable: none: Cable Cannot Be Laid"), -1) << block.GetString();
}

// The demo anchor moved to 800 m in the anchor pane: its depth is the terrain's there at once,
// the pane shows it, and the side view draws the anchor on the seabed under it.
TEST_F(ZuduzuroFrameTest, AnAnchorMovedInThePaneTakesTheTerrainsDepthAndLiesOnTheSeabed)
{
    Start();
    CAnchor& a = m_pFrame->m_Anchor;
    const double before = a.m_DepthAtAnchor;
    CMyMFCPropertyGridCtrl& grid = m_pFrame->m_wndAnchorPane.GetPropertyGrid();
    ASSERT_TRUE(Computed([&] { return EditGridItem(grid, 2, "800"); })); // "Range"
    ASSERT_NEAR(a.m_Range, 800.0, 1e-6);
    const double terrain = m_pFrame->m_Dtm.GetDepth(a.m_AnchorEasting, a.m_AnchorNorthing);
    ASSERT_NE(terrain, DBL_MAX);
    EXPECT_GT(std::fabs(terrain - before), 1.0) << "the demo's seabed deepens toward its anchor";
    EXPECT_NEAR(a.m_DepthAtAnchor, terrain, 1e-9);
    auto* depth = dynamic_cast<CMFCPropertyGridMetricProperty*>(grid.GetProperty(0)->GetSubItem(5));
    ASSERT_NE(depth, nullptr);
    EXPECT_NEAR(depth->GetMetres(), terrain, 1e-9);
    EXPECT_TRUE(depth->IsLocked()) << "the terrain's depth is not for typing over";

    // The anchor symbol (its navy shank and ring) starts at the seabed's row under the anchor,
    // not metres below it: the row of the seabed plus the ring's own offset in its cell.
    const QImage view = m_pView->RenderImage(1200, 700);
    view.save(QString(SUITE_VISUAL_DIR) + "/zuduzuro_anchor_moved.png");
    const int column = m_pView->m_PlotRect.left + static_cast<int>(a.m_Range * m_pView->m_HorizontalScale);
    const int seabedRow = m_pView->m_PlotRect.top + static_cast<int>(terrain * m_pView->m_VerticalScale);
    const int size = 2 * m_pView->m_CharHeight;
    int firstNavy = -1;
    for (int y = 0; y < view.height() && firstNavy < 0; ++y)
        for (int x = column - size / 2; x <= column + size / 2 && firstNavy < 0; ++x)
            if (x >= 0 && x < view.width() && view.pixelColor(x, y) == QColor(0, 0, 0x80))
                firstNavy = y;
    ASSERT_GE(firstNavy, 0) << "the anchor is drawn";
    EXPECT_NEAR(firstNavy, seabedRow + size / 32, 2) << "seabed row " << seabedRow;
}

TEST_F(ZuduzuroFrameTest, FilesThatDidNotLoadAreToldOnceAfterStart)
{
    // A pipeline file the list names but that is gone, and a damaged cable-type row.
    const QString settings = TempDrives::Current()->OnC("MySettings/zuduzuro_tests/");
    QFile list(settings + "Pipelines.FLS");
    ASSERT_TRUE(list.open(QIODevice::Append));
    list.write("C:\\MyData\\Pipelines\\Gone.txt\r\n");
    list.close();
    QFile weights(settings + "Cable_Weight.INI");
    ASSERT_TRUE(weights.open(QIODevice::Append));
    weights.write("Broken row without numbers\r\n");
    weights.close();

    std::vector<CString> boxes;
    StartAnsweringBoxes(boxes);
    ASSERT_EQ(boxes.size(), 1u) << "one message for all of it";
    EXPECT_NE(boxes[0].Find("Pipeline file could not be loaded: C:\\MyData\\Pipelines\\Gone.txt"), -1)
        << (LPCSTR)boxes[0];
    EXPECT_NE(boxes[0].Find("Cable_Weight.INI, line 6: \"Broken row without numbers\" is no cable type"), -1)
        << (LPCSTR)boxes[0];
    // The rest still loaded and computed.
    EXPECT_EQ(m_pFrame->m_Pipelines.GetSize(), 1);
    EXPECT_GT(m_pFrame->m_Anchor.m_CableProfile.GetSize(), 10);
}

// An anchor file that is no anchor file was once read into the wrong fields and the first step of
// the tension or the pennant wrote them back. It is refused at start, told once with why, and no
// command or pane edit writes over it.
TEST_F(ZuduzuroFrameTest, RefusedAnchorFileIsToldAndNeverWrittenOver)
{
    QByteArray refused = AnchorFileBytes();
    refused[refused.indexOf("Tension = 30") + 10] = '\0';
    ASSERT_TRUE(WriteAnchorFile(refused));

    std::vector<CString> boxes;
    StartAnsweringBoxes(boxes);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].Find("ANCHOR.ANK holds NUL bytes"), -1) << (LPCSTR)boxes[0];
    EXPECT_NE(boxes[0].Find(". The file was not loaded"), -1) << (LPCSTR)boxes[0];
    CAnchor& a = m_pFrame->m_Anchor;
    EXPECT_TRUE(a.IsFileRefused());
    EXPECT_EQ(a.m_Status, ANCHOR_RACKED) << "the anchor starts from its reset values";

    // Every command that saves the anchor, and edits in the anchor and barge panes.
    a.m_Buoys[0].PennantWireLength = 5.0;
    a.m_WaterDepth = 40.0;
    for (UINT id : {ID_ZUDUZURO_TENSION_UP, ID_ZUDUZURO_TENSION_DOWN, ID_ZUDUZURO_PENNANT_UP,
                    ID_ZUDUZURO_PENNANT_DOWN, ID_ZUDUZURO_RECOVER_ANCHOR, ID_ZUDUZURO_DROP_ANCHOR})
    {
        Command(id);
        EXPECT_EQ(AnchorFileBytes(), refused) << id;
    }
    EXPECT_TRUE(Computed([&] { return EditGridItem(m_pFrame->m_wndAnchorPane.GetPropertyGrid(), 45, "9"); }));
    EXPECT_EQ(a.m_AnchorWeight, 9.0);
    EXPECT_EQ(AnchorFileBytes(), refused);
    EXPECT_TRUE(
        Computed([&] { return EditGridItem(m_pFrame->m_wndBargePane.GetPropertyGrid(), 8, "Renamed"); }));
    EXPECT_STREQ(a.m_Name, "Renamed");
    EXPECT_EQ(AnchorFileBytes(), refused);
    for (const MODAL_RECORD& r : ModalHook::Shown())
        if (r.kind == MODAL_RECORD::MessageBox && r.text != boxes[0])
            ADD_FAILURE() << "told again: " << (LPCSTR)r.text;
}

// A lost line of the anchor file once cost the whole file. It now costs its value: told once,
// shown "Not set" where the barge pane shows it, no cable worked out while it is, a step of the
// toolbar no value of the user's, every other edit saved with the value still not set; the value
// typed is saved and the cable worked out again.
TEST_F(ZuduzuroFrameTest, ALostAnchorLineCostsItsValueUntilTyped)
{
    QByteArray bytes = AnchorFileBytes();
    ASSERT_NE(bytes.indexOf("Tension = 30.000\r\n"), -1);
    bytes.replace("Tension = 30.000\r\n", "");
    ASSERT_TRUE(WriteAnchorFile(bytes));

    std::vector<CString> boxes;
    StartAnsweringBoxes(boxes);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].Find("ANCHOR.ANK, \"Tension\": no line holds it; it is not set until a value is typed for it."),
              -1)
        << (LPCSTR)boxes[0];
    CAnchor& a = m_pFrame->m_Anchor;
    EXPECT_FALSE(a.IsFileRefused());
    EXPECT_EQ(a.m_Status, ANCHOR_ON_BOTTOM) << "the rest of the file loaded";
    CMFCPropertyGridCtrl& barge = m_pFrame->m_wndBargePane.GetPropertyGrid();
    CMFCPropertyGridProperty* tension = FindGridItem(barge, 13);
    ASSERT_NE(tension, nullptr);
    EXPECT_EQ(std::string(tension->FormatProperty()), "Not set");
    EXPECT_STREQ(a.m_StatusText, "Tension Not Set");
    EXPECT_EQ(a.m_CableProfile.GetSize(), 0);

    Command(ID_ZUDUZURO_TENSION_UP);
    EXPECT_EQ(a.m_Tension, 0.0) << "no step from nobody's value";
    EXPECT_EQ(std::string(tension->FormatProperty()), "Not set");
    EXPECT_TRUE(Computed([&] { return EditGridItem(m_pFrame->m_wndAnchorPane.GetPropertyGrid(), 45, "9"); }));
    EXPECT_NE(AnchorFileBytes().indexOf("Anchor Weight = 9.000\r\n"), -1);
    EXPECT_NE(AnchorFileBytes().indexOf("\r\nTension =\r\n"), -1) << "written back not set, never as 0";
    EXPECT_STREQ(a.m_StatusText, "Tension Not Set");

    ASSERT_TRUE(Computed([&] { return UserInput::EditGridRow(barge, "Winch/Tension", "30"); }));
    EXPECT_DOUBLE_EQ(a.m_Tension, 30.0);
    EXPECT_NE(std::string(tension->FormatProperty()), "Not set");
    EXPECT_NE(AnchorFileBytes().indexOf("\r\nTension = 30.000\r\n"), -1);
    EXPECT_STRNE(a.m_StatusText, "Tension Not Set");
    EXPECT_GT(a.m_CableProfile.GetSize(), 10) << "worked out once the tension is typed";
    EXPECT_EQ(MessageBoxTexts().size(), 1u) << "told once";
}

// The demo's cable-type table without its salinity line, as a user met it: the wire of the lower
// section was weighed in water of salinity 10, 19.930 kg/m instead of 19.841, without a word, and
// the next save made 10 the user's. It is told once at the start, the salinity shows "Not set"
// and no cable is worked out until the user types it in the cable weight pane; then the cable
// hangs by the wire's weight in the typed water and the file holds what was typed.
TEST_F(ZuduzuroFrameTest, ASalinityTheTableLostIsNotSetUntilTyped)
{
    const QString path = TempDrives::Current()->OnC("MySettings/zuduzuro_tests/Cable_Weight.INI");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray bytes = file.readAll();
    file.close();
    ASSERT_NE(bytes.indexOf("Salinity = 35.000\r\n"), -1);
    StartOverCableTable(
        bytes.replace("Salinity = 35.000\r\n", ""),
        {"Cable_Weight.INI, \"Salinity\": no line holds it; it is not set until it is typed in "
         "the cable weight pane."},
        "Salinity Not Set", {3});
    CAnchor& a = m_pFrame->m_Anchor;
    CMFCPropertyGridCtrl& grid = m_pFrame->m_wndCableWeightPane.GetPropertyGrid();

    // Configuration > Cable Weights shows the pane, where the salinity is typed.
    if (!m_pFrame->m_wndCableWeightPane.IsVisible())
    {
        ASSERT_TRUE(UserInput::ChooseFromMenuBar(m_pFrame->m_wndMenuBar, ID_ZUDUZURO_CABLE_WEIGHTS));
    }
    ASSERT_TRUE(PumpUntil([&] { return m_pFrame->m_wndCableWeightPane.IsVisible() != FALSE; }));
    ASSERT_TRUE(Computed([&] { return UserInput::EditGridRow(grid, "Salinity", "35"); }));
    EXPECT_NE(std::string(grid.FindItemByData(3)->FormatProperty()), "Not set");
    // 24.5 kg/m less pi (0.038 m)^2 of sea water of 1026.952 kg/m3, the equation of state's
    // published check value at 10 degrees C and salinity 35.
    EXPECT_NEAR(a.m_Cable.LowerWeight, 24.5 - M_PI * 0.038 * 0.038 * 1026.952, 5e-4);
    EXPECT_STRNE(a.m_StatusText, "Salinity Not Set");
    EXPECT_GT(a.m_CableProfile.GetSize(), 10) << "worked out once the salinity is typed";
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_NE(file.readAll().indexOf("\r\nSalinity = 35.000\r\n"), -1);
    EXPECT_EQ(MessageBoxTexts().size(), 1u) << "told once";
}

// An emptied cable-type table is told once at the start, with the anchor's types it no longer
// holds, and the anchor's chain and wire are not hung at the weight a missing type stands in for.
TEST_F(ZuduzuroFrameTest, AnEmptiedCableTypeTableIsToldOnceAndWeighsNoCable)
{
    StartOverCableTable(
        QByteArray(),
        {"Cable_Weight.INI is empty: it holds none of its settings, and each is not set until it is "
         "typed in the cable weight pane.\n",
         "ANCHOR.ANK: 2 cable types name no type of the table, which holds 2 (\"Ground Chain Type\" = "
         "3 and \"Lower Cable Type\" = 2)"},
        "Lower Cable Type Not Set", {2, 3});
}

// The water depth below the fairlead and the depth at the anchor are the terrain's where it
// covers them: one the anchor file lost is then the terrain's, saved as a figure, and not told
// again at the next start.
TEST_F(ZuduzuroFrameTest, ADepthTheFileLostIsTheTerrainsWhereItCoversIt)
{
    QByteArray bytes = AnchorFileBytes();
    const int water = bytes.indexOf("Water Depth = ");
    const int atAnchor = bytes.indexOf("Depth At Anchor = ");
    ASSERT_GE(water, 0);
    ASSERT_GE(atAnchor, 0);
    bytes.replace(atAnchor, bytes.indexOf('\r', atAnchor) - atAnchor, "Depth At Anchor =");
    bytes.replace(water, bytes.indexOf('\r', water) - water, "Water Depth = 4O.5");
    ASSERT_TRUE(WriteAnchorFile(bytes));

    std::vector<CString> boxes;
    StartAnsweringBoxes(boxes);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].Find("\"Water Depth\": 4O.5 is no number"), -1) << (LPCSTR)boxes[0];
    EXPECT_NE(boxes[0].Find("\"Depth At Anchor\": the line holds no value"), -1) << (LPCSTR)boxes[0];
    CAnchor& a = m_pFrame->m_Anchor;
    EXPECT_FALSE(a.IsSettingLost("Water Depth"));
    EXPECT_FALSE(a.IsSettingLost("Depth At Anchor"));
    EXPECT_GT(a.m_WaterDepth, 0.0);
    EXPECT_GT(a.m_DepthAtAnchor, 0.0);
    EXPECT_GT(a.m_CableProfile.GetSize(), 10) << (LPCSTR)a.m_StatusText;

    Command(ID_ZUDUZURO_TENSION_UP);
    const QByteArray saved = AnchorFileBytes();
    EXPECT_EQ(saved.indexOf("Water Depth =\r\n"), -1);
    EXPECT_EQ(saved.indexOf("Depth At Anchor =\r\n"), -1);
    EXPECT_NE(saved.indexOf("Depth At Anchor = "), -1);
}

// The barge settings file damaged as a hand or another editor damages it. It was read by place:
// a line lost moved every later value into the field before it (the heading read as the
// antenna's northing), silently. Each value is now read by its key, what was lost is told once
// as the program starts, the barge pane shows "Not set" for it and for the CRP and fairlead
// worked out from it, and an edit of another barge value writes the file whole, every user's
// line as it was; a file that is no text is never written over.
TEST_F(ZuduzuroFrameTest, ADamagedBargeFileCostsOnlyItsLostValuesShownAsNotSet)
{
    const QString path = TempDrives::Current()->OnC("MySettings/zuduzuro_tests/Barge.INI");
    const QByteArray demo = FileLines::Read(path);
    const QList<QByteArray> demoLines = FileLines::Split(demo);
    ASSERT_EQ(demoLines.size(), 7);
    // Rows of the barge pane by their data word, and the key each shows.
    const struct
    {
        DWORD_PTR id;
        const char* key;
        const char* shown; // as the demo's value shows
    } items[] = {{1, "Barge Eng", "500000.00m"}, {2, "Barge Nng", "6000000.00m"}, {3, "Offset X", "  +0.000m"},
                 {5, "Heading", nullptr},          {6, "Draft", "  +4.00m"}};
    const struct
    {
        const char* label;
        std::function<QByteArray(const QByteArray&)> damage;
        const char* told;
        std::vector<const char*> lost; // keys shown "Not set"
        bool crpSet;
        int damagedLine; // from 1; 0: none
        bool rewritten;
    } cases[] = {
        {"easting's line deleted", [](const QByteArray& b) { return FileLines::Join(FileLines::Split(b).mid(1)); },
         "Barge.INI, \"Barge Eng\": no line holds it; it is not set", {"Barge Eng"}, false, 1, true},
        {"heading's line deleted",
         [](const QByteArray& b) {
             return FileLines::Edited(b, [](QList<QByteArray>& lines) { lines.removeAt(2); });
         },
         "Barge.INI, \"Heading\": no line holds it", {"Heading"}, false, 3, true},
        {"draft's key without '='",
         [](const QByteArray& b) {
             return FileLines::Edited(b, [](QList<QByteArray>& lines) { lines[5] = "Draft"; });
         },
         "Barge.INI, line 6, \"Draft\": the line holds the key without '='", {"Draft"}, true, 6, true},
        {"lines swapped and one added",
         [](const QByteArray& b) {
             return FileLines::Edited(b, [](QList<QByteArray>& lines) {
                 lines.swapItemsAt(0, 2);
                 lines.insert(3, "Note = by hand");
             });
         },
         "Barge.INI, line 4: \"Note = by hand\" is no setting read here", {}, true, 0, true},
        {"NUL inside the northing",
         [](const QByteArray& b) {
             QByteArray damaged = b;
             damaged[damaged.indexOf("6000000") + 3] = '\0';
             return damaged;
         },
         "Barge.INI", {"Barge Eng", "Barge Nng", "Offset X", "Heading", "Draft"}, false, 0, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        const QByteArray damaged = c.damage(demo);
        ASSERT_TRUE(FileLines::Write(path, damaged));
        ModalHook::Reset();

        CZuduzuroApp app;
        ModalHook::AnswerDialog(IDD_IMPORT_DTM, [](CDialog*) { return MODALHOOK_RUN_LOOP; });
        ModalHook::AnswerDialog(IDD_DTM_DEPTHS, [](CDialog*) { return MODALHOOK_RUN_LOOP; });
        ModalHook::AnswerDialog(IDD_LOAD_DTM, [](CDialog*) { return MODALHOOK_RUN_LOOP; });
        ModalHook::AnswerMessageBox(IDOK);
        ASSERT_TRUE(app.InitInstance());
        CMainFrame* frame = app.GetMainFrame();
        ASSERT_NE(frame, nullptr);
        PumpFor(100);
        const std::vector<CString> boxes = MessageBoxTexts();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(boxes[0].Find(c.told), -1) << (LPCSTR)boxes[0];

        CMFCPropertyGridCtrl& grid = frame->m_wndBargePane.GetPropertyGrid();
        for (const auto& item : items)
        {
            CMFCPropertyGridProperty* row = FindGridItem(grid, item.id);
            ASSERT_NE(row, nullptr) << item.key;
            const bool lost = std::find_if(c.lost.begin(), c.lost.end(), [&](const char* key) {
                                  return std::string(key) == item.key;
                              }) != c.lost.end();
            const std::string text(row->FormatProperty());
            if (lost)
                EXPECT_EQ(text, "Not set") << item.key;
            else if (item.shown != nullptr)
                EXPECT_EQ(text, item.shown) << item.key << " is the user's own";
            else
                EXPECT_NE(text, "Not set") << item.key;
        }
        const bool headingLost = std::find_if(c.lost.begin(), c.lost.end(), [](const char* key) {
                                     return std::string(key) == "Heading";
                                 }) != c.lost.end();
        EXPECT_DOUBLE_EQ(frame->m_Barge.m_Heading, headingLost ? 0.0 : 90.0)
            << "the heading is read from its own line, not the next";
        // The CRP, the fairlead on it and the depth below the fairlead.
        for (CMFCPropertyGridProperty* row : {grid.GetProperty(3)->GetSubItem(0), grid.GetProperty(3)->GetSubItem(1),
                                              grid.GetProperty(5)->GetSubItem(2)->GetSubItem(0),
                                              grid.GetProperty(5)->GetSubItem(2)->GetSubItem(1),
                                              grid.GetProperty(6)->GetSubItem(0)})
            EXPECT_EQ(std::string(row->FormatProperty()) == "Not set", !c.crpSet) << (LPCSTR)row->GetName();
        // The anchor pane's range, bearing and depth measure from that fairlead: none while it
        // is not set, rather than the 0s the refused computation leaves.
        CMFCPropertyGridCtrl& anchorGrid = frame->m_wndAnchorPane.GetPropertyGrid();
        const auto anchorRowsNotSet = [&anchorGrid] {
            int notSet = 0;
            for (int i = 1; i <= 5; ++i)
                notSet += std::string(anchorGrid.GetProperty(0)->GetSubItem(i)->FormatProperty()) == "Not set";
            return notSet;
        };
        EXPECT_EQ(anchorRowsNotSet(), c.crpSet ? 0 : 3) << "range, bearing and depth at anchor";
        // No cable is worked out from a fairlead placed by a lost value: the status says why.
        const CAnchor& anchor = frame->m_Anchor;
        if (c.crpSet)
        {
            EXPECT_GT(anchor.m_CableProfile.GetSize(), 10);
            EXPECT_GT(anchor.m_Range, 0.0);
        }
        else
        {
            EXPECT_STREQ(anchor.m_StatusText, "Barge Position Not Set");
            EXPECT_EQ(anchor.m_CableProfile.GetSize(), 0);
            EXPECT_EQ(anchor.m_Range, 0.0);
            EXPECT_EQ(anchor.GetRange(), 0.0);
        }

        // Another barge value changed by the user: the antenna's forward offset.
        ASSERT_TRUE(
            Computed([&] { return UserInput::EditGridRow(grid, "GPS Offset from CRP/Y", "1.5"); }, frame));
        EXPECT_DOUBLE_EQ(frame->m_Barge.m_OffsetY, 1.5);
        const QByteArray saved = FileLines::Read(path);
        if (!c.rewritten)
        {
            EXPECT_EQ(saved, damaged) << "a file that is no text is never written over";
        }
        else
        {
            const QList<QByteArray> lines = FileLines::Split(saved);
            ASSERT_EQ(lines.size(), 7) << saved.constData();
            for (int i = 0; i < 7; ++i)
            {
                if (i == 4)
                    EXPECT_EQ(lines[i], "Offset Y = 1.500");
                else if (i + 1 == c.damagedLine)
                    EXPECT_EQ(lines[i], demoLines[i].left(demoLines[i].indexOf('=') + 1))
                        << "the lost value written not set, never as a 0 taken for the user's";
                else
                    EXPECT_EQ(lines[i], demoLines[i]) << "the user's own line, as it was";
            }
        }
        // Typing a lost value sets it, and the positions worked out from it show again.
        if (!c.lost.empty() && std::string(c.lost[0]) == "Barge Eng")
        {
            ASSERT_TRUE(Computed([&] { return UserInput::EditGridRow(grid, "GPS Position/Easting", "500000"); },
                                 frame));
            EXPECT_NE(std::string(FindGridItem(grid, 1)->FormatProperty()), "Not set");
            EXPECT_EQ(std::string(grid.GetProperty(3)->GetSubItem(0)->FormatProperty()) == "Not set",
                      c.lost.size() > 1);
            if (c.lost.size() == 1)
            {
                PumpFor(50);
                EXPECT_STRNE(frame->m_Anchor.m_StatusText, "Barge Position Not Set");
                EXPECT_GT(frame->m_Anchor.m_CableProfile.GetSize(), 10) << "worked out once the barge is placed";
                EXPECT_EQ(anchorRowsNotSet(), 0) << "the anchor pane's figures back once the barge is placed";
            }
        }
        EXPECT_EQ(MessageBoxTexts().size(), 1u) << "told once";

        ModalHook::AnswerMessageBox(IDYES);
        frame->SendMessage(WM_CLOSE);
        PumpFor(50);
        app.ReleaseInstanceLock();
    }
}

TEST_F(ZuduzuroFrameTest, StoredKeyboardCustomisationIsDroppedAtStart)
{
    m_App.SetRegistryKey("Velmaro Technology Limited");
    ASSERT_TRUE(m_App.WriteProfileString("Workspace\\Keyboard-0", "Accelerators", "customised"));
    ASSERT_TRUE(m_App.WriteProfileString("Workspace\\Keyboard-0", "Other", "kept"));
    Start();
    EXPECT_STREQ(m_App.GetProfileString("Workspace\\Keyboard-0", "Accelerators", "gone"), "gone");
    EXPECT_STREQ(m_App.GetProfileString("Workspace\\Keyboard-0", "Other", ""), "kept");
}

TEST_F(ZuduzuroFrameTest, AboutShowsTheVersionText)
{
    Start();
    CString version;
    ModalHook::AnswerDialog(IDD_KADENTA_ABOUT, [&](CDialog* dlg) {
        dlg->GetDlgItemText(IDC_KADENTA_VERSION, version);
        return IDOK;
    });
    EXPECT_TRUE(UserInput::ChooseFromMenuBar(m_pFrame->m_wndMenuBar, ID_ZUDUZURO_APP_ABOUT));
    EXPECT_EQ(version, "Version " + GetZuduzuroVersion());
}

// The side view's keys as a user gives them in the running program: the focus starts in the
// barge pane's grid (where the keys went before a click), a click in the side view, then the
// key to whatever widget has the focus.
TEST_F(ZuduzuroFrameTest, KeysReachTheSideViewTheUserClicked)
{
    Start();
    CAnchor& a = m_pFrame->m_Anchor;
    CZuduzuroView& view = *m_pView;
    CMFCPropertyGridCtrl& barge = m_pFrame->m_wndBargePane.GetPropertyGrid();
    const auto inBargeGrid = [&barge] { UserInput::ClickClient(&barge, 80, 10); };
    double tension = 0.0;
    const auto tensionStep = [&](const char* what, int key, double by) {
        return VIEW_KEY_CASE{what, key, Qt::NoModifier, [&a, &tension, by] { tension = a.m_Tension + by; },
                             [&a, &tension] { return std::fabs(a.m_Tension - tension) < 1e-9; }};
    };
    // W and F8 ask for the water depth below the fairlead (the answer goes into the computation,
    // where the terrain, when it covers the fairlead, has the last word).
    size_t shown = 0;
    const auto waterDepth = [&](const char* what, int key) {
        return VIEW_KEY_CASE{what, key, Qt::NoModifier,
                             [&shown] {
                                 shown = ModalHook::Shown().size();
                                 ModalHook::AnswerDialog(IDD_INPUT_DOUBLE, [](CDialog*) { return IDCANCEL; });
                             },
                             [&shown] {
                                 const std::vector<MODAL_RECORD>& records = ModalHook::Shown();
                                 return records.size() == shown + 1 && records.back().id == IDD_INPUT_DOUBLE;
                             }};
    };
    // Each zoom key starts from level 2, which the view can go both ways from.
    const auto zoom = [&](const char* what, int key, unsigned int modifiers, double level) {
        return VIEW_KEY_CASE{what, key, modifiers, [&view] { view.m_ZoomLevel = 2.0; },
                             [&view, level] { return view.m_ZoomLevel == level; }};
    };
    ASSERT_GE(view.m_LargestZoom, 3.0);
    ExpectViewKeys(m_pView, POINT{300, 40}, inBargeGrid,
                   {tensionStep("Up raises the tension", Qt::Key_Up, 0.1),
                    tensionStep("Down lowers the tension", Qt::Key_Down, -0.1),
                    waterDepth("W asks for the water depth", Qt::Key_W),
                    waterDepth("F8 asks for the water depth", Qt::Key_F8),
                    zoom("I zooms in", Qt::Key_I, Qt::NoModifier, 3.0),
                    zoom("O zooms out", Qt::Key_O, Qt::NoModifier, 1.0),
                    zoom("keypad 9 zooms in", Qt::Key_9, Qt::KeypadModifier, 3.0),
                    zoom("keypad + zooms in", Qt::Key_Plus, Qt::KeypadModifier, 3.0),
                    zoom("keypad / zooms out", Qt::Key_Slash, Qt::KeypadModifier, 1.0),
                    zoom("keypad - zooms out", Qt::Key_Minus, Qt::KeypadModifier, 1.0),
                    zoom("Page Up zooms in", Qt::Key_PageUp, Qt::NoModifier, 3.0),
                    zoom("Page Down zooms out", Qt::Key_PageDown, Qt::NoModifier, 1.0)});
}

// The frame's accelerators act while a pane's grid has the keys, as they do in the side view.
TEST_F(ZuduzuroFrameTest, AcceleratorsWorkWhileAPaneGridHasTheKeys)
{
    Start();
    CMFCPropertyGridCtrl& barge = m_pFrame->m_wndBargePane.GetPropertyGrid();
    UserInput::ClickClient(&barge, 80, 10);
    ASSERT_EQ(CWnd::GetFocus(), &barge);
    int abouts = 0;
    ModalHook::AnswerDialog(IDD_KADENTA_ABOUT, [&abouts](CDialog*) {
        ++abouts;
        return IDOK;
    });
    UserInput::Key(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(abouts, 1);
    m_pView->m_ZoomLevel = 2.0;
    UserInput::Key(Qt::Key_D, Qt::AltModifier);
    EXPECT_DOUBLE_EQ(m_pView->m_ZoomLevel, 1.0);
    UserInput::Key(Qt::Key_U, Qt::AltModifier);
    EXPECT_DOUBLE_EQ(m_pView->m_ZoomLevel, 2.0);
}

// Page Up and Page Down page a pane's grid that has the keys, and leave the side view's scale
// alone; in the side view they step its scale.
TEST_F(ZuduzuroFrameTest, PageKeysPageAFocusedGridAndStepTheSideViewsScaleInTheView)
{
    Start();
    m_pFrame->m_wndAnchorPane.GetDockWidget()->raise();
    PumpFor(20);
    CMFCPropertyGridCtrl& grid = m_pFrame->m_wndAnchorPane.GetPropertyGrid();
    UserInput::ClickClient(&grid, 80, 30);
    ASSERT_EQ(CWnd::GetFocus(), &grid);
    const CMFCPropertyGridProperty* clicked = grid.GetCurSel();
    ASSERT_NE(clicked, nullptr);
    m_pView->m_ZoomLevel = 2.0;
    UserInput::Key(Qt::Key_PageDown);
    PumpFor(20);
    EXPECT_DOUBLE_EQ(m_pView->m_ZoomLevel, 2.0) << "Page Down in the grid";
    const CMFCPropertyGridProperty* paged = grid.GetCurSel();
    EXPECT_NE(paged, clicked) << "Page Down moves down the grid";
    UserInput::Key(Qt::Key_PageUp);
    PumpFor(20);
    EXPECT_DOUBLE_EQ(m_pView->m_ZoomLevel, 2.0) << "Page Up in the grid";
    EXPECT_NE(grid.GetCurSel(), paged) << "Page Up moves back up the grid";
    EXPECT_EQ(CWnd::GetFocus(), &grid);

    UserInput::ClickClient(m_pView, 300, 40);
    ASSERT_EQ(CWnd::GetFocus(), m_pView);
    UserInput::Key(Qt::Key_PageUp);
    EXPECT_DOUBLE_EQ(m_pView->m_ZoomLevel, 3.0);
    UserInput::Key(Qt::Key_PageDown);
    EXPECT_DOUBLE_EQ(m_pView->m_ZoomLevel, 2.0);
}

// The calculator from the Utilities menu: the user types the sea water's salinity, and every
// result shows with its units.
TEST_F(ZuduzuroFrameTest, CableWeightCalculatorShowsItsResultsWithTheirUnits)
{
    Start();
    std::map<UINT, std::string> results;
    ModalHook::AnswerDialogOf<CCableWeightCalculatorDlg>([&](CCableWeightCalculatorDlg* dlg) {
        CWnd* salinity = dlg->GetDlgItem(IDC_CALC_SALINITY);
        CRect area;
        salinity->GetClientRect(&area);
        UserInput::ClickClient(salinity, area.Width() / 2, area.Height() / 2);
        UserInput::Key(Qt::Key_A, Qt::ControlModifier);
        UserInput::Type("35", false);
        UserInput::Key(Qt::Key_Tab);
        PumpFor(20);
        for (UINT id : {IDC_CALC_CABLE_DENSITY, IDC_CALC_FRESH_DENSITY, IDC_CALC_SEA_DENSITY, IDC_CALC_FRESH_WEIGHT,
                        IDC_CALC_SEA_WEIGHT})
        {
            CString text;
            dlg->GetDlgItemText(id, text);
            results[id] = std::string(text);
        }
        return IDOK;
    });
    ASSERT_TRUE(UserInput::ChooseFromMenuBar(m_pFrame->m_wndMenuBar, ID_ZUDUZURO_CABLE_CALCULATOR));
    PumpFor(20);
    ASSERT_EQ(results.size(), 5u) << "the calculator was shown";
    const std::string density = " Kg/m\xB3", weight = " Kg/m";
    auto endsWith = [](const std::string& text, const std::string& end) {
        return text.size() > end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
    };
    for (UINT id : {IDC_CALC_CABLE_DENSITY, IDC_CALC_FRESH_DENSITY, IDC_CALC_SEA_DENSITY})
        EXPECT_TRUE(endsWith(results[id], density)) << id << ": " << results[id];
    for (UINT id : {IDC_CALC_FRESH_WEIGHT, IDC_CALC_SEA_WEIGHT})
        EXPECT_TRUE(endsWith(results[id], weight)) << id << ": " << results[id];
    EXPECT_EQ(results[IDC_CALC_FRESH_DENSITY], "1000.000" + density);
    // The salinity typed reached the sea water's density.
    CString expected;
    expected.Format("%.3lf", SeawaterDensity(CCableWeightCalculatorDlg().m_Temperature, 35.0));
    EXPECT_EQ(results[IDC_CALC_SEA_DENSITY], std::string(expected) + density);
}

// A choice picked in the anchor pane's drop-downs, as a user picks it (the list dropped down,
// the item clicked, no Enter): it is the anchor's at once, computed and saved.
TEST_F(ZuduzuroFrameTest, ADropDownPickInTheAnchorPaneAppliesAtOnce)
{
    Start();
    CAnchor& a = m_pFrame->m_Anchor;
    CMFCPropertyGridCtrl& grid = m_pFrame->m_wndAnchorPane.GetPropertyGrid();
    m_pFrame->m_wndAnchorPane.GetDockWidget()->raise();
    PumpFor(20);
    ASSERT_NE(a.m_Status, ANCHOR_LIVE);
    const QByteArray saved = AnchorFileBytes();
    ASSERT_TRUE(Computed([&] { return UserInput::PickInGrid(grid, "Anchor Status", "Live"); }));
    EXPECT_EQ(a.m_Status, ANCHOR_LIVE);
    EXPECT_NE(AnchorFileBytes(), saved) << "the pick was saved";

    ASSERT_TRUE(Computed([&] { return UserInput::PickInGrid(grid, "Number of Buoys", "2"); }));
    EXPECT_TRUE(a.m_Buoys[0].bUseBuoy);
    EXPECT_TRUE(a.m_Buoys[1].bUseBuoy);
    EXPECT_FALSE(a.m_Buoys[2].bUseBuoy);
}

// The program's window comes up at every start: shown, maximised, never left minimised by the
// start-up's minimise-then-maximise, and the side view has the keys.
TEST_F(ZuduzuroFrameTest, TheWindowComesUpMaximisedAtEveryStart)
{
    std::unique_ptr<CZuduzuroApp> app;
    const auto start = [&app]() -> CWnd* {
        app = std::make_unique<CZuduzuroApp>();
        ModalHook::AnswerDialog(IDD_IMPORT_DTM, [](CDialog*) { return MODALHOOK_RUN_LOOP; });
        ModalHook::AnswerDialog(IDD_DTM_DEPTHS, [](CDialog*) { return MODALHOOK_RUN_LOOP; });
        ModalHook::AnswerDialog(IDD_LOAD_DTM, [](CDialog*) { return MODALHOOK_RUN_LOOP; });
        return app->InitInstance() ? app->GetMainFrame() : nullptr;
    };
    const auto end = [&app] {
        app->ReleaseInstanceLock();
        app.reset();
    };
    const auto sideView = [](CWnd* frame) -> CWnd* { return static_cast<CMainFrame*>(frame)->GetZuduzuroView(); };
    FrameProbe::ExpectShownAtEveryStart(20, start, end, sideView, true);
}

TEST_F(ZuduzuroFrameTest, ExitQuestionNoKeepsRunningYesReleasesTheLock)
{
    Start();
    ModalHook::AnswerMessageBox(IDNO);
    m_pFrame->SendMessage(WM_CLOSE);
    PumpFor(30);
    ASSERT_TRUE(::IsWindow(m_hFrame));
    EXPECT_TRUE(m_pFrame->IsWindowVisible());
    EXPECT_TRUE(m_App.HoldsInstanceLock());
    ASSERT_FALSE(ModalHook::Shown().empty());
    EXPECT_STREQ(ModalHook::Shown().back().text, "Are you sure you wish to exit program");

    ModalHook::AnswerMessageBox(IDYES);
    m_pFrame->SendMessage(WM_CLOSE);
    PumpFor(30);
    EXPECT_FALSE(m_App.HoldsInstanceLock());
    EXPECT_FALSE(::IsWindow(m_hFrame));
    const std::vector<CString>& history = CInitialisingSoftware::History();
    ASSERT_FALSE(history.empty());
    EXPECT_STREQ(history.back(), "Please wait software closing down");
    m_pFrame = nullptr;
}

// Two real copies of the built program on one demo drive.
class ZuduzuroInstances : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Program = QString(SUITE_BINARY_DIR) + "/apps/Zuduzuro";
        if (!QFile::exists(m_Program))
            GTEST_SKIP() << "the program is not built";
        CopyDemoDrive(TempDrives::Current()->DriveC(), "Zuduzuro");
        const QString runtime = UseOwnRuntimeFolder();
        m_Env = QProcessEnvironment::systemEnvironment();
        m_Env.insert("QT_QPA_PLATFORM", "offscreen");
        m_Env.insert("ZUDUZURO_TEST_MODE", "1");
        m_Env.insert("XDG_RUNTIME_DIR", runtime);
        m_Env.insert("HOME", TempDrives::Current()->Root());
    }
    void TearDown() override
    {
        for (QProcess* p : m_Processes)
        {
            // A copy that ended has no process id (0), and a signal to 0 would wake every
            // process of the group: a copy another run of these tests holds stopped, say.
            if (const qint64 pid = p->processId(); pid > 0)
                ::kill(static_cast<pid_t>(pid), SIGCONT);
            p->kill();
            p->waitForFinished(2000);
            delete p;
        }
    }
    QProcess* Launch()
    {
        auto* p = new QProcess;
        p->setProcessEnvironment(m_Env);
        p->setProcessChannelMode(QProcess::SeparateChannels);
        p->start(m_Program, {});
        m_Processes.push_back(p);
        EXPECT_TRUE(p->waitForStarted(60000));
        return p;
    }
    // Until every thread of the process has stopped: a stop signal is delivered when the
    // process next runs, and on a busy machine it may yet answer a request meanwhile.
    static bool WaitUntilStopped(qint64 pid, int timeoutMs)
    {
        QElapsedTimer clock;
        clock.start();
        const QString tasks = QString("/proc/%1/task").arg(pid);
        while (clock.elapsed() < timeoutMs)
        {
            bool stopped = true;
            for (const QString& task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            {
                QFile stat(tasks + "/" + task + "/stat");
                if (!stat.open(QIODevice::ReadOnly))
                    continue; // a thread that ended meanwhile
                // The state follows the command's closing parenthesis.
                const QByteArray line = stat.readAll();
                const int close = line.lastIndexOf(')');
                const char state = close >= 0 && close + 2 < line.size() ? line[close + 2] : '?';
                stopped = stopped && (state == 'T' || state == 't');
            }
            if (stopped)
                return true;
            QThread::msleep(5);
        }
        return false;
    }
    // Until the first copy holds the lock with its frame up (it answers the identify request).
    bool WaitUntilAnswering(int timeoutMs)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < timeoutMs)
        {
            if (RaiseRunningInstance(ZUDUZURO_INSTANCE_NAME, ZUDUZURO_IDENTIFY_MESSAGE, 200))
                return true;
            // A copy that ended will never answer: no need to wait out the ceiling.
            if (!m_Processes.empty() && m_Processes.back()->state() == QProcess::NotRunning)
                return false;
            QThread::msleep(50);
        }
        return false;
    }
    QString m_Program;
    QProcessEnvironment m_Env;
    std::vector<QProcess*> m_Processes;
};

TEST_F(ZuduzuroInstances, SecondStartRaisesTheFirstOrSaysItRunsAndAStaleLockIsTakenOver)
{
    QProcess* first = Launch();
    ASSERT_TRUE(WaitUntilAnswering(90000)) << first->readAllStandardError().constData();

    // A second start asks the first to come forward and ends, before it builds a window of its
    // own (one that did would run on: the wait below is only a guard against that). The first
    // has 200 ms to answer: on a machine busy with other tests it may miss that once, so the
    // start is tried again before that counts as a failure.
    bool raised = false;
    for (int attempt = 0; attempt < 3 && !raised; ++attempt)
    {
        QProcess* second = Launch();
        ASSERT_TRUE(second->waitForFinished(90000));
        raised = second->readAllStandardError().indexOf("Already Running") < 0;
    }
    EXPECT_TRUE(raised) << "the first copy was brought forward";
    first->setReadChannel(QProcess::StandardError);
    QByteArray told;
    for (int i = 0; i < 600 && told.indexOf("asked this copy to come forward") < 0; ++i)
    {
        first->waitForReadyRead(100);
        told += first->readAllStandardError();
    }
    EXPECT_NE(told.indexOf("asked this copy to come forward"), -1) << told.constData();

    // With the first stopped it cannot answer: the second stops waiting for it, says so and ends.
    // (Its process id is taken while it runs: 0, a copy that ended, would signal the whole group.)
    const pid_t firstPid = static_cast<pid_t>(first->processId());
    ASSERT_GT(firstPid, 0);
    ASSERT_EQ(::kill(firstPid, SIGSTOP), 0);
    ASSERT_TRUE(WaitUntilStopped(firstPid, 60000));
    QProcess* third = Launch();
    ASSERT_TRUE(third->waitForFinished(90000));
    const QByteArray thirdSaid = third->readAllStandardError();
    EXPECT_NE(thirdSaid.indexOf("Zuduzuro Already Running ............."), -1)
        << thirdSaid.constData() << " exit " << third->exitCode() << " status " << third->exitStatus()
        << " out " << third->readAllStandardOutput().constData();

    // Killed, the first leaves its lock file behind; the next start takes it over and runs.
    ::kill(firstPid, SIGKILL);
    first->waitForFinished(3000);
    EXPECT_TRUE(QFile::exists(QString::fromLocal8Bit((LPCSTR)GetInstanceLockPath(ZUDUZURO_INSTANCE_NAME))));
    QProcess* fourth = Launch();
    EXPECT_TRUE(WaitUntilAnswering(90000));
    EXPECT_EQ(fourth->state(), QProcess::Running);
}

// An edit in the anchor pane is computed once, and the anchor file is written after that
// computation: it keeps the depths the computation took from the terrain at the anchor's new
// place and below the fairlead.
TEST_F(ZuduzuroFrameTest, AnAnchorPaneEditIsComputedOnceAndSavedAfterIt)
{
    Start();
    CAnchor& a = m_pFrame->m_Anchor;
    CMFCPropertyGridCtrl& grid = m_pFrame->m_wndAnchorPane.GetPropertyGrid();
    const uint32_t before = Computations();
    ASSERT_TRUE(Computed([&] { return UserInput::EditGridRow(grid, "Anchor/Range", "800"); }));
    // Whatever the edit posted has been taken: no second computation follows it.
    Pump();
    EXPECT_EQ(Computations(), before + 1);
    EXPECT_FALSE(m_pFrame->IsComputePending());

    const double terrain = m_pFrame->m_Dtm.GetDepth(a.m_AnchorEasting, a.m_AnchorNorthing);
    ASSERT_NE(terrain, DBL_MAX);
    EXPECT_NEAR(a.m_DepthAtAnchor, terrain, 1e-9);
    const QByteArray file = AnchorFileBytes();
    for (const auto& [key, value] : {std::pair<const char*, double>{"Depth At Anchor", a.m_DepthAtAnchor},
                                     std::pair<const char*, double>{"Water Depth", a.m_WaterDepth}})
    {
        CString line;
        line.Format("%s = %.3lf\r\n", key, value);
        EXPECT_NE(file.indexOf(line.GetString()), -1)
            << "the file does not keep the computed " << line.GetString();
    }
}

// Up pressed again and again while the program computes, as a held key repeats: the presses
// that wait when a computation ends are taken together and computed once, and the program comes
// to rest on the last press's state, showing what computing that state directly gives.
TEST_F(ZuduzuroFrameTest, KeysPressedWhileTheCableIsComputedAreComputedOnceForTheLastPress)
{
    Start();
    CAnchor& a = m_pFrame->m_Anchor;
    UserInput::ClickClient(m_pView, 300, 40);
    ASSERT_EQ(CWnd::GetFocus(), m_pView) << "the view has the keys";
    const double start = a.m_Tension;
    ASSERT_GT(start, 2.0);

    // The first press starts a computation; 24 more Up and 6 Down come while it runs.
    const uint32_t before = Computations();
    UserInput::Key(Qt::Key_Up);
    ASSERT_TRUE(WaitComputedAfter(before));
    const uint32_t first = Computations();
    UserInput::QueueKeys(Qt::Key_Up, 24);
    UserInput::QueueKeys(Qt::Key_Down, 6);
    ASSERT_TRUE(WaitComputedAfter(first));
    Pump();
    EXPECT_NEAR(a.m_Tension, start + 1.9, 1e-9) << "a press was lost";
    EXPECT_EQ(Computations(), first + 1) << "30 presses waiting were computed one by one";
    EXPECT_FALSE(m_pFrame->IsComputePending());

    // What the program shows is what computing the last state at once gives.
    CAnchor direct = a;
    direct.ComputeZuduzuro();
    EXPECT_STREQ(a.m_StatusText, direct.m_StatusText);
    EXPECT_DOUBLE_EQ(a.m_ComputedCableLength, direct.m_ComputedCableLength);
    EXPECT_DOUBLE_EQ(a.m_TouchdownEasting, direct.m_TouchdownEasting);
    ASSERT_EQ(a.m_CableProfile.GetSize(), direct.m_CableProfile.GetSize());
    ASSERT_GT(a.m_CableProfile.GetSize(), 1);
    for (INT_PTR i = 0; i < a.m_CableProfile.GetSize(); ++i)
        ASSERT_DOUBLE_EQ(a.m_CableProfile[i].Depth, direct.m_CableProfile[i].Depth) << "cable point " << i;
    const CString shown = TextBlockOf(m_pView);
    m_pView->SetData(&direct, m_pFrame->m_Barge.m_Draft, &m_pFrame->m_Lock, &m_pFrame->m_wndStatusBar);
    const CString computed = TextBlockOf(m_pView);
    m_pView->SetData(&a, m_pFrame->m_Barge.m_Draft, &m_pFrame->m_Lock, &m_pFrame->m_wndStatusBar);
    EXPECT_STREQ(shown, computed);
    EXPECT_NE(shown.Find(" Comp"), -1) << shown.GetString();
}

// Up pressed again while the computation the first press asked for still waits, as a held key
// repeats while the program is busy: that computation takes both presses, and the program then
// rests; no second computation follows for a press already computed (each would take as long
// as the first, so that a held key kept the program busy long after its release).
TEST_F(ZuduzuroFrameTest, APressComingWhileItsComputationWaitsAsksForNoOtherOnceComputed)
{
    Start();
    CAnchor& a = m_pFrame->m_Anchor;
    UserInput::ClickClient(m_pView, 300, 40);
    ASSERT_EQ(CWnd::GetFocus(), m_pView) << "the view has the keys";
    ASSERT_TRUE(PumpUntil([&] { return !m_pFrame->IsComputePending(); }));
    const double start = a.m_Tension;

    // The computations made when the last press reached the view.
    class CPressWatch : public QObject
    {
    public:
        explicit CPressWatch(const CAnchor& anchor) : m_Anchor(anchor) {}
        uint32_t AtLastPress = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::KeyPress)
                AtLastPress = m_Anchor.m_ComputeCount;
            return false;
        }

    private:
        const CAnchor& m_Anchor;
    } watch(a);
    QWidget* keys = QApplication::focusWidget();
    ASSERT_NE(keys, nullptr);
    keys->installEventFilter(&watch);

    UserInput::QueueKeys(Qt::Key_Up, 1);
    UserInput::DeliverQueuedKeys();
    UserInput::QueueKeys(Qt::Key_Up, 1);
    ASSERT_TRUE(PumpUntil(
        [&] { return std::fabs(a.m_Tension - (start + 0.2)) < 1e-9 && !m_pFrame->IsComputePending(); }));
    // Whatever the presses posted has been taken.
    Pump();
    keys->removeEventFilter(&watch);
    EXPECT_FALSE(m_pFrame->IsComputePending());
    EXPECT_EQ(Computations(), watch.AtLastPress + 1) << "the last press was computed more than once";

    CAnchor direct = a;
    direct.ComputeZuduzuro();
    EXPECT_DOUBLE_EQ(a.m_ComputedCableLength, direct.m_ComputedCableLength);
}

// A picture of the view saved right after a change shows the change computed: the computation
// waiting for it runs first.
TEST_F(ZuduzuroFrameTest, APictureSavedRightAfterAChangeShowsItComputed)
{
    Start();
    const uint32_t before = Computations();
    m_pFrame->SendMessage(WM_COMMAND, ID_ZUDUZURO_TENSION_UP, 0);
    ASSERT_TRUE(m_pFrame->IsComputePending());
    // The context menu's command, as choosing "BMP File" runs it: a right click would first
    // take the events waiting, the computation's request among them.
    ModalHook::AnswerFileDialog({CString("C:\\view.bmp")});
    EXPECT_TRUE(m_pView->SaveBitmap());
    EXPECT_TRUE(QFile::exists(TempDrives::Current()->OnC("view.bmp")));
    EXPECT_EQ(Computations(), before + 1);
    EXPECT_FALSE(m_pFrame->IsComputePending());
}
