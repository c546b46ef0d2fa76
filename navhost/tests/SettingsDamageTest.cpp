// The host's target plot settings damaged as a hand or another editor damages them, met by the
// running host: what is lost is told once as it starts, the values still in the file are the
// user's own, the speed of sound is worked out for the site's latitude only when the file still
// holds it (never for the 0 a lost line leaves), and the next change in the target plot pane
// writes the file whole, losing nothing but the damaged line.
#include "NavHostFixture.h"

#include "calibration/SpeedOfSoundInWater.h"
#include "navhost/NavHostResources.h"
#include "records/Job.h"
#include "survey/JobFile.h"
#include "survey/ProjectPane.h"
#include "testsupport/FileLines.h"
#include "testsupport/ModalRecords.h"
#include "testsupport/PaneProbes.h"

#include <QList>
#include <QStringDecoder>

#include <functional>
#include <string>
#include <vector>

using namespace NavHostTest;

namespace
{
QByteArray DemoTargetPlot()
{
    return FileLines::Read(QString(SUITE_SOURCE_DIR) + "/data/demo/MySettings/NavHost/Target_Plot.INI");
}

// The frame at a working size and the target plot pane shown, brought up from the menu when
// it is hidden.
void ShowTargetPlotPane(CMainFrame& frame)
{
    frame.GetMainWindow()->showNormal();
    frame.GetMainWindow()->resize(1500, 950);
    PumpFor(100);
    if (!frame.m_wndTargetPlotPane.IsVisible())
    {
        ASSERT_TRUE(UserInput::ChooseFromMenuBar(frame.m_wndMenuBar, ID_NAVHOST_TARGET_PLOT_PANE));
    }
    PumpFor(50);
    ASSERT_TRUE(frame.m_wndTargetPlotPane.IsVisible());
}

QList<QByteArray> DamageLine(const QByteArray& bytes, int index, const QByteArray& line)
{
    QList<QByteArray> lines = FileLines::Split(bytes);
    lines[index] = line;
    return lines;
}
} // namespace

