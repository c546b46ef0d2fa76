/*
 * Shows the co-ordinate sheet as a report list and passes the user's actions to its CGeodeticSheet
 * member. Loading a CSV file derives the export folder and default name from the path, turns a
 * saved heading line back into headings, reassigns column kinds and applies them. Cell edits,
 * conversions and row deletions go through the sheet, then ShowProblems repaints the refused cells
 * and puts the first problem on the status bar. The heading and body menus are built here with
 * their command ids and dispatched by DoHeadingCommand and DoBodyCommand, and printing adds a
 * heading block naming file, grid and time.
 */
#include "geodetic/GeodeticView.h"

#include "foundation/Folders.h"
#include "foundation/MyListCtrl.h"
#include "geodetic/CellCheck.h"
#include "foundation/PopupMenu.h"
#include "geodesy/Projection.h"
#include "geodesy/Spheroid.h"
#include "platform/core/OleDateTime.h"
#include "geodetic/MainFrame.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/FrameWnd.h"

#include <QHeaderView>
#include <QObject>
#include <QWidget>

IMPLEMENT_DYNCREATE(CGeodeticView, CMyListView)
BEGIN_MESSAGE_MAP(CGeodeticView, CMyListView)
ON_NOTIFY_REFLECT(NM_RCLICK, &CGeodeticView::OnRightClick)
ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, &CGeodeticView::OnCustomDraw)
ON_NOTIFY_REFLECT(LVN_ENDLABELEDIT, &CGeodeticView::OnEndLabelEdit)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_KEYDOWN()
END_MESSAGE_MAP()

namespace
{
const char* const kGeodeticSheetTitle = "Geodetic Spreadsheet";
// List colours for day and night, set by SetNightMode; kDayBack also colours both popup menus.
const COLORREF kDayBack = RGB(214, 214, 214);
const COLORREF kDayText = RGB(0, 0, 0);
const COLORREF kNightBack = RGB(0, 0, 0);
const COLORREF kNightText = RGB(192, 192, 192);
// A refused cell: dark red on pink by day, light red on dark red by night.
const COLORREF kDayRefusedBack = RGB(255, 176, 176);
const COLORREF kDayRefusedText = RGB(128, 0, 0);
const COLORREF kNightRefusedBack = RGB(96, 0, 0);
const COLORREF kNightRefusedText = RGB(255, 160, 160);

void AddTitle(CMenu& menu, const char* title)
{
    // A title is a disabled owner-drawn item sharing one id, so it shows as a section heading but
    // can never be returned as a choice.
    menu.AppendMenu(MF_OWNERDRAW | MF_DISABLED, IDM_SHEET_TITLE, title);
}
} // namespace

CGeodeticView::CGeodeticView() = default;

CGeodeticView::~CGeodeticView() = default;

BOOL CGeodeticView::PreCreateWindow(CREATESTRUCT& cs)
{
    // Report style is what gives the list the columns and header that the sheet's headings and the
    // heading menu work on.
    cs.style |= LVS_REPORT;
    return CMyListView::PreCreateWindow(cs);
}

void CGeodeticView::OnInitialUpdate()
{
    CMyListView::OnInitialUpdate();
    // HookHeader searches the list widget's children for its header, so it runs after the base has
    // finished its initial update.
    HookHeader();
}

void CGeodeticView::HookHeader()
{
    QWidget* widget = GetListCtrl().GetWidget();
    QHeaderView* header = nullptr;
    if (widget)
        for (QHeaderView* h : widget->findChildren<QHeaderView*>())
            if (h->orientation() == Qt::Horizontal)
                header = h;
    // A header already set to a custom context menu was hooked before; returning here keeps a
    // second call from connecting the handler twice.
    if (!header || header->contextMenuPolicy() == Qt::CustomContextMenu)
        return;
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(header, &QWidget::customContextMenuRequested, header, [this, header](const QPoint& at) {
        const int column = header->logicalIndexAt(at);
        // A right-click past the last column has no logical index and opens nothing.
        if (column < 0)
            return;
        const QPoint global = header->mapToGlobal(at);
        OnHeadingMenu(column, CPoint(global.x(), global.y()));
    });
}

void CGeodeticView::SetGeodeticObjects(CDatum* datum, CProjection* projection, CSpheroid* spheroid)
{
    // The objects are not owned; the sheet's conversions check for them and refuse to run when one
    // is missing.
    m_Sheet.m_pDatum = datum;
    m_Sheet.m_pProjection = projection;
    m_Sheet.m_pSpheroid = spheroid;
}

