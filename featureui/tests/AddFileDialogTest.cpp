// The file dialog a pane's "Add File" opens, as the user sees it in the real dialog: it opens
// in the folder where the user's files of the pane's kind are kept, its first filter shows every
// file of that kind there, and a file named with letters Windows-1252 lacks, chosen in it, is
// the file the pane loads, shows and finds again through its file list.
#include "featureui/dialogs/SelectFeatureFiles.h"
#include "featureui/panes/GridWaypointPane.h"
#include "featureui/panes/PipelinePane.h"
#include "features/GridWaypointList.h"
#include "features/PipelineList.h"
#include "foundation/ConfigFile.h"
#include "platform/core/Path.h"
#include "platform/core/WinApp.h"
#include "platform/ui/ModalHook.h"
#include "featureui/tests/PaneTestFiles.h"
#include "featureui/tests/RealFileDialog.h"
#include "testsupport/EventPump.h"
#include "testsupport/ModalRecords.h"
#include "testsupport/RecordingOwner.h"
#include "testsupport/TempDrives.h"
#include "testsupport/UserInput.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QStringDecoder>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace
{
// What the open dialog showed.
struct DIALOG_SEEN
{
    QString title;
    QString folder;
    QStringList files; // the files of its folder that its chosen filter shows, by name
};

DIALOG_SEEN SeeDialog(QFileDialog* dialog)
{
    DIALOG_SEEN seen;
    seen.title = dialog->windowTitle();
    seen.folder = dialog->directory().absolutePath();
    // "Name (*.a *.b)": the patterns between the brackets.
    const QRegularExpressionMatch patterns =
        QRegularExpression(QStringLiteral("\\(([^)]*)\\)")).match(dialog->selectedNameFilter());
    seen.files = dialog->directory().entryList(patterns.captured(1).split(' ', Qt::SkipEmptyParts), QDir::Files,
                                               QDir::Name);
    return seen;
}

// A click on the pane's "Add File" as the user makes it; `inDialog` acts in the real dialog
// once it is up (and must end it).
void AddInRealDialog(CRecordingOwner& owner, CWnd* addButton, const std::function<void(QFileDialog*)>& inDialog)
{
    bool answered = false;
    // The name box's completion list may open over the dialog after the name was typed, and
    // the Return then goes to the list: the user closes the list and presses Return again. A
    // dialog that will not close fails the test rather than waiting for ever.
    int answers = 0;
    QTimer again;
    again.setInterval(500);
    QObject::connect(&again, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr || !answered)
            return;
        if (++answers > 40)
        {
            ADD_FAILURE() << "the file dialog stays open after its answer";
            dialog->reject();
            return;
        }
        // Closed as a click beside it closes it: an Escape that reached the dialog would cancel it.
        if (QWidget* list = QApplication::activePopupWidget())
            list->close();
        if (auto* nameBox = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        {
            nameBox->setFocus();
            QTest::keyClick(nameBox, Qt::Key_Return);
        }
    });
    const bool shown = InRealFileDialog(
        [&] {
            again.start();
            ClickButton(owner, addButton);
            again.stop();
        },
        [&](QFileDialog* dialog) {
            answered = true;
            inDialog(dialog);
        });
    EXPECT_TRUE(shown);
}

void WriteOnC(const QString& relative, const QByteArray& bytes)
{
    const QString path = TempDrives::Current()->OnC(relative);
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

struct AddFileDialogFixture : ::testing::Test
{
    CWinApp app{"AddFileDialogTest"};
    CRecordingOwner owner;
    void SetUp() override
    {
        // Each case is a run of its own: no folder of an earlier case's dialog is remembered.
        ForgetFeatureFileFolders();
        ASSERT_TRUE(owner.CreateOwner());
    }
};
} // namespace

