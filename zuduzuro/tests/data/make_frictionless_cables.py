#!/usr/bin/env python3
"""Writes frictionless_cables.txt: anchor cables over seabeds of every kind, as the cable of least
energy over a frictionless seabed takes them (frictionless_cable.py), for the program's to be held
against: steps down and up, stairs, sawteeth, trenches, spikes, plateaus (some shallower than a
fairlead under water), rising and noisy seabeds, level and planar ones with and without a terrain;
one to three sections; On Bottom and Live.

Lines, as the other cable tables have them:
  case name=.. kind=.. makeup=.. tension=t fairlead=m water=m anchordepth=m range=m working=m
       upper=w lower=w,L chain=w,L [tug=m]
  terrain <cell> <first column's easting less the fairlead's> <column depths in cm>...
  at <distance> <cable depth>
  result length=m [touchdown=m | lifted=1] lands=m,.. horizontal=kgf
The section at the fairlead is paid out against the tension (an upper section when upper > 0, else
the lower one); the others keep their lengths. A Live cable ends at the tug's fairlead, "tug" m
deep (negative above the water), its lower section at the tug. An On Bottom cable that lifts its
anchor off the seabed has no touchdown: "lifted=1" in its place. Without a terrain the seabed runs
straight from the water depth under the fairlead to the depth at anchor at the range (level where
that is 0). Every case is solved twice, at links of 0.5 and 0.25 m, and must agree to 1 mm in
length and 1 cm in touchdown.

Run: /usr/bin/python3 make_frictionless_cables.py (in zuduzuro/tests/data)
"""

import math
import random

import numpy as np

from frictionless_cable import NoShape, Seabed, solve_cable

CHAIN = (90.0, 150.0)
WIRE = (8.0, 25.0)


def depths_for(kind, rnd, xs, water, rng):
    """Seabed depths (m, positive down) at distances xs for a seabed kind."""
    d = np.full(len(xs), water)
    r = rnd.uniform
    if kind == "step-down":
        at = r(0.3, 0.55) * rng
        d = np.where(xs < at, water, water + r(0.2, 0.7) * water)
    elif kind == "step-up":
        at = r(0.45, 0.7) * rng
        d = np.where(xs < at, water, water - r(0.15, 0.45) * water)
    elif kind == "stairs":
        n = rnd.randint(3, 5)
        rise = r(0.06, 0.15) * water
        for k in range(n):
            d = d + np.where(xs >= (0.2 + 0.6 * k / n) * rng, rise, 0.0)
    elif kind == "stairs-up":
        n = rnd.randint(3, 5)
        rise = r(0.05, 0.1) * water
        for k in range(n):
            d = d - np.where(xs >= (0.3 + 0.6 * k / n) * rng, rise, 0.0)
    elif kind == "sawtooth":
        period = r(0.08, 0.18) * rng
        amp = r(0.05, 0.15) * water
        d = water - amp * ((xs / period) % 1.0)
    elif kind == "trench":
        a, b = sorted([r(0.25, 0.6) * rng, r(0.25, 0.6) * rng])
        b = max(b, a + 0.08 * rng)
        d = np.where((xs > a) & (xs < b), water + r(0.2, 0.6) * water, water)
    elif kind == "spike":
        at = r(0.3, 0.7) * rng
        width = r(2.0, 15.0)
        d = water - r(0.2, 0.5) * water * np.clip(1.0 - np.abs(xs - at) / width, 0.0, 1.0)
    elif kind in ("plateau", "plateau-shallow"):
        a = r(0.3, 0.5) * rng
        b = a + r(0.1, 0.25) * rng
        top = r(0.2, 0.5) * water if kind == "plateau" else None
        d = np.where((xs >= a) & (xs <= b), top if top is not None else water, water)
    elif kind == "rising":
        d = water - r(0.1, 0.35) * water * np.clip(xs / rng, 0.0, None) ** r(1.0, 2.0)
    elif kind == "noisy":
        d = water + rnd.choice([-1.0, 1.0]) * r(0.0, 0.1) * water * xs / rng
        d = d + np.array([rnd.gauss(0.0, 0.4) for _ in xs])
    elif kind == "rough":
        # Dozens of small hollows, a metre or so deep, pocking a gently sloping seabed.
        d = water + rnd.choice([-1.0, 1.0]) * r(0.0, 0.08) * water * xs / rng
        for _ in range(rnd.randint(25, 60)):
            at, half, deep = r(0.0, 1.1 * rng), r(1.5, 8.0), r(0.2, 1.5)
            d = d + deep * np.clip(1.0 - np.abs(xs - at) / half, 0.0, 1.0)
    elif kind == "level-terrain":
        pass
    elif kind == "planar-terrain":
        d = water + rnd.choice([-1.0, 1.0]) * r(0.05, 0.25) * water * xs / rng
    else:
        raise ValueError(kind)
    return d


