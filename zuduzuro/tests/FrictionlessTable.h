// What the tests against the least-energy reference's tables share (frictionless_cables.txt,
// frictionless_buoys.txt): reading a table's cases with their terrain and drawn depths, and
// attaching a case's terrain to the anchor.
#pragma once

#include "zuduzuro/Anchor.h"
#include "zuduzuro/tests/CaseTable.h"
#include "zuduzuro/tests/WorkingAnchor.h"

#include "features/Dtm.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace frictionless
{
const double kE = 500000.0, kN = 6000000.0; // the fairlead

inline std::vector<TableCase> ReadTable(const char* file)
{
    std::ifstream in(std::string(SUITE_SOURCE_DIR "/zuduzuro/tests/data/") + file);
    EXPECT_TRUE(in.good()) << file;
    return ReadCases(in);
}

// The terrain line as a grid of three equal rows about the anchor line, due east of the fairlead.
inline void AttachTerrain(CDtm& dtm, CAnchor& a, const std::vector<double>& terrain)
{
    const int32_t columns = static_cast<int32_t>(terrain.size()) - 2;
    ASSERT_TRUE(workinganchor::MakeLineTerrain(dtm, terrain[0], columns, terrain[1], [&](int32_t c) {
        return static_cast<int32_t>(terrain[static_cast<size_t>(c) + 2]);
    }));
    a.m_pDtm = &dtm;
}

// A case's fairlead, status, tension, water, ground chain and anchor or tug, as the user enters
// them; the cable on from the fairlead is the caller's.
inline void PlaceEnds(CAnchor& a, const TableCase& c)
{
    const bool live = c.values.count("tug") > 0;
    const double range = c.Number("range");
    a.m_FairleadEasting = kE;
    a.m_FairleadNorthing = kN;
    a.m_Status = live ? ANCHOR_LIVE : ANCHOR_ON_BOTTOM;
    a.m_Tension = c.Number("tension");
    a.m_WaterDepth = c.Number("water");
    a.m_FairleadLevel = c.Number("fairlead");
    a.m_WorkingDistance = c.Number("working");
    a.m_DepthAtAnchor = c.Number("anchordepth");
    a.m_GroundChain.bUseGroundChain = c.Pair("chain", 1) > 0.0;
    a.m_GroundChain.GroundChainWeight = c.Pair("chain", 0);
    a.m_GroundChain.GroundChainLength = c.Pair("chain", 1);
    if (live)
    {
        a.m_PennantMode = 0;
        a.m_TugFairleadHeight = c.Number("tug");
        a.SetTugPosition(kE + range, kN);
    }
    else
    {
        a.SetAnchorPosition(kE + range, kN);
    }
}

// The buoys of a case (buoyN=pennant,weight,length, buoy 1 nearest the anchor), each with a lower
// section only, the top one's paid out as far as the tension takes it; the anchor's cable from
// buoy 1 of its length. Returns how many buoys.
inline int PlaceBuoyedCase(CAnchor& a, const TableCase& c)
{
    a.m_Cable.bUseUpperSection = false;
    a.m_Cable.LowerWeight = c.Pair("lower", 0);
    a.m_Cable.LowerLength = c.Pair("lower", 1);
    int count = 0;
    for (; count < CAnchor::kBuoys && c.values.count("buoy" + std::to_string(count + 1)); ++count)
    {
        const std::vector<double> buoy = c.List("buoy" + std::to_string(count + 1));
        BuoyDef& b = a.m_Buoys[count];
        b.bUseBuoy = true;
        b.PennantWireLength = buoy[0];
        b.Cable.bUseUpperSection = false;
        b.Cable.LowerWeight = buoy[1];
        b.Cable.LowerLength = buoy[2] > 0.0 ? buoy[2] : 5000.0;
    }
    PlaceEnds(a, c);
    return count;
}
} // namespace frictionless
