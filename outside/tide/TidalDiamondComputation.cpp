/*
 * A dialog that looks up the tidal stream at a chosen diamond for a chosen hour relative to high
 * water. The diamond list follows the order of the diamond array, so a list index is an array
 * index. The hour list runs from kFirstHour to kLastHour, so an hour is its list index plus
 * kFirstHour. Every list change calls Compute, which clears the value fields and then fills them
 * from the matching row, or else writes a status line saying why there is none.
 */
#include "outside/tide/TidalDiamondComputation.h"

#include "tidedata/NP159.h"
#include "tidedata/StandardPortList.h"
#include "tidedata/TidalDiamond.h"
#include "outside/tide/TideText.h"
#include "platform/ui/DialogTemplate.h"

#include <cmath>

namespace
{
// Item layout built in code and registered below under IDD_TIDAL_DIAMOND_COMPUTATION. The IDC_
// values tie these items to DoDataExchange and Compute.
const DLGITEM_TABLE kItems[] = {
    {DLGI_LTEXT, IDC_STATIC, "Diamond:", 7, 9, 50, 8},
    {DLGI_COMBOBOX, IDC_DIAMOND_CHOICE, "", 60, 7, 110, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP},
    {DLGI_LTEXT, IDC_STATIC, "Hours from HW:", 7, 27, 52, 8},
    {DLGI_COMBOBOX, IDC_DIAMOND_HOUR, "", 60, 25, 50, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP},
    {DLGI_LTEXT, IDC_STATIC, "Direction:", 7, 47, 52, 8},
    {DLGI_LTEXT, IDC_DIAMOND_DIRECTION, "", 60, 47, 60, 8},
    {DLGI_LTEXT, IDC_STATIC, "Spring rate:", 7, 61, 52, 8},
    {DLGI_LTEXT, IDC_DIAMOND_SPRING, "", 60, 61, 60, 8},
    {DLGI_LTEXT, IDC_STATIC, "Neap rate:", 7, 75, 52, 8},
    {DLGI_LTEXT, IDC_DIAMOND_NEAP, "", 60, 75, 60, 8},
    {DLGI_LTEXT, IDC_DIAMOND_STATUS, "", 7, 91, 163, 8},
    {DLGI_DEFPUSHBUTTON, IDOK, "Close", 120, 106, 50, 14},
};
const DLGTEMPLATE_TABLE kTemplate = {IDD_TIDAL_DIAMOND_COMPUTATION, "Tidal Diamond Computation", "MS Shell Dlg", 8,
                                     0, 0, 177, 127,
                                     DS_MODALFRAME | DS_SETFONT | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0,
                                     kItems, AFX_DLGITEM_COUNT(kItems)};
const CDialogTemplateRegistrar g_Register(&kTemplate);
} // namespace

BEGIN_MESSAGE_MAP(CTidalDiamondComputation, CDialog)
ON_CBN_SELCHANGE(IDC_DIAMOND_CHOICE, &CTidalDiamondComputation::OnChoiceChanged)
ON_CBN_SELCHANGE(IDC_DIAMOND_HOUR, &CTidalDiamondComputation::OnChoiceChanged)
END_MESSAGE_MAP()

CTidalDiamondComputation::CTidalDiamondComputation(CWnd* pParent, CNP159* pData, CTidalDiamond* pDiamonds,
                                                   CStandardPortList* pPorts)
    : CDialog(IDD_TIDAL_DIAMOND_COMPUTATION, pParent), m_pData(pData), m_pDiamonds(pDiamonds), m_pPorts(pPorts)
{
}

void CTidalDiamondComputation::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_DIAMOND_CHOICE, m_Diamonds);
    DDX_Control(pDX, IDC_DIAMOND_HOUR, m_Hours);
}

