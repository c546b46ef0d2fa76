"""The cable over a seabed of straight pieces, shared by make_terrain_cables.py and
make_terrain_buoys.py: one horizontal tension H through every hanging stretch, lying cable along
the seabed, bridges over hollows. Coordinates here walk from a start point (the anchor, or a
buoy's pennant end) towards the fairlead: u the distance walked, y the height (minus the depth).
"""
import math

CROSS = 1e-9  # m below the seabed that counts as passing below it
DEPTH = 40  # halvings of a step of the scan of H where a shape moved far, begins or ends


class Seabed:
    """Straight pieces between vertices (u, y), u rising; corners with no change of slope merged."""

    def __init__(self, us, ys):
        U, Y = [us[0]], [ys[0]]
        for k in range(1, len(us)):
            if us[k] - U[-1] < 1e-9:
                continue
            if len(U) >= 2:
                g0 = (Y[-1] - Y[-2]) / (U[-1] - U[-2])
                g1 = (ys[k] - Y[-1]) / (us[k] - U[-1])
                if abs(g1 - g0) < 1e-9:
                    U.pop()
                    Y.pop()
            U.append(us[k])
            Y.append(ys[k])
        self.U, self.Y = U, Y
        self.g = [(Y[k + 1] - Y[k]) / (U[k + 1] - U[k]) for k in range(len(U) - 1)]
        self.m = len(self.g)

    def piece(self, u):
        U = self.U
        lo, hi = 0, self.m - 1
        while lo < hi:
            mid = (lo + hi + 1) // 2
            if U[mid] <= u:
                lo = mid
            else:
                hi = mid - 1
        return lo

    def height(self, u):
        k = self.piece(min(max(u, self.U[0]), self.U[-1]))
        return self.Y[k] + self.g[k] * (u - self.U[k])

    def crest(self, c):
        """Whether inner vertex c is a crest (the slope falls there walking on)."""
        return self.g[c] < self.g[c - 1]


class Sections:
    """Weights along the cable from its start: (w, length) pieces, the last one endless."""

    def __init__(self, pieces):
        self.w, self.ends = [], []
        s = 0.0
        for w, L in pieces:
            s += L
            self.w.append(w)
            self.ends.append(s)
        self.ends[-1] = math.inf

    def index(self, s):
        for i, e in enumerate(self.ends):
            if s < e:
                return i
        return len(self.ends) - 1


