// The metric and angle items: what they show in the user's units and notation, what they take
// back, what they refuse, and the lock.
#include "outside/panes/MyMFCPropertyGridCtrl.h"
#include "outside/panes/settings/GridSettings.h"
#include "outside/panes/units/AngleDouble.h"
#include "outside/panes/units/MetricProperty.h"
#include "outside/panes/units/TemperatureProperty.h"
#include "outside/panes/units/TensionProperty.h"
#include "outside/panes/units/ToleranceProperty.h"

#include "foundation/AngleFormat.h"
#include "platform/ui/ModalHook.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Gives each test a top-level window that holds a property grid with one group, "Anchor". The test
// adds its items to that group, and edits go through the grid, so they take the same path as a
// user's edits.
struct UnitItemsFixture : ::testing::Test
{
    CWnd top;
    CMyMFCPropertyGridCtrl grid;
    CMFCPropertyGridProperty* group = nullptr;
    void SetUp() override
    {
        // The grid needs a parent window; if either creation fails, the test stops at set-up.
        ASSERT_TRUE(top.CreateEx(0, nullptr, "Top", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 300), nullptr, 0));
        ASSERT_TRUE(grid.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 280, 280), &top, 1));
        group = new CMFCPropertyGridProperty("Anchor");
        grid.AddProperty(group);
    }
    // The distance unit is set through a static call, so all metric items share it; setting it
    // back to metres keeps a unit chosen by one test out of the next.
    void TearDown() override { CMFCPropertyGridMetricProperty::SetDistanceUnit(1.0, " m"); }
    // Adds the item under the fixture's group and returns the same pointer with its own type, so a
    // test can create, place and keep an item in one line.
    template <class T> T* Add(T* item)
    {
        group->AddSubItem(item);
        return item;
    }
};
} // namespace

TEST_F(UnitItemsFixture, MetricItemsShowAndTakeTheUsersUnitAndDecimals)
{
    // The items read the saved grid settings when they format, so the decimals must be saved
    // before any item is formatted.
    GridSettingsDef settings;
    settings.GridDecimals = 2;
    settings.DistanceDecimals = 1;
    ASSERT_TRUE(SaveGridSettings(settings));
    auto* easting = Add(new CMFCPropertyGridMetricProperty("Easting", 500123.456, METRIC_COORDINATE, 0, "", 4));
    auto* range = Add(new CMFCPropertyGridMetricProperty("Range", 1234.56, METRIC_LENGTH, 0, "", 2));
    // Coordinates take the grid decimals and lengths take the distance decimals: 500123.456 to 2
    // places is 500123.46, and 1234.56 to 1 place is 1234.6.
    EXPECT_STREQ(easting->FormatProperty(), "500123.46m");
    EXPECT_STREQ(range->FormatProperty(), "1234.6m");
    // A position not known yet shows as nothing, not as "nan".
    easting->SetMetres(std::nan(""));
    EXPECT_STREQ(easting->FormatProperty(), "");

    // With feet as the unit, 1234.56 m / 0.3048 = 4050.39 ft, shown as 4050.4. Typed text is read
    // in the same unit, so 100 becomes 100 × 0.3048 = 30.48 m.
    CMFCPropertyGridMetricProperty::SetDistanceUnit(0.3048, "ft");
    EXPECT_STREQ(range->FormatProperty(), "4050.4ft");
    ASSERT_TRUE(grid.EditProperty(range, "100"));
    EXPECT_DOUBLE_EQ(range->GetMetres(), 30.48);
    // A unit of no size counts as metres.
    CMFCPropertyGridMetricProperty::SetDistanceUnit(0.0, " m");
    EXPECT_DOUBLE_EQ(CMFCPropertyGridMetricProperty::GetMetresPerUnit(), 1.0);
}

