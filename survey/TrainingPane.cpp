/*
 * Edits the training record that feeds a 3D simulator and shows it as a property grid: Training,
 * Networking, Navigation Output, Environment Output, Wind, Helicopter, and one group per training
 * vessel. The record's values are written into the grid when it is built, and each edit goes back
 * through OnPropertyChanged, which stores the value, saves the record and, for environment and
 * wind items, sends the new state. The waypoint-file, waypoint and route lists are filled from the
 * host's waypoint and route lists by UpdateComboBox after the grid is built, and a stored name
 * with no match there is cleared. Items are found by group and sub-item position (GroupItem), so
 * the order InitPropList adds them in is the order the GROUP_ and HELI_ numbers count.
 */
#include "survey/TrainingPane.h"

#include "features/DesignRouteList.h"
#include "features/GridWaypointList.h"
#include "foundation/WindowMessages.h"
#include "outside/communication/ComPortProperty.h"
#include "outside/panes/PropertyGridDualButton.h"
#include "outside/panes/PropertyGridInteger.h"
#include "outside/panes/PropertyGridItems.h"
#include "outside/panes/units/AngleDouble.h"
#include "platform/io/WinSock.h"
#include "platform/ui/Wnd.h"
#include "records/Training.h"

#include <cmath>
#include <cstdint>
#include <cstring>

IMPLEMENT_DYNAMIC(CTrainingPane, CSurveyPane)

BEGIN_MESSAGE_MAP(CTrainingPane, CSurveyPane)
ON_REGISTERED_MESSAGE(AFX_WM_PROPERTY_CHANGED, &CTrainingPane::OnPropertyChanged)
END_MESSAGE_MAP()

const char* const CTrainingPane::m_HelicopterModeTxt[HELICOPTER_MODE_COUNT] = {"Not Used", "Route", "Circle",
                                                                               "Hover"};
// As with the other text tables, a text's position is the value stored in the record: Entry turns
// the stored number into text and OptionPosition turns the chosen text back into the number.
const char* const CTrainingPane::m_TimeOfDayTxt[4] = {"Dawn", "Day", "Dusk", "Night"};
// The position chosen here is handed to the record's SetWindState.
const char* const CTrainingPane::m_WindStateTxt[6] = {
    "0-1 Calm", "2-3 Light Breeze", "4 Moderate Breeze", "5 Fresh Breeze", "6 Strong Breeze", "7-8 Gale"};
// Option 0 of every file, waypoint and route list, so a route's index in the host's list is its
// option position minus one.
const char CTrainingPane::NOT_SELECTED[] = "Not Selected";

