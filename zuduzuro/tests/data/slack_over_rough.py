"""The working anchor's cable lying slack to its anchor over the benchmark's seabed rough at its
sampling (a random walk of 0.5 to 1 m a 0.12 m cell), under a horizontal tension H1 at support 1.

Rules (a frictionless seabed): along one weight w the tension less w times the height is the same
everywhere, hanging or lying, T = w (y - y0), y0 the section's directrix. Where the cable, lying
down the seabed from support 1 towards the anchor, comes down to y0 it has no tension left: from
that point (the slack point x_s) it lies slack along the seabed to the anchor, every metre of the
seabed's path a metre of cable. So y0 is the seabed's height at x_s, the seabed rises from x_s
towards support 1, and the taut cable from x_s to support 1 is, for that directrix, a path of least
sum of (y - y0) ds above the seabed (least potential energy for a fixed multiplier of its length):
free stretches are catenaries of that directrix, and the cable rests on crests and lies along the
seabed between them, bending only downwards where it rests (the seabed cannot pull it down). Its
length is the make-up's less the seabed's path from the anchor to x_s.

Method (not the solver's walk from the slack point): for each slack point x_s tried, the least path
by dynamic programming over the seabed's corners beyond it, each step either lying along one piece
of the seabed or a free catenary of directrix y0 between two corners at most 15 m apart (the
shallow one, clearing every piece between), the first step up the piece x_s lies on; then the last
step up to support 1's height in closed form: from each corner, the catenary of that directrix
whose length is the rest's less the path's to the corner, or, leaving a rising piece tangent, the
point on it at which the lengths add up. Each such last step that clears the seabed and bends the
cable only downwards at its corner is a shape: its support 1's distance X1 from the anchor and its
H1 = w A. Heights up from the anchor; the seabed's last piece goes on past its last point (past
the fairlead), as the solver's seabed does.

    python3 slack_over_rough.py --seed 1 --from 880 --to 957 --step 0.005 > slack_over_rough.txt
    python3 slack_over_rough.py --summary 0.005 slack_over_rough.txt >> slack_over_rough.txt

The first prints every shape found (x_s, y0, the rest's length, X1, H1 in kgf, the last contact)
and how many slack points were tried; the second gathers them into windows of slack points and
says, for each H1 asked about, whether a shape holds it and where. Past 957 m from the anchor what
is left of the cable cannot reach up to support 1; slack points nearer the anchor than the range
tried are not tried, and a window of them narrower than the step may be missed.
"""

import argparse
import math
import sys

import numpy as np


def rough_nodes(cell, length, step, seed):
    """The bench's random walk of depths (m) at a terrain's nodes, from 10 m behind the fairlead."""
    state = (seed * 2654435761 + 1) & 0xFFFFFFFF

    def draw(n):
        nonlocal state
        state = (state * 1664525 + 1013904223) & 0xFFFFFFFF
        return ((state >> 8) * n) >> 24

    depth = 12000
    out = []
    for _ in range(int((length + 100.0) / cell)):
        change = draw(2 * step + 1) - step if cell >= 1.0 else step + draw(step + 1)
        if cell < 1.0:
            deeper = min(max(50 - int((depth - 12000) / 40), 10), 90)
            if draw(100) >= deeper:
                change = -change
        else:
            change -= int((depth - 12000) / 400)
        depth += change
        out.append(depth)
    return np.array(out) / 100.0


def seabed_from_anchor(seed, cell=0.12, rng=990.0):
    """Heights (m, up) of the profile sampled every cell from the fairlead, from the anchor towards it."""
    nodes = rough_nodes(cell, 1.2 * rng, 50, seed)
    r = np.arange(0, int(1.2 * rng / cell) + 1) * cell
    d = np.interp(r, -10.0 + np.arange(len(nodes)) * cell, nodes)
    anchor = float(np.interp(rng, r, d))
    m = r < rng
    x = np.concatenate([[0.0], (rng - r[m])[::-1]])
    y = np.concatenate([[0.0], (anchor - d[m])[::-1]])
    return x, y, anchor


