/*
 * Shows and edits one observation of the network in a property grid, picked by "From" and "To"
 * station indices that are kept in a settings file. Create stores the frame, network and save
 * guard, loads and clamps the indices, then builds the grid. InitPropList keeps pointers to the
 * "Range" and "Bearing" groups, and UpdateValues uses them to show, hide and refill each group's
 * five items by position. OnPropertyChanged receives every edit: a From/To pick saves the
 * settings, and any other edit goes into the network through StoreObservation, saves the network
 * file and clears the adjustment result. The frame hears of changes through posted
 * UM_UPDATE_STATION messages.
 */
#include "acoustic/panes/NetworkObservationsPane.h"

#include "acoustic/AcousticResources.h"
#include "acoustic/panes/NetworkSaveGuard.h"
#include "acoustic/panes/PaneRoom.h"
#include "acoustic/panes/StationSelectProperty.h"
#include "calibration/Network.h"
#include "foundation/ConfigFile.h"
#include "foundation/SaveFailure.h"
#include "foundation/WindowMessages.h"
#include "outside/panes/NotedFigure.h"
#include "outside/panes/PropertyGridItems.h"
#include "outside/panes/units/AngleDouble.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

IMPLEMENT_DYNAMIC(CNetworkObservationsPane, CDockablePane)

BEGIN_MESSAGE_MAP(CNetworkObservationsPane, CPropertyGridPane)
ON_REGISTERED_MESSAGE(AFX_WM_PROPERTY_CHANGED, &CNetworkObservationsPane::OnPropertyChanged)
END_MESSAGE_MAP()

namespace
{
const char kSettingsName[] = "Network Observations";
const char kTwoWay[] = "Two Way Travel Time";
const char kMetres[] = "Metres";
// The network keeps bearings in degrees: dividing by this gives the radians the angle items hold,
// and multiplying turns an edited value back, e.g. 0.785398 rad x 57.2958 = 45.0 degrees.
constexpr double kDegreesPerRadian = 57.29577951308232;
// The group rows, the items of the widest observation and the description area's height.
constexpr int kShownRows = 3 + 4 + 5 + 5 + 4;

// The group's items in order: "Use Observation", "Observed", "Std.Err.", "Computed", "O-C".
enum
{
    // These are sub-item positions, not data values. UpdateValues fetches each group's items with
    // GetSubItem(k), so this order must match the order in which InitPropList adds the items.
    // GROUP_ITEMS is their count, 5.
    ITEM_USE,
    ITEM_OBSERVED,
    ITEM_SE,
    ITEM_COMPUTED,
    ITEM_DIFFERENCE,
    GROUP_ITEMS
};

// The integer of a settings line: 0 when no line is left; the line's default for a line
// without '=', with no number, with text after the number or with a number beyond the range
// of int.
int ReadIndex(CConfigFile& file, int defaultValue)
{
    CString line, value;
    if (!file.ReadSettingsLine(line))
        return 0;
    if (!CConfigFile::ValueAfterEquals(line, value))
        return defaultValue;
    value.Trim();
    char* end = nullptr;
    // Cleared first so that an ERANGE seen below can only come from this strtol call.
    errno = 0;
    const long number = std::strtol(value, &end, 10);
    // Examples: "  42 " is trimmed and read as 42; "4x" leaves end on 'x'; "" leaves end at the
    // start. The last two give the default. The INT_MIN/INT_MAX tests matter only where long is
    // wider than int.
    if (end == static_cast<LPCSTR>(value) || *end != '\0' || errno == ERANGE || number < INT_MIN ||
        number > INT_MAX)
        return defaultValue;
    return static_cast<int>(number);
}

// Hands the item back so that it can wrap a new item inside an AddSubItem call.
CMFCPropertyGridProperty* ReadOnly(CMFCPropertyGridProperty* item)
{
    item->AllowEdit(FALSE);
    return item;
}

void SetDouble(CMFCPropertyGridProperty* item, double value)
{
    item->SetValue(COleVariant(value));
}
} // namespace

