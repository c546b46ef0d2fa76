/*
 * Lets the user choose a pipeline listing file and which of its columns hold KP, easting, northing
 * and depth, all held in m_Import. It shows the file's first record in four coloured sample boxes
 * and writes a thinned copy beside the file. OnInitDialog declares the four fields, loads the
 * saved settings and fills the combos. Each column or skip-lines change updates m_Import, marks
 * that setting as typed and refreshes the sample. Settings are saved after a file is chosen and on
 * OK. OnThinData streams the records, keeping the first, the last and each point needed to hold
 * the line within the tolerance.
 */
#include "featureui/dialogs/PipelineDlg.h"

#include "featureui/dialogs/ShapeFileSelectorResources.h"
#include "foundation/ConfigFile.h"
#include "foundation/FilePath.h"
#include "foundation/Geometry.h"
#include "outside/notifex/Notifex.h"
#include "platform/ui/FileDialog.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace
{
UINT PipelineTemplate()
{
    RegisterShapeFileTemplates();
    return IDD_PIPELINE;
}

constexpr COLORREF kSampleBackground = 0x99FFFF;
// Ordered as the import fields are added in OnInitDialog, so box i shows value i of a record.
const int kSampleBoxes[] = {IDC_PIPELINE_SAMPLE_KP, IDC_PIPELINE_SAMPLE_EASTING, IDC_PIPELINE_SAMPLE_NORTHING,
                            IDC_PIPELINE_SAMPLE_DEPTH};
constexpr int kFieldCount = 4;

struct ThinPoint
{
    double e;
    double n;
};

ThinPoint PointOf(const CStringArray& fields)
{
    // Takes a record's second and third values as easting and northing; atof yields 0 for text
    // that is not a number.
    return ThinPoint{std::atof(fields[1]), std::atof(fields[2])};
}

void WriteRecord(CConfigFile& out, const CStringArray& fields)
{
    out.WriteString(JoinImportFields(fields) + "\n");
}
} // namespace

IMPLEMENT_DYNAMIC(CPipelineDlg, CColourDialogEx)

BEGIN_MESSAGE_MAP(CPipelineDlg, CColourDialogEx)
ON_CBN_SELCHANGE(IDC_PIPELINE_KP, &CPipelineDlg::OnSelchangeKp)
ON_CBN_SELCHANGE(IDC_PIPELINE_EASTING, &CPipelineDlg::OnSelchangeEasting)
ON_CBN_SELCHANGE(IDC_PIPELINE_NORTHING, &CPipelineDlg::OnSelchangeNorthing)
ON_CBN_SELCHANGE(IDC_PIPELINE_DEPTH, &CPipelineDlg::OnSelchangeDepth)
ON_WM_CTLCOLOR()
ON_WM_DESTROY()
ON_BN_CLICKED(IDC_PIPELINE_THIN, &CPipelineDlg::OnThinData)
ON_BN_CLICKED(IDC_PIPELINE_SELECT_FILE, &CPipelineDlg::OnBnClickedSelectFile)
ON_CBN_SELCHANGE(IDC_PIPELINE_SKIP_LINES, &CPipelineDlg::OnSelchangeSkipLinesCombo)
END_MESSAGE_MAP()

CPipelineDlg::CPipelineDlg(CWnd* pParent) : CColourDialogEx(PipelineTemplate(), pParent)
{
    // Created once here, returned for the sample boxes by OnCtlColor, and deleted in OnDestroy.
    m_SampleBrush.CreateSolidBrush(kSampleBackground);
}

CString CPipelineDlg::ThinnedFileName(const char* inputPath)
{
    CString folder, title, extension;
    SplitFilePath(inputPath, folder, title, extension);
    CString name;
    name.Format("%s%s_thinned.%s", static_cast<LPCSTR>(folder), static_cast<LPCSTR>(title),
                static_cast<LPCSTR>(extension));
    return name;
}

