// A calibration settings file as the damaged-file fixtures of
// calibration/tests/data/make_settings_fixtures.py meet it: what an editor may leave of a file
// (a blank first line, a byte-order mark) loads as the file meant and is saved back in the
// writer's form; a file whose lines are out of place is refused, named with its line, loads as a
// missing file would, and no save writes over it. The engine's files and the plan view's file
// are checked alike, each by the tests of its own library.
#pragma once

#include "calibration/tests/SettingsFiles.h"
#include "foundation/ConfigFile.h"
#include "platform/core/String.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QString>

#include <functional>
#include <string>

inline QByteArray CalSettingsFixture(const QString& name)
{
    QFile file(QString(SUITE_SOURCE_DIR "/calibration/tests/data/settings/") + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return file.readAll();
}

// One settings file and the program's road through it.
struct CalSettingsFamily
{
    const char* name; // the settings name
    const char* stem; // the fixtures' stem
    const char* firstKey;
    const char* secondLine; // the golden file's second line
    const char* lastKey;
    // Loads the file as the program does and tells the refusal (empty when there is none);
    // `asSaved` says whether every setting holds the golden file's value, `asMissing` whether
    // every setting holds its default.
    std::function<CString(bool& asSaved, bool& asMissing)> load;
    // Loads, changes one setting as a user would, and saves; `refusal` gets why not.
    std::function<bool(bool change, CString& refusal)> save;
};

// A blank first line once moved every value of these files one setting on; UTF-16 with its
// mark read as nothing. Each now loads as the golden file does, and saved again gives its bytes.
inline void ExpectDamagedSettingsLoadAsTheFileMeant(const CalSettingsFamily& family)
{
    const QByteArray golden = CalSettingsFixture(QString(family.stem) + ".INI");
    for (const char* damage : {"", "_blank_first_line", "_utf16le", "_utf8_bom"})
    {
        SCOPED_TRACE(std::string(family.stem) + damage);
        WriteSettings(family.name, CalSettingsFixture(QString(family.stem) + damage + ".INI"));
        bool asSaved = false, asMissing = false;
        EXPECT_TRUE(family.load(asSaved, asMissing).IsEmpty());
        EXPECT_TRUE(asSaved);
        CString refusal;
        EXPECT_TRUE(family.save(false, refusal)) << refusal.GetString();
        EXPECT_EQ(SettingsBytes(family.name), golden);
    }
}

// A file whose lines are not the writer's is refused with its file and line and loads as a
// missing file; the next save, with a setting changed, leaves it byte for byte.
inline void ExpectOutOfPlaceSettingsRefusedAndKept(const CalSettingsFamily& family)
{
    const CString path = CConfigFile().GetSettingsFileName(family.name);
    const struct
    {
        const char* damage;
        CString where; // the refusal after the path
    } cases[] = {
        {"_shifted_down",
         CString(", line 1: \"") + family.firstKey + "\" was expected, the line reads \"Spare = 0\"."},
        {"_shifted_up", CString(", line 1: \"") + family.firstKey + "\" was expected, the line reads \"" +
                            family.secondLine + "\"."},
        {"_utf16_no_bom", " holds NUL bytes: it is no text file of this program."},
        {"_ctrl_z", CString(": the file ends where \"") + family.lastKey + "\" was expected."},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(family.stem) + c.damage);
        const QByteArray bytes = CalSettingsFixture(QString(family.stem) + c.damage + ".INI");
        WriteSettings(family.name, bytes);
        bool asSaved = true, asMissing = false;
        const CString told = family.load(asSaved, asMissing);
        EXPECT_EQ(told.Find(path), 0) << told.GetString();
        EXPECT_NE(told.Find(c.where), -1) << told.GetString();
        EXPECT_NE(told.Find("left as it stands"), -1) << told.GetString();
        EXPECT_TRUE(asMissing);
        EXPECT_FALSE(asSaved);

        CString refusal;
        EXPECT_FALSE(family.save(true, refusal));
        EXPECT_EQ(refusal, told);
        EXPECT_EQ(SettingsBytes(family.name), bytes);
    }
}
