#!/usr/bin/env python3
"""On Bottom anchors with one to five buoys over a level seabed, solved here from the cable's
equations. Run from this folder:
    /usr/bin/python3 make_buoyed_cables.py
Writes buoyed_cables.txt; the tests read it and never run this script (it needs only the
standard library).

The cable: the fairlead section, paid out from the barge, hangs from the fairlead (fairlead
level above the water) to the top buoy's pennant end; each buoy's lower section hangs between
its pennant end and the next buoy's towards the fairlead; the anchor's cable hangs from buoy 1's
pennant end to the anchor on the seabed. A buoy holds the cable up on a vertical pennant: it adds
an upward force and nothing across, so one horizontal tension H runs through every section and
at each buoy only the vertical tension changes, by the buoy's uplift. The top tension T holds
the fairlead section.

A section of weight w under H is a catenary of parameter a = H / w,
    y = yv + a (cosh((x - xv) / a) - 1),
through its two ends; over the seabed (height 0) it touches down where it would pass below and
lies on it. Closed forms:
  - between two supports h1, h2 above the seabed with length L: hanging clear, the span X with
    (2 a sinh(X / 2a))^2 = L^2 - (h1 - h2)^2; touching down, each end hangs over its own height,
    run a acosh(1 + h / a), arc sqrt(h^2 + 2 a h), and the rest of L lies;
  - the fairlead section over distance D (its length free): the catenary through both ends, its
    top tension H cosh(xv / a); touching down, H + w h1;
  - the anchor's cable from buoy 1 (height h1) to the anchor: hanging arc sqrt(h1^2 + 2 a h1) and
    run a acosh(1 + h1 / a), the rest lying to the anchor; a cable shorter than that hangs whole
    and lifts the anchor.
The top buoy's distance D from the fairlead gives H (the fairlead section's, by bisection on
H), H every other span, and D is found by bisection where D and the spans make up the range.
Where they exceed the range with the top buoy at the fairlead, the buoys would stand behind it:
"behind". A buoy cable no longer than the rise between its pennants, or an anchor cable no longer
than buoy 1's height, has no catenary: "cannot". Cases whose fairlead section holds T at more
than one H, or whose D + spans is not rising in D, are left out: their answer is not one.

A layout whose cable comes down to a buoy and goes on beyond it more steeply downwards than
upwards (the slope rising across the buoy) would need that buoy to pull the cable down:
"pulldown".

Each line "case" holds the inputs, "result" the status (placed, behind, cannot, pulldown), the buoys'
distances from the fairlead (buoy 1 first) and the cable's length from the fairlead to the
anchor; "piece" lines give the cable as drawn: from, to (ranges), a, xv, yv (a = 0: lying on the
seabed), heights above the seabed.
"""
import math
import random

random.seed(166)
out = ["# /usr/bin/python3 make_buoyed_cables.py (in zuduzuro/tests/data)"]


def between(H, w, L, h1, h2):
    """Span and pieces (relative to support 1) of a fixed length between two supports."""
    if L <= abs(h1 - h2):
        return None
    a = H / w
    X = 2 * a * math.asinh(math.sqrt(L * L - (h1 - h2) ** 2) / (2 * a))
    xv = X / 2 + a * math.asinh((h1 - h2) / (2 * a * math.sinh(X / (2 * a))))
    yv = h1 - a * (math.cosh(xv / a) - 1)
    if 0 < xv < X and yv < 0:
        s1, s2 = math.sqrt(h1 * h1 + 2 * a * h1), math.sqrt(h2 * h2 + 2 * a * h2)
        x1, x2 = a * math.acosh(1 + h1 / a), a * math.acosh(1 + h2 / a)
        lying = L - s1 - s2
        X = x1 + lying + x2
        return X, [(0, x1, a, x1, 0.0), (x1, x1 + lying, 0, 0, 0), (x1 + lying, X, a, x1 + lying, 0.0)]
    return X, [(0, X, a, xv, yv)]


