#include "calibration/NetworkFile.h"

#include "calibration/Network.h"
#include "features/GridValueCheck.h"
#include "foundation/ConfigFile.h"
#include "foundation/CsvParser.h"
#include "foundation/Folders.h"
#include "foundation/TextFunctions.h"
#include "platform/core/Exception.h"
#include "platform/core/StdioFile.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

const char NETWORK_FILE_EXTENSION[] = "NET";
const char NETWORK_FOLDER[] = "Calibration\\Network Adjustment";
const char NETWORK_SECTION_STATIONS[] = "StationT";
const char NETWORK_SECTION_RANGES[] = "Range";
const char NETWORK_SECTION_BEARINGS[] = "Bearing";

namespace
{
const char kKeyTwoWay[] = "Two Way Travel Time";
const char kKeySpeed[] = "Speed Of Sound In Water";
const int kDecimals = 3;
const double kDefaultSpeed = 1485.0;
// Ctrl-Z ends a text file, as the Windows run-time reads it.
const char kEndOfText = 0x1A;

// Values no survey holds, which the adjustment could not use: read, a coordinate of 1e300 or a
// bearing of 1e308 left it with no solution. A coordinate or range beyond any grid (as for every
// feature file), a depth below the deepest sea or a height above the highest land, a bearing of
// more than a few turns either way, a standard error whose weight is no measure of a reading.
const double kFarthest = CGridValueCheck::MAX_GRID_VALUE; // metres
const double kDeepest = 11500.0;                          // metres, depth positive down
const double kWidestBearing = 4.0 * 360.0;                // degrees
const double kSmallestSE = 1e-6;                          // metres, or arc seconds for a bearing
const double kLargestSE = 1e6;
// Longest piece of a field quoted back in a message.
const size_t kShownChars = 40;

// One field of a record, as read.
enum FIELD_STATE
{
    FIELD_MISSING, // absent or empty
    FIELD_BAD,     // text that is not a number
    FIELD_NUMBER
};

const char* SkipBlanks(const char* p, const char* end)
{
    while (p < end && (*p == ' ' || *p == '\t'))
        ++p;
    return p;
}

// The leading number of a field, in the "C" locale whatever the user's locale: stored files
// always use a decimal point. Units or remarks after the number are passed over, as the
// stored files were read.
FIELD_STATE ParseDouble(std::string_view field, double& value)
{
    const char* end = field.data() + field.size();
    const char* p = SkipBlanks(field.data(), end);
    if (p == end)
        return FIELD_MISSING;
    if (*p == '+')
        ++p;
    double parsed = 0.0;
    const auto result = std::from_chars(p, end, parsed);
    if (result.ec != std::errc() || !std::isfinite(parsed))
        return FIELD_BAD;
    value = parsed;
    return FIELD_NUMBER;
}

// The leading decimal integer of a field.
FIELD_STATE ParseInt(std::string_view field, int& value)
{
    const char* end = field.data() + field.size();
    const char* p = SkipBlanks(field.data(), end);
    if (p == end)
        return FIELD_MISSING;
    if (*p == '+')
        ++p;
    int parsed = 0;
    const auto result = std::from_chars(p, end, parsed);
    if (result.ec != std::errc())
        return FIELD_BAD;
    value = parsed;
    return FIELD_NUMBER;
}

// The blanks CString::Trim takes off.
bool IsTrimmedBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool IsBlank(std::string_view text)
{
    for (const char c : text)
        if (!IsTrimmedBlank(c))
            return false;
    return true;
}

// The fields of one record as the CSV tokenizer takes them apart: views into the line or, for
// the rare line the tokenizer must rewrite, into its rewritten fields. Only the first `wanted`
// fields (at most kMostWanted) are taken; Count tells how many of them the record has.
class CRecordFields
{
public:
    static constexpr int kMostWanted = 6;

