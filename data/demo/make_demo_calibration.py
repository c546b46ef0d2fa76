#!/usr/bin/env python3
"""Writes the demo's USBL calibration and velocity profile observations, the USBL calibration's
settings that start it near the demo transponder, and the CSV import definitions.

- "USBL Calibration/Demo USBL.csv": 24 raw USBL readings of a transponder at E 500321.43,
  N 6000478.81 (TP3 of the demo network), 100 m deep, from a vessel circling it at 80 m; the
  USBL head is turned 1.5 degrees from the gyro, the vessel pitches and rolls up to 2 degrees.
  Columns: vessel easting, northing, gyro heading, USBL x (starboard), y (forward), z (down),
  pitch (bow up), roll (starboard down).
- "Velocity Profile/Demo Profile.csv": a summer profile of the northern North Sea, temperature
  and salinity at 13 depths to 150 m. Columns: temperature, salinity, depth.
- "MySettings/Acoustic/USBL_Calibration.INI": raw data mode, the trial position 6 m off the
  transponder at 100 m, pitch and roll and the scale factor computed.
- the four CSV import definitions ("Boxin_CSV.INI" ...): each file above (and the Boxin demo
  and grid-on-grid files) with its columns chosen, so that the column selector's OK imports it.

    python3 data/demo/make_demo_calibration.py
"""
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
CALIBRATION = os.path.join(HERE, "MyData", "Calibration")


def write(path, lines):
    with open(path, "w", newline="\r\n") as f:
        f.write("\n".join(lines) + "\n")


# USBL: the reading is the transducer-to-transponder vector in the vessel frame (x starboard,
# y forward, z down), through the head's misalignment, the pitch and the roll.
TP_E, TP_N, DEPTH = 500321.43, 6000478.81, 100.0
MISALIGN = math.radians(1.5)
readings = []
for i in range(24):
    bearing = math.radians(i * 15.0)
    e = TP_E + 80.0 * math.sin(bearing)
    n = TP_N + 80.0 * math.cos(bearing)
    heading = (i * 15.0 + 90.0) % 360.0
    pitch = 2.0 * math.sin(i * 0.9)
    roll = 2.0 * math.cos(i * 1.3)
    h = math.radians(heading) + MISALIGN
    d_e, d_n, d_z = TP_E - e, TP_N - n, DEPTH
    # Grid to vessel: undo the heading, then the pitch, then the roll.
    x = d_e * math.cos(h) - d_n * math.sin(h)
    y = d_e * math.sin(h) + d_n * math.cos(h)
    z = d_z
    p = math.radians(pitch)
    y, z = y * math.cos(p) - z * math.sin(p), y * math.sin(p) + z * math.cos(p)
    r = math.radians(roll)
    x, z = x * math.cos(r) + z * math.sin(r), -x * math.sin(r) + z * math.cos(r)
    readings.append("%.2f,%.2f,%.2f,%.3f,%.3f,%.3f,%.2f,%.2f" % (e, n, heading, x, y, z, pitch, roll))
write(os.path.join(CALIBRATION, "USBL Calibration", "Demo USBL.csv"), readings)

# Velocity profile.
profile = [(13.8, 34.9, 0), (13.6, 34.9, 5), (13.1, 35.0, 10), (12.0, 35.0, 15), (10.2, 35.1, 20),
           (9.1, 35.1, 25), (8.6, 35.2, 30), (8.3, 35.2, 40), (8.1, 35.2, 50), (7.9, 35.2, 75),
           (7.8, 35.3, 100), (7.7, 35.3, 125), (7.6, 35.3, 150)]
write(os.path.join(CALIBRATION, "Velocity Profile", "Demo Profile.csv"),
      ["%.1f,%.1f,%.1f" % row for row in profile])

settings = [
    ("Raw Data Mode", "1"), ("Offset X", "0.000"), ("Offset Y", "0.000"), ("Gyro Correction", "0.000"),
    ("Min Distance", "0.000"), ("Max Distance", "0.000"), ("Max Range Error", "0.000"),
    ("Max Depth Variation", "0.000"), ("Gyro Correction", "0.000"), ("Pitch Correction", "0.000"),
    ("Roll Correction", "0.000"), ("Scale Error", "1.000"), ("Range Error", "0.000"),
    ("Used Speed", "1485.000"), ("Actual Speed", "1485.000"), ("Compute Depth", "0"),
    ("Compute Pitch and Roll", "1"), ("Compute Ramge Error", "0"), ("Compute Scale Factor", "1"),
    ("Transponder Easting", "%.3f" % (TP_E + 4.0)), ("Transponder Northing", "%.3f" % (TP_N - 4.5)),
    ("Transponder Depth", "%.3f" % DEPTH), ("Use Range Rings", "1"), ("Range Ring Radius", "25.000"),
]
write(os.path.join(HERE, "MySettings", "Acoustic", "USBL_Calibration.INI"),
      ["%s = %s" % kv for kv in settings])

# The import definitions, so that each import's column selector opens on its demo file with the
# columns chosen: OK (Return) imports it.
definitions = [
    ("Boxin_CSV", "Boxin\\Demo Boxin.csv",
     ["Vessel Easting", "Vessel Northing", "Gyro Heading", "Water Depth", "Observed Range"], [0, 1, 2, 3, 4]),
    ("Grid_on_Grid_CSV", "Grid On Grid\\Demo Grid On Grid.csv",
     ["Easting (System A)", "Northing (System A)", "Easting (System B)", "Northing (System B)"], [0, 1, 2, 3]),
    ("Usbl_Calibration_CSV", "USBL Calibration\\Demo USBL.csv",
     ["Vessel Easting", "Vessel Northing", "Gyro Heading", "USBL X", "USBL Y", "Usbl Z", "Vessel Pitch",
      "Vessel Roll", "ROV Easting", "ROV Northing"], [0, 1, 2, 3, 4, 5, 6, 7, -1, -1]),
    ("Velocity_Profile_CSV", "Velocity Profile\\Demo Profile.csv",
     ["Temperature", "Salinity", "Depth"], [0, 1, 2]),
]
for name, path, labels, columns in definitions:
    lines = ["Full Path = C:\\MyData\\Calibration\\" + path, "Spreadsheet Name = Sheet1", "Mode = 0",
             "Skip No Lines = 0"]
    lines += ["%s = %d" % (label, column) for label, column in zip(labels, columns)]
    write(os.path.join(HERE, "MySettings", "Acoustic", name + ".INI"), lines)
