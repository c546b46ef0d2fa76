#!/usr/bin/env python3
"""Writes frictionless_kinds.txt: anchor cables of the kinds a surveyor meets that the other tables
did not hold, from the least-energy reference (frictionless_cable.py), in the lines of
make_frictionless_cables.py:

  slack-plane, slack-terrain  chains (alone, over wire, under wire) lying down a seabed falling
                     toward the anchor by 1 to 40 %, under a tension that runs out on the way:
                     the chain lies slack along the seabed from there to the anchor (slack=).
  deep-trench-span   a trench 5 to 15 m wide and 2 to 9 water depths deep under the hanging span,
                     where the cable without it passes at least 20 m above the seabed;
  deep-trench-lying  the same under the cable lying on the seabed, which bridges it. Either way
                     the cable is the one without the trench but for its sag over the gap (checked here to 1 cm).
  live-light-over-heavy  Live over a terrain, a light wire paid out over a heavy chain at the tug.
  lie-then-hang      a slope the cable lies along, up or down, to a brink it hangs from.
  ridges, hills      ridges in a row, and rounded hills, On Bottom and Live.

A case the reference refuses is written "result refused=1" (searched=1 where fixed sections were
searched for), one it fails on "result failed=1"; the table's second line counts them. A single weight slack down a plane is held to the tangent
catenary's closed form (make_frictionless_seabeds.check_single).

Run: /usr/bin/python3 make_frictionless_kinds.py (in zuduzuro/tests/data)
"""

import math
import random

import numpy as np

from frictionless_cable import NoShape, Seabed
from make_frictionless_cables import (FAILED, Redraw, build, case_head, header, makeup, plane, sections_of, solved,
                                      unsolved, write_case)
from make_frictionless_seabeds import check_single

CHECKS = []  # (name, |length miss|, |touchdown miss|) of one weight against the closed form


def grid(rng, cell):
    n = int(math.ceil(1.2 * max(rng, 1000.0 / 1.2) / cell)) + 4
    return (np.arange(0, n) - 1) * cell


def as_terrain(xs, depths):
    cm = [int(round(v * 100.0)) for v in depths]
    return Seabed(xs, -np.array(cm) / 100.0), (float(xs[1] - xs[0]), cm), cm[1] / 100.0


def kind_depths(rnd, kind, xs, water, rng):
    r = rnd.uniform
    if kind == "slack-terrain":
        return water + r(0.01, 0.4) * np.clip(xs, 0.0, None)
    if kind == "lie-then-hang":
        a = r(0.15, 0.3) * rng
        b = a + r(0.2, 0.35) * rng
        climb = rnd.choice([-1.0, 1.0]) * r(0.1, 0.3) * water
        d = np.where(xs < a, water, water - climb * np.clip((xs - a) / (b - a), 0.0, 1.0))
        # Beyond the brink the seabed drops back below where the slope began.
        return np.where(xs > b, water + r(0.1, 0.4) * water, d)
    if kind == "ridges":
        start, period, high = r(0.2, 0.45) * rng, r(0.04, 0.1) * rng, r(0.05, 0.2) * water
        phase = ((xs - start) / period) % 1.0
        ridge = high * (1.0 - np.abs(2.0 * phase - 1.0))
        return water - np.where((xs > start) & (xs < start + 5.0 * period), ridge, 0.0)
    if kind == "hills":
        d = np.full(len(xs), water)
        for _ in range(rnd.randint(1, 3)):
            at, half, high = r(0.25, 0.9) * rng, r(15.0, 0.12 * rng), r(0.1, 0.45) * water
            d = d - high * np.clip(1.0 - ((xs - at) / half) ** 2, 0.0, None)
        return d
    if kind == "live-light-over-heavy":
        return water + rnd.choice([-1.0, 0.0, 1.0]) * r(0.0, 0.15) * water * xs / rng
    raise ValueError(kind)


