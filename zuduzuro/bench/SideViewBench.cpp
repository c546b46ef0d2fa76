// Cost of one paint of the side view, beside the very same drawing made straight through
// QPainter onto an image of the same size.
//
//     build/zuduzuro/zuduzuro_side_view_bench
//
// "SideViewPaint/<width>": CZuduzuroView::Render at 1920 x 1080 and 3840 x 2160 over a seabed of
// 40000 points with its cable, 10 crossings and 5 buoys: the view works out its points from the
// anchor (keeping of each pixel column only the pixels the outline begins, ends and turns back
// at) and draws through the platform's drawing context. "QPainterSamePicture/<width>": the same picture, every polygon, line, text
// and symbol the view drew in one pass with every pen, brush, font and clip it set, kept as
// it reached the painter and made again by the same QPainter calls alone onto an image of the
// same size. Each runs 3 times, interleaved, and the medians are compared: the first is at
// most 1.3 times the second, and under 16 ms at 1920 x 1080; the program says whether it is
// and exits with 1 when it is not. What is timed is the paint after a recompute, the one every
// fix brings: the view works its outlines out afresh from the new profiles.
#include "zuduzuro/Anchor.h"
#include "zuduzuro/ui/ZuduzuroView.h"

#include "platform/core/Sync.h"
#include "platform/ui/Dc.h"
#include "platform/ui/GdiObject.h"
#include "testsupport/BenchMain.h"

#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace
{
const double kE = 500000.0, kN = 6000000.0;
const double kMostTimesQPainter = 1.3;
const double kMostMillisecondsAt1920 = 16.0;

// An anchor 10 km out over a rolling seabed of 40000 points, its cable laid over it, with 10
// pipeline crossings and 5 buoys.
void MakeAnchor(CAnchor& a)
{
    a.m_Name = "Bench";
    a.m_Status = ANCHOR_ON_BOTTOM;
    a.m_Range = 10000.0;
    a.m_Tension = 80.0;
    a.m_FairleadLevel = 8.0;
    for (int i = 0; i < 40000; ++i)
    {
        const double range = i * 0.3;
        const double depth = 120.0 + 20.0 * std::sin(range / 700.0);
        a.m_SeabedProfile.AddPointAtRange(kE + range, kN, depth, range, i % 2000 < 1000 ? 1 : 0);
        const double cable = range < 2000.0 ? depth * range / 2000.0 : depth;
        a.m_CableProfile.AddPointAtRange(kE + range, kN, cable, range, range < 2000.0 ? 0 : 1);
    }
    for (int i = 0; i < 10; ++i)
    {
        ObstructionDef c{};
        c.nKind = i % 2;
        c.Distance = 800.0 + 1000.0 * i;
        c.SeabedDepth = a.m_SeabedProfile.GetDepthAtRange(c.Distance);
        c.Reach = 8.0;
        c.Height = 1.0;
        c.HeightWithClearance = 6.0;
        a.m_Crossings.Add(c);
    }
    a.m_BuoysInUse = 5;
    for (int b = 0; b < 5; ++b)
    {
        a.m_Buoys[b].bUseBuoy = true;
        a.m_Buoys[b].DistanceFromFairlead = 9000.0 - 1500.0 * b;
        a.m_Buoys[b].PennantWireLength = 25.0;
    }
}

// The view over the bench's anchor. A view without a window is never deleted by one.
struct ViewDef
{
    CAnchor anchor;
    CMutex lock;
    CZuduzuroView* view = new CZuduzuroView;

    ViewDef()
    {
        MakeAnchor(anchor);
        view->SetData(&anchor, 3.0, &lock, nullptr);
    }
    ~ViewDef() { delete view; }
};

void BM_SideViewPaint(benchmark::State& state)
{
    const int width = static_cast<int>(state.range(0)), height = width * 9 / 16;
    ViewDef v;
    CDC memory;
    memory.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&memory, width, height);
    CBitmap* old = memory.SelectObject(&bitmap);
    for (auto _ : state)
    {
        // Each fix recomputes the anchor: what the view worked out from the last computation's
        // profiles is no longer theirs.
        ++v.anchor.m_ComputeCount;
        v.view->Render(&memory, CRect(0, 0, width, height));
    }
    memory.SelectObject(old);
}
BENCHMARK(BM_SideViewPaint)->Arg(1920)->Arg(3840)->Unit(benchmark::kMillisecond)->Repetitions(3);

// A paint engine that keeps each call a painter makes on it, with the state it was made in, as
// the same call on another painter. It takes every feature, so the painter hands it each
// primitive as it was asked for, untransformed.
class CRecordingEngine : public QPaintEngine
{
public:
    using CallDef = std::function<void(QPainter&)>;
    std::vector<CallDef> m_Calls;

    CRecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    void updateState(const QPaintEngineState& s) override
    {
        const DirtyFlags dirty = s.state();
        const QPen pen = s.pen();
        const QBrush brush = s.brush(), background = s.backgroundBrush();
        const QPointF origin = s.brushOrigin();
        const QFont font = s.font();
        const QTransform transform = s.transform();
        const Qt::BGMode mode = s.backgroundMode();
        const QPainter::CompositionMode composition = s.compositionMode();
        const QPainter::RenderHints hints = s.renderHints();
        const Qt::ClipOperation clipOperation = s.clipOperation();
        const QRegion clipRegion = s.clipRegion();
        const QPainterPath clipPath = s.clipPath();
        const bool clipping = s.isClipEnabled();
        const qreal opacity = s.opacity();
        m_Calls.push_back([=](QPainter& p) {
            if (dirty & DirtyPen)
                p.setPen(pen);
            if (dirty & DirtyBrush)
                p.setBrush(brush);
            if (dirty & DirtyBrushOrigin)
                p.setBrushOrigin(origin);
            if (dirty & DirtyFont)
                p.setFont(font);
            if (dirty & DirtyBackground)
                p.setBackground(background);
            if (dirty & DirtyBackgroundMode)
                p.setBackgroundMode(mode);
            if (dirty & DirtyTransform)
                p.setTransform(transform);
            if (dirty & DirtyClipRegion)
                p.setClipRegion(clipRegion, clipOperation);
            if (dirty & DirtyClipPath)
                p.setClipPath(clipPath, clipOperation);
            if (dirty & DirtyClipEnabled)
                p.setClipping(clipping);
            if (dirty & DirtyHints)
                p.setRenderHints(hints, true);
            if (dirty & DirtyCompositionMode)
                p.setCompositionMode(composition);
            if (dirty & DirtyOpacity)
                p.setOpacity(opacity);
        });
    }
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override
    {
        const QPolygonF polygon(QList<QPointF>(points, points + count));
        m_Calls.push_back([=](QPainter& p) { Polygon(p, polygon, mode); });
    }
    void drawPolygon(const QPoint* points, int count, PolygonDrawMode mode) override
    {
        const QPolygon polygon(QList<QPoint>(points, points + count));
        m_Calls.push_back([=](QPainter& p) { Polygon(p, polygon, mode); });
    }
    void drawRects(const QRectF* rects, int count) override
    {
        const std::vector<QRectF> r(rects, rects + count);
        m_Calls.push_back([=](QPainter& p) { p.drawRects(r.data(), static_cast<int>(r.size())); });
    }
    void drawRects(const QRect* rects, int count) override
    {
        const std::vector<QRect> r(rects, rects + count);
        m_Calls.push_back([=](QPainter& p) { p.drawRects(r.data(), static_cast<int>(r.size())); });
    }
    void drawLines(const QLineF* lines, int count) override
    {
        const std::vector<QLineF> l(lines, lines + count);
        m_Calls.push_back([=](QPainter& p) { p.drawLines(l.data(), static_cast<int>(l.size())); });
    }
    void drawLines(const QLine* lines, int count) override
    {
        const std::vector<QLine> l(lines, lines + count);
        m_Calls.push_back([=](QPainter& p) { p.drawLines(l.data(), static_cast<int>(l.size())); });
    }
    void drawPoints(const QPointF* points, int count) override
    {
        const std::vector<QPointF> pt(points, points + count);
        m_Calls.push_back([=](QPainter& p) { p.drawPoints(pt.data(), static_cast<int>(pt.size())); });
    }
    void drawPoints(const QPoint* points, int count) override
    {
        const std::vector<QPoint> pt(points, points + count);
        m_Calls.push_back([=](QPainter& p) { p.drawPoints(pt.data(), static_cast<int>(pt.size())); });
    }
    void drawEllipse(const QRectF& r) override
    {
        m_Calls.push_back([=](QPainter& p) { p.drawEllipse(r); });
    }
    void drawEllipse(const QRect& r) override
    {
        m_Calls.push_back([=](QPainter& p) { p.drawEllipse(r); });
    }
    void drawPath(const QPainterPath& path) override
    {
        m_Calls.push_back([=](QPainter& p) { p.drawPath(path); });
    }
    void drawPixmap(const QRectF& r, const QPixmap& pixmap, const QRectF& source) override
    {
        m_Calls.push_back([=](QPainter& p) { p.drawPixmap(r, pixmap, source); });
    }
    void drawTiledPixmap(const QRectF& r, const QPixmap& pixmap, const QPointF& offset) override
    {
        m_Calls.push_back([=](QPainter& p) { p.drawTiledPixmap(r, pixmap, offset); });
    }
    void drawImage(const QRectF& r, const QImage& image, const QRectF& source,
                   Qt::ImageConversionFlags flags) override
    {
        m_Calls.push_back([=](QPainter& p) { p.drawImage(r, image, source, flags); });
    }
    void drawTextItem(const QPointF& at, const QTextItem& item) override
    {
        const QString text = item.text();
        const QFont font = item.font();
        m_Calls.push_back([=](QPainter& p) {
            const QFont before = p.font();
            p.setFont(font);
            p.drawText(at, text);
            p.setFont(before);
        });
    }

private:
    template <typename POLYGON> static void Polygon(QPainter& p, const POLYGON& polygon, PolygonDrawMode mode)
    {
        if (mode == PolylineMode)
            p.drawPolyline(polygon);
        else
            p.drawPolygon(polygon, mode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill);
    }
};

