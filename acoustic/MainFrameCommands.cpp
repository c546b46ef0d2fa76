// The main frame's menu and toolbar commands other than the network's and the imports: the
// panes they show and hide, the modes they enter, the Boxin and USBL computations, the transit
// fix and the printed reports, each with the rule that checks or enables its item; and the
// redraw and sound-speed messages of the panes.
#include "acoustic/AcousticResources.h"
#include "acoustic/AcousticView.h"
#include "acoustic/MainFrame.h"
#include "acoustic/dialogs/GridOnGridCompute.h"
#include "acoustic/dialogs/GridOnGridListDlg.h"
#include "foundation/XYArray.h"
#include "outside/notifex/Notifex.h"
#include "platform/ui/CmdUI.h"

#include <cmath>

bool CMainFrame::IsPaneShown(const CDockablePane& pane)
{
    return pane.GetSafeHwnd() != nullptr && pane.IsVisible() && (pane.GetStyle() & WS_VISIBLE) != 0;
}

CDockablePane* CMainFrame::GetPaneOfCommand(UINT nID)
{
    switch (nID)
    {
    case ID_ACOUSTIC_GEODETIC_PARAMETERS:
        return &m_wndSpheroidProjectionPane;
    case ID_ACOUSTIC_UNITS:
        return &m_wndSettingsPane;
    case ID_ACOUSTIC_BOXIN_PROPERTIES:
        return &m_wndBoxinParameterPane;
    case ID_ACOUSTIC_SPEED_OF_SOUND:
        return &m_wndSpeedOfSoundPane;
    case ID_ACOUSTIC_COMPUTE_HEADING:
        return &m_wndComputeHeadingPane;
    case ID_ACOUSTIC_NETWORK_STATIONS:
        return &m_wndNetworkStationPane;
    case ID_ACOUSTIC_NETWORK_OBSERVATIONS:
        return &m_wndNetworkObservationsPane;
    case ID_ACOUSTIC_NETWORK_LAYOUT:
        return &m_wndObservationsPane;
    case ID_ACOUSTIC_GOG_SHOW_DATA:
        return &m_wndGridOnGridPane;
    case ID_ACOUSTIC_VELOCITY_PROFILE:
        return &m_wndThermoclinePane;
    case ID_ACOUSTIC_VELOCITY_DATA:
        return &m_wndVelocityProfileDataPane;
    case ID_ACOUSTIC_BOXIN_HISTOGRAM:
        return &m_wndBoxinHistogramPane;
    default:
        return nullptr;
    }
}

void CMainFrame::OnTogglePane(UINT nID)
{
    CDockablePane* pane = GetPaneOfCommand(nID);
    if (pane == nullptr || pane->GetSafeHwnd() == nullptr)
        return;
    if (pane->IsVisible())
        pane->ShowPane(FALSE, FALSE, TRUE);
    else
        ShowPanesForWork({pane});
}

void CMainFrame::OnUpdateTogglePane(CCmdUI* pCmdUI)
{
    const CDockablePane* pane = GetPaneOfCommand(pCmdUI->m_nID);
    pCmdUI->SetCheck(pane != nullptr && IsPaneShown(*pane) ? 1 : 0);
}

void CMainFrame::OnNetworkStations()
{
    OnTogglePane(ID_ACOUSTIC_NETWORK_STATIONS);
    if (IsPaneShown(m_wndNetworkStationPane))
        SetMode(2);
}

void CMainFrame::OnBoxinDraw()
{
    SetMode(3);
}

void CMainFrame::OnUpdateBoxinDraw(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(IsPaneShown(m_wndBoxinPane) ? 1 : 0);
}

void CMainFrame::OnGridOnGridDraw()
{
    SetMode(1);
}

void CMainFrame::OnUpdateGridOnGridDraw(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_nMode == 1 ? 1 : 0);
}

void CMainFrame::OnUsblDraw()
{
    SetMode(4);
}

void CMainFrame::OnUpdateUsblDraw(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(IsPaneShown(m_wndUsblCalibrationPane) ? 1 : 0);
}

void CMainFrame::OnGridOnGridCompute()
{
    CGridOnGridCompute dialog(this);
    dialog.m_pGridOnGrid = &m_GridOnGrid;
    dialog.DoModal();
}

void CMainFrame::OnGridOnGridComparison()
{
    CGridOnGridListDlg dialog(this);
    dialog.m_pGridOnGrid = &m_GridOnGrid;
    dialog.DoModal();
}

