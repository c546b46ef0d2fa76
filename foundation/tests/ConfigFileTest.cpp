#include "foundation/ConfigFile.h"
#include "foundation/Folders.h"
#include "foundation/SettingsRecord.h"
#include "platform/core/Path.h"
#include "platform/ui/ModalHook.h"
#include "testsupport/FrameworkException.h"
#include "testsupport/TempDrives.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
QByteArray ReadBytes(const QString& linuxPath)
{
    QFile f(linuxPath);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << linuxPath.toStdString();
    return f.readAll();
}

void WriteBytes(const QString& linuxPath, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(linuxPath).path());
    QFile f(linuxPath);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// The settings file of that name, holding those bytes; its Windows path.
CString SettingsFileHolding(const char* name, const QByteArray& bytes)
{
    const CString path = CConfigFile().GetSettingsFileName(name);
    WriteBytes(LinuxPathFromWindows(path), bytes);
    return path;
}

// `text` in the named encoding, by Qt's own encoder.
QByteArray Encoded(const char* encoding, const QString& text)
{
    QStringEncoder encode(encoding);
    EXPECT_TRUE(encode.isValid()) << encoding;
    return encode(text);
}

const tagPen kDefaultPen = {7, 8, 0x123456, 9};

// Telling on, through a teller that keeps what it is given, as a program's teller would show
// it; quiet again, and no teller, when it goes.
class RecordingTeller
{
public:
    RecordingTeller()
    {
        CSettingsRecord::SetTeller([told = m_Told](const CString& text) { told->push_back(text); });
        CConfigFile::SetTellRefusals(true);
    }
    ~RecordingTeller()
    {
        CConfigFile::SetTellRefusals(false);
        CSettingsRecord::SetTeller(nullptr);
    }
    const std::vector<CString>& Told() const { return *m_Told; }

private:
    std::shared_ptr<std::vector<CString>> m_Told = std::make_shared<std::vector<CString>>();
};
} // namespace

TEST(ConfigFileNames, SettingsFileNameTurnsBlanksAndDefaultsTheExtension)
{
    CConfigFile file;
    const CString folder = GetSettingsFolder();
    EXPECT_EQ(file.GetSettingsFileName("Angle Settings"), folder + "Angle_Settings.INI");
    EXPECT_EQ(file.GetSettingsFileName("Angle Settings", ""), folder + "Angle_Settings.INI");
    EXPECT_EQ(file.GetSettingsFileName("COM Array", "FLS"), folder + "COM_Array.FLS");
    EXPECT_EQ(CConfigFile::MakeFileName("C:\\Data\\", "My Route", nullptr), "C:\\Data\\My Route.INI");
    EXPECT_EQ(CConfigFile::MakeFileName(nullptr, "Route", "DRW"), "Route.DRW");
}

TEST(ConfigFileNames, AbsentPathRaisesInvalidArgument)
{
    CConfigFile file;
    EXPECT_TRUE(ThrowsFrameworkException([&] { file.SetFilePath(""); }, RUNTIME_CLASS(CInvalidArgException)));
    EXPECT_TRUE(ThrowsFrameworkException([&] { file.SetFilePath(nullptr); }, RUNTIME_CLASS(CInvalidArgException)));
}

TEST(ConfigFileValues, EveryKindRoundTripsInWriterOrder)
{
    const tagPen pen = {2, 3, 0xFF0000, -2};
    CStringArray files;
    files.Add("C:\\MyData\\a.shp");
    files.Add("C:\\MyData\\b c.shp");
    {
        CConfigFile out;
        ASSERT_TRUE(out.Open(out.GetSettingsFileName("All Kinds"), 0x5021));
        out.WriteInt("Int", -42);
        out.WriteUnsigned("Colour", 0xFFFFFFFFu);
        out.WriteBool("Flag", true);
        out.WriteBool("Other Flag", false);
        out.WriteDouble("Latitude", 0.123456789012345678, 16);
        out.WriteDouble("Short", 2.5, 0);
        out.WritePen("Pen", pen);
        out.WriteText("Text", "a,b\r\nc = d");
        out.WriteText("Empty", "");
        out.WriteInt("Small", -300);
        out.WriteChar("Format", 'D');
        out.WriteSection("Files", files);
        out.Close();
    }
    CConfigFile in;
    ASSERT_TRUE(in.OpenForRead("All Kinds"));
    EXPECT_EQ(in.ReadInt("Int", 0), -42);
    EXPECT_EQ(static_cast<unsigned>(in.ReadInt("Colour", 0)), 0xFFFFFFFFu);
    EXPECT_TRUE(in.ReadBool("Flag", false));
    EXPECT_FALSE(in.ReadBool("other flag", true)); // keys compare without case
    EXPECT_DOUBLE_EQ(in.ReadDouble("Latitude", 0), 0.123456789012345678);
    EXPECT_DOUBLE_EQ(in.ReadDouble("Short", 0), 2.0); // "%.0lf" rounds half to even
    const tagPen back = in.ReadPen("Pen", kDefaultPen);
    EXPECT_EQ(back.Colour, pen.Colour);
    EXPECT_EQ(back.nStyle, pen.nStyle);
    EXPECT_EQ(back.nThickness, pen.nThickness);
    EXPECT_EQ(back.nFill, pen.nFill);
    EXPECT_EQ(in.ReadText("Text", "x"), "a,b\r\nc = d");
    EXPECT_EQ(in.ReadText("Empty", "x"), "");
    EXPECT_EQ(in.ReadShort("Small", 0), -300);
    EXPECT_EQ(in.ReadChar("Format", 'x'), 'D');
    CString line;
    ASSERT_TRUE(in.ReadString(line));
    EXPECT_EQ(line, "[Files]");
    ASSERT_TRUE(in.ReadString(line));
    EXPECT_EQ(line, "C:\\MyData\\a.shp");
    ASSERT_TRUE(in.ReadString(line));
    EXPECT_EQ(line, "C:\\MyData\\b c.shp");
    // Past the end every reader gives its default.
    EXPECT_EQ(in.ReadInt("Int", 77), 77);
    EXPECT_EQ(in.ReadText("Text", "dflt"), "dflt");
    EXPECT_EQ(in.ReadChar("Format", 'q'), 'q');
    EXPECT_DOUBLE_EQ(in.ReadDouble("Short", 1.5), 1.5);
    EXPECT_TRUE(in.ReadBool("Flag", true));
    EXPECT_FALSE(in.Damaged());
}

