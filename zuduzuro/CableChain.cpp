#include "zuduzuro/CableChain.h"

#include "zuduzuro/Catenary.h"
#include "zuduzuro/RootFinding.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace cablechain
{
namespace
{
// A height this far from the seabed means the trial cable ran off (a horizontal tension far too
// small for the span): the walk stops there, which keeps every figure finite.
constexpr double kRunaway = 1e150;
// Doublings of a bracket before the search for it gives up.
constexpr int kBracketDoublings = 60;
// Halvings or doublings of a horizontal tension that bracket the one that gives another.
constexpr int kScalings = 60;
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
double TensionRise(const MakeUpDef& m, double arcFrom, double arcTo, double rise)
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
double LyingUntilSlack(const MakeUpDef& m, double arcFrom, double tension, double fall)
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
StateDef Turned(const StateDef& s, double slope)
{
    StateDef t = s;
    t.H = Norm(s.H, s.V) / Norm(1.0, slope);
    t.V = -t.H * slope;
    return t;
}

// The cable lying straight at slope g from `s` (`arcFrom` m along the make-up) on to distance
// x, its tension grown by what it rose.
StateDef LyingTo(const MakeUpDef& m, const StateDef& s, double arcFrom, double g, double x)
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
void Step(double H, double w, double length, StateDef& s)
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

// Metres of a lying cable's parameter that a change of the seabed's slope by 1 takes: at a
// crest the cable may leave the seabed at any angle between those of the seabed either side,
// and the parameter passes through them there, so that the cable moves without a jump.
constexpr double kCrestPath = 100.0;
// Slopes tried between the two a cable may leave a crest at, where the one leaving at the
// steeper does not show that all of them pass above the seabed (see SteepestLowest).
constexpr int kCrestSlopes = 16;

// Seabed pieces compared one by one with a trial cable that passes near them; larger runs are
// first compared by their highest point. A recompute tries many cables over hundreds of pieces.
constexpr size_t kBlock = 4;

// A seabed point this near the straight line through its neighbours is on it.
constexpr double kStraight = 1e-9; // m

// The seabed under a cable whose support 2 stands on it, found once for a search: its points
// (two at least: a seabed given by none or one is level), the arc from support 2 to each, its
// runs of pieces and the highest point from each point on.
struct SeabedPathDef
{
    std::vector<double> X;
    std::vector<double> Y;
    std::vector<double> Arc;
    std::vector<double> TopAfter;
    std::vector<double> G;            // each piece's slope
    std::vector<double> AsinhSlope;   // asinh of it
    std::vector<double> SteepestFrom; // the steepest slope of the pieces from each one on
    // Runs of pieces as a binary tree over them (node 1 all of them, node i's halves 2i and
    // 2i + 1, Leaves pieces at the bottom): each run's chord from its first point to its last,
    // and how far its highest point stands above the chord.
    struct RunDef
    {
        double X0 = 0.0, Y0 = 0.0, G = 0.0, AsinhG = 0.0;
        double Above = -std::numeric_limits<double>::infinity(); // none: an empty run
    };
    std::vector<RunDef> Run;
    size_t Leaves = 1;

    explicit SeabedPathDef(const SeabedDef& seabed)
    {
        for (size_t j = 0; j < seabed.X.size() && j < seabed.Y.size(); ++j)
        {
            if (!std::isfinite(seabed.X[j]) || !std::isfinite(seabed.Y[j]) ||
                (!X.empty() && !(seabed.X[j] > X.back())))
                continue;
            // A point on the straight line through its neighbours bends nothing: a plane drawn
            // through hundreds of points is one piece.
            const size_t n = X.size();
            if (n >= 2)
            {
                const double f = (X[n - 1] - X[n - 2]) / (seabed.X[j] - X[n - 2]);
                if (std::fabs(Y[n - 1] - (Y[n - 2] + f * (seabed.Y[j] - Y[n - 2]))) < kStraight)
                {
                    X.back() = seabed.X[j];
                    Y.back() = seabed.Y[j];
                    continue;
                }
            }
            X.push_back(seabed.X[j]);
            Y.push_back(seabed.Y[j]);
        }
        if (X.empty())
        {
            X.push_back(0.0);
            Y.push_back(0.0);
        }
        if (X.size() == 1)
        {
            X.push_back(X[0] + 1.0);
            Y.push_back(Y[0]);
        }
        const size_t n = X.size();
        Arc.assign(n, 0.0);
        for (size_t j = 1; j < n; ++j)
            Arc[j] = Arc[j - 1] + Norm(X[j] - X[j - 1], Y[j] - Y[j - 1]);
        for (size_t j = 0; j + 1 < n; ++j)
        {
            G.push_back((Y[j + 1] - Y[j]) / (X[j + 1] - X[j]));
            AsinhSlope.push_back(std::asinh(G.back()));
        }
        SteepestFrom.assign(n, -std::numeric_limits<double>::infinity());
        for (size_t j = n - 1; j-- > 0;)
            SteepestFrom[j] = std::max(G[j], SteepestFrom[j + 1]);
        while (Leaves < n - 1)
            Leaves *= 2;
        Run.assign(2 * Leaves, RunDef());
        std::vector<size_t> first(2 * Leaves), last(2 * Leaves); // the run's first and last points
        for (size_t i = 2 * Leaves; i-- > 1;)
        {
            if (i >= Leaves)
            {
                first[i] = i - Leaves;
                last[i] = i - Leaves + 1;
            }
            else
            {
                first[i] = first[2 * i];
                last[i] = Run[2 * i + 1].Above > -std::numeric_limits<double>::infinity() ? last[2 * i + 1]
                                                                                          : last[2 * i];
            }
            if (first[i] + 1 >= n)
                continue;
            RunDef& r = Run[i];
            const size_t a = first[i], b = std::min(last[i], n - 1);
            r.X0 = X[a];
            r.Y0 = Y[a];
            r.G = (Y[b] - Y[a]) / (X[b] - X[a]);
            // A piece's own run has its slope, whose asinh is known.
            r.AsinhG = b == a + 1 ? AsinhSlope[a] : std::asinh(r.G);
            r.Above = 0.0;
            for (size_t k = a; k <= b; ++k)
                r.Above = std::max(r.Above, Y[k] - (r.Y0 + r.G * (X[k] - r.X0)));
        }
        TopAfter.assign(n, Y[n - 1]);
        for (size_t j = n - 1; j-- > 0;)
            TopAfter[j] = std::max(Y[j], TopAfter[j + 1]);
    }

    size_t Pieces() const { return X.size() - 1; }
    bool Last(size_t j) const { return j + 1 >= Pieces(); }
    double Slope(size_t j) const { return G[std::min(j, Pieces() - 1)]; }
    // Point k stands at a crest: the piece it starts falls away more steeply than the one before.
    bool Crest(size_t k) const { return k > 0 && k < Pieces() && Slope(k) < Slope(k - 1); }
    // The piece x lies on, or begins at: the last one past its end, the first before it.
    size_t PieceAt(double x) const
    {
        const auto above = std::upper_bound(X.begin(), X.end(), x);
        const size_t k = above == X.begin() ? 0 : static_cast<size_t>(above - X.begin()) - 1;
        return std::min(k, Pieces() - 1);
    }
    // As PieceAt, sought from piece `hint` on (a piece at or before x's, mostly a few before it):
    // the looks for a curve's contacts go from the piece it starts over to one nearby.
    size_t PieceFrom(size_t hint, double x) const
    {
        if (!(hint < X.size() && X[hint] <= x))
            return PieceAt(x);
        size_t lo = hint, step = 1;
        while (lo + step < X.size() && X[lo + step] <= x)
        {
            lo += step;
            step *= 2;
        }
        const auto above =
            std::upper_bound(X.begin() + static_cast<std::ptrdiff_t>(lo) + 1,
                             X.begin() + static_cast<std::ptrdiff_t>(std::min(lo + step, X.size())), x);
        return std::min(static_cast<size_t>(above - X.begin()) - 1, Pieces() - 1);
    }
    // The height of piece j's line at x.
    double LineAt(size_t j, double x) const { return Y[j] + Slope(j) * (x - X[j]); }
    double HeightAt(double x) const { return LineAt(PieceAt(x), x); }
    // Where piece j ends (the last one goes on).
    double EndOf(size_t j) const { return Last(j) ? std::numeric_limits<double>::infinity() : X[j + 1]; }
    // The highest the seabed stands past x, up to `limitX` (x's piece sought from `hint` on).
    double TopPast(double x, double limitX, size_t hint = 0) const
    {
        const size_t j = PieceFrom(hint, x);
        double top = std::max(LineAt(j, x), j + 1 < X.size() ? TopAfter[j + 1] : Y.back());
        if (Slope(Pieces() - 1) > 0.0)
            top = std::max(top, std::isfinite(limitX) ? HeightAt(limitX)
                                                      : std::numeric_limits<double>::infinity());
        return top;
    }
};

// The cable needed for the walk to run `dx` m further horizontally from `s` (m).
double LengthForRun(double H, double w, double dx, const StateDef& s)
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
StateDef RunOn(double H, double w, double dx, const StateDef& s)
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

// A stretch of free cable of one weight as a curve of x: the catenary y = Y0 + A (cosh(U0 + d/A)
// − cosh U0), d = x − X0, through (X0, Y0) with slope M0 = sinh U0 there (a straight line for a
// weightless one). Reads its height at any x with one exponential, keeping its precision near X0.
struct CurveDef
{
    double X0 = 0.0, Y0 = 0.0, M0 = 0.0, C0 = 1.0, U0 = 0.0, A = 0.0;

    CurveDef() = default;
    CurveDef(const StateDef& s, double H, double w)
        : X0(s.x), Y0(s.y), M0(-s.V / H), C0(Norm(1.0, M0)), U0(std::asinh(M0)), A(w > 0.0 ? H / w : 0.0)
    {
    }
    double HeightAt(double x) const
    {
        const double d = x - X0;
        if (!(A > 0.0))
            return Y0 + M0 * d;
        // cosh δ − 1 = e²/(2(1 + e)) and sinh δ = e(2 + e)/(2(1 + e)) with e = expm1 δ.
        const double e = std::expm1(std::min(d / A, 700.0)), r = 2.0 * (1.0 + e);
        return Y0 + A * (C0 * e * e / r + M0 * e * (2.0 + e) / r);
    }
    double SlopeAt(double x) const { return A > 0.0 ? std::sinh(U0 + (x - X0) / A) : M0; }
    // Where the slope is sinh u (never, for a line).
    double XForSlopeAsinh(double u) const
    {
        return A > 0.0 ? X0 + A * (u - U0) : std::numeric_limits<double>::quiet_NaN();
    }
    double XForSlope(double g) const { return XForSlopeAsinh(std::asinh(g)); }
    // From where on (X0 at the earliest) the curve stands at h or higher and climbs; infinite
    // where it never does (a line level or falling).
    double XRisingTo(double h) const
    {
        if (!(A > 0.0))
            return M0 > 0.0 ? X0 + std::max(0.0, (h - Y0) / M0) : std::numeric_limits<double>::infinity();
        const double u = std::acosh(std::max(1.0, C0 + (h - Y0) / A));
        return std::isfinite(u) ? std::max(X0, X0 + A * (u - U0)) : std::numeric_limits<double>::infinity();
    }
};

// How near a cable hanging from the seabed comes to it further on: the least height of the
// cable above it (no more than the cap the search starts from), where, and on which piece, at
// its start point (a corner) or inside it.
struct ContactDef
{
    double Gap = 0.0;
    StateDef At;
    size_t Piece = 0;
    bool bCorner = false;
};

// Contacts a takeoff is closed in on by before Brent's method takes over.
constexpr int kContacts = 8;
// Points past a crest where the cable leaving it is first tried to come down.
constexpr size_t kNearCrests = 32;
// Passes over a takeoff's place, its catenary's parameter taken where the last put it.
constexpr int kTakeoffPasses = 8;

// Where a cable leaving from a point (its place or slope there the unknown t) just touches the
// seabed, its gap to the seabed falling from `Clear` (no gap below, FClear, NaN until known) to
// `Under` (FUnder < 0, where it passes below the seabed at `Hit`).
struct ContactSearchDef
{
    double Clear = 0.0, FClear = std::numeric_limits<double>::quiet_NaN();
    double Under = 0.0, FUnder = 0.0;
    ContactDef Hit;

    ContactSearchDef(double clear, double fClear, double under, double fUnder, const ContactDef& hit)
        : Clear(clear), FClear(fClear), Under(under), FUnder(fUnder), Hit(hit)
    {
    }
};

// Closes in contact by contact: `touching(hit)` is the t at which the cable just touches the
// piece or crest that `hit` is on, `contactAt(t)` the cable's nearest contact from t. There the
// cable touches the seabed (the root: true, Hit its landing), or passes below it elsewhere (the
// next contact), or clears it (the search narrowed for Brent's method: false). False too where
// `touching` finds nothing between the two ends. A t touching `first`, where given and found
// between them, is tried before the one touching Hit.
template <typename T, typename C>
bool CloseInOnContact(ContactSearchDef& search, double tol, T&& touching, C&& contactAt, double& root,
                      const ContactDef* first = nullptr)
{
    const auto between = [&](double t) {
        return std::min(search.Clear, search.Under) <= t && t <= std::max(search.Clear, search.Under) &&
               t != search.Under;
    };
    for (int pass = 0; pass < kContacts; ++pass)
    {
        double t = pass == 0 && first ? touching(*first) : std::numeric_limits<double>::quiet_NaN();
        if (!between(t))
            t = touching(search.Hit);
        if (!between(t))
            return false;
        const ContactDef c = contactAt(t);
        if (c.Gap < -tol)
        {
            search.Under = t;
            search.FUnder = c.Gap;
            search.Hit = c;
            continue;
        }
        if (c.Gap <= tol)
        {
            root = t;
            search.Hit = c;
            return true;
        }
        search.Clear = t;
        search.FClear = c.Gap;
        return false;
    }
    return false;
}

// A contact with the seabed higher than this above it is no contact: the searches that use the
// gap only need its sign near its root.
constexpr double kGapCap = 1.0; // m

// What VisitRuns walks with: the curve, the stretch of it looked at and the pieces beneath, and
// the curve's heights at the last few points asked (a run shares its ends with the runs inside
// it, and each piece its start with the end of the one before).
template <typename F> class CRunVisitor
{
public:
    CRunVisitor(const SeabedPathDef& bed, const CurveDef& c, double a, double b, size_t first,
                const double& cap, F& take)
        : m_Bed(bed), m_C(c), m_A(a), m_B(b), m_Cap(cap), m_Take(take)
    {
        m_P0 = std::max(first, bed.PieceFrom(first, a));
        m_P1 = bed.PieceFrom(m_P0, b);
    }

    // From the piece the curve starts over, up the tree: on the way up each run to the right is
    // looked into only where the curve may come nearer than the nearest found so far, which
    // mostly lies a few pieces on. Down from the top each level would weigh two runs.
    void Run()
    {
        size_t node = m_Bed.Leaves + m_P0, lo = m_P0, hi = m_P0;
        Visit(node, lo, hi, Least(node, lo, hi));
        for (; node > 1 && hi < m_P1; node /= 2)
        {
            const size_t width = hi - lo + 1;
            if (node % 2 == 0)
            {
                Visit(node + 1, hi + 1, hi + width, Least(node + 1, hi + 1, hi + width));
                hi += width;
            }
            else
            {
                lo -= width;
            }
        }
    }

private:
    double HeightAt(double x)
    {
        for (int i = 0; i < m_nKept; ++i)
            if (m_KeptX[i] == x)
                return m_KeptY[i];
        const double y = m_C.HeightAt(x);
        m_KeptX[m_Next] = x;
        m_KeptY[m_Next] = y;
        m_Next = (m_Next + 1) % kKept;
        m_nKept = std::min(m_nKept + 1, kKept);
        return y;
    }

    // The least the curve may come to the seabed over a run (its pieces within [a, b]): the
    // seabed stands no higher than the run's chord and its height above it, and the cable less
    // the chord is least at an end or where their slopes meet. Infinity for a run outside
    // [a, b]; less than any gap where the last piece goes on past the seabed's last point.
    double Least(size_t node, size_t lo, size_t hi)
    {
        const double none = std::numeric_limits<double>::infinity();
        const size_t q0 = std::max(lo, m_P0), q1 = std::min(hi, m_P1);
        if (q0 > q1)
            return none;
        const double ba = std::max(m_A, m_Bed.X[q0]), bb = std::min(m_B, m_Bed.EndOf(q1));
        if (!(ba <= bb))
            return none;
        if (m_Bed.Last(q1) && bb > m_Bed.X.back())
            return -none;
        const SeabedPathDef::RunDef& run = m_Bed.Run[node];
        const auto above = [&](double x) { return HeightAt(x) - (run.Y0 + run.G * (x - run.X0)); };
        double low = std::min(above(ba), above(bb));
        const double xm = m_C.XForSlopeAsinh(run.AsinhG);
        if (xm > ba && xm < bb)
            low = std::min(low, above(xm));
        return low - run.Above;
    }

    // Down the tree of the seabed's runs, the run the cable may come nearer first, so that the
    // least gap found soon leaves the rest whole: a run the cable passes higher above than that
    // is not looked into. Where the cable comes near the seabed along much of it (a fine,
    // rough one), in order along it the gap would fall a little at every run.
    void Visit(size_t node, size_t lo, size_t hi, double low)
    {
        if (low >= m_Cap)
            return;
        const size_t q0 = std::max(lo, m_P0), q1 = std::min(hi, m_P1);
        if (q1 - q0 < kBlock)
        {
            TakePieces(q0, q1);
            return;
        }
        const size_t middle = (lo + hi) / 2;
        const double left = Least(2 * node, lo, middle), right = Least(2 * node + 1, middle + 1, hi);
        if (right < left)
        {
            Visit(2 * node + 1, middle + 1, hi, right);
            Visit(2 * node, lo, middle, left);
        }
        else
        {
            Visit(2 * node, lo, middle, left);
            Visit(2 * node + 1, middle + 1, hi, right);
        }
    }

    // Pieces q0..q1 one by one: their ends within [a, b], and where the curve's slope meets theirs.
    void TakePieces(size_t q0, size_t q1)
    {
        const double ba = std::max(m_A, m_Bed.X[q0]), bb = std::min(m_B, m_Bed.EndOf(q1));
        for (size_t q = q0; q <= q1; ++q)
        {
            const double qa = std::max(ba, m_Bed.X[q]), qb = std::min(bb, m_Bed.EndOf(q));
            if (!(qa <= qb))
                continue;
            // A point where two pieces meet counts as the start of the later one.
            m_Take(qa, HeightAt(qa) - m_Bed.LineAt(q, qa), q, qa == m_Bed.X[q]);
            const bool ends = !m_Bed.Last(q) && qb >= m_Bed.X[q + 1];
            m_Take(qb, HeightAt(qb) - m_Bed.LineAt(q, qb), ends ? q + 1 : q, ends);
            // The cable less the straight seabed is convex: least where their slopes meet.
            const double xt = m_C.XForSlopeAsinh(m_Bed.AsinhSlope[q]);
            if (xt > qa && xt < qb)
                m_Take(xt, m_C.HeightAt(xt) - m_Bed.LineAt(q, xt), q, false);
        }
    }

    static constexpr int kKept = 4;
    const SeabedPathDef& m_Bed;
    const CurveDef& m_C;
    const double m_A, m_B;
    const double& m_Cap;
    F& m_Take;
    size_t m_P0 = 0, m_P1 = 0;
    double m_KeptX[kKept] = {}, m_KeptY[kKept] = {};
    int m_nKept = 0, m_Next = 0;
};

// Curve c over a <= x <= b against the seabed's pieces from `first` on: `take(x, gap, piece,
// corner)` for every point where the curve may come nearer to the seabed than `cap`, which
// `take` may lower as it goes.
template <typename F>
void VisitRuns(const SeabedPathDef& bed, const CurveDef& c, double a, double b, size_t first,
               const double& cap, F&& take)
{
    if (!(a < b))
        return;
    CRunVisitor<std::remove_reference_t<F>> visitor(bed, c, a, b, first, cap, take);
    visitor.Run();
}

// The free cable from `s` (`arc` m from support 2) against the seabed's pieces from `first` on,
// up to `limitX`.
ContactDef Clearance(const SeabedPathDef& bed, const MakeUpDef& m, double H, const StateDef& s, double arc,
                     size_t first, double limitX)
{
    ContactDef best;
    best.Gap = kGapCap;
    // The cable's slope only grows: where none of the seabed ahead rises more steeply than the
    // cable leaves it, the cable stays above it.
    if (first >= bed.Pieces() || bed.SteepestFrom[first] <= -s.V / H)
        return best;
    const double start = bed.X[first];
    const CurveDef* curve = nullptr;
    double bestX = 0.0, bestY = 0.0;
    const CurveDef* bestCurve = nullptr;
    const auto take = [&](double x, double gap, size_t piece, bool corner) {
        if (gap < best.Gap)
        {
            best.Gap = gap;
            bestX = x;
            bestY = gap + bed.LineAt(piece, x);
            bestCurve = curve;
            best.Piece = piece;
            best.bCorner = corner;
        }
    };
    CurveDef curves[kMaxPieces + 1];
    int nCurves = 0;
    Hang(m, H, s, arc, limitX, [&](const StateDef& from, const StateDef& to, double w) {
        CurveDef& c = curves[nCurves < kMaxPieces ? nCurves++ : kMaxPieces];
        c = CurveDef(from, H, w);
        curve = &c;
        // Past where it climbs above the highest of the seabed ahead by the nearest contact
        // found, the curve comes no nearer: over a long seabed the look then ends within the
        // few hundred pieces that matter, not at the section's end km further on.
        const double a = std::max(from.x, start);
        const double top = bed.TopPast(a, limitX, first);
        const double rise = c.XRisingTo(top + best.Gap + 1e-6 * (1.0 + std::fabs(top)));
        VisitRuns(bed, c, a, std::min(to.x, rise + 1e-9 * (1.0 + std::fabs(rise))), first, best.Gap, take);
        // Rising above all the seabed ahead, the cable meets it no more.
        return !(to.V <= 0.0 && to.y - bed.TopPast(to.x, limitX, first) >= best.Gap);
    });
    if (bestCurve)
    {
        best.At.x = bestX;
        best.At.y = bestY;
        best.At.V = -H * bestCurve->SlopeAt(bestX);
    }
    return best;
}

// The weight of the make-up's section `arc` m from support 2, and where (m from support 2) that
// section ends; false past the make-up's end.
bool SectionAt(const MakeUpDef& m, double arc, double& weight, double& end)
{
    end = 0.0;
    for (int k = 0; k < m.nPieces; ++k)
    {
        end += m.Piece[k].Length;
        if (arc < end)
        {
            weight = m.Piece[k].Weight;
            return true;
        }
    }
    return false;
}

// The free cable from `s` (`arc` m from support 2) as curves of x, each over its own run, up to
// `limitX` or the make-up's end.
struct HungDef
{
    CurveDef Curve;
    double From = 0.0, To = 0.0;
};

// One curve a section at most: the searches that land a cable hang it dozens of times a lay.
struct HungCurvesDef
{
    HungDef Hung[kMaxPieces];
    int nHung = 0;

    const HungDef* begin() const { return Hung; }
    const HungDef* end() const { return Hung + nHung; }
};

HungCurvesDef HangCurves(const MakeUpDef& m, double H, const StateDef& s, double arc, double limitX)
{
    HungCurvesDef curves;
    Hang(m, H, s, arc, limitX, [&](const StateDef& from, const StateDef& to, double w) {
        if (curves.nHung == kMaxPieces)
            return false;
        curves.Hung[curves.nHung++] = HungDef{CurveDef(from, H, w), from.x, to.x};
        return true;
    });
    return curves;
}

// The least height of hung cable above seabed piece q alone, over the piece from `startX` on,
// where (a corner: the piece's start or end point), and the cable's slope there.
struct PieceGapDef
{
    double Gap = std::numeric_limits<double>::infinity();
    double X = 0.0, Y = 0.0, Slope = 0.0;
    bool bAtStart = false, bAtEnd = false;
};

PieceGapDef PieceGap(const SeabedPathDef& bed, const HungCurvesDef& curves, size_t q, double startX)
{
    PieceGapDef best;
    const double a0 = std::max(bed.X[q], startX), b0 = bed.EndOf(q);
    for (const HungDef& h : curves)
    {
        const double a = std::max(a0, h.From), b = std::min(b0, h.To);
        if (!(a <= b))
            continue;
        const auto take = [&](double x) {
            const double gap = h.Curve.HeightAt(x) - bed.LineAt(q, x);
            if (gap < best.Gap)
            {
                best.Gap = gap;
                best.X = x;
                best.Y = gap + bed.LineAt(q, x);
                best.Slope = h.Curve.SlopeAt(x);
                best.bAtStart = x == bed.X[q];
                best.bAtEnd = !bed.Last(q) && x >= bed.X[q + 1];
            }
        };
        take(a);
        take(b);
        const double xt = h.Curve.XForSlopeAsinh(bed.AsinhSlope[q]);
        if (xt > a && xt < b)
            take(xt);
    }
    return best;
}

// How many pieces from piece k on (a run of the seabed's tree of runs starting at k and ending
// before `limit`, the longest found) the hung cable stands above everywhere, 0 where none: the
// seabed stands no higher than a run's chord and its height above it, and the cable less the
// chord is least at an end of its stretch or where their slopes meet.
size_t ClearRun(const SeabedPathDef& bed, const HungCurvesDef& curves, size_t k, size_t limit)
{
    size_t node = bed.Leaves + k, span = 1;
    while (node % 2 == 0 && node > 2 && k + 2 * span <= limit)
    {
        node /= 2;
        span *= 2;
    }
    const auto clear = [&](size_t n, size_t width) {
        const SeabedPathDef::RunDef& run = bed.Run[n];
        if (!(run.Above > -std::numeric_limits<double>::infinity()))
            return false;
        const double xa = bed.X[k], xb = bed.X[std::min(k + width, bed.X.size() - 1)];
        for (const HungDef& h : curves)
        {
            const double a = std::max(xa, h.From), b = std::min(xb, h.To);
            if (!(a <= b))
                continue;
            const auto above = [&](double x) { return h.Curve.HeightAt(x) - (run.Y0 + run.G * (x - run.X0)); };
            double low = std::min(above(a), above(b));
            const double xm = h.Curve.XForSlopeAsinh(run.AsinhG);
            if (xm > a && xm < b)
                low = std::min(low, above(xm));
            if (!(low - run.Above >= 0.0))
                return false;
        }
        return true;
    };
    for (; span > 1; node *= 2, span /= 2)
        if (clear(node, span))
            return span;
    return 0;
}

// Which points of the seabed a lying cable may leave without a look further on. The catenary
// of parameter A leaving the start or the end of a piece tangent to it is followed until it
// stands above all the seabed ahead and climbs (from there on it meets nothing): where it passed
// above the seabed so far, so does every steeper one (a smaller A: its slope grows faster from
// the same start). Found once for a search, for parameters halving down from the flattest the
// search can hang, as laying comes to each piece, so that laying under each tension tried looks
// further on only where the seabed rises ahead.
class CClearAhead
{
public:
    void Reset(const SeabedPathDef& bed, const MakeUpDef& m, double bound, double limitX)
    {
        m_Bed = &bed;
        m_Limit = limitX;
        double lightest = std::numeric_limits<double>::infinity();
        for (int k = 0; k < m.nPieces; ++k)
            if (m.Piece[k].Weight > 0.0)
                lightest = std::min(lightest, m.Piece[k].Weight);
        m_Flattest = bound / lightest;
        m_Usable = m_Flattest > 0.0 && std::isfinite(m_Flattest);
        m_Known.assign(m_Usable ? 2 * kLevels * bed.Pieces() : 0, kUnknown);
        m_ClearUpTo.assign(2 * bed.Pieces(), 0.0);
        m_BelowFrom.assign(2 * bed.Pieces(), std::numeric_limits<double>::infinity());
        m_Below.assign(2 * bed.Pieces(), ContactDef());
    }

    // What a look from that point found under parameter A: the cable clear of the seabed ahead,
    // or passing below it at `hit`. Every steeper cable is clear where it was, every flatter one
    // passes below where it did.
    void Learn(size_t j, bool atEnd, double A, bool clear, const ContactDef& hit)
    {
        const size_t key = 2 * j + (atEnd ? 1 : 0);
        if (key >= m_ClearUpTo.size())
            return;
        if (clear)
            m_ClearUpTo[key] = std::max(m_ClearUpTo[key], A);
        else if (A < m_BelowFrom[key])
        {
            m_BelowFrom[key] = A;
            m_Below[key] = hit;
        }
    }

    // The look's outcome known without making it: 1 clear, -1 passing below the seabed by more
    // than `tol` (`hit` where a flatter cable did), 0 not known.
    int Outcome(size_t j, bool atEnd, double A, double tol, ContactDef& hit)
    {
        const size_t key = 2 * j + (atEnd ? 1 : 0);
        if (key >= m_ClearUpTo.size())
            return 0;
        // Where nothing was looked at from there yet the caller's look comes first: over a rough
        // seabed a look under the level's flatter parameter would mostly find it below.
        if (Clear(j, atEnd, A, m_ClearUpTo[key] > 0.0 || std::isfinite(m_BelowFrom[key])))
            return 1;
        if (A >= m_BelowFrom[key])
        {
            hit = m_Below[key];
            return -1;
        }
        // A steeper cable stands higher, but a search's next tension leaves its parameter
        // nearly the same: where it still passes below the seabed at the point where a flatter
        // one did, by more than the look's tolerance, the look would find it below too.
        const ContactDef& below = m_Below[key];
        if (std::isfinite(m_BelowFrom[key]) &&
            Leaving(j, atEnd, A).HeightAt(below.At.x) - m_Bed->LineAt(below.Piece, below.At.x) < -tol)
        {
            m_BelowFrom[key] = A;
            hit = below;
            return -1;
        }
        return 0;
    }

    // Leaving piece j tangent to it at its start (`atEnd` false) or its end: the catenary of
    // parameter A passes above the seabed until it climbs above all of it.
    bool Clear(size_t j, bool atEnd, double A, bool look = true)
    {
        if (!m_Usable || !(A > 0.0 && A <= m_Flattest) || j >= m_Bed->Pieces() || (atEnd && m_Bed->Last(j)))
            return false;
        if (A <= m_ClearUpTo[2 * j + (atEnd ? 1 : 0)])
            return true;
        // The steepest level still no steeper than A.
        const int level = std::min(kLevels - 1, static_cast<int>(std::floor(std::log2(m_Flattest / A))));
        const double levelA = std::ldexp(m_Flattest, -level);
        if (!(levelA >= A))
            return false;
        const size_t key = 2 * j + (atEnd ? 1 : 0);
        int8_t& known = m_Known[key * kLevels + static_cast<size_t>(level)];
        // No flatter cable than one found below is clear.
        if (known == kUnknown && levelA >= m_BelowFrom[key])
            known = kNotKnown;
        if (known == kUnknown && look)
            known = Look(j, atEnd, levelA) ? kClear : kNotKnown;
        return known == kClear;
    }

    // As Clear, and where that is not known, looked at for this very parameter: a cable whose
    // tension grows along the seabed leaves each point under a parameter of its own, seldom one
    // of the levels kept. What is found clear is kept.
    bool ClearAt(size_t j, bool atEnd, double A)
    {
        if (Clear(j, atEnd, A))
            return true;
        if (!m_Usable || !(A > 0.0) || !std::isfinite(A) || j >= m_Bed->Pieces() || (atEnd && m_Bed->Last(j)))
            return false;
        const size_t key = 2 * j + (atEnd ? 1 : 0);
        if (A >= m_BelowFrom[key])
            return false;
        const bool clear = Look(j, atEnd, A);
        if (clear)
            m_ClearUpTo[key] = std::max(m_ClearUpTo[key], A);
        return clear;
    }

    // The cable that catenary A takes to climb above all the seabed ahead of that point, hung
    // tangent to piece j from `back` m (horizontally) before the point; infinite where it never
    // does (a seabed rising on without end).
    double Reach(size_t j, bool atEnd, double A, double back) const
    {
        double x0 = 0.0, y0 = 0.0;
        const double top = TopAhead(j, atEnd, x0, y0);
        if (!std::isfinite(top))
            return std::numeric_limits<double>::infinity();
        const double g = m_Bed->Slope(j);
        return A * (std::sinh(std::asinh(Climbing(g, top - y0, A)) + back / A) - g);
    }

private:
    static constexpr int8_t kUnknown = 0, kClear = 1, kNotKnown = 2;
    static constexpr int kLevels = 40;

    // The point (x0, y0) and the highest the seabed stands from it on.
    double TopAhead(size_t j, bool atEnd, double& x0, double& y0) const
    {
        x0 = m_Bed->X[atEnd ? j + 1 : j];
        y0 = m_Bed->Y[atEnd ? j + 1 : j];
        return m_Bed->TopPast(x0, m_Limit, atEnd ? j + 1 : j);
    }

    // The slope at which a catenary A leaving at slope g has climbed h and climbs on.
    static double Climbing(double g, double h, double A)
    {
        const double c = std::max(0.0, h) / A + Norm(1.0, g);
        return std::max({g, 0.0, c > 1.0 ? std::sqrt((c - 1.0) * (c + 1.0)) : 0.0});
    }

    // The catenary of parameter A leaving piece j tangent to it at its start or end.
    CurveDef Leaving(size_t j, bool atEnd, double A) const
    {
        const SeabedPathDef& bed = *m_Bed;
        CurveDef c;
        c.X0 = bed.X[atEnd ? j + 1 : j];
        c.Y0 = bed.Y[atEnd ? j + 1 : j];
        c.M0 = bed.Slope(j);
        c.C0 = Norm(1.0, c.M0);
        c.U0 = bed.AsinhSlope[j];
        c.A = A;
        return c;
    }

    bool Look(size_t j, bool atEnd, double A) const
    {
        const SeabedPathDef& bed = *m_Bed;
        const double g = bed.Slope(j);
        const size_t first = !atEnd ? j + 1 : bed.Slope(j + 1) <= g ? j + 2 : j + 1;
        if (first >= bed.Pieces() || bed.SteepestFrom[first] <= g)
            return true;
        double x0 = 0.0, y0 = 0.0;
        const double top = TopAhead(j, atEnd, x0, y0);
        if (!std::isfinite(top))
            return false;
        const CurveDef c = Leaving(j, atEnd, A);
        const double to = std::min(m_Limit, x0 + A * (std::asinh(Climbing(g, top - y0, A)) - c.U0));
        double cap = 0.0;
        VisitRuns(bed, c, std::max(x0, bed.X[first]), to, first, cap, [&](double, double gap, size_t, bool) {
            if (gap < 0.0)
                cap = -std::numeric_limits<double>::infinity();
        });
        return cap == 0.0;
    }

    const SeabedPathDef* m_Bed = nullptr;
    double m_Limit = 0.0, m_Flattest = 0.0;
    bool m_Usable = false;
    std::vector<int8_t> m_Known;
    // Learnt from looks: every cable this steep or steeper is clear; this flat or flatter is not.
    std::vector<double> m_ClearUpTo, m_BelowFrom;
    std::vector<ContactDef> m_Below;
};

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
    bool Grow(size_t more)
    {
        if (m_Done)
            return false;
        Run(Steps.size() + more);
        return true;
    }
    std::vector<LaidStepDef> Steps;
    // Where a lying cable is known to pass above the seabed ahead, for every lay of one search.
    void KnowAhead(CClearAhead* ahead) { m_Ahead = ahead; }

    void Lay(const SeabedPathDef& bed, const MakeUpDef& m, double H, double limitX, double arcTotal)
    {
        Begin(bed, m, H, limitX, arcTotal);
        const double tol = Tolerance();
        const double g0 = bed.Slope(0);
        StateDef s;
        s.y = bed.Y[0];
        s.H = H;
        s.V = -H * g0;
        StartV = -H * g0;
        const auto fromAnchor = [&](double slope) {
            StateDef t = s;
            t.V = -H * slope;
            return Clearance(bed, m, H, t, 0.0, slope >= g0 ? 1 : 0, limitX).Gap;
        };
        if (fromAnchor(g0) < -tol)
        {
            // The anchor lifted onto a rise further on: steeper departures pass above it.
            double lo = g0, hi = std::fabs(g0) + 1.0, fhi = fromAnchor(hi);
            for (int i = 0; fhi < 0.0 && i < 60; ++i)
            {
                lo = hi;
                hi *= 2.0;
                fhi = fromAnchor(hi);
            }
            if (!(fhi >= 0.0))
                return;
            s.V = StartV = -H * BrentRoot(fromAnchor, lo, hi, fromAnchor(lo), fhi, 1e-13 * (1.0 + hi));
            const StateDef anchor = s;
            if (!Bridge(anchor, 0.0, 1, s, m_Arc, m_Piece, m_Corner))
                return;
        }
        else
        {
            m_Arc = 0.0;
            m_Piece = 0;
            m_Corner = false;
        }
        Walk(s);
    }

    // As Lay with support 2 `height2` above the seabed: the cable hangs from it down onto the
    // seabed where it first can, nearest the support: with the steepest start from which it
    // comes down onto the seabed clear of it before (tangent to a piece, or onto a crest), and
    // can get on from there; laid from there. FirstV, the V at support 2 at which the hanging
    // cable first touches the seabed further on: between the two the cable hanging from the
    // support passes below the seabed. False where it never comes down to it.
    double FirstV = 0.0;

    bool LayFrom(const SeabedPathDef& bed, const MakeUpDef& m, double H, double limitX, double arcTotal,
                 double height2, double scale)
    {
        Begin(bed, m, H, limitX, arcTotal);
        FirstV = std::numeric_limits<double>::infinity();
        const double tol = Tolerance();
        StateDef s;
        s.y = height2;
        s.H = H;
        const auto contactAt = [&](double v) {
            StateDef t = s;
            t.V = v;
            return Clearance(bed, m, H, t, 0.0, 0, limitX);
        };
        const auto gap = [&](double v) { return contactAt(v).Gap; };
        double hi = scale;
        ContactDef hit = contactAt(hi);
        for (int i = 0; hit.Gap >= 0.0 && i < kBracketDoublings; ++i)
        {
            hi *= 2.0;
            hit = contactAt(hi);
        }
        double fhi = hit.Gap;
        double lo = -scale, flo = gap(lo);
        for (int i = 0; flo < 0.0 && i < kBracketDoublings; ++i)
        {
            lo *= 2.0;
            flo = gap(lo);
        }
        if (!(fhi < 0.0 && flo >= 0.0))
            return false;
        // Closed in on contact by contact, as a takeoff from a crest (see Run).
        double w = 0.0, sectionEnd = 0.0;
        ContactSearchDef search(lo, flo, hi, fhi, hit);
        const auto touching = [&](const ContactDef& at) {
            return -H * SlopeTouching(
                            s, at, [&](double) { return H / w; }, -search.Under / H, -search.Clear / H);
        };
        if (!(SectionAt(m, 0.0, w, sectionEnd) && w > 0.0 && CloseInOnContact(search, tol, touching, contactAt, FirstV)))
            FirstV = BrentRoot(gap, search.Clear, search.Under, search.FClear, search.FUnder, 1e-7 * scale);
        m_Support = s;
        m_Scale = scale;
        if (!Land(hi, bed.Pieces()))
            return false;
        m_FromSupport = true;
        // The cable must get on from where it came down: where it cannot, it comes down further
        // on (see LandFurther). Settled here, so that StartV holds for every lay of the search.
        Run(2);
        return true;
    }

private:
    // From support 2 with V `v` down, each piece the cable hanging from the support passes
    // below in turn (`chase` first, where given): the steepest start clear of it, until one
    // clear of every piece before the one it comes down on. Lays the landing's bridge and starts
    // laying from there.
    bool Land(double v, size_t chase)
    {
        const SeabedPathDef& bed = *m_Bed;
        size_t target = bed.Pieces();
        PieceGapDef landing;
        size_t landed = bed.Pieces();
        LandingDef hold;
        for (size_t pass = 0; pass < 4 * bed.X.size() + 10; ++pass)
        {
            // How far the cable at v passes below the piece chased, where the look along the
            // seabed found it.
            double fTop = std::numeric_limits<double>::quiet_NaN();
            if (chase == bed.Pieces())
            {
                LookAlong(HungAt(v), target, chase, fTop, landing, landed);
                if (chase == bed.Pieces())
                    break;
            }
            bool clear = false;
            if (!CloseInOnPiece(chase, fTop, hold, v, clear))
                return false;
            if (clear)
                break;
            target = chase;
            chase = bed.Pieces();
            landed = bed.Pieces();
        }
        if (landed >= bed.Pieces())
            return false;
        LandOn(v, landing, landed);
        return true;
    }

    // What a landing's passes share: the cable hung just short of where it first touches the
    // seabed, clear of every piece (the same for every piece chased), once hung.
    struct LandingDef
    {
        HungCurvesDef AtLowest;
        bool bHung = false;
    };

    // The curves of the cable hung from support 2 with V `at` down.
    HungCurvesDef HungAt(double at) const
    {
        StateDef t = m_Support;
        t.V = at;
        return HangCurves(*m_MakeUp, m_H, t, 0.0, m_Limit);
    }

    // Looks along the seabed under the cable hung as `curves`, up to the piece `target` it came
    // down onto at the last pass: `chase` the first piece it passes below, by `fTop`, or where it
    // passes below none, the piece it lands on (`landed`, where it touches it as `landing`).
    void LookAlong(const HungCurvesDef& curves, size_t target, size_t& chase, double& fTop,
                   PieceGapDef& landing, size_t& landed) const
    {
        const SeabedPathDef& bed = *m_Bed;
        const double tol = Tolerance();
        landed = bed.Pieces();
        // Runs of pieces the cable stands clear above are passed whole; never the target nor the
        // last piece, which goes on past the seabed's points.
        const size_t unpruned = std::min(target, bed.Pieces() - 1);
        for (size_t k = bed.PieceAt(0.0); k < bed.Pieces();)
        {
            const size_t skip = k < unpruned ? ClearRun(bed, curves, k, unpruned) : 0;
            if (skip > 0)
            {
                k += skip;
                continue;
            }
            const PieceGapDef g = PieceGap(bed, curves, k, 0.0);
            ++k;
            if (g.Gap < -tol)
            {
                chase = k - 1;
                fTop = g.Gap;
                break;
            }
            if (k - 1 == target)
            {
                landing = g;
                landed = k - 1;
                break;
            }
        }
        // Touching the end of a piece a steeper one follows, or coming down onto a crest more
        // steeply than the piece beyond it rises: the cable passes below the next piece at once,
        // not down yet.
        if (chase == bed.Pieces() && landed < bed.Pieces() && landing.bAtEnd &&
            (bed.Slope(landed + 1) > bed.Slope(landed) || landing.Slope < bed.Slope(landed + 1)))
        {
            chase = landed + 1;
            landed = bed.Pieces();
        }
    }

    // The steepest start from support 2 clear of piece `chase`, which the start `v` passes below
    // by `fTop` (NaN: not yet looked at): `clear` where v already passes above it. False where no
    // start clear of it is found.
    bool CloseInOnPiece(size_t chase, double fTop, LandingDef& hold, double& v, bool& clear) const
    {
        const SeabedPathDef& bed = *m_Bed;
        const double tol = Tolerance(), scale = m_Scale;
        double w = 0.0, sectionEnd = 0.0;
        const double A = SectionAt(*m_MakeUp, 0.0, w, sectionEnd) && w > 0.0 ? m_H / w : 0.0;
        const auto gap = [&](double at) { return PieceGap(bed, HungAt(at), chase, 0.0).Gap; };
        const double top = v;
        if (std::isnan(fTop))
            fTop = gap(top);
        clear = !(fTop < 0.0);
        if (clear)
            return true;
        // Just short of where the cable first touches the seabed, clear of every piece.
        const double lowest = FirstV - 1e-7 * scale;
        if (!hold.bHung)
        {
            hold.AtLowest = HungAt(lowest);
            hold.bHung = true;
        }
        double low = lowest, fLow = PieceGap(bed, hold.AtLowest, chase, 0.0).Gap;
        for (int i = 0; fLow < 0.0 && i < kBracketDoublings; ++i)
        {
            low = low > 0.0 ? -scale : 2.0 * low;
            fLow = gap(low);
        }
        if (!(fLow >= 0.0))
            return false;
        // Hung in one weight down to the piece, the cable touches it at a start known in closed
        // form; Brent's method is left for where that misses (another weight hangs before the
        // piece).
        const double touching = TouchingFromSupport(chase, A);
        if (std::min(low, top) < touching && touching < std::max(low, top) && std::fabs(gap(touching)) <= tol)
        {
            v = touching;
            return true;
        }
        BracketDef bracket;
        v = BrentRoot(gap, low, top, fLow, fTop, 1e-10 * scale, &bracket);
        // Found to its tolerance in V, the root may still pass below the piece by more than the
        // gap's, as the V a metre of gap takes varies: then the end of the last bracket clear of
        // it is the start that comes down onto it (the bracket's first end would be clear of the
        // seabed, touching nothing, and the cable would land nowhere).
        if (bracket.FRoot < -tol)
            v = bracket.FOther >= 0.0 ? bracket.Other : low;
        return true;
    }

    // Lays the landing's bridge from support 2 with V `v` down onto piece `landed`, where it
    // touches it as `landing`, and starts laying from there.
    void LandOn(double v, const PieceGapDef& landing, size_t landed)
    {
        const double H = m_H;
        Restart();
        StartV = v;
        StateDef s = m_Support, land;
        s.V = v;
        s.H = H;
        ContactDef c;
        c.Gap = landing.Gap;
        c.At.x = landing.X;
        c.At.y = landing.Y;
        c.At.V = -H * landing.Slope;
        c.Piece = landing.bAtEnd ? landed + 1 : landed;
        c.bCorner = landing.bAtStart || landing.bAtEnd;
        LandAt(s, 0.0, c, land, m_Arc, m_Piece, m_Corner);
        Walk(land);
    }

    // Laid from a support above the seabed, and not yet past where the cable came down from it.
    bool JustLanded() const { return m_FromSupport && Steps.size() == 1; }

    // Just landed: where the cable leaving there passes below the seabed at `hit`, so does the
    // cable leaving anywhere further on; it comes down further on instead, hanging from the
    // support clear of that piece. False where it was not so, or no such landing was found.
    bool LandFurther(const ContactDef& hit)
    {
        if (!(hit.Gap < -Tolerance()) || hit.Piece >= m_Bed->Pieces())
            return false;
        const size_t passes = m_Passes;
        const bool landed = Land(StartV, hit.Piece);
        m_Passes = passes;
        return landed;
    }

    void Begin(const SeabedPathDef& bed, const MakeUpDef& m, double H, double limitX, double arcTotal)
    {
        m_Bed = &bed;
        m_MakeUp = &m;
        m_H = H;
        m_Limit = limitX;
        m_ArcTotal = arcTotal;
        m_FromSupport = false;
        Restart();
    }

    // The cable lying on piece j from `s` (lying there, m_Arc m along the make-up) on to x.
    StateDef LyingOn(size_t j, const StateDef& s, double x) const
    {
        StateDef t = LyingTo(*m_MakeUp, s, m_Arc, m_Bed->Slope(j), x);
        t.y = m_Bed->LineAt(j, x);
        return t;
    }

    // Lying on piece j from `s` towards x, where the cable has none of its tension left: just
    // short of there, where it still has a millionth of what it had at s.
    double SlackAt(size_t j, const StateDef& s, double x) const
    {
        const double least = 1e-6 * s.H;
        double lo = s.x, hi = x;
        for (int i = 0; i < kBracketDoublings && hi - lo > 1e-12 * (1.0 + std::fabs(hi)); ++i)
        {
            const double mid = 0.5 * (lo + hi);
            (LyingOn(j, s, mid).H > least ? lo : hi) = mid;
        }
        return lo;
    }

    // Nothing laid yet.
    void Restart()
    {
        Steps.clear();
        Path = 0.0;
        m_ChainFrom = m_ChainUntil = 0;
    }

    double Tolerance() const { return 1e-9 * (1.0 + std::fabs(m_Bed->Y.back() - m_Bed->Y.front())); }

    void Push(LaidStepDef::KIND kind, double path, const StateDef& from, const StateDef& to, double arcFrom,
              double arcTo, double slope)
    {
        LaidStepDef step;
        step.Kind = kind;
        step.PathFrom = Path;
        step.PathTo = Path + path;
        step.From = from;
        step.To = to;
        step.ArcFrom = arcFrom;
        step.ArcTo = arcTo;
        step.Slope = slope;
        step.LainTo = (Steps.empty() ? 0.0 : Steps.back().LainTo) + (kind == LaidStepDef::LIE ? arcTo - arcFrom : 0.0);
        Steps.push_back(step);
        Path = step.PathTo;
    }

    // Leaves the seabed at `s` and hangs to where it meets it again, against the pieces from
    // `first`: where it lands (on the seabed, V as it lies or crosses a crest there), its arc,
    // its piece, and whether on that piece's start point.
    bool Bridge(const StateDef& s, double arc, size_t first, StateDef& land, double& landArc, size_t& piece,
                bool& corner)
    {
        const ContactDef c = Clearance(*m_Bed, *m_MakeUp, s.H, s, arc, first, m_Limit);
        if (!(c.Gap < kGapCap))
            return false;
        LandAt(s, arc, c, land, landArc, piece, corner);
        return true;
    }

    // The bridge from `s` down onto the seabed at contact `c`.
    void LandAt(const StateDef& s, double arc, const ContactDef& c, StateDef& land, double& landArc,
                size_t& piece, bool& corner)
    {
        // The arc to the landing, from the hanging cable's own steps.
        double walked = arc;
        Hang(*m_MakeUp, s.H, s, arc, c.At.x, [&](const StateDef& from, const StateDef& to, double w) {
            walked += w == 0.0 ? Norm(to.x - from.x, to.y - from.y) : (from.V - to.V) / w;
            return true;
        });
        land = c.At;
        land.y = m_Bed->LineAt(c.Piece, land.x);
        land.H = s.H; // one along the hanging bridge
        piece = c.Piece;
        corner = c.bCorner;
        if (!corner)
            land.V = -s.H * m_Bed->Slope(piece);
        Push(LaidStepDef::BRIDGE, 0.0, s, land, arc, walked, 0.0);
        landArc = walked;
    }

    // Starts laying the cable from `s`, as far as Grow asks.
    void Walk(const StateDef& s)
    {
        m_S = s;
        m_Done = false;
        m_Passes = 0;
    }

    // Lays the cable on until it holds `until` steps, or to its end.
    void Run(size_t until)
    {
        const SeabedPathDef& bed = *m_Bed;
        const StateDef& s = m_S;
        for (; Steps.size() < until; ++m_Passes)
        {
            if (m_Passes >= 8 * bed.X.size() + 16)
            {
                m_Done = true;
                return;
            }
            if (s.x >= m_Limit || m_Arc >= m_ArcTotal)
            {
                m_Done = true;
                return;
            }
            const size_t j = m_Piece;
            if (!(m_Corner ? OverCrest(j) : LieAlong(j)))
            {
                m_Done = true;
                return;
            }
        }
    }

    // At the start point of piece j, come there lying or landed: over a crest the cable leaves
    // it at the slope it came at, or lies on along the piece, or leaves between the two where it
    // just touches the seabed further on. False where the laying ends.
    bool OverCrest(size_t j)
    {
        const SeabedPathDef& bed = *m_Bed;
        const double tol = Tolerance();
        StateDef& s = m_S;
        const double g = bed.Slope(j);
        // Leaving at the slope V gives: over a crest the slope falls to the piece's own, the
        // tension's size unchanged.
        const double slope = -s.V / s.H;
        m_Corner = false;
        if (slope <= g)
        {
            s = Turned(s, g);
            return true;
        }
        const auto contactAt = [&](double at) {
            const StateDef t = Turned(s, at);
            return Clearance(bed, *m_MakeUp, t.H, t, m_Arc, j + 1, m_Limit);
        };
        const auto leave = [&](double at) { return contactAt(at).Gap; };
        if (JustLanded() && LandFurther(contactAt(slope)))
            return true;
        ContactDef hit;
        double down = 0.0, under = g;
        const bool clearAtG = ClearAhead(
            j, false, m_Arc, Turned(s, g).H, [&]() { return contactAt(g); }, hit, down);
        // Where a flatter cable may pass below the seabed that the one leaving at g clears, the
        // slopes between are tried, flattest first: the first below the seabed closes the
        // search in its place.
        if (!SteepestLowest(j, Norm(s.H, s.V)))
        {
            const double from = std::atan(slope), to = std::atan(g);
            for (int k = 1; k < kCrestSlopes; ++k)
            {
                const double at = std::tan(from + (to - from) * k / kCrestSlopes);
                const ContactDef c = contactAt(at);
                if (c.Gap < -tol)
                {
                    under = at;
                    down = c.Gap;
                    hit = c;
                    break;
                }
            }
        }
        if (clearAtG && under == g)
        {
            const StateDef t = Turned(s, g);
            Push(LaidStepDef::CREST, (slope - g) * kCrestPath, s, t, m_Arc, m_Arc, g);
            s = t;
            return true;
        }
        // Closing in on the slope at which the cable leaving the crest just touches the
        // seabed further on, contact by contact as for a takeoff from a piece (below).
        ContactSearchDef search(slope, std::numeric_limits<double>::quiet_NaN(), under, down, hit);
        double w = 0.0, sectionEnd = 0.0, at = slope;
        const double tension = Norm(s.H, s.V);
        const auto touching = [&](const ContactDef& c) {
            return SlopeTouching(
                s, c, [&](double m) { return tension / (w * Norm(1.0, m)); }, search.Under, search.Clear);
        };
        // Over a fine seabed the cable mostly comes down onto a crest a few points on, while the
        // steepest start's contact lies far ahead, and closing in from there takes several
        // looks: the crest nearby that the cable would come down onto is tried first. A slope
        // just touching one crest is no higher than the one clear of all.
        const bool hangs = SectionAt(*m_MakeUp, m_Arc, w, sectionEnd) && w > 0.0;
        ContactDef nearby;
        nearby.Piece = hangs ? NearCrest(j, tension / w) : bed.Pieces();
        nearby.bCorner = true;
        const bool landed = hangs && CloseInOnContact(search, tol, touching, contactAt, at, &nearby) &&
                            search.Hit.Gap < kGapCap;
        hit = search.Hit;
        if (!landed)
        {
            if (std::isnan(search.FClear))
                search.FClear = leave(search.Clear);
            if (std::isnan(search.FUnder))
                search.FUnder = leave(search.Under);
            at = search.FClear < 0.0 ? search.Clear
                                     : BrentRoot(leave, search.Clear, search.Under, search.FClear,
                                                 search.FUnder, 1e-13 * (1.0 + std::fabs(g)));
        }
        const StateDef t = Turned(s, at);
        Push(LaidStepDef::CREST, (slope - at) * kCrestPath, s, t, m_Arc, m_Arc, at);
        if (landed)
        {
            LandAt(t, m_Arc, hit, s, m_Arc, m_Piece, m_Corner);
            return true;
        }
        return Bridge(t, m_Arc, j + 1, s, m_Arc, m_Piece, m_Corner);
    }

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
    bool SteepestLowest(size_t j, double tension) const
    {
        const SeabedPathDef& bed = *m_Bed;
        const double g = bed.Slope(j);
        if (!(g < 0.0) || !(tension > 0.0))
            return true;
        const double a = -bed.AsinhSlope[j], secant = Norm(1.0, g), c = secant / -g - a;
        const double touch = 0.5 * (c + Norm(c, 2.0));
        // Beyond where any seabed could stand (cosh overflows).
        if (!(touch < 700.0))
            return true;
        const double rise = std::cosh(touch) / secant - 1.0, run = (touch + a) / secant;
        double past = 0.0;
        for (int k = 0; k < m_MakeUp->nPieces; ++k)
        {
            past += m_MakeUp->Piece[k].Length;
            const double w = m_MakeUp->Piece[k].Weight;
            if (!(past > m_Arc) || !(w > 0.0))
                continue;
            const double reach = tension / w, x = bed.X[j] + reach * run;
            if (x < m_Limit && bed.TopPast(x, m_Limit) > bed.Y[j] + reach * rise)
                return false;
        }
        return true;
    }

    // The cable leaving piece j at x, lying on it there from where the laying stands: its
    // nearest contact with the seabed further on.
    ContactDef LeavingAt(size_t j, double x) const
    {
        const SeabedPathDef& bed = *m_Bed;
        const double g = bed.Slope(j);
        const StateDef t = LyingOn(j, m_S, x);
        const size_t next = x >= bed.EndOf(j) && bed.Slope(j + 1) <= g ? j + 2 : j + 1;
        return Clearance(bed, *m_MakeUp, t.H, t, m_Arc + (x - m_S.x) * std::sqrt(1.0 + g * g), next, m_Limit);
    }

    // Lying on piece j to its end xe, where the next piece falls away more steeply: where the
    // cable leaving that crest at the next piece's slope passes above the seabed and is the
    // lowest of the crest's cables (SteepestLowest), so does every cable leaving before it, and
    // the laying goes on over the crest. False where it cannot.
    bool OverCrestAhead(size_t j, double xe, double arcEnd)
    {
        const SeabedPathDef& bed = *m_Bed;
        StateDef& s = m_S;
        const double g = bed.Slope(j);
        StateDef t = LyingOn(j, s, xe);
        t.y = bed.Y[j + 1];
        const StateDef c = Turned(t, bed.Slope(j + 1));
        ContactDef beyond;
        double gap = 0.0;
        if (!SteepestLowest(j + 1, Norm(t.H, t.V)) ||
            !ClearAhead(
                j + 1, false, arcEnd, c.H,
                [&]() { return Clearance(bed, *m_MakeUp, c.H, c, arcEnd, j + 2, m_Limit); }, beyond, gap))
            return false;
        Push(LaidStepDef::LIE, arcEnd - m_Arc, s, t, m_Arc, arcEnd, g);
        Push(LaidStepDef::CREST, (g - bed.Slope(j + 1)) * kCrestPath, t, c, arcEnd, arcEnd, bed.Slope(j + 1));
        s = c;
        m_Arc = arcEnd;
        m_Piece = j + 1;
        m_Corner = false;
        return true;
    }

    // Where the cable lying on piece j, leaving it at xe, passes below the seabed at `hit` (by
    // `end`): the takeoff xd, closed in on contact by contact, by Brent's method where that does
    // not settle. True where the cable hanging from xd comes down onto the seabed at `hit`.
    bool Takeoff(size_t j, double xe, double arcEnd, double end, ContactDef& hit, double& xd)
    {
        const double tol = Tolerance();
        const StateDef& s = m_S;
        const auto contactAt = [&](double x) { return LeavingAt(j, x); };
        const auto leave = [&](double x) { return LeavingAt(j, x).Gap; };
        ContactSearchDef search(s.x, std::numeric_limits<double>::quiet_NaN(), xe, end, hit);
        double w = 0.0, sectionEnd = 0.0;
        // The parameter of the catenary leaving grows with the tension along the piece: the
        // takeoff for the parameter at the last guess, a few times over.
        const auto touching = [&](const ContactDef& c) {
            double x = s.x;
            for (int pass = 0; pass < kTakeoffPasses; ++pass)
            {
                const double next = TakeoffTouching(j, c, LyingOn(j, s, x).H / w);
                if (!std::isfinite(next) || std::fabs(next - x) <= 1e-12 * (1.0 + std::fabs(x)))
                    return next;
                x = next;
            }
            return x;
        };
        xd = xe;
        const bool landed = SectionAt(*m_MakeUp, arcEnd, w, sectionEnd) && w > 0.0 &&
                            CloseInOnContact(search, tol, touching, contactAt, xd) && search.Hit.Gap < kGapCap;
        hit = search.Hit;
        if (landed)
            return true;
        double from = search.Clear, fFrom = search.FClear, to = search.Under, fTo = search.FUnder;
        if (std::isnan(fFrom))
            fFrom = leave(from);
        if (std::isnan(fTo))
            fTo = leave(to);
        if (fFrom < 0.0)
            xd = s.x;
        else if (std::fabs(fFrom) <= tol)
            xd = from;
        else if (std::fabs(fTo) <= tol)
            xd = to;
        else
            xd = BrentRoot(leave, from, to, fFrom, fTo, 1e-12 * (1.0 + xe));
        return false;
    }

    // Lying on piece j from where the laying stands, as far as the piece's end, the limit or the
    // cable's end, or leaving it where the cable hanging on just touches the seabed further on.
    // False where the laying ends.
    bool LieAlong(size_t j)
    {
        const SeabedPathDef& bed = *m_Bed;
        const double tol = Tolerance();
        StateDef& s = m_S;
        const double g = bed.Slope(j);
        const double secant = std::sqrt(1.0 + g * g);
        double xe = std::min({bed.EndOf(j), m_Limit, s.x + (m_ArcTotal - m_Arc) / secant});
        if (!std::isfinite(xe))
            return false;
        // Lying down a slope the cable loses tension, and the seabed holds it by none: where
        // it would have none left it can lie no further, and the laying ends there.
        const bool slack = g < 0.0 && !(LyingOn(j, s, xe).H > 0.0);
        if (slack)
            xe = SlackAt(j, s, xe);
        const bool atEnd = !slack && !bed.Last(j) && xe >= bed.X[j + 1];
        const double arcEnd = m_Arc + (xe - s.x) * secant;
        if (atEnd && bed.Slope(j + 1) < g && OverCrestAhead(j, xe, arcEnd))
            return xe < m_Limit;
        if (atEnd && bed.Slope(j + 1) > g && OverHollow(s, secant))
            return true;
        ContactDef hit;
        double end = 0.0;
        bool clearEnd = false;
        if (atEnd)
        {
            clearEnd =
                ClearAhead(j, true, arcEnd, LyingOn(j, s, xe).H, [&]() { return LeavingAt(j, xe); }, hit, end);
        }
        else
        {
            hit = LeavingAt(j, xe);
            end = hit.Gap;
            clearEnd = end >= -tol;
        }
        if (!clearEnd && JustLanded() && LandFurther(LeavingAt(j, s.x)))
            return true;
        double xd = xe;
        const bool landed = !clearEnd && Takeoff(j, xe, arcEnd, end, hit, xd);
        const StateDef t = LyingOn(j, s, xd);
        const double arcTo = m_Arc + (xd - s.x) * secant;
        if (xd > s.x)
            Push(LaidStepDef::LIE, arcTo - m_Arc, s, t, m_Arc, arcTo, g);
        s = t;
        m_Arc = arcTo;
        if (landed)
        {
            LandAt(t, m_Arc, hit, s, m_Arc, m_Piece, m_Corner);
            return true;
        }
        if (!clearEnd)
        {
            const size_t next = xd >= bed.EndOf(j) && bed.Slope(j + 1) <= g ? j + 2 : j + 1;
            return Bridge(t, m_Arc, next, s, m_Arc, m_Piece, m_Corner);
        }
        if (!atEnd || xe >= m_Limit || slack)
            return false;
        // On to the next piece: over a crest first.
        m_Piece = j + 1;
        m_Corner = bed.Slope(j + 1) < g;
        return true;
    }

    // Whether the make-up hung from `arc` m along it, leaving piece j tangent to it at its start
    // or end, passes above the seabed ahead (within the laying's tolerance); where not, `hit` is
    // where it passes below and `gap` how far (NaN where that is known from an earlier lay
    // without a look). Where the cable is of one section until it has climbed above all the
    // seabed, the answer hangs on nothing but its parameter: it may be known from CClearAhead,
    // and what `look` (the cable's contact from there) finds is kept there for later lays.
    template <typename L>
    bool ClearAhead(size_t j, bool atEnd, double arc, double H, L&& look, ContactDef& hit, double& gap)
    {
        double w = 0.0, end = 0.0;
        const double A = m_Ahead && SectionAt(*m_MakeUp, arc, w, end) && w > 0.0 ? H / w : 0.0;
        const bool known = A > 0.0 && (!(end < m_ArcTotal) || arc + m_Ahead->Reach(j, atEnd, A, 0.0) <= end);
        if (known)
        {
            const int outcome = m_Ahead->Outcome(j, atEnd, A, Tolerance(), hit);
            gap = outcome > 0 ? 0.0 : std::numeric_limits<double>::quiet_NaN();
            if (outcome != 0)
                return outcome > 0;
        }
        hit = look();
        gap = hit.Gap;
        const bool clear = gap >= -Tolerance();
        if (known)
            m_Ahead->Learn(j, atEnd, A, clear, hit);
        return clear;
    }

    // Of the crests within kNearCrests points past point j, the one a cable leaving point j
    // (parameter about A) must leave highest to pass: its sag taken as a parabola's. Pieces()
    // where none stands there.
    size_t NearCrest(size_t j, double A) const
    {
        const SeabedPathDef& bed = *m_Bed;
        size_t best = bed.Pieces();
        double highest = -std::numeric_limits<double>::infinity();
        const size_t end = std::min(bed.Pieces(), j + 1 + kNearCrests);
        for (size_t q = j + 1; q < end; ++q)
        {
            if (!bed.Crest(q))
                continue;
            const double d = bed.X[q] - bed.X[j];
            const double m = (bed.Y[q] - bed.Y[j]) / d - 0.5 * d / A;
            if (m > highest)
            {
                highest = m;
                best = q;
            }
        }
        return best;
    }

    // Where a catenary of parameter A leaving piece j tangent to it just touches the seabed at
    // `hit`: tangent to the line of the piece there, or through the point of a crest. NaN where
    // it cannot (a line no steeper than piece j, a crest not above its line).
    double TakeoffTouching(size_t j, const ContactDef& hit, double A) const
    {
        const SeabedPathDef& bed = *m_Bed;
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double g = bed.Slope(j), u = bed.AsinhSlope[j], root = Norm(1.0, g);
        const size_t q = hit.Piece;
        if (q >= bed.Pieces())
            return nan;
        // Through the point of a crest, which stands above the line the catenary left.
        const auto overCrest = [&](size_t k) {
            const double h = bed.Y[k] - bed.LineAt(j, bed.X[k]);
            return h > 0.0 ? bed.X[k] - A * TurnToRise(g, A, h) : nan;
        };
        if (hit.bCorner && bed.Crest(q))
            return overCrest(q);
        const double g2 = bed.Slope(q);
        if (!(g2 > g))
            return nan;
        // Between two lines the bridge leaves the first (g2 run − rise) / (g2 − g) before they
        // meet (see Run); where it would touch the second's line beyond the piece's ends, the
        // crest there is what it touches.
        const double meet = (bed.Y[q] - g2 * bed.X[q] - bed.Y[j] + g * bed.X[j]) / (g - g2);
        const double run = A * (bed.AsinhSlope[q] - u);
        const double rise = A * (Norm(1.0, g2) - root);
        const double takeoff = meet - (g2 * run - rise) / (g2 - g), touch = takeoff + run;
        if (touch < bed.X[q])
            return bed.Crest(q) ? overCrest(q) : nan;
        if (touch > bed.EndOf(q))
            return bed.Crest(q + 1) ? overCrest(q + 1) : nan;
        return takeoff;
    }

    // The V at support 2 at which a catenary of parameter A hung from it just touches piece k:
    // tangent to it, or through its end nearer the tangent point on its line. NaN where the
    // support stands no higher than that line, or no such catenary reaches the piece.
    double TouchingFromSupport(size_t k, double A) const
    {
        const SeabedPathDef& bed = *m_Bed;
        const StateDef& p = m_Support;
        const double nan = std::numeric_limits<double>::quiet_NaN();
        if (!(A > 0.0) || k >= bed.Pieces())
            return nan;
        // Seen from the tangent point back to the support, the catenary rises above the line as
        // one leaving it rises (see TurnToRise), the slope's sign turned.
        const double g = bed.Slope(k), height = p.y - bed.LineAt(k, p.x);
        const double turn = height > 0.0 ? TurnToRise(-g, A, height) : nan;
        if (!std::isfinite(turn))
            return nan;
        const double touch = p.x + A * turn;
        const double from = std::max(bed.X[k], p.x), to = bed.EndOf(k);
        if (touch >= from && touch <= to)
            return -m_H * std::sinh(bed.AsinhSlope[k] - turn);
        // Through the end (x, y): cosh(u + a) − cosh u = 2 sinh(u + a/2) sinh(a/2) = (y − y0) / A.
        const double x = touch < from ? from : to;
        const double half = 0.5 * (x - p.x) / A;
        if (!(half > 0.0) || !std::isfinite(half))
            return nan;
        const double u = std::asinh((bed.LineAt(k, x) - p.y) / (2.0 * A * std::sinh(half))) - half;
        return -m_H * std::sinh(u);
    }

    // The slope between `lo` and `hi` at which a catenary leaving point p just touches the
    // seabed at `hit`, its parameter A(slope): tangent to the line of the piece there, or through
    // the point of a crest (the one at the piece's end where the tangent point falls beyond it),
    // or else near there, on the piece the tangent point falls on. NaN where none does.
    template <typename F>
    double SlopeTouching(const StateDef& p, const ContactDef& hit, F&& A, double lo, double hi) const
    {
        const SeabedPathDef& bed = *m_Bed;
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const size_t q = hit.Piece;
        if (q >= bed.Pieces() || !(lo < hi))
            return nan;
        const auto solve = [&](const auto& f, double a, double b) {
            const double fa = f(a), fb = f(b);
            return fa < 0.0 && fb >= 0.0 ? BrentRoot(f, a, b, fa, fb, 1e-15 * (1.0 + std::fabs(b))) : nan;
        };
        // Through the crest point k: the curve's height there grows with its slope at p.
        const auto overCrest = [&](size_t k) {
            if (!(bed.X[k] > p.x))
                return nan;
            const auto above = [&](double m) {
                CurveDef c;
                c.X0 = p.x;
                c.Y0 = p.y;
                c.M0 = m;
                c.C0 = Norm(1.0, m);
                c.U0 = std::asinh(m);
                c.A = A(m);
                return c.HeightAt(bed.X[k]) - bed.Y[k];
            };
            return solve(above, lo, hi);
        };
        if (hit.bCorner && bed.Crest(q))
            return overCrest(q);
        // Tangent to piece k's line (slope g2): where the curve's slope reaches g2 it stands on
        // the line, the higher the steeper it left. Where that falls off the piece beside no
        // crest, the piece it falls on is tried in its place: a curve touching any piece is no
        // higher than the one clear of all.
        for (size_t k = q, tries = 0; tries < kContacts; ++tries)
        {
            const double g2 = bed.Slope(k), u2 = bed.AsinhSlope[k];
            const double top = std::min(hi, g2);
            if (!(lo < top))
                return nan;
            const auto above = [&](double m) {
                const double x = p.x + A(m) * (u2 - std::asinh(m));
                return p.y + A(m) * (Norm(1.0, g2) - Norm(1.0, m)) - bed.LineAt(k, x);
            };
            const double m = solve(above, lo, top);
            if (std::isnan(m))
                return nan;
            const double touch = p.x + A(m) * (u2 - std::asinh(m));
            if (touch >= bed.X[k] && touch <= bed.EndOf(k))
                return m;
            const size_t end = touch < bed.X[k] ? k : k + 1;
            if (bed.Crest(end))
                return overCrest(end);
            const size_t next = bed.PieceAt(touch);
            if (next == k)
                return nan;
            k = next;
        }
        return nan;
    }

    // The bridge over the hollow at the end of piece k in the catenary of parameter A alone:
    // where it leaves piece k and lands on piece k + 1 (m from support 2), and its cable (m).
    struct HollowBridgeDef
    {
        double Takeoff = 0.0, Landing = 0.0, Length = 0.0;
    };
    HollowBridgeDef HollowBridge(size_t k, double A) const
    {
        const SeabedPathDef& bed = *m_Bed;
        const double g = bed.Slope(k), g2 = bed.Slope(k + 1);
        const double run = A * (bed.AsinhSlope[k + 1] - bed.AsinhSlope[k]);
        const double rise = A * (Norm(1.0, g2) - Norm(1.0, g));
        HollowBridgeDef b;
        b.Takeoff = bed.X[k + 1] - (g2 * run - rise) / (g2 - g);
        b.Landing = b.Takeoff + run;
        b.Length = A * (g2 - g);
        return b;
    }
    // The parameter of the bridge over the hollow at the end of piece k where the cable lies on
    // piece k from x0 with tension T0, of weight w all the way to the takeoff: the further on
    // it leaves, the more (or less) it has risen and the greater (or smaller) its tension, and
    // the takeoff of HollowBridge falls back as its parameter grows; both straight in x.
    double BridgeParameter(size_t k, double T0, double x0, double w) const
    {
        const SeabedPathDef& bed = *m_Bed;
        const double g = bed.Slope(k), g2 = bed.Slope(k + 1);
        const double r = Norm(1.0, g), r2 = Norm(1.0, g2);
        const double c = (g2 * (bed.AsinhSlope[k + 1] - bed.AsinhSlope[k]) - (r2 - r)) / (g2 - g);
        const double turn = 1.0 + c * g / r;
        if (!(turn > 0.0) || !(w > 0.0))
            return std::numeric_limits<double>::quiet_NaN();
        const double x = (bed.X[k + 1] - c * (T0 - w * g * x0) / (w * r)) / turn;
        return (T0 + w * g * (x - x0)) / (w * r);
    }
    // The bridge leaves piece k at or after `from` and lands on piece k + 1, short of its end
    // and of the limit.
    bool Simple(size_t k, const HollowBridgeDef& b, double from) const
    {
        return b.Takeoff >= from && b.Takeoff < m_Bed->X[k + 1] && b.Landing > m_Bed->X[k + 1] &&
               b.Landing < m_Bed->EndOf(k + 1) && b.Landing < m_Limit;
    }

    // Lying on piece m_Piece from `s` towards a hollow at its end: where the cable bridges it in
    // one section's catenary from this piece onto the next, the bridge is its own closed form
    // (see Run). Tangent to both pieces and bending up, it stays above both. Beyond its landing
    // it stands above the bridge over the next hollow, which leaves the same piece further on,
    // and so on along a run of such hollows; the last bridge lands on a piece whose end the
    // cable leaving is known to pass above everything further on (CClearAhead), and stands
    // above that cable. Lays the bridge and says so; false, laying nothing, where the bridges
    // are not of that kind or nothing is known of the seabed further on.
    bool OverHollow(StateDef& s, double secant)
    {
        const SeabedPathDef& bed = *m_Bed;
        const size_t j = m_Piece;
        const double g = bed.Slope(j), g2 = bed.Slope(j + 1), corner = bed.X[j + 1];
        const double arcCorner = m_Arc + (corner - s.x) * secant;
        double w = 0.0, sectionEnd = 0.0, w0 = 0.0, end0 = 0.0, ws = 0.0, endS = 0.0;
        if (!m_Ahead || !SectionAt(*m_MakeUp, arcCorner, w, sectionEnd) || !(w > 0.0) ||
            !SectionAt(*m_MakeUp, m_Arc, ws, endS) || endS != sectionEnd)
            return false;
        const double A = BridgeParameter(j, Norm(s.H, s.V), s.x, w);
        if (!(A > 0.0))
            return false;
        const HollowBridgeDef b = HollowBridge(j, A);
        if (!Simple(j, b, s.x))
            return false;
        // The whole bridge in the one section: one that runs on into the next hangs by both.
        const double arcFrom = m_Arc + (b.Takeoff - s.x) * secant, arcTo = arcFrom + b.Length;
        if (!(arcTo <= m_ArcTotal) || !SectionAt(*m_MakeUp, arcFrom, w0, end0) || end0 != sectionEnd ||
            (sectionEnd < m_ArcTotal && arcTo > sectionEnd))
            return false;
        if (!(j >= m_ChainFrom && j < m_ChainUntil) && !ClearChain(j + 1, b.Landing, arcTo, A, w, sectionEnd))
            return false;
        StateDef t = LyingOn(j, s, b.Takeoff);
        t.H = A * w;
        t.V = -t.H * g;
        if (t.x > s.x)
            Push(LaidStepDef::LIE, arcFrom - m_Arc, s, t, m_Arc, arcFrom, g);
        m_Arc = arcFrom;
        ContactDef c;
        c.At.x = b.Landing;
        c.At.y = bed.LineAt(j + 1, c.At.x);
        c.At.V = -t.H * g2;
        c.Piece = j + 1;
        c.bCorner = false;
        LandAt(t, m_Arc, c, s, m_Arc, m_Piece, m_Corner);
        return true;
    }

    // From a bridge landing on piece k at `land`, `arc` m along the cable: the run of hollows
    // ahead each bridged as OverHollow lays it, up to a piece whose end is known clear, all in
    // the one section that ends `sectionEnd` m along the cable. Kept for the lay's next hollows.
    bool ClearChain(size_t k, double land, double arc, double A, double w, double sectionEnd)
    {
        const SeabedPathDef& bed = *m_Bed;
        const size_t from = k - 1;
        const bool lastSection = !(sectionEnd < m_ArcTotal);
        // Landed tangent to piece k: the bridge's horizontal tension along the piece.
        double tension = A * w * Norm(1.0, bed.Slope(k));
        for (size_t pass = 0; pass < bed.Pieces(); ++pass, ++k)
        {
            if (bed.EndOf(k) >= m_Limit)
                break; // nothing further on is looked at
            const double g = bed.Slope(k), secant = Norm(1.0, g);
            if (bed.Slope(k + 1) > g)
            {
                A = BridgeParameter(k, tension, land, w);
                if (!(A > 0.0))
                    return false;
                const HollowBridgeDef b = HollowBridge(k, A);
                if (!Simple(k, b, land))
                    return false;
                arc += (b.Takeoff - land) * secant + b.Length;
                land = b.Landing;
                tension = A * w * Norm(1.0, bed.Slope(k + 1));
                if (!(arc <= m_ArcTotal) || (!lastSection && arc > sectionEnd))
                    return false;
                continue;
            }
            // Leaving the piece's end, and (for how far it hangs on) anywhere along it.
            const double atLand = tension / (w * secant);
            const double atEnd = (tension + w * g * (bed.X[k + 1] - land)) / (w * secant);
            if (!(atEnd > 0.0) || !m_Ahead->ClearAt(k, true, atEnd) ||
                (!lastSection &&
                 arc + m_Ahead->Reach(k, true, std::max(atLand, atEnd), bed.X[k + 1] - land) > sectionEnd))
                return false;
            break;
        }
        m_ChainFrom = from;
        m_ChainUntil = k;
        return true;
    }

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

// The make-up walked from support 2: each section in turn, with an optional stretch lying on
// the seabed where the cable first comes down parallel to it (there it touches the seabed), or
// from support 2 where that stands on the seabed.
struct WalkDef
{
    const MakeUpDef* MakeUp = nullptr;
    // Support 2 stands on the seabed the cable was laid over; null: on a plane through 0.
    const CLaidCable* Laid = nullptr;
    double Slope = 0.0; // of that plane, rising towards support 1 (m per m)
    double H = 0.0;
    double Height2 = 0.0;
    double V2 = 0.0;
    double Lie = -1.0;            // metres lying (and crests passed); below 0: none
    double Distance = -1.0;       // walk this far horizontally; below 0: the whole make-up
    std::vector<StretchDef>* Record = nullptr; // when given, the stretches walked, in the walk's own terms

    // Results.
    StateDef End;
    double Arc = 0.0;
    bool bBottom = false; // came down parallel to the seabed: the lowest point, or the touchdown
    StateDef Bottom;
    double BottomArc = 0.0;
    double LiftX = 0.0, LiftArc = 0.0;           // where the lying stretch ends
    double Lain = -1.0;                          // over a seabed laid on: the cable lying on it
    double WeighedBefore = 0.0, ArcBefore = 0.0; // w·length and length from support 2 to the bottom
    double WeighedAfter = 0.0, ArcAfter = 0.0;   // ... from the bottom or lift-off to the end
    bool bRunaway = false;
};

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

void Walk(WalkDef& walk)
{
    CWalker(walk).Run();
}

// The search for one horizontal tension H: the state of the cable at support 2 that brings it to
// support 1's height, and the vertical force it then has at support 1.
class CChainSearch
{
public:
    CChainSearch(const MakeUpDef& makeUp, double height1, double height2, double distance, double scale,
                 const SeabedDef* seabed = nullptr, double slope = 0.0, SearchStartDef* start = nullptr)
        : m_MakeUp(makeUp), m_Seabed(seabed), m_Slope(slope), m_Start(start ? *start : m_Own),
          m_Height1(height1), m_Height2(height2), m_Distance(distance)
    {
        if (seabed)
            m_Bed = std::make_unique<SeabedPathDef>(*seabed);
        for (int i = 0; i < makeUp.nPieces; ++i)
        {
            if (std::isfinite(makeUp.Piece[i].Length))
                m_FixedWeight += makeUp.Piece[i].Weight * makeUp.Piece[i].Length;
            m_LieScale = std::max(m_LieScale, makeUp.Piece[i].Weight);
        }
        m_Scale = std::max({scale, m_FixedWeight, 1.0});
    }
    // It may hold a reference to its own start.
    CChainSearch(const CChainSearch&) = delete;
    CChainSearch& operator=(const CChainSearch&) = delete;

    // A search that tries many horizontal tensions, none above `bound`, over a seabed given by
    // points: where the seabed needs no look further on is found once for all of them.
    void TryMany(double bound)
    {
        if (!m_Bed)
            return;
        m_Ahead.Reset(*m_Bed, m_MakeUp, bound,
                      m_Distance >= 0.0 ? m_Distance : std::numeric_limits<double>::infinity());
        m_Lay.Laid.KnowAhead(&m_Ahead);
        m_Tried.Laid.KnowAhead(&m_Ahead);
        m_Touched = false;
        m_Lay.SolvedH = std::numeric_limits<double>::quiet_NaN();
        m_Tried.H = std::numeric_limits<double>::quiet_NaN();
    }

    // False when no state at support 2 reaches support 1 under this H. The searches ask again
    // for the H they settled on, and on the other branch for the same H: what was found for it
    // stands.
    bool SolveFor(double H)
    {
        if (H == m_Lay.SolvedH && m_Branch == m_Lay.SolvedBranch)
            return m_Lay.Solved;
        if (!(H == m_Lay.H && m_Touched))
        {
            const bool tried = m_Bed && m_Touched && H == m_Tried.H;
            if (m_Bed && m_Touched)
                std::swap(m_Lay, m_Tried);
            if (tried && H == m_Lay.SolvedH && m_Branch == m_Lay.SolvedBranch)
                return m_Lay.Solved;
            if (!tried)
            {
                m_Lay.H = H;
                FindTouchdown();
                m_Touched = true;
            }
        }
        m_Lay.SolvedH = H;
        m_Lay.SolvedBranch = m_Branch;
        m_Lay.Solved = SolveOnLaid();
        return m_Lay.Solved;
    }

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
    bool SolveOnLaid()
    {
        m_LastP = std::numeric_limits<double>::quiet_NaN();
        // Over a plane, from where the solves under the horizontal tensions before this one
        // found the root (the searches ask for tensions close together): there the miss falls
        // from one end to the other, so the root found is the one the search from the ends finds.
        double guess = 0.0;
        if (!m_Bed && m_Start.Roots.Guess(m_Lay.H, guess))
        {
            const double reach = m_Scale * std::ldexp(1.0, kBracketDoublings);
            const double lo = -reach,
                         hi = m_Lay.LyingAvailable ? m_Lay.VTouch + m_Lay.LieMax * m_LieScale : reach;
            const auto miss = [this](double p) { return Miss(p); };
            if (RootFromGuess(miss, guess, lo, hi, false, Tolerance(), m_Lay.P, m_Start.Roots.Slope))
                return Reached();
        }
        return RootFromEnds() && Reached();
    }

    // How near the inner searches close in on their roots (in V at support 2).
    double Tolerance() const { return 1e-10 * m_LieScale; }
    // The scale of the supports' heights, to which the walk's rounding of them is relative.
    double HeightScale() const { return 1.0 + std::fabs(m_Height1) + std::fabs(m_Height2); }

    // The height support 1 is missed by under m_Lay.H at p, the walk kept. Over a plane the cable
    // does not come down onto, a cable whose lowest point lies below the plane short of support
    // 1 has passed through the seabed: it misses by no less than that depth, so that no root
    // lies among such cables (where it turns back up to support 1 under a vertical tension
    // thousands of times its weight).
    double Miss(double p)
    {
        m_Last = Reach(p);
        m_LastP = p;
        const double miss = m_Last.End.y - m_Height1;
        return std::min(miss, AbovePlane(m_Last));
    }

    // How far the lowest point of a walk over a plane the cable does not come down onto stands
    // above the plane, where it lies short of support 1 (or of where the walk ran away);
    // elsewhere infinity.
    double AbovePlane(const WalkDef& walk) const
    {
        if (m_Bed || m_Lay.LyingAvailable || !walk.bBottom || !(walk.bRunaway || walk.Bottom.x < walk.End.x))
            return std::numeric_limits<double>::infinity();
        return walk.Bottom.y - m_Slope * walk.Bottom.x;
    }

    // The root of Miss between where p gives the cable no shape at either end: false where
    // none is bracketed there.
    bool RootFromEnds()
    {
        // The parameter p runs over V at support 2 up to the state that touches the seabed, then
        // on over the length lying (at the heaviest section's weight a metre): the height reached
        // at support 1 falls as p grows.
        const auto miss = [this](double p) { return Miss(p); };
        double hi = m_Lay.LyingAvailable ? m_Lay.VTouch + m_Lay.LieMax * m_LieScale : m_Scale;
        double fhi = miss(hi);
        // Over a seabed given by points the cable is laid only as far as the search needs: on
        // until the cable laid along all of it comes to support 1 below its height.
        for (size_t more = 8; m_Bed && m_Lay.LyingAvailable; more *= 2)
        {
            const bool grew = m_Lay.Laid.Grow(more);
            hi = m_Lay.VTouch + m_Lay.Laid.Path * m_LieScale;
            fhi = miss(hi);
            if (fhi <= 0.0 || !grew)
                break;
        }
        // Laid as far as it lies (down into a hollow deeper than its tension reaches, say), the
        // cable hanging on from there may not come up to support 1 at all, while one leaving
        // the seabed short of the hollow comes to it below its height: the first step's end
        // from which it does closes the bracket.
        if (m_Bed && m_Lay.LyingAvailable && fhi > 0.0)
        {
            for (const LaidStepDef& step : m_Lay.Laid.Steps)
            {
                const double p = m_Lay.VTouch + step.PathTo * m_LieScale;
                if (!(p < hi))
                    break;
                const double f = miss(p);
                if (f <= 0.0)
                {
                    hi = p;
                    fhi = f;
                    break;
                }
            }
        }
        for (int i = 0; !m_Lay.LyingAvailable && fhi > 0.0 && i < kBracketDoublings; ++i)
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
        // From a support above the seabed the cable either hangs clear of it or comes down onto
        // it where it first can; a tension may hold one of each.
        if (m_Branch == BRANCH_CLEAR && hi > m_Lay.ClearBelow)
        {
            hi = m_Lay.ClearBelow;
            fhi = miss(hi);
        }
        if (m_Branch == BRANCH_DOWN)
        {
            if (!m_Lay.LyingAvailable)
                return false;
            lo = m_Lay.VTouch;
            flo = miss(lo);
        }
        // An end that misses support 1 by no more than the walk's rounding reaches it (the whole
        // cable lying up to a support on the seabed, say): the root is there.
        const double rounding = 1e-12 * HeightScale();
        if (flo >= 0.0 && fhi > 0.0 && fhi <= rounding)
        {
            m_Lay.P = hi;
            return true;
        }
        if (flo < 0.0 && flo >= -rounding && fhi <= 0.0)
        {
            m_Lay.P = lo;
            return true;
        }
        if (!(flo >= 0.0 && fhi <= 0.0))
            return false;
        m_Lay.P = BrentRoot(miss, lo, hi, flo, fhi, Tolerance());
        return true;
    }

    // The cable under m_Lay.H that reaches support 1 at m_Lay.P: false where it passes below the seabed
    // or runs away.
    bool Reached()
    {
        // A root within the search's tolerance of where the cable first touches the seabed is
        // that touch: the cable just reaches the seabed there, whichever side the search ended.
        if (m_Lay.LyingAvailable && std::fabs(m_Lay.P - m_Lay.VTouch) <= Tolerance())
            m_Lay.P = m_Lay.VTouch;
        // Hanging from support 2 more steeply than it first touches the seabed, short of where
        // it comes down onto it, the cable would pass below it.
        if (m_Lay.P > m_Lay.ClearBelow && !(m_Lay.LyingAvailable && m_Lay.P >= m_Lay.VTouch))
            return false;
        // The root's walk is mostly the last the search took.
        const WalkDef walk = m_Lay.P == m_LastP ? m_Last : Reach(m_Lay.P);
        m_Lay.VEnd = walk.End.V;
        m_Lay.HEnd = walk.End.H;
        if (walk.bRunaway)
            return false;
        if (AbovePlane(walk) < -1e-9 * HeightScale())
            return false;
        m_Start.Roots.Found(m_Lay.H, m_Lay.P);
        return true;
    }

    WalkDef Start(double v2) const
    {
        WalkDef walk;
        walk.MakeUp = &m_MakeUp;
        walk.Laid = m_Bed ? &m_Lay.Laid : nullptr;
        walk.Slope = m_Slope;
        walk.H = m_Lay.H;
        walk.Height2 = m_Height2;
        walk.V2 = v2;
        return walk;
    }

    WalkDef Reach(double p, std::vector<StretchDef>* record = nullptr) const
    {
        WalkDef walk = Start(p);
        walk.Distance = m_Distance;
        walk.Record = record;
        if (m_Lay.LyingAvailable && p >= m_Lay.VTouch)
        {
            walk.V2 = m_Lay.VTouch;
            walk.Lie = (p - m_Lay.VTouch) / m_LieScale;
        }
        Walk(walk);
        return walk;
    }

    // The V at support 2 with which the cable comes down parallel to the seabed, touching it,
    // and whether that touchdown lies between the supports.
    void FindTouchdown()
    {
        m_Lay.LyingAvailable = false;
        m_Lay.VTouch = 0.0;
        m_Lay.LieMax = 0.0;
        if (m_Bed)
            LayOnSeabed();
        else
            TouchdownOnPlane();
    }

    // Over a seabed given by points: laid from the anchor along the seabed, bridging its hollows,
    // as far as support 1 or the cable's end; leaving the anchor more steeply lifts it. From a
    // support above the seabed, laid from where the cable hanging from it first touches the seabed.
    void LayOnSeabed()
    {
        const double limit = m_Distance >= 0.0 ? m_Distance : std::numeric_limits<double>::infinity();
        const double arcTotal =
            m_MakeUp.HasFree() ? std::numeric_limits<double>::infinity() : m_MakeUp.FixedLength();
        m_Lay.LyingAvailable = true;
        m_Lay.ClearBelow = std::numeric_limits<double>::infinity();
        if (m_Height2 > m_Bed->Y[0])
        {
            m_Lay.LyingAvailable =
                m_Lay.Laid.LayFrom(*m_Bed, m_MakeUp, m_Lay.H, limit, arcTotal, m_Height2, m_Scale);
            m_Lay.ClearBelow = m_Lay.Laid.FirstV;
        }
        else
        {
            m_Lay.Laid.Lay(*m_Bed, m_MakeUp, m_Lay.H, limit, arcTotal);
        }
        m_Lay.VTouch = m_Lay.Laid.StartV;
        m_Lay.LieMax = m_Lay.Laid.Path;
    }

    // Over a plane: at support 2 where it stands on it, else where the cable hanging from support
    // 2 first comes down parallel to it.
    void TouchdownOnPlane()
    {
        const double total = m_MakeUp.FixedLength();
        const double secant = Norm(1.0, m_Slope), fall = -m_Slope / secant;
        if (m_Height2 <= 0.0)
        {
            m_Lay.LyingAvailable = true;
            m_Lay.VTouch = -m_Lay.H * m_Slope;
            m_Lay.LieMax = m_Distance >= 0.0 ? m_Distance * secant : total;
            // Lying down the plane towards support 1 it can go only as far as its tension lasts.
            m_Lay.LieMax =
                std::min(m_Lay.LieMax, 0.999999 * LyingUntilSlack(m_MakeUp, 0.0, m_Lay.H * secant, fall));
            return;
        }
        // The drop from support 2 to where the cable runs parallel to the seabed, less the
        // seabed's own (0 when it never does); it grows with V.
        WalkDef dropped;
        double droppedV = std::numeric_limits<double>::quiet_NaN();
        const auto drop = [&](double v2) {
            dropped = Start(v2);
            droppedV = v2;
            Walk(dropped);
            return dropped.bBottom ? m_Height2 - (dropped.Bottom.y - m_Slope * dropped.Bottom.x) : 0.0;
        };
        const PieceDef& last = m_MakeUp.Piece[m_MakeUp.nPieces - 1];
        // All the cable's weight at support 2 brings the cable parallel to the seabed at its very
        // end, where the rounding of the walk decides whether it is reached: a hair less keeps
        // it inside.
        const double parallel = -m_Lay.H * m_Slope, lo = std::min(0.0, parallel);
        double hi = parallel + m_FixedWeight * (1.0 - 1e-12);
        const auto miss = [&](double v2) { return drop(v2) - m_Height2; };
        const double xtol = Tolerance();
        // From where the searches under the horizontal tensions before this one found it: the
        // drop grows with V, so a root found there is the one.
        double guess = 0.0;
        const bool free = m_MakeUp.HasFree() && last.Weight > 0.0;
        // A free section that weighs comes down parallel to the seabed under any V at all.
        const double reach = free ? std::max(hi, m_Scale) * std::ldexp(1.0, kBracketDoublings) : hi;
        if (!(reach > lo && m_Start.Touchdowns.Guess(m_Lay.H, guess) &&
              RootFromGuess(miss, guess, lo, reach, true, xtol, m_Lay.VTouch, m_Start.Touchdowns.Slope)))
        {
            double dropHi = 0.0;
            if (free)
            {
                hi = std::max(hi, m_Scale);
                for (int i = 0; (dropHi = drop(hi)) < m_Height2 && i < kBracketDoublings; ++i)
                    hi *= 2.0;
            }
            else if (hi > lo)
            {
                dropHi = drop(hi);
            }
            if (!(hi > lo) || dropHi < m_Height2)
                return; // the cable never comes down to the seabed
            m_Lay.VTouch = BrentRoot(miss, lo, hi, -m_Height2, dropHi - m_Height2, xtol);
        }
        m_Start.Touchdowns.Found(m_Lay.H, m_Lay.VTouch);
        // Its walk is mostly the last the search took.
        WalkDef walk = dropped;
        if (m_Lay.VTouch != droppedV)
        {
            walk = Start(m_Lay.VTouch);
            Walk(walk);
        }
        if (!walk.bBottom)
            return;
        if (m_Distance >= 0.0)
        {
            m_Lay.LyingAvailable = walk.Bottom.x < m_Distance;
            m_Lay.LieMax = (m_Distance - walk.Bottom.x) * secant;
        }
        else
        {
            m_Lay.LyingAvailable = walk.BottomArc < total;
            m_Lay.LieMax = total - walk.BottomArc;
        }
        m_Lay.LieMax = std::min(m_Lay.LieMax,
                                0.999999 * LyingUntilSlack(m_MakeUp, walk.BottomArc, m_Lay.H * secant, fall));
    }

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
    std::unique_ptr<SeabedPathDef> m_Bed;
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

// The most tension (kgf) a cable of fixed pieces can lose lying from support 2, `height2` m up,
// down the seabed beneath it (`seabed`, or the plane rising `slope` m a metre towards support 1)
// no farther out than its length: its heaviest piece's weight times the seabed's fall there.
double LyingLoss(const MakeUpDef& makeUp, double height2, const SeabedDef* seabed, double slope)
{
    const double length = makeUp.FixedLength();
    double heaviest = 0.0;
    for (int i = 0; i < makeUp.nPieces; ++i)
        heaviest = std::max(heaviest, makeUp.Piece[i].Weight);
    double lowest = std::min(0.0, slope * length);
    if (seabed)
    {
        lowest = seabed->HeightAt(length);
        for (size_t i = 0; i < seabed->X.size() && i < seabed->Y.size() && seabed->X[i] <= length; ++i)
            lowest = std::min(lowest, seabed->Y[i]);
    }
    return heaviest * std::max(0.0, height2 - lowest);
}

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

// A root of f between a (f(a) = fa < 0) and b where f has no value (NaN): the last stretch of
// values short of b is closed in on by halving, the root taken where a value there is no longer
// negative (the least there where f `folds`); NaN where none is.
template <typename F> double RootBeforeEnd(F&& f, double a, double b, double fa, double xtol, bool folds)
{
    constexpr int kHalvings = 24;
    for (int i = 0; i < kHalvings && b - a > xtol; ++i)
    {
        const double m = 0.5 * (a + b);
        const double fm = f(m);
        if (fm >= 0.0)
            return folds ? FirstRoot(f, a, m, fa, fm, xtol) : BrentRoot(f, a, m, fa, fm, xtol);
        if (fm < 0.0)
        {
            a = m;
            fa = fm;
        }
        else
        {
            b = m;
        }
    }
    return std::numeric_limits<double>::quiet_NaN();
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
    // Where the shapes after `from` end has been sought (where f folds, not after x0: its value
    // there may be of a cable that is none of this f's shapes).
    bool endSought = folds;
    for (const double to : at)
    {
        const double fTo = f(to);
        if (fTo >= 0.0)
            return folds ? FirstRoot(f, from, to, fFrom, fTo, xtol) : BrentRoot(f, from, to, fFrom, fTo, xtol);
        // Past the last shape the cable holds (for now): its root may lie short of where it
        // ends. Sought where f's trend from the sample before closes at least half its gap to
        // zero by `to`: shapes of a cable also end far from any root, in holes between samples.
        const bool trendCloses =
            !(before < from) || fFrom + (fFrom - fBefore) / (from - before) * (to - from) >= fFrom / 2.0;
        if (std::isnan(fTo) && fFrom < 0.0 && !endSought && trendCloses)
        {
            endSought = true;
            const double root = RootBeforeEnd(f, from, to, fFrom, xtol, folds);
            if (std::isfinite(root))
                return root;
        }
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
        endSought = false;
    }
    return std::numeric_limits<double>::quiet_NaN();
}

// The root of `miss` next to `hint` (a horizontal tension found before for a seabed like this
// one), by RootFromGuess's secant steps from it within a tenth of it: the miss is smooth there and
// the steps settle in a few. NaN where they leave that reach, a shape ends or they do not settle.
// `rate`, where given, is the miss's slope next to the hint as a search before found it: the first
// step takes it (else a small one measures it), and it takes the last step's.
template <typename F> double RootNear(F&& miss, double hint, double tension, double* rate = nullptr)
{
    constexpr double kReach = 0.1;
    double slope = rate && std::isfinite(*rate) ? *rate : std::numeric_limits<double>::quiet_NaN();
    double root = 0.0;
    const double tol = 1e-9 * tension;
    // The top tension mostly grows with the horizontal one; next to a fold it may fall.
    if (!RootFromGuess(miss, hint, (1.0 - kReach) * hint, (1.0 + kReach) * hint, true, 1e-12 * hint, root,
                       slope, tol, true))
        return std::numeric_limits<double>::quiet_NaN();
    if (rate && std::isfinite(slope))
        *rate = slope;
    return root;
}

// RootNear on each branch the search can take: where support 2 hangs, of the cable hanging
// clear and the one come down onto the seabed the one of less tension (as Solve takes them),
// the search left on its branch; NaN where neither is found.
template <typename F>
double RootNearOnBranches(CChainSearch& search, F&& miss, double hint, double tension, double* rate)
{
    if (!search.Hanging())
        return RootNear(miss, hint, tension, rate);
    double H = std::numeric_limits<double>::quiet_NaN();
    CChainSearch::BRANCH branch = CChainSearch::BRANCH_ANY;
    double taken = rate ? *rate : 0.0;
    for (const CChainSearch::BRANCH b : {CChainSearch::BRANCH_DOWN, CChainSearch::BRANCH_CLEAR})
    {
        search.SetBranch(b);
        double own = rate ? *rate : 0.0;
        const double root = RootNear(miss, hint, tension, rate ? &own : nullptr);
        if (std::isfinite(root) && !(root >= H))
        {
            H = root;
            branch = b;
            taken = own;
        }
    }
    search.SetBranch(branch);
    if (rate)
        *rate = taken;
    return H;
}

// The horizontal tensions at support 2 Solve samples, in order: one (the tension itself) where
// the cable has one shape, else tenfold steps up to a hundredth of the tension and then 24 even
// ones; over a seabed or slope also the most support 2 can take above the cable's lowest point.
std::vector<double> TensionSamples(const MakeUpDef& makeUp, double tension, double height1, double height2,
                                   double distance, const SeabedDef* seabed, double slope, bool several)
{
    constexpr int kEven = 24, kSmall = 7;
    const int samples = several ? kSmall + kEven : 1;
    std::vector<double> at;
    for (int i = 1; i <= samples; ++i)
    {
        double to = tension;
        if (i < samples && i <= kSmall)
            to = tension * std::pow(10.0, -9.0 + 7.0 * i / kSmall);
        else if (i < samples)
            to = tension * (0.01 + 0.99 * (i - kSmall) / kEven);
        at.push_back(to);
    }
    if (seabed || slope != 0.0)
    {
        // Where support 2 stands above the cable's lowest point the tension there may pass the
        // one at support 1 by as much as the heaviest section weighs over the rise.
        double heaviest = 0.0, lowest = std::min(0.0, height1);
        for (int i = 0; i < makeUp.nPieces; ++i)
            heaviest = std::max(heaviest, makeUp.Piece[i].Weight);
        if (seabed)
        {
            for (const double y : seabed->Y)
                lowest = std::min(lowest, y);
        }
        else if (distance >= 0.0)
        {
            lowest = std::min(lowest, slope * distance);
        }
        const double beyond = tension + heaviest * std::max(0.0, height2 - lowest);
        if (beyond > tension * (1.0 + 1e-9))
            at.push_back(beyond);
    }
    return at;
}

// Lying down a slope towards support 1 the cable loses tension as it goes, and the seabed holds
// it by none: under too little tension at support 2 it cannot lie there at all. The search then
// starts from the least that holds it: the least of the samples `at` with a shape, found by
// halving over them (under more tension at support 2 the cable lies as far as it did, and
// further), then closed in on from below to `from` (its miss `fFrom`); `at` keeps the samples
// past it. False where no sample has a shape.
template <typename F>
bool FromLeastShape(F&& miss, std::vector<double>& at, double tension, double& from, double& fFrom)
{
    size_t first = at.size() - 1;
    double fFirst = miss(at[first]);
    if (std::isnan(fFirst))
        return false;
    for (std::ptrdiff_t none = -1, some = static_cast<std::ptrdiff_t>(first); some - none > 1;)
    {
        const std::ptrdiff_t mid = none + (some - none) / 2;
        const double fMid = miss(at[static_cast<size_t>(mid)]);
        if (std::isnan(fMid))
        {
            none = mid;
        }
        else
        {
            some = mid;
            first = static_cast<size_t>(mid);
            fFirst = fMid;
        }
    }
    // Past the least, a shape under less tension at support 1 than asked for, if any.
    double lo = first > 0 ? at[first - 1] : from, hi = at[first];
    from = hi;
    fFrom = fFirst;
    for (int i = 0; i < kBracketDoublings && !(fFrom < 0.0) && hi - lo > 1e-3 * hi; ++i)
    {
        const double mid = 0.5 * (lo + hi), fMid = miss(mid);
        (std::isnan(fMid) ? lo : hi) = mid;
        if (fMid < 0.0)
        {
            from = mid;
            fFrom = fMid;
        }
    }
    at.erase(at.begin(), at.begin() + static_cast<std::ptrdiff_t>(first));
    while (!at.empty() && at.front() <= from)
        at.erase(at.begin());
    if (at.empty())
        at.push_back(tension);
    return true;
}

// Steps of the horizontal tension from next to none up to the top tension: doubling up to a
// twenty-fifth of it, then by that much.
constexpr int kDroopSteps = 64;
constexpr double kDroopEven = 25.0;

// The least horizontal tension, stepping up from `from` to `tension`, under which the cable falls
// short of the top tension (`miss` below 0), into `from` with its miss `fFrom`; false where none
// does. Where a step passes from no shape straight to one above the tension, the shapes begin
// between the two, and those next to where they begin are halved in on first.
template <typename F> bool FallsShort(F&& miss, double tension, double& from, double& fFrom)
{
    double before = from, fBefore = fFrom;
    const auto found = [&](double at, double f) {
        from = at;
        fFrom = f;
        return true;
    };
    for (int i = 0; i < kDroopSteps && before < tension; ++i)
    {
        const double next = std::min(before + std::min(before, tension / kDroopEven), tension);
        const double fNext = miss(next);
        if (fNext < 0.0)
            return found(next, fNext);
        if (std::isnan(fBefore) && fNext >= 0.0)
        {
            double lo = before, hi = next;
            for (int k = 0; k < kBracketDoublings && hi - lo > 1e-6 * hi; ++k)
            {
                const double mid = 0.5 * (lo + hi), fMid = miss(mid);
                if (fMid < 0.0)
                    return found(mid, fMid);
                (std::isnan(fMid) ? lo : hi) = mid;
            }
        }
        before = next;
        fBefore = fNext;
    }
    return false;
}

// Whether Solve can be asked for this cable at all, with the supports brought up onto the seabed
// where they stand below it: a make-up that weighs, a free section where (and only where) the
// span is given, and a cable of fixed sections long enough to reach from one support to the other.
bool SolvableByTension(const MakeUpDef& makeUp, double tension, double& height1, double& height2,
                       double distance, const SeabedDef* seabed, double slope)
{
    if (!Usable(makeUp, tension, height1, height2) || !std::isfinite(slope))
        return false;
    // A support below the seabed stands on it.
    height1 = std::max(height1, seabed || slope != 0.0 ? -kRunaway : 0.0);
    height2 = seabed ? std::max(height2, seabed->HeightAt(0.0)) : std::max(height2, 0.0);
    const bool byDistance = distance >= 0.0;
    if (byDistance != makeUp.HasFree() || (byDistance && !(distance > 0.0 && std::isfinite(distance))))
        return false;
    // Too short to reach from one support to the other.
    return byDistance || makeUp.FixedLength() > std::fabs(height1 - height2);
}

// Of the cable hanging clear of the seabed from support 2 and the one come down onto it, the
// least horizontal tension of either, `least` finding the least root on the branch the search
// is set to; the second is searched no further than the first's (the samples `at`, which `least`
// reads, cut there). The search is left on the branch taken.
template <typename L, typename F>
double LeastOnBranches(CChainSearch& search, L&& least, F&& miss, std::vector<double>& at, bool several)
{
    search.SetBranch(CChainSearch::BRANCH_DOWN);
    const double down = least();
    search.SetBranch(CChainSearch::BRANCH_CLEAR);
    while (std::isfinite(down) && at.size() > 1 && at[at.size() - 2] > down)
        at.pop_back();
    if (std::isfinite(down))
        at.back() = std::min(at.back(), down * (1.0 + 1e-9));
    // Under less horizontal tension the cable sags further: where it cannot hang clear of the
    // seabed at the least tension that brings it down onto it, it hangs clear under none.
    const bool clearBelowDown = !std::isfinite(down) || several || !std::isnan(miss(at.back()));
    double H = clearBelowDown ? least() : std::numeric_limits<double>::quiet_NaN();
    if (std::isfinite(down) && !(H <= down))
    {
        H = down;
        search.SetBranch(CChainSearch::BRANCH_DOWN);
    }
    return H;
}

// The miss's slope at the root H the search solved last, for a search over much this seabed to
// step from: a millionth of H on, then back to H itself. False where H's cable is lost on the
// way back.
template <typename F> bool MeasureRate(CChainSearch& search, F&& miss, double H, double tension, double& rate)
{
    const double step = H * 1e-6, at = search.TopTension() - tension, on = miss(H + step);
    if (std::isfinite(on) && on != at)
        rate = (on - at) / step;
    return search.SolveFor(H);
}

// `hint`: support 2's horizontal tension of a cable like this one (over the seabed's outline),
// from which the search starts; 0 for none. `rate` as for RootNear.
ChainSolutionDef Solve(const MakeUpDef& makeUp, double tension, double height1, double height2,
                       double distance, const SeabedDef* seabed = nullptr, double slope = 0.0,
                       double hint = 0.0, double* rate = nullptr)
{
    ChainSolutionDef solution;
    if (!SolvableByTension(makeUp, tension, height1, height2, distance, seabed, slope))
        return solution;

    CChainSearch search(makeUp, height1, height2, distance, tension, seabed, slope);
    search.TryMany(tension);
    const auto miss = [&](double H) {
        if (!search.SolveFor(H))
            return std::numeric_limits<double>::quiet_NaN();
        return search.TopTension() - tension;
    };
    // Next to the cable over the seabed's outline lies the one over the seabed itself; where
    // none is found there, the whole search is made.
    if (hint > 0.0 && std::isfinite(hint))
    {
        const double H = RootNearOnBranches(search, miss, hint, tension, rate);
        if (std::isfinite(H) && search.SolveFor(H) &&
            std::fabs(search.TopTension() - tension) <= 1e-6 * tension)
            return Settled(search, makeUp, H, height1, height2);
        search.SetBranch(CChainSearch::BRANCH_ANY);
    }
    // Every shape that holds the tension is a root of the top tension less the tension, over
    // horizontal tensions from nothing up to the tension itself; the cable takes the least (see
    // CableChain.h). Where the top tension only grows with the horizontal one there is one root.
    // Elsewhere the horizontal tensions are sampled (ScanForRoot), the first change of sign
    // being the least root.
    const bool several = SeveralShapes(makeUp);
    double from = tension * 1e-9, fFrom = miss(from);
    std::vector<double> at = TensionSamples(makeUp, tension, height1, height2, distance, seabed, slope, several);
    if (std::isnan(fFrom) && (seabed || slope != 0.0) && !FromLeastShape(miss, at, tension, from, fFrom))
        return solution;
    // Over a hollow deeper below support 1 than the tension can hold the cable up from (a trench
    // under a buoy), the cable under next to no horizontal tension droops into it, and under a
    // little more hangs down into it and back up over its lip: the top tension falls as the
    // horizontal one grows there, and such a shape would be pulled up out of the hollow by the
    // least more tension at support 1. The search then starts from the least horizontal tension
    // whose cable falls short of it (on the branch searched), and the cable is the first shape
    // past it. Of one weight w the cable holds no shape at all under less than w times the rise
    // from support 2 to support 1 (its tension grows by w a metre of rise, and is nowhere below
    // nothing): that refusal is told at once.
    const bool droops =
        seabed && !(fFrom < 0.0) && (several || !(tension < makeUp.Piece[0].Weight * (height1 - height2)));
    if (!(fFrom < 0.0) && !droops)
        return solution; // a tension that cannot hold the cable up
    // A root is a shape that holds the tension: one the search closed in on across a stretch
    // without shapes (come down onto a terrain, between its shapes, or where the whole cable
    // lies and the walk's end is all that is left to reach support 1 with) is none.
    const auto holds = [&](double H) {
        if (!std::isfinite(H))
            return H;
        return std::fabs(miss(H)) <= 1e-6 * tension ? H : std::numeric_limits<double>::quiet_NaN();
    };
    // Near zero: within half the miss of a cable held by next to no horizontal tension.
    const auto least = [&]() {
        double start = from, fStart = fFrom;
        if (droops && !FallsShort(miss, tension, start, fStart))
            return std::numeric_limits<double>::quiet_NaN();
        std::vector<double> past;
        for (const double x : at)
            if (x > start)
                past.push_back(x);
        if (past.empty())
            return std::numeric_limits<double>::quiet_NaN();
        return holds(ScanForRoot(miss, past, start, fStart, tension * 1e-12, fStart / 4.0, 1e-6 * tension,
                                 several, true));
    };
    const double H = search.Hanging() ? LeastOnBranches(search, least, miss, at, several) : least();
    if (!std::isfinite(H) || !search.SolveFor(H) ||
        !(std::fabs(search.TopTension() - tension) <= 1e-6 * tension))
        return solution; // no cable between the supports holds the tension
    if (rate && std::isnan(*rate) && !MeasureRate(search, miss, H, tension, *rate))
        return solution;
    return Settled(search, makeUp, H, height1, height2);
}

// The solution the search settled on for horizontal tension H.
ChainSolutionDef Settled(const CChainSearch& search, const MakeUpDef& makeUp, double H, double height1,
                         double height2)
{
    ChainSolutionDef solution;
    std::vector<StretchDef> walked;
    const WalkDef walk = search.Final(&walked);
    const int recorded = static_cast<int>(walked.size());
    const double span = walk.End.x;
    const double v2 = search.V2();
    solution.bSolved = true;
    solution.Horizontal = H;
    solution.Horizontal1 = walk.End.H;
    solution.Span = span;
    solution.Length = walk.Arc;
    solution.Tension2 = Norm(H, v2);
    solution.bOnSeabed = search.OnSeabed();
    if (solution.bOnSeabed)
    {
        solution.Lying = walk.Lain >= 0.0 ? walk.Lain : std::max(0.0, walk.LiftArc - walk.BottomArc);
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
    solution.Stretch.resize(walked.size());
    for (int i = 0; i < recorded; ++i)
    {
        const StretchDef& w = walked[static_cast<size_t>(recorded - 1 - i)];
        StretchDef& s = solution.Stretch[static_cast<size_t>(i)];
        s.nKind = w.nKind;
        s.From = span - w.To;
        s.To = span - w.From;
        s.Height = w.Height;
        s.ToHeight = w.ToHeight;
        // Walking back from support 2 V > 0 goes down; towards support 2 the same cable rises.
        s.Slope = w.Slope;
        s.A = w.A;
    }
    return solution;
}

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
                 double slope, double scale)
        : m_MakeUp(makeUp), m_Seabed(seabed), m_Slope(slope), m_Height1(height1), m_Distance(distance),
          m_Scale(scale)
    {
    }

    // Only a seabed somewhere rising towards support 1 takes tension from the cable lying down
    // it towards the anchor.
    bool CanRunSlack() const
    {
        if (!m_Seabed)
            return m_Slope > 0.0;
        const std::vector<double>& Y = m_Seabed->Y;
        for (size_t i = 1; i < Y.size() && m_Seabed->X.size() == Y.size(); ++i)
            if (Y[i] > Y[i - 1])
                return true;
        return false;
    }

    // The cable whose tension runs out x m from the anchor under support 1's `target`: the
    // tension at support 1, or (`byHorizontal`) its horizontal tension. Unsolved where none
    // holds.
    ChainSolutionDef Solve(double target, bool byHorizontal)
    {
        m_Target = target;
        m_ByHorizontal = byHorizontal;
        const double reach = Reach();
        if (!(reach > 0.0))
            return ChainSolutionDef();
        const auto miss = [this](double x) { return Miss(x); };
        // From support 1's side towards the anchor, the first point at which the cable has no
        // tension left: the cable tensioned nearer support 1 (a miss below zero) and no longer
        // there. Near support 1 the cable anchored there may have no shape: where the sample
        // nearer support 1 is of none (or is support 1's side itself), a tensioned stretch may
        // still lie between the two.
        constexpr int kSamples = 16;
        enum ABOVE
        {
            ABOVE_UNKNOWN,
            ABOVE_TENSIONED,
            ABOVE_NONE,
            ABOVE_SLACK
        };
        ABOVE kind = ABOVE_UNKNOWN;
        double above = reach, fAbove = 0.0;
        double x = std::numeric_limits<double>::quiet_NaN();
        for (int i = kSamples - 1; i >= 0 && std::isnan(x); --i)
        {
            const double at = reach * i / kSamples, f = miss(at);
            if (f >= 0.0 && kind == ABOVE_TENSIONED)
                x = BrentRoot(miss, at, above, f, fAbove, 1e-10 * (1.0 + reach));
            else if (f >= 0.0 && kind != ABOVE_SLACK)
                x = TensionedBefore(at, f, above);
            kind = f < 0.0 ? ABOVE_TENSIONED : f >= 0.0 ? ABOVE_SLACK : ABOVE_NONE;
            above = at;
            fAbove = f;
        }
        if (std::isnan(x) || !Anchor(x) || !m_Search->SolveFor(Least()))
            return ChainSolutionDef();
        if (!(std::fabs(Reached() - m_Target) <= 1e-6 * m_Target))
            return ChainSolutionDef();
        return Laid(x, Settled(*m_Search, m_Rest, Least(), m_RestHeight1, m_RestHeight2));
    }

private:
    // Support 2's horizontal tension for a cable with no pull there: next to none.
    double Least() const { return 1e-9 * m_Scale; }

    double HeightAt(double x) const { return m_Seabed ? m_Seabed->HeightAt(x) : m_Slope * x; }

    // The seabed's points, from the anchor, where those of the seabed of points end.
    std::vector<double> PointsTo(double x) const
    {
        std::vector<double> at{0.0};
        if (m_Seabed)
        {
            for (const double p : m_Seabed->X)
                if (p > 0.0 && p < x)
                    at.push_back(p);
        }
        at.push_back(x);
        return at;
    }

    // The seabed's path from the anchor to x (m).
    double PathTo(double x) const
    {
        const std::vector<double> at = PointsTo(x);
        double path = 0.0;
        for (size_t i = 1; i < at.size(); ++i)
            path += Norm(at[i] - at[i - 1], HeightAt(at[i]) - HeightAt(at[i - 1]));
        return path;
    }

    // How far from the anchor the cable can run slack: to support 1 by distance, or as far as
    // the fixed make-up lies along the seabed.
    double Reach() const
    {
        if (m_Distance >= 0.0)
            return m_Distance;
        const double total = m_MakeUp.FixedLength();
        double lo = 0.0, hi = total;
        for (int i = 0; i < kBracketDoublings && hi - lo > 1e-12 * total; ++i)
        {
            const double mid = 0.5 * (lo + hi);
            (PathTo(mid) < total ? lo : hi) = mid;
        }
        return lo;
    }

    // The cable anchored x m from the anchor with the slack length taken off the make-up's
    // start: false where nothing of the make-up is left.
    bool Anchor(double x)
    {
        m_Search.reset();
        m_X = x;
        m_Slack = PathTo(x);
        m_Rest = MakeUpDef();
        double start = 0.0;
        for (int k = 0; k < m_MakeUp.nPieces; ++k)
        {
            const PieceDef& p = m_MakeUp.Piece[k];
            const double end = start + p.Length;
            if (end > m_Slack)
                m_Rest.Add(p.Weight, end - std::max(start, m_Slack));
            start = end;
        }
        if (m_Rest.nPieces == 0)
            return false;
        const double distance = m_Distance >= 0.0 ? m_Distance - x : -1.0;
        if (m_Distance >= 0.0 && !(distance > 0.0))
            return false;
        if (m_Seabed)
        {
            m_Bed = SeabedDef();
            m_Bed.X.push_back(0.0);
            m_Bed.Y.push_back(HeightAt(x));
            for (size_t i = 0; i < m_Seabed->X.size(); ++i)
            {
                if (m_Seabed->X[i] > x)
                {
                    m_Bed.X.push_back(m_Seabed->X[i] - x);
                    m_Bed.Y.push_back(m_Seabed->Y[i]);
                }
            }
            // Past its last point the seabed's last piece goes on.
            if (m_Bed.X.size() < 2)
            {
                m_Bed.X.push_back(1.0);
                m_Bed.Y.push_back(HeightAt(x + 1.0));
            }
            m_RestHeight1 = m_Height1;
            m_RestHeight2 = m_Bed.Y[0];
        }
        else
        {
            m_RestHeight1 = m_Height1 - m_Slope * x;
            m_RestHeight2 = 0.0;
        }
        if (m_Distance < 0.0 && !(m_Rest.FixedLength() > std::fabs(m_RestHeight1 - m_RestHeight2)))
            return false;
        m_Search = std::make_unique<CChainSearch>(m_Rest, m_RestHeight1, m_RestHeight2, distance, m_Scale,
                                                  m_Seabed ? &m_Bed : nullptr, m_Slope);
        m_Search->TryMany(m_Scale);
        return true;
    }

    double Reached() const { return m_ByHorizontal ? m_Search->TopHorizontal() : m_Search->TopTension(); }

    // How much more than asked support 1 holds with no pull x m from the anchor: below zero the
    // cable there is still tensioned. NaN where no such cable holds.
    double Miss(double x)
    {
        if (!Anchor(x) || !m_Search->SolveFor(Least()))
            return std::numeric_limits<double>::quiet_NaN();
        return Reached() - m_Target;
    }

    // Between `slack` (a miss fSlack >= 0) and `none` (no shape) nearer support 1: the point
    // where the cable runs out of tension, where a tensioned stretch is found there by halving.
    double TensionedBefore(double slack, double fSlack, double none)
    {
        constexpr int kHalvings = 20;
        for (int i = 0; i < kHalvings; ++i)
        {
            const double mid = 0.5 * (slack + none), f = Miss(mid);
            if (f < 0.0)
                return BrentRoot([this](double x) { return Miss(x); }, slack, mid, fSlack, f,
                                 1e-10 * (1.0 + none));
            if (std::isnan(f))
            {
                none = mid;
            }
            else
            {
                slack = mid;
                fSlack = f;
            }
        }
        return std::numeric_limits<double>::quiet_NaN();
    }

    // The whole cable: `rest` from support 1 to the slack point, then the slack length lying
    // along the seabed to the anchor, a stretch for each piece of it.
    ChainSolutionDef Laid(double x, ChainSolutionDef rest) const
    {
        if (!rest.bSolved)
            return rest;
        ChainSolutionDef s = rest;
        const double lift = m_Seabed ? 0.0 : m_Slope * x; // the rest's heights are from the slack point's
        for (StretchDef& stretch : s.Stretch)
        {
            stretch.Height += lift;
            stretch.ToHeight += lift;
        }
        s.Span = rest.Span + x;
        s.Length = rest.Length + m_Slack;
        if (!rest.bOnSeabed)
        {
            s.Span1 = rest.Span;
            s.Suspended1 = rest.Length;
            s.Lying = 0.0;
        }
        s.Lying += m_Slack;
        s.bOnSeabed = true;
        s.LowPoint = 0.0;
        s.Horizontal = 0.0;
        s.Tension2 = 0.0;
        s.bRisesFromSupport2 = false;
        s.Weight2 = m_MakeUp.Piece[0].Weight;
        const std::vector<double> at = PointsTo(x);
        for (size_t i = at.size() - 1; i > 0; --i)
        {
            StretchDef& lying = s.Stretch.emplace_back();
            lying.nKind = STRETCH_LEVEL;
            lying.From = s.Span - at[i];
            lying.To = s.Span - at[i - 1];
            lying.Height = HeightAt(at[i]);
            lying.ToHeight = HeightAt(at[i - 1]);
            lying.Slope = (lying.ToHeight - lying.Height) / (lying.To - lying.From);
        }
        s.nStretches = static_cast<int>(s.Stretch.size());
        return s;
    }

    const MakeUpDef& m_MakeUp;
    const SeabedDef* m_Seabed;
    double m_Slope, m_Height1, m_Distance, m_Scale;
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
    if (!slack.CanRunSlack())
        return solution;
    return slack.Solve(target, byHorizontal);
}
} // namespace

void RootsFoundDef::Found(double h, double root)
{
    if (nFound > 0 && h == H[1])
    {
        Root[1] = root;
        return;
    }
    H[0] = H[1];
    Root[0] = Root[1];
    H[1] = h;
    Root[1] = root;
    nFound = std::min(nFound + 1, 2);
}

bool RootsFoundDef::Guess(double h, double& root) const
{
    if (nFound == 0)
        return false;
    root = Root[1];
    if (nFound == 2 && H[1] != H[0])
        root += (Root[1] - Root[0]) * (h - H[1]) / (H[1] - H[0]);
    return std::isfinite(root);
}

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

double StretchDef::SlopeAt(double u) const
{
    double m = Slope;
    switch (nKind)
    {
    case STRETCH_LEVEL:
    case STRETCH_LINE:
        m = To > From ? (ToHeight - Height) / (To - From) : 0.0;
        break;
    default:
        if (A > 0.0)
        {
            const double delta = std::max(-300.0, std::min(300.0, (u - From) / A));
            m = std::sqrt(1.0 + Slope * Slope) * std::sinh(delta) + Slope * std::cosh(delta);
        }
        break;
    }
    return std::isfinite(m) ? m : 0.0;
}

// The stretch holding horizontal distance u (the first or last past the ends); null for none.
static const StretchDef* StretchAt(const ChainSolutionDef& cable, double u)
{
    if (cable.nStretches <= 0)
        return nullptr;
    int i = 0;
    while (i + 1 < cable.nStretches && u > cable.Stretch[i].To)
        ++i;
    return &cable.Stretch[i];
}

double ChainSolutionDef::HeightAt(double u) const
{
    const StretchDef* stretch = StretchAt(*this, u);
    return stretch ? stretch->HeightAt(u) : 0.0;
}

double ChainSolutionDef::SlopeAt(double u) const
{
    const StretchDef* stretch = StretchAt(*this, u);
    return stretch ? stretch->SlopeAt(u) : 0.0;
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
    const auto solve = [&]() { return Solve(makeUp, tension, height1, height2, distance, nullptr, slope); };
    if (height2 > 0.0 || slope == 0.0)
        return solve();
    return WithSlack(solve, makeUp, tension, false, height1, distance, nullptr, slope);
}

namespace
{
ChainSolutionDef ByHorizontal(const MakeUpDef& makeUp, double horizontal, double height1, double height2,
                              const SeabedDef* seabed, double slope, double guess = 0.0,
                              double* rateKept = nullptr, SearchStartDef* start = nullptr)
{
    if (!Usable(makeUp, horizontal, height1, height2) || makeUp.HasFree() || !std::isfinite(slope))
        return ChainSolutionDef();
    height1 = std::max(height1, seabed || slope != 0.0 ? -kRunaway : 0.0);
    height2 = seabed ? std::max(height2, seabed->HeightAt(0.0)) : std::max(height2, 0.0);
    if (!(makeUp.FixedLength() > std::fabs(height1 - height2)))
        return ChainSolutionDef();
    CChainSearch search(makeUp, height1, height2, -1.0, horizontal, seabed, slope, start);
    // The steps below lay the cable under support 2's horizontal tensions close to one another:
    // what one lay finds of the seabed ahead serves the next. Tensions past twice support 1's,
    // seldom met, are looked at afresh.
    search.TryMany(2.0 * horizontal);
    // From a support above the seabed: clear of it where the cable can, else come down onto it.
    // What the search is given is the horizontal tension at support 2; the one asked for is
    // at support 1, and the two differ where the cable lies on a slope or bends over a crest.
    const auto solveFor = [&](double H2) {
        if (search.Hanging())
            search.SetBranch(CChainSearch::BRANCH_CLEAR);
        bool solved = search.SolveFor(H2);
        if (!solved && search.Hanging())
        {
            search.SetBranch(CChainSearch::BRANCH_DOWN);
            solved = search.SolveFor(H2);
        }
        return solved ? search.TopHorizontal() - horizontal : std::numeric_limits<double>::quiet_NaN();
    };
    // Support 2's horizontal tension as the caller last found it for a cable like this one, or
    // support 1's.
    double H2 = guess > 0.0 && std::isfinite(guess) ? guess : horizontal;
    // A hundred-millionth of the tension moves a span by a hundredth of a millimetre a kilometre.
    const double tol = 1e-8 * horizontal;
    double f = solveFor(H2);
    if ((seabed || slope != 0.0) && !std::isfinite(f))
    {
        // Laid from support 2 the cable loses w a metre it comes down lying, and under too little
        // tension there it runs out of it before it can rise to support 1: no shape, where under
        // more it has one (from an anchor above a hollow, or up a seabed falling towards support
        // 1, support 2 holds far more than support 1). Under support 1's tension and as much again
        // as the heaviest piece loses coming down the seabed's whole fall below support 2 within
        // the cable's length it cannot run out: the steps below come down from there.
        const double H2Above = horizontal + LyingLoss(makeUp, height2, seabed, slope);
        if (H2Above > H2)
        {
            H2 = H2Above;
            f = solveFor(H2);
        }
    }
    if ((seabed || slope != 0.0) && std::isfinite(f) && std::fabs(f) > tol)
    {
        // The horizontal tension at support 1 grows with that at support 2, most often one for
        // one (or as the search before found it next to the guess): secant steps (each at most a
        // halving or a doubling, halved back towards the last where the cable has no shape,
        // bisecting once the root is bracketed and a step would leave the bracket) until support
        // 1's is the one asked for. Lying down a slope towards support 1 the cable gains no
        // tension: where the one asked for is less than lying there takes, the steps stop at once.
        double rate = rateKept && *rateKept > 0.0 && std::isfinite(*rateKept) ? *rateKept : 1.0;
        double below = 0.0, above = std::numeric_limits<double>::infinity();
        (f < 0.0 ? below : above) = H2;
        for (int i = 0; i < kScalings && std::fabs(f) > tol; ++i)
        {
            double next = std::clamp(H2 - f / rate, H2 / 2.0, H2 * 2.0);
            if (below > 0.0 && std::isfinite(above) && !(next > below && next < above))
                next = 0.5 * (below + above);
            double fNext = solveFor(next);
            for (int k = 0; k < kScalings && !std::isfinite(fNext) && next != H2; ++k)
            {
                next = 0.5 * (H2 + next);
                fNext = solveFor(next);
            }
            if (!std::isfinite(fNext))
                return ChainSolutionDef();
            if (fNext != f && (fNext - f) / (next - H2) > 0.0)
                rate = (fNext - f) / (next - H2);
            if (fNext > 0.0 && f > 0.0 && next < H2 && !(next - fNext / rate > 0.0))
                return ChainSolutionDef();
            (fNext < 0.0 ? below : above) = next;
            H2 = next;
            f = fNext;
        }
        if (!(std::fabs(f) <= 1e-6 * horizontal))
            return ChainSolutionDef();
        if (rateKept)
            *rateKept = rate;
    }
    if (!(std::fabs(f) <= 1e-6 * horizontal))
        return ChainSolutionDef();
    return Settled(search, makeUp, H2, height1, height2);
}
} // namespace

ChainSolutionDef SolveByHorizontal(const MakeUpDef& makeUp, double horizontal, double height1, double height2,
                                   double slope, SearchStartDef* start)
{
    const auto solve = [&]() {
        return ByHorizontal(makeUp, horizontal, height1, height2, nullptr, slope, 0.0, nullptr, start);
    };
    if (height2 > 0.0 || slope == 0.0)
        return solve();
    return WithSlack(solve, makeUp, horizontal, true, height1, -1.0, nullptr, slope);
}

namespace
{
// The outline of a seabed keeps every point more than this off it (m): the terrain models' step.
constexpr double kOutlineWithin = 0.01;
// The coarsest outline tried for a rough seabed (m off it).
constexpr double kCoarsestOutline = 3.0;

// A seabed of many points (a terrain model sampled finely along a smooth bed) is solved over
// in outline first, then over itself from there: the cable's searches pass the seabed's points
// many times over, and close to the outline's cable a few passes find its own.
// `solve(bed, hint, rate)` solves over `bed` from support 2's horizontal tension `hint`, its first
// step at `rate` (as RootNear; a NaN rate asks the search to measure its own at the root). A
// hint given (the tension of a cable just solved over much this seabed) stands closer to the
// cable than the outline's would: the seabed itself is solved from there at once. `within`: how
// far from the seabed its outline may pass (m).
template <typename S>
ChainSolutionDef Outlined(const SeabedDef& seabed, double hint, double* rate, S&& solve,
                          double within = kOutlineWithin)
{
    if (hint > 0.0 && std::isfinite(hint))
    {
        // The hint only starts the search: where the cable's tension at support 2 stands far
        // from it (an anchor in a hollow holds little of the pull at the buoy above it), the
        // search from there can fail to come down to a cable the whole search finds.
        const ChainSolutionDef near = solve(seabed, hint, rate);
        if (near.bSolved)
            return near;
        hint = 0.0;
    }
    // The search over the seabed steps first at the rate the outline's search ends with.
    double outlined = std::numeric_limits<double>::quiet_NaN();
    std::vector<size_t> kept = OutlinePoints(seabed.X, seabed.Y, within);
    // A rough seabed (a sounding's noise, rock, a fine random relief) has no outline within a
    // centimetre: one within a few decimetres still puts its cable next to the seabed's own, and
    // spares the search over every point hundreds of lays. Rough at one scale, the outline is
    // mostly rough at the next: solved in outline in turn, each level's cable the next one's start.
    while (kept.empty() && 4.0 * within <= kCoarsestOutline)
    {
        within *= 4.0;
        kept = OutlinePoints(seabed.X, seabed.Y, within);
    }
    if (!kept.empty())
    {
        SeabedDef outline;
        for (const size_t i : kept)
        {
            outline.X.push_back(seabed.X[i]);
            outline.Y.push_back(seabed.Y[i]);
        }
        const ChainSolutionDef coarse = within > kOutlineWithin && 4.0 * within <= kCoarsestOutline
                                            ? Outlined(outline, hint, &outlined, solve, 4.0 * within)
                                            : solve(outline, hint, &outlined);
        if (coarse.bSolved)
            hint = coarse.Horizontal;
    }
    if (!rate)
        rate = std::isfinite(outlined) ? &outlined : nullptr;
    else if (std::isfinite(outlined))
        *rate = outlined;
    return solve(seabed, hint, rate);
}
} // namespace

std::vector<size_t> OutlinePoints(const std::vector<double>& x, const std::vector<double>& y, double within)
{
    const size_t n = x.size();
    if (n < 8 || y.size() != n)
        return {};
    std::vector<char> keep(n, 0);
    keep.front() = keep.back() = 1;
    // Halving where the farthest point stands (after Douglas and Peucker).
    std::vector<std::pair<size_t, size_t>> runs{{0, n - 1}};
    size_t kept = 2;
    while (!runs.empty() && 2 * kept <= n)
    {
        const auto [a, b] = runs.back();
        runs.pop_back();
        const double slope = (y[b] - y[a]) / (x[b] - x[a]);
        size_t worst = a;
        double off = within;
        for (size_t i = a + 1; i < b; ++i)
        {
            const double d = std::fabs(y[i] - (y[a] + slope * (x[i] - x[a])));
            if (d > off || !std::isfinite(d))
            {
                off = std::isfinite(d) ? d : DBL_MAX;
                worst = i;
            }
        }
        if (worst == a)
            continue;
        keep[worst] = 1;
        ++kept;
        if (worst - a >= 2)
            runs.emplace_back(a, worst);
        if (b - worst >= 2)
            runs.emplace_back(worst, b);
    }
    if (2 * kept > n)
        return {};
    std::vector<size_t> points;
    points.reserve(kept);
    for (size_t i = 0; i < n; ++i)
        if (keep[i])
            points.push_back(i);
    return points;
}

ChainSolutionDef SolveOnSeabedByDistance(const MakeUpDef& makeUp, double tension, double height1,
                                         const SeabedDef& seabed, double distance)
{
    if (!(distance > 0.0) || seabed.X.size() != seabed.Y.size())
        return ChainSolutionDef();
    const auto solve = [&]() {
        return Outlined(seabed, 0.0, nullptr, [&](const SeabedDef& bed, double hint, double* rate) {
            return Solve(makeUp, tension, height1, bed.HeightAt(0.0), distance, &bed, 0.0, hint, rate);
        });
    };
    return WithSlack(solve, makeUp, tension, false, height1, distance, &seabed, 0.0);
}

ChainSolutionDef SolveOnSeabedByHorizontal(const MakeUpDef& makeUp, double horizontal, double height1,
                                           const SeabedDef& seabed, double guess, double* rate)
{
    if (seabed.X.size() != seabed.Y.size())
        return ChainSolutionDef();
    const auto solve = [&]() {
        return Outlined(seabed, guess, rate, [&](const SeabedDef& bed, double hint, double* kept) {
            return ByHorizontal(makeUp, horizontal, height1, bed.HeightAt(0.0), &bed, 0.0, hint, kept);
        });
    };
    return WithSlack(solve, makeUp, horizontal, true, height1, -1.0, &seabed, 0.0);
}

ChainSolutionDef SolveOverSeabedByDistance(const MakeUpDef& makeUp, double tension, double height1,
                                           double height2, const SeabedDef& seabed, double distance,
                                           double guess, double* rate)
{
    if (!(distance > 0.0) || seabed.X.size() != seabed.Y.size())
        return ChainSolutionDef();
    // Of several weights the cable may have shapes far apart: the guess could pass over one of
    // less tension.
    return Outlined(seabed, SeveralShapes(makeUp) ? 0.0 : guess, rate,
                    [&](const SeabedDef& bed, double hint, double* kept) {
                        return Solve(makeUp, tension, height1, height2, distance, &bed, 0.0, hint, kept);
                    });
}

ChainSolutionDef SolveOverSeabedByHorizontal(const MakeUpDef& makeUp, double horizontal, double height1,
                                             double height2, const SeabedDef& seabed, double guess,
                                             double* rate)
{
    if (seabed.X.size() != seabed.Y.size())
        return ChainSolutionDef();
    return Outlined(seabed, guess, rate, [&](const SeabedDef& bed, double hint, double* kept) {
        return ByHorizontal(makeUp, horizontal, height1, height2, &bed, 0.0, hint, kept);
    });
}

double SeabedDef::HeightAt(double x) const
{
    const size_t n = X.size();
    if (n == 0 || Y.size() != n)
        return 0.0;
    if (n == 1)
        return Y[0];
    const auto above = std::upper_bound(X.begin(), X.end(), x);
    const size_t j = std::min(above == X.begin() ? 0 : static_cast<size_t>(above - X.begin()) - 1, n - 2);
    const double run = X[j + 1] - X[j];
    return run > 0.0 ? Y[j] + (Y[j + 1] - Y[j]) * (x - X[j]) / run : Y[j];
}
} // namespace cablechain