TEST_F(NavHostFixture, ADamagedTargetPlotFileCostsOnlyItsLostValuesAndFeedsNoDefault)
{
    const QByteArray demo = DemoTargetPlot();
    const QList<QByteArray> demoLines = FileLines::Split(demo);
    ASSERT_EQ(demoLines.size(), 21);
    ASSERT_TRUE(demoLines[0].startsWith("Latitude = 0.945"));
    ASSERT_EQ(demoLines[17], "No Rings = 3");
    const double demoLatitude = 0.9450862247245773;
    const double demoLongitude = 0.0525095202796287;
    const struct
    {
        const char* label;
        std::function<QByteArray(const QByteArray&)> damage;
        const char* told; // in the one message shown as the host starts; null: none
        bool latitudeKept, longitudeKept, ringsKept;
        int damagedLine; // from 1; 0: none
    } cases[] = {
        {"latitude's key without '='",
         [](const QByteArray& b) { return FileLines::Join(DamageLine(b, 0, "Latitude")); },
         "Target_Plot.INI, line 1, \"Latitude\": the line holds the key without '='", false, true, true, 1},
        {"longitude's line deleted",
         [](const QByteArray& b) {
             return FileLines::Edited(b, [](QList<QByteArray>& lines) { lines.removeAt(1); });
         },
         "Target_Plot.INI, \"Longitude\": no line holds it", true, false, true, 2},
        {"lines moved",
         [](const QByteArray& b) {
             return FileLines::Edited(b, [](QList<QByteArray>& lines) {
                 lines.move(17, 0);
                 lines.move(2, 20);
             });
         },
         nullptr, true, true, true, 0},
    };
    const QString path =
        TempDrives::Current()->OnC(QString("MySettings/") + kSettingsName + "/Target_Plot.INI");
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        const QByteArray damaged = c.damage(demo);
        ASSERT_TRUE(FileLines::Write(path, damaged));
        ModalHook::Reset();
        if (c.told != nullptr)
            ModalHook::AnswerMessageBox(IDOK);
        for (UINT id : {IDD_IMPORT_DTM, IDD_DTM_DEPTHS, IDD_LOAD_DTM})
            ModalHook::AnswerDialog(id, [](CDialog*) { return MODALHOOK_RUN_LOOP; });
        for (int i = 0; i < 4; ++i)
            ModalHook::AnswerDialog(IDD_LOAD_FILE, [](CDialog*) { return MODALHOOK_RUN_LOOP; });
        CNavHostApp app;
        ASSERT_TRUE(app.InitInstance());
        CMainFrame* frame = app.GetMainFrame();
        ASSERT_NE(frame, nullptr);
        PumpFor(150);
        const std::vector<CString> boxes = MessageBoxTexts();
        ASSERT_EQ(boxes.size(), c.told != nullptr ? 1u : 0u);
        if (c.told != nullptr)
        {
            EXPECT_NE(boxes[0].Find(c.told), -1) << (LPCSTR)boxes[0];
            // The host's own teller shows it, as a warning.
            for (const MODAL_RECORD& shown : ModalHook::Shown())
                if (shown.kind == MODAL_RECORD::MessageBox)
                {
                    EXPECT_EQ(shown.flags & MB_ICONMASK, static_cast<UINT>(MB_ICONWARNING));
                }
        }

        const CTargetPlot& plot = frame->m_Data.m_TargetPlot;
        if (c.latitudeKept)
        {
            EXPECT_EQ(plot.m_Latitude, demoLatitude);
        }
        if (c.longitudeKept)
        {
            EXPECT_EQ(plot.m_Longitude, demoLongitude);
        }
        EXPECT_EQ(plot.NoRings, 3);
        EXPECT_DOUBLE_EQ(plot.RadiusMetres, 25.0);
        EXPECT_EQ(plot.RingColour, 65280u);
        // The speed of sound is worked out at the site's latitude while the file holds it, and
        // never at the 0 a lost latitude leaves in the plot.
        const double soundLatitude = frame->m_wndSoundSpeedPane.GetSpeedOfSound().m_Latitude;
        if (c.latitudeKept)
        {
            EXPECT_EQ(soundLatitude, demoLatitude);
        }
        else
        {
            EXPECT_NE(soundLatitude, plot.m_Latitude);
        }
        EXPECT_EQ(FileBytes(QString("MySettings/") + kSettingsName + "/Target_Plot.INI"), damaged)
            << "nothing changed yet: the file stays as it was";

        // Another setting changed by the user in the target plot pane, brought up from the menu.
        ShowTargetPlotPane(*frame);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(
            UserInput::EditGridRow(frame->m_wndTargetPlotPane.GetPropertyGrid(), "Number of Rings", "4"));
        PumpFor(20);
        EXPECT_EQ(plot.NoRings, 4);
        const QList<QByteArray> lines =
            FileLines::Split(FileBytes(QString("MySettings/") + kSettingsName + "/Target_Plot.INI"));
        ASSERT_EQ(lines.size(), 21);
        for (int i = 0; i < 21; ++i)
        {
            if (i == 17)
                EXPECT_EQ(lines[i], "No Rings = 4");
            else if (i + 1 != c.damagedLine)
                EXPECT_EQ(lines[i], demoLines[i]) << "line " << i + 1 << ", the user's own, as it was";
            else
                EXPECT_TRUE(lines[i].startsWith(demoLines[i].left(demoLines[i].indexOf('=') + 1)))
                    << "line " << i + 1 << " keeps its key: " << lines[i].constData();
        }
        EXPECT_EQ(MessageBoxTexts().size(), boxes.size()) << "told once";

        const HWND hFrame = frame->GetSafeHwnd();
        ModalHook::AnswerMessageBox(IDYES);
        frame->SendMessage(WM_CLOSE);
        PumpFor(50);
        EXPECT_FALSE(::IsWindow(hFrame));
    }
}

