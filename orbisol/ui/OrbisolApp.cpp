/*
 * Holds the program's observation and date-time record, filled from the settings and the local
 * clock as the application object is built. It runs the program as one modal property sheet whose
 * pages all point at those two members, so what one page changes is what the next page reads.
 * Returning FALSE from InitInstance ends the program once the sheet closes.
 */
#include "orbisol/ui/OrbisolApp.h"

#include "foundation/SaveFailure.h"
#include "orbisol/ui/ColourPropertySheet.h"
#include "orbisol/ui/OrbisolPages.h"
#include "outside/kadenta/OrbisolSplashDlg.h"
#include "outside/notifex/Notifex.h"
#include "platform/ui/WinAppEx.h"

const PROGRAM_VERSION_RULE kOrbisolVersionRule = {true, true, nullptr};

COrbisolApp::COrbisolApp() : CWinApp("Orbisol")
{
    SetRunningProgramVersion(&kOrbisolVersionBlock, kOrbisolVersionRule);
    // The records start cleared and no year loaded (the observation's own construction).
    m_SunObservation.LoadSettings();
    DateTimeDef now;
    GetLocalDateTime(now);
    // Day of year and UT come from one local reading, and the almanac is loaded for that reading's
    // year, so the observation starts at the moment the program starts.
    m_SunObservation.m_nDayOfYear = now.nDayOfYear;
    m_SunObservation.LoadAlmanac(now.nYear);
    m_SunObservation.m_dUT = now.dSecondsOfDay;
    m_bDaylightSaving = GetLocalDateTime(m_DateTime);
}

BOOL COrbisolApp::InitInstance()
{
    INITCOMMONCONTROLSEX controls = {sizeof(INITCOMMONCONTROLSEX), ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    CWinApp::InitInstance();
    // A settings file refused or damaged is told once while this program runs, as a warning.
    TellSettingsTroubleWhileRunning(this);
    AfxEnableControlContainer();
    auto* shellManager = new CShellManager;
    CMFCVisualManager::SetDefaultManager(RUNTIME_CLASS(CMFCVisualManagerWindows));
    SetRegistryKey("Velmaro Technology Limited");

    {
        COrbisolSplashDlg splash;
        // Any answer but OK from the splash ends the program before the sheet is made; the shell
        // manager is freed on this path too.
        if (splash.DoModal() != IDOK)
        {
            delete shellManager;
            return FALSE;
        }
    }

    // A settings file refused or with values not taken is told once, before the sheet.
    CString settingsNote = m_SunObservation.GetSettingsRefusal();
    for (int i = 0; i < m_SunObservation.GetSettingsProblems().GetSize(); ++i)
        settingsNote += (settingsNote.IsEmpty() ? "" : "\n") + m_SunObservation.GetSettingsProblems()[i];
    if (!settingsNote.IsEmpty())
        ErrorMessage(settingsNote);

    CComputeOrbisolPP compute(&m_SunObservation, &m_DateTime);
    CAzimuthPlotPP sunPlot(&m_SunObservation);
    CSunPolynomialCoeffsPP coefficients(&m_SunObservation, &m_DateTime);
    CObservationsPP observations(&m_SunObservation, &m_DateTime);
    CAnglesFormatPP anglesFormat;
    CAboutPP about;
    CColourPropertySheet sheet(kSheetCaption);
    // The compute page must stay first: the observations page brings page 0 forward after Apply.
    for (CPropertyPage* page : std::initializer_list<CPropertyPage*>{&compute, &sunPlot, &coefficients,
                                                                        &observations, &anglesFormat, &about})
        sheet.AddPage(page);
    m_pMainWnd = &sheet;
    m_pSheet = &sheet;
    // The pages and the sheet live on this stack frame, so the pointers to them are cleared as
    // soon as DoModal returns.
    sheet.DoModal();
    m_pSheet = nullptr;
    m_pMainWnd = nullptr;
    delete shellManager;
    return FALSE;
}
