// The side view: anchors computed by the real computation over flat, sloping and gapped
// seabeds, rendered at three window sizes with pixels probed where the view's own scales put
// them; the pointer readout, the keys, the hit test, printing and the picture view.
#include "zuduzuro/Anchor.h"
#include "zuduzuro/ui/ColumnCollapser.h"
#include "zuduzuro/ui/ImageView.h"
#include "zuduzuro/ui/ZuduzuroResources.h"
#include "zuduzuro/ui/ZuduzuroView.h"

#include "features/Dtm.h"
#include "features/tests/FeatureTestFiles.h"
#include "foundation/ConfigFile.h"
#include "foundation/WindowMessages.h"
#include "platform/core/FileApi.h"
#include "platform/core/Path.h"
#include "platform/core/Sync.h"
#include "outside/input/InputDouble.h"
#include "platform/ui/Colour.h"
#include "platform/ui/Dc.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ModalHook.h"
#include "platform/ui/StatusBar.h"
#include "platform/core/WinApp.h"
#include "testsupport/ExternalTools.h"
#include "testsupport/RecordingOwner.h"
#include "testsupport/TempDrives.h"
#include "testsupport/UserInput.h"

#include <QApplication>
#include <QFileInfo>
#include <QPainter>
#include <QWidget>
#include <QDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <functional>
#include <map>
#include <random>
#include <tuple>
#include <cstdlib>
#include <limits>
#include <vector>

#ifndef SUITE_VISUAL_DIR
#define SUITE_VISUAL_DIR "visual/zuduzuro"
#endif

using namespace featuretest;

namespace
{
const double kE = 500000.0, kN = 6000000.0;

// What `draw` paints on a memory bitmap of the size filled with `back`.
QImage DrawnOn(int width, int height, COLORREF back, const std::function<void(CDC&)>& draw)
{
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&dc, width, height);
    CBitmap* old = dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, width, height, back);
    draw(dc);
    dc.SelectObject(old);
    return bitmap.ToImage();
}

COLORREF At(const QImage& image, int x, int y)
{
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height())
        return CLR_INVALID;
    return ColorRefFromQRgb(image.pixel(x, y));
}

// Pixels of a colour in a rectangle of the image.
int Count(const QImage& image, const QRect& area, COLORREF colour)
{
    int count = 0;
    for (int y = std::max(0, area.top()); y <= std::min(image.height() - 1, area.bottom()); ++y)
        for (int x = std::max(0, area.left()); x <= std::min(image.width() - 1, area.right()); ++x)
            count += At(image, x, y) == colour ? 1 : 0;
    return count;
}

void SavePng(const QImage& image, const char* name)
{
    QDir().mkpath(SUITE_VISUAL_DIR);
    image.save(QString(SUITE_VISUAL_DIR) + "/" + name + ".png", "PNG");
}

// A crossing of the cable line: a pipeline (kind 1) or an obstruction (kind 0) at a distance
// (m) on a seabed depth (m), its reach, height and height with clearance (m).
ObstructionDef Crossing(int kind, double distance, double seabedDepth, double reach, double height = 0.0,
                        double withClearance = 0.0)
{
    ObstructionDef crossing{};
    crossing.nKind = kind;
    crossing.Distance = distance;
    crossing.SeabedDepth = seabedDepth;
    crossing.Reach = reach;
    crossing.Height = height;
    crossing.HeightWithClearance = withClearance;
    return crossing;
}

enum SEABED
{
    FLAT,
    SLOPING,
    GAPPED
};

// An On Bottom (or Live) anchor 1000 m east of the fairlead over the seabed asked for, with a
// lower section, computed by the program's own computation.
void MakeAnchor(CAnchor& a, CDtm& dtm, SEABED seabed, int status = ANCHOR_ON_BOTTOM, int buoys = 0)
{
    a.m_Name = "Port Bow";
    a.m_FairleadEasting = kE;
    a.m_FairleadNorthing = kN;
    a.m_FairleadLevel = 5.0;
    a.m_Status = status;
    a.m_Tension = 40.0;
    a.m_Cable.bUseUpperSection = false;
    a.m_Cable.LowerWeight = 100.0;
    a.m_Cable.LowerLength = buoys > 0 ? 600.0 : 1500.0;
    a.m_WaterDepth = 80.0;
    if (seabed == SLOPING)
        a.m_DepthAtAnchor = 120.0;
    if (seabed == GAPPED)
    {
        // Terrain along the line with a gap from 400 to 700 m: filled from the depth before it.
        dtm.m_Header.EastingMin = kE - 100.0;
        dtm.m_Header.NorthingMin = kN - 100.0;
        dtm.m_Header.CellSize = 10.0;
        dtm.m_Header.Columns = 300;
        dtm.m_Header.Rows = 21;
        ASSERT_TRUE(dtm.AllocateGrid());
        for (int32_t r = 0; r < 21; ++r)
            for (int32_t c = 0; c < 300; ++c)
            {
                const double x = c * 10.0 - 100.0;
                dtm.m_pCells[r * 300 + c] =
                    (x > 400.0 && x < 700.0) ? DTM_NO_DEPTH : static_cast<int32_t>((80.0 + x / 50.0) * 100);
            }
        a.m_pDtm = &dtm;
    }
    for (int b = 0; b < buoys; ++b)
    {
        BuoyDef& buoy = a.m_Buoys[b];
        buoy.bUseBuoy = true;
        buoy.PennantWireLength = 20.0;
        buoy.Cable.bUseUpperSection = false;
        buoy.Cable.LowerWeight = 100.0;
        buoy.Cable.LowerLength = 500.0;
    }
    const int own = a.m_Status;
    a.m_Status = ANCHOR_ON_BOTTOM;
    a.SetAnchorPosition(kE + 1000.0, kN);
    a.SetTugPosition(kE + 1000.0, kN);
    a.m_Status = own;
    a.ComputeZuduzuro();
}

// The view in a host frame that stands for the program's main window, with its status bar.
class SideView : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(owner.CreateOwner(900, 700, "Zuduzuro"));
        owner.SetAsMainWindow(true);
        ASSERT_TRUE(bar.Create(&owner));
        const UINT ids[] = {ID_SEPARATOR, 40101, 40102, 40103, 40104, 40105, 40106, 40107};
        ASSERT_TRUE(bar.SetIndicators(ids, 8));
        view = new CZuduzuroView;
        ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 800, 600), &owner, 1));
    }
    void TearDown() override
    {
        owner.SetAsMainWindow(false);
    }
    void Link(CAnchor& a) { view->SetData(&a, 3.0, &lock, &bar); }
    // The 10 pixels just above the plot's bottom between two ranges (m) of the last picture.
    QRect BandAboveTheBottom(double from, double to) const
    {
        const CRect plot = view->m_PlotRect;
        const int x1 = plot.left + static_cast<int>(from * view->m_HorizontalScale);
        const int x2 = plot.left + static_cast<int>(to * view->m_HorizontalScale);
        return QRect(x1, plot.bottom - 12, x2 - x1, 10);
    }
    // "Print" from the context menu, the print dialog answered with a PDF file.
    void PrintTo(CAnchor& a, const char* pdf)
    {
        Link(a);
        PRINT_DIALOG_ANSWER print;
        print.outputFile = pdf;
        ModalHook::AnswerPrintDialog(print);
        ModalHook::AnswerMenu(ID_ZUDUZURO_PRINT);
        view->SendMessage(WM_RBUTTONDOWN, 0, MAKELPARAM(100, 100));
    }
    // The user's way to the view's keys: a click in the sky above the plot (no anchor there
    // to hit), which must give the view the focus, then keys to whatever widget has it.
    void ClickView()
    {
        UserInput::ClickClient(view, 400, 20);
        ASSERT_EQ(CWnd::GetFocus(), view);
        ASSERT_EQ(QApplication::focusWidget(), view->GetWidget());
        owner.Clear();
    }
    void Key(int key, unsigned int modifiers = Qt::NoModifier)
    {
        owner.Clear();
        UserInput::Key(key, modifiers);
    }

    CWinApp app{"Zuduzuro"};
    CRecordingOwner owner;
    CStatusBar bar;
    CMutex lock;
    CZuduzuroView* view = nullptr; // deleted with its window
};
} // namespace

