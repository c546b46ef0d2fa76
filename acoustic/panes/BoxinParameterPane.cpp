/*
 * Edits the Boxin calculation's settings in a property grid and shows its solution. InitPropList
 * builds eleven groups whose editable items carry an ITEM_ number as their data. OnPropertyChanged
 * maps that number through BoxinFieldOf to the Boxin field and settings key it changes, applies
 * the value, saves the settings, refreshes the "Not set" notes and posts a redraw to the frame.
 * UpdateGroups and ShowResults show or hide groups by whether there are observations, the range
 * mode, the headings and whether a solution converged. Solve ties a computation to the list pane's
 * check marks and the histogram. Until SetData builds the grid, the group pointers are null and
 * every refresh returns early.
 */
#include "acoustic/panes/BoxinParameterPane.h"

#include "acoustic/AcousticResources.h"
#include "acoustic/panes/BoxinHistogramPane.h"
#include "acoustic/panes/BoxinPane.h"
#include "acoustic/panes/FramePane.h"
#include "outside/panes/NotedFigure.h"
#include "acoustic/panes/PaneRoom.h"
#include "calibration/Boxin.h"
#include "foundation/ConfigFile.h"
#include "foundation/GridLook.h"
#include "foundation/SaveFailure.h"
#include "outside/notifex/Notifex.h"
#include "foundation/WindowMessages.h"
#include "outside/panes/PropertyGridButton.h"
#include "outside/panes/PropertyGridInteger.h"
#include "outside/panes/PropertyGridItems.h"
#include "outside/panes/units/AngleProperty.h"

#include <cmath>

#ifndef WM_SETTINGCHANGE
#define WM_SETTINGCHANGE 0x001A
#endif

IMPLEMENT_DYNAMIC(CBoxinParameterPane, CDockablePane)

BEGIN_MESSAGE_MAP(CBoxinParameterPane, CDockablePane)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_SETFOCUS()
ON_MESSAGE(WM_SETTINGCHANGE, &CBoxinParameterPane::OnSettingChange)
ON_REGISTERED_MESSAGE(AFX_WM_PROPERTY_CHANGED, &CBoxinParameterPane::OnPropertyChanged)
END_MESSAGE_MAP()