BOOL CNetworkObservationsPane::Create(CWnd* pFrame, CNetwork* pNetwork, CNetworkSaveGuard* pSaveGuard)
{
    // Stored before anything else, because LoadSettings, ClampIndices and InitPropList below all
    // read the network through these.
    m_pOwner = pFrame;
    m_pNetwork = pNetwork;
    m_pSaveGuard = pSaveGuard;
    if (!CMyDockablePane::Create(pFrame, ID_ACOUSTIC_NETWORK_OBSERVATIONS, "Network Observations"))
        return FALSE;
    // The order matters: InitPropList picks the observation it shows from m_nFrom and m_nTo, so
    // they must be loaded and clamped first.
    LoadSettings();
    ClampIndices();
    InitPropList();
    // Brought up for work, the pane asks room for every row of one observation and the
    // description below them.
    SetRoomForWork(*this, kShownRows * m_wndPropList.GetRowHeight());
    AdjustLayout();
    return TRUE;
}

int CNetworkObservationsPane::StationCount() const
{
    return m_pNetwork != nullptr ? static_cast<int>(m_pNetwork->GetSize()) : 0;
}

void CNetworkObservationsPane::LoadSettings()
{
    // These defaults stand when the settings file gives nothing: no call of the lambda, or lines
    // that ReadIndex turns into its default.
    int from = 0;
    int to = 1;
    CConfigFile::ReadSettingsFile(kSettingsName, [&](CConfigFile& file) {
        // ReadIndex takes lines in sequence and ignores the key, so the first line is From and the
        // second is To, as SaveSettings writes them.
        from = ReadIndex(file, 0);
        to = ReadIndex(file, 1);
    });
    // Beyond the 16 bits the pane keeps, an index names no station of any network the program
    // loads: the clamping then takes it to the last station, as for any index too large.
    m_nFrom = static_cast<int16_t>(from < 0 ? 0 : (from > SHRT_MAX ? SHRT_MAX : from));
    // With 5 stations, To 70000 is first cut to 32767 and then becomes 4 below, while From 70000
    // becomes 0.
    m_nTo = static_cast<int16_t>(to < 0 ? 0 : (to > SHRT_MAX ? SHRT_MAX : to));
    const int count = StationCount();
    // With no network, or an empty one, both indices are 0.
    if (count == 0)
    {
        m_nFrom = 0;
        m_nTo = 0;
        return;
    }
    if (m_nFrom >= count)
        m_nFrom = 0;
    if (m_nTo >= count)
        m_nTo = static_cast<int16_t>(count - 1);
}

bool CNetworkObservationsPane::SaveSettings() const
{
    // Returns the write's result, which OnPropertyChanged passes to the failure reporter. The two
    // values are written in the order LoadSettings reads them.
    return CConfigFile::WriteSettingsFile(kSettingsName, [this](CConfigFile& file) {
        file.WriteInt("From", m_nFrom);
        file.WriteInt("To", m_nTo);
    });
}

void CNetworkObservationsPane::ClampIndices()
{
    const int count = StationCount();
    // Each index steps down until it is below the count or reaches 0. With 3 stations, From 5
    // becomes 2; with none, both end at 0.
    while (m_nFrom >= count && m_nFrom > 0)
        --m_nFrom;
    while (m_nTo >= count && m_nTo > 0)
        --m_nTo;
    if (m_nFrom < 0)
        m_nFrom = 0;
    if (m_nTo < 0)
        m_nTo = 0;
}

