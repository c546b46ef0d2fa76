// Where the buoys stand: every layout in which each buoy lifts the cable is found, wherever the
// sections have shapes and however the miss of the range turns, each refusal says its true
// reason, and a refusal costs no more search than a placement over the same seabed.
//
// A layout is checked here from the cable drawn alone, by the statics of a hanging chain and not
// by the solver's equations: each buoy's pennant end on the cable, each section as long as its
// cable measured along the curve drawn, the cable turning upwards at each buoy (the buoy lifts
// it), the horizontal tension taken from the curve's bend (a catenary's: H = w·√(1 + y'²)/y'')
// the same on either side of each buoy, and the tension at the fairlead the one set.
#include "zuduzuro/Anchor.h"
#include "zuduzuro/AnchorDetail.h"
#include "zuduzuro/CableChain.h"
#include "zuduzuro/Solver.h"
#include "zuduzuro/tests/FrictionlessTable.h"
#include "zuduzuro/tests/WorkingAnchor.h"

#include "features/Dtm.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace buoylayout
{
using workinganchor::kE;
using workinganchor::kN;

// One anchor: its cable of one lower section (and a ground chain), each buoy's pennant and lower
// section (buoy 1 nearest the anchor; the top one's paid out as far as the tension takes it),
// over a seabed running straight from the water depth under the fairlead to the depth at the
// anchor (level where that is 0).
struct AnchorCaseDef
{
    const char* Name;
    double Tension, Water, AnchorDepth, Fairlead, Range;
    double Lower[2], Chain[2];
    int Buoys;
    double Buoy[CAnchor::kBuoys][3]; // pennant, weight, length
};

int Place(CAnchor& a, const AnchorCaseDef& c)
{
    a.m_FairleadEasting = kE;
    a.m_FairleadNorthing = kN;
    a.m_Status = ANCHOR_ON_BOTTOM;
    a.m_Tension = c.Tension;
    a.m_WaterDepth = c.Water;
    a.m_DepthAtAnchor = c.AnchorDepth;
    a.m_FairleadLevel = c.Fairlead;
    a.m_Cable.bUseUpperSection = false;
    a.m_Cable.LowerWeight = c.Lower[0];
    a.m_Cable.LowerLength = c.Lower[1];
    a.m_GroundChain.bUseGroundChain = c.Chain[1] > 0.0;
    a.m_GroundChain.GroundChainWeight = c.Chain[0];
    a.m_GroundChain.GroundChainLength = c.Chain[1];
    for (int b = 0; b < c.Buoys; ++b)
    {
        BuoyDef& buoy = a.m_Buoys[b];
        buoy.bUseBuoy = true;
        buoy.PennantWireLength = c.Buoy[b][0];
        buoy.Cable.bUseUpperSection = false;
        buoy.Cable.LowerWeight = c.Buoy[b][1];
        buoy.Cable.LowerLength = b == c.Buoys - 1 ? 5000.0 : c.Buoy[b][2];
    }
    a.SetAnchorPosition(kE + c.Range, kN);
    return c.Buoys;
}

// The drawn cable's length from `from` to `to` along its curve.
double ArcLength(const CAnchor& a, double from, double to)
{
    const int steps = 20000;
    double length = 0.0, before = a.CableDepthAt(from);
    for (int i = 1; i <= steps; ++i)
    {
        const double x = from + (to - from) * i / steps, depth = a.CableDepthAt(x);
        length += std::hypot((to - from) / steps, depth - before);
        before = depth;
    }
    return length;
}

// The horizontal tension (kgf) of the drawn cable at x, where it hangs in weight w (kg/m), and
// its slope of height there, from its depths `h` m either side.
double HorizontalAt(const CAnchor& a, double x, double w, double* slope = nullptr, double h = 0.05)
{
    const double y0 = -a.CableDepthAt(x - h), y1 = -a.CableDepthAt(x), y2 = -a.CableDepthAt(x + h);
    const double p = (y2 - y0) / (2.0 * h), bend = (y2 - 2.0 * y1 + y0) / (h * h);
    if (slope)
        *slope = p;
    return w * std::sqrt(1.0 + p * p) / bend;
}

// The search for the buoys of `a` as the computation leaves it (its seabed built), the buoys
// in use as set: what it found and what it cost.
anchordetail::BuoyedCableDef SearchAgain(CAnchor& a, int count)
{
    a.m_BuoysInUse = count;
    return anchordetail::SolveBuoyedCable(a);
}

// The layout of a placed anchor checked from its drawn cable, as the file's head says.
void ExpectSoundLayout(const CAnchor& a, int count, const std::string& where)
{
    ASSERT_EQ(a.m_BuoysInUse, count) << where;
    std::vector<double> at(static_cast<size_t>(count) + 2);
    at[0] = a.m_Range;
    for (int b = 0; b < count; ++b)
        at[static_cast<size_t>(b) + 1] = a.m_Buoys[b].DistanceFromFairlead;
    at.back() = 0.0;
    for (size_t i = 0; i + 1 < at.size(); ++i)
        ASSERT_GT(at[i], at[i + 1]) << where << ": the buoys in order from the anchor to the fairlead";
    const double delta = 0.5;
    for (int b = 0; b < count; ++b)
    {
        const BuoyDef& buoy = a.m_Buoys[b];
        const double D = buoy.DistanceFromFairlead;
        const std::string here = where + ", buoy " + std::to_string(b + 1);
        EXPECT_NEAR(a.CableDepthAt(D), buoy.PennantWireLength, 1e-3) << here;
        // Each section between two buoys as long as its cable.
        if (b > 0)
        {
            const double length = a.m_Buoys[b - 1].Cable.LowerLength;
            EXPECT_NEAR(ArcLength(a, D, a.m_Buoys[b - 1].DistanceFromFairlead), length, 2e-4 * length)
                << here;
        }
        // Either side of the buoy the same horizontal tension; the cable turns upwards there. A
        // buoy's own cable runs from it towards the fairlead.
        const double before = buoy.Cable.LowerWeight;
        const double after = b == 0 ? a.m_Cable.LowerWeight : a.m_Buoys[b - 1].Cable.LowerWeight;
        double slopeIn = 0.0, slopeOut = 0.0;
        const double hIn = HorizontalAt(a, D - delta, before, &slopeIn);
        const double hOut = HorizontalAt(a, D + delta, after, &slopeOut);
        EXPECT_NEAR(hIn, hOut, 5e-3 * hIn) << here;
        const double e = 1e-3;
        slopeIn = (a.CableDepthAt(D - e) - a.CableDepthAt(D)) / e;
        slopeOut = (a.CableDepthAt(D) - a.CableDepthAt(D + e)) / e;
        const double lift = hIn * (slopeIn - slopeOut);
        EXPECT_GT(lift, 0.0) << here << ": lifts " << lift << " kgf";
    }
    // The tension at the fairlead the one set: the tension less the weight times the height is
    // the same along the hanging section.
    const BuoyDef& top = a.m_Buoys[count - 1];
    const double x = std::min(2.0, 0.25 * top.DistanceFromFairlead);
    double slope = 0.0;
    const double h = HorizontalAt(a, x, top.Cable.LowerWeight, &slope, std::min(0.05, 0.25 * x));
    const double tension = h * std::sqrt(1.0 + slope * slope) +
                           top.Cable.LowerWeight * (a.CableDepthAt(x) - a.CableDepthAt(0.0));
    EXPECT_NEAR(tension, a.m_Tension * 1000.0, 5e-3 * a.m_Tension * 1000.0) << where;
    // The anchor's cable from buoy 1 to the anchor on the seabed.
    const double length =
        a.m_Cable.LowerLength + (a.m_GroundChain.bUseGroundChain ? a.m_GroundChain.GroundChainLength : 0.0);
    EXPECT_NEAR(ArcLength(a, a.m_Buoys[0].DistanceFromFairlead, a.m_Range), length, 2e-4 * length) << where;
    EXPECT_NEAR(a.CableDepthAt(a.m_Range), a.m_SeabedProfile.GetDepthAtRange(a.m_Range), 1e-3) << where;
}
// One buoy over `dtm`, as the rough-seabed tests lay it: `wire` m of 90 kg/m wire over 200 m of
// 150 kg/m chain to an anchor 1 km out, the buoy on a 30 m pennant with a section of its own of
// 300 m of the same wire, computed On Bottom at `tension` t.
void ComputeOneBuoyOver(CAnchor& a, CDtm& dtm, double tension, double wire)
{
    workinganchor::PlaceOver(a, dtm, tension);
    a.m_Cable.bUseUpperSection = false;
    a.m_Cable.LowerWeight = 90.0;
    a.m_Cable.LowerLength = wire;
    a.m_GroundChain.bUseGroundChain = true;
    a.m_GroundChain.GroundChainWeight = 150.0;
    a.m_GroundChain.GroundChainLength = 200.0;
    BuoyDef& buoy = a.m_Buoys[0];
    buoy.bUseBuoy = true;
    buoy.PennantWireLength = 30.0;
    buoy.Cable.bUseUpperSection = false;
    buoy.Cable.LowerWeight = 90.0;
    buoy.Cable.LowerLength = 300.0;
    a.m_Status = ANCHOR_ON_BOTTOM;
    a.SetAnchorPosition(kE + 1000.0, kN);
    a.ComputeZuduzuro();
}
} // namespace buoylayout

