#!/usr/bin/env python3
"""Writes the import definitions that ListCtrlImportTest's "ImportDefinitionBadInput" suite
reads: a Boxin definition as SaveSettings writes it (boxin_definition.INI: the file, the sheet,
mode 0, one line to skip, the five fields' columns with the depth skipped) and copies with one
kind of damage each. Run from this folder:
    python3 make_bad_import_definitions.py
"""

GOLDEN = [
    b"Full Path = C:\\Survey\\boxin.csv",
    b"Spreadsheet Name = Sheet1",
    b"Mode = 0",
    b"Skip No Lines = 1",
    b"Vessel Easting = 0",
    b"Vessel Northing = 1",
    b"Gyro Heading = 2",
    b"Water Depth = -1",
    b"Observed Range = 3",
]


def write(name, data):
    with open(name, "wb") as f:
        f.write(data)


def crlf(lines):
    return b"".join(line + b"\r\n" for line in lines)


write("boxin_definition.INI", crlf(GOLDEN))

# Read as the file meant: a blank first line (which once moved six of the nine values), blank
# lines between with LF line ends, UTF-16 and UTF-8 with their byte-order marks.
write("bad_boxin_blank_first_line.INI", crlf([b""] + GOLDEN))
write("bad_boxin_blank_lines_lf.INI", b"".join(line + b"\n" for line in GOLDEN[:4] + [b"\t"] + GOLDEN[4:]))
text = crlf(GOLDEN).decode("cp1252")
write("bad_boxin_utf16le.INI", b"\xff\xfe" + text.encode("utf-16-le"))
write("bad_boxin_utf16be.INI", b"\xfe\xff" + text.encode("utf-16-be"))
write("bad_boxin_utf8_bom.INI", b"\xef\xbb\xbf" + text.encode("utf-8"))

# Refused: a line missing, two fields swapped, a field of another definition, a line too many,
# UTF-16 without a byte-order mark.
write("bad_boxin_missing_line.INI", crlf(GOLDEN[:1] + GOLDEN[2:]))
swapped = list(GOLDEN)
swapped[5], swapped[6] = swapped[6], swapped[5]
write("bad_boxin_swapped.INI", crlf(swapped))
write("bad_boxin_other_fields.INI", crlf(GOLDEN[:4] + [b"Easting (System A) = 0"] + GOLDEN[5:]))
write("bad_boxin_extra_line.INI", crlf(GOLDEN + [b"Spare = 4"]))
write("bad_boxin_utf16_no_bom.INI", text.encode("utf-16-le"))
