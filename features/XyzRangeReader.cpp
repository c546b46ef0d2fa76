#include "features/XyzRangeReader.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <cstring>
// The quick reader of plain lines is one of the x86 roads (SUITE_X86_ROADS); a build without
// them reads every line a number at a time, as the quick reader does the lines it leaves out.
#if SUITE_X86_ROADS
#if !defined(__SSE2__)
#error "SUITE_X86_ROADS needs an x86-64 target: configure with -DSUITE_X86_ROADS=OFF"
#endif
#include <emmintrin.h>
#endif
#include <string>
#include <unistd.h>

namespace
{
// One "%lf" field: leading blanks (and commas, which count as blanks) skipped. Falls back to
// strtod for the forms the fast reader leaves out (a leading '+', hexadecimal).
bool ReadNumber(const char*& p, double& value)
{
    while (*p == ',' || std::isspace(static_cast<unsigned char>(*p)))
        ++p;
    if (!*p)
        return false;
    const char* end = p + std::strlen(p);
    auto result = std::from_chars(p, end, value);
    if (result.ec == std::errc() && !(result.ptr - p >= 2 && (p[1] == 'x' || p[1] == 'X')))
    {
        // from_chars stops at "0x..."'s 'x'; such text goes through strtod below instead.
        if (!(result.ptr < end && (*result.ptr == 'x' || *result.ptr == 'X')))
        {
            p = result.ptr;
            return true;
        }
    }
    char* stop = nullptr;
    value = std::strtod(p, &stop);
    if (stop == p)
        return false;
    p = stop;
    return true;
}

// The reading of a NUL-terminated line that every other reading must match.
bool ParseXyzText(const char* line, double& easting, double& northing, double& depth)
{
    const char* p = line;
    return ReadNumber(p, easting) && ReadNumber(p, northing) && ReadNumber(p, depth);
}

// Powers of ten up to 10^19, all of which a double holds exactly (5^19 < 2^53).
const double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,
                               1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19};

enum
{
    BLANK_NO = 0,
    BLANK_YES = 1,
    // Outside ASCII whether a byte is a blank depends on the C locale, so the slow reading
    // decides.
    BLANK_ASK = 2
};

struct BlankTable
{
    unsigned char kind[256];
    BlankTable()
    {
        for (int c = 0; c < 256; ++c)
            kind[c] = c >= 0x80 ? BLANK_ASK : BLANK_NO;
        for (unsigned char c : {' ', '\t', '\n', '\v', '\f', '\r', ','})
            kind[c] = BLANK_YES;
    }
};
const BlankTable kBlanks;

enum FastResult
{
    FAST_NUMBER, // a number was read
    FAST_NONE,   // only blanks up to the end: no number
    FAST_UNSURE  // something the slow reading must judge
};

// The plain decimal numbers of survey files ("-12.345"), read the way from_chars reads them
// but without its generality: at most 19 digits worth at most 2^53, so that the digits and the
// power of ten are both exact doubles and one correctly rounded division gives the very double
// from_chars gives. Exponents, signs other than '-', words, hexadecimal, non-ASCII bytes and a
// NUL go to the slow reading as FAST_UNSURE.
//
// With kNewlineEnds, a newline ends the text as `end` does: a piece holds one only as its last
// byte, so a reading that stops there reads the piece before its end is known.
template <bool kNewlineEnds = false>
inline FastResult FastNumber(const char*& p, const char* end, double& value)
{
    const char* q = p;
    for (;;)
    {
        if (q == end || (kNewlineEnds && *q == '\n'))
            return FAST_NONE;
        const unsigned char kind = kBlanks.kind[static_cast<unsigned char>(*q)];
        if (kind == BLANK_NO)
            break;
        if (kind == BLANK_ASK)
            return FAST_UNSURE;
        ++q;
    }
    const bool negative = *q == '-';
    if (negative)
        ++q;
    // The whole part, then the decimals after a point, each a loop of its own that does
    // nothing per digit beyond reading it.
    uint64_t digits = 0;
    unsigned digit;
    const char* whole = q;
    while (q != end && (digit = static_cast<unsigned>(*q - '0')) < 10u)
    {
        digits = digits * 10 + digit;
        ++q;
    }
    int count = static_cast<int>(q - whole);
    int decimals = 0;
    if (q != end && *q == '.')
    {
        const char* point = ++q;
        while (q != end && (digit = static_cast<unsigned>(*q - '0')) < 10u)
        {
            digits = digits * 10 + digit;
            ++q;
        }
        decimals = static_cast<int>(q - point);
        count += decimals;
    }
    // More than 19 digits may have wrapped; the slow reading takes them.
    if (count == 0 || count > 19 || digits > (uint64_t(1) << 53))
        return FAST_UNSURE;
    if (q != end && (*q == 'e' || *q == 'E' || *q == 'x' || *q == 'X'))
        return FAST_UNSURE;
    double number = static_cast<double>(digits);
    if (decimals > 0)
        number /= kPowersOfTen[decimals];
    value = negative ? -number : number;
    p = q;
    return FAST_NUMBER;
}

