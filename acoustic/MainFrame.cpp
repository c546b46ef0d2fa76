#include "acoustic/MainFrame.h"

#include "acoustic/AcousticResources.h"
#include "acoustic/AcousticView.h"
#include "acoustic/panes/PaneRoom.h"
#include "calibration/CalibrationSettings.h"
#include "calibration/DateFolders.h"
#include "calibration/NetworkFile.h"
#include "foundation/ConfigFile.h"
#include "foundation/WindowMessages.h"
#include "outside/company/Company.h"
#include "outside/notifex/Notifex.h"
#include "platform/core/FileApi.h"
#include "platform/ui/WinAppEx.h"

#include <QDockWidget>
#include <QEvent>
#include <QFontMetrics>
#include <QLayout>
#include <QMainWindow>
#include <QStyle>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <algorithm>
#include <climits>
#include <iterator>

IMPLEMENT_DYNCREATE(CMainFrame, CFrameWndEx)

BEGIN_MESSAGE_MAP(CMainFrame, CFrameWndEx)
ON_WM_CREATE()
ON_WM_CLOSE()
ON_WM_SIZE()
ON_COMMAND(ID_ACOUSTIC_CONTACT_DETAILS, &CMainFrame::OnContactDetails)
ON_COMMAND(ID_ACOUSTIC_NETWORK_SELECT_FILE, &CMainFrame::OnNetworkSelectFile)
ON_COMMAND(ID_ACOUSTIC_NETWORK_COMPUTE, &CMainFrame::OnNetworkCompute)
ON_UPDATE_COMMAND_UI(ID_ACOUSTIC_NETWORK_COMPUTE, &CMainFrame::OnUpdateNetworkCompute)
ON_REGISTERED_MESSAGE(UM_UPDATE_STATION, &CMainFrame::OnUpdateStation)
ON_REGISTERED_MESSAGE(UM_REDRAW_VECTOR_DISPLAY, &CMainFrame::OnRedrawVectorDisplay)
ON_REGISTERED_MESSAGE(UM_VELOCITY, &CMainFrame::OnVelocity)
// Panes shown and hidden, each checked while on screen.
ON_COMMAND_RANGE(ID_ACOUSTIC_GEODETIC_PARAMETERS, ID_ACOUSTIC_GEODETIC_PARAMETERS, &CMainFrame::OnTogglePane)
ON_COMMAND_RANGE(ID_ACOUSTIC_UNITS, ID_ACOUSTIC_UNITS, &CMainFrame::OnTogglePane)
ON_COMMAND_RANGE(ID_ACOUSTIC_BOXIN_PROPERTIES, ID_ACOUSTIC_BOXIN_PROPERTIES, &CMainFrame::OnTogglePane)
ON_COMMAND_RANGE(ID_ACOUSTIC_SPEED_OF_SOUND, ID_ACOUSTIC_SPEED_OF_SOUND, &CMainFrame::OnTogglePane)
ON_COMMAND_RANGE(ID_ACOUSTIC_COMPUTE_HEADING, ID_ACOUSTIC_COMPUTE_HEADING, &CMainFrame::OnTogglePane)
ON_COMMAND_RANGE(ID_ACOUSTIC_NETWORK_OBSERVATIONS, ID_ACOUSTIC_NETWORK_OBSERVATIONS, &CMainFrame::OnTogglePane)
ON_COMMAND_RANGE(ID_ACOUSTIC_NETWORK_LAYOUT, ID_ACOUSTIC_NETWORK_LAYOUT, &CMainFrame::OnTogglePane)
ON_COMMAND_RANGE(ID_ACOUSTIC_GOG_SHOW_DATA, ID_ACOUSTIC_GOG_SHOW_DATA, &CMainFrame::OnTogglePane)
ON_COMMAND_RANGE(ID_ACOUSTIC_VELOCITY_PROFILE, ID_ACOUSTIC_VELOCITY_PROFILE, &CMainFrame::OnTogglePane)
ON_COMMAND_RANGE(ID_ACOUSTIC_VELOCITY_DATA, ID_ACOUSTIC_VELOCITY_DATA, &CMainFrame::OnTogglePane)
ON_UPDATE_COMMAND_UI(ID_ACOUSTIC_GEODETIC_PARAMETERS, &CMainFrame::OnUpdateTogglePane)
ON_UPDATE_COMMAND_UI(ID_ACOUSTIC_UNITS, &CMainFrame::OnUpdateTogglePane)
ON_UPDATE_COMMAND_UI(ID_ACOUSTIC_BOXIN_PROPERTIES, &CMainFrame::OnUpdateTogglePane)
ON_UPDATE_COMMAND_UI(ID_ACOUSTIC_SPEED_OF_SOUND, &CMainFrame::OnUpdateTogglePane)
ON_UPDATE_COMMAND_UI(ID_ACOUSTIC_COMPUTE_HEADING, &CMainFrame::OnUpdateTogglePane)
ON_UPDATE_COMMAND_UI(ID_ACOUSTIC_NETWORK_STATIONS, &CMainFrame::OnUpdateTogglePane)
ON_UPDATE_COMMAND_UI(ID_ACOUSTIC_NETWORK_OBSERVATIONS, &CMainFrame::OnUpdateTogglePane)
ON_UPDATE_COMMAND_UI(ID_ACOUSTIC_NETWORK_LAYOUT, &CMainFrame::OnUpdateTogglePane)
ON_UPDATE_COMMAND_UI(ID_ACOUSTIC_GOG_SHOW_DATA, &CMainFrame::OnUpdateTogglePane)
ON_UPDATE_COMMAND_UI(ID_ACOUSTIC_VELOCITY_PROFILE, &CMainFrame::OnUpdateTogglePane)
ON_UPDATE_COMMAND_UI(ID_ACOUSTIC_VELOCITY_DATA, &CMainFrame::OnUpdateTogglePane)
ON_COMMAND(ID_ACOUSTIC_NETWORK_STATIONS, &CMainFrame::OnNetworkStations)
// The commands that enter a calibration's mode.
ON_COMMAND(ID_ACOUSTIC_BOXIN_DRAW, &CMainFrame::OnBoxinDraw)
ON_UPDATE_COMMAND_UI(ID_ACOUSTIC_BOXIN_DRAW, &CMainFrame::OnUpdateBoxinDraw)
ON_COMMAND(ID_ACOUSTIC_GOG_DRAW, &CMainFrame::OnGridOnGridDraw)
ON_UPDATE_COMMAND_UI(ID_ACOUSTIC_GOG_DRAW, &CMainFrame::OnUpdateGridOnGridDraw)
ON_COMMAND(ID_ACOUSTIC_GOG_COMPUTE, &CMainFrame::OnGridOnGridCompute)
ON_COMMAND(ID_ACOUSTIC_GOG_COMPARISON, &CMainFrame::OnGridOnGridComparison)
ON_COMMAND(ID_ACOUSTIC_USBL_DRAW, &CMainFrame::OnUsblDraw)
ON_UPDATE_COMMAND_UI(ID_ACOUSTIC_USBL_DRAW, &CMainFrame::OnUpdateUsblDraw)
// Boxin.
ON_COMMAND(ID_ACOUSTIC_BOXIN_IMPORT_CSV, &CMainFrame::OnBoxinImportCsv)
ON_COMMAND(ID_ACOUSTIC_BOXIN_IMPORT_EXCEL, &CMainFrame::OnBoxinImportExcel)
ON_COMMAND(ID_ACOUSTIC_GOG_IMPORT_CSV, &CMainFrame::OnGridOnGridImportCsv)
ON_COMMAND(ID_ACOUSTIC_GOG_IMPORT_EXCEL, &CMainFrame::OnGridOnGridImportExcel)
ON_COMMAND(ID_ACOUSTIC_USBL_IMPORT_CSV, &CMainFrame::OnUsblImportCsv)
ON_COMMAND(ID_ACOUSTIC_VELOCITY_IMPORT_CSV, &CMainFrame::OnVelocityImportCsv)
ON_COMMAND(ID_ACOUSTIC_VELOCITY_IMPORT_EXCEL, &CMainFrame::OnVelocityImportExcel)
ON_COMMAND(ID_ACOUSTIC_BOXIN_COMPUTE_GATED, &CMainFrame::OnBoxinComputeGated)
ON_COMMAND(ID_ACOUSTIC_BOXIN_COMPUTE, &CMainFrame::OnBoxinCompute)
ON_UPDATE_COMMAND_UI(ID_ACOUSTIC_BOXIN_COMPUTE_GATED, &CMainFrame::OnUpdateBoxinRecords)
ON_UPDATE_COMMAND_UI(ID_ACOUSTIC_BOXIN_COMPUTE, &CMainFrame::OnUpdateBoxinRecords)
ON_COMMAND(ID_ACOUSTIC_BOXIN_HISTOGRAM, &CMainFrame::OnBoxinHistogram)
ON_UPDATE_COMMAND_UI(ID_ACOUSTIC_BOXIN_HISTOGRAM, &CMainFrame::OnUpdateBoxinHistogram)
ON_COMMAND(ID_ACOUSTIC_BOXIN_PRINT, &CMainFrame::OnBoxinPrint)
ON_UPDATE_COMMAND_UI(ID_ACOUSTIC_BOXIN_PRINT, &CMainFrame::OnUpdateBoxinRecords)
// Transit fix.
ON_COMMAND(ID_ACOUSTIC_TRANSIT_THREE_LEG, &CMainFrame::OnTransitThreeLeg)
ON_COMMAND(ID_ACOUSTIC_TRANSIT_FOUR_LEG, &CMainFrame::OnTransitFourLeg)
ON_UPDATE_COMMAND_UI(ID_ACOUSTIC_TRANSIT_THREE_LEG, &CMainFrame::OnUpdateTransitLegs)
ON_UPDATE_COMMAND_UI(ID_ACOUSTIC_TRANSIT_FOUR_LEG, &CMainFrame::OnUpdateTransitLegs)
ON_COMMAND(ID_ACOUSTIC_TRANSIT_PRINT, &CMainFrame::OnTransitPrint)
ON_UPDATE_COMMAND_UI(ID_ACOUSTIC_TRANSIT_PRINT, &CMainFrame::OnUpdateTransitPrint)
// USBL calibration; its workbook import and report are offered and do nothing yet.
ON_COMMAND(ID_ACOUSTIC_USBL_CALIBRATE, &CMainFrame::OnUsblCalibrate)
ON_UPDATE_COMMAND_UI(ID_ACOUSTIC_USBL_CALIBRATE, &CMainFrame::OnUpdateUsblCalibrate)
ON_COMMAND(ID_ACOUSTIC_USBL_IMPORT_EXCEL, &CMainFrame::OnNothing)
ON_COMMAND(ID_ACOUSTIC_USBL_PRINT, &CMainFrame::OnNothing)
END_MESSAGE_MAP()

