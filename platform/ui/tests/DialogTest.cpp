// Dialogs from templates, data exchange, dialog keys, modal loops, message boxes and file
// dialogs, through the modal hook the test main enables.
#include "platform/core/Path.h"
#include "platform/core/StdioFile.h"
#include "platform/core/SysColor.h"
#include "platform/ui/Colour.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalHook.h"
#include "testsupport/TempDrives.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
// Template ids that the registrars below make known. Create, DoModal and the hook's answers find a
// dialog by these ids, and the failure for an unanswered form names 9101.
constexpr UINT IDD_TEST_FORM = 9101;
constexpr UINT IDD_TEST_LOOP = 9102;
// IDC_FIRST to IDC_THIRD must stay consecutive, because CheckRadioButton and GetCheckedRadioButton
// take them as a range of ids.
constexpr int IDC_NAME = 2001;
constexpr int IDC_COUNT = 2002;
constexpr int IDC_SCALE = 2003;
constexpr int IDC_ENABLED = 2004;
constexpr int IDC_FIRST = 2005;
constexpr int IDC_SECOND = 2006;
constexpr int IDC_THIRD = 2007;
constexpr int IDC_APPLY = 2008;
// A private message above WM_APP. CLoopDlg posts it to itself, and its message map sends it to
// OnPosted.
constexpr UINT UM_LOOP_POSTED = WM_APP + 10;

// Each row gives kind, id, text, then x, y, width and height in dialog units, then optional extra
// style. WS_GROUP on First opens the radio group and WS_GROUP on Apply closes it, so DDX_Radio
// counts only the three radios. OK's row (60, 80, 50, 14) is the rectangle the first test maps to
// pixels.
const DLGITEM_TABLE kFormItems[] = {
    {DLGI_LTEXT, IDC_STATIC, "Name:", 7, 9, 40, 8},
    {DLGI_EDITTEXT, IDC_NAME, "", 50, 7, 100, 14, ES_AUTOHSCROLL},
    {DLGI_EDITTEXT, IDC_COUNT, "", 50, 25, 40, 14},
    {DLGI_EDITTEXT, IDC_SCALE, "", 100, 25, 50, 14},
    {DLGI_AUTOCHECKBOX, IDC_ENABLED, "Enabled", 7, 45, 60, 10},
    {DLGI_AUTORADIOBUTTON, IDC_FIRST, "First", 7, 60, 40, 10, WS_GROUP | WS_TABSTOP},
    {DLGI_AUTORADIOBUTTON, IDC_SECOND, "Second", 50, 60, 40, 10},
    {DLGI_AUTORADIOBUTTON, IDC_THIRD, "Third", 93, 60, 40, 10},
    {DLGI_PUSHBUTTON, IDC_APPLY, "Apply", 7, 80, 50, 14, WS_GROUP},
    {DLGI_DEFPUSHBUTTON, IDOK, "OK", 60, 80, 50, 14},
    {DLGI_PUSHBUTTON, IDCANCEL, "Cancel", 113, 80, 50, 14},
};
// The form is 170 by 100 dialog units in "MS Shell Dlg" at 8 points. DS_SETFONT makes that font
// decide the base units, so the first test derives the client width from the 170.
const DLGTEMPLATE_TABLE kForm = {IDD_TEST_FORM,
                                 "Form",
                                 "MS Shell Dlg",
                                 8,
                                 0,
                                 0,
                                 170,
                                 100,
                                 DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                 0,
                                 kFormItems,
                                 AFX_DLGITEM_COUNT(kFormItems)};
// Built at namespace scope, so the template is known by IDD_TEST_FORM before any test creates a
// dialog from it.
const CDialogTemplateRegistrar registerForm(&kForm);

const DLGITEM_TABLE kLoopItems[] = {
    {DLGI_DEFPUSHBUTTON, IDOK, "OK", 10, 10, 50, 14},
};
// One default OK button, no font name and no DS_SETFONT. CLoopDlg uses this template, and so does
// the plain CDialogEx in the background test.
const DLGTEMPLATE_TABLE kLoop = {IDD_TEST_LOOP,
                                 "Loop",
                                 nullptr,
                                 0,
                                 0,
                                 0,
                                 80,
                                 40,
                                 WS_POPUP | WS_CAPTION,
                                 0,
                                 kLoopItems,
                                 AFX_DLGITEM_COUNT(kLoopItems)};
const CDialogTemplateRegistrar registerLoop(&kLoop);

