/*
 * Reads one waypoint file into the array and reads and writes its settings companion. Load clears
 * the points, sets the path, then loads the settings before any line is parsed, because the data
 * order they hold picks the kColumns layout that says which field each value fills. Each line's
 * values pass a CGridValueCheck; a refused or unfinished file ends with no points. SaveSettings
 * and LoadSettings use the same keys in the same order, and LoadSettings starts from SetDefaults
 * so that unread keys keep a default.
 */
#include "features/GridWaypoint.h"

#include "features/DrawingOptions.h"
#include "features/GridValueCheck.h"
#include "foundation/ConfigFile.h"
#include "foundation/CsvParser.h"
#include "foundation/FilePath.h"
#include "foundation/TextLines.h"
#include "platform/core/Exception.h"

#include <cfloat>

namespace
{
// The columns of each data order, as they stand in a line: nAme, Easting, Northing, Height,
// Radius.
const char* const kColumns[GWP_DATA_ORDER_COUNT] = {"ENHA", "AENH", "ENA", "AEN",  "ENH",
                                                    "EN",   "ENR",  "ENHR", "AENR", "AENHR"};

// What a missing settings file gives. The alarm values are also what their missing lines
// give, so that a short file never switches the anchor-cable clearance alarm off.
const double kDefaultClearance = 10.0;
const double kDefaultTolerance = 25.0;
const int16_t kDefaultSymbol = VECTOR_FILLED_TRIANGLE;
const COLORREF kDefaultColour = 0x00FFFF;     // yellow
const COLORREF kDefaultRingColour = 0xFF00FF; // magenta
const double kDefaultRingSizeMetres = 50.0;
const double kDefaultRingSizeNM = 1.0;
// A ring count of the largest 16-bit value is what an unset count was stored as.
const int16_t kUnsetRingCount = 32767;
} // namespace

// Entry k must name the columns of kColumns[k] in the same order, e.g. 1 is "Name, Eng, Nng, Ht"
// for "AENH"; change both together.
const char* const CGridWaypoint::m_DataOrderTxt[GWP_DATA_ORDER_COUNT] = {
    "Eng, Nng, Ht, Name",     "Name, Eng, Nng, Ht",
    "Eng, Nng, Name",         "Name, Eng, Nng",
    "Eng, Nng, Ht",           "Eng, Nng",
    "Eng, Nng, Radius",       "Eng, Nng, Ht, Radius",
    "Name, Eng, Nng, Radius", "Name, Eng, Nng, Ht, Radius"};

// The orders whose layout holds an 'A'; this switch must agree with kColumns.
bool CGridWaypoint::HasName(int dataOrder)
{
    switch (dataOrder)
    {
    case GWP_ENG_NNG_HT_NAME:
    case GWP_NAME_ENG_NNG_HT:
    case GWP_ENG_NNG_NAME:
    case GWP_NAME_ENG_NNG:
    case GWP_NAME_ENG_NNG_RADIUS:
    case GWP_NAME_ENG_NNG_HT_RADIUS:
        return true;
    default:
        return false;
    }
}

// The orders whose layout holds an 'H': 0, 1, 4, 7 and 9.
bool CGridWaypoint::HasHeight(int dataOrder)
{
    switch (dataOrder)
    {
    case GWP_ENG_NNG_HT_NAME:
    case GWP_NAME_ENG_NNG_HT:
    case GWP_ENG_NNG_HT:
    case GWP_ENG_NNG_HT_RADIUS:
    case GWP_NAME_ENG_NNG_HT_RADIUS:
        return true;
    default:
        return false;
    }
}

bool CGridWaypoint::HasRadius(int dataOrder)
{
    // Relies on 6 to 9 being the only orders with an 'R' (ENR, ENHR, AENR, AENHR), so they must
    // stay last and together.
    return dataOrder >= GWP_ENG_NNG_RADIUS && dataOrder <= GWP_NAME_ENG_NNG_HT_RADIUS;
}

const char* CGridWaypoint::GetColumnLayout(int dataOrder)
{
    // The data order comes from a settings file as any 16-bit value, so it is range-checked before
    // indexing.
    return (dataOrder >= 0 && dataOrder < GWP_DATA_ORDER_COUNT) ? kColumns[dataOrder] : nullptr;
}

CGridWaypoint::CGridWaypoint()
{
    SetDefaults();
}

CGridWaypoint::~CGridWaypoint() = default;

