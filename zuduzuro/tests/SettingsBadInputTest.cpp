// Damaged anchor, cable-type and barge files, each a small fixture of
// data/make_bad_settings_files.py: what an editor may do to a file (blank lines, CR line ends,
// byte-order marks, UTF-16) loads as the file meant; a file that does not match is refused whole,
// named with its line, and never written over; a value no anchor spread holds is told with its
// file, line and key while the rest loads.
#include "platform/core/String.h"
#include "zuduzuro/Anchor.h"
#include "zuduzuro/BargeData.h"
#include "zuduzuro/CableWeight.h"
#include "testsupport/FileLines.h"
#include "zuduzuro/tests/SettingsFiles.h"

#include <QList>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace settingsfiles;

namespace
{
// The golden anchor file with lines replaced (1-based).
QByteArray GoldenWith(const std::vector<std::pair<int, QByteArray>>& changes)
{
    QList<QByteArray> lines = Fixture("anchor_fixture.ANK").split('\n');
    for (const auto& change : changes)
        lines[change.first - 1] = change.second + "\r";
    return lines.join('\n');
}

// Whether every sentence names the file and holds each of the pieces, in the order given.
::testing::AssertionResult Tells(const CStringArray& sentences,
                                 const std::vector<std::vector<std::string>>& want)
{
    if (sentences.GetSize() != static_cast<INT_PTR>(want.size()))
        return ::testing::AssertionFailure()
               << sentences.GetSize() << " sentences, " << want.size() << " expected";
    for (size_t i = 0; i < want.size(); ++i)
    {
        const std::string text(sentences[static_cast<INT_PTR>(i)].GetString());
        size_t from = 0;
        for (const std::string& piece : want[i])
        {
            from = text.find(piece, from);
            if (from == std::string::npos)
                return ::testing::AssertionFailure() << "\"" << piece << "\" missing from: " << text;
        }
    }
    return ::testing::AssertionSuccess();
}

struct AnchorFixtureCase
{
    const char* fixture;
    const char* name; // the name the file holds; null: the golden one
};
} // namespace

// One extra blank first line once moved 52 of the 76 values into the wrong fields, CR line ends
// 58, UTF-16 all of them; the next step of the tension then wrote the shifted values back. Each
// now loads as the golden file does: saved again it gives the golden bytes, in the encoding the
// file came in.
TEST(AnchorFileBadInput, LineEndsBlankLinesAndEncodingsLoadAsTheFileMeant)
{
    const AnchorFixtureCase cases[] = {
        {"bad_anchor_blank_lines.ANK", nullptr},
        {"bad_anchor_cr.ANK", nullptr},
        {"bad_anchor_utf8_bom.ANK", "Anker S\xFC"
                                    "d"},
        {"bad_anchor_utf16le.ANK", "Anker S\xFC"
                                   "d"},
        {"bad_anchor_utf16be.ANK", "Anker S\xFC"
                                   "d"},
    };
    CCableWeight table;
    FillTable(table);
    for (const AnchorFixtureCase& c : cases)
    {
        SCOPED_TRACE(c.fixture);
        WriteBytes(AnchorFilePath(), Fixture(c.fixture));
        CAnchor anchor;
        anchor.LoadAtStart(table);
        EXPECT_FALSE(anchor.IsFileRefused());
        EXPECT_EQ(anchor.GetLoadProblems().GetSize(), 0) << anchor.GetLoadProblems()[0].GetString();
        EXPECT_EQ(anchor.m_Tension, 85.5);
        EXPECT_EQ(anchor.m_Buoys[2].Cable.UpperLength, 150.0);
        EXPECT_EQ(anchor.m_AnalogueOffset, -0.5) << "the last line too";
        ASSERT_TRUE(anchor.Save());
        QByteArray golden = Fixture("anchor_fixture.ANK");
        if (c.name != nullptr)
        {
            EXPECT_STREQ(anchor.m_Name, c.name);
            golden = GoldenWith(
                {{4, QByteArray("--------------------- Anchor ") + c.name + " --------------------"},
                 {7, QByteArray("Name = ") + c.name}});
        }
        // In the encoding the file came in, its text the golden file's.
        EXPECT_EQ(ReadBytes(AnchorFilePath()), FileLines::InEncodingOf(Fixture(c.fixture), golden));
    }
}

struct RefusedCase
{
    const char* why;
    QByteArray bytes;
    const char* where; // how the refusal names the place, after the file's path
};

// What is no anchor file (no text, no anchor header, more foreign lines than settings) is refused
// with why, the anchor keeps its reset values, and no save (made at every step of the work)
// writes over the file.
TEST(AnchorFileBadInput, WhatIsNoAnchorFileIsRefusedAndKept)
{
    const RefusedCase cases[] = {
        {"UTF-16 without its mark", Fixture("bad_anchor_utf16_no_bom.ANK"), " holds NUL bytes"},
        {"a table of another program", "Easting,Northing,Depth\r\n501000,6201000,45\r\n",
         " holds no line of the anchor's header"},
        {"an anchor header over foreign lines",
         "Water Depth = 45\r\n--- Anchor A ---\r\nEasting,Northing\r\n501000,6201000\r\n501010,6201020\r\n",
         " holds more lines that are no setting of the anchor file than settings"},
    };
    CCableWeight table;
    FillTable(table);
    for (const RefusedCase& c : cases)
    {
        SCOPED_TRACE(c.why);
        WriteBytes(AnchorFilePath(), c.bytes);
        CAnchor anchor;
        anchor.LoadAtStart(table);
        EXPECT_TRUE(anchor.IsFileRefused());
        EXPECT_TRUE(anchor.m_Use) << "the anchor takes part on its reset values";
        EXPECT_EQ(anchor.m_WaterDepth, 0.0);
        EXPECT_EQ(anchor.m_Status, ANCHOR_RACKED);
        EXPECT_TRUE(anchor.m_Name.IsEmpty());
        ASSERT_TRUE(Tells(anchor.GetLoadProblems(), {{std::string(anchor.GetFilePath()) + c.where,
                                                      "not loaded", "left as it stands"}}));

        // Whatever the user then changes, the file stays as it was.
        anchor.m_Tension = 12.0;
        EXPECT_FALSE(anchor.Save());
        EXPECT_TRUE(anchor.SaveUnlessRefused()) << "withheld on purpose, not failed";
        EXPECT_EQ(ReadBytes(AnchorFilePath()), c.bytes);
    }

    // Lines in another order lose nothing: each value is read from the line of its key.
    WriteBytes(AnchorFilePath(), Fixture("bad_anchor_swapped.ANK"));
    CAnchor swapped;
    swapped.LoadAtStart(table);
    EXPECT_FALSE(swapped.IsFileRefused());
    EXPECT_EQ(swapped.GetLoadProblems().GetSize(), 0);
    EXPECT_EQ(swapped.m_AnchorEasting, 501000.0);
}

