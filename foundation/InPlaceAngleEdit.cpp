#include "foundation/InPlaceAngleEdit.h"

#include "foundation/ClipboardText.h"
#include "foundation/AngleFormat.h"
#include "foundation/InPlaceEdit.h"
#include "platform/ui/MessageBox.h"

#include <algorithm>
#include <cctype>
#include <vector>

IMPLEMENT_DYNAMIC(CInPlaceAngleEdit, CEdit)

BEGIN_MESSAGE_MAP(CInPlaceAngleEdit, CEdit)
ON_WM_CREATE()
ON_WM_KILLFOCUS()
ON_WM_CHAR()
ON_MESSAGE(WM_PASTE, &CInPlaceAngleEdit::OnPaste)
END_MESSAGE_MAP()

AngleTemplate AngleTemplate::For(int angleType, int angleFormat, int decimals)
{
    AngleTemplate t;
    if (decimals < 0)
        decimals = GetDefaultDecimals(angleType, angleFormat);
    BuildAngleMask(angleType, angleFormat, t.templ, decimals, &t.limit);
    t.hemisphere = angleType == ANGLE_LONGITUDE ? 'E' : 'N';
    t.zero = FormatAngle(0.0, angleType, angleFormat, decimals, t.hemisphere);
    return t;
}

namespace
{
// A run of digit positions of the template: degrees, minutes, seconds or a decimal fraction.
struct TemplateField
{
    int start = 0;
    int end = 0;           // one past the last digit
    bool fraction = false; // digits after a point: typed left to right, never aligned
};

std::vector<TemplateField> TemplateFields(const CString& templ)
{
    std::vector<TemplateField> fields;
    const int n = templ.GetLength();
    for (int i = 0; i < n;)
    {
        if (!std::isdigit(static_cast<unsigned char>(templ[i])))
        {
            ++i;
            continue;
        }
        TemplateField f;
        f.start = i;
        f.fraction = i > 0 && templ[i - 1] == '.';
        while (i < n && std::isdigit(static_cast<unsigned char>(templ[i])))
            ++i;
        f.end = i;
        fields.push_back(f);
    }
    return fields;
}

// Whether the field's digits before its last `typed` are all zeros: the digits typed so far
// then stand right-aligned, as a calculator shows them, and the next digit shifts in from the
// right. A field holding other digits there is being corrected, and is overwritten in place.
bool TypedFromTheRight(const CString& text, const TemplateField& f, int typed)
{
    for (int i = f.start; i < f.end - typed; ++i)
        if (text[i] != '0')
            return false;
    return true;
}

CString SeparatorName(char c)
{
    switch (c)
    {
    case ' ':
        return "a blank";
    case ':':
        return "a colon";
    case '.':
        return "a point";
    case '\'':
        return "a quote";
    case '"':
        return "a double quote";
    default:
        return "a degree sign";
    }
}
} // namespace

