// The search for the cable's lower end under one horizontal tension, over a plane or a seabed
// (CChainSearch). Inside the cable solver only; the map is in Detail.h.
#pragma once

#include "zuduzuro/cablechain/Detail.h"
#include "zuduzuro/cablechain/SeabedPath.h"
#include "zuduzuro/cablechain/LaidCable.h"
#include "zuduzuro/cablechain/Walk.h"

#include "zuduzuro/CableChain.h"

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace cablechain
{
namespace detail
{
// The search for one horizontal tension H: the state of the cable at support 2 that brings it to
// support 1's height, and the vertical force it then has at support 1.
class CChainSearch
{
public:
    // `keep`: the seabed's path is kept for searches over the same seabed after this one (a
    // seabed searched over once, as the slack anchor's cut ones are, would only push out those
    // searched over again).
    CChainSearch(const MakeUpDef& makeUp, double height1, double height2, double distance, double scale,
                 const SeabedDef* seabed = nullptr, double slope = 0.0, SearchStartDef* start = nullptr,
                 bool keep = true);
    // It may hold a reference to its own start.
    CChainSearch(const CChainSearch&) = delete;
    CChainSearch& operator=(const CChainSearch&) = delete;

    // A search that tries many horizontal tensions, none above `bound`, over a seabed given by
    // points: where the seabed needs no look further on is found once for all of them.
    void TryMany(double bound);

    // False when no state at support 2 reaches support 1 under this H. The searches ask again
    // for the H they settled on, and on the other branch for the same H: what was found for it
    // stands.
    bool SolveFor(double H);

    enum BRANCH
    {
        BRANCH_ANY,
        BRANCH_CLEAR, // hanging from support 2 clear of the seabed
        BRANCH_DOWN   // come down onto the seabed
    };
    void SetBranch(BRANCH branch) { m_Branch = branch; }
    // Support 2 hangs above a seabed.
    bool Hanging() const { return m_Bed && m_Height2 > m_Bed->Y[0]; }

    // The tension at support 1 of the last solve (kgf).
    double TopTension() const { return Norm(m_Lay.HEnd, m_Lay.VEnd); }
    // The horizontal tension at support 1 of the last solve (kgf).
    double TopHorizontal() const { return m_Lay.HEnd; }
    // The last solve's cable lies on (or just touches) the seabed.
    bool OnSeabed() const { return m_Lay.LyingAvailable && m_Lay.P >= m_Lay.VTouch; }
    // V at support 2 of the last solve.
    double V2() const { return OnSeabed() ? m_Lay.VTouch : m_Lay.P; }
    // The walk of the last solve, its stretches recorded.
    WalkDef Final(std::vector<StretchDef>* record) const { return Reach(m_Lay.P, record); }

private:
    // SolveFor over the cable laid under m_Lay.H.
    bool SolveOnLaid();

    // How near the inner searches close in on their roots (in V at support 2).
    double Tolerance() const { return 1e-10 * m_LieScale; }
    // The scale of the supports' heights, to which the walk's rounding of them is relative.
    double HeightScale() const { return 1.0 + std::fabs(m_Height1) + std::fabs(m_Height2); }

    // The height support 1 is missed by under m_Lay.H at p, the walk kept. Over a plane the cable
    // does not come down onto, a cable whose lowest point lies below the plane short of support
    // 1 has passed through the seabed: it misses by no less than that depth, so that no root
    // lies among such cables (where it turns back up to support 1 under a vertical tension
    // thousands of times its weight).
    double Miss(double p);

    // How far the lowest point of a walk over a plane the cable does not come down onto stands
    // above the plane, where it lies short of support 1 (or of where the walk ran away);
    // elsewhere infinity.
    double AbovePlane(const WalkDef& walk) const;

    // The root of Miss between where p gives the cable no shape at either end: false where
    // none is bracketed there.
    bool RootFromEnds();

    // The cable under m_Lay.H that reaches support 1 at m_Lay.P: false where it passes below the seabed
    // or runs away.
    bool Reached();

    WalkDef Start(double v2) const;

    WalkDef Reach(double p, std::vector<StretchDef>* record = nullptr) const;

    // The V at support 2 with which the cable comes down parallel to the seabed, touching it,
    // and whether that touchdown lies between the supports.
    void FindTouchdown();

    // Over a seabed given by points: laid from the anchor along the seabed, bridging its hollows,
    // as far as support 1 or the cable's end; leaving the anchor more steeply lifts it. From a
    // support above the seabed, laid from where the cable hanging from it first touches the seabed.
    void LayOnSeabed();

    // Over a plane: at support 2 where it stands on it, else where the cable hanging from support
    // 2 first comes down parallel to it.
    void TouchdownOnPlane();

    // The cable laid under one horizontal tension (over a plane, its touchdown) and the last
    // solve over it.
    struct LayDef
    {
        double H = std::numeric_limits<double>::quiet_NaN();
        CLaidCable Laid;
        bool LyingAvailable = false;
        double VTouch = 0.0;
        double LieMax = 0.0;
        // Above this V at support 2 the cable hanging from it passes below the seabed.
        double ClearBelow = std::numeric_limits<double>::infinity();
        // The last SolveFor's H, branch and outcome, and the V at support 2 it ended on with
        // the horizontal and vertical forces that reach support 1.
        double SolvedH = std::numeric_limits<double>::quiet_NaN();
        BRANCH SolvedBranch = BRANCH_ANY;
        bool Solved = false;
        double P = 0.0, VEnd = 0.0, HEnd = 0.0;
    };

    const MakeUpDef& m_MakeUp;
    const SeabedDef* m_Seabed;
    double m_Slope;
    // Shared with the searches over the same seabed before and after this one: a path, once
    // found, changes only in what it finds of itself as it is looked at.
    std::shared_ptr<const SeabedPathDef> m_Bed;
    CClearAhead m_Ahead;
    LayDef m_Lay;
    // Over a seabed of points, the lay under the tension tried before the last one: the searches
    // come back to it (the other branch at the first guess, then the root again), and laying
    // costs a solve's most.
    LayDef m_Tried;
    // The roots found under the last horizontal tensions, from which the next search starts:
    // this search's own, or those of the searches over this cable before it.
    SearchStartDef m_Own;
    SearchStartDef& m_Start;
    // The last walk SolveOnLaid took, and its p.
    WalkDef m_Last;
    double m_LastP = std::numeric_limits<double>::quiet_NaN();
    BRANCH m_Branch = BRANCH_ANY;
    double m_Height1;
    double m_Height2;
    double m_Distance;
    double m_FixedWeight = 0.0;
    double m_LieScale = 1.0;
    double m_Scale = 1.0;
    bool m_Touched = false; // the seabed laid on (or the touchdown) is m_Lay.H's
};
} // namespace detail
} // namespace cablechain
