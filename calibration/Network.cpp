#include "calibration/Network.h"

#include "calibration/LeastSquares.h"
#include "calibration/NumberHelpers.h"
#include "foundation/Geometry.h"

#include <Eigen/Dense>
#include <Eigen/SparseCholesky>
#include <cblas.h>
#include <lapacke.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include <sys/mman.h>

namespace
{
const int kMaxPasses = 21;
// Corrections below this (metres) end the iteration.
const double kConverged = 0.0001;
// A Cholesky pivot at or below this fraction of its diagonal element is rounding noise: the
// normal matrix is singular (a datum defect or an unobserved station), not merely weak.
const double kSingularPivot = 1e-10;
const double kDegToRad = M_PI / 180.0;
const double kArcSecToRad = M_PI / 180.0 / 3600.0;

enum ROW_KIND
{
    ROW_RANGE,
    ROW_BEARING,
    ROW_POSITION
};

// One row of the design matrix. A range or bearing row touches at most the two plan
// coordinates of two stations, a position row one coordinate: the matrix is kept by rows of
// at most four non-zeros, never as a dense rows x columns block.
struct Row
{
    int kind;
    int from; // observing station (the station of a position row)
    int to;
    int count;
    int column[4];
    double value[4];
    double misclosure;
    double standardError;

    void Add(int col, double v)
    {
        column[count] = col;
        value[count] = v;
        ++count;
    }
};

double Wrap360(double degrees)
{
    // A bearing already in [0, 360) comes back from fmod unchanged: most do, and every pass
    // asks again.
    if (degrees >= 0.0 && degrees < 360.0)
        return degrees;
    double d = std::fmod(degrees, 360.0);
    if (d < 0.0)
        d += 360.0;
    return d;
}

// Zeroed doubles for the dense arrays of a network, on 2 MB boundaries and offered to the
// kernel's huge pages once they are that large: a fully observed network's normal matrix runs
// to tens of megabytes, and faulting it in 4 kB at a time costs more than summing it.
class NetLargeArray
{
public:
    double* Allocate(size_t count)
    {
        const size_t huge = size_t(2) << 20;
        const size_t align = count * sizeof(double) >= huge ? huge : 64;
        const size_t bytes = std::max(align, (count * sizeof(double) + align - 1) / align * align);
        m_data.reset(static_cast<double*>(std::aligned_alloc(align, bytes)));
        if (!m_data)
            throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
        if (align == huge)
            madvise(m_data.get(), bytes, MADV_HUGEPAGE);
#endif
        std::fill(m_data.get(), m_data.get() + count, 0.0);
        m_count = count;
        return m_data.get();
    }

    double* begin() const { return m_data.get(); }
    double* end() const { return m_data.get() + m_count; }
    double& operator[](size_t i) const { return m_data.get()[i]; }

private:
    struct Free
    {
        void operator()(double* p) const { std::free(p); }
    };
    std::unique_ptr<double, Free> m_data;
    size_t m_count = 0;
};

// The rows of a pass in their one order: from every station in use to every other, a range
// then a bearing, and the given positions last. The normal equations and the residuals both
// take their rows from here, so that a residual comes from the very row that was solved.
class NetRowSource
{
public:
    NetRowSource(const CNetwork& network, int count, const std::vector<int>& columnOf)
        : m_network(network), m_count(count), m_columnOf(columnOf), m_used(size_t(count)),
          m_fixed(size_t(count))
    {
        for (int i = 0; i < count; ++i)
        {
            m_used[size_t(i)] = network.GetAt(i).IsInUse() ? 1 : 0;
            m_fixed[size_t(i)] = network.GetAt(i).IsFixed() ? 1 : 0;
        }
    }

