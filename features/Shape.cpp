/*
 * Holds the entities of a shapefile in a pointer list that it owns and frees with
 * SHPDestroyObject. ReadInfo takes only the entity count, the shape type and the bounds from the
 * file header. The projection comes from the first line of the ".prj" beside the file: that text
 * is scanned element by element into the spheroid, projection and converter, which the constructor
 * links together. The display settings are read from, and written to, "<title>.INI" beside the
 * file; each field is reset to its default before reading.
 */
#include "features/Shape.h"

#include "features/ShapeIo.h"
#include "foundation/ConfigFile.h"
#include "foundation/FilePath.h"
#include "foundation/TextLines.h"
#include "platform/core/Exception.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace
{
// Reads share the file but block writers; writes create or truncate the file, also blocking other
// writers.
const UINT kReadFlags = CFile::modeRead | CFile::shareDenyWrite | CFile::typeText;
const UINT kWriteFlags = CFile::modeCreate | CFile::modeWrite | CFile::shareDenyWrite | CFile::typeText;
const uint32_t kDefaultColour = 0x808080;

// The text after the next `c`; empty, which ends the scan, when there is none. Views into
// the one projection text, so that the scan stays linear however long the text.
std::string_view After(std::string_view text, char c)
{
    // For example, After("a,b", ',') gives "b", and After("ab", ',') gives an empty view.
    const size_t at = text.find(c);
    return at == std::string_view::npos ? std::string_view() : text.substr(at + 1);
}

std::string_view AfterOneOf(std::string_view text, const char* chars)
{
    const size_t at = text.find_first_of(chars);
    return at == std::string_view::npos ? std::string_view() : text.substr(at + 1);
}

// A number at the start of `text` as atof reads it; `text` ends at a NUL of the whole text or
// before, and reading stops at the first character that is no part of a number anyway.
double NumberAt(std::string_view text)
{
    // A string_view need not end in a NUL and atof needs one, so at most 511 characters are copied
    // and terminated; a number is far shorter than that.
    const size_t length = std::min<size_t>(text.size(), 511);
    char buffer[512];
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
    return std::atof(buffer);
}

CString Text(std::string_view text)
{
    return CString(text.data(), static_cast<int>(text.size()));
}

// For example, "WGS_1984" becomes "WGS 1984".
CString WithBlanks(CString text)
{
    text.Replace('_', ' ');
    return text;
}

// A case-sensitive substring test. The keyword is all the text before '[' since the last consumed
// point, leading commas or blanks included, so an exact comparison would miss it.
bool Contains(const CString& text, const char* word)
{
    return text.Find(word) >= 0;
}

// A colour kept as a number of any form; what does not fit 32 bits keeps the default.
uint32_t ColourFromValue(double value, uint32_t defaultValue)
{
    // NaN, infinities and magnitudes of 9.2e18 or more, which do not fit int64, keep the default.
    // Anything else is truncated to int64 and keeps its low 32 bits: −1 gives 0xFFFFFFFF.
    if (!std::isfinite(value) || std::fabs(value) >= 9.2e18)
        return defaultValue;
    return static_cast<uint32_t>(static_cast<int64_t>(value));
}
} // namespace

CShape::CShape()
    : m_Geographic(true), m_EntityCount(0), m_ShapeType(0), m_BoundsMin{}, m_BoundsMax{},
      m_bSettingsFound(true), m_Status(true), m_Style(0), m_Size(1), m_Colour(kDefaultColour), m_Fill(0),
      m_LabelMode(0), m_LabelPosition(0), m_IconMode(false), m_LabelColumn(0)
{
    // The projection and the converter keep pointers to this object's spheroid, so a later SetAxes
    // changes the axes that both of them use.
    m_Projection.SetSpheroid(&m_Spheroid);
    m_Converter.Link(&m_Spheroid, &m_Projection);
}

CShape::~CShape()
{
    RemoveAllEntities();
}

void CShape::RemoveAllEntities()
{
    // Each non-null entity is destroyed before the list drops its pointers.
    POSITION pos = GetHeadPosition();
    while (pos)
    {
        SHPObject* entity = GetNextEntity(pos);
        if (entity)
            SHPDestroyObject(entity);
    }
    RemoveAll();
}

SHPObject* CShape::GetNextEntity(POSITION& pos) const
{
    return static_cast<SHPObject*>(GetNext(pos));
}

