#!/usr/bin/env python3
"""Checks frictionless_cable.py against shapes known in closed form, and prints two worked cables.

Run with: /usr/bin/python3 check_frictionless_cable.py (in zuduzuro/tests/data); exits non-zero on
a miss. Heights are upward (y = -depth), tensions in kgf.
"""

import math
import sys

import numpy as np
import scipy.optimize

from frictionless_cable import NoShape, Seabed, solve_cable

failures = []


def near(what, got, want, tol):
    ok = abs(got - want) <= tol
    print("%-52s %14.4f %14.4f %s" % (what, got, want, "ok" if ok else "MISS"))
    if not ok:
        failures.append(what)


def level_single():
    # A chain from a fairlead 5 m above water over 150 m of water, 40 t at the top.
    w, T1, hf, depth, rng = 120.0, 40000.0, 5.0, 150.0, 900.0
    bed = Seabed([-10.0, 2000.0], [-depth, -depth])
    H = T1 - w * (hf + depth)
    a = H / w
    xt = a * math.acosh(T1 / H)
    length = math.sqrt(T1 * T1 - H * H) / w + rng - xt
    for step in (1.0, 0.5):
        c = solve_cable(bed, hf, rng, -depth, T1, [(w, None)], step=step)
        near("level, one weight, step %.1f: length" % step, c.length, length, 1e-3)
        near("level, one weight, step %.1f: touchdown" % step, c.touchdown(), xt, 1e-2)
        near("level, one weight, step %.1f: H at fairlead" % step, c.horizontal[0], H, 0.5)
        xs = np.linspace(20.0, xt - 5.0, 5)
        worst = max(abs(c.depth_at(x) - (depth - a * (math.cosh((xt - x) / a) - 1.0))) for x in xs)
        near("level, one weight, step %.1f: worst depth miss" % step, worst, 0.0, 1e-2)


def level_two_hanging_join():
    # Heavy chain paid out over 120 m of light wire at the anchor, 60 m of the wire hanging: the
    # join is in the water. Closed form: with s2 the wire's hanging length, H and the chain's
    # hanging length s1 follow from T1^2 = H^2 + (w2 s2 + w1 s1)^2 and the tension at the join,
    # T1 = Tj + w1 (h - yj); the range is then the two spans and the wire lying.
    w1, w2, L2, s2, T1, hf, depth = 100.0, 20.0, 120.0, 60.0, 30000.0, 3.0, 200.0
    h = hf + depth

    def eqs(v):
        H, s1 = v
        tj = math.hypot(H, w2 * s2)
        yj = (tj - H) / w2  # join height over the seabed
        return [T1 - tj - w1 * (h - yj), T1 ** 2 - H ** 2 - (w2 * s2 + w1 * s1) ** 2]

    H, s1 = scipy.optimize.fsolve(eqs, [10000.0, 250.0], xtol=1e-14)
    x1 = H / w1 * (math.asinh((w2 * s2 + w1 * s1) / H) - math.asinh(w2 * s2 / H))
    x2 = H / w2 * math.asinh(w2 * s2 / H)
    rng = x1 + x2 + L2 - s2
    bed = Seabed([-10.0, 2000.0], [-depth, -depth])
    c = solve_cable(bed, hf, rng, -depth, T1, [(w1, None), (w2, L2)], step=0.5)
    near("level, chain over wire: length", c.length, s1 + L2, 1e-3)
    near("level, chain over wire: join distance", c.joins[0], x1, 1e-2)
    near("level, chain over wire: touchdown", c.touchdown(), x1 + x2, 1e-2)
    near("level, chain over wire: H", c.horizontal[0], H, 0.5)


