// An anchor's cable whose tension runs out lying down the seabed towards the anchor: from there
// it lies slack to the anchor, held by the seabed, and the anchor holds no pull. And the other way
// about: a cable lying up the seabed to its anchor, which holds all that the lying cable gains.
// Held against the exact tangent catenary, worked here from the touchdown up by bisection alone.
#include "zuduzuro/CableChain.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace
{
using cablechain::ChainSolutionDef;
using cablechain::MakeUpDef;
using cablechain::SeabedDef;

// An anchor on a plane rising `Slope` m a metre towards the fairlead, `Height1` m above the
// plane's height at the anchor and `Distance` m from it; sections (weight, length) from the
// anchor, the last one paid out as far as needed.
struct PlaneCaseDef
{
    const char* Name;
    double Tension, Height1, Distance, Slope;
    std::vector<std::pair<double, double>> Pieces; // length below 0: the free section
};

// One exact shape: the cable from the fairlead to its touchdown, tangent to the plane there,
// and lying along the plane to the anchor (however much of it lies slack).
struct TangentShapeDef
{
    double Length = 0.0, Touchdown = 0.0; // touchdown from the fairlead (m)
    double AnchorTension = 0.0;           // what the frictionless seabed would leave at the anchor
};

// From a touchdown `lying` m along the make-up under horizontal tension H, each section hangs by
// its own weight (V grows by w a metre, T less w·y stays the same) up to the fairlead's height:
// false where it never gets there.
bool HangFromTouchdown(const PlaneCaseDef& c, double H, double lying, double& x, double& top, double& length)
{
    const double secant = std::hypot(1.0, c.Slope);
    x = lying / secant;
    double y = c.Slope * x, V = H * c.Slope, start = 0.0;
    length = lying;
    for (const auto& [w, piece] : c.Pieces)
    {
        const double end = piece < 0.0 ? std::numeric_limits<double>::infinity() : start + piece;
        if (end <= lying)
        {
            start = end;
            continue;
        }
        const double hung = end - std::max(start, lying);
        const double T = std::hypot(H, V);
        const double Vend = V + w * hung;
        const double yEnd = std::isfinite(Vend) ? y + (std::hypot(H, Vend) - T) / w : INFINITY;
        if (yEnd >= c.Height1)
        {
            top = T + w * (c.Height1 - y);
            const double Vtop = std::sqrt(std::max(0.0, top * top - H * H));
            x += H / w * (std::asinh(Vtop / H) - std::asinh(V / H));
            length += (Vtop - V) / w;
            return true;
        }
        x += H / w * (std::asinh(Vend / H) - std::asinh(V / H));
        length += hung;
        y = yEnd;
        V = Vend;
        start = end;
    }
    return false;
}

// Bisection for f increasing from below zero at a to above it at b.
template <typename F> double Bisect(F&& f, double a, double b)
{
    for (int i = 0; i < 200 && b - a > 1e-13 * (1.0 + std::fabs(b)); ++i)
    {
        const double m = 0.5 * (a + b);
        (f(m) < 0.0 ? a : b) = m;
    }
    return 0.5 * (a + b);
}

// Every tangent shape: for each horizontal tension the length lying that brings the cable to
// the fairlead's distance (the farther the touchdown, the farther the cable reaches), and among
// the horizontal tensions, sampled from a millionth of the tension up to it, each at which the
// top tension is the one asked.
std::vector<TangentShapeDef> TangentShapes(const PlaneCaseDef& c)
{
    const double most = c.Distance * std::hypot(1.0, c.Slope) * (1.0 - 1e-12);
    const auto reach = [&](double H, double lying) {
        double x = 0.0, top = 0.0, length = 0.0;
        return HangFromTouchdown(c, H, lying, x, top, length) ? x - c.Distance : INFINITY;
    };
    const auto lyingFor = [&](double H) {
        if (!(reach(H, 0.0) < 0.0 && reach(H, most) > 0.0))
            return std::numeric_limits<double>::quiet_NaN();
        return Bisect([&](double lying) { return reach(H, lying); }, 0.0, most);
    };
    const auto topMiss = [&](double H) {
        const double lying = lyingFor(H);
        double x = 0.0, top = 0.0, length = 0.0;
        if (std::isnan(lying) || !HangFromTouchdown(c, H, lying, x, top, length))
            return std::numeric_limits<double>::quiet_NaN();
        return top - c.Tension;
    };
    std::vector<TangentShapeDef> shapes;
    constexpr int kSamples = 400;
    double before = c.Tension * 1e-6, fBefore = topMiss(before);
    for (int i = 1; i <= kSamples; ++i)
    {
        const double H = c.Tension * std::pow(10.0, -6.0 + 6.0 * i / kSamples), f = topMiss(H);
        if (std::isfinite(f) && std::isfinite(fBefore) && (f < 0.0) != (fBefore < 0.0))
        {
            const double sign = f > fBefore ? 1.0 : -1.0;
            const double root = Bisect([&](double h) { return sign * topMiss(h); }, before, H);
            const double lying = lyingFor(root);
            double x = 0.0, top = 0.0;
            TangentShapeDef shape;
            HangFromTouchdown(c, root, lying, x, top, shape.Length);
            shape.Touchdown = c.Distance - lying / std::hypot(1.0, c.Slope);
            // Down the plane each metre lying loses its weight times the plane's fall a metre.
            shape.AnchorTension = root * std::hypot(1.0, c.Slope);
            double start = 0.0;
            for (const auto& [w, piece] : c.Pieces)
            {
                const double end = piece < 0.0 ? INFINITY : start + piece;
                shape.AnchorTension -=
                    w * std::max(0.0, std::min(end, lying) - start) * c.Slope / std::hypot(1.0, c.Slope);
                start = end;
            }
            shapes.push_back(shape);
        }
        before = H;
        fBefore = f;
    }
    return shapes;
}

MakeUpDef MakeUpOf(const PlaneCaseDef& c)
{
    MakeUpDef m;
    for (const auto& [w, piece] : c.Pieces)
        m.Add(w, piece < 0.0 ? cablechain::kFree : piece);
    return m;
}

// The plane as a seabed of points 2 m apart, as a terrain's profile gives it.
SeabedDef PlanePoints(double slope, double extent)
{
    SeabedDef seabed;
    const int cells = static_cast<int>(std::ceil(extent / 2.0));
    for (int i = 0; i <= cells; ++i)
    {
        seabed.X.push_back(extent * i / cells);
        seabed.Y.push_back(slope * seabed.X.back());
    }
    return seabed;
}

// The cable laid slack from its tension's end: the anchor holds nothing, the top tension is the
// one asked, it lies on the seabed from the touchdown to the anchor and above it elsewhere, and
// its lying length is the seabed's path from the touchdown to the anchor.
void ExpectLaidSlack(const ChainSolutionDef& cable, const SeabedDef& seabed, double tension)
{
    ASSERT_TRUE(cable.bSolved);
    EXPECT_TRUE(cable.bOnSeabed);
    EXPECT_EQ(cable.Horizontal, 0.0);
    EXPECT_EQ(cable.Tension2, 0.0);
    EXPECT_NEAR(cable.Horizontal1 * std::hypot(1.0, cable.SlopeAt(0.0)), tension, 1e-6 * tension);
    double path = 0.0;
    for (double u = 0.0; u <= cable.Span; u += cable.Span / 4000.0)
    {
        const double bed = seabed.HeightAt(cable.Span - u);
        if (u >= cable.Span1 + 1e-6)
            ASSERT_NEAR(cable.HeightAt(u), bed, 1e-6) << "lying, at " << u << " m from the fairlead";
        else
            ASSERT_GE(cable.HeightAt(u), bed - 1e-6) << "at " << u << " m from the fairlead";
    }
    for (double u = cable.Span1; u < cable.Span; u += 0.5)
    {
        const double to = std::min(u + 0.5, cable.Span);
        path += std::hypot(to - u, seabed.HeightAt(cable.Span - to) - seabed.HeightAt(cable.Span - u));
    }
    EXPECT_NEAR(cable.Lying, path, 1e-6 * (1.0 + path));
    for (size_t i = 1; i < cable.Stretch.size(); ++i)
        EXPECT_NEAR(cable.Stretch[i - 1].HeightAt(cable.Stretch[i - 1].To),
                    cable.Stretch[i].HeightAt(cable.Stretch[i].From), 1e-6)
            << "stretch " << i;
}

const std::vector<PlaneCaseDef>& SlackCases()
{
    static const std::vector<PlaneCaseDef> cases = {
        {"2 t, 476 m of ground chain under wire, 1.4 %",
         2000.0,
         50.0,
         700.0,
         0.014,
         {{290.0, 476.0}, {15.0, -1.0}}},
        {"wire over chain, 0.5 %", 1200.0, 25.0, 1100.0, 0.005, {{290.0, 900.0}, {15.0, -1.0}}},
        {"wire over chain, 13.9 %", 4067.855, 232.287, 668.433, 0.1385, {{155.319, 91.487}, {13.915, -1.0}}},
        {"wire over chain, 37.5 %",
         14889.076,
         502.911,
         1222.136,
         0.37512,
         {{114.794, 480.432}, {22.313, -1.0}}},
        {"chain, 9.1 %", 9533.163, 152.553, 376.574, 0.09097, {{76.445, -1.0}}},
        {"chain, 13.1 %", 19933.027, 237.377, 613.447, 0.13112, {{111.021, -1.0}}},
        {"chain, 40 %", 8000.0, 100.0, 220.0, 0.4, {{100.0, -1.0}}},
        {"chain over wire, 8.3 %", 6388.15, 134.193, 437.735, 0.08254, {{25.122, 269.26}, {56.321, -1.0}}},
        {"chain over wire, 35.7 %", 12867.43, 124.214, 251.137, 0.35705, {{9.33, 193.052}, {293.029, -1.0}}},
        {"chain over a wire lying slack, 40 %", 6000.0, 80.0, 190.0, 0.4, {{100.0, 150.0}, {20.0, -1.0}}},
    };
    return cases;
}
} // namespace

