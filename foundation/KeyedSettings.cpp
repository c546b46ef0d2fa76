/*
 * Reads a settings file's lines by key rather than by place, and builds a sentence for each value
 * it cannot take. For KEYS_CHECKED the constructor parses each line once into key, '=' flag, blank
 * and header marks, and MarkHeaders sets the present section to the lines before the first header.
 * Each typed reader calls NoteAsked, then NextValue, which finds the first untaken line of the key
 * in the present section (or between writer-order bounds) and marks it taken. Parse and range
 * failures pass through NotTaken, NotSet or Refuse into m_Problems and m_LostKeys. ReadFile runs
 * the whole sequence: SetFileEmpty and SetCutLine, the caller's reads, then AtEnd and
 * RecordLostValues.
 */
#include "foundation/KeyedSettings.h"

#include "foundation/ConfigFile.h"
#include "foundation/SettingsText.h"
#include "foundation/TextFunctions.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace
{
// Longest piece of a line quoted back in a sentence.
constexpr int kShownChars = 40;

// Only space and tab count as blanks here, so any other whitespace stays part of a key or value.
const char kBlanks[] = " \t";
// A non-blank line starting with one of these is a header candidate, and runs of them are trimmed
// from both ends of a header.
const char kHeaderMarks[] = "-.";

// A 50-character text shows as its first 40 characters plus "...", while a 40-character text is
// shown whole.
CString Shown(const CString& text)
{
    return text.GetLength() > kShownChars ? text.Left(kShownChars) + "..." : text;
}

CString FormatNumber(double value)
{
    CString text;
    // %g keeps six significant digits, so a kept 0.1234567 shows as 0.123457 in the sentence.
    text.Format("%g", value);
    return text;
}

CString FormatInteger(long long value)
{
    CString text;
    text.Format("%lld", value);
    return text;
}

// A header line's words: the line less its blanks and runs of '-' or '.' at either end.
CString HeaderWords(const CString& line)
{
    CString words(line);
    // Blanks come off first so the marks at the ends can be reached, and again afterwards: "  --
    // Buoy 1 --" becomes "-- Buoy 1 --", then " Buoy 1 ", then "Buoy 1".
    words.Trim(kBlanks);
    words.Trim(kHeaderMarks);
    words.Trim(kBlanks);
    return words;
}

// Whether a header's words are `want`, without case; with `wordsBegin` whether they begin with
// `want` as whole words (a header that carries a name).
bool WordsMatch(const CString& words, const CString& want, bool wordsBegin)
{
    if (!wordsBegin)
        return words.CompareNoCase(want) == 0;
    // The prefix must end at a word: want "Buoy" matches "buoy" and "Buoy 2" but not "Buoys". The
    // index is read only when words is longer than want, because the earlier tests short-circuit.
    return words.Left(want.GetLength()).CompareNoCase(want) == 0 &&
           (words.GetLength() == want.GetLength() || words[want.GetLength()] == ' ');
}
} // namespace

CKeyedSettings::CKeyedSettings(const char* path, const CStringArray& lines, KEY_RULE rule,
                               const std::vector<int>* lineNumbers, SECTIONS sections)
    : m_Path(path), m_Lines(lines), m_Rule(rule), m_Sections(sections == HEADER_SECTIONS)
{
    // Line numbers are used only when there is one for each line; otherwise LineNumber falls back
    // to index + 1.
    if (lineNumbers != nullptr && static_cast<INT_PTR>(lineNumbers->size()) == lines.GetSize())
        m_Numbers = *lineNumbers;
    // KEYS_IGNORED parses nothing, so m_Parsed stays empty and every lookup by key or header is
    // skipped.
    if (m_Rule != KEYS_CHECKED)
        return;
    const int count = static_cast<int>(lines.GetSize());
    m_Parsed.resize(static_cast<size_t>(count));
    m_SectionEnd = count;
    for (int i = 0; i < count; ++i)
    {
        Line& parsed = m_Parsed[static_cast<size_t>(i)];
        CString trimmed(lines[i]);
        trimmed.Trim(kBlanks);
        parsed.blank = trimmed.IsEmpty();
        if (parsed.blank)
            continue;
        const int eq = trimmed.Find('=');
        parsed.equals = eq >= 0;
        // The key is all text before the first '=', so "a = b = c" has key "a". A line without '='
        // keeps its whole text as its key, so a half-deleted "Depth" can still be found and told.
        parsed.key = parsed.equals ? trimmed.Left(eq) : trimmed;
        parsed.key.Trim(kBlanks);
    }
    MarkHeaders();
}

