/*
 * Shows the network's stations in a report list and turns clicks and keys into changes of the
 * network. Fill rebuilds the columns and rows, each row written by ShowStation. EditStation,
 * InsertStation and DeleteSelectedStations change the network through the station dialog or the
 * selection, then call NetworkChanged, which recomputes the observations, saves through the save
 * guard, clears the adjusted flag and posts UM_UPDATE_STATION. Every post to the owner carries the
 * address of the member m_Position, so the receiver reads it only after the post has returned.
 * Without a network, every edit method returns at once.
 */
#include "acoustic/panes/NetworkStationListCtrl.h"

#include "acoustic/panes/FramePane.h"
#include "acoustic/panes/NetworkStationDlg.h"
#include "calibration/Network.h"
#include "foundation/WindowMessages.h"
#include "platform/core/WinApp.h"
#include "platform/ui/HeaderCtrl.h"

#include <algorithm>
#include <functional>
#include <vector>

IMPLEMENT_DYNAMIC(CNetworkStationListCtrl, CMyListCtrl)

BEGIN_MESSAGE_MAP(CNetworkStationListCtrl, CMyListCtrl)
ON_WM_CREATE()
ON_NOTIFY_REFLECT(NM_CLICK, &CNetworkStationListCtrl::OnClick)
ON_NOTIFY_REFLECT(NM_DBLCLK, &CNetworkStationListCtrl::OnDoubleClick)
ON_WM_KEYDOWN()
END_MESSAGE_MAP()

namespace
{
// Indexed by column. Fill uses the first BASIC_COLUMNS (7) while the network's m_Result is zero
// and all ALL_COLUMNS (14) otherwise.
const char* const kHeadings[CNetworkStationListCtrl::ALL_COLUMNS] = {
    "Type\nObservation", "Station\nName",         "Easting\n",           "Northing\n",
    "Height\n",          "Std.\nErr.",            "Number\nObservations", "Computed\nEasting",
    "Computed\nNorthing", "Computed\nHeight",     "Standard\nError",      "Error Ellipse\n(Max)",
    "Error Ellipse\n(Min)", "Error Ellipse\n(Bearing)"};

CString Number(const char* format, double value)
{
    return FormatFigure(format, value);
}

// These are the two types whose rows get the computed columns; every other type leaves those cells
// empty.
bool IsAdjustedType(int type)
{
    return type == STATION_FREE || type == STATION_FREE_WITH_POSITION;
}
} // namespace

CNetworkStationListCtrl::CNetworkStationListCtrl()
{
    // Until SetData names a guard, saves go through the list's own plain guard, so m_pSaveGuard is
    // never null.
    m_pSaveGuard = &m_PlainSave;
}

void CNetworkStationListCtrl::SetData(CWnd* pOwner, CNetwork* pNetwork, CNetworkSaveGuard* pSaveGuard)
{
    m_pOwner = pOwner;
    m_pNetwork = pNetwork;
    // A null guard falls back to the plain one rather than being stored, which lets NetworkChanged
    // call it without a check.
    m_pSaveGuard = pSaveGuard ? pSaveGuard : &m_PlainSave;
}

int CNetworkStationListCtrl::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CMyListCtrl::OnCreate(lpCreateStruct) == -1)
        return -1;
    SetExtendedStyle(GetExtendedStyle() | LVS_EX_GRIDLINES | LVS_EX_SUBITEMIMAGES | LVS_EX_FULLROWSELECT);
    // By day: black on 0xD6D6D6 under a dark header.
    m_bNight = false;
    SetColourScheme(1);
    SetTextBkColor(0xD6D6D6);
    m_HighlightBackColour = 0x555555;
    m_HighlightTextColour = 0xEBEBEB;
    // The owner's icons from UseIcons are used when they hold any images; otherwise the list loads
    // its own. ShowStation uses the station type as the image index, so the icon order must follow
    // the type order.
    if (m_pIcons == nullptr || m_pIcons->GetImageCount() == 0)
    {
        LoadStationIcons(m_Icons);
        m_pIcons = &m_Icons;
    }
    SetImageList(m_pIcons, LVSIL_SMALL);
    return 0;
}

