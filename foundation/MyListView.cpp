/*
 * A report-view list view that loads rows from a CSV file, deletes selected rows, saves the rows
 * to CSV or a workbook and prints them, all offered through a right-click menu. ChooseCsvFile sets
 * the data path, export folder and default name. LoadCsv, the export-name builders and Print then
 * read them, so a load gives later saves their folder and name unless m_ExportName is set. The
 * menu's titles are owner-drawn: OnMeasureItem and OnDrawItem take their text from the item data
 * that ShowContextMenu attaches. Columns are resized whenever the view is sized and after each
 * load.
 */
#include "foundation/MyListView.h"

#include "foundation/ConfigFile.h"
#include "foundation/CsvParser.h"
#include "foundation/FilePath.h"
#include "foundation/ListOutput.h"
#include "foundation/MyListCtrl.h"
#include "foundation/PopupMenu.h"
#include "foundation/TextFunctions.h"
#include "foundation/TextLines.h"
#include "platform/ui/Dc.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/HeaderCtrl.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/PrintDialog.h"
#include "platform/ui/WindowDc.h"

#include <algorithm>
#include <cstring>
#include <memory>

IMPLEMENT_DYNCREATE(CMyListView, CListView)

BEGIN_MESSAGE_MAP(CMyListView, CListView)
ON_WM_SIZE()
ON_NOTIFY_REFLECT(NM_RCLICK, &CMyListView::OnRClick)
ON_WM_DRAWITEM()
ON_WM_MEASUREITEM()
END_MESSAGE_MAP()

namespace
{
// The list's cell and text background, also handed to the popup menu.
constexpr COLORREF kBackground = 0xD6D6D6;
// Fill of the menu's owner-drawn title bands, under white text.
constexpr COLORREF kTitleBand = 0x404040;
// "Save to Excel" writes an Office Open XML workbook.
constexpr const char* kWorkbookExtension = "XLSX";

} // namespace

CMyListView::CMyListView() = default;

CMyListView::~CMyListView() = default;

void CMyListView::OnInitialUpdate()
{
    CListView::OnInitialUpdate();
    CListCtrl& list = GetListCtrl();
    // Grid lines, sub-item images and full-row selection are added to the extended style the
    // control already has, so styles set elsewhere stay.
    list.SetExtendedStyle(list.GetExtendedStyle() | LVS_EX_GRIDLINES | LVS_EX_SUBITEMIMAGES |
                          LVS_EX_FULLROWSELECT);
    list.SetBkColor(kBackground);
    list.SetTextBkColor(kBackground);
    list.SetTextColor(RGB(0, 0, 0));
    Invalidate();
}

void CMyListView::OnSize(UINT nType, int cx, int cy)
{
    CListView::OnSize(nType, cx, cy);
    // Every resize re-runs the sizing; with m_bFillWidth the last column takes up what is left of
    // the new width.
    AutoSizeColumns(&GetListCtrl(), m_bFillWidth);
}

void CMyListView::OnRClick(NMHDR*, LRESULT* pResult)
{
    // The menu opens at the cursor's screen position, the coordinates TrackPopupMenu expects.
    CPoint point;
    GetCursorPos(&point);
    ShowContextMenu(point);
    if (pResult)
        *pResult = 0;
}

void CMyListView::OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    // A title is as wide as its text with a margin of a line's height either side, so that a
    // title longer than the menu's items widens the menu instead of being cut.
    if (lpMeasureItemStruct && lpMeasureItemStruct->CtlType == ODT_MENU && lpMeasureItemStruct->itemID >= 100)
        if (const char* text = reinterpret_cast<const char*>(lpMeasureItemStruct->itemData))
        {
            // Measured in the view's DC: a title 120 pixels wide in a 16-pixel-high font asks for
            // 152, and a wider width already set is kept by the max.
            CClientDC dc(this);
            const CSize size = dc.GetTextExtent(text, static_cast<int>(std::strlen(text)));
            lpMeasureItemStruct->itemWidth =
                std::max<UINT>(lpMeasureItemStruct->itemWidth, static_cast<UINT>(size.cx + 2 * size.cy));
            return;
        }
    // Any other item, including an owner-drawn one whose item data is null, is measured by the
    // base class.
    CListView::OnMeasureItem(nIDCtl, lpMeasureItemStruct);
}