// A ground chain of 1e308 m once put the touchdown at -7.6e307 m, without a word. Values no anchor
// spread holds are now not taken and each is told with its file, line and key; the rest loads.
TEST(AnchorFileBadInput, ValuesNoSpreadHoldsAreToldWithFileLineAndKey)
{
    CCableWeight table;
    FillTable(table);
    WriteBytes(AnchorFilePath(), Fixture("bad_anchor_absurd.ANK"));
    CAnchor anchor;
    anchor.LoadAtStart(table);
    EXPECT_FALSE(anchor.IsFileRefused());
    const std::string file(anchor.GetFilePath());
    EXPECT_TRUE(Tells(anchor.GetLoadProblems(),
                      {
                          {file + ", line 5, \"Status\": 9 is not from 0 to 3; it is not set until a value is typed for it."},
                          {file + ", line 16, \"Ground Chain Length\": 1e308 is not from 0 to 100000"},
                          {file + ", line 20, \"Upper Cable Type\": 70000 is not from -32768 to 32767"},
                          {file + ", line 24, \"Tension\": -5.000 is not from 0 to 10000"},
                          {file + ", line 38, \"Anchor Weight\": 1e15 is not from 0 to 10000"},
                          {file + ", line 52, \"Lower Length\": -3.000 is not from 0 to 100000"},
                      }));
    EXPECT_EQ(anchor.m_Status, ANCHOR_RACKED);
    EXPECT_EQ(anchor.m_GroundChain.GroundChainLength, 0.0);
    EXPECT_EQ(anchor.m_Cable.nUpperCableType, 0);
    EXPECT_EQ(anchor.m_Cable.UpperWeight, 21.93);
    EXPECT_EQ(anchor.m_Tension, 0.0);
    EXPECT_EQ(anchor.m_AnchorWeight, 0.0);
    EXPECT_EQ(anchor.m_Buoys[1].Cable.LowerLength, 0.0);
    // The rest as the golden file has it.
    EXPECT_EQ(anchor.m_GroundChain.GroundChainWeight, 80.0);
    EXPECT_EQ(anchor.m_Cable.LowerLength, 800.0);
    EXPECT_EQ(anchor.m_AnchorEasting, 501000.0);
    EXPECT_EQ(anchor.m_Buoys[1].Cable.UpperLength, 100.0);
    EXPECT_EQ(anchor.m_AnalogueSlope, 1.25);
}

namespace
{
const char kNotSetUntil[] = "it is not set until a value is typed for it.";

// The golden anchor file with line `number` (1-based) taken out.
QByteArray GoldenWithout(int number)
{
    QList<QByteArray> lines = Fixture("anchor_fixture.ANK").split('\n');
    lines.removeAt(number - 1);
    return lines.join('\n');
}

// The program started again: a new process, which knows only what the file holds.
CAnchor Restarted(const CCableWeight& table)
{
    CConfigFile::ForgetLostValues();
    CAnchor anchor;
    anchor.LoadAtStart(table);
    return anchor;
}

// A value of the golden file damaged as a hand or a cut transfer damages it.
struct Damage
{
    const char* what;
    QByteArray bytes;
    int line;               // of the golden file, where the lost value stood and is written back
    const char* key;
    int occurrence;         // the key's line in the file, from 0
    const char* told;       // what the first start says, after the file's path
    double typed;           // a value the user types for it
    std::function<double&(CAnchor&)> field;
};

std::vector<Damage> Damages()
{
    QByteArray cut = Fixture("anchor_fixture.ANK");
    cut.chop(2); // the last line end
    return {
        {"text in a number", GoldenWith({{1, "Water Depth = 4O.5"}}), 1, "Water Depth", 0,
         ", line 1, \"Water Depth\": 4O.5 is no number; ", 40.5, [](CAnchor& a) -> double& { return a.m_WaterDepth; }},
        {"out of range", GoldenWith({{10, "X = 1e308"}}), 10, "X", 0, ", line 10, \"X\": 1e308 is not from ", 12.5,
         [](CAnchor& a) -> double& { return a.m_FairleadX; }},
        {"a repeated key's place", GoldenWith({{52, "Lower Length = 2OO"}}), 52, "Lower Length", 1,
         ", line 52, \"Lower Length\": 2OO is no number; ", 200.0,
         [](CAnchor& a) -> double& { return a.m_Buoys[1].Cable.LowerLength; }},
        {"a line gone", GoldenWithout(27), 27, "Tolerance", 0, ", \"Tolerance\": no line holds it; ", 5.0,
         [](CAnchor& a) -> double& { return a.m_Tolerance; }},
        {"a cut last line", cut, 83, "Offset", 0, ", line 83, \"Offset\": the file ends inside this line", -0.5,
         [](CAnchor& a) -> double& { return a.m_AnalogueOffset; }},
    };
}

// The golden file as a save writes it with the damaged line's value not set, or typed.
QByteArray GoldenSaved(const Damage& d, const QByteArray& value, std::vector<std::pair<int, QByteArray>> more = {})
{
    more.push_back({d.line, QByteArray(d.key) + " =" + value});
    return GoldenWith(more);
}

// The golden file's values the damage did not touch.
void ExpectGoldenBesides(const CAnchor& a)
{
    EXPECT_EQ(a.m_Tension, 85.5);
    EXPECT_EQ(a.m_Buoys[2].Cable.UpperLength, 150.0);
    EXPECT_EQ(a.m_AnalogueSlope, 1.25);
    EXPECT_EQ(a.m_Status, ANCHOR_ON_BOTTOM);
}
} // namespace