void CNetworkStationListCtrl::Fill()
{
    // Redraw is off while every row and column is deleted and rebuilt, then turned back on with an
    // invalidate, so the list paints once.
    SetRedraw(FALSE);
    DeleteAllItems();
    // Columns are removed from the front until the header reports none, because the count switches
    // between 7 and 14 with m_Result.
    while (GetHeaderCtrl() != nullptr && GetHeaderCtrl()->GetItemCount() > 0)
        DeleteColumn(0);
    if (m_pNetwork != nullptr)
    {
        const int columns = m_pNetwork->m_Result ? ALL_COLUMNS : BASIC_COLUMNS;
        for (int c = 0; c < columns; ++c)
            AddColumn(kHeadings[c], LVCFMT_CENTER);
        // Rows are written in order, so each ShowStation call sees nRow equal to GetItemCount()
        // and inserts a new item.
        for (int row = 0; row < static_cast<int>(m_pNetwork->GetSize()); ++row)
            ShowStation(row);
    }
    SetRedraw(TRUE);
    Invalidate();
}

void CNetworkStationListCtrl::ShowStation(int nRow)
{
    // Rows outside the network, negative ones included, are ignored.
    if (m_pNetwork == nullptr || nRow < 0 || nRow >= m_pNetwork->GetSize())
        return;
    const CNetworkStation& s = m_pNetwork->GetAt(nRow);
    // A status outside STATION_NOT_IN_USE to STATION_FREE_WITH_POSITION is shown as not in use.
    // This keeps the name and image index within the range the station types span.
    const int type = s.m_Status >= STATION_NOT_IN_USE && s.m_Status <= STATION_FREE_WITH_POSITION
                         ? s.m_Status
                         : STATION_NOT_IN_USE;
    // One past the last row inserts an item, as Fill and a new station need; any other row has its
    // text and icon overwritten.
    if (nRow == GetItemCount())
        InsertItem(nRow, CNetworkStationDlg::TYPE_NAMES[type], type);
    else
        SetItem(nRow, 0, LVIF_TEXT | LVIF_IMAGE, CNetworkStationDlg::TYPE_NAMES[type], type, 0, 0, 0);
    SetItemText(nRow, 1, s.m_Name);
    SetItemText(nRow, 2, Number("%.3lf", s.m_GivenE));
    SetItemText(nRow, 3, Number("%.3lf", s.m_GivenN));
    SetItemText(nRow, 4, Number("%.3lf", s.m_GivenDepth));
    // The weight column is filled only for a STATION_FREE_WITH_POSITION station; every other type
    // shows it empty.
    SetItemText(nRow, 5, type == STATION_FREE_WITH_POSITION ? Number("%.3lf", s.m_PositionSE) : CString());
    CString links;
    links.Format("%d", s.m_LinkCount);
    SetItemText(nRow, 6, links);
    // Computed cells are written only when Fill made all 14 columns; with 7 columns the row ends
    // after the link count.
    const int columns = GetHeaderCtrl() != nullptr ? GetHeaderCtrl()->GetItemCount() : 0;
    if (columns < ALL_COLUMNS)
        return;
    // Only stations the adjustment moves have computed values; the others stay empty.
    const bool computed = IsAdjustedType(type);
    // The order matches headings 7 to 12: computed easting, northing and height, standard error
    // (residual RMS), and the ellipse maximum and minimum.
    const double values[] = {s.m_AdjustedE,    s.m_AdjustedN,  s.m_AdjustedDepth, s.m_ResidualRMS,
                             s.m_SemiMajor,    s.m_SemiMinor};
    for (int c = 0; c < 6; ++c)
        SetItemText(nRow, 7 + c, computed ? Number("%.3lf", values[c]) : CString());
    // The bearing goes in column 13, to one decimal and followed by a degree mark.
    SetItemText(nRow, 13, computed ? Number("%.1lf\xB0", s.m_Orientation) : CString());
}

void CNetworkStationListCtrl::PostToOwner(UINT message)
{
    // Without an owner the main window gets the message; when neither exists, nothing is posted.
    CCmdTarget* target = m_pOwner != nullptr ? static_cast<CCmdTarget*>(m_pOwner) : AfxGetMainWnd();
    if (target != nullptr)
        ::PostMessage(target->GetSafeHwnd(), message, reinterpret_cast<WPARAM>(&m_Position), 0);
}

