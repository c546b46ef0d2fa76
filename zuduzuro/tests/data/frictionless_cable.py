"""An anchor cable over a frictionless seabed of any profile, found as the shape of least energy.

The cable is drawn as a graph over the horizontal distance from the fairlead: nodes at every
corner of the seabed, at every join of two sections and at least every `step` metres between.
Along one weight the tension less the weight times the height is constant, hanging or lying, so
each section carries its own constant lam = T - w*y, and the fairlead's section, paid out freely
against the top tension T1, has lam = T1 - w*y_fairlead. With those constants fixed, the cable
between its ends is the path of least sum over its links of length * (w*y + lam), the tension at
the link's middle, with every node on or above the seabed: a banded problem, solved by a
projected Newton iteration, in which the cable rests on crests (they are nodes) and lies along
the seabed where the free shape would pass beneath it.

The sections after the first have fixed lengths. Their joins' distances and their constants are
found so that each such section has its length and the tension is continuous at each join.

A join may hang from a buoy: its height is then fixed (the pennant's end) and its distance free.
The buoy pulls only up, so across it the horizontal tension is continuous (not the tension: the
buoy adds a vertical force), and the section beyond has its own constant. The force the buoy must
give is what holds the node at its height; a negative one is a buoy that would have to pull down.

A touchdown on a seabed segment is polished afterwards: the catenary that hangs from a node some
way up, has the section's directrix (y = -lam/w) and just touches the segment's line.

Heights here are upward (y = -depth); tensions and weights in kilograms (force) and kg/m.
"""

import math

import numpy as np
import scipy.linalg
import scipy.optimize


class Seabed:
    """A piecewise linear seabed through (x, y) corners, y upward; carried on level past its ends."""

    def __init__(self, xs, ys):
        self.x = np.asarray(xs, dtype=float)
        self.y = np.asarray(ys, dtype=float)
        assert np.all(np.diff(self.x) > 0.0)

    def at(self, x):
        return np.interp(x, self.x, self.y)

    def segment(self, x):
        """The line (slope, intercept) of the seabed segment holding x (the one to its left at a corner)."""
        i = int(np.searchsorted(self.x, x, side="left")) - 1
        i = min(max(i, 0), len(self.x) - 2)
        m = (self.y[i + 1] - self.y[i]) / (self.x[i + 1] - self.x[i])
        return m, self.y[i] - m * self.x[i], self.x[i], self.x[i + 1]


def _mesh(hard, step):
    """Nodes through the sorted hard points, each gap cut into equal links no longer than step."""
    xs = [hard[0]]
    for a, b in zip(hard[:-1], hard[1:]):
        n = max(1, int(math.ceil((b - a) / step - 1e-9)))
        xs.extend(a + (b - a) * np.arange(1, n + 1) / n)
    return np.array(xs)


def _energy_parts(y, dx, w, lam):
    d = np.diff(y)
    ell = np.hypot(dx, d)
    m = w * 0.5 * (y[:-1] + y[1:]) + lam
    return d, ell, m


