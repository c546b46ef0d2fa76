#!/usr/bin/env python3
"""Writes a file of everyday anchor cases for zuduzuro_census: what a surveyor sets up in a day's
work, drawn at random from a fixed seed, so that two builds can be run over the same cases and
compared (census_compare.py).

Kinds: planes level, falling toward the anchor (0.5 to 40 %) and rising toward it; a chain
alone, a wire alone, wire over a ground chain, chain paid out over wire at the anchor, three
sections; one to five buoys over level and sloped seabeds, some standing close together; terrains
of hills, ridges, narrow trenches (some several water depths deep), steps and random walks; On
Bottom and Live. Tensions from just above what holds the hanging cable up to several times it,
a few below it. Nothing here says what the program should make of a case: the census only tells
what changed between two builds.

Lines as the frictionless tables have them (zuduzuro/bench/Census.cpp reads them):
  case name=.. kind=.. tension=t fairlead=m water=m anchordepth=m range=m working=0.0 upper=w
       lower=w,L chain=w,L [buoy1=pennant,w,L ..] [tug=m]
  terrain <cell> <first column's easting less the fairlead's> <column depths in cm>...

Run: python3 make_census_cases.py [count] > census_cases.txt   (count 600 unless given)
"""

import math
import random
import sys

CHAIN = (60.0, 300.0)
WIRE = (6.0, 40.0)


def terrain_of(rnd, kind, water, rng):
    """(cell, depths in cm from one cell before the fairlead to 1.2 x the range) of a kind."""
    cell = rnd.choice([1.0, 2.0, 2.5, 5.0])
    n = int(math.ceil(1.2 * max(rng, 1000.0 / 1.2) / cell)) + 4
    xs = [(k - 1) * cell for k in range(n)]
    slope = rnd.choice([-1.0, 0.0, 1.0]) * rnd.uniform(0.0, 0.1) * water / rng
    d = [water + slope * x for x in xs]
    if kind == "hills":
        for _ in range(rnd.randint(1, 4)):
            at, half, high = rnd.uniform(0.1, 1.1) * rng, rnd.uniform(20.0, 0.2 * rng), rnd.uniform(0.05, 0.4) * water
            d = [v - high * max(0.0, 1.0 - ((x - at) / half) ** 2) for v, x in zip(d, xs)]
    elif kind == "ridges":
        period, high = rnd.uniform(0.05, 0.15) * rng, rnd.uniform(0.03, 0.15) * water
        start = rnd.uniform(0.2, 0.5) * rng
        d = [v - (high * abs(math.sin(math.pi * (x - start) / period)) if x > start else 0.0) for v, x in zip(d, xs)]
    elif kind == "trench":
        width = rnd.uniform(cell, 30.0)
        at = rnd.uniform(0.1, 0.9) * rng
        deep = water * rnd.choice([0.5, 1.0, 4.0, 8.0])
        d = [v + (deep if at <= x <= at + width else 0.0) for v, x in zip(d, xs)]
    elif kind == "step":
        at, drop = rnd.uniform(0.2, 0.8) * rng, rnd.choice([-1.0, 1.0]) * rnd.uniform(0.05, 0.4) * water
        d = [v + (drop if x >= at else 0.0) for v, x in zip(d, xs)]
    elif kind == "walk":
        v, out = 0.0, []
        jump = rnd.choice([0.05, 0.2, 0.5, 1.0])
        for x in xs:
            v += rnd.uniform(-jump, jump)
            out.append(v)
        d = [a + b for a, b in zip(d, out)]
    return cell, [max(100, int(round(v * 100.0))) for v in d]


def makeup(rnd, rng):
    """(upper weight, lower (w, L), ground chain (w, L)) of an everyday make-up."""
    chain = lambda: round(rnd.uniform(*CHAIN), 3)
    wire = lambda: round(rnd.uniform(*WIRE), 3)
    fixed = lambda: round(rnd.uniform(0.05, 0.3) * rng, 3)
    pick = rnd.random()
    if pick < 0.25:
        return 0.0, (chain(), 0.0), (0.0, 0.0)
    if pick < 0.4:
        return 0.0, (wire(), 0.0), (0.0, 0.0)
    if pick < 0.6:
        return 0.0, (wire(), 0.0), (chain(), fixed())
    if pick < 0.75:
        return chain(), (wire(), fixed()), (0.0, 0.0)
    if pick < 0.9:
        return wire(), (chain(), fixed()), (0.0, 0.0)
    return wire(), (chain(), fixed()), (chain(), fixed())


