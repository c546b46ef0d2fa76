/*
 * Shows a read-only quality-control grid for one tracked target: the tracking point's name and
 * position, its range or box offsets, heading, and MRU pitch and roll, each against the target's
 * tolerances. InitPropList builds the groups with their first values and records them in m_pGroups
 * by GROUP_ id. Update, UpdateGyro and UpdateMru later refresh the values from the target object
 * and the sensor records. The layout depends on the gyro. With a gyro there is one heading row fed
 * by it and one MRU group. Without one there are two heading rows and two MRU groups, fed by the
 * first and second MRU records. The update calls return early until InitPropList has created their
 * rows.
 */
#include "survey/TargetQCPane.h"

#include "features/TrackObject.h"
#include "geodesy/Gyro.h"
#include "outside/panes/GroupProperty.h"
#include "outside/panes/units/MetricProperty.h"
#include "outside/panes/units/ToleranceProperty.h"
#include "records/Mru.h"
#include "survey/groups/DeviceRows.h"

#include <limits>

namespace
{
// printf formats for the tolerance rows: metres to three decimals, the offset one always signed.
const char* const RANGE_FORMAT = "%8.3lfm";
const char* const OFFSET_FORMAT = "%+8.3lfm";
const char* const HEADING_FORMAT = "%6.2lf\xB0G";
// The sign always printed by the conversion itself, so that a negative angle reads "-1.50°".
const char* const ATTITUDE_FORMAT = "%+5.2lf\xB0";

// Creates the row and attaches it to `group`; the group, not the caller, holds it in the grid.
CMFCPropertyGridTolerance* AddTolerance(CMFCPropertyGridProperty* group, const char* name, double value,
                                        const char* format)
{
    auto* item = new CMFCPropertyGridTolerance(name, value, format);
    group->AddSubItem(item);
    return item;
}
} // namespace

IMPLEMENT_DYNAMIC(CTargetQCPane, CSurveyPane)

// Only the handlers every pane shares: the pane takes no change from its rows.
BEGIN_MESSAGE_MAP(CTargetQCPane, CSurveyPane)
END_MESSAGE_MAP()

CTargetQCPane::CTargetQCPane() : CSurveyPane(2, LAYOUT_SIZE_AND_MOVE) {}

CTargetQCPane::~CTargetQCPane() = default;

int CTargetQCPane::Create(const char* title, CWnd* pParent, int nID, CTrackObject* pObject, CGyro* pGyro,
                          CMru* pMru)
{
    return CreatePane(pParent, nID, title != nullptr ? title : "", [=] {
        m_pObject = pObject;
        m_pGyro = pGyro;
        m_pMru = pMru;
    });
}

// Any value IsDeviceValue rejects becomes NaN, so a row never shows a raw invalid reading.
double CTargetQCPane::Shown(double value)
{
    return IsDeviceValue(value) ? value : std::numeric_limits<double>::quiet_NaN();
}

bool CTargetQCPane::IsBox() const
{
    return m_pObject != nullptr && m_pObject->m_PlotOptions.ShapeBox;
}

// The circle radius is the range tolerance. It is converted with METRES_PER_NAUTICAL_MILE when the
// rings are in nautical miles. This needs m_pObject, which Update checks before calling.
double CTargetQCPane::RangeTolerance() const
{
    const TargetPlotOptionsDef& plot = m_pObject->m_PlotOptions;
    // The range is in metres whatever unit the rings are drawn in.
    return plot.NauticalMiles ? plot.RadiusNM * METRES_PER_NAUTICAL_MILE : plot.RadiusMetres;
}

CMFCGroupPropertyGridProperty* CTargetQCPane::GetGroup(int position) const
{
    // Out-of-range positions give null instead of reading past the array.
    return position >= 0 && position < GROUPS ? m_pGroups[position] : nullptr;
}

