#!/usr/bin/env python3
"""Draws the programs' icons: apps/icons/<program>.png at 256 and 48 pixels (<program>-48.png).
Geodetic draws its own (geodetic/GeodeticIcon.cpp), written out at build time.

Each icon is a rounded tile in the program's colour with one white sign drawn from signed
distances (a pixel's cover is how far inside the shape its centre lies, which smooths every
edge without supersampling). Only the standard library: run it again after changing a sign.

    python3 apps/icons/make_icons.py
"""
import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


def clamp(v, lo=0.0, hi=1.0):
    return lo if v < lo else hi if v > hi else v


# Signed distances in units of the icon's side (0..1 across); negative inside.
def disc(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def ring(cx, cy, r, w):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - w / 2


def segment(ax, ay, bx, by, w):
    def d(x, y):
        px, py, vx, vy = x - ax, y - ay, bx - ax, by - ay
        t = clamp((px * vx + py * vy) / (vx * vx + vy * vy))
        return math.hypot(px - vx * t, py - vy * t) - w / 2
    return d


def arc(cx, cy, r, w, start, end):
    """A ring between two angles (degrees, counter-clockwise from east, y up on screen)."""
    def d(x, y):
        a = math.degrees(math.atan2(-(y - cy), x - cx)) % 360
        if (a - start) % 360 <= (end - start) % 360:
            return abs(math.hypot(x - cx, y - cy) - r) - w / 2
        ends = []
        for e in (start, end):
            ex = cx + r * math.cos(math.radians(e))
            ey = cy - r * math.sin(math.radians(e))
            ends.append(math.hypot(x - ex, y - ey) - w / 2)
        return min(ends)
    return d


def polygon(points):
    def d(x, y):
        inside = False
        best = 1e9
        n = len(points)
        for i in range(n):
            ax, ay = points[i]
            bx, by = points[(i + 1) % n]
            if (ay > y) != (by > y) and x < (bx - ax) * (y - ay) / (by - ay) + ax:
                inside = not inside
            best = min(best, segment(ax, ay, bx, by, 0)(x, y))
        return -best if inside else best
    return d


def wave(y0, amp, periods, w, x0=0.2, x1=0.8):
    def d(x, y):
        if x < x0 or x > x1:
            ex = x0 if x < x0 else x1
            ey = y0 - amp * math.sin(2 * math.pi * periods * (ex - x0) / (x1 - x0))
            return math.hypot(x - ex, y - ey) - w / 2
        k = 2 * math.pi * periods / (x1 - x0)
        yc = y0 - amp * math.sin(k * (x - x0))
        slope = amp * k * math.cos(k * (x - x0))
        return abs(y - yc) / math.sqrt(1 + slope * slope) - w / 2
    return d


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def tile(x, y):
    # A square of side 0.88 with corners rounded at 0.16.
    r, h = 0.16, 0.44
    qx, qy = abs(x - 0.5) - (h - r), abs(y - 0.5) - (h - r)
    return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r


SIGNS = {
    # An anchor: the anchor-cable program.
    "zuduzuro": ((0x0f, 0x76, 0x6e), union(
        ring(0.5, 0.24, 0.055, 0.035), segment(0.5, 0.295, 0.5, 0.76, 0.05),
        segment(0.36, 0.36, 0.64, 0.36, 0.045), arc(0.5, 0.5, 0.26, 0.05, 200, 340),
        polygon([(0.21, 0.55), (0.29, 0.64), (0.2, 0.66)]),
        polygon([(0.79, 0.55), (0.71, 0.64), (0.8, 0.66)]))),
    # A transponder's pings: the acoustic calibration program.
    "acoustic": ((0x5b, 0x3f, 0x9e), union(
        disc(0.3, 0.7, 0.07), arc(0.3, 0.7, 0.2, 0.045, 0, 90), arc(0.3, 0.7, 0.32, 0.045, 0, 90),
        arc(0.3, 0.7, 0.44, 0.045, 5, 85))),
    # The sun: the solar observation program.
    "orbisol": ((0xc9, 0x6a, 0x12), union(disc(0.5, 0.5, 0.15), *[
        segment(0.5 + 0.21 * math.cos(a), 0.5 + 0.21 * math.sin(a),
                0.5 + 0.33 * math.cos(a), 0.5 + 0.33 * math.sin(a), 0.045)
        for a in [i * math.pi / 4 for i in range(8)]])),
    # Tides: the tide program.
    "marevo": ((0x16, 0x6f, 0x9c), union(
        wave(0.34, 0.06, 1.5, 0.05), wave(0.52, 0.06, 1.5, 0.05), wave(0.7, 0.06, 1.5, 0.05))),
    # A vessel's heading on a compass: the host stand-in with the chart.
    "navhost": ((0x23, 0x34, 0x5c), union(
        ring(0.5, 0.5, 0.3, 0.04), polygon([(0.5, 0.2), (0.62, 0.66), (0.5, 0.58), (0.38, 0.66)]))),
}


def render(colour, sign, size):
    rows = []
    for j in range(size):
        row = bytearray([0])
        for i in range(size):
            x, y = (i + 0.5) / size, (j + 0.5) / size
            px = 1.0 / size
            a_tile = clamp(0.5 - tile(x, y) / px)
            a_sign = clamp(0.5 - sign(x, y) / px) * a_tile
            rgb = [round(c * (1 - a_sign) + 255 * a_sign) for c in colour]
            row += bytes(rgb + [round(255 * a_tile)])
        rows.append(bytes(row))
    raw = b"".join(rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def main():
    for name, (colour, sign) in SIGNS.items():
        for size, suffix in ((256, ""), (48, "-48")):
            with open(os.path.join(HERE, f"{name}{suffix}.png"), "wb") as f:
                f.write(render(colour, sign, size))


if __name__ == "__main__":
    main()
