// Text on a memory context: colours, backgrounds, alignment, DrawText formats, rotated and
// mapped fonts, metrics.
#include "platform/ui/Dc.h"
#include "platform/ui/Font.h"
#include "platform/ui/tests/Canvas.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// A canvas with a 20-pixel sans-serif font selected.
struct TextCanvas : Canvas
{
    // The canvas owns this font and keeps it selected for its whole life. The destructor body runs
    // before members are destroyed, so the old font is put back while this one still exists.
    CFont font;
    CFont* oldFont = nullptr;
    // fontHeight follows the LOGFONT rule: a negative value asks for the character height and a
    // positive one for the cell height. Escapement is in tenths of a degree, so 900 turns the text
    // a quarter turn and 1800 a half turn.
    TextCanvas(int width, int height, int fontHeight = -20, LONG escapement = 0) : Canvas(width, height)
    {
        font.CreateFont(fontHeight, 0, escapement, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET,
                        OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS,
                        "Arial");
        // Keeps the previously selected font so the destructor can restore it.
        oldFont = dc.SelectObject(&font);
    }
    ~TextCanvas() { dc.SelectObject(oldFont); }
};
} // namespace

TEST(DcText, TextColourAndOpaqueBackground)
{
    // This canvas keeps the default opaque background mode, so the blue fill covers the whole
    // measured cell. The extent measured here also bounds the transparent case below.
    TextCanvas c(200, 60);
    c.dc.SetTextColor(kRed);
    c.dc.SetBkColor(kBlue);
    const CSize extent = c.dc.GetTextExtent("Hello");
    ASSERT_GT(extent.cx, 20);
    ASSERT_GT(extent.cy, 15);
    EXPECT_TRUE(c.dc.TextOut(10, 10, "Hello", 5));
    // The background fills exactly the text cell; the text lies inside it.
    EXPECT_EQ(c.Ink(), CRect(10, 10, 10 + extent.cx, 10 + extent.cy));
    // The pixel counts are loose lower bounds: enough red for glyphs, enough blue for a
    // background.
    EXPECT_GT(c.Count(kRed), 20);
    EXPECT_GT(c.Count(kBlue), 100);

    TextCanvas t(200, 60);
    t.dc.SetTextColor(kRed);
    t.dc.SetBkColor(kBlue);
    // In TRANSPARENT mode the background colour stays set but is never painted, so not one blue
    // pixel may appear.
    t.dc.SetBkMode(TRANSPARENT);
    t.dc.TextOut(10, 10, CString("Hello"));
    EXPECT_EQ(t.Count(kBlue), 0);
    EXPECT_GT(t.Count(kRed), 20);
    const CRect ink = t.Ink();
    EXPECT_GE(ink.left, 10);
    EXPECT_GE(ink.top, 10);
    // The right edge is allowed one pixel beyond the measured cell; the other edges must stay
    // inside it.
    EXPECT_LE(ink.right, 10 + extent.cx + 1);
    EXPECT_LE(ink.bottom, 10 + extent.cy);
}

