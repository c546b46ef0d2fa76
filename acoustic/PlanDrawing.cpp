/*
 * Draws the network and the five calibrations onto the plan plot. Each point goes from easting and
 * northing to pixels through Place, which drops unusable or off-plot points. The drawing methods
 * share a few small helpers for squares, crosses, labels, bearing arrows and range rings, and
 * PenAndBrush keeps each GDI selection within one scope. Boxin and USBL both go through
 * DrawPattern, whose fixed drawing order decides what paints over what. FitNetwork measures the
 * stations that DrawNetwork would draw, and their names, so that the plot can be fitted to the
 * client rectangle.
 */
#include "acoustic/PlanDrawing.h"

#include "calibration/Boxin.h"
#include "calibration/GridOnGrid.h"
#include "calibration/Network.h"
#include "calibration/PlaneGeometry.h"
#include "calibration/TransitFix.h"
#include "calibration/UsblCalibration.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// 2π, one full turn in radians, passed with a start of 0.0 wherever DrawChordArc draws a whole
// circle.
constexpr double kFullCircle = 6.283185307179586;
// COLORREF keeps red in the low byte and blue in the high one, so 0x00FFFF is yellow and 0x0000FF
// is red.
constexpr COLORREF kYellow = 0x00FFFF;
constexpr COLORREF kCyan = 0xFFFF00;
constexpr COLORREF kMagenta = 0xFF00FF;
constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kGreen = 0x00FF00;
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kSilver = 0xC0C0C0;
constexpr COLORREF kOlive = 0x008080;
// Pixels: the bearing arrow's length, the Boxin and USBL cross's arm, the transit-fix centre
// cross's arm, the station symbols' size.
constexpr int kArrowLength = 40;
constexpr int kCrossArm = 20;
constexpr int kCentreCrossArm = 5;
constexpr int kStationSymbolSize = 12;

// No grid reaches 1e10 m (the transit-fix file reader draws the same line). Beyond it a
// point is a damaged record, and a line towards it would point where rounding sends it.
constexpr double kFarthestCoordinate = 1e10;

// NaN fails both comparisons, so a NaN point is never usable; DrawBoxin relies on this to draw no
// centre when it has none.
bool Usable(double e, double n)
{
    return std::fabs(e) <= kFarthestCoordinate && std::fabs(n) <= kFarthestCoordinate;
}

// Selects a pen and a brush for a scope and puts the old ones back.
class PenAndBrush
{
public:
    // A null pen or brush is not selected, and its old-object slot stays null, so only what was
    // selected is put back.
    PenAndBrush(CDC& dc, CPen* pen, CBrush* brush)
        : m_Dc(dc), m_OldPen(pen ? dc.SelectObject(pen) : nullptr), m_OldBrush(brush ? dc.SelectObject(brush) : nullptr)
    {
    }
    // The scope must be declared after the CPen and CBrush it selects: it is then destroyed first,
    // and the DC gets its old objects back before the local ones are deleted.
    ~PenAndBrush()
    {
        if (m_OldBrush)
            m_Dc.SelectObject(m_OldBrush);
        if (m_OldPen)
            m_Dc.SelectObject(m_OldPen);
    }
    // A copy would restore the old objects twice.
    PenAndBrush(const PenAndBrush&) = delete;
    PenAndBrush& operator=(const PenAndBrush&) = delete;

private:
    CDC& m_Dc;
    CPen* m_OldPen;
    CBrush* m_OldBrush;
};
} // namespace

// ---------------------------------------------------------------------------------------
// Helpers

