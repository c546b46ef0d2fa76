/*
 * Shows the USBL calibration's entered parameters as a grid and writes each edit back.
 * InitPropList builds the groups from the calibration, and ApplyEdit stores a changed value and
 * refreshes the items that depend on it. OnPropertyChanged then marks the setting as typed, saves
 * the settings, posts a redraw to the owner and refreshes the "Not set" notes. The table
 * kUsblItems ties each item's data to the settings keys it comes from, for both the notes and the
 * typed marks. The scale factor alone is kept by pointer, since its data of 0 finds nothing.
 */
#include "acoustic/panes/UsblCalibrationParameterPane.h"

#include "acoustic/AcousticResources.h"
#include "calibration/UsblCalibration.h"
#include "foundation/SaveFailure.h"
#include "foundation/WindowMessages.h"
#include "outside/notifex/Notifex.h"
#include "outside/panes/NotedFigure.h"
#include "outside/panes/PropertyGridItems.h"
#include "outside/panes/units/AngleProperty.h"

IMPLEMENT_DYNAMIC(CUsblCalibrationParameterPane, CUsblCalibrationGridPane)

BEGIN_MESSAGE_MAP(CUsblCalibrationParameterPane, CUsblCalibrationGridPane)
ON_REGISTERED_MESSAGE(AFX_WM_PROPERTY_CHANGED, &CUsblCalibrationParameterPane::OnPropertyChanged)
END_MESSAGE_MAP()

namespace
{
// The type given to the latitude angle item; the next is the one given to the longitude item.
constexpr int kUsblLatitudeType = 5;
constexpr int kUsblLongitudeType = 6;
const char kUsblAngleFormat[] = "%+6.2lf\xB0"; // degrees, with the degree sign
const char kUsblLimitFormat[] = "%7.2lf";
const char kComputePitchAndRoll[] = "Determine whether to Compute Pitch and Roll";

// Each number item is a CNotedFigure, so ShowUnsetNotes can find it by that type and put a note on
// it.
CMFCPropertyGridProperty* UsblDouble(const char* name, double value, const char* format, const char* description,
                                     DWORD_PTR data)
{
    return new CNotedFigure<CMFCPropertyGridDouble>(name, value, format, description, data);
}

// Flags are CNotedFigure items too, for the same notes.
CMFCPropertyGridProperty* UsblBool(const char* name, bool value, const char* description, DWORD_PTR data)
{
    return new CNotedFigure<CMFCPropertyGridBool>(name, value, description, data);
}

// A group holding `items`, in order.
CMFCPropertyGridProperty* UsblGroup(const char* name, std::initializer_list<CMFCPropertyGridProperty*> items)
{
    auto* group = new CMFCPropertyGridProperty(name);
    for (CMFCPropertyGridProperty* item : items)
        group->AddSubItem(item);
    return group;
}
} // namespace

BOOL CUsblCalibrationParameterPane::Create(CWnd* pFrame)
{
    return CreatePane(pFrame, "Usbl Calibration Parameters", ID_ACOUSTIC_USBL_PARAMETERS);
}

