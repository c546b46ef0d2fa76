/*
 * Draws one day of the current port's tide curve in a dockable pane, with a day drop-down above a
 * child graph window. The graph window's paint handler calls back into the pane's Draw. Draw takes
 * the day's samples from DaySamples, sizes the height axis with HeightSpan, and maps each sample
 * to pixels through TimeToX and HeightToY inside PlotRect. FillDays refills the drop-down only
 * when the data set's year differs from the year it last filled. SetDay and SetPortIndex call
 * FillDays, then repaint the graph. Picking a day in the drop-down repaints the graph and posts
 * UM_NP159_TIDE_CURVE to the owner.
 */
#include "outside/tide/TideCurvePane.h"

#include "foundation/GridLook.h"
#include "foundation/WindowMessages.h"
#include "tidedata/Clearance.h"
#include "tidedata/NP159.h"
#include "tidedata/TideCalendar.h"
#include "tidedata/TimeZone.h"
#include "outside/tide/TideText.h"
#include "platform/ui/WindowDc.h"

#include <algorithm>
#include <cmath>
#include <ctime>

namespace
{
constexpr int kChooserHeight = 24;
// This is the extent of the drop-down's opened list. The graph is placed kChooserHeight below the
// top, not kDropHeight.
constexpr int kDropHeight = 300;
constexpr double kDaySeconds = 86400.0;
} // namespace

BEGIN_MESSAGE_MAP(CTideCurveGraph, CWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

void CTideCurveGraph::OnPaint()
{
    CPaintDC dc(this);
    if (m_pPane != nullptr)
        m_pPane->Draw(dc);
}

// Returning TRUE skips the background erase, because Draw fills the whole client area with white
// itself. Erasing first would only add flicker.
BOOL CTideCurveGraph::OnEraseBkgnd(CDC*)
{
    // The whole window is painted over.
    return TRUE;
}

BEGIN_MESSAGE_MAP(CTideCurvePane, CMyDockablePane)
ON_WM_SIZE()
ON_CBN_SELCHANGE(CTideCurvePane::IDC_CURVE_DAY, &CTideCurvePane::OnDaySelChange)
END_MESSAGE_MAP()

CTideCurvePane::~CTideCurvePane()
{
    // The child windows and the font are released here, while the pane object is still whole.
    m_Graph.DestroyWindow();
    m_Day.DestroyWindow();
    m_Font.DeleteObject();
}

BOOL CTideCurvePane::Create(CWnd* pOwner, int nID, CNP159* pData, CStandardPortList* pPorts, CTimeZone* pZone,
                            CClearance* pClearance)
{
    m_pData = pData;
    m_pPorts = pPorts;
    m_pZone = pZone;
    m_pClearance = pClearance;
    if (!CMyDockablePane::Create(pOwner, nID, "Tide Curve"))
        return FALSE;
    if (!m_Day.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST, CRect(0, 0, 100, kDropHeight), this,
                      IDC_CURVE_DAY))
        return FALSE;
    // Set before the graph window exists, so the graph's first paint already reaches Draw.
    m_Graph.m_pPane = this;
    if (!m_Graph.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 100), this, IDC_CURVE_GRAPH))
        return FALSE;
    MakeMessageFont(m_Font);
    FillDays();
    // Today when the data set holds this year, so the pane opens on the tide that matters now.
    const time_t now = time(nullptr);
    struct tm local
    {
    };
    // tm_yday counts from 0 for 1 January, the same index the drop-down and SetDay use.
    if (m_pData != nullptr && localtime_r(&now, &local) != nullptr && local.tm_year + 1900 == m_pData->m_nYear)
        SetDay(local.tm_yday);
    else
        SetDay(0);
    AdjustLayout();
    return TRUE;
}

int CTideCurvePane::DaysInYear() const
{
    if (m_pData == nullptr || m_pData->m_nYear < 1 || m_pData->m_nYear > 9999)
        return 0;
    return DaysInGregorianYear(m_pData->m_nYear);
}

void CTideCurvePane::FillDays()
{
    const int year = m_pData != nullptr ? m_pData->m_nYear : 0;
    // The drop-down is left alone when the year is unchanged. It is also left alone while the
    // drop-down has no window, and m_nFilledYear is not updated then, so a later call still fills
    // it.
    if (year == m_nFilledYear || m_Day.GetSafeHwnd() == nullptr)
        return;
    m_nFilledYear = year;
    m_Day.ResetContent();
    for (int i = 0; i < DaysInYear(); ++i)
        m_Day.AddString(TideDayOfYearText(year, i));
    // The chosen day is clamped into the new year's range; day 365 of a leap year becomes 364.
    // With no days the bound becomes 0, so std::clamp always gets a lower bound not above the
    // upper one.
    m_nDay = std::clamp(m_nDay, 0, std::max(0, DaysInYear() - 1));
    m_Day.SetCurSel(DaysInYear() > 0 ? m_nDay : -1);
}

