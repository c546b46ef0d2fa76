#include "geodesy/Projection.h"
#include "geodesy/projections/KrugerSeries.h"

#include "foundation/ConfigFile.h"
#include "foundation/FilePath.h"
#include "geodesy/GlobalFolder.h"
#include "geodesy/SinCos.h"
#include "geodesy/Spheroid.h"
#include "geodesy/UserFile.h"
#include "platform/core/FileFind.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "user projection files are little-endian");

namespace
{
const double kPi = 3.14159265358979323846;
const double kTwoPi = 2.0 * kPi;
const double kQuarterTurn = kPi / 2.0;
// Beyond this distance from the central meridian (radians, 5 degrees) the Redfearn series
// of the transverse Mercator gives way to Krueger's.
const double kRedfearnLimit = 5.0 * kPi / 180.0;

// Into [-pi, pi]; a plain test first because nearly every longitude is already there.
double WrapLongitude(double angle)
{
    if (angle < -kPi || angle > kPi)
        angle = std::remainder(angle, kTwoPi);
    return angle;
}
} // namespace

CProjection::CProjection()
    : m_Zone(0), m_DataType(0), m_Method(0), m_OriginLatitude(0.0), m_OriginLongitude(0.0),
      m_FalseEasting(0.0), m_FalseNorthing(0.0), m_ScaleFactor(0.0), m_Parallel1(0.0), m_Parallel2(0.0),
      m_FixedZone(0), m_pSpheroid(nullptr), m_Constants{}, m_InverseScaleDeviation(0.0), m_SinLat0(0.0),
      m_CosLat0(0.0), m_TanLat0(0.0), m_Nu0(0.0), m_Rho0(0.0), m_M0(0.0), m_Psi0(0.0)
{
    SetZone(31, 0, 0);
}

void CProjection::SetParameters(double originLatitude, double originLongitude, double falseEasting,
                                double falseNorthing, double scaleFactor)
{
    m_OriginLatitude = originLatitude;
    m_OriginLongitude = originLongitude;
    m_FalseEasting = falseEasting;
    m_FalseNorthing = falseNorthing;
    m_ScaleFactor = scaleFactor;
    ComputeConstants();
}

void CProjection::SetParametersDegrees(double originLatitude, double originLongitude, double falseEasting,
                                       double falseNorthing, double scaleFactor)
{
    SetParameters(originLatitude * DEG_TO_RAD, originLongitude * DEG_TO_RAD, falseEasting, falseNorthing,
                  scaleFactor);
}

void CProjection::SetStandardParallels(double parallel1, double parallel2)
{
    if (m_Method != 0)
    {
        m_Parallel1 = parallel1 * DEG_TO_RAD;
        m_Parallel2 = parallel2 * DEG_TO_RAD;
    }
    else
    {
        m_OriginLatitude = parallel1 * DEG_TO_RAD;
    }
    // All of them: a one-parallel conic has just moved its origin.
    ComputeConstants();
}

void CProjection::SetConstants(double c0, double c1, double c2, double c3, double c4, double c5, double c6,
                               double c7, double c8, double c9, double c10)
{
    const double values[] = {c0, c1, c2, c3, c4, c5, c6, c7, c8, c9, c10};
    std::memcpy(m_Constants, values, sizeof(values));
    ComputeConstants();
}

void CProjection::SetConstants(double c0, double c1, double c2, double c3, double c4, double c5, bool compute)
{
    const double values[] = {c0, c1, c2, c3, c4, c5};
    std::memcpy(m_Constants, values, sizeof(values));
    if (compute)
        ComputeConstants();
}

void CProjection::SetNames(const char* name, const char* country)
{
    m_Name = name;
    m_Country = country;
}

void CProjection::SetSpheroid(CSpheroid* spheroid)
{
    m_pSpheroid = spheroid;
    ComputeConstants();
}

int32_t CProjection::GetConstantWord(int index) const
{
    int32_t words[2 * CONSTANT_COUNT];
    std::memcpy(words, m_Constants, sizeof(m_Constants));
    return (index >= 0 && index < 2 * CONSTANT_COUNT) ? words[index] : 0;
}

void CProjection::SetConstantWord(int index, int32_t value)
{
    if (index < 0 || index >= 2 * CONSTANT_COUNT)
        return;
    std::memcpy(reinterpret_cast<char*>(m_Constants) + index * sizeof(int32_t), &value, sizeof(value));
}

