// Drawing of a whole graph (frame, backgrounds, title, legend, axes, read-outs and series) and
// of its series, markers and read-outs.
#include "calibration/ui/Graph.h"

#include "calibration/PlaneGeometry.h"
#include "calibration/ui/GraphPaint.h"
#include "platform/ui/WindowDc.h"
#include "platform/ui/Wnd.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <memory>

namespace
{
CGraphSeries* SeriesAt(POSITION& pos, const CPtrList& list)
{
    // GetNext returns the entry at pos and moves pos on, so each loop turn must call this exactly
    // once.
    return static_cast<CGraphSeries*>(list.GetNext(pos));
}

// The frame lines of a rectangle w pixels wide, inside its right and bottom.
void DrawFrame(CDC* dc, const CRect& r, const GraphPenDef& pen)
{
    // The right and bottom lines are pulled in by the pen width. E.g. a rect 100 by 50 at 0,0 with
    // width 2 puts the right line at x 98 and the bottom at y 48.
    const int w = pen.width;
    GraphPenScope scope(dc, pen.style, w, pen.colour);
    dc->MoveTo(r.left, r.top);
    dc->LineTo(r.right - w, r.top);
    dc->LineTo(r.right - w, r.bottom - w);
    dc->LineTo(r.left, r.bottom - w);
    dc->LineTo(r.left, r.top);
}

void Fill(CDC* dc, const CRect& r, COLORREF colour, int hatch = -1)
{
    CBrush brush;
    if (hatch < 0)
        brush.CreateSolidBrush(colour);
    else
        brush.CreateHatchBrush(hatch, colour);
    dc->FillRect(&r, &brush);
}

bool NoValue(double v)
{
    // DBL_MAX marks a missing value; NaN and infinity count the same, so each of them breaks a
    // line.
    return v == DBL_MAX || !std::isfinite(v);
}

// The value turned for a logarithmic axis: no value (a break) at or below 0.
double LogOf(double v)
{
    // E.g. 1000 gives 3 and 0.01 gives -2.
    return v > 0.0 ? std::log10(v) : std::nan("");
}

// Pixel along an axis running from `start` towards `far` (dir +1 rightwards, -1 upwards) of
// the value v (raw: the value before any offset, for the logarithm).
double AxisPixel(const CGraphAxis& axis, double v, double raw, double start, double far, double dir)
{
    // Mirrored measures 2 max - v - min from start, and reversed measures v - min back from the
    // far end. Log ignores min and places log10(raw) * scale from start. E.g. start 100, min 0,
    // max 10, scale 5: plain v 10 gives 150, mirrored v 0 gives 200, and log v 10 gives 105.
    switch (axis.valueMode)
    {
    case GRAPH_VALUE_MIRRORED:
        return start + dir * (2.0 * axis.max - v - axis.min) * axis.scale;
    case GRAPH_VALUE_REVERSED:
        return far - dir * (v - axis.min) * axis.scale;
    case GRAPH_VALUE_LOG10:
        return start + dir * LogOf(raw) * axis.scale;
    default:
        return start + dir * (v - axis.min) * axis.scale;
    }
}

// Pixel of a point of a line or marker series (modes 0 and 1), or false for a break.
bool LinePoint(const tagXY& point, const CGraphSeries& s, const RECT& p, double* px, double* py)
{
    // The x offset is taken off for the plain, mirrored and reversed mappings, but the logarithm
    // uses the raw x; y has no offset.
    if (NoValue(point.x) || NoValue(point.y))
        return false;
    *px = AxisPixel(*s.horizontalAxis, point.x - s.xOffset, point.x, p.left, p.right, 1.0);
    *py = AxisPixel(*s.verticalAxis, point.y, point.y, p.bottom, p.top, -1.0);
    // A log of 0 or less is NaN, which fails here and makes the point a break.
    return std::isfinite(*px) && std::isfinite(*py);
}

// Pixel of a point of mode 5, about the axes' origins.
bool OriginPoint(const tagXY& point, const CGraphSeries& s, double* px, double* py)
{
    // In this mode the origin is a pixel, and min is not used. x grows rightward from the
    // horizontal axis's origin and y upward from the vertical axis's. E.g. x 3 at scale 20 with
    // origin 200 lands at 260.
    if (NoValue(point.x) || NoValue(point.y))
        return false;
    const CGraphAxis& a = *s.horizontalAxis;
    const CGraphAxis& b = *s.verticalAxis;
    // Log axes take log10 of the value before scaling.
    const double x = a.valueMode == GRAPH_VALUE_LOG10 ? LogOf(point.x) : point.x;
    const double y = b.valueMode == GRAPH_VALUE_LOG10 ? LogOf(point.y) : point.y;
    *px = x * a.scale + a.origin;
    *py = b.origin - y * b.scale;
    return std::isfinite(*px) && std::isfinite(*py);
}

// Segments between pixel points, each cut to the plot and drawn when anything is left of it.
// Segments that join end to start go out as one polyline, which draws the same pixels as
// line after line at a fraction of the calls.
class ClippedLines
{
public:
    ClippedLines(CDC* dc, const RECT& plot) : m_Dc(dc), m_Plot(plot) {}
    ~ClippedLines() { Flush(); }
    ClippedLines(const ClippedLines&) = delete;
    ClippedLines& operator=(const ClippedLines&) = delete;

