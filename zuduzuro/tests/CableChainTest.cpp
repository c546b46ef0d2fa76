// The cable over a seabed of straight pieces, straight from the solver: the bridge over a hollow
// against its closed form, and a ridge nearer the fairlead that the hanging cable comes down on.
#include "zuduzuro/CableChain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

namespace
{
using cablechain::ChainSolutionDef;
using cablechain::SeabedDef;
using cablechain::StretchDef;

// The cable never passes below the seabed (support 1 stands `span` m from the anchor), and the
// tension at support 1 is the one asked for.
void ExpectAboveSeabedAndHeld(const ChainSolutionDef& cable, const SeabedDef& seabed, double tension)
{
    for (double u = 0.0; u <= cable.Span; u += cable.Span / 2000.0)
        ASSERT_GE(cable.HeightAt(u), seabed.HeightAt(cable.Span - u) - 1e-6)
            << "at " << u << " m from support 1";
    const StretchDef& top = cable.Stretch.front();
    EXPECT_NEAR(cable.Horizontal1 * std::hypot(1.0, top.Slope), tension, 1e-6 * tension);
}

// Each stretch begins where the one before it ends.
void ExpectUnbroken(const ChainSolutionDef& cable)
{
    for (size_t i = 1; i < cable.Stretch.size(); ++i)
    {
        const StretchDef& before = cable.Stretch[i - 1];
        const StretchDef& after = cable.Stretch[i];
        EXPECT_NEAR(before.HeightAt(before.To), after.HeightAt(after.From), 1e-6) << "stretch " << i;
    }
}

// The stretches between two lying on the seabed: the bridges, in order from support 1.
std::vector<StretchDef> Bridges(const ChainSolutionDef& cable)
{
    std::vector<StretchDef> bridges;
    for (size_t i = 1; i + 1 < cable.Stretch.size(); ++i)
        if (cable.Stretch[i].nKind == cablechain::STRETCH_CATENARY &&
            cable.Stretch[i - 1].nKind == cablechain::STRETCH_LEVEL &&
            cable.Stretch[i + 1].nKind == cablechain::STRETCH_LEVEL)
            bridges.push_back(cable.Stretch[i]);
    return bridges;
}
} // namespace

// A hollow (the seabed's slope rising from g1 to g2 at a corner 600 m from the anchor) cannot be
// lain in under tension: with a = H / w the cable leaves the first piece d before the corner and
// runs Δx = a (asinh g2 − asinh g1), rising Δy = a (√(1 + g2²) − √(1 + g1²)), to come down tangent
// onto the second, where d = (g2 Δx − Δy) / (g2 − g1). It lay in the corner, passing below the
// seabed beside it. H is the bridge's own: along one weight the tension less the weight times the
// height is the same from the fairlead to where the bridge leaves, T = T₁ − w (h₁ − y), and
// leaving the first piece tangent H = T / √(1 + g1²); the cable hung under the fairlead's H.
TEST(CableChain, AHollowIsBridgedByTheTangentCatenaryOfTheTensionWhereItLeaves)
{
    struct CaseDef
    {
        double G1, G2, Weight, Tension;
    };
    for (const CaseDef& c : {CaseDef{0.0, 0.2, 100.0, 30000.0}, CaseDef{-0.1, 0.15, 60.0, 12000.0},
                             CaseDef{0.05, 0.3, 250.0, 90000.0}, CaseDef{-0.25, -0.02, 100.0, 25000.0}})
    {
        SCOPED_TRACE(::testing::Message() << "g1 " << c.G1 << ", g2 " << c.G2);
        constexpr double kCorner = 600.0, kRange = 1500.0;
        SeabedDef seabed;
        seabed.X = {0.0, kCorner, 3000.0};
        seabed.Y = {0.0, c.G1 * kCorner, c.G1 * kCorner + c.G2 * (3000.0 - kCorner)};
        cablechain::MakeUpDef makeUp;
        makeUp.Add(c.Weight, cablechain::kFree);
        const double height1 = seabed.HeightAt(kRange) + 30.0;
        const ChainSolutionDef cable = cablechain::SolveOnSeabedByDistance(makeUp, c.Tension, height1, seabed, kRange);
        ASSERT_TRUE(cable.bSolved);
        ASSERT_TRUE(cable.bOnSeabed);
        ExpectAboveSeabedAndHeld(cable, seabed, c.Tension);

        const std::vector<StretchDef> bridges = Bridges(cable);
        ASSERT_EQ(bridges.size(), 1u);
        const StretchDef& bridge = bridges[0];
        const double leaves = c.Tension - c.Weight * (height1 - bridge.ToHeight);
        const double a = leaves / std::hypot(1.0, c.G1) / c.Weight;
        const double dx = a * (std::asinh(c.G2) - std::asinh(c.G1));
        const double dy = a * (std::hypot(1.0, c.G2) - std::hypot(1.0, c.G1));
        const double d = (c.G2 * dx - dy) / (c.G2 - c.G1);
        EXPECT_NEAR(bridge.A, a, 1e-9 * a);
        // From and To count from support 1: the bridge leaves the first piece at To.
        EXPECT_NEAR(cable.Span - bridge.To, kCorner - d, 1e-6);
        EXPECT_NEAR(bridge.To - bridge.From, dx, 1e-6);
        EXPECT_NEAR(bridge.Height - bridge.ToHeight, dy, 1e-6);
        EXPECT_NEAR(bridge.Slope, -c.G2, 1e-9); // tangent to the second piece where it lands
        // The cable hanging from support 1 comes down past the bridge.
        EXPECT_LT(cable.Span1, cable.Span - bridge.To - dx);
    }
}