    // Calls visit(row) for every row at the given plan positions; returns how many there were.
    template <class Visit>
    int ForEach(const double* east, const double* north, const double* depth, Visit&& visit) const
    {
        int rowCount = 0;
        for (int i = 0; i < m_count; ++i)
        {
            if (!m_used[size_t(i)])
                continue;
            const CNetworkStation& from = m_network.GetAt(i);
            const NetworkObservationDef* observations = from.GetData();
            const int observed = int(std::min<INT_PTR>(from.GetSize(), m_count));
            const int ci = m_columnOf[size_t(i)];
            for (int j = 0; j < observed; ++j)
            {
                // The pair takes part: both in use, not both fixed.
                if (j == i || !m_used[size_t(j)] || (m_fixed[size_t(i)] && m_fixed[size_t(j)]))
                    continue;
                const NetworkObservationDef* o = observations + j;
                const double dE = east[j] - east[i];
                const double dN = north[j] - north[i];
                const double dZ = depth[j] - depth[i];
                const double h2 = dE * dE + dN * dN;
                const double slant = std::sqrt(h2 + dZ * dZ);
                const int cj = m_columnOf[size_t(j)];
                // Two stations at one place give a range or bearing no direction: no row.
                if (CNetwork::UsesRange(*o) && slant > 0.0)
                {
                    Row row{ROW_RANGE, i, j, 0, {}, {}, o->ObservedRange - slant, o->RangeSE};
                    const double uE = dE / slant, uN = dN / slant;
                    if (ci >= 0)
                    {
                        row.Add(ci, -uE);
                        row.Add(ci + 1, -uN);
                    }
                    if (cj >= 0)
                    {
                        row.Add(cj, uE);
                        row.Add(cj + 1, uN);
                    }
                    visit(row);
                    ++rowCount;
                }
                if (CNetwork::UsesBearing(*o) && h2 > 0.0)
                {
                    double az = std::atan2(dE, dN);
                    if (az < 0.0)
                        az += 2.0 * M_PI;
                    const double bearing = Wrap360(o->ObservedBearing) * kDegToRad;
                    const double misclosure = AngleDifference(bearing, az, ANGLE_UNITS_RADIANS);
                    Row row{ROW_BEARING, i, j, 0, {}, {}, misclosure, o->BearingSE * kArcSecToRad};
                    // A bearing is a horizontal angle: its derivatives go with the horizontal
                    // distance, whatever the depths of the two stations.
                    const double gN = dN / h2, gE = dE / h2;
                    if (ci >= 0)
                    {
                        row.Add(ci, -gN);
                        row.Add(ci + 1, gE);
                    }
                    if (cj >= 0)
                    {
                        row.Add(cj, gN);
                        row.Add(cj + 1, -gE);
                    }
                    visit(row);
                    ++rowCount;
                }
            }
        }
        for (int i = 0; i < m_count; ++i)
        {
            const CNetworkStation& s = m_network.GetAt(i);
            if (s.m_Status != STATION_FREE_WITH_POSITION || !(s.m_PositionSE > 0.0))
                continue;
            const int c = m_columnOf[size_t(i)];
            Row rowE{ROW_POSITION, i, i, 0, {}, {}, s.m_GivenE - east[i], s.m_PositionSE};
            rowE.Add(c, 1.0);
            visit(rowE);
            Row rowN{ROW_POSITION, i, i, 0, {}, {}, s.m_GivenN - north[i], s.m_PositionSE};
            rowN.Add(c + 1, 1.0);
            visit(rowN);
            rowCount += 2;
        }
        return rowCount;
    }

private:
    const CNetwork& m_network;
    int m_count;
    const std::vector<int>& m_columnOf;
    std::vector<char> m_used;
    std::vector<char> m_fixed;
};

// The normal equations N x = u of the plan corrections, factorized N = L L'. Each station's two
// columns couple only with those of the stations it observes or is observed by: a seabed array
// whose stations see their neighbours only gives a sparse N, whose sparse factor (fill-reducing
// order) costs a small part of the dense one; a small or fully observed network gives a dense N,
// which LAPACK factorizes and inverts faster. Either way N is summed row by row in the same
// order, so both solve the same matrix.
class NetNormalEquations
{
public:
    // `partners[b]`: the sorted blocks (a block is a station's column pair) that share a row
    // with block b, b itself included.
    void Prepare(int blocks, const std::vector<std::vector<int>>& partners)
    {
        m_n = 2 * blocks;
        long long pairs = 0;
        for (const std::vector<int>& p : partners)
            pairs += (long long)p.size();
        // Fraction of the blocks of N that are not zero.
        const double density = blocks > 0 ? double(pairs) / (double(blocks) * double(blocks)) : 1.0;
        m_sparse = blocks > 100 && density < 0.1;
        m_rhs.assign(size_t(m_n), 0.0);
        m_diagonal.assign(size_t(m_n), 0.0);
        if (!m_sparse)
        {
            for (int k = 0; k < 2; ++k)
                new (&m_dense[k]) Eigen::Map<Eigen::MatrixXd>(m_denseMemory[k].Allocate(size_t(m_n) * size_t(m_n)), m_n, m_n);
            m_blocks = blocks;
            m_diagonalBlocks.assign(3 * size_t(blocks), 0.0);
            m_later.Allocate(8 * PairIndex(blocks, 0));
            // OpenBLAS's threaded factorization sums in an order that depends on how many
            // threads share it: one thread gives the same factor, to the bit, on a laptop and
            // on a server, so the printed positions and ellipses do not change with the cores.
            openblas_set_num_threads(1);
            return;
        }
        std::vector<Eigen::Triplet<double>> pattern;
        pattern.reserve(size_t(pairs) * 2 + size_t(m_n));
        for (int b = 0; b < blocks; ++b)
        {
            for (int a : partners[size_t(b)])
            {
                if (a < b)
                    continue;
                pattern.emplace_back(2 * a, 2 * b, 0.0);
                pattern.emplace_back(2 * a + 1, 2 * b, 0.0);
                pattern.emplace_back(2 * a + 1, 2 * b + 1, 0.0);
                if (a != b)
                    pattern.emplace_back(2 * a, 2 * b + 1, 0.0);
            }
        }
        m_matrix.resize(m_n, m_n);
        m_matrix.setFromTriplets(pattern.begin(), pattern.end());
        m_matrix.makeCompressed();
        for (Solver& solver : m_solver)
            solver.analyzePattern(m_matrix);
    }

