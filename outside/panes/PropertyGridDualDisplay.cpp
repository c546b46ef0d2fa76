/*
 * Shows one or two numbers in a single read-only property grid row. Each part keeps its own name,
 * value, printf-style format, unit, optional text and in-use and in-limits flags. Every value,
 * text, name and flag setter recomposes the row text through ComposeText and redraws. The composed
 * text is also kept as the grid value, and FormatProperty returns it unchanged. When the row is
 * drawn, Layout measures both values and places the bar between the parts, and OnDrawValue paints
 * the images, the second name, the values and a warning colour for a value outside its limits.
 */
#include "outside/panes/PropertyGridDualDisplay.h"

#include "outside/panes/PropertyGridColours.h"
#include "platform/ui/Dc.h"
#include "platform/ui/ImageList.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// Formats dValue, or strText for %s, through a format meant to hold exactly one conversion. With
// no conversion, more than one, or a conversion cut off at the end, the format itself comes back
// unchanged, so "n/a" or "%d of %d" shows as written. Example: "%5.1f%%" has one conversion, the
// "%%" is skipped, kind is 'f' and the text comes from FormatFigure.
CString FormatOneValue(const CString& strFormat, double dValue, const CString& strText)
{
    // Find the one conversion; "%%" is a percent sign, not a conversion.
    int conversions = 0;
    char kind = 0;
    for (int i = 0; i < strFormat.GetLength(); ++i)
    {
        if (strFormat[i] != '%')
            continue;
        if (i + 1 < strFormat.GetLength() && strFormat[i + 1] == '%')
        {
            ++i;
            continue;
        }
        int j = i + 1;
        // Skips flags, width, precision and length letters: for "%.3lf", j passes '.', '3' and 'l'
        // and stops on 'f'.
        while (j < strFormat.GetLength() && std::strchr("+- #0123456789.lhL", strFormat[j]) != nullptr)
            ++j;
        kind = j < strFormat.GetLength() ? strFormat[j] : 0;
        ++conversions;
        i = j;
    }
    CString text;
    if (conversions != 1 || kind == 0)
        return strFormat;
    // Only d, i, s and the floating kinds are filled in; any other letter, such as 'x', leaves the
    // format text as it is.
    if (kind == 'd' || kind == 'i')
    {
        // A format for a whole number takes the rounded value; "%ld" takes a long.
        const long whole = std::isfinite(dValue) ? std::lround(dValue) : 0;
        // By this point lround has turned 2.6 into 3 and -2.5 into -3, and a NaN or infinite value
        // shows as 0.
        if (strFormat.Find("ld") >= 0 || strFormat.Find("li") >= 0)
            text.Format(strFormat, whole);
        else
            text.Format(strFormat, static_cast<int>(whole));
    }
    else if (kind == 's')
        text.Format(strFormat, static_cast<LPCSTR>(strText));
    else if (std::strchr("fFeEgGaA", kind) != nullptr)
        text = FormatFigure(strFormat, dValue);
    else
        text = strFormat;
    return text;
}

// Dual form: two values share the row. The row's name is the first name, and the second name is
// drawn inside the cell. A null format falls back to "%.3lf" and a null unit to no unit.
CMFCPropertyGridDualDisplay::CMFCPropertyGridDualDisplay(const CString& strName1, double dValue1,
                                                         LPCTSTR lpszFormat1, LPCTSTR lpszUnit1,
                                                         const CString& strName2, double dValue2,
                                                         LPCTSTR lpszFormat2, LPCTSTR lpszUnit2, LPCTSTR lpszDescr,
                                                         DWORD_PTR dwData)
    : CMFCPropertyGridProperty(strName1, COleVariant(""), lpszDescr, dwData), m_bDual(true)
{
    m_part[0].name = strName1;
    m_part[0].value = dValue1;
    m_part[0].format = lpszFormat1 ? lpszFormat1 : "%.3lf";
    m_part[0].unit = lpszUnit1 ? lpszUnit1 : "";
    m_part[1].name = strName2;
    m_part[1].value = dValue2;
    m_part[1].format = lpszFormat2 ? lpszFormat2 : "%.3lf";
    m_part[1].unit = lpszUnit2 ? lpszUnit2 : "";
    // The row is display only; values change through the setters, never by typing.
    AllowEdit(FALSE);
    m_strName = m_part[0].name;
    // The composed text goes into m_varValue at once, so the grid's first read already matches
    // what FormatProperty shows.
    m_strShown = ComposeText();
    m_varValue = COleVariant(m_strShown);
}

