// CMFCPropertyGridLatLonDisplay: a read-only row showing a position, latitude beside
// longitude, in the user's geographical notation ("Geographicals Settings"); a position not
// known yet (either value DBL_MAX or not finite) shows blank.
#pragma once

#include "foundation/SettingsCache.h"
#include "outside/panes/PropertyGridDualDisplay.h"

class CMFCPropertyGridLatLonDisplay : public CMFCPropertyGridDualDisplay
{
public:
    // Radians.
    CMFCPropertyGridLatLonDisplay(double dLatitude, double dLongitude, LPCTSTR lpszDescr = nullptr,
                                  DWORD_PTR dwData = 0, const CString& strLatitudeName = "Latitude",
                                  const CString& strLongitudeName = "Longitude");

    // Radians; shown in the notation saved now (read from its file only when it changed).
    void SetValue(double dLatitude, double dLongitude);
    using CMFCPropertyGridProperty::SetValue;
    double GetLatitude() const { return m_dLatitude; }
    double GetLongitude() const { return m_dLongitude; }

private:
    struct NotationDef
    {
        int format = 0;
        int decimals = 0;
        char latitudeLetter = 'N';
        char longitudeLetter = 'E';
    };
    static NotationDef LoadNotation();

    double m_dLatitude;
    double m_dLongitude;
    // A position is shown at every fix: the notation's file is not read each time.
    CSettingsCache<NotationDef> m_Notation{&CMFCPropertyGridLatLonDisplay::LoadNotation};
};
