// What the anchor computation's flow (AnchorCompute.cpp) and its cable sections
// (AnchorSections.cpp) share. Not for use elsewhere.
//
// Where the anchor's cable leaves the answer open, these are the choices made:
// - A weightless buoy cable between two buoys is a straight line from the nearer buoy's pennant
//   end to the farther one's, over the buoys' own spacing (the difference of their distances
//   from the fairlead), then capped by the seabed. The buoys' spacing is what placed them, so
//   the line meets both pennants.
// - Hanging on pennant with the pennant straight down (no offset): a point beyond the pennant's
//   foot takes the drop, since the tug stands above the foot.
// - Recovered to deck: the cable on deck comes off the deck end, which is the anchor end of the
//   cable: the ground chain first, then the lower section, then the upper one. Every make-up
//   being recovered is solved so, and buoy 1 is placed by that solve's span.
#pragma once

#include "zuduzuro/Anchor.h"
#include "zuduzuro/CableChain.h"

#include <limits>

namespace anchordetail
{
// How a Live anchor hanging on its pennant hangs below the tug.
struct PennantDropDef
{
    double Drop;   // depth of the pennant's foot below the tug's point (m)
    double Offset; // horizontal run of the pennant from its foot to the tug (m), 0 straight down
    // False where the tension less the pennant's weight over the depth is below nothing: no
    // tension would be left to hold the cable out to the pennant's foot.
    bool bHeld = true;
};

// The pennant of a Live anchor in mode 1 in water `depth` m deep (PennantDepth).
PennantDropDef PennantDrop(const CAnchor& anchor, double depth);

// The depth of water the tug's pennant hangs in (m): the seabed's under the tug, `fallback` where
// the seabed profile holds none there. Not the deepest along the line: a trench or a hole the
// cable passes far above holds up no part of the pennant.
double PennantDepth(const CAnchor& anchor, double fallback);

// The anchor's cable still out while it is recovered to the tug's deck: the make-up from the
// tug (the anchor end) with the cable on deck taken off it, and the length out (m). `lineOnly`
// is set when all that is out is a weightless upper line.
cablechain::MakeUpDef RecoveredMakeUp(const CAnchor& anchor, double& out, bool& lineOnly);

// The cable of an anchor with buoys, as SolveBuoyedCable finds it for the buoys in use.
struct BuoyedCableDef
{
    bool bPlaced = false;
    const char* Why = ""; // the status text where the buoys cannot stand between fairlead and anchor
    // The horizontal tension (kgf) at the top buoy, where the fairlead section leaves it, and at
    // buoy 1, where the section to the anchor or the tug takes it: one through every buoy (a
    // buoy pulls only up), it changes where a section lies on a slope or bends over a crest.
    double Horizontal = 0.0;
    double AnchorHorizontal = 0.0;
    // Each buoy's distance from the fairlead.
    double Distance[CAnchor::kBuoys] = {};
    // The fairlead to the top buoy, paid out from the barge, its heights measured up from depth
    // FairleadBase.
    cablechain::ChainSolutionDef Fairlead;
    double FairleadBase = 0.0;
    // [0] buoy 1 to the anchor or the tug; [b] buoy b + 1 to buoy b: support 1 at the buoy on the
    // fairlead side, the heights of each measured up from depth Base[b].
    cablechain::ChainSolutionDef Section[CAnchor::kBuoys];
    double Base[CAnchor::kBuoys] = {};
    double Tail = 0.0; // Live on its pennant: the pennant's run from the section's end to the tug
    double Line = 0.0; // Live recovered with only the line out: its straight run, with no Section[0]
    // What the search for the buoys cost: for every section solved, the points of the seabed it
    // was solved over (one without a terrain).
    long long Work = 0;
};

// Places the buoys in use along the line with the cable they hold up (the horizontal tension
// carried through every buoy): of every layout in which each buoy lifts the cable, the one of
// least horizontal tension at the anchor (or the tug). Not placed, with Why, where every layout
// needs a buoy to pull down, where the sections would pass the range with the top buoy at the
// fairlead, or where no layout makes up the range.
BuoyedCableDef SolveBuoyedCable(const CAnchor& anchor);

// The seabed from the anchor back towards the fairlead, as the cable down to an anchor on it is
// solved over it: the points of `profile` (the anchor's seabed profile or its outline) at
// distances from the anchor, heights up from the seabed at the anchor, which `anchorDepth` takes
// (`fallback` where the profile holds none). Points without a depth are left out: the seabed
// around them serves. A cable of fixed length reaches no further out than its length, `reach`:
// the seabed ends at the first point at or past it.
cablechain::SeabedDef SeabedFromAnchor(const CAnchor& anchor, const CProfile& profile, double fallback,
                                       double& anchorDepth,
                                       double reach = std::numeric_limits<double>::infinity());

// The seabed under a section from its far support `from` m from the fairlead towards its near
// one `to` m from it, from `profile` (the anchor's seabed profile or its outline): distances from
// the far support, heights up from `base` (its depth there, `fallback` where the profile holds
// none). Points without a depth are left out; as SeabedFromAnchor, the seabed ends at `reach`.
cablechain::SeabedDef SeabedUnder(const CProfile& profile, double from, double to, double fallback,
                                  double& base, double reach = std::numeric_limits<double>::infinity());

// The horizontal span of the recovered cable from `support1` (a level) to the surface over
// reference depth `reference` (m): its straight run when only the line is out.
double RecoveredSpan(const CAnchor& anchor, double reference, double support1);
} // namespace anchordetail