class Bed:
    def __init__(self, x, y, beyond):
        # Past its last point the seabed's last piece goes on: a corner far out stands for it.
        s = (y[-1] - y[-2]) / (x[-1] - x[-2])
        self.x = np.concatenate([x, [x[-1] + beyond]])
        self.y = np.concatenate([y, [y[-1] + s * beyond]])
        seg = np.hypot(np.diff(self.x), np.diff(self.y))
        self.path = np.concatenate([[0.0], np.cumsum(seg)])
        self.slope = np.diff(self.y) / np.diff(self.x)

    def at(self, x):
        return np.interp(x, self.x, self.y)

    def path_to(self, x):
        k = int(np.searchsorted(self.x, x, side="right")) - 1
        return self.path[k] + (x - self.x[k]) * math.sqrt(1.0 + self.slope[k] ** 2)


def shallow(d, ea, eb):
    """The shallow catenary (directrix at height 0) through two points d apart at heights ea, eb > 0:
    its parameter A, and the signed parameters ta, tb (slope sinh t) at the two; NaN where none."""
    d, ea, eb = np.broadcast_arrays(np.asarray(d, float), np.asarray(ea, float), np.asarray(eb, float))
    lo, hi = np.minimum(ea, eb), np.maximum(ea, eb)
    d0 = lo * np.arccosh(hi / lo)
    A = np.full(d.shape, np.nan)
    # Both points on one side of the vertex: d grows with A from 0 to d0.
    mono = d <= d0
    a, b = np.full(d.shape, 1e-300), lo.copy()
    for _ in range(200):
        m = 0.5 * (a + b)
        g = m * (np.arccosh(np.maximum(hi / m, 1.0)) - np.arccosh(np.maximum(lo / m, 1.0)))
        up = g < d
        a = np.where(up, m, a)
        b = np.where(up, b, m)
    A = np.where(mono, 0.5 * (a + b), A)
    # The vertex between them: d = A (acosh(lo/A) + acosh(hi/A)) rises to a peak and falls to d0 at A = lo.
    between = ~mono
    if np.any(between):
        def h(m):
            return m * (np.arccosh(np.maximum(lo / m, 1.0)) + np.arccosh(np.maximum(hi / m, 1.0)))
        a, b = np.full(d.shape, 1e-12) * lo, lo.copy()
        for _ in range(120):  # golden-free ternary search for the peak
            m1, m2 = a + (b - a) / 3.0, b - (b - a) / 3.0
            left = h(m1) < h(m2)
            a = np.where(left, m1, a)
            b = np.where(left, b, m2)
        peak = 0.5 * (a + b)
        ok = between & (h(peak) >= d)
        a, b = peak.copy(), lo.copy()
        for _ in range(200):
            m = 0.5 * (a + b)
            big = h(m) > d
            a = np.where(big, m, a)
            b = np.where(big, b, m)
        A = np.where(ok, 0.5 * (a + b), A)
    ua = np.arccosh(np.maximum(ea / A, 1.0))
    ub = np.arccosh(np.maximum(eb / A, 1.0))
    ta = np.where(mono, np.where(eb >= ea, ua, -ua), -ua)
    tb = np.where(mono, np.where(eb >= ea, ub, -ub), ub)
    return A, ta, tb


def clear_of(A, ta, xa, bx, by, y0, i0, i1):
    """Whether each catenary (A, ta at xa, directrix y0) stays above the seabed's pieces i0 .. i1-1
    (i0 one for each, i1 one for all)."""
    A, ta, xa, i0 = (np.atleast_1d(np.asarray(v)) for v in (A, ta, xa, i0))
    if len(A) == 0:
        return np.zeros(0, dtype=bool)
    # Past where the catenary stands above the highest of the seabed there, no piece can reach it.
    c = xa - A * ta
    top = np.max(by[int(i0.min()) : int(i1) + 1]) - y0
    x_hi = c + A * np.arccosh(np.maximum(top / A, 1.0))
    i1 = np.minimum(int(i1), np.searchsorted(bx, np.maximum(x_hi, xa)) + 1)
    q = np.arange(int(i0.min()), int(i1.max()))
    if len(q) == 0:
        return np.ones(len(A), dtype=bool)
    x1, x2 = bx[q][None, :], bx[q + 1][None, :]
    s = (by[q + 1] - by[q])[None, :] / (x2 - x1)
    c = (xa - A * ta)[:, None]
    Ac = A[:, None]
    xs = np.clip(c + Ac * np.arcsinh(s), x1, x2)
    f = y0 + Ac * np.cosh((xs - c) / Ac) - (by[q][None, :] + s * (xs - x1))
    crossing = (f < -1e-9) & (q[None, :] >= i0[:, None]) & (q[None, :] < i1[:, None])
    return ~np.any(crossing, axis=1)