TEST(ConfigFileValues, BytesOnDiskAreTextModeWithEscapes)
{
    CConfigFile out;
    ASSERT_TRUE(out.OpenForWrite("C:\\", "Escapes", "txt"));
    out.WriteText("Name", "1,\r\n");
    out.WriteText("Note", "a\x1A"
                          "b");
    out.WritePen("Pen", {1, 2, 255, 3});
    out.Close();
    EXPECT_EQ(ReadBytes(TempDrives::Current()->OnC("Escapes.txt")),
              QByteArray("Name = 1\xAB"
                         "COMMA\xBB\xAB"
                         "CR\xBB\xAB"
                         "LF\xBB\r\nNote = a\xAB"
                         "SUB\xBB"
                         "b\r\nPen = 255, 1, 2, 3\r\n"));

    // A Ctrl-Z ends a text file: written raw it cost every later line.
    CConfigFile in;
    ASSERT_TRUE(in.Open("C:\\Escapes.txt", 0x4020));
    EXPECT_EQ(in.ReadText("Name"), "1,\r\n");
    EXPECT_EQ(in.ReadText("Note"), "a\x1A"
                                   "b");
    EXPECT_EQ(in.ReadPen("Pen", kDefaultPen).Colour, 255u) << "the line after it is still there";
}

TEST(ConfigFileValues, KeyedReadersOnHandWrittenLines)
{
    WriteBytes(TempDrives::Current()->OnC("Hand.INI"),
               "A =  two blanks\r\n"             // one blank removed, one kept
               "B = \xAB"
               "CR\xBB"
               "x\n"                             // an escape written by hand, LF line end
               "no equals sign here\r\n"         // consumed, default returned
               "C = 255\r\n"                     // colour only
               "D = 255, 1\r\n"                  // colour and first field
               "E = 4294967296.7, 1, 2, 3\r\n"   // no colour
               "F =   z\r\n"                     // leading blanks before a char
               "G =\r\n");                       // nothing after '='
    CConfigFile in;
    ASSERT_TRUE(in.Open("C:\\Hand.INI", 0x4020));
    EXPECT_EQ(in.ReadText("A"), " two blanks");
    EXPECT_EQ(in.ReadText(" B "), "\rx");
    EXPECT_EQ(in.ReadInt(nullptr, -9), -9); // a line another program wrote without a key
    tagPen p = in.ReadPen("C", kDefaultPen);
    EXPECT_EQ(p.Colour, 255u);
    EXPECT_EQ(p.nStyle, 7);
    EXPECT_EQ(p.nThickness, 8);
    EXPECT_EQ(p.nFill, 9);
    p = in.ReadPen("D", kDefaultPen);
    EXPECT_EQ(p.Colour, 255u);
    EXPECT_EQ(p.nStyle, 1);
    EXPECT_EQ(p.nThickness, 8);
    // A colour is a whole number of 32 bits; anything else is no pen, told.
    p = in.ReadPen("E", kDefaultPen);
    EXPECT_EQ(p.Colour, kDefaultPen.Colour);
    EXPECT_EQ(p.nFill, kDefaultPen.nFill);
    EXPECT_EQ(in.ReadChar("F", 'd'), 'z');
    EXPECT_EQ(in.ReadChar("G", 'd'), 'd');
    ASSERT_EQ(in.GetDamage().GetSize(), 2);
    EXPECT_NE(in.GetDamage()[0].Find("\"E\": \"4294967296.7, 1, 2, 3\" is no pen"), -1) << in.GetDamage()[0].GetString();
    EXPECT_NE(in.GetDamage()[1].Find("\"G\": the line holds no value after '=': it is not set"), -1) << in.GetDamage()[1].GetString();
}

TEST(ConfigFileValues, MissingFileFailsToOpen)
{
    CConfigFile in;
    EXPECT_FALSE(in.OpenForRead("Never Written"));
}

