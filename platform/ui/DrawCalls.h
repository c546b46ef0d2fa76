// How many drawing calls the process's device contexts have carried out so far. A draw's cost
// told by a count, not a clock: a plot that draws a screenful of lines and one that loops over a
// million lines nobody can tell apart differ here by orders, on a quiet machine or a busy one.
#pragma once

unsigned long long DrawCallsSoFar();
