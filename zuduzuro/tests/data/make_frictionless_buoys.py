#!/usr/bin/env python3
"""Writes frictionless_buoys.txt: anchor cables with one to three buoys over seabeds of every kind,
as the cable of least energy over a frictionless seabed takes them (frictionless_cable.py): level
and planar seabeds without a terrain, steps down and up, plateaus, trenches, sawteeth, rising and
noisy seabeds as terrains; On Bottom and Live.

Each buoy holds a join of the cable at its pennant's depth, free in distance; it pulls only up, so
the horizontal tension carries across it. From the fairlead: the top buoy's cable, paid out against
the tension; each lower buoy's cable (the one nearer the fairlead first) of its length; from buoy 1
the anchor's lower section and, On Bottom, its ground chain, to the anchor on the seabed or the
tug's fairlead.

Lines, as the other buoy tables have them:
  case name=.. kind=.. tension=t fairlead=m water=m anchordepth=m range=m working=m lower=w,L
       chain=w,L buoy1=pennant,w,L .. [tug=m]
  terrain <cell> <first column's easting less the fairlead's> <column depths in cm>...
  at <distance> <cable depth>
  result placed length=m distances=m,.. (buoy 1 first) horizontal=kgf lifts=kgf,..
  result cannot | behind | pulldown
"cannot": a buoy's cable is shorter than the rise between its pennant and the next one's. "behind":
the fixed sections cannot lie within the range even hanging straight down from the buoys to the
deepest seabed, along it over all its rises and falls and straight up again: the top buoy would
stand behind the fairlead. "pulldown": the least-energy cable through the buoys' joins needs one
buoy to pull its join down (by more than 2 % of the top tension). Placed cases need every buoy to
pull up by more than that. Without a terrain the seabed runs straight from the water depth under
the fairlead to the depth at anchor at the range (level where that is 0). Every case is solved at
links of 0.5 and 0.25 m and must agree to 1 mm in length and 1 cm in each buoy and drawn depth.

Run: /usr/bin/python3 make_frictionless_buoys.py (in zuduzuro/tests/data); three processes.
"""

import math
import multiprocessing
import random
import sys

import numpy as np

from frictionless_cable import Seabed, solve_cable
from make_frictionless_cables import CHAIN, WIRE, depths_for

SEED = 20240917
TERRAIN_KINDS = ["step-down", "step-up", "plateau", "trench", "sawtooth", "rising", "noisy"]
PLAIN_KINDS = ["level", "planar"]


class Refused(Exception):
    pass


def seabed_of(rnd, kind, water, rng):
    """(Seabed, terrain (cell, cm) or None, water, anchordepth)."""
    if kind in PLAIN_KINDS:
        anchordepth = 0.0 if kind == "level" else round(water * (1.0 + rnd.choice([-1, 1]) * rnd.uniform(0.1, 0.3)), 3)
        ad = anchordepth if anchordepth > 0.0 else water
        far = rng + 500.0
        bed = Seabed([-10.0, far], [-(water - (ad - water) * 10.0 / rng), -(water + (ad - water) * far / rng)])
        return bed, None, water, anchordepth
    cell = rnd.choice([2.0, 2.5, 4.0, 5.0]) if kind != "noisy" else rnd.choice([2.0, 3.0])
    n = int(math.ceil(1.2 * max(rng, 1000.0 / 1.2) / cell)) + 4
    xs = (np.arange(0, n) - 1) * cell
    cm = [int(round(v * 100.0)) for v in depths_for(kind, rnd, xs, water, rng)]
    return Seabed(xs, -np.array(cm) / 100.0), (cell, cm), cm[1] / 100.0, 0.0