def solve_shape(x, y0, yN, w, lam, floor, guess, tol=1e-11, iters=3000, pins=()):
    """Least sum of length * (w*ybar + lam) over the links, nodes 0 and N fixed, and those of pins
    ((index, height), a buoy's join) held at their heights, the others above floor."""
    dx = np.diff(x)
    y = np.maximum(guess.copy(), floor)
    y[0], y[-1] = y0, yN
    n = len(x)
    held_at = np.zeros(n, dtype=bool)
    for i, h in pins:
        y[i] = h
        held_at[i] = True
    scale = float(np.max(np.abs(lam)) + np.max(w) * (np.max(np.abs(y)) + 1.0))

    def energy(yy):
        _, ell, m = _energy_parts(yy, dx, w, lam)
        return float(np.sum(ell * m)), ell, m

    e, ell, m = energy(y)
    converged = False
    for _ in range(iters):
        d = np.diff(y)
        ld = d / ell
        ldd = dx * dx / ell ** 3
        g = np.zeros(n)
        g[:-1] += -ld * m + ell * w * 0.5
        g[1:] += ld * m + ell * w * 0.5
        hd = np.zeros(n)
        hd[:-1] += ldd * m - ld * w
        hd[1:] += ldd * m + ld * w
        ho = -ldd * m  # between node k and k+1
        inner = np.arange(1, n - 1)
        inner = inner[~held_at[inner]]
        gap = y[inner] - floor[inner]
        # Nodes near the seabed and pressed onto it are held there for this step (an epsilon-active
        # set, shrinking as the iteration settles), so that a step is not cut short by them.
        dscale = np.maximum(np.abs(hd[inner]), 1e-12)
        eps = min(1e-2, float(np.max(np.abs(y[inner] - np.maximum(y[inner] - g[inner] / dscale, floor[inner])))))
        active = (gap <= max(eps, 1e-9)) & (g[inner] > 0.0)
        free = inner[~active]
        pg = g[free]
        stuck = (gap <= 1e-9) & (g[inner] > 0.0)
        if np.max(np.abs(g[inner][~stuck]), initial=0.0) < tol * scale * max(1.0, float(np.min(dx))):
            converged = True
            break
        # Newton on the free nodes, a tridiagonal system; damped where it is not positive.
        idx = free
        diag = hd[idx]
        off = np.where(np.diff(idx) == 1, ho[idx[:-1]], 0.0)
        mu = 0.0
        while True:
            ab = np.zeros((2, len(idx)))
            ab[1] = diag + mu
            ab[0, 1:] = off
            try:
                p = scipy.linalg.solveh_banded(ab, -pg)
                break
            except (np.linalg.LinAlgError, ValueError):
                mu = max(mu * 10.0, 1e-6 * float(np.max(np.abs(diag))) + 1e-12)
        step = np.zeros(n)
        step[idx] = p
        held = inner[active]
        step[held] = floor[held] - y[held]  # pressed onto the seabed: put them on it
        alpha = 1.0
        slope = float(np.dot(g[idx], p) + np.dot(g[held], step[held]))
        while True:
            trial = y + alpha * step
            trial[inner] = np.maximum(trial[inner], floor[inner])
            et, ellt, mt = energy(trial)
            if et <= e + 1e-4 * alpha * min(slope, 0.0) or alpha < 1e-12:
                break
            alpha *= 0.5
        moved = float(np.max(np.abs(trial - y)))
        y, e, ell, m = trial, et, ellt, mt
        if moved < 1e-12:
            converged = True
            break
    if not converged:
        raise RuntimeError("the shape did not settle")
    return y


class Cable:
    """A solved cable: nodes x, y (upward), the sections' joins and constants, and its results."""

    def __init__(self, seabed, x, y, joins, lams, weights, link_section, holds=None):
        self.seabed = seabed
        self.x, self.y = x, y
        self.joins, self.lams, self.weights = joins, lams, weights
        self.holds = holds if holds is not None else [None] * len(joins)
        self.link_section = link_section
        dx = np.diff(x)
        self.ell = np.hypot(dx, np.diff(y))
        w = np.asarray(weights)[link_section]
        lam = np.asarray(lams)[link_section]
        self.tension = w * 0.5 * (y[:-1] + y[1:]) + lam  # at each link's middle
        self.horizontal = self.tension * dx / self.ell
        self.length = float(np.sum(self.ell))
        gap = y - seabed.at(x)
        self.contact = gap <= 1e-7
        self.contact[0] = False

    def depth_at(self, x):
        return -float(np.interp(x, self.x, self.y))

    def join_node(self, k):
        return int(np.argmin(np.abs(self.x - self.joins[k])))

    def lift(self, k):
        """The upward force (kgf) that holds join k at its height: the pull of its two links and
        their halves' weight."""
        i = self.join_node(k)
        rise_left = (self.y[i] - self.y[i - 1]) / self.ell[i - 1]
        rise_right = (self.y[i + 1] - self.y[i]) / self.ell[i]
        w = np.asarray(self.weights)[self.link_section]
        return float(self.tension[i - 1] * rise_left - self.tension[i] * rise_right
                     + 0.5 * (w[i - 1] * self.ell[i - 1] + w[i] * self.ell[i]))

    def buoys(self):
        """The joins held by buoys, from the fairlead out: (distance, upward force)."""
        return [(self.joins[k], self.lift(k)) for k in range(len(self.joins)) if self.holds[k] is not None]

    def landings(self):
        """Node indices where the cable comes down onto the seabed, going out from the fairlead."""
        c = self.contact
        return [i for i in range(1, len(c)) if c[i] and not c[i - 1]]

    def lift_offs(self):
        c = self.contact
        return [i for i in range(1, len(c) - 1) if c[i] and not c[i + 1]]

    def landing_distance(self, i):
        """The exact touchdown near landing node i: where the section's catenary through a node some
        way up just touches the seabed segment, or the node itself where it is a crest the cable
        comes down onto at an angle."""
        x, y = self.x, self.y
        k = self.link_section[i - 1]
        w, lam = self.weights[k], self.lams[k]
        slope, icpt, xa, xb = self.seabed.segment(x[i])
        # Where the cable comes down at an angle onto a corner it rests on the corner itself.
        cable_slope = (y[i] - y[i - 1]) / (x[i] - x[i - 1])
        seg_slope = slope
        if abs(math.atan(cable_slope) - math.atan(seg_slope)) > 0.02 and np.any(np.abs(self.seabed.x - x[i]) < 1e-9):
            return float(x[i])
        yd = -lam / w
        # A node up the same hanging stretch, within this section, some 25 m back.
        j = i - 1
        while j > 1 and x[i] - x[j] < 25.0 and not self.contact[j - 1] and self.link_section[j - 1] == k:
            j -= 1
        xp, yp = x[j], y[j]
        a0 = max(self.horizontal[i - 1] / w, 1e-6)
        xi0 = math.asinh(slope)
        xt0 = x[i]
        x00 = xt0 - a0 * xi0

        def eqs(v):
            a, x0 = v
            return [yd + a * math.cosh(xi0) - (slope * (x0 + a * xi0) + icpt),
                    yd + a * math.cosh((xp - x0) / a) - yp]

        sol, info, ok, _ = scipy.optimize.fsolve(eqs, [a0, x00], full_output=True, xtol=1e-13)
        xt = sol[1] + sol[0] * xi0
        if np.max(np.abs(info["fvec"])) > 1e-7 or not (xa - 1e-6 <= xt <= xb + 1e-6) or abs(xt - x[i]) > 3.0 * (x[i] - x[i - 1]) + 1.0:
            return float(x[i])
        return float(xt)

    def touchdown(self):
        lands = self.landings()
        return self.landing_distance(lands[0]) if lands else None


