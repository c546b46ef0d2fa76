#include "calibration/GridOnGrid.h"

#include "calibration/CalibrationSettings.h"
#include "calibration/LeastSquares.h"
#include "calibration/LineFit.h"
#include "features/GridValueCheck.h"
#include "foundation/ConfigFile.h"
#include "platform/core/FigureText.h"

#include <Eigen/Dense>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <vector>

const char CGridOnGrid::kSettingsName[] = "Grid On Grid";

namespace
{
const char* const kGridOnGridSettingsName = CGridOnGrid::kSettingsName;
const double kGridDegreesPerRadian = 180.0 / M_PI;
// A normal matrix whose determinant is this small against the product of its diagonal is
// taken as singular: the points do not fix the model, and a solution from it would be noise.
const double kSingularRatio = 1e-12;

struct Centroid
{
    double x = 0, y = 0, e = 0, n = 0;
};

Centroid CentroidOf(const std::vector<GridOnGridDef>& pairs)
{
    Centroid c;
    for (const GridOnGridDef& p : pairs)
    {
        c.x += p.EastingA;
        c.y += p.NorthingA;
        c.e += p.EastingB;
        c.n += p.NorthingB;
    }
    const double count = static_cast<double>(pairs.size());
    c.x /= count;
    c.y /= count;
    c.e /= count;
    c.n /= count;
    return c;
}

// The 2 x 2 block (sxx, sxy; sxy, syy) of a normal matrix is too near singular to solve.
bool NearlySingular(double sxx, double sxy, double syy)
{
    return !(sxx > 0.0) || !(syy > 0.0) || (sxx * syy - sxy * sxy) <= kSingularRatio * sxx * syy;
}

// An angle in radians as degrees in [0, 360). Reduced in degrees, not by adding a rounded 2 pi
// in radians: a turn of -1e-13 rad is then 359.9999999999943 (and one so small that adding 360
// rounds to 360 itself is 0), never 360 or a little over.
double DegreesOf(double radians)
{
    double degrees = std::fmod(radians * kGridDegreesPerRadian, 360.0);
    if (degrees < 0.0)
        degrees += 360.0;
    if (!(degrees < 360.0))
        degrees = 0.0;
    return degrees + 0.0; // -0 is 0
}

// The three settings as the file gives them, keys checked; dropped whole when refused.
struct GridOnGridSettings
{
    int scaleMode = GRID_SCALE_PER_AXIS;
    int rotation = 1;
    int shift = 1;
};

CKeyedSettings::FILE_READ ReadGridOnGridSettings(GridOnGridSettings& into, CString& refusal)
{
    return ReadCalibrationSettings(
        kGridOnGridSettingsName,
        [&into](CKeyedSettings& in) {
            // A scale mode no model has is kept as read: Compute refuses it, as it always did.
            in.Integer("Scale Mode", INT_MIN, INT_MAX, into.scaleMode);
            in.Integer("Rotation", 0, UCHAR_MAX, into.rotation);
            in.Integer("Shift", 0, UCHAR_MAX, into.shift);
        },
        refusal);
}

// The parameters one solve produces, taken into the object only when the solve succeeds.
struct Solution
{
    double dE = 0, dN = 0, R = 0, SinR = 0, CosR = 0, SF1 = 1, SF2 = 1, A = 0, B = 0, C = 0, D = 0;
    RunningStatisticsDef StatsE{}, StatsN{};