    void Clear()
    {
        std::fill(m_rhs.begin(), m_rhs.end(), 0.0);
        if (m_sparse)
            std::fill(m_matrix.valuePtr(), m_matrix.valuePtr() + m_matrix.nonZeros(), 0.0);
        else
        {
            m_dense[Idle()].setZero();
            std::fill(m_diagonalBlocks.begin(), m_diagonalBlocks.end(), 0.0);
            std::fill(m_later.begin(), m_later.end(), 0.0);
        }
    }

    // Adds weight * a'a (lower triangle) and weight * a' misclosure of one row.
    void Add(const Row& row)
    {
        if (!m_sparse)
        {
            AddDense(row);
            return;
        }
        const double weight = 1.0 / (row.standardError * row.standardError);
        for (int p = 0; p < row.count; ++p)
        {
            const double wa = weight * row.value[p];
            const int i = row.column[p];
            for (int q = 0; q < row.count; ++q)
            {
                const int j = row.column[q];
                if (j <= i)
                    Element(i, j) += wa * row.value[q];
            }
            m_rhs[size_t(i)] += wa * row.misclosure;
        }
    }

    // Factorizes the matrix summed since Clear. False, keeping the factor of the last success,
    // when a pivot is not clearly positive: a pivot at or below kSingularPivot of its diagonal
    // element is rounding noise, the sign of a datum defect or an unobserved station.
    bool Factorize()
    {
        const int idle = Idle();
        bool ok = true;
        if (m_sparse)
        {
            for (int c = 0; c < m_n; ++c)
                m_diagonal[size_t(c)] = m_matrix.coeff(c, c);
            Solver& solver = m_solver[idle];
            solver.factorize(m_matrix);
            ok = solver.info() == Eigen::Success;
            if (ok)
            {
                const Eigen::SparseMatrix<double>& l = solver.matrixL().nestedExpression();
                const int* order = solver.permutationP().indices().data();
                for (int c = 0; c < m_n && ok; ++c)
                {
                    const double pivot = l.valuePtr()[l.outerIndexPtr()[order[c]]];
                    ok = m_diagonal[size_t(c)] > 0.0 && pivot * pivot > kSingularPivot * m_diagonal[size_t(c)];
                }
            }
        }
        else
        {
            GatherDense();
            Eigen::Map<Eigen::MatrixXd>& matrix = m_dense[idle];
            for (int c = 0; c < m_n; ++c)
                m_diagonal[size_t(c)] = matrix(c, c);
            ok = LAPACKE_dpotrf_work(LAPACK_COL_MAJOR, 'L', m_n, matrix.data(), m_n) == 0;
            for (int c = 0; c < m_n && ok; ++c)
                ok = m_diagonal[size_t(c)] > 0.0 && matrix(c, c) * matrix(c, c) > kSingularPivot * m_diagonal[size_t(c)];
        }
        if (ok)
            m_current = idle;
        return ok;
    }

    // x from the last successful factor and the right-hand side summed with it.
    void Solve(std::vector<double>& x) const
    {
        Eigen::Map<const Eigen::VectorXd> u(m_rhs.data(), m_n);
        Eigen::Map<Eigen::VectorXd> out(x.data(), m_n);
        if (m_sparse)
        {
            out = m_solver[m_current].solve(u);
        }
        else
        {
            out = u;
            const Eigen::Map<Eigen::MatrixXd>& l = m_dense[m_current];
            l.triangularView<Eigen::Lower>().solveInPlace(out);
            l.triangularView<Eigen::Lower>().adjoint().solveInPlace(out);
        }
    }

    // Makes the 2 x 2 diagonal blocks of N^-1 (of the last successful factor) available to
    // InverseBlock; the rest of the inverse is never needed. False when it could not be had.
    bool InvertDiagonalBlocks()
    {
        if (!m_sparse)
            return DenseInverse();
        SelectedInverse();
        return true;
    }

    void InverseBlock(int c, double& qEE, double& qEN, double& qNN) const
    {
        if (!m_sparse)
        {
            const double* block = &m_inverseBlocks[3 * size_t(c / 2)];
            qEE = block[0];
            qEN = block[1];
            qNN = block[2];
            return;
        }
        const Solver& solver = m_solver[m_current];
        const int* order = solver.permutationP().indices().data();
        const int e = order[c], n = order[c + 1];
        qEE = m_inverse[size_t(Position(e, e))];
        qNN = m_inverse[size_t(Position(n, n))];
        qEN = m_inverse[size_t(e > n ? Position(e, n) : Position(n, e))];
    }

private:
    using Solver = Eigen::SimplicialLLT<Eigen::SparseMatrix<double>, Eigen::Lower, Eigen::AMDOrdering<int>>;

    int Idle() const { return 1 - m_current; }

    // Slot of the block pair (b, a), a < b, among the pairs ordered by b, then a.
    static size_t PairIndex(int b, int a) { return size_t(b) * size_t(b - 1) / 2 + size_t(a); }

