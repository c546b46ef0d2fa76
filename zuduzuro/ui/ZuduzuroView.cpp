#include "zuduzuro/ui/ZuduzuroView.h"

#include "zuduzuro/Anchor.h"
#include "zuduzuro/Units.h"
#include "zuduzuro/ui/ColumnCollapser.h"
#include "zuduzuro/ui/ZuduzuroResources.h"

#include "foundation/Folders.h"
#include "foundation/Report.h"
#include "foundation/WindowMessages.h"
#include "outside/input/InputDouble.h"
#include "platform/core/Path.h"
#include "platform/core/Sync.h"
#include "platform/ui/Dc.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/Font.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/WindowDc.h"

#include <QSaveFile>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <vector>

IMPLEMENT_DYNCREATE(CZuduzuroView, CView)
BEGIN_MESSAGE_MAP(CZuduzuroView, CView)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_SIZE()
ON_WM_SETCURSOR()
ON_WM_KEYDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_RBUTTONDOWN()
END_MESSAGE_MAP()

const COLORREF CZuduzuroView::kColourTable[kColours] = {
    0xFFFFFF, 0xFFFFFF, 0xFF0000, 0x0080FF, 0xFFFF00, 0x008080, 0x808080, 0x0080FF, 0x000080,
    0x00FFFF, 0x0000FF, 0x808080, 0x00FF00, 0xFF00FF, 0xCC99FF, 0x00FFFF, 0x00FF00, 0x0000FF,
    0xC0C0C0, 0xEBEBEB, 0x99FFFF, 0xCC99FF, 0x404040, 0x00FFFF, 0x000000};

namespace
{
constexpr double kDegreesPerRadian = 57.2957795131;
constexpr double kLargestLabel = 99999.9;
constexpr double kMaximumWaterDepth = 100000.0; // m, as the anchor file holds it
// The screen's dots per inch that the view's pixel sizes are made for.
constexpr double kScreenDotsPerInch = 96.0;

// The label font's size (tenths of a point) for a client width: wider windows, larger labels.
// Past 1536 pixels the size grows one step only, so that the margins leave room for the plot.
int LabelFontTenths(int width)
{
    if (width < 400)
        return 80;
    if (width < 768)
        return 120;
    if (width <= 1536)
        return 160;
    return 200;
}

// Relative luminance of a colour (0 black .. 1 white), as contrast between colours is judged.
double ZuduzuroLuminance(COLORREF colour)
{
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(GetRValue(colour)) + 0.7152 * linear(GetGValue(colour)) + 0.0722 * linear(GetBValue(colour));
}

// The text colour darkened, its hue kept, until it reads on `back` (a contrast of 4.5 to 1, the
// usual floor for text): the status colours are bright and the block's backs are light.
COLORREF ReadableOn(COLORREF text, COLORREF back)
{
    const double backLight = ZuduzuroLuminance(back);
    for (double scale = 1.0; scale > 0.0; scale -= 0.05)
    {
        const COLORREF trial = RGB(static_cast<int>(GetRValue(text) * scale), static_cast<int>(GetGValue(text) * scale),
                                   static_cast<int>(GetBValue(text) * scale));
        const double light = ZuduzuroLuminance(trial);
        const double contrast = (std::max(light, backLight) + 0.05) / (std::min(light, backLight) + 0.05);
        if (contrast >= 4.5)
            return trial;
    }
    return RGB(0, 0, 0);
}

// A fingerprint of a profile's points: its ends and 255 points spread between them, enough to
// tell an outline worked out before from the profile now (a recomputed anchor moves them all).
uint64_t ZuduzuroProfileSample(const CProfile& profile)
{
    const INT_PTR count = profile.GetSize();
    const ProDataDef* points = profile.GetData();
    uint64_t hash = 1469598103934665603ull;
    // A word at a time: taken at every paint, byte by byte it cost as much as a tenth of the
    // outlines it guards.
    const auto mix = [&hash](uint64_t word) {
        hash = (hash ^ word) * 1099511628211ull;
        hash ^= hash >> 29;
    };
    const auto bits = [](double value) {
        uint64_t word;
        std::memcpy(&word, &value, sizeof word);
        return word;
    };
    if (count <= 0)
        return hash;
    const INT_PTR step = std::max<INT_PTR>(1, count / 256);
    for (INT_PTR i = 0; i < count; i += step)
    {
        mix(bits(points[i].Range));
        mix(bits(points[i].Depth));
        mix(points[i].Flag);
    }
    mix(bits(points[count - 1].Range));
    mix(bits(points[count - 1].Depth));
    return hash;
}

// The back of the plot by the anchor's first display option.
int BackColourIndex(int option)
{
    return option == 3 ? 7 : (option == 4 ? 8 : 2);
}

CString DistanceUnitName()
{
    int table = 0, subUnit = 0;
    const int mode = ReadUnitsMode(table, subUnit);
    CString name;
    GetDistanceUnitName(name, mode, table, subUnit);
    return name;
}

// "%.0lf%s" of metres in a unit (units per metre, its name), at most 99999.9.
CString FormatDistance(double metres, double unitsPerMetre, CString unit, bool trimUnit)
{
    if (trimUnit)
        unit.TrimRight();
    double value = metres * unitsPerMetre;
    if (!(value <= kLargestLabel))
        value = std::isnan(value) ? 0.0 : kLargestLabel;
    return FormatFigure("%.0lf", value) + unit;
}

// A tension written "%6.1lf" without trailing zeros or a trailing point.
CString TensionText(double tonnes, int mode)
{
    CString number = FormatFigure("%6.1lf", ToTensionUnits(tonnes, mode));
    number.Trim();
    if (number.Find('.') >= 0)
    {
        number.TrimRight('0');
        number.TrimRight('.');
    }
    return number + " " + GetTensionUnitName(mode);
}
} // namespace

// What one drawing pass works with.
struct CZuduzuroView::PassDef
{
    // The user's distance unit, read once a pass: its size and its name.
    double unitsPerMetre = 1.0;
    CString unitName;
    int tensionMode = 0;
    CString Distance(double metres, bool trimUnit = false) const
    {
        return FormatDistance(metres, unitsPerMetre, unitName, trimUnit);
    }
    CDC* dc = nullptr;
    CRect client;
    // Device pixels to a screen's pixel: 1 on the screen, the printer's dots per screen pixel
    // on paper, so that lines and marks keep the width they have on the screen.
    double scale = 1.0;
    int Px(int pixels) const { return std::max(1, static_cast<int>(std::lround(pixels * scale))); }
    CFont labelFont;
    int charWidth = 8;
    int charHeight = 16;
    double extent = 1000.0;
    double deepest = 0.0;
    int waterLine = 0;
    CString title; // a printout's heading
    // The side of a symbol's square.
    int SymbolSize() const { return 2 * charHeight; }
    // The text block, laid out before the frame so that the plot leaves room for it: its lines,
    // the smaller font they take where the label font does not fit them (`blockSmaller`), the
    // height of a line and the box behind them.
    std::vector<CString> blockLines;
    CFont blockFont;
    bool blockSmaller = false;
    int blockLineHeight = 0;
    CRect blockBox;
    // Where the pass wrote its texts so far (device pixels): a later label keeps clear of them.
    std::vector<CRect> labels;
    // Where each crossing's label goes, kept before the range labels are written.
    std::vector<CRect> crossingLabels;
    // A text's box with its top-left corner at (x, y), in the selected font.
    CRect TextBox(int x, int y, const CString& text) const
    {
        const CSize size = dc->GetTextExtent(text);
        return CRect(x, y, x + size.cx, y + size.cy);
    }
    bool Overlaps(const CRect& box) const
    {
        for (const CRect& label : labels)
            if (label.left < box.right && box.left < label.right && label.top < box.bottom && box.top < label.bottom)
                return true;
        return false;
    }
    // A box moved across (never beyond the client's right edge, nor left of `left`).
    void KeepAcrossInside(CRect& box, int left) const
    {
        if (box.right > client.right)
            box.OffsetRect(client.right - box.right, 0);
        if (box.left < left)
            box.OffsetRect(left - box.left, 0);
    }
    // The first label already written that `box` runs into, or null.
    const CRect* FirstOverlap(const CRect& box) const
    {
        for (const CRect& label : labels)
            if (label.left < box.right && box.left < label.right && label.top < box.bottom && box.top < label.bottom)
                return &label;
        return nullptr;
    }
    // Moves `box` the least way along its row, then a line above or below, until it covers
    // no label already written, keeping inside the client from `left`. A label that finds no
    // clear place stays where it was asked for: a value is never left out.
    void PlaceClear(CRect& box, int left) const
    {
        if (!Overlaps(box))
            return;
        const CRect asked = box;
        const int gap = std::max(1, charWidth / 2);
        for (const int line : {0, -1, 1})
        {
            CRect start = asked;
            start.OffsetRect(0, line * charHeight);
            CRect best;
            int bestShift = INT_MAX;
            for (const int direction : {1, -1})
            {
                CRect trial = start;
                for (int step = 0; step < 32; ++step)
                {
                    const CRect* hit = FirstOverlap(trial);
                    if (!hit)
                    {
                        const int shift = std::abs(trial.left - asked.left);
                        if (shift < bestShift)
                        {
                            bestShift = shift;
                            best = trial;
                        }
                        break;
                    }
                    trial.OffsetRect(direction > 0 ? hit->right + gap - trial.left : hit->left - gap - trial.right, 0);
                    if (trial.right > client.right || trial.left < left)
                        break;
                }
            }
            if (bestShift != INT_MAX)
            {
                box = best;
                return;
            }
        }
    }
};

