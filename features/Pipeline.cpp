/*
 * Loads a pipeline from a text file of positions and derives its geometry. Load clears the points,
 * reads the settings file named after the file title, and parses each line in the columns
 * m_DataOrder selects, with every value passed through CGridValueCheck. It then runs ComputeLegs,
 * ComputeKps (which ends in BuildKpListing) and ComputeCorridor in that order: KPs are numbered
 * from leg lengths, and the listing and corridor use the bearings. SaveSettings and LoadSettings
 * use the same keys. The path of the active pipeline is kept in a separate "Active Pipeline"
 * settings file.
 */
#include "features/Pipeline.h"

#include "features/GridValueCheck.h"
#include "features/LegGeometry.h"
#include "foundation/CsvParser.h"
#include "foundation/FilePath.h"
#include "foundation/Geometry.h"
#include "foundation/TextFunctions.h"
#include "foundation/TextLines.h"
#include "platform/core/Exception.h"

#include <cfloat>
#include <cmath>

namespace
{
// What a missing settings file gives; also what the alarm values fall back to when their lines
// are missing, so that a short file never switches the clearance alarm off.
const double kDefaultCorridor = 100.0;
const double kDefaultClearance = 10.0;
const double kDefaultTolerance = 25.0;
const double kDefaultKPInterval = 1.0;
const tagPen kDefaultPipelinePen = {0, 2, 0xFF0000, 0}; // blue
const tagPen kMissingFileCorridorPen = {5, 0, 0x80, 0};
// A pen whose line is missing from a settings file.
const tagPen kMissingLinePen = {0, 1, 0, 0};

// Degrees per radian, 180 / π.
const double kRadToDeg = 57.2957795131;
const int kLabelOffset = 10; // screen units from the line to a KP label
// More labels than any chart can show: reached only when a KP column holds nonsense (KPs in
// metres, a mistyped exponent), where the listing would otherwise exhaust memory.
const INT_PTR kMaxLabels = 100000;
} // namespace

// Indexed by PIPELINE_DATA_ORDER, so the order of these texts must follow the enum.
const char* const CPipeline::m_DataOrderTxt[PIPELINE_DATA_ORDER_COUNT] = {
    "Easting, Northing", "KP, Easting, Northing", "Easting, Northing, KP"};

CPipeline::CPipeline()
    : m_DataOrder(PIPELINE_EASTING_NORTHING), m_Use(true), m_DisplayCorridor(false),
      m_PortCorridor(kDefaultCorridor), m_StarboardCorridor(kDefaultCorridor), m_CorridorPen{0, 0, 0, 0},
      m_PipelinePen(kDefaultPipelinePen), m_StartKP(0.0), m_IncreasingKPs(true), m_LabelKPs(false),
      m_KPInterval(kDefaultKPInterval), m_Diameter(0), m_Clearance(kDefaultClearance),
      m_Tolerance(kDefaultTolerance), m_SelectedIndex(-1)
{
}

CPipeline::~CPipeline()
{
    RemoveAll();
}

void CPipeline::RemoveAll()
{
    m_FilePath.Empty();
    // Qualified so that it reaches the base array; an unqualified RemoveAll here would call this
    // method again.
    CPipelineArray::RemoveAll();
    m_KPListing.RemoveAll();
    m_SelectedIndex = -1;
}

CString CPipeline::GetSettingsName() const
{
    CString folder, title, extension;
    SplitFilePath(m_FilePath, folder, title, extension);
    // For example, a path ending in "Line1.csv" gives "Line1_PIPELINE".
    return title + "_PIPELINE";
}

// The writer and its reader: keep the two in the same order.
bool CPipeline::SaveSettings()
{
    return CConfigFile::WriteSettingsFile(GetSettingsName(), [&](CConfigFile& file) {
        file.WriteInt("Data Order", m_DataOrder);
        file.WriteBool("Use", m_Use);
        file.WriteInt("Diameter", m_Diameter);
        file.WriteBool("Display Corridor", m_DisplayCorridor);
        file.WriteDouble("Port Corridor", m_PortCorridor, 3);
        file.WriteDouble("Stdb Corridor", m_StarboardCorridor, 3);
        file.WritePen("Corridor Pen", m_CorridorPen);
        file.WriteDouble("Clearance", m_Clearance, 3);
        file.WriteDouble("Tolerance", m_Tolerance, 3);
        file.WritePen("Pipeline Pen", m_PipelinePen);
        file.WriteDouble("Start KP", m_StartKP, 3);
        file.WriteBool("Increasing KPs", m_IncreasingKPs);
        file.WriteBool("Label KPs", m_LabelKPs);
        file.WriteDouble("KP Interval", m_KPInterval, 3);
    });
}