void CUsblCalibrationParameterPane::InitPropList()
{
    // Cleared first: the old item went with the grid's RemoveAll, and on an early return no stale
    // pointer may be used by a speed edit or the notes.
    m_pScaleFactor = nullptr;
    if (!BeginGrid() || m_pUsbl == nullptr)
        return;
    const CUsblCalibration& u = *m_pUsbl;
    const UsblCorrectionsDef& entered = u.m_EnteredCorrections;

    // The speed ratio the speeds give now, not a placeholder that would say 1 for speeds that
    // differ.
    m_pScaleFactor = UsblDouble("Sacle Factor", u.GetSpeedRatio(), "%12.6lf", nullptr, 0);
    // Read-only, as it is worked out from the two speeds; its data of 0 matches no case of
    // ApplyEdit and no entry of kUsblItems, so it is reached only through m_pScaleFactor.
    m_pScaleFactor->AllowEdit(FALSE);

    // Top-level groups in display order. The distance items show multiplier times depth; for
    // example, a multiplier of 0.5 at a depth of 100 m shows 50.00. The calibration stores only
    // the multiplier. Pitch and Roll both show the one m_ComputePitchRoll flag.
    CMFCPropertyGridProperty* groups[] = {
        UsblGroup("Vessel",
                  {UsblDouble("Offset X", u.m_OffsetX, "%+8.2lf", "Offset from GPS Position to Transducer",
                              DATA_OFFSET_X),
                   UsblDouble("Offset Y", u.m_OffsetY, "%+8.2lf", "Offset from GPS Position to Transducer",
                              DATA_OFFSET_Y)}),
        UsblGroup("Trial Position",
                  {UsblDouble("Easting", u.m_TransponderEasting, "%12.2lfE", "Easting of trial point",
                              DATA_TRIAL_EASTING),
                   UsblDouble("Northing", u.m_TransponderNorthing, "%12.2lfN", "Northing of trial point",
                              DATA_TRIAL_NORTHING),
                   new CNotedFigure<CMFCPropertyGridAngleProperty>("Latitude", u.m_TransponderLatitude,
                                                                   kUsblLatitudeType, "Latitude of trial point",
                                                                   DATA_TRIAL_LATITUDE),
                   new CNotedFigure<CMFCPropertyGridAngleProperty>("Longitude", u.m_TransponderLongitude,
                                                                   kUsblLongitudeType, "Longitude of trial point",
                                                                   DATA_TRIAL_LONGITUDE),
                   UsblDouble("Depth", u.m_TransponderDepth, "%9.2lf", "Depth of Transponder", DATA_DEPTH)}),
        UsblGroup("Range Rings",
                  {UsblBool("Display", u.m_UseRangeRings, "Determine whether to display Range Rings",
                            DATA_RANGE_RINGS),
                   UsblDouble("Ring Size", u.m_RangeRingRadius, "%4.0lf",
                              "The size of each ring (Radius of the smallest ring)", DATA_RING_SIZE)}),
        UsblGroup(
            "Entered Corrections",
            {UsblGroup("Gyro", {UsblDouble("Heading", u.m_GyroCorrection, kUsblAngleFormat, "Correction to Gyro",
                                           DATA_GYRO)}),
             UsblGroup("Transducer Head", {UsblDouble("Alignment", entered.Heading, kUsblAngleFormat,
                                                      "Alignment Correction", DATA_ALIGNMENT)}),
             UsblGroup("Motion Reference Unit",
                       {UsblDouble("Pitch", entered.Pitch, kUsblAngleFormat, "Pitch Correction", DATA_PITCH),
                        UsblDouble("Roll", entered.Roll, kUsblAngleFormat, "Roll Correction", DATA_ROLL)}),
             UsblGroup("Acoustic Measurement",
                       {UsblDouble("Range", entered.RangeError, "%+6.2lf", "Range Correction", DATA_RANGE),
                        UsblDouble("Scale", entered.Scale, "%12.8lf", "Scale Correction", DATA_SCALE)})}),
        UsblGroup("Speed of Sound in Water",
                  {UsblDouble("Used", u.m_UsedSpeed, "%7.2lf",
                              "Enter the speed of sound in water used to calculate the ranges", DATA_SPEED_USED),
                   UsblDouble("Actual", u.m_ActualSpeed, "%7.2lf", "Enter the actual speed of sound in water",
                              DATA_SPEED_ACTUAL),
                   m_pScaleFactor}),
        UsblGroup(
            "Computation Options",
            {UsblGroup("Depth", {UsblBool("(Tp-Td)", u.m_ComputeDepth,
                                          "Determine whether to Compute Depth of Transponder", DATA_COMPUTE_DEPTH)}),
             UsblGroup("Motion Reference Unit",
                       {UsblBool("Pitch", u.m_ComputePitchRoll, kComputePitchAndRoll, DATA_COMPUTE_PITCH),
                        UsblBool("Roll", u.m_ComputePitchRoll, kComputePitchAndRoll, DATA_COMPUTE_ROLL)}),
             UsblGroup("Acoustic Measurements",
                       {UsblBool("Range Error", u.m_ComputeRangeError, kComputePitchAndRoll,
                                 DATA_COMPUTE_RANGE_ERROR),
                        UsblBool("Scale Factor", u.m_ComputeScaleFactor, kComputePitchAndRoll,
                                 DATA_COMPUTE_SCALE_FACTOR)})}),
        UsblGroup(
            "Gating",
            {UsblGroup("Distance from Transponder",
                       {UsblGroup("Minimum",
                                  {UsblDouble("Distance", u.m_MinDistance * u.m_TransponderDepth, kUsblLimitFormat,
                                              "Minimum Distance from Transponder", DATA_MIN_DISTANCE),
                                   UsblDouble("Multiplier", u.m_MinDistance, kUsblLimitFormat,
                                              "Distance from Transponder = Depth x Minimum Multiplier",
                                              DATA_MIN_MULTIPLIER)}),
                        UsblGroup("Maximum",
                                  {UsblDouble("Distance", u.m_MaxDistance * u.m_TransponderDepth, kUsblLimitFormat,
                                              "Maximum Distance from Transponder", DATA_MAX_DISTANCE),
                                   UsblDouble("Multiplier", u.m_MaxDistance, kUsblLimitFormat,
                                              "Distance from Transponder = Depth x Maximum Multiplier",
                                              DATA_MAX_MULTIPLIER)})}),
             UsblGroup("Maximum Observation Variation",
                       {UsblDouble("Position", u.m_MaxRangeError, kUsblLimitFormat, "Maximum Range Error",
                                   DATA_MAX_POSITION_VARIATION),
                        UsblDouble("Depth", u.m_MaxDepthVariation, kUsblLimitFormat, "Maximum Variation in Depth",
                                   DATA_MAX_DEPTH_VARIATION)})}),
    };
    // Only the top-level groups are expanded here, each before it is added.
    for (CMFCPropertyGridProperty* group : groups)
    {
        group->Expand(TRUE);
        m_wndPropList.AddProperty(group);
    }
    // The notes come after every item is in the grid, since they find the items by data.
    ShowUnsetNotes();
}