CPlanDrawing::RingSpan CPlanDrawing::RangeRings(double spacing, double extent, double minRadius, double nearest,
                                                double farthest, int most)
{
    RingSpan span;
    // The negated comparisons also catch a NaN spacing or extent. Bad input returns the span as
    // default-constructed: non-positive spacing, an extent under one spacing, any NaN bound, or no
    // rings allowed.
    if (!(spacing > 0.0) || !(extent >= spacing) || std::isnan(minRadius) || std::isnan(nearest) ||
        std::isnan(farthest) || most <= 0)
        return span;
    // Rings lie between the larger of the smallest legible radius and the nearest shown point, and
    // the smaller of the extent and the farthest shown point.
    const double low = std::max(minRadius, nearest);
    const double high = std::min(extent, farthest);
    // In doubles: a tiny spacing against a large extent is far beyond the range of an int.
    const double first = std::max(1.0, std::ceil(low / spacing));
    // The first ring index is at least 1, so a zero radius is never drawn even when the centre is
    // on screen.
    const double last = std::floor(high / spacing);
    // Returns when no whole ring falls in the window, or when the low bound was infinite.
    if (!(last >= first) || !std::isfinite(first))
        return span;
    // An index past 2e9 would overflow the int, so first becomes 0 and the span returns with no
    // count set.
    span.first = first > 2e9 ? 0 : static_cast<int>(first);
    if (span.first == 0)
        return span;
    // Example: spacing 10, low 25, high 98 give first 3 and last 9, so seven rings from 30 to 90;
    // with most 5, only the first five are kept.
    span.count = static_cast<int>(std::min(last - first + 1.0, static_cast<double>(most)));
    return span;
}

// Short-circuit: for an unusable coordinate IsOutside is never called, and x and y keep their old
// values.
bool CPlanDrawing::Place(double e, double n, int* x, int* y) const
{
    return Usable(e, n) && !m_Plot.IsOutside(e, n, x, y);
}

// Filled with the same colour as its outline, centred on x and y; half 3 gives a square six pixels
// across.
void CPlanDrawing::Square(int x, int y, int half, COLORREF colour)
{
    CPen pen(PS_SOLID, 1, colour);
    CBrush brush;
    brush.CreateSolidBrush(colour);
    PenAndBrush scope(m_Plot, &pen, &brush);
    m_Plot.Rectangle(x - half, y - half, x + half, y + half);
}

void CPlanDrawing::Cross(int x, int y, int arm, CPen& pen)
{
    PenAndBrush scope(m_Plot, &pen, nullptr);
    m_Plot.MoveTo(x - arm, y);
    m_Plot.LineTo(x + arm, y);
    m_Plot.MoveTo(x, y - arm);
    m_Plot.LineTo(x, y + arm);
}

// Centres the text on x and puts its top half a text height below y, so the label sits under its
// symbol. Every DC setting it changes is restored in reverse order.
void CPlanDrawing::LabelBelow(int x, int y, const char* text, COLORREF colour)
{
    CFont* oldFont = m_Plot.SelectObject(&m_Font);
    const int oldMode = m_Plot.SetBkMode(TRANSPARENT);
    const COLORREF oldColour = m_Plot.SetTextColor(colour);
    const UINT oldAlign = m_Plot.SetTextAlign(TA_TOP | TA_LEFT);
    const CString shown(text);
    const CSize size = m_Plot.GetTextExtent(shown);
    m_Plot.TextOut(x - size.cx / 2, y + size.cy / 2, shown);
    m_Plot.SetTextAlign(oldAlign);
    m_Plot.SetTextColor(oldColour);
    m_Plot.SetBkMode(oldMode);
    m_Plot.SelectObject(oldFont);
}

// The bearing is in radians clockwise from north, and screen y grows downwards, hence the minus.
// Example: north-up with bearing π/2 gives sine 0 and cosine 1, so the tip lands 40 pixels right
// of x at the same y.
void CPlanDrawing::BearingArrow(int x, int y, double bearing)
{
    // The screen turns with the plot only when it is not north-up, as its conversion does.
    const double sine = m_Plot.northUp ? 0.0 : m_Plot.sinRot;
    const double cosine = m_Plot.northUp ? 1.0 : m_Plot.cosRot;
    const double s = std::sin(bearing);
    const double c = std::cos(bearing);
    const int tipX = x + static_cast<int>(std::lround(kArrowLength * (s * cosine - c * sine)));
    const int tipY = y - static_cast<int>(std::lround(kArrowLength * (s * sine + c * cosine)));
    CPen pen(PS_SOLID, 1, kCyan);
    PenAndBrush scope(m_Plot, &pen, nullptr);
    m_Plot.MoveTo(x, y);
    m_Plot.LineTo(tipX, tipY);
    m_Plot.ArrowHead(tipX, tipY, bearing, sine, cosine);
}