void CPipeline::LoadSettings()
{
    // Whatever was read before the failure stands; the rest keeps its earlier values.
    if (!CConfigFile::ReadSettingsFile(GetSettingsName(), [this](CConfigFile& file) {
        // A value outside PIPELINE_DATA_ORDER reaches the default case in Load, which reads no
        // column, so every point stays at (0, 0) and is skipped.
        m_DataOrder = file.ReadShort("Data Order", 0);
        m_Use = file.ReadInt("Use", 0) != 0;
        m_Diameter = file.ReadShort("Diameter", 0);
        m_DisplayCorridor = file.ReadInt("Display Corridor", 0) != 0;
        m_PortCorridor = file.ReadDouble("Port Corridor", 0.0);
        m_StarboardCorridor = file.ReadDouble("Stdb Corridor", 0.0);
        m_CorridorPen = file.ReadPen("Corridor Pen", kMissingLinePen);
        m_Clearance = file.ReadDouble("Clearance", kDefaultClearance);
        m_Tolerance = file.ReadDouble("Tolerance", kDefaultTolerance);
        m_PipelinePen = file.ReadPen("Pipeline Pen", kMissingLinePen);
        m_StartKP = file.ReadDouble("Start KP", 0.0);
        // A missing line leaves KPs increasing and labelling on, whereas a missing file turns
        // labelling off.
        m_IncreasingKPs = file.ReadInt("Increasing KPs", 1) != 0;
        m_LabelKPs = file.ReadInt("Label KPs", 1) != 0;
        m_KPInterval = file.ReadDouble("KP Interval", 0.0);
    }))
    {
        // ReadSettingsFile returned false, so every one of the settings is set to its default,
        // including any values the callback had already read.
        m_PortCorridor = kDefaultCorridor;
        m_StarboardCorridor = kDefaultCorridor;
        m_Diameter = 0;
        m_DataOrder = PIPELINE_EASTING_NORTHING;
        m_Use = true;
        m_DisplayCorridor = false;
        m_CorridorPen = kMissingFileCorridorPen;
        m_Clearance = kDefaultClearance;
        m_Tolerance = kDefaultTolerance;
        m_PipelinePen = kDefaultPipelinePen;
        m_StartKP = 0.0;
        m_IncreasingKPs = true;
        m_LabelKPs = false;
        m_KPInterval = kDefaultKPInterval;
    }
}

bool CPipeline::WriteActivePath(const char* path)
{
    return CConfigFile::WriteSettingsFile("Active Pipeline", [&](CConfigFile& file) { file.WriteText("Path", path); });
}

CString CPipeline::GetActivePathFileName()
{
    return CConfigFile().GetSettingsFileName("Active Pipeline");
}

CString CPipeline::LoadActivePath()
{
    CString path;
    CConfigFile::ReadSettingsFile("Active Pipeline",
                                  [&path](CConfigFile& file) { path = file.ReadText("Path", ""); });
    return path;
}

