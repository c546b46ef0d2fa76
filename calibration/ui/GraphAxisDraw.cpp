// Drawing of graph axes: grid, marker lines, the axis line, ticks with their labels and the
// title, along a side of the plot area or (graph mode 4) as rings about its centre.
#include "calibration/ui/GraphAxis.h"

#include "calibration/ui/GraphPaint.h"

#include <algorithm>
#include <cmath>

namespace
{
bool LabelsAbove(int style)
{
    return style == 1 || style == 4;
}

// Styles 1 and 4 put their ticks and labels on the side of smaller coordinates: above a horizontal
// axis, left of a vertical one. The title placement uses this to keep clear of those labels.
bool EndsOnly(int style)
{
    // Styles 4 to 6 mark only min and max, each with a major-length tick. WalkTicks returns at
    // once in their minor pass.
    return style >= 4 && style <= 6;
}

// Pixels along the axis of value v at `index` steps from min.
double TickValue(double min, double step, long long index)
{
    // The index is multiplied by the step rather than the step being added again and again, so
    // rounding does not build up over many ticks. E.g. min 0, step 10, index 3 gives 30.
    return min + static_cast<double>(index) * step;
}

void Line(CDC* dc, int x1, int y1, int x2, int y2)
{
    dc->MoveTo(x1, y1);
    dc->LineTo(x2, y2);
}

void Text(CDC* dc, int x, int y, const CString& text)
{
    dc->TextOut(x, y, text);
}

// A title in the title colour and font, turned to run down the page when `turned`.
void DrawTitle(CDC* dc, CGraphLabelFormat& format, COLORREF colour, bool turned, int x, int y,
               const CString& text)
{
    dc->SetTextColor(colour);
    // Declared before the scope, so the scope is destroyed first and the turned font is still
    // alive while it is selected.
    CFont turnedFont;
    CFont* font = format.GetFont(GRAPH_FONT_TITLE);
    // When no turned font can be made, the upright title font is used.
    if (turned && MakeTurnedFont(dc, font, &turnedFont))
        font = &turnedFont;
    GraphFontScope scope(dc, font);
    Text(dc, x, y, text);
}
// The row (horizontal axis) or column (vertical) of the axis line between the plot's sides
// `nearSide` (top or left) and `farSide`.
int AxisLine(const CGraphAxis& axis, int nearSide, int farSide)
{
    // The middle is kept for centred axes (position 2) and whenever GraphPixel refuses the offset.
    // Position 0 measures origin * scale in from the near side and position 1 in from the far
    // side. E.g. top 50, bottom 250, scale 2, origin 5: position 0 gives 60, position 1 gives 240,
    // position 2 gives 150.
    int at = (nearSide + farSide) / 2;
    if (axis.position == 0)
        GraphPixel(nearSide + axis.scale * axis.origin, &at);
    else if (axis.position == 1)
        GraphPixel(farSide - axis.scale * axis.origin, &at);
    return at;
}

// Grid lines at every major step and the shown marker lines, each through line(pixel) for the
// pixel along the axis from `start` in direction `dir`.
template <typename DrawLine>
void GridAndMarkers(CDC* dc, const CGraphAxis& axis, double start, double dir, int pixels, DrawLine line)
{
    auto pixelOf = [&](double v, int* at) {
        // Unlike the tick walk, the origin is added before scaling, so grid and markers shift with
        // it. E.g. start 100, dir 1, min 0, origin 0, scale 2: v 30 lands at 160. For a vertical
        // axis dir is -1, counting up from the bottom.
        return GraphPixel(start + dir * (v - axis.min + axis.origin) * axis.scale, at);
    };
    // Grid lines need grid exactly 1 and a major step above 0; a zero or negative step draws no
    // grid.
    if (axis.grid == 1 && axis.majorStep > 0.0)
    {
        GraphPenScope pen(dc, axis.gridPen.style, axis.gridPen.width, axis.gridPen.colour);
        // The number of grid lines comes from GraphTickCount over min to max at the major step,
        // with the pixel length along the axis also given.
        const long long n = GraphTickCount(axis.min, axis.max, axis.majorStep, pixels);
        for (long long i = 0; i < n; ++i)
        {
            int at = 0;
            if (pixelOf(TickValue(axis.min, axis.majorStep, i), &at))
                line(at);
        }
    }
    const double markers[2] = {axis.markerValue1, axis.markerValue2};
    const bool shown[2] = {axis.marker1Shown != 0, axis.marker2Shown != 0};
    for (int i = 0; i < 2; ++i)
    {
        int at = 0;
        // A marker is drawn only strictly between min and max, and only where GraphPixel accepts
        // its pixel.
        if (!shown[i] || !(markers[i] > axis.min && markers[i] < axis.max) || !pixelOf(markers[i], &at))
            continue;
        // Markers keep the grid pen's style and width but take the marker colour. The scope is per
        // marker, so the previous pen is back after each line.
        GraphPenScope pen(dc, axis.gridPen.style, axis.gridPen.width, axis.markerColour);
        line(at);
    }
}

// Text settings of tick labels, put back when the ticks are done.
class TickTextScope
{
public:
    // Each Set call returns the previous setting, and the members keep those values for the
    // destructor. Members are built in declaration order, so the font is selected last. It is
    // released only after the destructor body has restored alignment, colour and background mode.
    TickTextScope(CDC* dc, const CGraphAxis& axis, UINT align)
        : m_Dc(dc), m_Mode(dc->SetBkMode(axis.labelBackgroundMode)),
          m_Colour(dc->SetTextColor(axis.labelColour)), m_Align(dc->SetTextAlign(align)),
          font(dc, axis.format.GetFont(GRAPH_FONT_TICK_LABEL))
    {
    }
    ~TickTextScope()
    {
        m_Dc->SetTextAlign(m_Align);
        m_Dc->SetTextColor(m_Colour);
        m_Dc->SetBkMode(m_Mode);
    }
    TickTextScope(const TickTextScope&) = delete;
    TickTextScope& operator=(const TickTextScope&) = delete;

private:
    CDC* m_Dc;
    int m_Mode;
    COLORREF m_Colour;
    UINT m_Align;

public:
    GraphFontScope font;
};

// Calls tick(pixel, label) for every tick of `step` along an axis whose min lies at pixel
// `start` and max at `end` (the label is filled only for the major step): the two ends for
// tick styles 4 to 6; n evenly spaced decades 0.1, 1, 10 ... on a logarithmic axis with a
// min above 0; else min, min + step, ... up to max.
template <typename Tick> void WalkTicks(const CGraphAxis& axis, int start, int end, double step, Tick tick)
{
    // Only the pass of the major step gets labels. The test is exact, so the callers pass
    // majorStep itself. When minor and major steps are equal, both passes draw labels.
    const bool labelled = step == axis.majorStep;
    // A vertical axis has start at the plot bottom and end at the top, so dir is -1 and pixels is
    // still the positive length.
    const int dir = end >= start ? 1 : -1;
    const int pixels = (end - start) * dir;
    CString label;
    if (EndsOnly(axis.tickStyle))
    {
        if (!labelled)
            return;
        axis.FormatTickLabel(label, axis.min);
        tick(start, label);
        axis.FormatTickLabel(label, axis.max);
        tick(end, label);
        return;
    }
    if (axis.valueMode == GRAPH_VALUE_LOG10)
    {
        // A log axis needs a positive min; with min 0 or below, no ticks are drawn.
        if (!(axis.min > 0.0))
            return;
        CString text;
        axis.FormatValue(text, axis.min);
        // The tick count is one more than the longer formatted text of min and max. E.g. a longest
        // text of 4 characters gives 5 ticks labelled 0.1, 1, 10, 100 and 1000.
        int n = text.GetLength();
        axis.FormatValue(text, axis.max);
        n = 1 + std::max(n, text.GetLength());
        for (int i = 0; i < n; ++i)
        {
            if (labelled)
                axis.FormatValue(label, 0.1 * std::pow(10.0, i));
            // The spacing uses integer division, so the last tick can fall short of end. E.g. 500
            // pixels and n 3 put ticks 0, 166 and 332 pixels from start.
            tick(start + dir * (pixels / n) * i, label);
        }
        return;
    }
    const long long n = GraphTickCount(axis.min, axis.max, step, pixels);
    for (long long i = 0; i < n; ++i)
    {
        const double v = TickValue(axis.min, step, i);
        int at = 0;
        // Ticks are placed from min without the origin term. A tick whose pixel GraphPixel refuses
        // is skipped, not drawn at some clamped place.
        if (!GraphPixel(start + dir * (v - axis.min) * axis.scale, &at))
            continue;
        if (labelled)
            axis.FormatTickLabel(label, v);
        tick(at, label);
    }
}
} // namespace