    void Split(std::string_view line, int wanted)
    {
        m_Count = 0;
        wanted = std::min(wanted, kMostWanted);
        // Quotes and escape words are turned back into other text, and a line that starts with
        // '$' may lose a checksum: such a line goes through the tokenizer itself. Only names
        // holding a quote, a comma or a line end need it, so the half a million records of a
        // full network are split in place, without a string made for any field.
        if (line.find_first_of(kRewritten) != std::string_view::npos || (!line.empty() && line[0] == '$'))
        {
            SplitRewritten(line, wanted);
            return;
        }
        // As the tokenizer reads: blanks before a field are passed over, those after it kept,
        // but the line's own trailing blanks are taken off once its first field has been read,
        // and a separator with nothing but blanks after it ends the record.
        const char* text = line.data();
        size_t length = line.size();
        size_t pos = 0;
        while (m_Count < wanted)
        {
            while (pos < length && (text[pos] == ' ' || text[pos] == '\t'))
                ++pos;
            if (pos >= length)
                break;
            const void* comma = std::memchr(text + pos, ',', length - pos);
            const size_t separator = comma ? size_t(static_cast<const char*>(comma) - text) : length;
            m_Fields[m_Count++] = std::string_view(text + pos, separator - pos);
            pos = separator < length ? separator + 1 : length;
            if (m_Count == 1)
            {
                while (length > 0 && (text[length - 1] == ' ' || text[length - 1] == '\t'))
                    --length;
                pos = std::min(pos, length);
            }
        }
    }

    int Count() const { return m_Count; }
    std::string_view At(int index) const { return index < m_Count ? m_Fields[index] : std::string_view(); }

private:
    static constexpr char kRewritten[] = "\"\xAB";

    void SplitRewritten(std::string_view line, int wanted)
    {
        m_Rewritten.RemoveAll();
        CCsvParser parser;
        parser.SetLine(CString(std::string(line)));
        CString field;
        while (m_Count < wanted && parser.GetString(field))
        {
            m_Rewritten.Add(field);
            ++m_Count;
        }
        for (int i = 0; i < m_Count; ++i)
            m_Fields[i] = m_Rewritten[i].str();
    }