// Over a plane falling towards the anchor, on the plane itself and on a seabed of its points: the
// cable is the exact tangent catenary (length and touchdown within a centimetre), lying slack
// from where a frictionless seabed would leave it no tension.
TEST(SlackCable, ACableRunningOutOfTensionDownASlopeLiesSlackToTheAnchor)
{
    for (const PlaneCaseDef& c : SlackCases())
    {
        SCOPED_TRACE(c.Name);
        const std::vector<TangentShapeDef> exact = TangentShapes(c);
        ASSERT_FALSE(exact.empty());
        const MakeUpDef makeUp = MakeUpOf(c);
        const SeabedDef points = PlanePoints(c.Slope, c.Distance);
        for (const bool onPoints : {false, true})
        {
            SCOPED_TRACE(onPoints ? "a seabed of points" : "a plane");
            const ChainSolutionDef cable =
                onPoints
                    ? cablechain::SolveOnSeabedByDistance(makeUp, c.Tension, c.Height1, points, c.Distance)
                    : cablechain::SolveByDistance(makeUp, c.Tension, c.Height1, 0.0, c.Distance, c.Slope);
            ExpectLaidSlack(cable, points, c.Tension);
            bool matched = false;
            for (const TangentShapeDef& shape : exact)
            {
                if (std::fabs(cable.Length - shape.Length) <= 0.01 &&
                    std::fabs(cable.Span1 - shape.Touchdown) <= 0.01)
                {
                    matched = true;
                    EXPECT_LT(shape.AnchorTension, 0.0) << "a frictionless seabed would hold this cable";
                }
            }
            EXPECT_TRUE(matched) << cable.Length << " m touching down " << cable.Span1
                                 << " m out, the first exact " << exact[0].Length << " m touching down "
                                 << exact[0].Touchdown << " m out";
        }
    }
}

