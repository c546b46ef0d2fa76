#include "marevo/MainFrame.h"

#include "foundation/ConfigFile.h"
#include "foundation/DateTime.h"
#include "foundation/KeyedSettings.h"
#include "foundation/SaveFailure.h"
#include "foundation/WindowMessages.h"
#include "tidedata/TideFileReader.h"
#include "tidedata/TideSettingsLines.h"
#include "marevo/ChartAreaView.h"
#include "marevo/MarevoResources.h"
#include "outside/company/Company.h"
#include "outside/input/InputYear.h"
#include "outside/notifex/Notifex.h"
#include "outside/tide/TidalDiamondComputation.h"
#include "outside/tide/TidalListingDlg.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/WinAppEx.h"

#include <QDockWidget>
#include <QMainWindow>

#include <algorithm>
#include <climits>

IMPLEMENT_DYNCREATE(CMainFrame, CFrameWndEx)

BEGIN_MESSAGE_MAP(CMainFrame, CFrameWndEx)
ON_WM_CREATE()
ON_WM_CLOSE()
ON_COMMAND(ID_MAREVO_SET_YEAR, &CMainFrame::OnSetYear)
ON_COMMAND_RANGE(ID_MAREVO_TIDAL_PORT, ID_MAREVO_TIDAL_PORT, &CMainFrame::OnTogglePane)
ON_UPDATE_COMMAND_UI_RANGE(ID_MAREVO_TIDAL_PORT, ID_MAREVO_TIDAL_PORT, &CMainFrame::OnUpdateTogglePane)
ON_COMMAND_RANGE(ID_MAREVO_MOON_DATA, ID_MAREVO_HARMONIC_CONSTANTS, &CMainFrame::OnTogglePane)
ON_UPDATE_COMMAND_UI_RANGE(ID_MAREVO_MOON_DATA, ID_MAREVO_HARMONIC_CONSTANTS, &CMainFrame::OnUpdateTogglePane)
ON_COMMAND_RANGE(ID_MAREVO_TURNING_POINTS, ID_MAREVO_TURNING_POINTS, &CMainFrame::OnTogglePane)
ON_UPDATE_COMMAND_UI_RANGE(ID_MAREVO_TURNING_POINTS, ID_MAREVO_TURNING_POINTS,
                           &CMainFrame::OnUpdateTogglePane)
ON_COMMAND_RANGE(ID_MAREVO_TIDE_CURVE, ID_MAREVO_TIDE_CURVE, &CMainFrame::OnTogglePane)
ON_UPDATE_COMMAND_UI_RANGE(ID_MAREVO_TIDE_CURVE, ID_MAREVO_TIDE_CURVE, &CMainFrame::OnUpdateNeedsFactors)
ON_COMMAND_RANGE(ID_MAREVO_TIDAL_DIAMONDS, ID_MAREVO_TIDAL_DIAMONDS, &CMainFrame::OnTogglePane)
ON_UPDATE_COMMAND_UI_RANGE(ID_MAREVO_TIDAL_DIAMONDS, ID_MAREVO_TIDAL_DIAMONDS,
                           &CMainFrame::OnUpdateNeedsFactors)
ON_COMMAND(ID_MAREVO_PRINT_TIDE_TABLE, &CMainFrame::OnPrintTideTable)
ON_UPDATE_COMMAND_UI(ID_MAREVO_PRINT_TIDE_TABLE, &CMainFrame::OnUpdatePrintTideTable)
ON_COMMAND(ID_MAREVO_DIAMOND_COMPUTATION, &CMainFrame::OnDiamondComputation)
ON_COMMAND(ID_MAREVO_TIDAL_LISTING, &CMainFrame::OnTidalListing)
ON_COMMAND(ID_MAREVO_DAY_MODE, &CMainFrame::OnDayMode)
ON_COMMAND(ID_MAREVO_NIGHT_MODE, &CMainFrame::OnNightMode)
ON_UPDATE_COMMAND_UI(ID_MAREVO_DAY_MODE, &CMainFrame::OnUpdateDayMode)
ON_UPDATE_COMMAND_UI(ID_MAREVO_NIGHT_MODE, &CMainFrame::OnUpdateNightMode)
ON_UPDATE_COMMAND_UI(ID_VIEW_STATUS_BAR, &CMainFrame::OnUpdateStatusBar)
ON_COMMAND(ID_MAREVO_CONTACT_DETAILS, &CMainFrame::OnContactDetails)
ON_REGISTERED_MESSAGE(UM_NP159_TIDE_CURVE, &CMainFrame::OnTideCurve)
END_MESSAGE_MAP()

