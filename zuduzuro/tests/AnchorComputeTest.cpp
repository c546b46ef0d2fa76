// The anchor computation: cables against closed forms from scipy (zuduzuro/tests/data/
// make_anchor_cable.py), the status texts, the seabed profile's reach, the buoys, and a seeded
// sweep over random anchors that must always end in finite numbers.
#include "zuduzuro/Anchor.h"
#include "zuduzuro/AnchorDetail.h"
#include "zuduzuro/CableChain.h"

#include "features/Dtm.h"

#include "FrictionlessTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <fstream>
#include <limits>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{
const double kE = 500000.0, kN = 6000000.0; // the fairlead

// An anchor `range` m due east of the fairlead, one lower section, no terrain.
void PlaceAnchor(CAnchor& a, int status, double range, double tension, double weight, double length, double waterDepth)
{
    a.m_FairleadEasting = kE;
    a.m_FairleadNorthing = kN;
    a.m_Status = status;
    a.m_Tension = tension;
    a.m_Cable.bUseUpperSection = false;
    a.m_Cable.LowerWeight = weight;
    a.m_Cable.LowerLength = length;
    a.m_WaterDepth = waterDepth;
    if (status == ANCHOR_LIVE)
        a.SetTugPosition(kE + range, kN);
    else
        a.SetAnchorPosition(kE + range, kN);
}

// A terrain of `columns` x 3 nodes of `cell` m from (e0, n0), every node at `depth` m.
void MakeFlatTerrain(CDtm& dtm, double e0, double n0, int32_t columns, double cell, double depth)
{
    dtm.Unload();
    dtm.m_Header.EastingMin = e0;
    dtm.m_Header.NorthingMin = n0;
    dtm.m_Header.CellSize = cell;
    dtm.m_Header.Columns = columns;
    dtm.m_Header.Rows = 3;
    ASSERT_TRUE(dtm.AllocateGrid());
    for (int64_t i = 0; i < int64_t(columns) * 3; ++i)
        dtm.m_pCells[i] = static_cast<int32_t>(depth * 100);
}

// The fixture's sections, by their first word.
std::map<std::string, std::vector<std::vector<double>>> ReadFixture()
{
    std::ifstream in(SUITE_SOURCE_DIR "/zuduzuro/tests/data/anchor_cable.txt");
    std::map<std::string, std::vector<std::vector<double>>> sections;
    std::string line, current;
    while (std::getline(in, line))
    {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream row(line);
        std::vector<double> values;
        if (std::isalpha(static_cast<unsigned char>(line[0])))
            row >> current;
        double v;
        while (row >> v)
            values.push_back(v);
        sections[current].push_back(values);
    }
    return sections;
}

bool AllFinite(const CAnchor& a)
{
    for (INT_PTR i = 0; i < a.m_CableProfile.GetSize(); ++i)
    {
        const ProDataDef& p = a.m_CableProfile[i];
        if (!std::isfinite(p.Range) || !std::isfinite(p.Depth) || !std::isfinite(p.Easting) ||
            !std::isfinite(p.Northing))
            return false;
    }
    for (const BuoyDef& b : a.m_Buoys)
    {
        for (double v : {b.Easting, b.Northing, b.DistanceFromAnchor, b.DistanceFromFairlead, b.TouchdownDistance,
                         b.TouchdownEasting, b.TouchdownNorthing, b.LiftOffEasting, b.LiftOffNorthing})
            if (!std::isfinite(v))
                return false;
    }
    return std::isfinite(a.m_TouchdownEasting) && std::isfinite(a.m_TouchdownNorthing) &&
           std::isfinite(a.m_ComputedCableLength) && std::isfinite(a.m_SeabedDepthBelowFairlead);
}
} // namespace

TEST(AnchorCompute, OnBottomCableAgainstItsClosedForm)
{
    const auto fixture = ReadFixture();
    const std::vector<std::vector<double>>& rows = fixture.at("onbottom");
    const double touchdown = rows[0][0], length = rows[0][1];
    ASSERT_NEAR(touchdown, 400.0 * std::log(2.0), 1e-6);

    CAnchor a;
    PlaceAnchor(a, ANCHOR_ON_BOTTOM, 1000.0, 50.0, 100.0, 2000.0, 100.0);
    a.ComputeZuduzuro();
    EXPECT_EQ(a.m_StatusText, "");
    EXPECT_FALSE(a.m_NoCableShape);
    EXPECT_NEAR(a.GetDistanceToTouchdown(), touchdown, 1e-6);
    ASSERT_EQ(a.m_CableProfile.GetSize(), static_cast<INT_PTR>(rows[0][2]));
    // Every drawn point on the catenary itself, from the fairlead to the touchdown.
    for (INT_PTR i = 0; i < a.m_CableProfile.GetSize(); ++i)
    {
        const ProDataDef& p = a.m_CableProfile[i];
        EXPECT_DOUBLE_EQ(p.Range, rows[i + 1][0]);
        EXPECT_NEAR(p.Depth, rows[i + 1][1], 1e-6) << p.Range;
        EXPECT_EQ(p.Flag, p.Range >= touchdown ? 1 : 0) << p.Range;
    }
    EXPECT_NEAR(a.m_CableProfile[0].Depth, 0.0, 1e-9); // at the fairlead
    EXPECT_NEAR(a.m_ComputedCableLength, length, 1e-6);
}

// Over terrain sampled every 100 m the cable runs on to the first sample at or past the anchor,
// up to a whole cell beyond it; its length ends at the anchor all the same, and follows the
// arc between the samples. The exact cable
// here: the catenary's arc from the fairlead down to its touchdown X, a sinh(X / a), and the
// cable lying straight on the flat seabed from there to the anchor.
TEST(AnchorCompute, CableLengthEndsAtTheAnchorBetweenTerrainSamples)
{
    const double tension = 100.0, weight = 100.0, depth = 100.0;
    const double a = (1000.0 * tension - weight * depth) / weight;
    const double touchdown = a * std::acosh(1.0 + depth / a);
    const double hanging = a * std::sinh(touchdown / a);
    CDtm dtm;
    MakeFlatTerrain(dtm, kE - 1000.0, kN - 100.0, 60, 100.0, depth); // to 4.9 km east
    // On, just past, midway between and just past the next terrain sample, and a metre short
    // of the one after.
    for (double range : {800.0, 801.0, 950.0, 1000.001, 1099.0})
    {
        SCOPED_TRACE(range);
        CAnchor anchor;
        PlaceAnchor(anchor, ANCHOR_ON_BOTTOM, range, tension, weight, 3000.0, depth);
        anchor.m_pDtm = &dtm;
        anchor.ComputeZuduzuro();
        ASSERT_EQ(anchor.m_StatusText, "");
        ASSERT_TRUE(anchor.m_ProfileFromDtm);
        ASSERT_FALSE(anchor.m_NoCableShape);
        ASSERT_NEAR(anchor.GetDistanceToTouchdown(), touchdown, 1e-6);
        const ProDataDef& last = anchor.m_CableProfile[anchor.m_CableProfile.GetSize() - 1];
        EXPECT_DOUBLE_EQ(last.Range, 100.0 * std::ceil(range / 100.0)); // drawn on past the anchor
        // The arc itself, not 100 m chords of it (0.20 m short).
        EXPECT_NEAR(anchor.m_ComputedCableLength, hanging + (range - touchdown), 1e-6);
    }
}