// A ridge 25 m high 400 m from the fairlead, the seabed level either side of it: slack, the
// cable lies over the ridge, bridging both its feet, and comes down nearer the fairlead; taut, the
// cable hanging from the fairlead comes down onto the ridge's near flank, lies over its crest and
// down its far flank, bridges its foot and comes down again onto the level beyond, lying from
// there to the anchor. It was hung over one level at the depth where it touched.
TEST(CableChain, TheHangingCableComesDownOnARidgeNearerTheFairleadAndAgainBeyondIt)
{
    SeabedDef seabed;
    seabed.X = {0.0, 1000.0, 1100.0, 1200.0, 2000.0};
    seabed.Y = {0.0, 0.0, 25.0, 0.0, 0.0};
    cablechain::MakeUpDef makeUp;
    makeUp.Add(150.0, 300.0); // a ground chain
    makeUp.Add(60.0, cablechain::kFree);
    struct CaseDef
    {
        double Tension;
        double TouchdownFrom, TouchdownTo; // m from the fairlead
        size_t Bridges;
    };
    for (const CaseDef& c :
         {CaseDef{8000.0, 0.0, 300.0, 2}, CaseDef{15000.0, 0.0, 300.0, 2}, CaseDef{30000.0, 300.0, 400.0, 1}})
    {
        SCOPED_TRACE(::testing::Message() << "tension " << c.Tension);
        const ChainSolutionDef cable =
            cablechain::SolveOnSeabedByDistance(makeUp, c.Tension, 90.0, seabed, 1500.0);
        ASSERT_TRUE(cable.bSolved);
        ExpectAboveSeabedAndHeld(cable, seabed, c.Tension);
        EXPECT_GT(cable.Span1, c.TouchdownFrom);
        EXPECT_LT(cable.Span1, c.TouchdownTo);
        EXPECT_EQ(Bridges(cable).size(), c.Bridges);
        // Lying at the anchor, hanging across the foot of the ridge on the anchor's side.
        EXPECT_EQ(cable.Stretch.back().nKind, cablechain::STRETCH_LEVEL);
        EXPECT_GT(cable.HeightAt(1500.0 - 1000.0), 0.1);
    }
}

// A tug's cable over a trench whose far side rises steeply to a crest (heights up from the
// seabed under the tug, support 2): hanging from the tug steeply enough to touch the trench's
// floor, the cable could not get out of it over the rise without passing below it, and it is
// held hanging clear of the trench, down onto the crest and lying on beyond. It came down into
// the trench and was then drawn on from 20 m below the crest, as if it had passed through the
// rise.
TEST(CableChain, ACableThatCannotClimbOutOfATrenchHangsOverItToTheCrestBeyond)
{
    SeabedDef seabed;
    seabed.X = {0.0, 371.0, 396.0, 421.0, 446.0, 471.0, 1000.0};
    seabed.Y = {0.0, -4.2, 8.0, 25.1, 42.2, 46.7, 41.0};
    cablechain::MakeUpDef makeUp;
    makeUp.Add(88.0, 1090.0);
    const ChainSolutionDef cable = cablechain::SolveOverSeabedByHorizontal(makeUp, 21560.0, 205.6, 263.0, seabed);
    ASSERT_TRUE(cable.bSolved);
    // One unbroken cable, nowhere below the seabed.
    ExpectUnbroken(cable);
    for (double u = 0.0; u <= cable.Span; u += cable.Span / 2000.0)
        ASSERT_GE(cable.HeightAt(u), seabed.HeightAt(cable.Span - u) - 1e-6) << "at " << u << " m from support 1";
    // Clear of the trench's floor and of its far side (touching neither), down on the crest.
    for (double x : {200.0, 330.0, 371.0, 400.0, 430.0})
        EXPECT_GT(cable.HeightAt(cable.Span - x), seabed.HeightAt(x) + 0.1) << x << " m from the tug";
    EXPECT_NEAR(cable.HeightAt(cable.Span - 446.0), 42.2, 1e-6);
}

