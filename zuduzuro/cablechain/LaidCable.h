// Laying the cable along the seabed from support 2 under one horizontal tension: along a piece,
// over a crest, bridging a hollow, taking off (CLaidCable). Inside the cable solver only; the map
// is in Detail.h.
#pragma once

#include "zuduzuro/cablechain/Detail.h"
#include "zuduzuro/cablechain/SeabedPath.h"

#include "zuduzuro/CableChain.h"

#include <cmath>
#include <cstddef>
#include <vector>

namespace cablechain
{
namespace detail
{
// The cable laid from an anchor over the seabed under one horizontal tension at the anchor (it
// changes along the cable as CableChain.h states): lying along it,
// passing over crests (where it may leave at any angle between the pieces' either side), and
// bridging every hollow, and every stretch between rises, with the catenary that leaves the
// seabed tangent before it and comes down onto it tangent beyond (or onto a crest). Laid for a
// path of p m (each metre lying a metre, each crest kCrestPath per unit of slope passed, a bridge
// nothing), the cable leaves the seabed at p and hangs freely from there; hanging from any point
// of the laid cable it passes above the seabed further on.
struct LaidStepDef
{
    enum KIND
    {
        LIE,
        CREST,
        BRIDGE
    };
    KIND Kind = LIE;
    double PathFrom = 0.0, PathTo = 0.0;
    StateDef From, To; // V as the cable leaves the seabed at either end
    double ArcFrom = 0.0, ArcTo = 0.0;
    double Slope = 0.0; // of the piece lain on
    double LainTo = 0.0; // cable lying on the seabed up to the step's end (m)
};

class CLaidCable
{
public:
    // V at support 2 as the laid cable begins: on the seabed, leaving the anchor with the
    // seabed's slope, or more steeply where the cable leaving along the seabed would pass below
    // a rise further on; hanging above it, coming down onto it nearest the support where it can
    // get on from there.
    double StartV = 0.0;
    double Path = 0.0; // the path laid so far
    // Lays `more` steps further; false when the cable was laid to its end already.
    bool Grow(size_t more);
    std::vector<LaidStepDef> Steps;
    // Where a lying cable is known to pass above the seabed ahead, for every lay of one search.
    void KnowAhead(CClearAhead* ahead) { m_Ahead = ahead; }

    void Lay(const SeabedPathDef& bed, const MakeUpDef& m, double H, double limitX, double arcTotal);

    // As Lay with support 2 `height2` above the seabed: the cable hangs from it down onto the
    // seabed where it first can, nearest the support: with the steepest start from which it
    // comes down onto the seabed clear of it before (tangent to a piece, or onto a crest), and
    // can get on from there; laid from there. FirstV, the V at support 2 at which the hanging
    // cable first touches the seabed further on: between the two the cable hanging from the
    // support passes below the seabed. False where it never comes down to it.
    double FirstV = 0.0;

    bool LayFrom(const SeabedPathDef& bed, const MakeUpDef& m, double H, double limitX, double arcTotal,
                 double height2, double scale);

private:
    // From support 2 with V `v` down, each piece the cable hanging from the support passes
    // below in turn (`chase` first, where given): the steepest start clear of it, until one
    // clear of every piece before the one it comes down on. Lays the landing's bridge and starts
    // laying from there.
    bool Land(double v, size_t chase);

    // What a landing's passes share: the cable hung just short of where it first touches the
    // seabed, clear of every piece (the same for every piece chased), once hung.
    struct LandingDef
    {
        HungCurvesDef AtLowest;
        bool bHung = false;
    };

    // The curves of the cable hung from support 2 with V `at` down.
    HungCurvesDef HungAt(double at) const;

    // Looks along the seabed under the cable hung as `curves`, up to the piece `target` it came
    // down onto at the last pass: `chase` the first piece it passes below, by `fTop`, or where it
    // passes below none, the piece it lands on (`landed`, where it touches it as `landing`).
    void LookAlong(const HungCurvesDef& curves, size_t target, size_t& chase, double& fTop,
                   PieceGapDef& landing, size_t& landed) const;

    // The steepest start from support 2 clear of piece `chase`, which the start `v` passes below
    // by `fTop` (NaN: not yet looked at): `clear` where v already passes above it. False where no
    // start clear of it is found.
    bool CloseInOnPiece(size_t chase, double fTop, LandingDef& hold, double& v, bool& clear) const;

    // Lays the landing's bridge from support 2 with V `v` down onto piece `landed`, where it
    // touches it as `landing`, and starts laying from there.
    void LandOn(double v, const PieceGapDef& landing, size_t landed);

