/*
 * Builds one year's tide data from the yearly files. Each Read method names its file from the
 * folder, a base and the two-digit year. It hands ReadRecords a lambda that checks one record for
 * finite doubles and in-range values, converts it and appends it, or writes a reason that stops
 * the file. ReadPorts creates the ports, and only when any exist does it apply the Table VI,
 * seasonal, M2, S2 and co-tidal files, which find ports by number and fill their tables. Every
 * problem goes into the vector the caller shares by reference.
 */
#include "tidedata/TideFileReader.h"

#include "foundation/Folders.h"
#include "tidedata/RecordBytes.h"
#include "tidedata/TideCalendar.h"
#include "tidedata/TideLimits.h"
#include "tidedata/TideRecordFile.h"

#include <cmath>
#include <cstdlib>
#include <vector>

namespace
{
// Degrees to radians, as the tide tables' own computation converts them.
constexpr double kRadiansPerDegree = 0.017453292519943;

const char* const kNotFinite = "a number that is not finite";

// In the order of the constituent index k; a "TAF" record holds constituent k's argument at byte
// 16 k and its factor at 16 k + 8.
const char* const kConstituentNames[CONSTITUENT_COUNT] = {"M2", "S2", "K1", "O1"};

// The thirteen constants of a port record: what each is called in a reason, and how far either
// way of 0 it may lie.
struct ConstantLimit
{
    const char* name;
    double limit;
};
// Entry i checks the port record's double at byte 112 + 8 i, so the order must follow the record's
// layout and the CONSTANT_ indices.
const ConstantLimit kConstantLimits[CONSTANT_COUNT] = {
    {"the Table VI default", tidelimit::kHeight}, {"the M2 phase lag", tidelimit::kAngle},
    {"the M2 amplitude", tidelimit::kAmplitude},  {"the S2 phase lag", tidelimit::kAngle},
    {"the S2 amplitude", tidelimit::kAmplitude},  {"the K1 phase lag", tidelimit::kAngle},
    {"the K1 amplitude", tidelimit::kAmplitude},  {"the O1 phase lag", tidelimit::kAngle},
    {"the O1 amplitude", tidelimit::kAmplitude},  {"the phase F4", tidelimit::kAngle},
    {"the factor f4", tidelimit::kShallowFactor}, {"the phase F6", tidelimit::kAngle},
    {"the factor f6", tidelimit::kShallowFactor},
};

// True when |value| <= limit; otherwise false with the reason "<what> (<value>) is beyond
// +-<limit>". Only for finite values: the records are checked for those first.
bool WithinLimit(double value, double limit, const char* what, CString& reason)
{
    // A value exactly at the limit passes: 720 against kAngle is kept, 720.5 is not.
    if (std::fabs(value) <= limit)
        return true;
    reason.Format("%s (%g) is beyond +-%g", what, value, limit);
    return false;
}

// The first `count` values of a correction table (metres, or degrees for a phase table) from
// `offset`; the values after them are the panes' and only need to be finite.
bool TableWithinLimit(const CRecordBytes& record, int offset, int count, double limit, const char* table,
                      CString& reason)
{
    for (int i = 0; i < count; ++i)
    {
        CString what;
        what.Format("%s value %d", table, i + 1);
        // Values lie 8 bytes apart: from offset 24 with count 12, value 1 is at byte 24 and value
        // 12 at byte 112, and a failure is named "the month value 12".
        if (!WithinLimit(record.GetDouble(offset + 8 * i), limit, what, reason))
            return false;
    }
    return true;
}

// Port numbers are compared without regard to case.
bool SameNumber(const CTidalPort* port, const CString& number)
{
    return port->m_strNumber.CompareNoCase(number) == 0;
}

CTidalPort* FirstPortNumbered(CArray<CTidalPort*>& ports, const CString& number)
{
    // The first port with the number wins; a later port with the same number gets nothing from the
    // files that use this.
    for (CTidalPort* port : ports)
        if (SameNumber(port, number))
            return port;
    return nullptr;
}

// Thirteen doubles from `offset` into a month table, which becomes present.
void FillMonthTable(const CRecordBytes& record, int offset, TideMonthTable& table)
{
    table.bPresent = true;
    for (int i = 0; i < 13; ++i)
        table.dValue[i] = record.GetDouble(offset + 8 * i);
}
} // namespace

// Only a reference to `problems` is kept, so that vector must outlive the reader.
CTideFileReader::CTideFileReader(const CString& folder, int year, std::vector<TideLoadProblem>& problems)
    : m_strFolder(folder), m_nYear(year), m_Problems(problems)
{
}

bool CTideFileReader::FindTideFolder(CString& folder)
{
    // The second folder is looked up only when the first lookup answers false.
    return GetMyDrivesDataFolder(folder, "Tides") || GetMyDataFolder(folder, "Tides");
}