TEST(SideViewScales, ExtentsAndPixels)
{
    struct Case
    {
        double range, second, extent;
    } cases[] = {{0, 0, 1000}, {-5, -1, 1000}, {500, 0, 1000}, {1000, 0, 1500}, {1000, 2600, 3000},
                 {std::nan(""), 0, 1000}};
    for (const Case& c : cases)
        EXPECT_EQ(CZuduzuroView::ExtentFor(c.range, c.second), c.extent) << c.range << " " << c.second;
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(CZuduzuroView::ToPixels(1.9, 1.0), 1);
    EXPECT_EQ(CZuduzuroView::ToPixels(-1.9, 1.0), -1);
    EXPECT_EQ(CZuduzuroView::ToPixels(std::nan(""), 1.0), 0);
    EXPECT_EQ(CZuduzuroView::ToPixels(inf, 1.0), 1 << 30);
    EXPECT_EQ(CZuduzuroView::ToPixels(-1e300, 1e10), -(1 << 30));
    EXPECT_EQ(CZuduzuroView::ToPixels(DBL_MAX, 0.5), 1 << 30);
}

TEST_F(SideView, RendersWaterSkyAndSeabedAtEverySize)
{
    CAnchor a;
    CDtm dtm;
    MakeAnchor(a, dtm, SLOPING);
    Link(a);
    for (QSize size : {QSize(800, 600), QSize(1920, 1080), QSize(3840, 2160)})
    {
        view->m_ZoomLevel = -1.0;
        const QImage image = view->RenderImage(size.width(), size.height());
        SavePng(image, QString("side_sloping_%1").arg(size.width()).toLatin1().constData());
        const CRect plot = view->m_PlotRect;
        // The plot keeps most of the window at every size.
        EXPECT_GT(plot.Width(), size.width() / 2) << size.width();
        EXPECT_GT(plot.bottom, size.height() / 2) << size.width();
        // The largest zoom fits the depth into the plot.
        EXPECT_EQ(view->m_ZoomLevel, view->m_LargestZoom);
        EXPECT_EQ(view->m_VerticalScale, view->m_HorizontalScale * view->m_ZoomLevel);
        const double deepest = a.m_SeabedProfile.m_MaxDepth;
        const int water = plot.bottom - static_cast<int>(deepest * view->m_VerticalScale);
        EXPECT_EQ(plot.top, water);
        const int x = plot.left + plot.Width() / 3;
        EXPECT_EQ(At(image, x, water - 3), CZuduzuroView::kColourTable[4]) << "sky above the water line";
        EXPECT_EQ(At(image, x, water + 3), CZuduzuroView::kColourTable[2]) << "water below it";
        // The straight seabed, not from the terrain: solid colour 5, no hatch.
        EXPECT_EQ(At(image, x, plot.bottom - 2), CZuduzuroView::kColourTable[5]);
        EXPECT_EQ(Count(image, QRect(plot.left, plot.bottom - 3, plot.Width(), 3), CZuduzuroView::kColourTable[3]), 0);
    }
    // A resize makes the next pass fit the largest zoom again.
    view->m_ZoomLevel = 1.0;
    view->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(800, 600));
    EXPECT_EQ(view->m_ZoomLevel, -1.0);
}

// The view is painted at every tug fix and every mouse move: the units it shows are read once,
// not at each paint, and read again when a settings file is written.
TEST_F(SideView, PaintsReadTheUnitsOnceAndAgainAfterASettingsWrite)
{
    CAnchor a;
    CDtm dtm;
    MakeAnchor(a, dtm, FLAT);
    Link(a);
    view->RenderImage(240, 180);

    const uint64_t before = GetFileOpenCount();
    for (int i = 0; i < 1000; ++i)
        view->RenderImage(240, 180);
    EXPECT_EQ(GetFileOpenCount() - before, 0u);

    ASSERT_TRUE(CConfigFile::WriteSettingsFile("Tension Mode", [](CConfigFile& f) { f.WriteInt("Tension Units", 2); }));
    const uint64_t written = GetFileOpenCount();
    view->RenderImage(240, 180);
    EXPECT_GT(GetFileOpenCount() - written, 0u); // read again
    const uint64_t reread = GetFileOpenCount();
    view->RenderImage(240, 180);
    EXPECT_EQ(GetFileOpenCount() - reread, 0u);
}

TEST_F(SideView, SeabedFromTheTerrainIsHatched)
{
    CAnchor a;
    CDtm dtm;
    MakeAnchor(a, dtm, GAPPED);
    ASSERT_TRUE(a.m_ProfileFromDtm);
    Link(a);
    const QImage image = view->RenderImage(1920, 1080);
    SavePng(image, "side_gapped_1920");
    const COLORREF hatch = CZuduzuroView::kColourTable[3], back = CZuduzuroView::kColourTable[5];
    // Under the terrain's depths: hatch lines on colour 5; under the gap: solid colour 5.
    auto area = [this](double from, double to) { return BandAboveTheBottom(from, to); };
    EXPECT_GT(Count(image, area(100, 300), hatch), 20);
    EXPECT_GT(Count(image, area(100, 300), back), 20);
    EXPECT_EQ(Count(image, area(450, 650), hatch), 0);
    EXPECT_GT(Count(image, area(450, 650), back), 100);
}

// An anchor past the terrain's edge: the seabed is drawn as far as the terrain reaches and no
// further; beyond it the view shows water down to the plot's bottom, the unknown left unknown.
TEST_F(SideView, TheSeabedEndsWhereTheTerrainEnds)
{
    CAnchor a;
    CDtm dtm;
    // Terrain from 100 m behind the fairlead to 600 m ahead of it, 80 m deep and shoaling.
    dtm.m_Header.EastingMin = kE - 100.0;
    dtm.m_Header.NorthingMin = kN - 100.0;
    dtm.m_Header.CellSize = 10.0;
    dtm.m_Header.Columns = 71;
    dtm.m_Header.Rows = 21;
    ASSERT_TRUE(dtm.AllocateGrid());
    for (int32_t r = 0; r < 21; ++r)
        for (int32_t c = 0; c < 71; ++c)
            dtm.m_pCells[r * 71 + c] = static_cast<int32_t>((80.0 - c * 0.1) * 100);
    MakeAnchor(a, dtm, FLAT);
    a.m_pDtm = &dtm;
    a.m_DepthAtAnchor = 90.0;
    a.ComputeZuduzuro();
    ASSERT_TRUE(a.m_ProfileFromDtm);
    ASSERT_FALSE(a.m_FarPointInsideDtm);
    EXPECT_NEAR(a.m_TerrainEndRange, 600.0, 15.0);
    Link(a);
    const QImage image = view->RenderImage(1920, 1080);
    SavePng(image, "side_terrain_ends_1920");
    const COLORREF hatch = CZuduzuroView::kColourTable[3], ground = CZuduzuroView::kColourTable[5];
    const COLORREF water = CZuduzuroView::kColourTable[2];
    auto area = [this](double from, double to) { return BandAboveTheBottom(from, to); };
    EXPECT_GT(Count(image, area(200, 500), hatch) + Count(image, area(200, 500), ground), 200);
    EXPECT_EQ(Count(image, area(650, 1400), hatch), 0);
    EXPECT_EQ(Count(image, area(650, 1400), ground), 0);
    EXPECT_GT(Count(image, area(650, 1400), water), 200);
}

// A repaint draws the seabed and cable it kept from the pass before only while they are what
// the anchor holds: an anchor computed again over another seabed is drawn anew, and the same
// anchor painted twice gives the same picture.
TEST_F(SideView, ARepaintFollowsTheAnchorItShows)
{
    CAnchor a;
    CDtm dtm;
    MakeAnchor(a, dtm, FLAT);
    Link(a);
    const QImage first = view->RenderImage(1024, 700);
    EXPECT_EQ(view->RenderImage(1024, 700), first);
    const CRect plot = view->m_PlotRect;
    const int x = plot.left + plot.Width() / 3;
    const COLORREF ground = CZuduzuroView::kColourTable[5];
    // The seabed raised by 10 m in place, as a new computation over a shoaler terrain leaves it.
    for (INT_PTR i = 0; i < a.m_SeabedProfile.GetSize(); ++i)
        a.m_SeabedProfile[i].Depth -= 10.0;
    const QImage second = view->RenderImage(1024, 700);
    EXPECT_NE(second, first);
    const int raised = plot.bottom - static_cast<int>(5.0 * view->m_VerticalScale);
    EXPECT_NE(At(first, x, raised), ground);
    EXPECT_EQ(At(second, x, raised), ground);
}

