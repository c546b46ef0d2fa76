// What no tide data file holds. A value read from the yearly files beyond these is damage, not
// data: the readers stop at its record and say so, rather than hand the prediction an
// amplitude of 1e150 m, whose powers come out as infinities and NaNs on the curve.
//
// Each is far wider than the real world asks: phases lie within one turn, the largest tidal
// constituent anywhere is about 6 m, node factors stay within a few tenths of 1, and time
// zones run from -12:00 to +14:00.
#pragma once

namespace tidelimit
{
constexpr double kAngle = 720.0;      // degrees either way: arguments, phase lags, shallow-water phases
constexpr double kPosition = 360.0;   // degrees either way: a port's two angles
constexpr double kAmplitude = 50.0;   // m either way: constituent amplitudes
constexpr double kHeight = 100.0;     // m either way: Table VI, seasonal and default corrections
constexpr double kShallowFactor = 100.0; // the shallow-water factors f4 and f6, either way
constexpr double kNodeFactor = 10.0;  // a day's factor lies above 0 and up to this
constexpr int kZoneHours = 14;        // a port's time zone, either way of UT
} // namespace tidelimit
