/*
 * Edits one network station in a dialog. OnInitDialog fills the name, coordinates, type and weight
 * from the station. OnOK reads them back and refuses an empty or repeated name, a field that is
 * not a number, or a boxed weight of 0 or less; it writes into the station only after every check
 * passes. A refused field's ID is kept in m_nRefused: the field gets focus and selected text, and
 * OnCtlColor paints it with the warning brush until the user edits any field. The weight and its
 * label show only for the STATION_FREE_WITH_POSITION type.
 */
#include "acoustic/panes/NetworkStationDlg.h"

#include "acoustic/AcousticResources.h"
#include "acoustic/panes/FramePane.h"
#include "calibration/Network.h"
#include "outside/notifex/Notifex.h"
#include "outside/panes/PropertyGridColours.h"

#include <charconv>
#include <cmath>

IMPLEMENT_DYNAMIC(CNetworkStationDlg, CColourDialogEx)

BEGIN_MESSAGE_MAP(CNetworkStationDlg, CColourDialogEx)
ON_CBN_SELCHANGE(IDC_NETWORK_STATION_TYPE, &CNetworkStationDlg::OnTypeChange)
ON_EN_CHANGE(IDC_NETWORK_STATION_NAME, &CNetworkStationDlg::OnFieldChange)
ON_EN_CHANGE(IDC_NETWORK_STATION_EASTING, &CNetworkStationDlg::OnFieldChange)
ON_EN_CHANGE(IDC_NETWORK_STATION_NORTHING, &CNetworkStationDlg::OnFieldChange)
ON_EN_CHANGE(IDC_NETWORK_STATION_HEIGHT, &CNetworkStationDlg::OnFieldChange)
ON_EN_CHANGE(IDC_NETWORK_STATION_WEIGHT, &CNetworkStationDlg::OnFieldChange)
ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

const char* const CNetworkStationDlg::TYPE_NAMES[4] = {"Unused", "Float", "Fixed", "Boxed"};

namespace
{
// The whole text, blanks around it aside, as one finite number; false for anything else
// ("12O.5", "", "-", "n/a"), which atof would have read as 0 or as part of the text.
bool ReadNumber(CString text, double& value)
{
    // from_chars takes no leading '+', so one is skipped. Examples: " +12.5 " gives 12.5; "12O.5"
    // stops at 'O' and fails; "" and "+" fail because nothing is left; "1e999" fails as out of
    // range; "inf" and "nan" parse but fail isfinite.
    text.Trim();
    const char* p = text.GetString();
    if (*p == '+')
        ++p;
    const char* end = text.GetString() + text.GetLength();
    double parsed = 0.0;
    const auto result = std::from_chars(p, end, parsed);
    if (p == end || result.ec != std::errc() || result.ptr != end || !std::isfinite(parsed))
        return false;
    value = parsed;
    return true;
}
} // namespace

CNetworkStationDlg::CNetworkStationDlg(CNetworkStation* pStation, const CNetwork* pNetwork, int nIndex,
                                       CWnd* pParent)
    : CColourDialogEx(IDD_ACOUSTIC_NETWORK_STATION, pParent), m_pStation(pStation), m_pNetwork(pNetwork),
      m_nIndex(nIndex)
{
    RegisterAcousticResources();
    m_RefusedBrush.CreateSolidBrush(PANES_WARNING_BACK);
}

// Any ID other than these three, easting included, gives the easting edit.
CEditDouble& CNetworkStationDlg::GetNumberEdit(UINT nID)
{
    switch (nID)
    {
    case IDC_NETWORK_STATION_NORTHING: return m_Northing;
    case IDC_NETWORK_STATION_HEIGHT: return m_Height;
    case IDC_NETWORK_STATION_WEIGHT: return m_Weight;
    default: return m_Easting;
    }
}

void CNetworkStationDlg::DoDataExchange(CDataExchange* pDX)
{
    CColourDialogEx::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_NETWORK_STATION_NAME, m_Name);
    DDX_Control(pDX, IDC_NETWORK_STATION_EASTING, m_Easting);
    DDX_Control(pDX, IDC_NETWORK_STATION_NORTHING, m_Northing);
    DDX_Control(pDX, IDC_NETWORK_STATION_HEIGHT, m_Height);
    DDX_Control(pDX, IDC_NETWORK_STATION_TYPE, m_Type);
    DDX_Control(pDX, IDC_NETWORK_STATION_WEIGHT, m_Weight);
    DDX_Control(pDX, IDC_NETWORK_STATION_WEIGHT_LABEL, m_WeightLabel);
    DDX_Control(pDX, IDOK, m_OK);
    DDX_Control(pDX, IDCANCEL, m_Cancel);
}

BOOL CNetworkStationDlg::OnInitDialog()
{
    CColourDialogEx::OnInitDialog();
    m_Name.SetWindowText(m_pStation->m_Name);
    m_Easting.SetValue(m_pStation->m_GivenE);
    m_Northing.SetValue(m_pStation->m_GivenN);
    m_Height.SetValue(m_pStation->m_GivenDepth);

    LoadStationIcons(m_Icons);
    m_Type.SetImageList(&m_Icons);
    // Each item's index, image and TYPE_NAMES entry share one number, and OnOK reads the selected
    // index back as the station type.
    for (int type = 0; type < 4; ++type)
    {
        COMBOBOXEXITEM item{};
        item.mask = CBEIF_TEXT | CBEIF_IMAGE | CBEIF_SELECTEDIMAGE;
        item.iItem = type;
        item.pszText = const_cast<LPSTR>(TYPE_NAMES[type]);
        item.iImage = type;
        item.iSelectedImage = type;
        m_Type.InsertItem(&item);
    }
    const int type = m_pStation->m_Status;
    // A status outside the known range opens as STATION_NOT_IN_USE rather than leaving no
    // selection.
    m_Type.SetCurSel(type >= STATION_NOT_IN_USE && type <= STATION_FREE_WITH_POSITION ? type : STATION_NOT_IN_USE);
    m_Weight.SetValue(m_pStation->m_PositionSE);
    ShowWeight();
    // No field starts out marked as refused.
    m_nRefused = 0;
    return TRUE;
}

