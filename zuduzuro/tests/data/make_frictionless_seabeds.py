#!/usr/bin/env python3
"""Writes two more tables of anchor cables over a frictionless seabed, from the least-energy
reference (frictionless_cable.py), in the lines of make_frictionless_cables.py:

  planes   frictionless_planes.txt: seabeds without a terrain, straight from the water depth under
           the fairlead to the depth at anchor and falling away toward the anchor, rising toward
           it or level; one to three sections; On Bottom (some anchors close in under a taut
           cable, which lifts them) and Live; and tensions about the weight of the lightest
           section over the fairlead's height above the anchor, which the reference lays, lays
           slack down the slope (slack=) or refuses.
  terrains frictionless_terrains.txt: rough terrains (dozens of small hollows in cells of 1 to
           2 m), On Bottom and Live; Live cables over terrains of every kind; and tensions about
           that weight for a single weight over a terrain.

Whether a cable holds is the reference's own verdict: along one weight T - w*y is constant; where
the cable lying down the seabed would take T to nothing it lies slack along the seabed to the
anchor; where a hanging stretch would, no cable holds and the case is written with "result
refused=1 reason=..", which the program must refuse. A case whose search fails is written with
"result failed=1" and counted in the table's second line.

Every single-weight cable that touches down on a plane is checked against the closed form: a
catenary from the fairlead tangent to the plane at the touchdown, with T_touchdown = T_top -
w * (rise from there to the fairlead), then lying along the plane to the anchor (slack or not, the
shape along the plane is the same).

Run: /usr/bin/python3 make_frictionless_seabeds.py planes|terrains (in zuduzuro/tests/data)
"""

import functools
import math
import random
import sys

import numpy as np
import scipy.optimize

from frictionless_cable import NoShape
from make_frictionless_cables import (FAILED, TERRAIN_KINDS, Redraw, build, case_head, header, makeup, one_case,
                                      plane, sections_of, solved, terrain_seabed, unsolved, write_case)

HEAVY = (60.0, 300.0)
LIGHT = (8.0, 40.0)
FIXED = (0.08, 0.35)
MAKEUPS = ("single", "heavy-over-light", "light-over-heavy", "three")


def plane_depth(rnd, slope_kind, water, rng):
    """The depth at anchor of a plane falling away toward the anchor, rising toward it, or level."""
    if slope_kind == "falling":
        return round(water + rnd.uniform(0.005, 0.3) * rng, 3)
    if slope_kind == "rising":
        return round(water - rnd.uniform(0.005, min(0.15, 0.65 * water / rng)) * rng, 3)
    return round(water, 3)


def closed_form_single(w, tension, fairlead, water, anchordepth, rng, near):
    """(length, touchdown) of one weight over a plane in closed form, the touchdown nearest `near`."""
    sigma = (anchordepth - water) / rng  # depth gained per metre out
    k = math.sqrt(1.0 + sigma * sigma)

    def parts(xt):
        t_td = tension - w * (fairlead + water + sigma * xt)
        h = t_td / k
        return h, (h / w) * (math.acosh(tension / h) - math.asinh(sigma)) - xt

    grid = np.linspace(1e-6, rng, 4001)
    vals = []
    for xt in grid:
        try:
            vals.append(parts(xt)[1])
        except ValueError:
            vals.append(float("nan"))
    roots = []
    for a, b, fa, fb in zip(grid[:-1], grid[1:], vals[:-1], vals[1:]):
        if np.isfinite(fa) and np.isfinite(fb) and fa * fb <= 0.0:
            roots.append(scipy.optimize.brentq(lambda x: parts(x)[1], a, b, xtol=1e-12))
    if not roots:
        return None
    xt = min(roots, key=lambda r: abs(r - near))
    h = parts(xt)[0]
    hanging = (math.sqrt(tension * tension - h * h) - h * sigma) / w
    return hanging + (rng - xt) * k, xt


