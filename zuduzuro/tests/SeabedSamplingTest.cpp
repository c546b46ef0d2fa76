// The same seabed sampled finer gives the same cable: a terrain of gently rolling depth in cells
// from 12 m down to 0.4 m under Live anchors with and without buoys.
#include "WorkingAnchor.h"

#include "zuduzuro/Anchor.h"

#include "features/Dtm.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace seabedsampling
{
using namespace workinganchor;

// A Live anchor whose tug is `range` m east.
void PlaceLive(CAnchor& a, CDtm& dtm, double range, double tension)
{
    PlaceOver(a, dtm, tension);
    a.m_PennantMode = 0;
    a.m_Status = ANCHOR_LIVE;
    a.SetTugPosition(kE + range, kN);
}

// One wire of 90 kg/m paid out as far as the range needs.
void OneWire(CAnchor& a)
{
    a.m_Cable.bUseUpperSection = false;
    a.m_Cable.LowerWeight = 90.0;
    a.m_Cable.LowerLength = 8000.0;
}
} // namespace seabedsampling

// The cable hanging from the tug comes down onto the seabed where the start that just clears
// a piece is found: that start, found to its tolerance in the tug's vertical force, could pass
// a few nanometres below the piece, and the search then began again from no contact at all and
// found no landing. Which tensions the cable "could not be laid" under hung on the sampling:
// one wire 2 000 m out was refused at every cell size, 2 050 m laid at 12 m but refused at 6 m,
// a buoyed cable refused at 6 m and finer.
TEST(SeabedSampling, FinerSamplesOfOneSeabedGiveTheSameCable)
{
    using namespace seabedsampling;
    struct CaseDef
    {
        std::string Name;
        std::function<void(CAnchor&, CDtm&)> Place;
        std::vector<double> Cells; // m; the first is the one the others are held to
        const char* Status;        // "" where laid
    };
    const auto wire = [](double range, double tension) {
        return [range, tension](CAnchor& a, CDtm& dtm) {
            PlaceLive(a, dtm, range, tension);
            OneWire(a);
        };
    };
    const auto working = [](int mode, int buoys, double range) {
        return [mode, buoys, range](CAnchor& a, CDtm& dtm) {
            PlaceLive(a, dtm, range, 80.0);
            WorkingMakeUp(a, buoys);
            a.m_PennantMode = mode;
        };
    };
    const CaseDef cases[] = {
        {"one wire 2000 m out", wire(2000.0, 80.0), {12.0, 6.0, 4.8, 1.2, 0.4}, ""},
        {"one wire 2100 m out", wire(2100.0, 80.0), {12.0, 4.8}, ""},
        {"one wire 6000 m out", wire(6000.0, 80.0), {12.0, 4.8}, ""},
        // Below the weight of the wire hanging from the barge's fairlead to the seabed.
        {"one wire under 5 t", wire(6000.0, 5.0), {12.0, 4.8, 0.4}, "Cable Cannot Be Laid"},
        {"pennant mode 0", working(0, 0, 3000.0), {12.0, 6.0, 1.2, 0.4}, ""},
        {"pennant mode 1", working(1, 0, 3000.0), {12.0, 6.0, 1.2, 0.4}, ""},
        {"pennant mode 2", working(2, 0, 3000.0), {12.0, 6.0, 1.2, 0.4}, ""},
        {"two buoys", working(0, 2, 10000.0), {12.0, 6.0, 1.2, 0.4}, ""},
        {"four buoys", working(0, 4, 10000.0), {12.0, 6.0, 1.2, 0.4}, ""},
    };
    for (const CaseDef& c : cases)
    {
        double first = 0.0;
        double buoys[CAnchor::kBuoys] = {};
        for (const double cell : c.Cells)
        {
            SCOPED_TRACE(c.Name + ", cells of " + std::to_string(cell) + " m");
            CDtm dtm;
            ASSERT_TRUE(MakeRollingTerrain(dtm, cell));
            CAnchor a;
            c.Place(a, dtm);
            a.ComputeZuduzuro();
            ASSERT_TRUE(a.m_ProfileFromDtm);
            EXPECT_EQ(std::string(a.m_StatusText.GetString()), c.Status);
            if (cell == c.Cells[0])
            {
                first = a.m_ComputedCableLength;
                for (int b = 0; b < a.m_BuoysInUse; ++b)
                    buoys[b] = a.m_Buoys[b].DistanceFromFairlead;
            }
            EXPECT_NEAR(a.m_ComputedCableLength, first, 0.05);
            // The buoys stand where they stood over the coarsest cells.
            for (int b = 0; b < a.m_BuoysInUse; ++b)
                EXPECT_NEAR(a.m_Buoys[b].DistanceFromFairlead, buoys[b], 0.1) << "buoy " << b + 1;
            if (*c.Status == '\0')
            {
                EXPECT_GT(a.m_ComputedCableLength, 0.0);
            }
        }
    }
}
