/*
 * Converts distances in metres and tensions in tonnes into the units the user chose, and gives the
 * short names of those units. The chosen modes come from the "Units Mode" and "Tension Mode"
 * settings files, which are read again on every call through ReadSettings. A row or sub-unit
 * outside its table falls back to the first row, or to an empty name.
 */
#include "zuduzuro/Units.h"

#include "foundation/ConfigFile.h"
#include "platform/core/Exception.h"

// Factor is per tonne, so 2 t in the third row gives 2 × 9.80665 = 19.6133 kN.
const UnitDef g_TensionUnits[3] = {
    {"Tons", 1.0, "Tonnes", "Tons"},
    {"Kips", 2.2046226218487757, "Kips/Sq. Inch", "Kips"},
    {"Kiilonewtons", 9.80665, "Kilonewtons", "kN"},
};

// Factor is metres per unit, and ToDistanceUnits divides by it, so 5000 m in the second row gives
// 5 Km.
const UnitDef g_MetricUnits[3] = {
    {"Metres", 1.0, "Metres", " m"},
    {"Kilometers", 1000.0, "Kilometers", "Km"},
    {"Germany Legal", 1.0000135965, "Metres", " m"},
};

const UnitDef g_FeetUnits[1] = {
    {"International", 0.3048, "Feet", "ft"},
};

namespace
{
// The row counts come from the array sizes, so a row added to a table is at once accepted by the
// range checks below.
const int kTensionRows = static_cast<int>(sizeof(g_TensionUnits) / sizeof(g_TensionUnits[0]));
const int kMetricRows = static_cast<int>(sizeof(g_MetricUnits) / sizeof(g_MetricUnits[0]));

// Reading a settings file the user may have damaged must not end the program: a failed read
// keeps the values read so far.
template <typename Reader> void ReadSettings(const char* name, Reader&& read)
{
    CConfigFile file;
    try
    {
        if (!file.OpenForRead(name))
            return;
        read(file);
        file.Close();
    }
    catch (CException* e)
    {
        e->Delete();
        file.Abort();
    }
}
} // namespace

int ReadUnitsMode(int& tableIndex, int& subUnit)
{
    tableIndex = 0;
    int mode = 0;
    ReadSettings("Units Mode", [&](CConfigFile& file) {
        // Another program writes these files; their keys are that program's own.
        mode = file.ReadInt(nullptr, 0);
        file.ReadInt(nullptr, 0); // kept in the file for other programs; not used here
        const int sub = file.ReadInt(nullptr, 0);
        // A zero read leaves the caller's subUnit as it was passed in.
        if (sub != 0)
            subUnit = sub;
    });
    return mode;
}

void GetDistanceUnitName(CString& text, int mode, int tableIndex, int subUnit)
{
    static const char* const kImperial[4] = {"Ft.", "Yds", "Lnk", "Chn"};
    text.Empty();
    if (mode == UNITS_METRIC)
    {
        if (tableIndex >= 0 && tableIndex < kMetricRows)
            text = g_MetricUnits[tableIndex].szShortName;
    }
    else if (mode == UNITS_IMPERIAL)
    {
        if (subUnit >= 0 && subUnit < 4)
            text = kImperial[subUnit];
    }
}

double ToDistanceUnits(double metres)
{
    int tableIndex = 0;
    int subUnit = 0;
    // The settings file is opened on every conversion.
    const int mode = ReadUnitsMode(tableIndex, subUnit);
    double factor = 1.0;
    if (mode == UNITS_METRIC)
        factor = (tableIndex >= 0 && tableIndex < kMetricRows) ? g_MetricUnits[tableIndex].Factor : 1.0;
    else if (mode == UNITS_IMPERIAL)
    {
        factor = g_FeetUnits[0].Factor;
        // Yards give 0.3048 × 3 = 0.9144, so 100 m becomes about 109.36; chains give 20.1168, so
        // 100 m becomes about 4.97.
        switch (subUnit)
        {
        case IMPERIAL_YARDS:
            factor *= 3.0;
            break;
        case IMPERIAL_LINKS:
            factor *= 0.66;
            break;
        case IMPERIAL_CHAINS:
            factor *= 66.0;
            break;
        default:
            break;
        }
    }
    // The negated test also catches NaN, so a zero, negative or NaN factor returns the metres
    // unchanged.
    if (!(factor > 0.0))
        factor = 1.0;
    return metres / factor;
}

int ReadTensionMode()
{
    int mode = 0;
    ReadSettings("Tension Mode", [&](CConfigFile& file) { mode = file.ReadInt(nullptr, 0); });
    // A row the table does not hold would index past it wherever the mode is used.
    return (mode >= 0 && mode < kTensionRows) ? mode : 0;
}

double ToTensionUnits(double tonnes, int tensionMode)
{
    const int row = (tensionMode >= 0 && tensionMode < kTensionRows) ? tensionMode : 0;
    return tonnes * g_TensionUnits[row].Factor;
}

CString GetTensionUnitName(int tensionMode)
{
    const int row = (tensionMode >= 0 && tensionMode < kTensionRows) ? tensionMode : 0;
    return CString(g_TensionUnits[row].szShortName);
}