// A tug's cable of heavy chain at the tug and light wire paid out to the fairlead, over a seabed
// falling away from the tug: of the horizontal tensions that hold the top tension the least has
// the cable come down onto the slope and lie there a few metres, just short of the tensions
// under which no cable comes down onto it. The search over the horizontal tension stepped from
// below that root to where no shape is and found none ("Cable Cannot Be Laid").
TEST(CableChain, TheLeastTensionJustShortOfWhereNoShapeIsIsFound)
{
    SeabedDef seabed;
    seabed.X = {0.0, 3.836767, 23.836767, 183.836767, 203.836767, 243.836767};
    seabed.Y = {0.0, 1.099863, 0.980603, -23.659397, -26.000137, -24.760137};
    cablechain::MakeUpDef makeUp;
    makeUp.Add(116.013196, 25.501858);
    makeUp.Add(11.509432, cablechain::kFree);
    const double tension = 2220.675;
    const ChainSolutionDef cable =
        cablechain::SolveOverSeabedByDistance(makeUp, tension, 95.068419, 89.149471, seabed, 243.836767);
    ASSERT_TRUE(cable.bSolved);
    ExpectAboveSeabedAndHeld(cable, seabed, tension);
    EXPECT_TRUE(cable.bOnSeabed);
    EXPECT_GT(cable.Lying, 1.0);
    EXPECT_LT(cable.Lying, 10.0);
}

// A valley between the anchor and the fairlead, bridged by a light wire that runs on into the
// heavy chain paid out at the fairlead: the bridge hangs by both weights. It was laid as the
// wire's own catenary tangent to both flanks, its landing 100 m past where the wire ends, and
// the chain drawn 26 m above the seabed from there (the length 4.5 m long). The length and the
// bridge's ends are the least-energy reference's (frictionless_cable.py, x from the fairlead,
// the fixed sections [24.862701, 323.735122] and [231.001608, 37.293861] after the free one):
// 879.5412 m, leaving the near flank 446.95 m out (446.70 with half-metre links: a tangent
// takeoff is where links resolve least) and landing 690.246 m out.
TEST(CableChain, ABridgeThatRunsIntoTheNextSectionHangsByBothWeights)
{
    SeabedDef seabed;
    seabed.X = {0.0, 291.051835, 821.051835};
    seabed.Y = {0.0, -23.866, 9.524};
    cablechain::MakeUpDef makeUp;
    makeUp.Add(231.001608, 37.293861);
    makeUp.Add(24.862701, 323.735122);
    makeUp.Add(247.496279, cablechain::kFree);
    const double tension = 107118.437;
    const ChainSolutionDef cable = cablechain::SolveOnSeabedByDistance(makeUp, tension, 159.347, seabed, 821.051835);
    ASSERT_TRUE(cable.bSolved);
    ExpectAboveSeabedAndHeld(cable, seabed, tension);
    ExpectUnbroken(cable);
    EXPECT_NEAR(cable.Length, 879.541, 0.01);
    // The bridge: the stretches hanging between the two lying, split where the sections join.
    double from = 0.0, to = 0.0;
    for (size_t i = 1; i + 1 < cable.Stretch.size(); ++i)
        if (cable.Stretch[i].nKind == cablechain::STRETCH_CATENARY)
        {
            from = from > 0.0 ? from : cable.Stretch[i].From;
            to = cable.Stretch[i].To;
        }
    EXPECT_NEAR(from, 446.95, 0.1);
    EXPECT_NEAR(to, 690.246, 0.01);
}

