#!/usr/bin/python3
"""USBL calibration fixtures: raw USBL readings made forward from a known transponder and known
misalignments with scipy's rotations, and a joint least-squares solution by scipy.

Frames: the vessel's body frame is forward, starboard, down (FRD) and the level frame north,
east, down (NED). A body vector reaches the level frame by the roll (about forward, positive
starboard down), then the pitch (about starboard, positive bow up), then the heading (about
down, clockwise from north): Rotation.from_euler("ZYX", [heading, pitch, roll]) applied to the
body vector. The engine's raw reading is X = starboard, Y = forward, Z = down.

The USBL is misaligned: the true attitude of its head is the vessel's heading + gyro correction
+ heading correction, pitch + pitch correction, roll + roll correction. Its slant range s is
short of the true range R as R = s * (actual / used speed) * scale + range error. The transducer
lies at the vessel's position plus the offsets (x starboard, y forward) turned by heading + gyro
correction, at depth "tz"; the grid is true (grid scale 1, convergence 0).

usbl_calibration.txt, one block per case:
    case <name> <gyro> <offset x> <offset y> <used speed> <actual speed> <trial E> <trial N> <trial D>
    obs <vessel E> <vessel N> <tz> <heading> <pitch> <roll> <X> <Y> <Z>
    want <E> <N> <heading corr> <pitch corr> <roll corr> <scale> <range error>
    tol <E> <N> <heading corr> <pitch corr> <roll corr> <scale> <range error>
Case "exact": no noise; want is the truth (heading correction 1.5, pitch 0.3, roll -0.2 degrees,
scale 1.002, range error 0.1 m) and tol the agreement asked of the engine. Case "noisy": each
raw component has N(0, 0.05 m) noise; want is scipy.optimize.least_squares (method "lm") over
all seven unknowns at once on the three components of every reading, and tol is five standard
errors of that estimate (0.05^2 (J'J)^-1 at the solution), or a floor where that is smaller
(1 mm, 0.001 degree, 2e-6 in scale): the engine fits its scale and range error to the ranges
alone and its pitch and roll once more after the joint solution, so it agrees within the noise,
not to the digit.

Each circle is sailed both ways (half the readings clockwise, half anticlockwise), as a
calibration is: a misaligned pitch or roll then shifts the readings of the two senses in
opposite directions instead of turning them all one way.

usbl_attitude.txt, in the same form: the same misaligned head read from three passes round the
transponder (150 m clockwise, 150 m anticlockwise, 250 m clockwise, 60 readings each), exact.
Case "attitude": the vessel lies trimmed 1 degree bow up and listed 1.5 degrees to port, and
pitches and rolls 2.5 degrees about that (sines of periods 7.3 and 11.7 readings): pitch from
-1.5 to 3.5, roll from -4 to 1 degrees. The engine must bring each reading level before it takes
its bearing, and find the heading correction within 0.05 degree of the truth. Case "level": the
same passes with the vessel level (pitch and roll 0); want is the truth (solved heading first,
before the head's pitch and roll, they gave 1.4654 degrees for 1.5).

usbl_misaligned.txt, in the same form: a head misaligned by 0.3 to 1 degree in pitch and roll
read by a vessel trimmed, listed and moving by 2.5 to 6 degrees, on courses that do not balance
the misalignment out (circles sailed one way only, spokes run in and out, lines on one heading,
a trimmed vessel). Solved in stages, heading first, such readings give a heading correction
biased by the head's pitch and roll; solved so that heading, pitch and roll agree, the truth.
Noise-free cases: want is scipy.optimize.least_squares over all seven unknowns, started off the
truth, which it finds (checked here to 1e-7); tol the agreement asked of the engine, 0.01 degree
in heading. Case "noisy8": heading correction 0.8 degree, N(0, 0.05 m) noise on every component;
want and tol as for "noisy" above.

usbl_demo.txt: the demo's USBL observations (data/demo/MyData/Calibration/USBL Calibration/
Demo USBL.csv, written by data/demo/make_demo_usbl.py) solved jointly by scipy for all eight
unknowns (the depth too, as the demo's settings ask) on the grid of the demo's projection, with
the standard error of each from the scatter of the residuals:
    truth <E> <N> <D> <heading corr> <pitch corr> <roll corr> <scale> <range error>
    joint <the same, as scipy solves them>
    sigma <the same, standard errors>
truth holds the values the demo was made with; the engine must find them within their noise.

Run once with Debian's python3-numpy and python3-scipy:
    /usr/bin/python3 calibration/tests/data/make_usbl_fixtures.py
The output is deterministic (fixed seed).
"""
import math
import os

import numpy as np
import scipy
from scipy.optimize import least_squares
from scipy.spatial.transform import Rotation

