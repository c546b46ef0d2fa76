/*
 * CEditDouble is a single-line edit that holds a double and keeps its text a valid number while
 * the user types. ApplyChar copies the format members into a NumberLayout. It then passes
 * ApplyKey, AtofC and the bounds to the base class's TypeKey, which applies one key to the number
 * text with the units split off. PasteText and DeleteText rebuild the text themselves, and the
 * right-click menu routes to them through TrackChange. DBL_MAX stands for no value throughout:
 * SetValue shows it as the not-available text, and the optional-valued overrides turn it into an
 * empty optional.
 */
#include "foundation/EditDouble.h"

#include "foundation/EditMenu.h"
#include "foundation/TextFunctions.h"
#include "foundation/WindowMessages.h"

#include <algorithm>
#include <cmath>
#include <cstring>

IMPLEMENT_DYNAMIC(CEditDouble, CNumericEdit)

BEGIN_MESSAGE_MAP(CEditDouble, CNumericEdit)
ON_WM_RBUTTONUP()
ON_WM_SETFOCUS()
END_MESSAGE_MAP()

namespace
{
// Gives the functions in this unnamed namespace the base class's static sign check without
// qualifying every call.
bool IsSign(char c)
{
    return CNumericEdit::IsSign(c);
}

// How the number text is laid out while the user types.
struct NumberLayout
{
    // Text limit: the most characters the number part may hold, sign and point included.
    int limit;
    int decimals;
    // Index of the point in fixed format, counted from the text's start, sign included.
    int decimalPos;
    // Positive values show a leading '+', so a '+' is put in before digits typed at the front.
    bool plusSign;
    bool signAllowed;
    // Fixed format keeps the zero-padded layout, so digits overwrite in place instead of
    // inserting.
    bool fixed;
};

// Applies one typed character to the number text (units split off): the selection
// [selStart, selEnd) goes first, then the key acts at the caret. False when the key is refused
// or does nothing, leaving `number` as it was; otherwise `caret` is where the caret goes.
bool ApplyKey(const NumberLayout& f, char key, CString& number, int selStart, int selEnd, int& caret)
{
    // Works on a copy so that every refusal below leaves the caller's text untouched.
    CString n = number;
    const bool hadSelection = selEnd > selStart;
    if (hadSelection)
        n.Delete(selStart, selEnd - selStart);
    // After the selection is deleted, the key acts where the selection began.
    int c = selStart;
    const auto len = [&n] { return n.GetLength(); };
    const auto signLen = [&n] { return !n.IsEmpty() && IsSign(n[0]) ? 1 : 0; };

    if (key == '\b')
    {
        if (hadSelection)
        {
            // With a selection only the selection goes.
        }
        else if (c == 0)
            return false;
        else if (f.fixed)
        {
            // In fixed format Backspace zeroes the digit before the caret and steps over the
            // point. With decimals 3 and point at 8, "00000012.500" with the caret at 9 moves to
            // 8, sets index 7 to '0' and gives "00000010.500", caret 7.
            if (n[c - 1] == '.')
            {
                --c;
                if (c == 0)
                    return false;
            }
            n.SetAt(c - 1, (c - 1 == 0 && f.plusSign) ? '+' : '0');
            --c;
        }
        else if (c == 1 && f.plusSign && IsSign(n[0]))
            n.SetAt(0, '+');
        else
        {
            // Free format deletes the character before the caret. Deleting the '1' of "1.5" leaves
            // ".5"; the point then sits right after the (absent) sign, so a '0' goes back in:
            // "0.5", caret 0.
            n.Delete(c - 1);
            --c;
            // A number keeps a digit before its point.
            const int point = n.Find('.');
            if (point >= 0 && point == signLen())
                n.Insert(point, '0');
        }
    }
    else if (key == ' ')
    {
        // Blank moves the caret right within the text and the limit, and jumps two places when the
        // caret is on a point so it lands on the digit after it. At the end it does nothing unless
        // it just replaced a selection.
        const int end = std::min(len(), f.limit);
        if (c < end)
            c += (n[c] == '.' && c + 1 < end) ? 2 : 1;
        else if (!hadSelection)
            return false;
    }
    else if (key == '+' || key == '-')
    {
        // A sign is taken only at the front and only when signs are allowed; '+' also needs the
        // plus-sign layout.
        if (c != 0 || !f.signAllowed || (key == '+' && !f.plusSign))
            return false;
        // An existing sign is replaced. In fixed format a leading pad '0' is replaced too, so the
        // width does not grow.
        if (signLen() == 1 || (f.fixed && !n.IsEmpty() && n[0] == '0'))
            n.SetAt(0, key);
        else if (len() < f.limit)
            n.Insert(0, key);
        else
            return false;
        c = 1;
    }
    else if (key == '.')
    {
        // With no decimals the point has no place.
        if (f.decimals <= 0)
            return false;
        const int point = n.Find('.');
        if (f.fixed)
        {
            // Fixed format: a point already left of the caret means the caret is in the fraction,
            // so the key is refused. A caret on the point just steps past it.
            if (point >= 0 && point < c)
                return false;
            if (point == c)
                c = point + 1;
            else if (c < f.decimalPos)
            {
                // The digits typed so far become the whole part, right-aligned on the point;
                // the digits after the caret become the decimals.
                const int sl = (signLen() == 1 && c > 0) ? 1 : 0;
                // The whole part is rebuilt right-aligned on the point. With limit 12, decimals 3,
                // point at 8 and no plus sign, "12" with the caret at 2 gives sign "", room 8 and
                // digits "12". The result is "00000012.000" with the caret at 9.
                CString digits;
                for (int i = sl; i < c; ++i)
                    if (IsDigit(n[i]))
                        digits += n[i];
                CString fraction;
                for (int i = c; i < len(); ++i)
                    if (IsDigit(n[i]))
                        fraction += n[i];
                const CString sign = sl ? CString(n[0]) : CString(f.plusSign ? "+" : "");
                const int room = f.decimalPos - sign.GetLength();
                // More whole digits than fit before the point are refused, not cut.
                if (digits.GetLength() > room)
                    return false;
                fraction = fraction.Left(f.decimals);
                while (fraction.GetLength() < f.decimals)
                    fraction += '0';
                n = sign + CString('0', room - digits.GetLength()) + digits + "." + fraction;
                c = f.decimalPos + 1;
            }
            else
                return false;
        }
        else if (point >= 0)
        {
            // A second point is refused only when the caret already sits just after the existing
            // one. Otherwise the caret jumps there.
            if (c == point + 1)
                return false;
            c = point + 1;
        }
        else
        {
            // Free format, no point yet: a point typed before the sign is moved behind it.
            c = std::max(c, signLen());
            if (f.plusSign && signLen() == 0)
            {
                n.Insert(0, '+');
                ++c;
            }
            // A point at the very front gets a leading '0', so "5" typed as ".5" becomes "0.5".
            if (c == signLen())
            {
                n.Insert(c, '0');
                ++c;
            }
            n.Insert(c, '.');
            ++c;
            // Digits after the new point beyond the decimals are dropped. With 2 decimals, "12345"
            // with the caret at 1 becomes "1.2345" and then "1.23".
            if (len() - c > f.decimals)
                n.Truncate(c + f.decimals);
            // Checked after inserting the point and any '+' or '0', since each adds a character.
            if (len() > f.limit)
                return false;
        }
    }
    else if (IsDigit(key))
    {
        // Digits go after a sign, and a '+' is supplied first when positive values show one.
        if (c == 0 && signLen() == 1)
            c = 1;
        else if (c == 0 && f.plusSign)
        {
            // No '+' can be supplied when the text is already at the limit.
            if (len() >= f.limit)
                return false;
            n.Insert(0, '+');
            c = 1;
        }
        const int point = n.Find('.');
        if (f.fixed)
        {
            // Fixed whole part: the digit overwrites the character at the caret. It is inserted
            // only while the whole part is shorter than the point position, and no digit is taken
            // at or past the point position.
            if (point < 0 || c <= point)
            {
                if (c >= f.decimalPos)
                    return false;
                if (c < len() && n[c] != '.')
                    n.SetAt(c, key);
                else if (len() < f.limit && (point < 0 ? len() : point) < f.decimalPos)
                    n.Insert(c, key);
                else
                    return false;
            }
            else
            {
                // Fixed fraction: no digit beyond the last decimal place.
                if (c - point - 1 >= f.decimals)
                    return false;
                if (c < len())
                    n.SetAt(c, key);
                else if (len() < f.limit)
                    n.Insert(c, key);
                else
                    return false;
            }
        }
        else
        {
            const int sl = signLen();
            const CString whole = point < 0 ? n.Mid(sl) : n.Mid(sl, point - sl);
            // Typing 5 with "0" and the caret at 0 or 1 replaces the zero. The caret goes to 0 and
            // then to 1 at the end, giving "5", not "50" or "05".
            if (whole == "0" && (c == sl || c == sl + 1))
            {
                // A lone leading zero gives way to the digit typed.
                n.SetAt(sl, key);
                c = sl;
            }
            else if (point >= 0 && c > point)
            {
                // In the fraction a digit inserts while there is room for decimals. Once all
                // decimal places are filled, it overwrites, and at the end of a full fraction it
                // is refused.
                const int fraction = len() - point - 1;
                if (c < len() && fraction >= f.decimals)
                    n.SetAt(c, key);
                else if (fraction < f.decimals && len() < f.limit)
                    n.Insert(c, key);
                else
                    return false;
            }
            else if (len() < f.limit)
                n.Insert(c, key);
            else
                return false;
        }
        // Every accepted digit leaves the caret just past it.
        ++c;
    }
    else
        return false;

    // Written back only on success, so a refused key leaves both the text and the caret untouched.
    number = n;
    caret = c;
    return true;
}

} // namespace

