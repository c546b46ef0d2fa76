// CCableWeight: the table of named cable types that every section of an anchor cable is chosen
// from, with each type's weight per metre in air and in water, and the sea water (temperature
// and salinity) that turns one into the other. It lives in the settings file "Cable Weight".
//
// Units: diameters in millimetres, weights in kilograms per metre of cable, temperature in
// degrees Celsius, salinity in practical salinity units, densities in kg/m³.
#pragma once

#include "foundation/SeawaterDensity.h"
#include "platform/core/Array.h"
#include "platform/core/String.h"

#include <cstdint>

// One cable type.
struct CableWeightDef
{
    CString Name;
    int32_t nDiameter;      // mm; 0 or less displaces no water
    int32_t nWeightInWater; // non-zero: the weight in water was entered and the weight in air is 0
    double WeightInAir;     // kg/m
    double WeightInWater;   // kg/m, the value every computation uses
    // A row of the file that could not be read, as it stood: while the row keeps the name and
    // the zero weights it was read with, it is written back with this text. Empty for every
    // sound row.
    CString DamagedText;
};

class CCableWeight : public CArray<CableWeightDef, CableWeightDef>
{
public:
    // The two built-in types at indices 0 and 1, never written to the file.
    static constexpr int kBuiltInTypes = 2;

    // The built-in types, then the types of the settings file (see Load).
    CCableWeight();
    ~CCableWeight() override;

    // Empties the table to its built-in types and reads the settings file (CR LF, LF or CR
    // line ends, a UTF-8 or UTF-16 byte-order mark). Without a file (a first start): temperature
    // 0, salinity 10, the table's own. A temperature or salinity the file lost (no line, a line
    // that is not a number within the equation of state's range, an emptied file) holds that
    // value too, but is not set (IsTemperatureLost, IsSalinityLost) until it is typed: written
    // back not set, and no type entered in air is weighed from it (GetUnsetSeaWater). A type row
    // that cannot be read, that the file ends inside, or that no anchor cable could be
    // (CheckType), keeps its place with weights 0 and its text. Each is told in GetLoadProblems
    // (an emptied file in one sentence), a line that is there listed in GetDamagedLines. A file
    // that is no text loses every value and is never written over.
    void Load();
    // Writes the settings file whole or not at all; false when it cannot be written, or was
    // refused at the last load (it is left as it stands). A sea-water value not set is written
    // with its key and no value. Every name comes back as it was, whatever characters it holds.
    bool Save() const;
    // The settings file Save writes.
    static CString GetSettingsPathName();

    // Why no anchor cable could be this type: a diameter above 1000 mm, or a weight in air
    // (when entered) or in water outside 0 to 2000 kg/m, a cable that floats included. Empty
    // when one could. The weight in water is taken as it stands, computed or entered.
    static CString CheckType(const CableWeightDef& type);

    // Whether the file lost the sea water's temperature (or salinity) and nobody typed one since:
    // the value held is nobody's. Asked of the settings record each time.
    static bool IsTemperatureLost();
    static bool IsSalinityLost();
    // The user typed the temperature (or salinity), whatever the value: it is set from here on.
    static void SetTemperatureTyped();
    static void SetSalinityTyped();
    // What the weight in water of type `index` is worked out from and is not set: "Water
    // Temperature" or "Salinity", for a type entered in air with a diameter; empty when the
    // type weighs what its row says, and for an index the table does not hold.
    CString GetUnsetSeaWater(int index) const;
    // Whether the table holds no usable type at `index`: beyond its end, or a row it could not
    // read, kept as it stood and weighing nothing until it is set up again.
    bool IsTypeLost(int index) const;

    // 1-based line numbers of the settings file that the last read could not use.
    const CArray<int, int>& GetDamagedLines() const { return m_DamagedLines; }
    // The same, a sentence each naming the file, the line and what was wrong.
    const CStringArray& GetLoadProblems() const { return m_LoadProblems; }

    double m_Salinity;    // practical salinity
    double m_Temperature; // degrees Celsius

private:
    void AddBuiltInTypes();

    CArray<int, int> m_DamagedLines;
    CStringArray m_LoadProblems;
};

// Weight in sea water (kg/m) of a cable of `diameter` mm weighing `weightInAir` kg/m in air:
// the weight in air less the water a round section of that diameter displaces. A diameter of
// 0 or less displaces nothing. Temperature and salinity as SeawaterDensity.
double WeightInSeawater(int diameter, double weightInAir, double temperature, double salinity);

// The same in fresh water of 1000 kg/m³.
double WeightInFreshWater(int diameter, double weightInAir);
