// The main() every benchmark program shares (BenchMain.cpp, linked by suite_add_bench). It reads
// Google Benchmark's flags first (a flag it does not know ends the run), starts the process as
// the suite's programs start (a Qt widgets application, on the offscreen platform unless
// QT_QPA_PLATFORM names another, the "C" numeric locale), gives the run a drive C: of its own unless SUITE_DRIVE_C names one,
// and runs the benchmarks.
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
    // program with exit code 1 and runs nothing.
    std::function<bool()> setUp;
    // The reporter the runs go through; null for the console's.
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
