// The host's reading of a barge's anchor spread, a comma-separated table with a heading line
// and one anchor a line: name, status (1 on deck, 2 running, 3 laid), the anchor's easting and
// northing, the radius of the circle round it (metres, 0 for none), the fairlead's easting and
// northing, the easting and northing where the cable leaves the barge's side, and the easting
// and northing where the cable touches down (both 0 when it does not). Grid metres throughout.
#pragma once

#include "platform/core/String.h"

class CAnchorPattern;

// Reads the file at the Windows path `path` into `anchors` (its anchors replaced). The cable
// of an anchor off the deck runs from the barge's side by its touchdown point to the anchor;
// an anchor on deck has no position, and its cable the one segment from the fairlead to the
// side. Lines with a status out of range or a missing number are left out. False when there is
// no file or it was refused (`refusal` says why, naming the file and the line; empty for a
// missing file); the anchors are then as they were.
bool ReadAnchorSpread(const char* path, CAnchorPattern& anchors, CString& refusal);