namespace
{
// Child id of the property grid within the pane.
constexpr UINT kBoxinGridId = 1;
// The rows the pane keeps room for among the other panes of its column: the trial position,
// depth and rings with the description area below them.
constexpr int kBoxinShownRows = 11;
// Passed as the type argument of the latitude and longitude angle items.
constexpr int kBoxinLatitudeType = 5;
constexpr int kBoxinLongitudeType = 6;

// Indexed by the Group enum, so its order must match the enum's: the groups are created and added
// in this order.
const char* const kBoxinGroupNames[CBoxinParameterPane::GROUP_COUNT] = {
    "Trial Position", "Depth",   "Rings",         "Vessel",
    "Corrections",    "Speed of Sound in Water",  "Gating",
    "Compute Result", "Computed Transponder Position", "Observations",
    "Quality Control"};

// The Boxin value an editable item of plain number or switch shows and sets, with the key of
// its setting; no value for the trial position (set through the site, which keeps its other
// forms in step) and the button.
struct BOXIN_FIELD
{
    // Points into the Boxin object for a number item; null for a switch or for an item set through
    // the site.
    double* number = nullptr;
    // Points into the Boxin object for a switch item; null otherwise.
    bool* flag = nullptr;
    // The settings key, used both to note a value as typed (NoteTyped) and to ask whether the
    // settings file lost it (IsLost).
    const char* key = nullptr;
};

// The four trial-position items return only a key, so callers that find neither pointer set them
// through the Boxin object's setters. Any other number, including ITEM_COMPUTE and the
// display-only 0, gives an all-null field.
BOXIN_FIELD BoxinFieldOf(CBoxin& b, int item)
{
    switch (item)
    {
    case CBoxinParameterPane::ITEM_EASTING: return {nullptr, nullptr, "Transponder Easting"};
    case CBoxinParameterPane::ITEM_NORTHING: return {nullptr, nullptr, "Transponder Northing"};
    case CBoxinParameterPane::ITEM_LATITUDE: return {nullptr, nullptr, "Transponder Latitude"};
    case CBoxinParameterPane::ITEM_LONGITUDE: return {nullptr, nullptr, "Transponder Longitude"};
    case CBoxinParameterPane::ITEM_COMPUTE_DEPTH: return {nullptr, &b.m_ComputedDepth, "Computed Depth"};
    case CBoxinParameterPane::ITEM_DEPTH: return {&b.m_TransponderDepth, nullptr, "Transponder Depth"};
    case CBoxinParameterPane::ITEM_DISPLAY_RINGS: return {nullptr, &b.m_UseRangeRings, "Use Range Rings"};
    case CBoxinParameterPane::ITEM_RING_SIZE: return {&b.m_RangeRingRadius, nullptr, "Range Ring Radius"};
    case CBoxinParameterPane::ITEM_OFFSET_X: return {&b.m_OffsetX, nullptr, "Offset X"};
    case CBoxinParameterPane::ITEM_OFFSET_Y: return {&b.m_OffsetY, nullptr, "Offset Y"};
    case CBoxinParameterPane::ITEM_GYRO_CORRECTION: return {&b.m_GyroCorrection, nullptr, "Gyro Correction"};
    case CBoxinParameterPane::ITEM_APPLY_GATING: return {nullptr, &b.m_ApplyGating, "Apply Gating"};
    case CBoxinParameterPane::ITEM_MAX_RANGE_ERROR: return {&b.m_MaxRangeError, nullptr, "Max Range Error"};
    case CBoxinParameterPane::ITEM_RANGE_CORRECTION: return {&b.m_RangeCorrection, nullptr, "Range Correction"};
    case CBoxinParameterPane::ITEM_TURN_AROUND_TIME: return {&b.m_TurnAroundTime, nullptr, "Turn Around Time"};
    case CBoxinParameterPane::ITEM_USED_SPEED: return {&b.m_UsedSpeed, nullptr, "Used Speed"};
    case CBoxinParameterPane::ITEM_ACTUAL_SPEED: return {&b.m_ActualSpeed, nullptr, "Actual Speed"};
    default: return {};
    }
}

// A switch that can say "Not set" in place of a default.
CMFCPropertyGridProperty* BoxinFlag(const char* name, bool value, const char* description, int item)
{
    // The item number becomes the property's data, which FindItemByData and OnPropertyChanged
    // later use to find the item and its field.
    return new CNotedFigure<CMFCPropertyGridBool>(name, value, description, static_cast<DWORD_PTR>(item));
}

// The item shows `note` (null: its figure) with `why` in the description area.
void BoxinNote(CMFCPropertyGridProperty* shown, const char* note, const CString& why)
{
    // Tries each of the three noted kinds the pane creates. A null item, or one of another kind
    // such as the integer counts or the button, falls through all three casts and gets no note.
    if (auto* number = dynamic_cast<CNotedFigure<CMFCPropertyGridDouble>*>(shown))
        number->SetNote(note, why);
    else if (auto* angle = dynamic_cast<CNotedFigure<CMFCPropertyGridAngleProperty>*>(shown))
        angle->SetNote(note, why);
    else if (auto* flag = dynamic_cast<CNotedFigure<CMFCPropertyGridBool>*>(shown))
        flag->SetNote(note, why);
}

CMFCPropertyGridDouble* BoxinDouble(const char* name, double value, const char* format, const char* description,
                                    int item)
{
    auto* number =
        new CNotedFigure<CMFCPropertyGridDouble>(name, value, format, description, static_cast<DWORD_PTR>(item));
    // Data 0 marks a display-only figure (the scale factor, the computed position and the quality
    // values), so it is made read-only.
    if (item == 0)
        number->AllowEdit(FALSE);
    return number;
}

CMFCPropertyGridProperty* BoxinShown(CMFCPropertyGridProperty* item)
{
    // Read-only: the observation counts change only through ShowResults.
    item->AllowEdit(FALSE);
    return item;
}

// The turn-around time is kept in seconds, as the settings file holds it, but typed and shown in
// the unit of the travel times it is taken off: milliseconds in that mode. Shown to ten figures
// and without trailing zeros, so that what is in force reads back whole (5 ms once showed as
// "0.01", the seconds of a field that asked for milliseconds).
double BoxinTurnAroundPerSecond(const CBoxin& b)
{
    // Factor from seconds to the shown unit: 1000 in millisecond mode, so a stored 0.005 s shows
    // as 5 ms. Every other mode shows seconds.
    return b.m_RangeMode == BOXIN_TRAVEL_TIME_MILLISECONDS ? 1000.0 : 1.0;
}

const char* BoxinTurnAroundFormat(const CBoxin& b)
{
    return b.m_RangeMode == BOXIN_TRAVEL_TIME_MILLISECONDS ? "%.10g ms" : "%.10g s";
}

const char* BoxinTurnAroundDescription(const CBoxin& b)
{
    return b.m_RangeMode == BOXIN_TRAVEL_TIME_MILLISECONDS
               ? "The transponder's turn-around time in milliseconds, as the travel times are: taken off each "
                 "travel time before its range is worked out"
               : "The transponder's turn-around time in seconds, as the travel times are: taken off each travel "
                 "time before its range is worked out";
}

// The item in the unit of the range mode as it now is.
void ShowBoxinTurnAround(CMFCPropertyGridProperty* item, const CBoxin& b)
{
    // The format and description change with the range mode, so they are set again together with
    // the converted value. Only a double item is touched.
    if (auto* number = dynamic_cast<CMFCPropertyGridDouble*>(item))
    {
        number->SetFormat(BoxinTurnAroundFormat(b));
        number->SetDescription(BoxinTurnAroundDescription(b));
        number->SetValue(b.m_TurnAroundTime * BoxinTurnAroundPerSecond(b));
    }
}

// A speed of sound divides the range scaling: it must be above 0.
CMFCPropertyGridDouble* BoxinSpeed(const char* name, double value, const char* description, int item)
{
    // Both speeds share this builder and its lower bound. SpeedScaleFactor still falls back to 1
    // for a used speed that is not above 0.
    CMFCPropertyGridDouble* speed = BoxinDouble(name, value, "%7.2lf", description, item);
    speed->SetMinimum(0.0, true);
    return speed;
}
} // namespace

