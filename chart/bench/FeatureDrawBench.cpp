// The chart view's drawing of a 100 000-point pipeline with its corridor, and of a terrain
// model's coverage, on a 1920 × 1080 bitmap, beside QPainter::drawPolyline of the pipeline's
// own screen points in the same run.
#include "chart/view/GridView.h"
#include "features/Dig.h"
#include "features/DigList.h"
#include "features/Dtm.h"
#include "platform/ui/FrameWnd.h"
#include "features/PipelineList.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
// Pixel size shared by the view's bitmap, the window and the Qt images, so both sides of each
// comparison fill the same area.
constexpr int kWidth = 1920, kHeight = 1080;
constexpr int kPoints = 100000;
// The grid origin the plot is placed on; every feature is built relative to it, so the pipeline's
// eastings run from origin −1000 to origin +1000.
constexpr double kOriginE = 500000.0, kOriginN = 6000000.0;

// A view at 1:5000 (0.8 pixels a metre on a 4-pixels-a-millimetre screen) drawing on a
// bitmap of the benchmark's size, its scale and extents set by one grid drawing.
struct Scene
{
    CGridView view;
    CBitmap bitmap;
    CBitmap* previous = nullptr;

    Scene()
    {
        CDC::SetScreenSize(1000, 800);
        CDC::SetPixelsPerMillimetre(4.0);
        CGridPlot& plot = *view.GetPlot();
        // A memory DC with the benchmark's bitmap selected into it; the previous bitmap is kept so
        // the destructor can put it back.
        plot.CreateCompatibleDC(nullptr);
        bitmap.CreateCompatibleBitmap(&plot, kWidth, kHeight);
        previous = plot.SelectObject(&bitmap);
        // At the 0.8 pixels a metre given above, the 2000 m pipeline spans 1600 of the 1920
        // columns and its 650 m of waves and corridor about 520 of the 1080 rows, so the whole
        // feature falls on the bitmap.
        plot.scaleIndex = 14;
        plot.tickMode = TICK_NONE;
        plot.originE = kOriginE;
        plot.originN = kOriginN;
        // Drawn once here and not in the timed loops, so the loops time only the feature drawing.
        plot.DrawGrid(CRect(0, 0, kWidth, kHeight));
    }
    // Runs before the members are destroyed, so the bitmap is no longer selected when its own
    // destructor runs.
    ~Scene() { view.GetPlot()->SelectObject(previous); }
};

// A pipeline that waves across the view, 2000 m long, 300 m either side of the centre, with
// a corridor of 25 m each side.
std::unique_ptr<CPipeline> WavyPipeline()
{
    auto pipeline = std::make_unique<CPipeline>();
    pipeline->m_Use = true;
    pipeline->m_DisplayCorridor = true;
    pipeline->m_PortCorridor = 25.0;
    pipeline->m_StarboardCorridor = 25.0;
    pipeline->m_CorridorPen = tagPen{0, 1, 0x008000, -2};
    pipeline->m_PipelinePen = tagPen{0, 1, 0x0000FF, -2};
    for (int i = 0; i < kPoints; ++i)
    {
        // Dividing by kPoints − 1 puts the first point at t = 0 and the last at exactly t = 1.
        const double t = static_cast<double>(i) / (kPoints - 1);
        PipelineDef point{};
        point.Easting = kOriginE - 1000.0 + 2000.0 * t;
        // sin(40πt) gives 20 whole waves along the 2000 m, one every 100 m of easting, or 5000
        // points each.
        point.Northing = kOriginN + 300.0 * std::sin(t * 40.0 * M_PI);
        // Corridor points sit 25 m north and south of each point, matching the 25 m corridor
        // widths set above.
        point.PortCorridor = tagXY{point.Easting, point.Northing + 25.0};
        point.StarboardCorridor = tagXY{point.Easting, point.Northing - 25.0};
        pipeline->Add(point);
    }
    return pipeline;
}

