#include "zuduzuro/CableWeight.h"

#include "foundation/ConfigFile.h"
#include "foundation/CsvParser.h"
#include "foundation/KeyedSettings.h"
#include "foundation/SettingsRecord.h"
#include "foundation/SettingsText.h"
#include "zuduzuro/CableTypeName.h"
#include "zuduzuro/SpreadLimits.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <vector>

namespace
{
const char kSettingsName[] = "Cable Weight";
const char kSection[] = "Name, Diameter, Cable Weight In Air";

// What a missing file gives, and what stands in for a value the file lost (never taken for the
// user's: see IsTemperatureLost).
constexpr double kMissingTemperature = 0.0;
constexpr double kMissingSalinity = 10.0;

const char kRowKept[] = "the row is kept as it stands and weighs nothing until it is set up again.";
const char kTemperatureKey[] = "Temperature";
const char kSalinityKey[] = "Salinity";
// The temperature as the anchor's status and the panes name it.
const char kTemperatureNamed[] = "Water Temperature";
const char kNotSetUntil[] = " until it is typed in the cable weight pane";
const char kNotLoaded[] =
    " The cable types are not loaded and the file is left as it stands: no change to the "
    "table is saved into it until it is mended or removed.";

// Displaced water per metre of a round cable (kg/m); nothing for a diameter of 0 or less.
double DisplacedMass(int diameter, double density)
{
    if (diameter <= 0)
        return 0.0;
    const double r = diameter * 0.5 * 0.001;
    return M_PI * r * r * density;
}

// Splits one type row; false when a field is missing or no number, so that nothing past the
// 32-bit or double range ever reaches a weight.
bool ParseRow(const CString& line, CableWeightDef& row)
{
    CCsvParser parser;
    parser.SetLine(line);
    row.Name = UnescapeCableTypeName(parser.GetString());
    row.nDiameter = parser.GetInt();
    row.nWeightInWater = parser.GetInt();
    const double value = parser.GetDouble();
    if (row.nDiameter == INT_MAX || row.nWeightInWater == INT_MAX || !std::isfinite(value) ||
        value == DBL_MAX)
        return false;
    if (row.nWeightInWater != 0)
    {
        row.WeightInAir = 0.0;
        row.WeightInWater = value;
    }
    else
    {
        row.WeightInAir = value;
    }
    return true;
}

// A damaged row as it was read: its own text goes back to the file. Once the user has given
// it a name, a diameter or a weight, the row is written from its fields like any other.
bool IsUntouchedDamagedRow(const CableWeightDef& row)
{
    if (row.DamagedText.IsEmpty())
        return false;
    CCsvParser parser;
    parser.SetLine(row.DamagedText);
    return row.Name == UnescapeCableTypeName(parser.GetString()) && row.nDiameter == 0 &&
           row.nWeightInWater == 1 && row.WeightInAir == 0.0 && row.WeightInWater == 0.0;
}

bool IsBlank(const CString& line)
{
    return CString(line).Trim(" \t").IsEmpty();
}

bool IsSeaWaterLine(const CString& line)
{
    CString key;
    return CConfigFile::KeyOfLine(line, key) &&
           (key.CompareNoCase(kTemperatureKey) == 0 || key.CompareNoCase(kSalinityKey) == 0);
}
} // namespace

double WeightInSeawater(int diameter, double weightInAir, double temperature, double salinity)
{
    return weightInAir - DisplacedMass(diameter, SeawaterDensity(temperature, salinity));
}

double WeightInFreshWater(int diameter, double weightInAir)
{
    return weightInAir - DisplacedMass(diameter, 1000.0);
}

CCableWeight::CCableWeight() : m_Salinity(kMissingSalinity), m_Temperature(kMissingTemperature)
{
    Load();
}

CCableWeight::~CCableWeight() = default;

void CCableWeight::AddBuiltInTypes()
{
    Add(CableWeightDef{"Default", 0, 1, 21.93, 21.93, CString()});
    Add(CableWeightDef{"Dyneema", 0, 1, 0.0, 0.0, CString()});
}