def _buoyed_starts(seabed, y_fairlead, x_end, y_end, tension, lam0, weights, lengths, holds):
    """Starts for the joins and constants of a cable with buoys: for each of a few guesses of the
    horizontal tension H, every section beyond the fairlead's with H at its lowest point (the
    deepest seabed where its length reaches down to it, else a sag below its ends), and laid back
    from the far end over the span that leaves it."""
    nfix = len(weights) - 1
    deepest = float(np.min(seabed.at(np.linspace(0.0, x_end, 200))))
    top = holds[0] if holds[0] is not None else deepest
    guesses = [lam0 + weights[0] * deepest, lam0 + weights[0] * top, 0.5 * (lam0 + weights[0] * top),
               0.2 * (lam0 + weights[0] * top)]
    starts = []
    for H in guesses:
        if H <= 0.01 * tension:
            continue
        joins, lams = [], []
        rest, far = float(x_end), float(y_end)
        for k in range(nfix, 0, -1):
            L = lengths[k]
            near = holds[k - 1] if holds[k - 1] is not None else deepest
            h1, h2 = near - deepest, far - deepest
            if L >= h1 + h2:  # down onto the seabed, along it and up
                span, low = L - 0.8 * (h1 + h2), deepest
            else:
                span = 0.9 * math.sqrt(max(L * L - (far - near) ** 2, 0.01 * L * L))
                low = max(min(near, far) - 0.25 * (L - abs(far - near)), deepest)
            rest -= span
            joins.insert(0, rest)
            lams.insert(0, H - weights[k] * low)
            far = near
        joins = [max(j, 0.05 * x_end * (k + 1)) for k, j in enumerate(joins)]
        starts.append((joins, lams))
    return starts