struct CZuduzuroView::ScaledSymbolsDef
{
    // A bitmap kept selected into a context of its own, ready to blit from.
    struct SurfaceDef
    {
        CBitmap bitmap;
        CDC dc; // after the bitmap, so that it closes first
        CBitmap* old = nullptr;
        ~SurfaceDef()
        {
            if (old)
                dc.SelectObject(old);
        }
    };
    static constexpr int kCells = kSymbolStripWidth / 32;
    qint64 strip = 0;
    int size = 0;
    int stretchMode = 0;
    // By the cell's left edge / 32: the symbol (row 0) and its mask (row 1).
    std::unique_ptr<SurfaceDef> surfaces[kCells][2];
    CDC* Symbol(int cell, int row) const
    {
        const auto& surface = surfaces[cell / 32][row];
        return surface ? &surface->dc : nullptr;
    }
};

CZuduzuroView::CZuduzuroView()
{
    std::copy(kColourTable, kColourTable + kColours, m_Colour);
}

CZuduzuroView::~CZuduzuroView() = default;

void CZuduzuroView::SetData(CAnchor* pAnchor, double bargeDraft, CMutex* pLock, CStatusBar* pStatusBar)
{
    m_pAnchor = pAnchor;
    m_BargeDraft = bargeDraft;
    m_pLock = pLock;
    m_pStatusBar = pStatusBar;
    m_Units.Forget();
}

CZuduzuroView::UnitsDef CZuduzuroView::LoadUnits()
{
    UnitsDef units;
    units.unitsPerMetre = ToDistanceUnits(1.0);
    units.unitName = DistanceUnitName();
    units.tensionMode = ReadTensionMode();
    return units;
}

double CZuduzuroView::ExtentFor(double range, double secondDistance)
{
    const double extent = std::max(range * 1.1, secondDistance);
    if (!(extent > 0.0) || !std::isfinite(extent))
        return 1000.0;
    return std::ceil(extent / 500.0) * 500.0;
}

CString CZuduzuroView::CrossingLabel(double metres)
{
    return FormatDistance(metres, ToDistanceUnits(1.0), DistanceUnitName(), true);
}

void CZuduzuroView::OnDraw(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    Render(pDC, client);
}

void CZuduzuroView::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    if (client.Width() <= 0 || client.Height() <= 0)
        return;
    // Drawn off screen and copied in one block, so nothing flickers.
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&dc, client.Width(), client.Height());
    CBitmap* old = memory.SelectObject(&bitmap);
    Render(&memory, client);
    dc.BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
    memory.SelectObject(old);
}

BOOL CZuduzuroView::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CZuduzuroView::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    if (nType == SIZE_RESTORED || nType == SIZE_MAXIMIZED)
    {
        FitAtNextPass();
        Invalidate(FALSE);
    }
}

BOOL CZuduzuroView::OnSetCursor(CWnd*, UINT, UINT)
{
    return TRUE;
}

QImage CZuduzuroView::RenderImage(int width, int height)
{
    CDC memory;
    memory.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&memory, width, height);
    CBitmap* old = memory.SelectObject(&bitmap);
    memory.FillSolidRect(0, 0, width, height, 0);
    Render(&memory, CRect(0, 0, width, height));
    memory.SelectObject(old);
    return bitmap.ToImage();
}

void CZuduzuroView::Render(CDC* dc, const CRect& client)
{
    if (!m_pAnchor || !m_pLock || !dc)
        return;
    CSingleLock lock(m_pLock, TRUE);
    PassDef pass;
    const UnitsDef& units = m_Units.Get();
    pass.unitsPerMetre = units.unitsPerMetre;
    pass.unitName = units.unitName;
    pass.tensionMode = units.tensionMode;
    pass.dc = dc;
    pass.client = client;
    if (dc->IsPrinting())
        pass.scale = std::max(1.0, dc->GetDeviceCaps(LOGPIXELSX) / kScreenDotsPerInch);
    CAnchor& a = *m_pAnchor;
    pass.extent = ExtentFor(a.m_Range, a.GetDistanceToTouchdown());
    const int saved = dc->SaveDC();
    ChooseLabelFont(pass);
    LayOutTextBlock(pass);
    const bool framed = DrawFrame(pass);
    DrawTextBlock(pass);
    if (framed)
        DrawSeabed(pass);
    if (!framed)
    {
        DrawFailure(pass);
    }
    else if (a.m_Status == ANCHOR_LIVE || a.m_Status == ANCHOR_ON_BOTTOM)
    {
        DrawCrossings(pass);
        DrawSymbols(pass);
        DrawTrackPoints(pass);
        DrawDimensions(pass);
    }
    dc->RestoreDC(saved);
    m_CharWidth = pass.charWidth;
    m_CharHeight = pass.charHeight;
    m_LabelRects = pass.labels;
}

CRect CZuduzuroView::AnchorSymbolBox(int size) const
{
    const CAnchor& a = *m_pAnchor;
    // The anchor lies on the seabed drawn under it; its own depth stands in only where the
    // seabed drawn has none there.
    double depth = a.m_SeabedProfile.GetSize() > 1 ? a.m_SeabedProfile.GetDepthAtRange(a.m_Range) : DBL_MAX;
    if (depth == DBL_MAX || !std::isfinite(depth))
        depth = a.m_DepthAtAnchor;
    const int row = Row(depth == DBL_MAX ? 0.0 : depth);
    const int column = Column(a.m_Range) - size / 2;
    return CRect(column, row, column + size, row + size);
}

bool CZuduzuroView::HasSecondDimensionLine() const
{
    const CAnchor& a = *m_pAnchor;
    if (a.m_Status != ANCHOR_LIVE && a.m_Status != ANCHOR_ON_BOTTOM)
        return false;
    int lastBuoy = -1;
    for (int b = 0; b < a.m_BuoysInUse && b < CAnchor::kBuoys; ++b)
        if (a.m_Buoys[b].DistanceFromFairlead > 0.0)
            lastBuoy = b;
    return lastBuoy >= 0 && std::fabs(a.m_Buoys[lastBuoy].DistanceFromFairlead - a.m_Range) > 1.0;
}

void CZuduzuroView::ChooseLabelFont(PassDef& pass)
{
    CDC* dc = pass.dc;
    // The size goes by the width as the screen would show it: on paper, the page's width in
    // screen pixels, so that the labels keep their size beside the picture.
    pass.labelFont.CreatePointFont(LabelFontTenths(static_cast<int>(pass.client.Width() / pass.scale)),
                                   "Verdana", dc);
    dc->SelectObject(&pass.labelFont);
    TEXTMETRIC metrics{};
    dc->GetTextMetrics(&metrics);
    pass.charWidth = std::max<int>(1, metrics.tmAveCharWidth);
    pass.charHeight = std::max<int>(1, metrics.tmHeight);
}

