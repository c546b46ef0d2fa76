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

#include <algorithm>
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
        // Lines a person adds by hand cost no setting, whatever they begin with.
        {"USBL dashed note as line 3", "USBL_Calibration",
         [](const QByteArray& b) {
             QList<QByteArray> lines = Lines(b);
             lines.insert(2, "-- checked 12 Dec --");
             lines.insert(5, ".");
             return Joined(lines);
         },
         "USBL_Calibration.INI, line 3", true, 90.0, 499985.0},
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
// The Boxin tool bar's Compute, clicked as the user does.
void ClickBoxinCompute(CMainFrame* frame)
{
    frame->m_wndBoxinToolBar.OnUpdateCmdUI(frame, TRUE);
    ASSERT_TRUE(UserInput::ClickToolBarButton(&frame->m_wndBoxinToolBar,
                                              frame->m_wndBoxinToolBar.CommandToIndex(ID_ACOUSTIC_BOXIN_COMPUTE)));
    PumpFor(50);
}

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
         "Boxin.INI, \"Transponder Easting\": no line holds it", {false, true, false, false}, false},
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

        // From a lost trial position the import computes nothing, and says so with what it took.
        const bool trialLost = !c.trialSet[0] || !c.trialSet[1];
        if (trialLost)
            ModalHook::AnswerMessageBox(IDOK);
        AnswerColumnSelectorOk();
        ASSERT_TRUE(ChooseFromFrameMenu(frame, ID_ACOUSTIC_BOXIN_IMPORT_CSV));
        PumpFor(50);
        ASSERT_EQ(frame->m_Boxin.GetSize(), 36);
        std::vector<CString> expectedBoxes = boxes;
        if (trialLost)
        {
            expectedBoxes.push_back("Import Boxin Data from CSV file Demo Boxin.csv\n\n36 rows were imported.\n\n"
                                    "Nothing could be computed from them.\n" +
                                    frame->m_Boxin.NoSolutionReason());
            ModalHook::AnswerMessageBox(IDOK);
        }
        ClickBoxinCompute(frame);
        // From the user's trial position the solution is there, shown or not; from a lost one
        // there is none, and the box says the trial position is not set.
        if (trialLost)
        {
            ASSERT_EQ(frame->m_Boxin.m_Converged, 0);
            expectedBoxes.push_back(frame->m_Boxin.NoSolutionReason());
            EXPECT_NE(expectedBoxes.back().Find("the trial position is not set"), -1)
                << expectedBoxes.back().GetString();
        }
        else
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
        EXPECT_EQ(MessageBoxTexts(), expectedBoxes) << "told once, not again at the solution";
    }
}

