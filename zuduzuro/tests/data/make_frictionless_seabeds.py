#!/usr/bin/env python3
"""Writes two more tables of anchor cables over a frictionless seabed, from the least-energy
reference (frictionless_cable.py), in the lines of make_frictionless_cables.py:

  planes   frictionless_planes.txt: seabeds without a terrain, straight from the water depth under
           the fairlead to the depth at anchor and falling away toward the anchor, rising toward
           it or level; one to three sections; On Bottom (some anchors close in under a taut
           cable, which lifts them) and Live; and tensions that cannot lay the cable at all.
  terrains frictionless_terrains.txt: rough terrains (dozens of small hollows in cells of 1 to
           2 m), On Bottom and Live; Live cables over terrains of every kind; and tensions too
           small for a single weight over a rough terrain.

A tension that cannot lay the cable is written as its case line, the terrain where there is one,
and "result refused=1 bound=<kgf>": no cable of least energy exists, for a reason that is certain
rather than a search that failed. Along one weight T - w*y is constant, and T >= 0 everywhere, so
from the cable's lowest point (never above the anchor) up to the fairlead the top tension is at
least the sum over the sections of weight times the height each climbs. Over a plane that stretch
climbs all the way (a hanging cable is convex and lies only along the plane), each fixed section
climbing at most its length: the least such sum, lightest sections first, is the bound, at least
w_min * (fairlead height above the anchor). For one weight it holds over any seabed, T_top =
T_anchor + w*h exactly; and over a plane falling away or level every tension above w*h lays the
cable (the touchdown moves from the fairlead to the anchor as T_anchor grows from 0), so cases
just above it are solved too.

Every single-weight cable that touches down on a plane is checked against the closed form: a
catenary from the fairlead tangent to the plane at the touchdown, with T_touchdown = T_top -
w * (rise from there to the fairlead), then lying along the plane to the anchor.

Run: /usr/bin/python3 make_frictionless_seabeds.py planes|terrains (in zuduzuro/tests/data)
"""

import functools
import math
import random
import sys

import numpy as np
import scipy.optimize

from make_frictionless_cables import (TERRAIN_KINDS, case_head, makeup, one_case, plane, sections_of, solved,
                                      terrain_seabed, write_case, write_terrain)

HEAVY = (60.0, 300.0)
LIGHT = (8.0, 40.0)
FIXED = (0.08, 0.35)
MAKEUPS = ("single", "heavy-over-light", "light-over-heavy", "three")
FAILED = (RuntimeError, ValueError, FloatingPointError, np.linalg.LinAlgError)


def least_top_tension(sections, height):
    """The least top tension that can hold sections [(w, L or None for the free one)] climbing
    `height` from the cable's lowest point: the lightest climb first, each fixed one its length."""
    total, left = 0.0, height
    for w, length in sorted(sections, key=lambda s: s[0]):
        climb = left if length is None else min(length, left)
        total += w * climb
        left -= climb
        if left <= 0.0:
            break
    return total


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
    if not live:
        tension = max(tension, 1.03 * least_top_tension(secs, fairlead + anchordepth))
    tension_t = round(tension / 1000.0, 3)
    bed = plane(water, anchordepth, rng)
    fine, coarse = solved(bed, fairlead, rng, -tug if live else -anchordepth, tension_t * 1000.0, secs)
    lands = [i for i in fine.landings() if i < len(fine.x) - 1]
    if live and not lands:
        raise RuntimeError("hangs clear")
    if not live and lands and not fine.contact[-2]:
        raise RuntimeError("touches down and lifts the anchor")
    if any(j < 0.05 * rng for j in fine.joins[:1]):
        raise RuntimeError("the fixed sections take the whole range")
    name = "%s-%s-%s-%d" % (slope_kind, mk, "live" if live else "onbottom", index)
    if not live and len(secs) == 1 and lands:
        check_single(checks, name, secs[0][0], tension_t * 1000.0, fairlead, water, anchordepth, rng, fine)
    out = []
    write_case(out, name, slope_kind, mk, tension_t, fairlead, water, anchordepth, rng, upper, lower, chain, tug,
               None, fine, coarse, live)
    return out