// OnInitDialog copies the starting member values into the controls, which is why the first test
// reads "Bay", "12", "0.25" and the second radio. The three counters record which handlers the
// keys and hooks reached.
class CFormDlg : public CDialog
{
public:
    CFormDlg() : CDialog(IDD_TEST_FORM) {}
    CString m_name = "Bay";
    int m_count = 12;
    double m_scale = 0.25;
    int m_enabled = BST_CHECKED;
    // A zero-based index into the radio group: 1 checks IDC_SECOND, and reading back with
    // IDC_THIRD checked gives 2.
    int m_choice = 1;
    int applies = 0;
    int oks = 0;
    int cancels = 0;
    // Bound to the IDC_NAME item by DDX_Control, so GetDlgItem(IDC_NAME) returns this very object;
    // its handle is null again once the dialog is destroyed.
    CWnd m_nameEdit;

    // The range check must come straight after the count's DDX_Text, because it applies to the
    // control exchanged last. On failure the exchange stops, a message box is shown and the focus
    // goes back to IDC_COUNT. That failure happens when the user enters, for example, 101.
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Control(pDX, IDC_NAME, m_nameEdit);
        DDX_Text(pDX, IDC_NAME, m_name);
        DDX_Text(pDX, IDC_COUNT, m_count);
        DDV_MinMaxInt(pDX, m_count, 0, 100);
        DDX_Text(pDX, IDC_SCALE, m_scale);
        DDX_Check(pDX, IDC_ENABLED, m_enabled);
        DDX_Radio(pDX, IDC_FIRST, m_choice);
    }
    // The base OnOK exchanges the controls back into the members before ending the dialog. That is
    // how DoModal leaves m_count at 77, and how Enter in the modeless form hides it.
    void OnOK() override
    {
        ++oks;
        CDialog::OnOK();
    }
    void OnCancel() override
    {
        ++cancels;
        CDialog::OnCancel();
    }
    // Reached only through the ON_BN_CLICKED entry below. OK and Cancel reach OnOK and OnCancel
    // through CDialog's own IDOK and IDCANCEL handling.
    void OnApply() { ++applies; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CFormDlg, CDialog)
ON_BN_CLICKED(IDC_APPLY, &CFormDlg::OnApply)
END_MESSAGE_MAP()

// Replaces the test's failure reporter for a while, to check that a failure is reported.
class FailureCatcher
{
public:
    // While this object lives, each message the hook would report is collected here instead of
    // failing the test. It must exist before the modal calls whose failures it is meant to catch.
    FailureCatcher()
    {
        ModalHook::Enable([this](const CString& message) { failures.push_back(message.GetString()); });
    }
    ~FailureCatcher()
    {
        // Puts back a reporter that turns each hook message into a gtest failure for the rest of
        // the test.
        ModalHook::Enable([](const CString& message) { ADD_FAILURE() << message.GetString(); });
    }
    std::vector<std::string> failures;
};

// Turns the hook off for a while, to reach the real Qt dialogs.
class HookOff
{
public:
    // With the hook off, DoModal, AfxMessageBox and CFileDialog show the real Qt widgets. The
    // destructor re-enables the hook even when an ASSERT returns early from the test.
    HookOff() { ModalHook::Disable(); }
    ~HookOff()
    {
        ModalHook::Enable([](const CString& message) { ADD_FAILURE() << message.GetString(); });
    }
};

// sendEvent delivers both events synchronously, so the key's effect is visible when this returns.
// The text carries the character: "\t", "\r" or "\x1b".
void SendKey(QWidget* w, int key, const QString& text)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &release);
}

CString ItemText(CWnd* dlg, int id)
{
    CString s;
    dlg->GetDlgItemText(id, s);
    return s;
}
} // namespace

// ---------------------------------------------------------------------------------------
// Templates and data exchange
// ---------------------------------------------------------------------------------------

