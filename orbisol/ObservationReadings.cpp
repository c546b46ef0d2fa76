#include "orbisol/ObservationReadings.h"

#include "foundation/ConfigFile.h"
#include "foundation/KeyedSettings.h"
#include "foundation/SettingsText.h"
#include "platform/core/Time.h"

#include <cfloat>
#include <cmath>
#include <limits>

namespace
{
constexpr double kHalfTurn = 3.141592653589793;
constexpr double kFullTurn = 6.283185307179586;
constexpr double kDaySeconds = 86400.0;
constexpr double kHalfDay = 43200.0;
constexpr int kReadingDecimals = 16;
constexpr int kTimeDecimals = 3;

// One line of the file: its key, and the reading or the pointing's time it keeps.
struct FileLine
{
    const char* key;
    double CObservationReadings::*reading; // null for a time line
    int pointing;                          // the time line's pointing
};

const FileLine kLines[] = {
    {"FACE LEFT Left Horizontal", &CObservationReadings::m_dFaceLeftSunLeft, 0},
    {"FACE LEFT Left Time", nullptr, CObservationReadings::FaceLeftSunLeft},
    {"FACE LEFT Right Horizontal", &CObservationReadings::m_dFaceLeftSunRight, 0},
    {"FACE LEFT Right Time", nullptr, CObservationReadings::FaceLeftSunRight},
    {"FACE LEFT RO", &CObservationReadings::m_dFaceLeftRO, 0},
    {"FACE RIGHT Left Horizontal", &CObservationReadings::m_dFaceRightSunLeft, 0},
    {"FACE RIGHT Left Time", nullptr, CObservationReadings::FaceRightSunLeft},
    {"FACE RIGHT Right Horizontal", &CObservationReadings::m_dFaceRightSunRight, 0},
    {"FACE RIGHT Right Time", nullptr, CObservationReadings::FaceRightSunRight},
    {"FACE RIGHT RO", &CObservationReadings::m_dFaceRightRO, 0},
};

constexpr int kLineCount = static_cast<int>(sizeof(kLines) / sizeof(kLines[0]));

// The pointings' dates, after the ten lines above: "yyyymmdd". Files of earlier versions end
// before them.
const char* const kDateKeys[CObservationReadings::PointingCount] = {
    "FACE LEFT Left Date", "FACE LEFT Right Date", "FACE RIGHT Left Date", "FACE RIGHT Right Date"};

const char kObservationsNotLoaded[] =
    " The observations were not loaded and the file is left as it stands: nothing is saved "
    "into it until it is mended or removed.";

bool IsLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The record's date moved by whole days, its time of day as it was.
void AddDays(DateTimeDef& record, int days)
{
    int year = record.nYear;
    int day = record.nDayOfYear + days;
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
    return record.nYear * 10000 + record.nMonth * 100 + record.nDay;
}

// The date of a "yyyymmdd" number into the record; false for no date of the calendar.
bool SetDateNumber(DateTimeDef& record, int number)
{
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
    return record.nDayOfYear >= 1 && record.nYear >= 1;
}
} // namespace

double MeanROReading(double faceLeft, double faceRight)
{
    return faceRight > faceLeft ? (faceLeft + faceRight - kHalfTurn) / 2.0 : (faceLeft + faceRight + kHalfTurn) / 2.0;
}

double MeanSunReading(double faceLeftSunLeft, double faceLeftSunRight, double faceRightSunLeft,
                      double faceRightSunRight)
{
    const double sum = faceLeftSunLeft + faceLeftSunRight + faceRightSunLeft + faceRightSunRight;
    return faceRightSunLeft > faceLeftSunLeft ? (sum - kFullTurn) / 4.0 : (sum + kFullTurn) / 4.0;
}

double MeanTimeOfDay(const double seconds[4])
{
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
    return mean >= kDaySeconds ? 0.0 : mean;
}