namespace
{
constexpr DWORD kMenuBarStyle = 0x50402808;
const char* const kDefaultChart = "5058";
const char* const kPortSettings = "Marevo";
} // namespace

CMainFrame::CMainFrame()
{
    ReadDiamondSettings();
    ReadCoTidalChartSettings();

    DateTimeDef now;
    GetLocalDateTime(now);
    m_NP159.Load(now.nYear);
    m_NP159.ReadSettings();
    ReadPortSettings();
    m_TidalDiamond.Load();
    const bool turningPoints = m_StandardPortList.Load(m_NP159.m_nYear);
    m_TidalDiamond.Link(m_StandardPortList);

    // The start's one message: the year's missing data, then every file that did not read
    // whole, the data files before the settings.
    NoteMissingData(turningPoints);
    m_Notice.AddProblems(m_NP159.GetLoadProblems());
    m_Notice.AddProblems(m_StandardPortList.GetLoadProblems());
    m_Notice.AddProblems(m_TidalDiamond.GetLoadProblems());
    m_Notice.AddProblems(m_CoTidalChart.GetLoadProblems());
    m_Notice.AddProblems(m_TimeZone.GetLoadProblems());
    m_Notice.AddProblems(m_Clearance.GetLoadProblems());
    m_Notice.AddProblems(m_SettingsProblems);
}

CMainFrame::~CMainFrame() = default;

CMainFrame::PORT_READ CMainFrame::ReadPortFile(int& index, std::vector<TideLoadProblem>& problems) const
{
    const CString path = CConfigFile().GetSettingsFileName(kPortSettings);
    int value = -1;
    bool took = false;
    int line = 0;
    CString refusal;
    CStringArray lost;
    const CKeyedSettings::FILE_READ read = CKeyedSettings::ReadFile(
        path,
        [&](CKeyedSettings& in) {
            took = in.Integer("Port Index", 0, INT_MAX, value);
            line = in.GetLinesRead();
        },
        refusal, &lost);
    // The port index's own loss is told in the frame's words below; lines no read took, here.
    for (INT_PTR i = 0; i < lost.GetSize(); ++i)
        if (lost[i].Find("\"Port Index\"") < 0)
            AddSettingsSentence(problems, path, lost[i]);
    if (read == CKeyedSettings::FILE_ABSENT)
        return PORT_NOT_CHOSEN;
    if (read == CKeyedSettings::FILE_REFUSED)
    {
        AddTideLoadProblem(problems, path, 0, refusal + " The file is left as it stands.");
        return PORT_REFUSED;
    }
    if (!took)
    {
        if (line == 0)
            AddTideLoadProblem(problems, path, 0, "no line holds \"Port Index\"");
        else
            AddTideLoadProblem(problems, path, line, "the port index is not a number from 0 up", true);
        return PORT_NOT_CHOSEN;
    }
    index = value;
    return PORT_CHOSEN;
}

void CMainFrame::ReadPortSettings()
{
    // Each choice is written to "Marevo"; "NP159", read before, holds the choice of older runs
    // and stays in force until a choice is made here.
    int index = -1;
    if (ReadPortFile(index, m_SettingsProblems) != PORT_CHOSEN)
        return;
    const INT_PTR ports = m_NP159.m_pPorts->GetSize();
    if (ports > 0 && index >= ports)
    {
        CString reason;
        reason.Format("port %d is not one of the year's %d ports", index, static_cast<int>(ports));
        AddTideLoadProblem(m_SettingsProblems, CConfigFile().GetSettingsFileName(kPortSettings), 1, reason,
                           true);
        return;
    }
    m_NP159.m_nCurrentPort = index;
}

