// The root finder of the cable solvers: Brent's method on a bracketed root (R. P. Brent,
// "Algorithms for Minimization without Derivatives", 1973, ch. 4), which never leaves its
// bracket and converges superlinearly on smooth functions.
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

namespace cablechain
{
// Passes before Brent's method gives up (it needs a few dozen at most).
constexpr int kBrentPasses = 300;

// Where Brent's method stopped: the root it returns and the other end of its last bracket, f
// of the opposite sign there (or 0 at the root itself).
struct BracketDef
{
    double Root = 0.0, FRoot = 0.0;
    double Other = 0.0, FOther = 0.0;
};

// The root of f between a and b, where f(a) and f(b) differ in sign (or one is 0), to within
// xtol (absolute, on top of the double's own precision). `last`, where given, takes the bracket
// it ended on: a caller that needs a point on one side of the root (f no less than 0, say) takes
// whichever end lies there, no further from the root than xtol.
template <typename F>
double BrentRoot(F&& f, double a, double b, double fa, double fb, double xtol, BracketDef* last = nullptr)
{
    const auto done = [last](double root, double fRoot, double other, double fOther) {
        if (last)
            *last = BracketDef{root, fRoot, other, fOther};
        return root;
    };
    if (fa == 0.0)
        return done(a, fa, a, fa);
    if (fb == 0.0)
        return done(b, fb, b, fb);
    const double eps = std::numeric_limits<double>::epsilon();
    double c = b, fc = fb, d = b - a, e = d;
    for (int pass = 0; pass < kBrentPasses; ++pass)
    {
        if ((fb > 0.0 && fc > 0.0) || (fb < 0.0 && fc < 0.0))
        {
            c = a;
            fc = fa;
            e = d = b - a;
        }
        if (std::fabs(fc) < std::fabs(fb))
        {
            a = b;
            b = c;
            c = a;
            fa = fb;
            fb = fc;
            fc = fa;
        }
        const double tol = 2.0 * eps * std::fabs(b) + 0.5 * xtol;
        const double xm = 0.5 * (c - b);
        if (std::fabs(xm) <= tol || fb == 0.0)
            return done(b, fb, fb == 0.0 ? b : c, fb == 0.0 ? fb : fc);
        if (std::fabs(e) >= tol && std::fabs(fa) > std::fabs(fb))
        {
            // Inverse quadratic interpolation, or the secant when only two points differ.
            const double s = fb / fa;
            double p, q;
            if (a == c)
            {
                p = 2.0 * xm * s;
                q = 1.0 - s;
            }
            else
            {
                const double qa = fa / fc, r = fb / fc;
                p = s * (2.0 * xm * qa * (qa - r) - (b - a) * (r - 1.0));
                q = (qa - 1.0) * (r - 1.0) * (s - 1.0);
            }
            if (p > 0.0)
                q = -q;
            p = std::fabs(p);
            const double min1 = 3.0 * xm * q - std::fabs(tol * q);
            const double min2 = std::fabs(e * q);
            if (2.0 * p < std::min(min1, min2))
            {
                e = d;
                d = p / q;
            }
            else
            {
                d = xm;
                e = d;
            }
        }
        else
        {
            d = xm;
            e = d;
        }
        a = b;
        fa = fb;
        b += std::fabs(d) > tol ? d : (xm >= 0.0 ? tol : -tol);
        fb = f(b);
    }
    const bool sameSide = (fb > 0.0 && fc > 0.0) || (fb < 0.0 && fc < 0.0);
    return done(b, fb, sameSide ? a : c, sameSide ? fa : fc);
}

// What RootFromGuess's steps know once they have passed the root: the bracket's ends and f there.
struct PassedRootDef
{
    bool bPassed = false;
    double A = 0.0, FA = 0.0, B = 0.0, FB = 0.0;

    // Takes the step from (x0, f0) to (x1, f1): the first to change sign makes the bracket, each
    // later one moves its end on the same side.
    void Take(double x0, double f0, double x1, double f1)
    {
        if (!bPassed && (f0 < 0.0) != (f1 < 0.0))
        {
            bPassed = true;
            A = x0;
            FA = f0;
            B = x1;
            FB = f1;
        }
        else if (bPassed && (f1 < 0.0) == (FA < 0.0))
        {
            A = x1;
            FA = f1;
        }
        else if (bPassed)
        {
            B = x1;
            FB = f1;
        }
    }

