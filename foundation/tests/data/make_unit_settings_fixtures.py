#!/usr/bin/env python3
"""Writes the unit and notation settings files that UnitSettingsBadInputTest reads, into
unit_settings/: "Pressure Mode" (one line), "Angle Settings" (two) and "Geographicals
Settings" (four), each as its writer writes it (<stem>.INI, no value a default) and copies with
one kind of damage each. Run from this folder:
    python3 make_unit_settings_fixtures.py

Read as the file meant: <stem>_blank_first_line.INI, <stem>_utf16le.INI (with its mark).
Refused whole and never written over: <stem>_shifted_down.INI (a stray line before the first),
<stem>_shifted_up.INI (the first line lost; not for the one-line file, which then holds nothing
to lose), <stem>_utf16_no_bom.INI.
"""

import os

FAMILIES = {
    "pressure_mode": ["Pressure Mode = 1"],
    "angle_settings": ["Preference = 4", "Decimal Places = 1"],
    "geographicals_settings": ["Preference = 0", "Decimal Places = 2", "Default Lat Quad = S",
                               "Default Lon Quad = W"],
}


def write(name, data):
    with open(os.path.join("unit_settings", name), "wb") as f:
        f.write(data)


def crlf(lines):
    return "".join(line + "\r\n" for line in lines).encode("cp1252")


os.makedirs("unit_settings", exist_ok=True)
for stem, lines in FAMILIES.items():
    golden = crlf(lines)
    write(stem + ".INI", golden)
    write(stem + "_blank_first_line.INI", crlf([""] + lines))
    write(stem + "_utf16le.INI", b"\xff\xfe" + golden.decode("cp1252").encode("utf-16-le"))
    write(stem + "_shifted_down.INI", crlf(["Spare = 0"] + lines))
    if len(lines) > 1:
        write(stem + "_shifted_up.INI", crlf(lines[1:]))
    write(stem + "_utf16_no_bom.INI", golden.decode("cp1252").encode("utf-16-le"))