    // The dense matrix is summed in the order of the rows, element by element, as the sparse
    // one is, but without reaching across it for every row: a station's own 2 x 2 block is
    // summed apart (every row of the station touches it), and a row from a later station to an
    // earlier one, whose products belong in the earlier station's columns, keeps them in
    // m_later, next to those of the neighbouring rows, until GatherDense adds them in. Every
    // element thus sees the same additions in the same order as when each row went straight
    // into the matrix: the factor is the same to the last bit.
    void AddDense(const Row& row)
    {
        const double weight = 1.0 / (row.standardError * row.standardError);
        double wa[4];
        for (int p = 0; p < row.count; ++p)
        {
            wa[p] = weight * row.value[p];
            m_rhs[size_t(row.column[p])] += wa[p] * row.misclosure;
        }
        const double* v = row.value;
        if (row.count != 4)
        {
            // One station's columns (the other station is fixed, or a given position).
            for (int p = 0; p < row.count; ++p)
            {
                const int i = row.column[p];
                double* own = &m_diagonalBlocks[3 * size_t(i / 2)];
                for (int q = 0; q < row.count; ++q)
                {
                    const int j = row.column[q];
                    if (j <= i)
                        own[(i & 1) + (j & 1)] += wa[p] * v[q];
                }
            }
            return;
        }
        // Columns c0, c0 + 1 of the observing station, c1, c1 + 1 of the observed one.
        const int c0 = row.column[0], c1 = row.column[2];
        double* from = &m_diagonalBlocks[3 * size_t(c0 / 2)];
        from[0] += wa[0] * v[0];
        from[1] += wa[1] * v[0];
        from[2] += wa[1] * v[1];
        double* to = &m_diagonalBlocks[3 * size_t(c1 / 2)];
        to[0] += wa[2] * v[2];
        to[1] += wa[3] * v[2];
        to[2] += wa[3] * v[3];
        if (c1 > c0)
        {
            Eigen::Map<Eigen::MatrixXd>& matrix = m_dense[Idle()];
            matrix(c1, c0) += wa[2] * v[0];
            matrix(c1, c0 + 1) += wa[2] * v[1];
            matrix(c1 + 1, c0) += wa[3] * v[0];
            matrix(c1 + 1, c0 + 1) += wa[3] * v[1];
        }
        else
        {
            // A pair's rows from its earlier station all come before those from its later
            // one, a range before a bearing: the two slots keep that order for GatherDense.
            double* later = &m_later[8 * PairIndex(c0 / 2, c1 / 2) + (row.kind == ROW_BEARING ? 4 : 0)];
            later[0] += wa[0] * v[2];
            later[1] += wa[0] * v[3];
            later[2] += wa[1] * v[2];
            later[3] += wa[1] * v[3];
        }
    }

    // Completes the dense matrix summed since Clear: the held-back products of the rows from
    // later stations (a range's, then a bearing's), then the diagonal blocks. Pairs are taken
    // a band of earlier stations at a time so that both the slots and the columns are read in
    // order.
    void GatherDense()
    {
        Eigen::Map<Eigen::MatrixXd>& matrix = m_dense[Idle()];
        const int band = 32;
        for (int a0 = 0; a0 < m_blocks; a0 += band)
        {
            const int a1 = std::min(m_blocks, a0 + band);
            for (int b = a0 + 1; b < m_blocks; ++b)
            {
                const int aEnd = std::min(a1, b);
                const double* later = &m_later[8 * PairIndex(b, a0)];
                for (int a = a0; a < aEnd; ++a, later += 8)
                {
                    for (int s = 0; s < 2; ++s)
                    {
                        for (int t = 0; t < 2; ++t)
                        {
                            double& element = matrix(2 * b + s, 2 * a + t);
                            element = (element + later[2 * s + t]) + later[4 + 2 * s + t];
                        }
                    }
                }
            }
        }
        for (int b = 0; b < m_blocks; ++b)
        {
            const double* own = &m_diagonalBlocks[3 * size_t(b)];
            matrix(2 * b, 2 * b) = own[0];
            matrix(2 * b + 1, 2 * b) = own[1];
            matrix(2 * b + 1, 2 * b + 1) = own[2];
        }
    }

    double& Element(int i, int j)
    {
        if (!m_sparse)
            return m_dense[Idle()](i, j);
        const int* rows = m_matrix.innerIndexPtr();
        const int* first = rows + m_matrix.outerIndexPtr()[j];
        const int* last = rows + m_matrix.outerIndexPtr()[j + 1];
        return m_matrix.valuePtr()[std::lower_bound(first, last, i) - rows];
    }

    // Index of L(i, j), i >= j, in the sparse factor's arrays.
    int Position(int i, int j) const
    {
        const Eigen::SparseMatrix<double>& l = m_solver[m_current].matrixL().nestedExpression();
        const int* rows = l.innerIndexPtr();
        const int* first = rows + l.outerIndexPtr()[j];
        const int* last = rows + l.outerIndexPtr()[j + 1];
        return int(std::lower_bound(first, last, i) - rows);
    }

