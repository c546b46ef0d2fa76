// The height a docked pane asks of its column when it is brought up for work. It is a wish,
// never a minimum: the program docks all its panes in one column, and minimums held there add
// up past the frame's height, so the frame grows off the screen and the panes below the fold
// never show.
#pragma once

#include <initializer_list>

class CDockablePane;

// The pane asks for `height` pixels of its dock (title bar included) when brought up for work;
// a pane that asks nothing gets room for a grid of about a dozen rows.
void SetRoomForWork(CDockablePane& pane, int height);
// The docked panes shorter than their wish take it from the rest of their column, all in one
// step so that one does not take it back from another. Floating panes and panes without a dock
// are left as they are.
void GiveRoomForWork(std::initializer_list<CDockablePane*> panes);