void CNetworkObservationsPane::InitPropList()
{
    // Before the pane's window exists there is no grid to fill. Create calls this again once it
    // does.
    if (m_wndPropList.GetSafeHwnd() == nullptr)
        return;
    // RemoveAll deletes every property the grid owns, so the group pointers are cleared at once;
    // UpdateValues does nothing while they are null.
    m_wndPropList.RemoveAll();
    m_pGroups[0] = m_pGroups[1] = nullptr;
    m_wndPropList.EnableHeaderCtrl(FALSE, "Property", "Value");
    m_wndPropList.EnableDescriptionArea(TRUE);
    m_wndPropList.SetVSDotNetLook(TRUE);
    SetColourScheme(&m_wndPropList, 0);
    m_wndPropList.MarkModifiedProperties(TRUE);
    m_wndPropList.SetBoolLabels("Yes", "No");
    SetPropListFont();

    // Without a network, the general items read their values from an empty default-built CNetwork.
    const CNetwork empty;
    const CNetwork& network = m_pNetwork != nullptr ? *m_pNetwork : empty;
    const int count = StationCount();
    // Zero-filled, so a pair the network does not hold shows zeros. To is checked against the From
    // station's record count, not the station count.
    NetworkObservationDef o{};
    if (m_nFrom >= 0 && m_nFrom < count && m_nTo >= 0 && m_nTo < network.GetAt(m_nFrom).GetSize())
        o = network.GetAt(m_nFrom).GetAt(m_nTo);

    // The grid takes ownership of every property added through AddProperty or AddSubItem.
    auto* general = new CMFCPropertyGridProperty("Network Observations");
    auto* measurement = new CNotedFigure<CMFCPropertyGridProperty>(
        "Measurement", COleVariant(network.m_TwoWayTravelTime ? kTwoWay : kMetres), "Method of observations",
        DATA_MEASUREMENT);
    measurement->AddOption(kTwoWay);
    measurement->AddOption(kMetres);
    // Only the two options can be chosen; no other text can be typed.
    measurement->AllowEdit(FALSE);
    general->AddSubItem(measurement);
    auto* speed = new CNotedFigure<CMFCPropertyGridDouble>(
        "Speed of Sound in Water", network.m_SpeedOfSound, "%8.2lfm/s",
        "Speed of Sound is Water used with Two Way Travel Time", DATA_SPEED_OF_SOUND);
    // Here 0 itself is refused, as for both standard errors, while the observed range below
    // accepts 0 and refuses only negatives.
    speed->SetMinimum(0.0, true);
    general->AddSubItem(speed);
    // The station pickers get the network so they can offer its stations.
    general->AddSubItem(
        new CMFCPropertyGridStationSelectProperty("From", m_nFrom, m_pNetwork, DATA_FROM));
    general->AddSubItem(new CMFCPropertyGridStationSelectProperty("To", m_nTo, m_pNetwork, DATA_TO));
    general->Expand(TRUE);
    m_wndPropList.AddProperty(general);
    // A line the network file lost holds a default, not a figure the user gave: its item says so
    // until the user sets it.
    if (m_pNetwork != nullptr && network.IsTwoWayTravelTimeLost())
        measurement->SetNote("Not set", "The network file could not give the method of observations: choose it here.");
    if (m_pNetwork != nullptr && network.IsSpeedOfSoundLost())
        speed->SetNote("Not set", "The network file could not give the speed of sound: type it here.");

    auto* range = new CMFCPropertyGridProperty("Range");
    range->AddSubItem(new CMFCPropertyGridBool("Use Observation", o.UseRange != 0,
                                               "Use Range Observation in Calculation", DATA_USE_RANGE));
    auto* observedRange =
        new CMFCPropertyGridDouble("Observed", o.ObservedRange, "%10.3lf", "Observed Range", DATA_OBSERVED_RANGE);
    observedRange->SetMinimum(0.0);
    range->AddSubItem(observedRange);
    auto* rangeSE = new CMFCPropertyGridDouble("Std.Err.", o.RangeSE, "%8.3lf",
                                               "Weight for Range observation (Default = 1.0)", DATA_RANGE_SE);
    rangeSE->SetMinimum(0.0, true);
    range->AddSubItem(rangeSE);
    range->AddSubItem(ReadOnly(new CMFCPropertyGridDouble("Computed", o.ComputedRange, "%10.3lf", "Computed Range")));
    range->AddSubItem(ReadOnly(new CMFCPropertyGridDouble("O-C", o.RangeDifference, "%10.3lf",
                                                          "Difference between Observed and Computed Range")));
    range->Expand(TRUE);
    m_wndPropList.AddProperty(range);

    auto* bearing = new CMFCPropertyGridProperty("Bearing");
    bearing->AddSubItem(new CMFCPropertyGridBool("Use Observation", o.UseBearing != 0,
                                                 "Use Bearing Observation in Computation", DATA_USE_BEARING));
    // Observed and Computed bearings go into the angle items as radians. O-C further down goes in
    // undivided.
    bearing->AddSubItem(new CMFCPropertyGridAngleDouble("Observed", o.ObservedBearing / kDegreesPerRadian, 1,
                                                        "Observed Bearing", DATA_OBSERVED_BEARING));
    auto* bearingSE =
        new CMFCPropertyGridDouble("Std.Err.", o.BearingSE, "%8.3lf",
                                   "Weight for Range observation (Default = 1.0), arc seconds", DATA_BEARING_SE);
    bearingSE->SetMinimum(0.0, true);
    bearing->AddSubItem(bearingSE);
    bearing->AddSubItem(ReadOnly(
        new CMFCPropertyGridAngleDouble("Computed", o.ComputedBearing / kDegreesPerRadian, 1, "Computed Bearing")));
    bearing->AddSubItem(ReadOnly(new CMFCPropertyGridAngleDouble(
        "O-C", o.BearingDifference, 5, "Difference between Observed and Computed Bearing")));
    bearing->Expand(TRUE);
    m_wndPropList.AddProperty(bearing);

    // Set only once both groups are built, so UpdateValues never reaches a half-built grid.
    m_pGroups[0] = range;
    m_pGroups[1] = bearing;
    UpdateValues();
}