TEST(DialogTest, ModelessDialogMakesItsItemsInDialogUnits)
{
    CFormDlg dlg;
    // Creating the dialog modeless from the registered template runs OnInitDialog, which fills the
    // controls from the members.
    ASSERT_TRUE(dlg.Create(IDD_TEST_FORM));
    CString caption;
    dlg.GetWindowText(caption);
    EXPECT_EQ(caption, "Form");
    // Every item exists with its id, text and kind's style.
    EXPECT_EQ(ItemText(&dlg, IDC_APPLY), "Apply");
    // Apply's row asks only for WS_GROUP; the tab stop comes from its kind.
    EXPECT_TRUE(dlg.GetDlgItem(IDC_APPLY)->GetStyle() & WS_TABSTOP);
    EXPECT_EQ(dlg.GetDlgItem(IDC_ENABLED)->GetStyle() & BS_TYPEMASK, BS_AUTOCHECKBOX);
    // The default id carries DC_HASDEFID in its high word and IDOK in its low word, taken from the
    // DEFPUSHBUTTON row.
    EXPECT_EQ(dlg.GetDefID(), static_cast<DWORD>(MAKELONG(IDOK, DC_HASDEFID)));

    // Items sit where the dialog units put them, by the dialog font.
    CRect expected(60, 80, 110, 94);
    // Maps OK's template rectangle (60, 80) to (110, 94) into pixels by the dialog's base units,
    // the same way the framework placed the button.
    dlg.MapDialogRect(&expected);
    CRect actual;
    dlg.GetDlgItem(IDOK)->GetWindowRect(&actual);
    // GetWindowRect gives screen coordinates, so the rectangle is made client-relative before it
    // is compared.
    dlg.ScreenToClient(&actual);
    EXPECT_EQ(actual, expected);
    const CSize units = AfxDialogBaseUnits("MS Shell Dlg", 8);
    EXPECT_GT(units.cx, 3);
    EXPECT_GT(units.cy, 8);
    CRect client;
    dlg.GetClientRect(&client);
    // 170 horizontal dialog units, at 4 per base unit, rounded to nearest. With units.cx = 7:
    // (1190 + 2) / 4 = 298 pixels.
    EXPECT_EQ(client.Width(), (170 * units.cx + 2) / 4);

    // OnInitDialog put the members into the controls.
    EXPECT_EQ(ItemText(&dlg, IDC_NAME), "Bay");
    EXPECT_EQ(ItemText(&dlg, IDC_COUNT), "12");
    EXPECT_EQ(ItemText(&dlg, IDC_SCALE), "0.25");
    EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_ENABLED), static_cast<UINT>(BST_CHECKED));
    // m_choice 1 is the second radio of the IDC_FIRST to IDC_THIRD range.
    EXPECT_EQ(dlg.GetCheckedRadioButton(IDC_FIRST, IDC_THIRD), IDC_SECOND);
    // DDX_Control bound the member to the item.
    EXPECT_EQ(dlg.GetDlgItem(IDC_NAME), &dlg.m_nameEdit);
    dlg.DestroyWindow();
    // Destroying the dialog also detaches the member that DDX_Control bound.
    EXPECT_EQ(dlg.m_nameEdit.GetSafeHwnd(), nullptr);
}

TEST(DialogTest, UpdateDataReadsBackAndRejectsBadNumbers)
{
    CFormDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_TEST_FORM));
    // The dialog is shown, because the failure cases below check where the focus lands.
    dlg.ShowWindow(SW_SHOW);
    // A non-ASCII byte must come back unchanged through the control and the exchange.
    dlg.SetDlgItemText(IDC_NAME, "Survey \xB0");
    dlg.SetDlgItemInt(IDC_COUNT, 42);
    // Blanks around the number and an exponent are accepted: " -1.5e3 " reads as -1500.0.
    dlg.SetDlgItemText(IDC_SCALE, " -1.5e3 ");
    dlg.CheckDlgButton(IDC_ENABLED, BST_UNCHECKED);
    dlg.CheckRadioButton(IDC_FIRST, IDC_THIRD, IDC_THIRD);
    ASSERT_TRUE(dlg.UpdateData(TRUE));
    EXPECT_EQ(dlg.m_name, "Survey \xB0");
    EXPECT_EQ(dlg.m_count, 42);
    EXPECT_DOUBLE_EQ(dlg.m_scale, -1500.0);
    EXPECT_EQ(dlg.m_enabled, BST_UNCHECKED);
    EXPECT_EQ(dlg.m_choice, 2);

    // A count that is no number, then one out of range: a message box each, nothing kept.
    const struct
    {
        const char* text;
        const char* message;
    } bad[] = {{"12a", "Please enter an integer."},
               {"", "Please enter an integer."},
               {"99999999999", "Please enter an integer."},
               {"101", "Please enter an integer between 0 and 100."}};
    // m_count is reset to 42 before each case, so it shows whether the failed exchange stored
    // anything. "99999999999" overflows an int and counts as no number.
    for (const auto& c : bad)
    {
        SCOPED_TRACE(c.text);
        dlg.m_count = 42;
        dlg.SetDlgItemText(IDC_COUNT, c.text);
        // Queues the answer for the box the failed exchange will show. Without it the hook would
        // report an unanswered box.
        ModalHook::AnswerMessageBox(IDOK);
        EXPECT_FALSE(dlg.UpdateData(TRUE));
        ASSERT_FALSE(ModalHook::Shown().empty());
        EXPECT_EQ(ModalHook::Shown().back().kind, MODAL_RECORD::MessageBox);
        EXPECT_EQ(ModalHook::Shown().back().text, c.message);
        // Text that is no number changes nothing; a number out of range is stored before
        // its range check fails, as the framework does.
        EXPECT_EQ(dlg.m_count, std::string(c.text) == "101" ? 101 : 42);
        EXPECT_EQ(CWnd::GetFocus(), dlg.GetDlgItem(IDC_COUNT));
    }
    // The last bad case leaves "101" in the edit, so GetDlgItemInt reads 101 and reports success.
    // "x" then clears the success flag.
    BOOL ok = TRUE;
    EXPECT_EQ(dlg.GetDlgItemInt(IDC_COUNT, &ok), 101u);
    EXPECT_TRUE(ok);
    dlg.SetDlgItemText(IDC_COUNT, "x");
    dlg.GetDlgItemInt(IDC_COUNT, &ok);
    EXPECT_FALSE(ok);
}