void CMainFrame::ReadDiamondSettings()
{
    m_TidalDiamond.m_nDisplayValue = 3;
    m_TidalDiamond.m_bDisplayFlag = false;
    m_TidalDiamond.m_dDisplayValue = -1.0;
    m_TidalDiamond.m_nDisplayIndex = -1;
    const auto read =
        CTideSettingsLines::ReadFile("TidalDiamond", m_SettingsProblems, [&](CTideSettingsLines& lines) {
            int value = 0;
            m_TidalDiamond.m_nDisplayValue = 0;
            if (lines.NextInt("Display", &value))
            {
                // The value is kept in a byte: a larger one is a damaged line, not a wrapped value.
                if (value >= 0 && value <= 255)
                    m_TidalDiamond.m_nDisplayValue = value;
                else
                    lines.Report("the value is not 0 to 255");
            }
            int flag = 0;
            m_TidalDiamond.m_bDisplayFlag = lines.NextInt("Show Rates", &flag) && flag != 0;
        });
    // A refused file is as none.
    if (read == CKeyedSettings::FILE_REFUSED)
    {
        m_TidalDiamond.m_nDisplayValue = 3;
        m_TidalDiamond.m_bDisplayFlag = false;
    }
}

void CMainFrame::ReadCoTidalChartSettings()
{
    CString name = kDefaultChart;
    m_nCoTidalChartValue = 1;
    const auto read =
        CTideSettingsLines::ReadFile("CoTidalChart", m_SettingsProblems, [&](CTideSettingsLines& lines) {
            CString text;
            if (lines.NextText("Chart", &text))
            {
                text.Trim();
                // The name is a file of the tide data folder: one that reaches out of the folder
                // is refused rather than opened.
                if (text.FindOneOf("\\/:") >= 0 || text == "." || text == "..")
                    lines.Report("the chart's name is not a file name");
                else
                    name = text;
            }
            int value = 1;
            m_nCoTidalChartValue = lines.NextInt("In Use", &value) ? value : 1;
        });
    // A refused file is as none.
    if (read == CKeyedSettings::FILE_REFUSED)
    {
        name = kDefaultChart;
        m_nCoTidalChartValue = 1;
    }
    m_CoTidalChart.Load(name);
}

void CMainFrame::NoteMissingData(bool turningPoints)
{
    // Without a year's data the panes stay empty and their commands disabled: said rather than
    // left for the user to wonder at, with the file that was looked for.
    const CString folder = m_NP159.GetFolder();
    const int year = m_NP159.m_nYear;
    const auto note = [this, &folder, year](const char* what, const CString& path) {
        CString line;
        if (folder.IsEmpty())
            line.Format("No %s for %d (no tide data folder \"Tides\" was found in the data folder)", what, year);
        else
            line.Format("No %s for %d (looked for %s)", what, year, path.GetString());
        m_Notice.AddLine(line);
    };
    if (m_NP159.m_TidalFactors.IsEmpty())
        note("tidal data", CTideFileReader::MakeYearlyFileName(folder, "TAF", year));
    if (m_NP159.m_pPorts->IsEmpty())
        note("standard ports", CTideFileReader::MakeYearlyFileName(folder, "Part3", year));
    if (!turningPoints)
        note("turning-point data", CStandardPortList::MakeDataFileName(folder, year));
}

void CMainFrame::TellLoadProblems()
{
    if (m_Notice.IsEmpty())
        return;
    const CString text = m_Notice.GetText();
    m_Notice.Clear();
    WarningMessage(text, this, 0x300030);
}

