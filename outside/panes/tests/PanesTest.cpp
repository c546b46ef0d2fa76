// The suite's grid colour schemes and item classes.
#include "platform/core/WinApp.h"
#include "outside/panes/MyMFCPropertyGridCtrl.h"
#include "outside/panes/PropertyGridDualDisplay.h"
#include "outside/panes/PropertyGridItems.h"
#include "platform/ui/Dc.h"

#include <QTreeWidget>
#include <gtest/gtest.h>

#include <array>

namespace
{
using Colours = std::array<COLORREF, 7>;

// Reads the seven custom colours in the order GetCustomColors fills them, so a case can compare a
// whole scheme with one array equality.
Colours ColoursOf(const CMyMFCPropertyGridCtrl& grid)
{
    Colours c{};
    grid.GetCustomColors(c[0], c[1], c[2], c[3], c[4], c[5], c[6]);
    return c;
}

// Each test gets a new top-level window with the grid as its child. An ASSERT in SetUp ends the
// test before any item is added if either window fails to be created.
struct PanesFixture : ::testing::Test
{
    CWnd top;
    CMyMFCPropertyGridCtrl grid;
    void SetUp() override
    {
        ASSERT_TRUE(top.CreateEx(0, nullptr, "Top", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 300), nullptr, 0));
        ASSERT_TRUE(grid.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 280, 280), &top, 1));
    }
};
} // namespace

// Scheme 0 expects the same colours by day and night, while schemes 7 and 1 show that night mode
// changes the scheme's colours.
TEST_F(PanesFixture, ColourSchemesByDayAndNight)
{
    struct Case
    {
        int scheme;
        bool night;
        Colours colours;
    } cases[] = {
        {0, false, {0xFFFFFF, 0x000000, 0xEBEBEB, 0x555555, 0xEBEBEB, 0x000000, 0xEBEBEB}},
        {0, true, {0xFFFFFF, 0x000000, 0xEBEBEB, 0x555555, 0xEBEBEB, 0x000000, 0xEBEBEB}},
        {1, true, {0x000000, 0xC0C0C0, 0x555555, 0xEBEBEB, 0x555555, 0xC0C0C0, 0x555555}},
        {2, false, {0xCCFFCC, 0x000000, 0x008000, 0x80FF80, 0x008000, 0x80FF80, 0x000000}},
        {5, true, {0x000000, 0x000080, 0x000040, 0x000080, 0x000040, 0x000080, 0x000080}},
        {7, false, {0xD6D6D6, 0x000000, 0x400000, 0xEBEBEB, 0x555555, 0xEBEBEB, 0x555555}},
        {7, true, {0x000000, 0xC0C0C0, 0x800000, 0xEBEBEB, 0x555555, 0xC0C0C0, 0x555555}},
    };
    // Night mode is set before the scheme, so SetColourScheme picks the colours for that mode.
    // GetColourScheme must then report the number just set.
    for (const Case& c : cases)
    {
        grid.SetNightMode(c.night);
        EXPECT_TRUE(grid.SetColourScheme(c.scheme));
        EXPECT_EQ(ColoursOf(grid), c.colours) << c.scheme << (c.night ? " night" : " day");
        EXPECT_EQ(grid.GetColourScheme(), c.scheme);
    }
    // The last case leaves scheme 7 at night. The refused numbers 8 and -1 must leave both those
    // colours and the reported scheme unchanged, so the valid range checked here is 0 to 7.
    const Colours before = ColoursOf(grid);
    EXPECT_FALSE(grid.SetColourScheme(8));
    EXPECT_FALSE(grid.SetColourScheme(-1));
    EXPECT_EQ(ColoursOf(grid), before);
    EXPECT_EQ(grid.GetColourScheme(), 7);
}