// The anchor's section under a buoy (a fixed make-up, support 1's horizontal tension given):
// the cable by distance, its paid-out section fixed at the length found, comes back by its
// horizontal tension, the anchor holding no pull.
TEST(SlackCable, TheSectionUnderABuoyLiesSlackAsTheCableByDistance)
{
    for (const PlaneCaseDef& c : SlackCases())
    {
        SCOPED_TRACE(c.Name);
        const ChainSolutionDef byDistance =
            cablechain::SolveByDistance(MakeUpOf(c), c.Tension, c.Height1, 0.0, c.Distance, c.Slope);
        ASSERT_TRUE(byDistance.bSolved);
        MakeUpDef fixed;
        double fixedLength = 0.0;
        for (const auto& [w, piece] : c.Pieces)
        {
            const double length = piece < 0.0 ? byDistance.Length - fixedLength : piece;
            fixed.Add(w, length);
            fixedLength += length;
        }
        const SeabedDef points = PlanePoints(c.Slope, fixedLength + 10.0);
        for (const bool onPoints : {false, true})
        {
            SCOPED_TRACE(onPoints ? "a seabed of points" : "a plane");
            const ChainSolutionDef cable =
                onPoints
                    ? cablechain::SolveOnSeabedByHorizontal(fixed, byDistance.Horizontal1, c.Height1, points)
                    : cablechain::SolveByHorizontal(fixed, byDistance.Horizontal1, c.Height1, 0.0, c.Slope);
            ExpectLaidSlack(cable, points, c.Tension);
            EXPECT_NEAR(cable.Span, c.Distance, 1e-3);
            EXPECT_NEAR(cable.Span1, byDistance.Span1, 1e-3);
            EXPECT_NEAR(cable.Length, byDistance.Length, 1e-6);
        }
    }
}

