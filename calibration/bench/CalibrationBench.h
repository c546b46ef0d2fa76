// What the calibration benchmarks share: the peer's solve (Ceres with dense QR, tolerances
// tight enough to reach the engine's answer) and the set-up the shared main runs first: the
// engine and its peer must solve the problem alike before either is timed. The run's drive C:
// (the engine objects read their settings files) is the shared main's.
#pragma once

#include "testsupport/BenchMain.h"

#include <benchmark/benchmark.h>
#include <ceres/ceres.h>

inline void SolveWithDenseQr(ceres::Problem& problem)
{
    ceres::Solver::Options options;
    options.linear_solver_type = ceres::DENSE_QR;
    options.function_tolerance = 1e-12;
    options.parameter_tolerance = 1e-10;
    ceres::Solver::Summary summary;
    ceres::Solve(options, &problem, &summary);
}

// checkAgreement ends the program when the two disagree.
inline BENCH_PROGRAM CalibrationBenchProgram(void (*checkAgreement)())
{
    BENCH_PROGRAM program;
    program.setUp = [checkAgreement] {
        checkAgreement();
        return true;
    };
    return program;
}