void CGeodeticView::SetNightMode(bool night)
{
    m_bNight = night;
    CListCtrl& list = GetListCtrl();
    list.SetBkColor(night ? kNightBack : kDayBack);
    // The text background is set too, so cells that custom draw leaves alone match the list
    // background.
    list.SetTextBkColor(night ? kNightBack : kDayBack);
    list.SetTextColor(night ? kNightText : kDayText);
    list.Invalidate();
}

bool CGeodeticView::LoadCoordinateFile()
{
    CFileDialog dialog(TRUE, "csv", nullptr, OFN_HIDEREADONLY | OFN_EXPLORER,
                       "Co-ordinate Files (*.csv)|*.csv|Text Files (*.txt)|*.txt|All Files (*.*)|*.*||",
                       this);
    dialog.m_ofn.lpstrTitle = "Co-ordinate Files";
    // Co-ordinate files live in the data folder: the dialog starts there.
    CString folder;
    // When no data folder is found, the dialog opens in its default folder.
    if (FindMyDataFolder(folder, nullptr))
        dialog.m_ofn.lpstrInitialDir = folder;
    if (dialog.DoModal() != IDOK)
        return false;
    // True means a file was chosen, not that it loaded without problems.
    LoadCoordinateFile(dialog.GetPathName());
    return true;
}

CStringArray* CGeodeticView::SheetHeading(CStringArray& lines) const
{
    // A printed sheet leaves the screen: it says what file it came from, on which grid and
    // spheroid its co-ordinates are, and when it was printed; a blank line sets the table off.
    lines.RemoveAll();
    const int slash = m_DataFilePath.ReverseFind('\\');
    // ReverseFind gives -1 when there is no backslash, so Mid(0) keeps the whole path;
    // "C:\data\pts.csv" gives "pts.csv".
    const CString file = m_DataFilePath.IsEmpty() ? CString("(not loaded from a file)") : m_DataFilePath.Mid(slash + 1);
    lines.Add(CString(kGeodeticSheetTitle) + ": " + file);
    CString grid;
    if (m_Sheet.m_pProjection)
        grid += "Projection " + m_Sheet.m_pProjection->m_Name;
    if (m_Sheet.m_pSpheroid)
        grid += (grid.IsEmpty() ? "" : ", ") + CString("spheroid ") + m_Sheet.m_pSpheroid->m_Name;
    const CString printed = COleDateTime::GetCurrentTime().Format("%d %b %Y %H:%M");
    // Each part is joined only when something precedes it; with neither projection nor spheroid
    // the line is just "printed 05 Mar 2024 14:30".
    grid += (grid.IsEmpty() ? "" : "; ") + CString("printed ") + printed;
    lines.Add(grid);
    lines.Add("");
    return &lines;
}

bool CGeodeticView::PrintSheet()
{
    CStringArray heading;
    ListPrintStyle style;
    style.titleLines = SheetHeading(heading);
    // Rows in the headings' weight: the light weight of a long list blurs on paper.
    style.rowWeight = style.headingWeight;
    // The heavier rows need room between them, or their letters run into the next row's.
    style.spacedRows = true;
    // The title falls back from the export name to the file's default name, then to the program's
    // title.
    const CString title = m_ExportName.IsEmpty() ? m_DefaultName : m_ExportName;
    return PrintListWithDialog(GetListCtrl(), this, title.IsEmpty() ? CString(kGeodeticSheetTitle) : title, style,
                               m_SheetPrintLayout);
}

void CGeodeticView::LoadCoordinateFile(const char* path)
{
    m_DataFilePath = path;
    const int slash = m_DataFilePath.ReverseFind('\\');
    // With no backslash, slash is -1, so the folder is empty and the default name is the whole
    // path.
    m_ExportFolder = m_DataFilePath.Left(slash + 1);
    m_DefaultName = m_DataFilePath.Mid(slash + 1);
    const int dot = m_DefaultName.ReverseFind('.');
    // dot > 0, not >= 0, so a name such as ".csv" keeps its leading dot rather than becoming
    // empty.
    if (dot > 0)
        m_DefaultName = m_DefaultName.Left(dot);
    // The columns keep the kinds the user gave them last time: their headings come back.
    m_Sheet.ClearProblems();
    LoadCsv(m_DataFilePath);
    // The sheet's own title names the file the way desktop programs do: its name, then the
    // program's; the folder is the user's business and a Windows path reads as noise here.
    if (CFrameWnd* frame = GetParentFrame())
    {
        const CString name = m_DataFilePath.Mid(slash + 1);
        frame->SetWindowText(name.IsEmpty() ? CString(kGeodeticSheetTitle) : name + " - " + kGeodeticSheetTitle);
    }
    // Kinds are rescanned only when the file carried its own headings; otherwise the assignment
    // loaded from the settings file is applied as it stands.
    if (TakeHeadingLine())
        RescanHeadings();
    ApplyHeadings();
    ShowProblems();
}

