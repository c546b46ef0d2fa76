#!/usr/bin/env python3
"""On Bottom anchor cables of two and three sections, heavy over light and light over heavy, over
level seabeds, solved here from the cable's equations with every shape the tension holds listed.
Run from this folder:
    python3 make_seabed_cables.py
Writes seabed_cables.txt; the tests read it and never run this script. Plain Python (its root
finder is Brent's method, written out below).

Planar seabeds that fall away toward the anchor or rise toward it are still drawn, so that the
level cases stay as they were, but not written: lying on a slope without friction the cable's
tension grows by its weight times the rise, which the one horizontal tension below does not
hold (frictionless_cables.txt, from the least-energy reference, has them).

Each case is drawn from a seeded generator: the top section paid out at the fairlead (chain of 60
to 300 kg/m over a light wire, or wire of 8 to 40 kg/m over a heavy chain), a lower section and,
in half of them, a ground chain of their lengths at the anchor end, a tension, an anchor range and
a planar seabed without a terrain (the slope from the water depth at the fairlead to the depth at
the anchor, carried on past it).

The cable, as set out here: one horizontal tension H along the hanging cable. Walking from the
seabed up towards the fairlead the upward force V grows by w per metre of a section of weight w,
so between two of its points
    run  = (H / w) (asinh(V2 / H) - asinh(V1 / H)),
    rise = (sqrt(H^2 + V2^2) - sqrt(H^2 + V1^2)) / w.
Either the cable touches down at range r (0 < r < range): it leaves the seabed tangent to it
(V = H x slope, the slope being the seabed's rise towards the fairlead) and everything from there
to the anchor lies on the seabed, the sections at the anchor end first, the seabed's own length;
or it lifts the anchor, leaving it more steeply than the seabed (V = H x (slope + q), q > 0).
The top section runs on up to the fairlead. So for a touchdown r (or a lift q) the shape is fixed
by H: H is the one whose top tension is the tension given (bisection; the top tension grows with
H here), and the shape holds when the fairlead then stands at range 0. Every touchdown and lift
is scanned for those: each is a shape the tension holds. The cable takes the one of least H, as
it is when laid out from the anchor.

Lines, in the format of cable_lengths.txt: "case" with the inputs, "at" with a range and the depth
of the cable there (on the seabed where it lies), "result" with the touchdown distance (the
anchor's range when the cable lifts it), the length, whether it lifts the anchor, and how many
shapes the tension holds.
"""
import math
import random

SEED = 172
CASES = 90
STEPS = 2400  # touchdowns and lifts scanned per case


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


def write_cases(name, out, made, tries, tally):
    """Writes the case lines and says how many were drawn, by kind."""
    with open(name, "w") as f:
        f.write("\n".join(out) + "\n")
    print("%d cases from %d draws" % (made, tries))
    for key in sorted(tally):
        print(key, tally[key])


