// The walk along the make-up from support 2 under one horizontal tension, hanging and over the laid
// seabed (WalkDef, CWalker, Walk). Inside the cable solver only; the map is in Detail.h.
#pragma once

#include "zuduzuro/cablechain/Detail.h"
#include "zuduzuro/cablechain/LaidCable.h"

#include "zuduzuro/CableChain.h"

#include <vector>

namespace cablechain
{
namespace detail
{
// The make-up walked from support 2: each section in turn, with an optional stretch lying on
// the seabed where the cable first comes down parallel to it (there it touches the seabed), or
// from support 2 where that stands on the seabed.
struct WalkDef
{
    const MakeUpDef* MakeUp = nullptr;
    // Support 2 stands on the seabed the cable was laid over; null: on a plane through 0.
    const CLaidCable* Laid = nullptr;
    double Slope = 0.0; // of that plane, rising towards support 1 (m per m)
    double H = 0.0;
    double Height2 = 0.0;
    double V2 = 0.0;
    double Lie = -1.0;            // metres lying (and crests passed); below 0: none
    double Distance = -1.0;       // walk this far horizontally; below 0: the whole make-up
    std::vector<StretchDef>* Record = nullptr; // when given, the stretches walked, in the walk's own terms

    // Results.
    StateDef End;
    double Arc = 0.0;
    bool bBottom = false; // came down parallel to the seabed: the lowest point, or the touchdown
    StateDef Bottom;
    double BottomArc = 0.0;
    double LiftX = 0.0, LiftArc = 0.0;           // where the lying stretch ends
    double Lain = -1.0;                          // over a seabed laid on: the cable lying on it
    double WeighedBefore = 0.0, ArcBefore = 0.0; // w·length and length from support 2 to the bottom
    double WeighedAfter = 0.0, ArcAfter = 0.0;   // ... from the bottom or lift-off to the end
    bool bRunaway = false;
};

void Walk(WalkDef& walk);
} // namespace detail
} // namespace cablechain