double CProjection::UtmCentralLongitude(int zone)
{
    return (6.0 * zone - 183.0) * DEG_TO_RAD;
}

int CProjection::UtmZoneFromLongitude(double longitude)
{
    // Zone z covers [6z - 186, 6z - 180) degrees; +180 belongs to the last zone. The degree
    // literal is 3e-13 large, which would move a boundary at -174 degrees 5e-11 degrees into
    // the western zone: a point within 1e-10 of a zone (0.07 mm) counts as on the boundary.
    const double degrees = longitude * RAD_TO_DEG;
    const double zone = std::floor((degrees + 186.0) / 6.0 + 1e-10);
    if (!(zone >= 1.0))
        return 1;
    if (zone > 60.0)
        return 60;
    return static_cast<int>(zone);
}

CString CProjection::UtmZoneName(int zone)
{
    CString name;
    const int meridian = 6 * zone - 183;
    name.Format("%s%2d (%d\xB0 %c)", "Grid Zone ", zone, meridian < 0 ? -meridian : meridian,
                zone <= 30 ? 'W' : 'E');
    return name;
}

int CProjection::EntryCount(int type)
{
    static const int counts[TYPE_COUNT] = {0, 39, 36, 10, 54, 5, 76, 2, 1, 3, 1, 4, 0, 0, 2};
    return (type >= 0 && type < TYPE_COUNT) ? counts[type] : 0;
}

void CProjection::ComputeConstants()
{
    m_InverseScaleDeviation = (m_ScaleFactor == 1.0) ? 1.0 : 1.0 / std::fabs(m_ScaleFactor - 1.0);
    if (!m_pSpheroid)
        return;
    const CSpheroid& sph = *m_pSpheroid;
    const double lat0 = m_OriginLatitude;
    m_SinLat0 = std::sin(lat0);
    m_CosLat0 = std::cos(lat0);
    m_TanLat0 = (m_CosLat0 == 0.0) ? 0.0 : m_SinLat0 / m_CosLat0;
    const double w = 1.0 - sph.m_E2 * m_SinLat0 * m_SinLat0;
    m_Nu0 = (w > 0.0) ? sph.m_SemiMajor / std::sqrt(w) : 0.0;
    m_Rho0 = (w > 0.0) ? sph.m_SemiMajor * sph.m_OneMinusE2 / (w * std::sqrt(w)) : 0.0;
    m_M0 = sph.MeridionalArc(lat0);
    m_Psi0 = sph.IsometricLatitude(lat0);
    if (sph.m_SemiMajor == 0.0)
        return;
    switch (m_DataType)
    {
    case 5:
    case 6:
    case 9:
    case 11:
    case 12:
    case 14:
        ComputeTypeConstants();
        break;
    default:
        break;
    }
    // The per-type step may replace the scale factor.
    m_InverseScaleDeviation = (m_ScaleFactor == 1.0) ? 1.0 : 1.0 / std::fabs(m_ScaleFactor - 1.0);
}

bool CProjection::IsUsable() const
{
    return m_pSpheroid && m_pSpheroid->m_SemiMajor != 0.0 && m_ScaleFactor != 0.0;
}

bool CProjection::IsTransverseMercatorType() const
{
    switch (m_DataType)
    {
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
    case 10:
    case 11:
    case 13:
    case 14:
        return false;
    case 12:
        return m_Method == 0;
    default:
        return true;
    }
}

bool CProjection::GridToGeographic(double easting, double northing, double* latitude, double* longitude,
                                   double* convergence, double* scale)
{
    double lat = 0.0, lon = 0.0, conv = 0.0, k = m_ScaleFactor;
    bool ok = false;
    if (!(std::fabs(easting) < 0.001 && std::fabs(northing) < 0.001) && IsUsable())
    {
        if (IsTransverseMercatorType())
        {
            if (m_DataType == 3)
            {
                // Westings and southings count positive.
                easting = -easting;
                northing = -northing;
            }
            ok = TransverseMercatorInverse(easting, northing, lat, lon, conv, k);
        }
        else
        {
            ok = GridToGeographicByType(easting, northing, lat, lon, conv, k);
        }
        if (!(std::fabs(lat) <= kQuarterTurn))
        {
            lat = 0.0;
            ok = false;
        }
        if (!(std::fabs(lon) <= kPi))
        {
            lon = 0.0;
            ok = false;
        }
        if (!ok)
        {
            lat = lon = conv = 0.0;
            k = m_ScaleFactor;
        }
        else if (conv > kPi)
            conv = kPi;
        else if (conv < -kPi)
            conv = -kPi;
    }
    if (latitude)
        *latitude = lat;
    if (longitude)
        *longitude = lon;
    if (convergence)
        *convergence = conv;
    if (scale)
        *scale = k;
    return ok;
}