    std::string_view m_Fields[kMostWanted];
    int m_Count = 0;
    CStringArray m_Rewritten;
};

// "its <what> "<field>" <why>": the field as the file holds it, blanks aside.
CString DamagedField(const char* what, std::string_view field, const char* why)
{
    while (!field.empty() && IsTrimmedBlank(field.front()))
        field.remove_prefix(1);
    while (!field.empty() && IsTrimmedBlank(field.back()))
        field.remove_suffix(1);
    std::string shown(field.substr(0, kShownChars));
    if (field.size() > kShownChars)
        shown += "...";
    CString text;
    text.Format("its %s \"%s\" %s", what, shown.c_str(), why);
    return text;
}

// A number field that must lie within low..high: nothing when it does (or, with `optional`, is
// missing), else why it is damaged.
CString CheckField(const char* what, std::string_view field, FIELD_STATE state, double value, double low,
                   double high, const char* unit, bool optional)
{
    if (state == FIELD_NUMBER && value >= low && value <= high)
        return CString();
    if (state == FIELD_MISSING && optional)
        return CString();
    CString why;
    if (state == FIELD_NUMBER)
        why.Format("is not from %g to %g%s", low, high, unit);
    else
        why = "is no number";
    return DamagedField(what, field, why);
}

// True when the record names a station or gives an easting or northing.
bool HasNameOrPosition(const CRecordFields& fields)
{
    for (int i = 1; i <= 3 && i < fields.Count(); ++i)
        if (!IsBlank(fields.At(i)))
            return true;
    return false;
}

bool IsSectionHeader(std::string_view line)
{
    return !line.empty() && line[0] == '[';
}

// The value after the first '=' of a settings line; false without one.
bool SettingValue(const CString& line, CString& value)
{
    const int eq = line.Find('=');
    if (eq < 0)
        return false;
    value = line.Mid(eq + 1);
    return true;
}

// The bytes of the whole file, read at once: line by line through the file object, a full
// network's half a million lines cost several times what parsing them does. False when the
// read stopped at an error; `bytes` then keeps the lines read whole before it.
bool ReadAllBytes(CStdioFile& file, std::string& bytes)
{
    size_t used = 0;
    try
    {
        // A length that cannot be had (a pipe) only costs the buffer's growth.
        ULONGLONG length = 0;
        try
        {
            length = file.GetLength();
        }
        catch (CException* e)
        {
            e->Delete();
        }
        bytes.resize(size_t(length) + 1);
        for (;;)
        {
            if (used == bytes.size())
                bytes.resize(bytes.size() * 2);
            // The stream itself, so that the bytes read before an error are known.
            const size_t n = std::fread(&bytes[used], 1, bytes.size() - used, file.m_pStream);
            used += n;
            if (std::ferror(file.m_pStream))
                break;
            if (n == 0)
            {
                bytes.resize(used);
                file.Close();
                return true;
            }
        }
    }
    catch (CException* e)
    {
        e->Delete();
        bytes.resize(used);
        file.Abort();
        return false;
    }
    file.Abort();
    bytes.resize(used);
    // The text ended before the error was met.
    if (bytes.find(kEndOfText) != std::string::npos)
        return true;
    // What a reader of lines would have kept: the lines whose end was read. A CR read last may
    // have been the first half of a CR LF, and its line went with the error.
    size_t keep = used;
    if (keep > 0 && bytes[keep - 1] == '\r')
        --keep;
    while (keep > 0 && bytes[keep - 1] != '\n' && bytes[keep - 1] != '\r')
        --keep;
    bytes.resize(keep);
    return false;
}

// The lines of the text as the text mode reads them: ended by LF, CR LF or a lone CR, the text
// ended by a Ctrl-Z; the last line need not have an end. A line ends for the reader at its
// first NUL, as the lines were kept as C strings.
std::vector<std::string_view> SplitLines(std::string_view text)
{
    const size_t endOfText = text.find(kEndOfText);
    if (endOfText != std::string_view::npos)
        text = text.substr(0, endOfText);
    const bool anyNul = text.find('\0') != std::string_view::npos;
    std::vector<std::string_view> lines;
    // A network file's records are some 26 bytes long.
    lines.reserve(text.size() / 24 + 1);
    const char* p = text.data();
    const char* const end = p + text.size();
    // The next LF and the next CR are each looked for only once p has passed the last one
    // found, so that a file of one kind of line end is not searched to its end for the other
    // kind at every line.
    auto next = [end](const char* from, char c) {
        const void* found = std::memchr(from, c, size_t(end - from));
        return found ? static_cast<const char*>(found) : end;
    };
    const char* lf = nullptr;
    const char* cr = nullptr;
    while (p < end)
    {
        if (!lf || lf < p)
            lf = next(p, '\n');
        if (!cr || cr < p)
            cr = next(p, '\r');
        const char* stop = std::min(lf, cr);
        const char* nul = anyNul ? static_cast<const char*>(std::memchr(p, '\0', size_t(stop - p))) : nullptr;
        lines.emplace_back(p, size_t((nul ? nul : stop) - p));
        if (stop == end)
            break;
        p = *stop == '\r' && stop + 1 < end && stop[1] == '\n' ? stop + 2 : stop + 1;
    }
    return lines;
}
} // namespace

bool GetNetworkFolder(CString& folder)
{
    if (GetMyDrivesDataFolder(folder, NETWORK_FOLDER))
        return true;
    if (GetMyDataFolder(folder, NETWORK_FOLDER))
        return true;
    folder.Empty();
    return false;
}

CString GetNetworkFilePath(const char* name)
{
    CString folder;
    GetNetworkFolder(folder);
    return CConfigFile::MakeFileName(folder.IsEmpty() ? nullptr : folder.GetString(), name,
                                     NETWORK_FILE_EXTENSION);
}