// "Water Depth = 4O.5" was told once and the next save (a step of the tension) wrote 0 in its
// place, which the next start took for the user's without a word. A damaged, cut or missing
// value is now lost: told, written back not set by every save until one is typed, and told again
// at the next start; every other value stands.
TEST(AnchorFileBadInput, ADamagedValueStaysLostThroughSavesUntilTyped)
{
    CCableWeight table;
    FillTable(table);
    for (const Damage& d : Damages())
    {
        SCOPED_TRACE(d.what);
        WriteBytes(AnchorFilePath(), d.bytes);
        CAnchor anchor = Restarted(table);
        EXPECT_FALSE(anchor.IsFileRefused());
        const std::string file(anchor.GetFilePath());
        ASSERT_TRUE(Tells(anchor.GetLoadProblems(), {{file + d.told, kNotSetUntil}}));
        EXPECT_TRUE(anchor.IsSettingLost(d.key, d.occurrence));
        EXPECT_EQ(d.field(anchor), 0.0);
        ExpectGoldenBesides(anchor);

        // Two unrelated edits, each saved as the panes save.
        anchor.m_Tension += 1.0;
        ASSERT_TRUE(anchor.Save());
        anchor.m_AnchorWeight = 13.0;
        ASSERT_TRUE(anchor.Save());
        EXPECT_EQ(ReadBytes(AnchorFilePath()),
                  GoldenSaved(d, "", {{24, "Tension = 86.500"}, {38, "Anchor Weight = 13.000"}}));

        CAnchor again = Restarted(table);
        EXPECT_TRUE(again.IsSettingLost(d.key, d.occurrence));
        ASSERT_TRUE(Tells(again.GetLoadProblems(),
                          {{file + ", line ", std::string("\"") + d.key + "\": the line holds no value after '='",
                            kNotSetUntil}}));
        EXPECT_EQ(d.field(again), 0.0) << "nobody's 0, not set";
        EXPECT_EQ(again.m_Tension, 86.5);
        EXPECT_EQ(again.m_AnchorWeight, 13.0);
    }
}

// The way back from "Not set" in every order a user takes, a value equal to the default too:
// what is typed is saved, and the next start takes it without a word.
TEST(AnchorFileBadInput, AValueTypedForALostOneHoldsInEveryOrder)
{
    CCableWeight table;
    FillTable(table);
    enum ORDER
    {
        TYPED,
        EDIT_THEN_TYPED,
        DEFAULT_TYPED,
        EDIT_THEN_DEFAULT_TYPED
    };
    for (const Damage& d : Damages())
        for (ORDER order : {TYPED, EDIT_THEN_TYPED, DEFAULT_TYPED, EDIT_THEN_DEFAULT_TYPED})
        {
            SCOPED_TRACE(std::string(d.what) + ", order " + std::to_string(order));
            WriteBytes(AnchorFilePath(), d.bytes);
            CAnchor anchor = Restarted(table);
            ASSERT_TRUE(anchor.IsSettingLost(d.key, d.occurrence));
            const bool edit = order == EDIT_THEN_TYPED || order == EDIT_THEN_DEFAULT_TYPED;
            if (edit)
            {
                anchor.m_Tension += 1.0;
                ASSERT_TRUE(anchor.Save());
            }
            const double typed = order == TYPED || order == EDIT_THEN_TYPED ? d.typed : d.field(anchor);
            d.field(anchor) = typed;
            anchor.SetSettingTyped(d.key, d.occurrence);
            EXPECT_FALSE(anchor.IsSettingLost(d.key, d.occurrence));
            ASSERT_TRUE(anchor.Save());

            CAnchor again = Restarted(table);
            EXPECT_EQ(again.GetLoadProblems().GetSize(), 0) << again.GetLoadProblems()[0].GetString();
            EXPECT_FALSE(again.IsSettingLost(d.key, d.occurrence));
            EXPECT_EQ(d.field(again), typed);
            EXPECT_EQ(again.m_Tension, edit ? 86.5 : 85.5);
            EXPECT_EQ(again.m_Buoys[2].Cable.UpperLength, 150.0);
        }
}

// A line added by hand that is no header of the anchor file once cut its section short and the
// file was refused whole. It now costs that line alone: told, left out of the next save, and every
// value around it read.
TEST(AnchorFileBadInput, AHandAddedLineCostsThatLineAlone)
{
    CCableWeight table;
    FillTable(table);
    QList<QByteArray> lines = Fixture("anchor_fixture.ANK").split('\n');
    lines.insert(49, ". checked too .\r");               // in buoy 2's block
    lines.insert(20, "-- checked 12 Dec --\r");          // in the anchor's block
    lines.insert(2, "Spare = 1\r");                      // among the depths
    WriteBytes(AnchorFilePath(), lines.join('\n'));
    CAnchor anchor = Restarted(table);
    EXPECT_FALSE(anchor.IsFileRefused());
    const std::string file(anchor.GetFilePath());
    const char* left = "is no setting read here; it is left out of the next save.";
    EXPECT_TRUE(Tells(anchor.GetLoadProblems(), {{file + ", line 3: \"Spare = 1\" " + left},
                                                 {file + ", line 22: \"-- checked 12 Dec --\" " + left},
                                                 {file + ", line 52: \". checked too .\" " + left}}));
    EXPECT_EQ(anchor.m_Cable.UpperLength, 120.5) << "the line after the added one";
    EXPECT_EQ(anchor.m_Tension, 85.5);
    EXPECT_EQ(anchor.m_Buoys[1].Cable.LowerLength, 200.0);
    EXPECT_FALSE(anchor.IsSettingLost("Upper Cable Chain Length"));
    ExpectGoldenBesides(anchor);
    ASSERT_TRUE(anchor.Save());
    EXPECT_EQ(ReadBytes(AnchorFilePath()), Fixture("anchor_fixture.ANK"));
}

