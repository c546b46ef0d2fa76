/*
 * Writes feature types back to their files as comma-separated records, one per point or line, with
 * three decimals. Most writers go through one helper that builds each record in a fresh CCsvParser
 * and writes the file as a whole. The waypoint, sail-line, design-route and boundary writers
 * refuse a feature whose load was refused, so that file is never overwritten with an empty list.
 * Routes and structures use their own Save, and the waypoint and sail-line writers also save their
 * settings alongside the data.
 */
#include "features/FeatureWriters.h"

#include "features/Boundary.h"
#include "features/DesignRoute.h"
#include "features/GridWaypoint.h"
#include "features/Route.h"
#include "features/SailLine.h"
#include "features/Structure.h"
#include "foundation/ConfigFile.h"
#include "foundation/CsvParser.h"
#include "platform/core/FileApi.h"

#include <functional>

namespace
{
// Written as built, without newline translation: each record already ends in CR LF.
const UINT kWriterFlags = CFile::modeCreate | CFile::modeWrite | CFile::typeBinary;

// `count` lines, each built by `line` into a fresh record; false when the file was not written.
bool WriteLines(const CString& path, INT_PTR count, const std::function<void(INT_PTR, CCsvParser&)>& line)
{
    // A feature without a file has nothing to write to.
    if (path.IsEmpty())
        return false;
    return CConfigFile::WriteWhole(path, kWriterFlags, [&](CConfigFile& file) {
        for (INT_PTR i = 0; i < count; ++i)
        {
            CCsvParser record;
            line(i, record);
            file.WriteString(record.GetRecord());
        }
    });
}
} // namespace

bool SaveWaypointFile(const CGridWaypoint* waypoints)
{
    if (!waypoints || !waypoints->m_strRefusal.IsEmpty())
        return false;
    // The layout is a string of column letters for the current data order; null means that order
    // has no layout, and nothing is written.
    const char* layout = CGridWaypoint::GetColumnLayout(waypoints->m_DataOrder);
    if (!layout)
        return false;
    const bool written =
        WriteLines(waypoints->m_FilePath, waypoints->GetSize(), [&](INT_PTR i, CCsvParser& record) {
            const GridWaypointDef& p = waypoints->GetAt(i);
            for (const char* column = layout; *column; ++column)
            {
                switch (*column)
                {
                case 'A':
                    record.AddString(p.Name);
                    break;
                case 'E':
                    record.AddDouble(p.Easting, 3);
                    break;
                case 'N':
                    record.AddDouble(p.Northing, 3);
                    break;
                case 'H':
                    record.AddDouble(p.Height, 3);
                    break;
                // Any letter other than A, E, N or H writes the radius.
                default:
                    record.AddDouble(p.Radius, 3);
                    break;
                }
            }
        });
    // The settings are saved even when the data write failed.
    waypoints->SaveSettings();
    return written;
}

bool SaveSailLineFile(CSailLine* sailLines)
{
    // Only the start-then-end column order is written; files loaded in any other order are left
    // alone.
    if (!sailLines || sailLines->m_FilePath.IsEmpty() || sailLines->m_DataOrder != SAIL_SOL_EOL ||
        !sailLines->m_strRefusal.IsEmpty())
        return false;
    // The data order is saved before the data and the status after it, whether or not the write
    // succeeds.
    sailLines->SaveDataOrder();
    const bool written =
        WriteLines(sailLines->m_FilePath, sailLines->GetSize(), [&](INT_PTR i, CCsvParser& record) {
            const SailLineDef& line = sailLines->GetAt(i);
            record.AddDouble(line.Start.x, 3);
            record.AddDouble(line.Start.y, 3);
            record.AddDouble(line.End.x, 3);
            record.AddDouble(line.End.y, 3);
        });
    sailLines->SaveStatus();
    return written;
}

bool SaveRouteFile(CRoute* route)
{
    return route && route->Save();
}

bool SaveDesignRouteFile(const CDesignRoute* route)
{
    if (!route || route->m_FilePath.IsEmpty() || !route->m_strRefusal.IsEmpty())
        return false;
    // An empty route deletes its file instead of writing one with no records, and a file that is
    // already absent counts as success.
    if (route->GetSize() == 0)
    {
        if (GetFileAttributesA(route->m_FilePath) == INVALID_FILE_ATTRIBUTES)
            return true;
        return DeleteFileA(route->m_FilePath) != FALSE;
    }
    return WriteLines(route->m_FilePath, route->GetSize(), [&](INT_PTR i, CCsvParser& record) {
        const RouteDef& p = route->GetAt(i);
        record.AddDouble(p.Position.x, 3);
        record.AddDouble(p.Position.y, 3);
        // The turn radius is written only when it is positive, so a record has either two or three
        // fields.
        if (p.TurnRadius > 0.0)
            record.AddDouble(p.TurnRadius, 3);
    });
}

bool SaveBoundaryFile(const CBoundary* boundary)
{
    if (!boundary || !boundary->m_strRefusal.IsEmpty())
        return false;
    return WriteLines(boundary->m_FilePath, boundary->GetSize(), [&](INT_PTR i, CCsvParser& record) {
        const tagXY& vertex = boundary->GetAt(i);
        record.AddDouble(vertex.x, 3);
        record.AddDouble(vertex.y, 3);
    });
}

bool SaveStructureFile(const CStructure* structures)
{
    return structures && structures->Save();
}
