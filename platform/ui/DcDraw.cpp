// CDC: lines, shapes, rectangles, regions, edges and pixels.
#include "platform/core/SysColor.h"
#include "platform/ui/Colour.h"
#include "platform/ui/Dc.h"
#include "platform/ui/GdiPrivate.h"

#include <QPaintEngine>
#include <QPolygon>

#include <algorithm>
#include <cmath>

using namespace DcImpl;

namespace
{
// The current pen as this context draws it.
struct PenPlan
{
    // Stays false when there is no pen, the pen is PS_NULL or the pen mode is R2_NOP; every stroke
    // helper then returns without drawing.
    bool visible = false;
    QPen pen;
    int width = 1;       // device pixels
    bool styled = false; // has gaps (filled with the background colour in OPAQUE mode)
    // Set only for wide pens; a one-pixel PS_INSIDEFRAME pen returns before this is decided and
    // draws as an ordinary thin pen.
    bool insideFrame = false;
};

// Gives the dash and gap lengths for a pen style, in the units QPen uses: multiples of the pen
// width, or pixels for a width-0 pen. Solid, PS_NULL and any unlisted style get an empty pattern,
// which callers read as "not styled".
QVector<qreal> DashPattern(DWORD style, const std::vector<DWORD>& user)
{
    switch (style & PS_STYLE_MASK)
    {
    case PS_DASH:
        return {18, 6};
    case PS_DOT:
        return {3, 3};
    case PS_DASHDOT:
        return {9, 6, 3, 6};
    case PS_DASHDOTDOT:
        return {9, 3, 3, 3, 3, 3};
    case PS_ALTERNATE:
        return {1, 1};
    case PS_USERSTYLE: {
        QVector<qreal> pattern;
        // User entries below 1 are raised to 1, so a zero-length dash or gap never reaches QPen.
        for (DWORD v : user)
            pattern << std::max<qreal>(1, v);
        // QPen wants pairs of dash and gap. An odd list is appended to itself, so dashes and gaps
        // swap on the second pass: {4, 2, 1} becomes {4, 2, 1, 4, 2, 1}.
        if (pattern.size() % 2)
            pattern << pattern;
        return pattern;
    }
    default:
        return {};
    }
}

// Turns the selected pen, the pen mode and the mapping scale into a PenPlan. Every stroke path in
// this file reads its colour, width, style and caps from this plan.
PenPlan MakePen(HDC d)
{
    PenPlan plan;
    GdiHandle* g = d->a.pen;
    // A context with no pen handle is treated like PS_NULL.
    const DWORD style = g ? (g->penStyle & PS_STYLE_MASK) : PS_NULL;
    if (!g || style == PS_NULL || d->a.rop2 == R2_NOP)
        return plan;
    // A pen flagged dcColour takes the context's DC pen colour instead of its own.
    COLORREF colour = g->dcColour ? d->a.dcPenColour : g->colour;
    // R2_BLACK and R2_WHITE replace the pen's colour. The painter mode taken from rop2 still
    // applies when the stroke is drawn.
    if (d->a.rop2 == R2_BLACK)
        colour = RGB(0, 0, 0);
    else if (d->a.rop2 == R2_WHITE)
        colour = RGB(255, 255, 255);
    const bool geometric = (g->penStyle & PS_TYPE_MASK) == PS_GEOMETRIC;
    int width = 1;
    // A cosmetic pen of width 0 or 1 stays one pixel at any scale. A geometric pen, or a wider
    // one, is scaled by |ScaleX|, rounded and kept at 1 or more: width 3 at scale 0.5 gives
    // lround(1.5) = 2.
    if (geometric || g->penWidth > 1)
        width = std::max(1, static_cast<int>(std::lround(g->penWidth * std::abs(ScaleX(d)))));
    plan.visible = true;
    plan.width = width;
    plan.pen = QPen(Colour(d, colour));
    const QVector<qreal> dashes = DashPattern(g->penStyle, g->userStyle);
    // Width 0 makes Qt draw a cosmetic one-pixel line. A thin pen keeps its unscaled dash lengths,
    // which DashWalk later counts as whole pixels.
    if (width <= 1)
    {
        // One pixel, leaving out the last one of every line as GDI does.
        plan.pen.setWidth(0);
        plan.pen.setCapStyle(Qt::FlatCap);
        plan.pen.setJoinStyle(Qt::MiterJoin);
        if (!dashes.isEmpty())
        {
            plan.pen.setDashPattern(dashes);
            plan.styled = true;
        }
        return plan;
    }
    plan.pen.setWidth(width);
    // For PS_INSIDEFRAME, Rectangle and DrawClosedShape shrink the outline by half the width, so
    // the stroke stays inside the bounding box.
    plan.insideFrame = style == PS_INSIDEFRAME;
    if (geometric)
    {
        switch (g->penStyle & PS_ENDCAP_MASK)
        {
        case PS_ENDCAP_SQUARE:
            plan.pen.setCapStyle(Qt::SquareCap);
            break;
        case PS_ENDCAP_FLAT:
            plan.pen.setCapStyle(Qt::FlatCap);
            break;
        default:
            plan.pen.setCapStyle(Qt::RoundCap);
            break;
        }
        switch (g->penStyle & PS_JOIN_MASK)
        {
        case PS_JOIN_BEVEL:
            plan.pen.setJoinStyle(Qt::BevelJoin);
            break;
        case PS_JOIN_MITER:
            plan.pen.setJoinStyle(Qt::MiterJoin);
            break;
        default:
            plan.pen.setJoinStyle(Qt::RoundJoin);
            break;
        }
        // QPen counts dash lengths in pen widths, so the pattern is divided by 3 and kept at 0.5
        // or more. For example, PS_DASH {18, 6} becomes {6, 2}, which at width 3 draws 18-pixel
        // dashes with 6-pixel gaps.
        if (!dashes.isEmpty())
        {
            QVector<qreal> scaled;
            for (qreal v : dashes)
                scaled << std::max<qreal>(0.5, v / 3.0);
            plan.pen.setDashPattern(scaled);
            plan.styled = true;
        }
    }
    else
    {
        // A wide pen made by CreatePen draws solid, with round ends and joins.
        plan.pen.setCapStyle(Qt::RoundCap);
        plan.pen.setJoinStyle(Qt::RoundJoin);
    }
    return plan;
}

// Reports whether the painter's engine can use QPainter's raster-op modes. An engine that is not
// there counts as no.
bool SupportsRasterOps(HDC d)
{
    QPaintEngine* engine = d->painter->paintEngine();
    return engine && engine->hasFeature(QPaintEngine::RasterOpModes);
}

// Sets the requested mode only when the engine can do it. SourceOver is always accepted. Modes up
// to Xor in Qt's enum are checked against Porter-Duff support; every later mode is checked against
// raster-op support. When the engine cannot do the mode, it falls back to SourceOver.
void SetMode(HDC d, QPainter::CompositionMode mode)
{
    QPaintEngine* engine = d->painter->paintEngine();
    const bool plain = mode == QPainter::CompositionMode_SourceOver;
    const bool porterDuff = mode <= QPainter::CompositionMode_Xor;
    if (plain || (porterDuff ? engine && engine->hasFeature(QPaintEngine::PorterDuff) : SupportsRasterOps(d)))
        d->painter->setCompositionMode(mode);
    else
        d->painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
}

// The painter mode for the context's current rop2. Strokes and brush fills with the current brush
// both use it.
QPainter::CompositionMode PenMode(HDC d)
{
    return Rop2Mode(d->a.rop2);
}

// Strokes with the current pen; in OPAQUE mode the gaps of a styled pen take the background
// colour.
template <typename Draw> void Stroke(HDC d, const PenPlan& plan, Draw draw)
{
    // An invisible plan leaves the painter untouched, including its composition mode.
    if (!plan.visible)
        return;
    QPainter* p = d->painter;
    SetMode(d, PenMode(d));
    p->setBrush(Qt::NoBrush);
    // In OPAQUE mode the whole path is first drawn solid in the background colour, then drawn
    // again with the dashed pen. The gaps therefore show the background colour, and the dashes
    // cover the solid line.
    if (plan.styled && d->a.bkMode == OPAQUE)
    {
        QPen background(plan.pen);
        background.setStyle(Qt::SolidLine);
        background.setColor(Colour(d, d->a.bkColour));
        p->setPen(background);
        draw(p);
    }
    p->setPen(plan.pen);
    draw(p);
    // The pen is left as NoPen, so a later fill that does not set its own pen adds no outline.
    p->setPen(Qt::NoPen);
}

// Strokes an arbitrary path (curve, arc, outline) with the pen plan. For thin pens the painter
// draws it as a width-0 cosmetic line.
void StrokePath(HDC d, const PenPlan& plan, const QPainterPath& path)
{
    Stroke(d, plan, [&](QPainter* p) { p->drawPath(path); });
}

// Calls plot(x, y) for the pixels of a one-pixel line from a towards b, leaving b out, as GDI
// draws it whichever way the line runs.
template <typename Plot> void WalkLinePixels(QPoint a, QPoint b, Plot plot)
{
    // Bresenham's error walk. err weighs the x step against the y step, and each pass moves at
    // most one pixel along each axis. From (0,0) to (3,1): dx=3, dy=1, err=2, and the plotted
    // pixels are (0,0), (1,0), (2,1).
    const int dx = std::abs(b.x() - a.x()), dy = std::abs(b.y() - a.y());
    const int sx = a.x() < b.x() ? 1 : -1, sy = a.y() < b.y() ? 1 : -1;
    int err = dx - dy;
    int x = a.x(), y = a.y();
    // Stops on reaching b without plotting it, so a segment gives max(dx, dy) pixels and a
    // zero-length segment gives none.
    while (x != b.x() || y != b.y())
    {
        plot(x, y);
        const int e2 = 2 * err;
        if (e2 > -dy)
        {
            err -= dy;
            x += sx;
        }
        if (e2 < dx)
        {
            err += dx;
            y += sy;
        }
    }
}

// Which of a styled pen's pixels are drawn: the n-th pixel along the lines (n from 0) falls on
// a dash or in a gap of the pattern, counted in whole pixels.
class DashWalk
{
public:
    // Lengths are truncated to whole pixels. The period is their sum.
    explicit DashWalk(const QVector<qreal>& pattern)
    {
        for (qreal v : pattern)
        {
            m_Lengths.push_back(static_cast<int>(v));
            m_Period += static_cast<int>(v);
        }
    }
    bool On(int n) const
    {
        // Reduces n into one period, then steps through the lengths until n falls inside one of
        // them. Even indexes are dashes and odd ones are gaps. With PS_DASHDOT {9,6,3,6} (period
        // 24), n=17 leaves 2 inside length 3 (index 2), so it is on. n=20 leaves 2 inside length 6
        // (index 3), so it is a gap.
        int at = m_Period > 0 ? n % m_Period : 0;
        int k = 0;
        while (k < m_Lengths.size() && at >= m_Lengths[k])
            at -= m_Lengths[k++];
        return k % 2 == 0;
    }

private:
    // Dash and gap lengths in pixels, alternating and starting with a dash.
    QVector<int> m_Lengths;
    // Sum of the lengths. When it is zero, every n is looked up as position 0.
    int m_Period = 0;
};

// The image of a context whose one-pixel lines can be written straight into its pixels: a
// 32-bit image, painted without a transform, clipped to one rectangle at most, in a pen mode
// that copies or inverts by the pen's colour. Those pixels are exactly the ones the painter's
// points would set, without a call into the painter for each.
class DirectPixels
{
public:
    // Returns false, leaving the pixels unset, when there is no direct surface or the pen mode is
    // anything other than copy, black, white or exclusive-or. The caller then falls back to the
    // painter. R2_BLACK and R2_WHITE already have their colour from MakePen, so they plot as plain
    // copies.
    bool Open(HDC d)
    {
        QImage* image = DirectSurface(d, &m_Clip);
        if (!image)
            return false;
        const int rop = d->a.rop2;
        if (rop != R2_COPYPEN && rop != R2_BLACK && rop != R2_WHITE && rop != R2_XORPEN)
            return false;
        m_Xor = rop == R2_XORPEN;
        // The painter's own buffer, shared or not: a detaching write would leave it behind.
        m_Bits = const_cast<uchar*>(image->constBits());
        // Row pitch in bytes. Plot uses it to find the start of row y.
        m_Stride = image->bytesPerLine();
        return true;
    }
    // The colour a pixel takes, opaque as the painter's solid points write it.
    void SetColour(const QColor& colour) { m_Colour = colour.rgba() | 0xFF000000u; }
    // True only when the segment's bounding box lies wholly outside the clip, or the clip is
    // empty. A segment whose box overlaps the clip is still walked, and Plot rejects each pixel
    // outside it.
    bool Misses(QPoint a, QPoint b) const
    {
        return m_Clip.isEmpty() || std::max(a.x(), b.x()) < m_Clip.left() || std::min(a.x(), b.x()) > m_Clip.right() ||
               std::max(a.y(), b.y()) < m_Clip.top() || std::min(a.y(), b.y()) > m_Clip.bottom();
    }
    // Ignores any pixel outside the clip rectangle. This bounds check is also what keeps writes
    // inside the image.
    void Plot(int x, int y) const
    {
        if (x < m_Clip.left() || x > m_Clip.right() || y < m_Clip.top() || y > m_Clip.bottom())
            return;
        // Row y starts at m_Bits + y * m_Stride, and x indexes 32-bit pixels within that row.
        QRgb* pixel = reinterpret_cast<QRgb*>(m_Bits + static_cast<qsizetype>(y) * m_Stride) + x;
        // As the painter's exclusive-or mode: the colour's red, green and blue, alpha kept.
        *pixel = m_Xor ? *pixel ^ (m_Colour & 0x00FFFFFFu) : m_Colour;
    }

private:
    // The image's pixel memory. A copy of this object points at the same pixels.
    uchar* m_Bits = nullptr;
    qsizetype m_Stride = 0;
    QRect m_Clip;
    QRgb m_Colour = 0;
    bool m_Xor = false;
};

// The one-pixel lines written into the image: every segment's pixels but its last, so each
// pixel of a polyline is drawn once (which an exclusive-or pen relies on), the style counted in
// pixels along the lines. A segment wholly outside the clip is skipped, only counted.
void StrokeThinPolylineDirect(HDC d, const PenPlan& plan, const QPolygon& points, DirectPixels& target)
{
    // Thin pens only: the colour of the pen plan is written as is. No alpha blending happens here.
    target.SetColour(plan.pen.color());
    if (!plan.styled)
    {
        // A solid pen plots each segment on its own, skipping segments that miss the clip. The
        // shared end point belongs only to the segment that starts at it.
        for (int i = 1; i < points.size(); ++i)
            if (!target.Misses(points[i - 1], points[i]))
                WalkLinePixels(points[i - 1], points[i], [&target](int x, int y) { target.Plot(x, y); });
        return;
    }
    // The dashes, then the gaps over them where the line crosses itself, as the painter's
    // points are drawn.
    const DashWalk dashes(plan.pen.dashPattern());
    // A copy sharing the same pixels and clip, differing only in colour, for the gap pass.
    DirectPixels background = target;
    background.SetColour(Colour(d, d->a.bkColour));
    // First pass draws dashes, second draws gaps in OPAQUE mode. n restarts at 0 in each pass, so
    // both passes number the same pixels the same way, and each pixel goes to exactly one of them.
    for (const bool on : {true, false})
    {
        if (!on && d->a.bkMode != OPAQUE)
            break;
        const DirectPixels& pixels = on ? target : background;
        int n = 0;
        for (int i = 1; i < points.size(); ++i)
        {
            const QPoint a = points[i - 1], b = points[i];
            if (pixels.Misses(a, b))
            {
                // A skipped segment still advances n by the pixel count the walk would have
                // produced, so the dashes after it keep their phase.
                n += std::max(std::abs(b.x() - a.x()), std::abs(b.y() - a.y()));
                continue;
            }
            WalkLinePixels(a, b, [&](int x, int y) {
                // n counts every walked pixel, plotted or not, so the style runs on across segment
                // joins.
                if (dashes.On(n++) == on)
                    pixels.Plot(x, y);
            });
        }
    }
}

// Draws one-pixel lines through the points (each segment without its last pixel, so every
// pixel is drawn once), with the pen's style counted in pixels along the lines.
void StrokeThinPolyline(HDC d, const PenPlan& plan, const QPolygon& points)
{
    // A single point or empty polygon draws nothing.
    if (!plan.visible || points.size() < 2)
        return;
    DirectPixels target;
    // Writes straight into the image when DirectPixels accepts this context. Otherwise the same
    // pixel walk is collected and handed to the painter as points.
    if (target.Open(d))
    {
        StrokeThinPolylineDirect(d, plan, points, target);
        return;
    }
    QVector<QPoint> pixels;
    for (int i = 1; i < points.size(); ++i)
        WalkLinePixels(points[i - 1], points[i], [&pixels](int x, int y) { pixels << QPoint(x, y); });
    QPainter* p = d->painter;
    SetMode(d, PenMode(d));
    // A width-0 pen in the pen's colour, so each point covers exactly one pixel.
    QPen dot(plan.pen.color(), 0);
    if (!plan.styled)
    {
        p->setPen(dot);
        p->drawPoints(pixels.constData(), static_cast<int>(pixels.size()));
        p->setPen(Qt::NoPen);
        return;
    }
    const DashWalk dashes(plan.pen.dashPattern());
    QVector<QPoint> on, off;
    // Pixels are split by their index along the whole polyline, the same numbering the direct path
    // uses.
    for (int i = 0; i < pixels.size(); ++i)
        (dashes.On(i) ? on : off) << pixels[i];
    p->setPen(dot);
    p->drawPoints(on.constData(), static_cast<int>(on.size()));
    // Gap points are drawn after the dash points, so where the line crosses itself the background
    // colour is left, as in the direct path.
    if (d->a.bkMode == OPAQUE && !off.isEmpty())
    {
        p->setPen(QPen(Colour(d, d->a.bkColour), 0));
        p->drawPoints(off.constData(), static_cast<int>(off.size()));
    }
    p->setPen(Qt::NoPen);
}

// One-pixel pens use the exact pixel walk. Wider pens are stroked by the painter with the plan's
// caps and joins.
void StrokePolyline(HDC d, const PenPlan& plan, const QPolygon& points)
{
    if (plan.width <= 1)
        StrokeThinPolyline(d, plan, points);
    else
        Stroke(d, plan, [&](QPainter* p) { p->drawPolyline(points); });
}

// Logical points to device pixels: a shift for the identity mapping, worked out once.
void AppendDevicePoints(HDC d, const POINT* points, int count, QPolygon& out)
{
    // Without identity mapping, each point goes through ToDevice. With it, every point gets the
    // same offset: with shift (10, 5), point (3, 4) becomes (13, 9).
    out.reserve(out.size() + count);
    if (!IsIdentityMapping(d))
    {
        for (int i = 0; i < count; ++i)
            out << ToDevice(d, points[i].x, points[i].y);
        return;
    }
    const QPoint shift = ToDevice(d, 0, 0);
    for (int i = 0; i < count; ++i)
        out << QPoint(points[i].x + shift.x(), points[i].y + shift.y());
}

// A brush fill of a shape with the current ROP2 (R2_BLACK and R2_WHITE fill in their colour).
void FillCurrent(HDC d, const QPainterPath& path)
{
    // Returns without filling for R2_NOP, no brush or BS_NULL.
    if (d->a.rop2 == R2_NOP)
        return;
    GdiHandle* brush = d->a.brush;
    if (!brush || brush->brushStyle == BS_NULL)
        return;
    if (d->a.rop2 == R2_BLACK || d->a.rop2 == R2_WHITE)
    {
        // A temporary solid brush, used only for this call.
        GdiHandle solid;
        solid.type = OBJ_BRUSH;
        solid.brushStyle = BS_SOLID;
        solid.colour = d->a.rop2 == R2_BLACK ? RGB(0, 0, 0) : RGB(255, 255, 255);
        // The colour is already the answer for these two modes, so the fill copies it with
        // SourceOver.
        FillShape(d, path, &solid, QPainter::CompositionMode_SourceOver);
        return;
    }
    FillShape(d, path, brush, PenMode(d));
}

// Maps a hatch index to Qt's pattern. HS_DIAGCROSS and any other value give the diagonal cross.
Qt::BrushStyle HatchStyle(ULONG_PTR hatch)
{
    switch (hatch)
    {
    case HS_HORIZONTAL:
        return Qt::HorPattern;
    case HS_VERTICAL:
        return Qt::VerPattern;
    case HS_FDIAGONAL:
        return Qt::FDiagPattern;
    case HS_BDIAGONAL:
        return Qt::BDiagPattern;
    case HS_CROSS:
        return Qt::CrossPattern;
    default:
        return Qt::DiagCrossPattern;
    }
}

// A 10-pixel-wide rectangle gives width 9, so a one-pixel pen runs through columns 0 and 9. A
// one-pixel rectangle gives width 0.
QRectF OutlineRect(const QRect& r)
{
    // A one-pixel outline through the first and last columns and rows of the rectangle.
    return QRectF(r.x(), r.y(), std::max(0, r.width() - 1), std::max(0, r.height() - 1));
}

// The point on the ellipse at the given angle. y is subtracted because device y grows downward, so
// 90 degrees is the top of the ellipse.
QPointF ArcPoint(const QRectF& ellipse, double angle)
{
    const double radians = angle * M_PI / 180.0;
    return QPointF(ellipse.center().x() + ellipse.width() / 2 * std::cos(radians),
                   ellipse.center().y() - ellipse.height() / 2 * std::sin(radians));
}

// The angles (degrees, counter-clockwise from three o'clock, as QPainterPath takes them) at
// which the radials through the start and end points meet the ellipse, and the sweep in the
// context's arc direction.
void ArcAngles(HDC d, const QRectF& ellipse, QPointF start, QPointF end, double* startAngle, double* sweep)
{
    // Each point is divided by the radii before atan2, so the result is the ellipse's own angle as
    // arcTo uses it. Radii are kept at 0.5 or more so a degenerate box does not divide by zero.
    const QPointF c = ellipse.center();
    const double rx = std::max(ellipse.width() / 2, 0.5), ry = std::max(ellipse.height() / 2, 0.5);
    const double a1 = std::atan2(-(start.y() - c.y()) / ry, (start.x() - c.x()) / rx) * 180.0 / M_PI;
    const double a2 = std::atan2(-(end.y() - c.y()) / ry, (end.x() - c.x()) / rx) * 180.0 / M_PI;
    // The span is moved into [-360, 0) for clockwise and (0, 360] otherwise. Equal start and end
    // points therefore give a full ellipse. A start at 0 degrees and an end at 90 gives a sweep of
    // 90 counter-clockwise, or -270 clockwise.
    double span = a2 - a1;
    if (d->a.arcDirection == AD_CLOCKWISE)
    {
        while (span >= 0)
            span -= 360;
    }
    else
    {
        while (span <= 0)
            span += 360;
    }
    *startAngle = a1;
    *sweep = span;
}

// Converts a region from logical to device units. Identity mapping only translates it. Otherwise
// each rectangle goes through DeviceRect with an exclusive right and bottom edge, and the results
// are joined.
QRegion RegionToDevice(HDC d, const QRegion& region)
{
    if (IsIdentityMapping(d))
    {
        const QPoint offset = ToDevice(d, 0, 0);
        return region.translated(offset);
    }
    QRegion mapped;
    for (const QRect& r : region)
        mapped += DeviceRect(d, r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
    return mapped;
}

QPainterPath RegionPath(const QRegion& region)
{
    QPainterPath path;
    path.addRegion(region);
    return path;
}

// A null CBrush gives null, which every fill in this file treats as "draw nothing" or a FALSE
// result.
GdiHandle* BrushOf(CBrush* brush)
{
    return brush ? Gdi::Lookup(brush->m_hObject, OBJ_BRUSH) : nullptr;
}
} // namespace

// ---------------------------------------------------------------------------------------
// Fills shared with the other sources.

void DcImpl::FillShape(HDC d, const QPainterPath& path, GdiHandle* brush, QPainter::CompositionMode mode)
{
    // Fills the path with the given brush and painter mode. Hatched brushes draw background then
    // hatch, pattern brushes are recoloured for mono patterns or mono contexts, and all other
    // styles fill with the brush's colour.
    if (!brush || brush->brushStyle == BS_NULL)
        return;
    QPainter* p = d->painter;
    // The fill leaves no outline. Callers stroke the same path themselves afterwards if they need
    // one.
    p->setPen(Qt::NoPen);
    SetMode(d, mode);
    const COLORREF colour = brush->dcColour ? d->a.dcBrushColour : brush->colour;
    switch (brush->brushStyle)
    {
    case BS_HATCHED:
        // In OPAQUE mode the space between hatch lines is first filled with the background colour.
        if (d->a.bkMode == OPAQUE)
        {
            p->setBrush(Colour(d, d->a.bkColour));
            p->drawPath(path);
        }
        // The context's brush origin lines up the hatch or pattern tiles across separate fills.
        p->setBrushOrigin(d->a.brushOrg);
        p->setBrush(QBrush(Colour(d, colour), HatchStyle(brush->hatch)));
        p->drawPath(path);
        break;
    case BS_PATTERN: {
        // Recolouring works on this copy. scanLine detaches it from the brush's stored pattern,
        // which stays unchanged. The loops read each row as 32-bit pixels.
        QImage texture = brush->pattern;
        if (brush->patternMono)
        {
            // A monochrome pattern takes the text colour for black and the background colour
            // for white.
            const QRgb fore = Colour(d, d->a.textColour).rgb(), back = Colour(d, d->a.bkColour).rgb();
            for (int y = 0; y < texture.height(); ++y)
            {
                auto* line = reinterpret_cast<QRgb*>(texture.scanLine(y));
                for (int x = 0; x < texture.width(); ++x)
                    line[x] = (line[x] & 0xFFFFFF) == 0xFFFFFF ? back : fore;
            }
        }
        else if (d->monochrome)
        {
            for (int y = 0; y < texture.height(); ++y)
            {
                auto* line = reinterpret_cast<QRgb*>(texture.scanLine(y));
                for (int x = 0; x < texture.width(); ++x)
                    line[x] = Gdi::MonoPixel((line[x] & 0xFFFFFF) == 0xFFFFFF);
            }
        }
        p->setBrushOrigin(d->a.brushOrg);
        p->setBrush(QBrush(texture));
        p->drawPath(path);
        break;
    }
    default:
        p->setBrush(Colour(d, colour));
        p->drawPath(path);
        break;
    }
    // The brush and origin are reset so later painter calls do not inherit them.
    p->setBrush(Qt::NoBrush);
    p->setBrushOrigin(0, 0);
}

// A solid brush fills through fillRect. Other styles go through FillShape on a rectangular path.
// An empty rectangle or a null brush draws nothing.
void DcImpl::FillDeviceRect(HDC d, const QRect& rect, GdiHandle* brush, QPainter::CompositionMode mode)
{
    if (rect.isEmpty() || !brush)
        return;
    if (brush->brushStyle == BS_SOLID)
    {
        SetMode(d, mode);
        d->painter->fillRect(rect, Colour(d, brush->dcColour ? d->a.dcBrushColour : brush->colour));
        return;
    }
    QPainterPath path;
    path.addRect(rect);
    FillShape(d, path, brush, mode);
}

// A fill with one colour, always in SourceOver. An empty rectangle draws nothing.
void DcImpl::FillDeviceRect(HDC d, const QRect& rect, const QColor& colour)
{
    if (rect.isEmpty())
        return;
    SetMode(d, QPainter::CompositionMode_SourceOver);
    d->painter->fillRect(rect, colour);
}

// ---------------------------------------------------------------------------------------
// Lines

CPoint CDC::GetCurrentPosition() const
{
    // Logical coordinates. A null context gives (0, 0).
    return m_hDC ? ToCPoint(m_hDC->a.currentPos) : CPoint();
}

CPoint CDC::MoveTo(int x, int y)
{
    if (!m_hDC)
        return CPoint();
    // Only the stored position changes; nothing is drawn and the painter is not synced. The
    // previous position is returned.
    const CPoint previous = ToCPoint(m_hDC->a.currentPos);
    m_hDC->a.currentPos = QPoint(x, y);
    return previous;
}

BOOL CDC::LineTo(int x, int y)
{
    HDC d = m_hDC;
    if (!Ready(d))
        return FALSE;
    Sync(d);
    // Both ends are converted before the current position moves to (x, y), which is kept in
    // logical units.
    const QPoint from = ToDevice(d, d->a.currentPos.x(), d->a.currentPos.y());
    const QPoint to = ToDevice(d, x, y);
    d->a.currentPos = QPoint(x, y);
    // The pen plan decides whether a zero-length line is drawn: only one-pixel pens skip it, while
    // a wider pen still strokes it with its caps.
    const PenPlan plan = MakePen(d);
    // A line of no length draws nothing.
    if (from != to || plan.width > 1)
        StrokePolyline(d, plan, QPolygon() << from << to);
    return TRUE;
}

BOOL CDC::Polyline(const POINT* lpPoints, int nCount)
{
    HDC d = m_hDC;
    // Fewer than two points, a null array or a context that is not ready returns FALSE without
    // drawing.
    if (!Ready(d) || !lpPoints || nCount < 2)
        return FALSE;
    Sync(d);
    QPolygon polygon;
    AppendDevicePoints(d, lpPoints, nCount, polygon);
    StrokePolyline(d, MakePen(d), polygon);
    return TRUE;
}

BOOL CDC::PolylineTo(const POINT* lpPoints, int nCount)
{
    HDC d = m_hDC;
    if (!Ready(d) || !lpPoints || nCount < 1)
        return FALSE;
    Sync(d);
    QPolygon polygon;
    polygon.reserve(nCount + 1);
    // The current position, converted to device units, is the first vertex, followed by the given
    // points.
    polygon << ToDevice(d, d->a.currentPos.x(), d->a.currentPos.y());
    AppendDevicePoints(d, lpPoints, nCount, polygon);
    StrokePolyline(d, MakePen(d), polygon);
    // The new current position is the last given point, in logical units.
    d->a.currentPos = QPoint(lpPoints[nCount - 1].x, lpPoints[nCount - 1].y);
    return TRUE;
}

// Walks the groups in order, each drawn by Polyline. A group with fewer than two points stops with
// FALSE, after the earlier groups are already drawn. Counts {3, 2} draw points 0–2, then 3–4.
BOOL CDC::PolyPolyline(const POINT* lpPoints, const DWORD* lpPolyPoints, int nCount)
{
    if (!lpPoints || !lpPolyPoints || nCount <= 0)
        return FALSE;
    int first = 0;
    for (int i = 0; i < nCount; ++i)
    {
        if (!Polyline(lpPoints + first, static_cast<int>(lpPolyPoints[i])))
            return FALSE;
        first += static_cast<int>(lpPolyPoints[i]);
    }
    return TRUE;
}

BOOL CDC::PolyBezier(const POINT* lpPoints, int nCount)
{
    HDC d = m_hDC;
    // Needs 3n + 1 points: a start point, then three points per curve. Seven points give two
    // curves, using points 1–3 and 4–6.
    if (!Ready(d) || !lpPoints || nCount < 4 || (nCount - 1) % 3 != 0)
        return FALSE;
    Sync(d);
    QPainterPath path(ToDevice(d, lpPoints[0].x, lpPoints[0].y));
    for (int i = 1; i + 2 < nCount; i += 3)
        path.cubicTo(ToDevice(d, lpPoints[i].x, lpPoints[i].y),
                     ToDevice(d, lpPoints[i + 1].x, lpPoints[i + 1].y),
                     ToDevice(d, lpPoints[i + 2].x, lpPoints[i + 2].y));
    StrokePath(d, MakePen(d), path);
    return TRUE;
}

BOOL CDC::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    HDC d = m_hDC;
    if (!Ready(d))
        return FALSE;
    Sync(d);
    const QRect r = DeviceRect(d, x1, y1, x2, y2);
    // The ellipse runs through the centres of the box's outer pixels: a 10-pixel box at (0, 0)
    // gives an ellipse from 0.5 to 9.5.
    const QRectF ellipse(r.x() + 0.5, r.y() + 0.5, r.width() - 1, r.height() - 1);
    double start = 0, sweep = 0;
    ArcAngles(d, ellipse, ToDeviceF(d, x3, y3), ToDeviceF(d, x4, y4), &start, &sweep);
    // The path starts on the arc itself, so no line is drawn from the path's origin to the arc.
    QPainterPath path(ArcPoint(ellipse, start));
    path.arcTo(ellipse, start, sweep);
    StrokePath(d, MakePen(d), path);
    return TRUE;
}

