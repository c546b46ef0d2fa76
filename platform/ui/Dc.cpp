// CDC: creation, objects, state, mapping, clipping, device capabilities and printing.
#include "platform/ui/Dc.h"

#include "platform/core/Path.h"
#include "platform/ui/Colour.h"
#include "platform/ui/DrawCalls.h"
#include "platform/ui/GdiPrivate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>

#include <atomic>
#include <cmath>
#include <cstring>
#include <unordered_set>

// Implements the device-context layer on top of Qt. It wraps a painter, printer, image or paint
// device in a registered HDC__ handle, and CDC objects and the Win32-style free functions drive
// that handle. Each handle made by NewDc enters a live set guarded by a mutex, and every public
// method checks that set before touching the handle, so stale handles fail softly. The attributes
// in `a` (selected objects, colours, modes, mapping, clip) are plain state; drawing code passes
// through Sync, which pushes the base transform and, when flagged dirty, the combined clip onto
// the painter. Memory contexts restart their own painter whenever their bitmap changes. Printing
// runs StartDoc, then pairs of StartPage and EndPage, then EndDoc or AbortDoc, writing to a
// ".partial" file that is renamed only when the document ends whole.
IMPLEMENT_DYNCREATE(CDC, CObject)

namespace
{
// Every drawing call passes Sync on its way to the painter.
std::atomic<unsigned long long> g_DrawCalls{0};

std::mutex& DcMutex()
{
    // Allocated once and never deleted, so the mutex outlives every static object and still works
    // if a context is destroyed during program exit.
    static auto* mutex = new std::mutex;
    return *mutex;
}

// Handles made by NewDc and not yet destroyed. IsLive tests membership, so a deleted or foreign
// handle is refused without being dereferenced.
std::unordered_set<HDC>& LiveDcs()
{
    static auto* live = new std::unordered_set<HDC>;
    return *live;
}

// Wrappers made by FromHandle and FromPainter. They are owned here until DeleteTempMap deletes
// them; access is guarded by DcMutex.
std::vector<CDC*>& TemporaryDcs()
{
    static auto* temporaries = new std::vector<CDC*>;
    return *temporaries;
}

// A null handle is never live. The lock covers only the lookup, so the answer holds for the caller
// only while no other thread destroys the handle.
bool IsLive(HDC d)
{
    std::lock_guard<std::mutex> lock(DcMutex());
    return d && LiveDcs().count(d);
}

// What tests fix about the screen; 0 = as the screen reports.
double g_pixelsPerMillimetre = 0;
// The overrides apply only when both width and height are positive; otherwise ScreenSize falls
// back to the screen.
int g_screenWidth = 0;
int g_screenHeight = 0;
int g_logPixels = 0;

// Returns null when the application object is missing or is not a QGuiApplication, because
// primaryScreen needs a GUI application.
QScreen* PrimaryScreen()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::primaryScreen()
                                                                        : nullptr;
}

// Precedence: the size fixed through SetScreenSize, then the primary screen, then 1024 by 768 when
// there is no screen at all.
QSize ScreenSize()
{
    if (g_screenWidth > 0 && g_screenHeight > 0)
        return QSize(g_screenWidth, g_screenHeight);
    if (QScreen* screen = PrimaryScreen())
        return screen->size();
    return QSize(1024, 768);
}

// Millimetres of the screen; 0 when it reports none.
QSizeF ScreenMillimetres()
{
    // With a fixed 4 pixels per millimetre and a 1024 by 768 screen this gives 256 by 192
    // millimetres; without an override it takes the screen's reported physical size.
    const QSize pixels = ScreenSize();
    if (g_pixelsPerMillimetre > 0)
        return QSizeF(pixels.width() / g_pixelsPerMillimetre, pixels.height() / g_pixelsPerMillimetre);
    if (QScreen* screen = PrimaryScreen())
        return screen->physicalSize();
    return QSizeF(0, 0);
}

GdiHandle* StockOf(int index)
{
    return Gdi::Stock(index);
}

// Selected objects hold a reference each.
void TakeRefs(const DcAttributes& a)
{
    // Used by SaveDC, so that a saved copy of the attributes keeps its own reference on every
    // object it names, independent of later selections.
    Gdi::AddRef(a.pen);
    Gdi::AddRef(a.brush);
    Gdi::AddRef(a.font);
    Gdi::AddRef(a.bitmap);
    Gdi::AddRef(a.palette);
}

// Releases one reference per slot and clears the slots, so these attributes cannot release the
// same objects a second time.
void DropRefs(DcAttributes& a)
{
    Gdi::Release(a.pen);
    Gdi::Release(a.brush);
    Gdi::Release(a.font);
    Gdi::Release(a.bitmap);
    Gdi::Release(a.palette);
    a.pen = a.brush = a.font = a.bitmap = a.palette = nullptr;
}

// A new handle starts with the stock pen, brush, font and palette; only memory contexts also get
// the stock bitmap, so the bitmap slot stays empty for every other kind.
HDC NewDc(HDC__::Kind kind)
{
    auto* d = new HDC__;
    d->kind = kind;
    d->a.pen = StockOf(BLACK_PEN);
    d->a.brush = StockOf(WHITE_BRUSH);
    d->a.font = StockOf(SYSTEM_FONT);
    d->a.palette = StockOf(DEFAULT_PALETTE);
    if (kind == HDC__::Memory)
        d->a.bitmap = StockOf(Gdi::STOCK_BITMAP);
    // The one-pixel white image is the scratch surface of a memory context without a usable
    // bitmap, the painting target of display contexts and the metrics device of last resort.
    d->infoImage = QImage(1, 1, QImage::Format_RGB32);
    d->infoImage.fill(Qt::white);
    // Registration comes last, so no other thread can see the handle before its fields are set.
    std::lock_guard<std::mutex> lock(DcMutex());
    LiveDcs().insert(d);
    return d;
}

// Only a painter this context created is ended. A Painter-kind context keeps its borrowed painter
// pointer, while every other kind clears it because it pointed at the painter just freed.
void EndOwnPainter(HDC d)
{
    if (d->ownPainter)
    {
        if (d->ownPainter->isActive())
            d->ownPainter->end();
        d->ownPainter.reset();
    }
    if (d->kind != HDC__::Painter)
        d->painter = nullptr;
}

// The image a memory context paints on: its bitmap's, or a scratch pixel while it holds the
// shared default bitmap (or a bitmap that another context has selected).
QImage* MemorySurface(HDC d)
{
    // A bitmap selected into another context is not painted here; this context falls back to its
    // scratch pixel rather than share the image.
    GdiHandle* bitmap = d->a.bitmap;
    if (!bitmap || bitmap->stock || (bitmap->selectedIn && bitmap->selectedIn != d))
        return &d->infoImage;
    return &bitmap->image;
}

// The old painter must end first, because a QImage accepts only one active painter and begin would
// fail otherwise.
void StartMemoryPainter(HDC d)
{
    EndOwnPainter(d);
    QImage* surface = MemorySurface(d);
    // Monochrome is taken from the selected bitmap's depth; it changes how Pixel maps colours and
    // turns off text antialiasing in InitPainter.
    d->monochrome = d->a.bitmap && d->a.bitmap->bitsPixel == 1;
    d->device = surface;
    d->ownPainter = std::make_unique<QPainter>();
    if (d->ownPainter->begin(surface))
    {
        d->painter = d->ownPainter.get();
        DcImpl::InitPainter(d);
    }
    else
    {
        // If begin fails, painter stays null, so Ready returns false and drawing on this context
        // is skipped rather than crashing.
        d->ownPainter.reset();
        d->painter = nullptr;
    }
}

// Does nothing unless a document was started. It abandons the printer job, ends the painter and
// deletes the half-written output file.
void AbortPrinting(HDC d)
{
    if (!d->docStarted)
        return;
    if (d->printer && d->ownPainter)
        d->printer->abort();
    EndOwnPainter(d);
    // The ".partial" file is removed so an aborted document never leaves output behind under
    // either name.
    if (!d->partialPath.isEmpty())
        QFile::remove(d->partialPath);
    d->partialPath.clear();
    d->docStarted = false;
    d->pageOpen = false;
}

// Destruction order: leave the live set, stop printing, hand back the borrowed painter's state,
// end the own painter, give up bitmap selections, drop references, then detach wrappers.
void DestroyDc(HDC d)
{
    {
        std::lock_guard<std::mutex> lock(DcMutex());
        // Erasing under the lock decides who destroys the handle: a second call finds nothing to
        // erase and returns, so a handle is never destroyed twice.
        if (!LiveDcs().erase(d))
            return;
    }
    AbortPrinting(d);
    // Undoes the save that NewPainterDc made on a borrowed painter, provided that painter is still
    // active.
    if (d->kind == HDC__::Painter && d->restorePainter && d->painter && d->painter->isActive())
        d->painter->restore();
    EndOwnPainter(d);
    {
        // Every bitmap that names this context as its holder, current or saved, is released so it
        // can be selected elsewhere.
        std::lock_guard<std::mutex> lock(Gdi::Mutex());
        if (d->a.bitmap && d->a.bitmap->selectedIn == d)
            d->a.bitmap->selectedIn = nullptr;
        for (DcAttributes& saved : d->saved)
            if (saved.bitmap && saved.bitmap->selectedIn == d)
                saved.bitmap->selectedIn = nullptr;
    }
    DropRefs(d->a);
    for (DcAttributes& saved : d->saved)
        DropRefs(saved);
    // Objects still wrapping the context are left without a handle rather than dangling.
    for (CDC* dc : {d->temporary, d->wrapper})
        if (dc)
            dc->m_hDC = dc->m_hAttribDC = nullptr;
    // The wrapper CDC objects are not deleted; they keep living with null handles, and their later
    // calls fail the IsLive check.
    delete d;
}

