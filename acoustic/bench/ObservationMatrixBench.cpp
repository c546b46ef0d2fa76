// The observation matrix rebuilt whole, for networks of 50 to 400 stations with every
// observation used (400 stations: 2 000 rows by 802 columns), beside a plain Qt item model
// filled with the same texts: the floor that the list's own work adds to. ListEdit: one
// observed range edited and the matrix brought up to date, as the frame does after each edit
// (the network no longer adjusted), against ListFill's whole rebuild. ListAdjust: every
// residual changed, as a new adjustment leaves them, and the matrix brought up to date and
// painted on screen, as the frame does after each adjustment.

#include "acoustic/panes/NetworkObservationsListCtrl.h"
#include "calibration/Network.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/ImageList.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QStandardItemModel>

#include <memory>
#include <utility>

namespace
{
CNetwork MakeNetwork(int stations)
{
    CNetwork network;
    CNetwork::StationList list;
    list.SetSize(stations);
    for (int i = 0; i < stations; ++i)
    {
        CNetworkStation& s = list.ElementAt(i);
        s.m_Name.Format("S%03d", i);
        s.m_Status = i < 3 ? STATION_FIXED : STATION_FREE;
        s.m_GivenE = 500000.0 + 37.0 * (i % 17);
        s.m_GivenN = 6000000.0 + 41.0 * (i / 17);
    }
    network.AddStations(std::move(list));
    network.ComputeObservations();
    for (int i = 0; i < stations; ++i)
        for (int j = 0; j < stations; ++j)
            if (i != j)
            {
                NetworkObservationDef& o = network.ElementAt(i).ElementAt(j);
                o.ObservedRange = o.ComputedRange + 0.01 * j;
                o.UseRange = 1;
                o.ObservedBearing = o.ComputedBearing + 0.001 * j;
                o.UseBearing = 1;
            }
    network.ComputeObservations();
    // Adjusted: five rows a station, the residuals shown too.
    network.m_Result = 1;
    return network;
}

CString Number(double value)
{
    CString text;
    text.Format("%.2lf", value);
    return text;
}

void ListFill(benchmark::State& state)
{
    CNetwork network = MakeNetwork(static_cast<int>(state.range(0)));
    CFrameWnd host;
    host.Create(nullptr, "Host", WS_OVERLAPPEDWINDOW, CRect(0, 0, 1200, 800));
    CImageList icons;
    CNetworkObservationsListCtrl list;
    list.SetData(&host, &network, &icons);
    list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 1200, 800), &host, 1);
    // The columns are made once, when the stations first show; a rebuild keeps them.
    list.Rebuild();
    for (auto _ : state)
    {
        list.Rebuild();
        benchmark::DoNotOptimize(list.GetItemCount());
    }
    state.counters["rows"] = list.GetItemCount();
}

void ListEdit(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    CNetwork network = MakeNetwork(count);
    network.m_Result = 0;
    CFrameWnd host;
    host.Create(nullptr, "Host", WS_OVERLAPPEDWINDOW, CRect(0, 0, 1200, 800));
    CImageList icons;
    CNetworkObservationsListCtrl list;
    list.SetData(&host, &network, &icons);
    list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 1200, 800), &host, 1);
    list.Fill();
    int edit = 0;
    for (auto _ : state)
    {
        // A different observation each time, in the middle of the matrix and beyond the view.
        const int from = count / 2 + edit % (count / 2);
        const int to = (from + 1 + edit / (count / 2)) % count;
        ++edit;
        NetworkObservationDef& o = network.ElementAt(from).ElementAt(to);
        o.ObservedRange += 0.37;
        o.RangeDifference = o.ObservedRange - o.ComputedRange;
        list.Fill();
        benchmark::DoNotOptimize(list.GetItemCount());
    }
    state.counters["rows"] = list.GetItemCount();
}

void ListAdjust(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    CNetwork network = MakeNetwork(count);
    CFrameWnd host;
    host.Create(nullptr, "Host", WS_OVERLAPPEDWINDOW, CRect(0, 0, 1200, 800));
    host.ShowWindow(SW_SHOW);
    CImageList icons;
    CNetworkObservationsListCtrl list;
    list.SetData(&host, &network, &icons);
    list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 1200, 800), &host, 1);
    list.Fill();
    QApplication::processEvents();
    const CNetwork& view = network;
    double shift = 0.0;
    for (auto _ : state)
    {
        state.PauseTiming();
        shift += 0.001;
        for (int i = 0; i < count; ++i)
            for (int j = 0; j < count; ++j)
            {
                NetworkObservationDef& o = const_cast<NetworkObservationDef&>(view[i][j]);
                o.RangeResidual = shift * (j + 1);
                o.BearingResidual = -shift * (i + 1);
            }
        state.ResumeTiming();
        list.Fill();
        QApplication::processEvents();
        benchmark::DoNotOptimize(list.GetItemCount());
    }
    state.counters["rows"] = list.GetItemCount();
}

// The same headings, row labels, diagonal and values, set item by item into a model.
void ModelFill(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    CNetwork network = MakeNetwork(count);
    QStandardItemModel model;
    for (auto _ : state)
    {
        model.clear();
        const int rows = 5 * count;
        model.setColumnCount(2 + 2 * count);
        model.setRowCount(rows);
        for (int s = 0; s < count; ++s)
        {
            const QString name = QString::fromLatin1(network.GetAt(s).m_Name.GetString());
            model.setHorizontalHeaderItem(2 * s + 2, new QStandardItem(name + "\nRange"));
            model.setHorizontalHeaderItem(2 * s + 3, new QStandardItem(name + "\nBearing"));
            model.setItem(5 * s, 1, new QStandardItem("Observed"));
            model.setItem(5 * s + 1, 0, new QStandardItem(name));
            model.setItem(5 * s + 1, 1, new QStandardItem("Computed"));
            model.setItem(5 * s + 2, 1, new QStandardItem("O-C"));
            model.setItem(5 * s + 3, 1, new QStandardItem("Residual"));
            model.setItem(5 * s + 1, 2 * s + 2, new QStandardItem("-+-"));
            model.setItem(5 * s + 1, 2 * s + 3, new QStandardItem("-+-"));
        }
        for (int i = 0; i < count; ++i)
            for (int j = 0; j < count; ++j)
            {
                if (i == j)
                    continue;
                const NetworkObservationDef& o = network.GetAt(i).GetAt(j);
                const double values[2][4] = {
                    {o.ObservedRange, o.ComputedRange, o.RangeDifference, o.RangeResidual},
                    {o.ObservedBearing, o.ComputedBearing, o.BearingDifference, o.BearingResidual}};
                for (int k = 0; k < 2; ++k)
                    for (int r = 0; r < 4; ++r)
                        model.setItem(5 * i + r, 2 * j + 2 + k,
                                      new QStandardItem(QString::fromLatin1(Number(values[k][r]).GetString())));
            }
        benchmark::DoNotOptimize(model.rowCount());
    }
}

BENCHMARK(ListFill)->Arg(50)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond);
BENCHMARK(ListEdit)->Arg(50)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond);
BENCHMARK(ListAdjust)->Arg(50)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond);
BENCHMARK(ModelFill)->Arg(50)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond);
} // namespace
