/*
 * Start-up and shut-down helpers for the application. StartServices sets up common controls and,
 * when asked, OLE; StartProfile sets up settings and the UI managers; OpenFirstDocument registers
 * the document template and acts on the command line. m_bOleStarted links StartServices to
 * ExitInstance, so OLE is shut down only if it was started.
 */
#include "platform/ui/ProgramApp.h"

#include "platform/ui/CommandLineInfo.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Resources.h"

IMPLEMENT_DYNAMIC(CProgramApp, CWinAppEx)

BOOL CProgramApp::InitialiseOle()
{
    return AfxOleInit();
}

BOOL CProgramApp::StartServices(const PROGRAM_START& start)
{
    INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    // A zero prompt id skips OLE altogether; otherwise the same id names the failure message and
    // is passed as its help id.
    if (start.nOleFailedPrompt == 0)
        return TRUE;
    if (!InitialiseOle())
    {
        CString text;
        AfxLoadString(start.nOleFailedPrompt, text);
        AfxMessageBox(text, MB_OK, start.nOleFailedPrompt);
        return FALSE;
    }
    m_bOleStarted = TRUE;
    return TRUE;
}

void CProgramApp::StartProfile(const PROGRAM_START& start)
{
    AfxEnableControlContainer();
    EnableTaskbarInteraction(start.bTaskbarInteraction);
    AfxInitRichEdit2();
    SetRegistryKey(start.lpszRegistryKey);
    if (start.nMaxMRU > 0)
        LoadStdProfileSettings(start.nMaxMRU);
    switch (start.eKeyboardReset)
    {
    case PROGRAM_START::KEYBOARD_ACCELERATORS_DROPPED:
        // A null value asks the profile to delete that entry, keeping the rest of the keyboard
        // tree.
        WriteProfileString("Workspace\\Keyboard-0", "Accelerators", nullptr);
        break;
    case PROGRAM_START::KEYBOARD_TREE_DROPPED:
        DelProfileTree("Workspace\\Keyboard-0");
        break;
    case PROGRAM_START::KEYBOARD_KEPT:
        break;
    }
    InitContextMenuManager();
    InitKeyboardManager();
    // Without tooltips, the tooltip manager is never set up.
    if (!start.bTooltips)
        return;
    InitTooltipManager();
    CMFCToolTipInfo params;
    params.m_bVislManagerTheme = TRUE;
    params.m_nMaxDescrWidth = start.nTooltipDescrWidth;
    GetTooltipManager()->SetTooltipParams(AFX_TOOLTIP_TYPE_ALL, RUNTIME_CLASS(CMFCToolTipCtrl), &params);
}

BOOL CProgramApp::OpenFirstDocument(CDocTemplate* pTemplate)
{
    if (!pTemplate)
        return FALSE;
    AddDocTemplate(pTemplate);
    CCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    return ProcessShellCommand(cmdInfo);
}

int CProgramApp::ExitInstance()
{
    if (m_bOleStarted)
        AfxOleTerm(FALSE);
    m_bOleStarted = FALSE;
    return CWinAppEx::ExitInstance();
}
