// Runs the test thread's event loop so that posted messages, timers and paints arrive.
#pragma once

#include <functional>

// A few passes over the events waiting now.
void Pump();
// Runs events until `done` holds; false when `timeoutMs` passes first. The time-out is a
// ceiling for what never comes, generous enough for a loaded machine: the wait ends as soon as
// `done` holds. Sleeps a millisecond a pass, to leave the processor to the reader threads a test
// waits for.
bool PumpUntil(const std::function<bool()>& done, int timeoutMs = 60000);
// Runs events for `ms` milliseconds, and for at least ten passes however long they take.
void PumpFor(int ms);