namespace
{
// The text of the row `row` of the group `group` of a parameter grid, as the user reads it.
std::string GridRowText(CMFCPropertyGridCtrl& grid, const char* group, const char* row)
{
    for (int g = 0; g < grid.GetPropertyCount(); ++g)
    {
        CMFCPropertyGridProperty* top = grid.GetProperty(g);
        if (CString(top->GetName()) != group)
            continue;
        for (int i = 0; i < top->GetSubItemsCount(); ++i)
            if (CString(top->GetSubItem(i)->GetName()) == row)
                return std::string(top->GetSubItem(i)->FormatProperty());
    }
    return "no such row";
}

// What the USBL parameter pane shows in the row, as the user reads it.
std::string UsblParameterText(CMainFrame* frame, const char* group, const char* row)
{
    return GridRowText(frame->m_wndUsblCalibrationParameterPane.GetPropertyGrid(), group, row);
}

// One session of the program on the settings as they stand: started, the lost setting's rows
// read, `edit` made through the parameter pane, the demo calibrated.
struct UsblSession
{
    std::string actual;      // the actual speed's row
    std::string scaleFactor; // the speed ratio worked out from it
    std::string used;        // a setting the file kept
    std::vector<std::string> results;
};

// `told`: what the one box at the start says; null, no box.
UsblSession RunUsblSession(const char* row, const char* typed, const char* told)
{
    UsblSession s;
    ModalHook::Reset();
    if (told != nullptr)
        ModalHook::AnswerMessageBox(IDOK);
    AcousticProgram program;
    CMainFrame* frame = program.Start();
    EXPECT_NE(frame, nullptr);
    if (frame == nullptr)
        return s;
    ToldAtStart(told);
    s.actual = UsblParameterText(frame, "Speed of Sound in Water", "Actual");
    s.scaleFactor = UsblParameterText(frame, "Speed of Sound in Water", "Sacle Factor");
    s.used = UsblParameterText(frame, "Speed of Sound in Water", "Used");
    if (row != nullptr)
    {
        EXPECT_TRUE(
            UserInput::EditGridRow(frame->m_wndUsblCalibrationParameterPane.GetPropertyGrid(), row, typed))
            << row;
        PumpFor(20);
        if (QString(row).endsWith("Actual"))
            s.actual = UsblParameterText(frame, "Speed of Sound in Water", "Actual");
    }
    ImportAndCalibrate(frame);
    s.results = ResultTexts(frame);
    return s;
}

// The demo's Boxin and import settings, `usbl` as the USBL settings file, the demo's readings
// in the data folder, and the program in its USBL mode.
void PlaceUsblDemo(const QByteArray& usbl)
{
    CConfigFile names;
    for (const char* name : {"Boxin", "Usbl Calibration CSV"})
    {
        CString title(name);
        title.Replace(' ', '_');
        WriteLinux(names.GetSettingsFileName(name), DemoSettings(title));
    }
    WriteLinux(names.GetSettingsFileName("USBL Calibration"), usbl);
    const QString demo = QString(SUITE_SOURCE_DIR) + "/data/demo/";
    const QString folder = TempDrives::Current()->OnC("MyData/Calibration/USBL Calibration");
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile::remove(folder + "/Demo USBL.csv");
    ASSERT_TRUE(
        QFile::copy(demo + "MyData/Calibration/USBL Calibration/Demo USBL.csv", folder + "/Demo USBL.csv"));
    ASSERT_TRUE(
        CConfigFile::WriteSettingsFile("Acoustic", [](CConfigFile& file) { file.WriteInt("Mode", 4); }));
}
} // namespace

// The road a user met: the demo's USBL file without its actual speed, the ring size changed,
// the program closed and started again, calibrated. The speed stays "Not set" in the pane and
// in the file, with the speed ratio worked out from it, and no result is shown, until the user
// types it.
TEST(CalibrationSettingsDamage, ALostSpeedStaysNotSetThroughAnUnrelatedEditAndARestart)
{
    CConfigFile names;
    QList<QByteArray> lines = Lines(DemoSettings("USBL_Calibration"));
    const qsizetype at = lines.indexOf(*std::find_if(
        lines.begin(), lines.end(), [](const QByteArray& l) { return l.startsWith("Actual Speed ="); }));
    ASSERT_GE(at, 0);
    lines.removeAt(at);
    PlaceUsblDemo(Joined(lines));

    const auto noFigures = [](const UsblSession& s) {
        for (size_t i : {0u, 1u, 2u, 5u, 6u, 7u, 8u, 9u})
            if (i >= s.results.size() || s.results[i] != "Not set")
                return false;
        return true;
    };
    const char* const speedTold = "\"Actual Speed\"";
    UsblSession s = RunUsblSession("Range Rings/Ring Size", "60", speedTold);
    EXPECT_EQ(s.actual, "Not set");
    EXPECT_EQ(s.scaleFactor, "Not set");
    EXPECT_NE(s.used, "Not set");
    EXPECT_TRUE(noFigures(s));
    const QByteArray saved = ReadLinux(names.GetSettingsFileName("USBL Calibration"));
    EXPECT_TRUE(saved.contains("Range Ring Radius = 60.000")) << saved.toStdString();
    EXPECT_TRUE(Lines(saved).contains("Actual Speed =") || Lines(saved).contains("Actual Speed = "))
        << "written back not set, never as its default:\n"
        << saved.toStdString();

    // Started again: still lost, told again, and nothing computed from it.
    s = RunUsblSession(nullptr, nullptr, speedTold);
    EXPECT_EQ(s.actual, "Not set");
    EXPECT_EQ(s.scaleFactor, "Not set");
    EXPECT_TRUE(noFigures(s));

    // Typed: the user's from then on, and the calibration gives its figures.
    s = RunUsblSession("Speed of Sound in Water/Actual", "1490", speedTold);
    EXPECT_NE(s.actual, "Not set");
    EXPECT_FALSE(noFigures(s));
    s = RunUsblSession(nullptr, nullptr, nullptr);
    EXPECT_NE(s.actual, "Not set");
    EXPECT_NE(s.scaleFactor, "Not set");
    EXPECT_FALSE(noFigures(s));
    for (size_t i : {0u, 1u, 2u, 5u, 6u, 7u, 8u, 9u})
        EXPECT_NE(s.results.at(i), "Not set") << i;
}

