#!/usr/bin/env python3
"""Writes the damaged almanacs beside this script from the good one of 2026, one fault each
in April's line (line 5), so that a test can tell each fault from the good file's results.
Run from the top of the source tree:

    python3 orbisol/tests/data/bad/make_bad_almanacs.py

  april_missing.dat     twelve data lines, April's numbered 13: April is given by none
  march_twice.dat       twelve data lines, April's replaced by a second copy of March's
  absurd_declination.dat  April's declination a0 written as 1e306
"""
import os

here = os.path.dirname(os.path.abspath(__file__))
with open(os.path.join(here, "..", "sarsun26.dat"), "rb") as f:
    lines = f.read().split(b"\r\n")

APRIL = 4  # index of April's line: the title is line 0


def write(name, changed):
    with open(os.path.join(here, name), "wb") as f:
        f.write(b"\r\n".join(changed))


missing = list(lines)
missing[APRIL] = b"13" + lines[APRIL][lines[APRIL].index(b","):]
write("april_missing.dat", missing)

twice = list(lines)
twice[APRIL] = lines[APRIL - 1]
write("march_twice.dat", twice)

absurd = list(lines)
fields = lines[APRIL].split(b",")
fields[3] = b"1e306"  # month, R a0, R a1, then declination a0
absurd[APRIL] = b",".join(fields)
write("absurd_declination.dat", absurd)