CEditDouble::CEditDouble()
{
    m_nTextLimit = 12;
    // DBL_MAX marks the control as having no value until one is set.
    m_Value = DBL_MAX;
}

void CEditDouble::SetFormat(int nDecimals, int nWidth, int nDecimalPos)
{
    m_nDecimals = nDecimals;
    m_nTextLimit = nWidth;
    // The point position defaults to the place that leaves room for the decimals and the point
    // itself. Width 12 with 3 decimals gives 12-3-1 = 8; with 0 decimals there is no point and it
    // is 12.
    m_nDecimalPos = nDecimalPos >= 0 ? nDecimalPos : nWidth - nDecimals - (nDecimals > 0 ? 1 : 0);
}

CString CEditDouble::FormatValue(double value) const
{
    // Untrimmed, so fixed format keeps its padding; SetValue and free-format paste trim the result
    // themselves.
    return FormatFixed(value, m_nTextLimit, m_nDecimals, m_bPlusSign != FALSE, m_bFixedFormat != FALSE) +
           m_Units;
}

double CEditDouble::ReadValue() const
{
    CString text;
    GetWindowText(text);
    const CString number = NumberPart(text, m_Units);
    // The units suffix is split off first, so "1.500 m" reads as 1.5, and the not-available text
    // reads as DBL_MAX.
    return IsNoValue(number) ? DBL_MAX : AtofC(number);
}

