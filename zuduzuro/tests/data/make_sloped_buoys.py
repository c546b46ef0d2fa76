#!/usr/bin/env python3
"""On Bottom anchors with one to four buoys over planar seabeds that fall away toward the anchor
or rise toward it, solved here from the cable's equations. Run from this folder:
    python3 make_sloped_buoys.py
Writes sloped_buoys.txt; the tests read it and never run this script. Plain Python (bisection).

Each case is drawn from a seeded generator: water depth, fairlead level, a slope of 0.005 to 0.15
either way, a range, the anchor's cable (a lower section and, in half of them, a ground chain),
and buoys on pennants, each with the cable on from it towards the fairlead.

The cable, as set out here: one horizontal tension H through every section, the buoys pulling only
up, so that at each pennant's end only the upward force V changes. Walking towards the fairlead
along a section of weight w, V grows by w per metre, so between two of its points
    run  = (H / w) (asinh(V2 / H) - asinh(V1 / H)),
    rise = (sqrt(H^2 + V2^2) - sqrt(H^2 + V1^2)) / w.
- From the anchor to buoy 1's pennant end: the cable lies on the seabed from the anchor (the
  sections at the anchor end first, the seabed's own length) and leaves it tangent to it
  (V = H x slope), or lifts the anchor (V = H x (slope + q), q > 0); all of its length, ending at
  the pennant's end. Less lying puts the end higher; bisection on the lying length (or the lift)
  puts it at the pennant's depth, and buoy 1 where it ends.
- Buoy k to buoy k + 1: buoy k's cable hangs between the two pennants' ends, its whole length:
  bisection on V at buoy k for the rise, which fixes the run; or, where it reaches the seabed,
  bisection on the length lying.
- The top buoy to the fairlead: the top buoy's cable, paid out, hangs from the pennant's end up to
  the fairlead over the distance between them: bisection on V at the buoy, or on the length
  lying; its tension at the fairlead follows.
H is the least whose tension at the fairlead is the tension given (scanned upwards from nothing,
then bisection).
Each section between supports that reaches the seabed comes down onto it tangent to it, lies along
it and leaves it tangent to it, under the same H.

Lines: "case" with the inputs (lower and chain: weight,length; buoyN: pennant,weight,length),
"result" with the cable's length, H and each buoy's distance from the fairlead; "result pulldown"
where a buoy would have to pull the cable down (what the cable arriving at it from the anchor's
side holds up is less than what the cable leaving it towards the fairlead needs): a buoy pulls
only up, so no such layout stands.
"""
import math
import random

from make_sloped_cables import write_cases

SEED = 1721
CASES = 60


def bisect(f, lo, hi, passes=200):
    flo = f(lo)
    for _ in range(passes):
        mid = 0.5 * (lo + hi)
        fm = f(mid)
        if (fm > 0) == (flo > 0):
            lo, flo = mid, fm
        else:
            hi = mid
    return 0.5 * (lo + hi)


def climb(H, V, w, L):
    V2 = V + w * L
    return V2, (H / w) * (math.asinh(V2 / H) - math.asinh(V / H)), (math.hypot(H, V2) - math.hypot(H, V)) / w