// A context is a printer context if it owns a printer or borrows a painter whose device is a
// printer.
bool IsPrinterDc(HDC d)
{
    if (d->kind == HDC__::Printer)
        return true;
    // devType is checked before the cast in PrinterOf, so only a real QPrinter device is treated
    // as one.
    return d->kind == HDC__::Painter && d->device && d->device->devType() == QInternal::Printer;
}

QPrinter* PrinterOf(HDC d)
{
    if (d->printer)
        return d->printer;
    if (d->kind == HDC__::Painter && d->device && d->device->devType() == QInternal::Printer)
        return static_cast<QPrinter*>(d->device);
    return nullptr;
}

// Makes a document name usable as a file name: "Q1: report?" becomes "Q1_ report_", and a name
// that is empty or all blanks becomes "Document".
QString SafeFileName(const QString& name)
{
    QString safe;
    for (QChar c : name)
        safe += (c < QChar(32) || QStringLiteral("\\/:*?\"<>|").contains(c)) ? QChar('_') : c;
    safe = safe.trimmed();
    return safe.isEmpty() ? QStringLiteral("Document") : safe;
}

// Logical units per inch for the metric map modes: MM_LOMETRIC counts tenths of a millimetre, so
// 25.4 mm give 254. Text, isotropic and anisotropic modes return 0.
int MetricUnitsPerInch(int mapMode)
{
    switch (mapMode)
    {
    case MM_LOMETRIC:
        return 254;
    case MM_HIMETRIC:
        return 2540;
    case MM_LOENGLISH:
        return 100;
    case MM_HIENGLISH:
        return 1000;
    case MM_TWIPS:
        return 1440;
    default:
        return 0;
    }
}

// In MM_ISOTROPIC the viewport extent shrinks so that one logical unit is as long on x as on y.
void MakeIsotropic(DcAttributes& a)
{
    // Zero window extents are left alone, since the scale factors below divide by them.
    if (a.mapMode != MM_ISOTROPIC || a.windowExt.width() == 0 || a.windowExt.height() == 0)
        return;
    // Scales are compared by magnitude; signs only set the direction of each axis and are kept.
    const double sx = std::abs(static_cast<double>(a.viewportExt.width()) / a.windowExt.width());
    const double sy = std::abs(static_cast<double>(a.viewportExt.height()) / a.windowExt.height());
    // The larger scale is shrunk to the smaller. Window 100 by 100 and viewport 400 by -200 give
    // sx 4 and sy 2, so the width becomes lround(100 * 2) = 200 and the viewport becomes 200 by
    // -200.
    if (sx < sy)
    {
        const int cy = static_cast<int>(std::lround(std::abs(a.windowExt.height()) * sx));
        a.viewportExt.setHeight(a.viewportExt.height() < 0 ? -cy : cy);
    }
    else if (sy < sx)
    {
        const int cx = static_cast<int>(std::lround(std::abs(a.windowExt.width()) * sy));
        a.viewportExt.setWidth(a.viewportExt.width() < 0 ? -cx : cx);
    }
}
} // namespace

// ---------------------------------------------------------------------------------------
// Helpers shared with the other sources of CDC.

int Gdi::DisplayLogPixels()
{
    // Precedence: the value fixed by SetLogPixels, then the screen's logical DPI rounded and at
    // least 1, then 96 with no screen.
    if (g_logPixels > 0)
        return g_logPixels;
    if (QScreen* screen = PrimaryScreen())
        return std::max(1, static_cast<int>(std::lround(screen->logicalDotsPerInchY())));
    return 96;
}

// Drawing is allowed only with an existing, active painter; every caller that paints is expected
// to check this first.
bool DcImpl::Ready(HDC d)
{
    return d && d->painter && d->painter->isActive();
}

// Antialiasing and smooth scaling are turned off so that shapes and blits land on whole pixels as
// GDI draws them.
void DcImpl::InitPainter(HDC d)
{
    QPainter* p = d->painter;
    p->setRenderHint(QPainter::Antialiasing, false);
    p->setRenderHint(QPainter::SmoothPixmapTransform, false);
    // A monochrome bitmap holds only two colours, so antialiased text edges would have nowhere to
    // go.
    p->setRenderHint(QPainter::TextAntialiasing, !d->monochrome);
    p->setBackgroundMode(Qt::TransparentMode);
    // A new painter has none of the context's clip yet, so the next Sync must apply it.
    d->clipDirty = true;
}

// The selected clip is always cut by the clip the borrowed painter had when it was wrapped;
// nullopt means neither exists and drawing is unclipped.
std::optional<QRegion> DcImpl::EffectiveClip(HDC d)
{
    if (d->a.clip && d->baseClip)
        return d->a.clip->intersected(*d->baseClip);
    if (d->a.clip)
        return d->a.clip;
    return d->baseClip;
}

unsigned long long DrawCallsSoFar()
{
    return g_DrawCalls.load(std::memory_order_relaxed);
}

// Requires a non-null painter; callers check Ready first. It counts the call, restores the base
// transform only when it differs, and reapplies the clip only when clipDirty is set.
void DcImpl::Sync(HDC d)
{
    g_DrawCalls.fetch_add(1, std::memory_order_relaxed);
    QPainter* p = d->painter;
    // Setting even the same transform marks the painter's state changed, which every later
    // call then pays for; drawing a pixel at a time goes through here for each pixel.
    if (p->worldTransform() != d->baseTransform)
        p->setWorldTransform(d->baseTransform);
    // Clip changes are rare, so the region work runs only after something set clipDirty.
    if (!d->clipDirty)
        return;
    // A new clip can change where direct writes are allowed, so DirectSurface must recompute its
    // cached decision.
    d->direct.known = false;
    const std::optional<QRegion> clip = EffectiveClip(d);
    if (clip)
        p->setClipRegion(*clip);
    else
        p->setClipping(false);
    d->clipDirty = false;
}

// Equal extents, or MM_TEXT whatever its extents, mean one logical unit is one device unit and
// only the origins apply.
bool DcImpl::IsIdentityMapping(HDC d)
{
    return d->a.windowExt == d->a.viewportExt || d->a.mapMode == MM_TEXT;
}

double DcImpl::ScaleX(HDC d)
{
    if (IsIdentityMapping(d))
        return 1.0;
    return static_cast<double>(d->a.viewportExt.width()) / d->a.windowExt.width();
}

double DcImpl::ScaleY(HDC d)
{
    if (IsIdentityMapping(d))
        return 1.0;
    return static_cast<double>(d->a.viewportExt.height()) / d->a.windowExt.height();
}

// Device = (logical - window origin) * scale + viewport origin, rounded. In MM_LOMETRIC at 96 DPI
// with zero origins, logical (254, 254) maps to (96, -96).
QPoint DcImpl::ToDevice(HDC d, int x, int y)
{
    const DcAttributes& a = d->a;
    if (IsIdentityMapping(d))
        return QPoint(x - a.windowOrg.x() + a.viewportOrg.x(), y - a.windowOrg.y() + a.viewportOrg.y());
    // Rounding happens after scaling, so points one logical unit apart may land on the same device
    // pixel.
    return QPoint(static_cast<int>(std::lround((x - a.windowOrg.x()) * ScaleX(d))) + a.viewportOrg.x(),
                  static_cast<int>(std::lround((y - a.windowOrg.y()) * ScaleY(d))) + a.viewportOrg.y());
}

// The same formula without rounding; in identity mappings both scales are 1, so only the origins
// move the point.
QPointF DcImpl::ToDeviceF(HDC d, double x, double y)
{
    const DcAttributes& a = d->a;
    return QPointF((x - a.windowOrg.x()) * ScaleX(d) + a.viewportOrg.x(),
                   (y - a.windowOrg.y()) * ScaleY(d) + a.viewportOrg.y());
}

// The inverse of ToDevice. Both directions round, so a point taken to the device and back can
// differ by a unit from where it started.
QPoint DcImpl::ToLogical(HDC d, int x, int y)
{
    const DcAttributes& a = d->a;
    if (IsIdentityMapping(d))
        return QPoint(x - a.viewportOrg.x() + a.windowOrg.x(), y - a.viewportOrg.y() + a.windowOrg.y());
    return QPoint(static_cast<int>(std::lround((x - a.viewportOrg.x()) / ScaleX(d))) + a.windowOrg.x(),
                  static_cast<int>(std::lround((y - a.viewportOrg.y()) / ScaleY(d))) + a.windowOrg.y());
}

// The corners are sorted after mapping, so the rectangle is right whatever order they came in and
// after a y-axis flip: logical (0,0)-(254,254) in MM_LOMETRIC at 96 DPI becomes (0,-96) with size
// 96 by 96.
QRect DcImpl::DeviceRect(HDC d, int x1, int y1, int x2, int y2)
{
    const QPoint p1 = ToDevice(d, x1, y1);
    const QPoint p2 = ToDevice(d, x2, y2);
    const int left = std::min(p1.x(), p2.x()), right = std::max(p1.x(), p2.x());
    const int top = std::min(p1.y(), p2.y()), bottom = std::max(p1.y(), p2.y());
    return QRect(left, top, right - left, bottom - top);
}

// Memory contexts report their current surface, display contexts the screen size, printer contexts
// the printer's size; an empty rectangle means no surface is known.
QRect DcImpl::SurfaceRect(HDC d)
{
    switch (d->kind)
    {
    case HDC__::Memory:
        return MemorySurface(d)->rect();
    case HDC__::Info:
        return QRect(QPoint(0, 0), ScreenSize());
    case HDC__::Printer:
        if (d->printer)
            return QRect(0, 0, d->printer->width(), d->printer->height());
        return QRect();
    default:
        if (d->device)
            return QRect(0, 0, d->device->width(), d->device->height());
        return QRect();
    }
}

