#include "calibration/Network.h"

#include "calibration/LeastSquares.h"
#include "calibration/NumberHelpers.h"
#include "calibration/VectorAtan2.h"
#include "foundation/Geometry.h"

#include <Eigen/Dense>
#include <Eigen/SparseCore>
#include <cholmod.h>
#include <omp.h>
#include <cblas.h>
#include <lapacke.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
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

// `value` in `to` unless it is there already, to the bit: memory not written to need not be
// written back, and most records of a seabed array hold no residual before or after.
inline void StoreChanged(double& to, double value)
{
    if (std::memcmp(&to, &value, sizeof value) != 0)
        to = value;
}

// A block of memory an array of an adjustment was made in, kept by the network for the array
// of the same use in its next adjustment (see CNetwork::AdjustMemory).
struct NetBlock
{
    struct Free
    {
        void operator()(void* p) const { std::free(p); }
    };
    std::unique_ptr<void, Free> data;
    size_t bytes = 0;
    size_t align = 0;
};

// Arrays of an adjustment that run from hundreds of kilobytes to tens of megabytes (a fully
// observed network's normal matrix, its pairs of stations, which of them observed which), in
// whole 2 MB pages offered to the kernel's huge pages: faulting them in 4 kB at a time costs
// more than filling them (on a virtual machine, a network of 300 to 500 fully observed stations
// adjusts for the first time on memory fresh from the kernel in half the time). An
// array is made in its kept block when that is large enough (and not more than twice as large
// as needed, so that a network that shrank does not hold on to its old size), else in a new
// block that is kept instead.
template <class T>
class NetLargeArray
{
public:
    explicit NetLargeArray(NetBlock& kept) : m_kept(kept) {}

    // Room for `count` elements; zeroed when asked, else left for the caller to fill.
    T* Allocate(size_t count, bool zeroed = true)
    {
        const size_t huge = size_t(2) << 20;
        const size_t align = count * sizeof(T) >= huge / 8 ? huge : 64;
        const size_t bytes = std::max(align, (count * sizeof(T) + align - 1) / align * align);
        NetBlock& block = m_kept;
        if (!(block.data && block.align >= align && block.bytes >= bytes && block.bytes <= 2 * bytes))
        {
            block.data.reset();
            block.data.reset(std::aligned_alloc(align, bytes));
            if (!block.data)
            {
                block.bytes = 0;
                throw std::bad_alloc();
            }
            block.bytes = bytes;
            block.align = align;
#ifdef MADV_HUGEPAGE
            if (align == huge)
                madvise(block.data.get(), bytes, MADV_HUGEPAGE);
#endif
        }
        m_data = static_cast<T*>(block.data.get());
        if (zeroed)
            std::memset(static_cast<void*>(m_data), 0, count * sizeof(T));
        m_count = count;
        return m_data;
    }

    T* begin() const { return m_data; }
    T* end() const { return m_data + m_count; }
    T& operator[](size_t i) const { return m_data[i]; }

private:
    NetBlock& m_kept;
    T* m_data = nullptr;
    size_t m_count = 0;
};

// What one station observed of another, as the adjustment uses it: read from the record once
// an adjustment, not once a pass.
struct NetDirection
{
    double observedRange;
    double rangeWeight;     // 1 / standard error^2
    double observedBearing; // radians, 0 to 2 pi
    double bearingWeight;   // 1 / standard error^2, the standard error in radians
};

// Two stations i < j of the pair rule with at least one range or bearing between them that
// enters the adjustment, in either direction. The row of an observation from j to i has the
// same coefficients as the row of the same kind from i to j (reversing the direction changes
// the sign of the derivative, and so does taking it at the other station), so the pair's rows
// add one 2 x 2 block, their weights summed, to the block of each station and its negative to
// the block that couples the two.
struct NetPair
{
    enum
    {
        RANGE_FORWARD = 1,
        RANGE_REVERSE = 2,
        BEARING_FORWARD = 4,
        BEARING_REVERSE = 8
    };
    int i, j;
    int uses; // the flags above: which of the four observations enter
    NetDirection forward; // i to j
    NetDirection reverse; // j to i
};

// The pairs of an adjustment, in order.
struct NetPairs
{
    const NetPair* first = nullptr;
    size_t count = 0;

    size_t size() const { return count; }
    const NetPair& operator[](size_t k) const { return first[k]; }
    const NetPair* begin() const { return first; }
    const NetPair* end() const { return first + count; }
};

// A pair's rows at the plan positions of one pass.
struct NetPairRows
{
    int count;      // rows of the pair: its ranges when the stations are apart, its bearings
                    // when they are apart in plan
    bool range;     // the range rows are there
    bool bearing;   // the bearing rows are there
    double uE, uN;  // range coefficients at j (at i their negatives)
    double bE, bN;  // bearing coefficients at j (at i their negatives)
    double rangeForward, rangeReverse;     // misclosures, metres
    double bearingForward, bearingReverse; // misclosures, radians
};

// The observations that enter an adjustment, by pairs in the order of their stations, and
// the given positions of the stations that have one. Every pass makes its rows from here, and
// so do the residuals, so that a residual comes from the very row that was solved.
class NetObservations
{
public:
    struct Position
    {
        int station;
        double weight;
    };

    // Its large arrays are made in the blocks given (kept by the network between adjustments).
    NetObservations(NetBlock& enters, NetBlock& second, NetBlock& pairs, NetBlock& taken)
        : m_enters(enters), m_second(second), m_pairStore(pairs), m_taken(taken)
    {
    }

    // Which observations from station i to station j enter (bits of Enters), for i, j < m.
    enum
    {
        ENTERS_RANGE = 1,
        ENTERS_BEARING = 2,
        // Kept at (i, j), i < j, when something from j to i enters: the pairs are then found
        // along the rows alone.
        ENTERED_BACK = 4
    };

