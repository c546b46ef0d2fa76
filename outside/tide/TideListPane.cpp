/*
 * Serves as the base of the tide panes that show a table. CreateListPane makes the report list
 * and, when asked, a drop-down chooser and a caption line, then lays them out. AdjustLayout stacks
 * the optional rows at the top and gives the list the rest of the pane; it runs again on every
 * resize. By night OnCtlColor paints the caption in the night colours, and SetNightMode switches
 * the list and repaints both. Subclasses fill the table through ClearRows, AddRow, SetCaption and
 * FitColumns, and react to the chooser by overriding OnChooserChanged.
 */
#include "outside/tide/TideListPane.h"

namespace
{
constexpr int kGreyScheme = 1;
constexpr int kRowHeight = 24;
constexpr int kListDropHeight = 300;
} // namespace

BEGIN_MESSAGE_MAP(CTideListPane, CMyDockablePane)
ON_WM_SIZE()
ON_CBN_SELCHANGE(CTideListPane::IDC_TIDE_CHOOSER, &CTideListPane::OnChooserSelChange)
ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CTideListPane::~CTideListPane()
{
    m_List.DestroyWindow();
    m_Chooser.DestroyWindow();
    m_Caption.DestroyWindow();
}

BOOL CTideListPane::CreateListPane(CWnd* pOwner, int nID, const char* title, const std::vector<const char*>& columns,
                                   bool chooser, bool caption)
{
    if (!CMyDockablePane::Create(pOwner, nID, title))
        return FALSE;
    m_bChooser = chooser;
    m_bCaption = caption;
    // A chooser is made only when asked for. Its rectangle height is the extent of its opened
    // list.
    if (chooser && !m_Chooser.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST,
                                     CRect(0, 0, 100, kListDropHeight), this, IDC_TIDE_CHOOSER))
        return FALSE;
    if (caption && !m_Caption.Create("", WS_CHILD | WS_VISIBLE | SS_LEFT, CRect(0, 0, 100, kRowHeight), this,
                                     IDC_TIDE_CAPTION))
        return FALSE;
    if (!m_List.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 100, 100), this, IDC_TIDE_LIST))
        return FALSE;
    m_List.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
    // Every column is recorded as read-only: the list is emptied first and then each new column's
    // index is added.
    m_List.m_ReadOnlyColumns.RemoveAll();
    for (size_t i = 0; i < columns.size(); ++i)
    {
        // The first column is left-aligned and every later column is right-aligned, so numbers
        // line up.
        m_List.AddColumn(columns[i], i == 0 ? LVCFMT_LEFT : LVCFMT_RIGHT);
        m_List.m_ReadOnlyColumns.AddTail(static_cast<int>(i));
    }
    m_List.SetColourScheme(kGreyScheme);
    // Laid out once here because AdjustLayout did nothing while the list had no window.
    AdjustLayout();
    return TRUE;
}

HBRUSH CTideListPane::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    // Only static controls are recoloured, and only by night. Everything else, including any
    // daytime request, takes the base class colours.
    if (!m_bNight || nCtlColor != CTLCOLOR_STATIC)
        return CMyDockablePane::OnCtlColor(pDC, pWnd, nCtlColor);
    // The brush is made once and kept as a member, because the handle returned here must stay
    // valid after the call.
    if (m_NightBrush.GetSafeHandle() == nullptr)
        m_NightBrush.CreateSolidBrush(kNightBackground);
    if (pDC != nullptr)
    {
        pDC->SetTextColor(kNightText);
        pDC->SetBkColor(kNightBackground);
    }
    return static_cast<HBRUSH>(m_NightBrush.GetSafeHandle());
}

void CTideListPane::SetNightMode(bool bNight)
{
    m_bNight = bNight;
    // The line of text above the list takes its colours as it repaints.
    if (m_Caption.GetSafeHwnd() != nullptr)
        m_Caption.Invalidate();
    // The caption is repainted even when the list has no window yet. The list's own flag and
    // scheme are set only once it exists.
    if (m_List.GetSafeHwnd() == nullptr)
        return;
    m_List.m_bNight = bNight;
    m_List.SetColourScheme(kGreyScheme);
    m_List.Invalidate();
}

CString CTideListPane::GetCaption() const
{
    CString text;
    // A pane made without a caption, or not yet created, gives an empty string.
    if (m_bCaption && m_Caption.GetSafeHwnd() != nullptr)
        m_Caption.GetWindowText(text);
    return text;
}

void CTideListPane::ClearRows()
{
    if (m_List.GetSafeHwnd() != nullptr)
        m_List.DeleteAllItems();
}

void CTideListPane::AddRow(const std::vector<CString>& cells)
{
    // A row with no cells is dropped. Without its first cell there is nothing to insert the item
    // with.
    if (m_List.GetSafeHwnd() == nullptr || cells.empty())
        return;
    // Rows are appended at the end. The returned index is used for the remaining cells, so later
    // cells go into columns 1 and up.
    const int row = m_List.InsertItem(m_List.GetItemCount(), cells[0]);
    for (size_t i = 1; i < cells.size(); ++i)
        m_List.SetItemText(row, static_cast<int>(i), cells[i]);
}

void CTideListPane::SetCaption(const CString& text)
{
    if (m_bCaption && m_Caption.GetSafeHwnd() != nullptr)
        m_Caption.SetWindowText(text);
}

void CTideListPane::FitColumns()
{
    if (m_List.GetSafeHwnd() == nullptr)
        return;
    AutoSizeColumns(&m_List, false);
    // Headings such as "Time (UTC)" are wider than the times below them.
    WidenColumnsToHeadings(&m_List, 16);
}

void CTideListPane::AdjustLayout()
{
    if (GetSafeHwnd() == nullptr || m_List.GetSafeHwnd() == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    int top = client.top;
    if (m_bChooser && m_Chooser.GetSafeHwnd() != nullptr)
    {
        m_Chooser.SetWindowPos(nullptr, client.left, top, client.Width(), kListDropHeight, SWP_NOZORDER | SWP_NOACTIVATE);
        // Each optional row moves the next one down by kRowHeight. With both rows present, the
        // list starts 48 pixels below the top.
        top += kRowHeight;
    }
    if (m_bCaption && m_Caption.GetSafeHwnd() != nullptr)
    {
        // The caption is set 4 pixels in from the left edge and is 4 pixels narrower to match.
        m_Caption.SetWindowPos(nullptr, client.left + 4, top, client.Width() - 4, kRowHeight,
                               SWP_NOZORDER | SWP_NOACTIVATE);
        top += kRowHeight;
    }
    // The list's height is held at zero or more when the pane is shorter than its rows.
    m_List.SetWindowPos(nullptr, client.left, top, client.Width(), std::max(0, static_cast<int>(client.bottom) - top),
                        SWP_NOZORDER | SWP_NOACTIVATE);
}

void CTideListPane::OnSize(UINT nType, int cx, int cy)
{
    CMyDockablePane::OnSize(nType, cx, cy);
    AdjustLayout();
}

void CTideListPane::OnChooserSelChange()
{
    // This is the message-map hook. A subclass reacts by overriding the virtual OnChooserChanged,
    // which does nothing here.
    OnChooserChanged();
}
