/*
 * Reads a boundary's easting-northing lines and passes each one through a grid value check. Any
 * refusal empties the whole boundary rather than keeping a partial outline. After every read it
 * rebuilds a flat vertex copy for drawing and loads the drawing options, which live in the
 * Boundaries data folder keyed by title.
 */
#include "features/Boundary.h"

#include "features/GridValueCheck.h"
#include "foundation/CsvLines.h"
#include "foundation/Folders.h"
#include "platform/core/Exception.h"

#include <cfloat>

CString CBoundary::GetBoundariesFolder()
{
    CString folder;
    // Falls back to the MyData folder when the MyDrives one cannot be had.
    if (!GetMyDrivesDataFolder(folder, "Boundaries"))
        GetMyDataFolder(folder, "Boundaries");
    return folder;
}

bool CBoundary::Load(const char* path)
{
    // A copy: a caller may pass this boundary's own m_FilePath.
    const CString newPath(path ? path : "");
    // Clears first, so a failed read never leaves the previous file's points behind.
    RemoveAll();
    LoadStatus(newPath);

    CGridValueCheck check(newPath);
    CString textRefusal;
    ReadCsvLines(newPath, textRefusal, [this, &check](CCsvParser& parser) {
        check.NextLine();
        const double e = parser.GetDouble();
        const double n = parser.GetDouble();
        // Refused values, missing fields (DBL_MAX) and points exactly at the origin are dropped
        // one line at a time. Such a drop is not a refusal of the file.
        if (!check.Accept({e, n}) || e == DBL_MAX || n == DBL_MAX || (e == 0.0 && n == 0.0))
            return;
        Add(tagXY{e, n});
    });
    // A refusal from the grid check wins over one from the text reader.
    m_strRefusal = check.Refused() ? check.GetRefusal() : textRefusal;
    if (!m_strRefusal.IsEmpty())
        RemoveAll();
    // Rebuilt even after a refusal, which clears a buffer left from an earlier load.
    BuildVertexBuffer();
    CDrawingOptions::Load(GetBoundariesFolder(), m_Title);
    return GetSize() > 0;
}

bool CBoundary::SaveDrawingOptions() const
{
    // Without a title the file would be ".DRW", shared by every unnamed boundary.
    if (m_Title.IsEmpty())
        return true;
    return CDrawingOptions::Save(GetBoundariesFolder(), m_Title);
}

CString CBoundary::GetDrawingOptionsFileName() const
{
    return CDrawingOptions::GetFileName(GetBoundariesFolder(), m_Title);
}

void CBoundary::BuildVertexBuffer()
{
    m_VertexBuffer.reset();
    m_VertexCount = 0;
    const INT_PTR count = GetSize();
    // Fewer than 3 points make no outline. A count beyond INT32_MAX cannot be held in the int
    // vertex count.
    if (count < 3 || count > INT32_MAX)
        return;
    m_VertexBuffer.reset(new tagXY[static_cast<size_t>(count)]);
    for (INT_PTR i = 0; i < count; ++i)
        m_VertexBuffer[static_cast<size_t>(i)] = GetAt(i);
    m_VertexCount = static_cast<int>(count);
}
