/*
 * A modal dialog, built from an in-memory template, that solves the grid-on-grid transformation
 * held by m_pGridOnGrid and carries one test point between the two systems. The rotation and shift
 * boxes and the scale-model list write the choice into the object, save it and re-solve.
 * SolveAndShow runs Compute and shows the formula, shifts and coefficients; ConvertAndShow then
 * converts the test point in the direction m_Direction holds. OnLeaveEdit takes a typed
 * coordinate, sets the direction from the side it belongs to and converts, while unreadable text
 * marks that edit for the warning colour. With fewer than three pairs every control but OK is
 * disabled.
 */
#include "acoustic/dialogs/GridOnGridCompute.h"

#include "acoustic/dialogs/GridOnGridSolution.h"
#include "acoustic/panes/FramePane.h"
#include "calibration/GridOnGrid.h"
#include "foundation/Report.h"
#include "outside/notifex/Notifex.h"
#include "outside/panes/PropertyGridColours.h"
#include "platform/ui/DialogTemplate.h"

#include <algorithm>
#include <cfloat>
#include <iterator>

namespace
{
constexpr DWORD kComputeDialogStyle = DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kModelList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
// The four test-point edits take consecutive IDs from IDC_GOG_EASTING_A, in the order easting A,
// northing A, easting B, northing B. The labels and values likewise run on from IDC_GOG_LABEL1 and
// IDC_GOG_VALUE1, and DoDataExchange and OnLeaveEdit rely on that order.
const DLGITEM_TABLE kComputeItems[] = {
    {DLGI_GROUPBOX, IDC_STATIC, "Grid System A to Grid System B", 7, 4, 411, 110},
    {DLGI_AUTOCHECKBOX, IDC_GOG_ROTATION, "Rotation", 15, 18, 60, 12, WS_TABSTOP},
    {DLGI_AUTOCHECKBOX, IDC_GOG_SHIFT, "Co-ordinate Shifts", 80, 18, 85, 12, WS_TABSTOP},
    {DLGI_COMBOBOX, IDC_GOG_MODEL, "", 175, 17, 180, 80, kModelList},
    {DLGI_LTEXT, IDC_GOG_EASTING_LINE, "Easting   =  dE +  X * A + Y * B", 15, 38, 395, 9},
    {DLGI_LTEXT, IDC_GOG_NORTHING_LINE, "Northing  = dN +  X * C + Y * D", 15, 50, 395, 9},
    {DLGI_LTEXT, IDC_STATIC, "dE = ", 15, 68, 25, 9},
    {DLGI_LTEXT, IDC_GOG_DE, "", 42, 68, 85, 9},
    {DLGI_LTEXT, IDC_STATIC, "dN = ", 15, 82, 25, 9},
    {DLGI_LTEXT, IDC_GOG_DN, "", 42, 82, 85, 9},
    {DLGI_LTEXT, IDC_GOG_LABEL1, "A = ", 140, 68, 45, 9},
    {DLGI_LTEXT, IDC_GOG_LABEL1 + 1, "B = ", 140, 82, 45, 9},
    {DLGI_LTEXT, IDC_GOG_LABEL1 + 2, "C = ", 280, 68, 45, 9},
    {DLGI_LTEXT, IDC_GOG_LABEL1 + 3, "D = ", 280, 82, 45, 9},
    {DLGI_LTEXT, IDC_GOG_VALUE1, "", 188, 68, 85, 9},
    {DLGI_LTEXT, IDC_GOG_VALUE1 + 1, "", 188, 82, 85, 9},
    {DLGI_LTEXT, IDC_GOG_VALUE1 + 2, "", 328, 68, 85, 9},
    {DLGI_LTEXT, IDC_GOG_VALUE1 + 3, "", 328, 82, 85, 9},
    {DLGI_LTEXT, IDC_GOG_STATUS, "", 15, 98, 395, 9},
    {DLGI_GROUPBOX, IDC_STATIC, "Grid System A", 7, 118, 204, 42},
    {DLGI_LTEXT, IDC_STATIC, "Easting", 15, 132, 40, 9},
    {DLGI_EDITTEXT, IDC_GOG_EASTING_A, "", 60, 130, 140, 12, ES_AUTOHSCROLL},
    {DLGI_LTEXT, IDC_STATIC, "Northing", 15, 146, 40, 9},
    {DLGI_EDITTEXT, IDC_GOG_EASTING_A + 1, "", 60, 144, 140, 12, ES_AUTOHSCROLL},
    {DLGI_GROUPBOX, IDC_STATIC, "Grid System B", 214, 118, 204, 42},
    {DLGI_LTEXT, IDC_STATIC, "Easting", 222, 132, 40, 9},
    {DLGI_EDITTEXT, IDC_GOG_EASTING_A + 2, "", 267, 130, 140, 12, ES_AUTOHSCROLL},
    {DLGI_LTEXT, IDC_STATIC, "Northing", 222, 146, 40, 9},
    {DLGI_EDITTEXT, IDC_GOG_EASTING_A + 3, "", 267, 144, 140, 12, ES_AUTOHSCROLL},
    {DLGI_PUSHBUTTON, IDC_GOG_COMPUTE, "Compute", 250, 165, 50, 14},
    {DLGI_PUSHBUTTON, IDC_GOG_PRINT, "Print", 306, 165, 50, 14},
    {DLGI_DEFPUSHBUTTON, IDOK, "OK", 362, 165, 50, 14},
};
// Registered by the constructor under the same ID the dialog is constructed with.
const DLGTEMPLATE_TABLE kComputeTemplate = {IDD_ACOUSTIC_GOG_COMPUTE,
                                            "Grid on Grid Computation",
                                            "MS Shell Dlg",
                                            8,
                                            0,
                                            0,
                                            425,
                                            184,
                                            kComputeDialogStyle,
                                            0,
                                            kComputeItems,
                                            AFX_DLGITEM_COUNT(kComputeItems)};

// Listed in the order of m_ScaleMode: the list's selection index is stored as the mode, and the
// mode is used as the selection.
const char* const kModelNames[3] = {"Scale Factor = 1.0", "Single Scale Factor",
                                    "Scale Factor for Easting and Northing"};
const unsigned kGridOnGridErrorStyle = 0x300010;
} // namespace