    // One walk straight through the records, each reached from its own station's array in
    // order, never across the arrays of the others: it finds which observations enter, takes
    // their values, and clears the residuals of every record that does not (an earlier run's
    // must not stand beside observations this run leaves out; those that enter get theirs
    // after the adjustment). The values then go into their pairs. `used` and `fixed` per
    // station below m.
    void Build(CNetwork& network, int m, const std::vector<char>& used, const std::vector<char>& fixed)
    {
        m_m = m;
        m_enters.Allocate(size_t(m) * size_t(m));
        size_t entering = 0;
        const INT_PTR total = network.GetSize();
        // The values of the observations that enter, in the order of this walk, taken while
        // their records are at hand: the second walk finds them here in the same order.
        size_t most = 0;
        for (int i = 0; i < m; ++i)
            most += used[size_t(i)] ? size_t(std::min(int(network.GetAt(i).GetSize()), m)) : 0;
        NetDirection* values = m_taken.Allocate(most, false);
        for (INT_PTR index = 0; index < total; ++index)
        {
            const int i = int(index);
            CNetworkStation& s = network.ElementAt(index);
            NetworkObservationDef* records = s.GetData();
            const int size = int(s.GetSize());
            const bool take = i < m && used[size_t(i)];
            unsigned char* row = take ? &m_enters[size_t(i) * size_t(m)] : nullptr;
            for (int j = 0; j < size; ++j)
            {
                NetworkObservationDef& o = records[j];
                int enters = 0;
                if (take && j < m && j != i && used[size_t(j)] && !(fixed[size_t(i)] && fixed[size_t(j)]))
                    enters = (CNetwork::UsesRange(o) ? ENTERS_RANGE : 0) | (CNetwork::UsesBearing(o) ? ENTERS_BEARING : 0);
                if (enters)
                {
                    row[j] = (unsigned char)(row[j] | enters);
                    if (j < i)
                        m_enters[size_t(j) * size_t(m) + size_t(i)] |= ENTERED_BACK;
                    NetDirection& value = values[entering++];
                    value = NetDirection{0.0, 0.0, 0.0, 0.0};
                    Take(o, enters, value);
                    continue;
                }
                StoreChanged(o.RangeResidual, 0.0);
                StoreChanged(o.BearingResidual, 0.0);
            }
        }
        // A pair (a, b), a < b, for each b that a observed or that observed a, in order of b:
        // at most one an observation, one for every two in a fully observed network.
        NetPair* out = m_pairStore.Allocate(entering, false);
        m_firstPair.assign(size_t(m) + 1, 0);
        m_second.Allocate(entering, false);
        m_pairCount = 0;
        for (int a = 0; a < m; ++a)
        {
            m_firstPair[size_t(a)] = m_pairCount;
            const unsigned char* row = &m_enters[size_t(a) * size_t(m)];
            for (int b = a + 1; b < m; ++b)
            {
                if (!row[b])
                    continue;
                const int forward = row[b];
                const int reverse = (forward & ENTERED_BACK) ? m_enters[size_t(b) * size_t(m) + size_t(a)] : 0;
                const int uses = ((forward & ENTERS_RANGE) ? NetPair::RANGE_FORWARD : 0) |
                                 ((reverse & ENTERS_RANGE) ? NetPair::RANGE_REVERSE : 0) |
                                 ((forward & ENTERS_BEARING) ? NetPair::BEARING_FORWARD : 0) |
                                 ((reverse & ENTERS_BEARING) ? NetPair::BEARING_REVERSE : 0);
                out[m_pairCount] = NetPair{a, b, uses, {0.0, 0.0, 0.0, 0.0}, {0.0, 0.0, 0.0, 0.0}};
                m_second[m_pairCount++] = b;
            }
        }
        m_firstPair[size_t(m)] = m_pairCount;
        // Station r's record of c is the forward observation of pair (r, c) when c > r, the
        // reverse one of pair (c, r) when c < r: the rows are walked in order, so the pairs
        // of each c are met in order of r.
        std::vector<size_t> next(m_firstPair.begin(), m_firstPair.end() - 1);
        const NetDirection* value = values;
        for (int r = 0; r < m; ++r)
        {
            const unsigned char* row = &m_enters[size_t(r) * size_t(m)];
            size_t own = m_firstPair[size_t(r)];
            for (int c = 0; c < m; ++c)
            {
                const int enters = row[c] & (ENTERS_RANGE | ENTERS_BEARING);
                if (!enters)
                    continue;
                if (c > r)
                {
                    while (m_second[own] < c)
                        ++own;
                    out[own].forward = *value++;
                }
                else
                {
                    size_t& k = next[size_t(c)];
                    while (m_second[k] < r)
                        ++k;
                    out[k].reverse = *value++;
                }
            }
        }
        m_positions.clear();
        for (int i = 0; i < m; ++i)
        {
            const CNetworkStation& s = network.GetAt(i);
            if (s.m_Status == STATION_FREE_WITH_POSITION && s.m_PositionSE > 0.0)
                m_positions.push_back({i, 1.0 / (s.m_PositionSE * s.m_PositionSE)});
        }
    }

    // The observation from station i to station j enters (i, j below the m of Build).
    bool Enters(int i, int j) const
    {
        return (m_enters[size_t(i) * size_t(m_m) + size_t(j)] & (ENTERS_RANGE | ENTERS_BEARING)) != 0;
    }
    // Pairs [FirstPair(a), FirstPair(a + 1)) are those of station a with a later station.
    size_t FirstPair(int a) const { return m_firstPair[size_t(a)]; }
    // The second station of each pair, apart from the pairs: a walk by rows looks up the pair
    // of each earlier station here, one stream a station, where the pairs themselves would
    // cost a line from memory a look-up.
    const int* Second() const { return m_second.begin(); }

    NetPairs Pairs() const { return {m_pairStore.begin(), m_pairCount}; }
    const std::vector<Position>& Positions() const { return m_positions; }

private:
    // The values of an observation that enter (`enters`, bits of Enters).
    static void Take(const NetworkObservationDef& o, int enters, NetDirection& direction)
    {
        if (enters & ENTERS_BEARING)
        {
            const double se = o.BearingSE * kArcSecToRad;
            direction.observedBearing = Wrap360(o.ObservedBearing) * kDegToRad;
            direction.bearingWeight = 1.0 / (se * se);
        }
        if (enters & ENTERS_RANGE)
        {
            direction.observedRange = o.ObservedRange;
            direction.rangeWeight = 1.0 / (o.RangeSE * o.RangeSE);
        }
    }

    int m_m = 0;
    NetLargeArray<unsigned char> m_enters; // m x m, by rows
    std::vector<size_t> m_firstPair;
    NetLargeArray<int> m_second;
    NetLargeArray<NetPair> m_pairStore;
    // The values Build takes in its first walk, for its second.
    NetLargeArray<NetDirection> m_taken;
    size_t m_pairCount = 0;
    std::vector<Position> m_positions;
};

