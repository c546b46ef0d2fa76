// The job settings file "JOB": the fourteen texts of the host's job record, one "<key> = <text>"
// line each, commas, line breaks and Ctrl-Z escaped. The project pane writes it after every
// change; the host reads it at start (the panes themselves read no files).
//
// The lines follow the keys, not the record: the report id, the eighth field of the record, is
// the last line. The reader checks every key against its place: a file whose lines are not the
// writer's, in the writer's order, is refused whole rather than read into the wrong fields, and
// is never written over, so nothing the user typed is lost to a shifted file.
#pragma once

#include "survey/SurveyApi.h"

#include "platform/core/String.h"

class CJob;

// The settings name of the file (extension "INI", in the program's settings folder).
SURVEY_API extern const char* const JOB_SETTINGS_NAME;

// Writes the file anew, whole or not at all. False, the file left as it was, when it cannot be
// written, or when the file there is one the reader refuses: `refusal` then says why (the file,
// the line and what was expected) and that it is left as it stands.
// A line the file lost is written not set until the user types its text (NoteJobFieldTyped).
SURVEY_API bool SaveJob(const CJob& job, CString* refusal = nullptr);
// The user typed the text of that field of `job`, whatever it is (an empty one too): a line the
// file lost is the user's from here on.
SURVEY_API void NoteJobFieldTyped(const CJob& job, const CString* field);
// Reads the file into the record. False, the record untouched, when there is no file (or only
// blank lines) and when the file is refused; `refusal` then says why, as for SaveJob.
SURVEY_API bool LoadJob(CJob& job, CString* refusal = nullptr);