// The text block reads on each of its backs, whatever the anchor's state: its text keeps a
// contrast of at least 4.5 to 1 with the block (the status colours are bright, the backs light).
TEST_F(SideView, TheTextBlockReadsOnEveryBack)
{
    const auto luminance = [](QRgb c) {
        const auto lin = [](int v) {
            const double x = v / 255.0;
            return x <= 0.03928 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * lin(qRed(c)) + 0.7152 * lin(qGreen(c)) + 0.0722 * lin(qBlue(c));
    };
    for (int option : {0, 1, 2, 3})
        for (int status : {ANCHOR_ON_BOTTOM, ANCHOR_LIVE})
        {
            CAnchor a;
            CDtm dtm;
            MakeAnchor(a, dtm, FLAT, status);
            a.m_DisplayOption1 = option;
            Link(a);
            const QImage image = view->RenderImage(1024, 700);
            ASSERT_FALSE(view->m_LabelRects.empty());
            // The block: the widest text, along the view's top.
            const CRect box = *std::max_element(view->m_LabelRects.begin(), view->m_LabelRects.end(),
                                                [](const CRect& l, const CRect& r) { return l.Width() < r.Width(); });
            ASSERT_EQ(box.top, 0);
            std::map<QRgb, int> counts;
            for (int y = box.top; y < box.bottom; ++y)
                for (int x = box.left; x < box.right; ++x)
                    ++counts[image.pixel(x, y)];
            ASSERT_GE(counts.size(), 2u) << option << " " << status;
            const QRgb back = std::max_element(counts.begin(), counts.end(), [](const auto& l, const auto& r) {
                                  return l.second < r.second;
                              })->first;
            // The text: the colour standing furthest from the back among those drawn often.
            double contrast = 0.0;
            for (const auto& [colour, n] : counts)
            {
                if (n < 20 || colour == back)
                    continue;
                const double l1 = luminance(colour), l2 = luminance(back);
                contrast = std::max(contrast, (std::max(l1, l2) + 0.05) / (std::min(l1, l2) + 0.05));
            }
            EXPECT_GE(contrast, 4.5) << "display option " << option << ", status " << status;
        }
}

TEST_F(SideView, CrossingsCableAndSymbols)
{
    CAnchor a;
    CDtm dtm;
    MakeAnchor(a, dtm, FLAT, ANCHOR_ON_BOTTOM, 1);
    ASSERT_EQ(a.m_BuoysInUse, 1);
    const ObstructionDef pipe = Crossing(1, 600.0, 80.0, 6.0, 0.5); // thinner than 6 pixels
    const ObstructionDef box = Crossing(0, 300.0, 80.0, 8.0, 4.0, 10.0);
    a.m_Crossings.Add(pipe);
    a.m_Crossings.Add(box);
    Link(a);
    const QImage image = view->RenderImage(1920, 1080);
    SavePng(image, "side_crossings_1920");
    const CRect plot = view->m_PlotRect;
    const double h = view->m_HorizontalScale, v = view->m_VerticalScale;
    auto column = [&](double x) { return plot.left + static_cast<int>(x * h); };
    auto row = [&](double z) { return plot.top + static_cast<int>(z * v); };
    const COLORREF green = CZuduzuroView::kColourTable[12], magenta = CZuduzuroView::kColourTable[13];

    // The pipeline's outline peaks at depth z - r over its distance.
    EXPECT_GT(Count(image, QRect(column(600) - 2, row(74) - 2, 5, 5), green), 0);
    EXPECT_EQ(Count(image, QRect(column(600) - 2, row(74) - 12, 5, 5), green), 0);
    // Its marker stands at least 6 pixels high on the seabed.
    EXPECT_GT(Count(image, QRect(column(600) - 3, row(80) - 6, 7, 3), green), 0);
    // The obstruction's box: its top at z - height with clearance.
    EXPECT_GT(Count(image, QRect(column(300) - 2, row(70) - 1, 5, 3), magenta), 0);
    // The labels on colour 5 below the plot, centred on each distance.
    EXPECT_GT(Count(image, QRect(column(600) - 10, plot.bottom, 21, 8), CZuduzuroView::kColourTable[5]), 10);

    // The cable: hanging in colour 9, on the seabed in colour 10.
    const QRect cableArea(plot.left, plot.top, plot.Width(), plot.Height());
    EXPECT_GT(Count(image, cableArea, CZuduzuroView::kColourTable[9]), 20);
    EXPECT_GT(Count(image, cableArea, CZuduzuroView::kColourTable[10]), 20);

    // The buoy symbol at its column above the water line, the sky showing in its cell's corner.
    const int size = 2 * view->m_CharHeight;
    const int bx = column(a.m_Buoys[0].DistanceFromFairlead);
    // A buoy whose cable was bent to its pennant shows the flagged symbol.
    const COLORREF body = a.m_Buoys[0].bPennantAdjusted ? RGB(0xFF, 0x80, 0) : RGB(0xFF, 0xFF, 0);
    EXPECT_GT(Count(image, QRect(bx - size / 4, plot.top - size / 2, size / 2, size / 2), body), 5);
    // The symbol is drawn through its mask: the lower corner of its cell shows the sky.
    EXPECT_EQ(At(image, bx - size / 2 + 1, plot.top - 2), CZuduzuroView::kColourTable[4]);
}

// The symbols follow the size of the view they are drawn in: the same view drawn wide, narrow
// and wide again shows each time, where the mask stands, the strip's cell scaled to that size
// pixel for pixel, and the picture a view drawn at that size alone shows (each fitted, as after
// a resize).
TEST_F(SideView, SymbolsFollowTheSizeOfEachPicture)
{
    CAnchor a;
    CDtm dtm;
    MakeAnchor(a, dtm, FLAT, ANCHOR_ON_BOTTOM, 1);
    ASSERT_EQ(a.m_BuoysInUse, 1);
    Link(a);
    const QImage strip = SymbolStripImage();
    const int cell = a.m_Buoys[0].bPennantAdjusted ? SYMBOL_FLAGGED_BUOY : SYMBOL_BUOY;
    // How many of the symbol's pixels differ from the scaled cell, at the best of a few places
    // round where it stands (the water line's row is worked out from the bottom of the plot).
    auto differing = [&](const QImage& image, int size) {
        const QImage colour = strip.copy(cell, 0, 32, 32).scaled(size, size, Qt::IgnoreAspectRatio);
        const QImage mask = strip.copy(cell, 32, 32, 32).scaled(size, size, Qt::IgnoreAspectRatio);
        const CRect plot = view->m_PlotRect;
        const int left = plot.left + CZuduzuroView::ToPixels(a.m_Buoys[0].DistanceFromFairlead,
                                                             view->m_HorizontalScale) - size / 2;
        int fewest = INT_MAX;
        for (int dy = -2; dy <= 2; ++dy)
        {
            int differ = 0;
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x)
                    if (mask.pixel(x, y) == qRgb(0, 0, 0) &&
                        At(image, left + x, plot.top - size + dy + y) != ColorRefFromQRgb(colour.pixel(x, y)))
                        ++differ;
            fewest = std::min(fewest, differ);
        }
        return fewest;
    };
    std::vector<QImage> pictures;
    std::vector<int> sizes;
    for (const QSize& size : {QSize(1920, 1080), QSize(800, 600), QSize(1920, 1080)})
    {
        view->FitAtNextPass(); // as a resize of the window does
        pictures.push_back(view->RenderImage(size.width(), size.height()));
        sizes.push_back(2 * view->m_CharHeight);
        EXPECT_EQ(differing(pictures.back(), sizes.back()), 0) << size.width();
    }
    ASSERT_NE(sizes[0], sizes[1]) << "the labels' font, and with it the symbols, did not change size";
    EXPECT_EQ(pictures[2], pictures[0]);
    CZuduzuroView alone;
    alone.SetData(&a, 3.0, &lock, nullptr);
    alone.FitAtNextPass();
    EXPECT_EQ(alone.RenderImage(800, 600), pictures[1]);
}

// Every text of the view (range and depth labels, crossing labels, dimension labels, the zoom and
// the text block) lies inside the view and clear of the others and of the anchor lying on the
// seabed: a crossing under a range label, two crossings side by side, the range label at the
// view's right edge, the one at the anchor, with and without a buoy.
// The text block's figures are whole at any width the view is given: a narrow view takes a
// smaller font, and one too narrow for the smallest breaks the block between its parts rather
// than cut it to "30 T"; each line's text lies inside the block and the view.
TEST_F(SideView, TheTextBlockStaysWholeInANarrowView)
{
    CAnchor a;
    CDtm dtm;
    MakeAnchor(a, dtm, FLAT, ANCHOR_ON_BOTTOM);
    Link(a);
    for (const int width : {1024, 460, 320, 200})
    {
        SCOPED_TRACE(width);
        view->RenderImage(width, 500);
        const CRect text = view->m_TextBlockText;
        ASSERT_FALSE(text.IsRectEmpty());
        EXPECT_GE(text.left, 0);
        EXPECT_LE(text.right, width) << "the block's text runs out of the view";
        // The block: along the view's top, behind the whole text.
        const auto block = std::find_if(view->m_LabelRects.begin(), view->m_LabelRects.end(), [&text](const CRect& r) {
            return r.top == 0 && r.left <= text.left && text.left < r.right && text.top < r.bottom;
        });
        ASSERT_NE(block, view->m_LabelRects.end());
        EXPECT_LE(text.right, block->right);
        EXPECT_LE(text.bottom, block->bottom);
    }
}

