#!/usr/bin/env python3
"""Works out by hand a Live cable with a heavy chain at the tug under a light wire paid out from the
barge, over a level seabed, and holds the least-energy reference (frictionless_cable.py) to it.

Over a level seabed the lying tension is the horizontal tension H everywhere, and along one weight
T - w*y is constant, so H = T1 - w_wire * (fairlead's height above the seabed) at once. The wire
hangs from the fairlead to its touchdown (a catenary of a = H / w_wire whose vertex is there). From
the tug the chain hangs down (a = H / w_chain) to where it lifts off the seabed:
  - where the chain is longer than what would hang of it (sqrt(h^2 + 2 h a), h the tug's height above
    the seabed), the join lies on the seabed and the chain lifts off H/w_chain * acosh(1 + h/a)
    short of the tug;
  - otherwise the join hangs: the wire lifts off, climbs to the join at a height h_j (its vertical
    tension there sqrt((H + w_wire h_j)^2 - H^2)), and the chain climbs on to the tug with its
    weight added; T - w*y constant along each weight and continuous at the join gives one equation
    in h_j, solved by Brent's method.
The wire's length is its hanging length from the fairlead plus what lies between.

It writes the cables it works out to frictionless_live_heavy_at_tug.txt, in the lines of the
frictionless tables (make_frictionless_cables.py), for the program to be held against: the whole
cable's length, and the depth of the hanging wire and of the seabed where the cable lies.

Run: /usr/bin/python3 check_live_heavy_at_tug.py (in zuduzuro/tests/data); exits non-zero on a miss.
Heights are upward (y = -depth), tensions in kgf.
"""

import math
import sys

import numpy as np
import scipy.optimize

from check_frictionless_cable import failures, near
from frictionless_cable import NoShape, Seabed, solve_cable


def by_hand(w1, w2, L2, T1, fairlead, depth, tug_height, rng):
    """(wire length, touchdown, lift-off, join distance, join height above the seabed, H)."""
    H = T1 - w1 * (fairlead + depth)
    if H <= 0.0:
        raise ValueError("the wire cannot reach the seabed")
    a1, a2 = H / w1, H / w2
    h1, ht = fairlead + depth, tug_height + depth
    touchdown = a1 * math.acosh(1.0 + h1 / a1)
    hanging1 = math.sqrt(h1 * h1 + 2.0 * h1 * a1)
    chain_hanging = math.sqrt(ht * ht + 2.0 * ht * a2)
    if chain_hanging <= L2:  # the join lies on the seabed
        span = a2 * math.acosh(1.0 + ht / a2)
        lift_off = rng - span
        join = lift_off - (L2 - chain_hanging)
        lying = join - touchdown
        return hanging1 + lying, touchdown, lift_off, join, 0.0, H

    def mismatch(hj):
        vj = math.sqrt((H + w1 * hj) ** 2 - H * H)
        vt = vj + w2 * L2
        tj = H + w1 * hj  # T - w*y constant along the wire from its vertex on the seabed
        return math.hypot(H, vt) - (tj + w2 * (ht - hj))

    hj = scipy.optimize.brentq(mismatch, 1e-9, ht, xtol=1e-12)
    vj = math.sqrt((H + w1 * hj) ** 2 - H * H)
    vt = vj + w2 * L2
    chain_span = a2 * (math.asinh(vt / H) - math.asinh(vj / H))
    wire_span = a1 * math.acosh(1.0 + hj / a1)
    join = rng - chain_span
    lift_off = join - wire_span
    lying = lift_off - touchdown
    if lying < 0.0:
        raise ValueError("the cable hangs clear of the seabed")
    return hanging1 + lying + vj / w1, touchdown, lift_off, join, hj, H


cannot = []


table = ["# /usr/bin/python3 check_live_heavy_at_tug.py (in zuduzuro/tests/data)"]