void CNetworkObservationsPane::UpdateValues()
{
    // The network may have lost stations since the last call, so the indices are brought back
    // inside it first.
    ClampIndices();
    if (m_wndPropList.GetSafeHwnd() == nullptr || m_pGroups[0] == nullptr)
        return;
    // Written as short so the variant holds the iVal that OnPropertyChanged reads back from these
    // items.
    if (CMFCPropertyGridProperty* from = m_wndPropList.FindItemByData(DATA_FROM))
        from->SetValue(COleVariant(static_cast<short>(m_nFrom)));
    if (CMFCPropertyGridProperty* to = m_wndPropList.FindItemByData(DATA_TO))
        to->SetValue(COleVariant(static_cast<short>(m_nTo)));

    const int count = StationCount();
    // With no network the count is 0, so the test stops before m_pNetwork is used. Both groups are
    // hidden for a station paired with itself, for a network of fewer than 2 stations, and for a
    // To beyond the From station's records.
    if (m_nFrom == m_nTo || count < 2 || m_nTo >= m_pNetwork->GetAt(m_nFrom).GetSize())
    {
        m_pGroups[0]->Show(FALSE);
        m_pGroups[1]->Show(FALSE);
        return;
    }
    m_pGroups[0]->Show(TRUE);
    m_pGroups[1]->Show(TRUE);
    const NetworkObservationDef& o = m_pNetwork->GetAt(m_nFrom).GetAt(m_nTo);
    // The pair counts as fixed only when both ends are fixed stations.
    const bool fixedPair = m_pNetwork->GetAt(m_nFrom).IsFixed() && m_pNetwork->GetAt(m_nTo).IsFixed();
    for (int g = 0; g < 2; ++g)
    {
        CMFCPropertyGridProperty* items[GROUP_ITEMS];
        for (int k = 0; k < GROUP_ITEMS; ++k)
            items[k] = m_pGroups[g]->GetSubItem(k);
        const bool range = g == 0;
        const double computed = range ? o.ComputedRange : o.ComputedBearing / kDegreesPerRadian;
        if (fixedPair)
        {
            // Between two fixed stations nothing is observed: the computed value alone.
            for (int k : {ITEM_USE, ITEM_OBSERVED, ITEM_SE, ITEM_DIFFERENCE})
                items[k]->Show(FALSE);
            // The Computed item is renamed for a fixed pair and renamed back below, because the
            // same item serves both cases.
            items[ITEM_COMPUTED]->SetName("Fixed");
            items[ITEM_COMPUTED]->Show(TRUE);
            SetDouble(items[ITEM_COMPUTED], computed);
            continue;
        }
        const bool used = (range ? o.UseRange : o.UseBearing) != 0;
        items[ITEM_USE]->Show(TRUE);
        if (auto* use = dynamic_cast<CMFCPropertyGridBool*>(items[ITEM_USE]))
            use->SetBool(used);
        items[ITEM_COMPUTED]->SetName("Computed");
        // An unused observation shows only its "Use Observation" item, and its values are not
        // refreshed. Once it is switched on, this method runs again after the edit and fills them.
        for (int k = ITEM_OBSERVED; k < GROUP_ITEMS; ++k)
            items[k]->Show(used ? TRUE : FALSE);
        if (!used)
            continue;
        SetDouble(items[ITEM_OBSERVED], range ? o.ObservedRange : o.ObservedBearing / kDegreesPerRadian);
        SetDouble(items[ITEM_SE], range ? o.RangeSE : o.BearingSE);
        SetDouble(items[ITEM_COMPUTED], computed);
        SetDouble(items[ITEM_DIFFERENCE], range ? o.RangeDifference : o.BearingDifference);
    }
}

