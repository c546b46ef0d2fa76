#include "platform/core/Array.h"
#include "platform/core/FigureText.h"
#include "platform/core/List.h"
#include "platform/core/String.h"
#include "testsupport/FrameworkException.h"

#include <QString>
#include <QStringList>
#include <cmath>
#include <gtest/gtest.h>

TEST(CStringFormat, PrintfSemantics)
{
    struct Case
    {
        CString got;
        const char* want;
    };
    CString a, b, c, d, e, f, g;
    a.Format("%.*lf", 3, 2.0 / 3.0);
    b.Format("%0*.*lf", 9, 2, -3.14159);
    c.Format("%+06.2lf", 1.5);
    d.Format("%.2X", 0x7);
    e.Format("%c%u|%ld", 'A', 4000000000u, -123456789012L);
    f.Format("%s = %d\n", "Key", -4);
    g.Format("%-5s|%5s", "ab", "cd");
    const Case cases[] = {{a, "0.667"},   {b, "-00003.14"},      {c, "+01.50"},        {d, "07"},
                          {e, "A4000000000|-123456789012"}, {f, "Key = -4\n"}, {g, "ab   |   cd"}};
    for (const Case& k : cases)
        EXPECT_STREQ(k.got, k.want);

    CString long_text;
    long_text.Format("%s", std::string(1000, 'x').c_str());
    long_text.AppendFormat("%d", 7);
    EXPECT_EQ(long_text.GetLength(), 1001);
    EXPECT_EQ(long_text.Right(2), "x7");
}

// A figure that rounds to zero has no sign, however the format pads, signs or rounds it; one
// that does not round to zero keeps its sign, in exponent form too.
TEST(CStringFormat, FigureThatPrintsAsZeroHasNoSign)
{
    struct Case
    {
        const char* format;
        double value;
        const char* want;
    };
    const Case cases[] = {
        {"%.2lf", -0.004, "0.00"},
        {"%.2lf", -0.0, "0.00"},
        {"%.2lf", -0.005001, "-0.01"},
        {"%.2lf", -1e-300, "0.00"},
        {"%10.3lf", -0.0002, "     0.000"},
        {"%+.3lf", -0.0001, "+0.000"},
        {"%.1lf\xB0", -0.04, "0.0\xB0"},
        {"%12.2lfE", -0.001, "        0.00E"},
        {"%.0lf", -0.4, "0"},
        {"%.0lf", -0.6, "-1"},
        {"%.2le", -1e-300, "-1.00e-300"},
        {"%g", -1e-300, "-1e-300"},
        {"%.2lf", 0.004, "0.00"},
        {"%.2lf", -2.5, "-2.50"},
        {"%.2lf", -NAN, "-nan"},
    };
    for (const Case& k : cases)
        EXPECT_STREQ(FormatFigure(k.format, k.value), k.want) << k.format << " " << k.value;
}

// The two shapes built on it: decimals chosen at run time, and an angle of a whole turn, whose
// hair short of 360 prints as the 0 it is next to, not as 360 nor as "-0".
TEST(CStringFormat, DecimalsAndTurnsFollowTheSameRule)
{
    const double nearZero[] = {-1e-9, -0.004, 0.0, -0.0};
    for (double v : nearZero)
    {
        EXPECT_STREQ(FormatDecimals(v, 2), "0.00") << v;
        EXPECT_STREQ(FormatDecimals(v, 0), "0") << v;
        EXPECT_STREQ(FormatDecimals(v / 1e6, -1), "0.000000") << v;
        EXPECT_STREQ(FormatTurnFigure("%03.5lf", v / 1000.0), "0.00000") << v;
        EXPECT_STREQ(FormatTurnFigure("R = %.2lf", v), "R = 0.00") << v;
    }
    EXPECT_STREQ(FormatDecimals(-0.006, 2), "-0.01");
    EXPECT_STREQ(FormatDecimals(-0.004, 3), "-0.004");
    EXPECT_STREQ(FormatTurnFigure("%03.5lf", 359.999999999), "0.00000");
    EXPECT_STREQ(FormatTurnFigure("%03.5lf", 359.99999), "359.99999");
    EXPECT_STREQ(FormatTurnFigure("%.2lf", 180.0), "180.00");
}