// An emptied USBL file, saved once the user changed the ring size, told each of the 23 settings
// still not set in a sentence of its own at every later start. The start after the edit tells
// them in one sentence for the file, naming each (the heading correction by its two places), and
// still calibrates to no figure.
TEST(CalibrationSettingsDamage, SettingsStillNotSetAreToldInOneSentenceAtTheNextStart)
{
    PlaceUsblDemo(QByteArray());
    UsblSession s = RunUsblSession("Range Rings/Ring Size", "60", " is empty: it holds none of its settings");
    s = RunUsblSession(
        nullptr, nullptr,
        ": the lines of 23 settings hold no value after '=' (\"Raw Data Mode\", \"Offset X\", \"Offset Y\", "
        "\"Gyro Correction\" (its line after \"Offset Y\"), \"Min Distance\", \"Max Distance\", \"Max Range "
        "Error\", \"Max Depth Variation\", \"Gyro Correction\" (its line after \"Max Depth Variation\"), "
        "\"Pitch Correction\", \"Roll Correction\", \"Scale Error\", \"Range Error\", \"Used Speed\", "
        "\"Actual Speed\", \"Compute Depth\", \"Compute Pitch and Roll\", \"Compute Ramge Error\", \"Compute "
        "Scale Factor\", \"Transponder Easting\", \"Transponder Northing\", \"Transponder Depth\" and \"Use "
        "Range Rings\"), and each is not set");
    EXPECT_EQ(s.actual, "Not set");
    for (size_t i : {0u, 1u, 2u, 5u, 6u, 7u, 8u, 9u})
        EXPECT_EQ(s.results.at(i), "Not set") << i;
}

// A trial easting typed with a digit dropped (5001 for 500190): the calibration finds no
// solution. The user is told why, and every result says "No solution": neither the trial
// position nor zero corrections are shown as computed. Typed again, the calibration solves.
TEST(CalibrationSettingsDamage, AFailedUsblCalibrationShowsNoFigureAndSaysWhy)
{
    CConfigFile names;
    const QString demo = QString(SUITE_SOURCE_DIR) + "/data/demo/";
    for (const char* name : {"USBL Calibration", "Boxin", "Usbl Calibration CSV"})
    {
        CString title(name);
        title.Replace(' ', '_');
        WriteLinux(names.GetSettingsFileName(name), DemoSettings(title));
    }
    const QString folder = TempDrives::Current()->OnC("MyData/Calibration/USBL Calibration");
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile::remove(folder + "/Demo USBL.csv");
    ASSERT_TRUE(QFile::copy(demo + "MyData/Calibration/USBL Calibration/Demo USBL.csv", folder + "/Demo USBL.csv"));
    ASSERT_TRUE(CConfigFile::WriteSettingsFile("Acoustic", [](CConfigFile& file) { file.WriteInt("Mode", 4); }));

    ModalHook::Reset();
    AcousticProgram program;
    CMainFrame* frame = program.Start();
    ASSERT_NE(frame, nullptr);
    ToldAtStart(nullptr);
    CMFCPropertyGridCtrl& grid = frame->m_wndUsblCalibrationParameterPane.GetPropertyGrid();
    ASSERT_TRUE(UserInput::EditGridRow(grid, "Trial Position/Easting", "5001"));
    PumpFor(20);
    ASSERT_EQ(frame->m_UsblCalibration.m_TransponderEasting, 5001.0);

    ModalHook::AnswerMessageBox(IDOK);
    ImportAndCalibrate(frame);
    const std::vector<CString> told = MessageBoxTexts();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].Find("found no solution"), -1) << told[0].GetString();
    EXPECT_NE(told[0].Find("5001.00E"), -1) << told[0].GetString();
    std::vector<std::string> shown = ResultTexts(frame);
    ASSERT_EQ(shown.size(), 10u);
    for (size_t i : {0u, 1u, 2u, 5u, 6u, 7u, 8u, 9u})
        EXPECT_EQ(shown[i], "No solution") << i;

    ASSERT_TRUE(UserInput::EditGridRow(grid, "Trial Position/Easting", "500190"));
    PumpFor(20);
    ASSERT_TRUE(ChooseFromFrameMenu(frame, ID_ACOUSTIC_USBL_CALIBRATE));
    PumpFor(50);
    EXPECT_EQ(MessageBoxTexts().size(), 1u) << "a solution tells nothing";
    shown = ResultTexts(frame);
    for (size_t i : {0u, 1u, 2u, 5u, 6u, 7u, 8u, 9u})
    {
        EXPECT_NE(shown[i], "No solution") << i;
        EXPECT_NE(shown[i], "Not set") << i;
    }
}