// What drawing can reach: the effective clip cut to the surface, or the whole surface when nothing
// clips.
QRegion DcImpl::VisibleRegion(HDC d)
{
    const QRect surface = SurfaceRect(d);
    const std::optional<QRegion> clip = EffectiveClip(d);
    return clip ? clip->intersected(surface) : QRegion(surface);
}

// Performs the same test as VisibleRegion for a single point without building any region.
bool DcImpl::IsVisible(HDC d, const QPoint& point)
{
    return SurfaceRect(d).contains(point) && (!d->a.clip || d->a.clip->contains(point)) &&
           (!d->baseClip || d->baseClip->contains(point));
}

// An image device counts as a target only when its base transform is the identity, because direct
// pixel writes use device coordinates as raw image coordinates.
QImage* DcImpl::TargetImage(HDC d)
{
    if (d->kind == HDC__::Memory)
        return MemorySurface(d);
    // devType is checked before the cast, so only a real QImage is returned.
    if (d->device && d->device->devType() == QInternal::Image && d->baseTransform.isIdentity())
        return static_cast<QImage*>(d->device);
    return nullptr;
}

// Returns the image to write pixels into directly, together with the rectangle that may be
// written, or null when drawing must go through the painter. The decision is cached in `direct`
// until something it depends on changes.
QImage* DcImpl::DirectSurface(HDC d, QRect* clip)
{
    HDC__::DirectTarget& t = d->direct;
    QImage* image = TargetImage(d);
    // The clip's changes reset `known` (Sync); a bitmap selected elsewhere, another painter or
    // an image whose buffer moved are seen here.
    if (!t.known || t.painter != d->painter || t.image != image || (image && image->constBits() != t.bits))
    {
        t = HDC__::DirectTarget{};
        t.known = true;
        t.painter = d->painter;
        t.image = image;
        t.bits = image ? image->constBits() : nullptr;
        // Direct writes are allowed only when they would give the same pixels as the painter: no
        // transform, full opacity, a device pixel ratio of 1 and a 32-bit format.
        const bool plain = image && d->painter && d->painter->combinedTransform().isIdentity() &&
                           d->painter->opacity() == 1.0 && image->devicePixelRatio() == 1.0 &&
                           (image->format() == QImage::Format_RGB32 || image->format() == QImage::Format_ARGB32 ||
                            image->format() == QImage::Format_ARGB32_Premultiplied);
        const QRegion visible = plain ? VisibleRegion(d).intersected(image->rect()) : QRegion();
        // A clip of several rectangles cannot be described by one rectangle, so it forces painter
        // drawing; an empty clip has zero rectangles and gives an empty writable rectangle.
        t.writable = plain && visible.rectCount() <= 1;
        t.clip = t.writable ? visible.boundingRect() : QRect();
    }
    if (!t.writable)
        return nullptr;
    *clip = t.clip;
    return t.image;
}

// The high byte is ignored in the monochrome test: 0x00FFFFFF gives the white pixel, 0x00FEFFFF
// does not.
QRgb DcImpl::Pixel(HDC d, COLORREF colour)
{
    // A monochrome bitmap holds white only where the colour is white.
    if (d->monochrome)
        return Gdi::MonoPixel((colour & 0xFFFFFF) == 0xFFFFFF);
    return QRgbFromColorRef(colour);
}

QColor DcImpl::Colour(HDC d, COLORREF colour)
{
    return QColor(Pixel(d, colour));
}

// Maps binary raster operations onto Qt raster composition modes; the source is the pen or brush
// colour and the destination is the existing pixel.
QPainter::CompositionMode DcImpl::Rop2Mode(int rop2)
{
    switch (rop2)
    {
    case R2_NOTMERGEPEN:
        return QPainter::RasterOp_NotSourceAndNotDestination;
    case R2_MASKNOTPEN:
        return QPainter::RasterOp_NotSourceAndDestination;
    case R2_NOTCOPYPEN:
        return QPainter::RasterOp_NotSource;
    case R2_MASKPENNOT:
        return QPainter::RasterOp_SourceAndNotDestination;
    case R2_NOT:
        return QPainter::RasterOp_NotDestination;
    case R2_XORPEN:
        return QPainter::RasterOp_SourceXorDestination;
    case R2_NOTMASKPEN:
        return QPainter::RasterOp_NotSourceOrNotDestination;
    case R2_MASKPEN:
        return QPainter::RasterOp_SourceAndDestination;
    case R2_NOTXORPEN:
        return QPainter::RasterOp_NotSourceXorDestination;
    // The destination is kept, so R2_NOP leaves the surface unchanged.
    case R2_NOP:
        return QPainter::CompositionMode_Destination;
    case R2_MERGENOTPEN:
        return QPainter::RasterOp_NotSourceOrDestination;
    case R2_MERGEPENNOT:
        return QPainter::RasterOp_SourceOrNotDestination;
    case R2_MERGEPEN:
        return QPainter::RasterOp_SourceOrDestination;
    case R2_BLACK:
    case R2_WHITE:
    case R2_COPYPEN:
    default:
        return QPainter::CompositionMode_SourceOver;
    }
}

// Precedence for measuring: the printer, then the painted device, then the scratch image, so a
// measurement always has a device.
QPaintDevice* DcImpl::MetricsDevice(HDC d)
{
    if (d->printer)
        return d->printer;
    if (d->device)
        return d->device;
    return &d->infoImage;
}

// ---------------------------------------------------------------------------------------
// Creation and handles

CDC::~CDC()
{
    // A temporary wrapper never owns its handle and only detaches; any other attached CDC destroys
    // its context with it.
    if (m_temporary)
        Detach();
    else if (m_hDC)
        DeleteDC();
}

// Returns null for a handle that is not live. It reuses the CDC attached to the handle or an
// existing temporary; otherwise it makes a temporary that lives until DeleteTempMap.
CDC* CDC::FromHandle(HDC hDC)
{
    if (!IsLive(hDC))
        return nullptr;
    // The attached wrapper takes precedence, so its state such as m_bPrinting is the one callers
    // see.
    if (hDC->wrapper)
        return hDC->wrapper;
    if (hDC->temporary)
        return hDC->temporary;
    auto* dc = new CDC;
    dc->m_hDC = dc->m_hAttribDC = hDC;
    dc->m_bPrinting = IsPrinterDc(hDC);
    dc->m_temporary = true;
    hDC->temporary = dc;
    std::lock_guard<std::mutex> lock(DcMutex());
    TemporaryDcs().push_back(dc);
    return dc;
}

// The list is taken under the lock but deleted outside it, because ~CDC reaches IsLive, which
// takes the same non-recursive mutex.
void CDC::DeleteTempMap()
{
    std::vector<CDC*> temporaries;
    {
        std::lock_guard<std::mutex> lock(DcMutex());
        temporaries.swap(TemporaryDcs());
    }
    // Each temporary's destructor detaches it, clearing the handle's back-pointer; the handles
    // themselves stay alive.
    for (CDC* dc : temporaries)
        delete dc;
}

// Fails if this CDC already has a handle or the handle is not live. The first CDC attached becomes
// the handle's wrapper; later ones share the handle without being recorded.
BOOL CDC::Attach(HDC hDC)
{
    if (m_hDC || !IsLive(hDC))
        return FALSE;
    m_hDC = m_hAttribDC = hDC;
    // The first attached CDC stays the wrapper that FromHandle returns.
    if (!hDC->wrapper)
        hDC->wrapper = this;
    m_bPrinting = IsPrinterDc(hDC);
    return TRUE;
}

// Back-pointers are cleared only when they name this CDC. The handle is returned even if it is no
// longer live, and it is not destroyed.
HDC CDC::Detach()
{
    HDC h = m_hDC;
    if (IsLive(h))
    {
        if (h->wrapper == this)
            h->wrapper = nullptr;
        if (h->temporary == this)
            h->temporary = nullptr;
    }
    m_hDC = m_hAttribDC = nullptr;
    return h;
}

// Detaching first clears this CDC's back-pointers; ::DeleteDC then destroys the handle through
// DestroyDc.
BOOL CDC::DeleteDC()
{
    if (!m_hDC)
        return FALSE;
    return ::DeleteDC(Detach());
}

// The source context is ignored. The new memory context holds the stock bitmap, so it paints its
// scratch pixel until a bitmap is selected.
BOOL CDC::CreateCompatibleDC(CDC* /*pDC*/)
{
    if (m_hDC)
        return FALSE;
    HDC d = NewDc(HDC__::Memory);
    StartMemoryPainter(d);
    return Attach(d);
}

// Fails if this CDC already holds a handle. "DISPLAY" in any case, or no driver and no device,
// makes a display context; anything else makes a printer context.
BOOL CDC::CreateDC(LPCSTR lpszDriverName, LPCSTR lpszDeviceName, LPCSTR lpszOutput, const void*)
{
    if (m_hDC)
        return FALSE;
    // Only both names null means the display; a device name without a driver name makes a printer
    // context.
    const bool display =
        (lpszDriverName &&
         QString::fromLatin1(lpszDriverName).compare(QLatin1String("DISPLAY"), Qt::CaseInsensitive) == 0) ||
        (!lpszDriverName && !lpszDeviceName);
    if (display)
    {
        HDC d = NewDc(HDC__::Info);
        d->device = &d->infoImage;
        d->ownPainter = std::make_unique<QPainter>(&d->infoImage);
        d->painter = d->ownPainter.get();
        DcImpl::InitPainter(d);
        return Attach(d);
    }
    // Printer contexts are fixed at 600 DPI, which is what GetDeviceCaps reports for them.
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setResolution(600);
    const QString device = Cp1252ToQString(lpszDeviceName ? lpszDeviceName : "");
    // A device name matching an installed printer prints natively; an empty or unknown name writes
    // PDF instead.
    if (!device.isEmpty() && QPrinterInfo::availablePrinterNames().contains(device))
    {
        printer->setOutputFormat(QPrinter::NativeFormat);
        printer->setPrinterName(device);
    }
    else
    {
        printer->setOutputFormat(QPrinter::PdfFormat);
    }
    // Ownership passes to the handle through AttachPrinter; the printer is deleted here only if
    // attaching fails.
    QPrinter* raw = printer.release();
    if (!AttachPrinter(raw, TRUE))
    {
        delete raw;
        return FALSE;
    }
    // The output name is kept until StartDoc, where a name given in DOCINFO still takes
    // precedence.
    if (lpszOutput && *lpszOutput)
        m_hDC->outputName = Cp1252ToQString(lpszOutput);
    return TRUE;
}

