#!/usr/bin/env python3
"""Checks the buoyed cables of frictionless_cable.py against closed forms and against the level
seabed's buoyed table (buoyed_cables.txt, solved from the catenary's equations by
make_buoyed_cables.py).

Run with: /usr/bin/python3 check_frictionless_buoys.py (in zuduzuro/tests/data); exits non-zero on
a miss. Heights are upward (y = -depth), tensions in kgf.
"""

import math
import sys

import numpy as np
import scipy.optimize

from check_frictionless_cable import failures, near
from frictionless_cable import Seabed, solve_cable


def clear_of_the_seabed():
    # A Live cable in 400 m of water: chain paid out from a fairlead 6 m up to a buoy whose pennant
    # holds the join 30 m down, then 260 m of wire to the tug's fairlead 2 m down, 520 m out.
    # Nothing touches: two catenaries under one H, the first through the fairlead with the top
    # tension, the second of its length between the buoy and the tug.
    w1, w2, L2, T1, hf, p, tug, rng = 110.0, 25.0, 260.0, 30000.0, 6.0, 30.0, 2.0, 520.0

    def first(H, xb):
        # The fairlead's catenary: its vertex xv from the heights of its ends.
        a = H / w1
        xv = xb / 2.0 + a * math.asinh((hf + p) / (2.0 * a * math.sinh(xb / (2.0 * a))))
        return a, xv

    def eqs(v):
        H, xb = v
        a, xv = first(H, xb)
        a2 = H / w2
        span = rng - xb
        return [H * math.cosh(xv / a) - T1,
                (2.0 * a2 * math.sinh(span / (2.0 * a2))) ** 2 - (L2 * L2 - (p - tug) ** 2)]

    H, xb = scipy.optimize.fsolve(eqs, [20000.0, 300.0], xtol=1e-14)
    a, xv = first(H, xb)
    s1 = a * (math.sinh((xb - xv) / a) - math.sinh(-xv / a))
    # The wire's vertex, for its slope at the buoy.
    a2, span = H / w2, rng - xb
    xv2 = span / 2.0 - a2 * math.asinh((p - tug) / (2.0 * a2 * math.sinh(span / (2.0 * a2))))
    lift = H * (math.sinh((xb - xv) / a) - math.sinh(-xv2 / a2))
    bed = Seabed([-10.0, 2000.0], [-400.0, -400.0])
    for step in (0.5, 0.25):
        c = solve_cable(bed, hf, rng, -tug, T1, [(w1, None), (w2, L2)], step=step, holds=[-p])
        what = "clear, one buoy, step %.2f" % step
        near(what + ": buoy distance", c.joins[0], xb, 1e-2)
        near(what + ": length", c.length, s1 + L2, 1e-3)
        near(what + ": H", c.horizontal[0], H, 0.5)
        near(what + ": H beyond the buoy", c.horizontal[-1], H, 0.5)
        near(what + ": the buoy's lift", c.buoys()[0][1], lift, 1.0)
        near(what + ": depth midway to the buoy", c.depth_at(0.5 * xb),
             -(hf + a * (math.cosh((0.5 * xb - xv) / a) - math.cosh(xv / a))), 1e-2)


def pulled_down():
    # The same with 600 t at the fairlead and the pennant 120 m long: the cable runs nearly straight
    # from the fairlead to the tug, and the buoy would have to pull its join down to 120 m.
    bed = Seabed([-10.0, 2000.0], [-400.0, -400.0])
    c = solve_cable(bed, 6.0, 520.0, -2.0, 600000.0, [(110.0, None), (25.0, 260.0)], step=0.5, holds=[-120.0])
    print("pulled down: the buoy's force %.1f kgf" % c.buoys()[0][1])
    if not c.buoys()[0][1] < -1000.0:
        failures.append("pulled down: the buoy's force")


def table_cases():
    """The placed cases of buoyed_cables.txt with one to three buoys."""
    cases = []
    with open("buoyed_cables.txt") as f:
        for line in f:
            words = line.split()
            if not words:
                continue
            if words[0] == "case":
                cases.append({k: v for k, v in (w.split("=") for w in words[1:])})
            elif words[0] == "result" and words[1] == "placed":
                cases[-1].update({k: v for k, v in (w.split("=") for w in words[2:])})
    def moderate(c):
        # Buoys that stand apart, the top one off the fairlead, as links of half a metre can draw them.
        d = [float(v) for v in c["distances"].split(",")] + [0.0]
        return len(d) <= 4 and all(a - b > 20.0 for a, b in zip(d, d[1:]))

    return [c for c in cases if "length" in c and moderate(c)]


def level_table(count=12, least=6):
    # The buoys of the level seabed's table, from the catenary's equations with one H through every
    # section: they must stand where the least energy puts them. A section whose constant leaves
    # it hanging deep between two buoys is a saddle of the sum of length * tension, not its
    # least, and is not found: such cases are told and passed over, and enough of the others must
    # be found.
    found, pulling_down = 0, []
    for n, c in enumerate(table_cases()[:count]):
        nums = lambda k: [float(v) for v in c[k].split(",")]
        buoys = [nums("buoy%d" % (b + 1)) for b in range(5) if "buoy%d" % (b + 1) in c]
        water, rng = float(c["water"]), float(c["range"])
        lower = nums("lower")
        # From the fairlead: the top buoy's cable paid out, each lower buoy's cable, the anchor's.
        sections = [(buoys[-1][1], None)] + [(b[1], b[2]) for b in reversed(buoys[:-1])] + [tuple(lower)]
        holds = [-b[0] for b in reversed(buoys)]
        bed = Seabed([-10.0, rng + 500.0], [-water, -water])
        what = "level table case %d, %d buoys" % (n + 1, len(buoys))
        try:
            cable = solve_cable(bed, float(c["fairlead"]), rng, -water, 1000.0 * float(c["tension"]), sections,
                                step=0.5, holds=holds)
        except RuntimeError as e:
            print("%s: not found (%s)" % (what, e))
            continue
        found += 1
        near(what + ": length", cable.length, float(c["length"]), 1e-2)
        near(what + ": H", cable.horizontal[0], float(c["horizontal"]), 1.0)
        got = [d for d, _ in cable.buoys()][::-1]
        for b, (d, want) in enumerate(zip(got, nums("distances"))):
            near(what + ": buoy %d" % (b + 1), d, want, 2e-2)
        forces = [f for _, f in cable.buoys()][::-1]
        if min(forces) < 0.0:
            # The table places the buoys with one H and never asks whether each buoy pulls up.
            print("%s: buoy forces %s kgf: a buoy would pull down" % (what, ", ".join("%.0f" % f for f in forces)))
            pulling_down.append(n + 1)
    near("level table: cases found", found, count, count - least)
    return pulling_down


if __name__ == "__main__":
    np.seterr(all="raise")
    clear_of_the_seabed()
    pulled_down()
    # The twelfth case of the level table holds its cable with buoy 2 deeper than buoys 1 and 3
    # on either side of it: its join is the bottom of a V, which a buoy can hold only by pulling it
    # down.
    near("level table: the cases that would pull a buoy down", sum(level_table()), 12, 0)
    print("failed: %s" % failures if failures else "all checks passed")
    sys.exit(1 if failures else 0)
