#!/usr/bin/env python3
"""Writes the demo's grid-on-grid pairs: points known in a local site grid (system A) and in
the survey grid (system B).

System B is UTM zone 31 (WGS84), the grid of the other demo data. The site grid has its origin
at E 499000.00, N 5999000.00, is turned 1.5 degrees clockwise against grid north and scaled by
0.99985 (the local scale factor): E = 499000 + SF (cos R X + sin R Y), N = 5999000 + SF (-sin R X
+ cos R Y). Twelve points spread over a 2 km square, each system B coordinate with a small
repeatable error of up to 0.02 m so that the fit has residuals to show. Columns: easting A,
northing A, easting B, northing B (metres). No heading row.

    python3 data/demo/make_demo_grid_on_grid.py
"""
import math
import os

DE, DN, SF, R = 499000.0, 5999000.0, 0.99985, math.radians(1.5)
HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "MyData", "Calibration", "Grid On Grid", "Demo Grid On Grid.csv")

lines = []
for i in range(12):
    x = 250.0 + (i % 4) * 500.0 + 37.0 * math.sin(i)
    y = 300.0 + (i // 4) * 700.0 + 41.0 * math.cos(i * 1.7)
    e = DE + SF * (math.cos(R) * x + math.sin(R) * y) + 0.02 * math.sin(i * 2.3)
    n = DN + SF * (-math.sin(R) * x + math.cos(R) * y) + 0.02 * math.cos(i * 1.9)
    lines.append("%.3f,%.3f,%.3f,%.3f" % (x, y, e, n))
with open(OUT, "w", newline="\r\n") as f:
    f.write("\n".join(lines) + "\n")
