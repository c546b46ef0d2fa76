// The standard controls driven offscreen: real Qt key and mouse events on their widgets, the
// notifications their parent gets, the values they hold and, where drawing matters, pixels.
#include "platform/core/SysColor.h"
#include "platform/ui/Button.h"
#include "platform/ui/Colour.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/ProgressCtrl.h"
#include "platform/ui/SliderCtrl.h"
#include "platform/ui/SpinButtonCtrl.h"
#include "platform/ui/Static.h"
#include "platform/ui/ToolTipCtrl.h"
#include "platform/ui/tests/Canvas.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace
{
// Each pass runs the events already queued, and handlers in one pass may post more. Three passes
// let those follow-up events run before a test looks at the result.
void PumpEvents()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// Runs events in slices of at most 20 ms until done() holds or the bound passes. The default bound
// is 60 s, so a condition that does come true ends the wait early, and only one that never does
// costs the full minute.
bool PumpUntil(const std::function<bool()>& done, int milliseconds = 60000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // done() is checked once more here, so a condition met during the last pass still counts as
    // success even if the time ran out just then.
    return done();
}

// Both events go through sendEvent, so the widget has handled the press and the release before
// this returns. text is what a key-press handler reads as the typed characters, and it is left
// empty for navigation keys such as Down or PageDown.
void SendKey(QWidget* w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier,
             const QString& text = QString())
{
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    QApplication::sendEvent(w, &release);
}

// Types each character of a plain string as one key press and release, sending the character
// itself as the event's text and no modifier.
void Type(QWidget* w, const char* text)
{
    for (const char* p = text; *p; ++p)
    {
        const char c = *p;
        int key = c;
        // Qt's letter key codes are the capital letters' codes, so a lowercase letter is moved
        // onto them: 'b' becomes Qt::Key_A + 1, which is Qt::Key_B. Digits and other characters
        // keep their own code, apart from '.'.
        if (c >= 'a' && c <= 'z')
            key = Qt::Key_A + (c - 'a');
        else if (c == '.')
            key = Qt::Key_Period;
        SendKey(w, key, Qt::NoModifier, QString(QChar(c)));
    }
}

// The press reports the button as held and the release reports none held. Both carry the global
// position mapped from the widget, so handlers reading either position see the same point.
void Click(QWidget* w, QPoint at, Qt::MouseButton button = Qt::LeftButton)
{
    QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(QPointF(at)), button, button,
                      Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(QPointF(at)), button, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

// Gives a pixel as a COLORREF so it can be compared with RGB() values and the test's colour
// constants.
COLORREF PixelAt(const QImage& image, int x, int y)
{
    return ColorRefFromQRgb(image.pixel(x, y));
}

// Counts only exact matches. An 80 by 30 image filled with one colour gives 2400 for that colour
// and 0 for any other.
int CountColour(const QImage& image, COLORREF colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += PixelAt(image, x, y) == colour;
    return n;
}

// The largest green level of the image's pixels, and the smallest: text in white on blue
// shows in the first, black text in the second, whatever the glyphs' smoothing.
int Brightest(const QImage& image)
{
    // Starts at the lowest green level, so any pixel can raise it; an image with no pixels gives
    // 0.
    int best = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            best = std::max(best, qGreen(image.pixel(x, y)));
    return best;
}

int Darkest(const QImage& image)
{
    // Starts at the highest green level, so any pixel can lower it; an image with no pixels gives
    // 255.
    int best = 255;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            best = std::min(best, qGreen(image.pixel(x, y)));
    return best;
}

// A top-level window that writes down what its children tell it.
class CRecorder : public CWnd
{
public:
    // One WM_COMMAND as the parent received it: the control ID and the notification code taken
    // from wParam.
    struct Note
    {
        UINT id;
        UINT code;
        int check; // the sender's check state when the note came, for buttons
    };
    // Every command in the order it arrived; Count searches this list.
    std::vector<Note> commands;
    // The second member packs the scroll code in its low word and the position in its high word,
    // as MAKELONG builds it in the scroll handlers.
    std::vector<std::pair<UINT, UINT>> scrolls; // (message, wParam)
    // A copy of each UDN_DELTAPOS notification, taken before the spin button acts on it.
    std::vector<NMUPDOWN> deltas;
    // A copy of each owner-draw request, kept so a test can read the control type, ID, handle,
    // rectangle and state the control asked for.
    std::vector<DRAWITEMSTRUCT> drawn;
    // Returned as the result of every UDN_DELTAPOS. The spin test sets 1 to refuse a step and 0 to
    // let it happen.
    LRESULT deltaAnswer = 0;
    // When set, it is the answer to CTLCOLOR_STATIC requests. When null, the base class chooses
    // the colours.
    HBRUSH staticBrush = nullptr;
    // CLR_INVALID leaves the text colour as the base class set it; any other value is applied with
    // the brush.
    COLORREF staticText = CLR_INVALID;
    // Counts every colour request of any kind, so a test can tell the control asked its parent at
    // all.
    int ctlColors = 0;

    // Creates the recorder as a visible top-level window, 500 by 400 at (60, 60). Controls created
    // with it as parent then have a real window to send their notifications to.
    CRecorder()
    {
        CreateEx(0, nullptr, "Controls", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(60, 60, 560, 460), nullptr,
                 0);
    }

    // Each matching note counts, so repeated notifications with the same ID and code add up; for
    // example, two typed characters give 2 for EN_CHANGE.
    int Count(UINT id, UINT code) const
    {
        int n = 0;
        for (const Note& note : commands)
            n += note.id == id && note.code == code;
        return n;
    }

    // Noted after the base has offered the notification back to the control, as a handler of
    // the parent's map sees it.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        // The base call comes first, so the check state read below is the one left after the
        // control had its chance to handle the notification.
        const BOOL handled = CWnd::OnCommand(wParam, lParam);
        int check = -1;
        // check stays -1 unless lParam maps to a window object. Only then is the sender asked for
        // its check state.
        if (CWnd* sender = CWnd::FromHandle(reinterpret_cast<HWND>(lParam)))
            check = static_cast<int>(sender->SendMessage(BM_GETCHECK));
        commands.push_back({LOWORD(wParam), HIWORD(wParam), check});
        return handled;
    }
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        // Only up-down position changes are answered here. NMUPDOWN begins with the NMHDR header,
        // so the same lParam can be read as the whole structure.
        if (header->code == UDN_DELTAPOS)
        {
            deltas.push_back(*reinterpret_cast<NMUPDOWN*>(lParam));
            *pResult = deltaAnswer;
            return TRUE;
        }
        // Every other notification keeps the base behaviour.
        return CWnd::OnNotify(wParam, lParam, pResult);
    }
    void OnHScroll(UINT code, UINT pos, CScrollBar*)
    {
        // The code and position are packed as the message's wParam would hold them. The spin test
        // compares an entry with MAKELONG(SB_THUMBPOSITION, 1000).
        scrolls.emplace_back(WM_HSCROLL, MAKELONG(code, pos));
    }
    void OnVScroll(UINT code, UINT pos, CScrollBar*)
    {
        scrolls.emplace_back(WM_VSCROLL, MAKELONG(code, pos));
    }
    void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct)
    {
        // The structure is copied before the base call, so the record holds exactly what the
        // control sent.
        drawn.push_back(*lpDrawItemStruct);
        // The base call hands the drawing back to the control. Without it an owner-drawn button's
        // own DrawItem never paints, and the owner-drawn test's pixel counts would fail.
        CWnd::OnDrawItem(nIDCtl, lpDrawItemStruct);
    }
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
    {
        // Counted before any choice is made, so requests that fall through to the base are counted
        // too.
        ++ctlColors;
        // Only static controls get the custom brush, and only while one is set; edits and buttons
        // keep the base colours.
        if (nCtlColor == CTLCOLOR_STATIC && staticBrush)
        {
            if (staticText != CLR_INVALID)
                pDC->SetTextColor(staticText);
            // A transparent background keeps each glyph from painting its own box over the brush.
            // The brush's colour then shows between the letters, as the blue corner pixel check
            // relies on.
            pDC->SetBkMode(TRANSPARENT);
            return staticBrush;
        }
        // Without a brush the base answers. The static test shows this gives the button face
        // colour and dark text.
        return CWnd::OnCtlColor(pDC, pWnd, nCtlColor);
    }
    DECLARE_MESSAGE_MAP()
};