class Cat:
    """The hanging cable from (u, y) with upward force V and s metres of cable behind it, walked
    on towards the fairlead without end."""

    def __init__(self, H, u, y, V, s, sections, limit):
        self.H = H
        self.parts = []  # w, u1, y1, V1, s1, u2 (u2 inf for the last)
        i = sections.index(s)
        while True:
            w = sections.w[i]
            end = sections.ends[i]
            if math.isinf(end):
                self.parts.append((w, u, y, V, s, math.inf))
                break
            V2 = V + w * (end - s)
            u2 = u + (H / w) * (math.asinh(V2 / H) - math.asinh(V / H))
            self.parts.append((w, u, y, V, s, u2))
            if u2 > limit:
                break
            y += (math.hypot(H, V2) - math.hypot(H, V)) / w
            u, V, s = u2, V2, end
            i += 1

    def state(self, u):
        """(y, V, s) at u."""
        for p in self.parts:
            if u <= p[5]:
                break
        w, u1, y1, V1, s1, _ = p
        H = self.H
        arg = math.asinh(V1 / H) + w * (u - u1) / H
        V = H * math.sinh(min(700.0, arg))
        return y1 + (math.hypot(H, V) - math.hypot(H, V1)) / w, V, s1 + (V - V1) / w

    def at_s(self, s):
        """(u, y, V) where s metres of cable lie behind."""
        parts = self.parts
        n = 0
        while n + 1 < len(parts) and s > parts[n + 1][4]:
            n += 1
        w, u1, y1, V1, s1, _ = parts[n]
        H = self.H
        V = V1 + w * (s - s1)
        u = u1 + (H / w) * (math.asinh(V / H) - math.asinh(V1 / H))
        return u, y1 + (math.hypot(H, V) - math.hypot(H, V1)) / w, V

    def where_slope(self, t):
        """The u at which the cable runs at slope t, in each part where it does."""
        H, V = self.H, self.H * t
        found = []
        for w, u1, y1, V1, s1, u2 in self.parts:
            if V >= V1:
                u = u1 + (H / w) * (math.asinh(t) - math.asinh(V1 / H))
                if u <= u2:
                    found.append(u)
        return found

    def clearance(self, seabed, k, ua=None, ub=None):
        """Least height above piece k over [ua, ub] (the piece by default), and where."""
        U, Y, g = seabed.U, seabed.Y, seabed.g[k]
        a = U[k] if ua is None else max(ua, U[k])
        b = U[k + 1] if ub is None else min(ub, U[k + 1])
        if b < a:
            return math.inf, a
        xs = [a, b] + [u for u in self.where_slope(g) if a < u < b]
        best = (math.inf, a)
        for u in xs:
            c = self.state(u)[0] - (Y[k] + g * (u - U[k]))
            if c < best[0]:
                best = (c, u)
        return best

    def reach(self, yt):
        """Where the cable walked on reaches height yt on its way up: u, V, s, and the part."""
        H = self.H
        for n, (w, u1, y1, V1, s1, u2) in enumerate(self.parts):
            c = math.hypot(H, V1) + w * (yt - y1)
            if c <= H:
                continue
            V = math.sqrt(c * c - H * H)
            if V < V1:
                continue
            u = u1 + (H / w) * (math.asinh(V / H) - math.asinh(V1 / H))
            if u <= u2:
                return u, V, s1 + (V - V1) / w, n
        return None


class Lie:
    """Cable lying on piece k from ua to ub, s_a of cable behind ua."""

    def __init__(self, seabed, k, ua, ub, sa):
        self.seabed, self.k, self.ua, self.ub, self.sa = seabed, k, ua, ub, sa

    def depart(self, f):
        sb = self.seabed
        u = self.ua + f * (self.ub - self.ua)
        g = sb.g[self.k]
        return u, sb.Y[self.k] + g * (u - sb.U[self.k]), g, self.sa + (u - self.ua) * math.sqrt(1.0 + g * g)

    def cut(self, f):
        return Lie(self.seabed, self.k, self.ua, self.ua + f * (self.ub - self.ua), self.sa)

    def first(self):
        return self.k + 1  # the first piece the cable leaving it can meet


class Corner:
    """Cable resting on vertex c (a crest, the anchor or a start point), leaving it at slopes from
    t_hi down to t_lo; fa, fb the stretch of a cotangent scale used where t_hi is endless."""

    def __init__(self, seabed, c, t_hi, t_lo, s, fa=None, fb=None):
        self.seabed, self.c, self.t_hi, self.t_lo, self.s = seabed, c, t_hi, t_lo, s
        self.fa, self.fb = fa, fb

    def slope(self, f):
        if self.fa is not None:
            x = self.fa + f * (self.fb - self.fa)
            return self.t_lo + 1.0 / math.tan(0.5 * math.pi * x) if x < 1.0 else self.t_lo
        return self.t_hi + f * (self.t_lo - self.t_hi)

    def depart(self, f):
        sb = self.seabed
        return sb.U[self.c], sb.Y[self.c], self.slope(f), self.s

    def cut(self, f):
        if self.fa is not None:
            return Corner(self.seabed, self.c, self.t_hi, self.t_lo, self.s, self.fa,
                          self.fa + f * (self.fb - self.fa))
        return Corner(self.seabed, self.c, self.t_hi, self.slope(f), self.s)

    def first(self):
        return self.c + 1


class Start:
    """A hanging start point (a buoy's pennant end) the cable leaves at any slope."""

    def __init__(self, seabed, u, y, fa=1e-7, fb=1.0 - 1e-7):
        self.seabed, self.u, self.y, self.fa, self.fb = seabed, u, y, fa, fb

    def depart(self, f):
        x = self.fa + f * (self.fb - self.fa)
        return self.u, self.y, 1.0 / math.tan(math.pi * x), 0.0

    def cut(self, f):
        return Start(self.seabed, self.u, self.y, self.fa, self.fa + f * (self.fb - self.fa))

    def first(self):
        return self.seabed.piece(self.u)


