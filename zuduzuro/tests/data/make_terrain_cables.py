#!/usr/bin/env python3
"""On Bottom anchor cables without buoys over terrains that are not planar, solved here from the
cable's equations with every shape the tension holds listed. Run from this folder:
    python3 make_terrain_cables.py
Writes terrain_cables.txt; the tests read it and never run this script. Plain Python (its root
finder is the Brent's method of make_sloped_cables.py; the cable over the seabed is in
terrain_model.py).

Each case is drawn from a seeded generator: a cable of one, two or three sections (a heavy chain
over light wire or light wire over a heavy chain, the top section paid out at the fairlead, a
lower section and a ground chain of their lengths at the anchor end), a tension, an anchor range
and a terrain of square cells whose depths (whole centimetres) vary along the anchor line only:
a ridge between the fairlead and where the cable would touch down past it, a hollow, a step up or
down, a seabed falling then rising or rising then falling away from the fairlead. The anchor lies
due east of the fairlead; the seabed under the cable is the terrain sampled every cell size from
the fairlead, joined by straight lines (make_sloped_cables.py's terrain_seabed).

The cable, as set out here, walking from the anchor towards the fairlead:
- One horizontal tension H through every hanging stretch. Along a section of weight w (kg/m in
  water) the upward force V grows by w per metre of cable, so between two of its points
      run  = (H / w) (asinh(V2 / H) - asinh(V1 / H)),
      rise = (sqrt(H^2 + V2^2) - sqrt(H^2 + V1^2)) / w.
- Lying cable follows the seabed, metre for metre of the seabed's own length; the sections at
  the anchor end lie (or bridge) first, the top one is paid out as far as the range needs.
- The cable never passes below the seabed. It leaves and meets a straight piece tangent to it
  (V = H x its slope); at a crest (the slope falls there) it may leave or meet it at any slope
  between the two pieces'. A hollow (the slope rises there) is bridged: laid out from the anchor,
  the cable leaves the seabed at the latest place from which its catenary, at the same H, comes
  down onto the seabed again without passing below it, tangent to a piece or resting on a crest,
  and lies on from there. A bridge may span several corners and a joint between sections; the
  hanging cable from the fairlead may so come down onto a rise nearer the fairlead, lie or rest on
  it, and come down again further out.
- At the anchor the cable lies on the seabed or lifts the anchor (leaves more steeply than the
  seabed there).
For one H that gives every place the cable can last leave the seabed, from the anchor out: the
anchor (lifted at any slope), the lying stretches, the crests (over their slopes). Each whose
catenary to the fairlead clears the seabed is a shape; it holds when the catenary reaches the
fairlead's height at the fairlead's range with the tension given. Both are found on a scan of H
(the places where the range matches, followed from one H to the next, and H solved where the top
tension matches). Every such shape is listed; the cable takes the one of least H, as it is when
laid out from the anchor. A make-up and tension that no shape satisfies is left out.

Rough cases, run with `python3 make_terrain_cables.py --rough`: the same cables over terrains of
small cells (2 to 5 m) whose whole-centimetre depths wander from column to column on top of a
slope, as a finely gridded survey does: the cable bridges many small hollows, several corners at
a time, and comes down onto crests. Writes terrain_rough_cables.txt.

Self-checks, run with `python3 make_terrain_cables.py --check`: a bridge over one hollow between
two straight pieces agrees with its closed form (where it leaves the first piece and its run, to
1e-12 m); and every case of seabed_cables.txt solved here over its planar seabed gives the same
shapes as make_seabed_cables.py, as many and each with the same lift, H to 2e-12 relative,
touchdown and length to 1e-9 m.

Lines, in the format of seabed_cables.txt: "case" with the inputs (kind the terrain's kind,
makeup heavy-over-light, light-over-heavy or single), "terrain" with the cell size, the easting
of the terrain's first column less the fairlead's and its column depths in centimetres, "at" with
a range and the depth of the cable drawn there (on the seabed where it lies; in a bridge where it
bridges), "result" with the touchdown distance (from the fairlead to where the hanging cable from
the fairlead first reaches the seabed; the anchor's range when it reaches it only there), the
length, whether the cable lifts the anchor, how many shapes the tension holds, H (kgf), then how
many bridges the cable makes and where it last leaves the seabed (lying, crest or anchor).
"""
import math
import random
import sys
from multiprocessing import Pool

from make_sloped_cables import profile_length, terrain_seabed, write_cases
from terrain_model import Lie, Path, Seabed, Sections, check_against, key, roots, scan

SEED = 2611
CASES = 84
ROUGH_SEED = 7043
ROUGH_CASES = 12
GRID = 160  # horizontal tensions scanned per case