void CPlanDrawing::DrawRings(double centreE, double centreN, double spacing, double extent, int most)
{
    // A non-positive scale is refused before kMinRingPixels is divided by it to turn the smallest
    // legible ring into metres.
    if (!Usable(centreE, centreN) || !(m_Plot.pixelsPerMetre > 0.0))
        return;
    // Only rings that cross what is shown cost anything: the distances from the centre to the
    // nearest and the farthest point of the plotted extent.
    const double dE = std::max({m_Plot.plotMinE - centreE, 0.0, centreE - m_Plot.plotMaxE});
    const double dN = std::max({m_Plot.plotMinN - centreN, 0.0, centreN - m_Plot.plotMaxN});
    const double nearest = std::hypot(dE, dN);
    // The farthest distance is measured to the far corner of the plotted box, whether or not the
    // centre lies inside it.
    const double farthest = std::hypot(std::max(std::fabs(centreE - m_Plot.plotMinE), std::fabs(centreE - m_Plot.plotMaxE)),
                                       std::max(std::fabs(centreN - m_Plot.plotMinN), std::fabs(centreN - m_Plot.plotMaxN)));
    // most is capped at kMaxRings, whatever the caller asks.
    const RingSpan span = RangeRings(spacing, extent, kMinRingPixels / m_Plot.pixelsPerMetre, nearest, farthest,
                                     std::min(most, kMaxRings));
    CPen pen(PS_SOLID, 1, kOlive);
    PenAndBrush scope(m_Plot, &pen, nullptr);
    for (int i = 0; i < span.count; ++i)
        m_Plot.DrawChordArc(static_cast<double>(span.first + i) * spacing, 0.0, kFullCircle, centreE, centreN);
}

void CPlanDrawing::DrawPattern(double centreE, double centreN, bool rings, double spacing, double extent, int most,
                               const std::vector<PatternPoint>& points, double errorE, double errorN,
                               double errorRadius)
{
    // Drawing order: rings, then the silver transducer squares, then each point's own-coloured
    // square, the red error circle and last the white cross. Each later item paints over the
    // earlier ones.
    if (rings)
        DrawRings(centreE, centreN, spacing, extent, most);
    int x = 0, y = 0;
    for (const PatternPoint& p : points)
        if (Place(p.transducerE, p.transducerN, &x, &y))
            Square(x, y, 3, kSilver);
    for (const PatternPoint& p : points)
        if (Place(p.pointE, p.pointN, &x, &y))
            Square(x, y, 1, p.colour);
    // Callers pass radius 0 to leave the error circle out.
    if (errorRadius > 0.0 && Usable(errorE, errorN))
    {
        CPen pen(PS_SOLID, 1, kRed);
        PenAndBrush scope(m_Plot, &pen, nullptr);
        m_Plot.DrawChordArc(errorRadius, 0.0, kFullCircle, errorE, errorN);
    }
    if (Place(centreE, centreN, &x, &y))
    {
        CPen pen(PS_SOLID, 1, kWhite);
        Cross(x, y, kCrossArm, pen);
    }
}

// ---------------------------------------------------------------------------------------
// The five calibrations

void CPlanDrawing::DrawGridOnGrid(const CGridOnGrid& data)
{
    int x = 0, y = 0;
    // B positions are drawn as yellow squares. The cyan dots are the A positions carried through
    // the affine transform, so the gap between a dot and its square is what the transform leaves.
    for (INT_PTR i = 0; i < data.GetSize(); ++i)
        if (Place(data[i].EastingB, data[i].NorthingB, &x, &y))
            Square(x, y, 3, kYellow);
    {
        // One pen and brush are selected for all the dots, and the braces end that selection
        // before the labels are drawn.
        CPen pen(PS_SOLID, 1, kCyan);
        CBrush brush;
        brush.CreateSolidBrush(kCyan);
        PenAndBrush scope(m_Plot, &pen, &brush);
        for (INT_PTR i = 0; i < data.GetSize(); ++i)
        {
            const GridOnGridDef& p = data[i];
            const double e = data.m_dE + data.m_A * p.EastingA + data.m_B * p.NorthingA;
            const double n = data.m_dN + data.m_C * p.EastingA + data.m_D * p.NorthingA;
            if (Place(e, n, &x, &y))
                m_Plot.Ellipse(x - 3, y - 3, x + 3, y + 3);
        }
    }
    // Labels count from 1 and sit under each B square.
    for (INT_PTR i = 0; i < data.GetSize(); ++i)
        if (Place(data[i].EastingB, data[i].NorthingB, &x, &y))
        {
            CString number;
            number.Format("%d", static_cast<int>(i + 1));
            LabelBelow(x, y, number, kWhite);
        }
}

