#include "calibration/NetworkFile.h"

#include "calibration/Network.h"
#include "features/GridValueCheck.h"
#include "foundation/ConfigFile.h"
#include "foundation/CsvParser.h"
#include "foundation/Folders.h"
#include "foundation/SettingsText.h"
#include "foundation/TextFileReader.h"
#include "foundation/TextFunctions.h"
#include "platform/core/Exception.h"
#include "platform/core/StdioFile.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <sys/mman.h>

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

// A field through the suite's one number parse (ParseWholeNumber, ParseWholeInteger): blanks
// and tabs around it aside, the whole field must be the number, in the "C" locale whatever the
// user's locale ("12abc", "12 m", "1O0.5" and "0x10" are none).
template <class Value, class Parse>
FIELD_STATE ParseField(std::string_view field, Value& value, Parse&& parse)
{
    const char* end = field.data() + field.size();
    const char* p = SkipBlanks(field.data(), end);
    if (p == end)
        return FIELD_MISSING;
    // The field ends where the record's comma does, not where a C string would: it is copied
    // to be ended. Every number the file's writer writes fits the buffer on the stack.
    char buffer[64];
    std::string longer;
    const char* text = buffer;
    const size_t length = size_t(end - p);
    if (length < sizeof buffer)
    {
        std::memcpy(buffer, p, length);
        buffer[length] = '\0';
    }
    else
    {
        longer.assign(p, length);
        text = longer.c_str();
    }
    return parse(text, value) ? FIELD_NUMBER : FIELD_BAD;
}

FIELD_STATE ParseDouble(std::string_view field, double& value)
{
    return ParseField(field, value,
                      [](const char* text, double& number) { return ParseWholeNumber(text, number); });
}

