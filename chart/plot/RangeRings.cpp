/*
 * Draws a range-and-bearing rose around a screen point. Rings are spaced by the options' radius
 * scaled to pixels. Four diameters are drawn 45 degrees apart, with ticks every 5 degrees on the
 * outer ring, optional zone lines, bearing labels outside the rose and distance labels inside the
 * rings. Every bearing goes through Along after the chart's rotation angle is subtracted, so the
 * rose turns with the chart. RangeRingLabels builds the ring distance strings that DrawRangeRings
 * prints. DrawRangeRings puts back the font and text colour it changed.
 */
#include "chart/plot/RangeRings.h"

#include "foundation/SelectedObjects.h"
#include "foundation/TextFunctions.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double kDegree = M_PI / 180.0;
constexpr double kMetresPerNauticalMile = 1852.0;

// The screen point `distance` pixels from (x, y) along screen angle `degrees` (clockwise from
// the top).
POINT Along(int x, int y, double degrees, double distance)
{
    // Screen y grows downward, so the cosine term is subtracted. From (100, 100) at distance 10,
    // bearing 0 gives (100, 90) and bearing 90 gives (110, 100). Each offset is truncated toward
    // zero.
    return POINT{x + static_cast<int>(distance * std::sin(degrees * kDegree)),
                 y - static_cast<int>(distance * std::cos(degrees * kDegree))};
}

// `text` centred on a point: measured, then drawn centred in a square of the smaller of its
// width and height.
void CentredText(CDC* dc, const CString& text, POINT centre)
{
    const CSize size = dc->GetTextExtent(text);
    // With DT_NOCLIP, text wider than the square spills evenly past both sides. An extent of 30 ×
    // 12 gives half 6, a 12-pixel square, and text centred on the point.
    const int half = std::min(size.cx, size.cy) / 2;
    CRect square(centre.x - half, centre.y - half, centre.x + half, centre.y + half);
    dc->DrawText(text, -1, &square, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP);
}
} // namespace

// Fills one entry per ring, entry i-1 for ring i, so indexes line up with rings. Skipped rings
// hold empty strings, and the list is empty when NoRings is zero or less.
void RangeRingLabels(const TargetPlotOptionsDef& options, CStringArray& labels)
{
    labels.RemoveAll();
    // Nautical-mile labels use RadiusNM as it is, with no conversion to metres.
    const double spacing = options.NauticalMiles ? options.RadiusNM : options.RadiusMetres;
    for (int i = 1; i <= options.NoRings; ++i)
    {
        CString label;
        // With five or more rings only the even rings get text: six rings label rings 2, 4 and 6.
        if (options.NoRings < 5 || i % 2 == 0)
        {
            // The distance is printed to four decimals and passed through TrimTrailingZeros before
            // the unit is added.
            CString number = FormatFigure("%.4lf", i * spacing);
            label = TrimTrailingZeros(number) + (options.NauticalMiles ? "Nm" : "m");
        }
        labels.Add(label);
    }
}

