// CNetwork::Load of the largest network file a user can have (MAX_STATIONS stations, every
// range and bearing observed: about half a million observation lines, 13 MB), written by the
// product's own CNetwork::Save, beside a plain reader of the same lines over std::from_chars
// that builds nothing but flat arrays (BM_NetworkFilePlainParse): what the reader's checks,
// its messages and the network it fills add to bare parsing.
// The user waits for the open before seeing the network, and then for an adjustment that
// takes a tenth of a second or so: the open should take no longer than a fifth of a second on
// one core. Before the runs the two readers must agree on every number of the file, bit for
// bit. Pin the run to one core (taskset -c <core>), as the open runs on one thread.
//
// BM_NetworkFileOpen opens the file again and again in one process, whose memory the earlier
// opens have already had from the kernel; a user opens it once, in a program just started,
// where every page the open touches is given afresh. BM_NetworkFileOpenInAFreshProcess times
// that open: each iteration starts this program anew, which makes its application as the
// programs do, opens the file once and tells the time of the open alone, with the page faults
// it took (counter "page_faults").
//
// BM_NetworkFileSave saves the full network as each edit in the program does: the file written
// anew over the one there and put in its place, the program waiting until it is. It should take
// no more than a fifth of a second either.
//
// calibration/bench/compare_network_file_bench.sh runs these rows of this tree beside the same
// rows built on an earlier commit, in one run.

#include "calibration/Network.h"
#include "calibration/NetworkFile.h"
#include "platform/core/Path.h"
#include "testsupport/BenchMain.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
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

// The file's bytes into `bytes`, whose room is kept from one read to the next: the yardstick's
// figure is then that of the parse and the read, not of how much of its memory the allocator
// last gave back to the kernel.
void ReadWhole(const char* windowsPath, std::string& bytes)
{
    bytes.clear();
    FILE* file = std::fopen(LinuxPathBytesFromWindows(windowsPath).constData(), "rb");
    if (!file)
        return;
    char block[1 << 16];
    size_t n;
    while ((n = std::fread(block, 1, sizeof block, file)) > 0)
        bytes.append(block, n);
    std::fclose(file);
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
    ReadWhole(GetNetworkFilePath(kFileName), plain.text);
    PlainParse(plain);
    size_t pairs = 0;
    for (INT_PTR i = 0; i < loaded.GetSize(); ++i)
        for (INT_PTR j = 0; j < loaded.GetSize(); ++j)
            pairs += i != j && loaded.IsPairUsed(i, j) ? 1 : 0;
    if (plain.stations.size() != size_t(CNetwork::MAX_STATIONS) || plain.ranges.size() != pairs ||
        plain.bearings.size() != pairs)
        return Fail("the plain reader did not find every line");
    std::printf("network file: %zu bytes, %zu observation lines\n", plain.text.size(), 2 * pairs);
    // The save timed writes what the first one wrote.
    if (!loaded.Save())
        return Fail("the loaded network could not be saved");
    std::string again;
    ReadWhole(GetNetworkFilePath(kFileName), again);
    if (again != plain.text)
        return Fail("the loaded network saved other bytes than the first save wrote");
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

// What the program started afresh tells of its one open.
struct FreshOpen
{
    double seconds = 0.0;
    double processorSeconds = 0.0;
    long pageFaults = 0;
    int loaded = 0;
};

// Set in the environment of the program started afresh: the descriptor it writes its FreshOpen
// to. The program then opens the file once, in place of its set-up, and ends.
const char kOpenOnceVariable[] = "NETWORK_FILE_BENCH_OPEN_ONCE_FD";

long PageFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt + usage.ru_majflt;
}

double ProcessorSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

[[noreturn]] void OpenOnce(int descriptor)
{
    FreshOpen figures;
    const long faults = PageFaults();
    const double processor = ProcessorSeconds();
    const auto start = std::chrono::steady_clock::now();
    {
        CNetwork network;
        figures.loaded = network.Load(kFileName) && network.GetSize() == CNetwork::MAX_STATIONS &&
                         network.GetLoadMessages().IsEmpty();
        figures.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        figures.processorSeconds = ProcessorSeconds() - processor;
        figures.pageFaults = PageFaults() - faults;
        benchmark::DoNotOptimize(network.GetData());
    }
    const bool told = write(descriptor, &figures, sizeof figures) == ssize_t(sizeof figures);
    _exit(told ? 0 : 1);
}