// The rows of the pairs at one pass's plan positions. The geometry is made a run of pairs at a
// time, with one call of the vector atan2 for the run's bearings; the rows are then read off it
// pair by pair. A pair's rows depend only on the pair and the positions, never on its run: the
// residuals make them again from the positions the last solved pass summed, and find the very
// rows it solved.
class NetPassRows
{
public:
    NetPassRows(const NetPairs& pairs, const double* east, const double* north, const double* depth)
        : m_pairs(pairs), m_east(east), m_north(north), m_depth(depth)
    {
    }

    // The rows of pair `k`. Asked in the order of the pairs, each run is made once.
    void Rows(size_t k, NetPairRows& rows)
    {
        if (!m_made || k < m_first || k - m_first >= kRun)
            Make(k - k % kRun);
        const size_t r = k - m_first;
        const NetPair& pair = m_pairs[k];
        const int uses = pair.uses;
        rows.count = 0;
        // Two stations at one place give a range or bearing no direction: no row.
        rows.range = (uses & (NetPair::RANGE_FORWARD | NetPair::RANGE_REVERSE)) && m_slant[r] > 0.0;
        rows.bearing = (uses & (NetPair::BEARING_FORWARD | NetPair::BEARING_REVERSE)) && m_h2[r] > 0.0;
        if (rows.range)
        {
            rows.uE = m_uE[r];
            rows.uN = m_uN[r];
            rows.rangeForward = pair.forward.observedRange - m_slant[r];
            rows.rangeReverse = pair.reverse.observedRange - m_slant[r];
            rows.count += ((uses & NetPair::RANGE_FORWARD) ? 1 : 0) + ((uses & NetPair::RANGE_REVERSE) ? 1 : 0);
        }
        if (rows.bearing)
        {
            rows.bE = m_bE[r];
            rows.bN = m_bN[r];
            const double az = m_azimuth[r];
            // The reverse bearing is the forward one turned half a turn: one atan2 a pair.
            double back = az + M_PI;
            back -= TurnIf(back >= 2.0 * M_PI);
            rows.bearingForward = Misclosure(pair.forward.observedBearing, az);
            rows.bearingReverse = Misclosure(pair.reverse.observedBearing, back);
            rows.count += ((uses & NetPair::BEARING_FORWARD) ? 1 : 0) + ((uses & NetPair::BEARING_REVERSE) ? 1 : 0);
        }
    }

private:
    static constexpr size_t kRun = 128;

    // The geometry of the pairs [first, first + kRun), those past the last pair made from a
    // unit step north. A pair whose stations share a place (or a plan position) divides by 0
    // here; Rows gives it no row of that kind and never reads what came of it.
    void Make(size_t first)
    {
        m_first = first;
        m_made = true;
        const size_t count = std::min(kRun, m_pairs.size() - first);
        double dZ[kRun];
        for (size_t k = 0; k < kRun; ++k)
        {
            if (k < count)
            {
                const NetPair& pair = m_pairs[first + k];
                m_dE[k] = m_east[pair.j] - m_east[pair.i];
                m_dN[k] = m_north[pair.j] - m_north[pair.i];
                dZ[k] = m_depth[pair.j] - m_depth[pair.i];
            }
            else
            {
                m_dE[k] = 0.0;
                m_dN[k] = 1.0;
                dZ[k] = 0.0;
            }
        }
        for (size_t k = 0; k < kRun; ++k)
        {
            const double dE = m_dE[k], dN = m_dN[k];
            const double h2 = dE * dE + dN * dN;
            const double slant = std::sqrt(h2 + dZ[k] * dZ[k]);
            m_h2[k] = h2;
            m_slant[k] = slant;
            m_uE[k] = dE / slant;
            m_uN[k] = dN / slant;
            // A bearing is a horizontal angle: its derivatives go with the horizontal
            // distance, whatever the depths of the two stations.
            m_bE[k] = dN / h2;
            m_bN[k] = -dE / h2;
        }
        VectorAtan2(m_dE, m_dN, m_azimuth, kRun);
        // Half of all bearings are west of north, at random: the turn is added without a
        // branch, which would be mispredicted as often as taken.
        for (size_t k = 0; k < kRun; ++k)
            m_azimuth[k] += TurnIf(m_azimuth[k] < 0.0);
    }

    // A whole turn (2 pi) when `when`, else 0, chosen by a mask instead of a branch: the
    // compiler makes a branch of every selection between two doubles.
    static double TurnIf(bool when)
    {
        const double turn = 2.0 * M_PI;
        std::uint64_t bits;
        std::memcpy(&bits, &turn, sizeof bits);
        bits &= std::uint64_t(0) - std::uint64_t(when);
        double result;
        std::memcpy(&result, &bits, sizeof result);
        return result;
    }

    // AngleDifference in radians, inline: every pass asks it twice a pair.
    static double Misclosure(double observed, double computed)
    {
        double d = observed - computed;
        if (std::fabs(d) > M_PI)
        {
            if (observed > M_PI && computed < M_PI)
                d -= 2.0 * M_PI;
            else if (observed < M_PI && computed > M_PI)
                d += 2.0 * M_PI;
        }
        return d;
    }

    NetPairs m_pairs;
    const double* m_east;
    const double* m_north;
    const double* m_depth;
    size_t m_first = 0;
    bool m_made = false;
    double m_dE[kRun], m_dN[kRun], m_h2[kRun], m_slant[kRun];
    double m_uE[kRun], m_uN[kRun], m_bE[kRun], m_bN[kRun], m_azimuth[kRun];
};

// CHOLMOD's supernodal Cholesky factor of a sparse normal matrix, on one fill-reducing analysis
// for every pass: its dense blocks go through OpenBLAS, which a simplicial factor never uses.
// CHOLMOD shares some of its loops out to a team of OpenMP threads of a size fixed when it was
// built; the adjustment runs on the one thread that calls it, as the dense road does, so each
// call is made with OpenMP's parallel regions kept to that thread.
class NetSparseFactor
{
    class OneThread
    {
    public:
        OneThread() : m_levels(omp_get_max_active_levels()) { omp_set_max_active_levels(0); }
        ~OneThread() { omp_set_max_active_levels(m_levels); }
        OneThread(const OneThread&) = delete;
        OneThread& operator=(const OneThread&) = delete;

    private:
        int m_levels;
    };

public:
    NetSparseFactor()
    {
        cholmod_start(&m_common);
        m_common.supernodal = CHOLMOD_SUPERNODAL;
        // A matrix that is not positive definite is reported through the result, not printed.
        m_common.print = 0;
        m_common.error_handler = nullptr;
    }
    ~NetSparseFactor()
    {
        if (m_factor)
            cholmod_free_factor(&m_factor, &m_common);
        cholmod_finish(&m_common);
    }
    NetSparseFactor(const NetSparseFactor&) = delete;
    NetSparseFactor& operator=(const NetSparseFactor&) = delete;