// Creates exactly the same context as CreateDC, painter included.
BOOL CDC::CreateIC(LPCSTR lpszDriverName, LPCSTR lpszDeviceName, LPCSTR lpszOutput, const void* lpInitData)
{
    return CreateDC(lpszDriverName, lpszDeviceName, lpszOutput, lpInitData);
}

namespace
{
// Wraps a painter someone else began. The base transform and clip are captured from it, so drawing
// stays within what that painter already allowed.
HDC NewPainterDc(QPainter* painter, bool restoreAtEnd)
{
    HDC d = NewDc(HDC__::Painter);
    d->painter = painter;
    d->device = painter->device();
    // The save is paired with the restore in DestroyDc, so the painter's state is handed back as
    // it was.
    if (restoreAtEnd)
        painter->save();
    d->restorePainter = restoreAtEnd;
    d->baseTransform = painter->worldTransform();
    if (painter->hasClipping())
        d->baseClip = painter->clipRegion();
    DcImpl::InitPainter(d);
    return d;
}
} // namespace

// Needs an active painter and a CDC without a handle; the painter's state is restored when the
// context is destroyed.
BOOL CDC::Attach(QPainter* painter)
{
    if (m_hDC || !painter || !painter->isActive())
        return FALSE;
    return Attach(NewPainterDc(painter, true));
}

// Returns null for an inactive painter. Reuse needs both the same painter and the same device,
// since a painter can be ended and begun again on another device.
CDC* CDC::FromPainter(QPainter* painter)
{
    if (!painter || !painter->isActive())
        return nullptr;
    {
        std::lock_guard<std::mutex> lock(DcMutex());
        // Searches only temporaries; a painter wrapped by Attach is not found here and gets a
        // second context.
        for (CDC* dc : TemporaryDcs())
            if (dc->m_hDC && dc->m_hDC->kind == HDC__::Painter && dc->m_hDC->painter == painter &&
                dc->m_hDC->device == painter->device())
                return dc;
    }
    // The painter may end before the temporary goes, so its state is not given back.
    auto* dc = new CDC;
    // This new CDC has no handle, so Attach succeeds here.
    dc->Attach(NewPainterDc(painter, false));
    std::lock_guard<std::mutex> lock(DcMutex());
    TemporaryDcs().push_back(dc);
    return dc;
}

// Fails if this CDC already holds a handle or printer is null. Painting does not begin here;
// StartDoc begins it.
BOOL CDC::AttachPrinter(QPrinter* printer, BOOL bTakeOwnership)
{
    if (m_hDC || !printer)
        return FALSE;
    HDC d = NewDc(HDC__::Printer);
    d->printer = printer;
    d->device = printer;
    // Without ownership the caller keeps the printer and it must outlive the context.
    if (bTakeOwnership)
        d->ownPrinter.reset(printer);
    Attach(d);
    m_bPrinting = TRUE;
    return TRUE;
}

// Fails if this CDC already holds a handle, device is null, or a painter cannot begin on the
// device.
BOOL CDC::AttachDevice(QPaintDevice* device)
{
    if (m_hDC || !device)
        return FALSE;
    HDC d = NewDc(HDC__::Device);
    d->device = device;
    d->ownPainter = std::make_unique<QPainter>();
    if (!d->ownPainter->begin(device))
    {
        d->ownPainter.reset();
        // The handle is already registered by NewDc, so it must go through DestroyDc to leave the
        // live set.
        DestroyDc(d);
        return FALSE;
    }
    d->painter = d->ownPainter.get();
    DcImpl::InitPainter(d);
    return Attach(d);
}

void CDC::ReleaseDevice()
{
    DeleteDC();
}

// The context's transform and clip are applied before the painter is handed out, so direct
// QPainter calls are clipped like GDI calls.
QPainter* CDC::GetPainter() const
{
    if (!IsLive(m_hDC))
        return nullptr;
    if (DcImpl::Ready(m_hDC))
        DcImpl::Sync(m_hDC);
    return m_hDC->painter;
}

QPaintDevice* CDC::GetDevice() const
{
    return IsLive(m_hDC) ? m_hDC->device : nullptr;
}

// ---------------------------------------------------------------------------------------
// Device capabilities

void CDC::SetPixelsPerMillimetre(double pixelsPerMillimetre)
{
    // Zero or a negative value drops the override, and sizes come from the screen again.
    g_pixelsPerMillimetre = pixelsPerMillimetre > 0 ? pixelsPerMillimetre : 0;
}

void CDC::SetScreenSize(int width, int height)
{
    g_screenWidth = width > 0 ? width : 0;
    g_screenHeight = height > 0 ? height : 0;
}

void CDC::SetLogPixels(int dotsPerInch)
{
    g_logPixels = dotsPerInch > 0 ? dotsPerInch : 0;
}

// Returns 0 for a dead handle or an unknown index. Printer contexts measure the page layout at the
// printer's resolution; all others describe the screen.
int CDC::GetDeviceCaps(int nIndex) const
{
    HDC d = m_hDC;
    if (!IsLive(d))
        return 0;
    // A borrowed painter on a printer device is measured like a printer context.
    if (IsPrinterDc(d))
    {
        QPrinter* printer = PrinterOf(d);
        // Without a QPrinter the device's own width, height and logical DPI stand in for the page.
        QPaintDevice* device = printer ? static_cast<QPaintDevice*>(printer) : d->device;
        const int res = printer ? printer->resolution() : device->logicalDpiX();
        QRect full(0, 0, device->width(), device->height());
        QRect paint = full;
        if (printer)
        {
            const QPageLayout layout = printer->pageLayout();
            // The full rectangle is the paper and the paint rectangle is its printable part; their
            // difference gives the PHYSICALOFFSET values.
            full = layout.fullRectPixels(res);
            paint = layout.paintRectPixels(res);
        }
        const bool colour = !printer || printer->colorMode() == QPrinter::Color;
        switch (nIndex)
        {
        case TECHNOLOGY:
            return DT_RASPRINTER;
        case HORZRES:
            return paint.width();
        case VERTRES:
            return paint.height();
        case HORZSIZE:
            // Printable pixels to millimetres: 4800 pixels at 600 DPI give 4800 * 25.4 / 600 =
            // 203.2, reported as 203.
            return static_cast<int>(std::lround(paint.width() * 25.4 / res));
        case VERTSIZE:
            return static_cast<int>(std::lround(paint.height() * 25.4 / res));
        case LOGPIXELSX:
        case LOGPIXELSY:
            return res;
        case PHYSICALWIDTH:
            return full.width();
        case PHYSICALHEIGHT:
            return full.height();
        case PHYSICALOFFSETX:
            return paint.left() - full.left();
        case PHYSICALOFFSETY:
            return paint.top() - full.top();
        case BITSPIXEL:
            return colour ? 24 : 1;
        case PLANES:
            return 1;
        case NUMCOLORS:
            return colour ? -1 : 2;
        case RASTERCAPS:
            return RC_BITBLT | RC_STRETCHBLT | RC_BITMAP64 | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHDIB;
        case ASPECTX:
        case ASPECTY:
            return res;
        case ASPECTXY:
            // At 600 DPI this gives lround(600 * 1.414...) = 849.
            return static_cast<int>(std::lround(res * std::sqrt(2.0)));
        case COLORRES:
            return 24;
        case CLIPCAPS:
            return 1;
        case CURVECAPS:
        case LINECAPS:
        case POLYGONALCAPS:
            return 0xFF;
        case TEXTCAPS:
            return 0x7807;
        default:
            return 0;
        }
    }
    // Screen size and millimetres come from the overrides first, then the screen.
    const QSize screen = ScreenSize();
    const QSizeF millimetres = ScreenMillimetres();
    switch (nIndex)
    {
    case DRIVERVERSION:
        return 0x4000;
    case TECHNOLOGY:
        return DT_RASDISPLAY;
    case HORZRES:
    case DESKTOPHORZRES:
        return screen.width();
    case VERTRES:
    case DESKTOPVERTRES:
        return screen.height();
    case HORZSIZE:
        // Reports 0 when the screen gives no physical size and no pixels-per-millimetre override
        // is set.
        return static_cast<int>(std::lround(millimetres.width()));
    case VERTSIZE:
        return static_cast<int>(std::lround(millimetres.height()));
    case LOGPIXELSX:
    case LOGPIXELSY:
        return Gdi::DisplayLogPixels();
    case BITSPIXEL:
        return 32;
    case PLANES:
        return 1;
    case NUMCOLORS:
        return -1;
    case NUMBRUSHES:
    case NUMPENS:
        return -1;
    case NUMFONTS:
        return 0;
    case COLORRES:
        return 24;
    case SIZEPALETTE:
    case NUMRESERVED:
        return 0;
    case RASTERCAPS:
        return RC_BITBLT | RC_STRETCHBLT | RC_BITMAP64 | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHDIB |
               RC_FLOODFILL;
    case ASPECTX:
    case ASPECTY:
        return 36;
    case ASPECTXY:
        return 51;
    case CLIPCAPS:
        return 1;
    case CURVECAPS:
    case LINECAPS:
    case POLYGONALCAPS:
        return 0xFF;
    case TEXTCAPS:
        return 0x7E00;
    case VREFRESH:
        return 60;
    case BLTALIGNMENT:
        return 0;
    default:
        return 0;
    }
}

