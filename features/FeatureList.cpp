/*
 * Holds the list name and edit selection shared by feature lists. It saves the edit indices in an
 * INI settings file named after the list, and it writes and reads a one-section file list.
 * SaveFileList and LoadFileList pick the FLS file from the list name and pass it to the static
 * WriteFileList and ReadFileList, which the DXF list also uses. Reads fall back to -1 indices or
 * leave the output untouched when they fail. m_ListName must be set first, because an empty name
 * makes each save or load return false.
 */
#include "features/FeatureList.h"

#include "foundation/ConfigFile.h"
#include "platform/core/Exception.h"

namespace
{
const UINT kListWriteFlags = CFile::modeCreate | CFile::modeWrite | CFile::shareDenyWrite | CFile::typeText;
// shareDenyWrite stops another writer from changing the file while it is being read.
const UINT kListReadFlags = CFile::modeRead | CFile::shareDenyWrite | CFile::typeText;
} // namespace

CFeatureList::CFeatureList() : m_Changed(0)
{
    ResetEditState();
}

void CFeatureList::ResetEditState()
{
    m_Editing = 0;
    m_EditFileIndex = -1;
    m_EditPointIndex = -1;
    m_EditSubIndex = -1;
    for (CString& text : m_EditText)
        text.Empty();
}

void CFeatureList::SetEditPoint(int file, int point, INT_PTR fileCount,
                                const std::function<INT_PTR(int)>& pointCount)
{
    // Negative arguments take the current indices before the reset wipes them.
    if (file < 0)
        file = m_EditFileIndex;
    if (point < 0)
        point = m_EditPointIndex;
    ResetEditState();
    // The INT16_MAX check protects the narrowing into the 16-bit field; for example, file 40000
    // with fileCount 50000 selects nothing.
    if (file < 0 || file >= fileCount || file > INT16_MAX)
        return;
    m_EditFileIndex = static_cast<int16_t>(file);
    if (point < 0 || !pointCount || point >= pointCount(file))
        return;
    m_EditPointIndex = point;
}

bool CFeatureList::SaveEditIndices() const
{
    // A list without a name would share its settings file with every other unnamed list.
    if (m_ListName.IsEmpty())
        return false;
    return CConfigFile::WriteSettingsFile(m_ListName, [this](CConfigFile& file) {
        file.WriteInt("Edit File Index", m_EditFileIndex);
        file.WriteInt("Edit Point Index", m_EditPointIndex);
    });
}

bool CFeatureList::LoadEditIndices()
{
    m_EditFileIndex = -1;
    m_EditPointIndex = -1;
    if (m_ListName.IsEmpty())
        return false;
    CConfigFile file;
    if (!file.Open(file.GetSettingsFileName(m_ListName), kListReadFlags))
        return false;
    try
    {
        // ReadShort matches the 16-bit m_EditFileIndex field.
        m_EditFileIndex = file.ReadShort("Edit File Index", -1);
        m_EditPointIndex = file.ReadInt("Edit Point Index", -1);
        file.Close();
        return true;
    }
    catch (CException* e)
    {
        e->Delete();
        file.Abort();
        m_EditFileIndex = -1;
        m_EditPointIndex = -1;
        return false;
    }
}

bool CFeatureList::SaveFileList(const char* section, CStringArray& names) const
{
    if (m_ListName.IsEmpty())
    {
        names.RemoveAll();
        return false;
    }
    CConfigFile file;
    return WriteFileList(file.GetSettingsFileName(m_ListName, "FLS"), section, names);
}

CString CFeatureList::GetFileListPath() const
{
    return CConfigFile().GetSettingsFileName(m_ListName, "FLS");
}

bool CFeatureList::LoadFileList(CStringArray& names) const
{
    if (m_ListName.IsEmpty())
        return false;
    CConfigFile file;
    return ReadFileList(file.GetSettingsFileName(m_ListName, "FLS"), names);
}

bool CFeatureList::WriteFileList(const char* fileName, const char* section, CStringArray& names)
{
    const bool written = CConfigFile::WriteWhole(
        fileName, kListWriteFlags, [&](CConfigFile& file) { file.WriteSection(section, names); });
    // names is emptied even when the write fails, so callers must rebuild it before each save.
    names.RemoveAll();
    return written;
}

bool CFeatureList::ReadFileList(const char* fileName, CStringArray& names)
{
    CConfigFile file;
    if (!file.Open(fileName, kListReadFlags))
        return false;
    CStringArray found;
    try
    {
        CString line;
        bool inSection = false;
        while (file.ReadString(line))
        {
            if (!inSection)
            {
                // Everything up to and including the first bracketed header line is skipped.
                inSection = !line.IsEmpty() && line[0] == '[';
                continue;
            }
            if ((!line.IsEmpty() && line[0] == '[') || line.Find('=') >= 0)
                break;
            CString text = line;
            // Trim works on a copy, so the stored entry keeps any surrounding spaces.
            if (!text.Trim().IsEmpty())
                found.Add(line);
        }
        file.Close();
    }
    catch (CException* e)
    {
        e->Delete();
        file.Abort();
        return false;
    }
    // Entries are appended only after the whole read succeeds, so a failed read leaves names
    // untouched.
    names.Append(found);
    return true;
}
