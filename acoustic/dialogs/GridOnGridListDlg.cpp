/*
 * Shows each point pair of the grid-on-grid object in a resizable list. OnInitDialog builds the
 * list and writes the four observed columns once, then Refresh solves the object and fills the
 * computed and O-C columns. OnListRightClick builds the right-click menu and RunMenuEntry carries
 * out the pick: it changes the object's model or a flag, saves it and calls Refresh again, or goes
 * on to Export or PrintList. m_bSolved, set by each Refresh, decides whether computed figures or
 * "n/a" are shown and printed.
 */
#include "acoustic/dialogs/GridOnGridListDlg.h"

#include "acoustic/dialogs/GridOnGridSolution.h"
#include "calibration/DateFolders.h"
#include "calibration/GridOnGrid.h"
#include "foundation/ListOutput.h"
#include "outside/notifex/Notifex.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/Menu.h"

#include <vector>

namespace
{
// WS_THICKFRAME and WS_MAXIMIZEBOX let the user resize the dialog; OnSize then stretches the list
// over the whole client area.
constexpr DWORD kListDialogStyle =
    DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MAXIMIZEBOX;
// The list is made in OnInitDialog to fill the client area.
const DLGITEM_TABLE kListItems[] = {
    {DLGI_LTEXT, IDC_STATIC, "", 0, 0, 0, 0},
};
// The template behind IDD_ACOUSTIC_GOG_LIST: 421 by 239 dialog units in 8-point MS Shell Dlg,
// holding only the empty text item above.
const DLGTEMPLATE_TABLE kListTemplate = {IDD_ACOUSTIC_GOG_LIST,
                                         "Grid on Grid Quality Control",
                                         "MS Shell Dlg",
                                         8,
                                         0,
                                         0,
                                         421,
                                         239,
                                         kListDialogStyle,
                                         0,
                                         kListItems,
                                         AFX_DLGITEM_COUNT(kListItems)};

// One heading per list column, in column order. Columns 0 to 3 are written from the pairs in
// OnInitDialog and 4 to 7 by Refresh; the line breaks give multi-line headings.
const char* const kQualityHeadings[8] = {"Easting\n(System A)",
                                         "Northing\n(System A)",
                                         "Observed\nEasting\n(System B)",
                                         "Observed\nNorthing\n(System B)",
                                         "Computed\nEasting\n(System B)",
                                         "Computed\nNorthing\n(System B)",
                                         "O-C\nEasting\n(System B)",
                                         "O-C\nNorthing\n(System B)"};
// The style passed with every error message this dialog shows.
const unsigned kQualityErrorStyle = 0x300010;
} // namespace

IMPLEMENT_DYNAMIC(CGridOnGridListDlg, CColourDialogEx)

BEGIN_MESSAGE_MAP(CGridOnGridListDlg, CColourDialogEx)
ON_WM_SIZE()
ON_NOTIFY(NM_RCLICK, IDC_GOG_LIST, &CGridOnGridListDlg::OnListRightClick)
END_MESSAGE_MAP()

CGridOnGridListDlg::CGridOnGridListDlg(CWnd* pParent) : CColourDialogEx(IDD_ACOUSTIC_GOG_LIST, pParent)
{
    // The base was given IDD_ACOUSTIC_GOG_LIST, so kListTemplate is registered here, before any
    // window is made from that ID.
    AfxRegisterDialogTemplate(&kListTemplate);
}

BOOL CGridOnGridListDlg::OnInitDialog()
{
    CColourDialogEx::OnInitDialog();
    CRect client;
    GetClientRect(&client);
    // The list takes the client rectangle as it is now; OnSize keeps it matched afterwards.
    m_List.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT, client, this, IDC_GOG_LIST);
    m_List.SetExtendedStyle(m_List.GetExtendedStyle() | LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
    CStringArray headings;
    for (const char* heading : kQualityHeadings)
        headings.Add(heading);
    m_List.AddColumns(headings, LVCFMT_CENTER);
    // With no object the list keeps its headings but no rows, and Refresh returns at once.
    if (m_pGridOnGrid != nullptr)
    {
        const int count = static_cast<int>(m_pGridOnGrid->GetSize());
        for (int row = 0; row < count; ++row)
        {
            const GridOnGridDef& pair = m_pGridOnGrid->GetAt(row);
            // Rows are added only here, so a later change to the object's pair count adds or
            // removes no rows. Refresh rewrites columns 4 to 7 only.
            m_List.InsertItem(row, FormatFigure("%.2lf", pair.EastingA));
            m_List.SetItemText(row, 1, FormatFigure("%.2lf", pair.NorthingA));
            m_List.SetItemText(row, 2, FormatFigure("%.2lf", pair.EastingB));
            m_List.SetItemText(row, 3, FormatFigure("%.2lf", pair.NorthingB));
        }
    }
    // Fills the computed columns for the model the object holds when the dialog opens.
    Refresh();
    return TRUE;
}

