/*
 * Keeps the digitised drawings as owned pointers in the order they were added. AddFile refuses a
 * second entry for the same path. The path list is saved to and read back from one settings file
 * named "Dig List" through the CFeatureList file-list helpers.
 */
#include "features/DigList.h"

#include "features/FeatureList.h"
#include "foundation/ConfigFile.h"

namespace
{
const char kListName[] = "Dig List";
const char kSection[] = "Dig File";

// Both SaveFileList and LoadFileList take their file from here, so the two always name the same
// file.
CString ListFileName()
{
    CConfigFile names;
    return names.GetSettingsFileName(kListName, "INI");
}
} // namespace

CString CDigList::GetFileListPath()
{
    return ListFileName();
}

CDigList::~CDigList()
{
    DeleteAll();
}

void CDigList::DeleteAll()
{
    // The list holds raw owned pointers: each drawing is deleted first, then RemoveAll drops the
    // now dangling entries.
    POSITION pos = GetHeadPosition();
    while (pos)
        delete GetNext(pos);
    RemoveAll();
}

CDig* CDigList::AddFile(const char* path)
{
    if (!path || !*path)
        return nullptr;
    // A linear scan of the whole list. Null entries are passed over, and case is ignored, so
    // "A.DIG" and "a.dig" count as one file.
    POSITION pos = GetHeadPosition();
    while (pos)
    {
        const CDig* dig = GetNext(pos);
        if (dig && dig->m_FileName.CompareNoCase(path) == 0)
            return nullptr;
    }
    CDig* dig = new CDig;
    dig->m_FileName = path;
    AddTail(dig);
    return dig;
}

CDig* CDigList::GetAtIndex(INT_PTR index) const
{
    const POSITION pos = FindIndex(index);
    return pos ? GetAt(pos) : nullptr;
}

bool CDigList::SaveFileList() const
{
    CStringArray paths;
    POSITION pos = GetHeadPosition();
    while (pos)
    {
        const CDig* dig = GetNext(pos);
        // Drawings without a file name are not written, so a list read back can be shorter than
        // the one saved.
        if (dig && !dig->m_FileName.IsEmpty())
            paths.Add(dig->m_FileName);
    }
    return CFeatureList::WriteFileList(ListFileName(), kSection, paths);
}

bool CDigList::LoadFileList(CStringArray& paths)
{
    return CFeatureList::ReadFileList(ListFileName(), paths);
}
