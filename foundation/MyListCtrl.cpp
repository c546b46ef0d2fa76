/*
 * Extends the list control with in-place cell editors, colour schemes, row and column colouring,
 * column sizing and exports. A left click picks an editor from the column sets (combo, button,
 * read-only, latitude, longitude, number, free text) after asking the list and its parent through
 * UM_LIST_* messages; the end of a label edit stores the text and sends UM_LIST_VALIDATE to both.
 * OnEraseBkgnd paints the empty area and OnCustomDraw each subitem, both reading the same colour
 * fields. Free helpers for hit testing, cell rectangles and column sizing work on any CListCtrl,
 * and the exports hand the control to the writers and printer in ListOutput.
 */
#include "foundation/MyListCtrl.h"

#include "foundation/ConfigFile.h"
#include "foundation/Folders.h"
#include "foundation/ListOutput.h"
#include "foundation/WindowMessages.h"
#include "platform/ui/ImageList.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CMyListCtrl, CListCtrl)

BEGIN_MESSAGE_MAP(CMyListCtrl, CListCtrl)
ON_WM_DESTROY()
ON_WM_LBUTTONDOWN()
ON_WM_HSCROLL()
ON_WM_VSCROLL()
ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, &CMyListCtrl::OnCustomDraw)
ON_WM_ERASEBKGND()
ON_NOTIFY_REFLECT(LVN_BEGINLABELEDIT, &CMyListCtrl::OnBeginLabelEdit)
ON_NOTIFY_REFLECT(LVN_ENDLABELEDIT, &CMyListCtrl::OnEndLabelEdit)
ON_BN_CLICKED(CMyListCtrl::BUTTON_ID, &CMyListCtrl::OnButtonPress)
END_MESSAGE_MAP()

namespace
{
// One colour set: the list's background and text, then the header's background and text, applied
// together by SetColourScheme.
struct Scheme
{
    COLORREF back, text, headerBack, headerText;
};
// Seven day schemes indexed 0 to 6, matching kNight entry by entry; entry 0 is the same in both
// tables.
const Scheme kDay[7] = {
    {0xFFFFFF, 0x000000, 0xEBEBEB, 0x555555}, {0xD6D6D6, 0x000000, 0x555555, 0xEBEBEB},
    {0xCCFFCC, 0x000000, 0x008000, 0x80FF80}, {0xFFCC99, 0x000000, 0x800000, 0xFF8080},
    {0xFF99CC, 0x000000, 0x800080, 0xFF80FF}, {0xF0F0FF, 0x000000, 0x000080, 0x8080FF},
    {0xE7FFFF, 0x000000, 0x008080, 0x00FFFF},
};
const Scheme kNight[7] = {
    {0xFFFFFF, 0x000000, 0xEBEBEB, 0x555555}, {0x000000, 0xC0C0C0, 0x555555, 0xEBEBEB},
    {0x000000, 0x008000, 0x004000, 0x008000}, {0x000000, 0x800000, 0x400000, 0x800000},
    {0x000000, 0x800080, 0x400040, 0x800080}, {0x000000, 0x000080, 0x000040, 0x000080},
    {0x000000, 0x008080, 0x004040, 0x008080},
};

// Lines of a text: none when empty, else one more than its '\n's unless it ends in one.
int LineCount(const CString& text)
{
    if (text.IsEmpty())
        return 0;
    int n = 0;
    for (int i = 0; i < text.GetLength(); ++i)
        n += text[i] == '\n';
    // Example: "a\nb" has one '\n' and gives 2 lines; "a\nb\n" also gives 2, as the closing break
    // opens no new line.
    return text[text.GetLength() - 1] == '\n' ? n : n + 1;
}

// The 80-character buffer cuts longer headings to 79 characters; if GetItem fails the zeroed
// buffer gives an empty heading.
CString Heading(CHeaderCtrl* header, int i)
{
    char buffer[80] = {0};
    HDITEM item{};
    item.mask = HDI_TEXT;
    item.pszText = buffer;
    item.cchTextMax = sizeof buffer;
    header->GetItem(i, &item);
    return buffer;
}
} // namespace

