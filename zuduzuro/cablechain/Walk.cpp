#include "zuduzuro/cablechain/Walk.h"
#include "zuduzuro/cablechain/Detail.h"
#include "zuduzuro/cablechain/LaidCable.h"

#include "zuduzuro/CableChain.h"

#include <algorithm>
#include <cmath>

namespace cablechain
{
namespace detail
{
namespace
{
// Keeps one stretch as walked: From/To as distances from support 2, the heights at both ends,
// the slope at the end nearer support 1 (rising towards support 2) and, for a catenary of
// weight w under its own horizontal tension, its parameter; turned into support 1's terms later.
void Note(WalkDef& walk, int kind, const StateDef& from, const StateDef& to, double weight)
{
    if (!walk.Record)
        return;
    StretchDef& s = walk.Record->emplace_back();
    s.nKind = kind;
    s.From = from.x;
    s.To = to.x;
    s.Height = to.y;
    s.ToHeight = from.y;
    s.Slope = to.V / to.H;
    s.A = weight > 0.0 ? to.H / weight : 0.0;
}

// The make-up as walked so far: where the walk stands, the cable taken from support 2, and the
// section it has come to and how much of it.
struct WalkedDef
{
    StateDef s;
    double arc = 0.0;
    int k = 0;
    double used = 0.0;
};

// Takes `length` m of the make-up; what there was of it.
double Consume(const MakeUpDef& m, WalkedDef& here, double length)
{
    double left = std::max(0.0, length);
    while (left > 0.0 && here.k < m.nPieces)
    {
        const double take = std::min(m.Piece[here.k].Length - here.used, left);
        here.used += take;
        left -= take;
        if (here.used >= m.Piece[here.k].Length)
        {
            ++here.k;
            here.used = 0.0;
        }
    }
    return std::max(0.0, length) - left;
}

// Over a seabed laid on: the cable laid from support 2 for the path walk.Lie, lying along
// the seabed and bridging its hollows, and leaving it where the path ends.
void LayOver(WalkDef& walk, const CLaidCable& laid, WalkedDef& here)
{
    const MakeUpDef& m = *walk.MakeUp;
    const double p = std::max(0.0, walk.Lie);
    double lain = 0.0;
    auto first = laid.Steps.begin();
    if (!walk.Record)
    {
        // The steps laid wholly inside the path: the walk stands where the last of them ends.
        first = std::upper_bound(laid.Steps.begin(), laid.Steps.end(), p,
                                 [](double path, const LaidStepDef& step) { return path < step.PathTo; });
        if (first != laid.Steps.begin())
        {
            const LaidStepDef& done = *(first - 1);
            here.s = done.To;
            here.arc = Consume(m, here, done.ArcTo);
            lain = done.LainTo;
        }
    }
    for (auto at = first; at != laid.Steps.end(); ++at)
    {
        const LaidStepDef& step = *at;
        if (step.PathFrom > p)
            break;
        const double part =
            step.PathTo > step.PathFrom ? std::min(1.0, (p - step.PathFrom) / (step.PathTo - step.PathFrom)) : 1.0;
        const StateDef from = here.s;
        switch (step.Kind)
        {
        case LaidStepDef::LIE: {
            const double along = Consume(m, here, (step.ArcTo - step.ArcFrom) * part);
            if (part >= 1.0)
            {
                here.s = step.To;
            }
            else
            {
                here.s = LyingTo(m, step.From, step.ArcFrom, step.Slope,
                            step.From.x + (step.To.x - step.From.x) * part);
            }
            here.arc += along;
            lain += along;
            Note(walk, STRETCH_LEVEL, from, here.s, 0.0);
            break;
        }
        case LaidStepDef::CREST:
        {
            // Turning over the crest, the tension's size unchanged.
            const double slopeFrom = -step.From.V / step.From.H, slopeTo = -step.To.V / step.To.H;
            here.s = part >= 1.0 ? step.To : Turned(step.From, slopeFrom + (slopeTo - slopeFrom) * part);
            break;
        }
        case LaidStepDef::BRIDGE:
        {
            // Hangs across, each section by its own weight.
            double left = step.ArcTo - step.ArcFrom;
            for (int pass = 0; left > 0.0 && here.k < m.nPieces && pass < kWalkPasses; ++pass)
            {
                const double w = m.Piece[here.k].Weight;
                const double take = std::min(m.Piece[here.k].Length - here.used, left);
                const StateDef before = here.s;
                Step(here.s.H, w, take, here.s);
                Note(walk, w == 0.0 ? STRETCH_LINE : STRETCH_CATENARY, before, here.s, w);
                Consume(m, here, take);
                left -= take;
                here.arc += take;
            }
            // Onto the seabed where the bridge was found to land.
            here.s = step.To;
            here.arc = step.ArcTo;
            break;
        }
        }
    }
    walk.LiftX = here.s.x;
    walk.LiftArc = here.arc;
    walk.Lain = lain;
}

// One walk from support 2 towards support 1 (Walk): where it stands, and the steps that take it
// on, piece by piece of the make-up.
class CWalker
{
public:
    explicit CWalker(WalkDef& walk)
        : m_Walk(walk), m_M(*walk.MakeUp), m_H(walk.H), m_ByDistance(walk.Distance >= 0.0),
          m_PendingLie(walk.Lie >= 0.0)
    {
        m_Here.s.y = walk.Height2;
        m_Here.s.V = walk.V2;
        m_Here.s.H = m_H;
    }

