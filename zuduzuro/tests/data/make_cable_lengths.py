#!/usr/bin/env python3
"""The length of an On Bottom anchor's cable over seabeds nobody picked, from a catenary solved
here from its equations. Run from this folder:
    /usr/bin/python3 make_cable_lengths.py
Writes cable_lengths.txt; the tests read it and never run this script (numpy and scipy serve only
here).

Each case is drawn from a seeded generator: top tension, fairlead level, a cable of one, two or
three sections (the upper or only section paid out at the fairlead, a lower section and a ground
chain of fixed length at the anchor end), an anchor range, and a seabed: none (the straight
slope from the water depth at the fairlead to the depth at the anchor, carried 500 m on, in
steps of at least 5 m), or a terrain model of square cells whose size need not divide anything,
flat, sloped or rough. The terrain's depths vary along the anchor line only (the anchor lies due
east of the fairlead), so the seabed under the cable is its samples every cell size from the
fairlead, joined by straight lines.

The cable: one horizontal tension H throughout; along a section of weight w (kg/m in water) the
vertical force V (kgf, positive while the cable goes down away from the fairlead) falls by w per
metre of cable, so between two of its points
    run  = (H / w) (asinh(V1 / H) - asinh(V2 / H)),
    drop = (sqrt(H^2 + V1^2) - sqrt(H^2 + V2^2)) / w,
    arc  = (V1 - V2) / w,
and V1 = sqrt((1000 T)^2 - H^2) at the fairlead. Hung over a level seabed at depth L, the cable
touches down where V reaches 0 at the level and lies straight on it to the anchor, or reaches the
anchor still hanging (it lifts the anchor). H and the length paid out are found by brentq so
that the anchor lies at its range and the cable meets the level. Past its lowest point the
catenary of the section it is in goes on rising.

Over a seabed that is not level the cable hangs over the level at which it just touches the
seabed without passing below it: the level where the greatest depth of the cable below the
seabed, over the fairlead-to-anchor distance, is zero. On each straight piece of seabed that
depth is concave, its greatest value at an end or where the cable runs parallel to the piece
(V = H x slope), found in closed form. The cable touches there; from the touch it lies on the
seabed to the anchor. Its length: the hanging arc to the touch plus the seabed's own length
(through its samples) from the touch to the anchor; the arc to the anchor when the touch is the
anchor itself.

Lines: "case" with the inputs, "terrain" with the cell size, the easting of the terrain's first
column less the fairlead's, and its column depths in centimetres (absent without terrain),
"result" with the touchdown distance and the length. Over a seabed that is not level only the
cases of one section are written: with several, the level settles which of them hang, where
the exact cable of several sections lies along the seabed itself (make_seabed_cables.py). They
are still drawn, so that the cases written stay those of the same seed.
"""
import math

import numpy as np
from scipy.optimize import brentq

SEED = 156
CASES = 60
STRAIGHT_STEP = 5.0


class Hanging:
    """A cable hung from the fairlead at height h over a level, horizontal tension H: its
    stretches of constant weight from the fairlead, the last one going on past the end of the
    cable (or past the lowest point) as its own catenary."""

    def __init__(self, H, V0, h, pieces):
        self.H = H
        self.parts = []  # (w, V start, V end, x start, height start, arc start)
        V, x, y, s = V0, 0.0, h, 0.0
        self.bottom = None
        for k, (w, length) in enumerate(pieces):
            V_end = V - w * length
            if V > 0 and V_end <= 0:
                # The lowest point: the rest of the cable lies from here.
                self.parts.append((w, V, 0.0, x, y, s))
                x, y, s = self.point(len(self.parts) - 1, 0.0)
                self.bottom = (x, y, s)
                self.lying = length - V / w + sum(L for _, L in pieces[k + 1:])
                self.end = None
                return
            self.parts.append((w, V, V_end, x, y, s))
            x, y, s = self.point(len(self.parts) - 1, V_end)
            V = V_end
        self.end = (x, y, s, V)
        self.lying = 0.0

    def point(self, i, V):
        w, V1, _, x1, y1, s1 = self.parts[i]
        H = self.H
        x = x1 + (H / w) * (math.asinh(V1 / H) - math.asinh(V / H))
        y = y1 - (math.hypot(H, V1) - math.hypot(H, V)) / w
        return x, y, s1 + (V1 - V) / w

    def part_at(self, x):
        """The stretch that holds distance x, the last one going on past its end."""
        for i in range(len(self.parts) - 1):
            if x <= self.point(i, self.parts[i][2])[0]:
                return i
        return len(self.parts) - 1

    def V_at(self, x):
        i = self.part_at(x)
        w, V1, _, x1, _, _ = self.parts[i]
        H = self.H
        return i, H * math.sinh(math.asinh(V1 / H) - w * (x - x1) / H)

    def height(self, x):
        i, V = self.V_at(x)
        return self.point(i, V)[1]

    def arc(self, x):
        i, V = self.V_at(x)
        return self.point(i, V)[2]

    def parallel(self, slope, x0, x1):
        """Where on (x0, x1) the cable runs at `slope` (dy/dx of depth, down positive)."""
        # Depth slope = V / H.
        V = self.H * slope
        found = []
        for i, (w, V1, V2, _, _, _) in enumerate(self.parts):
            last = i == len(self.parts) - 1
            if V <= V1 and (V >= V2 or last):
                x = self.point(i, V)[0]
                if x0 < x < x1:
                    found.append(x)
        return found