CMyListCtrl::CMyListCtrl() = default;

CMyListCtrl::~CMyListCtrl()
{
    // The editors are members: their windows go with them, and no other list is touched.
    m_NumberColumns.RemoveAll();
    m_LatitudeColumns.RemoveAll();
    m_LongitudeColumns.RemoveAll();
    m_ComboColumns.RemoveAll();
    m_ButtonColumns.RemoveAll();
    m_ReadOnlyColumns.RemoveAll();
}

// Runs when a window is subclassed to this control: it forces the day tables and reapplies
// m_ColourScheme, so the list and header get their colours as soon as they are attached.
void CMyListCtrl::PreSubclassWindow()
{
    CListCtrl::PreSubclassWindow();
    m_bNight = false;
    SetColourScheme(m_ColourScheme);
}

// Linear scan of a column set; a column listed twice behaves as listed once.
bool CMyListCtrl::InSet(const CList<int, int>& set, int column)
{
    for (POSITION pos = set.GetHeadPosition(); pos;)
        if (set.GetNext(pos) == column)
            return true;
    return false;
}

// The list itself is asked first and the parent second, with the same lParam, so an out-value such
// as the allowed flag or the choices list can be set by either and the parent sees what the list
// left there. Only the parent's reply is returned, 0 without a parent.
LRESULT CMyListCtrl::SendToBoth(UINT message, WPARAM wParam, LPARAM lParam)
{
    SendMessage(message, wParam, lParam);
    if (CWnd* parent = GetParent())
        return parent->SendMessage(message, wParam, lParam);
    return 0;
}

// Adds one column at the end and rebuilds the header setup; AddColumns inserts every heading first
// so that setup runs once.
int CMyListCtrl::AddColumn(LPCTSTR lpszHeading, int nAlignment)
{
    const int at = InsertHeading(lpszHeading, nAlignment);
    SetupHeader();
    return at;
}

void CMyListCtrl::AddColumns(const CStringArray& headings, int nAlignment)
{
    for (INT_PTR i = 0; i < headings.GetSize(); ++i)
        InsertHeading(headings[i], nAlignment);
    SetupHeader();
}

int CMyListCtrl::InsertHeading(LPCTSTR lpszHeading, int nAlignment)
{
    CHeaderCtrl* header = GetHeaderCtrl();
    const int index = header ? header->GetItemCount() : 0;
    // Sortable headers get room for the sort bitmap, eight blanks and 14 pixels past the heading
    // text; others get four blanks. The alignment is cut to its low two bits.
    const bool sorts = (GetStyle() & LVS_NOSORTHEADER) == 0;
    int format = nAlignment & 3;
    if (sorts)
        format |= LVCFMT_BITMAP_ON_RIGHT;
    const int width = sorts ? GetStringWidth(lpszHeading) + GetStringWidth("        ") + 14
                            : GetStringWidth(lpszHeading) + GetStringWidth("    ");
    LVCOLUMN col{};
    col.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
    col.fmt = format;
    col.cx = width;
    col.pszText = const_cast<LPSTR>(lpszHeading);
    col.iSubItem = index;
    const int at = InsertColumn(index, &col);
    // Column 0's header item gets the requested justification set on it directly, replacing its
    // justification bits and keeping the rest of its format.
    if (at == 0 && header)
    {
        HDITEM hd{};
        hd.mask = HDI_FORMAT;
        header->GetItem(0, &hd);
        hd.fmt = (hd.fmt & ~HDF_JUSTIFYMASK) | (nAlignment & 3);
        header->SetItem(0, &hd);
    }
    return at;
}

