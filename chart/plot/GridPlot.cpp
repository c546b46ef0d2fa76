/*
 * CGridPlot maps grid metres to screen pixels at a scale drawn from scaleTable, about a centre
 * (originE, originN), and turns the view by the orientation unless north is up. SetPlotRect must
 * run before drawing or hit-testing, since it sets pixelsPerMetre, the plot rectangle and the grid
 * bounds that IsOutside, ScreenToGrid and the clipping read. Drawing covers the grid ticks, the
 * labels and the scale text, lines clipped to the view, arcs built from chords, and polygons
 * clipped to the view. Navigation by keys, dragging, zooming and tracking moves the centre or the
 * scale index and reports each change through NoteSet or NoteCentreSet. The settings go through
 * ForEachPlotSetting, so writing, noting and reading visit the same keys in the same order.
 */
#include "chart/plot/GridPlot.h"

#include "chart/geometry/ClipPolygon.h"
#include "chart/geometry/ClipSegment.h"
#include "chart/geometry/PlaneGeometry.h"
#include "features/GridValueCheck.h"
#include "foundation/KeyedSettings.h"
#include "platform/ui/Cursor.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <type_traits>
#include <vector>

// Scale denominators by index, 0 to 30. The default index 15 is 1:7500.
const double CGridPlot::scaleTable[kScales] = {
    1,     10,    20,    25,     50,     75,     100,    200,    250,     500,     750,
    1000,  2000,  2500,  5000,   7500,   10000,  20000,  25000,  50000,   75000,   100000,
    200000, 250000, 500000, 750000, 1000000, 2000000, 2500000, 5000000, 7500000,
};
// Grid spacing in metres for the scale at the same index; for example, index 15 gives 500 m.
const double CGridPlot::spacingTable[kScales] = {
    1,    1,    1,    1,     2,     5,     5,     10,    10,     25,     50,
    50,   100,  100,  250,   500,   500,   1000,  1000,  2500,   5000,   5000,
    10000, 10000, 25000, 50000, 50000, 100000, 100000, 250000, 500000,
};

namespace
{
constexpr double kDegreesToRadians = 0.017453292519943;
constexpr double kTwoPi = 2.0 * M_PI;
constexpr int kDefaultScaleIndex = 15;
// More grid lines or dots than this across one view means the device reported a size that
// makes no sense; the grid is then left out rather than drawn for minutes.
constexpr double kMaxGridSteps = 20000.0;
// Chords of an arc far larger than the view are shorter than a pixel long before this many.
constexpr double kMaxChords = 100000.0;

// The grid lines (multiples of the spacing s) that cover min..max on one axis: the first,
// and how many steps of s follow it, counted as a whole number so that a long run of
// additions never drops or adds a line.
struct GridRange
{
    double first;
    int steps;
    // Example: min 120, max 980, s 250 gives first 0 and a last line at 1000, so steps is 4 and
    // lines fall at 0, 250, 500, 750 and 1000.
    GridRange(double min, double max, double s)
        : first(std::floor(min / s) * s), steps(static_cast<int>(std::lround((std::ceil(max / s) * s - first) / s)))
    {
    }
    // Each line is computed from its index, not by repeated addition, so rounding errors never
    // build up.
    double At(int i, double s) const { return first + i * s; }
    double Last(double s) const { return At(steps, s); }
};

// A polygon's next screen point, left out where it repeats the one before: the outline and the
// fill stay the same, and a long outline in view comes down to about a point a pixel.
void AddScreenPoint(std::vector<POINT>& screen, POINT p)
{
    if (screen.empty() || screen.back().x != p.x || screen.back().y != p.y)
        screen.push_back(p);
}

const char kShowNorthArrow[] = "Show North Arrow";
const char kTrackWaypointFile[] = "Track Waypoint File";
const char kTrackWaypointIndex[] = "Track Waypoint Index";

// The settings in the writer's order, each with the range a file's value must lie in (a flag
// takes any integer and ignores it). Modes and angles take any integer, as they always did: the
// plot turns an orientation into 0..359 and draws nothing for a mode it does not know. A scale
// index outside the table would index past it, and a centre no grid holds ("1e308") would put
// every feature's pixels out of any range.
template <class Plot, class Visit> void ForEachPlotSetting(Plot& p, Visit&& visit)
{
    // A value must lie within ±MAX_GRID_VALUE for the centre and 1..kScales−1 for the scale index.
    // The 0, 0 range of a flag is ignored.
    const double farthest = CGridValueCheck::MAX_GRID_VALUE;
    visit("Tick Mode", p.tickMode, INT_MIN, INT_MAX);
    visit("Scale Index", p.scaleIndex, 1, CGridPlot::kScales - 1);
    visit("North Up", p.northUp, 0, 0);
    visit("Orientation", p.orientation, INT_MIN, INT_MAX);
    visit("Angle Offset", p.angleOffset, INT_MIN, INT_MAX);
    visit("Centre Easting", p.originE, -farthest, farthest);
    visit("Centre Northing", p.originN, -farthest, farthest);
    visit("Track Mode", p.trackMode, INT_MIN, INT_MAX);
    visit("Track Object", p.trackObject, INT_MIN, INT_MAX);
    visit(kTrackWaypointFile, p.trackWaypointFile, INT_MIN, INT_MAX);
    visit(kTrackWaypointIndex, p.trackWaypointIndex, INT_MIN, INT_MAX);
    visit(kShowNorthArrow, p.showNorthArrow, 0, 0);
}
} // namespace

