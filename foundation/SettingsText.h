// CSettingsText: the lines of one of the suite's settings files, read whole (through
// CTextFileReader), as an editor may have left it: CR LF, LF or CR line ends, a UTF-8 or UTF-16
// byte-order mark, UTF-8 without a mark. The lines come back as the suite's programs hold text (CString), without their line
// ends; the encoding the file came in is kept, so that it is written back in it (Encode). Every
// file up to kMaxBytes is decoded the same way, whatever its size; a larger one is refused whole,
// never read otherwise.
#pragma once

#include "foundation/TextFileReader.h"
#include "platform/core/Array.h"
#include "platform/core/String.h"

#include <cstddef>
#include <string>
#include <utility>

class CSettingsText
{
public:
    // The reader's results and encodings, by the names the settings readers know them.
    using READ_RESULT = CTextFileReader::READ_RESULT;
    static constexpr READ_RESULT TEXT_READ = CTextFileReader::TEXT_READ;
    static constexpr READ_RESULT TEXT_MISSING = CTextFileReader::TEXT_MISSING;
    static constexpr READ_RESULT TEXT_REFUSED = CTextFileReader::TEXT_REFUSED;

    // The largest file taken. The settings files and import definitions are a few kilobytes; an
    // editor may leave one past a megabyte (blank lines, a long note), which is still read as a
    // small one is. A larger file is no settings file: refused, it is never held whole.
    static constexpr size_t kMaxBytes = 8u << 20;

    using ENCODING = CTextFileReader::ENCODING;
    static constexpr ENCODING ENCODING_CP1252 = CTextFileReader::ENCODING_CP1252;
    static constexpr ENCODING ENCODING_UTF8 = CTextFileReader::ENCODING_UTF8;
    static constexpr ENCODING ENCODING_UTF8_MARKED = CTextFileReader::ENCODING_UTF8_MARKED;
    static constexpr ENCODING ENCODING_UTF16_LE = CTextFileReader::ENCODING_UTF16_LE;
    static constexpr ENCODING ENCODING_UTF16_BE = CTextFileReader::ENCODING_UTF16_BE;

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

    // The reader's sentence for a file holding a NUL, by the name the settings readers know it.
    static CString NulRefusal(const char* path, int line) { return CTextFileReader::NulRefusal(path, line); }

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
    static bool Fits(const std::string& text, ENCODING encoding);
    // `text` in that encoding, without a mark; a letter Windows-1252 lacks is written '?' in it
    // (see Fits). The bytes CString holds for such a letter never reach a file.
    static std::string Encode(const CString& text, ENCODING encoding);
    // The same for text as CString holds it; text already in the encoding's bytes (ASCII, or
    // Windows-1252 without a kept letter) is handed back as it is, without a copy when moved in.
    static std::string Encode(std::string text, ENCODING encoding);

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
