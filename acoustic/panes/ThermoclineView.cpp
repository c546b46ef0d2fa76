/*
 * Draws a sound-speed profile as two curves, the computed speed and the mean speed, against depth,
 * over a labelled grid with a legend. OnDraw renders off-screen through Draw, which builds a
 * ThermoclineScale with ScaleOf and DepthSteps, places m_Plot, and then hands plot and scale to
 * DrawGrid and DrawCurve. These map values to pixels the same way: speed runs left to right from
 * SpeedMinimum to SpeedMaximum, and depth runs downward from 0 to DepthMaximum. m_Plot is
 * recomputed on each draw and left empty when nothing is plotted.
 */
#include "acoustic/panes/ThermoclineView.h"

#include "platform/ui/Dc.h"
#include "platform/ui/Font.h"

#include <algorithm>
#include <cmath>
#include <vector>

IMPLEMENT_DYNCREATE(CThermoclineView, CView)

BEGIN_MESSAGE_MAP(CThermoclineView, CView)
ON_WM_ERASEBKGND()
ON_WM_MOUSEACTIVATE()
END_MESSAGE_MAP()

namespace
{
const double kMinorSpeedStep = 0.1; // m/s
const double kMajorSpeedStep = 1.0; // m/s
// With no computed record the speed grid still shows, over one metre per second of sea water.
const double kNominalSpeed = 1500.0;
const char kLegendMean[] = "Average";
const char kLegendSpeed[] = "Actual";

// A computed value: the engine marks one it did not compute with 0.
bool ThermoclineComputed(double value)
{
    // Zero and non-finite values both count as not computed, so NaN or infinity never reach the
    // scale or the curves.
    return value != 0.0 && std::isfinite(value);
}

// A pixel coordinate kept where the drawing layer can take it: a value far off the plot (the
// mean curve may leave the speed scale) still points the right way.
int ThermoclinePixel(double v)
{
    // NaN fails the first comparison and lands at -1e6 like any very negative value; 3.5e9, for
    // example, becomes 1e6, which still lies far right of any plot.
    const double limit = 1.0e6;
    if (!(v > -limit))
        return static_cast<int>(-limit);
    if (v > limit)
        return static_cast<int>(limit);
    return static_cast<int>(std::lround(v));
}

// Lines closer than `spacing` pixels draw nothing the eye can tell apart (minor lines that
// close fill the plot grey); a profile with a wild value would otherwise ask for millions.
bool ThermoclineFits(double span, double step, int pixels, int spacing)
{
    // Example: a 10 m/s span at 0.1 m/s needs 100 lines times 3 pixels, so a plot under 300 pixels
    // wide gets no minor speed lines. A zero step draws nothing.
    return step > 0.0 && span / step * spacing <= static_cast<double>(pixels > 0 ? pixels : 0);
}
const int kMinorSpacing = 3; // pixels
const int kMajorSpacing = 1;
} // namespace

// The frame brush outlines both the plot and the legend box.
CThermoclineView::CThermoclineView()
    : m_GridPen(PS_SOLID, 1, kGridColour), m_AxisPen(PS_SOLID, 1, kAxisColour),
      m_SpeedPen(PS_SOLID, 1, kSpeedColour), m_MeanPen(PS_SOLID, 1, kMeanColour), m_FrameBrush(static_cast<COLORREF>(0x000000))
{
}

CThermoclineView::~CThermoclineView()
{
    m_GridPen.DeleteObject();
    m_AxisPen.DeleteObject();
    m_SpeedPen.DeleteObject();
    m_MeanPen.DeleteObject();
    m_FrameBrush.DeleteObject();
}

BOOL CThermoclineView::Create(CWnd* pParent)
{
    const LPCTSTR windowClass = AfxRegisterWndClass(CS_DBLCLKS, nullptr, nullptr, nullptr);
    // No background brush is registered, since Draw paints every pixel; the 700 by 1200 size holds
    // only until the pane's AdjustLayout fits the view to its client area.
    return CWnd::Create(windowClass, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 700, 1200), pParent, 0);
}

