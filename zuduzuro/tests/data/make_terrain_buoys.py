#!/usr/bin/env python3
"""On Bottom anchors with one to four buoys over terrains that are not planar, solved here from
the cable's equations. Run from this folder:
    python3 make_terrain_buoys.py
Writes terrain_buoys.txt; the tests read it and never run this script. Plain Python; the cable
over the seabed is terrain_model.py's, as in make_terrain_cables.py.

Each case is drawn from a seeded generator: a terrain of make_terrain_cables.py's kinds (a ridge,
a hollow, a step, a seabed falling then rising or rising then falling away from the fairlead)
sampled every cell size from the fairlead, a range, the anchor's cable (a lower section and, in
half of them, a ground chain) and buoys on pennants, each with the cable on from it towards the
fairlead.

The cable, as set out here: one horizontal tension H through every section, the buoys pulling only
up, so that at each pennant's end only the upward force V changes (it falls there, walking towards
the fairlead, by the buoy's net uplift). Walking towards the fairlead along a section of weight w,
V grows by w per metre, so between two of its points
    run  = (H / w) (asinh(V2 / H) - asinh(V1 / H)),
    rise = (sqrt(H^2 + V2^2) - sqrt(H^2 + V1^2)) / w.
Every stretch of cable between supports follows make_terrain_cables.py's contact model under the
one H: it never passes below the seabed, comes down onto it and leaves it tangent to a straight
piece or over a crest at a slope between its pieces', lies along it (the seabed's own length),
and bridges each hollow from the latest place it can leave so as to come down again beyond.
- From the anchor to buoy 1's pennant end: the anchor's cable lies from the anchor (or lifts it),
  and its whole length ends hanging at the pennant's depth; buoy 1 stands where it ends.
- Buoy k to buoy k + 1: buoy k's cable leaves its pennant's end at any slope; hung clear, or
  down onto the seabed and on along it, its whole length ends at buoy k + 1's pennant depth.
- The top buoy to the fairlead: the top buoy's cable, paid out, from the pennant's end up to the
  fairlead's height at the fairlead's range; its tension there follows.
Each stretch is solved for the place it last leaves the seabed (or its start); H is solved where
the tension at the fairlead is the tension given, scanning H from nothing; every H that holds is
a shape and the cable is the one of least H. Cases whose cable would have a buoy pull it down
(V rising across the buoy) are left out.

Live anchors, run with `python3 make_terrain_buoys.py --live`: without buoys, the anchor's cable
from the fairlead to its end at the tug's fairlead (its depth given, above the water where
negative) the range out, paid out at the fairlead, over the same kinds of terrain: hung from its
end at any slope, clear of the seabed or down onto it and on along it as the stretches above.
Writes terrain_live_cables.txt in make_terrain_cables.py's format, with the end's depth as "tug".

Live anchors with buoys, run with `python3 make_terrain_buoys.py --live-buoys`: these cables with
the anchor's end hanging at the tug's fairlead (its depth as "tug") instead of lying on the
seabed. Writes terrain_live_buoys.txt.

Self-check, run with `python3 make_terrain_buoys.py --check`: every case of sloped_buoys.txt
solved here over its planar seabed gives make_sloped_buoys.py's cable (which keeps buoys that
pull down too): H to 1e-14 relative, the length and every buoy's distance to 1e-11 m.

Lines: "case" with the inputs in sloped_buoys.txt's format (lower and chain: weight,length;
buoyN: pennant,weight,length; anchordepth 0: the depth is the terrain's), "terrain" with the cell
size, the easting of the terrain's first column less the fairlead's and its column depths in
centimetres, "at" with a range and the depth of the cable drawn there (on the seabed where it
lies), then "result length=... horizontal=... distances=..." with the cable's length, H and each
buoy's distance from the fairlead (buoy 1 first), then how many shapes the tension holds and how
many stretches of cable lie on the seabed; or "result cannot" where a buoy's cable is shorter than the
rise between its pennants and no cable holds the buoys.
"""
import math
import random
import sys
from multiprocessing import Pool

