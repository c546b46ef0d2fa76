/*
 * Holds the state shared by tracked objects: their tracking points (antennas and offsets), outline
 * and shadow pens, trail and plot options, and the chosen target waypoint and sail line with the
 * heading box drawn around the target. Derived types supply GetTrackingPointArray for their extra
 * point types and call SaveSettings and LoadSettings inside WriteVesselFile and ReadVesselFile,
 * which name the file from m_Name in the Vessel data folder. Targets are picked by file and entry
 * index into the lists the host attaches. SetTargetHeading must run before a target is chosen,
 * because ComputeTargetOutline turns the box by its sine and cosine.
 */
#include "features/TrackObject.h"

#include "features/GridWaypointList.h"
#include "features/SailLineList.h"
#include "features/SettingsLines.h"
#include "foundation/ConfigFile.h"
#include "foundation/Folders.h"
#include "foundation/Geometry.h"
#include "geodesy/Gps.h"

#include <cmath>
#include <cstring>

namespace
{
const double kDegreesToRadians = 0.017453292519943;
} // namespace

// Sine 0 and cosine 1 stand for heading 0 until SetTargetHeading runs. By default the target box
// reaches 5 m each side of the waypoint.
CTrackObject::CTrackObject()
    : m_bActive(true), m_PrimaryGps(0), m_PrimaryMru(0), m_TrkPtType(TP_COMMON_REFERENCE_POINT), m_TrkPtNo(0),
      m_TrkPtSymbolSize(2), m_TargetHeading(0.0), m_Convergence(0.0), m_GridHeading(0.0), m_SinHeading(0.0),
      m_CosHeading(1.0), m_bShowOutline(true), m_OutlineColour(0x000000), m_OutlineSize(1), m_OutlineStyle(0),
      m_OutlineFill(0), m_ShadowColour(0x808080), m_ShadowSize(1), m_ShadowStyle(0), m_ShadowFill(0),
      m_LengthA(0.0), m_LengthB(0.0), m_WidthA(0.0), m_WidthB(0.0), m_BoxDx(5.0), m_BoxDy(5.0), m_BoxCorner{},
      m_bEnableTrail(false), m_bShowTrail(false), m_TrailColour(0x0000FF), m_MaxTrailSize(500),
      m_pWaypointList(nullptr), m_WaypointFileIndex(0), m_WaypointNo(0),
      m_bTargetValid(false), m_TargetWaypoint{0.0, 0.0, 0.0, CString(), 0.0}, m_WaypointColour(0x00FFFF),
      m_pSailLineList(nullptr), m_SailLineFileIndex(0), m_SailLineNo(0),
      m_bLineValid(false), m_TargetSailLine{}, m_SailLineColour(0xFF0000), m_HeadingTolerance(1.0),
      m_PitchTolerance(1.0), m_RollTolerance(1.0), m_DepthTolerance(0.5), m_TargetPosition{0.0, 0.0}, m_Position{0.0, 0.0}, m_Heading(-1.0),
      m_OutlineMode(0), m_bTargetDisplay(false), m_TargetMode(1)
{
}

tagPen CTrackObject::GetOutlinePen() const
{
    return tagPen{static_cast<int16_t>(m_OutlineStyle), static_cast<int16_t>(m_OutlineSize),
                  static_cast<uint32_t>(m_OutlineColour), static_cast<int16_t>(m_OutlineFill)};
}

tagPen CTrackObject::GetShadowPen() const
{
    return tagPen{static_cast<int16_t>(m_ShadowStyle), static_cast<int16_t>(m_ShadowSize),
                  static_cast<uint32_t>(m_ShadowColour), static_cast<int16_t>(m_ShadowFill)};
}

CTrackObject::~CTrackObject() = default;

CString CTrackObject::GetTrackingPointTypeName() const
{
    return CString(TrackingPointTypeName(m_TrkPtType));
}

