// CMainFrame: the Acoustic program's main window and the owner of everything the program works
// on: the calibration objects, the network, the spheroid and projection, the eight import
// definitions, the current calibration mode, and every pane, toolbar and bar of the window.
// The panes hold raw pointers to the frame and to its objects, so the members are declared
// (and built) in the order below and the frame outlives every pane.
#pragma once

#include "acoustic/panes/BoxinHistogramPane.h"
#include "acoustic/panes/BoxinPane.h"
#include "acoustic/panes/BoxinParameterPane.h"
#include "acoustic/panes/GridOnGridPane.h"
#include "acoustic/panes/NetworkObservationsPane.h"
#include "acoustic/panes/NetworkSaveGuard.h"
#include "acoustic/panes/NetworkStationPane.h"
#include "acoustic/panes/ObservationsPane.h"
#include "acoustic/panes/ThermoclinePane.h"
#include "acoustic/panes/TransitFixPane.h"
#include "acoustic/panes/UsblCalibrationPane.h"
#include "acoustic/panes/UsblCalibrationParameterPane.h"
#include "acoustic/panes/UsblCalibrationResultPane.h"
#include "acoustic/panes/VelocityProfileDataPane.h"
#include "calibration/Boxin.h"
#include "calibration/GridOnGrid.h"
#include "calibration/Network.h"
#include "calibration/SpeedOfSoundInWater.h"
#include "calibration/TransitFix.h"
#include "calibration/UsblCalibration.h"
#include "chart/view/ChartexaStatusBar.h"
#include "foundation/ListCtrlImport.h"
#include "foundation/MyListCtrl.h"
#include "foundation/SaveFailure.h"
#include "geodesy/Projection.h"
#include "geodesy/Spheroid.h"
#include "outside/panes/settings/SettingsPane.h"
#include "outside/terralin/ComputeHeadingPane.h"
#include "outside/terralin/SpheroidProjectionPane.h"
#include "platform/core/Sync.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/MenuBar.h"
#include "platform/ui/ToolBar.h"
#include "rov/BubblePane.h"
#include "rov/SpeedOfSoundInWaterPane.h"

#include <QObject>

#include <array>
#include <functional>
#include <initializer_list>
#include <vector>

class CAcousticView;
class QEvent;
class CBoxinSelector;
class CColumnSelector;
class CThermoclineSelector;

class CMainFrame : public CFrameWndEx
{
    DECLARE_DYNCREATE(CMainFrame)

public:
    // The settings file that names the network file in use: read at start, written when the
    // user chooses another.
    static constexpr const char kNetworkSettings[] = "Network Adjust";

    CMainFrame();
    ~CMainFrame() override;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    // Creates and docks the seventeen panes; a pane that cannot be made is left out and the
    // others still come. Always TRUE.
    BOOL CreateDockingWindows();
    // Creates and docks the six mode toolbars; one that cannot be made stays undocked.
    void CreateToolbars();

    // What needs the shown window: the window maximised, the eight import definitions with
    // their saved columns, the calibration mode of the last run (0 for none or one outside
    // 0..6), the view wired to the frame's objects and drawn, and telling the user once what
    // the start could not read.
    void PostStartSetUp();

    // Switches the calibration mode (0 none, 1 grid on grid, 2 network adjustment, 3 Boxin,
    // 4 USBL calibration, 5 transit fix, 6 velocity profile): hides the other calibrations'
    // panes and toolbars, shows the mode's toolbar, and saves the mode for the next start. A
    // mode outside 0..6 changes no pane or toolbar and is still kept and saved. The view takes
    // the mode (and is repainted when it changes); grid on grid centres it on the mean of the
    // pairs' system-B positions. `chosen`: the user chose it (false for the mode the start
    // reads), so that a mode the file lost is saved as the user's.
    void SetMode(int mode, bool chosen = true);
    // The window's title in `mode`: its last import's, else the plan view's name with the mode's.
    CString ModeTitle(int mode) const;

