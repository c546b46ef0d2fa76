// How the Acoustic frame makes its own docking panes: 200 x 200 with a gripper, docked on the
// right (border on the left), several may float together, regular tabs, and the default
// float, close, resize and auto-hide behaviour.
#pragma once

#include "platform/ui/DockablePane.h"

class CImageList;
class CMyListCtrl;
class CBrush;
class CDC;

// Creates `pane` as a child of `pFrame` with its title and control id; FALSE when the window
// cannot be made.
BOOL CreateFramePane(CDockablePane& pane, CWnd* pFrame, const char* title, UINT nID);

// The look of the frame's data lists, set as they are made: grid lines and full-row select
// (with `extendedStyle` besides), black on 0xD6D6D6 by day in the grey scheme.
void SetDataListLook(CMyListCtrl& list, DWORD extendedStyle);

// A dialog's field refused at its last check, painted white on red: `pDC`'s colours set (when
// given) and `refusedBrush` (a solid red brush) as the answer to the colour query.
HBRUSH PaintRefusedField(CDC* pDC, CBrush& refusedBrush);

// The six 16 x 16 station icons of the network lists, white transparent. The list is left
// empty when the picture cannot be had.
void LoadStationIcons(CImageList& images);