TEST(DcText, MeasuresFollowTheFontSelectedNow)
{
    // Measures are kept between calls and contexts: a text measured in one font must not come
    // back with that size in another, nor in the first font's size changed by a bold face.
    TextCanvas c(400, 80);
    const CSize small = c.dc.GetTextExtent("Measured twice");
    CFont big, bold;
    big.CreateFont(-40, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                   CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, "Arial");
    bold.CreateFont(-20, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, "Arial");
    CFont* old = c.dc.SelectObject(&big);
    const CSize large = c.dc.GetTextExtent("Measured twice");
    // The height doubles from 20 to 40, and the 3/2 factor leaves room for rounding. For example,
    // with small.cx at 100 the large width must exceed 150.
    EXPECT_GT(large.cx, small.cx * 3 / 2);
    EXPECT_GT(large.cy, small.cy * 3 / 2);
    c.dc.SelectObject(&bold);
    // Bold at the same height must measure wider, not come back with the normal width.
    EXPECT_GT(c.dc.GetTextExtent("Measured twice").cx, small.cx);
    c.dc.SelectObject(old);
    // Restoring the first font must give exactly the first measure, showing that no size from the
    // other selections lingers.
    EXPECT_EQ(c.dc.GetTextExtent("Measured twice"), small);
    // Right-aligned text ends where its measure says, in the font selected now.
    c.dc.SelectObject(&big);
    c.dc.SetBkMode(OPAQUE);
    c.dc.SetBkColor(kBlue);
    // With TA_RIGHT the x passed to TextOut is the right edge of the cell, so the cell starts at
    // 390 - large.cx.
    c.dc.SetTextAlign(TA_RIGHT | TA_TOP);
    c.dc.TextOut(390, 10, "Measured twice", 14);
    EXPECT_EQ(c.Ink(), CRect(390 - large.cx, 10, 390, 10 + large.cy));
    c.dc.SelectObject(old);
}

TEST(DcText, AlignmentPlacesTheCell)
{
    // This probe only supplies the extent and metrics. Each case draws on a fresh canvas so the
    // ink of one case never mixes with another.
    TextCanvas probe(10, 10);
    const CSize e = probe.dc.GetTextExtent("Align");
    TEXTMETRIC tm{};
    probe.dc.GetTextMetrics(&tm);
    const int x = 150, y = 60;
    struct Case
    {
        UINT align;
        CRect cell;
    };
    // TA_CENTER halves with integer division. For e.cx = 41 the cell runs from 150 - 20 = 130 to
    // 171. TA_BASELINE puts y on the baseline, so the cell top is y - tmAscent.
    const Case cases[] = {
        {TA_LEFT | TA_TOP, CRect(x, y, x + e.cx, y + e.cy)},
        {TA_RIGHT | TA_TOP, CRect(x - e.cx, y, x, y + e.cy)},
        {TA_CENTER | TA_TOP, CRect(x - e.cx / 2, y, x - e.cx / 2 + e.cx, y + e.cy)},
        {TA_LEFT | TA_BOTTOM, CRect(x, y - e.cy, x + e.cx, y)},
        {TA_LEFT | TA_BASELINE, CRect(x, y - tm.tmAscent, x + e.cx, y - tm.tmAscent + e.cy)},
    };
    for (const Case& k : cases)
    {
        TextCanvas c(300, 120);
        c.dc.SetBkColor(kBlue);
        // SetTextAlign returns the previous alignment, which on a fresh context is TA_LEFT |
        // TA_TOP.
        EXPECT_EQ(c.dc.SetTextAlign(k.align), static_cast<UINT>(TA_LEFT | TA_TOP));
        c.dc.TextOut(x, y, "Align", 5);
        EXPECT_EQ(c.Ink(), k.cell) << "alignment " << k.align;
    }
}

TEST(DcText, UpdateCurrentPositionRunsOn)
{
    TextCanvas c(300, 60);
    c.dc.SetBkColor(kBlue);
    // With TA_UPDATECP, TextOut ignores its x and y, draws at the current position and then moves
    // it right by the text width. The y of 5 is left unchanged.
    c.dc.SetTextAlign(TA_UPDATECP);
    c.dc.MoveTo(10, 5);
    c.dc.TextOut(0, 0, "ab", 2);
    const CSize e = c.dc.GetTextExtent("ab", 2);
    EXPECT_EQ(c.dc.GetCurrentPosition(), CPoint(10 + e.cx, 5));
    c.dc.TextOut(0, 0, "cd", 2);
    // The second string starts where the first ended, so the ink runs from 10 to 10 plus both
    // widths.
    EXPECT_EQ(c.Ink().left, 10);
    EXPECT_EQ(c.Ink().right, 10 + e.cx + c.dc.GetTextExtent("cd", 2).cx);
}