TEST(ConfigFileValues, RewriteReplacesTheFileOnlyWhenClosed)
{
    const QString path = TempDrives::Current()->OnC("Whole.INI");
    WriteBytes(path, "Old = 1\r\n");
    {
        CConfigFile out;
        ASSERT_TRUE(out.OpenForWrite("C:\\", "Whole"));
        out.WriteInt("New", 2);
        // Until Close the old file stands whole.
        EXPECT_EQ(ReadBytes(path), QByteArray("Old = 1\r\n"));
        out.Abort();
    }
    EXPECT_EQ(ReadBytes(path), QByteArray("Old = 1\r\n"));
    {
        CConfigFile out;
        ASSERT_TRUE(out.OpenForWrite("C:\\", "Whole"));
        out.WriteInt("New", 2);
    } // closed by the destructor
    EXPECT_EQ(ReadBytes(path), QByteArray("New = 2\r\n"));
    EXPECT_EQ(QDir(TempDrives::Current()->DriveC()).entryList(QDir::Files), QStringList({"Whole.INI"}));
}

// A pen whose colour or any field is no whole number, or beyond its bits, is no pen: the whole
// default is kept, never a pen mixed from the default and the damaged line.
TEST(ConfigFileBadInput, PenValuesOutOfRangeKeepTheDefault)
{
    QFile fixture(SUITE_SOURCE_DIR "/foundation/tests/data/bad_pen_settings.INI");
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    WriteBytes(TempDrives::Current()->OnC("Pens.INI"), fixture.readAll());
    CConfigFile in;
    ASSERT_TRUE(in.Open("C:\\Pens.INI", 0x4020));
    for (int line = 1; line <= 3; ++line)
    {
        const tagPen p = in.ReadPen(nullptr, kDefaultPen);
        EXPECT_EQ(p.Colour, kDefaultPen.Colour) << line;
        EXPECT_EQ(p.nStyle, kDefaultPen.nStyle) << line;
        EXPECT_EQ(p.nThickness, kDefaultPen.nThickness) << line;
        EXPECT_EQ(p.nFill, kDefaultPen.nFill) << line;
    }
}

TEST(ConfigFileValues, IntOr600AndTheOutlineFileLine)
{
    WriteBytes(TempDrives::Current()->OnC("Counts.INI"),
               "A = 12.9\r\n"     // truncated
               "B = -3.7\r\n"     // toward zero
               "no equals sign\r\n"
               "C = 1e20\r\n"     // beyond int
               "D = words\r\n");  // no number: the default, told
    CConfigFile in;
    ASSERT_TRUE(in.Open("C:\\Counts.INI", 0x4020));
    EXPECT_EQ(in.ReadIntOr600("A"), 12);
    EXPECT_EQ(in.ReadIntOr600("B"), -3);
    EXPECT_EQ(in.ReadIntOr600(nullptr), 600);
    EXPECT_EQ(in.ReadIntOr600("C"), 600);
    EXPECT_EQ(in.ReadIntOr600("D"), 600);
    EXPECT_EQ(in.ReadIntOr600("E"), 600); // no line left
    in.Close();

    CConfigFile out;
    ASSERT_TRUE(out.OpenForWrite("C:\\", "Outline", "txt"));
    out.WriteOutlineFile("C:\\Vessels\\a,b\r\n.vsl");
    out.Close();
    EXPECT_EQ(ReadBytes(TempDrives::Current()->OnC("Outline.txt")),
              QByteArray("Outline File = C:\\Vessels\\a\xAB"
                         "COMMA\xBB"
                         "b\xAB"
                         "CR\xBB\xAB"
                         "LF\xBB.vsl\r\n"));
}

