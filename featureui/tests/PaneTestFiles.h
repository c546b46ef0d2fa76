// What the pane tests share: the messages a host hears most, the files they write and read
// through Windows paths on the test's drive, the notifications a user's button press or combo
// pick sends a pane, and what makes a file's rewrite fail.
#pragma once

#include "foundation/ConfigFile.h"
#include "platform/core/Path.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ModalHook.h"
#include "testsupport/ModalRecords.h"
#include "testsupport/RecordingOwner.h"
#include "testsupport/UserInput.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using Messages = std::vector<POSTED_MESSAGE>;
using Strings = std::vector<std::string>;
inline const POSTED_MESSAGE kRedraw{"UM_REDRAW_CHART", 0, 0};
inline const POSTED_MESSAGE kRedrawVector{"UM_REDRAW_VECTOR_DISPLAY", 0, 0};
inline const POSTED_MESSAGE kRecompute{"UM_RECOMPUTE_ZUDUZURO_DATA", 0, 0};

// The file's bytes; empty when it cannot be read.
inline QByteArray ReadBytes(const CString& windowsPath)
{
    QFile file(LinuxPathFromWindows(windowsPath));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The file at that path without its line of `key` ("<key> = ..."), as a damaged file loses it.
inline void DropLine(const CString& windowsPath, const char* key)
{
    const QByteArray head = QByteArray(key) + " =";
    QByteArray kept;
    for (const QByteArray& line : ReadBytes(windowsPath).split('\n'))
        if (!line.isEmpty() && !line.startsWith(head))
            kept += line + '\n';
    QFile file(LinuxPathFromWindows(windowsPath));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(kept), kept.size());
}

// After an unrelated edit saved: the file holds the value of `key` it lost still as not set.
inline void ExpectNotSet(const CString& windowsPath, const char* key)
{
    const QByteArray lines = "\n" + ReadBytes(windowsPath); // each line after a line break
    EXPECT_TRUE(lines.contains("\n" + QByteArray(key) + " =\r\n"))
        << "what the user never touched stays not set: " << lines.toStdString();
}

// After the user set the value of `key` the file had lost: the file holds it as a value.
inline void ExpectSetAsValue(const CString& windowsPath, const char* key)
{
    const QByteArray saved = "\n" + ReadBytes(windowsPath); // each line after a line break
    EXPECT_FALSE(saved.contains("\n" + QByteArray(key) + " =\r\n")) << saved.toStdString();
    EXPECT_TRUE(saved.contains("\n" + QByteArray(key) + " = ")) << saved.toStdString();
}

// "C:\Data\<name>" holding `text`; its Windows path.
inline CString WriteDataFile(const char* name, const QByteArray& text)
{
    QDir().mkpath(LinuxPathFromWindows("C:\\Data"));
    const CString path = CString("C:\\Data\\") + name;
    QFile file(LinuxPathFromWindows(path));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    return path;
}

// The settings file of that name in the program's settings folder.
inline CString SettingsFile(const char* name, const char* extension = nullptr)
{
    CConfigFile file;
    return file.GetSettingsFileName(name, extension);
}

// The pane told that its button was pressed; what the host heard of it.
inline Messages PressButton(CWnd& pane, CRecordingOwner& owner, UINT nID, CWnd* button)
{
    owner.Clear();
    pane.SendMessage(WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED), reinterpret_cast<LPARAM>(button->GetSafeHwnd()));
    return owner.Messages();
}

// What a click on a dialog's push button or check box tells the dialog.
inline void Press(CDialog* dlg, int id)
{
    CWnd* button = dlg->GetDlgItem(id);
    dlg->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                     reinterpret_cast<LPARAM>(button ? button->GetSafeHwnd() : nullptr));
}

// The combo box's entry chosen and the pane told, as a user's pick does.
inline void ChooseComboEntry(CWnd& pane, CComboBox* combo, UINT nID, int index)
{
    combo->SetCurSel(index);
    pane.SendMessage(WM_COMMAND, MAKEWPARAM(nID, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo->GetSafeHwnd()));
}