// Routes scroll, owner-draw and colour messages to the handlers above. OnCommand and OnNotify are
// virtual overrides and need no entries here.
BEGIN_MESSAGE_MAP(CRecorder, CWnd)
ON_WM_HSCROLL()
ON_WM_VSCROLL()
ON_WM_DRAWITEM()
ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

constexpr UINT IDC_ONE = 101;
constexpr UINT IDC_TWO = 102;
constexpr UINT IDC_THREE = 103;
constexpr UINT IDC_FOUR = 104;

// Reads the window text into a fresh CString, so tests can compare a control's text in one
// expression.
CString TextOf(const CWnd& wnd)
{
    CString text;
    wnd.GetWindowText(text);
    return text;
}

// Each byte of the text becomes one character, which is enough for the plain text and CR LF pairs
// the tests paste.
void SetClipboard(const char* text)
{
    QGuiApplication::clipboard()->setText(QString::fromLatin1(text));
}

QString ClipboardText()
{
    return QGuiApplication::clipboard()->text();
}
} // namespace

// ---------------------------------------------------------------------------------------
// Edit
// ---------------------------------------------------------------------------------------

TEST(EditControl, TypingNotifiesChangesAndFocusToTheParent)
{
    // A fresh recorder per test keeps earlier notifications out of its counts.
    CRecorder parent;
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, CRect(10, 10, 200, 34),
                            &parent, IDC_ONE));
    EXPECT_EQ(parent.Count(IDC_ONE, EN_CHANGE), 0); // creation is silent
    // The parent hears EN_SETFOCUS during the SetFocus call itself, so the count is already 1 on
    // the next line.
    edit.SetFocus();
    EXPECT_EQ(parent.Count(IDC_ONE, EN_SETFOCUS), 1);
    // Two characters typed give two updates and two changes, one of each per character.
    Type(edit.GetWidget(), "ab");
    EXPECT_EQ(TextOf(edit), "ab");
    EXPECT_EQ(parent.Count(IDC_ONE, EN_UPDATE), 2);
    EXPECT_EQ(parent.Count(IDC_ONE, EN_CHANGE), 2);
    EXPECT_TRUE(edit.GetModify());
    // SetWindowText of a single-line edit notifies too and clears the modified flag.
    edit.SetWindowText("xyz");
    EXPECT_EQ(parent.Count(IDC_ONE, EN_CHANGE), 3);
    EXPECT_FALSE(edit.GetModify());
    CEdit other;
    ASSERT_TRUE(other.Create(WS_CHILD | WS_VISIBLE, CRect(10, 40, 200, 64), &parent, IDC_TWO));
    // Moving the focus to the second edit costs the first its focus, giving its one EN_KILLFOCUS.
    other.SetFocus();
    EXPECT_EQ(parent.Count(IDC_ONE, EN_KILLFOCUS), 1);
}

TEST(EditControl, SelectionReplaceAndLimit)
{
    CRecorder parent;
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 200, 34), &parent, IDC_ONE));
    edit.SetWindowText("Hello world");
    // An end of -1 means the end of the text: "Hello world" has 11 characters, so the selection is
    // 0 to 11.
    edit.SetSel(0, -1);
    int start = -1, end = -1;
    edit.GetSel(start, end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 11);
    // The single-value form packs the start in the low word and the end in the high word.
    EXPECT_EQ(edit.GetSel(), MAKELONG(0, 11));
    // Positions 6 to 11 are "world". Replacing them with "there" leaves the caret after the new
    // text, at 6 + 5 = 11, with nothing selected.
    edit.SetSel(6, 11);
    edit.ReplaceSel("there");
    EXPECT_EQ(TextOf(edit), "Hello there");
    edit.GetSel(start, end);
    EXPECT_EQ(start, 11);
    EXPECT_EQ(end, 11);
    // SetSel(-1, 0) drops the selection, keeping the caret.
    edit.SetSel(0, 5);
    // A start of -1 removes the selection; only start == end is checked, not where the caret ends
    // up.
    edit.SetSel(-1, 0);
    edit.GetSel(start, end);
    EXPECT_EQ(start, end);

    // The limit refuses typing beyond it (EN_MAXTEXT) but never cuts text that is set.
    edit.LimitText(5);
    EXPECT_EQ(edit.GetLimitText(), 5u);
    EXPECT_EQ(TextOf(edit), "Hello there");
    edit.SetWindowText("abc");
    edit.SetFocus();
    // The caret goes to the end of "abc", so typed characters are appended there.
    edit.SetSel(3, 3);
    // With a limit of 5, "d" and "e" fit. "f" and "g" are each refused with their own EN_MAXTEXT,
    // which gives the count of 2 below.
    Type(edit.GetWidget(), "defg");
    EXPECT_EQ(TextOf(edit), "abcde");
    EXPECT_EQ(parent.Count(IDC_ONE, EN_MAXTEXT), 2);
    edit.SetWindowText("a longer text than five");
    EXPECT_EQ(TextOf(edit), "a longer text than five");
}

TEST(EditControl, ClipboardCommandsUndoAndReadOnly)
{
    CRecorder parent;
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 200, 34), &parent, IDC_ONE));
    edit.SetWindowText("12345");
    // Positions 1 to 3 cover "23" in "12345", so the cut leaves "145" and puts "23" on the
    // clipboard.
    edit.SetSel(1, 3);
    edit.Cut();
    EXPECT_EQ(TextOf(edit), "145");
    EXPECT_EQ(ClipboardText(), "23");
    // Pasting at the end, position 3, appends the clipboard's "23".
    edit.SetSel(3, 3);
    edit.Paste();
    EXPECT_EQ(TextOf(edit), "14523");
    EXPECT_TRUE(edit.CanUndo());
    // Undo takes back only the paste, returning to the text as it was after the cut.
    edit.Undo();
    EXPECT_EQ(TextOf(edit), "145");
    edit.SetSel(0, 1);
    // Clear deletes the selected "1" without touching the clipboard, which still holds "23".
    edit.Clear();
    EXPECT_EQ(TextOf(edit), "45");

    // A paste is cut to the limit; a single-line edit takes the first line only.
    edit.LimitText(4);
    // "45" leaves room for two more characters under the limit of 4. Only the first line "6789" is
    // pasted, cut to "67", which gives "4567".
    SetClipboard("6789\r\nnext");
    edit.SetSel(2, 2);
    edit.Paste();
    EXPECT_EQ(TextOf(edit), "4567");
    // At least one EN_MAXTEXT is required, since the exact number for a cut paste isn't asserted.
    EXPECT_GE(parent.Count(IDC_ONE, EN_MAXTEXT), 1);

    // Ctrl+V and Ctrl+X act at WM_CHAR, as Windows' edit does.
    edit.LimitText(0);
    edit.SetFocus();
    edit.SetSel(0, 2);
    // Positions 0 to 2 select "45". The event's text carries the control character that Ctrl+X
    // types, which is what the edit acts on.
    SendKey(edit.GetWidget(), Qt::Key_X, Qt::ControlModifier, QString(QChar(24)));
    EXPECT_EQ(TextOf(edit), "67");
    EXPECT_EQ(ClipboardText(), "45");
    edit.SetSel(2, 2);
    // Pasting the cut "45" after "67" gives "6745".
    SendKey(edit.GetWidget(), Qt::Key_V, Qt::ControlModifier, QString(QChar(22)));
    EXPECT_EQ(TextOf(edit), "6745");

    // Read-only: copies, but neither cuts, pastes nor takes keys.
    edit.SetReadOnly(TRUE);
    EXPECT_TRUE(edit.GetStyle() & ES_READONLY);
    edit.SetSel(0, 2);
    edit.Copy();
    EXPECT_EQ(ClipboardText(), "67");
    // Cut, paste and typing are all tried while read-only. The unchanged "6745" afterwards shows
    // that none of them took effect.
    edit.Cut();
    edit.Paste();
    Type(edit.GetWidget(), "9");
    EXPECT_EQ(TextOf(edit), "6745");
}

