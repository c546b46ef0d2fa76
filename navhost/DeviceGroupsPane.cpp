#include "navhost/DeviceGroupsPane.h"

#include "features/Barge.h"
#include "geodesy/Gps.h"
#include "records/HostRecords.h"
#include "survey/groups/CRPComparisonGroupGridProperty.h"
#include "survey/groups/GpsGroupGridProperty.h"
#include "survey/groups/GpsHeadingGroupPropertyGrid.h"
#include "survey/groups/GyroGroupGridProperty.h"
#include "survey/groups/HeadingComparisonGroupGridProperty.h"
#include "survey/groups/MruGroupGridProperty.h"

int CDeviceGroupsPane::Create(CWnd* pParent, int nID, CHostRecords* pRecords, CBarge* pVessel)
{
    return CreatePane(pParent, nID, "Device Groups", [this, pRecords, pVessel] {
        m_pRecords = pRecords;
        m_pVessel = pVessel;
    });
}

void CDeviceGroupsPane::InitPropList()
{
    BeginPropList();
    m_pGps = nullptr;
    if (m_pRecords == nullptr || m_pVessel == nullptr)
        return;
    CHostRecords& r = *m_pRecords;
    // The receiver the host's feed decodes its sentences into, under its antenna's name, as the
    // vessel navigation pane shows it.
    const int primary = FedReceiver();
    const TrackingPointDef* antenna = m_pVessel->m_Antennas.GetPoint(primary);
    m_pGps = new CMFCGpsGroupGridProperty(antenna != nullptr ? antenna->Name : CString("GPS"),
                                          Receiver(primary), 0);
    m_pGps->ShowSogCog(1);
    m_pGpsHeading = new CMFCGpsHeadingGroupPropertyGrid();
    m_pGyro = new CMFCGyroGroupGridProperty(&r.m_Gyro, 2);
    m_pHeadingComparison = new CMFCHeadingComparisonGroupGridProperty(&r.m_Gyro, &r.m_Mru[0]);
    m_pMru = new CMFCMruGroupGridProperty("Motion Reference Unit", &r.m_Mru[0], 4);
    m_pCrpComparison = new CMFCCRPComparisonGroupGridProperty("Comparison GPS 1/GPS 2");
    for (CMFCPropertyGridProperty* group : {static_cast<CMFCPropertyGridProperty*>(m_pGps),
                                            static_cast<CMFCPropertyGridProperty*>(m_pGpsHeading),
                                            static_cast<CMFCPropertyGridProperty*>(m_pGyro),
                                            static_cast<CMFCPropertyGridProperty*>(m_pHeadingComparison),
                                            static_cast<CMFCPropertyGridProperty*>(m_pMru),
                                            static_cast<CMFCPropertyGridProperty*>(m_pCrpComparison)})
        m_wndPropList.AddProperty(group);
    Update();
}

void CDeviceGroupsPane::Update()
{
    if (m_pGps == nullptr)
        return;
    CHostRecords& r = *m_pRecords;
    const CBarge& vessel = *m_pVessel;
    m_pGps->Update();
    const TrackingPointDef* a = vessel.m_Antennas.GetPoint(vessel.m_GpsHeadingA);
    const TrackingPointDef* b = vessel.m_Antennas.GetPoint(vessel.m_GpsHeadingB);
    if (a != nullptr && b != nullptr)
        m_pGpsHeading->Update(a->Name, b->Name, vessel.m_GpsHeading);
    else
        m_pGpsHeading->ClearReading();
    // The gyro shows the MRU's heading-use flag by its low byte, as the host keeps it.
    m_pGyro->Update((r.m_Mru[0].m_UseHeading & 0xFF) != 0);
    m_pHeadingComparison->Update();
    m_pMru->Update();
    // The first two receivers, as the vessel navigation pane compares them: the reference point
    // as each puts it (the antennas' reduced positions), not the antennas themselves, which
    // stand the vessel's offsets apart; nothing while either is silent.
    const TrackingPointDef* first = vessel.m_Antennas.GetPoint(0);
    const TrackingPointDef* second = vessel.m_Antennas.GetPoint(1);
    CGps* one = Receiver(0);
    CGps* two = Receiver(1);
    if (first != nullptr && second != nullptr && one != nullptr && two != nullptr &&
        !one->IsTimedOut(one->m_Limit) && !two->IsTimedOut(two->m_Limit))
        m_pCrpComparison->Update(first->Name, first->Position, second->Name, second->Position);
    else
        m_pCrpComparison->ClearReadings();
}

int CDeviceGroupsPane::FedReceiver() const
{
    // As the host picks the receiver its feed decodes into: the primary antenna's, else the first.
    const int primary = m_pVessel->m_PrimaryGps;
    const CArray<CGps*, CGps*>* receivers = m_pVessel->m_pGpsList;
    return receivers != nullptr && primary >= 0 && primary < receivers->GetSize() ? primary : 0;
}

CGps* CDeviceGroupsPane::Receiver(int index) const
{
    const CArray<CGps*, CGps*>* receivers = m_pVessel->m_pGpsList;
    return receivers != nullptr && index >= 0 && index < receivers->GetSize() ? receivers->GetAt(index)
                                                                              : nullptr;
}