bool CProjection::GeographicToGrid(double latitude, double longitude, double* easting, double* northing,
                                   double* convergence, double* scale)
{
    const double tol = CSpheroid::TOLERANCE;
    if ((std::fabs(latitude) < tol && std::fabs(longitude) < tol) || !IsUsable())
    {
        if (easting && northing)
            *easting = *northing = 0.0;
        if (convergence)
            *convergence = 0.0;
        if (scale)
            *scale = m_ScaleFactor;
        return false;
    }
    const CSpheroid& sph = *m_pSpheroid;
    PointTerms terms;
    // The C library's pair costs as much as the rest of a UTM conversion together.
    geodesy::SinCosLatitude(latitude, terms.sinLat, terms.cosLat);
    terms.tanLat = terms.sinLat / terms.cosLat;
    const double w = 1.0 - sph.m_E2 * terms.sinLat * terms.sinLat;
    terms.nu = sph.m_SemiMajor / std::sqrt(w);
    terms.rho = terms.nu * sph.m_OneMinusE2 / w;

    double e = 0.0, n = 0.0, conv = 0.0, k = m_ScaleFactor;
    bool ok;
    if (IsTransverseMercatorType())
    {
        ok = TransverseMercatorForward(latitude, longitude, terms, e, n, conv, k);
        if (m_DataType == 3)
        {
            e = -e;
            n = -n;
        }
    }
    else
    {
        ok = GeographicToGridByType(latitude, longitude, terms, e, n, conv, k);
    }
    if (!ok || !std::isfinite(e) || !std::isfinite(n))
    {
        ok = false;
        e = n = conv = 0.0;
        k = m_ScaleFactor;
    }
    else if (conv > kPi)
        conv = kPi;
    else if (conv < -kPi)
        conv = -kPi;
    if (easting)
        *easting = e;
    if (northing)
        *northing = n;
    if (convergence)
        *convergence = conv;
    if (scale)
        *scale = k;
    return ok;
}

// ---------------------------------------------------------------------------------------
// User projection files and settings
// ---------------------------------------------------------------------------------------

struct CProjection::FileContents
{
    CString name;
    CString country;
    CString spheroidName;
    CString spheroidCountry;
    int32_t type;
    int32_t method;
    double values[7]; // phi0, lambda0, FE, FN, k0, parallel 1, parallel 2
};

bool CProjection::ReadFileContents(const char* path, FileContents& contents)
{
    CUserFile file;
    char block[PRJ_BLOCK_SIZE];
    if (!file.Read(path) || !file.ReadLine(contents.name) || !file.ReadLine(contents.country) ||
        !file.ReadLine(contents.spheroidName) || !file.ReadLine(contents.spheroidCountry) ||
        !file.ReadBytes(block, sizeof(block)))
        return false;
    std::memcpy(&contents.type, block, 4);
    std::memcpy(&contents.method, block + 4, 4);
    std::memcpy(contents.values, block + 8, sizeof(contents.values));
    if (contents.type < 0 || contents.type >= TYPE_COUNT)
        return false;
    for (double v : contents.values)
    {
        if (!std::isfinite(v))
            return false;
    }
    return true;
}

bool CProjection::LoadFile(const char* path)
{
    m_OriginLatitude = 0.0;
    m_OriginLongitude = 0.0;
    m_FalseEasting = 0.0;
    m_FalseNorthing = 0.0;
    m_ScaleFactor = 1.0;
    ComputeConstants();
    FileContents contents;
    if (!ReadFileContents(path, contents))
        return false;
    if (m_pSpheroid)
        m_pSpheroid->FindByName(contents.spheroidName, contents.spheroidCountry);
    m_FileName = GetFileTitleFromPath(path);
    if (contents.name.IsEmpty() && contents.country.IsEmpty())
        contents.name = m_FileName;
    m_Name = contents.name;
    m_Country = contents.country;
    m_DataType = contents.type;
    m_Method = contents.method;
    m_OriginLatitude = contents.values[0];
    m_OriginLongitude = contents.values[1];
    m_FalseEasting = contents.values[2];
    m_FalseNorthing = contents.values[3];
    m_ScaleFactor = contents.values[4];
    m_Parallel1 = contents.values[5];
    m_Parallel2 = contents.values[6];
    ComputeConstants();
    return true;
}

