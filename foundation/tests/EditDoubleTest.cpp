// The number edit driven offscreen with real key and mouse events: its key rules, clipboard
// commands, range checks, the messages it posts to its parent and to the main window, and
// its in-place mode.
#include "foundation/EditDouble.h"
#include "foundation/WindowMessages.h"
#include "foundation/tests/NumericEditDriver.h"
#include "platform/core/WinApp.h"
#include "platform/ui/ModalHook.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Each edit the fixture makes, and the in-place editor, gets this control id. The update message's
// low word carries it, and the bound-edit test uses IDC_NUMBER + 1 so that its plain edit has an
// id of its own.
constexpr UINT IDC_NUMBER = 1201;
// The id of the window that stands in for a list in the in-place tests. The end-of-edit
// notification's idFrom is expected to equal it.
constexpr UINT IDC_LIST = 1300;

using namespace NumericEditDriver;

// The application's main window and the edits' parent: it writes down the registered
// messages it is posted and the end-of-edit notifications of in-place editors.
class CHost : public CWnd
{
public:
    // One record for each registered message the host is posted, kept in order of arrival. Tests
    // read posted[0], posted.back(), or a count by message.
    struct Posted
    {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    std::vector<Posted> posted;
    // Copies the LVN_ENDLABELEDIT fields while the notification is handled, so the record keeps
    // its own text. hasText separates a null pszText (a cancelled edit) from an empty one.
    struct EndEdit
    {
        UINT_PTR from;
        int item;
        int subItem;
        bool hasText;
        std::string text;
        LPARAM lParam;
    };
    std::vector<EndEdit> ended;

    // The window is made visible at once, so the edits have a real parent and focus can move back
    // to it; host.SetFocus() is how tests make an edit lose focus.
    CHost()
    {
        CreateEx(0, nullptr, "Host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(60, 60, 460, 360), nullptr, 0);
    }

    // Adds the bool of each match, 0 or 1. For example, two UM_EDIT_UPDATE records and one
    // UM_EDITBOX_FOCUS_DATA record give 2 for UM_EDIT_UPDATE.
    int Count(UINT message) const
    {
        int n = 0;
        for (const Posted& p : posted)
            n += p.message == message;
        return n;
    }

    // The three handlers only record the message through Note; the message map below routes the
    // registered messages to them.
    LRESULT OnEditUpdate(WPARAM wParam, LPARAM lParam) { return Note(UM_EDIT_UPDATE, wParam, lParam); }
    LRESULT OnFocusData(WPARAM wParam, LPARAM lParam) { return Note(UM_EDITBOX_FOCUS_DATA, wParam, lParam); }
    LRESULT OnKillFocusData(WPARAM wParam, LPARAM lParam)
    {
        return Note(UM_EDITBOX_KILL_FOCUS_DATA, wParam, lParam);
    }

    // The cast happens before hdr.code is checked, but hdr is the first member of NMLVDISPINFO, so
    // reading the code is valid for any notification. Only LVN_ENDLABELEDIT is recorded and
    // answered TRUE; every other code goes to CWnd.
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        const auto* info = reinterpret_cast<const NMLVDISPINFO*>(lParam);
        if (info->hdr.code == LVN_ENDLABELEDIT)
        {
            // A null pszText is stored as empty text with hasText false, so "cancelled" and "ended
            // with empty text" stay distinguishable.
            ended.push_back({info->hdr.idFrom, info->item.iItem, info->item.iSubItem,
                             info->item.pszText != nullptr, info->item.pszText ? info->item.pszText : "",
                             info->item.lParam});
            return TRUE;
        }
        return CWnd::OnNotify(wParam, lParam, pResult);
    }

private:
    // Appends the message with its parameters and returns 0 as the handler's result.
    LRESULT Note(UINT message, WPARAM wParam, LPARAM lParam)
    {
        posted.push_back({message, wParam, lParam});
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CHost, CWnd)
ON_REGISTERED_MESSAGE(UM_EDIT_UPDATE, &CHost::OnEditUpdate)
ON_REGISTERED_MESSAGE(UM_EDITBOX_FOCUS_DATA, &CHost::OnFocusData)
ON_REGISTERED_MESSAGE(UM_EDITBOX_KILL_FOCUS_DATA, &CHost::OnKillFocusData)
END_MESSAGE_MAP()

class EditDoubleTest : public EditFixture<CEditDouble, CHost>
{
protected:
    EditDoubleTest() : EditFixture("EditDoubleTest") {}
    // The fixture calls this to make each edit: a bordered, auto-scrolling child of host at a
    // fixed place with id IDC_NUMBER. It returns false when Create fails.
    bool CreateEdit(CEditDouble& e) override
    {
        return e.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, CRect(10, 10, 210, 34), &host,
                        IDC_NUMBER) != FALSE;
    }
};
} // namespace