BOOL CBoxinParameterPane::Create(CWnd* pFrame)
{
    // The frame receives every redraw that PostRedraw posts.
    m_pFrame = pFrame;
    if (!CreateFramePane(*this, pFrame, "Boxin Data", ID_ACOUSTIC_BOXIN_PROPERTIES))
        return FALSE;
    // The room follows the grid's font: for example, 11 rows of 20 pixels ask for 220.
    SetRoomForWork(*this, kBoxinShownRows * m_wndPropList.GetRowHeight());
    return TRUE;
}

void CBoxinParameterPane::SetData(CBoxin* pBoxin, CBoxinPane* pListPane, CBoxinHistogramPane* pHistogramPane)
{
    m_pBoxin = pBoxin;
    m_pListPane = pListPane;
    m_pHistogramPane = pHistogramPane;
    // InitPropList builds the grid only if the window already exists. UpdateGroups then hides what
    // the observations do not call for. Both must follow the three assignments.
    InitPropList();
    UpdateGroups();
}

int CBoxinParameterPane::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CDockablePane::OnCreate(lpCreateStruct) == -1)
        return -1;
    // A grid that fails to create fails the pane's creation.
    if (!m_wndPropList.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kBoxinGridId))
        return -1;
    // Before SetData, m_pBoxin is null, so this only styles an empty grid and clears the group
    // pointers.
    InitPropList();
    return 0;
}

void CBoxinParameterPane::OnSize(UINT nType, int cx, int cy)
{
    CDockablePane::OnSize(nType, cx, cy);
    // Size messages can come before the grid window exists.
    if (m_wndPropList.GetSafeHwnd())
        m_wndPropList.SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOACTIVATE | SWP_NOZORDER);
}

void CBoxinParameterPane::OnSetFocus(CWnd* pOldWnd)
{
    CDockablePane::OnSetFocus(pOldWnd);
    if (m_wndPropList.GetSafeHwnd())
        m_wndPropList.SetFocus();
}

LRESULT CBoxinParameterPane::OnSettingChange(WPARAM, LPARAM)
{
    // The message goes to the default handling first, then the font is rebuilt so the grid follows
    // the changed system settings.
    Default();
    SetPropListFont();
    return 0;
}

void CBoxinParameterPane::SetPropListFont()
{
    // Recreated each time, so a settings change takes effect on the grid.
    CreatePropListFont(m_fntPropList);
    if (m_wndPropList.GetSafeHwnd())
        m_wndPropList.SetFont(&m_fntPropList);
}

