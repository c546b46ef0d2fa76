/*
 * Drives the template positioning pane each second. It switches the first two total stations on
 * and off on a one-minute cycle, rebuilds the pane's property list only when the set of active CRP
 * sources changes, clears the previous highlights, and then refreshes every group.
 */
#include "navhost/TemplatePositioningFeed.h"

#include "outside/panes/GroupProperty.h"
#include "records/HostRecords.h"
#include "survey/TemplatePositioningPane.h"

#include <cmath>

bool CTemplatePositioningFeed::IsStationOn(int index, double seconds)
{
    // Both stations are off in [BOTH_OFF_FROM, BOTH_OFF_TO) of each minute. Station 1 is also off
    // from TS2_OFF_FROM up to BOTH_OFF_FROM.
    const double s = std::fmod(seconds, 60.0);
    if (s >= BOTH_OFF_FROM && s < BOTH_OFF_TO)
        return false;
    return index != 1 || s < TS2_OFF_FROM || s >= BOTH_OFF_FROM;
}

void CTemplatePositioningFeed::Update(double seconds, CHostRecords& records, CTemplatePositioningPane& pane)
{
    if (pane.GetSafeHwnd() == nullptr)
        return;
    for (int i = 0; i < CHostRecords::TOTAL_STATIONS && i < 2; ++i)
        records.m_Lasers[i].m_Active = IsStationOn(i, seconds) ? 1 : 0;
    int active = 0;
    // A bitmask of the active sources; for example, sources 0 and 2 give 5. Comparing it with
    // m_nBuiltWith avoids rebuilding every second.
    for (int source = 0; source < CTemplatePositioningPane::CRP_SOURCE_COUNT; ++source)
        if (pane.IsSourceActive(source))
            active |= 1 << source;
    if (active != m_nBuiltWith)
    {
        pane.InitPropList();
        m_nBuiltWith = active;
    }

    // A refresh stays highlighted until the next second's.
    CMyMFCPropertyGridCtrl& grid = pane.GetPropertyGrid();
    for (int i = 0; i < grid.GetPropertyCount(); ++i)
        if (auto* group = dynamic_cast<CMFCGroupPropertyGridProperty*>(grid.GetProperty(i)))
            group->Clear();
    for (int i = 0; i < pane.GetGpsGroupCount(); ++i)
        pane.UpdateGps(i);
    for (int i = 0; i < 2; ++i)
        pane.UpdateMru(i);
    for (int i = 0; i < 2; ++i)
        pane.UpdateTotalStation(i);
}
