// A calibration settings file as the damaged-file fixtures of
// calibration/tests/data/make_settings_fixtures.py meet it: what an editor may leave of a file
// (a blank first line, a byte-order mark) loads as the file meant and is saved back in the
// writer's form; a file whose lines are out of place costs only its damaged lines; a file that
// is no text is refused, loads as a missing file would, and no save writes over it. The engine's
// files and the plan view's file are checked alike, each by the tests of its own library.
#pragma once

#include "calibration/tests/SettingsFiles.h"
#include "testsupport/FileLines.h"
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
// mark read as nothing. Each now loads as the golden file does, and saved again gives its bytes
// in the encoding the file came in.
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
        // In the encoding it came in: its text is the golden file's.
        EXPECT_EQ(SettingsBytes(family.name),
                  FileLines::InEncodingOf(CalSettingsFixture(QString(family.stem) + damage + ".INI"), golden));
    }
}

// A line added or the first line lost costs only its own value: every other setting is read
// from the line of its key, and the next save writes the file whole with every key, a value
// lost not set. A file that is no text (UTF-16 without its mark; a Ctrl-Z with a line after it,
// which would end the text there) is refused with its file, loads as a missing file, and no
// save writes over it.
inline void ExpectDamagedSettingsCostOnlyTheirDamagedLines(const CalSettingsFamily& family)
{
    const CString path = CConfigFile().GetSettingsFileName(family.name);
    for (const char* damage : {"_shifted_down", "_shifted_up"})
    {
        SCOPED_TRACE(std::string(family.stem) + damage);
        WriteSettings(family.name, CalSettingsFixture(QString(family.stem) + damage + ".INI"));
        bool asSaved = false, asMissing = true;
        EXPECT_TRUE(family.load(asSaved, asMissing).IsEmpty());
        if (CString(damage) == "_shifted_down")
        {
            EXPECT_TRUE(asSaved) << "a line added costs nothing";
            EXPECT_FALSE(asMissing);
        }

        CString refusal;
        EXPECT_TRUE(family.save(true, refusal)) << refusal.GetString();
        const QByteArray saved = SettingsBytes(family.name);
        EXPECT_TRUE(saved.startsWith(QByteArray(family.firstKey) + " =")) << saved.toStdString();
        EXPECT_NE(saved.indexOf("\r\n" + QByteArray(family.lastKey) + " ="), -1) << saved.toStdString();
        EXPECT_EQ(saved.indexOf("Spare"), -1);
    }

    for (const char* damage : {"_utf16_no_bom", "_ctrl_z"})
    {
        SCOPED_TRACE(std::string(family.stem) + damage);
        const QByteArray bytes = CalSettingsFixture(QString(family.stem) + damage + ".INI");
        WriteSettings(family.name, bytes);
        bool asSaved = true, asMissing = false;
        const CString told = family.load(asSaved, asMissing);
        if (CString(damage) == "_utf16_no_bom")
            EXPECT_EQ(told.Find(path + " holds NUL bytes, the first on line 1: this program cannot read it."),
                      0)
                << told.GetString();
        else
            EXPECT_EQ(told.Find(path + " holds a Ctrl-Z (an end-of-file mark) on line "), 0)
                << told.GetString();
        EXPECT_NE(told.Find("left as it stands"), -1) << told.GetString();
        EXPECT_TRUE(asMissing);
        EXPECT_FALSE(asSaved);
        CString refusal;
        EXPECT_FALSE(family.save(true, refusal));
        EXPECT_EQ(refusal, told);
        EXPECT_EQ(SettingsBytes(family.name), bytes);
    }
}
