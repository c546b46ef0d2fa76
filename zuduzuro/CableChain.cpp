#include "zuduzuro/CableChain.h"

#include "zuduzuro/RootFinding.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace cablechain
{
namespace
{
// A height this far from the seabed means the trial cable ran off (a horizontal tension far too
// small for the span): the walk stops there, which keeps every figure finite.
constexpr double kRunaway = 1e150;
// Doublings of a bracket before the search for it gives up.
constexpr int kBracketDoublings = 200;
// Steps of one walk at most: each section needs one or two, a run cut short by the guard
// against overflow a few more.
constexpr int kWalkPasses = 64;

// A point on the cable as the walk from support 2 reaches it: horizontal distance from support 2
// (m), height above the seabed (m), and V, the vertical force of the cable there, positive while
// the cable goes down in the walk's direction (kgf).
struct StateDef
{
    double x = 0.0;
    double y = 0.0;
    double V = 0.0;
};

// One step of `length` m of cable of weight w under horizontal tension H. Written with sums
// rather than differences of the tensions so that a nearly straight (taut or weightless) stretch
// loses nothing to cancellation.
void Step(double H, double w, double length, StateDef& s)
{
    const double vs = s.V;
    const double ts = std::hypot(H, vs);
    if (w == 0.0)
    {
        s.x += length * H / ts;
        s.y -= length * vs / ts;
        return;
    }
    const double ve = vs - w * length;
    const double te = std::hypot(H, ve);
    s.y -= length * (vs + ve) / (ts + te);
    // asinh(vs/H) − asinh(ve/H) = asinh(w·length·k/(ts + te)), with k free of cancellation.
    double k;
    if (vs * ve > 0.0)
        k = 1.0 + (vs * vs + ve * ve + H * H) / (ts * te + vs * ve);
    else
        k = (H * H + ts * te - vs * ve) / (H * H);
    s.x += (H / w) * std::asinh(w * length * k / (ts + te));
    s.V = ve;
}

// Metres of a lying cable's parameter that a change of the seabed's slope by 1 takes: at a
// crest the cable may leave the seabed at any angle between those of the seabed either side,
// and the parameter passes through them there, so that the cable moves without a jump.
constexpr double kCrestPath = 100.0;

// Where cable laid along a seabed from support 2 comes to: laid for a path (each metre of
// seabed a metre of path, each crest or hollow kCrestPath per unit change of slope), its
// distance and arc. Slope: the seabed's, or at a point where it bends the angle the cable leaves
// it with (dy/dx, positive rising towards support 1).
struct LaidDef
{
    double X = 0.0;
    double Arc = 0.0;
    double Slope = 0.0;
};

double SlopeOf(const SeabedDef& seabed, size_t j)
{
    const size_t n = seabed.X.size();
    if (n < 2)
        return 0.0;
    j = std::min(j, n - 2);
    const double run = seabed.X[j + 1] - seabed.X[j];
    return run > 0.0 ? (seabed.Y[j + 1] - seabed.Y[j]) / run : 0.0;
}

// The piece of the seabed that x lies on, or begins at: the last one past its end.
size_t PieceAt(const SeabedDef& seabed, double x)
{
    const size_t n = seabed.X.size();
    if (n < 2)
        return 0;
    const auto above = std::upper_bound(seabed.X.begin(), seabed.X.end(), x);
    const size_t k = above == seabed.X.begin() ? 0 : static_cast<size_t>(above - seabed.X.begin()) - 1;
    return std::min(k, n - 2);
}

// The seabed's lengths from support 2, found once for a search: the arc and the path (arc and
// crests) to the start of each piece, and where each piece's own path starts past its crest.
struct SeabedPathDef
{
    const SeabedDef* Seabed = nullptr;
    std::vector<double> Arc;       // to each point
    std::vector<double> PieceFrom; // the path where each piece starts, past the crest before it

    explicit SeabedPathDef(const SeabedDef& seabed) : Seabed(&seabed)
    {
        const size_t n = seabed.X.size();
        Arc.assign(n, 0.0);
        PieceFrom.assign(n > 1 ? n - 1 : 1, 0.0);
        for (size_t j = 1; j < n; ++j)
        {
            Arc[j] = Arc[j - 1] + std::hypot(seabed.X[j] - seabed.X[j - 1], seabed.Y[j] - seabed.Y[j - 1]);
            if (j < n - 1)
                PieceFrom[j] = PieceFrom[j - 1] + (Arc[j] - Arc[j - 1]) +
                               std::fabs(SlopeOf(seabed, j) - SlopeOf(seabed, j - 1)) * kCrestPath;
        }
    }

    // The arc from support 2 to x.
    double ArcTo(double x) const
    {
        const SeabedDef& s = *Seabed;
        if (s.X.size() < 2)
            return x;
        const size_t j = PieceAt(s, x);
        const double g = SlopeOf(s, j);
        return Arc[j] + (x - s.X[j]) * std::sqrt(1.0 + g * g);
    }

    // Where `arc` of seabed from support 2 ends.
    double XForArc(double arc) const
    {
        const SeabedDef& s = *Seabed;
        if (s.X.size() < 2)
            return arc;
        const auto above = std::upper_bound(Arc.begin(), Arc.end(), arc);
        size_t j = above == Arc.begin() ? 0 : static_cast<size_t>(above - Arc.begin()) - 1;
        j = std::min(j, s.X.size() - 2);
        const double g = SlopeOf(s, j);
        return s.X[j] + (arc - Arc[j]) / std::sqrt(1.0 + g * g);
    }
};

// Cable laid from support 2 along the seabed for `path`, no further than `limitX` nor than
// `arcLeft` metres of cable.
LaidDef Lay(const SeabedPathDef& lengths, double path, double limitX, double arcLeft)
{
    const SeabedDef& seabed = *lengths.Seabed;
    LaidDef laid;
    path = std::max(0.0, path);
    double x = 0.0, slope = 0.0;
    if (seabed.X.size() < 2)
    {
        x = path;
    }
    else
    {
        const std::vector<double>& from = lengths.PieceFrom;
        const auto above = std::upper_bound(from.begin(), from.end(), path);
        const size_t j = above == from.begin() ? 0 : static_cast<size_t>(above - from.begin()) - 1;
        const double g = SlopeOf(seabed, j);
        const double along = path - from[j];
        const bool last = j + 2 >= seabed.X.size();
        const double arc = last ? std::numeric_limits<double>::infinity() : lengths.Arc[j + 1] - lengths.Arc[j];
        slope = g;
        if (along < arc)
        {
            x = seabed.X[j] + along / std::sqrt(1.0 + g * g);
        }
        else
        {
            // In the crest at the piece's end: the cable leaves at an angle between the two.
            const double next = SlopeOf(seabed, j + 1);
            const double crest = std::fabs(next - g) * kCrestPath;
            x = seabed.X[j + 1];
            slope = crest > 0.0 ? g + (next - g) * std::min(1.0, (along - arc) / crest) : next;
        }
    }
    // Cut short at support 1, or where the cable runs out, leaving tangent to the seabed there.
    const double cut = std::min(limitX, lengths.XForArc(std::max(0.0, arcLeft)));
    if (cut < x)
    {
        x = std::max(0.0, cut);
        slope = SlopeOf(seabed, PieceAt(seabed, x));
    }
    laid.X = x;
    laid.Arc = lengths.ArcTo(x);
    laid.Slope = slope;
    return laid;
}

// The cable needed for the walk to run `dx` m further horizontally from `s` (m).
double LengthForRun(double H, double w, double dx, const StateDef& s)
{
    const double ts = std::hypot(H, s.V);
    if (w == 0.0)
        return dx * ts / H;
    // V after the run: V·cosh β − T·sinh β with β = w·dx/H, held where it would overflow.
    const double beta = std::min(w * dx / H, 300.0);
    const double gap = s.V > 0.0 ? H * H / (ts + s.V) : ts - s.V; // T − V, without cancellation
    const double ve = -gap * std::cosh(beta) + ts * std::exp(-beta);
    return (s.V - ve) / w;
}

// The make-up walked from support 2: each section in turn, with an optional stretch lying on
// the seabed where the cable first comes down parallel to it (there it touches the seabed), or
// from support 2 where that stands on the seabed.
struct WalkDef
{
    const MakeUpDef* MakeUp = nullptr;
    const SeabedPathDef* Seabed = nullptr; // support 2 stands on it; null: a plane through 0
    double Slope = 0.0; // of that plane, rising towards support 1 (m per m)
    double H = 0.0;
    double Height2 = 0.0;
    double V2 = 0.0;
    double Lie = -1.0;            // metres lying (and crests passed); below 0: none
    double Distance = -1.0;       // walk this far horizontally; below 0: the whole make-up
    StretchDef* Record = nullptr; // when given, the stretches walked, in the walk's own terms
    int* pRecorded = nullptr;

    // Results.
    StateDef End;
    double Arc = 0.0;
    bool bBottom = false; // came down parallel to the seabed: the lowest point, or the touchdown
    StateDef Bottom;
    double BottomArc = 0.0;
    double LiftX = 0.0, LiftArc = 0.0;           // where the lying stretch ends
    double LiftRun = 0.0;                        // its horizontal run
    double WeighedBefore = 0.0, ArcBefore = 0.0; // w·length and length from support 2 to the bottom
    double WeighedAfter = 0.0, ArcAfter = 0.0;   // ... from the bottom or lift-off to the end
    bool bRunaway = false;
};

// Keeps one stretch as walked: From/To as distances from support 2, the heights at both ends,
// V at the end nearer support 1 and the stretch's weight, turned into support 1's terms later.
void Note(WalkDef& walk, int kind, const StateDef& from, const StateDef& to, double weight)
{
    if (!walk.Record || *walk.pRecorded >= kMaxStretches)
        return;
    StretchDef& s = walk.Record[(*walk.pRecorded)++];
    s.nKind = kind;
    s.From = from.x;
    s.To = to.x;
    s.Height = to.y;
    s.ToHeight = from.y;
    s.Slope = to.V;
    s.A = weight;
}

void Walk(WalkDef& walk)
{
    const MakeUpDef& m = *walk.MakeUp;
    const double H = walk.H;
    const bool byDistance = walk.Distance >= 0.0;
    bool pendingLie = walk.Lie >= 0.0;
    bool beforeBottom = true;
    StateDef s;
    s.y = walk.Height2;
    s.V = walk.V2;
    double arc = 0.0;
    int k = 0;
    double used = 0.0;

    const auto reachBottom = [&]() {
        walk.bBottom = true;
        walk.Bottom = s;
        walk.BottomArc = arc;
        beforeBottom = false;
    };
    // Lies on the seabed: the make-up runs on along it, leaving it tangent to it (V = 0 on a
    // level one).
    const auto lie = [&]() {
        pendingLie = false;
        double length = walk.Lie;
        double liftSlope = 0.0;
        if (walk.Seabed)
        {
            double arcLeft = 0.0;
            for (int i = k; i < m.nPieces; ++i)
                arcLeft += m.Piece[i].Length - (i == k ? used : 0.0);
            const LaidDef laid =
                Lay(*walk.Seabed, walk.Lie, byDistance ? walk.Distance : std::numeric_limits<double>::infinity(),
                    arcLeft);
            length = laid.Arc;
            liftSlope = laid.Slope;
            walk.LiftRun = laid.X - s.x;
        }
        else if (byDistance)
        {
            length = std::min(length, (walk.Distance - s.x) * std::sqrt(1.0 + walk.Slope * walk.Slope));
        }
        double left = std::max(0.0, length);
        while (left > 0.0 && k < m.nPieces)
        {
            const double take = std::min(m.Piece[k].Length - used, left);
            used += take;
            left -= take;
            if (used >= m.Piece[k].Length)
            {
                ++k;
                used = 0.0;
            }
        }
        const StateDef from = s;
        const double laid = std::max(0.0, length) - left;
        if (walk.Seabed)
        {
            s.x += walk.LiftRun;
            s.y = walk.Seabed->Seabed->HeightAt(s.x);
            s.V = -walk.H * liftSlope;
        }
        else
        {
            s.x += laid / std::sqrt(1.0 + walk.Slope * walk.Slope);
            s.y = walk.Slope * s.x;
            s.V = -walk.H * walk.Slope;
        }
        arc += laid;
        Note(walk, STRETCH_LEVEL, from, s, 0.0);
        walk.LiftX = s.x;
        walk.LiftArc = arc;
    };

    if (walk.Seabed && pendingLie)
    {
        // On the seabed at support 2: the cable lies from there.
        reachBottom();
        lie();
    }
    else if (s.V <= -H * walk.Slope)
    {
        // Rising from support 2 at once: support 2 is the lowest point, or the touchdown of a
        // cable lying from an anchor on the seabed.
        if (pendingLie)
        {
            reachBottom();
            lie();
        }
        else
        {
            beforeBottom = false;
        }
    }
    for (int pass = 0; pass < kWalkPasses && k < m.nPieces && !(byDistance && s.x >= walk.Distance); ++pass)
    {
        const PieceDef& piece = m.Piece[k];
        const double w = piece.Weight;
        double length = piece.Length - used;
        bool toBottom = false;
        bool toDistance = false;
        if (byDistance)
        {
            StateDef trial = s;
            if (std::isfinite(length))
                Step(H, w, length, trial);
            if (!std::isfinite(length) || trial.x >= walk.Distance)
            {
                length = std::min(length, LengthForRun(H, w, walk.Distance - s.x, s));
                toDistance = true;
            }
        }
        // The cable comes down parallel to the seabed beneath it: its lowest point over a level one.
        const double parallel = -H * walk.Slope;
        if (!walk.bBottom && w > 0.0 && s.V > parallel && (s.V - parallel) / w <= length)
        {
            length = (s.V - parallel) / w;
            toBottom = true;
            toDistance = false;
        }
        if (!std::isfinite(length))
            break; // a free line that never comes down: nothing more to walk
        const StateDef from = s;
        Step(H, w, length, s);
        // A run cut to the distance ends on it (no rounding left for another pass to chase).
        if (toDistance && std::fabs(s.y) < kRunaway && walk.Distance - s.x < 1e-6 * (1.0 + walk.Distance))
            s.x = walk.Distance;
        // Mean weights are of the cable that weighs: a weightless line is left out of them.
        if (w > 0.0)
        {
            (beforeBottom ? walk.WeighedBefore : walk.WeighedAfter) += w * length;
            (beforeBottom ? walk.ArcBefore : walk.ArcAfter) += length;
        }
        used += length;
        arc += length;
        if (toBottom)
        {
            s.V = parallel;
            if (pendingLie)
                s.y = walk.Slope * s.x; // the search put this point on the seabed
        }
        Note(walk, w == 0.0 ? STRETCH_LINE : STRETCH_CATENARY, from, s, w);
        if (toBottom)
        {
            reachBottom();
            if (pendingLie)
                lie();
        }
        if (k < m.nPieces && used >= m.Piece[k].Length)
        {
            ++k;
            used = 0.0;
        }
        if (!(std::fabs(s.y) < kRunaway) || !std::isfinite(s.x))
        {
            walk.bRunaway = true;
            s.y = s.y > 0.0 ? kRunaway : -kRunaway;
            if (!std::isfinite(s.x))
                s.x = 0.0;
            break;
        }
    }
    walk.End = s;
    walk.Arc = arc;
}

// The search for one horizontal tension H: the state of the cable at support 2 that brings it to
// support 1's height, and the vertical force it then has at support 1.
class CChainSearch
{
public:
    CChainSearch(const MakeUpDef& makeUp, double height1, double height2, double distance, double scale,
                 const SeabedDef* seabed = nullptr, double slope = 0.0)
        : m_MakeUp(makeUp), m_Seabed(seabed), m_Slope(slope), m_Height1(height1), m_Height2(height2),
          m_Distance(distance)
    {
        if (seabed)
            m_Path = std::make_unique<SeabedPathDef>(*seabed);
        for (int i = 0; i < makeUp.nPieces; ++i)
        {
            if (std::isfinite(makeUp.Piece[i].Length))
                m_FixedWeight += makeUp.Piece[i].Weight * makeUp.Piece[i].Length;
            m_LieScale = std::max(m_LieScale, makeUp.Piece[i].Weight);
        }
        m_Scale = std::max({scale, m_FixedWeight, 1.0});
    }

    // False when no state at support 2 reaches support 1 under this H.
    bool SolveFor(double H)
    {
        m_H = H;
        FindTouchdown();
        // The parameter p runs over V at support 2 up to the state that touches the seabed, then
        // on over the length lying (at the heaviest section's weight a metre): the height reached
        // at support 1 falls as p grows.
        const auto miss = [this](double p) { return Reach(p).End.y - m_Height1; };
        double hi = m_LyingAvailable ? m_VTouch + m_LieMax * m_LieScale : m_Scale;
        double fhi = miss(hi);
        for (int i = 0; !m_LyingAvailable && fhi > 0.0 && i < kBracketDoublings; ++i)
        {
            hi *= 2.0;
            fhi = miss(hi);
        }
        double lo = -m_Scale;
        double flo = miss(lo);
        for (int i = 0; flo < 0.0 && i < kBracketDoublings; ++i)
        {
            lo *= 2.0;
            flo = miss(lo);
        }
        if (!(flo >= 0.0 && fhi <= 0.0))
            return false;
        m_P = BrentRoot(miss, lo, hi, flo, fhi, 1e-10 * m_LieScale);
        const WalkDef walk = Reach(m_P);
        m_VEnd = walk.End.V;
        return !walk.bRunaway;
    }

    // The tension at support 1 of the last solve (kgf).
    double TopTension() const { return std::hypot(m_H, m_VEnd); }
    // The last solve's cable lies on (or just touches) the seabed.
    bool OnSeabed() const { return m_LyingAvailable && m_P >= m_VTouch; }
    // V at support 2 of the last solve.
    double V2() const { return OnSeabed() ? m_VTouch : m_P; }
    // The walk of the last solve, its stretches recorded.
    WalkDef Final(StretchDef* record, int* pRecorded) const { return Reach(m_P, record, pRecorded); }

private:
    WalkDef Start(double v2) const
    {
        WalkDef walk;
        walk.MakeUp = &m_MakeUp;
        walk.Seabed = m_Path.get();
        walk.Slope = m_Slope;
        walk.H = m_H;
        walk.Height2 = m_Height2;
        walk.V2 = v2;
        return walk;
    }

    WalkDef Reach(double p, StretchDef* record = nullptr, int* pRecorded = nullptr) const
    {
        WalkDef walk = Start(p);
        walk.Distance = m_Distance;
        walk.Record = record;
        walk.pRecorded = pRecorded;
        if (m_LyingAvailable && p >= m_VTouch)
        {
            walk.V2 = m_VTouch;
            walk.Lie = (p - m_VTouch) / m_LieScale;
        }
        Walk(walk);
        return walk;
    }

    // The V at support 2 with which the cable comes down parallel to the seabed, touching it,
    // and whether that touchdown lies between the supports.
    void FindTouchdown()
    {
        m_LyingAvailable = false;
        m_VTouch = 0.0;
        m_LieMax = 0.0;
        const double total = m_MakeUp.FixedLength();
        if (m_Seabed)
        {
            // Tangent to the seabed at the anchor; rising from it more steeply lifts it. The
            // lying stretch reaches at most support 1 or the cable's end, along every slope and
            // through every bend of the seabed.
            m_LyingAvailable = true;
            m_VTouch = -m_H * SlopeOf(*m_Seabed, 0);
            const double reach = m_Distance >= 0.0 ? m_Distance : total;
            double bends = 0.0, steepest = 0.0;
            for (size_t j = 0; j + 1 < m_Seabed->X.size(); ++j)
            {
                steepest = std::max(steepest, std::fabs(SlopeOf(*m_Seabed, j)));
                if (j + 2 < m_Seabed->X.size() && m_Seabed->X[j + 1] < reach)
                    bends += std::fabs(SlopeOf(*m_Seabed, j + 1) - SlopeOf(*m_Seabed, j)) * kCrestPath;
            }
            m_LieMax = reach * std::sqrt(1.0 + steepest * steepest) + bends + 1.0;
            return;
        }
        if (m_Height2 <= 0.0)
        {
            m_LyingAvailable = true;
            m_VTouch = -m_H * m_Slope;
            m_LieMax = m_Distance >= 0.0 ? m_Distance * std::sqrt(1.0 + m_Slope * m_Slope) : total;
            return;
        }
        // The drop from support 2 to where the cable runs parallel to the seabed, less the
        // seabed's own (0 when it never does); it grows with V.
        const auto drop = [this](double v2) {
            WalkDef walk = Start(v2);
            Walk(walk);
            return walk.bBottom ? m_Height2 - (walk.Bottom.y - m_Slope * walk.Bottom.x) : 0.0;
        };
        const PieceDef& last = m_MakeUp.Piece[m_MakeUp.nPieces - 1];
        // All the cable's weight at support 2 brings the cable parallel to the seabed at its very
        // end, where the rounding of the walk decides whether it is reached: a hair less keeps
        // it inside.
        const double parallel = -m_H * m_Slope, lo = std::min(0.0, parallel);
        double hi = parallel + m_FixedWeight * (1.0 - 1e-12);
        if (m_MakeUp.HasFree() && last.Weight > 0.0)
        {
            hi = std::max(hi, m_Scale);
            for (int i = 0; drop(hi) < m_Height2 && i < kBracketDoublings; ++i)
                hi *= 2.0;
        }
        if (!(hi > lo) || drop(hi) < m_Height2)
            return; // the cable never comes down to the seabed
        const auto miss = [&](double v2) { return drop(v2) - m_Height2; };
        m_VTouch = BrentRoot(miss, lo, hi, -m_Height2, miss(hi), 1e-10 * m_LieScale);
        WalkDef walk = Start(m_VTouch);
        Walk(walk);
        if (!walk.bBottom)
            return;
        if (m_Distance >= 0.0)
        {
            m_LyingAvailable = walk.Bottom.x < m_Distance;
            m_LieMax = (m_Distance - walk.Bottom.x) * std::sqrt(1.0 + m_Slope * m_Slope);
        }
        else
        {
            m_LyingAvailable = walk.BottomArc < total;
            m_LieMax = total - walk.BottomArc;
        }
    }

    const MakeUpDef& m_MakeUp;
    const SeabedDef* m_Seabed;
    double m_Slope;
    std::unique_ptr<SeabedPathDef> m_Path;
    double m_Height1;
    double m_Height2;
    double m_Distance;
    double m_FixedWeight = 0.0;
    double m_LieScale = 1.0;
    double m_Scale = 1.0;
    double m_H = 0.0;
    bool m_LyingAvailable = false;
    double m_VTouch = 0.0;
    double m_LieMax = 0.0;
    double m_P = 0.0;
    double m_VEnd = 0.0;
};

bool Usable(const MakeUpDef& m, double tension, double height1, double height2)
{
    if (!(tension > 0.0) || !std::isfinite(tension) || !std::isfinite(height1) || !std::isfinite(height2))
        return false;
    if (m.nPieces <= 0)
        return false;
    for (int i = 0; i < m.nPieces; ++i)
    {
        const PieceDef& p = m.Piece[i];
        if (!(p.Weight >= 0.0) || !std::isfinite(p.Weight) || !(p.Length > 0.0))
            return false;
        if (!std::isfinite(p.Length) && i != m.nPieces - 1)
            return false;
    }
    return true;
}

ChainSolutionDef Settled(const CChainSearch& search, const MakeUpDef& makeUp, double H, double height1,
                         double height2);

// Whether the top tension can fall as the horizontal one grows, so that one tension may hold
// several shapes: only where the sections differ in weight.
bool SeveralShapes(const MakeUpDef& makeUp)
{
    for (int i = 1; i < makeUp.nPieces; ++i)
        if (makeUp.Piece[i].Weight != makeUp.Piece[0].Weight)
            return true;
    return false;
}

// The highest point of f between a and b found by golden sections, stopping at the first that
// reaches zero: where the sampled f peaks below zero a fold may still rise through it between
// the samples. A failed solve (NaN) counts as the lowest.
struct PeakDef
{
    double At = 0.0;
    double Miss = -std::numeric_limits<double>::infinity();
};

template <typename F> PeakDef ClimbPeak(F&& f, double a, double b)
{
    constexpr int kGoldenPasses = 40;
    const double ratio = (std::sqrt(5.0) - 1.0) / 2.0;
    PeakDef peak;
    const auto value = [&](double x) {
        const double v = f(x);
        const double kept = std::isnan(v) ? -std::numeric_limits<double>::infinity() : v;
        if (kept > peak.Miss)
        {
            peak.At = x;
            peak.Miss = kept;
        }
        return kept;
    };
    double x1 = b - ratio * (b - a), x2 = a + ratio * (b - a);
    double f1 = value(x1), f2 = value(x2);
    // Near its top a smooth peak rises less each pass: once three passes (the bracket a quarter
    // as wide) lift it by less than a thousandth of its depth below zero it will not reach zero.
    double best[3] = {peak.Miss, peak.Miss, peak.Miss};
    for (int pass = 0; pass < kGoldenPasses && peak.Miss < 0.0; ++pass)
    {
        if (pass >= 6 && peak.Miss - best[pass % 3] < -1e-3 * peak.Miss)
            break;
        best[pass % 3] = peak.Miss;
        if (f1 < f2)
        {
            a = x1;
            x1 = x2;
            f1 = f2;
            x2 = a + ratio * (b - a);
            f2 = value(x2);
        }
        else
        {
            b = x2;
            x2 = x1;
            f2 = f1;
            x1 = b - ratio * (b - a);
            f1 = value(x1);
        }
    }
    return peak;
}

// The least root of f between a (f < 0) and b (f >= 0): a fold's three roots may share one
// bracket, so the bracket is cut into even pieces, twice, down to the first that changes sign.
template <typename F> double FirstRoot(F&& f, double a, double b, double fa, double fb, double xtol)
{
    constexpr int kPieces = 4, kCuts = 2;
    for (int cut = 0; cut < kCuts; ++cut)
    {
        double from = a, fFrom = fa;
        for (int i = 1; i < kPieces; ++i)
        {
            const double to = a + (b - a) * i / kPieces;
            const double fTo = f(to);
            if (fTo >= 0.0)
            {
                b = to;
                fb = fTo;
                break;
            }
            if (fTo < 0.0)
            {
                from = to;
                fFrom = fTo;
            }
        }
        a = from;
        fa = fFrom;
    }
    return BrentRoot(f, a, b, fa, fb, xtol);
}

// The least root of f over the increasing points `at`, f(x0) = f0 < 0 before them: the first
// sample where f is no longer negative, narrowed by FirstRoot where f may fold (`folds`); NaN
// where none is. Two roots of a fold may both lie between two samples, so where the sampled f
// peaks (by more than `flat`, the rounding it wanders by where it is all but flat) the peak is
// climbed, and between samples where f comes above `nearZero` the scan goes over four times
// finer samples first (`finer`).
template <typename F>
double ScanForRoot(F&& f, const std::vector<double>& at, double x0, double f0, double xtol, double nearZero,
                   double flat, bool folds, bool finer)
{
    constexpr int kFiner = 4;
    double before = x0, fBefore = f0, from = x0, fFrom = f0;
    for (const double to : at)
    {
        const double fTo = f(to);
        if (fTo >= 0.0)
            return folds ? FirstRoot(f, from, to, fFrom, fTo, xtol) : BrentRoot(f, from, to, fFrom, fTo, xtol);
        if (!(fTo < 0.0))
            continue;
        if (folds && finer && std::max(fFrom, fTo) > nearZero)
        {
            std::vector<double> inside;
            for (int i = 1; i <= kFiner; ++i)
                inside.push_back(i < kFiner ? from + (to - from) * i / kFiner : to);
            const double root = ScanForRoot(f, inside, from, fFrom, xtol, nearZero, flat, true, false);
            if (std::isfinite(root))
                return root;
        }
        if (folds && fFrom - std::max(fBefore, fTo) > flat)
        {
            const PeakDef peak = ClimbPeak(f, before, to);
            if (peak.Miss >= 0.0)
                return FirstRoot(f, before, peak.At, fBefore, peak.Miss, xtol);
        }
        before = from;
        fBefore = fFrom;
        from = to;
        fFrom = fTo;
    }
    return std::numeric_limits<double>::quiet_NaN();
}

ChainSolutionDef Solve(const MakeUpDef& makeUp, double tension, double height1, double height2,
                       double distance, const SeabedDef* seabed = nullptr, double slope = 0.0)
{
    ChainSolutionDef solution;
    if (!Usable(makeUp, tension, height1, height2) || !std::isfinite(slope))
        return solution;
    // A support below the seabed stands on it.
    height1 = std::max(height1, seabed || slope != 0.0 ? -kRunaway : 0.0);
    height2 = seabed ? 0.0 : std::max(height2, 0.0);
    const bool byDistance = distance >= 0.0;
    if (byDistance != makeUp.HasFree() || (byDistance && !(distance > 0.0 && std::isfinite(distance))))
        return solution;
    if (!byDistance && !(makeUp.FixedLength() > std::fabs(height1 - height2)))
        return solution; // too short to reach from one support to the other

    CChainSearch search(makeUp, height1, height2, distance, tension, seabed, slope);
    const auto miss = [&](double H) {
        if (!search.SolveFor(H))
            return std::numeric_limits<double>::quiet_NaN();
        return search.TopTension() - tension;
    };
    // Every shape that holds the tension is a root of the top tension less the tension, over
    // horizontal tensions from nothing up to the tension itself; the cable takes the least (see
    // CableChain.h). Where the top tension only grows with the horizontal one there is one root.
    // Elsewhere the horizontal tensions are sampled (ScanForRoot), the first change of sign
    // being the least root.
    const bool several = SeveralShapes(makeUp);
    constexpr int kEven = 24, kSmall = 7;
    const int samples = several ? kSmall + kEven : 1;
    const double from = tension * 1e-9, fFrom = miss(from);
    if (!(fFrom < 0.0))
        return solution; // a tension that cannot hold the cable up
    std::vector<double> at;
    for (int i = 1; i <= samples; ++i)
    {
        // Tenfold steps up to a hundredth of the tension, then even ones.
        double to = tension;
        if (i < samples && i <= kSmall)
            to = tension * std::pow(10.0, -9.0 + 7.0 * i / kSmall);
        else if (i < samples)
            to = tension * (0.01 + 0.99 * (i - kSmall) / kEven);
        at.push_back(to);
    }
    // Near zero: within half the miss of a cable held by next to no horizontal tension.
    const double H = ScanForRoot(miss, at, from, fFrom, tension * 1e-12, fFrom / 4.0, 1e-6 * tension, several, true);
    if (!std::isfinite(H) || !search.SolveFor(H))
        return solution; // no cable between the supports holds the tension
    return Settled(search, makeUp, H, height1, height2);
}

// The solution the search settled on for horizontal tension H.
ChainSolutionDef Settled(const CChainSearch& search, const MakeUpDef& makeUp, double H, double height1,
                         double height2)
{
    ChainSolutionDef solution;
    int recorded = 0;
    StretchDef walked[kMaxStretches];
    const WalkDef walk = search.Final(walked, &recorded);
    const double span = walk.End.x;
    const double v2 = search.V2();
    solution.bSolved = true;
    solution.Horizontal = H;
    solution.Span = span;
    solution.Length = walk.Arc;
    solution.Tension2 = std::hypot(H, v2);
    solution.bOnSeabed = search.OnSeabed();
    if (solution.bOnSeabed)
    {
        solution.Lying = std::max(0.0, walk.LiftArc - walk.BottomArc);
        solution.Span1 = span - walk.LiftX;
        solution.Suspended1 = walk.Arc - walk.LiftArc;
    }
    else if (walk.bBottom)
    {
        solution.LowPoint = std::max(0.0, walk.Bottom.y);
        solution.Span1 = span - walk.Bottom.x;
        solution.Suspended1 = walk.Arc - walk.BottomArc;
    }
    else if (v2 <= 0.0)
    {
        // Rising from support 2 all the way: support 2 is the lowest point.
        solution.LowPoint = height2;
        solution.Span1 = span;
        solution.Suspended1 = walk.Arc;
    }
    else
    {
        // Falling all the way to support 1: support 1 is the lowest point.
        solution.LowPoint = height1;
    }
    solution.bRisesFromSupport2 = !solution.bOnSeabed && v2 < 0.0;
    const auto mean = [&](double weighed, double arc, int piece) {
        return arc > 0.0 ? weighed / arc : makeUp.Piece[piece].Weight;
    };
    solution.Weight1 = mean(walk.WeighedAfter, walk.ArcAfter, makeUp.nPieces - 1);
    solution.Weight2 = mean(walk.WeighedBefore, walk.ArcBefore, 0);

    // The stretches in support 1's terms: distances from support 1, in order from it.
    solution.nStretches = recorded;
    for (int i = 0; i < recorded; ++i)
    {
        const StretchDef& w = walked[recorded - 1 - i];
        StretchDef& s = solution.Stretch[i];
        s.nKind = w.nKind;
        s.From = span - w.To;
        s.To = span - w.From;
        s.Height = w.Height;
        s.ToHeight = w.ToHeight;
        // Walking back from support 2 V > 0 goes down; towards support 2 the same cable rises.
        s.Slope = w.Slope / H;
        s.A = w.A > 0.0 ? H / w.A : 0.0;
    }
    return solution;
}
} // namespace

bool MakeUpDef::Add(double weight, double length)
{
    if (!(length > 0.0))
        return true;
    if (nPieces >= kMaxPieces)
        return false;
    Piece[nPieces].Weight = weight;
    Piece[nPieces].Length = length;
    ++nPieces;
    return true;
}

double MakeUpDef::FixedLength() const
{
    double total = 0.0;
    for (int i = 0; i < nPieces; ++i)
        if (std::isfinite(Piece[i].Length))
            total += Piece[i].Length;
    return total;
}

double StretchDef::HeightAt(double u) const
{
    double y = Height;
    switch (nKind)
    {
    case STRETCH_LEVEL:
    case STRETCH_LINE:
        y = To > From ? Height + (ToHeight - Height) * (u - From) / (To - From) : Height;
        break;
    default:
        if (A > 0.0)
        {
            // y = y0 + A·(c0·(cosh Δ − 1) + m0·sinh Δ): the catenary through (From, Height) with
            // slope m0 there, in a form that keeps its precision for small Δ.
            const double delta = std::max(-300.0, std::min(300.0, (u - From) / A));
            const double half = std::sinh(delta / 2.0);
            y = Height + A * (std::sqrt(1.0 + Slope * Slope) * 2.0 * half * half + Slope * std::sinh(delta));
        }
        break;
    }
    return std::isfinite(y) ? std::max(-kRunaway, std::min(kRunaway, y)) : 0.0;
}

double ChainSolutionDef::HeightAt(double u) const
{
    if (nStretches <= 0)
        return 0.0;
    int i = 0;
    while (i + 1 < nStretches && u > Stretch[i].To)
        ++i;
    return Stretch[i].HeightAt(u);
}

ChainSolutionDef SolveByLength(const MakeUpDef& makeUp, double tension, double height1, double height2)
{
    return Solve(makeUp, tension, height1, height2, -1.0);
}

ChainSolutionDef SolveByDistance(const MakeUpDef& makeUp, double tension, double height1, double height2,
                                 double distance, double slope)
{
    if (!(distance > 0.0))
        return ChainSolutionDef();
    return Solve(makeUp, tension, height1, height2, distance, nullptr, slope);
}

namespace
{
ChainSolutionDef ByHorizontal(const MakeUpDef& makeUp, double horizontal, double height1, double height2,
                              const SeabedDef* seabed, double slope)
{
    if (!Usable(makeUp, horizontal, height1, height2) || makeUp.HasFree() || !std::isfinite(slope))
        return ChainSolutionDef();
    height1 = std::max(height1, seabed || slope != 0.0 ? -kRunaway : 0.0);
    height2 = seabed ? 0.0 : std::max(height2, 0.0);
    if (!(makeUp.FixedLength() > std::fabs(height1 - height2)))
        return ChainSolutionDef();
    CChainSearch search(makeUp, height1, height2, -1.0, horizontal, seabed, slope);
    if (!search.SolveFor(horizontal))
        return ChainSolutionDef();
    return Settled(search, makeUp, horizontal, height1, height2);
}
} // namespace

ChainSolutionDef SolveByHorizontal(const MakeUpDef& makeUp, double horizontal, double height1, double height2,
                                   double slope)
{
    return ByHorizontal(makeUp, horizontal, height1, height2, nullptr, slope);
}

ChainSolutionDef SolveOnSeabedByDistance(const MakeUpDef& makeUp, double tension, double height1,
                                         const SeabedDef& seabed, double distance)
{
    if (!(distance > 0.0) || seabed.X.size() != seabed.Y.size())
        return ChainSolutionDef();
    return Solve(makeUp, tension, height1, 0.0, distance, &seabed);
}

ChainSolutionDef SolveOnSeabedByHorizontal(const MakeUpDef& makeUp, double horizontal, double height1,
                                           const SeabedDef& seabed)
{
    if (seabed.X.size() != seabed.Y.size())
        return ChainSolutionDef();
    return ByHorizontal(makeUp, horizontal, height1, 0.0, &seabed, 0.0);
}

double SeabedDef::HeightAt(double x) const
{
    const size_t n = X.size();
    if (n == 0 || Y.size() != n)
        return 0.0;
    if (n == 1)
        return Y[0];
    const size_t j = PieceAt(*this, x);
    const double run = X[j + 1] - X[j];
    return run > 0.0 ? Y[j] + (Y[j + 1] - Y[j]) * (x - X[j]) / run : Y[j];
}
} // namespace cablechain