int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CFrameWndEx::OnCreate(lpCreateStruct) == -1)
        return -1;
    RegisterMarevoResources();

    CMFCVisualManager::SetDefaultManager(RUNTIME_CLASS(CMFCVisualManagerOffice2007));
    CMFCVisualManagerOffice2007::SetStyle(CMFCVisualManagerOffice2007::Office2007_ObsidianBlack);

    if (!m_wndMenuBar.Create(this, kMenuBarStyle, AFX_IDW_MENUBAR))
        return -1;
    m_wndMenuBar.SetPaneStyle(m_wndMenuBar.GetPaneStyle() | CBRS_SIZE_DYNAMIC | CBRS_TOOLTIPS | CBRS_FLYBY);
    m_wndMenuBar.EnableDocking(CBRS_ALIGN_ANY);
    EnableDocking(CBRS_ALIGN_ANY);
    DockPane(&m_wndMenuBar);
    CDockingManager::SetDockingMode(DT_SMART);
    EnableAutoHidePanes(CBRS_ALIGN_ANY);

    // (pane, its creation, the side it docks on). The port's numbers and the moon's and the
    // factors' tables sit at the left, the curve with the tables of the standard ports at the
    // right, the chart view between them.
    struct PaneDef
    {
        CDockablePane* pane;
        BOOL made;
        UINT side;
    };
    CNP159* data = &m_NP159;
    const int year = m_NP159.m_nYear;
    const PaneDef panes[] = {
        {&m_wndTidePortPane,
         m_wndTidePortPane.Create(this, ID_MAREVO_TIDAL_PORT, data, &m_StandardPortList, &m_TimeZone,
                                  &m_Clearance, &m_CoTidalChart),
         AFX_IDW_DOCKBAR_LEFT},
        {&m_wndMoonPane, m_wndMoonPane.Create(this, ID_MAREVO_MOON_DATA, &data->m_MoonPhases, year),
         AFX_IDW_DOCKBAR_LEFT},
        {&m_wndHarmonicConstantsPane,
         m_wndHarmonicConstantsPane.Create(this, ID_MAREVO_HARMONIC_CONSTANTS, &data->m_TidalFactors, year),
         AFX_IDW_DOCKBAR_LEFT},
        {&m_wndTurningPointPane,
         m_wndTurningPointPane.Create(this, ID_MAREVO_TURNING_POINTS, &m_StandardPortList, year),
         AFX_IDW_DOCKBAR_RIGHT},
        {&m_wndTidalDiamondPane,
         m_wndTidalDiamondPane.Create(this, ID_MAREVO_TIDAL_DIAMONDS, &m_TidalDiamond),
         AFX_IDW_DOCKBAR_RIGHT},
        {&m_wndTideCurvePane,
         m_wndTideCurvePane.Create(this, ID_MAREVO_TIDE_CURVE, data, &m_StandardPortList, &m_TimeZone,
                                   &m_Clearance),
         AFX_IDW_DOCKBAR_RIGHT},
    };
    for (const PaneDef& def : panes)
    {
        if (!def.made)
            continue;
        def.pane->EnableDocking(CBRS_ALIGN_ANY);
        DockPane(def.pane, def.side);
        // A first start shows every pane; later starts keep the user's layout.
        if (CDockablePane::GetStoredVisibility(static_cast<UINT>(def.pane->GetDlgCtrlID())) == -1)
            def.pane->ShowPane(TRUE, FALSE, FALSE);
    }
    ArrangePanes();
    // The port pane opens on the port the curve shows.
    if (m_wndTidePortPane.GetSafeHwnd())
        m_wndTidePortPane.SetPortIndex(CurrentPortIndex());
    return 0;
}