void CMyListCtrl::SetupHeader()
{
    CHeaderCtrl* header = GetHeaderCtrl();
    if (!header)
        return;
    // Example: if the tallest heading has 2 lines, CreatePointFont gets 190 tenths of a point, a
    // 19-point font; with no headings it stays 1 line and 9.5 points.
    int lines = 1;
    const int count = header->GetItemCount();
    for (int i = 0; i < count; ++i)
        lines = std::max(lines, LineCount(Heading(header, i)));
    m_HeaderLines = lines;
    // Every item is then marked HDF_OWNERDRAW with its other format bits kept; m_HeaderLines keeps
    // the line count found.
    m_Header.Bind(GetSafeHwnd());
    // 9.5 points a line, so that the header grows to hold every line of the tallest heading.
    m_HeaderFont.DeleteObject();
    m_HeaderFont.CreatePointFont(95 * lines, "MS Serif");
    m_Header.SetFont(&m_HeaderFont, TRUE);
    for (int i = 0; i < count; ++i)
    {
        HDITEM hd{};
        hd.mask = HDI_FORMAT;
        header->GetItem(i, &hd);
        hd.fmt |= HDF_OWNERDRAW;
        header->SetItem(i, &hd);
    }
}

// A scheme outside 0..6 is ignored and the current one stays. The list's colours change at once,
// the header's are stored on m_Header, and Invalidate(TRUE) repaints with erasing so OnEraseBkgnd
// fills the new background.
void CMyListCtrl::SetColourScheme(int nScheme)
{
    if (nScheme < 0 || nScheme > 6)
        return;
    const Scheme& s = m_bNight ? kNight[nScheme] : kDay[nScheme];
    SetBkColor(s.back);
    SetTextColor(s.text);
    m_Header.m_BackColour = s.headerBack;
    m_Header.m_TextColour = s.headerText;
    m_ColourScheme = nScheme;
    Invalidate(TRUE);
}

// At the paint and item pre-paint stages it asks for subitem notifications and returns nullptr;
// only the subitem pre-paint stage returns the draw info. Every other stage returns nullptr with
// *pResult 0, so default drawing applies.
NMLVCUSTOMDRAW* SubItemPrePaint(NMHDR* pNMHDR, LRESULT* pResult)
{
    auto* cd = reinterpret_cast<NMLVCUSTOMDRAW*>(pNMHDR);
    *pResult = 0;
    const DWORD stage = cd->nmcd.dwDrawStage;
    if (stage == CDDS_PREPAINT || stage == CDDS_ITEMPREPAINT)
    {
        *pResult = CDRF_NOTIFYSUBITEMDRAW;
        return nullptr;
    }
    return stage == (CDDS_ITEMPREPAINT | CDDS_SUBITEM) ? cd : nullptr;
}

// Only report view is handled. A row counts only when the point lies inside its bounds; the column
// is found by adding widths from the row's left edge, which moves with horizontal scrolling, and a
// point on a boundary belongs to the left column because of the <=.
bool HitTestListCell(CListCtrl& list, CPoint point, int& nItem, int& nColumn)
{
    nItem = -1;
    nColumn = -1;
    if ((list.GetStyle() & LVS_TYPEMASK) != LVS_REPORT)
        return false;
    const int row = list.HitTest(point);
    if (row < 0)
        return false;
    CRect bounds;
    list.GetItemRect(row, &bounds, LVIR_BOUNDS);
    if (!bounds.PtInRect(point))
        return false;
    CHeaderCtrl* header = list.GetHeaderCtrl();
    const int count = header ? header->GetItemCount() : 0;
    int left = bounds.left;
    for (int c = 0; c < count; ++c)
    {
        const int width = list.GetColumnWidth(c);
        if (point.x >= left && point.x <= left + width)
        {
            nItem = row;
            nColumn = c;
            return true;
        }
        left += width;
    }
    return false;
}