bool CShape::ReadInfo()
{
    // Opened read-only in binary through the shapefile hooks; when the open fails, the counts and
    // bounds keep their earlier values.
    SHPHandle file = SHPOpenLL(m_FilePath, "rb", GetShapeFileHooks());
    if (!file)
        return false;
    int entities = 0;
    int type = 0;
    SHPGetInfo(file, &entities, &type, m_BoundsMin, m_BoundsMax);
    m_EntityCount = entities;
    m_ShapeType = type;
    // Closed at once: only the header values are kept, and no entity is read here.
    SHPClose(file);
    return true;
}

bool CShape::ReadProjectionFile(const char* path)
{
    CString folder, title, extension;
    // For example, "maps/coast.shp" looks for "maps/coast.prj".
    SplitFilePath(path, folder, title, extension);
    CString fileName;
    fileName.Format("%s%s.prj", folder.GetString(), title.GetString());
    CTextLines file;
    if (!file.Open(fileName))
    {
        // A projection text that is no text would place every shape wrongly: told, and the
        // shapes read as geographic, as without a ".prj".
        if (!file.GetRefusal().IsEmpty())
            m_strProblem += (m_strProblem.IsEmpty() ? "" : "\n") + file.GetRefusal();
        return false;
    }
    CString line;
    // Only the first line is parsed, so the whole projection text must stand on one line.
    const bool read = file.ReadLine(line);
    if (read)
        ParseProjectionText(line);
    return read;
}

void CShape::ParseProjectionText(const char* text)
{
    // Geographic until a PROJECTION element is met.
    m_Geographic = true;
    std::string_view rest(text ? text : "");
    for (;;)
    {
        const size_t open = rest.find('[');
        if (open == std::string_view::npos)
            break;
        const CString keyword = Text(rest.substr(0, open));
        rest = rest.substr(open + 1);
        const size_t comma = rest.find(',');
        if (comma == std::string_view::npos)
            break;
        CString name = Text(rest.substr(0, comma));
        // For example, "\"D_WGS_1984\"]" becomes D_WGS_1984.
        name.Remove('"');
        name.Remove(']');
        rest = rest.substr(comma + 1);

        // GEOGCS comes before DATUM in the text, so a DATUM element that follows overwrites the
        // datum name, without its "D_": "D_WGS_1984" becomes "WGS 1984".
        if (Contains(keyword, "GEOGCS"))
            m_Converter.m_DatumName = WithBlanks(name);
        else if (Contains(keyword, "PROJCS"))
            m_Projection.m_Name = WithBlanks(name);
        else if (Contains(keyword, "DATUM"))
            m_Converter.m_DatumName = WithBlanks(name.Left(2) == "D_" ? name.Mid(2) : name);
        else if (Contains(keyword, "SPHEROID"))
        {
            m_Spheroid.m_Name = WithBlanks(name);
            // SPHEROID["name",a,f] holds the semi-major axis and the inverse flattening as the
            // next two numbers, and the projection constants are recomputed from the new axes.
            const size_t next = rest.find(',');
            const double semiMajor = NumberAt(rest.substr(0, next));
            rest = next == std::string_view::npos ? std::string_view() : rest.substr(next + 1);
            const double inverseFlattening = NumberAt(rest);
            m_Spheroid.SetAxes(semiMajor, inverseFlattening);
            m_Projection.ComputeConstants();
            // From "298.257223563]],PRIMEM[…", AfterOneOf gives "],PRIMEM[…" and After gives
            // "PRIMEM[…", the next element.
            rest = After(AfterOneOf(rest, ",]"), ',');
        }
        else if (Contains(keyword, "PRIMEM") || Contains(keyword, "UNIT"))
            rest = After(After(rest, ']'), ',');
        else if (Contains(keyword, "AUTHORITY"))
            rest = AfterOneOf(After(rest, ']'), ",]");
        else if (Contains(keyword, "PROJECTION"))
        {
            // A name set by PROJCS is kept; only when there is none does the method name stand in.
            if (m_Projection.m_Name.IsEmpty())
                m_Projection.m_Name = name;
            // "Transverse" is tested first because "Transverse_Mercator" contains "Mercator" too.
            // Any other name leaves the data type and the method as they were.
            if (Contains(name, "Transverse"))
            {
                m_Projection.m_DataType = 1;
                m_Projection.m_Method = 0;
            }
            else if (Contains(name, "Mercator"))
            {
                m_Projection.m_DataType = 5;
                m_Projection.m_Method = 0;
            }
            // The grid comes from the text now, not from a zone of the table.
            m_Projection.m_FixedZone = 0;
            m_Projection.m_FalseEasting = 0.0;
            m_Projection.m_FalseNorthing = 0.0;
            m_Projection.m_OriginLatitude = 0.0;
            m_Projection.m_OriginLongitude = 0.0;
            m_Projection.m_ScaleFactor = 1.0;
            m_Projection.m_Parallel1 = 0.0;
            m_Projection.ComputeConstants();
            m_Geographic = false;
        }
        else if (Contains(keyword, "PARAMETER"))
        {
            // In PARAMETER["False_Easting",500000.0], the value runs up to ']', and the scan
            // resumes after the comma that follows it.
            const size_t close = rest.find(']');
            const double value = NumberAt(rest.substr(0, close));
            rest = After(close == std::string_view::npos ? rest : rest.substr(close), ',');
            // Angles are given in degrees and converted to radians; offsets and the scale factor
            // are used as they stand.
            const double radians = value * CProjection::DEG_TO_RAD;
            if (name.CompareNoCase("False_Easting") == 0)
                m_Projection.m_FalseEasting = value;
            else if (name.CompareNoCase("False_Northing") == 0)
                m_Projection.m_FalseNorthing = value;
            else if (name.CompareNoCase("Latitude_of_Origin") == 0)
                m_Projection.m_OriginLatitude = radians;
            else if (name.CompareNoCase("Central_Meridian") == 0)
                m_Projection.m_OriginLongitude = radians;
            else if (name.CompareNoCase("Scale_Factor") == 0)
                m_Projection.m_ScaleFactor = value;
            else if (name.CompareNoCase("Standard_Parallel_1") == 0)
            {
                // The first standard parallel stands for the origin latitude under method 0 and
                // for Parallel1 otherwise.
                if (m_Projection.m_Method == 0)
                    m_Projection.m_OriginLatitude = radians;
                else
                    m_Projection.m_Parallel1 = radians;
            }
            else
                continue;
            m_Projection.ComputeConstants();
        }
    }
}

