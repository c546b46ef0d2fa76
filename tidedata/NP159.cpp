/*
 * Holds one tide year's data read from the tide folder: the tidal factors, the moon phases with
 * their instants, and the ports, which it owns through a heap array of pointers freed in
 * FreePorts. LoadFromFolder fills them and records the folder and year. GetCurrentPort then
 * rereads the ports if none came in, and computes the predicted curve only for the port that
 * ReadSettings chose.
 */
#include "tidedata/NP159.h"

#include "foundation/ConfigFile.h"
#include "foundation/DateTime.h"
#include "tidedata/TideCalendar.h"
#include "tidedata/TideFileReader.h"
#include "tidedata/TideSettingsLines.h"
#include "tidedata/TidePredictor.h"

#include <algorithm>

CNP159::CNP159()
    : m_bFlags{0, 0, 0, 0}, m_nYear(0), m_nCurrentPort(-1), m_dStart(0.0), m_dEnd(0.0),
      m_pPorts(new CArray<CTidalPort*>)
{
}

CNP159::~CNP159()
{
    FreePorts();
    delete m_pPorts;
}

void CNP159::FreePorts()
{
    for (CTidalPort* port : *m_pPorts)
        delete port;
    m_pPorts->RemoveAll();
}

void CNP159::Load(int year)
{
    CString folder;
    CTideFileReader::FindTideFolder(folder);
    LoadFromFolder(folder, year);
}

void CNP159::LoadFromFolder(const CString& folder, int year)
{
    // Year 0 means the current local year.
    if (year == 0)
    {
        DateTimeDef now;
        GetLocalDateTime(now);
        year = now.nYear;
    }
    // The reload is skipped only when both factors and phase instants came in, so a year whose
    // files gave none is read again on each call.
    if (year == m_nYear && !m_TidalFactors.IsEmpty() && !m_PhaseInstants.IsEmpty())
        return;
    m_strFolder = folder;
    m_LoadProblems.clear();
    FreePorts();
    m_TidalFactors.RemoveAll();
    m_MoonPhases.RemoveAll();
    m_PhaseInstants.RemoveAll();
    // With no folder everything stays empty, but the year and its bounds are still set.
    if (!folder.IsEmpty())
    {
        CTideFileReader reader(folder, year, m_LoadProblems);
        reader.ReadFactors(m_TidalFactors);
        reader.ReadMoon(m_MoonPhases, m_PhaseInstants);
        reader.ReadPorts(*m_pPorts);
    }
    m_nYear = year;
    m_dStart = static_cast<double>(TideYearStart(year));
    m_dEnd = static_cast<double>(TideYearEnd(year));
}

void CNP159::ReadPorts(const CString& folder, int year)
{
    CString from = folder;
    if (from.IsEmpty() && !CTideFileReader::FindTideFolder(from))
        return;
    CTideFileReader reader(from, year, m_LoadProblems);
    reader.ReadPorts(*m_pPorts);
}

int CNP159::ReadSettings()
{
    m_nCurrentPort = 0;
    // These flags apply when the file is missing or refused. A file that gives only the port index
    // yields {0,1,1,0} instead, through place and fallback.
    const BYTE missing[4] = {1, 0, 1, 0};
    for (int i = 0; i < 4; ++i)
        m_bFlags[i] = missing[i];
    const auto read = CTideSettingsLines::ReadFile("NP159", m_LoadProblems, [&](CTideSettingsLines& lines) {
        int number = 0;
        m_nCurrentPort = lines.NextInt("Port Index", &number) ? number : 0;
        // Flags are kept in this order of bytes; the defaults are those of a line without a value.
        const char* const keys[4] = {"Flag 1", "Flag 2", "Flag 3", "Flag 4"};
        // Key i fills byte place[i]: "Flag 2" goes to byte 2 and "Flag 3" to byte 1, each with
        // fallback[i] of its own key.
        const int place[4] = {0, 2, 1, 3};
        const BYTE fallback[4] = {0, 1, 1, 0};
        for (int i = 0; i < 4; ++i)
            m_bFlags[place[i]] = lines.NextInt(keys[i], &number) ? (number != 0) : fallback[i];
    });
    // A refused file is as none.
    if (read == CKeyedSettings::FILE_REFUSED)
    {
        m_nCurrentPort = 0;
        for (int i = 0; i < 4; ++i)
            m_bFlags[i] = missing[i];
    }
    return m_nCurrentPort;
}

CTidalPort* CNP159::GetCurrentPort()
{
    if (m_pPorts->IsEmpty())
        ReadPorts(m_strFolder, m_nYear);
    if (m_pPorts->IsEmpty())
        return nullptr;
    // An index out of range, which ReadSettings may return, is replaced by 0 and the 0 is kept.
    if (m_nCurrentPort < 0 || m_nCurrentPort >= m_pPorts->GetSize())
        m_nCurrentPort = 0;
    CTidalPort* port = m_pPorts->GetAt(m_nCurrentPort);
    if (port->m_Curve.IsEmpty())
    {
        // Only the port in use holds a curve, so a year's load never holds more than one.
        for (CTidalPort* other : *m_pPorts)
            if (other != port)
                other->m_Curve.RemoveAll();
        CTidePredictor(m_TidalFactors, m_PhaseInstants)
            .ComputeCurve(*port, m_nYear, TideYearStart(m_nYear), TideYearEnd(m_nYear));
    }
    return port;
}

bool CNP159::GetMoonInterval(int64_t instant, int64_t* even, int64_t* odd) const
{
    // Whether the instants are sorted is worked out on each call and passed on.
    return FindMoonInterval(m_PhaseInstants.GetData(), static_cast<int>(m_PhaseInstants.GetSize()),
                            std::is_sorted(m_PhaseInstants.begin(), m_PhaseInstants.end()), instant, even,
                            odd);
}

int64_t CNP159::GetTimeOfDay(int dayOfYear, int year, int seconds)
{
    return TideTimeOfDay(dayOfYear, year, seconds);
}