TEST(EditControl, NumberStyleRefusesOtherCharacters)
{
    CRecorder parent;
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | ES_NUMBER, CRect(10, 10, 200, 34), &parent, IDC_ONE));
    edit.SetFocus();
    // The letter and the period are refused, leaving only the digits "123".
    Type(edit.GetWidget(), "1a2.3");
    EXPECT_EQ(TextOf(edit), "123");
}

TEST(EditControl, MultiLineCountsCrLfAsTwoPositions)
{
    CRecorder parent;
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_WANTRETURN, CRect(10, 10, 200, 120),
                            &parent, IDC_ONE));
    edit.SetWindowText("one\r\ntwo\r\nthree");
    EXPECT_EQ(parent.Count(IDC_ONE, EN_CHANGE), 0); // a multi-line SetWindowText is silent
    EXPECT_EQ(TextOf(edit), "one\r\ntwo\r\nthree");
    // Each CR LF counts as two characters: 3 + 2 + 3 + 2 + 5 = 15.
    EXPECT_EQ(edit.GetWindowTextLength(), 15);
    EXPECT_EQ(edit.GetLineCount(), 3);
    EXPECT_EQ(edit.LineIndex(1), 5);
    EXPECT_EQ(edit.LineIndex(2), 10);
    // LineLength takes a character index, not a line number. Index 10 starts "three", so the
    // result is 5.
    EXPECT_EQ(edit.LineLength(10), 5);
    EXPECT_EQ(edit.LineFromChar(7), 1);
    char line[16] = {};
    // Only the returned count of characters is read back, so the check doesn't depend on a
    // terminator after them.
    EXPECT_EQ(edit.GetLine(2, line, sizeof(line)), 5);
    EXPECT_EQ(std::string(line, 5), "three");
    // Positions 5 to 8 cover "two", which is replaced by "2nd" of the same length, so the later
    // line starts don't move.
    edit.SetSel(5, 8);
    int start = 0, end = 0;
    edit.GetSel(start, end);
    EXPECT_EQ(start, 5);
    EXPECT_EQ(end, 8);
    edit.ReplaceSel("2nd");
    EXPECT_EQ(TextOf(edit), "one\r\n2nd\r\nthree");
    // A click on the last line puts the caret there.
    const CPoint third = edit.PosFromChar(12);
    auto* area = qobject_cast<QAbstractScrollArea*>(edit.GetWidget());
    ASSERT_NE(area, nullptr);
    QWidget* viewport = area->viewport();
    // The character's point is in the edit's coordinates but the click goes to the viewport, so it
    // is mapped across. The extra 3 pixels put it inside the line rather than on its top edge.
    Click(viewport, viewport->mapFrom(edit.GetWidget(), QPoint(third.x, third.y + 3)));
    // -1 asks for the line that holds the caret, here the one the click moved it to.
    EXPECT_EQ(edit.LineFromChar(-1), 2);
    // Enter types a line break.
    edit.SetFocus();
    // The caret goes just after "one", so Enter's CR LF makes an empty second line.
    edit.SetSel(3, 3);
    SendKey(edit.GetWidget(), Qt::Key_Return, Qt::NoModifier, "\r");
    EXPECT_EQ(TextOf(edit), "one\r\n\r\n2nd\r\nthree");
}

// ---------------------------------------------------------------------------------------
// Buttons
// ---------------------------------------------------------------------------------------

TEST(ButtonControl, ClicksNotifyTheParentAndAutoButtonsCheckFirst)
{
    CRecorder parent;
    CButton push, check, tri, manual;
    ASSERT_TRUE(
        push.Create("Push", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 10, 110, 40), &parent, IDC_ONE));
    ASSERT_TRUE(check.Create("Check", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, CRect(10, 50, 110, 70),
                             &parent, IDC_TWO));
    ASSERT_TRUE(tri.Create("Three", WS_CHILD | WS_VISIBLE | BS_AUTO3STATE, CRect(10, 80, 110, 100), &parent,
                           IDC_THREE));
    ASSERT_TRUE(manual.Create("Manual", WS_CHILD | WS_VISIBLE | BS_CHECKBOX, CRect(10, 110, 110, 130),
                              &parent, IDC_FOUR));

    // A real mouse press and release inside the 100 by 30 button.
    Click(push.GetWidget(), QPoint(20, 10));
    EXPECT_EQ(parent.Count(IDC_ONE, BN_CLICKED), 1);
    // The programmatic click notifies the parent just as the mouse did, taking the count to 2.
    push.Click();
    EXPECT_EQ(parent.Count(IDC_ONE, BN_CLICKED), 2);
    push.SetCheck(BST_CHECKED); // push buttons have no check
    EXPECT_EQ(push.GetCheck(), BST_UNCHECKED);

    // The auto check box changes its state before BN_CLICKED is sent, which the recorded check
    // state shows.
    Click(check.GetWidget(), QPoint(5, 5));
    ASSERT_EQ(parent.commands.back().id, IDC_TWO);
    EXPECT_EQ(parent.commands.back().check, BST_CHECKED); // checked before the parent heard
    EXPECT_EQ(check.GetCheck(), BST_CHECKED);
    Click(check.GetWidget(), QPoint(5, 5));
    EXPECT_EQ(check.GetCheck(), BST_UNCHECKED);
    // Space clicks the focused button.
    check.SetFocus();
    // The check box was unchecked by the second click, so Space checks it again.
    SendKey(check.GetWidget(), Qt::Key_Space, Qt::NoModifier, " ");
    EXPECT_EQ(check.GetCheck(), BST_CHECKED);

    // Starting unchecked, an auto three-state box goes checked, then indeterminate, then unchecked
    // again.
    std::vector<int> cycle;
    for (int i = 0; i < 3; ++i)
    {
        tri.Click();
        cycle.push_back(tri.GetCheck());
    }
    EXPECT_EQ(cycle, (std::vector<int>{BST_CHECKED, BST_INDETERMINATE, BST_UNCHECKED}));

    // A plain check box notifies its parent but leaves its check unchanged; only SetCheck changes
    // it.
    manual.Click();
    EXPECT_EQ(parent.Count(IDC_FOUR, BN_CLICKED), 1);
    EXPECT_EQ(manual.GetCheck(), BST_UNCHECKED);
    manual.SetCheck(BST_CHECKED);
    EXPECT_EQ(manual.GetCheck(), BST_CHECKED);
    EXPECT_EQ(manual.GetState() & BST_CHECKED, static_cast<UINT>(BST_CHECKED));

    // A disabled button takes no clicks.
    push.EnableWindow(FALSE);
    // The count stays at the 2 reached earlier.
    push.Click();
    EXPECT_EQ(parent.Count(IDC_ONE, BN_CLICKED), 2);
}

