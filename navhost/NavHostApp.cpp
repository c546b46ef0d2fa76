#include "navhost/NavHostApp.h"

#include "foundation/SaveFailure.h"
#include "navhost/MainFrame.h"
#include "navhost/NavHostResources.h"

CNavHostApp::CNavHostApp() : CProgramApp(TRUE)
{
    SetAppID("NavHost.AppID.NoVersion");
}

CMainFrame* CNavHostApp::GetMainFrame() const
{
    return dynamic_cast<CMainFrame*>(m_pMainWnd);
}

BOOL CNavHostApp::InitInstance()
{
    RegisterNavHostResources();
    PROGRAM_START start;
    start.lpszRegistryKey = "Velmaro Technology Limited";
    start.bTooltips = FALSE;

    CProgramApp::InitInstance();
    // A settings file refused or damaged is told once while this program runs, as a warning.
    TellSettingsTroubleWhileRunning(this);
    if (!StartServices(start))
        return FALSE;
    StartProfile(start);

    auto* frame = new CMainFrame;
    if (!frame->LoadFrame(IDR_NAVHOST_MAINFRAME))
    {
        // A frame that failed to be made has deleted itself.
        return FALSE;
    }
    m_pMainWnd = frame;
    frame->PostStart();
    return TRUE;
}