// ---------------------------------------------------------------------------------------
// Showing values
// ---------------------------------------------------------------------------------------

TEST_F(EditDoubleTest, ShowsNoValueUntilOneIsSetThenTheFormattedNumber)
{
    CEditDouble& e = Make();
    // Before any value is set, the text reads "n/a" and GetValue returns DBL_MAX, the no-value
    // mark. A NaN set later returns the edit to the same state.
    EXPECT_EQ(TextOf(e), "n/a");
    EXPECT_EQ(e.GetValue(), DBL_MAX);
    e.SetValue(1.5);
    EXPECT_EQ(TextOf(e), "1.500");
    EXPECT_EQ(e.GetValue(), 1.5);
    e.SetValue(-2.25);
    EXPECT_EQ(TextOf(e), "-2.250");
    e.SetValue(std::nan(""));
    EXPECT_EQ(TextOf(e), "n/a");
    EXPECT_EQ(e.GetValue(), DBL_MAX);
    // Values beyond what the width holds show its largest number.
    e.SetValue(1e15);
    // The default layout is 12 characters: eight integer digits, the point and three decimals.
    // 1e15 cannot fit, so the text is the largest number that does, and the limit reads 12.
    EXPECT_EQ(TextOf(e), "99999999.999");
    EXPECT_EQ(e.GetLimitText(), 12u);
    EXPECT_EQ(Updates(), 0); // the program's values are not the user's changes
}

TEST_F(EditDoubleTest, FormatOptionsShapeTheText)
{
    // name labels failures, setUp is passed to Make (nullptr keeps the defaults), then value is
    // set and text is expected.
    struct Case
    {
        const char* name;
        std::function<void(CEditDouble&)> setUp;
        double value;
        const char* text;
    };
    const Case cases[] = {
        {"plus sign", [](CEditDouble& e) { e.SetPlusSign(TRUE); }, 1.5, "+1.500"},
        {"fixed", [](CEditDouble& e) { e.SetFixedFormat(TRUE); }, 1.5, "00000001.500"},
        {"fixed negative", [](CEditDouble& e) { e.SetFixedFormat(TRUE); }, -1.5, "-0000001.500"},
        {"units", [](CEditDouble& e) { e.SetUnits(" m"); }, 2.0, "2.000 m"},
        {"two decimals in six", [](CEditDouble& e) { e.SetFormat(2, 6, 3); }, 12.345, "12.35"},
        {"no decimals", [](CEditDouble& e) { e.SetDecimals(0); }, 7.6, "8"},
        // A value of almost nothing shows as 0 shows, in every format; one that rounds away
        // from 0 keeps its sign.
        {"a hair below 0", nullptr, -1e-9, "0.000"},
        {"below 0 by less than the decimals", nullptr, -0.0004, "0.000"},
        {"below 0 by a last decimal", nullptr, -0.0006, "-0.001"},
        {"two decimals", [](CEditDouble& e) { e.SetFormat(2, 6, 3); }, -0.004, "0.00"},
        {"two decimals, rounding away", [](CEditDouble& e) { e.SetFormat(2, 6, 3); }, -0.006, "-0.01"},
        {"plus sign at a hair below 0", [](CEditDouble& e) { e.SetPlusSign(TRUE); }, -1e-9, "+0.000"},
        {"fixed at a hair below 0", [](CEditDouble& e) { e.SetFixedFormat(TRUE); }, -0.0004, "00000000.000"},
        {"no decimals at -0.4", [](CEditDouble& e) { e.SetDecimals(0); }, -0.4, "0"},
    };
    for (const Case& c : cases)
    {
        CEditDouble& e = Make(c.setUp);
        e.SetValue(c.value);
        EXPECT_EQ(TextOf(e), c.text) << c.name;
    }
}