bool CNetwork::Save()
{
    if (m_FileName.IsEmpty())
        return false;
    CString folder;
    if (!GetNetworkFolder(folder))
        return false;

    CStringArray stations, ranges, bearings;
    for (INT_PTR i = 0; i < GetSize(); ++i)
    {
        const CNetworkStation& s = GetAt(i);
        CCsvParser record;
        record.AddInt(s.m_Status);
        record.AddString(s.m_Name);
        record.AddDouble(s.m_GivenE, kDecimals);
        record.AddDouble(s.m_GivenN, kDecimals);
        record.AddDouble(s.m_GivenDepth, kDecimals);
        stations.Add(record.AddDouble(s.m_PositionSE, kDecimals));
    }
    for (INT_PTR i = 0; i < GetSize(); ++i)
    {
        const CNetworkStation& s = GetAt(i);
        for (INT_PTR j = 0; j < GetSize() && j < s.GetSize(); ++j)
        {
            if (j == i || !IsPairUsed(i, j))
                continue;
            const NetworkObservationDef& o = s.GetAt(j);
            if (o.UseRange == 1 && o.ObservedRange > 0.0)
            {
                CCsvParser record;
                record.AddInt(int(i));
                record.AddInt(int(j));
                record.AddDouble(o.ObservedRange, kDecimals);
                ranges.Add(record.AddDouble(o.RangeSE, kDecimals));
            }
            if (o.UseBearing == 1)
            {
                CCsvParser record;
                record.AddInt(int(i));
                record.AddInt(int(j));
                record.AddDouble(o.ObservedBearing, kDecimals);
                bearings.Add(record.AddDouble(o.BearingSE, kDecimals));
            }
        }
    }

    return CConfigFile::WriteWhole(CConfigFile::MakeFileName(folder, m_FileName, NETWORK_FILE_EXTENSION),
                                   CFile::modeCreate | CFile::modeWrite | CFile::shareDenyWrite |
                                       CFile::typeText,
                                   [&](CConfigFile& file) {
                                       file.WriteBool(kKeyTwoWay, m_TwoWayTravelTime != 0);
                                       file.WriteDouble(kKeySpeed, m_SpeedOfSound, kDecimals);
                                       file.WriteSection(NETWORK_SECTION_STATIONS, stations);
                                       file.WriteSection(NETWORK_SECTION_RANGES, ranges);
                                       file.WriteSection(NETWORK_SECTION_BEARINGS, bearings);
                                   });
}

