#include "calibration/TiledCholesky.h"

#include <Eigen/Dense>

#include <gtest/gtest.h>

#include <cstring>
#include <random>

namespace
{
// A well-conditioned symmetric positive-definite matrix: B B' / n plus the identity.
Eigen::MatrixXd PositiveDefinite(int n, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> value(-1.0, 1.0);
    Eigen::MatrixXd b(n, n);
    for (int c = 0; c < n; ++c)
        for (int r = 0; r < n; ++r)
            b(r, c) = value(random);
    Eigen::MatrixXd a = b * b.transpose() / double(n);
    a.diagonal().array() += 1.0;
    return a;
}

Eigen::MatrixXd Lower(const Eigen::MatrixXd& m)
{
    return m.triangularView<Eigen::Lower>();
}
} // namespace

// Sizes of one tile, a tile and a sliver, and several tiles with a ragged last one: the factor
// is the dense factorization's, the inverse's diagonal pairs those of the whole inverse, and the
// bits do not depend on how many threads shared the work.
TEST(TiledCholeskyTest, FactorAndInversePairsMatchTheDenseOnesWhateverTheThreads)
{
    for (int n : {2, 128, 130, 398})
    {
        const Eigen::MatrixXd a = PositiveDefinite(n, unsigned(n));
        const Eigen::MatrixXd expected = Lower(Eigen::LLT<Eigen::MatrixXd>(a).matrixL().toDenseMatrix());
        const Eigen::MatrixXd inverse = a.inverse();

        Eigen::MatrixXd first;
        std::vector<double> firstPairs;
        for (int threads : {1, 3, 8})
        {
            TiledCholesky tiled(threads);
            Eigen::MatrixXd l = a;
            ASSERT_TRUE(tiled.Factorize(l.data(), n)) << n;
            l = Lower(l);
            EXPECT_LT((l - expected).cwiseAbs().maxCoeff(), 1e-12) << n << " " << threads;
            if (n == 128)
            {
                EXPECT_EQ(l, expected) << "one tile is the dense factorization itself";
            }

            Eigen::MatrixXd work(n, n);
            std::vector<double> pairs(3 * size_t(n / 2), 0.0);
            tiled.InverseDiagonalPairs(l.data(), work.data(), n, pairs.data());
            for (int c = 0; c + 1 < n; c += 2)
            {
                const double* p = &pairs[3 * size_t(c / 2)];
                EXPECT_NEAR(p[0], inverse(c, c), 1e-12) << n << " column " << c;
                EXPECT_NEAR(p[1], inverse(c + 1, c), 1e-12) << n << " column " << c;
                EXPECT_NEAR(p[2], inverse(c + 1, c + 1), 1e-12) << n << " column " << c;
            }
            if (threads == 1)
            {
                first = l;
                firstPairs = pairs;
            }
            else
            {
                EXPECT_EQ(std::memcmp(l.data(), first.data(), sizeof(double) * size_t(n) * size_t(n)), 0)
                    << n << " " << threads;
                EXPECT_EQ(pairs, firstPairs) << n << " " << threads;
            }
        }
    }
}

// A matrix that is not positive definite only in a later tile is refused, however the work
// is shared.
TEST(TiledCholeskyTest, ANonPositiveLaterPivotIsRefused)
{
    const int n = 300;
    Eigen::MatrixXd a = PositiveDefinite(n, 7u);
    // Row and column 280 copy row and column 20: singular, found in the third tile.
    a.row(280) = a.row(20);
    a.col(280) = a.col(20);
    for (int threads : {1, 4})
    {
        TiledCholesky tiled(threads);
        Eigen::MatrixXd l = a;
        l(280, 280) -= 1e-6;
        EXPECT_FALSE(tiled.Factorize(l.data(), n)) << threads;
    }
}