void CGraphAxis::DrawHorizontal(CDC* dc, const RECT* plot)
{
    const CRect p(*plot);
    // A scope given no font selects nothing. It only measures the font already selected, whose
    // width and height place the title.
    GraphFontScope metrics(dc, nullptr);
    const int a = metrics.charWidth;
    const int h = metrics.lineHeight;
    // Grid and markers come first so that the axis line and ticks lie over them.
    GridAndMarkers(dc, *this, p.left, 1.0, p.Width(), [&](int x) { Line(dc, x, p.bottom, x, p.top); });
    {
        const int y = AxisLine(*this, p.top, p.bottom);
        GraphPenScope pen(dc, axisPen.style, axisPen.width, axisPen.colour);
        Line(dc, p.left, y, p.right, y);
        if (ticksShown)
        {
            // Minor ticks go before major ones, so the longer major ticks are drawn over them.
            if (tickFlags & GRAPH_MINOR_TICKS)
                DrawHorizontalTicks(dc, minorTickLength, plot, minorStep);
            if (tickFlags & GRAPH_MAJOR_TICKS)
                DrawHorizontalTicks(dc, majorTickLength, plot, majorStep);
        }
    }
    if (title.IsEmpty())
        return;
    const int length = title.GetLength();
    // The title is centred by estimate, at its length in average character widths. E.g. 10
    // characters at width 8 start 40 pixels left of the middle.
    const int x = (p.left + p.right) / 2 - length * a / 2;
    // With ticks hidden the title always goes below the plot, whatever the position. With ticks
    // shown it goes above for position 0 and below otherwise, and further out when the labels sit
    // on that side.
    int y = p.bottom + majorTickLength + 3 * h;
    if (ticksShown && position == 0)
        y = LabelsAbove(tickStyle) ? p.top - majorTickLength - 5 * h / 2 : p.top - 2 * h;
    else if (ticksShown)
        y = LabelsAbove(tickStyle) ? p.bottom + h : p.bottom + majorTickLength + 2 * h;
    // For a horizontal axis any angle but 90 turns the title; DrawVertical turns it only at angle
    // 0.
    const bool turned = titleAngle != 90;
    DrawTitle(dc, format, titleColour, turned, x, y, title);
    // The "(Log10)" note is added only for a top axis, one line above the title.
    if (valueMode == GRAPH_VALUE_LOG10 && position == 0)
        DrawTitle(dc, format, titleColour, turned, x, y - h, "(Log10)");
}