namespace
{
const char kTitle[] = "Training";
const char kPortDescr[] = "Enter UDP Port Number";
const int kAngleDirection = 2; // degrees, shown as a full-circle bearing
// The object number each stop is sent for: entry 0 for the helicopter, entries 1 to 3 for vessels
// one to three.
const int kStopSentenceObjects[4] = {1, 10, 11, 12};

// Read-only text with data word 0, so an edit of it falls to the default case of
// OnPropertyChanged.
CMFCPropertyGridProperty* NewText(const char* name, const CString& value)
{
    auto* item = new CMFCPropertyGridProperty(name, COleVariant(value), nullptr, 0);
    item->AllowEdit(FALSE);
    return item;
}

// A list whose text is one of its options; fixed lists cannot be typed into.
CMFCPropertyGridProperty* NewList(const char* name, const CString& value, const char* const* options,
                                  int count, const char* descr, DWORD_PTR data, bool fixed)
{
    auto* item = new CMFCPropertyGridProperty(name, COleVariant(value), descr, data);
    for (int i = 0; i < count; ++i)
        item->AddOption(options[i], FALSE);
    // Only the file, waypoint and route lists are made fixed; the text-table lists stay typeable,
    // and a typed text that matches no option gives -1 in OptionPosition, which the handlers take
    // as no change.
    item->AllowEdit(fixed ? FALSE : TRUE);
    return item;
}

CMFCPropertyGridInteger* NewInteger(const char* name, int value, const char* descr, DWORD_PTR data, int min,
                                    int max)
{
    auto* item = new CMFCPropertyGridInteger(name, value, descr, data);
    // The spin range is 0 to 10000 for ports, 10 to 60 for fog density and 1 to 9999 for waves.
    item->EnableSpinControl(TRUE, min, max);
    return item;
}

// Locked read-only number with data word 0 that starts at 0.0; UpdateWaypoint later writes the
// chosen waypoint's values into it.
CMFCPropertyGridDouble* NewDisplay(const char* name, const char* format, const char* descr)
{
    auto* item = new CMFCPropertyGridDouble(name, 0.0, format, descr, 0);
    item->AllowEdit(FALSE);
    item->SetLock(true);
    return item;
}

CMFCPropertyGridDualButton* NewPlayControl(const char* descr, DWORD_PTR data)
{
    // Only "Play" shows at first; Play turns the first button into "Pause" and shows "Stop" while
    // the object runs.
    auto* item = new CMFCPropertyGridDualButton("", "Play", "Stop", descr, data);
    item->SetShowTwo(false);
    item->SetColourOne(CTrainingPane::PLAY_COLOUR);
    item->SetColourTwo(CTrainingPane::STOP_COLOUR);
    return item;
}

const char* Entry(const char* const* table, int count, int index)
{
    // An out-of-range stored number shows as empty text rather than reading past the table, e.g. a
    // time of day of 7 shows "".
    return index >= 0 && index < count ? table[index] : "";
}

CString Text(const CMFCPropertyGridProperty* item)
{
    return item->GetValue().ToText();
}

// The position of `text` among the item's options, compared exactly; -1 when none.
int OptionPosition(const CMFCPropertyGridProperty* item, const CString& text)
{
    // The first match wins, so with options "Not Selected", "A", "B", "B" the text "B" gives 2.
    for (int i = 0; i < item->GetOptionCount(); ++i)
        if (std::strcmp(item->GetOption(i), text) == 0)
            return i;
    return -1;
}

// A list's value set by the pane, not the user: not shown as modified.
void SetText(CMFCPropertyGridProperty* item, const CString& text)
{
    // The original value is set first so it equals the new value and the grid's modified marking
    // stays off.
    item->SetOriginalValue(COleVariant(text));
    item->SetValue(COleVariant(text));
}

void SetNumber(CMFCPropertyGridProperty* item, double value)
{
    // An item of another type, or null, which dynamic_cast passes on as null, is left as it is.
    if (auto* number = dynamic_cast<CMFCPropertyGridDouble*>(item))
        number->SetValue(value);
}

CString FileTitle(const CString& path)
{
    char drive[_MAX_DRIVE];
    char dir[_MAX_DIR];
    char fname[_MAX_FNAME];
    char ext[_MAX_EXT];
    // Only the file name without drive, folder and extension is kept: "C:\wp\Field.txt" gives
    // "Field"; a path that cannot be split gives empty text.
    if (_splitpath_s(path, drive, dir, fname, ext) != 0)
        return CString();
    return CString(fname);
}

CString IpText(uint32_t address)
{
    in_addr a{};
    // The stored address goes straight into s_addr, so it is taken as already in network byte
    // order; a failed conversion shows empty text.
    a.s_addr = address;
    char text[INET_ADDRSTRLEN] = {};
    if (inet_ntop(AF_INET, &a, text, sizeof text) == nullptr)
        return CString();
    return CString(text);
}
} // namespace

CTrainingPane::CTrainingPane() : CSurveyPane(2, LAYOUT_SIZE_AND_MOVE) {}

CTrainingPane::~CTrainingPane() = default;

int CTrainingPane::Create(CWnd* pParent, int nID, CTraining* pTraining, CGridWaypointList* pWaypoints,
                          CDesignRouteList* pRoutes)
{
    // The three pointers are set inside the callback CreatePane is given; InitPropList checks only
    // the training one for null.
    return CreatePane(pParent, nID, kTitle, [this, pTraining, pWaypoints, pRoutes] {
        m_pTraining = pTraining;
        m_pWaypoints = pWaypoints;
        m_pRoutes = pRoutes;
    });
}

