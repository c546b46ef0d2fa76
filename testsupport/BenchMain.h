// The main() every benchmark program shares (BenchMain.cpp, linked by suite_add_bench). It reads
// Google Benchmark's flags first (a flag it does not know ends the run), gives the run a drive C:
// of its own unless SUITE_DRIVE_C names one, and runs the chosen benchmarks twice:
//
// - bare, first: in a process of their own that starts nothing of the program, each row named
//   "bare/<benchmark>" (with --benchmark_out=runs.json, into runs.bare.json). A benchmark that
//   needs the application ends these figures with a line saying so;
// - then as the programs run them: after the process has started as the suite's programs start
//   (a Qt widgets application, on the offscreen platform unless QT_QPA_PLATFORM names another,
//   the "C" numeric locale) and the event loop has painted a window, from an event of that loop.
//
// The two sets differ by what the program's start-up and painting leave behind for the code
// under test (e.g. the processor's vector state, platform/core/VectorState.h).
//
// A program that needs more says so once, with a BenchProgram object in its own file:
//
//     const BenchProgram g_program([] {
//         BENCH_PROGRAM program;
//         program.setUp = [] { return CheckAgreement(); };
//         return program;
//     }());
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace benchmark
{
class BenchmarkReporter;
}

struct BENCH_PROGRAM
{
    // Flags put in front of the command line's, which may override them.
    std::vector<std::string> flags;
    // Runs once the application and the drive exist, before the benchmarks: false ends the
    // program with exit code 1 and runs nothing. The bare run calls it too, before its
    // benchmarks, with the drive but no application.
    std::function<bool()> setUp;
    // The reporter the runs after the start-up go through; null for the console's. The bare
    // run reports through the console's (or the format --benchmark_format names).
    benchmark::BenchmarkReporter* reporter = nullptr;
    // Runs after the benchmarks: the program's verdict (false: exit code 1).
    std::function<bool()> verdict;
};

class BenchProgram
{
public:
    // Keeps the program's additions for the shared main; one object per program.
    explicit BenchProgram(BENCH_PROGRAM program);
};
