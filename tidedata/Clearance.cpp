/*
 * Fills the clearance flag and its three values from the "Clearance" settings file, starting from
 * false and zeros so that anything the file does not give stays at those values.
 */
#include "tidedata/Clearance.h"

#include "foundation/ConfigFile.h"
#include "tidedata/TideSettingsLines.h"

CClearance::CClearance() : m_bClearance(false), m_dValue{0.0, 0.0, 0.0}
{
    Load();
}

void CClearance::Load()
{
    m_LoadProblems.clear();
    m_bClearance = false;
    for (double& value : m_dValue)
        value = 0.0;
    const char* const keys[3] = {"Draught", "Safety Margin", "Squat"};
    const auto read =
        CTideSettingsLines::ReadFile("Clearance", m_LoadProblems, [&](CTideSettingsLines& lines) {
            int flag = 0;
            m_bClearance = lines.NextInt("Clearance", &flag) && flag != 0;
            for (int i = 0; i < 3; ++i)
                if (!lines.NextDouble(keys[i], &m_dValue[i]))
                    m_dValue[i] = 0.0;
        });
    // A refused file ends as a missing one does: anything the reader stored is cleared.
    if (read == CKeyedSettings::FILE_REFUSED)
    {
        m_bClearance = false;
        for (double& value : m_dValue)
            value = 0.0;
    }
}