TEST(DialogTest, DialogKeysPressTheDefaultButtonCancelAndTab)
{
    CFormDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_TEST_FORM));
    dlg.ShowWindow(SW_SHOW);
    CWnd* name = dlg.GetDlgItem(IDC_NAME);
    dlg.GotoDlgCtrl(name);
    ASSERT_EQ(CWnd::GetFocus(), name);
    // Tab moves to the next tab stop in template order, from the name edit to the count edit.
    SendKey(name->GetWidget(), Qt::Key_Tab, "\t");
    EXPECT_EQ(CWnd::GetFocus(), dlg.GetDlgItem(IDC_COUNT));
    // Enter on a focused push button presses that one; Enter in an edit presses the default
    // button (OK), which ends (here: hides) the dialog.
    dlg.GotoDlgCtrl(dlg.GetDlgItem(IDC_APPLY));
    SendKey(dlg.GetDlgItem(IDC_APPLY)->GetWidget(), Qt::Key_Return, "\r");
    EXPECT_EQ(dlg.applies, 1);
    EXPECT_EQ(dlg.oks, 0);
    dlg.GotoDlgCtrl(dlg.GetDlgItem(IDC_COUNT));
    // Enter in an edit presses OK. OnOK then reads "12" back, which passes the 0 to 100 check, so
    // the dialog ends.
    SendKey(dlg.GetDlgItem(IDC_COUNT)->GetWidget(), Qt::Key_Return, "\r");
    EXPECT_EQ(dlg.oks, 1);
    EXPECT_EQ(dlg.applies, 1);
    EXPECT_FALSE(dlg.IsWindowVisible());
    dlg.ShowWindow(SW_SHOW);
    // Escape goes to OnCancel even though the focus is on a push button.
    SendKey(dlg.GetDlgItem(IDC_APPLY)->GetWidget(), Qt::Key_Escape, "\x1b");
    EXPECT_EQ(dlg.cancels, 1);
    // Closing the window is Cancel too.
    dlg.ShowWindow(SW_SHOW);
    dlg.SendMessage(WM_CLOSE);
    EXPECT_EQ(dlg.cancels, 2);
    // Ending a modeless dialog only hides it, so the window survives WM_CLOSE.
    EXPECT_TRUE(::IsWindow(dlg.GetSafeHwnd()));
    // The edit never saw the keys the dialog took.
    EXPECT_EQ(ItemText(&dlg, IDC_COUNT), "12");
}

TEST(DialogTest, DialogBackgroundComesFromItsCtlColor)
{
    // A plain CDialogEx on the loop template. Pixel (2, 2) lies inside the client area and clear
    // of the OK button, which starts 10 dialog units in, so it shows the background.
    CDialogEx dlg(IDD_TEST_LOOP);
    ASSERT_TRUE(dlg.Create(IDD_TEST_LOOP));
    QImage image = dlg.RenderToImage();
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(ColorRefFromQRgb(image.pixel(2, 2)), GetSysColor(COLOR_3DFACE));
    dlg.SetBackgroundColor(RGB(0x55, 0x55, 0x55));
    image = dlg.RenderToImage();
    EXPECT_EQ(ColorRefFromQRgb(image.pixel(2, 2)), RGB(0x55, 0x55, 0x55));
}

// ---------------------------------------------------------------------------------------
// Modal dialogs and the hook
// ---------------------------------------------------------------------------------------

