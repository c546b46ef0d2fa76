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

    // Reads the file at the Windows path. A Ctrl-Z ends the text, as it does in text mode, when
    // nothing but blanks and line ends follows it.
    // Refused: a file that cannot be opened or read, one larger than kMaxBytes, one that holds
    // NUL bytes without a mark or a Ctrl-Z with text after it, and one whose text after its mark
    // holds a NUL or is not of the mark's encoding. GetRefusal then says why, naming the file (and the line).
    READ_RESULT Read(const char* path);

    // The lines in file order; the first is line 1.
    const CStringArray& GetLines() const { return m_Lines; }
    const CString& GetRefusal() const { return m_Refusal; }
    // Whether the lines read hold nothing but blanks and tabs (an empty file among them): such a
    // file holds nothing a reader could lose.
    bool IsBlank() const;

    // Splits already decoded text at CR LF, LF or CR; a last line without a line end counts.
    static void SplitLines(const CString& text, CStringArray& lines);

    // Whether the last line read was cut short: the file's other lines end with a line end and
    // this one has none, as the suite writes every line whole. Its number (from 1), 0 when none.
    int GetCutLine() const { return m_CutLine; }

    // What makes a file without a mark no text of the suite, its bytes fed in order, piece by
    // piece: a NUL, or a Ctrl-Z with more than blanks, line ends and Ctrl-Zs after it (a
    // Ctrl-Z ends the text for the Windows run-time, so everything after it would be lost
    // without a word). Also whether its last line is cut (see GetCutLine).
    class FirstNonText
    {
    public:
        // True once such a byte was found (in this piece or an earlier one).
        bool Feed(const char* bytes, size_t count);
        // The line (from 1) of the first NUL, or of the Ctrl-Z text follows; 0 while none was.
        int GetLine() const { return m_Found; }
        bool IsCtrlZ() const { return m_FoundCtrlZ; }
        // After the last piece: the number of the last line when it has no line end while an
        // earlier one has; 0 otherwise.
        int GetCutLine() const { return m_AnyLineEnd && m_InLine ? m_Line : 0; }
        // Why a file holding it is refused, naming the file and the line (no full stop).
        CString Refusal(const char* path) const;

    private:
        int m_Line = 1;
        bool m_AfterCR = false;
        int m_Found = 0;
        bool m_FoundCtrlZ = false;
        int m_CtrlZLine = 0; // the first Ctrl-Z's line while only blanks followed it
        bool m_AnyLineEnd = false;
        bool m_InLine = false; // a character other than a line end or Ctrl-Z since the last line end
    };
    // "<path> holds NUL bytes, the first on line <n>: it is no text file of this program".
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
    int m_CutLine = 0;
};
