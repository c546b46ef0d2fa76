#!/usr/bin/env bash
# The anchor benchmark of this tree beside the same benchmark built on an earlier commit, in one
# run: each row timed by the earlier build, then by this one, so that a machine busy with other
# work slows both alike. Prints each row's median and 99th percentile (ms) old and new and the
# budget of its size (16 ms up to 2 600 seabed points, 50 ms up to 10 000, 1 s up to 100 000).
#
#     zuduzuro/bench/compare_anchor_bench.sh [filter]
#
# BASE        the earlier commit (default: 954c788)
# BASE_TREE   a scratch worktree for it, made where missing (default: ../base-perf beside this
#             tree); this tree's benchmark source is copied into it, so both time the same rows
# BUILD_DIR   this tree's build folder (default: build), the scratch tree's is build too
# CALLGRIND=1 also counts the instructions of each row's first computation under callgrind
#             (repeatable where wall time is not; "Mi", millions)
# RESULTS=1   also compares the results of the generated anchors (the "Results" row): every
#             status that differs and every length, touchdown or buoy that moves more than 1e-6 m
# BUILD_JOBS  parallel compiles (default: 3)
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
filter="${1:-RoughSeabed|RoughBuoys|LiveHill|ComputeZuduzuroKind/(1000|2600|10000)/}"
base="${BASE:-954c788}"
base_tree="${BASE_TREE:-$(dirname "$here")/base-perf}"
build_dir="${BUILD_DIR:-build}"
jobs="${BUILD_JOBS:-3}"

BUILD_DIR="$build_dir" BUILD_JOBS="$jobs" "$here/scripts/build-bench-beside.sh" "$base" "$base_tree" \
    zuduzuro/bench/AnchorComputeBench.cpp zuduzuro_anchor_bench
old="$base_tree/$build_dir/zuduzuro/zuduzuro_anchor_bench"
new="$here/$build_dir/zuduzuro/zuduzuro_anchor_bench"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
export QT_QPA_PLATFORM=offscreen

mapfile -t rows < <("$new" --benchmark_list_tests --benchmark_filter="$filter" | grep -v '^bare/' || true)
for row in "${rows[@]}"; do
    exact="^${row}\$"
    for side in old new; do
        bin="$old"
        [ "$side" = new ] && bin="$new"
        # The run after the program's start-up is the one compared (the bare one is written
        # beside it as .bare.json).
        "$bin" --benchmark_filter="$exact" --benchmark_out_format=json \
            --benchmark_out="$out/$side.$(echo "$row" | tr '/:' '__').json" >/dev/null 2>&1
        if [ "${CALLGRIND:-0}" = 1 ]; then
            # The instructions of the row's first computation alone (a part dumped after each);
            # of the two processes (the bare run forks from the other) the first, the run after
            # the program's start-up.
            valgrind --tool=callgrind --callgrind-out-file="$out/cg.%p" --toggle-collect='CAnchor::ComputeZuduzuro*' \
                --dump-after='CAnchor::ComputeZuduzuro()' \
                "$bin" --benchmark_filter="$exact" --benchmark_min_time=0 >/dev/null 2>"$out/cg.log" || true
            first=$(ls "$out"/cg.*.1 2>/dev/null | sed 's/.*cg\.\([0-9]*\)\.1$/\1/' | sort -n | head -n 1)
            ir=$(grep -m1 -E '^(summary|totals):' "$out/cg.$first.1" 2>/dev/null | awk '{print $2}')
            rm -f "$out"/cg.[0-9]*
            echo "${ir:-0}" >"$out/$side.$(echo "$row" | tr '/:' '__').ir"
        fi
    done
done

if [ "${RESULTS:-0}" = 1 ]; then
    ANCHOR_BENCH_RESULTS="$out/old.results" "$old" --benchmark_filter='^BM_Results' >/dev/null 2>&1
    ANCHOR_BENCH_RESULTS="$out/new.results" "$new" --benchmark_filter='^BM_Results' >/dev/null 2>&1
fi

python3 - "$out" "${rows[@]}" <<'EOF'
import json, os, re, sys

out, rows = sys.argv[1], sys.argv[2:]


def load(side, row):
    name = os.path.join(out, side + "." + row.replace("/", "_").replace(":", "_"))
    try:
        with open(name + ".json") as f:
            b = [x for x in json.load(f)["benchmarks"] if x.get("run_type", "iteration") == "iteration"][0]
    except (OSError, IndexError, KeyError, ValueError):
        return None
    ir = None
    if os.path.exists(name + ".ir"):
        with open(name + ".ir") as f:
            ir = int(f.read().strip() or 0) or None
    return b, ir


# Sizes go by their round counts: a profile of 2 601 points is one of 2 600.
def budget(points):
    return 16.0 if points <= 2600 * 1.01 else 50.0 if points <= 10000 * 1.01 else 1000.0


print("%-44s %8s %8s %8s %8s %7s %6s %6s %9s %9s" % ("row", "old p50", "new p50", "old p99", "new p99", "budget",
                                                     "laid", "", "old Mi", "new Mi"))
over = 0
for row in rows:
    old, new = load("old", row), load("new", row)
    if not new:
        continue
    b = new[0]
    points = b.get("seabed_points", 0)
    limit = budget(points) if points else float("nan")
    p50 = lambda r: r[0].get("p50_ms", float("nan")) if r else float("nan")
    p99 = lambda r: r[0].get("p99_ms", float("nan")) if r else float("nan")
    laid = lambda r: ("%d" % r[0]["laid"]) if r and "laid" in r[0] else "-"
    mi = lambda r: ("%.1f" % (r[1] / 1e6)) if r and r[1] else "-"
    flag = ""
    if points and p50(new) > limit:
        flag = "OVER"
        over += 1
    print("%-44s %8.2f %8.2f %8.2f %8.2f %7.0f %3s/%-3s %4s %9s %9s" % (re.sub(r"/min_time:.*", "", row), p50(old),
          p50(new), p99(old), p99(new), limit, laid(old), laid(new), flag, mi(old), mi(new)))
print("rows over their budget (median):", over)

old_results = os.path.join(out, "old.results")
if os.path.exists(old_results):
    line = re.compile(r'^(.*?): status "(.*)" length (\S+) touchdown (\S+) (\S+)(.*)$')
    def parse(path):
        cases = {}
        with open(path) as f:
            for text in f:
                m = line.match(text.strip())
                if m:
                    numbers = [float(m.group(3)), float(m.group(4)), float(m.group(5))]
                    numbers += [float(v) for v in re.findall(r"buoy (\S+)", m.group(6))]
                    cases[m.group(1)] = (m.group(2), numbers)
        return cases
    a, b = parse(old_results), parse(os.path.join(out, "new.results"))
    moved = 0
    worst = 0.0
    for case in sorted(a):
        if case not in b:
            print("missing in new:", case)
            moved += 1
            continue
        (sa, na), (sb, nb) = a[case], b[case]
        shift = max([abs(x - y) for x, y in zip(na, nb)] or [0.0])
        if sa != sb or len(na) != len(nb) or shift > 1e-6:
            moved += 1
            print("%s: %r %s -> %r %s" % (case, sa, na, sb, nb))
        worst = max(worst, shift)
    print("generated anchors: %d, changed: %d, largest shift %.3g m" % (len(a), moved, worst))
EOF