void CMainFrame::ArrangePanes()
{
    QMainWindow* window = GetMainWindow();
    QDockWidget* port = m_wndTidePortPane.GetDockWidget();
    QDockWidget* curve = m_wndTideCurvePane.GetDockWidget();
    QDockWidget* points = m_wndTurningPointPane.GetDockWidget();
    QDockWidget* diamonds = m_wndTidalDiamondPane.GetDockWidget();
    if (!window || !port || !curve || !points || !diamonds)
        return;
    // The curve heads its column, above the tables it is read with; both columns start wide
    // enough for their tables' columns rather than the panes' first 200 pixels.
    window->splitDockWidget(curve, points, Qt::Vertical);
    window->splitDockWidget(points, diamonds, Qt::Vertical);
    constexpr int kLeftWidth = 380;
    constexpr int kRightWidth = 520;
    constexpr int kViewRoom = 300;
    if (window->width() < kLeftWidth + kRightWidth + kViewRoom)
        window->resize(kLeftWidth + kRightWidth + kViewRoom, std::max(window->height(), 860));
    window->resizeDocks({port, curve}, {kLeftWidth, kRightWidth}, Qt::Horizontal);
    window->resizeDocks({curve, points, diamonds}, {360, 260, 240}, Qt::Vertical);
    // The port's grid is read whole, its co-tidal values and clearance below the constants;
    // the moon's and the factors' year-long lists scroll whatever room they get.
    QDockWidget* moon = m_wndMoonPane.GetDockWidget();
    QDockWidget* factors = m_wndHarmonicConstantsPane.GetDockWidget();
    if (moon && factors)
        window->resizeDocks({port, moon, factors}, {620, 150, 150}, Qt::Vertical);
}

CDockablePane* CMainFrame::GetPaneOfId(UINT nID)
{
    CDockablePane* const panes[] = {&m_wndTidePortPane,          &m_wndTidalDiamondPane, &m_wndMoonPane,
                                    &m_wndHarmonicConstantsPane, &m_wndTurningPointPane, &m_wndTideCurvePane};
    for (CDockablePane* pane : panes)
        if (pane->GetSafeHwnd() && static_cast<UINT>(pane->GetDlgCtrlID()) == nID)
            return pane;
    return nullptr;
}

bool CMainFrame::IsPaneShown(CDockablePane& pane) const
{
    return pane.GetSafeHwnd() && pane.IsVisible() && (pane.GetStyle() & WS_VISIBLE);
}

void CMainFrame::OnTogglePane(UINT nID)
{
    if (CDockablePane* pane = GetPaneOfId(nID))
        pane->ShowPane(IsPaneShown(*pane) ? FALSE : TRUE, FALSE, TRUE);
}

void CMainFrame::OnUpdateTogglePane(CCmdUI* pCmdUI)
{
    CDockablePane* pane = GetPaneOfId(pCmdUI->m_nID);
    pCmdUI->Enable(pane != nullptr);
    pCmdUI->SetCheck(pane && IsPaneShown(*pane) ? 1 : 0);
}

void CMainFrame::OnUpdateNeedsFactors(CCmdUI* pCmdUI)
{
    if (m_NP159.m_TidalFactors.IsEmpty())
    {
        pCmdUI->Enable(FALSE);
        pCmdUI->SetCheck(0);
        return;
    }
    OnUpdateTogglePane(pCmdUI);
}

int CMainFrame::CurrentPortIndex() const
{
    const CArray<CTidalPort*>& ports = *m_NP159.m_pPorts;
    if (ports.IsEmpty())
        return -1;
    // The data set takes an index outside its list as its first port.
    const int index = m_NP159.m_nCurrentPort;
    return index < 0 || index >= ports.GetSize() ? 0 : index;
}

const CStandardPort* CMainFrame::CurrentStandardPort() const
{
    const int index = CurrentPortIndex();
    return index < 0 ? nullptr : m_StandardPortList.FindNumber(m_NP159.m_pPorts->GetAt(index)->m_strNumber);
}

void CMainFrame::OnPrintTideTable()
{
    m_wndTidePortPane.Print();
}

void CMainFrame::OnUpdatePrintTideTable(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(CurrentStandardPort() != nullptr);
}