TEST(DialogTest, ModalDialogAnsweredInAdvance)
{
    CFormDlg dlg;
    dlg.m_count = 3;
    // The answer runs while the dialog exists, after OnInitDialog has put 3 into the count edit.
    // Clicking OK runs OnOK, which reads 77 back and ends the dialog with IDOK, so the answer's
    // own return value is ignored.
    ModalHook::AnswerDialog(IDD_TEST_FORM, [](CDialog* d) {
        EXPECT_EQ(ItemText(d, IDC_COUNT), "3");
        d->SetDlgItemText(IDC_COUNT, "77");
        d->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED));
        return IDCANCEL; // not used: OnOK ended the dialog
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_count, 77);
    // DoModal destroys the window before it returns, and the record keeps the id and the result.
    EXPECT_EQ(dlg.GetSafeHwnd(), nullptr);
    ASSERT_EQ(ModalHook::Shown().size(), 1u);
    EXPECT_EQ(ModalHook::Shown()[0].kind, MODAL_RECORD::Dialog);
    EXPECT_EQ(ModalHook::Shown()[0].id, IDD_TEST_FORM);
    EXPECT_EQ(ModalHook::Shown()[0].result, IDOK);

    // By class, and ended by the answer's own code.
    ModalHook::AnswerDialogOf<CFormDlg>([](CFormDlg* d) {
        d->SetDlgItemText(IDC_COUNT, "5");
        return 1234;
    });
    EXPECT_EQ(dlg.DoModal(), 1234);
    EXPECT_EQ(dlg.m_count, 77); // no OnOK, no exchange
    // Each queued answer is used once, and both are used up by now.
    EXPECT_EQ(ModalHook::PendingAnswers(), 0u);
}

TEST(DialogTest, ModalCallsWithoutAnAnswerFailAtOnce)
{
    FailureCatcher catcher;
    CFormDlg dlg;
    // With nothing queued, each modal call reports a failure and returns IDCANCEL. That holds even
    // for MB_YESNO, which has no Cancel button. The three messages name the template id, the box
    // text and the file dialog, in call order.
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(AfxMessageBox("Really?", MB_YESNO), IDCANCEL);
    CFileDialog file(TRUE);
    EXPECT_EQ(file.DoModal(), IDCANCEL);
    ASSERT_EQ(catcher.failures.size(), 3u);
    EXPECT_NE(catcher.failures[0].find("9101"), std::string::npos);
    EXPECT_NE(catcher.failures[1].find("Really?"), std::string::npos);
    EXPECT_NE(catcher.failures[2].find("file dialog"), std::string::npos);
    ASSERT_EQ(ModalHook::Shown().size(), 3u);
    for (const MODAL_RECORD& r : ModalHook::Shown())
        EXPECT_FALSE(r.answered);
}

// A dialog that lives on posted messages and a timer while its loop runs.
class CLoopDlg : public CDialog
{
public:
    CLoopDlg() : CDialog(IDD_TEST_LOOP) {}
    bool endItself = true;
    std::vector<std::string> seen;
    BOOL OnInitDialog() override
    {
        // Runs the base setup before anything is queued for the loop.
        CDialog::OnInitDialog();
        PostMessage(UM_LOOP_POSTED, 1);
        SetTimer(5, 10);
        return TRUE;
    }
    LRESULT OnPosted(WPARAM wParam, LPARAM)
    {
        seen.push_back("posted " + std::to_string(wParam));
        return 0;
    }
    void OnTimer(UINT_PTR id)
    {
        seen.push_back("timer " + std::to_string(id));
        // The timer is killed on its first tick, so seen gets exactly one "timer 5" entry. With
        // endItself false the dialog stays open, which is what the timeout case needs.
        KillTimer(id);
        if (endItself)
            EndDialog(IDOK);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CLoopDlg, CDialog)
ON_MESSAGE(UM_LOOP_POSTED, &CLoopDlg::OnPosted)
ON_WM_TIMER()
END_MESSAGE_MAP()

TEST(DialogTest, NestedModalLoopDeliversPostedMessagesAndTimers)
{
    CLoopDlg dlg;
    // MODALHOOK_RUN_LOOP tells the hook to run the dialog's real modal loop instead of ending it.
    // Here EndDialog in OnTimer ends the loop with IDOK.
    ModalHook::AnswerDialog(IDD_TEST_LOOP, [](CDialog*) { return MODALHOOK_RUN_LOOP; });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.seen, (std::vector<std::string>{"posted 1", "timer 5"}));

