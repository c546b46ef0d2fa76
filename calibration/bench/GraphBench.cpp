// CGraph::Draw at 1920 x 1080 on a memory bitmap: a line series of 100 000 points and a
// histogram of 500 bars, each beside the same segments or rectangles drawn straight through
// QPainter on an image of the same size (the floor that the graph's own work adds to).

#include "calibration/ui/Graph.h"

#include "platform/ui/Dc.h"
#include "platform/ui/GdiObject.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include <cmath>
#include <random>
#include <vector>

namespace
{
// The CGraph bitmap and the QImage share this size, so each pair paints the same area.
const int kWidth = 1920;
const int kHeight = 1080;

// A random walk of n points, x 0 .. n - 1.
CXYArray Walk(int n)
{
    // A fixed seed gives every run the same walk, whose y is the running sum of unit-normal steps.
    std::mt19937 random(42u);
    std::normal_distribution<double> step(0.0, 1.0);
    CXYArray data;
    data.SetSize(n);
    double y = 0.0;
    for (int i = 0; i < n; ++i)
    {
        y += step(random);
        data[i] = tagXY{static_cast<double>(i), y};
    }
    return data;
}

struct Scene
{
    CGraph graph;
    CXYArray data;
    CDC dc;
    CBitmap bitmap;

    Scene(int mode, CXYArray points) : data(std::move(points))
    {
        graph.mode = mode;
        auto* x = new CGraphAxis;
        auto* y = new CGraphAxis;
        y->vertical = 1;
        x->position = 1;
        x->autoStep = y->autoStep = 1;
        // With autoStep on and min equal to max, the range is taken from the data.
        x->min = x->max = y->min = y->max = 0.0; // ranges from the data
        graph.horizontalAxes.AddTail(x);
        graph.verticalAxes.AddTail(y);
        // The series is tied to both axes so that Pixels can read their min and scale.
        CGraphSeries* s = graph.AddSeries(&data);
        s->horizontalAxis = x;
        s->verticalAxis = y;
        // A memory DC with a kWidth by kHeight bitmap selected into it, so Draw renders
        // off-screen.
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateCompatibleBitmap(&dc, kWidth, kHeight);
        dc.SelectObject(&bitmap);
        // This first draw sets plotArea and the axes' min and scale before Pixels reads them, and
        // keeps that set-up out of the timed loop.
        Draw();
    }
    void Draw() { graph.Draw(&dc, CRect(0, 0, kWidth, kHeight)); }
};

// The pixel points of the scene's series, as the graph computes them.
std::vector<QPoint> Pixels(const Scene& scene)
{
    // The head of the list is the only series the Scene added.
    const CGraphSeries* s = static_cast<const CGraphSeries*>(scene.graph.seriesList.GetHead());
    const CRect p = scene.graph.plotArea;
    std::vector<QPoint> points;
    for (INT_PTR i = 0; i < scene.data.GetSize(); ++i)
    {
        const tagXY& v = scene.data[i];
        // Maps data to pixels the way the axes do, with y flipped up from the plot's bottom; the
        // cast truncates. A point with v.x - min = 50 and scale 2 lands 100 px right of p.left.
        points.emplace_back(
            static_cast<int>(p.left + (v.x - s->horizontalAxis->min) * s->horizontalAxis->scale),
            static_cast<int>(p.bottom - (v.y - s->verticalAxis->min) * s->verticalAxis->scale));
    }
    return points;
}

void GraphLines(benchmark::State& state)
{
    Scene scene(GRAPH_LINES, Walk(100000));
    for (auto _ : state)
        scene.Draw();
}

void PainterLines(benchmark::State& state)
{
    Scene scene(GRAPH_LINES, Walk(100000));
    const std::vector<QPoint> points = Pixels(scene);
    // The image is made once; each iteration clears it to white and draws again, as the graph
    // repaints.
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (auto _ : state)
    {
        QPainter painter(&image);
        painter.fillRect(image.rect(), Qt::white);
        painter.setPen(QPen(QColor(0, 0, 255), 1));
        // 100 000 points give 99 999 segments.
        for (size_t i = 1; i < points.size(); ++i)
            painter.drawLine(points[i - 1], points[i]);
    }
}

CXYArray Histogram(int bars)
{
    CXYArray data;
    for (int i = 0; i < bars; ++i)
        data.Add(
            tagXY{static_cast<double>(i), 100.0 * std::exp(-std::pow((i - bars / 2.0) / (bars / 6.0), 2))});
    return data;
}

void GraphBars(benchmark::State& state)
{
    Scene scene(GRAPH_BARS, Histogram(500));
    for (auto _ : state)
        scene.Draw();
}

void PainterBars(benchmark::State& state)
{
    Scene scene(GRAPH_BARS, Histogram(500));
    const std::vector<QPoint> points = Pixels(scene);
    const CRect p = scene.graph.plotArea;
    // Leaves 4 px of gap per bar and shares the rest of the width, but never goes below 1. With a
    // plot 1800 px wide, (1800 - 2000) / 500 truncates to 0, so each bar is 1 px wide.
    const int width = std::max(1, (p.Width() - 4 * 500) / 500);
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (auto _ : state)
    {
        QPainter painter(&image);
        painter.fillRect(image.rect(), Qt::white);
        painter.setPen(QPen(Qt::black, 1));
        for (const QPoint& top : points)
        {
            // Each bar starts 2 px right of its point and reaches the plot's bottom; the outline
            // has three sides and no bottom edge.
            const QRect bar(top.x() + 2, top.y(), width, p.bottom - top.y());
            painter.fillRect(bar, QColor(0, 0, 255));
            painter.drawLine(bar.topLeft(), bar.bottomLeft());
            painter.drawLine(bar.topLeft(), bar.topRight());
            painter.drawLine(bar.topRight(), bar.bottomRight());
        }
    }
}

BENCHMARK(GraphLines)->Unit(benchmark::kMillisecond);
BENCHMARK(PainterLines)->Unit(benchmark::kMillisecond);
BENCHMARK(GraphBars)->Unit(benchmark::kMillisecond);
BENCHMARK(PainterBars)->Unit(benchmark::kMillisecond);
} // namespace
