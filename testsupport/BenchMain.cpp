#include "testsupport/BenchMain.h"

#include "platform/core/WinApp.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace
{
BENCH_PROGRAM& Program()
{
    static BENCH_PROGRAM program;
    return program;
}
} // namespace

BenchProgram::BenchProgram(BENCH_PROGRAM program)
{
    Program() = std::move(program);
}

int main(int argc, char** argv)
{
    BENCH_PROGRAM& program = Program();
    std::vector<char*> args{argv[0]};
    for (std::string& flag : program.flags)
        args.push_back(flag.data());
    args.insert(args.end(), argv + 1, argv + argc);
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    // The benchmark's flags go before the application sees the command line, so that a
    // program started in the run reads no flag of the run's as a file to open.
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return 1;

    // Whatever the code under test reads or writes on drive C: stays in the run's own folder.
    std::unique_ptr<QTemporaryDir> drive;
    if (!std::getenv("SUITE_DRIVE_C"))
    {
        drive = std::make_unique<QTemporaryDir>();
        if (drive->isValid())
            qputenv("SUITE_DRIVE_C", drive->path().toUtf8());
    }
    // A benchmark shows no window: offscreen, unless QT_QPA_PLATFORM names a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    AfxInitProcess(count, args.data());

    int code = 0;
    if (program.setUp && !program.setUp())
        code = 1;
    else
    {
        if (program.reporter)
            benchmark::RunSpecifiedBenchmarks(program.reporter);
        else
            benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        if (program.verdict && !program.verdict())
            code = 1;
    }
    AfxTermProcess();
    return code;
}
