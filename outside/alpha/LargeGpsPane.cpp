/*
 * A dockable pane that reads one receiver's last fix into eight text rows and paints them large.
 * Update copies the CGps fields into m_Values, using the angle notation held in m_Notation, and
 * repaints. Because a silent receiver triggers no Update, a timer started in Create polls the
 * receiver's time-out in OnTimer and repaints only when it changes. Draw uses ValueRect to place
 * the labels in the left 30% of each row and the values to their right.
 */
#include "outside/alpha/LargeGpsPane.h"

#include "foundation/AngleFormat.h"
#include "foundation/DateTime.h"
#include "geodesy/Gps.h"

#include <algorithm>

namespace
{
// Id of the time-out poll; OnTimer ignores any other id.
const UINT_PTR kTimeoutTimer = 1;
const char* const kLargeLabels[CLargeGpsPane::ROW_COUNT] = {"Latitude",   "Longitude", "Height",     "Quality",
                                                       "Satellites", "HDOP",      "Time (UTC)", "Date"};
const char* const kNoValue = "n/a";
} // namespace

BEGIN_MESSAGE_MAP(CLargeGpsPane, CGpsPane)
ON_WM_TIMER()
END_MESSAGE_MAP()

CLargeGpsPane::CLargeGpsPane()
{
    // A pane that has never read a receiver shows "n/a" in every row.
    for (CString& value : m_Values)
        value = kNoValue;
}

CLargeGpsPane::~CLargeGpsPane()
{
    if (GetSafeHwnd())
        KillTimer(kTimeoutTimer);
}

BOOL CLargeGpsPane::Create(CGps* pGps, LPCTSTR lpszCaption, CWnd* pParentWnd, const RECT& rect,
                           BOOL bHasGripper, UINT nID, DWORD dwStyle, DWORD dwTabbedStyle,
                           DWORD dwControlBarStyle)
{
    // The receiver is stored before the window is made, so the Create below can read it at once.
    m_pGps = pGps;
    return Create(lpszCaption, pParentWnd, rect, bHasGripper, nID, dwStyle, dwTabbedStyle, dwControlBarStyle);
}

BOOL CLargeGpsPane::Create(LPCTSTR lpszCaption, CWnd* pParentWnd, const RECT& rect, BOOL bHasGripper,
                           UINT nID, DWORD dwStyle, DWORD dwTabbedStyle, DWORD dwControlBarStyle,
                           CCreateContext* pContext)
{
    if (!CGpsPane::Create(lpszCaption, pParentWnd, rect, bHasGripper, nID, dwStyle, dwTabbedStyle,
                          dwControlBarStyle, pContext))
        return FALSE;
    // A receiver that falls silent sends nothing, so the pane looks for itself.
    SetTimer(kTimeoutTimer, TIMEOUT_CHECK_MS);
    // Without a receiver the rows keep their "n/a" until Update(CGps*) supplies one.
    if (m_pGps)
        Update();
    return TRUE;
}

const char* CLargeGpsPane::GetLabel(int row)
{
    // Out-of-range rows get an empty label rather than an index error.
    return row >= 0 && row < ROW_COUNT ? kLargeLabels[row] : "";
}

CString CLargeGpsPane::QualityText(int quality)
{
    // The fix-quality codes of GGA; unknown codes show as their number, e.g. 9 gives "9".
    switch (quality)
    {
    case 0:
        return "No Fix";
    case 1:
        return "GPS";
    case 2:
        return "DGPS";
    case 3:
        return "PPS";
    case 4:
        return "RTK Fixed";
    case 5:
        return "RTK Float";
    case 6:
        return "Estimated";
    case 7:
        return "Manual";
    case 8:
        return "Simulation";
    default: {
        CString text;
        text.Format("%d", quality);
        return text;
    }
    }
}

void CLargeGpsPane::Update(CGps* pGps)
{
    // A null pointer keeps the current receiver and just refreshes.
    if (pGps != nullptr)
        m_pGps = pGps;
    Update();
}

CLargeGpsPane::NotationDef CLargeGpsPane::LoadNotation()
{
    NotationDef notation;
    notation.format = ANGLE_FORMAT_PREFERENCE;
    GetAngleDisplaySettings(ANGLE_LATITUDE, notation.format, notation.decimals, notation.latitudeLetter);
    GetAngleDisplaySettings(ANGLE_LONGITUDE, notation.format, notation.decimals, notation.longitudeLetter);
    return notation;
}

