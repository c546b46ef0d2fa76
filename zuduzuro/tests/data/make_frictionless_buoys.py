#!/usr/bin/env python3
"""Writes frictionless_buoys.txt: anchor cables with one to five buoys over seabeds of every kind,
as the cable of least energy over a frictionless seabed takes them (frictionless_cable.py): level
and planar seabeds without a terrain, steps down and up, plateaus, trenches, sawteeth, rising and
noisy seabeds, spikes, hills and ridges as terrains; planes falling toward the anchor by 1 to 10 %
and rising toward it, with one to five buoys; close buoys on a level seabed; On Bottom and Live.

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
  result placed length=m distances=m,.. (buoy 1 first) horizontal=kgf lifts=kgf,.. [layouts=m,..]
  result cannot | behind | pulldown | noshape [searched=1] reason=.. | failed reason=..
"layouts": the lengths of every sound layout found from the reference's several starts, where it
found more than one (close buoys on a level seabed): the program may take any of them.
"noshape": by the reference's rules no cable holds (a hanging stretch's tension would run out);
"searched=1" where that was found by a search over the joins. "failed": the reference's search
failed; the case is written, not drawn again, and counted in the table's second line with the
draws made again because they were not of the kind wanted.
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

from frictionless_cable import NoShape, Seabed, _buoyed_starts, solve_cable
from make_frictionless_cables import CHAIN, FAILED, WIRE, depths_for
from make_frictionless_kinds import kind_depths

SEED = 20240917
TERRAIN_KINDS = ["step-down", "step-up", "plateau", "trench", "sawtooth", "rising", "noisy", "spike", "hills",
                 "ridges"]
PLAIN_KINDS = ["level", "planar"]
SLOPE_KINDS = ["falling-slope", "rising-slope"]


class Refused(Exception):
    pass


def seabed_of(rnd, kind, water, rng):
    """(Seabed, terrain (cell, cm) or None, water, anchordepth)."""
    if kind in PLAIN_KINDS + SLOPE_KINDS + ["close"]:
        if kind in ("level", "close"):
            anchordepth = 0.0
        elif kind == "falling-slope":  # falling toward the anchor by 1 to 10 %
            anchordepth = round(water + rnd.uniform(0.01, 0.1) * rng, 3)
        elif kind == "rising-slope":
            anchordepth = round(water - rnd.uniform(0.01, 0.05) * rng, 3)
        else:
            anchordepth = round(water * (1.0 + rnd.choice([-1, 1]) * rnd.uniform(0.1, 0.3)), 3)
        ad = anchordepth if anchordepth > 0.0 else water
        far = rng + 500.0
        bed = Seabed([-10.0, far], [-(water - (ad - water) * 10.0 / rng), -(water + (ad - water) * far / rng)])
        return bed, None, water, anchordepth
    cell = rnd.choice([2.0, 2.5, 4.0, 5.0]) if kind != "noisy" else rnd.choice([2.0, 3.0])
    n = int(math.ceil(1.2 * max(rng, 1000.0 / 1.2) / cell)) + 4
    xs = (np.arange(0, n) - 1) * cell
    if kind in ("hills", "ridges"):
        depths = kind_depths(rnd, kind, xs, water, rng)
    else:
        depths = depths_for(kind, rnd, xs, water, rng)
    cm = [int(round(v * 100.0)) for v in depths]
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
    part = (0.02, 0.06) if kind == "close" else (0.1, 0.3)  # close buoys: short cables between them
    buoys = [[p, heavy(), round(rnd.uniform(*part) * rng / count, 3)] for p in pennants]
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


def lines_of(name, c, result, cable=None, coarse=None, found=None):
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
    if found is not None and len(found) > 1:
        out[-1] += " layouts=%s" % ",".join("%.6f" % v for v in found)
    return out


def layouts(c, fine):
    """The lengths of every sound layout (each buoy lifting, the anchor on the seabed) the reference
    finds from each of its starts, the one found first among them: where two exist, either may be
    the program's."""
    secs, holds = sections(c)
    y_end = -c["tug"] if c["live"] else float(c["bed"].at(c["range"]))
    lam0 = c["tension"] * 1000.0 - secs[0][0] * c["fairlead"]
    found = [fine]
    for joins, lams in _buoyed_starts(c["bed"], c["fairlead"], c["range"], y_end, c["tension"] * 1000.0, lam0,
                                      [w for w, _ in secs], [L for _, L in secs], holds):
        try:
            other = solve_cable(c["bed"], c["fairlead"], c["range"], y_end, c["tension"] * 1000.0, secs, step=0.25,
                                holds=holds, join_guess=joins, lam_guess=[lam0] + list(lams), live=c["live"])
        except (NoShape,) + FAILED:
            continue
        if min(f for _, f in other.buoys()) < 0.02 * c["tension"] * 1000.0:
            continue
        if not c["live"] and not other.contact[-2]:
            continue
        if all(abs(other.length - f.length) > 0.05 for f in found):
            found.append(other)
    return sorted(f.length for f in found)


