// The height a docked pane asks of its column when it is brought up for work. It is a wish,
// never a minimum: the program docks all its panes in one column, and minimums held there add
// up past the frame's height, so the frame grows off the screen and the panes below the fold
// never show.
#pragma once

#include <initializer_list>
#include <vector>

class CDockablePane;

// The pane asks for `height` pixels of its dock (title bar included) when brought up for work;
// a pane that asks nothing gets room for a grid of about a dozen rows.
void SetRoomForWork(CDockablePane& pane, int height);
// The docked panes shorter than their wish take it from the rest of their column, all in one
// step so that one does not take it back from another. Floating panes and panes without a dock
// are left as they are.
void GiveRoomForWork(std::initializer_list<CDockablePane*> panes);
// The column of the `own` panes (those of the mode at work, the most wanted first) laid out for
// that work: the own panes in turn get the height at which their grids show every row and their
// lists their first rows (ten, or all when fewer); the column's other panes then get what they
// ask for, down to their title bar where there is no room; what is left goes to the own lists
// with rows below the fold, else to the last own pane. Nothing happens without an own pane
// docked and shown.
void FitColumnToWork(const std::vector<CDockablePane*>& own);