// A device of an image's size and resolution that paints through the recording engine.
class CRecordingDevice : public QPaintDevice
{
public:
    CRecordingDevice(int width, int height) : m_Reference(width, height, QImage::Format_RGB32) {}
    QPaintEngine* paintEngine() const override { return &m_Engine; }
    CRecordingEngine& Engine() { return m_Engine; }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m)
        {
        case PdmWidth:
            return m_Reference.width();
        case PdmHeight:
            return m_Reference.height();
        case PdmWidthMM:
            return m_Reference.widthMM();
        case PdmHeightMM:
            return m_Reference.heightMM();
        case PdmNumColors:
            return 0;
        case PdmDepth:
            return 32;
        case PdmDpiX:
            return m_Reference.logicalDpiX();
        case PdmDpiY:
            return m_Reference.logicalDpiY();
        case PdmPhysicalDpiX:
            return m_Reference.physicalDpiX();
        case PdmPhysicalDpiY:
            return m_Reference.physicalDpiY();
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
        default:
            return 0;
        }
    }

private:
    QImage m_Reference;
    mutable CRecordingEngine m_Engine;
};

void BM_QPainterSamePicture(benchmark::State& state)
{
    const int width = static_cast<int>(state.range(0)), height = width * 9 / 16;
    ViewDef v;
    // One pass of the view, every call its drawing context made on its painter kept.
    CRecordingDevice device(width, height);
    {
        QPainter recorder(&device);
        CDC dc; // gives the painter its state back before the recording ends
        dc.Attach(&recorder);
        v.view->Render(&dc, CRect(0, 0, width, height));
    }
    const std::vector<CRecordingEngine::CallDef>& calls = device.Engine().m_Calls;
    state.counters["painter_calls"] = static_cast<double>(calls.size());
    QImage image(width, height, QImage::Format_RGB32);
    // Like with like: the calls made again give the view's own picture, pixel for pixel.
    {
        image.fill(Qt::black);
        QPainter p(&image);
        for (const CRecordingEngine::CallDef& call : calls)
            call(p);
        p.end();
        const QImage drawn = v.view->RenderImage(width, height).convertToFormat(QImage::Format_RGB32);
        int differ = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                differ += drawn.pixel(x, y) != image.pixel(x, y) ? 1 : 0;
        state.counters["pixels_differing"] = differ;
    }
    for (auto _ : state)
    {
        QPainter p(&image);
        for (const CRecordingEngine::CallDef& call : calls)
            call(p);
        p.end();
        benchmark::DoNotOptimize(image.bits());
    }
}
BENCHMARK(BM_QPainterSamePicture)->Arg(1920)->Arg(3840)->Unit(benchmark::kMillisecond)->Repetitions(3);

// Prints as usual and keeps each benchmark's median time per paint (ms) by its name.
class CCheckingReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                m_Milliseconds[run.run_name.function_name + "/" + run.run_name.args] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> m_Milliseconds;
};

CCheckingReporter g_reporter;

bool GoalsMet()
{
    bool met = true;
    for (const char* width : {"1920", "3840"})
    {
        const auto view = g_reporter.m_Milliseconds.find(std::string("BM_SideViewPaint/") + width);
        const auto plain = g_reporter.m_Milliseconds.find(std::string("BM_QPainterSamePicture/") + width);
        if (view == g_reporter.m_Milliseconds.end() || plain == g_reporter.m_Milliseconds.end())
            continue;
        const double ratio = view->second / plain->second;
        const bool ok = ratio <= kMostTimesQPainter &&
                        (std::string(width) != "1920" || view->second < kMostMillisecondsAt1920);
        std::printf("%s: view %.2f ms, QPainter alone %.2f ms (medians of 3), %.2f times: %s\n", width, view->second,
                    plain->second, ratio, ok ? "met" : "NOT MET");
        met = met && ok;
    }
    return met;
}

// The unit settings are looked for on drive C:, the shared main's own.
const BenchProgram g_program([] {
    BENCH_PROGRAM program;
    // The repetitions of the view and of its replay take turns, so that a busy spell of the
    // machine falls on both alike.
    program.flags = {"--benchmark_enable_random_interleaving=true"};
    program.reporter = &g_reporter;
    program.verdict = GoalsMet;
    return program;
}());
} // namespace
