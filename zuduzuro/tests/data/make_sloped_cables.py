#!/usr/bin/env python3
"""On Bottom anchor cables over planar seabeds that fall away from the fairlead toward the anchor
and that rise toward it, solved here from the cable's equations. Run from this folder:
    python3 make_sloped_cables.py
Writes sloped_cables.txt; the tests read it and never run this script. Plain Python: no numpy or
scipy (its root finder is Brent's method, written out below).

Each case is drawn from a seeded generator: a light cable (wire of 5 to 40 kg/m at the top) or a
heavy one (chain of 60 to 400 kg/m), of one, two or three sections (the top section paid out at
the fairlead, a lower section and a ground chain of their lengths at the anchor end), a tension
from one that barely holds the cable off the seabed to one that lifts the anchor, an anchor range,
and a planar seabed: either the program's straight profile without a terrain (the slope from the
water depth at the fairlead to the depth at the anchor carried on 500 m past it, in steps of at
least 5 m), or a terrain of square cells of 6.6 to 276 m whose depths (whole centimetres) fall or
rise along the anchor line at a slope of up to 0.4. The anchor lies due east of the fairlead;
the terrain's depths vary with easting only, so the seabed under the cable is its samples every
cell size from the fairlead, joined by straight lines.

The contact model:
- One horizontal tension H along the hanging cable; along a section of weight w (kg/m in water)
  the vertical force V (kgf, positive while the cable goes down away from the fairlead) falls by w
  per metre of cable, so between two of its points
      run  = (H / w) (asinh(V1 / H) - asinh(V2 / H)),
      drop = (sqrt(H^2 + V1^2) - sqrt(H^2 + V2^2)) / w,
      arc  = (V1 - V2) / w,
  with V1 = sqrt((1000 T)^2 - H^2) at the fairlead.
- Hung over a level seabed at depth L, with the anchor on that level at its range D: where V
  comes down to 0 the cable meets the level and lies straight along it to the anchor, the
  sections at the anchor end lying first; or it reaches the anchor still hanging (lifting it).
  The top section is paid out as far as that needs. Where several H satisfy the ends, the least:
  the cable laid out from the anchor, which comes up off the seabed as its tension grows (found
  here by stepping H up from nothing to the first change of sign).
- L is the level at which that cable, the catenary of its last hanging section going on past its
  lowest point, comes down to the seabed without passing below it anywhere between fairlead and
  anchor: it touches the seabed at one point, tangent to it where it slopes (V = H x slope), or at
  the anchor, and from there lies on the seabed to the anchor. A level at which no cable hangs
  (the tension cannot hold it down so deep) counts as too deep.
- The length: the hanging arc to the touch plus the seabed's own length (through its samples)
  from there to the anchor.

For one section this is the exact catenary from the fairlead tangent to the planar seabed. With
several sections, which of them hang is settled on the level, where the cable lying from the
touchdown to the anchor is the level run rather than the seabed's length: that is where the model
parts from an exact cable of several sections on a slope. The tests take only its cases of one
section; make_seabed_cables.py gives the exact cable of several.

Lines, in the format of cable_lengths.txt: "case" with the inputs, "terrain" with the cell size,
the easting of the terrain's first column less the fairlead's and its column depths in
centimetres (absent without terrain), "at" with a range and the depth of the cable drawn there
(on the seabed where it lies), "result" with the touchdown distance (the anchor's range when the
cable touches only there), the length and whether the cable lifts the anchor off its level.
"""
import math
import random

SEED = 166
CASES = 120
STRAIGHT_STEP = 5.0
WORKING = 0.0