void CThermoclineView::DepthSteps(double deepest, ThermoclineScale& scale)
{
    // Depth is rounded up to the next 10 m, and the first band whose threshold it exceeds picks
    // the label and grid steps. Example: a deepest value of 37 gives 40, which is above 20 only,
    // so labels come every 5 m and grid lines every 1 m. A depth of 0, a negative depth or NaN
    // becomes 10 m, which passes no band and keeps labels every 1 m and grid lines every 0.1 m.
    double d = std::ceil(deepest / 10.0) * 10.0;
    // A profile at the surface alone still gets a depth scale.
    if (!(d >= 10.0))
        d = 10.0;
    scale.DepthMaximum = d;
    struct Band
    {
        double above, label, grid;
    };
    static const Band bands[] = {{10000.0, 1000.0, 100.0}, {5000.0, 500.0, 100.0}, {2500.0, 250.0, 50.0},
                                 {1000.0, 100.0, 10.0},    {100.0, 50.0, 10.0},    {50.0, 10.0, 1.0},
                                 {20.0, 5.0, 1.0}};
    scale.LabelStep = 1.0;
    scale.GridStep = 0.1;
    for (const Band& band : bands)
        if (d > band.above)
        {
            scale.LabelStep = band.label;
            scale.GridStep = band.grid;
            break;
        }
}

ThermoclineScale CThermoclineView::ScaleOf(const CSpeedOfSoundInWater& profile)
{
    ThermoclineScale scale;
    bool anySpeed = false;
    // Speeds and depth come only from records with a computed speed and a finite depth.
    // deepestAny, taken over every finite depth, sets the depth scale when no speed was computed;
    // it starts at 0, so negative depths never set it.
    double low = 0.0, high = 0.0, deepest = 0.0, deepestAny = 0.0;
    for (INT_PTR i = 0; i < profile.GetSize(); ++i)
    {
        const ThermoclineDef& r = profile.GetAt(i);
        if (std::isfinite(r.Depth))
            deepestAny = std::max(deepestAny, r.Depth);
        if (!ThermoclineComputed(r.SpeedOfSound) || !std::isfinite(r.Depth))
            continue;
        low = anySpeed ? std::min(low, r.SpeedOfSound) : r.SpeedOfSound;
        high = anySpeed ? std::max(high, r.SpeedOfSound) : r.SpeedOfSound;
        deepest = anySpeed ? std::max(deepest, r.Depth) : r.Depth;
        anySpeed = true;
    }
    // Example: speeds from 1480.3 to 1490.7 give a scale of 1480 to 1491. With no computed speed
    // the scale runs from 1500 to 1501.
    scale.SpeedMinimum = anySpeed ? std::floor(low) : kNominalSpeed;
    scale.SpeedMaximum = anySpeed ? std::ceil(high) : kNominalSpeed + kMajorSpeedStep;
    // Speeds that round to one whole number would leave the scale without width.
    if (scale.SpeedMaximum <= scale.SpeedMinimum)
        scale.SpeedMaximum = scale.SpeedMinimum + kMajorSpeedStep;
    DepthSteps(anySpeed ? deepest : deepestAny, scale);
    return scale;
}

