#include "testsupport/TempDrives.h"

#include <QDir>
#include <QFile>

#include <cstdlib>

namespace
{
TempDrives* g_current = nullptr;
}

TempDrives::TempDrives() : m_dir(std::make_unique<QTemporaryDir>())
{
    m_c = m_dir->path() + "/C";
    QDir().mkpath(m_c);
    QDir().mkpath(m_dir->path() + "/config");
    setenv("SUITE_DRIVE_C", m_c.toUtf8().constData(), 1);
    unsetenv("SUITE_DRIVE_D");
    unsetenv("SUITE_DRIVE_E");
    setenv("XDG_CONFIG_HOME", (m_dir->path() + "/config").toUtf8().constData(), 1);
    // The runtime folder holds the single-instance locks: shared, a program another test (or the
    // person at the machine) runs at the same moment would take this test's start for a second
    // copy of itself, and the start would end quietly. Qt takes only a folder the user alone may
    // enter.
    const QString runtime = m_dir->path() + "/runtime";
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    setenv("XDG_RUNTIME_DIR", runtime.toUtf8().constData(), 1);
    g_current = this;
}

TempDrives::~TempDrives()
{
    if (g_current == this)
        g_current = nullptr;
}

QString TempDrives::AddDrive(char letter)
{
    const QString path = m_dir->path() + "/" + QChar(letter);
    QDir().mkpath(path);
    const QByteArray var = QByteArray("SUITE_DRIVE_") + letter;
    setenv(var.constData(), path.toUtf8().constData(), 1);
    return path;
}

TempDrives* TempDrives::Current()
{
    return g_current;
}