def one_case(rnd, index):
    water = round(rnd.choice([rnd.uniform(15.0, 80.0), rnd.uniform(60.0, 400.0)]), 2)
    rng = round(water * rnd.uniform(2.0, 10.0), 3)
    rng = min(rng, 9000.0)
    fairlead = round(rnd.uniform(-0.5, 12.0), 3)
    live = rnd.random() < 0.2
    buoys = rnd.choice([0, 0, 0, 0, 1, 2, 3, 4, 5]) if rnd.random() < 0.5 else 0
    seabed = rnd.choice(["level", "falling", "rising", "terrain", "terrain"])
    kind = seabed
    anchordepth = 0.0
    terrain = None
    if seabed == "falling":
        anchordepth = round(water + rnd.choice([0.005, 0.014, 0.03, 0.1, 0.2, 0.4]) * rnd.uniform(0.5, 1.0) * rng, 3)
    elif seabed == "rising":
        anchordepth = round(max(0.3 * water, water - rnd.uniform(0.005, 0.1) * rng), 3)
    elif seabed == "terrain":
        kind = rnd.choice(["hills", "ridges", "trench", "step", "walk"])
        terrain = terrain_of(rnd, kind, water, rng)
    upper, lower, chain = makeup(rnd, rng)
    if live:
        chain = (0.0, 0.0)
    buoy_list = []
    if buoys:
        upper, chain = 0.0, (chain if not live else (0.0, 0.0))
        close = rnd.random() < 0.3
        lower = (round(rnd.choice([rnd.uniform(*CHAIN), rnd.uniform(*WIRE)]), 3),
                 round(rnd.uniform(0.15, 0.45) * rng, 3))
        for b in range(buoys):
            part = rnd.uniform(0.03, 0.08) if close else rnd.uniform(0.08, 0.25)
            buoy_list.append((round(rnd.uniform(0.05, 0.6) * water, 3), round(rnd.uniform(*WIRE), 3),
                              round(part * rng / max(1, buoys - 1), 3)))
        buoy_list[-1] = (buoy_list[-1][0], buoy_list[-1][1], 0.0)  # the top buoy's cable is paid out
    top = buoy_list[-1][1] if buoy_list else (upper if upper > 0.0 else lower[0])
    deepest = max(water, anchordepth)
    if terrain is not None:
        deepest = max(terrain[1]) / 100.0 if kind != "trench" else water
    tension = top * (fairlead + deepest) * rnd.choice([0.7, 0.95, 1.05, 1.3, 2.0, 3.0, 5.0]) + top * rnd.uniform(0.0, 1.0) * water
    tug = -round(rnd.uniform(0.5, 5.0), 3) if live else None
    name = "%s-%s-%s-%db-%d" % (kind, "live" if live else "onbottom",
                                "upper" if upper > 0.0 else ("chain" if chain[1] > 0.0 else "lower"), buoys, index)
    head = ("case name=%s kind=%s tension=%.3f fairlead=%.3f water=%.2f anchordepth=%.3f range=%.3f working=0.0 "
            "upper=%.3f lower=%.3f,%.3f chain=%.3f,%.3f" % (name, kind, max(0.05, tension / 1000.0), fairlead, water,
                                                            anchordepth, rng, upper, lower[0], lower[1], chain[0],
                                                            chain[1]))
    for b, (p, w, L) in enumerate(buoy_list):  # buoy 1 nearest the anchor, the top one last
        head += " buoy%d=%.3f,%.3f,%.3f" % (b + 1, p, w, L)
    if tug is not None:
        head += " tug=%.3f" % tug
    lines = [head]
    if terrain is not None:
        cell, cm = terrain
        lines.append("terrain %.3f %.3f %s" % (cell, -cell, " ".join(str(c) for c in cm)))
    return lines


def main():
    count = int(sys.argv[1]) if len(sys.argv) > 1 else 600
    rnd = random.Random(20261214)
    out = ["# python3 make_census_cases.py %d (in zuduzuro/bench)" % count]
    for index in range(count):
        out.extend(one_case(rnd, index))
    sys.stdout.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