    // The inverse's diagonal blocks, of the last successful factor. N^-1 = L'^-1 L^-1, so an
    // element is a column of L^-1 dotted with another, and only the trailing part of each
    // column is not zero. L^-1 is formed in the idle matrix, leaving the factor as it was.
    bool DenseInverse()
    {
        m_inverseBlocks.assign(3 * size_t(m_blocks), 0.0);
        Eigen::Map<Eigen::MatrixXd>& w = m_dense[Idle()];
        w.triangularView<Eigen::Lower>() = m_dense[m_current].triangularView<Eigen::Lower>();
        if (LAPACKE_dtrtri_work(LAPACK_COL_MAJOR, 'L', 'N', m_n, w.data(), m_n) != 0)
            return false;
        for (int c = 0; c + 1 < m_n; c += 2)
        {
            double* out = &m_inverseBlocks[3 * size_t(c / 2)];
            out[0] = w.col(c).tail(m_n - c).squaredNorm();
            out[1] = w.col(c).tail(m_n - c - 1).dot(w.col(c + 1).tail(m_n - c - 1));
            out[2] = w.col(c + 1).tail(m_n - c - 1).squaredNorm();
        }
        return true;
    }

    // The elements of N^-1 on the pattern of L (Takahashi's recurrence from the last column
    // back): Z(i, j) L(j, j) + sum over k > j of Z(i, k) L(k, j) = [i == j] / L(j, j) for
    // every i >= j in the pattern of column j, whose Z(i, k) the pattern of L always holds.
    // It costs about what the factorization costs, where the whole inverse would be dense.
    void SelectedInverse()
    {
        const Eigen::SparseMatrix<double>& l = m_solver[m_current].matrixL().nestedExpression();
        const int* start = l.outerIndexPtr();
        const int* rows = l.innerIndexPtr();
        const double* values = l.valuePtr();
        m_inverse.assign(size_t(l.nonZeros()), 0.0);
        std::vector<double> sum;
        for (int j = m_n - 1; j >= 0; --j)
        {
            const int p0 = start[j], p1 = start[j + 1];
            const double d = values[p0];
            sum.assign(size_t(p1 - p0), 0.0);
            for (int q = p0 + 1; q < p1; ++q)
            {
                const int k = rows[q];
                const double lkj = values[q];
                // Column k of Z against the rows of column j from k on (both sorted).
                int a = start[k];
                const int aEnd = start[k + 1];
                for (int b = q; b < p1; ++b)
                {
                    const int i = rows[b];
                    while (a < aEnd && rows[a] < i)
                        ++a;
                    if (a == aEnd)
                        break;
                    if (rows[a] != i)
                        continue;
                    const double z = m_inverse[size_t(a)];
                    sum[size_t(b - p0)] += z * lkj;
                    if (b != q)
                        sum[size_t(q - p0)] += z * values[b];
                }
            }
            double diagonal = 1.0 / d;
            for (int p = p0 + 1; p < p1; ++p)
            {
                m_inverse[size_t(p)] = -sum[size_t(p - p0)] / d;
                diagonal -= m_inverse[size_t(p)] * values[p];
            }
            m_inverse[size_t(p0)] = diagonal / d;
        }
    }

    int m_n = 0;
    int m_blocks = 0;
    bool m_sparse = false;
    int m_current = 0;
    std::vector<double> m_rhs;
    std::vector<double> m_diagonal;
    NetLargeArray m_denseMemory[2];
    Eigen::Map<Eigen::MatrixXd> m_dense[2]{{nullptr, 0, 0}, {nullptr, 0, 0}};
    Eigen::SparseMatrix<double> m_matrix;
    Solver m_solver[2];
    std::vector<double> m_inverse;
    // Dense only: each station's 2 x 2 block (EE, NE, NN), and the products held back for
    // the block pairs (b, a), a < b: four of a range row from b to a, four of a bearing row.
    std::vector<double> m_diagonalBlocks;
    NetLargeArray m_later;
    std::vector<double> m_inverseBlocks;
};
} // namespace

// ---------------------------------------------------------------------------------------
// Model
// ---------------------------------------------------------------------------------------

void CNetwork::GetCentre(double& easting, double& northing) const
{
    bool any = false;
    double minE = 0.0, maxE = 0.0, minN = 0.0, maxN = 0.0;
    for (INT_PTR i = 0; i < GetSize(); ++i)
    {
        const CNetworkStation& s = GetAt(i);
        if (!s.IsInUse() || s.m_GivenE == 0.0 || s.m_GivenN == 0.0)
            continue;
        if (!any)
        {
            minE = maxE = s.m_GivenE;
            minN = maxN = s.m_GivenN;
            any = true;
            continue;
        }
        minE = std::min(minE, s.m_GivenE);
        maxE = std::max(maxE, s.m_GivenE);
        minN = std::min(minN, s.m_GivenN);
        maxN = std::max(maxN, s.m_GivenN);
    }
    easting = any ? (minE + maxE) / 2.0 : 0.0;
    northing = any ? (minN + maxN) / 2.0 : 0.0;
}

INT_PTR CNetwork::AddStation(const CNetworkStation& station)
{
    const INT_PTR index = Add(station);
    SizeAndSettle(index);
    return index;
}

