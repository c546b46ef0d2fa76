#!/usr/bin/env python3
"""Writes the calibration settings files that SettingsBadInputTest reads, into settings/: each
file as its writer writes it (<stem>.INI, values all apart from the defaults and from one
another, so that a value in the wrong setting shows) and copies with one kind of damage each.
Run from this folder:
    python3 make_settings_fixtures.py

Read as the file meant (saved again they give the golden bytes):
    <stem>_blank_first_line.INI  a blank line before the first
    <stem>_utf16le.INI           UTF-16 little-endian with its byte-order mark
    <stem>_utf8_bom.INI          UTF-8 with its byte-order mark
Refused whole and never written over:
    <stem>_shifted_down.INI      a stray line before the first: every key one line late
    <stem>_shifted_up.INI        the first line lost: every key one line early
    <stem>_utf16_no_bom.INI      UTF-16 little-endian without a byte-order mark
    <stem>_ctrl_z.INI            a raw Ctrl-Z before the last line, which ends the text there
"""

import os

ESC = {"\r": "\xabCR\xbb", "\n": "\xabLF\xbb", ",": "\xabCOMMA\xbb", "\x1a": "\xabSUB\xbb"}


def text(value):
    return "".join(ESC.get(c, c) for c in value)


FAMILIES = {
    "boxin": [
        ("Offset X", "2.000"), ("Offset Y", "-5.250"), ("Range Mode", "2"), ("Apply Gating", "1"),
        ("Max Range Error", "1.500"), ("Gyro Correction", "-0.125"), ("Computed Depth", "1"),
        ("Range Correction", "0.750"), ("Turn Around Time", "0.004"), ("Two Way Travel Time", "0"),
        ("Used Speed", "1500.000"), ("Actual Speed", "1492.500"), ("Use Range Rings", "1"),
        ("Range Ring Radius", "50.000"), ("Transponder Easting", "431250.125"),
        ("Transponder Northing", "6652310.500"), ("Transponder Latitude", "1.0000000000000000"),
        ("Transponder Longitude", "-0.0625000000000000"), ("Transponder Depth", "85.250"),
    ],
    "usbl": [
        ("Raw Data Mode", "0"), ("Offset X", "1.250"), ("Offset Y", "-3.500"), ("Gyro Correction", "0.750"),
        ("Min Distance", "20.000"), ("Max Distance", "600.000"), ("Max Range Error", "2.500"),
        ("Max Depth Variation", "4.000"), ("Gyro Correction", "1.500"), ("Pitch Correction", "0.300"),
        ("Roll Correction", "-0.200"), ("Scale Error", "1.002"), ("Range Error", "0.100"),
        ("Used Speed", "1500.000"), ("Actual Speed", "1490.000"), ("Compute Depth", "1"),
        ("Compute Pitch and Roll", "0"), ("Compute Ramge Error", "1"), ("Compute Scale Factor", "0"),
        ("Transponder Easting", "431250.500"), ("Transponder Northing", "6652310.250"),
        ("Transponder Depth", "95.000"), ("Use Range Rings", "0"), ("Range Ring Radius", "50.000"),
    ],
    "grid_on_grid": [("Scale Mode", "0"), ("Rotation", "0"), ("Shift", "1")],
    # The profile name carries every character the writer escapes.
    "sound_speed": [
        ("Formula", "3"), ("Pressure Mode", "1"), ("Salinity Mode", "1"), ("Geopotential Anomaly", "2.500000"),
        ("Latitude", "0.5000000000"), ("Profile Name", text("Site 4, cast\r\n2\x1a")),
    ],
    "grid_plot": [
        ("Tick Mode", "3"), ("Scale Index", "22"), ("North Up", "0"), ("Orientation", "45"),
        ("Angle Offset", "-5"), ("Centre Easting", "452123.457"), ("Centre Northing", "6231000.250"),
        ("Track Mode", "2"), ("Track Object", "3"), ("Show North Arrow", "0"),
    ],
    "transit_fix": [("No of Legs", "3"), ("FileName", text("Site, north"))],
}


def write(name, data):
    with open(os.path.join("settings", name), "wb") as f:
        f.write(data)


def crlf(lines):
    return "".join(line + "\r\n" for line in lines).encode("cp1252")


os.makedirs("settings", exist_ok=True)
for stem, pairs in FAMILIES.items():
    lines = ["%s = %s" % pair for pair in pairs]
    golden = crlf(lines)
    write(stem + ".INI", golden)
    write(stem + "_blank_first_line.INI", crlf([""] + lines))
    decoded = golden.decode("cp1252")
    write(stem + "_utf16le.INI", b"\xff\xfe" + decoded.encode("utf-16-le"))
    write(stem + "_utf8_bom.INI", b"\xef\xbb\xbf" + decoded.encode("utf-8"))
    write(stem + "_shifted_down.INI", crlf(["Spare = 0"] + lines))
    write(stem + "_shifted_up.INI", crlf(lines[1:]))
    write(stem + "_utf16_no_bom.INI", decoded.encode("utf-16-le"))
    write(stem + "_ctrl_z.INI", crlf(lines[:-1]) + b"\x1a" + crlf(lines[-1:]))