// Resets the present section to the start of the file. Calling this after a Header call therefore
// discards the section that call chose, which is why SetSectionHeaders must come before the first
// read.
void CKeyedSettings::MarkHeaders()
{
    const int count = static_cast<int>(m_Parsed.size());
    m_SectionBegin = 0;
    m_SectionEnd = count;
    for (int i = 0; i < count; ++i)
    {
        Line& parsed = m_Parsed[static_cast<size_t>(i)];
        if (parsed.blank)
            continue;
        CString trimmed(m_Lines[i]);
        trimmed.Trim(kBlanks);
        // A header's name may hold any character, '=' among them.
        parsed.header = m_Sections && CString(kHeaderMarks).Find(trimmed[0]) >= 0;
        // With header words set, a dash line must also begin with one of them. Otherwise it stays
        // an ordinary line of its section, which AtEnd will tell.
        if (parsed.header && !m_HeaderWords.empty())
        {
            const CString words = HeaderWords(m_Lines[i]);
            parsed.header = std::any_of(m_HeaderWords.begin(), m_HeaderWords.end(),
                                        [&words](const CString& want) { return WordsMatch(words, want, true); });
        }
        // Only the first header ends the opening section: with headers at indexes 3 and 8, the
        // section is [0, 3).
        if (parsed.header && m_SectionEnd == count)
            m_SectionEnd = i;
    }
}

void CKeyedSettings::SetSectionHeaders(const std::vector<CString>& words)
{
    m_HeaderWords = words;
    MarkHeaders();
}

void CKeyedSettings::SetFileEmpty()
{
    // Only a KEYS_CHECKED walk can be marked empty, because an ignored-keys walk tells nothing.
    m_FileEmpty = m_Rule == KEYS_CHECKED;
}

void CKeyedSettings::TellFileEmpty()
{
    // A single sentence is given however many headers and values ask. It replaces any earlier
    // first-lost sentence, since it explains all of them.
    if (m_EmptyTold)
        return;
    m_EmptyTold = true;
    CString sentence;
    sentence.Format("%s is empty: it holds none of its settings, and each is not set%s.", m_Path.GetString(),
                    (m_LostNotSet ? m_NotSetUntil : CString(" until it is given again")).GetString());
    m_Problems.Add(sentence);
    m_FirstLineLost = sentence;
}

void CKeyedSettings::SetLostValuesNotSet(const char* until)
{
    // `until` is appended directly after "not set", so it should start with a blank, as in " until
    // it is typed".
    m_LostNotSet = true;
    m_NotSetUntil = until;
}

void CKeyedSettings::SetInsteadOf(const char* key, const char* instead)
{
    m_InsteadKeys.Add(key);
    m_Insteads.Add(instead);
}

CString CKeyedSettings::Instead(const char* key, const CString& kept) const
{
    // The search runs backwards, so the last SetInsteadOf given for a key wins. Keys are compared
    // without case.
    for (INT_PTR i = m_InsteadKeys.GetSize() - 1; i >= 0; --i)
        if (m_InsteadKeys[i].CompareNoCase(key) == 0)
            return m_Insteads[i];
    // With a kept value of "5", this gives "5 is used instead".
    return m_LostNotSet ? "it is not set" + m_NotSetUntil : kept + " is used instead";
}

void CKeyedSettings::SetCutLine(int lineNumber)
{
    for (size_t i = 0; i < m_Parsed.size(); ++i)
        if (LineNumber(static_cast<int>(i)) == lineNumber)
            m_Parsed[i].cut = true;
}