int CTrainingPane::DensityShown(float density)
{
    // The record holds fog density as a fraction and the grid shows thousandths: 0.035 becomes 35;
    // OnPropertyChanged divides by 1000 on the way back.
    return static_cast<int>(std::lround(static_cast<double>(density) * 1000.0));
}

void CTrainingPane::InitPropList()
{
    if (m_wndPropList.GetSafeHwnd() == nullptr)
        return;
    BeginPropList();
    m_wndPropList.EnableDescriptionArea(TRUE);
    m_wndPropList.MarkModifiedProperties(TRUE, TRUE);
    // Without a record the grid keeps no groups, so GroupItem returns null and every later update
    // here does nothing.
    if (m_pTraining == nullptr)
        return;
    CTraining& t = *m_pTraining;

    // Groups must be added in this order; adding or moving a group or sub-item shifts every GROUP_
    // or HELI_ position after it.
    auto* training = new CMFCPropertyGridProperty("Training");
    training->AddSubItem(new CMFCPropertyGridBool(
        "Use", t.m_Use, "Set Training mode when output of data to 3D Simulator", DATA_USE));
    m_wndPropList.AddProperty(training);

    auto* network = new CMFCPropertyGridProperty("Networking");
    // Read-only information with data word 0; it is neither edited nor saved.
    network->AddSubItem(NewText("This Computer", t.m_ComputerName));
    network->AddSubItem(NewText("IP Address", IpText(t.m_IpAddress)));
    m_wndPropList.AddProperty(network);

    auto* navigation = new CMFCPropertyGridProperty("Navigation Output");
    navigation->AddSubItem(new CMFCPropertyComPortProperty(
        "Com Port", static_cast<unsigned short>(t.m_SerialPort), false, "Select Serial Port", DATA_COM_PORT));
    navigation->AddSubItem(
        NewInteger("UDP PORT", t.m_VesselPort, kPortDescr, DATA_NAVIGATION_PORT, 0, 10000));
    m_wndPropList.AddProperty(navigation);

    auto* environment = new CMFCPropertyGridProperty("Environment Output");
    environment->AddSubItem(NewInteger("UDP PORT", t.m_EnvironmentPort,
                                       "Enter UDP Port Number of send Environ", DATA_ENVIRONMENT_PORT, 0,
                                       10000));
    environment->AddSubItem(NewList("Time of Day", Entry(m_TimeOfDayTxt, 4, t.m_TimeOfDay), m_TimeOfDayTxt, 4,
                                    "Select the time of day", DATA_TIME_OF_DAY, false));
    environment->AddSubItem(new CMFCPropertyGridBool("Rain", t.m_Rain, "Turn Rain On and Off", DATA_RAIN));
    environment->AddSubItem(new CMFCPropertyGridBool("Fog", t.m_Fog, "Turn Fog On and Off", DATA_FOG));
    // Spin limits 10 to 60 stand for stored densities 0.010 to 0.060.
    auto* density =
        NewInteger("Density", DensityShown(t.m_FogDensity), "Density of Fog", DATA_DENSITY, 10, 60);
    density->SetUnitStr("%");
    environment->AddSubItem(density);
    m_wndPropList.AddProperty(environment);

    auto* wind = new CMFCPropertyGridProperty("Wind");
    wind->AddSubItem(NewList("Beaufort Scale", Entry(m_WindStateTxt, 6, t.m_WindState), m_WindStateTxt, 6,
                             "Select the wind state based on Beaufort Scale", DATA_BEAUFORT, false));
    wind->AddSubItem(new CMFCPropertyGridAngleDouble("Direction", t.m_WindDirection, kAngleDirection,
                                                     "Direction of the Wind", DATA_WIND_DIRECTION));
    wind->AddSubItem(new CMFCPropertyGridDouble("Wave Frequency", t.m_WaveFrequency, "%5.2lf",
                                                "Enter the Frequency of the wave", DATA_WAVE_FREQUENCY));
    wind->AddSubItem(new CMFCPropertyGridDouble("Wave Speed", t.m_WaveSpeed, "%5.2lf",
                                                "Enter the Speed of the wave", DATA_WAVE_SPEED));
    wind->AddSubItem(NewInteger("No of Waves", t.m_NumberOfWaves, "Enter the Speed of the wave",
                                DATA_NUMBER_OF_WAVES, 1, 9999));
    m_wndPropList.AddProperty(wind);

    auto* heli = new CMFCPropertyGridProperty("Helicopter");
    heli->AddSubItem(NewList("Mode", Entry(m_HelicopterModeTxt, HELICOPTER_MODE_COUNT, t.m_HelicopterMode),
                             m_HelicopterModeTxt, HELICOPTER_MODE_COUNT,
                             "Select the mode on how the helicopter flies", DATA_HELICOPTER_MODE, false));
    // These lists start without options; UpdateComboBox at the end of this method fills them and
    // sets their texts.
    heli->AddSubItem(NewList("Waypoint File", t.m_WaypointFileName, nullptr, 0, "Name of Waypoint File",
                             DATA_WAYPOINT_FILE, true));
    heli->AddSubItem(
        NewList("Waypoint ", t.m_WaypointName, nullptr, 0, "Name of Waypoint", DATA_WAYPOINT, true));
    heli->AddSubItem(NewDisplay("Easting", "%12.3lf",
                                "Enter the Easting of helicopter position for hover or centre of Circle"));
    heli->AddSubItem(NewDisplay("Northing", "%12.3lf",
                                "Enter the Northing of helicopter position for hover or centre of Circle"));
    heli->AddSubItem(NewDisplay("Height", "%7.2lfm", "Height of the Helicopter"));
    heli->AddSubItem(new CMFCPropertyGridDouble("Speed", t.m_HelicopterSpeed, "%5.2lfm/s",
                                                "Enter the speed of the helicopter", DATA_HELICOPTER_SPEED));
    heli->AddSubItem(NewDisplay("Radius", "%5.0lfm", "Enter the Radius of Circle helicopter to fly"));
    heli->AddSubItem(
        NewList("Route", t.m_HelicopterRouteName, nullptr, 0, "Name of Route", DATA_HELICOPTER_ROUTE, true));
    // The play control must stay the helicopter group's last sub-item: ShowHelicopterItems checks
    // for it to know the group is complete.
    heli->AddSubItem(NewPlayControl("Start / Stop Helicopter Simulation", DATA_HELICOPTER_PLAY));
    m_wndPropList.AddProperty(heli);

    static const char* const vesselGroups[TRAINING_VESSELS] = {"Vessel One", "Vessel Two", "Vessel Three"};
    static const char* const vesselPlay[TRAINING_VESSELS] = {"Start / Stop Vessel One Simulation",
                                                             "Start / Stop Vessel Two Simulation",
                                                             "Start / Stop Vessel Three Simulation"};
    // Each vessel group holds its route at sub-item 0 and its play control at 1; data words step
    // by 2 per vessel, so vessel three's route is DATA_VESSEL_ONE_ROUTE + 4 and OnPropertyChanged
    // gets back v = 2 by halving.
    for (int v = 0; v < TRAINING_VESSELS; ++v)
    {
        auto* group = new CMFCPropertyGridProperty(vesselGroups[v]);
        group->AddSubItem(NewList("Route", t.m_Vessels[v].RouteName, nullptr, 0, "Name of Route",
                                  DATA_VESSEL_ONE_ROUTE + 2 * v, true));
        group->AddSubItem(NewPlayControl(vesselPlay[v], DATA_VESSEL_ONE_PLAY + 2 * v));
        m_wndPropList.AddProperty(group);
    }
    // Visibility is set from the stored mode before the lists are filled.
    ShowHelicopterItems();
    UpdateComboBox();
}