CString CTideFileReader::MakeYearlyFileName(const char* folder, const char* base, int year)
{
    CString name;
    // The year is cut to two digits: folder "C:\\Tides\\", base "TAF", year 2024 give
    // "C:\\Tides\\TAF24.DAT", and 2005 gives "TAF05.DAT".
    name.Format("%s%s%02d.%s", folder, base, year % 100, "DAT");
    return name;
}

void CTideFileReader::AddProblem(const CString& path, int record, const CString& reason)
{
    AddTideLoadProblem(m_Problems, path, record, reason);
}

void CTideFileReader::ReadRecords(const CString& path, int size, int limit,
                                  const std::function<bool(const CRecordBytes&, int, CString&)>& take)
{
    ReadTideRecordFile(path, size, limit, m_Problems, take);
}

void CTideFileReader::ReadFactors(CArray<TidalFactorDef>& factors)
{
    const CString path = MakeYearlyFileName(m_strFolder, "TAF", m_nYear);
    // `factors` may already hold entries, so only this call's records are counted and, for a short
    // file, removed.
    const INT_PTR before = factors.GetSize();
    ReadRecords(path, sizeof(TidalFactorDef), kMaxFactorRecords, [&](const CRecordBytes& record, int, CString& reason) {
        // Eight doubles from byte 0: the four argument and factor pairs.
        if (!record.AreFinite(0, 8))
        {
            reason = kNotFinite;
            return false;
        }
        TidalFactorDef day;
        for (int k = 0; k < CONSTITUENT_COUNT; ++k)
        {
            // For k = 2 (K1) the argument is at byte 32 and the factor at byte 40.
            day.Constituent[k].dArgument = record.GetDouble(16 * k);
            day.Constituent[k].dFactor = record.GetDouble(16 * k + 8);
            CString what;
            what.Format("the %s argument", kConstituentNames[k]);
            if (!WithinLimit(day.Constituent[k].dArgument, tidelimit::kAngle, what, reason))
                return false;
            // A factor of 0 would predict no tide at all for the day: a zeroed record, not data.
            const double f = day.Constituent[k].dFactor;
            // The range is open at 0 and closed at kNodeFactor: 0 is refused, 10 is kept.
            if (!(f > 0.0 && f <= tidelimit::kNodeFactor))
            {
                reason.Format("the %s factor (%g) is not above 0 and up to %g", kConstituentNames[k], f,
                              tidelimit::kNodeFactor);
                return false;
            }
        }
        // The day is appended only after all four constituents pass; a failing record adds nothing
        // and ends the file.
        factors.Add(day);
        return true;
    });
    // A day without its record would be predicted as no tide at all, a flat curve that looks
    // like data: a file that does not reach the year's last day is not used. The extra day
    // after it may be missing (see the header).
    const INT_PTR read = factors.GetSize() - before;
    const int days = DaysInGregorianYear(m_nYear);
    // A file that yields no record (missing, or bad from its first record) leaves nothing and adds
    // no problem here. For 2024 (366 days), 200 records are thrown away, while 366 or 367 are
    // kept.
    if (read > 0 && read < days)
    {
        CString reason;
        reason.Format("whole records for %d of the %d days of %d; the file is not used", static_cast<int>(read), days,
                      m_nYear);
        AddProblem(path, 0, reason);
        // Cuts the array back to what it held before this call.
        factors.SetSize(before);
    }
}

void CTideFileReader::ReadMoon(CArray<MoonPhaseDef>& phases, CArray<int64_t>& instants)
{
    // A record holds four phases of 20 bytes each: year, month, day, hour and minute as 32-bit
    // integers.
    ReadRecords(MakeYearlyFileName(m_strFolder, "MOON", m_nYear), sizeof(MoonPhaseDef), kMaxMoonRecords,
                [&](const CRecordBytes& record, int, CString& reason) {
                    MoonPhaseDef moon;
                    int64_t times[4];
                    for (int i = 0; i < 4; ++i)
                    {
                        MoonPhaseTime& phase = moon.Phase[i];
                        // Phase 3 (i = 2) reads its fields from bytes 40, 44, 48, 52 and 56.
                        const int at = 20 * i;
                        phase.nYear = record.GetInt32(at);
                        phase.nMonth = record.GetInt32(at + 4);
                        phase.nDay = record.GetInt32(at + 8);
                        phase.nHour = record.GetInt32(at + 12);
                        phase.nMinute = record.GetInt32(at + 16);
                        // TideLocalInstant answers kNoInstant for any field out of range, so a
                        // zeroed phase (month 0) stops the file here.
                        times[i] = TideLocalInstant(phase.nYear, phase.nMonth, phase.nDay, phase.nHour,
                                                    phase.nMinute, 0);
                        if (times[i] == kNoInstant)
                        {
                            reason.Format("phase %d is not a date and time", i + 1);
                            return false;
                        }
                    }
                    // Each accepted record adds one phase and its four instants together, in phase
                    // order; a record that fails adds neither.
                    phases.Add(moon);
                    for (int64_t time : times)
                        instants.Add(time);
                    return true;
                });
}

