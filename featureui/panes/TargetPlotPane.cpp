/*
 * Builds and serves the target plot pane: a property grid over a CTargetPlot's centre, ring,
 * zone-line and label settings, plus the vessel-mode flag when the host supplies one.
 * OnPropertyChanged takes every change: StoreChange writes it into the plot, the keys it set are
 * noted as typed, and SaveSettings writes the whole "Target Plot" settings file. After a latitude
 * or longitude change the chart moves to the centre, otherwise it is redrawn. Centre coordinates
 * the file lost are marked "Not set" until typed. Create stores the pointers the rest reads, so it
 * comes first.
 */
#include "featureui/panes/TargetPlotPane.h"

#include "featureui/panes/FeaturePaneResources.h"
#include "featureui/panes/PaneGrid.h"
#include "features/RedrawChart.h"
#include "features/TargetPlot.h"
#include "foundation/ConfigFile.h"
#include "geodesy/Projection.h"
#include "outside/panes/NotedFigure.h"
#include "outside/panes/PropertyGridInteger.h"
#include "outside/panes/PropertyGridItems.h"
#include "outside/panes/units/AngleDouble.h"
#include "outside/panes/units/AngleProperty.h"
#include "foundation/AngleFormat.h"
#include "platform/ui/Resources.h"

#include <cmath>
#include <utility>
#include <vector>

namespace
{
// The top of the ring count's spin control, also enforced when the count is stored.
constexpr int kMaxRings = 25;
constexpr int kTrueBearingMode = 0;
// pi / 180, used to turn the orientation in degrees into radians for sin and cos.
constexpr double kRadiansPerDegree = 0.017453292519943;

// The keys of the "Target Plot" file an item of the pane sets, as SaveSettings writes them.
std::vector<const char*> KeysSetBy(DWORD_PTR item, const CTargetPlot& plot)
{
    using P = CTargetPlotPane;
    // ITEM_MODE falls to the default and gives no key, because the vessel-mode flag is not written
    // to this file. The plot passed in has already taken the change, so NorthUp is the new value.
    switch (item)
    {
    case P::ITEM_LATITUDE: return {"Latitude"};
    case P::ITEM_LONGITUDE: return {"Longitude"};
    case P::ITEM_DRAW_RINGS: return {"Draw Rings"};
    // North up turns the plot back to 0 as well.
    case P::ITEM_HEADING_MODE: return plot.NorthUp ? std::vector<const char*>{"North Up", "Orientation"}
                                                   : std::vector<const char*>{"North Up"};
    case P::ITEM_ORIENTATION: return {"Orientation"};
    case P::ITEM_UNITS: return {"Nautical Miles"};
    case P::ITEM_RINGS: return {"No Rings"};
    case P::ITEM_RING_SIZE_METRES: return {"Radius Metres"};
    case P::ITEM_RING_SIZE_NM: return {"Radius NM"};
    case P::ITEM_RING_COLOUR: return {"Ring Colour"};
    case P::ITEM_DRAW_ZONE: return {"Draw Zone Lines"};
    case P::ITEM_START_BEARING: return {"Start Zone Line"};
    case P::ITEM_STOP_BEARING: return {"Stop Zone Line"};
    case P::ITEM_ZONE_COLOUR: return {"Zone Line Colour"};
    case P::ITEM_LABEL_CARDINALS: return {"Display Labels"};
    case P::ITEM_CARDINAL_COLOUR: return {"Cardinal Colour"};
    case P::ITEM_LABEL_RINGS: return {"Label Rings"};
    case P::ITEM_RING_LABEL_COLOUR: return {"Text Colour"};
    default: return {};
    }
}

// A non-zero boolVal counts as on.
bool IsOn(const CMFCPropertyGridProperty* item)
{
    return item->GetValue().boolVal != 0;
}

// The cast holds only for colour items, and the callers pass only the colour ids.
COLORREF ColourOf(const CMFCPropertyGridProperty* item)
{
    return static_cast<const CMFCPropertyGridPrimaryColourProperty*>(item)->GetColour();
}

// Only the first two entries of options are offered, and editing is off, so the value is always
// one of them. Every caller passes a two-entry table.
CMFCPropertyGridProperty* Choice(const char* name, const char* value, const char* const* options, LPCTSTR descr,
                                 DWORD_PTR id)
{
    auto* item = new CMFCPropertyGridProperty(name, COleVariant(value), descr, id);
    item->AddOption(options[0], FALSE);
    item->AddOption(options[1], FALSE);
    item->AllowEdit(FALSE);
    return item;
}

CMFCPropertyGridProperty* Colour(const char* name, COLORREF colour, LPCTSTR descr, DWORD_PTR id)
{
    return new CMFCPropertyGridPrimaryColourProperty(name, colour, 28, descr, id);
}
} // namespace