void CPipelineDlg::DoDataExchange(CDataExchange* pDX)
{
    CColourDialogEx::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PIPELINE_TOLERANCE, m_ToleranceEdit);
    DDX_Control(pDX, IDC_PIPELINE_PROGRESS, m_Progress);
    DDX_Control(pDX, IDC_PIPELINE_NORTHING, m_NorthingCombo);
    DDX_Control(pDX, IDC_PIPELINE_KP, m_KpCombo);
    DDX_Control(pDX, IDC_PIPELINE_EASTING, m_EastingCombo);
    DDX_Control(pDX, IDC_PIPELINE_DEPTH, m_DepthCombo);
    DDX_Control(pDX, IDC_PIPELINE_SKIP_LINES, m_SkipLines);
    DDX_Control(pDX, IDOK, m_OK);
    DDX_Control(pDX, IDC_PIPELINE_THIN, m_Thin);
    DDX_Control(pDX, IDC_PIPELINE_SELECT_FILE, m_SelectFile);
}

BOOL CPipelineDlg::OnInitDialog()
{
    CColourDialogEx::OnInitDialog();
    m_Progress.ShowWindow(SW_HIDE);
    m_ToleranceEdit.SetFormat(2, 6, 3);
    m_ToleranceEdit.SetValue(m_Tolerance);

    // The fields are declared before LoadSettings so the loaded columns attach to them. Their
    // order fixes the indices 0 to 3 used by the combos, ColumnChanged and the sample.
    m_Import.RemoveAll();
    m_Import.AddField("KP");
    m_Import.AddField("Easting");
    m_Import.AddField("Northing");
    m_Import.AddField("Depth");
    m_Import.LoadSettings();
    ShowPath();
    // Returning here leaves the combos and the skip-lines list unset and shows no sample.
    if (m_Import.GetSize() < kFieldCount)
    {
        WarningMessage("The pipeline import settings hold fewer than four columns.", this);
        return TRUE;
    }
    m_KpCombo.SetColumn(m_Import[0].Column);
    m_EastingCombo.SetColumn(m_Import[1].Column);
    m_NorthingCombo.SetColumn(m_Import[2].Column);
    m_DepthCombo.SetColumn(m_Import[3].Column);

    // The entries 0 to 20 are added in order, so an entry's index equals the line count it shows.
    // A stored count outside that range selects nothing.
    for (int i = 0; i <= 20; ++i)
    {
        CString text;
        text.Format("%d", i);
        m_SkipLines.AddString(text);
    }
    // A count the settings lost shows none: 0 held in its place is no count of the user's.
    m_SkipLines.SetCurSel(m_Import.IsLost(CListCtrlImport::SETTING_SKIP_LINES) ? -1 : m_Import.m_SkipNoLines);
    Sample();
    return TRUE;
}

void CPipelineDlg::ShowPath()
{
    // A path the settings lost is the documents folder held in its place, no listing of the
    // user's.
    if (m_Import.IsLost(CListCtrlImport::SETTING_FULL_PATH))
    {
        SetDlgItemText(IDC_PIPELINE_FOLDER, "Not set");
        SetDlgItemText(IDC_PIPELINE_FILE_NAME, "");
        return;
    }
    SetDlgItemText(IDC_PIPELINE_FOLDER, GetFilePathFolder(m_Import.m_FullPath));
    // With no backslash, ReverseFind gives -1 and the whole path is shown as the file name.
    const int slash = m_Import.m_FullPath.ReverseFind('\\');
    SetDlgItemText(IDC_PIPELINE_FILE_NAME, m_Import.m_FullPath.Mid(slash + 1));
}

void CPipelineDlg::ShowCounts(int total, int used)
{
    CString text;
    text.Format("%d", total);
    SetDlgItemText(IDC_PIPELINE_TOTAL, text);
    // The percentage is guarded against a zero total; 50 of 200 shows "50 (25.0%)". The percent
    // sign goes in through %c.
    text.Format("%d (%.1lf%c)", used, total > 0 ? used * 100.0 / total : 0.0, '%');
    SetDlgItemText(IDC_PIPELINE_USED, text);
}

void CPipelineDlg::Sample()
{
    m_Sample.RemoveAll();
    CTextLines file;
    if (m_Import.OpenFile(file))
        m_Import.ReadRecord(file, m_Sample);
    for (int i = 0; i < kFieldCount; ++i)
    {
        if (i < m_Sample.GetSize())
            SetDlgItemText(kSampleBoxes[i], m_Sample[i]);
        else
        {
            // Boxes past the first without a token keep what they showed.
            SetDlgItemText(kSampleBoxes[i], "n/a");
            break;
        }
    }
    // The counts belong to the last thinning run, so they are reset whenever the sample reflects
    // new settings.
    SetDlgItemText(IDC_PIPELINE_TOTAL, "0");
    SetDlgItemText(IDC_PIPELINE_USED, "0 (0.0%)");
}