// A tension that cannot hold the cable in any shape between its supports (1 t against 10 t of
// chain hanging down 100 m): no cable is drawn in its place, none measured, and the status says
// why. With buoys the section down to the anchor has no shape either, under the horizontal
// tension the buoys leave it.
TEST(AnchorCompute, ACableNoShapeHoldsIsToldNotDrawn)
{
    for (const int status : {ANCHOR_ON_BOTTOM, ANCHOR_LIVE})
    {
        SCOPED_TRACE(status);
        CAnchor a;
        PlaceAnchor(a, status, 1000.0, 1.0, 100.0, 2000.0, 100.0);
        a.m_PennantMode = 2;
        a.ComputeZuduzuro();
        EXPECT_TRUE(a.m_NoCableShape);
        EXPECT_EQ(a.m_StatusText, "Cable Cannot Be Laid");
        EXPECT_EQ(a.m_StatusLevel, ANCHOR_LEVEL_FAULT);
        EXPECT_EQ(a.m_CableProfile.GetSize(), 0) << "a cable drawn where none hangs";
        EXPECT_TRUE(a.m_CableShape.IsEmpty());
        EXPECT_EQ(a.m_ComputedCableLength, 0.0);
        EXPECT_EQ(a.m_TouchdownEasting, 0.0);

        // The tension raised: the cable has its shape again, and the status no fault.
        a.m_Tension = 50.0;
        a.ComputeZuduzuro();
        EXPECT_FALSE(a.m_NoCableShape);
        EXPECT_EQ(a.m_StatusText, "");
        EXPECT_GT(a.m_CableProfile.GetSize(), 1);
        EXPECT_GT(a.m_ComputedCableLength, 1000.0);
    }
}

TEST(AnchorCompute, LiveCableBetweenLevelSupports)
{
    const auto fixture = ReadFixture();
    // Clear of the seabed: the lowest point of the symmetric catenary, midway.
    {
        const std::vector<double>& clear = fixture.at("liveclear")[0];
        CAnchor a;
        PlaceAnchor(a, ANCHOR_LIVE, 1000.0, 100.0, 50.0, 3000.0, clear[0]);
        a.m_FairleadLevel = 10.0;
        a.m_TugFairleadHeight = -10.0;
        a.ComputeZuduzuro();
        EXPECT_EQ(a.m_StatusText, "");
        double lowest = -DBL_MAX;
        for (INT_PTR i = 0; i < a.m_CableProfile.GetSize(); ++i)
            lowest = std::max(lowest, a.m_CableProfile[i].Depth);
        EXPECT_NEAR(lowest, clear[1], 1e-6); // a seabed point lies under the middle
        EXPECT_NEAR(a.m_CableProfile[0].Depth, -10.0, 1e-6);
        EXPECT_EQ(a.m_TouchdownEasting, 0.0); // a Live cable records no touchdown
    }
    // On the seabed: the lying stretch, to the seabed points' spacing, and the catenary on
    // each side of it.
    {
        const std::vector<std::vector<double>>& rows = fixture.at("livelying");
        const std::vector<double>& lying = rows[0];
        CAnchor a;
        PlaceAnchor(a, ANCHOR_LIVE, 1000.0, 100.0, 50.0, 3000.0, lying[0]);
        a.m_FairleadLevel = 10.0;
        a.m_TugFairleadHeight = -10.0;
        a.ComputeZuduzuro();
        ASSERT_EQ(a.m_CableProfile.GetSize(), static_cast<INT_PTR>(rows.size() - 1));
        int on = 0;
        for (INT_PTR i = 0; i < a.m_CableProfile.GetSize(); ++i)
        {
            const ProDataDef& p = a.m_CableProfile[i];
            on += p.Flag;
            const bool inside = p.Range >= lying[2] && p.Range <= lying[2] + lying[1];
            EXPECT_EQ(p.Flag, inside ? 1 : 0) << p.Range;
            // Steep near the supports: a touchdown off by a millimetre shows here.
            EXPECT_NEAR(p.Depth, rows[i + 1][1], 1e-6) << p.Range;
        }
        EXPECT_NEAR(on * 5.0, lying[1], 5.0);
    }
}

TEST(AnchorCompute, StatusTexts)
{
    const double nan = std::nan("");
    struct Case
    {
        const char* what;
        int status;
        double range, tension, weight, waterDepth;
        bool current;
        const char* text;
        bool cable;
    } cases[] = {
        {"racked", ANCHOR_RACKED, 1000, 50, 100, 100, true, "Anchor Racked", false},
        {"planned", ANCHOR_PLANNED, 1000, 50, 100, 100, true, "", false},
        {"good", ANCHOR_ON_BOTTOM, 1000, 50, 100, 100, true, "", true},
        {"timeout", ANCHOR_ON_BOTTOM, 1000, 50, 100, 100, false, "Timeout", true},
        {"timeout racked", ANCHOR_RACKED, 1000, 50, 100, 100, false, "Anchor Racked", false},
        {"no tension", ANCHOR_ON_BOTTOM, 1000, 0, 100, 100, true, "No Tension", false},
        {"NaN tension", ANCHOR_LIVE, 1000, nan, 100, 100, true, "No Tension", false},
        {"infinite tension", ANCHOR_LIVE, 1000, INFINITY, 100, 100, true, "No Tension", false},
        {"no weight", ANCHOR_ON_BOTTOM, 1000, 50, 0, 100, true, "No Cable Weight", false},
        {"NaN weight", ANCHOR_ON_BOTTOM, 1000, 50, nan, 100, true, "No Cable Weight", false},
        {"no depth", ANCHOR_ON_BOTTOM, 1000, 50, 100, 0, true, "No Depth", false},
        {"NaN depth", ANCHOR_LIVE, 1000, 50, 100, nan, true, "No Depth", false},
        {"too far", ANCHOR_ON_BOTTOM, 10000.5, 50, 100, 100, true, "Bad Anchor Position", false},
        {"at the fairlead", ANCHOR_ON_BOTTOM, 0, 50, 100, 100, true, "Range to Anchor is Zero", false},
    };
    for (const Case& c : cases)
    {
        CAnchor a;
        PlaceAnchor(a, c.status, c.range, c.tension, c.weight, 3000.0, c.waterDepth);
        a.m_PositionCurrent = c.current;
        // A profile left from before: only a computation that gets as far as the seabed
        // replaces it.
        a.m_SeabedProfile.BuildStraight(kE + 50, kN, 7.0, kE, kN, 7.0);
        a.m_StatusLevel = ANCHOR_LEVEL_ALARM;
        a.ComputeZuduzuro();
        EXPECT_EQ(a.m_StatusText, c.text) << c.what;
        EXPECT_EQ(a.m_StatusLevel, *c.text ? ANCHOR_LEVEL_FAULT : ANCHOR_LEVEL_NONE) << c.what;
        EXPECT_EQ(a.m_PreviousStatusLevel, ANCHOR_LEVEL_ALARM) << c.what;
        EXPECT_EQ(a.m_CableProfile.GetSize() > 0, c.cable) << c.what;
        if (c.status == ANCHOR_RACKED || c.status == ANCHOR_PLANNED)
        {
            EXPECT_EQ(a.m_SeabedProfile.GetSize(), 11) << c.what;
        }
        EXPECT_TRUE(AllFinite(a)) << c.what;
    }
}