// Dispatches through the virtual GetTrackingPointArray, so the extra point types of derived
// classes resolve too. The result is null for an unknown type or for a point that GetPoint does
// not return.
TrackingPointDef* CTrackObject::GetTrackingPoint(int type, int index) const
{
    const CTrackingPointArray* points = GetTrackingPointArray(type);
    return points ? points->GetPoint(index) : nullptr;
}

// The CRP is named after the primary GPS antenna and any other type by its own point; "n/a" is
// returned when that point is not found.
CString CTrackObject::GetTrackingPointName() const
{
    CString name("n/a");
    if (m_TrkPtType == TP_COMMON_REFERENCE_POINT)
    {
        if (const TrackingPointDef* antenna = m_Antennas.GetPoint(m_PrimaryGps))
            name.Format("CRP - %s", (LPCSTR)antenna->Name);
    }
    else if (const TrackingPointDef* point = GetTrackingPoint(m_TrkPtType, m_TrkPtNo))
    {
        name = point->Name;
    }
    return name;
}

bool CTrackObject::GetTrackingPointPosition(tagXY& position) const
{
    // The CRP position is the object's own m_Position, so this case always succeeds.
    if (m_TrkPtType == TP_COMMON_REFERENCE_POINT)
    {
        position = m_Position;
        return true;
    }
    const TrackingPointDef* point = GetTrackingPoint(m_TrkPtType, m_TrkPtNo);
    if (point == nullptr)
        return false;
    position = point->Position;
    return true;
}

namespace
{
// True when the receiver may position the object; a receiver found silent loses its last fix.
bool IsLive(CGps* gps)
{
    // The timeout is checked against the receiver's own limit. A receiver that has timed out has
    // its fix cleared here before false is returned.
    if (gps == nullptr)
        return false;
    if (!gps->IsTimedOut(gps->m_Limit))
        return true;
    ClearGpsFix(gps);
    return false;
}
} // namespace

// Receivers are tried in order: first the primary when its antenna is enabled and it is live, then
// the first other enabled and live one, and otherwise the primary. For example, with primary 0
// timed out and receiver 1 enabled and live, the result is 1. IsLive runs only for enabled
// antennas, so only their fixes can be cleared. An out-of-range primary or a null array returns
// the primary untouched.
int CTrackObject::SelectActiveGps(const CArray<CGps*, CGps*>* receivers) const
{
    const int primary = m_PrimaryGps;
    if (primary < 0 || receivers == nullptr || primary >= receivers->GetSize())
        return primary;
    auto inUse = [this](int i) {
        const TrackingPointDef* antenna = m_Antennas.GetPoint(i);
        return antenna != nullptr && antenna->IsEnabled();
    };
    if (inUse(primary) && IsLive(receivers->GetAt(primary)))
        return primary;
    for (int i = 0; i < receivers->GetSize(); ++i)
        if (i != primary && inUse(i) && IsLive(receivers->GetAt(i)))
            return i;
    return primary;
}

// Also resets both indices to 0, which a later SetTargetWaypoint(-1, -1) would then select.
void CTrackObject::ClearTargetWaypoint()
{
    m_WaypointFileIndex = 0;
    m_WaypointNo = 0;
    m_bTargetValid = false;
    m_TargetWaypoint.Easting = 0.0;
    m_TargetWaypoint.Northing = 0.0;
    m_TargetWaypoint.Height = 0.0;
    m_TargetWaypoint.Radius = 0.0;
    m_TargetWaypoint.Name.Empty();
}

void CTrackObject::ClearTargetSailLine()
{
    m_SailLineFileIndex = 0;
    m_SailLineNo = 0;
    m_bLineValid = false;
    // Zeroes every field at once, so Start and End are both (0, 0).
    std::memset(static_cast<void*>(&m_TargetSailLine), 0, sizeof(m_TargetSailLine));
}