here = os.path.dirname(os.path.abspath(__file__))
rng = np.random.default_rng(712)
COMMAND = "/usr/bin/python3 calibration/tests/data/make_usbl_fixtures.py"

E0, N0, D0 = 431250.0, 6652310.0, 95.0
TRUE = dict(heading=1.5, pitch=0.3, roll=-0.2, scale=1.002, range_error=0.1)
GYRO, OX, OY, USED, ACTUAL, TZ = 0.5, 1.2, -3.5, 1500.0, 1490.0, 4.0


def transducer(ve, vn, heading, gyro=GYRO):
    h = math.radians(heading + gyro)
    return ve + OX * math.cos(h) + OY * math.sin(h), vn - OX * math.sin(h) + OY * math.cos(h)


def predict(obs, e, n, hc, pc, rc, scale, re):
    """Raw readings (X, Y, Z) the USBL gives for the transponder at (e, n, D0)."""
    return predict_head(obs, GYRO, D0, e, n, hc, pc, rc, scale, re)


def circles():
    obs = []
    for radius in (100.0, 180.0, 260.0, 340.0):
        for i in range(50):
            clockwise = i % 2 == 0
            a = 2 * math.pi * (i + 0.5 * (radius / 80.0)) / 50.0
            ve, vn = E0 + radius * math.sin(a), N0 + radius * math.cos(a)
            heading = math.degrees(a) + (90.0 if clockwise else -90.0)
            obs.append((round(ve, 3), round(vn, 3), TZ, round(heading % 360.0, 4), 0.0, 0.0))
    return obs


def passes(attitude):
    """Three passes of 60 readings round the transponder; the vessel pitching and rolling when
    `attitude`, else level."""
    obs = []
    for k, (radius, clockwise) in enumerate(((150.0, True), (150.0, False), (250.0, True))):
        for i in range(60):
            a = 2 * math.pi * (i + k / 3.0) / 60.0
            if not clockwise:
                a = -a
            ve, vn = E0 + radius * math.sin(a), N0 + radius * math.cos(a)
            heading = math.degrees(a) + (90.0 if clockwise else -90.0)
            j = 60 * k + i
            pitch = 1.0 + 2.5 * math.sin(2 * math.pi * j / 7.3 + 0.4) if attitude else 0.0
            roll = -1.5 + 2.5 * math.sin(2 * math.pi * j / 11.7 + 1.1) if attitude else 0.0
            obs.append((round(ve, 3), round(vn, 3), TZ, round(heading % 360.0, 4), round(pitch, 4), round(roll, 4)))
    return obs


def block(name, obs, raw, want, tol):
    lines = ["case %s %.3f %.3f %.3f %.3f %.3f %.3f %.3f %.3f" % (name, GYRO, OX, OY, USED, ACTUAL, E0 + 20.0,
                                                                N0 - 15.0, D0)]
    lines += ["obs %.3f %.3f %.3f %.4f %.4f %.4f %.6f %.6f %.6f" % (o + tuple(r)) for o, r in zip(obs, raw)]
    lines.append("want " + " ".join("%.9f" % w for w in want))
    lines.append("tol " + " ".join("%.9f" % t for t in tol))
    return lines


def main():
    out = ["# " + COMMAND, "# scipy %s, numpy %s" % (scipy.__version__, np.__version__)]
    obs = circles()
    truth = [E0, N0, TRUE["heading"], TRUE["pitch"], TRUE["roll"], TRUE["scale"], TRUE["range_error"]]
    raw = predict(obs, *truth)
    out += block("exact", obs, raw, truth, [0.01, 0.01, 0.01, 0.01, 0.01, 1e-6, 1e-4])

    sigma = 0.05
    noisy = raw + rng.normal(0.0, sigma, raw.shape)
    noisy = np.round(noisy, 6)

    def misfit(p):
        return (predict(obs, *p) - noisy).ravel()

    start = np.array([E0 + 20.0, N0 - 15.0, 0.0, 0.0, 0.0, 1.0, 0.0])
    sol = least_squares(misfit, start, method="lm", xtol=1e-15, ftol=1e-15, gtol=1e-15)
    jac = sol.jac
    cov = sigma ** 2 * np.linalg.inv(jac.T @ jac)
    floors = [0.001, 0.001, 0.001, 0.001, 0.001, 2e-6, 0.001]
    tol = [max(5.0 * math.sqrt(cov[i, i]), floors[i]) for i in range(7)]
    out += block("noisy", obs, noisy, sol.x, tol)
    with open(os.path.join(here, "usbl_calibration.txt"), "w") as f:
        f.write("\n".join(out) + "\n")

    out = ["# " + COMMAND, "# scipy %s, numpy %s" % (scipy.__version__, np.__version__)]
    for name, attitude in (("attitude", True), ("level", False)):
        obs = passes(attitude)
        out += block(name, obs, predict(obs, *truth), truth, [0.05, 0.05, 0.05, 0.05, 0.05, 1e-4, 0.01])
    with open(os.path.join(here, "usbl_attitude.txt"), "w") as f:
        f.write("\n".join(out) + "\n")

    write_misaligned()
    write_demo()