void BM_DrawPipelines(benchmark::State& state)
{
    Scene scene;
    std::unique_ptr<CPipeline> pipeline = WavyPipeline();
    // Argument 1 with the corridor (its polygon and both edges), 0 the line alone.
    pipeline->m_DisplayCorridor = state.range(0) != 0;
    CPipelineList list;
    // The list is given the raw pointer; the unique_ptr keeps ownership.
    list.Add(pipeline.get());
    for (auto _ : state)
        scene.view.DrawPipelines(&list);
    // Emptied before returning so the list no longer refers to the pipeline when either is
    // destroyed.
    list.RemoveAll();
}
BENCHMARK(BM_DrawPipelines)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_QtDrawPolyline(benchmark::State& state)
{
    Scene scene;
    std::unique_ptr<CPipeline> pipeline = WavyPipeline();
    std::vector<QPoint> points;
    for (INT_PTR i = 0; i < pipeline->GetSize(); ++i)
    {
        // Converted once before the loop with the same plot, so the loop times only Qt's drawing
        // of the same screen points.
        const POINT p = scene.view.GetPlot()->GridToScreenPoint(pipeline->GetAt(i).Easting, pipeline->GetAt(i).Northing);
        points.emplace_back(p.x, p.y);
    }
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    // Filled only once, unlike the whole-paint comparison below, which clears the image on every
    // iteration.
    image.fill(Qt::black);
    for (auto _ : state)
    {
        // A new painter each iteration, so beginning and ending the paint are timed too.
        QPainter painter(&image);
        painter.setPen(QPen(Qt::red, 1));
        painter.drawPolyline(points.data(), static_cast<int>(points.size()));
    }
}
BENCHMARK(BM_QtDrawPolyline)->Unit(benchmark::kMillisecond);

void BM_DrawDtm(benchmark::State& state)
{
    Scene scene;
    // 2400 × 1400 m of 2 m cells covering the view, every node known.
    CDtm dtm;
    dtm.m_bDisplayCoverage = true;
    dtm.m_FileName[0] = "C:\\terrain.xyz";
    dtm.m_Pen[0] = tagPen{0, 1, 0x00FF00, -2};
    dtm.m_Header.EastingMin = kOriginE - 1200.0;
    dtm.m_Header.NorthingMin = kOriginN - 700.0;
    dtm.m_Header.CellSize = 2.0;
    // 1201 × 701 nodes at 2 m span 1200 × 2 = 2400 m by 700 × 2 = 1400 m, from origin −1200/−700
    // to +1200/+700.
    dtm.m_Header.Columns = 1201;
    dtm.m_Header.Rows = 701;
    // The grid is sized from the header, so the header must be filled in first.
    if (!dtm.AllocateGrid())
    {
        state.SkipWithError("no terrain grid");
        return;
    }
    for (int i = 0; i < 1201 * 701; ++i)
        dtm.m_pCells[i] = 2500;
    // The extent is minimum easting, minimum northing, maximum easting, maximum northing, matching
    // the header's 2400 × 1400 m span.
    double* extent = dtm.m_Header.Extent[0];
    extent[0] = kOriginE - 1200.0, extent[1] = kOriginN - 700.0, extent[2] = kOriginE + 1200.0;
    extent[3] = kOriginN + 700.0;
    for (auto _ : state)
        scene.view.DrawDtm(&dtm);
}
BENCHMARK(BM_DrawDtm)->Unit(benchmark::kMillisecond);
} // namespace
// A whole paint: a 1 000 000-point DIG (lines of 1000 points in three colours) and the
// pipeline with its corridor, into a 1920 × 1080 window, beside QPainter drawing the same
// screen points as polylines with the same pens.
struct PaintScene
{
    CFrameWnd* frame = new CFrameWnd;
    CGridView* view = new CGridView;
    CMutex mutex;
    CDig dig;
    CDigList digs;
    std::unique_ptr<CPipeline> pipeline = WavyPipeline();
    CPipelineList pipelines;
    bool made = false;