TEST_F(EditDoubleTest, EnabledStateAndBindingToAnExistingEdit)
{
    CEditDouble& e = Make();
    e.SetValue(3.0);
    // Disabling shows "n/a" but keeps the value: enabling again brings back "3.000".
    e.SetEnabled(FALSE);
    EXPECT_EQ(TextOf(e), "n/a");
    EXPECT_FALSE(e.IsWindowEnabled());
    e.SetEnabled(TRUE);
    EXPECT_EQ(TextOf(e), "3.000");
    EXPECT_TRUE(e.IsWindowEnabled());

    // A value and read-only mode set before the window exists apply when it is bound.
    CEdit plain;
    ASSERT_TRUE(plain.Create(WS_CHILD | WS_VISIBLE, CRect(10, 40, 210, 64), &host, IDC_NUMBER + 1));
    plain.SetWindowText("junk");
    // UnsubclassWindow detaches the plain CEdit from its handle, so CEditDouble can subclass it.
    // The value and read-only flag stored on the unbound object then replace "junk" and set
    // ES_READONLY.
    const HWND h = plain.UnsubclassWindow();
    CEditDouble bound;
    bound.SetValue(4.5);
    bound.SetReadOnly(TRUE);
    ASSERT_TRUE(bound.SubclassWindow(h));
    EXPECT_EQ(TextOf(bound), "4.500");
    EXPECT_TRUE(bound.GetStyle() & ES_READONLY);
}

// ---------------------------------------------------------------------------------------
// Key rules
// ---------------------------------------------------------------------------------------