DateTimeDef MeanInstant(const DateTimeDef pointings[4])
{
    DateTimeDef mean = pointings[0];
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
        double t = HasDate(p) ? SecondsSince2000(p.nYear, p.nDayOfYear, p.dSecondsOfDay) - midnight
                              : p.dSecondsOfDay;
        const double fromFirst = t - pointings[0].dSecondsOfDay;
        t -= kDaySeconds * std::round(fromFirst / kDaySeconds);
        sum += t;
    }
    const double average = sum / 4.0;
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
    const double angle = meanRO - meanSun;
    return angle < 0.0 ? angle + kFullTurn : angle;
}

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
    if (IsFileRefused())
        return false;
    return CConfigFile::WriteSettingsFile(kFileName, [this](CConfigFile& file) {
        for (const FileLine& line : kLines)
        {
            // A reading not set is written with its key and no value: the next start finds it not
            // set again instead of taking a 0 for the user's.
            if (line.reading && !std::isfinite(this->*line.reading))
                file.WriteText(line.key, "");
            else if (line.reading)
                file.WriteDouble(line.key, this->*line.reading, kReadingDecimals);
            else
                file.WriteDouble(line.key, m_Times[line.pointing].dSecondsOfDay, kTimeDecimals);
        }
        // All four dates or none: the reader takes the four lines together.
        bool dated = true;
        for (const DateTimeDef& time : m_Times)
            dated = dated && HasDate(time);
        if (dated)
            for (int pointing = 0; pointing < PointingCount; ++pointing)
                file.WriteInt(kDateKeys[pointing], DateNumber(m_Times[pointing]));
    });
}

CObservationReadings::LOAD_RESULT CObservationReadings::Load()
{
    m_LoadProblems.RemoveAll();
    m_Refusal.Empty();
    m_bDatesRead = false;
    const CString path = GetFileName();
    CSettingsText text;
    switch (text.Read(path))
    {
    case CSettingsText::TEXT_MISSING:
        return LOAD_MISSING;
    case CSettingsText::TEXT_REFUSED:
        m_Refusal = text.GetRefusal() + kObservationsNotLoaded;
        return LOAD_REFUSED;
    case CSettingsText::TEXT_READ:
        break;
    }
    CKeyedSettings in(path, text.GetLines(), CKeyedSettings::KEYS_CHECKED);
    double readings[kLineCount] = {};
    DateTimeDef times[PointingCount];
    for (int pointing = 0; pointing < PointingCount; ++pointing)
        times[pointing] = m_Times[pointing];
    for (int i = 0; i < kLineCount; ++i)
    {
        const FileLine& line = kLines[i];
        if (line.reading)
        {
            // A reading the file lost is not set: no mean and no R.O. angle come from it.
            readings[i] = std::numeric_limits<double>::quiet_NaN();
            in.Number(line.key, -DBL_MAX, DBL_MAX, readings[i]);
        }
        else
        {
            double seconds = times[line.pointing].dSecondsOfDay;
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
            int number = DateNumber(times[pointing]);
            if (in.Integer(kDateKeys[pointing], 19000101, 21001231, number) &&
                !SetDateNumber(times[pointing], number))
            {
                CString why;
                why.Format("%d is no date of the calendar; the pointing keeps its date.", number);
                in.Refuse(kDateKeys[pointing], why);
            }
        }
    in.AtEnd();
    for (int i = 0; i < kLineCount; ++i)
        if (kLines[i].reading)
            this->*kLines[i].reading = readings[i];
    for (int pointing = 0; pointing < PointingCount; ++pointing)
        m_Times[pointing] = times[pointing];
    m_bDatesRead = datesFollow;
    // The reader says which value it kept; a reading kept here is one not set.
    for (INT_PTR i = 0; i < in.GetProblems().GetSize(); ++i)
    {
        CString sentence = in.GetProblems()[i];
        sentence.Replace("; nan is used instead.", "; it is not set, and no mean is worked out from it until it is typed.");
        m_LoadProblems.Add(sentence);
    }
    return LOAD_READ;
}
