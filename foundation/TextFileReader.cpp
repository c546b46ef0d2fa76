#include "foundation/TextFileReader.h"

#include "platform/core/Exception.h"

#include <QString>
#include <QStringView>

#include <algorithm>
#include <cstring>
#include <memory>

namespace
{
const size_t kPiece = 64 * 1024;
const char kCtrlZ = '\x1A';
// The byte CString takes for the mark of a letter Windows-1252 lacks; in a Windows-1252 file
// it is the undefined byte it is, given as the letter U+0081 (CString's 0x81 and its UTF-8).
const char kKeptLetterMark = '\x81';
const char kKeptLetterU0081[] = "\x81\xC2\x81";

// Up to `capacity` bytes from the file, fewer only at its end; raises the framework's exception.
size_t ReadFull(CFile& file, char* out, size_t capacity)
{
    size_t got = 0;
    while (got < capacity)
    {
        const UINT n = file.Read(out + got, static_cast<UINT>(std::min<size_t>(capacity - got, kPiece)));
        if (n == 0)
            break;
        got += n;
    }
    return got;
}

// UTF-16 text without NUL and with every surrogate paired, fed a piece at a time: Qt's decoder
// takes the code units as they come, so the pairs are looked at here.
class Utf16Check
{
public:
    // The index in `units` of the first unit that is no text (a NUL, a half of a pair without
    // its other half); -1 when none. A high half last in the piece waits for the next piece.
    qsizetype Feed(QStringView units)
    {
        for (qsizetype i = 0; i < units.size(); ++i)
        {
            const char16_t u = units[i].unicode();
            if (m_bHigh)
            {
                m_bHigh = false;
                if (!QChar::isLowSurrogate(u))
                    return i == 0 ? 0 : i - 1;
                continue;
            }
            if (u == 0 || QChar::isLowSurrogate(u))
                return i;
            m_bHigh = QChar::isHighSurrogate(u);
        }
        return -1;
    }
    // After the last piece: whether a high half was left without its low one.
    bool Unpaired() const { return m_bHigh; }

private:
    bool m_bHigh = false;
};

// Lines counted as the text goes by: ended by CR LF, LF or a lone CR.
class LineCount
{
public:
    void Add(unsigned c)
    {
        if (c == '\r' || (c == '\n' && !m_bAfterCR))
            ++m_Line;
        m_bAfterCR = c == '\r';
    }
    int Line() const { return m_Line; }

private:
    int m_Line = 1;
    bool m_bAfterCR = false;
};

// What makes a file no text of the suite, its text fed in order a piece at a time: a NUL, or a
// Ctrl-Z with more than blanks, line ends and Ctrl-Zs after it. Only those two bytes are looked
// for, by memchr, which takes a block of bytes at a time: a file of many megabytes is opened
// at every start, and its lines are counted only when one of them turns up (LineAt).
class NonTextScan
{
public:
    static constexpr uint64_t kNone = UINT64_MAX;

    // True once such a byte was found (in this piece or an earlier one).
    bool Feed(const char* text, size_t count)
    {
        if (m_FoundAt != kNone)
            return true;
        size_t from = 0;
        if (m_CtrlZAt == kNone)
        {
            const void* nul = std::memchr(text, '\0', count);
            const size_t beforeNul = nul ? static_cast<size_t>(static_cast<const char*>(nul) - text) : count;
            const void* ctrlZ = std::memchr(text, kCtrlZ, beforeNul);
            if (ctrlZ == nullptr)
            {
                if (nul != nullptr)
                    m_FoundAt = m_Offset + beforeNul;
                NoteLast(text, count);
                m_Offset += count;
                return m_FoundAt != kNone;
            }
            from = static_cast<size_t>(static_cast<const char*>(ctrlZ) - text);
            m_CtrlZAt = m_Offset + from;
        }
        // Only after a Ctrl-Z, which an old editor wrote last: whatever follows it is looked at.
        for (size_t i = from; i < count; ++i)
        {
            const char c = text[i];
            if (c == '\0')
            {
                m_FoundAt = m_Offset + i;
                break;
            }
            if (c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != kCtrlZ)
            {
                m_FoundAt = m_CtrlZAt;
                m_bFoundCtrlZ = true;
                break;
            }
        }
        NoteLast(text, count);
        m_Offset += count;
        return m_FoundAt != kNone;
    }
    // Where in the text the first NUL, or the Ctrl-Z text follows, stands; kNone while none was.
    uint64_t FoundAt() const { return m_FoundAt; }
    bool IsCtrlZ() const { return m_bFoundCtrlZ; }
    // After the last piece: whether the text's last character, Ctrl-Zs aside, is no line end.
    bool EndsInLine() const { return m_bLast && m_Last != '\r' && m_Last != '\n'; }
    // The length of the text fed.
    uint64_t Length() const { return m_Offset; }

private:
    void NoteLast(const char* text, size_t count)
    {
        for (size_t i = count; i > 0; --i)
            if (text[i - 1] != kCtrlZ)
            {
                m_Last = text[i - 1];
                m_bLast = true;
                return;
            }
    }