TEST(AnchorCompute, SeabedProfileReach)
{
    CDtm dtm;
    MakeFlatTerrain(dtm, kE - 1000.0, kN - 100.0, 400, 100.0, 60.0); // 39.9 km east of it
    struct Case
    {
        double range, working, length;
    } cases[] = {
        {500, 2500, 2500}, {10000, 2500, 12000}, {100, 0, 1000}, {20000, 2500, 20000},
    };
    for (const Case& c : cases)
    {
        CAnchor a;
        PlaceAnchor(a, ANCHOR_ON_BOTTOM, 1000.0, 50.0, 100.0, 3000.0, 60.0);
        a.m_pDtm = &dtm;
        a.m_Range = c.range;
        a.m_WorkingDistance = c.working;
        EXPECT_TRUE(a.BuildSeabedProfile()) << c.range;
        EXPECT_TRUE(a.m_ProfileFromDtm);
        EXPECT_TRUE(a.m_FarPointInsideDtm);
        const CProfile& p = a.m_SeabedProfile;
        EXPECT_NEAR(p[p.GetSize() - 1].Range, c.length, 1e-6) << c.range;
        EXPECT_EQ(p[0].Flag, 1);
        EXPECT_EQ(a.m_DepthAtAnchor, 60.0);
    }

    // The far end off the terrain with a depth at the anchor: interpolated toward it.
    CDtm shortTerrain;
    MakeFlatTerrain(shortTerrain, kE - 100.0, kN - 100.0, 11, 100.0, 60.0); // to 900 m east
    CAnchor a;
    PlaceAnchor(a, ANCHOR_ON_BOTTOM, 1000.0, 50.0, 100.0, 3000.0, 60.0);
    a.m_pDtm = &shortTerrain;
    a.m_DepthAtAnchor = 80.0;
    a.ComputeZuduzuro();
    EXPECT_TRUE(a.m_ProfileFromDtm);
    EXPECT_FALSE(a.m_FarPointInsideDtm);
    EXPECT_EQ(a.m_SeabedProfile.GetDepthAtRange(500.0), 60.0);
    EXPECT_NEAR(a.m_SeabedProfile.GetDepthAtRange(2500.0), 80.0, 1e-9);
    EXPECT_GT(a.m_SeabedProfile.GetDepthAtRange(1500.0), 60.0);

    // No terrain: a straight seabed from the water depth, the slope to the anchor carried on
    // 500 m, its deeper end the reference depth.
    CAnchor straight;
    PlaceAnchor(straight, ANCHOR_ON_BOTTOM, 1000.0, 50.0, 100.0, 3000.0, 50.0);
    straight.m_DepthAtAnchor = 80.0;
    straight.ComputeZuduzuro();
    EXPECT_FALSE(straight.m_ProfileFromDtm);
    const CProfile& s = straight.m_SeabedProfile;
    EXPECT_EQ(s[0].Depth, 50.0);
    EXPECT_NEAR(s[s.GetSize() - 1].Range, 1500.0, 1e-6);
    EXPECT_NEAR(s[s.GetSize() - 1].Depth, 95.0, 1e-9);
    EXPECT_EQ(s.m_MaxDepth, 95.0);
    EXPECT_NEAR(s.GetDepthAtRange(1000.0), 80.0, 1e-9);
}

// The depth at the anchor is the terrain's at the anchor's place, whichever way the anchor moves,
// and after the terrain is loaded again; off the terrain the depth entered stands.
TEST(AnchorCompute, DepthAtAnchorFollowsTheTerrain)
{
    // A terrain from 100 m west of the fairlead to 900 m east of it, deepening eastward; the
    // seabed profile's far end (2500 m out) lies off it, so the profile is interpolated toward
    // the depth at the anchor.
    CDtm dtm;
    MakeFlatTerrain(dtm, kE - 100.0, kN - 20.0, 51, 20.0, 40.0);
    const auto deepen = [&dtm](double perMetre) {
        for (int32_t r = 0; r < 3; ++r)
            for (int32_t c = 0; c < 51; ++c)
                dtm.m_pCells[r * 51 + c] = static_cast<int32_t>(std::lround((40.0 + perMetre * (c * 20.0 - 100.0)) * 100));
    };
    deepen(0.02);
    const auto terrainAt = [&dtm](const CAnchor& a) { return dtm.GetDepth(a.m_AnchorEasting, a.m_AnchorNorthing); };

    CAnchor a;
    PlaceAnchor(a, ANCHOR_ON_BOTTOM, 500.0, 30.0, 100.0, 1500.0, 40.0);
    a.m_pDtm = &dtm;
    a.ComputeZuduzuro();
    ASSERT_TRUE(a.m_ProfileFromDtm);
    EXPECT_FALSE(a.m_FarPointInsideDtm);
    EXPECT_NEAR(a.m_DepthAtAnchor, 50.0, 1e-9);
    EXPECT_TRUE(a.m_DepthAtAnchorFromDtm);

    // Each way of moving the anchor takes the terrain's depth at once, before any computation.
    a.SetRange(800.0);
    EXPECT_NEAR(a.m_DepthAtAnchor, terrainAt(a), 1e-9);
    EXPECT_NEAR(a.m_DepthAtAnchor, 56.0, 1e-9);
    a.SetBearing(M_PI / 2.0 + 0.02);
    EXPECT_NEAR(a.m_DepthAtAnchor, terrainAt(a), 1e-9);
    a.SetEasting(kE + 300.0);
    EXPECT_NEAR(a.m_DepthAtAnchor, terrainAt(a), 1e-9);
    a.SetNorthing(kN);
    EXPECT_NEAR(a.m_DepthAtAnchor, 46.0, 1e-9);

    // A depth left from before (the anchor moved while no terrain was attached) is the
    // terrain's after the next computation, though the profile's far end lies off the terrain.
    a.m_DepthAtAnchor = 55.69;
    a.ComputeZuduzuro();
    EXPECT_NEAR(a.m_DepthAtAnchor, 46.0, 1e-9);
    EXPECT_NEAR(a.m_SeabedProfile.GetDepthAtRange(a.m_Range), 46.0, 1e-9);

    // The terrain loaded again, deeper: the next computation takes its depth.
    MakeFlatTerrain(dtm, kE - 100.0, kN - 20.0, 51, 20.0, 40.0);
    deepen(0.03);
    a.ComputeZuduzuro();
    EXPECT_NEAR(a.m_DepthAtAnchor, 49.0, 1e-9);

    // Off the terrain the depth entered stands.
    a.SetRange(1500.0);
    a.m_DepthAtAnchor = 70.0;
    a.ComputeZuduzuro();
    EXPECT_EQ(a.m_DepthAtAnchor, 70.0);
    EXPECT_FALSE(a.m_DepthAtAnchorFromDtm);
}

// Moved off the terrain, an anchor leaves the terrain's depth behind: the depth is not known (0)
// until one is entered. On Bottom no cable is worked out on the seabed nobody knows ("No DTM",
// no profile, no length); a Live anchor hangs at its tug and its cable is still worked out; a
// depth entered serves for either, wherever off the terrain the anchor goes next.
TEST(AnchorCompute, OffTheTerrainTheTerrainsDepthIsNotKept)
{
    CDtm dtm;
    MakeFlatTerrain(dtm, kE - 100.0, kN - 20.0, 101, 20.0, 60.0); // to 1900 m east of the fairlead
    for (const int status : {ANCHOR_ON_BOTTOM, ANCHOR_LIVE})
    {
        SCOPED_TRACE(status);
        CAnchor a;
        a.m_pDtm = &dtm;
        PlaceAnchor(a, status, 1000.0, 40.0, 100.0, 2600.0, 60.0);
        a.ComputeZuduzuro();
        ASSERT_TRUE(a.m_DepthAtAnchorFromDtm);
        ASSERT_EQ(a.m_DepthAtAnchor, 60.0);
        ASSERT_GT(a.m_ComputedCableLength, 1000.0);

        PlaceAnchor(a, status, 2500.0, 40.0, 100.0, 2600.0, 60.0);
        EXPECT_EQ(a.m_DepthAtAnchor, 0.0);
        EXPECT_TRUE(a.m_DepthAtAnchorUnknown);
        a.ComputeZuduzuro();
        EXPECT_TRUE(a.m_DepthAtAnchorUnknown);
        if (status == ANCHOR_ON_BOTTOM)
        {
            EXPECT_STREQ(a.m_StatusText, "No DTM");
            EXPECT_EQ(a.m_CableProfile.GetSize(), 0);
            EXPECT_EQ(a.m_ComputedCableLength, 0.0);
        }
        else
        {
            EXPECT_GT(a.m_CableProfile.GetSize(), 1);
            EXPECT_GT(a.m_ComputedCableLength, 2500.0);
        }

        a.m_DepthAtAnchor = 75.0;
        a.ComputeZuduzuro();
        EXPECT_FALSE(a.m_DepthAtAnchorUnknown);
        EXPECT_GT(a.m_ComputedCableLength, 2500.0);
        PlaceAnchor(a, status, 2700.0, 40.0, 100.0, 2800.0, 60.0);
        EXPECT_EQ(a.m_DepthAtAnchor, 75.0);
        EXPECT_FALSE(a.m_DepthAtAnchorUnknown);
    }
}