using namespace buoylayout;

// Sound layouts the search missed: the spans passed the range with the top buoy at the fairlead
// and the buoys were said to stand behind it, though the miss came back through nothing further
// out; the miss passing nothing three times between two samples where the fairlead section comes
// down to the seabed (the layout of least horizontal tension is taken); two layouts on a plane
// of which the search found the one of greater horizontal tension first.
TEST(BuoyLayouts, EveryLayoutInWhichEachBuoyLiftsIsFound)
{
    // Generated as everyday anchors (1-5 buoys, level and sloped seabeds, close buoys) and told
    // "Buoy Behind Fairlead" or "Buoys Cannot Be Placed", or laid another way before; each
    // checked below as the file's head says.
    // clang-format off
    const AnchorCaseDef cases[] = {
        // name, tension (t), water, depth at anchor, fairlead (m), range (m), wire and chain (kg/m, m),
        // buoys: pennant (m), weight (kg/m), length (m) from buoy 1
        {"rise, 4 buoys", 19.67, 117.6, 75.35, 3.5, 1108.0, {20.15, 220.8}, {250.4, 47.7}, 4,
         {{10.1, 72.74, 333.4}, {12.5, 44.47, 208.0}, {12.4, 102.96, 326.6}, {46.7, 80.47, 0.0}}},
        {"fall, 2 buoys", 52.63, 322.7, 342.21, 7.43, 1257.9, {20.2, 549.0}, {0.0, 0.0}, 2,
         {{34.8, 73.24, 773.9}, {31.6, 86.84, 0.0}}},
        {"rise, 3 buoys", 8.02, 79.7, 64.07, 5.73, 528.5, {100.0, 319.9}, {0.0, 0.0}, 3,
         {{21.8, 57.33, 122.3}, {53.3, 137.14, 144.8}, {42.4, 50.16, 0.0}}},
        {"fall, 4 buoys", 4.13, 312.3, 293.86, 7.61, 967.664, {22.72, 837.2}, {0.0, 0.0}, 4,
         {{26.3, 100.7, 391.8}, {21.4, 121.5, 187.1}, {56.8, 141.98, 320.9}, {29.6, 5.48, 0.0}}},
        {"fall, 4 buoys, deep", 26.52, 366.3, 330.59, 5.06, 1862.916, {122.77, 973.9}, {0.0, 0.0}, 4,
         {{40.4, 30.43, 651.6}, {59.7, 134.37, 716.6}, {29.4, 115.55, 608.8}, {32.0, 36.9, 0.0}}},
        {"fall, 5 buoys", 6.51, 136.1, 147.69, 6.09, 828.257, {65.06, 129.1}, {0.0, 0.0}, 5,
         {{48.9, 113.71, 260.2}, {51.4, 81.12, 242.2}, {15.6, 30.62, 191.3}, {44.0, 50.51, 329.2},
          {24.5, 15.62, 0.0}}},
        {"fall, 2 buoys, refused as not placeable", 39.64, 324.2, 505.58, 4.38, 1874.4, {128.76, 941.7},
         {231.0, 80.1}, 2, {{55.2, 118.44, 254.1}, {29.7, 77.95, 0.0}}},
        {"fall, 2 buoys, a second layout", 42.22, 157.7, 225.77, 4.51, 1204.3, {29.24, 492.1}, {232.9, 70.6}, 2,
         {{14.4, 89.37, 442.0}, {31.0, 160.9, 0.0}}},
        {"level, three layouts", 9.1, 368.0, 0.0, 2.62, 2273.758, {81.7, 1071.3}, {0.0, 0.0}, 2,
         {{20.3, 45.39, 745.9}, {31.3, 11.52, 0.0}}},
        {"level, 1 buoy, three layouts", 7.2, 287.1, 0.0, 7.37, 965.432, {42.15, 506.6}, {0.0, 0.0}, 1,
         {{58.5, 14.76, 0.0}}},
        {"plane, 3 buoys, two layouts", 14.19, 296.7, 337.67, 6.72, 1300.394, {114.67, 346.1}, {0.0, 0.0}, 3,
         {{15.0, 82.04, 204.6}, {33.6, 52.26, 686.7}, {38.7, 28.34, 0.0}}},
    };
    // clang-format on
    for (const AnchorCaseDef& c : cases)
    {
        CAnchor a;
        const int count = Place(a, c);
        a.ComputeZuduzuro();
        EXPECT_EQ(std::string(a.m_StatusText.GetString()), "") << c.Name;
        ExpectSoundLayout(a, count, c.Name);
    }
}