CMFCPropertyGridProperty* CTrainingPane::GroupItem(int group, int item) const
{
    // Any group or sub-item position out of range gives null rather than failing.
    if (group < 0 || group >= m_wndPropList.GetPropertyCount())
        return nullptr;
    CMFCPropertyGridProperty* g = m_wndPropList.GetProperty(group);
    return g != nullptr && item >= 0 && item < g->GetSubItemsCount() ? g->GetSubItem(item) : nullptr;
}

void CTrainingPane::ShowHelicopterItems()
{
    // Finding the last sub-item proves the group is complete, so the other positions below are
    // used without their own null checks.
    if (m_pTraining == nullptr || GroupItem(GROUP_HELICOPTER, HELI_PLAY) == nullptr)
        return;
    const int mode = m_pTraining->m_HelicopterMode;
    // Circle and Hover show the items from the waypoint file through height; Circle also shows
    // speed and radius; Route shows only the route; Not Used hides all but the mode and play
    // control.
    const bool point = mode == HELICOPTER_CIRCLE || mode == HELICOPTER_HOVER;
    for (int i = HELI_WAYPOINT_FILE; i <= HELI_HEIGHT; ++i)
        GroupItem(GROUP_HELICOPTER, i)->Show(point ? TRUE : FALSE);
    GroupItem(GROUP_HELICOPTER, HELI_SPEED)->Show(mode == HELICOPTER_CIRCLE ? TRUE : FALSE);
    GroupItem(GROUP_HELICOPTER, HELI_RADIUS)->Show(mode == HELICOPTER_CIRCLE ? TRUE : FALSE);
    GroupItem(GROUP_HELICOPTER, HELI_ROUTE)->Show(mode == HELICOPTER_ROUTE ? TRUE : FALSE);
}