// Entry 0 and entry 1 stand for the false and true states of the matching flag: NauticalMiles true
// shows "Nautical Miles". The index is reversed for the orientation table, where NorthUp true
// gives entry 0.
const char* const CTargetPlotPane::m_UnitsTxt[2] = {"Metres", "Nautical Miles"};
const char* const CTargetPlotPane::m_ModeTxt[2] = {"Fixed", "Vessel"};
const char* const CTargetPlotPane::m_OrientationTxt[2] = {"North Up", "Vessel Up"};

// CMyDockablePane keeps no run-time class of its own.
IMPLEMENT_DYNAMIC(CTargetPlotPane, CDockablePane)

BEGIN_MESSAGE_MAP(CTargetPlotPane, CPropertyGridPane)
ON_REGISTERED_MESSAGE(AFX_WM_PROPERTY_CHANGED, &CTargetPlotPane::OnPropertyChanged)
END_MESSAGE_MAP()

BOOL CTargetPlotPane::Create(CWnd* pOwner, int nID, CTargetPlot* pTargetPlot, bool* pVesselMode,
                             CProjection* pProjection)
{
    // If the window cannot be made, FALSE is returned before any pointer is stored. The pointers
    // are stored before InitPropList because it reads them.
    RegisterFeaturePaneStrings();
    CString title;
    AfxLoadString(IDS_TARGET_PLOT_WINDOW, title);
    if (!CMyDockablePane::Create(pOwner, nID, title))
        return FALSE;
    m_pTargetPlot = pTargetPlot;
    m_pVesselMode = pVesselMode;
    m_pProjection = pProjection;
    InitPropList();
    AdjustLayout();
    return TRUE;
}