bool CNetwork::Load(const char* name)
{
    RemoveAll();
    m_LoadMessages.RemoveAll();
    m_FileName = name ? name : "";
    m_TwoWayTravelTime = 0;
    m_SpeedOfSound = kDefaultSpeed;

    std::string bytes;
    {
        CStdioFile file;
        if (!file.Open(GetNetworkFilePath(m_FileName),
                       CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary))
            return false;
        // What was read before an error stands, as for a file that ends early.
        if (!ReadAllBytes(file, bytes))
            m_LoadMessages.Add("The network file could not be read to its end.");
    }
    const std::vector<std::string_view> lines = SplitLines(bytes);
    const size_t lineCount = lines.size();

    // The two settings lines, in the order they were written. A file that starts with its
    // first section has none: the header is not taken for a setting.
    size_t next = 0;
    CString value;
    if (next < lineCount && !IsSectionHeader(lines[next]))
    {
        if (SettingValue(CString(std::string(lines[next])), value))
            m_TwoWayTravelTime = std::atoi(value) != 0 ? 1 : 0;
        ++next;
    }
    if (next < lineCount && !IsSectionHeader(lines[next]))
    {
        if (SettingValue(CString(std::string(lines[next])), value))
            m_SpeedOfSound = AtofC(value);
        ++next;
    }

    // Sections by position; each runs from its header to the next header. Only the first
    // three are read: where each starts is enough.
    struct Section
    {
        size_t first = 0, end = 0; // its lines, after the header
        size_t Size() const { return end - first; }
    };
    std::vector<Section> sections;
    for (; next < lineCount; ++next)
    {
        if (IsSectionHeader(lines[next]))
        {
            if (!sections.empty())
                sections.back().end = next;
            if (sections.size() == 3)
                break;
            sections.push_back({next + 1, lineCount});
            continue;
        }
        if (sections.empty())
        {
            CString message;
            message.Format("Line %d of the network file is outside any section and was ignored.",
                           int(next + 1));
            m_LoadMessages.Add(message);
        }
    }

    CRecordFields fields;
    bool anyStation = false;
    if (!sections.empty())
    {
        const Section& section = sections[0];
        anyStation = section.Size() > 0;
        // Every station holds an observation to every other: the network grows with the
        // square of its stations, and a file of many thousands would take the memory and the
        // processor for minutes before the user saw anything.
        if (section.Size() > size_t(CNetwork::MAX_STATIONS))
        {
            CString message;
            message.Format("Line %u of the network file is station %d, more than the %d a network holds: "
                           "the network was not loaded.",
                           UINT(section.first + CNetwork::MAX_STATIONS + 1), int(CNetwork::MAX_STATIONS + 1),
                           int(CNetwork::MAX_STATIONS));
            m_LoadMessages.Add(message);
            RemoveAll();
            return false;
        }
        CNetwork::StationList stations;
        stations.SetSize(INT_PTR(section.Size()));
        for (size_t k = 0; k < section.Size(); ++k)
        {
            const UINT lineNumber = UINT(section.first + k + 1);
            fields.Split(lines[section.first + k], CRecordFields::kMostWanted);
            // A line with neither name nor position is no station: kept, every such line would
            // cost a row and a column of the adjustment, and a few thousand of them its memory.
            if (!HasNameOrPosition(fields))
            {
                CString message;
                message.Format("Line %u of the network file is a station without a name or position: "
                               "the network was not loaded.",
                               lineNumber);
                m_LoadMessages.Add(message);
                RemoveAll();
                return false;
            }
            CNetworkStation& station = stations.ElementAt(INT_PTR(k));
            if (fields.Count() > 1)
                station.m_Name = CString(std::string(fields.At(1)));
            else
                station.m_Name.Format("%d", int(k + 1));
            station.m_GivenDepth = 0.0;
            station.m_PositionSE = 1.0;
            CString damage;

            int status = STATION_NOT_IN_USE;
            const FIELD_STATE statusState = ParseInt(fields.At(0), status);
            if (statusState != FIELD_NUMBER || status < STATION_NOT_IN_USE ||
                status > STATION_FREE_WITH_POSITION)
                damage = "no valid status";
            double e = 0.0, n = 0.0, depth = 0.0, se = 1.0;
            const FIELD_STATE eState = ParseDouble(fields.At(2), e);
            const FIELD_STATE nState = ParseDouble(fields.At(3), n);
            const FIELD_STATE depthState = ParseDouble(fields.At(4), depth);
            const FIELD_STATE seState = ParseDouble(fields.At(5), se);
            // "0.000" is what the file's three decimals make of a standard error too small to
            // write: it reads as the default, as it always did.
            if (seState == FIELD_NUMBER && se == 0.0)
                se = 1.0;
            // Each value that is damaged is left out, not only told: the station's place is
            // what the line still gives.
            const CString eDamage =
                CheckField("easting", fields.At(2), eState, e, -kFarthest, kFarthest, " m", false);
            const CString nDamage =
                CheckField("northing", fields.At(3), nState, n, -kFarthest, kFarthest, " m", false);
            const CString depthDamage =
                CheckField("depth", fields.At(4), depthState, depth, -kDeepest, kDeepest, " m", true);
            const CString seDamage =
                CheckField("standard error", fields.At(5), seState, se, kSmallestSE, kLargestSE, " m", true);
            if (eState != FIELD_NUMBER || nState != FIELD_NUMBER)
                damage = "no easting or northing";
            else if (!eDamage.IsEmpty() || !nDamage.IsEmpty())
                damage = eDamage.IsEmpty() ? nDamage : eDamage;
            else if (!depthDamage.IsEmpty() || !seDamage.IsEmpty())
                damage = depthDamage.IsEmpty() ? seDamage : depthDamage;
            if (eDamage.IsEmpty())
                station.m_GivenE = e;
            if (nDamage.IsEmpty())
                station.m_GivenN = n;
            if (depthState == FIELD_NUMBER && depthDamage.IsEmpty())
                station.m_GivenDepth = depth;
            if (seState == FIELD_NUMBER && seDamage.IsEmpty())
                station.m_PositionSE = se;

            // A damaged line keeps its station's place, out of use: dropping it would shift
            // every later station down and attach the observations to the wrong stations.
            station.m_Status = damage.IsEmpty() ? status : STATION_NOT_IN_USE;
            if (!damage.IsEmpty())
            {
                CString message;
                message.Format(
                    "Line %u of the network file is damaged (%s): station %d \"%s\" is kept, not in use.",
                    lineNumber, damage.GetString(), int(k + 1), station.m_Name.GetString());
                m_LoadMessages.Add(message);
            }
        }
        // All at once: one station at a time would look at every record of the network on
        // each add.
        AddStations(std::move(stations));
    }

    const int stationCount = int(GetSize());
    for (size_t part = 1; part <= 2 && part < sections.size(); ++part)
    {
        const bool isRange = part == 1;
        const Section& section = sections[part];
        for (size_t k = 0; k < section.Size(); ++k)
        {
            const std::string_view line = lines[section.first + k];
            if (IsBlank(line))
                continue;
            fields.Split(line, 4);
            int from = INT_MAX, to = INT_MAX;
            double observed = 0.0, se = 1.0;
            if (ParseInt(fields.At(0), from) != FIELD_NUMBER)
                from = INT_MAX;
            if (ParseInt(fields.At(1), to) != FIELD_NUMBER)
                to = INT_MAX;
            CString problem;
            if (from < 0 || from >= stationCount || to < 0 || to >= stationCount || from == to)
                problem = "its station numbers are not two stations of the network";
            else if (ParseDouble(fields.At(2), observed) != FIELD_NUMBER)
                problem = isRange ? "it has no range" : "it has no bearing";
            else if (!(std::fabs(observed) <= (isRange ? kFarthest : kWidestBearing)))
                problem = isRange ? CheckField("range", fields.At(2), FIELD_NUMBER, observed, -kFarthest,
                                               kFarthest, " m", false)
                                  : CheckField("bearing", fields.At(2), FIELD_NUMBER, observed,
                                               -kWidestBearing, kWidestBearing, " degrees", false);
            else
            {
                // Only a standard error the line does not give is the default; one that is no
                // number, or gives the reading no weight, is no standard error to replace.
                const FIELD_STATE seState = ParseDouble(fields.At(3), se);
                if (seState == FIELD_MISSING || (seState == FIELD_NUMBER && se == 0.0))
                    se = 1.0; // missing, or too small for the file's three decimals
                else if (seState != FIELD_NUMBER || !(se >= kSmallestSE && se <= kLargestSE))
                    problem = CheckField("standard error", fields.At(3), seState, se, kSmallestSE, kLargestSE,
                                         isRange ? " m" : " arc seconds", false);
            }
            if (!problem.IsEmpty())
            {
                CString message;
                message.Format("Line %u of the network file was ignored: %s.", UINT(section.first + k + 1),
                               problem.GetString());
                m_LoadMessages.Add(message);
                continue;
            }
            NetworkObservationDef& o = ElementAt(from).ElementAt(to);
            if (isRange)
            {
                o.ObservedRange = observed;
                o.RangeSE = se;
                o.UseRange = 1;
            }
            else
            {
                o.ObservedBearing = observed;
                o.BearingSE = se;
                o.UseBearing = 1;
            }
        }
    }

    ComputeObservations();
    return anyStation;
}
