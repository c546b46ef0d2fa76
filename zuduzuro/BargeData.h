// CBargeData: where the barge is and how it lies: its GPS antenna position and heading, the
// antenna's offset from the common reference point (CRP) and the CRP worked out from them, its
// draft and the height of the water line above the vessel's zero. Kept in the settings file
// "Barge".
//
// Units: eastings, northings, offsets, draft and heights in metres; heading in degrees
// clockwise from grid north. Offsets: x to starboard, y forward.
#pragma once

#include "platform/core/Array.h"
#include "platform/core/String.h"

class CBargeData
{
public:
    // Reads the settings file, each value from the line of its key, and works out sine, cosine
    // and CRP. Without a file every value is 0 and the heading's cosine 1, so offsets still turn
    // with a heading of 0. A value whose line is lost, that is no number or beyond what any
    // barge can be is 0 but not set (IsLost) and is told in GetLoadProblems; so is
    // every value of a file that is no text, which is then never written over.
    CBargeData();

    // CRP = antenna position less the offsets turned by the heading.
    void UpdateCrp();
    // Written whole or not at all, a value not set with its key and no value; false when the
    // file cannot be written, or was refused at the start (it is left as it stands).
    bool Save() const;
    // The value of that key (as the file names it) was lost from the file and not typed since:
    // nothing worked out from it is a result. The settings service keeps this record
    // (CSettingsRecord).
    static bool IsLost(const char* key);
    // The user typed the value of that key, whatever the value: it is set from here on.
    void SetSettingSet(const char* key);
    // Every value that places the CRP (and so the fairlead) is set.
    static bool IsCrpSet();
    bool IsFileRefused() const { return m_bFileRefused; }
    // The settings file Save writes.
    static CString GetSettingsPathName();
    // What reading the settings file did not take, a sentence each naming the file, the line
    // and the key.
    const CStringArray& GetLoadProblems() const { return m_LoadProblems; }

    double m_Easting; // GPS antenna
    double m_Northing;
    double m_Heading; // degrees
    double m_SinHeading;
    double m_CosHeading;
    double m_OffsetX; // antenna from the CRP, to starboard
    double m_OffsetY; // forward
    double m_CrpEasting;
    double m_CrpNorthing;
    double m_Draft;
    double m_WaterLineToZero;

private:
    // Sine and cosine of the heading, then the CRP.
    void UpdateHeading();

    CStringArray m_LoadProblems;
    bool m_bFileRefused = false;
};