// A whole decimal number; one beyond int's range is no number of this file.
FIELD_STATE ParseInt(std::string_view field, int& value)
{
    long long number = 0;
    const FIELD_STATE state = ParseField(
        field, number, [](const char* text, long long& parsed) { return ParseWholeInteger(text, parsed); });
    if (state != FIELD_NUMBER)
        return state;
    if (number < INT_MIN || number > INT_MAX)
        return FIELD_BAD;
    value = int(number);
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
        if (std::memchr(line.data(), '"', line.size()) || std::memchr(line.data(), '\xAB', line.size()) ||
            (!line.empty() && line[0] == '$'))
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

// The observation records of a full network are 24 MB that a program just started has fresh
// from the kernel. Faulted in 4 kB at a time, that memory costs more than the parse, some 10 ms a
// megabyte on a loaded virtual machine (the first open in a program was several times the next
// one); in whole 2 MB pages it costs a small part of it.
const size_t kHugePage = size_t(2) << 20;
#ifndef MADV_COLLAPSE
#define MADV_COLLAPSE 25 // Linux 6.1; older kernels refuse it, and the memory stays as it was
#endif

// The whole 2 MB pages within low..high made huge at once, the bytes they hold kept: for memory
// the allocator has already written into, which a fault would no longer take in huge pages.
void CollapseToHugePages(uintptr_t low, uintptr_t high)
{
    const uintptr_t first = (low + kHugePage - 1) / kHugePage * kHugePage;
    const uintptr_t last = high / kHugePage * kHugePage;
    if (last > first)
        madvise(reinterpret_cast<void*>(first), last - first, MADV_COLLAPSE);
}

// Every station's observation records, made room for at once before the add fills them (with
// the capacity the add gives each: as many as there are stations), in memory made huge where
// the records lie together, as they do when the allocator takes them one after another from
// fresh memory. Only the first record of each station is made here; the rest are made by the
// add, as before.
void ReserveObservations(CNetwork::StationList& stations)
{
    const INT_PTR count = stations.GetSize();
    uintptr_t low = UINTPTR_MAX, high = 0;
    for (INT_PTR i = 0; i < count; ++i)
    {
        CNetworkStation& station = stations.ElementAt(i);
        station.SetSize(1, count);
        low = std::min(low, reinterpret_cast<uintptr_t>(station.GetData()));
        high = std::max(high, reinterpret_cast<uintptr_t>(station.GetData() + count));
    }
    // Records scattered over the address space (a heap in pieces) are left as they are, rather
    // than making huge what lies between them.
    const size_t bytes = size_t(count) * size_t(count) * sizeof(NetworkObservationDef);
    if (count > 0 && high - low <= 2 * bytes)
        CollapseToHugePages(low, high);
}

// The lines of a file one after another, as the text mode reads them: ended by LF, CR LF or a
// lone CR; the last line need not have an end. The decoded text is taken a block at a time into
// one buffer, so that the lines given before a read error are known: read whole, a full
// network's 13 MB would be as much memory fresh from the kernel, which costs more than the parse
// in a program just started (see kHugePage).
class CFileLines
{
public:
    explicit CFileLines(CTextFileReader& file) : m_file(file), m_buffer(new char[kBlock]), m_capacity(kBlock) {}

    // The next line, good until the next call; false after the last.
    bool Next(std::string_view& line)
    {
        for (;;)
        {
            char* const base = m_buffer.get();
            const char* stop = std::min(Find(m_lf, '\n'), Find(m_cr, '\r'));
            const char* const end = base + m_end;
            // A line is given once its end is known: a CR last in the block may be the first
            // half of a CR LF.
            const bool ended = stop < end && !(*stop == '\r' && stop + 1 == end && !m_atEnd);
            if (!ended)
            {
                if (!m_atEnd)
                {
                    Fill();
                    continue;
                }
                if (m_p == m_end)
                    return false;
            }
            // The reader refused a file holding a NUL: a line is all of it up to its end.
            const char* const p = base + m_p;
            line = std::string_view(p, size_t(stop - p));
            ++m_number;
            if (stop == end)
                m_p = m_end;
            else
                m_p = size_t(stop - base) + (*stop == '\r' && stop + 1 < end && stop[1] == '\n' ? 2 : 1);
            return true;
        }
    }

    // The number (from 1) of the line Next gave last.
    UINT Number() const { return m_number; }
    // False when the read stopped at an error. The lines whose end was read before it were
    // given, as a reader of lines would have kept them; a CR read last may have been the first
    // half of a CR LF, and its line went with the error.
    bool ReadWhole() const { return !m_failed; }

private:
    static constexpr size_t kBlock = size_t(256) << 10;
    static constexpr size_t kNotLooked = SIZE_MAX;

    // The next `c` from the unread part on, or the block's end: each is looked for again only
    // once the lines have passed the last one found, so that a file of one kind of line end is
    // not searched to the block's end for the other kind at every line.
    const char* Find(size_t& found, char c)
    {
        if (found == kNotLooked || found < m_p)
        {
            const void* at = std::memchr(m_buffer.get() + m_p, c, m_end - m_p);
            found = at ? size_t(static_cast<const char*>(at) - m_buffer.get()) : m_end;
        }
        return m_buffer.get() + found;
    }

    // The unread part moved to the front and the next bytes read after it.
    void Fill()
    {
        const size_t unread = m_end - m_p;
        if (unread == m_capacity)
        {
            // A line longer than the block.
            std::unique_ptr<char[]> larger(new char[2 * m_capacity]);
            std::memcpy(larger.get(), m_buffer.get() + m_p, unread);
            m_buffer = std::move(larger);
            m_capacity *= 2;
        }
        else if (m_p > 0)
            std::memmove(m_buffer.get(), m_buffer.get() + m_p, unread);
        m_p = 0;
        m_end = unread;
        m_lf = m_cr = kNotLooked;
        // The reader ends the text at a Ctrl-Z (a file with text after one was refused).
        const size_t n = m_file.Read(m_buffer.get() + m_end, m_capacity - m_end);
        m_end += n;
        if (m_file.Failed())
        {
            m_failed = m_atEnd = true;
            if (m_end > 0 && m_buffer[m_end - 1] == '\r')
                --m_end;
            while (m_end > 0 && m_buffer[m_end - 1] != '\n' && m_buffer[m_end - 1] != '\r')
                --m_end;
        }
        else if (n == 0)
            m_atEnd = true;
    }

    CTextFileReader& m_file;
    std::unique_ptr<char[]> m_buffer;
    size_t m_capacity;
    size_t m_p = 0;   // the first byte not given
    size_t m_end = 0; // one past the last byte read
    size_t m_lf = kNotLooked;
    size_t m_cr = kNotLooked;
    bool m_atEnd = false;
    bool m_failed = false;
    UINT m_number = 0;
};

// "%.3f" of `value`, as printf prints it: the exact binary value rounded to the nearest
// thousandth, a tie to the even one, the sign kept ("-0.000" too). Below 2^52 it is worked out in
// whole numbers, value * 1000 being mantissa * 1000 * 2^-shift with mantissa * 1000 below 2^63;
// the rest (the largest values, infinities) through std::to_chars, which prints the same and costs
// many times as much: the numbers of a full network were most of its save in CString::Format,
// and would still be a third of it through std::to_chars.
void AppendThousandths(std::string& text, double value)
{
    static_assert(kDecimals == 3, "thousandths");
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    const int biased = int((bits >> 52) & 0x7FF);
    if (biased >= 1023 + 52)
    {
        char buffer[320]; // the largest double: 309 digits, a sign, the point and the decimals
        const std::to_chars_result end =
            std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, kDecimals);
        text.append(buffer, end.ptr);
        return;
    }
    uint64_t mantissa = bits & ((uint64_t(1) << 52) - 1);
    int shift = 1074; // value = mantissa * 2^-shift
    if (biased != 0)
    {
        mantissa |= uint64_t(1) << 52;
        shift = 1075 - biased;
    }
    const uint64_t scaled = mantissa * 1000;
    uint64_t thousandths = 0; // below 2^63, which is at most half of 2^shift from 64 on
    if (shift < 64)
    {
        thousandths = scaled >> shift;
        const uint64_t rest = scaled & ((uint64_t(1) << shift) - 1);
        const uint64_t half = uint64_t(1) << (shift - 1);
        if (rest > half || (rest == half && (thousandths & 1) != 0))
            ++thousandths;
    }
    char buffer[32];
    char* const end = buffer + sizeof buffer;
    char* p = end;
    for (int i = 0; i < kDecimals; ++i, thousandths /= 10)
        *--p = char('0' + thousandths % 10);
    *--p = '.';
    do
    {
        *--p = char('0' + thousandths % 10);
        thousandths /= 10;
    } while (thousandths != 0);
    if ((bits >> 63) != 0)
        *--p = '-';
    text.append(p, end);
}