// The user's click in the middle of a button; what the host heard of it.
inline Messages ClickButton(CRecordingOwner& owner, CWnd* button)
{
    owner.Clear();
    CRect rect;
    button->GetClientRect(&rect);
    UserInput::ClickClient(button, rect.CenterPoint().x, rect.CenterPoint().y);
    return owner.Messages();
}

// What makes the rewrite of a file fail on any machine, root included: a folder where the writer
// makes its new copy. That folder's path, to remove when writes may go through again.
inline QString BlockRewrite(const CString& windowsPath)
{
    const QString blocker = LinuxPathFromWindows(windowsPath) + ".new~";
    EXPECT_TRUE(QDir().mkpath(blocker));
    return blocker;
}

// The message boxes shown so far: `count` of them, each naming the file BlockRewrite blocked and
// why it could not be written.
inline ::testing::AssertionResult ToldDenied(const CString& path, size_t count)
{
    const std::vector<CString> told = MessageBoxTexts();
    if (told.size() != count)
        return ::testing::AssertionFailure() << told.size() << " message boxes, not " << count;
    for (const CString& text : told)
        if (text.Find(path + " could not be written: Access to the file was denied.") < 0)
            return ::testing::AssertionFailure() << "told: " << text.GetString();
    return ::testing::AssertionSuccess();
}

// A pane's list of files as its user changes it: its host, its two buttons (files added through
// the file dialog, the file shown removed), the file list it writes, and how many files it holds.
struct PANE_FILE_LIST
{
    CRecordingOwner& owner;
    CWnd* addButton;
    CWnd* removeButton;
    CString file;
    QByteArray section; // the file list's first line
    std::function<INT_PTR()> count;
};

// Files added and removed while the pane's file list cannot be written: the list keeps what the
// user chose, the old file keeps its bytes, and the user is told once, with the file and why; the
// next change once the way is clear writes the whole list, and a failure after that is told
// again. `first` is added before, `second` and `third` while the file is blocked, the last of
// them removed again; the pane ends holding `first` and `second`.
inline void ExpectFileListFailuresToldOnce(const PANE_FILE_LIST& list, const CString& first,
                                           const CString& second, const CString& third,
                                           const Messages& announced)
{
    const auto line = [](const CString& path) { return QByteArray(path.GetString()) + "\r\n"; };
    const auto add = [&list](std::vector<CString> paths) {
        ModalHook::AnswerFileDialog(std::move(paths));
        return ClickButton(list.owner, list.addButton);
    };
    const auto remove = [&list] { return ClickButton(list.owner, list.removeButton); };
    add({first});
    const QByteArray old = ReadBytes(list.file);
    ASSERT_EQ(old, list.section + line(first));
    QString blocker = BlockRewrite(list.file);

    ModalHook::Reset();
    ModalHook::AnswerMessageBox(IDOK);
    EXPECT_EQ(add({second, third}), announced);
    EXPECT_EQ(list.count(), 3);
    EXPECT_EQ(remove(), announced);
    EXPECT_EQ(list.count(), 2);
    EXPECT_EQ(ReadBytes(list.file), old);
    EXPECT_TRUE(ToldDenied(list.file, 1)) << "once for the files added and removed";

    ASSERT_TRUE(QDir(blocker).removeRecursively());
    add({third});
    const QByteArray written = list.section + line(first) + line(second) + line(third);
    EXPECT_EQ(ReadBytes(list.file), written);
    EXPECT_TRUE(ToldDenied(list.file, 1));

    blocker = BlockRewrite(list.file);
    ModalHook::AnswerMessageBox(IDOK);
    remove();
    EXPECT_EQ(list.count(), 2);
    EXPECT_EQ(ReadBytes(list.file), written);
    EXPECT_TRUE(ToldDenied(list.file, 2)) << "told again after a write went through";
    ASSERT_TRUE(QDir(blocker).removeRecursively());
}
