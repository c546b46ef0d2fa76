/*
 * Reads an anchor spread table into the anchor pattern: the pattern is cleared only once the file
 * is accepted, then each line after the heading gives a name, a status and nine numbers, and a
 * line passing the checks becomes one anchor with its cable.
 */
#include "navhost/AnchorSpreadReader.h"

#include "chart/objects/AnchorPattern.h"
#include "navhost/CsvTable.h"

#include <cfloat>
#include <cmath>

namespace
{
// The next number of the line; false for an empty or unreadable field.
bool SpreadNumber(CCsvParser& parser, double& value)
{
    value = parser.GetDouble();
    // The parser's DBL_MAX marks an empty or unreadable field; infinities and NaN are refused too.
    return value != DBL_MAX && std::isfinite(value);
}
} // namespace

bool ReadAnchorSpread(const char* path, CAnchorPattern& anchors, CString& refusal)
{
    return ReadCsvTable(
        path, [&] { anchors.RemoveAll(); },
        [&](CCsvParser& parser) {
            AnchorPatternDef anchor;
            anchor.Name = parser.GetString().Trim();
            double status = 0.0;
            double values[9] = {};
            bool whole = SpreadNumber(parser, status);
            // Once a read fails, the && skips every later read of the line.
            for (double& value : values)
                whole = whole && SpreadNumber(parser, value);
            if (!whole || anchor.Name.IsEmpty() || status < ANCHOR_STATUS_ON_DECK ||
                status > ANCHOR_STATUS_LAID)
                return;
            anchor.Active = true;
            // A fractional status within range is truncated, so 2.7 reads as running (2).
            anchor.Status = static_cast<int32_t>(status);
            anchor.Position = tagXY{values[0], values[1]};
            anchor.Radius = values[2];
            anchor.Fairlead = tagXY{values[3], values[4]};
            anchor.VesselSide = tagXY{values[5], values[6]};
            const tagXY touchdown{values[7], values[8]};
            if (anchor.Status == ANCHOR_STATUS_ON_DECK)
            {
                anchor.Position = tagXY{0.0, 0.0};
                anchor.Cable.Add(anchor.Fairlead);
                anchor.Cable.Add(anchor.VesselSide);
            }
            else
            {
                anchor.Cable.Add(anchor.VesselSide);
                // A touchdown of exactly 0, 0 means none, so the cable runs straight from the side
                // to the anchor.
                if (touchdown.x != 0.0 || touchdown.y != 0.0)
                {
                    anchor.Cable.Add(touchdown);
                    anchor.Touchdown.Add(touchdown);
                }
                anchor.Cable.Add(anchor.Position);
            }
            anchors.Add(anchor);
        },
        refusal);
}
