#include "calibration/Boxin.h"

#include "calibration/CalibrationSettings.h"
#include "calibration/DateFolders.h"
#include "calibration/LeastSquares.h"
#include "calibration/PositionSolve.h"
#include "foundation/ConfigFile.h"
#include "foundation/Geometry.h"
#include "foundation/Report.h"
#include "geodesy/Projection.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

namespace
{
const char* const kSettingsName = "Boxin";
const char kEasting[] = "Transponder Easting";
const char kNorthing[] = "Transponder Northing";
const char kLatitude[] = "Transponder Latitude";
const char kLongitude[] = "Transponder Longitude";

// Every setting in the writer's order, as `visit(key, value, decimals)` with a number (written
// with `decimals`), the range mode or a flag: the reader, the writer and the list of settings
// lost all walk this one list. `Boxin` is CBoxin, const or not.
template <class Boxin, class Visit>
void ForEachBoxinSetting(Boxin& b, Visit&& visit)
{
    visit("Offset X", b.m_OffsetX, 3);
    visit("Offset Y", b.m_OffsetY, 3);
    visit("Range Mode", b.m_RangeMode, 0);
    visit("Apply Gating", b.m_ApplyGating, 0);
    visit("Max Range Error", b.m_MaxRangeError, 3);
    visit("Gyro Correction", b.m_GyroCorrection, 3);
    visit("Computed Depth", b.m_ComputedDepth, 0);
    visit("Range Correction", b.m_RangeCorrection, 3);
    visit("Turn Around Time", b.m_TurnAroundTime, 3);
    visit("Two Way Travel Time", b.m_TwoWayTravelTime, 0);
    visit("Used Speed", b.m_UsedSpeed, 3);
    visit("Actual Speed", b.m_ActualSpeed, 3);
    visit("Use Range Rings", b.m_UseRangeRings, 0);
    visit("Range Ring Radius", b.m_RangeRingRadius, 3);
    visit(kEasting, b.m_TransponderEasting, 3);
    visit(kNorthing, b.m_TransponderNorthing, 3);
    visit(kLatitude, b.m_TransponderLatitude, 16);
    visit(kLongitude, b.m_TransponderLongitude, 16);
    visit("Transponder Depth", b.m_TransponderDepth, 3);
}

// Whether the read lost the trial easting or northing (asked for before the latitude).
bool TrialPositionLost(const CKeyedSettings& in)
{
    for (INT_PTR i = 0; i < in.GetLostKeys().GetSize(); ++i)
        if (in.GetLostKeys()[i] == kEasting || in.GetLostKeys()[i] == kNorthing)
            return true;
    return false;
}
} // namespace

CBoxin::CBoxin()
{
    LoadSettings();
    ClearResults();
}

void CBoxin::SetDefaultSettings()
{
    m_OffsetX = 0.0;
    m_OffsetY = 0.0;
    m_RangeMode = BOXIN_RANGE_METRES;
    m_ApplyGating = false;
    m_MaxRangeError = 0.0;
    m_GyroCorrection = 0.0;
    m_ComputedDepth = false;
    m_RangeCorrection = 0.0;
    m_TurnAroundTime = 0.0;
    m_TwoWayTravelTime = true;
    m_UsedSpeed = 1485.0;
    m_ActualSpeed = 1485.0;
    m_UseRangeRings = false;
    m_RangeRingRadius = 25.0;
    m_TransponderEasting = 0.0;
    m_TransponderNorthing = 0.0;
    m_TransponderLatitude = 0.0;
    m_TransponderLongitude = 0.0;
    m_TransponderDepth = 0.0;
}

