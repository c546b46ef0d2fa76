/*
 * Builds the chart's bottom status bar and writes the cursor's grid read-out into it. Create must
 * succeed first, so that panes 2 and 4 exist for DisplayGrid and ClearDisplay to fill.
 */
#include "chart/view/ChartexaStatusBar.h"

#include "chart/ChartexaLibrary.h"

namespace
{
const UINT kIndicators[] = {ID_SEPARATOR, ID_INDICATOR_ENG, ID_INDICATOR_EASTING, ID_INDICATOR_NNG,
                            ID_INDICATOR_NORTHING};
const int kWidths[] = {0, 50, 100, 50, 100};
constexpr DWORD kBarStyle = 0x50008200; // WS_CHILD | WS_VISIBLE | CBRS_BOTTOM
} // namespace

BEGIN_MESSAGE_MAP(CChartexaStatusBar, CMFCStatusBar)
END_MESSAGE_MAP()

int CChartexaStatusBar::Create(CWnd* parent)
{
    JoinChartexaResources();
    if (!CMFCStatusBar::Create(parent, kBarStyle, AFX_IDW_STATUS_BAR))
        return -1;
    if (!SetIndicators(kIndicators, 5))
        return -1;
    // Pane 0, the separator, keeps its default setting. Panes 1..4 take their widths from kWidths,
    // matched index for index with kIndicators.
    for (int i = 1; i < 5; ++i)
        SetPaneInfo(i, kIndicators[i], SBPS_NOBORDERS, kWidths[i]);
    return 1;
}

void CChartexaStatusBar::DisplayGrid(double easting, double northing)
{
    CString text = FormatFigure("%.3lf", easting);
    // Easting goes to pane 2 and northing to pane 4, each right after its label pane.
    SetPaneText(2, text, TRUE);
    text = FormatFigure("%.3lf", northing);
    SetPaneText(4, text, TRUE);
}

void CChartexaStatusBar::ClearDisplay()
{
    SetPaneText(2, "", TRUE);
    SetPaneText(4, "", TRUE);
}