TEST(ButtonControl, AutoRadioButtonsClearOnlyTheirGroup)
{
    CRecorder parent;
    CButton a, b, c, d;
    // WS_GROUP on A starts a group holding A, B and C; D's WS_GROUP starts a second group.
    ASSERT_TRUE(a.Create("A", WS_CHILD | WS_VISIBLE | WS_GROUP | BS_AUTORADIOBUTTON, CRect(10, 10, 90, 30),
                         &parent, IDC_ONE));
    ASSERT_TRUE(
        b.Create("B", WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON, CRect(10, 40, 90, 60), &parent, IDC_TWO));
    ASSERT_TRUE(
        c.Create("C", WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON, CRect(10, 70, 90, 90), &parent, IDC_THREE));
    ASSERT_TRUE(d.Create("D", WS_CHILD | WS_VISIBLE | WS_GROUP | BS_AUTORADIOBUTTON, CRect(10, 100, 90, 120),
                         &parent, IDC_FOUR));
    d.SetCheck(BST_CHECKED);
    a.Click();
    // Clicking B clears A in the same group but leaves D, which is in the other group, checked.
    b.Click();
    EXPECT_EQ(a.GetCheck(), BST_UNCHECKED);
    EXPECT_EQ(b.GetCheck(), BST_CHECKED);
    EXPECT_EQ(c.GetCheck(), BST_UNCHECKED);
    EXPECT_EQ(d.GetCheck(), BST_CHECKED); // another group
    // Returns the ID of the checked button among IDs IDC_ONE to IDC_THREE.
    EXPECT_EQ(parent.GetCheckedRadioButton(IDC_ONE, IDC_THREE), static_cast<int>(IDC_TWO));
}

namespace
{
// An owner-drawn button that paints itself red, green when pressed.
class CRedButton : public CButton
{
public:
    // Fills the whole item rectangle, so every pixel of the button takes one colour; ODS_SELECTED
    // picks green over red.
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override
    {
        CDC* dc = CDC::FromHandle(lpDIS->hDC);
        dc->FillSolidRect(&lpDIS->rcItem, (lpDIS->itemState & ODS_SELECTED) ? kGreen : kRed);
    }
};
} // namespace

TEST(ButtonControl, OwnerDrawnButtonsAskTheParentWhichHandsBackToTheButton)
{
    CRecorder parent;
    CRedButton button;
    ASSERT_TRUE(button.Create("Owner", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(20, 30, 100, 60), &parent,
                              IDC_ONE));
    // Painting the button is what sends the owner-draw request to the parent, so the record is
    // filled by this call.
    QImage image = button.RenderToImage();
    ASSERT_FALSE(parent.drawn.empty());
    const DRAWITEMSTRUCT& dis = parent.drawn.back();
    EXPECT_EQ(dis.CtlType, static_cast<UINT>(ODT_BUTTON));
    EXPECT_EQ(dis.CtlID, IDC_ONE);
    EXPECT_EQ(dis.hwndItem, button.GetSafeHwnd());
    // The rectangle is in the button's own coordinates: CRect(20, 30, 100, 60) is 80 by 30, so it
    // runs from (0, 0) to (80, 30).
    EXPECT_EQ(CRect(dis.rcItem), CRect(0, 0, 80, 30));
    EXPECT_EQ(dis.itemState & ODS_SELECTED, 0u);
    EXPECT_EQ(image.size(), QSize(80, 30));
    // Every pixel is red: 80 × 30 = 2400.
    EXPECT_EQ(CountColour(image, kRed), 80 * 30);
    // Setting the pressed state makes the next draw request carry ODS_SELECTED, which turns the
    // fill green.
    button.SetState(TRUE);
    image = button.RenderToImage();
    EXPECT_TRUE(parent.drawn.back().itemState & ODS_SELECTED);
    EXPECT_EQ(CountColour(image, kGreen), 80 * 30);
}

namespace
{
// Notes the state its drawing is asked for.
class CProbeButton : public CMFCButton
{
public:
    UINT lastState = 0;
    // The state is recorded first, and then the normal MFC button drawing still runs.
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override
    {
        lastState = lpDIS->itemState;
        CMFCButton::DrawItem(lpDIS);
    }
};
} // namespace

TEST(ButtonControl, MfcButtonDrawsItsFaceAndActsAsTheCheckBoxItReplaced)
{
    CRecorder parent;
    CMFCButton face;
    ASSERT_TRUE(
        face.Create("Face", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 10, 110, 40), &parent, IDC_ONE));
    // Created as a push button, it still reports the owner-drawn type, which it needs to draw its
    // own face.
    EXPECT_EQ(face.GetButtonStyle() & BS_TYPEMASK, static_cast<UINT>(BS_OWNERDRAW));
    face.SetFaceColor(RGB(10, 200, 30));
    QImage image = face.RenderToImage();
    // The point (10, 15) lies well inside the 100 by 30 face, away from its edges and its text.
    EXPECT_EQ(PixelAt(image, 10, 15), RGB(10, 200, 30));

    // Bound to an existing check box it keeps acting as one.
    CButton maker;
    ASSERT_TRUE(maker.Create("Tick", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, CRect(10, 50, 110, 70), &parent,
                             IDC_TWO));
    // The handle is taken back from the CButton, so the probe can attach to the same window.
    const HWND h = maker.UnsubclassWindow();
    CProbeButton check;
    ASSERT_TRUE(check.SubclassWindow(h));
    // Although the type is now owner-drawn, it still knows the window began as a check box.
    EXPECT_TRUE(check.IsCheckBox());
    EXPECT_EQ(check.GetButtonStyle() & BS_TYPEMASK, static_cast<UINT>(BS_OWNERDRAW));
    Click(check.GetWidget(), QPoint(10, 10));
    EXPECT_TRUE(check.IsChecked());
    EXPECT_EQ(parent.commands.back().id, IDC_TWO);
    EXPECT_EQ(parent.commands.back().check, BST_CHECKED); // the parent saw it checked
    check.RenderToImage();
    EXPECT_TRUE(check.lastState & ODS_CHECKED);
    EXPECT_TRUE(check.lastState & ODS_SELECTED); // shown pressed while checked
    check.Click();
    EXPECT_FALSE(check.IsChecked());

    // Hovering highlights until the mouse leaves.
    face.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    EXPECT_TRUE(face.IsHighlighted());
    face.SendMessage(WM_MOUSELEAVE);
    EXPECT_FALSE(face.IsHighlighted());
}

// ---------------------------------------------------------------------------------------
// Static
// ---------------------------------------------------------------------------------------

