// A trench, a canyon or one bad sounding that the cable passes above changes neither the cable
// nor its status, however deep and wide: straight from the solver and through the anchor
// computation, On Bottom and Live, with and without buoys. One the lying cable bridges adds
// only the bridge's own sag to it.
#include "zuduzuro/Anchor.h"
#include "zuduzuro/CableChain.h"
#include "zuduzuro/tests/WorkingAnchor.h"

#include "features/Dtm.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace unreachedtrench
{
const double kE = 500000.0, kN = 6000000.0; // the fairlead
const double kCell = 2.5;                   // m
const double kWater = 100.0;                // m

// The trench's floor below the seabed, in water depths, and its width (m): 0 is one sounding.
const double kDepths[] = {0.5, 2.0, 8.0, 50.0};
const double kWidths[] = {0.0, kCell, 10.0, 50.0};

// A level seabed (`water` m deep, or a plane) of points every kCell m from support 2, with the
// points from `from` to `from + width` m down `drop` m more.
cablechain::SeabedDef Seabed(double from, double width, double drop, double slope = 0.0)
{
    cablechain::SeabedDef seabed;
    for (int k = 0; k <= 1200; ++k)
    {
        const double x = k * kCell;
        const bool in = x >= from - 1e-9 && x <= from + width + 1e-9;
        seabed.X.push_back(x);
        seabed.Y.push_back(slope * x - (in ? drop : 0.0));
    }
    return seabed;
}

// Rows of `cell` m nodes from 10 m behind the fairlead to 2 km east, each `depthAt` its distance
// east of the fairlead deep, and the nodes from `from` to `from + width` m east `floor` m deep.
template <typename F>
void MakeTerrain(CDtm& dtm, double cell, F&& depthAt, double from, double width, double floor)
{
    ASSERT_TRUE(
        workinganchor::MakeLineTerrain(dtm, cell, static_cast<int32_t>(2000.0 / cell), -10.0, [&](int32_t c) {
            const double x = -10.0 + c * cell;
            const bool in = x >= from - 1e-9 && x <= from + width + 1e-9;
            return static_cast<int32_t>(std::lround((in ? floor : depthAt(x)) * 100));
        }));
}

// As above over a level seabed `kWater` m deep in cells of kCell m.
void MakeTerrain(CDtm& dtm, double from, double width, double floor)
{
    MakeTerrain(
        dtm, kCell, [](double) { return kWater; }, from, width, floor);
}

// One wire of 20 kg/m from a fairlead 3 m up under 8 t to an anchor or tug `range` m east, with
// `buoys` buoys of 30 m pennants: buoy 1 on `anchorSide` m of the wire (the anchor's cable), the
// next on 400 m, the top one paid out from the barge.
void Place(CAnchor& a, int status, int pennantMode, double range, int buoys, double anchorSide)
{
    a.m_FairleadEasting = kE;
    a.m_FairleadNorthing = kN;
    a.m_Status = status;
    a.m_Tension = 8.0;
    a.m_Cable.bUseUpperSection = false;
    a.m_Cable.LowerWeight = 20.0;
    a.m_Cable.LowerLength = anchorSide;
    a.m_WaterDepth = kWater;
    a.m_FairleadLevel = 3.0;
    a.m_PennantMode = pennantMode;
    a.m_TugPennantWireLength = 100.0;
    a.m_PennantWireWeight = 20.0;
    a.m_AnchorWeight = 10.0;
    a.m_TugFairleadHeight = -4.0;
    for (int b = 0; b < CAnchor::kBuoys; ++b)
    {
        BuoyDef& buoy = a.m_Buoys[b];
        buoy.bUseBuoy = b < buoys;
        buoy.PennantWireLength = 30.0;
        buoy.Cable.bUseUpperSection = false;
        buoy.Cable.LowerWeight = 20.0;
        buoy.Cable.LowerLength = b + 1 == buoys ? 3000.0 : 400.0;
    }
    if (status == ANCHOR_LIVE)
        a.SetTugPosition(kE + range, kN);
    else
        a.SetAnchorPosition(kE + range, kN);
}

// The least height of the drawn cable above the seabed (m) between two distances from the
// fairlead.
double Clearance(const CAnchor& a, double from, double to)
{
    double least = 1e300;
    for (INT_PTR i = 0; i < a.m_CableProfile.GetSize(); ++i)
    {
        const ProDataDef& p = a.m_CableProfile[i];
        if (p.Range >= from && p.Range <= to)
            least = std::min(least, a.m_SeabedProfile.GetDepthAtRange(p.Range) - p.Depth);
    }
    return least;
}
} // namespace unreachedtrench