TEST(AnchorCompute, Buoys)
{
    auto withBuoys = [](CAnchor& a, int status, int first, int count) {
        PlaceAnchor(a, status, 1500.0, 10.0, 100.0, 1200.0, 80.0);
        a.m_FairleadLevel = 5.0;
        a.m_TugFairleadHeight = -5.0;
        for (int b = first; b < first + count; ++b)
        {
            BuoyDef& buoy = a.m_Buoys[b];
            buoy.bUseBuoy = true;
            buoy.PennantWireLength = 20.0;
            buoy.Cable.bUseUpperSection = false;
            buoy.Cable.LowerWeight = 100.0;
            buoy.Cable.LowerLength = 400.0;
        }
    };

    // At 40 t the cable comes down to the top buoy from a fairlead 7 m off and goes on down less
    // steeply: only a buoy pulling down could hold it so. Told, and nothing is drawn as placed.
    CAnchor down;
    withBuoys(down, ANCHOR_ON_BOTTOM, 0, 2);
    down.m_Tension = 40.0;
    down.ComputeZuduzuro();
    EXPECT_STREQ(down.m_StatusText, "Buoy Would Pull Down");
    EXPECT_TRUE(down.m_BuoysNotPlaced);
    EXPECT_EQ(down.m_CableProfile.GetSize(), 0);

    // Buoy 2 without buoy 1: none.
    CAnchor gap;
    withBuoys(gap, ANCHOR_ON_BOTTOM, 1, 2);
    gap.ComputeZuduzuro();
    EXPECT_EQ(gap.m_BuoysInUse, 0);

    for (int status : {ANCHOR_ON_BOTTOM, ANCHOR_LIVE})
    {
        CAnchor a;
        withBuoys(a, status, 0, 2);
        a.ComputeZuduzuro();
        ASSERT_EQ(a.m_BuoysInUse, 2) << status;
        EXPECT_EQ(a.m_BuoyStackCount, 2);
        EXPECT_EQ(a.m_BuoyStack[0], 1); // the buoy nearest the fairlead first
        EXPECT_EQ(a.m_BuoyStack[1], 0);
        EXPECT_EQ(a.m_BuoyStack[2], -1);
        EXPECT_LT(a.m_Buoys[1].DistanceFromFairlead, a.m_Buoys[0].DistanceFromFairlead);
        EXPECT_GT(a.m_Buoys[0].DistanceFromAnchor, 0.0);
        EXPECT_NEAR(a.m_Buoys[0].Easting, a.m_AnchorEasting - a.m_Buoys[0].DistanceFromAnchor, 1e-6);
        EXPECT_TRUE(AllFinite(a));
        // Every seabed point up to the anchor once, and each buoy's own point at its pennant's
        // end, where the sections on either side of it meet; a short section has points of its
        // own between them, in order.
        const INT_PTR n = a.m_SeabedProfile.GetIndexAtRange(a.m_Range);
        std::vector<double> ranges{a.m_Buoys[0].DistanceFromFairlead, a.m_Buoys[1].DistanceFromFairlead};
        for (INT_PTR i = 0; i <= n; ++i)
            ranges.push_back(a.m_SeabedProfile[i].Range);
        std::vector<double> drawn;
        for (INT_PTR i = 0; i < a.m_CableProfile.GetSize(); ++i)
            drawn.push_back(a.m_CableProfile[i].Range);
        EXPECT_TRUE(std::is_sorted(drawn.begin(), drawn.end())) << status;
        EXPECT_EQ(std::adjacent_find(drawn.begin(), drawn.end()), drawn.end()) << status;
        for (double range : ranges)
            EXPECT_TRUE(std::binary_search(drawn.begin(), drawn.end(), range)) << status << ": " << range;
        for (int b = 0; b < 2; ++b)
            EXPECT_NEAR(a.m_CableProfile.GetDepthAtRange(a.m_Buoys[b].DistanceFromFairlead), 20.0, 1e-6);
        // On Bottom the anchor section sets the touchdown; Live leaves it cleared.
        if (status == ANCHOR_ON_BOTTOM)
        {
            EXPECT_GT(a.GetDistanceToTouchdown(), a.m_Buoys[0].DistanceFromFairlead);
        }
        else
        {
            EXPECT_EQ(a.m_TouchdownEasting, 0.0);
        }
    }
}

TEST(AnchorCompute, PennantHangsStraightDownWithoutHorizontalPull)
{
    CAnchor a;
    a.m_Tension = 0.5;
    a.m_PennantWireWeight = 80.0;
    a.m_AnchorWeight = 10.0;
    for (double length : {25.0, 6.0})
    {
        a.m_TugPennantWireLength = length;
        const anchordetail::PennantDropDef drop = anchordetail::PennantDrop(a, 10.0);
        EXPECT_EQ(drop.Drop, std::min(length, 10.0));
        EXPECT_EQ(drop.Offset, 0.0);
    }
    // With a pull the pennant leans toward the barge.
    a.m_Tension = 20.0;
    const anchordetail::PennantDropDef lean = anchordetail::PennantDrop(a, 10.0);
    EXPECT_NEAR(std::hypot(lean.Drop, lean.Offset), 6.0, 1e-9);
    EXPECT_NEAR(std::atan2(lean.Offset, lean.Drop), std::atan2(20000.0 - 800.0, 10000.0), 1e-12);

    // Hanging on the pennant straight down, the point past the foot takes the drop.
    CAnchor hanging;
    PlaceAnchor(hanging, ANCHOR_LIVE, 1003.0, 0.5, 100.0, 3000.0, 30.0);
    hanging.m_PennantMode = 1;
    hanging.m_PennantWireWeight = 80.0;
    hanging.m_TugPennantWireLength = 12.0;
    hanging.m_AnchorWeight = 10.0;
    hanging.ComputeZuduzuro();
    EXPECT_TRUE(AllFinite(hanging));
}

