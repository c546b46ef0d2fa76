// The USBL CSV import's definition file names the observations file whatever letters its name
// holds: as an editor on Linux saves the definition (UTF-8 without a mark), and as the user
// picks the file through the column selector's file dialog; the import finds the file, the
// definition is written back in the encoding it came in (or, once a name does not fit
// Windows-1252, in UTF-8 with its mark), and the program started again names the file still.
#include "acoustic/selectors/SelectorResources.h"
#include "acoustic/tests/FrameFixtures.h"
#include "foundation/ConfigFile.h"
#include "platform/core/Path.h"
#include "testsupport/FileLines.h"
#include "testsupport/ModalRecords.h"
#include "testsupport/TempDrives.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>

#include <vector>

namespace
{
const char kFolder[] = "MyData/Calibration/USBL Calibration";

QByteArray DemoDefinition()
{
    return FileLines::Read(QString(SUITE_SOURCE_DIR) + "/data/demo/MySettings/Acoustic/Usbl_Calibration_CSV.INI");
}

// The demo's observations under `name` in the USBL calibration folder of drive C:.
void PlaceObservations(const QString& name)
{
    const QString folder = TempDrives::Current()->OnC(kFolder);
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QFile::copy(QString(SUITE_SOURCE_DIR) + "/data/demo/" + kFolder + "/Demo USBL.csv",
                            folder + "/" + name));
}

QString DefinitionPath()
{
    return LinuxPathFromWindows(CConfigFile().GetSettingsFileName("Usbl Calibration CSV"));
}

// The file name the column selector shows, as the user reads it.
QString ShownFileName(CColumnSelector* dialog)
{
    CString text;
    dialog->GetDlgItem(IDC_SELECTOR_FILE_NAME)->GetWindowText(text);
    return text.ToQString();
}

// The USBL CSV import chosen from the menu; the selector answered by `pick` (which may choose
// another file) and then OK. The file name the selector showed on opening.
QString ImportThroughSelector(CMainFrame* frame, const std::function<void(CColumnSelector*)>& pick = nullptr)
{
    QString shown;
    ModalHook::AnswerDialogOf<CColumnSelector>([&](CColumnSelector* dialog) -> INT_PTR {
        PumpFor(10);
        shown = ShownFileName(dialog);
        if (pick)
            pick(dialog);
        CWnd* ok = dialog->GetDlgItem(IDOK);
        CRect r;
        ok->GetClientRect(&r);
        UserInput::ClickClient(ok, r.CenterPoint().x, r.CenterPoint().y);
        return MODALHOOK_RUN_LOOP;
    });
    EXPECT_TRUE(ChooseFromFrameMenu(frame, ID_ACOUSTIC_USBL_IMPORT_CSV));
    PumpFor(50);
    return shown;
}
} // namespace

// A definition edited by hand in UTF-8 without a mark names "Bøje.csv" (once read "BÃ¸je.csv",
// and the import failed though the file was there).
TEST(ImportDefinitionEncoding, AHandEditedUtf8DefinitionFindsItsFile)
{
    ModalHook::Reset();
    const QString name = QString::fromUtf8("Bøje.csv");
    PlaceObservations(name);
    const QByteArray definition =
        QByteArray(DemoDefinition()).replace("Demo USBL.csv", name.toUtf8()).replace("\r\n", "\n");
    ASSERT_TRUE(definition.contains("\\B\xC3\xB8je.csv\n"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(DefinitionPath()).path()));
    ASSERT_TRUE(FileLines::Write(DefinitionPath(), definition));

    AcousticProgram program;
    CMainFrame* frame = program.Start();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(ImportThroughSelector(frame), name);
    EXPECT_EQ(frame->m_UsblCalibration.GetSize(), 96);
    CString caption;
    frame->GetWindowText(caption);
    EXPECT_TRUE(caption.ToQString().endsWith(name)) << caption.GetString();
    EXPECT_TRUE(MessageBoxTexts().empty());
    // The import saved the definition: in UTF-8 without a mark, every line as it was, its line
    // ends the editor's.
    EXPECT_EQ(FileLines::Read(DefinitionPath()), QByteArray(definition));
}