void CTrainingPane::UpdateComboBox()
{
    CMFCPropertyGridProperty* file = GroupItem(GROUP_HELICOPTER, HELI_WAYPOINT_FILE);
    if (m_pTraining == nullptr || file == nullptr)
        return;
    CTraining& t = *m_pTraining;

    // The options are rebuilt from scratch each time, so files added to or removed from the host's
    // list show up on the next call.
    file->RemoveAllOptions();
    file->AddOption(NOT_SELECTED, FALSE);
    int chosen = -1;
    for (INT_PTR i = 0; m_pWaypoints != nullptr && i < m_pWaypoints->GetSize(); ++i)
    {
        const CString title = FileTitle(m_pWaypoints->GetAt(i)->m_FilePath);
        file->AddOption(title, FALSE);
        if (chosen < 0 && !t.m_WaypointFileName.IsEmpty() && title == t.m_WaypointFileName)
            chosen = static_cast<int>(i);
    }
    // A stored file name that matches no file is cleared in the record and the list shows "Not
    // Selected"; the record is not saved here.
    if (chosen < 0)
    {
        t.m_WaypointFileName.Empty();
        SetText(file, NOT_SELECTED);
    }
    else
    {
        SetText(file, t.m_WaypointFileName);
    }

    // The waypoint list depends on the file name just checked, so it is rebuilt after it.
    UpdateWaypointComboBox();

    FillRouteList(GroupItem(GROUP_HELICOPTER, HELI_ROUTE), t.m_HelicopterRouteName, t.m_HelicopterRouteIndex);
    for (int v = 0; v < TRAINING_VESSELS; ++v)
        FillRouteList(GroupItem(GROUP_VESSEL_ONE + v, 0), t.m_Vessels[v].RouteName,
                      t.m_Vessels[v].RouteIndex);

    // Positions are written last, once the file and waypoint names have been checked against the
    // lists.
    UpdateWaypoint();
}

// The index is the route's position in the host's list: with routes "North", "South" and name
// "South", index is 1 and the option shown is 2; no match clears the name and sets index to -1.
void CTrainingPane::FillRouteList(CMFCPropertyGridProperty* item, CString& name, int32_t& index)
{
    if (item == nullptr)
        return;
    item->RemoveAllOptions();
    item->AddOption(NOT_SELECTED, FALSE);
    int match = -1;
    for (INT_PTR i = 0; m_pRoutes != nullptr && i < m_pRoutes->GetSize(); ++i)
    {
        const CString& title = m_pRoutes->GetAt(i)->m_Title;
        item->AddOption(title, FALSE);
        if (match < 0 && !name.IsEmpty() && title == name)
            match = static_cast<int>(i);
    }
    if (match < 0)
    {
        name.Empty();
        index = -1;
        SetText(item, NOT_SELECTED);
    }
    else
    {
        index = match;
        SetText(item, name);
    }
}

