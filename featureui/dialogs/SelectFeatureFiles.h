// Choosing the feature files to add to a pane: an open-file dialog that takes several files.
#pragma once

#include "featureui/TolvarApi.h"
#include "platform/core/Array.h"
#include "platform/core/String.h"

class CWnd;

// The folder a dialog for files of `kind` ("Waypoint", "Route", "Drawing", "GPX", ...) opens
// in: the folder the last file of that kind was chosen from in this run, else the kind's data
// folder on the user's drive ("MyData\\Waypoints\\", "MyData\\Drawings\\", ...); empty when
// neither is known.
TOLVAR_API CString GetFeatureFileFolder(const char* kind);
// The folder of `path` is where the next dialog for files of `kind` opens.
TOLVAR_API void RememberFeatureFileFolder(const char* kind, const CString& path);
// Forgets every folder remembered, as a new run of the program starts without them (tests).
TOLVAR_API void ForgetFeatureFileFolders();

// Asks for files of the kind `kind` (title "<kind> Files ....") with `lpszFilter`, or when it
// is null with "<kind> Files" (CSV, text and data files together) first, then CSV, text, data
// and all files. A different `lpszFolderKind` ("Obstruction" for waypoint files kept as
// obstructions) names the dialog and the first filter and chooses the folder instead: the
// dialog, titled "<folder kind> Files ....", opens in GetFeatureFileFolder of it. The chosen paths, trimmed, blank ones left out, replace `pNames`.
// False when cancelled, and when no name came back (after the warning "Requires a file name").
TOLVAR_API bool SelectFeatureFiles(CWnd* pOwner, CString kind, CStringArray* pNames, const char* lpszFilter,
                                   const char* lpszFolderKind = nullptr);
