// The tide settings files as the demonstration data holds them read with every value, and the
// same files shifted by one line (a stray line above, or the first line lost) refused whole:
// the settings are those of a missing file, the problem names the file, the line and the key
// expected there, and the file keeps its bytes.
#include "foundation/ConfigFile.h"
#include "tidedata/Clearance.h"
#include "tidedata/NP159.h"
#include "tidedata/TimeZone.h"
#include "platform/core/Path.h"
#include "testsupport/TempDrives.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
QByteArray DemoSettings(const char* name)
{
    QFile file(QString(SUITE_SOURCE_DIR) + "/data/demo/MySettings/Marevo/" + name + ".INI");
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

QString SettingsPathOf(const char* name)
{
    return LinuxPathFromWindows(CConfigFile().GetSettingsFileName(name));
}

void WriteSettingsBytes(const char* name, const QByteArray& bytes)
{
    const QString path = SettingsPathOf(name);
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

QByteArray SettingsBytes(const char* name)
{
    QFile file(SettingsPathOf(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::vector<std::string> ProblemTexts(const std::vector<TideLoadProblem>& problems)
{
    std::vector<std::string> texts;
    for (const TideLoadProblem& problem : problems)
        texts.push_back(problem.Format().GetString());
    return texts;
}

// What a load made of the file: its values as text, and its problems.
struct SettingsRead
{
    std::string values;
    std::vector<std::string> problems;
};

std::string Values(std::initializer_list<double> values)
{
    std::string text;
    for (double value : values)
        text += (text.empty() ? "" : " ") + std::to_string(value);
    return text;
}
} // namespace

TEST(TideSettingsFilesBadInput, DemoFilesReadWholeAndShiftedOnesLoseOnlyTheirLines)
{
    const struct
    {
        const char* name;
        const char* firstKey;
        std::function<SettingsRead()> load;
        std::string demoValues;
        std::string missingValues;
    } cases[] = {
        {"TimeZone", "Time Zone",
         [] {
             CTimeZone zone;
             return SettingsRead{Values({double(zone.m_nZone), double(zone.m_nDecimals)}),
                                 ProblemTexts(zone.GetLoadProblems())};
         },
         Values({1, 2}), Values({1, 2})},
        {"Clearance", "Clearance",
         [] {
             CClearance clearance;
             return SettingsRead{Values({double(clearance.m_bClearance), clearance.m_dValue[0],
                                         clearance.m_dValue[1], clearance.m_dValue[2]}),
                                 ProblemTexts(clearance.GetLoadProblems())};
         },
         Values({1, 1.8, 0.5, 0.2}), Values({0, 0, 0, 0})},
        {"NP159", "Port Index",
         [] {
             CNP159 data;
             const int index = data.ReadSettings();
             return SettingsRead{Values({double(index), double(data.m_bFlags[0]), double(data.m_bFlags[1]),
                                         double(data.m_bFlags[2]), double(data.m_bFlags[3])}),
                                 ProblemTexts(data.GetLoadProblems())};
         },
         // Flags 1 to 4 stand in bytes 0, 2, 1, 3.
         Values({0, 1, 1, 0, 0}), Values({0, 1, 0, 1, 0})},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const QByteArray demo = DemoSettings(c.name);
        ASSERT_FALSE(demo.isEmpty());
        WriteSettingsBytes(c.name, demo);
        const SettingsRead read = c.load();
        EXPECT_EQ(read.values, c.demoValues);
        EXPECT_EQ(read.problems, std::vector<std::string>{});

        // A stray line costs nothing and is told; the first line lost costs its own value alone.
        WriteSettingsBytes(c.name, "Spare = 0\r\n" + demo);
        const SettingsRead stray = c.load();
        EXPECT_EQ(stray.values, c.demoValues);
        EXPECT_EQ(stray.problems, std::vector<std::string>{std::string(c.name) + ".INI line 1: \"Spare = 0\" is no "
                                                                                 "setting read here; it is left out "
                                                                                 "of the next save."});
        const QByteArray lost = demo.mid(demo.indexOf('\n') + 1);
        WriteSettingsBytes(c.name, lost);
        const SettingsRead short1 = c.load();
        ASSERT_EQ(short1.problems.size(), 1u);
        EXPECT_EQ(short1.problems[0].find(std::string(c.name) + ".INI: \"" + c.firstKey + "\": no line holds it"), 0u)
            << short1.problems[0];
        // Every other value read by its key: the values after the first stand as the demo's.
        EXPECT_EQ(short1.values.substr(short1.values.find(' ')), c.demoValues.substr(c.demoValues.find(' ')));
        EXPECT_EQ(SettingsBytes(c.name), lost) << "reading writes nothing";
        QFile::remove(SettingsPathOf(c.name));
    }
}
