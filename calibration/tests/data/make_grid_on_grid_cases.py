#!/usr/bin/python3
"""Grid-on-grid cases nobody chose: every one of the twelve models on generated control points
at realistic grid coordinates, solved by scipy.optimize.least_squares from the model's own
equations (not from the engine's solvers).

The first 48 cases (four a model) draw a survey site (eastings 160-840 km, northings
3 500-7 650 km, 1-100 km across), 3 or 4 to 200 pairs, a transformation of the model's kind
(rotations small or anywhere in the circle, scales within 1e-3 of 1, shifts of up to 5 km, an
affine matrix within 2e-3 of a rotation) and noise of 0, 1 cm or 5 cm on system B. Four more a
model, each with 3 cm of noise, have few pairs or points near an axis: "least", the fewest pairs
that fix the model, and "three", three pairs (four for the similarity), at such a site;
"eastaxis", a site whose eastings lie about 0 (one point 2 m from it) and whose northings are
thousands of kilometres, and "northaxis", the same with the axes swapped (a grid's northings at
the equator).

The least-squares problems, in the unknowns the report states (X, Y system A; E, N system B):
    0 0 0  none: E = X, N = Y
    0 0 1  dE, dN:        E = dE + X,                   N = dN + Y
    0 1 0  R:             E = cos R X + sin R Y,        N = -sin R X + cos R Y
    0 1 1  dE, dN, R:     E = dE + cos R X + sin R Y,   N = dN - sin R X + cos R Y
    1 0 0  SF:            E = SF X,                     N = SF Y
    1 1 0  SF, R:         E = SF (cos R X + sin R Y),   N = SF (-sin R X + cos R Y)
    1 1 1  dE, dN, SF, R: E = dE + SF (cos R X + sin R Y), N = dN + SF (-sin R X + cos R Y)
    1 0 1  dE, dN, SF:    E = dE + SF X,                N = dN + SF Y
    2 0 0  SF1, SF2:      E = SF1 X,                    N = SF2 Y
    2 1 0  A, B, C, D:    E = A X + B Y,                N = C X + D Y
    2 0 1  dE, dN, SF1, SF2: E = dE + SF1 X,            N = dN + SF2 Y
    2 1 1  dE, dN, A..D:  E = dE + A X + B Y,           N = dN + C X + D Y
The shifts are solved as their value at the case's first point and carried to the origin of
system A afterwards (the same problem, without a shift at the origin that the conditioning would
blur); the rotations are started from eight angles round the circle and the least cost kept, then
finished by Gauss-Newton steps (scipy.linalg.lstsq on the exact Jacobian). Each solution is checked against numpy's lstsq (linear models) or the closed form (rotations).

grid_on_grid_cases.txt, one block per case:
    case <name> <scale mode> <rotation> <shift> <noise, metres>
    pt <X> <Y> <E> <N> <residual E> <residual N>   (residuals of the least-squares solution)
    want <dE> <dN> <SF1> <SF2> <A> <B> <C> <D> <R degrees> <easting slot> <northing slot>
    says <line>                       (each line of the report that holds a figure, in order)
The slots are the statistics the report shows: the sample standard deviation of the differences
(0 0 1), the spread of the ratios E / X and N / Y about the scale factor, each weighted by its
coordinate squared, sqrt(n / (n - 1) sum(residual^2) / sum(X^2)) over the n ratios (1 0 0 pools
both axes, 2 0 0 one per axis; 0 for one ratio), Pearson's r of each axis's line (2 0 1), r of
the one line of both axes about their centroids (1 0 1); 0 for the others.
A "says" line is printed from the solution as the report prints it (a figure that prints as -0
prints as 0, a rotation that prints as 360 as 0), or is "?" where a figure lies so near a
rounding boundary of its last printed digit that the tolerance the test allows could cross it.

Run once with Debian's python3-numpy and python3-scipy (CI needs neither):
    /usr/bin/python3 calibration/tests/data/make_grid_on_grid_cases.py
The output is deterministic (fixed seed).
"""
import math
import os
import re

import numpy as np
import scipy
import scipy.linalg
from scipy.optimize import least_squares

here = os.path.dirname(os.path.abspath(__file__))
rng = np.random.default_rng(156)