def solve_cable(seabed, y_fairlead, x_end, y_end, tension, sections, step=0.5, join_guess=None, start=None,
                holds=None, lam_guess=None):
    """The cable from the fairlead (x = 0, height y_fairlead) to (x_end, y_end).

    sections: [(weight, length)] from the fairlead on; the first one's length is free (None), paid
    out against the top tension (kgf); the others keep their lengths. holds: for each join of two
    sections, None, or the height at which a buoy holds it. join_guess and lam_guess (the
    sections' constants, as a Cable's lams) start the search. Returns a Cable."""
    weights = [float(s[0]) for s in sections]
    lengths = [s[1] for s in sections]
    nfix = len(sections) - 1
    holds = list(holds) if holds is not None else [None] * nfix
    lam0 = tension - weights[0] * y_fairlead
    corners = [float(v) for v in seabed.x if 1e-6 < v < x_end - 1e-6]

    def layout(joins):
        hard = sorted(set([0.0, float(x_end)] + corners + [float(j) for j in joins]))
        merged = [hard[0]]
        for h in hard[1:]:
            if h - merged[-1] > 1e-6:
                merged.append(h)
        x = _mesh(np.array(merged), step)
        for j in joins:  # the join falls on a node exactly
            x[int(np.argmin(np.abs(x - j)))] = j
        mids = 0.5 * (x[:-1] + x[1:])
        link_section = np.searchsorted(np.asarray(joins, dtype=float), mids)
        return x, link_section

    state = {"x": None if start is None else start.x, "y": None if start is None else start.y}

    def shape(joins, lams):
        x, link_section = layout(joins)
        floor = seabed.at(x)
        if state["x"] is None:
            guess = np.maximum(y_fairlead + (y_end - y_fairlead) * x / x_end, floor)
        else:
            guess = np.interp(x, state["x"], state["y"])
        w = np.asarray(weights)[link_section]
        lam = np.asarray(lams)[link_section]
        pins = [(int(np.argmin(np.abs(x - j))), h) for j, h in zip(joins, holds) if h is not None]
        y = solve_shape(x, y_fairlead, y_end, w, lam, floor, guess, pins=pins)
        state["x"], state["y"] = x, y
        return x, y, link_section

    if nfix == 0:
        x, y, ls = shape([], [lam0])
        return Cable(seabed, x, y, [], [lam0], weights, ls)

    # Start with the fixed sections laid back from the far end along the seabed.
    starts = []
    if lam_guess is not None:
        starts.append((list(join_guess), list(lam_guess[1:])))
    elif not any(h is not None for h in holds):
        if join_guess is None:
            join_guess = []
            rest = float(x_end)
            for L in reversed(lengths[1:]):
                rest -= 0.9 * L
                join_guess.insert(0, rest)
            join_guess = [max(j, 0.05 * x_end * (k + 1)) for k, j in enumerate(join_guess)]
        lams = [lam0]
        for k, j in enumerate(join_guess):
            lams.append(lams[-1] + (weights[k] - weights[k + 1]) * float(seabed.at(j)))
        starts.append((join_guess, lams[1:]))
    else:
        starts = _buoyed_starts(seabed, y_fairlead, x_end, y_end, tension, lam0, weights, lengths, holds)
    def unpack(v):
        return list(v[:nfix]), [lam0] + [float(l) for l in v[nfix:]]

    def residual(v):
        joins, ls = unpack(v)
        if any(b <= a + 1e-3 for a, b in zip([0.0] + joins, joins + [float(x_end)])):
            return np.full(2 * nfix, 1e6)
        try:
            x, y, link_section = shape(joins, ls)
        except RuntimeError:  # constants under which no shape settles (a tension below nothing)
            return np.full(2 * nfix, 1e6)
        ell = np.hypot(np.diff(x), np.diff(y))
        r = []
        for k in range(1, nfix + 1):
            r.append(float(np.sum(ell[link_section == k])) - lengths[k])
        dx = np.diff(x)
        for k in range(1, nfix + 1):
            yj = float(np.interp(joins[k - 1], x, y))
            if holds[k - 1] is None:  # the tension carries over the join
                r.append(((weights[k - 1] * yj + ls[k - 1]) - (weights[k] * yj + ls[k])) / weights[k])
            else:  # a buoy lifts it: only the horizontal tension carries over
                i = int(np.argmin(np.abs(x - joins[k - 1])))
                t = (weights[k - 1] * 0.5 * (y[i - 1] + yj) + ls[k - 1], weights[k] * 0.5 * (yj + y[i + 1]) + ls[k])
                r.append((t[0] * dx[i - 1] / ell[i - 1] - t[1] * dx[i] / ell[i]) / weights[k])
        return np.array(r)

    for joins0, lams0 in starts:
        state["x"], state["y"] = (None, None) if start is None else (start.x, start.y)
        v0 = np.array(list(joins0) + list(lams0))
        sol = scipy.optimize.root(residual, v0, method="hybr", options={"xtol": 1e-13, "maxfev": 60 * (nfix + 1)})
        res = residual(sol.x)
        if np.max(np.abs(res)) > 1e-6 and np.max(np.abs(res)) < 1e5:
            sol = scipy.optimize.root(residual, sol.x, method="lm", options={"xtol": 1e-15, "ftol": 1e-15})
            res = residual(sol.x)
        if np.max(np.abs(res)) <= 1e-5:
            break
    else:
        raise RuntimeError("joins not found: residual %s" % res)
    joins, ls = unpack(sol.x)
    x, y, link_section = shape(joins, ls)
    return Cable(seabed, x, y, joins, ls, weights, link_section, holds)