namespace
{
// A setting of a calibration file as its parameter pane shows it.
struct PaneSetting
{
    const char* file;   // the settings name
    const char* demo;   // the demo file's title
    int mode;           // the program's mode that shows the pane
    bool usbl;          // the USBL pane, else the Boxin one
    const char* key;    // as the file holds it
    const char* group;  // the pane's row
    const char* row;
    const char* value;  // a value of the user's, and the line it is saved as
    const char* valueLine;
    const char* defaultValue; // exactly the default the lost setting holds, and its line
    const char* defaultLine;
    const char* ringGroup; // the unrelated setting: the ring size
};

// The demo's Boxin observations and their import settings where the program looks for them.
void PlaceDemoBoxin()
{
    CConfigFile names;
    WriteLinux(names.GetSettingsFileName("Boxin CSV"), DemoSettings("Boxin_CSV"));
    const QString folder = TempDrives::Current()->OnC("MyData/Calibration/Boxin");
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile::remove(folder + "/Demo Boxin.csv");
    ASSERT_TRUE(QFile::copy(QString(SUITE_SOURCE_DIR) + "/data/demo/MyData/Calibration/Boxin/Demo Boxin.csv",
                            folder + "/Demo Boxin.csv"));
}

// The demo's Boxin observations imported as the user does it: the Boxin pane shows every group.
void ImportDemoBoxin(CMainFrame* frame)
{
    AnswerColumnSelectorOk();
    ASSERT_TRUE(ChooseFromFrameMenu(frame, ID_ACOUSTIC_BOXIN_IMPORT_CSV));
    PumpFor(50);
    ASSERT_EQ(frame->m_Boxin.GetSize(), 36);
}

CMFCPropertyGridCtrl& ParameterGrid(CMainFrame* frame, const PaneSetting& s)
{
    return s.usbl ? frame->m_wndUsblCalibrationParameterPane.GetPropertyGrid()
                  : frame->m_wndBoxinParameterPane.GetPropertyGrid();
}
} // namespace

