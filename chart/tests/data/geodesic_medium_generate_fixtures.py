#!/usr/bin/env python3
"""Regenerates the great-circle points of lines of 50 to 100 km for the chart's geodesic test,
from GeographicLib.

Needs Debian's geographiclib-tools (GeodSolve), installed by `SUITE_FIXTURE_TOOLS=1
scripts/setup.sh`; the tests need nothing. Run from this folder:

    python3 geodesic_medium_generate_fixtures.py

geodesic_medium_points.csv   ellipsoid, lat1, lon1, lat2, lon2 (degrees, 9 decimals), the
                             geodesic's s12 (metres), then k, lat, lon of its points
                             k * s12 / (n + 1), n = ceil(s12 / 111120) (one, at half way, on
                             these lines):
                             GeodSolve -p 9 [-e a f]       lat1 lon1 azi1 s12 -> lat2 lon2 (rounded)
                             GeodSolve -i -p 9 [-e a f]    lat1 lon1 lat2 lon2 -> azi1 azi2 s12
                             GeodSolve -L lat1 lon1 azi1 -p 9 [-e a f]   s -> lat lon azi

The lines run near the equator south-east, north-east and south-west, where a point stepped
from the normal section's bearing strays furthest from the geodesic, and at middle and high
latitudes in other directions; one starts half a degree from the pole.
"""
import math

from geodesic_generate_fixtures import ELLIPSOIDS, run

# Start, azimuth (degrees) and length (metres).
LINES = [
    (1.0, 3.0, 135.0, 79000.0),
    (0.0, 10.0, 45.0, 75000.0),
    (0.5, -20.0, 225.0, 70000.0),
    (-1.0, 100.0, 315.0, 60000.0),
    (10.0, 5.0, 230.0, 50000.0),
    (52.0, 3.0, 300.0, 100000.0),
    (-33.5, 151.2, 80.0, 90000.0),
    (70.0, 25.0, 170.0, 85000.0),
    (89.5, 0.0, 100.0, 55000.0),
]


def main():
    rows = []
    for name, e in ELLIPSOIDS.items():
        direct = run("GeodSolve", ["-p", "9"] + e, ["%.9f %.9f %.9f %.3f" % line for line in LINES])
        ends = [(lat1, lon1, round(float(r[0]), 9), round(float(r[1]), 9))
                for (lat1, lon1, _, _), r in zip(LINES, direct)]
        inverse = run("GeodSolve", ["-i", "-p", "9"] + e, ["%.9f %.9f %.9f %.9f" % end for end in ends])
        for end, g in zip(ends, inverse):
            azi1, s12 = g[0], float(g[2])
            n = math.ceil(s12 / 111120.0)
            points = run("GeodSolve", ["-L", "%.9f" % end[0], "%.9f" % end[1], azi1, "-p", "9"] + e,
                         ["%.6f" % (k * s12 / (n + 1)) for k in range(1, n + 1)])
            for k, p in zip(range(1, n + 1), points):
                rows.append([name] + ["%.9f" % v for v in end] + [g[2], str(k), p[0], p[1]])

    with open("geodesic_medium_points.csv", "w") as f:
        f.write("ellipsoid,lat1,lon1,lat2,lon2,s12,k,lat,lon\n")
        for row in rows:
            f.write(",".join(row) + "\n")


if __name__ == "__main__":
    main()