// The outline the solvers search first keeps a seabed's shape to the centimetre and drops the
// rest: a straight slope, or one whose depths are rounded to whole centimetres, keeps its ends;
// a 2 cm step stays; a seabed rough at every point is not outlined at all.
TEST(CableChain, AnOutlineLeavesNoPointMoreThanACentimetreOffIt)
{
    struct CaseDef
    {
        const char* Name;
        double (*Height)(double x);
        double Spacing;  // m between the points
        size_t MostKept; // 0: no outline
    };
    const CaseDef cases[] = {
        {"straight slope", [](double x) { return 0.05 * x; }, 1.0, 2},
        {"slope in whole centimetres", [](double x) { return std::round(0.3 * x) / 100.0; }, 1.0, 2},
        {"level with a 2 cm step", [](double x) { return x < 500.0 ? 0.0 : 0.02; }, 1.0, 8},
        {"rolling, 4 km long", [](double x) { return 20.0 * std::sin(x / 700.0); }, 4.0, 150},
        {"rough at every point", [](double x) { return 0.05 * std::sin(x * 2.3) * std::cos(x * 7.1); }, 1.0, 0},
    };
    for (const CaseDef& c : cases)
    {
        SCOPED_TRACE(c.Name);
        std::vector<double> x, y;
        for (int i = 0; i < 1000; ++i)
        {
            x.push_back(i * c.Spacing);
            y.push_back(c.Height(x.back()));
        }
        const std::vector<size_t> kept = cablechain::OutlinePoints(x, y);
        if (c.MostKept == 0)
        {
            EXPECT_TRUE(kept.empty()) << kept.size() << " kept";
            continue;
        }
        ASSERT_GE(kept.size(), 2u);
        EXPECT_LE(kept.size(), c.MostKept);
        EXPECT_EQ(kept.front(), 0u);
        EXPECT_EQ(kept.back(), x.size() - 1);
        for (size_t k = 1; k < kept.size(); ++k)
        {
            const size_t a = kept[k - 1], b = kept[k];
            for (size_t i = a + 1; i < b; ++i)
            {
                const double line = y[a] + (y[b] - y[a]) * (x[i] - x[a]) / (x[b] - x[a]);
                ASSERT_LE(std::fabs(y[i] - line), 0.01) << "point " << i;
            }
        }
    }
}

// Both supports on a level seabed, the cable no longer than the distance between them: it lies
// straight along the seabed under any horizontal tension. Lying to support 1 it reaches its height
// exactly, where the walk's rounding once fell either side and refused about half of them.
TEST(CableChain, ACableLyingWholeBetweenSupportsOnTheSeabedIsLaidUnderEveryTension)
{
    int cases = 0;
    for (const double weight : {0.8, 22.1, 103.165, 345.582})
        for (const double length : {35.0, 617.3, 1613.9776947, 1793.65419345})
            for (const double horizontal :
                 {2.88324291317, 820.914476732, 4657.64138623, 9518.8654277, 48260.0})
            {
                cablechain::MakeUpDef makeUp;
                makeUp.Add(weight, length);
                const ChainSolutionDef cable = cablechain::SolveByHorizontal(makeUp, horizontal, 0.0, 0.0);
                ++cases;
                ASSERT_TRUE(cable.bSolved) << weight << " kg/m, " << length << " m, H " << horizontal;
                EXPECT_TRUE(cable.bOnSeabed);
                EXPECT_NEAR(cable.Span, length, 1e-9 * length);
            }
    EXPECT_EQ(cases, 80);
}

