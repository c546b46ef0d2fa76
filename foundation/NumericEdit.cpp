/*
 * A numeric edit box whose text is a number followed by an optional units suffix, checked against
 * an optional minimum and maximum. Typed keys and Insert/Delete edits go through TrackChange. It
 * compares the number before and after and, on a change, holds it, marks the control modified and
 * posts UM_EDIT_UPDATE to the parent. The range is enforced in full only when focus leaves. While
 * disabled the control shows g_NotAvailableText and keeps its value.
 */
#include "foundation/NumericEdit.h"

#include "foundation/ClipboardText.h"
#include "foundation/TextFunctions.h"
#include "foundation/WindowMessages.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CNumericEdit, CBaseEdit)

BEGIN_MESSAGE_MAP(CNumericEdit, CBaseEdit)
ON_WM_KEYDOWN()
ON_WM_CHAR()
ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

void CNumericEdit::SetEnabled(BOOL bEnabled)
{
    // The flag is kept even before the window exists, for InitControl to apply.
    m_bEnabled = bEnabled;
    if (!GetSafeHwnd())
        return;
    if (bEnabled)
        ShowStoredValue();
    else
        SetWindowText(g_NotAvailableText);
    EnableWindow(bEnabled);
}

void CNumericEdit::InitControl()
{
    if (m_bInitialised)
        return;
    m_bInitialised = TRUE;
    if (m_bEnabled)
        ShowStoredValue();
    else
        SetWindowText(g_NotAvailableText);
    EnableWindow(m_bEnabled);
    if (m_bReadOnly)
        CEdit::SetReadOnly(TRUE);
}

void CNumericEdit::ClearRange()
{
    m_bCheckMinimum = FALSE;
    m_bCheckMaximum = FALSE;
}

CString CNumericEdit::NumberPart(const CString& text, const CString& units)
{
    // The suffix is stripped only when the text ends with it: "12.5 m" with units " m" gives
    // "12.5".
    if (!units.IsEmpty() && text.GetLength() >= units.GetLength() && text.Right(units.GetLength()) == units)
        return text.Left(text.GetLength() - units.GetLength());
    return text;
}

bool CNumericEdit::IsNoValue(CString number)
{
    number.Trim();
    return number == g_NotAvailableText;
}

CNumericEdit::NumberText CNumericEdit::ReadNumberText() const
{
    NumberText t;
    CString text;
    GetWindowText(text);
    t.number = NumberPart(text, m_Units);
    t.units = text.Mid(t.number.GetLength());
    GetSel(t.oldStart, t.oldEnd);
    t.selStart = t.oldStart;
    t.selEnd = t.oldEnd;
    // The not-available text counts as an empty number with the caret at its start, so the first
    // key replaces it.
    if (IsNoValue(t.number))
    {
        t.number.Empty();
        t.selStart = t.selEnd = 0;
    }
    // The selection is held inside the number: in "12.5 m" a caret at 6 moves to 4, so typing
    // never touches the units.
    t.selStart = std::min(std::max(t.selStart, 0), t.number.GetLength());
    t.selEnd = std::min(std::max(t.selEnd, t.selStart), t.number.GetLength());
    return t;
}

void CNumericEdit::TypeKey(char key, const KeyRule& rule,
                           const std::function<double(const CString&)>& valueOf, double minimum,
                           double maximum)
{
    const NumberText t = ReadNumberText();
    CString edited = t.number;
    int caret = t.selStart;
    // The rule edits a copy and moves the caret; false ignores the key.
    if (!rule(edited, t.selStart, t.selEnd, caret))
        return;

    if (IsDigit(key))
    {
        const double value = valueOf(edited);
        // A digit is refused only past a bound on the far side of zero: with a minimum of 10,
        // typing 5 is allowed, since more digits may reach it, and OnKillFocus clamps what
        // remains.
        if ((m_bCheckMaximum && value > maximum && value > 0.0) ||
            (m_bCheckMinimum && value < minimum && value < 0.0))
        {
            SetSel(t.oldStart, t.oldEnd);
            return;
        }
    }
    SetWindowText(edited + t.units);
    SetSel(caret, caret);
    m_nCaretPos = caret;
}

CString CNumericEdit::ClipboardLine() const
{
    CString clip = GetClipboardText(GetSafeHwnd());
    // Line breaks are removed, not replaced: "1", CR, LF, "2" gives "12".
    clip.Remove('\r');
    clip.Remove('\n');
    clip.Trim();
    return clip;
}