// Each item is given to a group, and the group to the grid, before the grid is asked for its shown
// text.
TEST_F(PanesFixture, ColourFillAndThicknessItemsShowNamesAndTakeOnlyTheirChoices)
{
    auto* colour = new CMFCPropertyGridPrimaryColourProperty("Colour", 0xC0C0C0, 28, "Pen colour", 4);
    auto* fill = new CMFCPropertyGridFillStyleProperty(4, 0xC0C0C0, 5);
    auto* thickness = new CMFCPropertyGridLineThicknessProperty(1, 0xC0C0C0, 6);
    auto* group = new CMFCPropertyGridProperty("Boundary");
    group->AddSubItem(colour);
    group->AddSubItem(fill);
    group->AddSubItem(thickness);
    grid.AddProperty(group);

    EXPECT_EQ(colour->GetOptionCount(), 28);
    // The initial 0xC0C0C0 is shown by its palette name. "Sky" is not one of the 28 names, so it
    // is refused and the colour stays 0xFFFFFF.
    EXPECT_STREQ(grid.GetShownValue(colour), "White"); // "White" is the light grey
    EXPECT_TRUE(grid.EditProperty(colour, "Bright White"));
    EXPECT_EQ(colour->GetColour(), 0xFFFFFFu);
    EXPECT_FALSE(grid.EditProperty(colour, "Sky"));
    EXPECT_EQ(colour->GetColour(), 0xFFFFFFu);
    // A colour outside the palette is shown by its parts. A COLORREF holds 0x00BBGGRR, so 0x123456
    // gives red 0x56 = 86, green 0x34 = 52 and blue 0x12 = 18.
    colour->SetColour(0x123456);
    EXPECT_STREQ(grid.GetShownValue(colour), "RGB(86,52,18)");

    EXPECT_STREQ(grid.GetShownValue(fill), "Cross");
    EXPECT_TRUE(grid.EditProperty(fill, "Solid"));
    // The fill keeps the names as numbers: 4 shows "Cross", "Solid" is held as -1 and "None" as
    // -2.
    EXPECT_EQ(fill->GetFillStyle(), -1); // the feature files' solid fill
    EXPECT_TRUE(grid.EditProperty(fill, "None"));
    EXPECT_EQ(fill->GetFillStyle(), -2);
    EXPECT_TRUE(grid.EditProperty(fill, "Solid"));
    EXPECT_TRUE(grid.EditProperty(thickness, "3"));
    EXPECT_EQ(thickness->GetThickness(), 3);
    // A thickness of 3 is taken, but 0 and 11 are refused.
    EXPECT_FALSE(grid.EditProperty(thickness, "0"));
    EXPECT_FALSE(grid.EditProperty(thickness, "11"));
    fill->SetColour(0x0000FF);
    EXPECT_EQ(fill->GetColour(), 0x0000FFu);
    EXPECT_STREQ(CMFCPropertyGridPrimaryColourProperty::GetPaletteName(27), "Crimson");
    // Entry 27 has red 0xFF, green 0 and blue 0x80.
    EXPECT_EQ(CMFCPropertyGridPrimaryColourProperty::GetPaletteColour(27), 0x8000FFu);
}

TEST_F(PanesFixture, DoubleShowsItsFormatAndRefusesEditsWhileLocked)
{
    // "%7.1lfm" prints 12.25 as "12.2", padded to seven characters and followed by the unit. A
    // typed text may carry that unit ("30.5m"), but the unit alone is refused.
    auto* clearance = new CMFCPropertyGridDouble("Clearance", 12.25, "%7.1lfm", "Warning distance", 12);
    auto* rings = new CMFCPropertyGridBool("Draw Tolerance Circle", true, "Add Label", 14);
    grid.AddProperty(clearance);
    grid.AddProperty(rings);
    EXPECT_STREQ(grid.GetShownValue(clearance), "   12.2m");
    EXPECT_TRUE(grid.EditProperty(clearance, "30.5m"));
    EXPECT_DOUBLE_EQ(clearance->GetDouble(), 30.5);
    EXPECT_FALSE(grid.EditProperty(clearance, "m"));
    // While locked, an edit is refused and the value stays 30.5. SetValue after unlocking still
    // reformats the shown text.
    clearance->SetLock(true);
    EXPECT_FALSE(grid.EditProperty(clearance, "40"));
    EXPECT_DOUBLE_EQ(clearance->GetDouble(), 30.5);
    clearance->SetLock(false);
    clearance->SetValue(1.0);
    EXPECT_STREQ(grid.GetShownValue(clearance), "    1.0m");

    EXPECT_TRUE(rings->GetBool());
    EXPECT_TRUE(grid.EditProperty(rings, "False"));
    EXPECT_FALSE(rings->GetBool());
}

