// The search over horizontal tensions for the one that gives the top tension asked for, and the
// chain lying slack to its anchor (Solve, CSlackAnchor, WithSlack). Inside the cable solver only;
// the map is in Detail.h.
#pragma once

#include "zuduzuro/cablechain/ChainSearch.h"

#include "zuduzuro/CableChain.h"

#include <cmath>
#include <memory>
#include <vector>

namespace cablechain
{
namespace detail
{
bool Usable(const MakeUpDef& m, double tension, double height1, double height2);

ChainSolutionDef Settled(const CChainSearch& search, const MakeUpDef& makeUp, double H, double height1,
                         double height2);

// The most tension (kgf) a cable of fixed pieces can lose lying from support 2, `height2` m up,
// down the seabed beneath it (`seabed`, or the plane rising `slope` m a metre towards support 1)
// no farther out than its length: its heaviest piece's weight times the seabed's fall there.
double LyingLoss(const MakeUpDef& makeUp, double height2, const SeabedDef* seabed, double slope);

// Whether the top tension can fall as the horizontal one grows, so that one tension may hold
// several shapes: only where the sections differ in weight.
bool SeveralShapes(const MakeUpDef& makeUp);

// `hint`: support 2's horizontal tension of a cable like this one (over the seabed's outline),
// from which the search starts; 0 for none. `rate` as for RootNear.
ChainSolutionDef Solve(const MakeUpDef& makeUp, double tension, double height1, double height2,
                       double distance, const SeabedDef* seabed = nullptr, double slope = 0.0,
                       double hint = 0.0, double* rate = nullptr);

// A cable of fixed sections between supports `height1` and `height2` m above the seabed beneath
// (`seabed`, or the plane rising `slope` m a metre towards support 1) under the horizontal tension
// `horizontal` at support 1, as SolveByHorizontal and SolveOnSeabedByHorizontal state: support 2's
// horizontal tension is searched for from `guess` (else support 1's), its first step at the rate
// `rateKept` holds where given (which takes this search's), the inner searches starting where
// `start` says.
ChainSolutionDef ByHorizontal(const MakeUpDef& makeUp, double horizontal, double height1, double height2,
                              const SeabedDef* seabed, double slope, double guess = 0.0,
                              double* rateKept = nullptr, SearchStartDef* start = nullptr);

// Where the anchor's cable runs out of tension lying along the seabed (see CableChain.h), it
// lies slack from there to the anchor, held by the seabed. The cable from the fairlead to that
// point is the same cable anchored there with no pull, less the slack length: found by the
// point x (m from the anchor) at which a cable anchored so reaches support 1 with the tension
// (or the horizontal tension) asked for. Support 2 is an anchor on the seabed: a plane rising
// `slope` m a metre towards support 1 from height 0, or a seabed of points.
class CSlackAnchor
{
public:
    CSlackAnchor(const MakeUpDef& makeUp, double height1, double distance, const SeabedDef* seabed,
                 double slope, double scale);

    // Only a seabed somewhere rising towards support 1 takes tension from the cable lying down
    // it towards the anchor, and only as much as the cable gains climbing from there: from no
    // tension at the slack point it gains w a metre it rises and loses w a metre it falls, each
    // piece no more than the heights the cable spans (the seabed's under it and support 1's), so
    // that support 1 holds no more than the pieces' weights times that (the last piece's and each
    // fall of weight from one piece to the next): no more than `target`, as Solve takes it (a
    // cable held taut by tens of tonnes over a seabed a few metres rough runs slack nowhere).
    bool CanRunSlack(double target) const;

    // The cable whose tension runs out x m from the anchor under support 1's `target`: the
    // tension at support 1, or (`byHorizontal`) its horizontal tension. Unsolved where none
    // holds.
    ChainSolutionDef Solve(double target, bool byHorizontal);

private:
    // Support 2's horizontal tension for a cable with no pull there: next to none.
    double Least() const { return 1e-9 * m_Scale; }

    double HeightAt(double x) const { return m_Seabed ? m_Seabed->HeightAt(x) : m_Slope * x; }

    // The seabed's points, from the anchor, where those of the seabed of points end.
    std::vector<double> PointsTo(double x) const;

    // The seabed's path from the anchor to x (m).
    double PathTo(double x) const;

    // How far from the anchor the cable can run slack: to support 1 by distance, or as far as
    // the fixed make-up lies along the seabed.
    double Reach() const;

    // The cable anchored x m from the anchor with the slack length taken off the make-up's
    // start: false where nothing of the make-up is left.
    bool Anchor(double x);

    double Reached() const { return m_ByHorizontal ? m_Search->TopHorizontal() : m_Search->TopTension(); }

    // How much more than asked support 1 holds with no pull x m from the anchor: below zero the
    // cable there is still tensioned. NaN where no such cable holds.
    double Miss(double x);

    // Between `slack` (a miss fSlack >= 0) and `none` (no shape) nearer support 1: the point
    // where the cable runs out of tension, where a tensioned stretch is found there by halving.
    double TensionedBefore(double slack, double fSlack, double none);

    // The whole cable: `rest` from support 1 to the slack point, then the slack length lying
    // along the seabed to the anchor, a stretch for each piece of it.
    ChainSolutionDef Laid(double x, ChainSolutionDef rest) const;

    const MakeUpDef& m_MakeUp;
    const SeabedDef* m_Seabed;
    double m_Slope, m_Height1, m_Distance, m_Scale;
    // The seabed's points from the anchor (PointsTo) and its path to each, summed by Solve.
    std::vector<double> m_PathAt, m_Path;
    double m_Target = 0.0;
    bool m_ByHorizontal = false;
    // The cable anchored at the slack point last tried, and the search over it.
    double m_X = 0.0, m_Slack = 0.0, m_RestHeight1 = 0.0, m_RestHeight2 = 0.0;
    MakeUpDef m_Rest;
    SeabedDef m_Bed;
    std::unique_ptr<CChainSearch> m_Search;
};

// A solve of an anchor's cable, laid slack from where its tension runs out where no cable with
// pull at the anchor holds (see CableChain.h).
template <typename S>
ChainSolutionDef WithSlack(S&& solve, const MakeUpDef& makeUp, double target, bool byHorizontal,
                           double height1, double distance, const SeabedDef* seabed, double slope)
{
    ChainSolutionDef solution = solve();
    if (solution.bSolved || !Usable(makeUp, target, height1, 0.0) || !std::isfinite(slope))
        return solution;
    CSlackAnchor slack(makeUp, height1, distance, seabed, slope, target);
    if (!slack.CanRunSlack(target))
        return solution;
    return slack.Solve(target, byHorizontal);
}
} // namespace detail
} // namespace cablechain