bool CZuduzuroView::DrawFrame(PassDef& pass)
{
    CDC* dc = pass.dc;
    CAnchor& a = *m_pAnchor;
    const CRect& client = pass.client;

    const COLORREF back = m_Colour[BackColourIndex(a.m_DisplayOption1)];
    dc->FillSolidRect(&client, back);
    pass.deepest = a.m_SeabedProfile.m_MaxDepth;
    const bool hasDepths =
        a.m_SeabedProfile.GetSize() > 0 && pass.deepest != DBL_MAX && std::isfinite(pass.deepest);
    const double d = hasDepths ? pass.deepest : 0.0;
    const double depthStep =
        d < 25 ? 5 : (d < 50 ? 10 : (d < 100 ? 20 : (d < 250 ? 50 : (d < 500 ? 100 : 200))));
    // The depth labels stand in the left margin, each ending where its tick begins: the margin
    // is as wide as the widest of them, so that none reaches under the ticks into the plot
    // (feet write "197Ft." where metres write "60m"), and six characters at least.
    int margin = 6 * pass.charWidth;
    for (double z = 0.0; hasDepths && z <= d + 1e-9; z += depthStep)
        margin = std::max<int>(margin, pass.charWidth / 2 + dc->GetTextExtent(pass.Distance(z)).cx +
                                           pass.charWidth / 2);
    m_PlotRect = client;
    m_PlotRect.left += margin;
    // Below the plot: a row of range labels and one row per dimension line, each line with its
    // label in a row of its own.
    m_PlotRect.bottom -= (HasSecondDimensionLine() ? 4 : 3) * pass.charHeight;

    if (!hasDepths)
        return false;
    const double height = a.m_FairleadLevel;
    const double total = pass.deepest + (height >= 0.0 ? height : 0.0);
    const double rows = std::max(1.0, std::ceil(total + 0.5));
    double vertical = std::max(1e-9, (m_PlotRect.Height() - 2) / rows);
    // The symbols that stand on the water line (the buoys, a live anchor) stay below the text
    // block: over a long line the largest zoom put the water line at the view's top, and the
    // buoys over the block's figures.
    const int below = m_PlotRect.bottom - (pass.blockBox.bottom + pass.SymbolSize());
    if (below > 0 && pass.deepest > 0.0)
        vertical = std::min(vertical, below / pass.deepest);
    const double horizontal = std::max(1e-9, m_PlotRect.Width() / pass.extent);
    m_HorizontalScale = std::min(vertical, horizontal);
    m_LargestZoom = std::max(1.0, std::floor(vertical / m_HorizontalScale));
    if (!std::isfinite(m_LargestZoom))
        m_LargestZoom = 1.0;
    if (m_ZoomLevel < 1.0 || m_ZoomLevel > m_LargestZoom || !std::isfinite(m_ZoomLevel))
        m_ZoomLevel = m_LargestZoom;
    m_VerticalScale = m_HorizontalScale * m_ZoomLevel;

    // The water line, with the sky above it and the barge in the left margin.
    pass.waterLine = m_PlotRect.bottom - ToPixels(pass.deepest, m_VerticalScale);
    m_PlotRect.top = pass.waterLine;
    dc->FillSolidRect(m_PlotRect.left, client.top, m_PlotRect.Width(), pass.waterLine - client.top, m_Colour[4]);
    const int bargeTop = height >= 0.0 ? pass.waterLine - ToPixels(height, m_VerticalScale) : pass.waterLine;
    const int bargeBottom = pass.waterLine + ToPixels(m_BargeDraft, m_VerticalScale);
    dc->FillSolidRect(client.left, bargeTop, m_PlotRect.left - client.left, bargeBottom - bargeTop, m_Colour[6]);

    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(m_Colour[0]);
    CString zoom = FormatFigure("X%.0lf", m_ZoomLevel);
    const CRect zoomBox = pass.TextBox(client.left + pass.charWidth / 2, client.bottom - pass.charHeight - pass.charHeight / 2, zoom);
    dc->TextOut(zoomBox.left, zoomBox.top, zoom);
    pass.labels.push_back(zoomBox);

    PlaceCrossingLabels(pass);
    // Grid labels along the range and the depth.
    const double rangeStep = pass.extent < 1000 ? 100 : (pass.extent < 2500 ? 250 : (pass.extent < 5000 ? 500 : 1000));
    CPen gridPen;
    gridPen.CreatePen(PS_SOLID, pass.Px(1), m_Colour[18]);
    CPen* oldPen = dc->SelectObject(&gridPen);
    // Each range label centred on its tick, the last one moved in rather than cut at the view's
    // edge. Written from the far end back, so that the end of the scale keeps its label and one
    // that would run into a label already written is left out.
    std::vector<std::pair<CRect, CString>> ranges;
    for (double x = rangeStep; x <= pass.extent + 1e-9; x += rangeStep)
    {
        const int column = Column(x);
        dc->MoveTo(column, m_PlotRect.bottom);
        dc->LineTo(column, m_PlotRect.bottom + pass.charHeight / 3);
        const CString label = pass.Distance(x);
        CRect box = pass.TextBox(column, m_PlotRect.bottom + pass.charHeight / 3, label);
        box.OffsetRect(-box.Width() / 2, 0);
        pass.KeepAcrossInside(box, m_PlotRect.left);
        ranges.emplace_back(box, label);
    }
    // Nor is a label written under the anchor lying on the seabed: the symbol drawn later over
    // the label's first figure left "1000 m" reading "000 m".
    CRect anchor;
    if (a.m_Status == ANCHOR_ON_BOTTOM && !a.m_DepthAtAnchorUnknown)
        anchor = AnchorSymbolBox(pass.SymbolSize());
    for (auto it = ranges.rbegin(); it != ranges.rend(); ++it)
    {
        const CRect& box = it->first;
        if (pass.Overlaps(box) || (box.left < anchor.right && anchor.left < box.right &&
                                   box.top < anchor.bottom && anchor.top < box.bottom))
            continue;
        dc->TextOut(it->first.left, it->first.top, it->second);
        pass.labels.push_back(it->first);
    }
    for (double z = 0.0; z <= d + 1e-9; z += depthStep)
    {
        const int row = Row(z);
        dc->MoveTo(m_PlotRect.left - pass.charWidth / 2, row);
        dc->LineTo(m_PlotRect.left, row);
        const CString label = pass.Distance(z);
        CRect box = pass.TextBox(m_PlotRect.left - pass.charWidth / 2, row - pass.charHeight / 2, label);
        box.OffsetRect(-box.Width(), 0);
        if (box.left < client.left)
            box.OffsetRect(client.left - box.left, 0);
        dc->TextOut(box.left, box.top, label);
        pass.labels.push_back(box);
    }
    dc->SelectObject(oldPen);
    return true;
}