void CKeyedSettings::SetWriterOrder(const std::vector<CString>& keys)
{
    m_Order = keys;
    // -1 lets the first NextValue's increment land on place 0.
    m_Place = -1;
}

namespace
{
// The count is case-insensitive. A key counted once serves as a bound around the places of a key
// written several times.
int Count(const std::vector<CString>& keys, const CString& key)
{
    int n = 0;
    for (const CString& k : keys)
        n += k.CompareNoCase(key) == 0 ? 1 : 0;
    return n;
}
} // namespace

int CKeyedSettings::FirstLineOf(const CString& key) const
{
    for (int i = m_SectionBegin; i < m_SectionEnd; ++i)
    {
        const Line& line = m_Parsed[static_cast<size_t>(i)];
        if (!line.blank && !line.header && line.key.CompareNoCase(key) == 0)
            return i;
    }
    return -1;
}

int CKeyedSettings::FindKeyAtPlace(const char* key) const
{
    // The lines of the nearest keys written once before and after this place bound the place's
    // line; where such a key's line is lost too, the next one out bounds it.
    // The line of the first key written once met stepping from this place by `step`, or
    // `none` when no such key has a line.
    const auto bound = [this](int step, int none) {
        for (int p = m_Place + step; p >= 0 && static_cast<size_t>(p) < m_Order.size(); p += step)
        {
            const CString& k = m_Order[static_cast<size_t>(p)];
            if (Count(m_Order, k) != 1)
                continue;
            const int line = FirstLineOf(k);
            if (line >= 0)
                return line;
        }
        return none;
    };
    // Example order [A, B, X, C, X, D] with the present place at the second X: the low bound is
    // C's line, or B's if C has none; the high bound is D's line. When no bound is found, the
    // whole section is searched.
    const int low = bound(-1, m_SectionBegin - 1);
    const int high = bound(+1, m_SectionEnd);
    return FindKeyWithin(key, low + 1, high);
}

CString CKeyedSettings::Named(const char* key) const
{
    CString named;
    named.Format("\"%s\"", key);
    // Plain "\"key\"" is returned unless the present place is this key and the key is written more
    // than once.
    if (m_Place < 0 || static_cast<size_t>(m_Place) >= m_Order.size() ||
        m_Order[static_cast<size_t>(m_Place)].CompareNoCase(key) != 0 || Count(m_Order, key) < 2)
        return named;
    // Order [A, X, B, X] at place 3 gives "\"X\" (its line after \"B\")". Order [X, A, X] at place
    // 0 has no once-written key before it, so it is "(its first line)".
    for (int p = m_Place - 1; p >= 0; --p)
        if (Count(m_Order, m_Order[static_cast<size_t>(p)]) == 1)
        {
            named.AppendFormat(" (its line after \"%s\")", m_Order[static_cast<size_t>(p)].GetString());
            return named;
        }
    named += " (its first line)";
    return named;
}

void CKeyedSettings::NoteAsked(const char* key)
{
    ValueRead read;
    read.key = key;
    // This counts earlier asks of the same key, so the third ask of "Use Buoy" gets occurrence 2.
    for (const ValueRead& before : m_Reads)
        if (before.key.CompareNoCase(key) == 0)
            ++read.occurrence;
    m_Reads.push_back(read);
}

void CKeyedSettings::NoteLost(const char* key)
{
    // The latest read of the key, the one just asked, is the one marked. A key never asked marks
    // nothing.
    for (auto r = m_Reads.rbegin(); r != m_Reads.rend(); ++r)
        if (r->key.CompareNoCase(key) == 0)
        {
            r->lost = true;
            return;
        }
}

void CKeyedSettings::RecordLostValues() const
{
    if (m_Rule == KEYS_CHECKED)
        CConfigFile::NoteValuesRead(m_Path, m_Reads);
}

int CKeyedSettings::LineNumber(int index) const
{
    return index < static_cast<int>(m_Numbers.size()) ? m_Numbers[static_cast<size_t>(index)] : index + 1;
}