TEST_F(UnitItemsFixture, MetricItemsRefuseNoNumbersWithAMessageAndHonourTheLock)
{
    auto* depth = Add(new CMFCPropertyGridMetricProperty("Depth", 50.0, METRIC_COORDINATE, 0, "", 6));
    // Each of these is refused: plain words, a typed nan, an infinity, a number too large for a
    // double, and empty text.
    for (const char* text : {"deep", "nan", "-inf", "1e999", ""})
    {
        // Each refusal shows a message box. An answer is queued before each edit so the box closes
        // at once, and the last record shown must be that box.
        ModalHook::AnswerMessageBox(IDOK);
        EXPECT_FALSE(grid.EditProperty(depth, text)) << text;
        EXPECT_DOUBLE_EQ(depth->GetMetres(), 50.0);
        EXPECT_EQ(ModalHook::Shown().back().kind, MODAL_RECORD::MessageBox);
    }
    // A number followed by a unit is taken.
    EXPECT_TRUE(grid.EditProperty(depth, "61.25m"));
    EXPECT_DOUBLE_EQ(depth->GetMetres(), 61.25);
    // A locked item refuses any edit and keeps its value.
    depth->SetLock(true);
    EXPECT_FALSE(grid.EditProperty(depth, "70"));
    EXPECT_DOUBLE_EQ(depth->GetMetres(), 61.25);
}

TEST_F(UnitItemsFixture, AngleItemInModeOneHoldsRadiansShownInTheUsersNotation)
{
    ASSERT_TRUE(SaveAngleSettings(ANGLE_FORMAT_DEGREES, 2));
    // Mode 1 holds radians: π/2 is 90° and shows as 090°.00 with 2 decimals. Typed text is
    // degrees, minutes and seconds, so "45 30 0" is 45.5°, stored as radians.
    auto* bearing = Add(new CMFCPropertyGridAngleDouble("Bearing", 1.5707963267948966, 1, "", 3));
    EXPECT_STREQ(bearing->FormatProperty(), "090\xB0.00");
    ASSERT_TRUE(grid.EditProperty(bearing, "45 30 0"));
    EXPECT_NEAR(bearing->GetAngle(), 45.5 / 57.2957795131, 1e-9);
    // A negative angle is brought into one turn, so -90° is kept as 270°.
    ASSERT_TRUE(grid.EditProperty(bearing, "-90"));
    EXPECT_NEAR(bearing->GetAngle(), 270.0 / 57.2957795131, 1e-9) << "kept within one turn";

    // Mode 0 holds the angle in degrees as it stands, so 30.0 shows as 030°.00 and a typed 12.5 is
    // stored as 12.5.
    auto* heading = Add(new CMFCPropertyGridAngleDouble("Heading", 30.0, 0, "", 6));
    EXPECT_STREQ(heading->FormatProperty(), "030\xB0.00");
    ASSERT_TRUE(grid.EditProperty(heading, "12.5"));
    EXPECT_NEAR(heading->GetAngle(), 12.5, 1e-9);

    ModalHook::AnswerMessageBox(IDOK);
    EXPECT_FALSE(grid.EditProperty(heading, "north"));
    EXPECT_NEAR(heading->GetAngle(), 12.5, 1e-9);
    heading->SetLock(true);
    EXPECT_FALSE(grid.EditProperty(heading, "20"));
}

