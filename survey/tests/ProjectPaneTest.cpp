// The project pane over the host's job: its rows with their ids and prompts, the DP officers'
// rows by the host's flag, an edit made as a user makes it going into one field and the whole
// "JOB" file, escapes, a file that cannot be written, the host reading the file back, damaged
// job files (fixtures of data/make_bad_job_files.py), and the pane docked in the host.
#include "foundation/ConfigFile.h"
#include "foundation/SettingsRecord.h"
#include "platform/core/Path.h"
#include "platform/core/WinApp.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalHook.h"
#include "survey/JobFile.h"
#include "survey/ProjectPane.h"
#include "testsupport/EventPump.h"
#include "testsupport/FileLines.h"
#include "testsupport/FrameProbe.h"
#include "testsupport/ModalRecords.h"
#include "testsupport/PaneProbes.h"
#include "testsupport/UserInput.h"
#include "testsupport/host/TestHost.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>
#include <string>
#include <vector>

namespace
{
QString JobPath()
{
    return LinuxPathFromWindows(CConfigFile().GetSettingsFileName("JOB"));
}

QByteArray JobBytes()
{
    QFile file(JobPath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(no file)");
}

QByteArray JobFixture(const char* name)
{
    QFile file(QString(SUITE_SOURCE_DIR "/survey/tests/data/") + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

void WriteJobBytes(const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(JobPath()).path());
    QFile file(JobPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

void FillJob(CJob& job)
{
    job.m_Company = "Seabed Ltd";
    job.m_Project = "Cable lay";
    job.m_ClientCompany = "Grid Co";
    job.m_ClientRepresentative = "A. Client";
    job.m_Location = "North Sea";
    job.m_Task = "Touchdown";
    job.m_JobNumber = "J-17";
    job.m_ReportId = "R-3";
    job.m_PartyChief = "P. Chief";
    job.m_SeniorSurveyorNight = "N. Owl";
    job.m_Master = "M. Skipper";
    job.m_SeniorDpo = "S. Dpo";
    job.m_Dpo = "D. Dpo";
    job.m_JackEngineer = "J. Eng";
}

struct ProjectFixture : ::testing::Test
{
    CWinApp app{"ProjectPaneTest"};
    CTestHost host;
    CProjectPane pane;

    void SetUp() override
    {
        ASSERT_TRUE(host.CreateHost(600, 800));
        FillJob(host.m_Records.m_Job);
    }
    CMyMFCPropertyGridCtrl& Grid() { return pane.GetPropertyGrid(); }
};

TEST_F(ProjectFixture, RowsCarryTheirIdsAndPrompts)
{
    ASSERT_TRUE(host.Dock(pane, 4901, &host.m_Records.m_Job, true));
    EXPECT_EQ(pane.m_strTitle, CString("Project Details"));
    EXPECT_EQ(GridGroupNames(Grid()),
              (std::vector<std::string>{"Company", "Project", "Client", "Survey", "Vessel"}));
    EXPECT_TRUE(Grid().IsDescriptionArea());
    const struct
    {
        int id;
        const char* group;
        const char* name;
        const char* prompt;
        const char* value;
    } rows[] = {
        {1, "Company", "Name", "Enter the name of the company", "Seabed Ltd"},
        {2, "Project", "Name", "Enter the name of the Project", "Cable lay"},
        {3, "Project", "Location", "Enter the name of the Location", "North Sea"},
        {4, "Project", "Task", "Enter the name of the Task", "Touchdown"},
        {5, "Project", "Job Number", "Enter the name of the Job Number", "J-17"},
        {6, "Project", "Report ID", "Enter the ID for the report", "R-3"},
        {7, "Client", "Company", "Enter the name of the Client Company", "Grid Co"},
        {8, "Client", "Rep.", "Enter the name of the Client Rep", "A. Client"},
        {9, "Survey", "Party Chief", "Enter the name of the Survey Party Chief", "P. Chief"},
        {10, "Survey", "Senior Surveyor", "Enter the name of the Senior Surveyor on the night shift",
         "N. Owl"},
        {11, "Vessel", "Master", "Enter the name of the Master", "M. Skipper"},
        {12, "Vessel", "Senior DPO", "Enter the name of the Senior DPO", "S. Dpo"},
        {13, "Vessel", "DPO", "Enter the name of the DPO", "D. Dpo"},
        {14, "Vessel", "Jack Engineer", "Enter the name of the Jack Engineer", "J. Eng"},
    };
    for (const auto& r : rows)
    {
        CMFCPropertyGridProperty* item = FindGridItem(Grid(), static_cast<DWORD_PTR>(r.id));
        ASSERT_NE(item, nullptr) << r.id;
        EXPECT_STREQ(item->GetParent()->GetName(), r.group) << r.id;
        EXPECT_STREQ(item->GetName(), r.name) << r.id;
        EXPECT_EQ(item->GetDescription(), CString(r.prompt)) << r.id;
        const GRID_ITEM_SEEN seen = SeeGridItem(Grid(), item);
        EXPECT_EQ(seen.value.toStdString(), r.value) << r.id;
        EXPECT_TRUE(seen.visible) << r.id;
        EXPECT_TRUE(seen.editable) << r.id;
    }
}

TEST_F(ProjectFixture, DpOfficersShowOnlyWhenAskedFor)
{
    ASSERT_TRUE(host.Dock(pane, 4902, &host.m_Records.m_Job, false));
    for (int id = CProjectPane::ROW_COMPANY; id <= CProjectPane::ROW_LAST; ++id)
    {
        const bool dp = id == CProjectPane::ROW_SENIOR_DPO || id == CProjectPane::ROW_DPO;
        EXPECT_EQ(SeeGridItem(Grid(), FindGridItem(Grid(), static_cast<DWORD_PTR>(id))).visible, !dp) << id;
    }
}

// One edit typed as the user types it changes one field and writes the whole file, the report
// id last, every line ended CR LF.
TEST_F(ProjectFixture, AnEditRewritesTheWholeJobFile)
{
    ASSERT_TRUE(host.Dock(pane, 4903, &host.m_Records.m_Job, true));
    CJob before;
    FillJob(before);
    ASSERT_TRUE(UserInput::EditGridRow(Grid(), "Rep.", "B. Client"));
    Pump();

    CJob& job = host.m_Records.m_Job;
    EXPECT_EQ(job.m_ClientRepresentative, CString("B. Client"));
    for (int id = CProjectPane::ROW_COMPANY; id <= CProjectPane::ROW_LAST; ++id)
    {
        if (id == CProjectPane::ROW_CLIENT_REP)
            continue;
        EXPECT_EQ(*CProjectPane::JobField(job, id), *CProjectPane::JobField(before, id)) << id;
    }
    EXPECT_EQ(JobBytes(), QByteArray("Company = Seabed Ltd\r\n"
                                     "Project = Cable lay\r\n"
                                     "Client Company = Grid Co\r\n"
                                     "Client Rep = B. Client\r\n"
                                     "Location = North Sea\r\n"
                                     "Task = Touchdown\r\n"
                                     "Project Number = J-17\r\n"
                                     "Party Chief = P. Chief\r\n"
                                     "Senior Surveyor Nights = N. Owl\r\n"
                                     "Master Name = M. Skipper\r\n"
                                     "Senior DPO = S. Dpo\r\n"
                                     "DPO = D. Dpo\r\n"
                                     "Jack Engineer = J. Eng\r\n"
                                     "Report ID = R-3\r\n"));

    // The host reads back what was written, escapes and all.
    host.m_Records.m_Job.m_Task = "Trench, then\r\nbackfill";
    ASSERT_TRUE(SaveJob(host.m_Records.m_Job));
    EXPECT_TRUE(JobBytes().contains("Task = Trench\xAB"
                                    "COMMA\xBB then\xAB"
                                    "CR\xBB\xAB"
                                    "LF\xBB"
                                    "backfill\r\n"))
        << JobBytes().toStdString();
    CJob read;
    ASSERT_TRUE(LoadJob(read));
    for (int id = CProjectPane::ROW_COMPANY; id <= CProjectPane::ROW_LAST; ++id)
        EXPECT_EQ(*CProjectPane::JobField(read, id), *CProjectPane::JobField(host.m_Records.m_Job, id)) << id;
}

// A comma and a line break typed into a row reach the file as escapes, on one line.
TEST_F(ProjectFixture, TypedCommaAndLineBreakAreEscaped)
{
    ASSERT_TRUE(host.Dock(pane, 4904, &host.m_Records.m_Job, true));
    CMFCPropertyGridProperty* location = FindGridItem(Grid(), CProjectPane::ROW_LOCATION);
    ASSERT_NE(location, nullptr);
    // The grid's one-line editor takes no line break: the value comes as the grid hands it on.
    ASSERT_TRUE(
        NotifyGridChange(Grid(), CProjectPane::ROW_LOCATION, COleVariant(CString("Block 7, North\nSea"))));
    EXPECT_EQ(host.m_Records.m_Job.m_Location, CString("Block 7, North\nSea"));
    EXPECT_TRUE(JobBytes().contains("\r\nLocation = Block 7\xAB"
                                    "COMMA\xBB North\xAB"
                                    "LF\xBB"
                                    "Sea\r\nTask = "))
        << JobBytes().toStdString();
    ASSERT_TRUE(UserInput::EditGridRow(Grid(), "Project/Name", "Cable, lay"));
    EXPECT_TRUE(JobBytes().contains("\r\nProject = Cable\xAB"
                                    "COMMA\xBB lay\r\n"));
}

// A file that cannot be written is left whole as it was; the record keeps what the user typed.
TEST_F(ProjectFixture, AFileThatCannotBeWrittenIsLeftAsItWas)
{
    ASSERT_TRUE(host.Dock(pane, 4905, &host.m_Records.m_Job, true));
    ASSERT_TRUE(SaveJob(host.m_Records.m_Job));
    const QByteArray old = JobBytes();
    // The new file is written beside the old one first; a folder in its way stops it.
    ASSERT_TRUE(QDir().mkpath(JobPath() + ".new~"));
    ASSERT_TRUE(UserInput::EditGridRow(Grid(), "Master", "New Master"));
    EXPECT_EQ(host.m_Records.m_Job.m_Master, CString("New Master"));
    EXPECT_EQ(JobBytes(), old);
    EXPECT_FALSE(SaveJob(host.m_Records.m_Job));
    QDir().rmdir(JobPath() + ".new~");
    ASSERT_TRUE(UserInput::EditGridRow(Grid(), "Master", "Newer Master"));
    EXPECT_TRUE(JobBytes().contains("Master Name = Newer Master\r\n"));
}

// Without a job there is nothing to show or change; a row of another id changes nothing.
TEST_F(ProjectFixture, NoJobAndForeignRowsChangeNothing)
{
    CProjectPane empty;
    ASSERT_TRUE(host.Dock(empty, 4906, nullptr, true));
    EXPECT_EQ(empty.GetPropertyGrid().GetPropertyCount(), 0);

    ASSERT_TRUE(host.Dock(pane, 4907, &host.m_Records.m_Job, true));
    auto* foreign = new CMFCPropertyGridProperty("Other", COleVariant(CString("x")), nullptr, 99);
    Grid().GetProperty(0)->AddSubItem(foreign);
    ASSERT_TRUE(NotifyGridChange(Grid(), 99, COleVariant(CString("y"))));
    EXPECT_EQ(JobBytes(), QByteArray("(no file)"));
    EXPECT_EQ(host.m_Records.m_Job.m_Company, CString("Seabed Ltd"));
}

// A Ctrl-Z typed into a row once went into the file raw: it ends a text file, so the next read
// lost that field's rest and every field after it. It is written as its escape now.
TEST_F(ProjectFixture, CtrlZInATextKeepsEveryLaterField)
{
    ASSERT_TRUE(host.Dock(pane, 4909, &host.m_Records.m_Job, true));
    ASSERT_TRUE(NotifyGridChange(Grid(), CProjectPane::ROW_TASK,
                                 COleVariant(CString("Trench\x1A"
                                                     "backfill"))));
    EXPECT_FALSE(JobBytes().contains('\x1A'));
    CJob read;
    ASSERT_TRUE(LoadJob(read));
    for (int id = CProjectPane::ROW_COMPANY; id <= CProjectPane::ROW_LAST; ++id)
        EXPECT_EQ(*CProjectPane::JobField(read, id), *CProjectPane::JobField(host.m_Records.m_Job, id)) << id;
    EXPECT_EQ(read.m_Task, CString("Trench\x1A"
                                   "backfill"));
}

// What an editor may leave of the job file loads as the file meant; the project pane's next
// save (an edit typed by the user) then writes it whole in the writer's form, in the encoding it
// came in. A blank first line
// once shifted all fourteen fields one place, and that save wrote them there for good.
TEST_F(ProjectFixture, JobFileBlankLinesLineEndsAndByteOrderMarksLoadAsMeant)
{
    const QByteArray golden = JobFixture("job_fixture.INI");
    ASSERT_TRUE(host.Dock(pane, 4910, &host.m_Records.m_Job, true));
    for (const char* fixture : {"bad_job_blank_first_line.INI", "bad_job_blank_lines_lf.INI",
                                "bad_job_utf16le.INI", "bad_job_utf8_bom.INI", "job_fixture.INI"})
    {
        SCOPED_TRACE(fixture);
        WriteJobBytes(JobFixture(fixture));
        CJob loaded;
        CString refusal;
        ASSERT_TRUE(LoadJob(loaded, &refusal));
        EXPECT_TRUE(refusal.IsEmpty()) << refusal.GetString();
        CJob filled;
        FillJob(filled);
        for (int id = CProjectPane::ROW_COMPANY; id <= CProjectPane::ROW_LAST; ++id)
            EXPECT_EQ(*CProjectPane::JobField(loaded, id), *CProjectPane::JobField(filled, id)) << id;

        host.m_Records.m_Job = loaded;
        pane.InitPropList();
        ASSERT_TRUE(UserInput::EditGridRow(Grid(), "Master", "New Master"));
        // In the encoding the file came in, every line it kept as it came.
        EXPECT_EQ(JobBytes(), FileLines::InEncodingOf(JobFixture(fixture), QByteArray(golden).replace("M. Skipper",
                                                                                                     "New Master")));
    }
    EXPECT_TRUE(MessageBoxTexts().empty());
}

// A job file an editor saved as UTF-8 keeps its letters beyond Windows-1252 through an edit of
// another row: the location holding a comma is written in the writer's form, in UTF-8 with its
// letters whole, and loads and shows again as it was typed.
TEST_F(ProjectFixture, LettersBeyondWindows1252SurviveAnEditOfAnotherRow)
{
    const QString location = QString::fromUtf8("Łódź, Gdańsk Zatoka");
    const QByteArray fixture =
        JobFixture("bad_job_utf8_bom.INI").replace("Location = North Sea", "Location = " + location.toUtf8());
    WriteJobBytes(fixture);
    ASSERT_TRUE(host.Dock(pane, 4912, &host.m_Records.m_Job, true));
    CString refusal;
    ASSERT_TRUE(LoadJob(host.m_Records.m_Job, &refusal));
    EXPECT_TRUE(refusal.IsEmpty()) << refusal.GetString();
    pane.InitPropList();
    EXPECT_EQ(SeeGridItem(Grid(), FindGridItem(Grid(), CProjectPane::ROW_LOCATION)).value, location);

    ASSERT_TRUE(UserInput::EditGridRow(Grid(), "Master", "New Master"));
    EXPECT_EQ(JobBytes(), QByteArray(fixture)
                              .replace("M. Skipper", "New Master")
                              .replace("Łódź, Gdańsk", QString::fromUtf8("Łódź«COMMA» Gdańsk").toUtf8()));

    CJob again;
    ASSERT_TRUE(LoadJob(again, &refusal));
    EXPECT_EQ(again.m_Location.ToQString(), location);
    EXPECT_EQ(again.m_Master, CString("New Master"));
    EXPECT_TRUE(MessageBoxTexts().empty());
}

// A job file damaged by hand costs only its damaged lines: every detail whose key a line holds
// is read wherever the line stands, and the pane's next save writes the file whole with every
// key. A file that is no text is refused whole, named; the host's record keeps what it held,
// the pane's next saves leave the file byte for byte, and the user is told once.
TEST_F(ProjectFixture, DamagedJobFilesLoseOnlyTheirLinesAndNoTextIsNeverWrittenOver)
{
    const CString path = CConfigFile().GetSettingsFileName("JOB");
    ASSERT_TRUE(host.Dock(pane, 4911, &host.m_Records.m_Job, true));
    for (const char* fixture : {"bad_job_missing_line.INI", "bad_job_swapped.INI", "bad_job_extra_line.INI"})
    {
        SCOPED_TRACE(fixture);
        WriteJobBytes(JobFixture(fixture));
        CJob loaded;
        loaded.m_ClientCompany = "as the host had it";
        CString refusal;
        EXPECT_TRUE(LoadJob(loaded, &refusal)) << refusal.GetString();
        EXPECT_TRUE(refusal.IsEmpty());
        EXPECT_EQ(loaded.m_Company, CString("Seabed Ltd"));
        EXPECT_EQ(loaded.m_Location, CString("North Sea"));
        EXPECT_EQ(loaded.m_Task, CString("Touchdown"));
        EXPECT_EQ(loaded.m_ReportId, CString("R-3"));
        if (CString(fixture) == "bad_job_missing_line.INI")
        {
            EXPECT_EQ(loaded.m_ClientCompany, CString("as the host had it"));
        }

        host.m_Records.m_Job = loaded;
        pane.InitPropList();
        ASSERT_TRUE(UserInput::EditGridRow(Grid(), "Master", "New Master"));
        const QByteArray saved = JobBytes();
        EXPECT_TRUE(saved.startsWith("Company = Seabed Ltd\r\nProject = Cable lay\r\nClient Company ="))
            << saved.toStdString();
        EXPECT_NE(saved.indexOf("Master Name = New Master\r\n"), -1);
        EXPECT_EQ(saved.indexOf("Spare"), -1);
    }

    const QByteArray bytes = JobFixture("bad_job_utf16_no_bom.INI");
    WriteJobBytes(bytes);
    CJob loaded;
    loaded.m_Company = "as the host had it";
    CString refusal;
    EXPECT_FALSE(LoadJob(loaded, &refusal));
    EXPECT_EQ(loaded.m_Company, CString("as the host had it"));
    EXPECT_EQ(refusal.Find(path + " holds NUL bytes, the first on line 1: this program cannot read it."), 0)
        << refusal.GetString();
    EXPECT_NE(refusal.Find("left as it stands"), -1) << refusal.GetString();

    ModalHook::Reset();
    ModalHook::AnswerMessageBox(IDOK);
    FillJob(host.m_Records.m_Job);
    pane.InitPropList();
    ASSERT_TRUE(UserInput::EditGridRow(Grid(), "Master", "New Master"));
    ASSERT_TRUE(UserInput::EditGridRow(Grid(), "Rep.", "B. Client"));
    EXPECT_EQ(host.m_Records.m_Job.m_Master, CString("New Master")) << "the record keeps what was typed";
    EXPECT_EQ(JobBytes(), bytes);
    CString again;
    EXPECT_FALSE(SaveJob(host.m_Records.m_Job, &again));
    EXPECT_EQ(again, refusal);
    EXPECT_EQ(JobBytes(), bytes);
    const std::vector<CString> told = MessageBoxTexts();
    ASSERT_EQ(told.size(), 1u) << "told once, not at every edit";
    EXPECT_EQ(told[0].Find(refusal), 0) << told[0].GetString();
}

// The client company the file lost, through every order of edits a user takes in the pane, each
// saved at once and the file loaded again after: an edit of another row keeps it not set; its
// text typed, before or after another edit, is the user's, and so is exactly the text the record
// held in its place.
TEST_F(ProjectFixture, ATextTypedForALostLineIsSavedInEveryOrderOfEdits)
{
    ASSERT_TRUE(host.Dock(pane, 4913, &host.m_Records.m_Job, true));
    const struct
    {
        const char* name;
        bool otherFirst;
        const char* typed; // null: nothing typed
    } orders[] = {
        {"another row edited", true, nullptr},
        {"the text typed", false, "Grid Co"},
        {"another row edited, then the text typed", true, "Grid Co"},
        {"the text the record held typed", false, "as the host had it"},
    };
    for (const auto& order : orders)
    {
        SCOPED_TRACE(order.name);
        WriteJobBytes(JobFixture("bad_job_missing_line.INI"));
        CJob loaded;
        loaded.m_ClientCompany = "as the host had it";
        ASSERT_TRUE(LoadJob(loaded));
        host.m_Records.m_Job = loaded;
        pane.InitPropList();
        if (order.otherFirst)
        {
            ASSERT_TRUE(UserInput::EditGridRow(Grid(), "Master", "New Master"));
        }
        if (order.typed != nullptr)
        {
            ASSERT_TRUE(UserInput::EditGridRow(Grid(), "Client/Company", order.typed));
        }
        const QByteArray saved = JobBytes();
        const QByteArray line = order.typed == nullptr ? QByteArray("Client Company =\r\n")
                                                       : "Client Company = " + QByteArray(order.typed) + "\r\n";
        EXPECT_NE(saved.indexOf(line), -1) << saved.toStdString();
        EXPECT_EQ(saved.indexOf("Master Name = New Master\r\n") != -1, order.otherFirst);
        CJob again;
        again.m_ClientCompany = "kept";
        ASSERT_TRUE(LoadJob(again));
        EXPECT_EQ(again.m_ClientCompany, CString(order.typed != nullptr ? order.typed : "kept"));
    }
}

// A job file emptied to blank lines lost every detail: none is taken for the user's, and a save
// writes each not set until it is typed.
TEST_F(ProjectFixture, JobFileOfBlankLinesLosesEveryDetail)
{
    WriteJobBytes("\r\n  \r\n");
    CJob loaded;
    CString refusal;
    EXPECT_TRUE(LoadJob(loaded, &refusal));
    EXPECT_TRUE(refusal.IsEmpty());
    ASSERT_TRUE(SaveJob(host.m_Records.m_Job));
    const QList<QByteArray> lines = JobBytes().split('\n');
    ASSERT_GT(lines.size(), 2);
    for (const QByteArray& line : lines)
    {
        if (line.trimmed().isEmpty())
            continue;
        EXPECT_TRUE(line.trimmed().endsWith('=')) << line.toStdString();
    }
}

// An emptied job file, saved after the user typed one detail in the pane, told every later start
// each of the 13 details still not set in a sentence of its own. The load after tells them in one
// sentence for the file, naming each.
TEST_F(ProjectFixture, DetailsStillNotSetAreToldInOneSentenceForTheFile)
{
    const CString path = CConfigFile().GetSettingsFileName("JOB");
    auto told = std::make_shared<std::vector<CString>>();
    CSettingsRecord::SetTeller([told](const CString& text) { told->push_back(text); });
    CConfigFile::SetTellRefusals(true);
    WriteJobBytes("\r\n");
    CConfigFile::ForgetLostValues();
    CJob loaded;
    ASSERT_TRUE(LoadJob(loaded));
    ASSERT_TRUE(PumpUntil([&told] { return !told->empty(); }));
    ASSERT_EQ(told->size(), 1u);
    EXPECT_EQ(told->at(0).Find(path + " is empty: it holds none of its settings"), 0)
        << told->at(0).GetString();

    host.m_Records.m_Job = loaded;
    ASSERT_TRUE(host.Dock(pane, 4914, &host.m_Records.m_Job, true));
    ASSERT_TRUE(UserInput::EditGridRow(Grid(), "Master", "New Master"));
    CConfigFile::ForgetLostValues();
    CJob restarted;
    ASSERT_TRUE(LoadJob(restarted));
    EXPECT_TRUE(PumpUntil([&told] { return told->size() > 1; }));
    CConfigFile::SetTellRefusals(false);
    CSettingsRecord::SetTeller(nullptr);
    EXPECT_EQ(restarted.m_Master, CString("New Master"));
    ASSERT_EQ(told->size(), 2u);
    EXPECT_EQ(told->at(1).Find(
                  path + ": the lines of 13 settings hold no value after '=' (\"Company\", \"Project\", "
                         "\"Client Company\", \"Client Rep\", \"Location\", \"Task\", \"Project "
                         "Number\", \"Party Chief\", \"Senior Surveyor Nights\", \"Senior DPO\", "
                         "\"DPO\", \"Jack Engineer\" and \"Report ID\"), and each is not set"),
              0)
        << told->at(1).GetString();
}

TEST_F(ProjectFixture, DockedInTheHost)
{
    ASSERT_TRUE(host.Dock(pane, 4908, &host.m_Records.m_Job, true));
    const QString folder = QString(SUITE_VISUAL_DIR);
    QDir().mkpath(folder);
    FrameProbe::ExpectFrameAsUserSeesIt(&host, {{"Project Details", &pane}}, {},
                                        folder + "/project-details.png");
}
} // namespace