MODELS = [(m, r, s) for m in (0, 1, 2) for r in (0, 1) for s in (0, 1)]
MIN_PAIRS = {(0, 1, 0): 4, (0, 1, 1): 4, (1, 1, 1): 4}  # the first 48 cases' floor
# The fewest pairs that fix each model (the similarity is held to four).
LEAST = {(0, 0, 0): 1, (0, 0, 1): 1, (0, 1, 0): 1, (0, 1, 1): 2, (1, 0, 0): 1, (1, 1, 0): 2,
         (1, 1, 1): 4, (1, 0, 1): 2, (2, 0, 0): 1, (2, 1, 0): 2, (2, 0, 1): 2, (2, 1, 1): 3}
NOISES = (0.0, 0.01, 0.05)


def site(count):
    across = math.exp(rng.uniform(math.log(1e3), math.log(1e5)))
    e0, n0 = rng.uniform(160e3, 840e3), rng.uniform(3.5e6, 7.65e6)
    x = e0 + rng.uniform(-across / 2, across / 2, count)
    y = n0 + rng.uniform(-across / 2, across / 2, count)
    return x, y


def axis_site(count, axis):
    """A site about an axis: coordinate `axis` (0 easting, 1 northing) within the site's width of
    0, one point 2 m from it; the other at grid size."""
    across = math.exp(rng.uniform(math.log(1e2), math.log(2e4)))
    near = rng.uniform(-across / 2, across / 2) + rng.uniform(-across / 2, across / 2, count)
    near[0] = 2.0 if rng.uniform() < 0.5 else -2.0
    far = rng.uniform(160e3, 840e3) if axis == 1 else rng.uniform(3.5e6, 7.65e6)
    far = far + rng.uniform(-across / 2, across / 2, count)
    return (near, far) if axis == 0 else (far, near)


def angle():
    # Half the cases a grid's usual small turn, half anywhere in the circle.
    return rng.uniform(-2, 2) if rng.uniform() < 0.5 else rng.uniform(0, 360)


def truth(model, x, y):
    mode, rot, shift = model
    de, dn = (rng.uniform(-5000, 5000, 2) if shift else (0.0, 0.0))
    r = math.radians(angle()) if rot else 0.0
    c, s = math.cos(r), math.sin(r)
    if mode == 0:
        a, b, cc, d = (c, s, -s, c) if rot else (1.0, 0.0, 0.0, 1.0)
    elif mode == 1:
        k = 1 + rng.uniform(-1e-3, 1e-3)
        a, b, cc, d = (k * c, k * s, -k * s, k * c) if rot else (k, 0.0, 0.0, k)
    elif rot:
        a, b, cc, d = np.array([c, s, -s, c]) + rng.uniform(-2e-3, 2e-3, 4)
    else:
        a, b, cc, d = 1 + rng.uniform(-1e-3, 1e-3), 0.0, 0.0, 1 + rng.uniform(-1e-3, 1e-3)
    return de + a * x + b * y, dn + cc * x + d * y


# Each model's unknowns, mapped to (dE, dN, A, B, C, D). The shifts are unknowns at the
# reference point (x0, y0), less the first point's system B coordinates (e0, n0): every unknown
# then is of a size where least_squares' relative tolerances mean something.
def params(model, p, x0, y0, ref):
    mode, rot, shift = model
    p = list(p)
    if shift or model == (0, 0, 1):
        p[0], p[1] = p[0] + ref[0], p[1] + ref[1]
    if model == (0, 0, 1):
        a, b, c, d, e0, n0 = 1, 0, 0, 1, p[0], p[1]
    elif mode == 0:
        r = p[-1]
        a, b, c, d = np.cos(r), np.sin(r), -np.sin(r), np.cos(r)
        e0, n0 = (p[0], p[1]) if shift else (None, None)
    elif mode == 1 and rot:
        k, r = p[-2], p[-1]
        a, b, c, d = k * np.cos(r), k * np.sin(r), -k * np.sin(r), k * np.cos(r)
        e0, n0 = (p[0], p[1]) if shift else (None, None)
    elif model == (1, 0, 1):
        a, b, c, d, e0, n0 = p[2], 0, 0, p[2], p[0], p[1]
    elif model == (1, 0, 0):
        a, b, c, d = p[0], 0, 0, p[0]
        e0 = n0 = None
    elif model == (2, 0, 0):
        a, b, c, d = p[0], 0, 0, p[1]
        e0 = n0 = None
    elif model == (2, 1, 0):
        a, b, c, d = p
        e0 = n0 = None
    elif model == (2, 0, 1):
        a, b, c, d, e0, n0 = p[2], 0, 0, p[3], p[0], p[1]
    else:  # (2, 1, 1)
        a, b, c, d = p[2:]
        e0, n0 = p[0], p[1]
    if e0 is None:
        return 0.0, 0.0, a, b, c, d
    return e0 - a * x0 - b * y0, n0 - c * x0 - d * y0, a, b, c, d