CString CCableWeight::CheckType(const CableWeightDef& type)
{
    CString why;
    const double heaviest = spread::kHeaviestCable;
    if (type.nDiameter > spread::kWidestCable)
        why.Format("its diameter of %d mm is above %d mm", type.nDiameter, spread::kWidestCable);
    else if (type.nWeightInWater == 0 && !(type.WeightInAir >= 0.0 && type.WeightInAir <= heaviest))
        why.Format("its weight in air of %g kg/m is not from 0 to %g kg/m", type.WeightInAir, heaviest);
    else if (!(type.WeightInWater >= 0.0 && type.WeightInWater <= heaviest))
        why.Format("its weight in water of %g kg/m is not from 0 to %g kg/m", type.WeightInWater, heaviest);
    return why;
}

void CCableWeight::Load()
{
    RemoveAll();
    m_DamagedLines.RemoveAll();
    m_LoadProblems.RemoveAll();
    AddBuiltInTypes();
    m_Temperature = kMissingTemperature;
    m_Salinity = kMissingSalinity;

    const CString path = GetSettingsPathName();
    CSettingsText text;
    switch (text.Read(path))
    {
    case CSettingsText::TEXT_MISSING:
        // A first start: the sea water it gives is the table's own.
        return;
    case CSettingsText::TEXT_REFUSED:
        m_LoadProblems.Add(text.GetRefusal() + kNotLoaded);
        // Every value it held is lost, and what the user left in it is never written over.
        CSettingsRecord::NoteRefused(path, text.GetRefusal());
        return;
    case CSettingsText::TEXT_READ:
        break;
    }

    // The sea water's lines come before the section, which begins at the first line that opens
    // with '['. Every line after that line is a type: a name that once ended the section (an '='
    // in it, or a leading '[') is read as the row it is. Without a section line (deleted by hand)
    // the sea water's lines are those of its keys and every other line is a type, so that no
    // type is dropped at the next save for the want of its header.
    const CStringArray& lines = text.GetLines();
    INT_PTR section = 0;
    while (section < lines.GetSize() && (lines[section].IsEmpty() || lines[section][0] != '['))
        ++section;
    const bool sectioned = section < lines.GetSize();
    const auto inHead = [&](INT_PTR i) {
        return sectioned ? i < section : IsBlank(lines[i]) || IsSeaWaterLine(lines[i]);
    };
    CStringArray head;
    std::vector<int> headNumbers;
    bool anyRow = false;
    for (INT_PTR i = 0; i < lines.GetSize(); ++i)
    {
        if (i == section)
            continue;
        if (inHead(i))
        {
            head.Add(lines[i]);
            headNumbers.push_back(static_cast<int>(i) + 1);
        }
        else
            anyRow = anyRow || !IsBlank(lines[i]);
    }
    CKeyedSettings in(path, head, CKeyedSettings::KEYS_CHECKED, &headNumbers);
    in.SetLostValuesNotSet(kNotSetUntil);
    in.SetCutLine(text.GetCutLine());
    if (text.IsBlank())
        in.SetFileEmpty();
    // A line that is there but unusable is damage; a missing one is lost alone. Either way the
    // value is not set until it is typed, and nothing is weighed from the one standing in for it.
    const auto seaWater = [&](const char* key, double low, double high, double& value) {
        if (!in.Number(key, low, high, value) && in.GetLastLine() > 0)
            m_DamagedLines.Add(in.GetLastLine());
    };
    seaWater(kTemperatureKey, kSeawaterColdest, kSeawaterWarmest, m_Temperature);
    seaWater(kSalinityKey, 0.0, kSeawaterSaltiest, m_Salinity);
    in.AtEnd();
    in.RecordLostValues();
    m_LoadProblems.Append(in.GetProblems());
    if (sectioned && static_cast<int>(section) + 1 == text.GetCutLine())
    {
        CString problem;
        problem.Format(
            "%s, line %d: the file ends inside the section line \"[%s]\", and holds none of its cable "
            "types; an anchor cable of another type is not worked out until the type is set up again.",
            path.GetString(), text.GetCutLine(), kSection);
        m_LoadProblems.Add(problem);
    }
    if (!sectioned && !in.IsFileEmpty())
    {
        CString problem;
        problem.Format("%s: no line holds the section \"[%s]\"; %s", path.GetString(), kSection,
                       !anyRow ? "the file holds none of its cable types, and an anchor cable of another "
                                 "type is not worked out until the type is set up again."
                               : "every line that is no sea-water setting is read as a cable type.");
        m_LoadProblems.Add(problem);
    }

    const INT_PTR firstRow = sectioned ? section + 1 : 0;
    for (INT_PTR i = firstRow; i < lines.GetSize(); ++i)
    {
        if (IsBlank(lines[i]) || (!sectioned && inHead(i)))
            continue;
        const int lineNumber = static_cast<int>(i) + 1;
        CableWeightDef row{CString(), 0, 0, 0.0, 0.0, CString()};
        // A row the file ends inside lost its last figures: "126.000" cut to "12" is no weight.
        const bool cut = lineNumber == text.GetCutLine();
        const bool parsed = !cut && ParseRow(lines[i], row);
        if (parsed && row.nWeightInWater == 0)
            row.WeightInWater = WeightInSeawater(row.nDiameter, row.WeightInAir, m_Temperature, m_Salinity);
        const CString why = parsed ? CheckType(row) : CString();
        if (!parsed || !why.IsEmpty())
        {
            CString problem;
            if (parsed)
                problem.Format("%s, line %d, cable type \"%s\": %s; %s", path.GetString(), lineNumber,
                               row.Name.GetString(), why.GetString(), kRowKept);
            else if (cut)
                problem.Format("%s, line %d: the file ends inside this cable type, which was cut short after "
                               "\"%s\"; %s",
                               path.GetString(), lineNumber, lines[i].GetString(), kRowKept);
            else
                problem.Format("%s, line %d: \"%s\" is no cable type (name, diameter, weight-in-water flag, "
                               "weight); %s",
                               path.GetString(), lineNumber, lines[i].GetString(), kRowKept);
            m_LoadProblems.Add(problem);
            m_DamagedLines.Add(lineNumber);
            // Kept in its place, so the anchor's type indices still name the same rows, and
            // weightless, so the anchor says it has no cable weight instead of solving with it.
            if (!parsed)
            {
                CCsvParser parser;
                parser.SetLine(lines[i]);
                row.Name = UnescapeCableTypeName(parser.GetString());
            }
            row = CableWeightDef{row.Name, 0, 1, 0.0, 0.0, lines[i]};
        }
        Add(row);
    }
}