// Scrolls the list sideways so the cell shows, then returns its rectangle in client coordinates.
// Example with client 0..500 and width 150: a cell at 420 scrolls by 70 so its right edge meets
// the client's edge; a cell at -30 scrolls by -30 so its left edge reaches 0.
CRect GetListCellRect(CListCtrl& list, int nColumn, int nItem)
{
    CRect row;
    list.GetItemRect(nItem, &row, LVIR_BOUNDS);
    CRect client;
    list.GetClientRect(&client);
    if (row.right > client.right)
        row.right = client.right;
    int offset = 0;
    for (int c = 0; c < nColumn; ++c)
        offset += list.GetColumnWidth(c);
    const int width = list.GetColumnWidth(nColumn);
    const int left = row.left + offset;
    int scroll = 0;
    if (left >= client.left && left <= client.right)
    {
        if (left + width > client.right)
            scroll = left + width - client.right;
    }
    else
        scroll = left;
    if (scroll != 0)
        list.Scroll(CSize(scroll, 0));
    // Where the list really ended up: it cannot scroll past its ends.
    CRect after;
    list.GetItemRect(nItem, &after, LVIR_BOUNDS);
    const int cellLeft = after.left + offset;
    return CRect(cellLeft, after.top, cellLeft + width, after.bottom);
}

bool CMyListCtrl::HitTestCell(CPoint point, int& nItem, int& nColumn)
{
    return HitTestListCell(*this, point, nItem, nColumn);
}

CRect CMyListCtrl::GetCellRect(int nColumn, int nItem)
{
    return GetListCellRect(*this, nColumn, nItem);
}

void CMyListCtrl::OnLButtonDown(UINT nFlags, CPoint point)
{
    int item = -1;
    int column = -1;
    // A click off every cell is swallowed: no selection change.
    if (!HitTestCell(point, item, column))
        return;
    // The default handler runs first so the click selects and focuses the row; an editor opens
    // only without Shift or Control, on the focused row, in a list with LVS_EDITLABELS.
    CListCtrl::OnLButtonDown(nFlags, point);
    if (nFlags & (MK_SHIFT | MK_CONTROL))
        return;
    const CString text = GetItemText(item, column);
    if (item < 0 || !(GetItemState(item, LVIS_FOCUSED) & LVIS_FOCUSED) || !(GetStyle() & LVS_EDITLABELS))
        return;
    // The cell goes in every UM_LIST_* message from here as the column in the low word and the row
    // in the high word.
    const WPARAM cell = MAKELONG(column, item);
    // Combo and button columns are handled before the read-only set and before UM_LIST_START_EDIT,
    // so neither check applies to them. Choices come from both receivers into one list; the image
    // list is asked of the list first and of the parent only if none came back; without choices
    // nothing opens.
    if (InSet(m_ComboColumns, column))
    {
        CStringList choices;
        SendToBoth(UM_LIST_SET_ITEMS, cell, reinterpret_cast<LPARAM>(&choices));
        CImageList* images = nullptr;
        SendMessage(UM_LIST_IMAGE_LIST, cell, reinterpret_cast<LPARAM>(&images));
        if (!images)
            if (CWnd* parent = GetParent())
                parent->SendMessage(UM_LIST_IMAGE_LIST, cell, reinterpret_cast<LPARAM>(&images));
        if (!choices.IsEmpty())
        {
            ShowInPlaceCombo(item, column, choices, images, text);
            if (m_Combo.GetSafeHwnd())
                m_Combo.SelectString(-1, text);
        }
        return;
    }
    if (InSet(m_ButtonColumns, column))
    {
        ShowInPlaceButton(item, column, text);
        // The cell is kept so OnButtonPress can tell the parent which cell's button was pressed.
        m_ButtonItem = item;
        m_ButtonColumn = column;
        return;
    }
    if (InSet(m_ReadOnlyColumns, column))
        return;
    // Both receivers are asked, the parent even after the list itself said no.
    bool allowed = true;
    SendToBoth(UM_LIST_START_EDIT, cell, reinterpret_cast<LPARAM>(&allowed));
    if (!allowed)
        return;
    // Latitude and longitude columns go to the angle editor with types 5 and 6 and m_AngleFormat;
    // number columns allow only digits, the point, plus and minus, and any other column gets an
    // empty allowed string.
    if (InSet(m_LatitudeColumns, column))
        ShowInPlaceAngleEdit(item, column, 5, text);
    else if (InSet(m_LongitudeColumns, column))
        ShowInPlaceAngleEdit(item, column, 6, text);
    else if (InSet(m_NumberColumns, column))
        ShowInPlaceEdit(item, column, "0123456789.+-", text);
    else
        ShowInPlaceEdit(item, column, "", text);
    // Cleared again in OnEndLabelEdit.
    m_bEditing = true;
}