def unknowns(model):
    mode, rot, shift = model
    if model == (0, 0, 1):
        return 2
    if mode == 0:
        return 1 + 2 * shift
    if mode == 1 and rot:
        return 2 + 2 * shift
    if model == (1, 0, 1):
        return 3
    if not rot and not shift:
        return mode
    return 4 if model != (2, 1, 1) else 6


def misfit_at(model, p, x, y, e, n, x0, y0):
    """E - predicted E, N - predicted N, the shifts applied at (x0, y0)."""
    _, _, a, b, c, d = params(model, p, x0, y0, (e[0], n[0]))
    mode, rot, shift = model
    if shift or model == (0, 0, 1):
        e0, n0 = p[0] + e[0], p[1] + n[0]
        return e - (e0 + a * (x - x0) + b * (y - y0)), n - (n0 + c * (x - x0) + d * (y - y0))
    return e - (a * x + b * y), n - (c * x + d * y)


def solve(model, x, y, e, n):
    """want (dE dN SF1 SF2 A B C D R slotE slotN) and the residuals."""
    mode, rot, shift = model
    if model == (0, 0, 0):
        return [0, 0, 1, 1, 1, 0, 0, 1, 0, 0, 0], e - x, n - y

    x0, y0 = x[0], y[0]
    count = unknowns(model)

    def residuals(p):
        re, rn = misfit_at(model, p, x, y, e, n, x0, y0)
        return np.concatenate([re, rn])

    def jacobian(p):
        # Complex steps: derivatives exact to the last digit, where differences of residuals of
        # grid coordinates would keep only a few.
        columns = []
        for k in range(len(p)):
            step = np.array(p, dtype=complex)
            step[k] += 1e-30j
            columns.append(residuals(step).imag / 1e-30)
        return np.column_stack(columns)

    starts = []
    for turn in (np.radians(np.arange(0, 360, 45)) if rot and mode < 2 else [None]):
        start = np.zeros(count)
        if mode == 1 and rot:
            start[-2] = 1.0
        if model == (1, 0, 1):
            start[2] = 1.0
        if model == (2, 0, 1):
            start[2:] = 1.0
        if not rot and not shift:
            start[:] = 1.0
        if mode == 2 and rot:
            start[-4:] = (1, 0, 0, 1)
        if turn is not None:
            start[-1] = turn
        starts.append(start)
    best = None
    for start in starts:
        fit = least_squares(residuals, start, jac=jacobian, method="lm", xtol=1e-15, ftol=1e-15, gtol=1e-15,
                            x_scale="jac")
        if best is None or fit.cost < best.cost:
            best = fit
    # least_squares stops where its cost no longer falls by more than rounding, a few 1e-13
    # radians short of the minimum, which at 7 000 km from the origin is microns: Gauss-Newton
    # steps by scipy's lstsq (on the exact Jacobian) finish the descent.
    p = best.x
    for _ in range(3):
        p = p + scipy.linalg.lstsq(jacobian(p), -residuals(p))[0]
    de, dn, a, b, c, d = params(model, p, x0, y0, (e[0], n[0]))
    re, rn = misfit_at(model, p, x, y, e, n, x0, y0)
    check(model, x, y, e, n, (de, dn, a, b, c, d))

    if mode == 0:
        sf1 = sf2 = 1.0
    elif rot:
        sf1, sf2 = math.hypot(a, b), math.hypot(c, d)
    else:
        sf1, sf2 = a, d
    r = math.degrees(math.atan2(b, a)) % 360.0 if rot else 0.0
    r = r if r < 360.0 else 0.0  # a turn of -1e-20 is 360.0 to Python's %
    slots = (0.0, 0.0)

    def spread(residual, coordinate):
        count = len(coordinate)
        return math.sqrt(count / (count - 1) * (residual @ residual) / (coordinate @ coordinate)) if count > 1 else 0.0

    if model == (0, 0, 1):
        slots = (np.std(e - x, ddof=1), np.std(n - y, ddof=1)) if len(x) > 1 else (0.0, 0.0)
    elif model == (1, 0, 0):
        slots = (spread(np.concatenate([re, rn]), np.concatenate([x, y])), 0.0)
    elif model == (2, 0, 0):
        slots = (spread(re, x), spread(rn, y))
    elif model == (2, 0, 1):
        slots = (np.corrcoef(x, e)[0, 1], np.corrcoef(y, n)[0, 1])
    elif model == (1, 0, 1):
        xa = np.concatenate([x - x.mean(), y - y.mean()])
        xb = np.concatenate([e - e.mean(), n - n.mean()])
        slots = (xa @ xb / math.sqrt((xa @ xa) * (xb @ xb)), 0.0)
    return [de, dn, sf1, sf2, a, b, c, d, r, slots[0], slots[1]], re, rn