void CGraphAxis::DrawVertical(CDC* dc, const RECT* plot)
{
    const CRect p(*plot);
    GraphFontScope metrics(dc, nullptr);
    const int a = metrics.charWidth;
    const int h = metrics.lineHeight;
    // dir -1 makes values climb from the plot bottom.
    GridAndMarkers(dc, *this, p.bottom, -1.0, p.Height(), [&](int y) { Line(dc, p.left, y, p.right, y); });
    {
        const int x = AxisLine(*this, p.left, p.right);
        GraphPenScope pen(dc, axisPen.style, axisPen.width, axisPen.colour);
        Line(dc, x, p.bottom, x, p.top);
        if (ticksShown)
        {
            if (tickFlags & GRAPH_MINOR_TICKS)
                DrawVerticalTicks(dc, minorTickLength, plot, minorStep);
            if (tickFlags & GRAPH_MAJOR_TICKS)
                DrawVerticalTicks(dc, majorTickLength, plot, majorStep);
        }
    }
    if (title.IsEmpty())
        return;
    // The label extent moves the title clear of the tick labels.
    const int extent = GetLabelExtent(a, h);
    const int middle = p.top + (p.bottom - p.top) / 2;
    const bool turned = titleAngle == 0;
    // The x of a text of `length` characters beside the axis.
    auto titleX = [&](int length) {
        // A right-hand axis puts the title beyond its ticks and labels. A left-hand one moves the
        // title left by its own length so that its right end clears them. The exception is a
        // turned title with labels on the left, which steps back only past the tick and labels.
        if (position == 1)
            return ticksShown ? p.right + 2 * a + majorTickLength + extent : p.right + a + extent;
        if (!ticksShown)
            return p.left - (length + 1) * a - a / 2;
        if (!LabelsAbove(tickStyle))
            return p.left - length * a - majorTickLength - extent;
        return turned ? p.left - majorTickLength - extent
                      : p.left - (length + 3) * a - majorTickLength - extent;
    };
    const int length = title.GetLength();
    // A turned title runs down the page and is centred by half its length in character widths.
    // E.g. 12 characters at width 7 start 42 pixels above the middle. An upright title is centred
    // on its line height.
    const int y = turned ? middle - (length / 2) * a : middle - h / 2;
    DrawTitle(dc, format, titleColour, turned, titleX(length), y, title);
    // The note is placed as a 7-character text, one line below the centred row, and is never
    // turned.
    if (valueMode == GRAPH_VALUE_LOG10)
        DrawTitle(dc, format, titleColour, false, titleX(7), middle - h / 2 + h, "(Log10)");
}

