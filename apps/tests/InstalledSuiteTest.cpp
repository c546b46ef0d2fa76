// The suite installed as a desktop program is installed: into a prefix of its own, each program
// starts from there on the demo drive with the libraries beside it (never the build tree's),
// shows its own icon, and has a desktop entry a desktop accepts.
#include "testsupport/TempDrives.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <gtest/gtest.h>

#include <iterator>

namespace
{
const char* const kInstalledPrograms[] = {"Geodetic", "Zuduzuro", "Acoustic", "Orbisol", "Marevo", "NavHost"};

struct InstallRun
{
    int exitCode = -1;
    QString output;
};

InstallRun RunTool(const QString& program, const QStringList& arguments, const QProcessEnvironment& env,
                   int timeoutMs)
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    InstallRun run;
    if (!process.waitForStarted(60000))
        return run;
    if (!process.waitForFinished(timeoutMs))
    {
        process.kill();
        process.waitForFinished(5000);
        run.output = QString::fromLocal8Bit(process.readAll()) + "\n(did not end in time)";
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.output = QString::fromLocal8Bit(process.readAll());
    return run;
}

// The sand-wave drawing (about 70 MB) is opened by hand from the demo; no program reads it at
// its start, and six copies of it would only slow the test.
bool CopyFolder(const QString& from, const QString& to)
{
    QDirIterator it(from, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
    {
        const QString file = it.next();
        if (QFileInfo(file).fileName() == "Demo Sand Waves.dxf")
            continue;
        const QString target = to + "/" + QDir(from).relativeFilePath(file);
        QDir().mkpath(QFileInfo(target).path());
        if (!QFile::copy(file, target))
            return false;
    }
    return true;
}

class InstalledSuite : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_prefix = TempDrives::Current()->Root() + "/prefix";
        const InstallRun install =
            RunTool(SUITE_CMAKE_COMMAND, {"--install", SUITE_BINARY_DIR, "--prefix", m_prefix},
                    QProcessEnvironment::systemEnvironment(), 300000);
        ASSERT_EQ(install.exitCode, 0) << install.output.toStdString();
    }
    QString m_prefix;
};
} // namespace

TEST_F(InstalledSuite, EachProgramStartsFromThePrefixOnTheDemoWithItsOwnLibrariesAndIcon)
{
    ASSERT_TRUE(QFileInfo::exists(m_prefix + "/share/survey-suite/demo/MyData"));
    ASSERT_TRUE(QFileInfo::exists(m_prefix + "/bin/Vertical Offset.bmp"));
    const QStringList installedLibraries = QDir(m_prefix + "/lib").entryList({"*.so"}, QDir::Files);
    ASSERT_FALSE(installedLibraries.isEmpty());

    for (const char* name : kInstalledPrograms)
    {
        SCOPED_TRACE(name);
        const QString lower = QString(name).toLower();
        const QString program = m_prefix + "/bin/" + name;
        ASSERT_TRUE(QFileInfo(program).isExecutable());
        for (const char* size : {"48x48", "256x256"})
            EXPECT_TRUE(QFileInfo::exists(m_prefix + "/share/icons/hicolor/" + size + "/apps/survey-suite-" + lower +
                                          ".png"))
                << size;
        EXPECT_TRUE(QFileInfo::exists(m_prefix + "/share/applications/survey-suite-" + lower + ".desktop"));

        // Every library of the suite the program loads is the installed one, found through the
        // program's own run path: no library path is set, and the build tree is not looked at.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("LD_LIBRARY_PATH");
        QProcessEnvironment trace = env;
        trace.insert("LD_TRACE_LOADED_OBJECTS", "1");
        const InstallRun loaded = RunTool(program, {}, trace, 60000);
        ASSERT_EQ(loaded.exitCode, 0) << loaded.output.toStdString();
        EXPECT_FALSE(loaded.output.contains("not found")) << loaded.output.toStdString();
        EXPECT_FALSE(loaded.output.contains(SUITE_BINARY_DIR)) << loaded.output.toStdString();
        for (const QString& line : loaded.output.split('\n'))
        {
            const QString library = line.trimmed().section(' ', 0, 0);
            if (installedLibraries.contains(library))
            {
                EXPECT_TRUE(line.contains(m_prefix + "/bin/../lib/") ||
                            line.contains(QDir(m_prefix + "/lib").canonicalPath() + "/"))
                    << line.toStdString();
            }
        }

        // Started on a copy of the installed demo drive (programs write their settings into it),
        // the program comes up to its main window (the solar program, which has none, to its
        // opening window) and ends there.
        const QString drive = TempDrives::Current()->Root() + "/drive-" + lower;
        ASSERT_TRUE(CopyFolder(m_prefix + "/share/survey-suite/demo", drive));
        env.insert("SUITE_DRIVE_C", drive);
        env.insert("HOME", TempDrives::Current()->Root());
        env.insert("XDG_CONFIG_HOME", TempDrives::Current()->Root() + "/config");
        env.insert("QT_QPA_PLATFORM", "offscreen");
        const bool opensWithASheet = QString(name) == "Orbisol";
        env.insert("SUITE_START_CHECK", opensWithASheet ? "any" : "main");
        const InstallRun started = RunTool(program, {}, env, 120000);
        EXPECT_EQ(started.exitCode, 0) << started.output.toStdString();
        const QString expected = opensWithASheet ? "shown first: " : "shown main: ";
        EXPECT_TRUE(started.output.contains(expected)) << started.output.toStdString();
        EXPECT_TRUE(started.output.contains("(own icon)")) << started.output.toStdString();
    }
}

