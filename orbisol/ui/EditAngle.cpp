#include "orbisol/ui/EditAngle.h"

#include "foundation/AngleFormat.h"
#include "foundation/ClipboardText.h"
#include "foundation/EditMenu.h"
#include "foundation/WindowMessages.h"
#include "geodesy/AngleText.h"
#include "orbisol/ui/AngleShow.h"
#include "platform/ui/Dc.h"

#include <QToolTip>
#include <QWidget>

#include <cmath>

IMPLEMENT_DYNAMIC(CEditAngle, CBaseEdit)

BEGIN_MESSAGE_MAP(CEditAngle, CBaseEdit)
ON_WM_CHAR()
ON_WM_KEYDOWN()
ON_WM_RBUTTONUP()
ON_WM_CTLCOLOR_REFLECT()
ON_MESSAGE(WM_PASTE, &CEditAngle::OnPasteMessage)
ON_MESSAGE(WM_CUT, &CEditAngle::OnCutMessage)
END_MESSAGE_MAP()

namespace
{
// A pasted text longer than this is no angle of any notation; it is refused before reading.
constexpr int kLongestPaste = 64;

// The template with every digit a 9: typing against it puts each key where it was typed,
// whatever the notation's limits, so that a refused reading can be shown as the user typed it.
AngleTemplate Unlimited(AngleTemplate t)
{
    for (int i = 0; i < t.templ.GetLength(); ++i)
        if (t.templ[i] >= '0' && t.templ[i] <= '8')
            t.templ.SetAt(i, '9');
    return t;
}

// The first of the text's whole minutes or seconds fields beyond the template's (its value and
// the template's), or false. The degrees are the parser's to judge, against the type's limit.
bool FieldBeyond(const CString& text, const CString& templ, CString& value, CString& largest)
{
    if (text.GetLength() != templ.GetLength())
        return false;
    bool first = true;
    for (int i = 0; i < templ.GetLength();)
    {
        if (templ[i] < '0' || templ[i] > '9')
        {
            ++i;
            continue;
        }
        const bool fraction = i > 0 && templ[i - 1] == '.';
        const int start = i;
        while (i < templ.GetLength() && templ[i] >= '0' && templ[i] <= '9')
            ++i;
        if (!first && !fraction && text.Mid(start, i - start) > templ.Mid(start, i - start))
        {
            value = text.Mid(start, i - start);
            largest = templ.Mid(start, i - start);
            return true;
        }
        first = false;
    }
    return false;
}
} // namespace

CEditAngle::CEditAngle(int nAngleType) : m_nAngleType(nAngleType)
{
    m_RefusedBrush.CreateSolidBrush(kRefusedColour);
}

void CEditAngle::InitControl()
{
    CBaseEdit::InitControl();
    // A value set before the window existed takes effect now.
    if (m_nTextLimit > 0)
    {
        LimitText(m_nTextLimit);
        SetToolTipText("Angle");
    }
    ShowValue();
}

void CEditAngle::SetValue(double radians)
{
    const ANGLE_SHOW show = GetAngleShow(m_nAngleType);
    m_Template = AngleTemplate::For(m_nAngleType, show.format, show.decimals);
    m_nTextLimit = m_Template.templ.GetLength();
    m_dRadians = radians;
    m_dDegrees = radians * ANGLE_RAD_TO_DEG;
    m_AngleText = FormatAngle(radians, m_nAngleType, show.format, show.decimals, show.letter);
    m_dKept = m_dRadians;
    m_KeptText = m_AngleText;
    m_bModified = FALSE;
    m_bNotSet = FALSE;
    m_bKeyRefused = FALSE;
    if (GetSafeHwnd())
    {
        LimitText(m_nTextLimit);
        SetRefused(false);
        ShowValue();
        if (m_ToolTipText.IsEmpty())
            SetToolTipText("Angle");
    }
}

