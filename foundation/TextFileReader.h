// CTextFileReader: one of the suite's text files (settings, job and network files) read a piece
// at a time and decoded, as the programs hold text (CString: Windows-1252 bytes, a letter the
// code page lacks kept as 0x81 and its UTF-8 bytes). Open looks at the whole file first: its
// encoding (a UTF-8 or UTF-16 mark; without one, UTF-8 when its bytes are well-formed UTF-8 and
// not all ASCII, Windows-1252 otherwise), its first line end, and whether it is text at all; Read
// then gives the decoded text up to its end. Every reader of these files goes through here, so
// that a file is read the same way whoever reads it, and written back as it came.
#pragma once

#include "platform/core/File.h"
#include "platform/core/String.h"

#include <QStringDecoder>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class CTextFileReader
{
public:
    enum READ_RESULT
    {
        TEXT_READ,    // the text is there
        TEXT_MISSING, // no file at the path: nothing to read and nothing to tell
        TEXT_REFUSED  // a file is there but holds no text the program could have written
    };

    // The encodings a file comes in. A file without a mark is UTF-8 when its bytes are
    // well-formed UTF-8 and not all ASCII, Windows-1252 otherwise.
    enum ENCODING
    {
        ENCODING_CP1252,
        ENCODING_UTF8,        // without a mark
        ENCODING_UTF8_MARKED, // with its mark
        ENCODING_UTF16_LE,    // with its mark, as every UTF-16 file read
        ENCODING_UTF16_BE
    };

    // Opens the Windows path and checks the whole file. Refused (GetRefusal says why, naming the
    // file and the line): a file that cannot be opened or read, one larger than maxBytes, one
    // that holds NUL bytes or a Ctrl-Z with text after it, and one whose text after its mark is
    // not of the mark's encoding. A Ctrl-Z with nothing but blanks and line ends after it ends
    // the text, as it does in text mode.
    READ_RESULT Open(const char* path, uint64_t maxBytes = UINT64_MAX);

    // The next decoded text, at most `capacity` bytes of it; 0 once the text has ended or a read
    // failed (Failed). A Windows-1252 file's bytes are the text as they stand, but for 0x81,
    // which CString takes for the mark of a letter the code page lacks: it is given as the
    // letter U+0081, so that the text is written back as the bytes it came in.
    size_t Read(char* out, size_t capacity);
    // The next line of the text without its line end (CR LF, LF or a lone CR); false after the
    // last. Not mixed with Read: the lines are read ahead. A line longer than `maxLength` bytes is passed
    // over to its end and given empty, `tooLong` set, so that such a line is never held whole.
    bool ReadLine(std::string& line, size_t maxLength = SIZE_MAX, bool* tooLong = nullptr);
    // Whether a read error ended the text early; what came before it was given.
    bool Failed() const { return m_bFailed; }
    void Close();

    ENCODING GetEncoding() const { return m_Encoding; }
    // The file's first line end ("\r\n", "\n" or "\r"); CR LF for a file without one, as the
    // suite writes.
    const char* GetLineEnd() const { return m_LineEnd; }
    // The number (from 1) of the last line when it has no line end while an earlier one has.
    int GetCutLine() const { return m_CutLine; }
    const CString& GetRefusal() const { return m_Refusal; }
    // Whether the file was refused for what it holds (a NUL, a Ctrl-Z with text after it, no text
    // of its mark's encoding), not because it could not be opened, read or was too large.
    bool IsNoText() const { return m_bNoText; }
    // The line (from 1) the refusal of such a file names; 0 for any other refusal.
    int GetRefusedLine() const { return m_RefusedLine; }
    // The file's size in bytes, and its Windows path.
    uint64_t GetSize() const { return m_Size; }
    const CString& GetPath() const { return m_Path; }

    // Feeds bytes to a decoder only to learn whether they are text of its encoding (Qt decodes
    // when the result is taken, so it is taken here); false once they were not.
    static bool StillText(QStringDecoder& decoder, QByteArrayView bytes);
    // After the last bytes: whether a UTF-8 decoder was left whole, not inside a sequence.
    static bool EndsWhole(QStringDecoder& decoder);
    // Whether a byte above ASCII is among them.
    static bool AnyAboveAscii(const char* bytes, size_t count);

    // Why a file is refused, naming the file and the line (no full stop): it holds a NUL, or a
    // Ctrl-Z with text after it (the Windows run-time ends the text at a Ctrl-Z, so everything
    // after it would be lost without a word).
    static CString NulRefusal(const char* path, int line);
    static CString CtrlZRefusal(const char* path, int line);

private:
    READ_RESULT Refuse(const char* why);
    // Raw bytes from the file; 0 at its end. A read error sets m_bFailed.
    size_t ReadRaw(char* out, size_t capacity);
    // The decoded text of a piece of raw bytes, appended to `text` as CString holds it.
    void Decode(const char* bytes, size_t count, std::string& text);
    // The line (from 1) of the first sequence that is no text of the file's encoding, after
    // its mark, `nul` saying whether it is a NUL; read again from the start, only for a file
    // refused.
    int FirstBadLine(bool& nul);
    // The line (from 1) that holds the byte at `offset` of the text as CString holds it (for
    // UTF-16, the text decoded a piece at a time as Open decodes it); the file is read again
    // from the start, only for a file refused or one whose last line is cut.
    int LineAt(uint64_t offset);

    CFile m_File;
    CString m_Path;
    CString m_Refusal;
    ENCODING m_Encoding = ENCODING_CP1252;
    const char* m_LineEnd = "\r\n";
    int m_CutLine = 0;
    int m_RefusedLine = 0;
    uint64_t m_Size = 0;
    size_t m_MarkLength = 0;
    QStringDecoder m_Decoder;
    // Raw bytes of the piece being decoded (not Windows-1252, read straight into the caller's).
    std::unique_ptr<char[]> m_Raw;
    // Decoded text not yet given, from m_PendingAt on.
    std::string m_Pending;
    size_t m_PendingAt = 0;
    char16_t m_HighSurrogate = 0; // the first half of a pair cut at a piece's end (UTF-16)
    // ReadLine's text read and not yet given as lines, from m_LineAt on.
    std::string m_LineText;
    size_t m_LineAt = 0;
    bool m_bLineAfterCR = false; // the last line given ended with a CR: an LF next is its end
    bool m_bEnded = false;
    bool m_bFailed = false;
    bool m_bNoText = false;
};
