// The exact shape of one cable of several sections hanging between two supports over a level,
// sloping or uneven seabed without friction: each section its own weight per metre, the cable
// tangent-continuous at its joints, lying on the seabed wherever it reaches it, along the seabed,
// metre for metre. It never passes below the seabed: a hollow it cannot lie in under tension it
// bridges with the catenary that leaves the seabed tangent before it and comes down tangent
// beyond (or onto a crest), and the cable hanging from support 1 may come down onto a rise, lie
// on it or rest on its crest, and come down again further on. The anchor's solvers (Solver.h)
// and its drawn cable are built on it.
//
// Along one weight w the tension less w times the height is the same everywhere, hanging or
// lying, for the seabed holds the cable by nothing along it: so the tension grows by w a metre
// of rise. Within a stretch that hangs the horizontal tension H is one (a catenary, section by
// section); where the cable lies on a slope it changes with the tension, and over a crest the
// tension keeps its size and turns, so that each hanging stretch has its own H. Of all shapes of
// its length and make-up on or above the seabed the cable takes the one of least potential
// energy.
//
// A cable lying down the seabed towards an anchor standing on it loses w a metre of fall: where
// it would have no tension left, the seabed holds it. From that point (the first, coming from
// support 1, at which it has none) the cable lies slack along the seabed to the anchor, following
// it into a hollow and up its far side alike, and the anchor holds no pull (Horizontal and
// Tension2 are 0); the slack cable is part of the solution, a lying stretch for each piece of the
// seabed it follows, and of its Length and Lying. The cable from support 1 to that point is the
// cable anchored there with no pull. Hanging stretches have no such hold: a cable whose hanging
// stretch would run out of tension (a top tension too small for the height it hangs) has no
// shape, and neither has a cable held above the seabed at both ends that would have to lie
// slack. A cable is never refused because a stretch lying towards its anchor runs slack.
//
// Along a stretch of constant weight w the vertical force V falls by w per metre of cable; with
// T = √(H² + V²) the cable drops (T₁ − T₂)/w and runs (H/w)(asinh(V₁/H) − asinh(V₂/H))
// horizontally between two of its points (Irvine, "Cable Structures", 1981, ch. 2). A section of
// weight 0 (a weightless line) is straight, V constant along it.
//
// Over a crest the cable keeps its tension and may leave at any slope between those of the
// seabed either side; laid out from the anchor it leaves at the first of them, from the one it
// came at, that touches the seabed further on. A shape whose top tension falls as the horizontal
// one grows is not held: the least more pull at support 1 hauls it up (a cable drooping from a
// support into a hollow below it deeper than the tension can hold it up from). So a trench, a
// hole or one deep sounding that the cable passes above changes nothing, however deep and
// narrow, and one it lies across it bridges.
//
// Units: tension in kilograms-force (tonnes × 1000, as the solvers take them); weights in
// kilograms per metre in water; lengths, heights and spans in metres. Heights are measured up
// from the seabed; support 1 holds the given top tension, support 2 is the far end.
//
// The searches are Brent's method (R. P. Brent, "Algorithms for Minimization without
// Derivatives", 1973, ch. 4) on bracketed roots: every solve ends, and a cable that cannot hang
// between its supports (a tension too small to hold it up, a cable shorter than the height
// between them) is reported as not solved. Results are finite for finite inputs. Checked against
// a least-energy reference found by another method (a chain of short links, tests/data/
// frictionless_cable.py, which lays a cable slack and refuses one by the same rules, of its own)
// over level, planar, stepped, terraced, sawtooth, trenched, spiked, plateaued, rising, noisy
// and rough seabeds, slopes lain slack down, trenches several water depths deep, ridges and
// hills, with and without buoys: lengths agree within 0.01 m, touchdowns, buoys and drawn depths
// within 0.1 m, and the cable is refused exactly where the reference has none (where the
// reference finds none by a search, or fails, the case is counted and named, not held against
// the solver); a cable of one weight lying slack to its anchor is held to the exact tangent
// catenary besides (tests/SlackCableTest.cpp).
#pragma once