void CLargeGpsPane::Update()
{
    CGps* gps = m_pGps;
    if (gps == nullptr)
        return;
    // An unknown position source together with exactly 0, 0 means nothing has been decoded; a real
    // fix at 0, 0 with a known source still shows.
    if (gps->m_PositionSource == -1 && gps->m_Wgs84Latitude == 0.0 && gps->m_Wgs84Longitude == 0.0)
    {
        // No position has come yet: a position of 0, 0 would be a lie.
        m_Values[ROW_LATITUDE] = kNoValue;
        m_Values[ROW_LONGITUDE] = kNoValue;
        m_Values[ROW_HEIGHT] = kNoValue;
    }
    else
    {
        // Taken from the settings cache, so a notation the user saves shows at the next refresh.
        const NotationDef& notation = m_Notation.Get();
        m_Values[ROW_LATITUDE] = FormatAngle(gps->m_Wgs84Latitude, ANGLE_LATITUDE, notation.format, notation.decimals,
                                             notation.latitudeLetter);
        m_Values[ROW_LONGITUDE] = FormatAngle(gps->m_Wgs84Longitude, ANGLE_LONGITUDE, notation.format,
                                              notation.decimals, notation.longitudeLetter);
        m_Values[ROW_HEIGHT] = FormatFigure("%.3f m", gps->m_Wgs84Height);
    }
    m_Values[ROW_QUALITY] = QualityText(gps->m_PositionQuality);
    // Cast so the value matches the %d of the vararg format.
    m_Values[ROW_SATELLITES].Format("%d", static_cast<int>(gps->m_SatellitesUsed));
    m_Values[ROW_HDOP] = FormatFigure("%.1f", gps->m_Hdop);
    m_Values[ROW_TIME] = FormatTimeOfDay(gps->m_UtcSeconds);
    m_Values[ROW_DATE] = gps->m_DateText.IsEmpty() ? CString(kNoValue) : gps->m_DateText;
    // Time-out state follows the receiver on each read, so fresh data clears the red.
    m_bTimedOut = gps->IsTimedOut();
    Redraw();
}

void CLargeGpsPane::OnTimer(UINT_PTR nIDEvent)
{
    // Also covers a pane created without a receiver: the timer then changes nothing.
    if (nIDEvent != kTimeoutTimer || m_pGps == nullptr)
        return;
    const bool timedOut = m_pGps->IsTimedOut();
    if (timedOut != m_bTimedOut)
    {
        m_bTimedOut = timedOut;
        Redraw();
    }
}

CRect CLargeGpsPane::ValueRect(const CRect& rcClient, int row) const
{
    // At least 1 pixel per row. E.g. a client 480 by 400 gives rows 50 high, labels 144 wide and
    // values from left+144 to right-4.
    const int rowHeight = std::max(1, rcClient.Height() / ROW_COUNT);
    const int labelWidth = rcClient.Width() * 3 / 10;
    const int top = rcClient.top + row * rowHeight;
    return CRect(rcClient.left + labelWidth, top, rcClient.right - 4, top + rowHeight);
}

void CLargeGpsPane::Draw(CDC* pDC, const CRect& rcClient)
{
    pDC->FillSolidRect(&rcClient, BackColour());
    pDC->SetBkMode(TRANSPARENT);
    const int rowHeight = std::max(1, rcClient.Height() / ROW_COUNT);
    // As large as the rows allow, and small enough that the widest value fits.
    const int textHeight = std::max(8, std::min(rowHeight * 6 / 10, rcClient.Width() / 16));
    CPaneFont labelFont(pDC, std::max(8, textHeight * 2 / 3));
    // Labels and values are drawn in two passes, the values after their own bold CPaneFont is
    // made.
    for (int row = 0; row < ROW_COUNT; ++row)
    {
        const CRect value = ValueRect(rcClient, row);
        CRect label(rcClient.left + 4, value.top, value.left - 4, value.bottom);
        pDC->SetTextColor(TextColour());
        pDC->DrawText(kLargeLabels[row], -1, &label, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    }
    CPaneFont valueFont(pDC, textHeight, true);
    // One colour for all values, chosen once from the time-out state.
    pDC->SetTextColor(m_bTimedOut ? TimeoutColour() : TextColour());
    for (int row = 0; row < ROW_COUNT; ++row)
    {
        CRect value = ValueRect(rcClient, row);
        pDC->DrawText(m_Values[row], &value, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    }
}