def check_single(checks, name, w, tension, fairlead, water, anchordepth, rng, cable):
    want = closed_form_single(w, tension, fairlead, water, anchordepth, rng, cable.touchdown())
    if want is None:
        raise SystemExit("%s: no closed-form touchdown" % name)
    dl, dt = abs(cable.length - want[0]), abs(cable.touchdown() - want[1])
    checks.append((name, dl, dt, None))
    if dl > 2e-3 or dt > 2e-2:
        raise SystemExit("%s: closed form misses by %.4f m in length, %.4f m in touchdown" % (name, dl, dt))


def plane_case(rnd, slope_kind, mk, live, index, checks):
    water = round(rnd.uniform(30.0, 300.0), 2)
    fairlead = round(rnd.uniform(0.5, 12.0), 3)
    close = not live and rnd.random() < 0.2
    rng = round(water * (rnd.uniform(1.3, 2.5) if close else rnd.uniform(2.5, 7.0)), 3)
    anchordepth = plane_depth(rnd, slope_kind, water, rng)
    upper, lower, chain = makeup(mk, rnd, rng, live, heavy=HEAVY, light=LIGHT, fixed_part=FIXED)
    tug = -round(rnd.uniform(0.5, 5.0), 3) if live else None
    secs = sections_of(upper, lower, chain, live)
    tension = rnd.uniform(1.05, 4.0 if close else 3.0) * secs[0][0] * (fairlead + max(water, anchordepth))
    tension_t = round(tension / 1000.0, 3)
    bed = plane(water, anchordepth, rng)
    name = "%s-%s-%s-%d" % (slope_kind, mk, "live" if live else "onbottom", index)
    try:
        fine, coarse = solved(bed, fairlead, rng, -tug if live else -anchordepth, tension_t * 1000.0, secs, live=live)
    except (NoShape,) + FAILED as e:
        return unsolved(case_head(name, slope_kind, mk, tension_t, fairlead, water, anchordepth, rng, upper, lower,
                                  chain, tug), None, e)
    lands = [i for i in fine.landings() if i < len(fine.x) - 1]
    if live and not lands:
        raise Redraw("a Live cable hanging clear")
    if not live and lands and not fine.contact[-2]:
        raise Redraw("touches down and lifts the anchor")
    if any(j < 0.05 * rng for j in fine.joins[:1]):
        raise Redraw("the fixed sections take the whole range")
    if not live and len(secs) == 1 and lands:
        check_single(checks, name, secs[0][0], tension_t * 1000.0, fairlead, water, anchordepth, rng, fine)
    out = []
    write_case(out, name, slope_kind, mk, tension_t, fairlead, water, anchordepth, rng, upper, lower, chain, tug,
               None, fine, coarse, live)
    return out