    // The network file named at start-up exists but could not be read whole: what is in memory
    // is not what is on disk, and saving it would lose the rest of the file. The message
    // names the file and what was wrong with it.
    bool HasNetworkLoadFailed() const { return m_bNetworkLoadFailed; }
    const CString& GetNetworkLoadProblem() const { return m_strNetworkLoadProblem; }

    // The six toolbars in member order.
    std::array<CMFCToolBar*, 6> GetToolBars();
    // The pane created with the control id; null for another id.
    CDockablePane* GetPaneOfId(UINT nID);
    // The seventeen docking panes, in member order, whether their windows were made or not.
    std::array<CDockablePane*, 17> GetPanes();
    // The drawing mutex, handed to the plan view.
    CMutex& GetDrawingLock() { return m_Lock; }
    int GetMode() const { return m_nMode; }
    // The program's plan view; null before the template has made it.
    CAcousticView* GetAcousticView();

    // Night colours for the two observation panes, now and through their later refills (the
    // grid's white scheme has no night variant and stays as it is).
    void SetNightMode(bool bNight);

    // Members, in order.
    CMFCMenuBar m_wndMenuBar;
    CMFCToolBar m_wndBoxinToolBar;
    CMFCToolBar m_wndGridOnGridToolBar;
    CMFCToolBar m_wndNetworkToolBar;
    CMFCToolBar m_wndTransitFixToolBar;
    CMFCToolBar m_wndUsblToolBar;
    CMFCToolBar m_wndVelocityToolBar;
    CBoxinParameterPane m_wndBoxinParameterPane;
    CBoxinPane m_wndBoxinPane;
    CBoxinHistogramPane m_wndBoxinHistogramPane;
    CSpheroidProjectionPane m_wndSpheroidProjectionPane;
    CSpeedOfSoundInWaterPane m_wndSpeedOfSoundPane;
    // Constructed and destroyed with the frame, never created: its window is never made.
    CBubblePane m_wndBubblePane;
    CSettingsPane m_wndSettingsPane;
    CNetworkStationPane m_wndNetworkStationPane;
    CNetworkObservationsPane m_wndNetworkObservationsPane;
    CObservationsPane m_wndObservationsPane;
    CGridOnGridPane m_wndGridOnGridPane;
    CVelocityProfileDataPane m_wndVelocityProfileDataPane;
    CThermoclinePane m_wndThermoclinePane;
    CUsblCalibrationPane m_wndUsblCalibrationPane;
    CUsblCalibrationParameterPane m_wndUsblCalibrationParameterPane;
    CUsblCalibrationResultPane m_wndUsblCalibrationResultPane;
    CTransitFixPane m_wndTransitFixPane;
    CComputeHeadingPane m_wndComputeHeadingPane;
    CChartexaStatusBar m_wndStatusBar;
    CMutex m_Lock;
    CSpeedOfSoundInWater m_SpeedOfSoundInWater;
    CUsblCalibration m_UsblCalibration;
    CBoxin m_Boxin;
    CTransitFix m_TransitFix;
    CGridOnGrid m_GridOnGrid;
    CNetwork m_Network;
    // Asks before the network file that did not load whole is saved over.
    CNetworkSaveGuard m_NetworkSaveGuard;
    // The mode is saved at every change; a failing save is told once.
    CSaveFailureOnce m_ModeSaveFailure;
    // The shared column fits its rows at each change of the frame's size until the user
    // presses the mouse on the frame's edges between docks.
    bool m_bFitting = false;
    bool m_bRefitPending = false;
    // The work column is laid out for the mode at work after each command that changes it, until
    // the user presses the mouse on the frame's edges between docks.
    bool m_bUserArranged = false;
    bool m_bWorkFitPending = false;
    // The context of the deferred refit: it ends with the frame, and a refit still queued then
    // is dropped instead of running on a frame that is gone.
    QObject m_RefitContext;
    // The mode file refused as it stands has been told; cleared once a save succeeds.
    bool m_bModeRefusalTold = false;
    CSpheroid m_Spheroid;
    CProjection m_Projection;
    int m_nMode = 0;
    // What the window was last titled in each mode: the import that filled it, else the mode's name.
    std::array<CString, 7> m_ModeTitles;
    CListCtrlImport m_BoxinCsvImport;
    CListCtrlImport m_BoxinExcelImport;
    CListCtrlImport m_GridOnGridCsvImport;
    CListCtrlImport m_GridOnGridExcelImport;
    CListCtrlImport m_VelocityCsvImport;
    CListCtrlImport m_VelocityExcelImport;
    CListCtrlImport m_UsblCsvImport;
    CListCtrlImport m_UsblExcelImport;

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnClose();
    void OnContactDetails();
    // Network adjustment: the network file chosen in a file dialog and opened, the adjustment
    // computed, and a station or observation changed in a pane.
    void OnNetworkSelectFile();
    void OnNetworkCompute();
    void OnUpdateNetworkCompute(CCmdUI* pCmdUI);
    LRESULT OnUpdateStation(WPARAM wParam, LPARAM lParam);
    // The panes a command shows and hides, and the rule that checks its item.
    void OnTogglePane(UINT nID);
    void OnUpdateTogglePane(CCmdUI* pCmdUI);
    void OnNetworkStations();
    // The commands that enter a calibration's mode.
    void OnBoxinDraw();
    void OnUpdateBoxinDraw(CCmdUI* pCmdUI);
    void OnGridOnGridDraw();
    void OnUpdateGridOnGridDraw(CCmdUI* pCmdUI);
    // Grid on grid's computation and quality-control dialogs over the frame's pairs.
    void OnGridOnGridCompute();
    void OnGridOnGridComparison();
    void OnUsblDraw();
    void OnUpdateUsblDraw(CCmdUI* pCmdUI);
    // Commands that are offered but do nothing yet.
    void OnNothing() {}
    // Boxin: the solution with or without the range gate, the histogram and the report.
    void OnBoxinComputeGated();
    void OnBoxinCompute();
    void OnUpdateBoxinRecords(CCmdUI* pCmdUI);
    void OnBoxinHistogram();
    void OnUpdateBoxinHistogram(CCmdUI* pCmdUI);
    void OnBoxinPrint();
    // Transit fix with three or four legs, and its report.
    void OnTransitThreeLeg();
    void OnTransitFourLeg();
    void OnUpdateTransitLegs(CCmdUI* pCmdUI);
    void OnTransitPrint();
    void OnUpdateTransitPrint(CCmdUI* pCmdUI);
    // The USBL calibration of the imported observations.
    void OnUsblCalibrate();
    void OnUpdateUsblCalibrate(CCmdUI* pCmdUI);
    // The import roads: the column selector, the file read, the rows into the calibration.
    void OnBoxinImportCsv();
    void OnBoxinImportExcel();
    void OnGridOnGridImportCsv();
    void OnGridOnGridImportExcel();
    void OnUsblImportCsv();
    void OnVelocityImportCsv();
    void OnVelocityImportExcel();
    // A pane or list told of a point to bring into view, and of a changed sound-speed formula.
    LRESULT OnRedrawVectorDisplay(WPARAM wParam, LPARAM lParam);
    LRESULT OnVelocity(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    // Every pane's and toolbar's creation passes here with its control id (a toolbar with its
    // resource id): the one place where a test makes a creation fail.
    virtual BOOL CreatePart(UINT nID, const std::function<BOOL()>& create);

private:
    // The network named by the settings file "Network Adjust", read from the network folder.
    void LoadNetwork();
    // The fields of the eight import definitions, then their saved columns.
    void DefineImports();
    // Moves the view's plot to the mean system-B position of the grid-on-grid pairs.
    void CentreViewOnPairs(CAcousticView* view);
    void WidenPaneColumn();
    // The shared column's panes at the heights that show their grids' rows whole, at a first
    // start (a stored layout is the user's own and stays).
    void FitSharedColumn();
    // Whether the profile holds a layout of the frame's panes from an earlier run.
    bool HasStoredLayout() const;
    // The panes of `mode`'s work (the velocity profile's where no calibration is chosen), those
    // to show whole first.
    std::vector<CDockablePane*> PanesOfMode(int mode);
    // Lays out the work column for the mode once the command at hand has filled its panes, at a
    // first start (a stored layout is the user's own and stays).
    void ScheduleWorkColumnFit();
    void FitWorkColumn();
    // The shared column fits its rows again after the frame's size changed, until the user
    // moves one of its edges.
    void OnSize(UINT nType, int cx, int cy);
    BOOL OnQtEvent(QEvent* event) override;
    // The network as it now is in the panes that show it: the station list and figures (with
    // `stations`), the observation grid (with `grid`) and the observation matrix.
    void ShowNetworkInPanes(bool stations, bool grid);
    // Moves the view's plot to (e, n) when that lies outside the extent it shows (its bounds
    // inside); whether it moved.
    static bool CentreViewOutside(CAcousticView& view, double e, double n);
    // Whether the pane's window is on screen (its window carries the visible style).
    static bool IsPaneShown(const CDockablePane& pane);
    // The pane a toggle command shows and hides; null for another command.
    CDockablePane* GetPaneOfCommand(UINT nID);
    // Enters the transit fix mode with `legs` legs (see the commands).
    void RunTransitFix(int legs);
    // The Boxin solution, gated first when `gated`, and the panes that show it.
    void ComputeBoxin(bool gated);
    // The Boxin list's check marks from the records' used flags.
    void RefreshBoxinChecks();

public:
    // One import road: what differs between the calibrations.
    struct ImportRoad
    {
        CListCtrlImport* import;   // the definition the selector edits and the file is read by
        bool excel;                // read a worksheet rather than a CSV file
        CMyListCtrl* list;         // the pane's list the rows go to
        const char* baseTitle;     // the caption while nothing was read
        const char* successFormat; // the caption after a read, %s the file's name
        std::function<INT_PTR()> runSelector;     // the column selector, modal
        std::function<void()> prepareList;        // the list's columns for the definition
        std::function<void()> showPanes;          // the panes the rows show in
        std::function<int()> convertRows;         // rows into the object; rows left unused
        int mode;                                 // the mode the road enters
        // The computation after the rows; what the user must hear of it (empty: nothing), told
        // with what the import took.
        std::function<CString()> followUp;
    };
    // Runs one road; true when new rows were put in place. A cancelled selector or a file that
    // did not read changes nothing: the list, the object, the mode and the caption stay.
    bool RunImportRoad(const ImportRoad& road);
    // Shows the panes for the work a command starts (hidden, or auto-hidden out of sight), each
    // with the room it asks for in its column; null entries are passed over.
    static void ShowPanesForWork(std::initializer_list<CDockablePane*> panes);

private:
    // The Boxin members, with their selector.
    void RunBoxinImport(CBoxinSelector& selector, CListCtrlImport& import, bool excel);
    // The grid-on-grid members, with their selector.
    void RunGridOnGridImport(CColumnSelector& selector, CListCtrlImport& import, bool excel);
    // The velocity members, with their selector.
    void RunVelocityImport(CThermoclineSelector& selector, CListCtrlImport& import, bool excel);
    // The profile graph titled after the sound-speed formula now chosen, and drawn again.
    void RetitleVelocityGraph();
    // The Boxin solution as it now is in the parameters pane and the histogram.
    void ShowBoxinResults(bool solved);

    bool m_bNetworkLoadFailed = false;
    CString m_strNetworkLoadProblem;
    bool m_bNetworkProblemTold = false;
};