// Single form: only part 0 is filled, and ComposeText and Layout give the whole cell to it.
CMFCPropertyGridDualDisplay::CMFCPropertyGridDualDisplay(const CString& strName, double dValue, LPCTSTR lpszFormat,
                                                         LPCTSTR lpszUnit, LPCTSTR lpszDescr, DWORD_PTR dwData)
    : CMFCPropertyGridProperty(strName, COleVariant(""), lpszDescr, dwData), m_bDual(false)
{
    m_part[0].name = strName;
    m_part[0].value = dValue;
    m_part[0].format = lpszFormat ? lpszFormat : "%.3lf";
    m_part[0].unit = lpszUnit ? lpszUnit : "";
    AllowEdit(FALSE);
    m_strShown = ComposeText();
    m_varValue = COleVariant(m_strShown);
}

void CMFCPropertyGridDualDisplay::Refresh()
{
    // The value kept is the text shown, so that the grid's "modified" mark follows the display.
    m_strShown = ComposeText();
    m_varValue = COleVariant(m_strShown);
    Redraw();
}

// Each value, text, name and flag setter changes the stored parts and then calls Refresh, so the
// shown text and m_varValue follow every change.
void CMFCPropertyGridDualDisplay::SetValue(double dValue1)
{
    m_part[0].value = dValue1;
    Refresh();
}

void CMFCPropertyGridDualDisplay::SetValue(double dValue1, double dValue2)
{
    m_part[0].value = dValue1;
    m_part[1].value = dValue2;
    Refresh();
}

// nValue counts from 1, as ComposeText and Layout call GetValueText(1) and GetValueText(2). The
// text is what a "%s" format shows in place of the number.
void CMFCPropertyGridDualDisplay::SetText(int nValue, const CString& strText)
{
    m_part[Index(nValue)].text = strText;
    Refresh();
}

// Both names are replaced together, and null gives an empty name. The first name also becomes the
// grid row's name; the second is drawn in the cell and measured by Layout.
void CMFCPropertyGridDualDisplay::SetName(LPCTSTR lpszName1, LPCTSTR lpszName2)
{
    m_part[0].name = lpszName1 ? lpszName1 : "";
    m_part[1].name = lpszName2 ? lpszName2 : "";
    CMFCPropertyGridProperty::SetName(m_part[0].name);
    Refresh();
}

// A part out of use shows empty text and never the warning colours.
void CMFCPropertyGridDualDisplay::SetInUse(int nValue, bool bInUse)
{
    m_part[Index(nValue)].inUse = bInUse;
    Refresh();
}

// A part that is in use but out of limits is drawn on PANES_WARNING_BACK in PANES_WARNING_TEXT.
void CMFCPropertyGridDualDisplay::SetInLimits(int nValue, bool bInLimits)
{
    m_part[Index(nValue)].inLimits = bInLimits;
    Refresh();
}

// Images change only the drawing, not the text, so this redraws without Refresh. Image 0 goes
// before value one and image 1 before value two.
void CMFCPropertyGridDualDisplay::SetImageList(CImageList* pImages)
{
    m_pImages = pImages;
    Redraw();
}

// The value text followed by the unit: format "%d", value 6.7 and unit " m" give "7 m".
CString CMFCPropertyGridDualDisplay::GetValueText(int nValue) const
{
    const PART& part = m_part[Index(nValue)];
    if (!part.inUse)
        return CString();
    return FormatOneValue(part.format, part.value, part.text) + part.unit;
}

// With "%d" formats and no units, values 3 and 7 and a second name "H" give "3 | H 7"; the single
// form gives just "3".
CString CMFCPropertyGridDualDisplay::ComposeText() const
{
    if (!m_bDual)
        return GetValueText(1);
    return GetValueText(1) + " | " + m_part[1].name + " " + GetValueText(2);
}

// Returns the text cached by the last Refresh instead of formatting again on every paint.
CString CMFCPropertyGridDualDisplay::FormatProperty()
{
    return m_strShown;
}

// Never enters edit mode, wherever the click was.
BOOL CMFCPropertyGridDualDisplay::OnEdit(LPPOINT)
{
    return FALSE;
}

namespace
{
// Room around a value inside its part of the cell, each side (pixels).
constexpr int kInset = 5;
// Between the second name and its value.
constexpr int kNameGap = 4;
} // namespace