void DrawRangeRings(CGridPlot* plot, int x, int y, double angle, const TargetPlotOptionsDef& options,
                    double pixelsPerMetre)
{
    // Nothing is drawn for a null plot, rings turned off, no rings, or the box shape.
    if (plot == nullptr || !options.DrawRings || options.NoRings <= 0 || options.ShapeBox)
        return;
    // Ring spacing in metres, using 1852 m to the nautical mile.
    const double spacing = options.NauticalMiles ? options.RadiusNM * kMetresPerNauticalMile : options.RadiusMetres;
    const double s = spacing * pixelsPerMetre;
    // R is the outer radius, and the diameters, ticks, zone lines and labels all reach to it.
    // Three rings of 500 m at 0.1 pixels a metre give s = 50 and R = 150.
    const double R = options.NoRings * s;
    CPen ringPen(PS_SOLID, 1, plot->DisplayColour(options.RingColour));
    SelectedObjects selected(*plot, &ringPen, &plot->hollowBrush);
    const COLORREF oldColour = plot->GetTextColor();

    for (int i = 1; i <= options.NoRings; ++i)
    {
        // Each radius is truncated from i * s rather than summed, so rounding does not build up
        // from ring to ring.
        const int r = static_cast<int>(i * s);
        plot->Ellipse(x - r, y - r, x + r, y + r);
    }
    for (int b = 0; b < 180; b += 45)
    {
        // b runs 0, 45, 90 and 135, and each line also reaches b + 180, which gives eight spokes.
        const POINT from = Along(x, y, b - angle, R), to = Along(x, y, b + 180 - angle, R);
        plot->MoveTo(from.x, from.y);
        plot->LineTo(to.x, to.y);
    }
    for (int b = 0; b <= 360; b += 5)
    {
        // Ticks on multiples of 45 degrees are R/10 long and the rest R/20. With R = 150 that is
        // 15 and 7 pixels.
        const int length = static_cast<int>(b % 45 == 0 ? R / 10 : R / 20);
        const POINT outer = Along(x, y, b - angle, R), inner = Along(x, y, b - angle, R - length);
        plot->MoveTo(outer.x, outer.y);
        plot->LineTo(inner.x, inner.y);
    }
    if (options.DrawZoneLines)
    {
        CPen zonePen(PS_SOLID, 3, plot->DisplayColour(options.ZoneLineColour));
        // The 3-pixel zone pen replaces the ring pen only for the zone lines, and the old pen is
        // selected back afterwards.
        CPen* old = plot->SelectObject(&zonePen);
        const POINT start = Along(x, y, options.StartZoneLine - angle, R);
        plot->MoveTo(start.x, start.y);
        // The path runs from the start bearing's rim to the centre and then out to the stop
        // bearing, forming a wedge. When the two bearings are equal, only the first line is drawn.
        plot->LineTo(x, y);
        if (options.StopZoneLine != options.StartZoneLine)
        {
            const POINT stop = Along(x, y, options.StopZoneLine - angle, R);
            plot->LineTo(stop.x, stop.y);
        }
        plot->SelectObject(old);
    }

    CFont* oldFont = plot->SelectObject(&plot->labelFont);
    if (options.DisplayLabels)
    {
        TEXTMETRIC metrics{};
        plot->GetTextMetrics(&metrics);
        // Labels sit beyond the outer ring by the larger of the font's height and its average
        // character width.
        const double distance = R + std::max(metrics.tmHeight, metrics.tmAveCharWidth);
        // b = 360 is cardinal but not 90, 180 or 270, so it draws "N" again where 0 put it.
        for (int b = 0; b <= 360; b += 45)
        {
            const bool cardinal = b % 90 == 0;
            CString text;
            if (cardinal)
                text = b == 90 ? "E" : b == 180 ? "S" : b == 270 ? "W" : "N";
            else
                text.Format("%d\260", b);
            plot->SelectObject(cardinal ? &plot->smallFont : &plot->labelFont);
            plot->SetTextColor(plot->DisplayColour(cardinal ? options.CardinalColour : options.TextColour));
            CentredText(plot, text, Along(x, y, b - angle, distance));
        }
        // The label font is selected again so the ring-label measurement below uses it.
        plot->SelectObject(&plot->labelFont);
    }
    if (options.LabelRings)
    {
        CStringArray labels;
        RangeRingLabels(options, labels);
        // Each ring label is pulled inside its ring by one degree label's height plus one pixel.
        const int inset = plot->GetTextExtent(CString("90\260")).cy + 1;
        plot->SetTextColor(plot->DisplayColour(options.TextColour));
        // The labels lie on a fixed screen bearing of 22.5 degrees, not offset by angle, so they
        // stay put as the chart turns.
        for (int i = 1; i <= labels.GetSize(); ++i)
            if (!labels[i - 1].IsEmpty())
                CentredText(plot, labels[i - 1], Along(x, y, 22.5, i * s - inset));
    }
    plot->SelectObject(oldFont);
    plot->SetTextColor(oldColour);
}