// An emptied anchor file (no bytes, blank lines, an encoding mark alone) lost every value: it is
// told once, no cable is worked out from the defaults standing in, and a value typed is saved
// beside the others written not set. It was refused whole, unlike every other settings file.
TEST(AnchorFileBadInput, AnEmptiedFileLosesEveryValueToldOnce)
{
    CCableWeight table;
    FillTable(table);
    for (const QByteArray& bytes : {QByteArray(), QByteArray("\r\n  \r\n\r\n"), QByteArray("\xEF\xBB\xBF")})
    {
        SCOPED_TRACE(bytes.toHex().toStdString());
        WriteBytes(AnchorFilePath(), bytes);
        CAnchor anchor = Restarted(table);
        EXPECT_FALSE(anchor.IsFileRefused());
        ASSERT_EQ(anchor.GetLoadProblems().GetSize(), 1);
        EXPECT_TRUE(Tells(anchor.GetLoadProblems(), {{std::string(anchor.GetFilePath()) + " is empty"}}));
        for (const char* key : {"Water Depth", "Tension", "Working Distance"})
            EXPECT_TRUE(anchor.IsSettingLost(key, 0)) << key;
        anchor.ComputeZuduzuro();
        EXPECT_EQ(anchor.m_StatusLevel, ANCHOR_LEVEL_FAULT);
        EXPECT_EQ(anchor.m_CableProfile.GetSize(), 0);

        anchor.SetSettingTyped("Tension", 0);
        anchor.m_Tension = 42.0;
        ASSERT_TRUE(anchor.Save());
        CAnchor again = Restarted(table);
        EXPECT_FALSE(again.IsSettingLost("Tension", 0));
        EXPECT_EQ(again.m_Tension, 42.0);
        EXPECT_TRUE(again.IsSettingLost("Water Depth", 0)) << "written back not set, not as the default";
    }
}

// An anchor file cut at line 40 lost the 38 values after it. Once a save had written them back
// not set, every later start told each in a sentence of its own. The user types one; the start
// after tells the 37 still not set in one sentence that names each, a key of every buoy with its
// buoy, and the anchor's cable is still not worked out.
TEST(AnchorFileBadInput, ValuesStillNotSetAreToldInOneSentenceForTheFile)
{
    CCableWeight table;
    FillTable(table);
    const QList<QByteArray> golden = Fixture("anchor_fixture.ANK").split('\n');
    WriteBytes(AnchorFilePath(), golden.mid(0, 40).join('\n') + '\n');
    CAnchor cut = Restarted(table);
    EXPECT_FALSE(cut.IsFileRefused());
    EXPECT_TRUE(cut.IsSettingLost("Offset", 0));
    ASSERT_TRUE(cut.Save());

    CAnchor saved = Restarted(table);
    ASSERT_EQ(saved.GetLoadProblems().GetSize(), 1);
    const std::string file(saved.GetFilePath());
    EXPECT_TRUE(Tells(saved.GetLoadProblems(),
                      {{file + ": the lines of 38 settings hold no value after '='",
                        "(\"Pennant Wire Length\" of Buoy 1, ", "\"Use Buoy\" of Buoy 2",
                        "\"Upper Length\" of Buoy 5, \"Module\", \"Channel\", \"Slope\" and "
                        "\"Offset\"), and each is not set until a value is typed for it."}}));

    saved.SetSettingTyped("Pennant Wire Length", 0);
    saved.m_Buoys[0].PennantWireLength = 25.0;
    ASSERT_TRUE(saved.Save());
    CAnchor typed = Restarted(table);
    EXPECT_EQ(typed.m_Buoys[0].PennantWireLength, 25.0);
    EXPECT_TRUE(Tells(typed.GetLoadProblems(),
                      {{file + ": the lines of 37 settings hold no value after '=' "
                               "(\"Use Upper Section\" of Buoy 1, \"Lower Cable Type\" of Buoy 1"}}));
    typed.ComputeZuduzuro();
    EXPECT_EQ(typed.m_StatusText, "Buoy 1 Use Upper Section Not Set");
    EXPECT_EQ(typed.m_CableProfile.GetSize(), 0);
}

// A cable worked out from a lost value was shown as the anchor's. An anchor whose water depth (or
// any value its cable is worked out from) is lost has none, and its status names what to type.
TEST(AnchorFileBadInput, NoCableIsWorkedOutFromALostValue)
{
    CCableWeight table;
    FillTable(table);
    const struct
    {
        QByteArray bytes;
        const char* key;
        int occurrence;
        const char* status;
    } cases[] = {
        {GoldenWith({{1, "Water Depth = 4O.5"}}), "Water Depth", 0, "Water Depth Not Set"},
        {GoldenWith({{24, "Tension = lots"}}), "Tension", 0, "Tension Not Set"},
        {GoldenWith({{52, "Lower Length ="}}), "Lower Length", 1, "Buoy 2 Lower Length Not Set"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.status);
        WriteBytes(AnchorFilePath(), Fixture("anchor_fixture.ANK"));
        CAnchor whole = Restarted(table);
        // 2 km from the anchor: 1.5 km off, the fixture's top buoy would have to pull the cable
        // down.
        whole.m_FairleadEasting = 499000.0;
        whole.m_FairleadNorthing = 6201000.0;
        whole.ComputeZuduzuro();
        ASSERT_GT(whole.m_CableProfile.GetSize(), 0) << (LPCSTR)whole.m_StatusText;

        WriteBytes(AnchorFilePath(), c.bytes);
        CAnchor anchor = Restarted(table);
        anchor.m_FairleadEasting = whole.m_FairleadEasting;
        anchor.m_FairleadNorthing = whole.m_FairleadNorthing;
        anchor.ComputeZuduzuro();
        EXPECT_STREQ(anchor.m_StatusText, c.status);
        EXPECT_EQ(anchor.m_StatusLevel, ANCHOR_LEVEL_FAULT);
        EXPECT_EQ(anchor.m_CableProfile.GetSize(), 0);
        EXPECT_EQ(anchor.m_ComputedCableLength, 0.0);

        // The value typed: the cable is the file's again.
        anchor.SetSettingTyped(c.key, c.occurrence);
        anchor.m_WaterDepth = whole.m_WaterDepth;
        anchor.m_Tension = 85.5;
        anchor.m_Buoys[1].Cable.LowerLength = 200.0;
        anchor.ComputeZuduzuro();
        EXPECT_EQ(anchor.m_StatusText, whole.m_StatusText);
        EXPECT_EQ(anchor.m_ComputedCableLength, whole.m_ComputedCableLength);
    }
}

