// The grid items of the sensor, survey and calibration panes, family by family, as a user
// sees and edits them: what each shows when made and after SetValue, what an edit made with
// the mouse and keys gives (the value, and exactly one change notification to the owner),
// and what a refused text leaves (the old value and text, no notification).
#include "outside/panes/GroupProperty.h"
#include "outside/panes/MyMFCPropertyGridCtrl.h"
#include "outside/panes/PropertyGridButton.h"
#include "outside/panes/PropertyGridColours.h"
#include "outside/panes/PropertyGridDualButton.h"
#include "outside/panes/PropertyGridDualDisplay.h"
#include "outside/panes/PropertyGridInteger.h"
#include "outside/panes/PropertyGridItems.h"
#include "outside/panes/PropertyGridScrollbar.h"
#include "outside/panes/PropertyGridSelectFile.h"
#include "outside/panes/IconSelect.h"
#include "outside/panes/units/AngleDouble.h"
#include "outside/panes/units/AngleProperty.h"
#include "outside/panes/units/LatLonDisplay.h"
#include "outside/panes/units/MetricProperty.h"
#include "outside/panes/units/PressureModeProperty.h"
#include "outside/panes/units/ToleranceProperty.h"

#include "foundation/AngleFormat.h"
#include "foundation/PressureMode.h"
#include "platform/core/FileApi.h"
#include "platform/core/Path.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/ModalHook.h"
#include "testsupport/EventPump.h"
#include "testsupport/PaneProbes.h"
#include "testsupport/ResourceProbe.h"
#include "testsupport/UserInput.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPainter>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace
{
// One degree in radians, used to give the angle items and the position row the radians they hold.
constexpr double kDegreeRad = 0.017453292519943;

// The pane that owns the grid: it hears the grid's change notifications.
class CListeningOwner : public CWnd
{
public:
    // Each notified property, in the order it arrived. The tests compare this with a one-element
    // vector to demand exactly one notification for the item.
    std::vector<CMFCPropertyGridProperty*> changed;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The grid sends AFX_WM_PROPERTY_CHANGED to its owner with the changed property in lParam;
        // other messages keep their normal handling.
        if (message == AFX_WM_PROPERTY_CHANGED)
        {
            changed.push_back(reinterpret_cast<CMFCPropertyGridProperty*>(lParam));
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

struct ItemsFixture : ::testing::Test
{
    CListeningOwner owner;
    CMyMFCPropertyGridCtrl grid;
    CMFCPropertyGridProperty* group = nullptr;

    // Runs before each test. The angle and geographical notations are saved first, so expected
    // texts such as "51°.50N" are fixed by degrees with two decimals and N/E letters. Then the
    // owner window and its child grid are made and one "Items" group is added.
    void SetUp() override
    {
        ASSERT_TRUE(SaveAngleSettings(ANGLE_FORMAT_DEGREES, 0));
        ASSERT_TRUE(SaveGeographicalsSettings(ANGLE_FORMAT_DEGREES, 2, 'N', 'E'));
        ASSERT_TRUE(owner.CreateEx(0, nullptr, "Pane", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 420, 520),
                                   nullptr, 0));
        // The grid is a child of the owner, which is why the owner is created first and why its
        // notifications reach CListeningOwner.
        ASSERT_TRUE(grid.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 500), &owner, 1));
        group = new CMFCPropertyGridProperty("Items");
        grid.AddProperty(group);
        Pump();
    }
    // Adds an item to the current group, then lays out and pumps events so the row is drawn before
    // SeeGridItem inspects it. It returns the item so the caller keeps its concrete type.
    template <class T> T* Add(T* item)
    {
        group->AddSubItem(item);
        grid.AdjustLayout();
        Pump();
        return item;
    }
    // The value text as the grid draws it, not the item's stored value.
    QString Shown(const CMFCPropertyGridProperty* item) { return SeeGridItem(grid, item).value; }
};

struct EDIT_CASE
{
    // One item family's whole scenario; the texts are what the drawn row must show at each stage.
    const char* family;
    std::function<CMFCPropertyGridProperty*()> make; // named "Row"
    QString made;                                    // shown when made
    std::function<void(CMFCPropertyGridProperty*)> setValue;
    QString set;                                     // shown after setValue
    QString typed;                                   // typed or picked by the user
    QString edited;                                  // shown after the edit
    std::function<bool(CMFCPropertyGridProperty*)> holds; // the value the edit gave
    QString refused;                                 // a text the item refuses
};
} // namespace

