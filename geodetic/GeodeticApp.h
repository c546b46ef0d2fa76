// CGeodeticApp: the application object of the Geodetic program: start-up of the single
// document (spreadsheet view in the main frame), then the frame's post-start routine.
#pragma once

#include "platform/ui/ProgramApp.h"

class CMainFrame;

class CGeodeticApp : public CProgramApp
{
public:
    CGeodeticApp();

    BOOL InitInstance() override;

    // The main frame once InitInstance made it; null before or after.
    CMainFrame* GetMainFrame() const;
};