// Everyday anchors of the census (zuduzuro/tests/data/census_buoy_layouts.txt) that the search
// refused though the last version laid them soundly: one buoy and five close ones over ridges,
// the anchor in a hollow between two of them holding a few kgf of the pull, and one buoy over a
// seabed rising 3 % towards the anchor, the anchor holding twice the pull at the buoy. Searched
// from the tension at the buoy, or from the anchor's share of it at a top-buoy distance far off,
// the anchor's section had no shape, and the search none at any distance. Each layout is checked
// as the file's head says, and against the least-energy reference's length where it has one.
TEST(BuoyLayouts, EverydayLayoutsWhoseAnchorHoldsFarFromThePullAtTheBuoyAreFound)
{
    const std::vector<frictionless::TableCase> cases = frictionless::ReadTable("census_buoy_layouts.txt");
    ASSERT_EQ(cases.size(), 3u);
    for (const frictionless::TableCase& c : cases)
    {
        const std::string where = c.values.at("name");
        CDtm dtm;
        CAnchor a;
        const int count = frictionless::PlaceBuoyedCase(a, c);
        if (!c.terrain.empty())
            frictionless::AttachTerrain(dtm, a, c.terrain);
        a.ComputeZuduzuro();
        EXPECT_EQ(std::string(a.m_StatusText.GetString()), "") << where;
        ExpectSoundLayout(a, count, where);
        if (c.values.count("length"))
        {
            EXPECT_NEAR(a.m_ComputedCableLength, c.Number("length"), 0.01) << where;
        }
    }
}

