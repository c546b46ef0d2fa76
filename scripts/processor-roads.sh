#!/usr/bin/env bash
# Runs the calibration engine's tests (build/calibration/calibration_tests, made by
# scripts/build.sh) once more on each road a processor can send its arithmetic down: under each
# OpenBLAS core type this processor can run (OpenBLAS picks its kernels by the processor, so
# another machine takes another of them), and on each road of the network's vector atan2.
# A road whose printed results differ from the record fails, whichever machine runs it.
#
#   scripts/processor-roads.sh          every road this processor offers
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="${BUILD_DIR:-build}"
tests="$BUILD_DIR/calibration/calibration_tests"
export QT_QPA_PLATFORM=offscreen
[ -x "$tests" ] || { echo "$tests is not built (scripts/build.sh calibration_tests)" >&2; exit 1; }

flags=" $(grep -m1 '^flags' /proc/cpuinfo 2>/dev/null | cut -d: -f2) "
has() {
  local flag
  for flag in "$@"; do
    [[ "$flags" == *" $flag "* ]] || return 1
  done
}

failed=()
run() {
  local road="$1"
  shift
  echo "== calibration_tests, $road"
  if ! env "$@" "$tests" --gtest_brief=1; then
    failed+=("$road")
  fi
}

# Each core type with the instructions its kernels need; OpenBLAS takes a type the processor
# cannot run and dies on an illegal instruction, so a type is tried only where they are there.
core_types=(
  "Prescott pni"
  "Nehalem pni ssse3 sse4_1 sse4_2"
  "Sandybridge avx"
  "Haswell avx avx2 fma"
  "Zen avx avx2 fma"
  "SkylakeX avx2 fma avx512f avx512cd avx512bw avx512dq avx512vl"
  "Cooperlake avx2 fma avx512f avx512cd avx512bw avx512dq avx512vl avx512_bf16"
)
for entry in "${core_types[@]}"; do
  read -r core needs <<<"$entry"
  # shellcheck disable=SC2086
  if ! has $needs; then
    echo "== OpenBLAS $core: this processor lacks its instructions; not run"
    continue
  fi
  # OpenBLAS says which kernels it took. A name its release does not know it answers with
  # "Core not found: <name>" and then takes the processor's own, which may carry the same name
  # on this processor: that is no run of the type asked for, so it is read from that answer,
  # not from the name taken.
  answer=$(OPENBLAS_VERBOSE=2 OPENBLAS_CORETYPE="$core" "$tests" --gtest_list_tests 2>&1 |
           grep -E '^Core( not found)?:' || true)
  if grep -q '^Core not found:' <<<"$answer"; then
    echo "== OpenBLAS $core: this OpenBLAS does not know the core type; not run"
    continue
  fi
  taken=$(sed -n 's/^Core: *//p' <<<"$answer" | head -n 1)
  if [ "$taken" != "$core" ]; then
    echo "== OpenBLAS $core: this OpenBLAS took ${taken:-no core type it names} instead; not run"
    continue
  fi
  run "OpenBLAS $core" OPENBLAS_CORETYPE="$core"
done

# The vector atan2's roads: the plain one runs everywhere, SSE on every x86-64, AVX2 where the
# processor has it with FMA. A road the build or the processor lacks fails the run that asks
# for it, so that none is silently another.
vector_roads=(plain)
if [ "$(uname -m)" = x86_64 ]; then
  vector_roads+=(sse)
  has avx2 fma && vector_roads+=(avx2)
fi
for road in "${vector_roads[@]}"; do
  run "vector atan2 $road" SUITE_VECTOR_ATAN2="$road"
done

if [ ${#failed[@]} -gt 0 ]; then
  printf 'calibration_tests failed on: %s\n' "${failed[@]}" >&2
  exit 1
fi