def makeup(name, rnd, rng, live, heavy=CHAIN, light=WIRE, fixed_part=(0.08, 0.25)):
    """(upper weight, lower (w, L), chain (w, L)) for a make-up name: heavy and light the ranges of
    the chain's and the wire's weights, fixed_part that of a fixed section's length over the range."""
    chain = lambda: round(rnd.uniform(*heavy), 3)
    wire = lambda: round(rnd.uniform(*light), 3)
    fixed = lambda: round(rnd.uniform(*fixed_part) * rng, 3)
    if name == "single":
        return 0.0, (chain() if rnd.random() < 0.5 else wire(), 0.0), (0.0, 0.0)
    if name == "heavy-over-light":
        if live or rnd.random() < 0.5:
            return chain(), (wire(), fixed()), (0.0, 0.0)
        return 0.0, (chain(), 0.0), (wire(), fixed())
    if name == "light-over-heavy":
        if live or rnd.random() < 0.5:
            return wire(), (chain(), fixed()), (0.0, 0.0)
        return 0.0, (wire(), 0.0), (chain(), fixed())
    if name == "three":
        return chain(), (wire(), fixed()), (chain(), fixed())
    raise ValueError(name)


def sections_of(upper, lower, chain, live):
    if upper > 0.0:
        s = [(upper, None), lower]
    else:
        s = [(lower[0], None)]
    if not live and chain[1] > 0.0:
        s.append(chain)
    return s


def fmt(v):
    return "%.6f" % v


class Redraw(Exception):
    """A case the reference solved that is not of the kind wanted (e.g. a Live cable hanging clear of
    the seabed where one lying on it is wanted): drawn again, and counted."""


# What the reference cannot settle is written as a case that failed, not drawn again.
FAILED = (RuntimeError, ValueError, FloatingPointError, np.linalg.LinAlgError, ZeroDivisionError)


def solved(bed, fairlead, rng, y_end, tension, sections, steps=(0.5, 0.25), live=False):
    coarse = solve_cable(bed, fairlead, rng, y_end, tension, sections, step=steps[0], live=live)
    fine = solve_cable(bed, fairlead, rng, y_end, tension, sections, step=steps[1], join_guess=coarse.joins or None,
                       start=coarse, live=live)
    if abs(coarse.length - fine.length) > 1e-3:
        raise RuntimeError("length unsettled: %.6f %.6f" % (coarse.length, fine.length))
    if (coarse.slack_from is None) != (fine.slack_from is None) or (
            fine.slack_from is not None and abs(coarse.slack_from - fine.slack_from) > 0.05):
        raise RuntimeError("slack unsettled: %s %s" % (coarse.slack_from, fine.slack_from))
    return fine, coarse


def unsolved(head, terrain, error):
    """The lines of a case the reference gives no cable for: "refused=1" where by its rules no cable
    holds (the program must refuse it), "failed=1" where its search failed (told, not checked)."""
    out = [head]
    write_terrain(out, terrain)
    reason = str(error).replace(" ", "_")[:120] or type(error).__name__
    if isinstance(error, NoShape):
        # Certain where one weight decides it; with fixed sections found by a search (searched=1).
        out.append("result refused=1 %sreason=%s" % ("" if error.certain else "searched=1 ", reason))
    else:
        out.append("result failed=1 reason=%s" % reason)
    return out


def tally(out):
    """(cases, laid, refused, failed) of a table's lines."""
    results = [l for l in out if l.startswith("result ")]
    refused = sum(1 for l in results if "refused=1" in l)
    failed = sum(1 for l in results if "failed=1" in l)
    return len(results), len(results) - refused - failed, refused, failed


def build(plan, make, out, redraws=40):
    """Each planned case, drawn again only where the reference's cable is not of the kind wanted
    (Redraw); a case the reference refuses or fails on is written as such. Returns the redraws."""
    counted = {}
    for index, item in enumerate(plan):
        for attempt in range(redraws):
            try:
                out.extend(make(item, index))
                break
            except Redraw as e:
                counted[str(e)] = counted.get(str(e), 0) + 1
        else:
            raise SystemExit("no case for %s" % (item,))
    return counted


def header(out, command, redraws):
    """The generating command and, on the next line, the table's tally and what was drawn again."""
    cases, laid, refused, failed = tally(out)
    out.insert(1, "# %d cases: %d laid, %d refused by the reference (no shape), %d the reference failed on; "
               "drawn again as not of the kind wanted: %s" % (cases, laid, refused, failed,
                                                                ", ".join("%d %s" % (n, r) for r, n in
                                                                          sorted(redraws.items())) or "none"))
    out[0] = command
    return cases, laid, refused, failed


