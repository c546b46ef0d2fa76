/*
 * Runs the navigation host's main window. It builds the chart as a tabbed document window beside a
 * feature table, docks the feature, terrain, target and device panes around them, and routes the
 * suite's registered messages and menu commands to the host's data and views. GetChartViews finds
 * every chart view the frame knows: the document chart, the chart pane's view and the optional
 * navigation window's view. Redraws, centring, night mode and vessel following therefore reach
 * them all alike. Live UDP data arrives as UM_RECEIVE_DATA and goes through the live feed, while a
 * one-second timer advances the demo records behind the device panes, expires AIS targets and
 * watches the vessel's receiver for silence. Creation runs OnCreate and then PostStart, and
 * OnDestroy stops the readers before the windows that show their data go.
 */
#include "navhost/MainFrame.h"

#include "featureui/dialogs/FindWindFarm.h"
#include "featureui/dialogs/GpxTracksDisplayDlg.h"
#include "featureui/dialogs/GpxTracksDlg.h"
#include "featureui/dialogs/PipelineDlg.h"
#include "featureui/dialogs/SelectFeatureFiles.h"
#include "featureui/dialogs/ShapeFileSelectorDlg.h"
#include "featureui/dialogs/WindFarmDlg.h"
#include "featureui/dialogs/WindFarmTurbinesDlg.h"
#include "featureui/loaders/LoadShape.h"
#include "features/FeatureTypes.h"
#include "foundation/Folders.h"
#include "foundation/WindowMessages.h"
#include "navhost/DemoRecords.h"
#include "navhost/GpxReader.h"
#include "navhost/NavHostResources.h"
#include "navhost/TargetQcFeed.h"
#include "navhost/TrainingFeed.h"
#include "outside/notifex/Notifex.h"
#include "platform/core/RegisteredMessage.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/FileDialog.h"
#include "rov/PitchRollView.h"
#include "survey/JobFile.h"

#include <QDockWidget>
#include <QMainWindow>
#include <QMdiArea>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <iterator>
#include <utility>

// Lets the framework create the frame from its run-time class. In the map below, both chart redraw
// messages share OnRedrawChart, and every pane-toggle range lands in OnTogglePane and
// OnUpdateTogglePane, which look the command up in PaneCommands. An ID inside a range but absent
// from that list finds no pane, so its menu item is disabled and does nothing.
IMPLEMENT_DYNCREATE(CMainFrame, CMDIFrameWndEx)

BEGIN_MESSAGE_MAP(CMainFrame, CMDIFrameWndEx)
ON_WM_CREATE()
ON_WM_CLOSE()
ON_WM_DESTROY()
ON_WM_TIMER()
ON_WM_SIZE()
ON_REGISTERED_MESSAGE(UM_REDRAW_CHART, &CMainFrame::OnRedrawChart)
ON_REGISTERED_MESSAGE(UM_REDRAW_VECTOR_DISPLAY, &CMainFrame::OnRedrawChart)
ON_REGISTERED_MESSAGE(UM_FEATURE_UPDATE, &CMainFrame::OnFeatureUpdate)
ON_REGISTERED_MESSAGE(UM_ADD_FEATURE, &CMainFrame::OnAddFeature)
ON_REGISTERED_MESSAGE(UM_UPDATE_FEATURE_POSITION, &CMainFrame::OnUpdateFeaturePosition)
ON_REGISTERED_MESSAGE(UM_CLICK_ON_CHART, &CMainFrame::OnClickOnChart)
ON_REGISTERED_MESSAGE(UM_END_FEATURE_EDIT, &CMainFrame::OnEndFeatureEdit)
ON_REGISTERED_MESSAGE(UM_SET_FOCUS, &CMainFrame::OnSetFocusView)
ON_REGISTERED_MESSAGE(UM_UPDATE_DTM, &CMainFrame::OnUpdateDtm)
ON_REGISTERED_MESSAGE(UM_RECOMPUTE_ZUDUZURO_DATA, &CMainFrame::OnRecomputeZuduzuroData)
ON_REGISTERED_MESSAGE(UM_RECEIVE_DATA, &CMainFrame::OnReceiveData)
ON_REGISTERED_MESSAGE(UM_BUTTON_BOX, &CMainFrame::OnButtonBox)
ON_REGISTERED_MESSAGE(UM_AIS_TARGET_DATA, &CMainFrame::OnAisTargetData)
ON_REGISTERED_MESSAGE(UM_TEMPLATE_CRP_UPDATE, &CMainFrame::OnTemplateCrpUpdate)
ON_REGISTERED_MESSAGE(UM_TEMPLATE_UPDATE, &CMainFrame::OnTemplateUpdate)
ON_COMMAND_RANGE(ID_NAVHOST_BOUNDARY_PANE, ID_NAVHOST_MESSAGE_LOG_PANE, &CMainFrame::OnTogglePane)
ON_UPDATE_COMMAND_UI_RANGE(ID_NAVHOST_BOUNDARY_PANE, ID_NAVHOST_MESSAGE_LOG_PANE, &CMainFrame::OnUpdateTogglePane)
ON_COMMAND_RANGE(ID_NAVHOST_MRU_PANE, ID_NAVHOST_MRU_PANE, &CMainFrame::OnTogglePane)
ON_UPDATE_COMMAND_UI_RANGE(ID_NAVHOST_MRU_PANE, ID_NAVHOST_MRU_PANE, &CMainFrame::OnUpdateTogglePane)
ON_COMMAND_RANGE(ID_NAVHOST_SOUND_SPEED_PANE, ID_NAVHOST_SOUND_SPEED_PANE, &CMainFrame::OnTogglePane)
ON_COMMAND_RANGE(ID_NAVHOST_BUBBLE_PANE, ID_NAVHOST_BUBBLE_PANE, &CMainFrame::OnTogglePane)
ON_UPDATE_COMMAND_UI_RANGE(ID_NAVHOST_BUBBLE_PANE, ID_NAVHOST_BUBBLE_PANE, &CMainFrame::OnUpdateTogglePane)
ON_UPDATE_COMMAND_UI_RANGE(ID_NAVHOST_SOUND_SPEED_PANE, ID_NAVHOST_SOUND_SPEED_PANE, &CMainFrame::OnUpdateTogglePane)
ON_COMMAND_RANGE(ID_NAVHOST_VESSEL_SUMMARY_PANE, ID_NAVHOST_VESSEL_SUMMARY_PANE, &CMainFrame::OnTogglePane)
ON_UPDATE_COMMAND_UI_RANGE(ID_NAVHOST_VESSEL_SUMMARY_PANE, ID_NAVHOST_VESSEL_SUMMARY_PANE, &CMainFrame::OnUpdateTogglePane)
ON_COMMAND_RANGE(ID_NAVHOST_DEVICE_GROUPS_PANE, ID_NAVHOST_DEVICE_GROUPS_PANE, &CMainFrame::OnTogglePane)
ON_COMMAND_RANGE(ID_NAVHOST_TRAINING_PANE, ID_NAVHOST_TRAINING_PANE, &CMainFrame::OnTogglePane)
ON_UPDATE_COMMAND_UI_RANGE(ID_NAVHOST_TRAINING_PANE, ID_NAVHOST_TRAINING_PANE, &CMainFrame::OnUpdateTogglePane)
ON_UPDATE_COMMAND_UI_RANGE(ID_NAVHOST_DEVICE_GROUPS_PANE, ID_NAVHOST_DEVICE_GROUPS_PANE, &CMainFrame::OnUpdateTogglePane)
ON_COMMAND_RANGE(ID_NAVHOST_VESSEL_NAVIGATION_PANE, ID_NAVHOST_CRANE_TIP_PANE, &CMainFrame::OnTogglePane)
ON_UPDATE_COMMAND_UI_RANGE(ID_NAVHOST_VESSEL_NAVIGATION_PANE, ID_NAVHOST_CRANE_TIP_PANE, &CMainFrame::OnUpdateTogglePane)
ON_COMMAND_RANGE(ID_NAVHOST_TEMPLATE_POSITIONING_PANE, ID_NAVHOST_TEMPLATE_POSITIONING_PANE, &CMainFrame::OnTogglePane)
ON_UPDATE_COMMAND_UI_RANGE(ID_NAVHOST_TEMPLATE_POSITIONING_PANE, ID_NAVHOST_TEMPLATE_POSITIONING_PANE, &CMainFrame::OnUpdateTogglePane)
ON_COMMAND_RANGE(ID_NAVHOST_TARGET_QC_PANE, ID_NAVHOST_PROJECT_PANE, &CMainFrame::OnTogglePane)
ON_UPDATE_COMMAND_UI_RANGE(ID_NAVHOST_TARGET_QC_PANE, ID_NAVHOST_PROJECT_PANE, &CMainFrame::OnUpdateTogglePane)
ON_COMMAND_RANGE(ID_NAVHOST_LEG_PINNING_PANE, ID_NAVHOST_LEG_PINNING_PANE, &CMainFrame::OnTogglePane)
ON_UPDATE_COMMAND_UI_RANGE(ID_NAVHOST_LEG_PINNING_PANE, ID_NAVHOST_LEG_PINNING_PANE, &CMainFrame::OnUpdateTogglePane)
ON_COMMAND_RANGE(ID_NAVHOST_DEPTH_GRAPH_PANE, ID_NAVHOST_DEPTH_GRAPH_PANE, &CMainFrame::OnTogglePane)
ON_UPDATE_COMMAND_UI_RANGE(ID_NAVHOST_DEPTH_GRAPH_PANE, ID_NAVHOST_DEPTH_GRAPH_PANE, &CMainFrame::OnUpdateTogglePane)
ON_COMMAND_RANGE(ID_NAVHOST_BATHY_PANE, ID_NAVHOST_SCANNING_PROFILER_PANE, &CMainFrame::OnTogglePane)
ON_UPDATE_COMMAND_UI_RANGE(ID_NAVHOST_BATHY_PANE, ID_NAVHOST_SCANNING_PROFILER_PANE, &CMainFrame::OnUpdateTogglePane)
ON_COMMAND_RANGE(ID_NAVHOST_TSS_PANE, ID_NAVHOST_USBL_PANE, &CMainFrame::OnTogglePane)
ON_UPDATE_COMMAND_UI_RANGE(ID_NAVHOST_TSS_PANE, ID_NAVHOST_USBL_PANE, &CMainFrame::OnUpdateTogglePane)
ON_REGISTERED_MESSAGE(UM_PANE_ADJUST, &CMainFrame::OnPaneAdjust)
ON_COMMAND(ID_NAVHOST_FEATURE_TABLE_PANE, &CMainFrame::OnFeatureTable)
ON_UPDATE_COMMAND_UI(ID_NAVHOST_FEATURE_TABLE_PANE, &CMainFrame::OnUpdateFeatureTable)
ON_COMMAND(ID_NAVHOST_NAVIGATION_WINDOW, &CMainFrame::OnNavigationWindow)
ON_UPDATE_COMMAND_UI(ID_NAVHOST_NAVIGATION_WINDOW, &CMainFrame::OnUpdateNavigationWindow)
ON_COMMAND_RANGE(ID_NAVHOST_ZOOM_IN, ID_NAVHOST_SCREEN_GRAB, &CMainFrame::OnChartCommand)
ON_UPDATE_COMMAND_UI_RANGE(ID_NAVHOST_ZOOM_IN, ID_NAVHOST_SCREEN_GRAB, &CMainFrame::OnUpdateChartCommand)
ON_COMMAND_RANGE(ID_NAVHOST_EDIT_NONE, ID_NAVHOST_EDIT_LAST, &CMainFrame::OnEditMode)
ON_UPDATE_COMMAND_UI_RANGE(ID_NAVHOST_EDIT_NONE, ID_NAVHOST_EDIT_LAST, &CMainFrame::OnUpdateEditMode)
ON_COMMAND_RANGE(ID_NAVHOST_EBL_ON_GRID, ID_NAVHOST_EBL_RHUMB_LINE, &CMainFrame::OnBearingLineForm)
ON_UPDATE_COMMAND_UI_RANGE(ID_NAVHOST_EBL_ON_GRID, ID_NAVHOST_EBL_RHUMB_LINE, &CMainFrame::OnUpdateBearingLineForm)
ON_COMMAND(ID_NAVHOST_SHAPE_FILES, &CMainFrame::OnShapeFiles)
ON_COMMAND(ID_NAVHOST_IMPORT_PIPELINE, &CMainFrame::OnImportPipeline)
ON_COMMAND(ID_NAVHOST_GPX_TRACKS, &CMainFrame::OnGpxTracks)
ON_COMMAND(ID_NAVHOST_GPX_TABLE, &CMainFrame::OnGpxTable)
ON_COMMAND(ID_NAVHOST_WIND_FARMS, &CMainFrame::OnWindFarms)
ON_COMMAND(ID_NAVHOST_FIND_WIND_FARM, &CMainFrame::OnFindWindFarm)
ON_COMMAND(ID_NAVHOST_TURBINES, &CMainFrame::OnTurbines)
ON_COMMAND(ID_NAVHOST_EXIT, &CMainFrame::OnExit)
END_MESSAGE_MAP()