from make_sloped_cables import write_cases
from make_terrain_cables import KINDS, case_line, draw_sections, draw_terrain, terrain_line
from terrain_model import Path, Seabed, Sections, check_against, key, roots, scan

SEED = 3907
CASES = 34
GRID = 80


class Case:
    """Top tension T (kgf), fairlead FL m above the water, the seabed (depths by range from the
    fairlead) to the anchor at range D, `fixed` the anchor's sections from the anchor end
    (weight, length), `buoys` from the anchor's end (pennant, weight, length)."""

    def __init__(self, T, FL, D, seabed_x, fixed, buoys):
        self.T, self.FL, self.D = T, FL, D
        xs = [r for r in seabed_x.r if r < D - 1e-9] + [D]
        self.depth_x = seabed_x
        self.seabed = Seabed([D - x for x in reversed(xs)], [-seabed_x.at(x) for x in reversed(xs)])
        self.fixed, self.buoys = fixed, buoys
        self.Lfix = sum(L for _, L in fixed)
        self.start = None  # the anchor on the seabed; (0, y) a Live anchor's end at the tug

    def stretch_end(self, path, lam, L, depth):
        """The stretch leaving the seabed (or its start) at lam, its length L behind it at the
        end: (miss of the end's depth, end range, V there, cat), or None."""
        u, y, t, s = path.depart(lam)
        if s >= L - 1e-9:
            return None
        cat = path.cat(lam)
        ue, ye, Ve = cat.at_s(L)
        if ue >= self.D or path.crossing(lam, cat, ue) is not None:
            return None
        return ye + depth, ue, Ve, cat

    def candidates(self, H):
        """Every cable at H whose buoys stand at their pennants' depths and whose top reaches
        the fairlead's range: (key, top tension less T, stretches)."""
        sb = self.seabed
        found = []
        path = Path(H, sb, Sections(list(self.fixed) + [(self.fixed[-1][0], 0.0)]), self.start, s_limit=self.Lfix)
        if path.stuck:
            return found

        def on(k, path, lam, got, keys, stretches):
            stretches = stretches + [(path, lam, got[3], got[1])]
            keys = keys + key(path, lam)
            u = got[1]
            p, w, L = self.buoys[k]
            if sb.height(u) > -p:
                return
            last = k + 1 == len(self.buoys)
            nxt = Path(H, sb, Sections([(w, 0.0)]), (u, -p), s_limit=math.inf if last else L)
            if k + 1 < len(self.buoys):
                fin = lambda lam: self.stretch_end(nxt, lam, L, self.buoys[k + 1][0])
            else:
                fin = lambda lam: self.top(nxt, lam)
            for lam2, got2 in roots(nxt, fin):
                if k + 1 < len(self.buoys):
                    on(k + 1, nxt, lam2, got2, keys, stretches)
                else:
                    found.append((keys + key(nxt, lam2), got2[1],
                                  stretches + [(nxt, lam2, got2[2], got2[3])]))

        for lam, got in roots(path, lambda lam: self.stretch_end(path, lam, self.Lfix, self.buoys[0][0])):
            on(0, path, lam, got, (), [])
        return found

    def top(self, path, lam):
        cat = path.cat(lam)
        got = cat.reach(self.FL)
        if got is None:
            return None
        u, V, s, _ = got
        if path.crossing(lam, cat, min(u, self.D)) is not None:
            return None
        return u - self.D, math.hypot(path.H, V) - self.T, cat, s

    def solve(self):
        return [(H, self.shape(H, st)) for H, st in scan(self.T, self.candidates, GRID)]

    def shape(self, H, stretches):
        drawn = []  # (u from, u to, cat or None for the seabed)
        u0 = 0.0
        for n, (path, lam, cat, end) in enumerate(stretches):
            i = min(int(lam), len(path.segs) - 1)
            u_dep = path.depart(lam)[0]
            bridges = sorted((a, b, c) for m, c, a, b in path.bridges if m < i)
            for a, b, c in bridges:
                if a > u0 + 1e-9:
                    drawn.append((u0, a, None))
                drawn.append((a, b, c))
                u0 = b
            if u_dep > u0 + 1e-9:
                drawn.append((u0, u_dep, None))
            drawn.append((u_dep, end if n + 1 < len(stretches) else self.D, cat))
            u0 = end
        lying = sum(1 for a, b, c in drawn if c is None and b - a > 1e-6)
        # Each buoy's uplift: V arriving at its pennant's end less V leaving it.
        uplifts = []
        for (path, lam, cat, end), (nxt, lam2, _, _) in zip(stretches, stretches[1:]):
            arriving = cat.state(end)[1]
            leaves = nxt.depart(lam2)[2] if int(lam2) == 0 else nxt.segs[0].depart(1.0)[2]
            uplifts.append(arriving - H * leaves)
        top_s = stretches[-1][3]
        length = self.Lfix + sum(L for _, _, L in self.buoys[:-1]) + top_s
        distances = [self.D - st[3] for st in stretches[:-1]]
        return {"H": H, "length": length, "distances": distances, "drawn": drawn, "lying": lying,
                "uplifts": uplifts}

    def depth_at(self, sh, x):
        u = self.D - x
        for a, b, c in sh["drawn"]:
            if a - 1e-9 <= u <= b + 1e-9:
                return self.depth_x.at(x) if c is None else -c.state(u)[0]
        return self.depth_x.at(x)