bool CGeodeticView::TakeHeadingLine()
{
    // A file the sheet saved starts with its headings: that line names the columns and is no
    // row of data. It is told by holding the heading of a column kind or of a conversion's
    // output and no number.
    CListCtrl& list = GetListCtrl();
    if (list.GetItemCount() == 0)
        return false;
    const int columns = GetColumnCount(list);
    bool named = false;
    for (int c = 0; c < columns; ++c)
    {
        const CString text = list.GetItemText(0, c);
        double number = 0.0;
        // A single cell that reads as a whole number makes the line data, even when other cells
        // look like headings.
        if (CCellCheck::ReadWholeNumber(text, number))
            return false;
        for (int kind = 0; kind < COLUMN_KINDS && !named; ++kind)
            named = text.CompareNoCase(GetColumnHeading(kind)) == 0;
        for (int output = 0; output < OUTPUT_COLUMNS && !named; ++output)
            named = text == GetOutputHeading(output);
    }
    // Example: "Label,Lat DMS,Height" is taken as headings; "P1,51 30 00 N,12" is kept as data,
    // since no cell names a kind and "12" reads as a number.
    if (!named)
        return false;
    for (int c = 0; c < columns; ++c)
        SetHeadingText(list, c, list.GetItemText(0, c));
    // The heading row goes only after every cell was copied into the headings.
    list.DeleteItem(0);
    return true;
}

void CGeodeticView::OnLButtonDown(UINT nFlags, CPoint point)
{
    CListCtrl& list = GetListCtrl();
    int item = -1, column = -1;
    const bool onCell = HitTestListCell(list, point, item, column);
    // A click on the one selected row, as with any label, edits the cell clicked.
    const bool wasCurrent = onCell && list.GetSelectedCount() == 1 &&
                            (list.GetItemState(item, LVIS_SELECTED | LVIS_FOCUSED) ==
                             (LVIS_SELECTED | LVIS_FOCUSED));
    CMyListView::OnLButtonDown(nFlags, point);
    if (!onCell)
        return;
    // The clicked column is remembered for F2, even when no edit starts.
    m_nEditColumn = column;
    // Shift or Ctrl clicks change the selection only and never open an editor.
    if (wasCurrent && !(nFlags & (MK_SHIFT | MK_CONTROL)))
        EditCell(item, column);
}

void CGeodeticView::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    int item = -1, column = -1;
    if (HitTestListCell(GetListCtrl(), point, item, column) && !(nFlags & (MK_SHIFT | MK_CONTROL)))
    {
        m_nEditColumn = column;
        EditCell(item, column);
        return;
    }
    CMyListView::OnLButtonDblClk(nFlags, point);
}

void CGeodeticView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar == VK_F2)
    {
        const int item = GetListCtrl().GetNextItem(-1, LVNI_FOCUSED);
        // F2 edits the focused row in the column last clicked; EditCell rejects that column if it
        // has since gone.
        if (item >= 0)
            EditCell(item, m_nEditColumn);
        return;
    }
    CMyListView::OnKeyDown(nChar, nRepCnt, nFlags);
}

bool CGeodeticView::EditCell(int item, int column)
{
    CListCtrl& list = GetListCtrl();
    if (item < 0 || item >= list.GetItemCount() || column < 0 || column >= GetColumnCount(list))
        return false;
    // Only one cell editor may be open at a time; a second request is refused while one exists.
    if (m_CellEdit.GetSafeHwnd())
        return false;
    m_CellEdit.Setup(item, column, "", list.GetItemText(item, column));
    return m_CellEdit.Create(CMyListCtrl::EDIT_STYLE | WS_CHILD | WS_BORDER, GetListCellRect(list, column, item),
                             &list, 0) != FALSE;
}