    uint64_t m_Offset = 0;
    uint64_t m_CtrlZAt = kNone; // the first Ctrl-Z, while only blanks followed it
    uint64_t m_FoundAt = kNone;
    bool m_bFoundCtrlZ = false;
    char m_Last = 0;
    bool m_bLast = false;
};

// The first line end of text fed a piece at a time; null while none was met.
class FirstLineEnd
{
public:
    void Feed(const char* text, size_t count)
    {
        if (m_End != nullptr || count == 0)
            return;
        if (m_bCR)
        {
            m_End = text[0] == '\n' ? "\r\n" : "\r";
            return;
        }
        for (size_t i = 0; i < count; ++i)
        {
            if (text[i] == '\n')
            {
                m_End = "\n";
                return;
            }
            if (text[i] == '\r')
            {
                if (i + 1 == count)
                    m_bCR = true;
                else
                    m_End = text[i + 1] == '\n' ? "\r\n" : "\r";
                return;
            }
        }
    }
    const char* End() const { return m_End != nullptr ? m_End : (m_bCR ? "\r" : nullptr); }

private:
    const char* m_End = nullptr;
    bool m_bCR = false;
};

QStringDecoder DecoderFor(CTextFileReader::ENCODING encoding)
{
    // A U+FEFF after the mark is a letter of the text, not a second mark.
    const auto flags = QStringDecoder::Flag::ConvertInitialBom;
    switch (encoding)
    {
    case CTextFileReader::ENCODING_UTF16_LE:
        return QStringDecoder(QStringDecoder::Utf16LE, flags);
    case CTextFileReader::ENCODING_UTF16_BE:
        return QStringDecoder(QStringDecoder::Utf16BE, flags);
    default:
        return QStringDecoder(QStringDecoder::Utf8, flags);
    }
}

} // namespace

bool CTextFileReader::StillText(QStringDecoder& decoder, QByteArrayView bytes)
{
    const QString ignored = decoder(bytes);
    return !decoder.hasError();
}

bool CTextFileReader::AnyAboveAscii(const char* bytes, size_t count)
{
    // Eight bytes at a time, OR-ed without an early exit: a file of many megabytes is looked at
    // whole at every open and every save.
    uint64_t any = 0;
    size_t i = 0;
    for (; i + 8 <= count; i += 8)
    {
        uint64_t word;
        std::memcpy(&word, bytes + i, 8);
        any |= word;
    }
    for (; i < count; ++i)
        any |= static_cast<unsigned char>(bytes[i]);
    return (any & UINT64_C(0x8080808080808080)) != 0;
}

bool CTextFileReader::EndsWhole(QStringDecoder& decoder)
{
    // A byte that starts no letter shows a sequence left open.
    return StillText(decoder, QByteArrayView("\n", 1));
}

CTextFileReader::READ_RESULT CTextFileReader::Refuse(const char* why)
{
    m_Refusal.Format("%s %s.", m_Path.GetString(), why);
    m_File.Abort();
    m_Encoding = ENCODING_CP1252;
    return TEXT_REFUSED;
}

size_t CTextFileReader::ReadRaw(char* out, size_t capacity)
{
    try
    {
        return ReadFull(m_File, out, capacity);
    }
    catch (CException* e)
    {
        e->Delete();
        m_bFailed = true;
        return 0;
    }
}

void CTextFileReader::Close()
{
    m_File.Abort();
    m_Pending.clear();
    m_PendingAt = 0;
    m_LineText.clear();
    m_LineAt = 0;
    m_bEnded = true;
}

