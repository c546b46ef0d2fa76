/*
 * Holds a spherical-harmonic field model in fixed 13 by 13 coefficient tables and evaluates it at
 * a point and date. The tables come from the built-in rows or from coefficient text: LoadCof
 * gathers a file's lines, and ParseCof checks them into local tables, copying them into the
 * members only once everything passes, so a refused file leaves the previous model in place.
 * Compute converts the position to geocentric form and builds the Legendre tables once. It then
 * runs the same synthesis twice, for the date's coefficients and for their rates, rotates both
 * results back to the geodetic frame and derives the angles, intensities and their yearly change.
 * Static helpers convert dates and give the grid convergence behind the grid variation.
 */
#include "outside/deklino/MagneticModel.h"

#include "foundation/Folders.h"
#include "foundation/TextLines.h"
#include "geodesy/Projection.h"
#include "platform/core/Exception.h"
#include "outside/deklino/Wmm2025.h"

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>

namespace
{
constexpr double kHalfTurnRadians = 3.14159265358979323846;
// WGS84, kilometres.
constexpr double kSemiMajorKm = 6378.137;
constexpr double kFlattening = 1.0 / 298.257223563;
// The first eccentricity squared, f(2 - f).
constexpr double kE2 = kFlattening * (2.0 - kFlattening);
// The model's reference radius, kilometres.
constexpr double kReferenceRadiusKm = 6371.2;
// Coefficient files larger than this are no model of degree 12.
constexpr ULONGLONG kMaxCofBytes = 1 << 20;

// Only the lower triangle m <= n of each table is used; the rest stays zero.
constexpr int N = CMagneticModel::MAX_DEGREE;
using Table = double[N + 1][N + 1];

// Shifts by whole turns into [-pi, pi]; for example 3.5 pi becomes 1.5 pi and then -0.5 pi.
double Wrap(double angle)
{
    while (angle > kHalfTurnRadians)
        angle -= 2.0 * kHalfTurnRadians;
    while (angle < -kHalfTurnRadians)
        angle += 2.0 * kHalfTurnRadians;
    return angle;
}

bool IsLeapYear(int year)
{
    // Gregorian rule: 2000 is a leap year, 2100 is not.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month)
{
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month must be 1 to 12; the callers below keep it there.
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

// Schmidt semi-normalised associated Legendre functions P[n][m](cos theta) and their
// derivatives in theta, by the recursions that stay normalised at every step (so no factorial
// of degree 12 is ever formed).
void Legendre(double cosT, double sinT, int degree, Table& p, Table& dp)
{
    p[0][0] = 1.0;
    dp[0][0] = 0.0;
    if (degree < 1)
        return;
    // Degree 1 is seeded directly, so the recursion for degree n can read rows n-1 and n-2.
    p[1][0] = cosT;
    dp[1][0] = -sinT;
    p[1][1] = sinT;
    dp[1][1] = cosT;
    for (int n = 2; n <= degree; ++n)
    {
        // The diagonal comes from the previous diagonal; for n = 2 the factor is sqrt(3/4), so P22
        // = 0.866 sin^2 theta.
        const double diagonal = std::sqrt((2.0 * n - 1.0) / (2.0 * n));
        p[n][n] = diagonal * sinT * p[n - 1][n - 1];
        dp[n][n] = diagonal * (cosT * p[n - 1][n - 1] + sinT * dp[n - 1][n - 1]);
        const double next = std::sqrt(2.0 * n - 1.0);
        // The first off-diagonal comes from the previous diagonal, because row n-2 has no entry at
        // order n-1.
        p[n][n - 1] = next * cosT * p[n - 1][n - 1];
        dp[n][n - 1] = next * (cosT * dp[n - 1][n - 1] - sinT * p[n - 1][n - 1]);
        for (int m = 0; m <= n - 2; ++m)
        {
            const double a = 2.0 * n - 1.0;
            // With m <= n-2, both square roots have positive arguments, so c is never zero.
            const double b = std::sqrt(static_cast<double>((n - 1) * (n - 1) - m * m));
            const double c = std::sqrt(static_cast<double>(n * n - m * m));
            p[n][m] = (a * cosT * p[n - 1][m] - b * p[n - 2][m]) / c;
            dp[n][m] = (a * (cosT * dp[n - 1][m] - sinT * p[n - 1][m]) - b * dp[n - 2][m]) / c;
        }
    }
}

struct Vector
{
    double north;
    double east;
    double down;
};

// The geocentric north, east and down components of the field of one coefficient set (the
// main field, or its rates) from the potential's gradient.
Vector Synthesis(const Table& g, const Table& h, int degree, double ratio, double sinT, const Table& p,
                 const Table& dp, const double* cosM, const double* sinM)
{
    Vector v{0.0, 0.0, 0.0};
    // Each degree multiplies in one more ratio before use, so degree 1 is weighted by ratio^3 and
    // degree n by ratio^(n+2).
    double scale = ratio * ratio; // (a/r)^(n+2), n = 0
    for (int n = 1; n <= degree; ++n)
    {
        scale *= ratio;
        for (int m = 0; m <= n; ++m)
        {
            const double cosTerm = g[n][m] * cosM[m] + h[n][m] * sinM[m];
            const double sinTerm = g[n][m] * sinM[m] - h[n][m] * cosM[m];
            // North comes from the colatitude derivative, east from the longitude derivative and
            // down from the radial derivative, which brings in the factor n+1.
            v.north += scale * cosTerm * dp[n][m];
            v.east += scale * m * sinTerm * p[n][m];
            v.down -= scale * (n + 1) * cosTerm * p[n][m];
        }
    }
    // This is the only division by sin(theta); Compute keeps theta off the poles so that it stays
    // finite.
    v.east /= sinT;
    return v;
}

// From the geocentric frame to the geodetic one: a turn about the east axis by the difference
// of the two latitudes.
Vector ToGeodetic(const Vector& v, double cosPsi, double sinPsi)
{
    // The east component is the axis of the turn, so it passes through unchanged.
    return {v.north * cosPsi - v.down * sinPsi, v.east, v.north * sinPsi + v.down * cosPsi};
}

bool ReadNumber(std::istringstream& in, double& value)
{
    std::string token;
    if (!(in >> token))
        return false;
    const char* begin = token.c_str();
    char* end = nullptr;
    value = std::strtod(begin, &end);
    // The token must be one whole finite number: "12x", an empty parse, and infinities or NaN are
    // refused.
    return end != begin && *end == '\0' && std::isfinite(value);
}
} // namespace

CMagneticModel::CMagneticModel()
{
    LoadBuiltIn();
}

void CMagneticModel::LoadBuiltIn()
{
    m_strName = WMM2025_NAME;
    m_strReleaseDate = WMM2025_RELEASE_DATE;
    m_dEpoch = WMM2025_EPOCH;
    m_nDegree = 0;
    // Only the listed entries are written; every other entry keeps the zero from the member
    // initialisers, and the degree is the largest n among the rows.
    for (const WMM_COEFFICIENT_ROW& row : g_Wmm2025)
    {
        m_g[row.n][row.m] = row.g;
        m_h[row.n][row.m] = row.h;
        m_gRate[row.n][row.m] = row.gRate;
        m_hRate[row.n][row.m] = row.hRate;
        if (row.n > m_nDegree)
            m_nDegree = row.n;
    }
}

CMagneticModel CMagneticModel::Installed()
{
    CMagneticModel model;
    CString path = GetSettingsFolder() + INSTALLED_COF_NAME;
    // The result is ignored on purpose: a refused file leaves the built-in model, since ParseCof
    // commits only on success, and keeps any refusal text.
    model.LoadCof(path);
    return model;
}

bool CMagneticModel::LoadCof(const char* path)
{
    // Cleared first so that GetRefusal reports only this call; only an Open failure sets it.
    m_strRefusal.Empty();
    if (path == nullptr || *path == '\0')
        return false;
    CTextLines file;
    if (!file.Open(path))
    {
        m_strRefusal = file.GetRefusal();
        return false;
    }
    CString text;
    CString line;
    while (file.ReadLine(line))
    {
        // Reading stops once the text would pass 1 MiB (1,048,576 bytes), counting each line's
        // added newline; no refusal text is set.
        if (static_cast<ULONGLONG>(text.GetLength()) + line.GetLength() + 1 > kMaxCofBytes)
            return false;
        text += line;
        text += '\n';
    }
    if (file.Failed())
        return false;
    return ParseCof(text);
}

bool CMagneticModel::ParseCof(const char* text)
{
    if (text == nullptr)
        return false;
    std::istringstream lines(text);
    std::string line;
    // The header: epoch, name, release date.
    double epoch = 0.0;
    std::string name, released;
    bool header = false;
    // The header is the first non-blank line; the epoch and name are required, while a missing
    // release date leaves it empty.
    while (!header && std::getline(lines, line))
    {
        std::istringstream fields(line);
        // Skipping whitespace and reaching the end means the line held nothing else.
        if (!(fields >> std::ws) || fields.eof())
            continue; // blank line
        if (!ReadNumber(fields, epoch) || !(fields >> name))
            return false;
        fields >> released;
        header = true;
    }
    // Epochs outside 1900 to 2200 are not accepted as a model.
    if (!header || epoch < 1900.0 || epoch > 2200.0)
        return false;

    // Parsing fills locals only, so any failing line leaves the members untouched.
    Table g = {}, h = {}, gRate = {}, hRate = {};
    bool seen[N + 1][N + 1] = {};
    int degree = 0;
    while (std::getline(lines, line))
    {
        std::istringstream fields(line);
        if (!(fields >> std::ws) || fields.eof())
            continue;
        // Any line whose first non-blank characters are "9999" ends the table, so a row of many
        // nines also qualifies.
        if (line.find_first_not_of(" \t\r") != std::string::npos &&
            line.compare(line.find_first_not_of(" \t\r"), 4, "9999") == 0)
            break; // the end mark
        // Exactly six numbers are required; a seventh token is refused below.
        double values[6];
        for (double& value : values)
            if (!ReadNumber(fields, value))
                return false;
        std::string extra;
        if (fields >> extra)
            return false;
        const int n = static_cast<int>(values[0]);
        const int m = static_cast<int>(values[1]);
        // n and m must be whole ("1.0" is accepted, "1.5" is not), 1 <= n <= 12, 0 <= m <= n, and
        // each pair may appear only once.
        if (values[0] != n || values[1] != m || n < 1 || n > N || m < 0 || m > n || seen[n][m])
            return false;
        seen[n][m] = true;
        g[n][m] = values[2];
        h[n][m] = values[3];
        gRate[n][m] = values[4];
        hRate[n][m] = values[5];
        if (n > degree)
            degree = n;
    }
    if (degree < 1)
        return false;
    // Every order of every degree up to the highest one read must be present; a degree-1 file
    // needs both "1 0" and "1 1".
    for (int n = 1; n <= degree; ++n)
        for (int m = 0; m <= n; ++m)
            if (!seen[n][m])
                return false;

    m_strName = name.c_str();
    m_strReleaseDate = released.c_str();
    m_dEpoch = epoch;
    m_nDegree = degree;
    // The whole tables are copied, so entries above the new degree from an older model become
    // zero.
    for (int n = 0; n <= N; ++n)
        for (int m = 0; m <= N; ++m)
        {
            m_g[n][m] = g[n][m];
            m_h[n][m] = h[n][m];
            m_gRate[n][m] = gRate[n][m];
            m_hRate[n][m] = hRate[n][m];
        }
    return true;
}

bool CMagneticModel::IsValidYear(double decimalYear) const
{
    // Half-open: a model with epoch 2025.0 accepts 2029.999 but not 2030.0.
    return decimalYear >= GetValidFrom() && decimalYear < GetValidTo();
}

double CMagneticModel::GetG(int n, int m) const
{
    return n >= 0 && n <= m_nDegree && m >= 0 && m <= n ? m_g[n][m] : 0.0;
}

double CMagneticModel::GetH(int n, int m) const
{
    return n >= 0 && n <= m_nDegree && m >= 0 && m <= n ? m_h[n][m] : 0.0;
}

double CMagneticModel::GetGRate(int n, int m) const
{
    return n >= 0 && n <= m_nDegree && m >= 0 && m <= n ? m_gRate[n][m] : 0.0;
}

double CMagneticModel::GetHRate(int n, int m) const
{
    return n >= 0 && n <= m_nDegree && m >= 0 && m <= n ? m_hRate[n][m] : 0.0;
}

MagneticFieldDef CMagneticModel::Compute(double latitude, double longitude, double height,
                                         double decimalYear) const
{
    // Geodetic to geocentric spherical co-ordinates.
    const double heightKm = height / 1000.0;
    const double sinLat = std::sin(latitude);
    const double cosLat = std::cos(latitude);
    // rc is the prime vertical radius of curvature; xp and zp are the point's distances from the
    // axis and from the equatorial plane, in kilometres like the radii.
    const double rc = kSemiMajorKm / std::sqrt(1.0 - kE2 * sinLat * sinLat);
    const double xp = (rc + heightKm) * cosLat;
    const double zp = (rc * (1.0 - kE2) + heightKm) * sinLat;
    const double r = std::sqrt(xp * xp + zp * zp);
    const double geocentricLatitude = std::atan2(zp, xp);

    // Colatitude kept off the poles, where the east component's 1/sin(theta) has only a limit:
    // the field there comes out as seen along the meridian of the given longitude.
    double theta = kHalfTurnRadians / 2.0 - geocentricLatitude;
    // A clamp of 1e-9 rad moves the point negligibly while keeping sinT from reaching zero.
    const double poleGap = 1e-9;
    if (theta < poleGap)
        theta = poleGap;
    else if (theta > kHalfTurnRadians - poleGap)
        theta = kHalfTurnRadians - poleGap;
    const double cosT = std::cos(theta);
    const double sinT = std::sin(theta);

    Table p = {}, dp = {};
    // Tables are filled up to the model's degree; higher entries stay zero and are never read.
    Legendre(cosT, sinT, m_nDegree, p, dp);
    double cosM[N + 1], sinM[N + 1];
    for (int m = 0; m <= N; ++m)
    {
        cosM[m] = std::cos(m * longitude);
        sinM[m] = std::sin(m * longitude);
    }

    // dt is negative before the epoch; dates are extrapolated linearly without any validity check.
    const double dt = decimalYear - m_dEpoch;
    Table g = {}, h = {};
    for (int n = 1; n <= m_nDegree; ++n)
        for (int m = 0; m <= n; ++m)
        {
            g[n][m] = m_g[n][m] + dt * m_gRate[n][m];
            h[n][m] = m_h[n][m] + dt * m_hRate[n][m];
        }

    const double ratio = kReferenceRadiusKm / r;
    // psi is the geocentric latitude (taken from the clamped theta) minus the geodetic latitude,
    // and it drives the rotation back to the geodetic frame.
    const double psi = (kHalfTurnRadians / 2.0 - theta) - latitude;
    const double cosPsi = std::cos(psi);
    const double sinPsi = std::sin(psi);
    const Vector field =
        ToGeodetic(Synthesis(g, h, m_nDegree, ratio, sinT, p, dp, cosM, sinM), cosPsi, sinPsi);
    // The field is linear in the coefficients, so the rate coefficients through the same geometry
    // give the yearly change of each component.
    const Vector rate =
        ToGeodetic(Synthesis(m_gRate, m_hRate, m_nDegree, ratio, sinT, p, dp, cosM, sinM), cosPsi, sinPsi);

    MagneticFieldDef result;
    result.dNorth = field.north;
    result.dEast = field.east;
    result.dDown = field.down;
    result.dHorizontal = std::hypot(field.north, field.east);
    result.dTotal = std::hypot(result.dHorizontal, field.down);
    result.dDeclination = std::atan2(field.east, field.north);
    result.dInclination = std::atan2(field.down, result.dHorizontal);
    // For example, at 80 S 120 W the south polar convergence is +120 degrees, so a declination of
    // 68.78 gives -51.22 degrees.
    result.dGridVariation = Wrap(result.dDeclination - GridConvergence(latitude, longitude));

    result.dNorthRate = rate.north;
    result.dEastRate = rate.east;
    result.dDownRate = rate.down;
    const double h2 = result.dHorizontal * result.dHorizontal;
    const double f2 = result.dTotal * result.dTotal;
    // These are the derivatives of H and of atan2(Y, X); when H is zero the rates stay 0 rather
    // than dividing by zero.
    if (result.dHorizontal > 0.0)
    {
        result.dHorizontalRate = (field.north * rate.north + field.east * rate.east) / result.dHorizontal;
        result.dDeclinationRate = (field.north * rate.east - field.east * rate.north) / h2;
    }
    if (result.dTotal > 0.0)
    {
        result.dTotalRate =
            (field.north * rate.north + field.east * rate.east + field.down * rate.down) / result.dTotal;
        // This relies on dHorizontalRate having been set above, so these two steps must stay in
        // this order.
        result.dInclinationRate = (result.dHorizontal * rate.down - field.down * result.dHorizontalRate) / f2;
    }
    return result;
}

double CMagneticModel::DecimalYear(int year, int month, int day)
{
    // Impossible dates give 0.0. As an example, 1 Jul 2026 is day 182, giving 2026 + 181/365 =
    // 2026.4959.
    if (month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
        return 0.0;
    int dayOfYear = day;
    for (int m = 1; m < month; ++m)
        dayOfYear += DaysInMonth(year, m);
    return year + (dayOfYear - 1) / (IsLeapYear(year) ? 366.0 : 365.0);
}

void CMagneticModel::DateOfDecimalYear(double decimalYear, int& year, int& month, int& day)
{
    year = static_cast<int>(std::floor(decimalYear));
    const int daysInYear = IsLeapYear(year) ? 366 : 365;
    // A hair above the day's start so that DecimalYear's own values come back to their day.
    int dayOfYear = static_cast<int>(std::floor((decimalYear - year) * daysInYear + 1e-6)) + 1;
    // A value a hair below the end of a year can round up to one day too many; the clamp keeps it
    // on 31 Dec.
    if (dayOfYear > daysInYear)
        dayOfYear = daysInYear;
    month = 1;
    // The month < 12 bound keeps DaysInMonth's index in range, so any leftover days stay in
    // December.
    while (month < 12 && dayOfYear > DaysInMonth(year, month))
        dayOfYear -= DaysInMonth(year, month++);
    day = dayOfYear;
}

double CMagneticModel::GridConvergence(double latitude, double longitude)
{
    const double poleward = POLAR_GRID_LATITUDE * kHalfTurnRadians / 180.0;
    // On the polar grids, grid north follows the meridian of longitude 0, so the convergence is
    // the longitude itself in the north and its negation in the south.
    if (latitude > poleward)
        return Wrap(longitude);
    if (latitude < -poleward)
        return -Wrap(longitude);
    // Transverse Mercator convergence on the ellipsoid (the series of the Ordnance Survey's
    // and Snyder's forms, to the fifth power of the longitude difference).
    const int zone = CProjection::UtmZoneFromLongitude(Wrap(longitude));
    // Wrapping keeps dl small for zones that border 180 degrees.
    const double dl = Wrap(longitude - CProjection::UtmCentralLongitude(zone));
    const double sinLat = std::sin(latitude);
    const double cosLat = std::cos(latitude);
    const double tanLat = std::tan(latitude);
    // eta2 is the second eccentricity squared times cos^2, and c2 is (dl cos)^2, the series
    // variable.
    const double eta2 = kE2 / (1.0 - kE2) * cosLat * cosLat;
    const double c2 = dl * dl * cosLat * cosLat;
    return dl * sinLat *
           (1.0 + c2 / 3.0 * (1.0 + 3.0 * eta2 + 2.0 * eta2 * eta2) +
            c2 * c2 / 15.0 * (2.0 - tanLat * tanLat));
}
