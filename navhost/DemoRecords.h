// The host's sensor records filled with demo values that drift slowly, so that every ROV and
// Survey pane docked in the host moves while a person looks at it: an ROV working over a pipe
// on the demo seabed below the demo vessel. Every figure follows the one vessel: its gyro and
// motion sensor read its heading, the receivers its position, the ROV the seabed under it.
// (The vessel's own receivers and echo sounder are fed apart: its receivers from the live
// input, its echo sounder by the vessel navigation feed, from the seabed here.)
#pragma once

class CHostData;
class CHostRecords;

// The ROV's own MRU among the host's MRUs (the others are the vessel's): it rolls, pitches and
// turns more, as a vehicle in the water column does, so that its attitude shows moving.
constexpr int DEMO_ROV_MRU = 1;

// The vessel the records follow, at one moment.
struct DEMO_VESSEL
{
    double Easting = 500600.0; // grid metres, its reference point
    double Northing = 6000000.0;
    double GridHeading = 90.0; // degrees clockwise from grid north, [0, 360)
    double Convergence = 0.0;  // degrees, true heading less grid heading
    double Latitude = 0.0;     // radians, WGS84, of the reference point
    double Longitude = 0.0;
    double Speed = 0.0;        // knots over the ground
    double Seabed = 42.0;      // metres below the surface under the reference point
};

// The vessel as the host knows it: where its feed put it and how it heads, the seabed from the
// host's terrain model. Before its first fix it lies where its run over the site starts, heading
// east, so that the panes agree from the start.
DEMO_VESSEL DemoVesselOf(CHostData& data);

// Fills every record for the moment `seconds` after the host started: each device is active
// and has just reported. Values move by a small step from one second to the next.
void FillDemoRecords(CHostRecords& records, double seconds, const DEMO_VESSEL& vessel);