def slack_case(rnd, kind, mk, index):
    """A make-up lying down a falling seabed, its lying tension running out before the anchor."""
    water = round(rnd.uniform(30.0, 250.0), 2)
    rng = round(water * rnd.uniform(2.5, 7.0), 3)
    fairlead = round(rnd.uniform(0.5, 12.0), 3)
    upper, lower, chain = makeup(mk, rnd, rng, False, heavy=(60.0, 300.0), light=(8.0, 40.0),
                                 fixed_part=(0.08, 0.3))
    secs = sections_of(upper, lower, chain, False)
    terrain = None
    if kind == "slack-plane":
        anchordepth = round(water + rnd.choice([0.01, 0.014, 0.03, 0.1, 0.2, 0.4]) * rnd.uniform(0.7, 1.0) * rng, 3)
        bed = plane(water, anchordepth, rng)
    else:
        cell = rnd.choice([2.0, 2.5, 5.0])
        xs = grid(rng, cell)
        bed, terrain, water = as_terrain(xs, kind_depths(rnd, kind, xs, water, rng))
        anchordepth = 0.0
    y_anchor = float(bed.at(rng))
    top = secs[0][0]
    # Between what holds the hanging cable to the seabed under the fairlead and what would keep
    # the lying cable taut to the anchor.
    low, high = top * (fairlead + water), top * (fairlead - y_anchor)
    tension_t = round(rnd.uniform(low + 0.1 * (high - low), high - 0.05 * (high - low)) / 1000.0, 3)
    name = "%s-%s-onbottom-%d" % (kind, mk, index)
    head = case_head(name, kind, mk, tension_t, fairlead, water, anchordepth, rng, upper, lower, chain, None)
    try:
        # Slack, the cable hangs steeply from the fairlead: shorter links.
        fine, coarse = solved(bed, fairlead, rng, y_anchor, tension_t * 1000.0, secs, steps=(0.25, 0.125))
    except (NoShape,) + FAILED as e:
        return unsolved(head, terrain, e)
    if not fine.contact[-2]:
        raise Redraw("lifts the anchor")
    if kind == "slack-plane" and len(secs) == 1 and fine.landings():
        # Slack or taut, one weight lies along the plane: the tangent catenary's closed form holds.
        check_single(CHECKS, name, secs[0][0], tension_t * 1000.0, fairlead, water, anchordepth, rng, fine)
    out = []
    try:
        write_case(out, name, kind, mk, tension_t, fairlead, water, anchordepth, rng, upper, lower, chain, None,
                   terrain, fine, coarse, False)
    except FAILED as e:
        return unsolved(head, terrain, e)
    return out