#include <cstddef>
#include <limits>
#include <vector>

namespace cablechain
{
// A section whose length is not fixed: it is paid out as far as the cable needs.
constexpr double kFree = std::numeric_limits<double>::infinity();
// Sections of one cable at most (chain, lower and upper section, with room for one more).
constexpr int kMaxPieces = 4;

// One section of a cable.
struct PieceDef
{
    double Weight = 0.0; // kg/m in water; 0 is a weightless line
    double Length = 0.0; // m, or kFree
};

// The make-up of a cable, from support 2 (the far end: the anchor, a tug, the next buoy) towards
// support 1. Only the last section (at support 1) may be free.
struct MakeUpDef
{
    PieceDef Piece[kMaxPieces];
    int nPieces = 0;

    // Appends a section; one of no length (or a negative one) is left out. False when full.
    bool Add(double weight, double length);
    // The sum of the fixed lengths (m).
    double FixedLength() const;
    bool HasFree() const { return nPieces > 0 && Piece[nPieces - 1].Length == kFree; }
};

// The seabed under a cable whose support 2 stands on it (an anchor): its heights (m, on the
// supports' scale) at horizontal distances from support 2 towards support 1, joined by straight
// lines, the first distance 0; past the last point the last piece goes on. Without points the
// seabed is level at height 0. Cable lying on it follows it, each metre of it a metre of cable.
struct SeabedDef
{
    std::vector<double> X; // increasing
    std::vector<double> Y;

    double HeightAt(double x) const;
};

enum STRETCH_KIND
{
    STRETCH_CATENARY = 0, // a catenary of parameter A = H / w
    STRETCH_LINE = 1,     // a straight weightless line
    STRETCH_LEVEL = 2     // lying on the seabed (straight between its ends when it slopes)
};

// One stretch of a solved cable, from horizontal distance From to To (m from support 1 towards
// support 2, From < To), with the height at From (m above the seabed) and, for a catenary, the
// slope of its height there (dy/du) and its parameter A (m). A line runs to the height at To.
struct StretchDef
{
    int nKind = STRETCH_LEVEL;
    double From = 0.0;
    double To = 0.0;
    double Height = 0.0;
    double Slope = 0.0;
    double A = 0.0;
    double ToHeight = 0.0;

    // The height (m above the seabed) at horizontal distance u; past its ends a stretch goes on
    // as its own curve or line. Always finite.
    double HeightAt(double u) const;
    // The slope of that height (dy/du) at u.
    double SlopeAt(double u) const;
};

// What a solve found.
struct ChainSolutionDef
{
    bool bSolved = false;
    // The horizontal tension (kgf) at support 2 and at support 1: one along every stretch that
    // hangs, it changes only where the cable lies on a slope or bends over a crest.
    double Horizontal = 0.0;
    double Horizontal1 = 0.0;
    double Span = 0.0;       // support 1 to support 2 (m)
    double Length = 0.0;     // cable between the supports (m)
    // From support 1 to the lowest point, or to the touchdown when cable lies on the seabed.
    double Span1 = 0.0;
    double Suspended1 = 0.0;
    double Lying = 0.0;    // cable on the seabed (m)
    double LowPoint = 0.0; // height of the lowest point above the seabed (0 when cable lies)
    bool bOnSeabed = false;
    // Mean weight of the cable from support 1 to the lowest point or touchdown, and from support 2
    // to it; weightless lines are left out (the end section's weight when nothing weighs).
    double Weight1 = 0.0;
    double Weight2 = 0.0;
    double Tension2 = 0.0; // at support 2 (kgf)
    // True when the cable reaches support 2 rising towards it: on the seabed (support 2 at
    // height 0), an anchor that the cable lifts.
    bool bRisesFromSupport2 = false;
    // In order from support 1: each section, split at its lowest point, and over an uneven
    // seabed each piece of it the cable lies on and each hollow it bridges.
    std::vector<StretchDef> Stretch;
    int nStretches = 0;