bool CKeyedSettings::NextLine(CString& line)
{
    // This is a sequential walk used by KEYS_IGNORED, and by Header in that mode, which consumes
    // one line whatever it holds.
    if (m_Next >= m_Lines.GetSize())
        return false;
    line = m_Lines[m_Next++];
    return true;
}

int CKeyedSettings::FindKey(const char* key) const
{
    return FindKeyWithin(key, m_SectionBegin, m_SectionEnd);
}

int CKeyedSettings::FindKeyWithin(const char* key, int begin, int end) const
{
    // A line with its key and no '=' (a value half deleted) yields to a line of the key that
    // holds one, and is then told as a line no setting was read from.
    int withoutEquals = -1;
    // With lines "Depth" and then "Depth = 5", the second is returned. The first stays untaken and
    // AtEnd tells it.
    for (int i = begin; i < end; ++i)
    {
        const Line& line = m_Parsed[static_cast<size_t>(i)];
        if (line.taken || line.blank || line.header || line.key.CompareNoCase(key) != 0)
            continue;
        if (line.equals)
            return i;
        if (withoutEquals < 0)
            withoutEquals = i;
    }
    return withoutEquals;
}

bool CKeyedSettings::HasKey(const char* key) const
{
    return m_Rule == KEYS_CHECKED && FindKey(key) >= 0;
}

bool CKeyedSettings::Header(const char* words, bool wordsBegin)
{
    CString line;
    // In KEYS_IGNORED mode the header words are not checked: a line is simply consumed.
    if (m_Rule == KEYS_IGNORED)
        return NextLine(line);
    const CString want(words);
    const int count = static_cast<int>(m_Parsed.size());
    // The search covers the whole file, not just the present section, so headers are found in any
    // order. The new section runs from the header to the next header line.
    for (int i = 0; i < count; ++i)
    {
        Line& parsed = m_Parsed[static_cast<size_t>(i)];
        if (parsed.taken || !parsed.header)
            continue;
        if (!WordsMatch(HeaderWords(m_Lines[i]), want, wordsBegin))
            continue;
        parsed.taken = true;
        m_SectionBegin = i + 1;
        m_SectionEnd = m_SectionBegin;
        while (m_SectionEnd < count && !m_Parsed[static_cast<size_t>(m_SectionEnd)].header)
            ++m_SectionEnd;
        m_SectionMissing = false;
        m_Next = std::max(m_Next, i + 1);
        return true;
    }
    // An empty section [0, 0) makes every key under the missing header fail. m_SectionMissing
    // keeps those failures from being told once each.
    m_SectionBegin = m_SectionEnd = 0;
    m_SectionMissing = true;
    if (m_FileEmpty)
    {
        TellFileEmpty();
        return false;
    }
    // The section's values take their defaults, told once for the section rather than once each.
    CString sentence;
    sentence.Format("%s: no line holds the \"%s\" header; the settings under it are %s.", m_Path.GetString(),
                    words, (m_LostNotSet ? "not set" + m_NotSetUntil : CString("the defaults")).GetString());
    m_Problems.Add(sentence);
    if (m_FirstLineLost.IsEmpty())
        m_FirstLineLost = sentence;
    return false;
}