void CPlanDrawing::DrawNetwork(const CNetwork& network)
{
    const INT_PTR count = network.GetSize();
    // The observation of station `to` made at station `from`; null where the arrays fall short.
    auto observation = [&network](INT_PTR from, INT_PTR to) -> const NetworkObservationDef* {
        const CNetworkStation& station = network[from];
        return to < station.GetSize() ? &station[to] : nullptr;
    };
    auto rangeUsed = [](const NetworkObservationDef* o) { return o && o->UseRange == 1 && o->ObservedRange > 0.0; };
    auto bearingUsed = [](const NetworkObservationDef* o) { return o && o->UseBearing == 1; };

    CPen green(PS_SOLID, 2, kGreen);
    CPen yellow(PS_SOLID, 2, kYellow);
    CPen dashed(PS_DASH, 1, kCyan);
    for (INT_PTR i = 0; i < count; ++i)
        for (INT_PTR j = i + 1; j < count; ++j)
        {
            const CNetworkStation& a = network[i];
            const CNetworkStation& b = network[j];
            // A pair is skipped entirely, with neither line nor arrows, when either station's
            // given position is unusable.
            if (!Usable(a.m_GivenE, a.m_GivenN) || !Usable(b.m_GivenE, b.m_GivenN))
                continue;
            const NetworkObservationDef* atA = observation(i, j);
            const NetworkObservationDef* atB = observation(j, i);
            // Yellow when both ends observed a range, green when one did, dashed cyan for bearings
            // without any range. A pair with none of these gets no line.
            const int ranges = (rangeUsed(atA) ? 1 : 0) + (rangeUsed(atB) ? 1 : 0);
            CPen* pen = ranges == 2 ? &yellow : ranges == 1 ? &green : nullptr;
            if (!pen && (bearingUsed(atA) || bearingUsed(atB)))
                pen = &dashed;
            if (pen)
            {
                PenAndBrush scope(m_Plot, pen, nullptr);
                m_Plot.DrawLine(a.m_GivenE, a.m_GivenN, b.m_GivenE, b.m_GivenN);
            }
            double bearing = 0.0, range = 0.0;
            // The arrow at A takes the bearing from A to B, and the arrow at B takes the reverse,
            // bearing + π.
            ComputeRangeBearing(a.m_GivenE, a.m_GivenN, b.m_GivenE, b.m_GivenN, &bearing, &range);
            int x = 0, y = 0;
            if (bearingUsed(atA) && Place(a.m_GivenE, a.m_GivenN, &x, &y))
                BearingArrow(x, y, bearing);
            if (bearingUsed(atB) && Place(b.m_GivenE, b.m_GivenN, &x, &y))
                BearingArrow(x, y, bearing + M_PI);
        }

    // The font and text settings are set once for every name and restored after the loop; continue
    // inside the switch skips a station without touching them.
    CFont* oldFont = m_Plot.SelectObject(&m_Font);
    const int oldMode = m_Plot.SetBkMode(TRANSPARENT);
    const COLORREF oldColour = m_Plot.SetTextColor(kWhite);
    const UINT oldAlign = m_Plot.SetTextAlign(TA_TOP | TA_LEFT);
    for (INT_PTR i = 0; i < count; ++i)
    {
        const CNetworkStation& s = network[i];
        int symbol = 0;
        COLORREF colour = 0;
        switch (s.m_Status)
        {
        case STATION_FREE: symbol = 8; colour = kCyan; break;
        case STATION_FIXED: symbol = 10; colour = kMagenta; break;
        case STATION_FREE_WITH_POSITION: symbol = 6; colour = kRed; break;
        // Stations of any other status are neither drawn nor named, and FitNetwork leaves them out
        // too.
        default: continue;
        }
        int x = 0, y = 0;
        if (!Place(s.m_GivenE, s.m_GivenN, &x, &y))
            continue;
        m_Plot.DrawVectorSymbol(symbol, colour, colour, kStationSymbolSize, x, y);
        const CSize size = m_Plot.GetTextExtent(s.m_Name);
        // The name starts 4 pixels beyond the symbol's half-size and is centred on y, the same
        // room FitNetwork reserves.
        m_Plot.TextOut(x + kStationSymbolSize / 2 + 4, y - size.cy / 2, s.m_Name);
    }
    m_Plot.SetTextAlign(oldAlign);
    m_Plot.SetTextColor(oldColour);
    m_Plot.SetBkMode(oldMode);
    m_Plot.SelectObject(oldFont);
}

