// CKeyedSettings: a settings file's lines (CSettingsText) walked in the order their writer
// wrote them, each value taken only when its line holds the key asked for and, for a number,
// when it lies within the range the caller gives. CConfigFile's positional readers take a line
// whatever its key, so one blank or missing line shifts every later value into the wrong field
// and the next save writes them there for good; this reader refuses such a file instead, and
// its caller leaves it as it stands.
#pragma once

#include "platform/core/Array.h"
#include "platform/core/String.h"

#include <functional>

// One "<key> = <value>" line per call, in the writer's order. A value that is no number, or one
// outside the caller's range, is not taken: the caller's value stays, and a sentence naming the
// file, the line and the key says so (GetProblems).
//
// KEYS_CHECKED: blank lines are passed over and each line must hold the key (or header) asked
// for. The first that does not stops the walk: the file does not match (GetMismatch) and every
// later call takes nothing, so the caller can drop all it read.
// KEYS_IGNORED: each call takes the next line whatever its key; a missing line or one without
// '=' leaves the value as it was and is told nowhere, as a short file always read.
class CKeyedSettings
{
public:
    enum KEY_RULE
    {
        KEYS_CHECKED,
        KEYS_IGNORED
    };
    // Which ends of a number's range belong to it.
    enum RANGE_ENDS
    {
        BOTH_ENDS,  // low <= x <= high
        BELOW_HIGH, // low <= x < high
        NEITHER_END // low < x < high
    };

    // `path` names the file in the sentences; `lines` must outlive the walk.
    CKeyedSettings(const char* path, const CStringArray& lines, KEY_RULE rule);

    enum FILE_READ
    {
        FILE_READ_WHOLE, // every line in its place: what `read` took stands
        FILE_ABSENT,     // no file, or only blank lines: nothing a writer could lose
        FILE_REFUSED     // see ReadFile
    };
    // The file at the Windows path read whole (CSettingsText) and its lines handed, keys
    // checked, to `read`, which takes every value the writer wrote, in its order. Refused: a
    // file that holds no text of the suite, or whose lines are not the ones `read` asked for
    // (one missing, moved or too many); `refusal` then names the file and the line, and what
    // `read` took must be dropped. `problems`, when given, gets the values not taken.
    static FILE_READ ReadFile(const char* path, const std::function<void(CKeyedSettings&)>& read,
                              CString& refusal, CStringArray* problems = nullptr);

    // A header line: `words` between runs of '-' or '.', compared without case. With
    // `wordsBegin` the line's words need only begin with `words` (a header that carries a name).
    bool Header(const char* words, bool wordsBegin = false);

    // The next value. True when it was taken into `value`.
    bool Number(const char* key, double low, double high, double& value, RANGE_ENDS ends = BOTH_ENDS);
    bool Integer(const char* key, int low, int high, int& value);
    // Any integer; non-zero is true.
    bool Flag(const char* key, bool& value);
    // The text after '=' less one leading blank, with the settings escapes turned back.
    bool Text(const char* key, CString& value);

    // KEYS_CHECKED: only blank lines are left; otherwise the file does not match.
    bool AtEnd();

    // A value the caller refuses after taking it, told against the line of the last key read:
    // "<file>, line <n>, "<key>": <why>".
    void Refuse(const char* key, const char* why);

    bool Mismatched() const { return !m_Mismatch.IsEmpty(); }
    // "<file>, line <n>: ..." for the first line that did not match; empty while all did.
    const CString& GetMismatch() const { return m_Mismatch; }
    // The values not taken, a sentence each.
    const CStringArray& GetProblems() const { return m_Problems; }
    // Lines walked so far (passed-over blank lines included); the next line has this index.
    int GetLinesRead() const { return m_Next; }

private:
    // The next line's value for `key`; false when there is none to take (see the key rules).
    bool NextValue(const char* key, CString& value);
    // The next line to look at: in KEYS_CHECKED blank lines are passed over. False at the end.
    bool NextLine(CString& line);
    void Mismatch(const char* expected, const CString& found);
    void NotTaken(const char* key, const CString& text, const char* rule, const CString& kept);

    CString m_Path;
    const CStringArray& m_Lines;
    KEY_RULE m_Rule;
    int m_Next = 0;
    int m_LastLine = 0; // 1-based line of the last value read
    CString m_Mismatch;
    CStringArray m_Problems;
};