namespace
{
constexpr DWORD kMenuBarStyle = 0x50402808;
constexpr DWORD kToolBarStyle = 0x50402834;
// The spheroid of the working projection until its settings say otherwise.
constexpr int kWgs84Row = 26;
const char* const kDefaultNetwork = "Temp";
const char* const kModeSettings = "Acoustic";

// The mode file read by its key: "Mode = <n>", blank lines aside. A file whose line is not that
// (moved down by another line, edited, a second line, no text) or whose mode is no whole number
// is refused whole with its file and line in `refusal`: the mode saves then leave it as it stands.
// A number outside the modes is taken as read; the start falls back to mode 0 for it.
CKeyedSettings::FILE_READ ReadAcousticModeFile(int& mode, CString& refusal)
{
    CStringArray problems;
    int read = 0;
    const CKeyedSettings::FILE_READ result = ReadCalibrationSettings(
        kModeSettings, [&read](CKeyedSettings& in) { in.Integer("Mode", INT_MIN, INT_MAX, read); }, refusal,
        &problems);
    if (result == CKeyedSettings::FILE_READ_WHOLE && !problems.IsEmpty())
    {
        // The sentence that names a line says most of what the user would mend.
        INT_PTR named = 0;
        while (named < problems.GetSize() && problems[named].Find(", line ") < 0)
            ++named;
        refusal = problems[named < problems.GetSize() ? named : 0] + kRefusedSettingsLeft;
        return CKeyedSettings::FILE_REFUSED;
    }
    if (result == CKeyedSettings::FILE_READ_WHOLE)
        mode = read;
    return result;
}

// The height `dock` needs to show every row of `grid` whole: what it has now, less its list's
// view, plus the rows (those under a collapsed group left out). 0 for a grid without rows.
int AcousticRowsHeight(const QDockWidget& dock, CMFCPropertyGridCtrl& grid)
{
    QWidget* box = grid.GetWidget();
    auto* tree = box ? box->findChild<QTreeWidget*>() : nullptr;
    if (tree == nullptr)
        return 0;
    int top = INT_MAX;
    int bottom = INT_MIN;
    for (QTreeWidgetItemIterator it(tree, QTreeWidgetItemIterator::NotHidden); *it; ++it)
    {
        const QRect row = tree->visualItemRect(*it);
        if (row.isEmpty())
            continue;
        top = std::min(top, row.top());
        bottom = std::max(bottom, row.bottom() + 1);
    }
    return top < bottom ? dock.height() - tree->viewport()->height() + (bottom - top) : 0;
}
} // namespace

