// CKeyedSettings: a settings file's lines (CSettingsText), each value taken from the line that
// holds the key asked for and, for a number, when it lies within the range the caller gives.
// Values are found by their keys wherever their lines stand, so a line lost, added or moved by
// hand costs only its own value: reading by place would shift every later value into the wrong
// field, and the next save would write them there for good.
#pragma once

#include "platform/core/Array.h"
#include "platform/core/String.h"

#include <functional>
#include <vector>

// One value per call. A value that is no number, one outside the caller's range, a key no line
// holds and a line holding its key without '=' leave the caller's value as it was, and a
// sentence naming the file, the line and the key says what was expected (GetProblems).
//
// KEYS_CHECKED: each call takes the first line not yet taken that holds its key, within the
// section of the last header asked for (before any header, the lines before the first one): a
// key written more than once (a list, one entry per section) is taken in file order. AtEnd
// tells every line no call took.
// KEYS_IGNORED: each call takes the next line whatever its key; a missing line or one without
// '=' leaves the value as it was and is told nowhere, as a short file always read.
class CKeyedSettings
{
public:
    // One value asked for: the key, which time it was asked for and whether it was lost.
    struct ValueRead
    {
        CString key;
        int occurrence = 0;
        bool lost = false;
    };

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

    // Whether lines of '-' or '.' are section headers (Header). Only a file written in sections
    // has them; in any other a line a person adds ("-- checked 12 Dec --") is just a line.
    enum SECTIONS
    {
        NO_SECTIONS,
        HEADER_SECTIONS
    };

    // `path` names the file in the sentences; `lines` must outlive the walk. `lineNumbers`, when
    // given, holds the file's line number of each of `lines` (lines taken out of a longer file).
    CKeyedSettings(const char* path, const CStringArray& lines, KEY_RULE rule,
                   const std::vector<int>* lineNumbers = nullptr, SECTIONS sections = NO_SECTIONS);

    // KEYS_CHECKED: the file's line `lineNumber` was cut short (CSettingsText::GetCutLine): its
    // value is none, told as such.
    void SetCutLine(int lineNumber);
    // HEADER_SECTIONS: the words of the format's headers. From here on a line of '-' or '.' is a
    // header only when its words begin with one of these (as Header with `wordsBegin`); any
    // other ("-- checked 12 Dec --", added by hand) is a line of its section that no call takes.
    // Call before the first read.
    void SetSectionHeaders(const std::vector<CString>& words);
    // A value lost is told as not set, `until` saying what sets it (" until it is typed"),
    // rather than with the default the caller keeps in its place: for a file whose lost values
    // stay lost through its saves (RecordLostValues).
    void SetLostValuesNotSet(const char* until);
    // A value of `key` lost is told with `instead` in its place ("it is worked out from ..."),
    // not the default the caller keeps: for a value the caller works out from others. Call
    // before the value is asked for.
    void SetInsteadOf(const char* key, const char* instead);
    // KEYS_CHECKED: the keys in the order the calls ask for them, one a call, for a file whose
    // writer writes a key at more than one place. Each place of such a key takes only a line
    // that stands between the lines of the nearest keys written once around it, so a lost line
    // is told by its place and never moves the value of the key's other place into its own.
    void SetWriterOrder(const std::vector<CString>& keys);
    // KEYS_CHECKED: the file holds nothing but blanks and line ends (an empty file, or an
    // encoding mark alone), where it should hold settings: every value asked for is lost, and
    // that is told in one sentence for the file rather than once for each key and header.
    void SetFileEmpty();
    bool IsFileEmpty() const { return m_FileEmpty; }

    // The file's values as this walk found them, for the settings service: the value of each
    // key lost (no line, a damaged line) and the default the caller kept for it, and the keys
    // read. A value lost stays lost through the saves that follow (CConfigFile::NoteValuesRead).
    void RecordLostValues() const;

    enum FILE_READ
    {
        FILE_READ_WHOLE, // the lines read: what `read` took stands, problems told (see ReadFile)
        FILE_ABSENT,     // no file: nothing was saved yet
        FILE_REFUSED     // no text of the suite (see ReadFile)
    };
    // The file at the Windows path read whole (CSettingsText) and its lines handed, keys
    // checked, to `read`. A file of only blanks and line ends is read too (SetFileEmpty): every
    // value it should hold is lost, where taking it for no file would give the defaults as the
    // user's. Refused: a file that cannot be read as text (it cannot be opened, it
    // holds a NUL, it is not the text its mark says); `refusal` then names the file and the line,
    // and `read` is not called. Otherwise every value `read` asked for whose key a line holds
    // stands; what was lost (GetProblems) goes to `problems` when given, for the caller to
    // tell, and is otherwise told once by CConfigFile::NoteDamaged.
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
    // The text after '=' less one leading blank, with the settings escapes turned back. A line
    // with nothing at all after '=' holds no value (a value written back not set): an empty
    // text is written "<key> = ".
    bool Text(const char* key, CString& value);
    // The whole text after '=' as it stands, for the caller that parses the text itself.
    bool RawValue(const char* key, CString& value);
    // KEYS_CHECKED: the first line no call took, whatever it holds (blank ones aside), taken now;
    // false when none is left.
    bool NextUntakenLine(CString& line);

