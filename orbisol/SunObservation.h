// The sun observation: the observer's position, the date and UT of a theodolite pointing at
// the sun, the year's almanac, and from them the sun's declination, hour angles and azimuth
// and the azimuth of the reference object (R.O.). One object lives for the program's run;
// its pages read and set the fields directly.
#pragma once

#include "orbisol/AlmanacFile.h"
#include "orbisol/SunAlmanac.h"

#include "platform/core/Array.h"
#include "platform/core/String.h"

class CSunObservation
{
public:
    CSunObservation();

    // Loads the almanac of `year` (1900..2100 as the files name them) unless it is the loaded
    // one, then computes. True when the year's records are in place. A failed load leaves no
    // year loaded, every record cleared, the results unavailable and the reason in
    // GetLoadError(); the next request for any year reads its file again.
    bool LoadAlmanac(int year);

    // Fills the results from the inputs and the loaded year's record of the month of the day.
    // Loads nothing. Without a loaded year, with a day of year outside it, or with an input the
    // settings file lost (IsLost), the results are marked unavailable (HasResults() false) and
    // hold NaN.
    void Compute();

    // Whether the last Compute produced results from a loaded almanac.
    bool HasResults() const { return m_bResults; }
    // Why the last load failed; empty after a successful one.
    const AlmanacLoadError& GetLoadError() const { return m_LoadError; }

    // The settings file "Orbisol": latitude, longitude and R.O. angle, in radians, each read
    // from the line of its key wherever it stands. Without a file all three are 0, the user's to
    // change. A value whose line is lost, holds no number or one out of its range is lost
    // (IsLost, kept by the settings record): it holds 0 only as a placeholder, Compute gives no
    // results until the user types it (NoteTyped), it is told in GetSettingsProblems(), and
    // SaveSettings writes it with its key and no value, so it stays lost. A file that is no text
    // of the program is refused: all three are lost, GetSettingsRefusal() names the file and the
    // line, LoadSettings returns false and SaveSettings leaves the file as it is (returning
    // false).
    bool SaveSettings() const;
    bool LoadSettings();
    // The file's path in the settings folder.
    static CString GetSettingsFileName();
    const CString& GetSettingsRefusal() const { return m_SettingsRefusal; }
    const CStringArray& GetSettingsProblems() const { return m_SettingsProblems; }

    // The keys of the three settings, as the file and the settings record name them.
    static constexpr const char* kLatitudeKey = "Latitude";
    static constexpr const char* kLongitudeKey = "Longitude";
    static constexpr const char* kROAngleKey = "RO Angle";
    // Whether the last LoadSettings lost that setting and the user has not typed it since.
    bool IsLost(const char* key) const;
    // The user gave that setting a value, whatever it is (the default included): it is set from
    // here on and the next save writes it.
    void NoteTyped(const char* key) const;
    // What Compute needs and the settings file lost, in the words of the page ("latitude",
    // "longitude", "angle to R.O."); empty when nothing is lost.
    CStringArray GetLostInputs() const;

    // Inputs.
    // Observer, radians, east positive, [-π, π].
    double m_dLongitude = 0.0;
    // Observer, radians, north positive, [-π/2, π/2].
    double m_dLatitude = 0.0;
    int m_nDayOfYear = 1;      // 1 = 1 January, of the loaded year
    int m_nLoadedYear = 0;     // the year whose almanac is in m_Months; 0 = none
    double m_dUT = 0.0;        // time of the observation, seconds since 00:00 UT, [0, 86400)

    // Results of Compute (NaN while unavailable).
    double m_dDeclination = 0.0; // apparent declination of the sun, radians
    double m_dE = 0.0;           // E = GHA - UT, seconds of time (about 43200)
    double m_dGHA = 0.0;         // Greenwich hour angle of the sun, radians, [0, 2π] for UT in the day
    double m_dGHATime = 0.0;     // the GHA in seconds of time, wrapped once into [0, 86400]
    // Local hour angle as shown: GHA + longitude, unwrapped, then folded to 2π - LHA when above
    // π; radians. It is only shown: the azimuth takes the hour angle modulo 2π.
    double m_dLHA = 0.0;
    double m_dLHATime = 0.0; // m_dLHA in seconds of time, a negative value plus 86400
    double m_dAzimuth = 0.0; // of the sun, radians, [0, 2π), clockwise from north

    // The horizontal angle clockwise from the sun to the R.O. (R.O. reading minus sun
    // reading), radians.
    double m_dROAngle = 0.0;
    double m_dROAzimuth = 0.0; // of the R.O., radians, [0, 2π), clockwise from north

    SunAlmanacDef m_Months[12]; // the loaded year's records, January first; all 0 when not given

private:
    void ClearResults();

    bool m_bResults = false;
    AlmanacLoadError m_LoadError;
    CString m_SettingsRefusal;
    CStringArray m_SettingsProblems;
    // The settings file the last LoadSettings read: what the settings record keeps its losses
    // under. Empty before any load, when nothing can be lost.
    CString m_SettingsPath;
};

// The sun's azimuth, radians in [0, 2π) clockwise from north, for a latitude φ and
// declination δ (radians, |δ| < π/2) and a west hour angle H (radians, any value):
// A = atan2(-sin H, cos φ tan δ - sin φ cos H). 0 with the sun in the zenith, where no azimuth
// is defined. Exact to rounding; the hour angle need not be folded or wrapped first.
double SunAzimuth(double latitude, double declination, double hourAngle);