// Does nothing until the grid has a window and a plot is set. The cached heading mode and
// orientation items are cleared along with the grid, and they are made again, like the Mode item,
// only when a vessel-mode flag was given.
void CTargetPlotPane::InitPropList()
{
    if (m_wndPropList.GetSafeHwnd() == nullptr || m_pTargetPlot == nullptr)
        return;
    m_wndPropList.RemoveAll();
    m_pOrientation = nullptr;
    m_pHeadingMode = nullptr;
    CreatePropListFont(m_fntPropList);
    m_wndPropList.SetFont(&m_fntPropList);
    ApplyGreyGridScheme(m_wndPropList);
    m_wndPropList.MarkModifiedProperties(TRUE, TRUE);
    const CTargetPlot& plot = *m_pTargetPlot;

    auto* location = new CMFCPropertyGridProperty("Location");
    if (m_pVesselMode != nullptr)
        location->AddSubItem(Choice("Mode", m_ModeTxt[*m_pVesselMode ? 1 : 0], m_ModeTxt,
                                    "Position of target based on a fixed position or the vessel position", ITEM_MODE));
    using CNotedAngle = CNotedFigure<CMFCPropertyGridAngleProperty>;
    location->AddSubItem(new CNotedAngle("Latitude", plot.m_Latitude, ANGLE_LATITUDE,
                                         "Latitude of the centre of the target rings", ITEM_LATITUDE));
    location->AddSubItem(new CNotedAngle("Longitude", plot.m_Longitude, ANGLE_LONGITUDE,
                                         "Longitude of the centre of the target rings", ITEM_LONGITUDE));
    m_wndPropList.AddProperty(location);
    // This runs after the Location group is added, since it finds the latitude and longitude items
    // by their data words.
    ShowUnsetCentre();

    auto* drawing = new CMFCPropertyGridProperty("Drawing");
    drawing->AddSubItem(
        new CMFCPropertyGridBool("Display", plot.DrawRings, "Determine whether to display Range Rings", ITEM_DRAW_RINGS));
    if (m_pVesselMode != nullptr)
    {
        m_pHeadingMode = Choice("Heading Mode", m_OrientationTxt[plot.NorthUp ? 0 : 1], m_OrientationTxt,
                                "Orientation of the Target Plot", ITEM_HEADING_MODE);
        drawing->AddSubItem(m_pHeadingMode);
        m_pOrientation = new CMFCPropertyGridAngleInteger("Orientation", plot.m_Orientation,
                                                          "Orientation of the Target Plot", ITEM_ORIENTATION);
        drawing->AddSubItem(m_pOrientation);
    }
    m_wndPropList.AddProperty(drawing);

    auto* rings = new CMFCPropertyGridProperty("Rings");
    rings->AddSubItem(
        Choice("Units", m_UnitsTxt[plot.NauticalMiles ? 1 : 0], m_UnitsTxt, "Units for the range rings", ITEM_UNITS));
    auto* count = new CMFCPropertyGridInteger("Number of Rings", plot.NoRings, "Number of Range rings to display",
                                              ITEM_RINGS);
    // The spin offers 0 to kMaxRings rings.
    count->EnableSpinControl(TRUE, 0, kMaxRings);
    rings->AddSubItem(count);
    auto* metres =
        new CMFCPropertyGridDouble("Ring Size", plot.RadiusMetres, "%4.0lfm", "Ring size in metres", ITEM_RING_SIZE_METRES);
    auto* miles = new CMFCPropertyGridDouble("Ring Size", plot.RadiusNM, "%7.3lfNm", "Ring size in nautical miles",
                                             ITEM_RING_SIZE_NM);
    // Both ring sizes are built, and only the one for the current units is visible, so a change of
    // units only swaps visibility in StoreChange.
    metres->Show(!plot.NauticalMiles);
    miles->Show(plot.NauticalMiles);
    rings->AddSubItem(metres);
    rings->AddSubItem(miles);
    rings->AddSubItem(
        Colour("Ring Colour", plot.RingColour, "Specifies the pen color of the range rings", ITEM_RING_COLOUR));
    m_wndPropList.AddProperty(rings);

    auto* zone = new CMFCPropertyGridProperty("Zone Lines");
    zone->AddSubItem(
        new CMFCPropertyGridBool("Display", plot.DrawZoneLines, "Determine whether to display zone Lines", ITEM_DRAW_ZONE));
    zone->AddSubItem(new CMFCPropertyGridAngleDouble("Start Bearing", plot.StartZoneLine, kTrueBearingMode,
                                                     "Start bearing of zone", ITEM_START_BEARING));
    zone->AddSubItem(new CMFCPropertyGridAngleDouble("Stop Bearing", plot.StopZoneLine, kTrueBearingMode,
                                                     "Stop bearing of zone", ITEM_STOP_BEARING));
    zone->AddSubItem(Colour("Zone Colour", plot.ZoneLineColour, nullptr, ITEM_ZONE_COLOUR));
    m_wndPropList.AddProperty(zone);

    auto* labels = new CMFCPropertyGridProperty("Labels");
    auto* cardinals = new CMFCPropertyGridProperty("Cardinal Points");
    cardinals->AddSubItem(new CMFCPropertyGridBool("Show", plot.DisplayLabels,
                                                   "Label Cardinal points around the range rings", ITEM_LABEL_CARDINALS));
    cardinals->AddSubItem(Colour("Colour", plot.CardinalColour, nullptr, ITEM_CARDINAL_COLOUR));
    labels->AddSubItem(cardinals);
    auto* ringLabels = new CMFCPropertyGridProperty("Range Rings");
    ringLabels->AddSubItem(new CMFCPropertyGridBool("Show", plot.LabelRings, "Label the range rings", ITEM_LABEL_RINGS));
    ringLabels->AddSubItem(
        Colour("Colour", plot.TextColour, "Specifies the pen color of the range rings Label", ITEM_RING_LABEL_COLOUR));
    labels->AddSubItem(ringLabels);
    m_wndPropList.AddProperty(labels);
}