// Scrolling takes the focus back to the list, which ends an open in-place editor.
void CMyListCtrl::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    if (GetFocus() != this)
        SetFocus();
    CListCtrl::OnHScroll(nSBCode, nPos, pScrollBar);
}

void CMyListCtrl::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    if (GetFocus() != this)
        SetFocus();
    CListCtrl::OnVScroll(nSBCode, nPos, pScrollBar);
}

// Setup always runs and gives the editor its cell and text; the window is created only the first
// time, at the cell's rectangle, which may scroll the list, and later calls reuse it.
void CMyListCtrl::ShowInPlaceEdit(int nItem, int nColumn, LPCTSTR lpszAllowed, LPCTSTR lpszText)
{
    m_Edit.Setup(nItem, nColumn, lpszAllowed, lpszText);
    if (!m_Edit.GetSafeHwnd())
        m_Edit.Create(EDIT_STYLE | WS_CHILD, GetCellRect(nColumn, nItem), this, 0);
}

void CMyListCtrl::ShowInPlaceAngleEdit(int nItem, int nColumn, int angleType, LPCTSTR lpszText)
{
    m_AngleEdit.Setup(nItem, nColumn, angleType, m_AngleFormat, lpszText);
    if (!m_AngleEdit.GetSafeHwnd())
        m_AngleEdit.Create(EDIT_STYLE | WS_CHILD, GetCellRect(nColumn, nItem), this, 0);
}

void CMyListCtrl::ShowInPlaceButton(int nItem, int nColumn, LPCTSTR lpszText)
{
    m_Button.Setup(nItem, nColumn, lpszText);
    if (m_Button.GetSafeHwnd())
        return;
    CRect cell = GetCellRect(nColumn, nItem);
    // The button is a square as tall as the row at the cell's right end; BUTTON_ID routes its
    // click to OnButtonPress through the message map.
    cell.left = cell.right - cell.Height();
    m_Button.Create("...", BUTTON_STYLE, cell, this, BUTTON_ID);
}

void CMyListCtrl::ShowInPlaceCombo(int nItem, int nColumn, const CStringList& choices, CImageList* pImages,
                                   LPCTSTR lpszText)
{
    // Nothing opens if the row cannot be scrolled into view, the column does not exist, or it is
    // under 10 pixels wide.
    if (!EnsureVisible(nItem, FALSE))
        return;
    CHeaderCtrl* header = GetHeaderCtrl();
    if (!header || nColumn >= header->GetItemCount() || GetColumnWidth(nColumn) < 10)
        return;
    CRect cell = GetCellRect(nColumn, nItem);
    const int n = static_cast<int>(choices.GetCount());
    const int rowHeight = cell.Height();
    // The rectangle is stretched down to size the drop-down: n + 10 row heights for fewer than 10
    // choices, otherwise 11. Example: 4 choices and 20-pixel rows add 280 pixels.
    cell.bottom += rowHeight * (n < 10 ? n + 10 : 11);
    m_Combo.Setup(nItem, nColumn, choices, pImages, lpszText);
    if (!m_Combo.GetSafeHwnd())
        m_Combo.Create(COMBO_STYLE, cell, this, 0);
    const CString text = lpszText ? lpszText : "";
    if (!text.IsEmpty() && m_Combo.GetSafeHwnd())
    {
        int index = 0;
        int found = -1;
        // The index of the first choice equal to the text is selected, or -1 when none matches.
        for (POSITION pos = choices.GetHeadPosition(); pos; ++index)
            if (choices.GetNext(pos) == text && found < 0)
                found = index;
        m_Combo.SetCurSel(found);
    }
}

