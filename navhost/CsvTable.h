// The host's comma-separated tables (wind farms, anchor spreads): a heading line, then one record
// a line.
#pragma once

#include "foundation/CsvParser.h"
#include "platform/core/StdioFile.h"

#include <functional>

// Opens the file at the Windows path `path`; when it opens, calls `opened`, then `row` with the
// parser set on each line after the heading. False when the file cannot be opened.
inline bool ReadCsvTable(const char* path, const std::function<void()>& opened,
                         const std::function<void(CCsvParser&)>& row)
{
    CStdioFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite | CFile::typeText))
        return false;
    opened();
    CString line;
    bool heading = true;
    CCsvParser parser;
    while (file.ReadString(line))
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