CMainFrame::CMainFrame() : m_Lock(FALSE, nullptr)
{
    // The point the sound-speed panes open on, and the folder the thermocline logs go to.
    m_SpeedOfSoundInWater.m_Current.Temperature = 5.0;
    m_SpeedOfSoundInWater.m_Current.Salinity = 32.0;
    m_SpeedOfSoundInWater.m_Current.Depth = 100.0;
    m_SpeedOfSoundInWater.UpdateValues();
    GetThermoclineLogFolder();

    LoadNetwork();
    // The range correction, speeds of sound and turn-around time the user typed in the Boxin
    // parameters are applied to its ranges, as the USBL calibration applies its speed ratio:
    // shown, edited and saved, they once changed nothing.
    m_Boxin.m_ApplyCorrections = true;

    m_Spheroid.SetFromTable(kWgs84Row);
    m_Projection.SetSpheroid(&m_Spheroid);
    m_Projection.ComputeConstants();
    m_Projection.LoadSettings();

    m_Boxin.SetProjection(&m_Projection);
    m_UsblCalibration.SetProjection(&m_Projection);
    m_nMode = 0;
}

CMainFrame::~CMainFrame() = default;

void CMainFrame::LoadNetwork()
{
    CString name = kDefaultNetwork;
    // The file holds one line, whose key other writers have named differently ("File Name",
    // "Network File"): its value is taken whatever the key, and no line can shift it.
    CConfigFile::ReadSettingsFile(kNetworkSettings,
                                  [&name](CConfigFile& file) { name = file.ReadText(nullptr, kDefaultNetwork); });
    name.Trim();
    if (name.IsEmpty())
        name = kDefaultNetwork;

    // What an earlier file left unread is not this file's concern.
    m_bNetworkLoadFailed = false;
    m_strNetworkLoadProblem.Empty();
    m_NetworkSaveGuard.Clear();

    const bool loaded = m_Network.Load(name);
    m_Network.m_Result = 0;
    m_Network.m_PassCount = 0;

    // A missing file is a network not yet made; an empty one holds nothing to lose. Anything
    // else that did not come in whole is a failure the user has to hear of before the file is
    // saved over.
    const CString path = GetNetworkFilePath(m_Network.m_FileName);
    CFileStatus status;
    const bool present = CFile::GetStatus(path, status) && status.m_size > 0;
    const CStringArray& messages = m_Network.GetLoadMessages();
    if (!present || (loaded && messages.IsEmpty()))
        return;
    m_bNetworkLoadFailed = true;
    m_NetworkSaveGuard.SetUnreadFile(path);
    m_strNetworkLoadProblem.Format("Network file %s could not be read", (LPCSTR)path);
    if (messages.IsEmpty())
        m_strNetworkLoadProblem += "\nIt holds no station.";
    // The first lines say what is wrong; a file damaged throughout is not listed whole.
    constexpr INT_PTR kShownMessages = 10;
    for (INT_PTR i = 0; i < messages.GetSize() && i < kShownMessages; ++i)
        m_strNetworkLoadProblem += "\n" + messages[i];
    if (messages.GetSize() > kShownMessages)
    {
        CString more;
        more.Format("\n... and %d more.", static_cast<int>(messages.GetSize() - kShownMessages));
        m_strNetworkLoadProblem += more;
    }
}

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    return CFrameWndEx::PreCreateWindow(cs);
}