void CTideFileReader::ReadPorts(CArray<CTidalPort*>& ports)
{
    ReadRecords(MakeYearlyFileName(m_strFolder, "Part3", m_nYear), kPortRecordSize, kMaxPorts,
                [&](const CRecordBytes& record, int, CString& reason) {
                    // Fifteen doubles from byte 96 to byte 215: the two angles at 96 and 104 and
                    // the thirteen constants at 112 to 208; the time zone follows at 216.
                    if (!record.AreFinite(96, 2 + CONSTANT_COUNT))
                    {
                        reason = kNotFinite;
                        return false;
                    }
                    if (!WithinLimit(record.GetDouble(96), tidelimit::kPosition, "the position's first angle", reason) ||
                        !WithinLimit(record.GetDouble(104), tidelimit::kPosition, "the position's second angle",
                                     reason))
                        return false;
                    for (int i = 0; i < CONSTANT_COUNT; ++i)
                        if (!WithinLimit(record.GetDouble(112 + 8 * i), kConstantLimits[i].limit,
                                         kConstantLimits[i].name, reason))
                            return false;
                    // hhmm: hours and minutes of one sign. Any 32-bit value is read, so the
                    // seconds are worked out wide and only a real zone is taken.
                    const int64_t hhmm = record.GetInt32(216);
                    // Integer division truncates toward zero, so hours and minutes share hhmm's
                    // sign: -530 gives -5 and -30, while 1299 gives 12 and 99 and is refused.
                    const int64_t hours = hhmm / 100;
                    const int64_t minutes = hhmm % 100;
                    if (hours < -tidelimit::kZoneHours || hours > tidelimit::kZoneHours || minutes <= -60 ||
                        minutes >= 60)
                    {
                        reason.Format("the time zone (%lld) is not hours and minutes within +-%d hours",
                                      static_cast<long long>(hhmm), tidelimit::kZoneHours);
                        return false;
                    }
                    // The port is allocated only after every check has passed, so a refused record
                    // allocates nothing.
                    auto* port = new CTidalPort;
                    // Number from bytes 0 to 7, name from 9 to 48, text from 50 to 89.
                    port->m_strNumber = record.GetInvertedText(0, 8);
                    port->m_strName = record.GetInvertedText(9, 40);
                    port->m_strText = record.GetInvertedText(50, 40);
                    // The limits were checked on degrees; the port keeps radians.
                    port->m_dPosition[0] = record.GetDouble(96) * kRadiansPerDegree;
                    port->m_dPosition[1] = record.GetDouble(104) * kRadiansPerDegree;
                    for (int i = 0; i < CONSTANT_COUNT; ++i)
                        port->m_dConstants[i] = record.GetDouble(112 + 8 * i);
                    // -530 becomes -5 x 3600 - 30 x 60 = -19800 seconds.
                    port->m_nTimeZone = static_cast<int>(minutes * 60 + hours * 3600);
                    ports.Add(port);
                    return true;
                });
    // Without any port (Part3 missing or bad from its first record) none of the correction files
    // are opened.
    if (ports.IsEmpty())
        return;
    // Each of these only fills in tables of ports already in the list.
    ReadTableVI(ports);
    ReadSeasonal(ports);
    ReadMonthly("M2", MONTHLY_M2_G, MONTHLY_M2_H, ports);
    ReadMonthly("S2", MONTHLY_S2_G, MONTHLY_S2_H, ports);
    ReadCoTidal(ports);
}

void CTideFileReader::ReadTableVI(CArray<CTidalPort*>& ports)
{
    ReadRecords(MakeYearlyFileName(m_strFolder, "TableVI", m_nYear), kTableVIRecordSize, kMaxCorrectionRecords,
                [&](const CRecordBytes& record, int, CString& reason) {
                    // Nine doubles from byte 16 must be finite; the day offset is the 32-bit
                    // integer at byte 12.
                    if (!record.AreFinite(16, 9))
                    {
                        reason = kNotFinite;
                        return false;
                    }
                    // The first value is the panes' own; the eight corrections are heights.
                    if (!TableWithinLimit(record, 24, 8, tidelimit::kHeight, "the correction", reason))
                        return false;
                    // A record whose port is not in the list is taken and skipped, so reading goes
                    // on.
                    CTidalPort* port = FirstPortNumbered(ports, record.GetInvertedText(0, 8));
                    if (!port)
                        return true;
                    // A later record for the same port overwrites this one's values.
                    port->m_TableVI.bPresent = true;
                    port->m_TableVI.nDayOffset = record.GetInt32(12);
                    for (int i = 0; i < 9; ++i)
                        port->m_TableVI.dValue[i] = record.GetDouble(16 + 8 * i);
                    return true;
                });
}

