/*
 * Keeps a target plot's display options and the local ground scale at one latitude. SaveOptions
 * and LoadOptions pass the options through a config writer and a settings reader under the same
 * key strings, so a key renamed in one must be renamed in the other. SetSpheroid sets the
 * ellipsoid and forces the next SetLatitude to recompute. SetLatitude turns a latitude in radians
 * into metres per radian along the meridian and along the parallel, and into arc minutes per
 * metre, and skips the work when the latitude repeats.
 */
#include "features/TargetPlot.h"

#include "features/SettingsLines.h"
#include "foundation/ConfigFile.h"

#include <cfloat>
#include <cmath>

namespace
{
// The WGS 84 spheroid, until the owner gives the plot its own.
const double kWgs84A = 6378137.0;
// Square of the first eccentricity; with kWgs84A it gives the meridian radius a(1 − e²), about
// 6335439 m at the equator.
const double kWgs84E2 = 0.00669437999014;
} // namespace

// m_LastLatitude starts at DBL_MAX, which no real latitude equals, so the first SetLatitude always
// computes the scale.
CTargetPlot::CTargetPlot()
    : m_LastLatitude(DBL_MAX), m_SemiMajorAxis(kWgs84A), m_EccentricitySquared(kWgs84E2),
      m_OneMinusE2(1.0 - kWgs84E2), m_MetresPerRadianLat(0.0), m_MetresPerRadianLon(0.0),
      m_MinutesPerMetre(0.0), m_bScaleSet(false)
{
}

void CTargetPlot::SaveOptions(CConfigFile& file, const TargetPlotOptionsDef& options)
{
    file.WriteBool("North Up", options.NorthUp);
    file.WriteBool("Nautical Miles", options.NauticalMiles);
    file.WriteBool("Display Labels", options.DisplayLabels);
    file.WriteBool("Label Rings", options.LabelRings);
    file.WriteUnsigned("Cardinal Colour", options.CardinalColour);
    file.WriteUnsigned("Text Colour", options.TextColour);
    file.WriteBool("Draw Zone Lines", options.DrawZoneLines);
    file.WriteDouble("Start Zone Line", options.StartZoneLine, 3);
    file.WriteDouble("Stop Zone Line", options.StopZoneLine, 3);
    file.WriteUnsigned("Zone Line Colour", options.ZoneLineColour);
    file.WriteBool("Shape Box", options.ShapeBox);
    file.WriteDouble("Box Size X", options.BoxSizeX, 3);
    file.WriteDouble("Box Size Y", options.BoxSizeY, 3);
    file.WriteBool("Draw Rings", options.DrawRings);
    file.WriteInt("No Rings", options.NoRings);
    file.WriteDouble("Radius Metres", options.RadiusMetres, 3);
    file.WriteDouble("Radius NM", options.RadiusNM, 3);
    file.WriteUnsigned("Ring Colour", options.RingColour);
}

// Each read passes the current value as its default, so a key missing from the file leaves that
// option as it was.
void CTargetPlot::LoadOptions(CSettingsLines& lines, TargetPlotOptionsDef& options)
{
    options.NorthUp = lines.ReadBool("North Up", options.NorthUp);
    options.NauticalMiles = lines.ReadBool("Nautical Miles", options.NauticalMiles);
    options.DisplayLabels = lines.ReadBool("Display Labels", options.DisplayLabels);
    options.LabelRings = lines.ReadBool("Label Rings", options.LabelRings);
    options.CardinalColour = lines.ReadUnsigned("Cardinal Colour", options.CardinalColour);
    options.TextColour = lines.ReadUnsigned("Text Colour", options.TextColour);
    options.DrawZoneLines = lines.ReadBool("Draw Zone Lines", options.DrawZoneLines);
    options.StartZoneLine = lines.ReadDouble("Start Zone Line", options.StartZoneLine);
    options.StopZoneLine = lines.ReadDouble("Stop Zone Line", options.StopZoneLine);
    options.ZoneLineColour = lines.ReadUnsigned("Zone Line Colour", options.ZoneLineColour);
    options.ShapeBox = lines.ReadBool("Shape Box", options.ShapeBox);
    options.BoxSizeX = lines.ReadDouble("Box Size X", options.BoxSizeX);
    options.BoxSizeY = lines.ReadDouble("Box Size Y", options.BoxSizeY);
    options.DrawRings = lines.ReadBool("Draw Rings", options.DrawRings);
    options.NoRings = lines.ReadInt("No Rings", options.NoRings);
    options.RadiusMetres = lines.ReadDouble("Radius Metres", options.RadiusMetres);
    options.RadiusNM = lines.ReadDouble("Radius NM", options.RadiusNM);
    options.RingColour = lines.ReadUnsigned("Ring Colour", options.RingColour);
}

// e² and 1 − e² are both kept so that SetLatitude need not derive them again on each call.
void CTargetPlot::SetSpheroid(double semiMajorAxis, double eccentricitySquared)
{
    m_SemiMajorAxis = semiMajorAxis;
    m_EccentricitySquared = eccentricitySquared;
    m_OneMinusE2 = 1.0 - eccentricitySquared;
    // A scale made on the old spheroid must not survive the next SetLatitude at the same
    // latitude.
    m_LastLatitude = DBL_MAX;
    m_bScaleSet = false;
}

// The latitude is in radians, as std::sin and std::cos take it. The latitude and the changed flag
// are set on every call, but the scale only when the latitude differs from the last one computed.
void CTargetPlot::SetLatitude(double latitude)
{
    m_Latitude = latitude;
    m_bChanged = true;
    if (latitude == m_LastLatitude)
        return;
    m_LastLatitude = latitude;
    const double sinLat = std::sin(latitude);
    // w = 1 − e²·sin²φ. Then meridian = a(1 − e²)/w^1.5 and primeVertical = a/√w are the two radii
    // of curvature; at the equator w = 1, so primeVertical = a = 6378137 m. A w of zero or less
    // gives radii of 0.
    const double w = 1.0 - m_EccentricitySquared * sinLat * sinLat;
    const double meridian = w > 0.0 ? m_SemiMajorAxis * m_OneMinusE2 / std::pow(w, 1.5) : 0.0;
    const double primeVertical = w > 0.0 ? m_SemiMajorAxis / std::sqrt(w) : 0.0;
    // The degree literal below is the one every stored scale was made with; keep it.
    m_MetresPerRadianLat = meridian * M_PI / 180.0 * 57.2957795131;
    // The longitude scale is the radius of the parallel, cos φ times primeVertical. Because π/180
    // times 57.2957795131 is close to 1, both scales stay in metres per radian.
    m_MetresPerRadianLon = std::cos(latitude) * primeVertical * M_PI / 180.0 * 57.2957795131;
    // No radius (no spheroid) gives no scale rather than an infinite one.
    m_MinutesPerMetre = meridian > 0.0 ? 1.0 / (meridian * M_PI / 10800.0) : 0.0;
    // m_MinutesPerMetre is the inverse of metres per arc minute, one arc minute being π/10800
    // radians. At the equator this is 6335439·π/10800 ≈ 1843 m, so about 0.000543 minutes per
    // metre.
    m_bScaleSet = true;
}