def pieces_from_fairlead(free_w, free_length, fixed_from_anchor):
    return [(free_w, free_length)] + list(reversed(fixed_from_anchor))


def hang(T, h, D, free_w, fixed):
    """The cable hung from height h over a level to an anchor D m off on the level."""
    Tk = 1000.0 * T
    total_fixed = sum(L for _, L in fixed)

    def build(H, lf):
        return Hanging(H, math.sqrt(Tk * Tk - H * H), h, pieces_from_fairlead(free_w, lf, fixed))

    def reach(H, lf):
        c = build(H, lf)
        if c.bottom is not None:
            return c, c.bottom[0] + c.lying, c.bottom[1]
        return c, c.end[0], c.end[1]

    def paid_out(H):
        return brentq(lambda lf: reach(H, lf)[1] - D, 0.0, 20.0 * (D + h), xtol=1e-12)

    def miss(H):
        return reach(H, paid_out(H))[2]

    H = brentq(miss, 1e-4 * Tk, Tk * (1.0 - 1e-13), xtol=1e-11, rtol=1e-14)
    return reach(H, paid_out(H))[0]


class Seabed:
    def __init__(self, ranges, depths):
        self.r = np.asarray(ranges, float)
        self.d = np.asarray(depths, float)

    def at(self, x):
        return float(np.interp(x, self.r, self.d))

    def length(self, x0, x1):
        xs = [x0] + [float(r) for r in self.r if x0 < r < x1] + [x1]
        return sum(math.hypot(xs[i + 1] - xs[i], self.at(xs[i + 1]) - self.at(xs[i])) for i in range(len(xs) - 1))


def deepest_dip(cable, level, seabed, D):
    """The greatest depth of the cable below the seabed over (0, D], and where."""
    def below(x):
        return (level - cable.height(x)) - seabed.at(x)

    xs = [float(r) for r in seabed.r if 0.0 < r < D] + [D]
    candidates = list(xs)
    edges = [0.0] + xs
    for a, b in zip(edges[:-1], edges[1:]):
        slope = (seabed.at(b) - seabed.at(a)) / (b - a)
        candidates += cable.parallel(slope, a, b)
    return max((below(x), x) for x in candidates if x > 0.0)


def solve(T, FL, D, free_w, fixed, seabed):
    """Touch distance and cable length."""
    cache = {}

    def cable(level):
        if level not in cache:
            cache[level] = hang(T, level + FL, D, free_w, fixed)
        return cache[level]

    def dip(level):
        return deepest_dip(cable(level), level, seabed, D)[0]

    inside = [seabed.at(x) for x in [0.0, D] + [float(r) for r in seabed.r if 0.0 < r < D]]
    hi, lo = max(inside), min(inside) - 1.0
    level = hi if dip(hi) <= 1e-12 else brentq(dip, lo, hi, xtol=1e-12, rtol=1e-15)
    c = cable(level)
    _, touch = deepest_dip(c, level, seabed, D)
    if touch >= D - 1e-9:
        return D, c.arc(D), level
    return touch, c.arc(touch) + seabed.length(touch, D), level


def straight_seabed(water, anchor_depth, D):
    reach = D + 500.0
    end = water
    if anchor_depth > 0 and anchor_depth != water:
        end = anchor_depth + (anchor_depth - water) * 500.0 / D
    n = min(max(int(math.floor(reach / STRAIGHT_STEP)), 1), 500)
    return Seabed([reach * k / n for k in range(n + 1)], [water + (end - water) * k / n for k in range(n + 1)])


