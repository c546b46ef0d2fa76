// CThermoclinePane: the graph of the imported velocity profile, titled with the formula its
// speeds are computed by. It hosts the thermocline view, sizes it to its client area and
// redraws it whenever the profile or the formula changes.
#pragma once

#include "acoustic/panes/ThermoclineView.h"
#include "platform/ui/DockablePane.h"

class CSpeedOfSoundInWater;

class CThermoclinePane : public CDockablePane
{
    DECLARE_DYNAMIC(CThermoclinePane)
public:
    // A pane of the frame showing the sound-speed object (the frame owns it and outlives the
    // pane), with its view made and given the profile.
    BOOL Create(CWnd* pFrame, CSpeedOfSoundInWater* pSoundSpeed);
    using CDockablePane::Create;

    // The view fills the client area and is redrawn at once.
    void AdjustLayout();
    // "Velocity Sound Profile using <formula> Formula" as the pane's title; the view redrawn.
    void UpdateTitle();
    // The title for a formula index (an index outside the formulas names none).
    static CString TitleOf(int formula);

    CThermoclineView& GetView() { return m_View; }

    CSpeedOfSoundInWater* m_pSoundSpeed = nullptr;

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()

    CThermoclineView m_View;
};