void CZuduzuroView::DrawSeabed(PassDef& pass)
{
    const CProfile& profile = m_pAnchor->m_SeabedProfile;
    if (profile.GetSize() < 2)
        return;
    CDC* dc = pass.dc;
    CPen outline;
    outline.CreatePen(PS_SOLID, pass.Px(1), m_Colour[5]);
    CBrush solid, hatch;
    solid.CreateSolidBrush(m_Colour[5]);
    hatch.CreateHatchBrush(HS_DIAGCROSS, m_Colour[3]);
    CPen* oldPen = dc->SelectObject(&outline);
    CBrush* oldBrush = dc->SelectObject(&solid);
    const int bottom = m_PlotRect.bottom;
    // Past the terrain's edge the profile is a guess: the seabed ends where the terrain does,
    // as the warning about the anchor off the terrain says.
    const double terrainEnd = m_pAnchor->m_TerrainEndRange;
    OutlineKeyDef key{profile.GetData(),  profile.GetSize(),  0,
                      m_pAnchor->m_ComputeCount, m_PlotRect, m_HorizontalScale, m_VerticalScale,
                      pass.deepest,       terrainEnd};
    if (!key.SameButSample(m_SeabedOutline.key) || ZuduzuroProfileSample(profile) != m_SeabedOutline.key.sample)
    {
        auto& parts = m_SeabedOutline.parts;
        parts.clear();
        std::vector<POINT> polygon;
        bool hatched = false;
        auto close = [&]() {
            if (polygon.size() < 2)
                return;
            polygon.push_back(POINT{polygon.back().x, bottom});
            parts.emplace_back(polygon, hatched);
        };
        polygon.push_back(POINT{m_PlotRect.left, bottom});
        hatched = profile[0].Flag != 0;
        POINT last{INT32_MIN, INT32_MIN};
        auto take = [&](POINT pixel, bool flag) {
            if (pixel.x == last.x && pixel.y == last.y)
                return;
            if (flag != hatched && polygon.size() > 1)
            {
                close();
                polygon.clear();
                polygon.push_back(POINT{last.x, bottom});
                polygon.push_back(last);
                hatched = flag;
            }
            hatched = polygon.size() <= 1 ? flag : hatched;
            polygon.push_back(pixel);
            last = pixel;
        };
        CColumnCollapser<decltype(take)> columns(take);
        // Every point of the profile (tens of thousands) passes here when the anchor or the
        // scale changed.
        const ProDataDef* points = profile.GetData();
        const INT_PTR count = profile.GetSize();
        const int left = m_PlotRect.left;
        const double horizontal = m_HorizontalScale, vertical = m_VerticalScale, deepest = pass.deepest;
        // Most points fall on the pixel of the one handed on before them, which they add nothing
        // to: the stretch of range and height that pixel covers tells them by comparisons alone.
        CPixelSpan across, up;
        bool heldFlag = false;
        const auto toPixels = [](double metres, double scale) { return ToPixels(metres, scale); };
        for (INT_PTR i = 0; i < count; ++i)
        {
            const ProDataDef& p = points[i];
            const double height = deepest - p.Depth;
            const bool flag = p.Flag != 0;
            // The span across ends at the terrain's end: a point it holds lies short of it.
            if (across.Holds(p.Range) & up.Holds(height) & (flag == heldFlag))
                continue;
            if (p.Range > terrainEnd)
                break;
            if (p.Depth == DBL_MAX)
                continue;
            const int column = ToPixels(p.Range, horizontal), row = ToPixels(height, vertical);
            const POINT pixel{left + column, bottom - row};
            if (pixel.y > bottom)
                continue;
            columns.Add(pixel, flag);
            // A span still holding its value is that pixel's already.
            if (!across.Holds(p.Range))
                across = CPixelSpan::Around(p.Range, column, horizontal, toPixels).UpTo(terrainEnd);
            if (!up.Holds(height))
                up = CPixelSpan::Around(height, row, vertical, toPixels);
            heldFlag = flag;
        }
        columns.Flush();
        close();
        key.sample = ZuduzuroProfileSample(profile);
        m_SeabedOutline.key = key;
    }
    dc->SetBkMode(OPAQUE);
    dc->SetBkColor(m_Colour[5]);
    for (const auto& [polygon, hatched] : m_SeabedOutline.parts)
    {
        dc->SelectObject(hatched ? &hatch : &solid);
        dc->Polygon(polygon.data(), static_cast<int>(polygon.size()));
    }
    dc->SelectObject(oldPen);
    dc->SelectObject(oldBrush);
    dc->SetBkMode(TRANSPARENT);
}

void CZuduzuroView::DrawFailure(PassDef& pass)
{
    CDC* dc = pass.dc;
    const CRect& client = pass.client;
    dc->FillSolidRect(&client, 0x000000);
    CFont big;
    big.CreatePointFont(320, "Verdana", dc);
    CFont* oldFont = dc->SelectObject(&big);
    TEXTMETRIC metrics{};
    dc->GetTextMetrics(&metrics);
    CString first;
    first.Format("Anchor : %s", (LPCSTR)m_pAnchor->m_Name);
    const CString& second = m_pAnchor->m_StatusText;
    const int textWidth = std::max(dc->GetTextExtent(first).cx, dc->GetTextExtent(second).cx);
    const int width = textWidth + 2 * metrics.tmAveCharWidth;
    const int height = 2 * metrics.tmHeight;
    const CPoint centre = client.CenterPoint();
    CRect box(centre.x - width / 2, centre.y - height / 2, centre.x - width / 2 + width, centre.y - height / 2 + height);
    dc->FillSolidRect(&box, 0x004040);
    CBrush frame;
    frame.CreateSolidBrush(m_Colour[1]);
    dc->FrameRect(&box, &frame);
    dc->SetBkMode(TRANSPARENT);
    const UINT oldAlign = dc->SetTextAlign(TA_CENTER | TA_BASELINE);
    dc->SetTextColor(m_Colour[23]);
    dc->TextOut(centre.x, centre.y - metrics.tmHeight / 2, first);
    dc->SetTextColor(m_Colour[0]);
    dc->TextOut(centre.x, centre.y + metrics.tmHeight / 2, second);
    dc->SetTextAlign(oldAlign);
    dc->SelectObject(oldFont);
}

void CZuduzuroView::LayOutTextBlock(PassDef& pass)
{
    CDC* dc = pass.dc;
    CAnchor& a = *m_pAnchor;
    CString line = pass.title;
    if (!line.IsEmpty())
        line += "   ";
    // No length is worked out for an anchor on a seabed that is not known, nor where no cable is
    // drawn (the computation stopped short of one, no cable holds the buoys between the fairlead
    // and the anchor, or no shape of it holds the tension); the block says why rather than show
    // a figure from the last place the seabed was, or a 0.
    CString cable = pass.Distance(a.m_ComputedCableLength) + " Comp";
    if (a.m_Status == ANCHOR_ON_BOTTOM && a.m_DepthAtAnchorUnknown)
        cable = "not known: no seabed at the anchor";
    else if ((a.m_Status != ANCHOR_LIVE && a.m_Status != ANCHOR_ON_BOTTOM) || a.m_CableProfile.GetSize() == 0 ||
             a.m_BuoysNotPlaced || a.m_NoCableShape)
        cable = a.m_StatusText.IsEmpty() ? CString("none") : "none: " + a.m_StatusText;
    // A tension the anchor file lost is nobody's figure.
    const CString tension =
        a.IsSettingLost("Tension") ? CString("tension not set") : TensionText(a.m_Tension, pass.tensionMode);
    line += tension + "   Rng: " + pass.Distance(a.m_Range) +
            FormatFigure("   %.1lf\xB0", a.m_Bearing * kDegreesPerRadian) + "   Cable: " + cable;
    // The block stays inside the view and whole: in a narrow one in a smaller font, and where
    // even the smallest does not hold it on one line, on as many lines as it takes, broken
    // between its parts (a figure is never cut from its name).
    const int room = pass.client.Width() - 6 * pass.charWidth;
    CFont* oldFont = nullptr;
    int width = dc->GetTextExtent(line).cx + 2 * pass.charWidth;
    // Scaled by the room, then a little smaller at a time while the line still runs over (a
    // font's width does not follow its size exactly), down to the least legible size.
    const int labelTenths = LabelFontTenths(static_cast<int>(pass.client.Width() / pass.scale));
    for (int tenths = labelTenths * room / std::max(1, width); width > room && room > 0; tenths -= 4)
    {
        tenths = std::max(60, tenths);
        if (oldFont)
            dc->SelectObject(oldFont);
        oldFont = nullptr;
        pass.blockFont.DeleteObject();
        if (!pass.blockFont.CreatePointFont(tenths, "Verdana", dc))
            break;
        oldFont = dc->SelectObject(&pass.blockFont);
        width = dc->GetTextExtent(line).cx + 2 * pass.charWidth;
        if (tenths == 60)
            break;
    }
    pass.blockSmaller = oldFont != nullptr;
    std::vector<CString>& lines = pass.blockLines;
    lines.clear();
    const char* const kBreak = "   ";
    for (int start = 0; start <= line.GetLength();)
    {
        int end = line.Find(kBreak, start);
        if (end < 0)
            end = line.GetLength();
        const CString piece = line.Mid(start, end - start);
        if (!lines.empty() && dc->GetTextExtent(lines.back() + kBreak + piece).cx + 2 * pass.charWidth <= room)
            lines.back() += kBreak + piece;
        else
            lines.push_back(piece);
        start = end + static_cast<int>(std::strlen(kBreak));
    }
    width = 0;
    for (const CString& l : lines)
        width = std::max<int>(width, dc->GetTextExtent(l).cx + 2 * pass.charWidth);
    pass.blockLineHeight = oldFont ? dc->GetTextExtent(line).cy : pass.charHeight;
    const int left = pass.client.left + 6 * pass.charWidth;
    pass.blockBox.SetRect(left, pass.client.top, left + width,
                          pass.client.top + pass.blockLineHeight * static_cast<int>(lines.size()) +
                              pass.Px(4));
    if (oldFont)
        dc->SelectObject(oldFont);
}

