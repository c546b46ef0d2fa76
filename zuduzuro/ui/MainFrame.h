// CMainFrame: the anchor-cable program's main window. It owns the one barge, its one anchor,
// the cable-type table, the terrain and the pipeline and obstruction lists for the program's
// life, docks the panes that edit them round the side view, runs the start-up behind a splash,
// and is where the panes' and the view's registered messages meet: each change asks for the
// anchor's catenary to be computed, once for however many changes come before it runs, and for
// what shows it to be refreshed.
#pragma once

#include "featureui/panes/DtmPane.h"
#include "featureui/panes/GridWaypointPane.h"
#include "featureui/panes/PipelinePane.h"
#include "features/Dtm.h"
#include "features/GridWaypointList.h"
#include "features/PipelineList.h"
#include "platform/core/Sync.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/MenuBar.h"
#include "platform/ui/ToolBar.h"
#include "zuduzuro/Anchor.h"
#include "zuduzuro/BargeData.h"
#include "zuduzuro/CableWeight.h"
#include "zuduzuro/ui/AnchorPane.h"
#include "zuduzuro/ui/BargePane.h"
#include "zuduzuro/ui/CableWeightPane.h"
#include "zuduzuro/ui/PicturePane.h"
#include "zuduzuro/ui/ZuduzuroStatusBar.h"

#include <vector>

class CImageView;
class CInitialisingSoftware;
class CZuduzuroView;

class CMainFrame : public CFrameWndEx
{
    DECLARE_DYNCREATE(CMainFrame)

public:
    // The least width (pixels) the side view keeps while the window allows: its text block whole
    // in a legible font and its range labels apart. The side columns give way to it.
    static constexpr int SIDE_VIEW_LEAST_WIDTH = 440;
    // The least width of a side column that gives way: its names and the start of its values.
    static constexpr int COLUMN_LEAST_WIDTH = 220;

    CMainFrame();
    ~CMainFrame() override;

    // After the frame exists: the panes fill, the terrain loads, the fairlead's depth comes
    // from it, the view is linked and the catenary computed once; the frame shows maximised.
    void PostStart();

    CZuduzuroView* GetZuduzuroView() const;
    // The pane a menu command toggles; null for another command or a pane not made.
    CDockablePane* GetPaneOfCommand(UINT nID);
    // Page Up and Page Down step the side view's scale, except while a pane's grid or list has
    // the keys: there they page what the pane shows.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    CImageView* GetImageView() const { return m_pImageView; }
    // What start-up could not read and a save that failed, told to the user; empty when all
    // was well.
    CString GetLoadProblems() const;

    // What the computation a request asks for does besides computing and showing its results.
    enum : unsigned
    {
        AFTER_SAVE = 1,              // the anchor file is saved with what the computation set
        AFTER_PANE_VALUES = 2,       // the anchor pane lays out and shows every value anew
        AFTER_RANGE_AND_BEARING = 4, // the anchor pane measures the anchor from the fairlead anew
        AFTER_FIT = 8,               // the side view fits the new cable rather than keep its scale
    };
    // The catenary update asked for: the anchor is marked for a computation and one request is
    // posted unless one waits already. However many changes come before it runs, the anchor is
    // computed once, for the state they left: a computation over a fine terrain takes up to
    // seconds, and keys held meanwhile must not queue one each.
    void RequestCompute(unsigned after = 0);
    // Runs the computation asked for and not run yet, for a caller that reads its results at once
    // (a printout, a picture). False when none was waiting.
    bool ComputeNowIfDirty();
    bool IsComputePending() const { return m_bComputeDirty; }
    // The window's title names the anchor shown.
    void ShowAnchorInTitle();

    // Members, in order.
    CMFCMenuBar m_wndMenuBar;
    CMFCToolBar m_wndToolBar;
    CZuduzuroStatusBar m_wndStatusBar;
    CBargePane m_wndBargePane;
    CAnchorPane m_wndAnchorPane;
    CCableWeightPane m_wndCableWeightPane;
    CGridWaypointPane m_wndObstructionPane;
    CPipelinePane m_wndPipelinePane;
    CDtmPane m_wndDtmPane;
    CPicturePane m_wndPicturePane;
    CBargeData m_Barge;
    CAnchor m_Anchor;
    CCableWeight m_CableWeights;
    CGridWaypointList m_Obstructions;
    CPipelineList m_Pipelines;
    CDtm m_Dtm;
    CMutex m_Lock;
    CInitialisingSoftware* m_pSplash = nullptr;

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnClose();
    void OnDestroy();