CTextFileReader::READ_RESULT CTextFileReader::Open(const char* path, uint64_t maxBytes)
{
    Close();
    m_Path = path ? path : "";
    m_Refusal.Empty();
    m_Encoding = ENCODING_CP1252;
    m_LineEnd = "\r\n";
    m_CutLine = 0;
    m_Size = 0;
    m_MarkLength = 0;
    m_HighSurrogate = 0;
    m_bFailed = false;
    m_bEnded = false;
    m_bNoText = false;
    m_RefusedLine = 0;

    CFileException error;
    if (!m_File.Open(m_Path, CFile::modeRead | CFile::shareDenyWrite, &error))
    {
        if (error.m_cause == CFileException::fileNotFound || error.m_cause == CFileException::badPath)
            return TEXT_MISSING;
        return Refuse("could not be opened");
    }
    try
    {
        m_Size = m_File.GetLength();
    }
    catch (CException* e)
    {
        e->Delete();
        return Refuse("could not be read");
    }
    if (m_Size > maxBytes)
        return Refuse("is too large to be a settings file of this program");

    unsigned char mark[3] = {0, 0, 0};
    const size_t markBytes = ReadRaw(reinterpret_cast<char*>(mark), 3);
    if (markBytes == 3 && mark[0] == 0xEF && mark[1] == 0xBB && mark[2] == 0xBF)
    {
        m_Encoding = ENCODING_UTF8_MARKED;
        m_MarkLength = 3;
    }
    else if (markBytes >= 2 && ((mark[0] == 0xFF && mark[1] == 0xFE) || (mark[0] == 0xFE && mark[1] == 0xFF)))
    {
        m_Encoding = mark[0] == 0xFF ? ENCODING_UTF16_LE : ENCODING_UTF16_BE;
        m_MarkLength = 2;
    }

    // The whole file once, before any of it is given: a reader that took the lines before a NUL
    // or a Ctrl-Z would hold part of a file as though it were all of it.
    const bool utf16 = m_MarkLength == 2;
    const bool marked = m_MarkLength > 0;
    NonTextScan scan;
    FirstLineEnd lineEnd;
    Utf16Check pairs;
    m_Decoder = DecoderFor(m_Encoding);
    bool nonAscii = false;     // a byte above ASCII met (without a mark)
    bool utf8Possible = true; // the bytes so far are well-formed UTF-8 (without a mark)
    bool bad = false;
    std::unique_ptr<char[]> piece(new char[kPiece]);
    std::string decoded;
    try
    {
        m_File.Seek(static_cast<LONGLONG>(m_MarkLength), CFile::begin);
    }
    catch (CException* e)
    {
        e->Delete();
        return Refuse("could not be read");
    }
    for (size_t n = ReadRaw(piece.get(), kPiece); n > 0 && !bad; n = ReadRaw(piece.get(), kPiece))
    {
        const char* text = piece.get();
        size_t length = n;
        if (utf16)
        {
            const QString units = m_Decoder(QByteArrayView(piece.get(), static_cast<qsizetype>(n)));
            if (pairs.Feed(units) >= 0)
            {
                bad = true;
                break;
            }
            // Line ends and Ctrl-Z are looked for in the text as CString holds it, whose other
            // letters hold none of them.
            decoded = CString::FromQString(units).str();
            text = decoded.data();
            length = decoded.size();
        }
        else if (marked)
        {
            if (std::memchr(text, '\0', length) != nullptr ||
                !StillText(m_Decoder, QByteArrayView(text, static_cast<qsizetype>(length))))
            {
                bad = true;
                break;
            }
        }
        else if (utf8Possible && (AnyAboveAscii(text, length) || nonAscii))
        {
            // Only once a byte above ASCII was met: ASCII before it is the same in both.
            nonAscii = true;
            utf8Possible = StillText(m_Decoder, QByteArrayView(text, static_cast<qsizetype>(length)));
        }
        lineEnd.Feed(text, length);
        if (scan.Feed(text, length))
            break;
    }
    if (m_bFailed)
        return Refuse("could not be read");
    if (!bad && utf16 && pairs.Unpaired())
        bad = true;
    if (!bad && marked && !utf16 && !EndsWhole(m_Decoder))
        bad = true;
    // A UTF-16 file of an odd number of bytes ends in half a character, which no decoder gives:
    // told as a cut UTF-8 sequence is, not dropped at the next save without a word.
    const bool halfLast =
        !bad && utf16 && (m_Size - m_MarkLength) % 2 != 0 && scan.FoundAt() == NonTextScan::kNone;
    if (bad || halfLast)
    {
        bool nul = false;
        const int line = halfLast ? LineAt(scan.Length()) : FirstBadLine(nul);
        const char* what =
            halfLast
                ? "a last byte that is half a character"
                : (nul ? "a NUL" : (utf16 ? "a character that is no UTF-16" : "a byte that is no UTF-8"));
        CString why;
        why.Format("holds no text: line %d holds %s after its %s mark: this program cannot read it", line,
                   what, utf16 ? "UTF-16" : "UTF-8");
        Refuse(why);
        m_bNoText = true;
        m_RefusedLine = line;
        return TEXT_REFUSED;
    }
    if (scan.FoundAt() != NonTextScan::kNone)
    {
        const int line = LineAt(scan.FoundAt());
        m_Refusal = (scan.IsCtrlZ() ? CtrlZRefusal(m_Path, line) : NulRefusal(m_Path, line)) + ".";
        m_bNoText = true;
        m_RefusedLine = line;
        m_File.Abort();
        m_Encoding = ENCODING_CP1252;
        return TEXT_REFUSED;
    }
    if (!marked)
    {
        // Bytes of Windows-1252 text are almost never well-formed UTF-8 beyond ASCII: a file
        // without a mark whose bytes are is an editor's UTF-8 ("Łódź" typed on Linux).
        const bool utf8 = nonAscii && utf8Possible && EndsWhole(m_Decoder);
        m_Encoding = utf8 ? ENCODING_UTF8 : ENCODING_CP1252;
    }
    // The last line is cut when the text, Ctrl-Zs aside, ends inside it while an earlier line
    // has its end.
    if (scan.EndsInLine() && lineEnd.End() != nullptr)
        m_CutLine = LineAt(scan.Length());
    if (lineEnd.End() != nullptr)
        m_LineEnd = lineEnd.End();

    try
    {
        m_File.Seek(static_cast<LONGLONG>(m_MarkLength), CFile::begin);
    }
    catch (CException* e)
    {
        e->Delete();
        return Refuse("could not be read");
    }
    m_Decoder = DecoderFor(m_Encoding);
    m_bEnded = false;
    m_LineText.clear();
    m_LineAt = 0;
    m_bLineAfterCR = false;
    return TEXT_READ;
}