// ---------------------------------------------------------------------------------------
// Objects

HGDIOBJ CDC::SelectObject(HGDIOBJ hObject)
{
    // Returns null for a dead context, an unknown object or an unsupported type. Otherwise it
    // swaps the slot and returns the handle that was there before.
    HDC d = m_hDC;
    if (!IsLive(d))
        return nullptr;
    GdiHandle* g = Gdi::Lookup(hObject);
    if (!g)
        return nullptr;
    GdiHandle** slot = nullptr;
    switch (g->type)
    {
    case OBJ_PEN:
    case OBJ_EXTPEN:
        slot = &d->a.pen;
        break;
    case OBJ_BRUSH:
        slot = &d->a.brush;
        break;
    case OBJ_FONT:
        slot = &d->a.font;
        break;
    case OBJ_PAL:
        slot = &d->a.palette;
        break;
    // A region is not stored in a slot; it becomes the clip, and the region type is returned in
    // place of a handle.
    case OBJ_REGION: {
        CRgn* rgn = CRgn::FromHandle(static_cast<HRGN>(hObject));
        return reinterpret_cast<HGDIOBJ>(static_cast<intptr_t>(SelectClipRgn(rgn)));
    }
    case OBJ_BITMAP: {
        // Only memory contexts hold bitmaps; the call fails for every other kind.
        if (d->kind != HDC__::Memory)
            return nullptr;
        GdiHandle* old = d->a.bitmap;
        // Selecting the bitmap already held changes no references and returns its own handle.
        if (old == g)
            return hObject;
        {
            std::lock_guard<std::mutex> lock(Gdi::Mutex());
            // A bitmap can be selected into one context at a time.
            if (!g->stock && g->selectedIn && g->selectedIn != d)
                return nullptr;
            // Stock bitmaps are shared and never recorded as held by a context.
            if (!g->stock)
                g->selectedIn = d;
            // The old bitmap is freed for other contexts only if this context was its holder.
            if (old && old->selectedIn == d)
                old->selectedIn = nullptr;
        }
        // Painting on the old surface ends before the slot changes.
        EndOwnPainter(d);
        Gdi::AddRef(g);
        d->a.bitmap = g;
        StartMemoryPainter(d);
        Gdi::Release(old);
        return Gdi::ToHandle(old);
    }
    default:
        return nullptr;
    }
    GdiHandle* old = *slot;
    if (old == g)
        return hObject;
    // The new object gains a reference before the old one loses its own, so selecting the same
    // object through another path never drops it to zero in between.
    Gdi::AddRef(g);
    *slot = g;
    Gdi::Release(old);
    return Gdi::ToHandle(old);
}

namespace
{
// Selects an object and gives back the object it replaced, found before the replaced handle
// can be freed (when its creator deleted it while it was selected).
template <typename T> T* SelectTyped(CDC* dc, HDC d, CGdiObject* object, int type)
{
    // Fails on a null object or a dead context. The slot's current object is read first and found
    // again after the new one is checked.
    if (!object || !IsLive(d))
        return nullptr;
    GdiHandle* current = nullptr;
    switch (type)
    {
    case OBJ_PEN:
        current = d->a.pen;
        break;
    case OBJ_BRUSH:
        current = d->a.brush;
        break;
    case OBJ_FONT:
        current = d->a.font;
        break;
    case OBJ_BITMAP:
        current = d->a.bitmap;
        break;
    default:
        break;
    }
    // The object must be live and of the requested type; otherwise nothing changes and null is
    // returned.
    if (!Gdi::Lookup(object->m_hObject, type))
        return nullptr;
    // The previous object's wrapper is fetched before SelectObject can release its last reference.
    T* previous = static_cast<T*>(CGdiObject::FromHandle(Gdi::ToHandle(current)));
    if (!dc->SelectObject(object->m_hObject))
        return nullptr;
    return previous;
}
} // namespace

// Each typed overload returns the wrapper of the replaced object, or null on any failure.
CPen* CDC::SelectObject(CPen* pPen)
{
    return SelectTyped<CPen>(this, m_hDC, pPen, OBJ_PEN);
}

CBrush* CDC::SelectObject(CBrush* pBrush)
{
    return SelectTyped<CBrush>(this, m_hDC, pBrush, OBJ_BRUSH);
}

CFont* CDC::SelectObject(CFont* pFont)
{
    return SelectTyped<CFont>(this, m_hDC, pFont, OBJ_FONT);
}

CBitmap* CDC::SelectObject(CBitmap* pBitmap)
{
    return SelectTyped<CBitmap>(this, m_hDC, pBitmap, OBJ_BITMAP);
}

int CDC::SelectObject(CRgn* pRgn)
{
    return pRgn ? SelectClipRgn(pRgn) : ERROR;
}

CGdiObject* CDC::SelectObject(CGdiObject* pObject)
{
    if (!pObject || !IsLive(m_hDC))
        return nullptr;
    // Routes on the object's own type; regions, palettes and every other type return null here.
    const int type = static_cast<int>(pObject->GetObjectType());
    switch (type)
    {
    case OBJ_PEN:
    case OBJ_EXTPEN:
        // Extended pens are selected into the pen slot.
        return SelectTyped<CGdiObject>(this, m_hDC, pObject, OBJ_PEN);
    case OBJ_BRUSH:
    case OBJ_FONT:
    case OBJ_BITMAP:
        return SelectTyped<CGdiObject>(this, m_hDC, pObject, type);
    default:
        return nullptr;
    }
}

CGdiObject* CDC::SelectStockObject(int nIndex)
{
    // Returns null when the stock index is unknown or the context is dead, and also when the
    // selection fails.
    HGDIOBJ h = ::GetStockObject(nIndex);
    if (!h || !IsLive(m_hDC))
        return nullptr;
    HGDIOBJ old = SelectObject(h);
    return old ? CGdiObject::FromHandle(old) : nullptr;
}

CPen* CDC::GetCurrentPen() const
{
    return IsLive(m_hDC) ? static_cast<CPen*>(CGdiObject::FromHandle(m_hDC->a.pen)) : nullptr;
}

CBrush* CDC::GetCurrentBrush() const
{
    return IsLive(m_hDC) ? static_cast<CBrush*>(CGdiObject::FromHandle(m_hDC->a.brush)) : nullptr;
}

CFont* CDC::GetCurrentFont() const
{
    return IsLive(m_hDC) ? static_cast<CFont*>(CGdiObject::FromHandle(m_hDC->a.font)) : nullptr;
}

CBitmap* CDC::GetCurrentBitmap() const
{
    // Non-memory contexts leave the bitmap slot empty, so they report no bitmap.
    if (!IsLive(m_hDC) || !m_hDC->a.bitmap)
        return nullptr;
    return static_cast<CBitmap*>(CGdiObject::FromHandle(m_hDC->a.bitmap));
}

// ---------------------------------------------------------------------------------------
// State

int CDC::SaveDC()
{
    // Pushes a copy of all attributes with its own references and returns the new depth: the first
    // SaveDC returns 1, the next 2.
    HDC d = m_hDC;
    if (!IsLive(d))
        return 0;
    d->saved.push_back(d->a);
    TakeRefs(d->saved.back());
    return static_cast<int>(d->saved.size());
}

BOOL CDC::RestoreDC(int nSavedDC)
{
    HDC d = m_hDC;
    if (!IsLive(d))
        return FALSE;
    const int count = static_cast<int>(d->saved.size());
    // Negative levels count from the top: with 3 saved, -1 means 3 and -3 means 1, while -4 gives
    // 0 and fails.
    const int level = nSavedDC < 0 ? count + nSavedDC + 1 : nSavedDC;
    if (level < 1 || level > count)
        return FALSE;
    GdiHandle* oldBitmap = d->a.bitmap;
    DcAttributes restored = d->saved[static_cast<size_t>(level - 1)];
    // The restored state's references move to the current state; those above it and the
    // current state's own are dropped.
    for (int i = count - 1; i >= level; --i)
        DropRefs(d->saved[static_cast<size_t>(i)]);
    // The restored entry leaves the stack without releasing its references; they pass to
    // `restored` and become the current state's.
    d->saved.resize(static_cast<size_t>(level - 1));
    // Selection ownership moves only when the bitmap changes.
    if (restored.bitmap != oldBitmap)
    {
        EndOwnPainter(d);
        std::lock_guard<std::mutex> lock(Gdi::Mutex());
        if (oldBitmap && oldBitmap->selectedIn == d)
            oldBitmap->selectedIn = nullptr;
        // A restored bitmap already held by another context stays with that context, and this
        // context then paints on its scratch pixel.
        if (restored.bitmap && !restored.bitmap->stock && !restored.bitmap->selectedIn)
            restored.bitmap->selectedIn = d;
    }
    // The old state's references are released only after `a` holds the restored state, so no
    // selected slot names an object while it is being dropped.
    DcAttributes current = d->a;
    d->a = restored;
    DropRefs(current);
    // The painter restarts after `a` is replaced, because MemorySurface reads the bitmap slot.
    if (restored.bitmap != oldBitmap && d->kind == HDC__::Memory)
        StartMemoryPainter(d);
    // The restored clip may differ from the current one, so Sync must apply it again.
    d->clipDirty = true;
    return TRUE;
}

// Returns fallback for a dead context and the expression otherwise; the macro ends the function in
// both cases.
#define DC_GET(expr, fallback)                                                                               \
    if (!IsLive(m_hDC))                                                                                      \
        return fallback;                                                                                     \
    return expr;

// Stores value and returns the field's previous value, or fallback without changing anything when
// the context is dead.
#define DC_SET(field, value, fallback)                                                                       \
    if (!IsLive(m_hDC))                                                                                      \
        return fallback;                                                                                     \
    auto previous = m_hDC->a.field;                                                                          \
    m_hDC->a.field = value;                                                                                  \
    return previous;

