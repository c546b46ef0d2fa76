#!/usr/bin/env bash
# Builds one benchmark in this tree and in a scratch worktree of an earlier commit, the earlier
# one with this tree's benchmark source copied in, so that both time the same rows. For the
# compare scripts beside the benchmarks.
#
#     scripts/build-bench-beside.sh <earlier commit> <scratch worktree> <benchmark source> <target>
#
# The worktree is made where missing. BUILD_DIR (default: build) is the build folder of both;
# BUILD_JOBS (default: 3) the parallel compiles.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
base="$1"
base_tree="$2"
bench="$3"
target="$4"
cmake_args="-DSUITE_WERROR=ON -DSUITE_LINE_TABLES_ONLY=ON"

if [ ! -d "$base_tree" ]; then
    git -C "$here" worktree add --detach "$base_tree" "$base"
fi
git -C "$base_tree" checkout --quiet -- "$bench"
git -C "$base_tree" checkout --quiet --detach "$base"
cp "$here/$bench" "$base_tree/$bench"
for tree in "$base_tree" "$here"; do
    (cd "$tree" && SUITE_CMAKE_ARGS="$cmake_args" BUILD_DIR="${BUILD_DIR:-build}" BUILD_JOBS="${BUILD_JOBS:-3}" \
        scripts/build.sh "$target" >/dev/null)
done