TEST(StaticControl, PaintsWithTheColoursItsParentChooses)
{
    CRecorder parent;
    CBrush blue(kBlue);
    // From here on, the parent answers the static control's colour request with blue and white
    // text.
    parent.staticBrush = blue;
    parent.staticText = kWhite;
    CStatic label;
    ASSERT_TRUE(
        label.Create("MMMM", WS_CHILD | WS_VISIBLE | SS_LEFT, CRect(10, 10, 110, 40), &parent, IDC_ONE));
    EXPECT_EQ(TextOf(label), "MMMM");
    // Rendering makes the label ask its parent for colours, which the counter then shows.
    const QImage image = label.RenderToImage();
    EXPECT_GT(parent.ctlColors, 0);
    // (99, 29) is the label's bottom-right pixel, away from the text, so only the background brush
    // can colour it.
    EXPECT_EQ(PixelAt(image, 99, 29), kBlue); // filled with the brush
    EXPECT_GT(Brightest(image), 200);         // written in the text colour
    // Without an answer: the button face and the window text colour.
    parent.staticBrush = nullptr;
    const QImage plain = label.RenderToImage();
    // With no brush the base answer is used, so the same corner shows the button face colour and
    // the text is dark.
    EXPECT_EQ(PixelAt(plain, 99, 29), GetSysColor(COLOR_BTNFACE));
    EXPECT_LT(Darkest(plain), 60);
}

TEST(StaticControl, NotifiesClicksOnlyWithTheNotifyStyle)
{
    CRecorder parent;
    CStatic quiet, noisy;
    ASSERT_TRUE(quiet.Create("quiet", WS_CHILD | WS_VISIBLE, CRect(10, 10, 110, 30), &parent, IDC_ONE));
    ASSERT_TRUE(
        noisy.Create("noisy", WS_CHILD | WS_VISIBLE | SS_NOTIFY, CRect(10, 40, 110, 60), &parent, IDC_TWO));
    // Without SS_NOTIFY the widget lets mouse events pass through, so a click on it never reaches
    // the parent.
    EXPECT_TRUE(quiet.GetWidget()->testAttribute(Qt::WA_TransparentForMouseEvents));
    Click(noisy.GetWidget(), QPoint(5, 5));
    EXPECT_EQ(parent.Count(IDC_TWO, STN_CLICKED), 1);
    noisy.SetWindowText("changed");
    EXPECT_EQ(TextOf(noisy), "changed");
}

// ---------------------------------------------------------------------------------------
// Combo boxes and image lists
// ---------------------------------------------------------------------------------------

TEST(ComboBoxControl, ItemsSearchAndSelection)
{
    CRecorder parent;
    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_SORT, CRect(10, 10, 200, 300),
                             &parent, IDC_ONE));
    // The window is one field high; the height given is the list's.
    CRect rc;
    combo.GetWindowRect(&rc);
    EXPECT_LT(rc.Height(), 60);

    // Sorting ignores case: "pear" goes in at 0, "Apple" goes before it at 0, and "banana" goes
    // between them at 1. The order is then Apple, banana, pear.
    EXPECT_EQ(combo.AddString("pear"), 0);
    EXPECT_EQ(combo.AddString("Apple"), 0); // sorted without regard to case
    EXPECT_EQ(combo.AddString("banana"), 1);
    // InsertString puts the string exactly where asked, with -1 meaning the end, so "aardvark"
    // lands at 3 even in a sorted box.
    EXPECT_EQ(combo.InsertString(-1, "aardvark"), 3); // inserting never sorts
    EXPECT_EQ(combo.GetCount(), 4);
    CString text;
    combo.GetLBText(2, text);
    EXPECT_EQ(text, "pear");
    // Item 1 is "banana", which has 6 characters.
    EXPECT_EQ(combo.GetLBTextLen(1), 6);
    EXPECT_EQ(combo.SetItemData(1, 0xDEADBEEF), TRUE);
    EXPECT_EQ(combo.GetItemData(1), static_cast<DWORD_PTR>(0xDEADBEEF));
    // An index past the end gives CB_ERR as its data.
    EXPECT_EQ(combo.GetItemData(9), static_cast<DWORD_PTR>(static_cast<LRESULT>(CB_ERR)));

    // FindString matches a prefix without regard to case, and -1 searches from the top, so "A"
    // finds "Apple".
    EXPECT_EQ(combo.FindString(-1, "A"), 0);
    // The search starts after item 0. "banana" and "pear" don't start with "a", so it reaches
    // "aardvark" at 3.
    EXPECT_EQ(combo.FindString(0, "a"), 3);   // after item 0
    // Starting after the last item, the search wraps round to 0 and finds "Apple".
    EXPECT_EQ(combo.FindString(3, "APP"), 0); // wraps round
    EXPECT_EQ(combo.FindStringExact(-1, "BANANA"), 1);
    // FindStringExact ignores case but needs the whole string, so a prefix fails.
    EXPECT_EQ(combo.FindStringExact(-1, "ban"), CB_ERR);

    EXPECT_EQ(combo.GetCurSel(), CB_ERR);
    // SelectString uses the same prefix search, selects "pear" at 2, and shows it in the box.
    EXPECT_EQ(combo.SelectString(-1, "pe"), 2);
    EXPECT_EQ(TextOf(combo), "pear");
    // A failed SelectString leaves the current selection at 2.
    EXPECT_EQ(combo.SelectString(-1, "zz"), CB_ERR);
    EXPECT_EQ(combo.GetCurSel(), 2);
    EXPECT_EQ(combo.SetCurSel(1), 1);
    EXPECT_EQ(parent.Count(IDC_ONE, CBN_SELCHANGE), 0); // the program's changes are silent
    // -1 clears the selection and is reported as CB_ERR, not as a failure.
    EXPECT_EQ(combo.SetCurSel(-1), CB_ERR);
    EXPECT_EQ(combo.GetCurSel(), CB_ERR);

    // The user's are not.
    combo.SetCurSel(0);
    combo.SetFocus();
    // Down moves the user's selection from 0 to 1 and raises the only CBN_SELCHANGE.
    SendKey(combo.GetWidget(), Qt::Key_Down);
    EXPECT_EQ(combo.GetCurSel(), 1);
    EXPECT_EQ(parent.Count(IDC_ONE, CBN_SELCHANGE), 1);

    // DeleteString returns how many items remain: 4 - 1 = 3. A bad index gives CB_ERR.
    EXPECT_EQ(combo.DeleteString(0), 3);
    EXPECT_EQ(combo.DeleteString(7), CB_ERR);
    // Each opening and closing of the list reaches the parent once, whether the program or the
    // user does it.
    combo.ShowDropDown(TRUE);
    EXPECT_TRUE(combo.GetDroppedState());
    combo.ShowDropDown(FALSE);
    EXPECT_FALSE(combo.GetDroppedState());
    EXPECT_EQ(parent.Count(IDC_ONE, CBN_DROPDOWN), 1);
    EXPECT_EQ(parent.Count(IDC_ONE, CBN_CLOSEUP), 1);
    combo.ResetContent();
    EXPECT_EQ(combo.GetCount(), 0);
}

TEST(ComboBoxControl, DropDownHasAnEditField)
{
    CRecorder parent;
    CComboBox combo;
    ASSERT_TRUE(
        combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, CRect(10, 10, 200, 200), &parent, IDC_ONE));
    combo.AddString("one");
    // With an edit field, the shown text need not be one of the items.
    combo.SetWindowText("typed");
    EXPECT_EQ(TextOf(combo), "typed");
    combo.SetFocus();
    combo.SetEditSel(0, -1);
    // The whole of "typed" is selected: start 0, end 5.
    EXPECT_EQ(combo.GetEditSel(), MAKELONG(0, 5));
}