// Records as the CSV line builder writes them (", " between fields, numbers "%.*lf" with three
// decimals, integers "%d"), made without a format parse or a string for each field. The text is
// handed to the file whole lines at a time, a piece at once, so that a full network is never
// held twice.
class CRecordWriter
{
public:
    explicit CRecordWriter(CConfigFile& file) : m_file(file) { m_text.reserve(kPiece + 1024); }

    void Text(const std::string& text) { m_text += text; }
    void Number(double value)
    {
        m_text += ", ";
        AppendThousandths(m_text, value);
    }
    void Observation(INT_PTR from, INT_PTR to, double observed, double se)
    {
        Int(from);
        m_text += ", ";
        Int(to);
        Number(observed);
        Number(se);
        EndRecord();
    }
    void EndRecord()
    {
        m_text += '\n';
        if (m_text.size() >= kPiece)
            Flush();
    }
    void Flush()
    {
        if (!m_text.empty())
            m_file.WriteString(m_text.c_str());
        m_text.clear();
    }

private:
    static constexpr size_t kPiece = size_t(64) << 10;

    void Int(INT_PTR value)
    {
        char buffer[24];
        const std::to_chars_result end = std::to_chars(buffer, buffer + sizeof buffer, int(value));
        m_text.append(buffer, end.ptr);
    }