void CEditAngle::SetNotSet()
{
    SetValue(0.0);
    m_bNotSet = TRUE;
    // No value is kept: a refused reading names none, and goes back to "Not set".
    m_AngleText = kNotSetText;
    m_KeptText.Empty();
    ShowValue();
}

void CEditAngle::SetEnabled(BOOL bEnabled)
{
    CBaseEdit::SetEnabled(bEnabled);
    ShowValue();
}

void CEditAngle::ShowValue()
{
    if (GetSafeHwnd())
        SetWindowText(m_bEnabled ? m_AngleText : CString("n/a"));
}

void CEditAngle::RefuseKey(const CString& reason)
{
    m_bKeyRefused = TRUE;
    Tell(reason);
}

void CEditAngle::Tell(const CString& reason)
{
    // The template's reasons are phrases ("the digit 7 is more than this place takes").
    CString sentence = reason;
    if (!sentence.IsEmpty() && sentence[0] >= 'a' && sentence[0] <= 'z')
        sentence.SetAt(0, static_cast<char>(sentence[0] - 'a' + 'A'));
    if (!sentence.IsEmpty() && sentence[sentence.GetLength() - 1] != '.')
        sentence += '.';
    SetRefused(true, sentence);
    // The reason shows at once below the edit, with the value the edit keeps: the pages have
    // no status line, and a mark alone tells nothing of what is wrong.
    if (QWidget* widget = GetWidget())
        QToolTip::showText(widget->mapToGlobal(QPoint(0, widget->height())), m_ToolTipText.ToQString(),
                           widget);
}

void CEditAngle::KeepValue()
{
    m_dRadians = m_dKept;
    m_dDegrees = m_dKept * ANGLE_RAD_TO_DEG;
    m_AngleText = m_bNotSet ? CString(kNotSetText) : m_KeptText;
}

bool CEditAngle::ReadText()
{
    if (!GetSafeHwnd() || !m_bEnabled)
        return false;
    // After a key with no place the text stands as it was before it: taking it would store a
    // reading the user did not type. The mark stays until a key is taken or a value set.
    if (m_bKeyRefused)
    {
        KeepValue();
        return false;
    }
    CString text;
    GetWindowText(text);
    double radians = 0.0;
    const CString refusal = Refusal(text, radians);
    if (!refusal.IsEmpty())
    {
        // The keys taken before the refused one were a reading on the way, never the page's.
        KeepValue();
        SetRefused(true, refusal);
        return false;
    }
    SetRefused(false);
    m_dRadians = radians;
    m_dDegrees = radians * ANGLE_RAD_TO_DEG;
    m_AngleText = text;
    m_dKept = radians;
    m_KeptText = text;
    m_bNotSet = FALSE;
    return true;
}

CString CEditAngle::Refusal(const CString& text, double& radians) const
{
    const int result = ReadAngleText(text, m_nAngleType, radians);
    if (result != ANGLE_TEXT_READ)
        return DescribeAngleTextResult(result, m_nAngleType);
    // The parser reads minutes of 60 or more as none: a text showing them is not that value.
    CString value, largest;
    if (FieldBeyond(text, m_Template.templ, value, largest))
        return value + " is more than " + largest + ".";
    return CString();
}

void CEditAngle::ShowTyped(const CString& text, int caret, const CString& reason)
{
    SetWindowText(text);
    SetSel(caret, caret);
    Tell(reason);
}

void CEditAngle::SetRefused(bool bRefused, const CString& reason)
{
    if ((m_bRefused != FALSE) == bRefused && !bRefused)
        return;
    if (!bRefused && m_bRefused && QToolTip::isVisible())
        QToolTip::hideText();
    m_bRefused = bRefused ? TRUE : FALSE;
    if (GetSafeHwnd())
    {
        // The value named is the page's, the one last set or read back: the keys taken on the
        // way to a refused reading never reach the page, and a surveyor copies what is named.
        const CString kept =
            m_KeptText.IsEmpty() ? CString(" No value is set.") : " The value stays " + m_KeptText + ".";
        SetToolTipText(bRefused ? reason + kept : CString("Angle"));
        Invalidate();
    }
}