void CZuduzuroView::DrawTextBlock(PassDef& pass)
{
    CDC* dc = pass.dc;
    const CAnchor& a = *m_pAnchor;
    const int option = a.m_DisplayOption1;
    const COLORREF back = m_Colour[option == 0 ? 19 : ((option == 1 || option == 3) ? 20 : 21)];
    const COLORREF text = ReadableOn(m_Colour[a.m_Status == ANCHOR_LIVE ? 16 : 15], back);
    const CRect& box = pass.blockBox;
    dc->FillSolidRect(&box, back);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(text);
    CFont* oldFont = pass.blockSmaller ? dc->SelectObject(&pass.blockFont) : nullptr;
    m_TextBlockText.SetRectEmpty();
    for (size_t i = 0; i < pass.blockLines.size(); ++i)
    {
        const CString& line = pass.blockLines[i];
        const int top = box.top + pass.Px(2) + pass.blockLineHeight * static_cast<int>(i);
        dc->TextOut(box.left + pass.charWidth, top, line);
        const CRect written = pass.TextBox(box.left + pass.charWidth, top, line);
        if (i == 0)
            m_TextBlockText = written;
        else
            m_TextBlockText.SetRect(std::min(m_TextBlockText.left, written.left), m_TextBlockText.top,
                                    std::max(m_TextBlockText.right, written.right), written.bottom);
    }
    if (oldFont)
        dc->SelectObject(oldFont);
    pass.labels.push_back(box);
}

void CZuduzuroView::PlaceCrossingLabels(PassDef& pass)
{
    const CAnchor& a = *m_pAnchor;
    if (a.m_Status != ANCHOR_LIVE && a.m_Status != ANCHOR_ON_BOTTOM)
        return;
    // Below the plot, centred on its crossing and inside the view; the range labels give way to
    // them. One that would cover another crossing's label moves along beside it, to the right
    // where there is room, else to the left.
    const int gap = std::max(1, pass.charWidth / 2);
    for (INT_PTR i = 0; i < a.m_Crossings.GetSize(); ++i)
    {
        const double distance = a.m_Crossings[i].Distance;
        CRect box = pass.TextBox(Column(distance), m_PlotRect.bottom, pass.Distance(distance, true));
        box.OffsetRect(-box.Width() / 2, 0);
        pass.KeepAcrossInside(box, m_PlotRect.left);
        for (const CRect& other : pass.crossingLabels)
            if (box.left < other.right && other.left < box.right)
            {
                if (other.right + gap + box.Width() <= pass.client.right)
                    box.OffsetRect(other.right + gap - box.left, 0);
                else
                    box.OffsetRect(other.left - gap - box.right, 0);
            }
        pass.crossingLabels.push_back(box);
        pass.labels.push_back(box);
    }
}

void CZuduzuroView::DrawCrossingLabel(PassDef& pass, double distance, const CRect& box)
{
    CDC* dc = pass.dc;
    const int oldMode = dc->SetBkMode(OPAQUE);
    CFont* oldFont = dc->SelectObject(&pass.labelFont);
    dc->SetBkColor(m_Colour[5]);
    dc->SetTextColor(m_Colour[0]);
    dc->TextOut(box.left, box.top, pass.Distance(distance, true));
    dc->SelectObject(oldFont);
    dc->SetBkMode(oldMode);
}

void CZuduzuroView::DrawCrossings(PassDef& pass)
{
    CDC* dc = pass.dc;
    CAnchor& a = *m_pAnchor;
    CPen pipePen, objectPen, runPen;
    CBrush pipeBrush, objectBrush, objectSolid;
    pipePen.CreatePen(PS_SOLID, pass.Px(2), m_Colour[12]);
    pipeBrush.CreateHatchBrush(HS_DIAGCROSS, m_Colour[12]);
    objectPen.CreatePen(PS_SOLID, pass.Px(2), m_Colour[13]);
    objectBrush.CreateHatchBrush(HS_CROSS, m_Colour[13]);
    objectSolid.CreateSolidBrush(m_Colour[13]);
    runPen.CreatePen(PS_SOLID, pass.Px(6), m_Colour[14]);
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    CPen* oldPen = dc->SelectObject(&pipePen);
    CBrush* oldBrush = dc->SelectObject(&pipeBrush);

    for (INT_PTR i = 0; i < a.m_Crossings.GetSize(); ++i)
    {
        const ObstructionDef& c = a.m_Crossings[i];
        const bool pipeline = c.nKind == 1;
        dc->SelectObject(pipeline ? &pipePen : &objectPen);
        dc->SelectObject(pipeline ? &pipeBrush : &objectBrush);
        std::vector<POINT> outline;
        if (pipeline)
        {
            for (int k = 0; k <= 20; ++k)
            {
                const double angle = M_PI / 2 + k * (M_PI / 20);
                outline.push_back(POINT{Column(c.Distance + c.Reach * std::sin(angle)),
                                        Row(c.SeabedDepth + c.Reach * std::cos(angle))});
            }
        }
        else
        {
            const double r = c.Reach, top = c.SeabedDepth - c.HeightWithClearance;
            outline = {POINT{Column(c.Distance - r), Row(c.SeabedDepth)}, POINT{Column(c.Distance - r), Row(top)},
                       POINT{Column(c.Distance + r), Row(top)}, POINT{Column(c.Distance + r), Row(c.SeabedDepth)},
                       POINT{Column(c.Distance - r), Row(c.SeabedDepth)}};
        }
        if (static_cast<size_t>(i) < pass.crossingLabels.size())
            DrawCrossingLabel(pass, c.Distance, pass.crossingLabels[static_cast<size_t>(i)]);
        dc->SetBkMode(TRANSPARENT);
        dc->Polygon(outline.data(), static_cast<int>(outline.size()));
        dc->Polyline(outline.data(), static_cast<int>(outline.size()));
        // The crossed object's marker stands on the seabed, never less than 6 pixels high.
        const int column = Column(c.Distance), row = Row(c.SeabedDepth);
        const int height = std::max(pass.Px(6), ToPixels(c.Height, m_VerticalScale));
        const int half = pass.Px(3);
        if (pipeline)
            dc->Ellipse(column - half, row - height, column + half, row);
        else
            dc->FillRect(CRect(column - half, row - height, column + half, row), &objectSolid);
    }

    dc->SelectObject(&runPen);
    for (INT_PTR i = 0; i < a.m_BoundaryCrossings.GetSize(); ++i)
    {
        const BoundaryCrossingDef& run = a.m_BoundaryCrossings[i];
        const INT_PTR first = a.m_SeabedProfile.GetSegmentAtRange(run.FirstRange);
        const INT_PTR second = a.m_SeabedProfile.GetSegmentAtRange(run.SecondRange);
        if (first > second)
            continue;
        for (INT_PTR k = first; k <= second && k < a.m_SeabedProfile.GetSize(); ++k)
        {
            const ProDataDef& p = a.m_SeabedProfile[k];
            const int x = Column(p.Range), y = Row(p.Depth) + pass.Px(3);
            if (k == first)
                dc->MoveTo(x, y);
            else
                dc->LineTo(x, y);
        }
    }
    dc->SetBkMode(oldMode);
    dc->SelectObject(oldPen);
    dc->SelectObject(oldBrush);
}

