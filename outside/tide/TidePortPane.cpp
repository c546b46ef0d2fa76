/*
 * Shows the current tidal port in a property grid. InitPropList builds the grid each time from a
 * port chooser and read-only groups: port details, harmonic constants, co-tidal values and
 * clearance. The co-tidal values come from the chart, read at the port's position by
 * ChartValuesAt, or from the port's own record when the chart does not cover it. SetPortIndex
 * stores the new port and rebuilds the grid. A choice in the grid does not change the port here:
 * OnPropertyChanged looks up the chosen port's index and posts it to the owner. Print hands the
 * current port's standard-port entry to the table printer.
 */
#include "outside/tide/TidePortPane.h"

#include "foundation/GridLook.h"
#include "foundation/WindowMessages.h"
#include "tidedata/Clearance.h"
#include "tidedata/CoTidalChart.h"
#include "tidedata/NP159.h"
#include "tidedata/TimeZone.h"
#include "outside/tide/TideTablePrint.h"
#include "outside/tide/TideText.h"
#include "tidedata/StandardPortList.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <iterator>

namespace
{
// The names follow the index order of a port's m_dConstants, and InitPropList pairs them by index.
const char* const kConstantNames[CONSTANT_COUNT] = {"Table VI default", "M2 g", "M2 H", "S2 g", "S2 H",
                                                    "K1 g", "K1 H", "O1 g", "O1 H", "F4", "f4", "F6", "f6"};

CString PortText(const CTidalPort* port)
{
    CString text;
    if (port != nullptr)
        text.Format("%s %s", port->m_strNumber.GetString(), port->m_strName.GetString());
    return text;
}

CString ZoneText(int seconds)
{
    CString text;
    const int minutes = std::abs(seconds) / 60;
    // The offset is shown as hours and minutes with a sign. For example, -19800 s is 330 min and
    // gives "UT-05:30". Zero gives "UT+00:00", and leftover seconds are dropped.
    text.Format("UT%c%02d:%02d", seconds < 0 ? '-' : '+', minutes / 60, minutes % 60);
    return text;
}

CMFCPropertyGridProperty* Shown(const char* name, const CString& value)
{
    auto* item = new CMFCPropertyGridProperty(name, COleVariant(value), nullptr, 0);
    // Every row made this way is read-only. Only the port chooser is meant to act on a change.
    item->AllowEdit(FALSE);
    return item;
}
} // namespace

BEGIN_MESSAGE_MAP(CTidePortPane, CPropertyGridPane)
ON_REGISTERED_MESSAGE(AFX_WM_PROPERTY_CHANGED, &CTidePortPane::OnPropertyChanged)
END_MESSAGE_MAP()

BOOL CTidePortPane::Create(CWnd* pOwner, int nID, CNP159* pData, CStandardPortList* pPorts, CTimeZone* pZone,
                           CClearance* pClearance, CCoTidalChart* pChart)
{
    m_pData = pData;
    m_pPorts = pPorts;
    m_pZone = pZone;
    m_pClearance = pClearance;
    m_pChart = pChart;
    // Creation fails when the base pane cannot be made or when the grid has no window after it.
    if (!CMyDockablePane::Create(pOwner, nID, "Tidal Port") || m_wndPropList.GetSafeHwnd() == nullptr)
        return FALSE;
    InitPropList();
    AdjustLayout();
    return TRUE;
}

int CTidePortPane::PortCount() const
{
    return m_pData != nullptr && m_pData->m_pPorts != nullptr ? static_cast<int>(m_pData->m_pPorts->GetSize()) : 0;
}