void CMyListCtrl::OnEndLabelEdit(NMHDR* pNMHDR, LRESULT* pResult)
{
    auto* info = reinterpret_cast<NMLVDISPINFO*>(pNMHDR);
    // The text is stored before UM_LIST_VALIDATE goes out, so both receivers see the new value in
    // the list and in the notification, whose wParam is the control ID; a null pszText is stored
    // as an empty string.
    SetItemText(info->item.iItem, info->item.iSubItem, info->item.pszText ? info->item.pszText : "");
    SendToBoth(UM_LIST_VALIDATE, static_cast<WPARAM>(GetDlgCtrlID()), reinterpret_cast<LPARAM>(info));
    m_bEditing = false;
    *pResult = 0;
}

// A result of 1 refuses the label edit for read-only columns; any other column is marked as being
// edited.
void CMyListCtrl::OnBeginLabelEdit(NMHDR* pNMHDR, LRESULT* pResult)
{
    auto* info = reinterpret_cast<NMLVDISPINFO*>(pNMHDR);
    if (InSet(m_ReadOnlyColumns, info->item.iSubItem))
    {
        *pResult = 1;
        return;
    }
    m_bEditing = true;
    *pResult = 0;
}

// Reports the cell that OnLButtonDown last gave a button: row in wParam, column in lParam.
void CMyListCtrl::OnButtonPress()
{
    if (CWnd* parent = GetParent())
        parent->SendMessage(UM_LIST_BUTTON_PRESS, static_cast<WPARAM>(m_ButtonItem),
                            static_cast<LPARAM>(m_ButtonColumn));
}

// Fills the whole client area first, then overlays column bands or alternate row bands; returning
// TRUE stops default erasing. A header item's lParam holds its column colour, and 0 or a value
// equal to the column's own index means none.
BOOL CMyListCtrl::OnEraseBkgnd(CDC* pDC)
{
    if (!pDC)
        return TRUE;
    CRect client;
    GetClientRect(&client);
    const COLORREF back = GetBkColor();
    pDC->FillSolidRect(&client, back);
    CHeaderCtrl* header = GetHeaderCtrl();
    const int columns = header ? header->GetItemCount() : 0;
    if (m_ColumnColourMode == 1)
    {
        // Columns side by side from the client's left edge; the last keeps the background.
        int left = client.left;
        for (int c = 0; c + 1 < columns; ++c)
        {
            const int width = GetColumnWidth(c);
            HDITEM hd{};
            hd.mask = HDI_LPARAM;
            if (header->GetItem(c, &hd) && hd.lParam != 0 && hd.lParam != c)
                pDC->FillSolidRect(CRect(left, client.top, left + width, client.bottom), static_cast<COLORREF>(hd.lParam));
            left += width;
        }
    }
    else if (m_AlternateRowColour != 0)
    {
        // Bands between rows r and r + 1, from the top row, as far as a page reaches.
        const int top = GetTopIndex();
        const int perPage = GetCountPerPage();
        CRect first;
        if (GetItemCount() > 0 && GetItemRect(top, &first, LVIR_BOUNDS))
        {
            const int height = first.Height();
            // perPage + 1 bands cover a partly shown last row; odd bands, counted from the top
            // visible row, take the alternate colour.
            for (int r = 0; r <= perPage; ++r)
            {
                const CRect band(client.left, first.top + r * height, client.right, first.top + (r + 1) * height);
                pDC->FillSolidRect(&band, (r % 2) ? m_AlternateRowColour : back);
            }
        }
    }
    return TRUE;
}