namespace
{
// The menu bar's window style, passed whole to its Create.
const DWORD kMenuBarStyle = 0x50402808;
// Once a second: the receiver's time-out, the navigation window's boxes and the demo sensors.
const UINT_PTR kSecondTimer = 1;
// Fits the side columns once the frame's layout has taken a new size.
const UINT_PTR kFitTimer = 2;
// The chart's share of the frame's width (per cent) that the side columns leave it at least:
// the wind and current panel (240 pixels square) then covers no more than its top corner.
const int kChartShare = 47;
// The chart's settings file of the document window's view.
const char kChartSettings[] = "Navigation Chart";
// How wide the side columns start (pixels), so that a property grid can be read; the right one
// wider, for the device panes' rows of two values side by side.
const int kSideWidth = 360;
const int kRightSideWidth = 480;
} // namespace

// The layers and the live feed both keep a reference to the host's data. The data is loaded here,
// before any window exists, so the panes and views made in OnCreate are handed lists that are
// already filled.
CMainFrame::CMainFrame() : m_Layers(m_Data), m_Feed(m_Data)
{
    m_Data.Load();
}

CMainFrame::~CMainFrame() = default;

// Any step that fails returns -1, which makes the framework abandon the window. The status bar is
// made before the chart window and the panes because the chart view and the chart pane are both
// created with its address.
int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CMDIFrameWndEx::OnCreate(lpCreateStruct) == -1)
        return -1;
    // The host's resources are registered before the menu bar is made from IDP_NAVHOST_MENU_BAR.
    RegisterNavHostResources();
    if (!m_wndMenuBar.Create(this, kMenuBarStyle, IDP_NAVHOST_MENU_BAR))
        return -1;
    m_wndMenuBar.SetPaneStyle(m_wndMenuBar.GetPaneStyle() | CBRS_SIZE_DYNAMIC | CBRS_TOOLTIPS | CBRS_FLYBY);
    // Popup menus do not take the keyboard focus when they open.
    CMFCPopupMenu::SetForceMenuFocus(FALSE);
    if (m_wndStatusBar.Create(this) == -1)
        return -1;
    m_wndStatusBar.ClearDisplay();
    m_wndMenuBar.EnableDocking(CBRS_ALIGN_ANY);
    EnableDocking(CBRS_ALIGN_ANY);
    DockPane(&m_wndMenuBar);
    // Smart docking shows drop markers while a pane is being dragged.
    CDockingManager::SetDockingMode(DT_SMART);
    EnableAutoHidePanes(CBRS_ALIGN_ANY);
    // The || chain short-circuits, so once one window fails the later ones are not made and the
    // frame is abandoned.
    if (!CreateChartWindow() || !CreateFeatureTable() || !CreatePanes())
        return -1;
    // The document windows as tabs, the chart in front.
    if (QMdiArea* area = GetMdiArea())
        area->setViewMode(QMdiArea::TabbedView);
    // The chart is activated last so that it is the front tab, even though the feature table was
    // created after it.
    MDIActivate(m_pChartFrame);
    SetWindowText("Navigation");
    return 0;
}

// On failure this returns FALSE with m_pChartFrame or m_pChartView left null. On success the view
// is the frame's active view, has read the chart's settings, has been fed the host's data, and
// becomes the active chart view through m_hActiveView.
BOOL CMainFrame::CreateChartWindow()
{
    // The chart as the document window: a child frame holding the view, created in two steps
    // and handed the host's data.
    m_pChartFrame = static_cast<CChartexaFrame*>(RUNTIME_CLASS(CChartexaFrame)->CreateObject());
    if (m_pChartFrame == nullptr ||
        !m_pChartFrame->Create(nullptr, "Chart", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, rectDefault, this))
    {
        m_pChartFrame = nullptr;
        return FALSE;
    }
    m_pChartView = new CGridView;
    if (!m_pChartView->Create(m_pChartFrame, &m_wndStatusBar))
    {
        m_pChartView = nullptr;
        return FALSE;
    }
    // The child frame's layout looks for the pane-first ID when it sizes its view.
    m_pChartView->SetDlgCtrlID(AFX_IDW_PANE_FIRST);
    m_pChartFrame->SetActiveView(m_pChartView, FALSE);
    m_pChartFrame->RecalcLayout();
    // Settings are read before FeedChartView, so a track mode read from them is the one that
    // FeedChartView may park in m_WaitingViews.
    m_pChartView->ReadSettings(kChartSettings);
    FeedChartView(m_pChartView);
    m_pChartView->SetTitle();
    m_pChartFrame->MDIMaximize();
    // The document chart counts as the active view until some view posts UM_SET_FOCUS.
    m_hActiveView = m_pChartView->GetSafeHwnd();
    return TRUE;
}

// Returns FALSE if the frame cannot be made or its view is not a CFeatureView. Otherwise the table
// is handed each of the host's feature lists and opens on the design routes.
BOOL CMainFrame::CreateFeatureTable()
{
    // As a document template would make it: a child frame and the view of the run-time class.
    m_pTableFrame = new CMDIChildWnd;
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CFeatureView);
    if (!m_pTableFrame->Create(nullptr, "Feature Table", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, rectDefault,
                               this, &context))
    {
        m_pTableFrame = nullptr;
        return FALSE;
    }
    m_pTableFrame->InitialUpdateFrame(nullptr, TRUE);
    CView* view = m_pTableFrame->GetActiveView();
    // The view comes from the frame's active view, or else from its pane-first child.
    // DYNAMIC_DOWNCAST yields null for anything that is not a CFeatureView.
    m_pFeatureView = DYNAMIC_DOWNCAST(CFeatureView, view != nullptr ? view : m_pTableFrame->GetDlgItem(AFX_IDW_PANE_FIRST));
    if (m_pFeatureView == nullptr)
        return FALSE;
    m_pFeatureView->SetWaypointFiles(&m_Data.m_Waypoints);
    m_pFeatureView->SetRouteFiles(&m_Data.m_Routes);
    m_pFeatureView->SetDesignRouteFiles(&m_Data.m_DesignRoutes);
    m_pFeatureView->SetBoundaryFiles(&m_Data.m_Boundaries);
    m_pFeatureView->SetPipelineFiles(&m_Data.m_Pipelines);
    m_pFeatureView->SetStructureFiles(&m_Data.m_Structures);
    // No pane lists the design routes: the table shows them until a feature is double-clicked.
    if (!m_Data.m_DesignRoutes.IsEmpty() && m_Data.m_DesignRoutes.m_EditFileIndex < 0)
        m_Data.m_DesignRoutes.SetEditPoint(0, -1);
    m_pFeatureView->SetFeatureType(FEATURE_DESIGN_ROUTE);
    m_pTableFrame->MDIMaximize();
    return TRUE;
}

// Only design routes are listed by the table alone; any other type returns false so the caller can
// log it. The edit point is set first, so the table shows that file and point whether it is
// switched to the type or updated in place.
bool CMainFrame::ShowInFeatureTable(int type, int file, int point)
{
    if (m_pFeatureView == nullptr || !m_pFeatureView->GetSafeHwnd())
        return false;
    switch (type)
    {
    case FEATURE_DESIGN_ROUTE: m_Data.m_DesignRoutes.SetEditPoint(file, point); break;
    default: return false;
    }
    if (m_pFeatureView->GetFeatureType() != type)
        m_pFeatureView->SetFeatureType(static_cast<FEATURE_TYPES>(type));
    else
        m_pFeatureView->Update();
    return true;
}

