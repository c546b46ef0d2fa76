// CSettingsText: the lines of one of the suite's small settings files, read whole, as an
// editor may have left it: CR LF, LF or CR line ends, a UTF-8 or UTF-16 byte-order mark. The
// lines come back as Windows-1252 text without their line ends, as the suite's programs write them.
#pragma once

#include "platform/core/Array.h"
#include "platform/core/String.h"

#include <cstddef>
#include <map>
#include <string>

class CSettingsText
{
public:
    enum READ_RESULT
    {
        TEXT_READ,    // the lines are there
        TEXT_MISSING, // no file at the path: nothing to read and nothing to tell
        TEXT_REFUSED  // a file is there but holds no text the program could have written
    };

    // The largest file taken; the program's settings files are a few kilobytes.
    static constexpr size_t kMaxBytes = 1 << 20;

    // Reads the file at the Windows path. A Ctrl-Z ends the text, as it does in text mode.
    // Refused: a file that cannot be opened or read, one larger than kMaxBytes, one that holds
    // NUL bytes without a mark, and one whose text after its mark holds a NUL or is not of the
    // mark's encoding. GetRefusal then says why, naming the file (and the line).
    READ_RESULT Read(const char* path);

    // The lines in file order; the first is line 1.
    const CStringArray& GetLines() const { return m_Lines; }
    const CString& GetRefusal() const { return m_Refusal; }
    // Whether the lines read hold nothing but blanks and tabs (an empty file among them): such a
    // file holds nothing a reader could lose.
    bool IsBlank() const;

    // Splits already decoded text at CR LF, LF or CR; a last line without a line end counts.
    static void SplitLines(const CString& text, CStringArray& lines);

    // The first NUL of a file without a mark, its bytes fed in order, piece by piece: its line,
    // counted as SplitLines counts them.
    class FirstNul
    {
    public:
        // True once a NUL was found (in this piece or an earlier one).
        bool Feed(const char* bytes, size_t count);
        // The line (from 1) of the first NUL; 0 while none was found.
        int GetLine() const { return m_Found; }

    private:
        int m_Line = 1;
        bool m_AfterCR = false;
        int m_Found = 0;
    };
    // Why a file without a mark that holds a NUL on that line is refused, naming the file and
    // the line: "<path> holds NUL bytes, the first on line <n>: it is no text file of this
    // program" (no full stop).
    static CString NulRefusal(const char* path, int line);

    // Each line of a file as its Windows-1252 form, with the UTF-8 bytes it stood as.
    using OriginalLines = std::map<std::string, std::string>;
    // An editor's UTF-8 file must go back as UTF-8 with its mark, and a line the program leaves
    // as it was must keep the characters Windows-1252 lacks. So each Read remembers, by the
    // file's place on disk, whether the file came as UTF-8 with a mark, and its lines; a file
    // read through another road calls Remember with null when it came without one.
    static bool CameAsMarkedUtf8(const char* path, OriginalLines* lines = nullptr);
    static void Remember(const char* path, const OriginalLines* markedUtf8Lines);

private:
    READ_RESULT Refuse(const char* path, const char* why);

    CStringArray m_Lines;
    CString m_Refusal;
};