def draw(rnd, kind, live, count, refusal):
    """The inputs of one case: a dict."""
    water = round(rnd.uniform(60.0, 250.0), 2)
    rng = round(water * rnd.uniform(4.0, 8.0), 3)
    bed, terrain, water, anchordepth = seabed_of(rnd, kind, water, rng)
    shallowest = -float(np.max(bed.at(np.linspace(0.0, rng, 800))))
    chain = lambda: round(rnd.uniform(*CHAIN), 3)
    wire = lambda: round(rnd.uniform(*WIRE), 3)
    heavy = lambda: chain() if rnd.random() < 0.5 else wire()
    pennants = sorted(round(rnd.uniform(0.08, 0.5) * shallowest, 3) for _ in range(count))
    rnd.shuffle(pennants)
    buoys = [[p, heavy(), round(rnd.uniform(0.1, 0.3) * rng / count, 3)] for p in pennants]
    buoys[-1][2] = 0.0  # the top buoy's cable is paid out
    lower = (heavy(), round(rnd.uniform(0.25, 0.5) * rng, 3))
    ground = (chain(), round(rnd.uniform(0.05, 0.12) * rng, 3)) if not live and rnd.random() < 0.5 else (0.0, 0.0)
    fairlead = round(rnd.uniform(0.5, 12.0), 3)
    tug = -round(rnd.uniform(0.5, 5.0), 3) if live else None
    top = buoys[-1][1]
    deepest = -float(np.min(bed.at(np.linspace(0.0, rng, 800))))
    tension = top * (fairlead + deepest) + top * rnd.uniform(0.5, 2.5) * water
    if refusal == "cannot":
        b = rnd.randrange(count - 1)
        buoys[b][0], buoys[b + 1][0] = round(0.7 * shallowest, 3), round(0.1 * shallowest, 3)
        buoys[b][2] = round(rnd.uniform(0.3, 0.9) * 0.6 * shallowest, 3)
    elif refusal == "behind":
        for b in buoys[:-1]:
            b[2] = round(rnd.uniform(0.7, 1.0) * rng, 3)
        lower = (lower[0], round(rnd.uniform(0.7, 1.0) * rng, 3))
    elif refusal == "pulldown":
        # A buoy deep under a taut cable, or the bottom of a V between two shallower ones.
        tension = max(tension, rnd.uniform(3.0, 6.0) * top * (rng + deepest))
        deep = round(rnd.uniform(0.6, 0.85) * shallowest, 3)
        buoys[rnd.randrange(count)][0] = deep
    return {"kind": kind, "live": live, "water": water, "anchordepth": anchordepth, "range": rng,
            "fairlead": fairlead, "tension": round(tension / 1000.0, 3), "lower": lower, "chain": ground,
            "buoys": buoys, "tug": tug, "bed": bed, "terrain": terrain}


def sections(c):
    """(sections from the fairlead, the heights of their joins' buoys) for solve_cable."""
    b = c["buoys"]
    secs = [(b[-1][1], None)] + [(w, L) for _, w, L in reversed(b[:-1])] + [c["lower"]]
    holds = [-p for p, _, _ in reversed(b)]
    if c["chain"][1] > 0.0:
        secs.append(c["chain"])
        holds.append(None)
    return secs, holds


def cannot(c):
    b = c["buoys"]
    return any(b[k][2] <= abs(b[k][0] - b[k + 1][0]) for k in range(len(b) - 1))


def behind(c):
    """The fixed sections take more than the range however they hang or lie: each spans at least its
    length less the drops from its ends to the deepest seabed and all the rises and falls of the
    seabed on the way."""
    xs = np.linspace(0.0, c["range"], 4001)
    ys = c["bed"].at(xs)
    low = float(np.min(ys))
    wander = float(np.sum(np.abs(np.diff(ys))))
    secs, holds = sections(c)
    far = -c["tug"] if c["live"] else float(c["bed"].at(c["range"]))
    ends = [h if h is not None else low for h in holds] + [far]
    least = 0.0
    for k in range(1, len(secs)):
        least += max(0.0, secs[k][1] - (ends[k - 1] - low) - (ends[k] - low) - wander)
    return least > 1.1 * c["range"]


def solved(c):
    secs, holds = sections(c)
    y_end = -c["tug"] if c["live"] else float(c["bed"].at(c["range"]))
    args = (c["bed"], c["fairlead"], c["range"], y_end, c["tension"] * 1000.0, secs)
    coarse = solve_cable(*args, step=0.5, holds=holds, live=c["live"])
    fine = solve_cable(*args, step=0.25, holds=holds, join_guess=coarse.joins, lam_guess=coarse.lams, start=coarse,
                       live=c["live"])
    if abs(coarse.length - fine.length) > 1e-3:
        raise RuntimeError("length unsettled: %.6f %.6f" % (coarse.length, fine.length))
    for (a, fa), (b, fb) in zip(coarse.buoys(), fine.buoys()):
        if abs(a - b) > 0.01 or (fa > 0.0) != (fb > 0.0):
            raise RuntimeError("buoy unsettled: %.4f %.4f" % (a, b))
    return fine, coarse