TEST(DcText, ExtTextOutOpaqueClippedAndSpaced)
{
    TextCanvas c(200, 60);
    c.dc.SetBkMode(TRANSPARENT);
    c.dc.SetBkColor(kGreen);
    const CRect box(5, 5, 40, 30);
    // ETO_OPAQUE fills box with the background colour even in TRANSPARENT mode. ETO_CLIPPED keeps
    // the long string inside that box.
    c.dc.ExtTextOut(10, 8, ETO_OPAQUE | ETO_CLIPPED, &box, "Wide text here", 14, nullptr);
    // The rectangle is filled whatever the mode, and nothing falls outside it.
    EXPECT_EQ(c.Ink(), box);
    EXPECT_EQ(c.At(6, 6), kGreen);

    TextCanvas s(200, 60);
    s.dc.SetBkMode(TRANSPARENT);
    const int spacing[] = {30, 30, 30};
    s.dc.ExtTextOut(10, 10, 0, nullptr, "III", 3, spacing);
    EXPECT_GE(s.Ink().Width(), 60);

    // With no text, the opaque rectangle alone (how the framework fills solid rectangles).
    TextCanvas f(50, 50);
    f.dc.SetBkColor(kRed);
    const CRect fill(1, 2, 4, 6);
    // With a null string and a zero count, only the opaque rectangle is painted, and the red
    // pixels must bound exactly fill.
    EXPECT_TRUE(f.dc.ExtTextOut(0, 0, ETO_OPAQUE, &fill, nullptr, 0, nullptr));
    EXPECT_EQ(f.BoundsOf(kRed), fill);
}

TEST(DcDrawText, CalcRectMeasures)
{
    TextCanvas c(10, 10);
    TEXTMETRIC tm{};
    c.dc.GetTextMetrics(&tm);
    const CSize e = c.dc.GetTextExtent("Measure me");
    CRect r(5, 7, 5, 7);
    // DT_CALCRECT only measures. It grows r from its top-left corner to fit the text, returns the
    // text height and draws nothing.
    EXPECT_EQ(c.dc.DrawText("Measure me", -1, &r, DT_CALCRECT | DT_SINGLELINE), e.cy);
    EXPECT_EQ(r, CRect(5, 7, 5 + e.cx, 7 + e.cy));
    EXPECT_EQ(c.Ink(), CRect()); // nothing drawn

    CRect two(0, 0, 0, 0);
    // CRLF splits the text into two lines, so the height is two line heights and the width is that
    // of the longer line, "second".
    EXPECT_EQ(c.dc.DrawText("first\r\nsecond", -1, &two, DT_CALCRECT), 2 * tm.tmHeight);
    EXPECT_EQ(two.Width(), c.dc.GetTextExtent("second").cx);

    // Three widths of "word" cannot hold three words plus two spaces, so at most two words fit per
    // line. The six words need at least two whole lines, and the height is always a multiple of
    // tmHeight.
    CRect wrapped(0, 0, 3 * c.dc.GetTextExtent("word").cx, 0);
    const int height =
        c.dc.DrawText("word word word word word word", -1, &wrapped, DT_CALCRECT | DT_WORDBREAK);
    EXPECT_GE(height, 2 * tm.tmHeight);
    EXPECT_EQ(height % tm.tmHeight, 0);
    EXPECT_LE(wrapped.Width(), 3 * c.dc.GetTextExtent("word").cx);

    CRect empty(3, 3, 3, 3);
    // An empty string measures to a height of 0.
    EXPECT_EQ(c.dc.DrawText("", -1, &empty, DT_CALCRECT), 0);
}