// For each centre coordinate the settings file reports as lost, its item shows the note "Not set"
// with the path-based explanation. A coordinate not lost has its note cleared with null.
void CTargetPlotPane::ShowUnsetCentre()
{
    // A coordinate of the centre the file lost holds 0, no site's: it is not shown as one.
    const CString path = CConfigFile().GetSettingsFileName("Target Plot");
    const CString why = path + " could not give this coordinate of the centre: type it here.";
    for (const auto& [data, key] : {std::pair<DWORD_PTR, const char*>{ITEM_LATITUDE, "Latitude"},
                                    std::pair<DWORD_PTR, const char*>{ITEM_LONGITUDE, "Longitude"}})
        if (auto* item = dynamic_cast<CNotedFigure<CMFCPropertyGridAngleProperty>*>(m_wndPropList.FindItemByData(data)))
            item->SetNote(CConfigFile::IsLost(path, key) ? "Not set" : nullptr, why);
}

// Only 0 to 360 inclusive is stored, with 360 kept as 0. A value outside that range keeps the
// previous bearing: 360 stores 0, and 400 leaves the old bearing, which the item shows again.
void CTargetPlotPane::StoreZoneBearing(CMFCPropertyGridProperty* item, double& bearing)
{
    const double value = item->GetValue().dblVal;
    if (value >= 0.0 && value <= 360.0)
        bearing = value == 360.0 ? 0.0 : value;
    // What the item shows is what is kept.
    static_cast<CMFCPropertyGridAngleDouble*>(item)->SetAngle(bearing);
}

// Returns true only for latitude and longitude, which tells OnPropertyChanged to move the chart to
// the new centre. Every other item returns false.
bool CTargetPlotPane::StoreChange(CMFCPropertyGridProperty* item)
{
    CTargetPlot& plot = *m_pTargetPlot;
    const COleVariant& value = item->GetValue();
    switch (item->GetData())
    {
    case ITEM_MODE:
        if (m_pVesselMode != nullptr)
            *m_pVesselMode = value.ToText() != m_ModeTxt[0];
        break;
    case ITEM_LATITUDE: plot.SetLatitude(value.dblVal); return true;
    case ITEM_LONGITUDE:
        // m_bChanged is set only when the longitude really differs.
        if (value.dblVal != plot.m_Longitude)
        {
            plot.m_Longitude = value.dblVal;
            plot.m_bChanged = true;
        }
        return true;
    case ITEM_DRAW_RINGS: plot.DrawRings = IsOn(item); break;
    case ITEM_HEADING_MODE:
        // North Up resets the orientation to 0 with sin 0 and cos 1, and the orientation item is
        // made to show it. Vessel Up only clears NorthUp and keeps the orientation.
        if (value.ToText() == m_OrientationTxt[0])
        {
            plot.NorthUp = true;
            if (plot.m_Orientation != 0)
            {
                plot.m_Orientation = 0;
                plot.m_SinOrientation = 0.0;
                plot.m_CosOrientation = 1.0;
            }
            if (m_pOrientation != nullptr)
                static_cast<CMFCPropertyGridAngleInteger*>(m_pOrientation)->SetDegrees(plot.m_Orientation);
        }
        else
            plot.NorthUp = false;
        break;
    case ITEM_ORIENTATION:
    {
        const int degrees = static_cast<CMFCPropertyGridAngleInteger*>(item)->GetDegrees();
        if (degrees != plot.m_Orientation)
        {
            plot.m_Orientation = degrees;
            // With north up or 0 degrees, sin and cos are exactly 0 and 1. Otherwise they come
            // from the degrees: 90 gives sin 1 and cos about 0.
            const bool level = plot.NorthUp || degrees == 0;
            plot.m_SinOrientation = level ? 0.0 : std::sin(degrees * kRadiansPerDegree);
            plot.m_CosOrientation = level ? 1.0 : std::cos(degrees * kRadiansPerDegree);
        }
        if (m_pHeadingMode != nullptr)
            m_pHeadingMode->SetValue(COleVariant(m_OrientationTxt[plot.m_Orientation == 0 ? 0 : 1]));
        break;
    }
    case ITEM_UNITS:
    {
        // Any text other than "Metres" means nautical miles, and the two ring size items swap
        // visibility to match.
        plot.NauticalMiles = value.ToText() != m_UnitsTxt[0];
        m_wndPropList.FindItemByData(ITEM_RING_SIZE_METRES)->Show(!plot.NauticalMiles);
        m_wndPropList.FindItemByData(ITEM_RING_SIZE_NM)->Show(plot.NauticalMiles);
        break;
    }
    case ITEM_RINGS:
    {
        // All the spin offers is kept; a count outside it puts the kept one back.
        const int rings = static_cast<int>(value.lVal);
        // A count outside 0 to kMaxRings is not stored, and the item is set back to the stored
        // count.
        if (rings >= 0 && rings <= kMaxRings)
            plot.NoRings = rings;
        else
            static_cast<CMFCPropertyGridInteger*>(item)->SetInteger(plot.NoRings);
        break;
    }
    case ITEM_RING_SIZE_METRES: plot.RadiusMetres = value.dblVal; break;
    case ITEM_RING_SIZE_NM: plot.RadiusNM = value.dblVal; break;
    case ITEM_RING_COLOUR: plot.RingColour = ColourOf(item); break;
    case ITEM_DRAW_ZONE: plot.DrawZoneLines = IsOn(item); break;
    case ITEM_START_BEARING: StoreZoneBearing(item, plot.StartZoneLine); break;
    case ITEM_STOP_BEARING: StoreZoneBearing(item, plot.StopZoneLine); break;
    case ITEM_ZONE_COLOUR: plot.ZoneLineColour = ColourOf(item); break;
    case ITEM_LABEL_CARDINALS: plot.DisplayLabels = IsOn(item); break;
    case ITEM_CARDINAL_COLOUR: plot.CardinalColour = ColourOf(item); break;
    case ITEM_LABEL_RINGS: plot.LabelRings = IsOn(item); break;
    case ITEM_RING_LABEL_COLOUR: plot.TextColour = ColourOf(item); break;
    default: break;
    }
    return false;
}

