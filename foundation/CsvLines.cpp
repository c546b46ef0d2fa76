/*
 * Opens the file at path as text lines and hands each line, loaded into one reused CCsvParser, to
 * record; opened runs once, before the first line.
 */
#include "foundation/CsvLines.h"

#include "foundation/TextLines.h"

bool ReadCsvLines(const char* path, CString& refusal, const std::function<void(CCsvParser&)>& record,
                  const std::function<void()>& opened)
{
    refusal.Empty();
    CTextLines file;
    if (!path || !*path || !file.Open(path))
    {
        refusal = file.GetRefusal();
        return false;
    }
    if (opened)
        opened();
    CCsvParser parser;
    CString line;
    while (file.ReadLine(line))
    {
        parser.SetLine(line);
        record(parser);
    }
    // A failure reported after the file opened still returns false, though the lines already
    // handed to record stay taken.
    return !file.Failed();
}