#if SUITE_X86_ROADS
// The line of a survey grid as its writers nearly always write it: "N S N S N\n" (or "\r\n"),
// each S one blank, tab or comma and each N a '-' or none, 1 to 8 digits and, after a point, 1
// to 8 more. Such a line is found with two 16-byte looks at it and its digits worked out eight
// at a time, where the reading a number at a time follows every byte through a branch of its
// own. The digits and the power of ten are those of that reading, so that its one division
// gives the very same double; any other line is left to it.

uint32_t LineBits(__m128i low, __m128i high)
{
    return static_cast<uint32_t>(_mm_movemask_epi8(low)) | (static_cast<uint32_t>(_mm_movemask_epi8(high)) << 16);
}

// The last n of eight byte lanes, for n = 0..8.
struct LaneMasks
{
    uint64_t last[9];
    LaneMasks()
    {
        for (int n = 0; n <= 8; ++n)
            last[n] = n == 0 ? 0 : ~uint64_t(0) << (8 * (8 - n));
    }
};
const LaneMasks kLanes;
const uint32_t kWholePowersOfTen[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};

// A number of the line: its sign, where its whole digits end, and how many digits it has
// before and after its point.
struct QuickFieldDef
{
    int WholeEnd, Whole, Decimals;
    bool Negative;
};

// Bytes [a, z) of the line as '-'? digits ('.' digits)?, the digits of [a, z) already known to
// be digits, points and minus signs only.
inline bool QuickField(int a, int z, uint32_t minus, uint32_t points, QuickFieldDef& field)
{
    field.Negative = (minus >> a) & 1;
    const int first = a + (field.Negative ? 1 : 0);
    if (first >= z)
        return false;
    const uint32_t inside = ~(~0u << z) & (~0u << first);
    if (minus & inside)
        return false;
    const uint32_t point = points & inside;
    if (point == 0)
    {
        field.WholeEnd = z;
        field.Decimals = 0;
    }
    else
    {
        if (point & (point - 1))
            return false;
        field.WholeEnd = __builtin_ctz(point);
        field.Decimals = z - field.WholeEnd - 1;
        if (field.Decimals < 1 || field.Decimals > 8)
            return false;
    }
    field.Whole = field.WholeEnd - first;
    return field.Whole >= 1 && field.Whole <= 8;
}

// The digit values of a number in 16 byte lanes: its whole digits at the end of lanes 0-7, its
// decimals at the end of lanes 8-15, zeros before them (`keep`: QuickKeep). Reads up to 7 bytes
// before the line.
inline __m128i QuickLanes(const char* line, const QuickFieldDef& field, __m128i keep)
{
    const __m128i whole = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(line + field.WholeEnd - 8));
    const __m128i decimals =
        _mm_loadl_epi64(reinterpret_cast<const __m128i*>(line + field.WholeEnd + 1 + field.Decimals - 8));
    return _mm_and_si128(_mm_sub_epi8(_mm_unpacklo_epi64(whole, decimals), _mm_set1_epi8('0')), keep);
}

inline __m128i QuickKeep(const QuickFieldDef& field)
{
    return _mm_set_epi64x(static_cast<long long>(kLanes.last[field.Decimals]),
                          static_cast<long long>(kLanes.last[field.Whole]));
}