class Case:
    """Top tension T (kgf), fairlead FL m above the water, the seabed (depths by range from the
    fairlead) to the anchor at range D, `fixed` the sections from the anchor end (weight, length)
    and `top` the weight of the section paid out at the fairlead."""

    def __init__(self, T, FL, D, seabed_x, fixed, top):
        self.T, self.FL, self.D = T, FL, D
        xs = [r for r in seabed_x.r if r < D - 1e-9] + [D]
        self.depth_x = seabed_x
        us = [D - x for x in reversed(xs)]
        ys = [-seabed_x.at(x) for x in reversed(xs)]
        self.seabed = Seabed(us, ys)
        self.fixed_total = sum(L for _, L in fixed)
        self.sections = Sections(list(fixed) + [(top, 0.0)])

    def path(self, H):
        return Path(H, self.seabed, self.sections, None)

    def final(self, path, lam):
        """The cable last leaving the seabed at lam: (range miss at the fairlead's height, top
        tension less the one given, cat, s at the fairlead), or None where it cannot."""
        cat = path.cat(lam)
        got = cat.reach(self.FL)
        if got is None:
            return None
        u, V, s, _ = got
        if s < self.fixed_total:
            return None  # the fixed sections alone reach the fairlead
        if path.crossing(lam, cat, min(u, self.D)) is not None:
            return None
        return u - self.D, math.hypot(path.H, V) - self.T, cat, s

    def candidates(self, H):
        """The shapes at H whose cable reaches the fairlead's range: (key, top tension miss,
        where it leaves the seabed)."""
        path = self.path(H)
        if path.stuck:
            return []
        return [(key(path, lam), got[1], lam) for lam, got in roots(path, lambda lam: self.final(path, lam))]

    def solve(self):
        return [self.shape(H, lam) for H, lam in scan(self.T, self.candidates, GRID)]

    def shape(self, H, lam):
        path = self.path(H)
        miss, _, cat, s = self.final(path, lam)
        i = min(int(lam), len(path.segs) - 1)
        u_dep, _, t, _ = path.depart(lam)
        bridges = [(a, b, c) for n, c, a, b in path.bridges if n < i]
        leaves = "anchor" if i == 0 else "lying" if isinstance(path.segs[i], Lie) else "crest"
        if isinstance(path.segs[i], Lie) and lam - i > 1.0 - 1e-9 and i + 1 < len(path.segs):
            leaves = "crest"
        return {"H": H, "lam": lam, "touch": self.D - u_dep, "length": s, "lifted": path.lifted(lam),
                "cat": cat, "u_dep": u_dep, "bridges": bridges, "leaves": leaves, "miss": miss}

    def depth_at(self, sh, x):
        u = self.D - x
        if u >= sh["u_dep"]:
            return -sh["cat"].state(u)[0]
        for a, b, c in sh["bridges"]:
            if a <= u <= b:
                return -c.state(u)[0]
        return self.depth_x.at(x)


def case_line(label, makeup, T, FL, water, D, top, lower, chain):
    """A case's "case" line: its inputs, the sections as the anchor pane takes them (the paid-out
    section as "upper" where there is a lower one)."""
    line = "case kind=%s makeup=%s tension=%.6f fairlead=%.6f water=%.6f anchordepth=0.000000 range=%.6f working=0.0" % (
        label, makeup, T, FL, water, D)
    if lower:
        line += " upper=%.6f lower=%.6f,%.6f" % (top, lower[0], lower[1])
    else:
        line += " upper=0 lower=%.6f,0" % top
    return line + " chain=%.6f,%.6f" % (chain if chain else (0.0, 0.0))


def terrain_line(terrain):
    """A case's "terrain" line: the cell size, the first column's easting less the fairlead's and
    the column depths in centimetres."""
    return "terrain %.3f %.3f %s" % (terrain[0], terrain[1], " ".join(str(v) for v in terrain[2]))


def emit(label, makeup, T, FL, D, top, lower, chain, terrain, seabed_x, water, extra_at=()):
    fixed = ([chain] if chain else []) + ([lower] if lower else [])
    case = Case(T * 1000.0, FL, D, seabed_x, fixed, top)
    shapes = case.solve()
    if not shapes:
        return None
    best = shapes[0]
    out = [case_line(label, makeup, T, FL, water, D, top, lower, chain), terrain_line(terrain)]
    xs = [f * min(D, 2.0 * best["touch"]) for f in (0.13, 0.37, 0.61, 0.89)]
    for a, b, _ in best["bridges"]:
        if b - a > 0.5:
            xs.append(D - 0.5 * (a + b))
    xs += [x for x in extra_at if 0.0 < x < D]
    for x in sorted(set(round(x, 9) for x in xs)):
        out.append("at %.9f %.9f" % (x, case.depth_at(best, x)))
    out.append("result touchdown=%.9f length=%.9f lifted=%d shapes=%d horizontal=%.6f bridges=%d leaves=%s" % (
        best["touch"], best["length"], best["lifted"], len(shapes), best["H"], len(best["bridges"]),
        best["leaves"]))
    return out, best, shapes