TEST_F(EditDoubleTest, KeysEditTheTextSoThatItStaysANumber)
{
    // Bit flags, so a case can combine them, as FIXED | PLUS in the last row.
    enum Options
    {
        FREE = 0,
        FIXED = 1,
        PLUS = 2
    };
    // Each case gives the starting text and selection, the keys typed (where "\b" is backspace),
    // and the text and caret expected afterwards.
    struct Case
    {
        const char* name;
        int options;
        const char* start;
        int selStart, selEnd;
        const char* keys;
        const char* text;
        int caret;
    };
    const Case cases[] = {
        {"digits and a point", FREE, "", 0, 0, "12.5", "12.5", 4},
        {"typing replaces the selection", FREE, "1.500", 0, 5, "7", "7", 1},
        {"no fourth decimal", FREE, "12.345", 6, 6, "6", "12.345", 6},
        {"digits overwrite full decimals", FREE, "12.345", 3, 3, "9", "12.945", 4},
        {"a leading zero is supplied", FREE, "", 0, 0, ".5", "0.5", 3},
        {"a point with one present moves past it", FREE, "12.5", 0, 0, ".", "12.5", 3},
        {"a point cuts surplus decimals", FREE, "123456", 2, 2, ".", "12.345", 3},
        {"minus only at the front", FREE, "5", 1, 1, "-", "5", 1},
        {"minus at the front", FREE, "5", 0, 0, "-", "-5", 1},
        {"digits go after the sign", FREE, "-5", 0, 0, "3", "-35", 2},
        {"plus needs the plus sign", FREE, "5", 0, 0, "+", "5", 0},
        {"backspace keeps a digit before the point", FREE, "5.25", 1, 1, "\b", "0.25", 0},
        {"a lone zero gives way to a digit", FREE, "5.25", 1, 1, "\b7", "7.25", 1},
        {"backspace with a selection takes only it", FREE, "123", 1, 2, "\b", "13", 1},
        {"letters are ignored", FREE, "12", 2, 2, "ab", "12", 2},
        {"blank steps right and over the point", FREE, "12.5", 1, 1, "  ", "12.5", 4},
        {"nothing past the text limit", FREE, "12345678901", 11, 11, "23", "123456789012", 12},
        {"plus supplied before a first digit", PLUS, "", 0, 0, "5", "+5", 2},
        {"plus and zero supplied before a point", PLUS, "", 0, 0, ".", "+0.", 3},
        {"backspace over a minus leaves plus", PLUS, "-5", 1, 1, "\b", "+5", 1},
        {"fixed: digits, point, decimals", FIXED, "00000001.500", 0, 12, "52.7", "00000052.700", 10},
        {"fixed: backspace zeroes and jumps the point", FIXED, "00000001.500", 9, 9, "\b", "00000000.500", 7},
        {"fixed: blank jumps the point", FIXED, "00000001.500", 7, 7, "  ", "00000001.500", 10},
        {"fixed: no digit at the point", FIXED, "00000001.500", 8, 8, "3", "00000001.500", 8},
        {"fixed: decimals overwrite", FIXED, "00000001.500", 9, 9, "75", "00000001.750", 11},
        {"fixed: minus replaces a leading zero", FIXED, "00000001.500", 0, 0, "-", "-0000001.500", 1},
        {"fixed plus: backspace keeps the sign", FIXED | PLUS, "+0000001.500", 1, 1, "\b", "+0000001.500", 0},
    };
    // A fresh edit for each case. The options are applied through Make's setup callback.
    for (const Case& c : cases)
    {
        CEditDouble& e = Make([&](CEditDouble& d) {
            d.SetFixedFormat((c.options & FIXED) != 0);
            d.SetPlusSign((c.options & PLUS) != 0);
        });
        // SetWindowText skips the key rules, so start texts such as "123456" can be placed
        // directly.
        e.SetWindowText(c.start);
        e.SetSel(c.selStart, c.selEnd);
        Type(e, c.keys);
        EXPECT_EQ(TextOf(e), c.text) << c.name;
        EXPECT_EQ(CaretOf(e), c.caret) << c.name;
    }
}

TEST_F(EditDoubleTest, SignsAndPointsAsTheOptionsAllow)
{
    CEditDouble& noSign = Make([](CEditDouble& e) { e.SetSignAllowed(FALSE); });
    noSign.SetWindowText("5");
    noSign.SetSel(0, 0);
    Type(noSign, "-");
    EXPECT_EQ(TextOf(noSign), "5");

    // With no decimals the point is ignored and the 3 is appended, so "12" becomes "123".
    CEditDouble& whole = Make([](CEditDouble& e) { e.SetDecimals(0); });
    whole.SetWindowText("12");
    whole.SetSel(2, 2);
    Type(whole, ".3");
    EXPECT_EQ(TextOf(whole), "123");

    // "n/a" is no number: typing starts a new one.
    CEditDouble& empty = Make();
    empty.SetSel(1, 1);
    Type(empty, "4");
    EXPECT_EQ(TextOf(empty), "4");
    EXPECT_EQ(empty.GetValue(), 4.0);

    // Units stay at the end while the number is typed.
    CEditDouble& units = Make([](CEditDouble& e) { e.SetUnits(" m"); });
    units.SetValue(1.5);
    // Caret 5 is after the last decimal of "1.500 m". Backspace removes the 0, then 7 takes its
    // place, and " m" stays at the end.
    units.SetSel(5, 5);
    Type(units, "\b7");
    EXPECT_EQ(TextOf(units), "1.507 m");
    EXPECT_EQ(units.GetValue(), 1.507);
}

