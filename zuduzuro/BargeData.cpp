#include "zuduzuro/BargeData.h"

#include "foundation/ConfigFile.h"
#include "foundation/Geometry.h"
#include "foundation/KeyedSettings.h"
#include "foundation/SettingsRecord.h"
#include "foundation/SettingsText.h"
#include "zuduzuro/SpreadLimits.h"

#include <cmath>
#include <iterator>

namespace
{
const char kSettingsName[] = "Barge";
// The file's keys, in the order the writer writes them: the GPS antenna's easting and northing,
// the heading and the antenna's offsets (all five place the CRP), the draft, the water line.
const char* const kBargeKeys[] = {"Barge Eng", "Barge Nng", "Heading",           "Offset X",
                                  "Offset Y",  "Draft",     "Water line To Zero"};
const char kBargeNotSetUntil[] = " until it is typed in the barge pane";
const char kBargeNotLoaded[] =
    " The barge values are not set and the file is left as it stands: nothing is saved into it "
    "until it is mended or removed.";
constexpr double kRadiansPerDegree = 0.017453292519943;
} // namespace

CBargeData::CBargeData()
    : m_Easting(0.0), m_Northing(0.0), m_Heading(0.0), m_SinHeading(0.0), m_CosHeading(1.0), m_OffsetX(0.0),
      m_OffsetY(0.0), m_CrpEasting(0.0), m_CrpNorthing(0.0), m_Draft(0.0), m_WaterLineToZero(0.0)
{
    const CString path = CConfigFile().GetSettingsFileName(kSettingsName);
    CSettingsText text;
    const CSettingsText::READ_RESULT read = text.Read(path);
    if (read == CSettingsText::TEXT_REFUSED)
    {
        m_bFileRefused = true;
        m_LoadProblems.Add(text.GetRefusal() + kBargeNotLoaded);
        // Every value of it is lost (CSettingsRecord::IsLost), and it is never written over.
        CSettingsRecord::NoteRefused(path, text.GetRefusal());
    }
    if (read == CSettingsText::TEXT_READ)
    {
        // Each value from the line of its key: a line lost, added or moved by hand costs only
        // its own value, where reading by place shifted every later value into the wrong field.
        CKeyedSettings in(path, text.GetLines(), CKeyedSettings::KEYS_CHECKED);
        // Every value starts at 0, which is nobody's: a value lost is not set, and an emptied
        // file is told once for all its values.
        in.SetLostValuesNotSet(kBargeNotSetUntil);
        in.SetCutLine(text.GetCutLine());
        if (text.IsBlank())
            in.SetFileEmpty();
        in.Number(kBargeKeys[0], -spread::kFarthest, spread::kFarthest, m_Easting);
        in.Number(kBargeKeys[1], -spread::kFarthest, spread::kFarthest, m_Northing);
        in.Number(kBargeKeys[2], -spread::kHeadingTurn, spread::kHeadingTurn, m_Heading);
        in.Number(kBargeKeys[3], -spread::kHighest, spread::kHighest, m_OffsetX);
        in.Number(kBargeKeys[4], -spread::kHighest, spread::kHighest, m_OffsetY);
        in.Number(kBargeKeys[5], 0.0, spread::kHighest, m_Draft);
        in.Number(kBargeKeys[6], -spread::kHighest, spread::kHighest, m_WaterLineToZero);
        in.AtEnd();
        in.RecordLostValues();
        m_LoadProblems.Append(in.GetProblems());
    }
    UpdateHeading();
}

bool CBargeData::IsLost(const char* key)
{
    return CSettingsRecord::IsLost(GetSettingsPathName(), key);
}

void CBargeData::SetSettingSet(const char* key)
{
    CSettingsRecord::NoteValueTyped(GetSettingsPathName(), key);
}

bool CBargeData::IsCrpSet()
{
    // The settings file is named once: naming it looks for the settings folder on the drives.
    const CString path = GetSettingsPathName();
    for (int i = 0; i < 5; ++i)
        if (CSettingsRecord::IsLost(path, kBargeKeys[i]))
            return false;
    return true;
}

void CBargeData::UpdateHeading()
{
    m_SinHeading = std::sin(m_Heading * kRadiansPerDegree);
    m_CosHeading = std::cos(m_Heading * kRadiansPerDegree);
    UpdateCrp();
}

void CBargeData::UpdateCrp()
{
    RotateOffset(m_Easting, m_Northing, -m_OffsetX, -m_OffsetY, m_SinHeading, m_CosHeading, &m_CrpEasting,
                 &m_CrpNorthing);
}

CString CBargeData::GetSettingsPathName()
{
    return CConfigFile().GetSettingsFileName(kSettingsName);
}

bool CBargeData::Save() const
{
    if (m_bFileRefused)
        return false;
    // A value not set is written by the settings service with its key and no value: the next
    // start finds it not set again instead of taking the 0 it holds for the user's.
    const double values[] = {m_Easting, m_Northing, m_Heading,        m_OffsetX,
                             m_OffsetY, m_Draft,    m_WaterLineToZero};
    return CConfigFile::WriteSettingsFile(kSettingsName, [&values](CConfigFile& file) {
        for (size_t i = 0; i < std::size(kBargeKeys); ++i)
            file.WriteDouble(kBargeKeys[i], values[i], 3);
    });
}