namespace buoylayout
{
// A layout found by brute force: the top buoy's distance, the horizontal tension at the anchor
// and whether every buoy lifts the cable.
struct BruteLayoutDef
{
    double D, H;
    bool bLifts;
};

// Every layout of a case, by trying the top buoy at `steps` distances from the fairlead to the
// anchor (closer together near the fairlead), each section solved alone over the plane beneath it
// (cablechain's public solvers: the fairlead's paid out under the tension, each other of its length under the
// horizontal tension the one before leaves, its heights from the seabed under its far end, which is settled
// by passes) and each change of sign of the miss closed in on by halves. `nearestMiss` takes the miss at the
// first distance at which every section has a shape.
std::vector<BruteLayoutDef> BruteLayouts(const AnchorCaseDef& c, int steps, double& nearestMiss)
{
    const double far = c.AnchorDepth > 0.0 ? c.AnchorDepth : c.Water;
    const double slope = (far - c.Water) / c.Range; // rising towards the fairlead
    const auto depthAt = [&](double x) { return c.Water + slope * x; };
    cablechain::MakeUpDef top;
    top.Add(c.Buoy[c.Buoys - 1][1], cablechain::kFree);
    cablechain::MakeUpDef anchor;
    anchor.Add(c.Chain[0], c.Chain[1]);
    anchor.Add(c.Lower[0], c.Lower[1]);
    cablechain::SeabedDef plane; // from the anchor back, heights up from it
    plane.X = {0.0, c.Range};
    plane.Y = {0.0, far - c.Water};
    struct TrialDef
    {
        double Miss = std::numeric_limits<double>::quiet_NaN(), H = 0.0;
        bool bLifts = true;
    };
    const auto trial = [&](double D) {
        TrialDef t;
        const double topBase = depthAt(D);
        const cablechain::ChainSolutionDef first = cablechain::SolveByDistance(
            top, c.Tension * 1000.0, topBase + c.Fairlead, topBase - c.Buoy[c.Buoys - 1][0], D, slope);
        if (!first.bSolved)
            return t;
        double H = first.Horizontal, reach = D, slopeIn = first.SlopeAt(first.Span);
        for (int b = c.Buoys - 1; b >= 0; --b)
        {
            cablechain::ChainSolutionDef next;
            if (b > 0)
            {
                cablechain::MakeUpDef section;
                section.Add(c.Buoy[b - 1][1], c.Buoy[b - 1][2]);
                // First over the deepest seabed, level.
                const double deepest = std::max(c.Water, far);
                next = cablechain::SolveByHorizontal(section, H, deepest - c.Buoy[b][0],
                                                     deepest - c.Buoy[b - 1][0]);
                for (int pass = 0; next.bSolved && pass < 60; ++pass)
                {
                    const double span = next.Span, base = depthAt(reach + span);
                    next = cablechain::SolveByHorizontal(section, H, base - c.Buoy[b][0],
                                                         base - c.Buoy[b - 1][0], slope);
                    if (!next.bSolved || std::fabs(next.Span - span) < 1e-9 * c.Range)
                        break;
                }
            }
            else
            {
                next = cablechain::SolveOnSeabedByHorizontal(anchor, H, far - c.Buoy[0][0], plane);
            }
            if (!next.bSolved)
                return TrialDef();
            const double slopeOut = next.SlopeAt(0.0);
            t.bLifts =
                t.bLifts && slopeIn - slopeOut >= -1e-6 * (1.0 + std::fabs(slopeIn) + std::fabs(slopeOut));
            slopeIn = next.SlopeAt(next.Span);
            reach += next.Span;
            H = next.Horizontal;
            t.H = next.Horizontal1;
        }
        t.Miss = reach - c.Range;
        return t;
    };
    std::vector<BruteLayoutDef> layouts;
    nearestMiss = std::numeric_limits<double>::quiet_NaN();
    double before = 0.0;
    TrialDef previous;
    for (int i = 0; i <= steps; ++i)
    {
        // Finer near the fairlead, where a section may lose its shape within a metre.
        const double D = i == 0 ? 1e-3 : c.Range * (double(i) / steps) * (double(i) / steps);
        const TrialDef t = trial(D);
        if (std::isnan(nearestMiss) && std::isfinite(t.Miss))
            nearestMiss = t.Miss;
        if (std::isfinite(t.Miss) && std::isfinite(previous.Miss) && (t.Miss > 0.0) != (previous.Miss > 0.0))
        {
            double lo = before, hi = D;
            TrialDef at = t;
            for (int k = 0; k < 60; ++k)
            {
                const double mid = 0.5 * (lo + hi);
                const TrialDef m = trial(mid);
                if (!std::isfinite(m.Miss))
                    break;
                ((m.Miss > 0.0) == (previous.Miss > 0.0) ? lo : hi) = mid;
                at = m;
            }
            if (std::fabs(at.Miss) < 1e-3)
                layouts.push_back(BruteLayoutDef{0.5 * (lo + hi), at.H, at.bLifts});
        }
        before = D;
        previous = t;
    }
    return layouts;
}

// The least the sections past the top buoy can span: each hanging straight down from its buoy's
// pennant to the deepest seabed, lying along the plane (its fall counted as length) and rising
// straight again to the next pennant or the anchor.
double LeastSpans(const AnchorCaseDef& c)
{
    const double far = c.AnchorDepth > 0.0 ? c.AnchorDepth : c.Water, deepest = std::max(c.Water, far);
    double least = -std::fabs(far - c.Water);
    for (int b = 1; b < c.Buoys; ++b)
        least += c.Buoy[b - 1][2] - (deepest - c.Buoy[b][0]) - (deepest - c.Buoy[b - 1][0]);
    return least + c.Lower[1] + c.Chain[1] - (deepest - c.Buoy[0][0]) - (deepest - far);
}
} // namespace buoylayout