INT_PTR CNetwork::AddStations(StationList&& stations)
{
    if (&stations == static_cast<Base*>(this))
        AfxThrowInvalidArgException();
    const INT_PTR first = GetSize();
    const INT_PTR added = stations.GetSize();
    if (added == 0)
        return first;
    SetSize(first + added);
    for (INT_PTR k = 0; k < added; ++k)
        ElementAt(first + k) = std::move(stations.ElementAt(k));
    stations.RemoveAll();
    SizeAndSettle(first);
    return first;
}

void CNetwork::SizeAndSettle(INT_PTR first)
{
    // Every record is looked at: any of them may have been given a standard error not above 0
    // since the last add, through whatever reference its writer held.
    const INT_PTR count = GetSize();
    for (INT_PTR i = 0; i < count; ++i)
    {
        CNetworkStation& s = ElementAt(i);
        // One add at a time cuts a station's array to the list as long as it was then (the
        // station's own index plus one, or first plus one for a station already there), and
        // the later adds lengthen it with empty records.
        const INT_PTR kept = std::min(s.GetSize(), std::max(i, first) + 1);
        if (kept < s.GetSize())
            s.SetSize(kept);
        s.SetSize(count);
        for (NetworkObservationDef& o : s)
        {
            if (!(o.RangeSE > 0.0))
                o.RangeSE = 1.0;
            if (!(o.BearingSE > 0.0))
                o.BearingSE = 1.0;
        }
    }
}

void CNetwork::RemoveStation(INT_PTR index)
{
    if (index < 0 || index >= GetSize())
        AfxThrowInvalidArgException();
    RemoveAt(index);
    for (INT_PTR i = 0; i < GetSize(); ++i)
    {
        CNetworkStation& s = ElementAt(i);
        if (index < s.GetSize())
            s.RemoveAt(index);
    }
}

bool CNetwork::IsPairUsed(INT_PTR i, INT_PTR j) const
{
    const CNetworkStation& a = GetAt(i);
    const CNetworkStation& b = GetAt(j);
    return a.IsInUse() && b.IsInUse() && !(a.IsFixed() && b.IsFixed());
}

void CNetwork::ComputeObservations()
{
    const INT_PTR count = GetSize();
    for (INT_PTR i = 0; i < count; ++i)
    {
        for (INT_PTR j = i + 1; j < count; ++j)
        {
            CNetworkStation& a = ElementAt(i);
            CNetworkStation& b = ElementAt(j);
            double bearing = 0.0, horizontal = 0.0;
            ComputeRangeBearing(a.m_GivenE, a.m_GivenN, b.m_GivenE, b.m_GivenN, &bearing, &horizontal);
            // Ranges are observed as slant ranges (the adjustment treats them so): the
            // computed range they are compared with is slant too.
            const double dZ = b.m_GivenDepth - a.m_GivenDepth;
            const double slant = std::sqrt(horizontal * horizontal + dZ * dZ);
            double forward = bearing * (180.0 / M_PI);
            if (forward >= 360.0)
                forward -= 360.0;
            double reverse = forward + 180.0;
            if (reverse >= 360.0)
                reverse -= 360.0;
            auto fill = [slant](NetworkObservationDef& o, double computedBearing) {
                o.ComputedRange = slant;
                o.RangeDifference = o.ObservedRange > 0.0 ? o.ObservedRange - slant : 0.0;
                o.ComputedBearing = computedBearing;
                double difference = o.ObservedBearing - computedBearing;
                if (difference > 180.0)
                    difference -= 360.0;
                else if (difference < -180.0)
                    difference += 360.0;
                o.BearingDifference = difference;
            };
            if (j < a.GetSize())
                fill(a.ElementAt(j), forward);
            if (i < b.GetSize())
                fill(b.ElementAt(i), reverse);
        }
    }
}

// ---------------------------------------------------------------------------------------
// Adjustment
// ---------------------------------------------------------------------------------------

bool CNetwork::HasVarianceFactor() const
{
    return m_Solved && m_Redundancy > 0;
}

CString CNetwork::DescribeVarianceFactor() const
{
    CString text;
    if (HasVarianceFactor())
        text.Format("Variance Factor %.3f, Standard Error of Unit Weight %.3f (%d rows, %d unknowns, redundancy %d)",
                    m_VarianceFactor, m_StandardErrorUnitWeight, m_RowCount, 2 * m_AdjustedStationCount,
                    m_Redundancy);
    else if (m_Solved)
        text.Format("No Variance Factor: %d rows for %d unknowns leave no redundancy, so the observations "
                    "cannot check the network",
                    m_RowCount, 2 * m_AdjustedStationCount);
    else
        text = "No Variance Factor: the adjustment was not solved";
    return text;
}

// The a-posteriori variance factor of a least-squares adjustment, v'Wv / (n - u) (Mikhail 1976,
// Observations and Least Squares): the weighted squares of the residuals of every row, given
// positions included, over rows less unknowns. Leaving rows out of the sum, or counting stations
// instead of unknowns, makes it neither the reduced chi-square nor unbiased.
void CNetwork::SetVarianceFactor(double sumWeightedSquares)
{
    m_SumWeightedSquares = sumWeightedSquares;
    m_VarianceFactor = 0.0;
    m_StandardErrorUnitWeight = 0.0;
    if (HasVarianceFactor())
    {
        m_VarianceFactor = sumWeightedSquares / m_Redundancy;
        m_StandardErrorUnitWeight = std::sqrt(m_VarianceFactor);
    }
}

