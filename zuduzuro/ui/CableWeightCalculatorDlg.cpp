/*
 * Lets the user type a cable's diameter and weight in air, plus the sea temperature and salinity,
 * and shows the cable's density and its weight in fresh water and in sea water. The four inputs
 * are read from a named settings file in the constructor and written back to it after each
 * accepted edit. Each edit box's kill-focus handler passes the control id to TakeInput, which
 * stores the value, saves it and calls Compute. TakeSeaWater rejects a temperature or salinity
 * outside the bounds of the sea-water density formula and restores the box.
 */
#include "zuduzuro/ui/CableWeightCalculatorDlg.h"

#include "zuduzuro/ui/CableResources.h"

#include "zuduzuro/CableWeight.h"

#include "foundation/ConfigFile.h"
#include "foundation/SaveFailure.h"
#include "outside/notifex/Notifex.h"

#include <cstdlib>

IMPLEMENT_DYNAMIC(CCableWeightCalculatorDlg, CColourDialogEx)

BEGIN_MESSAGE_MAP(CCableWeightCalculatorDlg, CColourDialogEx)
ON_EN_KILLFOCUS(IDC_CALC_DIAMETER, &CCableWeightCalculatorDlg::OnDiameterKillFocus)
ON_EN_KILLFOCUS(IDC_CALC_WEIGHT_IN_AIR, &CCableWeightCalculatorDlg::OnWeightKillFocus)
ON_EN_KILLFOCUS(IDC_CALC_TEMPERATURE, &CCableWeightCalculatorDlg::OnTemperatureKillFocus)
ON_EN_KILLFOCUS(IDC_CALC_SALINITY, &CCableWeightCalculatorDlg::OnSalinityKillFocus)
ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

namespace
{
// Names the settings file both for reading and writing and for the path given when a save fails.
const char kSettingsName[] = "Cable Weight Calculator";
constexpr COLORREF kResultBackground = 0x99FFFF;
constexpr double kPi = 3.14159265358979323846;
// The read-only result fields, which OnCtlColor paints with the result background.
constexpr int kResults[] = {IDC_CALC_CABLE_DENSITY, IDC_CALC_FRESH_WEIGHT, IDC_CALC_SEA_WEIGHT,
                            IDC_CALC_FRESH_DENSITY, IDC_CALC_SEA_DENSITY};

bool IsTemperature(double celsius)
{
    // Both bounds are inclusive, so the exact limits are accepted.
    return celsius >= kSeawaterColdest && celsius <= kSeawaterWarmest;
}

bool IsSalinity(double salinity)
{
    return salinity >= 0.0 && salinity <= kSeawaterSaltiest;
}
} // namespace

CCableWeightCalculatorDlg::CCableWeightCalculatorDlg(CWnd* pParent)
    : CColourDialogEx(IDD_CABLE_WEIGHT_CALCULATOR, pParent)
{
    RegisterCableTemplates();
    m_ResultBrush.CreateSolidBrush(kResultBackground);
    // Writer and reader side by side: Save writes these four lines in this order.
    CConfigFile::ReadSettingsFile(kSettingsName, [this](CConfigFile& file) {
        m_Diameter = file.ReadInt("Diameter", 0);
        m_WeightInAir = file.ReadDouble("Weight In Air", 0.0);
        m_Temperature = file.ReadDouble("Temperature", 0.0);
        m_Salinity = file.ReadDouble("Salinity", 0.0);
    });
    // A diameter of 0 or below would show a density of 0, so it falls back to 100 mm.
    if (m_Diameter <= 0)
        m_Diameter = 100;
    // A file written before the sea water was checked may hold water the density formula does
    // not know; the results would be no water's.
    if (!IsTemperature(m_Temperature))
        m_Temperature = 0.0;
    if (!IsSalinity(m_Salinity))
        m_Salinity = 10.0;
}

bool CCableWeightCalculatorDlg::Save() const
{
    return CConfigFile::WriteSettingsFile(kSettingsName, [this](CConfigFile& file) {
        file.WriteInt("Diameter", m_Diameter);
        // Three decimals are kept, so reloaded values are rounded to 0.001.
        file.WriteDouble("Weight In Air", m_WeightInAir, 3);
        file.WriteDouble("Temperature", m_Temperature, 3);
        file.WriteDouble("Salinity", m_Salinity, 3);
    });
}

void CCableWeightCalculatorDlg::DoDataExchange(CDataExchange* pDX)
{
    CColourDialogEx::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_CALC_DIAMETER, m_DiameterEdit);
    DDX_Control(pDX, IDC_CALC_WEIGHT_IN_AIR, m_WeightInAirEdit);
    DDX_Control(pDX, IDC_CALC_TEMPERATURE, m_TemperatureEdit);
    DDX_Control(pDX, IDC_CALC_SALINITY, m_SalinityEdit);
}