    // Laid from a support above the seabed, and not yet past where the cable came down from it.
    bool JustLanded() const { return m_FromSupport && Steps.size() == 1; }

    // Just landed: where the cable leaving there passes below the seabed at `hit`, so does the
    // cable leaving anywhere further on; it comes down further on instead, hanging from the
    // support clear of that piece. False where it was not so, or no such landing was found.
    bool LandFurther(const ContactDef& hit);

    void Begin(const SeabedPathDef& bed, const MakeUpDef& m, double H, double limitX, double arcTotal);

    // The cable lying on piece j from `s` (lying there, m_Arc m along the make-up) on to x.
    StateDef LyingOn(size_t j, const StateDef& s, double x) const;

    // Lying on piece j from `s` towards x, where the cable has none of its tension left: just
    // short of there, where it still has a millionth of what it had at s.
    double SlackAt(size_t j, const StateDef& s, double x) const;

    // Nothing laid yet.
    void Restart();

    double Tolerance() const { return 1e-9 * (1.0 + std::fabs(m_Bed->Y.back() - m_Bed->Y.front())); }

    void Push(LaidStepDef::KIND kind, double path, const StateDef& from, const StateDef& to, double arcFrom,
              double arcTo, double slope);

    // Leaves the seabed at `s` and hangs to where it meets it again, against the pieces from
    // `first`: where it lands (on the seabed, V as it lies or crosses a crest there), its arc,
    // its piece, and whether on that piece's start point.
    bool Bridge(const StateDef& s, double arc, size_t first, StateDef& land, double& landArc, size_t& piece,
                bool& corner);

    // The bridge from `s` down onto the seabed at contact `c`.
    void LandAt(const StateDef& s, double arc, const ContactDef& c, StateDef& land, double& landArc,
                size_t& piece, bool& corner);

    // Starts laying the cable from `s`, as far as Grow asks.
    void Walk(const StateDef& s);

    // Lays the cable on until it holds `until` steps, or to its end.
    void Run(size_t until);

    // At the start point of piece j, come there lying or landed: over a crest the cable leaves
    // it at the slope it came at, or lies on along the piece, or leaves between the two where it
    // just touches the seabed further on. False where the laying ends.
    bool OverCrest(size_t j);

    // Whether, of the cables leaving the crest at the start of piece j under `tension`, the one
    // leaving at the piece's slope (the steepest) stands lowest wherever the seabed ahead reaches
    // up to them, so that where it passes above the seabed every flatter one does. All of them
    // keep the tension less w times the height (one directrix, Irvine ch. 2): one leaving more
    // steeply starts lower, but under less horizontal tension it turns up sooner and crosses a
    // flatter one further on, as a cable dipping into a narrow trench deeper than it can reach
    // climbs out above the far lip that a flatter one bridges onto. Where they fall towards
    // the piece the lowest of them is the steepest up to where the family's envelope touches
    // it, s past its lowest point in units of its parameter with s − coth s = coth a − a
    // (a = asinh|g|), and past there the envelope, which rises on from that point. Rising from
    // the crest, a flatter one stands lower everywhere. True where the seabed past the touch
    // stands no higher than it there for every weight the cable hangs by, or the touch lies
    // beyond the limit. Taken at the least s that can be (s − 1/s is no less than s − coth s),
    // a point of the steepest cable before the touch: lower and nearer, so no less sure.
    bool SteepestLowest(size_t j, double tension) const;

    // The cable leaving piece j at x, lying on it there from where the laying stands: its
    // nearest contact with the seabed further on.
    ContactDef LeavingAt(size_t j, double x) const;

    // Lying on piece j to its end xe, where the next piece falls away more steeply: where the
    // cable leaving that crest at the next piece's slope passes above the seabed and is the
    // lowest of the crest's cables (SteepestLowest), so does every cable leaving before it, and
    // the laying goes on over the crest. False where it cannot.
    bool OverCrestAhead(size_t j, double xe, double arcEnd);

    // Where the cable lying on piece j, leaving it at xe, passes below the seabed at `hit` (by
    // `end`): the takeoff xd, closed in on contact by contact, by Brent's method where that does
    // not settle. True where the cable hanging from xd comes down onto the seabed at `hit`.
    bool Takeoff(size_t j, double xe, double arcEnd, double end, ContactDef& hit, double& xd);

    // Lying on piece j from where the laying stands, as far as the piece's end, the limit or the
    // cable's end, or leaving it where the cable hanging on just touches the seabed further on.
    // False where the laying ends.
    bool LieAlong(size_t j);