void CTidePortPane::InitPropList()
{
    if (m_wndPropList.GetSafeHwnd() == nullptr)
        return;
    m_wndPropList.RemoveAll();
    SetPropListFont();
    ApplyGreyGridScheme(m_wndPropList);

    const int count = PortCount();
    // A stored index outside the port list gives no port, so the chooser shows an empty value and
    // the port groups are left out.
    const CTidalPort* port =
        m_nPort >= 0 && m_nPort < count ? m_pData->m_pPorts->GetAt(m_nPort) : nullptr;
    auto* chooser = new CMFCPropertyGridProperty("Port", COleVariant(PortText(port)), "The tidal port in use",
                                                 ITEM_PORT);
    // Each option's text is built by PortText, the same function OnPropertyChanged uses to map the
    // chosen text back to an index.
    for (int i = 0; i < count; ++i)
        chooser->AddOption(PortText(m_pData->m_pPorts->GetAt(i)), FALSE);
    chooser->AllowEdit(FALSE);
    m_wndPropList.AddProperty(chooser);

    if (port != nullptr)
    {
        auto* group = new CMFCPropertyGridProperty("Tidal Port");
        group->AddSubItem(Shown("Name", port->m_strName));
        group->AddSubItem(Shown("Number", port->m_strNumber));
        group->AddSubItem(Shown("Latitude", TideAngleText(port->m_dPosition[0], true)));
        group->AddSubItem(Shown("Longitude", TideAngleText(port->m_dPosition[1], false)));
        group->AddSubItem(Shown("Time Zone", ZoneText(port->m_nTimeZone)));
        m_wndPropList.AddProperty(group);

        const int decimals = m_pZone != nullptr ? m_pZone->GetHeightDecimals() : 2;
        auto* constants = new CMFCPropertyGridProperty("Harmonic Constants");
        for (int i = 0; i < CONSTANT_COUNT; ++i)
            constants->AddSubItem(Shown(kConstantNames[i], TideNumberText(port->m_dConstants[i], decimals + 1)));
        m_wndPropList.AddProperty(constants);

        auto* coTidal = new CMFCPropertyGridProperty("Co-Tidal");
        if (m_pChart != nullptr)
            coTidal->AddSubItem(Shown("Chart", m_pChart->m_strFileName));
        // The chart read at the port says more than the port's own block, which most data sets
        // leave empty; the block serves a port off the chart.
        double values[8];
        const bool charted = m_pChart != nullptr &&
                             ChartValuesAt(*m_pChart, port->m_dPosition[0], port->m_dPosition[1], values);
        if (!charted)
            std::copy(std::begin(port->m_dCoTidal), std::end(port->m_dCoTidal), values);
        coTidal->AddSubItem(Shown("Read From", charted ? "Chart at the port" : "Port record"));
        for (int i = 0; i < 8; ++i)
        {
            CString name;
            name.Format("Value %d", i + 1);
            // The files mark a value they do not have with the largest double.
            const double value = values[i];
            // A value at or above half of DBL_MAX counts as missing and is shown blank.
            coTidal->AddSubItem(Shown(name, value >= DBL_MAX * 0.5 ? CString() : TideNumberText(value, 3)));
        }
        m_wndPropList.AddProperty(coTidal);
    }

    if (m_pClearance != nullptr)
    {
        auto* clearance = new CMFCPropertyGridProperty("Clearance");
        clearance->AddSubItem(Shown("In Use", m_pClearance->m_bClearance ? "Yes" : "No"));
        const char* const names[3] = {"Draught", "Safety Margin", "Squat"};
        for (int i = 0; i < 3; ++i)
            clearance->AddSubItem(Shown(names[i], TideNumberText(m_pClearance->m_dValue[i], 2)));
        m_wndPropList.AddProperty(clearance);
    }
    AdjustLayout();
}