int CProjection::ReadFileType(const char* path)
{
    FileContents contents;
    return ReadFileContents(path, contents) ? contents.type : -1;
}

CString CProjection::FindUserFile(int type, int index)
{
    const int position = index - EntryCount(type);
    CString folder;
    if (position < 0 || !GetGlobalDataFolder(folder))
        return CString();
    CString pattern;
    pattern.Format("%s*.%s", folder.GetString(), "PRJ");
    CFileFind finder;
    BOOL more = finder.FindFile(pattern);
    int count = 0;
    while (more)
    {
        more = finder.FindNextFile();
        if (finder.IsDirectory() || ReadFileType(finder.GetFilePath()) != type)
            continue;
        if (count++ == position)
            return finder.GetFilePath();
    }
    return CString();
}

bool CProjection::SelectZoneOrFile()
{
    if (SetZone(m_Zone, m_DataType, m_Method))
    {
        m_FileName.Empty();
        return true;
    }
    const int zone = m_Zone;
    const CString path = FindUserFile(m_DataType, zone);
    const bool loaded = !path.IsEmpty() && LoadFile(path);
    m_Zone = zone;
    return loaded;
}

bool CProjection::FindByName()
{
    return FindByName(nullptr, nullptr, m_DataType, m_Method, m_pSpheroid);
}

bool CProjection::FindByName(const char* name, const char* country, int type, int method, CSpheroid* spheroid)
{
    const CString wantName = name ? CString(name) : m_Name;
    const CString wantCountry = country ? CString(country) : m_Country;
    if (!spheroid)
        spheroid = m_pSpheroid;
    // The walk selects entries on a spheroid of its own: SetZone and the file loader change
    // the spheroid they are given, and the caller's must stay as it is.
    CSpheroid work;
    if (spheroid)
        work = *spheroid;
    m_pSpheroid = &work;
    bool found = FindBuiltInOrFile(wantName, wantCountry, type, method);
    if (found && spheroid && !work.IsSame(*spheroid))
        found = false;
    m_pSpheroid = spheroid;
    if (!found)
    {
        SetNames(wantName, wantCountry);
        m_DataType = type;
        m_Method = method;
        m_OriginLatitude = 0.0;
        m_OriginLongitude = 0.0;
        m_FalseEasting = 0.0;
        m_FalseNorthing = 0.0;
        m_ScaleFactor = 1.0;
    }
    ComputeConstants();
    return found;
}

bool CProjection::FindBuiltInOrFile(const CString& name, const CString& country, int type, int method)
{
    if (type == 0)
        return name.GetLength() > 10 && SetZone(std::atoi(name.GetString() + 10), 0, method);
    if (type == 13)
    {
        int utmZone = country.GetLength() > 10 ? std::atoi(country.GetString() + 10) : 0;
        if (utmZone < 31 || utmZone > 35)
            utmZone = 32;
        for (int entry = 0; entry < 8; ++entry)
        {
            if (SetZone(entry, 13, utmZone) && m_Name.CompareNoCase(name) == 0)
                return true;
        }
        return false;
    }
    if (type < 1 || type >= TYPE_COUNT)
        return false;
    // Every entry: one listed without a published definition refuses SetZone and is skipped.
    for (int entry = 0; entry < ZoneTableSize(type); ++entry)
    {
        if (SetZone(entry, type, 0) && m_Name.CompareNoCase(name) == 0 &&
            m_Country.CompareNoCase(country) == 0)
            return true;
    }
    CString folder;
    if (!GetGlobalDataFolder(folder))
        return false;
    CString pattern;
    pattern.Format("%s*.%s", folder.GetString(), "PRJ");
    CFileFind finder;
    BOOL more = finder.FindFile(pattern);
    int position = EntryCount(type);
    while (more)
    {
        more = finder.FindNextFile();
        if (finder.IsDirectory() || ReadFileType(finder.GetFilePath()) != type)
            continue;
        const int zone = position++;
        if (LoadFile(finder.GetFilePath()) && m_Name.CompareNoCase(name) == 0 &&
            m_Country.CompareNoCase(country) == 0)
        {
            m_Zone = zone;
            return true;
        }
    }
    return false;
}

