// CConfigFile: the one class through which the suite writes and reads its small settings
// files: lines of "<key> = <value>" and "[section]" lines, in the per-program settings folder
// or beside a data file.
//
// Readers take the lines in the writer's order, each asking for the key its writer wrote, so
// keep each writer and its reader side by side. A line lost, added or moved (a hand edit, a
// file of another program) must cost only its own value: the first line that does not hold the
// key asked for turns the rest of the file into a keyed lookup (CKeyedSettings), every later
// value being read from the line that holds its key wherever it stands, and what was lost is
// told once (NoteDamaged).
#pragma once

#include "foundation/KeyedSettings.h"
#include "foundation/SettingsRecord.h"
#include "foundation/SettingsText.h"
#include "foundation/TextFileReader.h"
#include "platform/core/Array.h"
#include "platform/core/StdioFile.h"
#include "platform/core/String.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <memory>
#include <set>
#include <vector>

// A pen as settings files keep it. In memory: style, thickness, colour, fill; in a file the
// colour comes first ("%s = %u, %d, %d, %d").
class CWinApp;

struct tagPen
{
    int16_t nStyle;     // Windows pen style (0 solid)
    int16_t nThickness; // line width class
    uint32_t Colour;    // COLORREF
    int16_t nFill;      // 0xFFFE hollow, 0xFFFF solid, smaller values a hatch style
};

// A file opened to be written anew is written to a temporary file beside it and put in its
// place by Close, so a settings file is always either the old one or the whole new one. One
// whose present file the reader refuses as no text (a Ctrl-Z with text after it, a NUL) is not
// opened: it is kept as it stands.
class CConfigFile : public CStdioFile
{
public:
    CConfigFile() = default;
    ~CConfigFile() override;

    BOOL Open(const char* fileName, UINT openFlags, CFileException* error = nullptr) override;
    void Close() override;
    void Abort() override;

    // A null or empty name raises the invalid-argument exception.
    void SetFilePath(const char* path) override;
    void WriteString(const char* text) override;
    BOOL ReadString(CString& line) override;
    using CStdioFile::ReadString;

    // Longest line a positional reader takes (bytes); a longer one is skipped to its end and
    // read as damaged, so a huge line is never held whole.
    static constexpr UINT kMaxLineLength = 64 * 1024;
    // The next line for a positional reader: as ReadString, at most kMaxLineLength bytes.
    BOOL ReadSettingsLine(CString& line, bool* tooLong = nullptr);

    // "<settings folder><name with blanks as '_'>.<extension>"; "INI" when the extension is
    // null or empty. The settings folder is looked up (and made) on every call.
    virtual CString GetSettingsFileName(const char* name, const char* extension = nullptr);

    // "<folder><name>.<extension>", or "<name>.<extension>" without a folder; the name as given.
    static CString MakeFileName(const char* folder, const char* name, const char* extension = nullptr);

    // Create (truncating), write, deny-write sharing, text mode.
    bool OpenForWrite(const char* folder, const char* name, const char* extension = nullptr);
    // The settings file of that name: read, deny-write sharing, text mode.
    bool OpenForRead(const char* name, const char* extension = nullptr);

    // Opens the path with those flags, hands the file to write and closes it. False when it
    // will not open, or when write or the close raises a framework exception: the file is then
    // aborted, so a file written anew leaves the old one in place.
    static bool WriteWhole(const char* path, UINT openFlags, const std::function<void(CConfigFile&)>& write);
    // The same for the settings file of that name, created anew with deny-write sharing in
    // text mode.
    static bool WriteSettingsFile(const char* name, const std::function<void(CConfigFile&)>& write,
                                  const char* extension = nullptr);
    // Why the last write of this thread to that path by WriteWhole or WriteSettingsFile failed,
    // in the words of the framework's file exceptions ("The disk is full."); empty when it
    // succeeded or none failed. Read it right after the save that failed.
    static CString WriteFailureReason(const char* path);
    // Opens the path with those flags and hands the file to read. A framework exception while
    // reading ends the reading quietly, keeping what was read. False when the file cannot be
    // opened (read is not called).
    static bool ReadWhole(const char* path, UINT openFlags, const std::function<void(CConfigFile&)>& read);
    // Hands the settings file of that name, opened for reading, to read. A framework exception
    // while reading ends the reading quietly, keeping what was read. False when the file cannot
    // be opened (read is not called).
    static bool ReadSettingsFile(const char* name, const std::function<void(CConfigFile&)>& read,
                                 const char* extension = nullptr);

    // A number that changes whenever a settings file may have changed: each file this class
    // writes anew and puts in place, and each NoteSettingsChanged. A reader that keeps values
    // read from a file reads again once the number differs from the one it read at.
    static uint64_t GetSettingsGeneration();
    // For a change this process did not write through this class (another program, a file
    // edited by hand, a frame told by a registered message): readers that keep values read
    // them again.
    static void NoteSettingsChanged();

