#!/usr/bin/env python3
"""Writes the demo's transit fixes over the demo network's station TP3 (E 500320.00,
N 6000480.00, make_demo_network.py) and the settings the program opens them with.

A transit fix is runs of the vessel straight over a seabed object, each logged by its two end
points 150 m either side of the object. No run passes exactly over it: each lies a little to one
side (its offset, metres, positive to the run's right), as a helmsman holds a line, so the runs
cross in a small figure around the object and the fix is that figure's centre.

  Demo Transit.TFX             four legs: north and back south, then west to east and back
                               (eight points: the program's legs are points 1-6, 2-5, 3-8 and
                               4-7);
  Demo Transit Three Leg.TFX   three legs 120 degrees apart (six points: legs 1-4, 2-5, 3-6);
                               a file of six points opens as a three-leg fix.

The script computes each fix as the program does (the legs' crossings; for four legs the
meeting of the diagonals A-C and B-D, for three the circle through the crossings) and refuses
to write a file whose crossings lie more than 2 m from their centre or whose centre lies more
than 2 m from the station.

    python3 data/demo/make_demo_transit.py
"""

import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
FOLDER = os.path.join(HERE, "MyData", "Calibration", "Transit Fix")
SETTINGS = os.path.join(HERE, "MySettings", "Acoustic", "Transit_Fix.INI")
STATION = (500320.000, 6000480.000)
HALF_RUN = 150.0


def run(heading, offset):
    """The start and end of a run on `heading` (degrees from grid north) passing `offset`
    metres to the right of the station."""
    h = math.radians(heading)
    along = (math.sin(h), math.cos(h))
    right = (math.cos(h), -math.sin(h))
    mid = (STATION[0] + offset * right[0], STATION[1] + offset * right[1])
    start = (round(mid[0] - HALF_RUN * along[0], 3), round(mid[1] - HALF_RUN * along[1], 3))
    end = (round(mid[0] + HALF_RUN * along[0], 3), round(mid[1] + HALF_RUN * along[1], 3))
    return start, end


def crossing(p1, p2, p3, p4):
    d1 = (p2[0] - p1[0], p2[1] - p1[1])
    d2 = (p4[0] - p3[0], p4[1] - p3[1])
    det = d1[0] * d2[1] - d1[1] * d2[0]
    t = ((p3[0] - p1[0]) * d2[1] - (p3[1] - p1[1]) * d2[0]) / det
    return (p1[0] + t * d1[0], p1[1] + t * d1[1])


def circle_centre(a, b, c):
    d = 2 * (a[0] * (b[1] - c[1]) + b[0] * (c[1] - a[1]) + c[0] * (a[1] - b[1]))
    ux = ((a[0] ** 2 + a[1] ** 2) * (b[1] - c[1]) + (b[0] ** 2 + b[1] ** 2) * (c[1] - a[1]) +
          (c[0] ** 2 + c[1] ** 2) * (a[1] - b[1])) / d
    uy = ((a[0] ** 2 + a[1] ** 2) * (c[0] - b[0]) + (b[0] ** 2 + b[1] ** 2) * (a[0] - c[0]) +
          (c[0] ** 2 + c[1] ** 2) * (b[0] - a[0])) / d
    return (ux, uy)


def four_leg_points():
    (p1, p6) = run(0.0, -0.9)     # L1 north
    (p2, p5) = run(180.0, -1.1)   # L2 back south, to the east of L1
    (p3, p8) = run(90.0, 0.7)     # L3 west to east
    (p4, p7) = run(270.0, 0.8)    # L4 back west
    points = [p1, p2, p3, p4, p5, p6, p7, p8]
    a = crossing(p1, p6, p3, p8)
    b = crossing(p2, p5, p3, p8)
    c = crossing(p2, p5, p4, p7)
    d = crossing(p1, p6, p4, p7)
    centre = crossing(a, c, b, d)
    return points, [a, b, c, d], centre


def three_leg_points():
    (p1, p4) = run(30.0, 0.6)
    (p2, p5) = run(150.0, -0.5)
    (p3, p6) = run(270.0, 0.9)
    points = [p1, p2, p3, p4, p5, p6]
    a = crossing(p1, p4, p3, p6)
    b = crossing(p2, p5, p3, p6)
    c = crossing(p1, p4, p2, p5)
    return points, [a, b, c], circle_centre(a, b, c)


def check(name, crossings, centre):
    far = max(math.dist(x, centre) for x in crossings)
    off = math.dist(centre, STATION)
    if far > 2.0 or off > 2.0:
        raise SystemExit(f"{name}: crossings up to {far:.2f} m from the centre, centre {off:.2f} m off the station")
    print(f"{name}: centre {centre[0]:.2f} E {centre[1]:.2f} N, {off:.2f} m from TP3; "
          f"crossings within {far:.2f} m of it")


def write(name, points):
    with open(os.path.join(FOLDER, name + ".TFX"), "w", newline="\r\n") as out:
        for e, n in points:
            out.write(f"{e:.3f},{n:.3f}\n")


def main():
    os.makedirs(FOLDER, exist_ok=True)
    points, crossings, centre = four_leg_points()
    check("Demo Transit", crossings, centre)
    write("Demo Transit", points)
    points, crossings, centre = three_leg_points()
    check("Demo Transit Three Leg", crossings, centre)
    write("Demo Transit Three Leg", points)
    with open(SETTINGS, "w", newline="\r\n") as out:
        out.write("No of Legs = 4\nFileName = Demo Transit\n")


if __name__ == "__main__":
    main()
