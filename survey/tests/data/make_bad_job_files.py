#!/usr/bin/env python3
"""Writes the job files that ProjectPaneTest's "JobFileBadInput" suite reads: the job file as the
project pane writes it (job_fixture.INI, the test's FillJob record) and copies with one kind of
damage each. Run from this folder:
    python3 make_bad_job_files.py
"""

GOLDEN = [
    b"Company = Seabed Ltd",
    b"Project = Cable lay",
    b"Client Company = Grid Co",
    b"Client Rep = A. Client",
    b"Location = North Sea",
    b"Task = Touchdown",
    b"Project Number = J-17",
    b"Party Chief = P. Chief",
    b"Senior Surveyor Nights = N. Owl",
    b"Master Name = M. Skipper",
    b"Senior DPO = S. Dpo",
    b"DPO = D. Dpo",
    b"Jack Engineer = J. Eng",
    b"Report ID = R-3",
]


def write(name, data):
    with open(name, "wb") as f:
        f.write(data)


def crlf(lines):
    return b"".join(line + b"\r\n" for line in lines)


write("job_fixture.INI", crlf(GOLDEN))

# Read as the file meant: a blank first line (which once shifted every field by one), blank
# lines between, LF line ends, UTF-16 and UTF-8 with their byte-order marks.
write("bad_job_blank_first_line.INI", crlf([b""] + GOLDEN))
write("bad_job_blank_lines_lf.INI", b"".join(line + b"\n" for line in GOLDEN[:5] + [b"  "] + GOLDEN[5:]))
text = crlf(GOLDEN).decode("cp1252")
write("bad_job_utf16le.INI", b"\xff\xfe" + text.encode("utf-16-le"))
write("bad_job_utf8_bom.INI", b"\xef\xbb\xbf" + text.encode("utf-8"))

# Refused: a line missing (every later field one line up), two lines swapped, a line too many,
# UTF-16 without a byte-order mark.
write("bad_job_missing_line.INI", crlf(GOLDEN[:2] + GOLDEN[3:]))
swapped = list(GOLDEN)
swapped[4], swapped[5] = swapped[5], swapped[4]
write("bad_job_swapped.INI", crlf(swapped))
write("bad_job_extra_line.INI", crlf(GOLDEN + [b"Vessel = Spare"]))
write("bad_job_utf16_no_bom.INI", text.encode("utf-16-le"))