void CTargetQCPane::InitPropList()
{
    BeginPropList();
    // Nothing here is edited, so there is nothing to describe.
    m_wndPropList.EnableDescriptionArea(FALSE);
    // Only some heading and attitude rows are created below, so the rest must read as null. With a
    // gyro, index 1 of each stays null.
    std::fill(std::begin(m_pGroups), std::end(m_pGroups), nullptr);
    m_pHeading[0] = m_pHeading[1] = m_pPitch[0] = m_pPitch[1] = m_pRoll[0] = m_pRoll[1] = nullptr;

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const CTrackObject* object = m_pObject;
    const bool gyro = m_pGyro != nullptr;
    // MRU one and, without a gyro, MRU two; missing records leave their rows empty.
    const CMru* mrus[2] = {m_pMru, (!gyro && m_pMru != nullptr) ? m_pMru + 1 : nullptr};

    auto* point = new CMFCGroupPropertyGridProperty("Tracking Point", GROUP_TRACKING_POINT);
    m_pName = new CMFCPropertyGridProperty("Name", COleVariant(""), nullptr, 0);
    m_pName->AllowEdit(FALSE);
    point->AddSubItem(m_pName);
    // Without a target object every value starts as NaN.
    m_pEasting = new CMFCPropertyGridMetricProperty("Easting", object ? object->m_TrkPtPosition.x : nan,
                                                    METRIC_COORDINATE);
    m_pNorthing = new CMFCPropertyGridMetricProperty("Northing", object ? object->m_TrkPtPosition.y : nan,
                                                     METRIC_COORDINATE);
    for (CMFCPropertyGridMetricProperty* item : {m_pEasting, m_pNorthing})
    {
        item->AllowEdit(FALSE);
        point->AddSubItem(item);
    }
    m_wndPropList.AddProperty(point);
    m_pGroups[GROUP_TRACKING_POINT] = point;

    auto* tolerance = new CMFCGroupPropertyGridProperty("Tolerance", GROUP_TOLERANCE);
    m_pRange = AddTolerance(tolerance, "Range", object ? object->m_TargetRange : nan, RANGE_FORMAT);
    m_pPositionX = AddTolerance(tolerance, "Position X", object ? object->m_PositionX : nan, OFFSET_FORMAT);
    m_pPositionY = AddTolerance(tolerance, "Position Y", object ? object->m_PositionY : nan, OFFSET_FORMAT);
    // A circle target shows the range row; a box shows the X and Y offsets.
    m_pRange->Show(!IsBox(), FALSE);
    m_pPositionX->Show(IsBox(), FALSE);
    m_pPositionY->Show(IsBox(), FALSE);
    m_wndPropList.AddProperty(tolerance);
    m_pGroups[GROUP_TOLERANCE] = tolerance;

    auto* heading = new CMFCGroupPropertyGridProperty("Heading", GROUP_HEADING);
    // With a gyro there is one "Gyro" row. Without one there are "Gyro 1" and "Gyro 2", fed from
    // the grid heading of each MRU record.
    if (gyro)
        m_pHeading[0] = AddTolerance(heading, "Gyro", Shown(m_pGyro->m_GridHeading), HEADING_FORMAT);
    else
        for (int i = 0; i < 2; ++i)
        {
            CString name;
            name.Format("Gyro %d", i + 1);
            m_pHeading[i] =
                AddTolerance(heading, name, mrus[i] ? Shown(mrus[i]->m_GridHeading) : nan, HEADING_FORMAT);
        }
    m_wndPropList.AddProperty(heading);
    m_pGroups[GROUP_HEADING] = heading;

    const char* const names[2] = {gyro ? "MRU" : "MRU One", "MRU Two"};
    // One MRU group with a gyro, two without. Group ids follow GROUP_MRU_ONE in step with the
    // index.
    for (int i = 0; i < (gyro ? 1 : 2); ++i)
    {
        auto* group = new CMFCGroupPropertyGridProperty(names[i], GROUP_MRU_ONE + i);
        m_pPitch[i] = AddTolerance(group, "Pitch", mrus[i] ? Shown(mrus[i]->m_Pitch) : nan, ATTITUDE_FORMAT);
        m_pRoll[i] = AddTolerance(group, "Roll", mrus[i] ? Shown(mrus[i]->m_Roll) : nan, ATTITUDE_FORMAT);
        m_wndPropList.AddProperty(group);
        m_pGroups[GROUP_MRU_ONE + i] = group;
    }
}

void CTargetQCPane::Update(const char* name)
{
    // m_pRange is null until InitPropList has run, so this also guards the name and position rows.
    if (m_pObject == nullptr || m_pRange == nullptr)
        return;
    const CTrackObject& object = *m_pObject;
    m_pName->SetValue(COleVariant(name != nullptr ? name : ""));
    m_pEasting->SetMetres(object.m_TrkPtPosition.x);
    m_pNorthing->SetMetres(object.m_TrkPtPosition.y);

    const bool box = IsBox();
    // Range is judged against the ring radius in metres, the X and Y offsets against the box
    // sizes.
    m_pRange->SetValue(Shown(object.m_TargetRange), RangeTolerance());
    m_pPositionX->SetValue(Shown(object.m_PositionX), object.m_PlotOptions.BoxSizeX);
    m_pPositionY->SetValue(Shown(object.m_PositionY), object.m_PlotOptions.BoxSizeY);
    // The shape is read again on every update, so switching between circle and box swaps the rows
    // shown.
    ShowDeviceRow(*m_pRange, !box);
    ShowDeviceRow(*m_pPositionX, box);
    ShowDeviceRow(*m_pPositionY, box);
}

void CTargetQCPane::UpdateGyro()
{
    if (m_pGyro == nullptr || m_pObject == nullptr || m_pHeading[0] == nullptr)
        return;
    // The heading is checked against the target heading within the heading tolerance.
    m_pHeading[0]->SetAngle(Shown(m_pGyro->m_GridHeading), m_pObject->m_TargetHeading,
                            m_pObject->m_HeadingTolerance);
}

void CTargetQCPane::ShowAttitude(const CMru& mru, int group)
{
    // Expects m_pObject set and the group's rows created; UpdateMru checks both before calling.
    m_pPitch[group]->SetValue(Shown(mru.m_Pitch), m_pObject->m_PitchTolerance);
    m_pRoll[group]->SetValue(Shown(mru.m_Roll), m_pObject->m_RollTolerance);
}

void CTargetQCPane::UpdateMru(int index)
{
    if (m_pMru == nullptr || m_pObject == nullptr || m_pPitch[0] == nullptr)
        return;
    const bool gyro = m_pGyro != nullptr;
    // Index 0 is always taken. Index 1 is taken only without a gyro, since with one there is a
    // single MRU group. For example, with a gyro present, index 1 returns here.
    if (index != 0 && (index != 1 || gyro))
        return;
    const CMru& mru = m_pMru[index];
    // Without a gyro the MRU's grid heading fills the heading row of the same index.
    if (!gyro)
        m_pHeading[index]->SetAngle(Shown(mru.m_GridHeading), m_pObject->m_TargetHeading,
                                    m_pObject->m_HeadingTolerance);
    ShowAttitude(mru, index);
}