def trench_case(rnd, kind, mk, live, index):
    """A narrow trench, several water depths deep, where the cable does not reach: under the hanging
    span or under the cable lying on the seabed. The cable is solved without it and with it, and
    the two must agree."""
    water = round(rnd.uniform(40.0, 250.0), 2)
    rng = round(water * rnd.uniform(3.0, 6.0), 3)
    fairlead = round(rnd.uniform(0.5, 12.0), 3)
    upper, lower, chain = makeup(mk, rnd, rng, live)
    secs = sections_of(upper, lower, chain, live)
    tug = -round(rnd.uniform(0.5, 5.0), 3) if live else None
    cell = rnd.choice([2.0, 2.5, 4.0, 5.0])
    xs = grid(rng, cell)
    slope = rnd.choice([-1.0, 0.0, 1.0]) * rnd.uniform(0.0, 0.1) * water / rng
    depths = water + slope * np.clip(xs, 0.0, None)
    bed, _, water = as_terrain(xs, depths)
    wmax = max(s[0] for s in secs)
    tension_t = round((wmax * (fairlead + float(np.max(depths[: len(xs) // 2]))) + wmax * rnd.uniform(0.4, 2.5) * water)
                      / 1000.0, 3)
    y_end = -tug if live else float(bed.at(rng))
    try:
        plain, _ = solved(bed, fairlead, rng, y_end, tension_t * 1000.0, secs, live=live)
    except (NoShape,) + FAILED:
        raise Redraw("no cable without the trench")
    gap = plain.y - bed.at(plain.x)
    if kind == "deep-trench-span":
        # Where the cable without the trench is at least 20 m above the seabed for 40 m about.
        clear = [x for x in np.arange(20.0, rng - 20.0, cell)
                 if np.min(np.interp(np.linspace(x - 20.0, x + 35.0, 56), plain.x, gap)) > 20.0]
    else:
        clear = [x for x in np.arange(20.0, rng - 30.0, cell)
                 if np.max(np.interp(np.linspace(x - 5.0, x + 20.0, 26), plain.x, gap)) < 1e-6]
    if not clear:
        raise Redraw("no place for the trench")
    at = rnd.choice(clear)
    cells = rnd.randint(1, 3)
    deep = water * rnd.uniform(2.0, 9.0)
    near = np.argmin(np.abs(xs - at))
    depths = depths.copy()
    depths[near:near + cells] += deep
    bed, terrain, water = as_terrain(xs, depths)
    mk_name = "%s-%s-%s-%d" % (kind, mk, "live" if live else "onbottom", index)
    head = case_head(mk_name, kind, mk, tension_t, fairlead, water, 0.0, rng, upper, lower, chain, tug)
    try:
        fine, coarse = solved(bed, fairlead, rng, y_end, tension_t * 1000.0, secs, live=live)
    except (NoShape,) + FAILED as e:
        return unsolved(head, terrain, e)
    if abs(fine.length - plain.length) > 0.01:
        raise SystemExit("%s: the trench the cable does not reach moves it by %.4f m" % (
            mk_name, fine.length - plain.length))
    out = []
    try:
        write_case(out, mk_name, kind, mk, tension_t, fairlead, water, 0.0, rng, upper, lower, chain, tug, terrain,
                   fine, coarse, live)
    except FAILED as e:
        return unsolved(head, terrain, e)
    return out


def terrain_case(rnd, kind, mk, live, index):
    """Live light over heavy, a slope lain along to a brink, ridges in a row, hills."""
    water = round(rnd.uniform(40.0, 250.0), 2)
    rng = round(water * rnd.uniform(3.0, 6.0), 3)
    fairlead = round(rnd.uniform(0.5, 12.0), 3)
    upper, lower, chain = makeup(mk, rnd, rng, live)
    secs = sections_of(upper, lower, chain, live)
    tug = -round(rnd.uniform(0.5, 5.0), 3) if live else None
    cell = rnd.choice([2.0, 2.5, 4.0, 5.0])
    xs = grid(rng, cell)
    bed, terrain, water = as_terrain(xs, kind_depths(rnd, kind, xs, water, rng))
    deepest = -float(np.min(bed.at(np.linspace(0.0, rng, 400))))
    if live and mk == "light-over-heavy":
        tension = secs[0][0] * (fairlead + deepest) * rnd.uniform(1.05, 2.5)
    else:
        wmax = max(s[0] for s in secs)
        tension = wmax * (fairlead + deepest) + wmax * rnd.uniform(0.3, 2.0) * water
    tension_t = round(tension / 1000.0, 3)
    name = "%s-%s-%s-%d" % (kind, mk, "live" if live else "onbottom", index)
    head = case_head(name, kind, mk, tension_t, fairlead, water, 0.0, rng, upper, lower, chain, tug)
    y_end = -tug if live else float(bed.at(rng))
    try:
        fine, coarse = solved(bed, fairlead, rng, y_end, tension_t * 1000.0, secs, live=live)
    except (NoShape,) + FAILED as e:
        return unsolved(head, terrain, e)
    if not live and not fine.contact[-2]:
        raise Redraw("lifts the anchor")
    if live and not fine.landings():
        raise Redraw("a Live cable hanging clear")
    out = []
    try:
        write_case(out, name, kind, mk, tension_t, fairlead, water, 0.0, rng, upper, lower, chain, tug, terrain,
                   fine, coarse, live)
    except FAILED as e:
        return unsolved(head, terrain, e)
    return out


def main():
    rnd = random.Random(20261214)
    command = "# /usr/bin/python3 make_frictionless_kinds.py (in zuduzuro/tests/data)"
    out = [command]
    plan = []
    for kind in ("slack-plane", "slack-terrain"):
        for mk in ("single", "single", "heavy-over-light", "light-over-heavy", "three") * 2:
            plan.append(lambda index, kind=kind, mk=mk: slack_case(rnd, kind, mk, index))
    for kind in ("deep-trench-span", "deep-trench-lying"):
        for mk, live in (("single", False), ("heavy-over-light", False), ("light-over-heavy", False),
                         ("single", True), ("single", False), ("heavy-over-light", True)):
            plan.append(lambda index, kind=kind, mk=mk, live=live: trench_case(rnd, kind, mk, live, index))
    for _ in range(6):
        plan.append(lambda index: terrain_case(rnd, "live-light-over-heavy", "light-over-heavy", True, index))
    for kind in ("lie-then-hang", "ridges", "hills"):
        for mk, live in (("single", False), ("heavy-over-light", False), ("light-over-heavy", False),
                         ("three", False), ("single", True), ("heavy-over-light", True)):
            plan.append(lambda index, kind=kind, mk=mk, live=live: terrain_case(rnd, kind, mk, live, index))
    redraws = build(plan, lambda make, index: make(index), out)
    print("frictionless_kinds.txt: %d cases, %d laid, %d refused, %d failed" % header(out, command, redraws))
    print("closed form, one weight lying (slack or taut) down a plane: |length miss| |touchdown miss| (m)")
    for name, a, b, _ in CHECKS:
        print("  %-48s %10.6f %10.6f" % (name, a, b))
    with open("frictionless_kinds.txt", "w") as f:
        f.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