TEST(ImageListTest, AddCutsStripsAndMasksTheMaskColour)
{
    // A 32 by 16 white strip holding a red 12 by 12 square in the left 16-pixel cell and a blue
    // one in the right cell.
    Canvas strip(32, 16, kWhite);
    strip.dc.FillSolidRect(2, 2, 12, 12, kRed);
    strip.dc.FillSolidRect(18, 2, 12, 12, kBlue);
    CImageList list;
    ASSERT_TRUE(list.Create(16, 16, ILC_COLOR24 | ILC_MASK, 2, 1));
    // A second Create on the same list fails, and the first list is kept.
    EXPECT_FALSE(list.Create(16, 16, ILC_COLOR24, 1, 1)); // only once
    // The DC's earlier bitmap is put back, so the strip's bitmap is no longer selected there when
    // the list reads it. previous is cleared because it has already been restored.
    strip.dc.SelectObject(strip.previous);
    strip.previous = nullptr;
    // The strip is cut into 16-pixel-wide images: 32 / 16 = 2. The return value is the index of
    // the first image added.
    EXPECT_EQ(list.Add(&strip.bitmap, kWhite), 0);
    EXPECT_EQ(list.GetImageCount(), 2);
    // (0, 0) is white in the strip, and white is the mask colour, so it becomes fully transparent.
    EXPECT_EQ(qAlpha(list.GetImage(0).pixel(0, 0)), 0); // white is transparent
    // (8, 8) of the second image is strip pixel (24, 8), inside the blue square from 18 to 30.
    EXPECT_EQ(ColorRefFromQRgb(list.GetImage(1).pixel(8, 8)), kBlue);

    // Drawing leaves what lies under the transparent pixels.
    Canvas target(40, 20, kGreen);
    // Drawn at (4, 2), target pixel (4, 2) is image pixel (0, 0), which is transparent, so the
    // green stays. Target pixel (10, 8) is image pixel (6, 6), inside the red square.
    EXPECT_TRUE(list.Draw(&target.dc, 0, CPoint(4, 2), ILD_NORMAL));
    EXPECT_EQ(target.At(4, 2), kGreen);
    EXPECT_EQ(target.At(10, 8), kRed);
    // There is no image 5, so nothing is drawn and Draw reports failure.
    EXPECT_FALSE(list.Draw(&target.dc, 5, CPoint(0, 0), ILD_NORMAL));
    // The handle maps back to this same object rather than a temporary one.
    EXPECT_EQ(CImageList::FromHandle(list.GetSafeHandle()), &list);
    EXPECT_TRUE(list.Remove(0));
    EXPECT_EQ(list.GetImageCount(), 1);
}

TEST(ComboBoxControl, ExtendedItemsCarryImagesFromTheImageList)
{
    CRecorder parent;
    CImageList images;
    images.Create(16, 16, ILC_COLOR24 | ILC_MASK, 2, 0);
    Canvas red(16, 16, kRed), blue(16, 16, kBlue);
    red.dc.SelectObject(red.previous);
    red.previous = nullptr;
    blue.dc.SelectObject(blue.previous);
    blue.previous = nullptr;
    images.Add(&red.bitmap, kWhite);
    images.Add(&blue.bitmap, kWhite);

    CComboBoxEx combo;
    ASSERT_TRUE(
        combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(10, 10, 200, 200), &parent, IDC_ONE));
    // SetImageList returns the list it replaced, and there was none.
    EXPECT_EQ(combo.SetImageList(&images), nullptr);
    EXPECT_EQ(combo.GetImageList(), &images);
    char first[] = "Red";
    char second[] = "Blue";
    COMBOBOXEXITEM item{};
    item.mask = CBEIF_TEXT | CBEIF_IMAGE | CBEIF_SELECTEDIMAGE | CBEIF_LPARAM;
    // -1 appends the item at the end.
    item.iItem = -1;
    item.pszText = first;
    item.iImage = item.iSelectedImage = 0;
    item.lParam = 77;
    EXPECT_EQ(combo.InsertItem(&item), 0);
    item.pszText = second;
    item.iImage = item.iSelectedImage = 1;
    // The same structure is reused, so the second item also carries lParam 77.
    EXPECT_EQ(combo.InsertItem(&item), 1);

    char buffer[40] = {};
    COMBOBOXEXITEM read{};
    read.mask = CBEIF_TEXT | CBEIF_IMAGE | CBEIF_LPARAM;
    read.iItem = 1;
    read.pszText = buffer;
    // The buffer's size tells the control how many characters it may write.
    read.cchTextMax = sizeof(buffer);
    ASSERT_TRUE(combo.GetItem(&read));
    EXPECT_STREQ(buffer, "Blue");
    EXPECT_EQ(read.iImage, 1);
    EXPECT_EQ(read.lParam, 77);
    // The extended item's lParam is what GetItemData returns.
    EXPECT_EQ(combo.GetItemData(0), 77u);

    // Only the selected item's image is drawn in the closed box, so blue appears and red doesn't.
    combo.SetCurSel(1);
    const QImage shown = combo.RenderToImage();
    EXPECT_GT(CountColour(shown, kBlue), 100); // the selected item's swatch
    EXPECT_EQ(CountColour(shown, kRed), 0);
}

// ---------------------------------------------------------------------------------------
// List box
// ---------------------------------------------------------------------------------------

TEST(ListBoxControl, ItemsAndSingleSelection)
{
    CRecorder parent;
    CListBox list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | LBS_NOTIFY | LBS_SORT,
                            CRect(10, 10, 200, 200), &parent, IDC_ONE));
    // Sorted without regard to case, the items become Alpha, bravo, charlie.
    list.AddString("charlie");
    list.AddString("Alpha");
    list.AddString("bravo");
    CString text;
    list.GetText(0, text);
    EXPECT_EQ(text, "Alpha");
    // Item 2 is "charlie". It stores the pointer as given, and the same pointer comes back.
    list.SetItemDataPtr(2, &parent);
    EXPECT_EQ(list.GetItemDataPtr(2), &parent);
    EXPECT_EQ(list.SetCurSel(1), 1);
    EXPECT_EQ(list.GetCurSel(), 1);
    // The program's SetCurSel raises no LBN_SELCHANGE.
    EXPECT_EQ(parent.Count(IDC_ONE, LBN_SELCHANGE), 0);
    // The exact search ignores case, so "CHARLIE" finds item 2.
    EXPECT_EQ(list.FindStringExact(-1, "CHARLIE"), 2);
    EXPECT_EQ(list.GetSelCount(), LB_ERR); // a single-selection box

    // A click on an item is the user's selection.
    auto* widget = dynamic_cast<QListWidget*>(list.GetWidget());
    ASSERT_NE(widget, nullptr);
    // Events are run first so the item layout exists and the item's rectangle isn't empty.
    PumpEvents();
    const QRect third = widget->visualItemRect(widget->item(2));
    ASSERT_FALSE(third.isEmpty());
    // Clicking the centre of the third item's rectangle selects it as the user would, with one
    // notification.
    Click(widget->viewport(), third.center());
    EXPECT_EQ(list.GetCurSel(), 2);
    EXPECT_EQ(parent.Count(IDC_ONE, LBN_SELCHANGE), 1);
    // DeleteString returns how many items remain: 3 - 1 = 2.
    EXPECT_EQ(list.DeleteString(0), 2);
    EXPECT_EQ(list.GetCount(), 2);
}