def worked_shelf():
    # A shelf at 156.56 m falling over 5 m to 264.74 m at 420 m; chain paid out over 69.9 m of
    # wire at the anchor, 783.48 m out; 48.26 t. The fairlead 4.57 m above the water gives the
    # touchdown at 243.09 m.
    bed = Seabed([-5.0, 420.0, 425.0, 2000.0], [-156.56, -156.56, -264.74, -264.74])
    c = solve_cable(bed, 4.57, 783.48, -264.74, 48260.0, [(131.6, None), (22.1, 69.9)], step=0.5)
    lands = c.landings()
    print("shelf: touchdown %.3f H1 %.1f  landings %s  H2 %.1f  length %.3f" % (
        c.touchdown(), c.horizontal[0], [round(c.landing_distance(i), 3) for i in lands],
        c.horizontal[lands[-1]], c.length))
    H1 = 48260.0 - 131.6 * (4.57 + 156.56)
    near("shelf: touchdown (closed form on the shelf)", c.touchdown(), H1 / 131.6 * math.acosh(48260.0 / H1), 0.01)
    near("shelf: H1", c.horizontal[0], H1, 0.5)
    near("shelf: landing on the deep seabed", c.landing_distance(lands[-1]), 554.3, 0.05)
    near("shelf: length", c.length, 890.92, 0.01)
    fine = solve_cable(bed, 4.57, 783.48, -264.74, 48260.0, [(131.6, None), (22.1, 69.9)], step=0.25)
    near("shelf: length, step 0.25", fine.length, c.length, 1e-3)
    near("shelf: landing, step 0.25", fine.landing_distance(fine.landings()[-1]), c.landing_distance(lands[-1]), 1e-2)
    # |T| carries over the edge: beyond it H2 = H1 - w * drop, exactly.
    near("shelf: H2 = H1 - w*(264.74-156.56)", c.horizontal[lands[-1]], c.horizontal[0] - 131.6 * 108.18, 1.0)
    return c


def worked_plateau():
    # Wire alone in 215.3 m of water over a plateau 46.8 m deep from 345 to 453 m; 3.45 t; the
    # fairlead 1.32 m above the water (H beyond the plateau 1208 kgf), the anchor 916.89 m out.
    bed = Seabed([-5.0, 344.999, 345.0, 453.0, 453.001, 2000.0], [-215.3, -215.3, -46.8, -46.8, -215.3, -215.3])
    c = solve_cable(bed, 1.32, 916.89, -215.3, 3450.0, [(10.35, None)], step=0.5)
    lands = c.landings()
    print("plateau: landings %s  H first %.1f  H last %.1f  length %.3f" % (
        [round(c.landing_distance(i), 3) for i in lands], c.horizontal[0], c.horizontal[-1], c.length))
    near("plateau: H beyond the far edge", c.horizontal[-1], 3450.0 - 10.35 * (1.32 + 215.3), 1.0)
    near("plateau: landing beyond it", c.landing_distance(lands[-1]), 633.0, 0.05)
    near("plateau: length", c.length, 1029.99, 0.01)
    fine = solve_cable(bed, 1.32, 916.89, -215.3, 3450.0, [(10.35, None)], step=0.25)
    near("plateau: length, step 0.25", fine.length, c.length, 1e-3)
    return c


def slack_down_a_plane():
    # A seabed falling 5 % toward the anchor from 100 m under the fairlead (5 m up), the anchor 600 m
    # out. Along one weight T - w*y is constant, so lying down the plane the tension runs out where
    # the seabed is T1/w below the fairlead; the cable lies slack from there to the anchor.
    bed = Seabed([-10.0, 1100.0], [-(100.0 - 0.05 * 10.0), -(100.0 + 0.05 * 1100.0)])
    end = float(bed.at(600.0))
    c = solve_cable(bed, 5.0, 600.0, end, 12000.0, [(100.0, None)], step=0.5)
    near("slack, one weight: where it runs out", c.slack_from, (12000.0 / 100.0 - 5.0 - 100.0) / 0.05,
         1e-2)
    near("slack, one weight: the anchor's pull", c.tension[-1], 0.0, 1e-9)
    # Wire paid out over 150 m of chain at the anchor: the wire's tension at the join, which lies
    # 150 m of seabed back from the anchor, runs out down the chain at w_chain * 5 % a metre.
    c = solve_cable(bed, 5.0, 600.0, end, 3000.0, [(20.0, None), (100.0, 150.0)], step=0.5)
    join = 600.0 - 150.0 / math.sqrt(1.0 + 0.05 ** 2)
    t_join = 3000.0 - 20.0 * (5.0 + 100.0 + 0.05 * join)
    near("slack, wire over chain: the join", c.joins[0], join, 1e-6)
    near("slack, wire over chain: where it runs out", c.slack_from, join + t_join / (100.0 * 0.05), 0.05)
    # Below what holds the wire hanging to the seabed under the fairlead no cable holds.
    try:
        solve_cable(bed, 5.0, 600.0, end, 100.0 * 104.0, [(100.0, None)], step=0.5)
        failures.append("slack: too little tension laid")
    except NoShape as e:
        print("too little tension: %s (certain: %s)" % (e, e.certain))
        if not e.certain:
            failures.append("slack: too little tension not certain")


if __name__ == "__main__":
    slack_down_a_plane()
    level_single()
    level_two_hanging_join()
    worked_shelf()
    worked_plateau()
    print("%d passed, %d failed" % (0, len(failures)) if failures else "all checks passed")
    sys.exit(1 if failures else 0)