void CNetworkStationDlg::ShowWeight()
{
    const int show = m_Type.GetCurSel() == STATION_FREE_WITH_POSITION ? SW_SHOW : SW_HIDE;
    m_Weight.ShowWindow(show);
    m_WeightLabel.ShowWindow(show);
}

void CNetworkStationDlg::OnTypeChange()
{
    ShowWeight();
}

void CNetworkStationDlg::OnFieldChange()
{
    // Skips normal typing quickly; only the first change after a refusal repaints.
    if (m_nRefused == 0)
        return;
    // Cleared before the repaint, so OnCtlColor paints the field in normal colours again.
    const UINT refused = m_nRefused;
    m_nRefused = 0;
    if (CWnd* field = GetDlgItem(static_cast<int>(refused)))
        field->Invalidate();
}

HBRUSH CNetworkStationDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    // Only the one refused control gets the warning brush.
    if (m_nRefused != 0 && pWnd != nullptr && static_cast<UINT>(pWnd->GetDlgCtrlID()) == m_nRefused)
        return PaintRefusedField(pDC, m_RefusedBrush);
    return CColourDialogEx::OnCtlColor(pDC, pWnd, nCtlColor);
}

void CNetworkStationDlg::Refuse(UINT nID, const CString& why)
{
    // Set before Invalidate so that the repaint finds it. The text is then selected so that typing
    // replaces it.
    m_nRefused = nID;
    if (CWnd* field = GetDlgItem(static_cast<int>(nID)))
    {
        field->Invalidate();
        field->SetFocus();
        if (auto* edit = dynamic_cast<CEdit*>(field))
            edit->SetSel(0, -1);
    }
    ErrorMessage(why, this);
}

void CNetworkStationDlg::OnOK()
{
    CString name;
    m_Name.GetWindowText(name);
    name.Trim();
    if (name.IsEmpty())
    {
        Refuse(IDC_NETWORK_STATION_NAME, "Give the station a name.");
        return;
    }
    // Stations are picked by name elsewhere: two of one name could not be told apart.
    if (m_pNetwork != nullptr)
        for (INT_PTR i = 0; i < m_pNetwork->GetSize(); ++i)
            if (i != m_nIndex && m_pNetwork->GetAt(i).m_Name.CompareNoCase(name) == 0)
            {
                CString why;
                why.Format("Station %d is already named \"%s\".\nGive this station a name of its own.",
                           static_cast<int>(i + 1), m_pNetwork->GetAt(i).m_Name.GetString());
                Refuse(IDC_NETWORK_STATION_NAME, why);
                return;
            }

    // With no selection the station becomes STATION_NOT_IN_USE.
    const int type = m_Type.GetCurSel() >= 0 ? m_Type.GetCurSel() : STATION_NOT_IN_USE;
    const bool boxed = type == STATION_FREE_WITH_POSITION;
    struct Field
    {
        UINT id;
        const char* label;
        double* value;
    };
    // The locals start from the station's own values, so a field that is skipped keeps its value
    // when all are written back below.
    double easting = m_pStation->m_GivenE, northing = m_pStation->m_GivenN, height = m_pStation->m_GivenDepth;
    double weight = m_pStation->m_PositionSE;
    const Field fields[] = {{IDC_NETWORK_STATION_EASTING, "Easting", &easting},
                            {IDC_NETWORK_STATION_NORTHING, "Northing", &northing},
                            {IDC_NETWORK_STATION_HEIGHT, "Depth/Height", &height},
                            {IDC_NETWORK_STATION_WEIGHT, "Weight", &weight}};
    for (const Field& field : fields)
    {
        CEditDouble& edit = GetNumberEdit(field.id);
        // The weight of a station that is not boxed in is neither shown nor used.
        if (edit.GetSafeHwnd() == nullptr || (field.id == IDC_NETWORK_STATION_WEIGHT && !boxed))
            continue;
        CString text;
        edit.GetWindowText(text);
        if (!ReadNumber(text, *field.value))
        {
            CString why;
            why.Format("%s \"%s\" is not a number.", field.label, text.GetString());
            Refuse(field.id, why);
            return;
        }
    }
    // ReadNumber has already made the weight finite; 0 and -2 are refused here, 0.5 passes.
    if (boxed && !(weight > 0.0))
    {
        Refuse(IDC_NETWORK_STATION_WEIGHT, "The weight of a boxed station must be above 0.");
        return;
    }

    // Nothing is written until every check has passed, so cancelling after a refusal leaves the
    // station as it was.
    m_pStation->m_Name = name;
    m_pStation->m_GivenE = easting;
    m_pStation->m_GivenN = northing;
    m_pStation->m_GivenDepth = height;
    m_pStation->m_PositionSE = weight;
    m_pStation->m_Status = type;
    m_nRefused = 0;
    CColourDialogEx::OnOK();
}