def predict_head(obs, gyro, depth, e, n, hc, pc, rc, scale, re):
    """Raw readings (X, Y, Z) the USBL gives for the transponder at (e, n, depth) with the gyro
    correction `gyro`."""
    out = []
    for ve, vn, tz, hd, pt, rl in obs:
        te, tn = transducer(ve, vn, hd, gyro)
        ned = np.array([n - tn, e - te, depth - tz])
        rot = Rotation.from_euler("ZYX", np.radians([hd + gyro + hc, pt + pc, rl + rc]))
        body = rot.inv().apply(ned)
        true_range = np.linalg.norm(ned)
        s = (true_range - re) / (scale * ACTUAL / USED)
        f, st, d = body * s / true_range
        out.append((st, f, d))
    return np.array(out)


def motion(j, trim, heel, amplitude):
    """The vessel's pitch and roll at reading j: trim and heel with a swell of `amplitude`."""
    pitch = trim + amplitude * math.sin(2 * math.pi * j / 6.7 + 0.3)
    roll = heel + amplitude * math.sin(2 * math.pi * j / 9.1 + 1.3)
    return round(pitch, 4), round(roll, 4)


def one_way(trim, heel, amplitude):
    """Circles of 120, 200 and 300 m, all sailed clockwise with the transponder to starboard."""
    obs = []
    for k, radius in enumerate((120.0, 200.0, 300.0)):
        for i in range(40):
            a = 2 * math.pi * (i + k / 3.0) / 40.0
            ve, vn = E0 + radius * math.sin(a), N0 + radius * math.cos(a)
            pitch, roll = motion(40 * k + i, trim, heel, amplitude)
            obs.append((round(ve, 3), round(vn, 3), TZ, round((math.degrees(a) + 90.0) % 360.0, 4), pitch, roll))
    return obs


def spokes(trim, heel, amplitude):
    """Eight spokes run outward from 60 to 300 m, the bow away from the transponder."""
    obs = []
    for k in range(8):
        a = 2 * math.pi * (k + 0.2) / 8.0
        for i in range(15):
            radius = 60.0 + 240.0 * i / 14.0
            ve, vn = E0 + radius * math.sin(a), N0 + radius * math.cos(a)
            pitch, roll = motion(15 * k + i, trim, heel, amplitude)
            obs.append((round(ve, 3), round(vn, 3), TZ, round(math.degrees(a) % 360.0, 4), pitch, roll))
    return obs


def one_heading(trim, heel, amplitude):
    """Nine lines 60 m apart, run on 045 degrees across the transponder."""
    obs = []
    h = math.radians(45.0)
    for k in range(9):
        across = (k - 4) * 60.0
        for i in range(15):
            along = -280.0 + 40.0 * i
            ve = E0 + along * math.sin(h) + across * math.cos(h)
            vn = N0 + along * math.cos(h) - across * math.sin(h)
            pitch, roll = motion(15 * k + i, trim, heel, amplitude)
            obs.append((round(ve, 3), round(vn, 3), TZ, 45.0, pitch, roll))
    return obs


def misaligned_cases():
    """(name, gyro, depth, obs maker, motion, truth, noise): the cases of usbl_misaligned.txt."""
    return [
        ("oneway", 0.5, 95.0, one_way, (2.0, -1.5, 2.5), (1.5, 0.6, -0.4, 1.002, 0.1), 0.0),
        ("spokes", -0.7, 120.0, spokes, (1.0, 2.0, 4.0), (1.5, 1.0, 0.3, 0.998, -0.2), 0.0),
        ("heading", 0.0, 80.0, one_heading, (-1.0, 0.0, 6.0), (-2.0, 0.3, 1.0, 1.001, 0.15), 0.0),
        ("trimmed", 0.5, 95.0, one_way, (4.0, -3.0, 2.5), (1.5, -0.8, 0.5, 1.002, 0.1), 0.0),
        ("noisy8", 0.5, 95.0, one_way, (2.0, -1.5, 3.0), (0.8, 0.7, -0.5, 1.002, 0.1), 0.05),
    ]


