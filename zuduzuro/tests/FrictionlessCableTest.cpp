// The anchor cable against an independent reference over seabeds of every kind
// (zuduzuro/tests/data/make_frictionless_cables.py, its output frictionless_cables.txt): the cable
// of least energy over a frictionless seabed, found as a chain of short links resting on the
// seabed's corners, not from catenary formulas. Along each weight the tension less the weight
// times the height is constant, hanging or lying, so the horizontal tension changes wherever the
// cable drapes over a crest or lies on a slope. Steps down and up, stairs, sawteeth, trenches,
// spikes, plateaus (some shallower than a fairlead under water), rising and noisy seabeds, level
// and planar ones with and without a terrain; one to three sections; On Bottom and Live. Two more
// tables (make_frictionless_seabeds.py) hold planes without a terrain falling away, rising and
// level, rough terrains of small hollows and Live cables over every kind of terrain, and tensions
// about what holds the hanging cable up. A fourth (make_frictionless_kinds.py) holds chains lying
// slack down slopes, trenches several water depths deep where the cable does not reach them, Live
// light wire over heavy chain over a terrain, slopes lain along to a brink, ridges and hills.
// Where the reference finds that one weight cannot hold (its tension would run out on a hanging
// stretch) the program must refuse the cable ("Cable Cannot Be Laid"); where the reference needed
// a search to say so, or failed, the case is counted and told but not held against the program.
#include "FrictionlessTable.h"

#include <cmath>
#include <cstdio>

namespace frictionless
{
const int kCasesInTable = 91;
const int kCasesInPlanesTable = 63;
const int kCasesInTerrainsTable = 72;
const int kCasesInKindsTable = 56;
const int kCasesWorkedByHand = 4;

// The case as the user enters it: the section at the fairlead paid out as far as the tension
// takes it, the others of their lengths.
void PlaceCase(CAnchor& a, const TableCase& c)
{
    a.m_Cable.LowerWeight = c.Pair("lower", 0);
    a.m_Cable.bUseUpperSection = c.Number("upper") > 0.0;
    if (a.m_Cable.bUseUpperSection)
    {
        a.m_Cable.UpperWeight = c.Number("upper");
        a.m_Cable.UpperLength = 5000.0;
        a.m_Cable.LowerLength = c.Pair("lower", 1);
    }
    else
    {
        a.m_Cable.LowerLength = 5000.0;
    }
    PlaceEnds(a, c);
}

// What of the case the program's cable misses, empty where it holds to the reference.
std::string Misses(const TableCase& c)
{
    CDtm dtm;
    CAnchor a;
    PlaceCase(a, c);
    if (!c.terrain.empty())
        AttachTerrain(dtm, a, c.terrain);
    a.ComputeZuduzuro();
    std::ostringstream miss;
    if (c.values.count("refused"))
    {
        // No cable can hang there: said, and none drawn or measured in its place.
        if (a.m_StatusText.str() != "Cable Cannot Be Laid")
            miss << " status \"" << a.m_StatusText.str() << "\"";
        if (!a.m_NoCableShape || a.m_CableProfile.GetSize() != 0 || !a.m_CableShape.IsEmpty())
            miss << " a cable drawn";
        if (a.m_ComputedCableLength != 0.0)
            miss << " length " << a.m_ComputedCableLength;
        return miss.str();
    }
    if (!a.m_StatusText.IsEmpty() || a.m_NoCableShape)
        return " status \"" + a.m_StatusText.str() + "\", no cable";
    const double length = c.Number("length");
    if (std::abs(a.m_ComputedCableLength - length) > 0.01)
        miss << " length " << a.m_ComputedCableLength << " not " << length;
    if (c.values.count("touchdown") && std::abs(a.GetDistanceToTouchdown() - c.Number("touchdown")) > 0.1)
        miss << " touchdown " << a.GetDistanceToTouchdown() << " not " << c.Number("touchdown");
    for (const auto& [at, depth] : c.drawn)
    {
        if (std::abs(a.CableDepthAt(at) - depth) > 0.1)
            miss << " depth at " << at << " " << a.CableDepthAt(at) << " not " << depth;
    }
    return miss.str();
}

// The cases the tests share out between them: a chain lying slack to the anchor, a trench the
// cable does not reach, and the rest.
enum class Share
{
    kTautOrRefused,
    kSlack,
    kDeepTrench
};

Share ShareOf(const TableCase& c)
{
    const std::string& kind = c.values.at("kind");
    if (c.values.count("slack") || kind.rfind("slack-", 0) == 0)
        return Share::kSlack;
    if (kind.rfind("deep-trench", 0) == 0)
        return Share::kDeepTrench;
    return Share::kTautOrRefused;
}

// Every case of a table, its count fixed so that a case lost from it is noticed, run where it
// falls to this share: `checked` of them held against the reference, `untold` the reference failed
// on or refused only by a search (each named, none held against the program). Says how many hold.
void HoldEveryCase(const char* file, int count, Share share, int checked, int untold)
{
    const std::vector<TableCase> cases = ReadTable(file);
    ASSERT_EQ(cases.size(), static_cast<size_t>(count)) << file;
    int held = 0, ran = 0, passed = 0;
    for (const TableCase& c : cases)
    {
        ASSERT_TRUE(c.values.count("length") || c.values.count("refused") || c.values.count("failed"))
            << "a case without its result: " << c.line;
        if (ShareOf(c) != share)
            continue;
        if (c.values.count("failed") || c.values.count("searched"))
        {
            ++passed;
            std::printf("not held against the program (the reference %s): %s\n",
                        c.values.count("failed") ? "failed" : "refused it by a search",
                        c.values.at("name").c_str());
            continue;
        }
        const std::string miss = Misses(c);
        ++ran;
        held += miss.empty() ? 1 : 0;
        EXPECT_EQ(miss, "") << c.line;
    }
    EXPECT_EQ(ran, checked) << file;
    EXPECT_EQ(passed, untold) << file;
    std::printf("%s: %d of %d cases hold, %d not held against the program\n", file, held, ran, passed);
}
} // namespace frictionless

