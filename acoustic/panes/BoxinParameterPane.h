// CBoxinParameterPane: the Boxin calculation's trial position, depth, range rings, vessel
// offsets, corrections, sound speeds and gating, the "GO" that solves, and the solution. Every
// edit goes into the Boxin object at once, is saved to its settings and redraws the plan; an
// edit of the trial position also widens the plan to take in the new position and hides the
// solution, which no longer belongs to it.
//
// How the Boxin object's fields carry what the pane shows:
//  - trial easting, northing, latitude, longitude, depth: CTransponderSite's
//    m_TransponderEasting, m_TransponderNorthing, m_TransponderLatitude,
//    m_TransponderLongitude (radians), m_TransponderDepth;
//  - compute depth m_ComputedDepth; display rings m_UseRangeRings; ring size
//    m_RangeRingRadius; offsets m_OffsetX, m_OffsetY; corrections m_GyroCorrection,
//    m_RangeCorrection, m_TurnAroundTime (seconds, typed and shown in the range mode's unit);
//    speeds m_UsedSpeed, m_ActualSpeed; gating
//    m_ApplyGating, m_MaxRangeError; range mode m_RangeMode;
//  - heading available m_UseOffsets, depth available m_DepthAvailable (both set by the import);
//  - computed easting, northing, depth: m_DerivedEasting, m_DerivedNorthing, m_DerivedDepth;
//    observations used m_Count; "Radial Error", "Range CMO", "Range Scale Factor":
//    m_MeanPositionError, m_MeanRangeError, m_MeanScaleError (the report's "Position Error",
//    "Range Error", "Scale Error"); residual limits m_MinResidual, m_MaxResidual; a record's
//    range residual its RangeError.
#pragma once

#include "calibration/ui/ColourPropertyGridCtrl.h"
#include "foundation/XYArray.h"
#include "platform/ui/DockablePane.h"
#include "platform/ui/Font.h"

class CBoxin;
class CBoxinHistogramPane;
class CBoxinPane;

class CBoxinParameterPane : public CDockablePane
{
    DECLARE_DYNAMIC(CBoxinParameterPane)
public:
    // A pane of the frame; the Boxin object is handed over afterwards (SetData).
    BOOL Create(CWnd* pFrame);
    using CDockablePane::Create;
    // The Boxin object the pane edits (the frame owns it and outlives the pane), and the panes
    // beside it that show a solution's check marks and residuals (either may be null). Builds
    // the grid from the object and shows the groups its data calls for.
    void SetData(CBoxin* pBoxin, CBoxinPane* pListPane = nullptr, CBoxinHistogramPane* pHistogramPane = nullptr);

    // Rebuilds the grid from the Boxin object; the solve button and the solution start hidden.
    void InitPropList();
    // Shows the groups the observations call for: none past the vessel without observations;
    // the vessel and the gyro correction only with headings; the range correction or the
    // turn-around time, and the used speed with the scale factor, by the range mode.
    void UpdateGroups();
    // With `solved` and observations: the solution shown, the solve button hidden. Otherwise
    // the solution hidden and the solve button shown when `showCompute`.
    void ShowResults(bool solved, bool showCompute);
    // Every editable value shown again from the Boxin object (after an import set its flags).
    void RefreshValues();
    // What the pane shows after a solution, however it was started: the values, the groups,
    // the solution (or the solve button when it did not converge).
    void ShowSolution(bool solved);
    // The grid's font: the GUI font with the height, weight and slant of the system's menu font.
    void SetPropListFont();

    CMFCColourPropertyGridCtrl& GetPropertyGrid() { return m_wndPropList; }
    // The trial position last sent with a redraw.
    const tagXY& GetPoint() const { return m_Point; }

    // The groups by their position in the grid.
    enum Group
    {
        GROUP_TRIAL_POSITION,
        GROUP_DEPTH,
        GROUP_RINGS,
        GROUP_VESSEL,
        GROUP_CORRECTIONS,
        GROUP_SPEED,
        GROUP_GATING,
        GROUP_COMPUTE,
        GROUP_POSITION,
        GROUP_OBSERVATIONS,
        GROUP_QUALITY,
        GROUP_COUNT
    };
    // The data of the items an edit changes; display-only items carry 0.
    enum Item
    {
        ITEM_EASTING = 1,
        ITEM_NORTHING,
        ITEM_LATITUDE,
        ITEM_LONGITUDE,
        ITEM_COMPUTE_DEPTH,
        ITEM_DEPTH,
        ITEM_DISPLAY_RINGS,
        ITEM_RING_SIZE,
        ITEM_OFFSET_X,
        ITEM_OFFSET_Y,
        ITEM_GYRO_CORRECTION,
        ITEM_APPLY_GATING,
        ITEM_MAX_RANGE_ERROR,
        ITEM_RANGE_CORRECTION,
        ITEM_TURN_AROUND_TIME,
        ITEM_USED_SPEED,
        ITEM_ACTUAL_SPEED,
        ITEM_COMPUTE
    };
    // Null before the grid is built.
    CMFCPropertyGridProperty* GetGroup(int group) const
    {
        return group >= 0 && group < GROUP_COUNT ? m_pGroups[group] : nullptr;
    }

    CBoxin* m_pBoxin = nullptr;
    CWnd* m_pFrame = nullptr; // told of every edit

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnSize(UINT nType, int cx, int cy);
    void OnSetFocus(CWnd* pOldWnd);
    LRESULT OnSettingChange(WPARAM wParam, LPARAM lParam);
    LRESULT OnPropertyChanged(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    // Solves, shows the solution and refreshes the list's check marks and the histogram.
    void Solve();
    // The group shown or hidden, without laying the grid out again.
    void ShowGroup(int group, bool show);
    void ShowItem(int group, int index, bool show);
    void SetShownDouble(int group, int index, double value);
    // The used speed's range scaling, actual over used (1 while the used speed is not above 0).
    double SpeedScaleFactor() const;
    void PostRedraw(const tagXY* point);
    // Saves the Boxin settings; the user hears of a save that failed (once, until one succeeds).
    void SaveBoxinSettings();
    // While the settings file has lost settings, each trial coordinate it lost and every solved
    // figure (computed from settings that may be defaults) shows "Not set" in place of a figure.
    void ShowUnsetNotes();

    CMFCColourPropertyGridCtrl m_wndPropList;
    CFont m_fntPropList;
    CBoxinPane* m_pListPane = nullptr;
    CBoxinHistogramPane* m_pHistogramPane = nullptr;
    tagXY m_Point{0.0, 0.0};
    bool m_bSaveFailureTold = false;
    CMFCPropertyGridProperty* m_pGroups[GROUP_COUNT] = {};
};
