/*
 * Shows one row, "Gyro - MRU": the gyro's true heading minus the MRU's heading, taken the short
 * way round. Both headings are first folded into [0, 360). A heading that is no device value makes
 * the row read 0. The row exists only when both devices are given. Update writes 0 unless both
 * devices are active.
 */
#include "survey/groups/HeadingComparisonGroupGridProperty.h"

#include "calibration/NumberHelpers.h"
#include "geodesy/Gyro.h"
#include "records/Mru.h"
#include "survey/groups/DeviceRows.h"
#include "survey/groups/DeviceValueDouble.h"

#include <cmath>

IMPLEMENT_DEVICE_GROUP(CMFCHeadingComparisonGroupGridProperty)

namespace
{
// AngleDifference takes the short way only for directions in [0, 360); a sensor giving
// -180..180 would otherwise differ by a whole turn.
double Direction360(double degrees)
{
    // std::fmod keeps the sign of its first argument, so negatives need the extra turn: -1 gives
    // -1 + 360 = 359, and 370 gives 10.
    const double d = std::fmod(degrees, 360.0);
    return d < 0.0 ? d + 360.0 : d;
}
} // namespace

CMFCHeadingComparisonGroupGridProperty::CMFCHeadingComparisonGroupGridProperty(CGyro* gyro, CMru* mru)
    : CMFCPropertyGridProperty("Heading Comparison"), m_pGyro(gyro), m_pMru(mru)
{
    // Without both devices no row is made, so m_pDifference stays null and Update returns at once.
    if (m_pGyro == nullptr || m_pMru == nullptr)
        return;
    // The built row shows the difference as it stands, with no check for active devices: 359 and 1
    // show -2.0.
    m_pDifference = new CDeviceValueDouble("Gyro - MRU", CurrentDifference(), "%+6.1lf\xB0");
    AddSubItem(m_pDifference);
}

CMFCHeadingComparisonGroupGridProperty::~CMFCHeadingComparisonGroupGridProperty() = default;

double CMFCHeadingComparisonGroupGridProperty::Difference(double gyroHeading, double mruHeading)
{
    if (!IsDeviceValue(gyroHeading) || !IsDeviceValue(mruHeading))
        return 0.0;
    // For example, 359 and 1 give -2 rather than 358, and 1 and 359 give +2.
    return AngleDifference(Direction360(gyroHeading), Direction360(mruHeading), ANGLE_UNITS_DEGREES);
}

double CMFCHeadingComparisonGroupGridProperty::CurrentDifference() const
{
    return Difference(m_pGyro->m_TrueHeading, m_pMru->m_Heading);
}

void CMFCHeadingComparisonGroupGridProperty::Update()
{
    if (m_pDifference == nullptr)
        return;
    // An inactive device gives 0 rather than leaving the last difference on show.
    const bool bothActive = m_pGyro->m_Active == 1 && m_pMru->m_Active == 1;
    m_pDifference->SetValue(bothActive ? CurrentDifference() : 0.0);
}