TEST_F(SideView, LabelsStayInsideTheViewAndApart)
{
    // -1: one buoy that lies behind the fairlead (a negative distance), whose dimension label
    // falls on the depth scale's "0 m" unless moved.
    for (int buoys : {0, 1, -1})
    {
        CAnchor a;
        CDtm dtm;
        MakeAnchor(a, dtm, FLAT, ANCHOR_ON_BOTTOM, std::abs(buoys));
        if (buoys < 0)
        {
            ASSERT_EQ(a.m_BuoysInUse, 1);
            a.m_Buoys[0].DistanceFromFairlead = -155.0;
        }
        for (double distance : {500.0, 515.0, 860.0})
        {
            a.m_Crossings.Add(Crossing(distance == 860.0 ? 0 : 1, distance, 80.0, 4.0, 1.0, 3.0));
        }
        Link(a);
        for (const QSize size : {QSize(640, 480), QSize(1024, 700), QSize(1920, 1080)})
        {
            const QImage image = view->RenderImage(size.width(), size.height());
            const std::vector<CRect>& labels = view->m_LabelRects;
            // Range labels every 250 m of 1500, five depth labels, three crossings, the dimension
            // lines, the zoom and the text block.
            EXPECT_GE(labels.size(), 14u) << buoys << " buoys at " << size.width();
            for (size_t i = 0; i < labels.size(); ++i)
            {
                const CRect& r = labels[i];
                EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= size.width() && r.bottom <= size.height())
                    << "label " << i << " (" << r.left << "," << r.top << "," << r.right << "," << r.bottom
                    << ") leaves the " << size.width() << " x " << size.height() << " view, " << buoys << " buoys";
                for (size_t k = i + 1; k < labels.size(); ++k)
                {
                    const CRect& o = labels[k];
                    EXPECT_FALSE(r.left < o.right && o.left < r.right && r.top < o.bottom && o.top < r.bottom)
                        << "labels " << i << " and " << k << " overlap at " << size.width() << ", " << buoys << " buoys";
                }
                // The anchor's symbol, its top on the seabed at 1000 m, goes over no label (the
                // range scale's "1000 m" stands on the same column).
                const int symbol = 2 * view->m_CharHeight;
                const int x =
                    view->m_PlotRect.left + CZuduzuroView::ToPixels(a.m_Range, view->m_HorizontalScale);
                const int y = view->m_PlotRect.top + CZuduzuroView::ToPixels(80.0, view->m_VerticalScale);
                EXPECT_FALSE(r.left < x + symbol / 2 && x - symbol / 2 < r.right && r.top < y + symbol &&
                             y < r.bottom)
                    << "label " << i << " under the anchor at " << size.width() << ", " << buoys << " buoys";
            }
            if (size.width() == 1024)
                SavePng(image, buoys ? "side_labels_buoy_1024" : "side_labels_1024");
        }
    }
}

// Each dimension line's arrowheads sit at its ends (the fairlead, the buoy, the anchor) and no
// label covers one: two lines meet at the buoy, and a buoy behind the fairlead puts its
// label's minus sign beside the heads there.
TEST_F(SideView, DimensionLabelsLeaveTheArrowheadsClear)
{
    for (double buoy : {-155.0, -40.0, 20.0, 400.0, 980.0})
    {
        CAnchor a;
        CDtm dtm;
        MakeAnchor(a, dtm, FLAT, ANCHOR_ON_BOTTOM, 1);
        ASSERT_EQ(a.m_BuoysInUse, 1);
        a.m_Buoys[0].DistanceFromFairlead = buoy;
        Link(a);
        for (const QSize size : {QSize(640, 480), QSize(1024, 700), QSize(1920, 1080)})
        {
            const QImage image = view->RenderImage(size.width(), size.height());
            const std::vector<CRect>& heads = view->m_DimensionHeads;
            const auto column = [&](double metres) {
                return view->m_PlotRect.left + static_cast<int>(std::lround(metres * view->m_HorizontalScale));
            };
            for (const double end : {0.0, buoy, a.m_Range})
            {
                const int x = column(end);
                EXPECT_TRUE(std::any_of(heads.begin(), heads.end(),
                                        [x](const CRect& h) { return std::abs(h.left - x) <= 1 || std::abs(h.right - 1 - x) <= 1; }))
                    << "no arrowhead at " << end << " m, buoy at " << buoy << ", " << size.width();
            }
            // The labels written on a dimension line's row (the depth scale's "0 m" beside the
            // water line is the scale's own and stays by its tick).
            for (const CRect& label : view->m_LabelRects)
                for (const CRect& head : heads)
                {
                    if (std::abs((label.top + label.bottom) - (head.top + head.bottom)) > 4)
                        continue;
                    EXPECT_FALSE(label.left < head.right && head.left < label.right && label.top < head.bottom &&
                                 head.top < label.bottom)
                        << "a label (" << label.left << "," << label.top << "," << label.right << "," << label.bottom
                        << ") covers the arrowhead (" << head.left << "," << head.top << "," << head.right << ","
                        << head.bottom << "), buoy at " << buoy << ", " << size.width();
                }
            if (buoy == -155.0 && size.width() == 1024)
                SavePng(image, "side_dimension_heads_1024");
        }
    }
}

// The cable runs from the fairlead, above the water, to the anchor, though no seabed point falls
// on the anchor; the anchor lies on the seabed drawn under it, whatever depth it was given.
TEST_F(SideView, TheCableRunsFromTheFairleadToTheAnchorLyingOnTheSeabed)
{
    CAnchor a;
    CDtm unused;
    MakeAnchor(a, unused, FLAT);
    // A terrain of 50 m cells, 80 m deep: the seabed's points lie every 50 m, and the anchor
    // 1025 m out lies half-way between two of them.
    CDtm dtm;
    dtm.m_Header.EastingMin = kE - 100.0;
    dtm.m_Header.NorthingMin = kN - 100.0;
    dtm.m_Header.CellSize = 50.0;
    dtm.m_Header.Columns = 60;
    dtm.m_Header.Rows = 5;
    ASSERT_TRUE(dtm.AllocateGrid());
    for (int32_t i = 0; i < 60 * 5; ++i)
        dtm.m_pCells[i] = 8000;
    a.m_pDtm = &dtm;
    a.SetAnchorPosition(kE + 1025.0, kN);
    a.ComputeZuduzuro();
    const INT_PTR n = a.m_SeabedProfile.GetIndexAtRange(a.m_Range);
    ASSERT_GT(n, 0);
    const double lastShort = a.m_SeabedProfile[n - 1].Range;
    ASSERT_LT(lastShort, a.m_Range - 1.0);
    a.m_DepthAtAnchor = 95.0; // 15 m under the seabed drawn, as a depth left from before
    Link(a);
    const QImage image = view->RenderImage(3840, 2160);
    SavePng(image, "side_cable_ends_3840");
    const CRect plot = view->m_PlotRect;
    const double h = view->m_HorizontalScale, v = view->m_VerticalScale;
    auto column = [&](double x) { return plot.left + static_cast<int>(x * h); };
    auto row = [&](double z) { return plot.top + static_cast<int>(z * v); };
    const COLORREF hanging = CZuduzuroView::kColourTable[9], lying = CZuduzuroView::kColourTable[10];

    // At the fairlead, 5 m above the water line, the cable starts.
    EXPECT_GT(Count(image, QRect(plot.left, row(-5.0) - 2, 3, 5), hanging), 0);
    // On the seabed it runs on past the last seabed point short of the anchor, to the anchor.
    const QRect end(column(lastShort) + 3, row(80.0) - 3, column(a.m_Range) - column(lastShort) - 3, 7);
    ASSERT_GT(end.width(), 2);
    EXPECT_GT(Count(image, end, lying), 0);
    EXPECT_EQ(Count(image, QRect(column(a.m_Range) + 3, row(80.0) - 3, 10, 7), lying), 0);

    // The anchor symbol's navy ring tops out at the seabed's row, not 15 m below it.
    const int size = 2 * view->m_CharHeight;
    int firstNavy = -1;
    for (int y = 0; y < image.height() && firstNavy < 0; ++y)
        for (int x = column(a.m_Range) - size / 2; x <= column(a.m_Range) + size / 2 && firstNavy < 0; ++x)
            if (At(image, x, y) == RGB(0, 0, 0x80))
                firstNavy = y;
    EXPECT_NEAR(firstNavy, row(80.0) + size / 32, 2);
}