// The job file as an editor on Linux saves it, UTF-8 without a mark: the host shows its letters
// as they were typed there (once "ÅÃ³dÅº"), the location the user types is written back in
// UTF-8 without a mark with every other line as it stood (once with a stray U+0081 after "Ł"),
// and what the host reads as it starts again is the location typed.
TEST_F(NavHostFixture, AJobFileInUtf8WithoutAMarkKeepsItsLettersAndItsEncoding)
{
    const QString jobPath = TempDrives::Current()->OnC(QString("MySettings/") + kSettingsName + "/JOB.INI");
    const QString location = QString::fromUtf8("Łódź, Gdańsk Zatoka");
    const QByteArray edited = FileLines::Edited(FileLines::Read(jobPath), [&](QList<QByteArray>& lines) {
        ASSERT_EQ(lines[4], "Location = Demo site");
        lines[4] = "Location = " + location.toUtf8();
    });
    ASSERT_TRUE(FileLines::Write(jobPath, edited));

    Start();
    EXPECT_EQ(m_pFrame->m_Records.m_Job.m_Location.ToQString(), location);
    CMyMFCPropertyGridCtrl& project = m_pFrame->m_wndProjectPane.GetPropertyGrid();
    EXPECT_EQ(SeeGridItem(project, FindGridItem(project, CProjectPane::ROW_LOCATION)).value, location);

    // The pane brought up from the menu, as a user does.
    if (!m_pFrame->m_wndProjectPane.IsVisible())
    {
        ASSERT_TRUE(UserInput::ChooseFromMenuBar(m_pFrame->m_wndMenuBar, ID_NAVHOST_PROJECT_PANE));
    }
    PumpFor(50);
    ASSERT_TRUE(m_pFrame->m_wndProjectPane.IsVisible());
    const QString typed = QString::fromUtf8("Łódź, Gdańsk Zatoka Północna");
    ASSERT_TRUE(UserInput::EditGridRow(project, "Location", typed));
    const QByteArray saved = FileLines::Read(jobPath);
    QList<QByteArray> expected = FileLines::Split(edited);
    expected[4] = "Location = " + QString(typed).replace(",", "\u00ABCOMMA\u00BB").toUtf8();
    EXPECT_EQ(saved, FileLines::Join(expected));
    QStringDecoder utf8(QStringDecoder::Utf8);
    EXPECT_TRUE(QString(utf8(saved)).contains("Location = " + QString(typed).replace(",", "\u00ABCOMMA\u00BB")));
    EXPECT_FALSE(utf8.hasError());

    CJob restarted;
    ASSERT_TRUE(LoadJob(restarted));
    EXPECT_EQ(restarted.m_Location.ToQString(), typed);
}