def plane(water, anchordepth, rng):
    """The seabed without a terrain: straight from the water depth under the fairlead to the depth at
    anchor at the range (level where that is 0), carried on past both."""
    far = rng + 500.0
    ad = anchordepth if anchordepth > 0.0 else water
    return Seabed([-10.0, far], [-(water - (ad - water) * 10.0 / rng), -(water + (ad - water) * far / rng)])


def case_head(name, kind, mk, tension_t, fairlead, water, anchordepth, rng, upper, lower, chain, tug):
    head = ("case name=%s kind=%s makeup=%s tension=%s fairlead=%s water=%s anchordepth=%s range=%s working=0.0 "
            "upper=%s lower=%s,%s chain=%s,%s" % (name, kind, mk, fmt(tension_t), fmt(fairlead), fmt(water),
                                                  fmt(anchordepth), fmt(rng), fmt(upper), fmt(lower[0]),
                                                  fmt(lower[1]), fmt(chain[0]), fmt(chain[1])))
    if tug is not None:
        head += " tug=%s" % fmt(tug)
    return head


def write_terrain(out, terrain):
    if terrain is not None:
        cell, cm = terrain
        out.append("terrain %.3f %.3f %s" % (cell, -cell, " ".join(str(c) for c in cm)))


def write_case(out, name, kind, mk, tension_t, fairlead, water, anchordepth, rng, upper, lower, chain, tug,
               terrain, cable, coarse, live):
    out.append(case_head(name, kind, mk, tension_t, fairlead, water, anchordepth, rng, upper, lower, chain, tug))
    write_terrain(out, terrain)
    # The anchor end is on the seabed; the cable comes down onto it there only when it lifts it.
    lifted = not live and not cable.contact[-2]
    lands = [i for i in cable.landings() if i < len(cable.x) - 1]
    lifts = cable.lift_offs()
    ats = list(np.linspace(0.04, 0.96, 7) * rng)
    for i in lands + lifts:
        for off in (-12.0, 12.0):
            ats.append(cable.x[i] + off)
    # Midway along every stretch that hangs between two rests.
    for i in lifts:
        nxt = [j for j in lands if j > i]
        if nxt:
            ats.append(0.5 * (cable.x[i] + cable.x[nxt[0]]))
    ats = sorted(set(round(a, 3) for a in ats if 1.0 < a < rng - 1.0))
    for a in ats:
        d = cable.depth_at(a)
        if abs(d - coarse.depth_at(a)) > 0.01:
            raise RuntimeError("shape unsettled at %.3f" % a)
        out.append("at %.3f %.6f" % (a, d))
    res = "result length=%.6f" % cable.length
    if cable.slack_from is not None:
        res += " slack=%.3f" % cable.slack_from
    if lifted:
        res += " lifted=1"
    elif not live:
        td, tdc = cable.touchdown(), coarse.touchdown()
        if abs(td - tdc) > 0.01:
            raise RuntimeError("touchdown unsettled: %.4f %.4f" % (td, tdc))
        res += " touchdown=%.6f" % td
    res += " lands=%s horizontal=%.3f" % (",".join("%.3f" % cable.landing_distance(i) for i in lands) or "none",
                                            cable.horizontal[0])
    out.append(res)


def worked_cases(out):
    # A shelf at 156.56 m whose edge at 420 m falls over 5 m to 264.74 m; chain paid out over
    # 69.9 m of wire at the anchor.
    cell = 5.0
    xs = (np.arange(0, 260) - 1) * cell
    cm = [15656 if x <= 420.0 else 26474 for x in xs]
    bed = Seabed(xs, -np.array(cm) / 100.0)
    secs = [(131.6, None), (22.1, 69.9)]
    fine, coarse = solved(bed, 4.57, 783.48, float(bed.at(783.48)), 48260.0, secs)
    write_case(out, "worked-shelf", "step-down", "heavy-over-light", 48.26, 4.57, 156.56, 0.0, 783.48, 0.0,
               (131.6, 0.0), (22.1, 69.9), None, (cell, cm), fine, coarse, False)
    # A wire alone in 215.3 m of water over a plateau 46.8 m deep from 345 to 453 m.
    cell = 3.0
    xs = (np.arange(0, 400) - 1) * cell
    cm = [4680 if 345.0 <= x <= 453.0 else 21530 for x in xs]
    bed = Seabed(xs, -np.array(cm) / 100.0)
    fine, coarse = solved(bed, 1.32, 916.89, -215.3, 3450.0, [(10.35, None)])
    write_case(out, "worked-plateau", "plateau", "single", 3.45, 1.32, 215.3, 0.0, 916.89, 0.0,
               (10.35, 0.0), (0.0, 0.0), None, (cell, cm), fine, coarse, False)


TERRAIN_KINDS = ["step-down", "step-up", "stairs", "stairs-up", "sawtooth", "trench", "spike", "plateau",
                 "plateau-shallow", "rising", "noisy", "level-terrain", "planar-terrain"]