void CBoxinParameterPane::InitPropList()
{
    // Without the grid window there is nothing to build into.
    if (m_wndPropList.GetSafeHwnd() == nullptr)
        return;
    SetPropListFont();
    // RemoveAll deletes the old items, so the group pointers are cleared at once; otherwise
    // GetGroup would hand out freed groups.
    m_wndPropList.RemoveAll();
    for (CMFCPropertyGridProperty*& group : m_pGroups)
        group = nullptr;
    m_wndPropList.EnableHeaderCtrl(FALSE, "Property", "Value");
    m_wndPropList.EnableDescriptionArea(TRUE);
    m_wndPropList.SetVSDotNetLook(TRUE);
    m_wndPropList.m_DarkScheme = 0;
    m_wndPropList.SetCustomColours();
    m_wndPropList.MarkModifiedProperties(TRUE);
    // Without a Boxin object the grid stays empty and every group pointer stays null, which every
    // other method tests for.
    if (m_pBoxin == nullptr)
        return;
    const CBoxin& b = *m_pBoxin;

    for (int g = 0; g < GROUP_COUNT; ++g)
        m_pGroups[g] = new CMFCPropertyGridProperty(kBoxinGroupNames[g]);
    // Each item is added to its group by its Group index.
    const auto add = [this](int group, CMFCPropertyGridProperty* item) { m_pGroups[group]->AddSubItem(item); };

    // Sub-item positions matter: ShowItem, SetShownDouble and ShowResults address items by their
    // index within the group. For example, the turn-around time is index 2 of GROUP_CORRECTIONS
    // and the scale factor is index 2 of GROUP_SPEED.
    add(GROUP_TRIAL_POSITION,
        BoxinDouble("Easting", b.m_TransponderEasting, "%12.2lfE", "Easting of trial point", ITEM_EASTING));
    add(GROUP_TRIAL_POSITION,
        BoxinDouble("Northing", b.m_TransponderNorthing, "%12.2lfN", "Northing of trial point", ITEM_NORTHING));
    // The trial position can show "Not set" in place of a default (ShowUnsetNotes).
    add(GROUP_TRIAL_POSITION,
        new CNotedFigure<CMFCPropertyGridAngleProperty>("Latitude", b.m_TransponderLatitude, kBoxinLatitudeType,
                                                        "Latitude of trial point", ITEM_LATITUDE));
    add(GROUP_TRIAL_POSITION,
        new CNotedFigure<CMFCPropertyGridAngleProperty>("Longitude", b.m_TransponderLongitude, kBoxinLongitudeType,
                                                        "Longitude of trial point", ITEM_LONGITUDE));

    add(GROUP_DEPTH, BoxinFlag("Compute", b.m_ComputedDepth, "Determine whether to Compute Depth of Transponder",
                               ITEM_COMPUTE_DEPTH));
    add(GROUP_DEPTH, BoxinDouble("Depth", b.m_TransponderDepth, "%9.2lf", "Depth of Transponder", ITEM_DEPTH));

    add(GROUP_RINGS,
        BoxinFlag("Display", b.m_UseRangeRings, "Determine whether to display Range Rings", ITEM_DISPLAY_RINGS));
    add(GROUP_RINGS, BoxinDouble("Ring Size", b.m_RangeRingRadius, "%4.0lf",
                                 "The size of each ring (Radius of the smallest ring)", ITEM_RING_SIZE));

    add(GROUP_VESSEL,
        BoxinDouble("Offset X", b.m_OffsetX, "%+8.2lf", "Offset from GPS Position to Transducer", ITEM_OFFSET_X));
    add(GROUP_VESSEL,
        BoxinDouble("Offset Y", b.m_OffsetY, "%+8.2lf", "Offset from GPS Position to Transducer", ITEM_OFFSET_Y));

    add(GROUP_CORRECTIONS, BoxinDouble("Gyro Correction", b.m_GyroCorrection, "%+6.2lf\xB0", "Correction to Gyro",
                                       ITEM_GYRO_CORRECTION));
    add(GROUP_CORRECTIONS, BoxinDouble("Range Correction", b.m_RangeCorrection, "%6.2lf",
                                       "Set a range correction with will be applied to each range",
                                       ITEM_RANGE_CORRECTION));
    // Shown in the range mode's unit: 0.005 s stored shows as 5 in millisecond mode.
    add(GROUP_CORRECTIONS, BoxinDouble("Turn around time", b.m_TurnAroundTime * BoxinTurnAroundPerSecond(b),
                                       BoxinTurnAroundFormat(b), BoxinTurnAroundDescription(b),
                                       ITEM_TURN_AROUND_TIME));

    add(GROUP_SPEED, BoxinSpeed("Used", b.m_UsedSpeed, "Enter the speed of sound in water used to calculate the ranges",
                                ITEM_USED_SPEED));
    add(GROUP_SPEED, BoxinSpeed("Actual", b.m_ActualSpeed, "Enter the actual speed of sound in water", ITEM_ACTUAL_SPEED));
    // Display-only, worked out from the two speeds: 1500 actual over 1480 used shows 1.013514.
    add(GROUP_SPEED, BoxinDouble("Sacle Factor", SpeedScaleFactor(), "%12.6lf", nullptr, 0));

    add(GROUP_GATING, BoxinFlag("Apply Gating", b.m_ApplyGating, "Apply Gating to Data", ITEM_APPLY_GATING));
    add(GROUP_GATING, BoxinDouble("Maximum Range Error", b.m_MaxRangeError, "%8.2lf", "Set maximum range error in metres",
                                  ITEM_MAX_RANGE_ERROR));

    // The button's data is ITEM_COMPUTE, which OnPropertyChanged turns into Solve.
    add(GROUP_COMPUTE, new CMFCPropertyGridButton("Compute", "GO", "Solve the position of the transponder", ITEM_COMPUTE));

    // The solution's figures carry data 0 and are filled by ShowResults once a solution converges.
    add(GROUP_POSITION, BoxinDouble("Easting", b.m_DerivedEasting, "%12.2lfE", nullptr, 0));
    add(GROUP_POSITION, BoxinDouble("Northing", b.m_DerivedNorthing, "%12.2lfN", nullptr, 0));
    add(GROUP_POSITION, BoxinDouble("Depth", b.m_DerivedDepth, "%9.2lf", nullptr, 0));

    // Used count at index 0 and total at index 1, the order ShowResults relies on.
    add(GROUP_OBSERVATIONS, BoxinShown(new CMFCPropertyGridInteger("Used", b.m_Count)));
    add(GROUP_OBSERVATIONS, BoxinShown(new CMFCPropertyGridInteger("Total", static_cast<int>(b.GetSize()))));

    add(GROUP_QUALITY, BoxinDouble("Radial Error", b.m_MeanPositionError, "%9.2lf", nullptr, 0));
    add(GROUP_QUALITY, BoxinDouble("Range CMO", b.m_MeanRangeError, "%9.2lf", nullptr, 0));
    add(GROUP_QUALITY, BoxinDouble("Range Scale Factor", b.m_MeanScaleError, "%9.2lf", nullptr, 0));

    // Groups are expanded and added without a redraw or layout. One AdjustLayout at the end lays
    // them all out.
    for (CMFCPropertyGridProperty* group : m_pGroups)
    {
        group->Expand(TRUE);
        m_wndPropList.AddProperty(group, FALSE, FALSE);
    }
    // The button, the solution, the counts and the quality start hidden until ShowResults shows
    // them.
    for (int g = GROUP_COMPUTE; g <= GROUP_QUALITY; ++g)
        ShowGroup(g, false);
    // The notes come after the items exist, because ShowUnsetNotes finds the items by their data.
    ShowUnsetNotes();
    m_wndPropList.AdjustLayout();
}