def one_case(item):
    """The lines of one planned case and what was drawn again (as not of the kind wanted), told."""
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
        except NoShape as e:
            # No cable holds the buoys by the reference's rules: the program must not place them.
            return lines_of(name, c, "noshape%s reason=%s" % ("" if e.certain else " searched=1",
                                                                 str(e).replace(" ", "_"))), log
        except FAILED as e:
            # Told and written, not drawn again: the table shows what the reference cannot solve.
            return lines_of(name, c, "failed reason=%s" % str(e).replace(" ", "_")[:120]), log
        lifts = [f for _, f in fine.buoys()]
        margin = 0.02 * c["tension"] * 1000.0
        if refusal == "pulldown":
            if min(lifts) < -margin:
                return lines_of(name, c, "pulldown"), log
            log.append("%s: redrawn, no buoy pulls down" % name)
            continue
        if min(lifts) < margin:
            log.append("%s: redrawn, a buoy barely pulls up or pulls down" % name)
            continue
        d = [0.0] + [x for x, _ in fine.buoys()] + [c["range"]]
        if any(b - a < (5.0 if kind == "close" else 20.0) for a, b in zip(d, d[1:])):
            log.append("%s: redrawn, buoys too close" % name)
            continue
        if not live and not fine.contact[-2]:
            log.append("%s: redrawn, the anchor lifts" % name)
            continue
        try:
            found = layouts(c, fine) if kind == "close" else [fine.length]
            return lines_of(name, c, "placed", fine, coarse, found), log
        except FAILED as e:
            return lines_of(name, c, "failed reason=%s" % str(e).replace(" ", "_")[:120]), log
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
    # Buoys over crests, spikes and hills; sound layouts on seabeds falling toward the anchor and
    # rising toward it, one to five buoys; close buoys on a level seabed, where two layouts may hold.
    for k, kind in enumerate(("spike", "hills", "ridges", "plateau")):
        items.append((kind, False, 1 + k % 3, None))
        items.append((kind, k % 2 == 1, 1 + (k + 1) % 3, None))
    for count in (1, 2, 3, 4, 5, 1, 2, 3, 4, 5):
        items.append(("falling-slope", False, count, None))
    for count in (1, 3, 5):
        items.append(("rising-slope", False, count, None))
    items.append(("falling-slope", False, 2, "pulldown"))
    items.append(("falling-slope", False, 3, "behind"))
    for count in (2, 2, 3, 3, 2, 3):
        items.append(("close", False, count, None))
    return [(i,) + item for i, item in enumerate(items)]


def census_case():
    """An everyday anchor of the census (zuduzuro/bench/make_census_cases.py, case 132) that the
    program told "Buoys Cannot Be Placed" and the reference places with every buoy lifting: four
    buoys over a seabed rising 8 % toward the anchor, its ground chain on the seabed."""
    rng, water, anchordepth = 1249.652, 145.97, 43.791
    c = {"kind": "rising-slope", "live": False, "water": water, "anchordepth": anchordepth, "range": rng,
         "fairlead": 5.201, "tension": 3.856, "lower": (232.47, 479.476), "chain": (135.235, 115.911),
         "buoys": [[55.438, 9.104, 80.239], [46.412, 30.47, 43.449], [58.273, 30.758, 103.832],
                   [49.75, 17.804, 0.0]],
         "tug": None, "terrain": None}
    far = rng + 500.0
    c["bed"] = Seabed([-10.0, far], [-(water - (anchordepth - water) * 10.0 / rng),
                                     -(water + (anchordepth - water) * far / rng)])
    fine, coarse = solved(c)
    if min(f for _, f in fine.buoys()) < 0.02 * c["tension"] * 1000.0 or not fine.contact[-2]:
        raise SystemExit("the census's case is not sound by the reference")
    return lines_of("census-rising-slope-4-onbottom-placed-132", c, "placed", fine, coarse)


def main():
    with multiprocessing.Pool(3) as pool:
        results = results_and_logs = pool.map(one_case, plan(), chunksize=1)
    results.append((census_case(), []))
    out = ["# /usr/bin/python3 make_frictionless_buoys.py (in zuduzuro/tests/data)"]
    for lines, log in results:
        for line in log:
            sys.stderr.write(line + "\n")
        out.extend(lines)
    results = [l.split()[1] for l in out if l.startswith("result ")]
    redrawn = {}
    for lines, log in results_and_logs:
        for line in log:
            why = line.split(": redrawn, ")[-1]
            redrawn[why] = redrawn.get(why, 0) + 1
    tally = "%d cases: %s" % (len(results), ", ".join("%d %s" % (results.count(r), r) for r in sorted(set(results))))
    out.insert(1, "# %s; drawn again as not of the kind wanted: %s" % (
        tally, ", ".join("%d %s" % (n, r) for r, n in sorted(redrawn.items())) or "none"))
    with open("frictionless_buoys.txt", "w") as f:
        f.write("\n".join(out) + "\n")
    print(tally)


if __name__ == "__main__":
    main()