void CEditDouble::SetValue(double value)
{
    CString text;
    // NaN is stored as DBL_MAX, so every reader sees a single no-value mark.
    if (std::isnan(value) || value == DBL_MAX)
    {
        m_Value = DBL_MAX;
        text = g_NotAvailableText;
    }
    else
    {
        m_Value = value;
        text = FormatValue(value);
        text.Trim();
    }
    // The value is stored before this check, so a control without a window still keeps it for
    // ShowStoredValue.
    if (!GetSafeHwnd())
        return;
    // The text limit is applied before the text, so text up to the configured width is not cut by
    // an older limit.
    if (GetLimitText() != static_cast<UINT>(m_nTextLimit))
        LimitText(m_nTextLimit);
    SetWindowText(text);
    SetToolTipText("Double");
}

void CEditDouble::ShowStoredValue()
{
    SetValue(m_Value);
}

void CEditDouble::ApplyChar(UINT nChar)
{
    // Nothing past '9' is a key of a number.
    if (nChar < 3 || nChar > 57)
        return;
    switch (nChar)
    {
    case 3:
        Copy();
        return;
    case 22:
        PasteText();
        return;
    case 24:
        DeleteText(true);
        return;
    default:
        break;
    }

    // The layout is rebuilt on every key, so format setters called between keys take effect at
    // once.
    const NumberLayout layout{
        m_nTextLimit,           m_nDecimals, m_nDecimalPos, m_bPlusSign != FALSE, m_bSignAllowed != FALSE,
        m_bFixedFormat != FALSE};
    const char key = static_cast<char>(nChar);
    // TypeKey receives the key logic, a parser for the resulting number text, and the bounds.
    TypeKey(
        key,
        [&](CString& number, int selStart, int selEnd, int& caret) {
            return ApplyKey(layout, key, number, selStart, selEnd, caret);
        },
        [](const CString& number) { return AtofC(number); }, m_Minimum, m_Maximum);
}

