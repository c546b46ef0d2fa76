/*
 * Shows a pipe tracker's record in a docked grid: a "Sensor" group of three read-only rows, each
 * holding one or two values, and a "Signal Strength" group with one bar per coil. Create keeps the
 * record pointer and then builds the grid through InitPropList. Update later refreshes the values
 * in place, adding or removing bars at the end so that their number matches the coil count. Group,
 * GetBarCount and GetBar find the groups by their position, so the sensor group must be added
 * before the signal group.
 */
#include "rov/TssPane.h"

#include "outside/panes/PropertyGridDualDisplay.h"
#include "outside/panes/PropertyGridScrollbar.h"
#include "platform/ui/Resources.h"
#include "records/TssPipeTracker.h"
#include "rov/RovLibrary.h"

#include <algorithm>

namespace
{
// These are positions in the grid, and they hold only because InitPropList adds the sensor group
// first and the signal group second.
enum GROUP
{
    GROUP_SENSOR = 0,
    GROUP_SIGNAL = 1
};

const char kMetres[] = "m.";
const char kValueFormat[] = "%6.2lf";

// The signal of coil `index` (from 0): the record holds TSS_COILS of them, any coil beyond
// shows 0.
int Signal(const CTssPipeTracker& tracker, int index)
{
    return index < TSS_COILS ? static_cast<int>(tracker.m_Signal[index]) : 0;
}

// Bars are named from 1 ("1", "2", …), are read-only, and are scaled to the record's signal
// maximum. Each is drawn in the night mode in force when it is made; Update sets the maximum and
// night mode again later.
CMFCPropertyGridScrollbar* NewBar(const CTssPipeTracker& tracker, int index, bool night)
{
    CString name;
    name.Format("%d", index + 1);
    auto* bar = new CMFCPropertyGridScrollbar(name, Signal(tracker, index), tracker.m_SignalMaximum, night);
    bar->AllowEdit(FALSE);
    return bar;
}
} // namespace

int CTssPane::Create(CWnd* pOwner, int nID, CTssPipeTracker* pTracker)
{
    CString title;
    AfxLoadString(IDS_ROV_TSS_PANE, title);
    const BOOL created = CMyDockablePane::Create(pOwner, nID, title);
    if (created)
    {
        // The record is kept and the grid built only when the pane was made; a failed Create
        // builds nothing.
        m_pTracker = pTracker;
        InitPropList();
        AdjustLayout();
    }
    return created;
}

int CTssPane::CoilCount() const
{
    if (m_pTracker == nullptr)
        return 0;
    // A negative coil count gives no bars, and a count above MAX_BARS is capped at MAX_BARS. With
    // no record the count is 0.
    return std::clamp(static_cast<int>(m_pTracker->m_CoilCount), 0, MAX_BARS);
}

void CTssPane::InitPropList()
{
    // Without a grid window there is nothing to fill, so the call does nothing.
    if (m_wndPropList.GetSafeHwnd() == nullptr)
        return;
    ClearPropList();
    SetVSDotNetLook(TRUE);
    // Without a tracker the rows are built from a default-constructed record, and CoilCount then
    // gives 0, so the signal group starts empty.
    CTssPipeTracker blank;
    const CTssPipeTracker& t = m_pTracker != nullptr ? *m_pTracker : blank;

    auto* sensor = new CMFCPropertyGridProperty("Sensor");
    sensor->AddSubItem(new CMFCPropertyGridDualDisplay("Coils", t.m_CoilHeight, kValueFormat, kMetres, "Altitude",
                                                       t.m_Altitude, kValueFormat, kMetres));
    sensor->AddSubItem(new CMFCPropertyGridDualDisplay("Burial", t.m_Burial, kValueFormat, kMetres, "X Offset",
                                                       t.m_LateralOffset, kValueFormat, kMetres));
    sensor->AddSubItem(new CMFCPropertyGridDualDisplay("Quality", t.m_Quality, "%d", ""));
    m_wndPropList.AddProperty(sensor, TRUE, TRUE);

    auto* signal = new CMFCPropertyGridProperty("Signal Strength");
    const bool night = GetNightMode();
    const int coils = CoilCount();
    for (int i = 0; i < coils; ++i)
        signal->AddSubItem(NewBar(t, i, night));
    m_wndPropList.AddProperty(signal, TRUE, TRUE);
    m_wndPropList.ExpandAll();
}