CGridPlot::CGridPlot()
{
    LOGFONT font{};
    font.lfHeight = 90; // tenths of a point
    font.lfWeight = FW_NORMAL;
    std::snprintf(font.lfFaceName, sizeof(font.lfFaceName), "%s", "Verdana");
    labelFont.CreatePointFontIndirect(&font);
    // 900 tenths is a quarter turn, used for the easting labels written up the bottom edge.
    font.lfEscapement = 900;
    font.lfOrientation = 900;
    verticalLabelFont.CreatePointFontIndirect(&font);
    cursor = LoadCursor(nullptr, IDC_ARROW);
}

CGridPlot::~CGridPlot() = default;

// ---------------------------------------------------------------------------------------
// Settings: the writer and its reader side by side, in file order.

CString CGridPlot::GetSettingsPath() const
{
    return CConfigFile().GetSettingsFileName(settingsName);
}

bool CGridPlot::SaveSettings()
{
    // With no name there is no file, and the save counts as done.
    if (settingsName.IsEmpty())
        return true;
    // A setting the last load lost is written by the settings service as its key alone until the
    // user sets it (NoteSet): written with its default, the next load would take it for the
    // user's and never tell it again.
    return CConfigFile::WriteSettingsFile(settingsName, [this](CConfigFile& file) {
        ForEachPlotSetting(*this, [&file](const char* key, const auto& value, double, double) {
            file.WriteSetting(key, value, 3);
        });
    });
}

// The caller names a setting by the address of its field. An address that matches no setting notes
// nothing.
void CGridPlot::NoteSetAt(const void* member)
{
    if (settingsName.IsEmpty())
        return;
    const CString path = GetSettingsPath();
    ForEachPlotSetting(*this, [member, &path](const char* key, const auto& value, double, double) {
        if (static_cast<const void*>(&value) == member)
            CConfigFile::NoteValueTyped(path, key);
    });
}

