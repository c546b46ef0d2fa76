/*
 * A virtual, owner-data list of a network's station-to-station observations. Each station has a
 * band of four rows (observed, computed, O-C, blank), or five when the network holds an adjustment
 * result, which adds a residual row before the blank. After a name column and a label column come
 * two columns per station, range then bearing. Remember snapshots the network into the m_Shown
 * members, and OnGetDispInfo answers every cell text and icon from that snapshot, not from the
 * network. Fill refreshes the snapshot's values in place while the stations and their record
 * counts are unchanged; otherwise Rebuild remakes the columns and rows.
 */
#include "acoustic/panes/NetworkObservationsListCtrl.h"

#include "calibration/Network.h"
#include "platform/ui/HeaderCtrl.h"
#include "platform/ui/ImageList.h"

#include <algorithm>
#include <cstring>

IMPLEMENT_DYNAMIC(CNetworkObservationsListCtrl, CMyListCtrl)

BEGIN_MESSAGE_MAP(CNetworkObservationsListCtrl, CMyListCtrl)
ON_WM_CREATE()
ON_NOTIFY_REFLECT(NM_CLICK, &CNetworkObservationsListCtrl::OnReflectedNotify)
ON_NOTIFY_REFLECT(NM_DBLCLK, &CNetworkObservationsListCtrl::OnReflectedNotify)
ON_NOTIFY_REFLECT(LVN_GETDISPINFO, &CNetworkObservationsListCtrl::OnGetDispInfo)
END_MESSAGE_MAP()

namespace
{
// The name column's width beyond its text: the 16-pixel icon plus a margin.
constexpr int kIconRoom = 16 + 12;
constexpr int kTextRoom = 16;

// Row offsets within a station's band.
enum
{
    ROW_OBSERVED,
    ROW_COMPUTED,
    ROW_DIFFERENCE,
    ROW_RESIDUAL
};

CString Number(double value)
{
    // Every figure is shown with two decimals.
    return FormatFigure("%.2lf", value);
}

int StationImage(int type)
{
    // A status inside the range is used as its own image index; any other status shows the
    // not-in-use icon.
    return type >= STATION_NOT_IN_USE && type <= STATION_FREE_WITH_POSITION ? type : STATION_NOT_IN_USE;
}
} // namespace

void CNetworkObservationsListCtrl::SetData(CWnd* pOwner, CNetwork* pNetwork, CImageList* pIcons)
{
    m_pOwner = pOwner;
    m_pNetwork = pNetwork;
    m_pIcons = pIcons;
}

BOOL CNetworkObservationsListCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // LVS_OWNERDATA is always added, so the list stores no item text and asks OnGetDispInfo for
    // each cell.
    return CMyListCtrl::Create(dwStyle | LVS_OWNERDATA, rect, pParentWnd, nID);
}

int CNetworkObservationsListCtrl::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CMyListCtrl::OnCreate(lpCreateStruct) == -1)
        return -1;
    SetExtendedStyle(GetExtendedStyle() | LVS_EX_GRIDLINES);
    ApplyColours();
    m_HighlightBackColour = 0x555555;
    m_HighlightTextColour = 0xEBEBEB;
    // The image list only takes effect if SetData gave it before the window was made.
    if (m_pIcons != nullptr)
        SetImageList(m_pIcons, LVSIL_SMALL);
    return 0;
}

void CNetworkObservationsListCtrl::SetNightMode(bool bNight)
{
    m_bNight = bNight;
    // Before the window exists only the flag is kept; OnCreate applies the colours later.
    if (GetSafeHwnd() != nullptr)
        ApplyColours();
}

void CNetworkObservationsListCtrl::ApplyColours()
{
    // The grey scheme: 0xD6D6D6 and black by day, black and 0xC0C0C0 at night, under the dark
    // header of the station list beside it.
    SetColourScheme(1);
    SetTextBkColor(m_bNight ? 0x000000 : 0xD6D6D6);
}

// Reflected clicks and double clicks end here, so the parent does not receive them.
void CNetworkObservationsListCtrl::OnReflectedNotify(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
}

bool CNetworkObservationsListCtrl::HasHeadings(const CStringArray& headings) const
{
    const CHeaderCtrl* header = GetHeaderCtrl();
    const int columns = header != nullptr ? header->GetItemCount() : 0;
    if (columns != headings.GetSize())
        return false;
    for (int c = 0; c < columns; ++c)
    {
        // A heading longer than 255 characters reads back truncated and so compares unequal.
        char text[256] = {0};
        LVCOLUMN column{};
        column.mask = LVCF_TEXT;
        column.pszText = text;
        column.cchTextMax = sizeof text;
        if (!GetColumn(c, &column) || headings[c] != text)
            return false;
    }
    return true;
}

int CNetworkObservationsListCtrl::RowsPerStation() const
{
    return m_pNetwork != nullptr && m_pNetwork->m_Result ? 5 : 4;
}

