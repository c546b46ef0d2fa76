/*
 * Edits one cable type in a modal dialog and writes it back only when OK passes every check. The
 * type is entered in one of two modes. In AIR mode the user gives a diameter and a weight in air,
 * and the weight in water is worked out from the table's sea water. In WATER mode the weight in
 * water is typed directly. ApplyInputMode sets which fields can be edited for the chosen mode.
 * OnOK checks the fields and the whole type, then copies the result into the caller's definition.
 */
#include "zuduzuro/ui/CableWeightSetupDlg.h"

#include "zuduzuro/ui/CableResources.h"

#include "zuduzuro/CableWeight.h"

#include "outside/notifex/Notifex.h"

#include <cmath>
#include <limits>

IMPLEMENT_DYNAMIC(CCableWeightSetupDlg, CColourDialogEx)

BEGIN_MESSAGE_MAP(CCableWeightSetupDlg, CColourDialogEx)
ON_CBN_SELCHANGE(IDC_CABLE_INPUT_MODE, &CCableWeightSetupDlg::OnModeChange)
ON_EN_KILLFOCUS(IDC_CABLE_DIAMETER, &CCableWeightSetupDlg::OnWeightKillFocus)
ON_EN_KILLFOCUS(IDC_CABLE_WEIGHT_IN_AIR, &CCableWeightSetupDlg::OnWeightKillFocus)
END_MESSAGE_MAP()

namespace
{
// These match the order of the strings OnInitDialog adds to the mode list: "AIR" at 0, "WATER" at
// 1.
constexpr int kAir = 0;
constexpr int kWater = 1;
} // namespace

CCableWeightSetupDlg::CCableWeightSetupDlg(CableWeightDef* pType, const CCableWeight* pTable, CWnd* pParent)
    : CColourDialogEx(IDD_CABLE_WEIGHT_SETUP, pParent), m_pType(pType), m_pTable(pTable)
{
    RegisterCableTemplates();
}

void CCableWeightSetupDlg::DoDataExchange(CDataExchange* pDX)
{
    CColourDialogEx::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_CABLE_DIAMETER, m_Diameter);
    DDX_Control(pDX, IDC_CABLE_WEIGHT_IN_AIR, m_WeightInAir);
    DDX_Control(pDX, IDC_CABLE_WEIGHT_IN_WATER, m_WeightInWater);
    DDX_Control(pDX, IDC_CABLE_INPUT_MODE, m_Mode);
}

BOOL CCableWeightSetupDlg::OnInitDialog()
{
    CColourDialogEx::OnInitDialog();
    m_Mode.AddString("AIR");
    m_Mode.AddString("WATER");
    m_Diameter.SetUnits("mm.");
    m_WeightInAir.SetUnits("Kg/m");
    m_WeightInWater.SetUnits("Kg/m");
    m_WeightInAir.SetFormat(2, 6, 3);
    m_WeightInWater.SetFormat(2, 6, 3);
    SetDlgItemText(IDC_CABLE_NAME, m_pType->Name);
    m_Mode.SetCurSel(m_pType->nWeightInWater != 0 ? kWater : kAir);
    m_Diameter.SetValue(m_pType->nDiameter);
    m_WeightInAir.SetValue(m_pType->WeightInAir);
    m_WeightInWater.SetValue(m_pType->WeightInWater);
    // Sets which fields can be edited for the type's mode and, in air mode, shows the weight in
    // water worked out from its values.
    ApplyInputMode();
    return TRUE;
}

bool CCableWeightSetupDlg::InWater()
{
    return m_Mode.GetCurSel() == kWater;
}

void CCableWeightSetupDlg::ShowWeightInWater()
{
    // The water a diameter displaces is weighed by the sea water: while the table's temperature
    // or salinity is not set, no weight in water is known ("n/a").
    const int diameter = m_Diameter.GetIntValue();
    if (diameter > 0 && (CCableWeight::IsTemperatureLost() || CCableWeight::IsSalinityLost()))
    {
        m_WeightInWater.SetValue(std::numeric_limits<double>::quiet_NaN());
        return;
    }
    m_WeightInWater.SetValue(
        WeightInSeawater(diameter, m_WeightInAir.GetValue(), m_pTable->m_Temperature, m_pTable->m_Salinity));
}

void CCableWeightSetupDlg::ApplyInputMode()
{
    const bool water = InWater();
    // In water mode the diameter and weight in air are shown but not editable; the weight in water
    // is always enabled and is editable only in water mode.
    m_Diameter.SetEnabled(water ? FALSE : TRUE);
    m_Diameter.SetReadOnly(water ? TRUE : FALSE);
    m_WeightInAir.SetEnabled(water ? FALSE : TRUE);
    m_WeightInAir.SetReadOnly(water ? TRUE : FALSE);
    m_WeightInWater.SetEnabled(TRUE);
    m_WeightInWater.SetReadOnly(water ? FALSE : TRUE);
    if (!water)
        ShowWeightInWater();
}

void CCableWeightSetupDlg::OnModeChange()
{
    ApplyInputMode();
}

void CCableWeightSetupDlg::OnWeightKillFocus()
{
    // Each change of diameter or weight in air weighs the type again, in air mode only.
    if (!InWater())
        ShowWeightInWater();
}

void CCableWeightSetupDlg::OnOK()
{
    CString name;
    GetDlgItemText(IDC_CABLE_NAME, name);
    const bool water = InWater();
    const int diameter = m_Diameter.GetIntValue();
    // A diameter is needed only in air mode, where it sets the water the cable displaces.
    if (name.IsEmpty() || (diameter <= 0 && !water))
    {
        ErrorMessage(diameter == 0 ? "Diameter is Zero" : "Give a name to the cable");
        return;
    }
    const double weightInAir = m_WeightInAir.GetValue();
    // The negated test also refuses NaN, which fails every comparison, and infinities.
    if (!water && !(weightInAir >= 0.0 && std::isfinite(weightInAir)))
    {
        ErrorMessage("The weight in air must be a number of 0 or more");
        return;
    }
    // Starts from a copy of the caller's type, so fields the current mode does not edit (such as
    // the diameter in water mode) keep their old values.
    CableWeightDef type = *m_pType;
    type.Name = name;
    type.nWeightInWater = water ? 1 : 0;
    if (water)
        type.WeightInWater = m_WeightInWater.GetValue();
    else
    {
        type.nDiameter = diameter;
        type.WeightInAir = weightInAir;
        type.WeightInWater =
            WeightInSeawater(diameter, weightInAir, m_pTable->m_Temperature, m_pTable->m_Salinity);
    }
    // What the next start would refuse is refused now, while the user can still mend it.
    const CString why = CCableWeight::CheckType(type);
    if (!why.IsEmpty())
    {
        ErrorMessage("No anchor cable can be this type: " + why + ".");
        return;
    }
    // The caller's type is overwritten only here, after every check has passed; Cancel or a
    // refusal leaves it unchanged.
    type.DamagedText.Empty();
    *m_pType = type;
    CColourDialogEx::OnOK();
}