void CGridPlot::LoadSettings(const char* name)
{
    settingsName = name;
    // The defaults are set before reading, so any key the file lacks keeps its default.
    tickMode = TICK_CROSSES;
    scaleIndex = kDefaultScaleIndex;
    northUp = true;
    orientation = 0;
    angleOffset = 0;
    originE = originN = 0.0;
    trackMode = TRACK_NONE;
    trackObject = TRACK_VESSEL;
    trackWaypointFile = trackWaypointIndex = 0;
    showNorthArrow = true;
    settingsRefusal.Empty();
    settingsProblems.RemoveAll();
    // Each value is read from the line of its key: read by place, one lost line shifted every
    // later value into the wrong setting, and the save at the window's close kept them there.
    const CString path = GetSettingsPath();
    CString refusal;
    const CKeyedSettings::FILE_READ read = CKeyedSettings::ReadFile(
        path,
        [this](CKeyedSettings& in) {
            // Files written before the tracked waypoint was saved go from the track object
            // straight on to the north arrow: their waypoint is none, not lost.
            const bool beforeWaypoints = in.HasKey(kShowNorthArrow) && !in.HasKey(kTrackWaypointFile) &&
                                         !in.HasKey(kTrackWaypointIndex);
            ForEachPlotSetting(*this, [&](const char* key, auto& value, double low, double high) {
                using Value = std::decay_t<decltype(value)>;
                // Keys are compared by pointer. This works because ForEachPlotSetting passes these
                // very arrays for these two keys.
                if (beforeWaypoints && (key == kTrackWaypointFile || key == kTrackWaypointIndex))
                    return;
                // Counted before the read, so that the lines below can tell whether this key was
                // lost.
                const INT_PTR lostBefore = in.GetLostKeys().GetSize();
                const INT_PTR toldBefore = in.GetProblems().GetSize();
                if constexpr (std::is_same_v<Value, bool>)
                    in.Flag(key, value);
                else if constexpr (std::is_same_v<Value, int>)
                    in.Integer(key, static_cast<int>(low), static_cast<int>(high), value);
                else
                    in.Number(key, low, high, value);
                if (in.GetLostKeys().GetSize() == lostBefore)
                    return;
                // The centre is the only double.
                if (std::is_same_v<Value, double> && settingsRefusal.IsEmpty() &&
                    in.GetProblems().GetSize() > toldBefore)
                    settingsRefusal = in.GetProblems()[toldBefore];
            });
        },
        refusal, &settingsProblems);
    if (read == CKeyedSettings::FILE_REFUSED)
    {
        // A file that is no text gave nothing and is kept as it stands: the saves leave it until
        // it is mended or removed.
        CConfigFile::NoteRefused(path,
                                 refusal.Right(1) == "." ? refusal.Left(refusal.GetLength() - 1) : refusal);
        settingsRefusal = refusal;
        settingsProblems.Add(refusal);
    }
    else if (!settingsProblems.IsEmpty())
    {
        CString told;
        // Every problem goes into one note, one problem per line.
        for (INT_PTR i = 0; i < settingsProblems.GetSize(); ++i)
            told += (i > 0 ? "\n" : "") + settingsProblems[i];
        CConfigFile::NoteDamaged(path, told);
    }
    // Normalises the loaded angles and sets the rotation terms from them.
    SetOrientation(orientation);
}

// ---------------------------------------------------------------------------------------
// Frame

void CGridPlot::SetOrientation(int degrees)
{
    // A settings file may hold any integer here: whole turns of the offset change nothing, and
    // without them the sums of offset and orientation, here and where the plot draws, cannot
    // overflow. An orientation no frame has is none.
    angleOffset %= 360;
    // C++ remainder keeps the sign, so an offset of −370 becomes −10. An orientation of 400
    // becomes 0.
    if (orientation < 0 || orientation > 359)
        orientation = 0;
    if (northUp)
    {
        sinRot = 0.0;
        // With north up only an offset of exactly 180 turns the view. The inverse terms are left
        // alone, because ScreenToGrid does not rotate when north is up.
        cosRot = angleOffset == 180 ? -1.0 : 1.0;
        return;
    }
    if (degrees < 0 || degrees > 359)
    {
        // A degrees value outside 0..359 gives no rotation and leaves the stored orientation as it
        // was.
        sinRot = sinInv = 0.0;
        cosRot = cosInv = 1.0;
        return;
    }
    orientation = degrees;
    // Example: 30° with offset 0 gives θ ≈ 0.5236. The inverse terms use −θ to undo the turn.
    const double theta = (degrees + angleOffset) * kDegreesToRadians;
    sinRot = std::sin(theta);
    cosRot = std::cos(theta);
    sinInv = std::sin(-theta);
    cosInv = std::cos(-theta);
}

bool CGridPlot::IsOutside(double e, double n, int* x, int* y) const
{
    if (e < plotMinE || e > plotMaxE || n < plotMinN || n > plotMaxN)
        return true;
    // Screen coordinates are filled only for a point inside the view, and only when x is given; y
    // must then be given as well.
    if (x)
        GridToScreen(e, n, x, y);
    return false;
}