void CZuduzuroView::DrawTrackPoints(PassDef& pass)
{
    CDC* dc = pass.dc;
    for (INT_PTR i = 0; i < m_pAnchor->m_TrackPoints.GetSize(); ++i)
    {
        const TrackPointDef& point = m_pAnchor->m_TrackPoints[i];
        CPen pen;
        pen.CreatePen(PS_SOLID, pass.Px(2), point.Colour);
        CPen* old = dc->SelectObject(&pen);
        const int x = Column(point.Range), y = Row(point.Depth);
        const int head = pass.Px(5), length = pass.Px(10);
        dc->MoveTo(x - head, y - head);
        dc->LineTo(x, y);
        dc->LineTo(x + head, y - head);
        dc->MoveTo(x, y - length);
        dc->LineTo(x, y);
        dc->SelectObject(old);
    }
}

CZuduzuroView::ScaledSymbolsDef& CZuduzuroView::ScaledSymbols(CDC* dc, int size)
{
    const QImage strip = SymbolStripImage();
    const int stretchMode = dc->GetStretchBltMode();
    ScaledSymbolsDef* symbols = m_ScaledSymbols.get();
    if (symbols && symbols->strip == strip.cacheKey() && symbols->size == size && symbols->stretchMode == stretchMode)
        return *symbols;
    m_ScaledSymbols = std::make_unique<ScaledSymbolsDef>();
    symbols = m_ScaledSymbols.get();
    symbols->strip = strip.cacheKey();
    symbols->size = size;
    symbols->stretchMode = stretchMode;
    if (size <= 0)
        return *symbols;
    // Scaled as a blit from the strip scales them, in the stretch mode of the context they
    // go on, so that the picture is the one a stretching blit from the strip gives.
    CDC source;
    source.CreateCompatibleDC(dc);
    CBitmap bitmap;
    LoadSymbolStrip(bitmap, dc);
    CBitmap* oldBitmap = source.SelectObject(&bitmap);
    for (const int cell : {SYMBOL_ANCHOR, SYMBOL_BUOY, SYMBOL_LIVE_ANCHOR, SYMBOL_SECOND, SYMBOL_FLAGGED_BUOY})
        for (int row = 0; row < 2; ++row)
        {
            auto surface = std::make_unique<ScaledSymbolsDef::SurfaceDef>();
            surface->dc.CreateCompatibleDC(dc);
            if (!surface->bitmap.CreateCompatibleBitmap(dc, size, size))
                continue;
            surface->old = surface->dc.SelectObject(&surface->bitmap);
            surface->dc.SetStretchBltMode(stretchMode);
            surface->dc.StretchBlt(0, 0, size, size, &source, cell, 32 * row, 32, 32, SRCCOPY);
            symbols->surfaces[cell / 32][row] = std::move(surface);
        }
    source.SelectObject(oldBitmap);
    return *symbols;
}

void CZuduzuroView::DrawSymbols(PassDef& pass)
{
    CDC* dc = pass.dc;
    CAnchor& a = *m_pAnchor;
    // The cable, each segment in the colour of its end: on the seabed or hanging.
    const CProfile& cable = a.m_CableProfile;
    CPen hanging, lying, vertical;
    hanging.CreatePen(PS_SOLID, pass.Px(2), m_Colour[9]);
    lying.CreatePen(PS_SOLID, pass.Px(2), m_Colour[10]);
    vertical.CreatePen(PS_SOLID, pass.Px(2), m_Colour[11]);
    CPen* oldPen = dc->SelectObject(&hanging);
    // Each segment takes the pen of its end point; a run of one flag is one polyline, and points
    // on the pixel of the one before add nothing to it.
    OutlineKeyDef key{cable.GetData(), cable.GetSize(), 0, a.m_ComputeCount, m_PlotRect, m_HorizontalScale,
                      m_VerticalScale, pass.deepest,   a.m_Range};
    if (!key.SameButSample(m_CableOutline.key) || ZuduzuroProfileSample(cable) != m_CableOutline.key.sample)
    {
        auto& parts = m_CableOutline.parts;
        parts.clear();
        std::vector<POINT> run;
        bool runFlag = false;
        auto flush = [&]() {
            if (run.size() > 1)
                parts.emplace_back(run, runFlag);
        };
        // Every point of the cable (tens of thousands over a terrain) passes here after each
        // computation: the plot's origin and scales are held in locals, the run's last point too.
        const int left = m_PlotRect.left, top = m_PlotRect.top;
        const double horizontal = m_HorizontalScale, vertical = m_VerticalScale;
        POINT back{INT32_MIN, INT32_MIN};
        // The first point's flag starts no run of its own: the run takes the flag of the next.
        bool first = true;
        auto take = [&](POINT point, bool flag) {
            if (!first && flag != runFlag)
            {
                flush();
                run.clear();
                run.push_back(back);
                runFlag = flag;
            }
            first = false;
            if (point.x == back.x && point.y == back.y)
                return;
            run.push_back(point);
            back = point;
        };
        CColumnCollapser<decltype(take)> columns(take);
        const auto pixelOf = [&](double range, double depth) {
            return POINT{left + ToPixels(range, horizontal), top + ToPixels(depth, vertical)};
        };
        const ProDataDef* points = cable.GetData();
        const INT_PTR count = cable.GetSize();
        INT_PTR i = 0;
        CPixelSpan across, down;
        bool heldFlag = false;
        const auto toPixels = [](double metres, double scale) { return ToPixels(metres, scale); };
        const double anchorRange = a.m_Range;
        for (; i < count; ++i)
        {
            const ProDataDef& p = points[i];
            const bool flag = p.Flag != 0;
            // On the pixel (and flag) handed on last, short of the anchor (where the span across
            // ends): nothing to add.
            if (across.Holds(p.Range) & down.Holds(p.Depth) & (flag == heldFlag))
                continue;
            if (!(p.Range <= anchorRange))
                break;
            const int column = ToPixels(p.Range, horizontal), row = ToPixels(p.Depth, vertical);
            columns.Add(POINT{left + column, top + row}, flag);
            if (!across.Holds(p.Range))
                across = CPixelSpan::Around(p.Range, column, horizontal, toPixels).UpTo(anchorRange);
            if (!down.Holds(p.Depth))
                down = CPixelSpan::Around(p.Depth, row, vertical, toPixels);
            heldFlag = flag;
        }
        // The seabed points seldom fall on the anchor: the cable runs on to it, at its own depth
        // there, rather than stopping at the last point short of it.
        if (i > 0 && i < count && points[i - 1].Range < a.m_Range)
        {
            const double depth = a.CableDepthAt(a.m_Range);
            if (depth != DBL_MAX && std::isfinite(depth))
                columns.Add(pixelOf(a.m_Range, depth), points[i].Flag != 0);
        }
        columns.Flush();
        flush();
        key.sample = ZuduzuroProfileSample(cable);
        m_CableOutline.key = key;
    }
    for (const auto& [run, flag] : m_CableOutline.parts)
    {
        dc->SelectObject(flag ? &lying : &hanging);
        dc->Polyline(run.data(), static_cast<int>(run.size()));
    }

    // The symbols, drawn through their masks so the picture shows around them.
    const int size = pass.SymbolSize();
    // A printer has no raster operations: the symbols go on paper from a keyed strip instead.
    const bool keyed = dc->IsPrinting() != FALSE;
    CDC strip;
    CBitmap bitmap;
    CBitmap* oldBitmap = nullptr;
    if (keyed)
    {
        strip.CreateCompatibleDC(dc);
        LoadKeyedSymbolStrip(bitmap, dc);
        oldBitmap = strip.SelectObject(&bitmap);
    }
    const ScaledSymbolsDef* scaled = keyed ? nullptr : &ScaledSymbols(dc, size);
    auto symbol = [&](int cell, int left, int top) {
        if (keyed)
        {
            dc->TransparentBlt(left, top, size, size, &strip, cell, 0, 32, 32, kSymbolKey);
            return;
        }
        CDC* image = scaled->Symbol(cell, 0);
        CDC* mask = scaled->Symbol(cell, 1);
        if (!image || !mask)
            return;
        dc->BitBlt(left, top, size, size, image, 0, 0, SRCINVERT);
        dc->BitBlt(left, top, size, size, mask, 0, 0, SRCAND);
        dc->BitBlt(left, top, size, size, image, 0, 0, SRCINVERT);
    };
    dc->SelectObject(&vertical);
    for (int b = 0; b < a.m_BuoysInUse && b < CAnchor::kBuoys; ++b)
    {
        const BuoyDef& buoy = a.m_Buoys[b];
        const int x = Column(buoy.DistanceFromFairlead);
        dc->MoveTo(x, pass.waterLine);
        dc->LineTo(x, Row(buoy.PennantWireLength));
        symbol(buoy.bPennantAdjusted ? SYMBOL_FLAGGED_BUOY : SYMBOL_BUOY, x - size / 2, pass.waterLine - size);
    }
    const int anchorColumn = Column(a.m_Range);
    if (a.m_Status == ANCHOR_LIVE)
    {
        if (a.m_PennantMode != 1)
        {
            const double hangs = cable.GetSize() > 1 ? cable.GetDepthAtRange(a.m_Range) : 0.0;
            dc->MoveTo(anchorColumn, pass.waterLine);
            dc->LineTo(anchorColumn, Row(hangs == DBL_MAX ? 0.0 : hangs));
        }
        symbol(SYMBOL_LIVE_ANCHOR, anchorColumn, pass.waterLine - size);
    }
    // An anchor whose depth is not known is not drawn at all.
    else if (!a.m_DepthAtAnchorUnknown)
    {
        const int row = AnchorSymbolBox(size).top;
        symbol(SYMBOL_ANCHOR, anchorColumn - size / 2, row);
        if (a.m_Display)
            symbol(SYMBOL_SECOND, anchorColumn - size / 2, row - size);
    }
    if (oldBitmap)
        strip.SelectObject(oldBitmap);
    dc->SelectObject(oldPen);
}