COLORREF CDC::GetBkColor() const {
    DC_GET(m_hDC->a.bkColour, CLR_INVALID)} COLORREF CDC::SetBkColor(COLORREF crColor)
{
    // Only the low three bytes are kept, so any high-byte flags are dropped from the stored
    // colour.
    DC_SET(bkColour, crColor & 0xFFFFFF, CLR_INVALID)
}
int CDC::GetBkMode() const
{
    DC_GET(m_hDC->a.bkMode, 0)
}
int CDC::SetBkMode(int nBkMode)
{
    // Any mode other than OPAQUE or TRANSPARENT returns 0 and leaves the mode unchanged.
    if (nBkMode != OPAQUE && nBkMode != TRANSPARENT)
        return 0;
    DC_SET(bkMode, nBkMode, 0)
}
COLORREF CDC::GetTextColor() const {
    DC_GET(m_hDC->a.textColour, CLR_INVALID)} COLORREF CDC::SetTextColor(COLORREF crColor)
{
    DC_SET(textColour, crColor & 0xFFFFFF, CLR_INVALID)
}
int CDC::GetROP2() const
{
    DC_GET(m_hDC->a.rop2, 0)
}
int CDC::SetROP2(int nDrawMode)
{
    // Draw modes outside R2_BLACK..R2_WHITE are refused with 0.
    if (nDrawMode < R2_BLACK || nDrawMode > R2_WHITE)
        return 0;
    DC_SET(rop2, nDrawMode, 0)
}
int CDC::GetPolyFillMode() const
{
    DC_GET(m_hDC->a.polyFillMode, 0)
}
int CDC::SetPolyFillMode(int nPolyFillMode)
{
    if (nPolyFillMode != ALTERNATE && nPolyFillMode != WINDING)
        return 0;
    DC_SET(polyFillMode, nPolyFillMode, 0)
}
int CDC::GetStretchBltMode() const
{
    DC_GET(m_hDC->a.stretchMode, 0)
}
int CDC::SetStretchBltMode(int nStretchMode)
{
    if (nStretchMode < BLACKONWHITE || nStretchMode > HALFTONE)
        return 0;
    DC_SET(stretchMode, nStretchMode, 0)
}
int CDC::GetArcDirection() const
{
    DC_GET(m_hDC->a.arcDirection, 0)
}
int CDC::SetArcDirection(int nArcDirection)
{
    if (nArcDirection != AD_COUNTERCLOCKWISE && nArcDirection != AD_CLOCKWISE)
        return 0;
    DC_SET(arcDirection, nArcDirection, 0)
}
UINT CDC::GetTextAlign() const {DC_GET(m_hDC->a.textAlign, GDI_ERROR)} UINT CDC::SetTextAlign(UINT nFlags)
{
    // Bits outside TA_MASK are dropped from the stored alignment.
    DC_SET(textAlign, nFlags & TA_MASK, GDI_ERROR)
}
int CDC::GetTextCharacterExtra() const
{
    // INT_MIN marks a dead context, since any int is a valid character spacing.
    DC_GET(m_hDC->a.textCharExtra, INT_MIN)
}
int CDC::SetTextCharacterExtra(int nCharExtra){
    DC_SET(textCharExtra, nCharExtra, INT_MIN)} COLORREF CDC::GetDCBrushColor() const {
    DC_GET(m_hDC->a.dcBrushColour, CLR_INVALID)} COLORREF CDC::SetDCBrushColor(COLORREF crColor){
    DC_SET(dcBrushColour, crColor & 0xFFFFFF, CLR_INVALID)} COLORREF CDC::GetDCPenColor() const {
    DC_GET(m_hDC->a.dcPenColour, CLR_INVALID)} COLORREF CDC::SetDCPenColor(COLORREF crColor){
    DC_SET(dcPenColour, crColor & 0xFFFFFF, CLR_INVALID)} CPoint CDC::GetBrushOrg() const {
    DC_GET(ToCPoint(m_hDC->a.brushOrg), CPoint())} CPoint CDC::SetBrushOrg(int x, int y)
{
    if (!IsLive(m_hDC))
        return CPoint();
    const CPoint previous = ToCPoint(m_hDC->a.brushOrg);
    m_hDC->a.brushOrg = QPoint(x, y);
    return previous;
}

// ---------------------------------------------------------------------------------------
// Mapping

int CDC::GetMapMode() const
{
    DC_GET(m_hDC->a.mapMode, 0)
}

// Returns 0 for a dead context or a mode outside MM_TEXT..MM_ANISOTROPIC, otherwise the previous
// mode.
int CDC::SetMapMode(int nMapMode)
{
    HDC d = m_hDC;
    if (!IsLive(d) || nMapMode < MM_TEXT || nMapMode > MM_ANISOTROPIC)
        return 0;
    const int previous = d->a.mapMode;
    d->a.mapMode = nMapMode;
    // MM_TEXT forces one device unit per logical unit with y growing downward.
    if (nMapMode == MM_TEXT)
    {
        d->a.windowExt = d->a.viewportExt = QSize(1, 1);
    }
    else if (const int units = MetricUnitsPerInch(nMapMode))
    {
        // On a 600 DPI printer, MM_HIENGLISH sets the window to 1000 by 1000 and the viewport to
        // 600 by -600, so 1000 logical units span one inch and y grows upward.
        const int dpiX = GetDeviceCaps(LOGPIXELSX), dpiY = GetDeviceCaps(LOGPIXELSY);
        d->a.windowExt = QSize(units, units);
        d->a.viewportExt = QSize(dpiX, -dpiY);
    }
    else if (previous == MM_TEXT)
    {
        // Only a switch out of MM_TEXT resets the extents; moving from a metric mode to a scalable
        // one keeps the metric extents.
        d->a.windowExt = d->a.viewportExt = QSize(1, 1);
    }
    // Adjusts the viewport only when the new mode is MM_ISOTROPIC.
    MakeIsotropic(d->a);
    return previous;
}

CPoint CDC::GetViewportOrg() const {DC_GET(ToCPoint(m_hDC->a.viewportOrg), CPoint())}

CPoint CDC::SetViewportOrg(int x, int y)
{
    if (!IsLive(m_hDC))
        return CPoint();
    const CPoint previous = ToCPoint(m_hDC->a.viewportOrg);
    m_hDC->a.viewportOrg = QPoint(x, y);
    return previous;
}

CPoint CDC::OffsetViewportOrg(int nWidth, int nHeight)
{
    if (!IsLive(m_hDC))
        return CPoint();
    const CPoint previous = ToCPoint(m_hDC->a.viewportOrg);
    m_hDC->a.viewportOrg += QPoint(nWidth, nHeight);
    return previous;
}

CPoint CDC::GetWindowOrg() const {DC_GET(ToCPoint(m_hDC->a.windowOrg), CPoint())}

CPoint CDC::SetWindowOrg(int x, int y)
{
    if (!IsLive(m_hDC))
        return CPoint();
    const CPoint previous = ToCPoint(m_hDC->a.windowOrg);
    m_hDC->a.windowOrg = QPoint(x, y);
    return previous;
}

CPoint CDC::OffsetWindowOrg(int nWidth, int nHeight)
{
    if (!IsLive(m_hDC))
        return CPoint();
    const CPoint previous = ToCPoint(m_hDC->a.windowOrg);
    m_hDC->a.windowOrg += QPoint(nWidth, nHeight);
    return previous;
}

CSize CDC::GetViewportExt() const {
    DC_GET(ToCSize(m_hDC->a.viewportExt), CSize())} CSize CDC::GetWindowExt() const {
    DC_GET(ToCSize(m_hDC->a.windowExt), CSize())}

// A zero extent is refused with an empty size. Outside the two scalable modes the extent is left
// unchanged but the current one is still returned.
CSize CDC::SetViewportExt(int cx, int cy)
{
    HDC d = m_hDC;
    if (!IsLive(d) || cx == 0 || cy == 0)
        return CSize();
    const CSize previous = ToCSize(d->a.viewportExt);
    // Only the scalable modes take extents.
    if (d->a.mapMode == MM_ISOTROPIC || d->a.mapMode == MM_ANISOTROPIC)
    {
        d->a.viewportExt = QSize(cx, cy);
        MakeIsotropic(d->a);
    }
    return previous;
}

// Follows the same rules as SetViewportExt; in MM_ISOTROPIC the viewport is then adjusted to keep
// units square.
CSize CDC::SetWindowExt(int cx, int cy)
{
    HDC d = m_hDC;
    if (!IsLive(d) || cx == 0 || cy == 0)
        return CSize();
    const CSize previous = ToCSize(d->a.windowExt);
    if (d->a.mapMode == MM_ISOTROPIC || d->a.mapMode == MM_ANISOTROPIC)
    {
        d->a.windowExt = QSize(cx, cy);
        MakeIsotropic(d->a);
    }
    return previous;
}

// Integer arithmetic truncates: 200 by 100 scaled by 3/2 and 1/4 gives 300 by 25. A result of zero
// is refused by SetViewportExt.
CSize CDC::ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom)
{
    if (!IsLive(m_hDC) || xDenom == 0 || yDenom == 0)
        return CSize();
    const QSize e = m_hDC->a.viewportExt;
    // Multiplication happens before division, keeping precision that dividing first would lose.
    return SetViewportExt(e.width() * xNum / xDenom, e.height() * yNum / yDenom);
}

CSize CDC::ScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom)
{
    if (!IsLive(m_hDC) || xDenom == 0 || yDenom == 0)
        return CSize();
    const QSize e = m_hDC->a.windowExt;
    return SetWindowExt(e.width() * xNum / xDenom, e.height() * yNum / yDenom);
}