    void Add(double x1, double y1, double x2, double y2)
    {
        // A segment with an end outside the plot goes through ClipSegment. It is dropped unless
        // the result is CLIP_INSIDE or CLIP_ZERO_LENGTH. The same coordinates are used afterwards.
        if (!Inside(x1, y1) || !Inside(x2, y2))
        {
            const int result =
                ClipSegment(x1, y1, x2, y2, m_Plot.left, m_Plot.right, m_Plot.top, m_Plot.bottom);
            if (result != CLIP_INSIDE && result != CLIP_ZERO_LENGTH)
                return;
        }
        POINT from;
        POINT to;
        // GraphPoint turns the doubles into a pixel point and may refuse; such a segment is
        // dropped.
        if (!GraphPoint(x1, y1, &from) || !GraphPoint(x2, y2, &to))
            return;
        // A segment that does not start where the run ends flushes the run and starts a new one,
        // so lines never join across a break. E.g. (0,0)-(5,5) then (5,5)-(9,2) make one 3-point
        // polyline, and a following (10,10)-(12,12) starts another.
        if (m_Run.empty() || m_Run.back().x != from.x || m_Run.back().y != from.y)
        {
            Flush();
            m_Run.push_back(from);
        }
        m_Run.push_back(to);
    }
    void Flush()
    {
        // A lone point draws nothing. The destructor calls Flush, so the last run is drawn when
        // the object goes out of scope.
        if (m_Run.size() >= 2)
            m_Dc->Polyline(m_Run.data(), static_cast<int>(m_Run.size()));
        m_Run.clear();
    }

private:
    // Wholly inside, a segment needs no cutting (most of a plotted series).
    bool Inside(double x, double y) const
    {
        return x >= m_Plot.left && x <= m_Plot.right && y >= m_Plot.top && y <= m_Plot.bottom;
    }

    CDC* m_Dc;
    RECT m_Plot;
    std::vector<POINT> m_Run;
};

bool Inside(const RECT& p, double x, double y)
{
    // Edges count as inside; markers are drawn only at points that pass this test.
    return x >= p.left && x <= p.right && y >= p.top && y <= p.bottom;
}
} // namespace

CGraphAxis* CGraphAxisWalk::Next(const CGraphSeries* series, int axisIndex)
{
    CGraphAxis* axis = axisIndex == 0 ? series->horizontalAxis : series->verticalAxis;
    // An axis is returned only when it differs from the one the previous series had at the same
    // index. So an axis shared by adjacent series is drawn and laid out once, but one shared by
    // series apart comes back again.
    const bool drawn = axis && axis != m_Last[axisIndex];
    // The memory is updated even for a null axis, so the axis of the series after it is returned
    // again.
    m_Last[axisIndex] = axis;
    return drawn ? axis : nullptr;
}

void DrawShadow(CDC* dc, RECT* rect)
{
    {
        // A 2-pixel line of colour 0 along the bottom and right, starting 4 pixels in from the
        // bottom-left and top-right corners.
        GraphPenScope pen(dc, PS_SOLID, 2, 0);
        dc->MoveTo(rect->left + 4, rect->bottom);
        dc->LineTo(rect->right, rect->bottom);
        dc->LineTo(rect->right, rect->top + 4);
    }
    // The rect then loses one pixel on the right and bottom.
    rect->right -= 1;
    rect->bottom -= 1;
}

