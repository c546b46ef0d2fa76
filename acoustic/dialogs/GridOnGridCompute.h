// CGridOnGridCompute: "Grid on Grid Computation", where the surveyor picks the model of the
// transformation between two survey grids, reads its equations and parameters, converts one
// test point either way and prints the result. Every change re-solves at once, and a model or
// flag the user sets is saved at once ("Grid On Grid").
//
// With fewer than three pairs nothing can be solved: the dialog says so and leaves only OK
// enabled. A model the points cannot fix shows its equations with "n/a" for the values, never
// the previous figures. A test-point text that is not a number is refused and marked; a system
// B point that the transformation cannot carry back (a singular matrix) shows "n/a" and the
// last test point is kept.
#pragma once

#include "calibration/ui/DispDouble.h"
#include "foundation/ColourButton.h"
#include "foundation/ColourDialogEx.h"
#include "foundation/EditDouble.h"
#include "foundation/SaveFailure.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/Static.h"

class CGridOnGrid;

#define IDD_ACOUSTIC_GOG_COMPUTE 4150
#define IDC_GOG_ROTATION 1100
#define IDC_GOG_SHIFT 1101
#define IDC_GOG_MODEL 1102
#define IDC_GOG_EASTING_LINE 1103
#define IDC_GOG_NORTHING_LINE 1104
#define IDC_GOG_DE 1105
#define IDC_GOG_DN 1106
#define IDC_GOG_LABEL1 1110 // the four labels, then the four values
#define IDC_GOG_VALUE1 1114
#define IDC_GOG_EASTING_A 1120 // easting A, northing A, easting B, northing B
#define IDC_GOG_STATUS 1124
#define IDC_GOG_COMPUTE 1125
#define IDC_GOG_PRINT 1126

class CGridOnGridCompute : public CColourDialogEx
{
    DECLARE_DYNAMIC(CGridOnGridCompute)
public:
    explicit CGridOnGridCompute(CWnd* pParent = nullptr);

    // The object solved and changed in place (the caller owns it).
    CGridOnGrid* m_pGridOnGrid = nullptr;

    // The test point: easting A, northing A, easting B, northing B.
    const double* GetTestPoint() const { return m_TestPoint; }
    // 1: system A to B, -1: B to A.
    int GetDirection() const { return m_Direction; }
    // Whether the last solve succeeded.
    bool IsSolved() const { return m_bSolved; }
    // The test-point edit whose text was refused, 0 when none is.
    UINT GetRefusedEdit() const { return m_nRefused; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnRotation();
    void OnShift();
    void OnModel();
    void OnCompute();
    void OnPrint();
    void OnLeaveEastingA() { OnLeaveEdit(0); }
    void OnLeaveNorthingA() { OnLeaveEdit(1); }
    void OnLeaveEastingB() { OnLeaveEdit(2); }
    void OnLeaveNorthingB() { OnLeaveEdit(3); }
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()

private:
    void OnLeaveEdit(int index);
    void SolveAndShow();
    void ShowSolution();
    // Converts the test point in the current direction and shows it; false, with "n/a"
    // shown, when the conversion has no finite result.
    bool ConvertAndShow();
    void ShowTestPoint(bool computedSideKnown);

    CButton m_Rotation;
    CButton m_Shift;
    CComboBox m_Model;
    CStatic m_EastingLine;
    CStatic m_NorthingLine;
    CStatic m_Status;
    CDispDouble m_dE;
    CDispDouble m_dN;
    CStatic m_Label[4];
    CStatic m_Value[4];
    CEditDouble m_Edit[4];
    CColourButton m_Compute;
    CColourButton m_Print;
    CColourButton m_OK;
    CBrush m_RefusedBrush;

    double m_TestPoint[4] = {0.0, 0.0, 0.0, 0.0};
    CString m_Shown[4]; // what each edit was last given
    int m_Direction = 1;
    bool m_bSolved = false;
    bool m_bEnoughPairs = false;
    UINT m_nRefused = 0;
    // The model and the two flags are saved as soon as the user sets one.
    CSaveFailureOnce m_SettingsSaveFailure;
};
