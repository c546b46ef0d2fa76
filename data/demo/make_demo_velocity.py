#!/usr/bin/env python3
"""Writes the demo's velocity profile: a summer cast on the shelf edge down to 200 m.

A warm mixed layer (16.2 degrees C) to 25 m, a thermocline down to 9.4 degrees C at 90 m, then
cooling slowly to 8.1 degrees C at 200 m; salinity from 35.05 at the surface to 35.32 at the
bottom. One record every 5 m. Columns: temperature (degrees C), salinity (practical), depth
(metres). No heading row.

    python3 data/demo/make_demo_velocity.py
"""
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "MyData", "Calibration", "Velocity Profile", "Demo Velocity Profile.csv")


def temperature(z):
    if z <= 25.0:
        return 16.2 - 0.004 * z
    if z <= 90.0:
        # A smooth fall across the thermocline.
        t = (z - 25.0) / 65.0
        return 16.1 - 6.7 * (0.5 - 0.5 * math.cos(math.pi * t))
    return 9.4 - 1.3 * (z - 90.0) / 110.0


lines = []
for i in range(41):
    z = 5.0 * i
    s = 35.05 + 0.27 * z / 200.0
    lines.append("%.2f,%.3f,%.1f" % (temperature(z), s, z))
with open(OUT, "w", newline="\r\n") as f:
    f.write("\n".join(lines) + "\n")