// Straight from the solver: an anchor on the seabed, with the two cables (a wire alone;
// a wire over a heavy chain), and a support hanging over the trench itself (a buoy over a
// canyon), which the cable under next to no horizontal tension would droop into.
TEST(UnreachedTrench, TheSolverLaysTheSameCableOverIt)
{
    using namespace unreachedtrench;
    struct CaseDef
    {
        const char* Name;
        cablechain::MakeUpDef MakeUp;
        double Tension, Height1, Height2; // Height2 < 0: an anchor on the seabed
        double Distance, From;            // trench from `From` m from support 2
        double Slope;
    };
    cablechain::MakeUpDef wire, chain, heavy, light;
    wire.Add(20.0, cablechain::kFree);
    light.Add(12.13, cablechain::kFree);
    chain.Add(113.1, 111.6);
    chain.Add(11.52, cablechain::kFree);
    heavy.Add(41.0, cablechain::kFree);
    const CaseDef cases[] = {
        {"wire, trench under the hanging span", wire, 8000.0, 103.0, -1.0, 600.0, 440.0, 0.0},
        {"wire, trench near the fairlead", wire, 8000.0, 103.0, -1.0, 600.0, 530.0, 0.0},
        {"wire, trench under the fairlead", wire, 8000.0, 103.0, -1.0, 600.0, 598.0, 0.0},
        {"wire, seabed rising 1 %", wire, 8000.0, 109.0, -1.0, 600.0, 530.0, 0.01},
        {"wire over chain, 242 m of water", chain, 5835.0, 247.0, -1.0, 772.3, 512.5, 0.0},
        {"support 2 over the trench", heavy, 8784.0, 65.3, 47.0, 23.7, 0.0, 0.0},
        {"support 2 beside the trench", heavy, 8784.0, 65.3, 47.0, 23.7, 5.0, 0.0},
        // Clear of the seabed only under the greater part of the tension.
        {"a long span from support 2 over the trench", light, 20331.0, 260.1, 228.9, 1406.7, 0.0, -0.0156},
    };
    for (const CaseDef& c : cases)
    {
        const auto solve = [&](const cablechain::SeabedDef& seabed) {
            return c.Height2 < 0.0 ? cablechain::SolveOnSeabedByDistance(c.MakeUp, c.Tension, c.Height1,
                                                                         seabed, c.Distance)
                                   : cablechain::SolveOverSeabedByDistance(c.MakeUp, c.Tension, c.Height1,
                                                                           c.Height2, seabed, c.Distance);
        };
        const cablechain::SeabedDef level = Seabed(0.0, -1.0, 0.0, c.Slope);
        const cablechain::ChainSolutionDef plain = solve(level);
        ASSERT_TRUE(plain.bSolved) << c.Name;
        // The case stands: the cable clears the seabed over the widest trench by metres.
        for (double x = c.From - kCell; x <= std::min(c.From + 50.0 + kCell, c.Distance); x += 0.5)
            ASSERT_GT(plain.HeightAt(plain.Span - x) - level.HeightAt(x), 1.0) << c.Name << " at " << x;
        for (const double depth : kDepths)
        {
            for (const double width : kWidths)
            {
                if (c.Height2 >= 0.0 && c.From + width > c.Distance)
                    continue;
                SCOPED_TRACE(std::string(c.Name) + ", " + std::to_string(depth) + " water depths, " +
                             std::to_string(width) + " m wide");
                const cablechain::ChainSolutionDef cable =
                    solve(Seabed(c.From, width, depth * kWater, c.Slope));
                ASSERT_TRUE(cable.bSolved);
                EXPECT_NEAR(cable.Length, plain.Length, 1e-6);
                EXPECT_NEAR(cable.Span1, plain.Span1, 1e-6);
                EXPECT_NEAR(cable.Horizontal, plain.Horizontal, 1e-6 * c.Tension);
            }
        }
    }
}

