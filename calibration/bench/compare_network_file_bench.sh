#!/usr/bin/env bash
# The network file benchmark of this tree beside the same benchmark built on an earlier commit:
# each row run by the earlier build, then by this one, ROUNDS times in turn, so that a machine
# busy with other work slows both alike. Prints each row's median over every repetition of every
# round (ms), old and new, and the budget of the rows a user waits for (a fifth of a second for
# the first open and for the save).
#
#     calibration/bench/compare_network_file_bench.sh [filter]
#
# BASE        the earlier commit (default: 5d8800f)
# BASE_TREE   a scratch worktree for it, made where missing (default: beside this tree, named as
#             this tree with its last letter made "0", or "1" where it is "0"); this tree's
#             benchmark source is copied into it, so both time the same rows. Its path must be as
#             long as this tree's: the build folder's path is in the binaries (the file names the
#             assertions give), and a path of another length lays their constant data out
#             otherwise, which moved the open by a tenth between two builds of one commit
# BUILD_DIR   this tree's build folder (default: build), the scratch tree's is build too
# BUILD_JOBS  parallel compiles (default: 3)
# ROUNDS      runs of each build, in turn (default: 3)
# CPU         a core to pin every run to (taskset), as the open and the save run on one thread
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
filter="${1:-OpenInAFreshProcess|NetworkFileOpen$|NetworkFileSave}"
base="${BASE:-5d8800f}"
name="$(basename "$here")"
last=0
[ "${name: -1}" = 0 ] && last=1
base_tree="${BASE_TREE:-$(dirname "$here")/${name%?}$last}"
if [ "${#base_tree}" != "${#here}" ]; then
    echo "warning: $base_tree and $here differ in length: the builds are laid out otherwise" >&2
fi
build_dir="${BUILD_DIR:-build}"
jobs="${BUILD_JOBS:-3}"
rounds="${ROUNDS:-3}"
bench=calibration/bench/NetworkFileBench.cpp

BUILD_DIR="$build_dir" BUILD_JOBS="$jobs" "$here/scripts/build-bench-beside.sh" "$base" "$base_tree" "$bench" \
    network_file_bench
old="$base_tree/$build_dir/calibration/network_file_bench"
new="$here/$build_dir/calibration/network_file_bench"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
export QT_QPA_PLATFORM=offscreen
pin=()
[ -n "${CPU:-}" ] && pin=(taskset -c "$CPU")

for round in $(seq "$rounds"); do
    for side in old new; do
        bin="$old"
        [ "$side" = new ] && bin="$new"
        # The runs after the program's start-up are the ones compared (the bare ones are written
        # beside them as .bare.json).
        "${pin[@]}" "$bin" --benchmark_filter="$filter" --benchmark_repetitions=5 \
            --benchmark_out_format=json --benchmark_out="$out/$side.$round.json" >/dev/null 2>&1
    done
done

python3 - "$out" <<'PY'
import glob, json, os, statistics, sys

out = sys.argv[1]
budget = {"BM_NetworkFileOpenInAFreshProcess": 200.0, "BM_NetworkFileSave": 200.0}


def times(side):
    rows = {}
    for name in sorted(glob.glob(os.path.join(out, side + ".*.json"))):
        if name.endswith(".bare.json"):
            continue
        with open(name) as f:
            for b in json.load(f)["benchmarks"]:
                if b.get("run_type", "iteration") != "iteration":
                    continue
                row = b["run_name"].split("/")[0]
                scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b.get("time_unit", "ns")]
                rows.setdefault(row, []).append(b["real_time"] * scale)
    return rows


old, new = times("old"), times("new")
print("%-36s %9s %9s %7s %7s" % ("row (median ms)", "old", "new", "runs", "budget"))
for row in new:
    o = statistics.median(old[row]) if row in old else float("nan")
    n = statistics.median(new[row])
    limit = budget.get(row)
    flag = " OVER" if limit and n > limit else ""
    print("%-36s %9.1f %9.1f %7d %7s%s" % (row, o, n, len(new[row]), "%.0f" % limit if limit else "-", flag))
PY
