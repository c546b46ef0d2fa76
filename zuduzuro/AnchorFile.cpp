// The anchor file, "ANCHOR.ANK" in the anchor folder: a settings file read back in the order it
// is written, each line's key checked against its place, so the writer and the reader stand
// side by side here.
#include "zuduzuro/Anchor.h"

#include "zuduzuro/AnchorFolders.h"
#include "zuduzuro/CableWeight.h"
#include "zuduzuro/SpreadLimits.h"

#include "foundation/ConfigFile.h"
#include "foundation/KeyedSettings.h"
#include "foundation/SettingsText.h"

#include <cfloat>
#include <cstdint>
#include <utility>
#include <vector>

namespace
{
const char kExtension[] = "ANK";
const char kAnalogueHeader[] =
    " -------------------------------- Analogue Unit ----------------------------------------\n";

using spread::kDeepest;
using spread::kFarthest;
using spread::kHeaviest;
using spread::kHighest;
using spread::kLongest;
using spread::kSectionLongest;

const char kNotSetUntil[] = " until a value is typed for it";
const char kNotLoaded[] =
    " The file was not loaded and is left as it stands: no change to the anchor is saved "
    "into it until it is mended or removed and the program started again.";

// A cable type the anchor names past the end of the table: its key, as the file names it, where
// it stands and the type it names.
struct TypePastTable
{
    CString named;
    int line;
    int type;
};

// A cable type: an index into the table. One the table does not hold is kept, so that it
// names its row again once the row is back; no cable of it is worked out until then. Such types
// are told together (TellTypesPastTable): a table emptied leaves every type past its end.
void ReadCableType(CKeyedSettings& in, const char* key, const CCableWeight& table, int16_t& type,
                   std::vector<TypePastTable>& past, const char* section = nullptr)
{
    int value = type;
    if (!in.Integer(key, INT16_MIN, INT16_MAX, value))
        return;
    type = static_cast<int16_t>(value);
    if (value >= 0 && value < table.GetSize())
        return;
    CString named;
    named.Format("\"%s\"", key);
    if (section != nullptr)
        named.AppendFormat(" of %s", section);
    past.push_back({named, in.GetLastLine(), value});
}

// The types past the table's end, in one sentence for the file.
CString TellTypesPastTable(const char* path, const std::vector<TypePastTable>& past,
                           const CCableWeight& table)
{
    CString sentence;
    const int held = static_cast<int>(table.GetSize());
    if (past.size() == 1)
    {
        sentence.Format(
            "%s, line %d, %s: %d names no cable type of the table, which holds %d; a cable of it is not "
            "worked out until the table holds it again or another type is chosen.",
            path, past[0].line, past[0].named.GetString(), past[0].type, held);
        return sentence;
    }
    CString named;
    for (size_t i = 0; i < past.size(); ++i)
        named.AppendFormat("%s%s = %d",
                           i == 0                 ? ""
                           : i + 1 == past.size() ? " and "
                                                  : ", ",
                           past[i].named.GetString(), past[i].type);
    sentence.Format(
        "%s: %d cable types name no type of the table, which holds %d (%s); no cable of them is worked "
        "out until the table holds them again or other types are chosen.",
        path, static_cast<int>(past.size()), held, named.GetString());
    return sentence;
}

// Reads every line after the three depth lines into `a`, in the order WriteSettings writes
// them; the cable weights are looked up once all types are read.
// False when no line holds the anchor's header: then nothing after it was read.
bool ReadSettings(CKeyedSettings& in, CAnchor& a, const CCableWeight& table, std::vector<TypePastTable>& past)
{
    // An emptied file lost its header with every value under it: each is read lost.
    if (!in.Header("Anchor", true) && !in.IsFileEmpty())
        return false;
    in.Integer("Status", ANCHOR_RACKED, ANCHOR_PLANNED, a.m_Status);
    in.Flag("Display", a.m_Display);
    in.Text("Name", a.m_Name);
    int winchOperator = a.m_WinchOperator;
    if (in.Integer("Winch Operator", 0, 2, winchOperator))
        a.m_WinchOperator = static_cast<int16_t>(winchOperator);
    in.Flag("Use", a.m_Use);
    in.Number("X", -kHighest, kHighest, a.m_FairleadX);
    in.Number("Y", -kHighest, kHighest, a.m_FairleadY);
    in.Number("Z", -kHighest, kHighest, a.m_FairleadZ);
    a.m_FairleadLevel = a.m_FairleadZ + a.m_WaterlineToZero;
    in.Number("Depth At Anchor", -kDeepest, kDeepest, a.m_DepthAtAnchor);

    in.Flag("Use Ground Chain", a.m_GroundChain.bUseGroundChain);
    ReadCableType(in, "Ground Chain Type", table, a.m_GroundChain.nGroundChainType, past);
    in.Number("Ground Chain Length", 0.0, kLongest, a.m_GroundChain.GroundChainLength);
    in.Flag("Use Upper Section", a.m_Cable.bUseUpperSection);
    ReadCableType(in, "Lower Cable Type", table, a.m_Cable.nLowerCableType, past);
    in.Number("Lower Cable Chain Length", 0.0, kSectionLongest, a.m_Cable.LowerLength,
              CKeyedSettings::BELOW_HIGH);
    ReadCableType(in, "Upper Cable Type", table, a.m_Cable.nUpperCableType, past);
    in.Number("Upper Cable Chain Length", 0.0, kSectionLongest, a.m_Cable.UpperLength,
              CKeyedSettings::BELOW_HIGH);
    in.Flag("Use Cable Out", a.m_UseCableOut);
    in.Number("Observed Cable Out", 0.0, kLongest, a.m_ObservedCableOut);
    in.Number("Tension", 0.0, kHeaviest, a.m_Tension);
    a.m_PositionCurrent = true;

    double easting = a.m_AnchorEasting, northing = a.m_AnchorNorthing;
    in.Number("Anchor Easting", -kFarthest, kFarthest, easting);
    in.Number("Anchor Northing", -kFarthest, kFarthest, northing);
    a.SetAnchorPosition(easting, northing);
    in.Number("Tolerance", 0.0, kHighest, a.m_Tolerance);
    easting = a.m_PlannedEasting;
    northing = a.m_PlannedNorthing;
    in.Number("Planned Easting", -kFarthest, kFarthest, easting);
    in.Number("Planned Northing", -kFarthest, kFarthest, northing);
    a.SetPlannedPosition(easting, northing);
    in.Integer("Tug No", 0, 6, a.m_TugNo);
    in.Number("Tug Fairlead Height", -kHighest, kHighest, a.m_TugFairleadHeight, CKeyedSettings::NEITHER_END);
    easting = a.m_TugEasting;
    northing = a.m_TugNorthing;
    in.Number("Tug Easting", -kFarthest, kFarthest, easting);
    in.Number("Tug Northing", -kFarthest, kFarthest, northing);
    a.SetTugPosition(easting, northing);
    in.Number("Tug Pennant Wire Length", 0.0, kLongest, a.m_TugPennantWireLength);
    ReadCableType(in, "Pennant Wire Type", table, a.m_PennantWireType, past);
    in.Integer("Pennant Mode", 0, 2, a.m_PennantMode);
    in.Number("Cable On Deck", 0.0, kLongest, a.m_CableOnDeck);
    in.Number("Anchor Weight", 0.0, kHeaviest, a.m_AnchorWeight);

    for (int n = 1; n <= CAnchor::kBuoys; ++n)
    {
        BuoyDef& buoy = a.m_Buoys[n - 1];
        CString header;
        header.Format("Buoy %d", n);
        in.Header(header);
        in.Flag("Use Buoy", buoy.bUseBuoy);
        in.Number("Pennant Wire Length", 0.0, kLongest, buoy.PennantWireLength);
        in.Flag("Use Upper Section", buoy.Cable.bUseUpperSection);
        ReadCableType(in, "Lower Cable Type", table, buoy.Cable.nLowerCableType, past, header.GetString());
        in.Number("Lower Length", 0.0, kLongest, buoy.Cable.LowerLength);
        a.UpdateBuoyDistances();
        ReadCableType(in, "Upper Cable Type", table, buoy.Cable.nUpperCableType, past, header.GetString());
        in.Number("Upper Length", 0.0, kLongest, buoy.Cable.UpperLength);
        a.UpdateBuoyDistances();
    }

    in.Header("Analogue Unit");
    in.Integer("Module", 0, 16, a.m_AnalogueModule);
    in.Integer("Channel", -1, 7, a.m_AnalogueChannel);
    // 0 and the largest double were how "no scaling" was stored.
    double slope = a.m_AnalogueSlope;
    if (in.Number("Slope", -DBL_MAX, DBL_MAX, slope))
        a.m_AnalogueSlope = (slope == 0.0 || slope == DBL_MAX) ? 1.0 : slope;
    double offset = a.m_AnalogueOffset;
    if (in.Number("Offset", -DBL_MAX, DBL_MAX, offset))
        a.m_AnalogueOffset = offset == DBL_MAX ? 0.0 : offset;

    a.UpdateCableWeights(table);
    return true;
}

void WriteDepthSettings(CConfigFile& file, const CAnchor& anchor)
{
    file.WriteDouble("Water Depth", anchor.m_WaterDepth, 3);
    file.WriteDouble("Waterline To Zero", anchor.m_WaterlineToZero, 3);
    file.WriteDouble("Working Distance", anchor.m_WorkingDistance, 3);
}

void WriteSettings(CConfigFile& file, const CAnchor& a, const CString& header)
{
    file.WriteString(header);
    file.WriteInt("Status", a.m_Status);
    file.WriteBool("Display", a.m_Display);
    file.WriteText("Name", a.m_Name);
    file.WriteInt("Winch Operator", a.m_WinchOperator);
    file.WriteBool("Use", a.m_Use);
    file.WriteDouble("X", a.m_FairleadX, 3);
    file.WriteDouble("Y", a.m_FairleadY, 3);
    file.WriteDouble("Z", a.m_FairleadZ, 3);
    file.WriteDouble("Depth At Anchor", a.m_DepthAtAnchor, 3);
    file.WriteBool("Use Ground Chain", a.m_GroundChain.bUseGroundChain);
    file.WriteInt("Ground Chain Type", a.m_GroundChain.nGroundChainType);
    file.WriteDouble("Ground Chain Length", a.m_GroundChain.GroundChainLength, 3);
    file.WriteBool("Use Upper Section", a.m_Cable.bUseUpperSection);
    file.WriteInt("Lower Cable Type", a.m_Cable.nLowerCableType);
    file.WriteDouble("Lower Cable Chain Length", a.m_Cable.LowerLength, 3);
    file.WriteInt("Upper Cable Type", a.m_Cable.nUpperCableType);
    file.WriteDouble("Upper Cable Chain Length", a.m_Cable.UpperLength, 3);
    file.WriteBool("Use Cable Out", a.m_UseCableOut);
    file.WriteDouble("Observed Cable Out", a.m_ObservedCableOut, 3);
    file.WriteDouble("Tension", a.m_Tension, 3);
    file.WriteDouble("Anchor Easting", a.m_AnchorEasting, 3);
    file.WriteDouble("Anchor Northing", a.m_AnchorNorthing, 3);
    file.WriteDouble("Tolerance", a.m_Tolerance, 3);
    file.WriteDouble("Planned Easting", a.m_PlannedEasting, 3);
    file.WriteDouble("Planned Northing", a.m_PlannedNorthing, 3);
    file.WriteInt("Tug No", a.m_TugNo);
    file.WriteDouble("Tug Fairlead Height", a.m_TugFairleadHeight, 3);
    file.WriteDouble("Tug Easting", a.m_TugEasting, 3);
    file.WriteDouble("Tug Northing", a.m_TugNorthing, 3);
    file.WriteDouble("Tug Pennant Wire Length", a.m_TugPennantWireLength, 3);
    file.WriteInt("Pennant Wire Type", a.m_PennantWireType);
    file.WriteInt("Pennant Mode", a.m_PennantMode);
    file.WriteDouble("Cable On Deck", a.m_CableOnDeck, 3);
    file.WriteDouble("Anchor Weight", a.m_AnchorWeight, 3);
    for (int n = 0; n < CAnchor::kBuoys; ++n)
    {
        const BuoyDef& buoy = a.m_Buoys[n];
        CString buoyHeader;
        buoyHeader.Format(".................... Buoy %d ....................\n", n + 1);
        file.WriteString(buoyHeader);
        file.WriteBool("Use Buoy", buoy.bUseBuoy);
        file.WriteDouble("Pennant Wire Length", buoy.PennantWireLength, 3);
        file.WriteBool("Use Upper Section", buoy.Cable.bUseUpperSection);
        file.WriteInt("Lower Cable Type", buoy.Cable.nLowerCableType);
        file.WriteDouble("Lower Length", buoy.Cable.LowerLength, 3);
        file.WriteInt("Upper Cable Type", buoy.Cable.nUpperCableType);
        file.WriteDouble("Upper Length", buoy.Cable.UpperLength, 3);
    }
    file.WriteString(kAnalogueHeader);
    file.WriteInt("Module", a.m_AnalogueModule);
    file.WriteInt("Channel", a.m_AnalogueChannel);
    file.WriteDouble("Slope", a.m_AnalogueSlope, 5);
    file.WriteDouble("Offset", a.m_AnalogueOffset, 3);
}
} // namespace

