/*
 * Paints a picture inside the control's frame on each paint: the named bitmap file when it loads,
 * otherwise the bitmap resource. DrawPicture does the work and can also be called with another
 * device context.
 */
#include "acoustic/selectors/BMPStatic.h"

#include "platform/ui/Dc.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/LoadImage.h"
#include "platform/ui/WindowDc.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CBMPStatic, CStatic)

BEGIN_MESSAGE_MAP(CBMPStatic, CStatic)
ON_WM_PAINT()
END_MESSAGE_MAP()

void CBMPStatic::OnPaint()
{
    CPaintDC dc(this);
    DrawPicture(dc);
}

bool CBMPStatic::DrawPicture(CDC& dc)
{
    CRect inner;
    GetClientRect(&inner);
    // The frame width comes off each side: a 100 by 80 client with 3-pixel frame metrics leaves 94
    // by 74, starting at (3, 3).
    inner.DeflateRect(GetSystemMetrics(SM_CXFIXEDFRAME), GetSystemMetrics(SM_CYFIXEDFRAME));
    if (inner.Width() <= 0 || inner.Height() <= 0)
        return false;
    CDC memory;
    if (!memory.CreateCompatibleDC(&dc))
        return false;

    if (!m_Path.IsEmpty())
    {
        // Never larger than the area: a bigger picture (or a header claiming one) is refused
        // before it takes any memory, and the resource stands in for it.
        if (HANDLE loaded = LoadImage(nullptr, m_Path, IMAGE_BITMAP, inner.Width(), inner.Height(), LR_LOADFROMFILE))
        {
            CBitmap picture;
            picture.Attach(loaded);
            BITMAP bm{};
            picture.GetBitmap(&bm);
            CBitmap* old = memory.SelectObject(&picture);
            // Only the part that fits is copied, at the bitmap's own size from its top-left
            // corner.
            dc.BitBlt(inner.left, inner.top, std::min<int>(inner.Width(), bm.bmWidth),
                      std::min<int>(inner.Height(), bm.bmHeight), &memory, 0, 0, SRCCOPY);
            // The old bitmap is selected back before picture is destroyed, since a bitmap still
            // selected into a DC cannot be deleted.
            memory.SelectObject(old);
            return true;
        }
    }
    if (m_BitmapID != 0)
    {
        CBitmap picture;
        if (picture.LoadBitmap(static_cast<UINT>(m_BitmapID)))
        {
            BITMAP bm{};
            picture.GetBitmap(&bm);
            CBitmap* old = memory.SelectObject(&picture);
            // The resource is stretched from its full size over the whole inner area.
            dc.StretchBlt(inner.left, inner.top, inner.Width(), inner.Height(), &memory, 0, 0, bm.bmWidth,
                          bm.bmHeight, SRCCOPY);
            memory.SelectObject(old);
            return true;
        }
    }
    return false;
}