TEST_F(SideView, LabelsCapTheirValue)
{
    WriteBytes(InSettings("Units_Mode.INI"), "Mode = 1\r\nTable = 0\r\nSub Unit = 0\r\n");
    CAnchor a;
    CDtm dtm;
    MakeAnchor(a, dtm, FLAT);
    EXPECT_EQ(CZuduzuroView::CrossingLabel(40000.0), "100000Ft."); // 131 234 ft
    EXPECT_EQ(CZuduzuroView::CrossingLabel(30.48), "100Ft.");
}

// The depth scale's labels stand whole in the margin, each ending before its tick, in every
// unit: in feet "197Ft." is wider than the six characters the margin had, and its point went
// under the tick and the plot drawn after it.
TEST_F(SideView, DepthLabelsStandWholeLeftOfTheirTicks)
{
    const char* const feet = "Mode = 1\r\nTable = 0\r\nSub Unit = 0\r\n";
    const struct
    {
        const char* name;
        const char* units; // the units file, none for the metres of a first start
        SEABED seabed;
    } cases[] = {{"metres", nullptr, FLAT},
                 {"feet", feet, FLAT},
                 {"feet, sloping to 120 m", feet, SLOPING},
                 {"yards", "Mode = 1\r\nTable = 0\r\nSub Unit = 1\r\n", FLAT}};
    for (const auto& c : cases)
    {
        if (c.units)
            WriteBytes(InSettings("Units_Mode.INI"), c.units);
        CAnchor a;
        CDtm dtm;
        MakeAnchor(a, dtm, c.seabed);
        Link(a);
        for (const QSize size : {QSize(640, 480), QSize(1024, 700), QSize(1920, 1080)})
        {
            const QImage image = view->RenderImage(size.width(), size.height());
            const CRect plot = view->m_PlotRect;
            const int tick = plot.left - view->m_CharWidth / 2;
            const std::string where = std::string(c.name) + " at " + std::to_string(size.width());
            // The depth labels: those beside the plot's height that start in the margin.
            int seen = 0;
            for (const CRect& label : view->m_LabelRects)
            {
                const int middle = (label.top + label.bottom) / 2;
                if (label.left >= plot.left || middle < plot.top - 2 || middle > plot.bottom)
                    continue;
                ++seen;
                EXPECT_GE(label.left, 0) << where;
                EXPECT_LE(label.right, tick)
                    << where << ": a depth label (" << label.left << "," << label.top << "," << label.right
                    << "," << label.bottom << ") runs under the ticks at " << tick;
                // Its last character (a unit's point) shows: pixels of the white letters, smoothed
                // into the back but lighter than the grey ticks and the barge, and unlike the
                // sky, water and seabed colours of the plot.
                int letters = 0;
                for (int y = label.top; y < label.bottom; ++y)
                    for (int x = label.right - view->m_CharWidth / 2; x < label.right; ++x)
                    {
                        const COLORREF colour = At(image, x, y);
                        letters +=
                            colour != CLR_INVALID && GetRValue(colour) >= 200 && GetGValue(colour) >= 200;
                    }
                EXPECT_GT(letters, 0)
                    << where << ": the end of the depth label at " << label.top << " is covered";
            }
            EXPECT_GE(seen, 3) << where;
            if (c.units == feet && c.seabed == FLAT && size.width() == 1024)
                SavePng(image, "side_depth_labels_feet_1024");
        }
    }
}

TEST_F(SideView, SeabedWithoutDepthsShowsTheFailureBox)
{
    CAnchor a;
    a.m_Name = "Stern";
    a.m_Status = ANCHOR_ON_BOTTOM;
    a.m_StatusText = "No DTM";
    a.m_SeabedProfile.AddPointAtRange(kE, kN, DBL_MAX, 0.0, 0);
    a.m_SeabedProfile.AddPointAtRange(kE + 10, kN, DBL_MAX, 10.0, 0);
    a.m_SeabedProfile.m_MaxDepth = DBL_MAX;
    Link(a);
    const QImage image = view->RenderImage(1920, 1080);
    SavePng(image, "side_failure_1920");
    EXPECT_EQ(At(image, 5, 1075), RGB(0, 0, 0));
    const QRect upper(0, 0, 1920, 540), lower(0, 540, 1920, 540);
    EXPECT_GT(Count(image, QRect(860, 400, 200, 280), 0x004040), 100);
    EXPECT_GT(Count(image, upper, CZuduzuroView::kColourTable[23]), 50); // "Anchor : Stern"
    EXPECT_GT(Count(image, lower, CZuduzuroView::kColourTable[0]), 50);  // "No DTM"
}

TEST_F(SideView, PointerReadoutOnThePlotAndOffIt)
{
    CAnchor a;
    CDtm dtm;
    MakeAnchor(a, dtm, FLAT);
    Link(a);
    view->RenderImage(800, 600);
    const CRect plot = view->m_PlotRect;
    owner.Clear();
    view->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(plot.right, plot.bottom));
    EXPECT_EQ(owner.Messages(), (std::vector<POSTED_MESSAGE>{{"UM_ZUDUZURO_MOUSE_DATA", 0, 0}}));
    CString range;
    range.Format("%.0lf", (plot.right - plot.left) / view->m_HorizontalScale);
    EXPECT_EQ(bar.GetPaneText(2), range);
    EXPECT_EQ(bar.GetPaneText(6), "0.0");
    CString depth;
    depth.Format("%.1lf", (plot.bottom - plot.top) / view->m_VerticalScale);
    EXPECT_EQ(bar.GetPaneText(4), depth);

    bar.SetPaneText(2, "");
    owner.Clear();
    view->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(plot.right + 1, plot.bottom));
    view->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(plot.left, plot.top - 1));
    EXPECT_TRUE(owner.Messages().empty());
    EXPECT_EQ(bar.GetPaneText(2), "");
}

TEST_F(SideView, KeysAfterAClickZoomAndStepTheTension)
{
    CAnchor a;
    CDtm dtm;
    MakeAnchor(a, dtm, FLAT);
    Link(a);
    ClickView();
    const POSTED_MESSAGE zoomIn{"UM_ZUDUZURO_ZOOM_DATA", 0, 1}, zoomOut{"UM_ZUDUZURO_ZOOM_DATA", 0, -1};
    // The keypad's keys come as Qt gives them, with the keypad flag.
    const struct
    {
        int key;
        unsigned int modifiers;
        POSTED_MESSAGE expected;
    } zooms[] = {{Qt::Key_PageUp, Qt::NoModifier, zoomIn},    {Qt::Key_I, Qt::NoModifier, zoomIn},
                 {Qt::Key_9, Qt::KeypadModifier, zoomIn},     {Qt::Key_Plus, Qt::KeypadModifier, zoomIn},
                 {Qt::Key_PageDown, Qt::NoModifier, zoomOut}, {Qt::Key_O, Qt::NoModifier, zoomOut},
                 {Qt::Key_Slash, Qt::KeypadModifier, zoomOut}, {Qt::Key_Minus, Qt::KeypadModifier, zoomOut}};
    for (const auto& z : zooms)
    {
        Key(z.key, z.modifiers);
        EXPECT_EQ(owner.Messages(), std::vector<POSTED_MESSAGE>{z.expected}) << z.key;
    }

    // Up and Down change the tension and tell the main window; Down stops at 1.0.
    a.m_PositionCurrent = false;
    Key(Qt::Key_Up);
    EXPECT_DOUBLE_EQ(a.m_Tension, 40.1);
    EXPECT_TRUE(a.m_PositionCurrent);
    EXPECT_EQ(owner.Messages(), (std::vector<POSTED_MESSAGE>{{"UM_UPDATE_ZUDUZURO_DATA", 0, 0}}));
    Key(Qt::Key_Down);
    EXPECT_NEAR(a.m_Tension, 40.0, 1e-12);
    EXPECT_EQ(owner.Messages().size(), 1u);
    a.m_Tension = 1.0;
    Key(Qt::Key_Down);
    EXPECT_EQ(a.m_Tension, 1.0);
    EXPECT_TRUE(owner.Messages().empty());
}