    // `lower`: the lower triangle, compressed, rows sorted; it must stay where it is while
    // this factor lives, as each Factorize reads its values anew.
    void Analyze(Eigen::SparseMatrix<double>& lower)
    {
        m_matrix = cholmod_sparse{};
        m_matrix.nrow = size_t(lower.rows());
        m_matrix.ncol = size_t(lower.cols());
        m_matrix.nzmax = size_t(lower.nonZeros());
        m_matrix.p = lower.outerIndexPtr();
        m_matrix.i = lower.innerIndexPtr();
        m_matrix.x = lower.valuePtr();
        m_matrix.stype = -1;
        m_matrix.itype = CHOLMOD_INT;
        m_matrix.xtype = CHOLMOD_REAL;
        m_matrix.dtype = CHOLMOD_DOUBLE;
        m_matrix.sorted = 1;
        m_matrix.packed = 1;
        const OneThread one;
        m_factor = cholmod_analyze(&m_matrix, &m_common);
        if (!m_factor)
            throw std::bad_alloc();
        m_n = int(lower.rows());
    }

    // False when the matrix is not positive definite (or memory ran out).
    bool Factorize()
    {
        const OneThread one;
        return cholmod_factorize(&m_matrix, m_factor, &m_common) && m_common.status == CHOLMOD_OK &&
               m_factor->minor == m_factor->n;
    }

    // Pivot k of the factor (k in the factor's order) and the column of the matrix it stands
    // for.
    double Pivot(int k) const
    {
        const int* super = static_cast<const int*>(m_factor->super);
        const int* pi = static_cast<const int*>(m_factor->pi);
        const int* px = static_cast<const int*>(m_factor->px);
        const double* x = static_cast<const double*>(m_factor->x);
        // The supernode holding column k: supernodes hold consecutive columns.
        const int s = int(std::upper_bound(super, super + m_factor->nsuper + 1, k) - super) - 1;
        const int rows = pi[s + 1] - pi[s];
        const int offset = k - super[s];
        return x[px[s] + offset * rows + offset];
    }
    int Column(int k) const { return static_cast<const int*>(m_factor->Perm)[k]; }

    void Solve(const double* rhs, double* x)
    {
        cholmod_dense b{};
        b.nrow = size_t(m_n);
        b.ncol = 1;
        b.nzmax = size_t(m_n);
        b.d = size_t(m_n);
        b.x = const_cast<double*>(rhs);
        b.xtype = CHOLMOD_REAL;
        b.dtype = CHOLMOD_DOUBLE;
        const OneThread one;
        cholmod_dense* solution = cholmod_solve(CHOLMOD_A, m_factor, &b, &m_common);
        if (!solution)
            throw std::bad_alloc();
        const double* values = static_cast<const double*>(solution->x);
        std::copy(values, values + m_n, x);
        cholmod_free_dense(&solution, &m_common);
    }

    // The factor by columns (L = lower triangle, diagonal first, rows sorted), for the
    // selected inverse; it can be factorized no more after this.
    bool Simplicial(const int*& start, const int*& rows, const double*& values)
    {
        const OneThread one;
        if (!cholmod_change_factor(CHOLMOD_REAL, 1, 0, 1, 1, m_factor, &m_common))
            return false;
        start = static_cast<const int*>(m_factor->p);
        rows = static_cast<const int*>(m_factor->i);
        values = static_cast<const double*>(m_factor->x);
        return true;
    }

private:
    cholmod_common m_common;
    cholmod_sparse m_matrix{};
    cholmod_factor* m_factor = nullptr;
    int m_n = 0;
};

// The normal equations N x = u of the plan corrections, factorized N = L L'. Each station's two
// columns couple only with those of the stations it observes or is observed by: a seabed array
// whose stations see their neighbours only gives a sparse N, whose sparse factor (fill-reducing
// order) costs a small part of the dense one; a small or fully observed network gives a dense N,
// which LAPACK factorizes and inverts faster. Either way N is summed from the same pair blocks
// in the same order, so both solve the same matrix.
class NetNormalEquations
{
public:
    // A dense matrix is made in the block given (kept by the network between adjustments).
    explicit NetNormalEquations(NetBlock& dense) : m_denseMemory(dense) {}

    // `pairs` in the order AddPair names them; `columnOf` the first column of each station
    // (-1 for one that has none).
    void Prepare(int blocks, const NetPairs& pairs, const std::vector<int>& columnOf)
    {
        m_n = 2 * blocks;
        m_blocks = blocks;
        long long coupled = 0;
        for (const NetPair& p : pairs)
            coupled += (columnOf[size_t(p.i)] >= 0 && columnOf[size_t(p.j)] >= 0) ? 1 : 0;
        // Fraction of the blocks of N that are not zero.
        const double density =
            blocks > 0 ? double(2 * coupled + blocks) / (double(blocks) * double(blocks)) : 1.0;
        m_sparse = blocks > 100 && density < 0.1;
        m_rhs.assign(size_t(m_n), 0.0);
        m_diagonal.assign(size_t(m_n), 0.0);
        m_diagonalBlocks.assign(3 * size_t(blocks), 0.0);
        if (!m_sparse)
        {
            // Every pair's block is written, not added to, once a pass: when every two
            // stations share a row, nothing else of the lower triangle needs clearing, and
            // else Clear clears it. The upper triangle is never read: the memory is not
            // cleared here, which would only fault it in a pass early.
            m_complete = coupled == (long long)blocks * (blocks - 1) / 2;
            new (&m_dense) Eigen::Map<Eigen::MatrixXd>(m_denseMemory.Allocate(size_t(m_n) * size_t(m_n), false), m_n, m_n);
            // OpenBLAS's threaded factorization sums in an order that depends on how many
            // threads share it: on one thread a machine gives the same factor, to the bit,
            // whatever its number of cores. Another processor's kernels sum otherwise in the
            // last bits, below every printed figure (calibration/README.md).
            openblas_set_num_threads(1);
            return;
        }
        std::vector<Eigen::Triplet<double>> pattern;
        pattern.reserve(size_t(coupled) * 4 + size_t(m_n) * 2);
        for (int b = 0; b < blocks; ++b)
        {
            pattern.emplace_back(2 * b, 2 * b, 0.0);
            pattern.emplace_back(2 * b + 1, 2 * b, 0.0);
            pattern.emplace_back(2 * b + 1, 2 * b + 1, 0.0);
        }
        for (const NetPair& p : pairs)
        {
            const int ci = columnOf[size_t(p.i)], cj = columnOf[size_t(p.j)];
            if (ci < 0 || cj < 0)
                continue;
            pattern.emplace_back(cj, ci, 0.0);
            pattern.emplace_back(cj + 1, ci, 0.0);
            pattern.emplace_back(cj, ci + 1, 0.0);
            pattern.emplace_back(cj + 1, ci + 1, 0.0);
        }
        m_matrix.resize(m_n, m_n);
        m_matrix.setFromTriplets(pattern.begin(), pattern.end());
        m_matrix.makeCompressed();
        std::vector<Eigen::Triplet<double>>().swap(pattern);
        // Where each block lands among the matrix's values, found once: a pass then adds
        // straight in.
        m_pairSlots.assign(2 * pairs.size(), -1);
        for (size_t k = 0; k < pairs.size(); ++k)
        {
            const int ci = columnOf[size_t(pairs[k].i)], cj = columnOf[size_t(pairs[k].j)];
            if (ci < 0 || cj < 0)
                continue;
            m_pairSlots[2 * k] = Slot(cj, ci);
            m_pairSlots[2 * k + 1] = Slot(cj, ci + 1);
        }
        m_diagonalSlots.resize(2 * size_t(blocks));
        for (int b = 0; b < blocks; ++b)
        {
            m_diagonalSlots[2 * size_t(b)] = Slot(2 * b, 2 * b);
            m_diagonalSlots[2 * size_t(b) + 1] = Slot(2 * b + 1, 2 * b + 1);
        }
        // One fill-reducing order serves every pass: the pattern does not change. The
        // factor's dense blocks are OpenBLAS's, on one thread as for the dense road.
        openblas_set_num_threads(1);
        m_solver.Analyze(m_matrix);
    }