    // Whether the make-up hung from `arc` m along it, leaving piece j tangent to it at its start
    // or end, passes above the seabed ahead (within the laying's tolerance); where not, `hit` is
    // where it passes below and `gap` how far (NaN where that is known from an earlier lay
    // without a look). Where the cable is of one section until it has climbed above all the
    // seabed, the answer hangs on nothing but its parameter: it may be known from CClearAhead,
    // and what `look` (the cable's contact from there) finds is kept there for later lays.
    template <typename L>
    bool ClearAhead(size_t j, bool atEnd, double arc, double H, L&& look, ContactDef& hit, double& gap);

    // Of the crests within kNearCrests points past point j, the one a cable leaving point j
    // (parameter about A) must leave highest to pass: its sag taken as a parabola's. Pieces()
    // where none stands there.
    size_t NearCrest(size_t j, double A) const;

    // Where a catenary of parameter A leaving piece j tangent to it just touches the seabed at
    // `hit`: tangent to the line of the piece there, or through the point of a crest. NaN where
    // it cannot (a line no steeper than piece j, a crest not above its line).
    double TakeoffTouching(size_t j, const ContactDef& hit, double A) const;

    // The V at support 2 at which a catenary of parameter A hung from it just touches piece k:
    // tangent to it, or through its end nearer the tangent point on its line. NaN where the
    // support stands no higher than that line, or no such catenary reaches the piece.
    double TouchingFromSupport(size_t k, double A) const;

    // The slope between `lo` and `hi` at which a catenary leaving point p just touches the
    // seabed at `hit`, its parameter A(slope): tangent to the line of the piece there, or through
    // the point of a crest (the one at the piece's end where the tangent point falls beyond it),
    // or else near there, on the piece the tangent point falls on. NaN where none does.
    template <typename F>
    double SlopeTouching(const StateDef& p, const ContactDef& hit, F&& A, double lo, double hi) const;

    // The bridge over the hollow at the end of piece k in the catenary of parameter A alone:
    // where it leaves piece k and lands on piece k + 1 (m from support 2), and its cable (m).
    struct HollowBridgeDef
    {
        double Takeoff = 0.0, Landing = 0.0, Length = 0.0;
    };
    HollowBridgeDef HollowBridge(size_t k, double A) const;
    // The parameter of the bridge over the hollow at the end of piece k where the cable lies on
    // piece k from x0 with tension T0, of weight w all the way to the takeoff: the further on
    // it leaves, the more (or less) it has risen and the greater (or smaller) its tension, and
    // the takeoff of HollowBridge falls back as its parameter grows; both straight in x.
    double BridgeParameter(size_t k, double T0, double x0, double w) const;
    // The bridge leaves piece k at or after `from` and lands on piece k + 1, short of its end
    // and of the limit.
    bool Simple(size_t k, const HollowBridgeDef& b, double from) const;

    // Lying on piece m_Piece from `s` towards a hollow at its end: where the cable bridges it in
    // one section's catenary from this piece onto the next, the bridge is its own closed form
    // (see Run). Tangent to both pieces and bending up, it stays above both. Beyond its landing
    // it stands above the bridge over the next hollow, which leaves the same piece further on,
    // and so on along a run of such hollows; the last bridge lands on a piece whose end the
    // cable leaving is known to pass above everything further on (CClearAhead), and stands
    // above that cable. Lays the bridge and says so; false, laying nothing, where the bridges
    // are not of that kind or nothing is known of the seabed further on.
    bool OverHollow(StateDef& s, double secant);

    // From a bridge landing on piece k at `land`, `arc` m along the cable: the run of hollows
    // ahead each bridged as OverHollow lays it, up to a piece whose end is known clear, all in
    // the one section that ends `sectionEnd` m along the cable. Kept for the lay's next hollows.
    bool ClearChain(size_t k, double land, double arc, double A, double w, double sectionEnd);

    const SeabedPathDef* m_Bed = nullptr;
    const MakeUpDef* m_MakeUp = nullptr;
    CClearAhead* m_Ahead = nullptr;
    // The hollows at the ends of pieces m_ChainFrom up to m_ChainUntil are bridged as
    // OverHollow lays them (see ClearChain).
    size_t m_ChainFrom = 0, m_ChainUntil = 0;
    StateDef m_S; // where laying goes on from
    bool m_Done = true;
    size_t m_Passes = 0;
    double m_H = 0.0;
    double m_Limit = 0.0;
    double m_ArcTotal = 0.0;
    double m_Arc = 0.0;
    size_t m_Piece = 0;
    bool m_Corner = false;
    // Laid from a support above the seabed (LayFrom): the support, and the V scale of the search.
    bool m_FromSupport = false;
    StateDef m_Support;
    double m_Scale = 1.0;
};
} // namespace detail
} // namespace cablechain