void CMyListView::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    // Items with ids of 100 or more are taken as menu titles, their item data being the text that
    // ShowContextMenu gave AppendMenu.
    if (lpDrawItemStruct && lpDrawItemStruct->CtlType == ODT_MENU && lpDrawItemStruct->itemID >= 100)
    {
        CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
        if (pDC)
        {
            CRect band(lpDrawItemStruct->rcItem);
            pDC->FillSolidRect(&band, kTitleBand);
            const char* text = reinterpret_cast<const char*>(lpDrawItemStruct->itemData);
            if (text)
            {
                // Mode and colour are restored afterwards, so the DC goes back as it came.
                const int oldMode = pDC->SetBkMode(TRANSPARENT);
                const COLORREF oldColour = pDC->SetTextColor(RGB(255, 255, 255));
                pDC->DrawText(text, -1, &band, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
                pDC->SetTextColor(oldColour);
                pDC->SetBkMode(oldMode);
            }
        }
    }
    // The base handler still runs for every item, titles included.
    CListView::OnDrawItem(nIDCtl, lpDrawItemStruct);
}

void CMyListView::ShowContextMenu(CPoint screenPoint)
{
    CListCtrl& list = GetListCtrl();
    // The menu is built anew on each right-click, so its entries follow the current row count and
    // selection.
    CPopupMenu menu(kBackground);
    if (!menu.CreatePopupMenu())
        return;
    // Title items are drawn by OnDrawItem from their item data.
    menu.AppendMenu(MF_OWNERDRAW, ID_LISTVIEW_TITLE, "Import Data");
    // Import is always offered; removal needs a selected row, and export and print need at least
    // one row.
    menu.AppendMenu(MF_STRING, ID_LISTVIEW_LOAD_CSV, "Load CSV File");
    const int rows = list.GetItemCount();
    const int selected = static_cast<int>(list.GetSelectedCount());
    if (rows > 0 && selected > 0)
    {
        menu.AppendMenu(MF_OWNERDRAW, ID_LISTVIEW_TITLE, "Remove Data");
        menu.AppendMenu(MF_STRING, ID_LISTVIEW_DELETE_ROWS,
                        selected == 1 ? "Delete Row" : "Delete Selected Rows");
    }
    if (rows > 0)
    {
        menu.AppendMenu(MF_OWNERDRAW, ID_LISTVIEW_TITLE, "Export Data");
        menu.AppendMenu(MF_STRING, ID_LISTVIEW_SAVE_CSV, "Save to CSV");
        menu.AppendMenu(MF_STRING, ID_LISTVIEW_SAVE_EXCEL, "Save to Excel");
        menu.AppendMenu(MF_STRING, ID_LISTVIEW_PRINT, "Print");
    }
    // TPM_RETURNCMD returns the chosen id instead of sending WM_COMMAND, so the switch acts on it;
    // anything else, such as the 0 of a dismissed menu, falls to default.
    const UINT command = static_cast<UINT>(
        menu.TrackPopupMenu(TPM_RETURNCMD | TPM_RIGHTBUTTON, screenPoint.x, screenPoint.y, this));
    switch (command)
    {
    case ID_LISTVIEW_LOAD_CSV:
        ImportCsv();
        break;
    case ID_LISTVIEW_DELETE_ROWS:
        DeleteSelectedRows();
        break;
    case ID_LISTVIEW_SAVE_CSV:
        SaveToCsv();
        break;
    case ID_LISTVIEW_SAVE_EXCEL:
        SaveToExcel();
        break;
    case ID_LISTVIEW_PRINT:
        Print();
        break;
    default:
        break;
    }
}