class Case:
    """Top tension T (kgf), fairlead `FL` m above the water, seabed depth water + slope x range,
    anchor at range R; `fixed` the sections from the anchor end (weight, length), `top` the weight
    of the section paid out at the fairlead."""

    def __init__(self, T, FL, water, slope, R, top, fixed):
        self.T, self.FL, self.water, self.slope, self.R = T, FL, water, slope, R
        self.top, self.fixed = top, fixed
        self.k = math.sqrt(1.0 + slope * slope)

    def depth(self, r):
        return self.water + self.slope * r

    def hanging(self, lying):
        """The pieces that hang above `lying` m of cable laid from the anchor, from below."""
        pieces, left = [], lying
        for w, L in self.fixed:
            take = min(left, L)
            left -= take
            if L - take > 0.0:
                pieces.append((w, L - take))
        return pieces, left

    def walk(self, H, start_r, V0, lying):
        """From range start_r on the seabed with upward force V0: the range reached at the
        fairlead, the top tension, and the states along the way (range, depth, V, w) or None
        where the fixed sections alone climb past the fairlead."""
        pieces, _ = self.hanging(lying)
        r, z, V = start_r, self.depth(start_r), V0
        states = [(r, z, V, None)]
        for w, L in pieces:
            V2 = V + w * L
            r -= (H / w) * (math.asinh(V2 / H) - math.asinh(V / H))
            z -= (math.hypot(H, V2) - math.hypot(H, V)) / w
            V = V2
            states.append((r, z, V, w))
        w = self.top
        rise = z + self.FL
        if rise <= 0.0:
            return None
        Ttop = math.hypot(H, V) + w * rise
        V2 = math.sqrt(Ttop * Ttop - H * H)
        r -= (H / w) * (math.asinh(V2 / H) - math.asinh(V / H))
        states.append((r, -self.FL, V2, w))
        return r, Ttop, states

    def shape(self, kind, p):
        """The H whose top tension is T for a touchdown at range p (kind 't') or a lift with
        excess slope p (kind 'q'), and the range the fairlead then stands at; None without one."""
        if kind == "t":
            start, lying, V = p, (self.R - p) * self.k, lambda H: H * self.slope
        else:
            start, lying, V = self.R, 0.0, lambda H: H * (self.slope + p)

        def top(H):
            got = self.walk(H, start, V(H), lying)
            return None if got is None else got[1] - self.T

        lo, hi = self.T * 1e-9, self.T
        flo, fhi = top(lo), top(hi)
        if flo is None or fhi is None:
            # Where the fixed sections alone would climb past the fairlead (too slack, or too
            # taut) there is no such shape: the H between, found from the first that has one.
            hs = [self.T * 10.0 ** (-9.0 + 9.0 * i / 90) for i in range(91)]
            ok = [top(h) is not None for h in hs]
            if True not in ok:
                return None
            i = ok.index(True)
            j = i
            while j + 1 < len(hs) and ok[j + 1]:
                j += 1

            def edge(good, bad):
                for _ in range(200):
                    mid = 0.5 * (good + bad)
                    if top(mid) is None:
                        bad = mid
                    else:
                        good = mid
                return good

            lo = edge(hs[i], hs[i - 1]) if i > 0 else hs[i]
            hi = edge(hs[j], hs[j + 1]) if j + 1 < len(hs) else hs[j]
            flo, fhi = top(lo), top(hi)
        if flo is None or fhi is None or not (flo < 0.0 <= fhi):
            return None
        H = brent(lambda h: top(h), lo, hi, flo, fhi, xtol=self.T * 1e-13)
        got = self.walk(H, start, V(H), lying)
        return H, got[0], got[2], lying

    def solve(self):
        """Every shape the tension holds, by touchdown then lift, each as (H, touchdown, length,
        lifted, states, lying)."""
        params = [("t", self.R * (i + 0.5) / STEPS) for i in range(STEPS)]
        params += [("q", math.tan(math.pi / 2 * i / (STEPS + 1))) for i in range(STEPS)]
        found = []
        prev = None
        for kind, p in params:
            got = self.shape(kind, p)
            miss = None if got is None else got[1]
            if prev is not None and miss is not None and (prev[2] > 0) != (miss > 0):
                pk, pp = prev[0], prev[1]
                if pk == kind:
                    f = lambda x: self.shape(kind, x)[1]
                    root = brent(f, pp, p, prev[2], miss, xtol=1e-12 * (1.0 + abs(p)))
                    found.append((kind, root))
                else:
                    # Between the last touchdown and the first lift: the cable just reaches the
                    # anchor tangent to the seabed.
                    found.append(("q", 0.0))
            prev = (kind, p, miss) if miss is not None else None
        shapes = []
        for kind, p in found:
            H, r0, states, lying = self.shape(kind, p)
            hung = 0.0
            for (ra, za, Va, _), (rb, zb, Vb, w) in zip(states, states[1:]):
                hung += (Vb - Va) / w
            touch = p if kind == "t" else self.R
            shapes.append((H, touch, hung + lying, kind == "q", states, r0))
        shapes.sort(key=lambda s: s[0])
        return shapes

    def depth_at(self, shape, r):
        H, touch, _, _, states, _ = shape
        if r >= touch:
            return self.depth(r)
        for (ra, za, Va, _), (rb, zb, Vb, w) in zip(states, states[1:]):
            if rb <= r <= ra:
                # V where the range is r: run from ra = (H/w)(asinh(V/H) - asinh(Va/H)).
                V = H * math.sinh((ra - r) * w / H + math.asinh(Va / H))
                return za - (math.hypot(H, V) - math.hypot(H, Va)) / w
        return -self.FL