void CGraph::Draw(CDC* dc, RECT area)
{
    // Layout reads graphArea, textMetric and m_DrawingDc, so all three are set before it runs;
    // m_DrawingDc is cleared at the end.
    graphArea = area;
    // The metrics of the font now selected in dc are the default character size for the layout.
    dc->GetTextMetrics(&textMetric);
    m_DrawingDc = dc;
    if (shadow == 1)
        DrawShadow(dc, &graphArea);
    const int w = graphFramePen.width;
    if (w > 0)
    {
        DrawFrame(dc, graphArea, graphFramePen);
        // The area shrinks by half the frame width on every side, at least 1. E.g. width 4 takes 2
        // off each side, and width 1 takes 1.
        graphArea.DeflateRect(w < 2 ? 1 : w / 2, w < 2 ? 1 : w / 2);
    }
    Fill(dc, graphArea, graphBackground);
    // Layout sets plotArea, legendBox and the read-out places from the area left inside the frame.
    Layout(&graphArea);
    // The plot background appears only when there are series; a hatch style of -1 means no hatch
    // over the solid fill.
    if (!seriesList.IsEmpty())
    {
        Fill(dc, plotArea, plotBackground);
        if (hatchStyle != -1)
            Fill(dc, plotArea, hatchColour, hatchStyle);
    }
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    if (!title.IsEmpty())
    {
        GraphFontScope font(dc, format.GetFont(GRAPH_FONT_TITLE));
        const COLORREF oldColour = dc->SetTextColor(titleColour);
        const int x =
            plotArea.left + (plotArea.right - plotArea.left) / 2 - (title.GetLength() * font.charWidth) / 2;
        const int y =
            titleAtBottom == 0 ? graphArea.top + font.lineHeight / 2 : graphArea.bottom - font.lineHeight;
        dc->TextOut(x, y, title);
        dc->SetTextColor(oldColour);
    }
    if (legendPosition != GRAPH_LEGEND_NONE)
        DrawLegend(dc);

    // Ranges: every axis first forgets its scan, so an axis shared by several series spans
    // all of their data.
    for (POSITION pos = seriesList.GetHeadPosition(); pos;)
    {
        CGraphSeries* s = SeriesAt(pos, seriesList);
        for (CGraphAxis* axis : {s->horizontalAxis, s->verticalAxis})
            if (axis)
            {
                // A range counts as given when min and max differ; AutoRange then keeps it unless
                // autoRange is set.
                axis->rangeGiven = axis->min != axis->max;
                axis->rangeStarted = 0;
            }
    }
    for (POSITION pos = seriesList.GetHeadPosition(); pos;)
    {
        CGraphSeries* s = SeriesAt(pos, seriesList);
        // AutoRange runs once per series for each axis, so an axis shared by several series widens
        // over all their data; component 1 is y.
        if (s->horizontalAxis)
            s->horizontalAxis->AutoRange(s->data, 0);
        if (s->verticalAxis)
            s->verticalAxis->AutoRange(s->data, 1);
    }

    const int seriesCount = static_cast<int>(seriesList.GetCount());
    int barWidth = 0;
    bool bars = false;
    if (mode == GRAPH_BARS)
    {
        // Bars need the largest data count over all series; each data position gets a group of one
        // bar per series.
        INT_PTR n = 0;
        for (POSITION pos = seriesList.GetHeadPosition(); pos;)
        {
            const CGraphSeries* s = SeriesAt(pos, seriesList);
            if (s->data)
                n = std::max(n, s->data->GetSize());
        }
        if (n > 0)
        {
            // Signed: a span too small for the gaps gives the narrowest bar, not a wrapped one.
            const long long span = barsAcrossHeight == 0 ? plotArea.Width() : plotArea.Height();
            // E.g. span 600, gap 5, 20 points and 3 series: free is 400, each group gets 20, and
            // each bar 6 pixels. seriesCount is at least 1 here, because n is only positive when
            // there is a series.
            const long long free = span - 2LL * barGap * n;
            barWidth = static_cast<int>(std::max(1LL, free > 0 ? (free / n) / seriesCount : 1LL));
            bars = true;
        }
    }

    CGraphAxisWalk walk;
    int readout = 0;
    int slot = 0;
    for (POSITION pos = seriesList.GetHeadPosition(); pos;)
    {
        CGraphSeries* s = SeriesAt(pos, seriesList);
        for (int axisIndex = 0; axisIndex < 2; ++axisIndex)
        {
            CGraphAxis* axis = walk.Next(s, axisIndex);
            // Axes with an empty, inverted or non-finite range are not drawn and keep their old
            // scale, but their series are still drawn.
            if (!axis || !(axis->max - axis->min > 0.0) || !std::isfinite(axis->max - axis->min))
                continue;
            const bool horizontal = axisIndex == 0;
            int pixels = horizontal ? plotArea.Width() : plotArea.Height();
            // A centred axis takes the middle pixel of the plot's other direction as its origin,
            // and its scale uses the plot's other side.
            if (axis->position == 2)
            {
                axis->origin =
                    horizontal ? (plotArea.top + plotArea.bottom) / 2 : (plotArea.left + plotArea.right) / 2;
                pixels = horizontal ? plotArea.Height() : plotArea.Width();
            }
            // E.g. 400 pixels over a range of 0 to 50 gives 8 pixels per unit.
            axis->scale = pixels / (axis->max - axis->min);
            // Steps are chosen again from the range at each draw when autoStep is 1, after the
            // scale is known.
            if (axis->autoStep == 1)
                axis->AutoStep();
            if (mode == GRAPH_POLAR)
                axis->DrawPolar(dc, &plotArea, axisIndex);
            else if (horizontal)
                axis->DrawHorizontal(dc, &plotArea);
            else
                axis->DrawVertical(dc, &plotArea);
        }
        // Read-outs are numbered in series order; the number decides the side, as in Layout.
        if (s->showLastX || s->showLastY)
            s->DrawReadout(dc, readout++);
        s->Draw(dc, &plotArea, this, bars ? &barWidth : nullptr, slot);
        // slot runs 0 to seriesCount - 1 and gives each series its bar offset within a group.
        slot = (slot + 1) % seriesCount;
    }
    dc->SetBkMode(oldMode);
    m_DrawingDc = nullptr;
}