// Toggles between the table and the chart. When the table is the active document window the chart
// is brought forward; otherwise the table is.
void CMainFrame::OnFeatureTable()
{
    if (m_pTableFrame != nullptr && m_pTableFrame->GetSafeHwnd())
        MDIActivate(MDIGetActive() == m_pTableFrame ? static_cast<CWnd*>(m_pChartFrame) : m_pTableFrame);
}

// The item is checked only while the table is the active document window.
void CMainFrame::OnUpdateFeatureTable(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_pTableFrame != nullptr);
    pCmdUI->SetCheck(m_pTableFrame != nullptr && MDIGetActive() == m_pTableFrame ? 1 : 0);
}

// Takes the result of the pane's Create so that each line can make and dock a pane in one call. A
// pane that failed is not docked and false is returned. When tabOf is given, the pane joins that
// pane's tab group instead of taking its own place on the side.
bool CMainFrame::Dock(CDockablePane& pane, BOOL created, UINT side, CDockablePane* tabOf)
{
    if (!created)
        return false;
    pane.EnableDocking(CBRS_ALIGN_ANY);
    DockPane(&pane, side);
    if (tabOf != nullptr)
        pane.AttachToTabWnd(tabOf, DM_SHOW, FALSE);
    return true;
}

BOOL CMainFrame::CreatePanes()
{
    const UINT left = AFX_IDW_DOCKBAR_LEFT, right = AFX_IDW_DOCKBAR_RIGHT, bottom = AFX_IDW_DOCKBAR_BOTTOM;
    CHostData& d = m_Data;
    // Each pane made in two steps with the host's list, and docked: the feature lists on the
    // left, the drawings, terrain and targets on the right, the log along the bottom.
    bool made = Dock(m_wndWaypointPane, m_wndWaypointPane.Create(this, ID_NAVHOST_WAYPOINT_PANE, "Waypoints", &d.m_Waypoints, false), left);
    made &= Dock(m_wndBoundaryPane, m_wndBoundaryPane.Create(this, ID_NAVHOST_BOUNDARY_PANE, &d.m_Boundaries), left, &m_wndWaypointPane);
    made &= Dock(m_wndPipelinePane, m_wndPipelinePane.Create(this, ID_NAVHOST_PIPELINE_PANE, &d.m_Pipelines, false), left, &m_wndWaypointPane);
    made &= Dock(m_wndRoutePane, m_wndRoutePane.Create(this, ID_NAVHOST_ROUTE_PANE, &d.m_Routes), left, &m_wndWaypointPane);
    made &= Dock(m_wndSailLinePane, m_wndSailLinePane.Create(this, ID_NAVHOST_SAIL_LINE_PANE, &d.m_SailLines), left, &m_wndWaypointPane);
    made &= Dock(m_wndRplPane, m_wndRplPane.Create(this, ID_NAVHOST_RPL_PANE, &d.m_Rpls), left, &m_wndWaypointPane);
    made &= Dock(m_wndPipeRoutePane, m_wndPipeRoutePane.Create(this, ID_NAVHOST_PIPE_ROUTE_PANE, &d.m_PipeRoute), left, &m_wndWaypointPane);
    made &= Dock(m_wndStructurePane, m_wndStructurePane.Create(this, ID_NAVHOST_STRUCTURE_PANE, &d.m_Structures), left, &m_wndWaypointPane);
    // The DTM pane heads the right side's tab group, which most of the right-side panes below
    // join.
    made &= Dock(m_wndDtmPane, m_wndDtmPane.Create(this, ID_NAVHOST_DTM_PANE, &d.m_Dtm), right);
    made &= Dock(m_wndDigPane, m_wndDigPane.Create(this, ID_NAVHOST_DIG_PANE, &d.m_Digs, &d.m_Mutex), right, &m_wndDtmPane);
    made &= Dock(m_wndDxfPane, m_wndDxfPane.Create(this, ID_NAVHOST_DXF_PANE, &d.m_Dxfs, &d.m_Mutex), right, &m_wndDtmPane);
    made &= Dock(m_wndVesselTargetPane, m_wndVesselTargetPane.Create(this, ID_NAVHOST_VESSEL_TARGET_PANE, &d.m_Vessel), right, &m_wndDtmPane);
    made &= Dock(m_wndTemplateTargetPane, m_wndTemplateTargetPane.Create(this, ID_NAVHOST_TEMPLATE_TARGET_PANE, &d.m_Template), right, &m_wndDtmPane);
    made &= Dock(m_wndTargetPlotPane, m_wndTargetPlotPane.Create(this, ID_NAVHOST_TARGET_PLOT_PANE, &d.m_TargetPlot, &d.m_bTargetPlotOnVessel, &d.m_Projection), right, &m_wndDtmPane);
    made &= Dock(m_wndChartPane, m_wndChartPane.Create(this, ID_NAVHOST_CHART_PANE, &m_wndStatusBar), right, &m_wndDtmPane);
    made &= Dock(m_wndLogPane, m_wndLogPane.Create(this, ID_NAVHOST_MESSAGE_LOG_PANE), bottom);
    // The ROV library's speed of sound in water, on the right below the terrain and targets.
    made &= Dock(m_wndSoundSpeedPane, m_wndSoundSpeedPane.Create(this, ID_NAVHOST_SOUND_SPEED_PANE), right);
    // The attitude panes in tabs beside it, where the indicator gets a square of the right
    // side's width: below the feature lists they left those too short for their tables.
    made &= Dock(m_wndMruPane, m_wndMruPane.Create(this, ID_NAVHOST_MRU_PANE, m_Records.m_Mru), right, &m_wndSoundSpeedPane);
    // The bubble pane joins the sound-speed pane's tabs, not the DTM group.
    made &= Dock(m_wndBubblePane, m_wndBubblePane.Create(this, ID_NAVHOST_BUBBLE_PANE, false), right, &m_wndSoundSpeedPane);
    // The survey demo is attached to the data and records before the template positioning pane is
    // handed its template GPS, MRU and total-station members.
    m_SurveyDemo.Attach(d, m_Records);
    made &= Dock(m_wndVesselSummaryPane, m_wndVesselSummaryPane.Create(this, ID_NAVHOST_VESSEL_SUMMARY_PANE, &d.m_Vessel), right, &m_wndDtmPane);
    made &= Dock(m_wndDeviceGroupsPane, m_wndDeviceGroupsPane.Create(this, ID_NAVHOST_DEVICE_GROUPS_PANE, &m_Records, &d.m_Vessel), right, &m_wndDtmPane);
    made &= Dock(m_wndTrainingPane, m_wndTrainingPane.Create(this, ID_NAVHOST_TRAINING_PANE, &m_Records.m_Training, &d.m_Waypoints, &d.m_DesignRoutes), right, &m_wndDtmPane);
    // Attached before the navigation and crane-tip panes are given its echo sounder, tidal height
    // and crane tips.
    m_VesselNavigationFeed.Attach(d);
    made &= Dock(m_wndVesselNavigationPane,
                 m_wndVesselNavigationPane.Create(
                     this, ID_NAVHOST_VESSEL_NAVIGATION_PANE, &d.m_Vessel, d.GetVesselReceivers(),
                     &m_Records.m_Gyro, &m_Records.m_Mru[0], m_VesselNavigationFeed.GetEchoSounder(),
                     m_VesselNavigationFeed.GetTidalHeight(), &m_Records.m_Wind),
                 right, &m_wndDtmPane);
    made &= Dock(m_wndCraneTipPane, m_wndCraneTipPane.Create(this, ID_NAVHOST_CRANE_TIP_PANE, &d.m_Vessel, m_VesselNavigationFeed.GetCraneTips()), right, &m_wndDtmPane);
    made &= Dock(m_wndTemplatePositioningPane,
                 m_wndTemplatePositioningPane.Create(this, ID_NAVHOST_TEMPLATE_POSITIONING_PANE, &d.m_Template, &m_SurveyDemo.m_TemplateGps,
                                                     &m_SurveyDemo.m_TemplateMrus, &d.m_Vessel, &m_SurveyDemo.m_TotalStations),
                 right, &m_wndDtmPane);
    // The QC pane is given null in place of a second source, together with the second MRU record,
    // the one FeedBubblePane treats as the template's.
    made &= Dock(m_wndTargetQcPane, m_wndTargetQcPane.Create("Template QC", this, ID_NAVHOST_TARGET_QC_PANE, &d.m_Template, nullptr, &m_Records.m_Mru[1]), right, &m_wndDtmPane);
    // The job record is loaded before the project pane is made around it.
    LoadJob(m_Records.m_Job);
    made &= Dock(m_wndProjectPane, m_wndProjectPane.Create(this, ID_NAVHOST_PROJECT_PANE, &m_Records.m_Job, true), right, &m_wndDtmPane);
    m_LegPinningFeed.Attach(d);
    made &= Dock(m_wndLegPinningPane,
                 m_wndLegPinningPane.Create(this, ID_NAVHOST_LEG_PINNING_PANE, &d.m_Vessel, d.GetVesselReceivers(), &m_Records.m_Gyro, &m_Records.m_Mru[0]),
                 right, &m_wndDtmPane);
    made &= Dock(m_wndDepthGraphPane, m_wndDepthGraphPane.Create(this, "Depth Graph", ID_NAVHOST_DEPTH_GRAPH_PANE), right, &m_wndDtmPane);
    made &= Dock(m_wndBathyPane, m_wndBathyPane.Create(this, ID_NAVHOST_BATHY_PANE, &m_Records.m_BathyUnit), right, &m_wndDtmPane);
    made &= Dock(m_wndBathyUnitPane, m_wndBathyUnitPane.Create(this, "Bathy Unit Graph", ID_NAVHOST_BATHY_UNIT_PANE, &m_Records.m_BathyUnit), right, &m_wndDtmPane);
    made &= Dock(m_wndPipeTrackerPane, m_wndPipeTrackerPane.Create(this, "Pipe Tracker", ID_NAVHOST_PIPE_TRACKER_PANE, &m_Records.m_TssPipeTracker), right, &m_wndDtmPane);
    made &= Dock(m_wndScanningProfilerPane, m_wndScanningProfilerPane.Create(this, ID_NAVHOST_SCANNING_PROFILER_PANE, m_Records.m_Tritech), right, &m_wndDtmPane);
    made &= Dock(m_wndTssPane, m_wndTssPane.Create(this, ID_NAVHOST_TSS_PANE, &m_Records.m_TssPipeTracker), right, &m_wndDtmPane);
    made &= Dock(m_wndUsblPane, m_wndUsblPane.Create(this, ID_NAVHOST_USBL_PANE, &m_Records.m_Usbl, true), right, &m_wndDtmPane);
    // A single failed pane fails the whole frame's creation.
    if (!made)
        return FALSE;

    // The chart pane's view gets the same data, layers and waiting rule as the document chart.
    FeedChartView(m_wndChartPane.GetView());
    // A first start shows every pane; later starts show what the user left shown. The chart
    // pane keeps its own rule: hidden until the user shows it.
    for (const PaneCommandDef& def : PaneCommands())
        if (def.pane != &m_wndChartPane && CDockablePane::GetStoredVisibility(def.nID) == -1)
            def.pane->ShowPane(TRUE, FALSE, FALSE);
    // Shown and activated, so these two are the front tabs of the left and right groups.
    m_wndWaypointPane.ShowPane(TRUE, FALSE, TRUE);
    m_wndDtmPane.ShowPane(TRUE, FALSE, TRUE);
    // Sizes are set only where the frame has a Qt main window.
    if (QMainWindow* window = GetMainWindow())
    {
        FitSideColumns();
        // The log is set 110 pixels high. The sound-speed pane gets 17 rows plus 120 pixels, but
        // never less than 440: rows of 20 pixels give 17 × 20 + 120 = 460, while rows of 18 give
        // 426 and so 440.
        if (QDockWidget* log = m_wndLogPane.GetDockWidget())
            window->resizeDocks({log}, {110}, Qt::Vertical);
        // The speed-of-sound grid shows its group, its sixteen rows and its description whole.
        if (QDockWidget* sound = m_wndSoundSpeedPane.GetDockWidget())
            window->resizeDocks({sound}, {std::max(440, 17 * m_wndSoundSpeedPane.GetPropertyGrid().GetRowHeight() + 120)},
                                Qt::Vertical);
    }
    return TRUE;
}

