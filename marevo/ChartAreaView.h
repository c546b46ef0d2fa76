// CChartAreaView: the raster chart view in the middle of the frame. Without a chart it paints the
// frame's own background, dark by night, rather than a white window that would glare between
// the night-coloured panes.
#pragma once

#include "outside/quentra/TiffView.h"

class CChartAreaView : public CTiffView
{
    DECLARE_DYNCREATE(CChartAreaView)

public:
    CChartAreaView() = default;
    ~CChartAreaView() override = default;

    void SetNightMode(bool night);
    bool GetNightMode() const { return m_bNight; }
    // What the area is painted with now.
    COLORREF GetBackground() const;

    void OnDraw(CDC* pDC) override;

private:
    bool m_bNight = false;
};
