// Figures as FormatFigure (String.h) prints them, for the two shapes the programs print besides
// a format of their own: a count of decimals chosen at run time, and an angle of a whole turn.
#pragma once

#include "platform/core/String.h"

// `value` with `decimals` places as "%.*f" prints it (a negative count as printf takes it: six),
// never a minus sign before nothing but zeros.
PLATFORM_API CString FormatDecimals(double value, int decimals);

// An angle in degrees in [0, 360) printed by `format` as FormatFigure does, where one a hair
// short of a whole turn, which the format would round up to 360, shows as the 0 it is a hair
// away from: a noise-sized turn falls either side of 0 by the last bit.
PLATFORM_API CString FormatTurnFigure(const char* format, double degrees);