// Over a level or sloping seabed every layout is found by brute force, a few thousand top-buoy
// distances tried, and the program's answer follows from them: where a layout has every buoy lifting, the
// buoys stand as the one of least horizontal tension has them; where every layout needs a buoy
// to pull down, that is said; where there is none, the spans passing the range at the fairlead
// put the buoys behind it. Everyday anchors of one to five buoys, some close together, and the
// two whose miss passes nothing three times. On slopes the buoys were said to stand behind the
// fairlead where the only layouts needed a buoy to pull down.
TEST(BuoyLayouts, TheLayoutOrReasonIsTheOneEveryLayoutGives)
{
    // clang-format off
    std::vector<AnchorCaseDef> cases = {
        {"three layouts", 9.1, 368.0, 0.0, 2.62, 2273.758, {81.7, 1071.3}, {0.0, 0.0}, 2,
         {{20.3, 45.39, 745.9}, {31.3, 11.52, 0.0}}},
        {"1 buoy, three layouts", 7.2, 287.1, 0.0, 7.37, 965.432, {42.15, 506.6}, {0.0, 0.0}, 1,
         {{58.5, 14.76, 0.0}}},
    };
    // clang-format on
    std::mt19937 random(20261214);
    const auto uniform = [&random](double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(random);
    };
    for (int i = 0; i < 100; ++i)
    {
        AnchorCaseDef c{"random", 0.0, 0.0, 0.0, 0.0, 0.0, {0.0, 0.0}, {0.0, 0.0}, 1 + i % 5, {}};
        const bool close = i % 3 == 0;
        c.Water = uniform(50.0, 400.0);
        c.Tension = uniform(2.0, 12.0) * c.Water / 40.0 + uniform(0.0, 20.0);
        c.Fairlead = uniform(2.0, 10.0);
        c.Range = uniform(2.5, 8.0) * c.Water + 200.0;
        // Level, falling towards the anchor by 1-10 %, or rising by 1-8 %.
        if (i % 3 == 1)
            c.AnchorDepth = c.Water + uniform(0.01, 0.10) * c.Range;
        else if (i % 3 == 2)
            c.AnchorDepth = std::max(10.0, c.Water - uniform(0.01, 0.08) * c.Range);
        c.Lower[0] = i % 2 ? uniform(15.0, 40.0) : uniform(60.0, 150.0);
        c.Lower[1] = uniform(0.8, 3.0) * c.Water + 100.0;
        if (i % 4 == 1)
        {
            c.Chain[0] = uniform(80.0, 300.0);
            c.Chain[1] = uniform(20.0, 300.0);
        }
        for (int b = 0; b < c.Buoys; ++b)
        {
            c.Buoy[b][0] = uniform(10.0, std::min(60.0, 0.8 * c.Water));
            c.Buoy[b][1] = b == c.Buoys - 1 ? uniform(3.0, std::max(4.0, 0.7 * c.Tension * 1000.0 / c.Water))
                                            : uniform(15.0, 150.0);
            c.Buoy[b][2] = close ? uniform(20.0, 150.0) : uniform(0.5, 2.5) * c.Water + 50.0;
        }
        cases.push_back(c);
    }
    std::map<std::string, int> told;
    for (size_t i = 0; i < cases.size(); ++i)
    {
        const AnchorCaseDef& c = cases[i];
        std::ostringstream described;
        described.precision(10);
        described << c.Name << " " << i << ": name=x tension=" << c.Tension << " water=" << c.Water
                  << " anchordepth=" << c.AnchorDepth << " fairlead=" << c.Fairlead << " range=" << c.Range
                  << " lower=" << c.Lower[0] << "," << c.Lower[1] << " chain=" << c.Chain[0] << ","
                  << c.Chain[1];
        for (int b = 0; b < c.Buoys; ++b)
            described << " buoy" << b + 1 << "=" << c.Buoy[b][0] << "," << c.Buoy[b][1] << ","
                      << c.Buoy[b][2];
        const std::string where = described.str();
        double nearestMiss = 0.0;
        const std::vector<BruteLayoutDef> layouts = BruteLayouts(c, 4000, nearestMiss);
        const BruteLayoutDef* best = nullptr;
        for (const BruteLayoutDef& layout : layouts)
            if (layout.bLifts && (!best || layout.H < best->H))
                best = &layout;
        CAnchor a;
        const int count = Place(a, c);
        a.ComputeZuduzuro();
        const std::string status = a.m_StatusText.GetString();
        ++told[status];
        // On a slope the sections may lie along the seabed near the fairlead, and there the
        // search reaches shapes from the one tried before that the sections solved alone do not
        // find: a layout found so is checked by itself.
        const bool sloping = c.AnchorDepth > 0.0 && c.AnchorDepth != c.Water;
        if (best)
        {
            EXPECT_EQ(status, "") << where;
            ASSERT_EQ(a.m_BuoysInUse, count) << where;
            const double D = a.m_Buoys[count - 1].DistanceFromFairlead;
            if (std::fabs(D - best->D) > 1e-3)
            {
                // Only on a slope, a layout of no more horizontal tension than any found here.
                EXPECT_TRUE(sloping) << where << ": at " << D << " where " << best->D;
                EXPECT_LE(SearchAgain(a, count).AnchorHorizontal, best->H * (1.0 + 1e-6)) << where;
            }
            ExpectSoundLayout(a, count, where);
        }
        else if (status.empty())
        {
            EXPECT_TRUE(sloping) << where;
            ExpectSoundLayout(a, count, where);
        }
        else if (!layouts.empty())
        {
            EXPECT_EQ(status, "Buoy Would Pull Down") << where;
        }
        else if (status == "Buoy Behind Fairlead")
        {
            EXPECT_TRUE(nearestMiss > 0.0 || LeastSpans(c) > c.Range) << where;
        }
        else if (status == "Buoys Cannot Be Placed")
        {
            EXPECT_FALSE(nearestMiss > 0.0) << where;
        }
        else
        {
            EXPECT_EQ(status, "Buoy Would Pull Down") << where;
            EXPECT_TRUE(sloping) << where;
        }
    }
    // The sweep holds every answer.
    EXPECT_GT(told[""], 0);
    EXPECT_GT(told["Buoy Would Pull Down"], 0);
    EXPECT_GT(told["Buoy Behind Fairlead"] + told["Buoys Cannot Be Placed"], 0);
}

