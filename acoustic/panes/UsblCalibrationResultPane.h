// CUsblCalibrationResultPane: the USBL calibration's results: the solved transponder position,
// how many observations there are and how many of them were used, and the computed
// corrections. Read-only, so that no figure typed over one is taken for a result; the frame shows a calibration's results with UpdateResults().
//
// Where the calibration keeps them: m_SolvedEasting, m_SolvedNorthing, m_SolvedDepth and
// m_ComputedCorrections (Heading for the alignment, Pitch, Roll, RangeError, Scale). The
// calibration keeps no count of the observations used: it is counted from the records' used
// flags when the results are shown. When the range fit gave no range error or scale
// (m_RangeFit), those two items say why in place of their figures; a figure the readings do not
// fix (m_NotFixed) says "Not fixed", and readings too few for what was asked, "Too few readings",
// each with why in the description.
#pragma once

#include "acoustic/panes/UsblCalibrationGridPane.h"

class CUsblCalibrationResultPane : public CUsblCalibrationGridPane
{
    DECLARE_DYNAMIC(CUsblCalibrationResultPane)
public:
    // A pane of the frame; the USBL calibration is handed over afterwards (SetData).
    BOOL Create(CWnd* pFrame);
    using CDockablePane::Create;

    void InitPropList() override;
    // The ten results shown again from the calibration, in the grid's order.
    void UpdateResults();

    // The results shown: easting, northing, depth, used, total, alignment, pitch, roll, range,
    // scale.
    static constexpr int USBL_RESULT_ITEMS = 10;
    static constexpr int USBL_RESULT_RANGE = 8;
    static constexpr int USBL_RESULT_SCALE = 9;

private:
    // The range and scale items: their figures, or why there are none.
    void ShowRangeFitNote();

    // The result items in the grid's order (owned by the grid).
    CMFCPropertyGridProperty* m_pResults[USBL_RESULT_ITEMS] = {};
};
