#include "acoustic/panes/BoxinHistogramPane.h"

#include "acoustic/AcousticResources.h"
#include "acoustic/panes/BoxinHistogramBins.h"
#include "acoustic/panes/FramePane.h"
#include "acoustic/panes/PaneRoom.h"
#include "calibration/Boxin.h"

#include <vector>

IMPLEMENT_DYNAMIC(CBoxinHistogramPane, CDockablePane)

BEGIN_MESSAGE_MAP(CBoxinHistogramPane, CDockablePane)
ON_WM_CREATE()
ON_WM_SIZE()
END_MESSAGE_MAP()

BOOL CBoxinHistogramPane::Create(CWnd* pFrame, CBoxin* pBoxin)
{
    m_pBoxin = pBoxin;
    if (!CreateFramePane(*this, pFrame, "Boxin Histogram Pane", ID_ACOUSTIC_BOXIN_HISTOGRAM))
        return FALSE;
    // Brought up for work, tall enough for the turned "Observations" title and the axes' labels apart.
    SetRoomForWork(*this, 170);
    return TRUE;
}

int CBoxinHistogramPane::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CDockablePane::OnCreate(lpCreateStruct) == -1)
        return -1;
    m_View.Create(this);
    return 0;
}

void CBoxinHistogramPane::OnSize(UINT nType, int cx, int cy)
{
    CDockablePane::OnSize(nType, cx, cy);
    if (m_View.GetSafeHwnd())
    {
        m_View.SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOACTIVATE | SWP_NOZORDER);
        m_View.Invalidate();
    }
}

void CBoxinHistogramPane::UpdateHistogram()
{
    if (!m_pBoxin)
        return;
    // Residuals belong to a solution: after one that failed, the records still carry those of
    // the solution before, which must not pass for this one's.
    const bool solved = m_pBoxin->m_Converged != 0;
    std::vector<double> residuals;
    residuals.reserve(static_cast<size_t>(m_pBoxin->GetSize()));
    for (INT_PTR i = 0; solved && i < m_pBoxin->GetSize(); ++i)
        residuals.push_back((*m_pBoxin)[i].RangeError);
    BOXIN_HISTOGRAM bins = solved ? BinResiduals(m_pBoxin->m_MinResidual, m_pBoxin->m_MaxResidual, residuals)
                                  : BinResiduals(0.0, 0.0, residuals);
    m_View.m_XMinimum = bins.xMin;
    m_View.m_XMaximum = bins.xMax;
    m_View.m_YMaximum = bins.yMax;
    m_View.m_XStep = bins.width;
    m_View.m_Points.Copy(bins.points);
    if (m_View.GetSafeHwnd())
        m_View.Invalidate();
}