void CMyListCtrl::OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult)
{
    NMLVCUSTOMDRAW* cd = SubItemPrePaint(pNMHDR, pResult);
    if (!cd)
        return;
    const int row = static_cast<int>(cd->nmcd.dwItemSpec);
    const int sub = cd->iSubItem;
    // Precedence per subitem: column colours override everything, then the highlighted row, then
    // colour by item data, then items showing image 1, then odd rows; otherwise the plain
    // background. Each rule returns as soon as it applies.
    if (m_ColumnColourMode == 1)
    {
        CHeaderCtrl* header = GetHeaderCtrl();
        HDITEM hd{};
        hd.mask = HDI_LPARAM;
        if (!header || !header->GetItem(sub, &hd))
            return;
        cd->clrTextBk =
            (hd.lParam != 0 && hd.lParam != sub) ? static_cast<COLORREF>(hd.lParam) : GetBkColor();
        return;
    }
    if (row == m_HighlightRow && m_HighlightBackColour != 0)
    {
        cd->clrTextBk = m_HighlightBackColour;
        cd->clrText = m_HighlightTextColour;
        return;
    }
    if (m_bRowColourByData)
    {
        const COLORREF data = static_cast<COLORREF>(cd->nmcd.lItemlParam);
        cd->clrTextBk = data != 0 ? data : GetBkColor();
        // Only these two data values switch the text to 0xFFFFFF; other values keep the list's
        // text colour.
        if (data == 0x555555 || data == 0x808080)
            cd->clrText = 0xFFFFFF;
        return;
    }
    LVITEM item{};
    item.mask = LVIF_IMAGE;
    item.iItem = row;
    if (m_ImageOneColour != 0 && GetItem(&item) && item.iImage == 1)
    {
        cd->clrTextBk = m_ImageOneColour;
        return;
    }
    if (m_AlternateRowColour != 0 && (row & 1))
    {
        cd->clrTextBk = m_AlternateRowColour;
        return;
    }
    cd->clrTextBk = GetBkColor();
}

// Column state is saved after the default destroy handling has run.
void CMyListCtrl::OnDestroy()
{
    CListCtrl::OnDestroy();
    SaveColumnState();
}

bool CMyListCtrl::SaveColumnState()
{
    // Returns false without writing unless the style has the LVS_REPORT bit. The settings name
    // carries the control ID, so each list keeps its own entry, with one key per column numbered
    // from 1, each written as 0.
    if (!(GetStyle() & LVS_REPORT))
        return false;
    CHeaderCtrl* header = GetHeaderCtrl();
    const int count = header ? header->GetItemCount() : 0;
    CString name;
    name.Format("List Control %d Column State", GetDlgCtrlID());
    return CConfigFile::WriteSettingsFile(name, [count](CConfigFile& file) {
        for (int i = 0; i < count; ++i)
        {
            CString key;
            key.Format("%d", i + 1);
            file.WriteInt(key, 0);
        }
    });
}

void AutoSizeColumns(CListCtrl* pList, bool fillWidth)
{
    if (!pList || !pList->GetSafeHwnd())
        return;
    pList->SetRedraw(FALSE);
    CRect client;
    pList->GetClientRect(&client);
    CHeaderCtrl* header = pList->GetHeaderCtrl();
    int count = header ? header->GetItemCount() : 0;
    // A blank column is appended while sizing, so the real last column is sized like the others
    // instead of being stretched by LVSCW_AUTOSIZE_USEHEADER, which fills the rest of the list for
    // the last column; it is deleted again afterwards.
    if (header)
        pList->InsertColumn(count, "", LVCFMT_LEFT);
    int sum = 0;
    int lastWidth = 0;
    for (int i = 0; i < count + (header ? 1 : 0); ++i)
    {
        pList->SetColumnWidth(i, LVSCW_AUTOSIZE);
        const int a = pList->GetColumnWidth(i);
        pList->SetColumnWidth(i, LVSCW_AUTOSIZE_USEHEADER);
        const int h = pList->GetColumnWidth(i);
        const CString heading = header ? Heading(header, i) : CString();
        int total = 0;
        int longest = 0;
        int line = 0;
        for (int k = 0; k <= heading.GetLength(); ++k)
        {
            if (k == heading.GetLength() || heading[k] == '\n')
            {
                longest = std::max(longest, line);
                line = 0;
            }
            else
            {
                ++total;
                ++line;
            }
        }
        // A multi-line heading's header width is scaled by its longest line's share of the
        // characters: 20 characters in lines of 12 and 8 with a header width of 200 give (12 * 200
        // + 2) / 20 = 120. The column takes the larger of this and the content width.
        const int w = (total < 1 || total == longest) ? h : (longest * h + 2) / total;
        const int width = std::max(a, w);
        pList->SetColumnWidth(i, width);
        if (i < count)
        {
            sum += width;
            lastWidth = width;
        }
    }
    if (header)
        pList->DeleteColumn(count);
    // With fillWidth, the last real column takes any client width left over so the columns reach
    // the right edge; when they are already wider nothing changes.
    if (fillWidth && count > 0 && client.Width() > sum)
        pList->SetColumnWidth(count - 1, lastWidth + client.Width() - sum);
    pList->SetRedraw(TRUE);
}

