// The upper halves of the processor's vector registers (bits 128 and up of YMM0-15 and ZMM0-15)
// as the program's own code needs them: unused.
//
// Code built for baseline x86-64 is SSE code, and glibc's libm runs AVX and FMA versions of its
// functions beside it. While earlier code has left the upper halves in use, Intel processors make
// every SSE instruction wait on them, or save and restore them at each switch between SSE and AVX
// code: numeric code runs several times slower for as long as the state stays so. Qt 6.4 leaves
// it so: its AVX2 raster fills (every widget background, every image fill) and its VAES hashing
// of string keys (the plugin look-up of the application's start, the style's pixmap cache, the
// font fallbacks) return without VZEROUPPER. The AMD processor measured tracks each register
// apart: there the state clears itself once those registers are rewritten, and the cost shows
// only where they are not.
//
// The platform clears it at the process start, before every event, at every thread's start and
// before every window's paint handler. Numeric work that follows drawing within one handler (a
// curve worked out after the pane's fill, a computation after the start-up's windows) clears it
// itself, where it begins.
#pragma once

#include "platform/core/WinTypes.h"

// Marks the upper halves unused (VZEROUPPER) where the processor has AVX, leaving the lower 128
// bits that SSE code uses as they are; does nothing on other processors. Costs about a cycle.
PLATFORM_API void AfxClearUpperVectorState();

// Clears the upper halves now and before every event delivered on the application object's
// thread, for as long as that application object lives, so that a handler's numeric work never
// starts behind the paint or the hashing of an earlier event. Installs once per application
// object; later calls only clear. AfxInitProcess calls it.
PLATFORM_API void AfxKeepUpperVectorStateClear();

// Reads whether the upper halves are in use (XGETBV with ECX=1: the AVX state and the upper
// halves of ZMM0-15), where the processor reports it. FALSE when it cannot be read, inUse then
// left as it was.
PLATFORM_API BOOL AfxReadUpperVectorState(bool& inUse);