def low_case(rnd, slope_kind, mk, index, checks, terrain_kind=None):
    """A tension about the lightest weight times the fairlead's height above the anchor (0.85 to 1.1
    times it): laid, laid slack down the slope, or refused, as the reference finds."""
    water = round(rnd.uniform(30.0, 300.0), 2)
    fairlead = round(rnd.uniform(0.5, 12.0), 3)
    rng = round(water * rnd.uniform(1.5, 6.0), 3)
    upper, lower, chain = makeup(mk, rnd, rng, False, heavy=HEAVY, light=LIGHT, fixed_part=FIXED)
    secs = sections_of(upper, lower, chain, False)
    terrain = None
    if terrain_kind is None:
        anchordepth = plane_depth(rnd, slope_kind, water, rng)
        bed = plane(water, anchordepth, rng)
    else:
        water = round(rnd.uniform(30.0, 90.0), 2)
        bed, terrain, water = terrain_seabed(rnd, terrain_kind, water, rng, fairlead)
        anchordepth = 0.0
    y_anchor = float(bed.at(rng))
    lightest = min(s[0] for s in secs) * (fairlead - y_anchor)
    tension_t = math.floor(lightest * rnd.uniform(0.85, 1.1)) / 1000.0
    kind = slope_kind if terrain_kind is None else terrain_kind
    name = "low-%s-%s-%s-%d" % (kind, mk, "onbottom", index)
    head = case_head(name, kind, mk, tension_t, fairlead, water, anchordepth, rng, upper, lower, chain, None)
    try:
        # Hanging all but straight down from the fairlead, the cable wants shorter links.
        fine, coarse = solved(bed, fairlead, rng, y_anchor, tension_t * 1000.0, secs, steps=(0.2, 0.1))
    except (NoShape,) + FAILED as e:
        checks.append((name, tension_t * 1000.0, lightest, type(e).__name__ + ": " + str(e)))
        return unsolved(head, terrain, e)
    if not fine.contact[-2]:
        raise Redraw("lifts the anchor")
    if len(secs) == 1 and terrain is None and fine.landings():
        check_single(checks, name, secs[0][0], tension_t * 1000.0, fairlead, water, anchordepth, rng, fine)
    out = []
    try:
        write_case(out, name, kind, mk, tension_t, fairlead, water, anchordepth, rng, upper, lower, chain, None,
                   terrain, fine, coarse, False)
    except FAILED as e:
        return unsolved(head, terrain, e)
    return out


def main():
    which = sys.argv[1] if len(sys.argv) == 2 else ""
    if which not in ("planes", "terrains"):
        raise SystemExit("usage: make_frictionless_seabeds.py planes|terrains")
    command = "# /usr/bin/python3 make_frictionless_seabeds.py %s (in zuduzuro/tests/data)" % which
    out = [command]
    checks = []
    plan = []
    P = functools.partial
    if which == "planes":
        rnd = random.Random(20240612)
        for slope_kind in ("falling", "rising", "falling", "rising", "level"):
            for mk in MAKEUPS:
                plan.append(P(plane_case, slope_kind=slope_kind, mk=mk, live=False, checks=checks))
            for mk in MAKEUPS[:3]:
                plan.append(P(plane_case, slope_kind=slope_kind, mk=mk, live=True, checks=checks))
        for slope_kind in ("falling", "rising", "level"):
            for mk in MAKEUPS:
                for _ in range(2):
                    plan.append(P(low_case, slope_kind=slope_kind, mk=mk, checks=checks))
        for slope_kind in ("falling", "falling", "level", "level"):
            plan.append(P(low_case, slope_kind=slope_kind, mk="single", checks=checks))
    else:
        rnd = random.Random(20240613)
        for mk in MAKEUPS:
            for _ in range(3):
                plan.append(P(one_case, kind="rough", mk=mk, live=False))
        for kind in TERRAIN_KINDS + ["rough"]:
            for mk in MAKEUPS[:2] * 2 if kind != "plateau-shallow" else ("single",) * 2:
                plan.append(P(one_case, kind=kind, mk=mk, live=True))
        for kind in ("rough", "rough", "step-down", "trench", "plateau", "rising"):
            plan.append(P(low_case, slope_kind=None, mk="single", checks=checks, terrain_kind=kind))
    redraws = build(plan, lambda make, index: make(rnd, index=index), out)
    name = "frictionless_%s.txt" % which
    print("%s: %d cases, %d laid, %d refused, %d failed" % ((name,) + header(out, command, redraws)))
    with open(name, "w") as f:
        f.write("\n".join(out) + "\n")
    print("closed form, one weight over a plane: |length miss| |touchdown miss| (m)")
    for name, a, b, c in (k for k in checks if k[3] is None):
        print("  %-48s %10.6f %10.6f" % (name, a, b))
    print("not laid: top tension ; lightest weight * fairlead height above the anchor (kgf) ; why")
    for name, a, b, c in (k for k in checks if k[3] is not None):
        print("  %-48s %12.1f ; %12.1f ; %s" % (name, a, b, c))


if __name__ == "__main__":
    main()
