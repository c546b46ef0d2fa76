#include "testsupport/BenchMain.h"

#include "platform/core/WinApp.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QWidget>
#include <benchmark/benchmark.h>

#include <strings.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>

namespace
{
BENCH_PROGRAM& Program()
{
    static BENCH_PROGRAM program;
    return program;
}

// The rows of the run that no start-up preceded.
const char kBarePrefix[] = "bare/";
// The exit code of that run's process when Qt ended it: a benchmark needs the application.
const int kNeedsStartUp = 3;

// The value of one of Google Benchmark's flags on the command line, as it reads them
// ("--name=value", the last one counting; "--name" alone is "true"); `fallback` when absent.
std::string FlagValue(const std::vector<std::string>& args, const std::string& name,
                      const std::string& fallback)
{
    std::string value = fallback;
    const std::string flag = "--" + name;
    for (const std::string& arg : args)
    {
        if (arg == flag)
            value = "true";
        else if (arg.compare(0, flag.size() + 1, flag + "=") == 0)
            value = arg.substr(flag.size() + 1);
    }
    return value;
}

bool IsTrue(const std::string& value)
{
    for (const char* yes : {"true", "yes", "1", "t", "y", "on"})
        if (strcasecmp(value.c_str(), yes) == 0)
            return true;
    return false;
}

// Names every row "bare/<benchmark>", so that a row says which run it comes from wherever
// it is copied or filtered to.
class CBareReporter : public benchmark::BenchmarkReporter
{
public:
    // `reporter` stays Google Benchmark's own.
    explicit CBareReporter(benchmark::BenchmarkReporter* reporter) : m_reporter(reporter) {}

    bool ReportContext(const Context& context) override
    {
        m_reporter->SetOutputStream(&GetOutputStream());
        m_reporter->SetErrorStream(&GetErrorStream());
        Context wider = context;
        wider.name_field_width += sizeof kBarePrefix - 1;
        return m_reporter->ReportContext(wider);
    }
    void ReportRuns(const std::vector<Run>& runs) override
    {
        std::vector<Run> named = runs;
        for (Run& run : named)
            run.run_name.function_name = kBarePrefix + run.run_name.function_name;
        m_reporter->ReportRuns(named);
    }
    void Finalize() override { m_reporter->Finalize(); }

private:
    benchmark::BenchmarkReporter* m_reporter;
};

// "--benchmark_out=runs.json" becomes "--benchmark_out=runs.bare.json" for the bare run.
std::vector<std::string> BareArguments(std::vector<std::string> args)
{
    const std::string flag = "--benchmark_out=";
    for (std::string& arg : args)
    {
        if (arg.compare(0, flag.size(), flag) != 0 || arg.size() == flag.size())
            continue;
        const size_t slash = arg.rfind('/');
        const size_t dot = arg.rfind('.');
        if (dot != std::string::npos && dot > flag.size() && (slash == std::string::npos || dot > slash + 1))
            arg.insert(dot, ".bare");
        else
            arg += ".bare";
    }
    return args;
}

QtMessageHandler g_qtMessages = nullptr;

// Qt ends the process when code needs an application object that the bare run does not make;
// that ends the bare figures with a line saying why, and no core file.
void QuitOnFatal(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type != QtFatalMsg)
    {
        if (g_qtMessages)
            g_qtMessages(type, context, message);
        return;
    }
    std::cout.flush();
    std::fflush(nullptr);
    std::fprintf(stderr,
                 "No bare figures after those above: what runs next needs the program's start-up (%s).\n",
                 message.toLocal8Bit().constData());
    _exit(kNeedsStartUp);
}