bool CTidePortPane::ChartValuesAt(const CCoTidalChart& chart, double latitude, double longitude, double values[8])
{
    const int rows = chart.m_nRows;
    const int columns = chart.m_nColumns;
    // The chart must hold a full row-major grid of rows × columns entries with positive spacings,
    // and the position must be finite. Otherwise the port record is used instead.
    if (rows < 1 || columns < 1 || chart.GetSize() < static_cast<INT_PTR>(rows) * columns ||
        chart.m_nRowSpacing <= 0 || chart.m_nColumnSpacing <= 0 || !std::isfinite(latitude) ||
        !std::isfinite(longitude))
        return false;
    // Nodes run from the first stored corner towards the second, rows along the second angle
    // (north) and columns along the first (east).
    const double minute = M_PI / (180.0 * 60.0);
    const double rowStep = (chart.m_dCorner2[1] >= chart.m_dCorner1[1] ? 1.0 : -1.0) * chart.m_nRowSpacing * minute;
    const double columnStep =
        (chart.m_dCorner2[0] >= chart.m_dCorner1[0] ? 1.0 : -1.0) * chart.m_nColumnSpacing * minute;
    // These are fractional grid indices. A latitude 1.5 row steps past the first corner gives r =
    // 1.5, so the cell starts at row 1 with fr = 0.5.
    const double r = (latitude - chart.m_dCorner1[1]) / rowStep;
    const double c = (longitude - chart.m_dCorner1[0]) / columnStep;
    // A hair of tolerance keeps a port on the chart's edge on it.
    constexpr double kEdge = 1e-9;
    if (!(r >= -kEdge && c >= -kEdge && r <= rows - 1 + kEdge && c <= columns - 1 + kEdge))
        return false;
    // The cell's start is clamped to rows - 2 and columns - 2, so a port exactly on the far edge
    // uses the last cell with a fraction of 1. A chart one node wide uses that single line for
    // both sides of the cell.
    const int r0 = std::clamp(static_cast<int>(std::floor(r)), 0, std::max(0, rows - 2));
    const int c0 = std::clamp(static_cast<int>(std::floor(c)), 0, std::max(0, columns - 2));
    const int r1 = std::min(r0 + 1, rows - 1);
    const int c1 = std::min(c0 + 1, columns - 1);
    const double fr = std::clamp(r - r0, 0.0, 1.0);
    const double fc = std::clamp(c - c0, 0.0, 1.0);
    const CoTidalDef& a = chart[static_cast<INT_PTR>(r0) * columns + c0];
    const CoTidalDef& b = chart[static_cast<INT_PTR>(r0) * columns + c1];
    const CoTidalDef& d = chart[static_cast<INT_PTR>(r1) * columns + c0];
    const CoTidalDef& e = chart[static_cast<INT_PTR>(r1) * columns + c1];
    for (int k = 0; k < 8; ++k)
    {
        const double corners[4] = {a.dValue[k], b.dValue[k], d.dValue[k], e.dValue[k]};
        // When any of the four corners is missing, the result is marked missing with DBL_MAX
        // rather than mixing a real value with the marker.
        if (std::any_of(std::begin(corners), std::end(corners), [](double v) { return v >= DBL_MAX * 0.5; }))
        {
            values[k] = DBL_MAX;
            continue;
        }
        // This is bilinear interpolation: first along the columns within each of the two rows,
        // then between the two rows by fr.
        values[k] = (1 - fr) * ((1 - fc) * corners[0] + fc * corners[1]) + fr * ((1 - fc) * corners[2] + fc * corners[3]);
    }
    return true;
}

void CTidePortPane::SetPortIndex(int index)
{
    m_nPort = index;
    // m_nPort is stored even when out of range, but the data set's current port changes only for a
    // valid index.
    if (m_pData != nullptr && index >= 0 && index < PortCount())
        m_pData->m_nCurrentPort = index;
    InitPropList();
}

int CTidePortPane::Print()
{
    if (m_pData == nullptr || m_pPorts == nullptr)
        return 0;
    const CTidalPort* port = m_pData->GetCurrentPort();
    // The standard-port entry is found by the current port's number. With no match, nothing is
    // printed and 0 is returned.
    const CStandardPort* standard = port != nullptr ? m_pPorts->FindNumber(port->m_strNumber) : nullptr;
    if (standard == nullptr)
        return 0;
    return PrintTideTable(*standard, m_pData->m_nYear);
}

void CTidePortPane::SetPropListFont()
{
    CreateMessageFacePropListFont(m_fntPropList);
    if (m_wndPropList.GetSafeHwnd() != nullptr)
        m_wndPropList.SetFont(&m_fntPropList);
}

LRESULT CTidePortPane::OnPropertyChanged(WPARAM, LPARAM lParam)
{
    const auto* item = reinterpret_cast<CMFCPropertyGridProperty*>(lParam);
    // Only the port chooser is acted on; changes to any other property are ignored.
    if (item == nullptr || item->GetData() != ITEM_PORT)
        return 0;
    const CString chosen = item->GetValue().bstrVal;
    // The first port whose text matches wins, so two ports with the same number and name both map
    // to the first. The index is only posted to the owner; the pane's own port is not changed
    // here.
    for (int i = 0; i < PortCount(); ++i)
        if (PortText(m_pData->m_pPorts->GetAt(i)) == chosen)
        {
            if (m_pOwner != nullptr)
                m_pOwner->PostMessage(UM_NP159_TIDE_CURVE, 0, i);
            break;
        }
    return 0;
}

