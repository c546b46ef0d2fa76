// A program's first window comes up when a window manager starts at the same moment as the
// program: the manager may take over the screen between the program's request to map its
// window and reading that request, and lose it. Under a real X server (Xvfb) with a real manager
// (openbox), started together, a few times over since the moment is a matter of chance.
#include "testsupport/TempDrives.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
struct XSession
{
    std::vector<std::unique_ptr<QProcess>> processes;
    QString display;

    ~XSession()
    {
        // The program and the manager first, the server they talk to last.
        for (auto it = processes.rbegin(); it != processes.rend(); ++it)
        {
            (*it)->kill();
            (*it)->waitForFinished(5000);
        }
    }
    QProcess* Start(const QString& program, const QStringList& arguments, const QProcessEnvironment& env)
    {
        processes.push_back(std::make_unique<QProcess>());
        QProcess* p = processes.back().get();
        p->setProcessEnvironment(env);
        p->start(program, arguments);
        return p->waitForStarted(60000) ? p : nullptr;
    }
};

// The X windows named `name` that are mapped and viewable, as xdotool finds them.
int VisibleWindows(const QProcessEnvironment& env, const QString& name)
{
    QProcess search;
    search.setProcessEnvironment(env);
    search.start("xdotool", {"search", "--onlyvisible", "--name", "^" + name + "$"});
    if (!search.waitForFinished(60000))
        return 0;
    return QString::fromLocal8Bit(search.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts).size();
}
} // namespace

TEST(WindowManagerStart, TheFirstWindowComesUpWhenTheManagerStartsWithTheProgram)
{
    for (const char* tool : {"Xvfb", "openbox", "xdotool"})
        if (QStandardPaths::findExecutable(tool).isEmpty())
            GTEST_SKIP() << tool << " is not installed (Debian packages xvfb, openbox, xdotool)";

    constexpr int kStarts = 4;
    for (int start = 0; start < kStarts; ++start)
    {
        SCOPED_TRACE(start);
        XSession session;
        // The server chooses a free display and writes its number once it accepts clients.
        QProcess* server = session.Start("Xvfb", {"-displayfd", "1", "-screen", "0", "1600x1000x24", "-nolisten", "tcp"},
                                         QProcessEnvironment::systemEnvironment());
        ASSERT_NE(server, nullptr);
        QElapsedTimer clock;
        clock.start();
        while (!server->canReadLine() && server->state() == QProcess::Running && clock.elapsed() < 60000)
            server->waitForReadyRead(1000);
        const QString number = QString::fromLocal8Bit(server->readLine()).trimmed();
        ASSERT_FALSE(number.isEmpty()) << server->readAllStandardError().constData();

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", ":" + number);
        env.remove("QT_QPA_PLATFORM");
        env.remove("WAYLAND_DISPLAY");
        env.insert("SUITE_DRIVE_C", TempDrives::Current()->DriveC());
        env.insert("HOME", TempDrives::Current()->Root());
        env.insert("XDG_CONFIG_HOME", TempDrives::Current()->Root() + "/config");
        ASSERT_NE(session.Start("openbox", {}, env), nullptr);
        QProcess* program = session.Start(SUITE_ORBISOL_PROGRAM, {}, env);
        ASSERT_NE(program, nullptr);

        // Until the opening window is viewable, or long past any manager's start.
        clock.restart();
        int visible = 0;
        while ((visible = VisibleWindows(env, "Orbisol")) == 0 && program->state() == QProcess::Running &&
               clock.elapsed() < 120000)
            QThread::msleep(100);
        EXPECT_GT(visible, 0) << program->readAllStandardError().constData();
        EXPECT_EQ(program->state(), QProcess::Running);
    }
}
