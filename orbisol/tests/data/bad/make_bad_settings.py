#!/usr/bin/env python3
"""Writes the damaged settings and observations files beside this script, each the good file
of the program with one fault. Run from the top of the source tree:

    python3 orbisol/tests/data/bad/make_bad_settings.py

  settings_shifted.ini        "Orbisol" without its Latitude line: every value one line up
  settings_utf16.ini          "Orbisol" as UTF-16 without a byte-order mark (NUL bytes)
  observations_shifted.ini    "Orbisol Observations" with a line of another program first
  observations_utf16.ini      "Orbisol Observations" as UTF-16 without a byte-order mark
"""
import os

here = os.path.dirname(os.path.abspath(__file__))

SETTINGS = [
    ("Latitude", "-0.6431620201508800"),
    ("Longitude", "3.0500882553024750"),
    ("RO Angle", "1.2000000000000000"),
]
OBSERVATIONS = [
    ("FACE LEFT Left Horizontal", "1.7453292519943000"),
    ("FACE LEFT Left Time", "86340.250"),
    ("FACE LEFT Right Horizontal", "1.7540558982542716"),
    ("FACE LEFT Right Time", "86370.000"),
    ("FACE LEFT RO", "0.1745329251994300"),
    ("FACE RIGHT Left Horizontal", "4.8904125640880283"),
    ("FACE RIGHT Left Time", "30.000"),
    ("FACE RIGHT Right Horizontal", "4.8991392103480003"),
    ("FACE RIGHT Right Time", "60.750"),
    ("FACE RIGHT RO", "3.3164164669978362"),
]


def text(lines):
    return "".join("%s = %s\r\n" % line for line in lines)


def write(name, data):
    with open(os.path.join(here, name), "wb") as f:
        f.write(data)


write("settings_shifted.ini", text(SETTINGS[1:]).encode("cp1252"))
write("settings_utf16.ini", text(SETTINGS).encode("utf-16-le"))
write("observations_shifted.ini", ("Active Page = 3\r\n" + text(OBSERVATIONS)).encode("cp1252"))
write("observations_utf16.ini", text(OBSERVATIONS).encode("utf-16-le"))