// A negative argument keeps the stored index. The target is cleared first, so an early return
// leaves no valid target, and the file index is kept only once the file itself was found. An index
// past the end is pulled back to the last one: file 5 of 3 files becomes 2. An empty list gives
// −1, and the method returns.
void CTrackObject::SetTargetWaypoint(int file, int point)
{
    if (file < 0)
        file = m_WaypointFileIndex;
    if (point < 0)
        point = m_WaypointNo;
    ClearTargetWaypoint();
    if (!m_pWaypointList)
        return;
    const INT_PTR files = m_pWaypointList->GetSize();
    if (file > files - 1)
        file = static_cast<int>(files - 1);
    if (file < 0 || file >= files)
        return;
    m_WaypointFileIndex = file;
    const CGridWaypoint* waypoints = m_pWaypointList->GetAt(file);
    if (!waypoints)
        return;
    const INT_PTR count = waypoints->GetSize();
    if (point > count - 1)
        point = static_cast<int>(count - 1);
    if (point < 0 || point >= count)
        return;
    m_WaypointNo = point;
    m_TargetWaypoint = waypoints->GetAt(point);
    // A waypoint at exactly (0, 0) is treated as no target, and no box is computed for it.
    m_bTargetValid = !(m_TargetWaypoint.Easting == 0.0 && m_TargetWaypoint.Northing == 0.0);
    if (m_bTargetValid)
        ComputeTargetOutline();
}

// Uses the same selection rules as SetTargetWaypoint. A line is valid only when its start and end
// differ, so a zero-length line is no target.
void CTrackObject::SetTargetSailLine(int file, int line)
{
    if (file < 0)
        file = m_SailLineFileIndex;
    if (line < 0)
        line = m_SailLineNo;
    ClearTargetSailLine();
    if (!m_pSailLineList)
        return;
    const INT_PTR files = m_pSailLineList->GetSize();
    if (file > files - 1)
        file = static_cast<int>(files - 1);
    if (file < 0 || file >= files)
        return;
    m_SailLineFileIndex = file;
    const CSailLine* lines = m_pSailLineList->GetAt(file);
    if (!lines)
        return;
    const INT_PTR count = lines->GetSize();
    if (line > count - 1)
        line = static_cast<int>(count - 1);
    if (line < 0 || line >= count)
        return;
    m_SailLineNo = line;
    m_TargetSailLine = lines->GetAt(line);
    m_bLineValid = m_TargetSailLine.Start.x != m_TargetSailLine.End.x ||
                   m_TargetSailLine.Start.y != m_TargetSailLine.End.y;
    if (m_bLineValid)
        ComputeTargetOutline();
}

CString CTrackObject::GetTargetWaypointFileName() const
{
    // Returns an empty string when no list is attached or the stored index lies outside it.
    if (!m_pWaypointList || m_WaypointFileIndex < 0 || m_WaypointFileIndex >= m_pWaypointList->GetSize())
        return CString();
    const CGridWaypoint* waypoints = m_pWaypointList->GetAt(m_WaypointFileIndex);
    return waypoints ? waypoints->m_FilePath : CString();
}

CString CTrackObject::GetTargetSailLineFileName() const
{
    if (!m_pSailLineList || m_SailLineFileIndex < 0 || m_SailLineFileIndex >= m_pSailLineList->GetSize())
        return CString();
    const CSailLine* lines = m_pSailLineList->GetAt(m_SailLineFileIndex);
    return lines ? lines->m_FilePath : CString();
}

// Stores the true heading, then recomputes the grid heading with its sine and cosine; the box is
// not rebuilt here.
void CTrackObject::SetTargetHeading(double targetHeading)
{
    m_TargetHeading = targetHeading;
    SetTargetHeading();
}

// Grid heading = true heading − convergence, wrapped once: a target of 2° with convergence 3°
// gives 359°. A target heading outside [0, 360] zeroes both sine and cosine, so
// ComputeTargetOutline puts all four corners on the waypoint; m_GridHeading then keeps its last
// value.
void CTrackObject::SetTargetHeading()
{
    if (m_TargetHeading >= 0.0 && m_TargetHeading <= 360.0)
    {
        m_GridHeading = m_TargetHeading - m_Convergence;
        if (m_GridHeading < 0.0)
            m_GridHeading += 360.0;
        const double radians = m_GridHeading * kDegreesToRadians;
        m_SinHeading = std::sin(radians);
        m_CosHeading = std::cos(radians);
    }
    else
    {
        m_SinHeading = 0.0;
        m_CosHeading = 0.0;
    }
}