def fairlead(H, w, D, h1, h2):
    """Top tension and pieces of the fairlead section over distance D."""
    a = H / w
    x1, x2 = a * math.acosh(1 + h1 / a), a * math.acosh(1 + h2 / a)
    if x1 + x2 <= D:
        return H + w * h1, [(0, x1, a, x1, 0.0), (x1, D - x2, 0, 0, 0), (D - x2, D, a, D - x2, 0.0)]
    xv = D / 2 + a * math.asinh((h1 - h2) / (2 * a * math.sinh(D / (2 * a))))
    yv = h1 - a * (math.cosh(xv / a) - 1)
    return H * math.cosh(xv / a), [(0, D, a, xv, yv)]


def anchor(H, w, L, h1):
    """Span and pieces of the anchor's cable from buoy 1 to the anchor on the seabed."""
    if L <= h1:
        return None
    a = H / w
    s1 = math.sqrt(h1 * h1 + 2 * a * h1)
    if s1 <= L:
        x1 = a * math.acosh(1 + h1 / a)
        return x1 + L - s1, [(0, x1, a, x1, 0.0), (x1, x1 + L - s1, 0, 0, 0)]
    # Hanging whole: the anchor on the rising side of a catenary whose vertex lies beyond it.
    X = 2 * a * math.asinh(math.sqrt(L * L - h1 * h1) / (2 * a))
    xv = X / 2 + a * math.asinh(h1 / (2 * a * math.sinh(X / (2 * a))))
    return X, [(0, X, a, xv, h1 - a * (math.cosh(xv / a) - 1))]


def bisect(f, lo, hi, n=80):
    flo = f(lo)
    for _ in range(n):
        mid = (lo + hi) / 2
        fm = f(mid)
        if (fm > 0) == (flo > 0):
            lo, flo = mid, fm
        else:
            hi = mid
    return (lo + hi) / 2


def solve(c):
    T = 1000.0 * c["tension"]
    A, FL, rng = c["water"], c["fairlead"], c["range"]
    n = len(c["buoys"])
    P = [b[0] for b in c["buoys"]]
    topw = c["buoys"][-1][1]
    hF, hT = A + FL, A - P[-1]

    def horizontal(D):
        grid = [T * 10.0 ** (-9.0 + 9.0 * k / 120) for k in range(121)]
        f = [fairlead(H, topw, D, hF, hT)[0] - T for H in grid]
        roots = [i for i in range(len(f) - 1) if (f[i] < 0) != (f[i + 1] < 0)]
        if len(roots) != 1 or not f[0] < 0:
            return None
        i = roots[0]
        return bisect(lambda H: fairlead(H, topw, D, hF, hT)[0] - T, grid[i], grid[i + 1])

    def spans(H):
        first = anchor(H, c["weight"], c["length"], A - P[0])
        if first is None:
            return None
        parts = [first]
        for b in range(1, n):
            w, L = c["buoys"][b - 1][1], c["buoys"][b - 1][2]
            s = between(H, w, L, A - P[b], A - P[b - 1])
            if s is None:
                return None
            parts.append(s)
        return parts

    def g(D):
        H = horizontal(D)
        if H is None:
            return None
        parts = spans(H)
        if parts is None:
            return "cannot"
        return D + sum(p[0] for p in parts) - rng

    eps = min(1e-3, rng * 1e-6)
    ends = g(eps)
    if ends is None:
        return None
    if ends == "cannot":
        return ("cannot",)
    if ends > 0:
        return ("behind",)
    grid = [eps + (rng - eps) * k / 40 for k in range(41)]
    values = [g(D) for D in grid]
    if any(v is None or v == "cannot" for v in values):
        return None
    if any(values[i + 1] < values[i] for i in range(40)):
        return None
    D = bisect(g, eps, rng)
    H = horizontal(D)
    parts = spans(H)
    # Distances from the fairlead, buoy 1 first, and the pieces in absolute ranges.
    dist = [0.0] * n
    dist[n - 1] = D
    for b in range(n - 1, 0, -1):
        dist[b - 1] = dist[b] + parts[b][0]
    pieces = [p for p in fairlead(H, topw, D, hF, hT)[1]]
    for b in range(n - 1, 0, -1):
        pieces += [(dist[b] + f, dist[b] + t, a, dist[b] + xv, yv) for f, t, a, xv, yv in parts[b][1]]
    pieces += [(dist[0] + f, dist[0] + t, a, dist[0] + xv, yv) for f, t, a, xv, yv in parts[0][1]]
    # Length: the fairlead section's arc, then each fixed length.
    length = 0.0
    for f, t, a, xv, yv in fairlead(H, topw, D, hF, hT)[1]:
        length += (t - f) if a == 0 else a * (math.sinh((t - xv) / a) - math.sinh((f - xv) / a))
    length += sum(b[2] for b in c["buoys"][:-1]) + c["length"]
    return ("placed", dist, length, pieces, H)