void CBoxinParameterPane::ShowGroup(int group, bool show)
{
    // GetGroup gives null for an index out of range or before the grid is built, and then nothing
    // happens.
    if (CMFCPropertyGridProperty* g = GetGroup(group))
        g->Show(show ? TRUE : FALSE, FALSE);
}

void CBoxinParameterPane::ShowItem(int group, int index, bool show)
{
    if (CMFCPropertyGridProperty* g = GetGroup(group))
        if (CMFCPropertyGridProperty* item = g->GetSubItem(index))
            item->Show(show ? TRUE : FALSE, FALSE);
}

void CBoxinParameterPane::SetShownDouble(int group, int index, double value)
{
    // Only a double sub-item takes the value; a missing or differently typed item is skipped.
    if (CMFCPropertyGridProperty* g = GetGroup(group))
        if (auto* item = dynamic_cast<CMFCPropertyGridDouble*>(g->GetSubItem(index)))
            item->SetValue(value);
}

double CBoxinParameterPane::SpeedScaleFactor() const
{
    // The negated test also catches NaN, so a used speed of 0, a negative one or NaN gives 1
    // rather than a division by it.
    if (m_pBoxin == nullptr || !(m_pBoxin->m_UsedSpeed > 0.0))
        return 1.0;
    return m_pBoxin->m_ActualSpeed / m_pBoxin->m_UsedSpeed;
}