void CTrainingPane::UpdateWaypointComboBox()
{
    CMFCPropertyGridProperty* item = GroupItem(GROUP_HELICOPTER, HELI_WAYPOINT);
    if (m_pTraining == nullptr || item == nullptr)
        return;
    CTraining& t = *m_pTraining;
    item->RemoveAllOptions();
    item->AddOption(NOT_SELECTED, FALSE);
    bool found = false;
    const CGridWaypoint* file = nullptr;
    // Only the first file whose title matches the stored file name is searched; with no file name
    // the list keeps only "Not Selected".
    for (INT_PTR i = 0;
         m_pWaypoints != nullptr && !t.m_WaypointFileName.IsEmpty() && i < m_pWaypoints->GetSize(); ++i)
        if (FileTitle(m_pWaypoints->GetAt(i)->m_FilePath) == t.m_WaypointFileName)
        {
            file = m_pWaypoints->GetAt(i);
            break;
        }
    for (INT_PTR i = 0; file != nullptr && i < file->GetSize(); ++i)
    {
        const CString& name = file->GetAt(i).Name;
        item->AddOption(name, FALSE);
        found = found || (!t.m_WaypointName.IsEmpty() && name == t.m_WaypointName);
    }
    // A waypoint name that the chosen file does not hold is cleared in the record.
    if (!found)
        t.m_WaypointName.Empty();
    SetText(item, found ? t.m_WaypointName : CString(NOT_SELECTED));
}

void CTrainingPane::UpdateWaypoint()
{
    if (m_pTraining == nullptr || GroupItem(GROUP_HELICOPTER, HELI_RADIUS) == nullptr)
        return;
    const CTraining& t = *m_pTraining;
    // With no file or waypoint matched, easting, northing, height and radius all show 0.
    GridWaypointDef point{0.0, 0.0, 0.0, CString(), 0.0};
    for (INT_PTR i = 0; m_pWaypoints != nullptr && !t.m_WaypointName.IsEmpty() && i < m_pWaypoints->GetSize();
         ++i)
    {
        const CGridWaypoint* file = m_pWaypoints->GetAt(i);
        if (FileTitle(file->m_FilePath) != t.m_WaypointFileName)
            continue;
        for (INT_PTR p = 0; p < file->GetSize(); ++p)
            if (file->GetAt(p).Name == t.m_WaypointName)
            {
                point = file->GetAt(p);
                break;
            }
        // The search stops at the first file with a matching title, whether the waypoint was found
        // in it or not.
        break;
    }
    SetNumber(GroupItem(GROUP_HELICOPTER, HELI_EASTING), point.Easting);
    SetNumber(GroupItem(GROUP_HELICOPTER, HELI_NORTHING), point.Northing);
    SetNumber(GroupItem(GROUP_HELICOPTER, HELI_HEIGHT), point.Height);
    SetNumber(GroupItem(GROUP_HELICOPTER, HELI_RADIUS), point.Radius);
}

void CTrainingPane::AdjustLayout()
{
    // No layout is done without a window or while the main window is minimised.
    if (GetSafeHwnd() == nullptr)
        return;
    CWnd* main = AfxGetMainCWnd();
    if (main != nullptr && main->IsIconic())
        return;
    CSurveyPane::AdjustLayout();
}

void CTrainingPane::TakeRoute(CMFCPropertyGridProperty* item, CString& name, int32_t& index)
{
    name.Empty();
    index = -1;
    const CString text = Text(item);
    // Position 0 ("Not Selected") or -1 (typed text) leaves the route cleared; position 3 takes
    // route index 2, matching FillRouteList.
    const int position = OptionPosition(item, text);
    if (position > 0)
    {
        name = text;
        index = position - 1;
    }
}

