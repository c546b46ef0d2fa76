// CVelocityProfileDataPane: the velocity-profile mode's table: a grid of what the profile is
// computed with (latitude of the observations, geopotential anomaly, formula) in the top 150
// pixels, and the imported profile with its computed speeds below. Every edit recomputes the
// speeds, is saved to the sound-speed settings file at once (a failing save told once until
// one succeeds again) and tells the owner (UM_VELOCITY), whose graph pane then follows the
// formula.
#pragma once

#include "acoustic/panes/VelocityProfileListCtrl.h"
#include "foundation/PropertyGridPane.h"
#include "foundation/SaveFailure.h"

class CSpeedOfSoundInWater;

class CVelocityProfileDataPane : public CPropertyGridPane
{
    DECLARE_DYNAMIC(CVelocityProfileDataPane)
public:
    CVelocityProfileDataPane() : CPropertyGridPane(1) {}

    // A pane of the frame showing the sound-speed object (the frame owns it and outlives the
    // pane), its grid built and laid out.
    BOOL Create(CWnd* pFrame, CSpeedOfSoundInWater* pSoundSpeed);
    using CMyDockablePane::Create;

    // Rebuilds the grid from the sound-speed object.
    void InitPropList();
    // "Not set" in the place of each setting the file lost that the user has not set since.
    void ShowLostSettings();
    // The grid takes the top kGridHeight pixels at full width, the list the rest below.
    void AdjustLayout() override;

    CVelocityProfileListCtrl& GetList() { return m_List; }

    // The item data that drives the edits.
    enum
    {
        DATA_LATITUDE = 1,
        DATA_GEOPOTENTIAL = 2,
        DATA_FORMULA = 3
    };
    static constexpr int kGridHeight = 150;

    CSpeedOfSoundInWater* m_pSoundSpeed = nullptr;

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    LRESULT OnPropertyChanged(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    CVelocityProfileListCtrl m_List;
    CSaveFailureOnce m_SettingsSaveFailure;
};