// A hollow between the anchor and the fairlead: the seabed falls 30 m from the anchor, runs level
// 100 m and rises 5 % towards the fairlead. Coming down the rise from the fairlead the chain runs
// out of tension 15 m below the anchor, 300 m up the rise: from there it lies slack down into the
// hollow, across it and up the far side to the anchor. The cable from the fairlead is the tangent
// catenary to the rise, as though anchored at its foot.
TEST(SlackCable, ACableRunningOutOfTensionInAHollowLiesAcrossItToTheAnchor)
{
    SeabedDef seabed;
    seabed.X = {0.0, 300.0, 400.0, 2000.0};
    seabed.Y = {0.0, -30.0, -30.0, 50.0};
    const double w = 100.0, distance = 1500.0, height1 = 125.0;
    const double tension = w * (height1 - -15.0);
    MakeUpDef chain;
    chain.Add(w, cablechain::kFree);
    const ChainSolutionDef cable =
        cablechain::SolveOnSeabedByDistance(chain, tension, height1, seabed, distance);
    ExpectLaidSlack(cable, seabed, tension);
    // From the rise's foot: the same cable over the plane.
    const PlaneCaseDef rise{"rise", tension, height1 + 30.0, distance - 400.0, 0.05, {{w, -1.0}}};
    const std::vector<TangentShapeDef> exact = TangentShapes(rise);
    ASSERT_EQ(exact.size(), 1u);
    EXPECT_NEAR(cable.Span1, exact[0].Touchdown, 0.01);
    EXPECT_NEAR(cable.Length, exact[0].Length + 100.0 + std::hypot(300.0, 30.0), 0.01);
    // A stretch lying along each piece of the seabed it follows, to the anchor.
    ASSERT_GE(cable.nStretches, 4);
    EXPECT_NEAR(cable.Stretch.back().From, distance - 300.0, 1e-9);
    EXPECT_NEAR(cable.Stretch.back().To, distance, 1e-9);
}

// As the tension falls past the least at which the anchor holds a pull, the cable goes on without
// a jump: from one step of the tension to the next its length and touchdown move by about as much
// as the step before, and the anchor's pull comes down to nothing.
TEST(SlackCable, TheCableGoesOnSmoothlyAsItsAnchorGoesSlack)
{
    MakeUpDef makeUp;
    makeUp.Add(290.0, 476.0);
    makeUp.Add(15.0, cablechain::kFree);
    const double slope = 0.014, height1 = 50.0, distance = 700.0;
    ChainSolutionDef before;
    double lengthStep = 0.0, touchdownStep = 0.0;
    bool slackSeen = false, pulledSeen = false;
    for (double tension = 3400.0; tension >= 1800.0; tension -= 20.0)
    {
        SCOPED_TRACE(tension);
        const ChainSolutionDef cable =
            cablechain::SolveByDistance(makeUp, tension, height1, 0.0, distance, slope);
        ASSERT_TRUE(cable.bSolved);
        (cable.Horizontal > 0.0 ? pulledSeen : slackSeen) = true;
        if (before.bSolved)
        {
            const double length = cable.Length - before.Length, touchdown = cable.Span1 - before.Span1;
            if (lengthStep != 0.0)
            {
                EXPECT_LT(std::fabs(length), 1.5 * std::fabs(lengthStep) + 0.05);
                EXPECT_LT(std::fabs(touchdown), 1.5 * std::fabs(touchdownStep) + 0.05);
            }
            lengthStep = length;
            touchdownStep = touchdown;
            EXPECT_LE(cable.Horizontal, before.Horizontal);
            EXPECT_LT(before.Horizontal - cable.Horizontal, 60.0);
        }
        before = cable;
    }
    EXPECT_TRUE(slackSeen && pulledSeen);
}