// A refusal costs no more search than a placement over the same seabed: the cost counted as the
// seabed points each section solved was solved over (not time). Over the working anchor's
// rolling terrain at 1.2 m the refusals took the whole terrain at every trial, 15 times as long
// as a placement; four buoy sections too long for the range were tried over it too before the
// status said so.
TEST(BuoyLayouts, ARefusalCostsNoMoreThanAPlacement)
{
    CDtm dtm;
    ASSERT_TRUE(workinganchor::MakeRollingTerrain(dtm, 1.2));
    const auto anchor = [&dtm](CAnchor& a, double tension, int buoys, double buoyCable) {
        workinganchor::PlaceOver(a, dtm, tension);
        workinganchor::WorkingMakeUp(a, buoys);
        for (int b = 0; b + 1 < buoys; ++b)
            a.m_Buoys[b].Cable.LowerLength = buoyCable;
        a.m_Status = ANCHOR_ON_BOTTOM;
        a.SetAnchorPosition(kE + 10000.0, kN);
        a.ComputeZuduzuro();
    };
    CAnchor placed;
    anchor(placed, 80.0, 2, 900.0);
    ASSERT_EQ(std::string(placed.m_StatusText.GetString()), "");
    const anchordetail::BuoyedCableDef placing = SearchAgain(placed, 2);
    ASSERT_TRUE(placing.bPlaced);
    ASSERT_GT(placing.Work, 0);

    struct RefusalDef
    {
        double Tension;
        int Buoys;
        double BuoyCable;
        const char* Why;
    };
    for (const RefusalDef& r : {RefusalDef{6.0, 2, 900.0, "Buoys Cannot Be Placed"},
                                RefusalDef{3.0, 2, 900.0, "Buoys Cannot Be Placed"},
                                RefusalDef{80.0, 4, 3000.0, "Buoy Behind Fairlead"}})
    {
        CAnchor refused;
        anchor(refused, r.Tension, r.Buoys, r.BuoyCable);
        EXPECT_EQ(std::string(refused.m_StatusText.GetString()), r.Why) << r.Tension;
        const anchordetail::BuoyedCableDef refusing = SearchAgain(refused, r.Buoys);
        EXPECT_FALSE(refusing.bPlaced);
        EXPECT_LE(refusing.Work, placing.Work) << r.Why << " at " << r.Tension << " t";
    }
}