void CZuduzuroView::DrawDimensions(PassDef& pass)
{
    CAnchor& a = *m_pAnchor;
    const int left = m_PlotRect.left;
    // The last buoy out along the line.
    int lastBuoy = -1;
    for (int b = 0; b < a.m_BuoysInUse && b < CAnchor::kBuoys; ++b)
        if (a.m_Buoys[b].DistanceFromFairlead > 0.0)
            lastBuoy = b;
    const bool second = HasSecondDimensionLine();
    const int bottomRow = m_PlotRect.bottom + (second ? 3 : 2) * pass.charHeight;
    std::vector<DimensionDef> dimensions;
    dimensions.push_back({left, Column(a.m_Range), bottomRow, a.m_Range, m_Colour[1], m_Colour[0], m_Colour[5]});
    if (second)
    {
        const double buoy = a.m_Buoys[lastBuoy].DistanceFromFairlead;
        dimensions.push_back(
            {left, Column(buoy), bottomRow - pass.charHeight, buoy, m_Colour[1], m_Colour[0], m_Colour[5]});
    }
    const int waterRow = pass.waterLine + pass.charHeight / 2;
    const COLORREF back = m_Colour[BackColourIndex(a.m_DisplayOption1)];
    if (a.m_BuoysInUse <= 0)
        dimensions.push_back({left, Column(a.m_Range), waterRow, a.m_Range, m_Colour[18], m_Colour[18], back});
    else
    {
        // The buoy nearest the fairlead is the last in use; buoy 1 is nearest the anchor.
        const BuoyDef& nearest = a.m_Buoys[a.m_BuoysInUse - 1];
        const BuoyDef& first = a.m_Buoys[0];
        dimensions.push_back({left, Column(nearest.DistanceFromFairlead), waterRow, nearest.DistanceFromFairlead,
                              m_Colour[18], m_Colour[18], back});
        dimensions.push_back({Column(first.DistanceFromFairlead), Column(a.m_Range), waterRow,
                              a.m_Range - first.DistanceFromFairlead, m_Colour[18], m_Colour[18], back});
    }
    // Every line and arrowhead first, then the labels clear of them all: two lines meet at a
    // buoy, and the head drawn last would cover the end of a label already written (the minus
    // sign of a buoy behind the fairlead).
    m_DimensionHeads.clear();
    for (const DimensionDef& d : dimensions)
        DrawDimensionLine(pass, d);
    const size_t written = pass.labels.size();
    pass.labels.insert(pass.labels.end(), m_DimensionHeads.begin(), m_DimensionHeads.end());
    std::vector<CRect> placed;
    for (const DimensionDef& d : dimensions)
        placed.push_back(DrawDimensionLabel(pass, d));
    pass.labels.resize(written);
    pass.labels.insert(pass.labels.end(), placed.begin(), placed.end());
}

void CZuduzuroView::DrawDimensionLine(PassDef& pass, const DimensionDef& d)
{
    CDC* dc = pass.dc;
    CPen pen;
    pen.CreatePen(PS_SOLID, pass.Px(1), d.line);
    CBrush fill;
    fill.CreateSolidBrush(d.line);
    CPen* oldPen = dc->SelectObject(&pen);
    CBrush* oldBrush = dc->SelectObject(&fill);
    dc->MoveTo(d.x1, d.y);
    dc->LineTo(d.x2, d.y);
    const int head = pass.charWidth, half = std::max(1, pass.charHeight / 4);
    const int direction = d.x2 >= d.x1 ? 1 : -1;
    const POINT left[3] = {{d.x1, d.y}, {d.x1 + direction * head, d.y - half}, {d.x1 + direction * head, d.y + half}};
    const POINT right[3] = {{d.x2, d.y}, {d.x2 - direction * head, d.y - half}, {d.x2 - direction * head, d.y + half}};
    dc->Polygon(left, 3);
    dc->Polygon(right, 3);
    for (const int x : {d.x1, d.x2})
    {
        const int inward = x == d.x1 ? direction : -direction;
        CRect box(std::min(x, x + inward * head), d.y - half, std::max(x, x + inward * head) + 1, d.y + half + 1);
        m_DimensionHeads.push_back(box);
    }
    dc->SelectObject(oldPen);
    dc->SelectObject(oldBrush);
}

CRect CZuduzuroView::DrawDimensionLabel(PassDef& pass, const DimensionDef& d)
{
    CDC* dc = pass.dc;
    const CString label = pass.Distance(d.metres);
    dc->SetBkMode(OPAQUE);
    dc->SetBkColor(d.back);
    dc->SetTextColor(d.text);
    CRect box = pass.TextBox((d.x1 + d.x2) / 2, d.y - pass.charHeight / 2, label);
    box.OffsetRect(-box.Width() / 2, 0);
    pass.KeepAcrossInside(box, pass.client.left);
    pass.PlaceClear(box, pass.client.left);
    dc->TextOut(box.left, box.top, label);
    // A later label keeps clear of this one too.
    pass.labels.push_back(box);
    dc->SetBkMode(TRANSPARENT);
    return box;
}

bool CZuduzuroView::UpdatePointer(CPoint point)
{
    // The plot's edges count as inside.
    if (point.x < m_PlotRect.left || point.x > m_PlotRect.right || point.y < m_PlotRect.top ||
        point.y > m_PlotRect.bottom || !(m_HorizontalScale > 0.0) || !(m_VerticalScale > 0.0))
        return false;
    m_Pointer.nKind = HIT_NONE;
    m_Pointer.nBuoy = -1;
    m_Pointer.Range = (point.x - m_PlotRect.left) / m_HorizontalScale;
    m_Pointer.Depth = (point.y - m_PlotRect.top) / m_VerticalScale;
    m_Pointer.Clearance = (m_PlotRect.bottom - point.y) / m_VerticalScale;
    m_Pointer.Point = point;
    if (m_pStatusBar)
    {
        CString text = FormatFigure("%.0lf", m_Pointer.Range);
        m_pStatusBar->SetPaneText(2, text);
        text = FormatFigure("%.1lf", m_Pointer.Depth);
        m_pStatusBar->SetPaneText(4, text);
        text = FormatFigure("%.1lf", m_Pointer.Clearance);
        m_pStatusBar->SetPaneText(6, text);
    }
    return true;
}