void CMyListView::DeleteSelectedRows()
{
    CListCtrl& list = GetListCtrl();
    std::vector<int> rows;
    POSITION pos = list.GetFirstSelectedItemPosition();
    while (pos)
        rows.push_back(list.GetNextSelectedItem(pos));
    // Sorted so that the reverse walk deletes from the highest index down: with rows 2 and 5
    // selected, deleting 2 first would move the old row 5 to 4 and remove the wrong row.
    std::sort(rows.begin(), rows.end());
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        list.DeleteItem(*it);
}

CString CMyListView::ExportFileName(const char* extension) const
{
    CString name;
    // An export name is used as given; otherwise the loaded file's title gets a leading
    // underscore, so folder "Out\", title "Survey" and "CSV" give "Out\_Survey.CSV".
    if (!m_ExportName.IsEmpty())
        name.Format("%s%s.%s", m_ExportFolder.GetString(), m_ExportName.GetString(), extension);
    else
        name.Format("%s_%s.%s", m_ExportFolder.GetString(), m_DefaultName.GetString(), extension);
    return name;
}

CString CMyListView::SavedMessage(const char* extension) const
{
    CString message;
    // Built from the same parts as ExportFileName, so the message names the file just written.
    if (!m_ExportName.IsEmpty())
        message.Format("%s.%s\n saved in \n%s", m_ExportName.GetString(), extension,
                       m_ExportFolder.GetString());
    else
        message.Format("_%s.%s\n saved in \n%s", m_DefaultName.GetString(), extension,
                       m_ExportFolder.GetString());
    return message;
}

bool CMyListView::SaveToCsv()
{
    if (!WriteListCsv(GetListCtrl(), ExportFileName("CSV"), true))
    {
        AfxMessageBox("Error Opening CSV File");
        return false;
    }
    // The message names the file as it was written: the name is told in the file's own case.
    AfxMessageBox(SavedMessage("CSV"));
    return true;
}

int CMyListView::GetExcelColumns(CExcelColumn& columns)
{
    return GetListExcelColumns(GetListCtrl(), columns);
}

bool CMyListView::SaveToExcel()
{
    // The workbook is an Office Open XML package: its name says so (".XLSX"), so that a
    // spreadsheet program or a file manager takes it for what it is.
    CString sheet = m_ExportName;
    // Without an export name the sheet takes the default name, less a leading underscore:
    // "_Survey" gives the sheet "Survey".
    if (sheet.IsEmpty())
    {
        sheet = m_DefaultName;
        if (!sheet.IsEmpty() && sheet[0] == '_')
            sheet = sheet.Mid(1);
    }
    CString error;
    if (!WriteListWorkbook(GetListCtrl(), ExportFileName(kWorkbookExtension), sheet, &error))
    {
        CString message = "Error Opening EXCEL File";
        // The writer's own reason, when it gives one, goes on a second line.
        if (!error.IsEmpty())
            message += "\n" + error;
        AfxMessageBox(message);
        return false;
    }
    AfxMessageBox(SavedMessage(kWorkbookExtension));
    return true;
}

bool CMyListView::ChooseCsvFile()
{
    CFileDialog dialog(TRUE, "csv", nullptr, OFN_HIDEREADONLY | OFN_EXPLORER,
                       "CSV Files (*.csv)|*.csv|Text Files (*.txt)|*.txt|All Files (*.*)|*.*||", this);
    dialog.m_ofn.lpstrTitle = "Data File";
    if (dialog.DoModal() != IDOK)
        return false;
    // These fields feed LoadCsv, ExportFileName and SavedMessage; the folder gets a trailing
    // backslash because the export names are built by plain concatenation.
    m_DataFilePath = dialog.GetPathName();
    m_ExportFolder = dialog.GetFolderPath() + "\\";
    m_DefaultName = dialog.GetFileTitle();
    // With a settings name the chosen path is written to that settings file; failing to open or
    // write it is not reported, and the choice still counts.
    if (!m_SettingsName.IsEmpty())
    {
        CConfigFile memo;
        const CString memoName = memo.GetSettingsFileName(m_SettingsName);
        if (memo.Open(memoName,
                      CFile::modeCreate | CFile::modeWrite | CFile::shareDenyWrite | CFile::typeText))
        {
            try
            {
                memo.WriteString(m_DataFilePath);
                memo.Close();
            }
            catch (CException* e)
            {
                // Abort closes the file without throwing again, so a write error goes no further
                // than this handler.
                e->Delete();
                memo.Abort();
            }
        }
    }
    return true;
}

