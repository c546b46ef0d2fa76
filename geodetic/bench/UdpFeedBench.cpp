// The Geodetic program under a busy receiver network's feed: 5 000 NMEA lines a second, one line
// a datagram, sent over loopback UDP to the program's UDP input for a while (60 s unless
// GEODETIC_FEED_SECONDS says otherwise). The program runs whole and offscreen, its main thread
// and the reader thread pinned to one core (GEODETIC_FEED_CORE, else the last core this process
// may use); the sender runs on another core and its own time is not counted. Reported: lines
// sent and received, the datagrams the system dropped and lines otherwise lost, the display
// refreshes, and the share of the pinned core the program took (its process time less the
// sender's, over the feed's wall time). The goal: none lost and under 25 % of the core.
//
//     GEODETIC_FEED_SECONDS=10 build-rel/geodetic/geodetic_udp_feed_bench
#include "foundation/Folders.h"
#include "geodesy/UdpReader.h"
#include "geodetic/GeodeticApp.h"
#include "geodetic/GeodeticResources.h"
#include "geodetic/MainFrame.h"
#include "outside/deklino/DeklinoResources.h"
#include "platform/core/Path.h"
#include "platform/io/ComPortTable.h"
#include "platform/ui/ModalHook.h"
#include "testsupport/BenchMain.h"
#include "testsupport/NmeaSentence.h"
#include "testsupport/TempDrives.h"
#include "testsupport/UdpSender.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <time.h>

namespace
{
const int kLinesPerSecond = 5000;

double FeedSeconds()
{
    const char* text = std::getenv("GEODETIC_FEED_SECONDS");
    const double seconds = text ? std::atof(text) : 60.0;
    return seconds > 0.0 ? seconds : 60.0;
}

// The core the program is held to, and one other for the sender (the same when there is only one).
void ChooseCores(int& program, int& sender)
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    sched_getaffinity(0, sizeof allowed, &allowed);
    int last = -1, first = -1;
    for (int c = 0; c < CPU_SETSIZE; ++c)
        if (CPU_ISSET(c, &allowed))
        {
            if (first < 0)
                first = c;
            last = c;
        }
    const char* chosen = std::getenv("GEODETIC_FEED_CORE");
    program = chosen ? std::atoi(chosen) : last;
    sender = program == first ? last : first;
}

void PinThisThread(int core)
{
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(core, &set);
    pthread_setaffinity_np(pthread_self(), sizeof set, &set);
}

double ThreadSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + t.tv_nsec * 1e-9;
}

double ProcessSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

// What a receiver sends in one second's turn: positions, precisions and the satellites in view.
std::string FeedLine(int i)
{
    char body[112];
    const int second = i / kLinesPerSecond;
    switch (i % 4)
    {
    case 0:
        std::snprintf(body, sizeof body, "GPGGA,%02d%02d%02d.%02d,4807.%03d,N,01131.%03d,E,1,08,0.9,545.4,M,46.9,M,,",
                      (second / 3600) % 24, (second / 60) % 60, second % 60, (i / 50) % 100, i % 1000, (i / 7) % 1000);
        break;
    case 1:
        std::snprintf(body, sizeof body, "GPGSA,A,3,04,05,,09,12,,,24,,,,,2.5,1.3,2.1");
        break;
    case 2:
        std::snprintf(body, sizeof body, "GPGSV,1,1,04,04,40,083,46,05,17,308,41,09,07,344,39,12,77,168,%02d",
                      30 + i % 20);
        break;
    default:
        std::snprintf(body, sizeof body, "GPVTG,054.7,T,034.4,M,005.5,N,010.2,K");
        break;
    }
    return NmeaSentence(body);
}

CMainFrame* g_frame = nullptr;
int g_port = 0;
int g_senderCore = 0;

