/*
 * A box that shows one kind of reading at a time, chosen by SetBoxType, as a title and up to three
 * text lines. Each Update method formats its values and passes them to Show together with its own
 * box type, and Show drops them unless that type is the one on show. The Timeout methods flag the
 * shown reading as stale. Draw paints the title and the lines from the shared fields m_Text,
 * m_Lines and m_bTimedOut, which SetBoxType clears.
 */
#include "outside/alpha/DataView.h"

#include "foundation/AngleFormat.h"
#include "platform/ui/Font.h"

namespace
{
// Indexed by box type, so the order must follow the BOX_ constants; GetBoxLabel keeps indices
// inside the array.
const char* const kLabels[BOX_TYPES] = {"None",    "Grid Position", "Cursor Position", "Geographic Position",
                                        "Heading", "Motion",        "Speed",           "Depth",
                                        "Range and Bearing"};

// Converts to degrees with two decimals, e.g. "Hdg" with 1.5708 rad gives "Hdg 90.00" followed by
// the degree sign.
CString Degrees(const char* name, double radians)
{
    return CString(name) + " " + FormatFigure("%.2lf", radians * ANGLE_RAD_TO_DEG) + DEGREE_SIGN;
}
} // namespace

// Clearing stops values of the previous kind from showing under the new title.
void CDataView::SetBoxType(int type)
{
    m_nBoxType = type;
    ClearDisplay();
}

CString CDataView::GetBoxLabel() const
{
    // BOX_NONE and any value outside the table both fall back to the "None" label.
    return m_nBoxType > BOX_NONE && m_nBoxType < BOX_TYPES ? kLabels[m_nBoxType] : kLabels[BOX_NONE];
}

CString CDataView::GetTitle() const
{
    // A source name given to an Update method wins over the fixed label.
    return m_Text.IsEmpty() ? GetBoxLabel() : m_Text;
}

void CDataView::ClearDisplay()
{
    m_Text.Empty();
    for (CString& line : m_Lines)
        line.Empty();
    m_bTimedOut = false;
    // Calls can come before the window exists; then the values are only stored, to be painted once
    // it does.
    if (GetSafeHwnd())
        Invalidate();
}

void CDataView::Show(int type, const CString& first, const CString& second, const CString& third)
{
    // This is the filter that makes one box take only its own kind of data; fresh data also ends a
    // time-out.
    if (m_nBoxType != type)
        return;
    m_Lines[0] = first;
    m_Lines[1] = second;
    m_Lines[2] = third;
    m_bTimedOut = false;
    if (GetSafeHwnd())
        Invalidate();
}

void CDataView::Timeout(int type, bool timeout)
{
    // Skipping an unchanged state avoids a repaint on every poll.
    if (m_nBoxType != type || m_bTimedOut == timeout)
        return;
    m_bTimedOut = timeout;
    if (GetSafeHwnd())
        Invalidate();
}

void CDataView::UpdateGridPosition(const char* text, double easting, double northing)
{
    // A null name becomes empty, so GetTitle falls back to the label.
    if (m_nBoxType == BOX_GRID_POSITION)
        m_Text = text ? text : "";
    Show(BOX_GRID_POSITION, FormatFigure("E %.2lf", easting), FormatFigure("N %.2lf", northing));
}

// Without a name the same figures go to the cursor-position box, not the grid one.
void CDataView::UpdateGridPosition(double easting, double northing)
{
    Show(BOX_CURSOR_POSITION, FormatFigure("E %.2lf", easting), FormatFigure("N %.2lf", northing));
}

void CDataView::UpdateGeogPosition(const char* text, double latitude, double longitude)
{
    if (m_nBoxType == BOX_GEOG_POSITION)
        m_Text = text ? text : "";
    UpdateGeogPosition(latitude, longitude);
}