// Converts each point in place; a count of zero or less changes nothing.
void CDC::DPtoLP(LPPOINT lpPoints, int nCount) const
{
    if (!IsLive(m_hDC) || !lpPoints)
        return;
    for (int i = 0; i < nCount; ++i)
    {
        const QPoint p = DcImpl::ToLogical(m_hDC, lpPoints[i].x, lpPoints[i].y);
        lpPoints[i] = POINT{p.x(), p.y()};
    }
}

void CDC::DPtoLP(LPRECT lpRect) const
{
    // A RECT is laid out as two POINTs, so both corners convert; the result is not reordered after
    // a y flip.
    if (lpRect)
        DPtoLP(reinterpret_cast<LPPOINT>(lpRect), 2);
}

// Sizes are scaled only; origins do not apply to a distance.
void CDC::DPtoLP(SIZE* lpSize) const
{
    if (!IsLive(m_hDC) || !lpSize)
        return;
    lpSize->cx = static_cast<LONG>(std::lround(lpSize->cx / DcImpl::ScaleX(m_hDC)));
    lpSize->cy = static_cast<LONG>(std::lround(lpSize->cy / DcImpl::ScaleY(m_hDC)));
}

// Converts each point in place through ToDevice; a count of zero or less changes nothing.
void CDC::LPtoDP(LPPOINT lpPoints, int nCount) const
{
    if (!IsLive(m_hDC) || !lpPoints)
        return;
    for (int i = 0; i < nCount; ++i)
    {
        const QPoint p = DcImpl::ToDevice(m_hDC, lpPoints[i].x, lpPoints[i].y);
        lpPoints[i] = POINT{p.x(), p.y()};
    }
}

void CDC::LPtoDP(LPRECT lpRect) const
{
    if (lpRect)
        LPtoDP(reinterpret_cast<LPPOINT>(lpRect), 2);
}

void CDC::LPtoDP(SIZE* lpSize) const
{
    if (!IsLive(m_hDC) || !lpSize)
        return;
    lpSize->cx = static_cast<LONG>(std::lround(lpSize->cx * DcImpl::ScaleX(m_hDC)));
    lpSize->cy = static_cast<LONG>(std::lround(lpSize->cy * DcImpl::ScaleY(m_hDC)));
}

// ---------------------------------------------------------------------------------------
// Clipping

namespace
{
// Classifies a region as empty, one rectangle or several, giving NULLREGION, SIMPLEREGION or
// COMPLEXREGION.
int RegionType(const QRegion& region)
{
    if (region.isEmpty())
        return NULLREGION;
    return region.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// Stores the clip in device coordinates and flags it for the next Sync.
int SetClip(HDC d, const QRegion& region)
{
    d->a.clip = region;
    d->clipDirty = true;
    // The type reported is that of what stays visible after the base clip and the surface, not of
    // the region stored.
    return RegionType(DcImpl::VisibleRegion(d));
}

// Without a clip the whole surface is the starting point for combining, so an exclusion cuts a
// hole in the full surface.
QRegion CurrentClip(HDC d)
{
    return d->a.clip ? *d->a.clip : QRegion(DcImpl::SurfaceRect(d));
}
} // namespace

// Reports the bounding box of the visible region in logical units; an empty region gives a zero
// rectangle and NULLREGION.
int CDC::GetClipBox(LPRECT lpRect) const
{
    HDC d = m_hDC;
    if (!IsLive(d) || !lpRect)
        return ERROR;
    const QRegion visible = DcImpl::VisibleRegion(d);
    const QRect box = visible.boundingRect();
    // Emptiness is tested on the region itself, since an empty region has no meaningful bounding
    // box.
    if (visible.isEmpty())
    {
        *lpRect = RECT{0, 0, 0, 0};
        return NULLREGION;
    }
    const QPoint topLeft = DcImpl::ToLogical(d, box.left(), box.top());
    const QPoint bottomRight = DcImpl::ToLogical(d, box.left() + box.width(), box.top() + box.height());
    CRect rect(topLeft.x(), topLeft.y(), bottomRight.x(), bottomRight.y());
    // Normalising is needed because a y flip in mapping would otherwise give top greater than
    // bottom.
    rect.NormalizeRect();
    *lpRect = rect;
    return RegionType(visible);
}

// The logical point is mapped to the device first, then tested against the surface, clip and base
// clip.
BOOL CDC::PtVisible(int x, int y) const
{
    if (!IsLive(m_hDC))
        return FALSE;
    return DcImpl::IsVisible(m_hDC, DcImpl::ToDevice(m_hDC, x, y));
}

// True when any part of the rectangle, mapped to the device, touches the visible region.
BOOL CDC::RectVisible(LPCRECT lpRect) const
{
    if (!IsLive(m_hDC) || !lpRect)
        return FALSE;
    const QRect rect = DcImpl::DeviceRect(m_hDC, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
    return DcImpl::VisibleRegion(m_hDC).intersects(rect);
}

int CDC::SelectClipRgn(CRgn* pRgn)
{
    return SelectClipRgn(pRgn, RGN_COPY);
}

// A null or empty CRgn with RGN_COPY removes the clip and returns SIMPLEREGION; with any other
// mode it is an error.
int CDC::SelectClipRgn(CRgn* pRgn, int nMode)
{
    HDC d = m_hDC;
    if (!IsLive(d))
        return ERROR;
    if (!pRgn || !pRgn->m_hObject)
    {
        if (nMode != RGN_COPY)
            return ERROR;
        d->a.clip.reset();
        d->clipDirty = true;
        return SIMPLEREGION;
    }
    GdiHandle* g = Gdi::Lookup(pRgn->m_hObject, OBJ_REGION);
    if (!g)
        return ERROR;
    // The region is used as it stands, in device coordinates, without going through the logical
    // mapping.
    const QRegion region = pRgn->ToQRegion();
    const QRegion current = CurrentClip(d);
    switch (nMode)
    {
    case RGN_COPY:
        return SetClip(d, region);
    case RGN_AND:
        return SetClip(d, current.intersected(region));
    case RGN_OR:
        return SetClip(d, current.united(region));
    case RGN_XOR:
        return SetClip(d, current.xored(region));
    case RGN_DIFF:
        return SetClip(d, current.subtracted(region));
    default:
        return ERROR;
    }
}

// Cuts the rectangle, mapped to the device, out of the current clip or out of the whole surface
// when there is none.
int CDC::ExcludeClipRect(int x1, int y1, int x2, int y2)
{
    HDC d = m_hDC;
    if (!IsLive(d))
        return ERROR;
    return SetClip(d, CurrentClip(d).subtracted(DcImpl::DeviceRect(d, x1, y1, x2, y2)));
}

int CDC::ExcludeClipRect(LPCRECT lpRect)
{
    return lpRect ? ExcludeClipRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom) : ERROR;
}

int CDC::IntersectClipRect(int x1, int y1, int x2, int y2)
{
    HDC d = m_hDC;
    if (!IsLive(d))
        return ERROR;
    // Intersecting with the surface when there is no clip gives a clip of at most the rectangle
    // itself.
    return SetClip(d, CurrentClip(d).intersected(DcImpl::DeviceRect(d, x1, y1, x2, y2)));
}

int CDC::IntersectClipRect(LPCRECT lpRect)
{
    return lpRect ? IntersectClipRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom) : ERROR;
}

// Moves the clip by a logical offset converted to device units; with no clip there is nothing to
// move and SIMPLEREGION is returned.
int CDC::OffsetClipRgn(int x, int y)
{
    HDC d = m_hDC;
    if (!IsLive(d))
        return ERROR;
    if (!d->a.clip)
        return SIMPLEREGION;
    // Only the scale applies to an offset: 254 logical units in MM_LOMETRIC at 96 DPI move the
    // clip 96 pixels right, or 96 up on y.
    const int dx = static_cast<int>(std::lround(x * DcImpl::ScaleX(d)));
    const int dy = static_cast<int>(std::lround(y * DcImpl::ScaleY(d)));
    return SetClip(d, d->a.clip->translated(dx, dy));
}

// ---------------------------------------------------------------------------------------
// Printing

int CDC::StartDoc(LPCSTR lpszDocName)
{
    // Wraps the name in a DOCINFO with no output path, so the CreateDC output name or the default
    // path applies.
    DOCINFO info{};
    info.cbSize = sizeof info;
    info.lpszDocName = lpszDocName;
    return StartDoc(&info);
}