// An anchor's cable of one weight lying from the anchor down a plane that falls g m a metre
// towards support 1 (a buoy's pennant end h₁ m above the anchor), leaving it tangent and hanging
// to support 1 under H: with a = H / w and x₀ = a asinh(−g), over the x it hangs it rises
// a (cosh((x + x₀)/a) − cosh(x₀/a)) and is a (sinh((x + x₀)/a) − sinh(x₀/a)) long, the rest lying
// along the plane; so the span follows by halves. Lying it loses w a metre it comes down, the
// tension less w times the height the same from support 1 to the anchor, so that the anchor holds
// far more than support 1: twice as much and more. The solver tried the anchor under support 1's
// tension first, found the lying cable run out of it before the touchdown and gave up ("Buoys
// Cannot Be Placed" for a buoy 1.7 km out over a seabed rising 3 % towards the anchor); over the
// plane as points, given a guess near support 1's, too.
TEST(CableChain, ACableLyingDownAPlaneFromItsAnchorHangsUnderEveryTension)
{
    const double w = 287.682, length = 601.344, h1 = 52.429;
    for (const double g : {0.01, 0.02, 0.031})
        for (const double H : {100.0, 1000.0, 4300.0, 20000.0})
        {
            const double a = H / w, x0 = a * std::asinh(-g);
            const auto hanging = [&](double x) { return a * (std::sinh((x + x0) / a) - std::sinh(x0 / a)); };
            const auto rise = [&](double x) {
                const double lying = (length - hanging(x)) / std::hypot(1.0, g);
                return a * (std::cosh((x + x0) / a) - std::cosh(x0 / a)) - g * lying - h1;
            };
            double lo = 0.0, hi = length;
            for (int i = 0; i < 200; ++i)
                (rise(0.5 * (lo + hi)) < 0.0 ? lo : hi) = 0.5 * (lo + hi);
            const double x = 0.5 * (lo + hi), span = x + (length - hanging(x)) / std::hypot(1.0, g);
            const double topSlope = std::sinh((x + x0) / a);
            const double anchorTension = H * std::hypot(1.0, topSlope) - w * h1;
            cablechain::MakeUpDef makeUp;
            makeUp.Add(w, length);
            SeabedDef plane;
            plane.X = {0.0, length};
            plane.Y = {0.0, -g * length};
            const std::string where = "fall " + std::to_string(g) + ", H " + std::to_string(H);
            for (const ChainSolutionDef& cable :
                 {cablechain::SolveByHorizontal(makeUp, H, h1, 0.0, -g),
                  cablechain::SolveOnSeabedByHorizontal(makeUp, H, h1, plane),
                  cablechain::SolveOnSeabedByHorizontal(makeUp, H, h1, plane, H)})
            {
                ASSERT_TRUE(cable.bSolved) << where;
                EXPECT_NEAR(cable.Span, span, 1e-6 * length) << where;
                EXPECT_NEAR(cable.Horizontal, anchorTension / std::hypot(1.0, g), 1e-6 * anchorTension)
                    << where;
            }
        }
}

// Cables paid out from a fairlead to a buoy over a plane: wire from the buoy, longer than the
// cable needs, then chain. Under some horizontal tensions the cable also reaches the fairlead's
// height after plunging hundreds of metres through the seabed into the chain and climbing back:
// the search once settled on such cables, so that for tensions of 72 to 299 t a cable holding 6 t
// came back, and over the slope 57 of the 69 tensions found no cable. Every cable given holds the
// tension asked, spans the distance and stays above the seabed.
TEST(CableChain, ACablePaidOutToABuoyHoldsTheTensionAskedAndStaysAboveTheSeabed)
{
    struct Case
    {
        double Wire, WireLength, Chain, Fairlead, Buoy, Distance, Slope;
        int Solved;
    };
    const Case table[] = {
        {29.5192, 1535.47, 339.489, 407.615, 327.338, 206.717, 0.0, 48},
        {0.0, 1678.43, 66.6118, 329.417, 188.08, 135.263, -1.008, 69},
    };
    int cases = 0;
    for (const Case& c : table)
    {
        cablechain::MakeUpDef makeUp;
        makeUp.Add(c.Wire, c.WireLength);
        makeUp.Add(c.Chain, cablechain::kFree);
        int solved = 0;
        for (double tension = 3000.0; tension <= 300000.0; tension *= 1.07)
        {
            ++cases;
            const ChainSolutionDef cable =
                cablechain::SolveByDistance(makeUp, tension, c.Fairlead, c.Buoy, c.Distance, c.Slope);
            if (!cable.bSolved)
                continue;
            ++solved;
            const double top = cable.Horizontal1 * std::hypot(1.0, cable.SlopeAt(0.0));
            EXPECT_NEAR(top, tension, 1e-6 * tension) << c.Wire;
            EXPECT_NEAR(cable.Span, c.Distance, 1e-6);
            double lowest = c.Buoy;
            for (int i = 0; i <= 2000; ++i)
            {
                const double u = c.Distance * i / 2000.0;
                // Heights are from the seabed under the buoy; the plane rises towards the fairlead.
                lowest = std::min(lowest, cable.HeightAt(u) - c.Slope * (c.Distance - u));
            }
            EXPECT_GE(lowest, -1e-6) << tension << " kgf";
        }
        EXPECT_EQ(solved, c.Solved) << c.Wire;
    }
    EXPECT_EQ(cases, 2 * 69);
}

