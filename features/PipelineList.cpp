/*
 * Keeps the owned CPipeline pointers in step with the "Pipelines" file list in the settings
 * folder. Loading hands the file list and this array to CFileListPaths::LoadElements, and saving
 * collects each pipeline's path into a string array for CFileListPaths::Save. The destructor saves
 * only when the list is the user's, then deletes every pipeline.
 */
#include "features/PipelineList.h"

#include "features/FeatureList.h"
#include "foundation/ConfigFile.h"

namespace
{
const char kPipelineListName[] = "Pipelines";

// The file of this name with the extension FLS in the settings folder.
CString FileListName()
{
    CConfigFile file;
    return file.GetSettingsFileName(kPipelineListName, "FLS");
}
} // namespace

CPipelineList::~CPipelineList()
{
    if (m_FileList.IsUsersList())
        SaveFileList();
    ClearList();
}

void CPipelineList::ClearList()
{
    for (INT_PTR i = 0; i < GetSize(); ++i)
        delete GetAt(i);
    // Emptied after the deletes so that no dangling pointer stays in the array.
    RemoveAll();
}

bool CPipelineList::LoadFileList()
{
    ClearList();
    if (!m_FileList.LoadElements<CPipeline>(FileListName(), *this))
        return false;
    SaveFileList();
    return GetSize() > 0;
}

bool CPipelineList::SaveFileList()
{
    CStringArray paths;
    for (INT_PTR i = 0; i < GetSize(); ++i)
    {
        // A null entry is skipped rather than written as an empty path.
        if (const CPipeline* pipeline = GetAt(i))
            paths.Add(pipeline->m_FilePath);
    }
    return m_FileList.Save(FileListName(), kPipelineListName, paths);
}

CString CPipelineList::GetFileListPath()
{
    return FileListName();
}

bool CPipelineList::LoadFileList(CStringArray& paths)
{
    // Static: reads only the paths, loads no pipeline and leaves every list unchanged.
    return CFeatureList::ReadFileList(FileListName(), paths);
}
