/*
 * Shows one read-only group of text rows for a vessel. Create stores the vessel, InitPropList
 * builds the rows and fills them, and each call to Update rewrites every row's text from the
 * vessel.
 */
#include "navhost/VesselSummaryPane.h"

#include "features/Barge.h"

namespace
{
// Row labels, in the order of the ROW enumeration that InitPropList indexes them by.
const char* const kRowNames[] = {"Easting",     "Northing",          "Heading", "Tracking Point", "Primary GPS",
                                 "Target Range", "Target Bearing", "K.P",     "DCC"};
} // namespace

int CVesselSummaryPane::Create(CWnd* pParent, int nID, CBarge* pVessel)
{
    return CreatePane(pParent, nID, "Vessel Summary", [this, pVessel] { m_pVessel = pVessel; });
}

void CVesselSummaryPane::InitPropList()
{
    BeginPropList();
    // The rows are cleared first, so that Update does nothing when no vessel was given and no rows
    // were made.
    for (CMFCPropertyGridProperty*& row : m_Rows)
        row = nullptr;
    if (m_pVessel == nullptr)
        return;
    auto* group = new CMFCPropertyGridProperty("Vessel");
    for (int i = 0; i < ROW_COUNT; ++i)
    {
        m_Rows[i] = new CMFCPropertyGridProperty(kRowNames[i], COleVariant(CString()), "", 0);
        m_Rows[i]->AllowEdit(FALSE);
        group->AddSubItem(m_Rows[i]);
    }
    m_wndPropList.AddProperty(group);
    Update();
}

void CVesselSummaryPane::Update()
{
    // m_Rows[0] stays null until InitPropList has built the rows.
    if (m_pVessel == nullptr || m_Rows[0] == nullptr)
        return;
    const CBarge& v = *m_pVessel;
    CString text[ROW_COUNT];
    text[ROW_EASTING] = FormatFigure("%12.3lf E", v.m_Position.x);
    text[ROW_NORTHING] = FormatFigure("%12.3lf N", v.m_Position.y);
    if (v.HasHeading())
        text[ROW_HEADING] = FormatFigure("%6.2lf\xB0G", v.m_Heading);
    else
        text[ROW_HEADING] = "none";
    text[ROW_TRACKING_POINT] = v.GetTrackingPointName();
    const int primary = v.GetPrimaryGpsIndex();
    const TrackingPointDef* antenna = v.m_Antennas.GetPoint(primary);
    // "n/a" when the primary index names no antenna.
    text[ROW_PRIMARY_GPS] = antenna != nullptr ? antenna->Name : CString("n/a");
    text[ROW_TARGET_RANGE] = FormatFigure("%8.3lf m", v.m_TargetRange);
    text[ROW_TARGET_BEARING] = FormatFigure("%6.2lf\xB0G", v.m_TargetBearing);
    text[ROW_KP] = FormatFigure("%7.3lf", v.m_CrpKp);
    text[ROW_DCC] = FormatFigure("%7.3lf m", v.m_CrpDcc);
    // Every row's value is set, KP and DCC included, before those two are shown or hidden.
    for (int i = 0; i < ROW_COUNT; ++i)
        m_Rows[i]->SetValue(COleVariant(text[i]));
    // Both exactly 0 is the host's "off the route", as the vessel navigation pane reads it: no
    // figures rather than KP 0 at the route's start.
    const BOOL onRoute = v.m_CrpKp != 0.0 || v.m_CrpDcc != 0.0;
    for (ROW row : {ROW_KP, ROW_DCC})
        m_Rows[row]->Show(onRoute);
}