void CGraph::Layout(const RECT* area)
{
    const int a = textMetric.tmAveCharWidth;
    const int h = textMetric.tmHeight;
    graphArea = *area;
    // The plot starts one average character in from left and right and one line in from top and
    // bottom.
    plotArea = CRect(area->left + a, area->top + h, area->right - a, area->bottom - h);

    // Fonts are measured on a context of the owner window, else on the one being drawn.
    std::unique_ptr<CClientDC> ownerDc;
    CDC* measure = m_DrawingDc;
    // A live owner window gives a measuring context even outside Draw; otherwise m_DrawingDc is
    // used, which Draw sets and clears.
    if (owner && owner->GetSafeHwnd())
    {
        ownerDc = std::make_unique<CClientDC>(owner);
        measure = ownerDc.get();
    }
    auto metricsOf = [&](CFont* font, int* charWidth, int* lineHeight) {
        *charWidth = a;
        *lineHeight = h;
        // Without a font or a context, the metrics of the drawing font stand.
        if (font && measure)
        {
            GraphFontScope scope(measure, font);
            *charWidth = scope.charWidth;
            *lineHeight = scope.lineHeight;
        }
    };

    if (!title.IsEmpty())
    {
        int titleWidth = 0;
        int titleHeight = 0;
        metricsOf(format.GetFont(GRAPH_FONT_TITLE), &titleWidth, &titleHeight);
        if (titleAtBottom == 0)
            plotArea.top += titleHeight;
        else
            plotArea.bottom -= titleHeight;
    }

    if (legendPosition != GRAPH_LEGEND_NONE)
    {
        int la = 0;
        int lh = 0;
        metricsOf(format.GetFont(GRAPH_FONT_LEGEND), &la, &lh);
        const int frame = legendFramePen.width;
        int longest = 0;
        for (POSITION pos = seriesList.GetHeadPosition(); pos;)
            longest = std::max(longest, SeriesAt(pos, seriesList)->name.GetLength());
        // The width is the longest name plus two characters, 17 pixels and the frame on each side.
        // E.g. 10 characters at 8 pixels with frame 1 give 80 + 68 = 148.
        const int width = longest * la + (2 * la + 17 + frame) * 2;
        // One line per series plus one, and the frame top and bottom.
        const int height = (static_cast<int>(seriesList.GetCount()) + 1) * lh + 2 * frame;
        // Centring uses half of graphArea's bottom and right, not the middle of its span. E.g.
        // bottom 400 and height 100 give row 150.
        const int middleRow = graphArea.bottom / 2 - height / 2;
        const int middleColumn = graphArea.right / 2 - width / 2;
        switch (legendPosition)
        {
        case GRAPH_LEGEND_LEFT:
            legendBox = CRect(plotArea.left, middleRow, plotArea.left + width, middleRow + height);
            // The plot moves clear of the legend by one more character width or line height.
            plotArea.left = legendBox.right + a;
            break;
        case GRAPH_LEGEND_TOP:
            legendBox = CRect(middleColumn, plotArea.top, middleColumn + width, plotArea.top + height);
            plotArea.top = legendBox.bottom + h;
            break;
        case GRAPH_LEGEND_RIGHT:
            legendBox = CRect(plotArea.right - width, middleRow, plotArea.right, middleRow + height);
            plotArea.right = legendBox.left - a;
            break;
        case GRAPH_LEGEND_BOTTOM:
            legendBox = CRect(middleColumn, plotArea.bottom - height, middleColumn + width, plotArea.bottom);
            plotArea.bottom = legendBox.top - h;
            break;
        default:
            break;
        }
    }

    // Each drawn axis takes room for its title, ticks and labels on its side, in series order.
    CGraphAxisWalk walk;
    for (POSITION pos = seriesList.GetHeadPosition(); pos;)
    {
        const CGraphSeries* s = SeriesAt(pos, seriesList);
        for (int axisIndex = 0; axisIndex < 2; ++axisIndex)
        {
            const CGraphAxis* axis = walk.Next(s, axisIndex);
            if (!axis)
                continue;
            const int e = axis->GetLabelExtent(a, h);
            const int length = axis->title.GetLength();
            const int major = axis->majorTickLength;
            const int style = axis->tickStyle;
            // Styles 1, 3, 4 and 6 label the upper or left side; 2, 3, 5 and 6 label the lower or
            // right side.
            const bool outerLabels = style == 1 || style == 3 || style == 4 || style == 6;
            const bool innerLabels = style == 2 || style == 3 || style == 5 || style == 6;
            if (axisIndex == 0)
            {
                // A horizontal axis title at angle 0 needs its length plus two characters; any
                // other angle needs two lines.
                const int t = axis->titleAngle == 0 ? (length + 2) * a : 2 * h;
                if (axis->position == 0)
                {
                    plotArea.top += t;
                    if (axis->ticksShown)
                    {
                        // The right edge loses half the label extent whenever ticks are shown.
                        plotArea.right -= e / 2;
                        if (outerLabels)
                            plotArea.top += major;
                    }
                }
                else
                {
                    if (axis->ticksShown)
                        plotArea.right -= e / 2;
                    if (axis->ticksShown && innerLabels)
                        plotArea.bottom -= axis->titleAngle == 0 ? major + t + e : major + 2 * h;
                    else
                        plotArea.bottom -= t;
                }
            }
            else
            {
                // For a vertical axis, any angle but 0 reserves the title length plus two
                // characters; angle 0 reserves two.
                const int t = axis->titleAngle != 0 ? (length + 2) * a : 2 * a;
                if (axis->position == 1)
                {
                    if (axis->ticksShown && innerLabels)
                        plotArea.right += 2 * a - major - t - e;
                    else
                        plotArea.right -= t;
                }
                else if (axis->ticksShown && outerLabels)
                    plotArea.left += major + t + e + a;
                else
                    plotArea.left += t;
            }
        }
    }

    int readout = 0;
    for (POSITION pos = seriesList.GetHeadPosition(); pos;)
    {
        CGraphSeries* s = SeriesAt(pos, seriesList);
        if (!s->showLastX && !s->showLastY)
            continue;
        // Read-outs alternate. Even ones go at the top left, each pushing the plot down a line.
        // Odd ones go at the top right on the line just above, so read-outs pair up on one row.
        if (readout++ % 2 == 0)
        {
            s->readoutX = plotArea.left;
            s->readoutY = plotArea.top;
            plotArea.top += h;
        }
        else
        {
            s->readoutX = plotArea.right;
            s->readoutY = plotArea.top - h;
        }
    }

    if (squarePlot == 1)
    {
        // A square plot keeps its top-left corner and trims its longer side.
        if (plotArea.Width() > plotArea.Height())
            plotArea.right = plotArea.left + plotArea.Height();
        else
            plotArea.bottom = plotArea.top + plotArea.Width();
    }
    // labelScale is character width over the shorter side, e.g. 8 over 400 gives 0.02; it is left
    // as it was when the plot has no size.
    const int shorter = std::min(plotArea.Width(), plotArea.Height());
    if (shorter > 0)
        labelScale = static_cast<float>(a) / static_cast<float>(shorter);
}

