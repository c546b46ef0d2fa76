#!/usr/bin/env python3
"""The least-energy reference (zuduzuro/tests/data/frictionless_cable.py) over a census file of
anchors (make_census_cases.py), written as zuduzuro_census writes a build's: one tab-separated line
a case, so that census_compare.py can hold a build against the physics rather than against
another build.

A case is "laid" where the reference lays it (taut, or slack along the seabed to the anchor), with
its whole length, touchdown and buoys; "refused" with the program's status text for the reason:
"Cable Cannot Be Laid" where by the reference's rules no cable holds ("(searched)" added where fixed
sections were searched for, and a shape the search missed may hold), "Buoys Cannot Be Placed" where
a buoy's cable is shorter than the rise between its pennants, "Buoy Behind Fairlead" where the
fixed sections cannot lie within the range, "Buoy Would Pull Down" where the reference's layout
needs a buoy to pull down (a second, sound layout is not sought here); "failed" where its search
failed: census_compare.py passes those over. Each case is solved at links of 0.5 and 0.25 m, as
the reference tables are.

Run: /usr/bin/python3 census_reference.py cases.txt > reference.txt   (in zuduzuro/bench; three
processes; some minutes for 600 cases)
"""

import multiprocessing
import os
import sys
import time

import numpy as np

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "data"))

from frictionless_cable import NoShape, Seabed  # noqa: E402
import make_frictionless_buoys as buoyed  # noqa: E402
from make_frictionless_cables import FAILED, plane, sections_of, solved  # noqa: E402


def read(path):
    cases, current = [], None
    with open(path) as f:
        for line in f:
            if line.startswith("case "):
                current = [line, None]
                cases.append(current)
            elif line.startswith("terrain ") and current is not None:
                current[1] = line
    return cases


def one(item):
    line, terrain = item
    v = {k: x for k, x in (w.split("=", 1) for w in line.split()[1:] if "=" in w)}
    nums = lambda k: tuple(float(a) for a in v[k].split(","))
    live = "tug" in v
    water, anchordepth, rng = float(v["water"]), float(v.get("anchordepth", 0.0)), float(v["range"])
    cm = None
    if terrain:
        t = [float(a) for a in terrain.split()[1:]]
        cell, cm = t[0], t[2:]
        bed = Seabed(t[1] + cell + (np.arange(len(cm)) - 1) * cell, -np.array(cm) / 100.0)
    else:
        bed = plane(water, anchordepth, rng)
    tension = float(v["tension"])
    fairlead = float(v["fairlead"])
    start = time.process_time()
    buoys = []
    k = 1
    while "buoy%d" % k in v:
        buoys.append(list(nums("buoy%d" % k)))
        k += 1

    def row(verdict, status, length=0.0, touchdown=0.0, distances=None):
        ms = 1e3 * (time.process_time() - start)
        return "%s\t%s\t\"%s\"\t%.3f\t%.3f\t%s\t%.2f" % (
            v["name"], verdict, status, length, touchdown,
            ",".join("%.3f" % d for d in distances) if distances else "-", ms)

    try:
        if buoys:
            c = {"kind": v.get("kind", ""), "live": live, "water": water, "anchordepth": anchordepth, "range": rng,
                 "fairlead": fairlead, "tension": tension, "lower": nums("lower"),
                 "chain": nums("chain") if not live else (0.0, 0.0), "buoys": buoys,
                 "tug": float(v["tug"]) if live else None, "bed": bed, "terrain": None}
            if buoyed.cannot(c):
                return row("refused", "Buoys Cannot Be Placed")
            if buoyed.behind(c):
                return row("refused", "Buoy Behind Fairlead")
            fine, _ = buoyed.solved(c)
            lifts = [f for _, f in fine.buoys()]
            if min(lifts) < 0.0:
                return row("refused", "Buoy Would Pull Down")
            td = fine.touchdown() if not live and fine.landings() else 0.0
            return row("laid", "", fine.length, td or 0.0, [d for d, _ in fine.buoys()][::-1])
        secs = sections_of(float(v.get("upper", 0.0)), nums("lower"), nums("chain"), live)
        y_end = -float(v["tug"]) if live else float(bed.at(rng))
        fine, _ = solved(bed, fairlead, rng, y_end, tension * 1000.0, secs, live=live)
        td = fine.touchdown() if not live and fine.landings() else 0.0
        return row("laid", "slack" if fine.slack_from is not None else "", fine.length, td or 0.0)
    except NoShape as e:
        return row("refused", "Cable Cannot Be Laid" if e.certain else "Cable Cannot Be Laid (searched)")
    except FAILED as e:
        return row("failed", str(e)[:60].replace("\t", " ").replace('"', "'"))


def main():
    if len(sys.argv) != 2:
        raise SystemExit("usage: census_reference.py cases.txt")
    np.seterr(all="ignore")
    with multiprocessing.Pool(3) as pool:
        for line in pool.imap(one, read(sys.argv[1]), chunksize=1):
            print(line, flush=True)


if __name__ == "__main__":
    main()
