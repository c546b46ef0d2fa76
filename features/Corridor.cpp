/*
 * Holds a route's corridor settings and keeps them in a "COR" file named after the route in the
 * Routes data folder. Load resets every setting to its default before reading, so a missing file
 * or a missing line leaves defaults. Save and Load both go through CConfigFile's whole-file
 * helpers. KeyOf maps a setting's address to the key Save writes it under.
 */
#include "features/Corridor.h"

#include "features/DrawingOptions.h"
#include "features/Route.h"
#include "foundation/ConfigFile.h"
#include "platform/core/Exception.h"

#include <utility>

namespace
{
const UINT kReadFlags = CFile::modeRead | CFile::shareDenyWrite | CFile::typeText;
const UINT kWriteFlags = CFile::modeCreate | CFile::modeWrite | CFile::shareDenyWrite | CFile::typeText;

// In COLORREF's 0x00BBGGRR order, this sets blue and green to full.
const COLORREF kDefaultColour = 0xFFFF00; // cyan
const int16_t kDefaultFill = 4;
} // namespace

CCorridor::CCorridor()
{
    SetCorridorDefaults();
}

void CCorridor::SetCorridorDefaults()
{
    m_DisplayCorridor = false;
    m_PortWidth = 0.0;
    m_StarboardWidth = 0.0;
    m_CorridorFill = kDefaultFill;
    m_CorridorColour = kDefaultColour;
}

CString CCorridor::GetFileName(const char* name)
{
    return CConfigFile::MakeFileName(CRoute::GetRoutesFolder(), name, "COR");
}

// Matches by address, not value. For example, passing &m_PortWidth gives "Port Corridor Width",
// the same key Save uses.
const char* CCorridor::KeyOf(const void* member) const
{
    const std::pair<const void*, const char*> keys[] = {
        {&m_DisplayCorridor, "Display Corridor"},
        {&m_PortWidth, "Port Corridor Width"},
        {&m_StarboardWidth, "Starboard Corridor Width"},
        {&m_CorridorColour, "Corridor Colour"},
        {&m_CorridorFill, "Corridor Fill"},
    };
    for (const auto& key : keys)
        if (key.first == member)
            return key.second;
    return nullptr;
}

// The writer and its reader: keep the two in the same order.
bool CCorridor::Save(const char* name) const
{
    // A route without a name would write ".COR", shared by every unnamed route.
    if (!name || !*name)
        return true;
    return CConfigFile::WriteWhole(GetFileName(name), kWriteFlags, [&](CConfigFile& file) {
        file.WriteBool("Display Corridor", m_DisplayCorridor);
        file.WriteDouble("Port Corridor Width", m_PortWidth, 3);
        file.WriteDouble("Starboard Corridor Width", m_StarboardWidth, 3);
        // Colour is written unsigned and fill as an int, while Load reads the colour back as a
        // double.
        file.WriteUnsigned("Corridor Colour", m_CorridorColour);
        file.WriteInt("Corridor Fill", m_CorridorFill);
    });
}

bool CCorridor::Load(const char* name)
{
    // Resets before the name check, so even an unnamed route gets defaults and false.
    SetCorridorDefaults();
    if (!name || !*name)
        return false;
    // What was read before the failure stands; the rest keeps its default.
    return CConfigFile::ReadWhole(GetFileName(name), kReadFlags, [this](CConfigFile& file) {
        // Any nonzero value reads as shown.
        m_DisplayCorridor = file.ReadInt("Display Corridor", 0) != 0;
        m_PortWidth = file.ReadDouble("Port Corridor Width", 0.0);
        m_StarboardWidth = file.ReadDouble("Starboard Corridor Width", 0.0);
        // The colour goes through ColourFromSetting, with cyan as both the missing-line value and
        // its second argument.
        m_CorridorColour = ColourFromSetting(file.ReadDouble("Corridor Colour", kDefaultColour), kDefaultColour);
        // Read as a short to fit the int16_t field.
        m_CorridorFill = file.ReadShort("Corridor Fill", kDefaultFill);
    });
}