BYTE CNetwork::Adjust()
{
    m_Result = 0;
    m_ObservationCount = 0;
    m_PositionStationCount = 0;
    m_AdjustedStationCount = 0;
    m_RowCount = 0;
    m_Redundancy = 0;
    m_PassCount = 0;
    m_Solved = false;
    m_SumWeightedSquares = 0.0;
    m_VarianceFactor = 0.0;
    m_StandardErrorUnitWeight = 0.0;

    const INT_PTR total = GetSize();
    int m = 0;
    for (INT_PTR i = 0; i < total; ++i)
    {
        CNetworkStation& s = ElementAt(i);
        s.m_AdjustedE = s.m_GivenE;
        s.m_AdjustedN = s.m_GivenN;
        s.m_AdjustedDepth = s.m_GivenDepth;
        s.m_LinkCount = 0;
        s.m_SemiMajor = s.m_SemiMinor = s.m_Orientation = s.m_Orientation90 = 0.0;
        s.m_SumSquaredResiduals = s.m_ScaleFactor = s.m_ResidualRMS = 0.0;
        s.m_ResidualCount = 0;
        // Residuals of an earlier run must not stand beside observations this run leaves out.
        for (INT_PTR j = 0; j < s.GetSize(); ++j)
        {
            s.ElementAt(j).RangeResidual = 0.0;
            s.ElementAt(j).BearingResidual = 0.0;
        }
        if (s.IsInUse())
            m = int(i) + 1;
    }

    // Parameters: the easting and northing corrections of the free stations only. Fixed
    // stations and stations not in use get no columns, so the normal matrix has no empty
    // rows and columns to make it singular.
    std::vector<int> columnOf(size_t(m), -1);
    for (int i = 0; i < m; ++i)
    {
        const CNetworkStation& s = GetAt(i);
        if (!s.IsInUse())
            continue;
        if (s.m_Status == STATION_FREE_WITH_POSITION)
            ++m_PositionStationCount;
        if (!s.IsFixed())
            columnOf[size_t(i)] = 2 * m_AdjustedStationCount++;
    }
    const int n = 2 * m_AdjustedStationCount;

    auto observation = [this](int i, int j) -> const NetworkObservationDef* {
        const CNetworkStation& s = GetAt(i);
        return j < s.GetSize() ? &s.GetAt(j) : nullptr;
    };

    for (int i = 0; i < m; ++i)
    {
        if (!GetAt(i).IsInUse())
            continue;
        for (int j = 0; j < m; ++j)
        {
            if (j == i || !IsPairUsed(i, j))
                continue;
            const NetworkObservationDef* o = observation(i, j);
            if (!o)
                continue;
            m_ObservationCount += UsesRange(*o) ? 1 : 0;
            m_ObservationCount += UsesBearing(*o) ? 1 : 0;
        }
    }
    for (int i = 0; i < m; ++i)
    {
        for (int j = i + 1; j < m; ++j)
        {
            if (!IsPairUsed(i, j))
                continue;
            const NetworkObservationDef* ij = observation(i, j);
            const NetworkObservationDef* ji = observation(j, i);
            const bool range = (ij && UsesRange(*ij)) || (ji && UsesRange(*ji));
            const bool bearing = (ij && UsesBearing(*ij)) || (ji && UsesBearing(*ji));
            const int links = (range ? 1 : 0) + (bearing ? 1 : 0);
            ElementAt(i).m_LinkCount += links;
            ElementAt(j).m_LinkCount += links;
        }
    }

    // The blocks of the normal matrix that the observations can fill: the station columns
    // that share a row.
    std::vector<std::vector<int>> partners(static_cast<size_t>(m_AdjustedStationCount));
    for (int i = 0; i < m; ++i)
    {
        if (columnOf[size_t(i)] >= 0)
            partners[size_t(columnOf[size_t(i)] / 2)].push_back(columnOf[size_t(i)] / 2);
        for (int j = i + 1; j < m; ++j)
        {
            const int ci = columnOf[size_t(i)], cj = columnOf[size_t(j)];
            if (ci < 0 || cj < 0 || !IsPairUsed(i, j))
                continue;
            const NetworkObservationDef* ij = observation(i, j);
            const NetworkObservationDef* ji = observation(j, i);
            if ((ij && (UsesRange(*ij) || UsesBearing(*ij))) || (ji && (UsesRange(*ji) || UsesBearing(*ji))))
            {
                partners[size_t(ci / 2)].push_back(cj / 2);
                partners[size_t(cj / 2)].push_back(ci / 2);
            }
        }
    }
    for (std::vector<int>& p : partners)
        std::sort(p.begin(), p.end());

    std::vector<double> x;
    // Stations that any pass moved carry an error ellipse.
    std::vector<char> moved(size_t(m), 0);
    // Plan positions of this pass, and those the last solved pass's rows were made at (its
    // residuals are taken from the same rows).
    std::vector<double> east, north, depth, lastEast, lastNorth;
    NetNormalEquations normal;
    try
    {
        x.resize(size_t(n));
        for (int i = 0; i < m; ++i)
        {
            east.push_back(GetAt(i).m_AdjustedE);
            north.push_back(GetAt(i).m_AdjustedN);
            depth.push_back(GetAt(i).m_AdjustedDepth);
        }
        lastEast = east;
        lastNorth = north;
        normal.Prepare(m_AdjustedStationCount, partners);
    }
    catch (const std::bad_alloc&)
    {
        return m_Result = 0;
    }
    partners.clear();
    partners.shrink_to_fit();
    const NetRowSource source(*this, m, columnOf);

    bool converged = false;
    bool solved = false;
    bool singular = false;
    while (true)
    {
        if (n > 0)
            normal.Clear();
        m_RowCount = source.ForEach(east.data(), north.data(), depth.data(), [&normal, n](const Row& row) {
            if (n > 0)
                normal.Add(row);
        });
        m_Redundancy = m_RowCount - n;

        ++m_PassCount;
        if (n == 0)
        {
            // Nothing is free to move: the given positions are the result.
            converged = true;
            m_Solved = true;
            break;
        }

        try
        {
            if (!normal.Factorize())
            {
                singular = true;
                break;
            }
        }
        catch (const std::bad_alloc&)
        {
            singular = true;
            break;
        }
        normal.Solve(x);
        solved = true;
        std::copy(east.begin(), east.end(), lastEast.begin());
        std::copy(north.begin(), north.end(), lastNorth.begin());

        converged = true;
        for (int i = 0; i < m; ++i)
        {
            const int c = columnOf[size_t(i)];
            if (c < 0)
                continue;
            const double xE = x[size_t(c)], xN = x[size_t(c) + 1];
            if (xE == 0.0 && xN == 0.0)
                continue;
            east[size_t(i)] += xE;
            north[size_t(i)] += xN;
            CNetworkStation& s = ElementAt(i);
            s.m_AdjustedE = east[size_t(i)];
            s.m_AdjustedN = north[size_t(i)];
            moved[size_t(i)] = 1;
            if (std::sqrt(xE * xE + xN * xN) > kConverged)
                converged = false;
        }
        if (converged || m_PassCount >= kMaxPasses)
            break;
    }

    // The ellipses come from the last factor solved, whichever pass ended the iteration: only
    // that pass's are kept, and the inverse costs as much as a factorization.
    if (solved)
    {
        bool inverted = true;
        try
        {
            inverted = normal.InvertDiagonalBlocks();
        }
        catch (const std::bad_alloc&)
        {
            inverted = false;
        }
        for (int i = 0; i < m && inverted; ++i)
        {
            if (!moved[size_t(i)])
                continue;
            double qEE = 0.0, qEN = 0.0, qNN = 0.0;
            normal.InverseBlock(columnOf[size_t(i)], qEE, qEN, qNN);
            CNetworkStation& s = ElementAt(i);
            ComputeErrorEllipse(qEE, qEN, qEN, qNN, &s.m_SemiMajor, &s.m_SemiMinor, &s.m_Orientation,
                                &s.m_Orientation90);
        }
    }

    if (solved && !singular)
    {
        // Residuals of the last solve, row by row: each row names its own observation, so a
        // residual cannot land on an observation other than the one that made the row.
        std::vector<double> weightedSum(size_t(m), 0.0);
        double sum = 0.0;
        source.ForEach(lastEast.data(), lastNorth.data(), depth.data(), [&](const Row& row) {
            double v = -row.misclosure;
            for (int p = 0; p < row.count; ++p)
                v += row.value[p] * x[size_t(row.column[p])];
            sum += v * v / (row.standardError * row.standardError);
            if (row.kind == ROW_RANGE)
            {
                CNetworkStation& s = ElementAt(row.from);
                s.ElementAt(row.to).RangeResidual = v;
                s.m_SumSquaredResiduals += v * v;
                if (row.standardError > 0.0)
                    weightedSum[size_t(row.from)] += v * v / (row.standardError * row.standardError);
                s.m_ResidualCount += 1;
            }
            else if (row.kind == ROW_BEARING)
            {
                ElementAt(row.from).ElementAt(row.to).BearingResidual = v;
            }
        });
        for (int i = 0; i < m; ++i)
        {
            CNetworkStation& s = ElementAt(i);
            if (s.m_ResidualCount <= 1)
                continue;
            const double dof = s.m_ResidualCount - 1.0;
            s.m_ResidualRMS = std::sqrt(s.m_SumSquaredResiduals / dof);
            s.m_ScaleFactor = std::sqrt(weightedSum[size_t(i)] / dof);
            s.m_SemiMajor *= s.m_ScaleFactor;
            s.m_SemiMinor *= s.m_ScaleFactor;
        }
        // The statistics describe the result: the residuals of the last solve, not the
        // misclosures it started from.
        m_Solved = true;
        SetVarianceFactor(sum);
    }

    m_Result = (converged && !singular && m_PassCount < kMaxPasses - 1) ? 1 : 0;
    return m_Result;
}