CString CAnchor::GetFilePath() const
{
    CString folder;
    if (m_FileName.IsEmpty() || !GetAnchorFolder(folder))
        return CString();
    CString path;
    path.Format("%s%s.%s", folder.GetString(), m_FileName.GetString(), kExtension);
    return path;
}

bool CAnchor::Save() const
{
    const CString path = GetFilePath();
    if (path.IsEmpty() || m_bFileRefused)
        return false;
    // The name's line breaks and Ctrl-Z go as their escapes here too: a raw one would split the
    // header or end the text. Commas stay as they always were.
    CString name(m_Name);
    name.Replace("\r", "\xAB"
                       "CR\xBB");
    name.Replace("\n", "\xAB"
                       "LF\xBB");
    name.Replace("\x1A", "\xAB"
                         "SUB\xBB");
    CString header;
    header.Format("--------------------- Anchor %s --------------------\n", name.GetString());
    return CConfigFile::WriteWhole(
        path, CFile::modeCreate | CFile::modeWrite | CFile::shareDenyWrite | CFile::typeText,
        [&](CConfigFile& file) {
            WriteDepthSettings(file, *this);
            WriteSettings(file, *this, header);
        });
}

bool CAnchor::Load(const char* path, const CCableWeight& table)
{
    CSettingsText text;
    switch (text.Read(path))
    {
    case CSettingsText::TEXT_MISSING:
        return false;
    case CSettingsText::TEXT_REFUSED:
        RefuseFile(text.GetRefusal());
        return false;
    case CSettingsText::TEXT_READ:
        break;
    }
    // Read into a copy: a file that turns out to be no anchor file leaves this anchor as it was.
    CKeyedSettings in(path, text.GetLines(), CKeyedSettings::KEYS_CHECKED, nullptr,
                      CKeyedSettings::HEADER_SECTIONS);
    in.SetSectionHeaders({"Anchor", "Buoy", "Analogue Unit"});
    in.SetLostValuesNotSet(kNotSetUntil);
    in.SetCutLine(text.GetCutLine());
    // An emptied anchor file lost every value, told once: taken for no file, its defaults would
    // pass for the user's.
    if (text.IsBlank())
        in.SetFileEmpty();
    CAnchor loaded(*this);
    in.Number("Water Depth", 0.0, kDeepest, loaded.m_WaterDepth);
    in.Number("Waterline To Zero", -kHighest, kHighest, loaded.m_WaterlineToZero);
    in.Number("Working Distance", 0.0, kLongest, loaded.m_WorkingDistance);
    std::vector<TypePastTable> past;
    const bool anchorHeader = ReadSettings(in, loaded, table, past);
    in.AtEnd();
    // A line lost or added by hand costs its own value; a file that is mostly not the anchor's
    // lines is another file under this name, kept whole rather than written over.
    if (!in.IsFileEmpty() &&
        (!anchorHeader || in.GetValuesTaken() == 0 || in.GetLinesLeft() > in.GetValuesTaken()))
    {
        CString why;
        why.Format(anchorHeader ? "%s holds more lines that are no setting of the anchor file than settings: it "
                                  "is no anchor file."
                                : "%s holds no line of the anchor's header (\"--- Anchor <name> ---\"): it is no "
                                  "anchor file.",
                   path);
        RefuseFile(why);
        return false;
    }
    // The file is written again at every step of the work: each value lost is written back not
    // set until the user types one, never as the default that stands in its place.
    in.RecordLostValues();
    *this = loaded;
    m_bFileRefused = false;
    m_LoadProblems = in.GetProblems();
    if (!past.empty())
        m_LoadProblems.Add(TellTypesPastTable(path, past, table));
    return true;
}