class Path:
    """Every place the cable laid out from the start under horizontal tension H can leave the
    seabed: lying stretches and corners in order, joined by the bridges over the hollows between
    them. A place is a number i + f: stretch i, f in [0, 1] along it."""

    def __init__(self, H, seabed, sections, start=None, s_limit=math.inf):
        """start None: from the anchor at u = U[0], lying there or lifting it; or (u, y) a
        hanging point above the seabed the cable leaves at any slope. The path ends where
        s_limit metres of cable lie behind it."""
        self.H, self.seabed, self.sections = H, seabed, sections
        sb = seabed
        self.limit = sb.U[-1]
        self.bridges = []  # (after stretch i, cat, u from, u to)
        self.stuck = False
        self.s_limit = s_limit
        if start is None:
            self.segs = [Corner(sb, 0, math.inf, sb.g[0], 0.0, 1e-7, 1.0)]
            at = (0, sb.U[0], 0.0)
        else:
            # Hanging from the point: down onto the seabed where it comes down at all.
            self.segs = [Start(sb, start[0], start[1])]
            at = self.bridge()
        while at is not None and at[0] < sb.m:
            k, ua, sa = at
            self.segs.append(Lie(sb, k, ua, sb.U[k + 1], sa))
            s_v = sa + (sb.U[k + 1] - ua) * math.sqrt(1.0 + sb.g[k] ** 2)
            if k + 1 >= sb.m or s_v >= s_limit:
                break
            if sb.crest(k + 1):
                self.segs.append(Corner(sb, k + 1, sb.g[k], sb.g[k + 1], s_v))
                at = (k + 1, sb.U[k + 1], s_v)
                continue
            at = self.bridge()
            self.stuck = at is None

    def depart(self, lam):
        i = min(int(lam), len(self.segs) - 1)
        return self.segs[i].depart(lam - i)

    def cat(self, lam):
        u, y, t, s = self.depart(lam)
        return Cat(self.H, u, y, self.H * t, s, self.sections, self.limit)

    def first(self, lam):
        i = min(int(lam), len(self.segs) - 1)
        return self.segs[i].first()

    def crossing(self, lam, cat, upto=None):
        """The first piece the cable leaving at lam passes below (before u upto), or None."""
        sb = self.seabed
        u0 = self.depart(lam)[0]
        for k in range(self.first(lam), sb.m):
            if upto is not None and sb.U[k] >= upto:
                break
            c, _ = cat.clearance(sb, k, u0, upto)
            if c < -CROSS:
                return k
        return None

    def bridge(self):
        """At the hollow ahead of the last stretch: the latest place the cable can leave and come
        down again without passing below the seabed; the path cut there, the bridge kept, and
        where the cable lies on from (piece, u, s), or None where it cannot leave at all."""
        sb = self.seabed
        lam = float(len(self.segs))
        target = None
        landing = None
        for _ in range(4 * sb.m + 10):
            cat = self.cat(lam)
            u0 = self.depart(lam)[0]
            chase = None
            for k in range(self.first(lam), sb.m):
                c, u = cat.clearance(sb, k, u0)
                if c < -CROSS:
                    chase = k
                    break
                if k == target:
                    landing = (u, k)
                    break
            if chase is None and landing is not None:
                u, k = landing
                # Touching the end of the piece where a steeper one follows, or coming down onto
                # a crest more steeply than the piece beyond it rises: the cable passes below the
                # next piece at once, not down yet.
                if k + 1 < sb.m and abs(u - sb.U[k + 1]) < 1e-9 * (1.0 + abs(u)) and (
                        not sb.crest(k + 1) or cat.state(u)[1] / self.H < sb.g[k + 1]):
                    chase, landing = k + 1, None
            if chase is None:
                break
            lo = 0.0
            if not self.cat_clear(lo, chase):
                return None
            for _ in range(100):
                mid = 0.5 * (lo + lam)
                if mid <= lo or mid >= lam:
                    break
                if self.cat_clear(mid, chase):
                    lo = mid
                else:
                    lam = mid
            lam, target = lo, chase
        if landing is None:
            return None
        u, k = landing
        i = min(int(lam), len(self.segs) - 1)
        self.segs = self.segs[:i] + [self.segs[i].cut(lam - i)]
        self.bridges = [b for b in self.bridges if b[0] < i]
        y, V, s = cat.state(u)
        u_from = self.segs[-1].depart(1.0)[0]
        self.bridges.append((len(self.segs) - 1, cat, u_from, u))
        # On a vertex it rests there (a crest), leaving at slopes down to the next piece's.
        t = V / self.H
        for on in (k, k + 1):
            if 0 < on < sb.m and abs(u - sb.U[on]) < 1e-9 * (1.0 + abs(u)):
                self.segs.append(Corner(sb, on, t, min(t, sb.g[on]), s))
                return on, sb.U[on], s
        if abs(u - sb.U[-1]) < 1e-9 * (1.0 + abs(u)):
            self.segs.append(Corner(sb, sb.m, t, t, s))
            return sb.m, u, s
        return k, u, s

    def cat_clear(self, lam, k):
        c, _ = self.cat(lam).clearance(self.seabed, k, self.depart(lam)[0])
        return c >= 0.0

    def places(self, per_metre=0.1, corner=12, lift=40):
        """Sample places along the path."""
        out = []
        for i, seg in enumerate(self.segs):
            if seg.depart(0.0)[3] >= self.s_limit:
                return out + [float(i)]  # where the cable is used up: found by the edge search
            if isinstance(seg, Lie):
                n = max(2, int((seg.ub - seg.ua) * per_metre))
            else:
                n = lift if seg.fa is not None else corner
            out += [i + j / n for j in range(n)]
        out.append(len(self.segs) - 1 + 1.0)
        return out

    def lifted(self, lam):
        return isinstance(self.segs[0], Corner) and (int(lam) == 0 or any(b[0] == 0 for b in self.bridges))