// ---------------------------------------------------------------------------------------
// Messages
// ---------------------------------------------------------------------------------------

TEST_F(EditDoubleTest, ChangedValuesArePostedToTheParent)
{
    CEditDouble& e = Make();
    e.SetValue(12.0);
    e.SetSel(2, 2);
    Type(e, "3");
    EXPECT_EQ(TextOf(e), "123.000");
    ASSERT_EQ(Updates(), 1);
    // EditUpdateWParam builds the expected wParam; its low word is the control id and lParam is 0.
    EXPECT_EQ(host.posted[0].wParam, EditUpdateWParam(IDC_NUMBER));
    EXPECT_EQ(LOWORD(host.posted[0].wParam), IDC_NUMBER);
    EXPECT_EQ(host.posted[0].lParam, 0);
    EXPECT_EQ(e.GetValue(), 123.0);
    EXPECT_TRUE(e.GetModified());

    // Keys that move the caret or leave the value as it was post nothing.
    Type(e, " ");
    e.SetSel(7, 7);
    Type(e, "0");
    EXPECT_EQ(Updates(), 1);
    e.SetModified(FALSE);
    EXPECT_FALSE(e.GetModified());
}

TEST_F(EditDoubleTest, TheMaximumRefusesDigitsThatOvershootForGood)
{
    CEditDouble& e = Make([](CEditDouble& d) { d.SetMaximum(360.0); });
    e.SetWindowText("");
    // No digit after "40" can bring 400 or more back under 360, so the 0 is refused. Likewise
    // "-95" is below -90 and its 5 is refused.
    Type(e, "400");
    EXPECT_EQ(TextOf(e), "40");
    EXPECT_EQ(CaretOf(e), 2);

    CEditDouble& lat = Make([](CEditDouble& d) { d.SetRange(-90.0, 90.0); });
    lat.SetWindowText("");
    Type(lat, "-95");
    EXPECT_EQ(TextOf(lat), "-9");
}

TEST_F(EditDoubleTest, AMinimumLetsTheUserTypeUpToItAndHoldsAtFocusLoss)
{
    CEditDouble& e = Make([](CEditDouble& d) { d.SetMinimum(10.0); });
    e.SetFocus();
    e.SetSel(0, -1);
    Type(e, "50");
    EXPECT_EQ(TextOf(e), "50");

    // The minimum is not enforced while typing, because more digits can still reach 10. It is
    // enforced at focus loss, where "5" becomes 10.000, and the update is posted, so Pump runs
    // before the check.
    e.SetSel(0, -1);
    Type(e, "5");
    EXPECT_EQ(TextOf(e), "5");
    host.SetFocus(); // focus lost: the value comes back into the range
    EXPECT_EQ(TextOf(e), "10.000");
    EXPECT_EQ(e.GetValue(), 10.0);
    Pump();
    EXPECT_EQ(host.posted.back().message, UM_EDIT_UPDATE);
}

TEST_F(EditDoubleTest, FocusSelectsAllAndTellsTheMainWindow)
{
    CEditDouble& e = Make();
    e.SetValue(2.5);
    e.SetFocus();
    Pump();
    EXPECT_EQ(host.Count(UM_EDITBOX_FOCUS_DATA), 1);
    // Focus selects all five characters of "2.500".
    int start = -1, end = -1;
    e.GetSel(start, end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 5);

    // A click right after the focus came selects everything again.
    e.SetSel(2, 2);
    QWidget* w = e.GetWidget();
    // Only the release is sent. The whole text, five characters, is selected again.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
    e.GetSel(start, end);
    EXPECT_EQ(end - start, 5);

    // Focus lost: the text is shown formatted again and the changed mark goes.
    e.SetSel(0, -1);
    Type(e, "7.");
    EXPECT_TRUE(e.GetModified());
    // Focus loss formats "7." as "7.000" and clears the modified flag.
    host.SetFocus();
    EXPECT_EQ(TextOf(e), "7.000");
    EXPECT_FALSE(e.GetModified());

    // Read-only controls do not ask for the main window's attention.
    CEditDouble& readOnly = Make([](CEditDouble& d) { d.SetReadOnly(TRUE); });
    readOnly.SetFocus();
    Pump();
    EXPECT_EQ(host.Count(UM_EDITBOX_FOCUS_DATA), 0);
}