void CBoxin::LoadSettings()
{
    SetDefaultSettings();
    // A file that is no text gives the settings of a missing one, every one of them lost; a
    // damaged one loses only the values of its damaged lines, each told and kept as not set.
    const double any = kAnyFiniteSetting;
    CStringArray problems;
    const CKeyedSettings::FILE_READ read = ReadCalibrationSettings(
        kSettingsName,
        [this, any](CKeyedSettings& in) {
            ForEachBoxinSetting(*this, [&in, any](const char* key, auto& value, int) {
                using Value = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<Value, bool>)
                    in.Flag(key, value);
                else if constexpr (std::is_same_v<Value, int>)
                    in.Integer(key, BOXIN_RANGE_METRES, BOXIN_TRAVEL_TIME_MILLISECONDS, value);
                else
                {
                    // A latitude or longitude lost beside a kept easting and northing is worked
                    // out from them once the projection is set (GeographicPositionWorkedOut): no
                    // default stands in its place.
                    if ((std::strcmp(key, kLatitude) == 0 || std::strcmp(key, kLongitude) == 0) &&
                        !TrialPositionLost(in))
                        in.SetInsteadOf(key, "it is worked out from the trial easting and northing");
                    in.Number(key, -any, any, value);
                }
            });
        },
        m_SettingsRefusal, &problems);
    if (read == CKeyedSettings::FILE_REFUSED)
    {
        SetDefaultSettings();
        RecordRefusedSettings(kSettingsName, m_SettingsRefusal);
    }
    ClearGridTerms();
    TellLoadProblems(problems);
}

void CBoxin::TellLoadProblems(const CStringArray& problems) const
{
    CString told;
    for (INT_PTR i = 0; i < problems.GetSize(); ++i)
        told += (i > 0 ? "\n" : "") + problems[i];
    if (!told.IsEmpty())
        CConfigFile::NoteDamaged(GetSettingsPathName(), told);
}

bool CBoxin::IsLost(const char* key) const
{
    return CSettingsRecord::IsLost(GetSettingsPathName(), key);
}

CStringArray CBoxin::GetUnsetSettings() const
{
    const CString path = GetSettingsPathName();
    CStringArray unset;
    ForEachBoxinSetting(*this, [&path, &unset](const char* key, const auto&, int) {
        if (CSettingsRecord::IsLost(path, key))
            unset.Add(key);
    });
    return unset;
}

void CBoxin::NoteTyped(const char* key)
{
    const CString path = GetSettingsPathName();
    CSettingsRecord::NoteValueTyped(path, key);
    // The trial position's two forms are one position: a pair made whole by the user's value
    // gives the other pair, worked out from it, as the user's too.
    const CString typed(key);
    const bool grid = typed == kEasting || typed == kNorthing;
    const bool geographic = typed == kLatitude || typed == kLongitude;
    if (!grid && !geographic)
        return;
    const char* const whole[] = {grid ? kEasting : kLatitude, grid ? kNorthing : kLongitude};
    const char* const other[] = {grid ? kLatitude : kEasting, grid ? kLongitude : kNorthing};
    for (const char* k : whole)
        if (CSettingsRecord::IsLost(path, k))
            return;
    for (const char* k : other)
        CSettingsRecord::NoteValueTyped(path, k);
}

bool CBoxin::IsTrialPositionLost() const
{
    return IsLost(kEasting) || IsLost(kNorthing);
}

bool CBoxin::KeepsGeographicPosition() const
{
    return IsTrialPositionLost();
}

void CBoxin::GeographicPositionWorkedOut()
{
    // Worked out from an easting and northing the file kept, a latitude or longitude the file
    // lost is the user's position again: it is shown, saved and solved from like them.
    const CString path = GetSettingsPathName();
    for (const char* key : {kLatitude, kLongitude})
        if (CSettingsRecord::IsLost(path, key))
            CSettingsRecord::NoteValueTyped(path, key);
}

CString CBoxin::GetSettingsPathName()
{
    CConfigFile names;
    return names.GetSettingsFileName(kSettingsName);
}

bool CBoxin::SaveSettings(CString* refusal) const
{
    // The file on the disk is checked, not what the last load found: one refused at the start,
    // or damaged since, is never written over.
    if (!MayWriteOverSettingsFile(kSettingsName, refusal))
        return false;
    // A value still lost is written not set by the settings service, whatever is held here.
    return CConfigFile::WriteSettingsFile(kSettingsName, [this](CConfigFile& file) {
        ForEachBoxinSetting(*this, [&file](const char* key, const auto& value, int decimals) {
            file.WriteSetting(key, value, decimals);
        });
    });
}

