/*
 * Holds how one feature is drawn and keeps it in a "DRW" text file. The options can be set to
 * their defaults, saved whole, or loaded with defaults filling in whatever the file lacks. Save
 * writes the values in a fixed order, and Load reads them back in that same order. KeyOf maps an
 * option's address to the key that Save writes it under.
 */
#include "features/DrawingOptions.h"

#include "platform/core/Exception.h"

#include <cmath>
#include <cstdint>
#include <utility>

namespace
{
const UINT kWriteFlags = CFile::modeCreate | CFile::modeWrite | CFile::shareDenyWrite | CFile::typeText;
const UINT kReadFlags = CFile::modeRead | CFile::shareDenyWrite | CFile::typeText;

const VECTOR_SYMBOL kDefaultSymbol = VECTOR_FILLED_SQUARE;
const SYMBOL_SIZE kDefaultSize = SYMBOL_MEDIUM;
const int16_t kDefaultPenStyle = 0; // solid
const int16_t kDefaultThickness = LINE_THICKNESS_DEFAULT;
const COLORREF kDefaultColour = 0xFF0000; // blue
const int16_t kDefaultFill = 4;
const SYMBOL_LABEL_MODE kDefaultLabelMode = LABEL_MODE_NAME;
const LABEL_POSITION kDefaultLabelPosition = LABEL_POS_BOTTOM;
} // namespace

COLORREF ColourFromSetting(double value, COLORREF fallback)
{
    // Converting a double outside the range of the integer it becomes is undefined: such a
    // value (or a NaN from a damaged line) must not decide the colour.
    const double whole = std::trunc(value);
    // The bounds sit just inside the int64 range (about 9.22e18), so the cast below is defined. A
    // NaN fails both comparisons. For example, 16711680.7 truncates to 16711680, which is
    // 0xFF0000. A value of -1 passes through int64 and uint64 and keeps its low 32 bits as
    // 0xFFFFFFFF.
    if (!(whole > -9.2e18 && whole < 9.2e18))
        return fallback;
    return static_cast<COLORREF>(static_cast<uint64_t>(static_cast<int64_t>(whole)));
}

CDrawingOptions::CDrawingOptions()
{
    SetDefaults();
}

void CDrawingOptions::SetDefaults()
{
    m_VectorSymbol = kDefaultSymbol;
    m_SymbolSize = kDefaultSize;
    // The order is style, thickness, colour, fill.
    m_Pen = {kDefaultPenStyle, kDefaultThickness, kDefaultColour, kDefaultFill};
    m_LabelMode = kDefaultLabelMode;
    m_LabelPosition = kDefaultLabelPosition;
    m_ShowLegLabel = false;
}

CString CDrawingOptions::GetFileName(const char* folder, const char* name)
{
    return CConfigFile::MakeFileName(folder, name, "DRW");
}

const char* CDrawingOptions::KeyOf(const void* member) const
{
    // Matching is by address, so only a pointer to a member of this very object finds its key. The
    // same member of another CDrawingOptions gives null. The keys are the ones Save writes.
    const std::pair<const void*, const char*> keys[] = {
        {&m_VectorSymbol, "Vector Symbol"}, {&m_SymbolSize, "Symbol Size"},    {&m_Pen.Colour, "Colour"},
        {&m_Pen.nThickness, "Line Thickness"}, {&m_Pen.nFill, "Fill"},        {&m_Pen.nStyle, "Pen Style"},
        {&m_LabelMode, "Label Mode"},         {&m_LabelPosition, "Label Position"}, {&m_ShowLegLabel, "Show Leg Label"},
    };
    for (const auto& key : keys)
        if (key.first == member)
            return key.second;
    return nullptr;
}

// The writer and its reader: keep the two in the same order.
bool CDrawingOptions::Save(const char* folder, const char* name) const
{
    return CConfigFile::WriteWhole(GetFileName(folder, name), kWriteFlags, [&](CConfigFile& file) {
        file.WriteInt("Vector Symbol", m_VectorSymbol);
        file.WriteInt("Symbol Size", m_SymbolSize);
        file.WriteUnsigned("Colour", m_Pen.Colour);
        file.WriteInt("Line Thickness", m_Pen.nThickness);
        file.WriteInt("Fill", m_Pen.nFill);
        file.WriteInt("Pen Style", m_Pen.nStyle);
        file.WriteInt("Label Mode", m_LabelMode);
        file.WriteInt("Label Position", m_LabelPosition);
        file.WriteBool("Show Leg Label", m_ShowLegLabel);
    });
}

bool CDrawingOptions::Load(const char* folder, const char* name)
{
    // Resetting first means a failed or short read leaves defaults behind, not values from an
    // earlier load.
    SetDefaults();
    // What was read before the failure stands; the rest keeps its default.
    return CConfigFile::ReadWhole(GetFileName(folder, name), kReadFlags, [this](CConfigFile& file) {
        m_VectorSymbol = static_cast<VECTOR_SYMBOL>(file.ReadShort("Vector Symbol", kDefaultSymbol));
        m_SymbolSize = static_cast<SYMBOL_SIZE>(file.ReadShort("Symbol Size", kDefaultSize));
        // Colour is written unsigned but read as a double, so a negative or out-of-range value in
        // the file still reaches ColourFromSetting. There it is either kept to its low bits or
        // replaced by the default.
        m_Pen.Colour = ColourFromSetting(file.ReadDouble("Colour", kDefaultColour), kDefaultColour);
        m_Pen.nThickness = file.ReadShort("Line Thickness", kDefaultThickness);
        m_Pen.nFill = file.ReadShort("Fill", kDefaultFill);
        m_Pen.nStyle = file.ReadShort("Pen Style", kDefaultPenStyle);
        m_LabelMode = static_cast<SYMBOL_LABEL_MODE>(file.ReadShort("Label Mode", kDefaultLabelMode));
        m_LabelPosition = static_cast<LABEL_POSITION>(file.ReadShort("Label Position", kDefaultLabelPosition));
        // Written by WriteBool but read as a short: any non-zero value turns leg labels on.
        m_ShowLegLabel = file.ReadShort("Show Leg Label", 0) != 0;
    });
}
