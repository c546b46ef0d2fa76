/*
 * Builds the velocity-profile selectors on the shared column dialog and adds two option groups:
 * salinity or conductivity, and depth or pressure in bar or kg/cm². OnInitDialog sets the radios
 * from m_pSpeedOfSound and from the saved pressure unit, and the click handlers keep exactly one
 * radio checked in each group. OnOK saves the pressure unit first and keeps the dialog open if
 * that fails. Otherwise it updates the sound-speed object, marks both modes typed, saves its
 * settings and passes on to the shared OnOK. m_pSpeedOfSound must be set before DoModal.
 */
#include "acoustic/selectors/ThermoclineSelectors.h"

#include "calibration/SpeedOfSoundInWater.h"
#include "foundation/ConfigFile.h"
#include "foundation/PressureMode.h"
#include "foundation/SaveFailure.h"
#include "outside/notifex/Notifex.h"

namespace
{
// Turns a bool into the check state that SetCheck takes.
int Check(bool checked)
{
    return checked ? BST_CHECKED : BST_UNCHECKED;
}
} // namespace

IMPLEMENT_DYNAMIC(CThermoclineSelector, CColumnSelector)
IMPLEMENT_DYNAMIC(CThermoclineCsvSelector, CThermoclineSelector)
IMPLEMENT_DYNAMIC(CThermoclineExcelSelector, CThermoclineSelector)

BEGIN_MESSAGE_MAP(CThermoclineSelector, CColumnSelector)
ON_BN_CLICKED(IDC_THERMOCLINE_SALINITY, &CThermoclineSelector::OnSalinity)
ON_BN_CLICKED(IDC_THERMOCLINE_CONDUCTIVITY, &CThermoclineSelector::OnConductivity)
ON_BN_CLICKED(IDC_THERMOCLINE_DEPTH, &CThermoclineSelector::OnDepth)
ON_BN_CLICKED(IDC_THERMOCLINE_PRESSURE_BAR, &CThermoclineSelector::OnPressureBar)
ON_BN_CLICKED(IDC_THERMOCLINE_PRESSURE_KG, &CThermoclineSelector::OnPressureKg)
END_MESSAGE_MAP()

CThermoclineSelector::CThermoclineSelector(UINT nIDTemplate, int listKind, const char* filter, CWnd* pParent)
    : CColumnSelector(nIDTemplate, COLUMN_SELECTOR_LOOK{3, listKind, "Velocity Profile", filter}, pParent)
{
}

CThermoclineCsvSelector::CThermoclineCsvSelector(CWnd* pParent)
    : CThermoclineSelector(IDD_THERMOCLINE_CSV_SELECTOR, EXCEL_COLUMN_NUMBERS,
                           "Velocity Profile File (*.csv)|*.csv|(*.txt)|*.txt||", pParent)
{
}

CThermoclineExcelSelector::CThermoclineExcelSelector(CWnd* pParent)
    : CThermoclineSelector(IDD_THERMOCLINE_EXCEL_SELECTOR, EXCEL_COLUMN_LETTERS,
                           "Velocity Profile File (*.xlsx)|*.xlsx|Grid on Grid File (*.xls)|*.xls||", pParent)
{
}

void CThermoclineSelector::DoDataExchange(CDataExchange* pDX)
{
    CColumnSelector::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_THERMOCLINE_SALINITY, m_Salinity);
    DDX_Control(pDX, IDC_THERMOCLINE_CONDUCTIVITY, m_Conductivity);
    DDX_Control(pDX, IDC_THERMOCLINE_DEPTH, m_Depth);
    DDX_Control(pDX, IDC_THERMOCLINE_PRESSURE_BAR, m_PressureBar);
    DDX_Control(pDX, IDC_THERMOCLINE_PRESSURE_KG, m_PressureKg);
}