// Random anchors of every kind: each computation returns with finite numbers everywhere,
// cable ranges rising, no cable point below the seabed under it, and a cable that reaches the
// anchor no shorter than the range.
TEST(AnchorComputeProperty, RandomAnchorsAlwaysEndInFiniteNumbersAboveTheSeabed)
{
    std::mt19937 random(69);
    auto uniform = [&](double low, double high) { return std::uniform_real_distribution<double>(low, high)(random); };
    auto chance = [&](double p) { return uniform(0.0, 1.0) < p; };
    CDtm dtm;
    MakeFlatTerrain(dtm, kE - 5000.0, kN - 15000.0, 300, 100.0, 70.0);
    for (int64_t i = 0; i < 300 * 3; ++i)
        dtm.m_pCells[i] = chance(0.1) ? DTM_NO_DEPTH : static_cast<int32_t>(uniform(5.0, 400.0) * 100);
    std::map<std::string, int> texts;
    for (int run = 0; run < 100000; ++run)
    {
        CAnchor a;
        const int status = static_cast<int>(uniform(0.0, 4.0));
        const double bearing = uniform(0.0, 2 * M_PI);
        const double range = chance(0.03) ? uniform(10000.0, 12000.0) : uniform(0.0, 6000.0);
        PlaceAnchor(a, status, 0.0, chance(0.03) ? uniform(-5.0, 0.0) : uniform(0.1, 300.0),
              chance(0.03) ? 0.0 : uniform(1.0, 400.0), uniform(0.0, 4000.0),
              chance(0.03) ? 0.0 : uniform(1.0, 500.0));
        const double e = kE + range * std::sin(bearing), n = kN + range * std::cos(bearing);
        a.m_Status = ANCHOR_ON_BOTTOM;
        a.SetAnchorPosition(e, n);
        a.SetTugPosition(e, n);
        a.SetPlannedPosition(e, n);
        a.m_Status = status;
        a.m_PositionCurrent = !chance(0.1);
        a.m_pDtm = chance(0.5) ? &dtm : nullptr;
        a.m_DepthAtAnchor = chance(0.5) ? uniform(1.0, 400.0) : 0.0;
        a.m_FairleadLevel = uniform(-5.0, 30.0);
        a.m_TugFairleadHeight = uniform(-10.0, 5.0);
        a.m_WorkingDistance = uniform(0.0, 5000.0);
        a.m_PennantMode = static_cast<int>(uniform(0.0, 3.0));
        a.m_PennantWireWeight = uniform(0.0, 200.0);
        a.m_TugPennantWireLength = uniform(0.0, 300.0);
        a.m_CableOnDeck = uniform(0.0, 3000.0);
        a.m_AnchorWeight = chance(0.1) ? 0.0 : uniform(1.0, 40.0);
        a.m_Cable.bUseUpperSection = chance(0.5);
        a.m_Cable.UpperWeight = chance(0.3) ? 0.0 : uniform(1.0, 400.0);
        a.m_Cable.UpperLength = uniform(0.0, 2000.0);
        a.m_GroundChain.bUseGroundChain = chance(0.5);
        a.m_GroundChain.GroundChainWeight = uniform(1.0, 600.0);
        a.m_GroundChain.GroundChainLength = uniform(0.0, 500.0);
        const int buoys = static_cast<int>(uniform(0.0, 6.0));
        for (int b = 0; b < buoys; ++b)
        {
            BuoyDef& buoy = a.m_Buoys[b];
            buoy.bUseBuoy = true;
            buoy.PennantWireLength = uniform(0.0, 150.0);
            buoy.Cable.bUseUpperSection = chance(0.3);
            buoy.Cable.LowerWeight = chance(0.2) ? 0.0 : uniform(1.0, 400.0);
            buoy.Cable.UpperWeight = uniform(0.0, 400.0);
            buoy.Cable.LowerLength = chance(0.1) ? 0.0 : uniform(10.0, 2000.0);
            buoy.Cable.UpperLength = uniform(0.0, 500.0);
        }
        a.ComputeZuduzuro();
        ++texts[std::string(a.m_StatusText.GetString())];

        ASSERT_TRUE(AllFinite(a)) << "run " << run;
        for (INT_PTR k = 1; k < a.m_CableProfile.GetSize(); ++k)
            ASSERT_GT(a.m_CableProfile[k].Range, a.m_CableProfile[k - 1].Range) << "run " << run;
        for (INT_PTR k = 0; k < a.m_CableProfile.GetSize(); ++k)
        {
            const ProDataDef& p = a.m_CableProfile[k];
            const double seabed = a.m_SeabedProfile.GetDepthAtRange(p.Range);
            if (seabed != DBL_MAX && a.m_SeabedProfile.GetSize() > 1)
            {
                ASSERT_LE(p.Depth, seabed + 1e-9) << "run " << run << " at " << p.Range;
            }
        }
        const INT_PTR size = a.m_CableProfile.GetSize();
        if (size > 1 && a.m_CableProfile[0].Range == 0.0 && a.m_CableProfile[size - 1].Range >= a.m_Range)
        {
            ASSERT_GE(a.m_ComputedCableLength, a.m_Range - 1e-6) << "run " << run;
        }
        // Buoys stand in order between the fairlead and the anchor, the cable through them no
        // shorter than the chord from the fairlead to the anchor; or none stands, no cable is
        // drawn or measured, and the status says why.
        if (a.m_BuoysNotPlaced)
        {
            ASSERT_EQ(a.m_BuoysInUse, 0) << "run " << run;
            ASSERT_EQ(a.m_CableProfile.GetSize(), 0) << "run " << run;
            ASSERT_EQ(a.m_ComputedCableLength, 0.0) << "run " << run;
            ASSERT_TRUE(a.m_StatusText == "Buoy Behind Fairlead" || a.m_StatusText == "Buoys Cannot Be Placed" ||
                        a.m_StatusText == "Buoy Would Pull Down")
                << "run " << run << " " << a.m_StatusText.GetString();
        }
        else if (a.m_BuoysInUse > 0 && (status == ANCHOR_ON_BOTTOM || status == ANCHOR_LIVE) && size > 0)
        {
            for (int b = 0; b < a.m_BuoysInUse; ++b)
            {
                const double d = a.m_Buoys[b].DistanceFromFairlead;
                ASSERT_GT(d, 0.0) << "run " << run << " buoy " << b + 1;
                ASSERT_LE(d, b == 0 ? a.m_Range : a.m_Buoys[b - 1].DistanceFromFairlead) << "run " << run;
            }
            const double anchorDepth = a.m_SeabedProfile.GetDepthAtRange(a.m_Range);
            // Over a level seabed without a terrain, where the buoys' sections meet exactly, from a
            // fairlead above it (one below stands on it).
            const bool level = !a.m_pDtm && (a.m_DepthAtAnchor <= 0.0 || a.m_DepthAtAnchor == a.m_WaterDepth) &&
                               a.m_FairleadLevel > -a.m_WaterDepth;
            if (status == ANCHOR_ON_BOTTOM && level && anchorDepth != DBL_MAX && size > 1)
            {
                const double chord = std::hypot(a.m_Range, anchorDepth + a.m_FairleadLevel);
                ASSERT_GE(a.m_ComputedCableLength, chord * (1.0 - 1e-8)) << "run " << run;
            }
        }
    }
    for (const char* text : {"", "Timeout", "Anchor Racked", "No Tension", "No Cable Weight", "No Depth",
                             "Bad Anchor Position"})
        EXPECT_GT(texts[text], 0) << text;
}

// The spacing of two buoys on equal pennants: the piecewise catenary of the whole cable, one
// horizontal tension from the fairlead through both buoys.
TEST(AnchorCompute, BuoySpacingOverAFlatSeabed)
{
    const std::vector<double> row = ReadFixture().at("buoysequal")[0];
    ASSERT_GT(row.size(), 3u);
    CAnchor a;
    PlaceAnchor(a, ANCHOR_ON_BOTTOM, 2000.0, 40.0, 100.0, 1200.0, 80.0);
    a.m_FairleadLevel = 5.0;
    for (int b = 0; b < 2; ++b)
    {
        BuoyDef& buoy = a.m_Buoys[b];
        buoy.bUseBuoy = true;
        buoy.PennantWireLength = row[b];
        buoy.Cable.bUseUpperSection = false;
        buoy.Cable.LowerWeight = 100.0;
        buoy.Cable.LowerLength = b == 0 ? 400.0 : 800.0;
    }
    a.ComputeZuduzuro();
    ASSERT_EQ(a.m_BuoysInUse, 2);
    EXPECT_NEAR(a.m_Buoys[1].DistanceFromAnchor - a.m_Buoys[0].DistanceFromAnchor, row[3], 1e-6);
}