TEST(ListBoxControl, MultipleSelection)
{
    CRecorder parent;
    CListBox list;
    ASSERT_TRUE(
        list.Create(WS_CHILD | WS_VISIBLE | LBS_MULTIPLESEL, CRect(10, 10, 200, 200), &parent, IDC_ONE));
    for (const char* s : {"a", "b", "c", "d"})
        list.AddString(s);
    // Item 1 is selected, and SelItemRange adds items 2 and 3, giving 3 selected.
    list.SetSel(1);
    list.SelItemRange(TRUE, 2, 3);
    EXPECT_EQ(list.GetSelCount(), 3);
    int items[4] = {};
    // GetSelItems writes the selected indexes in order, 1, 2, 3, and returns their number.
    EXPECT_EQ(list.GetSelItems(4, items), 3);
    EXPECT_EQ(items[0], 1);
    EXPECT_EQ(items[2], 3);
    // -1 applies the change to every item, clearing them all.
    list.SetSel(-1, FALSE);
    EXPECT_EQ(list.GetSelCount(), 0);
    // SetCurSel is refused in a multiple-selection box.
    EXPECT_EQ(list.SetCurSel(0), LB_ERR);
}

// ---------------------------------------------------------------------------------------
// Progress bar, slider, spin button
// ---------------------------------------------------------------------------------------

TEST(ProgressControl, PositionStaysInTheRangeAndStepItStartsOver)
{
    CRecorder parent;
    CProgressCtrl bar;
    ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 210, 30), &parent, IDC_ONE));
    int low = -1, high = -1;
    bar.GetRange(low, high);
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 100);
    bar.SetRange32(0, 1000);
    // SetPos returns the previous position, which started at 0.
    EXPECT_EQ(bar.SetPos(400), 0);
    EXPECT_EQ(bar.GetPos(), 400);
    // 5000 is outside the range and is kept to the maximum, 1000. The call still returns the
    // previous 400.
    EXPECT_EQ(bar.SetPos(5000), 400);
    EXPECT_EQ(bar.GetPos(), 1000);
    // Narrowing the range to 10 to 20 pulls the position of 1000 down to 20.
    bar.SetRange(10, 20);
    EXPECT_EQ(bar.GetPos(), 20);
    // SetStep returns the previous step, 10.
    EXPECT_EQ(bar.SetStep(4), 10);
    bar.SetPos(18);
    // StepIt returns the old position, 18. 18 + 4 = 22 passes 20 by 2, so the bar starts over and
    // lands at 12.
    EXPECT_EQ(bar.StepIt(), 18);
    EXPECT_EQ(bar.GetPos(), 12); // past the end: from the start again
    // OffsetPos returns the old 12 and moves the position to 12 + 3 = 15.
    EXPECT_EQ(bar.OffsetPos(3), 12);
    EXPECT_EQ(bar.GetPos(), 15);
}

TEST(SliderControl, UserMovesReachTheParentAsScrollMessages)
{
    CRecorder parent;
    CSliderCtrl slider, vertical;
    ASSERT_TRUE(slider.Create(WS_CHILD | WS_VISIBLE | TBS_HORZ, CRect(10, 10, 210, 40), &parent, IDC_ONE));
    ASSERT_TRUE(
        vertical.Create(WS_CHILD | WS_VISIBLE | TBS_VERT, CRect(220, 10, 250, 210), &parent, IDC_TWO));
    slider.SetRange(0, 50);
    slider.SetPos(10);
    EXPECT_EQ(slider.GetPos(), 10);
    EXPECT_EQ(slider.GetRangeMax(), 50);
    // SetPageSize returns the previous page size, and the new page of 5 is used by PageDown below.
    EXPECT_EQ(slider.SetPageSize(5), 20);
    EXPECT_TRUE(parent.scrolls.empty()); // programmatic moves are silent

    slider.SetFocus();
    // One Right press gives a line step and then the end of tracking, in that order, and moves the
    // position from 10 to 11.
    SendKey(slider.GetWidget(), Qt::Key_Right);
    ASSERT_EQ(parent.scrolls.size(), 2u);
    EXPECT_EQ(parent.scrolls[0],
              std::make_pair(static_cast<UINT>(WM_HSCROLL), static_cast<UINT>(TB_LINEDOWN)));
    EXPECT_EQ(parent.scrolls[1].second, static_cast<UINT>(TB_ENDTRACK));
    EXPECT_EQ(slider.GetPos(), 11);
    // PageDown moves one page of 5, from 11 to 16.
    SendKey(slider.GetWidget(), Qt::Key_PageDown);
    EXPECT_EQ(slider.GetPos(), 16);

    // A vertical track bar's minimum is at the top: Down moves towards the maximum.
    vertical.SetRange(0, 10);
    vertical.SetFocus();
    SendKey(vertical.GetWidget(), Qt::Key_Down);
    EXPECT_EQ(vertical.GetPos(), 1);
    // The last entry is the end-of-tracking message, so the step itself is the one before it.
    EXPECT_EQ(parent.scrolls[parent.scrolls.size() - 2].first, static_cast<UINT>(WM_VSCROLL));
}

TEST(SpinControl, ArrowsStepTheBuddyThroughTheParentsVeto)
{
    CRecorder parent;
    CEdit buddy;
    ASSERT_TRUE(buddy.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(10, 10, 110, 34), &parent, IDC_ONE));
    CSpinButtonCtrl spin;
    ASSERT_TRUE(spin.Create(WS_CHILD | WS_VISIBLE | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS,
                            CRect(0, 0, 16, 24), &parent, IDC_TWO));
    // SetBuddy returns the previous buddy, and there was none.
    EXPECT_EQ(spin.SetBuddy(&buddy), nullptr);
    EXPECT_EQ(spin.GetBuddy(), &buddy);
    // Placed at the buddy's right, inside the room the buddy had.
    CRect b, s;
    buddy.GetWindowRect(&b);
    spin.GetWindowRect(&s);
    // The spin button takes the right part of the buddy's old rectangle. It starts where the
    // shrunken buddy now ends, and together they still span the original 100 pixels.
    EXPECT_EQ(s.left, b.right);
    EXPECT_EQ(s.right - b.left, 100);

    int lower = 0, upper = 0;
    spin.GetRange(lower, upper);
    EXPECT_EQ(lower, 100); // Windows' starting range counts down
    EXPECT_EQ(upper, 0);
    spin.SetRange(0, 1000);
    // With UDS_SETBUDDYINT the position is written into the buddy as text.
    spin.SetPos(999);
    EXPECT_EQ(TextOf(buddy), "999");

    QWidget* w = spin.GetWidget();
    Click(w, QPoint(8, 3)); // the upper half: up
    ASSERT_EQ(parent.deltas.size(), 1u);
    // The notification carries the position before the step, 999, and the step, +1.
    EXPECT_EQ(parent.deltas[0].iPos, 999);
    EXPECT_EQ(parent.deltas[0].iDelta, 1);
    EXPECT_EQ(spin.GetPos(), 1000);
    // The text is written with a thousands separator.
    EXPECT_EQ(TextOf(buddy), "1,000");
    ASSERT_GE(parent.scrolls.size(), 2u);
    EXPECT_EQ(parent.scrolls[0].first, static_cast<UINT>(WM_VSCROLL));
    // The parent gets the new position with SB_THUMBPOSITION, and the last scroll message is
    // SB_ENDSCROLL.
    EXPECT_EQ(parent.scrolls[0].second, static_cast<UINT>(MAKELONG(SB_THUMBPOSITION, 1000)));
    EXPECT_EQ(LOWORD(parent.scrolls.back().second), static_cast<WORD>(SB_ENDSCROLL));

    Click(w, QPoint(8, 3)); // at the top already
    EXPECT_EQ(spin.GetPos(), 1000);
    parent.deltaAnswer = 1; // the parent refuses
    // The lower half steps down, but the parent's nonzero answer stops it, so the position stays
    // at 1000.
    Click(w, QPoint(8, 20));
    EXPECT_EQ(spin.GetPos(), 1000);
    parent.deltaAnswer = 0;
    Click(w, QPoint(8, 20));
    // Once the veto is lifted, the same click steps down to 999.
    EXPECT_EQ(spin.GetPos(), 999);

    // The position is read from the buddy's text.
    buddy.SetWindowText("1,234");
    // The separator is skipped when the number is read back from the buddy's text.
    EXPECT_EQ(spin.GetPos32(), 1234);
    buddy.SetWindowText("abc");
    BOOL error = FALSE;
    // Text that isn't a number sets the error flag.
    spin.GetPos32(&error);
    EXPECT_TRUE(error);
    // GetPos reports the same failure through a nonzero high word.
    EXPECT_NE(HIWORD(static_cast<DWORD>(spin.GetPos())), 0);
}