bool CGridPlot::ScreenToGrid(int x, int y, double* e, double* n) const
{
    if (e)
        *e = 0.0;
    if (n)
        *n = 0.0;
    // Before SetPlotRect, or for a point off the rectangle, the result is false with both outputs
    // zero.
    if (pixelsPerMetre == 0.0 || x < rect.left || x > rect.right || y < rect.top || y > rect.bottom)
        return false;
    double dx = x - centreX;
    // Flipped because screen y grows downward while northings grow upward.
    double dy = centreY - y;
    if (!northUp)
        RotatePoint(&dx, &dy, 0.0, 0.0, sinInv, cosInv);
    if (e)
        *e = dx / pixelsPerMetre + originE;
    if (n)
        *n = dy / pixelsPerMetre + originN;
    return true;
}

void CGridPlot::ScreenStepToGrid(double x, double y, double* e, double* n) const
{
    if (northUp)
    {
        *e = x;
        *n = y;
        return;
    }
    *e = cosRot * x + sinRot * y;
    *n = cosRot * y - sinRot * x;
}

// ---------------------------------------------------------------------------------------
// Grid

void CGridPlot::DrawGrid(CRect plotRect)
{
    SetPlotRect(plotRect);
    DrawGridLines();
}

void CGridPlot::SetPlotRect(const CRect& plotRect)
{
    // Device pixels per metre on paper, divided by the scale denominator, gives pixels per metre
    // of the grid.
    pixelsPerMetre = GetDevicePixelsPerMetre() / scaleTable[scaleIndex];
    rect = plotRect;
    centreX = (rect.left + rect.right) / 2;
    centreY = (rect.top + rect.bottom) / 2;

    // The grid box is taken over all four corners, so that it still covers a rotated view. The
    // corners lie on the rectangle's edges, which ScreenToGrid accepts.
    auto bounds = [this](const CRect& r, double& minE, double& minN, double& maxE, double& maxN) {
        const POINT corners[4] = {{r.left, r.bottom}, {r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}};
        minE = minN = DBL_MAX;
        maxE = maxN = -DBL_MAX;
        for (const POINT& corner : corners)
        {
            double e = 0.0, n = 0.0;
            ScreenToGrid(corner.x, corner.y, &e, &n);
            minE = std::fmin(minE, e);
            minN = std::fmin(minN, n);
            maxE = std::fmax(maxE, e);
            maxN = std::fmax(maxN, n);
        }
    };
    bounds(rect, plotMinE, plotMinN, plotMaxE, plotMaxN);
    CRect inner = rect;
    inner.DeflateRect(1, 1);
    // The bounds one pixel inside bound the ticks, labels and polygon clipping. The outer bounds
    // are what IsOutside and line clipping use.
    bounds(inner, gridMinE, gridMinN, gridMaxE, gridMaxN);
}

void CGridPlot::DrawGridLines()
{
    const COLORREF colour = DisplayColour(gridColour);
    CFont* oldFont = SelectObject(&labelFont);
    const int oldMode = SetBkMode(TRANSPARENT);
    const UINT oldAlign = SetTextAlign(TA_BASELINE | TA_LEFT);
    const COLORREF oldColour = SetTextColor(colour);
    const int oldRop = SetROP2(R2_COPYPEN);
    CPen pen(PS_SOLID, 1, colour);
    CPen* oldPen = SelectObject(&pen);

    const double s = spacingTable[scaleIndex];
    // Example: a view 10,000,000 m wide at a 500 m spacing is 20,000 steps, which fails the test,
    // so neither ticks nor labels are drawn.
    const bool sane = (gridMaxE - gridMinE) / s < kMaxGridSteps && (gridMaxN - gridMinN) / s < kMaxGridSteps;
    if (sane)
    {
        DrawTicks(s, colour);
        if (northUp && tickMode != TICK_NONE)
            DrawLabels(s);
    }

    SetTextAlign(TA_TOP | TA_CENTER);
    CString scale = FormatFigure("1:%1.0lf", scaleTable[scaleIndex]);
    // The scale text is drawn even when the grid is not.
    TextOut(rect.left + 100, rect.top, scale);

    SelectObject(oldPen);
    SetROP2(oldRop);
    SetTextColor(oldColour);
    SetTextAlign(oldAlign);
    SetBkMode(oldMode);
    SelectObject(oldFont);
}