    void Clear()
    {
        std::fill(m_rhs.begin(), m_rhs.end(), 0.0);
        std::fill(m_diagonalBlocks.begin(), m_diagonalBlocks.end(), 0.0);
        if (m_sparse)
            std::fill(m_matrix.valuePtr(), m_matrix.valuePtr() + m_matrix.nonZeros(), 0.0);
        else if (!m_complete)
            m_dense.setZero();
    }

    // Adds the rows of pair `k` (see Prepare): the symmetric block (p00, p10; p10, p11) to the
    // blocks of both stations and its negative to the block that couples them; (gE, gN) to the
    // right-hand side at the second station, its negative at the first. A pair is added once a
    // pass, also when it has no rows.
    void AddPair(size_t k, int ci, int cj, double p00, double p10, double p11, double gE, double gN)
    {
        if (ci >= 0)
        {
            double* own = &m_diagonalBlocks[3 * size_t(ci / 2)];
            own[0] += p00;
            own[1] += p10;
            own[2] += p11;
            m_rhs[size_t(ci)] -= gE;
            m_rhs[size_t(ci) + 1] -= gN;
        }
        if (cj >= 0)
        {
            double* own = &m_diagonalBlocks[3 * size_t(cj / 2)];
            own[0] += p00;
            own[1] += p10;
            own[2] += p11;
            m_rhs[size_t(cj)] += gE;
            m_rhs[size_t(cj) + 1] += gN;
        }
        if (ci < 0 || cj < 0)
            return;
        if (m_sparse)
        {
            double* values = m_matrix.valuePtr();
            const int first = m_pairSlots[2 * k], second = m_pairSlots[2 * k + 1];
            values[first] = -p00;
            values[first + 1] = -p10;
            values[second] = -p10;
            values[second + 1] = -p11;
            return;
        }
        // cj > ci: the block lies in the lower triangle, down columns ci and ci + 1.
        double* column = m_dense.data() + size_t(ci) * size_t(m_n) + size_t(cj);
        column[0] = -p00;
        column[1] = -p10;
        column[m_n] = -p10;
        column[m_n + 1] = -p11;
    }

    // Adds the two rows of a given position (one coordinate each, weight w, misclosures lE, lN).
    void AddPosition(int c, double w, double lE, double lN)
    {
        double* own = &m_diagonalBlocks[3 * size_t(c / 2)];
        own[0] += w;
        own[2] += w;
        m_rhs[size_t(c)] += w * lE;
        m_rhs[size_t(c) + 1] += w * lN;
    }

    // Factorizes the matrix summed since Clear, in its place. False when a pivot is not clearly
    // positive: a pivot at or below kSingularPivot of its diagonal element is rounding noise,
    // the sign of a datum defect or an unobserved station. The factor is then lost; the last
    // successful one comes back, to the bit, from its own sums factorized again. A second
    // matrix kept for that would cost as much memory again, and a failure is rare.
    bool Factorize()
    {
        for (int b = 0; b < m_blocks; ++b)
        {
            m_diagonal[2 * size_t(b)] = m_diagonalBlocks[3 * size_t(b)];
            m_diagonal[2 * size_t(b) + 1] = m_diagonalBlocks[3 * size_t(b) + 2];
        }
        bool ok = true;
        if (m_sparse)
        {
            double* values = m_matrix.valuePtr();
            for (int b = 0; b < m_blocks; ++b)
            {
                const double* own = &m_diagonalBlocks[3 * size_t(b)];
                values[m_diagonalSlots[2 * size_t(b)]] = own[0];
                values[m_diagonalSlots[2 * size_t(b)] + 1] = own[1];
                values[m_diagonalSlots[2 * size_t(b) + 1]] = own[2];
            }
            ok = FactorizeSparse();
        }
        else
        {
            Eigen::Map<Eigen::MatrixXd>& matrix = m_dense;
            for (int b = 0; b < m_blocks; ++b)
            {
                const double* own = &m_diagonalBlocks[3 * size_t(b)];
                matrix(2 * b, 2 * b) = own[0];
                matrix(2 * b + 1, 2 * b) = own[1];
                matrix(2 * b + 1, 2 * b + 1) = own[2];
            }
            ok = LAPACKE_dpotrf_work(LAPACK_COL_MAJOR, 'L', m_n, matrix.data(), m_n) == 0;
            for (int c = 0; c < m_n && ok; ++c)
                ok = m_diagonal[size_t(c)] > 0.0 && matrix(c, c) * matrix(c, c) > kSingularPivot * m_diagonal[size_t(c)];
        }
        return ok;
    }