// Resizes both columns in one Qt call. Example: a window 1000 pixels wide gives room = 1000 × 53 /
// 100 = 530, and narrowing = 530 / 840 ≈ 0.631, so the left column gets 227 pixels and the right
// 302. At 2000 pixels room is 1060, narrowing caps at 1, and the columns get their full 360 and
// 480. Nothing is done until the window and both column heads have dock widgets.
void CMainFrame::FitSideColumns()
{
    QMainWindow* window = GetMainWindow();
    QDockWidget* left = m_wndWaypointPane.GetDockWidget();
    QDockWidget* right = m_wndDtmPane.GetDockWidget();
    if (window == nullptr || left == nullptr || right == nullptr)
        return;
    // Each column its own width, both narrowed alike where they would leave the chart less
    // than its share of a small window.
    const int room = window->width() * (100 - kChartShare) / 100;
    const double narrowing = std::min(1.0, static_cast<double>(room) / (kSideWidth + kRightSideWidth));
    window->resizeDocks({left, right},
                        {static_cast<int>(kSideWidth * narrowing), static_cast<int>(kRightSideWidth * narrowing)},
                        Qt::Horizontal);
}

// A zero-delay timer defers the fit until this message has been handled and the timer fires. The
// same ID is reused, so a second size before it fires does not add a second timer. Minimized and
// zero-width sizes are not fitted.
void CMainFrame::OnSize(UINT nType, int cx, int cy)
{
    CMDIFrameWndEx::OnSize(nType, cx, cy);
    if (nType != SIZE_MINIMIZED && cx > 0)
        SetTimer(kFitTimer, 0, nullptr);
}

// Runs once the frame exists. It loads the drawings, fills every pane, opens the live inputs and
// the training output, and logs their state along with the data's load problems. It then runs one
// demo tick at once, starts the one-second timer and shows the frame maximized.
void CMainFrame::PostStart()
{
    m_Data.LoadDrawings(this);
    m_Layers.ShapesChanged();
    // Each list pane is filled in the same four steps that RefreshFeaturePane uses for a whole
    // refresh: combo, property list, table, layout.
    for (CFeaturePane* pane : {static_cast<CFeaturePane*>(&m_wndWaypointPane), static_cast<CFeaturePane*>(&m_wndBoundaryPane),
                               static_cast<CFeaturePane*>(&m_wndPipelinePane), static_cast<CFeaturePane*>(&m_wndRoutePane),
                               static_cast<CFeaturePane*>(&m_wndSailLinePane), static_cast<CFeaturePane*>(&m_wndRplPane),
                               static_cast<CFeaturePane*>(&m_wndStructurePane), static_cast<CFeaturePane*>(&m_wndDigPane),
                               static_cast<CFeaturePane*>(&m_wndDxfPane)})
    {
        pane->SetupComboBox();
        pane->InitPropList();
        pane->CreateTable();
        pane->AdjustLayout();
    }
    m_wndPipeRoutePane.InitPropList();
    m_wndPipeRoutePane.UpdateAllPositions();
    m_wndDtmPane.InitPropList();
    m_wndTargetPlotPane.InitPropList();
    // Sound in water is worked out for the site's waters: the latitude the target plot is
    // centred on, the site's own, the equator's included.
    if (m_Data.HasTargetPlotLatitude())
        m_wndSoundSpeedPane.SetLatitude(m_Data.m_TargetPlot.m_Latitude);
    if (m_pChartView != nullptr)
        m_pChartView->SetTitle();

    // Whether or not Start succeeds, every reader in the input array is then logged with its name,
    // its port and whether it is running.
    if (!m_Feed.Start(this))
        m_wndLogPane.Log("No live input: the list of UDP inputs could not be read.");
    for (INT_PTR i = 0; i < m_Feed.GetInputs().GetSize(); ++i)
    {
        const CUdpReader* reader = m_Feed.GetInputs()[i];
        CString line;
        line.Format("Live input \"%s\" on UDP port %u %s.", (LPCSTR)reader->m_strName, reader->m_nPort,
                    reader->IsRunning() ? "open" : "could not be opened");
        m_wndLogPane.Log(line);
    }
    // The training output's sentences go to the local targets the host's settings name.
    CStringArray training;
    // Start fills `training` with lines to log. The pane's property list is built after Start, so
    // it shows what Start set.
    CTrainingFeed::Start(m_Records.m_Training, this, CTrainingFeed::LoadSettings(), training);
    m_wndTrainingPane.InitPropList();
    for (INT_PTR i = 0; i < training.GetSize(); ++i)
        m_wndLogPane.Log(training[i]);
    const CStringArray& problems = m_Data.GetLoadProblems();
    for (INT_PTR i = 0; i < problems.GetSize(); ++i)
        m_wndLogPane.Log(problems[i]);
    // This is the same sequence OnTimer runs each second, run here so the device panes have values
    // before the timer's first tick.
    FillDemoRecords(m_Records, m_DemoSeconds, DemoVesselOf(m_Data));
    FeedMruPane();
    FeedBubblePane();
    m_SurveyDemo.Update(m_DemoSeconds);
    m_wndVesselSummaryPane.Update();
    m_wndDeviceGroupsPane.Update();
    m_VesselNavigationFeed.Update(m_DemoSeconds, m_wndVesselNavigationPane, m_wndCraneTipPane);
    m_TemplatePositioningFeed.Update(m_DemoSeconds, m_Records, m_wndTemplatePositioningPane);
    CTargetQcFeed::Update(m_DemoSeconds, m_Data.m_Template, m_wndTargetQcPane);
    m_LegPinningFeed.Update(m_VesselNavigationFeed.SilentAt(m_DemoSeconds), m_wndLegPinningPane);
    FeedDepthGraph();
    FeedSubseaPanes();
    SetTimer(kSecondTimer, 1000, nullptr);
    RecalcLayout();
    ShowWindow(SW_SHOWMAXIMIZED);
    RedrawCharts();
}

// Returns at most three views in a fixed order: the document chart, the chart pane's view, then
// the navigation window's view. Any view whose window does not exist is left out, so every view
// returned has a window.
std::vector<CGridView*> CMainFrame::GetChartViews() const
{
    std::vector<CGridView*> views;
    if (m_pChartView != nullptr && m_pChartView->GetSafeHwnd())
        views.push_back(m_pChartView);
    if (m_wndChartPane.GetView() != nullptr && m_wndChartPane.GetView()->GetSafeHwnd())
        views.push_back(m_wndChartPane.GetView());
    if (m_pNavigationWindow != nullptr && m_pNavigationWindow->GetView() != nullptr &&
        m_pNavigationWindow->GetView()->GetSafeHwnd())
        views.push_back(m_pNavigationWindow->GetView());
    return views;
}

// Matches the window remembered by OnSetFocusView. If that view is gone it falls back to the
// document chart, which is null after OnDestroy.
CGridView* CMainFrame::GetActiveChartView() const
{
    for (CGridView* view : GetChartViews())
        if (view->GetSafeHwnd() == m_hActiveView)
            return view;
    return m_pChartView;
}

// With frameChanged, each view redraws in full; this is used when a centre or the vessel's
// position may have moved. Otherwise each view is only invalidated, without erasing its
// background.
void CMainFrame::RedrawCharts(bool frameChanged)
{
    for (CGridView* view : GetChartViews())
    {
        if (frameChanged)
            view->Redraw();
        else
            view->Invalidate(FALSE);
    }
}

// Every view is given the host's data and the layers' draw callback. A view that would follow the
// vessel while the receiver is silent, or before the layout settles, is parked: its window and
// track mode go to m_WaitingViews and it is set to TRACK_NONE. Example: a view whose settings say
// it follows the vessel in recentre mode is stopped here, and StartFollowing later hands
// TRACK_RECENTRE back to it.
void CMainFrame::FeedChartView(CGridView* view)
{
    if (view == nullptr)
        return;
    m_Data.FeedChart(view);
    view->SetCustomDraw(&m_Layers, &CHostLayers::Draw);
    if ((m_bVesselSilent || !m_bLaidOut) && view->GetTrackObject() == TRACK_VESSEL && view->GetTrackMode() != TRACK_NONE)
    {
        m_WaitingViews.emplace_back(view->GetSafeHwnd(), view->GetTrackMode());
        view->SetTrackMode(TRACK_NONE);
    }
}