class Case:
    def __init__(self, T, FL, water, slope, R, fixed, buoys):
        self.T, self.FL, self.water, self.slope, self.R = T, FL, water, slope, R
        self.fixed, self.buoys = fixed, buoys  # fixed from the anchor end; buoys (pennant, w, L)
        self.k = math.sqrt(1.0 + slope * slope)

    def depth(self, r):
        return self.water + self.slope * r

    def anchor_section(self, H):
        """Buoy 1's range and the section's length, or None."""
        total = sum(L for _, L in self.fixed)
        pennant = self.buoys[0][0]

        def end(u):
            # u >= 0: that much lies; u < 0: lifts the anchor with an excess slope of -u / 100.
            lying = max(0.0, u)
            r, z = self.R - lying / self.k, self.depth(self.R - lying / self.k)
            V = H * (self.slope + max(0.0, -u) / 100.0)
            left = lying
            for w, L in self.fixed:
                take = min(left, L)
                left -= take
                if L - take > 0.0:
                    V, run, rise = climb(H, V, w, L - take)
                    r -= run
                    z -= rise
            return r, z, V

        def miss(u):
            return end(u)[1] - pennant

        lo, hi = -1e6, total * (1.0 - 1e-12)
        if not (miss(lo) < 0.0 < miss(hi)):
            return None
        u = bisect(miss, lo, hi)
        r, _, V = end(u)
        return r, total, V

    def touch(self, H, w, r, z):
        """V leaving (r, z) towards the fairlead with which the cable comes down tangent to the
        seabed, and where: V, range, depth, arc; None when it cannot."""
        Vs = H * self.slope

        def at(V0):
            arc = (Vs - V0) / w
            run = (H / w) * (math.asinh(Vs / H) - math.asinh(V0 / H))
            rise = (math.hypot(H, Vs) - math.hypot(H, V0)) / w
            return r - run, z - rise, arc

        def clearance(V0):
            r1, z1, _ = at(V0)
            return self.depth(r1) - z1

        lo = Vs - 1e3 * (H + w * self.R)
        if not (clearance(lo) < 0.0 < clearance(Vs)):
            return None
        V0 = bisect(clearance, lo, Vs)
        r1, _, arc = at(V0)
        return V0, r1, self.depth(r1), arc

    def between(self, H, w, L, r, p1, p2):
        """Buoy k's cable from its pennant's end (r, p1) to the next one's depth p2: the span."""
        rise = p1 - p2
        t = self.touch(H, w, r, p1)
        big = 1e3 * (H + w * L)
        if t is None or t[3] >= L or climb(H, t[0], w, L)[2] <= rise:
            lo = t[0] if t is not None and t[3] < L else -big
            if not (climb(H, lo, w, L)[2] - rise <= 0.0 < climb(H, big, w, L)[2] - rise):
                return None
            V = bisect(lambda V: climb(H, V, w, L)[2] - rise, lo, big)
            V2, run, _ = climb(H, V, w, L)
            return run, V, V2
        # Down onto the seabed, along it and up again.
        V0, r1, z1, arc1 = t

        def end(lying):
            r2 = r1 - lying / self.k
            V2, run, up = climb(H, H * self.slope, w, L - arc1 - lying)
            return r2 - run, self.depth(r2) - up, V2

        g = lambda lying: end(lying)[1] - p2
        top = (L - arc1) * (1.0 - 1e-12)
        if not (g(0.0) <= 0.0 < g(top)):
            return None
        r2, _, V2 = end(bisect(g, 0.0, top))
        return r - r2, V0, V2

    def fairlead(self, H, w, r, p):
        """The top buoy's cable paid out from its pennant's end (r, p) to the fairlead: the
        tension there and the length."""
        rise = p + self.FL

        def free(V0):
            Ttop = math.hypot(H, V0) + w * rise
            V2 = math.sqrt(Ttop * Ttop - H * H)
            return (H / w) * (math.asinh(V2 / H) - math.asinh(V0 / H)), Ttop, (V2 - V0) / w

        big = 1e3 * (H + self.T)
        t = self.touch(H, w, r, p)
        lo = t[0] if t is not None else -big
        if free(lo)[0] >= r:
            if not free(big)[0] < r:
                return None
            V0 = bisect(lambda V: free(V)[0] - r, lo, big)
            return free(V0)[1], free(V0)[2], V0
        if t is None:
            return None
        V0, r1, z1, arc1 = t

        def rest(lying):
            r2 = r1 - lying / self.k
            up = self.depth(r2) + self.FL
            Ttop = H * self.k + w * up
            V2 = math.sqrt(Ttop * Ttop - H * H)
            run = (H / w) * (math.asinh(V2 / H) - math.asinh(self.slope))
            return r2 - run, Ttop, (V2 - H * self.slope) / w

        f = lambda lying: rest(lying)[0]
        top = r1 * self.k
        if not (f(0.0) > 0.0 > f(top)):
            return None
        lying = bisect(f, 0.0, top)
        _, Ttop, arc2 = rest(lying)
        return Ttop, arc1 + lying + arc2, V0

    def solve_for(self, H):
        """The tension at the fairlead, the length and the buoys' ranges; `lifts` takes what each
        buoy lifts (V arriving less V leaving, towards the fairlead)."""
        got = self.anchor_section(H)
        if got is None:
            return None
        r, length, arriving = got
        ranges = [r]
        self.lifts = []
        for k in range(len(self.buoys) - 1):
            p1, w, L = self.buoys[k]
            got = self.between(H, w, L, r, p1, self.buoys[k + 1][0])
            if got is None:
                return None
            span, leaving, next_arriving = got
            self.lifts.append(arriving - leaving)
            arriving = next_arriving
            r -= span
            length += L
            ranges.append(r)
        p, w, _ = self.buoys[-1]
        if r <= 0.0:
            return None
        got = self.fairlead(H, w, r, p)
        if got is None:
            return None
        self.lifts.append(arriving - got[2])
        return got[0], length + got[1], ranges

    def solve(self):
        prev = None
        for i in range(1, 2001):
            H = self.T * i / 2000.0
            got = self.solve_for(H)
            if got is None:
                prev = None
                continue
            if got[0] >= self.T:
                if prev is None:
                    return None
                H = bisect(lambda h: self.solve_for(h)[0] - self.T, prev, H)
                got = self.solve_for(H)
                return H, got[1], got[2]
            prev = H
        return None


