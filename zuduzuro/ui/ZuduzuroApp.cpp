#include "zuduzuro/ui/ZuduzuroApp.h"

#include "foundation/SaveFailure.h"
#include "outside/notifex/Notifex.h"
#include "platform/core/RegisteredMessage.h"
#include "platform/core/Sync.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/SingleInstance.h"
#include "zuduzuro/ui/MainFrame.h"
#include "zuduzuro/ui/MainFrameResources.h"
#include "zuduzuro/ui/ZuduzuroDoc.h"
#include "zuduzuro/ui/ZuduzuroResources.h"
#include "zuduzuro/ui/ZuduzuroView.h"

#include <QGuiApplication>

const UINT UWM_PROGRAM_IDENTIFY_WINDOW = RegisterWindowMessage(ZUDUZURO_IDENTIFY_MESSAGE);

namespace
{
// How long a running copy has to answer the identify message (ms).
const DWORD kIdentifyTimeout = 200;
} // namespace

CZuduzuroApp::CZuduzuroApp() : CProgramApp(TRUE)
{
    m_dwRestartManagerSupportFlags = 63;
    SetAppID("Zuduzuro.AppID.NoVersion");
}

CMainFrame* CZuduzuroApp::GetMainFrame() const
{
    return dynamic_cast<CMainFrame*>(m_pMainWnd);
}

void CZuduzuroApp::ReleaseInstanceLock()
{
    if (m_hMutex)
        CloseHandle(m_hMutex);
    m_hMutex = nullptr;
}

BOOL CZuduzuroApp::InitInstance()
{
    RegisterZuduzuroResources();
    PROGRAM_START start;
    start.nOleFailedPrompt = IDP_ZUDUZURO_OLE_INIT_FAILED;
    start.lpszRegistryKey = "Velmaro Technology Limited";
    start.nMaxMRU = 16;
    start.eKeyboardReset = PROGRAM_START::KEYBOARD_ACCELERATORS_DROPPED;

    CProgramApp::InitInstance();
    // A settings file refused or damaged is told once while this program runs, as a warning.
    TellSettingsTroubleWhileRunning(this);
    // The program's own picture on its windows, not the desktop's generic one.
    QGuiApplication::setWindowIcon(ZuduzuroIcon());
    if (!StartServices(start))
        return FALSE;

    m_hMutex = CreateInstanceMutex(ZUDUZURO_INSTANCE_NAME);
    // Without a lock the program ends quietly through its message loop.
    if (!m_hMutex)
        return TRUE;
    if (GetLastError() == ERROR_ALREADY_EXISTS)
    {
        ReleaseInstanceLock();
        // A copy runs: it is brought forward when it answers in time, else the user is told.
        if (!RaiseRunningInstance(ZUDUZURO_INSTANCE_NAME, ZUDUZURO_IDENTIFY_MESSAGE, kIdentifyTimeout))
            ErrorMessage("Zuduzuro Already Running .............", nullptr, 0x300010);
        return FALSE;
    }

    // Only the copy that holds the lock touches the profile.
    StartProfile(start);
    if (!OpenFirstDocument(new CSingleDocTemplate(IDR_ZUDUZURO_MAINFRAME, RUNTIME_CLASS(CZuduzuroDoc),
                                                  RUNTIME_CLASS(CMainFrame), RUNTIME_CLASS(CZuduzuroView))))
        return FALSE;

    if (CMainFrame* frame = GetMainFrame())
        frame->PostStart();
    return TRUE;
}

int CZuduzuroApp::ExitInstance()
{
    ReleaseInstanceLock();
    return CProgramApp::ExitInstance();
}