IMPLEMENT_DYNAMIC(CGridOnGridCompute, CColourDialogEx)

BEGIN_MESSAGE_MAP(CGridOnGridCompute, CColourDialogEx)
ON_BN_CLICKED(IDC_GOG_ROTATION, &CGridOnGridCompute::OnRotation)
ON_BN_CLICKED(IDC_GOG_SHIFT, &CGridOnGridCompute::OnShift)
ON_CBN_SELCHANGE(IDC_GOG_MODEL, &CGridOnGridCompute::OnModel)
ON_BN_CLICKED(IDC_GOG_COMPUTE, &CGridOnGridCompute::OnCompute)
ON_BN_CLICKED(IDC_GOG_PRINT, &CGridOnGridCompute::OnPrint)
ON_EN_KILLFOCUS(IDC_GOG_EASTING_A, &CGridOnGridCompute::OnLeaveEastingA)
ON_EN_KILLFOCUS(IDC_GOG_EASTING_A + 1, &CGridOnGridCompute::OnLeaveNorthingA)
ON_EN_KILLFOCUS(IDC_GOG_EASTING_A + 2, &CGridOnGridCompute::OnLeaveEastingB)
ON_EN_KILLFOCUS(IDC_GOG_EASTING_A + 3, &CGridOnGridCompute::OnLeaveNorthingB)
ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CGridOnGridCompute::CGridOnGridCompute(CWnd* pParent) : CColourDialogEx(IDD_ACOUSTIC_GOG_COMPUTE, pParent)
{
    // The template is registered here, in the constructor, so it is known under
    // IDD_ACOUSTIC_GOG_COMPUTE before the dialog is created from that ID.
    AfxRegisterDialogTemplate(&kComputeTemplate);
    // The brush OnCtlColor uses for an edit whose text was refused.
    m_RefusedBrush.CreateSolidBrush(PANES_WARNING_BACK);
}