void CGraph::DrawLegend(CDC* dc)
{
    // DrawShadow and the deflate below change legendBox in place; Layout sets it again on each
    // Draw for the four legend positions.
    if (legendShadow == 1)
        DrawShadow(dc, &legendBox);
    const int frame = legendFramePen.width;
    if (frame > 1)
        legendBox.DeflateRect(frame / 2, frame / 2);
    Fill(dc, legendBox, legendBackground);
    if (frame > 0)
        DrawFrame(dc, legendBox, legendFramePen);
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    const COLORREF oldColour = dc->SetTextColor(legendTextColour);
    GraphFontScope font(dc, format.GetFont(GRAPH_FONT_LEGEND));
    const int a = font.charWidth;
    const int h = font.lineHeight;
    // Entries start one line below the frame; y is each entry's middle row.
    const int x = legendBox.left + frame + a;
    int y = legendBox.top + frame + h;
    for (POSITION pos = seriesList.GetHeadPosition(); pos; y += h)
    {
        CGraphSeries* s = SeriesAt(pos, seriesList);
        // Line modes show a 30-pixel sample line and marker modes a marker at its middle. Bar and
        // area modes show a 13-pixel filled square.
        if (mode == GRAPH_LINES || mode == GRAPH_LINES_ABOUT_ORIGIN)
        {
            GraphPenScope pen(dc, PS_SOLID, 1, s->colour);
            dc->MoveTo(x, y);
            dc->LineTo(x + 30, y);
        }
        if ((mode == GRAPH_LINES || mode == GRAPH_MARKERS || mode == GRAPH_POLAR ||
             mode == GRAPH_LINES_ABOUT_ORIGIN) &&
            s->markerKind != GRAPH_MARKER_NONE)
            s->DrawMarker(dc, s->markerColour, s->markerKind, "", x + 15, y);
        if (mode == GRAPH_BARS || mode == GRAPH_AREA)
        {
            GraphPenScope pen(dc, PS_SOLID, 1, 0);
            GraphBrushScope brush(dc, s->colour);
            dc->Rectangle(x + 1, y - h / 2 + 1, x + 14, y - h / 2 + 14);
        }
        // The name starts at x + 34 + a / 2 - a, just past the sample line.
        dc->TextOut(x + 34 + a / 2 - a, y - h / 2, s->name);
    }
    dc->SetTextColor(oldColour);
    dc->SetBkMode(oldMode);
}