TEST(SpinControl, WrapsWithTheWrapStyle)
{
    CRecorder parent;
    CSpinButtonCtrl spin;
    ASSERT_TRUE(spin.Create(WS_CHILD | WS_VISIBLE | UDS_WRAP, CRect(10, 10, 26, 34), &parent, IDC_ONE));
    spin.SetRange32(1, 3);
    spin.SetPos32(3);
    // Up from the maximum 3 wraps to the minimum 1; down from 1 wraps back to 3.
    Click(spin.GetWidget(), QPoint(8, 3));
    EXPECT_EQ(spin.GetPos32(), 1);
    Click(spin.GetWidget(), QPoint(8, 20));
    EXPECT_EQ(spin.GetPos32(), 3);
}

// ---------------------------------------------------------------------------------------
// Tooltip
// ---------------------------------------------------------------------------------------

TEST(ToolTipControl, ShowsTheToolsTextWhenTheMouseRestsOnIt)
{
    CRecorder parent;
    CButton button;
    ASSERT_TRUE(button.Create("Tool", WS_CHILD | WS_VISIBLE, CRect(10, 10, 110, 40), &parent, IDC_ONE));
    CToolTipCtrl tip;
    ASSERT_TRUE(tip.Create(&parent));
    EXPECT_FALSE(tip.IsWindowVisible());
    ASSERT_TRUE(tip.AddTool(&button, "Press me"));
    EXPECT_EQ(tip.GetToolCount(), 1);
    CString text;
    tip.GetText(text, &button);
    EXPECT_EQ(text, "Press me");
    // A 10 ms initial delay keeps the wait for the tip short.
    tip.SetDelayTime(TTDT_INITIAL, 10);
    EXPECT_EQ(tip.GetDelayTime(TTDT_INITIAL), 10);

    // The fields are the window, message, wParam, lParam, time and point: a mouse move at (5, 5)
    // inside the button.
    MSG move{button.GetSafeHwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(5, 5), 0, {0, 0}};
    tip.RelayEvent(&move);
    // The tip appears only after the delay, so the test waits for it rather than checking at once.
    ASSERT_TRUE(PumpUntil([&] { return tip.IsWindowVisible() != FALSE; }));
    EXPECT_EQ(TextOf(tip).GetLength(), 0); // the tip's own window text is not the tool's
    MSG press{button.GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5), 0, {0, 0}};
    // A button press over the tool hides the tip at once.
    tip.RelayEvent(&press);
    EXPECT_FALSE(tip.IsWindowVisible());

    // Deactivated, it shows nothing.
    tip.Activate(FALSE);
    // A move elsewhere, then onto the button again, repeats the approach that showed the tip
    // before.
    MSG away{parent.GetSafeHwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(300, 300), 0, {0, 0}};
    tip.RelayEvent(&away);
    tip.RelayEvent(&move);
    PumpEvents();
    // 100 ms is ten times the initial delay, so a tip that was going to show would have appeared
    // by then.
    EXPECT_FALSE(PumpUntil([&] { return tip.IsWindowVisible() != FALSE; }, 100));

    tip.UpdateTipText("Changed", &button);
    tip.GetText(text, &button);
    EXPECT_EQ(text, "Changed");
    // Removing the tool leaves none.
    tip.DelTool(&button);
    EXPECT_EQ(tip.GetToolCount(), 0);
}

// ---------------------------------------------------------------------------------------
// A picture of every control, for a person to look at
// ---------------------------------------------------------------------------------------

TEST(ControlsGallery, RendersEveryKindToAPng)
{
    CRecorder parent;
    CStatic label;
    label.Create("Static text", WS_CHILD | WS_VISIBLE, CRect(10, 10, 150, 30), &parent, 1);
    CEdit edit;
    edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(160, 10, 300, 34), &parent, 2);
    edit.SetWindowText("Edit");
    CButton push, check, radio, group;
    push.Create("Push", WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON, CRect(10, 50, 110, 80), &parent, 3);
    check.Create("Check box", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, CRect(120, 50, 230, 70), &parent, 4);
    check.SetCheck(BST_CHECKED);
    radio.Create("Radio", WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON, CRect(240, 50, 340, 70), &parent, 5);
    group.Create("Group", WS_CHILD | WS_VISIBLE | BS_GROUPBOX, CRect(350, 40, 490, 120), &parent, 6);
    CMFCButton coloured;
    // The button lies inside the group box's rectangle, which runs from 350 to 490 across.
    coloured.Create("MFC button", WS_CHILD | WS_VISIBLE, CRect(360, 60, 480, 90), &parent, 7);
    coloured.SetFaceColor(RGB(0, 123, 204));
    CComboBox combo;
    combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(10, 90, 160, 250), &parent, 8);
    combo.AddString("Combo box");
    combo.SetCurSel(0);
    CListBox list;
    list.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(10, 130, 160, 220), &parent, 9);
    list.AddString("List box");
    list.AddString("Second");
    CProgressCtrl progress;
    progress.Create(WS_CHILD | WS_VISIBLE, CRect(170, 130, 340, 150), &parent, 10);
    progress.SetPos(60);
    CSliderCtrl slider;
    slider.Create(WS_CHILD | WS_VISIBLE | TBS_AUTOTICKS, CRect(170, 160, 340, 190), &parent, 11);
    slider.SetPos(30);
    CEdit buddy;
    buddy.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(170, 200, 260, 224), &parent, 12);
    CSpinButtonCtrl spin;
    // With UDS_ALIGNRIGHT the given rectangle only sets the size; SetBuddy places the spin button
    // at the buddy's right.
    spin.Create(WS_CHILD | WS_VISIBLE | UDS_SETBUDDYINT | UDS_ALIGNRIGHT, CRect(0, 0, 16, 24), &parent, 13);
    spin.SetBuddy(&buddy);
    spin.SetRange(0, 100);
    spin.SetPos(42);
    // Pending events run before rendering, so the picture shows the controls' final state.
    PumpEvents();

    const QImage image = parent.RenderToImage();
    ASSERT_FALSE(image.isNull());
    // The picture is written beside the test program, where a person can find it.
    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath("ControlsGallery.png");
    EXPECT_TRUE(image.save(path, "PNG"));
    // The coloured button's face shows where it was put.
    EXPECT_EQ(PixelAt(image, 365, 65), RGB(0, 123, 204));
}
