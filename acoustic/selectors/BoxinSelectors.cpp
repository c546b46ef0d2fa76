/*
 * Column selectors for Boxin imports that also set the Boxin object's range unit and travel-time
 * direction, and relabel fields to match. The radio buttons and the travel-time combo write
 * straight into the object and save its settings at once. Changing the range unit, or the gyro or
 * depth column, reruns UpdateLabels. m_pBoxin is used without a check, so it must be set before
 * the dialog opens.
 */
#include "acoustic/selectors/BoxinSelectors.h"

#include "calibration/Boxin.h"
#include "foundation/ConfigFile.h"

// The fields' labels.
#define LABEL_OF(field) (IDC_SELECTOR_LABEL_0 + (field))

IMPLEMENT_DYNAMIC(CBoxinSelector, CColumnSelector)
IMPLEMENT_DYNAMIC(CBoxinCsvSelector, CBoxinSelector)
IMPLEMENT_DYNAMIC(CBoxinExcelSelector, CBoxinSelector)

BEGIN_MESSAGE_MAP(CBoxinSelector, CColumnSelector)
ON_BN_CLICKED(IDC_BOXIN_METRES, &CBoxinSelector::OnMetres)
ON_BN_CLICKED(IDC_BOXIN_SECONDS, &CBoxinSelector::OnSeconds)
ON_BN_CLICKED(IDC_BOXIN_MILLISECONDS, &CBoxinSelector::OnMilliseconds)
ON_CBN_SELCHANGE(IDC_BOXIN_TRAVEL_TIME, &CBoxinSelector::OnTravelTime)
ON_CBN_SELCHANGE(IDC_SELECTOR_COLUMN_0 + CBoxinSelector::FIELD_GYRO, &CBoxinSelector::OnLabelColumn)
ON_CBN_SELCHANGE(IDC_SELECTOR_COLUMN_0 + CBoxinSelector::FIELD_DEPTH, &CBoxinSelector::OnLabelColumn)
END_MESSAGE_MAP()

CBoxinSelector::CBoxinSelector(UINT nIDTemplate, int listKind, const char* filter, CWnd* pParent)
    : CColumnSelector(nIDTemplate, COLUMN_SELECTOR_LOOK{FIELD_COUNT, listKind, "Boxin", filter}, pParent)
{
}

CBoxinCsvSelector::CBoxinCsvSelector(CWnd* pParent)
    : CBoxinSelector(IDD_BOXIN_CSV_SELECTOR, EXCEL_COLUMN_NUMBERS,
                     "Boxin Data File (*.csv)|*.csv|(*.txt)|*.txt||", pParent)
{
}

CBoxinExcelSelector::CBoxinExcelSelector(CWnd* pParent)
    : CBoxinSelector(IDD_BOXIN_EXCEL_SELECTOR, EXCEL_COLUMN_LETTERS,
                     "Boxin Data File (*.xlsx)|*.xlsx|Grid on Grid File (*.xls)|*.xls||", pParent)
{
}

void CBoxinSelector::DoDataExchange(CDataExchange* pDX)
{
    CColumnSelector::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_BOXIN_METRES, m_Metres);
    DDX_Control(pDX, IDC_BOXIN_SECONDS, m_Seconds);
    DDX_Control(pDX, IDC_BOXIN_MILLISECONDS, m_Milliseconds);
    DDX_Control(pDX, IDC_BOXIN_TRAVEL_TIME, m_TravelTime);
}

BOOL CBoxinSelector::OnInitDialog()
{
    CColumnSelector::OnInitDialog();
    // The three buttons mirror range mode 0, 1 or 2; any other value leaves all of them unchecked.
    m_Metres.SetCheck(m_pBoxin->m_RangeMode == 0 ? BST_CHECKED : BST_UNCHECKED);
    m_Seconds.SetCheck(m_pBoxin->m_RangeMode == 1 ? BST_CHECKED : BST_UNCHECKED);
    m_Milliseconds.SetCheck(m_pBoxin->m_RangeMode == 2 ? BST_CHECKED : BST_UNCHECKED);
    m_TravelTime.ResetContent();
    // Added in this order so index 0 is one-way and index 1 is two-way, as SetCurSel here and
    // OnTravelTime expect.
    m_TravelTime.AddString("One Way");
    m_TravelTime.AddString("Two Way");
    m_TravelTime.SetCurSel(m_pBoxin->m_TwoWayTravelTime ? 1 : 0);
    UpdateLabels();
    return TRUE;
}

void CBoxinSelector::UpdateLabels()
{
    // A column counts as chosen when its selection is past the first entry.
    const auto inEffect = [this](int field) { return m_Columns[field].GetCurSel() > 0; };
    CExcelColumnComboBox& depth = m_Columns[FIELD_DEPTH];
    if (m_pBoxin->m_RangeMode != 0)
    {
        SetDlgItemText(LABEL_OF(FIELD_OBSERVATION), "Travel Time");
        m_TravelTime.ShowWindow(SW_SHOW);
        GetDlgItem(LABEL_OF(FIELD_DEPTH))->ShowWindow(SW_HIDE);
        depth.ShowWindow(SW_HIDE);
        // A travel time carries no depth of its own: nothing is remembered for it either.
        depth.SetColumn(-1, m_Look.listKind);
    }
    else
    {
        // In metres the observation is a horizontal range when a depth column is chosen, otherwise
        // a slope range.
        SetDlgItemText(LABEL_OF(FIELD_OBSERVATION), inEffect(FIELD_DEPTH) ? "Horizontal Range" : "Slope Range");
        GetDlgItem(LABEL_OF(FIELD_DEPTH))->ShowWindow(SW_SHOW);
        depth.ShowWindow(SW_SHOW);
        m_TravelTime.ShowWindow(SW_HIDE);
    }
    const bool gyro = inEffect(FIELD_GYRO);
    SetDlgItemText(LABEL_OF(FIELD_EASTING), gyro ? "CRP Easting" : "Transducer Easting");
    SetDlgItemText(LABEL_OF(FIELD_NORTHING), gyro ? "CPR Northing" : "Transducer Northing");
}

void CBoxinSelector::SetRangeMode(int mode)
{
    // The object's mode changes first, because UpdateLabels reads it.
    m_pBoxin->m_RangeMode = mode;
    m_Metres.SetCheck(mode == 0 ? BST_CHECKED : BST_UNCHECKED);
    m_Seconds.SetCheck(mode == 1 ? BST_CHECKED : BST_UNCHECKED);
    m_Milliseconds.SetCheck(mode == 2 ? BST_CHECKED : BST_UNCHECKED);
    UpdateLabels();
    SaveBoxinOptions();
}

void CBoxinSelector::OnMetres()
{
    SetRangeMode(0);
}

void CBoxinSelector::OnSeconds()
{
    SetRangeMode(1);
}

void CBoxinSelector::OnMilliseconds()
{
    SetRangeMode(2);
}

void CBoxinSelector::OnTravelTime()
{
    // Any selection other than the first counts as two-way.
    m_pBoxin->m_TwoWayTravelTime = m_TravelTime.GetCurSel() != 0;
    SaveBoxinOptions();
}

void CBoxinSelector::SaveBoxinOptions()
{
    CConfigFile names;
    // The change is not undone when the save fails; the failure is only reported through
    // m_OptionSaveFailure.
    m_OptionSaveFailure.Check(m_pBoxin->SaveSettings(), "Boxin settings file",
                              names.GetSettingsFileName("Boxin"), kSaveFailureKeptChange, this);
}

void CBoxinSelector::OnLabelColumn()
{
    UpdateLabels();
}
