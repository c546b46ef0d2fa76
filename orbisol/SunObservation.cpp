#include "orbisol/SunObservation.h"

#include "orbisol/AlmanacFolder.h"

#include "foundation/ConfigFile.h"
#include "foundation/DateTime.h"
#include "foundation/KeyedSettings.h"
#include "foundation/SettingsRecord.h"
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
    // A lost setting holds a placeholder: an azimuth from it would look like the user's.
    if (GetLostInputs().GetSize() > 0)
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

} // namespace

CString CSunObservation::GetSettingsFileName()
{
    CConfigFile names;
    return names.GetSettingsFileName(kSettingsName);
}

// The writer and its reader keep one order: latitude, longitude, R.O. angle. A value still lost
// is written with its key and no value by the settings service, whatever is held here.
bool CSunObservation::SaveSettings() const
{
    if (!m_SettingsRefusal.IsEmpty())
        return false;
    return CConfigFile::WriteSettingsFile(kSettingsName, [this](CConfigFile& file) {
        file.WriteSetting(kLatitudeKey, m_dLatitude, 16);
        file.WriteSetting(kLongitudeKey, m_dLongitude, 16);
        file.WriteSetting(kROAngleKey, m_dROAngle, 16);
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
    m_SettingsPath = names.GetSettingsFileName(kSettingsName);
    CSettingsText text;
    switch (text.Read(m_SettingsPath))
    {
    case CSettingsText::TEXT_MISSING:
        // Nothing was saved yet: the values are a new observer's, none of them lost (not even
        // one a file of this name, since removed, lost earlier in the run).
        CSettingsRecord::NoteValuesRead(m_SettingsPath, {{kLatitudeKey, 0, false},
                                                         {kLongitudeKey, 0, false},
                                                         {kROAngleKey, 0, false}});
        return true;
    case CSettingsText::TEXT_REFUSED:
        // None of the three was given: each is lost until the user types it.
        m_SettingsRefusal = text.GetRefusal() + kSettingsNotLoaded;
        CSettingsRecord::NoteRefused(m_SettingsPath, m_SettingsRefusal);
        return false;
    case CSettingsText::TEXT_READ:
        break;
    }
    CKeyedSettings in(m_SettingsPath, text.GetLines(), CKeyedSettings::KEYS_CHECKED);
    // An emptied file lost all three: told once for the file, not once for each of them.
    if (text.IsBlank())
        in.SetFileEmpty();
    in.SetLostValuesNotSet(", and no azimuth is computed until it is typed");
    // Bounds a little wider than the edits give, so a value written at a limit reads back.
    in.Number(kLatitudeKey, -kPi / 2.0 - 1e-9, kPi / 2.0 + 1e-9, m_dLatitude);
    in.Number(kLongitudeKey, -kTwoPi, kTwoPi, m_dLongitude);
    in.Number(kROAngleKey, -kTwoPi, kTwoPi, m_dROAngle);
    in.AtEnd();
    in.RecordLostValues();
    m_SettingsProblems.Append(in.GetProblems());
    return true;
}

bool CSunObservation::IsLost(const char* key) const
{
    return CSettingsRecord::IsLost(m_SettingsPath, key);
}

void CSunObservation::NoteTyped(const char* key) const
{
    CSettingsRecord::NoteValueTyped(m_SettingsPath, key);
}

CStringArray CSunObservation::GetLostInputs() const
{
    CStringArray lost;
    const struct
    {
        const char* key;
        const char* name;
    } inputs[] = {{kLatitudeKey, "latitude"}, {kLongitudeKey, "longitude"}, {kROAngleKey, "angle to R.O."}};
    for (const auto& input : inputs)
        if (IsLost(input.key))
            lost.Add(input.name);
    return lost;
}