BOOL CDC::Arc(LPCRECT lpRect, POINT ptStart, POINT ptEnd)
{
    // A null rectangle returns FALSE.
    return lpRect ? Arc(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom, ptStart.x, ptStart.y,
                        ptEnd.x, ptEnd.y)
                  : FALSE;
}

// ---------------------------------------------------------------------------------------
// Filled shapes

BOOL CDC::Rectangle(int x1, int y1, int x2, int y2)
{
    HDC d = m_hDC;
    if (!Ready(d))
        return FALSE;
    Sync(d);
    // Rectangle has three layouts: no pen, a one-pixel pen, or a wide pen.
    const QRect r = DeviceRect(d, x1, y1, x2, y2);
    const PenPlan plan = MakePen(d);
    QPainterPath fill;
    if (!plan.visible)
    {
        // Without a pen the fill stops a pixel short on the right and bottom.
        fill.addRect(QRect(r.x(), r.y(), r.width() - 1, r.height() - 1));
        // The fill uses the current brush and pen mode.
        FillCurrent(d, fill);
        return TRUE;
    }
    if (plan.width <= 1)
    {
        // Fill and frame never overlap, so an XOR rectangle drawn twice leaves no trace.
        if (r.width() > 2 && r.height() > 2)
        {
            // The fill covers only the inside of the frame: a 10 by 10 rectangle is filled from
            // (1, 1), 8 by 8.
            fill.addRect(r.adjusted(1, 1, -1, -1));
            FillCurrent(d, fill);
        }
        if (!r.isEmpty())
            Stroke(d, plan, [&](QPainter* p) { p->drawRect(OutlineRect(r)); });
        return TRUE;
    }
    // A wide pen is drawn over the fill, centred on the outer pixel centres. With PS_INSIDEFRAME
    // it is inset by half its width instead: width 4 on a 20-pixel box strokes the square from 2
    // to 18, so the outer edge meets the box.
    const double w = plan.width;
    fill.addRect(QRect(r.x(), r.y(), r.width() - 1, r.height() - 1));
    FillCurrent(d, fill);
    QRectF frame = plan.insideFrame ? QRectF(r).adjusted(w / 2, w / 2, -w / 2, -w / 2)
                                    : QRectF(r.x() + 0.5, r.y() + 0.5, r.width() - 1, r.height() - 1);
    QPainterPath path;
    path.addRect(frame);
    StrokePath(d, plan, path);
    return TRUE;
}

