/*
 * A property sheet painted in the program's colours that replaces the standard buttons with its
 * own coloured Ok and Cancel and remembers the last active page. OnInitDialog removes the standard
 * Cancel, Apply and Help, builds the replacements at a fixed offset from the bottom-left of the
 * client area, and opens the page read back from a small settings file named after the caption.
 * Every command writes the current page to that file before the base handles it.
 */
#include "orbisol/ui/ColourPropertySheet.h"

#include "foundation/ConfigFile.h"

#include <cstdlib>

namespace
{
// Only the writer uses this key; the reader takes the value after '=' on the first line without
// looking at the key.
const char* const kActivePageKey = "Active Page";
} // namespace

BEGIN_MESSAGE_MAP(CColourPropertySheet, CPropertySheet)
ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CColourPropertySheet::CColourPropertySheet(const char* pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet(pszCaption, pParentWnd, iSelectPage)
{
    // Created once from the background colour; OnCtlColor hands it to the shared colour helper.
    m_Brush.CreateSolidBrush(m_BackgroundColour);
}

BOOL CColourPropertySheet::OnInitDialog()
{
    const BOOL result = CPropertySheet::OnInitDialog();
    CRect window;
    GetWindowRect(&window);
    // The width is taken right after the base has sized the sheet, before any buttons are changed.
    m_nWidth = window.Width();
    for (int id : {IDCANCEL, ID_APPLY_NOW, IDHELP})
        if (CWnd* button = GetDlgItem(id))
            button->DestroyWindow();
    // Without WS_SYSMENU the title bar has no close box, so only the sheet's own buttons end it.
    ModifyStyle(WS_SYSMENU, 0);

    CWnd* standardOk = GetDlgItem(IDOK);
    // The fallback size is in pixels, like the rectangle GetWindowRect gives, and is used when
    // there is no standard Ok.
    CRect okRect(0, 0, 50, 14);
    if (standardOk)
        standardOk->GetWindowRect(&okRect);
    CRect place(kButtonLeft, kButtonBottom, 0, 0);
    // The margins are in dialog units; mapping converts them to pixels for this sheet's font.
    MapDialogRect(&place);
    CRect client;
    GetClientRect(&client);
    // The top is the client bottom minus the mapped margin minus the button height: with a bottom
    // of 400, a margin of 10 and a height of 23, the top is 367.
    const CRect ok(CPoint(place.left, client.bottom - place.top - okRect.Height()), okRect.Size());
    // Cancel sits right against Ok, with the same size.
    const CRect cancel(CPoint(ok.right, ok.top), okRect.Size());
    if (m_bOkButton && m_OkButton.Create("Ok", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, ok, this, IDOK))
    {
        m_OkButton.SetFont(GetFont());
        m_OkButton.ShowWindow(SW_SHOW);
    }
    if (m_bCancelButton &&
        m_CancelButton.Create("Cancel", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, cancel, this, IDCANCEL))
    {
        m_CancelButton.SetFont(GetFont());
        m_CancelButton.ShowWindow(SW_SHOW);
    }
    // The standard Ok is destroyed only after its size has been read.
    if (standardOk)
        standardOk->DestroyWindow();

    // The saved page opens after the buttons are in place; ReadActivePage has already checked it
    // is in range.
    SetActivePage(ReadActivePage());
    return result;
}

void CColourPropertySheet::ShowOkCancel(BOOL bShow)
{
    for (CColourButton* button : {&m_OkButton, &m_CancelButton})
        if (button->GetSafeHwnd())
            button->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
}

CString CColourPropertySheet::GetActivePageFileName() const
{
    CConfigFile file;
    return file.GetSettingsFileName(m_strCaption + "_PS");
}

int CColourPropertySheet::ReadActivePage() const
{
    int page = 0;
    CConfigFile::ReadWhole(GetActivePageFileName(), CFile::modeRead | CFile::typeText,
                           [&](CConfigFile& file) {
                               // Through the settings reader's own line, never the raw file beneath it: a
                               // file it refused (a NUL, a Ctrl-Z with text after it) gives no line at all.
                               CString line;
                               bool tooLong = false;
                               // A missing line or one that is too long leaves page 0.
                               if (!file.ReadSettingsLine(line, &tooLong) || tooLong)
                                   return;
                               CString value;
                               // atoi gives 0 for text that is not a number, so a garbled value
                               // opens the first page.
                               if (CConfigFile::ValueAfterEquals(line, value))
                                   page = std::atoi(value);
                           });
    // A hand-edited file may name any number: only a page of this sheet is taken.
    return (page >= 0 && page < GetPageCount()) ? page : 0;
}

bool CColourPropertySheet::WriteActivePage() const
{
    const int page = GetActiveIndex();
    return CConfigFile::WriteSettingsFile(m_strCaption + "_PS",
                                          [&](CConfigFile& file) { file.WriteInt(kActivePageKey, page); });
}

BOOL CColourPropertySheet::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Written before the command runs: Ok and Cancel end the sheet, and the page is kept.
    WriteActivePage();
    // Every command, not only Ok and Cancel, writes the page first.
    return CPropertySheet::OnCommand(wParam, lParam);
}

HBRUSH CColourPropertySheet::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    // A null brush from the shared helper passes the control on to the base handler.
    if (HBRUSH brush = OrbisolCtlColor(pDC, nCtlColor, m_Brush, m_BackgroundColour, m_TextColour))
        return brush;
    return CPropertySheet::OnCtlColor(pDC, pWnd, nCtlColor);
}