def brent(f, a, b, fa=None, fb=None, xtol=1e-12, rtol=4e-16, passes=300):
    """Brent's root of f on [a, b], f(a) and f(b) of opposite signs."""
    fa = f(a) if fa is None else fa
    fb = f(b) if fb is None else fb
    if fa == 0.0:
        return a
    if fb == 0.0:
        return b
    if (fa > 0) == (fb > 0):
        raise ValueError("no sign change")
    c, fc = a, fa
    d = e = b - a
    for _ in range(passes):
        if (fb > 0) == (fc > 0):
            c, fc = a, fa
            d = e = b - a
        if abs(fc) < abs(fb):
            a, b, c = b, c, b
            fa, fb, fc = fb, fc, fb
        tol = 2.0 * rtol * abs(b) + 0.5 * xtol
        m = 0.5 * (c - b)
        if abs(m) <= tol or fb == 0.0:
            return b
        if abs(e) >= tol and abs(fa) > abs(fb):
            s = fb / fa
            if a == c:
                p, q = 2.0 * m * s, 1.0 - s
            else:
                q, r = fa / fc, fb / fc
                p = s * (2.0 * m * q * (q - r) - (b - a) * (r - 1.0))
                q = (q - 1.0) * (r - 1.0) * (s - 1.0)
            if p > 0:
                q = -q
            p = abs(p)
            if 2.0 * p < min(3.0 * m * q - abs(tol * q), abs(e * q)):
                e, d = d, p / q
            else:
                d = e = m
        else:
            d = e = m
        a, fa = b, fb
        b += d if abs(d) > tol else (tol if m > 0 else -tol)
        fb = f(b)
    return b


class Hanging:
    """A cable hung from the fairlead at height h over a level, horizontal tension H: its
    stretches of constant weight from the fairlead, the last one going on past the end of the
    cable (or past the lowest point) as its own catenary."""

    def __init__(self, H, V0, h, pieces):
        self.H = H
        self.parts = []  # (w, V start, V end, x start, height start, arc start)
        V, x, y, s = V0, 0.0, h, 0.0
        self.bottom = None
        self.lying = 0.0
        for k, (w, length) in enumerate(pieces):
            V_end = V - w * length
            if V > 0 and V_end <= 0:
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

    def point(self, i, V):
        w, V1, _, x1, y1, s1 = self.parts[i]
        H = self.H
        x = x1 + (H / w) * (math.asinh(V1 / H) - math.asinh(V / H))
        y = y1 - (math.hypot(H, V1) - math.hypot(H, V)) / w
        return x, y, s1 + (V1 - V) / w

    def part_at(self, x):
        for i in range(len(self.parts) - 1):
            if x <= self.point(i, self.parts[i][2])[0]:
                return i
        return len(self.parts) - 1

    def V_at(self, x):
        i = self.part_at(x)
        w, V1, _, x1, _, _ = self.parts[i]
        H = self.H
        # Far past its lowest point a steep catenary would overflow: it is then far above anything.
        return i, H * math.sinh(max(-700.0, min(700.0, math.asinh(V1 / H) - w * (x - x1) / H)))

    def height(self, x):
        i, V = self.V_at(x)
        return self.point(i, V)[1]

    def arc(self, x):
        i, V = self.V_at(x)
        return self.point(i, V)[2]

    def parallel(self, slope, x0, x1):
        """Where on (x0, x1) the cable runs at `slope` (the depth's rise per metre)."""
        V = self.H * slope
        found = []
        for i, (w, V1, V2, _, _, _) in enumerate(self.parts):
            last = i == len(self.parts) - 1
            if V <= V1 and (V >= V2 or last):
                x = self.point(i, V)[0]
                if x0 < x < x1:
                    found.append(x)
        return found