void CTideCurvePane::SetPortIndex(int index)
{
    // An out-of-range index does not change the current port, but the days are still refilled and
    // the graph still repaints.
    if (m_pData != nullptr && m_pData->m_pPorts != nullptr && index >= 0 && index < m_pData->m_pPorts->GetSize())
        m_pData->m_nCurrentPort = index;
    FillDays();
    if (m_Graph.GetSafeHwnd() != nullptr)
        m_Graph.Invalidate(TRUE);
}

void CTideCurvePane::SetDay(int index)
{
    FillDays();
    m_nDay = std::clamp(index, 0, std::max(0, DaysInYear() - 1));
    if (m_Day.GetSafeHwnd() != nullptr)
        m_Day.SetCurSel(DaysInYear() > 0 ? m_nDay : -1);
    if (m_Graph.GetSafeHwnd() != nullptr)
        m_Graph.Invalidate(TRUE);
}

void CTideCurvePane::OnDaySelChange()
{
    const int chosen = m_Day.GetCurSel();
    // A selection of -1, meaning nothing is chosen, is ignored.
    if (chosen < 0)
        return;
    m_nDay = chosen;
    m_Graph.Invalidate(TRUE);
    if (m_pOwner != nullptr)
        m_pOwner->PostMessage(UM_NP159_TIDE_CURVE, 0, static_cast<LPARAM>(-1));
}

std::vector<std::pair<double, double>> CTideCurvePane::DaySamples()
{
    std::vector<std::pair<double, double>> samples;
    if (m_pData == nullptr || DaysInYear() == 0 || m_pData->m_TidalFactors.GetSize() == 0)
        return samples;
    const CTidalPort* port = m_pData->GetCurrentPort();
    if (port == nullptr)
        return samples;
    // When the UT zone is chosen, the port's zone offset in seconds is taken off each sample time.
    // For example, with an offset of 3600, the sample at 01:00 port time plots at 00:00 on the
    // axis.
    const bool ut = m_pZone != nullptr && m_pZone->GetZone() == CTimeZone::ZONE_UT;
    const double shift = ut ? static_cast<double>(port->m_nTimeZone) : 0.0;
    const double dayStart = m_pData->m_dStart + m_nDay * kDaySeconds;
    for (INT_PTR i = 0; i < port->m_Curve.GetSize(); ++i)
    {
        const TideDataDef& sample = port->m_Curve.GetAt(i);
        const double seconds = sample.dTime - shift - dayStart;
        // Both ends of the day are kept, so a sample at exactly 86400 s (the next midnight) closes
        // the curve at the right edge.
        if (seconds >= 0.0 && seconds <= kDaySeconds && std::isfinite(sample.dHeight))
            samples.emplace_back(seconds, sample.dHeight);
    }
    return samples;
}

bool CTideCurvePane::ClearanceHeight(double* height) const
{
    if (m_pClearance == nullptr || !m_pClearance->m_bClearance)
        return false;
    // The three clearance values are summed into one height. The port pane shows these values as
    // draught, safety margin and squat.
    const double value = m_pClearance->m_dValue[0] + m_pClearance->m_dValue[1] + m_pClearance->m_dValue[2];
    if (!std::isfinite(value))
        return false;
    *height = value;
    return true;
}

CRect CTideCurvePane::PlotRect() const
{
    CRect client(0, 0, 0, 0);
    if (m_Graph.GetSafeHwnd() != nullptr)
        m_Graph.GetClientRect(&client);
    // Each side is held at least one pixel past the left or top margin, so Width() - 1 and
    // Height() - 1 are never negative in TimeToX and HeightToY.
    return CRect(client.left + kLeftMargin, client.top + kTopMargin,
                 std::max(client.left + kLeftMargin + 1, static_cast<int>(client.right) - kRightMargin),
                 std::max(client.top + kTopMargin + 1, static_cast<int>(client.bottom) - kBottomMargin));
}

bool CTideCurvePane::HeightSpan(double* low, double* high)
{
    const auto samples = DaySamples();
    if (samples.empty())
        return false;
    // The span covers the day's samples and, when a clearance is in use, the clearance line too,
    // so the dashed line is always inside the plot.
    double lo = samples.front().second, hi = lo;
    for (const auto& sample : samples)
    {
        lo = std::min(lo, sample.second);
        hi = std::max(hi, sample.second);
    }
    double clearance = 0.0;
    if (ClearanceHeight(&clearance))
    {
        lo = std::min(lo, clearance);
        hi = std::max(hi, clearance);
    }
    // A flat day still gets an axis a metre tall, so nothing divides by zero.
    if (hi - lo < 1e-6)
    {
        lo -= 0.5;
        hi += 0.5;
    }
    *low = lo;
    *high = hi;
    return true;
}