// The installed demo holds what the run command's copy of it holds beyond the repository's
// files: each tide port file also under the name the tide reader looks for, and the sand-wave
// drawing.
TEST_F(InstalledSuite, TheDemoHoldsWhatTheRunCommandsCopyHolds)
{
    const QString tides = m_prefix + "/share/survey-suite/demo/MyData/Tides/";
    const QStringList ports = QDir(tides).entryList({"PORTS??.DAT"}, QDir::Files, QDir::Name);
    ASSERT_FALSE(ports.isEmpty());
    for (const QString& name : ports)
    {
        SCOPED_TRACE(name.toStdString());
        QFile stored(tides + name), named(tides + "Part3" + name.mid(5));
        ASSERT_TRUE(named.open(QIODevice::ReadOnly));
        ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
        EXPECT_EQ(named.readAll(), stored.readAll());
    }
    if (QStandardPaths::findExecutable("python3").isEmpty())
        GTEST_SKIP() << "without Python 3 the install goes without the sand-wave drawing";
    EXPECT_GT(QFileInfo(m_prefix + "/share/survey-suite/demo/MyData/Drawings/Demo Sand Waves.dxf").size(),
              10 * 1024 * 1024);
}

TEST_F(InstalledSuite, EveryDesktopEntryPassesTheValidator)
{
    const QString validator = QStandardPaths::findExecutable("desktop-file-validate");
    if (validator.isEmpty())
        GTEST_SKIP() << "desktop-file-validate is not installed (Debian package desktop-file-utils)";
    const QStringList entries =
        QDir(m_prefix + "/share/applications").entryList({"*.desktop"}, QDir::Files, QDir::Name);
    ASSERT_EQ(entries.size(), static_cast<int>(std::size(kInstalledPrograms)));
    for (const QString& entry : entries)
    {
        const QString path = m_prefix + "/share/applications/" + entry;
        const InstallRun run = RunTool(validator, {path}, QProcessEnvironment::systemEnvironment(), 30000);
        EXPECT_EQ(run.exitCode, 0) << entry.toStdString() << ": " << run.output.toStdString();
        EXPECT_TRUE(run.output.trimmed().isEmpty()) << entry.toStdString() << ": " << run.output.toStdString();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        // The entry starts the installed program, whatever the prefix.
        EXPECT_TRUE(text.contains("Exec=\"" + m_prefix + "/bin/")) << text.toStdString();
    }
}