void CGridPlot::DrawTicks(double s, COLORREF colour)
{
    const GridRange alongE(gridMinE, gridMaxE, s), alongN(gridMinN, gridMaxN, s);
    switch (tickMode)
    {
    case TICK_LINES:
        for (int i = 0; i <= alongE.steps; ++i)
            DrawLine(alongE.At(i, s), alongN.first, alongE.At(i, s), alongN.Last(s));
        for (int j = 0; j <= alongN.steps; ++j)
            DrawLine(alongE.first, alongN.At(j, s), alongE.Last(s), alongN.At(j, s));
        break;
    case TICK_DOTS:
    {
        // Dots come 2.5 per spacing; for example, 4 steps make 10 intervals, so 11 dots per row.
        const double step = s / 2.5;
        const int countE = static_cast<int>(std::lround(alongE.steps * 2.5));
        const int countN = static_cast<int>(std::lround(alongN.steps * 2.5));
        for (int i = 0; i <= countE; ++i)
            for (int j = 0; j <= countN; ++j)
            {
                int x = 0, y = 0;
                GridToScreen(alongE.At(i, step), alongN.At(j, step), &x, &y);
                if (x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom)
                    SetPixel(x, y, colour);
            }
        break;
    }
    case TICK_CROSSES:
    {
        // The cross arms turn with the view: one runs 4 pixels each side, and the other runs 4
        // pixels one way and 10 pixels the other.
        const double c = cosRot, n = sinRot;
        for (int i = 0; i <= alongE.steps; ++i)
            for (int j = 0; j <= alongN.steps; ++j)
            {
                int x = 0, y = 0;
                GridToScreen(alongE.At(i, s), alongN.At(j, s), &x, &y);
                MoveTo(ToPixel(x - 4 * c), ToPixel(y + 4 * n));
                LineTo(ToPixel(x + 4 * c), ToPixel(y - 4 * n));
                MoveTo(ToPixel(x + 4 * n), ToPixel(y + 4 * c));
                LineTo(ToPixel(x - 10 * n), ToPixel(y - 10 * c));
            }
        break;
    }
    default:
        break;
    }
}

void CGridPlot::DrawLabels(double s)
{
    TEXTMETRIC metrics{};
    GetTextMetrics(&metrics);
    const GridRange alongE(gridMinE, gridMaxE, s), alongN(gridMinN, gridMaxN, s);
    // Away from full lines, the labels drop by half the text height.
    const int shift = tickMode == TICK_LINES ? 0 : metrics.tmHeight / 2;
    CString text;
    for (int j = 0; j <= alongN.steps; ++j)
    {
        const double n = alongN.At(j, s);
        int y = 0;
        // Labels are drawn only with north up, so the northing at the centre's easting gives the
        // row of that grid line.
        GridToScreen(originE, n, nullptr, &y);
        text = FormatFigure("%.0lfN", n);
        TextOut(rect.left, y + shift, text);
    }
    SelectObject(&verticalLabelFont);
    for (int i = 0; i <= alongE.steps; ++i)
    {
        const double e = alongE.At(i, s);
        int x = 0;
        GridToScreen(e, originN, &x, nullptr);
        text = FormatFigure("%.0lfE", e);
        TextOut(x + shift, rect.bottom - metrics.tmAveCharWidth, text);
    }
    // The horizontal font goes back on, which DrawGridLines then swaps for the old font.
    SelectObject(&labelFont);
}

// ---------------------------------------------------------------------------------------
// Lines, arcs and polygons in grid space

bool CGridPlot::ClipLineToScreen(RECT* out, double e1, double n1, double e2, double n2) const
{
    // Clipped in grid space to the plot bounds first, so that far-off ends never reach the pixel
    // conversion. A non-zero result leaves no line.
    if (ClipSegmentToRect(e1, n1, e2, n2, plotMinE, plotMinN, plotMaxE, plotMaxN) != 0)
        return false;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    GridToScreen(e1, n1, &x1, &y1);
    GridToScreen(e2, n2, &x2, &y2);
    // A line that falls on one pixel is not drawn.
    if (x1 == x2 && y1 == y2)
        return false;
    if (out)
        *out = RECT{x1, y1, x2, y2};
    return true;
}

void CGridPlot::DrawLine(double e1, double n1, double e2, double n2)
{
    RECT ends{};
    if (!ClipLineToScreen(&ends, e1, n1, e2, n2))
        return;
    MoveTo(ends.left, ends.top);
    LineTo(ends.right, ends.bottom);
}