bool CMyListView::ImportCsv()
{
    if (!ChooseCsvFile())
        return false;
    // A null path makes LoadCsv read m_DataFilePath, just set by the dialog.
    LoadCsv(nullptr);
    return true;
}

void CMyListView::LoadCsv(const char* path)
{
    CListCtrl& list = GetListCtrl();
    const CString filePath = path ? CString(path) : m_DataFilePath;
    // Rows and columns are cleared first, columns from the last down so each index is still valid
    // when it is deleted.
    list.DeleteAllItems();
    for (int c = ListColumnCount(list) - 1; c >= 0; --c)
        list.DeleteColumn(c);
    m_Headings.RemoveAll();

    // The frame shows the path before the open is tried, so a failed load still names the file.
    if (CFrameWnd* frame = GetParentFrame())
        frame->SetWindowText(filePath);
    CTextLines file;
    if (!file.Open(filePath))
    {
        // A file that is no text (a NUL, a Ctrl-Z with text after it) would show only its
        // first rows, as though they were all of it.
        if (!file.GetRefusal().IsEmpty())
            AfxMessageBox(file.GetRefusal(), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    int r = 0;
    bool firstLine = true;
    CString line;
    while (file.ReadLine(line))
    {
        const std::vector<CString> tokens = SplitCsvLine(line);
        // Only the first line can be the heading line, and only with m_bFirstLineHoldsHeadings; it
        // makes columns, not a row, so r stays 0.
        const bool headingLine = firstLine && m_bFirstLineHoldsHeadings;
        firstLine = false;
        // A blank line holds no row: counting it would shift every later row's cells.
        if (tokens.empty() && !headingLine)
            continue;
        for (size_t i = 0; i < tokens.size(); ++i)
        {
            const int c = static_cast<int>(i);
            const CString& token = tokens[i];
            if (headingLine)
                list.InsertColumn(c, token, LVCFMT_CENTER, 50);
            else
            {
                // A row longer than any before adds columns with empty headings: rows of 3 then 5
                // cells give columns 3 and 4 with no heading. Columns start 50 pixels wide until
                // the sizing at the end.
                if (c >= ListColumnCount(list))
                    list.InsertColumn(c, "", LVCFMT_CENTER, 50);
                // Cell 0 of a new row inserts the item; the row's later cells find r below the
                // item count and fill it in.
                if (r < list.GetItemCount())
                    list.SetItemText(r, c, token);
                else
                    list.InsertItem(r, token);
            }
            if (r == 0)
                m_Headings.Add(token);
        }
        if (!headingLine)
            ++r;
    }
    AutoSizeColumns(&list, m_bFillWidth);
}

bool CMyListView::Print()
{
    // The title is the export name, or the loaded file's title when there is none.
    const CString title = m_ExportName.IsEmpty() ? m_DefaultName : m_ExportName;
    const ListPrintStyle style; // headings in weight 500, rows in 300, the font fitted
    // Both print paths pass the same m_LastPrintLayout to the printing code.
    return PrintListWithDialog(GetListCtrl(), this, title, style, m_LastPrintLayout);
}

bool CMyListView::PrintOnDC(CDC* pDC, const CString& title, int copies, bool collate, int fromPage,
                            int toPage)
{
    // Prints without a dialog, with the caller's copies, collation and page range, in the same
    // default style as Print.
    const ListPrintStyle style;
    return PrintListOnDC(GetListCtrl(), pDC, title, copies, collate, fromPage, toPage, style,
                         m_LastPrintLayout);
}