    // Rotation and scale of E = q X + p Y, N = -p X + q Y. The scale is the length of (p, q),
    // which is p / sin R wherever sin R is not 0 and stays right at 0 and 180 degrees.
    void FromRotation(double p, double q)
    {
        const double r = std::atan2(p, q);
        SinR = std::sin(r);
        CosR = std::cos(r);
        SF1 = SF2 = std::hypot(p, q);
        A = D = q;
        B = p;
        C = -p;
        R = DegreesOf(r);
    }
    // Rotation and axis scales of a general matrix (A, B; C, D): R = atan2(B, A), and each
    // scale the length of its row, which is A / cos R (C / cos atan2(D, C)) wherever the
    // cosine is not 0.
    void FromMatrix()
    {
        const double r = std::atan2(B, A);
        SinR = std::sin(r);
        CosR = std::cos(r);
        SF1 = std::hypot(A, B);
        SF2 = std::hypot(C, D);
        R = DegreesOf(r);
    }
};

// Every number a solve hands over, the statistics the report shows included, is finite: a
// solution holding an infinity or a NaN is no solution.
bool IsFinite(const Solution& s)
{
    const double values[] = {s.dE, s.dN, s.R, s.SinR, s.CosR, s.SF1, s.SF2, s.A, s.B, s.C, s.D,
                             s.StatsE.Mean, s.StatsE.StandardDeviation, s.StatsN.Mean, s.StatsN.StandardDeviation};
    for (double value : values)
        if (!std::isfinite(value))
            return false;
    return true;
}

void Take(CGridOnGrid& g, const Solution& s)
{
    g.m_dE = s.dE;
    g.m_dN = s.dN;
    g.m_R = s.R;
    g.m_SinR = s.SinR;
    g.m_CosR = s.CosR;
    g.m_SF1 = s.SF1;
    g.m_SF2 = s.SF2;
    g.m_A = s.A;
    g.m_B = s.B;
    g.m_C = s.C;
    g.m_D = s.D;
    g.m_StatsE = s.StatsE;
    g.m_StatsN = s.StatsN;
}
} // namespace

const double CGridOnGrid::kFarthest = CGridValueCheck::MAX_GRID_VALUE;

bool CGridOnGrid::IsGridPair(const GridOnGridDef& pair)
{
    for (double value : {pair.EastingA, pair.NorthingA, pair.EastingB, pair.NorthingB})
        if (!(std::fabs(value) <= kFarthest))
            return false;
    return true;
}

CGridOnGrid::CGridOnGrid()
{
    LoadSettings();
    Take(*this, Solution());
}

void CGridOnGrid::LoadSettings()
{
    GridOnGridSettings read;
    if (ReadGridOnGridSettings(read, m_SettingsRefusal) == CKeyedSettings::FILE_REFUSED)
        read = GridOnGridSettings();
    m_ScaleMode = read.scaleMode;
    m_Rotation = static_cast<unsigned char>(read.rotation);
    m_Shift = static_cast<unsigned char>(read.shift);
}

void CGridOnGrid::NoteTyped(const char* key) const
{
    CConfigFile::NoteValueTyped(CConfigFile().GetSettingsFileName(kGridOnGridSettingsName), key);
}

bool CGridOnGrid::SaveSettings(CString* refusal) const
{
    // The file on the disk is checked, not what the last load found: one refused at the start,
    // or damaged since, is never written over. A value the file lost is written not set by the
    // settings service until the user sets it (NoteTyped).
    if (!MayWriteOverSettingsFile(kGridOnGridSettingsName, refusal))
        return false;
    return CConfigFile::WriteSettingsFile(kGridOnGridSettingsName, [this](CConfigFile& file) {
        file.WriteInt("Scale Mode", m_ScaleMode);
        file.WriteInt("Rotation", m_Rotation);
        file.WriteInt("Shift", m_Shift);
    });
}

