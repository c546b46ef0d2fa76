// CThermoclineView: the velocity profile as a graph: the speed of sound (blue) and the mean
// speed from the surface (red) against depth, depth increasing downwards, on a grid of 0.1 and
// 1 m/s and of depth steps that follow the profile's depth, with a legend below.
//
// Only computed records are drawn and scaled over (a speed or mean speed of 0 marks one the
// engine did not compute); the scales always have extent: at least 1 m/s and 10 m.
#pragma once

#include "calibration/SpeedOfSoundInWater.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/View.h"

// What the graph is drawn over: speeds in m/s, depths in metres positive down.
struct ThermoclineScale
{
    double SpeedMinimum = 0.0; // a whole number
    double SpeedMaximum = 1.0; // a whole number above the minimum
    double DepthMaximum = 10.0; // D: a multiple of 10, at least 10
    double LabelStep = 1.0;     // depth between labelled (major) lines
    double GridStep = 0.1;      // depth between minor lines
};

class CThermoclineView : public CView
{
    DECLARE_DYNCREATE(CThermoclineView)
public:
    CThermoclineView();
    ~CThermoclineView() override;

    // A visible child of `pParent` (0, 0, 700, 1200; sized by its owner), control id 0.
    BOOL Create(CWnd* pParent);
    // The profile drawn (owned elsewhere; null draws a white area). The caller invalidates.
    void SetProfile(CSpeedOfSoundInWater* pProfile) { m_pProfile = pProfile; }
    CSpeedOfSoundInWater* GetProfile() const { return m_pProfile; }

    // Paints into a memory bitmap and copies it in one block.
    void OnDraw(CDC* pDC) override;
    // The drawing itself, over `client`, with the text metrics of `dc`.
    void Draw(CDC& dc, const CRect& client);

    // The scales of a profile: speeds over the computed records (floor and ceiling, widened to
    // 1 m/s when they round to one whole number; 1500 to 1501 when none is computed), D from
    // the deepest computed record (any record with a depth when none is computed).
    static ThermoclineScale ScaleOf(const CSpeedOfSoundInWater& profile);
    // D and the steps for a deepest depth (metres): D = ceiling(depth / 10) x 10, at least 10.
    static void DepthSteps(double deepest, ThermoclineScale& scale);

    // The plot rectangle of the last draw (empty before one).
    const CRect& GetPlotRect() const { return m_Plot; }

    static constexpr COLORREF kGridColour = 0xC0C0C0;
    static constexpr COLORREF kAxisColour = 0x000000;
    static constexpr COLORREF kSpeedColour = 0xFF0000;
    static constexpr COLORREF kMeanColour = 0x0000FF;

protected:
    // Everything is painted into the bitmap: nothing is erased first.
    BOOL OnEraseBkgnd(CDC* pDC);
    int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    // Owned by its pane, not deleted with its window.
    void PostNcDestroy() override {}
    DECLARE_MESSAGE_MAP()

private:
    void DrawLegend(CDC& dc, const CRect& frame, int h, int w);
    void DrawGrid(CDC& dc, const ThermoclineScale& scale, int h);
    // The polyline through the records whose `value` is computed (not 0), in record order.
    void DrawCurve(CDC& dc, const ThermoclineScale& scale, CPen& pen, double ThermoclineDef::*value);

    CSpeedOfSoundInWater* m_pProfile = nullptr;
    CPen m_GridPen;
    CPen m_AxisPen;
    CPen m_SpeedPen;
    CPen m_MeanPen;
    CBrush m_FrameBrush;
    CRect m_Plot;
};