def emit(out, label, makeup, T, FL, water, slope, R, top, lower, chain):
    fixed = ([chain] if chain else []) + [lower]
    case = Case(T * 1000.0, FL, water, slope, R, top, fixed)
    shapes = case.solve()
    if not shapes:
        return None
    best = shapes[0]
    anchor_depth = water + slope * R
    line = "case kind=%s makeup=%s tension=%.6f fairlead=%.6f water=%.6f anchordepth=%.6f range=%.6f working=0.0" % (
        label, makeup, T, FL, water, anchor_depth, R)
    line += " upper=%.6f lower=%.6f,%.6f" % (top, lower[0], lower[1])
    line += " chain=%.6f,%.6f" % (chain if chain else (0.0, 0.0))
    out.append(line)
    for f in (0.13, 0.37, 0.61, 0.89):
        r = f * min(R, 2.0 * best[1])
        out.append("at %.9f %.9f" % (r, case.depth_at(best, r)))
    out.append("result touchdown=%.9f length=%.9f lifted=%d shapes=%d horizontal=%.6f" % (
        best[1], best[2], best[3], len(shapes), best[0]))
    return best, shapes


def main():
    rng = random.Random(SEED)
    out = ["# python3 make_seabed_cables.py (in zuduzuro/tests/data)"]
    tally = {}
    made = tries = 0
    while made < CASES and tries < 20 * CASES:
        tries += 1
        heavy = made % 2 == 0
        label = ("level", "falling", "rising")[(made // 2) % 3]
        slope = {"level": 0.0, "falling": rng.uniform(0.005, 0.2), "rising": -rng.uniform(0.005, 0.1)}[label]
        water = rng.uniform(40.0, 400.0)
        FL = rng.uniform(0.0, 12.0)
        # Now and then an anchor close in under a taut cable, which lifts it.
        close = rng.random() < 0.2
        R = rng.uniform(1.3, 2.5) * water if close else rng.uniform(2.5, 8.0) * water
        if slope < 0.0:
            R = min(R, 0.8 * (water - 10.0) / -slope)
        R = max(R, 1.5 * water)
        # A heavy top section held only just off the seabed by its tension can hang three ways.
        barely = heavy and not close and rng.random() < 0.5
        if heavy:
            top = rng.uniform(60.0, 300.0)
            lower = (rng.uniform(8.0, 40.0), rng.uniform(0.5 if barely else 0.3, 1.0) * R)
            chain = (rng.uniform(100.0, 300.0), rng.uniform(0.02, 0.15) * R) if rng.random() < 0.5 else None
        else:
            top = rng.uniform(8.0, 40.0)
            lower = (rng.uniform(60.0, 300.0), rng.uniform(0.1, 0.5) * R)
            chain = (rng.uniform(100.0, 300.0), rng.uniform(0.02, 0.15) * R) if rng.random() < 0.5 else None
        T = (rng.uniform(1.02, 1.25) if barely else rng.uniform(1.05, 4.0 if close else 3.0)) * top * (water + FL) / 1000.0
        got = emit(out if label == "level" else [], label, "heavy-over-light" if heavy else "light-over-heavy", T,
                   FL, water, slope, R, top, lower, chain)
        if got is None:
            continue
        key = (label, "heavy" if heavy else "light", len(got[1]), got[0][3])
        tally[key] = tally.get(key, 0) + 1
        made += 1

    # A 197 kg/m chain at the fairlead over 652 m of 23 kg/m wire and 68 m of 285 kg/m chain in
    # 286 m of water, 60.5 t: three shapes hold it. Laid out from the anchor it touches down 59 m
    # out with 1 045.14 m of cable out: the fairlead's height and the range that give those.
    def chain_run(FL):
        h = 286.0 + FL
        H = 60500.0 - 197.0 * h
        return (H / 197.0) * math.acosh(1.0 + 197.0 * h / H)

    FL = brent(lambda f: chain_run(f) - 59.0, 0.0, 10.0, chain_run(0.0) - 59.0, chain_run(10.0) - 59.0)
    h = 286.0 + FL
    a = (60500.0 - 197.0 * h) / 197.0
    R = 1045.14 - math.sqrt(h * h + 2.0 * a * h) + 59.0
    emit(out, "level", "heavy-over-light", 60.5, FL, 286.0, 0.0, R, 197.0, (23.0, 652.0), (285.0, 68.0))

    write_cases("seabed_cables.txt", out, made, tries, tally)


if __name__ == "__main__":
    main()
