#include "orbisol/SunObservation.h"

#include "orbisol/AlmanacFolder.h"

#include "foundation/ConfigFile.h"
#include "foundation/DateTime.h"
#include "foundation/KeyedSettings.h"
#include "foundation/SettingsText.h"

#include <cmath>
#include <limits>

namespace
{
constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 6.283185307179586;
constexpr double kDegreesToRadians = kPi / 180.0;
constexpr double kSecondsPerDay = 86400.0;
constexpr double kSecondsPerHour = 3600.0;
constexpr double kTimeSecondsPerDegree = 240.0;

// An angle in [0, 2π); -0 and a rounding to 2π both give 0.
double WrapTwoPi(double angle)
{
    angle = std::fmod(angle, kTwoPi);
    if (angle < 0.0)
        angle += kTwoPi;
    if (angle >= kTwoPi || angle == 0.0)
        angle = 0.0;
    return angle;
}
} // namespace

double SunAzimuth(double latitude, double declination, double hourAngle)
{
    // One formula for mornings and afternoons at every longitude: the west hour angle, taken
    // modulo 2π (so that a whole turn gives an exact 0, the zenith), enters only through its
    // sine and cosine; no fold is needed.
    hourAngle = std::fmod(hourAngle, kTwoPi);
    const double east = -std::sin(hourAngle);
    const double north = std::cos(latitude) * std::tan(declination) - std::sin(latitude) * std::cos(hourAngle);
    if (east == 0.0 && north == 0.0)
        return 0.0;
    return WrapTwoPi(std::atan2(east, north));
}

CSunObservation::CSunObservation()
{
    for (SunAlmanacDef& month : m_Months)
        month = SunAlmanacDef{};
    ClearResults();
}

bool CSunObservation::LoadAlmanac(int year)
{
    if (year == m_nLoadedYear && year != 0)
    {
        Compute();
        return true;
    }
    m_nLoadedYear = 0;
    const CString path = GetAlmanacFilePath(year);
    bool loaded = false;
    if (path.IsEmpty())
    {
        for (SunAlmanacDef& month : m_Months)
            month = SunAlmanacDef{};
        m_LoadError = AlmanacLoadError{};
        m_LoadError.strFile = "Star Almanac";
        m_LoadError.strReason = "the almanac folder cannot be found or made";
    }
    else
    {
        loaded = ReadAlmanacFile(path, m_Months, &m_LoadError);
    }
    if (!loaded)
    {
        ClearResults();
        return false;
    }
    m_nLoadedYear = year;
    Compute();
    return true;
}

void CSunObservation::Compute()
{
    ClearResults();
    if (m_nLoadedYear == 0 || m_nDayOfYear < 1)
        return;
    if (!std::isfinite(m_dUT) || !std::isfinite(m_dLatitude) || !std::isfinite(m_dLongitude) ||
        !std::isfinite(m_dROAngle))
        return;
    SetCalendarYear(m_nLoadedYear);
    int month = 1;
    int day = m_nDayOfYear;
    while (month <= 12 && day > GetCalendarDaysInMonth(month))
    {
        day -= GetCalendarDaysInMonth(month);
        ++month;
    }
    if (month > 12)
        return; // beyond the loaded year's last day
    const SunAlmanacDef& r = m_Months[month - 1];

    const double x = (m_dUT / kSecondsPerDay + day) * 0.03125;
    const double declinationDegrees = AlmanacQuartic(r.dDa0, r.dDa1, r.dDa2, r.dDa3, r.dDa4, x);
    const double eHours = AlmanacQuartic(r.dEa0, r.dEa1, r.dEa2, r.dEa3, r.dEa4, x);
    m_dDeclination = declinationDegrees * kDegreesToRadians;
    m_dE = eHours * kSecondsPerHour;

    double ghaTime = m_dE + m_dUT;
    // West hour angle, not wrapped: it may lie anywhere from about -π to 3π.
    const double hourAngle = ghaTime / kTimeSecondsPerDegree * kDegreesToRadians + m_dLongitude;
    m_dLHA = hourAngle > kPi ? kTwoPi - hourAngle : hourAngle;
    m_dLHATime = m_dLHA / kTwoPi * kSecondsPerDay;
    if (m_dLHATime < 0.0)
        m_dLHATime += kSecondsPerDay;

    if (ghaTime > kSecondsPerDay)
        ghaTime -= kSecondsPerDay;
    else if (ghaTime < 0.0)
        ghaTime += kSecondsPerDay;
    m_dGHATime = ghaTime;
    m_dGHA = ghaTime / kSecondsPerDay * kTwoPi;

    m_dAzimuth = SunAzimuth(m_dLatitude, m_dDeclination, hourAngle);
    // The R.O. angle runs clockwise from the sun to the R.O.
    m_dROAzimuth = WrapTwoPi(m_dAzimuth + m_dROAngle);
    // The loader keeps every coefficient within bounds; should a result still overflow, no
    // number is better than a NaN or an infinity shown as an azimuth.
    for (const double result : {m_dDeclination, m_dE, m_dGHA, m_dGHATime, m_dLHA, m_dLHATime, m_dAzimuth, m_dROAzimuth})
        if (!std::isfinite(result))
        {
            ClearResults();
            return;
        }
    m_bResults = true;
}