def columns_of(cell, offset, length, water, features):
    """Column depths in centimetres: from `water` at the fairlead, straight runs of whole
    centimetres per cell between the features' corners. features: (range, metres deeper per
    metre) from which on that slope holds, in range order."""
    count = int(math.ceil((length - offset) / cell)) + 2
    # The slope in force in each cell, by the range of its middle, in whole centimetres per cell.
    steps = []
    for c in range(count - 1):
        mid = offset + cell * (c + 0.5)
        slope = 0.0
        for start, s in features:
            if mid >= start:
                slope = s
        steps.append(int(round(slope * cell * 100.0)))
    # Column 0 chosen so that the depth at the fairlead (inside column 0's cell) is `water`.
    fair = (0.0 - offset) / cell
    ci = int(math.floor(fair))
    d0 = water * 100.0 - sum(steps[:ci]) - steps[ci] * (fair - ci)
    cols = [int(round(d0))]
    for s in steps:
        cols.append(cols[-1] + s)
    return cols


def terrain_of(cell, offset, cols, D):
    length = profile_length(D)
    return (cell, offset, cols), terrain_seabed(cell, offset, cols, length)


KINDS = ("ridge", "hollow", "step", "valley", "hump")


def draw_terrain(rng, kind, water, D):
    """A terrain of the kind under a cable to range D from `water` at the fairlead: the terrain
    line's values, the seabed by range and the features' (range, slope) from which on each
    slope holds."""
    cell = rng.choice([10.0, 20.0, 25.0, 40.0, 50.0])
    offset = -cell if rng.random() < 0.7 else -round(cell * rng.uniform(1.05, 1.95), 3)
    base = rng.uniform(-0.03, 0.08)
    features = [(-1e9, base)]
    if kind == "ridge":
        # A rise between the fairlead and the touchdown beyond it.
        x0 = rng.uniform(0.1, 0.45) * D
        h = rng.uniform(0.1, 0.6) * water
        up, down = rng.uniform(0.1, 0.6), rng.uniform(0.1, 0.6)
        top = rng.uniform(0.0, 0.08) * D
        features += [(x0, base - up), (x0 + h / up, base), (x0 + h / up + top, base + down),
                     (x0 + h / up + top + h / down, base)]
    elif kind == "hollow":
        x0 = rng.uniform(0.3, 0.85) * D
        h = rng.uniform(0.05, 0.4) * water
        a, b = rng.uniform(0.05, 0.5), rng.uniform(0.05, 0.5)
        flat = rng.uniform(0.0, 0.1) * D
        features += [(x0, base + a), (x0 + h / a, base), (x0 + h / a + flat, base - b),
                     (x0 + h / a + flat + h / b, base)]
    elif kind == "step":
        x0 = rng.uniform(0.2, 0.85) * D
        h = rng.uniform(0.05, 0.3) * water * (1.0 if rng.random() < 0.5 else -1.0)
        s = rng.uniform(0.3, 1.0) * (1.0 if h > 0 else -1.0)
        features += [(x0, base + s), (x0 + h / s, base)]
    elif kind == "valley":
        x0 = rng.uniform(0.2, 0.8) * D
        features = [(-1e9, rng.uniform(0.02, 0.15)), (x0, -rng.uniform(0.02, 0.12))]
    else:
        x0 = rng.uniform(0.2, 0.8) * D
        features = [(-1e9, -rng.uniform(0.02, 0.1)), (x0, rng.uniform(0.02, 0.15))]
    length = profile_length(D)
    cols = columns_of(cell, offset, length, water, features)
    if min(cols) < 500:
        return None
    terrain, seabed_x = terrain_of(cell, offset, cols, D)
    return terrain, seabed_x, features