def roots(path, final):
    """The places lam along the path where the cable leaving there meets its far end: final(lam)
    gives None where it cannot leave there, else a tuple whose first item is the miss at the far
    end. Returns (lam, final(lam)) at each change of sign of the miss."""
    runs = []  # stretches of places that hold a cable: (lam, miss)
    prev_lam, prev_ok = None, False
    for lam in path.places():
        got = final(lam)
        ok = got is not None
        if prev_lam is not None and ok != prev_ok:
            # The edge of the places that hold a cable, found to the full precision.
            good, bad = (prev_lam, lam) if prev_ok else (lam, prev_lam)
            for _ in range(60):
                mid = 0.5 * (good + bad)
                if mid == good or mid == bad:
                    break
                if final(mid) is None:
                    bad = mid
                else:
                    good = mid
            edge = (good, final(good)[0])
            if prev_ok:
                runs[-1].append(edge)
            else:
                runs.append([edge])
        elif ok and not prev_ok:
            runs.append([])
        if ok:
            runs[-1].append((lam, got[0]))
        prev_lam, prev_ok = lam, ok
    found = []
    for run in runs:
        for a, b in zip(run, run[1:]):
            if (a[1] > 0) == (b[1] > 0):
                continue
            lo, hi, flo = a[0], b[0], a[1]
            ok = True
            for _ in range(80):
                mid = 0.5 * (lo + hi)
                if mid <= lo or mid >= hi:
                    break
                g = final(mid)
                if g is None:
                    ok = False
                    break
                if (g[0] > 0) == (flo > 0):
                    lo, flo = mid, g[0]
                else:
                    hi = mid
            if ok:
                r = 0.5 * (lo + hi)
                g = final(r)
                if g is not None:
                    found.append((r, g))
    return found