// The lanes of two numbers as four 32-bit values: a's whole digits and decimals, then b's.
inline __m128i QuickValues(__m128i a, __m128i b)
{
    // Neighbouring digits into pairs, pairs into fours, fours into eights.
    const __m128i ten = _mm_set1_epi16(10);
    const __m128i low = _mm_set1_epi16(0x00FF);
    const __m128i pairsA = _mm_add_epi16(_mm_mullo_epi16(_mm_and_si128(a, low), ten), _mm_srli_epi16(a, 8));
    const __m128i pairsB = _mm_add_epi16(_mm_mullo_epi16(_mm_and_si128(b, low), ten), _mm_srli_epi16(b, 8));
    const __m128i hundred = _mm_set1_epi32(0x00010064);
    const __m128i fours = _mm_packs_epi32(_mm_madd_epi16(pairsA, hundred), _mm_madd_epi16(pairsB, hundred));
    return _mm_madd_epi16(fours, _mm_set1_epi32(0x00012710));
}

// False for digits above 2^53, which a double may not hold: the reading a number at a time
// leaves those to the standard conversion too.
inline bool QuickNumber(uint32_t whole, uint32_t decimals, const QuickFieldDef& field, double& value)
{
    const uint64_t digits = uint64_t(whole) * kWholePowersOfTen[field.Decimals] + decimals;
    if (digits > (uint64_t(1) << 53))
        return false;
    double number = static_cast<double>(digits);
    if (field.Decimals > 0)
        number /= kPowersOfTen[field.Decimals];
    value = field.Negative ? -number : number;
    return true;
}

// Where the numbers of a line lie, as its separators, points, minus signs and end show it: the
// lines of a grid nearly all share theirs with the line before, which is then not worked out
// again. A byte that is none of those is a digit, so that lines with the same marks have their
// numbers in the same places, of the same forms.
struct QuickShapeDef
{
    int Newline = -1, Stop = -1; // -1: no line yet
    uint32_t Points = 0, Minus = 0, Separators = 0;
    QuickFieldDef Fields[3] = {};
    __m128i Keep[3] = {};
};

// The line at `line` (32 bytes readable from it, 8 before it) read as above, `shape` the shape
// of the last line read so (and made this line's): its length up to and with its newline, or 0
// when it is not of that form.
inline int QuickLine(const char* line, QuickShapeDef& shape, double& easting, double& northing, double& depth)
{
    const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line));
    const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line + 16));
    const auto equal = [low, high](char c) {
        return LineBits(_mm_cmpeq_epi8(low, _mm_set1_epi8(c)), _mm_cmpeq_epi8(high, _mm_set1_epi8(c)));
    };
    const uint32_t newlines = equal('\n');
    if (newlines == 0)
        return 0;
    const int newline = __builtin_ctz(newlines);
    const int stop = newline - (newline > 0 && line[newline - 1] == '\r' ? 1 : 0);
    const __m128i belowZero = _mm_set1_epi8('0' - 1), aboveNine = _mm_set1_epi8('9' + 1);
    const uint32_t digits = LineBits(_mm_and_si128(_mm_cmpgt_epi8(low, belowZero), _mm_cmplt_epi8(low, aboveNine)),
                                     _mm_and_si128(_mm_cmpgt_epi8(high, belowZero), _mm_cmplt_epi8(high, aboveNine)));
    const uint32_t points = equal('.');
    const uint32_t minus = equal('-');
    const uint32_t separators = equal(' ') | equal('\t') | equal(',');
    const uint32_t content = ~(~0u << stop);
    if (((digits | points | minus | separators) & content) != content)
        return 0;
    if (newline != shape.Newline || stop != shape.Stop || points != shape.Points || minus != shape.Minus ||
        separators != shape.Separators)
    {
        // Exactly two separators, neither at the end.
        uint32_t between = separators & content;
        const int first = __builtin_ctz(between | 0x80000000u);
        between &= between - 1;
        const int second = __builtin_ctz(between | 0x80000000u);
        between &= between - 1;
        if (between != 0 || second >= stop)
            return 0;
        QuickFieldDef e, n, d;
        if (!QuickField(0, first, minus, points, e) || !QuickField(first + 1, second, minus, points, n) ||
            !QuickField(second + 1, stop, minus, points, d))
            return 0;
        shape.Newline = newline;
        shape.Stop = stop;
        shape.Points = points;
        shape.Minus = minus;
        shape.Separators = separators;
        shape.Fields[0] = e;
        shape.Fields[1] = n;
        shape.Fields[2] = d;
        for (int k = 0; k < 3; ++k)
            shape.Keep[k] = QuickKeep(shape.Fields[k]);
    }
    const QuickFieldDef* fields = shape.Fields;
    alignas(16) uint32_t values[8];
    _mm_store_si128(reinterpret_cast<__m128i*>(values), QuickValues(QuickLanes(line, fields[0], shape.Keep[0]),
                                                                    QuickLanes(line, fields[1], shape.Keep[1])));
    _mm_store_si128(reinterpret_cast<__m128i*>(values + 4),
                    QuickValues(QuickLanes(line, fields[2], shape.Keep[2]), _mm_setzero_si128()));
    if (!QuickNumber(values[0], values[1], fields[0], easting) ||
        !QuickNumber(values[2], values[3], fields[1], northing) || !QuickNumber(values[4], values[5], fields[2], depth))
        return 0;
    return newline + 1;
}
#endif