void CGeodeticView::OnEndLabelEdit(NMHDR* pNMHDR, LRESULT* pResult)
{
    auto* info = reinterpret_cast<NMLVDISPINFO*>(pNMHDR);
    *pResult = 0;
    CListCtrl& list = GetListCtrl();
    const int row = info->item.iItem;
    const int column = info->item.iSubItem;
    // A null text means the edit was cancelled, so the cell is left as it was.
    if (row < 0 || row >= list.GetItemCount() || !info->item.pszText)
        return;
    const CString before = list.GetItemText(row, column);
    list.SetItemText(row, column, info->item.pszText);
    // A row is converted again only when its text changed in a column that feeds the conversions
    // and a conversion has already run; only then are widths refitted and problems shown.
    if (before != info->item.pszText && m_Sheet.IsInputColumn(column) && m_Sheet.RecomputeRow(list, row))
    {
        AutoSizeColumns(&list, false);
        ShowProblems();
    }
}

void CGeodeticView::OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult)
{
    NMLVCUSTOMDRAW* cd = SubItemPrePaint(pNMHDR, pResult);
    if (!cd)
        return;
    // Only a cell the last conversion refused is recoloured; other cells keep the list's own
    // colours.
    if (m_Sheet.IsMarked(static_cast<int>(cd->nmcd.dwItemSpec), cd->iSubItem))
    {
        cd->clrTextBk = m_bNight ? kNightRefusedBack : kDayRefusedBack;
        cd->clrText = m_bNight ? kNightRefusedText : kDayRefusedText;
    }
}

void CGeodeticView::ShowProblems()
{
    // Invalidating makes custom draw repaint the marks, which may have been added or cleared.
    GetListCtrl().Invalidate();
    auto* frame = dynamic_cast<CMainFrame*>(GetParentFrame());
    if (frame && frame->m_wndStatusBar.GetSafeHwnd())
        frame->m_wndStatusBar.SetPaneText(0, m_Sheet.DescribeProblems());
}

void CGeodeticView::OnRightClick(NMHDR* pNMHDR, LRESULT* pResult)
{
    auto* activate = reinterpret_cast<NMITEMACTIVATE*>(pNMHDR);
    CPoint at(activate->ptAction.x, activate->ptAction.y);
    GetListCtrl().ClientToScreen(&at);
    OnBodyMenu(at);
    *pResult = 0;
}

void CGeodeticView::OnHeadingMenu(int column, CPoint screen)
{
    CListCtrl& list = GetListCtrl();
    CPopupMenu menu(kDayBack);
    if (!menu.CreatePopupMenu())
        return;
    // Each kind's command id is IDM_HEADING_KIND plus its kind number, which DoHeadingCommand maps
    // back.
    const auto kind = [&menu](int first, int last) {
        for (int k = first; k <= last; ++k)
            menu.AppendMenu(MF_STRING, IDM_HEADING_KIND + k, GetColumnMenuLabel(k));
    };
    AddTitle(menu, "Text");
    kind(COLUMN_LABEL, COLUMN_LABEL);
    AddTitle(menu, "Input Grid");
    kind(COLUMN_EASTING, COLUMN_NORTHING);
    AddTitle(menu, "Input Latitude");
    kind(COLUMN_LAT_DMS, COLUMN_LAT_NMEA);
    AddTitle(menu, "Input Longitude");
    kind(COLUMN_LON_DMS, COLUMN_LON_NMEA);
    AddTitle(menu, "Input Elevation");
    kind(COLUMN_HEIGHT, COLUMN_HEIGHT);
    AddTitle(menu, "Header Assignments");
    menu.AppendMenu(MF_STRING, IDM_HEADING_CLEAR, "Clear");
    // Deleting and inserting columns are offered only when the list holds rows.
    if (list.GetItemCount() > 0)
    {
        AddTitle(menu, "Columns");
        menu.AppendMenu(MF_STRING, IDM_HEADING_DELETE_COLUMN, "Delete");
        menu.AppendMenu(MF_STRING, IDM_HEADING_INSERT_COLUMN, "Insert");
    }
    const UINT command =
        (UINT)menu.TrackPopupMenu(TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_LEFTALIGN, screen.x, screen.y, this);
    DoHeadingCommand(column, command);
}

void CGeodeticView::DoHeadingCommand(int column, UINT command)
{
    CListCtrl& list = GetListCtrl();
    // Ids IDM_HEADING_KIND to IDM_HEADING_KIND + 15 map to kinds 0 to 15; a command matching no
    // branch does nothing.
    if (command >= (UINT)IDM_HEADING_KIND && command < (UINT)(IDM_HEADING_KIND + COLUMN_KINDS))
        m_Sheet.SetColumnKind(list, column, (int)(command - IDM_HEADING_KIND));
    else if (command == IDM_HEADING_CLEAR)
        m_Sheet.ClearHeading(list, column);
    else if (command == IDM_HEADING_DELETE_COLUMN)
        m_Sheet.DeleteColumn(list, column);
    else if (command == IDM_HEADING_INSERT_COLUMN)
        m_Sheet.InsertColumn(list, column);
}