namespace
{
// A setting by its key and the time the key stands in the file ("Gyro Correction" twice).
struct USBL_SETTING
{
    // Null marks the unused second slot of USBL_ITEM::from.
    const char* key = nullptr;
    // Which appearance of the key counts, from 0: Gyro takes the first "Gyro Correction" and
    // Alignment the second.
    int occurrence = 0;
};

// Each item with the settings it shows or is worked out from: a lost one holds a default, so the
// item says "Not set" rather than a figure the user never gave. The first is the one the item
// sets when the user types it.
struct USBL_ITEM
{
    // The item's data, as given to it in InitPropList.
    DWORD_PTR data;
    // At most two settings; only from[0] is marked typed on an edit.
    USBL_SETTING from[2];
};
// Latitude and longitude depend on both the easting and northing settings, and each distance
// depends on its multiplier and the depth, so losing either one leaves them unset. The scale
// factor has no entry: ShowUnsetNotes notes it on its own.
const USBL_ITEM kUsblItems[] = {
    {CUsblCalibrationParameterPane::DATA_OFFSET_X, {{"Offset X"}}},
    {CUsblCalibrationParameterPane::DATA_OFFSET_Y, {{"Offset Y"}}},
    {CUsblCalibrationParameterPane::DATA_TRIAL_EASTING, {{"Transponder Easting"}}},
    {CUsblCalibrationParameterPane::DATA_TRIAL_NORTHING, {{"Transponder Northing"}}},
    {CUsblCalibrationParameterPane::DATA_TRIAL_LATITUDE, {{"Transponder Easting"}, {"Transponder Northing"}}},
    {CUsblCalibrationParameterPane::DATA_TRIAL_LONGITUDE, {{"Transponder Easting"}, {"Transponder Northing"}}},
    {CUsblCalibrationParameterPane::DATA_DEPTH, {{"Transponder Depth"}}},
    {CUsblCalibrationParameterPane::DATA_RANGE_RINGS, {{"Use Range Rings"}}},
    {CUsblCalibrationParameterPane::DATA_RING_SIZE, {{"Range Ring Radius"}}},
    {CUsblCalibrationParameterPane::DATA_GYRO, {{"Gyro Correction", 0}}},
    {CUsblCalibrationParameterPane::DATA_ALIGNMENT, {{"Gyro Correction", 1}}},
    {CUsblCalibrationParameterPane::DATA_PITCH, {{"Pitch Correction"}}},
    {CUsblCalibrationParameterPane::DATA_ROLL, {{"Roll Correction"}}},
    {CUsblCalibrationParameterPane::DATA_RANGE, {{"Range Error"}}},
    {CUsblCalibrationParameterPane::DATA_SCALE, {{"Scale Error"}}},
    {CUsblCalibrationParameterPane::DATA_SPEED_USED, {{"Used Speed"}}},
    {CUsblCalibrationParameterPane::DATA_SPEED_ACTUAL, {{"Actual Speed"}}},
    {CUsblCalibrationParameterPane::DATA_COMPUTE_DEPTH, {{"Compute Depth"}}},
    {CUsblCalibrationParameterPane::DATA_COMPUTE_PITCH, {{"Compute Pitch and Roll"}}},
    {CUsblCalibrationParameterPane::DATA_COMPUTE_ROLL, {{"Compute Pitch and Roll"}}},
    {CUsblCalibrationParameterPane::DATA_COMPUTE_RANGE_ERROR, {{"Compute Ramge Error"}}},
    {CUsblCalibrationParameterPane::DATA_COMPUTE_SCALE_FACTOR, {{"Compute Scale Factor"}}},
    {CUsblCalibrationParameterPane::DATA_MIN_DISTANCE, {{"Min Distance"}, {"Transponder Depth"}}},
    {CUsblCalibrationParameterPane::DATA_MIN_MULTIPLIER, {{"Min Distance"}}},
    {CUsblCalibrationParameterPane::DATA_MAX_DISTANCE, {{"Max Distance"}, {"Transponder Depth"}}},
    {CUsblCalibrationParameterPane::DATA_MAX_MULTIPLIER, {{"Max Distance"}}},
    {CUsblCalibrationParameterPane::DATA_MAX_POSITION_VARIATION, {{"Max Range Error"}}},
    {CUsblCalibrationParameterPane::DATA_MAX_DEPTH_VARIATION, {{"Max Depth Variation"}}},
};

// A linear search through kUsblItems that returns null for data with no entry, such as the scale
// factor's 0.
const USBL_ITEM* UsblItemOf(DWORD_PTR data)
{
    for (const USBL_ITEM& item : kUsblItems)
        if (item.data == data)
            return &item;
    return nullptr;
}
} // namespace