    // Writers: one line each.
    void WriteInt(const char* key, int value);                            // "%s = %d\n"
    void WriteUnsigned(const char* key, unsigned value);                  // "%s = %u\n"
    void WriteBool(const char* key, bool value);                          // "%s = 1\n" / "%s = 0\n"
    void WriteChar(const char* key, char value);                          // "%s = %c\n"
    void WriteDouble(const char* key, double value, int decimals);        // "%s = %.*lf\n"
    void WritePen(const char* key, const tagPen& pen);                    // "%s = %u, %d, %d, %d\n"
    void WriteText(const char* key, const char* value);                   // escaped, "%s = %s\n"
    void WriteSection(const char* section, const CStringArray& entries);  // "[%s]\n" then "%s\n" each
    void WriteOutlineFile(const char* path);                              // WriteText("Outline File", path)
    // A setting of the kinds the keyed readers take, by its type: a flag, a whole number, or a
    // number with `decimals` places.
    void WriteSetting(const char* key, bool value, int) { WriteBool(key, value); }
    void WriteSetting(const char* key, int value, int) { WriteInt(key, value); }
    void WriteSetting(const char* key, double value, int decimals) { WriteDouble(key, value, decimals); }
    // A value not set: its key and nothing after '=' ("%s =\n"), which every reader takes for a
    // value lost, so that the next load finds it not set again.
    void WriteNotSet(const char* key);
    // Every value this write holds was given by the user (a form saved whole, a choice made):
    // each lost one is set from here on and written (NoteValueTyped), whatever its value.
    void TakeAsTyped() { m_bTyped = true; }

    // What each file lost is kept once, by CSettingsRecord; these forward to it. The values a
    // reader took from the file at `path` and those it lost (no line, a line cut, damaged or out
    // of range). Until the user types a value for a lost one (NoteValueTyped), every write of the
    // file writes it not set (WriteNotSet), whatever the writer holds in its place: the default
    // written as a value became the user's at the next load, told nowhere, and results were
    // worked out from it. A value the file holds again is forgotten as lost.
    static void NoteValuesRead(const char* path, const std::vector<CKeyedSettings::ValueRead>& reads);
    // Whether the value of `key` at that place (its `occurrence`-th line, from 0) of the file at
    // `path` is lost: by the last read of the file, and no value typed for it since; or the file
    // was refused whole.
    static bool IsLost(const char* path, const char* key, int occurrence = 0);
    // The user typed a value for that key and place, whatever the value (the default included):
    // it is set from here on, and the next write of the file writes it.
    static void NoteValueTyped(const char* path, const char* key, int occurrence = 0);
    // Forgets every value noted lost (tests start each case afresh).
    static void ForgetLostValues();
    // A number as the sentences about a lost value show the default kept: exact.
    static CString HeldText(double value);
    static CString HeldText(long long value);

    // Keyed readers: the value of the line that holds `key` (compared without case or
    // surrounding blanks): the next line that is not blank while the lines stand in their
    // writer's order, else the first line not yet read that holds the key (see above). The
    // default when no line is left, the line is longer than kMaxLineLength, or it holds the key
    // without '='. A null key takes the next line's value whatever its key: only for a file
    // another program writes without keys of ours, or whose keys name the values themselves.
    int ReadInt(const char* key, int defaultValue);
    int16_t ReadShort(const char* key, int16_t defaultValue = 0);
    // The value read as a floating number and truncated ("12.9" gives 12); 600 when there is
    // no line or no '=', and for a value beyond the range of int.
    int ReadIntOr600(const char* key);
    double ReadDouble(const char* key, double defaultValue);
    // The integer after '=', non-zero being true.
    bool ReadBool(const char* key, bool defaultValue);
    char ReadChar(const char* key, char defaultValue);
    CString ReadText(const char* key, const char* defaultValue = nullptr);
    tagPen ReadPen(const char* key, const tagPen& defaultValue);

    // A value asked for was lost: its key held by no line, by a line without '=', one cut short
    // at the end of the file, or one whose value is no whole number (ParseWholeNumber).
    bool Damaged() const { return m_Damage.GetSize() > 0; }
    // "<file>, line <n>, "<key>": ..." for each value lost.
    const CStringArray& GetDamage() const { return m_Damage; }

    // The key of a settings line (the text before the first '=', blanks trimmed); false
    // without '='.
    static bool KeyOfLine(const CString& line, CString& key);