// The target plot file lost the centre's latitude, in the user's order: the host started,
// another target plot setting edited (each edit saves the file), the latitude typed or not,
// and the host started again. A latitude typed is the user's whatever it is: the equator, which
// is also the 0 the plot holds in place of a lost one, included; one never typed stays lost
// and gives the speed of sound nothing.
TEST_F(NavHostFixture, ATargetPlotLatitudeTypedOverALostOneIsUsedAfterARestart)
{
    const QList<QByteArray> damaged = DamageLine(DemoTargetPlot(), 0, "Latitude");
    const QString path =
        TempDrives::Current()->OnC(QString("MySettings/") + kSettingsName + "/Target_Plot.INI");
    const CString windowsPath = CConfigFile().GetSettingsFileName("Target Plot");
    const double kHalfPi = 1.57079632679489661923;
    const struct
    {
        const char* label;
        const char* typed; // null: the latitude is left as it is
        double latitude;   // radians, as typed
    } cases[] = {
        {"never typed", nullptr, 0.0},
        {"the equator, the value held in place of the lost one", "0 N", 0.0},
        {"another latitude", "30 S", -kHalfPi / 3.0},
    };
    // The host as a user starts it; the loss is told once a start, as long as the file holds it.
    const auto start = [](CNavHostApp& app, bool lost) -> CMainFrame* {
        ModalHook::Reset();
        if (lost)
            ModalHook::AnswerMessageBox(IDOK);
        for (UINT id : {IDD_IMPORT_DTM, IDD_DTM_DEPTHS, IDD_LOAD_DTM})
            ModalHook::AnswerDialog(id, [](CDialog*) { return MODALHOOK_RUN_LOOP; });
        for (int i = 0; i < 4; ++i)
            ModalHook::AnswerDialog(IDD_LOAD_FILE, [](CDialog*) { return MODALHOOK_RUN_LOOP; });
        if (!app.InitInstance())
            return nullptr;
        CMainFrame* frame = app.GetMainFrame();
        PumpFor(150);
        return frame;
    };
    const auto close = [](CMainFrame* frame) {
        const HWND hFrame = frame->GetSafeHwnd();
        ModalHook::AnswerMessageBox(IDYES);
        frame->SendMessage(WM_CLOSE);
        PumpFor(50);
        EXPECT_FALSE(::IsWindow(hFrame));
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        ASSERT_TRUE(FileLines::Write(path, FileLines::Join(damaged)));
        CConfigFile::ForgetLostValues();
        {
            CNavHostApp app;
            CMainFrame* frame = start(app, true);
            ASSERT_NE(frame, nullptr);
            ASSERT_TRUE(CConfigFile::IsLost(windowsPath, "Latitude"));
            EXPECT_EQ(MessageBoxTexts().size(), 1u);

            ShowTargetPlotPane(*frame);
            ASSERT_FALSE(HasFatalFailure());
            CMFCPropertyGridCtrl& grid = frame->m_wndTargetPlotPane.GetPropertyGrid();
            const auto latitudeShown = [&grid] {
                return grid.GetShownValue(grid.FindItemByData(CTargetPlotPane::ITEM_LATITUDE));
            };
            EXPECT_EQ(latitudeShown(), "Not set");
            ASSERT_TRUE(UserInput::EditGridRow(grid, "Number of Rings", "4")); // an unrelated edit
            PumpFor(20);
            EXPECT_EQ(FileLines::Split(FileBytes(QString("MySettings/") + kSettingsName + "/Target_Plot.INI"))[0],
                      "Latitude =")
                << "what the user never touched stays not set";
            EXPECT_EQ(latitudeShown(), "Not set");
            if (c.typed != nullptr)
            {
                ASSERT_TRUE(UserInput::EditGridRow(grid, "Latitude", c.typed));
                PumpFor(20);
                EXPECT_NE(latitudeShown(), "Not set");
            }
            close(frame);
        }

        CConfigFile::ForgetLostValues(); // a new process
        CNavHostApp app;
        CMainFrame* frame = start(app, c.typed == nullptr);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->m_Data.m_TargetPlot.NoRings, 4);
        CMFCPropertyGridCtrl& grid = frame->m_wndTargetPlotPane.GetPropertyGrid();
        EXPECT_EQ(grid.GetShownValue(grid.FindItemByData(CTargetPlotPane::ITEM_LATITUDE)) == "Not set",
                  c.typed == nullptr);
        const double soundLatitude = frame->m_wndSoundSpeedPane.GetSpeedOfSound().m_Latitude;
        if (c.typed != nullptr)
        {
            EXPECT_FALSE(CConfigFile::IsLost(windowsPath, "Latitude"));
            EXPECT_NEAR(frame->m_Data.m_TargetPlot.m_Latitude, c.latitude, 1e-12);
            EXPECT_NEAR(soundLatitude, c.latitude, 1e-12) << "the sound in water is worked out there";
        }
        else
        {
            EXPECT_TRUE(CConfigFile::IsLost(windowsPath, "Latitude"));
            EXPECT_NE(soundLatitude, frame->m_Data.m_TargetPlot.m_Latitude) << "nothing comes from a lost latitude";
        }
        close(frame);
    }
}