void CGraphAxis::DrawHorizontalTicks(CDC* dc, int tickLength, const RECT* plot, double step)
{
    // A step or tick length of 0 or less draws nothing.
    if (step <= 0.0 || tickLength <= 0)
        return;
    const CRect p(*plot);
    // With centre-top alignment, each label's x is its middle and its y is its top.
    TickTextScope text(dc, *this, TA_CENTER | TA_TOP);
    const int h = text.font.lineHeight;
    const int major = majorTickLength;
    const int y = AxisLine(*this, p.top, p.bottom);
    const bool labelled = step == majorStep;
    WalkTicks(*this, p.left, p.right, step, [&](int x, const CString& label) {
        const int style = tickStyle;
        // Ends-only styles always use the major length, so their two end ticks match.
        const int length = EndsOnly(style) ? major : tickLength;
        // Styles 1 and 4 tick upward, 2 and 5 downward, and 3 and 6 both ways.
        if (style == 1 || style == 4)
            Line(dc, x, y, x, y - length);
        else if (style == 2 || style == 5)
            Line(dc, x, y, x, y + length);
        else
            Line(dc, x, y - length, x, y + length);
        if (!labelled)
            return;
        // Labels are offset by the major length whatever the tick length, so all labels form one
        // row; styles 3 and 6 label both sides.
        if (style == 1 || style == 4)
            Text(dc, x, y - major - h, label);
        else if (style == 2 || style == 5)
            Text(dc, x, y + major + h / 2, label);
        else
        {
            // The upper label's top is a line and a half plus the major length above the axis.
            // That mirrors the lower label's half-line gap below the tick.
            Text(dc, x, y - major - h / 2 - h, label);
            Text(dc, x, y + major + h / 2, label);
        }
    });
}

void CGraphAxis::DrawVerticalTicks(CDC* dc, int tickLength, const RECT* plot, double step)
{
    if (step <= 0.0 || tickLength <= 0)
        return;
    const CRect p(*plot);
    // With right alignment, each label's x is its right end; left-hand labels end one character
    // short of the tick.
    TickTextScope text(dc, *this, TA_RIGHT | TA_TOP);
    const int a = text.font.charWidth;
    const int h = text.font.lineHeight;
    const int major = majorTickLength;
    const int x = AxisLine(*this, p.left, p.right);
    const bool labelled = step == majorStep;
    CString label;
    int longest = 0;
    // The longer of the min and max labels sets how far style 3 pushes its left labels. E.g.
    // longest 5, width 8 and major 10 end them 58 pixels left of the axis.
    for (double v : {min, max})
    {
        FormatTickLabel(label, v);
        longest = std::max(longest, label.GetLength());
    }
    // Right-side labels end at rightEnd, because of the right alignment: 5 characters past the
    // tick, or 1 on a log axis.
    const int rightEnd = x + major + (valueMode == GRAPH_VALUE_LOG10 ? a : 5 * a);
    WalkTicks(*this, p.bottom, p.top, step, [&](int y, const CString& label) {
        const int style = tickStyle;
        const int length = EndsOnly(style) ? major : tickLength;
        if (style == 1 || style == 4)
            Line(dc, x, y, x - length, y);
        else if (style == 2 || style == 5)
            Line(dc, x, y, x + length, y);
        else
            Line(dc, x - length, y, x + length, y);
        if (!labelled)
            return;
        // Labels are centred vertically on their tick.
        const int top = y - h / 2;
        if (style == 1 || style == 4)
            Text(dc, x - major - a, top, label);
        else if (style == 2 || style == 5)
            Text(dc, rightEnd, top, label);
        else if (style == 3)
        {
            Text(dc, x - (longest + 1) * a - major, top, label);
            Text(dc, x + major + a, top, label);
        }
        else
        {
            Text(dc, x - major - a, top, label);
            Text(dc, rightEnd, top, label);
        }
    });
}

