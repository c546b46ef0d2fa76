// The cable over the seabed, as zuduzuro/CableChain.h states it: the parts of its solver, inside
// the solver only. Each file builds on those above it:
// - Detail.h: What every file here shares: the walk's limits, the state of the cable at a point
//   (StateDef) and the steps that carry it along a hanging or lying stretch.
// - SeabedPath.h, .cpp: The seabed under the cable as a path of pieces (SeabedPathDef), the
//   clearance of a hanging stretch above it (VisitRuns, Clearance) and what is known clear ahead
//   (CClearAhead).
// - LaidCable.h, .cpp: Laying the cable along the seabed from support 2 under one horizontal
//   tension: along a piece, over a crest, bridging a hollow, taking off (CLaidCable).
// - Walk.h, .cpp: The walk along the make-up from support 2 under one horizontal tension, hanging
//   and over the laid seabed (WalkDef, CWalker, Walk).
// - ChainSearch.h, .cpp: The search for the cable's lower end under one horizontal tension, over a
//   plane or a seabed (CChainSearch).
// - TensionSearch.h, .cpp: The search over horizontal tensions for the one that gives the top
//   tension (Solve) or support 1's horizontal tension (ByHorizontal) asked for, and the chain
//   lying slack to its anchor (CSlackAnchor, WithSlack).
// - CableChain.cpp: The functions of zuduzuro/CableChain.h, over a seabed of points solved in
//   outline first (Outlined).

#pragma once

#include "zuduzuro/CableChain.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