namespace
{
// Similarity: E = dE + q X + p Y, N = dN - p X + q Y, at least 4 pairs. The normal equations
// are formed about the centroid (the same solution, without the loss of digits that sums of
// squared grid coordinates bring).
bool SolveSimilarity(const std::vector<GridOnGridDef>& pairs, Solution& s)
{
    if (pairs.size() < 4)
        return false;
    const Centroid c = CentroidOf(pairs);
    double spread = 0, size = 0, rhsP = 0, rhsQ = 0;
    for (const GridOnGridDef& p : pairs)
    {
        const double x = p.EastingA - c.x, y = p.NorthingA - c.y, e = p.EastingB - c.e, n = p.NorthingB - c.n;
        spread += x * x + y * y;
        size += p.EastingA * p.EastingA + p.NorthingA * p.NorthingA;
        rhsP += e * y - n * x;
        rhsQ += n * y + e * x;
    }
    if (!(spread > kSingularRatio * kSingularRatio * size))
        return false;
    const double count = static_cast<double>(pairs.size());
    const double normal[16] = {count, 0, 0, 0, 0, count, 0, 0, 0, 0, spread, 0, 0, 0, 0, spread};
    const double rhs[4] = {0, 0, rhsP, rhsQ};
    double x[4] = {0, 0, 0, 0};
    if (SolveSquare(4, normal, rhs, nullptr, x) != LSQ_OK)
        return false;
    const double p = x[2], q = x[3];
    s.FromRotation(p, q);
    s.dE = c.e + x[0] - q * c.x - p * c.y;
    s.dN = c.n + x[1] + p * c.x - q * c.y;
    return true;
}

// Rotation at unit scale: E = dE + cos R X + sin R Y, N = dN - sin R X + cos R Y (dE = dN = 0
// without a shift), at least 1 pair without a shift and 2 with one: those already fix the angle
// (and the shifts), and the similarity's floor of 4 pairs is the similarity's own. The rotation
// that carries the points best is
// atan2(sum(E Y - N X), sum(E X + N Y)), summed about the centroids with a shift and about
// system A's own origin without one. A similarity's rotation will not do for either: without a
// shift, an angle fitted over a few kilometres about the centroid turns points thousands of
// kilometres from the origin by metres more than the best angle about the origin; with one, the
// similarity's shifts belong to its scale, not to a unit one.
bool SolveRotation(const std::vector<GridOnGridDef>& pairs, bool shift, Solution& s)
{
    if (pairs.size() < (shift ? 2u : 1u))
        return false;
    const Centroid c = shift ? CentroidOf(pairs) : Centroid{};
    double spread = 0, size = 0, p = 0, q = 0;
    for (const GridOnGridDef& pair : pairs)
    {
        const double x = pair.EastingA - c.x, y = pair.NorthingA - c.y;
        const double e = pair.EastingB - c.e, n = pair.NorthingB - c.n;
        spread += x * x + y * y;
        size += pair.EastingA * pair.EastingA + pair.NorthingA * pair.NorthingA;
        p += e * y - n * x;
        q += e * x + n * y;
    }
    // All in one place (or system B all in one place): no direction to turn.
    const double length = std::hypot(p, q);
    if (!(spread > kSingularRatio * kSingularRatio * size) || !(length > 0.0))
        return false;
    s.FromRotation(p / length, q / length);
    s.SF1 = s.SF2 = 1.0;
    s.A = s.D = s.CosR;
    s.B = s.SinR;
    s.C = -s.SinR;
    s.dE = shift ? c.e - (s.CosR * c.x + s.SinR * c.y) : 0.0;
    s.dN = shift ? c.n - (-s.SinR * c.x + s.CosR * c.y) : 0.0;
    return true;
}

// One scale factor and a shift per axis: E = dE + SF X, N = dN + SF Y, at least 2 pairs. About
// the centroids both axes lie on one line through the origin, whose slope is the scale factor;
// two separate line fits give two slopes, and their mean does not belong with either intercept.
// The easting statistics slot holds that line's correlation coefficient (0 when system B does
// not vary).
bool SolveScaleAndShifts(const std::vector<GridOnGridDef>& pairs, Solution& s)
{
    if (pairs.size() < 2)
        return false;
    const Centroid c = CentroidOf(pairs);
    double saa = 0, sab = 0, sbb = 0, size = 0;
    for (const GridOnGridDef& pair : pairs)
    {
        const double x = pair.EastingA - c.x, y = pair.NorthingA - c.y;
        const double e = pair.EastingB - c.e, n = pair.NorthingB - c.n;
        saa += x * x + y * y;
        sab += x * e + y * n;
        sbb += e * e + n * n;
        size += pair.EastingA * pair.EastingA + pair.NorthingA * pair.NorthingA;
    }
    if (!(saa > kSingularRatio * kSingularRatio * size))
        return false;
    const double scale = sab / saa;
    s.SF1 = s.SF2 = s.A = s.D = scale;
    s.B = s.C = 0.0;
    s.R = s.SinR = s.CosR = 0.0;
    s.dE = c.e - scale * c.x;
    s.dN = c.n - scale * c.y;
    s.StatsE = RunningStatisticsDef{};
    s.StatsN = RunningStatisticsDef{};
    s.StatsE.StandardDeviation = sbb > 0.0 ? sab / std::sqrt(saa * sbb) : 0.0;
    return true;
}

// Scaled rotation through the origin: E = q X + p Y, N = -p X + q Y, at least 2 pairs.
bool SolveScaledRotation(const std::vector<GridOnGridDef>& pairs, Solution& s)
{
    if (pairs.size() < 2)
        return false;
    double size = 0, rhsP = 0, rhsQ = 0;
    for (const GridOnGridDef& p : pairs)
    {
        size += p.EastingA * p.EastingA + p.NorthingA * p.NorthingA;
        rhsP += p.EastingB * p.NorthingA - p.NorthingB * p.EastingA;
        rhsQ += p.NorthingB * p.NorthingA + p.EastingB * p.EastingA;
    }
    const double normal[4] = {size, 0, 0, size};
    const double rhs[2] = {rhsP, rhsQ};
    double x[2] = {0, 0};
    if (!(size > 0.0) || SolveSquare(2, normal, rhs, nullptr, x) != LSQ_OK)
        return false;
    s.FromRotation(x[0], x[1]);
    s.dE = s.dN = 0.0;
    return true;
}

// The sample standard deviation of `values` about their mean, taken in a second pass: the
// running record's sum of squares less count x mean^2 keeps nothing of millimetres in
// differences of kilometres.
double SpreadAboutMean(const std::vector<double>& values, double mean)
{
    if (values.size() < 2)
        return 0.0;
    double sum = 0.0;
    for (double v : values)
        sum += (v - mean) * (v - mean);
    return std::sqrt(sum / static_cast<double>(values.size() - 1));
}

// Values into a statistics record, its standard deviation from the second pass.
void Gather(const std::vector<double>& values, RunningStatisticsDef& record)
{
    record = RunningStatisticsDef{};
    for (double v : values)
        UpdateRunningStatistics(v, record);
    if (!values.empty())
        record.StandardDeviation = SpreadAboutMean(values, record.Mean);
}

// Ratio scale: E = SF1 X, N = SF2 Y, or one SF for both axes, by least squares: SF1 =
// sum(E X) / sum(X^2) (single: sum(E X + N Y) / sum(X^2 + Y^2)). That is the mean of the ratios
// E / X weighted by X^2; their plain mean weighs a ratio over an X of 2 m, whose every centimetre
// of noise is 0.5 %, the same as one over 500 km, and with one scale for both axes an easting's
// ratio the same as a northing's, whose error is multiplied up twelvefold at 6 000 km.
// Each record holds the ratios so weighted: Count those with a coordinate in system A that is
// not 0 (one of 0 has no ratio and adds nothing), Mean the scale factor, StandardDeviation
// sqrt(n / (n - 1) sum(residual^2) / sum(X^2)), which is the plain sample standard deviation of
// the ratios wherever the points are all as far from the axis. At least one such coordinate per
// scale factor.
struct RatioAxis
{
    double largest = 0; // sums are of coordinates over the largest, kept clear of underflow
    double sumBA = 0, sumAA = 0, sumResidual2 = 0;
    int count = 0;
    void Size(double a)
    {
        if (a != 0.0)
        {
            largest = std::max(largest, std::fabs(a));
            ++count;
        }
    }
    void Add(double a, double b)
    {
        if (a == 0.0)
            return;
        sumBA += b * (a / largest);
        sumAA += (a / largest) * (a / largest);
    }
    double Scale() const { return sumBA / sumAA / largest; }
    void Residual(double a, double b, double scale)
    {
        if (a != 0.0)
        {
            const double r = (b - scale * a) / largest;
            sumResidual2 += r * r;
        }
    }
    RunningStatisticsDef Record(double scale) const
    {
        RunningStatisticsDef record{};
        record.Started = 1;
        record.Count = count;
        record.Mean = scale;
        record.StandardDeviation = count > 1 ? std::sqrt(count / (count - 1.0) * sumResidual2 / sumAA) : 0.0;
        return record;
    }
};

bool SolveRatio(const std::vector<GridOnGridDef>& pairs, bool single, Solution& s)
{
    RatioAxis east, north;
    for (const GridOnGridDef& p : pairs)
    {
        east.Size(p.EastingA);
        (single ? east : north).Size(p.NorthingA);
    }
    if (east.count == 0 || (!single && north.count == 0))
        return false;
    for (const GridOnGridDef& p : pairs)
    {
        east.Add(p.EastingA, p.EastingB);
        (single ? east : north).Add(p.NorthingA, p.NorthingB);
    }
    s.SF1 = east.Scale();
    s.SF2 = single ? s.SF1 : north.Scale();
    for (const GridOnGridDef& p : pairs)
    {
        east.Residual(p.EastingA, p.EastingB, s.SF1);
        (single ? east : north).Residual(p.NorthingA, p.NorthingB, s.SF2);
    }
    s.StatsE = east.Record(s.SF1);
    s.StatsN = single ? RunningStatisticsDef{} : north.Record(s.SF2);
    s.A = s.SF1;
    s.D = s.SF2;
    s.B = s.C = 0.0;
    s.dE = s.dN = s.R = s.SinR = s.CosR = 0.0;
    return true;
}

// One axis's line fit (b on a) about the centroid; false when every a is the same.
bool FitAxis(const std::vector<GridOnGridDef>& pairs, bool easting, double* slope, double* intercept,
             double* correlation)
{
    double meanA = 0, meanB = 0, first = easting ? pairs[0].EastingA : pairs[0].NorthingA;
    bool varies = false;
    for (const GridOnGridDef& p : pairs)
    {
        const double a = easting ? p.EastingA : p.NorthingA;
        varies = varies || a != first;
        meanA += a;
        meanB += easting ? p.EastingB : p.NorthingB;
    }
    if (!varies)
        return false;
    meanA /= static_cast<double>(pairs.size());
    meanB /= static_cast<double>(pairs.size());
    CLineFit fit;
    for (const GridOnGridDef& p : pairs)
        fit.Add((easting ? p.EastingA : p.NorthingA) - meanA, (easting ? p.EastingB : p.NorthingB) - meanB);
    double centredIntercept = 0;
    if (fit.Solve(slope, &centredIntercept, correlation) != LSQ_OK || !std::isfinite(*slope) ||
        !std::isfinite(*correlation))
        return false;
    *intercept = meanB + centredIntercept - *slope * meanA;
    return true;
}

// Line fits: E on X and N on Y.
bool SolveLineFits(const std::vector<GridOnGridDef>& pairs, Solution& s)
{
    if (pairs.size() < 2)
        return false;
    double rE = 0, rN = 0;
    if (!FitAxis(pairs, true, &s.SF1, &s.dE, &rE) || !FitAxis(pairs, false, &s.SF2, &s.dN, &rN))
        return false;
    s.StatsE = RunningStatisticsDef{};
    s.StatsN = RunningStatisticsDef{};
    s.StatsE.StandardDeviation = rE;
    s.StatsN.StandardDeviation = rN;
    s.A = s.SF1;
    s.D = s.SF2;
    s.B = s.C = 0.0;
    s.R = s.SinR = s.CosR = 0.0;
    return true;
}

// Linear through the origin: E = A X + B Y, N = C X + D Y, at least 2 pairs.
bool SolveLinear(const std::vector<GridOnGridDef>& pairs, Solution& s)
{
    if (pairs.size() < 2)
        return false;
    double sxx = 0, sxy = 0, syy = 0;
    for (const GridOnGridDef& p : pairs)
    {
        const double x = p.EastingA, y = p.NorthingA;
        sxx += x * x;
        sxy += x * y;
        syy += y * y;
    }
    if (NearlySingular(sxx, sxy, syy))
        return false;
    // The normal equations square the design's conditioning, which far from the origin is
    // already poor (a grid's coordinates are large beside the points' spread, and without a
    // shift they cannot be taken about the centroid): the design itself is factored instead.
    const Eigen::Index count = static_cast<Eigen::Index>(pairs.size());
    Eigen::MatrixXd design(count, 2), observed(count, 2);
    for (Eigen::Index i = 0; i < count; ++i)
    {
        const GridOnGridDef& p = pairs[static_cast<size_t>(i)];
        design(i, 0) = p.EastingA;
        design(i, 1) = p.NorthingA;
        observed(i, 0) = p.EastingB;
        observed(i, 1) = p.NorthingB;
    }
    const Eigen::Matrix2d solved = design.householderQr().solve(observed);
    s.A = solved(0, 0);
    s.B = solved(1, 0);
    s.C = solved(0, 1);
    s.D = solved(1, 1);
    s.FromMatrix();
    s.dE = s.dN = 0.0;
    return true;
}

// Affine: E = dE + A X + B Y, N = dN + C X + D Y, at least 3 pairs, about the centroid.
bool SolveAffine(const std::vector<GridOnGridDef>& pairs, Solution& s)
{
    if (pairs.size() < 3)
        return false;
    const Centroid c = CentroidOf(pairs);
    double sxx = 0, sxy = 0, syy = 0, sex = 0, sey = 0, snx = 0, sny = 0;
    for (const GridOnGridDef& p : pairs)
    {
        const double x = p.EastingA - c.x, y = p.NorthingA - c.y, e = p.EastingB - c.e, n = p.NorthingB - c.n;
        sxx += x * x;
        sxy += x * y;
        syy += y * y;
        sex += e * x;
        sey += e * y;
        snx += n * x;
        sny += n * y;
    }
    if (NearlySingular(sxx, sxy, syy))
        return false;
    const double count = static_cast<double>(pairs.size());
    const double normal[9] = {count, 0, 0, 0, sxx, sxy, 0, sxy, syy};
    const double rhsE[3] = {0, sex, sey}, rhsN[3] = {0, snx, sny};
    double e[3] = {0, 0, 0}, n[3] = {0, 0, 0};
    if (SolveSquare(3, normal, rhsE, nullptr, e) != LSQ_OK ||
        SolveSquare(3, normal, rhsN, nullptr, n) != LSQ_OK)
        return false;
    s.A = e[1];
    s.B = e[2];
    s.C = n[1];
    s.D = n[2];
    s.dE = c.e + e[0] - s.A * c.x - s.B * c.y;
    s.dN = c.n + n[0] - s.C * c.x - s.D * c.y;
    s.FromMatrix();
    return true;
}
} // namespace