TEST_F(SideView, WaterDepthKeysAskAndTheViewKeepsTheKeys)
{
    CAnchor a;
    CDtm dtm;
    MakeAnchor(a, dtm, FLAT);
    Link(a);
    ClickView();
    auto answer = [](const char* text) {
        ModalHook::AnswerDialog(IDD_INPUT_DOUBLE, [=](CDialog* dlg) {
            if (text)
                dlg->SetDlgItemText(IDC_INPUT_VALUE, text);
            dlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED));
            return static_cast<INT_PTR>(IDOK);
        });
    };
    const double before = a.m_WaterDepth;
    // Unchanged: nothing posted.
    answer(nullptr);
    Key(Qt::Key_W);
    EXPECT_TRUE(owner.Messages().empty());
    EXPECT_EQ(a.m_WaterDepth, before);
    // Refused: not a number, or outside 0 to 100000 m; the old depth stays and the user is told.
    for (const char* text : {"deep", "-1", "100001"})
    {
        answer(text);
        ModalHook::AnswerMessageBox(IDOK);
        Key(Qt::Key_F8);
        EXPECT_TRUE(owner.Messages().empty()) << text;
        EXPECT_EQ(a.m_WaterDepth, before) << text;
        EXPECT_EQ(ModalHook::Shown().back().kind, MODAL_RECORD::MessageBox) << text;
        EXPECT_NE(ModalHook::Shown().back().text.Find("0 to 100000 m"), -1) << text;
    }
    // After the dialogs the view still has the keys: the next W goes to it.
    EXPECT_EQ(CWnd::GetFocus(), view);
    answer("95.5");
    Key(Qt::Key_W);
    EXPECT_EQ(a.m_WaterDepth, 95.5);
    EXPECT_EQ(owner.Messages(), (std::vector<POSTED_MESSAGE>{{"UM_UPDATE_ZUDUZURO_DATA", 0, -1}}));
}

TEST_F(SideView, HitTestOfALiveAnchor)
{
    CAnchor a;
    CDtm dtm;
    MakeAnchor(a, dtm, FLAT, ANCHOR_LIVE, 1);
    ASSERT_EQ(a.m_BuoysInUse, 1);
    a.m_DepthAtAnchor = 80.0;
    Link(a);
    view->RenderImage(1920, 1080);
    const CRect plot = view->m_PlotRect;
    const int anchor = plot.left + static_cast<int>(a.m_Range * view->m_HorizontalScale);
    const int buoy = plot.left + static_cast<int>(a.m_Buoys[0].DistanceFromFairlead * view->m_HorizontalScale);
    const int seabed = plot.top + static_cast<int>(80.0 * view->m_VerticalScale);
    struct Case
    {
        int x, y, kind, buoy;
    } cases[] = {
        {anchor + 8, plot.top - 16, CZuduzuroView::HIT_SURFACE, -1},
        {anchor - 16, seabed + 32, CZuduzuroView::HIT_ANCHOR, -1},
        {buoy - 8, plot.top - 10, CZuduzuroView::HIT_BUOY, 0},
        {buoy + 9, plot.top - 10, CZuduzuroView::HIT_NONE, -1},
    };
    for (const Case& c : cases)
    {
        view->HitTest(CPoint(c.x, c.y));
        EXPECT_EQ(view->m_Pointer.nKind, c.kind) << c.x << "," << c.y;
        EXPECT_EQ(view->m_Pointer.nBuoy, c.buoy) << c.x << "," << c.y;
    }
}

TEST_F(SideView, PrintsThroughTheReportWriter)
{
    if (PdfText(QString()).isNull() && !QFileInfo::exists("/usr/bin/pdftotext"))
        GTEST_SKIP() << "pdftotext is missing";
    struct Case
    {
        const char* mode;
        const char* heading;
    } cases[] = {{"Mode = 2\r\n", "Anchor Port Bow Tension : 392.3 kN"},
                 {"Mode = 0\r\n", "Anchor Port Bow Tension : 40.00 Tons"}};
    for (const Case& c : cases)
    {
        WriteBytes(InSettings("Tension_Mode.INI"), c.mode);
        CAnchor a;
        CDtm dtm;
        MakeAnchor(a, dtm, FLAT);
        PrintTo(a, "C:\\side.pdf");
        const QByteArray text = PdfText(LinuxPathFromWindows("C:\\side.pdf"));
        QByteArray simplified = text.simplified();
        EXPECT_TRUE(simplified.contains(c.heading)) << simplified.constData();
        EXPECT_EQ(ModalHook::Shown().back().kind, MODAL_RECORD::PrintDialog);
    }
}

// With no printer installed, "Print" offers a PDF file to print to, named after the anchor, and
// writes nothing anywhere else. The PDF is a readable copy of the view: its texts whole, the
// cable drawn in its colours at a width that shows on paper, the anchor on the seabed as its
// symbol, not on a black square.
TEST_F(SideView, PrintsToAPdfFileChosenWhenNoPrinterIsInstalled)
{
    CAnchor a;
    CDtm dtm;
    MakeAnchor(a, dtm, FLAT);
    a.m_Crossings.Add(Crossing(1, 600.0, 80.0, 6.0, 0.5));
    Link(a);
    ASSERT_TRUE(QDir().mkpath(LinuxPathFromWindows("C:\\Prints")));
    ModalHook::AnswerMenu(ID_ZUDUZURO_PRINT);
    ModalHook::AnswerFileDialog({"C:\\Prints\\side.pdf"});
    view->SendMessage(WM_RBUTTONDOWN, 0, MAKELPARAM(100, 100));

    ASSERT_GE(ModalHook::Shown().size(), 2u);
    const MODAL_RECORD& chooser = ModalHook::Shown().back();
    EXPECT_EQ(chooser.kind, MODAL_RECORD::FileDialog);
    EXPECT_STREQ(chooser.caption, "Print to PDF");
    EXPECT_FALSE(chooser.open);
    EXPECT_STREQ(chooser.fileName, "Anchor Port Bow.pdf");
    const QString pdf = LinuxPathFromWindows("C:\\Prints\\side.pdf");
    ASSERT_TRUE(QFileInfo::exists(pdf));
    EXPECT_FALSE(QFileInfo::exists(LinuxPathFromWindows("C:\\Anchor Port Bow.pdf"))) << "a file written unasked";

    const QByteArray text = PdfText(pdf).simplified();
    if (text.isNull())
        GTEST_SKIP() << "pdftotext (poppler-utils) is missing";
    for (const char* whole : {"Anchor Port Bow Tension", "Rng: 1000 m", "Cable:", "250 m", "1500 m", "600 m", "80 m"})
        EXPECT_TRUE(text.contains(whole)) << whole << " is not whole in: " << text.constData();

    const QImage page = PdfPage(pdf, 100);
    ASSERT_FALSE(page.isNull());
    SavePng(page, "side_printed_100dpi");
    // The plot: where the page is the view's blue.
    QRect plot;
    int cable = 0, anchor = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
        {
            const QColor c = page.pixelColor(x, y);
            if (c == QColor(0, 0, 255))
                plot |= QRect(x, y, 1, 1);
            cable += c.red() > 230 && c.green() > 230 && c.blue() < 40;    // hanging: yellow
            cable += c.red() > 230 && c.green() < 40 && c.blue() < 40;     // on the seabed: red
            anchor += c.red() < 30 && c.green() < 30 && c.blue() > 100 && c.blue() < 160; // navy
        }
    ASSERT_FALSE(plot.isEmpty());
    // About 1000 m of cable over a plot of some 900 pixels, two paper points wide (3 pixels).
    EXPECT_GT(cable, plot.width() * 2) << "the cable is a hairline";
    EXPECT_GT(anchor, 20) << "no anchor symbol";
    int black = 0;
    for (int y = plot.top(); y <= plot.bottom(); ++y)
        for (int x = plot.left(); x <= plot.right(); ++x)
        {
            const QColor c = page.pixelColor(x, y);
            black += c.red() < 20 && c.green() < 20 && c.blue() < 20;
        }
    EXPECT_LT(black, anchor) << "the symbols stand on black squares";
}