HBRUSH CEditAngle::CtlColor(CDC* pDC, UINT nCtlColor)
{
    (void)nCtlColor;
    if (!m_bRefused)
        return nullptr;
    pDC->SetBkColor(kRefusedColour);
    pDC->SetTextColor(0x000000);
    return static_cast<HBRUSH>(m_RefusedBrush.GetSafeHandle());
}

void CEditAngle::TakeEdit(const CString& text, double radians, int caret)
{
    m_dRadians = radians;
    m_dDegrees = radians * ANGLE_RAD_TO_DEG;
    m_AngleText = text;
    m_bKeyRefused = FALSE;
    SetRefused(false);
    // Set before the text, so that the parent hearing of the change (EN_CHANGE) finds the
    // edit holding a change not yet taken.
    m_bModified = TRUE;
    SetWindowText(text);
    SetSel(caret, caret);
    NotifyParent();
}

void CEditAngle::NotifyParent()
{
    CWnd* parent = GetParent();
    if (!parent)
        return;
    const WORD id = static_cast<WORD>(GetDlgCtrlID());
    parent->PostMessage(UM_EDIT_ANGLE, MAKEWPARAM(id, static_cast<WORD>(UM_EDIT_ANGLE)), 0);
    parent->PostMessage(UM_EDIT_UPDATE, MAKEWPARAM(id, static_cast<WORD>(UM_EDIT_UPDATE)), 0);
}

void CEditAngle::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    (void)nRepCnt;
    (void)nFlags;
    switch (nChar)
    {
    case 1: // Ctrl+A selects the reading, as in every edit; it is no character to type
        SetSel(0, -1);
        return;
    case 3:
        Copy();
        return;
    case 22:
        Paste();
        return;
    case 24:
        Cut();
        return;
    default:
        break;
    }
    if (!m_bEnabled || !MayChange())
        return;

    int start = 0;
    int end = 0;
    GetSel(start, end);
    CString text;
    GetWindowText(text);
    // A key over "Not set" starts the reading from the notation's zero, wherever the caret was.
    const bool overNotSet = ShowsNotSet(text);
    if (overNotSet)
    {
        start = 0;
        end = text.GetLength();
        text = m_Template.zero;
    }
    const CString before = text;
    // After a key with no place the rest of that reading would land in the wrong fields:
    // nothing more is taken until the user takes a digit back or starts the reading over.
    if (m_bKeyRefused && nChar != 8 && !(start == 0 && end >= text.GetLength()))
    {
        SetSel(start, end);
        return;
    }
    int caret = start;
    CString refusal;
    if (!m_Template.Type(text, start, end, nChar, caret, &refusal))
    {
        // A key beyond the notation's limits (a fourth degree digit making 400) still shows
        // where it was typed, marked and not taken; the keys after it land in their fields.
        int looseCaret = start;
        if (!refusal.IsEmpty() && Unlimited(m_Template).Type(text, start, end, nChar, looseCaret))
        {
            double ignored = 0.0;
            const CString why = Refusal(text, ignored);
            ShowTyped(text, looseCaret, why.IsEmpty() ? refusal : why);
            return;
        }
        if (!refusal.IsEmpty())
            RefuseKey(refusal);
        SetSel(caret, caret);
        return;
    }
    double radians = 0.0;
    // The template keeps digits within the notation's limits; a text it still lets through
    // that reads as no angle of the type (or one typed after a refused key) is shown, not taken.
    const CString why = Refusal(text, radians);
    if (!why.IsEmpty())
    {
        ShowTyped(text, caret, why);
        return;
    }
    m_bKeyRefused = FALSE;
    SetRefused(false);
    // Over a value not set, the first reading is the user's whatever it is: the placeholder
    // held behind "Not set" says nothing of what the user meant.
    if (radians != m_dRadians || overNotSet)
    {
        TakeEdit(text, radians, caret);
        return;
    }
    if (text != before)
    {
        m_AngleText = text;
        SetWindowText(text);
    }
    SetSel(caret, caret);
}