// Every order of edits a user takes on a calibration setting the file lost, each edit saved at
// once as the panes save it and the program started again after: an unrelated edit keeps it "Not
// set"; a value typed, before or after an unrelated edit, is the user's; and so is exactly the
// default behind "Not set" (a centred transducer, the true speed of 1485 m/s, a depth of 0).
TEST(CalibrationSettingsDamage, ATypedValueOverNotSetIsSavedInEveryOrderOfEdits)
{
    const PaneSetting settings[] = {
        {"USBL Calibration", "USBL_Calibration", 4, true, "Actual Speed", "Speed of Sound in Water", "Actual",
         "1492", "Actual Speed = 1492.000", "1485", "Actual Speed = 1485.000", "Range Rings"},
        {"USBL Calibration", "USBL_Calibration", 4, true, "Offset X", "Vessel", "Offset X", "0.5",
         "Offset X = 0.500", "0", "Offset X = 0.000", "Range Rings"},
        {"Boxin", "Boxin", 3, false, "Transponder Depth", "Depth", "Depth", "80", "Transponder Depth = 80.000", "0",
         "Transponder Depth = 0.000", "Rings"},
        {"Boxin", "Boxin", 3, false, "Actual Speed", "Speed of Sound in Water", "Actual", "1492",
         "Actual Speed = 1492.000", "1485", "Actual Speed = 1485.000", "Rings"},
        {"Boxin", "Boxin", 3, false, "Offset X", "Vessel", "Offset X", "0.5", "Offset X = 0.500", "0",
         "Offset X = 0.000", "Rings"},
    };
    const struct
    {
        const char* name;
        bool unrelatedFirst;
        int typed; // 0 nothing, 1 a value, 2 the default
    } orders[] = {
        {"an unrelated edit", true, 0},
        {"a value typed", false, 1},
        {"an unrelated edit, then a value typed", true, 1},
        {"the default typed", false, 2},
        {"an unrelated edit, then the default typed", true, 2},
    };
    CConfigFile names;
    PlaceDemoBoxin();
    for (const PaneSetting& s : settings)
        for (const auto& order : orders)
        {
            SCOPED_TRACE(std::string(s.file) + ", " + s.key + ": " + order.name);
            QList<QByteArray> lines = Lines(DemoSettings(s.demo));
            const auto lost = std::find_if(lines.begin(), lines.end(), [&s](const QByteArray& l) {
                return l.startsWith(QByteArray(s.key) + " =");
            });
            ASSERT_NE(lost, lines.end());
            lines.erase(lost);
            WriteLinux(names.GetSettingsFileName(s.file), Joined(lines));
            ASSERT_TRUE(CConfigFile::WriteSettingsFile("Acoustic", [&s](CConfigFile& file) {
                file.WriteInt("Mode", s.mode);
            }));
            {
                ModalHook::Reset();
                ModalHook::AnswerMessageBox(IDOK);
                AcousticProgram program;
                CMainFrame* frame = program.Start();
                ASSERT_NE(frame, nullptr);
                ToldAtStart(s.key);
                if (!s.usbl)
                    ImportDemoBoxin(frame);
                CMFCPropertyGridCtrl& grid = ParameterGrid(frame, s);
                ASSERT_EQ(GridRowText(grid, s.group, s.row), "Not set");
                if (order.unrelatedFirst)
                {
                    ASSERT_TRUE(UserInput::EditGridRow(grid, QString(s.ringGroup) + "/Ring Size", "60"));
                    PumpFor(20);
                    EXPECT_EQ(GridRowText(grid, s.group, s.row), "Not set") << "another setting does not set it";
                }
                if (order.typed != 0)
                {
                    ASSERT_TRUE(UserInput::EditGridRow(grid, QString(s.group) + "/" + s.row,
                                                       order.typed == 1 ? s.value : s.defaultValue));
                    PumpFor(20);
                    EXPECT_NE(GridRowText(grid, s.group, s.row), "Not set") << "typed, it is the user's";
                }
            }
            const QList<QByteArray> saved = Lines(ReadLinux(names.GetSettingsFileName(s.file)));
            const QByteArray expected = order.typed == 0   ? QByteArray(s.key) + " ="
                                        : order.typed == 1 ? QByteArray(s.valueLine)
                                                           : QByteArray(s.defaultLine);
            EXPECT_TRUE(saved.contains(expected)) << expected.toStdString() << " in\n"
                                                  << Joined(saved).toStdString();
            EXPECT_EQ(saved.contains(QByteArray("Range Ring Radius = 60.000")), order.unrelatedFirst);

            // Started again: lost and told again only while nothing was typed.
            ModalHook::Reset();
            if (order.typed == 0)
                ModalHook::AnswerMessageBox(IDOK);
            AcousticProgram program;
            CMainFrame* frame = program.Start();
            ASSERT_NE(frame, nullptr);
            ToldAtStart(order.typed == 0 ? s.key : nullptr);
            const std::string shown = GridRowText(ParameterGrid(frame, s), s.group, s.row);
            EXPECT_EQ(shown == "Not set", order.typed == 0) << shown;
        }
}

// The Boxin pane shows what the file lost as the USBL pane does: "Not set" for the setting and
// for the scale factor worked out from a lost speed, never the default as a figure.
TEST(CalibrationSettingsDamage, BoxinShowsLostSettingsAsNotSet)
{
    CConfigFile names;
    for (const char* key : {"Actual Speed", "Offset X", "Apply Gating"})
    {
        SCOPED_TRACE(key);
        QList<QByteArray> lines = Lines(DemoSettings("Boxin"));
        lines.erase(std::find_if(lines.begin(), lines.end(),
                                 [key](const QByteArray& l) { return l.startsWith(QByteArray(key) + " ="); }));
        WriteLinux(names.GetSettingsFileName("Boxin"), Joined(lines));
        ASSERT_TRUE(CConfigFile::WriteSettingsFile("Acoustic", [](CConfigFile& file) { file.WriteInt("Mode", 3); }));
        ModalHook::Reset();
        ModalHook::AnswerMessageBox(IDOK);
        AcousticProgram program;
        CMainFrame* frame = program.Start();
        ASSERT_NE(frame, nullptr);
        ToldAtStart(key);
        CMFCPropertyGridCtrl& grid = frame->m_wndBoxinParameterPane.GetPropertyGrid();
        const bool speed = std::string(key) == "Actual Speed";
        EXPECT_EQ(GridRowText(grid, "Speed of Sound in Water", "Actual") == "Not set", speed);
        EXPECT_EQ(GridRowText(grid, "Speed of Sound in Water", "Sacle Factor") == "Not set", speed);
        EXPECT_EQ(GridRowText(grid, "Vessel", "Offset X") == "Not set", std::string(key) == "Offset X");
        EXPECT_EQ(GridRowText(grid, "Gating", "Apply Gating") == "Not set", std::string(key) == "Apply Gating");
        EXPECT_NE(GridRowText(grid, "Speed of Sound in Water", "Used"), "Not set");
    }
}