bool CCableWeight::IsTemperatureLost()
{
    return CSettingsRecord::IsLost(GetSettingsPathName(), kTemperatureKey);
}

bool CCableWeight::IsSalinityLost()
{
    return CSettingsRecord::IsLost(GetSettingsPathName(), kSalinityKey);
}

void CCableWeight::SetTemperatureTyped()
{
    CSettingsRecord::NoteValueTyped(GetSettingsPathName(), kTemperatureKey);
}

void CCableWeight::SetSalinityTyped()
{
    CSettingsRecord::NoteValueTyped(GetSettingsPathName(), kSalinityKey);
}

bool CCableWeight::IsTypeLost(int index) const
{
    return index < 0 || index >= GetSize() || IsUntouchedDamagedRow(GetAt(index));
}

CString CCableWeight::GetUnsetSeaWater(int index) const
{
    if (index < 0 || index >= GetSize())
        return CString();
    const CableWeightDef& type = GetAt(index);
    // Only the water a round section displaces is weighed by the sea water.
    if (type.nWeightInWater != 0 || type.nDiameter <= 0)
        return CString();
    if (IsTemperatureLost())
        return kTemperatureNamed;
    if (IsSalinityLost())
        return kSalinityKey;
    return CString();
}

CString CCableWeight::GetSettingsPathName()
{
    return CConfigFile().GetSettingsFileName(kSettingsName);
}

bool CCableWeight::Save() const
{
    return CConfigFile::WriteSettingsFile(kSettingsName, [this](CConfigFile& file) {
        // A sea-water value lost and not typed since is written not set by the settings service.
        file.WriteDouble(kTemperatureKey, m_Temperature, 3);
        file.WriteDouble(kSalinityKey, m_Salinity, 3);
        CStringArray rows;
        for (INT_PTR i = kBuiltInTypes; i < GetSize(); ++i)
        {
            const CableWeightDef& type = GetAt(i);
            if (IsUntouchedDamagedRow(type))
            {
                rows.Add(type.DamagedText);
                continue;
            }
            CCsvParser parser;
            parser.AddString(EscapeCableTypeName(type.Name));
            parser.AddInt(type.nDiameter);
            parser.AddInt(type.nWeightInWater);
            rows.Add(parser.AddDouble(type.nWeightInWater ? type.WeightInWater : type.WeightInAir, 3));
        }
        file.WriteSection(kSection, rows);
    });
}
