// The settings text read whole as an editor may have left it, and its lines walked with their
// keys checked or ignored, against files written in the test's own drive C:.
#include "foundation/ConfigFile.h"
#include "foundation/KeyedSettings.h"
#include "foundation/SettingsText.h"
#include "platform/core/Path.h"
#include "testsupport/TempDrives.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// A Windows path's file, written raw.
void WriteRaw(const QString& linuxPath, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(linuxPath).path());
    QFile f(linuxPath);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}
} // namespace

TEST(KeyedSettings, NameLineKeepsCarriageReturnsLineFeedsAndCommas)
{
    const CString path("C:\\lines.INI");
    {
        CConfigFile file;
        ASSERT_TRUE(file.Open(path, CFile::modeCreate | CFile::modeWrite | CFile::typeText));
        file.WriteText("Name", "North, anchor\r\nspare");
        file.WriteString("No value here\n");
        file.Close();
    }
    QFile raw(TempDrives::Current()->OnC("lines.INI"));
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    EXPECT_EQ(raw.readAll(), QByteArray("Name = North\xAB"
                                        "COMMA\xBB anchor\xAB"
                                        "CR\xBB\xAB"
                                        "LF\xBBspare\r\nNo value here\r\n"));

    CSettingsText text;
    ASSERT_EQ(text.Read(path), CSettingsText::TEXT_READ);
    CKeyedSettings in(path, text.GetLines(), CKeyedSettings::KEYS_CHECKED);
    CString name;
    ASSERT_TRUE(in.Text("Name", name));
    EXPECT_EQ(name, "North, anchor\r\nspare");
    name = "kept";
    EXPECT_FALSE(in.Text("Name", name)) << "a line without '=' holds no key";
    EXPECT_EQ(name, "kept");
    EXPECT_FALSE(in.AtEnd());
    ASSERT_EQ(in.GetProblems().GetSize(), 2);
    EXPECT_EQ(in.GetProblems()[0], "C:\\lines.INI, \"Name\": no line holds it; \"kept\" is used instead.");
    EXPECT_EQ(in.GetProblems()[1], "C:\\lines.INI, line 2: \"No value here\" is no setting read here; it is "
                                   "left out of the next save.");
}