bool CNetworkObservationsListCtrl::ShownObservation::operator==(const ShownObservation& other) const
{
    // Bit for bit, so that a value that is not a number counts as unchanged.
    return useRange == other.useRange && useBearing == other.useBearing &&
           std::memcmp(range, other.range, sizeof range) == 0 &&
           std::memcmp(bearing, other.bearing, sizeof bearing) == 0;
}

CNetworkObservationsListCtrl::ShownObservation CNetworkObservationsListCtrl::Shown(const NetworkObservationDef& o)
{
    // The four values are ordered as the row offsets, so range[r] and bearing[r] pick a row's
    // value directly.
    return {{o.ObservedRange, o.ComputedRange, o.RangeDifference, o.RangeResidual},
            {o.ObservedBearing, o.ComputedBearing, o.BearingDifference, o.BearingResidual},
            o.UseRange != 0,
            o.UseBearing != 0};
}

bool CNetworkObservationsListCtrl::ShowsStationsOf(const CNetwork& network) const
{
    const int count = static_cast<int>(network.GetSize());
    // The item count is checked against the adjusted flag of the last snapshot, so a change of
    // that flag alone still passes here and is handled by Fill.
    if (&network != m_pShownNetwork || count != static_cast<int>(m_ShownNames.size()) ||
        GetItemCount() != count * (m_bShownAdjusted ? 5 : 4))
        return false;
    for (int s = 0; s < count; ++s)
    {
        const CNetworkStation& station = network.GetAt(s);
        // Every station's name, icon and record count must match the snapshot.
        if (station.m_Name != m_ShownNames[size_t(s)] || StationImage(station.m_Status) != m_ShownTypes[size_t(s)] ||
            static_cast<int>(station.GetSize()) != m_ShownRecordCounts[size_t(s)])
            return false;
    }
    return true;
}

CString CNetworkObservationsListCtrl::CellText(int row, int column) const
{
    const int perStation = m_bShownAdjusted ? 5 : 4;
    const int count = static_cast<int>(m_ShownNames.size());
    // For example, with five rows per station, row 12 is station 2 at offset 2, the O-C row.
    const int s = row / perStation;
    const int r = row % perStation;
    if (s < 0 || s >= count || column < 0)
        return CString();
    // The last row of a station is empty; the residual row is there only while adjusted.
    if (r == perStation - 1)
        return CString();
    if (column == 0)
        return r == ROW_COMPUTED ? m_ShownNames[size_t(s)] : CString();
    if (column == 1)
    {
        static const char* const kLabels[] = {"Observed", "Computed", "O-C", "Residual"};
        return kLabels[r];
    }
    // Columns 2 and 3 belong to station 0, columns 4 and 5 to station 1, and so on. Column 5 gives
    // j = 1, and its odd offset makes it a bearing.
    const int j = (column - 2) / 2;
    if (j >= count)
        return CString();
    // A station's own column shows "-+-" on its computed row and is blank elsewhere.
    if (j == s)
        return r == ROW_COMPUTED ? CString("-+-") : CString();
    // The snapshot is row-major: entry s * count + j holds station s's record j.
    const ShownObservation& shown = m_ShownObservations[size_t(s) * size_t(count) + size_t(j)];
    const bool range = (column - 2) % 2 == 0;
    // An observation not in use leaves all of its rows blank.
    if (!(range ? shown.useRange : shown.useBearing))
        return CString();
    return Number(range ? shown.range[r] : shown.bearing[r]);
}

int CNetworkObservationsListCtrl::RowImage(int row) const
{
    const int perStation = m_bShownAdjusted ? 5 : 4;
    const int s = row / perStation;
    if (row < 0 || s >= static_cast<int>(m_ShownTypes.size()))
        return IMAGE_NEUTRAL;
    switch (row % perStation)
    {
    case ROW_COMPUTED:
        return m_ShownTypes[size_t(s)];
    case ROW_RESIDUAL:
        // With four rows per station, offset 3 (ROW_RESIDUAL) is the blank row, which is why the
        // adjusted flag is checked.
        return m_bShownAdjusted ? IMAGE_RESIDUAL : IMAGE_NEUTRAL;
    default:
        return IMAGE_NEUTRAL;
    }
}

void CNetworkObservationsListCtrl::OnGetDispInfo(NMHDR* pNMHDR, LRESULT* pResult)
{
    LVITEM& item = reinterpret_cast<NMLVDISPINFO*>(pNMHDR)->item;
    // Text is written only when the list asks for it and gives a buffer.
    if ((item.mask & LVIF_TEXT) && item.pszText != nullptr && item.cchTextMax > 0)
    {
        const CString text = CellText(item.iItem, item.iSubItem);
        // The text is cut to fit the buffer with its terminator.
        const int n = std::min(text.GetLength(), item.cchTextMax - 1);
        std::memcpy(item.pszText, text.GetString(), size_t(n));
        item.pszText[n] = '\0';
    }
    if (item.mask & LVIF_IMAGE)
        item.iImage = RowImage(item.iItem);
    *pResult = 0;
}

