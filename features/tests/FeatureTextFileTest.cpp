// Every feature file as the text reader takes it: each reader tried on the table of
// testsupport/DamagedText.h. A file as another editor saved it (its line ends, its encoding, the
// Ctrl-Z an old editor left at its end) reads as the suite's own, a name beyond ASCII included;
// one with a Ctrl-Z or a NUL inside it is refused whole, naming the file, the line and what it
// holds, instead of loading the points before it as though they were all. A refused file is
// never written over: the feature's save leaves its bytes as they were.
#include "features/Boundary.h"
#include "features/DesignRoute.h"
#include "features/FeatureWriters.h"
#include "features/GridWaypoint.h"
#include "features/Pipeline.h"
#include "features/Route.h"
#include "features/Rpl.h"
#include "features/SailLine.h"
#include "features/Shape.h"
#include "features/Structure.h"
#include "features/tests/FeatureTestFiles.h"
#include "testsupport/DamagedText.h"

#include <gtest/gtest.h>

#include <functional>

using namespace featuretest;

namespace
{
// "Åsgård" as the programs hold it (Windows-1252), and as a user types it.
const char kName[] = "\xC5sg\xE5rd";
const QString kTypedName = QString::fromUtf8("\xC3\x85sg\xC3\xA5rd");

// What a reader made of a file, and whether its save wrote the file.
struct Read
{
    bool loaded = false;
    INT_PTR count = 0;
    CString name; // the first point's, for a reader whose points have names
    CString refusal;
    bool saved = false;
};

struct Reader
{
    const char* what;
    const char* path;
    QStringList lines;
    INT_PTR count; // what the file gives as the suite writes it
    bool named;    // its points carry names (the first is kName)
    std::function<void()> setUp;
    // Loads the file, then saves it through the feature's writer, where it has one.
    std::function<Read(const char*)> loadAndSave;
};

// The road of a feature kind: Load, the first point's name (`name`, where points have one), then
// the save through the feature's writer (`save`, where it has one).
template <class Feature>
std::function<Read(const char*)> Road(CString (*name)(const Feature&), bool (*save)(Feature&))
{
    return [name, save](const char* path) {
        Feature feature;
        Read read;
        read.loaded = feature.Load(path);
        read.count = feature.GetSize();
        read.refusal = feature.m_strRefusal;
        if (name != nullptr && read.count > 0)
            read.name = name(feature);
        read.saved = save != nullptr && save(feature);
        return read;
    };
}

std::vector<Reader> Readers()
{
    const QString name = kTypedName;
    const auto none = [] {};
    return {
        {"route",
         "C:\\MyData\\Routes\\Survey.csv",
         {name + ",452000,6233000", "WP2,452100,6233100", "WP3,452200,6233200", "WP4,452300,6233300"},
         4,
         true,
         [] { CFeatureCommon::SaveDataOrderFile("C:\\MyData\\Routes\\Survey.csv", ROUTE_NAME_ENG_NNG); },
         Road<CRoute>([](const CRoute& r) { return r.GetAt(0).Name; }, [](CRoute& r) { return r.Save(); })},
        {"design route",
         "C:\\MyData\\Design\\Lay.txt",
         {name + " design route", "452000,6233000,0", "452100,6233100,250", "452200,6233000,0"},
         3,
         false,
         none,
         Road<CDesignRoute>(nullptr, [](CDesignRoute& r) { return SaveDesignRouteFile(&r); })},
        {"boundary",
         "C:\\MyData\\Boundaries\\Field.txt",
         {name + " field", "452000,6233000", "452100,6233000", "452100,6233100"},
         3,
         false,
         none,
         Road<CBoundary>(nullptr, [](CBoundary& b) { return SaveBoundaryFile(&b); })},
        {"sail lines",
         "C:\\MyData\\Routes\\Sail.csv",
         {name + " lines", "452000,6233000,452500,6233000", "452000,6233100,452500,6233100",
          "452000,6233200,452500,6233200"},
         3,
         false,
         none,
         Road<CSailLine>(nullptr, [](CSailLine& l) { return SaveSailLineFile(&l); })},
        {"grid waypoints",
         "C:\\MyData\\Waypoints\\Wells.csv",
         {"452000,6233000,10," + name, "452100,6233100,11,W2", "452200,6233200,12,W3"},
         3,
         true,
         none,
         Road<CGridWaypoint>([](const CGridWaypoint& w) { return w.GetAt(0).Name; },
                             [](CGridWaypoint& w) { return SaveWaypointFile(&w); })},
        {"structures",
         "C:\\MyData\\Structures\\Jackets.dat",
         {"STRUCTURE 1", "NAME " + name, "SHAPE Jacket", "SHOW 1", "452000.000E 6233000.000", "HEIGHT 12.00",
          "HEADING 45.0", "LENGTH 30.00"},
         1,
         true,
         none,
         Road<CStructure>([](const CStructure& s) { return s.GetAt(0).Name; },
                          [](CStructure& s) { return s.Save(); })},
        {"pipeline",
         "C:\\MyData\\Pipelines\\Export.csv",
         {name + " export line", "452000,6233000", "452100,6233100", "452200,6233200"},
         3,
         false,
         none,
         Road<CPipeline>(nullptr, nullptr)},
        {"shapefile projection",
         "C:\\MyData\\Shapes\\Cables.prj",
         {QString::fromLatin1(Fixture("shp_cables_utm31.prj")).replace("WGS_1984_UTM_Zone_31N", name),
          "second line", "third line"},
         1,
         true,
         none,
         [](const char*) {
             CShape shape;
             Read read;
             read.loaded = shape.ReadProjectionFile("C:\\MyData\\Shapes\\Cables.shp");
             read.count = shape.m_Geographic ? 0 : 1;
             read.name = shape.m_Projection.m_Name;
             read.refusal = shape.m_strProblem;
             return read;
         }},
        {"route position list",
         "C:\\MyData\\RPL\\Lay.csv",
         {"452000,6233000,0", "452100,6233100,0", name + ",,", "452200,6233000,0"},
         3,
         false,
         none,
         Road<CRPL>(nullptr, nullptr)},
    };
}
} // namespace

TEST(FeatureTextBadInput, EveryFeatureReaderReadsEachEditorsTextAndRefusesACtrlZOrNulWithItsLine)
{
    for (const Reader& reader : Readers())
        for (const DamagedText::Case& c : DamagedText::Cases(reader.lines))
        {
            SCOPED_TRACE(std::string(reader.what) + ": " + c.what);
            reader.setUp();
            WriteBytes(reader.path, c.bytes);
            const Read read = reader.loadAndSave(reader.path);
            if (c.refusedLine != 0)
            {
                EXPECT_FALSE(read.loaded);
                EXPECT_EQ(read.count, 0);
                EXPECT_TRUE(DamagedText::TellsRefusal(read.refusal, reader.path, c));
                EXPECT_FALSE(read.saved);
                EXPECT_EQ(ReadBytes(reader.path), c.bytes) << "a refused file is never written over";
                continue;
            }
            EXPECT_TRUE(read.loaded);
            EXPECT_EQ(read.count, reader.count);
            EXPECT_TRUE(read.refusal.IsEmpty()) << read.refusal.GetString();
            if (reader.named)
            {
                EXPECT_EQ(read.name, kName);
            }
            // What the save wrote reads back the same, name and all.
            const Read again = reader.loadAndSave(reader.path);
            EXPECT_EQ(again.count, reader.count);
            EXPECT_EQ(again.name, read.name);
        }
}