BOOL CCableWeightCalculatorDlg::OnInitDialog()
{
    CColourDialogEx::OnInitDialog();
    m_DiameterEdit.SetUnits("mm.");
    m_WeightInAirEdit.SetUnits("Kg/m");
    m_TemperatureEdit.SetUnits("\xB0""C");
    m_SalinityEdit.SetUnits("ppm");
    m_DiameterEdit.SetValue(m_Diameter);
    m_WeightInAirEdit.SetValue(m_WeightInAir);
    m_TemperatureEdit.SetValue(m_Temperature);
    m_SalinityEdit.SetValue(m_Salinity);
    // Fresh water is taken as exactly 1000, so this result is set once and never recomputed.
    ShowResult(IDC_CALC_FRESH_DENSITY, 1000.0, kDensityUnits);
    Compute();
    return TRUE;
}

void CCableWeightCalculatorDlg::ShowResult(int nID, double value, const char* units)
{
    // In the units the inputs show theirs in, so that a result is not read as another kind.
    SetDlgItemText(nID, FormatFigure("%.3lf ", value) + units);
}

void CCableWeightCalculatorDlg::Compute()
{
    // Millimetres to a radius in metres; e.g. 100 mm gives 0.05 m, area about 0.007854 m², and 50
    // kg/m gives a density of about 6366.
    const double radius = m_Diameter * 0.5 * 0.001;
    // Diameters below 1 mm show 0 rather than dividing by a zero area.
    ShowResult(IDC_CALC_CABLE_DENSITY, m_Diameter < 1 ? 0.0 : m_WeightInAir / (kPi * radius * radius), kDensityUnits);
    ShowResult(IDC_CALC_FRESH_WEIGHT, WeightInFreshWater(m_Diameter, m_WeightInAir), kWeightUnits);
    ShowResult(IDC_CALC_SEA_WEIGHT, WeightInSeawater(m_Diameter, m_WeightInAir, m_Temperature, m_Salinity), kWeightUnits);
    ShowResult(IDC_CALC_SEA_DENSITY, SeawaterDensity(m_Temperature, m_Salinity), kDensityUnits);
}

void CCableWeightCalculatorDlg::TakeInput(int nID)
{
    CString text;
    GetDlgItemText(nID, text);
    const double typed = std::atof(text);
    switch (nID)
    {
    // The diameter is taken as a whole number of millimetres; e.g. "12.7" becomes 12.
    case IDC_CALC_DIAMETER: m_Diameter = std::atoi(text); break;
    case IDC_CALC_WEIGHT_IN_AIR: m_WeightInAir = typed; break;
    case IDC_CALC_TEMPERATURE:
        // A rejected value returns before saving and recomputing, so the file and the results keep
        // the old value.
        if (!TakeSeaWater(m_TemperatureEdit, m_Temperature, typed, IsTemperature(typed)))
            return;
        break;
    default:
        if (!TakeSeaWater(m_SalinityEdit, m_Salinity, typed, IsSalinity(typed)))
            return;
        break;
    }
    // The failure is reported once per dialog; later failures stay silent while the values remain
    // in memory.
    if (!Save() && !m_bSaveFailureTold)
    {
        m_bSaveFailureTold = true;
        TellSaveFailure("The calculator's settings file", CConfigFile().GetSettingsFileName(kSettingsName),
                        "The values are kept here and saved with the next change.", this);
    }
    Compute();
}

bool CCableWeightCalculatorDlg::TakeSeaWater(CEditDouble& edit, double& value, double typed, bool valid)
{
    if (valid)
    {
        value = typed;
        return true;
    }
    CString message;
    // The edit's identity picks which message to show, so only the temperature edit gets the
    // temperature text.
    if (&edit == &m_TemperatureEdit)
        message.Format("A sea temperature of %s \260C is outside %g to %g \260C, where the formula for the "
                       "density of sea water holds.\nThe value has not been changed.",
                       FormatFigure("%g", typed).GetString(), kSeawaterColdest, kSeawaterWarmest);
    else
        message.Format("A salinity of %s is outside 0 to %g, where the formula for the density of sea water "
                       "holds.\nThe value has not been changed.",
                       FormatFigure("%g", typed).GetString(), kSeawaterSaltiest);
    ErrorMessage(message, this);
    // The box is reset to the stored value so that it does not show the rejected input.
    edit.SetValue(value);
    return false;
}

HBRUSH CCableWeightCalculatorDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    if (pWnd != nullptr && pDC != nullptr)
        for (int id : kResults)
            if (pWnd->GetDlgCtrlID() == id)
            {
                pDC->SetTextColor(0x000000);
                pDC->SetBkColor(kResultBackground);
                // The brush is owned by the dialog and outlives the paint, as WM_CTLCOLOR
                // requires.
                return static_cast<HBRUSH>(m_ResultBrush.GetSafeHandle());
            }
    return CColourDialogEx::OnCtlColor(pDC, pWnd, nCtlColor);
}