// Puts "Not set", with the reason, on each item whose settings the file lost, and passes a null
// text for the others. Called after the grid is built and after each accepted edit, so a typed
// setting loses its note.
void CUsblCalibrationParameterPane::ShowUnsetNotes()
{
    if (m_pUsbl == nullptr)
        return;
    const CUsblCalibration& u = *m_pUsbl;
    // One explanation for every note, naming the settings file the values should have come from.
    const CString why = CUsblCalibration::GetSettingsPathName() +
                        " could not give this setting (or one it is worked out from): type it here.";
    // The note goes through whichever CNotedFigure type the item is; an item of another type, or a
    // null from a failed lookup, is left alone.
    const auto note = [&why](CMFCPropertyGridProperty* shown, bool unset) {
        const char* text = unset ? "Not set" : nullptr;
        if (auto* number = dynamic_cast<CNotedFigure<CMFCPropertyGridDouble>*>(shown))
            number->SetNote(text, why);
        else if (auto* angle = dynamic_cast<CNotedFigure<CMFCPropertyGridAngleProperty>*>(shown))
            angle->SetNote(text, why);
        else if (auto* flag = dynamic_cast<CNotedFigure<CMFCPropertyGridBool>*>(shown))
            flag->SetNote(text, why);
    };
    for (const USBL_ITEM& item : kUsblItems)
    {
        bool unset = false;
        // Any lost setting makes the item unset; for example, Latitude with only "Transponder
        // Northing" lost still shows "Not set".
        for (const USBL_SETTING& setting : item.from)
            unset = unset || (setting.key != nullptr && u.IsLost(setting.key, setting.occurrence));
        note(m_wndPropList.FindItemByData(item.data), unset);
    }
    // The ratio needs both speeds, so losing either one leaves it unset.
    note(m_pScaleFactor, u.IsLost("Used Speed") || u.IsLost("Actual Speed"));
}

// Does nothing when no double item has that data.
void CUsblCalibrationParameterPane::ShowDouble(DWORD_PTR data, double value)
{
    if (auto* item = dynamic_cast<CMFCPropertyGridDouble*>(m_wndPropList.FindItemByData(data)))
        item->SetValue(value);
}

void CUsblCalibrationParameterPane::ShowBool(DWORD_PTR data, bool value)
{
    if (auto* item = dynamic_cast<CMFCPropertyGridBool*>(m_wndPropList.FindItemByData(data)))
        item->SetBool(value);
}

// Shows the grid coordinates the calibration holds after a latitude or longitude has been set
// through it.
void CUsblCalibrationParameterPane::UpdateTrialGrid()
{
    if (m_pUsbl == nullptr)
        return;
    ShowDouble(DATA_TRIAL_EASTING, m_pUsbl->m_TransponderEasting);
    ShowDouble(DATA_TRIAL_NORTHING, m_pUsbl->m_TransponderNorthing);
}