def write_misaligned():
    noise_rng = np.random.default_rng(7128)
    out = ["# " + COMMAND, "# scipy %s, numpy %s" % (scipy.__version__, np.__version__)]
    for name, gyro, depth, make, swell, head, sigma in misaligned_cases():
        obs = make(*swell)
        truth = np.array([E0, N0] + list(head))
        raw = predict_head(obs, gyro, depth, *truth)
        if sigma > 0.0:
            raw = np.round(raw + noise_rng.normal(0.0, sigma, raw.shape), 6)
        else:
            raw = np.round(raw, 6)

        def misfit(p):
            return (predict_head(obs, gyro, depth, *p) - raw).ravel()

        start = np.array([E0 + 20.0, N0 - 15.0, 0.0, 0.0, 0.0, 1.0, 0.0])
        sol = least_squares(misfit, start, method="lm", xtol=1e-15, ftol=1e-15, gtol=1e-15)
        if sigma > 0.0:
            cov = sigma ** 2 * np.linalg.inv(sol.jac.T @ sol.jac)
            floors = [0.001, 0.001, 0.001, 0.001, 0.001, 2e-6, 0.001]
            tol = [max(5.0 * math.sqrt(cov[i, i]), floors[i]) for i in range(7)]
        else:
            # Rounded to the micrometre, the readings leave the joint solution on the truth.
            assert np.all(np.abs(sol.x - truth) < [1e-4, 1e-4, 1e-5, 1e-5, 1e-5, 1e-7, 1e-4]), (name, sol.x - truth)
            tol = [0.01, 0.01, 0.01, 0.01, 0.01, 1e-5, 0.002]
        out.append("case %s %.3f %.3f %.3f %.3f %.3f %.3f %.3f %.3f" % (name, gyro, OX, OY, USED, ACTUAL, E0 + 20.0,
                                                                      N0 - 15.0, depth))
        out += ["obs %.3f %.3f %.3f %.4f %.4f %.4f %.6f %.6f %.6f" % (o + tuple(r)) for o, r in zip(obs, raw)]
        out.append("want " + " ".join("%.9f" % w for w in sol.x))
        out.append("tol " + " ".join("%.9f" % t for t in tol))
    with open(os.path.join(here, "usbl_misaligned.txt"), "w") as f:
        f.write("\n".join(out) + "\n")


def write_demo():
    """The demo file's joint solution: no offsets, no gyro correction, the transducer at the
    surface, the demo's speeds, and the grid of the demo's projection (UTM zone 31): at the
    transponder grid north GAMMA degrees clockwise of true north, K true metres to a grid metre
    (echo "200 6000100" | TransverseMercatorProj -k 0.9996 -l 3 -r -p 12)."""
    gamma, k = math.radians(0.0024819410951190), 0.9996000004908000
    demo = os.path.join(here, "..", "..", "..", "data", "demo", "MyData", "Calibration", "USBL Calibration",
                        "Demo USBL.csv")
    obs, raw = [], []
    with open(demo) as f:
        for line in f:
            c = [float(v) for v in line.split(",")]
            obs.append((c[0], c[1], 0.0, c[2], c[6], c[7]))
            raw.append((c[3], c[4], c[5]))
    raw = np.array(raw)

    def predict_demo(p):
        e, n, depth, hc, pc, rc, scale, re = p
        out = []
        for ve, vn, tz, hd, pt, rl in obs:
            gn, ge = n - vn, e - ve
            ned = np.array([(gn * math.cos(gamma) - ge * math.sin(gamma)) / k,
                            (gn * math.sin(gamma) + ge * math.cos(gamma)) / k, depth - tz])
            rot = Rotation.from_euler("ZYX", np.radians([hd + hc, pt + pc, rl + rc]))
            body = rot.inv().apply(ned)
            true_range = np.linalg.norm(ned)
            s = (true_range - re) / (scale * 1490.0 / 1500.0)
            f, st, d = body * s / true_range
            out.append((st, f, d))
        return np.array(out)

    def misfit(p):
        return (predict_demo(p) - raw).ravel()

    start = np.array([500190.0, 6000110.0, 90.0, 0.0, 0.0, 0.0, 1.0, 0.0])
    sol = least_squares(misfit, start, method="lm", xtol=1e-15, ftol=1e-15, gtol=1e-15)
    dof = sol.fun.size - sol.x.size
    sigma2 = float(sol.fun @ sol.fun) / dof
    cov = sigma2 * np.linalg.inv(sol.jac.T @ sol.jac)
    truth = [500200.0, 6000100.0, 95.0, 1.5, 0.3, -0.2, 1.002, 0.1]
    out = ["# " + COMMAND, "# scipy %s, numpy %s" % (scipy.__version__, np.__version__),
           "# residual scatter %.4f m on %d components" % (math.sqrt(sigma2), sol.fun.size)]
    out.append("truth " + " ".join("%.9f" % v for v in truth))
    out.append("joint " + " ".join("%.9f" % v for v in sol.x))
    out.append("sigma " + " ".join("%.9f" % math.sqrt(cov[i, i]) for i in range(8)))
    with open(os.path.join(here, "usbl_demo.txt"), "w") as f:
        f.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