BOOL CMainFrame::CreatePart(UINT, const std::function<BOOL()>& create)
{
    return create();
}

int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CFrameWndEx::OnCreate(lpCreateStruct) == -1)
        return -1;
    RegisterAcousticResources();

    CMFCVisualManager::SetDefaultManager(RUNTIME_CLASS(CMFCVisualManagerOffice2007));
    CMFCVisualManagerOffice2007::SetStyle(CMFCVisualManagerOffice2007::Office2007_ObsidianBlack);

    if (!m_wndMenuBar.Create(this, kMenuBarStyle, IDW_ACOUSTIC_MENU_BAR))
        return -1;
    m_wndMenuBar.SetPaneStyle(m_wndMenuBar.GetPaneStyle() | CBRS_SIZE_DYNAMIC | CBRS_TOOLTIPS | CBRS_FLYBY);
    CMFCPopupMenu::SetForceMenuFocus(FALSE);
    m_wndMenuBar.EnableDocking(CBRS_ALIGN_ANY);
    EnableDocking(CBRS_ALIGN_ANY);
    DockPane(&m_wndMenuBar);

    if (!CreateDockingWindows())
        return -1;
    WidenPaneColumn();
    CreateToolbars();
    m_wndStatusBar.Create(this);

    CDockingManager::SetDockingMode(DT_SMART);
    EnableAutoHidePanes(CBRS_ALIGN_ANY);
    return 0;
}

BOOL CMainFrame::CreateDockingWindows()
{
    // (pane, its creation with the steps that follow a successful one)
    const std::pair<CDockablePane*, std::function<BOOL()>> panes[] = {
        {&m_wndSettingsPane,
         [this] { return m_wndSettingsPane.Create(this, ID_ACOUSTIC_UNITS, SETTINGS_ALL); }},
        {&m_wndNetworkStationPane, [this] { return m_wndNetworkStationPane.Create(this, &m_Network, &m_NetworkSaveGuard); }},
        {&m_wndObservationsPane, [this] { return m_wndObservationsPane.Create(this, &m_Network); }},
        {&m_wndNetworkObservationsPane,
         [this] { return m_wndNetworkObservationsPane.Create(this, &m_Network, &m_NetworkSaveGuard); }},
        {&m_wndBoxinPane, [this] { return m_wndBoxinPane.Create(this, &m_Boxin); }},
        {&m_wndBoxinParameterPane,
         [this] {
             if (!m_wndBoxinParameterPane.Create(this))
                 return FALSE;
             m_wndBoxinParameterPane.SetData(&m_Boxin, &m_wndBoxinPane, &m_wndBoxinHistogramPane);
             return TRUE;
         }},
        {&m_wndBoxinHistogramPane, [this] { return m_wndBoxinHistogramPane.Create(this, &m_Boxin); }},
        {&m_wndGridOnGridPane, [this] { return m_wndGridOnGridPane.Create(this, &m_GridOnGrid); }},
        {&m_wndVelocityProfileDataPane,
         [this] { return m_wndVelocityProfileDataPane.Create(this, &m_SpeedOfSoundInWater); }},
        {&m_wndThermoclinePane, [this] { return m_wndThermoclinePane.Create(this, &m_SpeedOfSoundInWater); }},
        {&m_wndSpheroidProjectionPane,
         [this] {
             return m_wndSpheroidProjectionPane.Create(this, "Geodetic", ID_ACOUSTIC_GEODETIC_PARAMETERS,
                                                       &m_Projection, true, false);
         }},
        {&m_wndSpeedOfSoundPane,
         [this] { return m_wndSpeedOfSoundPane.Create(this, ID_ACOUSTIC_SPEED_OF_SOUND); }},
        {&m_wndComputeHeadingPane,
         [this] { return m_wndComputeHeadingPane.Create(this, ID_ACOUSTIC_COMPUTE_HEADING); }},
        {&m_wndTransitFixPane,
         [this] {
             if (!m_wndTransitFixPane.Create(this, &m_TransitFix))
                 return FALSE;
             // The fix shown is the one its points give now, not a stale one from its file.
             m_TransitFix.Compute();
             m_wndTransitFixPane.InitPropList();
             m_wndTransitFixPane.AdjustLayout();
             return TRUE;
         }},
        {&m_wndUsblCalibrationPane,
         [this] { return m_wndUsblCalibrationPane.Create(this, &m_UsblCalibration); }},
        {&m_wndUsblCalibrationParameterPane,
         [this] {
             if (!m_wndUsblCalibrationParameterPane.Create(this))
                 return FALSE;
             m_wndUsblCalibrationParameterPane.SetData(&m_UsblCalibration);
             return TRUE;
         }},
        {&m_wndUsblCalibrationResultPane,
         [this] {
             if (!m_wndUsblCalibrationResultPane.Create(this))
                 return FALSE;
             m_wndUsblCalibrationResultPane.SetData(&m_UsblCalibration);
             return TRUE;
         }},
    };
    static const UINT kIds[] = {ID_ACOUSTIC_UNITS,
                                ID_ACOUSTIC_NETWORK_STATIONS,
                                ID_ACOUSTIC_NETWORK_LAYOUT,
                                ID_ACOUSTIC_NETWORK_OBSERVATIONS,
                                ID_ACOUSTIC_BOXIN_DRAW,
                                ID_ACOUSTIC_BOXIN_PROPERTIES,
                                ID_ACOUSTIC_BOXIN_HISTOGRAM,
                                IDS_ACOUSTIC_GRID_ON_GRID,
                                ID_ACOUSTIC_VELOCITY_DATA,
                                ID_ACOUSTIC_VELOCITY_PROFILE,
                                ID_ACOUSTIC_GEODETIC_PARAMETERS,
                                ID_ACOUSTIC_SPEED_OF_SOUND,
                                ID_ACOUSTIC_COMPUTE_HEADING,
                                IDS_ACOUSTIC_TRANSIT_FIX,
                                ID_ACOUSTIC_USBL_DRAW,
                                ID_ACOUSTIC_USBL_PARAMETERS,
                                ID_ACOUSTIC_USBL_RESULTS};
    static_assert(sizeof(kIds) / sizeof(kIds[0]) == sizeof(panes) / sizeof(panes[0]), "one id per pane");
    for (size_t i = 0; i < sizeof(kIds) / sizeof(kIds[0]); ++i)
    {
        // A pane that cannot be made is left out; the rest of the frame still comes.
        CreatePart(kIds[i], panes[i].second);
        panes[i].first->EnableDocking(CBRS_ALIGN_ANY);
        // The settings every mode shares stand in a column of their own at the left: stacked
        // with a calibration's panes they left each a few rows, and the graph a strip.
        const bool shared = panes[i].first == &m_wndSettingsPane || panes[i].first == &m_wndSpheroidProjectionPane ||
                            panes[i].first == &m_wndSpeedOfSoundPane || panes[i].first == &m_wndComputeHeadingPane;
        if (shared)
            DockPane(panes[i].first, AFX_IDW_DOCKBAR_LEFT);
        else
            DockPane(panes[i].first);
    }
    return TRUE;
}