TEST(DcDrawText, PrefixesAreTakenOutUnlessNoPrefix)
{
    TextCanvas c(10, 10);
    CRect r;
    // A single ampersand marks the next character and is dropped from the measure. A doubled one
    // leaves one literal &, and DT_NOPREFIX keeps every ampersand.
    c.dc.DrawText("&Save", -1, &r, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(r.Width(), c.dc.GetTextExtent("Save").cx);
    r.SetRectEmpty();
    c.dc.DrawText("&Save", -1, &r, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    EXPECT_EQ(r.Width(), c.dc.GetTextExtent("&Save").cx);
    r.SetRectEmpty();
    c.dc.DrawText("A&&B", -1, &r, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(r.Width(), c.dc.GetTextExtent("A&B").cx);
}

TEST(DcDrawText, AlignmentInTheRectangle)
{
    TextCanvas probe(10, 10);
    const CSize e = probe.dc.GetTextExtent("Mid");
    const CRect box(0, 0, 200, 60);
    struct Case
    {
        UINT format;
        CRect cell;
        int result;
    };
    // The expected result is the bottom of the drawn cell, measured from the rectangle top of 0.
    // For e.cy = 23 the centred cell starts at (60 - 23) / 2 = 18 and the result is 41; bottom
    // alignment gives 60.
    const Case cases[] = {
        {DT_LEFT | DT_TOP | DT_SINGLELINE, CRect(0, 0, e.cx, e.cy), e.cy},
        {DT_CENTER | DT_VCENTER | DT_SINGLELINE,
         CRect((200 - e.cx) / 2, (60 - e.cy) / 2, (200 - e.cx) / 2 + e.cx, (60 - e.cy) / 2 + e.cy),
         (60 - e.cy) / 2 + e.cy},
        {DT_RIGHT | DT_BOTTOM | DT_SINGLELINE, CRect(200 - e.cx, 60 - e.cy, 200, 60), 60},
    };
    for (const Case& k : cases)
    {
        TextCanvas c(200, 60);
        c.dc.SetBkColor(kBlue);
        CRect r = box;
        EXPECT_EQ(c.dc.DrawText("Mid", -1, &r, k.format), k.result) << k.format;
        EXPECT_EQ(c.Ink(), k.cell) << k.format;
    }
}

TEST(DcDrawText, ClipsToTheRectangleAndShortensWithEllipsis)
{
    const char* text = "A long line of text that will not fit";
    TextCanvas c(300, 40);
    c.dc.SetBkMode(TRANSPARENT);
    CRect narrow(10, 5, 60, 35);
    // Without DT_NOCLIP the text is cut at the rectangle's right edge.
    c.dc.DrawText(text, -1, &narrow, DT_SINGLELINE);
    EXPECT_LE(c.Ink().right, 60);

    TextCanvas n(300, 40);
    n.dc.SetBkMode(TRANSPARENT);
    CRect loose(10, 5, 60, 35);
    // DT_NOCLIP lets the same text run well past the rectangle.
    n.dc.DrawText(text, -1, &loose, DT_SINGLELINE | DT_NOCLIP);
    EXPECT_GT(n.Ink().right, 100);

    TextCanvas e(300, 40);
    e.dc.SetBkColor(kBlue);
    CRect shortened(10, 5, 80, 35);
    e.dc.DrawText(text, -1, &shortened, DT_SINGLELINE | DT_NOCLIP | DT_END_ELLIPSIS);
    EXPECT_LE(e.Ink().right, 80);
    // Even with DT_NOCLIP, the ellipsis shortens the text to fit within 80. More than 40 of the 70
    // pixels stay used, so the text is shortened rather than dropped.
    EXPECT_GT(e.Ink().right, 50);
    CRect measured(10, 5, 80, 35);
    // Measuring with the ellipsis gives the shortened width, not the full text width.
    e.dc.DrawText(text, -1, &measured, DT_SINGLELINE | DT_END_ELLIPSIS | DT_CALCRECT);
    EXPECT_GT(measured.Width(), 20);
    EXPECT_LE(measured.Width(), 70);
}

TEST(DcText, EscapementTurnsTextCounterClockwise)
{
    // Turned a quarter counter-clockwise, the text runs up from its reference point and its
    // cell lies to the right.
    TextCanvas flat(200, 200);
    const CSize e = flat.dc.GetTextExtent("Rotated");
    TextCanvas c(200, 200, -20, 900);
    c.dc.SetBkMode(TRANSPARENT);
    c.dc.TextOut(100, 150, "Rotated", 7);
    const CRect ink = c.Ink();
    EXPECT_GT(ink.Height(), ink.Width());
    EXPECT_GE(ink.left, 99);
    // The turned cell lies to the right of x, about one text height wide, with one pixel of slack
    // on each side.
    EXPECT_LE(ink.right, 101 + e.cy);
    EXPECT_LE(ink.bottom, 151);
    EXPECT_GE(ink.top, 149 - e.cx);

    // A half turn makes the text run left from the reference point, with its cell above it, so the
    // ink stays left of and above 101.
    TextCanvas u(200, 200, -20, 1800);
    u.dc.SetBkMode(TRANSPARENT);
    u.dc.TextOut(100, 100, "Upside", 6);
    EXPECT_LE(u.Ink().right, 101);
    EXPECT_LE(u.Ink().bottom, 101);
}

TEST(DcFonts, HeightsWeightsAndMetrics)
{
    TextCanvas em(10, 10, -20);
    TEXTMETRIC tm{};
    ASSERT_TRUE(em.dc.GetTextMetrics(&tm));
    // A negative height is the character height: the cell less its internal leading.
    EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, 20);
    // The cell height splits exactly into ascent and descent.
    EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
    EXPECT_GT(tm.tmAveCharWidth, 0);
    EXPECT_GE(tm.tmMaxCharWidth, tm.tmAveCharWidth);
    EXPECT_EQ(tm.tmWeight, FW_NORMAL);

    // A positive height asks for the cell height, which may differ from 30 by one pixel.
    TextCanvas cell(10, 10, 30);
    cell.dc.GetTextMetrics(&tm);
    EXPECT_NEAR(tm.tmHeight, 30, 1);

    Canvas c(10, 10);
    CFont bold;
    // This font asks for italic and names a different face, to check that the metrics and the face
    // name follow the selection.
    bold.CreateFont(-20, 0, 0, 0, FW_BOLD, TRUE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, "Tahoma");
    CFont* old = c.dc.SelectObject(&bold);
    c.dc.GetTextMetrics(&tm);
    EXPECT_EQ(tm.tmWeight, FW_BOLD);
    EXPECT_EQ(tm.tmItalic, 1);
    CString face;
    c.dc.GetTextFace(face);
    EXPECT_EQ(face, "Tahoma");
    c.dc.SelectObject(old);

    // A new context draws with the bold system font.
    c.dc.GetTextMetrics(&tm);
    EXPECT_EQ(tm.tmWeight, FW_BOLD);
}

TEST(DcFonts, MetricsReportThePitchOfTheFontThatDraws)
{
    // The pitch bit is set for variable pitch, the Windows way round, and follows the font that
    // draws: a missing monospaced face draws with a fixed-pitch font, and an installed face
    // keeps its own pitch whatever the bits asked for.
    const std::string tooLong(LF_FACESIZE + 8, 'x');
    struct Case
    {
        const char* face;
        BYTE pitchAndFamily;
        bool fixed;
    };
    const Case cases[] = {
        {"Courier New", 0, true},
        {"Courier", 0, true},
        {"Arial", FIXED_PITCH | FF_MODERN, false},
        {"MS Serif", 0, false},
        {"DejaVu Sans Mono", VARIABLE_PITCH | FF_SWISS, true},
        {"", FIXED_PITCH | FF_MODERN, true},
        {tooLong.c_str(), FF_ROMAN, false},
        {nullptr, 0, false},
    };
    for (const Case& k : cases)
    {
        // This gives a printable label, because streaming a null char pointer into the failure
        // message is undefined.
        const char* name = k.face ? k.face : "(null)";
        Canvas c(120, 40);
        CFont font;
        ASSERT_TRUE(font.CreateFont(-16, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET,
                                    OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                    k.pitchAndFamily, k.face));
        CFont* old = c.dc.SelectObject(&font);
        TEXTMETRIC tm{};
        ASSERT_TRUE(c.dc.GetTextMetrics(&tm));
        // TMPF_FIXED_PITCH set means variable pitch, so a fixed font is one where the bit is
        // clear.
        EXPECT_EQ((tm.tmPitchAndFamily & TMPF_FIXED_PITCH) == 0, k.fixed) << name;
        // As a second check by drawing width: in a monospaced font "iii" and "WWW" measure the
        // same.
        EXPECT_EQ(c.dc.GetTextExtent("iii").cx == c.dc.GetTextExtent("WWW").cx, k.fixed) << name;
        // Whatever the name, the text is drawn.
        c.dc.SetBkMode(TRANSPARENT);
        c.dc.TextOut(2, 2, "Text", 4);
        EXPECT_GT(c.Ink().Width(), 15) << name;
        c.dc.SelectObject(old);
    }
}

TEST(DcFonts, PointFontsUseTheVerticalResolution)
{
    CDC::SetLogPixels(120);
    CFont font;
    ASSERT_TRUE(font.CreatePointFont(100, "Arial"));
    LOGFONT lf{};
    font.GetLogFont(&lf);
    // 100 tenths of a point is 10 points, and 10 * 120 / 72 = 16.67, which rounds to 17.
    EXPECT_EQ(lf.lfHeight, -17); // 10 points at 120 dots per inch
    EXPECT_STREQ(lf.lfFaceName, "Arial");
    // This resets the resolution so later tests do not run at 120.
    CDC::SetLogPixels(0);

    // A round trip through the QFont conversions must keep the height.
    const LOGFONT back = LogFontFromQFont(QFontFromLogFont(lf));
    EXPECT_EQ(back.lfHeight, -17);
}

TEST(DcText, TabsExpandToTheStops)
{
    TextCanvas c(300, 40);
    const int stops[] = {50};
    // 'a' is followed by a tab to the stop at 50, then 'b', so the width is 50 plus the width of
    // 'b'.
    const CSize e = c.dc.GetTabbedTextExtent("a\tb", 3, 1, stops);
    EXPECT_EQ(e.cx, 50 + c.dc.GetTextExtent("b").cx);
    c.dc.SetBkColor(kBlue);
    // The last argument is the tab origin, 10, matching the x where drawing starts, so the stops
    // line up with the measured case.
    const CSize drawn = c.dc.TabbedTextOut(10, 5, "a\tb", 3, 1, stops, 10);
    EXPECT_EQ(drawn.cx, e.cx);
    EXPECT_EQ(c.Ink().right, 10 + e.cx);

    int widths[3] = {};
    // GetCharWidth fills one width for each character from 'A' to 'C' inclusive, which is why the
    // array has three entries.
    ASSERT_TRUE(c.dc.GetCharWidth('A', 'C', widths));
    EXPECT_EQ(widths[0], c.dc.GetTextExtent("A").cx);
}

TEST(DcText, MappedFontsScaleWithTheMapping)
{
    TextCanvas c(300, 200);
    const CSize plain = c.dc.GetTextExtent("Scale");
    // A window extent of 1 against a viewport extent of 2 maps each logical unit onto two pixels
    // on both axes.
    c.dc.SetMapMode(MM_ANISOTROPIC);
    c.dc.SetWindowExt(1, 1);
    c.dc.SetViewportExt(2, 2);
    // Logical sizes stay; the text draws twice as large.
    EXPECT_NEAR(c.dc.GetTextExtent("Scale").cx, plain.cx, 2);
    c.dc.SetBkColor(kBlue);
    c.dc.TextOut(5, 5, "Scale", 5);
    EXPECT_NEAR(c.Ink().Width(), 2 * plain.cx, 4);
    // With the default origins, logical x 5 lands on pixel 10.
    EXPECT_EQ(c.Ink().left, 10);
}