// The cable's length against a catenary solved from its equations on generated anchors
// (zuduzuro/tests/data/make_cable_lengths.py, its output cable_lengths.txt): slack and taut,
// one to three sections (several only over level seabeds), no terrain or terrains of cells from
// 6.6 to 275 m, flat, sloped and rough. Chords between terrain samples fell short by up to tens
// of metres.
// Cables over planes and terrains of every kind are held to the least-energy reference
// (FrictionlessCableTest.cpp).
namespace
{
// The length of the cable drawn from the fairlead to the anchor or tug, read every 5 cm and at
// every point it is drawn through and every buoy (where it bends sharply).
double DrawnLength(const CAnchor& a)
{
    std::vector<double> at;
    for (double x = 0.0; x < a.m_Range; x += 0.05)
        at.push_back(x);
    at.push_back(a.m_Range);
    for (INT_PTR i = 0; i < a.m_CableProfile.GetSize(); ++i)
        if (a.m_CableProfile[i].Range <= a.m_Range)
            at.push_back(a.m_CableProfile[i].Range);
    for (int b = 0; b < a.m_BuoysInUse; ++b)
        at.push_back(a.m_Buoys[b].DistanceFromFairlead);
    std::sort(at.begin(), at.end());
    double length = 0.0;
    for (size_t i = 1; i < at.size(); ++i)
        length += std::hypot(at[i] - at[i - 1], a.CableDepthAt(at[i]) - a.CableDepthAt(at[i - 1]));
    return length;
}

// Checks every case of the table; returns how many it read.
int ExpectCablesOfTable(const char* file)
{
    std::ifstream in(std::string(SUITE_SOURCE_DIR "/zuduzuro/tests/data/") + file);
    EXPECT_TRUE(in.good()) << file;
    std::map<std::string, std::string> values;
    const auto number = [&values](const std::string& key) { return std::stod(values.at(key)); };
    const auto pair = [&values](const std::string& key, int which) {
        const std::string& v = values.at(key);
        const size_t comma = v.find(',');
        return std::stod(which == 0 ? v.substr(0, comma) : comma == std::string::npos ? "0" : v.substr(comma + 1));
    };
    std::vector<double> terrain;
    std::vector<std::pair<double, double>> drawn; // range, depth of the cable drawn
    int cases = 0;
    std::string line;
    while (std::getline(in, line))
    {
        std::istringstream words(line);
        std::string head;
        words >> head;
        if (head == "case")
        {
            values.clear();
            terrain.clear();
            drawn.clear();
        }
        if (frictionless::TakeTerrainOrDrawn(head, words, terrain, drawn))
            continue;
        for (std::string word; words >> word;)
        {
            const size_t equals = word.find('=');
            values[word.substr(0, equals)] = word.substr(equals + 1);
        }
        if (head != "result")
            continue;
        ++cases;
        SCOPED_TRACE(line);
        SCOPED_TRACE(std::string(file) + ": " + values.at("kind") + " case " + std::to_string(cases));

        CDtm dtm;
        CAnchor a;
        const double range = number("range");
        // A Live anchor: its cable ends at the tug's fairlead, "tug" m deep.
        const bool live = values.count("tug") > 0;
        PlaceAnchor(a, live ? ANCHOR_LIVE : ANCHOR_ON_BOTTOM, range, number("tension"), pair("lower", 0), 5000.0,
                    number("water"));
        if (live)
        {
            a.m_PennantMode = 0;
            a.m_TugFairleadHeight = number("tug");
        }
        a.m_FairleadLevel = number("fairlead");
        a.m_WorkingDistance = number("working");
        a.m_DepthAtAnchor = number("anchordepth");
        if (number("upper") > 0.0)
        {
            a.m_Cable.bUseUpperSection = true;
            a.m_Cable.UpperWeight = number("upper");
            a.m_Cable.UpperLength = 5000.0; // paid out as far as the range needs
            a.m_Cable.LowerLength = pair("lower", 1);
        }
        a.m_GroundChain.bUseGroundChain = pair("chain", 1) > 0.0;
        a.m_GroundChain.GroundChainWeight = pair("chain", 0);
        a.m_GroundChain.GroundChainLength = pair("chain", 1);
        if (!terrain.empty())
            frictionless::AttachTerrain(dtm, a, terrain);
        a.ComputeZuduzuro();
        EXPECT_EQ(a.m_ProfileFromDtm, !terrain.empty());
        EXPECT_EQ(a.m_StatusText, "");
        // Every one of these has a catenary: none is drawn as the chord.
        EXPECT_FALSE(a.m_NoCableShape);
        if (a.m_NoCableShape)
            continue;
        if (values.count("touchdown"))
        {
            EXPECT_NEAR(a.GetDistanceToTouchdown(), number("touchdown"), 1e-3);
        }
        EXPECT_NEAR(a.m_ComputedCableLength, number("length"), 0.01);
        EXPECT_NEAR(DrawnLength(a), a.m_ComputedCableLength, 0.05);
        for (const auto& [at, depth] : drawn)
            EXPECT_NEAR(a.CableDepthAt(at), depth, 0.01) << "at " << at;
        // Drawn through points of its own where the terrain's samples stand far apart: no two
        // hanging points more than two of the straight seabed's steps apart.
        for (INT_PTR i = 1; i < a.m_CableProfile.GetSize(); ++i)
        {
            const ProDataDef& p = a.m_CableProfile[i];
            if (p.Range <= a.GetDistanceToTouchdown() - 1e-6 && p.Range - a.m_CableProfile[i - 1].Range >= 10.0)
            {
                ADD_FAILURE() << "drawn points " << a.m_CableProfile[i - 1].Range << " and " << p.Range
                              << " stand 10 m apart or more";
                break;
            }
        }
    }
    return cases;
}
} // namespace

TEST(AnchorCompute, CableLengthIsTheCatenarysOwnOverAnySeabed)
{
    EXPECT_EQ(ExpectCablesOfTable("cable_lengths.txt"), 33);
}

// Two and three sections, a heavy chain over light wire and light wire over heavy chain, over
// level seabeds, against every shape the tension holds found from the touchdown's side
// (make_seabed_cables.py, seabed_cables.txt): the cable is the one of least horizontal tension,
// each section hanging or lying as the exact cable has it. A heavy chain over wire was shown up
// to 17 % short in a shape its tension holds but that laying out from the anchor never gives.
TEST(AnchorCompute, EveryMakeUpIsTheCableLaidOutFromTheAnchor)
{
    EXPECT_EQ(ExpectCablesOfTable("seabed_cables.txt"), 31);
}

// Buoys a few metres apart whose cable hangs down to the seabed and lies there: drawn through
// points of its own, down on the seabed and as long as the length shown, not as the chord
// between the buoys.
TEST(AnchorCompute, CableBetweenCloseBuoysIsDrawnAsItHangs)
{
    CAnchor a;
    constexpr double kWater = 40.0;
    PlaceAnchor(a, ANCHOR_ON_BOTTOM, 1500.0, 4.0, 60.0, 700.0, kWater);
    a.m_FairleadLevel = 3.0;
    for (int b = 0; b < 2; ++b)
    {
        BuoyDef& buoy = a.m_Buoys[b];
        buoy.bUseBuoy = true;
        buoy.PennantWireLength = 8.0;
        buoy.Cable.bUseUpperSection = false;
        buoy.Cable.LowerWeight = b == 0 ? 300.0 : 90.0;
        buoy.Cable.LowerLength = b == 0 ? 66.0 : 500.0;
    }
    a.ComputeZuduzuro();
    ASSERT_EQ(a.m_BuoysInUse, 2) << a.m_StatusText.GetString();
    const double near = a.m_Buoys[1].DistanceFromFairlead, far = a.m_Buoys[0].DistanceFromFairlead;
    ASSERT_GT(far - near, 0.5);
    ASSERT_LT(far - near, 10.0);
    double drawn = 0.0, deepest = 0.0;
    for (INT_PTR i = 1; i < a.m_CableProfile.GetSize(); ++i)
    {
        const ProDataDef& p = a.m_CableProfile[i - 1];
        const ProDataDef& q = a.m_CableProfile[i];
        if (p.Range >= near - 1e-9 && q.Range <= far + 1e-9)
        {
            drawn += std::hypot(q.Range - p.Range, q.Depth - p.Depth);
            deepest = std::max(deepest, q.Depth);
        }
    }
    EXPECT_NEAR(deepest, kWater, 1e-9);
    EXPECT_NEAR(drawn, 66.0, 0.01);
}

