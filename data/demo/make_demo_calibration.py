#!/usr/bin/env python3
"""Writes the demo's velocity profile and the CSV import definitions.

- "Velocity Profile/Demo Profile.csv": a summer profile of the northern North Sea, temperature
  and salinity at 13 depths to 150 m. Columns: temperature, salinity, depth.
- the four CSV import definitions ("Boxin_CSV.INI" ...): each demo file (the Boxin,
  grid-on-grid and USBL files) with its columns chosen, so that the column selector's OK imports it.
- "SpeedOfSoundInWater.INI": the sound-speed settings as the program writes them, at the
  latitude of the demo network's first station (E 500000, N 6000000, UTM zone 31), so that the
  sound-speed panes work out the site's own waters from the start.

    python3 data/demo/make_demo_calibration.py
"""
import math
import os

from make_navhost_demo import grid_to_geographic

HERE = os.path.dirname(os.path.abspath(__file__))
CALIBRATION = os.path.join(HERE, "MyData", "Calibration")


def write(path, lines):
    with open(path, "w", newline="\r\n") as f:
        f.write("\n".join(lines) + "\n")


# Velocity profile.
profile = [(13.8, 34.9, 0), (13.6, 34.9, 5), (13.1, 35.0, 10), (12.0, 35.0, 15), (10.2, 35.1, 20),
           (9.1, 35.1, 25), (8.6, 35.2, 30), (8.3, 35.2, 40), (8.1, 35.2, 50), (7.9, 35.2, 75),
           (7.8, 35.3, 100), (7.7, 35.3, 125), (7.6, 35.3, 150)]
write(os.path.join(CALIBRATION, "Velocity Profile", "Demo Profile.csv"),
      ["%.1f,%.1f,%.1f" % row for row in profile])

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

# The sound-speed settings in the program's own lines and order (formula 0, Chen & Millero; the
# latitude in radians to ten decimals), at the site's latitude.
site_latitude, _ = grid_to_geographic(500000.0, 6000000.0)
write(os.path.join(HERE, "MySettings", "Acoustic", "SpeedOfSoundInWater.INI"),
      ["Formula = 0", "Pressure Mode = 0", "Salinity Mode = 0", "Geopotential Anomaly = 0.000000",
       "Latitude = %.10f" % math.radians(site_latitude), "Profile Name = Thermocline"])
