// CSurveyDemo: what the host keeps up to date for the Survey panes, once a second: the vessel's
// further receivers placed from the primary fix and the heading through the antennas' true
// places (the demo vessel's as it is built, whatever its file says, so that an offset typed
// wrong in the file shows in the panes' comparisons and GPS heading as it would at sea), its
// GPS heading, its range, bearing and position off the target, and the KP and DCC of its
// reference point on the pipe route; the template's CRP by source, its headings and its
// reflector baseline; and the lists of the template's receivers, MRUs and total stations that
// the panes are handed.
//
// Units: grid metres, KP in kilometres, headings and bearings in degrees clockwise from grid
// north, [0, 360).
#pragma once

#include "platform/core/Array.h"

#include <cstddef>
#include <vector>

class CGps;
class CHostData;
class CHostRecords;
class CLaser;
class CMru;

// The demo vessel as it is built: the name the demo's host settings give it, and where each
// of its antennas stands, receiver by receiver (metres to starboard, forward and up of the
// reference point). Its file, which the user edits, holds what the user typed: the shipped one
// types these.
constexpr const char* kDemoVesselName = "Demo Vessel";
struct DEMO_ANTENNA
{
    const char* Name;
    double X, Y, Z;
};
constexpr DEMO_ANTENNA kDemoVesselAntennas[] = {
    {"DGPS 1", 2.0, 20.0, 18.0},
    {"DGPS 2", -6.0, -10.0, 16.0},
    {"DGPS 3", 6.0, -10.0, 16.0},
};
constexpr std::size_t kDemoVesselAntennaCount = sizeof kDemoVesselAntennas / sizeof kDemoVesselAntennas[0];

class CSurveyDemo
{
public:
    // Wires the vessel to the host's receivers and fills the template's lists from `records`.
    void Attach(CHostData& data, CHostRecords& records);
    // The run-time fields for the moment `seconds` after the host started; nothing before
    // Attach.
    void Update(double seconds);

    CArray<CGps*, CGps*> m_TemplateGps;
    CArray<CMru*, CMru*> m_TemplateMrus;
    CArray<CLaser*, CLaser*> m_TotalStations;

private:
    void UpdateVessel();
    void UpdateTemplate(double seconds);

    // Metres to starboard, forward and up of the reference point.
    struct AntennaOffset
    {
        double x = 0.0, y = 0.0, z = 0.0;
    };

    CHostData* m_pData = nullptr;
    CHostRecords* m_pRecords = nullptr;
    std::vector<AntennaOffset> m_TrueAntennas; // by antenna index
};