void CMainFrame::WidenPaneColumn()
{
    QMainWindow* window = GetMainWindow();
    QDockWidget* dock = m_wndSettingsPane.GetDockWidget();
    if (!window || !dock)
        return;
    // The shared column starts wide enough for the grids' names and a grid position beside
    // them, rather than the panes' first 200 pixels that cut both short.
    const int shared = std::max({360, m_wndSettingsPane.GetPropertyGrid().GetWholeNamesWidth(),
                                 m_wndSpheroidProjectionPane.GetPropertyGrid().GetWholeNamesWidth()});
    // The calibration column holds the graph, whose title names its formula whole beside the
    // title bar's two buttons.
    int work = 360;
    if (QDockWidget* graph = m_wndThermoclinePane.GetDockWidget())
    {
        const QFontMetrics metrics(graph->font());
        const int buttons = 2 * graph->style()->pixelMetric(QStyle::PM_TitleBarButtonSize, nullptr, graph) + 24;
        for (int formula = 0; formula < SOUND_SPEED_FORMULA_COUNT; ++formula)
            work = std::max(work, metrics.horizontalAdvance(QString::fromLatin1(
                                      CThermoclinePane::TitleOf(formula).GetString())) + buttons);
    }
    constexpr int kViewRoom = 600;
    if (window->width() < shared + work + kViewRoom)
        window->resize(shared + work + kViewRoom, window->height());
    QList<QDockWidget*> docks;
    QList<int> widths;
    if (dock->width() < shared)
    {
        docks.append(dock);
        widths.append(shared);
    }
    // One shown pane of the calibration column stands for it; the column is only widened, never
    // narrowed below what the user made it.
    for (CDockablePane* pane : GetPanes())
    {
        QDockWidget* other = pane->GetDockWidget();
        if (other && !other->isHidden() && !other->isFloating() &&
            window->dockWidgetArea(other) == Qt::RightDockWidgetArea)
        {
            if (other->width() < work)
            {
                docks.append(other);
                widths.append(work);
            }
            break;
        }
    }
    if (!docks.isEmpty())
        window->resizeDocks(docks, widths, Qt::Horizontal);
}

bool CMainFrame::HasStoredLayout() const
{
    CWinApp* app = AfxGetApp();
    LPBYTE data = nullptr;
    UINT bytes = 0;
    if (app == nullptr || !app->GetProfileBinary(GetLayoutSection(), "DockState", &data, &bytes))
        return false;
    delete[] data;
    return true;
}

