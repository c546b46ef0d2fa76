// What a Qt fill or hash leaves of the processor's vector state, made on purpose: a test of
// code that must start clear (platform/core/VectorState.h) needs the dirt it clears.
#pragma once

// Puts the upper half of YMM15 in use where the processor has AVX; does nothing elsewhere.
// YMM15 is one that the code between here and a handler has no reason to rewrite, so that the
// state stays in use on processors that clear it register by register.
void LeaveUpperVectorStateInUse();
