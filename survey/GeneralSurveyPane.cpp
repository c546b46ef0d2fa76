/*
 * Builds and refreshes a vessel navigation property grid: a CRP group with position and K.P./DCC
 * rows, then GPS groups, optional GPS heading and comparison groups, heading-sensor groups, and an
 * echo sounder group only when a bathy unit is given. Create stores the device pointers, and
 * InitPropList reads them to build the groups after ResetPositions has cleared every group pointer
 * and position. Device updates and timeouts go either to the GPS and heading-sensor helpers or to
 * this pane's own rows, followed by a trigger of the group's position. The GPS heading and
 * difference flags re-run the show logic each time they are set.
 */
#include "survey/GeneralSurveyPane.h"

#include "features/Barge.h"
#include "outside/panes/GroupProperty.h"
#include "outside/panes/PropertyGridDualDisplay.h"
#include "records/BathyUnit.h"
#include "survey/groups/DeviceValueDouble.h"

#include <cfloat>

namespace
{
// The depth and tidal height rows both use this format, so their values line up.
const char* const ECHO_SOUNDER_FORMAT = "%6.2lfm";
} // namespace

IMPLEMENT_DYNAMIC(CGeneralSurveyPane, CSurveyPane)

// Only the handlers every pane shares.
BEGIN_MESSAGE_MAP(CGeneralSurveyPane, CSurveyPane)
END_MESSAGE_MAP()

CGeneralSurveyPane::CGeneralSurveyPane() = default;

CGeneralSurveyPane::~CGeneralSurveyPane() = default;

// The device pointers are assigned inside the callback given to CreatePane, so they are set
// whenever CreatePane runs that callback, not before the call.
int CGeneralSurveyPane::Create(CWnd* pParent, int nID, CBarge* pVessel, CArray<CGps*, CGps*>* pReceivers, CGyro* pGyro,
                               CMru* pMru, CBathyUnit* pBathyUnit, double* pTidalHeight, CWind* pWind)
{
    return CreatePane(pParent, nID, "Vessel Navigation", [=] {
        m_pVessel = pVessel;
        m_pReceivers = pReceivers;
        m_pGyro = pGyro;
        m_pMru = pMru;
        m_pBathyUnit = pBathyUnit;
        m_pTidalHeight = pTidalHeight;
        m_pWind = pWind;
    });
}

// Sets positions to -1 and group pointers to null, so the null checks in UpdateCrp and
// UpdateBathyUnit skip groups that were not built. The two helpers are rebound to the current grid
// and devices.
void CGeneralSurveyPane::ResetPositions()
{
    m_nCrpPosition = -1;
    m_nEchoSounderPosition = m_nWindPosition = -1;
    m_pCrp = nullptr;
    m_pCrpPosition = m_pCrpKpDcc = nullptr;
    m_GpsGroups.Reset(&m_wndPropList, m_pVessel, m_pReceivers);
    m_HeadingSensors.Reset(&m_wndPropList, m_pGyro, m_pMru);
    m_pEchoSounder = nullptr;
    m_pDepth = m_pTidalHeightRow = nullptr;
}

void CGeneralSurveyPane::InitPropList()
{
    BeginPropList();
    ResetPositions();

    // The CRP group is added first, so it comes before the GPS, heading and echo sounder groups.
    m_pCrp = new CMFCGroupPropertyGridProperty("Common Reference Point (CRP)", 0);
    m_pCrpPosition = new CMFCPropertyGridDualDisplay("Easting", 0.0, "%12.3lf", "E", "Northing", 0.0, "%12.3lf", "N");
    m_pCrpKpDcc = new CMFCPropertyGridDualDisplay("K.P", 0.0, "%7.3lf", "", "DCC", 0.0, "%7.3lf", "m");
    m_pCrp->AddSubItem(m_pCrpPosition);
    m_pCrp->AddSubItem(m_pCrpKpDcc);
    m_nCrpPosition = AddGroup(m_pCrp);

    m_GpsGroups.AddGpsGroups();
    const int gpsGroups = m_GpsGroups.GetGpsCount();
    // The heading and comparison groups need at least two receivers. Three or more receivers pass
    // 3, and exactly two pass 1.
    if (gpsGroups >= 2)
        m_GpsGroups.AddHeadingAndComparisons(gpsGroups >= 3 ? 3 : 1);

    m_HeadingSensors.Add();
    if (m_pBathyUnit != nullptr)
    {
        // The group's position is the property count at this moment, which is after the CRP, GPS
        // and heading-sensor groups.
        m_pEchoSounder = new CMFCGroupPropertyGridProperty("Echo Sounder", m_wndPropList.GetPropertyCount());
        m_pDepth = new CDeviceValueDouble("Depth", m_pBathyUnit->m_Depth, ECHO_SOUNDER_FORMAT);
        m_pTidalHeightRow = new CDeviceValueDouble("Tidal Height", 0.0, ECHO_SOUNDER_FORMAT);
        m_pEchoSounder->AddSubItem(m_pDepth);
        m_pEchoSounder->AddSubItem(m_pTidalHeightRow);
        m_nEchoSounderPosition = AddGroup(m_pEchoSounder);
        // Hides the tidal height row straight away unless a tidal height is known.
        ShowTidalHeight();
    }
}

