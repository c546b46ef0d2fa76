/*
 * Shows an anchor section's cable type in a property grid as a read-only drop-down list. It offers
 * one option per table row, and an option's index is the type index. Each option's text and the
 * shown value come from TypeText, so a type the table cannot weigh shows "Not set". When the user
 * picks another option, OnUpdateValue turns the chosen text back into an index and tells the grid.
 */
#include "zuduzuro/ui/CableWeightProperty.h"

#include "zuduzuro/CableWeight.h"

#include <cstring>

namespace
{
CString TypeText(const CCableWeight* table, int type)
{
    // A type the table lost, or one the table's lost sea water would weigh, weighs nothing known.
    if (table == nullptr || type < 0 || type >= table->GetSize())
        return "Not set";
    // With an index in range, the name carries either "(Not set)" or the weight in water to two
    // decimals, for example "Chain (12.34kg/m)".
    const CableWeightDef& row = table->GetAt(type);
    if (table->IsTypeLost(type) || !table->GetUnsetSeaWater(type).IsEmpty())
        return row.Name + " (Not set)";
    return row.Name + FormatFigure(" (%.2lfkg/m)", row.WeightInWater);
}
} // namespace

CMFCPropertyGridCableWeightProperty::CMFCPropertyGridCableWeightProperty(const int16_t* pType,
                                                                         const CCableWeight* pTable, DWORD_PTR dwData)
    : CMFCPropertyGridProperty("", COleVariant(""), "", dwData), m_pTable(pTable),
      m_nType(pType != nullptr ? *pType : 0)
{
    // The text cannot be typed into; a value can only be picked from the options.
    AllowEdit(FALSE);
    m_strName = "Weight per Unit Length";
    m_strDescr = "Select the weight per unit length depending on the cable type. Use the cable weight editor to "
                 "set up different types of cable weights. Note the cable weight in water will change according "
                 "to the water temperature and salinity.";
    // Fills the options and the shown value straight away, so the property shows the type from its
    // first draw.
    RebuildOptions();
}

void CMFCPropertyGridCableWeightProperty::SetType(int16_t nType)
{
    m_nType = nType;
    m_varValue = COleVariant(TypeText(m_pTable, m_nType));
    Redraw();
}

void CMFCPropertyGridCableWeightProperty::RebuildOptions()
{
    RemoveAllOptions();
    if (m_pTable != nullptr)
        for (int i = 0; i < m_pTable->GetSize(); ++i)
            // Two types may share a name and a weight: each keeps its own row.
            AddOption(TypeText(m_pTable, i), FALSE);
    // Shows the current type's text again, since a weight may have changed with the table.
    SetType(m_nType);
}

CString CMFCPropertyGridCableWeightProperty::FormatProperty()
{
    return TypeText(m_pTable, m_nType);
}

BOOL CMFCPropertyGridCableWeightProperty::OnUpdateValue()
{
    if (GetGrid() == nullptr)
        return FALSE;
    const int16_t before = m_nType;
    // The first option whose text equals the edited text gives the type; its index is the type
    // index because RebuildOptions adds options in table order. When no option matches, the type
    // stays as it was.
    for (int i = 0; i < GetOptionCount(); ++i)
        if (std::strcmp(m_strEditText, GetOption(i)) == 0)
        {
            m_nType = static_cast<int16_t>(i);
            break;
        }
    m_varValue = COleVariant(TypeText(m_pTable, m_nType));
    if (m_nType != before)
        GetGrid()->OnPropertyChanged(this);
    Redraw();
    return TRUE;
}