void CBoxinParameterPane::UpdateGroups()
{
    // A null gating group means the grid has not been built from a Boxin object.
    if (m_pBoxin == nullptr || GetGroup(GROUP_GATING) == nullptr)
        return;
    // Without observations, corrections, speeds and gating hide. The trial position, depth, rings
    // and vessel groups are left as they were.
    if (m_pBoxin->GetSize() == 0)
    {
        for (int g : {GROUP_CORRECTIONS, GROUP_SPEED, GROUP_GATING})
            ShowGroup(g, false);
        m_wndPropList.AdjustLayout();
        return;
    }
    // The import's m_UseOffsets tells whether headings exist: the vessel offsets and gyro
    // correction need them.
    const bool heading = m_pBoxin->m_UseOffsets;
    // In metres mode, the range correction, the used speed and the scale factor show. In a
    // travel-time mode, the turn-around time shows in their place. The actual speed always shows.
    const bool metres = m_pBoxin->m_RangeMode == BOXIN_RANGE_METRES;
    ShowGroup(GROUP_VESSEL, heading);
    ShowGroup(GROUP_CORRECTIONS, true);
    ShowItem(GROUP_CORRECTIONS, 0, heading);
    ShowItem(GROUP_CORRECTIONS, 1, metres);
    ShowItem(GROUP_CORRECTIONS, 2, !metres);
    // Reformatted here because an import may have changed the range mode and with it the unit.
    ShowBoxinTurnAround(GetGroup(GROUP_CORRECTIONS)->GetSubItem(2), *m_pBoxin);
    ShowGroup(GROUP_SPEED, true);
    ShowItem(GROUP_SPEED, 0, metres);
    ShowItem(GROUP_SPEED, 2, metres);
    ShowGroup(GROUP_GATING, true);
    m_wndPropList.AdjustLayout();
}

void CBoxinParameterPane::ShowResults(bool solved, bool showCompute)
{
    if (m_pBoxin == nullptr || GetGroup(GROUP_QUALITY) == nullptr)
        return;
    const CBoxin& b = *m_pBoxin;
    // A solution shows only with observations; a solved call with none takes the else branch.
    if (solved && b.GetSize() > 0)
    {
        ShowGroup(GROUP_COMPUTE, false);
        SetShownDouble(GROUP_POSITION, 0, b.m_DerivedEasting);
        SetShownDouble(GROUP_POSITION, 1, b.m_DerivedNorthing);
        SetShownDouble(GROUP_POSITION, 2, b.m_DerivedDepth);
        // The counts are integer items, set through SetInteger.
        if (auto* used = dynamic_cast<CMFCPropertyGridInteger*>(GetGroup(GROUP_OBSERVATIONS)->GetSubItem(0)))
            used->SetInteger(b.m_Count);
        if (auto* total = dynamic_cast<CMFCPropertyGridInteger*>(GetGroup(GROUP_OBSERVATIONS)->GetSubItem(1)))
            total->SetInteger(static_cast<int>(b.GetSize()));
        SetShownDouble(GROUP_QUALITY, 0, b.m_MeanPositionError);
        SetShownDouble(GROUP_QUALITY, 1, b.m_MeanRangeError);
        SetShownDouble(GROUP_QUALITY, 2, b.m_MeanScaleError);
        // Position, observations and quality: the three groups after the button.
        for (int g = GROUP_POSITION; g <= GROUP_QUALITY; ++g)
            ShowGroup(g, true);
    }
    else
    {
        // The button is offered only when the caller asks, for example only with observations
        // after a trial-position edit.
        ShowGroup(GROUP_COMPUTE, showCompute);
        for (int g = GROUP_POSITION; g <= GROUP_QUALITY; ++g)
            ShowGroup(g, false);
    }
    // The notes are refreshed every time, since a solution's figures may rest on lost settings.
    ShowUnsetNotes();
    m_wndPropList.AdjustLayout();
}

void CBoxinParameterPane::ShowUnsetNotes()
{
    if (m_pBoxin == nullptr || GetGroup(GROUP_QUALITY) == nullptr)
        return;
    CBoxin& b = *m_pBoxin;
    // The settings file's path name goes into every explanation below.
    const CString file = CBoxin::GetSettingsPathName();
    // Each setting the file lost holds a default, not a figure the user gave: its item says so.
    // The latitude and longitude are worked out from the easting and northing (CBoxin takes
    // them so from a kept pair), and the scale factor from the speeds: one of those lost leaves
    // them no figure of the user's either.
    const bool gridLost = b.IsTrialPositionLost();
    // Every editable item, from ITEM_EASTING up to but not including ITEM_COMPUTE.
    for (int item = ITEM_EASTING; item < ITEM_COMPUTE; ++item)
    {
        const BOXIN_FIELD field = BoxinFieldOf(b, item);
        const bool geographic = item == ITEM_LATITUDE || item == ITEM_LONGITUDE;
        // A latitude or longitude is unset when its own key was lost or when IsTrialPositionLost
        // reports the grid position lost, even if the angle's key was kept.
        const bool unset = b.IsLost(field.key) || (geographic && gridLost);
        const CString why = geographic && gridLost
                                ? "Worked out from the trial easting and northing, which " + file +
                                      " could not give: type them above."
                                : file + " could not give " + field.key + ": type it here.";
        // A null note clears any earlier one, so a setting the user has since typed loses its "Not
        // set". A null item from FindItemByData is passed on and ignored.
        BoxinNote(m_wndPropList.FindItemByData(static_cast<DWORD_PTR>(item)), unset ? "Not set" : nullptr, why);
    }
    // The scale factor has no key of its own: it is unset when either speed was lost.
    if (CMFCPropertyGridProperty* speeds = GetGroup(GROUP_SPEED))
        BoxinNote(speeds->GetSubItem(2), b.IsLost("Used Speed") || b.IsLost("Actual Speed") ? "Not set" : nullptr,
                  "Worked out from a speed of sound " + file + " could not give: type the speeds here.");
    // The names of every unset setting, joined by commas, for example "Used Speed, Transponder
    // Depth".
    const CStringArray unset = b.GetUnsetSettings();
    CString lost;
    for (INT_PTR i = 0; i < unset.GetSize(); ++i)
        lost += (i > 0 ? ", " : "") + unset[i];
    const CString why = "Not computed from settings the user set: " + file + " could not give " + lost +
                        ". Set them here.";
    // The solved figures are marked while any setting is unset, since a solution may rest on any
    // of them. The integer counts in GROUP_OBSERVATIONS are never noted.
    for (int group : {GROUP_POSITION, GROUP_QUALITY})
        for (int i = 0; i < GetGroup(group)->GetSubItemsCount(); ++i)
            BoxinNote(GetGroup(group)->GetSubItem(i), lost.IsEmpty() ? nullptr : "Not set", why);
}

