// What the user is told when a file they changed could not be written: which file, why, and what
// became of their change. Every save the user starts tells a failure in these words. And how a
// program tells a settings file it found refused or damaged.
#pragma once

#include "platform/core/String.h"

class CWinApp;
class CWnd;

// The running program tells each settings file refused or damaged once, as a warning over its
// main window, for as long as it runs (CConfigFile::TellRefusalsWhileRunning): the settings
// files themselves show nothing.
void TellSettingsTroubleWhileRunning(const CWinApp* program);

// What became of a change whose file could not be written.
extern const char* const kSaveFailureKeptChange;     // kept in the program, written with the next save
extern const char* const kSaveFailureNothingChanged; // the choice was not taken
extern const char* const kSaveFailureAtClose;        // saved as its window went: what changed is lost

// "<what> <path> could not be written: <reason>\n<outcome>", the reason being the one the
// settings writer recorded for that path (CConfigFile::WriteFailureReason), left out when it
// recorded none.
CString SaveFailureText(const char* what, const char* path, const char* outcome);

// Shows SaveFailureText as an error message over pParent.
void TellSaveFailure(const char* what, const char* path, const char* outcome, CWnd* pParent = nullptr);

// A save made at every edit tells its failure once, not at every edit, until one succeeds again.
// Returns `saved`.
class CSaveFailureOnce
{
public:
    bool Check(bool saved, const char* what, const char* path, const char* outcome = kSaveFailureKeptChange,
               CWnd* pParent = nullptr);
    // The same for a settings save that refuses to write over a file damaged as it stands
    // (`refusal` names the file and its line): that is told as a warning, the change kept in the
    // program, so that the user mends or removes the file; any other failure as Check tells it.
    bool CheckSettings(bool saved, const CString& refusal, const char* what, const char* path,
                       CWnd* pParent = nullptr);

private:
    bool m_bTold = false;
};