TEST_F(UnitItemsFixture, TensionAndTemperatureShowTheChosenUnit)
{
    // Tension is held in tonnes and its display unit is static, so this test sets the unit back to
    // tons itself.
    auto* tension = Add(new CMFCPropertyGridTensionProperty("Tension", 10.0, "", 13));
    EXPECT_STREQ(tension->FormatProperty(), "10.00 Tons");
    // 10 t × 9.80665 = 98.0665 kN, shown as 98.07; a typed 49.03325 kN / 9.80665 = 5 t.
    CMFCPropertyGridTensionProperty::SetTensionUnit(9.80665, "kN");
    EXPECT_STREQ(tension->FormatProperty(), "98.07 kN");
    ASSERT_TRUE(grid.EditProperty(tension, "49.03325"));
    EXPECT_NEAR(tension->GetTonnes(), 5.0, 1e-9);
    CMFCPropertyGridTensionProperty::SetTensionUnit(1.0, "Tons");

    // Temperature is held in Celsius and Update switches only the notation. So 10 °C shows as 50
    // °F, and a typed 32 °F is stored as 0 °C.
    auto* temperature = Add(new CMFCPropertyGridTemperatureProperty("Temperature", 10.0, TEMPERATURE_CELSIUS, "", 2));
    EXPECT_STREQ(temperature->FormatProperty(), "10.00 \xB0""C");
    temperature->Update(TEMPERATURE_FAHRENHEIT);
    EXPECT_STREQ(temperature->FormatProperty(), "50.00 \xB0""F");
    ASSERT_TRUE(grid.EditProperty(temperature, "32"));
    EXPECT_NEAR(temperature->GetCelsius(), 0.0, 1e-9);
    ModalHook::AnswerMessageBox(IDOK);
    EXPECT_FALSE(grid.EditProperty(temperature, "warm"));
    EXPECT_NEAR(temperature->GetCelsius(), 0.0, 1e-9);

    // The mode item offers the notations by name and reports the chosen one as its choice.
    auto* mode = Add(new CMFCPropertyGridTemperatureModeProperty(7, 1));
    EXPECT_STREQ(mode->FormatProperty(), "Celsius");
    ASSERT_TRUE(grid.EditProperty(mode, "Fahrenheit"));
    EXPECT_EQ(mode->GetChoice(), TEMPERATURE_FAHRENHEIT);
}

// The unit items print almost nothing as 0 prints, in every unit: the sea near 0 °C, the
// temperature that is 0 °F, a tension or a length of a hair either side of 0.
TEST_F(UnitItemsFixture, NoUnitItemShowsASignOnAZero)
{
    GridSettingsDef settings;
    settings.DistanceDecimals = 2;
    ASSERT_TRUE(SaveGridSettings(settings));
    auto* tension = Add(new CMFCPropertyGridTensionProperty("Tension", 0.0, "", 13));
    auto* celsius =
        Add(new CMFCPropertyGridTemperatureProperty("Temperature", 0.0, TEMPERATURE_CELSIUS, "", 2));
    auto* fahrenheit =
        Add(new CMFCPropertyGridTemperatureProperty("Temperature", 0.0, TEMPERATURE_FAHRENHEIT, "", 3));
    auto* depth = Add(new CMFCPropertyGridMetricProperty("Depth", 0.0, METRIC_LENGTH, 0, "", 4));
    auto* tolerance = Add(new CMFCPropertyGridTolerance("Tolerance", 0.0, "%+.2lf", "", 5));
    struct Case
    {
        double value;
        const char *tension, *celsius, *metres;
    };
    // A value that rounds to zero at two decimals, such as -1e-9 or -0.004, must show 0.00 with no
    // minus sign. -0.006 rounds away from zero and keeps its sign as -0.01.
    const Case cases[] = {
        {-1e-9, "0.00 Tons",
         "0.00 \xB0"
         "C",
         "0.00m"},
        {-0.004, "0.00 Tons",
         "0.00 \xB0"
         "C",
         "0.00m"},
        {0.0, "0.00 Tons",
         "0.00 \xB0"
         "C",
         "0.00m"},
        {-0.006, "-0.01 Tons",
         "-0.01 \xB0"
         "C",
         "-0.01m"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.value);
        tension->SetTonnes(c.value);
        celsius->SetCelsius(c.value);
        depth->SetMetres(c.value);
        tolerance->SetValue(c.value, 1.0);
        EXPECT_STREQ(tension->FormatProperty(), c.tension);
        EXPECT_STREQ(celsius->FormatProperty(), c.celsius);
        EXPECT_STREQ(depth->FormatProperty(), c.metres);
        // The tolerance uses its own format with a forced sign, so its zero shows as +0.00 rather
        // than -0.00.
        EXPECT_STREQ(tolerance->FormatProperty(), c.value == -0.006 ? "-0.01" : "+0.00");
        // The same temperatures in Fahrenheit: -17.78 °C and a hair is 0 °F and a hair.
        fahrenheit->SetCelsius(-160.0 / 9.0 + c.value / 1.8);
        EXPECT_STREQ(fahrenheit->FormatProperty(), c.value == -0.006 ? "-0.01 \xB0"
                                                                       "F"
                                                                     : "0.00 \xB0"
                                                                       "F");
    }
}