void CEditDouble::PasteText()
{
    if (IsReadOnly())
        return;
    // The clipboard text is checked whole, and a '-' is refused when signs are not allowed.
    const CString clip = ClipboardLine();
    // Only a number is pasted: anything else would be read as 0 and lose the value.
    if (clip.IsEmpty() || !IsNumericText(clip) || (!m_bSignAllowed && clip.Find('-') >= 0))
        return;

    const CString units = m_Units;
    const NumberText t = ReadNumberText();
    CString number = t.number;
    const int selStart = t.selStart, selEnd = t.selEnd;

    CString shown;
    if (m_bFixedFormat)
    {
        // Overwrites as many characters from the caret as it holds (the selection when
        // there is one), then the whole is laid out again.
        const int end =
            selEnd > selStart ? selEnd : std::min(selStart + clip.GetLength(), number.GetLength());
        number = number.Left(selStart) + clip + number.Mid(end);
        number.Truncate(std::min(number.GetLength(), m_nTextLimit));
        shown = FormatFixed(AtofC(number), m_nTextLimit, m_nDecimals, m_bPlusSign != FALSE, true) + units;
    }
    else
    {
        // Free format: the clipboard is cut to the room left once the selection is gone. With
        // limit 12 and "1.5" unselected, 9 characters fit.
        const int room = std::max(0, m_nTextLimit - (number.GetLength() - (selEnd - selStart)));
        number = number.Left(selStart) + clip.Left(room) + number.Mid(selEnd);
        shown = FormatValue(AtofC(number));
        shown.Trim();
    }
    SetWindowText(shown);
    // The caret goes to the end of the number, before the units.
    const int caret = NumberPart(shown, m_Units).GetLength();
    SetSel(caret, caret);
}