void CBoxinParameterPane::RefreshValues()
{
    if (m_pBoxin == nullptr || GetGroup(GROUP_TRIAL_POSITION) == nullptr)
        return;
    CBoxin& b = *m_pBoxin;
    // Each editable item is found by its data; latitude and longitude go through SetAngle in
    // radians.
    for (int item = ITEM_EASTING; item < ITEM_COMPUTE; ++item)
    {
        CMFCPropertyGridProperty* shown = m_wndPropList.FindItemByData(static_cast<DWORD_PTR>(item));
        if (auto* angle = dynamic_cast<CMFCPropertyGridAngleProperty*>(shown))
            angle->SetAngle(item == ITEM_LATITUDE ? b.m_TransponderLatitude : b.m_TransponderLongitude);
        else if (auto* number = dynamic_cast<CMFCPropertyGridDouble*>(shown))
        {
            const BOXIN_FIELD field = BoxinFieldOf(b, item);
            // The turn-around time converts seconds to the shown unit. The easting and northing
            // have no field pointer and read the site's coordinates directly.
            if (item == ITEM_TURN_AROUND_TIME)
                ShowBoxinTurnAround(number, b);
            else if (field.number != nullptr)
                number->SetValue(*field.number);
            else
                number->SetValue(item == ITEM_EASTING ? b.m_TransponderEasting : b.m_TransponderNorthing);
        }
        else if (auto* flag = dynamic_cast<CMFCPropertyGridBool*>(shown))
            flag->SetBool(*BoxinFieldOf(b, item).flag);
    }
    // The scale factor carries data 0, so the loop misses it; it is worked out again here from the
    // speeds.
    SetShownDouble(GROUP_SPEED, 2, SpeedScaleFactor());
}

void CBoxinParameterPane::ShowSolution(bool solved)
{
    // Values first, then groups, which depend on the range mode and headings, then the solution's
    // visibility with the button offered.
    RefreshValues();
    UpdateGroups();
    ShowResults(solved, true);
}

void CBoxinParameterPane::Solve()
{
    // Compute returns whether a solution converged. RefreshChecks below then copies the records'
    // used flags, which the solution may have changed.
    const bool solved = m_pBoxin->Compute();
    // The solution shows as soon as it is computed, with the list's check marks and the
    // residuals beside it, as after the frame's own compute.
    ShowSolution(solved);
    // The list's checks are refreshed only once its window exists.
    if (m_pListPane != nullptr && m_pListPane->GetList().GetSafeHwnd())
        m_pListPane->GetList().RefreshChecks();
    if (m_pHistogramPane != nullptr)
        m_pHistogramPane->UpdateHistogram();
    // With no observations there is nothing to solve, so no warning is given.
    if (!solved && m_pBoxin->GetSize() > 0)
        WarningMessage(m_pBoxin->NoSolutionReason());
}