def hang(T, h, D, free_w, fixed):
    """The cable hung from height h over a level to an anchor D m off on the level, with the
    least horizontal tension that meets the ends; None where none does."""
    Tk = 1000.0 * T
    total_fixed = sum(L for _, L in fixed)

    def build(H, lf):
        pieces = [(free_w, lf)] + list(reversed(fixed))
        return Hanging(H, math.sqrt(max(Tk * Tk - H * H, 0.0)), h, pieces)

    def reach(H, lf):
        c = build(H, lf)
        if c.bottom is not None:
            return c, c.bottom[0] + c.lying, c.bottom[1]
        return c, c.end[0], c.end[1]

    def paid_out(H):
        f = lambda lf: reach(H, lf)[1] - D
        f0 = f(0.0)
        if f0 > 0.0:
            return None  # the fixed sections alone reach past the anchor
        hi = D + h + 1.0
        fhi = f(hi)
        while fhi < 0.0:
            hi *= 2.0
            fhi = f(hi)
        return brent(f, 0.0, hi, f0, fhi, xtol=1e-11)

    def miss(H):
        lf = paid_out(H)
        if lf is None:
            return None
        return reach(H, lf)[2]

    # Stepping H up from nothing: the first change of sign of the height the cable ends at.
    grid = [Tk * 10.0 ** (-7.0 + 7.0 * k / 300) for k in range(300)]
    grid += [Tk * (1.0 - 10.0 ** (-1.0 - 11.0 * k / 60)) for k in range(61)]
    grid = sorted(g for g in grid if g < Tk)
    previous = None
    for H in grid:
        try:
            m = miss(H)
        except (ValueError, OverflowError, ZeroDivisionError):
            m = None
        if m is None:
            previous = None
            continue
        if previous is not None and previous[1] < 0.0 <= m:
            root = brent(miss, previous[0], H, previous[1], m, xtol=1e-9 * Tk, rtol=1e-15)
            return reach(root, paid_out(root))[0]
        previous = (H, m)
    return None


class Seabed:
    def __init__(self, ranges, depths):
        self.r = list(ranges)
        self.d = list(depths)

    def at(self, x):
        r, d = self.r, self.d
        if x <= r[0]:
            return d[0]
        for i in range(1, len(r)):
            if x <= r[i]:
                return d[i - 1] + (d[i] - d[i - 1]) * (x - r[i - 1]) / (r[i] - r[i - 1])
        return d[-1]

    def length(self, x0, x1):
        xs = [x0] + [r for r in self.r if x0 < r < x1] + [x1]
        return sum(math.hypot(xs[i + 1] - xs[i], self.at(xs[i + 1]) - self.at(xs[i])) for i in range(len(xs) - 1))


def deepest_dip(cable, level, seabed, D):
    """The greatest depth of the cable below the seabed over (0, D], and where."""
    def below(x):
        return (level - cable.height(x)) - seabed.at(x)

    xs = [r for r in seabed.r if 0.0 < r < D] + [D]
    candidates = list(xs)
    edges = [0.0] + xs
    for a, b in zip(edges[:-1], edges[1:]):
        slope = (seabed.at(b) - seabed.at(a)) / (b - a)
        candidates += cable.parallel(slope, a, b)
    return max((below(x), x) for x in candidates if x > 0.0)


def solve(T, FL, D, free_w, fixed, seabed):
    """The cable's level, its touch, length and the drawn depth at a range."""
    cache = {}

    def cable(level):
        if level not in cache:
            try:
                cache[level] = hang(T, level + FL, D, free_w, fixed)
            except (ValueError, OverflowError, ZeroDivisionError):
                cache[level] = None
        return cache[level]

    def dip(level):
        c = cable(level)
        return math.inf if c is None else deepest_dip(c, level, seabed, D)[0]

    inside = [seabed.at(x) for x in [0.0, D] + [r for r in seabed.r if 0.0 < r < D]]
    lo, hi = min(inside) - 1.0, max(inside)
    if dip(lo) > 0.0:
        raise ValueError("no level holds the cable")
    if dip(hi) <= 1e-12:
        level = hi
    else:
        # Levels where no cable hangs are too deep: narrowed by halves to one where one does.
        for _ in range(200):
            if math.isfinite(dip(hi)):
                break
            mid = 0.5 * (lo + hi)
            if dip(mid) > 0.0:
                hi = mid
            else:
                lo = mid
        level = brent(dip, lo, hi, dip(lo), dip(hi), xtol=1e-12, rtol=1e-15)
    c = cable(level)
    _, touch = deepest_dip(c, level, seabed, D)
    lifted = c.bottom is None
    if touch >= D - 1e-9:
        touch, length = D, c.arc(D)
    else:
        length = c.arc(touch) + seabed.length(touch, D)

    def drawn(x):
        return seabed.at(x) if x >= touch else min(level - c.height(x), seabed.at(x))

    return touch, length, level, lifted, drawn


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
    depths = [v / 100.0 for v in columns_cm]

    def at(r):
        u = (r - offset) / cell
        i = min(max(int(math.floor(u)), 0), len(depths) - 2)
        return depths[i] + (depths[i + 1] - depths[i]) * (u - i)

    rs = [k * cell for k in range(int(math.floor(length / cell)) + 1)]
    if rs[-1] < length:
        rs.append(length)
    return Seabed(rs, [at(r) for r in rs])