def draw_sections(rng, makeup, D, barely=False):
    """The make-up's sections to range D: the top section's weight, the lower section and the
    ground chain (weight, length), None where there is none. A heavy chain over light wire
    `barely` held by its tension has a long lower section."""
    lower = chain = None
    if makeup == "heavy-over-light":
        top = rng.uniform(60.0, 300.0)
        lower = (rng.uniform(8.0, 40.0), rng.uniform(0.5 if barely else 0.3, 1.0) * D)
    elif makeup == "light-over-heavy":
        top = rng.uniform(8.0, 40.0)
        lower = (rng.uniform(60.0, 300.0), rng.uniform(0.1, 0.5) * D)
    else:
        top = rng.uniform(5.0, 40.0) if rng.random() < 0.5 else rng.uniform(60.0, 400.0)
    if lower and rng.random() < 0.5:
        chain = (rng.uniform(100.0, 300.0), rng.uniform(0.02, 0.15) * D)
    return top, lower, chain


def draw_rough(rng, n):
    """One rough case's inputs, as draw's: a terrain of small cells whose depths wander by a few
    centimetres a column on a slope."""
    makeup = ("heavy-over-light", "light-over-heavy", "single")[n % 3]
    water = rng.uniform(30.0, 80.0)
    FL = rng.uniform(0.0, 12.0)
    D = rng.uniform(2.5, 5.0) * water
    cell = rng.choice([2.0, 2.5, 4.0, 5.0])
    offset = -cell
    length = profile_length(D)
    slope = rng.uniform(-0.04, 0.06)
    wander = rng.choice([1, 2, 3, 5])
    count = int(math.ceil((length - offset) / cell)) + 2
    cols = [int(round(water * 100.0 - slope * 100.0 * cell))]
    for _ in range(count - 1):
        cols.append(cols[-1] + int(round(slope * cell * 100.0)) + rng.randint(-wander, wander))
    terrain, seabed_x = terrain_of(cell, offset, cols, D)
    water = seabed_x.at(0.0)
    top, lower, chain = draw_sections(rng, makeup, D)
    T = rng.uniform(1.05, 3.0) * top * (water + FL) / 1000.0
    return "rough", makeup, T, FL, D, top, lower, chain, terrain, seabed_x, water, []