void CGridOnGridListDlg::Refresh()
{
    // Called before OnInitDialog has made the list, or with no object, this does nothing, not even
    // a solve.
    if (m_pGridOnGrid == nullptr || m_List.GetSafeHwnd() == nullptr)
        return;
    // Re-solves for the current model and flags before any figure is written, so the columns and
    // m_bSolved follow the latest menu choice.
    m_bSolved = m_pGridOnGrid->Compute();
    // The smaller of the row count and the pair count, so neither the list nor the object is read
    // past its end.
    const int count = m_List.GetItemCount() < m_pGridOnGrid->GetSize() ? m_List.GetItemCount()
                                                                        : static_cast<int>(m_pGridOnGrid->GetSize());
    // Redraw is held off while the rows change and is restored before the columns are sized.
    m_List.SetRedraw(FALSE);
    for (int row = 0; row < count; ++row)
    {
        const GridOnGridDef& pair = m_pGridOnGrid->GetAt(row);
        double eastingB = 0.0, northingB = 0.0;
        // The computed point is worked out even when unsolved, but then only "n/a" is shown.
        GridOnGridAToB(*m_pGridOnGrid, pair.EastingA, pair.NorthingA, eastingB, northingB);
        // Without a solution of this model the object's old figures would pass for its own.
        m_List.SetItemText(row, 4, m_bSolved ? FormatFigure("%.2lf", eastingB) : CString("n/a"));
        m_List.SetItemText(row, 5, m_bSolved ? FormatFigure("%.2lf", northingB) : CString("n/a"));
        // O-C is observed minus computed: an observed easting of 1000.25 against a computed
        // 1000.10 shows 0.15.
        m_List.SetItemText(row, 6,
                           m_bSolved ? FormatFigure("%.2lf", pair.EastingB - eastingB) : CString("n/a"));
        m_List.SetItemText(row, 7,
                           m_bSolved ? FormatFigure("%.2lf", pair.NorthingB - northingB) : CString("n/a"));
    }
    m_List.SetRedraw(TRUE);
    m_List.AutoSizeColumns();
}

void CGridOnGridListDlg::OnSize(UINT nType, int cx, int cy)
{
    CColourDialogEx::OnSize(nType, cx, cy);
    // WM_SIZE can arrive before OnInitDialog has created the list.
    if (m_List.GetSafeHwnd() == nullptr)
        return;
    // The list fills the client area from its top-left corner.
    m_List.MoveWindow(0, 0, cx, cy);
    m_List.AutoSizeColumns();
}

void CGridOnGridListDlg::OnListRightClick(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    // Without an object there is nothing to tick or change, so no menu appears.
    if (m_pGridOnGrid == nullptr)
        return;
    CMenu menu;
    if (!menu.CreatePopupMenu())
        return;
    // An entry is ticked when the object currently holds that choice, so for a scale mode of 0, 1
    // or 2 exactly one of the three model entries is ticked.
    const auto checked = [](bool on) { return MF_STRING | (on ? MF_CHECKED : MF_UNCHECKED); };
    menu.AppendMenu(checked(m_pGridOnGrid->m_ScaleMode == GRID_SCALE_NONE), ID_GOG_QC_MODEL_NONE,
                    "Scale Factor = 1.0");
    menu.AppendMenu(checked(m_pGridOnGrid->m_ScaleMode == GRID_SCALE_SINGLE), ID_GOG_QC_MODEL_SINGLE,
                    "Single Scale Factor");
    menu.AppendMenu(checked(m_pGridOnGrid->m_ScaleMode == GRID_SCALE_PER_AXIS), ID_GOG_QC_MODEL_PER_AXIS,
                    "Scale Factor for Easting and Northing");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(checked(m_pGridOnGrid->m_Rotation != 0), ID_GOG_QC_ROTATION, "Roration");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(checked(m_pGridOnGrid->m_Shift != 0), ID_GOG_QC_SHIFT, "Coordinate Shift");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, ID_GOG_QC_EXPORT_EXCEL, "Export EXCEL");
    menu.AppendMenu(MF_STRING, ID_GOG_QC_EXPORT_CSV, "Export CSV");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, ID_GOG_QC_PRINT, "Print");
    CPoint cursor;
    GetCursorPos(&cursor);
    // TPM_RETURNCMD makes the menu return the chosen ID instead of sending a command message; 0
    // means the menu was dismissed.
    const UINT chosen = static_cast<UINT>(
        menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, cursor.x, cursor.y, this));
    // The pick takes the same path as a caller of the public RunMenuEntry.
    if (chosen != 0)
        RunMenuEntry(chosen);
}