def lines_of(name, c, result, cable=None, coarse=None):
    head = ("case name=%s kind=%s tension=%.6f fairlead=%.6f water=%.6f anchordepth=%.6f range=%.6f working=0.0 "
            "lower=%.6f,%.6f chain=%.6f,%.6f" % (name, c["kind"], c["tension"], c["fairlead"], c["water"],
                                                   c["anchordepth"], c["range"], c["lower"][0], c["lower"][1],
                                                   c["chain"][0], c["chain"][1]))
    for k, (p, w, L) in enumerate(c["buoys"]):
        head += " buoy%d=%.6f,%.6f,%.6f" % (k + 1, p, w, L)
    if c["live"]:
        head += " tug=%.6f" % c["tug"]
    out = [head]
    if c["terrain"] is not None:
        cell, cm = c["terrain"]
        out.append("terrain %.3f %.3f %s" % (cell, -cell, " ".join(str(v) for v in cm)))
    if cable is None:
        out.append("result %s" % result)
        return out
    rng = c["range"]
    ats = list(np.linspace(0.04, 0.96, 9) * rng)
    for d, _ in cable.buoys():
        ats += [d - 15.0, d + 15.0]
    for i in cable.landings() + cable.lift_offs():
        ats += [cable.x[i] - 12.0, cable.x[i] + 12.0]
    for a in sorted(set(round(a, 3) for a in ats if 1.0 < a < rng - 1.0)):
        d = cable.depth_at(a)
        if abs(d - coarse.depth_at(a)) > 0.01:
            raise RuntimeError("shape unsettled at %.3f" % a)
        out.append("at %.3f %.6f" % (a, d))
    buoys = cable.buoys()[::-1]  # buoy 1 first
    out.append("result placed length=%.6f distances=%s horizontal=%.3f lifts=%s" % (
        cable.length, ",".join("%.6f" % d for d, _ in buoys), cable.horizontal[0],
        ",".join("%.1f" % f for _, f in buoys)))
    return out


def one_case(item):
    index, kind, live, count, refusal = item
    rnd = random.Random(SEED + 7919 * index)
    name = "%s-%d-%s-%s-%d" % (kind, count, "live" if live else "onbottom", refusal or "placed", index)
    log = []
    for attempt in range(25):
        c = draw(rnd, kind, live, count, refusal)
        if cannot(c) or refusal == "cannot":
            if refusal == "cannot" and cannot(c):
                return lines_of(name, c, "cannot"), log
            continue
        if behind(c) or refusal == "behind":
            if refusal == "behind" and behind(c):
                return lines_of(name, c, "behind"), log
            continue
        try:
            fine, coarse = solved(c)
        except RuntimeError as e:
            log.append("%s: %s" % (name, e))
            continue
        lifts = [f for _, f in fine.buoys()]
        margin = 0.02 * c["tension"] * 1000.0
        if refusal == "pulldown":
            if min(lifts) < -margin:
                return lines_of(name, c, "pulldown"), log
            continue
        if min(lifts) < margin:
            log.append("%s: a buoy barely pulls up or pulls down" % name)
            continue
        d = [0.0] + [x for x, _ in fine.buoys()] + [c["range"]]
        if any(b - a < 20.0 for a, b in zip(d, d[1:])):
            log.append("%s: buoys too close" % name)
            continue
        if not live and not fine.contact[-2]:
            log.append("%s: the anchor lifts" % name)
            continue
        return lines_of(name, c, "placed", fine, coarse), log
    raise SystemExit("no case for %s" % name)


def plan():
    items = []
    kinds = PLAIN_KINDS + TERRAIN_KINDS
    for k, kind in enumerate(kinds):
        items.append((kind, False, 1 + k % 3, None))
        items.append((kind, False, 1 + (k + 1) % 3, None))
        items.append((kind, True, 1 + (k + 2) % 3, None))
    for kind in ("level", "step-down", "noisy"):
        items.append((kind, False, 2, "cannot"))
    for kind, live in (("level", False), ("trench", False), ("planar", True)):
        items.append((kind, live, 2, "behind"))
    for kind, live, count in (("level", True, 1), ("level", False, 2), ("rising", True, 2), ("step-up", False, 3)):
        items.append((kind, live, count, "pulldown"))
    return [(i,) + item for i, item in enumerate(items)]


def main():
    with multiprocessing.Pool(3) as pool:
        results = pool.map(one_case, plan(), chunksize=1)
    out = ["# /usr/bin/python3 make_frictionless_buoys.py (in zuduzuro/tests/data)"]
    for lines, log in results:
        for line in log:
            sys.stderr.write(line + "\n")
        out.extend(lines)
    with open("frictionless_buoys.txt", "w") as f:
        f.write("\n".join(out) + "\n")
    results = [l.split()[1] for l in out if l.startswith("result ")]
    print("%d cases: %s" % (len(results), ", ".join("%d %s" % (results.count(r), r) for r in sorted(set(results)))))


if __name__ == "__main__":
    main()