    // KEYS_CHECKED: every line no call took (blank ones aside) is told as a problem; true when
    // there was none.
    bool AtEnd();
    // KEYS_CHECKED: the lines AtEnd told; the values the calls took (told or not).
    int GetLinesLeft() const { return m_LinesLeft; }
    int GetValuesTaken() const;

    // A value the caller refuses after taking it, told against the line of the last key read:
    // "<file>, line <n>, "<key>": <why>".
    void Refuse(const char* key, const char* why);
    // The same sentence for a value the caller keeps although it is told: it is not lost.
    void Tell(const char* key, const char* why);

    // The values not taken and the lines no call took, a sentence each; the values whose lines
    // hold nothing after '=' share one sentence once there are two (the file after a save that
    // wrote what it lost not set).
    const CStringArray& GetProblems() const { return m_Problems; }
    // GetProblems less the sentences of keys no line holds: what a file whose older versions
    // lack the keys added since is told.
    CStringArray GetProblemsOfLinesPresent() const;
    // The keys whose values were not taken (missing, without '=', out of range, refused), in the
    // order asked for: the values the caller holds for them are its defaults, not the user's.
    const CStringArray& GetLostKeys() const { return m_LostKeys; }
    // The file's line (from 1) of the last value asked for; 0 when no line held its key.
    int GetLastLine() const { return m_LastLine; }
    // KEYS_CHECKED: the number of the line after the last one taken (its index in `lines`);
    // KEYS_IGNORED: lines walked so far. Lines from there on were not read.
    int GetLinesRead() const { return m_Next; }
    // The first sentence of a line lost (a key no line holds, a line without '=', a line no
    // call took: AtEnd), as opposed to a value refused; empty while none was.
    const CString& GetFirstLineLost() const { return m_FirstLineLost; }
    // Whether a line not yet taken holds the key in the present section.
    bool HasKey(const char* key) const;

private:
    struct Line
    {
        CString key;    // blanks trimmed; the whole line when it has no '='
        bool equals = false;
        bool header = false;
        bool blank = false;
        bool taken = false;
        bool cut = false;
    };

    // The next line's value for `key`; false when there is none to take (see the key rules).
    // `kept` is the caller's value as the sentences show it.
    bool NextValue(const char* key, CString& value, const CString& kept);
    // KEYS_IGNORED: the next line. False at the end.
    bool NextLine(CString& line);
    // The index of the first untaken line of the present section holding `key`; -1 when none.
    int FindKey(const char* key) const;
    int FindKeyWithin(const char* key, int begin, int end) const;
    // The untaken line of `key` for the present place of the writer's order; -1 when none.
    int FindKeyAtPlace(const char* key) const;
    // The first line (taken or not) holding `key`; -1 when none.
    int FirstLineOf(const CString& key) const;
    // `key` as the sentences name it: with its place when it is written at more than one.
    CString Named(const char* key) const;
    void NoteAsked(const char* key);
    void NoteLost(const char* key);
    int LineNumber(int index) const;
    void NotTaken(const char* key, const CString& text, const char* rule, const CString& kept);
    // A line of the key with nothing after '=' (a value written back not set): told with its
    // line while it is the file's only one, then as one sentence naming every such value.
    void NotSet(const char* key, const CString& kept);
    // What stands in a lost value's place, as the sentences end: "<kept> is used instead",
    // "it is not set..." (SetLostValuesNotSet), or what SetInsteadOf gave for the key.
    CString Instead(const char* key, const CString& kept) const;
    // The header lines among the parsed ones, by the rule in force; the present section from
    // the start to the first header.
    void MarkHeaders();
    // SetFileEmpty: the one sentence, at the first value or header asked for.
    void TellFileEmpty();

    CString m_Path;
    const CStringArray& m_Lines;
    KEY_RULE m_Rule;
    std::vector<Line> m_Parsed;
    std::vector<int> m_Numbers;
    int m_SectionBegin = 0;
    int m_SectionEnd = 0;
    bool m_SectionMissing = false; // its header told missing: its keys are not told again
    bool m_FileEmpty = false;      // SetFileEmpty: nothing is told but the one sentence
    bool m_EmptyTold = false;
    int m_Next = 0;
    int m_LastLine = 0; // 1-based line of the last value read
    CStringArray m_Problems;
    std::vector<char> m_KeyAbsent; // of m_Problems: the sentence is of a key no line holds
    CStringArray m_LostKeys;
    CString m_FirstLineLost;
    bool m_Sections = false;
    std::vector<CString> m_HeaderWords; // empty: every line of '-' or '.' is a header
    CString m_NotSetUntil;
    bool m_LostNotSet = false;
    CStringArray m_InsteadKeys; // SetInsteadOf's, each with its text in m_Insteads
    CStringArray m_Insteads;
    std::vector<CString> m_Order;
    int m_Place = -1; // of m_Order: the present call's
    std::vector<ValueRead> m_Reads;
    int m_LinesLeft = 0;
    // NotSet: each value as the sentence names it and the header of its section, in file order.
    struct NotSetName
    {
        CString named;
        CString section;
    };
    std::vector<NotSetName> m_NotSetNames;
    int m_NotSetSentence = -1; // of m_Problems: the sentence that names them
};