namespace
{
// Every Boxin setting but the trial position's other form, as the file names them.
const char* const kBoxinKeys[] = {"Offset X",         "Offset Y",          "Range Mode",          "Apply Gating",
                                  "Max Range Error",  "Gyro Correction",   "Computed Depth",      "Range Correction",
                                  "Turn Around Time", "Two Way Travel Time", "Used Speed",        "Actual Speed",
                                  "Use Range Rings",  "Transponder Easting", "Transponder Northing",
                                  "Transponder Latitude", "Transponder Longitude", "Transponder Depth"};
const char* const kUsblKeys[] = {"Raw Data Mode",    "Offset X",           "Offset Y",
                                 "Min Distance",     "Max Distance",       "Max Range Error",
                                 "Max Depth Variation", "Pitch Correction", "Roll Correction",
                                 "Scale Error",      "Range Error",        "Used Speed",
                                 "Actual Speed",     "Compute Depth",      "Compute Pitch and Roll",
                                 "Compute Ramge Error", "Compute Scale Factor", "Transponder Easting",
                                 "Transponder Northing", "Transponder Depth", "Use Range Rings"};

// The lines of a settings file as written, whatever the encoding it keeps.
QList<QByteArray> SavedLines(const CString& path)
{
    QByteArray bytes = ReadLinux(path);
    if (bytes.startsWith("\xFF\xFE"))
        bytes = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2)
                    .toUtf8();
    else if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.mid(3);
    return Lines(bytes);
}

// Whether the saved lines hold `key` written not set: its key and nothing after '='.
bool WrittenNotSet(const QList<QByteArray>& saved, const char* key)
{
    return saved.contains(QByteArray(key) + " =") || saved.contains(QByteArray(key) + " = ");
}
} // namespace