void CThermoclineView::OnDraw(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    CDC memory;
    CBitmap bitmap;
    // Without an off-screen DC or bitmap, the drawing goes straight to the window's DC instead.
    if (!memory.CreateCompatibleDC(pDC) ||
        !bitmap.CreateCompatibleBitmap(pDC, std::max(1, client.Width()), std::max(1, client.Height())))
    {
        Draw(*pDC, client);
        return;
    }
    CBitmap* previousBitmap = memory.SelectObject(&bitmap);
    CFont* font = pDC->GetCurrentFont();
    // The window DC's font is selected into the memory DC so that text metrics and labels match
    // what the window itself would draw.
    CFont* previousFont = font != nullptr ? memory.SelectObject(font) : nullptr;
    Draw(memory, client);
    pDC->BitBlt(client.left, client.top, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
    if (previousFont != nullptr)
        memory.SelectObject(previousFont);
    memory.SelectObject(previousBitmap);
    bitmap.DeleteObject();
    memory.DeleteDC();
}

void CThermoclineView::Draw(CDC& dc, const CRect& client)
{
    dc.FillSolidRect(&client, 0xFFFFFF);
    m_Plot.SetRectEmpty();
    if (m_pProfile == nullptr || m_pProfile->GetSize() == 0)
        return;

    TEXTMETRIC tm{};
    dc.GetTextMetrics(&tm);
    const int h = static_cast<int>(tm.tmHeight);
    const int w = static_cast<int>(tm.tmAveCharWidth);
    CRect frame = client;
    frame.DeflateRect(2, 2);
    // Three text lines are kept below the frame for the two-line legend, which is drawn from
    // frame.bottom down.
    frame.bottom -= 3 * h;

    CPen* previousPen = dc.SelectObject(&m_AxisPen);
    const int previousMode = dc.SetBkMode(TRANSPARENT);
    DrawLegend(dc, frame, h, w);

    const ThermoclineScale scale = ScaleOf(*m_pProfile);
    CString depthText = FormatFigure("%.0lf", scale.DepthMaximum);
    // The plot leaves 20 pixels on each side, plus room at the left for the deepest depth label
    // (for example "1000", four average characters). At the bottom it leaves 4 lines plus 20
    // pixels for the speed labels, which are written one digit to a line.
    m_Plot.SetRect(frame.left + 20 + depthText.GetLength() * w, frame.top + 20, frame.right - 20,
                   frame.bottom - 4 * h - 20);
    // A pane too small for a plot keeps its legend only.
    if (m_Plot.Width() > 0 && m_Plot.Height() > 0)
    {
        DrawGrid(dc, scale, h);
        DrawCurve(dc, scale, m_SpeedPen, &ThermoclineDef::SpeedOfSound);
        DrawCurve(dc, scale, m_MeanPen, &ThermoclineDef::MeanSpeed);
        dc.FrameRect(&m_Plot, &m_FrameBrush);
    }
    else
        m_Plot.SetRectEmpty();
    dc.SetBkMode(previousMode);
    dc.SelectObject(previousPen);
}

void CThermoclineView::DrawLegend(CDC& dc, const CRect& frame, int h, int w)
{
    // The legend is centred on the frame using an estimated width of seven characters, each h
    // wide. The sample lines start seven average characters past x, clear of the longer word.
    const int x = frame.left + frame.Width() / 2 - (static_cast<int>(sizeof kLegendMean - 1) * h) / 2;
    const COLORREF previousColour = dc.SetTextColor(0x0000FF);
    dc.TextOut(x, frame.bottom, kLegendMean);
    dc.SetTextColor(0x800000);
    dc.TextOut(x, frame.bottom + h, kLegendSpeed);
    dc.SetTextColor(previousColour);
    const int x2 = x + 7 * w;
    dc.SelectObject(&m_MeanPen);
    dc.MoveTo(x2 + 20, frame.bottom + h / 2);
    dc.LineTo(x2 + 60, frame.bottom + h / 2);
    dc.SelectObject(&m_SpeedPen);
    dc.MoveTo(x2 + 20, frame.bottom + 3 * h / 2);
    dc.LineTo(x2 + 60, frame.bottom + 3 * h / 2);
    // The box reaches from 5 pixels above the first text line to 20 pixels below the top of the
    // second.
    const CRect legend(x - 10, frame.bottom - 5, x2 + 70, frame.bottom + h + 20);
    dc.FrameRect(&legend, &m_FrameBrush);
}

void CThermoclineView::DrawGrid(CDC& dc, const ThermoclineScale& scale, int h)
{
    const CRect& p = m_Plot;
    const double speedSpan = scale.SpeedMaximum - scale.SpeedMinimum;
    const auto speedX = [&](double v) {
        return ThermoclinePixel(p.left + (v - scale.SpeedMinimum) * p.Width() / speedSpan);
    };
    const auto depthY = [&](double d) { return ThermoclinePixel(p.top + d * p.Height() / scale.DepthMaximum); };
    // Lines by whole counts of a step, so that the last one lands on the end and no error adds
    // up along the axis.
    const auto lines = [](double span, double step) { return static_cast<long>(std::floor(span / step + 1e-9)); };

    dc.SelectObject(&m_GridPen);
    // Minor lines are drawn first with the grid pen, so the major lines and labels drawn after
    // them with the axis pen lie on top.
    if (ThermoclineFits(speedSpan, kMinorSpeedStep, p.Width(), kMinorSpacing))
        for (long i = 0, n = lines(speedSpan, kMinorSpeedStep); i <= n; ++i)
        {
            const int x = speedX(scale.SpeedMinimum + i * kMinorSpeedStep);
            dc.MoveTo(x, p.top);
            dc.LineTo(x, p.bottom);
        }
    if (ThermoclineFits(scale.DepthMaximum, scale.GridStep, p.Height(), kMinorSpacing))
        for (long i = 0, n = lines(scale.DepthMaximum, scale.GridStep); i <= n; ++i)
        {
            const int y = depthY(i * scale.GridStep);
            dc.MoveTo(p.left, y);
            dc.LineTo(p.right, y);
        }

    dc.SelectObject(&m_AxisPen);
    if (ThermoclineFits(speedSpan, kMajorSpeedStep, p.Width(), kMajorSpacing))
        for (long i = 0, n = lines(speedSpan, kMajorSpeedStep); i <= n; ++i)
        {
            const double v = scale.SpeedMinimum + i * kMajorSpeedStep;
            const int x = speedX(v);
            dc.MoveTo(x, p.top);
            dc.LineTo(x, p.bottom);
            CString label = FormatFigure("%.0lf", v);
            // Written downwards, one character a line, so that neighbours never overlap.
            for (int c = 0; c < label.GetLength(); ++c)
                dc.TextOut(x - 5, p.bottom + 5 + c * h, label.Mid(c, 1));
        }
    if (ThermoclineFits(scale.DepthMaximum, scale.LabelStep, p.Height(), kMajorSpacing))
        for (long i = 0, n = lines(scale.DepthMaximum, scale.LabelStep); i <= n; ++i)
        {
            const double d = i * scale.LabelStep;
            const int y = depthY(d);
            dc.MoveTo(p.left, y);
            dc.LineTo(p.right, y);
            CString label = FormatFigure("%.0lf", d);
            // Each depth label starts 10 pixels per character left of the plot edge and sits 7
            // pixels above its line.
            dc.TextOut(p.left - 10 * label.GetLength(), y - 7, label);
        }
}

void CThermoclineView::DrawCurve(CDC& dc, const ThermoclineScale& scale, CPen& pen, double ThermoclineDef::*value)
{
    const CRect& p = m_Plot;
    const double speedSpan = scale.SpeedMaximum - scale.SpeedMinimum;
    // The member pointer chooses SpeedOfSound or MeanSpeed, so both curves use the same mapping as
    // DrawGrid. Points are joined in profile order, skipping records whose value is not computed
    // or whose depth is not finite. The scale comes from SpeedOfSound alone, so the mean curve may
    // run off the plot, and ThermoclinePixel keeps such coordinates bounded.
    std::vector<POINT> points;
    points.reserve(static_cast<size_t>(m_pProfile->GetSize()));
    for (INT_PTR i = 0; i < m_pProfile->GetSize(); ++i)
    {
        const ThermoclineDef& r = m_pProfile->GetAt(i);
        if (!ThermoclineComputed(r.*value) || !std::isfinite(r.Depth))
            continue;
        points.push_back(POINT{ThermoclinePixel(p.left + (r.*value - scale.SpeedMinimum) * p.Width() / speedSpan),
                               ThermoclinePixel(p.top + r.Depth * p.Height() / scale.DepthMaximum)});
    }
    // One point is no line (as the drawing layer of the system draws it): nothing shows.
    if (points.size() < 2)
        return;
    dc.SelectObject(&pen);
    dc.Polyline(points.data(), static_cast<int>(points.size()));
}

BOOL CThermoclineView::OnEraseBkgnd(CDC*)
{
    // Nothing is erased here: Draw fills the whole client area, so erasing first would only cause
    // flicker.
    return TRUE;
}

int CThermoclineView::OnMouseActivate(CWnd*, UINT, UINT)
{
    // 1 is MA_ACTIVATE, returned without calling CView's handler, so a click activates the window
    // without changing any frame's active view.
    return 1;
}