void CBoxin::ClearResults()
{
    m_DerivedEasting = 0.0;
    m_DerivedNorthing = 0.0;
    m_DerivedDepth = 0.0;
    m_Converged = 0;
    m_Passes = 0;
    m_Count = 0;
    m_MaxRange = 0.0;
    m_MeanPositionError = 0.0;
    m_MeanRangeError = 0.0;
    m_MeanScaleError = 0.0;
    m_MinResidual = 0.0;
    m_MaxResidual = 0.0;
    m_ShortRangeCount = 0;
}

bool CBoxin::IsUsable(const BoxinDef& record)
{
    return record.Used == 1 && record.ObservedValue > 0.0 &&
           (record.VesselEasting != 0.0 || record.VesselNorthing != 0.0);
}

double CBoxin::ObservedSlantRange(const BoxinDef& record) const
{
    const double v = record.ObservedValue;
    if (m_RangeMode == BOXIN_RANGE_METRES)
    {
        if (!m_ApplyCorrections)
            return v;
        if (m_UsedSpeed > 0.0 && m_ActualSpeed != m_UsedSpeed)
            return m_ActualSpeed * v / m_UsedSpeed - m_RangeCorrection;
        return v - m_RangeCorrection;
    }
    double r = 0.0;
    if (!m_ApplyCorrections)
        r = m_ActualSpeed * v;
    else if (m_RangeMode == BOXIN_TRAVEL_TIME_MILLISECONDS)
        // The turn-around time is kept in seconds: taken from a time in milliseconds it must be
        // in milliseconds too, or a delay of 5 ms would shorten the time by 5 microseconds.
        r = (v - m_TurnAroundTime * 1000.0) * m_ActualSpeed;
    else
        r = (v - m_TurnAroundTime) * m_ActualSpeed;
    if (m_RangeMode == BOXIN_TRAVEL_TIME_MILLISECONDS)
        r /= 1000.0;
    if (m_TwoWayTravelTime)
        r /= 2.0;
    return r;
}

bool CBoxin::GridSlantRange(const BoxinDef& record, double depth, double* range) const
{
    return ReduceToGrid(ObservedSlantRange(record), depth, range);
}

double CBoxin::DepthInUse(const BoxinDef& record, double transponderDepth) const
{
    if (record.Depth == 0.0)
        return transponderDepth;
    // An observation's own depth was measured against the transponder's trial depth; what the
    // solution found the transponder deeper or shallower applies to it as well.
    return record.Depth + (transponderDepth - m_TransponderDepth);
}

bool CBoxin::SkipsOffsets() const
{
    return m_OffsetX == 0.0 && (m_OffsetY == 0.0 || !m_UseOffsets);
}

void CBoxin::ComputeTransducerPositions()
{
    const bool skip = SkipsOffsets();
    for (INT_PTR i = 0; i < GetSize(); ++i)
    {
        BoxinDef& r = ElementAt(i);
        if (!IsUsable(r))
            continue;
        if (skip)
        {
            r.TransducerEasting = r.VesselEasting;
            r.TransducerNorthing = r.VesselNorthing;
        }
        else
            TransducerPosition(r.VesselEasting, r.VesselNorthing, r.Heading, m_OffsetX, m_OffsetY,
                               m_GyroCorrection, &r.TransducerEasting, &r.TransducerNorthing);
    }
}