void CTextFileReader::Decode(const char* bytes, size_t count, std::string& text)
{
    QString units = m_Decoder(QByteArrayView(bytes, static_cast<qsizetype>(count)));
    if (m_HighSurrogate != 0)
    {
        units.prepend(QChar(m_HighSurrogate));
        m_HighSurrogate = 0;
    }
    // A pair cut between two pieces is decoded whole with the next one.
    if (!units.isEmpty() && units.back().isHighSurrogate() && count > 0)
    {
        m_HighSurrogate = units.back().unicode();
        units.chop(1);
    }
    text += CString::FromQString(units).str();
}

size_t CTextFileReader::Read(char* out, size_t capacity)
{
    while (capacity > 0)
    {
        if (m_PendingAt < m_Pending.size())
        {
            const size_t n = std::min(capacity, m_Pending.size() - m_PendingAt);
            std::memcpy(out, m_Pending.data() + m_PendingAt, n);
            m_PendingAt += n;
            return n;
        }
        if (m_bEnded)
            return 0;
        size_t n = 0;
        if (m_Encoding == ENCODING_CP1252)
        {
            // The bytes are the text as CString holds it, but for a 0x81.
            n = ReadRaw(out, capacity);
            if (const void* end = std::memchr(out, kCtrlZ, n))
            {
                n = static_cast<size_t>(static_cast<const char*>(end) - out);
                m_bEnded = true;
            }
            if (n == 0)
                m_bEnded = true;
            const void* mark = std::memchr(out, kKeptLetterMark, n);
            if (mark == nullptr)
                return n;
            const size_t before = static_cast<size_t>(static_cast<const char*>(mark) - out);
            m_Pending.clear();
            m_PendingAt = 0;
            for (size_t i = before; i < n; ++i)
            {
                if (out[i] == kKeptLetterMark)
                    m_Pending += kKeptLetterU0081;
                else
                    m_Pending += out[i];
            }
            if (before > 0)
                return before;
            continue;
        }
        m_Pending.clear();
        m_PendingAt = 0;
        if (!m_Raw)
            m_Raw.reset(new char[kPiece]);
        const size_t got = ReadRaw(m_Raw.get(), kPiece);
        Decode(m_Raw.get(), got, m_Pending);
        if (got == 0)
            m_bEnded = true;
        const size_t end = m_Pending.find(kCtrlZ);
        if (end != std::string::npos)
        {
            m_Pending.resize(end);
            m_bEnded = true;
        }
    }
    return 0;
}

