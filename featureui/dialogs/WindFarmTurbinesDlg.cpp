/*
 * Shows the turbines of one wind farm from a CWindFarmList in a list control, one row per turbine,
 * with the remarks of one turbine below. SetData has to come before the dialog is shown, since
 * OnInitDialog reads the farm name, turbine id and list it stores. After the rows are filled, a
 * click on a row finds that row's turbine again by its identifier through FindTurbine and shows
 * its remarks.
 */
#include "featureui/dialogs/WindFarmTurbinesDlg.h"

#include "featureui/dialogs/DialogPictures.h"
#include "featureui/dialogs/GpxWindFarmResources.h"
#include "features/WindFarmList.h"
#include "foundation/AngleFormat.h"
#include "foundation/TextFunctions.h"

namespace
{
// Registers the templates before returning the id. The constructor calls it in the base
// initializer, so the template exists before the dialog is built from it.
UINT TurbinesTemplate()
{
    RegisterGpxWindFarmTemplates();
    return IDD_WIND_FARM_TURBINES;
}

// Each value has a column of its own: identifier, latitude, longitude, then the attributes in
// the order of the headings.
enum TURBINE_COLUMN
{
    TC_ID,
    TC_LATITUDE,
    TC_LONGITUDE,
    TC_MAX_HEIGHT,
    TC_NAVIGATION_LIGHTS,
    TC_RADIO_RADAR,
    TC_FOG_SIGNAL,
    TC_BLADE_RADIUS,
    TC_STRUCTURE_HEIGHT
};
} // namespace

IMPLEMENT_DYNAMIC(CWindFarmTurbinesDlg, CColourDialogEx)

BEGIN_MESSAGE_MAP(CWindFarmTurbinesDlg, CColourDialogEx)
ON_NOTIFY(NM_CLICK, IDC_LIST1, &CWindFarmTurbinesDlg::OnClickList1)
END_MESSAGE_MAP()

CWindFarmTurbinesDlg::CWindFarmTurbinesDlg(CWnd* pParent) : CColourDialogEx(TurbinesTemplate(), pParent) {}

// Only the pointer to the list is kept; a null list leaves the dialog with no rows.
void CWindFarmTurbinesDlg::SetData(const char* turbineId, const char* windFarm, CWindFarmList* pList)
{
    m_TurbineId = turbineId;
    m_WindFarm = windFarm;
    m_pWindFarmList = pList;
}

void CWindFarmTurbinesDlg::DoDataExchange(CDataExchange* pDX)
{
    CColourDialogEx::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LIST1, m_List);
    DDX_Control(pDX, IDC_WIND_FARM_REMARKS, m_Remarks);
    DDX_Control(pDX, IDOK, m_OK);
}

// A value equal to WIND_FARM_NO_VALUE gives an empty cell; any other is formatted with two
// decimals and then handed to TrimTrailingZeros.
CString CWindFarmTurbinesDlg::FormatValue(float value)
{
    if (value == WIND_FARM_NO_VALUE)
        return CString();
    CString text = FormatFigure("%.2f", static_cast<double>(value));
    return TrimTrailingZeros(text);
}

// A linear search that must match the farm as well as the id, so a turbine with the same id in
// another farm is passed over. It returns null when there is no list or no match.
const TurbineDef* CWindFarmTurbinesDlg::FindTurbine(const char* id) const
{
    if (!m_pWindFarmList)
        return nullptr;
    for (INT_PTR i = 0; i < m_pWindFarmList->m_Turbines.GetSize(); ++i)
    {
        const TurbineDef* turbine = m_pWindFarmList->m_Turbines[i];
        if (turbine->WindFarm == m_WindFarm && turbine->Id == id)
            return turbine;
    }
    return nullptr;
}