def pulls_down(dist, pieces):
    """True where the cable comes down to a buoy's pennant end and goes on down more gently or
    rises: only a buoy pulling down could hold it so (a buoy pulls only up). The slope of the
    height along the range falls across a buoy that lifts."""
    def slope(piece, x):
        f, t, a, xv, yv = piece
        return 0.0 if a == 0 else math.sinh((x - xv) / a)

    for d in dist:
        before = [p for p in pieces if p[1] > p[0] and abs(p[1] - d) < 1e-9 * (1.0 + d)]
        after = [p for p in pieces if p[1] > p[0] and abs(p[0] - d) < 1e-9 * (1.0 + d)]
        if before and after:
            s_in, s_out = slope(before[-1], d), slope(after[0], d)
            if s_in - s_out < -1e-6 * (1.0 + abs(s_in) + abs(s_out)):
                return True
    return False


cases = {"placed": 0, "behind": 0, "cannot": 0, "pulldown": 0}
wanted = {"placed": 40, "behind": 10, "cannot": 8, "pulldown": 10}
placed = [0] * 6  # by the number of buoys: eight of each
while any(cases[k] < wanted[k] for k in cases):
    n = random.randint(1, 5)
    water = random.uniform(20.0, 250.0)
    c = {
        "tension": random.uniform(5.0, 120.0),
        "fairlead": random.uniform(0.0, 20.0),
        "water": water,
        "range": random.uniform(200.0, 3000.0),
        "weight": random.uniform(10.0, 400.0),
        "length": random.uniform(water, 2500.0),
        "buoys": [],
    }
    short = n > 1 and random.random() < 0.15
    for b in range(n):
        pennant = random.uniform(0.0, 0.8 * water)
        length = random.uniform(0.2 * water, 1500.0 / n) if b < n - 1 else 0.0
        c["buoys"].append([pennant, random.uniform(10.0, 300.0), length])
    if short:
        # One buoy cable shorter than the rise between its pennants.
        b = random.randint(1, n - 1)
        c["buoys"][b][0] = random.uniform(0.6, 0.8) * water
        c["buoys"][b - 1][0] = random.uniform(0.0, 0.1) * water
        c["buoys"][b - 1][2] = random.uniform(0.2, 0.9) * (c["buoys"][b][0] - c["buoys"][b - 1][0])
    # A light fairlead section lifts off the seabed, a heavy one rests on it under the fairlead.
    if c["buoys"][-1][1] * (water + c["fairlead"]) >= 1000.0 * c["tension"]:
        continue
    r = solve(c)
    if r is not None and r[0] == "placed" and pulls_down(r[1], r[3]):
        r = ("pulldown",)
    if r is None or cases[r[0]] >= wanted[r[0]] or (r[0] == "placed" and placed[n] >= 8):
        continue
    cases[r[0]] += 1
    placed[n] += r[0] == "placed"
    line = "case tension=%.6f fairlead=%.6f water=%.6f range=%.6f lower=%.6f,%.6f" % (
        c["tension"], c["fairlead"], c["water"], c["range"], c["weight"], c["length"])
    for b, (p, w, L) in enumerate(c["buoys"]):
        line += " buoy%d=%.6f,%.6f,%.6f" % (b + 1, p, w, L)
    out.append(line)
    if r[0] != "placed":
        out.append("result %s" % r[0])
        continue
    _, dist, length, pieces, H = r
    out.append("result placed length=%.9f horizontal=%.6f distances=%s" % (
        length, H, ",".join("%.9f" % d for d in dist)))
    for f, t, a, xv, yv in pieces:
        if t > f:
            out.append("piece %.9f %.9f %.9f %.9f %.9f" % (f, t, a, xv, yv))

with open("buoyed_cables.txt", "w") as f:
    f.write("\n".join(out) + "\n")
print(cases)