BOOL CDC::Rectangle(LPCRECT lpRect)
{
    return lpRect ? Rectangle(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom) : FALSE;
}

namespace
{
// Fills and outlines a closed shape built on the rectangle (x1, y1, x2, y2): its outline runs
// through the first and last pixel columns and rows, or inside the frame for PS_INSIDEFRAME.
template <typename Build> BOOL DrawClosedShape(HDC d, int x1, int y1, int x2, int y2, Build build)
{
    if (!Ready(d))
        return FALSE;
    Sync(d);
    const QRect r = DeviceRect(d, x1, y1, x2, y2);
    const PenPlan plan = MakePen(d);
    // Without a pen the shape fills one pixel less on the right and bottom; a pen runs through
    // the centres of the first and last pixel columns and rows (inside the frame for
    // PS_INSIDEFRAME).
    QRectF box = OutlineRect(r);
    // A one-pixel PS_INSIDEFRAME pen uses the pixel-centre box like an ordinary pen.
    if (plan.visible)
    {
        const double w = plan.width;
        box = plan.insideFrame && w > 1 ? QRectF(r).adjusted(w / 2, w / 2, -w / 2, -w / 2)
                                        : QRectF(r.x() + 0.5, r.y() + 0.5, r.width() - 1, r.height() - 1);
    }
    // The same path is filled then stroked, so the pen covers the fill's edge. StrokePath draws
    // nothing when the plan is not visible.
    const QPainterPath path = build(box);
    FillCurrent(d, path);
    StrokePath(d, plan, path);
    return TRUE;
}
} // namespace

