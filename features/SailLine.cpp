/*
 * Loads one sail-line file into the array. It reads the data order first, empties the array and
 * reads the status, then turns each comma-separated line into a record with its leg geometry
 * computed. A refusal from the grid check or from the text reader empties the array again, so a
 * refused file keeps no lines. The drawing options are read last, by title, and the save methods
 * write their companions only when a path or a title exists.
 */
#include "features/SailLine.h"

#include "features/GridValueCheck.h"
#include "features/Route.h"
#include "foundation/ConfigFile.h"
#include "foundation/CsvLines.h"
#include "foundation/FilePath.h"
#include "platform/core/Exception.h"

#include <cfloat>

namespace
{

// A pair counts as a point unless either value is DBL_MAX or both are exactly zero: (0, 5) passes,
// (0, 0) does not.
bool IsPoint(double e, double n)
{
    return e != DBL_MAX && n != DBL_MAX && !(e == 0.0 && n == 0.0);
}
} // namespace

const char* const CSailLine::m_DataOrderTxt[SAIL_LINE_DATA_ORDER_COUNT] = {
    "SOL Eng, SOL Nng, EOL Eng, EOL Nng"};

CSailLine::CSailLine() : m_DataOrder(SAIL_SOL_EOL) {}

CSailLine::~CSailLine() = default;

int CSailLine::ReadDataOrder(const char* path)
{
    // No other column layout exists: an order without one would skip every line of the file.
    return ReadDataOrderFile(path, SAIL_SOL_EOL, SAIL_LINE_DATA_ORDER_COUNT);
}

bool CSailLine::Load(const char* path)
{
    // A copy: the pane rereads a file by passing its own m_FilePath.
    const CString newPath(path ? path : "");
    m_DataOrder = ReadDataOrder(newPath);

    // Emptied before reading, so a reread replaces the lines rather than adding to them.
    RemoveAll();
    LoadStatus(newPath);

    CGridValueCheck check(newPath);
    CString textRefusal;
    ReadCsvLines(newPath, textRefusal, [this, &check](CCsvParser& parser) {
        // Counted before any early return, so a skipped line still advances the line number that a
        // refusal reports.
        check.NextLine();
        SailLineDef record = {};
        record.Start.x = parser.GetDouble();
        record.Start.y = parser.GetDouble();
        record.End.x = parser.GetDouble();
        record.End.y = parser.GetDouble();
        if (!check.Accept({record.Start.x, record.Start.y, record.End.x, record.End.y}))
            return;
        if (!IsPoint(record.Start.x, record.Start.y) || !IsPoint(record.End.x, record.End.y))
            return;
        ComputeLegGeometry(record.Start.x, record.Start.y, record.End.x, record.End.y, &record.Leg);
        Add(record);
    });
    // A grid refusal is reported ahead of a text refusal, and either one drops every line already
    // added.
    m_strRefusal = check.Refused() ? check.GetRefusal() : textRefusal;
    if (!m_strRefusal.IsEmpty())
        RemoveAll();
    CDrawingOptions::Load(CRoute::GetRoutesFolder(), m_Title);
    return GetSize() > 0;
}

bool CSailLine::SaveDataOrder()
{
    // Without a file the name would be "_DATA_ORDER", shared by every unnamed file.
    if (m_FilePath.IsEmpty())
        return true;
    return SaveDataOrderFile(m_FilePath, m_DataOrder);
}

bool CSailLine::SaveDrawingOptions() const
{
    if (m_Title.IsEmpty())
        return true;
    return CDrawingOptions::Save(CRoute::GetRoutesFolder(), m_Title);
}

CString CSailLine::GetDrawingOptionsFileName() const
{
    return CDrawingOptions::GetFileName(CRoute::GetRoutesFolder(), m_Title);
}

void CSailLine::AddEmptyLine()
{
    Add(SailLineDef{});
}