// A definition in Windows-1252 given a file whose name that code page cannot spell: picked in
// the selector's file dialog, it is imported, written into the definition as UTF-8 with its
// mark (never as the bytes the program holds the letter in), and named again after a restart.
TEST(ImportDefinitionEncoding, ANamePickedBeyondWindows1252SurvivesARestart)
{
    ModalHook::Reset();
    const QString name = QString::fromUtf8("Łódź \U0001F6A2.csv");
    PlaceObservations(name);
    const QByteArray definition = QByteArray(DemoDefinition()).replace("Demo USBL.csv", "R\xF8" "de.csv");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(DefinitionPath()).path()));
    ASSERT_TRUE(FileLines::Write(DefinitionPath(), definition));
    const CString picked = CString("C:\\MyData\\Calibration\\USBL Calibration\\") + CString::FromQString(name);
    {
        AcousticProgram program;
        CMainFrame* frame = program.Start();
        ASSERT_NE(frame, nullptr);
        const QString shown = ImportThroughSelector(frame, [&](CColumnSelector* dialog) {
            ModalHook::AnswerFileDialog({picked});
            CWnd* button = dialog->GetDlgItem(IDC_SELECTOR_SELECT_FILE);
            CRect r;
            button->GetClientRect(&r);
            UserInput::ClickClient(button, r.CenterPoint().x, r.CenterPoint().y);
            PumpFor(10);
            EXPECT_EQ(ShownFileName(dialog), name);
        });
        EXPECT_EQ(shown, QString::fromUtf8("Røde.csv"));
        EXPECT_EQ(frame->m_UsblCalibration.GetSize(), 96);
        EXPECT_TRUE(MessageBoxTexts().empty());
    }
    const QByteArray saved = FileLines::Read(DefinitionPath());
    ASSERT_TRUE(saved.startsWith("\xEF\xBB\xBF"));
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(saved.mid(3));
    EXPECT_FALSE(utf8.hasError());
    QString expected = QStringDecoder("windows-1252")(definition);
    expected.replace(QString::fromUtf8("Røde.csv"), name);
    EXPECT_EQ(text, expected);

    ModalHook::Reset();
    AcousticProgram again;
    CMainFrame* frame = again.Start();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->m_UsblCsvImport.m_FullPath, picked);
    EXPECT_EQ(ImportThroughSelector(frame), name);
    EXPECT_EQ(frame->m_UsblCalibration.GetSize(), 96);
    EXPECT_EQ(FileLines::Read(DefinitionPath()), saved) << "saved again as it stood";
}

// A definition past a megabyte (blank lines an editor left between its lines) is decoded as a
// small one is, in UTF-8 without a mark and in Windows-1252 alike: the import finds the file it
// names, and the definition is written back in the encoding it came in.
TEST(ImportDefinitionEncoding, ADefinitionPastAMegabyteIsDecodedAsASmallOne)
{
    const struct
    {
        const char* encoding;
        QString name;
    } cases[] = {
        {"UTF-8", QString::fromUtf8("Łódź.csv")},
        {"windows-1252", QString::fromUtf8("Røde.csv")},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.encoding);
        ModalHook::Reset();
        PlaceObservations(c.name);
        const QByteArray definition =
            QByteArray(DemoDefinition())
                .replace("Demo USBL.csv", QByteArray(QStringEncoder(c.encoding)(c.name)));
        QList<QByteArray> lines = FileLines::Split(definition);
        lines.insert(1, QByteArray("\r\n").repeated(600 * 1024));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(DefinitionPath()).path()));
        ASSERT_TRUE(FileLines::Write(DefinitionPath(), FileLines::Join(lines)));
        ASSERT_GT(QFileInfo(DefinitionPath()).size(), 1 << 20);

        AcousticProgram program;
        CMainFrame* frame = program.Start();
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(ImportThroughSelector(frame), c.name);
        EXPECT_EQ(frame->m_UsblCalibration.GetSize(), 96);
        EXPECT_TRUE(MessageBoxTexts().empty());
        EXPECT_EQ(FileLines::Read(DefinitionPath()), definition) << "its lines, in the encoding it came in";
    }
}