TEST(CStringEdit, TrimFindReplaceTokenize)
{
    CString s("  a,b,,c  ");
    s.Trim();
    EXPECT_EQ(s, "a,b,,c");
    EXPECT_EQ(s.Find(','), 1);
    EXPECT_EQ(s.Find(",,"), 3);
    EXPECT_EQ(s.ReverseFind(','), 4);
    EXPECT_EQ(s.Left(3), "a,b");
    EXPECT_EQ(s.Mid(2), "b,,c");
    EXPECT_EQ(s.Mid(2, 100), "b,,c");
    EXPECT_EQ(s.Mid(50), "");
    EXPECT_EQ(s.Right(1), "c");

    int pos = 0;
    CStringArray tokens;
    for (CString t = s.Tokenize(",", pos); pos != -1; t = s.Tokenize(",", pos))
        tokens.Add(t);
    ASSERT_EQ(tokens.GetSize(), 3);
    EXPECT_EQ(tokens[2], "c");

    CString r("a\rb\rc");
    EXPECT_EQ(r.Replace("\r", "<CR>"), 2);
    EXPECT_EQ(r, "a<CR>b<CR>c");
    EXPECT_EQ(r.Remove('<'), 2);
    EXPECT_EQ(CString("Shp").CompareNoCase("SHP"), 0);
    EXPECT_EQ(CString("abc").MakeUpper(), "ABC");
    CString x("xxabxx");
    EXPECT_EQ(x.Trim('x'), "ab");
}

TEST(CStringBuffer, GetBufferReleaseBuffer)
{
    CString s;
    char* p = s.GetBuffer(10);
    std::snprintf(p, 11, "%s", "abc");
    s.ReleaseBuffer();
    EXPECT_EQ(s.GetLength(), 3);
    EXPECT_EQ(s, "abc");
    s.GetBuffer(10);
    s.ReleaseBuffer(2);
    EXPECT_EQ(s, "ab");
}

TEST(CStringCodePage, DegreeSignAndEuroRoundTrip)
{
    const CString bytes("51\xB0 30' \x80");
    const QString text = bytes.ToQString();
    EXPECT_EQ(text, QString::fromUtf8("51° 30' €"));
    EXPECT_EQ(CString::FromQString(text), bytes);
}

// Text from the file system, a UTF-8 file or a control may hold letters Windows-1252 lacks: they
// come back whole from the CString, while the code page's own letters stay its single bytes, as
// the stored files hold them. A letter held so is untouched by what the system does to text
// around it (case changes of ASCII, splitting at commas, trimming).
TEST(CStringCodePage, LettersBeyondWindows1252ComeBackWhole)
{
    const struct
    {
        const char* name;
        QString text;
    } cases[] = {
        {"Polish", QString::fromUtf8("Łódź, Gdańsk Zatoka")},
        {"Greek and Cyrillic", QString::fromUtf8("Θάλασσα Море")},
        {"beyond the 16-bit plane", QString::fromUtf8("Wreck \U0001F6A2 12\u00B0")},
        {"the undefined byte's own character before a letter", QString::fromUtf8("\u0081\u00C5\u0081")},
        // Qt's own UTF-32 and UTF-8 decoders take a U+FEFF for a byte-order mark and drop it.
        {"a zero-width no-break space inside a name", QString::fromUtf8("B\uFEFF\u00F8je\uFEFF\u0141\u00F3d\uFEFF")},
        {"a name that starts with one", QString::fromUtf8("\uFEFF\uFEFFab, c")},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const CString held = CString::FromQString(c.text);
        EXPECT_EQ(held.ToQString(), c.text);
        int start = 0;
        QStringList pieces;
        for (CString piece = held.Tokenize(",", start); start >= 0; piece = held.Tokenize(",", start))
            pieces << piece.Trim().ToQString();
        QStringList expected = c.text.split(',', Qt::SkipEmptyParts);
        for (QString& e : expected)
            e = e.trimmed();
        EXPECT_EQ(pieces, expected);
    }
    EXPECT_EQ(CString::FromQString(QString::fromUtf8("Bøje Ø")), CString("B\xF8je \xD8"));
    EXPECT_EQ(CString::FromQString(QString::fromUtf8("a\uFEFFb")), CString("a\x81\xEF\xBB\xBF" "b"));
    EXPECT_EQ(CString::FromQString(QString(QChar(0xD800))), CString("?")) << "half a pair is no letter";
    EXPECT_EQ(CString::FromQString(QString::fromUtf8("Łódź")).MakeUpper().ToQString(), QString::fromUtf8("ŁóDź"))
        << "an ASCII case change leaves the letters whole";
}