def terrain_seabed(cell, offset, columns_cm, length):
    """Samples every cell from the fairlead (the terrain's first column `offset` m east of it,
    offset < 0) to `length`, and the end, linear in easting between columns."""
    node_e = offset + cell * np.arange(len(columns_cm))
    depths = np.asarray(columns_cm, float) / 100.0
    rs = [k * cell for k in range(int(math.floor(length / cell)) + 1)]
    if rs[-1] < length:
        rs.append(length)
    return Seabed(rs, [float(np.interp(r, node_e, depths)) for r in rs])


rng = np.random.default_rng(SEED)
out = ["# /usr/bin/python3 make_cable_lengths.py (in zuduzuro/tests/data)"]
WORKING = 2500.0
made = 0
tries = 0
while made < CASES:
    tries += 1
    kind = ["none", "flat", "sloped", "rough"][made % 4]
    water = float(rng.choice([25.0, 60.0, 150.0, 400.0]) * rng.uniform(0.8, 1.2))
    FL = float(rng.uniform(2.0, 15.0))
    sections = int(rng.integers(1, 4))
    lower_w = float(rng.uniform(20.0, 400.0))
    upper_w = float(rng.uniform(5.0, 120.0)) if sections >= 2 else None
    lower_L = float(rng.uniform(30.0, 400.0)) if sections >= 2 else 0.0
    chain = (float(rng.uniform(100.0, 600.0)), float(rng.uniform(20.0, 300.0))) if sections == 3 or \
        (sections == 1 and rng.uniform() < 0.4) else None
    slack = rng.uniform() < 0.7
    D = float(rng.uniform(3.0, 15.0) * water) if slack else float(rng.uniform(1.5, 4.0) * water)
    D = min(max(D, 60.0), 4000.0)
    # A tension whose catenary reaches from a quarter to well past the anchor.
    top_w = upper_w if upper_w is not None else lower_w
    T = float(rng.uniform(0.3, 3.0) * top_w * water / 1000.0 * (1.0 if slack else 4.0) + 1.0)
    fixed = []
    if chain is not None:
        fixed.append(chain)
    if upper_w is not None:
        fixed.append((lower_w, lower_L))
        free_w = upper_w
    else:
        free_w = lower_w
    if kind == "none":
        anchor_depth = float(water * rng.uniform(0.8, 1.2)) if rng.uniform() < 0.6 else 0.0
        seabed = straight_seabed(water, anchor_depth, D)
        terrain = None
    else:
        cell = float(rng.choice([7.3, 25.0, 50.0, 100.0, 137.5, 250.0]) * (1.0 if rng.uniform() < 0.5 else
                                                                           rng.uniform(0.9, 1.1)))
        cell = round(cell, 3)
        length = min(max(1.2 * D, WORKING, 1000.0), 20000.0)
        offset = -round(float(rng.uniform(0.05, 0.95) * cell) + cell, 3)
        columns = int(math.ceil((length - offset) / cell)) + 2
        e = offset + cell * np.arange(columns)
        if kind == "flat":
            depth = water + 0 * e
        elif kind == "sloped":
            depth = water + float(rng.uniform(-0.05, 0.08)) * e
        else:
            depth = water + float(rng.uniform(-0.02, 0.04)) * e + rng.normal(0.0, 0.06 * water, columns)
        depth = np.maximum(depth, 5.0)
        columns_cm = [int(round(v * 100.0)) for v in depth]
        seabed = terrain_seabed(cell, offset, columns_cm, length)
        terrain = (cell, offset, columns_cm)
        anchor_depth = 0.0
    try:
        touch, cable_length, level = solve(T, FL, D, free_w, fixed, seabed)
    except (ValueError, ZeroDivisionError, OverflowError, RuntimeError):
        continue
    if not (math.isfinite(cable_length) and cable_length > D):
        continue
    made += 1
    level = kind == "flat" or (kind == "none" and anchor_depth in (0.0, water))
    if not level and (upper_w is not None or chain is not None):
        continue
    line = "case kind=%s tension=%.6f fairlead=%.6f water=%.6f anchordepth=%.6f range=%.6f working=%.1f" % (
        kind, T, FL, water, anchor_depth, D, WORKING)
    if upper_w is not None:
        line += " upper=%.6f lower=%.6f,%.6f" % (upper_w, lower_w, lower_L)
    else:
        line += " upper=0 lower=%.6f,0" % lower_w
    line += " chain=%.6f,%.6f" % (chain if chain is not None else (0.0, 0.0))
    out.append(line)
    if terrain is not None:
        out.append("terrain %.3f %.3f %s" % (terrain[0], terrain[1], " ".join(str(v) for v in terrain[2])))
    out.append("result touchdown=%.9f length=%.9f" % (touch, cable_length))

with open("cable_lengths.txt", "w") as f:
    f.write("\n".join(out) + "\n")
print("%d cases from %d draws" % (made, tries))
