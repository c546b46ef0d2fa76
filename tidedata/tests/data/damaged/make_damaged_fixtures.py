#!/usr/bin/python3
"""Writes the damaged copies of the real tide fixtures beside this script.

    python3 tidedata/tests/data/damaged/make_damaged_fixtures.py

Python's standard library only; the sources are the checked-in real fixtures one folder up
(tidedata/tests/data/, made by make_tide_fixtures.py). Each file holds one kind of damage:

  TAF24_CUT200.DAT      the first 200 whole 64-byte records of TAF24.DAT: cut at a record
                        boundary, so no record is incomplete, but 19 July to 31 December have none.
  PORTS24_AMPLITUDE.DAT PORTS24.DAT with the second port's M2 amplitude (bytes 128-135 of its
                        224-byte record) set to 1e150.
  PORTS24_ZONE.DAT      PORTS24.DAT with the second port's time zone (bytes 216-219, hhmm as a
                        32-bit int) set to 2147483647.
"""

import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(HERE)
PORT_RECORD = 224


def read(name):
    with open(os.path.join(SOURCE, name), "rb") as f:
        return f.read()


def write(name, data):
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)


def patched_port(data, record, offset, packed):
    start = PORT_RECORD * record + offset
    return data[:start] + packed + data[start + len(packed):]


factors = read("TAF24.DAT")
assert len(factors) % 64 == 0 and len(factors) // 64 == 367
write("TAF24_CUT200.DAT", factors[:64 * 200])

ports = read("PORTS24.DAT")
assert len(ports) == 3 * PORT_RECORD
write("PORTS24_AMPLITUDE.DAT", patched_port(ports, 1, 112 + 2 * 8, struct.pack("<d", 1e150)))
write("PORTS24_ZONE.DAT", patched_port(ports, 1, 216, struct.pack("<i", 2147483647)))
