#include "geodetic/GeodeticApp.h"

#include "foundation/SaveFailure.h"
#include "geodetic/GeodeticDoc.h"
#include "geodetic/GeodeticIcon.h"
#include "geodetic/GeodeticResources.h"
#include "geodetic/GeodeticView.h"
#include "geodetic/MainFrame.h"
#include "platform/ui/DocTemplate.h"

#include <QGuiApplication>

CGeodeticApp::CGeodeticApp() : CProgramApp(TRUE)
{
    m_dwRestartManagerSupportFlags = AFX_RESTART_MANAGER_SUPPORT_ALL_ASPECTS;
    SetAppID("Geodetic.AppID.NoVersion");
}

CMainFrame* CGeodeticApp::GetMainFrame() const
{
    return dynamic_cast<CMainFrame*>(m_pMainWnd);
}

BOOL CGeodeticApp::InitInstance()
{
    RegisterGeodeticResources();
    PROGRAM_START start;
    start.nOleFailedPrompt = IDP_GEODETIC_OLE_INIT_FAILED;
    start.lpszRegistryKey = "Velmaro Technology Limited";
    start.nMaxMRU = 16;
    // Keyboard shortcuts a user once customised are dropped, so the built-in ones apply.
    start.eKeyboardReset = PROGRAM_START::KEYBOARD_TREE_DROPPED;
    start.nTooltipDescrWidth = 200;

    CProgramApp::InitInstance();
    // A settings file refused or damaged is told once while this program runs, as a warning.
    TellSettingsTroubleWhileRunning(this);
    // The program's own picture on its windows, not the desktop's generic one.
    QGuiApplication::setWindowIcon(GeodeticIcon());
    if (!StartServices(start))
        return FALSE;
    StartProfile(start);
    if (!OpenFirstDocument(new CSingleDocTemplate(IDR_GEODETIC_MAINFRAME, RUNTIME_CLASS(CGeodeticDoc),
                                                  RUNTIME_CLASS(CMainFrame), RUNTIME_CLASS(CGeodeticView))))
        return FALSE;

    if (CMainFrame* frame = GetMainFrame())
        frame->PostStart();
    return TRUE;
}
