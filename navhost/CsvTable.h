// The host's comma-separated tables (wind farms, anchor spreads): a heading line, then one record
// a line.
#pragma once

#include "foundation/CsvParser.h"
#include "foundation/TextLines.h"

#include <functional>

// Opens the file at the Windows path `path` and checks it whole, as every text file a user keeps
// is read; when it is text, calls `opened`, then `row` with the parser set on each line after
// the heading. False when there is no file or it was refused: `refusal` then says why, naming
// the file and the line (empty for a file that is not there), and `opened` was never called.
inline bool ReadCsvTable(const char* path, const std::function<void()>& opened,
                         const std::function<void(CCsvParser&)>& row, CString& refusal)
{
    CTextLines file;
    if (!file.Open(path))
    {
        refusal = file.GetRefusal();
        return false;
    }
    refusal.Empty();
    opened();
    CString line;
    bool heading = true;
    CCsvParser parser;
    while (file.ReadLine(line))
    {
        if (heading)
        {
            heading = false;
            continue;
        }
        parser.SetLine(line);
        row(parser);
    }
    return true;
}
