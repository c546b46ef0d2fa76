/*
 * Runs the modal dialog that maps each field of an import definition to a source column. DoModal
 * refuses a definition with too few fields. DoDataExchange binds the shared controls, one combo
 * per field and, for a workbook, the sheet edit and picture; OnInitDialog then fills them from
 * m_pImport. OnSelectFile replaces the path at once and marks it typed. OnOK writes each chosen
 * column and the sheet name back and marks every shown value typed before closing. m_pImport must
 * be set before DoModal, and m_Look.fieldCount bounds every per-field loop.
 */
#include "acoustic/selectors/ColumnSelector.h"

#include "calibration/DateFolders.h"
#include "foundation/FilePath.h"
#include "foundation/ListCtrlImport.h"
#include "outside/notifex/Notifex.h"
#include "platform/ui/FileDialog.h"

IMPLEMENT_DYNAMIC(CColumnSelector, CColourDialogEx)

BEGIN_MESSAGE_MAP(CColumnSelector, CColourDialogEx)
ON_BN_CLICKED(IDC_SELECTOR_SELECT_FILE, &CColumnSelector::OnSelectFile)
END_MESSAGE_MAP()

CColumnSelector::CColumnSelector(UINT nIDTemplate, const COLUMN_SELECTOR_LOOK& look, CWnd* pParent)
    : CColourDialogEx((RegisterSelectorResources(), nIDTemplate), pParent), m_Look(look)
{
}

INT_PTR CColumnSelector::DoModal()
{
    // Checked before the base DoModal creates any window, because every later per-field loop calls
    // GetAt or SetColumn up to fieldCount, which a shorter definition cannot serve.
    if (!m_pImport || m_pImport->GetSize() < m_Look.fieldCount)
    {
        CString text;
        if (m_pImport)
            text.Format("The import \"%s\" holds %d fields where %d are needed; its columns cannot be chosen.",
                        m_pImport->m_SettingsName.GetString(), static_cast<int>(m_pImport->GetSize()),
                        m_Look.fieldCount);
        else
            text = "No import is given; its columns cannot be chosen.";
        ErrorMessage(text);
        return IDCANCEL;
    }
    return CColourDialogEx::DoModal();
}

void CColumnSelector::DoDataExchange(CDataExchange* pDX)
{
    CColourDialogEx::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SELECTOR_FOLDER, m_Folder);
    DDX_Control(pDX, IDC_SELECTOR_FILE_NAME, m_FileName);
    DDX_Control(pDX, IDC_SELECTOR_SELECT_FILE, m_SelectFile);
    DDX_Control(pDX, IDOK, m_OK);
    DDX_Control(pDX, IDCANCEL, m_Cancel);
    // Only the first fieldCount combos are bound; the rest of m_Columns stay unattached, so
    // per-field code must keep to this bound.
    for (int i = 0; i < m_Look.fieldCount; ++i)
        DDX_Control(pDX, IDC_SELECTOR_COLUMN_0 + i, m_Columns[i]);
    // Only the workbook templates hold the sheet edit and picture ids; the CSV templates have no
    // such controls to bind.
    if (IsWorkbook())
    {
        DDX_Control(pDX, IDC_SELECTOR_SHEET_NAME, m_SheetName);
        DDX_Control(pDX, IDC_SELECTOR_PICTURE, m_Picture);
    }
}

BOOL CColumnSelector::OnInitDialog()
{
    // The base runs DoDataExchange, so the controls are bound before ShowFile and ShowColumn write
    // to them.
    CColourDialogEx::OnInitDialog();
    ShowFile();
    for (int i = 0; i < m_Look.fieldCount; ++i)
        ShowColumn(i);
    if (IsWorkbook())
    {
        m_SheetName.SetWindowText(m_pImport->m_SpreadsheetName);
        m_Picture.SetBitmapID(IDB_SELECTOR_SHEET_NAME);
        m_Picture.Invalidate();
    }
    return TRUE;
}

void CColumnSelector::ShowFile()
{
    // A path the definition lost is the documents folder held in its place, no file of the
    // user's.
    const bool lost = m_pImport->IsLost(CListCtrlImport::SETTING_FULL_PATH);
    m_Folder.SetWindowText(lost ? CString("Not set") : GetFilePathFolder(m_pImport->m_FullPath));
    m_FileName.SetWindowText(lost ? CString() : GetFileNameFromPath(m_pImport->m_FullPath));
}

void CColumnSelector::ShowColumn(int field)
{
    m_Columns[field].SetColumn(m_pImport->GetAt(field).Column, m_Look.listKind);
}

int CColumnSelector::ChosenColumn(int field)
{
    CExcelColumnComboBox& combo = m_Columns[field];
    const int picked = combo.GetCurSel();
    // Index 0 is not a column here: an enabled combo's entry n gives column n - 1, so index 3
    // gives column 2.
    if (combo.IsWindowEnabled() && picked > 0)
        return picked - 1;
    // A column past the list's last entry shows nothing selected: the user has not chosen to
    // skip it, so it is kept rather than turned into a skipped field.
    if (combo.IsWindowEnabled() && picked == CB_ERR && combo.m_Column >= 0)
        return combo.m_Column;
    // Disabled combos and index 0 both land here; a last column of 3 becomes -(3 + 2) = -5, while
    // a field already at -1 stays -1.
    return SkippedColumn(combo.m_Column);
}

void CColumnSelector::OnOK()
{
    for (int i = 0; i < m_Look.fieldCount; ++i)
        m_pImport->SetColumn(i, ChosenColumn(i));
    if (IsWorkbook())
        m_SheetName.GetWindowText(m_pImport->m_SpreadsheetName);
    // Marked before the base OnOK closes the dialog, so the caller's later save treats every shown
    // value as typed.
    NoteShownTyped();
    CColourDialogEx::OnOK();
}

void CColumnSelector::NoteShownTyped()
{
    // The form is the user's whole, the columns shown as they stood included: the next save
    // writes them even where the definition had lost them.
    for (int i = 0; i < m_Look.fieldCount; ++i)
        m_pImport->NoteTyped(CListCtrlImport::SETTING_COLUMN, i);
    if (IsWorkbook())
        m_pImport->NoteTyped(CListCtrlImport::SETTING_SHEET);
}

void CColumnSelector::OnSelectFile()
{
    // Opens at the current path, and OFN_FILEMUSTEXIST lets only an existing file come back.
    CFileDialog dialog(TRUE, "CSV", m_pImport->m_FullPath, OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_HIDEREADONLY,
                       m_Look.filter, this);
    dialog.m_ofn.lpstrTitle = m_Look.fileTitle;
    if (dialog.DoModal() != IDOK)
        return;
    const CString path = dialog.GetPathName();
    if (path.IsEmpty())
        return;
    // The path changes in the definition now, not on OK, so a later Cancel does not undo it.
    m_pImport->m_FullPath = path;
    m_pImport->NoteTyped(CListCtrlImport::SETTING_FULL_PATH);
    ShowFile();
}