void CGridOnGridCompute::DoDataExchange(CDataExchange* pDX)
{
    CColourDialogEx::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_GOG_ROTATION, m_Rotation);
    DDX_Control(pDX, IDC_GOG_SHIFT, m_Shift);
    DDX_Control(pDX, IDC_GOG_MODEL, m_Model);
    DDX_Control(pDX, IDC_GOG_EASTING_LINE, m_EastingLine);
    DDX_Control(pDX, IDC_GOG_NORTHING_LINE, m_NorthingLine);
    DDX_Control(pDX, IDC_GOG_STATUS, m_Status);
    DDX_Control(pDX, IDC_GOG_DE, m_dE);
    DDX_Control(pDX, IDC_GOG_DN, m_dN);
    // Each group of IDs runs on from its first ID, so index i here matches the index used
    // everywhere else in the dialog.
    for (int i = 0; i < 4; ++i)
    {
        DDX_Control(pDX, IDC_GOG_LABEL1 + i, m_Label[i]);
        DDX_Control(pDX, IDC_GOG_VALUE1 + i, m_Value[i]);
        DDX_Control(pDX, IDC_GOG_EASTING_A + i, m_Edit[i]);
    }
    DDX_Control(pDX, IDC_GOG_COMPUTE, m_Compute);
    DDX_Control(pDX, IDC_GOG_PRINT, m_Print);
    DDX_Control(pDX, IDOK, m_OK);
}

BOOL CGridOnGridCompute::OnInitDialog()
{
    CColourDialogEx::OnInitDialog();
    m_dE.SetFormat(12, 3);
    m_dN.SetFormat(12, 3);
    for (CEditDouble& edit : m_Edit)
        edit.SetFormat(3, 16);
    // At least three pairs are needed before anything is solved. The flag also guards OnCompute
    // and OnLeaveEdit.
    m_bEnoughPairs = m_pGridOnGrid != nullptr && m_pGridOnGrid->GetSize() >= 3;
    if (!m_bEnoughPairs)
    {
        ErrorMessage("Not enough data to compute", nullptr, kGridOnGridErrorStyle);
        // Nothing can be solved: every other control would only solve an under-determined set.
        for (CWnd* control : std::initializer_list<CWnd*>{&m_Rotation, &m_Shift, &m_Model, &m_Edit[0], &m_Edit[1],
                                                          &m_Edit[2], &m_Edit[3], &m_Compute, &m_Print})
            control->EnableWindow(FALSE);
        // TRUE lets the system set the focus; no solution is attempted and the edits stay empty.
        return TRUE;
    }
    m_Rotation.SetCheck(m_pGridOnGrid->m_Rotation ? BST_CHECKED : BST_UNCHECKED);
    m_Shift.SetCheck(m_pGridOnGrid->m_Shift ? BST_CHECKED : BST_UNCHECKED);
    for (const char* name : kModelNames)
        m_Model.AddString(name);
    // A stored mode outside 0..2 leaves the list with no selection.
    m_Model.SetCurSel(m_pGridOnGrid->m_ScaleMode);
    // The test point starts at the first pair's system-A position, going A to B, so ConvertAndShow
    // fills in its system-B side. While unsolved, that side shows no figures.
    SolveAndShow();
    const GridOnGridDef& first = m_pGridOnGrid->GetAt(0);
    m_TestPoint[0] = first.EastingA;
    m_TestPoint[1] = first.NorthingA;
    m_TestPoint[2] = 0.0;
    m_TestPoint[3] = 0.0;
    m_Direction = 1;
    ConvertAndShow();
    return TRUE;
}

void CGridOnGridCompute::OnRotation()
{
    // Each choice is written into the object, noted, saved, and then the solution and test point
    // are redone, so the figures follow the current model.
    m_pGridOnGrid->m_Rotation = m_Rotation.GetCheck() == BST_CHECKED ? 1 : 0;
    m_pGridOnGrid->NoteTyped("Rotation");
    SaveGridOnGridChoice(*m_pGridOnGrid, m_SettingsSaveFailure, this);
    SolveAndShow();
    ConvertAndShow();
}