bool CPipeline::Load(const char* path)
{
    // Only the points are cleared. The KP listing is rebuilt below by ComputeKps, and
    // m_SelectedIndex is kept.
    CPipelineArray::RemoveAll();
    m_FilePath = path;
    // Must come before the lines are read, because m_DataOrder decides which columns are parsed.
    LoadSettings();

    CTextLines file;
    bool stored = false;
    CGridValueCheck check(m_FilePath);
    CString notText;
    if (file.Open(m_FilePath))
    {
        // Zeroed once, outside the loop. Fields no column reads (the KP under order 0, and the leg
        // fields) stay zero in every stored copy.
        PipelineDef point = {};
        // DBL_MAX means there is no previous point, so the first stored point is never treated as
        // a repeat.
        double lastE = DBL_MAX, lastN = DBL_MAX;
        CCsvParser parser;
        CString line;
        while (file.ReadLine(line))
        {
            check.NextLine();
            parser.SetLine(line);
            switch (m_DataOrder)
            {
            case PIPELINE_EASTING_NORTHING:
                point.Easting = parser.GetDouble();
                point.Northing = parser.GetDouble();
                break;
            case PIPELINE_KP_EASTING_NORTHING:
                point.KP = parser.GetDouble();
                point.Easting = parser.GetDouble();
                point.Northing = parser.GetDouble();
                break;
            case PIPELINE_EASTING_NORTHING_KP:
                point.Easting = parser.GetDouble();
                point.Northing = parser.GetDouble();
                point.KP = parser.GetDouble();
                break;
            default:
                break;
            }
            // The first value the check refuses ends the reading, and the points read so far are
            // then discarded.
            if (!check.Accept({point.Easting, point.Northing}) || !check.AcceptFinite({point.KP}))
                break;
            // A missing KP arrives as DBL_MAX and is stored as 0.
            if (point.KP == DBL_MAX)
                point.KP = 0.0;
            if (point.Easting == DBL_MAX || point.Northing == DBL_MAX)
                continue;
            if (point.Easting == 0.0 && point.Northing == 0.0)
                continue;
            // Only a repeat of the point just before is skipped; a position visited again later in
            // the file is kept.
            if (point.Easting == lastE && point.Northing == lastN)
                continue;
            Add(point);
            lastE = point.Easting;
            lastN = point.Northing;
        }
        // A file that cannot be read to its end is not loaded at all, rather than shown cut short.
        if (check.Refused() || file.Failed())
            CPipelineArray::RemoveAll();
        // False both for a file with no usable line and for a file that was read but then refused.
        stored = GetSize() > 0;
    }
    else
        notText = file.GetRefusal();
    // A refusal from opening the file as text takes precedence over a refused grid value.
    m_strRefusal = notText.IsEmpty() ? check.GetRefusal() : notText;
    // Runs even when nothing was stored; each compute step returns early when there are fewer than
    // two points.
    ComputeLegs();
    ComputeKps();
    ComputeCorridor();
    return stored;
}

void CPipeline::ComputeLegs()
{
    const INT_PTR n = GetSize();
    // With fewer than two points the leg fields and KP rates keep the zeros they were loaded with.
    if (n < 2)
        return;
    for (INT_PTR i = 0; i + 1 < n; ++i)
    {
        PipelineDef& a = ElementAt(i);
        const PipelineDef& b = ElementAt(i + 1);
        LegDef leg;
        ComputeLegGeometry(a.Easting, a.Northing, b.Easting, b.Northing, &leg);
        a.Length = leg.Length;
        a.Bearing = leg.Bearing;
        a.SinBearing = leg.SinBearing;
        a.CosBearing = leg.CosBearing;
        a.ReverseBearing = leg.ReverseBearing;
    }
    // The last point has no leg. Only Length and Bearing are zeroed here, which is why
    // ComputeCorridor takes the end direction from the leg before it.
    PipelineDef& last = ElementAt(n - 1);
    last.Length = 0.0;
    last.Bearing = 0.0;
    ComputeKpRates();
}

void CPipeline::ComputeKpRates()
{
    const INT_PTR n = GetSize();
    for (INT_PTR i = 0; i + 1 < n; ++i)
    {
        PipelineDef& a = ElementAt(i);
        const double length = a.Length;
        // For example, KPs 1.0 and 1.5 on a 500 m leg give 0.5 / 500 = 0.001 km per unit. A zero
        // length gives a rate of 0 instead of a division by zero.
        a.KPRate = length > 0.0 ? (ElementAt(i + 1).KP - a.KP) / length : 0.0;
    }
    if (n > 0)
        ElementAt(n - 1).KPRate = 0.0;
}

void CPipeline::ComputeKps()
{
    const INT_PTR n = GetSize();
    // Other data orders keep the KPs read from the file, with a missing KP left at 0.
    if (n >= 2 && m_DataOrder == PIPELINE_EASTING_NORTHING)
    {
        ElementAt(0).KP = m_StartKP;
        for (INT_PTR i = 1; i < n; ++i)
        {
            const PipelineDef& previous = ElementAt(i - 1);
            // For example, a 2500 m leg after KP 3.0 gives KP 5.5 when increasing and 0.5 when
            // decreasing.
            const double step = previous.Length / 1000.0;
            ElementAt(i).KP = m_IncreasingKPs ? previous.KP + step : previous.KP - step;
        }
        // The rates of ComputeLegs were taken from the KPs before they were numbered.
        ComputeKpRates();
    }
    BuildKpListing();
}