    // A dialog that never ends itself fails the test when the loop's time is up.
    FailureCatcher catcher;
    // Gives the next hooked loop 200 ms. The stubborn dialog outlasts that, so the hook reports
    // the timeout and DoModal returns IDCANCEL.
    ModalHook::SetLoopTimeout(200);
    CLoopDlg stubborn;
    stubborn.endItself = false;
    ModalHook::AnswerDialog(IDD_TEST_LOOP, [](CDialog*) { return MODALHOOK_RUN_LOOP; });
    EXPECT_EQ(stubborn.DoModal(), IDCANCEL);
    ASSERT_EQ(catcher.failures.size(), 1u);
    // The loop ended by the time it was given, not by the default one.
    EXPECT_NE(catcher.failures[0].find("did not end within 200 ms"), std::string::npos)
        << catcher.failures[0];
}

TEST(DialogTest, RealModalLoopEndsThroughEndDialog)
{
    // The hook is off, so the framework's own loop runs until EndDialog from OnTimer, and the
    // window is destroyed afterwards.
    HookOff off;
    CLoopDlg dlg;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.seen, (std::vector<std::string>{"posted 1", "timer 5"}));
    EXPECT_EQ(dlg.GetSafeHwnd(), nullptr);
}

// ---------------------------------------------------------------------------------------
// Message boxes
// ---------------------------------------------------------------------------------------

TEST(DialogTest, MessageBoxAnswersAndRecords)
{
    // The record keeps the box's text and its flags exactly as they were passed.
    ModalHook::AnswerMessageBox(IDNO);
    EXPECT_EQ(AfxMessageBox("Save changes?", MB_YESNOCANCEL | MB_ICONQUESTION), IDNO);
    ASSERT_EQ(ModalHook::Shown().size(), 1u);
    EXPECT_EQ(ModalHook::Shown()[0].text, "Save changes?");
    EXPECT_EQ(ModalHook::Shown()[0].flags, MB_YESNOCANCEL | MB_ICONQUESTION);
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "Owner", WS_OVERLAPPEDWINDOW, CRect(0, 0, 100, 100), nullptr, 0));
    ModalHook::AnswerMessageBox(IDOK);
    // CWnd::MessageBox takes its second argument as the caption, and the second record shows it.
    EXPECT_EQ(owner.MessageBox("Done", "Export"), IDOK);
    EXPECT_EQ(ModalHook::Shown()[1].caption, "Export");
}

TEST(DialogTest, RealMessageBoxMapsTheClickedButton)
{
    HookOff off;
    // A zero-delay shot runs once the box's own event loop is spinning. It finds the box as the
    // active modal widget and clicks No, which AfxMessageBox maps to IDNO. The narrow "\xB0"
    // reaches the box as U+00B0.
    QTimer::singleShot(0, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), QString("Overwrite \u00B0?"));
        box->button(QMessageBox::No)->click();
    });
    EXPECT_EQ(AfxMessageBox("Overwrite \xB0?", MB_YESNO), IDNO);
}

// A short text under a caption: the box is as wide as the caption with the icon and the three
// buttons a title bar puts beside it, and shows every line of its text whole.
TEST(DialogTest, MessageBoxIsWideEnoughForItsCaptionAndText)
{
    // Three cases: short caption with several short lines, long caption with short text, and one
    // line longer than the caption.
    const struct
    {
        const char* caption;
        const char* text;
    } boxes[] = {{"Geodetic", "_Coordinates.CSV\n saved in \nC:\\MyData\\"},
                 {"Geodetic Spreadsheet and Datum Transformations", "Saved."},
                 {"Geodetic", "A longer line of text than the caption, which sets the width by itself here."}};
    for (const auto& b : boxes)
    {
        int width = 0;
        std::vector<std::string> cut;
        // The callback sees the built box before it is answered. It records the box width, then
        // measures each visible label. A label counts as cut when its word-wrapped text needs more
        // room than the label has, or, when it doesn't wrap, when one of its lines is wider than
        // the label.
        ModalHook::AnswerMessageBoxShown([&](QWidget* shown) {
            auto* box = qobject_cast<QMessageBox*>(shown);
            EXPECT_NE(box, nullptr);
            if (!box)
                return IDCANCEL;
            width = box->width();
            for (QLabel* label : box->findChildren<QLabel*>())
            {
                if (!label->isVisible() || label->text().isEmpty())
                    continue;
                const QRect need = label->fontMetrics().boundingRect(QRect(0, 0, label->width(), 10000),
                                                                     Qt::TextWordWrap, label->text());
                if (need.height() > label->height() || need.width() > label->width())
                    cut.push_back(label->text().toStdString());
                for (const QString& line : label->text().split('\n'))
                    if (!label->wordWrap() && label->fontMetrics().horizontalAdvance(line) > label->width())
                        cut.push_back(line.toStdString());
            }
            return IDOK;
        });
        CWnd owner;
        ASSERT_TRUE(owner.CreateEx(0, nullptr, "Owner", WS_OVERLAPPEDWINDOW, CRect(0, 0, 100, 100), nullptr, 0));
        EXPECT_EQ(owner.MessageBox(b.text, b.caption), IDOK);
        QFont title = QApplication::font("QMdiSubWindowTitleBar");
        title.setBold(true);
        EXPECT_GE(width, QFontMetrics(title).horizontalAdvance(b.caption) + 100) << b.caption;
        // gtest builds the text after << only when the check fails, so front() is reached only
        // when cut has an entry.
        EXPECT_TRUE(cut.empty()) << b.caption << ": " << cut.front();
        EXPECT_EQ(ModalHook::Shown().back().caption, b.caption);
    }
}

