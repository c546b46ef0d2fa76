// CAcousticApp: the Acoustic program's application object. It sets up the framework, makes the
// single document with its main frame and plan view, shows the frame and hands over to the
// frame's post-start set-up.
#pragma once

#include "platform/ui/ProgramApp.h"

class CMainFrame;

class CAcousticApp : public CProgramApp
{
public:
    CAcousticApp();

    BOOL InitInstance() override;

    // The main frame once InitInstance made it; null before.
    CMainFrame* GetMainFrame() const;

protected:
    void OnAppAbout();
    DECLARE_MESSAGE_MAP()
};
