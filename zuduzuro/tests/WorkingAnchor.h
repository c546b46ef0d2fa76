// The working anchor over a gently rolling terrain: the anchor benchmark times it, and the
// sampling test holds it to one cable at every cell size.
#pragma once

#include "zuduzuro/Anchor.h"

#include "features/Dtm.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace workinganchor
{
const double kE = 500000.0, kN = 6000000.0; // the fairlead

// A terrain along the anchor line: three equal rows of `cell` m about it, `columns` of them
// from `from` m east of the fairlead on (west where negative), column c `depth(c)` cm deep (asked
// once a column, in order). Whatever grid `dtm` held is let go. False where the grid cannot be
// had.
template <typename D> bool MakeLineTerrain(CDtm& dtm, double cell, int32_t columns, double from, D&& depth)
{
    dtm.Unload();
    dtm.m_Header.EastingMin = kE + from;
    dtm.m_Header.NorthingMin = kN - cell;
    dtm.m_Header.CellSize = cell;
    dtm.m_Header.Columns = columns;
    dtm.m_Header.Rows = 3;
    if (!dtm.AllocateGrid())
        return false;
    for (int32_t c = 0; c < columns; ++c)
    {
        const int32_t cm = depth(c);
        for (int32_t r = 0; r < dtm.m_Header.Rows; ++r)
            dtm.m_pCells[int64_t(r) * columns + c] = cm;
    }
    return true;
}

// Three rows of `cell` m about the anchor line from the fairlead 12 km east, the depth rolling
// 20 m either side of 120 m with a wavelength of 4.4 km. False where the grid cannot be had.
inline bool MakeRollingTerrain(CDtm& dtm, double cell)
{
    return MakeLineTerrain(dtm, cell, static_cast<int32_t>(12100.0 / cell), -10.0, [cell](int32_t c) {
        return static_cast<int32_t>((120.0 + 20.0 * std::sin(c * cell / 700.0)) * 100);
    });
}

// Three rows of `cell` m about the anchor line from the fairlead `length` m east, the depth a
// random walk in whole centimetres about 120 m (drawn back towards it, so that it stays in the
// water): at cells of a metre or more each step up to `step` cm either way, finer ones `step` to
// twice that, up or down. The same `seed` gives the same seabed. False where the grid cannot be
// had.
inline bool MakeRoughTerrain(CDtm& dtm, double cell, double length, int step, uint32_t seed)
{
    uint32_t state = seed * 2654435761u + 1u;
    const auto draw = [&state](int n) { // 0 .. n - 1
        state = state * 1664525u + 1013904223u;
        return static_cast<int>((static_cast<uint64_t>(state >> 8) * static_cast<uint64_t>(n)) >> 24);
    };
    int32_t depth = 12000;
    return MakeLineTerrain(dtm, cell, static_cast<int32_t>((length + 100.0) / cell), -10.0, [&](int32_t) {
        int change = cell >= 1.0 ? draw(2 * step + 1) - step : step + draw(step + 1);
        if (cell < 1.0)
        {
            // Down (deeper) more often the shallower it stands.
            const int deeper = std::clamp(50 - (depth - 12000) / 40, 10, 90);
            if (draw(100) >= deeper)
                change = -change;
        }
        else
        {
            change -= (depth - 12000) / 400;
        }
        depth += change;
        return depth;
    });
}

// The fairlead at (kE, kN), the barge's 8 m and the tug's 4 m above 120 m of water, over `dtm`.
inline void PlaceOver(CAnchor& a, CDtm& dtm, double tension)
{
    a.m_FairleadEasting = kE;
    a.m_FairleadNorthing = kN;
    a.m_pDtm = &dtm;
    a.m_WaterDepth = 120.0;
    a.m_FairleadLevel = 8.0;
    a.m_TugFairleadHeight = -4.0;
    a.m_Tension = tension;
}

// Upper, lower section and ground chain, a tug pennant, 300 m kept on deck, and `buoys` buoys
// in use of five, each holding 900 m of wire.
inline void WorkingMakeUp(CAnchor& a, int buoys)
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
} // namespace workinganchor