bool CNumericEdit::EndInPlaceByKey(UINT nChar)
{
    // Only in-place editors end on these keys; Enter sets neither flag, and returning true keeps
    // the key from being typed.
    if (!m_bInPlace || (nChar != VK_ESCAPE && nChar != VK_RETURN && nChar != VK_TAB))
        return false;
    if (nChar == VK_ESCAPE)
        m_bCancel = TRUE;
    else if (nChar == VK_TAB)
        m_bTab = TRUE;
    if (CWnd* parent = GetParent())
        parent->SetFocus();
    return true;
}

void CNumericEdit::NotifyParent()
{
    if (CWnd* parent = GetParent())
        parent->PostMessage(UM_EDIT_UPDATE, EditUpdateWParam(static_cast<UINT>(GetDlgCtrlID())), 0);
}

void CNumericEdit::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (IsReadOnly())
    {
        CBaseEdit::OnKeyDown(nChar, nRepCnt, nFlags);
        return;
    }
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    const bool control = GetKeyState(VK_CONTROL) < 0;
    // Ctrl+Insert copies; Insert otherwise pastes and Delete deletes, both inside TrackChange.
    if (nChar == VK_INSERT && control && !shift)
    {
        Copy();
        return;
    }
    if (nChar == VK_INSERT || nChar == VK_DELETE)
    {
        TrackChange([&] {
            if (nChar == VK_INSERT)
                PasteText();
            else
                // Shift+Delete cuts; Delete alone leaves the clipboard as it is.
                DeleteText(shift);
        });
        return;
    }
    CBaseEdit::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CNumericEdit::SetMinimum(double minimum)
{
    m_Minimum = minimum;
    // Setting a bound turns its check on; ClearRange turns both off and keeps the values.
    m_bCheckMinimum = TRUE;
}

void CNumericEdit::SetMaximum(double maximum)
{
    m_Maximum = maximum;
    m_bCheckMaximum = TRUE;
}

void CNumericEdit::SetRange(double minimum, double maximum)
{
    SetMinimum(minimum);
    SetMaximum(maximum);
}

void CNumericEdit::TrackChange(const std::function<void()>& edit)
{
    const std::optional<double> before = TextNumber();
    edit();
    ValueChanged(before);
}

void CNumericEdit::ValueChanged(std::optional<double> before)
{
    if (!GetSafeHwnd())
        return;
    const std::optional<double> after = TextNumber();
    if (after == before)
        return;
    HoldNumber(after);
    m_bModified = TRUE;
    NotifyParent();
    ValueEdited();
}

void CNumericEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    (void)nRepCnt;
    (void)nFlags;
    if (EndInPlaceByKey(nChar))
        return;
    // Character 3 is Ctrl+C; copying works even when read-only.
    if (nChar == 3)
    {
        Copy();
        return;
    }
    if (IsReadOnly())
        return;
    TrackChange([&] { ApplyChar(nChar); });
}

bool CNumericEdit::ShowNumberForEditing()
{
    if (GetLimitText() != static_cast<UINT>(m_nTextLimit))
        LimitText(m_nTextLimit);
    CString text;
    GetWindowText(text);
    CString shown = text;
    // With a limit of 8 and units " m", text over 10 characters is replaced by a formatted zero.
    if (shown.GetLength() > m_nTextLimit + m_Units.GetLength())
        shown = FormatNumber(0.0);
    shown.Trim();
    if (shown == text)
        return false;
    SetWindowText(shown);
    return true;
}

void CNumericEdit::OnKillFocus(CWnd* pNewWnd)
{
    CBaseEdit::OnKillFocus(pNewWnd);
    // An in-place edit has ended and its window is gone.
    if (!GetSafeHwnd())
        return;
    // A disabled control shows "n/a" for the value it keeps: that text is no entry.
    if (!m_bEnabled)
    {
        m_bModified = FALSE;
        return;
    }
    const std::optional<double> previous = HeldNumber();
    std::optional<double> value = TextNumber();
    // Clamping happens here: a typed 5 with a minimum of 10 becomes 10; no value is not clamped.
    if (value)
    {
        if (m_bCheckMinimum && *value < m_Minimum)
            value = m_Minimum;
        if (m_bCheckMaximum && *value > m_Maximum)
            value = m_Maximum;
    }
    ShowNumber(value);
    m_bModified = FALSE;
    // The range check may have moved the value the parent was last told about.
    if (HeldNumber() != previous)
        NotifyParent();
}