void CNetworkObservationsListCtrl::Remember()
{
    // The network pointer is recorded even when null, so ShowsStationsOf fails for any network
    // until the next snapshot.
    m_pShownNetwork = m_pNetwork;
    m_ShownNames.clear();
    m_ShownTypes.clear();
    m_ShownRecordCounts.clear();
    m_ShownObservations.clear();
    if (m_pNetwork == nullptr)
        return;
    const CNetwork& network = *m_pNetwork;
    const int count = static_cast<int>(network.GetSize());
    m_bShownAdjusted = network.m_Result != 0;
    // A station with fewer records than there are stations keeps default entries for the rest.
    // Records beyond the station count are never shown.
    m_ShownObservations.resize(size_t(count) * size_t(count), ShownObservation{});
    for (int i = 0; i < count; ++i)
    {
        const CNetworkStation& station = network.GetAt(i);
        m_ShownNames.push_back(station.m_Name);
        m_ShownTypes.push_back(StationImage(station.m_Status));
        const int records = static_cast<int>(station.GetSize());
        m_ShownRecordCounts.push_back(records);
        for (int j = 0; j < count && j < records; ++j)
            m_ShownObservations[size_t(i) * size_t(count) + size_t(j)] = Shown(station.GetAt(j));
    }
}

void CNetworkObservationsListCtrl::Fill()
{
    // An edit changes one observation, or a few, and an adjustment every residual: either way
    // the list takes the new values and repaints what shows. Anything that moves rows or
    // columns rebuilds it.
    if (m_pNetwork == nullptr || !ShowsStationsOf(*m_pNetwork))
    {
        // Rebuild takes a fresh snapshot after remaking the list.
        Rebuild();
        return;
    }
    const CNetwork& network = *m_pNetwork;
    const int count = static_cast<int>(network.GetSize());
    for (int i = 0; i < count; ++i)
    {
        const CNetworkStation& station = network.GetAt(i);
        const int records = static_cast<int>(station.GetSize());
        // Only the values are refreshed here; ShowsStationsOf has already matched every record
        // count.
        for (int j = 0; j < count && j < records; ++j)
            m_ShownObservations[size_t(i) * size_t(count) + size_t(j)] = Shown(station.GetAt(j));
    }
    const bool adjusted = network.m_Result != 0;
    // A change of the adjusted state changes only the band size, so the item count alone is reset.
    if (adjusted != m_bShownAdjusted)
    {
        // The residual rows come with an adjustment and leave when it no longer holds.
        m_bShownAdjusted = adjusted;
        SetItemCount(count * RowsPerStation());
    }
    // Every row is repainted, since any value may have changed.
    RedrawItems(0, GetItemCount() - 1);
}

void CNetworkObservationsListCtrl::Rebuild()
{
    // Redraw stays off until the columns and item count are final.
    SetRedraw(FALSE);
    DeleteAllItems();
    const int count = m_pNetwork != nullptr ? static_cast<int>(m_pNetwork->GetSize()) : 0;
    CStringArray headings;
    if (m_pNetwork != nullptr)
    {
        // Two blank headings stand for the name and label columns. Without a network there are no
        // headings, so the list ends with no columns.
        headings.Add("");
        headings.Add("");
    }
    for (int s = 0; s < count; ++s)
    {
        const CString& name = static_cast<const CNetwork*>(m_pNetwork)->GetAt(s).m_Name;
        CString heading;
        heading.Format("%s\nRange", name.GetString());
        headings.Add(heading);
        heading.Format("%s\nBearing", name.GetString());
        headings.Add(heading);
    }
    // A rebuild that leaves the stations as they were (a new adjustment) keeps the columns, as
    // remaking hundreds of them costs far more than the rows.
    if (!HasHeadings(headings))
    {
        while (GetHeaderCtrl() != nullptr && GetHeaderCtrl()->GetItemCount() > 0)
            DeleteColumn(0);
        AddColumns(headings, LVCFMT_LEFT);
        // The label columns have no heading to size them: the widest name (after its icon) and
        // the widest row label set their widths.
        if (m_pNetwork != nullptr)
        {
            int names = 0;
            for (int s = 0; s < count; ++s)
                names = std::max(names, GetStringWidth(static_cast<const CNetwork*>(m_pNetwork)->GetAt(s).m_Name));
            SetColumnWidth(0, names + kIconRoom);
            SetColumnWidth(1, GetStringWidth("Computed") + kTextRoom);
        }
    }
    if (m_pNetwork == nullptr)
    {
        // With no network, the snapshot is cleared and the list is left with no items.
        Remember();
        SetRedraw(TRUE);
        return;
    }
    // The snapshot is taken before SetItemCount, so any display request the new count causes reads
    // the new data.
    Remember();
    SetItemCount(count * RowsPerStation());
    SetRedraw(TRUE);
    RedrawItems(0, GetItemCount() - 1);
}
