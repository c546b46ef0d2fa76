// CUsblCalibrationParameterPane: the USBL calibration's parameters: vessel offsets, the trial
// transponder position, range rings, the entered corrections, the speeds of sound, the
// computation options and the gating limits. Every edit goes into the calibration at once, is
// saved to its settings file and tells the frame to redraw (with the trial position when that
// moved).
//
// Where the calibration keeps what the grid shows (CUsblCalibration on CTransponderSite):
//  - trial easting, northing, latitude and longitude (radians), with the convergence and grid
//    scale factor that come with them: m_TransponderEasting, m_TransponderNorthing,
//    m_TransponderLatitude, m_TransponderLongitude, m_Convergence, m_GridScaleFactor; the
//    transponder depth: m_TransponderDepth;
//  - offsets and gyro correction: m_OffsetX, m_OffsetY, m_GyroCorrection; range rings:
//    m_UseRangeRings, m_RangeRingRadius;
//  - the minimum and maximum gating multipliers: m_MinDistance, m_MaxDistance ("Min Distance",
//    "Max Distance" in the settings file); maximum range error and depth variation:
//    m_MaxRangeError, m_MaxDepthVariation;
//  - speeds of sound: m_UsedSpeed, m_ActualSpeed; their scale factor is GetSpeedRatio(), which
//    is worked out from them and not stored;
//  - the entered alignment, pitch, roll, range and scale corrections: m_EnteredCorrections
//    (Heading, Pitch, Roll, RangeError, Scale);
//  - computation options: m_ComputeDepth, m_ComputePitchRoll (one flag behind both "Pitch" and
//    "Roll"), m_ComputeRangeError, m_ComputeScaleFactor.
//
// The gating items: a multiplier typed (data 25, 27) sets the minimum or maximum multiplier; a
// distance typed (24, 26) sets that multiplier to the distance divided by the transponder depth,
// and is refused (the item shows the distance again) while the depth is not above 0; the
// position and depth limits (28, 29) set the maximum range error and depth variation. The
// paired item, and both distances after a depth edit, show the new figures at once.
#pragma once

#include "acoustic/panes/UsblCalibrationGridPane.h"
#include "foundation/XYArray.h"

class CUsblCalibrationParameterPane : public CUsblCalibrationGridPane
{
    DECLARE_DYNAMIC(CUsblCalibrationParameterPane)
public:
    // A pane of the frame; the USBL calibration is handed over afterwards (SetData).
    BOOL Create(CWnd* pFrame);
    using CDockablePane::Create;

    void InitPropList() override;
    // The trial easting and northing items show the calibration's.
    void UpdateTrialGrid();
    // The trial latitude and longitude items show the calibration's.
    void UpdateTrialGeographic();

    // The position whose address goes with the messages about the trial position.
    const tagXY& GetPosition() const { return m_Position; }

    // The item data that drives the edits.
    enum
    {
        DATA_OFFSET_X = 1,
        DATA_OFFSET_Y = 2,
        DATA_TRIAL_EASTING = 3,
        DATA_TRIAL_NORTHING = 4,
        DATA_TRIAL_LATITUDE = 5,
        DATA_TRIAL_LONGITUDE = 6,
        DATA_DEPTH = 7,
        DATA_RANGE_RINGS = 8,
        DATA_RING_SIZE = 9,
        DATA_GYRO = 10,
        DATA_ALIGNMENT = 11,
        DATA_PITCH = 12,
        DATA_ROLL = 13,
        DATA_RANGE = 14,
        DATA_SCALE = 15,
        DATA_SPEED_USED = 16,
        DATA_SPEED_ACTUAL = 17,
        DATA_COMPUTE_DEPTH = 18,
        DATA_COMPUTE_PITCH = 19,
        DATA_COMPUTE_ROLL = 20,
        DATA_COMPUTE_RANGE_ERROR = 21,
        DATA_COMPUTE_SCALE_FACTOR = 22,
        DATA_MIN_DISTANCE = 24,
        DATA_MIN_MULTIPLIER = 25,
        DATA_MAX_DISTANCE = 26,
        DATA_MAX_MULTIPLIER = 27,
        DATA_MAX_POSITION_VARIATION = 28,
        DATA_MAX_DEPTH_VARIATION = 29
    };

protected:
    LRESULT OnPropertyChanged(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    // Takes the edited item's value into the calibration; false when it was refused (nothing
    // changed, nothing saved or posted).
    bool ApplyEdit(CMFCPropertyGridProperty& item);
    // The items of these data show the values given.
    void ShowDouble(DWORD_PTR data, double value);
    void ShowBool(DWORD_PTR data, bool value);
    // The minimum and maximum distances as multiplier times depth.
    void ShowDistances();
    // "Not set" on each item that shows a setting the file lost, or a figure worked out from one,
    // until the user types it.
    void ShowUnsetNotes();
    // The saved settings and the message to the frame after an edit.
    void SaveAndPost(bool withPosition);

    tagXY m_Position{0.0, 0.0};
    bool m_bSaveFailureTold = false;
    // The read-only speed scale factor (owned by the grid; data 0, so not found by data).
    CMFCPropertyGridProperty* m_pScaleFactor = nullptr;
};
