// The tables of anchor cases the anchor's tests and its census read: a "case" line of key=value
// words, and under it the case's "terrain" line (its numbers) and "at" lines (a range and the
// reference cable's depth there); lines starting with '#' say how the table was made.
#pragma once

#include <istream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace frictionless
{
struct TableCase
{
    std::map<std::string, std::string> values;
    std::vector<double> terrain; // cell, first column's easting less the fairlead's, depths in cm
    std::vector<std::pair<double, double>> drawn; // distance, the reference cable's depth there
    std::string line;                             // the case line, for the failure messages

    bool Has(const std::string& key) const { return values.count(key) > 0; }
    double Number(const std::string& key) const { return std::stod(values.at(key)); }
    double Pair(const std::string& key, int which) const { return List(key).at(static_cast<size_t>(which)); }
    // A comma-separated value ("1.5,20,300") as its numbers.
    std::vector<double> List(const std::string& key) const
    {
        std::vector<double> numbers;
        std::stringstream items(values.at(key));
        for (std::string item; std::getline(items, item, ',');)
            numbers.push_back(std::stod(item));
        return numbers;
    }
};

// The key=value words left on a line, each into `into` (a word without '=' as a key with an
// empty value).
inline void TakeKeyValues(std::istream& words, std::map<std::string, std::string>& into)
{
    for (std::string word; words >> word;)
    {
        const size_t equals = word.find('=');
        into[word.substr(0, equals)] = equals == std::string::npos ? "" : word.substr(equals + 1);
    }
}

// A table's "terrain" line (its numbers) or "at" line (a range and the drawn cable's depth
// there), taken; false for any other line.
inline bool TakeTerrainOrDrawn(const std::string& head, std::istringstream& words,
                               std::vector<double>& terrain, std::vector<std::pair<double, double>>& drawn)
{
    if (head == "terrain")
    {
        for (double v; words >> v;)
            terrain.push_back(v);
        return true;
    }
    if (head != "at")
        return false;
    double range = 0.0, depth = 0.0;
    words >> range >> depth;
    drawn.emplace_back(range, depth);
    return true;
}

// The cases of a table, in order.
inline std::vector<TableCase> ReadCases(std::istream& in)
{
    std::vector<TableCase> cases;
    std::string line;
    while (std::getline(in, line))
    {
        std::istringstream words(line);
        std::string head;
        words >> head;
        if (head == "case")
        {
            cases.emplace_back();
            cases.back().line = line;
        }
        if (cases.empty() || head.empty() || head[0] == '#')
            continue;
        TableCase& c = cases.back();
        if (!TakeTerrainOrDrawn(head, words, c.terrain, c.drawn))
            TakeKeyValues(words, c.values);
    }
    return cases;
}
} // namespace frictionless