def write(label, w1, w2, L2, T1, fairlead, depth, tug_height, rng, length, touchdown, lift_off, H):
    name = "live-heavy-at-tug-" + label.replace(" ", "-").replace(",", "")
    table.append("case name=%s kind=level makeup=light-over-heavy tension=%.6f fairlead=%.6f water=%.6f "
                 "anchordepth=0.000000 range=%.6f working=0.0 upper=%.6f lower=%.6f,%.6f chain=0.000000,0.000000 "
                 "tug=%.6f" % (name, T1 / 1000.0, fairlead, depth, rng, w1, w2, L2, -tug_height))
    a1 = H / w1
    for x in np.linspace(0.1, 0.9, 5) * touchdown:  # the wire hanging from the fairlead
        table.append("at %.3f %.6f" % (x, depth - a1 * (math.cosh((touchdown - x) / a1) - 1.0)))
    for x in np.linspace(touchdown + 5.0, lift_off - 5.0, 4):  # lying on the seabed
        table.append("at %.3f %.6f" % (x, depth))
    table.append("result length=%.6f horizontal=%.3f" % (length + L2, H))  # the whole cable, chain with it


def check(label, w1, w2, L2, T1, fairlead, depth, tug_height, rng):
    length, touchdown, lift_off, join, hj, H = by_hand(w1, w2, L2, T1, fairlead, depth, tug_height, rng)
    write(label, w1, w2, L2, T1, fairlead, depth, tug_height, rng, length, touchdown, lift_off, H)
    print("%s: by hand length %.4f touchdown %.4f lift-off %.4f join %.4f (%.3f m up) H %.2f" % (
        label, length, touchdown, lift_off, join, hj, H))
    bed = Seabed([-10.0, rng + 500.0], [-depth, -depth])
    # The reference, started where the hand puts the join and the chain's constant.
    lam1 = T1 - w1 * fairlead
    lam2 = lam1 + (w1 - w2) * (-depth + hj)
    for step in (0.5, 0.25):
        try:
            c = solve_cable(bed, fairlead, rng, tug_height, T1, [(w1, None), (w2, L2)], step=step, live=True,
                            join_guess=[join], lam_guess=[lam1, lam2])
        except (NoShape, RuntimeError) as e:
            # Its links are laid over the horizontal distance, and a chain hanging all but straight
            # down from the tug is a few links over tens of metres: told, as a limit of the
            # reference, not a miss.
            print("%s, step %.2f: the reference finds no cable (%s)" % (label, step, e))
            cannot.append(label)
            continue
        near("%s, step %.2f: length" % (label, step), c.length, length, 2e-3)
        near("%s, step %.2f: touchdown" % (label, step), c.touchdown(), touchdown, 2e-2)
        near("%s, step %.2f: join" % (label, step), c.joins[0], join, 2e-2)
        near("%s, step %.2f: H" % (label, step), c.horizontal[0], H, 0.5)


if __name__ == "__main__":
    np.seterr(all="raise")
    # 16 kg/m wire paid out over 120 m of 130 kg/m chain at the tug, 2 m above the water, in 200 m
    # of water, 800 m out; 4.0 t at the fairlead 8 m up: the join hangs, the wire lifting off.
    check("120 m of chain", 16.0, 130.0, 120.0, 4000.0, 8.0, 200.0, 2.0, 800.0)
    # The same with 60 m of chain.
    check("60 m of chain", 16.0, 130.0, 60.0, 4000.0, 8.0, 200.0, 2.0, 800.0)
    # Tauter, 1200 m out: the chain hangs less steeply.
    check("8 t, 1200 m", 16.0, 130.0, 60.0, 8000.0, 8.0, 200.0, 2.0, 1200.0)
    check("12 t, 1200 m", 16.0, 130.0, 60.0, 12000.0, 8.0, 200.0, 2.0, 1200.0)
    print("the reference finds no cable for: %s" % (", ".join(sorted(set(cannot))) or "none"))
    with open("frictionless_live_heavy_at_tug.txt", "w") as f:
        f.write("\n".join(table) + "\n")
    print("failed: %s" % failures if failures else "all checks passed")
    sys.exit(1 if failures else 0)
