// TiledCholesky: the Cholesky factor of a dense symmetric positive-definite matrix and the
// diagonal 2 x 2 blocks of its inverse, worked in square tiles shared out between the cores the
// process may run on. A fully observed network's normal matrix runs to thousands of columns,
// where one core spends most of the adjustment factorizing; the tiles' updates are independent
// within each step of the factorization, and the inverse's column bands are independent
// altogether.
//
// Each tile (and each band) is worked by one thread in a fixed order of operations, so the
// results are the same to the bit whatever the number of threads. A matrix of one tile is
// factorized exactly as a single dense factorization would.
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class TiledCholesky
{
public:
    // `threads`: how many may work at once, the calling thread included; 0 for one a core the
    // process may run on.
    explicit TiledCholesky(int threads = 0);
    ~TiledCholesky();
    TiledCholesky(const TiledCholesky&) = delete;
    TiledCholesky& operator=(const TiledCholesky&) = delete;

    // Overwrites the lower triangle of the n x n column-major matrix `a` with its factor L
    // (A = L L'); the strict upper triangle of the diagonal tiles may be overwritten too, the
    // rest of it is not read. False when a diagonal tile is not positive definite (the factor
    // is then incomplete). Throws std::bad_alloc when a work buffer cannot be had.
    bool Factorize(double* a, int n);

    // From the factor L in `l` (as Factorize leaves it; n even), the 2 x 2 diagonal blocks of
    // (L L')^-1 of each column pair c, c + 1: three doubles a pair in `blocks` (cc, c+1 c,
    // c+1 c+1). `work` is an n x n column-major scratch matrix, overwritten; `l` is only read.
    void InverseDiagonalPairs(const double* l, double* work, int n, double* blocks);

    // Edge of a tile: the products of tiles this size run near the core's peak, and a network's
    // matrix of a few thousand columns still gives every core tiles to work.
    static constexpr int kTile = 128;

private:
    // Calls job(t) for every t in [0, tasks), shared between the workers and the calling
    // thread, and returns when all are done.
    void Run(int tasks, const std::function<void(int)>& job);
    void Take();
    void Work();

    std::vector<std::thread> m_workers;
    std::mutex m_mutex;
    std::condition_variable m_start;
    std::condition_variable m_done;
    const std::function<void(int)>* m_job = nullptr;
    int m_tasks = 0;
    std::atomic<int> m_next{0};
    std::atomic<bool> m_failed{false};
    int m_busy = 0;
    unsigned m_generation = 0;
    bool m_stop = false;
};