// The reverse of UpdateTrialGrid: after an easting or northing edit, the angle items show the
// latitude and longitude the calibration now holds.
void CUsblCalibrationParameterPane::UpdateTrialGeographic()
{
    if (m_pUsbl == nullptr)
        return;
    const double angles[] = {m_pUsbl->m_TransponderLatitude, m_pUsbl->m_TransponderLongitude};
    const DWORD_PTR data[] = {DATA_TRIAL_LATITUDE, DATA_TRIAL_LONGITUDE};
    for (int i = 0; i < 2; ++i)
        if (auto* item = dynamic_cast<CMFCPropertyGridAngleProperty*>(m_wndPropList.FindItemByData(data[i])))
            item->SetAngle(angles[i]);
}

void CUsblCalibrationParameterPane::ShowDistances()
{
    ShowDouble(DATA_MIN_DISTANCE, m_pUsbl->m_MinDistance * m_pUsbl->m_TransponderDepth);
    ShowDouble(DATA_MAX_DISTANCE, m_pUsbl->m_MaxDistance * m_pUsbl->m_TransponderDepth);
}

// Stores the edited value in the calibration and refreshes the items that follow from it. Returns
// false for data it does not handle, and for a distance typed while the depth is not positive;
// OnPropertyChanged then neither marks, saves nor posts.
bool CUsblCalibrationParameterPane::ApplyEdit(CMFCPropertyGridProperty& item)
{
    CUsblCalibration& u = *m_pUsbl;
    const COleVariant value = item.GetValue();
    // Both views of the variant are read up front, and each case uses the one that fits its item's
    // type.
    const double number = value.dblVal;
    const bool flag = value.boolVal != 0;
    switch (static_cast<int>(item.GetData()))
    {
    case DATA_OFFSET_X:
    case DATA_OFFSET_Y:
    case DATA_GYRO:
        (item.GetData() == DATA_OFFSET_X ? u.m_OffsetX : item.GetData() == DATA_OFFSET_Y ? u.m_OffsetY
                                                                                           : u.m_GyroCorrection) = number;
        // The offsets and the gyro correction change where the transducer lies, so its positions
        // are worked out again.
        u.ComputeTransducerPositions();
        break;
    case DATA_TRIAL_EASTING:
        u.SetTrialEasting(number);
        // The calibration is changed through its setter, and the angle items then show the
        // latitude and longitude it holds afterwards.
        UpdateTrialGeographic();
        break;
    case DATA_TRIAL_NORTHING:
        u.SetTrialNorthing(number);
        UpdateTrialGeographic();
        break;
    case DATA_TRIAL_LATITUDE:
        u.SetTransponderLatitude(number);
        UpdateTrialGrid();
        break;
    case DATA_TRIAL_LONGITUDE:
        u.SetTransponderLongitude(number);
        UpdateTrialGrid();
        break;
    case DATA_DEPTH:
        u.m_TransponderDepth = number;
        // Depth scales both distances; the multipliers stay as they are, so the distance items are
        // shown again.
        ShowDistances();
        break;
    case DATA_RANGE_RINGS:
        u.m_UseRangeRings = flag;
        break;
    case DATA_RING_SIZE:
        u.m_RangeRingRadius = number;
        break;
    case DATA_ALIGNMENT:
        u.m_EnteredCorrections.Heading = number;
        break;
    case DATA_PITCH:
        u.m_EnteredCorrections.Pitch = number;
        break;
    case DATA_ROLL:
        u.m_EnteredCorrections.Roll = number;
        break;
    case DATA_RANGE:
        u.m_EnteredCorrections.RangeError = number;
        break;
    case DATA_SCALE:
        u.m_EnteredCorrections.Scale = number;
        break;
    case DATA_SPEED_USED:
    case DATA_SPEED_ACTUAL:
        (item.GetData() == DATA_SPEED_USED ? u.m_UsedSpeed : u.m_ActualSpeed) = number;
        // The scale factor item follows the new pair of speeds.
        if (auto* scale = dynamic_cast<CMFCPropertyGridDouble*>(m_pScaleFactor))
            scale->SetValue(u.GetSpeedRatio());
        break;
    case DATA_COMPUTE_DEPTH:
        u.m_ComputeDepth = flag;
        break;
    case DATA_COMPUTE_PITCH:
    case DATA_COMPUTE_ROLL:
        // One flag behind both items: both show it at once.
        u.m_ComputePitchRoll = flag;
        ShowBool(DATA_COMPUTE_PITCH, flag);
        ShowBool(DATA_COMPUTE_ROLL, flag);
        break;
    case DATA_COMPUTE_RANGE_ERROR:
        u.m_ComputeRangeError = flag;
        break;
    case DATA_COMPUTE_SCALE_FACTOR:
        u.m_ComputeScaleFactor = flag;
        break;
    case DATA_MIN_DISTANCE:
    case DATA_MAX_DISTANCE:
    {
        // A typed distance is turned back into a multiplier: at a depth of 200 m, a minimum of 40
        // stores 0.2. With no positive depth the multiplier is kept, and the items are reset to
        // what it gives.
        const bool minimum = item.GetData() == DATA_MIN_DISTANCE;
        // Without a depth no multiplier gives the distance typed.
        if (u.m_TransponderDepth > 0.0)
            (minimum ? u.m_MinDistance : u.m_MaxDistance) = number / u.m_TransponderDepth;
        ShowDistances();
        ShowDouble(minimum ? DATA_MIN_MULTIPLIER : DATA_MAX_MULTIPLIER, minimum ? u.m_MinDistance : u.m_MaxDistance);
        return u.m_TransponderDepth > 0.0;
    }
    case DATA_MIN_MULTIPLIER:
        u.m_MinDistance = number;
        ShowDistances();
        break;
    case DATA_MAX_MULTIPLIER:
        u.m_MaxDistance = number;
        ShowDistances();
        break;
    case DATA_MAX_POSITION_VARIATION:
        u.m_MaxRangeError = number;
        break;
    case DATA_MAX_DEPTH_VARIATION:
        u.m_MaxDepthVariation = number;
        break;
    default:
        // Items not handled here are ignored, and nothing is saved.
        return false;
    }
    return true;
}

