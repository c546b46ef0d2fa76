#include "marevo/MarevoApp.h"

#include "foundation/SaveFailure.h"
#include "marevo/ChartAreaView.h"
#include "marevo/MainFrame.h"
#include "marevo/MarevoResources.h"
#include "marevo/MarevoVersion.h"
#include "outside/kadenta/Kadenta.h"
#include "outside/quentra/TiffDoc.h"
#include "outside/quentra/TiffView.h"
#include "platform/ui/DocTemplate.h"

BEGIN_MESSAGE_MAP(CMarevoApp, CProgramApp)
ON_COMMAND(ID_APP_ABOUT, &CMarevoApp::OnAppAbout)
END_MESSAGE_MAP()

CMarevoApp::CMarevoApp() : CProgramApp(TRUE)
{
    SetAppID("Marevo.AppID.NoVersion");
}

CMainFrame* CMarevoApp::GetMainFrame() const
{
    return dynamic_cast<CMainFrame*>(m_pMainWnd);
}

BOOL CMarevoApp::InitInstance()
{
    RegisterMarevoResources();
    SetRunningProgramVersion(&kMarevoVersionBlock, kMarevoVersionRule);
    PROGRAM_START start;
    start.nOleFailedPrompt = IDP_MAREVO_OLE_INIT_FAILED;
    start.lpszRegistryKey = "Quorvel Limited";
    start.nMaxMRU = 16;
    start.bTaskbarInteraction = FALSE;
    start.nTooltipDescrWidth = 200;

    CProgramApp::InitInstance();
    // A settings file refused or damaged is told once while this program runs, as a warning.
    TellSettingsTroubleWhileRunning(this);
    if (!StartServices(start))
        return FALSE;
    StartProfile(start);
    if (!OpenFirstDocument(new CSingleDocTemplate(IDR_MAREVO_MAINFRAME, RUNTIME_CLASS(CTiffDoc),
                                                  RUNTIME_CLASS(CMainFrame), RUNTIME_CLASS(CChartAreaView))))
        return FALSE;

    CMainFrame* frame = GetMainFrame();
    if (!frame)
        return FALSE;
    const int year = frame->m_NP159.m_nYear;
    frame->m_wndMoonPane.SetYear(year);
    frame->m_wndHarmonicConstantsPane.SetYear(year);
    frame->m_wndTurningPointPane.SetYear(year);
    // The whole work area, as the suite's other programs open: on the common 1600 x 1000 screen
    // every pane shows its texts whole, and on a smaller one the window never reaches past it.
    frame->ShowWindow(SW_SHOWMAXIMIZED);
    frame->UpdateWindow();
    frame->TellLoadProblems();
    return TRUE;
}

void CMarevoApp::OnAppAbout()
{
    DisplayAboutBox(GetMarevoVersion(), false);
}