def main():
    rng = random.Random(SEED)
    out = ["# python3 make_sloped_buoys.py (in zuduzuro/tests/data)"]
    made = tries = 0
    tally = {}
    while made < CASES and tries < 100 * CASES:
        tries += 1
        falling = made % 2 == 0
        slope = rng.uniform(0.005, 0.15) * (1.0 if falling else -1.0)
        water = rng.uniform(60.0, 250.0)
        FL = rng.uniform(0.0, 10.0)
        R = rng.uniform(4.0, 10.0) * water
        if slope < 0.0:
            R = min(R, 0.7 * (water - 20.0) / -slope)
        if R < 2.0 * water:
            continue
        fixed = []
        if rng.random() < 0.5:
            fixed.append((rng.uniform(100.0, 300.0), rng.uniform(0.05, 0.2) * R))
        fixed.append((rng.uniform(20.0, 150.0), rng.uniform(0.3, 0.7) * R))
        count = 1 + made % 4
        buoys = []
        for _ in range(count):
            buoys.append((rng.uniform(5.0, 0.4 * water), rng.uniform(20.0, 150.0), rng.uniform(0.05, 0.2) * R))
        T = rng.uniform(1.5, 6.0) * buoys[-1][1] * (water + FL) / 1000.0
        case = Case(T * 1000.0, FL, water, slope, R, fixed, buoys)
        got = case.solve()
        if got is None:
            continue
        H, length, ranges = got
        if not all(0.0 < r for r in ranges) or any(b <= a for a, b in zip(ranges[1:], ranges)):
            continue
        line = "case tension=%.6f fairlead=%.6f water=%.6f anchordepth=%.6f range=%.6f" % (
            T, FL, water, water + slope * R, R)
        line += " lower=%.6f,%.6f" % fixed[-1]
        line += " chain=%.6f,%.6f" % (fixed[0] if len(fixed) > 1 else (0.0, 0.0))
        for k, (p, w, L) in enumerate(buoys):
            line += " buoy%d=%.6f,%.6f,%.6f" % (k + 1, p, w, L)
        out.append(line)
        case.solve_for(H)
        if min(case.lifts) < -1e-6 * H:
            out.append("result pulldown")
        else:
            out.append("result length=%.9f horizontal=%.6f distances=%s" % (
                length, H, ",".join("%.9f" % r for r in ranges)))
        key = ("falls" if falling else "rises", count)
        tally[key] = tally.get(key, 0) + 1
        made += 1
    write_cases("sloped_buoys.txt", out, made, tries, tally)


if __name__ == "__main__":
    main()