BOOL CThermoclineSelector::OnInitDialog()
{
    CColumnSelector::OnInitDialog();
    // Any non-zero pressure mode means pressure. The unit comes from the separately saved setting
    // and is read only in that case, so a saved kg unit with mode 0 still shows Depth.
    const bool pressure = m_pSpeedOfSound->m_PressureMode != 0;
    const bool kg = pressure && LoadPressureMode() == PRESSURE_KG_PER_CM2;
    m_Depth.SetCheck(Check(!pressure));
    m_PressureBar.SetCheck(Check(pressure && !kg));
    m_PressureKg.SetCheck(Check(kg));
    const bool conductivity = m_pSpeedOfSound->m_SalinityMode != 0;
    m_Salinity.SetCheck(Check(!conductivity));
    m_Conductivity.SetCheck(Check(conductivity));
    return TRUE;
}

// Each template radio opens its own group, so each handler checks its own button and clears its
// partners by hand.
void CThermoclineSelector::OnSalinity()
{
    m_Salinity.SetCheck(BST_CHECKED);
    m_Conductivity.SetCheck(BST_UNCHECKED);
}

void CThermoclineSelector::OnConductivity()
{
    m_Conductivity.SetCheck(BST_CHECKED);
    m_Salinity.SetCheck(BST_UNCHECKED);
}

void CThermoclineSelector::OnDepth()
{
    m_Depth.SetCheck(BST_CHECKED);
    m_PressureBar.SetCheck(BST_UNCHECKED);
    m_PressureKg.SetCheck(BST_UNCHECKED);
}

void CThermoclineSelector::OnPressureBar()
{
    m_PressureBar.SetCheck(BST_CHECKED);
    m_Depth.SetCheck(BST_UNCHECKED);
    m_PressureKg.SetCheck(BST_UNCHECKED);
}

void CThermoclineSelector::OnPressureKg()
{
    m_PressureKg.SetCheck(BST_CHECKED);
    m_Depth.SetCheck(BST_UNCHECKED);
    m_PressureBar.SetCheck(BST_UNCHECKED);
}

void CThermoclineSelector::OnOK()
{
    // Depth needs no unit, so only a pressure choice touches the pressure-mode file; choosing
    // Depth leaves the stored unit as it was.
    if (m_Depth.GetCheck() != BST_CHECKED)
    {
        // The import computes in the unit the file holds: one that could not be written, or one
        // refused as it stands, would have the profile read in another unit than the one chosen,
        // so the choice stays open until the file takes it.
        CString refusal;
        if (!SavePressureMode(m_PressureBar.GetCheck() == BST_CHECKED ? PRESSURE_BAR : PRESSURE_KG_PER_CM2, &refusal))
        {
            // A non-empty refusal is SavePressureMode's own message and is shown as given; an
            // empty one falls to the generic save-failure notice that names the file.
            if (!refusal.IsEmpty())
                WarningMessage(refusal + "\nNothing was imported: mend or remove the file, or Cancel.", this);
            else
                TellSaveFailure("Pressure unit settings file", PressureModeFileName(),
                                "Nothing was imported: choose again, or Cancel.", this);
            // Returning before the base OnOK keeps the dialog open, with no column and no mode
            // written back.
            return;
        }
        m_pSpeedOfSound->m_PressureMode = 1;
    }
    else
        m_pSpeedOfSound->m_PressureMode = 0;
    // 0 for salinity and 1 for conductivity, matching the reading in OnInitDialog, where any
    // non-zero value checks Conductivity.
    m_pSpeedOfSound->m_SalinityMode = m_Salinity.GetCheck() == BST_CHECKED ? 0 : 1;
    // Both modes are the user's choice, even where the settings file lost them.
    m_pSpeedOfSound->NoteTyped("Pressure Mode");
    m_pSpeedOfSound->NoteTyped("Salinity Mode");
    CString refusal;
    // Unlike the pressure unit, a failed save here does not hold the dialog: the result goes to
    // m_OptionSaveFailure and the columns are still taken by the base OnOK.
    const bool saved = m_pSpeedOfSound->SaveSettings(&refusal);
    m_OptionSaveFailure.CheckSettings(saved, refusal, "Sound speed settings file",
                                      CConfigFile().GetSettingsFileName(CSpeedOfSoundInWater::kSettingsName),
                                      this);
    CColumnSelector::OnOK();
}