void CGridPlot::DrawLineXY(const tagXY& from, const tagXY& to)
{
    DrawLine(from.x, from.y, to.x, to.y);
}

void CGridPlot::DrawChord(double centreE, double centreN, double radius, double from, double to)
{
    // Angles run clockwise from north, so the sine gives the easting and the cosine the northing.
    DrawLine(centreE + radius * std::sin(from), centreN + radius * std::cos(from), centreE + radius * std::sin(to),
             centreN + radius * std::cos(to));
}

void CGridPlot::DrawArc(double centreE, double centreN, double radius, double from, double to, int direction)
{
    // A zero, negative or NaN radius, or an angle that is not finite, draws nothing.
    if (!(radius > 0.0) || !std::isfinite(from) || !std::isfinite(to))
        return;
    // Direction 1 runs clockwise from `from` to `to`; any other value runs from `to` to `from`.
    // Equal angles give a full circle.
    const double start = direction == 1 ? from : to;
    double end = direction == 1 ? to : from;
    if (start >= end)
        end += kTwoPi;
    const double span = end - start;
    // Chords whose middle lies no more than a pixel inside the circle.
    double chords = 1.0;
    // The widest chord whose middle lies a pixel inside the circle. Example: radius 100 m at 1
    // pixel a metre gives cos 0.99 and a width of about 0.284 rad, so a full circle takes 23
    // chords. A radius under half a pixel is drawn as one chord.
    const double cosHalf = (radius - 1.0 / pixelsPerMetre) / radius;
    if (cosHalf >= -1.0 && cosHalf <= 1.0)
    {
        const double widest = 2.0 * std::acos(cosHalf);
        if (widest > 0.0)
            chords = std::fmin(std::ceil(span / widest), kMaxChords);
    }
    const int count = static_cast<int>(std::fmax(chords, 1.0));
    const double step = span / count;
    for (int i = 0; i < count; ++i)
        DrawChord(centreE, centreN, radius, start + i * step, i + 1 == count ? end : start + (i + 1) * step);
    // For direction −1, the straight chord between the arc's two ends is added.
    if (direction == -1)
        DrawChord(centreE, centreN, radius, end, start);
}

void CGridPlot::DrawClippedPolygon(const tagXY* points, int count, const tagPen& style, CMyBrush* brush)
{
    const int penStyle = PenStyleAndWidth(style);
    auto drawPiece = [&](std::vector<POINT>& screen) {
        // With a brush the piece is filled with the style's pen under the WINDING rule. Otherwise
        // it is drawn by the pen style.
        if (brush)
        {
            CPen pen(style.nStyle, style.nThickness, DisplayColour(style.Colour));
            CPen* oldPen = SelectObject(&pen);
            CBrush* oldBrush = SelectObject(brush);
            const int oldMode = SetPolyFillMode(WINDING);
            Polygon(screen.data(), static_cast<int>(screen.size()));
            SetPolyFillMode(oldMode);
            SelectObject(oldBrush);
            SelectObject(oldPen);
        }
        else
            DrawPolygonStyled(screen.data(), static_cast<int>(screen.size()), penStyle, style.Colour, style.nFill);
        // Cleared so the next piece starts empty.
        screen.clear();
    };

    // A polygon wholly inside the view is its own clipped piece, closed: the clipper's work,
    // which grows with every vertex, is spared for the long corridors that lie in view.
    if (points != nullptr && count >= 3)
    {
        bool inside = true;
        for (int i = 0; i < count && inside; ++i)
            inside = points[i].x >= gridMinE && points[i].x <= gridMaxE && points[i].y >= gridMinN &&
                     points[i].y <= gridMaxN;
        if (inside)
        {
            std::vector<POINT> screen;
            screen.reserve(static_cast<size_t>(count) + 1);
            for (int i = 0; i < count; ++i)
                AddScreenPoint(screen, GridToScreenPoint(points[i].x, points[i].y));
            // An open outline is closed by repeating its first screen point.
            if (points[count - 1].x != points[0].x || points[count - 1].y != points[0].y)
                screen.push_back(screen.front());
            drawPiece(screen);
            return;
        }
    }

    // The view rectangle, closed by a repeat of its first corner.
    const tagXY view[5] = {
        {gridMinE, gridMinN}, {gridMaxE, gridMinN}, {gridMaxE, gridMaxN}, {gridMinE, gridMaxN}, {gridMinE, gridMinN}};
    tagXY* pieces = nullptr;
    int total = 0;
    // Any result but 1 draws nothing. In the result, a DBL_MAX point ends each piece.
    if (ClipPolygon(view, 5, points, count, &pieces, &total, 0.001) != 1)
    {
        // The result is freed on failure as well.
        FreeClipResult(&pieces);
        return;
    }
    std::vector<POINT> screen;
    for (int i = 0; i < total; ++i)
    {
        if (pieces[i].x != DBL_MAX)
            AddScreenPoint(screen, GridToScreenPoint(pieces[i].x, pieces[i].y));
        else
            drawPiece(screen);
    }
    FreeClipResult(&pieces);
}