bool CProjection::MatchSpheroid()
{
    if (m_DataType == 0 || !m_pSpheroid)
        return true;
    // The zone's own spheroid, found on a copy so that this projection is left alone.
    CSpheroid own;
    CProjection probe;
    probe.m_pSpheroid = &own;
    probe.m_Zone = m_Zone;
    probe.m_DataType = m_DataType;
    probe.m_Method = m_Method;
    if (!probe.SelectZoneOrFile() || own.IsSame(*m_pSpheroid))
        return true;
    for (int entry = 0; entry < ZoneTableSize(m_DataType); ++entry)
    {
        if (probe.SetZone(entry, m_DataType, 0) && own.IsSame(*m_pSpheroid))
        {
            SetZone(entry, m_DataType, 0);
            return false;
        }
    }
    SetZone(31, 0, 0);
    return false;
}

bool CProjection::SaveSettings(const char* suffix) const
{
    CString title("Projection");
    if (suffix && *suffix)
        title.Format("Projection %s", suffix);
    // The old settings stay whole: the new file replaces them only when closed.
    const bool saved = CConfigFile::WriteSettingsFile(title, [this](CConfigFile& file) {
        file.WriteText("Name", m_Name);
        file.WriteText("Country", m_Country);
        file.WriteInt("Data Type", m_DataType);
        file.WriteInt("Method", m_Method);
    });
    if (!saved)
        return false;
    return !m_pSpheroid || m_pSpheroid->SaveSettings(suffix);
}

bool CProjection::LoadSettings(const char* suffix)
{
    CString title("Projection");
    if (suffix && *suffix)
        title.Format("Projection %s", suffix);
    CString name = UtmZoneName(31);
    CString country("North of Equator");
    int type = 0;
    int method = 0;
    CConfigFile::ReadSettingsFile(title, [&](CConfigFile& file) {
        name = file.ReadText("Name", name);
        country = file.ReadText("Country", country);
        type = file.ReadInt("Data Type", 0);
        method = file.ReadInt("Method", 0);
    });
    if (m_pSpheroid)
        m_pSpheroid->LoadSettings(suffix);
    if (FindByName(name, country, type, method, m_pSpheroid))
        return true;
    // A grid that no longer exists, or not on this spheroid: the default grid.
    SetZone(31, 0, 0);
    return false;
}