// Anchors with one to five buoys over a level seabed against the cable solved from its equations
// (zuduzuro/tests/data/make_buoyed_cables.py, its output buoyed_cables.txt): one horizontal
// tension through every section, each buoy lifting it only. Where the buoys stand, their
// distances, the cable's length and every point drawn; where they cannot (the top buoy behind the
// fairlead, a buoy cable shorter than the rise between its pennants), the status says so and no
// cable or length is shown. Buoys were placed behind the fairlead, or 6 000 km out with a cable
// of 1.7e22 m, and the first section drawn past its buoy.
namespace
{
// A comma-separated list of numbers from a case file.
std::vector<double> Numbers(const std::string& list)
{
    std::vector<double> values;
    std::stringstream items(list);
    std::string item;
    while (std::getline(items, item, ','))
        values.push_back(std::stod(item));
    return values;
}

// The buoys of a case file's line (buoyN=pennant,weight,length), each with a lower section only;
// returns how many.
int SetBuoys(CAnchor& a, const std::map<std::string, std::string>& values)
{
    int count = 0;
    for (; count < CAnchor::kBuoys && values.count("buoy" + std::to_string(count + 1)); ++count)
    {
        const std::vector<double> buoy = Numbers(values.at("buoy" + std::to_string(count + 1)));
        BuoyDef& b = a.m_Buoys[count];
        b.bUseBuoy = true;
        b.PennantWireLength = buoy[0];
        b.Cable.bUseUpperSection = false;
        b.Cable.LowerWeight = buoy[1];
        b.Cable.LowerLength = buoy[2];
    }
    return count;
}
} // namespace

TEST(AnchorCompute, BuoyedCablesAgainstTheirEquations)
{
    // Buoys and lengths agree to 0.1 mm; one point drawn on a steep stretch differs by 0.4 mm.
    constexpr double kClose = 1e-3; // m
    std::ifstream in(SUITE_SOURCE_DIR "/zuduzuro/tests/data/buoyed_cables.txt");
    ASSERT_TRUE(in.good());
    struct PieceDef
    {
        double From, To, A, Xv, Yv;
    };
    struct CaseDef
    {
        std::map<std::string, std::string> Values;
        std::string Result;
        std::map<std::string, std::string> Expected;
        std::vector<PieceDef> Pieces;
    };
    std::vector<CaseDef> cases;
    std::string text;
    while (std::getline(in, text))
    {
        std::istringstream line(text);
        std::string head;
        line >> head;
        if (head == "case")
        {
            cases.emplace_back();
            frictionless::TakeKeyValues(line, cases.back().Values);
        }
        else if (head == "result")
        {
            line >> cases.back().Result;
            frictionless::TakeKeyValues(line, cases.back().Expected);
        }
        else if (head == "piece")
        {
            PieceDef p{};
            line >> p.From >> p.To >> p.A >> p.Xv >> p.Yv;
            cases.back().Pieces.push_back(p);
        }
    }

    std::map<std::string, int> kinds;
    std::map<int, int> placedByCount;
    for (size_t i = 0; i < cases.size(); ++i)
    {
        const CaseDef& c = cases[i];
        const auto value = [&c](const char* key) { return std::stod(c.Values.at(key)); };
        const std::vector<double> lower = Numbers(c.Values.at("lower"));
        const double water = value("water"), range = value("range");
        CAnchor a;
        PlaceAnchor(a, ANCHOR_ON_BOTTOM, range, value("tension"), lower[0], lower[1], water);
        a.m_FairleadLevel = value("fairlead");
        const int count = SetBuoys(a, c.Values);
        a.ComputeZuduzuro();
        ++kinds[c.Result];
        const std::string where = "case " + std::to_string(i + 1) + ", " + std::to_string(count) + " buoys";
        if (c.Result != "placed")
        {
            const std::map<std::string, std::string> told = {{"behind", "Buoy Behind Fairlead"},
                                                             {"cannot", "Buoys Cannot Be Placed"},
                                                             {"pulldown", "Buoy Would Pull Down"}};
            EXPECT_EQ(std::string(a.m_StatusText.GetString()), told.at(c.Result)) << where;
            EXPECT_TRUE(a.m_BuoysNotPlaced) << where;
            EXPECT_EQ(a.m_BuoysInUse, 0) << where;
            EXPECT_EQ(a.m_ComputedCableLength, 0.0) << where;
            EXPECT_EQ(a.m_CableProfile.GetSize(), 0) << where;
            continue;
        }
        ++placedByCount[count];
        EXPECT_EQ(a.m_StatusText, "") << where;
        ASSERT_EQ(a.m_BuoysInUse, count) << where;
        const std::vector<double> distances = Numbers(c.Expected.at("distances"));
        for (int b = 0; b < count; ++b)
        {
            EXPECT_NEAR(a.m_Buoys[b].DistanceFromFairlead, distances[static_cast<size_t>(b)], kClose)
                << where << ", buoy " << b + 1;
            EXPECT_NEAR(a.m_Buoys[b].Easting, kE + distances[static_cast<size_t>(b)], kClose) << where;
        }
        EXPECT_NEAR(a.m_ComputedCableLength, std::stod(c.Expected.at("length")), kClose) << where;
        EXPECT_NEAR(DrawnLength(a), a.m_ComputedCableLength, 0.05) << where;
        // Every point drawn up to the anchor on the cable solved here, each buoy's own point at
        // its pennant's end.
        const auto depthAt = [&](double range) {
            for (const PieceDef& p : c.Pieces)
                if (range <= p.To + 1e-9)
                    return p.A == 0.0 ? water : water - (p.Yv + p.A * (std::cosh((range - p.Xv) / p.A) - 1.0));
            return water;
        };
        for (INT_PTR k = 0; k < a.m_CableProfile.GetSize(); ++k)
        {
            const ProDataDef& p = a.m_CableProfile[k];
            if (p.Range > range)
                break;
            ASSERT_NEAR(p.Depth, depthAt(p.Range), kClose) << where << ", at " << p.Range;
        }
        for (int b = 0; b < count; ++b)
            EXPECT_NEAR(a.m_CableProfile.GetDepthAtRange(a.m_Buoys[b].DistanceFromFairlead),
                        std::min(a.m_Buoys[b].PennantWireLength, water), 1e-6)
                << where << ", buoy " << b + 1;
    }
    EXPECT_EQ(kinds["placed"], 40);
    EXPECT_EQ(kinds["pulldown"], 10);
    EXPECT_EQ(kinds["behind"], 10);
    EXPECT_EQ(kinds["cannot"], 8);
    for (int count = 1; count <= CAnchor::kBuoys; ++count)
        EXPECT_GT(placedByCount[count], 0) << count << " buoys";
}