    // A settings file whose lines are not the ones its reader asked for. It is kept as it
    // stands: this process writes it anew no more (the open fails, WriteFailureReason says
    // why), and, where the program asked for it (SetTellRefusals), the user is told once.
    static void NoteRefused(const char* path, const CString& why);
    // A settings file some of whose lines were lost (`why`: a sentence a line, naming the file,
    // the line, the key and what was expected): every other value was read by its key, so the
    // file may be written whole again. Where the program asked for it (SetTellRefusals), the
    // user is told once, on the user-interface thread.
    static void NoteDamaged(const char* path, const CString& why);
    // Whether the file at that path was refused; `why` gets the sentence.
    static bool IsRefused(const char* path, CString* why = nullptr);
    // A running program tells a refused or damaged file through its own `teller` (its warning
    // box), on its user-interface thread, for as long as that program object is the running
    // application (AfxGetApp): a program ended (a test's) leaves the next reader quiet. Tests and
    // tools read quietly unless they ask (SetTellRefusals, through the teller they install). A
    // program that starts tells again what an earlier one told. With no teller nothing is shown:
    // these files know nothing of windows, and what was lost or refused is only recorded.
    static void TellRefusalsWhileRunning(const CWinApp* program, CSettingsRecord::Teller teller);
    static void SetTellRefusals(bool tell);

    // CR, LF, comma and Ctrl-Z as 0xAB-marked letter sequences, so a value stays on one line and
    // in one comma-separated field and never ends the text early; and back.
    static CString EscapeText(const char* value);
    static CString UnescapeText(const char* value);

    // The text after the first '=' of a settings line; false (value untouched) without one.
    static bool ValueAfterEquals(const CString& line, CString& value);

private:
    // The file a write-anew open will replace on Close; empty otherwise.
    CString m_strTarget;
    // A file written anew is written in the encoding of the file it replaces (Windows-1252 for
    // a new one), never in the bytes CString holds a letter in: the text is gathered whole and
    // encoded once, at Close. A Windows-1252 file that is given a letter the code page lacks is
    // written as UTF-8 with a mark, so that no name or text typed is lost.
    bool m_bEncodes = false;
    CSettingsText::ENCODING m_Encoding = CSettingsText::ENCODING_CP1252;
    // The text written so far, as CString holds it, its lines ended as the file ends them.
    std::string m_Text;
    bool m_bEndsInWritersCR = false; // m_Text ends with a CR of the writer's, not a line end
    // The line end of the file replaced (CR LF for a new one): an editor's LF stays LF.
    const char* m_LineEnd = "\r\n";
    bool m_bLineEndOfFile = false; // m_LineEnd is the replaced file's
    // Why the write-anew open failed because the file it would replace is refused by the reader
    // (a NUL, a Ctrl-Z with text after it...); empty otherwise.
    CString m_OpenRefusal;
    // The text written, its line ends the file's, encoded and written after the mark.
    void WriteEncodedText();
    // Whether a reader would take these Windows-1252 bytes for UTF-8: above ASCII (the caller
    // knows) and well-formed.
    static bool WouldReadAsUtf8(const std::string& bytes);
    // Bytes as they are, past the text mode's line-end translation (UTF-16 ends its lines itself).
    void WriteRaw(const std::string& bytes);

    // The next value line's text after '=' when its key is `key`; false otherwise (see the
    // keyed readers). m_bLastLost says whether the value was lost (told) rather than never
    // held by a file shorter than its reader.
    bool NextValue(const char* key, CString& value);
    // The value of the line just read cannot be taken: told with the line and noted lost.
    void DamagedValue(const char* key, const CString& text, const char* rule, const CString& kept);
    // Notes a keyed read of `key`, lost or not.
    void NoteRead(const char* key, bool lost);
    // A write-anew of a file whose value of this key and place is lost writes it not set; true
    // when it did.
    bool WroteNotSet(const char* key);
    // Hands the reads of this file to NoteValuesRead, once.
    void NoteReads();
    bool m_bLastLost = false;
    bool m_bTyped = false;
    int m_nCutLine = 0; // the file's last line, cut short; 0 when it ends whole
    std::vector<CKeyedSettings::ValueRead> m_Reads;
    std::map<std::string, int> m_Written; // writes of each key (lower case) so far
    // A file opened to be read is looked at whole first by the reader: one that is no text is
    // refused (told, read as holding no lines, never written over); any other gives its lines
    // decoded, whatever its encoding, one at a time (NextFileLine).
    void OpenText();
    std::unique_ptr<CTextFileReader> m_pReader;
    // The file's next line through the reader; false at its end (or for a file refused). A line
    // longer than `maxLength` is given empty, `tooLong` set.
    bool NextFileLine(CString& line, size_t maxLength, bool* tooLong = nullptr);
    // Turns the reading into a keyed lookup over `line` (line m_nLine) and the rest of the file.
    void StartLookup(const CString& line);
    // Tells the damage found while reading, once, and forgets it.
    void TellDamage();

    // Lines read so far by the keyed readers, blank ones included.
    int m_nLine = 0;
    CStringArray m_Damage;
    // Once a line held another key than the one asked for: the lines from it on, looked up by key.
    CStringArray m_LookupLines;
    std::vector<int> m_LookupNumbers;
    std::unique_ptr<CKeyedSettings> m_pLookup;
    // The file was refused (told once with its reason): its keys are not told one by one.
    bool m_bRefusedRead = false;
};
