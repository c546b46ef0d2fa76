#include "orbisol/AlmanacFile.h"

#include "foundation/TextLines.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace
{
enum class LineRead
{
    LINE,     // a whole line, without its line end
    END,      // nothing left
    TOO_LONG, // more than kAlmanacLineMax characters before the line end
    FAILED,   // the file could not be read on
};

// Reads one line, never holding more than kAlmanacLineMax characters of it.
LineRead ReadBoundedLine(CTextLines& file, CString& line)
{
    bool tooLong = false;
    if (!file.ReadLine(line, kAlmanacLineMax, tooLong))
        return file.Failed() ? LineRead::FAILED : LineRead::END;
    return tooLong ? LineRead::TOO_LONG : LineRead::LINE;
}

// One number of a data line: blanks, then a number as strtod reads it ("%lf").
bool ParseNumber(const char*& text, double* value)
{
    char* end = nullptr;
    *value = std::strtod(text, &end);
    if (end == text)
        return false;
    text = end;
    return true;
}

// The month as "%d" reads it; a number beyond int is no month and is kept as such (INT_MAX).
bool ParseMonth(const char*& text, int* month)
{
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text, &end, 10);
    if (end == text)
        return false;
    text = end;
    *month = (errno == ERANGE || value > INT_MAX || value < INT_MIN) ? INT_MAX : static_cast<int>(value);
    return true;
}

bool AllFinite(const SunAlmanacDef& record)
{
    const double* values = &record.dRa0;
    for (int i = 0; i < 14; ++i)
        if (!std::isfinite(values[i]))
            return false;
    return true;
}

// The first coefficient beyond kAlmanacCoefficientLimit, as its place in the line (2 = the
// first after the month); 0 when all are within it.
int AbsurdField(const SunAlmanacDef& record)
{
    const double* values = &record.dRa0;
    for (int i = 0; i < 14; ++i)
        if (std::fabs(values[i]) > kAlmanacCoefficientLimit)
            return i + 2;
    return 0;
}

const char* const kMonthNames[12] = {"January", "February", "March",     "April",   "May",      "June",
                                     "July",    "August",   "September", "October", "November", "December"};

// The days of each month, February's of a leap year: a file's months serve every year.
const int kMonthDays[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// Empty when the month's declination and E stay where the sun's can be over all its days;
// otherwise why not, naming the month. The polynomials are sampled every ten minutes of the
// month: with every coefficient within kAlmanacCoefficientLimit a quartic bends by at most
// 2 x 10 000 per unit of x squared, so between samples 1/4608 apart it rises at most 1.2e-4
// (degrees or hours) above them, far inside the room the limits leave.
CString SunOutOfRange(const SunAlmanacDef& r, int month)
{
    constexpr int kSamplesPerDay = 144;
    const int samples = kMonthDays[month - 1] * kSamplesPerDay;
    double worstDeclination = 0.0, worstE = 12.0;
    int declinationDay = 0, eDay = 0;
    for (int i = 0; i <= samples; ++i)
    {
        const double day = 1.0 + static_cast<double>(i) / kSamplesPerDay;
        const double x = day / 32.0;
        const double declination = AlmanacQuartic(r.dDa0, r.dDa1, r.dDa2, r.dDa3, r.dDa4, x);
        const double e = AlmanacQuartic(r.dEa0, r.dEa1, r.dEa2, r.dEa3, r.dEa4, x);
        if (std::fabs(declination) > std::fabs(worstDeclination))
        {
            worstDeclination = declination;
            declinationDay = std::min(static_cast<int>(day), kMonthDays[month - 1]);
        }
        if (std::fabs(e - 12.0) > std::fabs(worstE - 12.0))
        {
            worstE = e;
            eDay = std::min(static_cast<int>(day), kMonthDays[month - 1]);
        }
    }
    CString reason;
    if (std::fabs(worstDeclination) > kAlmanacDeclinationLimit)
        reason.Format("%s's declination reaches %.2f degrees on day %d; the sun's stays within %.1f either way",
                      kMonthNames[month - 1], worstDeclination, declinationDay, kAlmanacDeclinationLimit);
    else if (std::fabs(worstE - 12.0) > kAlmanacEquationOfTimeLimit)
        reason.Format("%s's E (GHA - UT) reaches %.4f hours on day %d; the sun's stays within %.0f minutes of 12 hours",
                      kMonthNames[month - 1], worstE, eDay, kAlmanacEquationOfTimeLimit * 60.0);
    return reason;
}

void ClearMonths(SunAlmanacDef months[12])
{
    for (int i = 0; i < 12; ++i)
        months[i] = SunAlmanacDef{};
}

// Fills the error and clears the records: a failed file leaves nothing that looks like data.
bool Fail(SunAlmanacDef months[12], AlmanacLoadError* error, const char* path, int line, const char* reason)
{
    ClearMonths(months);
    if (error)
    {
        error->strFile = path;
        error->nLine = line;
        error->strReason = reason;
    }
    return false;
}

const char* LineFault(LineRead read)
{
    return read == LineRead::TOO_LONG ? "the line is longer than 1023 characters" : "the file cannot be read";
}

// A file the text reader refused (a NUL, a Ctrl-Z with text after it): its sentence, which
// names the file and the line, is the error.
bool FailRefused(SunAlmanacDef months[12], AlmanacLoadError* error, const CTextLines& file)
{
    ClearMonths(months);
    if (error)
    {
        error->strFile = file.GetPath();
        error->nLine = file.GetRefusedLine();
        error->strReason = file.GetRefusal();
        error->bWholeSentence = true;
    }
    return false;
}
} // namespace