    CConfigFile& m_file;
    std::string m_text;
};

// Whether the station still holds what the load made of a line it could not take whole: no
// edit has made it the user's since.
bool HoldsLineAsRead(const CNetworkStation& s)
{
    const StationLineAsRead* line = s.m_pLineAsRead.get();
    return line != nullptr && s.m_Status == line->status && s.m_Name == line->name && s.m_GivenE == line->e &&
           s.m_GivenN == line->n && s.m_GivenDepth == line->depth && s.m_PositionSE == line->se;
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

void CNetwork::SetTwoWayTravelTime(bool twoWay)
{
    m_TwoWayTravelTime = twoWay ? 1 : 0;
    CConfigFile::NoteValueTyped(GetNetworkFilePath(m_FileName), kKeyTwoWay);
}

void CNetwork::SetSpeedOfSound(double metresPerSecond)
{
    m_SpeedOfSound = metresPerSecond;
    CConfigFile::NoteValueTyped(GetNetworkFilePath(m_FileName), kKeySpeed);
}

bool CNetwork::IsTwoWayTravelTimeLost() const
{
    return CConfigFile::IsLost(GetNetworkFilePath(m_FileName), kKeyTwoWay);
}

bool CNetwork::IsSpeedOfSoundLost() const
{
    return CConfigFile::IsLost(GetNetworkFilePath(m_FileName), kKeySpeed);
}

bool CNetwork::Save()
{
    if (m_FileName.IsEmpty())
        return false;
    CString folder;
    if (!GetNetworkFolder(folder))
        return false;

    // A station whose line is written back as it was read is out of use only because the load
    // could not take the line: its observations were read without fault, and are written as
    // they were read, whatever the stations at their other ends.
    const INT_PTR count = GetSize();
    std::vector<char> asRead(size_t(count), 0);
    for (INT_PTR i = 0; i < count; ++i)
        asRead[size_t(i)] = HoldsLineAsRead(GetAt(i)) ? 1 : 0;
    const auto written = [&](INT_PTR i, INT_PTR j) {
        return j != i && (asRead[size_t(i)] || asRead[size_t(j)] || IsPairUsed(i, j));
    };

    const bool saved = CConfigFile::WriteWhole(
        CConfigFile::MakeFileName(folder, m_FileName, NETWORK_FILE_EXTENSION),
        CFile::modeCreate | CFile::modeWrite | CFile::shareDenyWrite | CFile::typeText,
        [&](CConfigFile& file) {
            file.WriteBool(kKeyTwoWay, m_TwoWayTravelTime != 0);
            file.WriteDouble(kKeySpeed, m_SpeedOfSound, kDecimals);

            const CStringArray header;
            file.WriteSection(NETWORK_SECTION_STATIONS, header);
            CRecordWriter records(file);
            for (INT_PTR i = 0; i < count; ++i)
            {
                const CNetworkStation& s = GetAt(i);
                if (asRead[size_t(i)])
                {
                    records.Text(s.m_pLineAsRead->text.str());
                }
                else
                {
                    // The name through the record builder, which escapes what would end its field.
                    CCsvParser record;
                    record.AddInt(s.m_Status);
                    records.Text(record.AddString(s.m_Name).str());
                    records.Number(s.m_GivenE);
                    records.Number(s.m_GivenN);
                    records.Number(s.m_GivenDepth);
                    records.Number(s.m_PositionSE);
                }
                records.EndRecord();
            }
            records.Flush();

            // A range of 0 is none (the reader refuses it); a bearing of 0 is one.
            for (const bool ranges : {true, false})
            {
                file.WriteSection(ranges ? NETWORK_SECTION_RANGES : NETWORK_SECTION_BEARINGS, header);
                for (INT_PTR i = 0; i < count; ++i)
                {
                    const CNetworkStation& s = GetAt(i);
                    for (INT_PTR j = 0; j < count && j < s.GetSize(); ++j)
                    {
                        const NetworkObservationDef& o = s.GetAt(j);
                        if (ranges && o.UseRange == 1 && o.ObservedRange > 0.0 && written(i, j))
                            records.Observation(i, j, o.ObservedRange, o.RangeSE);
                        else if (!ranges && o.UseBearing == 1 && written(i, j))
                            records.Observation(i, j, o.ObservedBearing, o.BearingSE);
                    }
                }
                records.Flush();
            }

            for (INT_PTR i = 0; i < m_LinesAfterSections.GetSize(); ++i)
            {
                records.Text(m_LinesAfterSections[i].str());
                records.EndRecord();
            }
            records.Flush();
        });
    // The file now holds what the network does.
    if (saved)
        m_LostAtSave.RemoveAll();
    return saved;
}

bool CNetwork::Load(const char* name)
{
    RemoveAll();
    m_LoadMessages.RemoveAll();
    m_LostAtSave.RemoveAll();
    m_LinesAfterSections.RemoveAll();
    m_FileName = name ? name : "";
    m_TwoWayTravelTime = 0;
    m_SpeedOfSound = kDefaultSpeed;

    // What each settings line gave, for the settings service: a value lost by an earlier load
    // of this file is forgotten when the file cannot be read or holds the value again.
    const CString path = GetNetworkFilePath(m_FileName);
    std::vector<CKeyedSettings::ValueRead> reads(2);
    reads[0].key = kKeyTwoWay;
    reads[1].key = kKeySpeed;
    CConfigFile::NoteValuesRead(path, reads);

    // Each message for the user; those of what a save would not write back are also kept for
    // the question before it.
    const auto tell = [this](const CString& message, bool lostAtSave) {
        m_LoadMessages.Add(message);
        if (lostAtSave)
            m_LostAtSave.Add(message);
    };
    // A network not loaded: a save would write the empty network over all the file holds.
    const auto refuse = [&](const CString& message) {
        tell(message, false);
        m_LostAtSave.Add("Everything the file holds: the network was not loaded.");
        RemoveAll();
        return false;
    };

    // Read as every settings file is: decoded from the encoding it came in, and refused whole
    // when it is no text (a NUL, a Ctrl-Z with text after it, which would cut it short without a
    // word and let the next save write the part over the whole).
    CTextFileReader file;
    const CSettingsText::READ_RESULT opened = file.Open(path);
    if (opened != CSettingsText::TEXT_READ)
    {
        if (opened == CSettingsText::TEXT_REFUSED)
            return refuse(file.GetRefusal());
        return false;
    }
    CFileLines lines(file);
    std::string_view line;
    bool more = lines.Next(line);

    // The two settings lines, in the order they were written, their keys as any writer named
    // them. A file that starts with its first section has none: the header is not taken for a
    // setting. A value that is no value of its setting is told and not taken: the default
    // stands in for it, and the settings service keeps it lost, so that a save writes the line
    // without a value (not the default, as though the user had given it) until the user sets
    // one.
    auto setting = [&](CKeyedSettings::ValueRead& read, const char* what, const char* used, auto&& take) {
        if (!more || IsSectionHeader(line))
            return;
        const size_t eq = line.find('=');
        CString damage;
        if (eq == std::string_view::npos)
            damage.Format("it holds no \"=\" and no %s", what);
        else if (IsBlank(line.substr(eq + 1)))
            damage.Format("its %s has no value", what);
        else
            damage = take(line.substr(eq + 1));
        read.lost = !damage.IsEmpty();
        if (read.lost)
        {
            CString message;
            message.Format(
                "Line %u of the network file is damaged (%s): the %s is not set, and %s is used until "
                "it is.",
                lines.Number(), damage.GetString(), what, used);
            // Saved without a value: what the line held goes.
            tell(message, true);
        }
        more = lines.Next(line);
    };
    setting(reads[0], "two-way travel time", "ranges in metres", [this](std::string_view field) {
        int flag = 0;
        if (ParseInt(field, flag) != FIELD_NUMBER)
            return DamagedField("two-way travel time", field, "is no whole number");
        m_TwoWayTravelTime = flag != 0 ? 1 : 0;
        return CString();
    });
    CString defaultSpeed;
    defaultSpeed.Format("%g m/s", kDefaultSpeed);
    setting(reads[1], "speed of sound", defaultSpeed,
            [this](std::string_view field) {
                double speed = 0.0;
                const FIELD_STATE state = ParseDouble(field, speed);
                // The speeds the pane takes: above 0.
                if (state != FIELD_NUMBER || !(speed > 0.0))
                    return DamagedField("speed of sound", field,
                                        state == FIELD_NUMBER ? "is not above 0 m/s" : "is no number");
                m_SpeedOfSound = speed;
                return CString();
            });
    CConfigFile::NoteValuesRead(path, reads);

    // The stations, once their whole section has been met: every station holds an observation
    // to every other, so that the network grows with the square of its stations, and a file of
    // many thousands would take the memory and the processor for minutes before the user saw
    // anything. False when the network was refused.
    struct StationLine
    {
        std::string text; // the line is read over by the next
        UINT number;
    };
    std::vector<StationLine> stationLines;
    CRecordFields fields;
    auto takeStations = [&]() {
        CNetwork::StationList stations;
        stations.SetSize(INT_PTR(stationLines.size()));
        for (size_t k = 0; k < stationLines.size(); ++k)
        {
            const UINT lineNumber = stationLines[k].number;
            fields.Split(stationLines[k].text, CRecordFields::kMostWanted);
            // A line with neither name nor position is no station: kept, every such line would
            // cost a row and a column of the adjustment, and a few thousand of them its memory.
            if (!HasNameOrPosition(fields))
            {
                CString message;
                message.Format("Line %u of the network file is a station without a name or position: "
                               "the network was not loaded.",
                               lineNumber);
                return refuse(message);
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
            // A depth or standard error the line does not give: the default stands in for it,
            // which the file must not be given as the user's.
            CString missing;
            if (depthState == FIELD_MISSING && seState == FIELD_MISSING)
                missing = "no depth and no standard error: 0 m and 1 m are used";
            else if (depthState == FIELD_MISSING)
                missing = "no depth: 0 m is used";
            else if (seState == FIELD_MISSING)
                missing = "no standard error: 1 m is used";
            if (damage.IsEmpty() && missing.IsEmpty())
                continue;
            CString message;
            if (!damage.IsEmpty())
                message.Format(
                    "Line %u of the network file is damaged (%s): station %d \"%s\" is kept, not in use, "
                    "and its line is saved as it was read until the station is edited.",
                    lineNumber, damage.GetString(), int(k + 1), station.m_Name.GetString());
            else
                message.Format(
                    "Line %u of the network file gives station %d \"%s\" %s, and its line is saved "
                    "as it was read until the station is edited.",
                    lineNumber, int(k + 1), station.m_Name.GetString(), missing.GetString());
            tell(message, false);
            station.m_pLineAsRead = std::make_shared<const StationLineAsRead>(StationLineAsRead{
                CString(stationLines[k].text), station.m_Status, station.m_Name, station.m_GivenE,
                station.m_GivenN, station.m_GivenDepth, station.m_PositionSE});
        }
        // All at once: one station at a time would look at every record of the network on
        // each add.
        ReserveObservations(stations);
        AddStations(std::move(stations));
        // The step of a station's array is again that of a fresh one, as the add left it.
        for (INT_PTR i = 0; i < GetSize(); ++i)
            ElementAt(i).SetSize(GetSize(), 0);
        return true;
    };

    // The pair of the section's last line taken, as from * stations + to: while the lines come in
    // the order the save writes them, none can give a pair again, and the record need not be
    // looked at before it is written (a full network's records are 24 MB, read only here).
    long long lastPair = -1;
    bool inOrder = true;
    auto takeObservation = [&](bool isRange, int stationCount) {
        if (IsBlank(line))
            return;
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
        else if (const FIELD_STATE state = ParseDouble(fields.At(2), observed); state == FIELD_MISSING)
            problem = isRange ? "it has no range" : "it has no bearing";
        else if (state == FIELD_BAD)
            problem = DamagedField(isRange ? "range" : "bearing", fields.At(2), "is no number");
        else if (isRange && !(observed > 0.0))
            // A range of 0 is no range: the save writes none.
            problem = DamagedField("range", fields.At(2), "is not above 0 m");
        else if (!(std::fabs(observed) <= (isRange ? kFarthest : kWidestBearing)))
            problem = isRange ? CheckField("range", fields.At(2), FIELD_NUMBER, observed, -kFarthest,
                                           kFarthest, " m", false)
                              : CheckField("bearing", fields.At(2), FIELD_NUMBER, observed, -kWidestBearing,
                                           kWidestBearing, " degrees", false);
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
            message.Format("Line %u of the network file was ignored: %s.", lines.Number(),
                           problem.GetString());
            tell(message, true);
            return;
        }
        NetworkObservationDef& o = ElementAt(from).ElementAt(to);
        const long long pair = (long long)from * stationCount + to;
        inOrder = inOrder && pair > lastPair;
        lastPair = pair;
        // The later line stands, as it always did; the earlier one is no longer in the network.
        if (!inOrder && (isRange ? o.UseRange : o.UseBearing) == 1)
        {
            CString message;
            message.Format(
                "Line %u of the network file gives the %s from station %d \"%s\" to station %d \"%s\" "
                "again: it replaces the one read before, which a save does not keep.",
                lines.Number(), isRange ? "range" : "bearing", from + 1, GetAt(from).m_Name.GetString(),
                to + 1, GetAt(to).m_Name.GetString());
            tell(message, true);
        }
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
    };

    // Sections by position, each from its header to the next header: the stations, the ranges,
    // the bearings. Whatever follows the third (notes a user added) is read by no reader of the
    // file and is kept as it was read, for the save to write back.
    int section = -1;
    bool anyStation = false;
    for (; more; more = lines.Next(line))
    {
        if (section == 3 || (section == 2 && IsSectionHeader(line)))
        {
            section = 3;
            m_LinesAfterSections.Add(CString(std::string(line)));
            continue;
        }
        if (IsSectionHeader(line))
        {
            if (section == 0 && !takeStations())
                return false;
            ++section;
            lastPair = -1;
            inOrder = true;
            continue;
        }
        if (section < 0)
        {
            CString message;
            message.Format("Line %u of the network file is outside any section and was ignored.",
                           lines.Number());
            tell(message, true);
            continue;
        }
        if (section > 0)
        {
            takeObservation(section == 1, int(GetSize()));
            continue;
        }
        anyStation = true;
        stationLines.push_back({std::string(line), lines.Number()});
        if (stationLines.size() > size_t(CNetwork::MAX_STATIONS))
        {
            CString message;
            message.Format("Line %u of the network file is station %d, more than the %d a network holds: "
                           "the network was not loaded.",
                           lines.Number(), int(CNetwork::MAX_STATIONS + 1), int(CNetwork::MAX_STATIONS));
            return refuse(message);
        }
    }
    // A file that ends in its station section.
    if (section == 0 && !takeStations())
        return false;

    // What was read before an error stands, as for a file that ends early; the user hears of it
    // first. A save would write what was read over the whole.
    if (!lines.ReadWhole())
    {
        const CString message = "The network file could not be read to its end.";
        m_LoadMessages.InsertAt(0, message);
        m_LostAtSave.InsertAt(0, message);
    }

    ComputeObservations();
    return anyStation;
}
