// The observer's theodolite readings: on face left and on face right, the horizontal circle
// reading to the reference object (R.O.) and two pointings to the sun, each with its UT; their
// means, which become the angle from the sun to the R.O. and the time of the observation; and
// the file "Orbisol Observations" that keeps them between runs.
#pragma once

#include "foundation/DateTime.h"
#include "platform/core/Array.h"
#include "platform/core/String.h"

// The mean of the two faces' R.O. readings (radians): the face right reading is half a turn
// from the face left one, so half a turn is taken off (or added when the circle passed zero).
double MeanROReading(double faceLeft, double faceRight);
// The mean of the four sun readings (radians): the two face right readings are half a turn
// from the face left ones, so a turn is taken off their sum (or added when the face right
// reading passed zero).
double MeanSunReading(double faceLeftSunLeft, double faceLeftSunRight, double faceRightSunLeft,
                      double faceRightSunRight);
// The mean of four times of day (seconds), in [0, 86 400). The pointings of one observation lie
// within minutes of each other, so each is taken within half a day of the first before
// averaging: pointings either side of midnight average near midnight, not near noon.
double MeanTimeOfDay(const double seconds[4]);
// The mean instant of four pointings, each its record's date and time of day: the date and
// the time of day of the mean, as one record. A pointing more than half a day from the first
// is taken on the day nearest the first (a time typed into a picker keeps its record's old
// date), so a set across midnight keeps the date its mean falls on.
DateTimeDef MeanInstant(const DateTimeDef pointings[4]);
// The angle clockwise from the sun to the R.O. (radians, [0, 2π)) from the two means.
double ROAngleFromMeans(double meanRO, double meanSun);

class CObservationReadings
{
public:
    // The four sun pointings, in the order of their times in m_Times.
    enum Pointing
    {
        FaceLeftSunLeft,
        FaceLeftSunRight,
        FaceRightSunLeft,
        FaceRightSunRight,
        PointingCount
    };

    // Face left readings 0, face right readings half a turn (π), every time the UTC time of
    // day now.
    CObservationReadings();

    // The mean instant of the four pointings (MeanInstant), and its time of day.
    DateTimeDef MeanDateTime() const;
    double MeanTime() const;
    double MeanRO() const { return MeanROReading(m_dFaceLeftRO, m_dFaceRightRO); }
    double MeanSun() const
    {
        return MeanSunReading(m_dFaceLeftSunLeft, m_dFaceLeftSunRight, m_dFaceRightSunLeft,
                              m_dFaceRightSunRight);
    }

    // Sets a pointing's time from the computer's UTC clock, to the millisecond.
    void SetTimeNow(Pointing pointing);

    // Writes the file whole, or leaves the old one; false when it cannot be written, and
    // without writing when the file was refused on loading: a file the program could not read
    // is never saved over.
    bool Save() const;

    enum LOAD_RESULT
    {
        LOAD_MISSING, // no file: the values as they are
        LOAD_READ,    // the file's lines stand where written; its good values are taken
        LOAD_REFUSED  // the file is no text of this program or its lines stand elsewhere
    };
    // Reads the whole file, each value from the line of its key wherever it stands. A value
    // whose line is lost or holds no finite number (a time outside the day, a date no day of the
    // calendar) is lost (kept by the settings record): it keeps the value held before only as a
    // placeholder, nothing is worked out from it (the Lost... lists name it) and Save writes its
    // key with no value, until the user types the reading or picks the pointing's time. Each is
    // told in GetLoadProblems() (file, line, key and why), as is a line no key takes. The dates
    // of a file of an earlier version, which holds none, are not lost. A file that is no text is
    // refused: nothing of it is taken and every value is lost, GetRefusal() names the file and
    // the line, and Save leaves the file as it is. Without a file nothing is lost: the values
    // are the ones of a new observation.
    LOAD_RESULT Load();
    const CStringArray& GetLoadProblems() const { return m_LoadProblems; }
    const CString& GetRefusal() const { return m_Refusal; }
    bool IsFileRefused() const { return !m_Refusal.IsEmpty(); }
    // Whether the file gave the pointings' dates (files of earlier versions hold times only).
    bool DatesRead() const { return m_bDatesRead; }
    // The file's path in the settings folder.
    static CString GetFileName();

    static constexpr const char* kFileName = "Orbisol Observations";

    // Whether the last Load lost that reading (one of the six members below), or that pointing's
    // time or date, and the user has not set it since.
    bool IsLost(double CObservationReadings::*reading) const;
    bool IsLost(Pointing pointing) const;
    // The user typed that reading, or picked or took now that pointing's time (its date goes
    // with it), whatever the value: it is set from here on and the next Save writes it.
    void NoteTyped(double CObservationReadings::*reading) const;
    void NoteTyped(Pointing pointing) const;
    // What each mean needs and the file lost, as the page names it ("face right sun left
    // reading", "face left sun right time"); empty when nothing is lost.
    CStringArray LostForMeanRO() const;
    CStringArray LostForMeanSun() const;
    CStringArray LostForMeanTime() const;

    // Horizontal circle readings, radians.
    double m_dFaceLeftSunLeft = 0.0;
    double m_dFaceLeftSunRight = 0.0;
    double m_dFaceLeftRO = 0.0;
    double m_dFaceRightSunLeft;
    double m_dFaceRightSunRight;
    double m_dFaceRightRO;
    // The pointings' UT dates and times: each record's date and its seconds of the day.
    DateTimeDef m_Times[PointingCount];

private:
    // The file the last Load read: what the settings record keeps its losses under. Empty
    // before any load, when nothing can be lost.
    CString m_Path;
    CStringArray m_LoadProblems;
    CString m_Refusal;
    bool m_bDatesRead = false;
};
