// CMarevoApp: the Marevo program's application object. It sets up the framework, makes the
// single document with its main frame and chart view, gives the panes the year the frame
// loaded, shows the frame and tells the user what of the year's data could not be loaded.
#pragma once

#include "platform/ui/ProgramApp.h"

class CMainFrame;

class CMarevoApp : public CProgramApp
{
public:
    CMarevoApp();

    BOOL InitInstance() override;

    // The main frame once InitInstance made it; null before.
    CMainFrame* GetMainFrame() const;

protected:
    void OnAppAbout();
    DECLARE_MESSAGE_MAP()
};