void CTideFileReader::ReadSeasonal(CArray<CTidalPort*>& ports)
{
    ReadRecords(MakeYearlyFileName(m_strFolder, "Seasonal", m_nYear), kCorrectionRecordSize, kMaxCorrectionRecords,
                [&](const CRecordBytes& record, int, CString& reason) {
                    // Thirteen doubles from byte 24: only the first twelve (one per month) are
                    // range-checked, yet FillMonthTable copies all thirteen.
                    if (!record.AreFinite(24, 13))
                    {
                        reason = kNotFinite;
                        return false;
                    }
                    if (!TableWithinLimit(record, 24, 12, tidelimit::kHeight, "the month", reason))
                        return false;
                    const CString first = record.GetInvertedText(0, 8);
                    const CString last = record.GetInvertedText(9, 8);
                    // From the first-numbered port through the last-numbered one in list order;
                    // a range whose last port comes first covers none, one whose last port
                    // never comes runs to the end of the list.
                    bool inRange = false;
                    // With ports A, B, C, D in order: first B and last C fill B and C; first C and
                    // last B fill none, since B comes first; first B and last Z fill B, C and D;
                    // first = last fills that port alone.
                    for (CTidalPort* port : ports)
                    {
                        if (!inRange)
                        {
                            if (SameNumber(port, first))
                                inRange = true;
                            else if (SameNumber(port, last))
                                break;
                        }
                        if (inRange)
                        {
                            FillMonthTable(record, 24, port->m_Seasonal);
                            if (SameNumber(port, last))
                                break;
                        }
                    }
                    return true;
                });
}

void CTideFileReader::ReadMonthly(const char* base, MONTHLY_TABLE phaseTable, MONTHLY_TABLE amplitudeTable,
                                  CArray<CTidalPort*>& ports)
{
    const CString path = MakeYearlyFileName(m_strFolder, base, m_nYear);
    ReadRecords(path, kCorrectionRecordSize, kMaxCorrectionRecords,
                [&](const CRecordBytes& record, int number, CString& reason) {
                    if (!record.AreFinite(24, 13))
                    {
                        reason = kNotFinite;
                        return false;
                    }
                    // The tag is bytes 9 to 16. "Hm" in any case picks the amplitude table; any
                    // tag starting with a lowercase 'g' picks the phase table, while "G1" is
                    // unknown. IsEmpty guards the index.
                    const CString tag = record.GetInvertedText(9, 8);
                    int table = -1;
                    if (tag.CompareNoCase("Hm") == 0)
                        table = amplitudeTable;
                    else if (!tag.IsEmpty() && tag[0] == 'g')
                        table = phaseTable;
                    if (table < 0)
                    {
                        // Not a reason to stop: the other records still hold good tables.
                        AddProblem(path, number, "the table \"" + tag + "\" is not known; the record is left out");
                        return true;
                    }
                    const bool phases = table == phaseTable;
                    // Phase tables are held to kAngle, amplitude tables to kAmplitude.
                    if (!TableWithinLimit(record, 24, 12, phases ? tidelimit::kAngle : tidelimit::kAmplitude,
                                          "the month", reason))
                        return false;
                    if (CTidalPort* port = FirstPortNumbered(ports, record.GetInvertedText(0, 8)))
                        FillMonthTable(record, 24, port->m_Monthly[table]);
                    return true;
                });
}

void CTideFileReader::ReadCoTidal(CArray<CTidalPort*>& ports)
{
    CString path;
    // One file for every year, not a yearly name.
    path.Format("%sCoTidal.dat", m_strFolder.GetString());
    // A record holds a 16-bit port number at byte 0 and eight doubles from byte 2 to byte 65.
    ReadRecords(path, kCoTidalRecordSize, kMaxCoTidalPairs, [&](const CRecordBytes& record, int, CString& reason) {
        if (!record.AreFinite(2, 8))
        {
            reason = kNotFinite;
            return false;
        }
        const int number = record.GetInt16(0);
        for (CTidalPort* port : ports)
        {
            // atoi reads only leading digits: "0123" matches 123, "12A" matches 12, and a number
            // with no leading digits matches 0. Only the first matching port is filled.
            if (std::atoi(port->m_strNumber) == number)
            {
                for (int i = 0; i < 8; ++i)
                    port->m_dCoTidal[i] = record.GetDouble(2 + 8 * i);
                break;
            }
        }
        return true;
    });
}