bool CAnchor::IsSettingLost(const char* key, int occurrence) const
{
    const CString path = GetFilePath();
    return !path.IsEmpty() && CConfigFile::IsLost(path, key, occurrence);
}

void CAnchor::SetSettingTyped(const char* key, int occurrence)
{
    const CString path = GetFilePath();
    if (!path.IsEmpty())
        CConfigFile::NoteValueTyped(path, key, occurrence);
}

int CAnchor::BuoyOccurrence(const char* key, int buoy)
{
    // These keys stand once in the anchor's own block before the buoys' blocks.
    for (const char* shared : {"Use Upper Section", "Lower Cable Type", "Upper Cable Type"})
        if (CString(key).CompareNoCase(shared) == 0)
            return buoy;
    return buoy - 1;
}

CString CAnchor::GetLostCableSetting() const
{
    // Run at every computation: the folder is looked up once.
    const CString path = GetFilePath();
    if (path.IsEmpty())
        return CString();
    const auto lost = [&path](const char* key, int occurrence = 0) {
        return CConfigFile::IsLost(path, key, occurrence);
    };
    if (lost("Status"))
        return "Status";
    // Racked and Planned work out no cable.
    if (m_Status != ANCHOR_LIVE && m_Status != ANCHOR_ON_BOTTOM)
        return CString();
    std::vector<const char*> keys = {"Water Depth", "Waterline To Zero", "Working Distance", "X", "Y", "Z",
                                     "Tension", "Use Ground Chain", "Use Upper Section", "Lower Cable Type",
                                     "Lower Cable Chain Length"};
    // With a terrain the depth at the anchor is the terrain's, or none where the anchor is off it.
    if (m_pDtm == nullptr)
        keys.push_back("Depth At Anchor");
    if (m_GroundChain.bUseGroundChain)
        keys.insert(keys.end(), {"Ground Chain Type", "Ground Chain Length"});
    if (m_Cable.bUseUpperSection)
        keys.insert(keys.end(), {"Upper Cable Type", "Upper Cable Chain Length"});
    if (m_Status == ANCHOR_LIVE)
        keys.insert(keys.end(), {"Tug Easting", "Tug Northing", "Tug Fairlead Height", "Pennant Mode",
                                 "Tug Pennant Wire Length", "Pennant Wire Type", "Anchor Weight", "Cable On Deck"});
    else
        keys.insert(keys.end(), {"Anchor Easting", "Anchor Northing"});
    // A type the table cannot weigh weighs no more than a type lost from the anchor file.
    const auto unweighed = [this](int type, const CString& named) {
        if (m_TableTypes < 0)
            return CString();
        const auto found = m_UnweighedTypes.find(type);
        if (type < 0 || type >= m_TableTypes || (found != m_UnweighedTypes.end() && found->second.IsEmpty()))
            return named;
        return found != m_UnweighedTypes.end() ? found->second : CString();
    };
    const std::pair<const char*, int> types[] = {
        {"Ground Chain Type", m_GroundChain.nGroundChainType},
        {"Lower Cable Type", m_Cable.nLowerCableType},
        {"Upper Cable Type", m_Cable.nUpperCableType},
        {"Pennant Wire Type", m_PennantWireType},
    };
    for (const char* key : keys)
    {
        if (lost(key))
            return key;
        for (const auto& type : types)
            if (CString(key) == type.first)
            {
                const CString why = unweighed(type.second, key);
                if (!why.IsEmpty())
                    return why;
            }
    }
    for (int n = 1; n <= kBuoys; ++n)
    {
        const BuoyDef& buoy = m_Buoys[n - 1];
        std::vector<const char*> buoyKeys = {"Use Buoy"};
        if (buoy.bUseBuoy)
            buoyKeys.insert(buoyKeys.end(),
                            {"Pennant Wire Length", "Use Upper Section", "Lower Cable Type", "Lower Length"});
        if (buoy.bUseBuoy && buoy.Cable.bUseUpperSection)
            buoyKeys.insert(buoyKeys.end(), {"Upper Cable Type", "Upper Length"});
        for (const char* key : buoyKeys)
        {
            CString named;
            named.Format("Buoy %d %s", n, key);
            if (lost(key, BuoyOccurrence(key, n)))
                return named;
            const CString type = key;
            const CString why = type == "Lower Cable Type"   ? unweighed(buoy.Cable.nLowerCableType, named)
                                : type == "Upper Cable Type" ? unweighed(buoy.Cable.nUpperCableType, named)
                                                             : CString();
            if (!why.IsEmpty())
                return why;
        }
        // Buoys are taken in use from the first on.
        if (!buoy.bUseBuoy)
            break;
    }
    return CString();
}

void CAnchor::RefuseFile(const CString& why)
{
    m_bFileRefused = true;
    m_LoadProblems.RemoveAll();
    m_LoadProblems.Add(why + kNotLoaded);
}

void CAnchor::LoadAtStart(const CCableWeight& table)
{
    Reset();
    m_FileName = "ANCHOR";
    m_bFileRefused = false;
    m_LoadProblems.RemoveAll();
    const CString path = GetFilePath();
    if (!path.IsEmpty())
        Load(path, table);
    // Without a file too: the types the table cannot weigh are known before the first computation.
    UpdateCableWeights(table);
    // The program's one anchor always takes part: its "Use" is no value of the user's to lose.
    m_Use = true;
    SetSettingTyped("Use");
}