// A cable type that the table does not hold is told, and no cable of it is worked out from the
// default weight standing in for it; its index stays. Every type past the table's end (a table
// emptied leaves each there) is told in one sentence.
TEST(AnchorFileBadInput, CableTypeBeyondTheTableIsTold)
{
    CCableWeight filled;
    FillTable(filled); // five types
    WriteBytes(AnchorFilePath(), GoldenWith({{18, "Lower Cable Type = 7"}}));
    CAnchor anchor = Restarted(filled);
    EXPECT_FALSE(anchor.IsFileRefused());
    EXPECT_EQ(anchor.m_Cable.nLowerCableType, 7);
    EXPECT_EQ(anchor.GetLostCableSetting(), "Lower Cable Type");
    const std::string file(anchor.GetFilePath());
    EXPECT_TRUE(
        Tells(anchor.GetLoadProblems(),
              {{file + ", line 18, \"Lower Cable Type\": 7 names no cable type of the table, which holds "
                       "5; a cable of it is not worked out until the table holds it again or another type "
                       "is chosen."}}));

    const CCableWeight builtIn; // the two built-in types only
    WriteBytes(AnchorFilePath(), Fixture("anchor_fixture.ANK"));
    anchor = Restarted(builtIn);
    EXPECT_EQ(anchor.GetLostCableSetting(), "Lower Cable Type");
    EXPECT_TRUE(Tells(
        anchor.GetLoadProblems(),
        {{file + ": 10 cable types name no type of the table, which holds 2 (\"Ground Chain Type\" = 3, "
                 "\"Lower Cable Type\" = 2, \"Upper Cable Type\" = 4, \"Pennant Wire Type\" = 2, "
                 "\"Lower Cable Type\" of Buoy 1 = 2, ",
          "\"Lower Cable Type\" of Buoy 3 = 2 and \"Upper Cable Type\" of Buoy 3 = 3); no cable of them is "
          "worked out until the table holds "
          "them again or other types are chosen."}}));
}

// A type named with a leading '[' or an '=' ended the section at the next
// start, with every row after it; the anchor's types then pointed past the table and hung the
// chain by 21.93 kg/m instead of 140. Every name now comes back as it was, and the file still
// keeps the settings format's rule that no row begins with '[' or holds '='.
TEST(CableWeightBadInput, NamesComeBackWhateverTheyHold)
{
    const char* const names[] = {
        "[Spare]",
        "Stud chain = 76mm",
        " leading blank",
        "\ttab first",
        "\"quoted\" first",
        "trailing blank ",
        "",
        "=",
        "[",
        "Wire, 6\r\nstrand",
        "\xAB"
        "CR>\xBB typed",
        "\xAB"
        "EQUALS>\xBB and \xAB"
        "MARK>\xBB typed",
        "\xAB"
        "C1A>\xBB typed",
        "guillemets \xAB"
        "A\xBB and \xAB"
        "ok>\xBB",
        "ctrl \x1A"
        "Z and \x01",
    };
    CCableWeight table;
    table.m_Temperature = 10.0;
    table.m_Salinity = 35.0;
    for (const char* name : names)
        table.Add(CableWeightDef{name, 0, 1, 0.0, 140.0, CString()});
    ASSERT_TRUE(table.Save());

    const QByteArray bytes = ReadBytes(SettingsFilePath("Cable Weight"));
    const QList<QByteArray> lines = bytes.split('\n');
    ASSERT_GE(lines.size(), 4);
    for (int i = 3; i < lines.size(); ++i)
    {
        EXPECT_FALSE(lines[i].startsWith('[')) << lines[i].toStdString();
        EXPECT_FALSE(lines[i].contains('=')) << lines[i].toStdString();
        EXPECT_FALSE(lines[i].contains('\x1A')) << "a Ctrl-Z would end the text";
    }

    CCableWeight back;
    EXPECT_EQ(back.GetLoadProblems().GetSize(), 0);
    ASSERT_EQ(back.GetSize(), table.GetSize());
    for (INT_PTR i = CCableWeight::kBuiltInTypes; i < back.GetSize(); ++i)
    {
        EXPECT_STREQ(back[i].Name, table[i].Name) << i;
        EXPECT_EQ(back[i].WeightInWater, 140.0) << i;
    }
    ASSERT_TRUE(back.Save());
    EXPECT_EQ(ReadBytes(SettingsFilePath("Cable Weight")), bytes) << "written again, byte for byte";

    // The anchor's chain on the last row hangs by its own weight.
    CAnchor anchor;
    anchor.m_Cable.nLowerCableType = static_cast<int16_t>(back.GetSize() - 1);
    anchor.UpdateCableWeights(back);
    EXPECT_EQ(anchor.m_Cable.LowerWeight, 140.0);
}

// Rows that the older writer left raw, beginning with '[' or holding '=', are read as the rows
// they are, and written back in the escaped form.
TEST(CableWeightBadInput, RowsTheOlderWriterLeftRawComeBack)
{
    WriteBytes(SettingsFilePath("Cable Weight"), Fixture("bad_cable_old_names.INI"));
    CCableWeight table;
    EXPECT_EQ(table.GetLoadProblems().GetSize(), 0);
    ASSERT_EQ(table.GetSize(), 5);
    EXPECT_STREQ(table[3].Name, "[Spare]");
    EXPECT_EQ(table[3].WeightInWater, 5.0);
    EXPECT_STREQ(table[4].Name, "Stud chain = 76mm");
    EXPECT_EQ(table[4].WeightInWater, 140.0);
    ASSERT_TRUE(table.Save());
    EXPECT_TRUE(ReadBytes(SettingsFilePath("Cable Weight"))
                    .endsWith("\r\n\xAB"
                              "BRACKET>\xBBSpare], 0, 1, 5.000\r\n"
                              "Stud chain \xAB"
                              "EQUALS>\xBB 76mm, 0, 1, 140.000\r\n"));
    EXPECT_EQ(CCableWeight().GetSize(), 5);
}

