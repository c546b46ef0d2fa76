/*
 * Reads and writes the three grid preferences through CConfigFile under one settings-file name,
 * replacing any read value outside its range with the default. Also turns a unit code into its
 * length in metres, its name and its suffix.
 */
#include "outside/panes/settings/GridSettings.h"

#include "foundation/ConfigFile.h"

namespace
{
const char kFileName[] = "Grid Settings";
// Decimals of both kinds are kept in 0..6.
constexpr int kMaxDecimals = 6;

// Inclusive bounds: InRange(9, 0, 6, 2) gives 2, and InRange(6, 0, 6, 2) gives 6.
int InRange(int value, int low, int high, int fallback)
{
    return (value < low || value > high) ? fallback : value;
}
} // namespace

// Writer and reader side by side: the reader takes the lines in the writer's order.
bool SaveGridSettings(const GridSettingsDef& settings)
{
    return CConfigFile::WriteSettingsFile(kFileName, [&](CConfigFile& file) {
        // These key names must match the ones LoadGridSettings reads and the ones the settings
        // pane passes to NoteGridSettingTyped.
        file.WriteInt("Units", settings.Units);
        file.WriteInt("Grid Decimals", settings.GridDecimals);
        file.WriteInt("Distance Decimals", settings.DistanceDecimals);
    });
}

void NoteGridSettingTyped(const char* key)
{
    // Marks the key in the same file the writer uses, found through the shared file name.
    CConfigFile::NoteValueTyped(CConfigFile().GetSettingsFileName(kFileName), key);
}

GridSettingsDef LoadGridSettings()
{
    GridSettingsDef settings;
    const GridSettingsDef defaults;
    CConfigFile::ReadSettingsFile(kFileName, [&](CConfigFile& file) {
        // Each value falls back on its own: a file with Units 7 and Grid Decimals 4 loads as
        // metres with 4 grid decimals.
        settings.Units = InRange(file.ReadInt("Units", defaults.Units), 0, GRID_UNITS_COUNT - 1, defaults.Units);
        settings.GridDecimals =
            InRange(file.ReadInt("Grid Decimals", defaults.GridDecimals), 0, kMaxDecimals, defaults.GridDecimals);
        settings.DistanceDecimals =
            InRange(file.ReadInt("Distance Decimals", defaults.DistanceDecimals), 0, kMaxDecimals, defaults.DistanceDecimals);
    });
    return settings;
}

double GetUnitLength(int units)
{
    switch (units)
    {
    case GRID_UNITS_INTERNATIONAL_FEET:
        return 0.3048;
    case GRID_UNITS_US_SURVEY_FEET:
        // The US survey foot is 1200/3937 metre, about 0.3048006, slightly longer than the
        // international foot.
        return 1200.0 / 3937.0;
    default:
        // Metres and any unknown code give 1.
        return 1.0;
    }
}

const char* GetUnitName(int units)
{
    switch (units)
    {
    case GRID_UNITS_INTERNATIONAL_FEET:
        return "International Feet";
    case GRID_UNITS_US_SURVEY_FEET:
        return "US Survey Feet";
    default:
        return "Metres";
    }
}

const char* GetUnitSuffix(int units)
{
    switch (units)
    {
    case GRID_UNITS_INTERNATIONAL_FEET:
        return "ft";
    case GRID_UNITS_US_SURVEY_FEET:
        return "usft";
    default:
        return "m";
    }
}
