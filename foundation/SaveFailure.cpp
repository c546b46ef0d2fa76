/*
 * Builds and shows what the user is told when a file could not be written. SaveFailureText joins
 * the what, the path, the reason CConfigFile recorded and the outcome line, and TellSaveFailure
 * shows that text as an error. CSaveFailureOnce keeps one flag, so repeated failures are told once
 * until a save succeeds. Refusals found while reading go to a warning over the main window.
 */
#include "foundation/SaveFailure.h"

#include "foundation/ConfigFile.h"
#include "outside/notifex/Notifex.h"
#include "platform/ui/Wnd.h"

const char* const kSaveFailureKeptChange = "The change is kept here and saved with the next one.";
const char* const kSaveFailureNothingChanged = "Nothing was changed.";
const char* const kSaveFailureAtClose = "The file keeps what it held before: any change since was not saved.";

CString SaveFailureText(const char* what, const char* path, const char* outcome)
{
    const CString reason = CConfigFile::WriteFailureReason(path);
    CString text;
    if (reason.IsEmpty())
        text.Format("%s %s could not be written.", what, path);
    else
        text.Format("%s %s could not be written: %s", what, path, reason.GetString());
    // A null or empty outcome leaves the text on one line.
    if (outcome != nullptr && *outcome != '\0')
        text.AppendFormat("\n%s", outcome);
    return text;
}

void TellSettingsTroubleWhileRunning(const CWinApp* program)
{
    CConfigFile::TellRefusalsWhileRunning(
        program, [](const CString& text) { WarningMessage(text, AfxGetMainCWnd()); });
}

void TellSaveFailure(const char* what, const char* path, const char* outcome, CWnd* pParent)
{
    ErrorMessage(SaveFailureText(what, path, outcome), pParent);
}

bool CSaveFailureOnce::Check(bool saved, const char* what, const char* path, const char* outcome,
                             CWnd* pParent)
{
    if (!saved && !m_bTold)
        TellSaveFailure(what, path, outcome, pParent);
    // A success clears the flag, so the next failure is told again: saves of false, false, true,
    // false tell twice.
    m_bTold = !saved;
    return saved;
}

bool CSaveFailureOnce::CheckSettings(bool saved, const CString& refusal, const char* what, const char* path,
                                     CWnd* pParent)
{
    // Without a refusal this is an ordinary write failure, told as an error with the kept-change
    // outcome.
    if (saved || refusal.IsEmpty())
        return Check(saved, what, path, kSaveFailureKeptChange, pParent);
    if (!m_bTold)
        WarningMessage(refusal + "\nThe change is kept here.", pParent);
    // Check shares this flag, so a later write failure is not told until a save succeeds.
    m_bTold = true;
    return false;
}