bool CKeyedSettings::NextValue(const char* key, CString& value, const CString& kept)
{
    if (m_Rule == KEYS_IGNORED)
    {
        CString line;
        const bool any = NextLine(line);
        // After the increment, m_Next is the 1-based number of the line just read.
        m_LastLine = m_Next;
        return any && CConfigFile::ValueAfterEquals(line, value);
    }
    // The place advances on every call, even for a value that is lost. So the writer order must
    // list one entry per ask, or placement falls out of step.
    if (!m_Order.empty())
        ++m_Place;
    const bool placed = m_Place >= 0 && static_cast<size_t>(m_Place) < m_Order.size() &&
                        m_Order[static_cast<size_t>(m_Place)].CompareNoCase(key) == 0 && Count(m_Order, key) > 1;
    const int index = placed ? FindKeyAtPlace(key) : FindKey(key);
    if (index < 0)
    {
        m_LostKeys.Add(key);
        NoteLost(key);
        m_LastLine = 0;
        if (m_FileEmpty)
            TellFileEmpty();
        else if (!m_SectionMissing)
        {
            CString sentence;
            sentence.Format("%s, %s: no line holds it; %s.", m_Path.GetString(), Named(key).GetString(),
                            Instead(key, kept).GetString());
            m_Problems.Add(sentence);
            // The resize pads earlier sentences with 0 (a present line), so
            // GetProblemsOfLinesPresent can drop only this one.
            m_KeyAbsent.resize(size_t(m_Problems.GetSize()));
            m_KeyAbsent.back() = 1;
            if (m_FirstLineLost.IsEmpty())
                m_FirstLineLost = sentence;
        }
        return false;
    }
    m_Parsed[static_cast<size_t>(index)].taken = true;
    m_LastLine = LineNumber(index);
    m_Next = std::max(m_Next, index + 1);
    // The cut line's partial text is shown, but the value is refused rather than taken
    // half-written.
    if (m_Parsed[static_cast<size_t>(index)].cut)
    {
        CString why;
        CString held;
        CConfigFile::ValueAfterEquals(m_Lines[index], held);
        why.Format("the file ends inside this line, which was cut short after \"%s\"; %s.",
                   held.Trim().GetString(), Instead(key, kept).GetString());
        Refuse(key, why);
        return false;
    }
    // This fails on a line of the key without '=', which FindKeyWithin returns only when no line
    // of the key has '='.
    if (!CConfigFile::ValueAfterEquals(m_Lines[index], value))
    {
        CString why;
        why.Format("the line holds the key without '=' and a value; %s.", Instead(key, kept).GetString());
        Refuse(key, why);
        if (m_FirstLineLost.IsEmpty())
            m_FirstLineLost = m_Problems[m_Problems.GetSize() - 1];
        return false;
    }
    return true;
}

CStringArray CKeyedSettings::GetProblemsOfLinesPresent() const
{
    CStringArray present;
    for (INT_PTR i = 0; i < m_Problems.GetSize(); ++i)
        if (size_t(i) >= m_KeyAbsent.size() || !m_KeyAbsent[size_t(i)])
            present.Add(m_Problems[i]);
    return present;
}

void CKeyedSettings::NotTaken(const char* key, const CString& text, const char* rule, const CString& kept)
{
    CString why;
    if (CString(text).Trim(kBlanks).IsEmpty())
    {
        NotSet(key, kept);
        return;
    }
    // Text "abc", rule "is no number" and kept "5" give "abc is no number; 5 is used instead."
    why.Format("%s %s; %s.", Shown(CString(text).Trim(kBlanks)).GetString(), rule,
               Instead(key, kept).GetString());
    Refuse(key, why);
}

