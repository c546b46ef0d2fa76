/*
 * Reads the wind farm table row by row through ReadCsvTable. The first callback empties the list's
 * turbines and farms. The second turns each row into a turbine and adds its projected grid
 * position to its farm's running sum. Once the file is read, each farm is added at the mean of its
 * sum.
 */
#include "navhost/WindFarmReader.h"

#include "features/WindFarmList.h"
#include "foundation/CsvParser.h"
#include "geodesy/Projection.h"
#include "navhost/CsvTable.h"
#include "navhost/OwnedPointers.h"

#include <cfloat>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace
{
// An empty field, text with no leading number, or an infinite or NaN value gives
// WIND_FARM_NO_VALUE; a leading number is taken as it stands, so "12m" gives 12.
float ValueOrNone(CCsvParser& parser)
{
    const CString text = parser.GetString().Trim();
    if (text.IsEmpty())
        return WIND_FARM_NO_VALUE;
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    return (end != text.GetString() && std::isfinite(value)) ? static_cast<float>(value) : WIND_FARM_NO_VALUE;
}

struct FarmSum
{
    double easting = 0.0;
    double northing = 0.0;
    int count = 0;
};
} // namespace

bool ReadWindFarms(const char* path, CProjection& projection, CWindFarmList& list, CString& refusal)
{
    std::map<std::string, FarmSum> farms;
    std::vector<std::string> order;
    const bool opened = ReadCsvTable(
        path,
        [&] {
            DeleteAll(list.m_Turbines);
            DeleteAll(list.m_WindFarms);
        },
        [&](CCsvParser& parser) {
            TurbineDef turbine;
            turbine.Id = parser.GetString().Trim();
            turbine.WindFarm = parser.GetString().Trim();
            const double latitude = parser.GetDouble();
            const double longitude = parser.GetDouble();
            // Rows with no identifier, or with a latitude or longitude that is out of range or not
            // finite, are skipped.
            if (turbine.Id.IsEmpty() || !std::isfinite(latitude) || !std::isfinite(longitude) ||
                std::fabs(latitude) > 90.0 || std::fabs(longitude) > 180.0)
                return;
            turbine.Latitude = latitude * M_PI / 180.0;
            turbine.Longitude = longitude * M_PI / 180.0;
            turbine.MaxHeight = ValueOrNone(parser);
            turbine.BladeRadius = ValueOrNone(parser);
            turbine.StructureHeight = ValueOrNone(parser);
            turbine.NavigationLights = parser.GetString().Trim();
            turbine.Remarks = parser.GetString().Trim();
            // The phase or part of the farm the turbine belongs to, where the file names one.
            turbine.Subtitle = parser.GetString().Trim();
            list.AddTurbine(turbine);

            double e = 0.0, n = 0.0;
            // A turbine the projection cannot place is still listed, but counts toward no farm's
            // position.
            if (!projection.GeographicToGrid(turbine.Latitude, turbine.Longitude, &e, &n))
                return;
            const std::string farm = turbine.WindFarm.GetString();
            // std::map sorts by name, so `order` keeps the farms in the order first seen in the
            // file.
            if (farms.find(farm) == farms.end())
                order.push_back(farm);
            FarmSum& sum = farms[farm];
            sum.easting += e;
            sum.northing += n;
            ++sum.count;
        },
        refusal);
    if (!opened)
        return false;
    for (const std::string& farm : order)
    {
        const FarmSum& sum = farms[farm];
        // Every listed farm has a count of at least 1, since its entry is made only with its first
        // placed turbine; turbines at eastings 100 and 300 put the farm at 200.
        list.AddWindFarm(farm.c_str(), sum.easting / sum.count, sum.northing / sum.count);
    }
    return true;
}
