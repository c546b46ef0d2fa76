/*
 * Loads a picture file and draws it in a view at its physical size on the screen. LoadPicture
 * converts the picture's size from its resolution into hundredths of a millimetre, then into
 * screen pixels at the display's dots per inch. Render scales that size by m_Zoom, places it at
 * m_OffsetX/m_OffsetY and shrinks it evenly when it does not fit. Render fills the background
 * itself, so the erase step is skipped.
 */
#include "zuduzuro/ui/ImageView.h"

#include "platform/core/Path.h"
#include "platform/ui/Dc.h"
#include "platform/ui/WindowDc.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

IMPLEMENT_DYNCREATE(CImageView, CView)
BEGIN_MESSAGE_MAP(CImageView, CView)
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CImageView::CImageView() = default;

CImageView::~CImageView() = default;

CSize CImageView::PixelSize(int himetricWidth, int himetricHeight, int dotsPerInch)
{
    // Hundredths of a millimetre to pixels, 2540 to the inch, rounded to nearest; the 64-bit
    // product cannot overflow. For example 1000 at 96 dpi gives (96000 + 1270) / 2540 = 38.
    const int64_t width = (int64_t(himetricWidth) * dotsPerInch + 1270) / 2540;
    const int64_t height = (int64_t(himetricHeight) * dotsPerInch + 1270) / 2540;
    return CSize(static_cast<int>(width), static_cast<int>(height));
}

bool CImageView::LoadPicture(const char* path)
{
    QImage picture;
    if (!path || !picture.load(LinuxPathFromWindows(path)))
    {
        // A failed load clears the picture and the size, so the view then draws only white.
        m_Picture = QImage();
        m_Size = CSize(0, 0);
        return false;
    }
    m_Picture = picture;
    // A picture keeps its physical size; one without a resolution counts as 96 dots per inch.
    const double dotsPerMetreX = picture.dotsPerMeterX() > 0 ? picture.dotsPerMeterX() : 96 / 0.0254;
    const double dotsPerMetreY = picture.dotsPerMeterY() > 0 ? picture.dotsPerMeterY() : 96 / 0.0254;
    // One metre is 100000 hundredths of a millimetre: 96 pixels at 96 dpi (about 3779.5 dots per
    // metre) give 2540, which PixelSize turns back into 96 pixels on a 96 dpi screen.
    const int himetricWidth = static_cast<int>(std::lround(picture.width() * 100000.0 / dotsPerMetreX));
    const int himetricHeight = static_cast<int>(std::lround(picture.height() * 100000.0 / dotsPerMetreY));
    CClientDC screen(nullptr);
    const int dpi = screen.GetDeviceCaps(LOGPIXELSX) > 0 ? screen.GetDeviceCaps(LOGPIXELSX) : 96;
    m_Size = PixelSize(himetricWidth, himetricHeight, dpi);
    return true;
}

void CImageView::Render(CDC* dc, const CRect& client)
{
    dc->FillSolidRect(&client, 0xFFFFFF);
    if (m_Picture.isNull())
        return;
    QPainter* painter = dc->GetPainter();
    if (!painter)
        return;
    double width = m_Size.cx * m_Zoom, height = m_Size.cy * m_Zoom;
    if (width <= 0.0 || height <= 0.0)
        return;
    // A pane narrower or lower than the picture shows all of it, smaller and in its own
    // proportions: cut at the pane's edge it would lose the levels it is there to show.
    const double room = std::min((client.Width() - m_OffsetX) / width, (client.Height() - m_OffsetY) / height);
    // For example, a 400-pixel-wide picture in a 200-pixel-wide pane with no offset gives room 0.5
    // and is drawn at half its width and height. A room below zero, from an offset past the pane's
    // edge, draws the picture at zero size.
    if (room < 1.0)
    {
        width *= std::max(room, 0.0);
        height *= std::max(room, 0.0);
    }
    const bool smooth = painter->testRenderHint(QPainter::SmoothPixmapTransform);
    // Smoothing is turned on only for this draw; the painter's earlier setting is put back
    // afterwards.
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter->drawImage(QRectF(client.left + m_OffsetX, client.top + m_OffsetY, width, height), m_Picture);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, smooth);
}

void CImageView::OnDraw(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    Render(pDC, client);
}

BOOL CImageView::OnEraseBkgnd(CDC*)
{
    // Render paints the whole client area white, so erasing the background would only repeat it.
    return TRUE;
}