// Saves the settings and asks the owner to redraw. With `withPosition`, the message carries the
// address of m_Position, set to the trial position, so the owner can move the plan there.
void CUsblCalibrationParameterPane::SaveAndPost(bool withPosition)
{
    // A failing save is told once, not at every edit, until a save succeeds again. A file
    // refused as it stands says which line is out of place: the user mends or removes it.
    CString refusal;
    const bool saved = m_pUsbl->SaveSettings(&refusal);
    if (!saved && !m_bSaveFailureTold && !refusal.IsEmpty())
        WarningMessage(refusal + "\nThe change is kept here.");
    else if (!saved && !m_bSaveFailureTold)
        TellSaveFailure("USBL calibration settings file", CUsblCalibration::GetSettingsPathName(),
                        kSaveFailureKeptChange, this);
    // Cleared by a successful save, so the next failure is told again.
    m_bSaveFailureTold = !saved;
    // With no owner window, the settings are still saved but nothing is posted.
    if (m_pOwner == nullptr || m_pOwner->GetSafeHwnd() == nullptr)
        return;
    WPARAM position = 0;
    if (withPosition)
    {
        // A member, not a local, because PostMessage returns before the owner reads the position
        // through the address.
        m_Position = {m_pUsbl->m_TransponderEasting, m_pUsbl->m_TransponderNorthing};
        position = reinterpret_cast<WPARAM>(&m_Position);
    }
    m_pOwner->PostMessage(UM_REDRAW_VECTOR_DISPLAY, position, 0);
}

LRESULT CUsblCalibrationParameterPane::OnPropertyChanged(WPARAM, LPARAM lParam)
{
    auto* item = reinterpret_cast<CMFCPropertyGridProperty*>(lParam);
    // An edit that ApplyEdit refuses is neither marked typed nor saved.
    if (item == nullptr || m_pUsbl == nullptr || !ApplyEdit(*item))
        return 0;
    // Whatever the value, the default included: the user gave it. A latitude or longitude typed
    // moves the easting and northing, but with one of them lost the other is still no value of
    // the user's, so they stay as they are until typed.
    const DWORD_PTR typed = item->GetData();
    if (const USBL_ITEM* setting = UsblItemOf(typed))
        if (typed != DATA_TRIAL_LATITUDE && typed != DATA_TRIAL_LONGITUDE)
            m_pUsbl->NoteTyped(setting->from[0].key, setting->from[0].occurrence);
    const DWORD_PTR data = item->GetData();
    // Edits whose data lie from DATA_TRIAL_EASTING to DATA_TRIAL_LONGITUDE send the trial position
    // with the redraw; the others only redraw.
    SaveAndPost(data >= DATA_TRIAL_EASTING && data <= DATA_TRIAL_LONGITUDE);
    // The notes come last, so the setting just marked typed no longer shows "Not set".
    ShowUnsetNotes();
    return 0;
}