// ---------------------------------------------------------------------------------------
// Boxin

void CMainFrame::RefreshBoxinChecks()
{
    if (m_wndBoxinPane.GetList().GetSafeHwnd() != nullptr)
        m_wndBoxinPane.GetList().RefreshChecks();
}

void CMainFrame::ShowBoxinResults(bool solved)
{
    if (m_wndBoxinParameterPane.GetSafeHwnd() != nullptr)
        m_wndBoxinParameterPane.ShowSolution(solved);
    if (m_wndBoxinHistogramPane.GetSafeHwnd() != nullptr)
        m_wndBoxinHistogramPane.UpdateHistogram();
}

void CMainFrame::ComputeBoxin(bool gated)
{
    if (gated)
    {
        m_Boxin.ApplyGating();
        RefreshBoxinChecks();
    }
    const bool solved = m_Boxin.Compute();
    ShowBoxinResults(solved);
    if (CAcousticView* view = GetAcousticView())
        view->Invalidate(TRUE);
    // The results stay hidden without a solution: the user is told why rather than left with
    // a Compute that seems to do nothing.
    if (!solved && m_Boxin.GetSize() > 0)
        WarningMessage(m_Boxin.NoSolutionReason(), this);
}

void CMainFrame::OnBoxinComputeGated()
{
    ComputeBoxin(true);
}

void CMainFrame::OnBoxinCompute()
{
    ComputeBoxin(false);
}

void CMainFrame::OnUpdateBoxinRecords(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_Boxin.GetSize() > 0);
}

void CMainFrame::OnBoxinHistogram()
{
    OnTogglePane(ID_ACOUSTIC_BOXIN_HISTOGRAM);
}

void CMainFrame::OnUpdateBoxinHistogram(CCmdUI* pCmdUI)
{
    const bool any = m_Boxin.GetSize() > 0;
    pCmdUI->Enable(any);
    pCmdUI->SetCheck(any && IsPaneShown(m_wndBoxinHistogramPane) ? 1 : 0);
}

void CMainFrame::OnBoxinPrint()
{
    m_Boxin.PrintReport();
}

// ---------------------------------------------------------------------------------------
// Transit fix

void CMainFrame::RunTransitFix(int legs)
{
    SetMode(5);
    // The command of the fix on show takes it away again.
    if (IsPaneShown(m_wndTransitFixPane) && m_TransitFix.m_NumberOfLegs == legs)
    {
        m_wndTransitFixPane.ShowPane(FALSE, FALSE, TRUE);
        return;
    }
    // The points of a fix of the other leg count pair into that count's legs: taken as this
    // count's, the legs would not meet. The folder's file of this count last written is taken
    // instead; without one the points stay, for the user to enter this count's legs over them.
    const bool fileTaken = m_TransitFix.m_NumberOfLegs != legs && m_wndTransitFixPane.TakeNewestFileWithLegs(legs);
    if (!fileTaken)
    {
        m_TransitFix.m_NumberOfLegs = legs;
        m_TransitFix.m_NumberOfPoints = 2 * legs;
        m_TransitFix.NoteTyped("No of Legs");
        // The fix points the user entered stay; what was derived from them is computed anew.
        m_TransitFix.Compute();
    }
    ShowPanesForWork({&m_wndTransitFixPane});
    m_wndTransitFixPane.InitPropList();
    m_wndTransitFixPane.AdjustLayout();
    if (CAcousticView* view = GetAcousticView())
        view->Invalidate(TRUE);
}

void CMainFrame::OnTransitThreeLeg()
{
    RunTransitFix(3);
}

void CMainFrame::OnTransitFourLeg()
{
    RunTransitFix(4);
}

void CMainFrame::OnUpdateTransitLegs(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(IsPaneShown(m_wndTransitFixPane) ? 1 : 0);
}

void CMainFrame::OnTransitPrint()
{
    m_TransitFix.PrintReport();
}

void CMainFrame::OnUpdateTransitPrint(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(IsPaneShown(m_wndTransitFixPane) && m_nMode == 5);
}

// ---------------------------------------------------------------------------------------
// USBL calibration

