// The host's comma-separated tables (wind farms, anchor spreads): a heading line, then one record
// a line.
#pragma once

#include "foundation/CsvLines.h"

#include <functional>

// Opens the file at the Windows path `path` and checks it whole, as every text file a user keeps
// is read; when it is text, calls `opened`, then `row` with the parser set on each line after
// the heading. False when there is no file or it was refused: `refusal` then says why, naming
// the file and the line (empty for a file that is not there), and `opened` was never called.
inline bool ReadCsvTable(const char* path, const std::function<void()>& opened,
                         const std::function<void(CCsvParser&)>& row, CString& refusal)
{
    bool wasOpened = false, heading = true;
    ReadCsvLines(
        path, refusal,
        [&](CCsvParser& parser) {
            if (!heading)
                row(parser);
            heading = false;
        },
        [&] {
            wasOpened = true;
            opened();
        });
    return wasOpened;
}
