#!/usr/bin/env python3
"""Compares two outputs of zuduzuro_census over the same cases (an old build's and a new one's):
lists every case laid by the old and refused by the new, refused by the old and laid by the new,
refused by both for different reasons, and laid by both with the length moved by more than 1 m
(or a buoy by more than 1 m), then counts them and the CPU time of each build. Either output may be
the reference's (census_reference.py): then "laid -> refused" with the reference first lists what
the physics lays and the build refuses; cases the reference failed on are passed over, and named.

Run: python3 census_compare.py old.txt new.txt [--moved metres]
"""

import argparse
import sys


def read(path):
    rows = {}
    order = []
    with open(path) as f:
        for line in f:
            parts = line.rstrip("\n").split("\t")
            if len(parts) < 7:
                continue
            name, verdict, status, length, touchdown, buoys, ms = parts[:7]
            rows[name] = {"laid": verdict == "laid", "failed": verdict == "failed", "status": status.strip('"'),
                          "length": float(length),
                          "touchdown": float(touchdown),
                          "buoys": [] if buoys == "-" else [float(v) for v in buoys.split(",")], "ms": float(ms)}
            order.append(name)
    return rows, order


def main():
    p = argparse.ArgumentParser()
    p.add_argument("old")
    p.add_argument("new")
    p.add_argument("--moved", type=float, default=1.0, help="length or buoy change that is listed (m)")
    args = p.parse_args()
    old, order = read(args.old)
    new, _ = read(args.new)
    missing = [n for n in order if n not in new]
    if missing:
        sys.stderr.write("%d cases of the old output are not in the new one, e.g. %s\n" % (len(missing), missing[0]))
    groups = {"laid -> refused": [], "refused -> laid": [], "refused, other reason": [], "moved": []}
    failed = []
    for name in order:
        if name not in new:
            continue
        a, b = old[name], new[name]
        if a["failed"] or b["failed"]:  # the reference's search failed (census_reference.py)
            failed.append(name)
            continue
        if a["laid"] and not b["laid"]:
            groups["laid -> refused"].append("%s: %.3f m, now \"%s\"" % (name, a["length"], b["status"]))
        elif b["laid"] and not a["laid"]:
            groups["refused -> laid"].append("%s: \"%s\", now %.3f m (touchdown %.3f)" % (
                name, a["status"], b["length"], b["touchdown"]))
        elif not a["laid"]:
            if a["status"] != b["status"]:
                groups["refused, other reason"].append("%s: \"%s\" -> \"%s\"" % (name, a["status"], b["status"]))
        else:
            buoy_move = max([abs(x - y) for x, y in zip(a["buoys"], b["buoys"])] or [0.0])
            if abs(a["length"] - b["length"]) > args.moved or buoy_move > args.moved:
                groups["moved"].append("%s: length %.3f -> %.3f (%+.3f), touchdown %.3f -> %.3f%s" % (
                    name, a["length"], b["length"], b["length"] - a["length"], a["touchdown"], b["touchdown"],
                    ", a buoy by %.3f" % buoy_move if buoy_move > args.moved else ""))
    for title, lines in groups.items():
        print("%s: %d" % (title, len(lines)))
        for line in lines:
            print("  " + line)
    if failed:
        print("passed over, the reference failed: %d (%s)" % (len(failed), ", ".join(failed)))
    common = [n for n in order if n in new]
    print("cases %d; laid old %d, new %d" % (len(common), sum(old[n]["laid"] for n in common),
                                              sum(new[n]["laid"] for n in common)))
    for label, rows in (("old", old), ("new", new)):
        times = sorted(rows[n]["ms"] for n in common)
        if times:
            print("CPU ms %s: total %.1f, median %.2f, slowest %.2f (%s)" % (
                label, sum(times), times[len(times) // 2], times[-1],
                max(common, key=lambda n: rows[n]["ms"])))


if __name__ == "__main__":
    main()