TEST_F(ItemsFixture, ValueItemsShowSetAndTakeAUsersEditWithOneNotification)
{
    // The pressure item starts from the saved mode, so bar is saved first to make "bar" the text
    // shown when the item is made.
    ASSERT_TRUE(SavePressureMode(PRESSURE_BAR));
    const QString folder = LinuxPathFromWindows("C:\\Fixes\\");
    ASSERT_TRUE(QDir().mkpath(folder));
    // Two fix files whose extensions differ in case, and one text file. The file item should offer
    // North and east but not notes, which is why "notes" is its refused text.
    for (const char* name : {"North.tfx", "east.TFX", "notes.txt"})
    {
        QFile f(folder + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // Worked examples from the table. "%8.2lf m" pads 12.5 to eight characters as "   12.50 m".
    // The spin range 3 to 4 refuses "5", and the latitude refuses "95" as beyond 90 degrees. Mode
    // 2 wraps "370" to 10. 0.5 radians shows in mode 1 as 029°, about 28.6 degrees rounded. The
    // metric item refuses "inf" as no finite number.
    const EDIT_CASE cases[] = {
        {"double", [] { return new CMFCPropertyGridDouble("Row", 12.5, "%8.2lf m", "Depth", 3); },
         "   12.50 m", [](auto* p) { static_cast<CMFCPropertyGridDouble*>(p)->SetValue(7.25); }, "    7.25 m",
         "61.5", "   61.50 m", [](auto* p) { return static_cast<CMFCPropertyGridDouble*>(p)->GetDouble() == 61.5; },
         "nan"},
        {"integer with a unit",
         [] {
             auto* p = new CMFCPropertyGridInteger("Row", 30, "Interval", 4);
             p->SetUnitStr(" s");
             return p;
         },
         "30 s", [](auto* p) { static_cast<CMFCPropertyGridInteger*>(p)->SetInteger(45); }, "45 s", "60 s", "60 s",
         [](auto* p) { return static_cast<CMFCPropertyGridInteger*>(p)->GetInteger() == 60; }, "sixty"},
        {"integer with spin buttons",
         [] {
             auto* p = new CMFCPropertyGridInteger("Row", 3, "Legs", 2);
             p->EnableSpinControl(TRUE, 3, 4);
             return p;
         },
         "3", [](auto* p) { static_cast<CMFCPropertyGridInteger*>(p)->SetInteger(3); }, "3", "4", "4",
         [](auto* p) { return static_cast<CMFCPropertyGridInteger*>(p)->GetInteger() == 4; }, "5"},
        {"latitude", [] { return new CMFCPropertyGridAngleProperty("Row", 51.5 * kDegreeRad, ANGLE_LATITUDE, "Lat", 5); },
         "51\u00B0.50N", [](auto* p) { static_cast<CMFCPropertyGridAngleProperty*>(p)->SetValue(-10.25 * kDegreeRad); },
         "10\u00B0.25S", "0 00 N", "00\u00B0.00N",
         [](auto* p) { return static_cast<CMFCPropertyGridAngleProperty*>(p)->GetAngle() == 0.0; }, "95"},
        {"direction in degrees", [] { return new CMFCPropertyGridAngleDouble("Row", 45.0, 2, "Dir", 6); },
         "045\u00B0", [](auto* p) { static_cast<CMFCPropertyGridAngleDouble*>(p)->SetAngle(359.0); }, "359\u00B0",
         "370", "010\u00B0",
         [](auto* p) { return std::abs(static_cast<CMFCPropertyGridAngleDouble*>(p)->GetAngle() - 10.0) < 1e-9; },
         "north"},
        {"bearing in radians", [] { return new CMFCPropertyGridAngleDouble("Row", 0.5, 1, "Brg", 7); },
         "029\u00B0", [](auto* p) { static_cast<CMFCPropertyGridAngleDouble*>(p)->SetAngle(3.14159265358979); },
         "180\u00B0", "90", "090\u00B0",
         [](auto* p) { return std::abs(static_cast<CMFCPropertyGridAngleDouble*>(p)->GetAngle() - 90 * kDegreeRad) < 1e-9; },
         ""},
        {"metric", [] { return new CMFCPropertyGridMetricProperty("Row", 500000.0, METRIC_COORDINATE, 0, "E", 8); },
         "500000.00m", [](auto* p) { static_cast<CMFCPropertyGridMetricProperty*>(p)->SetValue(1.5); }, "1.50m",
         "250.25", "250.25m",
         [](auto* p) { return static_cast<CMFCPropertyGridMetricProperty*>(p)->GetMetres() == 250.25; }, "inf"},
        {"pressure unit", [] { return new CMFCPropertyGridPressureModeProperty(9, "Row"); }, "bar",
         [](auto* p) { static_cast<CMFCPropertyGridPressureModeProperty*>(p)->SetChoice(1); }, "kg/cm\u00B2", "bar",
         "bar",
         [](auto* p) {
             return static_cast<CMFCPropertyGridPressureModeProperty*>(p)->GetChoice() == 0 &&
                    LoadPressureMode() == PRESSURE_BAR;
         },
         "psi"},
        {"file", [] { return new CMFCPropertyGridSelectFileProperty("Row", "North", "C:\\Fixes", "Transit Fix Files(*.tfx)|*.tfx||", "Fix", 10); },
         "North", [](auto* p) { p->SetValue(COleVariant("east")); }, "east", "North", "North",
         [](auto* p) {
             return static_cast<CMFCPropertyGridSelectFileProperty*>(p)->GetFilePath() == "C:\\Fixes\\North.tfx";
         },
         "notes"},
    };
    for (const EDIT_CASE& c : cases)
    {
        SCOPED_TRACE(c.family);
        // The grid is emptied and a fresh group made for each case, so only one row is named "Row"
        // when EditGridRow looks it up.
        grid.RemoveAll();
        group = new CMFCPropertyGridProperty("Items");
        grid.AddProperty(group);
        CMFCPropertyGridProperty* item = Add(c.make());
        EXPECT_EQ(Shown(item), c.made);
        c.setValue(item);
        // Pumping lets the grid redraw, so Shown reads the text after setValue rather than the one
        // before.
        Pump();
        EXPECT_EQ(Shown(item), c.set);

        // Cleared here so only notifications caused by the user's edit are counted.
        owner.changed.clear();
        // Drives the mouse and keyboard as a user would, to put the typed text or choice into the
        // row named "Row".
        ASSERT_TRUE(UserInput::EditGridRow(grid, "Row", c.typed));
        EXPECT_EQ(Shown(item), c.edited);
        EXPECT_TRUE(c.holds(item));
        EXPECT_EQ(owner.changed, std::vector<CMFCPropertyGridProperty*>{item});

        // The refused text: through the grid's edit path (a list offers no such choice).
        owner.changed.clear();
        const COleVariant before = item->GetValue();
        // The answer to the message box that a refusal may raise is queued before the refused edit
        // is tried.
        ModalHook::AnswerMessageBox(IDOK);
        EXPECT_FALSE(grid.EditProperty(item, c.refused.toLatin1().constData()));
        Pump();
        // A refusal must leave the stored value, the drawn text and the owner's notification list
        // exactly as they were after the successful edit.
        EXPECT_EQ(item->GetValue(), before);
        EXPECT_EQ(Shown(item), c.edited);
        EXPECT_TRUE(owner.changed.empty());
        ModalHook::Reset();
    }
}

TEST_F(ItemsFixture, GroupMarksASilentDeviceAndAFreshRefreshInTurn)
{
    grid.RemoveAll();
    grid.AddProperty(new CMFCPropertyGridProperty("Other"));
    // Data 1 is what grid.Trigger(1) finds. The plain "Other" row added first keeps the default
    // data 0, which Trigger(0) meets.
    auto* usbl = new CMFCGroupPropertyGridProperty("Transponder : A", 1);
    usbl->AddSubItem(new CMFCPropertyGridDouble("Range", 10.0));
    grid.AddProperty(usbl);
    Pump();
    enum MARK
    {
        NONE,
        SILENT,
        LIT
    };
    // Each step's return value and the mark expected after it. Trigger returns true only when it
    // newly lights the group and false when it is already lit. A trigger replaces the silent mark,
    // Clear removes the light, and Timeout(false) removes the silent mark.
    const struct
    {
        const char* step;
        std::function<bool()> run; // what the step returns (false when it returns nothing)
        bool returns;
        MARK mark;
    } steps[] = {
        {"Timeout(true)", [&] { usbl->Timeout(true); return false; }, false, SILENT},
        {"Trigger()", [&] { return usbl->Trigger(); }, true, LIT},
        {"Trigger() again", [&] { return usbl->Trigger(); }, false, LIT},
        {"Clear()", [&] { usbl->Clear(); return false; }, false, NONE},
        {"grid Trigger(1)", [&] { return grid.Trigger(1); }, true, LIT},
        {"grid Trigger(1) again", [&] { return grid.Trigger(1); }, false, LIT},
        {"Clear() again", [&] { usbl->Clear(); return false; }, false, NONE},
        {"Timeout(true) again", [&] { usbl->Timeout(true); return false; }, false, SILENT},
        {"Timeout(false)", [&] { usbl->Timeout(false); return false; }, false, NONE},
        {"grid Trigger(0), a plain group", [&] { return grid.Trigger(0); }, false, NONE},
        {"grid Trigger(7), no group", [&] { return grid.Trigger(7); }, false, NONE},
    };
    for (const auto& s : steps)
    {
        SCOPED_TRACE(s.step);
        EXPECT_EQ(s.run(), s.returns);
        EXPECT_EQ(usbl->IsTimedOut(), s.mark == SILENT);
        EXPECT_EQ(usbl->IsHighlighted(), s.mark == LIT);
        const GRID_ITEM_SEEN seen = SeeGridItem(grid, usbl);
        // The name cell's background must match the mark: the timeout colour, the highlight
        // colour, or the plain group colour.
        const QColor back = s.mark == SILENT ? ColourOfRef(PANES_TIMEOUT_BACK) : (s.mark == LIT ? ColourOfRef(PANES_HIGHLIGHT_BACK) : ColourOfRef(0xEBEBEB));
        EXPECT_EQ(seen.nameBack, back);
        // More than 50 pixels of that colour shows the mark is painted, not only reported by the
        // getters.
        EXPECT_GT(GridItemNamePixels(grid, usbl, back), 50);
    }
    EXPECT_EQ(grid.GetTriggered(), -1);

    // A rebuild makes the groups anew: no mark survives it.
    usbl->Timeout(true);
    // The marked group is removed with the rest. A new group with the same name but data 0 starts
    // without any mark.
    grid.RemoveAll();
    auto* rebuilt = new CMFCGroupPropertyGridProperty("Transponder : A", 0);
    grid.AddProperty(rebuilt);
    EXPECT_FALSE(rebuilt->IsTimedOut());
    EXPECT_EQ(SeeGridItem(grid, rebuilt).nameBack, ColourOfRef(0xEBEBEB));
}

TEST_F(ItemsFixture, DisplayItemsShowTheirValuesAndWarnOutOfLimits)
{
    // Data 11 is the value FindItemByData looks up further down.
    auto* two = Add(new CMFCPropertyGridDualDisplay("Easting", 500000.0, "%12.3lf", "E", "Northing", 6000000.0,
                                                    "%12.3lf", "N", nullptr, 11));
    // The "%d" format rounds 7.6 to the 8 shown below, and "%s" lets SetText put words in the
    // second slot.
    auto* mixed = Add(new CMFCPropertyGridDualDisplay("Satellites", 7.6, "%d", "", "Fix Mode", 0.0, "%s", ""));
    auto* one = Add(new CMFCPropertyGridDualDisplay("RMS", 1.234, "%7.2lf", "m"));
    auto* position = Add(new CMFCPropertyGridLatLonDisplay(51.5 * kDegreeRad, -0.125 * kDegreeRad));
    auto* title = Add(new CMFCPropertyGridTitleProperty("Fix 1"));
    auto* titles = Add(new CMFCPropertyGridTitleProperty("Measured", "Observed"));
    // After SetValue(90) below, the bar reports a filled share of 0.75, as 90 of 120.
    auto* bar = Add(new CMFCPropertyGridScrollbar("1", 30, 120, false));
    auto* range = Add(new CMFCPropertyGridTolerance("Range", 0.0, "%8.3lfm"));
    auto* heading = Add(new CMFCPropertyGridTolerance("Gyro", 0.0, "%6.2lf\xB0G"));

    // Each step changes one item, and the row must then read exactly as given and not be editable.
    // SetValue with one number changes only the first value, and SetInUse(2, false) blanks the
    // second. The position's -0.125 degrees shows as 000°.13W with two decimals.
    const struct
    {
        CMFCPropertyGridProperty* item;
        std::function<void()> set;
        QString shown;
    } cases[] = {
        {two, [] {}, "  500000.000E | Northing  6000000.000N"},
        {two, [&] { two->SetValue(1.5); }, "       1.500E | Northing  6000000.000N"},
        {two, [&] { two->SetValue(2.0, 3.0); }, "       2.000E | Northing        3.000N"},
        {two, [&] { two->SetName("X", "Y"); }, "       2.000E | Y        3.000N"},
        {two, [&] { two->SetInUse(2, false); }, "       2.000E | Y "},
        {mixed, [&] { mixed->SetText(2, "RTK"); }, "8 | Fix Mode RTK"},
        {one, [] {}, "   1.23m"},
        {one, [&] { one->SetValue(-0.5); }, "  -0.50m"},
        {position, [] {}, "51\u00B0.50N | Longitude 000\u00B0.13W"},
        {position, [&] { position->SetValue(-33.75 * kDegreeRad, 151.25 * kDegreeRad); }, "33\u00B0.75S | Longitude 151\u00B0.25E"},
        {title, [] {}, ""},
        {titles, [] {}, "Observed"},
        {bar, [] {}, "30"},
        {bar, [&] { bar->SetValue(90); }, "90"},
        {range, [&] { range->SetValue(2.5, 3.0); }, "   2.500m"},
        {heading, [&] { heading->SetAngle(359.0, 1.0, 3.0); }, "359.00\u00B0G"},
    };
    for (const auto& c : cases)
    {
        c.set();
        Pump();
        const GRID_ITEM_SEEN seen = SeeGridItem(grid, c.item);
        EXPECT_EQ(seen.value, c.shown) << c.item->GetName();
        EXPECT_FALSE(seen.editable) << c.item->GetName();
    }
    EXPECT_EQ(SeeGridItem(grid, two).name, "X");
    EXPECT_EQ(SeeGridItem(grid, title).name, "Fix 1");
    EXPECT_TRUE(title->IsFullRow());
    EXPECT_FALSE(titles->IsFullRow());
    EXPECT_DOUBLE_EQ(bar->GetFilledShare(), 0.75);
    EXPECT_EQ(grid.FindItemByData(11), two);
    // No click edits a display.
    owner.changed.clear();
    // Opening an editor on a display row gives nothing, and no notification follows.
    EXPECT_EQ(UserInput::OpenGridEditor(grid, "RMS"), nullptr);
    EXPECT_TRUE(owner.changed.empty());

    // Pictures in front of the values, from the pane's image list.
    CImageList images;
    ASSERT_TRUE(images.Create(8, 8, ILC_COLOR32, 2, 0));
    for (QColor colour : {QColor(0, 200, 0), QColor(0, 0, 200)})
    {
        QImage image(8, 8, QImage::Format_ARGB32);
        image.fill(colour);
        images.Add(image);
    }
    EXPECT_EQ(GridItemValuePixels(grid, two, QColor(0, 200, 0)), 0);
    two->SetImageList(&images);
    EXPECT_EQ(GridItemValuePixels(grid, two, QColor(0, 200, 0)), 64);
    EXPECT_EQ(GridItemValuePixels(grid, two, QColor(0, 0, 200)), 64);
    two->SetImageList(nullptr);

    // Out of limits, out of tolerance: the warning colour, and back.
    const QColor warning = ColourOfRef(PANES_WARNING_BACK);
    EXPECT_EQ(GridItemValuePixels(grid, one, warning), 0);
    // SetInLimits takes a slot number. Slot 1 out of limits paints the warning colour over more
    // than 100 pixels, and setting it back removes all of it.
    one->SetInLimits(1, false);
    EXPECT_GT(GridItemValuePixels(grid, one, warning), 100);
    EXPECT_FALSE(one->IsInLimits(1));
    one->SetInLimits(1, true);
    EXPECT_EQ(GridItemValuePixels(grid, one, warning), 0);

    EXPECT_TRUE(heading->IsWithin());
    EXPECT_TRUE(range->IsWithin());
    EXPECT_EQ(SeeGridItem(grid, range).valueBack, ColourOfRef(0xFFFFFF));
    // 10.1 against a tolerance of 10 is outside, so the value's background turns to the warning
    // colour.
    range->SetValue(10.1, 10.0);
    EXPECT_FALSE(range->IsWithin());
    EXPECT_EQ(SeeGridItem(grid, range).valueBack, warning);
    EXPECT_GT(GridItemValuePixels(grid, range, warning), 100);
}

// Angles are compared after wrapping, and the tolerance is inclusive. 359 and 1 differ by 2, 725
// wraps to 5 and sits 1 from 4, and 180 and -180 are the same bearing, so all three are within. 90
// and 270 are 180 apart, beyond 179, and a NaN measurement or tolerance is not within.
TEST(Tolerance, ValuesAndWrappedAnglesAgainstTheTolerance)
{
    const double nan = std::nan("");
    const struct
    {
        double measured, wanted, tolerance;
        bool within;
    } angles[] = {{359.0, 1.0, 3.0, true},  {1.0, 359.0, 2.0, true},    {10.0, 14.0, 3.0, false},
                  {180.0, -180.0, 0.0, true}, {90.0, 270.0, 179.0, false}, {nan, 0.0, 3.0, false},
                  {0.0, 0.0, nan, false},     {725.0, 4.0, 1.0, true}};
    CMFCPropertyGridTolerance item("Heading", 0.0, "%6.2lf");
    for (const auto& a : angles)
    {
        item.SetAngle(a.measured, a.wanted, a.tolerance);
        EXPECT_EQ(item.IsWithin(), a.within) << a.measured << " against " << a.wanted << " within " << a.tolerance;
    }
    // Plain values pass when their size is at most the tolerance. So -10 is within 10 and 0 within
    // 0, while a negative tolerance passes nothing here.
    const struct
    {
        double value, tolerance;
        bool within;
    } values[] = {{10.1, 10.0, false}, {-10.0, 10.0, true}, {-10.1, 10.0, false}, {0.0, 0.0, true},
                  {nan, 10.0, false},  {1.0, -1.0, false}};
    for (const auto& v : values)
    {
        item.SetValue(v.value, v.tolerance);
        EXPECT_EQ(item.IsWithin(), v.within) << v.value << " within " << v.tolerance;
        // A missing reading shows as nothing, not as "nan".
        EXPECT_EQ(item.FormatProperty().IsEmpty(), std::isnan(v.value)) << v.value;
    }
}

// FormatOneValue applies a format with one conversion to the value or the text, rounding for
// integer conversions (7.5 to 8, -2.4 to -2). A format with no conversion, two conversions, only
// "%%", or "%n" comes back unchanged, so "100%%" is not collapsed. 1.005 shows as 1.00 because its
// binary double lies just below it.
TEST(FormatOneValue, GivesTheConversionWhatItAsksFor)
{
    const struct
    {
        const char* format;
        double value;
        const char* text;
        const char* shown;
    } cases[] = {{"%7.2lf", 1.005, "", "   1.00"}, {"%d", 7.5, "", "8"},       {"%ld s", -2.4, "", "-2 s"},
                 {"%s", 1.0, "DGPS", "DGPS"},      {"%+8.3lfm", 2.0, "", "  +2.000m"},
                 {"100%%", 3.0, "", "100%%"},      {"%d %d", 1.0, "", "%d %d"}, {"none", 1.0, "", "none"},
                 {"%n", 1.0, "", "%n"}};
    for (const auto& c : cases)
        EXPECT_STREQ(FormatOneValue(c.format, c.value, c.text), c.shown) << c.format;
}

// A position row is given a new fix many times a second: it shows each in the saved notation
// without reading the notation's file again, and a notation saved meanwhile shows at the next fix.
TEST_F(ItemsFixture, PositionRowReadsTheNotationOnceAndFollowsASavedChange)
{
    auto* position = Add(new CMFCPropertyGridLatLonDisplay(0.0, 0.0));
    // File opens are counted across 1000 fixes; the notation read when the row was made must serve
    // them all.
    const uint64_t before = GetFileOpenCount();
    for (int i = 0; i < 1000; ++i)
        position->SetValue((51.0 + i * 0.0005) * kDegreeRad, -0.125 * kDegreeRad);
    EXPECT_EQ(GetFileOpenCount() - before, 0u);
    Pump();
    // The last fix is 51 + 999 × 0.0005 = 51.4995 degrees, shown with two decimals as 51°.50N.
    EXPECT_EQ(Shown(position), "51\u00B0.50N | Longitude 000\u00B0.13W");

    ASSERT_TRUE(SaveGeographicalsSettings(ANGLE_FORMAT_SIGNED, 3, 'N', 'E'));
    // The notation saved just before is picked up at this next fix: signed format, three decimals,
    // no hemisphere letters.
    position->SetValue(-33.75 * kDegreeRad, 151.25 * kDegreeRad);
    Pump();
    EXPECT_EQ(Shown(position), "-33\u00B0.750 | Longitude +151\u00B0.250");
}

TEST_F(ItemsFixture, ButtonsArePressedWithAClickAndDrawnInTheirColours)
{
    auto* active = Add(new CMFCPropertyGridButton("Transponder : A", "Monitor", "Activate Transponder ", 0));
    auto* play = Add(new CMFCPropertyGridDualButton("Route", "Start", "Stop", "Start / Stop", 21));
    // The dual button's value cell, whose width places the clicks on its left and right halves.
    const CRect cell = grid.GetShownValueRect(play);
    ASSERT_FALSE(cell.IsRectEmpty());

    owner.changed.clear();
    // A click 10 pixels into the value cell presses the button and notifies once. The face is
    // drawn in PANES_BUTTON_FACE until SetColour replaces it.
    ASSERT_TRUE(ClickGridValue(grid, active, 10));
    EXPECT_EQ(owner.changed, std::vector<CMFCPropertyGridProperty*>{active});
    EXPECT_GT(GridItemValuePixels(grid, active, ColourOfRef(PANES_BUTTON_FACE)), 200);
    active->SetText("ACTIVE");
    active->SetColour(0xCCFFCC);
    EXPECT_EQ(Shown(active), "ACTIVE");
    EXPECT_GT(GridItemValuePixels(grid, active, ColourOfRef(0xCCFFCC)), 200);
    EXPECT_EQ(GridItemValuePixels(grid, active, ColourOfRef(PANES_BUTTON_FACE)), 0);

    // The left half presses button one and the right half button two. With button two hidden, the
    // whole cell presses button one. Each click notifies once, even a repeat.
    const struct
    {
        const char* click;
        bool showTwo;
        int x;
        int pressed;
    } clicks[] = {{"left half", true, 5, 1},
                  {"right half", true, cell.Width() - 5, 2},
                  {"right half again", true, cell.Width() - 5, 2},
                  {"right, button two hidden", false, cell.Width() - 5, 1}};
    for (const auto& c : clicks)
    {
        SCOPED_TRACE(c.click);
        play->SetShowTwo(c.showTwo);
        owner.changed.clear();
        ASSERT_TRUE(ClickGridValue(grid, play, c.x));
        EXPECT_EQ(play->GetPressedButton(), c.pressed);
        EXPECT_EQ(owner.changed, std::vector<CMFCPropertyGridProperty*>{play});
    }
    // The colours the training pane gives its play controls, each on its own half.
    play->SetShowTwo(true);
    play->SetColourOne(0xCCFFCC);
    play->SetColourTwo(0xCC99FF);
    play->SetNameOne("Pause");
    EXPECT_EQ(Shown(play), "Pause | Stop");
    EXPECT_GT(GridItemValuePixels(grid, play, ColourOfRef(0xCCFFCC)), 200);
    // A COLORREF keeps red in its low byte, so 0xCC99FF is red FF, green 99, blue CC on screen.
    EXPECT_GT(GridItemValuePixels(grid, play, QColor(0xFF, 0x99, 0xCC)), 200);
    EXPECT_EQ(GridItemValuePixels(grid, play, QColor(0xCC, 0x99, 0xFF)), 0) << "bytes of 0xCC99FF read backwards";
    // A hidden button two cannot be chosen by its caption either.
    play->SetShowTwo(false);
    owner.changed.clear();
    // Choosing a hidden button by its caption is refused and sends no notification.
    EXPECT_FALSE(grid.EditProperty(play, "Stop"));
    EXPECT_TRUE(owner.changed.empty());
    // A disabled button hears no click.
    active->Enable(FALSE);
    grid.AdjustLayout();
    // The click itself still lands on the disabled row; only the notification is withheld.
    ASSERT_TRUE(ClickGridValue(grid, active, 10));
    EXPECT_TRUE(owner.changed.empty());
}

TEST(SelectFile, OffersTheFolderFilesThatMatchSortedByTitle)
{
    const QString folder = LinuxPathFromWindows("C:\\Fix Files\\");
    // A folder named like a matching file, to show that only files are offered.
    ASSERT_TRUE(QDir().mkpath(folder + "inner.tfx"));
    for (const char* name : {"b.TFX", "A.tfx", "c.txt", "d.tfx.bak", "C.tfx"})
    {
        QFile f(folder + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // Titles lose their extension, match regardless of case, and are sorted by title. A value not
    // in the list chooses nothing, and "*.*" offers "d.tfx" from d.tfx.bak. A filter reaching a
    // parent folder, a missing folder, or no matches offer nothing.
    const struct
    {
        const char* folder;
        const char* filter;
        const char* value;
        std::vector<std::string> options;
        const char* chosen;
    } cases[] = {
        {"C:\\Fix Files\\", "Transit Fix Files(*.tfx)|*.tfx||", "b", {"A", "b", "C"}, "b"},
        {"C:\\Fix Files", "*.TFX", "gone", {"A", "b", "C"}, ""},
        {"C:\\Fix Files\\", "Fixes|*.tfx;*.txt|All|*.*||", "c", {"A", "b", "C", "c", "d.tfx"}, "c"},
        {"C:\\Fix Files\\", "Fixes|..\\*.tfx||", "", {}, ""},
        {"C:\\No Such Folder\\", "Transit Fix Files(*.tfx)|*.tfx||", "A", {}, ""},
        {"C:\\Fix Files\\", "Shapes(*.shp)|*.shp||", "", {}, ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.filter);
        CMFCPropertyGridSelectFileProperty item("Name", c.value, c.folder, c.filter);
        std::vector<std::string> options;
        for (int i = 0; i < item.GetOptionCount(); ++i)
            options.emplace_back(item.GetOption(i));
        EXPECT_EQ(options, c.options);
        EXPECT_STREQ(item.GetFileTitle(), c.chosen);
    }
}

TEST(SelectFile, AHugeFolderIsListedWithinASecond)
{
    const QString folder = LinuxPathFromWindows("C:\\Many\\");
    ASSERT_TRUE(QDir().mkpath(folder));
    // Every other file, the odd numbers, ends in .tfx, giving the 50000 options and fix000001 as
    // the first.
    for (int i = 0; i < 100000; ++i)
    {
        QFile f(folder + QString("fix%1.%2").arg(i, 6, 10, QChar('0')).arg(i % 2 ? "tfx" : "dat"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // Processor time, the least of a few runs, so that a busy machine does not fail it.
    const ResourceUse use = MeasureResources(
        [] { CMFCPropertyGridSelectFileProperty("Name", "", "C:\\Many\\", "Transit Fix Files(*.tfx)|*.tfx||"); },
        kProcessorTimeScale * 1.0);
    EXPECT_LT(use.cpuSeconds, kProcessorTimeScale * 1.0);
    CMFCPropertyGridSelectFileProperty item("Name", "fix000001", "C:\\Many\\", "Transit Fix Files(*.tfx)|*.tfx||");
    EXPECT_EQ(item.GetOptionCount(), 50000);
    EXPECT_STREQ(item.GetOption(0), "fix000001");
    EXPECT_STREQ(item.GetFileTitle(), "fix000001");
}

TEST(IconSelect, ChoosesOnlyImagesTheListHolds)
{
    CIconSelect picker;
    // With no image list, no index can be selected.
    EXPECT_FALSE(picker.SetSelected(0));
    CImageList images;
    ASSERT_TRUE(images.Create(16, 16, ILC_COLOR32, 3, 0));
    for (QColor colour : {QColor(Qt::red), QColor(Qt::green), QColor(Qt::blue)})
    {
        QImage image(16, 16, QImage::Format_ARGB32);
        image.fill(colour);
        images.Add(image);
    }
    picker.SetImageList(&images);
    // With three images only 0 to 2 can be chosen, and a refused index leaves 2 selected.
    EXPECT_TRUE(picker.SetSelected(2));
    EXPECT_FALSE(picker.SetSelected(3));
    EXPECT_FALSE(picker.SetSelected(-1));
    EXPECT_EQ(picker.GetSelected(), 2);
    const CRect strip(0, 0, 100, 16);
    // Images are 16 pixels wide along the strip. x 20 falls in image 1, x 60 lies past the three
    // images, and y 20 lies below the strip.
    EXPECT_EQ(picker.HitTest(strip, CPoint(20, 5)), 1);
    EXPECT_EQ(picker.HitTest(strip, CPoint(60, 5)), -1);
    EXPECT_EQ(picker.HitTest(strip, CPoint(5, 20)), -1);

    QImage canvas(40, 16, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    {
        QPainter painter(&canvas);
        CDC dc;
        dc.Attach(&painter);
        EXPECT_TRUE(picker.DrawSelected(&dc, CRect(0, 0, 40, 16)));
        dc.Detach();
    }
    // Only the selected blue image is drawn, once, at the rectangle's left; the rest of the
    // 40-pixel canvas stays white.
    EXPECT_EQ(canvas.pixelColor(8, 8), QColor(Qt::blue));
    EXPECT_EQ(canvas.pixelColor(30, 8), QColor(Qt::white));
}