    void Run()
    {
        WalkDef& walk = m_Walk;
        StateDef& s = m_Here.s;
        if (walk.Laid && m_PendingLie)
        {
            // On the seabed at support 2: the cable lies from there.
            ReachBottom();
            Lie();
        }
        else if (s.V <= -m_H * walk.Slope)
        {
            // Rising from support 2 at once: support 2 is the lowest point, or the touchdown of a
            // cable lying from an anchor on the seabed.
            if (m_PendingLie)
            {
                ReachBottom();
                Lie();
            }
            else
            {
                m_BeforeBottom = false;
            }
        }
        for (int pass = 0;
             pass < kWalkPasses && m_Here.k < m_M.nPieces && !(m_ByDistance && s.x >= walk.Distance); ++pass)
        {
            if (!StepPiece())
                break;
        }
        walk.End = s;
        walk.Arc = m_Here.arc;
    }

private:
    void ReachBottom()
    {
        m_Walk.bBottom = true;
        m_Walk.Bottom = m_Here.s;
        m_Walk.BottomArc = m_Here.arc;
        m_BeforeBottom = false;
    }

    // Lies on the seabed: the make-up runs on along it, leaving it tangent to it (V = 0 on a
    // level one).
    void Lie()
    {
        m_PendingLie = false;
        if (m_Walk.Laid)
        {
            LayOver(m_Walk, *m_Walk.Laid, m_Here);
            m_H = m_Here.s.H;
            return;
        }
        const WalkDef& walk = m_Walk;
        StateDef& s = m_Here.s;
        double length = walk.Lie;
        if (m_ByDistance)
            length = std::min(length, (walk.Distance - s.x) * std::sqrt(1.0 + walk.Slope * walk.Slope));
        const double arc = m_Here.arc;
        const double laid = Consume(m_M, m_Here, length);
        const StateDef from = s;
        const double secant = Norm(1.0, walk.Slope);
        s.x += laid / secant;
        s.y = walk.Slope * s.x;
        // Lying on the sloping plane the tension changes by the weight times the rise.
        const double tension = m_H * secant + TensionRise(m_M, arc, arc + laid, laid * walk.Slope / secant);
        m_H = std::max(tension, 1e-9 * m_H) / secant;
        s.H = m_H;
        s.V = -m_H * walk.Slope;
        m_Here.arc = arc + laid;
        Note(m_Walk, STRETCH_LEVEL, from, s, 0.0);
        m_Walk.LiftX = s.x;
        m_Walk.LiftArc = m_Here.arc;
    }

    // The rest of the make-up's piece the walk stands on, or as much of it as reaches the
    // distance or comes down parallel to the seabed. False where the walk can go no further.
    bool StepPiece()
    {
        WalkDef& walk = m_Walk;
        StateDef& s = m_Here.s;
        const PieceDef& piece = m_M.Piece[m_Here.k];
        const double w = piece.Weight;
        double length = piece.Length - m_Here.used;
        bool toBottom = false;
        bool toDistance = false;
        if (m_ByDistance)
        {
            StateDef trial = s;
            if (std::isfinite(length))
                Step(m_H, w, length, trial);
            if (!std::isfinite(length) || trial.x >= walk.Distance)
            {
                length = std::min(length, LengthForRun(m_H, w, walk.Distance - s.x, s));
                toDistance = true;
            }
        }
        // The cable comes down parallel to the seabed beneath it: its lowest point over a level one.
        const double parallel = -m_H * walk.Slope;
        if (!walk.bBottom && w > 0.0 && s.V > parallel && (s.V - parallel) / w <= length)
        {
            length = (s.V - parallel) / w;
            toBottom = true;
            toDistance = false;
        }
        if (!std::isfinite(length))
            return false; // a free line that never comes down: nothing more to walk
        const StateDef from = s;
        Step(m_H, w, length, s);
        // A run cut to the distance ends on it (no rounding left for another pass to chase).
        if (toDistance && std::fabs(s.y) < kRunaway && walk.Distance - s.x < 1e-6 * (1.0 + walk.Distance))
            s.x = walk.Distance;
        // Mean weights are of the cable that weighs: a weightless line is left out of them.
        if (w > 0.0)
        {
            (m_BeforeBottom ? walk.WeighedBefore : walk.WeighedAfter) += w * length;
            (m_BeforeBottom ? walk.ArcBefore : walk.ArcAfter) += length;
        }
        m_Here.used += length;
        m_Here.arc += length;
        if (toBottom)
        {
            s.V = parallel;
            if (m_PendingLie)
                s.y = walk.Slope * s.x; // the search put this point on the seabed
        }
        Note(walk, w == 0.0 ? STRETCH_LINE : STRETCH_CATENARY, from, s, w);
        if (toBottom)
        {
            ReachBottom();
            if (m_PendingLie)
                Lie();
        }
        if (m_Here.k < m_M.nPieces && m_Here.used >= m_M.Piece[m_Here.k].Length)
        {
            ++m_Here.k;
            m_Here.used = 0.0;
        }
        if (!(std::fabs(s.y) < kRunaway) || !std::isfinite(s.x))
        {
            walk.bRunaway = true;
            s.y = s.y > 0.0 ? kRunaway : -kRunaway;
            if (!std::isfinite(s.x))
                s.x = 0.0;
            return false;
        }
        return true;
    }

    WalkDef& m_Walk;
    const MakeUpDef& m_M;
    double m_H; // support 2's, and past the seabed that of the cable leaving it
    const bool m_ByDistance;
    bool m_PendingLie;
    bool m_BeforeBottom = true;
    WalkedDef m_Here;
};
} // namespace

void Walk(WalkDef& walk)
{
    CWalker(walk).Run();
}
} // namespace detail
} // namespace cablechain