void CPipelineDlg::ColumnChanged(CExcelColumnComboBox& combo, int field)
{
    if (field >= m_Import.GetSize())
        return;
    int& column = m_Import[field].Column;
    const int entry = combo.GetCurSel();
    // Combo entry 0 stands for no column, so entry n selects column n − 1. Otherwise a chosen
    // column is stored negative as −2 − column (3 becomes −5), from which the same formula
    // recovers it. A value already negative is left alone.
    if (combo.IsWindowEnabled() && entry > 0)
        column = entry - 1;
    else if (column >= 0)
        column = -2 - column;
    m_Import.NoteTyped(CListCtrlImport::SETTING_COLUMN, field);
    Sample();
}

void CPipelineDlg::OnSelchangeKp()
{
    ColumnChanged(m_KpCombo, 0);
}

void CPipelineDlg::OnSelchangeEasting()
{
    ColumnChanged(m_EastingCombo, 1);
}

void CPipelineDlg::OnSelchangeNorthing()
{
    ColumnChanged(m_NorthingCombo, 2);
}

void CPipelineDlg::OnSelchangeDepth()
{
    ColumnChanged(m_DepthCombo, 3);
}

void CPipelineDlg::OnSelchangeSkipLinesCombo()
{
    // The selection index is the skip count itself, since the entries run from 0.
    m_Import.m_SkipNoLines = m_SkipLines.GetCurSel();
    m_Import.NoteTyped(CListCtrlImport::SETTING_SKIP_LINES);
    Sample();
}

void CPipelineDlg::OnBnClickedSelectFile()
{
    CFileDialog dialog(TRUE, "csv", m_Import.m_FullPath, OFN_HIDEREADONLY | OFN_EXPLORER,
                       "CSV Files (*.csv)|*.csv|Text Files (*.txt)|*.txt|All Files (*.*)|*.*||", this);
    dialog.m_ofn.lpstrTitle = "Pipeline Files....";
    if (dialog.DoModal() != IDOK)
        return;
    CString path = dialog.GetPathName();
    path.Trim();
    if (path.IsEmpty())
    {
        WarningMessage("Requires a file name", this);
        return;
    }
    m_Import.m_FullPath = path;
    m_Import.NoteTyped(CListCtrlImport::SETTING_FULL_PATH);
    ShowPath();
    Sample();
    // A file the reader refused shows no sample; the user learns why before choosing columns.
    if (!m_Import.m_ImportError.IsEmpty())
        WarningMessage(m_Import.m_ImportError, this);
    // Saved at once, so the chosen file is remembered even if the dialog is later cancelled.
    SaveImportSettings();
}

void CPipelineDlg::OnOK()
{
    // The columns and the lines to skip shown are the user's, as they stood included; a count
    // of lines the settings lost shows none and stays not set.
    for (INT_PTR field = 0; field < std::min<INT_PTR>(m_Import.GetSize(), kFieldCount); ++field)
        m_Import.NoteTyped(CListCtrlImport::SETTING_COLUMN, field);
    if (m_SkipLines.GetCurSel() >= 0)
        m_Import.NoteTyped(CListCtrlImport::SETTING_SKIP_LINES);
    SaveImportSettings();
    CColourDialogEx::OnOK();
}

void CPipelineDlg::SaveImportSettings()
{
    m_ImportSaveFailure.Check(
        m_Import.SaveSettings(), "Import settings file", m_Import.GetSettingsFileName(),
        "The import reads the file and columns chosen; the next one opens on those saved before.", this);
}