// A weight of -3.7e15 kg/m once reached the catenary. Rows no anchor cable can be keep their
// place, weigh nothing and are told with the file, line and type; the file keeps them as they
// stood.
TEST(CableWeightBadInput, RowsNoCableCanBeAreToldAndKeepTheirPlace)
{
    const QByteArray bytes = Fixture("bad_cable_absurd.INI");
    WriteBytes(SettingsFilePath("Cable Weight"), bytes);
    CCableWeight table;
    const std::string file(CConfigFile().GetSettingsFileName("Cable Weight"));
    EXPECT_TRUE(
        Tells(table.GetLoadProblems(),
              {
                  {file + ", line 4, cable type \"Wire\": its weight in water of -3.7e+15 kg/m is not "
                          "from 0 to 2000 kg/m",
                   "kept as it stands"},
                  {file + ", line 5, cable type \"Huge\": its diameter of 5000 mm is above 1000 mm"},
                  {file + ", line 6, cable type \"Floats\": its weight in water of -31.", "kg/m"},
              }));
    ASSERT_EQ(table.GetSize(), 6);
    for (INT_PTR i = 2; i <= 4; ++i)
        EXPECT_EQ(table[i].WeightInWater, 0.0) << i;
    EXPECT_STREQ(table[5].Name, "Chain");
    EXPECT_EQ(table[5].WeightInWater, 140.0);
    const CArray<int, int>& damaged = table.GetDamagedLines();
    ASSERT_EQ(damaged.GetSize(), 3);
    EXPECT_EQ(damaged[0], 4);
    EXPECT_EQ(damaged[2], 6);
    ASSERT_TRUE(table.Save());
    EXPECT_EQ(ReadBytes(SettingsFilePath("Cable Weight")), bytes);
}

// CR line ends once read as one line: the sea water went wrong and every type vanished.
TEST(CableWeightBadInput, CarriageReturnLineEndsAreRead)
{
    WriteBytes(SettingsFilePath("Cable Weight"), Fixture("bad_cable_cr.INI"));
    CCableWeight table;
    EXPECT_EQ(table.GetLoadProblems().GetSize(), 0);
    EXPECT_EQ(table.m_Salinity, 35.0);
    ASSERT_EQ(table.GetSize(), 4);
    EXPECT_STREQ(table[3].Name, "Chain");
    EXPECT_EQ(table[3].WeightInWater, 140.0);
}

namespace
{
// The demo's table: the wire is entered in air, so the sea water weighs it; the chain in water.
const QByteArray kDemoTable = "Temperature = 10.000\r\n"
                              "Salinity = 35.000\r\n"
                              "[Name, Diameter, Cable Weight In Air]\r\n"
                              "76mm Wire Rope, 76, 0, 24.500\r\n"
                              "76mm Stud Link Chain, 0, 1, 110.000\r\n";
// The wire in water at 10 degrees C and salinity 35: 24.5 kg/m less pi (0.038 m)^2 of sea water
// of 1026.952 kg/m3, the equation of state's published check value there.
constexpr double kWireInWater = 24.5 - M_PI * 0.038 * 0.038 * 1026.952;

// The golden anchor on the bottom, its ground chain the chain (3), its lower section the wire (2)
// and its upper section the chain, restarted over `table`.
CAnchor AnchorOverDemoTable(const CCableWeight& table)
{
    WriteBytes(AnchorFilePath(), GoldenWith({{20, "Upper Cable Type = 3"}}));
    CAnchor anchor;
    anchor.LoadAtStart(table);
    anchor.ComputeZuduzuro();
    return anchor;
}

// The lines of the bytes.
QList<QByteArray> LinesOf(const QByteArray& bytes)
{
    QList<QByteArray> lines = (bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes).split('\n');
    for (QByteArray& line : lines)
        line = line.trimmed();
    return lines;
}
} // namespace