// A calibration settings file emptied (a failed copy, an editor that saved nothing) is told once
// and every value reads "Not set": nothing is computed from the defaults that stand in for them,
// and the first edit writes only what was typed. A missing file is a first start: the defaults
// are the settings, shown and written as figures.
TEST(CalibrationSettingsDamage, AnEmptiedFileLosesEveryValueAndAMissingOneIsAFirstStart)
{
    const struct
    {
        const char* label;
        const char* bytes; // null: no file
        int size;
    } files[] = {
        {"no file", nullptr, 0},
        {"zero bytes", "", 0},
        {"blanks and line ends", "\r\n  \r\n\t\n", 7},
        {"a UTF-8 mark alone", "\xEF\xBB\xBF", 3},
        {"a UTF-16 mark and a line end", "\xFF\xFE\r\0\n\0", 6},
    };
    CConfigFile names;
    PlaceDemoBoxin();
    const QString demo = QString(SUITE_SOURCE_DIR) + "/data/demo/";
    const QString folder = TempDrives::Current()->OnC("MyData/Calibration/USBL Calibration");
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile::remove(folder + "/Demo USBL.csv");
    ASSERT_TRUE(QFile::copy(demo + "MyData/Calibration/USBL Calibration/Demo USBL.csv", folder + "/Demo USBL.csv"));
    WriteLinux(names.GetSettingsFileName("Usbl Calibration CSV"), DemoSettings("Usbl_Calibration_CSV"));
    for (const auto& f : files)
        for (const bool usbl : {true, false})
        {
            SCOPED_TRACE(std::string(f.label) + (usbl ? ", USBL" : ", Boxin"));
            const bool empty = f.bytes != nullptr;
            const char* file = usbl ? "USBL Calibration" : "Boxin";
            const CString path = names.GetSettingsFileName(file);
            QFile::remove(LinuxPathFromWindows(path));
            if (empty)
                WriteLinux(path, QByteArray(f.bytes, f.size));
            // The other file whole, as the demo has it.
            WriteLinux(names.GetSettingsFileName(usbl ? "Boxin" : "USBL Calibration"),
                       DemoSettings(usbl ? "Boxin" : "USBL_Calibration"));
            ASSERT_TRUE(CConfigFile::WriteSettingsFile(
                "Acoustic", [usbl](CConfigFile& out) { out.WriteInt("Mode", usbl ? 4 : 5); }));

            ModalHook::Reset();
            if (empty)
                ModalHook::AnswerMessageBox(IDOK);
            AcousticProgram program;
            CMainFrame* frame = program.Start();
            ASSERT_NE(frame, nullptr);
            const std::vector<CString> boxes = ToldAtStart(empty ? " is empty" : nullptr);
            std::vector<CString> expected = boxes;
            const char* const notSet = "Not set";
            if (usbl)
            {
                for (const char* row : {"Easting", "Northing", "Depth"})
                    EXPECT_EQ(UsblParameterText(frame, "Trial Position", row) == notSet, empty) << row;
                EXPECT_EQ(UsblParameterText(frame, "Vessel", "Offset X") == notSet, empty);
                EXPECT_EQ(UsblParameterText(frame, "Speed of Sound in Water", "Actual") == notSet, empty);
                ImportAndCalibrate(frame);
                // From a first start's defaults the demo calibrates to figures (whatever they are
                // worth); from an emptied file no figure is shown.
                const std::vector<std::string> shown = ResultTexts(frame);
                ASSERT_EQ(shown.size(), 10u);
                for (size_t i : {0u, 1u, 2u, 5u, 6u, 7u, 8u, 9u})
                    EXPECT_EQ(shown[i] == notSet, empty) << i << ": " << shown[i];
                EXPECT_EQ(MessageBoxTexts(), expected) << "told once, not again at the calibration";
                ASSERT_TRUE(UserInput::EditGridRow(frame->m_wndUsblCalibrationParameterPane.GetPropertyGrid(),
                                                   "Range Rings/Ring Size", "60"));
            }
            else
            {
                // The import computes, and from an emptied file says it computed nothing and why.
                ModalHook::AnswerMessageBox(IDOK);
                ImportDemoBoxin(frame);
                expected = MessageBoxTexts();
                const std::vector<std::string> trial = BoxinTexts(frame, CBoxinParameterPane::GROUP_TRIAL_POSITION);
                ASSERT_EQ(trial.size(), 4u);
                for (size_t i = 0; i < 4; ++i)
                    EXPECT_EQ(trial[i] == notSet, empty) << i << ": " << trial[i];
                CMFCPropertyGridCtrl& grid = frame->m_wndBoxinParameterPane.GetPropertyGrid();
                EXPECT_EQ(GridRowText(grid, "Depth", "Depth") == notSet, empty);
                EXPECT_EQ(GridRowText(grid, "Speed of Sound in Water", "Actual") == notSet, empty);
                // Compute solves nothing from a default trial position and names what is missing.
                ModalHook::AnswerMessageBox(IDOK);
                ClickBoxinCompute(frame);
                const std::vector<CString> told = MessageBoxTexts();
                if (empty)
                {
                    EXPECT_EQ(frame->m_Boxin.m_Converged, 0);
                    ASSERT_EQ(told.size(), expected.size() + 1);
                    EXPECT_NE(told.back().Find("\"Transponder Easting\", \"Transponder Northing\""), -1)
                        << told.back().GetString();
                }
                else
                    for (const CString& text : told)
                        EXPECT_EQ(text.Find("is not set"), -1) << text.GetString();
                ASSERT_TRUE(UserInput::EditGridRow(grid, "Rings/Ring Size", "60"));
            }
            PumpFor(20);
            // The first edit writes what was typed; an emptied file's other values stay not set,
            // a first start's defaults are written as the settings they are.
            const QList<QByteArray> saved = SavedLines(path);
            EXPECT_TRUE(saved.contains("Range Ring Radius = 60.000")) << Joined(saved).toStdString();
            if (usbl)
                for (const char* key : kUsblKeys)
                    EXPECT_EQ(WrittenNotSet(saved, key), empty) << key << " in\n" << Joined(saved).toStdString();
            else
                for (const char* key : kBoxinKeys)
                    EXPECT_EQ(WrittenNotSet(saved, key), empty) << key << " in\n" << Joined(saved).toStdString();
        }
}