void CMainFrame::OnSetYear()
{
    CInputYear dialog(this, m_NP159.m_nYear);
    if (dialog.DoModal() != IDOK)
        return;
    const int year = dialog.m_nYear;
    m_NP159.Load(year);
    m_wndMoonPane.SetYear(year);
    m_wndHarmonicConstantsPane.SetYear(year);
    m_wndTidePortPane.InitPropList();
    const bool turningPoints = m_StandardPortList.Load(year);
    m_TidalDiamond.Link(m_StandardPortList);
    m_wndTurningPointPane.SetYear(year);
    // The diamonds' links and the curve follow the new year's ports.
    m_wndTidalDiamondPane.Refresh();
    if (m_wndTideCurvePane.GetSafeHwnd())
        m_wndTideCurvePane.SetPortIndex(m_NP159.m_nCurrentPort);

    m_Notice.Clear();
    NoteMissingData(turningPoints);
    m_Notice.AddProblems(m_NP159.GetLoadProblems());
    m_Notice.AddProblems(m_StandardPortList.GetLoadProblems());
    TellLoadProblems();
}

void CMainFrame::OnDiamondComputation()
{
    CTidalDiamondComputation dialog(this, &m_NP159, &m_TidalDiamond, &m_StandardPortList);
    dialog.DoModal();
}

void CMainFrame::OnTidalListing()
{
    CTidalListingDlg dialog(this, &m_NP159);
    dialog.DoModal();
}

void CMainFrame::SetNightMode(bool night)
{
    // The curve keeps its own colours.
    m_wndTidePortPane.SetNightMode(night);
    m_wndMoonPane.SetNightMode(night);
    m_wndHarmonicConstantsPane.SetNightMode(night);
    m_wndTidalDiamondPane.SetNightMode(night);
    m_wndTurningPointPane.SetNightMode(night);
    if (auto* view = dynamic_cast<CChartAreaView*>(GetActiveView()))
        view->SetNightMode(night);
}

void CMainFrame::OnDayMode()
{
    SetNightMode(false);
}

void CMainFrame::OnNightMode()
{
    SetNightMode(true);
}

void CMainFrame::OnUpdateDayMode(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_wndTidePortPane.GetNightMode() ? 0 : 1);
}

void CMainFrame::OnUpdateNightMode(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_wndTidePortPane.GetNightMode() ? 1 : 0);
}

void CMainFrame::OnUpdateStatusBar(CCmdUI* pCmdUI)
{
    // The frame has no status bar to show or hide.
    pCmdUI->Enable(FALSE);
}

void CMainFrame::OnContactDetails()
{
    DisplayCompanyContactDetails();
}

void CMainFrame::ShowCurvePane()
{
    if (m_wndTideCurvePane.GetSafeHwnd() && !IsPaneShown(m_wndTideCurvePane))
        OnTogglePane(ID_MAREVO_TIDE_CURVE);
}

LRESULT CMainFrame::OnTideCurve(WPARAM, LPARAM lParam)
{
    if (lParam == -1)
    {
        if (m_wndTideCurvePane.GetSafeHwnd())
            m_wndTideCurvePane.Invalidate(TRUE);
        ShowCurvePane();
        return 0;
    }
    // The data set would take an index outside its ports as its first port while the settings
    // kept the index: such an index changes nothing.
    if (lParam < 0 || lParam >= static_cast<LPARAM>(m_NP159.m_pPorts->GetSize()))
        return 0;
    const int index = static_cast<int>(lParam);
    m_wndTidePortPane.SetPortIndex(index);
    m_wndTideCurvePane.SetPortIndex(index);
    // A file the start refused is left for the user to mend; the choice holds for this run.
    int saved = -1;
    std::vector<TideLoadProblem> told;
    if (ReadPortFile(saved, told) != PORT_REFUSED &&
        !CConfigFile::WriteSettingsFile(kPortSettings, [index](CConfigFile& file) {
            // The port the user chose, even one the file lost.
            file.TakeAsTyped();
            file.WriteInt("Port Index", index);
        }))
        TellSaveFailure("The port settings file", CConfigFile().GetSettingsFileName(kPortSettings),
                        "The chosen port holds for this run only.", this);
    ShowCurvePane();
    return 0;
}

void CMainFrame::OnClose()
{
    if (GetYN("Are you sure you wish to exit program", nullptr, 0x300020) != 6)
        return;
    CFrameWndEx::OnClose();
}