// An emptied cable-type table once passed for a first start without a word: the anchor's chain and
// wire, gone from it, were hung at the 21.93 kg/m of a missing type, and the next save wrote the
// missing file's sea water as the user's. A table that lost its salinity weighed the wire in water
// of salinity 10 and saved that. The table emptied, cut short at each line or inside it, or
// without its salinity line is now told; the sea water it lost is not set, and written back so,
// until the user types it; no cable of a type the table lost or cannot weigh is worked out; and
// the next start tells what is still not set in one sentence.
TEST(CableWeightBadInput, ATableEmptiedOrCutIsToldAndNothingIsWeighedOrSavedFromADefault)
{
    const QList<QByteArray> whole = kDemoTable.split('\n');
    // The file as the demo has it up to the start of line n (1-based), or up to halfway into it.
    const auto cutBefore = [&whole](int n) { return whole.mid(0, n - 1).join('\n') + (n > 1 ? "\n" : ""); };
    const auto cutInside = [&whole, &cutBefore](int n) {
        const QByteArray line = whole[n - 1];
        return cutBefore(n) + line.left(line.size() / 2);
    };
    const struct
    {
        const char* what;
        QByteArray bytes;
        int told;                   // sentences at the first start; -1 any number
        bool temperature, salinity; // lost
        int types;                  // in the table, the two built-in ones included
        const char* status;         // the anchor's, over the table
    } cases[] = {
        {"emptied", QByteArray(), 1, true, true, 2, "Lower Cable Type Not Set"},
        {"emptied to blank lines", "\r\n \r\n", 1, true, true, 2, "Lower Cable Type Not Set"},
        {"emptied to a UTF-8 mark", "\xEF\xBB\xBF", 1, true, true, 2, "Lower Cable Type Not Set"},
        // What is left of the first lines holds no '=': kept as a type the table cannot use.
        {"cut inside line 1", cutInside(1), -1, true, true, 3, "Lower Cable Type Not Set"},
        {"cut before line 2", cutBefore(2), 2, false, true, 2, "Lower Cable Type Not Set"},
        {"cut inside line 2", cutInside(2), -1, false, true, 3, "Lower Cable Type Not Set"},
        {"cut before line 3", cutBefore(3), 1, false, false, 2, "Lower Cable Type Not Set"},
        {"cut inside line 3", cutInside(3), 1, false, false, 2, "Lower Cable Type Not Set"},
        // A whole file of fewer rows: the table is sound, and the anchor's load tells the types
        // it names past the table's end.
        {"cut before line 4", cutBefore(4), 0, false, false, 2, "Lower Cable Type Not Set"},
        {"cut inside line 4", cutInside(4), 1, false, false, 3, "Lower Cable Type Not Set"},
        {"cut before line 5", cutBefore(5), 0, false, false, 3, "Ground Chain Type Not Set"},
        {"cut inside line 5", cutInside(5), 1, false, false, 4, "Ground Chain Type Not Set"},
        {"without its temperature line", kDemoTable.mid(kDemoTable.indexOf("Salinity")), 1, true, false, 4,
         "Water Temperature Not Set"},
        {"without its salinity line", QByteArray(kDemoTable).remove(22, 19), 1, false, true, 4,
         "Salinity Not Set"},
        {"without its section line", QByteArray(kDemoTable).remove(41, 39), 1, false, false, 4, nullptr},
        {"whole", kDemoTable, 0, false, false, 4, nullptr},
    };
    const CString path = CCableWeight::GetSettingsPathName();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        CConfigFile::ForgetLostValues();
        WriteBytes(SettingsFilePath("Cable Weight"), c.bytes);
        CCableWeight table;
        if (c.told >= 0)
            EXPECT_EQ(table.GetLoadProblems().GetSize(), c.told);
        else
            EXPECT_GT(table.GetLoadProblems().GetSize(), 0);
        for (INT_PTR i = 0; i < table.GetLoadProblems().GetSize(); ++i)
            EXPECT_EQ(table.GetLoadProblems()[i].Find(path), 0) << table.GetLoadProblems()[i].GetString();
        EXPECT_EQ(CCableWeight::IsTemperatureLost(), c.temperature);
        EXPECT_EQ(CCableWeight::IsSalinityLost(), c.salinity);
        ASSERT_EQ(table.GetSize(), c.types);
        // Only the wire, entered in air with a diameter, is weighed by the sea water.
        const bool wire = c.types > 2 && table[2].DamagedText.IsEmpty();
        if (wire)
        {
            EXPECT_EQ(table.GetUnsetSeaWater(2).IsEmpty(), !c.temperature && !c.salinity);
        }
        EXPECT_TRUE(table.GetUnsetSeaWater(0).IsEmpty());
        CAnchor anchor = AnchorOverDemoTable(table);
        // The anchor's types past the table's end are told, together.
        int typesPastTheTable = 0;
        for (INT_PTR i = 0; i < anchor.GetLoadProblems().GetSize(); ++i)
            typesPastTheTable += anchor.GetLoadProblems()[i].Find("of the table, which holds") != -1 ? 1 : 0;
        EXPECT_EQ(typesPastTheTable, c.types < 4 ? 1 : 0);
        if (c.status != nullptr)
        {
            EXPECT_EQ(anchor.m_StatusText, c.status);
            EXPECT_EQ(anchor.m_CableProfile.GetSize(), 0) << "no cable from a default";
        }
        else
            EXPECT_EQ(anchor.m_StatusText.Find("Not Set"), -1) << anchor.m_StatusText.GetString();

        // An unrelated change of the table is saved: the sea water it lost goes back not set, the
        // rows it held as they were, the section line with them.
        table.Add(CableWeightDef{"Spare", 0, 1, 0.0, 30.0, CString()});
        ASSERT_TRUE(table.Save());
        const QList<QByteArray> saved = LinesOf(ReadBytes(SettingsFilePath("Cable Weight")));
        EXPECT_EQ(saved.contains("Temperature ="), c.temperature);
        EXPECT_EQ(saved.contains("Temperature = 10.000"), !c.temperature);
        EXPECT_EQ(saved.contains("Salinity ="), c.salinity);
        EXPECT_EQ(saved.contains("Salinity = 35.000"), !c.salinity);
        EXPECT_TRUE(saved.contains("[Name, Diameter, Cable Weight In Air]"));
        EXPECT_EQ(saved.contains("76mm Stud Link Chain, 0, 1, 110.000"),
                  c.types == 4 && std::string(c.what) != "cut inside line 5");

        // The next start tells what is still not set, in one sentence, and weighs nothing from it.
        CConfigFile::ForgetLostValues();
        CCableWeight again;
        const int unset = (c.temperature ? 1 : 0) + (c.salinity ? 1 : 0);
        EXPECT_EQ(CCableWeight::IsTemperatureLost(), c.temperature);
        EXPECT_EQ(CCableWeight::IsSalinityLost(), c.salinity);
        CStringArray notSet;
        for (INT_PTR i = 0; i < again.GetLoadProblems().GetSize(); ++i)
            if (again.GetLoadProblems()[i].Find("no value after '='") != -1)
                notSet.Add(again.GetLoadProblems()[i]);
        ASSERT_EQ(notSet.GetSize(), unset > 0 ? 1 : 0);
        if (unset == 2)
        {
            EXPECT_NE(
                notSet[0].Find("(\"Temperature\" and \"Salinity\"), and each is not set until it is typed in "
                               "the cable weight pane."),
                -1)
                << notSet[0].GetString();
        }
        ASSERT_EQ(again.GetSize(), c.types + 1);

        // The user types what is not set, in the pane's way; the start after takes it silently.
        if (c.temperature)
        {
            again.m_Temperature = 10.0;
            CCableWeight::SetTemperatureTyped();
        }
        if (c.salinity)
        {
            again.m_Salinity = 35.0;
            CCableWeight::SetSalinityTyped();
        }
        ASSERT_TRUE(again.Save());
        CConfigFile::ForgetLostValues();
        CCableWeight typed;
        EXPECT_FALSE(CCableWeight::IsTemperatureLost());
        EXPECT_FALSE(CCableWeight::IsSalinityLost());
        EXPECT_EQ(typed.m_Salinity, 35.0);
        if (wire)
        {
            EXPECT_NEAR(typed[2].WeightInWater, kWireInWater, 5e-4);
        }
    }
}