bool CGridOnGrid::Compute()
{
    if (m_ScaleMode < GRID_SCALE_NONE || m_ScaleMode > GRID_SCALE_PER_AXIS)
        return false;
    std::vector<GridOnGridDef> pairs;
    for (INT_PTR i = 0; i < GetSize(); ++i)
    {
        const GridOnGridDef& p = GetAt(i);
        if (p.EastingA != 0.0 || p.NorthingA != 0.0 || p.EastingB != 0.0 || p.NorthingB != 0.0)
        {
            if (!IsGridPair(p))
                return false;
            pairs.push_back(p);
        }
    }
    const bool rotation = m_Rotation != 0;
    const bool shift = m_Shift != 0;
    Solution s;
    bool solved = false;
    switch (m_ScaleMode)
    {
    case GRID_SCALE_NONE:
        if (!rotation && !shift)
        {
            // The identity, written out so that the equations carry a point over unchanged.
            solved = true;
            s.A = s.D = 1.0;
        }
        else if (!rotation)
        {
            std::vector<double> eastings, northings;
            for (const GridOnGridDef& p : pairs)
            {
                eastings.push_back(p.EastingB - p.EastingA);
                northings.push_back(p.NorthingB - p.NorthingA);
            }
            Gather(eastings, s.StatsE);
            Gather(northings, s.StatsN);
            solved = !pairs.empty();
            s.dE = s.StatsE.Mean;
            s.dN = s.StatsN.Mean;
            s.A = s.D = 1.0;
        }
        else
            solved = SolveRotation(pairs, shift, s);
        break;
    case GRID_SCALE_SINGLE:
        if (!rotation && !shift)
            solved = SolveRatio(pairs, true, s);
        else if (rotation && !shift)
            solved = SolveScaledRotation(pairs, s);
        else if (rotation)
            solved = SolveSimilarity(pairs, s);
        else
            solved = SolveScaleAndShifts(pairs, s);
        break;
    default:
        if (!rotation && !shift)
            solved = SolveRatio(pairs, false, s);
        else if (rotation && !shift)
            solved = SolveLinear(pairs, s);
        else if (!rotation)
            solved = SolveLineFits(pairs, s);
        else
            solved = SolveAffine(pairs, s);
        break;
    }
    if (!solved || !IsFinite(s))
        return false;
    Take(*this, s);
    return true;
}