// As above over a rough seabed sampled finely, which has no outline to search over first: 10 000
// columns of 0.12 m, each within 30 m of 120 m and at least 0.5 m off its neighbour. One buoy
// on a wire of 600 m and 200 m of chain 1 km out, placed at 40 t; refused at 10 t (no layout)
// and, with 1 200 m of wire, at 20 t (behind the fairlead).
TEST(BuoyLayouts, OverARoughSeabedARefusalCostsNoMoreThanAPlacement)
{
    CDtm dtm;
    std::mt19937 random(1);
    std::uniform_real_distribution<double> uniform(-30.0, 30.0);
    double before = 0.0;
    ASSERT_TRUE(workinganchor::MakeLineTerrain(dtm, 0.12, 10000, -10.0, [&](int32_t c) {
        double off = uniform(random);
        while (c > 0 && std::fabs(off - before) < 0.5)
            off = uniform(random);
        before = off;
        return static_cast<int32_t>(std::lround((120.0 + off) * 100));
    }));
    CAnchor placed;
    ComputeOneBuoyOver(placed, dtm, 40.0, 600.0);
    ASSERT_EQ(std::string(placed.m_StatusText.GetString()), "");
    const anchordetail::BuoyedCableDef placing = SearchAgain(placed, 1);
    ASSERT_TRUE(placing.bPlaced);
    for (const auto& [tension, wire, why] : {std::make_tuple(10.0, 600.0, "Buoys Cannot Be Placed"),
                                             std::make_tuple(20.0, 1200.0, "Buoy Behind Fairlead")})
    {
        CAnchor refused;
        ComputeOneBuoyOver(refused, dtm, tension, wire);
        EXPECT_EQ(std::string(refused.m_StatusText.GetString()), why) << tension;
        const anchordetail::BuoyedCableDef refusing = SearchAgain(refused, 1);
        EXPECT_FALSE(refusing.bPlaced);
        EXPECT_LE(refusing.Work, placing.Work) << why << " at " << tension << " t";
    }
}