def arc(A, ta, tb):
    """Length and the integral of (y - y0) ds of a catenary from ta to tb."""
    length = A * (np.sinh(tb) - np.sinh(ta))
    cost = 0.5 * A * A * ((tb + np.sinh(tb) * np.cosh(tb)) - (ta + np.sinh(ta) * np.cosh(ta)))
    return length, cost


def taut_paths(bed, xs, h1, reach, span=15.0):
    """Least paths of (y - y0) ds from the slack point xs to every corner beyond it, up to reach m,
    each bending only downwards where it rests on a corner."""
    k = int(np.searchsorted(bed.x, xs, side="right")) - 1
    y0 = bed.at(xs)
    last = int(np.searchsorted(bed.x, reach, side="right"))
    idx = np.arange(k + 1, last)
    px, py = bed.x[idx], bed.y[idx]
    e = py - y0
    n = len(idx)
    # Every free catenary between two corners at most `span` apart, by how many pieces apart.
    M = int(np.max(np.searchsorted(px, px + span) - np.arange(n)))
    shape = (M + 1, n)
    PA, PTa, PTb, PL, PC = (np.full(shape, np.nan) for _ in range(5))
    mi, ii = [], []
    for m in range(2, M + 1):
        i = np.arange(0, n - m)
        use = (e[i] > 0.0) & (e[i + m] > 0.0) & (px[i + m] - px[i] <= span)
        mi.append(np.full(int(use.sum()), m))
        ii.append(i[use])
    mi = np.concatenate(mi) if mi else np.zeros(0, dtype=int)
    ii = np.concatenate(ii) if ii else np.zeros(0, dtype=int)
    jj = ii + mi
    A, ta, tb = shallow(px[jj] - px[ii], e[ii], e[jj])
    ok = np.isfinite(A)
    mi, ii, jj, A, ta, tb = mi[ok], ii[ok], jj[ok], A[ok], ta[ok], tb[ok]
    c = px[ii] - A * ta
    clear = np.ones(len(ii), dtype=bool)
    for r in range(M):
        has = r < mi
        q = k + 1 + ii[has] + r
        x1, x2 = bed.x[q], bed.x[q + 1]
        s = (bed.y[q + 1] - bed.y[q]) / (x2 - x1)
        Ah, ch = A[has], c[has]
        at = np.clip(ch + Ah * np.arcsinh(s), x1, x2)
        bad = y0 + Ah * np.cosh((at - ch) / Ah) - (bed.y[q] + s * (at - x1)) < -1e-9
        clear[np.nonzero(has)[0][bad]] = False
    mi, ii, A, ta, tb = mi[clear], ii[clear], A[clear], ta[clear], tb[clear]
    ln, cs = arc(A, ta, tb)
    PA[mi, ii], PTa[mi, ii], PTb[mi, ii], PL[mi, ii], PC[mi, ii] = A, ta, tb, ln, cs
    cost = np.full(n, np.inf)
    length = np.full(n, np.inf)
    pred = np.full(n, -2)
    slope_in = np.full(n, np.nan)
    out = np.full(n, np.nan)  # the slope at which the path to j left its corner before
    if not (bed.slope[k] > 0.0 and n > 0 and e[0] > 0.0):
        return None
    # The first step: up the piece x_s lies on.
    l0 = (px[0] - xs) * math.sqrt(1.0 + bed.slope[k] ** 2)
    cost[0], length[0], pred[0], slope_in[0] = l0 * 0.5 * e[0], l0, -1, bed.slope[k]
    tol = 1e-9
    for j in range(1, n):
        if not e[j] > 0.0:
            continue
        # Lying along the piece before j.
        i = j - 1
        s = (py[j] - py[i]) / (px[j] - px[i])
        if e[i] > 0.0 and np.isfinite(cost[i]) and not s - slope_in[i] > tol * (1.0 + abs(s)):
            seg = math.hypot(px[j] - px[i], py[j] - py[i])
            cost[j], length[j], pred[j], slope_in[j], out[j] = cost[i] + seg * 0.5 * (e[i] + e[j]), length[i] + seg, i, s, s
        ms = np.arange(2, min(M, j) + 1)
        if len(ms) == 0:
            continue
        ii = j - ms
        cs = PC[ms, ii]
        sl = np.sinh(PTa[ms, ii])
        good = np.isfinite(cs) & np.isfinite(cost[ii]) & ~(sl - slope_in[ii] > tol * (1.0 + np.abs(sl)))
        if not np.any(good):
            continue
        total = np.where(good, cost[ii] + cs, np.inf)
        m = int(np.argmin(total))
        if total[m] < cost[j]:
            i, mm = ii[m], ms[m]
            cost[j], length[j], pred[j] = total[m], length[i] + PL[mm, i], i
            slope_in[j], out[j] = math.sinh(PTb[mm, i]), sl[m]
    return dict(k=k, y0=y0, idx=idx, px=px, py=py, e=e, cost=cost, length=length, pred=pred,
                slope_in=slope_in, out=out, xs=xs, valid=np.isfinite(cost))


