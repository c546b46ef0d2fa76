/*
 * Fills the two value slots of a dual display with a latitude and a longitude, formatted in the
 * user's geographical notation. The notation comes from a cache, so frequent updates do not reread
 * the settings. The radians are kept beside the texts for the getters.
 */
#include "outside/panes/units/LatLonDisplay.h"

#include "foundation/AngleFormat.h"

#include <cfloat>
#include <cmath>

namespace
{
CString PositionText(double radians, int type, int format, int decimals, char letter)
{
    // DBL_MAX and non-finite values mean no position yet, and give an empty text rather than a
    // formatted number.
    if (radians == DBL_MAX || !std::isfinite(radians))
        return CString();
    return FormatAngle(radians, type, format, decimals, letter);
}
} // namespace

CMFCPropertyGridLatLonDisplay::CMFCPropertyGridLatLonDisplay(double dLatitude, double dLongitude,
                                                             LPCTSTR lpszDescr, DWORD_PTR dwData,
                                                             const CString& strLatitudeName,
                                                             const CString& strLongitudeName)
    : CMFCPropertyGridDualDisplay(strLatitudeName, 0.0, "%s", "", strLongitudeName, 0.0, "%s", "", lpszDescr,
                                  dwData),
      m_dLatitude(dLatitude), m_dLongitude(dLongitude)
{
    SetValue(dLatitude, dLongitude);
    // Records the texts just set as the original value, so the new row does not start out
    // differing from it.
    SetOriginalValue(GetValue());
}

CMFCPropertyGridLatLonDisplay::NotationDef CMFCPropertyGridLatLonDisplay::LoadNotation()
{
    NotationDef notation;
    LoadGeographicalsSettings(notation.format, notation.decimals, notation.latitudeLetter,
                              notation.longitudeLetter);
    return notation;
}

void CMFCPropertyGridLatLonDisplay::SetValue(double dLatitude, double dLongitude)
{
    m_dLatitude = dLatitude;
    m_dLongitude = dLongitude;
    const NotationDef& notation = m_Notation.Get();
    SetText(1, PositionText(dLatitude, ANGLE_LATITUDE, notation.format, notation.decimals,
                            notation.latitudeLetter));
    SetText(2, PositionText(dLongitude, ANGLE_LONGITUDE, notation.format, notation.decimals,
                            notation.longitudeLetter));
}
