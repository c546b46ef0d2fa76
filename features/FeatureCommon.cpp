/*
 * Keeps a feature's file location and its shown and highlighted flags, and stores the flags in an
 * INI companion named from the split path. It also keeps a separate data-order settings file for
 * each feature title. LoadStatus must run before SaveStatus or GetStatusFileName, because it fills
 * the folder and title they build the companion name from. When the companion cannot be read, the
 * flags fall back to shown and not highlighted.
 */
#include "features/FeatureCommon.h"

#include "foundation/ConfigFile.h"
#include "foundation/FilePath.h"
#include "platform/core/Exception.h"

void CFeatureCommon::LoadStatus(const char* path)
{
    m_FilePath = path;
    if (m_FilePath.IsEmpty())
    {
        m_Folder.Empty();
        m_Title.Empty();
    }
    else
    {
        CString extension;
        SplitFilePath(m_FilePath, m_Folder, m_Title, extension);
    }

    // The defaults are set before any early return, so a feature with no file or no companion ends
    // up shown and not highlighted.
    m_Status = true;
    m_Highlight = false;
    if (m_FilePath.IsEmpty())
        return;
    CConfigFile file;
    if (!file.Open(GetStatusFileName(), CFile::modeRead | CFile::shareDenyNone | CFile::typeText))
        return;
    try
    {
        m_Status = file.ReadInt("Status", 1) != 0;
        m_Highlight = file.ReadInt("Highlight", 0) != 0;
        file.Close();
    }
    catch (CException* e)
    {
        // An unreadable companion counts as a missing one.
        e->Delete();
        file.Abort();
        m_Status = true;
        m_Highlight = false;
    }
}

namespace
{
CString DataOrderSettingsName(const char* path)
{
    CString folder, title, extension;
    SplitFilePath(path, folder, title, extension);
    // Only the title is used, so files with the same title in different folders share one order
    // file.
    return title + "_DATA_ORDER";
}
} // namespace

CString CFeatureCommon::GetDataOrderFileName(const char* path)
{
    CConfigFile file;
    return file.GetSettingsFileName(DataOrderSettingsName(path));
}

int CFeatureCommon::ReadDataOrderFile(const char* path, int fallback, int orderCount)
{
    int order = fallback;
    CConfigFile::ReadSettingsFile(DataOrderSettingsName(path), [&](CConfigFile& file) {
        // The value is read as 16 bits, the width SaveDataOrderFile writes.
        order = file.ReadShort("Data Order", static_cast<int16_t>(fallback));
    });
    // A stored value out of range falls back; for example, 5 with orderCount 4 returns fallback.
    if (order < 0 || order >= orderCount)
        order = fallback;
    return order;
}

bool CFeatureCommon::SaveDataOrderFile(const char* path, int order)
{
    return CConfigFile::WriteWhole(
        GetDataOrderFileName(path),
        CFile::modeCreate | CFile::modeWrite | CFile::shareDenyWrite | CFile::typeText,
        [order](CConfigFile& file) { file.WriteInt("Data Order", static_cast<int16_t>(order)); });
}

bool CFeatureCommon::SaveStatus()
{
    // Without a file there is nothing to sit beside: a nameless ".INI" would be shared by every
    // feature that has no file.
    if (m_FilePath.IsEmpty())
        return true;
    return CConfigFile::WriteWhole(GetStatusFileName(),
                            CFile::modeCreate | CFile::modeWrite | CFile::shareDenyWrite | CFile::typeText,
                            [this](CConfigFile& file) {
                                file.WriteBool("Status", m_Status);
                                file.WriteBool("Highlight", m_Highlight);
                            });
}

CString CFeatureCommon::GetStatusFileName() const
{
    return CConfigFile::MakeFileName(m_Folder, m_Title, "INI");
}