void CPipelineDlg::OnThinData()
{
    CString text;
    m_ToleranceEdit.GetWindowText(text);
    // A negative entry is used by its magnitude ("-2.5" gives 2.5). Zero or unparsable text falls
    // back to 1.0.
    double tolerance = std::fabs(std::atof(text));
    if (tolerance == 0.0)
        tolerance = 1.0;
    m_Tolerance = tolerance;

    const CString outputPath = ThinnedFileName(m_Import.m_FullPath);
    CTextLines input;
    if (!m_Import.OpenFile(input))
    {
        if (!m_Import.m_ImportError.IsEmpty())
            WarningMessage(m_Import.m_ImportError, this);
        return;
    }
    // The thinned file appears only when the run completes: a failed run leaves none, or the
    // previous one whole.
    CConfigFile output;
    if (!output.Open(outputPath, CFile::modeCreate | CFile::modeWrite | CFile::shareDenyWrite | CFile::typeText))
        return;

    // Scales the reader's progress onto the 0 to 30000 range set on the next line.
    const auto position = [&input]() { return static_cast<int>(input.GetProgress() * 30000); };
    m_Progress.SetRange32(0, 30000);
    m_Progress.SetPos(0);
    m_Progress.ShowWindow(SW_SHOW);

    // Shared exit for short records and write errors: it discards the partial output, closes the
    // input, hides the progress bar and warns the user.
    const auto fail = [&](const char* why) {
        output.Abort();
        input.Close();
        m_Progress.ShowWindow(SW_HIDE);
        WarningMessage(why, this);
    };
    const char* const kShortRecord = "A pipeline record holds fewer than three values: nothing was written.";

    CStringArray record;
    // A file with no record at all ends silently, with the output discarded.
    if (!m_Import.ReadRecord(input, record))
    {
        output.Abort();
        m_Progress.ShowWindow(SW_HIDE);
        return;
    }
    if (record.GetSize() < 3)
    {
        fail(kShortRecord);
        return;
    }
    try
    {
        // The first record is always written and becomes the first anchor.
        ThinPoint anchor = PointOf(record);
        WriteRecord(output, record);
        int total = 1;
        int used = 1;
        ShowCounts(total, used);

        std::vector<ThinPoint> buffer;
        CStringArray previous;
        previous.Copy(record);
        ThinPoint previousPoint = anchor;
        while (m_Import.ReadRecord(input, record))
        {
            if (record.GetSize() < 3)
            {
                fail(kShortRecord);
                return;
            }
            ++total;
            m_Progress.SetPos(position());
            const ThinPoint point = PointOf(record);
            // Each point buffered since the anchor is tested against the line from the anchor to
            // the current point. If any lies across that line by more than the tolerance, the
            // record before the current one is written and becomes the new anchor, and the buffer
            // is emptied.
            if (total > 2)
                for (const ThinPoint& q : buffer)
                {
                    double kp = 0.0, along = 0.0, across = 0.0, toEnd = 0.0;
                    OffsetFromLine(q.e, q.n, anchor.e, anchor.n, point.e, point.n, &kp, &along, &across, &toEnd);
                    if (std::fabs(across) > tolerance)
                    {
                        WriteRecord(output, previous);
                        anchor = previousPoint;
                        buffer.clear();
                        ++used;
                        ShowCounts(total, used);
                        break;
                    }
                }
            // The current point joins the buffer after the test, so later lines are measured
            // against it too.
            buffer.push_back(point);
            previous.Copy(record);
            previousPoint = point;
        }
        // The last record is always kept; with a single record, total stays 1 and that record is
        // not written twice.
        if (total > 1)
        {
            WriteRecord(output, previous);
            ++used;
        }
        ShowCounts(total, used);
        CString end;
        // The closing line repeats the last point's easting and northing to three decimals and
        // gets no trailing newline.
        end.Format("%.3lf,%.3lf, END", previousPoint.e, previousPoint.n);
        output.WriteString(end);
        output.Close();
    }
    catch (CException* e)
    {
        // MFC exceptions thrown by pointer must be released with Delete.
        e->Delete();
        fail("The thinned pipeline file could not be written.");
        return;
    }
    CString message;
    message.Format("Thined data file written to\n%s", static_cast<LPCSTR>(outputPath));
    InformationBox("Pipeline Data", message, this);
    m_Progress.ShowWindow(SW_HIDE);
}

HBRUSH CPipelineDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    HBRUSH brush = CColourDialogEx::OnCtlColor(pDC, pWnd, nCtlColor);
    // A null window gives id 0, which matches no sample box, so the base brush is returned.
    const int id = pWnd ? pWnd->GetDlgCtrlID() : 0;
    for (const int box : kSampleBoxes)
        if (id == box)
        {
            pDC->SetTextColor(0x000000);
            pDC->SetBkColor(kSampleBackground);
            return static_cast<HBRUSH>(m_SampleBrush.GetSafeHandle());
        }
    return brush;
}

void CPipelineDlg::OnDestroy()
{
    CColourDialogEx::OnDestroy();
    m_SampleBrush.DeleteObject();
}