    // x from the factor and the right-hand side summed with it.
    void Solve(std::vector<double>& x)
    {
        if (m_sparse)
        {
            m_solver.Solve(m_rhs.data(), x.data());
            return;
        }
        Eigen::Map<Eigen::VectorXd> out(x.data(), m_n);
        out = Eigen::Map<const Eigen::VectorXd>(m_rhs.data(), m_n);
        const Eigen::Map<Eigen::MatrixXd>& l = m_dense;
        l.triangularView<Eigen::Lower>().solveInPlace(out);
        l.triangularView<Eigen::Lower>().adjoint().solveInPlace(out);
    }

    // Makes the 2 x 2 diagonal blocks of N^-1 (of the factor) available to InverseBlock; the
    // rest of the inverse is never needed. False when it could not be had. The factor is used
    // up: Solve no more after it.
    bool InvertDiagonalBlocks()
    {
        if (!m_sparse)
            return DenseInverse();
        if (!m_solver.Simplicial(m_lStart, m_lRows, m_lValues))
            return false;
        m_order.assign(size_t(m_n), 0);
        for (int k = 0; k < m_n; ++k)
            m_order[size_t(m_solver.Column(k))] = k;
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
        const int e = m_order[size_t(c)], n = m_order[size_t(c) + 1];
        qEE = m_inverse[size_t(Position(e, e))];
        qNN = m_inverse[size_t(Position(n, n))];
        qEN = m_inverse[size_t(e > n ? Position(e, n) : Position(n, e))];
    }

private:
    // Factorizes the sparse matrix; false when a pivot is not clearly positive.
    bool FactorizeSparse()
    {
        if (!m_solver.Factorize())
            return false;
        for (int k = 0; k < m_n; ++k)
        {
            const double pivot = m_solver.Pivot(k);
            const int c = m_solver.Column(k);
            if (!(m_diagonal[size_t(c)] > 0.0 && pivot * pivot > kSingularPivot * m_diagonal[size_t(c)]))
                return false;
        }
        return true;
    }

    // Index of N(i, j), i >= j, among the sparse matrix's values.
    int Slot(int i, int j) const
    {
        const int* rows = m_matrix.innerIndexPtr();
        const int* first = rows + m_matrix.outerIndexPtr()[j];
        const int* last = rows + m_matrix.outerIndexPtr()[j + 1];
        return int(std::lower_bound(first, last, i) - rows);
    }

    // Index of L(i, j), i >= j, in the sparse factor's arrays.
    int Position(int i, int j) const
    {
        const int* first = m_lRows + m_lStart[j];
        const int* last = m_lRows + m_lStart[j + 1];
        return int(std::lower_bound(first, last, i) - m_lRows);
    }

    // The inverse's diagonal blocks, of the factor. N^-1 = L'^-1 L^-1, so an element is a
    // column of L^-1 dotted with another, and only the trailing part of each column is not
    // zero. L^-1 takes the factor's place: nothing solves with it after this.
    bool DenseInverse()
    {
        m_inverseBlocks.assign(3 * size_t(m_blocks), 0.0);
        Eigen::Map<Eigen::MatrixXd>& w = m_dense;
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
        const int* start = m_lStart;
        const int* rows = m_lRows;
        const double* values = m_lValues;
        m_inverse.assign(size_t(start[m_n]), 0.0);
        std::vector<double> sum;
        // Where each row of column j stands in it (-1: not there), so that a column k is read
        // straight through instead of searched row by row.
        std::vector<int> place(size_t(m_n), -1);
        for (int j = m_n - 1; j >= 0; --j)
        {
            const int p0 = start[j], p1 = start[j + 1];
            const double d = values[p0];
            sum.assign(size_t(p1 - p0), 0.0);
            for (int p = p0; p < p1; ++p)
                place[size_t(rows[p])] = p - p0;
            const int last = rows[p1 - 1];
            for (int q = p0 + 1; q < p1; ++q)
            {
                const int k = rows[q];
                const double lkj = values[q];
                const int self = q - p0;
                // Column k of Z (from its diagonal down) against the rows of column j.
                double own = sum[size_t(self)];
                for (int a = start[k], aEnd = start[k + 1]; a < aEnd && rows[a] <= last; ++a)
                {
                    const int t = place[size_t(rows[a])];
                    if (t < 0)
                        continue;
                    const double z = m_inverse[size_t(a)];
                    if (t == self)
                        own += z * lkj;
                    else
                    {
                        sum[size_t(t)] += z * lkj;
                        own += z * values[p0 + t];
                    }
                }
                sum[size_t(self)] = own;
            }
            for (int p = p0; p < p1; ++p)
                place[size_t(rows[p])] = -1;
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
    bool m_complete = false;
    std::vector<double> m_rhs;
    std::vector<double> m_diagonal;
    // Each station's 2 x 2 block (EE, NE, NN), summed apart: every pair of the station adds
    // to it, and the matrix takes it whole before it is factorized.
    std::vector<double> m_diagonalBlocks;
    NetLargeArray<double> m_denseMemory;
    Eigen::Map<Eigen::MatrixXd> m_dense{nullptr, 0, 0};
    Eigen::SparseMatrix<double> m_matrix;
    // Sparse only: the values' index of N(cj, ci) and N(cj, ci + 1) of each pair, and of
    // N(c, c) and N(c + 1, c + 1) of each station.
    std::vector<int> m_pairSlots;
    std::vector<int> m_diagonalSlots;
    NetSparseFactor m_solver;
    // Sparse only, after the inverse: the factor's columns, and where each matrix column
    // stands among them.
    const int* m_lStart = nullptr;
    const int* m_lRows = nullptr;
    const double* m_lValues = nullptr;
    std::vector<int> m_order;
    std::vector<double> m_inverse;
    std::vector<double> m_inverseBlocks;
};
} // namespace

struct CNetwork::AdjustMemory::Blocks
{
    NetBlock enters, second, pairs, taken, dense, reverse;
};

CNetwork::AdjustMemory::AdjustMemory() = default;
CNetwork::AdjustMemory::~AdjustMemory() = default;
CNetwork::AdjustMemory::AdjustMemory(const AdjustMemory&) {}
CNetwork::AdjustMemory& CNetwork::AdjustMemory::operator=(const AdjustMemory&)
{
    return *this;
}
CNetwork::AdjustMemory::AdjustMemory(AdjustMemory&&) noexcept = default;
CNetwork::AdjustMemory& CNetwork::AdjustMemory::operator=(AdjustMemory&&) noexcept = default;

CNetwork::AdjustMemory::Blocks& CNetwork::AdjustMemory::Get()
{
    if (!m_Blocks)
        m_Blocks = std::make_unique<Blocks>();
    return *m_Blocks;
}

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

// Every residual of the network cleared, for an adjustment that ends before it has any.
static void ClearResiduals(CNetwork& network)
{
    for (INT_PTR i = 0; i < network.GetSize(); ++i)
        for (NetworkObservationDef& o : network.ElementAt(i))
        {
            o.RangeResidual = 0.0;
            o.BearingResidual = 0.0;
        }
}

// The normal equations of one pass at the given plan positions (not summed when `normal` is
// null); returns the number of rows.
static int SumNormalEquations(const NetObservations& observations, const CNetwork& network,
                              const std::vector<int>& columnOf, const double* east, const double* north,
                              const double* depth, NetNormalEquations* normal)
{
    int rowCount = 0;
    const NetPairs pairs = observations.Pairs();
    NetPassRows passRows(pairs, east, north, depth);
    NetPairRows rows{};
    for (size_t k = 0; k < pairs.size(); ++k)
    {
        const NetPair& pair = pairs[k];
        passRows.Rows(k, rows);
        rowCount += rows.count;
        if (!normal)
            continue;
        double p00 = 0.0, p10 = 0.0, p11 = 0.0, gE = 0.0, gN = 0.0;
        // The rows of one kind, the pair's two directions summed: coefficients (cE, cN) at the
        // second station, a weight and a misclosure from each direction that observed it.
        const auto add = [&](bool forward, bool reverse, double wF, double lF, double wR, double lR, double cE,
                              double cN) {
            double w = 0.0, wl = 0.0;
            if (forward)
            {
                w += wF;
                wl += wF * lF;
            }
            if (reverse)
            {
                w += wR;
                wl += wR * lR;
            }
            p00 += w * cE * cE;
            p10 += w * cN * cE;
            p11 += w * cN * cN;
            gE += cE * wl;
            gN += cN * wl;
        };
        if (rows.range)
            add(pair.uses & NetPair::RANGE_FORWARD, pair.uses & NetPair::RANGE_REVERSE, pair.forward.rangeWeight,
                rows.rangeForward, pair.reverse.rangeWeight, rows.rangeReverse, rows.uE, rows.uN);
        if (rows.bearing)
            add(pair.uses & NetPair::BEARING_FORWARD, pair.uses & NetPair::BEARING_REVERSE,
                pair.forward.bearingWeight, rows.bearingForward, pair.reverse.bearingWeight, rows.bearingReverse,
                rows.bE, rows.bN);
        normal->AddPair(k, columnOf[size_t(pair.i)], columnOf[size_t(pair.j)], p00, p10, p11, gE, gN);
    }
    for (const NetObservations::Position& position : observations.Positions())
    {
        rowCount += 2;
        if (!normal)
            continue;
        const int i = position.station;
        const CNetworkStation& s = network.GetAt(i);
        normal->AddPosition(columnOf[size_t(i)], position.weight, s.m_GivenE - east[i], s.m_GivenN - north[i]);
    }
    return rowCount;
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
        if (s.IsInUse())
            m = int(i) + 1;
    }