def drawn_lines(case, sh, features):
    """The "at" lines of a shape: the cable's depth at fixed shares of the range, at the
    terrain's corners and amid each stretch of it longer than a metre."""
    D = case.D
    xs = [D * f for f in (0.1, 0.3, 0.5, 0.7, 0.9)] + [x for x, _ in features if 0.0 < x < D]
    for a, b, c in sh["drawn"]:
        if b - a > 1.0:
            xs.append(D - 0.5 * (a + b))
    return ["at %.9f %.9f" % (x, case.depth_at(sh, x)) for x in sorted(set(round(x, 9) for x in xs))]


def write_chosen(name, flag, chosen, tries):
    """Writes the chosen cases (n, lines, kind) in the order drawn, headed by the command that
    makes them (this script with `flag`), and tallies them by kind."""
    out = ["# python3 make_terrain_buoys.py%s (in zuduzuro/tests/data)" % (" " + flag if flag else "")]
    tally = {}
    for n, lines, key_ in sorted(chosen):
        out += lines
        k = " ".join(str(v) for v in key_)
        tally[k] = tally.get(k, 0) + 1
    write_cases(name, out, len(chosen), tries, tally)


class LiveCase(Case):
    """A Live anchor's cable, `sections` from its end at the tug (weight, length; the last paid
    out), the end `end` m deep at range D."""

    def __init__(self, T, FL, D, seabed_x, sections, end):
        Case.__init__(self, T, FL, D, seabed_x, [], [])
        self.sections, self.end = sections, end

    def candidates(self, H):
        path = Path(H, self.seabed, Sections(self.sections), (0.0, -self.end))
        if path.stuck:
            return []
        return [(key(path, lam), got[1], [(path, lam, got[2], got[3])])
                for lam, got in roots(path, lambda lam: self.top(path, lam))]