void CGraphSeries::Draw(CDC* dc, const RECT* plot, CGraph* graph, const int* barWidth, int barSlot)
{
    // Nothing is drawn without data or without both axes.
    if (!data || data->GetSize() == 0 || !horizontalAxis || !verticalAxis)
        return;
    const RECT p = *plot;
    const int mode = graph->mode;
    const bool filled = mode == GRAPH_BARS || mode == GRAPH_AREA;
    // Filled modes draw their edges in outlineColour; the other modes draw in the series colour.
    GraphPenScope pen(dc, linePen.style, linePen.width, filled ? outlineColour : colour);
    const INT_PTR count = data->GetSize();
    CString text;
    switch (mode)
    {
    case GRAPH_LINES:
    case GRAPH_MARKERS:
    case GRAPH_LINES_ABOUT_ORIGIN: {
        bool started = false;
        double lastX = 0.0;
        double lastY = 0.0;
        ClippedLines lines(dc, p);
        for (INT_PTR i = 0; i < count; ++i)
        {
            const tagXY& point = data->GetAt(i);
            double x = 0.0;
            double y = 0.0;
            const bool valid = mode == GRAPH_LINES_ABOUT_ORIGIN ? OriginPoint(point, *this, &x, &y)
                                                                : LinePoint(point, *this, p, &x, &y);
            if (!valid)
            {
                // An invalid point breaks the line: the next valid point starts afresh instead of
                // joining across the gap.
                started = false;
                continue;
            }
            // Marker mode only places markers and never joins points.
            if (started && mode != GRAPH_MARKERS)
                lines.Add(lastX, lastY, x, y);
            started = true;
            lastX = x;
            lastY = y;
            // Markers go only at points inside the plot; text markers show the y value formatted
            // by the vertical axis.
            if (markerKind != GRAPH_MARKER_NONE && Inside(p, x, y))
            {
                lines.Flush(); // the line so far lies under the marker
                verticalAxis->FormatValue(text, point.y);
                DrawMarker(dc, markerColour, markerKind, text, static_cast<int>(x), static_cast<int>(y));
            }
        }
        break;
    }
    case GRAPH_BARS: {
        // The width comes from CGraph::Draw, which passes null when no bar width was worked out.
        if (!barWidth)
            break;
        const CGraphAxis& a = *horizontalAxis;
        const CGraphAxis& b = *verticalAxis;
        const int width = *barWidth;
        // Each series sits barSlot bar widths into its group.
        const int offset = width * barSlot;
        const int gap = graph->barGap;
        GraphBrushScope brush(dc, colour);
        const bool thinSolid = linePen.style == PS_SOLID && linePen.width <= 1;
        std::unique_ptr<CBrush> outlineBrush;
        if (thinSolid)
        {
            outlineBrush = std::make_unique<CBrush>();
            outlineBrush->CreateSolidBrush(outlineColour);
        }
        for (INT_PTR i = 0; i < count; ++i)
        {
            const tagXY& point = data->GetAt(i);
            if (NoValue(point.x) || NoValue(point.y))
                continue;
            // Here x subtracts the axis origin and y adds it. Log axes take log10 of the offset
            // value, which is NaN at 0 or below. E.g. min 0, origin 0, scale 4, left 50: x 10
            // lands at 90.
            const double dx = point.x - a.min - a.origin;
            const double dy = point.y - b.min + b.origin;
            double x = p.left + (a.valueMode == GRAPH_VALUE_LOG10 ? LogOf(dx) : dx) * a.scale;
            double y = p.bottom - (b.valueMode == GRAPH_VALUE_LOG10 ? LogOf(dy) : dy) * b.scale;
            POINT at;
            if (!GraphPoint(x, y, &at))
                continue;
            CRect bar;
            if (graph->barsAcrossHeight == 0)
            {
                const int left = at.x + gap + offset;
                // Vertical bars run from the point down to the plot bottom when the horizontal
                // axis is at position 1, else up to the plot top. Horizontal bars run to the right
                // edge or from the left edge, by the vertical axis's position.
                bar = a.position == 1 ? CRect(left, at.y, left + width, p.bottom)
                                      : CRect(left, p.top, left + width, at.y);
            }
            else
            {
                const int bottom = at.y - gap - offset;
                bar = b.position == 1 ? CRect(at.x, bottom - width, p.right, bottom)
                                      : CRect(p.left, bottom - width, at.x, bottom);
            }
            // NormalizeRect orders the edges, so a point beyond the base still gives a proper
            // rectangle; it is then cut to the plot.
            bar.NormalizeRect();
            const CRect shown(std::max(bar.left, p.left), std::max(bar.top, p.top),
                              std::min(bar.right, p.right), std::min(bar.bottom, p.bottom));
            if (shown.left >= shown.right || shown.top >= shown.bottom)
                continue;
            dc->FillRect(&shown, brush.Brush());
            // Outlined on both sides and the far end; the base stays open.
            POINT outline[4];
            if (graph->barsAcrossHeight == 0)
            {
                const bool up = a.position == 1;
                const int base = up ? shown.bottom : shown.top;
                const int end = up ? shown.top : shown.bottom - 1;
                outline[0] = {shown.left, base};
                outline[1] = {shown.left, end};
                outline[2] = {shown.right - 1, end};
                outline[3] = {shown.right - 1, base};
            }
            else
            {
                const bool fromLeft = b.position != 1;
                const int base = fromLeft ? shown.left : shown.right;
                const int end = fromLeft ? shown.right - 1 : shown.left;
                outline[0] = {base, shown.top};
                outline[1] = {end, shown.top};
                outline[2] = {end, shown.bottom - 1};
                outline[3] = {base, shown.bottom - 1};
            }
            if (thinSolid)
            {
                // A solid one-pixel pen covers exactly these rectangles, which fill far faster
                // than a line is stroked.
                for (int side = 0; side < 3; ++side)
                {
                    const POINT& from = outline[side];
                    const POINT& to = outline[side + 1];
                    CRect edge(std::min(from.x, to.x), std::min(from.y, to.y), std::max(from.x, to.x) + 1,
                               std::max(from.y, to.y) + 1);
                    // The lines leave out their last pixels; of those only the base of the
                    // last side is not drawn by the next.
                    if (side == 2)
                    {
                        // E.g. a bar from top 40 to bottom 100: the last side runs down from 40,
                        // and its rows 40 to 99 are filled.
                        if (to.y > from.y)
                            edge.bottom -= 1;
                        else if (to.y < from.y)
                            edge.top += 1;
                        else if (to.x > from.x)
                            edge.right -= 1;
                        else
                            edge.left += 1;
                    }
                    dc->FillRect(&edge, outlineBrush.get());
                }
            }
            else
                dc->Polyline(outline, 4);
            // Text markers are centred over the top edge of the visible part of the bar.
            if (markerKind == GRAPH_MARKER_TEXT)
            {
                b.FormatValue(text, point.y);
                DrawMarker(dc, markerColour, GRAPH_MARKER_TEXT, text, (shown.left + shown.right) / 2,
                           shown.top);
            }
        }
        break;
    }
    case GRAPH_AREA: {
        std::vector<tagXY> points;
        // Points with no value or a non-finite pixel are left out, not treated as breaks, so the
        // area and its edge join across them.
        for (INT_PTR i = 0; i < count; ++i)
        {
            double x = 0.0;
            double y = 0.0;
            if (LinePoint(data->GetAt(i), *this, p, &x, &y))
                points.push_back({x, y});
        }
        if (points.empty())
            break;
        // Cut to the plot before it turns into pixels: far-off corners would overflow them
        // and cost the rasteriser dearly.
        std::vector<tagXY> polygon{{points.front().x, static_cast<double>(p.bottom)}};
        // The polygon runs from the plot bottom under the first point, along the points, and back
        // down under the last one.
        polygon.insert(polygon.end(), points.begin(), points.end());
        polygon.push_back({points.back().x, static_cast<double>(p.bottom)});
        polygon = ClipPolygonToRect(polygon, p.left, p.top, p.right, p.bottom);
        // Fewer than three corners after cutting means nothing of the area shows.
        if (polygon.size() >= 3)
        {
            std::vector<POINT> pixels;
            for (const tagXY& corner : polygon)
            {
                POINT pixel;
                if (GraphPoint(corner.x, corner.y, &pixel))
                    pixels.push_back(pixel);
            }
            GraphBrushScope brush(dc, colour);
            // A null pen fills without an edge; the edge is drawn afterwards by ClippedLines with
            // the pen set at the start.
            GraphPenScope noPen(dc, PS_NULL, 1, 0);
            // WINDING fills self-crossing parts as well; the old mode is put back.
            const int oldFill = dc->SetPolyFillMode(WINDING);
            dc->Polygon(pixels.data(), static_cast<int>(pixels.size()));
            dc->SetPolyFillMode(oldFill);
        }
        ClippedLines lines(dc, p);
        for (size_t i = 1; i < points.size(); ++i)
            lines.Add(points[i - 1].x, points[i - 1].y, points[i].x, points[i].y);
        break;
    }
    case GRAPH_POLAR: {
        // The circle's radius is half the plot width, centred that far in from the left and top. x
        // 90 maps to the centre and x 0 to the rim. y is an angle in degrees, 0 pointing down and
        // 90 to the right. E.g. w 100, x 45, y 90 puts the point 50 pixels right of the centre.
        const double w = (p.right - p.left) / 2;
        const double cx = p.left + w;
        const double cy = p.top + w;
        const double radians = std::acos(-1.0) / 180.0;
        for (INT_PTR i = 1; i < count; ++i)
        {
            const tagXY& point = data->GetAt(i);
            if (NoValue(point.x) || NoValue(point.y))
                continue;
            const double r = w * (90.0 - point.x) / 90.0;
            POINT at;
            if (!GraphPoint(cx + std::sin(point.y * radians) * r, cy + std::cos(point.y * radians) * r, &at))
                continue;
            dc->SetPixel(at.x, at.y, colour);
            if (markerKind != GRAPH_MARKER_NONE && Inside(p, at.x, at.y))
            {
                verticalAxis->FormatValue(text, point.y);
                DrawMarker(dc, markerColour, markerKind, text, at.x, at.y);
            }
        }
        break;
    }
    default:
        break;
    }
}