    // Parameters: the easting and northing corrections of the free stations only. Fixed
    // stations and stations not in use get no columns, so the normal matrix has no empty
    // rows and columns to make it singular.
    std::vector<int> columnOf(size_t(m), -1);
    std::vector<char> used(size_t(m), 0), fixed(size_t(m), 0);
    for (int i = 0; i < m; ++i)
    {
        const CNetworkStation& s = GetAt(i);
        used[size_t(i)] = s.IsInUse() ? 1 : 0;
        fixed[size_t(i)] = s.IsFixed() ? 1 : 0;
        if (!s.IsInUse())
            continue;
        if (s.m_Status == STATION_FREE_WITH_POSITION)
            ++m_PositionStationCount;
        if (!s.IsFixed())
            columnOf[size_t(i)] = 2 * m_AdjustedStationCount++;
    }
    const int n = 2 * m_AdjustedStationCount;

    AdjustMemory::Blocks& kept = m_AdjustMemory.Get();
    NetObservations observations(kept.enters, kept.second, kept.pairs, kept.taken);
    try
    {
        observations.Build(*this, m, used, fixed);
    }
    catch (const std::bad_alloc&)
    {
        ClearResiduals(*this);
        return m_Result = 0;
    }
    const NetPairs pairs = observations.Pairs();
    for (const NetPair& pair : pairs)
    {
        const int uses = pair.uses;
        m_ObservationCount += ((uses & NetPair::RANGE_FORWARD) ? 1 : 0) + ((uses & NetPair::RANGE_REVERSE) ? 1 : 0) +
                              ((uses & NetPair::BEARING_FORWARD) ? 1 : 0) + ((uses & NetPair::BEARING_REVERSE) ? 1 : 0);
        // A link is counted once a pair, whichever direction observed it.
        const int links = ((uses & (NetPair::RANGE_FORWARD | NetPair::RANGE_REVERSE)) ? 1 : 0) +
                          ((uses & (NetPair::BEARING_FORWARD | NetPair::BEARING_REVERSE)) ? 1 : 0);
        ElementAt(pair.i).m_LinkCount += links;
        ElementAt(pair.j).m_LinkCount += links;
    }