void CGridWaypoint::SetDefaults()
{
    m_DataOrder = GWP_ENG_NNG_HT_NAME;
    m_Use = true;
    m_ZuduzuroMode = false;
    m_Clearance = kDefaultClearance;
    m_Tolerance = kDefaultTolerance;
    m_Symbol = kDefaultSymbol;
    m_Size = SYMBOL_SMALL;
    m_Colour = kDefaultColour;
    m_LabelMode = LABEL_MODE_NONE;
    m_LabelPosition = LABEL_POS_NONE;
    m_DrawRings = false;
    m_NoRings = 1;
    m_RingSizeMetres = kDefaultRingSizeMetres;
    m_RingSizeNM = kDefaultRingSizeNM;
    m_RingColour = kDefaultRingColour;
}

CString CGridWaypoint::GetSettingsName() const
{
    CString folder, title, extension;
    SplitFilePath(m_FilePath, folder, title, extension);
    // Only the title is kept, so the companion's name follows the waypoint file's name.
    return title + "_GRID_WAYPOINT";
}

// The writer and its reader: keep the two in the same order.
bool CGridWaypoint::SaveSettings() const
{
    if (m_FilePath.IsEmpty())
        return true;
    return CConfigFile::WriteSettingsFile(GetSettingsName(), [&](CConfigFile& file) {
        file.WriteInt("Data Order", m_DataOrder);
        file.WriteBool("Use", m_Use);
        file.WriteDouble("Clearance", m_Clearance, 3);
        file.WriteDouble("Tolerance", m_Tolerance, 3);
        file.WriteInt("Symbol", m_Symbol);
        file.WriteUnsigned("Colour", m_Colour);
        file.WriteInt("Size", m_Size);
        file.WriteInt("Label Mode", m_LabelMode);
        file.WriteInt("Label Position", m_LabelPosition);
        file.WriteBool("Draw Rings", m_DrawRings);
        file.WriteInt("No Rings", m_NoRings);
        file.WriteDouble("Ring Size Metres", m_RingSizeMetres, 3);
        file.WriteDouble("Ring Size NM", m_RingSizeNM, 3);
        file.WriteUnsigned("Ring Colour", m_RingColour);
        file.WriteBool("Zuduzuro Mode", m_ZuduzuroMode);
    });
}

void CGridWaypoint::LoadSettings()
{
    SetDefaults();
    if (m_FilePath.IsEmpty())
        return;
    // Whatever was read before a failure stands; the rest keeps its default.
    const bool opened = CConfigFile::ReadSettingsFile(GetSettingsName(), [this](CConfigFile& file) {
        // Only clearance, tolerance and the two colours have non-zero fallbacks here; any other
        // missing key reads as 0, so a file without "Use" loads the waypoints unused.
        m_DataOrder = file.ReadShort("Data Order", 0);
        m_Use = file.ReadShort("Use", 0) != 0;
        m_Clearance = file.ReadDouble("Clearance", kDefaultClearance);
        m_Tolerance = file.ReadDouble("Tolerance", kDefaultTolerance);
        m_Symbol = file.ReadShort("Symbol", 0);
        m_Colour = ColourFromSetting(file.ReadDouble("Colour", kDefaultColour), kDefaultColour);
        m_Size = static_cast<SYMBOL_SIZE>(file.ReadShort("Size", 0));
        m_LabelMode = static_cast<SYMBOL_LABEL_MODE>(file.ReadShort("Label Mode", 0));
        m_LabelPosition = static_cast<LABEL_POSITION>(file.ReadShort("Label Position", 0));
        m_DrawRings = file.ReadShort("Draw Rings", 0) != 0;
        m_NoRings = file.ReadShort("No Rings", 0);
        m_RingSizeMetres = file.ReadDouble("Ring Size Metres", 0.0);
        m_RingSizeNM = file.ReadDouble("Ring Size NM", 0.0);
        m_RingColour = ColourFromSetting(file.ReadDouble("Ring Colour", kDefaultRingColour), kDefaultRingColour);
        m_ZuduzuroMode = file.ReadShort("Zuduzuro Mode", 0) != 0;
    });
    // A settings file that did not open leaves SetDefaults' values, which need none of the checks
    // below.
    if (!opened)
        return;
    // The casts above take any stored number; a mode or position outside its enum falls back to
    // none.
    if (m_LabelMode < LABEL_MODE_NONE || m_LabelMode >= LABEL_MODE_COUNT)
        m_LabelMode = LABEL_MODE_NONE;
    if (m_LabelPosition < LABEL_POS_NONE || m_LabelPosition >= LABEL_POS_COUNT)
        m_LabelPosition = LABEL_POS_NONE;
    if (m_NoRings == kUnsetRingCount)
        m_NoRings = 1;
    // A missing ring size reads as 0.0, not DBL_MAX, so only a stored DBL_MAX is replaced by its
    // default.
    if (m_RingSizeMetres == DBL_MAX)
        m_RingSizeMetres = kDefaultRingSizeMetres;
    if (m_RingSizeNM == DBL_MAX)
        m_RingSizeNM = kDefaultRingSizeNM;
}