// Each value needs its text width plus 2 * kInset, which matches the 3 plus 2 pixels OnDrawValue
// deflates on each side. An image adds its width plus 2, as the drawing advances by. The method
// then picks where the bar goes.
CMFCPropertyGridDualDisplay::LAYOUT CMFCPropertyGridDualDisplay::Layout(CDC* pDC, const CRect& rect) const
{
    LAYOUT layout;
    int picture[2] = {0, 0};
    for (int i = 0; i < 2; ++i)
    {
        layout.value[i] = GetValueText(i + 1);
        CRect image;
        // An image counts only when the list has that index and reports its size.
        if (m_pImages != nullptr && i < m_pImages->GetImageCount() && m_pImages->GetImageInfo(i, &image))
            picture[i] = image.Width() + 2;
    }
    layout.part[0] = rect;
    // Single form: value one owns the whole cell, so nothing is measured against the second part.
    if (!m_bDual)
        return layout;
    const int width = rect.Width();
    auto valueWidth = [&](int i) { return pDC->GetTextExtent(layout.value[i]).cx + 2 * kInset + picture[i]; };
    const int nameWidth = pDC->GetTextExtent(m_part[1].name).cx + kNameGap;
    int need1 = valueWidth(0), need2 = valueWidth(1);
    // Halves while each holds what it shows; otherwise the bar moves as little from the middle
    // as lets both values show whole, the blanks that a format's width puts before a number
    // giving up their room first, then the second name. Values and units stay readable in a
    // narrow dock.
    if (need1 + nameWidth + need2 > width)
    {
        for (CString& value : layout.value)
            value.TrimLeft(' ');
        need1 = valueWidth(0);
        need2 = valueWidth(1);
    }
    // room is what is left once both values have their space; it is negative in a cell too narrow
    // for both.
    const int room = width - need1 - need2;
    // The second name gets at most room minus the gap, and it is hidden when that comes to
    // nothing. Worked example: width 200, need1 60, need2 50 and a name extent of 30 give
    // nameWidth 34, room 90 and layout.nameWidth 30.
    layout.nameWidth = std::max(0, std::min(nameWidth, room) - kNameGap);
    const int second = need2 + (layout.nameWidth > 0 ? layout.nameWidth + kNameGap : 0);
    int divider = width / 2;
    // The name never takes more than room, so width - second is never below need1 here and the
    // clamp bounds stay ordered. In the same example second is 84, and the middle, 100, lies
    // within 60..116 and stays.
    if (room >= 0)
        divider = std::clamp(divider, need1, width - second);
    else if (need1 + need2 > 0)
        divider = static_cast<int>(static_cast<long long>(width) * need1 / (need1 + need2));
    layout.part[0].right = rect.left + divider;
    layout.part[1] = rect;
    layout.part[1].left = layout.part[0].right;
    return layout;
}

void CMFCPropertyGridDualDisplay::OnDrawValue(CDC* pDC, CRect rect)
{
    // Value one fills the cell alone, or the left part with the second name and value in the
    // right part, a bar between them.
    const LAYOUT layout = Layout(pDC, rect);
    // Without a grid these defaults stand: white back, black text and a line colour of 0.
    COLORREF back = 0xFFFFFF, text = 0, groupBack = 0, groupText = 0, descBack = 0, descText = 0, line = 0;
    if (GetGrid() != nullptr)
        GetGrid()->GetCustomColors(back, text, groupBack, groupText, descBack, descText, line);
    pDC->SetBkMode(TRANSPARENT);
    for (int i = 0; i < (m_bDual ? 2 : 1); ++i)
    {
        CRect r = layout.part[i];
        r.DeflateRect(3, 0);
        if (i == 1)
        {
            // The bar takes the grid line colour, or the text colour when the line colour equals
            // the back colour, so the bar stays visible.
            pDC->FillSolidRect(layout.part[1].left, rect.top, 1, rect.Height(), line == back ? text : line);
            pDC->SetTextColor(text);
            if (layout.nameWidth > 0)
            {
                // The name is cut with an ellipsis to the width Layout granted, and the value
                // starts kNameGap to its right.
                CRect nameRect(r.left, r.top, r.left + layout.nameWidth, r.bottom);
                pDC->DrawText(m_part[1].name, &nameRect, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
                r.left = nameRect.right + kNameGap;
            }
        }
        // Each image moves r.left by its width plus 2, the same amount Layout counted.
        if (m_pImages != nullptr && i < m_pImages->GetImageCount())
        {
            CRect image;
            m_pImages->GetImageInfo(i, &image);
            m_pImages->Draw(pDC, i, CPoint(r.left, r.top + (r.Height() - image.Height()) / 2), ILD_NORMAL);
            r.left += image.Width() + 2;
        }
        const bool warn = m_part[i].inUse && !m_part[i].inLimits;
        if (warn)
            pDC->FillSolidRect(&r, PANES_WARNING_BACK);
        pDC->SetBkMode(TRANSPARENT);
        pDC->SetTextColor(warn ? PANES_WARNING_TEXT : text);
        CRect t = r;
        t.DeflateRect(2, 0);
        // Draws the text Layout prepared, which has lost its leading blanks whenever Layout had to
        // squeeze the parts.
        pDC->DrawText(layout.value[i], &t, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    }
}