bool CBoxin::ComputeTransponderPosition()
{
    double easting = m_TransponderEasting;
    double northing = m_TransponderNorthing;
    double depth = m_TransponderDepth;
    m_MeanPositionError = 0.0;
    m_MeanRangeError = 0.0;
    m_MeanScaleError = 0.0;
    m_MaxRange = 0.0;
    m_Passes = 0;

    CPositionSolve solve(m_ComputedDepth ? POSITION_SOLVE_DEPTH : 0);
    bool settled = false;
    while (m_Passes < kMaxPasses)
    {
        ++m_Passes;
        solve.Clear();
        int count = 0, shortRanges = 0;
        double largest = 0.0;
        for (INT_PTR i = 0; i < GetSize(); ++i)
        {
            const BoxinDef& r = ElementAt(i);
            if (!IsUsable(r))
                continue;
            const double z = DepthInUse(r, depth);
            double range = 0.0;
            if (!GridSlantRange(r, z, &range))
            {
                ++shortRanges;
                continue;
            }
            solve.AddRange(r.TransducerEasting, r.TransducerNorthing, 0.0, easting, northing, z, range);
            ++count;
            largest = std::max(largest, range);
        }
        m_Count = count;
        m_ShortRangeCount = shortRanges;
        m_MaxRange = largest;
        // A pass that cannot be solved is a failure, not a zero correction that "settles".
        if (count < solve.GetUnknowns() || solve.Solve() != LSQ_OK || solve.IsDegenerate())
            break;
        const double dE = solve.GetSolution(0);
        const double dN = solve.GetSolution(1);
        const double dD = m_ComputedDepth ? solve.GetSolution(2) : 0.0;
        if (!std::isfinite(dE) || !std::isfinite(dN) || !std::isfinite(dD))
            break;
        easting += dE;
        northing += dN;
        depth += dD;
        // Settled only when this pass moved the estimate by no more than the tolerance: an
        // estimate that keeps jumping by a steady amount has not settled.
        if (std::hypot(dE, dN) <= kSettled && std::fabs(dD) <= kSettled)
        {
            settled = true;
            break;
        }
    }

    m_Converged = settled ? 1 : 0;
    m_DerivedEasting = settled ? easting : m_TransponderEasting;
    m_DerivedNorthing = settled ? northing : m_TransponderNorthing;
    m_DerivedDepth = settled ? depth : m_TransponderDepth;
    return settled;
}

CString CBoxin::NoSolutionReason() const
{
    const int needed = m_ComputedDepth ? 3 : 2;
    CString why;
    if (IsTrialPositionLost())
    {
        CString lost;
        for (const char* key : {kEasting, kNorthing, kLatitude, kLongitude})
            if (IsLost(key))
                lost += (lost.IsEmpty() ? "\"" : ", \"") + CString(key) + "\"";
        why.Format("Boxin found no solution: the trial position is not set, as the settings file %s lost %s. Type "
                   "the trial easting and northing; the latitude and longitude follow from them.",
                   GetSettingsPathName().GetString(), lost.GetString());
    }
    else if (m_Count < needed)
        why.Format("Boxin found no solution: %d range%s in use with a vessel position, and at least %d are needed.",
                   m_Count, m_Count == 1 ? " is" : "s are", needed);
    else
        why.Format("Boxin found no solution: from the trial position %.2fE %.2fN the position did not settle in %d "
                   "passes. Check the trial position and the ranges in use.",
                   m_TransponderEasting, m_TransponderNorthing, m_Passes);
    return why;
}

BYTE CBoxin::ComputeResidual(INT_PTR index)
{
    BoxinDef& r = GetAt(index);
    if (!IsUsable(r))
        return r.Used;
    double bearing = 0.0, distance = 0.0;
    ComputeRangeBearing(r.TransducerEasting, r.TransducerNorthing, m_DerivedEasting, m_DerivedNorthing, &bearing,
                        &distance);
    const double z = DepthInUse(r, m_DerivedDepth);
    double observed = 0.0;
    if (!GridSlantRange(r, z, &observed))
        return r.Used;
    const double computed = std::sqrt(z * z + distance * distance);
    r.ScaleError = computed / observed;
    r.RangeError = computed - observed;
    // observed >= |z| by construction, so the horizontal range is real.
    const double horizontal = std::sqrt(std::max(0.0, observed * observed - z * z));
    PointAtRangeBearing(r.TransducerEasting, r.TransducerNorthing, horizontal, bearing, &r.DerivedEasting,
                        &r.DerivedNorthing);
    r.PositionError = std::hypot(r.DerivedEasting - m_DerivedEasting, r.DerivedNorthing - m_DerivedNorthing);
    r.Colour = ObservationQuadrantColour(bearing * CProjection::RAD_TO_DEG);
    return r.Used;
}