void CEditDouble::DeleteText(bool toClipboard)
{
    if (IsReadOnly())
        return;
    int selStart = 0, selEnd = 0;
    GetSel(selStart, selEnd);
    if (selStart == selEnd)
        return;
    if (toClipboard)
        Copy();

    CString text;
    GetWindowText(text);
    CString number = NumberPart(text, m_Units);
    const CString units = text.Mid(number.GetLength());
    // Both ends are clamped to the number part, so a selection reaching into the units cuts only
    // digits.
    selStart = std::min(selStart, number.GetLength());
    selEnd = std::min(selEnd, number.GetLength());
    // A formatted zero of the full width gives, position by position, the character each cut place
    // falls back to in fixed format.
    const CString zero = FormatFixed(0.0, m_nTextLimit, m_nDecimals, m_bPlusSign != FALSE, true);

    // Selecting from the front to the end of the number, or to the text limit, counts as cutting
    // the whole value.
    if (selStart == 0 && (selEnd >= number.GetLength() || selEnd >= static_cast<int>(GetLimitText())))
    {
        // The whole number goes: the value becomes 0.
        const CString shown = m_bFixedFormat ? zero + units : CString(m_bPlusSign ? "+0" : "0");
        SetWindowText(shown);
        const int caret = m_bFixedFormat ? 0 : shown.GetLength();
        SetSel(caret, caret);
        return;
    }

    int caret = selStart;
    if (m_bFixedFormat)
    {
        // The cut places take the characters of a formatted zero, keeping the layout.
        for (int i = selStart; i < selEnd; ++i)
            if (i < zero.GetLength())
                number.SetAt(i, zero[i]);
    }
    else
    {
        number.Delete(selStart, selEnd - selStart);
        if (number.IsEmpty())
            number = m_bPlusSign ? "+0" : "0";
        // A '+' lost with the selection is put back, and the caret moves with the text behind it.
        if (m_bPlusSign && !IsSign(number[0]))
        {
            number.Insert(0, '+');
            ++caret;
        }
        const int sl = IsSign(number[0]) ? 1 : 0;
        // As in typing, a point directly after the sign gets a '0' before it.
        if (sl < number.GetLength() && number[sl] == '.')
            number.Insert(sl, '0');
        caret = std::min(caret, number.GetLength());
    }
    SetWindowText(number + units);
    SetSel(caret, caret);
}

void CEditDouble::OnRButtonUp(UINT nFlags, CPoint point)
{
    (void)nFlags;
    if (!m_bEnabled || !IsWindowEnabled())
        return;
    const bool readOnly = IsReadOnly() != FALSE;
    // The menu is modal, so the window may be destroyed before it returns; hence the check that
    // follows.
    const UINT command = TrackEditMenu(*this, point, readOnly, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE);
    if (!GetSafeHwnd())
        return;
    if (command != ID_EDIT_CUT && command != ID_EDIT_COPY && command != ID_EDIT_PASTE)
        return;
    TrackChange([&] {
        // Read-only is tested again here, so Cut and Paste do nothing on a read-only control.
        if (command == ID_EDIT_CUT && !readOnly)
            DeleteText(true);
        else if (command == ID_EDIT_COPY)
            Copy();
        else if (command == ID_EDIT_PASTE && !readOnly)
            PasteText();
    });
}

void CEditDouble::OnSetFocus(CWnd* pOldWnd)
{
    CNumericEdit::OnSetFocus(pOldWnd);
    if (IsReadOnly() || !GetSafeHwnd())
        return;
    // The whole text is selected only when ShowNumberForEditing returns true.
    if (ShowNumberForEditing())
        SetSel(0, -1);
}

std::optional<double> CEditDouble::TextNumber() const
{
    // Both readings pass DBL_MAX to NumberOrNone as the no-value mark.
    return NumberOrNone(ReadValue(), DBL_MAX);
}

std::optional<double> CEditDouble::HeldNumber() const
{
    return NumberOrNone(m_Value, DBL_MAX);
}

void CEditDouble::HoldNumber(std::optional<double> value)
{
    // An empty optional is stored as DBL_MAX, the same mark SetValue uses.
    m_Value = value ? *value : DBL_MAX;
}

void CEditDouble::ShowNumber(std::optional<double> value)
{
    SetValue(value ? *value : DBL_MAX);
}

CString CEditDouble::FormatNumber(double value) const
{
    return FormatValue(value);
}

void CEditDouble::ValueEdited()
{
    if (m_bInPlace)
        WidenToText();
}
