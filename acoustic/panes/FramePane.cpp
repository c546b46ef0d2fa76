/*
 * Helpers the Acoustic frame's panes use as they are made. They create a docking pane with fixed
 * styles, give a data list its colours, paint a refused dialog field, and load the station icon
 * strip.
 */
#include "acoustic/panes/FramePane.h"

#include "acoustic/AcousticResources.h"
#include "foundation/MyListCtrl.h"
#include "outside/panes/PropertyGridColours.h"
#include "platform/ui/Dc.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/ImageList.h"

namespace
{
constexpr DWORD kPaneStyle = 0x56004140;
constexpr DWORD kTabbedStyle = 0x20;
constexpr DWORD kBehaviour = 0xF;
} // namespace

BOOL CreateFramePane(CDockablePane& pane, CWnd* pFrame, const char* title, UINT nID)
{
    // Every pane starts at a 200 x 200 rect. The three constants go in as the style, tabbed style
    // and behaviour arguments, and the last argument is null.
    return pane.Create(title, pFrame, CRect(0, 0, 200, 200), TRUE, nID, kPaneStyle, kTabbedStyle, kBehaviour,
                       nullptr);
}

void SetDataListLook(CMyListCtrl& list, DWORD extendedStyle)
{
    // The flags are ORed onto the current extended style, so flags set earlier survive.
    list.SetExtendedStyle(list.GetExtendedStyle() | LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT | extendedStyle);
    list.m_bNight = false;
    list.SetColourScheme(1);
    list.SetBkColor(0xD6D6D6);
    list.SetTextBkColor(0xD6D6D6);
    list.SetTextColor(0x000000);
    list.m_HighlightBackColour = 0x555555;
    list.m_HighlightTextColour = 0xEBEBEB;
}

HBRUSH PaintRefusedField(CDC* pDC, CBrush& refusedBrush)
{
    if (pDC)
    {
        pDC->SetTextColor(PANES_WARNING_TEXT);
        pDC->SetBkColor(PANES_WARNING_BACK);
    }
    // The brush handle is returned even when `pDC` is null, so the caller can still answer the
    // colour query.
    return static_cast<HBRUSH>(refusedBrush.GetSafeHandle());
}

void LoadStationIcons(CImageList& images)
{
    // The panes holding the icons are built before anything else could register them.
    RegisterAcousticResources();
    // An image list that already exists is reused as it is. A new one is 16 x 16 and masked,
    // starts with room for 6 images and grows by 1.
    if (!images.GetSafeHandle() && !images.Create(16, 16, ILC_MASK, 6, 1))
        return;
    CBitmap bitmap;
    if (bitmap.LoadBitmap(IDB_ACOUSTIC_STATIONS))
        images.Add(&bitmap, RGB(0xFF, 0xFF, 0xFF));
}