// Only widens: each column becomes at least its widest heading line plus margin, measured in the
// list's font, and a wider column keeps its width.
void WidenColumnsToHeadings(CListCtrl* pList, int margin)
{
    CHeaderCtrl* header = pList != nullptr && pList->GetSafeHwnd() ? pList->GetHeaderCtrl() : nullptr;
    if (header == nullptr)
        return;
    for (int i = 0; i < header->GetItemCount(); ++i)
    {
        const CString heading = Heading(header, i);
        int widest = 0;
        // The loop runs once past the last '\n' so the final line is measured; start = end + 1
        // steps over each break.
        for (int start = 0; start <= heading.GetLength();)
        {
            int end = heading.Find('\n', start);
            if (end < 0)
                end = heading.GetLength();
            widest = std::max(widest, pList->GetStringWidth(heading.Mid(start, end - start)));
            start = end + 1;
        }
        if (pList->GetColumnWidth(i) < widest + margin)
            pList->SetColumnWidth(i, widest + margin);
    }
}

// ---------------------------------------------------------------------------------------
// Exports, through the list view's writers and printer.

namespace
{
// "<folder><name>.<extension>", the folder being the documents folder when none is set.
CString ExportPath(const CString& folder, const char* name, const char* extension)
{
    // The folder is used as given, with no separator added; a null name leaves just the extension
    // after the folder.
    CString path;
    path.Format("%s%s.%s", folder.IsEmpty() ? GetDocumentsFolder().GetString() : folder.GetString(),
                name ? name : "", extension);
    return path;
}
} // namespace

bool CMyListCtrl::ExportCsv(const char* name)
{
    const CString path = ExportPath(m_ExportFolder, name, "CSV");
    // Cleared on every attempt, so after success it is empty and after failure it holds the
    // message; the CSV carries no heading line.
    m_ExportError.Empty();
    if (WriteListCsv(*this, path, false))
        return true;
    m_ExportError.Format("The file \"%s\" could not be written.", path.GetString());
    return false;
}

bool CMyListCtrl::ExportExcel(const char* name)
{
    const CString path = ExportPath(m_ExportFolder, name, "XLS");
    m_ExportError.Empty();
    CString error;
    if (WriteListWorkbook(*this, path, "Grid On Grid", &error))
        return true;
    // A driver failure gives the path line, a line feed and the CDBException text; a creation
    // failure gives the path line alone.
    m_ExportError.Format("The workbook \"%s\" could not be written.", path.GetString());
    if (!error.IsEmpty())
        m_ExportError += "\n" + error;
    return false;
}

bool CMyListCtrl::Print(CStringArray* titleLines)
{
    // Prints at 12 points with columns scaled to the page and heavier heading and row weights than
    // the style's defaults; the first title line, or "List" without titles, names the print job,
    // and the layout is thrown away.
    ListPrintStyle style;
    style.fitFont = false;
    style.titleWeight = 700;
    style.headingWeight = 600;
    style.rowWeight = 500;
    style.titleLines = titleLines;
    ListPrintLayout layout;
    const CString title = titleLines && titleLines->GetSize() > 0 ? titleLines->GetAt(0) : CString("List");
    return PrintListWithDialog(*this, this, title, style, layout);
}

void CMyListCtrl::AutoSizeColumns()
{
    // The :: prefix calls the free AutoSizeColumns, not this member, which sizes every column and
    // stretches the last to the client width.
    SetRedraw(FALSE);
    ::AutoSizeColumns(this, true);
    SetRedraw(TRUE);
}