// A heading of 1e308 degrees and a negative draft were taken as they stood.
TEST(BargeDataBadInput, ValuesNoBargeHasAreToldWithFileLineAndKey)
{
    WriteBytes(SettingsFilePath("Barge"), Fixture("bad_barge_absurd.INI"));
    CBargeData barge;
    const std::string file(CConfigFile().GetSettingsFileName("Barge"));
    EXPECT_TRUE(Tells(barge.GetLoadProblems(),
                      {
                          {file + ", line 3, \"Heading\": 1e308 is not from -360 to 360; it is not set until it "
                                  "is typed in the barge pane."},
                          {file + ", line 4, \"Offset X\": 1e12 is not from -10000 to 10000; it is not set"},
                          {file + ", line 6, \"Draft\": -4.000 is not from 0 to 10000; it is not set"},
                      }));
    for (const char* key : {"Heading", "Offset X", "Draft"})
        EXPECT_TRUE(barge.IsLost(key)) << key;
    EXPECT_FALSE(barge.IsLost("Barge Eng"));
    EXPECT_FALSE(barge.IsCrpSet());
    EXPECT_EQ(barge.m_Heading, 0.0);
    EXPECT_EQ(barge.m_CosHeading, 1.0);
    EXPECT_EQ(barge.m_OffsetX, 0.0);
    EXPECT_EQ(barge.m_Draft, 0.0);
    EXPECT_EQ(barge.m_Easting, 1000.0);
    EXPECT_EQ(barge.m_OffsetY, 2.0);
    EXPECT_EQ(barge.m_WaterLineToZero, 4.5);
    EXPECT_EQ(barge.m_CrpNorthing, 4998.0);
}

// Saved as UTF-16 by an editor, the file once read as seven zeros.
TEST(BargeDataBadInput, Utf16FileIsRead)
{
    WriteBytes(SettingsFilePath("Barge"), Fixture("bad_barge_utf16le.INI"));
    CBargeData barge;
    EXPECT_EQ(barge.GetLoadProblems().GetSize(), 0);
    EXPECT_EQ(barge.m_Easting, 1000.0);
    EXPECT_EQ(barge.m_Northing, 5000.0);
    EXPECT_EQ(barge.m_Heading, 90.0);
    EXPECT_EQ(barge.m_WaterLineToZero, 4.5);
}

// The barge pane's road for a value the file lost: each edit saved at once, the program started
// again after. Only a value the user typed sets it, in whatever order, and exactly the default
// (a heading of 0) counts as typed like any other.
TEST(BargeDataBadInput, ATypedValueIsSavedInEveryOrderOfEdits)
{
    const QByteArray whole = "Barge Eng = 1000.000\r\nBarge Nng = 5000.000\r\nHeading = 90.000\r\nOffset X = 1.000\r\n"
                             "Offset Y = 2.000\r\nDraft = 4.000\r\nWater line To Zero = 4.500\r\n";
    const struct
    {
        const char* key;
        double CBargeData::*value;
        double typed;
        const char* typedLine;
        const char* defaultLine;
    } settings[] = {
        {"Heading", &CBargeData::m_Heading, 45.0, "Heading = 45.000", "Heading = 0.000"},
        {"Draft", &CBargeData::m_Draft, 3.5, "Draft = 3.500", "Draft = 0.000"},
    };
    const struct
    {
        const char* name;
        bool unrelatedFirst; // the water line changed and saved first
        int typed;           // 0 nothing, 1 a value, 2 the default it holds
    } orders[] = {
        {"an unrelated edit", true, 0},
        {"a value typed", false, 1},
        {"an unrelated edit, then a value typed", true, 1},
        {"the default typed", false, 2},
    };
    for (const auto& s : settings)
        for (const auto& order : orders)
        {
            SCOPED_TRACE(std::string(s.key) + ": " + order.name);
            QByteArray lost = whole;
            const int at = lost.indexOf(QByteArray(s.key) + " =");
            lost.remove(at, lost.indexOf('\n', at) + 1 - at);
            WriteBytes(SettingsFilePath("Barge"), lost);
            {
                CBargeData barge;
                ASSERT_TRUE(barge.IsLost(s.key));
                if (order.unrelatedFirst)
                {
                    barge.SetSettingSet("Water line To Zero");
                    barge.m_WaterLineToZero = 5.0;
                    ASSERT_TRUE(barge.Save());
                    EXPECT_TRUE(barge.IsLost(s.key));
                }
                if (order.typed != 0)
                {
                    barge.SetSettingSet(s.key);
                    if (order.typed == 1)
                        barge.*s.value = s.typed;
                    ASSERT_TRUE(barge.Save());
                    EXPECT_FALSE(barge.IsLost(s.key));
                }
            }
            const QByteArray saved = ReadBytes(SettingsFilePath("Barge"));
            const QByteArray line = order.typed == 0   ? QByteArray(s.key) + " =\r\n"
                                    : order.typed == 1 ? QByteArray(s.typedLine) + "\r\n"
                                                       : QByteArray(s.defaultLine) + "\r\n";
            EXPECT_TRUE(saved.contains(line)) << saved.toStdString();
            EXPECT_EQ(saved.contains("Water line To Zero = 5.000"), order.unrelatedFirst);
            CBargeData restarted;
            EXPECT_EQ(restarted.IsLost(s.key), order.typed == 0);
            EXPECT_EQ(restarted.*s.value, order.typed == 1 ? s.typed : 0.0);
            EXPECT_EQ(restarted.GetLoadProblems().GetSize(), order.typed == 0 ? 1 : 0);
        }
}