void CNetworkObservationsPane::StoreObservation(int nData, const CMFCPropertyGridProperty& item)
{
    // The edit is dropped when From or To no longer names a record.
    if (m_nFrom < 0 || m_nFrom >= StationCount() || m_nTo < 0 || m_nTo >= m_pNetwork->GetAt(m_nFrom).GetSize())
        return;
    // The change is made on a copy of the From station, and the whole station is then copied back
    // into the network.
    CNetworkStation station;
    station.Copy(m_pNetwork->GetAt(m_nFrom));
    NetworkObservationDef o = station.GetAt(m_nTo);
    const COleVariant& value = item.GetValue();
    switch (nData)
    {
    case DATA_USE_RANGE:
        // A VARIANT bool is -1 when true, so it is stored as 1 or 0.
        o.UseRange = value.boolVal != 0 ? 1 : 0;
        break;
    case DATA_OBSERVED_RANGE:
        o.ObservedRange = value.dblVal;
        // O-C follows the edit at once. Observed 1000.5 against computed 1000.2 gives 0.3.
        o.RangeDifference = o.ObservedRange - o.ComputedRange;
        break;
    case DATA_RANGE_SE:
        o.RangeSE = value.dblVal;
        break;
    case DATA_USE_BEARING:
        o.UseBearing = value.boolVal != 0 ? 1 : 0;
        break;
    case DATA_OBSERVED_BEARING:
        // The angle item holds radians and the network keeps degrees, so O-C here is in degrees as
        // well.
        o.ObservedBearing = value.dblVal * kDegreesPerRadian;
        o.BearingDifference = o.ObservedBearing - o.ComputedBearing;
        break;
    case DATA_BEARING_SE:
        o.BearingSE = value.dblVal;
        break;
    // Any other item leaves the network untouched.
    default:
        return;
    }
    station.SetAt(m_nTo, o);
    m_pNetwork->ElementAt(m_nFrom).Copy(station);
}

void CNetworkObservationsPane::PostStationUpdate(WPARAM wParam)
{
    // Posted, not sent, so the frame handles it after this handler returns. Nothing is posted
    // while the frame has no window.
    if (m_pOwner != nullptr && m_pOwner->GetSafeHwnd() != nullptr)
        m_pOwner->PostMessage(UM_UPDATE_STATION, wParam, 0);
}