bool CGridPlot::IsNearLine(const tagNearLine& test) const
{
    RECT ends{};
    if (!ClipLineToScreen(&ends, test.Start.x, test.Start.y, test.End.x, test.End.y))
        return false;
    // The test is made in screen pixels, against the clipped line.
    return IsPointNearSegment(test.Point, ends.left, ends.top, ends.right, ends.bottom, test.Tolerance);
}

void CGridPlot::DrawNorthArrow(int x, int y)
{
    DrawNorthArrow(sinRot, cosRot, x, y);
}

// ---------------------------------------------------------------------------------------
// Navigation

void CGridPlot::Repaint(CWnd* view, bool erase) const
{
    if (view && view->GetSafeHwnd())
        view->InvalidateRect(nullptr, erase ? TRUE : FALSE);
}

void CGridPlot::OnKeyDown(CWnd* view, UINT key)
{
    switch (key)
    {
    case VK_PRIOR:
    case 'I':
    case VK_ADD:
    case VK_OEM_PLUS:
        // Zooming in lowers the index no further than 1, and the zoom out below raises it no
        // further than 29.
        if (scaleIndex >= 2 && scaleIndex <= 30)
            --scaleIndex;
        // The scale is noted as the user's even when it did not change.
        NoteSet(scaleIndex);
        Repaint(view, false);
        break;
    case VK_NEXT:
    case 'O':
    case VK_SUBTRACT:
    case VK_OEM_MINUS:
        if (scaleIndex <= 28)
            ++scaleIndex;
        NoteSet(scaleIndex);
        Repaint(view, false);
        break;
    case VK_END:
        northUp = !northUp;
        NoteSet(northUp);
        // The rotation is recomputed for the new mode.
        SetOrientation(orientation);
        break;
    case VK_HOME:
        originE = originN = 0.0;
        NoteCentreSet();
        Repaint(view, false);
        break;
    case VK_LEFT:
        Pan(PAN_LEFT);
        Repaint(view, false);
        break;
    case VK_UP:
        Pan(PAN_UP);
        Repaint(view, false);
        break;
    case VK_RIGHT:
        Pan(PAN_RIGHT);
        Repaint(view, false);
        break;
    case VK_DOWN:
        Pan(PAN_DOWN);
        Repaint(view, false);
        break;
    default:
        break;
    }
}

void CGridPlot::Pan(int direction)
{
    // One grid spacing in screen directions, turned into grid directions before it moves the
    // centre.
    const double s = spacingTable[scaleIndex];
    double x = 0.0, y = 0.0; // screen step, y up
    switch (direction)
    {
    case PAN_LEFT: x = -s; break;
    case PAN_UP: y = s; break;
    case PAN_RIGHT: x = s; break;
    case PAN_DOWN: y = -s; break;
    case PAN_UP_LEFT: x = -s; y = s; break;
    case PAN_UP_RIGHT: x = s; y = s; break;
    case PAN_DOWN_LEFT: x = -s; y = -s; break;
    case PAN_DOWN_RIGHT: x = s; y = -s; break;
    default: return;
    }
    double e = 0.0, n = 0.0;
    ScreenStepToGrid(x, y, &e, &n);
    originE += e;
    originN += n;
    NoteCentreSet();
}

