/*
 * Loads the display zone and height decimals from the "TimeZone" settings file. It resets both to
 * the missing-file defaults before each read and again when the file is refused, so a refused file
 * leaves no value behind.
 */
#include "tidedata/TimeZone.h"

#include "foundation/ConfigFile.h"
#include "tidedata/TideSettingsLines.h"

#include <algorithm>

CTimeZone::CTimeZone() : m_nZone(ZONE_PORT), m_nDecimals(2)
{
    Load();
}

void CTimeZone::Load()
{
    m_LoadProblems.clear();
    m_nZone = ZONE_PORT;
    m_nDecimals = 2;
    const auto read =
        CTideSettingsLines::ReadFile("TimeZone", m_LoadProblems, [&](CTideSettingsLines& lines) {
            if (!lines.NextInt("Time Zone", &m_nZone))
                m_nZone = 0;
            if (!lines.NextInt("Decimals", &m_nDecimals))
                m_nDecimals = 2;
        });
    // A refused file is as none.
    if (read == CKeyedSettings::FILE_REFUSED)
    {
        m_nZone = ZONE_PORT;
        m_nDecimals = 2;
    }
}

int CTimeZone::GetHeightDecimals() const
{
    return std::clamp(m_nDecimals, 0, 4);
}
