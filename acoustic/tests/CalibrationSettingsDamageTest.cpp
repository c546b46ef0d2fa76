// The calibration settings files of the running program damaged as a hand or another editor
// damages them: each value read from the line of its key wherever it stands, what was lost told
// once when the program starts, the file left as it was until the user changes a setting, and
// no result computed from a setting the file lost shown as if it were the user's.
#include "acoustic/AcousticApp.h"
#include "acoustic/AcousticResources.h"
#include "acoustic/MainFrame.h"
#include "acoustic/selectors/ColumnSelector.h"
#include "acoustic/panes/UsblCalibrationResultPane.h"
#include "acoustic/tests/FrameFixtures.h"
#include "calibration/Boxin.h"
#include "calibration/UsblCalibration.h"
#include "foundation/ConfigFile.h"
#include "platform/core/Path.h"
#include "platform/ui/ModalHook.h"
#include "testsupport/EventPump.h"
#include "testsupport/FileLines.h"
#include "testsupport/ModalRecords.h"
#include "testsupport/TempDrives.h"
#include "testsupport/UserInput.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
QByteArray DemoSettings(const char* title)
{
    QFile file(QString(SUITE_SOURCE_DIR) + "/data/demo/MySettings/Acoustic/" + title + ".INI");
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray ReadLinux(const CString& windowsPath)
{
    QFile file(LinuxPathFromWindows(windowsPath));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteLinux(const CString& windowsPath, const QByteArray& bytes)
{
    QFile file(LinuxPathFromWindows(windowsPath));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// The demo's lines without their ends, and back with CR LF (or the end given).
QList<QByteArray> Lines(const QByteArray& bytes)
{
    return FileLines::Split(bytes);
}

QByteArray Joined(const QList<QByteArray>& lines, const char* end = "\r\n")
{
    return FileLines::Join(lines, end);
}

using Damage = std::function<QByteArray(const QByteArray&)>;

QByteArray LineDeleted(const QByteArray& bytes, int number)
{
    QList<QByteArray> lines = Lines(bytes);
    lines.removeAt(number - 1);
    return Joined(lines);
}

// The demo's calibration observations imported through the CSV road and calibrated, as the
// user does it from the menus.
void ImportAndCalibrate(CMainFrame* frame)
{
    AnswerColumnSelectorOk();
    ASSERT_TRUE(ChooseFromFrameMenu(frame, ID_ACOUSTIC_USBL_IMPORT_CSV));
    PumpFor(50);
    ASSERT_EQ(frame->m_UsblCalibration.GetSize(), 96);
    ASSERT_TRUE(ChooseFromFrameMenu(frame, ID_ACOUSTIC_USBL_CALIBRATE));
    PumpFor(50);
}

// What the program told as it started: nothing when `told` is null, else one message holding it.
std::vector<CString> ToldAtStart(const char* told)
{
    PumpFor(100);
    const std::vector<CString> boxes = MessageBoxTexts();
    if (told == nullptr)
        EXPECT_TRUE(boxes.empty()) << (boxes.empty() ? "" : boxes[0].GetString());
    else
    {
        EXPECT_EQ(boxes.size(), 1u);
        for (const CString& box : boxes)
            EXPECT_NE(box.Find(told), -1) << box.GetString();
    }
    return boxes;
}

// The texts the results pane shows, each figure as the user reads it.
std::vector<std::string> ResultTexts(CMainFrame* frame)
{
    std::vector<std::string> shown;
    CMFCPropertyGridCtrl& grid = frame->m_wndUsblCalibrationResultPane.GetPropertyGrid();
    for (int g = 0; g < grid.GetPropertyCount(); ++g)
        for (int i = 0; i < grid.GetProperty(g)->GetSubItemsCount(); ++i)
            shown.push_back(std::string(grid.GetProperty(g)->GetSubItem(i)->FormatProperty()));
    return shown;
}
} // namespace

// Each damage run through the program as it starts on the demo's settings: what the
// calibrations hold, what is told (once), whether the results pane gives figures, and that the
// file stays as it was until the user changes a setting.
TEST(CalibrationSettingsDamage, TheProgramReadsByKeyTellsOnceAndShowsNoDefaultAsAResult)
{
    const struct
    {
        const char* label;
        const char* title; // the file damaged
        Damage damage;
        const char* told;  // in the one message; null: no message
        bool figures;      // the results pane shows computed figures
        double depth;      // the USBL transponder depth held
        double boxinEasting;
    } cases[] = {
        {"intact", "USBL_Calibration", [](const QByteArray& b) { return b; }, nullptr, true, 90.0, 499985.0},
        {"USBL line 2 deleted", "USBL_Calibration", [](const QByteArray& b) { return LineDeleted(b, 2); },
         "USBL_Calibration.INI, \"Offset X\": no line holds it", false, 90.0, 499985.0},
        {"USBL lines swapped", "USBL_Calibration",
         [](const QByteArray& b) {
             QList<QByteArray> lines = Lines(b);
             lines.swapItemsAt(19, 21);
             return Joined(lines);
         },
         nullptr, true, 90.0, 499985.0},
        {"USBL line added", "USBL_Calibration", [](const QByteArray& b) { return "Note = by hand\r\n" + b; },
         "USBL_Calibration.INI, line 1: \"Note = by hand\" is no setting read here", true, 90.0, 499985.0},
        {"USBL key without '='", "USBL_Calibration",
         [](const QByteArray& b) {
             QList<QByteArray> lines = Lines(b);
             lines[21] = "Transponder Depth";
             return Joined(lines);
         },
         "USBL_Calibration.INI, line 22, \"Transponder Depth\": the line holds the key without '='", false, 0.0,
         499985.0},
        {"USBL CR only", "USBL_Calibration", [](const QByteArray& b) { return Joined(Lines(b), "\r"); }, nullptr,
         true, 90.0, 499985.0},
        {"USBL UTF-8 with its mark", "USBL_Calibration", [](const QByteArray& b) { return "\xEF\xBB\xBF" + b; },
         nullptr, true, 90.0, 499985.0},
        {"USBL NUL inside a value", "USBL_Calibration",
         [](const QByteArray& b) {
             QByteArray damaged = "\xEF\xBB\xBF" + b;
             damaged[damaged.indexOf("Depth = 90.000") + 8] = '\0';
             return damaged;
         },
         "USBL_Calibration.INI holds no text: line 22 holds a NUL after its UTF-8 mark", false, 0.0, 499985.0},
        {"Boxin line 2 deleted", "Boxin", [](const QByteArray& b) { return LineDeleted(b, 2); },
         "Boxin.INI, \"Offset Y\": no line holds it", true, 90.0, 499985.0},
        {"Boxin trial position moved to the top", "Boxin",
         [](const QByteArray& b) {
             QList<QByteArray> lines = Lines(b);
             lines.move(14, 0);
             return Joined(lines);
         },
         nullptr, true, 90.0, 499985.0},
    };
    CConfigFile names;
    const QString demo = QString(SUITE_SOURCE_DIR) + "/data/demo/";
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        ModalHook::Reset();
        for (const char* name : {"USBL Calibration", "Boxin", "Usbl Calibration CSV"})
        {
            CString title(name);
            title.Replace(' ', '_');
            QByteArray bytes = DemoSettings(title);
            if (title == c.title)
                bytes = c.damage(bytes);
            WriteLinux(names.GetSettingsFileName(name), bytes);
        }
        const QString folder = TempDrives::Current()->OnC("MyData/Calibration/USBL Calibration");
        ASSERT_TRUE(QDir().mkpath(folder));
        QFile::remove(folder + "/Demo USBL.csv");
        ASSERT_TRUE(
            QFile::copy(demo + "MyData/Calibration/USBL Calibration/Demo USBL.csv", folder + "/Demo USBL.csv"));
        ASSERT_TRUE(CConfigFile::WriteSettingsFile("Acoustic", [](CConfigFile& file) { file.WriteInt("Mode", 4); }));
        const CString damagedPath = names.GetSettingsFileName(c.title);
        const QByteArray damagedBytes = ReadLinux(damagedPath);

        if (c.told != nullptr)
            ModalHook::AnswerMessageBox(IDOK);
        AcousticProgram program;
        CMainFrame* frame = program.Start();
        ASSERT_NE(frame, nullptr);
        const std::vector<CString> boxes = ToldAtStart(c.told);
        EXPECT_DOUBLE_EQ(frame->m_UsblCalibration.m_TransponderDepth, c.depth);
        EXPECT_DOUBLE_EQ(frame->m_Boxin.m_TransponderEasting, c.boxinEasting);

        ImportAndCalibrate(frame);
        const std::vector<std::string> shown = ResultTexts(frame);
        ASSERT_EQ(shown.size(), 10u);
        for (size_t i : {0u, 1u, 2u, 5u, 6u, 7u, 8u, 9u})
        {
            if (c.figures)
                EXPECT_NE(shown[i], "Not set") << i;
            else
                EXPECT_EQ(shown[i], "Not set") << i;
        }
        EXPECT_EQ(MessageBoxTexts().size(), boxes.size()) << "told once, not again at the calibration";
        EXPECT_EQ(ReadLinux(damagedPath), damagedBytes) << "nothing changed: the file stays as it was";
    }
}

namespace
{
// What the Boxin pane shows of a group, each item as the user reads it.
std::vector<std::string> BoxinTexts(CMainFrame* frame, int group)
{
    std::vector<std::string> shown;
    CMFCPropertyGridProperty* g = frame->m_wndBoxinParameterPane.GetGroup(group);
    for (int i = 0; g != nullptr && i < g->GetSubItemsCount(); ++i)
        shown.push_back(std::string(g->GetSubItem(i)->FormatProperty()));
    return shown;
}
} // namespace

// A Boxin file that lost settings: told once as the program starts, and neither the trial
// position it lost nor a solution computed while any setting holds a default shows a figure.
TEST(CalibrationSettingsDamage, BoxinShowsNoDefaultAsAResult)
{
    const struct
    {
        const char* label;
        Damage damage;
        const char* told; // in the one message; null: no message
        bool trialSet[4]; // easting, northing, latitude, longitude shown as figures
        bool figures;     // the solution shows figures
    } cases[] = {
        {"intact", [](const QByteArray& b) { return b; }, nullptr, {true, true, true, true}, true},
        {"line 2 deleted", [](const QByteArray& b) { return LineDeleted(b, 2); },
         "Boxin.INI, \"Offset Y\": no line holds it", {true, true, true, true}, false},
        {"trial easting deleted", [](const QByteArray& b) { return LineDeleted(b, 15); },
         "Boxin.INI, \"Transponder Easting\": no line holds it", {false, true, true, true}, false},
        {"NUL inside a value",
         [](const QByteArray& b) {
             QByteArray damaged = "\xEF\xBB\xBF" + b;
             damaged[damaged.indexOf("Offset Y = ") + 12] = '\0';
             return damaged;
         },
         "Boxin.INI holds no text: line 2 holds a NUL after its UTF-8 mark", {false, false, false, false}, false},
    };
    CConfigFile names;
    const QString demo = QString(SUITE_SOURCE_DIR) + "/data/demo/";
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        ModalHook::Reset();
        WriteLinux(names.GetSettingsFileName("Boxin"), c.damage(DemoSettings("Boxin")));
        WriteLinux(names.GetSettingsFileName("Boxin CSV"), DemoSettings("Boxin_CSV"));
        const QString folder = TempDrives::Current()->OnC("MyData/Calibration/Boxin");
        ASSERT_TRUE(QDir().mkpath(folder));
        QFile::remove(folder + "/Demo Boxin.csv");
        ASSERT_TRUE(QFile::copy(demo + "MyData/Calibration/Boxin/Demo Boxin.csv", folder + "/Demo Boxin.csv"));
        ASSERT_TRUE(CConfigFile::WriteSettingsFile("Acoustic", [](CConfigFile& file) { file.WriteInt("Mode", 5); }));

        if (c.told != nullptr)
            ModalHook::AnswerMessageBox(IDOK);
        AcousticProgram program;
        CMainFrame* frame = program.Start();
        ASSERT_NE(frame, nullptr);
        const std::vector<CString> boxes = ToldAtStart(c.told);

        AnswerColumnSelectorOk();
        ASSERT_TRUE(ChooseFromFrameMenu(frame, ID_ACOUSTIC_BOXIN_IMPORT_CSV));
        PumpFor(50);
        ASSERT_EQ(frame->m_Boxin.GetSize(), 36);
        frame->m_wndBoxinToolBar.OnUpdateCmdUI(frame, TRUE);
        ASSERT_TRUE(UserInput::ClickToolBarButton(&frame->m_wndBoxinToolBar,
                                                  frame->m_wndBoxinToolBar.CommandToIndex(ID_ACOUSTIC_BOXIN_COMPUTE)));
        PumpFor(50);
        // From the user's trial position the solution is there, shown or not; from a lost one
        // it may not settle.
        if (c.trialSet[0] && c.trialSet[1])
        {
            ASSERT_EQ(frame->m_Boxin.m_Converged, 1);
        }

        const std::vector<std::string> trial = BoxinTexts(frame, CBoxinParameterPane::GROUP_TRIAL_POSITION);
        ASSERT_EQ(trial.size(), 4u);
        for (size_t i = 0; i < 4; ++i)
            EXPECT_EQ(trial[i] == "Not set", !c.trialSet[i]) << i << ": " << trial[i];
        for (int group : {CBoxinParameterPane::GROUP_POSITION, CBoxinParameterPane::GROUP_QUALITY})
        {
            const std::vector<std::string> shown = BoxinTexts(frame, group);
            ASSERT_EQ(shown.size(), 3u);
            for (const std::string& text : shown)
                EXPECT_EQ(text == "Not set", !c.figures) << text;
        }
        EXPECT_EQ(MessageBoxTexts().size(), boxes.size()) << "told once, not again at the solution";
    }
}