// Waypoints, the anchor-cable program's obstructions and pipelines each open in their own
// folder under their own title, every CSV, text and data file there in view at once; the
// companions the programs write beside them are not.
TEST_F(AddFileDialogFixture, EachKindOpensInItsFolderWithEveryFileOfTheKindInView)
{
    const QByteArray point = "500300.000,5999950.000,0.0,Mark\r\n";
    for (const char* folder : {"Waypoints", "Obstructions", "Pipelines"})
        for (const char* name : {"Demo Survey Marks.txt", "Line A.csv", "Line B.txt", "Old.dat", "Line A.DRW"})
            WriteOnC(QString("MyData/%1/%2").arg(folder, name), point);
    const QStringList ofTheKind{"Demo Survey Marks.txt", "Line A.csv", "Line B.txt", "Old.dat"};

    CGridWaypointList waypoints, obstructions;
    CPipelineList pipelines;
    CGridWaypointPane waypointPane, obstructionPane;
    CPipelinePane pipelinePane;
    ASSERT_TRUE(waypointPane.Create(&owner, 33051, "Waypoints", &waypoints, false));
    ASSERT_TRUE(obstructionPane.Create(&owner, 33050, "Obstructions", &obstructions, true));
    ASSERT_TRUE(pipelinePane.Create(&owner, 32939, &pipelines, true));
    const struct
    {
        CFeaturePane* pane;
        const char* title;
        const char* folder;
    } cases[] = {
        {&waypointPane, "Waypoint Files ....", "MyData/Waypoints"},
        {&obstructionPane, "Obstruction Files ....", "MyData/Obstructions"},
        {&pipelinePane, "Pipeline Files ....", "MyData/Pipelines"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.folder);
        c.pane->ShowPane(TRUE, FALSE, FALSE);
        Pump();
        DIALOG_SEEN seen;
        AddInRealDialog(owner, c.pane->GetAddButton(), [&seen](QFileDialog* dialog) {
            seen = SeeDialog(dialog);
            dialog->reject();
        });
        EXPECT_EQ(seen.title, c.title);
        EXPECT_EQ(seen.folder, QDir(TempDrives::Current()->OnC(c.folder)).absolutePath());
        EXPECT_EQ(seen.files, ofTheKind);
    }
    EXPECT_EQ(waypoints.GetSize() + obstructions.GetSize() + pipelines.GetSize(), 0);
}

// "Łódź.csv" chosen in the dialog loads under its own name, and the file list the pane saves
// brings it back at the next start; "Bøje Ø.csv" beside it as before.
TEST_F(AddFileDialogFixture, AFileNamedBeyondWindows1252LoadsFromTheDialogAndTheFileList)
{
    const QString lodz = QString::fromUtf8("Łódź.csv"), boje = QString::fromUtf8("Bøje Ø.csv");
    WriteOnC("MyData/Waypoints/" + lodz, "1000.5,2000.25,-12,Wreck A\r\n1100,2100,-15,Wreck B\r\n");
    WriteOnC("MyData/Waypoints/" + boje, "500,600,0,B1\r\n");

    CGridWaypointList list;
    CGridWaypointPane pane;
    ASSERT_TRUE(pane.Create(&owner, 33051, "Waypoints", &list, false));
    pane.ShowPane(TRUE, FALSE, FALSE);
    Pump();
    ModalHook::Reset();
    for (const QString& name : {lodz, boje})
        AddInRealDialog(owner, pane.GetAddButton(), [&name](QFileDialog* dialog) {
            // The name typed into the dialog's name box (letters beyond ASCII come from the
            // keyboard's input method as committed text), and Enter.
            auto* nameBox = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(nameBox, nullptr);
            // Typed over whatever an earlier answer left there.
            nameBox->setFocus();
            nameBox->selectAll();
            QInputMethodEvent typed;
            typed.setCommitString(name);
            QApplication::sendEvent(nameBox, &typed);
            UserInput::Key(Qt::Key_Return);
        });
    EXPECT_TRUE(MessageBoxTexts().empty());
    ASSERT_EQ(list.GetSize(), 2);
    EXPECT_EQ(list.GetAt(0)->GetSize(), 2);
    CString shown;
    pane.GetFileCombo()->GetLBText(0, shown);
    EXPECT_EQ(shown.ToQString(), QString::fromUtf8("Łódź"));
    // The list names the files in UTF-8 with its mark, which Windows-1252 cannot spell "Łódź"
    // in: another program reads the names, never the bytes this one holds the letter in.
    QFile saved(LinuxPathFromWindows(CConfigFile().GetSettingsFileName("GRID Waypoints", "FLS")));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly)) << saved.fileName().toStdString();
    const QByteArray bytes = saved.readAll();
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString listed = utf8(bytes.mid(3));
    EXPECT_FALSE(utf8.hasError());
    EXPECT_TRUE(listed.contains("\\" + lodz + "\r\n")) << listed.toStdString();
    EXPECT_TRUE(listed.contains("\\" + boje + "\r\n")) << listed.toStdString();

    CGridWaypointList again;
    EXPECT_TRUE(again.LoadFileList());
    EXPECT_EQ(again.GetFailedPaths().GetSize(), 0);
    ASSERT_EQ(again.GetSize(), 2);
    EXPECT_EQ(again.GetAt(0)->GetSize(), 2);
    EXPECT_EQ(again.GetAt(1)->GetSize(), 1);
}
