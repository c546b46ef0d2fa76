/*
 * Builds the "Tidal Listing" dialog from an in-code template and fills its list with the high and
 * low waters of the data set's current port. OnInitDialog fills the first-day drop-down with the
 * days of the data set's year, sets the day count to 1 and calls OnShow once. OnShow runs again
 * whenever the List button is clicked. OnShow checks the day count, asks the static FindExtremes
 * for the turning points in the chosen window, and formats one line per point. FindExtremes takes
 * only the data set and the two numbers, so it can be called without the dialog.
 */
#include "outside/tide/TidalListingDlg.h"

#include "tidedata/NP159.h"
#include "tidedata/TideCalendar.h"
#include "outside/tide/TideText.h"
#include "platform/ui/DialogTemplate.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace
{
// Positions and sizes are in dialog units. The combo box's height of 150 is the extent of its
// opened list, not the height of its closed face.
const DLGITEM_TABLE kItems[] = {
    {DLGI_LTEXT, IDC_STATIC, "First day:", 7, 9, 40, 8},
    {DLGI_COMBOBOX, IDC_LISTING_FIRST_DAY, "", 50, 7, 70, 150, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP},
    {DLGI_LTEXT, IDC_STATIC, "Days:", 128, 9, 22, 8},
    {DLGI_EDITTEXT, IDC_LISTING_DAYS, "", 152, 7, 24, 14, ES_AUTOHSCROLL | WS_TABSTOP},
    {DLGI_PUSHBUTTON, IDC_LISTING_SHOW, "List", 182, 7, 40, 14, WS_TABSTOP},
    {DLGI_LISTBOX, IDC_LISTING_LIST, "", 7, 27, 215, 150, WS_VSCROLL | WS_BORDER | WS_TABSTOP},
    {DLGI_LTEXT, IDC_LISTING_STATUS, "", 7, 183, 160, 8},
    {DLGI_DEFPUSHBUTTON, IDOK, "Close", 172, 181, 50, 14},
};
const DLGTEMPLATE_TABLE kTemplate = {IDD_TIDAL_LISTING, "Tidal Listing", "MS Shell Dlg", 8, 0, 0, 229, 202,
                                     DS_MODALFRAME | DS_SETFONT | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0,
                                     kItems, AFX_DLGITEM_COUNT(kItems)};
// Constructed during static initialization with kTemplate's address, so kTemplate and kItems must
// live as long as the program, which namespace-scope constants do.
const CDialogTemplateRegistrar g_Register(&kTemplate);

constexpr double kDaySeconds = 86400.0;
} // namespace

BEGIN_MESSAGE_MAP(CTidalListingDlg, CDialog)
ON_BN_CLICKED(IDC_LISTING_SHOW, &CTidalListingDlg::OnShow)
END_MESSAGE_MAP()

CTidalListingDlg::CTidalListingDlg(CWnd* pParent, CNP159* pData)
    : CDialog(IDD_TIDAL_LISTING, pParent), m_pData(pData)
{
}

void CTidalListingDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LISTING_FIRST_DAY, m_FirstDay);
    DDX_Control(pDX, IDC_LISTING_LIST, m_List);
}

BOOL CTidalListingDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    const int year = m_pData != nullptr ? m_pData->m_nYear : 0;
    // Only a year from 1 to 9999 is passed to DaysInGregorianYear. Any other year, or no data,
    // leaves the drop-down empty.
    if (year >= 1 && year <= 9999)
        for (int i = 0; i < DaysInGregorianYear(year); ++i)
            m_FirstDay.AddString(TideDayOfYearText(year, i));
    // An empty drop-down gets selection -1. OnShow then passes -1 as the first day, and
    // FindExtremes returns nothing, so the status reads "No data".
    m_FirstDay.SetCurSel(m_FirstDay.GetCount() > 0 ? 0 : -1);
    SetDlgItemText(IDC_LISTING_DAYS, "1");
    OnShow();
    return TRUE;
}

std::vector<TideExtreme> CTidalListingDlg::FindExtremes(CNP159* pData, int first, int days)
{
    std::vector<TideExtreme> found;
    // Each rejected input gives an empty result: no data, a negative first day, fewer than one
    // day, or no tidal factors.
    if (pData == nullptr || first < 0 || days < 1 || pData->m_TidalFactors.GetSize() == 0)
        return found;
    const CTidalPort* port = pData->GetCurrentPort();
    if (port == nullptr)
        return found;
    // The window is half open, from the start of day `first` up to but not including the start of
    // day `first + days`, measured in the curve's own seconds.
    const double from = pData->m_dStart + first * kDaySeconds;
    const double to = from + days * kDaySeconds;
    const CArray<TideDataDef>& curve = port->m_Curve;
    // The first and last samples are skipped because each test needs a neighbour on both sides.
    for (INT_PTR i = 1; i + 1 < curve.GetSize(); ++i)
    {
        const double t = curve[i].dTime;
        if (t < from || t >= to)
            continue;
        const double before = curve[i - 1].dHeight, h = curve[i].dHeight, after = curve[i + 1].dHeight;
        // A sample with a non-finite height on either side is never reported.
        if (!std::isfinite(before) || !std::isfinite(h) || !std::isfinite(after))
            continue;
        // The strict test against the sample before and the non-strict test against the one after
        // mean a flat top or bottom of equal samples is reported once, at its first sample.
        if (h > before && h >= after)
            found.push_back({t - pData->m_dStart, h, true});
        else if (h < before && h <= after)
            found.push_back({t - pData->m_dStart, h, false});
    }
    return found;
}

void CTidalListingDlg::OnShow()
{
    // The list is cleared before validation, so bad input leaves it empty with only the status
    // message.
    m_List.ResetContent();
    const int first = m_FirstDay.GetCurSel();
    CString daysText;
    GetDlgItemText(IDC_LISTING_DAYS, daysText);
    daysText.Trim();
    char* end = nullptr;
    errno = 0;
    // Input is accepted only when strtol consumed the whole trimmed text without overflow. "3x",
    // "" and "40" are all rejected.
    const long days = std::strtol(daysText, &end, 10);
    if (daysText.IsEmpty() || errno != 0 || end == nullptr || *end != '\0' || days < 1 || days > kMaxDays)
    {
        CString status;
        status.Format("Days must be a whole number from 1 to %d", kMaxDays);
        SetDlgItemText(IDC_LISTING_STATUS, status);
        return;
    }
    const std::vector<TideExtreme> extremes = FindExtremes(m_pData, first, static_cast<int>(days));
    const int year = m_pData != nullptr ? m_pData->m_nYear : 0;
    for (const TideExtreme& e : extremes)
    {
        // The offset is rounded to whole minutes and split into a day of the year and a minute of
        // that day. For example, 131400 s gives 2190 min, which is day 1 (2 January) at minute
        // 750, printed as 12:30.
        const long whole = std::lround(e.dSeconds / 60.0);
        const int day = static_cast<int>(whole / 1440);
        const int minute = static_cast<int>(whole % 1440);
        CString line;
        line.Format("%s  %s  %-4s  %s m", TideDayOfYearText(year, day).GetString(),
                    TideClockText(minute / 60, minute % 60).GetString(), e.bHigh ? "High" : "Low",
                    TideNumberText(e.dHeight, 2).GetString());
        m_List.AddString(line);
    }
    // The status is cleared when lines were listed, and it reads "No data" when FindExtremes found
    // nothing.
    SetDlgItemText(IDC_LISTING_STATUS, extremes.empty() ? "No data" : "");
}