// The corners (±m_BoxDx, ±m_BoxDy) are turned clockwise by the grid heading, rounded to whole
// metres and placed about the target waypoint. At 90° (sin 1, cos 0) the corner (5, 5) becomes (5,
// −5) from the waypoint.
void CTrackObject::ComputeTargetOutline()
{
    const double offsets[4][2] = {
        {m_BoxDx, m_BoxDy}, {m_BoxDx, -m_BoxDy}, {-m_BoxDx, -m_BoxDy}, {-m_BoxDx, m_BoxDy}};
    for (int i = 0; i < 4; ++i)
    {
        const double x = offsets[i][0];
        const double y = offsets[i][1];
        m_BoxCorner[i].x = std::round(m_CosHeading * x + m_SinHeading * y) + m_TargetWaypoint.Easting;
        m_BoxCorner[i].y = std::round(m_CosHeading * y - m_SinHeading * x) + m_TargetWaypoint.Northing;
    }
}

// Starts from the waypoint itself, which is the answer for the CRP or for a point not found. For
// any other point, the waypoint is moved by that point's X and Y with their signs reversed, turned
// by the current heading's sine and cosine. The result is also kept in m_TargetPosition.
void CTrackObject::GetTargetPosition(tagXY& position)
{
    position.x = m_TargetWaypoint.Easting;
    position.y = m_TargetWaypoint.Northing;
    if (m_TrkPtType != TP_COMMON_REFERENCE_POINT)
    {
        if (const TrackingPointDef* point = GetTrackingPoint(m_TrkPtType, m_TrkPtNo))
            RotateOffset(m_TargetWaypoint.Easting, m_TargetWaypoint.Northing, -point->X, -point->Y,
                         m_SinHeading, m_CosHeading, &position.x, &position.y);
    }
    m_TargetPosition = position;
}

CString CTrackObject::GetSettingsFileName(const char* extension) const
{
    // No name means no file: callers get an empty path and read or write nothing. The drives data
    // folder is preferred, then the local data folder.
    if (m_Name.IsEmpty())
        return CString();
    CString folder;
    if (!GetMyDrivesDataFolder(folder, "Vessel") && !GetMyDataFolder(folder, "Vessel"))
        return CString();
    return CConfigFile::MakeFileName(folder, m_Name, extension);
}

bool CTrackObject::WriteVesselFile(const char* extension,
                                   const std::function<void(CConfigFile&)>& write) const
{
    // An empty file name ends the save before anything is opened.
    const CString fileName = GetSettingsFileName(extension);
    if (fileName.IsEmpty())
        return false;
    return CConfigFile::WriteWhole(
        fileName, CFile::modeCreate | CFile::modeWrite | CFile::shareDenyWrite | CFile::typeText, write);
}

bool CTrackObject::ReadVesselFile(const char* extension,
                                  const std::function<void(CSettingsLines&)>& read) const
{
    // The read callback runs only when the file loaded; on failure every member keeps its value.
    CSettingsLines lines(kPointSeparators);
    if (!lines.Load(GetSettingsFileName(extension)))
        return false;
    read(lines);
    return true;
}

CTrackingPointArray* CTrackObject::GetCommonPointArray(int type) const
{
    // Handles only antennas and offsets; derived classes fall back here for the types they do not
    // add.
    switch (type)
    {
    case TP_ANTENNA:
        return Editable(m_Antennas);
    case TP_OFFSET:
        return Editable(m_Offsets);
    default:
        return nullptr;
    }
}