bool CTextFileReader::ReadLine(std::string& line, size_t maxLength, bool* tooLong)
{
    line.clear();
    bool over = false; // the line is longer than maxLength: its text is dropped
    bool any = false;  // some of a line was met
    for (;;)
    {
        if (m_LineAt == m_LineText.size())
        {
            m_LineText.resize(kPiece);
            const size_t n = Read(&m_LineText[0], kPiece);
            m_LineText.resize(n);
            m_LineAt = 0;
            if (n == 0)
                break;
        }
        // A CR LF whose two halves came in two pieces is one line end.
        if (m_bLineAfterCR)
        {
            m_bLineAfterCR = false;
            if (m_LineText[m_LineAt] == '\n')
            {
                ++m_LineAt;
                continue;
            }
        }
        // The text holds no NUL (such a file is refused), so the string's own ends the search.
        const char* const from = m_LineText.c_str() + m_LineAt;
        const size_t length = std::strcspn(from, "\r\n");
        any = true;
        if (!over && line.size() + length > maxLength)
        {
            over = true;
            line.clear();
        }
        if (!over)
            line.append(from, length);
        m_LineAt += length;
        if (m_LineAt == m_LineText.size())
            continue;
        m_bLineAfterCR = m_LineText[m_LineAt] == '\r';
        ++m_LineAt;
        if (tooLong)
            *tooLong = over;
        return true;
    }
    if (tooLong)
        *tooLong = over;
    return any;
}

CString CTextFileReader::NulRefusal(const char* path, int line)
{
    CString why;
    why.Format("%s holds NUL bytes, the first on line %d: this program cannot read it", path ? path : "",
               line);
    return why;
}

CString CTextFileReader::CtrlZRefusal(const char* path, int line)
{
    CString why;
    why.Format(
        "%s holds a Ctrl-Z (an end-of-file mark) on line %d with text after it, which would be lost: this "
        "program cannot read it",
        path ? path : "", line);
    return why;
}

int CTextFileReader::LineAt(uint64_t offset)
{
    CFile file;
    if (!file.Open(m_Path, CFile::modeRead | CFile::shareDenyWrite))
        return 1;
    LineCount lines;
    QStringDecoder decoder = DecoderFor(m_Encoding);
    std::unique_ptr<char[]> piece(new char[kPiece]);
    std::string decoded;
    uint64_t at = 0;
    try
    {
        file.Seek(static_cast<LONGLONG>(m_MarkLength), CFile::begin);
        for (size_t n = ReadFull(file, piece.get(), kPiece); n > 0 && at < offset;
             n = ReadFull(file, piece.get(), kPiece))
        {
            const char* text = piece.get();
            size_t length = n;
            if (m_MarkLength == 2)
            {
                // As Open saw it: decoded a piece at a time, as CString holds it.
                decoded =
                    CString::FromQString(decoder(QByteArrayView(text, static_cast<qsizetype>(n)))).str();
                text = decoded.data();
                length = decoded.size();
            }
            const size_t take = static_cast<size_t>(std::min<uint64_t>(length, offset - at));
            for (size_t i = 0; i < take; ++i)
                lines.Add(static_cast<unsigned char>(text[i]));
            at += length;
        }
    }
    catch (CException* e)
    {
        e->Delete();
    }
    return lines.Line();
}

int CTextFileReader::FirstBadLine(bool& nul)
{
    nul = false;
    CFile file;
    if (!file.Open(m_Path, CFile::modeRead | CFile::shareDenyWrite))
        return 1;
    LineCount lines;
    Utf16Check pairs;
    QStringDecoder decoder = DecoderFor(m_Encoding);
    std::unique_ptr<char[]> piece(new char[kPiece]);
    try
    {
        file.Seek(static_cast<LONGLONG>(m_MarkLength), CFile::begin);
        for (UINT n = file.Read(piece.get(), kPiece); n > 0; n = file.Read(piece.get(), kPiece))
        {
            if (m_MarkLength == 2)
            {
                const QString units = decoder(QByteArrayView(piece.get(), static_cast<qsizetype>(n)));
                const qsizetype bad = pairs.Feed(units);
                for (qsizetype i = 0; i < (bad < 0 ? units.size() : bad); ++i)
                    lines.Add(units[i].unicode());
                if (bad >= 0)
                {
                    nul = units[bad].unicode() == 0;
                    return lines.Line();
                }
                continue;
            }
            // UTF-8 a line at a time: no sequence holds a line end, so the line fed when the
            // decoder first fails holds the bad byte.
            UINT from = 0;
            for (UINT i = 0; i < n; ++i)
            {
                const char c = piece[i];
                if (c == '\0')
                {
                    nul = true;
                    return lines.Line();
                }
                if (c != '\r' && c != '\n' && i + 1 < n)
                    continue;
                if (!StillText(decoder, QByteArrayView(piece.get() + from, static_cast<qsizetype>(i + 1 - from))))
                    return lines.Line();
                lines.Add(static_cast<unsigned char>(c));
                from = i + 1;
            }
        }
    }
    catch (CException* e)
    {
        e->Delete();
    }
    return lines.Line();
}