def check(model, x, y, e, n, solution):
    """The scipy solution against a second one: numpy's lstsq, or the closed form of a rotation."""
    mode, rot, shift = model
    de, dn, a, b, c, d = solution
    mx, my, me, mn = (x.mean(), y.mean(), e.mean(), n.mean()) if shift else (0, 0, 0, 0)
    xc, yc, ec, nc = x - mx, y - my, e - me, n - mn
    if mode == 0 and rot:
        r = math.atan2(np.sum(ec * yc - nc * xc), np.sum(ec * xc + nc * yc))
        other = (math.cos(r), math.sin(r), -math.sin(r), math.cos(r))
    elif model == (0, 0, 1):
        other = (1, 0, 0, 1)
    elif mode == 1 and rot:
        q, p = np.linalg.lstsq(np.block([[xc[:, None], yc[:, None]], [yc[:, None], -xc[:, None]]]),
                               np.concatenate([ec, nc]), rcond=None)[0]
        other = (q, p, -p, q)
    elif model == (1, 0, 1) or model == (1, 0, 0):
        k = np.linalg.lstsq(np.concatenate([xc, yc])[:, None], np.concatenate([ec, nc]), rcond=None)[0][0]
        other = (k, 0, 0, k)
    elif model == (2, 0, 0):
        other = (np.linalg.lstsq(x[:, None], e, rcond=None)[0][0], 0, 0,
                 np.linalg.lstsq(y[:, None], n, rcond=None)[0][0])
    elif model == (2, 0, 1):
        other = (np.linalg.lstsq(xc[:, None], ec, rcond=None)[0][0], 0, 0,
                 np.linalg.lstsq(yc[:, None], nc, rcond=None)[0][0])
    else:
        design = np.column_stack([xc, yc])
        (a2, c2), (b2, d2) = np.linalg.lstsq(design, np.column_stack([ec, nc]), rcond=None)[0]
        other = (a2, b2, c2, d2)
    a2, b2, c2, d2 = other
    de2, dn2 = (me - a2 * mx - b2 * my, mn - c2 * mx - d2 * my) if shift else (0.0, 0.0)
    if model == (0, 0, 1):
        de2, dn2 = np.mean(e - x), np.mean(n - y)
    # Compared where the points are: the fitted positions, not the shifts at a far origin.
    fitted = lambda s: (s[0] + s[2] * x + s[3] * y, s[1] + s[4] * x + s[5] * y)
    for u, v in zip(fitted(solution), fitted((de2, dn2, a2, b2, c2, d2))):
        assert np.max(np.abs(u - v)) < 1e-6, (model, np.max(np.abs(u - v)))


# The report's lines that hold figures, by model: (format, the figures' slots in `want`, or "sin"
# and "cos" of its rotation). Equations and empty lines hold none.
ORIGIN = [("Origin Easting  %10.2f", (0,)), ("Origin Northing %10.2f", (1,))]
SIN_COS = [("sin(R) = %.8f", ("sin",)), ("cos(R) = %.8f", ("cos",))]
MATRIX = [("A = %.8f", (4,)), ("B = %.8f", (5,)), ("C = %.8f", (6,)), ("D = %.8f", (7,))]
REPORT = {
    (0, 0, 0): [],
    (0, 0, 1): [("Origin Easting  %10.2f  S.E. %.3f", (0, 9)), ("Origin Northing %10.2f  S.E. %.3f", (1, 10))],
    (0, 1, 0): [("Rotation (R) = %03.5f", (8,))] + SIN_COS,
    (0, 1, 1): ORIGIN + [("Rotation = %03.5f", (8,))] + SIN_COS,
    (1, 0, 0): [("Scale Factor %.8f  S.E. %.8f", (2, 9))],
    (1, 1, 0): [("Scale Factor %.8f", (2,)), ("Rotation = %03.5f", (8,))] + SIN_COS,
    (1, 1, 1): ORIGIN + [("Scale Factor = %.8f", (2,)), ("Rotation (R) = %03.5f", (8,))] + SIN_COS,
    (1, 0, 1): ORIGIN + [("Scale Factor = %.8f  S.E. %.8f", (2, 9))],
    (2, 0, 0): [("SF (Eng) = %.8f  S.E. %.8f", (2, 9)), ("SF (Nng) = %.8f  S.E. %.8f", (3, 10))],
    (2, 1, 0): MATRIX,
    (2, 0, 1): ORIGIN + [("SF (Eng) = %.8f  Confidence %.1f%%", (2, "E%")),
                         ("SF (Nng) = %.8f  Confidence %.1f%%", (3, "N%"))],
    (2, 1, 1): ORIGIN + MATRIX,
}
# What the test allows each slot (dE dN SF1 SF2 A B C D R slotE slotN), and sin and cos of R.
TOLERANCE = (1e-4, 1e-4, 1e-11, 1e-11, 1e-11, 1e-11, 1e-11, 1e-11, 1e-9, 1e-10, 1e-10)


