// CVelocityProfileListCtrl: the imported velocity-profile rows (temperature, salinity or
// conductivity ratio, depth or pressure, as imported) with the speed of sound and the mean speed
// from the surface that the sound-speed object computes for each.
#pragma once

#include "foundation/MyListCtrl.h"

class CSpeedOfSoundInWater;
class CListCtrlImport;

class CVelocityProfileListCtrl : public CMyListCtrl
{
    DECLARE_DYNAMIC(CVelocityProfileListCtrl)
public:
    void SetData(CWnd* pOwner, CSpeedOfSoundInWater* pSoundSpeed)
    {
        m_pOwner = pOwner;
        m_pSoundSpeed = pSoundSpeed;
    }

    // Empties the list and gives it one centred column per mapped field of `import`, in field
    // order, then "Velocity" and "Average" when any field is mapped. The second field is headed
    // "Conductivity" or "Salinity" by the salinity mode, the third "Depth", or in pressure mode
    // "Pressure (Bar)" or "Pressure (KgCm)" by the saved pressure unit.
    void SetupColumns(CListCtrlImport& import);
    // The rows into the sound-speed records (ConvertVelocityRows, with the saved pressure unit),
    // then, when all three fields are mapped, ShowSpeeds. Returns how many rows were kept not
    // computed because a mapped cell did not read as a number.
    int ConvertRows(CListCtrlImport& import);
    // Computes the profile with the saved pressure unit and writes each row's speed of sound
    // and mean speed ("%.2lf" m/s) into the two columns after the imported ones; a speed that
    // was not computed is left empty.
    void ShowSpeeds();

    // The headings of the second and third field for the modes and the pressure unit.
    static CString SalinityHeading(int salinityMode);
    static CString DepthHeading(int pressureMode, int pressureUnits);

    // The list column of the speed of sound (the mean speed is the next one).
    int GetSpeedColumn() const { return m_SpeedColumn; }

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnClick(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

    CWnd* m_pOwner = nullptr;
    CSpeedOfSoundInWater* m_pSoundSpeed = nullptr;
    // After the three fields of a full import; fewer mapped fields move it left.
    int m_SpeedColumn = 3;
};
