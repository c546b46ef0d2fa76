/*
 * Starts the program: registers its resources and version, starts the framework's services and
 * profile from a filled start block, and opens the single document with its frame and plan view.
 * It then shows the frame and runs the frame's post-start set-up. Any failing step makes
 * InitInstance return FALSE, which ends start-up.
 */
#include "acoustic/AcousticApp.h"

#include "acoustic/AcousticDoc.h"
#include "acoustic/AcousticResources.h"
#include "acoustic/AcousticVersion.h"
#include "acoustic/AcousticView.h"
#include "acoustic/MainFrame.h"
#include "foundation/SaveFailure.h"
#include "outside/kadenta/Kadenta.h"
#include "platform/ui/DocTemplate.h"

BEGIN_MESSAGE_MAP(CAcousticApp, CProgramApp)
ON_COMMAND(ID_APP_ABOUT, &CAcousticApp::OnAppAbout)
END_MESSAGE_MAP()

CAcousticApp::CAcousticApp() : CProgramApp(TRUE)
{
    m_dwRestartManagerSupportFlags = AFX_RESTART_MANAGER_SUPPORT_ALL_ASPECTS;
    SetAppID("Acoustic.AppID.NoVersion");
}

CMainFrame* CAcousticApp::GetMainFrame() const
{
    return dynamic_cast<CMainFrame*>(m_pMainWnd);
}

BOOL CAcousticApp::InitInstance()
{
    // Resources go first, because the document template and frame made below load the menu,
    // strings and toolbars by id.
    RegisterAcousticResources();
    SetRunningProgramVersion(&kAcousticVersionBlock, kAcousticVersionRule);
    PROGRAM_START start;
    start.nOleFailedPrompt = IDP_ACOUSTIC_OLE_INIT_FAILED;
    start.lpszRegistryKey = "Velmaro Technology Limited";
    start.nMaxMRU = 4;
    start.bTaskbarInteraction = FALSE;
    start.eKeyboardReset = PROGRAM_START::KEYBOARD_ACCELERATORS_DROPPED;
    start.nTooltipDescrWidth = 200;

    CProgramApp::InitInstance();
    // A settings file refused or damaged is told once while this program runs, as a warning.
    TellSettingsTroubleWhileRunning(this);
    if (!StartServices(start))
        return FALSE;
    StartProfile(start);
    if (!OpenFirstDocument(new CSingleDocTemplate(IDR_ACOUSTIC_MAINFRAME, RUNTIME_CLASS(CAcousticDoc),
                                                  RUNTIME_CLASS(CMainFrame), RUNTIME_CLASS(CAcousticView))))
        return FALSE;

    CMainFrame* frame = GetMainFrame();
    // The frame is reached by a dynamic cast, so a main window of any other type also ends
    // start-up here.
    if (!frame)
        return FALSE;
    frame->ShowWindow(SW_SHOW);
    frame->UpdateWindow();
    frame->PostStartSetUp();
    return TRUE;
}

void CAcousticApp::OnAppAbout()
{
    DisplayAboutBox(GetAcousticVersion(), false);
}