def bends_up(tp, j, slope_out):
    """Whether leaving corner j at slope_out bends the path upwards there: the seabed cannot hold it."""
    return slope_out - tp["slope_in"][j] > 1e-9 * (1.0 + abs(slope_out))


def ends(tp, bed, h1, rest):
    """Every shape of the rest's length from the slack point: the last step up to support 1 from a
    corner the least path reaches, or leaving a rising piece tangent. [(X1, A, from x, kind)]."""
    y0, k = tp["y0"], tp["k"]
    px, e = tp["px"], tp["e"]
    eT = h1 - y0
    found = []
    # From a corner: the catenary of directrix y0 through it whose length up to height eT is the
    # rest less the path to the corner: one for each need between eT - e and eT + e.
    need = rest - tp["length"]
    j = np.nonzero(np.isfinite(need) & (e > 0.0) & (need >= eT - e) & (need <= eT + e))[0]
    if len(j):
        ej, nj = e[j], need[j]
        sigma = np.where(nj <= np.sqrt(eT * eT - ej * ej), 1.0, -1.0)
        a, b = np.zeros(len(j)), ej.copy()
        for _ in range(100):
            m = 0.5 * (a + b)
            f = np.sqrt(eT * eT - m * m) - sigma * np.sqrt(np.maximum(ej * ej - m * m, 0.0)) - nj
            # sigma +1: f grows with A; -1: f falls.
            grow = (f < 0.0) == (sigma > 0.0)
            a = np.where(grow, m, a)
            b = np.where(grow, b, m)
        A = 0.5 * (a + b)
        ta = sigma * np.arccosh(np.maximum(ej / A, 1.0))
        tT = np.arccosh(eT / A)
        X1 = px[j] + A * (tT - ta)
        sl = np.sinh(ta)
        ok = ~(sl - tp["slope_in"][j] > 1e-9 * (1.0 + np.abs(sl)))
        for m in np.nonzero(ok)[0]:
            i1 = int(np.searchsorted(bed.x, X1[m], side="left"))
            if clear_of(A[m], ta[m], px[j[m]], bed.x, bed.y, y0, k + 1 + j[m], i1)[0]:
                found.append((X1[m], A[m], px[j[m]], "corner"))
    # Leaving a rising piece tangent, lying up it from its lower corner or from x_s.
    gis, starts, l0 = [], [], []
    for q in range(-1, len(px) - 1):
        gi = k + 1 + q
        if not bed.slope[gi] > 0.0:
            continue
        if q >= 0 and (not np.isfinite(tp["cost"][q]) or not e[q] > 0.0 or bends_up(tp, q, bed.slope[gi])):
            continue
        gis.append(gi)
        starts.append(tp["xs"] if q < 0 else bed.x[gi])
        l0.append(0.0 if q < 0 else tp["length"][q])
    if gis:
        gi, st, l0 = np.array(gis), np.array(starts), np.array(l0)
        s = bed.slope[gi]
        r = np.sqrt(1.0 + s * s)
        x1 = bed.x[gi]

        def length(p):
            ep = np.maximum(bed.y[gi] + s * (p - x1) - y0, 1e-300)
            A = ep / r
            return l0 + (p - st) * r + np.sqrt(np.maximum(eT * eT - A * A, 0.0)) - A * s

        a, b = st.copy(), bed.x[gi + 1].copy()
        ok = (length(a) <= rest) & (length(b) >= rest)
        for _ in range(100):
            m = 0.5 * (a + b)
            low = length(m) < rest
            a = np.where(low, m, a)
            b = np.where(low, b, m)
        p = 0.5 * (a + b)
        A = np.maximum(bed.y[gi] + s * (p - x1) - y0, 1e-300) / r
        ta = np.arcsinh(s)
        X1 = p + A * (np.arccosh(np.maximum(eT / A, 1.0)) - ta)
        for m in np.nonzero(ok & (A > 0.0))[0]:
            i1 = int(np.searchsorted(bed.x, X1[m], side="left"))
            if clear_of(A[m], ta[m], p[m], bed.x, bed.y, y0, gi[m] + 1, i1)[0]:
                found.append((X1[m], A[m], p[m], "tangent"))
    return found


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--from", dest="lo", type=float, default=900.0)
    ap.add_argument("--to", dest="hi", type=float, default=990.0)
    ap.add_argument("--step", type=float, default=0.005)
    args = ap.parse_args()
    x, y, anchor = seabed_from_anchor(args.seed)
    h1 = anchor - 30.0
    bed = Bed(x, y, 60.0)
    makeup = [(150.0, 200.0), (90.0, 2500.0), (30.0, 1500.0)]
    L = sum(l for _, l in makeup)
    w = makeup[-1][0]
    print("# seed %d anchor depth %.6f height1 %.6f seabed path to the fairlead %.4f" % (args.seed, anchor, h1, bed.path_to(990.0)))
    tried = shaped = unreached = 0
    for xs in np.arange(args.lo, args.hi, args.step):
        k = int(np.searchsorted(bed.x, xs, side="right")) - 1
        rest = L - bed.path_to(xs)
        # Slack from x_s the seabed rises towards support 1 there, and the rest reaches its height.
        if not bed.slope[k] > 0.0 or rest < h1 - bed.at(xs) or rest > makeup[-1][1]:
            continue
        tp = taut_paths(bed, xs, h1, 1010.0)
        tried += 1
        if tp is None:
            unreached += 1
            continue
        for X1, A, at, kind in ends(tp, bed, h1, rest):
            shaped += 1
            print("xs %.4f y0 %.4f rest %.4f X1 %.6f H1 %.4f %s %.4f" % (xs, tp["y0"], rest, X1, w * A, kind, at))
        sys.stdout.flush()
    print("# slack points tried %d (of which %d with no corner above y0 next to them), shapes %d" % (tried, unreached, shaped))