BOOL CWindFarmTurbinesDlg::OnInitDialog()
{
    CColourDialogEx::OnInitDialog();
    m_List.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
    // The image list is made only once per dialog object, so showing the same object again reuses
    // it.
    if (m_ImageList.GetSafeHandle() == nullptr)
    {
        m_ImageList.Create(16, 16, ILC_COLOR24 | ILC_MASK, 0, 1);
        RegisterDialogPictures();
        CBitmap turbines;
        // White pixels of the bitmap become the transparent mask.
        if (turbines.LoadBitmap(IDB_WIND_TURBINES))
            m_ImageList.Add(&turbines, RGB(255, 255, 255));
    }
    m_List.SetImageList(&m_ImageList, LVSIL_SMALL);
    // The order follows TURBINE_COLUMN, since SetItemText below addresses columns by those values.
    static const char* const kHeadings[] = {"\nID",
                                            "\nLatitude",
                                            "\nLongitude",
                                            "MaxHeight\ninc blade\nMHWS",
                                            "Navigation\nLights",
                                            "Radio\nRadar",
                                            "Fog\nSignal",
                                            "Blade\nRadius",
                                            "Structure Height\ninc blade\nMHWS"};
    for (const char* heading : kHeadings)
        m_List.AddColumn(heading, LVCFMT_CENTER);

    // The turbine whose id matches m_TurbineId; if several match, the last one read wins.
    const TurbineDef* shown = nullptr;
    if (m_pWindFarmList)
        for (INT_PTR i = 0; i < m_pWindFarmList->m_Turbines.GetSize(); ++i)
        {
            const TurbineDef* turbine = m_pWindFarmList->m_Turbines[i];
            if (turbine->WindFarm != m_WindFarm)
                continue;
            CString caption;
            caption.Format("%s Wind Farm (%s)", static_cast<LPCSTR>(m_WindFarm),
                           static_cast<LPCSTR>(turbine->Subtitle));
            // The caption is written again for each turbine of the farm, so the last turbine's
            // subtitle stands; a farm with no turbines leaves the template's caption.
            SetWindowText(caption);
            if (turbine->Id == m_TurbineId)
            {
                shown = turbine;
                m_Remarks.SetWindowText(turbine->Remarks);
            }
            // Each row goes on top, so the last turbine of the farm comes first.
            const int row = m_List.InsertItem(0, turbine->Id, turbine->Image);
            m_List.SetItemText(row, TC_LATITUDE, FormatAngle(turbine->Latitude, ANGLE_LATITUDE, 1, 4, 0));
            m_List.SetItemText(row, TC_LONGITUDE, FormatAngle(turbine->Longitude, ANGLE_LONGITUDE, 1, 4, 0));
            m_List.SetItemText(row, TC_MAX_HEIGHT, FormatValue(turbine->MaxHeight));
            m_List.SetItemText(row, TC_NAVIGATION_LIGHTS, turbine->NavigationLights);
            m_List.SetItemText(row, TC_RADIO_RADAR, turbine->RadioRadar);
            m_List.SetItemText(row, TC_FOG_SIGNAL, turbine->FogSignal);
            m_List.SetItemText(row, TC_BLADE_RADIUS, FormatValue(turbine->BladeRadius));
            m_List.SetItemText(row, TC_STRUCTURE_HEIGHT, FormatValue(turbine->StructureHeight));
        }
    // Sized after every row is in, so the widths fit the widest texts.
    AutoSizeColumns(&m_List, false);
    // The row that shows the given turbine, wherever the insertions put it.
    for (int row = 0; shown && row < m_List.GetItemCount(); ++row)
        if (m_List.GetItemText(row, TC_ID) == shown->Id)
        {
            // EnsureVisible with FALSE scrolls until the whole row is visible, not just part of
            // it; SetSelectionMark sets the list's selection anchor to that row.
            m_List.EnsureVisible(row, FALSE);
            m_List.SetSelectionMark(row);
            break;
        }
    return TRUE;
}

void CWindFarmTurbinesDlg::OnClickList1(NMHDR* pNMHDR, LRESULT* pResult)
{
    const auto* click = reinterpret_cast<NMITEMACTIVATE*>(pNMHDR);
    // iItem is negative when the click hits no row, and then the remarks stay as they are.
    if (click->iItem >= 0)
        if (const TurbineDef* turbine = FindTurbine(m_List.GetItemText(click->iItem, TC_ID)))
            m_Remarks.SetWindowText(turbine->Remarks);
    *pResult = 0;
}