void CGraphSeries::DrawReadout(CDC* dc, int index)
{
    if (!verticalAxis)
        return;
    CString value;
    if (data && data->GetSize() > 0)
    {
        const tagXY& last = data->GetAt(data->GetSize() - 1);
        // With showLastX the last point's x is shown, else its y; both are formatted by the
        // vertical axis.
        verticalAxis->FormatValue(value, showLastX ? last.x : last.y);
    }
    CString label;
    label.Format("%s: ", name.GetString());
    TEXTMETRIC tm{};
    // The metrics are those of the font now selected in dc.
    dc->GetTextMetrics(&tm);
    const int a = tm.tmAveCharWidth;
    const int h = tm.tmHeight;
    int x = readoutX;
    // Odd read-outs start at the plot's right edge and move left by the label extent and the label
    // length.
    if (index % 2 == 1)
        x -= verticalAxis->GetLabelExtent(a, h) + label.GetLength() * a;
    const COLORREF oldColour = dc->SetTextColor(readoutNameColour);
    dc->TextOut(x, readoutY, label);
    dc->SetTextColor(readoutValueColour);
    // The value starts one character after the label.
    dc->TextOut(x + (label.GetLength() + 1) * a, readoutY, value);
    dc->SetTextColor(oldColour);
}

namespace
{
// The outline or filled shape of markers 3 to 8 about (x, y), with the selected pen and brush.
void DrawMarkerShape(CDC* dc, int kind, int x, int y)
{
    // The diamond is 8 wide and 16 tall; the triangle and the other shapes span 8 by 8 about (x,
    // y).
    const POINT diamond[4] = {{x, y - 8}, {x + 4, y}, {x, y + 8}, {x - 4, y}};
    const POINT triangle[3] = {{x, y - 4}, {x + 4, y + 4}, {x - 4, y + 4}};
    switch (kind)
    {
    case GRAPH_MARKER_DASH:
        dc->MoveTo(x - 4, y);
        dc->LineTo(x + 4, y);
        break;
    case GRAPH_MARKER_CROSS:
        dc->MoveTo(x - 4, y);
        dc->LineTo(x + 4, y);
        dc->MoveTo(x, y - 4);
        dc->LineTo(x, y + 4);
        break;
    case GRAPH_MARKER_DIAMOND:
        dc->Polygon(diamond, 4);
        break;
    case GRAPH_MARKER_TRIANGLE:
        dc->Polygon(triangle, 3);
        break;
    case GRAPH_MARKER_SQUARE:
        dc->Rectangle(x - 4, y - 4, x + 4, y + 4);
        break;
    case GRAPH_MARKER_CIRCLE:
        dc->Ellipse(x - 4, y - 4, x + 4, y + 4);
        break;
    default:
        break;
    }
}
} // namespace