void CTrackObject::WritePoints(CConfigFile& file, const char* name, const CTrackingPointArray& points)
{
    // An empty array writes no section. ReadPoints then finds no section and leaves the array
    // empty, which gives the same result.
    if (points.IsEmpty())
        return;
    CStringArray lines;
    points.FormatLines(lines);
    file.WriteSection(name, lines);
}

void CTrackObject::ReadPoints(const CSettingsLines& lines, const char* name, CTrackingPointArray& points)
{
    // The array is emptied first, so a missing section clears any points it held. Lines that
    // ParseLine rejects are skipped.
    points.DeleteAll();
    CStringArray section;
    lines.GetSection(name, section);
    for (INT_PTR i = 0; i < section.GetSize(); ++i)
    {
        TrackingPointDef point;
        if (point.ParseLine(section[i]))
            points.AddPoint(point);
    }
}

// The key strings are the file format and must match those in LoadSettings. The target heading is
// stored under "True Alignment".
void CTrackObject::SaveSettings(CConfigFile& file)
{
    file.WriteBool("Active", m_bActive);
    file.WriteInt("Primary GPS", m_PrimaryGps);
    file.WriteInt("Primary MRU", m_PrimaryMru);
    file.WriteInt("Trk Pt Type", m_TrkPtType);
    file.WriteInt("Trk Pt No", m_TrkPtNo);
    file.WriteInt("Trk Pt Symbol Size", m_TrkPtSymbolSize);
    file.WriteInt("Waypoint File Index", m_WaypointFileIndex);
    file.WriteInt("Waypoint no", m_WaypointNo);
    file.WriteUnsigned("Waypoint Colour", m_WaypointColour);
    file.WriteBool("Enable Trail", m_bEnableTrail);
    file.WriteBool("Show Trail", m_bShowTrail);
    file.WriteUnsigned("Trail Colour", m_TrailColour);
    file.WriteInt("Max Trail Size", m_MaxTrailSize);

    file.WriteBool("Show", m_bShowOutline);
    file.WriteText("Outline File", m_OutlineFile);
    file.WriteUnsigned("Outline Colour", m_OutlineColour);
    file.WriteInt("Outline Size", m_OutlineSize);
    file.WriteInt("Outline Style", m_OutlineStyle);
    file.WriteInt("Outline Fill", m_OutlineFill);
    file.WriteUnsigned("Shadow Colour", m_ShadowColour);
    file.WriteInt("Shadow Size", m_ShadowSize);
    file.WriteInt("Shadow Style", m_ShadowStyle);
    file.WriteInt("Shadow Fill", m_ShadowFill);
    file.WriteDouble("Length A", m_LengthA, 3);
    file.WriteDouble("Length B", m_LengthB, 3);
    file.WriteDouble("Width A", m_WidthA, 3);
    file.WriteDouble("Width B", m_WidthB, 3);
    file.WriteDouble("True Alignment", m_TargetHeading, 3);

    CTargetPlot::SaveOptions(file, m_PlotOptions);

    WritePoints(file, "Antenna", m_Antennas);
    WritePoints(file, "Offsets", m_Offsets);

    file.WriteDouble("Heading Tolerance", m_HeadingTolerance, 3);
    file.WriteDouble("Pitch Tolerance", m_PitchTolerance, 3);
    file.WriteDouble("Roll Tolerance", m_RollTolerance, 3);
    file.WriteDouble("Depth Tolerance", m_DepthTolerance, 3);

    file.WriteInt("SailLine File Index", m_SailLineFileIndex);
    file.WriteInt("SailLine no", m_SailLineNo);
    file.WriteUnsigned("Sail Line Colour", m_SailLineColour);

    // Without an outline file there is no drawing whose display settings could be named.
    if (!m_OutlineFile.IsEmpty())
    {
        // Fills the outline's file name from m_OutlineFile when it has none, so saving also
        // changes m_Outline.
        if (m_Outline.m_FileName.IsEmpty())
            m_Outline.m_FileName = m_OutlineFile;
        m_Outline.SaveDisplaySettings();
    }
}