// A waiting view gets its mode back only if its window still exists and it is still at TRACK_NONE,
// so a view the user set meanwhile keeps the user's choice. The list is emptied either way.
void CMainFrame::StartFollowing()
{
    for (const auto& [hwnd, mode] : m_WaitingViews)
        for (CGridView* view : GetChartViews())
            if (view->GetSafeHwnd() == hwnd && view->GetTrackMode() == TRACK_NONE)
                view->SetTrackMode(mode);
    m_WaitingViews.clear();
}

// Replaces the clock that CheckLaidOut reads (m_DemoSeconds when unset) and forgets the last size,
// so the one-second hold starts over at the next check.
void CMainFrame::SetLayoutClock(std::function<double()> clock)
{
    m_LayoutClock = std::move(clock);
    m_LastChartSize = CSize();
}

void CMainFrame::CheckLaidOut()
{
    // The window manager sizes a new window after it first shows, and a fix may come between:
    // a chart that followed the vessel from a picture of the passing size would leave the
    // vessel's centre for good. The chart follows once its size has held for a whole second.
    CRect client;
    if (m_pChartView == nullptr || !m_pChartView->GetSafeHwnd() || !IsWindowVisible())
        return;
    m_pChartView->GetClientRect(&client);
    const CSize size = client.Size();
    const double now = m_LayoutClock ? m_LayoutClock() : m_DemoSeconds;
    // Example with the timer's clock: at 5 s the client is 1200 × 800 and differs from the stored
    // size, so the size is stored with 5 s. At 6 s it is unchanged and 6 − 5 = 1, so the layout
    // counts as settled. A size change at 6 s would store the new size and wait until 7 s. An
    // empty client area never settles.
    if (size.cx <= 0 || size.cy <= 0 || size != m_LastChartSize)
    {
        m_LastChartSize = size;
        m_ChartSizeSince = now;
        return;
    }
    if (now - m_ChartSizeSince < 1.0)
        return;
    // Once set, m_bLaidOut stays true and OnTimer stops checking. While the vessel is still silent
    // the views keep waiting until OnReceiveData sees a position.
    m_bLaidOut = true;
    if (!m_bVesselSilent)
    {
        StartFollowing();
        RedrawCharts(true);
    }
}

void CMainFrame::CentreChartsOn(double easting, double northing)
{
    for (CGridView* view : GetChartViews())
        view->SetCentre(tagXY{easting, northing});
}

// The single list tying each pane command to its pane. Toggling, the menu check, first-start
// visibility, night mode for feature panes and destruction all walk it, so a pane left out has a
// disabled toggle and is never destroyed here. The list is rebuilt on every call.
std::vector<CMainFrame::PaneCommandDef> CMainFrame::PaneCommands()
{
    return {
        {ID_NAVHOST_BOUNDARY_PANE, &m_wndBoundaryPane},
        {ID_NAVHOST_WAYPOINT_PANE, &m_wndWaypointPane},
        {ID_NAVHOST_PIPELINE_PANE, &m_wndPipelinePane},
        {ID_NAVHOST_ROUTE_PANE, &m_wndRoutePane},
        {ID_NAVHOST_SAIL_LINE_PANE, &m_wndSailLinePane},
        {ID_NAVHOST_RPL_PANE, &m_wndRplPane},
        {ID_NAVHOST_PIPE_ROUTE_PANE, &m_wndPipeRoutePane},
        {ID_NAVHOST_STRUCTURE_PANE, &m_wndStructurePane},
        {ID_NAVHOST_DIG_PANE, &m_wndDigPane},
        {ID_NAVHOST_DXF_PANE, &m_wndDxfPane},
        {ID_NAVHOST_DTM_PANE, &m_wndDtmPane},
        {ID_NAVHOST_VESSEL_TARGET_PANE, &m_wndVesselTargetPane},
        {ID_NAVHOST_TEMPLATE_TARGET_PANE, &m_wndTemplateTargetPane},
        {ID_NAVHOST_TARGET_PLOT_PANE, &m_wndTargetPlotPane},
        {ID_NAVHOST_CHART_PANE, &m_wndChartPane},
        {ID_NAVHOST_MESSAGE_LOG_PANE, &m_wndLogPane},
        {ID_NAVHOST_MRU_PANE, &m_wndMruPane},
        {ID_NAVHOST_SOUND_SPEED_PANE, &m_wndSoundSpeedPane},
        {ID_NAVHOST_BUBBLE_PANE, &m_wndBubblePane},
        {ID_NAVHOST_VESSEL_SUMMARY_PANE, &m_wndVesselSummaryPane},
        {ID_NAVHOST_DEVICE_GROUPS_PANE, &m_wndDeviceGroupsPane},
        {ID_NAVHOST_TRAINING_PANE, &m_wndTrainingPane},
        {ID_NAVHOST_VESSEL_NAVIGATION_PANE, &m_wndVesselNavigationPane},
        {ID_NAVHOST_CRANE_TIP_PANE, &m_wndCraneTipPane},
        {ID_NAVHOST_TEMPLATE_POSITIONING_PANE, &m_wndTemplatePositioningPane},
        {ID_NAVHOST_TARGET_QC_PANE, &m_wndTargetQcPane},
        {ID_NAVHOST_PROJECT_PANE, &m_wndProjectPane},
        {ID_NAVHOST_LEG_PINNING_PANE, &m_wndLegPinningPane},
        {ID_NAVHOST_DEPTH_GRAPH_PANE, &m_wndDepthGraphPane},
        {ID_NAVHOST_BATHY_PANE, &m_wndBathyPane},
        {ID_NAVHOST_BATHY_UNIT_PANE, &m_wndBathyUnitPane},
        {ID_NAVHOST_PIPE_TRACKER_PANE, &m_wndPipeTrackerPane},
        {ID_NAVHOST_SCANNING_PROFILER_PANE, &m_wndScanningProfilerPane},
        {ID_NAVHOST_TSS_PANE, &m_wndTssPane},
        {ID_NAVHOST_USBL_PANE, &m_wndUsblPane},
    };
}

// Returns null both for an unknown ID and for a pane whose window was never made, so the menu
// disables both.
CDockablePane* CMainFrame::GetPaneOfCommand(UINT nID)
{
    for (const PaneCommandDef& def : PaneCommands())
        if (def.nID == nID)
            return def.pane->GetSafeHwnd() ? def.pane : nullptr;
    return nullptr;
}

// Maps the list feature types to their panes. Any other type, design routes among them, returns
// null, and callers then fall back to the feature table or skip the pane.
CFeaturePane* CMainFrame::GetPaneOfFeatureType(int type)
{
    switch (type)
    {
    case FEATURE_WAYPOINT: return &m_wndWaypointPane;
    case FEATURE_SAIL_LINE: return &m_wndSailLinePane;
    case FEATURE_ROUTE: return &m_wndRoutePane;
    case FEATURE_PIPELINE: return &m_wndPipelinePane;
    case FEATURE_BOUNDARY: return &m_wndBoundaryPane;
    case FEATURE_STRUCTURE: return &m_wndStructurePane;
    default: return nullptr;
    }
}

// Rebuilds the pane around another file only when the index lies within the combo's items and is
// not already selected, so repeated drag updates for the same file rebuild nothing. A negative or
// too-large file leaves the pane as it was.
void CMainFrame::ShowFileInPane(CFeaturePane& pane, int file)
{
    CComboBox* combo = pane.GetFileCombo();
    if (combo == nullptr || file < 0 || file >= combo->GetCount() || combo->GetCurSel() == file)
        return;
    combo->SetCurSel(file);
    pane.InitPropList();
    pane.CreateTable();
    pane.AdjustLayout();
}

// With whole, the pane's combo, property list and table are rebuilt; without it, only the
// positions are refreshed in place. The feature table is updated whenever it shows this type,
// whole or not.
void CMainFrame::RefreshFeaturePane(int type, bool whole)
{
    if (m_pFeatureView != nullptr && m_pFeatureView->GetSafeHwnd() && m_pFeatureView->GetFeatureType() == type)
        m_pFeatureView->Update();
    // The training pane lists the waypoint files and design routes by name.
    if (whole && (type == FEATURE_WAYPOINT || type == FEATURE_DESIGN_ROUTE) && m_wndTrainingPane.GetSafeHwnd())
        m_wndTrainingPane.UpdateComboBox();
    CFeaturePane* pane = GetPaneOfFeatureType(type);
    if (pane == nullptr || !pane->GetSafeHwnd())
        return;
    // Structures take their own path and never reach the generic rebuild below.
    if (type == FEATURE_STRUCTURE)
    {
        // The structure pane shows the list's edit selection, which the chart moves.
        if (whole)
            m_wndStructurePane.SetupComboBox();
        m_wndStructurePane.Update();
        return;
    }
    if (whole)
    {
        pane->SetupComboBox();
        pane->InitPropList();
        pane->CreateTable();
        pane->AdjustLayout();
        return;
    }
    pane->UpdateAllPositions();
}

LRESULT CMainFrame::OnRedrawChart(WPARAM, LPARAM lParam)
{
    // A pane that centres the chart on a point hands its address with the redraw.
    if (lParam != 0)
    {
        // lParam is read as the address of a tagXY for the length of this call; the charts are
        // centred on it and then redrawn in full.
        const auto* point = reinterpret_cast<const tagXY*>(lParam);
        CentreChartsOn(point->x, point->y);
    }
    RedrawCharts(lParam != 0);
    return 0;
}

// wParam is the feature type. This handler and OnAddFeature both rebuild that type's pane whole
// before redrawing.
LRESULT CMainFrame::OnFeatureUpdate(WPARAM wParam, LPARAM)
{
    RefreshFeaturePane(static_cast<int>(wParam), true);
    RedrawCharts();
    return 0;
}

LRESULT CMainFrame::OnAddFeature(WPARAM wParam, LPARAM)
{
    RefreshFeaturePane(static_cast<int>(wParam), true);
    RedrawCharts();
    return 0;
}