// Fails on a dead context or a document already started. A borrowed painter just marks a document
// open; a printer context picks its output path and begins its own painter.
int CDC::StartDoc(LPDOCINFO lpDocInfo)
{
    HDC d = m_hDC;
    if (!IsLive(d) || d->docStarted)
        return SP_ERROR;
    const QString docName =
        Cp1252ToQString(lpDocInfo && lpDocInfo->lpszDocName ? lpDocInfo->lpszDocName : "");
    // pageOpen is left as it was; only the page count is reset.
    if (d->kind == HDC__::Painter && DcImpl::Ready(d))
    {
        // A painter that someone else began (a preview): its document is already open.
        d->docStarted = true;
        d->pagesStarted = 0;
        return 1;
    }
    if (d->kind != HDC__::Printer || !d->printer)
        return SP_ERROR;
    QPrinter* printer = d->printer;
    printer->setDocName(docName);
    // Output precedence: the DOCINFO path, then the name given to CreateDC, then the printer's own
    // PDF file name, then a file on drive C named after the document.
    const QString output = lpDocInfo && lpDocInfo->lpszOutput && *lpDocInfo->lpszOutput
                               ? Cp1252ToQString(lpDocInfo->lpszOutput)
                               : d->outputName;
    if (!output.isEmpty())
    {
        // A Windows-style path that cannot be turned into a local path fails the whole call.
        const QString path = LinuxPathFromWindows(CString::FromQString(output));
        if (path.isEmpty())
            return SP_ERROR;
        printer->setOutputFormat(QPrinter::PdfFormat);
        d->outputPath = path;
    }
    else if (printer->outputFormat() == QPrinter::PdfFormat)
    {
        // A native printer that was switched to PDF earlier keeps whatever file name it already
        // had.
        d->outputPath = printer->outputFileName();
        if (d->outputPath.isEmpty())
        {
            // "Quarterly report" would become "Quarterly report.pdf" in that folder.
            const QString folder = DriveFolder('C');
            if (folder.isEmpty())
                return SP_ERROR;
            d->outputPath = folder + QLatin1Char('/') + SafeFileName(docName) + QStringLiteral(".pdf");
        }
    }
    else
    {
        d->outputPath.clear();
    }
    // Clearing first means a native print job never removes or renames a file.
    d->partialPath.clear();
    if (!d->outputPath.isEmpty())
    {
        // Written under another name until the document ends whole.
        d->partialPath = d->outputPath + QStringLiteral(".partial");
        printer->setOutputFileName(d->partialPath);
    }
    // Any earlier painter is ended so the new one can begin on the printer.
    EndOwnPainter(d);
    d->ownPainter = std::make_unique<QPainter>();
    if (!d->ownPainter->begin(printer))
    {
        d->ownPainter.reset();
        if (!d->partialPath.isEmpty())
            QFile::remove(d->partialPath);
        d->partialPath.clear();
        return SP_ERROR;
    }
    d->painter = d->ownPainter.get();
    d->device = printer;
    DcImpl::InitPainter(d);
    d->docStarted = true;
    d->pagesStarted = 0;
    d->pageOpen = false;
    return 1;
}

// Fails unless a document is open and no page is. The first StartPage only counts, since beginning
// the painter already opened page one; the second and later call newPage.
int CDC::StartPage()
{
    HDC d = m_hDC;
    if (!IsLive(d) || !d->docStarted || d->pageOpen)
        return SP_ERROR;
    // Without a paged device, or when newPage fails, the page is refused and the count stays.
    if (d->pagesStarted > 0)
    {
        // The painter opened the first page; every later one is a new page of the device.
        auto* paged = dynamic_cast<QPagedPaintDevice*>(d->device);
        if (!paged || !paged->newPage())
            return SP_ERROR;
    }
    ++d->pagesStarted;
    d->pageOpen = true;
    return 1;
}

// Only closes the page flag; output for the page is written when the next page starts or the
// document ends.
int CDC::EndPage()
{
    HDC d = m_hDC;
    if (!IsLive(d) || !d->docStarted || !d->pageOpen)
        return SP_ERROR;
    d->pageOpen = false;
    return 1;
}

// Fails with no document open. A borrowed painter is left running; a printer context ends its
// painter, then moves the ".partial" file to its final name.
int CDC::EndDoc()
{
    HDC d = m_hDC;
    if (!IsLive(d) || !d->docStarted)
        return SP_ERROR;
    d->docStarted = false;
    d->pageOpen = false;
    // The borrowed painter belongs to its creator, who ends it.
    if (d->kind == HDC__::Painter)
        return 1;
    // end() writes the document; a painter that is missing or fails to end counts as a failed
    // document.
    const bool ended = d->ownPainter && d->ownPainter->end();
    EndOwnPainter(d);
    // The printer becomes the device again, so capabilities can still be read after the document.
    d->device = d->printer;
    if (!ended)
    {
        if (!d->partialPath.isEmpty())
            QFile::remove(d->partialPath);
        d->partialPath.clear();
        return SP_ERROR;
    }
    if (!d->partialPath.isEmpty())
    {
        // Any existing file is removed first, since QFile::rename does not overwrite a target.
        QFile::remove(d->outputPath);
        const bool renamed = QFile::rename(d->partialPath, d->outputPath);
        if (!renamed)
            QFile::remove(d->partialPath);
        d->partialPath.clear();
        if (!renamed)
            return SP_ERROR;
    }
    return 1;
}

// Fails with no document open. A borrowed painter only closes the document flag; a printer context
// deletes its partial output.
int CDC::AbortDoc()
{
    HDC d = m_hDC;
    if (!IsLive(d) || !d->docStarted)
        return SP_ERROR;
    // pageOpen is not reset for a borrowed painter; only the document flag closes.
    if (d->kind == HDC__::Painter)
    {
        d->docStarted = false;
        return 1;
    }
    AbortPrinting(d);
    d->device = d->printer;
    return 1;
}

// The procedure is not stored; the call only reports whether the context is live.
int CDC::SetAbortProc(ABORTPROC)
{
    return IsLive(m_hDC) ? 1 : SP_ERROR;
}

// Each escape reports 0 and changes nothing.
int CDC::Escape(int, int, LPCSTR, LPVOID)
{
    return 0;
}

// ---------------------------------------------------------------------------------------
// The Win32 functions.

HDC CreateCompatibleDC(HDC hdc)
{
    // The source handle is wrapped only to match the CDC call, which ignores it.
    CDC dc;
    if (!dc.CreateCompatibleDC(hdc ? CDC::FromHandle(hdc) : nullptr))
        return nullptr;
    // Detaching keeps the local CDC's destructor from deleting the new context; the caller now
    // owns it and frees it with DeleteDC.
    return dc.Detach();
}

// Returns FALSE for a handle that is not live, so deleting twice fails quietly on the second call.
BOOL DeleteDC(HDC hdc)
{
    if (!IsLive(hdc))
        return FALSE;
    DestroyDc(hdc);
    return TRUE;
}

namespace
{
// A context object for one call on a handle, that leaves the handle alone afterwards.
class HandleDc
{
public:
    // A handle that is not live becomes null, so the object tests false and no call reaches the
    // CDC.
    explicit HandleDc(HDC h) : m_dc(IsLive(h) ? h : nullptr) {}
    CDC* operator->() { return &m_dc; }
    explicit operator bool() const { return m_dc.m_hDC != nullptr; }
    // Clearing the handle before ~CDC runs keeps that destructor from deleting the context it only
    // borrowed.
    ~HandleDc() { m_dc.m_hDC = m_dc.m_hAttribDC = nullptr; }

private:
    // The handle is set directly rather than through Attach, so this short-lived CDC never becomes
    // the handle's wrapper.
    struct Dc : CDC
    {
        explicit Dc(HDC h) { m_hDC = m_hAttribDC = h; }
    } m_dc;
};
} // namespace

// Returns null for a handle that is not live; otherwise the result of CDC::SelectObject.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ h)
{
    HandleDc dc(hdc);
    return dc ? dc->SelectObject(h) : nullptr;
}

HBITMAP CreateCompatibleBitmap(HDC hdc, int cx, int cy)
{
    // A dead or null hdc gives the bitmap call a null CDC rather than failing here.
    CBitmap bitmap;
    HandleDc dc(hdc);
    if (!bitmap.CreateCompatibleBitmap(dc ? dc.operator->() : nullptr, cx, cy))
        return nullptr;
    // Detach hands the handle out of the local CBitmap to the caller.
    return static_cast<HBITMAP>(bitmap.Detach());
}

int GetDeviceCaps(HDC hdc, int index)
{
    HandleDc dc(hdc);
    return dc ? dc->GetDeviceCaps(index) : 0;
}

int SaveDC(HDC hdc)
{
    HandleDc dc(hdc);
    return dc ? dc->SaveDC() : 0;
}

BOOL RestoreDC(HDC hdc, int nSavedDC)
{
    HandleDc dc(hdc);
    return dc ? dc->RestoreDC(nSavedDC) : FALSE;
}

COLORREF SetTextColor(HDC hdc, COLORREF color)
{
    HandleDc dc(hdc);
    return dc ? dc->SetTextColor(color) : CLR_INVALID;
}

COLORREF SetBkColor(HDC hdc, COLORREF color)
{
    HandleDc dc(hdc);
    return dc ? dc->SetBkColor(color) : CLR_INVALID;
}

int SetBkMode(HDC hdc, int mode)
{
    HandleDc dc(hdc);
    return dc ? dc->SetBkMode(mode) : 0;
}

int SetROP2(HDC hdc, int rop2)
{
    HandleDc dc(hdc);
    return dc ? dc->SetROP2(rop2) : 0;
}

BOOL TextOut(HDC hdc, int x, int y, LPCSTR lpString, int c)
{
    HandleDc dc(hdc);
    // Calls the CDC implementation of TextOut for the wrapped handle; a dead handle returns FALSE.
    return dc ? dc->CDC::TextOut(x, y, lpString, c) : FALSE;
}

int DrawText(HDC hdc, LPCSTR lpchText, int cchText, LPRECT lprc, UINT format)
{
    HandleDc dc(hdc);
    return dc ? dc->CDC::DrawText(lpchText, cchText, lprc, format) : 0;
}

// Fails with 0 when the context is dead or the brush handle gives no wrapper.
int FillRect(HDC hdc, const RECT* lprc, HBRUSH hbr)
{
    HandleDc dc(hdc);
    CBrush* brush = CBrush::FromHandle(hbr);
    if (!dc || !brush)
        return 0;
    dc->FillRect(lprc, brush);
    // Returns 1 once the fill has been issued; FillRect's own outcome is not checked.
    return 1;
}

BOOL BitBlt(HDC hdc, int x, int y, int cx, int cy, HDC hdcSrc, int x1, int y1, DWORD rop)
{
    HandleDc dc(hdc);
    HandleDc src(hdcSrc);
    // A source handle that is not live is passed on as a null source rather than failing the call.
    return dc ? dc->BitBlt(x, y, cx, cy, src ? src.operator->() : nullptr, x1, y1, rop) : FALSE;
}

BOOL GetTextMetrics(HDC hdc, LPTEXTMETRIC lptm)
{
    HandleDc dc(hdc);
    return dc ? dc->GetTextMetrics(lptm) : FALSE;
}