PLAIN_KINDS = ["level", "planar"]


def terrain_seabed(rnd, kind, water, rng, fairlead):
    """A terrain of a kind, a row of cells from one before the fairlead to well past the range:
    (its seabed, (cell, depths in cm), the water depth at the fairlead as the terrain has it)."""
    cell = {"noisy": lambda: rnd.choice([2.0, 3.0]), "rough": lambda: rnd.choice([1.0, 1.5, 2.0])}.get(
        kind, lambda: rnd.choice([2.0, 2.5, 4.0, 5.0]))()
    n = int(math.ceil(1.2 * max(rng, 1000.0 / 1.2) / cell)) + 4
    xs = (np.arange(0, n) - 1) * cell
    d = depths_for(kind, rnd, xs, water, rng)
    if kind == "plateau-shallow":
        d = np.where(d < water, -fairlead * rnd.uniform(0.4, 0.8), d)
    cm = [int(round(v * 100.0)) for v in d]
    return Seabed(xs, -np.array(cm) / 100.0), (cell, cm), cm[1] / 100.0


def one_case(rnd, kind, mk, live, index):
    water = round(rnd.uniform(40.0, 250.0), 2)
    rng = round(water * rnd.uniform(3.0, 6.0), 3)
    fairlead = round(rnd.uniform(0.5, 12.0), 3)
    if kind == "plateau-shallow":
        fairlead = -round(rnd.uniform(0.3, 0.6) * water, 3)  # under water
    if kind == "rough":  # in shallow water, where a metre of hollow tells
        water = round(rnd.uniform(30.0, 90.0), 2)
        rng = round(water * rnd.uniform(2.5, 5.0), 3)
    upper, lower, chain = makeup(mk, rnd, rng, live)
    tug = -round(rnd.uniform(0.5, 5.0), 3) if live else None
    terrain = None
    if kind in PLAIN_KINDS:
        anchordepth = 0.0 if kind == "level" else round(water * (1.0 + rnd.choice([-1, 1]) * rnd.uniform(0.1, 0.3)), 3)
        bed = plane(water, anchordepth, rng)
    else:
        bed, terrain, water = terrain_seabed(rnd, kind, water, rng, fairlead)
        anchordepth = 0.0
    y_end = -tug if live else float(bed.at(rng))
    secs = sections_of(upper, lower, chain, live)
    wmax = max(s[0] for s in secs)
    deepest = -float(np.min(bed.at(np.linspace(0.0, rng, 400))))
    if live and mk == "light-over-heavy":
        # The wire at the barge holds the chain at the tug's end down only when it is not much
        # tauter than its own weight over the depth.
        tension = secs[0][0] * (fairlead + deepest) * rnd.uniform(1.05, 2.5)
    else:
        tension = wmax * (fairlead + deepest) + wmax * rnd.uniform(0.4, 2.5) * water
    tension_t = round(tension / 1000.0, 3)
    name = "%s-%s-%s-%d" % (kind, mk, "live" if live else "onbottom", index)
    head = case_head(name, kind, mk, tension_t, fairlead, water, anchordepth, rng, upper, lower, chain, tug)
    try:
        fine, coarse = solved(bed, fairlead, rng, y_end, tension_t * 1000.0, secs, live=live)
    except (NoShape,) + FAILED as e:
        return unsolved(head, terrain, e)
    if not live and (not fine.landings() or not fine.contact[-2]):
        raise Redraw("no touchdown, or the anchor lifted")
    if live and not fine.landings():
        raise Redraw("a Live cable hanging clear")
    if any(j < 0.05 * rng for j in fine.joins[:1]):
        raise Redraw("the fixed sections take the whole range")
    out = []
    try:
        write_case(out, name, kind, mk, tension_t, fairlead, water, anchordepth, rng, upper, lower, chain, tug,
                   terrain, fine, coarse, live)
    except FAILED as e:
        return unsolved(head, terrain, e)
    return out


def main():
    rnd = random.Random(20240611)
    out = ["# /usr/bin/python3 make_frictionless_cables.py (in zuduzuro/tests/data)"]
    worked_cases(out)
    plan = []
    for kind in TERRAIN_KINDS + PLAIN_KINDS:
        for mk in ("single", "heavy-over-light", "light-over-heavy", "three"):
            plan.append((kind, mk, False))
        for mk in ("single", "heavy-over-light") if kind != "plateau-shallow" else ("single",):
            plan.append((kind, mk, True))
    redraws = build(plan, lambda item, index: one_case(rnd, *item, index), out)
    print("frictionless_cables.txt: %d cases, %d laid, %d refused, %d failed" % header(out, out[0], redraws))
    with open("frictionless_cables.txt", "w") as f:
        f.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
