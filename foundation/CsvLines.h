// The records of a comma-separated text file a user keeps (a feature file, a host's table, a list
// of ports), each line read through the suite's one text reader (CTextLines) and handed over set
// into a CSV parser.
#pragma once

#include "foundation/CsvParser.h"
#include "platform/core/String.h"

#include <functional>

// Hands each line of the text file at `path` to `record`, set into a CSV parser; `opened`, where
// given, is called once the file is open and checked whole, before the first line. A file that
// cannot be read to its end keeps what was handed over before the failure. Nothing happens for
// an empty path or a file that is not there, and nothing for a file the text reader refused (a
// NUL, a Ctrl-Z with text after it): `refusal` then says why, naming the file and the line, and
// is empty otherwise. True when the file was read to its end.
bool ReadCsvLines(const char* path, CString& refusal, const std::function<void(CCsvParser&)>& record,
                  const std::function<void()>& opened = {});