void CGridPlot::StartDrag(CWnd* view, UINT flags, int x, int y)
{
    double e = 0.0, n = 0.0;
    if (!ScreenToGrid(x, y, &e, &n))
        return;
    dragStartE = lastGridE = e;
    dragStartN = lastGridN = n;
    lastMouseX = x;
    lastMouseY = y;
    dragView = view;
    // Shift gives an arrow and Ctrl a cross, and neither pans. A plain press grabs the chart.
    if (flags & MK_SHIFT)
    {
        cursor = LoadCursor(nullptr, IDC_ARROW);
        panning = false;
    }
    else if (flags & MK_CONTROL)
    {
        cursor = LoadCursor(nullptr, IDC_CROSS);
        panning = false;
    }
    else
    {
        cursor = LoadCursor(nullptr, IDC_HAND);
        panning = true;
    }
    SetCursor(cursor);
}

void CGridPlot::DragPan(CPoint point)
{
    // The last grid position is kept up to date even when not panning. A point off the rectangle
    // changes nothing.
    if (!ScreenToGrid(point.x, point.y, &lastGridE, &lastGridN) || !panning || pixelsPerMetre <= 0.0)
        return;
    // The chart follows the mouse. Example: at 0.5 pixels a metre, 10 pixels to the right gives u
    // = −20 m, so the centre moves 20 m west.
    const double u = (lastMouseX - point.x) / pixelsPerMetre;
    const double v = (point.y - lastMouseY) / pixelsPerMetre;
    double e = 0.0, n = 0.0;
    ScreenStepToGrid(u, v, &e, &n);
    originE += e;
    originN += n;
    NoteCentreSet();
    lastMouseX = point.x;
    lastMouseY = point.y;
    Repaint(dragView, true);
}

void CGridPlot::DragMove(CPoint point)
{
    SetCursor(cursor);
    DragPan(point);
}

bool CGridPlot::CentreAt(int x, int y)
{
    double e = 0.0, n = 0.0;
    if (!ScreenToGrid(x, y, &e, &n))
        return false;
    originE = e;
    originN = n;
    NoteCentreSet();
    return true;
}

void CGridPlot::ZoomInAt(CPoint point)
{
    double e = 0.0, n = 0.0;
    if (!ScreenToGrid(point.x, point.y, &e, &n))
        return;
    // The index is clamped the same way as the keys clamp it. The clicked point becomes the new
    // centre.
    if (scaleIndex >= 2 && scaleIndex <= 30)
        --scaleIndex;
    originE = e;
    originN = n;
    NoteSet(scaleIndex);
    NoteCentreSet();
}

void CGridPlot::ZoomOutAt(CPoint point)
{
    double e = 0.0, n = 0.0;
    if (!ScreenToGrid(point.x, point.y, &e, &n))
        return;
    if (scaleIndex <= 28)
        ++scaleIndex;
    originE = e;
    originN = n;
    NoteSet(scaleIndex);
    NoteCentreSet();
}

void CGridPlot::TrackPosition(double e, double n)
{
    // A centre of (0, 0) counts as none yet, so the first fix is taken as the centre whatever the
    // mode.
    if (originE == 0.0 && originN == 0.0)
    {
        originE = e;
        originN = n;
        return;
    }
    int x = 0, y = 0;
    GridToScreen(e, n, &x, &y);
    // A point on the rectangle's edge counts as outside.
    const bool outside = x >= rect.right || x <= rect.left || y >= rect.bottom || y <= rect.top;
    switch (trackMode)
    {
    case TRACK_CENTRE:
        originE = e;
        originN = n;
        break;
    case TRACK_RECENTRE:
        if (outside)
        {
            originE = e;
            originN = n;
        }
        break;
    case TRACK_SHIFT:
    {
        const double s = pixelsPerMetre;
        if (!outside || s == 0.0)
            break;
        double w = 0.0, h = 0.0;
        // A third of the view, turned into grid directions and divided by pixels per metre.
        // Example: 900 pixels at 2 pixels a metre gives 150 m.
        ScreenStepToGrid(rect.Width() / 3.0, rect.Height() / 3.0, &w, &h);
        if (x >= rect.right)
            originE = e + w / s;
        else if (x <= rect.left)
            originE = e - w / s;
        if (y >= rect.bottom)
            originN = n - h / s;
        else if (y <= rect.top)
            originN = n + h / s;
        break;
    }
    default:
        break;
    }
}