LRESULT CMainFrame::OnUpdateFeaturePosition(WPARAM wParam, LPARAM)
{
    // While the chart drags a point the pane shows the file being edited and refills its rows.
    const int type = static_cast<int>(wParam);
    CFeaturePane* pane = GetPaneOfFeatureType(type);
    // Only the four list types that keep an edit file are looked up here. For any other type the
    // file stays -1, so no file is switched.
    int file = -1;
    switch (type)
    {
    case FEATURE_WAYPOINT: file = m_Data.m_Waypoints.m_EditFileIndex; break;
    case FEATURE_SAIL_LINE: file = m_Data.m_SailLines.m_EditFileIndex; break;
    case FEATURE_ROUTE: file = m_Data.m_Routes.m_EditFileIndex; break;
    case FEATURE_BOUNDARY: file = m_Data.m_Boundaries.m_EditFileIndex; break;
    default: break;
    }
    if (pane != nullptr && pane->GetSafeHwnd() && file >= 0)
        ShowFileInPane(*pane, file);
    // A structure only has its position shown; every other type gets a positions-only refresh.
    if (type == FEATURE_STRUCTURE && m_wndStructurePane.GetSafeHwnd())
        m_wndStructurePane.UpdatePosition();
    else
        RefreshFeaturePane(type, false);
    return 0;
}

LRESULT CMainFrame::OnClickOnChart(WPARAM wParam, LPARAM lParam)
{
    // A double click on a feature brings its pane forward with its file and point chosen.
    const int type = static_cast<int>(wParam);
    // lParam packs the file in its low 16 bits and the point in the next 16: 0x00050003 gives file
    // 3 and point 5. Each therefore lies between 0 and 65535.
    const int file = static_cast<int>(lParam & 0xFFFF);
    const int point = static_cast<int>((lParam >> 16) & 0xFFFF);
    CFeaturePane* pane = GetPaneOfFeatureType(type);
    if (pane == nullptr || !pane->GetSafeHwnd())
    {
        // A type with no pane is offered to the feature table, which takes design routes only;
        // anything else is logged.
        if (ShowInFeatureTable(type, file, point))
            MDIActivate(m_pTableFrame);
        else
            m_wndLogPane.LogMessage(UM_CLICK_ON_CHART, wParam, lParam, "no pane or table lists this kind of feature");
        return 0;
    }
    // Shown and activated, so the pane comes forward in its tab group.
    pane->ShowPane(TRUE, FALSE, TRUE);
    if (type == FEATURE_STRUCTURE)
    {
        m_Data.m_Structures.SetEditPoint(file, point);
        m_wndStructurePane.SetupComboBox();
        m_wndStructurePane.Update();
        return 0;
    }
    ShowFileInPane(*pane, file);
    CFeatureListCtrl& table = pane->GetTable();
    // A point beyond the table's rows leaves the selection alone once the file is shown.
    if (table.GetSafeHwnd() && point < table.GetItemCount())
    {
        table.SetItemState(point, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        table.EnsureVisible(point, FALSE);
        // The row shows as chosen only where the table has the focus; elsewhere its mark is
        // drawn in the colours of an unchosen row.
        table.SetFocus();
    }
    return 0;
}

LRESULT CMainFrame::OnEndFeatureEdit(WPARAM, LPARAM)
{
    // The chart left its edit mode; the menu shows it from its next update.
    m_wndLogPane.Log("Live edit ended on the chart.");
    RedrawCharts();
    return 0;
}

// wParam carries a view's address. It is only compared with the live views and never dereferenced,
// so an address that matches none changes nothing.
LRESULT CMainFrame::OnSetFocusView(WPARAM wParam, LPARAM)
{
    for (CGridView* view : GetChartViews())
        if (reinterpret_cast<WPARAM>(view) == wParam)
            m_hActiveView = view->GetSafeHwnd();
    return 0;
}

LRESULT CMainFrame::OnUpdateDtm(WPARAM, LPARAM)
{
    // The terrain's files or pens changed: its coverage is drawn anew.
    RedrawCharts();
    return 0;
}

LRESULT CMainFrame::OnRecomputeZuduzuroData(WPARAM, LPARAM)
{
    // The feature panes ask for the anchor spread's crossings and clearances to be worked out
    // again from the pipelines, obstructions and highlighted boundaries. This host computes none:
    // its spread is read whole from its file, and the panes post the chart's redraw themselves
    // whenever what it draws changed. Taken as the answered request it is, so the log keeps to
    // what the user should read.
    return 0;
}

LRESULT CMainFrame::OnReceiveData(WPARAM wParam, LPARAM lParam)
{
    // Vane readings are handed to every view as soon as any arrived, whether or not the batch also
    // held positions.
    const CLiveFeed::RECEIVED received = m_Feed.Receive(wParam, lParam);
    if (received.Vanes > 0)
        for (CGridView* view : GetChartViews())
            m_Data.FeedVanes(view);
    // A batch that decoded to nothing leaves the charts as they are.
    if (received.Fixes == 0 && received.AisReports == 0 && received.Vanes == 0)
        return 0;
    if (received.Fixes > 0)
    {
        // The status bar shows the vessel's grid position only when a primary receiver exists.
        CGps* gps = m_Data.GetPrimaryReceiver();
        if (gps != nullptr)
            m_wndStatusBar.DisplayGrid(m_Data.m_Vessel.m_Position.x, m_Data.m_Vessel.m_Position.y);
        // A decoded position ends the vessel's silence. Following resumes here only once the
        // layout has settled; before that, CheckLaidOut starts it.
        m_bVesselSilent = false;
        if (m_bLaidOut)
            StartFollowing();
        UpdateNavigationBoxes();
    }
    // A view that follows the vessel may have moved its centre.
    RedrawCharts(received.Fixes > 0);
    return 0;
}

LRESULT CMainFrame::OnButtonBox(WPARAM wParam, LPARAM lParam)
{
    // The navigation window's button box: each newly pressed button one command.
    static const int kButtons[] = {ID_GRID_ZOOM_IN, ID_GRID_ZOOM_OUT, ID_GRID_PAN_LEFT, ID_GRID_PAN_RIGHT,
                                   ID_GRID_PAN_UP,  ID_GRID_PAN_DOWN, ID_GRID_CENTRE_SCREEN};
    // wParam is a bitmask of the buttons held now, and only bits that were clear last time count
    // as presses. Example: last 0x01 and now 0x03 give pressed = 0x02, which is bit 1 and so one
    // ID_GRID_ZOOM_OUT; 0x03 again on the next message presses nothing. Bits 7 and above are
    // ignored.
    const DWORD pressed = static_cast<DWORD>(wParam) & ~m_LastButtons;
    // Stored before the window check, so a button held while no navigation window exists does not
    // fire when one appears.
    m_LastButtons = static_cast<DWORD>(wParam);
    if (m_pNavigationWindow == nullptr)
    {
        m_wndLogPane.LogMessage(UM_BUTTON_BOX, wParam, lParam, "no navigation window to steer");
        return 0;
    }
    for (int bit = 0; bit < static_cast<int>(sizeof(kButtons) / sizeof(kButtons[0])); ++bit)
        if (pressed & (1u << bit))
            m_pNavigationWindow->PressButton(kButtons[bit]);
    return 0;
}

LRESULT CMainFrame::OnTemplateCrpUpdate(WPARAM wParam, LPARAM lParam)
{
    // The chart draws the template where its primary CRP source puts it.
    const char* source = CTemplatePositioningPane::CrpOptionText(m_Data.m_Template.m_PrimaryGps);
    CString note;
    // CrpOptionText may return null, which is logged as "none".
    note.Format("The template's primary CRP source is now %s.", source != nullptr ? source : "none");
    m_wndLogPane.LogMessage(UM_TEMPLATE_CRP_UPDATE, wParam, lParam, note);
    RedrawCharts();
    return 0;
}

LRESULT CMainFrame::OnTemplateUpdate(WPARAM wParam, LPARAM lParam)
{
    CString note;
    const int mru = m_Data.m_Template.m_PrimaryMru;
    // Only indices 0 and 1 have text; any other value is logged as "none". Unlike the CRP update,
    // this does not redraw the charts.
    note.Format("The template's primary MRU is now %s.", mru >= 0 && mru < 2 ? CTemplatePositioningPane::m_MruTxt[mru] : "none");
    m_wndLogPane.LogMessage(UM_TEMPLATE_UPDATE, wParam, lParam, note);
    return 0;
}

LRESULT CMainFrame::OnAisTargetData(WPARAM wParam, LPARAM lParam)
{
    // The host keeps no AIS window of its own: the picked target is written to the log. The
    // chart sends the target's key: the target may have expired since.
    CString note("an AIS target was picked");
    {
        // The lock covers only the lookup and the copy into note. FindTarget returns null for a
        // key no longer kept, which leaves the default note.
        CSingleLock lock(&m_Data.m_Mutex, TRUE);
        if (const AisTargetDef* target = m_Data.m_Ais.FindTarget(static_cast<uint32_t>(wParam)))
            note.Format("AIS target %s (MMSI %s) picked, %.1f kn", (LPCSTR)target->name, (LPCSTR)target->id, target->speed);
    }
    // The target's key in wParam is logged as 0.
    m_wndLogPane.LogMessage(UM_AIS_TARGET_DATA, 0, lParam, note);
    return 0;
}

// Messages the map handles return before reaching the log. Unhandled messages below 0xC000, which
// are not registered ones, and the two framework notifications return FALSE for default handling.
// Every other registered message is logged as unused, answered with 0 and counted as handled.
BOOL CMainFrame::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (CMDIFrameWndEx::OnWndMsg(message, wParam, lParam, pResult))
        return TRUE;
    // The framework's own registered notifications are not the suite's protocol.
    static const UINT kFramework[] = {RegisterWindowMessage("AFX_WM_CHANGE_ACTIVE_TAB"),
                                      RegisterWindowMessage("AFX_WM_PROPERTY_CHANGED")};
    if (message < 0xC000 || message > 0xFFFF || std::find(std::begin(kFramework), std::end(kFramework), message) !=
                                                      std::end(kFramework))
        return FALSE;
    m_wndLogPane.LogMessage(message, wParam, lParam, "not used by this host");
    if (pResult != nullptr)
        *pResult = 0;
    return TRUE;
}

