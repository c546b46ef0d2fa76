/*
 * CEBLList holds heap-allocated bearing lines by pointer, deletes them, and skips null entries
 * wherever it walks the array. Edits go through the current index and editEnd: MovePoint changes
 * the chosen ends and re-measures the line. SetForm switches every line between grid and
 * geographic form through a projection. ToGrid and FromGrid place a point of either form on the
 * grid for drawing and picking. Save writes the shared flags and one text line per bearing line to
 * the settings file chosen by the grid flag.
 */
#include "chart/objects/EblList.h"

#include "chart/objects/EblEnds.h"
#include "foundation/ConfigFile.h"
#include "geodesy/Projection.h"

#include <cmath>
#include <vector>

CEBLList::~CEBLList()
{
    // Null entries are harmless here, because deleting a null pointer does nothing.
    for (INT_PTR i = 0; i < GetSize(); ++i)
        delete GetAt(i);
}

void CEBLList::MovePoint(double x, double y)
{
    if (current < 0 || current >= GetSize() || !GetAt(current))
        return;
    CEBL& line = *GetAt(current);
    // Cases: editEnd 0 with a free start moves both ends, 0 with a fixed start moves only the end,
    // 1 with a free start moves only the start, 1 with a fixed start moves the end, and any other
    // value moves the end.
    const bool moveStart = (editEnd == 0 || editEnd == 1) && !line.fixedStart;
    const bool moveEnd = editEnd != 1 || line.fixedStart;
    if (moveStart)
    {
        line.startX = x;
        line.startY = y;
    }
    if (moveEnd)
    {
        line.endX = x;
        line.endY = y;
    }
    // Re-measured at once, so the figures and labels follow the moved end.
    line.Update();
}

CString CEBLList::GetSettingsPath() const
{
    // Each form has its own file, so grid lines and geographic lines never load into the wrong
    // form.
    return CConfigFile().GetSettingsFileName(gridMode == 1 ? "EBL_GRID" : "EBL_GEOG");
}

bool CEBLList::Save() const
{
    CStringArray lines;
    // Null entries are left out, so the section holds one line per real bearing line, in list
    // order.
    for (INT_PTR i = 0; i < GetSize(); ++i)
        if (const CEBL* line = GetAt(i))
            lines.Add(line->ToText());
    return CConfigFile::WriteSettingsFile(gridMode == 1 ? "EBL_GRID" : "EBL_GEOG", [&](CConfigFile& file) {
        file.WriteBool("Show", show != 0);
        file.WriteBool("Display Label", displayLabel != 0);
        file.WriteBool("Great Circle", greatCircle != 0);
        file.WriteSection("Electronic Bearing Lines", lines);
    });
}

namespace
{
// A point of a list in grid form (`grid`) or geographic form on the grid, and back.
bool EblPointToGrid(bool grid, CProjection* projection, double x, double y, tagXY* out)
{
    if (grid)
    {
        *out = tagXY{x, y};
        return true;
    }
    double e = 0.0, n = 0.0;
    // A missing point fails rather than being projected. The projection takes latitude before
    // longitude, so y goes before x.
    if (projection == nullptr || !AreEndsPresent(x, y, x, y) || !projection->GeographicToGrid(y, x, &e, &n) ||
        !std::isfinite(e) || !std::isfinite(n))
        return false;
    *out = tagXY{e, n};
    return true;
}

bool EblPointFromGrid(bool grid, CProjection* projection, double e, double n, tagXY* out)
{
    if (grid)
    {
        *out = tagXY{e, n};
        return true;
    }
    double latitude = 0.0, longitude = 0.0;
    if (projection == nullptr || !AreEndsPresent(e, n, e, n) ||
        !projection->GridToGeographic(e, n, &latitude, &longitude) || !std::isfinite(latitude) ||
        !std::isfinite(longitude))
        return false;
    *out = tagXY{longitude, latitude};
    return true;
}
} // namespace

bool CEBLList::ToGrid(CProjection* projection, double x, double y, tagXY* grid) const
{
    return EblPointToGrid(gridMode == 1, projection, x, y, grid);
}

bool CEBLList::FromGrid(CProjection* projection, double e, double n, tagXY* point) const
{
    return EblPointFromGrid(gridMode == 1, projection, e, n, point);
}

bool CEBLList::EndsToGrid(CProjection* projection, const CEBL& line, tagXY* start, tagXY* end) const
{
    // When the start converts and the end does not, `start` has already been written even though
    // the result is false.
    return ToGrid(projection, line.startX, line.startY, start) && ToGrid(projection, line.endX, line.endY, end);
}

bool CEBLList::SetForm(BYTE gridFlag, BYTE greatCircleFlag, CProjection* projection)
{
    const bool toGrid = gridFlag == 1;
    // Conversion happens only when the grid flag flips. A change of the great-circle flag alone
    // just re-measures the lines.
    const bool convert = toGrid != (gridMode == 1);
    // Every end is converted before any is changed: a list half in one form and half in the
    // other would put lines where the user never drew them.
    std::vector<tagXY> ends;
    if (convert)
    {
        for (INT_PTR i = 0; i < GetSize(); ++i)
        {
            const CEBL* line = GetAt(i);
            if (line == nullptr)
                continue;
            for (const tagXY& at : {tagXY{line->startX, line->startY}, tagXY{line->endX, line->endY}})
            {
                // Each end first goes to the grid under the list's old form, since gridMode is not
                // yet changed, then into the new form. From grid to geographic the first step is
                // identity; from geographic to grid the second is. Missing ends are kept as they
                // are.
                tagXY grid = at, moved = at;
                if (AreEndsPresent(at.x, at.y, at.x, at.y) &&
                    (!ToGrid(projection, at.x, at.y, &grid) ||
                     !EblPointFromGrid(toGrid, projection, grid.x, grid.y, &moved)))
                    return false;
                // Two entries per non-null line, start then end, in list order. The second loop
                // skips the same nulls, so `next` stays matched to its line.
                ends.push_back(moved);
            }
        }
    }
    // The flags change only after every end has converted, which is why a failure above leaves the
    // list untouched.
    gridMode = gridFlag;
    greatCircle = greatCircleFlag;
    size_t next = 0;
    for (INT_PTR i = 0; i < GetSize(); ++i)
    {
        CEBL* line = GetAt(i);
        if (line == nullptr)
            continue;
        if (convert)
        {
            line->startX = ends[next].x;
            line->startY = ends[next].y;
            line->endX = ends[next + 1].x;
            line->endY = ends[next + 1].y;
            next += 2;
        }
        line->Update();
    }
    return true;
}

void CEBLList::DeleteLine(INT_PTR index)
{
    if (index < 0 || index >= GetSize())
        return;
    delete GetAt(index);
    RemoveAt(index);
    // Example: with current 3, deleting index 1 makes current 2, so it still names the same line.
    if (current == index)
        current = -1;
    else if (current > index)
        --current;
}