def profile_length(D):
    return min(max(1.2 * D, WORKING, 1000.0), 20000.0)


def emit(out, label, T, FL, water, anchor_depth, D, free_w, upper_w, lower, chain, terrain, seabed):
    fixed = []
    if chain is not None:
        fixed.append(chain)
    if upper_w is not None:
        fixed.append(lower)
    touch, length, level, lifted, drawn = solve(T, FL, D, free_w, fixed, seabed)
    line = "case kind=%s tension=%.6f fairlead=%.6f water=%.6f anchordepth=%.6f range=%.6f working=%.1f" % (
        label, T, FL, water, anchor_depth, D, WORKING)
    if upper_w is not None:
        line += " upper=%.6f lower=%.6f,%.6f" % (upper_w, lower[0], lower[1])
    else:
        line += " upper=0 lower=%.6f,0" % free_w
    line += " chain=%.6f,%.6f" % (chain if chain is not None else (0.0, 0.0))
    out.append(line)
    if terrain is not None:
        out.append("terrain %.3f %.3f %s" % (terrain[0], terrain[1], " ".join(str(v) for v in terrain[2])))
    for f in (0.13, 0.37, 0.61, 0.89):
        x = f * min(D, 2.0 * touch)
        out.append("at %.9f %.9f" % (x, drawn(x)))
    out.append("result touchdown=%.9f length=%.9f lifted=%d" % (touch, length, lifted))
    return touch, length, lifted


def planar_terrain(rng, water, slope, D):
    cell = round(rng.choice([6.6, 7.3, 25.0, 50.0, 100.0, 137.5, 250.0, 276.0]) *
                 (1.0 if rng.random() < 0.5 else rng.uniform(0.9, 1.0)), 3)
    length = profile_length(D)
    offset = -round(rng.uniform(0.05, 0.95) * cell + cell, 3)
    columns = int(math.ceil((length - offset) / cell)) + 2
    columns_cm = [int(round(max(water + slope * (offset + cell * c), 1.0) * 100.0)) for c in range(columns)]
    return (cell, offset, columns_cm), terrain_seabed(cell, offset, columns_cm, length)


def exact_cases(out):
    """The lines of the cases of one section, or over a level seabed. With several over a slope
    the contact model's level settles which of them hang, where the exact cable of several
    sections lies along the seabed itself (make_seabed_cables.py holds those). All are still
    drawn, so that the cases kept stay those of the same seed."""
    kept, block = out[:1], []
    for line in out[1:] + ["case"]:
        if line.startswith("case") and block:
            values = dict(word.split("=", 1) for word in block[0].split()[1:])
            level = values["kind"] == "none" and float(values["anchordepth"]) in (0.0, float(values["water"]))
            if level or (values["upper"] == "0" and values["chain"] == "0.000000,0.000000"):
                kept += block
            block = []
        block.append(line)
    return kept