TEST_F(SideView, SavesTheViewAsABitmap)
{
    CAnchor a;
    CDtm dtm;
    MakeAnchor(a, dtm, FLAT);
    Link(a);
    ModalHook::AnswerMenu(ID_ZUDUZURO_BMP_FILE);
    ModalHook::AnswerFileDialog({"C:\\Pictures\\side.bmp"});
    QDir().mkpath(LinuxPathFromWindows("C:\\Pictures"));
    view->SendMessage(WM_RBUTTONDOWN, 0, MAKELPARAM(100, 100));
    QImage saved(LinuxPathFromWindows("C:\\Pictures\\side.bmp"));
    ASSERT_FALSE(saved.isNull());
    CRect client;
    view->GetClientRect(&client);
    EXPECT_EQ(saved.width(), client.Width());

    // A folder that is not there: the user is told and nothing is left behind.
    ModalHook::AnswerMenu(ID_ZUDUZURO_BMP_FILE);
    ModalHook::AnswerFileDialog({"C:\\Missing\\side.bmp"});
    ModalHook::AnswerMessageBox(IDOK);
    view->SendMessage(WM_RBUTTONDOWN, 0, MAKELPARAM(100, 100));
    EXPECT_EQ(ModalHook::Shown().back().kind, MODAL_RECORD::MessageBox);
    EXPECT_FALSE(QDir(LinuxPathFromWindows("C:\\Missing")).exists());
}

TEST(SymbolStrip, CellsAndMasks)
{
    const QImage strip = SymbolStripImage();
    ASSERT_EQ(strip.size(), QSize(224, 64));
    for (int cell : {SYMBOL_ANCHOR, SYMBOL_BUOY, SYMBOL_LIVE_ANCHOR, SYMBOL_SECOND, SYMBOL_FLAGGED_BUOY})
    {
        int symbol = 0, clear = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = cell; x < cell + 32; ++x)
            {
                const bool masked = strip.pixel(x, y + 32) == qRgb(0, 0, 0);
                symbol += masked ? 1 : 0;
                // Where the mask lets the picture through, the image is black so XOR leaves it.
                if (!masked)
                    clear += strip.pixel(x, y) == qRgb(0, 0, 0) ? 1 : 0;
            }
        EXPECT_GT(symbol, 30) << cell;
        EXPECT_EQ(symbol + clear, 32 * 32) << cell;
    }
}

TEST(ImageView, PictureSizeAndPaint)
{
    EXPECT_EQ(CImageView::PixelSize(8467, 5292, 96), CSize(320, 200));
    EXPECT_EQ(CImageView::PixelSize(2540, 1, 100), CSize(100, 0));
    const QString path = LinuxPathFromWindows("C:\\Vertical Offset.bmp");
    ASSERT_TRUE(VerticalOffsetPicture().save(path, "BMP"));
    CImageView view;
    EXPECT_FALSE(view.LoadPicture("C:\\missing.bmp"));
    ASSERT_TRUE(view.LoadPicture("C:\\Vertical Offset.bmp"));
    EXPECT_NEAR(view.m_Size.cx, 320, 1);
    EXPECT_NEAR(view.m_Size.cy, 200, 1);

    const QImage image = DrawnOn(500, 300, RGB(255, 0, 0), [&view](CDC& dc) { view.Render(&dc, CRect(0, 0, 500, 300)); });
    EXPECT_EQ(At(image, 450, 250), RGB(255, 255, 255)); // white past the picture
    EXPECT_EQ(At(image, 10, 190), RGB(0x80, 0xC0, 0xFF)); // the picture's water at its top left
}

