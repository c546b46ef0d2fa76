/*
 * Keeps up to three expandable groups in a property grid (a gyro, a motion reference unit and
 * their heading comparison) in step with the two sensor records. Reset binds the grid and the
 * records and forgets any groups, Add creates a group for each record present and the comparison
 * only when both are, and Show sets visibility from the records' Active flags. The update and
 * timeout calls refresh one sensor's group; an update also triggers the grid at the position Add
 * stored and refreshes the comparison. Until Add runs after Reset, every other call finds null
 * groups and does nothing.
 */
#include "survey/HeadingSensorGroups.h"

#include "geodesy/Gyro.h"
#include "outside/panes/MyMFCPropertyGridCtrl.h"
#include "records/Mru.h"
#include "survey/SurveyPane.h"
#include "survey/groups/GyroGroupGridProperty.h"
#include "survey/groups/HeadingComparisonGroupGridProperty.h"
#include "survey/groups/MruGroupGridProperty.h"

// Positions of -1 mark groups not yet added to the grid.
void CHeadingSensorGroups::Reset(CMyMFCPropertyGridCtrl* pGrid, CGyro* pGyro, CMru* pMru)
{
    m_pGrid = pGrid;
    m_pGyro = pGyro;
    m_pMru = pMru;
    m_pGyroGroup = nullptr;
    m_pMruGroup = nullptr;
    m_pComparison = nullptr;
    m_nGyroPosition = m_nMruPosition = m_nComparisonPosition = -1;
}

void CHeadingSensorGroups::Add()
{
    if (m_pGyro != nullptr)
    {
        // The grid's count before adding is the index this group will take.
        m_pGyroGroup = new CMFCGyroGroupGridProperty(m_pGyro, m_pGrid->GetPropertyCount());
        m_nGyroPosition = AddExpandedGroup(*m_pGrid, m_pGyroGroup);
        // Add passes true, so a gyro without an MRU is marked in use; with an MRU the MRU's
        // heading flag decides.
        m_pGyroGroup->SetUse(MruUsesHeading(true));
    }
    if (m_pMru != nullptr)
    {
        m_pMruGroup = new CMFCMruGroupGridProperty("Motion Reference Unit", m_pMru, m_pGrid->GetPropertyCount());
        m_nMruPosition = AddExpandedGroup(*m_pGrid, m_pMruGroup);
    }
    if (m_pGyro != nullptr && m_pMru != nullptr)
    {
        m_pComparison = new CMFCHeadingComparisonGroupGridProperty(m_pGyro, m_pMru);
        m_nComparisonPosition = AddExpandedGroup(*m_pGrid, m_pComparison);
    }
}

// withoutMru is the answer when there is no MRU: Add passes true, the updates pass false.
bool CHeadingSensorGroups::MruUsesHeading(bool withoutMru) const
{
    // The host keeps the flag in the low byte.
    return m_pMru != nullptr ? (m_pMru->m_UseHeading & 0xFF) != 0 : withoutMru;
}

bool CHeadingSensorGroups::GyroActive() const
{
    return m_pGyro != nullptr && m_pGyro->m_Active != 0;
}

bool CHeadingSensorGroups::MruActive() const
{
    return m_pMru != nullptr && m_pMru->m_Active != 0;
}

void CHeadingSensorGroups::Show()
{
    if (m_pGyroGroup != nullptr)
        m_pGyroGroup->Show(GyroActive() || m_pMru == nullptr);
    if (m_pMruGroup != nullptr)
        m_pMruGroup->Show(MruActive());
    if (m_pComparison != nullptr)
        m_pComparison->Show(GyroActive() && MruActive());
}

void CHeadingSensorGroups::UpdateGyro()
{
    if (m_pGyroGroup == nullptr)
        return;
    m_pGyroGroup->Update(MruUsesHeading(false));
    // Redraws the gyro group at the index Add recorded.
    m_pGrid->Trigger(m_nGyroPosition);
    if (m_pComparison != nullptr)
        m_pComparison->Update();
}

void CHeadingSensorGroups::UpdateMru(bool useToGyro)
{
    if (m_pMruGroup == nullptr)
        return;
    // useToGyro lets the caller pass the MRU's heading flag to the gyro group before the MRU group
    // is refreshed.
    if (useToGyro && m_pGyroGroup != nullptr)
        m_pGyroGroup->SetUse(MruUsesHeading(false));
    m_pMruGroup->Update();
    m_pGrid->Trigger(m_nMruPosition);
    if (m_pComparison != nullptr)
        m_pComparison->Update();
}

void CHeadingSensorGroups::GyroTimeout()
{
    if (m_pGyroGroup != nullptr)
        m_pGyroGroup->Timeout(true);
}

void CHeadingSensorGroups::MruTimeout()
{
    if (m_pMruGroup != nullptr)
        m_pMruGroup->Timeout(true);
}