def key(path, lam):
    """Where the cable leaves the seabed at lam, to follow it from one H to the next."""
    u, _, t, _ = path.depart(lam)
    return (u, math.atan(t))


def near(a, b):
    if len(a) != len(b):
        return math.inf
    return max(abs(a[i] - b[i]) * (1.0 if i % 2 == 0 else 100.0) for i in range(len(a)))


def scan(T, candidates, steps=160):
    """Every H < T at which a shape holds: candidates(H) lists the shapes' (key, top tension
    less T, payload) found at H; each is followed from one H of the scan to the next (the step
    halved where it moved far) and H solved where its top tension crosses T. Returns (H, payload)
    by H."""
    grid = [T * 10.0 ** (-4.0 + 4.0 * k / steps) for k in range(steps)]
    grid += [T * (1.0 - 10.0 ** (-2.0 - 8.0 * k / 20)) for k in range(21)]
    grid = sorted(h for h in grid if h < T)
    table = [(H, candidates(H)) for H in grid]
    found = []
    for (Ha, ra), (Hb, rb) in zip(table, table[1:]):
        found += follow(T, candidates, Ha, ra, Hb, rb, 0)
    out = []
    for H, payload in sorted(found, key=lambda f: f[0]):
        if out and abs(H - out[-1][0]) < 1e-9 * T:
            continue
        out.append((H, payload))
    return out


def follow(T, candidates, Ha, ra, Hb, rb, depth):
    from make_sloped_cables import brent

    found = []
    # A shape that moved far, or that is found at one end only, is followed on a halved step: it
    # may come to hold just before it ends.
    def apart(rs, qs, far):
        return any(not qs or min(near(q[0], r[0]) for q in qs) > far for r in rs)

    moved = apart(rb, ra, 2.0) or apart(ra, rb, 2.0)
    ends = apart(rb, ra, 50.0) or apart(ra, rb, 50.0)
    if ((moved and depth < 14) or (ends and depth < DEPTH)) and Hb - Ha > 1e-14 * T:
        Hm = 0.5 * (Ha + Hb)
        rm = candidates(Hm)
        return follow(T, candidates, Ha, ra, Hm, rm, depth + 1) + follow(T, candidates, Hm, rm, Hb, rb, depth + 1)
    for r in rb:
        if not ra:
            break
        m = min(ra, key=lambda q: near(q[0], r[0]))
        if near(m[0], r[0]) > 50.0 or (m[1] > 0) == (r[1] > 0):
            continue
        ref = [r[0]]

        def branch(H):
            cs = candidates(H)
            if not cs:
                return None
            c = min(cs, key=lambda c: near(c[0], ref[0]))
            return c if near(c[0], ref[0]) <= 50.0 else None

        def miss(H):
            got = branch(H)
            if got is None:
                raise ValueError("lost")
            ref[0] = got[0]
            return got[1]

        try:
            H = brent(miss, Ha, Hb, m[1], r[1], xtol=1e-14 * T, rtol=1e-15)
        except ValueError:
            continue
        got = branch(H)
        if got is None or abs(got[1]) > 1e-6 * T:
            continue
        found.append((H, got[2]))
    return found


def check_against(name, pair, gaps, labels):
    """Each case line of `name` solved by another script and by this model: pair(line) gives
    both lists of results, gaps(theirs, mine) how far apart one of each is (None where they
    differ in kind). Prints the cases that differ and the worst gaps."""
    from multiprocessing import Pool

    lines = [line for line in open(name) if line.startswith("case")]
    worst = [0.0] * len(labels)
    differ = 0
    with Pool() as pool:
        for line, (theirs, mine) in zip(lines, pool.imap(pair, lines)):
            got = [gaps(a, b) for a, b in zip(theirs, mine)]
            if len(theirs) != len(mine) or None in got:
                differ += 1
                print("differ:", line.strip(), theirs, mine)
                continue
            for g in got:
                worst = [max(w, x) for w, x in zip(worst, g)]
    print("%d cases, %d differ; at worst %s" % (
        len(lines), differ, ", ".join("%s %.1e" % (l, w) for l, w in zip(labels, worst))))