void CMainFrame::UpdateNavigationBoxes()
{
    // Nothing is sent while no navigation window exists.
    if (m_pNavigationWindow == nullptr || !m_pNavigationWindow->GetSafeHwnd())
        return;
    const CBarge& vessel = m_Data.m_Vessel;
    // Both position boxes carry the vessel's name and so show its one point, the reference
    // point: the primary antenna's own fix lies some metres from it (20 m forward on the demo's).
    m_pNavigationWindow->UpdateGridPosition(vessel.m_Name, vessel.m_Position.x, vessel.m_Position.y);
    double latitude = 0.0, longitude = 0.0;
    // When the projection cannot convert the position, the geographic box keeps its old value and
    // is shown as timed out instead.
    const bool geographic =
        m_Data.m_Projection.GridToGeographic(vessel.m_Position.x, vessel.m_Position.y, &latitude, &longitude);
    if (geographic)
        m_pNavigationWindow->UpdateGeogPosition(vessel.m_Name, latitude, longitude);
    if (vessel.HasHeading()) // the vessel keeps degrees, the boxes take radians
        m_pNavigationWindow->UpdateGyro(vessel.m_Heading * M_PI / 180.0);
    // Both boxes time out while the receiver is silent; the geographic box also does so when the
    // position has no geographic form.
    m_pNavigationWindow->GridTimeout(m_bVesselSilent);
    m_pNavigationWindow->GeogTimeout(m_bVesselSilent || !geographic);
}

void CMainFrame::OnTimer(UINT_PTR nIDEvent)
{
    // kFitTimer fires once: it is killed before the fit. An ID other than the two timers goes to
    // the base class.
    if (nIDEvent == kFitTimer)
    {
        KillTimer(kFitTimer);
        FitSideColumns();
        return;
    }
    if (nIDEvent != kSecondTimer)
    {
        CMDIFrameWndEx::OnTimer(nIDEvent);
        return;
    }
    // Each tick advances the demo clock by exactly one second, whatever time really passed.
    // CheckLaidOut uses this clock unless SetLayoutClock gave it another.
    m_DemoSeconds += 1.0;
    if (!m_bLaidOut)
        CheckLaidOut();
    FillDemoRecords(m_Records, m_DemoSeconds, DemoVesselOf(m_Data));
    FeedMruPane();
    FeedBubblePane();
    m_SurveyDemo.Update(m_DemoSeconds);
    m_wndVesselSummaryPane.Update();
    m_wndDeviceGroupsPane.Update();
    m_VesselNavigationFeed.Update(m_DemoSeconds, m_wndVesselNavigationPane, m_wndCraneTipPane);
    m_TemplatePositioningFeed.Update(m_DemoSeconds, m_Records, m_wndTemplatePositioningPane);
    CTargetQcFeed::Update(m_DemoSeconds, m_Data.m_Template, m_wndTargetQcPane);
    m_LegPinningFeed.Update(m_VesselNavigationFeed.SilentAt(m_DemoSeconds), m_wndLegPinningPane);
    FeedDepthGraph();
    FeedSubseaPanes();
    // Expiry runs every second, so targets go even when no AIS line arrives.
    if (m_Feed.ExpireAisTargets() > 0)
        RedrawCharts();
    const bool silent = m_Feed.IsVesselSilent();
    // Only a change of state logs or redraws. Going silent is logged; coming back is also cleared
    // by OnReceiveData as soon as a position arrives.
    if (silent != m_bVesselSilent)
    {
        m_bVesselSilent = silent;
        if (silent)
            m_wndLogPane.Log("The vessel's receiver has gone silent.");
        UpdateNavigationBoxes();
        RedrawCharts();
    }
}

void CMainFrame::FeedMruPane()
{
    // The pane reads the host's record; the depth the host hands its view from the bathy unit.
    if (CPitchRollView* view = m_wndMruPane.GetView())
        view->SetDepth(m_Records.m_BathyUnit.m_Depth);
    m_wndMruPane.Update(DEMO_ROV_MRU);
}

void CMainFrame::FeedBubblePane()
{
    // The vessel reads the first MRU and the template the other two, as the Survey panes do;
    // the pane shows the source its view follows.
    const CMru& vessel = m_Records.m_Mru[0];
    const CMru& templ = m_Records.m_Mru[1];
    const CMru& second = m_Records.m_Mru[2];
    m_wndBubblePane.UpdateVessel(vessel.m_Heading, vessel.m_Pitch, vessel.m_Roll, vessel.m_TiltAngle, vessel.m_TiltHeading);
    m_wndBubblePane.UpdateTemplate(templ.m_Heading, templ.m_Pitch, templ.m_Roll, templ.m_TiltAngle, templ.m_TiltHeading);
    m_wndBubblePane.UpdateTemplate2ndMRU(second.m_TiltAngle, second.m_TiltHeading);
}

void CMainFrame::FeedDepthGraph()
{
    // The ROV the bathy unit reports, a few metres off the seabed under the vessel.
    const CBathyUnit& bathy = m_Records.m_BathyUnit;
    m_wndDepthGraphPane.Update("Depth", bathy.m_Depth, "Altitude", bathy.m_Altitude);
}

// The scanning profiler pane is updated for 1 and for 2, and the USBL pane for each transponder
// index from 0 to TRANSPONDERS − 1.
void CMainFrame::FeedSubseaPanes()
{
    m_wndBathyPane.Update();
    m_wndBathyUnitPane.Update();
    m_wndPipeTrackerPane.Update();
    m_wndScanningProfilerPane.Update(1);
    m_wndScanningProfilerPane.Update(2);
    m_wndTssPane.Update();
    for (int i = 0; i < CHostRecords::TRANSPONDERS; ++i)
        m_wndUsblPane.Update(i);
}

// Answers with 0 and changes nothing. Being in the message map keeps UM_PANE_ADJUST out of the
// unused-message log in OnWndMsg.
LRESULT CMainFrame::OnPaneAdjust(WPARAM, LPARAM)
{
    return 0;
}

void CMainFrame::OnTogglePane(UINT nID)
{
    // A hidden pane is shown and activated, a visible one is hidden, and an ID with no live pane
    // does nothing.
    if (CDockablePane* pane = GetPaneOfCommand(nID))
        pane->ShowPane(pane->IsVisible() ? FALSE : TRUE, FALSE, TRUE);
}

void CMainFrame::OnUpdateTogglePane(CCmdUI* pCmdUI)
{
    CDockablePane* pane = GetPaneOfCommand(pCmdUI->m_nID);
    pCmdUI->Enable(pane != nullptr);
    pCmdUI->SetCheck(pane && pane->IsVisible() ? 1 : 0);
}

void CMainFrame::OnNavigationWindow()
{
    // A window that exists is only shown or hidden; only the first call creates one. A failed
    // creation leaves the pointer null, so the next command tries again.
    if (m_pNavigationWindow != nullptr && m_pNavigationWindow->GetSafeHwnd())
    {
        if (m_pNavigationWindow->IsWindowVisible())
            m_pNavigationWindow->ShowWindow(SW_HIDE);
        else
            m_pNavigationWindow->Reveal();
        return;
    }
    // The navigation window, for a second monitor: made the first time it is asked for, with
    // this frame receiving its button box.
    m_pNavigationWindow = static_cast<CGridFrame*>(RUNTIME_CLASS(CGridFrame)->CreateObject());
    if (m_pNavigationWindow == nullptr || !m_pNavigationWindow->Create(this))
    {
        m_pNavigationWindow = nullptr;
        WarningMessage("The navigation window could not be made.", this);
        return;
    }
    // A window without settings of its own starts at grid (0, 0), far from any site: it opens
    // on what the host's chart shows, and follows what that follows.
    CGridView* own = m_pNavigationWindow->GetView();
    CGridView* host = GetActiveChartView();
    if (own != nullptr && host != nullptr && own->GetPlot()->originE == 0.0 && own->GetPlot()->originN == 0.0)
    {
        own->SetCentre(tagXY{host->GetPlot()->originE, host->GetPlot()->originN});
        own->GetPlot()->scaleIndex = host->GetPlot()->scaleIndex;
        own->SetTrackObject(host->GetTrackObject());
        own->SetTrackMode(host->GetTrackMode());
    }
    // Fed after the track settings are copied, so a vessel-following mode taken from the host
    // parks until following starts, like any other view's.
    FeedChartView(own);
    RedrawCharts(true);
    UpdateNavigationBoxes();
}

void CMainFrame::OnUpdateNavigationWindow(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_pNavigationWindow != nullptr && m_pNavigationWindow->GetSafeHwnd() &&
                             m_pNavigationWindow->IsWindowVisible()
                         ? 1
                         : 0);
}

// Acts on the active chart view only, except night mode, which reaches all views and panes. Every
// command, including an unknown one, ends with a full redraw of that view.
void CMainFrame::OnChartCommand(UINT nID)
{
    CGridView* view = GetActiveChartView();
    if (view == nullptr)
        return;
    switch (nID)
    {
    case ID_NAVHOST_ZOOM_IN: view->ZoomIn(); break;
    case ID_NAVHOST_ZOOM_OUT: view->ZoomOut(); break;
    case ID_NAVHOST_PAN_LEFT: view->PanScreen(static_cast<PANNING_DIRECTIONS>(1)); break;
    case ID_NAVHOST_PAN_UP: view->PanScreen(static_cast<PANNING_DIRECTIONS>(2)); break;
    case ID_NAVHOST_PAN_RIGHT: view->PanScreen(static_cast<PANNING_DIRECTIONS>(3)); break;
    case ID_NAVHOST_PAN_DOWN: view->PanScreen(static_cast<PANNING_DIRECTIONS>(4)); break;
    case ID_NAVHOST_FOLLOW_VESSEL:
        // The user's choice stands: a view still waiting to follow waits no more.
        m_WaitingViews.erase(std::remove_if(m_WaitingViews.begin(), m_WaitingViews.end(),
                                            [view](const auto& waiting) { return waiting.first == view->GetSafeHwnd(); }),
                             m_WaitingViews.end());
        // Follow toggles. A view already following the vessel stops; any other view is set to
        // follow it in recentre mode and is centred on it at once.
        if (view->GetTrackObject() == TRACK_VESSEL && view->GetTrackMode() != TRACK_NONE)
            view->SetTrackMode(TRACK_NONE);
        else
        {
            view->SetTrackObject(TRACK_VESSEL);
            view->SetTrackMode(TRACK_RECENTRE);
            view->CentreScreen();
        }
        break;
    case ID_NAVHOST_NORTH_UP: view->SetNorthUp(true); break;
    case ID_NAVHOST_HEAD_UP: view->SetBowUp(true); break;
    case ID_NAVHOST_NIGHT_MODE: {
        // The new state comes from the active view and is set on all of them, so views that
        // differed end alike.
        const bool night = !view->GetNightMode();
        for (CGridView* each : GetChartViews())
            each->SetNightMode(night);
        // Feature panes are found by type among the listed panes; the other panes are named one by
        // one below.
        for (const PaneCommandDef& def : PaneCommands())
            if (auto* pane = dynamic_cast<CFeaturePane*>(def.pane); pane != nullptr && pane->GetSafeHwnd())
                pane->SetNightMode(night);
        m_wndDtmPane.SetNightMode(night);
        m_wndTargetPlotPane.SetNightMode(night);
        m_wndMruPane.SetNightMode(night);
        m_wndSoundSpeedPane.SetNightMode(night);
        m_wndDepthGraphPane.SetNightMode(night);
        m_wndBathyPane.SetNightMode(night);
        m_wndBathyUnitPane.SetNightMode(night);
        m_wndPipeTrackerPane.SetNightMode(night);
        m_wndScanningProfilerPane.SetNightMode(night);
        m_wndTssPane.SetNightMode(night);
        m_wndUsblPane.SetNightMode(night);
        m_wndDeviceGroupsPane.SetNightMode(night);
        m_wndTrainingPane.SetNightMode(night);
        m_wndVesselNavigationPane.SetNightMode(night);
        m_wndCraneTipPane.SetNightMode(night);
        m_wndTemplatePositioningPane.SetNightMode(night);
        m_wndTargetQcPane.SetNightMode(night);
        m_wndProjectPane.SetNightMode(night);
        m_wndLegPinningPane.SetNightMode(night);
        break;
    }
    case ID_NAVHOST_SCREEN_GRAB: view->Capture(); break;
    default: break;
    }
    view->Redraw();
}