int CTideCurvePane::TimeToX(double seconds) const
{
    const CRect plot = PlotRect();
    // Seconds 0 and 86400 map to the first and last pixel columns of the plot; 43200 lands on the
    // middle column.
    return plot.left + static_cast<int>(std::lround(seconds / kDaySeconds * (plot.Width() - 1)));
}

int CTideCurvePane::HeightToY(double height, double low, double high) const
{
    const CRect plot = PlotRect();
    // The low end of the span maps to the plot's last row and the high end to its top row. For
    // example, with a plot 101 pixels tall and a span from 0 to 2 m, a height of 1 m is drawn 50
    // pixels above the bottom row.
    return plot.bottom - 1 - static_cast<int>(std::lround((height - low) / (high - low) * (plot.Height() - 1)));
}

void CTideCurvePane::Draw(CDC& dc)
{
    // The drop-down is refilled here too, so a year change in the data shows up at the next paint.
    FillDays();
    CRect client;
    m_Graph.GetClientRect(&client);
    dc.FillSolidRect(&client, RGB(255, 255, 255));
    CFont* oldFont = dc.SelectObject(&m_Font);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(0, 0, 0));

    double low = 0.0, high = 0.0;
    // A day with no samples shows a centred "No data" and restores only the font, since no pen has
    // been selected yet.
    if (!HeightSpan(&low, &high))
    {
        const CString text("No data");
        const CSize size = dc.GetTextExtent(text);
        dc.TextOut(client.CenterPoint().x - size.cx / 2, client.CenterPoint().y - size.cy / 2, text);
        dc.SelectObject(oldFont);
        return;
    }
    const CRect plot = PlotRect();
    CPen axisPen(PS_SOLID, 1, RGB(96, 96, 96));
    CPen tickPen(PS_SOLID, 1, RGB(208, 208, 208));
    CPen* oldPen = dc.SelectObject(&tickPen);
    // There are 25 hour lines, from midnight to the next midnight. Only every third line is
    // labelled, from "00" to "24".
    for (int hour = 0; hour <= 24; ++hour)
    {
        const int x = TimeToX(hour * 3600.0);
        dc.MoveTo(x, plot.top);
        dc.LineTo(x, plot.bottom);
        if (hour % 3 == 0)
        {
            CString label;
            label.Format("%02d", hour);
            const CSize size = dc.GetTextExtent(label);
            dc.TextOut(x - size.cx / 2, plot.bottom + 4, label);
        }
    }
    dc.SelectObject(&axisPen);
    dc.MoveTo(plot.left, plot.top);
    dc.LineTo(plot.left, plot.bottom - 1);
    dc.LineTo(plot.right, plot.bottom - 1);
    const int decimals = m_pZone != nullptr ? m_pZone->GetHeightDecimals() : 2;
    // Only the two ends of the height span are labelled.
    for (double height : {low, high})
    {
        const CString label = TideNumberText(height, decimals) + " m";
        const CSize size = dc.GetTextExtent(label);
        dc.TextOut(plot.left - size.cx - 4, HeightToY(height, low, high) - size.cy / 2, label);
    }

    double clearance = 0.0;
    // The pens are declared before they are selected and the old pen is put back before the
    // function returns, so none is still selected in the DC when its destructor runs.
    CPen clearancePen(PS_DASH, 1, kClearanceColour);
    if (ClearanceHeight(&clearance))
    {
        dc.SelectObject(&clearancePen);
        const int y = HeightToY(clearance, low, high);
        dc.MoveTo(plot.left, y);
        dc.LineTo(plot.right, y);
    }

    CPen curvePen(PS_SOLID, 2, kCurveColour);
    dc.SelectObject(&curvePen);
    std::vector<POINT> points;
    for (const auto& sample : DaySamples())
        points.push_back({TimeToX(sample.first), HeightToY(sample.second, low, high)});
    // Polyline needs at least two points, so a day with a single sample draws its axes but no
    // curve.
    if (points.size() >= 2)
        dc.Polyline(points.data(), static_cast<int>(points.size()));
    dc.SelectObject(oldPen);
    dc.SelectObject(oldFont);
}

void CTideCurvePane::AdjustLayout()
{
    // Nothing is laid out until the pane and both children have windows. Create calls this again
    // once they all exist.
    if (GetSafeHwnd() == nullptr || m_Day.GetSafeHwnd() == nullptr || m_Graph.GetSafeHwnd() == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    m_Day.SetWindowPos(nullptr, client.left, client.top, client.Width(), kDropHeight, SWP_NOZORDER | SWP_NOACTIVATE);
    // The graph's height is held at zero or more when the pane is shorter than the drop-down row.
    m_Graph.SetWindowPos(nullptr, client.left, client.top + kChooserHeight, client.Width(),
                         std::max(0, client.Height() - kChooserHeight), SWP_NOZORDER | SWP_NOACTIVATE);
}

void CTideCurvePane::OnSize(UINT nType, int cx, int cy)
{
    CMyDockablePane::OnSize(nType, cx, cy);
    AdjustLayout();
}
