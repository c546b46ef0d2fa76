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
        p = np.zeros(len(idx))
        while len(idx):
            if not math.isfinite(mu):
                raise RuntimeError("the shape has no descent")
            ab = np.zeros((2, len(idx)))
            ab[1] = diag + mu
            ab[0, 1:] = off
            try:
                if len(idx) == 1:  # which the banded solver does not take
                    if not ab[1, 0] > 0.0:
                        raise np.linalg.LinAlgError("not positive")
                    p = -pg / ab[1]
                    break
                p = scipy.linalg.solveh_banded(ab, -pg)
                break
            except (np.linalg.LinAlgError, ValueError):
                mu = max(mu * 10.0, 1e-6 * float(np.max(np.abs(diag))) + 1e-12)
        step = np.zeros(n)
        if len(idx):  # every inner node may be held on the seabed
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

    def __init__(self, seabed, x, y, joins, lams, weights, link_section, holds=None, slack_from=None):
        self.seabed = seabed
        self.x, self.y = x, y
        self.joins, self.lams, self.weights = joins, lams, weights
        self.holds = holds if holds is not None else [None] * len(joins)
        self.link_section = link_section
        # Where the cable lies slack from, to the anchor (None where it is taut to its end).
        self.slack_from = slack_from
        dx = np.diff(x)
        self.ell = np.hypot(dx, np.diff(y))
        w = np.asarray(weights)[link_section]
        lam = np.asarray(lams)[link_section]
        self.tension = w * 0.5 * (y[:-1] + y[1:]) + lam  # at each link's middle
        if slack_from is not None:
            self.tension[0.5 * (x[:-1] + x[1:]) >= slack_from] = 0.0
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
        # Where the cable comes down at an angle onto a corner it rests on the corner itself; a
        # corner between two segments of one slope (a terrain's column) is no crest, and the cable
        # coming down on it at a link's angle touches down on the segment beyond.
        cable_slope = (y[i] - y[i - 1]) / (x[i] - x[i - 1])
        corner = np.any(np.abs(self.seabed.x - x[i]) < 1e-9)
        if corner:
            beyond = self.seabed.segment(x[i] + 1e-6)
            if abs(math.atan(beyond[0]) - math.atan(slope)) < 1e-3:
                slope, icpt, xa, xb = slope, icpt, xa, beyond[3]
                corner = False
        if corner and abs(math.atan(cable_slope) - math.atan(slope)) > 0.02:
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


class NoShape(Exception):
    """No cable holds under the rules: a hanging stretch would need its tension to run out (or a
    Live cable, held at both ends, would need its lying stretch to). `certain` where one weight
    decides it: its constant is the top tension's and the one shape of least energy under it runs
    out. With fixed sections the joins and their constants were searched for, and a shape the
    search did not find may still hold."""

    def __init__(self, reason, certain=False):
        super().__init__(reason)
        self.certain = certain


SLACK_MARGIN = 1e-4


def _seabed_arc(seabed, x_end):
    """Distances through the seabed's corners to x_end and the seabed's length from each to x_end."""
    xs = np.array(sorted(set([0.0, float(x_end)] + [float(c) for c in seabed.x if 0.0 < c < x_end])))
    seg = np.hypot(np.diff(xs), np.diff(seabed.at(xs)))
    back = np.concatenate([np.cumsum(seg[::-1])[::-1], [0.0]])
    return xs, back