// A line lost, added or moved would shift every later value into the wrong field, and the next
// save would write them there for good. Each value is read from the line that holds its key
// wherever it stands: a damaged file costs only its damaged lines, what they held is told once,
// and the next save writes the file whole with every key.
TEST(ConfigFileBadInput, ADamagedFileCostsOnlyItsDamagedLinesAndIsToldOnce)
{
    const struct
    {
        const char* name;
        QByteArray bytes;
        int first, second, third; // what the reader gets
        const char* told;         // the start of the message; empty: nothing told
        bool refused = false;     // no text: no value read, told whole, never written over
    } cases[] = {
        {"Whole", "Width = 3\r\nHeight = 4\r\nDepth = 5\r\n", 3, 4, 5, ""},
        {"Blank Lines", "\r\nWidth = 3\r\n  \r\nHeight = 4\r\nDepth = 5\r\n", 3, 4, 5, ""},
        {"CR Only", "Width = 3\rHeight = 4\rDepth = 5\r", 3, 4, 5, ""},
        {"LF Only", "Width = 3\nHeight = 4\nDepth = 5\n", 3, 4, 5, ""},
        // Every line the suite writes ends: a last line without its end was cut, its number
        // perhaps short of digits.
        {"Cut At The End", "Width = 3\r\nHeight = 4\r\nDepth = 5", 3, 4, -1,
         "line 3, \"Depth\": the file ends inside this line, which was cut short"},
        {"Line Lost", "Width = 3\r\nDepth = 5\r\n", 3, -1, 5, "\"Height\": no line holds it"},
        {"Line Added", "Note = x\r\nWidth = 3\r\nHeight = 4\r\nDepth = 5\r\n", 3, 4, 5, ""},
        {"Lines Swapped", "Height = 4\r\nWidth = 3\r\nDepth = 5\r\n", 3, 4, 5, ""},
        {"Line Without A Key", "Width = 3\r\n4\r\nDepth = 5\r\n", 3, -1, 5, "\"Height\": no line holds it"},
        {"Key Without Equals", "Width = 3\r\nHeight\r\nDepth = 5\r\n", 3, -1, 5,
         "line 2, \"Height\": the line holds the key without '='"},
        {"Moved Key Without Equals", "Depth = 5\r\nWidth = 3\r\nHeight\r\n", 3, -1, 5,
         "line 3, \"Height\": the line holds the key without '='"},
        {"UTF-8 Mark", "\xEF\xBB\xBFWidth = 3\r\nHeight = 4\r\nDepth = 5\r\n", 3, 4, 5, ""},
        {"UTF-16 Mark", QByteArray("\xFF\xFEW\0i\0d\0t\0h\0=\0003\0\r\0\n\0H\0e\0i\0g\0h\0t\0=\0004\0\n\0"
                                   "D\0e\0p\0t\0h\0=\0005\0\n\0",
                                   54),
         3, 4, 5, ""},
        // A NUL is in no text a user or this program writes: the file is of another kind (UTF-16
        // without its mark, a binary file saved over it), with or without a mark.
        {"NUL At The Start", QByteArray("\0Width = 3\r\nHeight = 4\r\nDepth = 5\r\n", 35), -1, -1, -1,
         " holds NUL bytes, the first on line 1: this program cannot read it", true},
        {"NUL Inside A Value", QByteArray("Width = 3\r\nHeight = 4\0\r\nDepth = 5\r\n", 35), -1, -1, -1,
         " holds NUL bytes, the first on line 2: this program cannot read it", true},
        {"NUL After CR Only Lines", QByteArray("Width = 3\rHeight = 4\rDepth = 5\0", 31), -1, -1, -1,
         " holds NUL bytes, the first on line 3: this program cannot read it", true},
        {"NUL After A Mark", QByteArray("\xEF\xBB\xBFWidth = 3\r\nHeight = 4\0\r\nDepth = 5\r\n", 38), -1, -1,
         -1, " holds no text: line 2 holds a NUL after its UTF-8 mark: this program cannot read it", true},
    };
    const RecordingTeller teller;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CConfigFile names;
        const CString path = names.GetSettingsFileName(c.name);
        const QString linuxPath = LinuxPathFromWindows(path);
        WriteBytes(linuxPath, c.bytes);
        const size_t toldBefore = teller.Told().size();
        int first = 0, second = 0, third = 0;
        CStringArray damage;
        for (int reading = 0; reading < 2; ++reading) // read twice: told once
            ASSERT_TRUE(CConfigFile::ReadSettingsFile(c.name, [&](CConfigFile& file) {
                first = file.ReadInt("Width", -1);
                second = file.ReadInt("Height", -1);
                third = file.ReadInt("Depth", -1);
                damage.Copy(file.GetDamage());
            }));
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(second, c.second);
        EXPECT_EQ(third, c.third);
        // Told from the event loop, after the reading.
        for (int pass = 0; pass < 10; ++pass)
            QCoreApplication::processEvents();
        if (c.refused)
        {
            // Told once, as the refusal of the whole file, and not key by key as lines lost.
            EXPECT_EQ(damage.GetSize(), 0);
            ASSERT_EQ(teller.Told().size(), toldBefore + 1);
            EXPECT_EQ(teller.Told().back().Find(path + c.told + "."), 0)
                << teller.Told().back().GetString();
            // Never judged blank and written over: the save fails, saying why, the file kept.
            EXPECT_FALSE(CConfigFile::WriteSettingsFile(c.name, [](CConfigFile& file) { file.WriteInt("Width", 6); }));
            EXPECT_EQ(CConfigFile::WriteFailureReason(path).Find(path + c.told), 0)
                << CConfigFile::WriteFailureReason(path).GetString();
            EXPECT_EQ(ReadBytes(linuxPath), c.bytes);
            continue;
        }
        if (!*c.told)
        {
            EXPECT_EQ(damage.GetSize(), 0);
            EXPECT_EQ(teller.Told().size(), toldBefore);
        }
        else
        {
            ASSERT_EQ(damage.GetSize(), 1);
            EXPECT_EQ(damage[0].Find(path + ", " + c.told), 0) << damage[0].GetString();
            ASSERT_EQ(teller.Told().size(), toldBefore + 1);
            EXPECT_EQ(teller.Told().back().Find(path + ", " + c.told), 0)
                << teller.Told().back().GetString();
        }
        // The user's change saves the file whole with every key, the values read kept, and a
        // value lost written not set, so that the next load finds it lost again rather than
        // taking the default for the user's.
        const auto save = [&] {
            ASSERT_TRUE(CConfigFile::WriteSettingsFile(c.name, [&](CConfigFile& file) {
                file.WriteInt("Width", 6);
                file.WriteInt("Height", second);
                file.WriteInt("Depth", third);
            }));
        };
        save();
        // A file goes back in the encoding it came in, with its mark, and with its own line ends.
        QByteArray ascii = c.bytes;
        ascii.replace('\0', "");
        const qsizetype cr = ascii.indexOf('\r'), lf = ascii.indexOf('\n');
        const qsizetype firstEnd = cr < 0 ? lf : (lf < 0 ? cr : std::min(cr, lf));
        const QByteArray end = ascii.mid(firstEnd, 2) == "\r\n" ? "\r\n" : ascii.mid(firstEnd, 1);
        const auto line = [&end](const char* key, int value) {
            return QByteArray(key) + (value == -1 ? QByteArray(" =") : " = " + QByteArray::number(value)) + end;
        };
        QByteArray saved = "Width = 6" + end + line("Height", c.second) + line("Depth", c.third);
        if (c.bytes.startsWith("\xEF\xBB\xBF"))
            saved = "\xEF\xBB\xBF" + saved;
        if (c.bytes.startsWith("\xFF\xFE"))
            saved = "\xFF\xFE" + Encoded("UTF-16LE", QString::fromLatin1(saved));
        EXPECT_EQ(ReadBytes(linuxPath), saved);
        // Loaded again, edited elsewhere, saved: the same values lost, still not set.
        ASSERT_TRUE(CConfigFile::ReadSettingsFile(c.name, [&](CConfigFile& file) {
            EXPECT_EQ(file.ReadInt("Width", -1), 6);
            EXPECT_EQ(file.ReadInt("Height", -1), c.second);
            EXPECT_EQ(file.ReadInt("Depth", -1), c.third);
            EXPECT_EQ(file.Damaged(), c.second == -1 || c.third == -1);
        }));
        save();
        EXPECT_EQ(ReadBytes(linuxPath), saved);
    }
}

