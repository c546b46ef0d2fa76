#include "featureui/dialogs/SelectFeatureFiles.h"

#include "foundation/Folders.h"
#include "outside/notifex/Notifex.h"
#include "platform/ui/FileDialog.h"

#include <map>

namespace
{
// Feature files come as CSV, text or data files; the dialog opens on all three at once, so
// that no file of the kind in the folder is hidden behind another filter.
const char* const kFeatureFilePatterns = "*.csv;*.txt;*.dat";
const char* const kDefaultFilters =
    "CSV Files (*.csv)|*.csv|Text Files (*.txt)|*.txt|Data Files (*.dat)|*.dat|All Files (*.*)|*.*||";

CString DefaultFilter(const CString& kind)
{
    CString filter;
    filter.Format("%s Files (%s)|%s|%s", kind.GetString(), kFeatureFilePatterns, kFeatureFilePatterns,
                  kDefaultFilters);
    return filter;
}

// The data folder of each kind of feature file, as the demo drive and the features' own
// companions lay them out.
const char* DataFolderOf(const CString& kind)
{
    static const std::pair<const char*, const char*> kFolders[] = {
        {"Boundary", "Boundaries"}, {"Route", "Routes"},   {"Structure", "Structures"},
        {"Waypoint", "Waypoints"},  {"Pipeline", "Pipelines"}, {"Pipe Route", "Pipelines"},
        {"SailLine", "SailLines"},  {"RPL", "RPL"},        {"Drawing", "Drawings"},
        {"GPX", "GPX"},             {"Obstruction", "Obstructions"}};
    for (const auto& [name, folder] : kFolders)
        if (kind.CompareNoCase(name) == 0)
            return folder;
    return nullptr;
}

// The folder each kind's dialog last took a file from, for the run of the program.
std::map<CString, CString>& LastFolders()
{
    static std::map<CString, CString> folders;
    return folders;
}
} // namespace

CString GetFeatureFileFolder(const char* kind)
{
    CString key(kind != nullptr ? kind : "");
    key.MakeUpper();
    const auto last = LastFolders().find(key);
    if (last != LastFolders().end())
        return last->second;
    CString folder;
    const char* sub = DataFolderOf(key);
    if (!FindMyDataFolder(folder, sub))
        folder.Empty();
    return folder;
}

void RememberFeatureFileFolder(const char* kind, const CString& path)
{
    const int slash = path.ReverseFind('\\');
    if (slash <= 0)
        return;
    CString key(kind != nullptr ? kind : "");
    key.MakeUpper();
    LastFolders()[key] = path.Left(slash + 1);
}

void ForgetFeatureFileFolders()
{
    LastFolders().clear();
}

bool SelectFeatureFiles(CWnd* pOwner, CString kind, CStringArray* pNames, const char* lpszFilter,
                        const char* lpszFolderKind)
{
    if (pNames == nullptr)
        return false;
    pNames->RemoveAll();
    const CString folderKind = lpszFolderKind != nullptr && *lpszFolderKind ? CString(lpszFolderKind) : kind;
    CFileDialog dialog(TRUE, nullptr, "", OFN_EXPLORER | OFN_ALLOWMULTISELECT | OFN_HIDEREADONLY,
                       lpszFilter != nullptr ? CString(lpszFilter) : DefaultFilter(folderKind), pOwner, 0, TRUE);
    // Obstructions are waypoint files to the program that reads them, but the user chose to add
    // obstructions: the dialog is named for them, as every other kind's is for its own.
    const CString title = folderKind + " Files ....";
    dialog.m_ofn.lpstrTitle = title;
    // Feature files are the user's data: the dialog opens where they are kept, never in the
    // folder the program happened to start from.
    const CString folder = GetFeatureFileFolder(folderKind);
    if (!folder.IsEmpty())
        dialog.m_ofn.lpstrInitialDir = folder;
    if (dialog.DoModal() != IDOK)
        return false;
    for (POSITION pos = dialog.GetStartPosition(); pos != nullptr;)
    {
        CString path = dialog.GetNextPathName(pos);
        path.Trim();
        if (!path.IsEmpty())
            pNames->Add(path);
    }
    if (pNames->GetSize() > 0)
        RememberFeatureFileFolder(folderKind, pNames->GetAt(0));
    if (pNames->GetSize() == 0)
    {
        WarningMessage("Requires a file name", nullptr, 0x300030);
        return false;
    }
    return true;
}