    std::vector<double> x;
    // Stations that any pass moved carry an error ellipse.
    std::vector<char> moved(size_t(m), 0);
    // Plan positions of this pass, and those the last solved pass's rows were made at (its
    // residuals are taken from the same rows).
    std::vector<double> east, north, depth, lastEast, lastNorth;
    NetNormalEquations normal(kept.dense);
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
        normal.Prepare(m_AdjustedStationCount, pairs, columnOf);
    }
    catch (const std::bad_alloc&)
    {
        ClearResiduals(*this);
        return m_Result = 0;
    }

    bool converged = false;
    bool solved = false;
    bool singular = false;
    while (true)
    {
        if (n > 0)
            normal.Clear();
        m_RowCount = SumNormalEquations(observations, *this, columnOf, east.data(), north.data(), depth.data(),
                                        n > 0 ? &normal : nullptr);
        m_Redundancy = m_RowCount - n;

        ++m_PassCount;
        if (n == 0)
        {
            // Nothing is free to move: the given positions are the result.
            converged = true;
            m_Solved = true;
            break;
        }

        bool factored = false;
        try
        {
            factored = normal.Factorize();
        }
        catch (const std::bad_alloc&)
        {
        }
        if (!factored)
        {
            singular = true;
            // The ellipses come from the last factor solved: its sums, made again at the
            // positions of its pass, give it back to the bit.
            try
            {
                if (solved)
                {
                    normal.Clear();
                    SumNormalEquations(observations, *this, columnOf, lastEast.data(), lastNorth.data(), depth.data(),
                                       &normal);
                    solved = normal.Factorize();
                }
            }
            catch (const std::bad_alloc&)
            {
                solved = false;
            }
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

    // Residuals of the last solve, from the rows it solved, written to the records that entered
    // in one walk by rows (the others were cleared as the observations were read; an
    // adjustment without residuals clears them all). Station r's record of c is the forward
    // observation of pair (r, c) when c > r, whose residuals are made when the walk reaches
    // it, and the reverse one of pair (c, r) when c < r, made when row c was walked; so a
    // residual cannot land on an observation other than the one that made the row.
    const bool withResiduals = solved && !singular;
    // A reverse observation's residuals, and which of them its pair's rows had.
    struct Reverse
    {
        double range, bearing;
        double rangeWeight;
        int present; // NetPair's RANGE_REVERSE and BEARING_REVERSE
    };
    std::vector<double> weightedSum;
    NetLargeArray<Reverse> reverseResiduals(kept.reverse);
    std::vector<size_t> next;
    try
    {
        if (withResiduals)
        {
            weightedSum.assign(size_t(m), 0.0);
            reverseResiduals.Allocate(pairs.size(), false);
            next.resize(size_t(m));
            for (int c = 0; c < m; ++c)
                next[size_t(c)] = observations.FirstPair(c);
        }
    }
    catch (const std::bad_alloc&)
    {
        ClearResiduals(*this);
        return m_Result = 0;
    }
    double sum = 0.0;
    const auto correction = [&](int station, int k) {
        const int c = columnOf[size_t(station)];
        return c < 0 ? 0.0 : x[size_t(c + k)];
    };
    const auto range = [&](int from, double v, double weight) {
        CNetworkStation& s = ElementAt(from);
        s.m_SumSquaredResiduals += v * v;
        weightedSum[size_t(from)] += v * v * weight;
        s.m_ResidualCount += 1;
    };
    // Pair k's residuals, their weighted squares summed in the order of the pairs: the forward
    // ones returned with which of them there are (RANGE_FORWARD, BEARING_FORWARD), the reverse
    // ones kept for the row of the second station.
    NetPassRows lastRows(pairs, lastEast.data(), lastNorth.data(), depth.data());
    NetPairRows rows{};
    const auto residuals = [&](size_t k, double& rangeForward, double& bearingForward) {
        const NetPair& pair = pairs[k];
        lastRows.Rows(k, rows);
        const double dxE = correction(pair.j, 0) - correction(pair.i, 0);
        const double dxN = correction(pair.j, 1) - correction(pair.i, 1);
        // The residual of one row when its observation entered, its weighted square summed.
        const auto one = [&](int use, double ax, double misclosure, double weight, double& v) {
            if (!(pair.uses & use))
                return 0;
            v = ax - misclosure;
            sum += v * v * weight;
            return use;
        };
        int present = 0;
        Reverse& reverse = reverseResiduals[k];
        reverse.present = 0;
        reverse.rangeWeight = pair.reverse.rangeWeight;
        if (rows.range)
        {
            const double ax = rows.uE * dxE + rows.uN * dxN;
            present |= one(NetPair::RANGE_FORWARD, ax, rows.rangeForward, pair.forward.rangeWeight, rangeForward);
            reverse.present |= one(NetPair::RANGE_REVERSE, ax, rows.rangeReverse, pair.reverse.rangeWeight, reverse.range);
        }
        if (rows.bearing)
        {
            const double ax = rows.bE * dxE + rows.bN * dxN;
            present |= one(NetPair::BEARING_FORWARD, ax, rows.bearingForward, pair.forward.bearingWeight, bearingForward);
            reverse.present |= one(NetPair::BEARING_REVERSE, ax, rows.bearingReverse, pair.reverse.bearingWeight, reverse.bearing);
        }
        return present;
    };
    if (!withResiduals)
        ClearResiduals(*this);
    const int* second = observations.Second();
    for (int r = 0; r < m && withResiduals; ++r)
    {
        NetworkObservationDef* records = ElementAt(r).GetData();
        // The reverse observations first, then the forward ones: a station's sums take its rows
        // in the order of the observed station.
        for (int c = 0; c < r; ++c)
        {
            if (!observations.Enters(r, c))
                continue;
            size_t& q = next[size_t(c)];
            while (second[q] < r)
                ++q;
            const Reverse& reverse = reverseResiduals[q];
            double rangeResidual = 0.0, bearingResidual = 0.0;
            if (reverse.present & NetPair::RANGE_REVERSE)
            {
                rangeResidual = reverse.range;
                range(r, reverse.range, reverse.rangeWeight);
            }
            if (reverse.present & NetPair::BEARING_REVERSE)
                bearingResidual = reverse.bearing;
            records[c].RangeResidual = rangeResidual;
            records[c].BearingResidual = bearingResidual;
        }
        for (size_t k = observations.FirstPair(r); k < observations.FirstPair(r + 1); ++k)
        {
            double rangeResidual = 0.0, bearingResidual = 0.0;
            const int present = residuals(k, rangeResidual, bearingResidual);
            const int c = pairs[k].j;
            // A pair that only the second station observed has no record here to write.
            if (!observations.Enters(r, c))
                continue;
            if (present & NetPair::RANGE_FORWARD)
                range(r, rangeResidual, pairs[k].forward.rangeWeight);
            records[c].RangeResidual = (present & NetPair::RANGE_FORWARD) ? rangeResidual : 0.0;
            records[c].BearingResidual = (present & NetPair::BEARING_FORWARD) ? bearingResidual : 0.0;
        }
    }

    if (withResiduals)
    {
        for (const NetObservations::Position& position : observations.Positions())
        {
            const int i = position.station;
            const CNetworkStation& s = GetAt(i);
            const double vE = correction(i, 0) - (s.m_GivenE - lastEast[size_t(i)]);
            const double vN = correction(i, 1) - (s.m_GivenN - lastNorth[size_t(i)]);
            sum += vE * vE * position.weight + vN * vN * position.weight;
        }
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