TEST(CArrayGrowth, FrameworkRule)
{
    CArray<double, double> a;
    a.SetSize(10);
    EXPECT_EQ(a.GetAllocSize(), 10);
    a.Add(1.0);
    EXPECT_EQ(a.GetAllocSize(), 14);
    EXPECT_EQ(a[10], 1.0);
    EXPECT_EQ(a[3], 0.0);
    a.SetSize(100);
    EXPECT_EQ(a.GetAllocSize(), 100);
    a.SetSize(101); // step = 100/8 = 12
    EXPECT_EQ(a.GetAllocSize(), 112);
    a.SetSize(0);
    EXPECT_EQ(a.GetAllocSize(), 0);
    a.SetSize(3, 16); // a first allocation takes max(count, step)
    EXPECT_EQ(a.GetAllocSize(), 16);
}

// A route of a hundred thousand points added one by one: the capacity grows by an eighth each
// time, so the copies stay linear; a step the caller gave still holds.
TEST(CArrayGrowthBadInput, LargeArraysGrowGeometrically)
{
    CArray<double, double> a;
    int reallocations = 0;
    INT_PTR capacity = 0;
    for (int i = 0; i < 100000; ++i)
    {
        a.Add(i);
        if (a.GetAllocSize() != capacity)
        {
            capacity = a.GetAllocSize();
            ++reallocations;
        }
    }
    EXPECT_LT(reallocations, 100);
    EXPECT_EQ(a[99999], 99999.0);

    CArray<double, double> stepped;
    stepped.SetSize(0, 10);
    for (int i = 0; i < 25; ++i)
        stepped.Add(i);
    EXPECT_EQ(stepped.GetAllocSize(), 30);
}

// An array of arrays that grows hands its inner arrays over to the larger block: each keeps
// its elements, its capacity and its very buffer (none is copied whole).
TEST(CArrayGrowth, InnerArraysMoveWhenTheOuterOneGrows)
{
    using Row = CArray<double, double>;
    CArray<Row, const Row&> rows;
    rows.SetSize(1);
    rows[0].SetSize(5, 7);
    rows[0][4] = 2.5;
    const double* buffer = rows[0].GetData();
    rows.SetSize(200);
    EXPECT_EQ(rows[0].GetData(), buffer);
    EXPECT_EQ(rows[0].GetSize(), 5);
    EXPECT_EQ(rows[0].GetAllocSize(), 7);
    EXPECT_EQ(rows[0][4], 2.5);

    Row moved(std::move(rows[0]));
    EXPECT_EQ(moved.GetData(), buffer);
    EXPECT_EQ(rows[0].GetSize(), 0);
    EXPECT_EQ(rows[0].GetAllocSize(), 0);
    rows[0].Add(1.0); // the emptied array is usable again
    EXPECT_EQ(rows[0][0], 1.0);
    rows[1] = std::move(moved);
    EXPECT_EQ(rows[1].GetData(), buffer);
    EXPECT_EQ(rows[1][4], 2.5);
    EXPECT_EQ(moved.GetSize(), 0);
}

TEST(CArrayGrowth, BadIndexThrowsInvalidArg)
{
    CArray<int, int> a;
    a.Add(5);
    bool caught = false;
    try
    {
        a.GetAt(1);
    }
    catch (CException* e)
    {
        caught = e->IsKindOf(RUNTIME_CLASS(CInvalidArgException));
        e->Delete();
    }
    EXPECT_TRUE(caught);
    EXPECT_TRUE(ThrowsFrameworkException([&] { a.SetSize(-1); }));
    EXPECT_TRUE(ThrowsFrameworkException([&] { a.RemoveAt(0, 2); }));
    a.InsertAt(0, 4);
    a.InsertAt(5, 9); // past the end: grows with zeros
    ASSERT_EQ(a.GetSize(), 6);
    EXPECT_EQ(a[0], 4);
    EXPECT_EQ(a[1], 5);
    EXPECT_EQ(a[3], 0);
    EXPECT_EQ(a[5], 9);
}

TEST(CListWalk, PositionsInOrder)
{
    CStringList list;
    list.AddTail("b");
    list.AddHead("a");
    POSITION c = list.AddTail("c");
    list.InsertBefore(c, "bb");
    CString joined;
    for (POSITION pos = list.GetHeadPosition(); pos;)
        joined += list.GetNext(pos);
    EXPECT_EQ(joined, "abbbc");
    list.RemoveAt(list.Find("bb"));
    EXPECT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list.GetTail(), "c");
    EXPECT_EQ(list.RemoveHead(), "a");
}