// The anchor's section under a buoy over a plane rising towards the anchor: support 1's horizontal
// tension given, the make-up fixed. Lying up the plane the cable gains its weight times the rise,
// so the anchor holds far more than support 1 asks (laid from the anchor under support 1's
// tension it would run out of it lying down the plane). The first, the section of an everyday
// anchor with four buoys on a seabed rising 8 % towards it, whose buoys were refused for it.
TEST(SlackCable, TheSectionUnderABuoyLyingUpToItsAnchorIsTheTangentCatenary)
{
    struct RisingCaseDef
    {
        const char* Name;
        double Horizontal, Height1, Slope; // Slope < 0: the plane rises towards the anchor
        std::vector<std::pair<double, double>> Pieces;
    };
    const std::vector<std::pair<double, double>> census = {{135.235, 115.911}, {232.47, 479.476}};
    const std::vector<RisingCaseDef> cases = {
        {"chain over ground chain, 8.2 %, 1.7 t", 1700.0, -11.647, -0.08177, census},
        {"chain over ground chain, 8.2 %, 0.1 t", 100.0, -11.647, -0.08177, census},
        {"chain over ground chain, 8.2 %, 20 t", 20000.0, -11.647, -0.08177, census},
        {"chain, 1 %", 500.0, 30.0, -0.01, {{100.0, 600.0}}},
        {"wire over chain, 5 %", 800.0, 60.0, -0.05, {{150.0, 300.0}, {20.0, 500.0}}},
        {"chain over wire, 3 %", 1500.0, 40.0, -0.03, {{20.0, 400.0}, {120.0, 200.0}}},
    };
    for (const RisingCaseDef& r : cases)
    {
        SCOPED_TRACE(r.Name);
        const PlaneCaseDef c{r.Name, 0.0, r.Height1, 0.0, r.Slope, r.Pieces};
        double total = 0.0;
        for (const auto& piece : r.Pieces)
            total += piece.second;
        // The lying length whose hanging rest ends at support 1's height with the whole make-up;
        // the touchdown at or below that height, so that the cable rises to it once.
        const double secant = std::hypot(1.0, r.Slope);
        const double lowest = std::max(0.0, r.Height1 / r.Slope) * secant;
        const auto miss = [&](double lying) {
            double x = 0.0, top = 0.0, length = 0.0;
            return HangFromTouchdown(c, r.Horizontal, lying, x, top, length) ? length - total : INFINITY;
        };
        ASSERT_LT(miss(lowest + 1e-9), 0.0);
        // Its end just short of the make-up's, where the cable reaches support 1's height.
        const double lying = Bisect(miss, lowest + 1e-9, total) * (1.0 - 1e-12);
        double span = 0.0, top = 0.0, length = 0.0;
        ASSERT_TRUE(HangFromTouchdown(c, r.Horizontal, lying, span, top, length));
        // Up the plane to the anchor each metre lying gains its weight times the plane's rise.
        double anchor = r.Horizontal * secant, start = 0.0;
        for (const auto& [w, piece] : r.Pieces)
        {
            anchor -= w * std::max(0.0, std::min(start + piece, lying) - start) * r.Slope / secant;
            start += piece;
        }
        const MakeUpDef makeUp = MakeUpOf(c);
        const SeabedDef points = PlanePoints(r.Slope, total + 10.0);
        for (const bool onPoints : {false, true})
        {
            SCOPED_TRACE(onPoints ? "a seabed of points" : "a plane");
            const ChainSolutionDef cable =
                onPoints ? cablechain::SolveOnSeabedByHorizontal(makeUp, r.Horizontal, r.Height1, points)
                         : cablechain::SolveByHorizontal(makeUp, r.Horizontal, r.Height1, 0.0, r.Slope);
            ASSERT_TRUE(cable.bSolved);
            EXPECT_NEAR(cable.Horizontal1, r.Horizontal, 1e-6 * r.Horizontal);
            EXPECT_NEAR(cable.Length, total, 1e-6);
            EXPECT_NEAR(cable.Span, span, 0.01);
            EXPECT_NEAR(cable.Span - cable.Span1, lying / secant, 0.01);
            EXPECT_NEAR(cable.Tension2, anchor, 1e-4 * anchor);
        }
    }
}

// Lying up the plane from the anchor to where it hangs, a cable of 174 kg/m chain cannot climb the
// last 403 m to a fairlead that holds 10.8 t: no shape holds it. It was reported as one whose top
// tension was 70 t.
TEST(SlackCable, ACableThatDoesNotHoldTheTensionAskedIsNotReported)
{
    MakeUpDef chain;
    chain.Add(173.911, cablechain::kFree);
    const ChainSolutionDef cable =
        cablechain::SolveByDistance(chain, 10785.321, 370.1, 0.0, 1389.015, -0.02355);
    EXPECT_FALSE(cable.bSolved);
}