bool AngleTemplate::Type(CString& text, int selStart, int selEnd, UINT ch, int& caret, CString* refusal) const
{
    const int n = templ.GetLength();
    const auto isDigitAt = [this, n](int i) {
        return i >= 0 && i < n && std::isdigit(static_cast<unsigned char>(templ[i]));
    };
    const bool hemiTemplate = n > 0 && (templ[n - 1] == 'N' || templ[n - 1] == 'E');
    const auto isStop = [&](int i) { return isDigitAt(i) || (hemiTemplate && i == n - 1); };
    const auto nextStop = [&](int i) {
        while (i < n && !isStop(i))
            ++i;
        return i;
    };
    const auto refuse = [&](const CString& why) {
        if (refusal)
            *refusal = why;
    };
    if (refusal)
        refusal->Empty();

    CString work;
    int p = 0;
    if (selStart == 0 && selEnd >= n)
        work = zero;
    else
    {
        work = text;
        p = selStart;
        if (selEnd - selStart > 1)
            for (int i = selStart; i < selEnd && i < work.GetLength() && i < zero.GetLength(); ++i)
                work.SetAt(i, zero[i]);
    }
    // A text of another shape (a cell filled from elsewhere) starts from the zero text, so
    // that every position below stays inside it.
    if (work.GetLength() != n || zero.GetLength() != n)
    {
        if (zero.GetLength() != n)
        {
            caret = p;
            return false;
        }
        work = zero;
    }
    p = std::max(0, std::min(p, n));

    const std::vector<TemplateField> fields = TemplateFields(templ);
    // The field holding position i, or null.
    const auto fieldAt = [&fields](int i) -> const TemplateField* {
        for (const TemplateField& f : fields)
            if (i >= f.start && i < f.end)
                return &f;
        return nullptr;
    };

    bool changed = false;
    const char c = static_cast<char>(ch);
    if (ch == 8)
    {
        if (p >= 1)
        {
            changed = true;
            const TemplateField* f = fieldAt(p - 1);
            const int typed = f ? p - f->start : 0;
            if (f && !f->fraction && typed < f->end - f->start && TypedFromTheRight(work, *f, typed))
            {
                // The last digit typed goes, the others shift back to the right.
                for (int i = f->end - 1; i > f->start; --i)
                    work.SetAt(i, work[i - 1]);
                work.SetAt(f->start, '0');
                --p;
            }
            else
            {
                --p;
                if (p == 0 && templ[0] == '+')
                    work.SetAt(0, '+');
                else if (p == n - 1 && hemiTemplate)
                    work.SetAt(p, hemisphere);
                else
                {
                    while (p > 0 && !isDigitAt(p))
                        --p;
                    if (isDigitAt(p))
                        work.SetAt(p, '0');
                }
            }
        }
    }
    else if (c == ' ' || c == ':' || c == '.' || c == '\'' || c == '"' || c == '\xB0')
    {
        // The separator ends the field being typed (the one holding the caret, or the last
        // one before it), and must be one the notation writes after that field.
        const TemplateField* current = nullptr;
        for (const TemplateField& f : fields)
            if (f.start < p)
                current = &f;
        if (current)
        {
            const TemplateField* next = current + 1 < fields.data() + fields.size() ? current + 1 : nullptr;
            const int runEnd = next ? next->start : (hemiTemplate ? n - 1 : n);
            const CString run = templ.Mid(current->end, runEnd - current->end);
            const bool point = run.Find('.') >= 0;
            const bool fits = (c == ' ' || c == ':') ? (next && !point) : run.Find(c) >= 0;
            if (!fits)
            {
                refuse(SeparatorName(c) + " has no place after the digits typed");
                caret = p;
                return false;
            }
            if (p < current->end)
            {
                const CString open = work;
                const int typed = p - current->start;
                if (current->fraction)
                {
                    for (int i = p; i < current->end; ++i)
                        work.SetAt(i, '0');
                }
                else if (!TypedFromTheRight(work, *current, typed))
                {
                    // Digits overwritten from the left: they move right, zeros come before them.
                    const int width = current->end - current->start;
                    const CString digits = work.Mid(current->start, typed);
                    for (int i = 0; i < width; ++i)
                        work.SetAt(current->start + i, i < width - typed ? '0' : digits[i - (width - typed)]);
                }
                changed = work != open;
                p = nextStop(current->end);
            }
            else if (!isStop(p))
                p = nextStop(p);
        }
    }
    else if (c == '+' || c == '-')
    {
        if (p == 0 && n > 0 && templ[0] == '+')
        {
            work.SetAt(0, c);
            p = 1;
            changed = true;
        }
    }
    else if (c >= '0' && c <= '9')
    {
        if (p < n && !isStop(p))
            p = nextStop(p);
        const TemplateField* f = fieldAt(p);
        if (!f)
        {
            refuse("there is no place for another digit");
            caret = p;
            return false;
        }
        const int width = f->end - f->start;
        const int typed = p - f->start;
        changed = true;
        const bool complete = p == f->end - 1;
        if (!f->fraction && TypedFromTheRight(work, *f, typed))
        {
            for (int i = f->start; i < f->end - 1; ++i)
                work.SetAt(i, work[i + 1]);
            work.SetAt(f->end - 1, c);
        }
        else
        {
            // Overwriting a digit of a value in place: each digit within the template's, as
            // before, except a smaller leading digit frees the next.
            const bool leadSmaller = p == f->start + 1 && (templ[f->start] == '3' || templ[f->start] == '1') &&
                                     work[f->start] < templ[f->start];
            if (!f->fraction && c > templ[p] && !leadSmaller && !complete)
            {
                refuse(CString("the digit ") + c + " is more than this place takes");
                caret = p;
                return false;
            }
            work.SetAt(p, c);
        }
        ++p;
        if (complete && !f->fraction)
        {
            const CString value = work.Mid(f->start, width);
            CString reached = limit;
            while (reached.GetLength() < width)
                reached += '0';
            if (f == &fields.front() && !limit.IsEmpty() && value == reached)
            {
                // The degree limit itself: every later digit is 0.
                for (int i = f->end; i < n; ++i)
                    if (isDigitAt(i))
                        work.SetAt(i, '0');
                p = hemiTemplate ? n - 1 : n;
            }
            else if (value > templ.Mid(f->start, width))
            {
                refuse(value + " is more than " + templ.Mid(f->start, width));
                caret = p - 1;
                return false;
            }
            else
                p = nextStop(f->end);
        }
    }
    else if ((c == 'E' || c == 'W' || c == 'e' || c == 'w') && n > 0 && templ[n - 1] == 'E')
    {
        work.SetAt(n - 1, static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
        p = n;
        changed = true;
    }
    else if ((c == 'N' || c == 'S' || c == 'n' || c == 's') && n > 0 && templ[n - 1] == 'N')
    {
        work.SetAt(n - 1, static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
        p = n;
        changed = true;
    }
    if (changed)
        text = work;
    caret = p;
    return changed;
}

void CInPlaceAngleEdit::Setup(int nItem, int nColumn, int angleType, int angleFormat, LPCTSTR lpszInitial)
{
    m_nItem = nItem;
    m_nColumn = nColumn;
    m_bCancel = false;
    m_bRefusedKey = false;
    m_AngleType = angleType;
    m_AngleFormat = angleFormat;
    m_Initial = lpszInitial ? lpszInitial : "";
    m_Template = AngleTemplate::For(angleType, angleFormat);
}

int CInPlaceAngleEdit::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CEdit::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (CWnd* list = GetParent())
        SetFont(list->GetFont());
    ShowWindow(SW_SHOW);
    SetWindowText(m_Initial);
    SetSel(0, -1);
    SetFocus();
    return 0;
}

void CInPlaceAngleEdit::OnKillFocus(CWnd* pNewWnd)
{
    CEdit::OnKillFocus(pNewWnd);
    CString text;
    GetWindowText(text);
    CInPlaceEdit::SendEndEdit(this, m_nItem, m_nColumn, (m_bCancel || m_bRefusedKey) ? m_Initial : text, LVIF_TEXT,
                              0);
    PostMessage(WM_CLOSE);
}

void CInPlaceAngleEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar == 22 || nChar == 24 || nChar == 3)
    {
        CEdit::OnChar(nChar, nRepCnt, nFlags);
        return;
    }
    int start = 0;
    int end = 0;
    GetSel(start, end);
    CString text;
    GetWindowText(text);
    // After a refused key the rest of that reading would land in the wrong fields: nothing
    // more is taken until a digit is taken back or the reading started over.
    if (m_bRefusedKey && nChar != 8 && !(start == 0 && end >= text.GetLength()))
    {
        MessageBeep(MB_ICONEXCLAMATION);
        return;
    }
    int caret = start;
    CString refusal;
    if (m_Template.Type(text, start, end, nChar, caret, &refusal))
    {
        SetWindowText(text);
        m_bRefusedKey = false;
    }
    if (!refusal.IsEmpty())
    {
        m_bRefusedKey = true;
        MessageBeep(MB_ICONEXCLAMATION);
    }
    SetSel(caret, caret);
}

LRESULT CInPlaceAngleEdit::OnPaste(WPARAM, LPARAM)
{
    if (!CInPlaceEdit::AllAllowed(GetClipboardText(), m_Allowed))
        return 0;
    return Default();
}