// Through the anchor computation, over a terrain: each cable against itself without the trench,
// in length, touchdown and buoys. Each trench lies where the cable stands clear above the seabed.
TEST(UnreachedTrench, TheAnchorComputedOverItIsTheSame)
{
    using namespace unreachedtrench;
    struct CaseDef
    {
        const char* Name;
        int Status, PennantMode;
        double Range;
        int Buoys;
        double AnchorSide; // m of the anchor's cable
        double From;       // the trench's near edge, m from the fairlead
    };
    const CaseDef cases[] = {
        {"On Bottom, under the hanging span", ANCHOR_ON_BOTTOM, 0, 600.0, 0, 3000.0, 150.0},
        {"On Bottom, near the fairlead", ANCHOR_ON_BOTTOM, 0, 600.0, 0, 3000.0, 20.0},
        {"On Bottom, under the fairlead", ANCHOR_ON_BOTTOM, 0, 600.0, 0, 3000.0, -5.0},
        {"Live, under the fairlead", ANCHOR_LIVE, 0, 600.0, 0, 3000.0, -5.0},
        {"Live, normal recovery", ANCHOR_LIVE, 0, 600.0, 0, 3000.0, 20.0},
        {"Live, hanging on the pennant", ANCHOR_LIVE, 1, 600.0, 0, 3000.0, 20.0},
        {"Live, recovered to deck", ANCHOR_LIVE, 2, 600.0, 0, 3000.0, 150.0},
        {"On Bottom, a buoy, under the fairlead's section", ANCHOR_ON_BOTTOM, 0, 1200.0, 1, 700.0, 20.0},
        {"On Bottom, a buoy, under the anchor's section", ANCHOR_ON_BOTTOM, 0, 1200.0, 1, 700.0, 530.0},
        {"On Bottom, two buoys, between them", ANCHOR_ON_BOTTOM, 0, 1200.0, 2, 500.0, 345.0},
        {"Live, a buoy, under it", ANCHOR_LIVE, 2, 1200.0, 1, 600.0, 620.0},
        {"Live, two buoys, under the top one", ANCHOR_LIVE, 2, 1200.0, 2, 500.0, 330.0},
    };
    for (const CaseDef& c : cases)
    {
        CDtm level;
        MakeTerrain(level, 0.0, -1.0, kWater);
        CAnchor plain;
        Place(plain, c.Status, c.PennantMode, c.Range, c.Buoys, c.AnchorSide);
        plain.m_pDtm = &level;
        plain.ComputeZuduzuro();
        ASSERT_EQ(std::string(plain.m_StatusText.GetString()), "") << c.Name;
        ASSERT_TRUE(plain.m_ProfileFromDtm);
        for (const double width : kWidths)
        {
            // The case stands: the cable clears the seabed there by more than a cell's sag.
            ASSERT_GT(Clearance(plain, c.From - kCell, c.From + width + kCell), 1.0)
                << c.Name << ", " << width;
            for (const double depth : kDepths)
            {
                SCOPED_TRACE(std::string(c.Name) + ", " + std::to_string(depth) + " water depths, " +
                             std::to_string(width) + " m wide");
                CDtm dtm;
                MakeTerrain(dtm, c.From, width, kWater * (1.0 + depth));
                CAnchor a;
                Place(a, c.Status, c.PennantMode, c.Range, c.Buoys, c.AnchorSide);
                a.m_pDtm = &dtm;
                a.ComputeZuduzuro();
                ASSERT_EQ(std::string(a.m_StatusText.GetString()), "");
                // Placed to a millionth of the range, the buoys may stand that far apart.
                const double tol = c.Buoys > 0 ? 1e-5 : 1e-6;
                EXPECT_NEAR(a.m_ComputedCableLength, plain.m_ComputedCableLength, tol);
                EXPECT_NEAR(a.GetDistanceToTouchdown(), plain.GetDistanceToTouchdown(), tol);
                for (int b = 0; b < c.Buoys; ++b)
                    EXPECT_NEAR(a.m_Buoys[b].DistanceFromFairlead, plain.m_Buoys[b].DistanceFromFairlead, tol)
                        << "buoy " << b + 1;
            }
        }
    }
}

