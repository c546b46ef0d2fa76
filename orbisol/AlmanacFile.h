// The yearly sun almanac file: a title line ("Sun for YYYY" and free text), then one line per
// month of the month number and the 14 coefficients of SunAlmanacDef, comma-separated. Read by
// the suite's text reader, which refuses a file holding a NUL or a Ctrl-Z with text after it;
// its lines through bounded buffers, so that a huge line is never held whole.
#pragma once

#include "orbisol/SunAlmanac.h"

#include "platform/core/String.h"

// The most characters of a title or data line, its line end not counted.
constexpr int kAlmanacLineMax = 1023;

// The largest size of any coefficient a file may hold (hours or degrees). A real almanac's
// largest is the right ascension's constant term, under 24 hours; beyond this a file is
// damaged, and its numbers would overflow the computation.
constexpr double kAlmanacCoefficientLimit = 1000.0;

// The farthest the sun's declination goes either way of the equator, degrees: the obliquity of
// the ecliptic (23.45 in 1900, 23.44 now, 23.43 in 2100; nutation adds under 0.003) with room
// for a real almanac's fitting error and its polynomial carried to the 31st day of a shorter
// month. A month whose declination polynomial leaves it anywhere in its days is damaged.
constexpr double kAlmanacDeclinationLimit = 23.6;
// The farthest E (GHA - UT) goes either way of 12 hours, hours: the equation of time, which
// keeps within -14.3 and +16.6 minutes, with the same room: 17 minutes.
constexpr double kAlmanacEquationOfTimeLimit = 17.0 / 60.0;

// Why an almanac file did not load: the file, the line (1 the title, 0 when the file did not
// open or ended early) and what was wrong with it.
struct AlmanacLoadError
{
    CString strFile;
    int nLine = 0;
    CString strReason;
    // The file is not there at all (as opposed to there and unreadable or damaged).
    bool bMissing = false;
    // strReason is the text reader's whole sentence, naming the file and the line: a file that
    // is no text (a NUL, a Ctrl-Z with text after it).
    bool bWholeSentence = false;

    bool IsEmpty() const { return strReason.IsEmpty(); }
    // "<file>, line <n>: <reason>", or "<file>: <reason>" without a line; empty when nothing
    // failed.
    CString Format() const;
    // The same with the file's name alone, for a line on the screen: "sarsun31.dat line 9:
    // 14 of 15 fields", or "<name>: <reason>" without a line.
    CString FormatShort() const;
};

// Reads the almanac file at the (Windows) path into months[0..11], January first. The check
// sums are computed here. Reading stops at the first line that does not give a month and 14
// numbers; the file loads when exactly twelve such lines were read, each naming another month
// of 1..12, all numbers finite and within kAlmanacCoefficientLimit, and each month's declination
// and E within kAlmanacDeclinationLimit and kAlmanacEquationOfTimeLimit of 12 h over the whole
// of its days (the 1st at 00:00 to the end of its 31st, 30th or 29th). Takes the title and at
// most thirteen lines, once the text reader has found the file to be text (a file it refuses
// fails with its sentence, bWholeSentence). False with every record cleared and `error` (when
// given) filled, naming the line and the reason, when it does not load.
bool ReadAlmanacFile(const char* path, SunAlmanacDef months[12], AlmanacLoadError* error);

// The month and the 14 values of a data line "%d,%lf,...,%lf": blanks may come before each
// number, none before a comma; what follows the 15th number is ignored. False when the line
// does not give all 15; `fields` (when given) gets how many it gave from the start. The check
// sums of `record` are left as they were.
bool ParseAlmanacLine(const char* line, int* month, SunAlmanacDef* record, int* fields = nullptr);

// The first line of the file at the (Windows) path, at most kAlmanacLineMax characters without
// its line end; false when the file does not open, is empty, its first line is longer, or the
// text reader refuses the file (a NUL, a Ctrl-Z with text after it): such a file is no almanac
// to offer.
bool ReadAlmanacTitle(const char* path, CString& title);

// The year a title names: the number after "Sun for" and a blank (as atoi reads it); 0 when
// the title lacks "Sun for" or the number is not a year of 1900..2100.
int AlmanacTitleYear(const char* title);