BOOL CDC::Ellipse(int x1, int y1, int x2, int y2)
{
    // An ellipse inscribed in the box that DrawClosedShape chose.
    return DrawClosedShape(m_hDC, x1, y1, x2, y2, [](const QRectF& box) {
        QPainterPath path;
        path.addEllipse(box);
        return path;
    });
}

BOOL CDC::Ellipse(LPCRECT lpRect)
{
    return lpRect ? Ellipse(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom) : FALSE;
}

BOOL CDC::RoundRect(int x1, int y1, int x2, int y2, int x3, int y3)
{
    HDC d = m_hDC;
    if (!d)
        return FALSE;
    // x3 and y3 are the corner ellipse's size, scaled to device units and halved into radii. Each
    // radius is capped at half the box: x3 = 20 at scale 1 gives rx = 10, and a 9-pixel-wide box
    // cuts it to 4.5.
    const double rx = std::abs(x3 * ScaleX(d)) / 2, ry = std::abs(y3 * ScaleY(d)) / 2;
    // Only a null context is rejected here; DrawClosedShape checks whether the context is ready.
    return DrawClosedShape(d, x1, y1, x2, y2, [&](const QRectF& box) {
        QPainterPath path;
        path.addRoundedRect(box, std::min(rx, box.width() / 2), std::min(ry, box.height() / 2));
        return path;
    });
}