void CEditAngle::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // Delete would shorten the text out of the template's shape; the template's own keys
    // (Backspace, blanks and digits) do all the editing.
    if (nChar == VK_DELETE && GetKeyState(VK_SHIFT) >= 0)
        return;
    if (nChar == VK_DELETE)
    {
        Cut();
        return;
    }
    if (nChar == VK_INSERT)
    {
        if (GetKeyState(VK_CONTROL) < 0)
            Copy();
        else if (GetKeyState(VK_SHIFT) < 0)
            Paste();
        return;
    }
    CBaseEdit::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CEditAngle::OnRButtonUp(UINT nFlags, CPoint point)
{
    (void)nFlags;
    if (!m_bEnabled || !IsWindowEnabled())
        return;
    const UINT command = TrackEditMenu(*this, point, !MayChange(), ID_ANGLE_CUT, ID_ANGLE_COPY, ID_ANGLE_PASTE);
    if (!GetSafeHwnd())
        return;
    if (command == ID_ANGLE_COPY)
        Copy();
    else if (command == ID_ANGLE_CUT)
        Cut();
    else if (command == ID_ANGLE_PASTE)
        Paste();
}

LRESULT CEditAngle::OnPasteMessage(WPARAM, LPARAM)
{
    Paste();
    return 0;
}

LRESULT CEditAngle::OnCutMessage(WPARAM, LPARAM)
{
    Cut();
    return 0;
}

void CEditAngle::Cut()
{
    if (!m_bEnabled || !MayChange())
        return;
    int start = 0;
    int end = 0;
    GetSel(start, end);
    if (start == end)
        return;
    Copy();
    // What is cut becomes the zero of the notation, so the text keeps its shape.
    CString text;
    GetWindowText(text);
    // Cutting "Not set" types nothing: a zero in its place would be a value the user never gave.
    if (ShowsNotSet(text))
        return;
    const CString& zero = m_Template.zero;
    if (text.GetLength() != zero.GetLength() || (start == 0 && end >= text.GetLength()))
        text = zero;
    else
        for (int i = start; i < end && i < text.GetLength(); ++i)
            text.SetAt(i, zero[i]);
    double radians = 0.0;
    if (ReadAngleText(text, m_nAngleType, radians) != ANGLE_TEXT_READ)
        return;
    TakeEdit(text, radians, start);
}

void CEditAngle::Paste()
{
    if (!m_bEnabled || !MayChange())
        return;
    CString pasted = GetClipboardText(GetSafeHwnd());
    // One line of text, as the user sees it in the clipboard.
    const int lineEnd = pasted.FindOneOf("\r\n");
    if (lineEnd >= 0)
        pasted = pasted.Left(lineEnd);
    pasted.Trim();
    if (pasted.IsEmpty())
        return;
    int start = 0;
    int end = 0;
    GetSel(start, end);
    CString text;
    GetWindowText(text);
    CString candidate = ShowsNotSet(text) ? pasted : text.Left(start) + pasted + text.Mid(end);
    if (pasted.GetLength() > kLongestPaste || candidate.GetLength() > kLongestPaste)
    {
        SetRefused(true, "The pasted text is too long to be an angle.");
        return;
    }
    double radians = 0.0;
    const int result = ReadAngleText(candidate, m_nAngleType, radians);
    if (result != ANGLE_TEXT_READ)
    {
        SetRefused(true, DescribeAngleTextResult(result, m_nAngleType));
        return;
    }
    // The angle is shown again in the notation, so typing goes on against the template and
    // the text stays within the edit's length.
    const ANGLE_SHOW show = GetAngleShow(m_nAngleType);
    const CString shown = FormatAngle(radians, m_nAngleType, show.format, show.decimals, show.letter);
    TakeEdit(shown, radians, shown.GetLength());
}