// A wire paid out to a buoy under too little tension to come down to the seabed anywhere (its
// lowest point no more than T/w below the fairlead): it hangs clear, and spans no more than its
// widest catenary between the two, found here by scanning the catenary's parameter a: from its
// lowest point a catenary of one weight reaches the height where its tension is T over
// a·acosh(T/(w·a)). Under each tension a distance a tenth short of that is spanned and one a
// little past it is not: no cable is refused at once for a span its tension can hold. (Within a
// few hundredths of the widest the search misses the two shapes there, standing close together
// in horizontal tension, as it did before that refusal.)
TEST(CableChain, AWireHangingClearOfTheSeabedSpansNoMoreThanItsWidestCatenary)
{
    SeabedDef seabed; // heights from the seabed under the buoy, a metre or two either way
    for (int i = 0; i <= 400; ++i)
    {
        seabed.X.push_back(1.5 * i);
        seabed.Y.push_back(1.5 * std::sin(0.7 * i) + std::cos(2.3 * i));
    }
    const double w = 90.0, fairlead = 128.0, buoy = 90.0;
    cablechain::MakeUpDef makeUp;
    makeUp.Add(w, cablechain::kFree);
    for (const double tension : {6000.0, 8000.0, 10000.0})
    {
        const double s1 = tension / w, s2 = s1 - (fairlead - buoy);
        ASSERT_GT(fairlead - s1, 3.0) << "the wire must not reach the seabed";
        double widest = 0.0;
        for (double a = 1e-3 * s2; a <= s2; a += 1e-5 * s2)
            widest = std::max(widest, a * (std::acosh(s1 / a) + std::acosh(s2 / a)));
        for (const double share : {0.9, 1.03})
        {
            const double distance = share * widest;
            const ChainSolutionDef cable =
                cablechain::SolveOverSeabedByDistance(makeUp, tension, fairlead, buoy, seabed, distance);
            EXPECT_EQ(cable.bSolved, share < 1.0) << tension << " kgf over " << distance << " m";
            if (cable.bSolved)
            {
                EXPECT_NEAR(cable.Span, distance, 1e-6);
                ExpectAboveSeabedAndHeld(cable, seabed, tension);
            }
        }
    }
}

// What the solver finds of a seabed (its path, its outlines) it keeps for the next solve over
// the same seabed, on the same thread. A seabed differing from one kept in a single point, a
// ridge 15 m high that the anchor's cable lying on the seabed has to bridge, must still be solved
// over as itself: the cables over each, solved again and again and one after the other, are those
// a fresh thread finds for them, and are not the same.
TEST(CableChain, ASeabedLikeOneSolvedBeforeIsSolvedOverAsItself)
{
    SeabedDef level, ridged;
    for (int i = 0; i <= 400; ++i)
    {
        level.X.push_back(2.5 * i);
        level.Y.push_back(0.0);
    }
    ridged = level;
    ridged.Y[301] = 15.0;
    cablechain::MakeUpDef makeUp;
    makeUp.Add(90.0, 1500.0);
    const auto solve = [&makeUp](const SeabedDef& seabed) {
        return cablechain::SolveOnSeabedByHorizontal(makeUp, 20000.0, 60.0, seabed);
    };
    ChainSolutionDef fresh[2];
    std::thread([&]() { fresh[0] = solve(level); }).join();
    std::thread([&]() { fresh[1] = solve(ridged); }).join();
    ASSERT_TRUE(fresh[0].bSolved);
    ASSERT_TRUE(fresh[1].bSolved);
    EXPECT_GT(std::fabs(fresh[0].Span - fresh[1].Span), 1e-3);
    for (const int which : {0, 0, 0, 1, 1, 1, 0, 1, 0})
    {
        const ChainSolutionDef cable = solve(which == 0 ? level : ridged);
        const ChainSolutionDef& own = fresh[which];
        ASSERT_TRUE(cable.bSolved);
        EXPECT_EQ(cable.Span, own.Span) << (which == 0 ? "level" : "ridged");
        EXPECT_EQ(cable.Length, own.Length);
        EXPECT_EQ(cable.Horizontal, own.Horizontal);
        EXPECT_EQ(cable.nStretches, own.nStretches);
    }
}