void CZuduzuroView::HitTest(CPoint point)
{
    if (!m_pAnchor || m_pAnchor->m_Status != ANCHOR_LIVE)
        return;
    const CAnchor& a = *m_pAnchor;
    const int x = Column(a.m_Range), water = m_PlotRect.top;
    PointerDef hit;
    if (std::abs(point.x - x) <= 8 && point.y <= water && point.y >= water - 16)
    {
        hit.nKind = HIT_SURFACE;
        hit.Range = a.m_Range;
    }
    else if (std::abs(point.x - x) <= 16 && point.y >= Row(a.m_DepthAtAnchor) && point.y <= Row(a.m_DepthAtAnchor) + 32)
    {
        hit.nKind = HIT_ANCHOR;
        hit.Range = a.m_Range;
    }
    else
    {
        for (int b = 0; b < a.m_BuoysInUse && b < CAnchor::kBuoys; ++b)
        {
            const int bx = Column(a.m_Buoys[b].DistanceFromFairlead);
            if (std::abs(point.x - bx) <= 8 && point.y <= water && point.y >= water - 16)
            {
                hit.nKind = HIT_BUOY;
                hit.nBuoy = b;
                hit.Range = a.m_Buoys[b].DistanceFromFairlead;
                break;
            }
        }
    }
    hit.Point = point;
    m_Pointer = hit;
}

void CZuduzuroView::PostToMain(UINT message, WPARAM wParam, LPARAM lParam) const
{
    if (CWnd* main = AfxGetMainCWnd())
        main->PostMessage(message, wParam, lParam);
}

void CZuduzuroView::SendToMain(UINT message, WPARAM wParam, LPARAM lParam) const
{
    if (CWnd* main = AfxGetMainCWnd())
        main->SendMessage(message, wParam, lParam);
}

void CZuduzuroView::OnMouseMove(UINT, CPoint point)
{
    if (UpdatePointer(point))
        PostToMain(UM_ZUDUZURO_MOUSE_DATA, 0, 0);
}

void CZuduzuroView::OnLButtonUp(UINT, CPoint point)
{
    if (UpdatePointer(point))
        PostToMain(UM_ZUDUZURO_MOUSE_DATA, 0, 0);
}

void CZuduzuroView::OnLButtonDown(UINT, CPoint point)
{
    HitTest(point);
    const PointerDef hit = m_Pointer;
    if (UpdatePointer(point))
    {
        m_Pointer.nKind = hit.nKind;
        m_Pointer.nBuoy = hit.nBuoy;
        PostToMain(UM_ZUDUZURO_MOUSE_DATA, 0, 0);
    }
}

void CZuduzuroView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    switch (nChar)
    {
    case VK_PRIOR:
    case 'I':
    case VK_NUMPAD9:
    case VK_ADD:
        PostToMain(UM_ZUDUZURO_ZOOM_DATA, 0, 1);
        break;
    case VK_NEXT:
    case 'O':
    case VK_DIVIDE:
    case VK_SUBTRACT:
        PostToMain(UM_ZUDUZURO_ZOOM_DATA, 0, static_cast<LPARAM>(-1));
        break;
    case VK_END:
        if (CWnd* main = AfxGetMainCWnd())
            main->ShowWindow(SW_RESTORE);
        break;
    case VK_HOME:
        if (CWnd* main = AfxGetMainCWnd())
            main->ShowWindow(SW_MAXIMIZE);
        break;
    // A step of a tension the anchor file lost would start from nobody's value: it waits for
    // one typed.
    case VK_UP:
        if (m_pAnchor && !m_pAnchor->IsSettingLost("Tension"))
        {
            m_pAnchor->m_Tension += 0.1;
            m_pAnchor->m_PositionCurrent = true;
            SendToMain(UM_UPDATE_ZUDUZURO_DATA, 0, 0);
        }
        break;
    case VK_DOWN:
        if (m_pAnchor && !m_pAnchor->IsSettingLost("Tension") && m_pAnchor->m_Tension > 1.0)
        {
            m_pAnchor->m_Tension -= 0.1;
            m_pAnchor->m_PositionCurrent = true;
            SendToMain(UM_UPDATE_ZUDUZURO_DATA, 0, 0);
        }
        break;
    case 'W':
    case VK_F8:
        AskWaterDepth();
        break;
    default:
        break;
    }
    CView::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CZuduzuroView::AskWaterDepth()
{
    if (!m_pAnchor)
        return;
    const double before = m_pAnchor->m_WaterDepth;
    bool refused = false;
    const double depth = InputDouble("Vessel", "Water Depth", before, 5, this, &refused);
    if (refused || !(depth >= 0.0 && depth <= kMaximumWaterDepth))
    {
        AfxMessageBox("The water depth must be a number from 0 to 100000 m.", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // A depth typed is the user's, the very default a lost one left included.
    if (depth == before && !m_pAnchor->IsSettingLost("Water Depth"))
        return;
    m_pAnchor->SetSettingTyped("Water Depth");
    m_pAnchor->m_WaterDepth = depth;
    PostToMain(UM_UPDATE_ZUDUZURO_DATA, 0, static_cast<LPARAM>(-1));
}

void CZuduzuroView::OnRButtonDown(UINT, CPoint point)
{
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, ID_ZUDUZURO_PRINT, "Print");
    menu.AppendMenu(MF_STRING, ID_ZUDUZURO_BMP_FILE, "BMP File");
    CPoint screen = point;
    ClientToScreen(&screen);
    const UINT chosen = static_cast<UINT>(
        menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, screen.x, screen.y, this));
    if (chosen == ID_ZUDUZURO_PRINT)
        Print();
    else if (chosen == ID_ZUDUZURO_BMP_FILE)
        SaveBitmap();
}

void CZuduzuroView::PrintPicture(CDC* dc, const CRect& page)
{
    if (!m_pAnchor || !dc)
        return;
    const int mode = m_Units.Get().tensionMode;
    CString heading;
    heading.Format(mode == 2 ? "Anchor %s Tension :%6.1lf %s" : "Anchor %s Tension :%6.2lf %s",
                   (LPCSTR)m_pAnchor->m_Name, ToTensionUnits(m_pAnchor->m_Tension, mode),
                   (LPCSTR)GetTensionUnitName(mode));
    const int saved = dc->SaveDC();
    CFont font;
    font.CreatePointFont(page.Width() < 400 ? 80 : (page.Width() < 768 ? 100 : 120), "Verdana", dc);
    dc->SelectObject(&font);
    TEXTMETRIC metrics{};
    dc->GetTextMetrics(&metrics);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(0x000000);
    dc->TextOut(page.left, page.top, heading);
    const CRect picture(page.left, page.top + 2 * metrics.tmHeight, page.right, page.bottom);
    dc->RestoreDC(saved);
    Render(dc, picture);
}

void CZuduzuroView::Print()
{
    if (!m_pAnchor)
        return;
    if (m_ComputeNow)
        m_ComputeNow();
    // A printout is made seldom and kept: it carries the units as the files say now.
    m_Units.Forget();
    CReport report;
    report.m_OutputMode = CReport::OUTPUT_PRINTER;
    report.m_Title.Format("Anchor %s", (LPCSTR)m_pAnchor->m_Name);
    // A printer that cannot be opened is told to the user by the report writer.
    if (!report.Open())
        return;
    if (CDC* dc = report.GetPrinterDC())
    {
        const CRect page(0, 0, dc->GetDeviceCaps(HORZRES), dc->GetDeviceCaps(VERTRES));
        PrintPicture(dc, page);
    }
    report.Close();
}

bool CZuduzuroView::SaveBitmap()
{
    CFileDialog dialog(FALSE, "bmp", "Zuduzuro.bmp", OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST,
                       "Bitmap Files (*.bmp)|*.bmp||", this);
    // A picture of the view is the user's data: the dialog starts in the data folder.
    CString folder;
    if (FindMyDataFolder(folder, nullptr))
        dialog.m_ofn.lpstrInitialDir = folder;
    if (dialog.DoModal() != IDOK)
        return false;
    const CString path = dialog.GetPathName();
    if (m_ComputeNow)
        m_ComputeNow();
    CRect client;
    GetClientRect(&client);
    const QImage image = RenderImage(std::max<int>(1, client.Width()), std::max<int>(1, client.Height()));
    // Written to a temporary file and put in place only when whole.
    QSaveFile file(LinuxPathFromWindows(path));
    const bool written = file.open(QIODevice::WriteOnly) && image.save(&file, "BMP") && file.commit();
    if (!written)
    {
        CString message;
        message.Format("The picture could not be written to %s.", (LPCSTR)path);
        AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
    }
    return written;
}