void CMainFrame::FitSharedColumn()
{
    QMainWindow* window = GetMainWindow();
    if (window == nullptr || HasStoredLayout())
        return;
    window->layout()->activate();
    // The column's panes from the top, each with the height its rows need. Sized by the layout's
    // even shares, the units grid scrolled while the heading grid below stood half empty.
    struct Part
    {
        QDockWidget* dock;
        int need;
    };
    std::vector<Part> parts;
    int room = 0;
    const std::pair<CDockablePane*, CMFCPropertyGridCtrl*> shared[] = {
        {&m_wndSettingsPane, &m_wndSettingsPane.GetPropertyGrid()},
        {&m_wndSpheroidProjectionPane, &m_wndSpheroidProjectionPane.GetPropertyGrid()},
        {&m_wndSpeedOfSoundPane, &m_wndSpeedOfSoundPane.GetPropertyGrid()},
        {&m_wndComputeHeadingPane, &m_wndComputeHeadingPane.GetPropertyGrid()}};
    for (const auto& [pane, grid] : shared)
    {
        QDockWidget* dock = pane->GetDockWidget();
        if (dock == nullptr || dock->isHidden() || dock->isFloating() ||
            window->dockWidgetArea(dock) != Qt::LeftDockWidgetArea)
            continue;
        const int need = AcousticRowsHeight(*dock, *grid);
        if (need <= 0)
            return;
        parts.push_back({dock, need});
        room += dock->height();
    }
    if (parts.size() < 2)
        return;
    std::sort(parts.begin(), parts.end(), [](const Part& a, const Part& b) { return a.dock->y() < b.dock->y(); });
    int spare = room;
    for (const Part& part : parts)
        spare -= part.need;
    std::vector<int> heights;
    for (const Part& part : parts)
        heights.push_back(part.need);
    if (spare >= 0)
    {
        // Room left over goes to the last pane: the column ends in one band, not one per grid.
        heights.back() += spare;
    }
    else
    {
        // Too little room: the grids with the most rows give it up, down to a few rows each,
        // so that the short ones still show whole.
        constexpr int kFewRows = 140;
        std::vector<size_t> order(parts.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        std::sort(order.begin(), order.end(), [&parts](size_t a, size_t b) { return parts[a].need > parts[b].need; });
        for (size_t i : order)
        {
            const int cut = std::min(-spare, std::max(0, heights[i] - kFewRows));
            heights[i] -= cut;
            spare += cut;
        }
    }
    QList<QDockWidget*> docks;
    QList<int> sizes;
    for (size_t i = 0; i < parts.size(); ++i)
    {
        docks.append(parts[i].dock);
        sizes.append(heights[i]);
    }
    window->resizeDocks(docks, sizes, Qt::Vertical);
    m_bFitting = true;
}

std::vector<CDockablePane*> CMainFrame::PanesOfMode(int mode)
{
    switch (mode)
    {
    // The data lists and the results first: the grids of settings scroll sooner than they do.
    case 1:
        return {&m_wndGridOnGridPane};
    case 2:
        return {&m_wndNetworkStationPane, &m_wndObservationsPane, &m_wndNetworkObservationsPane};
    case 3:
        // The Boxin grid ends in its solution.
        return {&m_wndBoxinPane, &m_wndBoxinParameterPane, &m_wndBoxinHistogramPane};
    case 4:
        return {&m_wndUsblCalibrationPane, &m_wndUsblCalibrationResultPane, &m_wndUsblCalibrationParameterPane};
    case 5:
        return {&m_wndTransitFixPane};
    case 0:
    case 6:
        return {&m_wndVelocityProfileDataPane, &m_wndThermoclinePane};
    default:
        return {};
    }
}

void CMainFrame::ScheduleWorkColumnFit()
{
    if (m_bUserArranged || m_bWorkFitPending || GetMainWindow() == nullptr)
        return;
    m_bWorkFitPending = true;
    QTimer::singleShot(0, &m_RefitContext, [this] {
        m_bWorkFitPending = false;
        FitWorkColumn();
    });
}

void CMainFrame::FitWorkColumn()
{
    // Shown by their column's even shares, the mode's list kept three rows and its results
    // needed scrolling while the panes of another calibration stood empty beside them.
    if (m_bUserArranged || HasStoredLayout())
        return;
    FitColumnToWork(PanesOfMode(m_nMode));
}

BOOL CMainFrame::OnQtEvent(QEvent* event)
{
    // A press on the frame's own window is on an edge between docks (or beside the bars): the
    // user arranges the panes from now on.
    if (event->type() == QEvent::MouseButtonPress)
    {
        m_bFitting = false;
        m_bUserArranged = true;
    }
    return CFrameWndEx::OnQtEvent(event);
}

void CMainFrame::OnSize(UINT nType, int cx, int cy)
{
    CFrameWndEx::OnSize(nType, cx, cy);
    // The start's maximised size comes from the window manager after the start's own layout,
    // and the docks then take shares of it that fit no rows: the column fits its rows again
    // once the layout has followed the new size.
    QMainWindow* window = GetMainWindow();
    ScheduleWorkColumnFit();
    if (!m_bFitting || m_bRefitPending || window == nullptr)
        return;
    m_bRefitPending = true;
    QTimer::singleShot(0, &m_RefitContext, [this] {
        m_bRefitPending = false;
        FitSharedColumn();
    });
}

std::array<CMFCToolBar*, 6> CMainFrame::GetToolBars()
{
    return {&m_wndBoxinToolBar,      &m_wndGridOnGridToolBar, &m_wndNetworkToolBar,
            &m_wndTransitFixToolBar, &m_wndUsblToolBar,       &m_wndVelocityToolBar};
}

void CMainFrame::CreateToolbars()
{
    const std::array<CMFCToolBar*, 6> bars = GetToolBars();
    for (size_t i = 0; i < bars.size(); ++i)
    {
        CMFCToolBar& bar = *bars[i];
        const AcousticToolBarDef& def = g_AcousticToolBars[i];
        const BOOL made = CreatePart(def.nResourceID, [this, &bar, &def] {
            return bar.CreateEx(this, TBSTYLE_FLAT, kToolBarStyle, CRect(1, 1, 1, 1), IDW_ACOUSTIC_TOOLBAR) &&
                   bar.LoadToolBar(def.nResourceID);
        });
        if (!made)
            continue;
        bar.SetWindowText(def.caption);
        bar.EnableDocking(CBRS_ALIGN_ANY);
        DockPane(&bar);
    }
}

std::array<CDockablePane*, 17> CMainFrame::GetPanes()
{
    return {&m_wndBoxinParameterPane,        &m_wndBoxinPane,
            &m_wndBoxinHistogramPane,        &m_wndSpheroidProjectionPane,
            &m_wndSpeedOfSoundPane,          &m_wndSettingsPane,
            &m_wndNetworkStationPane,        &m_wndNetworkObservationsPane,
            &m_wndObservationsPane,          &m_wndGridOnGridPane,
            &m_wndVelocityProfileDataPane,   &m_wndThermoclinePane,
            &m_wndUsblCalibrationPane,       &m_wndUsblCalibrationParameterPane,
            &m_wndUsblCalibrationResultPane, &m_wndTransitFixPane,
            &m_wndComputeHeadingPane};
}

CDockablePane* CMainFrame::GetPaneOfId(UINT nID)
{
    for (CDockablePane* pane : GetPanes())
        if (pane->GetSafeHwnd() && static_cast<UINT>(pane->GetDlgCtrlID()) == nID)
            return pane;
    return nullptr;
}

CAcousticView* CMainFrame::GetAcousticView()
{
    return dynamic_cast<CAcousticView*>(GetActiveView());
}

void CMainFrame::CentreViewOnPairs(CAcousticView* view)
{
    const INT_PTR count = m_GridOnGrid.GetSize();
    if (count == 0)
        return;
    double sumE = 0.0;
    double sumN = 0.0;
    for (INT_PTR i = 0; i < count; ++i)
    {
        sumE += m_GridOnGrid[i].EastingB;
        sumN += m_GridOnGrid[i].NorthingB;
    }
    if (!view)
        return;
    view->GetPlot().SetCentre(sumE / static_cast<double>(count), sumN / static_cast<double>(count));
    view->Invalidate(TRUE);
}

CString CMainFrame::ModeTitle(int mode) const
{
    static const char* const kModeNames[7] = {"",         "Grid on Grid", "Network Adjustment", "Boxin",
                                              "USBL Calibration", "Transit Fix",  "Velocity Profile"};
    if (mode < 0 || mode > 6)
        return "Nav Display";
    if (!m_ModeTitles[static_cast<size_t>(mode)].IsEmpty())
        return m_ModeTitles[static_cast<size_t>(mode)];
    return mode == 0 ? CString("Nav Display") : CString("Nav Display - ") + kModeNames[mode];
}

void CMainFrame::SetMode(int mode, bool chosen)
{
    // A title left from another mode's import would name data the window no longer shows.
    if (mode != m_nMode)
        SetWindowText(ModeTitle(mode));
    m_nMode = mode;
    CAcousticView* view = GetAcousticView();
    if (view && view->GetMode() != mode)
    {
        view->SetMode(mode);
        view->Invalidate(TRUE);
    }
    if (mode >= 0 && mode <= 6)
    {
        // Per mode, the eleven calibration panes in the order below: H hides the pane, '-'
        // leaves it as the user has it. A mode never shows a pane: the commands that start
        // work on a calibration show what they need.
        static const char* const kPaneRule[7] = {"HHHHHHHHHHH", "HHHHHH-HHHH", "HHH---HHHHH", "---HHHHHHHH",
                                                 "HHHHHHHH---", "HHHHHHH-HHH", "HHHH--HHHHH"};
        CDockablePane* const panes[11] = {&m_wndBoxinPane,
                                          &m_wndBoxinParameterPane,
                                          &m_wndBoxinHistogramPane,
                                          &m_wndNetworkStationPane,
                                          &m_wndNetworkObservationsPane,
                                          &m_wndObservationsPane,
                                          &m_wndGridOnGridPane,
                                          &m_wndTransitFixPane,
                                          &m_wndUsblCalibrationPane,
                                          &m_wndUsblCalibrationParameterPane,
                                          &m_wndUsblCalibrationResultPane};
        for (int i = 0; i < 11; ++i)
            if (kPaneRule[mode][i] == 'H' && panes[i]->GetSafeHwnd() && panes[i]->IsVisible() &&
                (panes[i]->GetStyle() & WS_VISIBLE))
                panes[i]->ShowPane(FALSE, FALSE, FALSE);
        // Grid on grid opens on the middle of its points in the target system.
        if (mode == 1)
            CentreViewOnPairs(view);
        // The toolbar each mode shows (by member order); no calibration chosen works with the
        // velocity profile's.
        static const int kOwnToolBar[7] = {5, 1, 2, 0, 4, 3, 5};
        const std::array<CMFCToolBar*, 6> bars = GetToolBars();
        for (int i = 0; i < 6; ++i)
        {
            CMFCToolBar* bar = bars[static_cast<size_t>(i)];
            if (!bar->GetSafeHwnd())
                continue;
            const bool shown = bar->IsVisible() && (bar->GetStyle() & WS_VISIBLE);
            if (i == kOwnToolBar[mode])
            {
                if (!shown || (bar->IsAutoHideMode() && !bar->IsWindowVisible()))
                    bar->ShowPane(TRUE, FALSE, TRUE);
            }
            else if (shown)
                bar->ShowPane(FALSE, FALSE, FALSE);
        }
    }
    ScheduleWorkColumnFit();
    // The file on the disk is checked at each save: one refused at the start, or damaged since,
    // is never written over, and its refusal is told once until a save succeeds again.
    int onDisk = 0;
    CString refusal;
    if (!MayWriteOverSettings(ReadAcousticModeFile(onDisk, refusal), refusal, nullptr))
    {
        if (!m_bModeRefusalTold)
            WarningMessage(refusal + "\nThe program shows this mode, and opens in mode 0 until the file is mended.",
                           this);
        m_bModeRefusalTold = true;
        return;
    }
    m_bModeRefusalTold = false;
    // A mode the user chose is the user's even where the file lost it; the one the start takes
    // from the file is not.
    const bool saved = CConfigFile::WriteSettingsFile(kModeSettings, [this, chosen](CConfigFile& file) {
        if (chosen)
            file.TakeAsTyped();
        file.WriteInt("Mode", m_nMode);
    });
    CConfigFile names;
    m_ModeSaveFailure.Check(
        saved, "Acoustic settings file", names.GetSettingsFileName(kModeSettings),
        "The program shows this mode, and opens in the mode saved before at its next start.", this);
}

void CMainFrame::PostStartSetUp()
{
    // Painted whole before the rest runs.
    ShowWindow(SW_SHOWMAXIMIZED);
    UpdateWindow();
    WidenPaneColumn();
    FitSharedColumn();

    DefineImports();

    // The mode of the last run; 0 without one, and for a number that is no mode of this program
    // (the file is then set right by SetMode). A refused file gives 0 too, is left as it stands
    // and is told once the window is up.
    int mode = 0;
    CString modeRefusal;
    if (ReadAcousticModeFile(mode, modeRefusal) == CKeyedSettings::FILE_REFUSED)
        m_bModeRefusalTold = true;
    if (mode < 0 || mode > 6)
        mode = 0;
    SetMode(mode, false);

    if (CAcousticView* view = GetAcousticView())
    {
        view->SetMutex(&m_Lock);
        view->GetPlot().LoadSettings();
        if (CFrameWnd* parent = view->GetParentFrame())
            parent->SetWindowText(ModeTitle(m_nMode));
        view->SetStatusBar(&m_wndStatusBar);
        view->SetGridOnGrid(&m_GridOnGrid);
        view->SetNetwork(&m_Network);
        view->SetTransitFix(&m_TransitFix);
        view->SetBoxin(&m_Boxin);
        view->SetUsblCalibration(&m_UsblCalibration);
        view->Redraw();
    }

    if (m_bNetworkLoadFailed && !m_bNetworkProblemTold)
    {
        m_bNetworkProblemTold = true;
        ErrorMessage(m_strNetworkLoadProblem, nullptr, 0x300010);
    }
    if (!modeRefusal.IsEmpty())
        WarningMessage(modeRefusal + "\nThe program opens in mode 0.", this);
    // A calibration settings file that is no text is read as none: told, as damaged lines are.
    for (const CString* refusal : {&m_UsblCalibration.GetSettingsRefusal(), &m_Boxin.GetSettingsRefusal(),
                                   &m_SpeedOfSoundInWater.GetSettingsRefusal(), &m_TransitFix.GetSettingsRefusal(),
                                   &m_GridOnGrid.GetSettingsRefusal()})
        if (!refusal->IsEmpty())
            WarningMessage(*refusal, this);
}

void CMainFrame::DefineImports()
{
    static const char* const kBoxin[] = {"Vessel\nEasting", "Vessel\nNorthing", "Gyro\nHeading", "Water\nDepth",
                                         "Observed\nRange"};
    static const char* const kGridOnGrid[] = {"Easting\n(System A)", "Northing\n(System A)", "Easting\n(System B)",
                                              "Northing\n(System B)"};
    static const char* const kVelocity[] = {"Temperature", "Salinity", "Depth"};
    static const char* const kUsbl[] = {"Vessel\nEasting", "Vessel\nNorthing", "Gyro\nHeading", "USBL\nX",
                                        "USBL\nY",         "Usbl\nZ",          "Vessel\nPitch", "Vessel\nRoll",
                                        "ROV\nEasting",    "ROV\nNorthing"};
    struct Definition
    {
        CListCtrlImport* import;
        const char* name;
        const char* const* labels;
        size_t count;
    };
    const Definition definitions[] = {
        {&m_BoxinCsvImport, "Boxin CSV", kBoxin, std::size(kBoxin)},
        {&m_BoxinExcelImport, "Boxin EXCEL", kBoxin, std::size(kBoxin)},
        {&m_GridOnGridCsvImport, "Grid on Grid CSV", kGridOnGrid, std::size(kGridOnGrid)},
        {&m_GridOnGridExcelImport, "Grid On Grid EXCEL", kGridOnGrid, std::size(kGridOnGrid)},
        {&m_VelocityCsvImport, "Velocity Profile CSV", kVelocity, std::size(kVelocity)},
        {&m_VelocityExcelImport, "Velocity Profile EXCEL", kVelocity, std::size(kVelocity)},
        {&m_UsblCsvImport, "Usbl Calibration CSV", kUsbl, std::size(kUsbl)},
        {&m_UsblExcelImport, "Usbl Calibration EXCEL", kUsbl, std::size(kUsbl)},
    };
    for (const Definition& d : definitions)
    {
        // The user picks every column: a field never chosen is skipped, not guessed.
        d.import->m_UnsetFieldsSkipped = true;
        d.import->RemoveAll();
        for (size_t i = 0; i < d.count; ++i)
            d.import->AddField(d.labels[i]);
        d.import->LoadSettings(d.name);
    }
}

void CMainFrame::OnClose()
{
    if (GetYN("Are you sure you wish to exit program", nullptr, 0x300020) != 6)
        return;
    CFrameWndEx::OnClose();
}

void CMainFrame::OnContactDetails()
{
    DisplayCompanyContactDetails();
}