// Over a seabed rough at its sampling but not at a few metres (a random walk of whole
// centimetres at 1.2 m, up to 0.5 m a step), which has no outline within a centimetre: the buoys
// are placed over a coarser outline and polished over the seabed, its every point solved over at
// a few trials only. A search over every point took 17 trials or more, each solving both sections
// over the whole profile.
TEST(BuoyLayouts, OverARandomWalkTheBuoysArePlacedOverItsOutline)
{
    CDtm dtm;
    std::mt19937 random(2);
    std::uniform_int_distribution<int> step(-50, 50);
    int32_t depth = 12000;
    ASSERT_TRUE(workinganchor::MakeLineTerrain(dtm, 1.2, 2000, -10.0, [&](int32_t) {
        depth += step(random) - (depth - 12000) / 400; // held near 120 m
        return depth;
    }));
    CAnchor a;
    ComputeOneBuoyOver(a, dtm, 40.0, 600.0);
    ASSERT_EQ(std::string(a.m_StatusText.GetString()), "");
    ExpectSoundLayout(a, 1, "random walk");
    const anchordetail::BuoyedCableDef placing = SearchAgain(a, 1);
    ASSERT_TRUE(placing.bPlaced);
    const long long points = a.m_SeabedProfile.GetSize();
    ASSERT_GT(points, 500);
    EXPECT_LE(placing.Work, 8 * 2 * points);
}

// The benchmark's fine rough seabed (a walk of 0.5 to 1 m a 0.12 m cell, 990 m), the working
// anchor with one buoy at 80 t. Its 4 200 m lie slack along nearly all of the seabed's 4 256 m
// path, and an independent reference over the slack point (tests/data/slack_over_rough.txt)
// finds the anchor's section a shape only under 104 to 149 kgf at the buoy, spanning 995 to
// 1 000 m: no layout makes up the range, and the anchor is refused. The solver must find no
// shape at the tensions the reference finds none, and any it finds at the reference's tensions
// must span as the reference's does. (It finds none of those: they lie within 8 cm of slack
// points, between its samples, so the refusal says the buoys cannot be placed where the
// reference's shapes would put the buoy behind the fairlead.) Every row of the table is run.
TEST(BuoyLayouts, OverASeabedRoughAtItsSamplingNoLayoutIsMadeOfAShapeTheCableDoesNotHave)
{
    const double range = 990.0;
    CDtm dtm;
    ASSERT_TRUE(workinganchor::MakeRoughTerrain(dtm, 0.12, 1.2 * range, 50, 1));
    CAnchor a;
    workinganchor::PlaceOver(a, dtm, 80.0);
    workinganchor::WorkingMakeUp(a, 1);
    a.m_WorkingDistance = 0.0; // the profile 1.2 times the range, as the benchmark's
    a.m_PennantMode = 0;
    a.m_Status = ANCHOR_ON_BOTTOM;
    a.SetAnchorPosition(workinganchor::kE + range, workinganchor::kN);
    a.ComputeZuduzuro();
    EXPECT_EQ(a.m_ComputedCableLength, 0.0);
    EXPECT_NE(std::string(a.m_StatusText.GetString()), "");

    const cablechain::MakeUpDef whole = cableshapes::AnchorMakeUp(a.m_Cable, &a.m_GroundChain);
    double base = 0.0;
    const cablechain::SeabedDef seabed =
        anchordetail::SeabedFromAnchor(a, a.m_SeabedProfile, a.m_WaterDepth, base, whole.FixedLength());
    ASSERT_NEAR(base, 120.256667, 1e-6); // the reference's anchor depth
    const double height1 = base - a.m_Buoys[0].PennantWireLength;

    std::ifstream in(std::string(SUITE_SOURCE_DIR "/zuduzuro/tests/data/slack_over_rough.txt"));
    ASSERT_TRUE(in) << "slack_over_rough.txt";
    int shapes = 0, found = 0, none = 0;
    for (std::string line; std::getline(in, line);)
    {
        std::istringstream words(line);
        std::string head;
        words >> head;
        if (head == "xs")
        {
            // "xs <slack point> y0 <m> rest <m> X1 <span> H1 <kgf> corner <m>"
            std::map<std::string, double> row;
            double value = 0.0;
            words >> value;
            for (std::string key; words >> key >> value;)
                row[key] = value;
            ++shapes;
            const cablechain::ChainSolutionDef s =
                cablechain::SolveOnSeabedByHorizontal(whole, row.at("H1"), height1, seabed);
            if (!s.bSolved)
                continue;
            ++found;
            EXPECT_NEAR(s.Span, row.at("X1"), 1e-3) << line;
            EXPECT_GT(s.Span, range) << line;
        }
        else if (head == "H1" && line.find("no slack shape") != std::string::npos)
        {
            double H = 0.0;
            words >> H;
            ++none;
            EXPECT_FALSE(cablechain::SolveOnSeabedByHorizontal(whole, H, height1, seabed).bSolved) << line;
        }
    }
    EXPECT_EQ(shapes, 16);
    EXPECT_EQ(none, 7);
    std::printf("the reference's 16 shapes: the solver finds %d\n", found);
}