void CNetworkStationListCtrl::SelectStation(int nIndex)
{
    if (m_pNetwork == nullptr || nIndex < 0 || nIndex >= m_pNetwork->GetSize())
        return;
    // Given easting becomes x and given northing y; the adjusted position is not used here.
    m_Position.x = m_pNetwork->GetAt(nIndex).m_GivenE;
    m_Position.y = m_pNetwork->GetAt(nIndex).m_GivenN;
    PostToOwner(UM_REDRAW_VECTOR_DISPLAY);
}

bool CNetworkStationListCtrl::RunDialog(CNetworkStation& station, int nIndex)
{
    // The dialog edits the caller's copy. The network and index let the name check leave out the
    // station's own entry.
    CNetworkStationDlg dialog(&station, m_pNetwork, nIndex, this);
    return dialog.DoModal() == IDOK;
}

void CNetworkStationListCtrl::NetworkChanged()
{
    // Observations are recomputed from the changed stations before the save. Clearing m_Result
    // marks the network un-adjusted, but this method does not refill the list's columns.
    m_pNetwork->ComputeObservations();
    m_pSaveGuard->Save(*m_pNetwork, this);
    m_pNetwork->m_Result = 0;
    PostToOwner(UM_UPDATE_STATION);
}

void CNetworkStationListCtrl::EditStation(int nRow)
{
    if (m_pNetwork == nullptr)
        return;
    // Any row outside the network, such as -1 from a double click below the rows, edits a new
    // station instead.
    const bool existing = nRow >= 0 && nRow < m_pNetwork->GetSize();
    // The dialog works on this local copy, so Cancel leaves the network untouched; OK copies it
    // back or adds it.
    CNetworkStation station;
    if (existing)
        station.Copy(m_pNetwork->GetAt(nRow));
    if (!RunDialog(station, existing ? nRow : -1))
        return;
    int row = nRow;
    if (existing)
        m_pNetwork->ElementAt(nRow).Copy(station);
    else
        row = static_cast<int>(m_pNetwork->AddStation(station));
    ShowStation(row);
    SelectStation(row);
    NetworkChanged();
}

void CNetworkStationListCtrl::InsertStation()
{
    if (m_pNetwork == nullptr)
        return;
    CNetworkStation station;
    if (!RunDialog(station, -1))
        return;
    const int row = static_cast<int>(m_pNetwork->AddStation(station));
    // Both messages are only posted, so the receiver of UM_UPDATE_STATION reads m_Position after
    // SelectStation below has set it to the new station.
    NetworkChanged();
    ShowStation(row);
    SelectStation(row);
}

void CNetworkStationListCtrl::DeleteSelectedStations()
{
    if (m_pNetwork == nullptr)
        return;
    // Selected indices are collected first, because deleting items while walking the selection
    // would shift the positions still to come.
    std::vector<int> rows;
    POSITION pos = GetFirstSelectedItemPosition();
    while (pos != nullptr)
        rows.push_back(GetNextSelectedItem(pos));
    if (rows.empty())
        return;
    // From the highest down, so that the rows still to go keep their indices.
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    for (int row : rows)
        if (row >= 0 && row < m_pNetwork->GetSize())
        {
            m_pNetwork->RemoveStation(row);
            DeleteItem(row);
        }
    // NetworkChanged runs once for the whole deletion rather than once per station.
    NetworkChanged();
    // The first remaining station is selected; with none left, m_Position keeps its last value.
    if (m_pNetwork->GetSize() > 0)
        SelectStation(0);
}

void CNetworkStationListCtrl::OnClick(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    // iItem is -1 for a click off every row, which SelectStation ignores.
    SelectStation(reinterpret_cast<NMITEMACTIVATE*>(pNMHDR)->iItem);
}

void CNetworkStationListCtrl::OnDoubleClick(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    // Here -1 opens the dialog for a new station.
    EditStation(reinterpret_cast<NMITEMACTIVATE*>(pNMHDR)->iItem);
}

void CNetworkStationListCtrl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar == VK_DELETE)
        DeleteSelectedStations();
    else if (nChar == VK_INSERT)
        InsertStation();
    // The base handler still runs for every key, Delete and Insert included.
    CMyListCtrl::OnKeyDown(nChar, nRepCnt, nFlags);
}