TEST_F(EditDoubleTest, DestroyingTheControlTellsTheMainWindow)
{
    Make();
    // Resetting the fixture's edit destroys the window. The kill-focus notice is posted, so it is
    // counted after Pump.
    edit.reset();
    Pump();
    EXPECT_EQ(host.Count(UM_EDITBOX_KILL_FOCUS_DATA), 1);
}

// ---------------------------------------------------------------------------------------
// Clipboard and popup menu
// ---------------------------------------------------------------------------------------

TEST_F(EditDoubleTest, CuttingEverythingLeavesZero)
{
    CEditDouble& e = Make();
    e.SetValue(12.345);
    e.SetSel(0, -1);
    // Cutting everything leaves "0" rather than an empty text, and the clipboard gets the cut
    // characters. In the fixed format the result is the full zero layout.
    Control(e, 'X');
    EXPECT_EQ(TextOf(e), "0");
    EXPECT_EQ(e.GetValue(), 0.0);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "12.345");
    EXPECT_EQ(Updates(), 1);

    CEditDouble& fixed = Make([](CEditDouble& d) { d.SetFixedFormat(TRUE); });
    fixed.SetValue(7.0);
    fixed.SetSel(0, -1);
    Control(fixed, 'X');
    EXPECT_EQ(TextOf(fixed), "00000000.000");
}

TEST_F(EditDoubleTest, CuttingPartKeepsANumber)
{
    struct Case
    {
        const char* name;
        bool fixed;
        const char* start;
        int selStart, selEnd;
        const char* text;
        const char* cut;
    };
    // Cutting "12" leaves ".345", and a 0 is supplied before the point. In the fixed format the
    // cut places become zeros.
    const Case cases[] = {
        {"a leading zero before the point", false, "12.345", 0, 2, "0.345", "12"},
        {"decimals", false, "12.345", 3, 5, "12.5", "34"},
        {"fixed: the places become zeros", true, "00000012.345", 6, 8, "00000000.345", "12"},
    };
    for (const Case& c : cases)
    {
        CEditDouble& e = Make([&](CEditDouble& d) { d.SetFixedFormat(c.fixed); });
        e.SetWindowText(c.start);
        e.SetSel(c.selStart, c.selEnd);
        Control(e, 'X');
        EXPECT_EQ(TextOf(e), c.text) << c.name;
        EXPECT_EQ(QGuiApplication::clipboard()->text(), c.cut) << c.name;
    }
}

TEST_F(EditDoubleTest, DeleteClearsTheSelectionWithoutTheClipboard)
{
    CEditDouble& e = Make();
    e.SetValue(8.25);
    QGuiApplication::clipboard()->setText("kept");
    e.SetSel(0, -1);
    // Delete with a full selection acts like cut but leaves the clipboard's "kept". Without a
    // selection it does nothing at all, not even delete the next character.
    Press(e, Qt::Key_Delete);
    EXPECT_EQ(TextOf(e), "0");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "kept");
    EXPECT_EQ(Updates(), 1);
    // Without a selection Delete changes nothing.
    e.SetWindowText("8.25");
    e.SetSel(1, 1);
    Press(e, Qt::Key_Delete);
    EXPECT_EQ(TextOf(e), "8.25");
}

