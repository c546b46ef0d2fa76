// Every case of a file of anchors, computed as a key press computes it, one line out per case:
// what a build of the program makes of a set of everyday anchors, for two builds to be compared
// (zuduzuro/bench/census_compare.py).
//
//     build/zuduzuro/zuduzuro_census <cases.txt> [> census.txt]
//
// The cases are in the lines of the frictionless tables (zuduzuro/bench/make_census_cases.py
// writes them; zuduzuro/tests/data/frictionless_*.txt can be read too):
//   case name=.. tension=t fairlead=m water=m anchordepth=m range=m [working=m] [upper=w]
//        lower=w,L chain=w,L [buoy1=pennant,w,L ..] [tug=m]
//   terrain <cell> <first column's easting less the fairlead's> <column depths in cm>...
// Without buoys the section at the fairlead is paid out against the tension (the upper one where
// upper > 0, the lower one otherwise) and the others keep their lengths; with buoys the top
// buoy's cable is paid out and the anchor's lower section keeps its length. "tug" makes the
// anchor Live, its tug's fairlead that high above the water (negative) or deep. Other lines
// ("at", "result", comments) are passed over.
//
// Out, one tab-separated line a case: name, "laid" or "refused", the status text in quotes, the
// cable's length, the touchdown's distance from the fairlead (0 without one), the buoys'
// distances from the fairlead (buoy 1 first, "-" without buoys) and the computation's CPU time
// in milliseconds.
#include "zuduzuro/Anchor.h"
#include "zuduzuro/tests/CaseTable.h"
#include "zuduzuro/tests/WorkingAnchor.h"

#include "features/Dtm.h"

#include <cstdio>
#include <ctime>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace
{
const double kE = 500000.0, kN = 6000000.0; // the fairlead

// The terrain line as a grid of three equal rows about the anchor line, due east of the fairlead.
bool AttachTerrain(CDtm& dtm, CAnchor& a, const std::vector<double>& terrain)
{
    const int32_t columns = static_cast<int32_t>(terrain.size()) - 2;
    if (!workinganchor::MakeLineTerrain(dtm, terrain[0], columns, terrain[1], [&](int32_t c) {
            return static_cast<int32_t>(terrain[static_cast<size_t>(c) + 2]);
        }))
        return false;
    a.m_pDtm = &dtm;
    return true;
}

// The case as the user enters it. Returns how many buoys are in use.
int PlaceCase(CAnchor& a, const frictionless::TableCase& c)
{
    const std::vector<double> lower = c.List("lower"), chain = c.List("chain");
    int buoys = 0;
    for (; buoys < CAnchor::kBuoys && c.Has("buoy" + std::to_string(buoys + 1)); ++buoys)
    {
        const std::vector<double> buoy = c.List("buoy" + std::to_string(buoys + 1));
        BuoyDef& b = a.m_Buoys[buoys];
        b.bUseBuoy = true;
        b.PennantWireLength = buoy[0];
        b.Cable.bUseUpperSection = false;
        b.Cable.LowerWeight = buoy[1];
        b.Cable.LowerLength = buoy[2] > 0.0 ? buoy[2] : 5000.0;
    }
    const double upper = c.Number("upper");
    a.m_Cable.LowerWeight = lower.at(0);
    a.m_Cable.bUseUpperSection = buoys == 0 && upper > 0.0;
    if (buoys > 0)
    {
        a.m_Cable.LowerLength = lower.at(1);
    }
    else if (a.m_Cable.bUseUpperSection)
    {
        a.m_Cable.UpperWeight = upper;
        a.m_Cable.UpperLength = 5000.0;
        a.m_Cable.LowerLength = lower.at(1);
    }
    else
    {
        a.m_Cable.LowerLength = 5000.0;
    }
    const bool live = c.Has("tug");
    const double range = c.Number("range");
    a.m_FairleadEasting = kE;
    a.m_FairleadNorthing = kN;
    a.m_Status = live ? ANCHOR_LIVE : ANCHOR_ON_BOTTOM;
    a.m_Tension = c.Number("tension");
    a.m_WaterDepth = c.Number("water");
    a.m_FairleadLevel = c.Number("fairlead");
    a.m_WorkingDistance = c.Number("working");
    a.m_DepthAtAnchor = c.Number("anchordepth");
    a.m_GroundChain.bUseGroundChain = chain.size() == 2 && chain[1] > 0.0;
    a.m_GroundChain.GroundChainWeight = chain.size() == 2 ? chain[0] : 0.0;
    a.m_GroundChain.GroundChainLength = chain.size() == 2 ? chain[1] : 0.0;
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
    return buoys;
}

double CpuMilliseconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return 1e3 * static_cast<double>(t.tv_sec) + 1e-6 * static_cast<double>(t.tv_nsec);
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s <cases.txt>\n", argv[0]);
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in.good())
    {
        std::fprintf(stderr, "%s: cannot be read\n", argv[1]);
        return 2;
    }
    const std::vector<frictionless::TableCase> cases = frictionless::ReadCases(in);
    for (const frictionless::TableCase& c : cases)
    {
        CDtm dtm;
        CAnchor a;
        const int buoys = PlaceCase(a, c);
        if (!c.terrain.empty() && !AttachTerrain(dtm, a, c.terrain))
        {
            std::fprintf(stderr, "%s: the terrain cannot be had\n", c.values.at("name").c_str());
            return 1;
        }
        const double start = CpuMilliseconds();
        a.ComputeZuduzuro();
        const double spent = CpuMilliseconds() - start;
        const bool laid = !a.m_NoCableShape && !a.m_BuoysNotPlaced && a.m_ComputedCableLength > 0.0;
        std::string distances;
        for (int b = 0; b < buoys; ++b)
        {
            char number[32];
            std::snprintf(number, sizeof number, "%s%.3f", b ? "," : "",
                          laid ? a.m_Buoys[b].DistanceFromFairlead : 0.0);
            distances += number;
        }
        std::printf(
            "%s\t%s\t\"%s\"\t%.3f\t%.3f\t%s\t%.2f\n", c.Has("name") ? c.values.at("name").c_str() : "?",
            laid ? "laid" : "refused", a.m_StatusText.str().c_str(), a.m_ComputedCableLength,
            laid ? a.GetDistanceToTouchdown() : 0.0, distances.empty() ? "-" : distances.c_str(), spent);
    }
    std::fprintf(stderr, "%zu cases\n", cases.size());
    return 0;
}