// Every line end an editor may leave, the byte-order marks, and what is no text at all.
TEST(SettingsText, LineEndsAndByteOrderMarks)
{
    const struct
    {
        QByteArray bytes;
        std::vector<CString> lines;
    } cases[] = {
        {"a\r\nb\rc\nd", {"a", "b", "c", "d"}},
        {"a\r\r\nb\n\n", {"a", "", "b", ""}},
        {"", {}},
        {"\xEF\xBB\xBFS\xC3\xBC"
         "d\r\n",
         {"S\xFC"
          "d"}},
        {QByteArray("\xFF\xFEx\0\r\0\xAC \n\0", 10), {"x", "\x80"}},
        {QByteArray("\xFE\xFF\0x\0\r\0y", 8), {"x", "y"}},
        {"a\r\nb\x1A"
         "\r\n \x1A",
         {"a", "b"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.bytes.toHex().toStdString());
        WriteRaw(TempDrives::Current()->OnC("text.INI"), c.bytes);
        CSettingsText text;
        ASSERT_EQ(text.Read("C:\\text.INI"), CSettingsText::TEXT_READ);
        ASSERT_EQ(text.GetLines().GetSize(), static_cast<INT_PTR>(c.lines.size()));
        for (size_t i = 0; i < c.lines.size(); ++i)
            EXPECT_EQ(text.GetLines()[static_cast<INT_PTR>(i)], c.lines[i]) << i;
    }

    CSettingsText text;
    EXPECT_EQ(text.Read("C:\\absent.INI"), CSettingsText::TEXT_MISSING);
    EXPECT_EQ(text.Read("C:\\no folder\\absent.INI"), CSettingsText::TEXT_MISSING);
    EXPECT_TRUE(text.GetRefusal().IsEmpty());
    WriteRaw(TempDrives::Current()->OnC("nul.INI"), QByteArray("a\0b", 3));
    EXPECT_EQ(text.Read("C:\\nul.INI"), CSettingsText::TEXT_REFUSED);
    EXPECT_EQ(text.GetRefusal(),
              "C:\\nul.INI holds NUL bytes, the first on line 1: this program cannot read it.");
    EXPECT_EQ(text.GetLines().GetSize(), 0);
    // Without a mark the NUL's or Ctrl-Z's line is counted, whether the file is read in one piece
    // or the reader's pieces split it anywhere (a CR LF, a Ctrl-Z and the text after it): the
    // case again after a filler line that puts its k-th byte first in the second 64 KiB piece.
    const struct
    {
        QByteArray bytes;
        int line; // 0: the file is read
        bool ctrlZ;
    } nonText[] = {
        {QByteArray("A = 1\r\nB = 2\rName = L\0dz\r\n", 26), 3, false},
        {QByteArray("A = 1\n\nB = \0", 12), 3, false},
        {QByteArray("A = 1\r\r\n\0", 9), 3, false},
        {QByteArray("A = 1\r\n\x1A\0", 9), 2, false}, // a NUL past Ctrl-Z is still in the file
        {QByteArray("A = 1\r\n\x1A\r\nB = 2\r\n"), 2, true},
        {QByteArray("A = 1\r\nB = \x1A\x1A 2\r\n"), 2, true},
        {QByteArray("A = 1\r\n\x1A \t\r\n\x1A"), 0, false}, // an old editor's end
    };
    const int kPiece = 64 * 1024;
    for (const auto& c : nonText)
        for (int k = -1; k <= c.bytes.size(); ++k)
        {
            SCOPED_TRACE(c.bytes.toHex().toStdString() + " split at " + std::to_string(k));
            const QByteArray filler = k < 0 ? QByteArray() : QByteArray(kPiece - k - 2, 'x') + "\r\n";
            WriteRaw(TempDrives::Current()->OnC("nul.INI"), filler + c.bytes);
            const int line = c.line + (k < 0 ? 0 : 1);
            if (c.line == 0)
            {
                EXPECT_EQ(text.Read("C:\\nul.INI"), CSettingsText::TEXT_READ);
                EXPECT_EQ(text.GetLines().GetSize(), k < 0 ? 1 : 2);
                continue;
            }
            EXPECT_EQ(text.Read("C:\\nul.INI"), CSettingsText::TEXT_REFUSED);
            EXPECT_EQ(text.GetRefusal(), (c.ctrlZ ? CTextFileReader::CtrlZRefusal("C:\\nul.INI", line)
                                                  : CTextFileReader::NulRefusal("C:\\nul.INI", line)) +
                                             ".");
        }
    // After a mark a NUL or a broken sequence is no text: refused with its line, never read
    // short or judged blank.
    const struct
    {
        QByteArray bytes;
        const char* why;
    } notText[] = {
        {QByteArray("\xEF\xBB\xBF\0Port = 2\r\n", 14), "line 1 holds a NUL after its UTF-8 mark"},
        {QByteArray("\xEF\xBB\xBF" "A = 1\r\nName = L\0dz\r\n", 23), "line 2 holds a NUL after its UTF-8 mark"},
        {"\xEF\xBB\xBF" "A = 1\rB = 2\rName = \xC5\r\n", "line 3 holds a byte that is no UTF-8 after its UTF-8 mark"},
        {"\xEF\xBB\xBF" "A = \xED\xA0\x80\r\n", "line 1 holds a byte that is no UTF-8 after its UTF-8 mark"},
        {QByteArray("\xFF\xFE\0\0A\0", 6), "line 1 holds a NUL after its UTF-16 mark"},
        {QByteArray("\xFF\xFE" "A\0\n\0\0\xD8" "B\0", 10), "line 2 holds a character that is no UTF-16 after its UTF-16 mark"},
        // A stray last byte is half a character, never dropped without a word.
        {QByteArray("\xFF\xFE" "A\0\n\0B\0C", 9), "line 2 holds a last byte that is half a character after its UTF-16 mark"},
        {QByteArray("\xFE\xFF" "\0A\0\r\0\n\0", 9), "line 2 holds a last byte that is half a character after its UTF-16 mark"},
    };
    for (const auto& c : notText)
    {
        SCOPED_TRACE(c.why);
        WriteRaw(TempDrives::Current()->OnC("marked.INI"), c.bytes);
        EXPECT_EQ(text.Read("C:\\marked.INI"), CSettingsText::TEXT_REFUSED);
        EXPECT_EQ(text.GetRefusal(),
                  CString("C:\\marked.INI holds no text: ") + c.why + ": this program cannot read it.");
    }
    // A file past a megabyte is text as a small one is, up to the largest a settings file may be.
    WriteRaw(TempDrives::Current()->OnC("big.INI"), QByteArray((1 << 20) + 1, 'x'));
    ASSERT_EQ(text.Read("C:\\big.INI"), CSettingsText::TEXT_READ);
    ASSERT_EQ(text.GetLines().GetSize(), 1);
    EXPECT_TRUE(text.GetLines()[0] == CString(std::string((1 << 20) + 1, 'x')));
    WriteRaw(TempDrives::Current()->OnC("big.INI"), QByteArray(CSettingsText::kMaxBytes + 1, 'x'));
    EXPECT_EQ(text.Read("C:\\big.INI"), CSettingsText::TEXT_REFUSED);
    EXPECT_EQ(text.GetRefusal(), "C:\\big.INI is too large to be a settings file of this program.");
    ASSERT_TRUE(QDir().mkpath(TempDrives::Current()->OnC("folder.INI")));
    EXPECT_EQ(text.Read("C:\\folder.INI"), CSettingsText::TEXT_REFUSED);
    EXPECT_EQ(text.GetRefusal(), "C:\\folder.INI could not be opened.");
}

// Keys checked: each value from the line that holds its key wherever it stands, keys in any
// case, values out of range told and not taken, a missing key and a stray line told.
TEST(KeyedSettings, KeysCheckedValuesInRange)
{
    CStringArray lines;
    for (const char* line : {"", "  ", "Count = 1e3", "depth=12.5", "Flag = yes", "Stray = 1", "Late = 4",
                             "---- Buoy 2 ----", "Text =  two", "Big = 99999999999"})
        lines.Add(line);
    CKeyedSettings in("C:\\f.INI", lines, CKeyedSettings::KEYS_CHECKED, nullptr,
                      CKeyedSettings::HEADER_SECTIONS);
    double depth = 0.0;
    EXPECT_TRUE(in.Number("Depth", 0.0, 100.0, depth));
    EXPECT_EQ(depth, 12.5);
    int count = 7;
    EXPECT_FALSE(in.Integer("Count", 0, 10, count)) << "an integer is written whole";
    EXPECT_EQ(count, 7);
    bool flag = true;
    EXPECT_FALSE(in.Flag("Flag", flag));
    EXPECT_TRUE(flag);
    EXPECT_FALSE(in.Number("Missing", 0.0, 1.0, depth));
    EXPECT_EQ(depth, 12.5);
    EXPECT_TRUE(in.Number("Late", 0.0, 10.0, depth)) << "read whatever line stands before it";
    EXPECT_EQ(depth, 4.0);
    CString text;
    EXPECT_FALSE(in.Text("Text", text)) << "the key stands under a header: not this section's";
    EXPECT_TRUE(in.Header("Buoy 2"));
    EXPECT_TRUE(in.Text("Text", text));
    EXPECT_EQ(text, " two") << "one leading blank only is dropped";
    int big = 3;
    EXPECT_FALSE(in.Integer("Big", 0, 10, big));
    EXPECT_EQ(big, 3);
    EXPECT_FALSE(in.AtEnd());

    const CStringArray& told = in.GetProblems();
    const std::vector<CString> expected = {
        "C:\\f.INI, line 3, \"Count\": 1e3 is no whole number; 7 is used instead.",
        "C:\\f.INI, line 5, \"Flag\": yes is no whole number; 1 is used instead.",
        "C:\\f.INI, \"Missing\": no line holds it; 12.5 is used instead.",
        "C:\\f.INI, \"Text\": no line holds it; its default is used instead.",
        "C:\\f.INI, line 10, \"Big\": 99999999999 is not from 0 to 10; 3 is used instead.",
        "C:\\f.INI, line 6: \"Stray = 1\" is no setting read here; it is left out of the next save.",
    };
    ASSERT_EQ(told.GetSize(), static_cast<INT_PTR>(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(told[static_cast<INT_PTR>(i)], expected[i]) << i;
}

// A file saved after it lost values holds each written back not set ("Key ="). Told a sentence
// each, a file that lost most of its values buried what else was wrong with it; one such value
// is told with its line, two or more in one sentence for the file that names each (a key that
// stands in several sections with its section) and takes its place among the other sentences.
TEST(KeyedSettings, ValuesWrittenBackNotSetAreToldInOneSentence)
{
    const struct
    {
        const char* what;
        std::vector<const char*> lines;
        std::vector<CString> told;
    } cases[] = {
        {"one",
         {"A = 1", "B =", "C = 3", "---- Buoy 1 ----", "C = 1", "---- Buoy 2 ----", "C = 4"},
         {"C:\\f.INI, line 2, \"B\": the line holds no value after '=': it is not set until it is typed."}},
        {"three among damage",
         {"A =", "B = x", "C = ", "---- Buoy 1 ----", "C =", "---- Buoy 2 ----", "C = 4"},
         {"C:\\f.INI: the lines of 3 settings hold no value after '=' (\"A\", \"C\" and \"C\" of Buoy 1), "
          "and each is not set until it is typed.",
          "C:\\f.INI, line 2, \"B\": x is no number; it is not set until it is typed."}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        CStringArray lines;
        for (const char* line : c.lines)
            lines.Add(line);
        CKeyedSettings in("C:\\f.INI", lines, CKeyedSettings::KEYS_CHECKED, nullptr,
                          CKeyedSettings::HEADER_SECTIONS);
        in.SetLostValuesNotSet(" until it is typed");
        double value = 9.0;
        int lost = 0;
        for (const char* key : {"A", "B", "C"})
            lost += in.Number(key, 0.0, 10.0, value) ? 0 : 1;
        for (const char* buoy : {"Buoy 1", "Buoy 2"})
            if (in.Header(buoy))
                lost += in.Number("C", 0.0, 10.0, value) ? 0 : 1;
        EXPECT_TRUE(in.AtEnd());
        EXPECT_EQ(in.GetLostKeys().GetSize(), lost) << "each value is lost, whatever the sentences";
        ASSERT_EQ(in.GetProblems().GetSize(), static_cast<INT_PTR>(c.told.size()));
        for (size_t i = 0; i < c.told.size(); ++i)
            EXPECT_EQ(in.GetProblems()[static_cast<INT_PTR>(i)], c.told[i]) << i;
    }
}

// A key written once in each section of a list: each section's value from its own section,
// sections in any order, a lost section told once for all its keys.
TEST(KeyedSettings, RepeatedKeysAreReadWithinTheirSections)
{
    CStringArray lines;
    for (const char* line : {"Name = list", "--- Buoy 2 ---", "Use = 0", "Length = 20", "--- Buoy 1 ---",
                             "Length = 10", "Use = 1", "Gyro = 1.5", "Gyro = 2.5"})
        lines.Add(line);
    CKeyedSettings in("C:\\f.INI", lines, CKeyedSettings::KEYS_CHECKED, nullptr,
                      CKeyedSettings::HEADER_SECTIONS);
    CString name;
    EXPECT_TRUE(in.Text("Name", name));
    struct Buoy
    {
        bool use = false;
        double length = -1.0;
    } buoys[3];
    for (int n = 1; n <= 3; ++n)
    {
        CString header;
        header.Format("Buoy %d", n);
        EXPECT_EQ(in.Header(header), n <= 2) << n;
        in.Flag("Use", buoys[n - 1].use);
        in.Number("Length", 0.0, 100.0, buoys[n - 1].length);
    }
    EXPECT_TRUE(buoys[0].use);
    EXPECT_EQ(buoys[0].length, 10.0);
    EXPECT_FALSE(buoys[1].use);
    EXPECT_EQ(buoys[1].length, 20.0);
    EXPECT_EQ(buoys[2].length, -1.0);
    EXPECT_TRUE(in.AtEnd() == false) << "the gyro lines were asked for by no one";
    ASSERT_EQ(in.GetProblems().GetSize(), 3);
    EXPECT_EQ(in.GetProblems()[0],
              "C:\\f.INI: no line holds the \"Buoy 3\" header; the settings under it are the defaults.");

    // Within one section a repeated key is taken in file order.
    CKeyedSettings twice("C:\\f.INI", lines, CKeyedSettings::KEYS_CHECKED, nullptr,
                      CKeyedSettings::HEADER_SECTIONS);
    twice.Header("Buoy 1");
    double first = 0.0, second = 0.0, third = 0.0;
    EXPECT_TRUE(twice.Number("Gyro", -10.0, 10.0, first));
    EXPECT_TRUE(twice.Number("Gyro", -10.0, 10.0, second));
    EXPECT_FALSE(twice.Number("Gyro", -10.0, 10.0, third));
    EXPECT_EQ(first, 1.5);
    EXPECT_EQ(second, 2.5);
}

// With the format's headers named, a line of '-' or '.' that is none of them ("-- checked --"
// added by hand) is one line of its section: told, and the keys after it still read there. A
// value lost is told as not set where the file keeps it lost; a value told but kept is not lost.
TEST(KeyedSettings, OnlyTheFormatsHeadersStartASection)
{
    CStringArray lines;
    for (const char* line : {"Depth = 4O.5", "--- Anchor North ---", "Use = 1", "-- checked 12 Dec --", "Length = 20",
                             "... Buoy 1 ...", "Length = 10", ". by hand .", "Type = 9"})
        lines.Add(line);
    CKeyedSettings in("C:\\f.ANK", lines, CKeyedSettings::KEYS_CHECKED, nullptr, CKeyedSettings::HEADER_SECTIONS);
    in.SetSectionHeaders({"Anchor", "Buoy"});
    in.SetLostValuesNotSet(" until it is typed");
    double depth = 0.0, length = 0.0, buoyLength = 0.0;
    bool use = false;
    int type = 0;
    EXPECT_FALSE(in.Number("Depth", 0.0, 100.0, depth));
    EXPECT_TRUE(in.Header("Anchor", true));
    EXPECT_TRUE(in.Flag("Use", use));
    EXPECT_TRUE(in.Number("Length", 0.0, 100.0, length)) << "past the added line, in its section";
    EXPECT_TRUE(in.Header("Buoy 1"));
    EXPECT_TRUE(in.Number("Length", 0.0, 100.0, buoyLength));
    EXPECT_TRUE(in.Integer("Type", 0, 10, type));
    in.Tell("Type", "9 names no type; it stands.");
    EXPECT_FALSE(in.AtEnd());
    EXPECT_EQ(length, 20.0);
    EXPECT_EQ(buoyLength, 10.0);
    EXPECT_EQ(in.GetValuesTaken(), 4);
    EXPECT_EQ(in.GetLinesLeft(), 2);
    const std::vector<CString> expected = {
        "C:\\f.ANK, line 1, \"Depth\": 4O.5 is no number; it is not set until it is typed.",
        "C:\\f.ANK, line 9, \"Type\": 9 names no type; it stands.",
        "C:\\f.ANK, line 4: \"-- checked 12 Dec --\" is no setting read here; it is left out of the next save.",
        "C:\\f.ANK, line 8: \". by hand .\" is no setting read here; it is left out of the next save.",
    };
    ASSERT_EQ(in.GetProblems().GetSize(), static_cast<INT_PTR>(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(in.GetProblems()[static_cast<INT_PTR>(i)], expected[i]) << i;
    EXPECT_EQ(in.GetLostKeys().GetSize(), 1) << "the type told is kept, not lost";
}

// Range ends, headers that carry a name, the end of the file, and keys ignored.
TEST(KeyedSettings, RangeEndsHeadersAndTheEnd)
{
    CStringArray lines;
    for (const char* line :
         {"A = 10000", "B = -10000", "C = 0", "--- Anchor North = 1 ---", "...Buoy 12...", "D = 5", ""})
        lines.Add(line);
    CKeyedSettings in("C:\\f.INI", lines, CKeyedSettings::KEYS_CHECKED, nullptr,
                      CKeyedSettings::HEADER_SECTIONS);
    double value = 1.0;
    EXPECT_FALSE(in.Number("A", 0.0, 10000.0, value, CKeyedSettings::BELOW_HIGH));
    EXPECT_FALSE(in.Number("B", -10000.0, 10000.0, value, CKeyedSettings::NEITHER_END));
    EXPECT_TRUE(in.Number("C", 0.0, 10000.0, value, CKeyedSettings::BELOW_HIGH));
    EXPECT_TRUE(in.Header("Anchor", true));
    EXPECT_FALSE(in.Header("Buoy 1", true)) << "words, not letters";
    EXPECT_EQ(in.GetProblems()[0],
              "C:\\f.INI, line 1, \"A\": 10000 is not from 0 to below 10000; 1 is used instead.");
    EXPECT_EQ(in.GetProblems()[1],
              "C:\\f.INI, line 2, \"B\": -10000 is not between -10000 and 10000; 1 is used "
              "instead.");

    CKeyedSettings end("C:\\f.INI", lines, CKeyedSettings::KEYS_CHECKED, nullptr,
                      CKeyedSettings::HEADER_SECTIONS);
    for (const char* key : {"A", "B", "C"})
        end.Number(key, -1e6, 1e6, value);
    end.Header("Anchor", true);
    end.Header("Buoy 12");
    EXPECT_TRUE(end.Number("D", 0.0, 10.0, value));
    EXPECT_TRUE(end.AtEnd()) << "a blank last line is no line";
    EXPECT_FALSE(end.Number("E", 0.0, 10.0, value));
    EXPECT_EQ(end.GetProblems()[end.GetProblems().GetSize() - 1],
              "C:\\f.INI, \"E\": no line holds it; 5 is used instead.");

    // Keys ignored: the next line whatever its key; a missing line or '=' is nothing, silently.
    CKeyedSettings positional("C:\\f.INI", lines, CKeyedSettings::KEYS_IGNORED);
    value = 1.0;
    EXPECT_TRUE(positional.Number("X", 0.0, 1e6, value));
    EXPECT_EQ(value, 10000.0);
    EXPECT_FALSE(positional.Number("Y", 0.0, 1e6, value)) << "out of range, told";
    EXPECT_TRUE(positional.Number("Z", 0.0, 1e6, value));
    EXPECT_TRUE(positional.Header("anything"));
    EXPECT_FALSE(positional.Number("W", 0.0, 1e6, value)) << "a header line has no '='";
    EXPECT_EQ(positional.GetProblems().GetSize(), 1);
    EXPECT_TRUE(positional.AtEnd());
}

// A file that should hold settings and holds nothing but blanks, line ends or an encoding mark
// lost every value: each is lost (written back not set by the next save), told in one sentence.
// No file at all is a first start: nothing lost, nothing told.
TEST(KeyedSettings, AnEmptyFileLosesEveryValueInOneSentence)
{
    const struct
    {
        const char* label;
        QByteArray bytes;
        bool file;
    } cases[] = {
        {"no file", {}, false},
        {"zero bytes", {}, true},
        {"blanks and line ends", "\r\n \t\r\n\n", true},
        {"a UTF-8 mark", "\xEF\xBB\xBF", true},
        {"a UTF-16 mark and a line end", QByteArray("\xFF\xFE\r\0\n\0", 6), true},
    };
    CConfigFile names;
    const CString path = names.GetSettingsFileName("Emptied");
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        CConfigFile::ForgetLostValues();
        QFile::remove(LinuxPathFromWindows(path));
        if (c.file)
            WriteRaw(LinuxPathFromWindows(path), c.bytes);
        double depth = 90.0;
        bool rings = true;
        CString refusal;
        CStringArray problems;
        const CKeyedSettings::FILE_READ read = CKeyedSettings::ReadFile(
            path,
            [&](CKeyedSettings& in) {
                in.Header("Anchor");
                in.Number("Depth", 0.0, 1000.0, depth);
                in.Flag("Rings", rings);
            },
            refusal, &problems);
        EXPECT_EQ(read, c.file ? CKeyedSettings::FILE_READ_WHOLE : CKeyedSettings::FILE_ABSENT);
        EXPECT_TRUE(refusal.IsEmpty()) << refusal.GetString();
        EXPECT_DOUBLE_EQ(depth, 90.0) << "the caller's default stands in the lost value's place";
        EXPECT_EQ(CConfigFile::IsLost(path, "Depth"), c.file);
        EXPECT_EQ(CConfigFile::IsLost(path, "Rings"), c.file);
        ASSERT_EQ(problems.GetSize(), c.file ? 1 : 0);
        if (c.file)
        {
            EXPECT_NE(problems[0].Find("Emptied.INI is empty: it holds none of its settings"), -1)
                << problems[0].GetString();
        }
    }
}