// Starts this program afresh to open the file once; false when it could not be started or told
// nothing.
bool OpenInAFreshProcess(FreshOpen& figures)
{
    char self[4096];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0)
        return false;
    self[length] = '\0';
    int ends[2];
    if (pipe(ends) != 0)
        return false;
    fcntl(ends[0], F_SETFD, FD_CLOEXEC);
    // Listing no benchmark: the program starts as the programs do, then its set-up opens the
    // file and ends it before anything is run or listed.
    std::string listOnly = "--benchmark_list_tests=true", noneChosen = "--benchmark_filter=^$";
    std::vector<char*> argv = {self, listOnly.data(), noneChosen.data(), nullptr};
    std::string variable = std::string(kOpenOnceVariable) + "=" + std::to_string(ends[1]);
    std::vector<char*> environment;
    for (char** entry = environ; *entry; ++entry)
        if (std::strncmp(*entry, kOpenOnceVariable, sizeof kOpenOnceVariable - 1) != 0)
            environment.push_back(*entry);
    environment.push_back(variable.data());
    environment.push_back(nullptr);
    // What the start-up writes (Qt's notes on the environment) is not the benchmark's.
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const bool started = posix_spawn(&child, self, &quiet, nullptr, argv.data(), environment.data()) == 0;
    posix_spawn_file_actions_destroy(&quiet);
    close(ends[1]);
    size_t got = 0;
    while (started && got < sizeof figures)
    {
        const ssize_t n = read(ends[0], reinterpret_cast<char*>(&figures) + got, sizeof figures - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += size_t(n);
    }
    close(ends[0]);
    int status = 0;
    while (started && waitpid(child, &status, 0) < 0 && errno == EINTR)
    {
    }
    return started && got == sizeof figures && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

const BenchProgram g_program([] {
    BENCH_PROGRAM program;
    program.setUp = [] {
        if (const char* descriptor = std::getenv(kOpenOnceVariable))
            OpenOnce(std::atoi(descriptor));
        return WriteAndCheck();
    };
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

void BM_NetworkFileOpenInAFreshProcess(benchmark::State& state)
{
    double faults = 0.0, processor = 0.0;
    for (auto _ : state)
    {
        FreshOpen figures;
        if (!OpenInAFreshProcess(figures) || !figures.loaded)
        {
            state.SkipWithError("the program started afresh did not open the network file whole");
            break;
        }
        state.SetIterationTime(figures.seconds);
        faults += double(figures.pageFaults);
        processor += figures.processorSeconds;
    }
    state.counters["page_faults"] = benchmark::Counter(faults, benchmark::Counter::kAvgIterations);
    // The processor time of the open alone: on a loaded machine the time above also holds the
    // waits for a processor.
    state.counters["processor_ms"] = benchmark::Counter(processor * 1e3, benchmark::Counter::kAvgIterations);
}

// The file is read from the disk in each iteration, as Load reads it.
void BM_NetworkFilePlainParse(benchmark::State& state)
{
    const CString path = GetNetworkFilePath(kFileName);
    PlainNetwork plain;
    for (auto _ : state)
    {
        ReadWhole(path, plain.text);
        PlainParse(plain);
        benchmark::DoNotOptimize(plain.bearings.data());
    }
}

// The network loaded once; each iteration saves it over the file.
void BM_NetworkFileSave(benchmark::State& state)
{
    CNetwork network;
    if (!network.Load(kFileName))
    {
        state.SkipWithError("the network file did not load");
        return;
    }
    bool saved = true;
    for (auto _ : state)
        saved = network.Save() && saved;
    if (!saved)
        state.SkipWithError("the network file could not be written");
}

BENCHMARK(BM_NetworkFileOpen)->Unit(benchmark::kMillisecond);
// Each iteration starts a program, which takes longer than the open it times.
BENCHMARK(BM_NetworkFileOpenInAFreshProcess)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NetworkFilePlainParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NetworkFileSave)->Unit(benchmark::kMillisecond);
} // namespace