// These files know nothing of windows: with telling on and no teller installed, a damaged file
// and a refused one show nothing (a box would fail the test at once, unanswered), and what each
// lost or refused is recorded all the same, for the saves that follow.
TEST(ConfigFileBadInput, WithNoTellerNothingIsShownAndTheLossIsRecorded)
{
    CSettingsRecord::SetTeller(nullptr);
    CConfigFile::SetTellRefusals(true);
    const size_t shownBefore = ModalHook::Shown().size();
    CConfigFile names;
    const CString damagedPath = names.GetSettingsFileName("Quiet Damaged");
    WriteBytes(LinuxPathFromWindows(damagedPath), "Width = 3\r\nDepth = 5\r\n");
    const CString refusedPath = names.GetSettingsFileName("Quiet Refused");
    WriteBytes(LinuxPathFromWindows(refusedPath), QByteArray("Width = 3\r\nHeight = 4\0\r\n", 24));
    CStringArray damage;
    ASSERT_TRUE(CConfigFile::ReadSettingsFile("Quiet Damaged", [&](CConfigFile& file) {
        EXPECT_EQ(file.ReadInt("Width", -1), 3);
        EXPECT_EQ(file.ReadInt("Height", -1), -1);
        damage.Copy(file.GetDamage());
    }));
    ASSERT_TRUE(CConfigFile::ReadSettingsFile("Quiet Refused", [](CConfigFile& file) {
        EXPECT_EQ(file.ReadInt("Width", -1), -1);
    }));
    for (int pass = 0; pass < 10; ++pass)
        QCoreApplication::processEvents();
    CConfigFile::SetTellRefusals(false);
    EXPECT_EQ(ModalHook::Shown().size(), shownBefore);

    ASSERT_EQ(damage.GetSize(), 1);
    EXPECT_EQ(damage[0].Find(damagedPath + ", \"Height\": no line holds it"), 0) << damage[0].GetString();
    EXPECT_TRUE(CSettingsRecord::IsLost(damagedPath, "Height"));
    EXPECT_FALSE(CSettingsRecord::IsLost(damagedPath, "Width"));
    CString why;
    EXPECT_TRUE(CConfigFile::IsRefused(refusedPath, &why));
    EXPECT_EQ(why.Find(refusedPath + " holds NUL bytes"), 0) << why.GetString();
    EXPECT_TRUE(CSettingsRecord::IsLost(refusedPath, "Width"));
}