// The chosen benchmarks in a process of their own that starts nothing of the program (no Qt
// application, no paint): figures of the code alone, to set beside those after the start-up.
// The process is forked before Qt starts a thread, and ends without running destructors, so
// that the temporary drive it shares stays the parent's to remove.
void RunBare(const std::vector<std::string>& args, const char* executable)
{
    std::cout.flush();
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0)
    {
        std::perror("No bare figures: fork");
        return;
    }
    if (child == 0)
    {
        const rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        g_qtMessages = qInstallMessageHandler(QuitOnFatal);
        std::vector<std::string> bareArgs = BareArguments(args);
        std::vector<char*> argv;
        for (std::string& arg : bareArgs)
            argv.push_back(arg.data());
        int count = static_cast<int>(argv.size());
        argv.push_back(nullptr);
        benchmark::Initialize(&count, argv.data());
        const std::string label = std::string(executable) + " (bare: before the program's start-up)";
        benchmark::BenchmarkReporter::Context::executable_name = label.c_str();

        BENCH_PROGRAM& program = Program();
        int code = 0;
        if (program.setUp && !program.setUp())
            code = 1;
        else
        {
            // The display the command line's flags chose (format, colour, tabular counters).
            CBareReporter reporter(benchmark::CreateDefaultDisplayReporter());
            benchmark::RunSpecifiedBenchmarks(&reporter);
        }
        std::cout.flush();
        std::fflush(nullptr);
        _exit(code);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR)
    {
    }
    if (WIFSIGNALED(status))
        std::fprintf(stderr, "No bare figures after those above: the bare run ended on signal %d.\n",
                     WTERMSIG(status));
    else if (WIFEXITED(status) && WEXITSTATUS(status) == 1)
        std::fprintf(stderr, "No bare figures: the set-up failed without the program's start-up.\n");
}

// A window painted as a program paints one (shown, then painted by the event loop: a
// background, a label's text, a styled button and an edit box), so that the figures after the
// start-up are also figures after painting.
void PaintAWindow()
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("Sound speed 1500.00 m/s at 12.5 m")));
    auto* button = new QPushButton(QStringLiteral("Compute"));
    layout->addWidget(button);
    layout->addWidget(new QLineEdit(QStringLiteral("431250.00")));
    window.resize(320, 160);

    struct PaintWatch : QObject
    {
        bool painted = false;
        bool eventFilter(QObject*, QEvent* event) override
        {
            painted = painted || event->type() == QEvent::Paint;
            return false;
        }
    } watch;
    button->installEventFilter(&watch);
    window.show();
    QElapsedTimer waited;
    waited.start();
    while (!watch.painted && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    if (!watch.painted)
        std::fprintf(stderr, "The window painted before the benchmarks was not painted in 10 s.\n");
    button->removeEventFilter(&watch);
}

// Runs `work` as a program runs its work: from an event its event loop delivers.
void RunFromTheEventLoop(const std::function<void()>& work)
{
    bool done = false;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [&] {
            work();
            done = true;
        },
        Qt::QueuedConnection);
    while (!done)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}
} // namespace

BenchProgram::BenchProgram(BENCH_PROGRAM program)
{
    Program() = std::move(program);
}

int main(int argc, char** argv)
{
    BENCH_PROGRAM& program = Program();
    std::vector<std::string> commandLine(program.flags);
    commandLine.insert(commandLine.begin(), argv[0]);
    commandLine.insert(commandLine.end(), argv + 1, argv + argc);
    std::vector<char*> args;
    for (std::string& arg : commandLine)
        args.push_back(arg.data());
    // Google Benchmark takes its flags out of `args`; `commandLine` keeps them for the bare run.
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

    const bool listing = IsTrue(FlagValue(commandLine, "benchmark_list_tests", "false"));
    if (!listing)
        RunBare(commandLine, argv[0]);

    AfxInitProcess(count, args.data());
    const std::string label = std::string(argv[0]) + " (after the program's start-up and a paint)";
    benchmark::BenchmarkReporter::Context::executable_name = label.c_str();

    int code = 0;
    if (program.setUp && !program.setUp())
        code = 1;
    else
    {
        if (!listing)
            PaintAWindow();
        RunFromTheEventLoop([&] {
            if (program.reporter)
                benchmark::RunSpecifiedBenchmarks(program.reporter);
            else
                benchmark::RunSpecifiedBenchmarks();
        });
        benchmark::Shutdown();
        if (program.verdict && !program.verdict())
            code = 1;
    }
    AfxTermProcess();
    return code;
}