CString AlmanacLoadError::Format() const
{
    CString text;
    if (IsEmpty())
        return text;
    if (bWholeSentence)
        return strReason;
    if (nLine > 0)
        text.Format("%s, line %d: %s", strFile.GetString(), nLine, strReason.GetString());
    else
        text.Format("%s: %s", strFile.GetString(), strReason.GetString());
    return text;
}

CString AlmanacLoadError::FormatShort() const
{
    CString text;
    if (IsEmpty())
        return text;
    const int slash = std::max(strFile.ReverseFind('\\'), strFile.ReverseFind('/'));
    const CString name = strFile.Mid(slash + 1);
    if (bWholeSentence)
    {
        text = strReason;
        if (text.Left(strFile.GetLength()) == strFile)
            text = name + text.Mid(strFile.GetLength());
        return text;
    }
    if (nLine > 0)
        text.Format("%s line %d: %s", name.GetString(), nLine, strReason.GetString());
    else
        text.Format("%s: %s", name.GetString(), strReason.GetString());
    return text;
}

bool ParseAlmanacLine(const char* line, int* month, SunAlmanacDef* record, int* fields)
{
    int given = 0;
    int& counted = fields ? *fields : given;
    counted = 0;
    const char* text = line;
    SunAlmanacDef values{};
    double* value = &values.dRa0;
    if (!ParseMonth(text, month))
        return false;
    counted = 1;
    for (int i = 0; i < 14; ++i)
    {
        if (*text != ',')
            return false;
        ++text;
        if (!ParseNumber(text, &value[i]))
            return false;
        ++counted;
    }
    values.dDecCheckSum = record->dDecCheckSum;
    values.dECheckSum = record->dECheckSum;
    *record = values;
    return true;
}