void CGeneralSurveyPane::UpdateGpsPanes()
{
    m_GpsGroups.Show(m_bShowGpsHeading, m_bShowGpsDiff);
    m_HeadingSensors.Show();
    if (m_pEchoSounder != nullptr)
        m_pEchoSounder->Show(TRUE);
    // Layout is adjusted only once the grid window exists, because the two setters can call this
    // before the window is created.
    if (m_wndPropList.GetSafeHwnd() != nullptr)
        m_wndPropList.AdjustLayout();
}

void CGeneralSurveyPane::SetShowGpsDiff(bool bShow)
{
    m_bShowGpsDiff = bShow;
    UpdateGpsPanes();
}

void CGeneralSurveyPane::SetShowGpsHeading(bool bShow)
{
    m_bShowGpsHeading = bShow;
    UpdateGpsPanes();
}

void CGeneralSurveyPane::UpdateGps(int index)
{
    m_GpsGroups.Update(index);
}

void CGeneralSurveyPane::UpdateCrp(bool bHideGps)
{
    // Returns early before InitPropList has built the CRP group, or when there is no vessel.
    if (m_pVessel == nullptr || m_pCrp == nullptr)
        return;
    m_pCrpPosition->SetValue(m_pVessel->m_Position.x, m_pVessel->m_Position.y);
    // A K.P. and DCC that are both zero count as no value, so the row is hidden instead of showing
    // zeros.
    if (m_pVessel->m_CrpKp == 0.0 && m_pVessel->m_CrpDcc == 0.0)
    {
        m_pCrpKpDcc->Show(FALSE);
    }
    else
    {
        m_pCrpKpDcc->SetValue(m_pVessel->m_CrpKp, m_pVessel->m_CrpDcc);
        m_pCrpKpDcc->Show(TRUE);
    }
    bool anyShown = false;
    for (int i = 0; i < m_GpsGroups.GetGpsCount(); ++i)
    {
        // A receiver's group shows only when the caller does not hide GPS and that receiver is
        // active.
        const bool show = !bHideGps && m_GpsGroups.ReceiverActive(i);
        m_GpsGroups.ShowGpsGroup(i, show);
        anyShown = anyShown || show;
    }
    // When no GPS group ends up shown, the CRP group is triggered instead, so the update still
    // marks a group.
    if (!anyShown)
        m_wndPropList.Trigger(m_nCrpPosition);
}

void CGeneralSurveyPane::UpdateGyro()
{
    m_HeadingSensors.UpdateGyro();
}

void CGeneralSurveyPane::UpdateMru()
{
    m_HeadingSensors.UpdateMru(false);
}

void CGeneralSurveyPane::UpdateBathyUnit()
{
    // The echo sounder group exists only when a bathy unit was given, so m_pBathyUnit can be
    // dereferenced below.
    if (m_pEchoSounder == nullptr)
        return;
    // Any other depth source keeps the group's current title.
    switch (m_pBathyUnit->m_DepthSource)
    {
    case DEPTH_SOURCE_MANUAL:
        m_pEchoSounder->SetName("Manual Depth");
        break;
    case DEPTH_SOURCE_ECHO_SOUNDER:
        m_pEchoSounder->SetName("Echo Sounder");
        break;
    case DEPTH_SOURCE_DTM:
        m_pEchoSounder->SetName("DTM");
        break;
    default:
        break;
    }
    m_wndPropList.Trigger(m_nEchoSounderPosition);
    m_pDepth->SetValue(m_pBathyUnit->m_Depth);
    ShowTidalHeight();
}

void CGeneralSurveyPane::ShowTidalHeight()
{
    // 0 and the largest double are the host's "no tidal height".
    const bool known = m_pTidalHeight != nullptr && *m_pTidalHeight != 0.0 && *m_pTidalHeight != DBL_MAX;
    // An unknown tidal height leaves the row's old value and just hides it.
    if (known)
        m_pTidalHeightRow->SetValue(*m_pTidalHeight);
    m_pTidalHeightRow->Show(known);
}

void CGeneralSurveyPane::GpsTimeout(int i)
{
    m_GpsGroups.Timeout(i);
}

void CGeneralSurveyPane::GyroTimeout()
{
    m_HeadingSensors.GyroTimeout();
}

void CGeneralSurveyPane::MruTimeout()
{
    m_HeadingSensors.MruTimeout();
}

void CGeneralSurveyPane::BathyUnitTimeout()
{
    SetTimeout(m_nEchoSounderPosition);
}