void CTrackObject::LoadSettings(CSettingsLines& lines)
{
    // Each read defaults to the current value, so a key missing from the file keeps the member as
    // it was.
    m_bActive = lines.ReadBool("Active", m_bActive);
    m_PrimaryGps = lines.ReadInt("Primary GPS", m_PrimaryGps);
    m_PrimaryMru = lines.ReadInt("Primary MRU", m_PrimaryMru);
    m_TrkPtType = lines.ReadInt("Trk Pt Type", m_TrkPtType);
    m_TrkPtNo = lines.ReadInt("Trk Pt No", m_TrkPtNo);
    m_TrkPtSymbolSize = lines.ReadInt("Trk Pt Symbol Size", m_TrkPtSymbolSize);
    m_WaypointFileIndex = lines.ReadInt("Waypoint File Index", m_WaypointFileIndex);
    m_WaypointNo = lines.ReadInt("Waypoint no", m_WaypointNo);
    m_WaypointColour = lines.ReadUnsigned("Waypoint Colour", m_WaypointColour);
    m_bEnableTrail = lines.ReadBool("Enable Trail", m_bEnableTrail);
    m_bShowTrail = lines.ReadBool("Show Trail", m_bShowTrail);
    m_TrailColour = lines.ReadUnsigned("Trail Colour", m_TrailColour);
    m_MaxTrailSize = lines.ReadInt("Max Trail Size", m_MaxTrailSize);

    m_bShowOutline = lines.ReadBool("Show", m_bShowOutline);
    m_OutlineFile = lines.ReadText("Outline File", m_OutlineFile);
    m_OutlineColour = lines.ReadUnsigned("Outline Colour", m_OutlineColour);
    m_OutlineSize = lines.ReadInt("Outline Size", m_OutlineSize);
    m_OutlineStyle = lines.ReadInt("Outline Style", m_OutlineStyle);
    m_OutlineFill = lines.ReadInt("Outline Fill", m_OutlineFill);
    m_ShadowColour = lines.ReadUnsigned("Shadow Colour", m_ShadowColour);
    m_ShadowSize = lines.ReadInt("Shadow Size", m_ShadowSize);
    m_ShadowStyle = lines.ReadInt("Shadow Style", m_ShadowStyle);
    m_ShadowFill = lines.ReadInt("Shadow Fill", m_ShadowFill);
    m_LengthA = lines.ReadDouble("Length A", m_LengthA);
    m_LengthB = lines.ReadDouble("Length B", m_LengthB);
    m_WidthA = lines.ReadDouble("Width A", m_WidthA);
    m_WidthB = lines.ReadDouble("Width B", m_WidthB);
    m_TargetHeading = lines.ReadDouble("True Alignment", m_TargetHeading);

    CTargetPlot::LoadOptions(lines, m_PlotOptions);

    ReadPoints(lines, "Antenna", m_Antennas);
    ReadPoints(lines, "Offsets", m_Offsets);

    m_HeadingTolerance = lines.ReadDouble("Heading Tolerance", m_HeadingTolerance);
    m_PitchTolerance = lines.ReadDouble("Pitch Tolerance", m_PitchTolerance);
    m_RollTolerance = lines.ReadDouble("Roll Tolerance", m_RollTolerance);
    m_DepthTolerance = lines.ReadDouble("Depth Tolerance", m_DepthTolerance);

    m_SailLineFileIndex = lines.ReadInt("SailLine File Index", m_SailLineFileIndex);
    m_SailLineNo = lines.ReadInt("SailLine no", m_SailLineNo);
    m_SailLineColour = lines.ReadUnsigned("Sail Line Colour", m_SailLineColour);

    // The heading comes first, because the box for the reselected waypoint and line is turned by
    // the sine and cosine set here. The −1 arguments reselect the stored indices, pulled into the
    // range of the lists now attached.
    SetTargetHeading();
    if (m_pWaypointList)
        SetTargetWaypoint(-1, -1);
    if (m_pSailLineList)
        SetTargetSailLine(-1, -1);
}