    PaintScene()
    {
        CDC::SetScreenSize(1000, 800);
        CDC::SetPixelsPerMillimetre(4.0);
        // The view is created only when the frame was; if either fails, made stays false, the rest
        // of the set-up is skipped and the destructor destroys no window.
        made = frame->Create(nullptr, "Paint") && view->Create(frame, static_cast<CChartexaStatusBar*>(nullptr));
        if (!made)
            return;
        view->MoveWindow(0, 0, kWidth, kHeight);
        view->SetMutex(&mutex);
        CGridPlot& plot = *view->GetPlot();
        plot.scaleIndex = 14;
        plot.tickMode = TICK_NONE;
        plot.trackObject = 0;
        plot.originE = kOriginE;
        plot.originN = kOriginN;
        dig.SetShown(true);
        dig.SetSize(1000000);
        for (int i = 0; i < 1000000; ++i)
        {
            const int lineNo = i / 1000, k = i % 1000;
            const int16_t code = static_cast<int16_t>(2 + lineNo % 3);
            dig.ElementAt(i) = BinaryDigDef{kOriginE - 1100.0 + 2.2 * k, kOriginN - 650.0 + 1.3 * lineNo + 20.0 * std::sin(k * 0.05),
                                            static_cast<int16_t>(k == 0 ? -code : code)};
        }
        digs.AddTail(&dig);
        view->SetDigList(&digs);
        pipelines.Add(pipeline.get());
        view->SetPipelineList(&pipelines);
        CDC* dc = view->GetDC();
        // One untimed draw before the benchmark, so the scale is set before the first timed paint.
        view->OnDraw(dc); // the scale for the feature layers
        view->ReleaseDC(dc);
    }
    ~PaintScene()
    {
        // The lists are emptied before the members they refer to are destroyed.
        digs.RemoveAll();
        pipelines.RemoveAll();
        if (made)
            frame->DestroyWindow();
    }
};

void BM_Paint(benchmark::State& state)
{
    PaintScene scene;
    if (!scene.made)
    {
        state.SkipWithError("no window");
        return;
    }
    // One DC is taken for every iteration, so getting and releasing it is not timed.
    CDC* dc = scene.view->GetDC();
    for (auto _ : state)
        scene.view->OnDraw(dc);
    scene.view->ReleaseDC(dc);
}
BENCHMARK(BM_Paint)->Unit(benchmark::kMillisecond);

void BM_QtPaintPolylines(benchmark::State& state)
{
    PaintScene scene;
    const CGridPlot& plot = *scene.view->GetPlot();
    // The same screen points: the DIG's lines, the corridor's outline, edges and the line.
    std::vector<std::vector<QPoint>> lines;
    std::vector<QColor> colours;
    for (int lineNo = 0; lineNo < 1000; ++lineNo)
    {
        std::vector<QPoint> points;
        for (int k = 0; k < 1000; ++k)
        {
            const BinaryDigDef& p = scene.dig.GetAt(lineNo * 1000 + k);
            const POINT s = plot.GridToScreenPoint(p.x, p.y);
            points.emplace_back(s.x, s.y);
        }
        lines.push_back(std::move(points));
        // The Qt pens cycle in the same order as the codes 2, 3 and 4 given to the lines.
        colours.push_back(lineNo % 3 == 0 ? Qt::red : lineNo % 3 == 1 ? Qt::yellow : Qt::green);
    }
    std::vector<QPoint> port, starboard, centre;
    for (INT_PTR i = 0; i < scene.pipeline->GetSize(); ++i)
    {
        const PipelineDef& p = scene.pipeline->GetAt(i);
        const POINT a = plot.GridToScreenPoint(p.PortCorridor.x, p.PortCorridor.y);
        const POINT b = plot.GridToScreenPoint(p.StarboardCorridor.x, p.StarboardCorridor.y);
        const POINT c = plot.GridToScreenPoint(p.Easting, p.Northing);
        port.emplace_back(a.x, a.y);
        starboard.emplace_back(b.x, b.y);
        centre.emplace_back(c.x, c.y);
    }
    // The corridor polygon: the port edge forwards, the starboard edge backwards and the first
    // port point again, 200 001 points in all.
    std::vector<QPoint> outline = port;
    outline.insert(outline.end(), starboard.rbegin(), starboard.rend());
    outline.push_back(port.front());
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (auto _ : state)
    {
        // Cleared on every iteration, so each pass is a whole paint from an empty image, like
        // OnDraw.
        image.fill(Qt::black);
        QPainter painter(&image);
        for (size_t i = 0; i < lines.size(); ++i)
        {
            painter.setPen(QPen(colours[i], 1));
            painter.drawPolyline(lines[i].data(), static_cast<int>(lines[i].size()));
        }
        painter.setPen(QPen(QColor(0, 128, 0), 1));
        painter.drawPolyline(outline.data(), static_cast<int>(outline.size()));
        painter.drawPolyline(port.data(), static_cast<int>(port.size()));
        painter.drawPolyline(starboard.data(), static_cast<int>(starboard.size()));
        painter.setPen(QPen(Qt::red, 1));
        painter.drawPolyline(centre.data(), static_cast<int>(centre.size()));
    }
}
BENCHMARK(BM_QtPaintPolylines)->Unit(benchmark::kMillisecond);