TEST_F(EditDoubleTest, PastingANumberFormatsIt)
{
    QGuiApplication::clipboard()->setText("42.5");
    CEditDouble& e = Make();
    e.SetValue(1.0);
    e.SetSel(0, -1);
    Control(e, 'V');
    EXPECT_EQ(TextOf(e), "42.500");
    EXPECT_EQ(e.GetValue(), 42.5);
    EXPECT_EQ(Updates(), 1);

    // What is no number is not pasted, so the value is not lost.
    QGuiApplication::clipboard()->setText("abc");
    e.SetSel(0, -1);
    Control(e, 'V');
    EXPECT_EQ(TextOf(e), "42.500");

    // Insert pastes too; the fixed format lays the whole text out again.
    QGuiApplication::clipboard()->setText("42.5");
    CEditDouble& fixed = Make([](CEditDouble& d) { d.SetFixedFormat(TRUE); });
    fixed.SetValue(3.0);
    fixed.SetSel(0, -1);
    // Insert pastes like Ctrl+V. The fixed format lays the pasted value out at full width.
    Press(fixed, Qt::Key_Insert);
    EXPECT_EQ(TextOf(fixed), "00000042.500");

    // A long number is cut to what fits the text limit.
    QGuiApplication::clipboard()->setText("123456789012345");
    // Six characters with two decimals leave three integer places, so 123456789012345 is shown as
    // the largest fitting value, 999.99.
    CEditDouble& narrow = Make([](CEditDouble& d) { d.SetFormat(2, 6); });
    narrow.SetWindowText("");
    Control(narrow, 'V');
    EXPECT_EQ(TextOf(narrow), "999.99"); // 123456 is more than six places hold
}

TEST_F(EditDoubleTest, ReadOnlyCopiesButTakesNoEdits)
{
    CEditDouble& e = Make([](CEditDouble& d) { d.SetReadOnly(TRUE); });
    e.SetValue(6.5);
    e.SetSel(0, -1);
    Control(e, 'C');
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "6.500");
    // On a read-only edit, typing, cut, paste and Delete all leave "6.500" and post no update.
    Type(e, "9");
    Control(e, 'X');
    QGuiApplication::clipboard()->setText("1");
    Control(e, 'V');
    Press(e, Qt::Key_Delete);
    EXPECT_EQ(TextOf(e), "6.500");
    EXPECT_EQ(Updates(), 0);

    // Its popup menu greys Cut and Paste: choosing Paste is no choice the menu offers.
    const auto choosePaste = [&e] {
        ModalHook::AnswerMenu(ID_EDIT_PASTE);
        e.SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(5, 5));
    };
    EXPECT_NONFATAL_FAILURE(choosePaste(), "no enabled item");
    EXPECT_EQ(TextOf(e), "6.500");
    ModalHook::AnswerMenu(ID_EDIT_COPY);
    QGuiApplication::clipboard()->setText("");
    // Copy from the menu copies only the selection, here "6".
    e.SetSel(0, 1);
    e.SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "6");
}

TEST_F(EditDoubleTest, PopupMenuCutsCopiesAndPastes)
{
    CEditDouble& e = Make();
    e.SetValue(5.5);
    e.SetSel(0, -1);
    // The menu answer must be set before the right click opens the menu. Shown() records each menu
    // with its items joined by newlines.
    ModalHook::AnswerMenu(ID_EDIT_CUT);
    QWidget* w = e.GetWidget();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)),
                        Qt::RightButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
    ASSERT_FALSE(ModalHook::Shown().empty());
    EXPECT_EQ(ModalHook::Shown().back().kind, MODAL_RECORD::Menu);
    EXPECT_EQ(ModalHook::Shown().back().text, "Cut\nCopy\nPaste");
    EXPECT_EQ(TextOf(e), "0");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "5.500");
    EXPECT_EQ(Updates(), 1);

    e.SetSel(0, -1);
    ModalHook::AnswerMenu(ID_EDIT_PASTE);
    e.SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(TextOf(e), "5.500");
    EXPECT_EQ(Updates(), 2);

    // A dismissed menu changes nothing.
    ModalHook::AnswerMenu(0);
    e.SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(Updates(), 2);
}