void CGridOnGridCompute::OnShift()
{
    m_pGridOnGrid->m_Shift = m_Shift.GetCheck() == BST_CHECKED ? 1 : 0;
    m_pGridOnGrid->NoteTyped("Shift");
    SaveGridOnGridChoice(*m_pGridOnGrid, m_SettingsSaveFailure, this);
    SolveAndShow();
    ConvertAndShow();
}

void CGridOnGridCompute::OnModel()
{
    // -1 when nothing is selected, and the mode is then left as it was.
    const int model = m_Model.GetCurSel();
    if (model < 0)
        return;
    m_pGridOnGrid->m_ScaleMode = model;
    m_pGridOnGrid->NoteTyped("Scale Mode");
    SaveGridOnGridChoice(*m_pGridOnGrid, m_SettingsSaveFailure, this);
    SolveAndShow();
    ConvertAndShow();
}

void CGridOnGridCompute::OnCompute()
{
    if (!m_bEnoughPairs)
        return;
    // Solving comes first because ConvertAndShow reads m_bSolved and the new coefficients.
    SolveAndShow();
    ConvertAndShow();
}

void CGridOnGridCompute::SolveAndShow()
{
    // Compute reports whether this model could be solved; ShowSolution and ConvertAndShow both
    // read m_bSolved.
    m_bSolved = m_pGridOnGrid->Compute();
    ShowSolution();
}

void CGridOnGridCompute::ShowSolution()
{
    // The text is taken from the object even when unsolved, so the formula lines still follow the
    // chosen model; only the figures become n/a.
    const GridOnGridSolutionText text = FormatGridOnGridSolution(*m_pGridOnGrid);
    m_EastingLine.SetWindowText(text.easting);
    m_NorthingLine.SetWindowText(text.northing);
    if (m_bSolved)
    {
        m_dE.SetValue(m_pGridOnGrid->m_dE);
        m_dN.SetValue(m_pGridOnGrid->m_dN);
        m_Status.SetWindowText("");
    }
    else
    {
        // The object keeps its previous solution: none of it belongs to this model.
        m_dE.ClearValue();
        m_dN.ClearValue();
        m_dE.SetWindowText("n/a");
        m_dN.SetWindowText("n/a");
        m_Status.SetWindowText("Not solved: the points cannot fix this model (too few or badly placed).");
    }
    // Printing needs a solution, which OnPrint checks again.
    m_Print.EnableWindow(m_bSolved ? TRUE : FALSE);
    for (int i = 0; i < 4; ++i)
    {
        m_Label[i].SetWindowText(text.label[i]);
        m_Value[i].SetWindowText(m_bSolved ? text.value[i] : CString("n/a"));
        // The label and value of any coefficient the model lacks are hidden together, as shown[i]
        // decides.
        m_Label[i].ShowWindow(text.shown[i] ? SW_SHOW : SW_HIDE);
        m_Value[i].ShowWindow(text.shown[i] ? SW_SHOW : SW_HIDE);
    }
}

bool CGridOnGridCompute::ConvertAndShow()
{
    // Unsolved: the typed side stays and the other side shows no figures. It returns true because
    // the test point is kept.
    if (!m_bSolved)
    {
        ShowTestPoint(false);
        return true;
    }
    // A to B: m_TestPoint[0] and [1] are the input, and [2] and [3] receive the result.
    if (m_Direction == 1)
    {
        GridOnGridAToB(*m_pGridOnGrid, m_TestPoint[0], m_TestPoint[1], m_TestPoint[2], m_TestPoint[3]);
        ShowTestPoint(true);
        return true;
    }
    // B to A can fail, and the result reaches the test point only when it succeeds.
    double eastingA = 0.0, northingA = 0.0;
    if (GridOnGridBToA(*m_pGridOnGrid, m_TestPoint[2], m_TestPoint[3], eastingA, northingA))
    {
        m_TestPoint[0] = eastingA;
        m_TestPoint[1] = northingA;
        ShowTestPoint(true);
        return true;
    }
    // A singular matrix carries nothing back: no figures, and the last whole test point stays.
    for (int i = 0; i < 4; ++i)
    {
        // DBL_MAX shows no figures in all four edits. m_Shown is refreshed so that passing through
        // an edit untouched is not read as a change.
        m_Edit[i].SetValue(DBL_MAX);
        m_Edit[i].GetWindowText(m_Shown[i]);
    }
    // False tells OnLeaveEdit to restore the test point from before the edit.
    return false;
}