void CTrainingPane::Play(CMFCPropertyGridProperty* item, int32_t& runState, double& runClock, int object)
{
    auto* control = dynamic_cast<CMFCPropertyGridDualButton*>(item);
    if (control == nullptr)
        return;
    // Button 2 is Stop: the object goes to stopped, a stop is sent for its object number, and the
    // control shows only "Play" again.
    if (control->GetPressedButton() == 2)
    {
        runState = RUN_STOPPED;
        m_pTraining->SendStop(object);
        control->SetNameOne("Play");
        control->SetColourOne(PLAY_COLOUR);
        control->SetShowTwo(false);
        return;
    }
    // Button 1 toggles: running becomes paused with no stop sent; stopped or paused becomes
    // running. Any other pressed value is ignored.
    if (control->GetPressedButton() != 1)
        return;
    if (runState == RUN_RUNNING)
    {
        runState = RUN_PAUSED;
        control->SetNameOne("Play");
        control->SetColourOne(PLAY_COLOUR);
        control->SetShowTwo(false);
        return;
    }
    // Only a start from stopped sets the run clock back to 0; a resume from pause keeps it.
    if (runState == RUN_STOPPED)
        runClock = 0.0;
    runState = RUN_RUNNING;
    control->SetNameOne("Pause");
    control->SetColourOne(PAUSE_COLOUR);
    control->SetShowTwo(true);
}