def summary(paths, step, targets=(2.0, 50.0, 250.0, 1000.0, 4000.0, 16000.0, 66000.0)):
    """The shapes printed by main (one or more files) gathered into windows of slack points a step
    apart that end by the same way, each with its range of H1 and X1; then each H1 asked for: the
    windows that hold it, and support 1's distance there (between the two nearest slack points)."""
    rows = []
    for path in paths:
        for line in open(path):
            f = line.split()
            if f and f[0] == "xs":
                rows.append((float(f[1]), float(f[7]), float(f[9]), f[10], float(f[11])))
    rows.sort()
    windows = {}
    for xs, X1, H1, kind, at in rows:
        key = (kind, at if kind == "corner" else round(at, 1))
        ws = windows.setdefault(key, [])
        if ws and xs - ws[-1][-1][0] <= 1.5 * step:
            ws[-1].append((xs, X1, H1))
        else:
            ws.append([(xs, X1, H1)])
    flat = sorted((w[0][0], key, w) for key, ws in windows.items() for w in ws)
    print("# windows of slack points (x_s from-to, X1 from-to, H1 from-to kgf, last contact)")
    for _, key, w in flat:
        xs = [r[0] for r in w]
        X1 = [r[1] for r in w]
        H1 = [r[2] for r in w]
        print("window xs %.3f-%.3f X1 %.3f-%.3f H1 %.2f-%.2f %s %.3f n %d" %
              (min(xs), max(xs), min(X1), max(X1), min(H1), max(H1), key[0], key[1], len(w)))
    for h in targets:
        hits = []
        for _, key, w in flat:
            for a, b in zip(w[:-1], w[1:]):
                if (a[2] - h) * (b[2] - h) <= 0.0 and a[2] != b[2]:
                    u = (h - a[2]) / (b[2] - a[2])
                    hits.append("x_s %.3f X1 %.3f (%s %.3f)" % (a[0] + u * (b[0] - a[0]), a[1] + u * (b[1] - a[1]), key[0], key[1]))
        print("H1 %.0f kgf: %s" % (h, "; ".join(hits) if hits else "no slack shape"))


if __name__ == "__main__":
    if len(sys.argv) > 1 and sys.argv[1] == "--summary":
        summary(sys.argv[3:], float(sys.argv[2]))
    else:
        main()