CMFCPropertyGridProperty* CTssPane::Group(int index) const
{
    // An index past the groups added so far gives null. For example, index 1 when only the sensor
    // group exists gives null instead of an out-of-range lookup.
    if (m_wndPropList.GetSafeHwnd() == nullptr || m_wndPropList.GetPropertyCount() <= index)
        return nullptr;
    return m_wndPropList.GetProperty(index);
}

int CTssPane::GetBarCount() const
{
    CMFCPropertyGridProperty* signal = Group(GROUP_SIGNAL);
    return signal != nullptr ? signal->GetSubItemsCount() : 0;
}

CMFCPropertyGridScrollbar* CTssPane::GetBar(int index) const
{
    CMFCPropertyGridProperty* signal = Group(GROUP_SIGNAL);
    if (signal == nullptr || index < 0 || index >= signal->GetSubItemsCount())
        return nullptr;
    return dynamic_cast<CMFCPropertyGridScrollbar*>(signal->GetSubItem(index));
}

void CTssPane::Update()
{
    CMFCPropertyGridProperty* sensor = Group(GROUP_SENSOR);
    CMFCPropertyGridProperty* signal = Group(GROUP_SIGNAL);
    // Nothing is refreshed until a record is set and both groups exist.
    if (m_pTracker == nullptr || sensor == nullptr || signal == nullptr)
        return;
    const CTssPipeTracker& t = *m_pTracker;
    if (auto* row = dynamic_cast<CMFCPropertyGridDualDisplay*>(sensor->GetSubItem(0)))
        row->SetValue(t.m_CoilHeight, t.m_Altitude);
    if (auto* row = dynamic_cast<CMFCPropertyGridDualDisplay*>(sensor->GetSubItem(1)))
        row->SetValue(t.m_Burial, t.m_LateralOffset);
    if (auto* row = dynamic_cast<CMFCPropertyGridDualDisplay*>(sensor->GetSubItem(2)))
        row->SetValue(static_cast<double>(t.m_Quality));

    const bool night = GetNightMode();
    const int coils = CoilCount();
    // The bar set changes only when the count differs. For example, with 4 bars and 6 coils, bars
    // "5" and "6" are appended; with 6 bars and 4 coils, the last two are removed. Layout is
    // redone only in that case.
    if (coils != signal->GetSubItemsCount())
    {
        while (signal->GetSubItemsCount() < coils)
            signal->AddSubItem(NewBar(t, signal->GetSubItemsCount(), night));
        while (signal->GetSubItemsCount() > coils)
        {
            // Bars are removed from the end, so bar i stays tied to coil i.
            CMFCPropertyGridProperty* last = signal->GetSubItem(signal->GetSubItemsCount() - 1);
            signal->RemoveSubItem(last);
        }
        m_wndPropList.ExpandAll();
        m_wndPropList.AdjustLayout();
    }
    // Every bar, including any just added, takes the current maximum, night mode and signal, so a
    // change in the record's maximum or in night mode reaches the existing bars.
    for (int i = 0; i < signal->GetSubItemsCount(); ++i)
    {
        auto* bar = dynamic_cast<CMFCPropertyGridScrollbar*>(signal->GetSubItem(i));
        if (bar == nullptr)
            continue;
        bar->SetMaximum(t.m_SignalMaximum);
        bar->SetNightMode(night);
        bar->SetValue(Signal(t, i));
    }
}

// Out of line, so that the library exports them with the class.
CTssPane::CTssPane() = default;
CTssPane::~CTssPane() = default;