def bound_case(rnd, slope_kind, mk, index, refused, checks, terrain_kind=None):
    """A tension just below the certain bound (refused), or for one weight over a plane falling away
    or level just above it (solved)."""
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
        assert len(secs) == 1, "the bound over a terrain is certain for one weight only"
    y_anchor = float(bed.at(rng))
    # Alternately just below w_min * h and just below the sections' bound (the same for one weight).
    lightest = min(s[0] for s in secs) * (fairlead - y_anchor)
    bound = least_top_tension(secs, fairlead - y_anchor) if index % 2 else lightest
    if refused:
        tension_t = math.floor(bound * rnd.uniform(0.95, 0.995)) / 1000.0
        assert tension_t * 1000.0 < bound
    else:
        assert len(secs) == 1 and slope_kind in ("falling", "level") and terrain is None
        tension_t = math.ceil(bound * rnd.uniform(1.01, 1.06)) / 1000.0
    kind = slope_kind if terrain_kind is None else terrain_kind
    name = "%s-%s-%s-%s-%d" % ("refused" if refused else "justlaid", kind, mk, "onbottom", index)
    out = []
    if refused:
        out.append(case_head(name, kind, mk, tension_t, fairlead, water, anchordepth, rng, upper, lower, chain,
                             None))
        write_terrain(out, terrain)
        out.append("result refused=1 bound=%.3f" % bound)
        checks.append((name, tension_t * 1000.0, bound, lightest))
        return out
    # Hanging all but straight down from the fairlead, the cable wants shorter links.
    fine, coarse = solved(bed, fairlead, rng, y_anchor, tension_t * 1000.0, secs, steps=(0.2, 0.1))
    if not fine.contact[-2]:
        raise SystemExit("%s: lifts the anchor just above the bound" % name)
    check_single(checks, name, secs[0][0], tension_t * 1000.0, fairlead, water, anchordepth, rng, fine)
    write_case(out, name, kind, mk, tension_t, fairlead, water, anchordepth, rng, upper, lower, chain, None, None,
               fine, coarse, False)
    return out


def label(make):
    return "%s %s" % (make.func.__name__, {k: v for k, v in make.keywords.items() if k != "checks"})


def build(plan, rnd, out):
    """Each planned case drawn again until the reference settles it at both link lengths."""
    for index, make in enumerate(plan):
        for attempt in range(40):
            try:
                out.extend(make(rnd, index=index))
                break
            except FAILED as e:
                sys.stderr.write("%s: %s, again\n" % (label(make), e))
        else:
            raise SystemExit("no case for %s" % label(make))


def main():
    which = sys.argv[1] if len(sys.argv) == 2 else ""
    if which not in ("planes", "terrains"):
        raise SystemExit("usage: make_frictionless_seabeds.py planes|terrains")
    out = ["# /usr/bin/python3 make_frictionless_seabeds.py %s (in zuduzuro/tests/data)" % which]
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
                    plan.append(P(bound_case, slope_kind=slope_kind, mk=mk, refused=True, checks=checks))
        for slope_kind in ("falling", "falling", "level", "level"):
            plan.append(P(bound_case, slope_kind=slope_kind, mk="single", refused=False, checks=checks))
    else:
        rnd = random.Random(20240613)
        for mk in MAKEUPS:
            for _ in range(3):
                plan.append(P(one_case, kind="rough", mk=mk, live=False))
        # A light wire over a fixed chain at the tug's end is left out over a terrain: the reference
        # seldom finds where its join lies.
        for kind in TERRAIN_KINDS + ["rough"]:
            for mk in MAKEUPS[:2] * 2 if kind != "plateau-shallow" else ("single",) * 2:
                plan.append(P(one_case, kind=kind, mk=mk, live=True))
        for kind in ("rough", "rough", "step-down", "trench", "plateau", "rising"):
            plan.append(P(bound_case, slope_kind=None, mk="single", refused=True, checks=checks,
                                  terrain_kind=kind))
    build(plan, rnd, out)
    name = "frictionless_%s.txt" % which
    with open(name, "w") as f:
        f.write("\n".join(out) + "\n")
    cases = [l for l in out if l.startswith("case ")]
    refused = sum(1 for l in out if l.startswith("result refused"))
    print("%s: %d cases, %d laid, %d refused" % (name, len(cases), len(cases) - refused, refused))
    print("closed form, one weight over a plane: |length miss| |touchdown miss| (m)")
    for name, a, b, c in (k for k in checks if k[3] is None):
        print("  %-48s %10.6f %10.6f" % (name, a, b))
    print("refused: top tension < bound (the sections' or w_min*h) ; w_min*h (kgf)")
    for name, a, b, c in (k for k in checks if k[3] is not None):
        print("  %-48s %12.1f < %12.1f ; %12.1f" % (name, a, b, c))


if __name__ == "__main__":
    main()