BOOL CDC::RoundRect(LPCRECT lpRect, POINT point)
{
    return lpRect ? RoundRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom, point.x, point.y)
                  : FALSE;
}

BOOL CDC::Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    HDC d = m_hDC;
    if (!d)
        return FALSE;
    // The angles are taken against the box DrawClosedShape chose, so the radials meet the shape
    // that is drawn.
    return DrawClosedShape(d, x1, y1, x2, y2, [&](const QRectF& box) {
        double start = 0, sweep = 0;
        ArcAngles(d, box, ToDeviceF(d, x3, y3), ToDeviceF(d, x4, y4), &start, &sweep);
        // The path starts at the centre, runs along the arc and closes back to the centre, giving
        // the two radii.
        QPainterPath path(box.center());
        path.arcTo(box, start, sweep);
        path.closeSubpath();
        return path;
    });
}

BOOL CDC::Pie(LPCRECT lpRect, POINT ptStart, POINT ptEnd)
{
    return lpRect ? Pie(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom, ptStart.x, ptStart.y,
                        ptEnd.x, ptEnd.y)
                  : FALSE;
}

BOOL CDC::Chord(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    HDC d = m_hDC;
    if (!d)
        return FALSE;
    return DrawClosedShape(d, x1, y1, x2, y2, [&](const QRectF& box) {
        double start = 0, sweep = 0;
        ArcAngles(d, box, ToDeviceF(d, x3, y3), ToDeviceF(d, x4, y4), &start, &sweep);
        // The path starts on the arc, and closing it draws the straight chord between the arc's
        // ends.
        QPainterPath path(ArcPoint(box, start));
        path.arcTo(box, start, sweep);
        path.closeSubpath();
        return path;
    });
}

