#include "calibration/TiledCholesky.h"

#include <Eigen/Dense>

#include <algorithm>
#include <new>

#include <sched.h>

namespace
{
// Columns of the inverse solved together.
const int kBand = 64;

// The cores this process may run on (a pinned process gets the ones it is pinned to).
int UsableCores()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        return std::max(1, CPU_COUNT(&set));
    return std::max(1u, std::thread::hardware_concurrency());
}
} // namespace

TiledCholesky::TiledCholesky(int threads)
{
    const int count = threads > 0 ? threads : UsableCores();
    try
    {
        for (int t = 1; t < count; ++t)
            m_workers.emplace_back([this] { Work(); });
    }
    catch (const std::system_error&)
    {
        // Fewer threads only make it slower.
    }
}

TiledCholesky::~TiledCholesky()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_start.notify_all();
    for (std::thread& worker : m_workers)
        worker.join();
}

void TiledCholesky::Take()
{
    for (int t = m_next.fetch_add(1); t < m_tasks; t = m_next.fetch_add(1))
    {
        try
        {
            (*m_job)(t);
        }
        catch (const std::bad_alloc&)
        {
            m_failed = true;
        }
    }
}

void TiledCholesky::Work()
{
    unsigned seen = 0;
    std::unique_lock<std::mutex> lock(m_mutex);
    while (true)
    {
        m_start.wait(lock, [&] { return m_stop || m_generation != seen; });
        if (m_stop)
            return;
        seen = m_generation;
        lock.unlock();
        Take();
        lock.lock();
        if (--m_busy == 0)
            m_done.notify_one();
    }
}

void TiledCholesky::Run(int tasks, const std::function<void(int)>& job)
{
    m_failed = false;
    if (m_workers.empty() || tasks <= 1)
    {
        for (int t = 0; t < tasks; ++t)
            job(t);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_job = &job;
        m_tasks = tasks;
        m_next = 0;
        m_busy = int(m_workers.size());
        ++m_generation;
    }
    m_start.notify_all();
    Take();
    std::unique_lock<std::mutex> lock(m_mutex);
    m_done.wait(lock, [&] { return m_busy == 0; });
    m_job = nullptr;
    if (m_failed)
        throw std::bad_alloc();
}

bool TiledCholesky::Factorize(double* data, int n)
{
    Eigen::Map<Eigen::MatrixXd> a(data, n, n);
    const int tiles = (n + kTile - 1) / kTile;
    const auto size = [n](int t) { return std::min(kTile, n - t * kTile); };
    // The trailing tiles (i, j), k < j <= i, of step k, numbered column by column.
    std::vector<std::pair<int, int>> pairs;
    for (int k = 0; k < tiles; ++k)
    {
        const int k0 = k * kTile, kb = size(k);
        Eigen::Ref<Eigen::MatrixXd> diagonal = a.block(k0, k0, kb, kb);
        Eigen::LLT<Eigen::Ref<Eigen::MatrixXd>, Eigen::Lower> factor(diagonal);
        if (factor.info() != Eigen::Success)
            return false;
        const int below = tiles - k - 1;
        if (below == 0)
            break;
        // The tiles below the diagonal one: A(i, k) L(k, k)^-T.
        Run(below, [&](int t) {
            const int i = k + 1 + t;
            auto panel = a.block(i * kTile, k0, size(i), kb);
            a.block(k0, k0, kb, kb).triangularView<Eigen::Lower>().transpose().solveInPlace<Eigen::OnTheRight>(panel);
        });
        pairs.clear();
        for (int j = k + 1; j < tiles; ++j)
            for (int i = j; i < tiles; ++i)
                pairs.emplace_back(i, j);
        Run(int(pairs.size()), [&](int t) {
            const int i = pairs[size_t(t)].first, j = pairs[size_t(t)].second;
            const auto lik = a.block(i * kTile, k0, size(i), kb);
            if (i == j)
                a.block(i * kTile, i * kTile, size(i), size(i)).selfadjointView<Eigen::Lower>().rankUpdate(lik, -1.0);
            else
                a.block(i * kTile, j * kTile, size(i), size(j)).noalias() -=
                    lik * a.block(j * kTile, k0, size(j), kb).transpose();
        });
    }
    return true;
}

// N^-1 = L'^-1 L^-1, so an element is a column of L^-1 dotted with another. L^-1 is lower
// triangular, so a band of its columns comes from the trailing part of L alone, and bands
// need nothing of one another: the widest (first) bands are handed out first.
void TiledCholesky::InverseDiagonalPairs(const double* lData, double* workData, int n, double* blocks)
{
    const Eigen::Map<const Eigen::MatrixXd> l(lData, n, n);
    Eigen::Map<Eigen::MatrixXd> w(workData, n, n);
    const int bands = (n + kBand - 1) / kBand;
    Run(bands, [&](int b) {
        const int c0 = b * kBand;
        const int width = std::min(kBand, n - c0), rest = n - c0;
        auto columns = w.block(c0, c0, rest, width);
        columns.setIdentity();
        l.bottomRightCorner(rest, rest).triangularView<Eigen::Lower>().solveInPlace(columns);
        for (int c = c0; c + 1 < c0 + width; c += 2)
        {
            double* out = blocks + 3 * size_t(c / 2);
            out[0] = w.col(c).tail(n - c).squaredNorm();
            out[1] = w.col(c).tail(n - c - 1).dot(w.col(c + 1).tail(n - c - 1));
            out[2] = w.col(c + 1).tail(n - c - 1).squaredNorm();
        }
    });
}
