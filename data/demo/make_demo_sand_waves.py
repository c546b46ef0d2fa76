#!/usr/bin/env python3
"""Writes "MyData/Drawings/Demo Sand Waves.dxf": the crests and troughs of a sand-wave field
over the demo site, as a multibeam survey's interpretation would hand them over, one polyline a
line with a vertex every half metre. It is a large drawing (about 70 MB): read behind the loading
dialog, it keeps that dialog on the screen for a few seconds, so that its progress can be seen.

    make_demo_sand_waves.py [demo folder]

It writes into the folder it lies in unless told otherwise, and touches nothing else. Too large
to keep in the repository, it is not stored there: scripts/run.sh writes it into its copy of
the demo drive. The same input always gives the same bytes. Needs nothing but Python 3.
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
RELATIVE = "MyData/Drawings/Demo Sand Waves.dxf"

# The field: crests running roughly north-south across the seabed round the barge, 16 m apart,
# their lines sinuous with a long and a short wave of their own, each with its trough 6.4 m
# east of it (the waves are asymmetric). Two million vertices: fewer would be read within a
# moment on a fast computer.
WEST, EAST = 499000.0, 501800.0
SOUTH, NORTH = 5998500.0, 6001500.0
WAVELENGTH = 16.0
TROUGH = 0.4 * WAVELENGTH
STEP = 0.5
PHASES = 23  # the lines' own waves repeat their phase every so many waves
# Dark cyan blues (drawing-exchange colour numbers), so that the features stay readable over them.
CREST_COLOUR, TROUGH_COLOUR = 144, 146


def drawing():
    northings = [SOUTH + i * STEP for i in range(int((NORTH - SOUTH) / STEP) + 1)]
    # Formatted once: every line shares the northings, and a line's eastings are its start
    # plus the offsets of its phase.
    northing_texts = [" 20\r\n%.2f\r\n" % n for n in northings]
    offsets = [[6.0 * math.sin(2 * math.pi * (n - SOUTH) / 430.0 + 0.37 * p)
                + 1.5 * math.sin(2 * math.pi * (n - SOUTH) / 57.0 + 0.78 * p) for n in northings]
               for p in range(PHASES)]
    head = "  0\r\nLWPOLYLINE\r\n  8\r\nSANDWAVES\r\n 62\r\n%%d\r\n 90\r\n%d\r\n 70\r\n0\r\n" % len(northings)
    out = ["  0\r\nSECTION\r\n  2\r\nHEADER\r\n",
           "  9\r\n$EXTMIN\r\n 10\r\n%.3f\r\n 20\r\n%.3f\r\n 30\r\n0.000\r\n" % (WEST - 10, SOUTH),
           "  9\r\n$EXTMAX\r\n 10\r\n%.3f\r\n 20\r\n%.3f\r\n 30\r\n0.000\r\n" % (EAST + 20, NORTH),
           "  0\r\nENDSEC\r\n  0\r\nSECTION\r\n  2\r\nENTITIES\r\n"]
    for k in range(int((EAST - WEST) / WAVELENGTH)):
        offset = offsets[k % PHASES]
        for start, colour in ((WEST + k * WAVELENGTH, CREST_COLOUR), (WEST + k * WAVELENGTH + TROUGH, TROUGH_COLOUR)):
            out.append(head % colour)
            out.append("".join([" 10\r\n%.2f\r\n" % (start + d) + n for d, n in zip(offset, northing_texts)]))
    out.append("  0\r\nENDSEC\r\n  0\r\nEOF\r\n")
    return "".join(out).encode("ascii")


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else HERE
    path = os.path.join(root, *RELATIVE.split("/"))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    # Written whole under another name first: an interrupted run leaves no half drawing.
    partial = path + ".part"
    with open(partial, "wb") as out:
        out.write(drawing())
    os.replace(partial, path)
    print(RELATIVE)


if __name__ == "__main__":
    main()
