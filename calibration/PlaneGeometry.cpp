/*
 * Plane helpers for the calibration plots: vessel offsets to grid, rotation about a point, line
 * crossing and segment clipping. Both ClipSegment overloads order the bounds and reject points and
 * axis-parallel segments that lie outside. ClipParameters then finds the entry and exit
 * parameters, each tagged with the edge that set it. Each moved end is placed exactly on that
 * edge, and the caller's ends change only on CLIP_INSIDE.
 */
#include "calibration/PlaneGeometry.h"

#include <cmath>
#include <cstdint>
#include <utility>

void OffsetToGrid(double e0, double n0, double x, double y, double headingDegrees, double* e, double* n)
{
    // Degrees to radians (pi / 180).
    const double h = headingDegrees * 0.017453292519943;
    RotateOffset(e0, n0, x, y, std::sin(h), std::cos(h), e, n);
}

void RotateAboutCentre(double x, double y, double cx, double cy, double sine, double cosine, double* xOut,
                       double* yOut)
{
    const double dx = x - cx, dy = y - cy;
    if (xOut)
        *xOut = cx + dx * cosine - dy * sine;
    if (yOut)
        *yOut = cy + dx * sine + dy * cosine;
}

bool LinesMeet(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
               double* x, double* y)
{
    // IntersectSegments gives 0 only for parallel lines; 1 (crossing off a segment) still counts
    // as meeting.
    return IntersectSegments(x1, y1, x2, y2, x3, y3, x4, y4, x, y) != 0;
}

namespace
{
// Which edge an end was moved onto: none, an x edge (x = value) or a y edge (y = value).
struct EdgeHit
{
    int axis = 0; // 0 none, 1 x edge, 2 y edge
    double t = 0.0;
    double value = 0.0;
};

// The part of the segment inside the rectangle as line parameters (Liang-Barsky). Whichever
// edge limits a parameter is the edge that end is moved onto. False when no stretch of the
// segment is inside.
bool ClipParameters(double x1, double y1, double dx, double dy, double xMin, double xMax, double yMin,
                    double yMax, EdgeHit& enter, EdgeHit& leave)
{
    enter = EdgeHit();
    leave = EdgeHit();
    // Starting at t = 0 and t = 1 with axis 0 means an end already inside the rectangle is left
    // where it is.
    enter.t = 0.0;
    leave.t = 1.0;
    struct Edge
    {
        double p, q;
        int axis;
        double value;
    };
    // x edges first, then y edges.
    const Edge edges[4] = {{-dx, x1 - xMin, 1, xMin},
                           {dx, xMax - x1, 1, xMax},
                           {-dy, y1 - yMin, 2, yMin},
                           {dy, yMax - y1, 2, yMax}};
    for (const Edge& edge : edges)
    {
        // p = 0: the segment runs parallel to this edge, and q < 0 puts it wholly beyond it.
        if (edge.p == 0.0)
        {
            if (edge.q < 0.0)
                return false;
            continue;
        }
        const double t = edge.q / edge.p;
        // A negative p means crossing this edge inward; the largest entering t and the smallest
        // leaving t win. For example, (-5, 5)-(15, 5) in [0, 10] x [0, 10] enters at t = 0.25 on
        // xMin and leaves at t = 0.75 on xMax.
        if (edge.p < 0.0)
        {
            if (t > enter.t)
                enter = {edge.axis, t, edge.value};
        }
        else if (t < leave.t)
        {
            leave = {edge.axis, t, edge.value};
        }
    }
    // Equal parameters mean the segment touches the rectangle at a single point, which is reported
    // as outside.
    return enter.t < leave.t;
}

template <typename T> bool IsOutsideAxisParallel(T x1, T y1, T x2, T y2, T xMin, T xMax, T yMin, T yMax)
{
    if (x1 == x2 && (x1 < xMin || x1 > xMax))
        return true;
    return y1 == y2 && (y1 < yMin || y1 > yMax);
}
} // namespace

int ClipSegment(double& x1, double& y1, double& x2, double& y2, double xMin, double xMax, double yMin,
                double yMax)
{
    if (xMin > xMax)
        std::swap(xMin, xMax);
    if (yMin > yMax)
        std::swap(yMin, yMax);
    // This test comes before the length check, so a point gives CLIP_ZERO_LENGTH only when it lies
    // inside the rectangle.
    if (IsOutsideAxisParallel(x1, y1, x2, y2, xMin, xMax, yMin, yMax))
        return CLIP_OUTSIDE;
    if (x1 == x2 && y1 == y2)
        return CLIP_ZERO_LENGTH;
    const double dx = x2 - x1, dy = y2 - y1;
    EdgeHit enter, leave;
    if (!ClipParameters(x1, y1, dx, dy, xMin, xMax, yMin, yMax, enter, leave))
        return CLIP_OUTSIDE;
    // A moved end lies exactly on its edge; only the other coordinate is interpolated.
    auto place = [&](const EdgeHit& hit, double& x, double& y) {
        // An x-edge hit means p was dx or -dx and not zero, so the division is defined; axis 0
        // leaves the end unchanged.
        if (hit.axis == 1)
        {
            x = hit.value;
            y = y1 + (hit.value - x1) * dy / dx;
        }
        else if (hit.axis == 2)
        {
            y = hit.value;
            x = x1 + (hit.value - y1) * dx / dy;
        }
    };
    double ax = x1, ay = y1, bx = x2, by = y2;
    place(enter, ax, ay);
    place(leave, bx, by);
    // Both ends placed on one point leave no inside stretch.
    if (ax == bx && ay == by)
        return CLIP_OUTSIDE;
    x1 = ax;
    y1 = ay;
    x2 = bx;
    y2 = by;
    return CLIP_INSIDE;
}

int ClipSegment(int& x1, int& y1, int& x2, int& y2, int xMin, int xMax, int yMin, int yMax)
{
    if (xMin > xMax)
        std::swap(xMin, xMax);
    if (yMin > yMax)
        std::swap(yMin, yMax);
    if (IsOutsideAxisParallel(x1, y1, x2, y2, xMin, xMax, yMin, yMax))
        return CLIP_OUTSIDE;
    if (x1 == x2 && y1 == y2)
        return CLIP_ZERO_LENGTH;
    // The differences are taken in 64 bits, since ends near the int limits would overflow an int
    // subtraction.
    const int64_t dx = int64_t(x2) - x1, dy = int64_t(y2) - y1;
    EdgeHit enter, leave;
    if (!ClipParameters(x1, y1, double(dx), double(dy), xMin, xMax, yMin, yMax, enter, leave))
        return CLIP_OUTSIDE;
    auto place = [&](const EdgeHit& hit, int& x, int& y) {
        if (hit.axis == 1)
        {
            const int64_t edge = int64_t(hit.value);
            x = int(edge);
            // The product is 64-bit and the division truncates: from (-5, 0) to (15, 3), the edge
            // x = 0 gives y = 5 * 3 / 20 = 0.
            y = int(y1 + (edge - x1) * dy / dx);
        }
        else if (hit.axis == 2)
        {
            const int64_t edge = int64_t(hit.value);
            y = int(edge);
            x = int(x1 + (edge - y1) * dx / dy);
        }
    };
    int ax = x1, ay = y1, bx = x2, by = y2;
    place(enter, ax, ay);
    place(leave, bx, by);
    // Truncation can put both ends on the same pixel, which counts as outside.
    if (ax == bx && ay == by)
        return CLIP_OUTSIDE;
    x1 = ax;
    y1 = ay;
    x2 = bx;
    y2 = by;
    return CLIP_INSIDE;
}