// Every item that prints a double, and the variant's own text, print a figure of almost nothing
// as 0 prints: the DCC of a vessel on its line, an offset of a hair, never "-0.000".
TEST_F(PanesFixture, NoItemShowsASignOnAZero)
{
    // Four items are tested: a signed offset, an unsigned clearance, a dual row whose second value
    // is the DCC, and a signed single dual display.
    auto* offset = new CMFCPropertyGridDouble("X", 0.0, "%+8.2lfm", "", 1);
    auto* clearance = new CMFCPropertyGridDouble("Clearance", 0.0, "%7.1lfm", "", 2);
    auto* kpDcc = new CMFCPropertyGridDualDisplay("K.P", 0.0, "%7.3lf", "", "DCC", 0.0, "%7.3lf", "m");
    auto* diff = new CMFCPropertyGridDualDisplay("Diff", 0.0, "%+7.2lf", "\xB0");
    grid.AddProperty(offset);
    grid.AddProperty(clearance);
    grid.AddProperty(kpDcc);
    grid.AddProperty(diff);
    struct Case
    {
        double value;
        const char *offset, *clearance, *dcc, *diff, *variant;
    };
    // Each row gives a value and the text each item must show for it. Example: -0.004 rounds to
    // zero at two places, so the offset shows "+0.00", but at three places it is still -0.004. The
    // variant keeps the raw figure "-1e-09", so only the formatted items drop the sign.
    const Case cases[] = {
        {-1e-9, "   +0.00m", "    0.0m", "  0.000", "  +0.00", "-1e-09"},
        {-0.004, "   +0.00m", "    0.0m", " -0.004", "  +0.00", "-0.004"},
        {0.0, "   +0.00m", "    0.0m", "  0.000", "  +0.00", "0"},
        {-0.0, "   +0.00m", "    0.0m", "  0.000", "  +0.00", "0"},
        {-0.006, "   -0.01m", "    0.0m", " -0.006", "  -0.01", "-0.006"},
        {-0.06, "   -0.06m", "   -0.1m", " -0.060", "  -0.06", "-0.06"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.value);
        offset->SetValue(c.value);
        clearance->SetValue(c.value);
        // The K.P stays 0 and only the DCC takes the case's value.
        kpDcc->SetValue(0.0, c.value);
        diff->SetValue(c.value);
        EXPECT_STREQ(grid.GetShownValue(offset), c.offset);
        EXPECT_STREQ(grid.GetShownValue(clearance), c.clearance);
        EXPECT_STREQ(FormatOneValue("%7.3lf", c.value), c.dcc);
        // The DCC text must appear in the row followed directly by its unit "m", wherever the
        // layout puts it.
        EXPECT_NE(CString(grid.GetShownValue(kpDcc)).Find(CString(c.dcc) + "m"), -1)
            << grid.GetShownValue(kpDcc);
        EXPECT_NE(CString(grid.GetShownValue(diff)).Find(c.diff), -1) << grid.GetShownValue(diff);
        EXPECT_STREQ(COleVariant(c.value).ToText(), c.variant);
    }
}

TEST_F(PanesFixture, ATitleShowsItsTextAndTakesNoEdit)
{
    // A title has a name but no value. It is not a group and refuses edits, so its value stays
    // empty.
    auto* title = new CMFCPropertyGridTitleProperty("No Files Selected");
    grid.AddProperty(title);
    EXPECT_STREQ(grid.GetShownName(title), "No Files Selected");
    EXPECT_STREQ(grid.GetShownValue(title), "");
    EXPECT_FALSE(title->IsGroup());
    EXPECT_FALSE(grid.EditProperty(title, "Something"));
    EXPECT_STREQ(grid.GetShownValue(title), "");
    // The text runs across the row, not cut at the name column.
    auto* tree = grid.GetWidget()->findChild<QTreeWidget*>();
    ASSERT_NE(tree, nullptr);
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    EXPECT_TRUE(tree->topLevelItem(0)->isFirstColumnSpanned());
}

TEST_F(PanesFixture, PasswordIsKeptHashedAndCheckedOnEntry)
{
    // The application object must exist for the profile where the password hash is kept.
    CWinApp app("PanesTest");
    auto* password = new CMFCPropertyGridPasswordProperty(15);
    grid.AddProperty(password);
    EXPECT_FALSE(CMFCPropertyGridPasswordProperty::IsPasswordPresent());
    // With no password set, an entry is still accepted as an edit, but IsPasswordOk stays false.
    EXPECT_TRUE(grid.EditProperty(password, "anything"));
    EXPECT_FALSE(password->IsPasswordOk()); // no password configured: nothing unlocks

    ASSERT_TRUE(CMFCPropertyGridPasswordProperty::SetPassword("s3cret"));
    EXPECT_TRUE(CMFCPropertyGridPasswordProperty::IsPasswordPresent());
    // The stored profile string must not contain the plain password.
    EXPECT_EQ(app.GetProfileString("Panes", "PasswordHash").Find("s3cret"), -1);
    EXPECT_TRUE(grid.EditProperty(password, "wrong"));
    EXPECT_FALSE(password->IsPasswordOk());
    EXPECT_TRUE(grid.EditProperty(password, "s3cret"));
    EXPECT_TRUE(password->IsPasswordOk());
    EXPECT_STREQ(grid.GetShownValue(password), "******");
    // After a correct entry the item shows asterisks and keeps no edit text.
    EXPECT_TRUE(password->GetEditText().IsEmpty());

    // Setting an empty password removes it, so IsPasswordPresent becomes false again.
    ASSERT_TRUE(CMFCPropertyGridPasswordProperty::SetPassword(""));
    EXPECT_FALSE(CMFCPropertyGridPasswordProperty::IsPasswordPresent());
}

