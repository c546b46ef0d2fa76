/*
 * Provides the graph tests' drawing surface: a memory DC with its own bitmap, filled with a ground
 * colour, and the graph engine's default label font selected. The font's average character width
 * and line height become the tests' layout units a and h. The constructor selects bitmap then font
 * and keeps the objects they replaced, and the destructor puts those back in reverse order. Each
 * pixel probe works on a fresh QImage of the bitmap, so it sees everything drawn up to that call.
 * Points builds a series' data array from a brace list.
 */
#include "calibration/ui/tests/GraphCanvas.h"

#include "calibration/ui/GraphLabelFormat.h"
#include "platform/ui/Colour.h"

#include <QDir>

#ifndef SUITE_VISUAL_DIR
#define SUITE_VISUAL_DIR "visual/acoustic"
#endif

CXYArray Points(std::initializer_list<tagXY> points)
{
    CXYArray a;
    for (const tagXY& p : points)
        a.Add(p);
    return a;
}

GraphCanvas::GraphCanvas(int width, int height, COLORREF ground)
{
    dc.CreateCompatibleDC(nullptr);
    m_Bitmap.CreateCompatibleBitmap(&dc, width, height);
    m_OldBitmap = dc.SelectObject(&m_Bitmap);
    // Filling first means untouched pixels read as the ground colour, which probes compare
    // against.
    dc.FillSolidRect(0, 0, width, height, ground);
    CGraphLabelFormat defaults;
    font.CreateFontIndirect(&CGraphLabelFormat::defaultLabelFont);
    m_OldFont = dc.SelectObject(&font);
    TEXTMETRIC tm{};
    dc.GetTextMetrics(&tm);
    // These are taken from the selected label font, so they match what the graph measures when it
    // lays out text.
    a = tm.tmAveCharWidth;
    h = tm.tmHeight;
}

GraphCanvas::~GraphCanvas()
{
    // The original objects go back into the DC before m_Bitmap and font are destroyed along with
    // the other members.
    if (m_OldFont)
        dc.SelectObject(m_OldFont);
    if (m_OldBitmap)
        dc.SelectObject(m_OldBitmap);
}

QImage GraphCanvas::Image() const
{
    return m_Bitmap.ToImage();
}

COLORREF GraphCanvas::At(int x, int y) const
{
    const QImage image = Image();
    // Out-of-range coordinates return CLR_INVALID instead of reading outside the image.
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height())
        return CLR_INVALID;
    return ColorRefFromQRgb(image.pixel(x, y));
}

int GraphCanvas::Count(const QRect& box, COLORREF colour) const
{
    const QImage image = Image();
    int n = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            if (image.rect().contains(x, y) && ColorRefFromQRgb(image.pixel(x, y)) == colour)
                ++n;
    return n;
}

int GraphCanvas::CountOther(const QRect& box, COLORREF colour) const
{
    const QImage image = Image();
    int n = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            if (image.rect().contains(x, y) && ColorRefFromQRgb(image.pixel(x, y)) != colour)
                ++n;
    return n;
}

QRect GraphCanvas::Bounds(COLORREF colour) const
{
    const QImage image = Image();
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (ColorRefFromQRgb(image.pixel(x, y)) == colour)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

bool GraphCanvas::Save(const char* name) const
{
    // The folder is created first. The call returns false if either the folder or the file cannot
    // be written.
    return QDir().mkpath(SUITE_VISUAL_DIR) &&
           Image().save(QString(SUITE_VISUAL_DIR) + "/" + name + ".png", "PNG");
}
