// CSettingsText: the lines of one of the suite's settings files, read whole (through
// CTextFileReader), as an editor may have left it: CR LF, LF or CR line ends, a UTF-8 or UTF-16
// byte-order mark, UTF-8 without a mark. The lines come back as the suite's programs hold text (CString), without their line
// ends; the encoding the file came in is kept, so that it is written back in it (Encode). Every
// file up to kMaxBytes is decoded the same way, whatever its size; a larger one is refused whole,
// never read otherwise.
#pragma once

#include "platform/core/Array.h"
#include "platform/core/String.h"

#include <cstddef>
#include <string>
#include <utility>

class CTextFileReader;

class CSettingsText
{
public:
    enum READ_RESULT
    {
        TEXT_READ,    // the lines are there
        TEXT_MISSING, // no file at the path: nothing to read and nothing to tell
        TEXT_REFUSED  // a file is there but holds no text the program could have written
    };

    // The largest file taken. The settings files and import definitions are a few kilobytes; an
    // editor may leave one past a megabyte (blank lines, a long note), which is still read as a
    // small one is. A larger file is no settings file: refused, it is never held whole.
    static constexpr size_t kMaxBytes = 8u << 20;

    // The encodings a settings file comes in. A file without a mark is UTF-8 when its bytes are
    // well-formed UTF-8 and not all ASCII, Windows-1252 otherwise.
    enum ENCODING
    {
        ENCODING_CP1252,
        ENCODING_UTF8,        // without a mark
        ENCODING_UTF8_MARKED, // with its mark
        ENCODING_UTF16_LE,    // with its mark, as every UTF-16 file read
        ENCODING_UTF16_BE
    };

    // Reads the file at the Windows path. A Ctrl-Z ends the text, as it does in text mode, when
    // nothing but blanks and line ends follows it.
    // Refused: a file that cannot be opened or read, one larger than kMaxBytes, one that holds NUL bytes
    // without a mark or a Ctrl-Z with text after it, and one whose text after its mark holds a NUL or is not
    // of the mark's encoding. GetRefusal then says why, naming the file (and the line).
    READ_RESULT Read(const char* path);
    // As Read, from `reader` opened on the file (TEXT_READ, kMaxBytes at most) and not read from
    // yet: a caller that opened it to learn its encoding takes its lines without a second look.
    READ_RESULT Read(CTextFileReader& reader);

    // The lines in file order; the first is line 1.
    const CStringArray& GetLines() const { return m_Lines; }
    // The lines handed over whole, without a copy (a large file's are many); none are left.
    CStringArray TakeLines() { return std::move(m_Lines); }
    const CString& GetRefusal() const { return m_Refusal; }
    // Whether the lines read hold nothing but blanks and tabs (an empty file among them): a file
    // that should hold settings lost every one of them.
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

    // The encoding of the file last read (TEXT_READ); Windows-1252 otherwise.
    ENCODING GetEncoding() const { return m_Encoding; }
    // The first line end of the file last read ("\r\n", "\n" or "\r"), which a file written
    // back keeps; CR LF, as the suite writes, for a file without one.
    const char* GetLineEnd() const { return m_LineEnd; }

    // The byte-order mark a file of that encoding begins with (empty for none).
    static std::string Mark(ENCODING encoding);
    // Whether every letter of `text` (as a CString holds it) has its form in that encoding:
    // only Windows-1252 lacks letters.
    static bool Fits(const CString& text, ENCODING encoding);
    // `text` in that encoding, without a mark; a letter Windows-1252 lacks is written '?' in it
    // (see Fits). The bytes CString holds for such a letter never reach a file.
    static std::string Encode(const CString& text, ENCODING encoding);

private:
    // Nothing read: no lines, no refusal, Windows-1252 with CR LF.
    void Clear();
    // The lines of decoded text (CR LF, LF or CR ends) appended to `lines`.
    static void SplitText(const std::string& text, CStringArray& lines);

    CStringArray m_Lines;
    CString m_Refusal;
    int m_CutLine = 0;
    ENCODING m_Encoding = ENCODING_CP1252;
    const char* m_LineEnd = "\r\n";
};