// Transverse Mercator by Redfearn's series, carried to the eighth power of the longitude
// difference as published in full (J.C.B. Redfearn, "Transverse Mercator formulae", Empire
// Survey Review 9(69), 1948; in the notation of the Geocentric Datum of Australia Technical
// Manual, with psi = nu/rho and t = tan(phi)). Against the exact projection (Lee; Karney,
// "Transverse Mercator with an accuracy of a few nanometers", J. Geodesy 85, 2011) positions
// agree within 0.05 mm, convergence within 1e-6" and scale within 1e-9 out to 3.5 degrees
// from the central meridian; 0.5 mm at 6 degrees; 15 mm at 9 degrees, kilometres at 40. So
// beyond 5 degrees (forward: of longitude; inverse: of x / cos of the footpoint latitude)
// Krueger's series in the third flattening takes over (projections/KrugerSeries.h). The series written as
// nested polynomials in G = (omega cos phi)^2 (forward) and x^2 (inverse), and divided by
// constant reciprocals, cost no trigonometry beyond the sine and cosine of the latitude.
bool CProjection::TransverseMercatorForward(double latitude, double longitude, const PointTerms& p,
                                            double& easting, double& northing, double& convergence,
                                            double& scale) const
{
    const CSpheroid& sph = *m_pSpheroid;
    const double k0 = m_ScaleFactor;
    const double omega = WrapLongitude(longitude - m_OriginLongitude);
    if (std::fabs(omega) > kRedfearnLimit)
        return KrugerForward(latitude, omega, easting, northing, convergence, scale);
    const double s = p.sinLat;
    const double c = p.cosLat;
    const double t2 = p.tanLat * p.tanLat;
    const double t4 = t2 * t2;
    const double t6 = t4 * t2;
    const double psi = p.nu / p.rho;
    const double psi2 = psi * psi;
    const double psi3 = psi2 * psi;
    const double psi4 = psi2 * psi2;
    const double g = omega * omega * c * c;
    const double m = sph.MeridionalArc(latitude, s, c);

    const double n2 = (4.0 * psi2 + psi - t2) * (1.0 / 24.0);
    const double n3 = (8.0 * psi4 * (11.0 - 24.0 * t2) - 28.0 * psi3 * (1.0 - 6.0 * t2) +
                       psi2 * (1.0 - 32.0 * t2) - 2.0 * psi * t2 + t4) *
                      (1.0 / 720.0);
    const double n4 = (1385.0 - 3111.0 * t2 + 543.0 * t4 - t6) * (1.0 / 40320.0);
    northing = k0 * (m - m_M0 + omega * omega * p.nu * s * c * (0.5 + g * (n2 + g * (n3 + g * n4)))) +
               m_FalseNorthing;

    const double e2 = (psi - t2) * (1.0 / 6.0);
    const double e3 =
        (4.0 * psi3 * (1.0 - 6.0 * t2) + psi2 * (1.0 + 8.0 * t2) - 2.0 * psi * t2 + t4) * (1.0 / 120.0);
    const double e4 = (61.0 - 479.0 * t2 + 179.0 * t4 - t6) * (1.0 / 5040.0);
    easting = k0 * omega * p.nu * c * (1.0 + g * (e2 + g * (e3 + g * e4))) + m_FalseEasting;

    const double c2 = (2.0 * psi2 - psi) * (1.0 / 3.0);
    const double c3 =
        (psi4 * (11.0 - 24.0 * t2) - psi3 * (11.0 - 36.0 * t2) + 2.0 * psi2 * (1.0 - 7.0 * t2) + psi * t2) *
        (1.0 / 15.0);
    const double c4 = (17.0 - 26.0 * t2 + 2.0 * t4) * (1.0 / 315.0);
    convergence = omega * s * (1.0 + g * (c2 + g * (c3 + g * c4)));

    const double k2 = 0.5 * psi;
    const double k3 =
        (4.0 * psi3 * (1.0 - 6.0 * t2) + psi2 * (1.0 + 24.0 * t2) - 4.0 * psi * t2) * (1.0 / 24.0);
    const double k4 = (61.0 - 148.0 * t2 + 16.0 * t4) * (1.0 / 720.0);
    scale = k0 * (1.0 + g * (k2 + g * (k3 + g * k4)));
    return true;
}