    // The secant's `step` from x1 as RootFromGuess takes it: inside the bracket once passed
    // (towards its middle where the secant would leave it) and never under tol; before that
    // reaching at most 64 times as far as the last step (from x0), twice as far where the secant
    // points back, always `toward` the root.
    double Step(double step, double x0, double x1, double toward, double tol) const
    {
        if (bPassed)
        {
            const double next = x1 + step;
            if (!(next > std::min(A, B) && next < std::max(A, B)))
                step = 0.5 * (A + B) - x1;
            if (std::fabs(step) < tol)
                step = step < 0.0 ? -tol : tol;
            return step;
        }
        const double last = std::fabs(x1 - x0);
        step = step * toward > 0.0 ? std::clamp(std::fabs(step), tol, 64.0 * last) : 2.0 * last;
        return step * toward;
    }
};

// The root of f, which falls as x grows (rises where `rising`), between lo and hi, sought from
// `guess` (a root found for a problem next to this one), the first step at `slope` (f's slope there
// as that problem's search ended; a small step measures it where that is not known), then by secant
// steps: while the root is not yet passed, each reaches at most 64 times as far as the one before
// (twice as far where the secant points back); once it is, each stays inside the bracket (halving
// it where the secant would leave it). A step is never less than xtol (as BrentRoot's), so that one
// the secant puts within it of the root passes it. Done where |f| is no more than `ftol`; where,
// the root passed, the secant would move less than xtol at the slope of the one before (for the
// first step, the slope it took; `root` the last point tried); or where the bracket is that narrow
// (`root` the end of it where f is least). `slope` takes the last secant's. False where the steps
// leave [lo, hi] or do not settle in a few dozen: the caller then searches from the ends. A
// monotonic f has one root there, so the one found is the one a search from the ends would find.
// Where `learn`, whether f rises is taken from `slope` where given, else from the first step, so
// that a root next to the guess on a falling stretch (past a fold) is found too; `rising` then
// says only where the first step goes.
template <typename F>
bool RootFromGuess(F&& f, double guess, double lo, double hi, bool rising, double xtol, double& root,
                   double& slope, double ftol = 0.0, bool learn = false)
{
    constexpr int kSteps = 40;
    if (!(lo < hi) || !std::isfinite(guess))
        return false;
    const double eps = std::numeric_limits<double>::epsilon();
    const auto tolAt = [&](double x) { return 2.0 * eps * std::fabs(x) + 0.5 * xtol; };
    double x0 = std::clamp(guess, lo, hi), f0 = f(x0);
    if (std::isnan(f0))
        return false;
    if (std::fabs(f0) <= ftol)
    {
        root = x0;
        return true;
    }
    if (learn && std::isfinite(slope) && slope != 0.0)
        rising = slope > 0.0;
    // Towards the root: up where f stands below zero and rises.
    double toward = (f0 < 0.0) == rising ? 1.0 : -1.0;
    double step = std::max(1e-7 * std::fabs(x0), 4.0 * xtol);
    // The secant's slope over the step before: at first the one carried over, where taken.
    double before = std::numeric_limits<double>::quiet_NaN();
    if (std::isfinite(slope) && slope != 0.0 && (slope > 0.0) == rising)
    {
        step = std::max(std::fabs(f0 / slope), tolAt(x0));
        before = slope;
    }
    double x1 = std::clamp(x0 + toward * step, lo, hi);
    if (x1 == x0)
        return false;
    double f1 = f(x1);
    PassedRootDef passed;
    for (int i = 0; i < kSteps && !std::isnan(f1); ++i)
    {
        const double secant = (f1 - f0) / (x1 - x0);
        if (f1 != f0)
            slope = secant;
        if (std::fabs(f1) <= ftol)
        {
            root = x1;
            return true;
        }
        if (learn && i == 0 && f1 != f0 && (secant > 0.0) != rising)
        {
            // The first step shows f going the other way: the root lies back past the guess.
            rising = !rising;
            toward = -toward;
        }
        passed.Take(x0, f0, x1, f1);
        const double tol = tolAt(x1);
        if (passed.bPassed && std::fabs(passed.A - passed.B) <= 2.0 * tol)
        {
            root = std::fabs(passed.FA) < std::fabs(passed.FB) ? passed.A : passed.B;
            return true;
        }
        step = f1 != f0 ? -f1 * (x1 - x0) / (f1 - f0) : std::numeric_limits<double>::quiet_NaN();
        // Settled: the root passed, the secant moves less than xtol, and its slope is the one
        // before within a hundredth, as where f is smooth about its root (not where it jumps or
        // the walk runs away).
        if (passed.bPassed && std::fabs(step) <= tol &&
            std::fabs(secant - before) <= 1e-2 * std::fabs(secant))
        {
            root = x1;
            return true;
        }
        before = secant;
        const double next = std::clamp(x1 + passed.Step(step, x0, x1, toward, tol), lo, hi);
        if (next == x1)
            return false;
        x0 = x1;
        f0 = f1;
        x1 = next;
        f1 = f(x1);
    }
    return false;
}

} // namespace cablechain