bool CPlanDrawing::FitNetwork(const CNetwork& network, const CRect& client)
{
    bool any = false;
    double minE = 0.0, minN = 0.0, maxE = 0.0, maxN = 0.0;
    int widestName = 0;
    CFont* oldFont = m_Plot.SelectObject(&m_Font);
    for (INT_PTR i = 0; i < network.GetSize(); ++i)
    {
        const CNetworkStation& s = network[i];
        const bool drawn = s.m_Status == STATION_FREE || s.m_Status == STATION_FIXED ||
                           s.m_Status == STATION_FREE_WITH_POSITION;
        if (!drawn || !Usable(s.m_GivenE, s.m_GivenN))
            continue;
        // The first qualifying station seeds the minimum and maximum, which is why `any` is
        // checked before each comparison.
        minE = any ? std::min(minE, s.m_GivenE) : s.m_GivenE;
        maxE = any ? std::max(maxE, s.m_GivenE) : s.m_GivenE;
        minN = any ? std::min(minN, s.m_GivenN) : s.m_GivenN;
        maxN = any ? std::max(maxN, s.m_GivenN) : s.m_GivenN;
        any = true;
        widestName = std::max(widestName, static_cast<int>(m_Plot.GetTextExtent(s.m_Name).cx));
    }
    m_Plot.SelectObject(oldFont);
    // Nothing is asked of the plot when no station qualifies.
    if (!any)
        return false;
    // The same room on every side keeps the network in the middle of the view; a few pixels
    // more keep a name off the very edge.
    const int margin = kStationSymbolSize / 2 + 4 + widestName + 4;
    // Example: a widest name of 50 pixels gives a margin of 6 + 4 + 50 + 4 = 64 pixels.
    return m_Plot.FitBox(client, margin, minE, minN, maxE, maxN);
}

void CPlanDrawing::DrawBoxin(const CBoxin& boxin)
{
    std::vector<PatternPoint> points;
    for (INT_PTR i = 0; i < boxin.GetSize(); ++i)
    {
        const BoxinDef& r = boxin[i];
        // Only rows with Used 1 become points.
        if (r.Used == 1)
            points.push_back({r.TransducerEasting, r.TransducerNorthing, r.DerivedEasting, r.DerivedNorthing, r.Colour});
    }
    // A solution from settings the file lost is no result, and a trial position it lost is no
    // place: neither is drawn (no cross, rings or error circle at a default's 0 E 0 N), only
    // the observations.
    const bool computed = boxin.m_Converged == 1 && boxin.GetUnsetSettings().GetSize() == 0;
    const bool trialSet =
        !boxin.IsLost("Transponder Easting") && !boxin.IsLost("Transponder Northing");
    const double nowhere = std::numeric_limits<double>::quiet_NaN();
    const double centreE = computed ? boxin.m_DerivedEasting : trialSet ? boxin.m_TransponderEasting : nowhere;
    const double centreN = computed ? boxin.m_DerivedNorthing : trialSet ? boxin.m_TransponderNorthing : nowhere;
    // The extent is the computed maximum range once solved, and five ring spacings before that.
    const double extent = computed ? boxin.m_MaxRange : 5.0 * boxin.m_RangeRingRadius;
    // The error circle gets radius 0, and so is not drawn, until a solution is computed.
    DrawPattern(centreE, centreN, boxin.m_UseRangeRings, boxin.m_RangeRingRadius, extent, kMaxRings, points,
                boxin.m_DerivedEasting, boxin.m_DerivedNorthing, computed ? boxin.m_MeanPositionError : 0.0);
}