void CGraphAxis::DrawPolar(CDC* dc, const RECT* plot, int axisIndex)
{
    const CRect p(*plot);
    const CPoint c((p.left + p.right) / 2, (p.top + p.bottom) / 2);
    // The centre is marked with one pixel in the grid colour.
    dc->SetPixel(c.x, c.y, gridPen.colour);
    GraphPenScope pen(dc, gridPen.style, gridPen.width, gridPen.colour);
    GraphBrushScope brush(dc, 0x00FF00);
    // Pixel radius of the ring of value v.
    auto radius = [&](double v, int* r) { return GraphPixel((v - min) * scale * 0.5, r); };
    // With ticks hidden, only the outer ring is drawn, with radius (max - min) * scale / 2. E.g. a
    // range of 100 at scale 4 gives 200 pixels. No text settings are changed then.
    if (!ticksShown)
    {
        int r = 0;
        if (GraphPixel((max - min) * scale * 0.5, &r))
            dc->Ellipse(c.x - r, c.y - r, c.x + r, c.y + r);
        return;
    }
    // Background mode and text colour are set here and put back at the very end, after the minor
    // marks.
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    const COLORREF oldColour = dc->SetTextColor(labelColour);
    {
        GraphFontScope font(dc, format.GetFont(GRAPH_FONT_TICK_LABEL));
        const int a = font.charWidth;
        const int h = font.lineHeight;
        // The longer side of the plot is the pixel length given to GraphTickCount.
        const int pixels = std::max(p.Width(), p.Height());
        if (majorStep > 0.0 && majorTickLength > 0)
        {
            // max, max - major, ... while above min: the largest ring first, so each smaller
            // one is drawn over it.
            const long long n = GraphTickCount(min, max, majorStep, pixels);
            for (long long i = 0; i < n; ++i)
            {
                const double v = max - static_cast<double>(i) * majorStep;
                int r = 0;
                // Rings at or below min are skipped, as are radii GraphPixel refuses.
                if (!(v > min) || !radius(v, &r))
                    continue;
                dc->Ellipse(c.x - r, c.y - r, c.x + r, c.y + r);
                // Tick style 0 draws the rings with no labels.
                if (tickStyle == 0)
                    continue;
                const bool end = v == max || v == min;
                // Style 3 labels both sides of every ring; style 6 does so only at an end of the
                // range.
                const bool both = tickStyle == 3 || (tickStyle == 6 && end);
                CString text;
                FormatValue(text, v);
                // Labels are centred by estimate, at half their length in average character
                // widths.
                const int half = text.GetLength() * a / 2;
                // Axis 0 puts labels on the vertical line through the centre, and axis 1 on the
                // horizontal line. Style 1 takes the upper or left label and style 2 the lower or
                // right one.
                if (axisIndex == 0)
                {
                    if (tickStyle == 1 || both)
                        Text(dc, c.x - half, c.y - r - h / 2, text);
                    if (tickStyle == 2 || both)
                        Text(dc, c.x - half, c.y + r - h / 2, text);
                }
                else
                {
                    if (tickStyle == 1 || both)
                        Text(dc, c.x - r - half, c.y - h / 2, text);
                    if (tickStyle == 2 || both)
                        Text(dc, c.x + r - half, c.y - h / 2, text);
                }
            }
        }
    }
    // Minor marks are short strokes of the axis pen, minorTickLength wide. They cross each minor
    // ring at its top, bottom, left and right.
    GraphPenScope axis(dc, axisPen.style, axisPen.width, axisPen.colour);
    const int half = minorTickLength / 2;
    const long long n = GraphTickCount(min, max, minorStep, std::max(p.Width(), p.Height()));
    for (long long i = 0; i < n; ++i)
    {
        int r = 0;
        if (!radius(TickValue(min, minorStep, i), &r))
            continue;
        Line(dc, c.x - half, c.y - r, c.x + half, c.y - r);
        Line(dc, c.x - half, c.y + r, c.x + half, c.y + r);
        Line(dc, c.x - r, c.y - half, c.x - r, c.y + half);
        Line(dc, c.x + r, c.y - half, c.x + r, c.y + half);
    }
    dc->SetTextColor(oldColour);
    dc->SetBkMode(oldMode);
}