void CSunObservation::ClearResults()
{
    const double none = std::numeric_limits<double>::quiet_NaN();
    m_dDeclination = none;
    m_dE = none;
    m_dGHA = none;
    m_dGHATime = none;
    m_dLHA = none;
    m_dLHATime = none;
    m_dAzimuth = none;
    m_dROAzimuth = none;
    m_bResults = false;
}

namespace
{
const char kSettingsName[] = "Orbisol";
const char kSettingsNotLoaded[] =
    " The position and the R.O. angle are not set and the file is left as it stands: nothing is "
    "saved into it until it is mended or removed.";

// A value not set: no azimuth is computed from it (Compute takes only finite inputs).
const double kNotSet = std::numeric_limits<double>::quiet_NaN();

// A value not set is written with its key and no value: the next start finds it not set again
// and says so, instead of taking a 0 for the user's own.
void WriteSetting(CConfigFile& file, const char* key, double value)
{
    if (std::isfinite(value))
        file.WriteDouble(key, value, 16);
    else
        file.WriteText(key, "");
}
} // namespace

CString CSunObservation::GetSettingsFileName()
{
    CConfigFile names;
    return names.GetSettingsFileName(kSettingsName);
}

// The writer and its reader keep one order: latitude, longitude, R.O. angle.
bool CSunObservation::SaveSettings() const
{
    if (!m_SettingsRefusal.IsEmpty())
        return false;
    return CConfigFile::WriteSettingsFile(kSettingsName, [this](CConfigFile& file) {
        WriteSetting(file, "Latitude", m_dLatitude);
        WriteSetting(file, "Longitude", m_dLongitude);
        WriteSetting(file, "RO Angle", m_dROAngle);
    });
}

bool CSunObservation::LoadSettings()
{
    m_dLatitude = 0.0;
    m_dLongitude = 0.0;
    m_dROAngle = 0.0;
    m_SettingsRefusal.Empty();
    m_SettingsProblems.RemoveAll();
    CConfigFile names;
    const CString path = names.GetSettingsFileName(kSettingsName);
    CSettingsText text;
    switch (text.Read(path))
    {
    case CSettingsText::TEXT_MISSING:
        return true;
    case CSettingsText::TEXT_REFUSED:
        m_dLatitude = kNotSet;
        m_dLongitude = kNotSet;
        m_dROAngle = kNotSet;
        m_SettingsRefusal = text.GetRefusal() + kSettingsNotLoaded;
        return false;
    case CSettingsText::TEXT_READ:
        break;
    }
    CKeyedSettings in(path, text.GetLines(), CKeyedSettings::KEYS_CHECKED);
    double latitude = kNotSet;
    double longitude = kNotSet;
    double roAngle = kNotSet;
    // Bounds a little wider than the edits give, so a value written at a limit reads back.
    in.Number("Latitude", -kPi / 2.0 - 1e-9, kPi / 2.0 + 1e-9, latitude);
    in.Number("Longitude", -kTwoPi, kTwoPi, longitude);
    in.Number("RO Angle", -kTwoPi, kTwoPi, roAngle);
    in.AtEnd();
    m_dLatitude = latitude;
    m_dLongitude = longitude;
    m_dROAngle = roAngle;
    // The reader says which value it kept; a value kept here is one not set.
    for (INT_PTR i = 0; i < in.GetProblems().GetSize(); ++i)
    {
        CString sentence = in.GetProblems()[i];
        sentence.Replace("; nan is used instead.", "; it is not set, and no azimuth is computed until it is typed.");
        m_SettingsProblems.Add(sentence);
    }
    return true;
}