bool ReadAlmanacFile(const char* path, SunAlmanacDef months[12], AlmanacLoadError* error)
{
    ClearMonths(months);
    if (error)
        *error = AlmanacLoadError{};
    CTextLines file;
    if (!file.Open(path))
    {
        if (!file.GetRefusal().IsEmpty())
            return FailRefused(months, error, file);
        Fail(months, error, path, 0, "the file is missing");
        if (error)
            error->bMissing = true;
        return false;
    }
    CString buffer;
    const LineRead title = ReadBoundedLine(file, buffer);
    if (title == LineRead::END)
        return Fail(months, error, path, 1, "the file has no title line");
    if (title != LineRead::LINE)
        return Fail(months, error, path, 1, LineFault(title));
    int counted = 0;
    // The line that gave each month, 0 while none has: a month given twice or never would
    // leave one month's computation on zeros.
    int monthLine[12] = {};
    // Twelve data lines and one more, to tell a thirteenth from the end of the months.
    for (int lineNumber = 2; counted <= 12; ++lineNumber)
    {
        const LineRead read = ReadBoundedLine(file, buffer);
        if (read == LineRead::END)
            break;
        if (read != LineRead::LINE)
            return Fail(months, error, path, lineNumber, LineFault(read));
        int month = 0;
        int fields = 0;
        SunAlmanacDef record{};
        if (!ParseAlmanacLine(buffer, &month, &record, &fields))
        {
            if (counted < 12)
            {
                CString reason;
                reason.Format("%d of 15 fields", fields);
                return Fail(months, error, path, lineNumber, reason);
            }
            break; // a trailer after the twelve months
        }
        if (!AllFinite(record))
            return Fail(months, error, path, lineNumber, "the line holds a number that is not finite");
        if (const int field = AbsurdField(record))
        {
            CString reason;
            reason.Format("field %d is beyond %g, more than any almanac coefficient", field,
                          kAlmanacCoefficientLimit);
            return Fail(months, error, path, lineNumber, reason);
        }
        ++counted;
        if (counted > 12)
            return Fail(months, error, path, lineNumber,
                        "a thirteenth data line: the file gives more than 12 months");
        if (month < 1 || month > 12)
        {
            CString reason;
            reason.Format("%d is no month: a data line names a month from 1 to 12", month);
            return Fail(months, error, path, lineNumber, reason);
        }
        if (monthLine[month - 1] != 0)
        {
            CString reason;
            reason.Format("%s is given again; line %d gave it first", kMonthNames[month - 1],
                          monthLine[month - 1]);
            return Fail(months, error, path, lineNumber, reason);
        }
        const CString outOfRange = SunOutOfRange(record, month);
        if (!outOfRange.IsEmpty())
            return Fail(months, error, path, lineNumber, outOfRange);
        monthLine[month - 1] = lineNumber;
        record.dDecCheckSum = 0.0 + record.dDa0 + record.dDa1 + record.dDa2 + record.dDa3 + record.dDa4;
        record.dECheckSum = 0.0 + record.dEa0 + record.dEa1 + record.dEa2 + record.dEa3 + record.dEa4;
        months[month - 1] = record;
    }
    if (counted < 12)
    {
        CString reason;
        reason.Format("the file ends after %d data lines, not 12", counted);
        return Fail(months, error, path, 0, reason);
    }
    // Twelve lines of distinct months from 1 to 12 give every month; kept as a guard, so
    // that no change above can let a month compute from zeros.
    for (int m = 0; m < 12; ++m)
        if (monthLine[m] == 0)
        {
            CString reason;
            reason.Format("%s is missing", kMonthNames[m]);
            return Fail(months, error, path, 0, reason);
        }
    return true;
}

bool ReadAlmanacTitle(const char* path, CString& title)
{
    CTextLines file;
    if (!file.Open(path))
        return false;
    CString line;
    if (ReadBoundedLine(file, line) != LineRead::LINE)
        return false;
    title = line;
    return true;
}

int AlmanacTitleYear(const char* title)
{
    const char* found = std::strstr(title, "Sun for");
    if (!found)
        return 0;
    // "Sun for" and the blank after it; a title ending right after "Sun for" has no year.
    if (found[7] == '\0')
        return 0;
    const int year = std::atoi(found + 8);
    return (year >= 1900 && year <= 2100) ? year : 0;
}