void CPlanDrawing::DrawUsblCalibration(const CUsblCalibration& usbl)
{
    // A solution stands until new observations come in (the import clears the state); its
    // position says nothing of them.
    const bool solved = usbl.m_Passes > 0 && usbl.m_SolutionState != 0;
    const double centreE = solved ? usbl.m_SolvedEasting : usbl.m_TransponderEasting;
    const double centreN = solved ? usbl.m_SolvedNorthing : usbl.m_TransponderNorthing;
    std::vector<PatternPoint> points;
    double farthest = 0.0;
    for (INT_PTR i = 0; i < usbl.GetSize(); ++i)
    {
        const UsblCalibrationDef& r = usbl[i];
        if (r.Used != 1)
            continue;
        points.push_back({r.TransducerEasting, r.TransducerNorthing, r.ObservedEasting, r.ObservedNorthing, r.Colour});
        // A distance counts only when both ends are usable. A NaN centre therefore leaves farthest
        // at 0, and the resulting extent of 0 is refused by RangeRings.
        if (Usable(r.TransducerEasting, r.TransducerNorthing) && Usable(centreE, centreN))
            farthest = std::max(farthest, std::hypot(r.TransducerEasting - centreE, r.TransducerNorthing - centreN));
    }
    // The last ring reaches the farthest record.
    const double spacing = usbl.m_RangeRingRadius;
    // Example: spacing 50 and farthest 120 give an extent of 150, so three rings; a non-positive
    // spacing gives extent 0.
    const double extent = spacing > 0.0 ? std::ceil(farthest / spacing) * spacing : 0.0;
    // The error circle is centred on the drawn centre with the mean distance as its radius.
    DrawPattern(centreE, centreN, usbl.m_UseRangeRings, spacing, extent, kMaxUsblRings, points, centreE, centreN,
                usbl.m_MeanDistance);
}

void CPlanDrawing::DrawTransitFix(const CTransitFix& fix)
{
    // Any leg count other than 3 is drawn as four legs.
    const int legs = fix.m_NumberOfLegs == 3 ? 3 : 4;
    // A point with either coordinate exactly 0 counts as absent.
    auto present = [](const tagXY& p) { return p.x != 0.0 && p.y != 0.0 && Usable(p.x, p.y); };

    // Each pair holds two 1-based point numbers that a silver leg joins; with four legs, point 1
    // joins 6, 2 joins 5, 3 joins 8 and 4 joins 7.
    static const int kThreeLegPairs[3][2] = {{1, 4}, {2, 5}, {3, 6}};
    static const int kFourLegPairs[4][2] = {{1, 6}, {2, 5}, {3, 8}, {4, 7}};
    {
        CPen pen(PS_SOLID, 1, kSilver);
        PenAndBrush scope(m_Plot, &pen, nullptr);
        for (int leg = 0; leg < legs; ++leg)
        {
            const int* pair = legs == 3 ? kThreeLegPairs[leg] : kFourLegPairs[leg];
            const tagXY& from = fix.m_Points[pair[0] - 1];
            const tagXY& to = fix.m_Points[pair[1] - 1];
            if (present(from) && present(to))
                m_Plot.DrawLine(from.x, from.y, to.x, to.y);
        }
    }
    int x = 0, y = 0;
    // Points are numbered from 1 to twice the leg count, and intersections are lettered from A.
    for (int i = 0; i < 2 * legs; ++i)
        if (present(fix.m_Points[i]) && Place(fix.m_Points[i].x, fix.m_Points[i].y, &x, &y))
        {
            CString number;
            number.Format("%d", i + 1);
            LabelBelow(x, y, number, kWhite);
        }
    for (int i = 0; i < legs; ++i)
        if (present(fix.m_Intersections[i]) && Place(fix.m_Intersections[i].x, fix.m_Intersections[i].y, &x, &y))
        {
            CString letter;
            letter.Format("%c", 'A' + i);
            LabelBelow(x, y, letter, kCyan);
        }
    // Without a centre there is neither a circle nor a cross.
    if (!present(fix.m_Centre))
        return;
    CPen magenta(PS_SOLID, 1, kMagenta);
    {
        PenAndBrush scope(m_Plot, &magenta, &m_Plot.hollowBrush);
        // A zero radius draws no circle, but the centre cross is still drawn.
        if (fix.m_Radius != 0.0)
            m_Plot.DrawChordArc(fix.m_Radius, 0.0, kFullCircle, fix.m_Centre.x, fix.m_Centre.y);
    }
    if (Place(fix.m_Centre.x, fix.m_Centre.y, &x, &y))
    {
        CPen dotted(PS_DOT, 1, kMagenta);
        Cross(x, y, kCentreCrossArm, dotted);
    }
}