void CGridOnGridCompute::ShowTestPoint(bool computedSideKnown)
{
    // The first computed coordinate is 2 (system B) going A to B and 0 (system A) going B to A.
    // For example, direction -1 makes edits 0 and 1 the computed ones.
    const int computedFirst = m_Direction == 1 ? 2 : 0;
    for (int i = 0; i < 4; ++i)
    {
        const bool computed = i >= computedFirst && i < computedFirst + 2;
        m_Edit[i].SetValue(computed && !computedSideKnown ? DBL_MAX : m_TestPoint[i]);
        // m_Shown keeps the text as the edit shows it after formatting; OnLeaveEdit compares typed
        // text against it.
        m_Edit[i].GetWindowText(m_Shown[i]);
    }
}

void CGridOnGridCompute::OnLeaveEdit(int index)
{
    if (!m_bEnoughPairs)
        return;
    CString typed;
    m_Edit[index].GetWindowText(typed);
    // Passing through an edit without typing changes nothing, the direction included.
    if (typed == m_Shown[index])
        return;
    double value = 0.0;
    // A refused entry leaves the test point and direction as they were. The edit is repainted so
    // OnCtlColor gives it the warning brush.
    if (!ReadGridOnGridNumber(typed, value))
    {
        m_nRefused = IDC_GOG_EASTING_A + index;
        m_Edit[index].Invalidate();
        return;
    }
    // A good entry clears the mark and repaints the edit that carried it, which may be a different
    // edit from this one.
    if (m_nRefused != 0)
    {
        const UINT refused = m_nRefused;
        m_nRefused = 0;
        if (CWnd* edit = GetDlgItem(static_cast<int>(refused)))
            edit->Invalidate();
    }
    // A copy is kept so a failed conversion can put the test point back. For example, typing
    // 500100 into edit 2 sets m_TestPoint[2] and direction -1, and if B to A then fails, all four
    // values return from the copy.
    double previous[4];
    std::copy(std::begin(m_TestPoint), std::end(m_TestPoint), previous);
    m_TestPoint[index] = value;
    // Edits 0 and 1 belong to system A, so typing there converts A to B (1); edits 2 and 3 convert
    // B to A (-1).
    m_Direction = index < 2 ? 1 : -1;
    if (!ConvertAndShow())
        std::copy(std::begin(previous), std::end(previous), m_TestPoint);
}

HBRUSH CGridOnGridCompute::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    // Only the edit carrying the refusal mark gets the warning painting; every other control keeps
    // the dialog's own colours.
    if (m_nRefused != 0 && pWnd != nullptr && static_cast<UINT>(pWnd->GetDlgCtrlID()) == m_nRefused)
        return PaintRefusedField(pDC, m_RefusedBrush);
    return CColourDialogEx::OnCtlColor(pDC, pWnd, nCtlColor);
}

void CGridOnGridCompute::OnPrint()
{
    // The button is disabled while unsolved, and this check refuses to print in that state as
    // well.
    if (!m_bSolved)
        return;
    CReport report;
    report.m_OutputMode = CReport::OUTPUT_PRINTER;
    report.m_Title = "Grid On Grid";
    // Nothing is printed when the report cannot be opened.
    if (!report.Open())
        return;
    CStringArray lines;
    m_pGridOnGrid->GetReport(lines);
    for (INT_PTR i = 0; i < lines.GetSize(); ++i)
        report.PrintLine(lines[i]);
    report.PrintBlankLine();
    // The report ends with the current test point in both systems, to three decimals.
    report.PrintLine(FormatFigure("Easting A %.3lf", m_TestPoint[0]) +
                     FormatFigure("  Northing A %.3lf", m_TestPoint[1]));
    report.PrintLine(FormatFigure("Easting B %.3lf", m_TestPoint[2]) +
                     FormatFigure("  Northing B %.3lf", m_TestPoint[3]));
    report.Close();
}