bool CNetworkObservationsPane::SaveNetwork()
{
    // Without a guard, a fresh local one is used. Its unread path is empty, so it saves without
    // asking.
    if (m_pSaveGuard != nullptr)
        return m_pSaveGuard->Save(*m_pNetwork, this);
    CNetworkSaveGuard plain;
    return plain.Save(*m_pNetwork, this);
}

LRESULT CNetworkObservationsPane::OnPropertyChanged(WPARAM, LPARAM lParam)
{
    // AFX_WM_PROPERTY_CHANGED carries the changed property in lParam.
    auto* item = reinterpret_cast<CMFCPropertyGridProperty*>(lParam);
    if (item == nullptr || m_pNetwork == nullptr)
        return 0;
    const int data = static_cast<int>(item->GetData());
    switch (data)
    {
    case DATA_MEASUREMENT:
        // Any option text other than kTwoWay means metres.
        m_pNetwork->SetTwoWayTravelTime(CString(item->GetValue().bstrVal) == kTwoWay);
        // The user's choice: the figure stands again in place of "Not set".
        if (auto* noted = dynamic_cast<CNotedFigure<CMFCPropertyGridProperty>*>(item))
            noted->SetNote(nullptr, nullptr);
        break;
    case DATA_SPEED_OF_SOUND:
        m_pNetwork->SetSpeedOfSound(item->GetValue().dblVal);
        if (auto* noted = dynamic_cast<CNotedFigure<CMFCPropertyGridDouble>*>(item))
            noted->SetNote(nullptr, nullptr);
        break;
    case DATA_FROM:
    case DATA_TO:
    {
        const short index = item->GetValue().iVal;
        (data == DATA_FROM ? m_nFrom : m_nTo) = index;
        // For an index outside the network the position keeps its last value, and that value is
        // posted.
        if (index >= 0 && index < StationCount())
        {
            m_Position.x = m_pNetwork->GetAt(index).m_GivenE;
            m_Position.y = m_pNetwork->GetAt(index).m_GivenN;
        }
        // The member's address is posted rather than a copy, so the frame reads it when it handles
        // the message, while the pane still lives.
        PostStationUpdate(reinterpret_cast<WPARAM>(&m_Position));
        {
            // This CConfigFile serves only to give the settings file's path for the failure
            // message.
            CConfigFile names;
            m_SettingsSaveFailure.Check(SaveSettings(), "Network observations settings file",
                                        names.GetSettingsFileName(kSettingsName), kSaveFailureKeptChange,
                                        this);
        }
        break;
    }
    case DATA_USE_RANGE:
    case DATA_OBSERVED_RANGE:
    case DATA_RANGE_SE:
    case DATA_USE_BEARING:
    case DATA_OBSERVED_BEARING:
    case DATA_BEARING_SE:
        StoreObservation(data, *item);
        break;
    // Read-only items and unknown data end here, before the save and the refresh.
    default:
        return 0;
    }
    if (data != DATA_FROM && data != DATA_TO)
    {
        // Read before the result is cleared, so that an edit of an adjusted network can still be
        // told to the frame.
        const bool wasAdjusted = m_pNetwork->m_Result != 0;
        // Whether the save is made, declined or fails, the edit stays in memory and the adjustment
        // is cleared.
        SaveNetwork();
        m_pNetwork->m_Result = 0;
        // The frame redraws what an observation's use or value moves; an edit that undoes an
        // adjustment tells it too, so that the residuals of an adjustment that no longer
        // holds leave the matrix.
        const bool moves = data == DATA_USE_RANGE || data == DATA_OBSERVED_RANGE ||
                           data == DATA_USE_BEARING || data == DATA_OBSERVED_BEARING;
        if (moves || wasAdjusted)
            PostStationUpdate(0);
    }
    // Refreshes the items after any handled change and clamps a new From/To pick.
    UpdateValues();
    return 0;
}