// A view too small for its picture shows all of it, shrunk in its own proportions from the top
// left; one large enough shows it at its own size. The picture has a coloured block in each
// corner, so a cut edge or a stretched side shows as a missing or misplaced block.
TEST(ImageView, APictureLargerThanTheViewIsShrunkWholeToFit)
{
    QImage corners(320, 200, QImage::Format_RGB32);
    corners.fill(Qt::white);
    const struct
    {
        int x, y;
        COLORREF colour;
    } blocks[] = {{0, 0, RGB(255, 0, 0)}, {280, 0, RGB(0, 160, 0)}, {0, 160, RGB(0, 0, 255)}, {280, 160, RGB(0, 0, 0)}};
    {
        QPainter p(&corners);
        for (const auto& b : blocks)
            p.fillRect(b.x, b.y, 40, 40, QColor(GetRValue(b.colour), GetGValue(b.colour), GetBValue(b.colour)));
    }
    CImageView view;
    view.m_Picture = corners;
    view.m_Size = CSize(320, 200);

    const struct
    {
        const char* what;
        int width, height;
        double scale;
    } cases[] = {
        {"room to spare", 500, 300, 1.0},
        {"too narrow", 160, 300, 0.5},
        {"too low", 640, 100, 0.5},
        {"a pane of a 1024 x 680 window", 222, 166, 222.0 / 320.0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const QImage image = DrawnOn(c.width, c.height, RGB(255, 0, 255),
                                     [&](CDC& dc) { view.Render(&dc, CRect(0, 0, c.width, c.height)); });
        for (const auto& b : blocks)
        {
            const int x = static_cast<int>((b.x + 20) * c.scale), y = static_cast<int>((b.y + 20) * c.scale);
            ASSERT_LT(x, c.width);
            ASSERT_LT(y, c.height);
            EXPECT_EQ(At(image, x, y), b.colour) << "the block at " << b.x << "," << b.y;
        }
        // White past the picture's drawn right and bottom edges, where there is room.
        const int right = static_cast<int>(320 * c.scale), bottom = static_cast<int>(200 * c.scale);
        if (right + 2 < c.width)
        {
            EXPECT_EQ(At(image, right + 2, 10), RGB(255, 255, 255));
        }
        if (bottom + 2 < c.height)
        {
            EXPECT_EQ(At(image, 10, bottom + 2), RGB(255, 255, 255));
        }
    }
}

// An outline thinned to the pixels each column (and flag) begins, ends and turns back at draws
// the very picture all of its pixels draw: stroked with the view's pen widths and filled with
// its solid and hatched brushes, over random walks that turn back and forth inside columns,
// jump between them and change flag within one.
TEST(SideViewOutline, ThinnedToWhereEachColumnBeginsEndsAndTurnsItDrawsTheSamePicture)
{
    std::mt19937 random(156);
    const auto picture = [](const std::vector<POINT>& outline, int penWidth, bool fill, bool hatched) {
        return DrawnOn(240, 220, RGB(0, 0, 255), [&](CDC& dc) {
            CPen pen;
            pen.CreatePen(PS_SOLID, penWidth, RGB(255, 255, 0));
            CBrush brush;
            if (hatched)
                brush.CreateHatchBrush(HS_DIAGCROSS, RGB(0, 128, 0));
            else
                brush.CreateSolidBrush(RGB(128, 64, 0));
            CPen* oldPen = dc.SelectObject(&pen);
            CBrush* oldBrush = dc.SelectObject(&brush);
            dc.SetBkMode(OPAQUE);
            dc.SetBkColor(RGB(128, 64, 0));
            std::vector<POINT> points = outline;
            if (fill)
            {
                points.push_back(POINT{points.back().x, 210});
                points.insert(points.begin(), POINT{points.front().x, 210});
                dc.Polygon(points.data(), static_cast<int>(points.size()));
            }
            else
            {
                dc.Polyline(points.data(), static_cast<int>(points.size()));
            }
            dc.SelectObject(oldPen);
            dc.SelectObject(oldBrush);
        });
    };
    for (int walk = 0; walk < 24; ++walk)
    {
        std::vector<POINT> all;
        std::vector<bool> flags;
        POINT at{10, 100};
        bool flag = false;
        const int stay = 2 + walk % 5; // how many points a column holds, about
        for (int i = 0; i < 400; ++i)
        {
            const unsigned roll = random() % 100;
            if (roll < 100u / stay)
                at.x += roll % 7 == 0 ? 3 : 1;
            at.y = std::clamp<LONG>(at.y + static_cast<LONG>(random() % 13) - 6, 10, 200);
            if (roll >= 97)
                flag = !flag;
            // The view never hands on a pixel equal to the one before.
            if (!all.empty() && all.back().x == at.x && all.back().y == at.y)
                continue;
            all.push_back(at);
            flags.push_back(flag);
        }
        std::vector<POINT> thinned;
        auto take = [&thinned](POINT pixel, bool) { thinned.push_back(pixel); };
        CColumnCollapser<decltype(take)> columns(take);
        for (size_t i = 0; i < all.size(); ++i)
            columns.Add(all[i], flags[i]);
        columns.Flush();
        ASSERT_LT(thinned.size(), all.size());
        for (const auto& [width, fill, hatched] :
             {std::make_tuple(1, false, false), std::make_tuple(2, false, false), std::make_tuple(3, false, false),
              std::make_tuple(1, true, false), std::make_tuple(1, true, true)})
        {
            const QImage expected = picture(all, width, fill, hatched);
            const QImage drawn = picture(thinned, width, fill, hatched);
            int differ = 0;
            for (int y = 0; y < expected.height(); ++y)
                for (int x = 0; x < expected.width(); ++x)
                    differ += expected.pixel(x, y) != drawn.pixel(x, y) ? 1 : 0;
            EXPECT_EQ(differ, 0) << "walk " << walk << ", pen " << width << (fill ? (hatched ? ", hatched fill" : ", fill") : "");
        }
    }
}

TEST(SideViewOutline, APixelSpanHoldsOnlyWhatFallsOnItsPixel)
{
    // A span one value too wide would let a point on the next pixel be taken for one adding
    // nothing, and the outline would lose it. Every value the span is asked about near its
    // pixel's edges, a few steps of the last bit either side, must convert to its pixel when it
    // holds it; inside the pixel, away from the edges, it holds them.
    const auto toPixels = [](double metres, double scale) { return CZuduzuroView::ToPixels(metres, scale); };
    std::mt19937 random(159);
    std::uniform_real_distribution<double> logScale(-6.0, 6.0), unit(-1.0, 1.0);
    int checked = 0;
    for (int trial = 0; trial < 3000; ++trial)
    {
        const double scale = std::pow(10.0, logScale(random));
        // Points anywhere, on pixels near zero, and on the very edges of pixels.
        double metres = unit(random) * std::pow(10.0, logScale(random)) / scale;
        if (trial % 3 == 1)
            metres = std::round(unit(random) * 5.0) / scale;
        else if (trial % 3 == 2)
            metres = std::nextafter(std::round(unit(random) * 1e4) / scale, trial % 2 ? 1e308 : -1e308);
        const int pixel = toPixels(metres, scale);
        const CPixelSpan span = CPixelSpan::Around(metres, pixel, scale, toPixels);
        ASSERT_TRUE(span.Holds(metres)) << metres << " at " << scale;
        for (const double k : {-1.0, 0.0, 1.0, 2.0})
        {
            double v = (pixel + k) / scale;
            for (int step = 0; step < 6; ++step)
                v = std::nextafter(v, -1e308);
            for (int step = 0; step < 12; ++step, v = std::nextafter(v, 1e308))
                if (span.Holds(v))
                {
                    EXPECT_EQ(toPixels(v, scale), pixel) << v << " held by the span of " << metres << " at " << scale;
                    ++checked;
                }
        }
        if (pixel > 0 && pixel < (1 << 20))
        {
            for (const double within : {0.001, 0.5, 0.999})
                EXPECT_TRUE(span.Holds((pixel + within) / scale)) << metres << " at " << scale << ", " << within;
        }
    }
    EXPECT_GT(checked, 3000);
    // Values that are no number, and scales that are none, hold nothing but the value itself.
    EXPECT_FALSE(CPixelSpan::Around(std::nan(""), 0, 1.0, toPixels).Holds(0.0));
    EXPECT_FALSE(CPixelSpan::Around(1.5, 1, std::nan(""), toPixels).Holds(1.6));
    EXPECT_FALSE(CPixelSpan().Holds(0.0));
}

TEST_F(SideView, DrawsOnlyWhatItHas)
{
    // Not linked: nothing drawn.
    const QImage blank = view->RenderImage(400, 300);
    EXPECT_EQ(Count(blank, QRect(0, 0, 400, 300), RGB(0, 0, 0)), 400 * 300);

    // Planned: the text block, frame, scales and seabed, but no cable and no crossing.
    CAnchor a;
    CDtm dtm;
    MakeAnchor(a, dtm, SLOPING);
    a.m_Crossings.Add(Crossing(1, 600.0, 100.0, 6.0));
    a.m_Status = ANCHOR_PLANNED;
    Link(a);
    const QImage image = view->RenderImage(1920, 1080);
    const QRect all(0, 0, 1920, 1080);
    EXPECT_GT(Count(image, all, CZuduzuroView::kColourTable[5]), 1000);
    const CRect plot = view->m_PlotRect;
    const QRect water(plot.left, plot.top, plot.Width(), plot.Height());
    EXPECT_EQ(Count(image, water, CZuduzuroView::kColourTable[9]), 0);
    EXPECT_EQ(Count(image, all, CZuduzuroView::kColourTable[12]), 0);
}

TEST_F(SideView, APrintThatCannotBeMadeIsTold)
{
    CAnchor a;
    CDtm dtm;
    MakeAnchor(a, dtm, FLAT);
    ModalHook::AnswerMessageBox(IDOK);
    PrintTo(a, "C:\\No Such Folder\\side.pdf");
    ASSERT_FALSE(ModalHook::Shown().empty());
    EXPECT_EQ(ModalHook::Shown().back().kind, MODAL_RECORD::MessageBox);
    EXPECT_FALSE(QFileInfo::exists(LinuxPathFromWindows("C:\\No Such Folder\\side.pdf")));
}

// A 10 km anchor line with four buoys, the one nearest the fairlead under the block's tension
// ("60 Tons"): the largest zoom put the water line at the view's top and the buoys over the
// block's figures. At every size, the block's figures narrow enough to break over three lines
// included, the block reads as it does with no buoy drawn, pixel for pixel, and every buoy shows
// whole above the water line.
TEST_F(SideView, TheBuoysOfALongLineKeepClearOfTheTextBlock)
{
    CAnchor a;
    CDtm dtm;
    MakeAnchor(a, dtm, FLAT, ANCHOR_ON_BOTTOM, 4);
    a.m_Tension = 60.0;
    a.m_Cable.LowerLength = 3000.0;
    for (int b = 0; b < 3; ++b)
        a.m_Buoys[b].Cable.LowerLength = 2300.0;
    a.m_Buoys[3].Cable.LowerLength = 700.0;
    a.SetAnchorPosition(kE + 10000.0, kN);
    a.SetTugPosition(kE + 10000.0, kN);
    a.ComputeZuduzuro();
    ASSERT_EQ(a.m_BuoysInUse, 4);
    ASSERT_FALSE(a.m_BuoysNotPlaced);
    ASSERT_NEAR(a.m_Range, 10000.0, 0.5);
    Link(a);
    for (const QSize size : {QSize(460, 500), QSize(800, 600), QSize(1024, 700), QSize(1920, 1080)})
    {
        SCOPED_TRACE(size.width());
        view->FitAtNextPass();
        const QImage drawn = view->RenderImage(size.width(), size.height());
        const auto block =
            std::find_if(view->m_LabelRects.begin(), view->m_LabelRects.end(), [this](const CRect& r) {
                return r.top == 0 && r.left <= view->m_TextBlockText.left &&
                       view->m_TextBlockText.right <= r.right;
            });
        ASSERT_NE(block, view->m_LabelRects.end());
        const QRect box(block->left, block->top, block->Width(), block->Height());
        // The buoy nearest the fairlead stands under the block's first figure.
        const int nearest = view->m_PlotRect.left + CZuduzuroView::ToPixels(a.m_Buoys[3].DistanceFromFairlead,
                                                                            view->m_HorizontalScale);
        ASSERT_TRUE(nearest > box.left() && nearest < box.left() + box.width() / 3) << nearest;
        const int symbol = 2 * view->m_CharHeight;
        const int water = view->m_PlotRect.top;
        for (int b = 0; b < a.m_BuoysInUse; ++b)
        {
            const BuoyDef& buoy = a.m_Buoys[b];
            const int x = view->m_PlotRect.left +
                          CZuduzuroView::ToPixels(buoy.DistanceFromFairlead, view->m_HorizontalScale);
            const COLORREF body = buoy.bPennantAdjusted ? RGB(0xFF, 0x80, 0) : RGB(0xFF, 0xFF, 0);
            EXPECT_GT(Count(drawn, QRect(x - symbol / 4, water - symbol / 2, symbol / 2, symbol / 2), body),
                      5)
                << "buoy " << b << " is not drawn on the water line";
            EXPECT_GE(water - symbol, box.bottom()) << "buoy " << b << " reaches into the block";
        }
        if (size.width() == 1024)
            SavePng(drawn, "side_long_line_buoys_1024");

        a.m_BuoysInUse = 0;
        view->FitAtNextPass();
        const QImage bare = view->RenderImage(size.width(), size.height());
        a.m_BuoysInUse = 4;
        int covered = 0;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                covered += drawn.pixel(x, y) != bare.pixel(x, y) ? 1 : 0;
        EXPECT_EQ(covered, 0) << "pixels of the block drawn over";
    }
}
