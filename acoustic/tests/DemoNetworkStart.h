// The demo on the test's drives: the whole demo drive as the program finds it, or the demo's
// network alone, named in the settings as the network to load, with the program starting in the
// network mode: the starts a user of the demo makes.
#pragma once

#include "calibration/NetworkFile.h"
#include "foundation/ConfigFile.h"
#include "platform/core/Path.h"
#include "testsupport/TempDrives.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <gtest/gtest.h>

// The demo's data on drive C: and the demo's Acoustic settings in the settings folder this
// program reads.
inline void CopyAcousticDemoDrive()
{
    const QString demo = QString(SUITE_SOURCE_DIR) + "/data/demo";
    const QString settings = QFileInfo(LinuxPathFromWindows(CConfigFile().GetSettingsFileName("Acoustic"))).path();
    QDirIterator it(demo, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
    {
        const QString from = it.next();
        const QString relative = QDir(demo).relativeFilePath(from);
        QString target;
        if (relative.startsWith("MyData/"))
            target = TempDrives::Current()->OnC(relative);
        else if (relative.startsWith("MySettings/Acoustic/"))
            target = settings + "/" + relative.mid(static_cast<int>(sizeof "MySettings/Acoustic/") - 1);
        else
            continue;
        ASSERT_TRUE(QDir().mkpath(QFileInfo(target).path())) << target.toStdString();
        ASSERT_TRUE(QFile::copy(from, target)) << target.toStdString();
    }
}

inline void PrepareDemoNetworkStart()
{
    CString folder;
    ASSERT_TRUE(GetNetworkFolder(folder));
    const QString demo = QString(SUITE_SOURCE_DIR) + "/data/demo/MyData/Calibration/Network Adjustment/Demo Network.NET";
    ASSERT_TRUE(QFile::copy(demo, LinuxPathFromWindows(folder + "Demo Network.NET")));
    ASSERT_TRUE(CConfigFile::WriteSettingsFile(
        "Network Adjust", [](CConfigFile& file) { file.WriteText("Network File", "Demo Network"); }));
    ASSERT_TRUE(CConfigFile::WriteSettingsFile("Acoustic", [](CConfigFile& file) { file.WriteInt("Mode", 2); }));
}
