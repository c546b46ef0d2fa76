/*
 * Keeps one sun observation: the horizontal readings of the sun's left and right limbs and of the
 * R.O. on both faces, and the UT instant of each of the four sun pointings. The kLines table ties
 * each file key to a reading member or to a pointing's time, and Save, Load and the lost-value
 * queries all walk it. Load reads the whole file into locals before assigning them to the members.
 * The settings record, keyed by file path and key, remembers which values were lost until typed
 * again. The free functions average the face-left and face-right readings and the four pointing
 * instants.
 */
#include "orbisol/ObservationReadings.h"

#include "foundation/ConfigFile.h"
#include "foundation/KeyedSettings.h"
#include "foundation/SettingsRecord.h"
#include "foundation/SettingsText.h"
#include "platform/core/Time.h"

#include <cfloat>
#include <cmath>
#include <initializer_list>
#include <vector>

namespace
{
// Readings are angles in radians: the face-right readings start a half turn, pi, from face left,
// and averages add or take away half or full turns.
constexpr double kHalfTurn = 3.141592653589793;
constexpr double kFullTurn = 6.283185307179586;
constexpr double kDaySeconds = 86400.0;
constexpr double kHalfDay = 43200.0;
// Readings are written with 16 decimals and seconds of day with 3, down to milliseconds.
constexpr int kReadingDecimals = 16;
constexpr int kTimeDecimals = 3;

// One line of the file: its key, the reading or the pointing's time it keeps, and how the page
// names it.
struct FileLine
{
    const char* key;
    double CObservationReadings::*reading; // null for a time line
    int pointing;                          // the time line's pointing
    const char* name;
};

// Save writes the lines in this order and Load asks for them in the same order, with the four date
// keys after them; each time line has a null reading and names its pointing.
const FileLine kLines[] = {
    {"FACE LEFT Left Horizontal", &CObservationReadings::m_dFaceLeftSunLeft, 0, "face left sun left reading"},
    {"FACE LEFT Left Time", nullptr, CObservationReadings::FaceLeftSunLeft, "face left sun left time"},
    {"FACE LEFT Right Horizontal", &CObservationReadings::m_dFaceLeftSunRight, 0, "face left sun right reading"},
    {"FACE LEFT Right Time", nullptr, CObservationReadings::FaceLeftSunRight, "face left sun right time"},
    {"FACE LEFT RO", &CObservationReadings::m_dFaceLeftRO, 0, "face left R.O. reading"},
    {"FACE RIGHT Left Horizontal", &CObservationReadings::m_dFaceRightSunLeft, 0, "face right sun left reading"},
    {"FACE RIGHT Left Time", nullptr, CObservationReadings::FaceRightSunLeft, "face right sun left time"},
    {"FACE RIGHT Right Horizontal", &CObservationReadings::m_dFaceRightSunRight, 0, "face right sun right reading"},
    {"FACE RIGHT Right Time", nullptr, CObservationReadings::FaceRightSunRight, "face right sun right time"},
    {"FACE RIGHT RO", &CObservationReadings::m_dFaceRightRO, 0, "face right R.O. reading"},
};

// Ten lines; the readings array in Load is indexed in step with kLines.
constexpr int kLineCount = static_cast<int>(sizeof(kLines) / sizeof(kLines[0]));

// The pointings' dates, after the ten lines above: "yyyymmdd". Files of earlier versions end
// before them.
const char* const kDateKeys[CObservationReadings::PointingCount] = {
    "FACE LEFT Left Date", "FACE LEFT Right Date", "FACE RIGHT Left Date", "FACE RIGHT Right Date"};

const FileLine* LineOf(double CObservationReadings::*reading)
{
    // The null check keeps a null member pointer from matching a time line; a member not in the
    // table gives null.
    for (const FileLine& line : kLines)
        if (line.reading != nullptr && line.reading == reading)
            return &line;
    return nullptr;
}

const FileLine* TimeLineOf(int pointing)
{
    // Reading lines also hold pointing 0, so without the null-reading test TimeLineOf(0) would
    // return the first reading line.
    for (const FileLine& line : kLines)
        if (line.reading == nullptr && line.pointing == pointing)
            return &line;
    return nullptr;
}

// Starts with a blank because it is appended to the text reader's refusal sentence.
const char kObservationsNotLoaded[] =
    " The observations were not loaded and the file is left as it stands: nothing is saved "
    "into it until it is mended or removed.";

bool IsLeapYear(int year)
{
    // Gregorian rule: 2000 is leap, 1900 is not.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The record's date moved by whole days, its time of day as it was.
void AddDays(DateTimeDef& record, int days)
{
    int year = record.nYear;
    int day = record.nDayOfYear + days;
    // Day 1 of 2024 moved by -1 gives day 0, so the year steps back to 2023 and the day becomes
    // 365; day 365 of 2023 moved by 3 gives 368, which is day 3 of 2024.
    while (day < 1)
    {
        --year;
        day += IsLeapYear(year) ? 366 : 365;
    }
    while (day > (IsLeapYear(year) ? 366 : 365))
    {
        day -= IsLeapYear(year) ? 366 : 365;
        ++year;
    }
    int month = 0;
    int dayOfMonth = 0;
    MonthDayOfYear(year, day, &month, &dayOfMonth);
    record.nYear = year;
    record.nMonth = month;
    record.nDay = dayOfMonth;
    CompleteDateTime(record);
}

int DateNumber(const DateTimeDef& record)
{
    // 5 March 2024 gives 20240305.
    return record.nYear * 10000 + record.nMonth * 100 + record.nDay;
}

// The date of a "yyyymmdd" number into the record; false for no date of the calendar.
bool SetDateNumber(DateTimeDef& record, int number)
{
    // Works on a copy, so a refused number leaves the record's date as it was; 20240305 splits
    // into 2024, 3 and 5, and a date that completes with day of year 0 is refused.
    DateTimeDef date = record;
    date.nYear = number / 10000;
    date.nMonth = number / 100 % 100;
    date.nDay = number % 100;
    CompleteDateTime(date);
    if (date.nDayOfYear == 0)
        return false;
    record = date;
    return true;
}

bool HasDate(const DateTimeDef& record)
{
    // A record without a date holds only a time of day.
    return record.nDayOfYear >= 1 && record.nYear >= 1;
}
} // namespace

double MeanROReading(double faceLeft, double faceRight)
{
    // Face right reads about half a turn from face left, so the half turn is taken from the sum
    // when face right is larger and added otherwise: left 4.0 and right 0.858 (4.0 - pi) give
    // (4.858 + pi) / 2 = 4.0.
    return faceRight > faceLeft ? (faceLeft + faceRight - kHalfTurn) / 2.0 : (faceLeft + faceRight + kHalfTurn) / 2.0;
}

double MeanSunReading(double faceLeftSunLeft, double faceLeftSunRight, double faceRightSunLeft,
                      double faceRightSunRight)
{
    const double sum = faceLeftSunLeft + faceLeftSunRight + faceRightSunLeft + faceRightSunRight;
    // The two face-right readings carry two half turns between them, a full turn in all: 1.0, 1.2,
    // 1.0 + pi and 1.2 + pi give (4.4 + 2 pi - 2 pi) / 4 = 1.1.
    return faceRightSunLeft > faceLeftSunLeft ? (sum - kFullTurn) / 4.0 : (sum + kFullTurn) / 4.0;
}

double MeanTimeOfDay(const double seconds[4])
{
    // Each time is moved by a day to lie within half a day of the first, so pointings across
    // midnight average together: 86000, 86000, 400 and 400 become 86000, 86000, 86800 and 86800,
    // mean 86400, which fmod turns into 0.
    double sum = 0.0;
    for (int i = 0; i < 4; ++i)
    {
        double t = seconds[i];
        const double fromFirst = t - seconds[0];
        if (fromFirst > kHalfDay)
            t -= kDaySeconds;
        else if (fromFirst < -kHalfDay)
            t += kDaySeconds;
        sum += t;
    }
    double mean = std::fmod(sum / 4.0, kDaySeconds);
    if (mean < 0.0)
        mean += kDaySeconds;
    // A tiny negative mean plus a day can round to exactly 86400, which is kept as 0.
    return mean >= kDaySeconds ? 0.0 : mean;
}

DateTimeDef MeanInstant(const DateTimeDef pointings[4])
{
    DateTimeDef mean = pointings[0];
    // Without a date on the first pointing only the times of day are averaged.
    if (!HasDate(mean))
    {
        double seconds[4];
        for (int i = 0; i < 4; ++i)
            seconds[i] = pointings[i].dSecondsOfDay;
        SetTimeOfDay(mean, MeanTimeOfDay(seconds));
        return mean;
    }
    // Seconds from 00:00 of the first pointing's date.
    const double midnight = SecondsSince2000(mean.nYear, mean.nDayOfYear, 0.0);
    double sum = 0.0;
    for (int i = 0; i < 4; ++i)
    {
        const DateTimeDef& p = pointings[i];
        // An undated pointing is taken as a time on the first pointing's date.
        double t = HasDate(p) ? SecondsSince2000(p.nYear, p.nDayOfYear, p.dSecondsOfDay) - midnight
                              : p.dSecondsOfDay;
        const double fromFirst = t - pointings[0].dSecondsOfDay;
        // Each pointing is moved by whole days to within half a day of the first one's time of
        // day.
        t -= kDaySeconds * std::round(fromFirst / kDaySeconds);
        sum += t;
    }
    const double average = sum / 4.0;
    // Floor splits the average into whole days and a time of day: first 23:59:00 (86340) twice and
    // 00:01 of the next day (86460) twice average to 86400, one day on at 00:00.
    const double days = std::floor(average / kDaySeconds);
    double secondsOfDay = average - days * kDaySeconds;
    if (secondsOfDay >= kDaySeconds)
        secondsOfDay = 0.0;
    AddDays(mean, static_cast<int>(days));
    SetTimeOfDay(mean, secondsOfDay);
    return mean;
}

double ROAngleFromMeans(double meanRO, double meanSun)
{
    // A negative difference gets one full turn added.
    const double angle = meanRO - meanSun;
    return angle < 0.0 ? angle + kFullTurn : angle;
}

// Face-right readings start a half turn on, and each pointing starts at the clock's present
// instant.
CObservationReadings::CObservationReadings()
    : m_dFaceRightSunLeft(kHalfTurn), m_dFaceRightSunRight(kHalfTurn), m_dFaceRightRO(kHalfTurn)
{
    for (int pointing = 0; pointing < PointingCount; ++pointing)
        SetTimeNow(static_cast<Pointing>(pointing));
}

DateTimeDef CObservationReadings::MeanDateTime() const
{
    return MeanInstant(m_Times);
}

double CObservationReadings::MeanTime() const
{
    return MeanDateTime().dSecondsOfDay;
}

void CObservationReadings::SetTimeNow(Pointing pointing)
{
    SYSTEMTIME now{};
    // GetSystemTime gives UTC, so the pointings hold UT.
    GetSystemTime(&now);
    // The pickers show a whole date and time; the day is the clock's, only the time counts.
    DateTimeDef& record = m_Times[pointing];
    record.nYear = now.wYear;
    record.nMonth = now.wMonth;
    record.nDay = now.wDay;
    CompleteDateTime(record);
    SetTimeOfDay(record, now.wHour * 3600.0 + now.wMinute * 60.0 + now.wSecond + now.wMilliseconds / 1000.0);
}

CString CObservationReadings::GetFileName()
{
    CConfigFile names;
    return names.GetSettingsFileName(kFileName);
}

bool CObservationReadings::Save() const
{
    // A file the reader refused is never written over, as kObservationsNotLoaded tells the user.
    if (IsFileRefused())
        return false;
    return CConfigFile::WriteSettingsFile(kFileName, [this](CConfigFile& file) {
        // A value still lost is written with its key and no value by the settings service,
        // whatever is held here: the next start finds it lost again instead of taking the
        // placeholder for the user's.
        for (const FileLine& line : kLines)
            if (line.reading)
                file.WriteSetting(line.key, this->*line.reading, kReadingDecimals);
            else
                file.WriteSetting(line.key, m_Times[line.pointing].dSecondsOfDay, kTimeDecimals);
        // All four dates or none: the reader takes the four lines together.
        bool dated = true;
        for (const DateTimeDef& time : m_Times)
            dated = dated && HasDate(time);
        if (dated)
            for (int pointing = 0; pointing < PointingCount; ++pointing)
                file.WriteSetting(kDateKeys[pointing], DateNumber(m_Times[pointing]), 0);
    });
}

CObservationReadings::LOAD_RESULT CObservationReadings::Load()
{
    // Problems, refusal and date flag from an earlier load are cleared before this file is read.
    m_LoadProblems.RemoveAll();
    m_Refusal.Empty();
    m_bDatesRead = false;
    m_Path = GetFileName();
    CSettingsText text;
    switch (text.Read(m_Path))
    {
    case CSettingsText::TEXT_MISSING: {
        // Nothing was saved yet: the values are a new observation's, none of them lost (not
        // even one a file of this name, since removed, lost earlier in the run).
        std::vector<CKeyedSettings::ValueRead> none;
        // Every key is recorded as read and not lost.
        for (const FileLine& line : kLines)
            none.push_back({line.key, 0, false});
        for (const char* key : kDateKeys)
            none.push_back({key, 0, false});
        CSettingsRecord::NoteValuesRead(m_Path, none);
        return LOAD_MISSING;
    }
    case CSettingsText::TEXT_REFUSED:
        // None of its values was given: each is lost until the user sets it.
        m_Refusal = text.GetRefusal() + kObservationsNotLoaded;
        CSettingsRecord::NoteRefused(m_Path, m_Refusal);
        return LOAD_REFUSED;
    case CSettingsText::TEXT_READ:
        break;
    }
    CKeyedSettings in(m_Path, text.GetLines(), CKeyedSettings::KEYS_CHECKED);
    // An emptied file lost every reading and time: told once for the file, not line by line.
    if (text.IsBlank())
        in.SetFileEmpty();
    in.SetLostValuesNotSet(", and nothing is worked out from it until it is typed or picked");
    // Each local starts from the value held now; the members change only after the file has been
    // read through.
    double readings[kLineCount] = {};
    DateTimeDef times[PointingCount];
    for (int pointing = 0; pointing < PointingCount; ++pointing)
        times[pointing] = m_Times[pointing];
    for (int i = 0; i < kLineCount; ++i)
    {
        const FileLine& line = kLines[i];
        if (line.reading)
        {
            readings[i] = this->*line.reading;
            in.Number(line.key, -DBL_MAX, DBL_MAX, readings[i]);
        }
        else
        {
            double seconds = times[line.pointing].dSecondsOfDay;
            // Seconds of day must lie within 0 to kDaySeconds; the time is set only when Number
            // returns true.
            if (in.Number(line.key, 0.0, kDaySeconds, seconds, CKeyedSettings::BELOW_HIGH))
                SetTimeOfDay(times[line.pointing], seconds);
        }
    }
    // The dates follow in files of this version; one that ends after the times is older.
    bool datesFollow = false;
    for (int pointing = 0; pointing < PointingCount; ++pointing)
        datesFollow = datesFollow || in.HasKey(kDateKeys[pointing]);
    if (datesFollow)
        for (int pointing = 0; pointing < PointingCount; ++pointing)
        {
            // The range check alone passes 20230229; SetDateNumber then refuses it, because 2023
            // is not a leap year.
            int number = DateNumber(times[pointing]);
            if (in.Integer(kDateKeys[pointing], 19000101, 21001231, number) &&
                !SetDateNumber(times[pointing], number))
            {
                CString why;
                why.Format("%d is no date of the calendar; it is not set, and nothing is worked out from it until "
                           "the pointing's time is picked.",
                           number);
                in.Refuse(kDateKeys[pointing], why);
            }
        }
    in.AtEnd();
    for (int i = 0; i < kLineCount; ++i)
        if (kLines[i].reading)
            this->*kLines[i].reading = readings[i];
    for (int pointing = 0; pointing < PointingCount; ++pointing)
        m_Times[pointing] = times[pointing];
    // Records whether this file gave dates or ended after the times.
    m_bDatesRead = datesFollow;
    in.RecordLostValues();
    m_LoadProblems.Append(in.GetProblems());
    return LOAD_READ;
}

bool CObservationReadings::IsLost(double CObservationReadings::*reading) const
{
    // A member not in kLines is never lost.
    const FileLine* line = LineOf(reading);
    return line != nullptr && CSettingsRecord::IsLost(m_Path, line->key);
}

bool CObservationReadings::IsLost(Pointing pointing) const
{
    const FileLine* line = TimeLineOf(pointing);
    // A pointing counts as lost when its time or its date is lost.
    return line != nullptr && (CSettingsRecord::IsLost(m_Path, line->key) ||
                               CSettingsRecord::IsLost(m_Path, kDateKeys[pointing]));
}

void CObservationReadings::NoteTyped(double CObservationReadings::*reading) const
{
    if (const FileLine* line = LineOf(reading))
        CSettingsRecord::NoteValueTyped(m_Path, line->key);
}

void CObservationReadings::NoteTyped(Pointing pointing) const
{
    // A pointing is one instant: the time picked or taken now is shown with the date its record
    // holds, and the two are saved together.
    if (const FileLine* line = TimeLineOf(pointing))
    {
        CSettingsRecord::NoteValueTyped(m_Path, line->key);
        CSettingsRecord::NoteValueTyped(m_Path, kDateKeys[pointing]);
    }
}

namespace
{
// Names of the lost lines, in the order given; null entries are skipped.
template <typename Lost>
CStringArray LostOf(std::initializer_list<const FileLine*> lines, const Lost& isLost)
{
    CStringArray lost;
    for (const FileLine* line : lines)
        if (line != nullptr && isLost(*line))
            lost.Add(line->name);
    return lost;
}
} // namespace

CStringArray CObservationReadings::LostForMeanRO() const
{
    // Names of the lost R.O. readings the mean R.O. reading depends on.
    return LostOf({LineOf(&CObservationReadings::m_dFaceLeftRO), LineOf(&CObservationReadings::m_dFaceRightRO)},
                  [this](const FileLine& line) { return IsLost(line.reading); });
}

CStringArray CObservationReadings::LostForMeanSun() const
{
    // Names of the lost sun readings the mean sun reading depends on.
    return LostOf({LineOf(&CObservationReadings::m_dFaceLeftSunLeft), LineOf(&CObservationReadings::m_dFaceLeftSunRight),
                   LineOf(&CObservationReadings::m_dFaceRightSunLeft),
                   LineOf(&CObservationReadings::m_dFaceRightSunRight)},
                  [this](const FileLine& line) { return IsLost(line.reading); });
}

CStringArray CObservationReadings::LostForMeanTime() const
{
    // Names of the lost pointing times and dates the mean time depends on.
    return LostOf({TimeLineOf(FaceLeftSunLeft), TimeLineOf(FaceLeftSunRight), TimeLineOf(FaceRightSunLeft),
                   TimeLineOf(FaceRightSunRight)},
                  [this](const FileLine& line) { return IsLost(static_cast<Pointing>(line.pointing)); });
}