def draw(rng, n):
    """One case's inputs: kind, makeup, T, FL, D, top, lower, chain, terrain, seabed, water."""
    kind = KINDS[n % 5]
    makeup = ("heavy-over-light", "light-over-heavy", "single")[(n // 5) % 3] if n % 7 else "single"
    water = rng.uniform(40.0, 250.0)
    FL = rng.uniform(0.0, 12.0)
    close = rng.random() < 0.15
    D = rng.uniform(1.3, 2.5) * water if close else rng.uniform(3.0, 8.0) * water
    got = draw_terrain(rng, kind, water, D)
    if got is None:
        return None
    terrain, seabed_x, features = got
    water = seabed_x.at(0.0)
    barely = makeup == "heavy-over-light" and not close and rng.random() < 0.4
    top, lower, chain = draw_sections(rng, makeup, D, barely)
    T = (rng.uniform(1.02, 1.25) if barely else rng.uniform(1.05, 4.0 if close else 3.0)) * top * (water + FL) / 1000.0
    return kind, makeup, T, FL, D, top, lower, chain, terrain, seabed_x, water, features


def run(args):
    n, seed, rough = args
    rng = random.Random(seed)
    got = draw_rough(rng, n) if rough else draw(rng, n)
    if got is None:
        return None
    kind, makeup, T, FL, D, top, lower, chain, terrain, seabed_x, water, features = got
    corners = [x for x, _ in features if 0.0 < x < D]
    try:
        res = emit(kind, makeup, T, FL, D, top, lower, chain, terrain, seabed_x, water, corners)
    except (ValueError, OverflowError, ZeroDivisionError):
        return None
    if res is None:
        return None
    out, best, shapes = res
    tags = set()
    if kind == "ridge" and best["bridges"] and min(corners) - 1e-6 <= best["touch"] <= max(corners):
        tags.add("over the rise")  # it comes down onto the rise, and again beyond it
    if best["leaves"] == "crest":
        tags.add("over a crest")
    if best["lifted"]:
        tags.add("lifts the anchor")
    if len(shapes) >= 3:
        tags.add("three shapes")
    return n, out, (kind, makeup), tags


# How many cases of each kind of shape are kept before the rest are filled by terrain and make-up.
WANTED = {"over the rise": 12, "over a crest": 10, "lifts the anchor": 8, "three shapes": 8}


def main_rough():
    rng = random.Random(ROUGH_SEED)
    jobs = [(n, rng.randrange(1 << 30), True) for n in range(ROUGH_CASES + 8)]
    with Pool() as pool:
        done = [got for got in pool.imap(run, jobs) if got is not None][:ROUGH_CASES]
    out = ["# python3 make_terrain_cables.py --rough (in zuduzuro/tests/data)"]
    tally = {}
    for got in done:
        out += got[1]
        for key in [" ".join(got[2])] + sorted(got[3]):
            tally[key] = tally.get(key, 0) + 1
    write_cases("terrain_rough_cables.txt", out, len(done), len(jobs), tally)


def main():
    rng = random.Random(SEED)
    jobs = [(n, rng.randrange(1 << 30), False) for n in range(10 * CASES)]
    with Pool() as pool:
        done = [got for got in pool.imap(run, jobs) if got is not None]
    chosen = set()
    for tag, count in WANTED.items():
        have = sum(1 for i in chosen if tag in done[i][3])
        for i, got in enumerate(done):
            if have >= count:
                break
            if tag in got[3] and i not in chosen:
                chosen.add(i)
                have += 1
    by = {}
    for i in chosen:
        by[done[i][2]] = by.get(done[i][2], 0) + 1
    while len(chosen) < CASES:
        free = [i for i in range(len(done)) if i not in chosen]
        if not free:
            break
        i = min(free, key=lambda i: (by.get(done[i][2], 0), i))
        chosen.add(i)
        by[done[i][2]] = by.get(done[i][2], 0) + 1
    out = ["# python3 make_terrain_cables.py (in zuduzuro/tests/data)"]
    tally = {}
    for i in sorted(chosen):
        out += done[i][1]
        for key in [" ".join(done[i][2])] + sorted(done[i][3]):
            tally[key] = tally.get(key, 0) + 1
    write_cases("terrain_cables.txt", out, len(chosen), len(jobs), tally)


def planar_pair(line):
    """make_seabed_cables.py's cable of one of its case lines and this script's over the same
    seabed: (its shapes, these) as (H, touchdown, length, lifted)."""
    import make_seabed_cables
    from make_sloped_cables import Seabed as Profile

    v = dict(w.split("=") for w in line.split()[1:])
    T, FL, water, R = float(v["tension"]), float(v["fairlead"]), float(v["water"]), float(v["range"])
    slope = (float(v["anchordepth"]) - water) / R
    top = float(v["upper"])
    lower = tuple(float(p) for p in v["lower"].split(","))
    chain = tuple(float(p) for p in v["chain"].split(","))
    fixed = ([chain] if chain[1] > 0 else []) + [lower]
    theirs = make_seabed_cables.Case(T * 1000.0, FL, water, slope, R, top, fixed).solve()
    mine = Case(T * 1000.0, FL, R, Profile([0.0, R], [water, water + slope * R]), fixed, top).solve()
    return ([(s[0], s[1], s[2], int(s[3])) for s in theirs],
            [(s["H"], s["touch"], s["length"], s["lifted"]) for s in mine])


def check_planar():
    """Every case of seabed_cables.txt solved both ways: every shape should agree."""
    def gaps(a, b):
        if a[3] != b[3]:
            return None
        return abs(a[0] - b[0]) / a[0], abs(a[1] - b[1]), abs(a[2] - b[2])

    check_against("seabed_cables.txt", planar_pair, gaps, ("H relative", "touchdown m", "length m"))


def check_bridges():
    """One hollow between two straight pieces of slopes g1 < g2, walking from the anchor: the
    bridge leaves the first piece d = (g2 dx - dy) / (g2 - g1) before the corner and runs
    dx = a (asinh g2 - asinh g1) with a = H / w, dy = a (sqrt(1 + g2^2) - sqrt(1 + g1^2))."""
    worst = 0.0
    for g1, g2, H, w in [(-0.1, 0.2, 5000.0, 50.0), (0.0, 0.5, 20000.0, 100.0), (-0.3, 0.05, 800.0, 20.0),
                         (0.1, 0.15, 3000.0, 10.0), (-0.6, -0.1, 40000.0, 300.0)]:
        path = Path(H, Seabed([0.0, 300.0, 600.0], [0.0, 300.0 * g1, 300.0 * (g1 + g2)]), Sections([(w, 0.0)]))
        a = H / w
        dx = a * (math.asinh(g2) - math.asinh(g1))
        dy = a * (math.sqrt(1.0 + g2 * g2) - math.sqrt(1.0 + g1 * g1))
        (_, _, u_from, u_to), = path.bridges
        worst = max(worst, abs(300.0 - u_from - (g2 * dx - dy) / (g2 - g1)), abs(u_to - u_from - dx))
    print("bridges over one hollow: %.1e m from the closed form at worst" % worst)


if __name__ == "__main__":
    if "--check" in sys.argv:
        check_bridges()
        check_planar()
    elif "--rough" in sys.argv:
        main_rough()
    else:
        main()
