/*
 * Shows a bathy unit's altitude and depth as two read-only rows of a docked property grid. Create
 * stores the unit and builds the grid, whose one group holds the rows in ROW order. Item finds a
 * row by that position in the grid's first property, so the order in which InitPropList adds rows
 * must match ROW. Update copies the unit's values in and blanks any value the unit does not mark
 * valid.
 */
#include "rov/BathyPane.h"

#include "outside/panes/PropertyGridItems.h"
#include "platform/ui/Resources.h"
#include "records/BathyUnit.h"
#include "rov/RovLibrary.h"

namespace
{
// Positions of the rows inside the group, in the order InitPropList adds them.
enum ROW
{
    ROW_ALTITUDE = 0,
    ROW_DEPTH = 1
};

// A row the user cannot edit, starting at 0.0.
CMFCPropertyGridDouble* NewValueRow(const char* name)
{
    auto* item = new CMFCPropertyGridDouble(name, 0.0, CBathyPane::VALUE_FORMAT, nullptr, 0);
    item->AllowEdit(FALSE);
    item->SetLock(true);
    return item;
}

// A value the unit does not vouch for is left out altogether: an empty row reads as "no
// measurement", where the last number would read as the ROV's present depth.
void ShowValue(CMFCPropertyGridDouble* item, bool valid, double value)
{
    if (item == nullptr)
        return;
    item->SetFormat(valid ? CBathyPane::VALUE_FORMAT : "");
    if (valid)
        item->SetValue(value);
}
} // namespace

// Returns the base pane's result; when that fails, the unit is not stored and no grid is built.
int CBathyPane::Create(CWnd* pOwner, int nID, CBathyUnit* pUnit)
{
    CString title;
    AfxLoadString(IDS_ROV_BATHY_PANE, title);
    const BOOL created = CMyDockablePane::Create(pOwner, nID, title);
    if (created)
    {
        m_pUnit = pUnit;
        InitPropList();
        AdjustLayout();
    }
    return created;
}

void CBathyPane::InitPropList()
{
    if (m_wndPropList.GetSafeHwnd() == nullptr)
        return;
    ClearPropList();
    auto* group = new CMFCPropertyGridProperty("Bathy");
    group->AddSubItem(NewValueRow("Altitude"));
    group->AddSubItem(NewValueRow("Depth"));
    m_wndPropList.AddProperty(group, TRUE, TRUE);
    Update();
}

// Null when the grid has no window or no group, when index is past the last row, or when the row
// is not a double row.
CMFCPropertyGridDouble* CBathyPane::Item(int index) const
{
    if (m_wndPropList.GetSafeHwnd() == nullptr || m_wndPropList.GetPropertyCount() < 1)
        return nullptr;
    CMFCPropertyGridProperty* group = m_wndPropList.GetProperty(0);
    if (group == nullptr || group->GetSubItemsCount() <= index)
        return nullptr;
    return dynamic_cast<CMFCPropertyGridDouble*>(group->GetSubItem(index));
}

CMFCPropertyGridDouble* CBathyPane::GetAltitudeItem() const
{
    return Item(ROW_ALTITUDE);
}

CMFCPropertyGridDouble* CBathyPane::GetDepthItem() const
{
    return Item(ROW_DEPTH);
}

void CBathyPane::Update()
{
    if (m_wndPropList.GetSafeHwnd() == nullptr)
        return;
    // With no unit, both rows show blank.
    const bool altitudeValid = m_pUnit != nullptr && m_pUnit->m_AltitudeValid;
    const bool depthValid = m_pUnit != nullptr && m_pUnit->m_DepthValid;
    ShowValue(GetAltitudeItem(), altitudeValid, altitudeValid ? m_pUnit->m_Altitude : 0.0);
    ShowValue(GetDepthItem(), depthValid, depthValid ? m_pUnit->m_Depth : 0.0);
}

// Out of line, so that the library exports them with the class.
CBathyPane::CBathyPane() = default;
CBathyPane::~CBathyPane() = default;