void CGraphSeries::DrawMarkerShadow(CDC* dc, int kind, int x, int y)
{
    // Only dash to circle get a shadow: the same shape in colour 0, one pixel down and right,
    // drawn before the marker so it lies beneath.
    if (kind < GRAPH_MARKER_DASH || kind > GRAPH_MARKER_CIRCLE)
        return;
    GraphPenScope pen(dc, PS_SOLID, 2, 0);
    GraphBrushScope brush(dc, 0);
    DrawMarkerShape(dc, kind, x + 1, y + 1);
}

void CGraphSeries::DrawMarker(CDC* dc, COLORREF markColour, int kind, const char* text, int x, int y)
{
    if (shadow == 1)
        DrawMarkerShadow(dc, kind, x, y);
    {
        // Dashes and crosses use a 3-pixel pen; the other shapes are outlined with 1 pixel and
        // filled in the marker colour.
        GraphPenScope pen(dc, PS_SOLID, kind == GRAPH_MARKER_DASH || kind == GRAPH_MARKER_CROSS ? 3 : 1,
                          markColour);
        GraphBrushScope brush(dc, markColour);
        switch (kind)
        {
        case GRAPH_MARKER_TEXT: {
            GraphFontScope font(dc, format.GetFont(GRAPH_FONT_MARKER_TEXT));
            const COLORREF oldColour = dc->SetTextColor(markColour);
            // A null text is drawn as an empty one.
            const CString shown(text ? text : "");
            // The text is centred on x by estimate and ends one line above y.
            dc->TextOut(x - shown.GetLength() * font.charWidth / 2, y - font.lineHeight, shown);
            dc->SetTextColor(oldColour);
            break;
        }
        case GRAPH_MARKER_PIXEL:
            dc->SetPixel(x, y, markColour);
            break;
        default:
            DrawMarkerShape(dc, kind, x, y);
            break;
        }
    }
    // The current position is left at the marker's point.
    dc->MoveTo(x, y);
}