// ---------------------------------------------------------------------------------------
// In-place editing
// ---------------------------------------------------------------------------------------

namespace
{
// A plain CWnd acts as the list. SetInPlace, called before Create, gives the item 3, sub-item 2
// and starting text. Pump lets pending events run before tests look at focus and selection.
struct InPlace
{
    CWnd list;
    CEditDouble edit;

    InPlace(CWnd* host, int width = 60)
    {
        list.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(10, 50, 310, 250), host, IDC_LIST);
        edit.SetInPlace(3, 2, "1.25");
        edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, CRect(20, 20, 20 + width, 40), &list,
                    IDC_NUMBER);
        Pump();
    }
};
} // namespace

TEST_F(EditDoubleTest, InPlaceEditorStartsSelectedAndEndsWithTheListNotification)
{
    InPlace cell(&host);
    EXPECT_EQ(TextOf(cell.edit), "1.25");
    EXPECT_EQ(CWnd::GetFocus(), &cell.edit);
    int start = -1, end = -1;
    cell.edit.GetSel(start, end);
    EXPECT_EQ(end - start, 4);
    Type(cell.edit, "7.5");
    Pump();
    // In place, the update goes to the edit's parent, the list, so the host counts none.
    EXPECT_EQ(host.Count(UM_EDIT_UPDATE), 0); // posted to the list, its parent
    // Enter ends the edit: the host gets LVN_ENDLABELEDIT from IDC_LIST with the item, the
    // sub-item, the typed text and lParam FALSE, and the edit destroys its window.
    Type(cell.edit, "\r");
    ASSERT_EQ(host.ended.size(), 1u);
    EXPECT_EQ(host.ended[0].from, IDC_LIST);
    EXPECT_EQ(host.ended[0].item, 3);
    EXPECT_EQ(host.ended[0].subItem, 2);
    EXPECT_TRUE(host.ended[0].hasText);
    EXPECT_EQ(host.ended[0].text, "7.5");
    EXPECT_EQ(host.ended[0].lParam, FALSE);
    EXPECT_EQ(cell.edit.GetSafeHwnd(), nullptr); // it destroyed itself
}

TEST_F(EditDoubleTest, InPlaceEscapeCancelsAndTabIsReported)
{
    {
        InPlace cell(&host);
        Type(cell.edit, "9");
        // Escape reports a null text and marks the edit as cancelled.
        SendKey(cell.edit.GetWidget(), Qt::Key_Escape, Qt::NoModifier, "\x1b");
        ASSERT_EQ(host.ended.size(), 1u);
        EXPECT_FALSE(host.ended[0].hasText);
        EXPECT_TRUE(cell.edit.WasCancelled());
    }
    {
        InPlace cell(&host);
        SendKey(cell.edit.GetWidget(), Qt::Key_Tab, Qt::NoModifier, "\t");
        // host.ended accumulates across both blocks, so the second record is at index 1. Tab
        // reports the unchanged "1.25" with lParam TRUE.
        ASSERT_EQ(host.ended.size(), 2u);
        EXPECT_EQ(host.ended[1].text, "1.25");
        EXPECT_EQ(host.ended[1].lParam, TRUE);
    }
}

TEST_F(EditDoubleTest, InPlaceEditorWidensToItsTextWithinTheList)
{
    InPlace cell(&host, 30);
    CRect before;
    cell.edit.GetWindowRect(&before);
    cell.edit.SetSel(0, -1);
    Type(cell.edit, "12345678.123");
    CRect after;
    cell.edit.GetWindowRect(&after);
    EXPECT_GT(after.Width(), before.Width());
    CRect list;
    cell.list.GetWindowRect(&list);
    // The edit grows to fit its text but its right edge stays within the list's.
    EXPECT_LE(after.right, list.right);
}