CString CShape::GetDisplaySettingsFileName() const
{
    CString folder, title, extension;
    SplitFilePath(m_FilePath, folder, title, extension);
    return CConfigFile::MakeFileName(folder, title, "INI");
}

void CShape::LoadDisplaySettings()
{
    // The defaults are set before opening, so a missing file leaves every field at its default and
    // clears m_bSettingsFound.
    m_Status = true;
    m_Style = 0;
    m_Size = 1;
    m_Colour = kDefaultColour;
    m_Fill = 0;
    m_LabelMode = 0;
    m_LabelPosition = 0;
    m_LabelColumn = 0;
    m_IconMode = false;
    CConfigFile file;
    if (!file.Open(GetDisplaySettingsFileName(), kReadFlags))
    {
        m_bSettingsFound = false;
        return;
    }
    try
    {
        m_Status = file.ReadInt("Status", 1) != 0;
        m_Style = file.ReadShort("Style", 0);
        m_Size = file.ReadShort("Size", 1);
        // Read as a double, so a colour written in any numeric form loads, and ColourFromValue
        // brings it into 32 bits.
        m_Colour = ColourFromValue(file.ReadDouble("Colour", kDefaultColour), kDefaultColour);
        m_Fill = file.ReadShort("Fill", 0);
        m_LabelMode = file.ReadInt("Label Mode", 0);
        m_LabelPosition = file.ReadInt("Label Position", 0);
        m_LabelColumn = file.ReadShort("Label Column", 0);
        m_IconMode = file.ReadInt("Icon Mode", 0) != 0;
        file.Close();
    }
    catch (CException* e)
    {
        // What was read stands; the rest keeps its default.
        e->Delete();
        file.Abort();
    }
}

bool CShape::SaveDisplaySettings() const
{
    CString folder, title, extension;
    SplitFilePath(m_FilePath, folder, title, extension);
    const CString path = CConfigFile::MakeFileName(folder, title, "INI");
    // The same path as GetDisplaySettingsFileName, with the same keys that LoadDisplaySettings
    // reads. Colour is written unsigned, and it reads back through ReadDouble.
    return CConfigFile::WriteWhole(path, kWriteFlags, [this](CConfigFile& file) {
        file.WriteBool("Status", m_Status);
        file.WriteInt("Style", m_Style);
        file.WriteInt("Size", m_Size);
        file.WriteUnsigned("Colour", m_Colour);
        file.WriteInt("Fill", m_Fill);
        file.WriteInt("Label Mode", m_LabelMode);
        file.WriteInt("Label Position", m_LabelPosition);
        file.WriteInt("Label Column", m_LabelColumn);
        file.WriteBool("Icon Mode", m_IconMode);
    });
}