// The centre and the orientation are written here, and everything else through the plot's own
// SaveSettings. m_SaveFailure reports a failed write with the settings file's name.
void CTargetPlotPane::SaveSettings()
{
    const CTargetPlot& plot = *m_pTargetPlot;
    const bool saved = CConfigFile::WriteSettingsFile("Target Plot", [&plot](CConfigFile& file) {
        file.WriteDouble("Latitude", plot.m_Latitude, 16);
        file.WriteDouble("Longitude", plot.m_Longitude, 16);
        file.WriteInt("Orientation", plot.m_Orientation);
        plot.SaveSettings(file);
    });
    m_SaveFailure.Check(saved, "Settings file", CConfigFile().GetSettingsFileName("Target Plot"), kSaveFailureKeptChange,
                        this);
}

void CTargetPlotPane::MoveChartToCentre() const
{
    tagXY centre{};
    // The projection turns latitude and longitude into grid x and y. Without a projection, or when
    // the conversion fails, the chart is only redrawn.
    if (m_pProjection == nullptr ||
        !m_pProjection->GeographicToGrid(m_pTargetPlot->m_Latitude, m_pTargetPlot->m_Longitude, &centre.x, &centre.y))
    {
        // Without grid metres for the centre the chart cannot go there; it is only redrawn.
        RedrawChart(m_pOwner);
        return;
    }
    MoveChartToPoint(m_pOwner, centre);
}

LRESULT CTargetPlotPane::OnPropertyChanged(WPARAM, LPARAM lParam)
{
    auto* item = reinterpret_cast<CMFCPropertyGridProperty*>(lParam);
    if (item == nullptr || m_pTargetPlot == nullptr)
        return 0;
    // The order is: store the change, note the keys it set as typed, save the file, refresh the
    // centre notes, then move or redraw. The notes are refreshed after the keys are noted and the
    // file saved, so a coordinate typed now loses its "Not set" note in this pass.
    const bool moved = StoreChange(item);
    // What the user set is the user's, whatever it is, even where the file had lost it; the
    // values the file lost and the user never touched stay "not set".
    const CString path = CConfigFile().GetSettingsFileName("Target Plot");
    for (const char* key : KeysSetBy(item->GetData(), *m_pTargetPlot))
        CConfigFile::NoteValueTyped(path, key);
    SaveSettings();
    ShowUnsetCentre();
    if (moved)
        MoveChartToCentre();
    else
        RedrawChart(m_pOwner);
    return 0;
}