void CPipeline::BuildKpListing()
{
    m_KPListing.RemoveAll();
    const INT_PTR n = GetSize();
    // Written as !(interval > 0.0) so that a NaN interval also yields no listing.
    if (!m_LabelKPs || n < 2 || !(m_KPInterval > 0.0))
        return;

    const double interval = m_KPInterval;
    const double firstKP = ElementAt(0).KP;
    // The first label falls on the first multiple of the interval at or beyond the first KP in the
    // direction of travel. With a first KP of 2.3 and an interval of 0.5, that is 2.5 when
    // increasing and 2.0 when decreasing.
    double L = m_IncreasingKPs ? std::ceil(firstKP / interval) * interval
                               : std::floor(firstKP / interval) * interval;
    for (INT_PTR i = 1; i < n; ++i)
    {
        const PipelineDef& A = ElementAt(i - 1);
        const PipelineDef& B = ElementAt(i);
        // a is square to the leg. A bearing of 0 gives an offset of (10, 0) and angle 0; a bearing
        // of π/2 gives (0, 10) and angle 270.
        const double a = A.Bearing + M_PI_2;
        KPListingDef label;
        label.OffsetX = static_cast<int32_t>(std::trunc(std::sin(a) * kLabelOffset));
        label.OffsetY = static_cast<int32_t>(std::trunc(std::cos(a) * -kLabelOffset));
        int angle = 90 - static_cast<int>(std::trunc(a * kRadToDeg));
        // a lies in [90°, 450°), so the angle before this step lies in [−359, 0], and one addition
        // of 360 brings it into 0..359.
        if (angle < 0)
            angle += 360;
        label.Angle = angle;

        // L carries over from leg to leg, so labels continue where the previous leg stopped. The
        // comparison is strict, so a label exactly at B.KP goes to the next leg, and the last
        // point's KP is never labelled.
        while (m_IncreasingKPs ? L < B.KP : L > B.KP)
        {
            // t is the fraction of the leg up to L. For example, A.KP 2.3, B.KP 2.8 and L 2.5 give
            // t = 0.4, which places the label 40% of the way from A to B.
            const double t = m_IncreasingKPs ? (L - A.KP) / (B.KP - A.KP) : (A.KP - L) / (A.KP - B.KP);
            label.KP = L;
            label.Easting = A.Easting + t * (B.Easting - A.Easting);
            label.Northing = A.Northing + t * (B.Northing - A.Northing);
            // For example, 12.500 is written as "12.5" and 3.000 as "3".
            label.Label = TrimTrailingZeros(FormatFigure("%.3lf", L));
            label.Label.Trim();
            // Add returns the new index, so the listing stops once it holds kMaxLabels labels.
            if (m_KPListing.Add(label) + 1 >= kMaxLabels)
                return;

            // Where the interval is lost in the KP's precision, L would never move on.
            const double next = m_IncreasingKPs ? L + interval : L - interval;
            // For example, at L = 1e17 the spacing between doubles is 16, so adding an interval of
            // 1 leaves L unchanged.
            if (next == L)
                return;
            L = next;
        }
    }
}

void CPipeline::ComputeCorridor()
{
    const INT_PTR n = GetSize();
    if (n < 2)
        return;
    PipelineDef& first = ElementAt(0);
    // Both ends are square to a leg: the first point uses its own bearing.
    PortStarboardPoints(first.Easting, first.Northing, first.Bearing, m_PortCorridor, m_StarboardCorridor,
                        &first.PortCorridor, &first.StarboardCorridor);
    for (INT_PTR i = 1; i + 1 < n; ++i)
    {
        const tagXY previous = {ElementAt(i - 1).Easting, ElementAt(i - 1).Northing};
        const tagXY next = {ElementAt(i + 1).Easting, ElementAt(i + 1).Northing};
        PipelineDef& p = ElementAt(i);
        const tagXY vertex = {p.Easting, p.Northing};
        ComputeCorridorVertex(previous, vertex, next, m_PortCorridor, m_StarboardCorridor, &p.PortCorridor,
                              &p.StarboardCorridor);
    }
    PipelineDef& last = ElementAt(n - 1);
    // The last point's own bearing is 0, so the bearing of the leg before it is used.
    PortStarboardPoints(last.Easting, last.Northing, ElementAt(n - 2).Bearing, m_PortCorridor,
                        m_StarboardCorridor, &last.PortCorridor, &last.StarboardCorridor);
}