    LRESULT OnIdentify(WPARAM wParam, LPARAM lParam);
    LRESULT OnUpdateZuduzuroData(WPARAM wParam, LPARAM lParam);
    LRESULT OnFairleadUpdate(WPARAM wParam, LPARAM lParam);
    LRESULT OnUpdateDtm(WPARAM wParam, LPARAM lParam);
    LRESULT OnUpdateCableWeights(WPARAM wParam, LPARAM lParam);
    LRESULT OnZoomData(WPARAM wParam, LPARAM lParam);
    LRESULT OnRecomputeData(WPARAM wParam, LPARAM lParam);
    // The posted request: the one computation of whatever was asked since the last.
    LRESULT OnComputeRequest(WPARAM wParam, LPARAM lParam);

    void OnTogglePane(UINT nID);
    void OnUpdateTogglePane(CCmdUI* pCmdUI);
    void OnToolBarDisplay();
    void OnUpdateToolBarDisplay(CCmdUI* pCmdUI);
    void OnLargeIcons();
    void OnUpdateLargeIcons(CCmdUI* pCmdUI);
    void OnStatusBar();
    void OnUpdateStatusBar(CCmdUI* pCmdUI);
    // One depth scale step in or out; at the view's last step the status bar says why nothing
    // changes.
    void OnZoomOut();
    void OnZoomIn();
    void OnCableWeightCalculator();
    void OnDropAnchor();
    void OnRecoverAnchor();
    void OnPennantDown();
    void OnPennantUp();
    void OnTensionUp();
    void OnTensionDown();
    void OnAbout();
    void OnContactDetails();
    void OnIgnoredCommand();
    DECLARE_MESSAGE_MAP()

private:
    BOOL CreatePanes();
    // The side columns' first widths, and the first layout of the panes in them.
    int LeftColumnWidth();
    int RightColumnWidth();
    // The columns' widths in the window as it now is: what their panes want while the side view
    // keeps at least SIDE_VIEW_LEAST_WIDTH; in a smaller window they give way, the right one
    // (terrain and picture) first, down to COLUMN_LEAST_WIDTH each.
    void FitColumns(int& left, int& right);
    void ApplyDefaultLayout();
    // Widens the left column (never narrows it) to what its panes' rows now need: buoys taken
    // into use add rows, wider values and the scroll bar.
    void WidenLeftColumn();
    void Announce(const char* text);
    // Makes the splash with the version text and the catenary picture.
    void ShowSplash(const char* text);
    void DestroySplash();
    // The computation and everything that shows its results: the side view, the panes, the
    // title, the terrain warning; then what the requests asked for after it.
    void ComputeAndShow();
    // A warning in the status bar while the anchor lies off every loaded terrain model (its
    // depth then comes from nothing the user gave); taken away once it lies on one again.
    void TellWhereTheTerrainEnds();
    void RedrawView();
    // The anchor file, with a failure told once.
    void SaveAnchor();
    // Drop or Recover: the status, a computation, then the anchor pane's status and layout.
    void SetAnchorStatus(int status);
    // The tension's toolbar tail: position current, shown, computed and saved.
    void TensionChanged();
    // The first pennant's toolbar tail: shown, computed and saved.
    void PennantChanged();
    struct PaneCommandDef
    {
        UINT nID;
        CDockablePane* pane;
    };
    std::vector<PaneCommandDef> PaneCommands();

    CImageView* m_pImageView = nullptr;
    // A change waits for its computation; the request for it is posted and not yet handled.
    bool m_bComputeDirty = false;
    bool m_bComputePosted = false;
    unsigned m_AfterCompute = 0;
    bool m_bAnchorSaveFailureTold = false;
    bool m_bOutsideTerrainTold = false;
    // Set once the user moved a divider: the frame keeps the user's layout from then on.
    bool m_bUserLaidOut = false;
};
