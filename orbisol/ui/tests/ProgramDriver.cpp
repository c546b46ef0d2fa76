/*
 * Drives the program as a user would for the tests. RunProgram registers ModalHook answers before
 * calling InitInstance: the splash dialog gets the given result, and the sheet's modal run calls
 * `check` with the live sheet. Input helpers send clicks and keys through UserInput, then Pump so
 * the program handles them before the caller asserts. File helpers map settings names to Linux
 * paths and read or write raw bytes.
 */
#include "orbisol/ui/tests/ProgramDriver.h"

#include "foundation/ConfigFile.h"
#include "foundation/DateTime.h"
#include "outside/kadenta/OrbisolSplashDlg.h"
#include "platform/core/Path.h"
#include "platform/ui/Edit.h"
#include "platform/ui/ModalHook.h"
#include "testsupport/EventPump.h"
#include "testsupport/UserInput.h"

#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace ProgramDriver
{
bool RunProgram(int splash, const SheetCheck& check, const AppStep& started)
{
    COrbisolApp app;
    if (started)
        started(app);
    // Both answers must be registered before InitInstance, since the splash and the sheet are
    // shown from inside it.
    ModalHook::AnswerDialog(IDD_KADENTA_ORBISOL_SPLASH, [splash](CDialog*) -> INT_PTR { return splash; });
    bool shown = false;
    ModalHook::AnswerDialogOf<CColourPropertySheet>([&](CColourPropertySheet* sheet) -> INT_PTR {
        shown = true;
        EXPECT_EQ(app.GetSheet(), sheet);
        check(app, sheet);
        // After `check` returns, the sheet goes on running its own loop until `check`'s EndDialog
        // closes it.
        return MODALHOOK_RUN_LOOP;
    });
    // InitInstance is expected to return false once the sheet has ended.
    EXPECT_FALSE(app.InitInstance());
    return shown;
}

void ClickTab(CColourPropertySheet* sheet, int index)
{
    CRect tab;
    ASSERT_TRUE(sheet->GetTabControl()->GetTabRect(index, tab));
    UserInput::ClickClient(sheet->GetTabControl(), tab.CenterPoint().x, tab.CenterPoint().y);
}

void ClickButton(CWnd* button)
{
    ASSERT_NE(button, nullptr);
    CRect r;
    button->GetClientRect(&r);
    UserInput::ClickClient(button, r.CenterPoint().x, r.CenterPoint().y);
}

void TypeInto(CWnd* page, UINT id, const char* keys)
{
    CWnd* edit = page->GetDlgItem(static_cast<int>(id));
    ASSERT_NE(edit, nullptr);
    // The click at (4,4) focuses the edit, and the full selection makes the typed keys replace its
    // text. The closing Tab moves focus away, which is when the page takes what was typed.
    UserInput::ClickClient(edit, 4, 4);
    Pump();
    static_cast<CEdit*>(edit)->SetSel(0, -1);
    UserInput::Type(QString::fromLatin1(keys), false);
    UserInput::Key(Qt::Key_Tab);
    Pump();
}

std::string TextOf(CWnd* page, UINT id)
{
    CString text;
    page->GetDlgItem(id)->GetWindowText(text);
    return std::string(text);
}

QString PickerText(CWnd* page, UINT id)
{
    return qobject_cast<QDateTimeEdit*>(page->GetDlgItem(id)->GetWidget())->text();
}

void SetRecord(DateTimeDef& record, int year, int month, int day, int hour, int minute, int second)
{
    record.nYear = year;
    record.nMonth = month;
    record.nDay = day;
    record.nHour = hour;
    record.nMinute = minute;
    record.nSecond = second;
    record.nMillisecond = 0;
    CompleteDateTime(record);
}

QString SettingsFile(const char* name)
{
    CConfigFile file;
    return LinuxPathFromWindows(file.GetSettingsFileName(name));
}

void WriteLinuxFile(const QString& path, const QByteArray& bytes)
{
    // The parent folder is made first so that opening fails only for reasons other than a missing
    // folder.
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray ReadLinuxFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace ProgramDriver
