/*
 * CEBL measures one electronic bearing line between its two ends and keeps the figures and label
 * texts the chart draws. Reset ties the line to an ellipsoid and to grid and great-circle flags
 * that its owner holds and passes by pointer. Update must run after any change to the ends or
 * flags. It measures on the grid, along a rhumb line, or along a great circle, in which case it
 * also fills the line's own point array with the path. GetLabelPoint and ToText then read the
 * stored ends and figures.
 */
#include "chart/objects/Ebl.h"

#include "chart/objects/EblEnds.h"
#include "chart/geometry/Geodesic.h"
#include "foundation/CsvParser.h"
#include "foundation/Geometry.h"

#include <cmath>

namespace
{
constexpr double kMetresToNauticalMiles = 0.0005399568034557236;
constexpr double kRadiansToDegrees = 57.2957795131;
constexpr double kTwoPi = 2.0 * M_PI;

// The bearing seen from the other end: turned by π and brought back into [0, 2π).
double Reversed(double bearing)
{
    // The bearing is taken to lie in [0, 2π). For example, 3π/2 + π = 5π/2, which comes back to
    // π/2, and exactly π gives 2π, which comes back to 0.
    double reverse = bearing + M_PI;
    if (reverse >= kTwoPi)
        reverse -= kTwoPi;
    return reverse;
}
} // namespace

CEBL::CEBL()
{
    // A line built this way has no ellipsoid and no flags until its owner calls Reset with its
    // own.
    Reset(nullptr, nullptr, nullptr);
}

void CEBL::Reset(CEllipsoid* ellipsoid, BYTE* gridModeFlag, BYTE* greatCircleFlag)
{
    spheroid = ellipsoid;
    gridMode = gridModeFlag;
    greatCircle = greatCircleFlag;
    startX = startY = endX = endY = 0.0;
    fixedStart = 0;
    tag1 = tag2 = 0;
    bearing = distance = 0.0;
    distanceLabel = "0";
    bearingLabel = "000.0\xB0";
    reverseLabel = "000.0\xB0";
    showLabel = 1;
    labelShowsBearing = 1;
    arrowEnd = 1;
    penStyle = 0;
    penWidth = 1;
    colour = 0xFFFFFF;
    endSymbol = 3;
    // Drops any great-circle path points that an earlier Update left in the line's array.
    RemoveAll();
}

bool CEBL::HasEnds() const
{
    return AreEndsPresent(startX, startY, endX, endY);
}

void CEBL::Update()
{
    const bool present = HasEnds();
    // The path is cleared and the figures zeroed first, so that a rhumb line, a grid line or a
    // line without ends keeps no stale path and shows zero labels.
    RemoveAll();
    double reverse = 0.0;
    distance = bearing = 0.0;
    if (IsGeographic())
    {
        const char* method = "RL";
        if (IsGreatCircle())
        {
            method = "GC";
            // A line the inverse cannot solve keeps zeros rather than the last line's figures.
            if (present && GeodesicInverse(spheroid, &distance, &bearing, &reverse, startY, startX, endY, endX))
                GreatCirclePoints(spheroid, *this, startX, startY, endX, endY);
        }
        else if (present)
        {
            // A rhumb line keeps one heading all the way, so its reverse is the forward bearing
            // turned by π.
            RhumbLine(&distance, &bearing, startX, endY, endX, std::sin(startY), std::cos(startY),
                      PrimeVerticalRadius(spheroid, startY), spheroid, startY);
            reverse = Reversed(bearing);
        }
        // Example: 1852 m gives "GC 1.00Nm", and a bearing of π/2 gives "   90.00°T".
        distanceLabel = CString(method) + FormatFigure(" %.2lfNm", distance * kMetresToNauticalMiles);
        bearingLabel = FormatFigure("  %6.2lf\xB0T", bearing * kRadiansToDegrees);
        reverseLabel = FormatFigure("R %6.2lf\xB0T", reverse * kRadiansToDegrees);
        return;
    }
    if (present)
    {
        ComputeRangeBearing(startX, startY, endX, endY, &bearing, &distance);
        reverse = Reversed(bearing);
    }
    // Grid labels are zero-padded, so π/2 gives "  090.00°G". The distance stays in metres with no
    // conversion.
    bearingLabel = FormatFigure("  %06.2lf\xB0G", bearing * kRadiansToDegrees);
    reverseLabel = FormatFigure("R %06.2lf\xB0G", reverse * kRadiansToDegrees);
    distanceLabel = FormatFigure("%.2lfm", distance);
}

tagXY CEBL::GetLabelPoint() const
{
    // A great circle's middle is found on the path itself, by going half the distance from the
    // start on the forward bearing. Any other line uses the plain average of its ends.
    if (IsGeographic() && IsGreatCircle())
    {
        tagXY p{0.0, 0.0};
        GeodesicDirect(&p.y, &p.x, startX, distance * 0.5, bearing, spheroid, startY);
        return p;
    }
    return tagXY{(startX + endX) * 0.5, (startY + endY) * 0.5};
}

CString CEBL::ToText() const
{
    // Grid ends are in metres, which need 3 decimals. Geographic ends are angles and keep 16.
    const int decimals = IsGridMode() ? 3 : 16;
    CCsvParser line;
    for (double value : {startX, startY, endX, endY})
        line.AddDouble(value, decimals);
    line.AddInt(tag1);
    line.AddInt(tag2);
    line.AddBool(showLabel != 0);
    line.AddBool(labelShowsBearing != 0);
    line.AddBool(arrowEnd != 0);
    line.AddLong(static_cast<long>(colour));
    line.AddShort(penWidth);
    line.AddShort(penStyle);
    // The last Add returns the finished text of the line: the four end values, then the tags,
    // flags, colour, pen and end symbol.
    return line.AddInt(endSymbol);
}