// A trench under the cable lying on a level seabed: the cable bridges it from lip to lip, the
// tension at each lip that of the lying cable (T less w times the height is one along it, the
// lips standing level), so the bridge is the catenary of parameter A with A cosh(L / 2A) = H / w
// over the gap L between the lips, and the cable is longer by its arc less the gap,
// 2A sinh(L / 2A) − L; the touchdown and everything else stay where they were.
TEST(UnreachedTrench, TheLyingCableBridgesItByItsSagAlone)
{
    using namespace unreachedtrench;
    const double H = 8000.0 - 20.0 * 103.0, reach = H / 20.0; // kgf; m
    CDtm level;
    MakeTerrain(level, 0.0, -1.0, kWater);
    CAnchor plain;
    Place(plain, ANCHOR_ON_BOTTOM, 0, 600.0, 0, 3000.0);
    plain.m_pDtm = &level;
    plain.ComputeZuduzuro();
    ASSERT_EQ(std::string(plain.m_StatusText.GetString()), "");
    ASSERT_LT(plain.GetDistanceToTouchdown(), 300.0);
    for (const double width : kWidths)
    {
        for (const double depth : kDepths)
        {
            SCOPED_TRACE(std::to_string(depth) + " water depths, " + std::to_string(width) + " m wide");
            CDtm dtm;
            MakeTerrain(dtm, 450.0, width, kWater * (1.0 + depth));
            CAnchor a;
            Place(a, ANCHOR_ON_BOTTOM, 0, 600.0, 0, 3000.0);
            a.m_pDtm = &dtm;
            a.ComputeZuduzuro();
            ASSERT_EQ(std::string(a.m_StatusText.GetString()), "");
            // The lips: the last seabed point at the water depth before the trench and the first
            // after it.
            double nearLip = 0.0, farLip = 0.0;
            for (INT_PTR i = 1; i < a.m_SeabedProfile.GetSize(); ++i)
            {
                const ProDataDef& p = a.m_SeabedProfile[i];
                if (p.Depth > kWater + 1.0 && nearLip == 0.0)
                    nearLip = a.m_SeabedProfile[i - 1].Range;
                if (nearLip > 0.0 && farLip == 0.0 && p.Depth < kWater + 1e-6)
                    farLip = p.Range;
            }
            ASSERT_GT(farLip, nearLip);
            const double gap = farLip - nearLip;
            double A = reach;
            for (int i = 0; i < 100; ++i)
                A = reach / std::cosh(gap / (2.0 * A));
            const double sag = 2.0 * A * std::sinh(gap / (2.0 * A)) - gap;
            EXPECT_NEAR(a.m_ComputedCableLength, plain.m_ComputedCableLength + sag, 1e-6);
            EXPECT_NEAR(a.GetDistanceToTouchdown(), plain.GetDistanceToTouchdown(), 1e-6);
        }
    }
}

// Seen in a census of everyday cables: a Live anchor's one buoy stands 25 m from the barge over a
// canyon 25 m wide, the fairlead's section hanging 47 m above the seabed beside it. Under next to
// no horizontal tension that section would droop into the canyon deeper than the tension holds
// it up, and the buoys were not placed at all.
TEST(UnreachedTrench, ABuoyOverACanyonStandsWhereItStood)
{
    using namespace unreachedtrench;
    const auto depthAt = [](double x) { return 59.95 - 0.0294 * x + 0.403 * std::sin(x / 300.0); };
    const auto compute = [&](CAnchor& a, CDtm& dtm) {
        a.m_FairleadEasting = kE;
        a.m_FairleadNorthing = kN;
        a.m_Status = ANCHOR_LIVE;
        a.m_PennantMode = 0;
        a.m_TugFairleadHeight = -4.0;
        a.m_Tension = 8.784;
        a.m_WaterDepth = 59.95;
        a.m_FairleadLevel = 5.9;
        a.m_Cable.bUseUpperSection = false;
        a.m_Cable.LowerWeight = 41.0;
        a.m_Cable.LowerLength = 170.86;
        a.m_GroundChain.bUseGroundChain = true;
        a.m_GroundChain.GroundChainWeight = 88.44;
        a.m_GroundChain.GroundChainLength = 213.84;
        BuoyDef& buoy = a.m_Buoys[0];
        buoy.bUseBuoy = true;
        buoy.PennantWireLength = 12.7;
        buoy.Cable.bUseUpperSection = false;
        buoy.Cable.LowerWeight = 41.0;
        buoy.Cable.LowerLength = 1518.77;
        a.SetTugPosition(kE + 379.69, kN);
        a.m_pDtm = &dtm;
        a.ComputeZuduzuro();
    };
    CDtm level;
    MakeTerrain(level, 1.2, depthAt, 0.0, -1.0, 0.0);
    CAnchor plain;
    compute(plain, level);
    ASSERT_EQ(std::string(plain.m_StatusText.GetString()), "");
    ASSERT_GT(plain.m_Buoys[0].DistanceFromFairlead, 22.4);
    ASSERT_LT(plain.m_Buoys[0].DistanceFromFairlead, 47.4);
    for (const double floor : {300.0, 1258.36})
    {
        SCOPED_TRACE(floor);
        CDtm dtm;
        MakeTerrain(dtm, 1.2, depthAt, 22.4, 25.0, floor);
        CAnchor a;
        compute(a, dtm);
        ASSERT_EQ(std::string(a.m_StatusText.GetString()), "");
        EXPECT_NEAR(a.m_ComputedCableLength, plain.m_ComputedCableLength, 1e-5);
        EXPECT_NEAR(a.m_Buoys[0].DistanceFromFairlead, plain.m_Buoys[0].DistanceFromFairlead, 1e-5);
    }
}