BOOL CDC::Chord(LPCRECT lpRect, POINT ptStart, POINT ptEnd)
{
    return lpRect ? Chord(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom, ptStart.x, ptStart.y,
                          ptEnd.x, ptEnd.y)
                  : FALSE;
}

BOOL CDC::Polygon(const POINT* lpPoints, int nCount)
{
    // One outline, passed to PolyPolygon.
    const int counts[1] = {nCount};
    return PolyPolygon(lpPoints, counts, 1);
}

BOOL CDC::PolyPolygon(const POINT* lpPoints, const int* lpPolyCounts, int nCount)
{
    HDC d = m_hDC;
    if (!Ready(d) || !lpPoints || !lpPolyCounts || nCount <= 0)
        return FALSE;
    Sync(d);
    QPainterPath path;
    // WINDING maps to Qt's winding fill; any other mode gives odd-even.
    path.setFillRule(d->a.polyFillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
    // Each outline goes in as the path's own kind of point, in one array sized once: outlines of
    // thousands of points are drawn this way at every paint.
    qsizetype elements = 0;
    for (int i = 0; i < nCount; ++i)
        elements += std::max(0, lpPolyCounts[i]) + 1;
    path.reserve(elements);
    const bool identity = IsIdentityMapping(d);
    // shift is only used with identity mapping.
    const QPoint shift = ToDevice(d, 0, 0);
    QPolygonF polygon;
    int first = 0;
    for (int i = 0; i < nCount; ++i)
    {
        // An outline with fewer than two points returns FALSE before anything is drawn, since
        // filling and stroking follow the loop.
        if (lpPolyCounts[i] < 2)
            return FALSE;
        // One buffer, resized and reused for each outline.
        polygon.resize(lpPolyCounts[i]);
        QPointF* out = polygon.data();
        for (int k = 0; k < lpPolyCounts[i]; ++k)
        {
            const POINT& point = lpPoints[first + k];
            out[k] = identity ? QPointF(point.x + shift.x(), point.y + shift.y())
                              : QPointF(ToDevice(d, point.x, point.y));
        }
        path.addPolygon(polygon);
        path.closeSubpath();
        first += lpPolyCounts[i];
    }
    // All outlines are filled together, so the fill rule decides overlaps, then the pen strokes
    // every outline.
    FillCurrent(d, path);
    StrokePath(d, MakePen(d), path);
    return TRUE;
}

// ---------------------------------------------------------------------------------------
// Rectangles and regions with a given brush or colour

void CDC::FillRect(LPCRECT lpRect, CBrush* pBrush)
{
    HDC d = m_hDC;
    if (!Ready(d) || !lpRect)
        return;
    Sync(d);
    // Always SourceOver, whatever the pen mode; a null or unknown brush draws nothing.
    FillDeviceRect(d, DeviceRect(d, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom),
                   BrushOf(pBrush), QPainter::CompositionMode_SourceOver);
}

void CDC::FrameRect(LPCRECT lpRect, CBrush* pBrush)
{
    HDC d = m_hDC;
    // Empty or inverted logical rectangles are rejected before mapping.
    if (!Ready(d) || !lpRect || lpRect->right <= lpRect->left || lpRect->bottom <= lpRect->top)
        return;
    Sync(d);
    const QRect r = DeviceRect(d, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
    // The one-pixel ring: the rectangle minus its inside shrunk by one on every side.
    const QRegion frame = QRegion(r).subtracted(QRegion(r.adjusted(1, 1, -1, -1)));
    FillShape(d, RegionPath(frame), BrushOf(pBrush), QPainter::CompositionMode_SourceOver);
}

void CDC::InvertRect(LPCRECT lpRect)
{
    HDC d = m_hDC;
    if (!Ready(d) || !lpRect)
        return;
    Sync(d);
    // Exclusive-or with white flips each colour channel, so inverting the same rectangle twice
    // restores it.
    SetMode(d, QPainter::RasterOp_SourceXorDestination);
    d->painter->fillRect(DeviceRect(d, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom), Qt::white);
}

BOOL CDC::FillRgn(CRgn* pRgn, CBrush* pBrush)
{
    HDC d = m_hDC;
    // Fails with FALSE unless both the brush and the region handle are found.
    GdiHandle* brush = BrushOf(pBrush);
    if (!Ready(d) || !pRgn || !brush || !Gdi::Lookup(pRgn->m_hObject, OBJ_REGION))
        return FALSE;
    Sync(d);
    FillShape(d, RegionPath(RegionToDevice(d, pRgn->ToQRegion())), brush,
              QPainter::CompositionMode_SourceOver);
    return TRUE;
}

BOOL CDC::FrameRgn(CRgn* pRgn, CBrush* pBrush, int nWidth, int nHeight)
{
    HDC d = m_hDC;
    GdiHandle* brush = BrushOf(pBrush);
    if (!Ready(d) || !pRgn || !brush || !Gdi::Lookup(pRgn->m_hObject, OBJ_REGION))
        return FALSE;
    Sync(d);
    const QRegion region = RegionToDevice(d, pRgn->ToQRegion());
    // Frame width and height in device pixels, scaled, rounded and kept at one or more.
    const int w = std::max(1, static_cast<int>(std::lround(std::abs(nWidth * ScaleX(d)))));
    const int h = std::max(1, static_cast<int>(std::lround(std::abs(nHeight * ScaleY(d)))));
    // inner holds the pixels that stay inside the region when moved w left or right and h up or
    // down. Removing inner leaves a band w wide and h high. A 10 by 10 square with w = h = 2 keeps
    // an inner square from 2 to 7, leaving two-pixel borders.
    const QRegion inner = region.intersected(region.translated(w, 0))
                              .intersected(region.translated(-w, 0))
                              .intersected(region.translated(0, h))
                              .intersected(region.translated(0, -h));
    FillShape(d, RegionPath(region.subtracted(inner)), brush, QPainter::CompositionMode_SourceOver);
    return TRUE;
}

BOOL CDC::InvertRgn(CRgn* pRgn)
{
    HDC d = m_hDC;
    if (!Ready(d) || !pRgn || !Gdi::Lookup(pRgn->m_hObject, OBJ_REGION))
        return FALSE;
    Sync(d);
    SetMode(d, QPainter::RasterOp_SourceXorDestination);
    // Each rectangle of the region is inverted on its own, with exclusive-or against white.
    for (const QRect& r : RegionToDevice(d, pRgn->ToQRegion()))
        d->painter->fillRect(r, Qt::white);
    return TRUE;
}

BOOL CDC::PaintRgn(CRgn* pRgn)
{
    HDC d = m_hDC;
    if (!Ready(d) || !pRgn || !Gdi::Lookup(pRgn->m_hObject, OBJ_REGION))
        return FALSE;
    Sync(d);
    // Fills with the selected brush and the pen mode, as the shape fills do.
    FillCurrent(d, RegionPath(RegionToDevice(d, pRgn->ToQRegion())));
    return TRUE;
}

void CDC::FillSolidRect(LPCRECT lpRect, COLORREF clr)
{
    HDC d = m_hDC;
    if (!d || !lpRect)
        return;
    // As the framework does it: through the background colour, which keeps the colour.
    SetBkColor(clr);
    if (!Ready(d))
        return;
    Sync(d);
    QRect r = DeviceRect(d, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
    // The fill ignores the pen mode and the selected brush.
    SetMode(d, QPainter::CompositionMode_SourceOver);
    d->painter->fillRect(r, Colour(d, clr));
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF clr)
{
    // cx and cy are sizes, turned into right and bottom edges.
    const CRect rect(x, y, x + cx, y + cy);
    FillSolidRect(&rect, clr);
}

void CDC::Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    if (lpRect)
        Draw3dRect(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top,
                   clrTopLeft, clrBottomRight);
}

void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    // The top row stops before the last column and the left column before the last row. The two
    // bottom-right lines, drawn with negative sizes ending at x + cx and y + cy, take the
    // top-right and bottom-left corners.
    FillSolidRect(x, y, cx - 1, 1, clrTopLeft);
    FillSolidRect(x, y, 1, cy - 1, clrTopLeft);
    FillSolidRect(x + cx, y, -1, cy, clrBottomRight);
    FillSolidRect(x, y + cy, cx, -1, clrBottomRight);
}

void CDC::DrawFocusRect(LPCRECT lpRect)
{
    HDC d = m_hDC;
    if (!Ready(d) || !lpRect)
        return;
    Sync(d);
    const QRect r = DeviceRect(d, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
    if (r.isEmpty())
        return;
    // Every other pixel of the frame, inverted.
    static const QImage dots = [] {
        QImage image(2, 2, QImage::Format_RGB32);
        image.setPixel(0, 0, 0xFFFFFFFF);
        image.setPixel(1, 1, 0xFFFFFFFF);
        image.setPixel(1, 0, 0xFF000000);
        image.setPixel(0, 1, 0xFF000000);
        return image;
    }();
    const QRegion frame = QRegion(r).subtracted(QRegion(r.adjusted(1, 1, -1, -1)));
    QPainter* p = d->painter;
    SetMode(d, QPainter::RasterOp_SourceXorDestination);
    p->setPen(Qt::NoPen);
    // Brush origin 0 ties the checkerboard to the device pixel grid, so a second call with the
    // same rectangle inverts the same pixels back.
    p->setBrushOrigin(0, 0);
    p->setBrush(QBrush(dots));
    p->drawPath(RegionPath(frame));
    p->setBrush(Qt::NoBrush);
}

namespace
{
// The colours of one edge ring: one for the top and left sides, one for the bottom and right.
struct EdgeColours
{
    COLORREF topLeft;
    COLORREF bottomRight;
};

// Draws one ring of an edge on the sides asked for; returns the rectangle inside it.
QRect DrawEdgeRing(HDC d, const QRect& r, UINT flags, EdgeColours colours)
{
    // Sides are filled in the order top, left, bottom, right, so bottom and right overwrite the
    // top-right and bottom-left corners. Only the drawn sides shrink the result: a 10 by 10
    // rectangle with BF_RECT gives the 8 by 8 rectangle from (1, 1).
    if (r.isEmpty())
        return r;
    const QColor tl = Colour(d, colours.topLeft), br = Colour(d, colours.bottomRight);
    if (flags & BF_TOP)
        FillDeviceRect(d, QRect(r.left(), r.top(), r.width(), 1), tl);
    if (flags & BF_LEFT)
        FillDeviceRect(d, QRect(r.left(), r.top(), 1, r.height()), tl);
    if (flags & BF_BOTTOM)
        FillDeviceRect(d, QRect(r.left(), r.bottom(), r.width(), 1), br);
    if (flags & BF_RIGHT)
        FillDeviceRect(d, QRect(r.right(), r.top(), 1, r.height()), br);
    return r.adjusted(flags & BF_LEFT ? 1 : 0, flags & BF_TOP ? 1 : 0, flags & BF_RIGHT ? -1 : 0,
                      flags & BF_BOTTOM ? -1 : 0);
}
} // namespace

BOOL CDC::DrawEdge(LPRECT lpRect, UINT nEdge, UINT nFlags)
{
    HDC d = m_hDC;
    if (!Ready(d) || !lpRect)
        return FALSE;
    Sync(d);
    QRect r = DeviceRect(d, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
    // Each ring is drawn only when its bits are set in nEdge.
    const UINT outer = nEdge & BDR_OUTER, inner = nEdge & BDR_INNER;
    // BF_SOFT swaps which of the light or dark system colours each ring uses.
    const bool soft = nFlags & BF_SOFT;
    EdgeColours outerColours{0, 0}, innerColours{0, 0};
    // BF_MONO is checked before BF_FLAT, so it wins when both are set.
    if (nFlags & BF_MONO)
    {
        outerColours = {GetSysColor(COLOR_WINDOWFRAME), GetSysColor(COLOR_WINDOWFRAME)};
        innerColours = {GetSysColor(COLOR_WINDOW), GetSysColor(COLOR_WINDOW)};
    }
    else if (nFlags & BF_FLAT)
    {
        outerColours = {GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNSHADOW)};
        innerColours = {GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_BTNFACE)};
    }
    else
    {
        if (outer & BDR_RAISEDOUTER)
            outerColours = {GetSysColor(soft ? COLOR_BTNHIGHLIGHT : COLOR_3DLIGHT),
                            GetSysColor(COLOR_3DDKSHADOW)};
        else
            outerColours = {GetSysColor(soft ? COLOR_3DDKSHADOW : COLOR_BTNSHADOW),
                            GetSysColor(COLOR_BTNHIGHLIGHT)};
        if (inner & BDR_RAISEDINNER)
            innerColours = {GetSysColor(soft ? COLOR_3DLIGHT : COLOR_BTNHIGHLIGHT),
                            GetSysColor(COLOR_BTNSHADOW)};
        else
            innerColours = {GetSysColor(soft ? COLOR_BTNSHADOW : COLOR_3DDKSHADOW),
                            GetSysColor(COLOR_3DLIGHT)};
    }
    // The outer ring is drawn first, and the inner ring goes inside what it leaves.
    if (outer)
        r = DrawEdgeRing(d, r, nFlags, outerColours);
    if (inner)
        r = DrawEdgeRing(d, r, nFlags, innerColours);
    if ((nFlags & BF_MIDDLE) && !r.isEmpty())
        FillDeviceRect(d, r, Colour(d, GetSysColor((nFlags & BF_MONO) ? COLOR_WINDOW : COLOR_BTNFACE)));
    // The rectangle left inside the rings goes back to the caller in logical units, with exclusive
    // right and bottom edges.
    if (nFlags & BF_ADJUST)
    {
        const QPoint tl = ToLogical(d, r.left(), r.top());
        const QPoint br = ToLogical(d, r.left() + r.width(), r.top() + r.height());
        *lpRect = RECT{tl.x(), tl.y(), br.x(), br.y()};
    }
    return TRUE;
}

BOOL CDC::DrawFrameControl(LPRECT lpRect, UINT nType, UINT nState)
{
    HDC d = m_hDC;
    // Only DFC_BUTTON is handled; other types return FALSE.
    if (!Ready(d) || !lpRect || nType != DFC_BUTTON)
        return FALSE;
    if (nState & DFCS_BUTTONPUSH)
    {
        UINT flags = BF_RECT | BF_MIDDLE | BF_SOFT;
        if (nState & DFCS_FLAT)
            flags |= BF_FLAT;
        if (nState & DFCS_MONO)
            flags |= BF_MONO;
        if (nState & DFCS_ADJUSTRECT)
            flags |= BF_ADJUST;
        // Push buttons are drawn by DrawEdge, which syncs the context itself. Pushed or checked
        // buttons are sunken, others raised.
        return DrawEdge(lpRect, (nState & (DFCS_PUSHED | DFCS_CHECKED)) ? EDGE_SUNKEN : EDGE_RAISED, flags);
    }
    Sync(d);
    // Check boxes and radio buttons: a square of the smaller side, at most 13 pixels,
    // centred vertically at the left of the rectangle.
    const QRect area = DeviceRect(d, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
    // For a 40 by 20 area: side = 13, and the box starts (20 − 13) / 2 = 3 pixels below the top.
    const int side = std::min({area.width(), area.height(), 13});
    if (side <= 0)
        return TRUE;
    const QRect box(area.left(), area.top() + (area.height() - side) / 2, side, side);
    const bool inactive = nState & DFCS_INACTIVE;
    const COLORREF face = GetSysColor((inactive || (nState & DFCS_PUSHED)) ? COLOR_BTNFACE : COLOR_WINDOW);
    const COLORREF mark = GetSysColor(inactive ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT);
    QPainter* p = d->painter;
    SetMode(d, QPainter::CompositionMode_SourceOver);
    if (nState & (DFCS_BUTTONRADIO | DFCS_BUTTONRADIOIMAGE))
    {
        // A one-pixel outline in the shadow colour around a filled circle. When checked, a dot
        // inset by a third of the side on each side: a third of 13 is about 4.3.
        p->setPen(QPen(Colour(d, GetSysColor(COLOR_BTNSHADOW)), 0));
        p->setBrush(Colour(d, face));
        p->drawEllipse(OutlineRect(box));
        if (nState & DFCS_CHECKED)
        {
            p->setPen(Qt::NoPen);
            p->setBrush(Colour(d, mark));
            p->drawEllipse(QRectF(box).adjusted(side / 3.0, side / 3.0, -side / 3.0, -side / 3.0));
        }
        p->setBrush(Qt::NoBrush);
        p->setPen(Qt::NoPen);
        return TRUE;
    }
    // Two rings take 2 pixels off each side: a 13-pixel box leaves 9 inside.
    QRect inside =
        DrawEdgeRing(d, box, BF_RECT, {GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT)});
    inside = DrawEdgeRing(d, inside, BF_RECT, {GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_3DLIGHT)});
    FillDeviceRect(d, inside, Colour(d, face));
    if ((nState & DFCS_CHECKED) && inside.width() >= 3)
    {
        // A tick: down from the left third, then up to the right.
        const QPointF a(inside.left() + inside.width() * 0.2, inside.top() + inside.height() * 0.5);
        const QPointF b(inside.left() + inside.width() * 0.4, inside.top() + inside.height() * 0.75);
        const QPointF c(inside.left() + inside.width() * 0.8, inside.top() + inside.height() * 0.2);
        // The tick's pen width is a sixth of the side, at least 1: side 13 gives 2.
        p->setPen(QPen(Colour(d, mark), std::max(1, side / 6), Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p->drawPolyline(QPolygonF() << a << b << c);
        p->setPen(Qt::NoPen);
    }
    return TRUE;
}

// ---------------------------------------------------------------------------------------
// Pixels

COLORREF CDC::SetPixel(int x, int y, COLORREF crColor)
{
    // Returns CLR_INVALID for a context that is not ready or a pixel outside the clip. Otherwise
    // it returns the colour actually written.
    HDC d = m_hDC;
    if (!Ready(d))
        return CLR_INVALID;
    Sync(d);
    const QPoint p = ToDevice(d, x, y);
    const QRgb pixel = Pixel(d, crColor);
    // A picture drawn a pixel at a time (a sonar's points) writes its pixels itself, with no
    // call into the painter for each; the painter writes its image at once too, so every later
    // read or drawing sees them.
    QRect clip;
    if (QImage* image = DirectSurface(d, &clip))
    {
        // The direct path writes the pixel without regard to the pen mode, replacing whatever was
        // there.
        if (!clip.contains(p))
            return CLR_INVALID;
        uchar* line = const_cast<uchar*>(image->constBits()) + static_cast<qsizetype>(p.y()) * image->bytesPerLine();
        reinterpret_cast<QRgb*>(line)[p.x()] = pixel;
        return ColorRefFromQRgb(pixel);
    }
    // On the painter path, IsVisible decides whether the point can be drawn; a one-pixel fillRect
    // then writes it in SourceOver.
    if (!IsVisible(d, p))
        return CLR_INVALID;
    SetMode(d, QPainter::CompositionMode_SourceOver);
    d->painter->fillRect(QRect(p, QSize(1, 1)), QColor(pixel));
    return ColorRefFromQRgb(pixel);
}

BOOL CDC::SetPixelV(int x, int y, COLORREF crColor)
{
    // Same drawing as SetPixel, reduced to success or failure.
    return SetPixel(x, y, crColor) != CLR_INVALID;
}

COLORREF CDC::GetPixel(int x, int y) const
{
    HDC d = m_hDC;
    if (!d)
        return CLR_INVALID;
    // Reads the target image without syncing. A point that is not visible or outside the image
    // gives CLR_INVALID.
    QImage* image = TargetImage(d);
    const QPoint p = ToDevice(d, x, y);
    if (!image || !IsVisible(d, p) || !image->rect().contains(p))
        return CLR_INVALID;
    return ColorRefFromQRgb(image->pixel(p));
}