void CGeodeticView::OnBodyMenu(CPoint screen)
{
    CListCtrl& list = GetListCtrl();
    CPopupMenu menu(kDayBack);
    if (!menu.CreatePopupMenu())
        return;
    AddTitle(menu, "Import Data");
    menu.AppendMenu(MF_STRING, IDM_SHEET_LOAD_CSV, "Load CSV File");

    const bool grid = m_Sheet.HasGridInput();
    const bool geographical = m_Sheet.HasGeographicalInput();
    if (grid || geographical)
    {
        AddTitle(menu, "Co-ordinate Conversation");
        if (grid)
            menu.AppendMenu(MF_STRING, CONVERT_GRID_TO_GEOGRAPHICALS, "Grid to Geographicals");
        if (geographical)
            menu.AppendMenu(MF_STRING, CONVERT_GEOGRAPHICALS_TO_GRID, "Geographicals to Grid");
    }
    // Grid datum shifts need grid input and a datum grid that differs from the working grid;
    // geographical shifts need geographical input and a datum.
    const bool gridShift = grid && m_Sheet.DatumProjectionDiffers();
    const bool geographicalShift = geographical && m_Sheet.m_pDatum != nullptr;
    if (gridShift || geographicalShift)
    {
        AddTitle(menu, "Datum Shift");
        if (gridShift)
            for (int conversion : {CONVERT_DATUM_GRID_FORWARD, CONVERT_DATUM_GRID_REVERSE})
                menu.AppendMenu(MF_STRING, conversion, m_Sheet.GetConversionLabel(conversion));
        if (geographicalShift)
            for (int conversion : {CONVERT_DATUM_GEOG_FORWARD, CONVERT_DATUM_GEOG_REVERSE})
                menu.AppendMenu(MF_STRING, conversion, m_Sheet.GetConversionLabel(conversion));
    }
    // Removing and exporting data are offered only when there are rows; removing also needs a
    // selection, and its label follows the count.
    if (list.GetItemCount() > 0)
    {
        const int selected = list.GetSelectedCount();
        if (selected > 0)
        {
            AddTitle(menu, "Remove Data");
            menu.AppendMenu(MF_STRING, IDM_SHEET_DELETE_ROWS,
                            selected == 1 ? "Delete Row" : "Delete Selected Rows");
        }
        AddTitle(menu, "Export Data");
        menu.AppendMenu(MF_STRING, IDM_SHEET_SAVE_CSV, "Save to CSV");
        menu.AppendMenu(MF_STRING, IDM_SHEET_SAVE_EXCEL, "Save to Excel");
        menu.AppendMenu(MF_STRING, IDM_SHEET_PRINT, "Print");
    }
    const UINT command =
        (UINT)menu.TrackPopupMenu(TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_LEFTALIGN, screen.x, screen.y, this);
    DoBodyCommand(command);
}

void CGeodeticView::DoBodyCommand(UINT command)
{
    CListCtrl& list = GetListCtrl();
    switch (command)
    {
    case IDM_SHEET_LOAD_CSV:
        LoadCoordinateFile();
        break;
    case CONVERT_GRID_TO_GEOGRAPHICALS:
    case CONVERT_GEOGRAPHICALS_TO_GRID:
    case CONVERT_DATUM_GRID_FORWARD:
    case CONVERT_DATUM_GRID_REVERSE:
    case CONVERT_DATUM_GEOG_FORWARD:
    case CONVERT_DATUM_GEOG_REVERSE:
        // Problems are shown even when Convert returns false, so the status bar and marks always
        // match the sheet's list.
        m_Sheet.Convert(list, (int)command);
        ShowProblems();
        break;
    case IDM_SHEET_DELETE_ROWS:
        m_Sheet.DeleteSelectedRows(list);
        ShowProblems();
        break;
    case IDM_SHEET_SAVE_CSV:
        SaveToCsv();
        break;
    case IDM_SHEET_SAVE_EXCEL:
        SaveToExcel();
        break;
    case IDM_SHEET_PRINT:
        PrintSheet();
        break;
    // A command matching no case, such as a dismissed menu's result, does nothing.
    default:
        break;
    }
}