void CGridOnGridListDlg::RunMenuEntry(UINT nID)
{
    if (m_pGridOnGrid == nullptr)
        return;
    // An empty list refuses every entry, including the model and flag changes, with one error
    // message.
    if (m_List.GetItemCount() == 0)
    {
        ErrorMessage("No Data in Table", nullptr, kQualityErrorStyle);
        return;
    }
    switch (nID)
    {
    case ID_GOG_QC_MODEL_NONE:
    case ID_GOG_QC_MODEL_SINGLE:
    case ID_GOG_QC_MODEL_PER_AXIS:
        // The three model IDs are consecutive, so the offset is the scale mode:
        // ID_GOG_QC_MODEL_PER_AXIS minus ID_GOG_QC_MODEL_NONE gives 2.
        m_pGridOnGrid->m_ScaleMode = static_cast<int>(nID - ID_GOG_QC_MODEL_NONE);
        m_pGridOnGrid->NoteTyped("Scale Mode");
        // The choice is saved before re-solving. A failed save is reported through
        // m_SettingsSaveFailure, and the change still stays in the object and is re-solved and
        // shown.
        SaveGridOnGridChoice(*m_pGridOnGrid, m_SettingsSaveFailure, this);
        Refresh();
        break;
    case ID_GOG_QC_ROTATION:
        // A toggle: any nonzero value becomes 0, and 0 becomes 1.
        m_pGridOnGrid->m_Rotation = m_pGridOnGrid->m_Rotation ? 0 : 1;
        m_pGridOnGrid->NoteTyped("Rotation");
        SaveGridOnGridChoice(*m_pGridOnGrid, m_SettingsSaveFailure, this);
        Refresh();
        break;
    case ID_GOG_QC_SHIFT:
        m_pGridOnGrid->m_Shift = m_pGridOnGrid->m_Shift ? 0 : 1;
        m_pGridOnGrid->NoteTyped("Shift");
        SaveGridOnGridChoice(*m_pGridOnGrid, m_SettingsSaveFailure, this);
        Refresh();
        break;
    case ID_GOG_QC_EXPORT_EXCEL: Export(true); break;
    case ID_GOG_QC_EXPORT_CSV: Export(false); break;
    case ID_GOG_QC_PRINT: PrintList(); break;
    default: break;
    }
}

void CGridOnGridListDlg::Export(bool excel)
{
    // The object's name text is never set here: a file named by it alone would be ".CSV".
    // The user names the file, in the "Surveyor" folder unless they go elsewhere.
    const CString folder = GetMyDocumentsFolder("Surveyor");
    // The extension is given without its dot; the file dialog adds it when the typed name has
    // none.
    const char* extension = excel ? "XLS" : "CSV";
    const char* filter = excel ? "Excel Workbook (*.xls)|*.xls|All Files (*.*)|*.*||"
                               : "CSV File (*.csv)|*.csv|All Files (*.*)|*.*||";
    // OFN_OVERWRITEPROMPT asks before an existing file is replaced; the suggested name is "Grid On
    // Grid".
    CFileDialog dialog(FALSE, extension, "Grid On Grid", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter, this);
    dialog.m_ofn.lpstrInitialDir = folder;
    if (dialog.DoModal() != IDOK)
        return;
    CString chosenFolder = dialog.GetFolderPath();
    // m_ExportFolder gets one trailing backslash, added only when the path lacks it; an empty path
    // is left empty.
    if (!chosenFolder.IsEmpty() && chosenFolder.Right(1) != "\\")
        chosenFolder += '\\';
    m_List.m_ExportFolder = chosenFolder;
    // Only the title, without folder or extension, goes to the export call; the folder travels
    // through m_ExportFolder.
    const CString name = dialog.GetFileTitle();
    const bool written = excel ? m_List.ExportExcel(name) : m_List.ExportCsv(name);
    // On failure the user sees the list's own m_ExportError text.
    if (!written)
        ErrorMessage(m_List.m_ExportError, nullptr, kQualityErrorStyle);
}

void CGridOnGridListDlg::PrintList()
{
    CStringArray header;
    // PrintList is reached only through RunMenuEntry, which has already returned on a null object.
    m_pGridOnGrid->GetReport(header);
    if (!m_bSolved)
    {
        // The object still holds the figures of the model before: none of them belong here.
        header.RemoveAll();
        header.Add("Not solved: the points cannot fix this model (too few or badly placed).");
    }
    ListPrintStyle style;
    // The weights are fixed: title 700, headings 600, rows 500. The report lines, or the single
    // not-solved line, print as the title lines.
    style.fitFont = false;
    style.titleWeight = 700;
    style.headingWeight = 600;
    style.rowWeight = 500;
    style.titleLines = &header;
    ListPrintLayout layout;
    // An empty name text falls back to "Grid On Grid" as the print title.
    const CString title = m_pGridOnGrid->m_Text.IsEmpty() ? CString("Grid On Grid") : m_pGridOnGrid->m_Text;
    PrintListWithDialog(m_List, this, title, style, layout);
}