// A one-value edit gives back the file as it came: its own line ends, and letters that read
// back as they were read. A Windows-1252 file whose only byte beyond ASCII stood in a line the
// reader lost would otherwise be left as bytes that are well-formed UTF-8, which the next read
// takes for UTF-8.
TEST(ConfigFileValues, AnEditKeepsTheLineEndsAndTheLettersOfTheFile)
{
    const struct
    {
        const char* name;
        QByteArray bytes;
        QByteArray saved;       // after Width is set to 6, the other values written back as read
        const char* gamma;      // the text read back (as the program holds it)
    } cases[] = {
        {"Ascii LF", "Width = 3\nGamma = x\n", "Width = 6\nGamma = x\n", "x"},
        {"Utf8 LF", "Width = 3\nGamma = M\xC3\xA9rida\n", "Width = 6\nGamma = M\xC3\xA9rida\n", "M\xE9rida"},
        {"Lone CR", "Width = 3\rGamma = x\r", "Width = 6\rGamma = x\r", "x"},
        {"Cp1252 Lost Line", "Width = 3\r\nNote \xE9\r\nGamma = x\xEF\xBB\xBFy\r\n",
         "\xEF\xBB\xBFWidth = 6\r\nGamma = x\xC3\xAF\xC2\xBB\xC2\xBFy\r\n", "x\xEF\xBB\xBFy"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CConfigFile names;
        const CString path = names.GetSettingsFileName(c.name);
        WriteBytes(LinuxPathFromWindows(path), c.bytes);
        CString gamma;
        ASSERT_TRUE(CConfigFile::ReadSettingsFile(c.name, [&](CConfigFile& file) {
            file.ReadInt("Width", -1);
            gamma = file.ReadText("Gamma");
        }));
        EXPECT_EQ(gamma, c.gamma);
        for (int save = 0; save < 2; ++save)
        {
            ASSERT_TRUE(CConfigFile::WriteSettingsFile(c.name, [&](CConfigFile& file) {
                file.WriteInt("Width", 6);
                file.WriteText("Gamma", gamma);
            }));
            EXPECT_EQ(ReadBytes(LinuxPathFromWindows(path)), c.saved) << "save " << save;
            ASSERT_TRUE(CConfigFile::ReadSettingsFile(c.name, [&](CConfigFile& file) {
                EXPECT_EQ(file.ReadInt("Width", -1), 6);
                EXPECT_EQ(file.ReadText("Gamma"), c.gamma);
            }));
        }
    }
}

// A file is written back in the encoding it came in, whatever letters it holds: the lines left
// as they were byte for byte, the line edited in that encoding, never in the bytes the program
// holds a letter in. Windows-1252 stays so while every letter fits it and becomes UTF-8 with a
// mark when one does not, so that a name typed is never lost. A file past a megabyte (blank
// lines an editor left) is read and written back as a small one is.
TEST(ConfigFileValues, TextIsWrittenBackInTheEncodingItCameIn)
{
    const QString blankLines = QString("\r\n").repeated(600 * 1024);
    const QString lodz = QString::fromUtf8("Łódź Gdańsk Zatoka");
    const struct
    {
        const char* name;
        const char* encoding; // of the file as it stood
        QByteArray mark;
        QString town;  // a line left as it was
        QString typed; // the name the user types
        const char* savedEncoding = nullptr; // when it is not the one the file came in
        QByteArray savedMark = QByteArray();
    } cases[] = {
        {"UTF-8 With Mark", "UTF-8", "\xEF\xBB\xBF", lodz, QString::fromUtf8("Bøje.csv")},
        {"UTF-8 Without Mark", "UTF-8", "", lodz, QString::fromUtf8("Łódź.csv")},
        {"UTF-8 Without Mark In 1252", "UTF-8", "", QString::fromUtf8("Köln"), QString::fromUtf8("Bøje.csv")},
        {"UTF-16 LE", "UTF-16LE", "\xFF\xFE", lodz, QString::fromUtf8("Łódź.csv")},
        {"UTF-16 BE", "UTF-16BE", "\xFE\xFF", lodz, QString::fromUtf8("Łódź.csv")},
        {"Windows-1252", "windows-1252", "", QString::fromUtf8("Köln"), QString::fromUtf8("Bøje €.csv")},
        {"A Zero-Width No-Break Space", "UTF-8", "\xEF\xBB\xBF", QString::fromUtf8("\uFEFFKöln"),
         QString::fromUtf8("B\uFEFFøje\uFEFFŁ.csv")},
        {"Beyond The 16-Bit Plane", "UTF-16LE", "\xFF\xFE", QString::fromUtf8("Wreck \U0001F6A2"),
         QString::fromUtf8("\U0001F6A2 Łódź.csv")},
        {"Beyond The 16-Bit Plane In UTF-8", "UTF-8", "", QString::fromUtf8("Wreck \U0001F6A2"),
         QString::fromUtf8("\U0001F6A2.csv")},
        {"Windows-1252 Given A Letter Beyond It", "windows-1252", "", QString::fromUtf8("Köln 12°"),
         QString::fromUtf8("Łódź.csv"), "UTF-8", "\xEF\xBB\xBF"},
    };
    for (const auto& c : cases)
        for (bool large : {false, true})
        {
            SCOPED_TRACE(std::string(c.name) + (large ? ", past a megabyte" : ""));
            CConfigFile names;
            const QString linuxPath = LinuxPathFromWindows(names.GetSettingsFileName(c.name));
            const auto file = [&](const char* encoding, const QByteArray& mark, const QString& name,
                                  const QString& after = QString()) {
                return mark + Encoded(encoding, "Width = 3\r\nTown = " + c.town + "\r\nName = " + name +
                                                    "\r\nHeading = 12\u00B0\r\n" + after);
            };
            WriteBytes(linuxPath, file(c.encoding, c.mark, "Old.csv", large ? blankLines : QString()));
            ASSERT_GT(QFileInfo(linuxPath).size(), large ? (1 << 20) : 0);
            const char* savedEncoding = c.savedEncoding ? c.savedEncoding : c.encoding;
            const QByteArray savedMark = c.savedEncoding ? c.savedMark : c.mark;
            for (int save = 0; save < 2; ++save) // a second load-edit-save reads what the first wrote
            {
                CString town, name, heading;
                ASSERT_TRUE(CConfigFile::ReadSettingsFile(c.name, [&](CConfigFile& in) {
                    EXPECT_EQ(in.ReadInt("Width", -1), 3);
                    town = in.ReadText("Town");
                    name = in.ReadText("Name");
                    heading = in.ReadText("Heading");
                    EXPECT_FALSE(in.Damaged());
                }));
                EXPECT_EQ(town.ToQString(), c.town);
                EXPECT_EQ(heading, "12\xB0");
                EXPECT_EQ(name.ToQString(), save == 0 ? QString("Old.csv") : c.typed) << "save " << save;
                ASSERT_TRUE(CConfigFile::WriteSettingsFile(c.name, [&](CConfigFile& out) {
                    out.WriteInt("Width", 3);
                    out.WriteText("Town", town);
                    out.WriteText("Name", CString::FromQString(c.typed));
                    out.WriteText("Heading", heading);
                }));
                const QByteArray saved = ReadBytes(linuxPath);
                EXPECT_EQ(saved, file(savedEncoding, savedMark, c.typed)) << "save " << save;
                // What another program reads: the letters typed, no byte of the program's own.
                ASSERT_TRUE(saved.startsWith(savedMark));
                QStringDecoder decode(savedEncoding, QStringDecoder::Flag::ConvertInitialBom);
                const QStringList lines = QString(decode(saved.mid(savedMark.size()))).split("\r\n");
                EXPECT_FALSE(decode.hasError());
                ASSERT_EQ(lines.size(), 5);
                EXPECT_EQ(lines[2], "Name = " + c.typed);
            }
    }

    // A line the program writes otherwise than it read it (a value changed, a comma escaped)
    // keeps the letters Windows-1252 lacks: they are held whole, and written as UTF-8.
    CConfigFile names;
    const QString linuxPath = LinuxPathFromWindows(names.GetSettingsFileName("UTF-8 Changed"));
    WriteBytes(linuxPath, QByteArray("\xEF\xBB\xBF") + "Town = Łódź, Gdańsk Zatoka\r\nPort = Gdańsk\r\n");
    CString town, port;
    ASSERT_TRUE(CConfigFile::ReadSettingsFile("UTF-8 Changed", [&](CConfigFile& file) {
        town = file.ReadText("Town");
        port = file.ReadText("Port");
    }));
    EXPECT_EQ(town.ToQString(), QString::fromUtf8("Łódź, Gdańsk Zatoka"));
    ASSERT_TRUE(CConfigFile::WriteSettingsFile("UTF-8 Changed", [&](CConfigFile& file) {
        file.WriteText("Town", town);
        file.WriteText("Port", port + " \xB0");
    }));
    EXPECT_EQ(ReadBytes(linuxPath),
              QByteArray("\xEF\xBB\xBF") + "Town = Łódź«COMMA» Gdańsk Zatoka\r\nPort = Gdańsk °\r\n");
}

// A save never replaces a file its own reader refuses, whoever read it before (a file of
// another reader's, or one no reader has opened yet): what a reader would not take, such as
// the lines after a Ctrl-Z, may be the user's all the same. The save fails, saying which file
// and why, and the file keeps its bytes. A Ctrl-Z at the very end, as old editors wrote, is no
// reason.
TEST(ConfigFileBadInput, ASaveNeverReplacesAFileItsReaderRefuses)
{
    const struct
    {
        const char* name;
        QByteArray bytes;
        const char* told; // after the path; empty: the save goes ahead
    } cases[] = {
        {"Ctrl-Z Mid-Text", "Width = 3\r\n\x1A\r\nHeight = 4\r\n",
         " holds a Ctrl-Z (an end-of-file mark) on line 2 with text after it, which would be lost: this "
         "program cannot read it."},
        {"NUL", QByteArray("Width = 3\r\nHeight = \0\r\n", 23),
         " holds NUL bytes, the first on line 2: this program cannot read it."},
        {"Broken UTF-8", "\xEF\xBB\xBFWidth = 3\r\nTown = \xC5\r\n",
         " holds no text: line 2 holds a byte that is no UTF-8 after its UTF-8 mark: this program cannot "
         "read it."},
        {"UTF-16 Stray Last Byte", QByteArray("\xFF\xFEW\0=\0003\0\r\0\n\0x", 13),
         " holds no text: line 2 holds a last byte that is half a character after its UTF-16 mark: this "
         "program cannot read it."},
        {"Ctrl-Z At The End", "Width = 3\r\nHeight = 4\r\n\x1A", ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const CString path = SettingsFileHolding(c.name, c.bytes);
        const QString linuxPath = LinuxPathFromWindows(path);
        const bool saved = CConfigFile::WriteWhole(
            path, CFile::modeCreate | CFile::modeWrite | CFile::shareDenyWrite | CFile::typeText,
            [](CConfigFile& file) { file.WriteInt("Width", 6); });
        if (!*c.told)
        {
            EXPECT_TRUE(saved);
            EXPECT_EQ(ReadBytes(linuxPath), "Width = 6\r\n");
            continue;
        }
        EXPECT_FALSE(saved);
        EXPECT_EQ(ReadBytes(linuxPath), c.bytes);
        EXPECT_FALSE(QFileInfo::exists(linuxPath + ".new~"));
        EXPECT_EQ(CConfigFile::WriteFailureReason(path).Find(path + c.told), 0)
            << CConfigFile::WriteFailureReason(path).GetString();
    }
}

// A file read as Windows-1252 (an editor's UTF-8 holding one byte that is no UTF-8, say) comes
// back as its bytes came, whichever of them the program holds otherwise: among them 0x81, the
// byte the program's text keeps before a letter the code page lacks ("Ł" is C5 81 in UTF-8).
// Read by key and by lines, written back, read again and written again: the same bytes.
TEST(ConfigFileValues, AWindows1252FileComesBackAsItsBytesCame)
{
    const QByteArray bytes = "Town = \xC5\x81\xC3\xB3\x64\xC5\xBA\r\n"      // "Łódź" in UTF-8
                             "Port = \xC5\x81\xC4\x99\x63zyca \x81\x81\r\n" // "Łęczyca", bare 0x81s
                             "Note = caf\xE9 \x81\xC5\xBA\x81\r\n";         // the one byte no UTF-8, 0x81 ź
    const CString path = SettingsFileHolding("Read As 1252", bytes);
    const QString linuxPath = LinuxPathFromWindows(path);
    const char* keys[] = {"Town", "Port", "Note"};
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE(round);
        CString values[3];
        ASSERT_TRUE(CConfigFile::ReadSettingsFile("Read As 1252", [&](CConfigFile& file) {
            for (int i = 0; i < 3; ++i)
                values[i] = file.ReadText(keys[i]);
            EXPECT_FALSE(file.Damaged());
        }));
        // The letters the bytes are in Windows-1252: 0x81, which the code page leaves undefined,
        // is the control character of its value.
        EXPECT_EQ(values[0].ToQString(), QString::fromUtf8("\u00C5\u0081\u00C3\u00B3d\u00C5\u00BA"));
        ASSERT_TRUE(CConfigFile::WriteSettingsFile("Read As 1252", [&](CConfigFile& file) {
            for (int i = 0; i < 3; ++i)
                file.WriteText(keys[i], values[i]);
        }));
        EXPECT_EQ(ReadBytes(linuxPath), bytes);
    }
    CSettingsText text;
    ASSERT_EQ(text.Read(path), CSettingsText::TEXT_READ);
    EXPECT_EQ(text.GetEncoding(), CSettingsText::ENCODING_CP1252);
    ASSERT_TRUE(CConfigFile::WriteSettingsFile("Read As 1252", [&](CConfigFile& file) {
        for (INT_PTR i = 0; i < text.GetLines().GetSize(); ++i)
            file.WriteString(text.GetLines()[i] + "\n");
    }));
    EXPECT_EQ(ReadBytes(linuxPath), bytes);
}

// The reader gives a file's text a piece of 64 KiB at a time: a line end split between two
// pieces (the CR of a CR LF last in one, its LF first in the next) is one line end, whatever the
// encoding, and a line longer than any setting costs only its own value.
TEST(ConfigFileValues, LinesComeWholeWherePiecesOfTheFileEnd)
{
    const int kPiece = 64 * 1024;
    const struct
    {
        const char* encoding;
        QByteArray mark;
    } encodings[] = {{"windows-1252", ""}, {"UTF-8", "\xEF\xBB\xBF"}, {"UTF-16LE", "\xFF\xFE"}};
    for (const auto& e : encodings)
        for (const char* end : {"\r\n", "\n", "\r"})
            // The first line's end at the last byte of a piece, or about it ("Filler = " is 9
            // letters; a UTF-16 piece decodes to half as many).
            for (int filler : {kPiece - 11, kPiece - 10, kPiece - 9, kPiece / 2 - 11, kPiece / 2 - 10, 70000})
            {
                SCOPED_TRACE(std::string(e.encoding) + ", " + QByteArray(end).toHex().toStdString() + ", " +
                             std::to_string(filler));
                const QString text = "Filler = " + QString(filler, 'x') + end + "Width = 3" + end + "Height = 4" + end;
                SettingsFileHolding("Pieces", e.mark + Encoded(e.encoding, text));
                CStringArray lines;
                ASSERT_TRUE(CConfigFile::ReadSettingsFile("Pieces", [&](CConfigFile& file) {
                    for (CString line; file.ReadString(line);)
                        lines.Add(line);
                }));
                ASSERT_EQ(lines.GetSize(), 3);
                EXPECT_EQ(lines[0].GetLength(), 9 + filler);
                EXPECT_EQ(lines[1], "Width = 3");
                EXPECT_EQ(lines[2], "Height = 4");
                const bool tooLong = filler > int(CConfigFile::kMaxLineLength);
                ASSERT_TRUE(CConfigFile::ReadSettingsFile("Pieces", [&](CConfigFile& file) {
                    EXPECT_EQ(file.ReadText("Filler", "lost").GetLength(), tooLong ? 4 : filler);
                    EXPECT_EQ(file.ReadInt("Width", -1), 3);
                    EXPECT_EQ(file.ReadInt("Height", -1), 4);
                    EXPECT_EQ(file.Damaged(), tooLong);
                }));
            }
}