BOOL CTidalDiamondComputation::OnInitDialog()
{
    CDialog::OnInitDialog();
    // A null entry still gets an empty item, so list positions keep matching array positions.
    if (m_pDiamonds != nullptr)
        for (INT_PTR i = 0; i < m_pDiamonds->GetSize(); ++i)
            m_Diamonds.AddString(m_pDiamonds->GetAt(i) != nullptr ? m_pDiamonds->GetAt(i)->strName : CString());
    for (int hour = kFirstHour; hour <= kLastHour; ++hour)
    {
        CString text;
        text.Format("%+d", hour);
        // Hour 0 reads "HW"; other hours carry a sign, such as "-3" or "+2".
        m_Hours.AddString(hour == 0 ? CString("HW") : text);
    }
    m_Diamonds.SetCurSel(m_Diamonds.GetCount() > 0 ? 0 : -1);
    // Index -kFirstHour, which is 6, is hour 0, so the dialog opens at high water.
    m_Hours.SetCurSel(-kFirstHour);
    Compute();
    return TRUE;
}

void CTidalDiamondComputation::OnChoiceChanged()
{
    Compute();
}

const TidalDiamondDef* CTidalDiamondComputation::Chosen() const
{
    const int index = m_Diamonds.GetCurSel();
    // A null array, an index outside the array or a null entry all give null, and Compute then
    // reports no diamonds.
    if (m_pDiamonds == nullptr || index < 0 || index >= m_pDiamonds->GetSize())
        return nullptr;
    return m_pDiamonds->GetAt(index);
}

void CTidalDiamondComputation::Compute()
{
    // Cleared first, so values from a previous choice never stay beside a new status.
    SetDlgItemText(IDC_DIAMOND_DIRECTION, "");
    SetDlgItemText(IDC_DIAMOND_SPRING, "");
    SetDlgItemText(IDC_DIAMOND_NEAP, "");
    const TidalDiamondDef* diamond = Chosen();
    if (diamond == nullptr)
    {
        SetDlgItemText(IDC_DIAMOND_STATUS, "No tidal diamonds");
        return;
    }
    if (diamond->pPort == nullptr)
    {
        CString status;
        // A year without standard ports leaves every diamond unlinked, however it is tied: the
        // year lacks the data, not the diamond its link.
        const bool noPorts = m_pPorts == nullptr || m_pPorts->GetSize() == 0;
        // The year is named only when the diamond has a reference and the data reports a year
        // above 0.
        if (noPorts && !diamond->strReference.IsEmpty() && m_pData != nullptr && m_pData->m_nYear > 0)
            status.Format("No standard ports for %d (no data for that year)", m_pData->m_nYear);
        else if (noPorts && !diamond->strReference.IsEmpty())
            status = "No standard ports for the year (no data for it)";
        else
            status.Format("%s is not linked to a standard port", diamond->strName.GetString());
        SetDlgItemText(IDC_DIAMOND_STATUS, status);
        return;
    }
    // Example: list index 4 is hour -2. With no hour selected, index -1 gives -7, which no row
    // matches.
    const int hour = m_Hours.GetCurSel() + kFirstHour;
    // nRows is clamped to the range 0 to kMaxRows before Rows is indexed.
    const int rows = diamond->nRows < 0 ? 0 : (diamond->nRows > TidalDiamondDef::kMaxRows ? TidalDiamondDef::kMaxRows
                                                                                          : diamond->nRows);
    for (int i = 0; i < rows; ++i)
    {
        const TidalDiamondRow& row = diamond->Rows[i];
        // Rows hold tenths of hours; an hour's row is the one within half a tenth of it.
        if (std::fabs(row.dHours - hour) < 0.05)
        {
            CString direction;
            // Directions are padded to three digits, so 45 shows as "045".
            direction.Format("%03d", row.nDirection);
            SetDlgItemText(IDC_DIAMOND_DIRECTION, direction);
            SetDlgItemText(IDC_DIAMOND_SPRING, TideNumberText(row.dSpringRate, 1) + " kn");
            SetDlgItemText(IDC_DIAMOND_NEAP, TideNumberText(row.dNeapRate, 1) + " kn");
            CString status;
            // The status names the high water the hour counts from: the reference number and its
            // name.
            status.Format("HW %s %s", diamond->strReference.GetString(), diamond->strReferenceName.GetString());
            SetDlgItemText(IDC_DIAMOND_STATUS, status);
            return;
        }
    }
    // Reached when no row lies within 0.05 of the hour, including when the diamond has no rows.
    SetDlgItemText(IDC_DIAMOND_STATUS, "The diamond has no row for that hour");
}