// A box listing every value a damaged file lost, a line each, keeps its OK button on the screen:
// its text scrolls instead, every line of it there to read.
TEST(DialogTest, AMessageBoxOfManyLinesFitsTheScreen)
{
    CString text;
    // 80 long lines plus a closing sentence, far taller than a screen. The box's size hint must
    // still fit the screen's available height, with a scroll area holding the whole text
    // unchanged.
    for (int i = 1; i <= 80; ++i)
        text.AppendFormat("C:\\MySettings\\USBL_Calibration.INI, line %d, \"Setting %d\": no line holds it; 0 is "
                          "used instead.\n",
                          i, i);
    text += "\nEvery other setting of the file is read from its own line.";
    QRect screen;
    QRect frame;
    QScrollArea* scroll = nullptr;
    QString shownText;
    ModalHook::AnswerMessageBoxShown([&](QWidget* shown) {
        screen = shown->screen()->availableGeometry();
        frame = QRect(shown->pos(), shown->sizeHint());
        scroll = shown->findChild<QScrollArea*>();
        if (auto* label = shown->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
            shownText = label->text();
        return IDOK;
    });
    EXPECT_EQ(AfxMessageBox(text, MB_OK | MB_ICONWARNING), IDOK);
    ASSERT_FALSE(screen.isEmpty());
    EXPECT_LE(frame.height(), screen.height());
    EXPECT_NE(scroll, nullptr);
    EXPECT_EQ(shownText, text.ToQString());

    // A short text stays as it was, without a scroll bar.
    scroll = nullptr;
    ModalHook::AnswerMessageBoxShown([&](QWidget* shown) {
        scroll = shown->findChild<QScrollArea*>();
        return IDOK;
    });
    EXPECT_EQ(AfxMessageBox("One line.", MB_OK), IDOK);
    EXPECT_EQ(scroll, nullptr);
}

// ---------------------------------------------------------------------------------------
// File dialogs
// ---------------------------------------------------------------------------------------

TEST(DialogTest, FileDialogGivesWindowsPathsWithTheDefaultExtension)
{
    // A save dialog with default extension "txt" and initial name "report". The answer lacks an
    // extension, so ".txt" is added, and every accessor and m_ofn.lpstrFile agree on the full
    // path.
    CFileDialog save(FALSE, "txt", "report", OFN_OVERWRITEPROMPT, "Text (*.txt)|*.txt|All (*.*)|*.*||");
    save.m_ofn.lpstrInitialDir = "C:\\MyData";
    ModalHook::AnswerFileDialog({"C:\\MyData\\report"});
    ASSERT_EQ(save.DoModal(), IDOK);
    EXPECT_EQ(save.GetPathName(), "C:\\MyData\\report.txt");
    EXPECT_EQ(save.GetFileName(), "report.txt");
    EXPECT_EQ(save.GetFileExt(), "txt");
    EXPECT_EQ(save.GetFileTitle(), "report");
    EXPECT_EQ(save.GetFolderPath(), "C:\\MyData");
    EXPECT_STREQ(save.m_ofn.lpstrFile, "C:\\MyData\\report.txt");
    const MODAL_RECORD& shown = ModalHook::Shown().back();
    // The record keeps the initial folder from lpstrInitialDir, the initial name and the filter
    // string as given.
    EXPECT_FALSE(shown.open);
    EXPECT_EQ(shown.folder, "C:\\MyData");
    EXPECT_EQ(shown.fileName, "report");
    EXPECT_EQ(shown.text, "Text (*.txt)|*.txt|All (*.*)|*.*||");

    CFileDialog open(TRUE, nullptr, nullptr, OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST);
    // The caller's buffer is filled with 'x', so the check below can see where writing stopped.
    std::vector<char> buffer(4096, 'x');
    open.m_ofn.lpstrFile = buffer.data();
    open.m_ofn.nMaxFile = static_cast<DWORD>(buffer.size());
    ModalHook::AnswerFileDialog({"D:\\Lines\\a.csv", "D:\\Lines\\b.csv"});
    ASSERT_EQ(open.DoModal(), IDOK);
    std::vector<CString> paths;
    for (POSITION pos = open.GetStartPosition(); pos;)
        paths.push_back(open.GetNextPathName(pos));
    EXPECT_EQ(paths, (std::vector<CString>{"D:\\Lines\\a.csv", "D:\\Lines\\b.csv"}));
    // The framework's buffer: the folder, then each name, then an empty string.
    EXPECT_EQ(std::string(buffer.data(), 30), std::string("D:\\Lines\0a.csv\0b.csv\0\0", 22) + "xxxxxxxx");

    // A queued cancel: the earlier selection is forgotten, so the path is empty and there is no
    // start position.
    ModalHook::CancelFileDialog();
    EXPECT_EQ(open.DoModal(), IDCANCEL);
    EXPECT_EQ(open.GetPathName(), "");
    EXPECT_EQ(open.GetStartPosition(), nullptr);
}

TEST(DialogTest, FilterTextBecomesQtFilters)
{
    // Each description|pattern pair becomes one Qt filter, and "*.*" becomes "*". A description
    // without its pattern gets the pattern added in parentheses, with ';' turned into spaces.
    EXPECT_EQ(CFileDialog::QtFilters("Text (*.txt)|*.txt|All (*.*)|*.*||"),
              (QStringList{"Text (*.txt)", "All (*)"}));
    EXPECT_EQ(CFileDialog::QtFilters("Survey files|*.srv;*.sv2||"),
              (QStringList{"Survey files (*.srv *.sv2)"}));
    EXPECT_TRUE(CFileDialog::QtFilters("").isEmpty());
    // The extension is added only when the file name has none; the dot in folder "a.b" doesn't
    // count.
    EXPECT_EQ(CFileDialog::WithDefaultExtension("C:\\a.b\\name", "csv"), "C:\\a.b\\name.csv");
    EXPECT_EQ(CFileDialog::WithDefaultExtension("C:\\a\\name.txt", "csv"), "C:\\a\\name.txt");
}

// A file named with letters Windows-1252 lacks, chosen in the file dialog, is the file the
// system then opens, and its name shows as it is spelt on disk.
TEST(DialogTest, RealFileDialogGivesNamesBeyondWindows1252ThatOpen)
{
    // The real folder the test drives map to C:\MyData. The Windows paths below resolve to files
    // created here.
    const QString folder = TempDrives::Current()->OnC("MyData");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString name = QString::fromUtf8("Łódź.csv");
    QFile file(folder + "/" + name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Wreck,1,2\r\n");
    file.close();

    HookOff off;
    CFileDialog open(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST, "Lines (*.csv)|*.csv||");
    open.m_ofn.lpstrInitialDir = "C:\\MyData";
    // Captures by reference and runs inside the dialog's modal loop. It picks the file by its
    // local path, then accepts through the "accept" slot.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->selectFile(folder + "/" + name);
        QMetaObject::invokeMethod(dialog, "accept");
    });
    ASSERT_EQ(open.DoModal(), IDOK);
    EXPECT_EQ(open.GetFileName().ToQString(), name);
    CStdioFile chosen;
    // The returned path must reach the same file, and text mode strips the "\r\n", so the line
    // reads "Wreck,1,2".
    ASSERT_TRUE(chosen.Open(open.GetPathName(), CFile::modeRead | CFile::typeText));
    CString line;
    EXPECT_TRUE(chosen.ReadString(line));
    EXPECT_EQ(line, "Wreck,1,2");
}

TEST(DialogTest, RealFileDialogStartsInTheInitialFolderAndReturnsWindowsPaths)
{
    const QString folder = TempDrives::Current()->OnC("MyData");
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile file(folder + "/line.csv");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    HookOff off;
    CFileDialog open(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST, "Lines (*.csv)|*.csv||");
    open.m_ofn.lpstrInitialDir = "C:\\MyData";
    QString shownFolder;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        // Read before anything is selected, so it shows the folder the dialog started in, which
        // comes from lpstrInitialDir.
        shownFolder = dialog->directory().absolutePath();
        dialog->selectFile(folder + "/line.csv");
        QMetaObject::invokeMethod(dialog, "accept");
    });
    ASSERT_EQ(open.DoModal(), IDOK);
    EXPECT_EQ(shownFolder, QDir(folder).absolutePath());
    // The local path the user picked comes back as the matching Windows path.
    EXPECT_EQ(open.GetPathName(), "C:\\MyData\\line.csv");
}