void CGridOnGrid::GetReport(CStringArray& lines) const
{
    lines.RemoveAll();
    if (m_ScaleMode < GRID_SCALE_NONE || m_ScaleMode > GRID_SCALE_PER_AXIS)
        return;
    const bool rotation = m_Rotation != 0;
    const bool shift = m_Shift != 0;
    auto add = [&lines](const CString& text) { lines.Add(text); };
    auto origin = [&]() {
        add(FormatFigure("Origin Easting  %10.2lf", m_dE));
        add(FormatFigure("Origin Northing %10.2lf", m_dN));
    };
    auto sinCos = [&]() {
        add(FormatFigure("sin(R) = %.8lf", m_SinR));
        add(FormatFigure("cos(R) = %.8lf", m_CosR));
    };
    auto matrix = [&]() {
        add(FormatFigure("A = %.8lf", m_A));
        add(FormatFigure("B = %.8lf", m_B));
        add(FormatFigure("C = %.8lf", m_C));
        add(FormatFigure("D = %.8lf", m_D));
    };
    if (m_ScaleMode == GRID_SCALE_NONE)
    {
        if (rotation && shift)
        {
            add("Easting   = dE + cos(R) * X + sin(R) * Y");
            add("Northing  = dN - sin(R) * X + cos(R) * Y");
            add("");
            origin();
            add("");
            add(FormatTurnFigure("Rotation = %03.5lf", m_R));
            sinCos();
        }
        else if (shift)
        {
            add("Easting   = dE + X");
            add("Northing  = dN + Y");
            add("");
            add(FormatFigure("Origin Easting  %10.2lf", m_dE) +
                FormatFigure("  S.E. %.3lf", m_StatsE.StandardDeviation));
            add(FormatFigure("Origin Northing %10.2lf", m_dN) +
                FormatFigure("  S.E. %.3lf", m_StatsN.StandardDeviation));
        }
        else if (rotation)
        {
            add("Easting   = cos(R) * X + sin(R) * Y");
            add("Northing  = - sin(R) * X + cos(R) * Y");
            add("");
            add(FormatTurnFigure("Rotation (R) = %03.5lf", m_R));
            sinCos();
        }
        else
        {
            add("Easting   = X");
            add("Northing  = Y");
            add("");
        }
    }
    else if (m_ScaleMode == GRID_SCALE_SINGLE)
    {
        if (!rotation && !shift)
        {
            add("Easting   = SF * X");
            add("Northing  = SF * Y");
            add("");
            add(FormatFigure("Scale Factor %.8lf", m_SF1) +
                FormatFigure("  S.E. %.8lf", m_StatsE.StandardDeviation));
        }
        else if (rotation && !shift)
        {
            add("Easting   = SF * (cos(R) * X + sin(R) * Y)");
            add("Northing  = SF * (-sin(R) * X + cos(R) * Y)");
            add("");
            add(FormatFigure("Scale Factor %.8lf", m_SF1));
            add("");
            add(FormatTurnFigure("Rotation = %03.5lf", m_R));
            sinCos();
        }
        else if (rotation)
        {
            add("Easting   = dE + SF * (cos(R) * X + sin(R) * Y)");
            add("Northing  = dN + SF * (-sin(R) * X + cos(R) * Y)");
            add("");
            origin();
            add("");
            add(FormatFigure("Scale Factor = %.8lf", m_SF1));
            add("");
            add(FormatTurnFigure("Rotation (R) = %03.5lf", m_R));
            sinCos();
        }
        else
        {
            add("Easting   = dE + SF * X");
            add("Northing  = dN + SF * Y");
            add("");
            origin();
            add("");
            add(FormatFigure("Scale Factor = %.8lf", m_SF1) +
                FormatFigure("  S.E. %.8lf", m_StatsE.StandardDeviation));
        }
    }
    else
    {
        if (rotation && shift)
        {
            add("Easting   = dE + A * X + B * Y");
            add("Northing  = dN + C * X + D * Y");
            add("");
            origin();
            add("");
            matrix();
        }
        else if (shift)
        {
            add("Easting   = dE + SF1 * X");
            add("Northing  = dN + SF2 * Y");
            add("");
            origin();
            add("");
            add(FormatFigure("SF (Eng) = %.8lf", m_SF1) +
                FormatFigure("  Confidence %.1lf%%", m_StatsE.StandardDeviation * 100.0));
            add(FormatFigure("SF (Nng) = %.8lf", m_SF2) +
                FormatFigure("  Confidence %.1lf%%", m_StatsN.StandardDeviation * 100.0));
        }
        else if (rotation)
        {
            add("Easting   = A * X + B * Y");
            add("Northing  = C * X + D * Y");
            add("");
            matrix();
        }
        else
        {
            add("Easting   = SF1 * X");
            add("Northing  = SF2 * Y");
            add("");
            add(FormatFigure("SF (Eng) = %.8lf", m_SF1) +
                FormatFigure("  S.E. %.8lf", m_StatsE.StandardDeviation));
            add(FormatFigure("SF (Nng) = %.8lf", m_SF2) +
                FormatFigure("  S.E. %.8lf", m_StatsN.StandardDeviation));
        }
    }
}
