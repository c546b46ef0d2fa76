#!/usr/bin/env python3
"""Writes the XYZ sources of the terrain model's cache-byte fixtures (dtm_golden_*.xyz): small
grids whose numbers and lines take the awkward forms a source may hold, so that any change in
how a source is read, kept or placed shows as a change in the cache bytes.

  dtm_golden_mixed.xyz    12 x 9 at 2.5 m around the origin (negative eastings and northings, none
                          0, whose over-long form would be a step of 1e-24),
                          numbers in fixed, exponent, '+', "E-2", shortest, 17-digit, over-long
                          and leading-zero forms, blanks, tabs and commas between them, LF and
                          CR LF, a header, blank, damaged ('+-7.5') and over-long lines,
                          depths of 0, -0, negative depths and depths no cell holds, no final
                          newline
  dtm_golden_fine.xyz     20 x 15 at 0.1 m, where (value - minimum) / cell size lands next to
                          a whole number and the cell depends on the last bit of each number;
                          a cell written twice (the later wins)
  dtm_golden_columns.xyz  column after column, east to west, with hexadecimal and 20-digit
                          numbers and a line whose first 1023 characters end inside a number
  dtm_golden_one.xyz,
  dtm_golden_two.xyz      two sources over each other (the second wins where they meet)

The cache files beside them (dtm_golden_*.DTM) are what the rebuild made of them as the code
stood before its single-core speed-up (commit 5320f50), with every source's last write set to
2010-01-01 03:04:06 UTC; since depths no sea holds became marks of no data, the mixed cache's
largest depth is its largest real one (19.797 m, not the 30 000 000 m of a mark), its cells
unchanged. To make them again:

  /usr/bin/python3 dtm_generate_golden.py      (from this folder)
  SUITE_DTM_GOLDEN_OUT=/tmp/golden build/features/features_tests \
      --gtest_filter='DtmCacheBytes.*'  and copy /tmp/golden/*.DTM here
"""
import random

rng = random.Random(20261212)


def form(value, forms=8):
    k = rng.randrange(forms)
    if k == 0:
        return "%.2f" % value
    if k == 1:
        return "%.6e" % value
    if k == 2:
        return "+%.3f" % value
    if k == 3:
        return "%.0fE-2" % (value * 100.0)
    if k == 4:
        return "%g" % value
    if k == 5:
        return "%.17g" % value
    if k == 6:
        return "%.4f00000000000000000001" % value
    return "000%.3f" % value if value >= 0 else "-000%.3f" % -value


SEPARATORS = [" ", "\t", ",", ", ", " ,", "   ", "\t,"]
NOISE = [
    "\n",
    "Easting,Northing,Depth\r\n",
    "12 34\n",
    "abc def ghi\n",
    " \t \r\n",
    "# remark, 1 2\n",
    "1e5x 2 3\n",
    "- 1 2\n",
    ". 5 6\n",
]


def write(name, text):
    with open(name, "wb") as f:
        f.write(text.encode("ascii"))


def mixed():
    out = ["Easting Northing Depth\r\n", "\r\n"]
    for r in range(8, -1, -1):
        for c in range(12):
            k = rng.randrange(24)
            if k < len(NOISE):
                out.append(NOISE[k])
            elif k == 10:
                # Over-long: the point after the blanks is a piece of its own.
                out.append(" " * (1030 + rng.randrange(50)))
            depth = ((c * 7 + r * 13) % 300) * 0.137 - 5.0
            k = rng.randrange(30)
            if k == 0:
                depth = 0.0
            elif k == 1:
                depth = 3.0e7
            e = -17.25 + 2.5 * c
            n = -10.25 + 2.5 * r
            d = "-0" if depth == 0.0 and rng.randrange(2) else form(depth)
            out.append(form(e) + rng.choice(SEPARATORS) + form(n) + rng.choice(SEPARATORS) + d
                       + rng.choice(["\n", "\r\n", " trailing words\n", ",\r\n"]))
    text = "".join(out)
    return text.rstrip("\r\n")


def fine():
    out = []
    for r in range(14, -1, -1):
        for c in range(20):
            e = 1000.0 + 0.1 * c
            n = 5000.0 + 0.1 * r
            d = 12.0 + ((c * 3 + r * 5) % 97) * 0.011
            if rng.randrange(3) == 0:
                out.append("%.17g %.17g %.3f\n" % (e, n, d))
            else:
                out.append("%.1f %.1f %.3f\n" % (e, n, d))
    out.append("1000.3 5000.7 99.999\n")
    return "".join(out)


def columns():
    out = []
    for c in range(10, -1, -1):
        for r in range(7):
            e = 200.0 + 4.0 * c
            n = -300.0 + 4.0 * r
            d = -(((c * 5 + r * 3) % 41) * 0.25 + 1.0)
            if c == 3 and r == 2:
                out.append("0x%X\t%.1f\t%.2f\n" % (int(e), n, d))
            elif c == 5 and r == 4:
                out.append("%.2f000000000000000001 %.2f %.2f\n" % (e, n, d))
            elif c == 7 and r == 1:
                out.append(" " * 1015 + "%.1f %.1f %.2f\n" % (e, n, d))
            else:
                out.append("%.2f %.2f %.3f\n" % (e, n, d))
    return "".join(out)


def grid(e0, n0, step, cols, rows, seed_depth):
    out = []
    for r in range(rows - 1, -1, -1):
        for c in range(cols):
            d = seed_depth + ((c * 11 + r * 7) % 53) * 0.05
            out.append("%.2f %.2f %.3f\r\n" % (e0 + step * c, n0 + step * r, d))
    return "".join(out)


write("dtm_golden_mixed.xyz", mixed())
write("dtm_golden_fine.xyz", fine())
write("dtm_golden_columns.xyz", columns())
write("dtm_golden_one.xyz", grid(100.0, 200.0, 5.0, 10, 8, 3.0))
write("dtm_golden_two.xyz", grid(120.0, 215.0, 5.0, 9, 6, 40.0) + "135.00 230.00 0\n")
