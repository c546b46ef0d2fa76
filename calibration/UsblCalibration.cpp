#include "calibration/UsblCalibration.h"

#include "calibration/CalibrationSettings.h"
#include "calibration/LeastSquares.h"
#include "calibration/LineFit.h"
#include "calibration/PositionSolve.h"
#include "foundation/ConfigFile.h"
#include "foundation/Geometry.h"
#include "geodesy/Projection.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

namespace
{
const char* const kUsblSettingsName = "USBL Calibration";
const double kRadiansPerDegree = CProjection::DEG_TO_RAD;
const double kDegreesPerRadian = CProjection::RAD_TO_DEG;
// A 2 x 2 normal matrix whose determinant falls below this share of its diagonal product fixes
// its unknowns only through rounding.
const double kDegenerate = 1e-10;

UsblTurnDef TurnOf(double radians)
{
    return {std::sin(radians), std::cos(radians)};
}

// The turn by a + b.
UsblTurnDef Sum(const UsblTurnDef& a, const UsblTurnDef& b)
{
    return {a.Sin * b.Cos + a.Cos * b.Sin, a.Cos * b.Cos - a.Sin * b.Sin};
}

// The turn by -a.
UsblTurnDef Reversed(const UsblTurnDef& a)
{
    return {-a.Sin, a.Cos};
}

// v = (starboard, forward, down). Roll about the forward axis, positive starboard down.
void Roll(double v[3], const UsblTurnDef& r)
{
    const double x = v[0] * r.Cos - v[2] * r.Sin;
    v[2] = v[0] * r.Sin + v[2] * r.Cos;
    v[0] = x;
}

// Pitch about the starboard axis, positive bow up.
void Pitch(double v[3], const UsblTurnDef& p)
{
    const double y = v[1] * p.Cos + v[2] * p.Sin;
    v[2] = -v[1] * p.Sin + v[2] * p.Cos;
    v[1] = y;
}

// A grid-frame (easting, northing) vector into the levelled vessel frame of heading h: the
// inverse of E = x cos h + y sin h, N = -x sin h + y cos h.
void FromGrid(double v[3], const UsblTurnDef& h)
{
    const double x = v[0] * h.Cos - v[1] * h.Sin;
    v[1] = v[0] * h.Sin + v[1] * h.Cos;
    v[0] = x;
}

// Equal to the bit, so that a NaN angle matches itself and -0 is not taken for 0.
bool SameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// "a, b and c".
CString ListedWithAnd(const std::vector<const char*>& names)
{
    CString text;
    for (size_t i = 0; i < names.size(); ++i)
        text += CString(i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
    return text;
}

double WrapTurn(double radians)
{
    double a = std::fmod(radians, 2.0 * M_PI);
    if (a < 0.0)
        a += 2.0 * M_PI;
    return a;
}

double UsableScale(double scale)
{
    return scale > 0.0 ? scale : 1.0;
}

// Every setting in the writer's order, as `visit(key, value)` with a number or a flag: the reader,
// the writer and the list of settings lost all walk this one list. `Calibration` is
// CUsblCalibration, const or not.
template <class Calibration, class Visit>
void ForEachUsblSetting(Calibration& u, Visit&& visit)
{
    visit("Raw Data Mode", u.m_RawDataMode);
    visit("Offset X", u.m_OffsetX);
    visit("Offset Y", u.m_OffsetY);
    visit("Gyro Correction", u.m_GyroCorrection);
    visit("Min Distance", u.m_MinDistance);
    visit("Max Distance", u.m_MaxDistance);
    visit("Max Range Error", u.m_MaxRangeError);
    visit("Max Depth Variation", u.m_MaxDepthVariation);
    visit("Gyro Correction", u.m_EnteredCorrections.Heading);
    visit("Pitch Correction", u.m_EnteredCorrections.Pitch);
    visit("Roll Correction", u.m_EnteredCorrections.Roll);
    visit("Scale Error", u.m_EnteredCorrections.Scale);
    visit("Range Error", u.m_EnteredCorrections.RangeError);
    visit("Used Speed", u.m_UsedSpeed);
    visit("Actual Speed", u.m_ActualSpeed);
    visit("Compute Depth", u.m_ComputeDepth);
    visit("Compute Pitch and Roll", u.m_ComputePitchRoll);
    visit("Compute Ramge Error", u.m_ComputeRangeError);
    visit("Compute Scale Factor", u.m_ComputeScaleFactor);
    visit("Transponder Easting", u.m_TransponderEasting);
    visit("Transponder Northing", u.m_TransponderNorthing);
    visit("Transponder Depth", u.m_TransponderDepth);
    visit("Use Range Rings", u.m_UseRangeRings);
    visit("Range Ring Radius", u.m_RangeRingRadius);
}
} // namespace

CUsblCalibration::CUsblCalibration()
{
    LoadSettings();
}

void CUsblCalibration::SetDefaultSettings()
{
    m_RawDataMode = true;
    m_OffsetX = m_OffsetY = 0.0;
    m_GyroCorrection = 0.0;
    m_MinDistance = m_MaxDistance = m_MaxRangeError = m_MaxDepthVariation = 0.0;
    m_EnteredCorrections = {0.0, 0.0, 0.0, 1.0, 0.0};
    m_UsedSpeed = m_ActualSpeed = 1485.0;
    m_ComputeDepth = false;
    m_ComputePitchRoll = true;
    m_ComputeRangeError = false;
    m_ComputeScaleFactor = true;
    m_TransponderEasting = m_TransponderNorthing = m_TransponderDepth = 0.0;
    m_UseRangeRings = true;
    m_RangeRingRadius = 100.0;
}

void CUsblCalibration::LoadSettings()
{
    SetDefaultSettings();
    // A file that is no text gives the settings of a missing one, every one of them lost; a
    // damaged one loses only the values of its damaged lines, each told and kept as not set.
    const double any = kAnyFiniteSetting;
    const CKeyedSettings::FILE_READ read = ReadCalibrationSettings(
        kUsblSettingsName,
        [this, any](CKeyedSettings& in) {
            // "Gyro Correction" stands twice: each place takes only the line between its
            // neighbours', so a lost one is told as lost rather than taking the other's value.
            std::vector<CString> order;
            ForEachUsblSetting(*this, [&order](const char* key, const auto&) { order.emplace_back(key); });
            in.SetWriterOrder(order);
            ForEachUsblSetting(*this, [&in, any](const char* key, auto& value) {
                if constexpr (std::is_same_v<std::decay_t<decltype(value)>, bool>)
                    in.Flag(key, value);
                else
                    in.Number(key, -any, any, value);
            });
        },
        m_SettingsRefusal);
    if (read == CKeyedSettings::FILE_REFUSED)
    {
        SetDefaultSettings();
        RecordRefusedSettings(kUsblSettingsName, m_SettingsRefusal);
    }
    ClearGridTerms();
}

CString CUsblCalibration::GetSettingsPathName()
{
    CConfigFile names;
    return names.GetSettingsFileName(kUsblSettingsName);
}

bool CUsblCalibration::SaveSettings(CString* refusal) const
{
    // The file on the disk is checked, not what the last load found: one refused at the start,
    // or damaged since, is never written over.
    if (!MayWriteOverSettingsFile(kUsblSettingsName, refusal))
        return false;
    // The entered heading correction goes under the gyro correction's key again, and "Ramge"
    // stays misspelt: the files already written hold these keys, and the reader checks each at
    // its own place. A value still lost is written not set by the settings service.
    return CConfigFile::WriteSettingsFile(kUsblSettingsName, [this](CConfigFile& file) {
        ForEachUsblSetting(*this, [&file](const char* key, const auto& value) { file.WriteSetting(key, value, 3); });
    });
}

bool CUsblCalibration::IsLost(const char* key, int occurrence) const
{
    return CSettingsRecord::IsLost(GetSettingsPathName(), key, occurrence);
}

CStringArray CUsblCalibration::GetUnsetSettings() const
{
    const CString path = GetSettingsPathName();
    CStringArray unset;
    std::map<std::string, int> seen;
    ForEachUsblSetting(*this, [&path, &unset, &seen](const char* key, const auto&) {
        const int occurrence = seen[key]++;
        if (!CSettingsRecord::IsLost(path, key, occurrence))
            return;
        for (INT_PTR i = 0; i < unset.GetSize(); ++i)
            if (unset[i] == key)
                return;
        unset.Add(key);
    });
    return unset;
}

void CUsblCalibration::NoteTyped(const char* key, int occurrence)
{
    CSettingsRecord::NoteValueTyped(GetSettingsPathName(), key, occurrence);
}

double CUsblCalibration::GetSpeedRatio() const
{
    return m_UsedSpeed > 0.0 ? m_ActualSpeed / m_UsedSpeed : 1.0;
}

UsblCorrectionsDef CUsblCalibration::GetSelectedCorrections() const
{
    switch (m_CorrectionSelector)
    {
    case USBL_CORRECTIONS_ENTERED:
        return m_EnteredCorrections;
    case USBL_CORRECTIONS_COMPUTED:
        return m_ComputedCorrections;
    default:
        return {0.0, 0.0, 0.0, 1.0, 0.0};
    }
}

bool CUsblCalibration::HasRawOffsets(const UsblCalibrationDef& record)
{
    return (record.X != 0.0 || record.Y != 0.0) && record.Z != 0.0;
}

bool CUsblCalibration::HasReading(const UsblCalibrationDef& record) const
{
    if (m_RawDataMode)
        return HasRawOffsets(record);
    return (record.VesselEasting != 0.0 || record.VesselNorthing != 0.0) &&
           (record.FixEasting != 0.0 || record.FixNorthing != 0.0);
}

void CUsblCalibration::TakeTurns(const UsblCalibrationDef& r, ReadingTurns& t)
{
    if (SameBits(t.Heading, r.Heading) && SameBits(t.Pitch, r.Pitch) && SameBits(t.Roll, r.Roll))
        return;
    t.Heading = r.Heading;
    t.Pitch = r.Pitch;
    t.Roll = r.Roll;
    t.HeadingTurn = TurnOf(r.Heading * kRadiansPerDegree);
    t.PitchTurn = TurnOf(r.Pitch * kRadiansPerDegree);
    t.RollTurn = TurnOf(r.Roll * kRadiansPerDegree);
}

const CUsblCalibration::ReadingTurns* CUsblCalibration::GetReadingTurns() const
{
    std::vector<ReadingTurns>& turns = SizeReadingTurns();
    for (INT_PTR i = 0; i < GetSize(); ++i)
        TakeTurns(GetData()[i], turns[static_cast<size_t>(i)]);
    return turns.data();
}

const CUsblCalibration::ReadingTurns& CUsblCalibration::GetReadingTurns(INT_PTR index) const
{
    ReadingTurns& turns = SizeReadingTurns()[static_cast<size_t>(index)];
    TakeTurns(GetAt(index), turns);
    return turns;
}

std::vector<CUsblCalibration::ReadingTurns>& CUsblCalibration::SizeReadingTurns() const
{
    std::vector<ReadingTurns>& turns = m_ReadingTurns.Entries;
    const size_t count = static_cast<size_t>(GetSize());
    if (turns.size() == count)
        return turns;
    // A new entry holds NaN angles with their NaN turns: right as it stands for a record whose
    // angles have those very bits, taken anew for any other.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const UsblTurnDef none = {nan, nan};
    turns.resize(count, ReadingTurns{nan, nan, nan, none, none, none});
    return turns;
}

const CUsblCalibration::CorrectionTurns& CUsblCalibration::GetCorrectionTurns(const UsblCorrectionsDef& c) const
{
    CorrectionTurns& t = m_CorrectionTurns;
    const double key[5] = {c.Heading, c.Pitch, c.Roll, m_GyroCorrection, m_Convergence};
    if (t.Taken && std::equal(key, key + 5, t.Key, SameBits))
        return t;
    std::copy(key, key + 5, t.Key);
    t.Taken = true;
    // The heading as the transducer offsets and the solution take it: corrected, with the gyro
    // correction, on the grid.
    t.HeadingTurn = TurnOf((c.Heading + m_GyroCorrection) * kRadiansPerDegree - m_Convergence);
    t.PitchTurn = TurnOf(c.Pitch * kRadiansPerDegree);
    t.RollTurn = TurnOf(c.Roll * kRadiansPerDegree);
    return t;
}

void CUsblCalibration::ComputeTransducerPositions()
{
    for (INT_PTR i = 0; i < GetSize(); ++i)
    {
        UsblCalibrationDef& r = ElementAt(i);
        if (r.Used)
            TransducerPosition(r.VesselEasting, r.VesselNorthing, r.Heading, m_OffsetX, m_OffsetY, m_GyroCorrection,
                               &r.TransducerEasting, &r.TransducerNorthing);
    }
}

void CUsblCalibration::ComputeObservation(INT_PTR index)
{
    UsblCalibrationDef& r = GetAt(index);
    if (!r.Used || !HasReading(r))
        return;
    TransducerPosition(r.VesselEasting, r.VesselNorthing, r.Heading, m_OffsetX, m_OffsetY, m_GyroCorrection,
                       &r.TransducerEasting, &r.TransducerNorthing);
    const UsblCorrectionsDef c = GetSelectedCorrections();
    const double scale = UsableScale(c.Scale);

    if (!m_RawDataMode)
    {
        double bearing = 0.0, distance = 0.0;
        ComputeRangeBearing(r.TransducerEasting, r.TransducerNorthing, r.FixEasting, r.FixNorthing, &bearing,
                            &distance);
        // The selector's heading correction, so that "no corrections" leaves the fix as it came.
        bearing += (c.Heading + m_GyroCorrection) * kRadiansPerDegree;
        PointAtRangeBearing(r.TransducerEasting, r.TransducerNorthing, distance * scale + c.RangeError, bearing,
                            &r.ObservedEasting, &r.ObservedNorthing);
        r.ObservedDepth = r.FixDepth;
        r.Colour = ObservationQuadrantColour(bearing * kDegreesPerRadian);
        return;
    }

    const ReadingTurns& own = GetReadingTurns(index);
    const CorrectionTurns& corrections = GetCorrectionTurns(c);
    const double ratio = GetSpeedRatio();
    double v[3] = {r.X * ratio, r.Y * ratio, r.Z * ratio};
    Roll(v, Sum(own.RollTurn, corrections.RollTurn));
    Pitch(v, Sum(own.PitchTurn, corrections.PitchTurn));
    const double length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (length != 0.0)
    {
        // The scale and the range error belong to the slant range; laid on the horizontal part
        // they move it by its share of the range.
        const double f = scale + c.RangeError / length;
        v[0] *= f;
        v[1] *= f;
    }
    const double k = m_GridScaleFactor;
    const UsblTurnDef h = Sum(own.HeadingTurn, corrections.HeadingTurn);
    RotateOffset(r.TransducerEasting, r.TransducerNorthing, v[0] * k, v[1] * k, h.Sin, h.Cos, &r.ObservedEasting,
                 &r.ObservedNorthing);
    r.ObservedDepth = v[2];
    if (r.X >= 0.0)
        r.Colour = r.Y >= 0.0 ? 0x00FFFF : 0xFFFF00;
    else
        r.Colour = r.Y < 0.0 ? 0xFF00FF : 0xFF0000;
}

bool CUsblCalibration::SolvePositionAndHeading(double* easting, double* northing, double* depth, double* orientation)
{
    const double ratio = GetSpeedRatio();
    const UsblCorrectionsDef& c = m_ComputedCorrections;
    const double scale = UsableScale(c.Scale);
    m_Passes = 0;

    // Each reading's bearing and slant range hold through the passes; only the position they
    // are taken to changes.
    struct Sighting
    {
        const UsblCalibrationDef* Record;
        double Bearing; // radians
        double Slant;   // true metres
    };
    std::vector<Sighting> sightings;
    sightings.reserve(static_cast<size_t>(GetSize()));
    const ReadingTurns* turns = GetReadingTurns();
    const UsblTurnDef pitchCorrection = TurnOf(c.Pitch * kRadiansPerDegree);
    const UsblTurnDef rollCorrection = TurnOf(c.Roll * kRadiansPerDegree);
    for (INT_PTR i = 0; i < GetSize(); ++i)
    {
        const UsblCalibrationDef& r = GetData()[i];
        if (!TakesPart(r))
            continue;
        // From the transponder back to the transducer: the reversed offsets, levelled by the
        // head's own roll and pitch (the vessel's with the head's misalignment) as a raw
        // reading is, then turned by the heading onto the grid. The offsets are read in the
        // tilted head frame: taken as level, a pitch of 1 degree turns the bearing of a
        // transponder 95 m down and 150 m off by 0.6 degree.
        double level[3] = {r.X, r.Y, r.Z};
        Roll(level, Sum(turns[i].RollTurn, rollCorrection));
        Pitch(level, Sum(turns[i].PitchTurn, pitchCorrection));
        const double bearing = WrapTurn(std::atan2(-level[0], -level[1]) +
                                        (r.Heading + m_GyroCorrection) * kRadiansPerDegree - m_Convergence);
        // The USBL's slant range in true metres, then on the grid like every other range.
        const double slant = std::sqrt(r.X * r.X + r.Y * r.Y + r.Z * r.Z) * ratio * scale + c.RangeError;
        sightings.push_back({&r, bearing, slant});
    }

    CPositionSolve solve(POSITION_SOLVE_ORIENTATION | (m_ComputeDepth ? POSITION_SOLVE_DEPTH : 0));
    const int orientationColumn = solve.GetOrientationColumn();
    while (m_Passes < kMaxPasses)
    {
        ++m_Passes;
        solve.Clear();
        int shortRanges = 0;
        for (const Sighting& sighting : sightings)
        {
            const UsblCalibrationDef& r = *sighting.Record;
            solve.AddBearing(r.TransducerEasting, r.TransducerNorthing, r.TransducerDepth, *easting, *northing,
                             *depth, sighting.Bearing, *orientation);
            double range = 0.0;
            if (ReduceToGrid(sighting.Slant, *depth - r.TransducerDepth, &range))
                solve.AddRange(r.TransducerEasting, r.TransducerNorthing, r.TransducerDepth, *easting, *northing,
                               *depth, range);
            else
                ++shortRanges;
        }
        m_ShortRangeCount = shortRanges;
        // A pass that cannot be solved is a failure, not a zero correction that "settles".
        if (sightings.empty())
        {
            m_NoSolution = USBL_NO_READINGS;
            return false;
        }
        if (solve.Solve() != LSQ_OK || solve.IsDegenerate())
        {
            m_NoSolution = m_Passes == 1 ? USBL_READINGS_TOO_FEW : USBL_POSITION_UNSETTLED;
            return false;
        }
        const double dE = solve.GetSolution(0);
        const double dN = solve.GetSolution(1);
        const double dD = m_ComputeDepth ? solve.GetSolution(2) : 0.0;
        const double dO = solve.GetSolution(orientationColumn);
        if (!std::isfinite(dE) || !std::isfinite(dN) || !std::isfinite(dD) || !std::isfinite(dO))
        {
            m_NoSolution = USBL_POSITION_UNSETTLED;
            return false;
        }
        *easting += dE;
        *northing += dN;
        *depth += dD;
        *orientation += dO;
        if (std::hypot(dE, dN) <= kSettled && std::fabs(dD) <= kSettled)
            return true;
    }
    m_NoSolution = USBL_POSITION_UNSETTLED;
    return false;
}

CString CUsblCalibration::NoSolutionReason() const
{
    CString why;
    switch (m_NoSolution)
    {
    case USBL_NO_READINGS:
        why = "The calibration found no solution: no reading in use has both the USBL's offsets and a vessel "
              "position.";
        break;
    case USBL_READINGS_TOO_FEW:
        why = "The calibration found no solution: the readings in use cannot fix the transponder's position (too "
              "few, or all alike). Use readings from around the transponder.";
        break;
    case USBL_TOO_FEW_FOR_CORRECTIONS:
        why.Format("The calibration found no solution: %d reading%s cannot fix the %s; at least %d are needed. Use "
                   "readings from around the transponder.",
                   m_ReadingsInUse, m_ReadingsInUse == 1 ? "" : "s", AskedFor().GetString(), ReadingsNeeded());
        break;
    default:
        why.Format("The calibration found no solution: from the trial position %.2fE %.2fN the position did not "
                   "settle. Check the trial position (a digit dropped puts it far from the readings) and the "
                   "readings in use.",
                   m_TransponderEasting, m_TransponderNorthing);
        break;
    }
    return why;
}

CString CUsblCalibration::NotFixedReason() const
{
    // In the order of the USBL_FIGURE bits.
    static const char* const kNames[] = {"easting", "northing", "depth", "alignment",
                                         "pitch",   "roll",     "scale", "range error"};
    std::vector<const char*> names;
    for (int j = 0; j < static_cast<int>(sizeof kNames / sizeof kNames[0]); ++j)
        if (((m_NotFixed >> j) & 1u) != 0)
            names.push_back(kNames[j]);
    const CString listed = ListedWithAnd(names);
    if (listed.IsEmpty())
        return listed;
    CString why;
    why.Format("The %d readings in use do not fix the %s: taken too much alike (the transponder always abeam, or "
               "along one line at one heading), they read the same whatever %s. Use readings from around the "
               "transponder, at several headings.",
               m_ReadingsInUse, listed.GetString(), names.size() == 1 ? "its figure" : "their figures");
    return why;
}

bool CUsblCalibration::TakesPart(const UsblCalibrationDef& r)
{
    return r.Used && HasRawOffsets(r) && !(r.VesselEasting == 0.0 && r.VesselNorthing == 0.0);
}

int CUsblCalibration::ReadingsNeeded() const
{
    const int unknowns = 3 + (m_ComputeDepth ? 1 : 0) + (m_ComputePitchRoll ? 2 : 0) + (m_ComputeScaleFactor ? 1 : 0) +
                         (m_ComputeRangeError ? 1 : 0);
    // With the depth held and the pitch, roll and range as they are, a reading's depth component
    // is fixed before any unknown: it gives two equations, not three.
    if (unknowns == 3)
        return 2;
    return (unknowns + 2) / 3;
}

CString CUsblCalibration::AskedFor() const
{
    std::vector<const char*> asked = {"alignment"};
    if (m_ComputePitchRoll)
        asked.insert(asked.end(), {"pitch", "roll"});
    if (m_ComputeScaleFactor)
        asked.push_back("scale");
    if (m_ComputeRangeError)
        asked.push_back("range error");
    return ListedWithAnd(asked) + (m_ComputeDepth ? " with the transponder's position and depth" : " with the transponder's position");
}

namespace
{
// The unknowns of the joint solution, in the order of its normal equations when solved.
enum UsblJointUnknown
{
    USBL_JOINT_EASTING,
    USBL_JOINT_NORTHING,
    USBL_JOINT_DEPTH,
    USBL_JOINT_HEADING, // radians
    USBL_JOINT_PITCH,   // radians
    USBL_JOINT_ROLL,    // radians
    USBL_JOINT_SCALE,
    USBL_JOINT_RANGE_ERROR, // metres
    USBL_JOINT_UNKNOWNS
};
// The smallest step of each unknown that still counts as a move when the joint solution
// decides whether it has settled (angles settle on kAgreement instead), in its own units.
const double kUsblJointSettled[USBL_JOINT_UNKNOWNS] = {1e-5, 1e-5, 1e-5, 1e-8, 1e-8, 1e-8, 1e-8, 1e-5};
// On a normal matrix brought to a unit diagonal: an eigenvalue below this is a direction the
// readings do not see, and an unknown that takes more than kNotFixedShare of such a direction
// is not fixed by them.
const double kUnseen = 1e-9;
const double kNotFixedShare = 1e-3;

// The eigenvalues (the diagonal of `a`, which they replace) and eigenvectors (the columns of
// `v`) of the symmetric n x n matrix `a`, by cyclic Jacobi rotations.
void SymmetricEigen(int n, std::vector<double>& a, std::vector<double>& v)
{
    v.assign(static_cast<size_t>(n * n), 0.0);
    for (int j = 0; j < n; ++j)
        v[j * n + j] = 1.0;
    for (int sweep = 0; sweep < 60; ++sweep)
    {
        double off = 0.0, diagonal = 0.0;
        for (int p = 0; p < n; ++p)
        {
            diagonal += a[p * n + p] * a[p * n + p];
            for (int q = p + 1; q < n; ++q)
                off += a[p * n + q] * a[p * n + q];
        }
        if (!(off > 1e-32 * diagonal))
            return;
        for (int p = 0; p < n; ++p)
            for (int q = p + 1; q < n; ++q)
            {
                if (a[p * n + q] == 0.0)
                    continue;
                const double theta = (a[q * n + q] - a[p * n + p]) / (2.0 * a[p * n + q]);
                const double t = (theta >= 0.0 ? 1.0 : -1.0) / (std::fabs(theta) + std::sqrt(theta * theta + 1.0));
                const double c = 1.0 / std::sqrt(t * t + 1.0), s = t * c;
                for (int k = 0; k < n; ++k)
                {
                    const double kp = a[k * n + p], kq = a[k * n + q];
                    a[k * n + p] = c * kp - s * kq;
                    a[k * n + q] = s * kp + c * kq;
                }
                for (int k = 0; k < n; ++k)
                {
                    const double pk = a[p * n + k], qk = a[q * n + k];
                    a[p * n + k] = c * pk - s * qk;
                    a[q * n + k] = s * pk + c * qk;
                }
                for (int k = 0; k < n; ++k)
                {
                    const double kp = v[k * n + p], kq = v[k * n + q];
                    v[k * n + p] = c * kp - s * kq;
                    v[k * n + q] = s * kp + c * kq;
                }
            }
    }
}

// For a normal matrix whose unknowns are not all fixed: the least-squares step taken only in
// the directions the readings see, the unknowns they do not fix left where they are. The
// answer has bit c set for each column c not fixed.
unsigned StepAlongSeenDirections(int n, const std::vector<double>& normal, const std::vector<double>& rhs,
                                 std::vector<double>& step)
{
    std::vector<double> scale(static_cast<size_t>(n)), a(static_cast<size_t>(n * n)), v;
    for (int j = 0; j < n; ++j)
        scale[j] = normal[j * n + j] > 0.0 ? std::sqrt(normal[j * n + j]) : 1.0;
    for (int j = 0; j < n; ++j)
        for (int m = 0; m < n; ++m)
            a[j * n + m] = normal[j * n + m] / (scale[j] * scale[m]);
    SymmetricEigen(n, a, v);
    // Where the variances said an unknown is fixed only through rounding, at least the smallest
    // eigenvalue stands for a direction not seen.
    int smallest = 0;
    for (int k = 1; k < n; ++k)
        if (a[k * n + k] < a[smallest * n + smallest])
            smallest = k;
    unsigned notFixed = 0;
    std::fill(step.begin(), step.end(), 0.0);
    for (int k = 0; k < n; ++k)
    {
        const double value = a[k * n + k];
        if (k == smallest || !(value >= kUnseen))
        {
            for (int j = 0; j < n; ++j)
                if (std::fabs(v[j * n + k]) > kNotFixedShare)
                    notFixed |= 1u << j;
            continue;
        }
        double along = 0.0;
        for (int m = 0; m < n; ++m)
            along += v[m * n + k] * rhs[m] / scale[m];
        for (int j = 0; j < n; ++j)
            step[j] += v[j * n + k] * along / value;
    }
    for (int j = 0; j < n; ++j)
        step[j] /= scale[j];
    return notFixed;
}
} // namespace

bool CUsblCalibration::RangesSpreadApart() const
{
    const double ratio = GetSpeedRatio();
    int count = 0;
    double sum = 0.0, sumSquares = 0.0;
    for (INT_PTR i = 0; i < GetSize(); ++i)
    {
        const UsblCalibrationDef& r = ElementAt(i);
        const double s = std::sqrt(r.X * r.X + r.Y * r.Y + r.Z * r.Z) * ratio;
        if (!r.Used || !(s > 0.0))
            continue;
        sum += s;
        sumSquares += s * s;
        ++count;
    }
    if (count < 2)
        return false;
    const double mean = sum / count;
    return std::sqrt(std::max(0.0, sumSquares / count - mean * mean)) >= kMinRangeSpread * mean;
}

// The predicted reading with its derivatives by every unknown, d[j] = du / dq[j]. The turns
// keep the slant's length, so a turn's derivative is the turned slant's own derivative scaled
// as the reading is; the scale and the range error act on the length alone.
void CUsblCalibration::PredictReadingAndDerivatives(const UsblCalibrationDef& r, const UsblTurnDef& heading,
                                                    const UsblTurnDef& pitch, const UsblTurnDef& roll,
                                                    const double q[], double u[3], double d[][3]) const
{
    const double k = m_GridScaleFactor;
    const double ch = heading.Cos, sh = heading.Sin, cp = pitch.Cos, sp = pitch.Sin, co = roll.Cos, so = roll.Sin;
    // Pitch, then roll.
    const auto turn = [cp, sp, co, so](const double in[3], double out[3]) {
        const double y = in[1] * cp + in[2] * sp;
        const double z = -in[1] * sp + in[2] * cp;
        out[0] = in[0] * co - z * so;
        out[2] = in[0] * so + z * co;
        out[1] = y;
    };
    const double w[3] = {(q[USBL_JOINT_EASTING] - r.TransducerEasting) / k,
                         (q[USBL_JOINT_NORTHING] - r.TransducerNorthing) / k, q[USBL_JOINT_DEPTH] - r.TransducerDepth};
    // Levelled vessel frame (after the heading), then pitched, then rolled.
    const double level[3] = {w[0] * ch - w[1] * sh, w[0] * sh + w[1] * ch, w[2]};
    const double pitched[3] = {level[0], level[1] * cp + level[2] * sp, -level[1] * sp + level[2] * cp};
    double v[3];
    turn(level, v);

    double dv[USBL_JOINT_UNKNOWNS][3] = {};
    const double east[3] = {ch / k, sh / k, 0.0}, north[3] = {-sh / k, ch / k, 0.0}, down[3] = {0.0, 0.0, 1.0};
    turn(east, dv[USBL_JOINT_EASTING]);
    turn(north, dv[USBL_JOINT_NORTHING]);
    turn(down, dv[USBL_JOINT_DEPTH]);
    const double byHeading[3] = {-level[1], level[0], 0.0};
    turn(byHeading, dv[USBL_JOINT_HEADING]);
    // The pitch correction turns the levelled slant the other way about the starboard axis,
    // the roll correction the pitched one about the forward axis.
    dv[USBL_JOINT_PITCH][0] = -so * pitched[1];
    dv[USBL_JOINT_PITCH][1] = -pitched[2];
    dv[USBL_JOINT_PITCH][2] = co * pitched[1];
    dv[USBL_JOINT_ROLL][0] = v[2];
    dv[USBL_JOINT_ROLL][1] = 0.0;
    dv[USBL_JOINT_ROLL][2] = -v[0];

    const double range = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    const double scale = q[USBL_JOINT_SCALE];
    const double e = q[USBL_JOINT_RANGE_ERROR];
    if (!(range > 0.0))
    {
        for (int j = 0; j < USBL_JOINT_UNKNOWNS; ++j)
            d[j][0] = d[j][1] = d[j][2] = 0.0;
        u[0] = u[1] = u[2] = 0.0;
        return;
    }
    const double f = (range - e) / (scale * range);
    // f = (1 - e / range) / scale: its change with the length of the slant.
    const double byLength = e / (scale * range * range * range);
    for (int j = 0; j <= USBL_JOINT_DEPTH; ++j)
    {
        const double along = (v[0] * dv[j][0] + v[1] * dv[j][1] + v[2] * dv[j][2]) * byLength;
        for (int c = 0; c < 3; ++c)
            d[j][c] = f * dv[j][c] + along * v[c];
    }
    for (int j = USBL_JOINT_HEADING; j <= USBL_JOINT_ROLL; ++j)
        for (int c = 0; c < 3; ++c)
            d[j][c] = f * dv[j][c];
    for (int c = 0; c < 3; ++c)
    {
        u[c] = v[c] * f;
        d[USBL_JOINT_SCALE][c] = -u[c] / scale;
        d[USBL_JOINT_RANGE_ERROR][c] = -v[c] / (scale * range);
    }
}

bool CUsblCalibration::SolveJointly(double q[], bool rangesSpread, unsigned* notFixed)
{
    // Which unknowns the readings are asked to fix; the others keep their value in q.
    bool solved[USBL_JOINT_UNKNOWNS] = {true, true, m_ComputeDepth, true, m_ComputePitchRoll, m_ComputePitchRoll,
                                        false, false};
    if (m_ComputeRangeError && m_ComputeScaleFactor)
        solved[USBL_JOINT_SCALE] = solved[USBL_JOINT_RANGE_ERROR] = rangesSpread;
    else
    {
        solved[USBL_JOINT_SCALE] = m_ComputeScaleFactor;
        solved[USBL_JOINT_RANGE_ERROR] = m_ComputeRangeError;
    }
    int column[USBL_JOINT_UNKNOWNS];
    int n = 0;
    for (int j = 0; j < USBL_JOINT_UNKNOWNS; ++j)
        column[j] = solved[j] ? n++ : -1;

    // The readings that take part, each with its own turns, found once for every pass.
    const ReadingTurns* turns = GetReadingTurns();
    std::vector<INT_PTR> readings;
    readings.reserve(static_cast<size_t>(GetSize()));
    for (INT_PTR i = 0; i < GetSize(); ++i)
        if (TakesPart(GetData()[i]))
            readings.push_back(i);
    *notFixed = 0;
    if (readings.empty())
        return false;

    const double ratio = GetSpeedRatio();
    std::vector<double> normal(n * n), rhs(n), inverse(n * n), step(n);
    for (int pass = 0; pass < kMaxJointPasses; ++pass)
    {
        std::fill(normal.begin(), normal.end(), 0.0);
        std::fill(rhs.begin(), rhs.end(), 0.0);
        const UsblTurnDef headingCorrection =
            TurnOf(m_GyroCorrection * kRadiansPerDegree - m_Convergence + q[USBL_JOINT_HEADING]);
        const UsblTurnDef pitchCorrection = TurnOf(q[USBL_JOINT_PITCH]);
        const UsblTurnDef rollCorrection = TurnOf(q[USBL_JOINT_ROLL]);
        for (const INT_PTR i : readings)
        {
            const UsblCalibrationDef& r = GetData()[i];
            // Into the head frame: by the corrected heading, then back by the corrected pitch
            // and roll.
            const UsblTurnDef heading = Sum(turns[i].HeadingTurn, headingCorrection);
            const UsblTurnDef pitch = Reversed(Sum(turns[i].PitchTurn, pitchCorrection));
            const UsblTurnDef roll = Reversed(Sum(turns[i].RollTurn, rollCorrection));
            double predicted[3];
            double jacobian[USBL_JOINT_UNKNOWNS][3];
            PredictReadingAndDerivatives(r, heading, pitch, roll, q, predicted, jacobian);
            const double misfit[3] = {r.X * ratio - predicted[0], r.Y * ratio - predicted[1],
                                      r.Z * ratio - predicted[2]};
            for (int j = 0; j < USBL_JOINT_UNKNOWNS; ++j)
            {
                if (!solved[j])
                    continue;
                for (int c = 0; c < 3; ++c)
                    rhs[column[j]] += jacobian[j][c] * misfit[c];
                for (int m = j; m < USBL_JOINT_UNKNOWNS; ++m)
                    if (solved[m])
                        for (int c = 0; c < 3; ++c)
                            normal[column[j] * n + column[m]] += jacobian[j][c] * jacobian[m][c];
            }
        }
        for (int j = 0; j < n; ++j)
            for (int m = 0; m < j; ++m)
                normal[j * n + m] = normal[m * n + j];
        // An unknown the readings fix only through rounding shows as a variance grown out of
        // all measure beside its own diagonal, or below 0 where rounding has the last word:
        // rather than a figure made of noise, the step is taken where the readings see, and the
        // unknowns they do not fix are named.
        bool fixesAll = SolveSquare(n, normal.data(), rhs.data(), inverse.data(), step.data()) == LSQ_OK;
        for (int j = 0; fixesAll && j < n; ++j)
        {
            const double inflation = normal[j * n + j] * inverse[j * n + j];
            fixesAll = normal[j * n + j] > 0.0 && inflation > 0.0 && inflation < 1.0 / kDegenerate;
        }
        const unsigned columnsNotFixed = fixesAll ? 0u : StepAlongSeenDirections(n, normal, rhs, step);
        *notFixed = 0;
        for (int j = 0; j < USBL_JOINT_UNKNOWNS; ++j)
            if (solved[j] && ((columnsNotFixed >> column[j]) & 1u) != 0)
                *notFixed |= 1u << j;
        bool small = true;
        for (int j = 0; j < USBL_JOINT_UNKNOWNS; ++j)
        {
            if (!solved[j])
                continue;
            const double d = step[column[j]];
            if (!std::isfinite(d))
                return false;
            q[j] += d;
            const bool angle = j == USBL_JOINT_HEADING || j == USBL_JOINT_PITCH || j == USBL_JOINT_ROLL;
            small = small && std::fabs(d) <= (angle ? kAgreement : kUsblJointSettled[j]);
        }
        if (small)
            return q[USBL_JOINT_SCALE] > 0.0;
    }
    return false;
}

bool CUsblCalibration::ComputeTransponderPosition()
{
    double easting = m_TransponderEasting;
    double northing = m_TransponderNorthing;
    double depth = m_TransponderDepth;
    double orientation = 0.0; // radians
    m_RangeFit = USBL_RANGE_FIT_SHOWN;
    m_JointSolution = false;
    m_NoSolution = USBL_SOLVED;
    m_NotFixed = 0;
    const auto noSolution = [this] {
        m_SolvedEasting = m_TransponderEasting;
        m_SolvedNorthing = m_TransponderNorthing;
        m_SolvedDepth = m_TransponderDepth;
        return false;
    };
    // Two readings fix a position and a heading correction, but not those with the pitch and
    // roll of the head: the separate fits then each found figures that the other's made good,
    // a heading 9 degrees and a position 25 m from the truth shown as a calibration.
    m_ReadingsInUse = static_cast<int>(std::count_if(GetData(), GetData() + GetSize(), TakesPart));
    if (m_ReadingsInUse > 0 && m_ReadingsInUse < ReadingsNeeded())
    {
        m_NoSolution = USBL_TOO_FEW_FOR_CORRECTIONS;
        return noSolution();
    }
    if (!SolvePositionAndHeading(&easting, &northing, &depth, &orientation))
        return noSolution();

    // Ranges and bearings fix the heading only as well as the bearings were levelled, and
    // they were levelled with the head's pitch and roll as they stood, which are themselves
    // solved against the heading: a head misaligned by under a degree in pitch and roll moved
    // the heading by up to a third of a degree. Solved together with the position, on every
    // component of every reading, they agree. Where the readings cannot fix them all at once
    // the range and bearing solution stands as it is.
    UsblCorrectionsDef& c = m_ComputedCorrections;
    double q[USBL_JOINT_UNKNOWNS] = {easting, northing, depth, orientation, 0.0, 0.0, 1.0, 0.0};
    if (m_ComputePitchRoll && std::isfinite(c.Pitch) && std::isfinite(c.Roll))
    {
        q[USBL_JOINT_PITCH] = c.Pitch * kRadiansPerDegree;
        q[USBL_JOINT_ROLL] = c.Roll * kRadiansPerDegree;
    }
    // Whether the ranges can part the scale from the range error: asked once, for the solution
    // and for what the results say of it.
    const bool both = m_ComputeRangeError && m_ComputeScaleFactor;
    const bool rangesSpread = both && RangesSpreadApart();
    unsigned notFixed = 0;
    if (SolveJointly(q, rangesSpread, &notFixed))
    {
        m_NotFixed = notFixed;
        easting = q[USBL_JOINT_EASTING];
        northing = q[USBL_JOINT_NORTHING];
        depth = q[USBL_JOINT_DEPTH];
        orientation = q[USBL_JOINT_HEADING];
        c.Pitch = q[USBL_JOINT_PITCH] * kDegreesPerRadian;
        c.Roll = q[USBL_JOINT_ROLL] * kDegreesPerRadian;
        c.Scale = q[USBL_JOINT_SCALE];
        c.RangeError = q[USBL_JOINT_RANGE_ERROR];
        m_JointSolution = true;
        // Ranges too alike to part the scale from the range error leave both out of it.
        if (both && !rangesSpread)
            m_RangeFit = USBL_RANGE_FIT_RANGES_ALIKE;
    }
    m_SolvedEasting = easting;
    m_SolvedNorthing = northing;
    m_SolvedDepth = depth;
    c.Heading = orientation * kDegreesPerRadian;
    return true;
}

bool CUsblCalibration::ComputeScaleFactor()
{
    m_ComputedCorrections.Scale = 1.0;
    m_ComputedCorrections.RangeError = 0.0;
    m_RangeFit = USBL_RANGE_FIT_SHOWN;
    if (!(m_ComputeRangeError || m_ComputeScaleFactor) || m_SolvedDepth == 0.0)
        return false;
    const double ratio = GetSpeedRatio();
    const double k = m_GridScaleFactor;
    CLineFit fit;
    int count = 0;
    double sumDifference = 0.0, sumRatio = 0.0;
    for (INT_PTR i = 0; i < GetSize(); ++i)
    {
        const UsblCalibrationDef& r = ElementAt(i);
        if (!r.Used)
            continue;
        // The USBL's range at the actual speed against the true range of the solved position;
        // both in metres, so the range error comes out in the metres the solution adds it in.
        const double s = std::sqrt(r.X * r.X + r.Y * r.Y + r.Z * r.Z) * ratio;
        if (!(s > 0.0))
            continue;
        const double dE = (r.TransducerEasting - m_SolvedEasting) / k;
        const double dN = (r.TransducerNorthing - m_SolvedNorthing) / k;
        const double dZ = m_SolvedDepth - r.TransducerDepth;
        const double c = std::sqrt(dE * dE + dN * dN + dZ * dZ);
        fit.Add(s, c);
        sumDifference += c - s;
        sumRatio += c / s;
        ++count;
    }
    if (count == 0)
        return false;
    if (m_ComputeRangeError && m_ComputeScaleFactor)
    {
        // Ranges that hardly differ (a vessel that kept one distance) fix a line's slope and
        // intercept only by their noise, each far off and the one making up for the other: a
        // circle at 150 m gave a slope of -0.08 and 190 m of "range error". No figure then.
        if (!RangesSpreadApart())
        {
            m_RangeFit = USBL_RANGE_FIT_RANGES_ALIKE;
            return false;
        }
        double slope = 1.0, intercept = 0.0;
        if (fit.Solve(&slope, &intercept) != LSQ_OK || !std::isfinite(slope) || !std::isfinite(intercept))
        {
            m_RangeFit = USBL_RANGE_FIT_RANGES_ALIKE;
            return false;
        }
        if (!(slope > 0.0))
        {
            m_RangeFit = USBL_RANGE_FIT_NOT_RISING;
            return false;
        }
        m_ComputedCorrections.Scale = slope;
        m_ComputedCorrections.RangeError = intercept;
        return true;
    }
    if (m_ComputeRangeError)
        m_ComputedCorrections.RangeError = sumDifference / count;
    else
        // The factor that takes the USBL's range to the true one, as the line fit's slope is.
        m_ComputedCorrections.Scale = sumRatio / count;
    if (!(m_ComputedCorrections.Scale > 0.0))
        m_ComputedCorrections.Scale = 1.0;
    return true;
}

bool CUsblCalibration::ComputePitchRollCorrection()
{
    // From where the last solution left them: the position solution calls this round after
    // round, and a start from 0 would end each round up to a settling step short of the
    // same place, which the heading would follow.
    const double startPitch = m_ComputedCorrections.Pitch * kRadiansPerDegree;
    const double startRoll = m_ComputedCorrections.Roll * kRadiansPerDegree;
    m_ComputedCorrections.Pitch = 0.0;
    m_ComputedCorrections.Roll = 0.0;
    m_PitchRollPasses = 0;
    if (!m_ComputePitchRoll || !(m_SolvedDepth > 0.0))
        return false;
    const double factor = UsableScale(m_ComputedCorrections.Scale) * GetSpeedRatio();
    double pitch = std::isfinite(startPitch) ? startPitch : 0.0; // radians
    double roll = std::isfinite(startRoll) ? startRoll : 0.0;

    // The heading holds through the passes: each reading's slant to the solved transponder (in
    // true metres) turned into the levelled vessel frame once; the passes pitch and roll it.
    struct Levelled
    {
        INT_PTR Index;
        double Slant[3];
    };
    std::vector<Levelled> readings;
    readings.reserve(static_cast<size_t>(GetSize()));
    const ReadingTurns* turns = GetReadingTurns();
    const double k = m_GridScaleFactor;
    const UsblTurnDef headingCorrection =
        TurnOf((m_ComputedCorrections.Heading + m_GyroCorrection) * kRadiansPerDegree - m_Convergence);
    for (INT_PTR i = 0; i < GetSize(); ++i)
    {
        const UsblCalibrationDef& r = GetData()[i];
        if (!r.Used || !HasRawOffsets(r))
            continue;
        Levelled l = {i,
                      {(m_SolvedEasting - r.TransducerEasting) / k, (m_SolvedNorthing - r.TransducerNorthing) / k,
                       m_SolvedDepth - r.TransducerDepth}};
        FromGrid(l.Slant, Sum(turns[i].HeadingTurn, headingCorrection));
        readings.push_back(l);
    }

    bool steps = true;
    while (steps && m_PitchRollPasses < kMaxPitchRollPasses)
    {
        ++m_PitchRollPasses;
        double n[4] = {0.0, 0.0, 0.0, 0.0}, u[2] = {0.0, 0.0};
        const UsblTurnDef pitchCorrection = TurnOf(pitch);
        const UsblTurnDef rollCorrection = TurnOf(roll);
        for (const Levelled& l : readings)
        {
            const UsblCalibrationDef& r = GetData()[l.Index];
            // Back by the corrected pitch, then by the corrected roll.
            const UsblTurnDef unroll = Reversed(Sum(turns[l.Index].RollTurn, rollCorrection));
            double pitched[3] = {l.Slant[0], l.Slant[1], l.Slant[2]};
            Pitch(pitched, Reversed(Sum(turns[l.Index].PitchTurn, pitchCorrection)));
            double v[3] = {pitched[0], pitched[1], pitched[2]};
            Roll(v, unroll);
            for (double& c : v)
                c *= factor;
            // Derivatives of the predicted offsets: by the roll (turning about the forward
            // axis) and by the pitch (about the starboard axis before the roll is taken off).
            const double byRoll[3] = {v[2], 0.0, -v[0]};
            double byPitch[3] = {0.0, -pitched[2] * factor, pitched[1] * factor};
            Roll(byPitch, unroll);
            const double misfit[3] = {r.X - v[0], r.Y - v[1], r.Z - v[2]};
            for (int j = 0; j < 3; ++j)
            {
                n[0] += byPitch[j] * byPitch[j];
                n[1] += byPitch[j] * byRoll[j];
                n[3] += byRoll[j] * byRoll[j];
                u[0] += byPitch[j] * misfit[j];
                u[1] += byRoll[j] * misfit[j];
            }
        }
        n[2] = n[1];
        double step[2] = {0.0, 0.0};
        if (!(n[0] > 0.0) || !(n[3] > 0.0) || !(n[0] * n[3] - n[1] * n[1] >= kDegenerate * n[0] * n[3]) ||
            SolveSquare(2, n, u, nullptr, step) != LSQ_OK)
        {
            // Nothing fixes the attitude: no correction rather than a division by nothing.
            m_PitchRollPasses = 0;
            return false;
        }
        pitch += step[0];
        roll += step[1];
        steps = std::fabs(step[0]) >= kAttitudeSettled || std::fabs(step[1]) >= kAttitudeSettled;
    }
    m_ComputedCorrections.Pitch = pitch * kDegreesPerRadian;
    m_ComputedCorrections.Roll = roll * kDegreesPerRadian;
    return true;
}
