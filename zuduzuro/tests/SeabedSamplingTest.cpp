// The same seabed sampled finer gives the same cable: a terrain of gently rolling depth in cells
// from 12 m down to 0.4 m under Live anchors with and without buoys.
#include "zuduzuro/Anchor.h"

#include "features/Dtm.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace seabedsampling
{
const double kE = 500000.0, kN = 6000000.0; // the fairlead

// Three rows of `cell` m about the anchor line from the fairlead 12 km east, the depth rolling
// 20 m either side of 120 m with a wavelength of 4.4 km.
void MakeRollingTerrain(CDtm& dtm, double cell)
{
    dtm.m_Header.EastingMin = kE - 10.0;
    dtm.m_Header.NorthingMin = kN - cell;
    dtm.m_Header.CellSize = cell;
    dtm.m_Header.Columns = static_cast<int32_t>(12100.0 / cell);
    dtm.m_Header.Rows = 3;
    ASSERT_TRUE(dtm.AllocateGrid());
    for (int32_t r = 0; r < dtm.m_Header.Rows; ++r)
        for (int32_t c = 0; c < dtm.m_Header.Columns; ++c)
            dtm.m_pCells[int64_t(r) * dtm.m_Header.Columns + c] =
                static_cast<int32_t>((120.0 + 20.0 * std::sin(c * cell / 700.0)) * 100);
}

// A Live anchor whose tug is `range` m east, its fairlead 4 m above the water, the barge's 8 m.
void PlaceLive(CAnchor& a, CDtm& dtm, double range, double tension)
{
    a.m_FairleadEasting = kE;
    a.m_FairleadNorthing = kN;
    a.m_pDtm = &dtm;
    a.m_WaterDepth = 120.0;
    a.m_FairleadLevel = 8.0;
    a.m_TugFairleadHeight = -4.0;
    a.m_Tension = tension;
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

// Upper, lower section and ground chain, a tug pennant, 300 m kept on deck, and `buoys` buoys
// each holding 900 m of wire.
void WorkingMakeUp(CAnchor& a, int buoys)
{
    a.m_Cable.bUseUpperSection = true;
    a.m_Cable.UpperWeight = 30.0;
    a.m_Cable.UpperLength = 1500.0;
    a.m_Cable.LowerWeight = 90.0;
    a.m_Cable.LowerLength = 2500.0;
    a.m_GroundChain.bUseGroundChain = true;
    a.m_GroundChain.GroundChainWeight = 150.0;
    a.m_GroundChain.GroundChainLength = 200.0;
    a.m_PennantWireWeight = 20.0;
    a.m_TugPennantWireLength = 150.0;
    a.m_AnchorWeight = 15.0;
    a.m_CableOnDeck = 300.0;
    for (int b = 0; b < CAnchor::kBuoys; ++b)
    {
        BuoyDef& buoy = a.m_Buoys[b];
        buoy.bUseBuoy = b < buoys;
        buoy.PennantWireLength = 30.0;
        buoy.Cable.bUseUpperSection = false;
        buoy.Cable.LowerWeight = 90.0;
        buoy.Cable.LowerLength = 900.0;
    }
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
        {"pennant mode 0", working(0, 0, 3000.0), {12.0, 6.0}, ""},
        {"pennant mode 1", working(1, 0, 3000.0), {12.0, 6.0}, ""},
        {"pennant mode 2", working(2, 0, 3000.0), {12.0, 6.0}, ""},
        {"two buoys", working(0, 2, 10000.0), {12.0, 6.0}, ""},
    };
    for (const CaseDef& c : cases)
    {
        double first = 0.0;
        for (const double cell : c.Cells)
        {
            SCOPED_TRACE(c.Name + ", cells of " + std::to_string(cell) + " m");
            CDtm dtm;
            MakeRollingTerrain(dtm, cell);
            CAnchor a;
            c.Place(a, dtm);
            a.ComputeZuduzuro();
            ASSERT_TRUE(a.m_ProfileFromDtm);
            EXPECT_EQ(std::string(a.m_StatusText.GetString()), c.Status);
            if (cell == c.Cells[0])
                first = a.m_ComputedCableLength;
            EXPECT_NEAR(a.m_ComputedCableLength, first, 0.05);
            if (*c.Status == '\0')
            {
                EXPECT_GT(a.m_ComputedCableLength, 0.0);
            }
        }
    }
}