bool CProjection::TransverseMercatorInverse(double easting, double northing, double& latitude,
                                            double& longitude, double& convergence, double& scale) const
{
    const CSpheroid& sph = *m_pSpheroid;
    const double k0 = m_ScaleFactor;
    const double arc = (northing - m_FalseNorthing) * (1.0 / k0) + m_M0;
    double foot = 0.0, s = 0.0, c = 1.0;
    // The footpoint series is within 1e-13 rad (under a micrometre) of the latitude whose
    // meridian arc this is: no iteration can improve on that at the series' own accuracy.
    if (!(arc == 0.0 && m_FalseNorthing == 0.0))
        foot = sph.FootpointLatitude(arc, &s, &c);
    if (!(c > 0.0))
        return KrugerInverse(easting, northing, latitude, longitude, convergence, scale);
    // Divisions are the slow steps here: 1/cos serves t and x / cos, and x = E' / (k0 nu) is
    // E' sqrt(w) / (k0 a), with w = 1 - e^2 sin^2 phi.
    const double secant = 1.0 / c;
    const double t = s * secant;
    const double u = t * t;
    const double w = 1.0 - sph.m_E2 * s * s;
    const double psi = w * sph.m_OnePlusEp2; // nu / rho
    const double x = (easting - m_FalseEasting) * std::sqrt(w) / (k0 * sph.m_SemiMajor);
    if (std::fabs(x) > kRedfearnLimit * c)
        return KrugerInverse(easting, northing, latitude, longitude, convergence, scale);
    const double x2 = x * x;

    // Each coefficient is a polynomial in psi whose coefficients are polynomials in u = t^2,
    // and each series a polynomial in x^2: all summed in pairs of terms, then pairs of pairs
    // (Estrin's scheme), so that the conversion waits on a few steps rather than on a chain of
    // one per term.
    const double psi2 = psi * psi;
    const double psi4 = psi2 * psi2;
    const double x4 = x2 * x2;
    const double u2 = u * u;

    const double p4 = (psi * (4.0 * psi - 9.0 * (1.0 - u)) - 12.0 * u) * (1.0 / 24.0);
    const double p6 = (360.0 * u2 + (900.0 * u - 540.0 * u2) * psi) +
                      psi2 * ((225.0 - 1470.0 * u + 225.0 * u2) - (252.0 - 852.0 * u) * psi) +
                      psi4 * (88.0 - 192.0 * u);
    const double p8 = -((1385.0 + 3633.0 * u) + u2 * (4095.0 + 1575.0 * u)) * (1.0 / 40320.0);
    latitude = foot - t * psi * x2 * ((0.5 + x2 * p4) + x4 * (p6 * (1.0 / 720.0) + x2 * p8));

    const double l3 = -(psi + 2.0 * u) * (1.0 / 6.0);
    const double l5 = (24.0 * u2 + 72.0 * u * psi) + psi2 * ((9.0 - 68.0 * u) + (24.0 * u - 4.0) * psi);
    const double l7 = -((61.0 + 662.0 * u) + u2 * (1320.0 + 720.0 * u)) * (1.0 / 5040.0);
    longitude = WrapLongitude(m_OriginLongitude +
                              (x * secant) * ((1.0 + x2 * l3) + x4 * (l5 * (1.0 / 120.0) + x2 * l7)));

    // The x^3 term is (2 psi^2 - 3 psi - t^2)/3: on a sphere it reduces to -(1 + t^2)/3, the
    // series of atan(t tanh x).
    const double c3 = (psi * (2.0 * psi - 3.0) - u) * (1.0 / 3.0);
    const double c5 = (3.0 * u2 + 30.0 * u * psi) + psi2 * ((15.0 - 70.0 * u) - (24.0 - 69.0 * u) * psi) +
                      psi4 * (11.0 - 24.0 * u);
    const double c7 = -((17.0 + 77.0 * u) + u2 * (105.0 + 45.0 * u)) * (1.0 / 315.0);
    convergence = x * t * ((1.0 + x2 * c3) + x4 * (c5 * (1.0 / 15.0) + x2 * c7));

    const double k4 = psi * ((-24.0 * u - (3.0 - 48.0 * u) * psi) + (4.0 - 24.0 * u) * psi2) * (1.0 / 24.0);
    scale = k0 * ((1.0 + x2 * (0.5 * psi)) + x4 * (k4 + x2 * (1.0 / 720.0)));
    return true;
}

// Far from the central meridian: Krueger's series; the false northing counts from the origin
// latitude on the same series, so the two branches meet within 0.2 mm at their border.
bool CProjection::KrugerForward(double latitude, double omega, double& easting, double& northing,
                                double& convergence, double& scale) const
{
    const CKrugerSeries series(*m_pSpheroid);
    double xi, eta, xi0, eta0, c0, k0;
    if (!series.Forward(latitude, omega, xi, eta, convergence, scale) ||
        !series.Forward(m_OriginLatitude, 0.0, xi0, eta0, c0, k0))
        return false;
    const double a = series.RectifyingRadius() * m_ScaleFactor;
    easting = m_FalseEasting + a * eta;
    northing = m_FalseNorthing + a * (xi - xi0);
    scale *= m_ScaleFactor;
    return true;
}

bool CProjection::KrugerInverse(double easting, double northing, double& latitude, double& longitude,
                                double& convergence, double& scale) const
{
    const CKrugerSeries series(*m_pSpheroid);
    double xi0, eta0, c0, k0, omega;
    if (!series.Forward(m_OriginLatitude, 0.0, xi0, eta0, c0, k0))
        return false;
    const double a = series.RectifyingRadius() * m_ScaleFactor;
    if (!series.Inverse((northing - m_FalseNorthing) / a + xi0, (easting - m_FalseEasting) / a, latitude, omega,
                        convergence, scale))
        return false;
    longitude = WrapLongitude(m_OriginLongitude + omega);
    scale *= m_ScaleFactor;
    return true;
}
