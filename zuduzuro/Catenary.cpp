#include "zuduzuro/Catenary.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
const double kDegreesPerRadian = 57.2957795131;
}

CatenaryDef ComputeCatenary(double tension, double weight, double height)
{
    CatenaryDef e;
    if (weight == 0.0)
        return e;
    const double tk = tension * 1000.0;
    const double horizontal = tk - weight * height; // kgf
    if (tk == 0.0 || horizontal / tk == 1.0)
        return e;
    const double c = horizontal / tk;
    const double a = horizontal / weight;
    const double oneMinusC2 = 1.0 - c * c;
    e.t = (c != 0.0 && oneMinusC2 > 0.0) ? std::sqrt(oneMinusC2) / c : 0.0;
    e.s = a * e.t;
    const double arg = (c != 0.0) ? 1.0 / c + e.t : 0.0;
    e.x = arg > 0.0 ? a * std::log(arg) : 0.0;
    // Inputs at the edge of the double range can overflow a step; no caller can use an
    // infinite length, so such a case is no catenary at all.
    if (!std::isfinite(e.s) || !std::isfinite(e.x) || !std::isfinite(e.t))
        return CatenaryDef();
    return e;
}

double CatenaryAngle(const CatenaryDef& element)
{
    return std::atan(element.t) * kDegreesPerRadian;
}

double StraightSpan(double length, double height)
{
    const double h = std::fabs(height);
    if (!(length > h))
        return 0.0;
    const double run2 = length * length - h * h;
    return run2 > 0.0 && std::isfinite(run2) ? std::sqrt(run2) : 0.0;
}

double MeanWeight(std::initializer_list<std::pair<double, double>> parts, double fallback)
{
    double total = 0.0;
    double sum = 0.0;
    for (const auto& part : parts)
    {
        if (!(part.first > 0.0))
            continue;
        total += part.first;
        sum += part.first * part.second;
    }
    if (!(total > 0.0))
        return fallback;
    const double mean = sum / total;
    return std::isfinite(mean) ? mean : fallback;
}

namespace
{
// Newton steps (or halvings of the bracket) a turn takes at most.
constexpr int kTurnSteps = 240;

// sinh d − d, its series where the difference would cancel.
double SinhLessArg(double d)
{
    if (!(std::fabs(d) < 1.0))
        return std::sinh(d) - d;
    const double s = d * d;
    double term = d * s / 6.0, sum = term;
    for (int n = 2; std::fabs(term) > 1e-17 * std::fabs(sum); ++n)
        term *= s / ((2.0 * n) * (2.0 * n + 1.0)), sum += term;
    return sum;
}
} // namespace

double TurnToRise(double g, double A, double h)
{
    const double root = std::sqrt(1.0 + g * g); // cosh u
    // The rise less h at turn d, and its slope there, one sinh for both: cosh d − 1 =
    // 2 sinh²(d/2) and sinh d = 2 sinh(d/2) cosh(d/2).
    const auto riseAt = [&](double d, double& slope) {
        const double half = std::sinh(0.5 * d);
        slope = 2.0 * A * half * (root * std::sqrt(1.0 + half * half) + g * half);
        return A * (root * 2.0 * half * half + g * SinhLessArg(d)) - h;
    };
    // Beyond this turn the rise overflows: where it does not rise h by then, it never will.
    constexpr double kMost = 700.0;
    // From above: the rise is no less than (cosh δ − 1) √(1 + g²) (g ≥ 0) or (cosh δ − 1) /
    // (√(1 + g²) − g) (g < 0, as sinh δ − δ ≤ cosh δ − 1), whose turn acosh(1 + q) = 2 asinh √(q/2).
    const double q = h / A * (g >= 0.0 ? 1.0 / root : root - g);
    double lo = 0.0, hi = kMost, d = std::min(2.0 * std::asinh(std::sqrt(0.5 * q)), kMost);
    bool above = false;
    for (int i = 0; i < kTurnSteps; ++i)
    {
        double slope = 0.0;
        const double r = riseAt(d, slope);
        if (r == 0.0)
            return d;
        (r < 0.0 ? lo : hi) = d;
        above = above || r > 0.0;
        double next = d - r / slope;
        if (std::fabs(next - d) <= 1e-15 * d)
            return next;
        if (!(next > lo && next < hi))
            next = 0.5 * (lo + hi);
        if (hi - lo <= 1e-15 * hi)
            return above ? next : std::numeric_limits<double>::quiet_NaN();
        d = next;
    }
    return above ? d : std::numeric_limits<double>::quiet_NaN();
}