def solve_cable(seabed, y_fairlead, x_end, y_end, tension, sections, step=0.5, join_guess=None, start=None,
                holds=None, lam_guess=None, live=False):
    """The cable from the fairlead (x = 0, height y_fairlead) to (x_end, y_end).

    sections: [(weight, length)] from the fairlead on; the first one's length is free (None), paid
    out against the top tension (kgf); the others keep their lengths. holds: for each join of two
    sections, None, or the height at which a buoy holds it. join_guess and lam_guess (the
    sections' constants, as a Cable's lams) start the search. live: the far end is the tug's
    fairlead, and the cable is held at both ends.

    The tension never falls below nothing: no node goes below the height at which its section's
    constant leaves it none. Where the cable lying along the seabed comes down to that height
    (On Bottom only), it lies slack along the seabed from there to the anchor, whatever the seabed
    does, and the anchor holds no pull: the fixed sections beyond then lie along the seabed back
    from the anchor. Where a hanging stretch would come down to it, or a Live cable would, no cable
    holds: NoShape. Returns a Cable; RuntimeError where the search itself fails."""
    weights = [float(s[0]) for s in sections]
    lengths = [s[1] for s in sections]
    nfix = len(sections) - 1
    holds = list(holds) if holds is not None else [None] * nfix
    lam0 = tension - weights[0] * y_fairlead
    corners = [float(v) for v in seabed.x if 1e-6 < v < x_end - 1e-6]
    arc_x, arc_back = _seabed_arc(seabed, x_end)

    def arc_to_anchor(x):
        return float(np.interp(x, arc_x, arc_back))

    def x_at_arc(a):
        return float(np.interp(a, arc_back[::-1], arc_x[::-1]))

    def layout(joins, right):
        hard = sorted(set([0.0, float(right)] + [c for c in corners if c < right - 1e-6] + [float(j) for j in joins]))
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

    lidded = {"on": True, "touched": False}

    def lids(floor, lift):
        """Over each hollow that falls below the height of no tension between rims above it, a
        lid halfway down to that height: a taut cable bridges such a hollow (the least energy
        passes over it) and must not be led down into it to lie slack there by the search. A
        shape resting on a lid is no taut cable."""
        lid = np.full(len(floor), -np.inf)
        below = floor < lift
        i = 0
        while i < len(floor):
            if not below[i]:
                i += 1
                continue
            j = i
            while j + 1 < len(floor) and below[j + 1]:
                j += 1
            if i > 0 and j < len(floor) - 1:
                rim = min(floor[i - 1], floor[j + 1])
                lid[i:j + 1] = lift[i:j + 1] + 0.5 * (rim - lift[i:j + 1])
            i = j + 1
        return lid

    def shape(joins, lams, right=x_end, y_right=y_end):
        """Nodes, heights, link sections, seabed and the heights below which the tension runs out."""
        x, link_section = layout(joins, right)
        floor = seabed.at(x)
        w = np.asarray(weights)[link_section]
        lam = np.asarray(lams)[link_section]
        # A tenth of a millimetre above the height of no tension, so that a stretch held there
        # still has a shape of its own.
        none_below = -lam / w + SLACK_MARGIN
        lift = np.full(len(x), -np.inf)
        lift[:-1] = none_below
        lift[1:] = np.maximum(lift[1:], none_below)
        if state["x"] is None:
            guess = np.maximum(y_fairlead + (y_right - y_fairlead) * x / right, floor)
        else:
            guess = np.interp(x, state["x"], state["y"])
        pins = [(int(np.argmin(np.abs(x - j))), h) for j, h in zip(joins, holds) if h is not None]
        least = np.maximum(floor, lift)
        if lidded["on"]:
            lid = lids(floor, lift)
            least = np.maximum(least, lid)
        y = solve_shape(x, y_fairlead, y_right, w, lam, least, guess, pins=pins)
        if lidded["on"]:
            lidded["touched"] = bool(np.any((lid > floor) & (y <= lid + 1e-7)))
        state["x"], state["y"] = x, y
        return x, y, link_section, floor, lift

    def run_out(x, y, floor, lift):
        """The first node at which the tension has run out short of the seabed, None where none."""
        on = (lift > floor + 1e-6) & (y <= lift + 1e-7)
        on[0] = on[-1] = False
        if y[-1] < lift[-1] - 2.0 * SLACK_MARGIN:
            on[-1] = True
        hits = np.nonzero(on)[0]
        return int(hits[0]) if len(hits) else None

    def slack_point(x, y, floor, lift, i, certain=False):
        """Where the cable lying down the seabed reaches the height of no tension, before node i;
        NoShape where it comes down to it hanging."""
        j = i - 1
        if live:
            raise NoShape("a Live cable's tension would run out %.3f m out" % x[i], certain)
        if j < 1 or y[j] - floor[j] > 2.0 * SLACK_MARGIN:
            raise NoShape("a hanging stretch's tension would run out %.3f m out" % x[i], certain)
        y0 = lift[i] - SLACK_MARGIN
        fa, fb = floor[j] - y0, floor[i] - y0
        return float(x[j] + (x[i] - x[j]) * fa / (fa - fb)) if fa > fb else float(x[j])

    def slack_cable(x, y, link_section, joins, lams, xs):
        """The solved shape up to xs, then the seabed to the anchor, the later joins along it."""
        keep = x < xs - 1e-9
        tail = np.array(sorted(set([float(xs), float(x_end)] + [c for c in corners if c > xs + 1e-6])))
        tail = _mesh(tail, step)
        xx = np.concatenate([x[keep], tail])
        yy = np.concatenate([y[keep], seabed.at(tail)])
        mids = 0.5 * (xx[:-1] + xx[1:])
        ls = np.searchsorted(np.asarray(joins, dtype=float), mids)
        return Cable(seabed, xx, yy, list(joins), list(lams), weights, ls, holds, slack_from=float(xs))

    def taut_to(xs, later, lams):
        """The first section solved again as far as the slack point alone, where its tension is
        nothing: the shape there no longer rests on the nodes beyond, which hold no tension."""
        x, y, ls0, _, _ = shape([], [lam0], right=xs, y_right=float(seabed.at(xs)))
        return slack_cable(x, y, ls0, later, lams, xs)

    if nfix == 0:
        x, y, ls, floor, lift = shape([], [lam0])
        i = run_out(x, y, floor, lift)
        if i is None and not lidded["touched"]:
            return Cable(seabed, x, y, [], [lam0], weights, ls)
        lidded["on"] = False
        state["x"], state["y"] = (None, None) if start is None else (start.x, start.y)
        x, y, ls, floor, lift = shape([], [lam0])
        i = run_out(x, y, floor, lift)
        if i is None:
            return Cable(seabed, x, y, [], [lam0], weights, ls)
        return taut_to(slack_point(x, y, floor, lift, i, certain=True), [], [lam0])

    def later_joins(k):
        """The joins beyond section k, laid slack along the seabed back from the anchor; None where
        the fixed sections reach back past the fairlead or a buoy would hold one."""
        out = []
        for m in range(k + 1, nfix + 1):
            a = float(sum(lengths[m:]))
            if a >= arc_back[0] or holds[m - 1] is not None:
                return None
            out.append(x_at_arc(a))
        return out

    def section_lengths(x, y, link_section):
        ell = np.hypot(np.diff(x), np.diff(y))
        return [float(np.sum(ell[link_section == m])) for m in range(nfix + 1)]

    def continuity(x, y, joins, ls, upto):
        r = []
        dx = np.diff(x)
        ell = np.hypot(dx, np.diff(y))
        for k in range(1, upto + 1):
            yj = float(np.interp(joins[k - 1], x, y))
            if holds[k - 1] is None:  # the tension carries over the join
                r.append(((weights[k - 1] * yj + ls[k - 1]) - (weights[k] * yj + ls[k])) / weights[k])
            else:  # a buoy lifts it: only the horizontal tension carries over
                i = int(np.argmin(np.abs(x - joins[k - 1])))
                t = (weights[k - 1] * 0.5 * (y[i - 1] + yj) + ls[k - 1], weights[k] * 0.5 * (yj + y[i + 1]) + ls[k])
                r.append((t[0] * dx[i - 1] / ell[i - 1] - t[1] * dx[i] / ell[i]) / weights[k])
        return r

    bad = 1e6

    def taut_residual(v):
        joins, ls = list(v[:nfix]), [lam0] + [float(l) for l in v[nfix:]]
        if not np.all(np.isfinite(v)) or any(b <= a + 1e-3 for a, b in zip([0.0] + joins, joins + [float(x_end)])):
            return np.full(2 * nfix, bad)
        try:
            x, y, link_section, _, _ = shape(joins, ls)
        except RuntimeError:
            return np.full(2 * nfix, bad)
        got = section_lengths(x, y, link_section)
        r = [got[m] - lengths[m] for m in range(1, nfix + 1)]
        return np.array(r + continuity(x, y, joins, ls, nfix))

    def slack_unpack(v, k):
        joins = [float(j) for j in v[:k]]
        xs = float(v[-1])
        ls = [lam0] + [float(l) for l in v[k:2 * k - 1]] + [-weights[k] * float(seabed.at(xs))]
        return joins, ls, xs

    def slack_residual(v, k, later):
        joins, ls, xs = slack_unpack(v, k)
        beyond = later[0] if later else float(x_end)
        if not np.all(np.isfinite(v)) or any(b <= a + 1e-3 for a, b in zip([0.0] + joins + [xs], joins + [xs, beyond])):
            return np.full(2 * k, bad)
        try:
            x, y, link_section, _, _ = shape(joins, ls, right=xs, y_right=float(seabed.at(xs)))
        except RuntimeError:
            return np.full(2 * k, bad)
        got = section_lengths(x, y, link_section)
        r = [got[m] - lengths[m] for m in range(1, k)]
        r.append(got[k] - (lengths[k] - (arc_to_anchor(xs) - arc_to_anchor(beyond))))
        return np.array(r + continuity(x, y, joins, ls, k))

    def settle(residual, v0):
        sol = scipy.optimize.root(residual, v0, method="hybr", options={"xtol": 1e-13, "maxfev": 60 * (len(v0) + 1)})
        res = residual(sol.x)
        if np.max(np.abs(res)) > 1e-6 and np.max(np.abs(res)) < 1e5:
            sol = scipy.optimize.root(residual, sol.x, method="lm", options={"xtol": 1e-15, "ftol": 1e-15})
            res = residual(sol.x)
        return sol.x, float(np.max(np.abs(res)))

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

    ran_out = None  # (section, a start for the slack search) of a taut cable whose tension ran out
    hanging = None  # why, where it ran out hanging
    for joins0, lams0 in starts:
        state["x"], state["y"] = (None, None) if start is None else (start.x, start.y)
        lidded["on"] = True
        v, res = settle(taut_residual, np.array(list(joins0) + list(lams0)))
        if res <= 1e-5:
            joins, ls = list(v[:nfix]), [lam0] + [float(l) for l in v[nfix:]]
            x, y, link_section, floor, lift = shape(joins, ls)
            if run_out(x, y, floor, lift) is None and not lidded["touched"]:
                return Cable(seabed, x, y, joins, ls, weights, link_section, holds)
        lidded["on"] = False
        v, res = settle(taut_residual, v if res <= 1e-5 else np.array(list(joins0) + list(lams0)))
        if res > 1e-5:
            continue
        joins, ls = list(v[:nfix]), [lam0] + [float(l) for l in v[nfix:]]
        x, y, link_section, floor, lift = shape(joins, ls)
        i = run_out(x, y, floor, lift)
        if i is None:
            return Cable(seabed, x, y, joins, ls, weights, link_section, holds)
        try:
            xs = slack_point(x, y, floor, lift, i)
        except NoShape as e:
            hanging = e
            xs = float(x[i])
        ran_out = (int(link_section[max(i - 1, 0)]), joins, ls, xs)
        break
    # Slack from some section to the anchor: the one where the taut search ran out first.
    order = list(range(nfix + 1))
    if ran_out is not None:
        order.sort(key=lambda k: k != ran_out[0])
    for k in order:
        later = later_joins(k)
        if later is None:
            continue
        state["x"], state["y"] = (None, None) if start is None else (start.x, start.y)
        if k == 0:
            x, y, ls0, floor, lift = shape([], [lam0], right=later[0], y_right=float(seabed.at(later[0])))
            i = run_out(x, y, floor, lift)
            if i is None:
                continue
            xs = slack_point(x, y, floor, lift, i)
            if xs >= later[0]:
                continue
            lams = [lam0] + [-weights[m] * float(seabed.at(later[m - 1])) for m in range(1, nfix + 1)]
            return taut_to(xs, later, lams)
        if ran_out is not None:
            joins0, ls0, xs0 = ran_out[1][:k], ran_out[2][1:k], ran_out[3]
        else:
            joins0 = [float(x_end) * (m + 1) / (nfix + 2) for m in range(k)]
            ls0 = [lam0] * (k - 1)
            xs0 = float(x_end) * (k + 1) / (nfix + 2)
        xs0 = min(max(xs0, joins0[-1] + 1.0), (later[0] if later else float(x_end)) - 1.0)
        v, res = settle(lambda vv: slack_residual(vv, k, later), np.array(list(joins0) + list(ls0) + [xs0]))
        if res > 1e-5:
            continue
        joins, ls, xs = slack_unpack(v, k)
        x, y, link_section, floor, lift = shape(joins, ls, right=xs, y_right=float(seabed.at(xs)))
        if run_out(x, y, floor, lift) is not None or y[-2] - floor[-2] > 2.0 * SLACK_MARGIN:
            raise NoShape("a hanging stretch's tension would run out %.3f m out" % xs)
        lams = ls + [-weights[m] * float(seabed.at(later[m - k - 1])) for m in range(k + 1, nfix + 1)]
        return slack_cable(x, y, link_section, joins + later, lams, xs)
    if hanging is not None:
        raise hanging
    if ran_out is not None:
        raise NoShape("the tension runs out in section %d and no slack cable holds" % ran_out[0])
    raise RuntimeError("joins not found")
