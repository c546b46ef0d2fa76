// CProgramApp: the application object the suite's window programs derive from. It holds the
// start-up steps they share, as calls their InitInstance makes in its own order around what is
// its own (its resources, its version, a single-instance lock, its first window); each program
// keeps its own message map. OLE, once started, ends with the program.
//
// The steps, in the order a program takes them:
//   1. CWinAppEx::InitInstance, then StartServices: the common controls and OLE (a program that
//      names no prompt for OLE's failure does not start it);
//   2. StartProfile: the control container, taskbar and rich edit, the profile under the
//      maker's registry key with the recent-file list, a stored keyboard customisation dropped,
//      and the context-menu, keyboard and tooltip managers;
//   3. OpenFirstDocument: the program's one document template, then its command line.
#pragma once

#include "platform/ui/WinAppEx.h"

class CDocTemplate;

// What a program chooses of the shared start.
struct PROGRAM_START
{
    // How a keyboard customisation stored by an earlier run is dropped before the keyboard
    // manager starts, so that the built-in accelerators apply.
    enum KEYBOARD_RESET
    {
        KEYBOARD_KEPT,
        // The "Accelerators" entry of "Workspace\Keyboard-0".
        KEYBOARD_ACCELERATORS_DROPPED,
        // "Workspace\Keyboard-0" and every section below it.
        KEYBOARD_TREE_DROPPED,
    };

    // The string told in a message box when OLE cannot start; 0 starts no OLE.
    UINT nOleFailedPrompt = 0;
    // The profile's folder: the maker's name (SetRegistryKey).
    LPCTSTR lpszRegistryKey = nullptr;
    // Recent files kept in the profile; 0 reads no recent-file list.
    UINT nMaxMRU = 0;
    BOOL bTaskbarInteraction = TRUE;
    KEYBOARD_RESET eKeyboardReset = KEYBOARD_KEPT;
    // Whether the tooltip manager starts, and the widest description it shows in pixels (0:
    // as wide as the text).
    BOOL bTooltips = TRUE;
    int nTooltipDescrWidth = 0;
};

class PLATFORM_API CProgramApp : public CWinAppEx
{
    DECLARE_DYNAMIC(CProgramApp)
public:
    explicit CProgramApp(BOOL bResourceSmartUpdate = FALSE) : CWinAppEx(bResourceSmartUpdate) {}

    // Ends OLE when StartServices started it.
    int ExitInstance() override;

protected:
    // The common controls, then OLE: FALSE, after the user was told start.nOleFailedPrompt,
    // when OLE did not start.
    BOOL StartServices(const PROGRAM_START& start);
    // The rest of the framework's set-up and the program's profile, as `start` says.
    void StartProfile(const PROGRAM_START& start);
    // Adds the program's one document template (the application owns it from here on) and
    // carries out the command line: FALSE when its first document could not be made.
    BOOL OpenFirstDocument(CDocTemplate* pTemplate);

    // The framework's OLE start, overridden by a test that needs it to fail.
    virtual BOOL InitialiseOle();

private:
    BOOL m_bOleStarted = FALSE;
};