bool CGridWaypoint::Load(const char* path)
{
    // Cleared first, so a file that fails to open leaves no points; m_FilePath changes only once
    // the file opens.
    RemoveAll();
    m_strRefusal.Empty();
    // A copy: the panes reload a file by passing its own m_FilePath.
    const CString newPath(path ? path : "");
    CTextLines file;
    if (newPath.IsEmpty() || !file.Open(newPath))
    {
        m_strRefusal = file.GetRefusal();
        return false;
    }
    // Set before LoadSettings, which names its file from m_FilePath; otherwise the previous file's
    // settings would be read.
    m_FilePath = newPath;
    LoadSettings();

    CGridValueCheck check(newPath);
    CCsvParser parser;
    CString line;
    while (file.ReadLine(line))
    {
        check.NextLine();
        // Both separators become commas, so the parser splits on one character only.
        line.Replace(';', ',');
        parser.SetLine(line);
        // E and N start as DBL_MAX so that a missing column marks the line unreadable; for order 5
        // ("EN") height and radius stay 0.
        GridWaypointDef point = {DBL_MAX, DBL_MAX, 0.0, CString(), 0.0};
        // Outside 0..9 no column is read: every line keeps DBL_MAX and is skipped, and Load
        // returns false.
        if (m_DataOrder >= 0 && m_DataOrder < GWP_DATA_ORDER_COUNT)
        {
            for (const char* column = kColumns[m_DataOrder]; *column; ++column)
            {
                switch (*column)
                {
                case 'A':
                    parser.GetString(point.Name);
                    break;
                case 'E':
                    point.Easting = parser.GetDouble();
                    break;
                case 'N':
                    point.Northing = parser.GetDouble();
                    break;
                case 'H':
                    point.Height = parser.GetDouble();
                    break;
                // Layouts hold only A, E, N, H and R, so this case is the radius.
                default:
                    point.Radius = parser.GetDouble();
                    break;
                }
            }
        }
        // Checked before any skip: an out-of-range value refuses the file even on a line that
        // would be skipped, while DBL_MAX (no value) passes.
        if (!check.Accept({point.Easting, point.Northing, point.Height, point.Radius}))
            break;
        if (point.Easting == DBL_MAX || point.Northing == DBL_MAX)
            continue;
        // A point at exactly (0, 0) is taken as empty and dropped.
        if (point.Easting == 0.0 && point.Northing == 0.0)
            continue;
        if (point.Height == DBL_MAX)
            point.Height = 0.0;
        // A missing radius is no obstruction radius: taken as a number it would make the
        // obstruction cover the whole chart.
        if (point.Radius == DBL_MAX)
            point.Radius = 0.0;
        // Line ends and outer spaces in a name would upset labels and the one-line-per-waypoint
        // file.
        point.Name.Remove('\r');
        point.Name.Remove('\n');
        point.Name.Trim();
        Add(point);
    }
    // A file that cannot be read to its end is not loaded at all, rather than shown cut short.
    if (file.Failed())
        RemoveAll();
    // Copied even when empty, so m_strRefusal shows only this load's refusal.
    m_strRefusal = check.GetRefusal();
    if (check.Refused())
        RemoveAll();
    // Also false after a refusal or read failure, since both emptied the array.
    if (GetSize() == 0)
        return false;
    AssignDefaultNames();
    return true;
}

void CGridWaypoint::AssignDefaultNames()
{
    // Files without a name column: every waypoint is named by its position.
    const bool all = m_DataOrder >= GWP_ENG_NNG_HT && m_DataOrder <= GWP_ENG_NNG_HT_RADIUS;
    // i is the array position, not a count of unnamed points: with names "A" and "" the second
    // becomes "Wpt 2".
    for (INT_PTR i = 0; i < GetSize(); ++i)
    {
        GridWaypointDef& point = ElementAt(i);
        if (all || point.Name.IsEmpty())
            point.Name.Format("Wpt %d", static_cast<int>(i + 1));
    }
}