void CKeyedSettings::NotSet(const char* key, const CString& kept)
{
    // A value written back not set, or emptied by hand. A file saved after it was emptied holds
    // every value it lost so: a sentence each would bury the file's other news, so the second
    // joins the first into one sentence for the file that names them all.
    NotSetName name;
    name.named = Named(key);
    if (m_SectionBegin > 0 && m_Parsed[static_cast<size_t>(m_SectionBegin - 1)].header)
        name.section = Shown(HeaderWords(m_Lines[m_SectionBegin - 1]));
    m_NotSetNames.push_back(name);
    // The first such value gets its own sentence with its line, and its index is kept. Each later
    // one rewrites that same sentence and adds its own lost key, since it does not go through
    // Refuse.
    if (m_NotSetNames.size() == 1)
    {
        Refuse(key, m_LostNotSet
                        ? "the line holds no value after '=': it is not set" + m_NotSetUntil + "."
                        : "the line holds no value after '=': it is not set; " + Instead(key, kept) + ".");
        m_NotSetSentence = static_cast<int>(m_Problems.GetSize()) - 1;
        return;
    }
    m_LostKeys.Add(key);
    NoteLost(key);
    // A key that stands in more than one section ("Use Buoy" under each buoy) is named with its
    // section's header.
    CString names;
    for (size_t i = 0; i < m_NotSetNames.size(); ++i)
    {
        const NotSetName& n = m_NotSetNames[i];
        const bool shared =
            std::count_if(m_NotSetNames.begin(), m_NotSetNames.end(),
                          [&n](const NotSetName& other) { return other.named == n.named; }) > 1;
        // Three names join as "A, B and C". A name that occurs more than once gets " of <header
        // words>" so the sections can be told apart.
        names += CString(i == 0                          ? ""
                         : i + 1 == m_NotSetNames.size() ? " and "
                                                         : ", ") +
                 n.named + (shared && !n.section.IsEmpty() ? " of " + n.section : CString());
    }
    CString sentence;
    sentence.Format("%s: the lines of %d settings hold no value after '=' (%s), and each is not set%s.",
                    m_Path.GetString(), static_cast<int>(m_NotSetNames.size()), names.GetString(),
                    (m_LostNotSet ? m_NotSetUntil : CString(" until it is given again")).GetString());
    m_Problems[m_NotSetSentence] = sentence;
}

void CKeyedSettings::Refuse(const char* key, const char* why)
{
    m_LostKeys.Add(key);
    NoteLost(key);
    Tell(key, why);
}

void CKeyedSettings::Tell(const char* key, const char* why)
{
    CString sentence;
    // The line is shown only when the last NextValue found a line; for a missing key, m_LastLine
    // is 0.
    if (m_LastLine > 0)
        sentence.Format("%s, line %d, %s: %s", m_Path.GetString(), m_LastLine, Named(key).GetString(), why);
    else
        sentence.Format("%s, %s: %s", m_Path.GetString(), Named(key).GetString(), why);
    m_Problems.Add(sentence);
}

bool CKeyedSettings::Number(const char* key, double low, double high, double& value, RANGE_ENDS ends)
{
    CString text;
    NoteAsked(key);
    if (!NextValue(key, text, FormatNumber(value)))
        return false;
    double number = NAN;
    if (!ParseWholeNumber(text, number))
    {
        NotTaken(key, text, "is no number", FormatNumber(value));
        return false;
    }
    // With low 0 and high 360, BELOW_HIGH takes 0 and refuses 360, while NEITHER_END refuses both.
    const bool within = ends == BOTH_ENDS    ? number >= low && number <= high
                        : ends == BELOW_HIGH ? number >= low && number < high
                                             : number > low && number < high;
    if (!within)
    {
        CString rule;
        rule.Format(ends == BOTH_ENDS    ? "is not from %g to %g"
                    : ends == BELOW_HIGH ? "is not from %g to below %g"
                                         : "is not between %g and %g",
                    low, high);
        NotTaken(key, text, rule, FormatNumber(value));
        return false;
    }
    value = number;
    return true;
}

bool CKeyedSettings::Integer(const char* key, int low, int high, int& value)
{
    CString text;
    NoteAsked(key);
    if (!NextValue(key, text, FormatInteger(value)))
        return false;
    long long number = 0;
    // The text is parsed as long long, so 3000000000 reaches the range check and is refused rather
    // than wrapping. The cast below is then within [low, high].
    if (!ParseWholeInteger(text, number))
    {
        NotTaken(key, text, "is no whole number", FormatInteger(value));
        return false;
    }
    if (number < low || number > high)
    {
        CString rule;
        rule.Format("is not from %d to %d", low, high);
        NotTaken(key, text, rule, FormatInteger(value));
        return false;
    }
    value = static_cast<int>(number);
    return true;
}

bool CKeyedSettings::Flag(const char* key, bool& value)
{
    CString text;
    NoteAsked(key);
    if (!NextValue(key, text, value ? "1" : "0"))
        return false;
    long long number = 0;
    if (!ParseWholeInteger(text, number))
    {
        NotTaken(key, text, "is no whole number", value ? "1" : "0");
        return false;
    }
    // "2" and "-1" are both true, "0" is false, and "yes" is refused as no whole number.
    value = number != 0;
    return true;
}