void CBoxinParameterPane::SaveBoxinSettings()
{
    // A failing save is told once, not at every edit, until a save succeeds again. A file
    // refused as it stands says which line is out of place: the user mends or removes it.
    CString refusal;
    // The refusal text is filled when the file as it stands is refused. A failed save with an
    // empty refusal means some other failure.
    const bool saved = m_pBoxin->SaveSettings(&refusal);
    // Three outcomes: the refusal shown, a general save-failure message naming the Boxin settings
    // file, or nothing when a failure has already been told.
    if (!saved && !m_bSaveFailureTold && !refusal.IsEmpty())
        WarningMessage(refusal + "\nThe change is kept here.");
    else if (!saved && !m_bSaveFailureTold)
    {
        CConfigFile names;
        TellSaveFailure("Boxin settings file", names.GetSettingsFileName("Boxin"), kSaveFailureKeptChange,
                        this);
    }
    // Cleared on success, so the next failure is told again: fail, fail, succeed, fail tells
    // twice.
    m_bSaveFailureTold = !saved;
}

void CBoxinParameterPane::PostRedraw(const tagXY* point)
{
    // Posted rather than sent, so the redraw runs after this handler returns. The point goes by
    // address, so it must outlive the handler, which is why m_Point is a member.
    if (m_pFrame != nullptr && m_pFrame->GetSafeHwnd())
        m_pFrame->PostMessage(UM_REDRAW_VECTOR_DISPLAY, reinterpret_cast<WPARAM>(point), 0);
}

LRESULT CBoxinParameterPane::OnPropertyChanged(WPARAM, LPARAM lParam)
{
    // lParam carries the changed property.
    auto* item = reinterpret_cast<CMFCPropertyGridProperty*>(lParam);
    if (item == nullptr || m_pBoxin == nullptr)
        return 0;
    CBoxin& b = *m_pBoxin;
    // The item's data is its ITEM_ number, or 0 for a display-only item.
    const int id = static_cast<int>(item->GetData());
    const COleVariant& value = item->GetValue();
    bool trialMoved = false;
    // Whatever the value, the default included: the user gave it. Noted before it is applied, so
    // that the trial position's other form follows from a position now the user's.
    if (const char* key = BoxinFieldOf(b, id).key)
        b.NoteTyped(key);
    switch (id)
    {
    case ITEM_EASTING:
    case ITEM_NORTHING:
    case ITEM_LATITUDE:
    case ITEM_LONGITUDE:
        if (id == ITEM_EASTING)
            b.SetTransponderEasting(value.dblVal);
        else if (id == ITEM_NORTHING)
            b.SetTransponderNorthing(value.dblVal);
        else if (id == ITEM_LATITUDE)
            b.SetTransponderLatitude(value.dblVal);
        else
            b.SetTransponderLongitude(value.dblVal);
        // The other form of the position follows through the projection.
        RefreshValues();
        // Takes the path at the end that hides the solution and sends the new point.
        trialMoved = true;
        break;
    case ITEM_COMPUTE:
        // A compute also goes on to the save, the note refresh and a redraw without a point.
        Solve();
        break;
    default:
    {
        const BOXIN_FIELD field = BoxinFieldOf(b, id);
        if (id == ITEM_TURN_AROUND_TIME)
        {
            // The settings file keeps the time to the millisecond: a finer one typed is taken as
            // the next start will read it, and shown so, rather than change under the user then.
            b.m_TurnAroundTime = std::round(value.dblVal / BoxinTurnAroundPerSecond(b) * 1000.0) / 1000.0;
            // Shown back at once, so the grid holds the rounded figure.
            ShowBoxinTurnAround(item, b);
        }
        else if (field.number != nullptr)
            *field.number = value.dblVal;
        else if (field.flag != nullptr)
            *field.flag = value.boolVal != 0;
        else
            return 0;
        // The offsets and the gyro correction enter the transducer positions, so these are worked
        // out again before the redraw.
        if (id == ITEM_OFFSET_X || id == ITEM_OFFSET_Y || id == ITEM_GYRO_CORRECTION)
            b.ComputeTransducerPositions();
        // The scale factor shown depends on both speeds.
        if (id == ITEM_USED_SPEED || id == ITEM_ACTUAL_SPEED)
            SetShownDouble(GROUP_SPEED, 2, SpeedScaleFactor());
        break;
    }
    }
    // Every accepted edit is saved. The notes are then refreshed, since a typed value no longer
    // counts as lost.
    SaveBoxinSettings();
    ShowUnsetNotes();
    if (!trialMoved)
    {
        // A redraw without a point for every change other than the trial position.
        PostRedraw(nullptr);
        return 0;
    }
    // A solution belongs to the trial position it started from: it goes until the next one.
    m_Point.x = b.m_TransponderEasting;
    m_Point.y = b.m_TransponderNorthing;
    // Hides the solution and offers the button again when there are observations.
    ShowResults(false, b.GetSize() > 0);
    PostRedraw(&m_Point);
    return 0;
}
