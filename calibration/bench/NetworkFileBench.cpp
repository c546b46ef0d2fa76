// CNetwork::Load of the largest network file a user can have (MAX_STATIONS stations, every
// range and bearing observed: about half a million observation lines, 13 MB), written by the
// product's own CNetwork::Save, beside a plain reader of the same lines over std::from_chars
// that builds nothing but flat arrays (BM_NetworkFilePlainParse): what the reader's checks,
// its messages and the network it fills add to bare parsing.
// The user waits for the open before seeing the network, and then for an adjustment that
// takes a tenth of a second or so: the open should take no longer than a fifth of a second on
// one core. Before the runs the two readers must agree on every number of the file, bit for
// bit. Pin the run to one core (taskset -c <core>), as the open runs on one thread.

#include "calibration/Network.h"
#include "calibration/NetworkFile.h"
#include "platform/core/Path.h"
#include "testsupport/BenchMain.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace
{
const char kFileName[] = "Bench Full";

// Stations over a square of about 250 m a station, depths 900 to 1100 m, two fixed; every pair
// observed both ways, with the errors of the readings in the numbers.
CNetwork MakeFullNetwork(int count)
{
    std::mt19937 random(4321u);
    const double side = 250.0 * std::sqrt(double(count));
    std::uniform_real_distribution<double> place(0.0, side);
    std::uniform_real_distribution<double> depth(900.0, 1100.0);
    std::normal_distribution<double> noise(0.0, 0.05);
    CNetwork network;
    network.m_FileName = kFileName;
    network.m_SpeedOfSound = 1502.25;
    CNetwork::StationList stations;
    stations.SetSize(count);
    for (int i = 0; i < count; ++i)
    {
        CNetworkStation& s = stations.ElementAt(i);
        s.m_Name.Format("T%d", i + 1);
        s.m_Status = i < 2 ? STATION_FIXED : (i % 7 == 0 ? STATION_FREE_WITH_POSITION : STATION_FREE);
        s.m_GivenE = 400000.0 + place(random);
        s.m_GivenN = 6500000.0 + place(random);
        s.m_GivenDepth = depth(random);
        s.m_PositionSE = i % 7 == 0 ? 2.5 : 1.0;
    }
    network.AddStations(std::move(stations));
    for (int i = 0; i < count; ++i)
        for (int j = 0; j < count; ++j)
        {
            if (i == j)
                continue;
            const CNetworkStation &a = network[i], &b = network[j];
            const double dE = b.m_GivenE - a.m_GivenE, dN = b.m_GivenN - a.m_GivenN,
                         dZ = b.m_GivenDepth - a.m_GivenDepth;
            NetworkObservationDef& o = network.ElementAt(i).ElementAt(j);
            o.ObservedRange = std::sqrt(dE * dE + dN * dN + dZ * dZ) + noise(random);
            o.UseRange = 1;
            o.RangeSE = 0.5;
            double bearing = std::atan2(dE, dN) * 180.0 / M_PI + noise(random);
            if (bearing < 0.0)
                bearing += 360.0;
            o.ObservedBearing = bearing;
            o.UseBearing = 1;
            o.BearingSE = 30.0;
        }
    return network;
}

// What the plain reader keeps: flat arrays, no network.
struct PlainStation
{
    int status;
    std::string_view name;
    double e, n, depth, se;
};
struct PlainObservation
{
    int from, to;
    double observed, se;
};
struct PlainNetwork
{
    std::string text;
    double speed = 0.0;
    std::vector<PlainStation> stations;
    std::vector<PlainObservation> ranges, bearings;
};

std::string ReadWhole(const char* windowsPath)
{
    std::string bytes;
    FILE* file = std::fopen(LinuxPathBytesFromWindows(windowsPath).constData(), "rb");
    if (!file)
        return bytes;
    char block[1 << 16];
    size_t n;
    while ((n = std::fread(block, 1, sizeof block, file)) > 0)
        bytes.append(block, n);
    std::fclose(file);
    return bytes;
}

// The next comma-separated field of `line` from `pos`, blanks in front passed over.
std::string_view NextField(std::string_view line, size_t& pos)
{
    while (pos < line.size() && line[pos] == ' ')
        ++pos;
    const size_t comma = std::min(line.find(',', pos), line.size());
    const std::string_view field = line.substr(pos, comma - pos);
    pos = comma + 1;
    return field;
}

template <typename T> T NumberOf(std::string_view field)
{
    T value{};
    std::from_chars(field.data(), field.data() + field.size(), value);
    return value;
}

// The yardstick: the file's own layout taken on trust, nothing checked.
void PlainParse(PlainNetwork& out)
{
    out.stations.clear();
    out.ranges.clear();
    out.bearings.clear();
    const std::string_view text(out.text);
    int section = -1;
    int settings = 0;
    for (size_t start = 0; start < text.size();)
    {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (!line.empty() && line[0] == '[')
        {
            ++section;
            continue;
        }
        size_t pos = 0;
        if (section < 0)
        {
            if (++settings == 2)
            {
                pos = line.find('=') + 1;
                out.speed = NumberOf<double>(NextField(line, pos));
            }
            continue;
        }
        if (section == 0)
        {
            PlainStation s;
            s.status = NumberOf<int>(NextField(line, pos));
            s.name = NextField(line, pos);
            s.e = NumberOf<double>(NextField(line, pos));
            s.n = NumberOf<double>(NextField(line, pos));
            s.depth = NumberOf<double>(NextField(line, pos));
            s.se = NumberOf<double>(NextField(line, pos));
            out.stations.push_back(s);
            continue;
        }
        PlainObservation o;
        o.from = NumberOf<int>(NextField(line, pos));
        o.to = NumberOf<int>(NextField(line, pos));
        o.observed = NumberOf<double>(NextField(line, pos));
        o.se = NumberOf<double>(NextField(line, pos));
        (section == 1 ? out.ranges : out.bearings).push_back(o);
    }
}

bool Fail(const char* why)
{
    std::fprintf(stderr, "NetworkFileBench: %s\n", why);
    return false;
}

// Writes the file and checks that the product's reader and the plain one read the same
// numbers from it.
bool WriteAndCheck()
{
    CNetwork written = MakeFullNetwork(CNetwork::MAX_STATIONS);
    if (!written.Save())
        return Fail("the network file could not be written");
    CNetwork loaded;
    if (!loaded.Load(kFileName) || loaded.GetSize() != CNetwork::MAX_STATIONS ||
        !loaded.GetLoadMessages().IsEmpty())
        return Fail("the network file did not load whole");
    PlainNetwork plain;
    plain.text = ReadWhole(GetNetworkFilePath(kFileName));
    PlainParse(plain);
    size_t pairs = 0;
    for (INT_PTR i = 0; i < loaded.GetSize(); ++i)
        for (INT_PTR j = 0; j < loaded.GetSize(); ++j)
            pairs += i != j && loaded.IsPairUsed(i, j) ? 1 : 0;
    if (plain.stations.size() != size_t(CNetwork::MAX_STATIONS) || plain.ranges.size() != pairs ||
        plain.bearings.size() != pairs)
        return Fail("the plain reader did not find every line");
    std::printf("network file: %zu bytes, %zu observation lines\n", plain.text.size(), 2 * pairs);
    if (plain.speed != loaded.m_SpeedOfSound)
        return Fail("the speeds of sound differ");
    for (size_t i = 0; i < plain.stations.size(); ++i)
    {
        const PlainStation& p = plain.stations[i];
        const CNetworkStation& s = loaded[INT_PTR(i)];
        if (p.status != s.m_Status || p.name != s.m_Name.GetString() || p.e != s.m_GivenE ||
            p.n != s.m_GivenN || p.depth != s.m_GivenDepth || p.se != s.m_PositionSE)
            return Fail("a station differs");
    }
    for (const PlainObservation& o : plain.ranges)
    {
        const NetworkObservationDef& r = loaded[o.from][o.to];
        if (r.UseRange != 1 || r.ObservedRange != o.observed || r.RangeSE != o.se)
            return Fail("a range differs");
    }
    for (const PlainObservation& o : plain.bearings)
    {
        const NetworkObservationDef& r = loaded[o.from][o.to];
        if (r.UseBearing != 1 || r.ObservedBearing != o.observed || r.BearingSE != o.se)
            return Fail("a bearing differs");
    }
    return true;
}

const BenchProgram g_program([] {
    BENCH_PROGRAM program;
    program.setUp = WriteAndCheck;
    return program;
}());

void BM_NetworkFileOpen(benchmark::State& state)
{
    bool loaded = false;
    for (auto _ : state)
    {
        CNetwork network;
        loaded = network.Load(kFileName);
        benchmark::DoNotOptimize(network.GetData());
    }
    if (!loaded)
        state.SkipWithError("the network file did not load");
}

// The file is read from the disk in each iteration, as Load reads it.
void BM_NetworkFilePlainParse(benchmark::State& state)
{
    const CString path = GetNetworkFilePath(kFileName);
    PlainNetwork plain;
    for (auto _ : state)
    {
        plain.text = ReadWhole(path);
        PlainParse(plain);
        benchmark::DoNotOptimize(plain.bearings.data());
    }
}

BENCHMARK(BM_NetworkFileOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NetworkFilePlainParse)->Unit(benchmark::kMillisecond);
} // namespace
