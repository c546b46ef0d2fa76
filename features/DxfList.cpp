/*
 * Keeps DXF drawings as owned pointers and saves their paths to a file list in the settings
 * folder, using CFeatureList's shared writer and reader. AddFile rejects a path that is already
 * listed before it appends, and DeleteAll frees the drawings, which the destructor relies on.
 * SaveFileList and LoadFileList take the file name from the same helper, so they read and write
 * the same file.
 */
#include "features/DxfList.h"

#include "features/FeatureList.h"
#include "foundation/ConfigFile.h"
#include "foundation/FilePath.h"

namespace
{
const char kListName[] = "DXF List";
const char kSection[] = "DXF File";

CString ListFileName()
{
    CConfigFile names;
    return names.GetSettingsFileName(kListName, "INI");
}
} // namespace

CString CDxfList::GetFileListPath()
{
    return ListFileName();
}

CDxfList::~CDxfList()
{
    DeleteAll();
}

void CDxfList::DeleteAll()
{
    POSITION pos = GetHeadPosition();
    while (pos)
        delete GetNext(pos);
    // RemoveAll comes after the loop because the deletes leave dangling pointers in the list.
    RemoveAll();
}

CDxf* CDxfList::AddFile(const char* path)
{
    if (!path || GetFileTitleFromPath(path).IsEmpty())
        return nullptr;
    POSITION pos = GetHeadPosition();
    while (pos)
    {
        const CDxf* dxf = GetNext(pos);
        // This is a plain string comparison, so two different spellings of one file both get in.
        if (dxf && dxf->m_FileName.CompareNoCase(path) == 0)
            return nullptr;
    }
    CDxf* dxf = new CDxf;
    dxf->m_FileName = path;
    AddTail(dxf);
    return dxf;
}

CDxf* CDxfList::GetAtIndex(INT_PTR index) const
{
    const POSITION pos = FindIndex(index);
    return pos ? GetAt(pos) : nullptr;
}

bool CDxfList::SaveFileList() const
{
    CStringArray paths;
    POSITION pos = GetHeadPosition();
    while (pos)
    {
        const CDxf* dxf = GetNext(pos);
        // Drawings without a path are left out, so the list on disk can be shorter than this one.
        if (dxf && !dxf->m_FileName.IsEmpty())
            paths.Add(dxf->m_FileName);
    }
    return CFeatureList::WriteFileList(ListFileName(), kSection, paths);
}

bool CDxfList::LoadFileList(CStringArray& paths)
{
    return CFeatureList::ReadFileList(ListFileName(), paths);
}