bool CKeyedSettings::Text(const char* key, CString& value)
{
    CString text;
    NoteAsked(key);
    const CString kept = value.IsEmpty() ? CString("its default") : "\"" + Shown(value) + "\"";
    if (!NextValue(key, text, kept))
        return false;
    if (text.IsEmpty())
    {
        NotTaken(key, text, "", kept);
        return false;
    }
    // Only one leading space is dropped, the one written after '='. Any further one stays part of
    // the value.
    if (!text.IsEmpty() && text[0] == ' ')
        text = text.Mid(1);
    value = CConfigFile::UnescapeText(text);
    return true;
}

bool CKeyedSettings::RawValue(const char* key, CString& value)
{
    NoteAsked(key);
    return NextValue(key, value, "its default");
}

bool CKeyedSettings::NextUntakenLine(CString& line)
{
    // Sections are ignored here, and an untaken header line is returned like any other line.
    for (size_t i = 0; i < m_Parsed.size(); ++i)
    {
        Line& parsed = m_Parsed[i];
        if (parsed.taken || parsed.blank)
            continue;
        parsed.taken = true;
        m_LastLine = LineNumber(static_cast<int>(i));
        line = m_Lines[static_cast<INT_PTR>(i)];
        return true;
    }
    return false;
}

bool CKeyedSettings::AtEnd()
{
    if (m_Rule == KEYS_IGNORED)
        return true;
    bool whole = true;
    for (size_t i = 0; i < m_Parsed.size(); ++i)
    {
        Line& line = m_Parsed[i];
        if (line.taken || line.blank)
            continue;
        // Marking each line taken means a second AtEnd call tells nothing again and returns true.
        line.taken = true;
        whole = false;
        ++m_LinesLeft;
        CString sentence;
        sentence.Format("%s, line %d: \"%s\" is no setting read here; it is left out of the next save.",
                        m_Path.GetString(), LineNumber(static_cast<int>(i)),
                        Shown(CString(m_Lines[static_cast<INT_PTR>(i)]).Trim(kBlanks)).GetString());
        m_Problems.Add(sentence);
        if (m_FirstLineLost.IsEmpty())
            m_FirstLineLost = sentence;
    }
    return whole;
}

int CKeyedSettings::GetValuesTaken() const
{
    // A value the caller refused after taking it counts as lost, because Refuse calls NoteLost.
    return static_cast<int>(
        std::count_if(m_Reads.begin(), m_Reads.end(), [](const ValueRead& read) { return !read.lost; }));
}

CKeyedSettings::FILE_READ CKeyedSettings::ReadFile(const char* path,
                                                   const std::function<void(CKeyedSettings&)>& read,
                                                   CString& refusal, CStringArray* problems)
{
    CSettingsText text;
    switch (text.Read(path))
    {
    case CSettingsText::TEXT_MISSING:
        return FILE_ABSENT;
    case CSettingsText::TEXT_REFUSED:
        refusal = text.GetRefusal();
        return FILE_REFUSED;
    case CSettingsText::TEXT_READ:
        break;
    }
    // The order matters. SetFileEmpty and SetCutLine must precede `read` so the first asks see
    // them. AtEnd must follow `read`, and RecordLostValues needs the complete lost marks.
    CKeyedSettings in(path, text.GetLines(), KEYS_CHECKED);
    if (text.IsBlank())
        in.SetFileEmpty();
    in.SetCutLine(text.GetCutLine());
    read(in);
    in.AtEnd();
    in.RecordLostValues();
    if (problems != nullptr)
        problems->Append(in.GetProblems());
    else if (in.GetProblems().GetSize() > 0)
    {
        CString told;
        for (INT_PTR i = 0; i < in.GetProblems().GetSize(); ++i)
            told += (i > 0 ? "\n" : "") + in.GetProblems()[i];
        CConfigFile::NoteDamaged(path, told);
    }
    return FILE_READ_WHOLE;
}