// A Boxin file that lost its trial latitude still holds the easting and northing it follows
// from: the latitude is worked out from them, shown, solved with and saved. Lost beside the
// easting, it cannot be: it shows "Not set", and Compute names what is missing.
TEST(CalibrationSettingsDamage, ABoxinLatitudeLostFollowsFromTheEastingAndNorthingKept)
{
    const struct
    {
        const char* label;
        std::vector<const char*> lost; // the lines deleted
        const char* toldAtStart;
        bool solved;
    } cases[] = {
        {"latitude lost", {"Transponder Latitude"},
         "\"Transponder Latitude\": no line holds it; it is worked out from the trial easting and northing.", true},
        {"latitude and easting lost", {"Transponder Latitude", "Transponder Easting"},
         "\"Transponder Easting\": no line holds it", false},
    };
    CConfigFile names;
    PlaceDemoBoxin();
    // The demo's latitude to nine decimals (some millimetres): worked out again from its easting
    // and northing, which are kept to the millimetre, it differs further on.
    const QByteArray demoLatitude = "Transponder Latitude = 0.945064582";
    ASSERT_TRUE(DemoSettings("Boxin").contains(demoLatitude));
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        QList<QByteArray> lines = Lines(DemoSettings("Boxin"));
        for (const char* key : c.lost)
            lines.erase(std::find_if(lines.begin(), lines.end(),
                                     [key](const QByteArray& l) { return l.startsWith(QByteArray(key) + " ="); }));
        const CString path = names.GetSettingsFileName("Boxin");
        WriteLinux(path, Joined(lines));
        ASSERT_TRUE(CConfigFile::WriteSettingsFile("Acoustic", [](CConfigFile& file) { file.WriteInt("Mode", 5); }));
        ModalHook::Reset();
        ModalHook::AnswerMessageBox(IDOK);
        AcousticProgram program;
        CMainFrame* frame = program.Start();
        ASSERT_NE(frame, nullptr);
        ToldAtStart(c.toldAtStart);
        if (!c.solved)
            ModalHook::AnswerMessageBox(IDOK); // the import's: it computed nothing
        ImportDemoBoxin(frame);
        const std::vector<CString> before = MessageBoxTexts();

        CMFCPropertyGridCtrl& grid = frame->m_wndBoxinParameterPane.GetPropertyGrid();
        const std::string latitude = GridRowText(grid, "Trial Position", "Latitude");
        EXPECT_EQ(latitude == "Not set", !c.solved) << latitude;
        EXPECT_EQ(GridRowText(grid, "Trial Position", "Northing") == "Not set", false);
        if (c.solved)
        {
            EXPECT_NEAR(frame->m_Boxin.m_TransponderLatitude, 0.9450645825890546, 1e-9);
        }

        if (!c.solved)
            ModalHook::AnswerMessageBox(IDOK);
        ClickBoxinCompute(frame);
        EXPECT_EQ(frame->m_Boxin.m_Converged, c.solved ? 1 : 0);
        const std::vector<CString> told = MessageBoxTexts();
        if (c.solved)
            EXPECT_EQ(told, before) << "a solution tells nothing";
        else
        {
            ASSERT_EQ(told.size(), before.size() + 1);
            EXPECT_NE(told.back().Find("lost \"Transponder Easting\", \"Transponder Latitude\""), -1)
                << told.back().GetString();
        }
        for (int group : {CBoxinParameterPane::GROUP_POSITION, CBoxinParameterPane::GROUP_QUALITY})
            for (const std::string& text : BoxinTexts(frame, group))
                EXPECT_EQ(text == "Not set", !c.solved) << text;

        // One edit saves the file: the latitude worked out is written as the user's, a lost one
        // not set.
        ASSERT_TRUE(UserInput::EditGridRow(grid, "Rings/Ring Size", "60"));
        PumpFor(20);
        const QByteArray saved = ReadLinux(path);
        EXPECT_TRUE(saved.contains("Range Ring Radius = 60.000")) << saved.toStdString();
        EXPECT_EQ(saved.contains(demoLatitude), c.solved) << saved.toStdString();
        EXPECT_EQ(Lines(saved).contains("Transponder Latitude ="), !c.solved) << saved.toStdString();
    }
}