using frictionless::Share;

TEST(FrictionlessCable, EveryCableIsTheOneOfLeastEnergyOverItsSeabed)
{
    frictionless::HoldEveryCase("frictionless_cables.txt", frictionless::kCasesInTable, Share::kTautOrRefused,
                                90, 1);
}

// Planes without a terrain, falling away, rising and level, On Bottom and Live; and tensions about
// what holds the hanging cable up, some of which must be refused rather than laid.
TEST(FrictionlessCable, OverAPlaneTheCableIsTheOneOfLeastEnergyOrNoneAtAll)
{
    frictionless::HoldEveryCase("frictionless_planes.txt", frictionless::kCasesInPlanesTable,
                                Share::kTautOrRefused, 39, 20);
}

// Rough terrains of small hollows, Live cables over terrains of every kind, and a single weight
// about as taut as the height it must climb over a terrain.
TEST(FrictionlessCable, OverATerrainTheCableIsTheOneOfLeastEnergyOrNoneAtAll)
{
    frictionless::HoldEveryCase("frictionless_terrains.txt", frictionless::kCasesInTerrainsTable,
                                Share::kTautOrRefused, 69, 2);
}

// Live light wire over heavy chain over a terrain, a slope lain along up or down to a brink the
// cable hangs from, ridges in a row, hills.
TEST(FrictionlessCable, OverTheKindsASurveyorMeetsTheCableIsTheOneOfLeastEnergy)
{
    frictionless::HoldEveryCase("frictionless_kinds.txt", frictionless::kCasesInKindsTable,
                                Share::kTautOrRefused, 17, 7);
}

// A chain whose lying tension runs out down a slope lies slack along the seabed from there to the
// anchor: laid, never refused, in every table.
TEST(FrictionlessCable, SlackDownSlope)
{
    frictionless::HoldEveryCase("frictionless_cables.txt", frictionless::kCasesInTable, Share::kSlack, 0, 0);
    frictionless::HoldEveryCase("frictionless_planes.txt", frictionless::kCasesInPlanesTable, Share::kSlack,
                                4, 0);
    frictionless::HoldEveryCase("frictionless_terrains.txt", frictionless::kCasesInTerrainsTable,
                                Share::kSlack, 1, 0);
    frictionless::HoldEveryCase("frictionless_kinds.txt", frictionless::kCasesInKindsTable, Share::kSlack, 16,
                                4);
}

// A narrow trench several water depths deep under the hanging span or under the lying cable,
// which the cable does not reach: the cable is the one without it.
TEST(FrictionlessCable, DeepTrenches)
{
    frictionless::HoldEveryCase("frictionless_kinds.txt", frictionless::kCasesInKindsTable,
                                Share::kDeepTrench, 12, 0);
}

// Live, a light wire paid out from the barge over a heavy chain at the tug, over a level seabed,
// worked out by hand (check_live_heavy_at_tug.py: the horizontal tension from the top tension at
// once, the wire's touchdown and where it lifts off in closed form, the join's height by one root),
// where the least-energy reference finds no cable.
TEST(FrictionlessCable, LiveHeavyChainAtTheTugAsWorkedByHand)
{
    frictionless::HoldEveryCase("frictionless_live_heavy_at_tug.txt", frictionless::kCasesWorkedByHand,
                                Share::kTautOrRefused, frictionless::kCasesWorkedByHand, 0);
}