// A pipe tracker's row "Coils  1.89m. | Altitude  3.91m." in value cells from roomy to narrow:
// the bar leaves the middle only as far as both values need, the blanks a format puts before a
// number give way first, then the second name; the values and units stay whole.
TEST(DualDisplayLayout, ValuesAndUnitsStayWholeAsTheCellNarrows)
{
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CFont font;
    ASSERT_TRUE(font.CreatePointFont(90, "Sans"));
    CFont* oldFont = dc.SelectObject(&font);
    CMFCPropertyGridDualDisplay row("Coils", 1.89, "%6.2lf", "m.", "Altitude", 3.91, "%6.2lf", "m.");
    auto width = [&](const CString& text) { return static_cast<int>(dc.GetTextExtent(text).cx); };
    // inset and gap are this test's model of the padding beside each value and between a name and
    // its value. v1 and v2 are the values as formatted, with their leading blanks, and bare is the
    // two values without blanks.
    const int inset = 10, gap = 4;
    const int v1 = width(row.GetValueText(1)) + inset, v2 = width(row.GetValueText(2)) + inset;
    const int name = width("Altitude");
    const int bare = width("1.89m.") + width("3.91m.") + 2 * inset;
    enum
    {
        MOVED,
        HALVES,
        EITHER
    };

    const struct
    {
        const char* cell;
        int width;
        int divider;
        bool wholeName, blanksKept;
    } cases[] = {
        {"roomy", 2 * (v2 + gap + name) + 10, HALVES, true, true},
        {"just wide enough", v1 + v2 + gap + name + 1, MOVED, true, true},
        {"a pixel short of names and values", v1 + v2 + gap + name - 1, EITHER, true, false},
        {"narrower than the name and the bare values", bare + gap + name / 2, EITHER, false, false},
        {"room for the bare values alone", bare + 1, EITHER, false, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.cell);
        const CRect cell(20, 0, 20 + c.width, 18);
        const CMFCPropertyGridDualDisplay::LAYOUT layout = row.Layout(&dc, cell);
        // In every width the two parts tile the cell exactly, from its left edge to its right
        // edge, with no gap.
        EXPECT_EQ(layout.part[0].left, cell.left);
        EXPECT_EQ(layout.part[0].right, layout.part[1].left);
        EXPECT_EQ(layout.part[1].right, cell.right);
        if (c.divider != EITHER)
        {
            EXPECT_EQ(layout.part[0].right == cell.left + c.width / 2, c.divider == HALVES);
        }
        EXPECT_EQ(layout.nameWidth == name, c.wholeName);
        // blanksKept means the first value is still the full formatted text, blanks and all.
        EXPECT_EQ(layout.value[0] == row.GetValueText(1), c.blanksKept);
        for (int i = 0; i < 2; ++i)
        {
            // Trim changes its copy, so layout.value is left as the layout returned it.
            CString value = layout.value[i];
            EXPECT_EQ(value.Trim(), CString(i == 0 ? "1.89m." : "3.91m."));
        }
        // Each value with its unit fits its part, beside the name where one is shown.
        EXPECT_GE(layout.part[0].Width(), width(layout.value[0]) + inset);
        EXPECT_GE(layout.part[1].Width(),
                  width(layout.value[1]) + inset + (layout.nameWidth > 0 ? layout.nameWidth + gap : 0));
    }
    // One value alone keeps the whole cell.
    CMFCPropertyGridDualDisplay quality("Quality", 88, "%d", "");
    const CMFCPropertyGridDualDisplay::LAYOUT alone = quality.Layout(&dc, CRect(0, 0, 40, 18));
    EXPECT_EQ(alone.part[0], CRect(0, 0, 40, 18));
    dc.SelectObject(oldFont);
}
