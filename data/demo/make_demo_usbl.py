#!/usr/bin/env python3
"""Writes the demo's USBL calibration observations and the settings the program opens them with.

A seabed transponder stands at E 500200.00, N 6000100.00 (UTM zone 31, WGS84, the grid of the
other demo data), 95 m deep. The vessel circles it at 80, 160 and 260 m, each once clockwise and
once anticlockwise (16 fixes a circle), heading along the circle, pitching and rolling a little:
the slant ranges run from 124 to 277 m, so that a range error and a scale can be told apart
(fixes that all lie on one circle give ranges that differ by their noise alone). Its USBL head
is misaligned by 1.5 degrees in heading, 0.3 in pitch and -0.2 in roll, its ranges are short by
a scale of 1.002 and 0.1 m, and it assumes 1500 m/s where the water carries 1490 m/s. Each raw
component carries N(0, 0.03 m) of noise (fixed seed) besides the rounding of the columns. The
transducer is at the vessel's reference point, at the surface.

Positions are UTM grid coordinates, as the program takes them: at the transponder grid north
lies GAMMA degrees clockwise of true north and a grid metre is K true metres (GeographicLib,
`echo "200 6000100" | TransverseMercatorProj -k 0.9996 -l 3 -r -p 12` gives latitude,
longitude, GAMMA and K), so the true vector to the transponder is the grid one turned by GAMMA
and divided by K; the USBL reads true metres and the gyro true north.

The body frame is forward, starboard, down and the level frame north, east, down; a body vector
reaches the level frame by the roll (about forward, starboard down positive), then the pitch
(about starboard, bow up positive), then the heading (clockwise from north). The raw reading
is X starboard, Y forward, Z down. The ROV easting and northing are the USBL's own fix: its
reading levelled by the vessel's attitude with no correction.

Columns: vessel easting, vessel northing, gyro heading, USBL X, Y, Z, vessel pitch, vessel roll,
ROV easting, ROV northing (metres and degrees). No heading row.

    python3 data/demo/make_demo_usbl.py
"""
import math
import os
import random

E0, N0, D0, RADII, FIXES = 500200.0, 6000100.0, 95.0, (80.0, 160.0, 260.0), 16
HEADING_ERROR, PITCH_ERROR, ROLL_ERROR = 1.5, 0.3, -0.2
SCALE, RANGE_ERROR, USED, ACTUAL, NOISE = 1.002, 0.1, 1500.0, 1490.0, 0.03
GAMMA, K = 0.0024819410951190, 0.9996000004908000
HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "MyData", "Calibration", "USBL Calibration", "Demo USBL.csv")


def body_to_level(v, heading, pitch, roll):
    """(forward, starboard, down) to (north, east, down): Rz(heading) Ry(pitch) Rx(roll) v."""
    h, p, r = (math.radians(a) for a in (heading, pitch, roll))
    f, s, d = v
    s, d = s * math.cos(r) - d * math.sin(r), s * math.sin(r) + d * math.cos(r)
    f, d = f * math.cos(p) + d * math.sin(p), -f * math.sin(p) + d * math.cos(p)
    f, s = f * math.cos(h) - s * math.sin(h), f * math.sin(h) + s * math.cos(h)
    return f, s, d


def level_to_body(v, heading, pitch, roll):
    """The inverse: Rx(-roll) Ry(-pitch) Rz(-heading) v."""
    h, p, r = (math.radians(a) for a in (heading, pitch, roll))
    n, e, d = v
    n, e = n * math.cos(h) + e * math.sin(h), -n * math.sin(h) + e * math.cos(h)
    n, d = n * math.cos(p) - d * math.sin(p), n * math.sin(p) + d * math.cos(p)
    e, d = e * math.cos(r) + d * math.sin(r), -e * math.sin(r) + d * math.cos(r)
    return n, e, d


def grid_to_true(n, e, d):
    """A grid (north, east, down) vector in true metres on true north."""
    g = math.radians(GAMMA)
    return (n * math.cos(g) - e * math.sin(g)) / K, (n * math.sin(g) + e * math.cos(g)) / K, d


def true_to_grid(n, e, d):
    """The inverse of grid_to_true."""
    g = math.radians(GAMMA)
    return (n * math.cos(g) + e * math.sin(g)) * K, (-n * math.sin(g) + e * math.cos(g)) * K, d


noise = random.Random(95)
lines = []
i = 0
for k, radius in enumerate(RADII):
    for sense in (1.0, -1.0):
        for j in range(FIXES):
            # From the transponder to the vessel; each circle starts a little further round.
            bearing = math.radians(((j + k / 3.0) * 360.0 / FIXES) * sense)
            ve = E0 + radius * math.sin(bearing)
            vn = N0 + radius * math.cos(bearing)
            heading = (math.degrees(bearing) + 90.0 * sense) % 360.0
            pitch = 1.5 * math.sin(i * 0.9)
            roll = 2.0 * math.sin(i * 1.7)
            i += 1
            level = grid_to_true(N0 - vn, E0 - ve, D0)
            true_range = math.sqrt(sum(c * c for c in level))
            body = level_to_body(level, heading + HEADING_ERROR, pitch + PITCH_ERROR, roll + ROLL_ERROR)
            slant = (true_range - RANGE_ERROR) / (SCALE * ACTUAL / USED)
            forward, starboard, down = (c * slant / true_range + noise.gauss(0.0, NOISE) for c in body)
            fn, fe, _ = true_to_grid(*body_to_level((forward, starboard, down), heading, pitch, roll))
            lines.append(
                "%.2f,%.2f,%.2f,%.3f,%.3f,%.3f,%.2f,%.2f,%.2f,%.2f"
                % (ve, vn, heading, starboard, forward, down, pitch, roll, ve + fe, vn + fn)
            )
with open(OUT, "w", newline="\r\n") as f:
    f.write("\n".join(lines) + "\n")