void CBoxin::ComputeStatistics()
{
    m_MinResidual = 0.0;
    m_MaxResidual = 0.0;
    int count = 0, shortRanges = 0;
    double sumPosition = 0.0, sumRange = 0.0, sumScale = 0.0;
    for (INT_PTR i = 0; i < GetSize(); ++i)
    {
        const BoxinDef& r = ElementAt(i);
        if (!IsUsable(r))
            continue;
        double observed = 0.0;
        if (!GridSlantRange(r, DepthInUse(r, m_DerivedDepth), &observed))
        {
            ++shortRanges;
            continue;
        }
        // The first sample sets the range, whatever it is: a first error of exactly 0 must not
        // let a later one replace the range that holds it.
        const double low = std::floor(r.RangeError), high = std::ceil(r.RangeError);
        if (count == 0)
        {
            m_MinResidual = low;
            m_MaxResidual = high;
        }
        m_MinResidual = std::min(m_MinResidual, low);
        m_MaxResidual = std::max(m_MaxResidual, high);
        sumPosition += r.PositionError;
        sumRange += r.RangeError;
        sumScale += r.ScaleError;
        ++count;
    }
    m_Count = count;
    m_ShortRangeCount = shortRanges;
    if (count > 0)
    {
        m_MeanPositionError = sumPosition / count;
        m_MeanRangeError = sumRange / count;
        m_MeanScaleError = sumScale / count;
    }
}

void CBoxin::ApplyGating()
{
    const bool gate = m_ApplyGating && m_MaxRangeError > 0.0;
    for (INT_PTR i = 0; i < GetSize(); ++i)
    {
        BoxinDef& r = ElementAt(i);
        if (!gate)
        {
            r.Used = 1;
            continue;
        }
        const double distance =
            std::hypot(m_DerivedEasting - r.TransducerEasting, m_DerivedNorthing - r.TransducerNorthing);
        const double z = DepthInUse(r, m_DerivedDepth);
        double observed = 0.0;
        const bool ranged = GridSlantRange(r, z, &observed);
        r.Used = (ranged && std::fabs(std::sqrt(distance * distance + z * z) - observed) < m_MaxRangeError) ? 1 : 0;
    }
}

bool CBoxin::Compute()
{
    ComputeTransducerPositions();
    if (IsTrialPositionLost())
    {
        ClearResults();
        m_DerivedEasting = m_TransponderEasting;
        m_DerivedNorthing = m_TransponderNorthing;
        m_DerivedDepth = m_TransponderDepth;
        return false;
    }
    if (!ComputeTransponderPosition())
        return false;
    for (INT_PTR i = 0; i < GetSize(); ++i)
        ComputeResidual(i);
    ComputeStatistics();
    return true;
}

bool CBoxin::PrintReport() const
{
    CReport report;
    report.m_Title = "Boxin";
    return PrintReport(report);
}

bool CBoxin::PrintReport(CReport& report, const char* stamp) const
{
    if (!report.IsOpen() && !report.Open())
        return false;
    CString line;
    if (stamp)
        line = stamp;
    else
        line.Format("%s @ %s", GetDateText().GetString(), GetTimeText().GetString());
    report.PrintLine(line);
    report.PrintBlankLine();
    const auto print = [&report, &line](const char* format, double value) {
        line = FormatFigure(format, value);
        report.PrintLine(line);
    };
    print("Estimated Easting               %.2lf", m_TransponderEasting);
    print("Estimated Northing              %.2lf", m_TransponderNorthing);
    print("Estimated Depth                 %.2lf", m_TransponderDepth);
    print("Gyro Correction (Deg)           %+.3lf", m_GyroCorrection);
    print("Convergence (Deg)               %+.3lf", m_Convergence * CProjection::RAD_TO_DEG);
    print("Grid Scale Factor               %.8lf", m_GridScaleFactor);
    report.PrintBlankLine();
    line.Format("Total Number of Samples Use     %d", m_Count);
    report.PrintLine(line);
    report.PrintBlankLine();
    print("Position Error   %.2lf", m_MeanPositionError);
    report.PrintBlankLine();
    print("Range Error      %.2lf", m_MeanRangeError);
    print("Scale Error      %.2lf", m_MeanScaleError);
    report.PrintBlankLine();
    print("Derived Easting                 %.2lf", m_DerivedEasting);
    print("Derived Northing                %.2lf", m_DerivedNorthing);
    print("Derived Depth                   %.2lf", m_DerivedDepth);
    return report.Close();
}
