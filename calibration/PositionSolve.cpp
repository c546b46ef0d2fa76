/*
 * Builds and solves the normal equations of one least-squares pass for a point fixed from ranges
 * and bearings to known points. The constructor places the optional depth and orientation columns
 * after the two horizontal ones. AddRange and AddBearing each add one unit-weight row into the
 * upper triangle of a fixed 4x4 matrix and its right side. Solve mirrors that triangle, solves the
 * active block and keeps the corrections, and IsDegenerate tests the same matrix. Clear must run
 * between passes, since each Add accumulates.
 */
#include "calibration/PositionSolve.h"

#include "calibration/LeastSquares.h"

#include <cmath>
#include <utility>

CPositionSolve::CPositionSolve(int flags)
{
    m_Unknowns = 2;
    m_DepthColumn = -1;
    m_OrientationColumn = -1;
    // Columns are handed out in order: both flags give depth 2 and orientation 3, while
    // orientation alone gives 2.
    if (flags & POSITION_SOLVE_DEPTH)
        m_DepthColumn = m_Unknowns++;
    if (flags & POSITION_SOLVE_ORIENTATION)
        m_OrientationColumn = m_Unknowns++;
    Clear();
}

void CPositionSolve::Clear()
{
    // The whole 4x4 block is zeroed, not just the active unknowns, so the lower triangle that
    // Solve filled is cleared too.
    for (double& v : m_Normal)
        v = 0.0;
    for (int k = 0; k < kMax; ++k)
    {
        m_Rhs[k] = 0.0;
        m_Solution[k] = 0.0;
    }
}

void CPositionSolve::AddRange(double e1, double n1, double z1, double e2, double n2, double z2, double range)
{
    const double dE = e1 - e2, dN = n1 - n2, dZ = z1 - z2;
    const double d2 = dE * dE + dN * dN + dZ * dZ;
    if (d2 == 0.0)
        return;
    const double d = std::sqrt(d2);
    // The residual is computed minus observed: an observed 99 m against a computed 100 m gives l =
    // 1.
    const double l = d - range;
    double* N = m_Normal;
    // Only the upper triangle is accumulated, and Solve mirrors it. Each term is a product of two
    // direction cosines, so one range adds at most 1 to a diagonal element.
    N[0 * kMax + 0] += dE * dE / d2;
    N[0 * kMax + 1] += dE * dN / d2;
    N[1 * kMax + 1] += dN * dN / d2;
    m_Rhs[0] += l * dE / d;
    m_Rhs[1] += l * dN / d;
    if (m_DepthColumn >= 0)
    {
        const int k = m_DepthColumn;
        N[0 * kMax + k] += dZ * dE / d2;
        N[1 * kMax + k] += dZ * dN / d2;
        N[k * kMax + k] += dZ * dZ / d2;
        m_Rhs[k] += l * dZ / d;
    }
}

void CPositionSolve::AddBearing(double e1, double n1, double z1, double e2, double n2, double z2,
                                double bearing, double offset)
{
    (void)z1;
    (void)z2;
    const double dE = e1 - e2, dN = n1 - n2;
    // A bearing is a horizontal angle: its change with the position goes with the horizontal
    // distance. The slant distance would shrink the row by (h/d)^2 and, under a deep point,
    // make each pass overshoot by the inverse of that.
    const double h2 = dE * dE + dN * dN;
    if (h2 == 0.0)
        return;
    // This is the azimuth from the second point toward the first, clockwise from north, moved into
    // [0, 2pi).
    double az = std::atan2(dE, dN);
    if (az < 0.0)
        az += 2.0 * M_PI;
    // The misclosure is wrapped to about [-pi, pi]: azimuth 0.1 against bearing 6.2 gives -6.1,
    // which becomes 0.183.
    double w = az - bearing;
    if (w > M_PI)
        w -= 2.0 * M_PI;
    else if (w < -M_PI)
        w += 2.0 * M_PI;
    w -= offset;
    const double h4 = h2 * h2;
    double* N = m_Normal;
    // The row entries are of order 1/h, so a bearing's terms go with 1/h^2, and near points weigh
    // far more than distant ones.
    N[0 * kMax + 0] += dN * dN / h4;
    N[0 * kMax + 1] -= dE * dN / h4;
    N[1 * kMax + 1] += dE * dE / h4;
    m_Rhs[0] += w * dN / h2;
    m_Rhs[1] -= w * dE / h2;
    if (m_OrientationColumn >= 0)
    {
        const int k = m_OrientationColumn;
        N[0 * kMax + k] += dN / h2;
        N[1 * kMax + k] -= dE / h2;
        // The orientation entry of the row is 1 for each bearing, so this diagonal counts the
        // bearings added.
        N[k * kMax + k] += 1.0;
        m_Rhs[k] += w;
    }
}

int CPositionSolve::Solve()
{
    for (int r = 1; r < m_Unknowns; ++r)
        for (int c = 0; c < r; ++c)
            m_Normal[r * kMax + c] = m_Normal[c * kMax + r];
    // The active n by n block is copied into contiguous rows of n, because the members use a row
    // stride of kMax.
    double packed[kMax * kMax];
    for (int r = 0; r < m_Unknowns; ++r)
        for (int c = 0; c < m_Unknowns; ++c)
            packed[r * m_Unknowns + c] = m_Normal[r * kMax + c];
    double solution[kMax] = {0.0, 0.0, 0.0, 0.0};
    const int status = SolveSquare(m_Unknowns, packed, m_Rhs, nullptr, solution);
    // On failure every correction is 0, so applying them leaves the estimate unchanged.
    for (int k = 0; k < kMax; ++k)
        m_Solution[k] = status == LSQ_OK ? solution[k] : 0.0;
    return status;
}

bool CPositionSolve::IsDegenerate() const
{
    // Determinant by elimination with partial pivoting on a copy; the diagonal product of a
    // positive semi-definite matrix bounds it (Hadamard), so the ratio lies in [0, 1].
    double a[kMax * kMax];
    const int n = m_Unknowns;
    double diagonal = 1.0;
    for (int r = 0; r < n; ++r)
    {
        for (int c = 0; c < n; ++c)
            a[r * n + c] = m_Normal[(r <= c ? r : c) * kMax + (r <= c ? c : r)];
        // A zero or NaN diagonal is degenerate at once, and this check also keeps the ratio below
        // from dividing by zero.
        if (!(a[r * n + r] > 0.0))
            return true;
        diagonal *= a[r * n + r];
    }
    double determinant = 1.0;
    for (int k = 0; k < n; ++k)
    {
        int pivot = k;
        for (int r = k + 1; r < n; ++r)
            if (std::fabs(a[r * n + k]) > std::fabs(a[pivot * n + k]))
                pivot = r;
        if (a[pivot * n + k] == 0.0)
            return true;
        if (pivot != k)
        {
            for (int c = 0; c < n; ++c)
                std::swap(a[k * n + c], a[pivot * n + c]);
            determinant = -determinant;
        }
        determinant *= a[k * n + k];
        for (int r = k + 1; r < n; ++r)
        {
            const double f = a[r * n + k] / a[k * n + k];
            for (int c = k; c < n; ++c)
                a[r * n + c] -= f * a[k * n + c];
        }
    }
    // The negation also catches a NaN ratio. Example: diagonals 1 and 1 with off-diagonal
    // 0.99999999999 give a ratio near 2e-11, which is degenerate.
    return !(determinant / diagonal >= 1e-10);
}