void CMainFrame::OnUsblCalibrate()
{
    CUsblCalibration& usbl = m_UsblCalibration;
    if (usbl.GetSize() == 0)
    {
        if (IsPaneShown(m_wndUsblCalibrationResultPane))
            m_wndUsblCalibrationResultPane.ShowPane(FALSE, FALSE, FALSE);
        return;
    }
    static constexpr UsblCorrectionsDef kNoCorrections = {0.0, 0.0, 0.0, 1.0, 0.0};
    usbl.m_SolutionState = 2;
    usbl.m_ComputedCorrections = kNoCorrections;
    bool solved = true;
    // The position settles better once the scale and attitude of a first pass are in it.
    for (int pass = 0; pass < 2 && solved; ++pass)
    {
        solved = usbl.ComputeTransponderPosition();
        if (!solved)
            break;
        // The joint solution's scale, range error, pitch and roll are the ones that belong with
        // its position and heading; the separate fits stand in only where it could not be made.
        if (!usbl.m_JointSolution)
        {
            usbl.ComputeScaleFactor();
            usbl.ComputePitchRollCorrection();
        }
    }
    if (!solved)
    {
        usbl.m_SolutionState = 0;
        usbl.m_ComputedCorrections = kNoCorrections;
    }
    for (INT_PTR i = 0; i < usbl.GetSize(); ++i)
        usbl.ComputeObservation(i);

    // The error circle: how far, on average, the observations place the transponder from where
    // it was solved. Without a solution, or without a used observation, there is none.
    double sum = 0.0;
    int count = 0;
    if (solved)
        for (INT_PTR i = 0; i < usbl.GetSize(); ++i)
        {
            const UsblCalibrationDef& r = usbl[i];
            if (r.Used != 1 || !usbl.HasReading(r))
                continue;
            sum += std::hypot(r.ObservedEasting - usbl.m_SolvedEasting, r.ObservedNorthing - usbl.m_SolvedNorthing);
            ++count;
        }
    usbl.m_MeanDistance = count > 0 ? sum / count : 0.0;

    ShowPanesForWork({&m_wndUsblCalibrationResultPane});
    if (m_wndUsblCalibrationResultPane.GetSafeHwnd() != nullptr)
    {
        m_wndUsblCalibrationResultPane.UpdateResults();
        m_wndUsblCalibrationResultPane.RedrawWindow();
    }
    if (CAcousticView* view = GetAcousticView())
        view->Redraw();
    // Told why, as the results say "No solution"; with settings the file lost the results say
    // "Not set" instead, and those are what the user must give first.
    if (!solved && usbl.GetUnsetSettings().GetSize() == 0)
        WarningMessage(usbl.NoSolutionReason(), this);
    // Figures the readings do not fix show "Not fixed"; the user hears which, and why.
    else if (solved && usbl.m_NotFixed != 0 && usbl.GetUnsetSettings().GetSize() == 0)
        WarningMessage(usbl.NotFixedReason(), this);
}

void CMainFrame::OnUpdateUsblCalibrate(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_UsblCalibration.GetSize() > 0);
}

// ---------------------------------------------------------------------------------------
// Messages of the panes

LRESULT CMainFrame::OnRedrawVectorDisplay(WPARAM wParam, LPARAM)
{
    CAcousticView* view = GetAcousticView();
    if (view == nullptr)
        return 0;
    // A point already in sight needs no new picture.
    if (const auto* at = reinterpret_cast<const tagXY*>(wParam))
        if (!CentreViewOutside(*view, at->x, at->y))
            return 0;
    view->Redraw();
    return 0;
}

LRESULT CMainFrame::OnVelocity(WPARAM, LPARAM)
{
    RetitleVelocityGraph();
    return 0;
}

void CMainFrame::RetitleVelocityGraph()
{
    if (m_wndThermoclinePane.GetSafeHwnd() == nullptr)
        return;
    const int formula = m_SpeedOfSoundInWater.m_Formula;
    CString title;
    title.Format("Velocity Sound Profile using %s Formula",
                 formula >= 0 && formula < SOUND_SPEED_FORMULA_COUNT
                     ? CSpeedOfSoundInWater::FormulaNames[formula]
                     : "");
    m_wndThermoclinePane.SetWindowText(title);
    // The graph is a child of the pane: redrawing the pane alone leaves the last cast on show.
    CThermoclineView& graph = m_wndThermoclinePane.GetView();
    if (graph.GetSafeHwnd() != nullptr)
    {
        graph.Invalidate(TRUE);
        graph.UpdateWindow();
    }
    m_wndThermoclinePane.RedrawWindow();
}