def write_cases(name, out, made, tries, tally):
    """Writes the case lines and says how many were drawn, by kind."""
    with open(name, "w") as f:
        f.write("\n".join(out) + "\n")
    print("%d cases from %d draws" % (made, tries))
    for key in sorted(tally):
        print(key, tally[key])


def main():
    rng = random.Random(SEED)
    out = ["# python3 make_sloped_cables.py (in zuduzuro/tests/data)"]
    made = tries = 0
    tally = {}
    while made < CASES and tries < 20 * CASES:
        tries += 1
        heavy = made % 2 == 1
        sections = 1 + (made // 2) % 3
        terrain_kind = made % 5 != 0
        water = rng.choice([20.0, 50.0, 120.0, 300.0]) * rng.uniform(0.8, 1.3)
        FL = rng.uniform(2.0, 15.0)
        # Falling away toward the anchor (depth growing) and rising toward it, up to 0.4.
        slope = rng.uniform(0.02, 0.4) * (1.0 if rng.random() < 0.6 else -1.0)
        # Now and then an anchor close in under a taut cable, which lifts it or touches only there.
        close = rng.random() < 0.25
        D = rng.uniform(1.2, 3.0) * water if close else rng.uniform(2.0, 14.0) * water
        if slope < 0.0:
            # The seabed rises toward the anchor: it stays a sea to 20 % past the anchor.
            D = min(D, 0.8 * (water - 5.0) / -slope / 1.2)
        D = min(max(D, 60.0), 4000.0)
        top_w = rng.uniform(60.0, 400.0) if heavy else rng.uniform(5.0, 40.0)
        upper_w = top_w if sections >= 2 else None
        # The sections at the anchor end are shorter than the range: the top one is paid out.
        lower = (rng.uniform(20.0, 200.0) if heavy else rng.uniform(60.0, 400.0),
                 rng.uniform(0.1, 0.5) * D) if sections >= 2 else None
        chain = (rng.uniform(100.0, 500.0), rng.uniform(0.05, 0.25) * D) if sections == 3 else None
        free_w = top_w
        # From a tension that holds the cable down only to a touchdown near the fairlead to one
        # that lifts the anchor.
        T = rng.uniform(1.0, 2.5 if not close else 8.0) * top_w * (water + FL) / 1000.0
        if terrain_kind:
            terrain, seabed = planar_terrain(rng, water, slope, D)
            anchor_depth = 0.0
            label = "planar"
        else:
            anchor_depth = water + slope * D
            seabed = straight_seabed(water, anchor_depth, D)
            terrain = None
            label = "none"
        try:
            touch, length, lifted = emit(out, label, T, FL, water, anchor_depth, D, free_w, upper_w, lower, chain,
                                         terrain, seabed)
        except (ValueError, OverflowError, ZeroDivisionError, TypeError, AttributeError):
            continue
        if not (math.isfinite(length) and length > D):
            while out and not out[-1].startswith("case"):
                out.pop()
            out.pop()
            continue
        key = ("falls" if slope > 0 else "rises", "heavy" if heavy else "light", sections, lifted)
        tally[key] = tally.get(key, 0) + 1
        made += 1

    # The two cables a surveyor met: 2 t on a 14.3 kg/m wire over a seabed falling away at 0.094,
    # which the tension holds down only to a touchdown near the fairlead; and 393 kg/m chain over
    # 959.5 m of 10.8 kg/m wire, which could hang lifting its anchor as well as lie.
    D = 931.0
    terrain, seabed = (None, straight_seabed(51.6, 51.6 + 0.094 * D, D))
    emit(out, "none", 2.0, 13.0, 51.6, 51.6 + 0.094 * D, D, 14.3, None, None, None, terrain, seabed)
    D = 1083.6
    emit(out, "none", 107.7, 3.5, 241.0, 0.0, D, 393.0, 393.0, (10.8, 959.5), None, None,
         straight_seabed(241.0, 0.0, D))

    write_cases("sloped_cables.txt", exact_cases(out), made, tries, tally)


if __name__ == "__main__":
    main()