namespace cablechain
{
namespace detail
{
// A height this far from the seabed means the trial cable ran off (a horizontal tension far too
// small for the span): the walk stops there, which keeps every figure finite.
constexpr double kRunaway = 1e150;

// Doublings of a bracket before the search for it gives up.
constexpr int kBracketDoublings = 60;

// Halvings or doublings of a horizontal tension that bracket the one that gives another.
constexpr int kScalings = 60;

// What is found once from a seabed's points (its path, its outline), kept for the seabeds last
// used on this thread with a copy of their points, matched bit for bit: a search over the buoys'
// distances solves the anchor's section over one seabed under dozens of tensions, each solve
// over it, its outlines and their outlines, and over a rough seabed of thousands of points
// finding these costs as much as a solve. `key` tells apart what is found from one seabed in
// several ways. A seabed is kept only when it comes back (a few of its points and its size seen
// before, which costs next to nothing to look at): most are solved over once, and copying each
// of those would cost a tenth of what keeping the others saves. The one used longest ago makes
// way for a new one, and those kept hold no more than `MaxPoints` points together (a path costs
// some 200 bytes a point): a seabed of more is not kept.
template <typename T, size_t N, size_t MaxPoints> class CSeabedMemo
{
public:
    template <typename F> T Get(const SeabedDef& seabed, double key, F&& find)
    {
        if (seabed.X.size() > MaxPoints)
            return find();
        ++m_Uses;
        const uint64_t seen = Glance(seabed, key);
        EntryDef* oldest = &m_Entries[0];
        for (EntryDef& e : m_Entries)
        {
            if (e.bSet && e.Seen == seen && Same(e.Key, key) && Same(e.X, seabed.X) && Same(e.Y, seabed.Y))
            {
                e.Used = m_Uses;
                return e.Value;
            }
            if (e.Used < oldest->Used)
                oldest = &e;
        }
        if (std::find(m_Seen.begin(), m_Seen.end(), seen) == m_Seen.end())
        {
            m_Seen[m_NextSeen] = seen;
            m_NextSeen = (m_NextSeen + 1) % m_Seen.size();
            return find();
        }
        EntryDef& e = *oldest;
        e.bSet = false;
        e.Value = find();
        e.X = seabed.X;
        e.Y = seabed.Y;
        e.Key = key;
        e.Seen = seen;
        e.Used = m_Uses;
        e.bSet = true;
        // The others used longest ago go where the points kept would pass the most.
        for (;;)
        {
            size_t points = 0;
            EntryDef* old = nullptr;
            for (EntryDef& k : m_Entries)
            {
                if (!k.bSet)
                    continue;
                points += k.X.size();
                if (&k != &e && (!old || k.Used < old->Used))
                    old = &k;
            }
            if (points <= MaxPoints || !old)
                break;
            *old = EntryDef();
        }
        return e.Value;
    }

private:
    struct EntryDef
    {
        bool bSet = false;
        unsigned long long Used = 0;
        uint64_t Seen = 0;
        double Key = 0.0;
        std::vector<double> X, Y;
        T Value{};
    };
    static uint64_t Bits(double v)
    {
        uint64_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        return bits;
    }
    // The seabed's size, the key and some 64 of its points, mixed (FNV-1a over their bits): two
    // seabeds that differ only elsewhere glance alike, and are told apart by their points.
    static uint64_t Glance(const SeabedDef& seabed, double key)
    {
        uint64_t h = 14695981039346656037ull;
        const auto mix = [&h](uint64_t v) {
            h ^= v;
            h *= 1099511628211ull;
        };
        const size_t n = std::min(seabed.X.size(), seabed.Y.size());
        mix(seabed.X.size());
        mix(seabed.Y.size());
        mix(Bits(key));
        const size_t step = std::max<size_t>(1, n / 64);
        for (size_t i = 0; i < n; i += step)
        {
            mix(Bits(seabed.X[i]));
            mix(Bits(seabed.Y[i]));
        }
        if (n > 0)
        {
            mix(Bits(seabed.X[n - 1]));
            mix(Bits(seabed.Y[n - 1]));
        }
        return h;
    }
    static bool Same(double a, double b) { return Bits(a) == Bits(b); }
    static bool Same(const std::vector<double>& a, const std::vector<double>& b)
    {
        return a.size() == b.size() &&
               (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof a[0]) == 0);
    }
    std::array<EntryDef, N> m_Entries;
    // The glances of the seabeds last seen and not kept.
    std::array<uint64_t, 4 * N> m_Seen{};
    size_t m_NextSeen = 0;
    unsigned long long m_Uses = 0;
};

// Steps of one walk at most: each section needs one or two, a run cut short by the guard
// against overflow a few more.
constexpr int kWalkPasses = 64;

// √(a² + b²): the plain root, at a tenth of hypot's cost, which the catenaries here take for
// every point they pass; hypot itself where a square could overflow or a figure is not finite.
inline double Norm(double a, double b)
{
    constexpr double kPlain = 1e150;
    if (std::fabs(a) < kPlain && std::fabs(b) < kPlain)
        return std::sqrt(a * a + b * b);
    return std::hypot(a, b);
}

// A point on the cable as the walk from support 2 reaches it: horizontal distance from support 2
// (m), height above the seabed (m), and V, the vertical force of the cable there, positive while
// the cable goes down in the walk's direction (kgf).
struct StateDef
{
    double x = 0.0;
    double y = 0.0;
    double V = 0.0;
    // The horizontal tension there: one along a hanging stretch, but the seabed, without
    // friction, changes it where the cable lies on a slope or bends over a crest.
    double H = 0.0;
};

// Along one weight w the tension less w times the height is the same whether the cable hangs
// or lies on the frictionless seabed: lying straight from `arcFrom` to `arcTo` m along the
// make-up while rising `rise` m, the cable gains each section's weight times its share of the rise.
inline double TensionRise(const MakeUpDef& m, double arcFrom, double arcTo, double rise)
{
    if (!(arcTo > arcFrom) || rise == 0.0)
        return 0.0;
    double gained = 0.0, start = 0.0;
    for (int k = 0; k < m.nPieces && start < arcTo; ++k)
    {
        const double end = start + m.Piece[k].Length;
        const double overlap = std::min(end, arcTo) - std::max(start, arcFrom);
        if (overlap > 0.0)
            gained += m.Piece[k].Weight * overlap;
        start = end;
    }
    return gained * rise / (arcTo - arcFrom);
}

// How far the cable can lie from `arcFrom` m along the make-up down a plane falling `fall` m a
// metre of cable towards support 1, starting with tension `tension`, before it has none left
// (infinite where it never runs out).
inline double LyingUntilSlack(const MakeUpDef& m, double arcFrom, double tension, double fall)
{
    if (!(fall > 0.0))
        return std::numeric_limits<double>::infinity();
    double start = 0.0;
    for (int k = 0; k < m.nPieces; ++k)
    {
        const double end = start + m.Piece[k].Length;
        if (end > arcFrom)
        {
            const double from = std::max(start, arcFrom);
            const double loss = m.Piece[k].Weight * fall;
            if (loss > 0.0 && tension <= loss * (end - from))
                return from + tension / loss - arcFrom;
            tension -= loss * (end - from);
        }
        start = end;
    }
    return std::numeric_limits<double>::infinity();
}

// The cable at `s`, its tension unchanged, turned to leave at `slope` (over a crest).
inline StateDef Turned(const StateDef& s, double slope)
{
    StateDef t = s;
    t.H = Norm(s.H, s.V) / Norm(1.0, slope);
    t.V = -t.H * slope;
    return t;
}

// The cable lying straight at slope g from `s` (`arcFrom` m along the make-up) on to distance
// x, its tension grown by what it rose.
inline StateDef LyingTo(const MakeUpDef& m, const StateDef& s, double arcFrom, double g, double x)
{
    const double secant = Norm(1.0, g);
    StateDef t;
    t.x = x;
    t.y = s.y + g * (x - s.x);
    const double tension = Norm(s.H, s.V) + TensionRise(m, arcFrom, arcFrom + (x - s.x) * secant, t.y - s.y);
    t.H = std::max(0.0, tension) / secant;
    t.V = -t.H * g;
    return t;
}

// One step of `length` m of cable of weight w under horizontal tension H. Written with sums
// rather than differences of the tensions so that a nearly straight (taut or weightless) stretch
// loses nothing to cancellation.
inline void Step(double H, double w, double length, StateDef& s)
{
    const double vs = s.V;
    const double ts = Norm(H, vs);
    if (w == 0.0)
    {
        s.x += length * H / ts;
        s.y -= length * vs / ts;
        return;
    }
    const double ve = vs - w * length;
    const double te = Norm(H, ve);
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

// The cable needed for the walk to run `dx` m further horizontally from `s` (m).
inline double LengthForRun(double H, double w, double dx, const StateDef& s)
{
    const double ts = Norm(H, s.V);
    if (w == 0.0)
        return dx * ts / H;
    // V after the run: V·cosh β − T·sinh β with β = w·dx/H, held where it would overflow.
    const double beta = std::min(w * dx / H, 300.0);
    const double gap = s.V > 0.0 ? H * H / (ts + s.V) : ts - s.V; // T − V, without cancellation
    const double ve = -gap * std::cosh(beta) + ts * std::exp(-beta);
    return (s.V - ve) / w;
}

// The cable's state `dx` m further on along a stretch of weight w from `s`.
inline StateDef RunOn(double H, double w, double dx, const StateDef& s)
{
    StateDef t = s;
    if (dx > 0.0)
        Step(H, w, LengthForRun(H, w, dx, s), t);
    t.x = s.x + std::max(0.0, dx);
    return t;
}

// The make-up hanging freely from `s`, `arc` m of it from support 2 behind: each stretch of one
// weight in turn (from, to, weight) until `limitX` or the make-up's end, or until `take` says
// enough. The free section runs on to `limitX` when that is finite.
template <typename F> void Hang(const MakeUpDef& m, double H, StateDef s, double arc, double limitX, F&& take)
{
    int k = 0;
    double before = 0.0;
    while (k < m.nPieces && before + m.Piece[k].Length <= arc)
        before += m.Piece[k++].Length;
    double used = arc - before;
    for (; k < m.nPieces && s.x < limitX; ++k, used = 0.0)
    {
        const double w = m.Piece[k].Weight;
        double length = m.Piece[k].Length - used;
        StateDef to = s;
        if (std::isfinite(length))
            Step(H, w, length, to);
        if (!std::isfinite(length) || to.x >= limitX)
        {
            if (!std::isfinite(limitX))
                return;
            to = RunOn(H, w, limitX - s.x, s);
        }
        if (!(std::fabs(to.y) < kRunaway) || !std::isfinite(to.x))
            return;
        if (!take(s, to, w))
            return;
        s = to;
    }
}
} // namespace detail
} // namespace cablechain