def run_live(args):
    n, seed = args
    rng = random.Random(seed)
    kind = KINDS[n % 5]
    makeup = ("heavy-over-light", "light-over-heavy", "single")[(n // 5) % 3]
    water = rng.uniform(40.0, 250.0)
    FL = rng.uniform(0.0, 12.0)
    D = rng.uniform(2.0, 6.0) * water
    got = draw_terrain(rng, kind, water, D)
    if got is None:
        return None
    terrain, seabed_x, features = got
    water = seabed_x.at(0.0)
    top, lower, _ = draw_sections(rng, makeup, D)
    end = -rng.uniform(0.0, 8.0)
    T = rng.uniform(1.05, 3.0) * top * (water + FL) / 1000.0
    sections = ([lower] if lower else []) + [(top, 0.0)]
    case = LiveCase(T * 1000.0, FL, D, seabed_x, sections, end)
    try:
        shapes = case.solve()
    except (ValueError, OverflowError, ZeroDivisionError):
        return None
    # A shape is kept only where its cable stands at the fairlead's height at the fairlead: the
    # scan also closes in on where the cable's reach of that height jumps from short of the
    # fairlead to past it, which is no shape.
    shapes = [(H, sh) for H, sh in shapes if abs(case.depth_at(sh, 0.0) + FL) < 1e-6]
    if not shapes:
        return None
    H, best = shapes[0]
    line = case_line(kind, makeup, T, FL, water, D, top, lower, None) + " tug=%.6f" % end
    out = [line, terrain_line(terrain)]
    out += drawn_lines(case, best, features)
    out.append("result length=%.9f horizontal=%.6f shapes=%d lying=%d" % (best["length"], H, len(shapes), best["lying"]))
    return n, out, (kind, makeup, "lies" if best["lying"] else "clear")


LIVE_SEED, LIVE_CASES = 5171, 24
LIVE_BUOYS_SEED = 6263


def main_live():
    rng = random.Random(LIVE_SEED)
    jobs = [(n, rng.randrange(1 << 30)) for n in range(3 * LIVE_CASES)]
    with Pool() as pool:
        done = [got for got in pool.imap(run_live, jobs) if got is not None]
    # As many that come down onto the terrain as hang clear of it, where there are.
    lies = [got for got in done if got[2][2] == "lies"]
    clear = [got for got in done if got[2][2] == "clear"]
    chosen = lies[:LIVE_CASES // 2] + clear[:LIVE_CASES - min(len(lies), LIVE_CASES // 2)]
    write_chosen("terrain_live_cables.txt", "--live", chosen, len(jobs))


def draw(rng, n):
    kind = KINDS[n % 5]
    count = 1 + (n // 5) % 4
    water = rng.uniform(60.0, 250.0)
    FL = rng.uniform(0.0, 10.0)
    D = rng.uniform(4.0, 10.0) * water
    got = draw_terrain(rng, kind, water, D)
    if got is None:
        return None
    terrain, seabed_x, features = got
    water = seabed_x.at(0.0)
    fixed = []
    if rng.random() < 0.5:
        fixed.append((rng.uniform(100.0, 300.0), rng.uniform(0.05, 0.2) * D))
    fixed.append((rng.uniform(20.0, 150.0), rng.uniform(0.3, 0.7) * D))
    shallowest = min(seabed_x.at(D * k / 200) for k in range(201))
    buoys = []
    for _ in range(count):
        buoys.append((rng.uniform(5.0, 0.4 * shallowest), rng.uniform(20.0, 150.0), rng.uniform(0.05, 0.2) * D))
    cannot = count > 1 and n % 6 == 5
    if cannot:
        # One buoy's cable shorter than the rise between its pennant's end and the next one's.
        b = rng.randrange(count - 1)
        hi, lo = rng.uniform(2.0, 0.1 * shallowest), rng.uniform(0.6, 0.8) * shallowest
        if rng.random() < 0.5:
            hi, lo = lo, hi
        buoys[b] = (hi, buoys[b][1], rng.uniform(0.2, 0.9) * abs(hi - lo))
        buoys[b + 1] = (lo,) + buoys[b + 1][1:]
    T = rng.uniform(1.5, 6.0) * buoys[-1][1] * (water + FL) / 1000.0
    return kind, T, FL, D, fixed, buoys, terrain, seabed_x, water, features, cannot


def run(args):
    n, seed = args[0], args[1]
    live = len(args) > 2 and args[2]
    rng = random.Random(seed)
    got = draw(rng, n)
    if got is None:
        return None
    kind, T, FL, D, fixed, buoys, terrain, seabed_x, water, features, cannot = got
    case = Case(T * 1000.0, FL, D, seabed_x, fixed, buoys)
    if live:
        end = -rng.uniform(0.0, 8.0)
        case.start = (0.0, -end)
    try:
        shapes = case.solve()
    except (ValueError, OverflowError, ZeroDivisionError):
        return None
    if live:
        # As for Live anchors without buoys: only shapes that stand at the fairlead's height there.
        shapes = [(H, sh) for H, sh in shapes if abs(case.depth_at(sh, 0.0) + FL) < 1e-6]
    if cannot and shapes:
        raise AssertionError("a buoy's cable shorter than its rise held: %r" % (args,))
    if not cannot and not shapes:
        return None
    line = "case tension=%.6f fairlead=%.6f water=%.6f anchordepth=0.000000 range=%.6f" % (T, FL, water, D)
    line += " lower=%.6f,%.6f" % fixed[-1]
    line += " chain=%.6f,%.6f" % (fixed[0] if len(fixed) > 1 else (0.0, 0.0))
    for k, (p, w, L) in enumerate(buoys):
        line += " buoy%d=%.6f,%.6f,%.6f" % (k + 1, p, w, L)
    if live:
        line += " tug=%.6f" % end
    out = [line, terrain_line(terrain)]
    if cannot:
        out.append("result cannot")
        return n, out, (kind, len(buoys), "cannot")
    H, best = shapes[0]
    if min(best["uplifts"]) <= 0.0:
        return None  # a buoy that would have to pull the cable down: left out
    out += drawn_lines(case, best, features)
    out.append("result length=%.9f horizontal=%.6f distances=%s shapes=%d lying=%d" % (
        best["length"], H, ",".join("%.9f" % d for d in best["distances"]), len(shapes), best["lying"]))
    return n, out, (kind, len(buoys), "lies" if best["lying"] else "clear")


# Cases kept: seven placed of each number of buoys, and two of two, three and four buoys that cannot
# be placed.
PLACED, CANNOT = 7, 2


def main(live=False):
    rng = random.Random(LIVE_BUOYS_SEED if live else SEED)
    jobs = [(n, rng.randrange(1 << 30), live) for n in range(12 * CASES)]
    chosen, by = [], {}
    with Pool() as pool:
        for got in pool.imap(run, jobs):
            if got is None:
                continue
            group = (got[2][1], got[2][2] == "cannot")
            if by.get(group, 0) < (CANNOT if group[1] else PLACED):
                chosen.append(got)
                by[group] = by.get(group, 0) + 1
            if len(chosen) >= 4 * PLACED + 3 * CANNOT:
                break
    if live:
        write_chosen("terrain_live_buoys.txt", "--live-buoys", chosen, len(jobs))
    else:
        write_chosen("terrain_buoys.txt", "", chosen, len(jobs))


def planar_pair(line):
    """make_sloped_buoys.py's cable of one of its case lines and this script's over the same
    planar seabed: lists of the cable of least H, (H, length, distances), empty where one has
    none."""
    import make_sloped_buoys
    from make_sloped_cables import Seabed as Profile

    v = dict(w.split("=") for w in line.split()[1:])
    T, FL, water, R = float(v["tension"]), float(v["fairlead"]), float(v["water"]), float(v["range"])
    slope = (float(v["anchordepth"]) - water) / R
    lower = tuple(float(p) for p in v["lower"].split(","))
    chain = tuple(float(p) for p in v["chain"].split(","))
    fixed = ([chain] if chain[1] > 0 else []) + [lower]
    buoys = []
    k = 1
    while "buoy%d" % k in v:
        buoys.append(tuple(float(p) for p in v["buoy%d" % k].split(",")))
        k += 1
    theirs = make_sloped_buoys.Case(T * 1000.0, FL, water, slope, R, fixed, buoys).solve()
    mine = Case(T * 1000.0, FL, R, Profile([0.0, R], [water, water + slope * R]), fixed, buoys).solve()
    return ([theirs] if theirs else []), [(H, sh["length"], sh["distances"]) for H, sh in mine[:1]]


def check_planar():
    """Every case of sloped_buoys.txt solved both ways: the cables should agree."""
    def gaps(a, b):
        return (abs(a[0] - b[0]) / a[0], abs(a[1] - b[1]),
                max(abs(x - y) for x, y in zip(a[2], b[2])))

    check_against("sloped_buoys.txt", planar_pair, gaps, ("H relative", "length m", "buoys m"))


if __name__ == "__main__" and "--live" in sys.argv:
    main_live()
elif __name__ == "__main__" and "--live-buoys" in sys.argv:
    main(live=True)
elif __name__ == "__main__":
    if "--check" in sys.argv:
        check_planar()
    else:
        main()