LRESULT CTrainingPane::OnPropertyChanged(WPARAM, LPARAM lParam)
{
    // lParam carries the changed item; its data word picks the handler, and items with data word 0
    // fall through to the default.
    auto* item = reinterpret_cast<CMFCPropertyGridProperty*>(lParam);
    if (item == nullptr || m_pTraining == nullptr)
        return 0;
    CTraining& t = *m_pTraining;
    const COleVariant& value = item->GetValue();
    const int data = static_cast<int>(item->GetData());
    switch (data)
    {
    case DATA_USE: {
        // The new state is saved first, then the main window is told with wParam 1 for on or 0 for
        // off.
        t.m_Use = value.boolVal != 0;
        SaveTraining();
        if (CWnd* main = AfxGetMainCWnd())
            main->PostMessage(UM_TRAINING, t.m_Use ? 1 : 0, 0);
        break;
    }
    case DATA_COM_PORT:
        // An item of another type keeps the stored port, yet the record is still saved.
        if (auto* port = dynamic_cast<CMFCPropertyComPortProperty*>(item))
            t.m_SerialPort = port->GetPort();
        SaveTraining();
        break;
    case DATA_NAVIGATION_PORT:
        t.m_VesselPort = static_cast<int32_t>(value.lVal);
        if (t.m_NavigationSender.IsOpen())
            t.m_NavigationSender.Close();
        // Port 0 is bound too, to a local port the system picks: closing the sender for it would
        // lose every later stop sentence until the program started again.
        if (t.m_pSenderOwner != nullptr)
            t.m_NavigationSender.Open(static_cast<unsigned short>(t.m_VesselPort), t.m_pSenderOwner);
        SaveTraining();
        break;
    case DATA_ENVIRONMENT_PORT:
        t.m_EnvironmentPort = static_cast<int32_t>(value.lVal);
        SaveTraining();
        break;
    case DATA_TIME_OF_DAY: {
        // A typed text that is no option keeps the stored time of day, but the record is still
        // saved and the environment sent.
        const int position = OptionPosition(item, Text(item));
        if (position >= 0)
            t.m_TimeOfDay = position;
        SaveTraining();
        t.SendEnvironment();
        break;
    }
    case DATA_RAIN:
    case DATA_FOG:
        (data == DATA_RAIN ? t.m_Rain : t.m_Fog) = value.boolVal != 0;
        SaveTraining();
        t.SendEnvironment();
        break;
    case DATA_DENSITY:
        // Spin value back to the stored fraction: 35 becomes 0.035.
        t.m_FogDensity = static_cast<float>(static_cast<int16_t>(value.lVal)) / 1000.0f;
        SaveTraining();
        t.SendEnvironment();
        break;
    case DATA_BEAUFORT: {
        // A chosen state goes to SetWindState; typed text that matches no option resends the
        // current wind and environment unchanged.
        const int position = OptionPosition(item, Text(item));
        if (position >= 0)
            t.SetWindState(position);
        else
        {
            t.SendWind();
            t.SendEnvironment();
        }
        break;
    }
    case DATA_WIND_DIRECTION:
        t.m_WindDirection = static_cast<float>(value.dblVal);
        SaveTraining();
        t.SendWind();
        break;
    case DATA_WAVE_FREQUENCY:
    case DATA_WAVE_SPEED:
        (data == DATA_WAVE_FREQUENCY ? t.m_WaveFrequency : t.m_WaveSpeed) = static_cast<float>(value.dblVal);
        SaveTraining();
        t.SendEnvironment();
        break;
    case DATA_NUMBER_OF_WAVES:
        t.m_NumberOfWaves = static_cast<int32_t>(value.lVal);
        SaveTraining();
        t.SendEnvironment();
        break;
    case DATA_HELICOPTER_MODE: {
        const int position = OptionPosition(item, Text(item));
        if (position >= 0)
            t.m_HelicopterMode = position;
        SaveTraining();
        // The mode decides which helicopter items are shown.
        ShowHelicopterItems();
        break;
    }
    case DATA_WAYPOINT_FILE:
    case DATA_WAYPOINT: {
        // The name is cleared and set only for a real option (position above 0), so "Not Selected"
        // or typed text leaves it empty.
        CString& name = data == DATA_WAYPOINT_FILE ? t.m_WaypointFileName : t.m_WaypointName;
        name.Empty();
        if (OptionPosition(item, Text(item)) > 0)
            name = Text(item);
        // A new file rebuilds the waypoint list, which clears a waypoint name the new file lacks,
        // before the positions are refreshed.
        if (data == DATA_WAYPOINT_FILE)
            UpdateWaypointComboBox();
        UpdateWaypoint();
        SaveTraining();
        break;
    }
    case DATA_HELICOPTER_SPEED:
        t.m_HelicopterSpeed = value.dblVal;
        SaveTraining();
        break;
    case DATA_HELICOPTER_ROUTE:
        TakeRoute(item, t.m_HelicopterRouteName, t.m_HelicopterRouteIndex);
        SaveTraining();
        break;
    case DATA_VESSEL_ONE_ROUTE:
    case DATA_VESSEL_TWO_ROUTE:
    case DATA_VESSEL_THREE_ROUTE: {
        // Route data words step by 2 from vessel one's, so halving the difference gives the
        // vessel's index.
        TrainingVesselDef& vessel = t.m_Vessels[(data - DATA_VESSEL_ONE_ROUTE) / 2];
        TakeRoute(item, vessel.RouteName, vessel.RouteIndex);
        SaveTraining();
        break;
    }
    case DATA_HELICOPTER_PLAY:
        // Run state and clock change only in the record; nothing is saved for play or stop.
        Play(item, t.m_HelicopterRunState, t.m_HelicopterRunClock, kStopSentenceObjects[0]);
        break;
    case DATA_VESSEL_ONE_PLAY:
    case DATA_VESSEL_TWO_PLAY:
    case DATA_VESSEL_THREE_PLAY: {
        const int v = (data - DATA_VESSEL_ONE_PLAY) / 2;
        Play(item, t.m_Vessels[v].RunState, t.m_Vessels[v].RunClock, kStopSentenceObjects[v + 1]);
        break;
    }
    default:
        break;
    }
    return 0;
}

void CTrainingPane::SaveTraining()
{
    // The record keeps every edit whatever the files take: the simulator is fed from it.
    CString failed;
    // SaveSettings fills `failed` with what could not be written; m_SaveFailure decides from it
    // whether to report.
    const bool saved = m_pTraining->SaveSettings(&failed);
    m_SaveFailure.Check(saved, "Settings file", failed, kSaveFailureKeptChange, this);
}
