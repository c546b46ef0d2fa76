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
// below a bound no cable can hang under, which the program must refuse ("Cable Cannot Be Laid").
#include "FrictionlessTable.h"

#include <cmath>
#include <cstdio>

namespace frictionless
{
const int kCasesInTable = 91;
const int kCasesInPlanesTable = 63;
const int kCasesInTerrainsTable = 72;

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

// Every case of a table, its count fixed so that a case lost from it is noticed; says how many hold.
void HoldEveryCase(const char* file, int count)
{
    const std::vector<TableCase> cases = ReadTable(file);
    ASSERT_EQ(cases.size(), static_cast<size_t>(count)) << file;
    int checked = 0, held = 0;
    for (const TableCase& c : cases)
    {
        ASSERT_TRUE(c.values.count("length") || c.values.count("refused")) << "a case without its result: " << c.line;
        const std::string miss = Misses(c);
        ++checked;
        held += miss.empty() ? 1 : 0;
        EXPECT_EQ(miss, "") << c.line;
    }
    EXPECT_EQ(checked, count);
    std::printf("%s: %d of %d cases hold\n", file, held, checked);
}
} // namespace frictionless

TEST(FrictionlessCable, EveryCableIsTheOneOfLeastEnergyOverItsSeabed)
{
    frictionless::HoldEveryCase("frictionless_cables.txt", frictionless::kCasesInTable);
}

// Planes without a terrain, falling away, rising and level, On Bottom and Live; and tensions below
// what any cable over the plane needs, which must be refused rather than laid.
TEST(FrictionlessCable, OverAPlaneTheCableIsTheOneOfLeastEnergyOrNoneAtAll)
{
    frictionless::HoldEveryCase("frictionless_planes.txt", frictionless::kCasesInPlanesTable);
}

// Rough terrains of small hollows, Live cables over terrains of every kind, and a single weight too
// light for the height it must climb over a terrain.
TEST(FrictionlessCable, OverATerrainTheCableIsTheOneOfLeastEnergyOrNoneAtAll)
{
    frictionless::HoldEveryCase("frictionless_terrains.txt", frictionless::kCasesInTerrainsTable);
}