def figure(fmt, value, rotation):
    text = fmt % value
    if math.copysign(1.0, value) < 0 and text == fmt % -0.0:
        text = fmt % 0.0
    if rotation and text == fmt % 360.0:
        text = fmt % 0.0
    return text


def says(model, want):
    lines = []
    for fmt, slots in REPORT[model]:
        texts = []
        for conversion, slot in zip(re.findall(r"%[0-9.]*f", fmt), slots):
            if slot in ("sin", "cos"):
                value = (math.sin if slot == "sin" else math.cos)(math.radians(want[8]))
                margin = 1e-10
            elif slot in ("E%", "N%"):
                value, margin = want[9 if slot == "E%" else 10] * 100.0, 1e-8
            else:
                value, margin = want[slot], TOLERANCE[slot]
            # Twice the allowance either way: the engine's figure lies within it of this one.
            printed = {figure(conversion, value + side * 2 * margin, "Rotation" in fmt) for side in (-1, 0, 1)}
            texts.append(printed.pop() if len(printed) == 1 else None)
        if None in texts:
            lines.append("?")
        else:
            figures = iter(texts)
            lines.append(re.sub(r"%[0-9.]*f", lambda _: next(figures), fmt).replace("%%", "%"))
    return lines


def write_case(out, name, model, noise, x, y, e, n):
    # The file's digits are the case: solve what the engine will read.
    x, y, e, n = (np.array([float("%.6f" % v) for v in w]) for w in (x, y, e, n))
    want, re, rn = solve(model, x, y, e, n)
    out.append("case %s %d %d %d %g" % ((name,) + model + (noise,)))
    for row in zip(x, y, e, n, re, rn):
        out.append("pt %.6f %.6f %.6f %.6f %.9f %.9f" % row)
    out.append("want " + " ".join("%.17g" % v for v in want))
    out.extend("says " + line for line in says(model, want))


def main():
    out = ["# /usr/bin/python3 calibration/tests/data/make_grid_on_grid_cases.py",
           "# scipy %s, numpy %s" % (scipy.__version__, np.__version__)]
    for model in MODELS:
        for k, noise in enumerate(NOISES + (0.05,)):
            least = MIN_PAIRS.get(model, 3)
            count = int(round(math.exp(rng.uniform(math.log(least), math.log(200)))))
            x, y = site(count)
            e, n = truth(model, x, y)
            e = e + rng.normal(0, noise, count) if noise else e
            n = n + rng.normal(0, noise, count) if noise else n
            write_case(out, "m%d%d%d_%d" % (model + (k,)), model, noise, x, y, e, n)
    noise = 0.03
    for model in MODELS:
        for kind in ("least", "three", "eastaxis", "northaxis"):
            if kind == "least":
                count = LEAST[model]
            elif kind == "three":
                count = max(3, LEAST[model])
            else:
                count = max(LEAST[model], int(round(math.exp(rng.uniform(math.log(3), math.log(30))))))
            x, y = site(count) if kind in ("least", "three") else axis_site(count, 0 if kind == "eastaxis" else 1)
            e, n = truth(model, x, y)
            e = e + rng.normal(0, noise, count)
            n = n + rng.normal(0, noise, count)
            write_case(out, "m%d%d%d_%s" % (model + (kind,)), model, noise, x, y, e, n)
    with open(os.path.join(here, "grid_on_grid_cases.txt"), "w") as f:
        f.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