// ParseXyzText on a copy of [begin, end) made NUL-terminated; kept out of line, since the fast
// reading needs it only for the odd line.
__attribute__((noinline)) bool ParseXyzCopy(const char* begin, const char* end, double& easting,
                                            double& northing, double& depth)
{
    const size_t length = static_cast<size_t>(end - begin);
    char line[1024];
    if (length < sizeof(line))
    {
        std::memcpy(line, begin, length);
        line[length] = '\0';
        return ParseXyzText(line, easting, northing, depth);
    }
    const std::string copy(begin, length);
    return ParseXyzText(copy.c_str(), easting, northing, depth);
}

// ParseXyzLine over [begin, end), a piece that need not end in a NUL: the fast reading where
// it is sure, else the slow one.
inline bool ParseXyzPiece(const char* begin, const char* end, double& easting, double& northing,
                          double& depth)
{
    const char* p = begin;
    FastResult result = FastNumber(p, end, easting);
    if (result == FAST_NUMBER)
        result = FastNumber(p, end, northing);
    if (result == FAST_NUMBER)
        result = FastNumber(p, end, depth);
    if (result == FAST_NUMBER)
        return true;
    if (result == FAST_NONE)
        return false;
    return ParseXyzCopy(begin, end, easting, northing, depth);
}

// The longest piece a line is read in (bytes, its newline included).
const int64_t kPiece = 1023;
// The buffer's usual size: large enough that reading costs few calls, small enough that a
// reader a thread costs little memory.
const int64_t kBufferBytes = int64_t(256) << 10;
} // namespace

bool ParseXyzLine(const char* line, double& easting, double& northing, double& depth)
{
    return ParseXyzPiece(line, line + std::strlen(line), easting, northing, depth);
}

CXyzRangeReader::CXyzRangeReader(int fd, int64_t length, int64_t start, int64_t stop)
    : m_Fd(fd), m_Length(std::max<int64_t>(length, 0)), m_Stop(std::min(stop, m_Length)), m_At(start),
      // A range shorter than the usual buffer needs no more than itself and the rest of its last
      // line: a thread's reader of a small file, or of a small share of one, costs little.
      m_Buffer(kBefore + static_cast<size_t>(std::clamp<int64_t>(stop - start, 0, kBufferBytes) + kPiece))
{
    if (start <= 0 || start >= m_Stop)
    {
        m_At = start <= 0 ? 0 : m_Stop;
        return;
    }
    // The first line that starts in the range: after the first newline from the byte before
    // it on. Lines belong to the range they start in, however far they run.
    m_At = start - 1;
    for (;;)
    {
        if (!Fill())
        {
            m_At = m_Stop;
            return;
        }
        const char* from = Data() + (m_At - m_Base);
        const int64_t span = std::min(m_Base + m_Size, m_Stop) - m_At;
        if (span <= 0)
        {
            m_At = m_Stop;
            return;
        }
        const void* newline = std::memchr(from, '\n', static_cast<size_t>(span));
        if (newline)
        {
            m_At += static_cast<const char*>(newline) - from + 1;
            return;
        }
        m_At += span;
    }
}

