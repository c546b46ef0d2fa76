// Painting of the scrolling graph: layout, labels, value texts, the three drawing modes and
// the scale lines.
#include "rov/ScrollingAreaGraph.h"

#include "platform/ui/Dc.h"
#include "platform/ui/GdiObject.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace
{
// Vertical scale lines stand this many pixels apart, counted from the newest sample.
constexpr int kScaleLineSpacing = 60;
// The space around the labels and plot when nothing else is known of the font.
constexpr int kFallbackCharWidth = 8;

// Pixels of a value's offset from the axis minimum, truncated only at the end so that an
// axis taller than the plot in pixels still spreads its samples over the plot.
int Truncated(double pixels)
{
    // Casting truncates toward zero, so 12.9 pixels becomes 12 and -0.5 becomes 0; callers add the
    // rectangle edge before this cast.
    return static_cast<int>(pixels);
}
} // namespace

CPoint CScrollingAreaGraph::FrameOffset()
{
    // The dialog-frame width and height from the system; OnDraw shrinks the client area by this
    // much on each side, and the memory bitmap's origin lands at this point.
    return CPoint(GetSystemMetrics(SM_CXDLGFRAME), GetSystemMetrics(SM_CYDLGFRAME));
}

void CScrollingAreaGraph::OnDraw(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    const CPoint frame = FrameOffset();
    client.DeflateRect(frame.x, frame.y);
    // A window too small to hold anything inside the frame is not painted at all.
    if (client.Width() <= 0 || client.Height() <= 0)
        return;
    CDC memory;
    CBitmap bitmap;
    // Everything is drawn into an off-screen bitmap of the inner size and copied to the window in
    // one BitBlt, so the window only ever receives the finished picture; if either object cannot
    // be made, nothing is drawn.
    if (!memory.CreateCompatibleDC(pDC) || !bitmap.CreateCompatibleBitmap(pDC, client.Width(), client.Height()))
        return;
    CBitmap* previous = memory.SelectObject(&bitmap);
    memory.SetBkMode(TRANSPARENT);
    Draw(&memory, CRect(0, 0, client.Width(), client.Height()));
    pDC->BitBlt(client.left, client.top, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
    // The previous bitmap goes back into the memory DC before the DC and bitmap are deleted,
    // because a GDI object may not be deleted while it is selected.
    memory.SelectObject(previous);
    memory.DeleteDC();
    bitmap.DeleteObject();
}

void CScrollingAreaGraph::Draw(CDC* pDC, const CRect& area)
{
    CFont* oldFont = pDC->SelectObject(&m_Font);
    TEXTMETRIC tm{};
    pDC->GetTextMetrics(&tm);
    const int h = tm.tmHeight;
    // With no average character width reported, 8 pixels stands in for the label and margin
    // spacing.
    const int w = tm.tmAveCharWidth > 0 ? tm.tmAveCharWidth : kFallbackCharWidth;
    pDC->FillSolidRect(&area, 0x000000);
    pDC->SetBkMode(TRANSPARENT);

    // The labels' width sets the drawing width and the drawing width the samples the axis
    // covers: the axis is worked out again for the width its first labels leave.
    CString minLabel, maxLabel;
    // One layout pass computes the axis for n samples, then sets the margins: the left margin is
    // the maximum label plus one character, the top is half a line plus another half when values
    // are shown, and the right is one character. The drawing rectangle sits 3 pixels inside the
    // frame.
    auto layout = [&](int n) {
        const GRAPH_AXIS axis = AutomaticAxis(m_Trace1, m_Trace2, n, m_nMinSpan, m_bZeroMode);
        m_nAxisMin = axis.minimum;
        m_nAxisMax = axis.maximum;
        m_nAxisSamples = n;
        minLabel.Format("%d ", m_nAxisMin);
        maxLabel.Format("%d ", m_nAxisMax);
        m_PlotRect = area;
        m_PlotRect.left += (maxLabel.GetLength() + 1) * w;
        m_PlotRect.top += h / 2 + (m_bShowValues ? h / 2 : 0);
        m_PlotRect.right -= w;
        m_PlotRect.bottom -= h / 2;
        m_DrawRect = m_PlotRect;
        m_DrawRect.DeflateRect(3, 3);
    };
    layout(area.Width());
    // The second pass reads the width left by the first. For example, with a 400-pixel area, w 8
    // and label "-20 ", the left edge is 40 and the right is 392, so the drawing width is 346. The
    // axis is then recomputed over those 346 samples; max keeps a tiny area from giving a negative
    // count.
    layout(std::max(0, m_DrawRect.Width()));

    CBrush frameBrush;
    frameBrush.CreateSolidBrush(m_Colours[PLOT_FRAME]);
    pDC->FrameRect(&m_PlotRect, &frameBrush);
    frameBrush.DeleteObject();

    pDC->SetTextColor(m_Colours[LABEL_TEXT]);
    const UINT oldAlign = pDC->SetTextAlign(TA_RIGHT | TA_TOP);
    const int labelX = m_PlotRect.left - w / 2;
    // Echo-sounder mode puts the minimum at the top because depth grows downward; each label is
    // right-aligned half a character left of the frame and centred on its edge.
    const CString& topLabel = m_bEchoSounderMode ? minLabel : maxLabel;
    const CString& bottomLabel = m_bEchoSounderMode ? maxLabel : minLabel;
    pDC->TextOut(labelX, m_PlotRect.top - h / 2, topLabel);
    pDC->TextOut(labelX, m_PlotRect.bottom - h / 2, bottomLabel);
    pDC->SetTextAlign(oldAlign);

    ShowValues(pDC, w);

    CRect inner = m_PlotRect;
    inner.DeflateRect(1, 1);
    pDC->FillSolidRect(&inner, m_Colours[PLOT_BACKGROUND]);

    const int height = std::abs(m_nAxisMax - m_nAxisMin);
    // For example, a 200-pixel drawing height over an axis from 0 to 50 gives 4 pixels per unit. A
    // zero-height axis gives 0, which puts every value on the starting edge.
    m_dPixelsPerUnit = height > 0 ? static_cast<double>(m_DrawRect.bottom - m_DrawRect.top) / height : 0.0;
    if (m_DrawRect.Width() > 0 && m_DrawRect.Height() > 0)
    {
        // Only samples the axis was worked out for are drawn, so all stay inside the rectangle.
        const int count = DrawnSamples();
        // In trace mode the scale lines go under both lines; in the other two modes they are drawn
        // last, over the columns.
        if (m_bTraceMode)
        {
            DrawScaleLines(pDC);
            DrawTraceLine(pDC, m_Trace1, count, m_Colours[TRACE1]);
            DrawTraceLine(pDC, m_Trace2, count, m_Colours[TRACE2]);
        }
        else if (m_bDepthOfBurialMode)
        {
            DrawColumns(pDC, count, false);
            DrawTraceLine(pDC, m_Trace2, count, m_Colours[TRACE2]);
            DrawScaleLines(pDC);
        }
        else
        {
            DrawColumns(pDC, count, true);
            DrawScaleLines(pDC);
        }
    }
    pDC->SelectObject(oldFont);
}

int CScrollingAreaGraph::DrawnSamples() const
{
    const INT_PTR samples = std::min(m_Trace1.GetSize(), m_Trace2.GetSize());
    // The count is the shorter trace, capped by the drawing width and by the samples the axis
    // covered, and never below 0.
    return static_cast<int>(std::max<INT_PTR>(0, std::min<INT_PTR>({samples, m_DrawRect.Width(), m_nAxisSamples})));
}

int CScrollingAreaGraph::SampleToX(int index) const
{
    // Sample 0 sits on the starting edge and each older sample one pixel further in; with right at
    // 349, index 10 lands at 339.
    return m_bLeftToRight ? m_DrawRect.left + index : m_DrawRect.right - index;
}

int CScrollingAreaGraph::ValueToY(double value) const
{
    const double offset = (value - m_nAxisMin) * m_dPixelsPerUnit;
    // With top 3, minimum 0 and 4 pixels per unit, the value 12.5 gives 3 + 50 = 53 in
    // echo-sounder mode, or bottom - 50 otherwise.
    return m_bEchoSounderMode ? Truncated(m_DrawRect.top + offset) : Truncated(m_DrawRect.bottom - offset);
}

bool CScrollingAreaGraph::ShownValue(int trace, double* value) const
{
    const CDoubleArray& samples = trace == 0 ? m_Trace1 : m_Trace2;
    // Only the newest sample is shown; in depth-plus-altitude mode trace 2 holds the seabed depth,
    // so the newest depth is subtracted to give the altitude, but only when that depth is a
    // measurement.
    if (samples.GetSize() == 0 || !IsGraphValue(samples[0]))
        return false;
    *value = samples[0];
    if (trace == 1 && m_bDepthPlusAltitude && m_Trace1.GetSize() > 0 && IsGraphValue(m_Trace1[0]))
        *value -= m_Trace1[0];
    return true;
}

CString CScrollingAreaGraph::ValueText(int trace) const
{
    return trace == 0 || trace == 1 ? m_strShown[trace] : CString();
}

void CScrollingAreaGraph::ShowValues(CDC* pDC, int w)
{
    const CString* names[2] = {&m_strTrace1, &m_strTrace2};
    for (int trace = 0; trace < 2; ++trace)
    {
        double value = 0.0;
        // The texts are cleared on every draw, so a missing measurement shows no text rather than
        // an old one.
        m_strShown[trace].Empty();
        if (ShownValue(trace, &value))
            m_strShown[trace] = *names[trace] + FormatFigure(" %.1lf", value);
    }
    CString caption = m_strName;
    if (!m_bShowValues)
    {
        for (const CString& shown : m_strShown)
            if (!shown.IsEmpty())
                caption += "  " + shown;
    }
    else
    {
        int x = m_PlotRect.left;
        const COLORREF colours[2] = {m_Colours[TRACE1], m_Colours[TRACE2]};
        for (int trace = 0; trace < 2; ++trace)
        {
            if (m_strShown[trace].IsEmpty())
                continue;
            pDC->SetTextColor(colours[trace]);
            pDC->TextOut(x, 0, m_strShown[trace]);
            // Each text is followed by three characters' space before the next trace's text.
            x += (m_strShown[trace].GetLength() + 3) * w;
        }
    }
    if (m_pOwner != nullptr && m_pOwner->GetSafeHwnd() != nullptr)
    {
        CString current;
        m_pOwner->GetWindowText(current);
        // The owner's caption is written only when it changes, not on every paint.
        if (current != caption)
            m_pOwner->SetWindowText(caption);
    }
}

void CScrollingAreaGraph::DrawTraceLine(CDC* pDC, const CDoubleArray& trace, int count, COLORREF colour)
{
    CPen pen(PS_SOLID, 1, colour);
    CPen* old = pDC->SelectObject(&pen);
    // A sample that is no measurement breaks the line: the runs on either side are drawn apart.
    std::vector<POINT> run(static_cast<size_t>(std::max(count, 1)));
    int length = 0;
    auto flush = [&]() {
        if (length == 1)
            pDC->SetPixel(run[0], colour);
        else if (length > 1)
            pDC->Polyline(run.data(), length);
        length = 0;
    };
    // The loop also stops at the trace's own size, whichever comes first.
    for (int i = 0; i < count && i < trace.GetSize(); ++i)
    {
        if (!IsGraphValue(trace[i]))
        {
            flush();
            continue;
        }
        run[static_cast<size_t>(length++)] = POINT{SampleToX(i), ValueToY(trace[i])};
    }
    flush();
    pDC->SelectObject(old);
}

void CScrollingAreaGraph::DrawColumns(CDC* pDC, int count, bool bands)
{
    CPen trace1(PS_SOLID, 1, m_Colours[TRACE1]);
    CPen beyond(PS_SOLID, 1, m_Colours[BAND_BEYOND]);
    CPen otherwise(PS_SOLID, 1, m_Colours[BAND_OTHERWISE]);
    CPen* old = pDC->SelectObject(&trace1);
    const int bottom = m_DrawRect.bottom;
    for (int i = 0; i < count; ++i)
    {
        const double v1 = m_Trace1[i];
        if (!IsGraphValue(v1))
            continue;
        const int x = SampleToX(i);
        const int y1 = ValueToY(v1);
        // Each trace-1 measurement is a vertical column from the drawing rectangle's bottom up to
        // its value.
        pDC->MoveTo(x, bottom);
        pDC->LineTo(x, y1);
    }
    if (bands)
        for (int i = 0; i < count; ++i)
        {
            const double v1 = m_Trace1[i];
            const double v2 = m_Trace2[i];
            if (!IsGraphValue(v1) || !IsGraphValue(v2))
                continue;
            const int x = SampleToX(i);
            // Both values lie above the axis minimum by the same subtraction, so this compares v2
            // with v1. The segment between the two values takes the "beyond" colour where trace 2
            // exceeds trace 1.
            pDC->SelectObject(v2 - m_nAxisMin > v1 - m_nAxisMin ? &beyond : &otherwise);
            pDC->MoveTo(x, ValueToY(v1));
            pDC->LineTo(x, ValueToY(v2));
        }
    pDC->SelectObject(old);
}

void CScrollingAreaGraph::DrawScaleLines(CDC* pDC)
{
    const CRect& r = m_DrawRect;
    CPen dotted(PS_DOT, 1, m_Colours[SCALE_LINES]);
    CPen* old = pDC->SelectObject(&dotted);
    for (int k = 1;; ++k)
    {
        const int x = m_bLeftToRight ? r.left + k * kScaleLineSpacing : r.right - k * kScaleLineSpacing;
        // With left 3 and right 349, the lines fall at 289, 229, 169, 109 and 49; the next one, at
        // -11, stops the loop.
        if (x <= r.left || x >= r.right)
            break;
        pDC->MoveTo(x, r.top);
        pDC->LineTo(x, r.bottom);
    }

    CPen dashed(PS_DASH, 1, m_Colours[SCALE_LINES]);
    pDC->SelectObject(&dashed);
    // 64 bits: on a very tall axis five times the step passes the range of int.
    const int64_t range = std::llabs(static_cast<int64_t>(m_nAxisMax) - m_nAxisMin);
    int64_t step = std::max(1, m_nMinSpan / 5);
    // The step starts at a fifth of the minimum span, at least 1, and grows fivefold until at most
    // five steps fit. For a span of 10 on an axis from 0 to 500, the step goes 2, 10, 50, 250,
    // giving one dashed line at 250.
    while (range / step > 5)
        step *= 5;
    for (int64_t k = 1; k * step < range; ++k)
    {
        const double offset = static_cast<double>(k * step) * m_dPixelsPerUnit;
        // This is the same placement as ValueToY, measured from the axis-minimum edge.
        const int y = m_bEchoSounderMode ? Truncated(r.top + offset) : Truncated(r.bottom - offset);
        pDC->MoveTo(r.left, y);
        pDC->LineTo(r.right, y);
    }
    pDC->SelectObject(old);
}
