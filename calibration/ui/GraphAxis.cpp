/*
 * Chooses an axis's range and steps from data, and turns tick values into label text. AutoRange
 * widens min and max over each data set and may call AutoStep, which picks the major and minor
 * steps from a table. FormatTickLabel maps a tick value by the value mode, and then FormatValue
 * prints it by the label kind. GetLabelExtent estimates the room the longest label needs.
 * rangeStarted carries over between AutoRange calls, so several series share one range until
 * Reset.
 */
#include "calibration/ui/GraphAxis.h"

#include "calibration/DateFolders.h"
#include "calibration/NumberHelpers.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace
{
// Major and minor steps, coarsest first. The row of 100 has a minor step of 50.
const double kStepTable[][2] = {
    {1e10, 1e9}, {5e9, 5e8}, {1e9, 1e8},  {5e8, 5e7},  {1e8, 1e7}, {5e7, 5e6}, {1e7, 1e6},
    {5e6, 5e5},  {1e6, 1e5}, {5e5, 5e4},  {1e5, 1e4},  {5e4, 5e3}, {1e4, 1e3}, {5e3, 500},
    {1000, 100}, {500, 50},  {100, 50},   {50, 25},    {25, 12.5}, {10, 2},    {5, 2.5},
    {2, 0.2},    {1, 0.1},   {0.5, 0.05}, {0.2, 0.02},
};

// A value truncated to an int, held to the int range first: converting a double outside it
// (or a NaN) is undefined.
int TruncateToInt(double v)
{
    if (std::isnan(v))
        return 0;
    if (v >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (v <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(v);
}

// "%*.*lf" as FormatFigure prints it, cut to the label's GRAPH_LABEL_MAX characters: 1e300
// alone has 301 digits.
CString FixedText(int width, int decimals, double v)
{
    // A negative decimal count leaves the precision out, so printf's default of six decimals
    // applies.
    CString format;
    if (decimals < 0)
        format.Format("%%%dlf", width);
    else
        format.Format("%%%d.%dlf", width, decimals);
    const CString text = FormatFigure(format, v);
    return text.GetLength() > GRAPH_LABEL_MAX ? text.Left(GRAPH_LABEL_MAX) : text;
}

int FixedTextLength(int width, int decimals, double v)
{
    return FixedText(width, decimals, v).GetLength();
}

CString MinusPrefixed(const CString& text)
{
    CString out;
    out.Format("-%s", text.GetString());
    return out;
}
} // namespace

CGraphAxis::CGraphAxis()
{
    Reset();
}

// The defaults are a range of 0 to 100, a major step of 10 and a minor step of 1, fixed-point
// labels with 3 decimals, and both kinds of tick on.
void CGraphAxis::Reset()
{
    name.Empty();
    attached = 0;
    grid = 0;
    ticksShown = 1;
    autoRange = 0;
    rangeGiven = 0;
    rangeStarted = 0;
    autoStep = 0;
    labelsRelativeToMax = 0;
    roundOutward = 0;
    vertical = 0;
    valueMode = GRAPH_VALUE_PLAIN;
    tickFlags = GRAPH_MINOR_TICKS | GRAPH_MAJOR_TICKS;
    position = 0;
    tickStyle = 1;
    labelKind = GRAPH_LABEL_FIXED;
    gridPen = {PS_SOLID, 1, 0};
    axisPen = {PS_SOLID, 1, 0};
    titleAngle = 90;
    labelAngle = 90;
    labelWidth = 0;
    labelDecimals = 3;
    majorTickLength = 10;
    minorTickLength = 5;
    min = 0.0;
    max = 100.0;
    minorStep = 1.0;
    majorStep = 10.0;
    labelModulus = 0.0;
    titleColour = 0;
    labelColour = 0;
    dateFormat = 1;
    timeFormat = 0;
    title.Empty();
}

void CGraphAxis::AutoRange(const CXYArray* data, int component)
{
    if (!data || data->GetSize() == 0)
        return;
    // A range set by hand is kept unless autoRange is 1.
    if (rangeGiven && autoRange != 1)
        return;
    bool taken = false;
    for (INT_PTR i = 0; i < data->GetSize(); ++i)
    {
        const tagXY& point = data->GetAt(i);
        const double v = component == 0 ? point.x : point.y;
        // DBL_MAX and non-finite values are skipped, so they never stretch the range.
        if (v == DBL_MAX || !std::isfinite(v))
            continue;
        taken = true;
        // The first usable value since Reset sets both ends; later values, including those from
        // later calls, can only widen them.
        if (!rangeStarted)
        {
            min = max = v;
            rangeStarted = 1;
        }
        else
        {
            min = std::min(min, v);
            max = std::max(max, v);
        }
    }
    if (!taken)
        return;
    // Rounds outward: a range of 2.3 to 7.8 becomes 2 to 8.
    if (roundOutward == 1)
    {
        min = std::floor(min);
        max = std::ceil(max);
    }
    if (!rangeGiven || autoStep == 1)
        AutoStep();
}

void CGraphAxis::AutoStep()
{
    // Steps set by hand stay unless autoStep is 1 or one of the steps is zero.
    if (autoStep != 1 && majorStep != 0.0 && minorStep != 0.0)
        return;
    const double range = std::fabs(max - min);
    if (!std::isfinite(range))
        return;
    for (const auto& row : kStepTable)
    {
        // Takes the coarsest major step that fits at least five times. For a range of 37, 10 fits
        // 3.7 times and 5 fits 7.4 times, so the major step is 5 and the minor 2.5. A range below
        // 1, or of 0, ends at 0.1 and 0.01.
        if (range / row[0] >= 5.0)
        {
            majorStep = row[0];
            minorStep = row[1];
            return;
        }
    }
    majorStep = 0.1;
    minorStep = 0.01;
}

void CGraphAxis::FormatValue(CString& out, double v) const
{
    switch (labelKind)
    {
    case GRAPH_LABEL_WHOLE:
        out.Format("%d", TruncateToInt(v));
        break;
    case GRAPH_LABEL_FIXED: {
        char text[GRAPH_LABEL_MAX + 1];
        std::snprintf(text, sizeof text, "%s", FixedText(labelWidth, labelDecimals, v).GetString());
        if (labelDecimals > 0)
            TrimTrailingZerosInPlace(text, true);
        out = text;
        break;
    }
    case GRAPH_LABEL_TIME:
        out = FormatTimeOfDaySeconds(v, timeFormat);
        // Reversed time and date labels get a leading minus, except at zero.
        if (valueMode == GRAPH_VALUE_REVERSED && v != 0.0)
            out = MinusPrefixed(out);
        break;
    case GRAPH_LABEL_DATE:
        out = GetDateTextSince2000(v, dateFormat);
        if (valueMode == GRAPH_VALUE_REVERSED && v != 0.0)
            out = MinusPrefixed(out);
        break;
    default:
        out.Empty();
        break;
    }
    // Every label kind is cut to GRAPH_LABEL_MAX characters.
    if (out.GetLength() > GRAPH_LABEL_MAX)
        out = out.Left(GRAPH_LABEL_MAX);
}

void CGraphAxis::FormatTickLabel(CString& out, double v) const
{
    double value = v;
    switch (valueMode)
    {
    case GRAPH_VALUE_PLAIN:
        // Plain labels can show the distance below max: with max 100, a tick at 30 reads -70.
        value = labelsRelativeToMax == 1 ? v - max : v;
        break;
    case GRAPH_VALUE_MIRRORED:
        // Mirrored about max: with max 100, a tick at 30 reads 170.
        value = 2.0 * max - v;
        break;
    case GRAPH_VALUE_REVERSED:
        // Reversed labels run from max down to min: with a range of 0 to 100, a tick at 30 reads
        // 70, or -70 when relative to max.
        value = max - v + min;
        if (labelsRelativeToMax == 1)
            value = min - value;
        break;
    case GRAPH_VALUE_NEGATED:
        value = -v;
        break;
    default:
        break;
    }
    if (labelModulus != 0.0)
        value = std::fmod(value, labelModulus);
    FormatValue(out, value);
}

int CGraphAxis::GetLabelExtent(int charWidth, int lineHeight) const
{
    // These pairs of tick style and position get no room for labels.
    if (tickStyle == 0 || position == 2 || (tickStyle == 2 && position == 0) ||
        (tickStyle == 1 && position == 1))
        return 0;
    // Labels at an angle of 90 are measured in character widths, all others in line heights.
    const int unit = labelAngle == 90 ? charWidth : lineHeight;
    const bool squared = valueMode == GRAPH_VALUE_LOG10;
    double hi = max;
    double lo = min;
    // The number of major steps across the range is measured as a label too: 0 to 100 in steps of
    // 10 gives 10.
    double width = std::fabs(max - min);
    if (majorStep > 0.0)
        width /= majorStep;
    // For GRAPH_VALUE_LOG10, the ends and the step count are squared before they are measured.
    if (squared)
    {
        hi *= hi;
        lo *= lo;
        width *= width;
    }
    int length = 0;
    switch (labelKind)
    {
    case GRAPH_LABEL_WHOLE: {
        char text[30];
        std::snprintf(text, sizeof text, "%*d", labelWidth, TruncateToInt(hi));
        length = static_cast<int>(std::strlen(text));
        std::snprintf(text, sizeof text, "%*d", labelWidth, TruncateToInt(lo));
        length = std::max(length, static_cast<int>(std::strlen(text)));
        break;
    }
    case GRAPH_LABEL_FIXED:
        length = std::max({FixedTextLength(labelWidth, labelDecimals, width),
                           FixedTextLength(labelWidth, labelDecimals, hi),
                           FixedTextLength(labelWidth, labelDecimals, lo)});
        break;
    case GRAPH_LABEL_TIME:
        length = FormatTimeOfDaySeconds(0.0, timeFormat).GetLength();
        break;
    case GRAPH_LABEL_DATE:
        length = GetDateTextSince2000(0.0, dateFormat).GetLength();
        break;
    default:
        break;
    }
    int extent = length * unit;
    // A vertical axis with labelAngle 0 and tick style 1, 2 or 6 takes half the length.
    if (vertical && labelAngle == 0 && (tickStyle == 1 || tickStyle == 2 || tickStyle == 6))
        extent /= 2;
    return extent;
}