bool CXyzRangeReader::Fill()
{
    const int64_t want = std::min(m_At + kPiece, m_Length);
    if (m_At >= m_Base && want <= m_Base + m_Size)
        return m_At < m_Base + m_Size;
    // Keep what is left of the buffer from m_At on, and read on behind it.
    int64_t keep = 0;
    if (m_At >= m_Base && m_At < m_Base + m_Size)
    {
        keep = m_Base + m_Size - m_At;
        std::memmove(Data(), Data() + (m_At - m_Base), static_cast<size_t>(keep));
    }
    m_Base = m_At;
    m_Size = keep;
    const int64_t room = static_cast<int64_t>(m_Buffer.size() - kBefore);
    while (m_Size < room && m_Base + m_Size < m_Length)
    {
        const ssize_t got = ::pread(m_Fd, Data() + m_Size, static_cast<size_t>(room - m_Size),
                                    static_cast<off_t>(m_Base + m_Size));
        // A file that shrank or cannot be read ends where the reading did.
        if (got <= 0)
        {
            m_Length = m_Base + m_Size;
            break;
        }
        m_Size += got;
    }
    return m_At < m_Base + m_Size;
}

int CXyzRangeReader::Read(Point* points, int most)
{
    int count = 0;
    while (count < most)
    {
#if SUITE_X86_ROADS
        // Plain lines as long as they come, the bookkeeping in locals: each starts in the range,
        // with 32 bytes of it in the buffer.
        int64_t at = m_At;
        int64_t lines = m_Lines;
        const char* const origin = Data() - m_Base;
        const int64_t last = std::min(m_Stop, m_Base + m_Size - 31);
        QuickShapeDef shape;
        while (count < most && at < last && at >= m_Base)
        {
            double e, n, d;
            const int length = QuickLine(origin + at, shape, e, n, d);
            if (length == 0)
                break;
            at += length;
            points[count++] = Point{e, n, d, ++lines};
        }
        if (at != m_At)
        {
            m_At = at;
            m_Lines = lines;
            m_bInLine = false;
        }
        if (count == most)
            break;
#endif
        if (!Next(points[count]))
            break;
        ++count;
    }
    return count;
}

bool CXyzRangeReader::Next(Point& point)
{
    while (m_At < m_Length && (m_At < m_Stop || m_bInLine))
    {
        if (!Fill())
            return false;
        const char* begin = Data() + (m_At - m_Base);
        const int64_t available = m_Base + m_Size - m_At;
#if SUITE_X86_ROADS
        if (available >= 32)
        {
            double e, n, d;
            QuickShapeDef shape;
            const int length = QuickLine(begin, shape, e, n, d);
            if (length > 0)
            {
                m_bInLine = false;
                m_At += length;
                point = Point{e, n, d, ++m_Lines};
                return true;
            }
        }
#endif
        const char* limit = begin + std::min(kPiece, available);
        const char* p = begin;
        double e, n, d;
        FastResult result = FastNumber<true>(p, limit, e);
        if (result == FAST_NUMBER)
            result = FastNumber<true>(p, limit, n);
        if (result == FAST_NUMBER)
            result = FastNumber<true>(p, limit, d);
        // p has passed no newline: the piece ends at the first one from p on, or at the limit.
        const char* newline =
            (p != limit && *p == '\n')
                ? p
                : static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(limit - p)));
        const char* end = newline ? newline + 1 : limit;
        const int64_t line = m_Lines + 1;
        m_bInLine = newline == nullptr;
        if (newline)
            ++m_Lines;
        m_At += end - begin;
        if (result == FAST_NUMBER || (result == FAST_UNSURE && ParseXyzCopy(begin, end, e, n, d)))
        {
            point = Point{e, n, d, line};
            return true;
        }
    }
    return false;
}