// Without a terrain model a Live anchor's cable hangs against the plane the side view draws,
// from the water depth at the fairlead to the depth entered at the tug, as it does over a
// terrain model of that plane: it was hung over a level at the deepest seabed, coming out
// 120 m long over a falling seabed and drawn 90 m below the seabed before the drawing capped
// it, its buoy 70 m off.
TEST(AnchorCompute, LiveCableWithoutATerrainHangsAgainstThePlaneDrawn)
{
    struct CaseDef
    {
        const char* Name;
        double Tension, AtFairlead, AtTug;
        bool bBuoy;
    };
    const CaseDef cases[] = {
        {"falling", 20.0, 50.0, 150.0, false},
        {"rising", 30.0, 150.0, 50.0, false},
        {"falling, one buoy", 20.0, 50.0, 150.0, true},
        {"rising, one buoy", 30.0, 150.0, 50.0, true},
    };
    for (const CaseDef& c : cases)
    {
        SCOPED_TRACE(c.Name);
        // The same anchor over the plane alone, and over a terrain model holding the plane, its
        // columns 10 m apart from 100 m behind the fairlead to 400 m past the tug.
        const auto compute = [&c](CAnchor& a, CDtm* dtm) {
            // With a buoy the cable from it to the tug has its length; without, it is paid out.
            PlaceAnchor(a, ANCHOR_LIVE, 1000.0, c.Tension, 100.0, c.bBuoy ? 650.0 : 5000.0, c.AtFairlead);
            a.m_PennantMode = 0;
            a.m_TugFairleadHeight = 0.0;
            a.m_FairleadLevel = 5.0;
            a.m_DepthAtAnchor = c.AtTug;
            if (c.bBuoy)
                SetBuoys(a, {{"buoy1", "20,100,400"}});
            if (dtm)
            {
                std::vector<double> terrain = {10.0, -100.0};
                for (double x = -100.0; x <= 1400.0; x += 10.0)
                    terrain.push_back(std::round(100.0 * (c.AtFairlead + (c.AtTug - c.AtFairlead) * x / 1000.0)));
                frictionless::AttachTerrain(*dtm, a, terrain);
            }
            a.ComputeZuduzuro();
            EXPECT_EQ(a.m_StatusText, "");
            ASSERT_FALSE(a.m_NoCableShape);
            ASSERT_EQ(a.m_ProfileFromDtm, dtm != nullptr);
        };
        CAnchor plane, modelled;
        CDtm dtm;
        compute(plane, nullptr);
        compute(modelled, &dtm);
        EXPECT_NEAR(plane.m_ComputedCableLength, modelled.m_ComputedCableLength, 0.01);
        if (c.bBuoy)
        {
            ASSERT_EQ(plane.m_BuoysInUse, 1);
            EXPECT_NEAR(plane.m_Buoys[0].DistanceFromFairlead, modelled.m_Buoys[0].DistanceFromFairlead, 0.01);
        }
        // Nowhere below the seabed drawn.
        for (INT_PTR i = 0; i < plane.m_CableProfile.GetSize(); ++i)
        {
            const ProDataDef& p = plane.m_CableProfile[i];
            const double seabed = c.AtFairlead + (c.AtTug - c.AtFairlead) * p.Range / 1000.0;
            EXPECT_LE(p.Depth, seabed + 1e-6) << p.Range;
            EXPECT_NEAR(p.Depth, modelled.CableDepthAt(p.Range), 0.01) << p.Range;
        }
    }
}

// A Live anchor hanging on the tug's pennant: where the tension less the pennant's weight over
// the depth is below nothing, no tension is left to hold the cable out to the pennant's foot.
// It was drawn with the pennant straight down, through a stretch whose tension would be -24 kg.
TEST(AnchorCompute, LiveCableOnAPennantNoTensionHoldsIsNotLaid)
{
    for (const bool buoy : {false, true})
    {
        for (const double tension : {2.476, 2.5})
        {
            SCOPED_TRACE(std::string(buoy ? "a buoy, " : "") + std::to_string(tension) + " t");
            CAnchor a;
            PlaceAnchor(a, ANCHOR_LIVE, 1000.0, tension, 20.0, buoy ? 600.0 : 5000.0, 100.0);
            a.m_PennantMode = 1;
            a.m_PennantWireWeight = 25.0; // 2.5 t over the 100 m depth
            a.m_TugPennantWireLength = 50.0;
            a.m_AnchorWeight = 5.0;
            a.m_FairleadLevel = 5.0;
            if (buoy)
                SetBuoys(a, {{"buoy1", "20,20,300"}});
            a.ComputeZuduzuro();
            if (tension < 2.5)
            {
                EXPECT_STREQ(a.m_StatusText, buoy ? "Buoys Cannot Be Placed" : "Cable Cannot Be Laid");
                EXPECT_EQ(a.m_CableProfile.GetSize(), 0);
            }
            else
            {
                EXPECT_STREQ(a.m_StatusText, "");
                EXPECT_GT(a.m_CableProfile.GetSize(), 0);
            }
        }
    }
}

// Two and three buoys standing close over level seabeds, their cables hanging down between them
// and lying: the cable drawn is as long as the length shown (three close buoys were once drawn
// up to 14.5 m short of it).
TEST(AnchorCompute, CableDrawnAmongCloseBuoysIsAsLongAsShown)
{
    std::mt19937 random(7);
    auto uniform = [&](double low, double high) { return std::uniform_real_distribution<double>(low, high)(random); };
    int placed = 0;
    for (int run = 0; run < 400; ++run)
    {
        CAnchor a;
        const double water = uniform(30.0, 200.0);
        PlaceAnchor(a, ANCHOR_ON_BOTTOM, uniform(3.0, 10.0) * water, uniform(5.0, 60.0), uniform(20.0, 200.0),
                    uniform(0.5, 3.0) * water, water);
        a.m_FairleadLevel = uniform(0.0, 10.0);
        const int count = 2 + run % 2;
        for (int b = 0; b < count; ++b)
        {
            BuoyDef& buoy = a.m_Buoys[b];
            buoy.bUseBuoy = true;
            buoy.PennantWireLength = uniform(5.0, 0.8 * water);
            buoy.Cable.bUseUpperSection = false;
            buoy.Cable.LowerWeight = uniform(20.0, 200.0);
            buoy.Cable.LowerLength = b < count - 1 ? uniform(5.0, 2.0 * water) : 100.0;
        }
        a.ComputeZuduzuro();
        if (a.m_BuoysInUse != count)
            continue;
        ++placed;
        EXPECT_NEAR(DrawnLength(a), a.m_ComputedCableLength, 0.05) << "run " << run;
    }
    EXPECT_EQ(placed, 161);
}

// 2 t at the winch over a seabed falling 1.4 % from 50 m at the fairlead towards the anchor 700 m
// out, 476 m of 290 kg/m ground chain under 15 kg/m wire: the chain runs out of tension lying
// down the seabed and lies slack from there to the anchor (it was told "Cable Cannot Be Laid").
// Laid as the cable over the plane (SlackCableTest holds that to the exact tangent catenary),
// without a terrain and over a terrain that is the same plane, and drawn on the seabed from
// the touchdown to the anchor.
TEST(AnchorCompute, AChainRunningOutOfTensionDownTheSeabedLiesSlackToTheAnchor)
{
    const double range = 700.0, water = 50.0, slope = 0.014, anchorDepth = water + slope * range;
    cablechain::MakeUpDef makeUp;
    makeUp.Add(290.0, 476.0);
    makeUp.Add(15.0, cablechain::kFree);
    const cablechain::ChainSolutionDef plane =
        cablechain::SolveByDistance(makeUp, 2000.0, anchorDepth, 0.0, range, slope);
    ASSERT_TRUE(plane.bSolved);
    ASSERT_EQ(plane.Horizontal, 0.0);
    CDtm dtm;
    MakeFlatTerrain(dtm, kE - 20.0, kN - 10.0, 100, 10.0, water);
    for (int32_t row = 0; row < 3; ++row)
        for (int32_t c = 0; c < 100; ++c)
            dtm.m_pCells[row * 100 + c] =
                static_cast<int32_t>(std::lround((water + slope * (c * 10.0 - 20.0)) * 100));
    for (const bool terrain : {false, true})
    {
        SCOPED_TRACE(terrain ? "over a terrain" : "without a terrain");
        CAnchor a;
        PlaceAnchor(a, ANCHOR_ON_BOTTOM, range, 2.0, 15.0, 2000.0, water);
        a.m_FairleadLevel = 0.0;
        a.m_DepthAtAnchor = anchorDepth;
        a.m_GroundChain.bUseGroundChain = true;
        a.m_GroundChain.GroundChainWeight = 290.0;
        a.m_GroundChain.GroundChainLength = 476.0;
        a.m_pDtm = terrain ? &dtm : nullptr;
        a.ComputeZuduzuro();
        EXPECT_EQ(a.m_StatusText, "");
        ASSERT_FALSE(a.m_NoCableShape);
        EXPECT_EQ(a.m_ProfileFromDtm, terrain);
        EXPECT_NEAR(a.m_ComputedCableLength, plane.Length, 0.01);
        EXPECT_NEAR(a.GetDistanceToTouchdown(), plane.Span1, 0.01);
        for (double at = plane.Span1 + 1.0; at < range; at += 25.0)
            EXPECT_NEAR(a.CableDepthAt(at), water + slope * at, 0.01) << at << " m from the fairlead";
    }
}