void CDataView::UpdateGeogPosition(double latitude, double longitude)
{
    Show(BOX_GEOG_POSITION, FormatAngle(latitude, ANGLE_LATITUDE, ANGLE_FORMAT_PREFERENCE),
         FormatAngle(longitude, ANGLE_LONGITUDE, ANGLE_FORMAT_PREFERENCE));
}

void CDataView::UpdateGyro(double heading)
{
    Show(BOX_HEADING, Degrees("Hdg", heading));
}

void CDataView::UpdateGyro(double heading, double pitch, double roll)
{
    Show(BOX_HEADING, Degrees("Hdg", heading), Degrees("Pitch", pitch), Degrees("Roll", roll));
}

// The four unnamed values are accepted and ignored.
void CDataView::UpdateMru(double roll, double pitch, double heave, double, double, double, double)
{
    // The box has room for the attitude and heave; the rates and heading have boxes of their own.
    Show(BOX_MOTION, Degrees("Roll", roll), Degrees("Pitch", pitch), FormatFigure("Heave %.2lf m", heave));
}

void CDataView::UpdateSpeedMetresPerSecond(double forward, double lateral)
{
    Show(BOX_SPEED, FormatFigure("Fwd %.2lf m/s", forward), FormatFigure("Lat %.2lf m/s", lateral));
}

void CDataView::UpdateDepth(double depth)
{
    Show(BOX_DEPTH, FormatFigure("%.2lf m", depth));
}

void CDataView::UpdateRangeAndBearing(const char* text, double range, double bearing, double offline)
{
    if (m_nBoxType == BOX_RANGE_BEARING)
        m_Text = text ? text : "";
    Show(BOX_RANGE_BEARING, FormatFigure("Rng %.2lf m", range), Degrees("Brg", bearing),
         FormatFigure("Off %.2lf m", offline));
}

void CDataView::GridTimeout(bool timeout)
{
    Timeout(BOX_GRID_POSITION, timeout);
}

void CDataView::GeogTimeout(bool timeout)
{
    Timeout(BOX_GEOG_POSITION, timeout);
}

void CDataView::GyroTimeout(bool timeout)
{
    Timeout(BOX_HEADING, timeout);
}

void CDataView::MruTimeout(bool timeout)
{
    Timeout(BOX_MOTION, timeout);
}

void CDataView::DepthTimeout(bool timeout)
{
    Timeout(BOX_DEPTH, timeout);
}

void CDataView::Draw(CDC* dc, const CRect& client)
{
    // The top quarter holds the title: a client 200 pixels high gives a 50-pixel title band and
    // 150 pixels shared by the kLines value rows.
    const int labelHeight = client.Height() / 4;
    CFont label, value;
    label.CreatePointFont(GetTextHeight(), "Arial", dc);
    value.CreatePointFont(GetTextHeight() * 3 / 2, "Arial", dc);
    dc->SetBkMode(TRANSPARENT);
    // Black values on a pure white background, white on any other.
    const COLORREF text = GetBackground() == 0xFFFFFF ? 0x000000 : 0xFFFFFF;
    CFont* old = dc->SelectObject(&label);
    // The title is drawn in 0xC0C0C0 unless that is the background, where it would vanish; then it
    // is black.
    dc->SetTextColor(0xC0C0C0 == GetBackground() ? 0x000000 : 0xC0C0C0);
    CRect title(client.left + 4, client.top + 2, client.right - 4, client.top + labelHeight);
    dc->DrawText(GetTitle(), title, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    dc->SelectObject(&value);
    // Stale values keep their text but change colour.
    dc->SetTextColor(m_bTimedOut ? 0x0000FF : text);
    const int lineHeight = (client.Height() - labelHeight) / kLines;
    for (int i = 0; i < kLines; ++i)
    {
        CRect line(client.left + 4, title.bottom + i * lineHeight, client.right - 4,
                   title.bottom + (i + 1) * lineHeight);
        dc->DrawText(m_Lines[i], line, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    }
    dc->SelectObject(old);
}