    // The height of the cable at horizontal distance u from support 1 (m above the seabed), and
    // its slope there (dy/du): at a support, that of the stretch ending there.
    double HeightAt(double u) const;
    double SlopeAt(double u) const;
};

// A cable of fixed sections (none free) whose support 1, `height1` m above the seabed, holds the
// tension `tension` (kgf) and whose support 2 stands `height2` m above the seabed; the span
// between them follows. Support 2 at height 0 is an anchor on the seabed; where the cable could
// either lift it or lie, it lies, as it does when laid out from the anchor.
ChainSolutionDef SolveByLength(const MakeUpDef& makeUp, double tension, double height1, double height2);

// As SolveByLength with the supports `distance` m apart: the free section at support 1 is paid
// out as far as needed (without one there is no solution). With a `slope` the seabed beneath is
// the plane through the seabed under support 2 that rises `slope` m a metre towards support 1,
// the heights measured up from the seabed under support 2: the cable comes down onto it
// tangent to it, lies along it and leaves it tangent to it; support 2 on it (height2 0) is an
// anchor, from which the cable may lie slack (above).
ChainSolutionDef SolveByDistance(const MakeUpDef& makeUp, double tension, double height1, double height2,
                                 double distance, double slope = 0.0);

// Where one top tension holds the cable in several shapes (a heavy section over a light one can
// hang three ways), the cable is the one of the least horizontal tension at support 2 (the
// anchor or the tug): the shape it takes
// when laid out from the anchor, coming up off the seabed as its tension grows. The same rule
// holds for every make-up and seabed. A cable of one weight has a slack shape only where no
// shape with pull at the anchor holds (its tension at the slack point is the top tension less
// w times the rise, whatever its shape), and the two meet where the pull comes down to nothing,
// so that it goes on smoothly as the tension changes. Of several weights both may hold: then
// the one with pull at the anchor is taken, as before (the slack one is sought only where that
// has none), which keeps the choice stable as the tension changes by small steps, a jump coming
// only where the shapes with pull end, as at any fold. A cable of one weight throughout has one shape, found
// wherever it exists. For sections of several weights the horizontal tensions are sampled, 31
// of them (tenfold steps up to a hundredth of the top tension, then 24 even ones), four times
// finer where the top tension comes near the one asked for, and a sampled peak short of it is
// climbed: a fold whose two shapes both lie between two samples and that shows in them as no
// peak (by more than a millionth of the tension) is missed, and the next shape of greater
// horizontal tension taken. Every solve keeps a shape only where its top tension (by horizontal
// tension, support 1's horizontal tension) is the one asked for to a millionth; over a seabed
// of points lengths then agree to within a few millimetres however finely it is sampled.

// The indices of the points of a seabed (x increasing) that its outline keeps: the first, the
// last, and each whose height stands more than `within` m (by default 1 cm, the terrain models'
// own step) off the straight line between the points kept on either side. Empty where that keeps
// more than half.
// The solvers over a seabed of points find the cable over its outline first, then over every
// point from there: the seabed's own cable is sought next to the outline's (support 2's
// horizontal tension within a tenth of it), by a few secant steps, and only where none is found
// there over the whole range as above. A rough seabed, whose outline within 1 cm keeps more than
// half its points, is outlined within 4 cm, 16 cm, 64 cm or 2.56 m instead (the first that keeps
// half or less), and that outline's cable found over its own outline in turn. So the work
// follows the seabed's shape, not how finely or roughly it is sampled; where a fold that the
// outline smooths away gives the seabed itself a shape of less horizontal tension far from the
// outline's, the one next to the outline's is taken. Given a `guess` (below), the search starts
// next to the guess instead, over every point at once, and where it finds no cable there runs as
// without one: a guess never takes a cable away.
std::vector<size_t> OutlinePoints(const std::vector<double>& x, const std::vector<double>& y,
                                  double within = 0.01);

// As SolveByDistance with support 2 an anchor on `seabed` (support 2's height is the seabed's
// at distance 0): where the cable reaches the seabed it comes down onto it tangent to it, or
// onto a crest of it at an angle between those of the seabed either side, and lies along it to
// the anchor, bridging its hollows; or it lifts the anchor, rising from it more steeply than the
// seabed (and may still rest on a rise further on).
ChainSolutionDef SolveOnSeabedByDistance(const MakeUpDef& makeUp, double tension, double height1,
                                         const SeabedDef& seabed, double distance);

// As SolveByHorizontal with support 2 an anchor on `seabed`, as SolveOnSeabedByDistance: the
// horizontal tension given is support 1's. `guess`, here and below, where given, is support 2's
// horizontal tension of a like cable solved before (the same section a little moved): the
// search for it starts there. `rate`, here and below, where given, is how fast support 1's
// horizontal tension grew with support 2's in that search (0 where none was measured): the
// first step from the guess takes it, and it takes this search's.
ChainSolutionDef SolveOnSeabedByHorizontal(const MakeUpDef& makeUp, double horizontal, double height1,
                                           const SeabedDef& seabed, double guess = 0.0,
                                           double* rate = nullptr);

// As SolveByDistance and SolveByHorizontal with `seabed` beneath the cable and support 2
// `height2` above it (on the seabed's scale, the seabed starting under support 2): the cable
// hanging from support 2 may come down onto the seabed, lie along it, bridge its hollows and
// leave it, as over SolveOnSeabedByDistance's. Given a `guess`, the search by distance for a
// make-up of one weight takes the shape next to it where it finds one there, hanging clear or
// come down (as next to the outline's, above): a shape of less tension far from it is missed. Of
// several weights the guess is not taken. `rate`, where given, is how fast the top tension grew
// with support 2's horizontal tension next to the guess in a search before (0 where none was
// found): the first step from the guess takes it, and it takes this search's.
ChainSolutionDef SolveOverSeabedByDistance(const MakeUpDef& makeUp, double tension, double height1,
                                           double height2, const SeabedDef& seabed, double distance,
                                           double guess = 0.0, double* rate = nullptr);
ChainSolutionDef SolveOverSeabedByHorizontal(const MakeUpDef& makeUp, double horizontal, double height1,
                                             double height2, const SeabedDef& seabed, double guess = 0.0,
                                             double* rate = nullptr);

// The last two roots an inner search of the solvers found under the horizontal tensions they
// were found at, and the slope of what it zeroed as it ended: under the next tension the root
// lies about where the line through them puts it.
struct RootsFoundDef
{
    double H[2] = {}, Root[2] = {};
    int nFound = 0;
    double Slope = std::numeric_limits<double>::quiet_NaN(); // NaN for none

    void Found(double h, double root);
    // False where none was found yet.
    bool Guess(double h, double& root) const;
};

// Where the searches over one cable ended: where the cable left support 2 to reach support 1,
// and where it first touched the plane beneath. A search over the same cable with its supports a
// little moved starts from there; the caller keeps one per cable and passes it on unread.
struct SearchStartDef
{
    RootsFoundDef Roots, Touchdowns;
};

// A cable of fixed sections (none free) between supports `height1` and `height2` m above the
// seabed under the horizontal tension `horizontal` (kgf) at support 1 instead of a top tension:
// the span follows. What a section between two buoys takes from the rest of the cable is its
// horizontal tension, the buoys' pennants pulling only up; it leaves the section at support 2
// as Horizontal, which the next section takes.
// `slope` as for SolveByDistance; `start`, where given, where the searches over this cable
// ended last, and it takes this one's.
ChainSolutionDef SolveByHorizontal(const MakeUpDef& makeUp, double horizontal, double height1, double height2,
                                   double slope = 0.0, SearchStartDef* start = nullptr);
} // namespace cablechain