void CMainFrame::OnUpdateChartCommand(CCmdUI* pCmdUI)
{
    const CGridView* view = GetActiveChartView();
    pCmdUI->Enable(view != nullptr);
    if (view == nullptr)
        return;
    switch (pCmdUI->m_nID)
    {
    case ID_NAVHOST_FOLLOW_VESSEL:
        pCmdUI->SetCheck(view->GetTrackObject() == TRACK_VESSEL && view->GetTrackMode() != TRACK_NONE ? 1 : 0);
        break;
    case ID_NAVHOST_NORTH_UP: pCmdUI->SetCheck(view->GetNorthUp() ? 1 : 0); break;
    // HEAD_UP shows checked whenever north-up is off.
    case ID_NAVHOST_HEAD_UP: pCmdUI->SetCheck(!view->GetNorthUp() ? 1 : 0); break;
    case ID_NAVHOST_NIGHT_MODE: pCmdUI->SetCheck(view->GetNightMode() ? 1 : 0); break;
    default: break;
    }
}

void CMainFrame::OnEditMode(UINT nID)
{
    // The mode is the command's offset from ID_NAVHOST_EDIT_NONE, so that command is mode 0. The
    // mode is static on CGridView and so shared by every view, but it is validated against the
    // document chart view only.
    const auto mode = static_cast<LIVE_EDIT_MODE>(nID - ID_NAVHOST_EDIT_NONE);
    if (m_pChartView == nullptr || !m_pChartView->ValidateEditMode(mode))
        return;
    CGridView::SetEditMode(mode);
    RedrawCharts();
}

void CMainFrame::OnUpdateEditMode(CCmdUI* pCmdUI)
{
    const auto mode = static_cast<LIVE_EDIT_MODE>(pCmdUI->m_nID - ID_NAVHOST_EDIT_NONE);
    pCmdUI->Enable(m_pChartView != nullptr && m_pChartView->ValidateEditMode(mode));
    pCmdUI->SetRadio(CGridView::GetEditMode() == mode);
}

void CMainFrame::OnBearingLineForm(UINT nID)
{
    // The form is the command's offset from ID_NAVHOST_EBL_ON_GRID. A refused form is logged with
    // the data's reason, and the charts are redrawn either way.
    const auto form = static_cast<CHostData::EBL_FORM>(nID - ID_NAVHOST_EBL_ON_GRID);
    CString problem;
    if (!m_Data.SetBearingLineForm(form, &problem))
        m_wndLogPane.Log(problem);
    RedrawCharts();
}

void CMainFrame::OnUpdateBearingLineForm(CCmdUI* pCmdUI)
{
    pCmdUI->SetRadio(m_Data.GetBearingLineForm() == static_cast<int>(pCmdUI->m_nID - ID_NAVHOST_EBL_ON_GRID));
}

// The dialog fills `chosen` with the picked files and is shown the ones already loaded. On OK each
// picked file is added, and the layers are told before the redraw.
void CMainFrame::OnShapeFiles()
{
    CString folder;
    GetMyDataFolder(folder, "Shapes");
    CStringArray chosen;
    CShapeFileSelectorDlg dialog(this);
    dialog.SetPath(folder, true);
    dialog.SetFiles(&chosen);
    dialog.SetFileList(&m_Data.m_ShapeFiles.m_FileNames);
    if (dialog.DoModal() != IDOK)
        return;
    for (INT_PTR i = 0; i < chosen.GetSize(); ++i)
        AddShapeFile(chosen[i], &m_Data.m_ShapeFiles);
    m_Layers.ShapesChanged();
    RedrawCharts();
}

void CMainFrame::OnImportPipeline()
{
    // The thinned copy is written beside the listing; the user adds it in the pipeline pane.
    CPipelineDlg dialog(this);
    dialog.DoModal();
}

// Asks for a file only when neither tracks nor waypoints are loaded; otherwise it returns true at
// once. The folder is remembered before reading, so it is kept even when the file cannot be read.
// Cancel returns false with no message.
bool CMainFrame::EnsureGpx()
{
    if (!m_Data.m_Gpx.m_Tracks.IsEmpty() || !m_Data.m_Gpx.m_Waypoints.IsEmpty())
        return true;
    CFileDialog dialog(TRUE, "gpx", nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                       "GPX Files (*.gpx)|*.gpx|All Files (*.*)|*.*||", this);
    const CString folder = GetFeatureFileFolder("GPX");
    if (!folder.IsEmpty())
        dialog.m_ofn.lpstrInitialDir = folder;
    if (dialog.DoModal() != IDOK)
        return false;
    RememberFeatureFileFolder("GPX", dialog.GetPathName());
    if (ReadGpx(dialog.GetPathName(), m_Data.m_Gpx))
        return true;
    WarningMessage("The GPX file could not be read.", this);
    return false;
}

void CMainFrame::OnGpxTracks()
{
    if (!EnsureGpx())
        return;
    CGpxTracksDlg dialog(this);
    dialog.SetData(&m_Data.m_Gpx);
    dialog.DoModal();
    RedrawCharts();
}

void CMainFrame::OnGpxTable()
{
    if (!EnsureGpx())
        return;
    CGpxTracksDisplayDlg dialog(this);
    dialog.SetData(&m_Data.m_Gpx);
    dialog.DoModal();
}

void CMainFrame::OnWindFarms()
{
    CWindFarmDlg dialog(this);
    dialog.SetData(&m_Data.m_WindFarms);
    dialog.DoModal();
    RedrawCharts();
}

void CMainFrame::OnFindWindFarm()
{
    CFindWindFarm dialog(this);
    dialog.SetData(&m_Data.m_WindFarms);
    if (dialog.DoModal() != IDOK)
        return;
    const tagXY found = dialog.GetFound();
    // A found point at exactly grid (0, 0) is treated as nothing found, and the charts stay where
    // they are.
    if (found.x == 0.0 && found.y == 0.0)
        return;
    CentreChartsOn(found.x, found.y);
    RedrawCharts(true);
}

void CMainFrame::OnTurbines()
{
    const CWindFarmList& farms = m_Data.m_WindFarms;
    // The dialog opens on the first turbine's farm; with no turbines loaded the user is told and
    // nothing opens.
    if (farms.m_Turbines.IsEmpty())
    {
        InformationBox("No wind farm is loaded.", this);
        return;
    }
    CWindFarmTurbinesDlg dialog(this);
    dialog.SetData(farms.m_Turbines[0]->Id, farms.m_Turbines[0]->WindFarm, &m_Data.m_WindFarms);
    dialog.DoModal();
}

void CMainFrame::OnExit()
{
    // Routed through WM_CLOSE so that the menu's exit asks the same question as closing the
    // window.
    SendMessage(WM_CLOSE);
}

void CMainFrame::OnClose()
{
    // Any answer but yes keeps the program running.
    if (GetYN("Are you sure you wish to exit program", nullptr, 0x300020) != IDYES)
        return;
    CMDIFrameWndEx::OnClose();
}

void CMainFrame::OnDestroy()
{
    // The timer goes first, so no demo tick reaches panes that are being destroyed.
    KillTimer(kSecondTimer);
    // A view still waiting for the vessel keeps its track mode in its settings.
    StartFollowing();
    // Nothing is posted about the data once the readers stop; the windows that show the data
    // go while it still exists.
    m_Feed.Stop();
    // The training senders are closed only after the readers have stopped.
    m_Records.m_Training.m_NavigationSender.Close();
    m_Records.m_Training.m_EnvironmentSender.Close();
    if (m_pNavigationWindow != nullptr && m_pNavigationWindow->GetSafeHwnd())
        m_pNavigationWindow->DestroyWindow();
    m_pNavigationWindow = nullptr;
    // Every listed pane that has a window is destroyed, the chart pane among them.
    for (const PaneCommandDef& def : PaneCommands())
        if (def.pane->GetSafeHwnd())
            def.pane->DestroyWindow();
    if (m_pChartFrame != nullptr && m_pChartFrame->GetSafeHwnd())
        m_pChartFrame->DestroyWindow();
    m_pChartFrame = nullptr;
    if (m_pTableFrame != nullptr && m_pTableFrame->GetSafeHwnd())
        m_pTableFrame->DestroyWindow();
    m_pTableFrame = nullptr;
    // The view pointers are cleared with their frames, so GetChartViews finds nothing after this
    // and GetActiveChartView returns null.
    m_pFeatureView = nullptr;
    m_pChartView = nullptr;
    CMDIFrameWndEx::OnDestroy();
}