void BM_FiveThousandLinesASecond(benchmark::State& state)
{
    CUdpPortPane& pane = g_frame->m_wndUdpPortPane;
    const CUdpReader* reader = g_frame->m_UdpArray[0];
    const double seconds = FeedSeconds();
    const long total = static_cast<long>(seconds * kLinesPerSecond);
    for (auto _ : state)
    {
        const long before = pane.GetLineTotal(g_port);
        const long refreshesBefore = g_frame->m_nDisplayRefreshes;
        const DWORD dropsBefore = reader->GetSystemDropCount();
        std::atomic<bool> sent{false};
        std::atomic<double> senderSeconds{0.0};
        const double cpuStart = ProcessSeconds();
        const auto wallStart = std::chrono::steady_clock::now();
        // The lines leave on a fixed timetable, five each millisecond, however late a send is.
        std::thread sender([&] {
            PinThisThread(g_senderCore);
            const double start = ThreadSeconds();
            UdpSender socket;
            const auto t0 = std::chrono::steady_clock::now();
            for (long i = 0; i < total; ++i)
            {
                if (i % 5 == 0)
                    std::this_thread::sleep_until(t0 + std::chrono::microseconds(i * 1000000LL / kLinesPerSecond));
                socket.Send(static_cast<uint16_t>(g_port), FeedLine(static_cast<int>(i)));
            }
            senderSeconds = ThreadSeconds() - start;
            sent = true;
        });
        // The program's own loop runs until every line is in, or a second after the last went
        // out without it.
        QEventLoop loop;
        QTimer watch;
        auto sentAt = std::chrono::steady_clock::time_point();
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (!sent)
                return;
            const auto now = std::chrono::steady_clock::now();
            if (sentAt == std::chrono::steady_clock::time_point())
                sentAt = now;
            if (pane.GetLineTotal(g_port) - before >= total || now - sentAt > std::chrono::seconds(1))
                loop.quit();
        });
        watch.start(20);
        loop.exec();
        sender.join();
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        const double programCpu = ProcessSeconds() - cpuStart - senderSeconds;

        const long received = pane.GetLineTotal(g_port) - before;
        const long drops = static_cast<long>(reader->GetSystemDropCount() - dropsBefore);
        state.SetIterationTime(wall);
        state.counters["seconds"] = seconds;
        state.counters["sent"] = static_cast<double>(total);
        state.counters["received"] = static_cast<double>(received);
        state.counters["system_drops"] = static_cast<double>(drops);
        state.counters["lost"] = static_cast<double>(total - received);
        state.counters["refreshes"] = static_cast<double>(g_frame->m_nDisplayRefreshes - refreshesBefore);
        state.counters["core_pct"] = 100.0 * programCpu / wall;
        state.counters["sender_core_pct"] = 100.0 * senderSeconds / wall;
        if (received != total)
            state.SkipWithError("lines were lost");
    }
}
BENCHMARK(BM_FiveThousandLinesASecond)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
// What the run keeps from the set-up to the verdict.
std::unique_ptr<TempDrives> g_drives;
std::unique_ptr<CGeodeticApp> g_app;

// Starts the program with one UDP input on a free port; false (told) when it did not start so.
bool StartProgram()
{
    // The program and the reader thread it starts share one core from here on.
    int programCore = 0;
    ChooseCores(programCore, g_senderCore);
    PinThisThread(programCore);
    g_drives = std::make_unique<TempDrives>();
    ModalHook::Enable([](const CString& message) { std::fprintf(stderr, "unanswered: %s\n", message.GetString()); });
    ModalHook::AnswerDialog(IDD_MAGVAR_SPLASH, [](CDialog*) { return IDOK; });
    // No serial port of the machine joins in; one UDP input on a free port.
    AfxSetComPortDefaultMapping(false);
    g_port = FreeUdpPort();
    const QString folder = LinuxPathFromWindows(GetSettingsFolder() + "UDP_Ports");
    QDir().mkpath(folder);
    QFile list(folder + "/UDP Ports.UDP");
    if (!list.open(QIODevice::WriteOnly))
        return false;
    list.write(QByteArray::number(g_port) + ", Bench GNSS\r\n");
    list.close();

    g_app = std::make_unique<CGeodeticApp>();
    if (!g_app->InitInstance() || (g_frame = g_app->GetMainFrame()) == nullptr || g_frame->m_UdpArray.GetSize() != 1 ||
        !g_frame->m_UdpArray[0]->IsRunning())
    {
        std::fprintf(stderr, "the program did not start with its UDP input\n");
        g_app.reset();
        return false;
    }
    std::printf("program on core %d, sender on core %d, %.0f s at %d lines/s\n", programCore, g_senderCore,
                FeedSeconds(), kLinesPerSecond);
    return true;
}

// The program ends as a user ends it, before the application it runs in.
bool CloseProgram()
{
    ModalHook::AnswerMessageBox(IDYES);
    g_frame->SendMessage(WM_CLOSE);
    g_app.reset();
    g_drives.reset();
    return true;
}

const BenchProgram g_program([] {
    BENCH_PROGRAM program;
    program.setUp = StartProgram;
    program.verdict = CloseProgram;
    return program;
}());
} // namespace
