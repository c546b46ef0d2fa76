// What reading long texts costs: a DXF drawing of many entities read whole (section by section,
// as the loader thread reads it), and a shape's projection text that is mostly one long
// parameter list. Each at several sizes, with the fitted growth: both must grow with the
// length of the text, not with its square. And a folder of many small drawings opened one by
// one, whose time must grow with the number of files, not with its square. The unit tests check what is read; the times are
// here.
#include "features/Dxf.h"
#include "features/Shape.h"
#include "platform/core/Path.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <string>

namespace
{
// A drawing of `entities` LINE and LWPOLYLINE entities, alternately, behind a header.
QByteArray Drawing(int entities)
{
    QByteArray text = "  0\r\nSECTION\r\n  2\r\nHEADER\r\n  9\r\n$EXTMIN\r\n 10\r\n0\r\n 20\r\n0\r\n"
                      "  9\r\n$EXTMAX\r\n 10\r\n100000\r\n 20\r\n100000\r\n  0\r\nENDSEC\r\n"
                      "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n";
    char entity[256];
    for (int i = 0; i < entities; ++i)
    {
        if (i % 2 == 0)
            std::snprintf(
                entity, sizeof entity,
                "  0\r\nLINE\r\n  8\r\nWALLS\r\n 62\r\n%d\r\n 10\r\n%d.5\r\n 20\r\n%d.0\r\n 11\r\n%d.5\r\n"
                " 21\r\n%d.0\r\n",
                1 + i % 200, i, i, i + 3, i + 1);
        else
            std::snprintf(
                entity, sizeof entity,
                "  0\r\nLWPOLYLINE\r\n  8\r\nKERBS\r\n 90\r\n2\r\n 70\r\n0\r\n 10\r\n%d\r\n 20\r\n5\r\n"
                " 10\r\n%d\r\n 20\r\n6\r\n",
                i, i + 4);
        text += entity;
    }
    return text + "  0\r\nENDSEC\r\n  0\r\nEOF\r\n";
}

void BM_DxfRead(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString file = QDir(folder.path()).filePath("bench.dxf");
    const QByteArray text = Drawing(static_cast<int>(state.range(0)));
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size())
    {
        state.SkipWithError("the drawing could not be written");
        return;
    }
    out.close();
    const CString path = WindowsPathFromLinux(file);
    for (auto _ : state)
    {
        CDxf dxf;
        if (!dxf.Open(path))
        {
            state.SkipWithError("the drawing did not open");
            break;
        }
        while (dxf.ReadSection())
        {
        }
        dxf.Close();
        if (dxf.m_Entities.GetCount() != state.range(0))
            state.SkipWithError("the drawing was not read whole");
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * text.size());
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_DxfRead)->RangeMultiplier(4)->Range(6250, 100000)->Unit(benchmark::kMillisecond)->Complexity();

// `files` small drawings in one folder, each opened and read whole, as a user's folder of
// survey drawings is loaded: the time a file must not grow with the files beside it.
void BM_DxfFolder(benchmark::State& state)
{
    QTemporaryDir folder;
    const int files = static_cast<int>(state.range(0));
    const QByteArray text = Drawing(4);
    CStringArray paths;
    for (int i = 0; i < files; ++i)
    {
        const QString file = QDir(folder.path()).filePath(QString::asprintf("Drawing%04d.dxf", i));
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size())
        {
            state.SkipWithError("a drawing could not be written");
            return;
        }
        paths.Add(WindowsPathFromLinux(file));
    }
    for (auto _ : state)
    {
        for (INT_PTR i = 0; i < paths.GetSize(); ++i)
        {
            CDxf dxf;
            if (!dxf.Open(paths[i]))
            {
                state.SkipWithError("a drawing did not open");
                return;
            }
            while (dxf.ReadSection())
            {
            }
            dxf.Close();
        }
    }
    state.counters["s_per_file"] = benchmark::Counter(double(files), benchmark::Counter::kIsIterationInvariantRate |
                                                                                   benchmark::Counter::kInvert);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_DxfFolder)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void BM_ProjectionText(benchmark::State& state)
{
    std::string text =
        "PROJCS[\"Long\",GEOGCS[\"GCS_WGS_1984\",SPHEROID[\"WGS_1984\",6378137.0,298.257223563]],"
        "PROJECTION[\"Transverse_Mercator\"],";
    while (text.size() < static_cast<size_t>(state.range(0)))
        text += "PARAMETER[\"False_Northing\",0.0],";
    text += "PARAMETER[\"Scale_Factor\",0.9996]]";
    for (auto _ : state)
    {
        CShape shape;
        shape.ParseProjectionText(text.c_str());
        benchmark::DoNotOptimize(shape.m_Projection.m_ScaleFactor);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * static_cast<int64_t>(text.size()));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ProjectionText)
    ->RangeMultiplier(4)
    ->Range(125000, 2000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
} // namespace
