// Buoyed anchor cables against an independent reference over seabeds of every kind
// (zuduzuro/tests/data/make_frictionless_buoys.py, its output frictionless_buoys.txt): the cable
// of least energy over a frictionless seabed, a chain of short links whose buoyed joins are held
// at their pennants' depth and free in distance. A buoy pulls only up, so the horizontal tension
// carries across it; along each weight the tension less the weight times the height is constant,
// so the horizontal tension changes wherever the cable drapes over a crest or lies on a slope.
// Level and planar seabeds, steps down and up, plateaus, trenches, sawteeth, rising and noisy
// seabeds; one to three buoys; On Bottom and Live; and buoys that cannot stand: a buoy cable
// shorter than the rise between its pennants, buoys behind the fairlead, a buoy that would have to
// pull its join down. Buoys over spikes, hills and ridges; sound layouts on seabeds falling toward
// the anchor and rising toward it with one to five buoys, tested apart (SlopedLayouts); close
// buoys, where two layouts may hold and either is right.
// A case the reference failed on is counted and named, not held against the program.
#include "FrictionlessTable.h"

namespace frictionless
{
const int kBuoyCasesInTable = 76;

// Every case of the buoy table of one share (sloped seabeds or the rest), its count fixed: `checked`
// held against the reference, `failed` the reference failed on.
void HoldEveryBuoyCase(bool sloped, int checked, int failed)
{
    const std::map<std::string, std::string> refusals = {{"cannot", "Buoys Cannot Be Placed"},
                                                         {"behind", "Buoy Behind Fairlead"},
                                                         {"pulldown", "Buoy Would Pull Down"}};
    const std::vector<TableCase> cases = ReadTable("frictionless_buoys.txt");
    ASSERT_EQ(cases.size(), static_cast<size_t>(kBuoyCasesInTable));
    int ran = 0, passed = 0;
    for (const TableCase& c : cases)
    {
        const std::string& kind = c.values.at("kind");
        if ((kind == "falling-slope" || kind == "rising-slope") != sloped)
            continue;
        SCOPED_TRACE(c.line);
        if (c.values.count("failed") || c.values.count("searched"))
        {
            ++passed;
            std::printf("not held against the program (the reference %s): %s\n",
                        c.values.count("failed") ? "failed" : "refused it by a search",
                        c.values.at("name").c_str());
            continue;
        }
        // The result line's first word ("result placed length=..") stands as a key of its own.
        const bool placed = c.values.count("placed") > 0;
        const bool noShape = c.values.count("noshape") > 0;
        std::string refused;
        for (const auto& [word, text] : refusals)
            if (c.values.count(word))
                refused = word;
        ASSERT_EQ(1, int(placed) + int(noShape) + int(!refused.empty())) << "a case without its one result";
        CDtm dtm;
        CAnchor a;
        const int count = PlaceBuoyedCase(a, c);
        if (!c.terrain.empty())
            AttachTerrain(dtm, a, c.terrain);
        a.ComputeZuduzuro();
        ++ran;
        if (noShape)
        {
            // No cable holds by the reference's own rules: none placed, drawn or measured.
            EXPECT_NE(a.m_StatusText.str(), "");
            EXPECT_TRUE(a.m_BuoysNotPlaced || a.m_NoCableShape);
            EXPECT_EQ(a.m_CableProfile.GetSize(), 0);
            continue;
        }
        if (!placed)
        {
            // No cable holds the buoys: none is placed, drawn or measured, and the status says why.
            EXPECT_EQ(std::string(a.m_StatusText.GetString()), refusals.at(refused));
            EXPECT_TRUE(a.m_BuoysNotPlaced);
            EXPECT_EQ(a.m_CableProfile.GetSize(), 0);
            EXPECT_EQ(a.m_ComputedCableLength, 0.0);
            continue;
        }
        EXPECT_EQ(a.m_StatusText.str(), "");
        EXPECT_FALSE(a.m_BuoysNotPlaced);
        ASSERT_EQ(a.m_BuoysInUse, count);
        // Where the reference found two sound layouts the program may take either; the buoys and
        // the drawn depths are those of the first.
        if (c.values.count("layouts"))
        {
            const std::vector<double> lengths = c.List("layouts");
            double nearest = lengths.front();
            for (double length : lengths)
                if (std::abs(length - a.m_ComputedCableLength) < std::abs(nearest - a.m_ComputedCableLength))
                    nearest = length;
            EXPECT_NEAR(a.m_ComputedCableLength, nearest, 0.01);
            if (std::abs(nearest - c.Number("length")) > 0.01)
                continue;
        }
        const std::vector<double> distances = c.List("distances");
        ASSERT_EQ(distances.size(), static_cast<size_t>(count));
        for (int b = 0; b < count; ++b)
            EXPECT_NEAR(a.m_Buoys[b].DistanceFromFairlead, distances[static_cast<size_t>(b)], 0.1)
                << "buoy " << b + 1;
        EXPECT_NEAR(a.m_ComputedCableLength, c.Number("length"), 0.01);
        for (const auto& [at, depth] : c.drawn)
            EXPECT_NEAR(a.CableDepthAt(at), depth, 0.1) << "at " << at;
    }
    EXPECT_EQ(ran, checked);
    EXPECT_EQ(passed, failed);
    std::printf("frictionless_buoys.txt (%s): %d cases run, %d not held against the program\n",
                sloped ? "sloped" : "the rest", ran, passed);
}
} // namespace frictionless

TEST(FrictionlessBuoys, EveryBuoyStandsWhereTheCableOfLeastEnergyHoldsIt)
{
    frictionless::HoldEveryBuoyCase(false, 46, 14);
}

// Sound layouts over seabeds falling toward the anchor by 1 to 10 % and rising toward it, one to five
// buoys: each is found.
TEST(FrictionlessBuoys, SlopedLayouts)
{
    frictionless::HoldEveryBuoyCase(true, 12, 4);
}
