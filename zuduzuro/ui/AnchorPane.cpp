/*
 * Shows one CAnchor in a docked property grid and writes edits back into it. InitPropList builds
 * five top-level groups whose items carry integer ids. OnPropertyChanged switches on the id of the
 * edited item to store the value, marks the anchor-file places it sets as typed, and copies the
 * stored value into every item that shares the id. It then lays the grid out again and posts to
 * the owner, which computes and calls Computed to refresh the "Not set" notes and save the file.
 * UpdateLayout, UpdateValues and the other Update helpers show, hide, relabel and note items from
 * the anchor's current state, so SetData must come before InitPropList.
 */
#include "zuduzuro/ui/AnchorPane.h"

#include "zuduzuro/ui/AnchorStatusProperty.h"
#include "zuduzuro/ui/CableWeightProperty.h"

#include "zuduzuro/Anchor.h"
#include "zuduzuro/CableWeight.h"

#include "foundation/WindowMessages.h"
#include "outside/notifex/Notifex.h"
#include "outside/panes/NotedFigure.h"
#include "outside/panes/PropertyGridItems.h"
#include "outside/panes/units/AngleDouble.h"
#include "outside/panes/units/MetricProperty.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <vector>

IMPLEMENT_DYNAMIC(CAnchorPane, CDockablePane)

BEGIN_MESSAGE_MAP(CAnchorPane, CPropertyPane)
ON_REGISTERED_MESSAGE(AFX_WM_PROPERTY_CHANGED, &CAnchorPane::OnPropertyChanged)
END_MESSAGE_MAP()

namespace
{
constexpr double kLongest = 10000.0;    // m; a section or tug height of this or more is refused
constexpr double kLongestPennant = 100000.0; // m; what the anchor file reloads
// Indexed by m_PennantMode: the order must match the cases 0, 1 and 2 of UpdatePickupGroup, and
// OnPropertyChanged turns the chosen text back into its index here.
const char* const kPennantModes[] = {"Normal Recovery", "Hanging on Pennant", "Recovered to Deck"};
const char kMulti[] = "Multi Type Cable ";
const char kMultiDescription[] = "Use cable made of two types of meterial";
// Also the text Note compares an item's FormatProperty against, to tell whether the item already
// shows its note.
const char kNotSet[] = "Not set";
const char kFromLostFairlead[] =
    "Measured from the fairlead, which a barge value the settings file lost places: type it in the barge pane.";

const char kLostFromFile[] = "The anchor file lost this value: type it to set it.";
const char kFromLostValue[] = "Worked out from a value the anchor file lost: type it to set it.";

// Every item that shows a value of the anchor file can stand aside for "Not set".
using CNotedMetric = CNotedFigure<CMFCPropertyGridMetricProperty>;
using CNotedAngle = CNotedFigure<CMFCPropertyGridAngleDouble>;
using CNotedBool = CNotedFigure<CMFCPropertyGridBool>;
using CNotedDouble = CNotedFigure<CMFCPropertyGridDouble>;
using CNotedCableType = CNotedFigure<CMFCPropertyGridCableWeightProperty>;
using CNotedChoice = CNotedFigure<CMFCPropertyGridProperty>;

// Sets the note only where the item really is a Noted, and reports whether it was, so that Note
// can try one wrapper type after another until one fits.
template <class Noted> bool NoteAs(CMFCPropertyGridProperty* item, const char* note, const char* why)
{
    auto* noted = dynamic_cast<Noted*>(item);
    if (noted != nullptr)
        noted->SetNote(note, why);
    return noted != nullptr;
}

// Shows the note in place of the figure, or the figure again with a null note.
void Note(CMFCPropertyGridProperty* item, const char* note, const char* why)
{
    // Only a change: a figure's own description (a length asked for) is left as it is.
    if (item == nullptr || (note != nullptr) == (item->FormatProperty() == kNotSet))
        return;
    if (NoteAs<CNotedMetric>(item, note, why) || NoteAs<CNotedAngle>(item, note, why) ||
        NoteAs<CNotedBool>(item, note, why) || NoteAs<CNotedDouble>(item, note, why))
        return;
    // An item that is none of the noted types is left untouched, so plain group headers pass
    // through harmlessly.
    if (!NoteAs<CNotedCableType>(item, note, why))
        NoteAs<CNotedChoice>(item, note, why);
}

// A place of the anchor file: a key and which of its lines (from 0).
struct Place
{
    const char* key;
    // Counts the lines that repeat one key, e.g. "Use Buoy" with occurrence 2 is the third buoy's
    // line.
    int occurrence;
};

// The places of the anchor file an item with that id shows. `typing`: those a value typed into
// it sets (a Live anchor's point moves the anchor with the tug).
std::vector<Place> PlacesOf(const CAnchor& a, int id, bool typing)
{
    // Which coordinate keys a position item touches depends on the status. Live gives the tug's
    // keys, and also the anchor's when typing; on bottom gives the anchor's; planned gives the
    // planned keys. Any other status, racked among them, gives none.
    const auto point = [&a, typing](bool easting, bool northing) {
        std::vector<Place> places;
        const auto add = [&places, easting, northing](const char* e, const char* n) {
            if (easting)
                places.push_back({e, 0});
            if (northing)
                places.push_back({n, 0});
        };
        if (a.m_Status == ANCHOR_LIVE)
            add("Tug Easting", "Tug Northing");
        if (a.m_Status == ANCHOR_ON_BOTTOM || (a.m_Status == ANCHOR_LIVE && typing))
            add("Anchor Easting", "Anchor Northing");
        if (a.m_Status == ANCHOR_PLANNED)
            add("Planned Easting", "Planned Northing");
        return places;
    };
    // The ids are the ones InitPropList gives its items, with buoy items from BuoyId.
    switch (id)
    {
    case 1: return {{"Status", 0}};
    // Range and bearing both move easting and northing, so either one touches both coordinate
    // keys.
    case 2:
    case 3: return point(true, true);
    case 4: return point(true, false);
    case 5: return point(false, true);
    case 6: return {{"Depth At Anchor", 0}};
    case 7: return {{"Use Ground Chain", 0}};
    case 8: return {{"Ground Chain Type", 0}};
    case 9: return {{"Ground Chain Length", 0}};
    case 10: return {{"Use Upper Section", 0}};
    case 11: return {{"Lower Cable Type", 0}};
    case 12: return {{"Lower Cable Chain Length", 0}};
    case 13: return {{"Upper Cable Type", 0}};
    case 14: return {{"Upper Cable Chain Length", 0}};
    // The buoy count sets the "Use Buoy" line of every buoy, so all kBuoys occurrences are its
    // places.
    case 15: {
        std::vector<Place> places;
        for (int n = 0; n < CAnchor::kBuoys; ++n)
            places.push_back({"Use Buoy", n});
        return places;
    }
    case 41: return {{"Pennant Mode", 0}};
    case 42: return {{"Tug Fairlead Height", 0}};
    case 43: return {{"Tug Pennant Wire Length", 0}};
    case 44: return {{"Pennant Wire Type", 0}};
    case 45: return {{"Anchor Weight", 0}};
    case 46: return {{"Cable On Deck", 0}};
    default: break;
    }
    // Ids 16 to 40 are the buoy items, five per buoy; any other id not handled above has no place
    // in the file.
    if (id < 16 || id > 40)
        return {};
    // Undoes BuoyId: ids 16 to 20 give buoy 1 and ids 36 to 40 give buoy 5, e.g. id 24 gives (24 -
    // 11) / 5 = 2.
    const int k = (id - 11) / 5;
    const char* const keys[] = {"Pennant Wire Length", "Use Upper Section", "Lower Cable Type", "Lower Length",
                                "Upper Cable Type"};
    // The index is the BuoyId offset less 11. For id 24 with k = 2 that is 24 - 10 - 11 = 3, so
    // "Lower Length" of buoy 2.
    const char* key = keys[id - 5 * k - 11];
    return {{key, CAnchor::BuoyOccurrence(key, k)}};
}

// True when any place is lost; an empty list, as for ids with no place, is never lost.
bool AnyLost(const CAnchor& a, const std::vector<Place>& places)
{
    for (const Place& place : places)
        if (a.IsSettingLost(place.key, place.occurrence))
            return true;
    return false;
}

// Positions of the top-level properties in the order InitPropList adds them, used as the first
// index to Item.
enum GROUP
{
    GROUP_ANCHOR = 0,
    GROUP_GROUND = 1,
    GROUP_CABLE = 2,
    GROUP_BUOYS = 3,
    GROUP_PICKUP = 4
};

// Always a noted metric, so ShowLostSettings and the other Update helpers can later put "Not set"
// in its place.
CMFCPropertyGridMetricProperty* Metric(const char* name, double value, int kind, const char* description,
                                       DWORD_PTR id)
{
    return new CNotedMetric(name, value, kind, 0, description, id);
}

// k counts from 1, so buoy k's five items take ids offset + 5k, 16 to 20 for buoy 1 with offsets
// 11 to 15.
int BuoyId(int k, int offset)
{
    return offset + 5 * k;
}

double MetricValue(const CMFCPropertyGridProperty* prop)
{
    return prop->GetValue().dblVal;
}

bool BoolValue(const CMFCPropertyGridProperty* prop)
{
    return prop->GetValue().boolVal != 0;
}

// Turns a copy of the variant into text; the buoy count and the pennant mode are read this way
// because they are choice items.
CString ValueText(const CMFCPropertyGridProperty* prop)
{
    COleVariant value = prop->GetValue();
    value.ChangeType(VT_BSTR);
    return CString(value.bstrVal);
}

// A null item is passed over. The layout is not adjusted for each item; callers call AdjustLayout
// once when they are done.
void Show(CMFCPropertyGridProperty* prop, bool show)
{
    if (prop != nullptr)
        prop->Show(show ? TRUE : FALSE, FALSE);
}

// Counts only the leading run of used buoys: flags used, used, unused, used give 2. The pane
// treats buoys past the first gap as not in use.
int ConsecutiveBuoys(const CAnchor& anchor)
{
    int n = 0;
    while (n < CAnchor::kBuoys && anchor.m_Buoys[n].bUseBuoy)
        ++n;
    return n;
}
} // namespace

CAnchorPane::~CAnchorPane() = default;

// Only stores the two pointers. InitPropList builds nothing while either one is null.
void CAnchorPane::SetData(CAnchor* pAnchor, CCableWeight* pCableWeights)
{
    m_pAnchor = pAnchor;
    m_pCableWeights = pCableWeights;
}

// Null where the path leads to no item or to an item that is not a cable type item.
CMFCPropertyGridCableWeightProperty* CAnchorPane::CableItem(int group, int sub, int subSub, int subSubSub,
                                                            int fifth) const
{
    return dynamic_cast<CMFCPropertyGridCableWeightProperty*>(Item(group, sub, subSub, subSubSub, fifth));
}

// Each item's last constructor argument is its id, which GetData returns and on which PlacesOf and
// OnPropertyChanged switch. The subitem positions are what UpdateLayout, MarkMissingLengths and
// UpdateCableWeights reach with Item paths.
void CAnchorPane::InitPropList()
{
    BeginPropList();
    if (m_pAnchor == nullptr || m_pCableWeights == nullptr)
        return;
    CAnchor& a = *m_pAnchor;
    const CCableWeight* table = m_pCableWeights;

    auto* anchor = new CMFCPropertyGridProperty("Anchor");
    anchor->AddSubItem(new CMFCPropertyGridAnchorStatusProperty(&a.m_Status));
    anchor->AddSubItem(new CNotedMetric("Range", a.GetRange(), METRIC_LENGTH, 0, "Offset from CRP", 2));
    anchor->AddSubItem(new CNotedAngle("Bearing", a.GetBearing(), 1, "Bearing from Fairlead to Anchor", 3));
    anchor->AddSubItem(Metric("Easting", a.GetEasting(), METRIC_COORDINATE, "Easting of Anchor", 4));
    anchor->AddSubItem(Metric("Northing", a.GetNorthing(), METRIC_COORDINATE, "Northing of Anchor", 5));
    anchor->AddSubItem(new CNotedMetric("Depth at Anchor", a.m_DepthAtAnchor, METRIC_COORDINATE, 0, "Depth at Anchor", 6));
    m_wndPropList.AddProperty(anchor);

    auto* ground = new CMFCPropertyGridProperty("Ground Wire");
    ground->AddSubItem(new CNotedBool("Use", a.m_GroundChain.bUseGroundChain, "Use Ground Chain", 7));
    ground->AddSubItem(new CNotedCableType(&a.m_GroundChain.nGroundChainType, table, 8));
    ground->AddSubItem(
        Metric("Length", a.m_GroundChain.GroundChainLength, METRIC_LENGTH, "Length of chain on bottom", 9));
    m_wndPropList.AddProperty(ground);

    auto* cable = new CMFCPropertyGridProperty("Cable");
    // Subitems 1 and 2 (single type and length) and 3 and 4 (Lower and Upper Section groups) are
    // alternatives that UpdateLayout switches on this flag. Ids 11 and 12 appear in both places so
    // that the copies stay in step.
    cable->AddSubItem(new CNotedBool(kMulti, a.m_Cable.bUseUpperSection, kMultiDescription, 10));
    cable->AddSubItem(new CNotedCableType(&a.m_Cable.nLowerCableType, table, 11));
    // This name and the upper section's length label are rewritten by UpdateLayout to name the
    // cable's far end.
    cable->AddSubItem(Metric("Length to Buoy 1", a.m_Cable.LowerLength, METRIC_COORDINATE,
                             "Length of Lower Cable Section", 12));
    auto* lower = new CMFCPropertyGridProperty("Lower Section");
    lower->AddSubItem(new CNotedCableType(&a.m_Cable.nLowerCableType, table, 11));
    lower->AddSubItem(
        Metric("Length", a.m_Cable.LowerLength, METRIC_COORDINATE, "Length of Lower Cable Section", 12));
    cable->AddSubItem(lower);
    auto* upper = new CMFCPropertyGridProperty("Upper Section");
    upper->AddSubItem(new CNotedCableType(&a.m_Cable.nUpperCableType, table, 13));
    upper->AddSubItem(
        Metric("Length", a.m_Cable.UpperLength, METRIC_COORDINATE, "Length of Upper Cable Section", 14));
    cable->AddSubItem(upper);
    m_wndPropList.AddProperty(cable);

    auto* buoys = new CMFCPropertyGridProperty("Buoys");
    CString count;
    // Shows the leading run of used buoys, not the count of all buoys marked in use.
    count.Format("%d", ConsecutiveBuoys(a));
    auto* number = new CNotedChoice("Number of Buoys", COleVariant(count), "Number of Buoys to Use", 15);
    // Offers 0 to kBuoys inclusive, that is kBuoys + 1 choices.
    for (int i = 0; i <= CAnchor::kBuoys; ++i)
    {
        CString option;
        option.Format("%d", i);
        number->AddOption(option);
    }
    number->AllowEdit(FALSE);
    buoys->AddSubItem(number);
    for (int k = 1; k <= CAnchor::kBuoys; ++k)
    {
        BuoyDef& buoy = a.m_Buoys[k - 1];
        CString name;
        name.Format("Buoy %d", k);
        auto* group = new CMFCPropertyGridProperty(name);
        // Buoy k's items take ids 11 + 5k up to 15 + 5k; the same ids are decoded in PlacesOf and
        // OnPropertyChanged.
        group->AddSubItem(Metric("Pennant Wire", buoy.PennantWireLength, METRIC_COORDINATE, "Length of Pennant Wire",
                                 BuoyId(k, 11)));
        name.Format("Buoy %d to %d", k, k + 1);
        auto* stretch = new CMFCPropertyGridProperty(name);
        stretch->AddSubItem(
            new CNotedBool(kMulti, buoy.Cable.bUseUpperSection, kMultiDescription, BuoyId(k, 12)));
        stretch->AddSubItem(
            new CNotedCableType(&buoy.Cable.nLowerCableType, table, BuoyId(k, 13)));
        stretch->AddSubItem(Metric("Length", buoy.Cable.LowerLength, METRIC_COORDINATE, "Cable Length from anchor",
                                   BuoyId(k, 14)));
        auto* buoyLower = new CMFCPropertyGridProperty("Lower Section");
        buoyLower->AddSubItem(
            new CNotedCableType(&buoy.Cable.nLowerCableType, table, BuoyId(k, 13)));
        buoyLower->AddSubItem(Metric("Length", buoy.Cable.LowerLength, METRIC_COORDINATE,
                                     "Cable Length from anchor", BuoyId(k, 14)));
        stretch->AddSubItem(buoyLower);
        auto* buoyUpper = new CMFCPropertyGridProperty("Upper Section");
        buoyUpper->AddSubItem(
            new CNotedCableType(&buoy.Cable.nUpperCableType, table, BuoyId(k, 15)));
        // The buoy's upper section offers only a type: there is no length item for it.
        stretch->AddSubItem(buoyUpper);
        group->AddSubItem(stretch);
        buoys->AddSubItem(group);
    }
    m_wndPropList.AddProperty(buoys);

    auto* pickup = new CMFCPropertyGridProperty("Anchor Pickup");
    const int mode = a.m_PennantMode;
    // A mode outside 0 to 2 shows as empty text rather than indexing past the three names.
    auto* modeItem = new CNotedChoice(
        "Mode", COleVariant(mode >= 0 && mode < 3 ? kPennantModes[mode] : ""), "How the anchor have been picked up",
        41);
    for (const char* option : kPennantModes)
        modeItem->AddOption(option);
    modeItem->AllowEdit(FALSE);
    pickup->AddSubItem(modeItem);
    pickup->AddSubItem(Metric("Tug Z Offset", a.m_TugFairleadHeight, METRIC_COORDINATE, "Tug Z Offset", 42));
    pickup->AddSubItem(Metric("Pennant Wire Length", a.m_TugPennantWireLength, METRIC_COORDINATE,
                              "Length of tug pennant wire", 43));
    pickup->AddSubItem(new CNotedCableType(&a.m_PennantWireType, table, 44));
    // A plain double with its own format, not a metric, so OnPropertyChanged reads its dblVal
    // directly and SetMetricItems never touches it.
    pickup->AddSubItem(new CNotedDouble("Anchor Weight", a.m_AnchorWeight, "%6.2lf",
                                                  "The weight of the anchor", 45));
    pickup->AddSubItem(Metric("Cable on Tug Deck", a.m_CableOnDeck, METRIC_COORDINATE,
                              "Amount of Chain and cable recovered to back deck of tug", 46));
    m_wndPropList.AddProperty(pickup);

    // The layout is settled before the values and notes are filled in.
    UpdateLayout();
    UpdateValues();
}

void CAnchorPane::UpdateLayout()
{
    // Fewer than five groups means InitPropList has not built the grid, so there is nothing to lay
    // out.
    if (m_pAnchor == nullptr || m_wndPropList.GetPropertyCount() < 5)
        return;
    const CAnchor& a = *m_pAnchor;
    if (!a.m_Use)
    {
        for (int g = GROUP_ANCHOR; g <= GROUP_PICKUP; ++g)
            Show(Item(g), false);
        m_wndPropList.AdjustLayout();
        return;
    }
    const int n = ConsecutiveBuoys(a);
    // Names the cable's ends: with ground chain and three buoys the group reads "Cable (Ground
    // Wire to Buoy 1)"; with no buoy the far end is "Barge".
    const char* from = a.m_GroundChain.bUseGroundChain ? "Ground Wire" : "Anchor";
    const char* to = n >= 2 ? "Buoy 1" : n == 1 ? "Buoy" : "Barge";

    Show(Item(GROUP_ANCHOR), true);
    // A racked anchor keeps only its status item: range, bearing, easting, northing, depth and
    // every other group are hidden.
    const bool racked = a.m_Status == ANCHOR_RACKED;
    for (int i = 1; i <= 5; ++i)
        Show(Item(GROUP_ANCHOR, i), !racked);
    for (int g = GROUP_GROUND; g <= GROUP_PICKUP; ++g)
        Show(Item(g), !racked);
    if (racked)
    {
        // The pickup group shows only for a live anchor, so here it stays hidden, but its inner
        // items are still set for the mode.
        UpdatePickupGroup();
        m_wndPropList.AdjustLayout();
        return;
    }

    // The ground chain's type and length show only while a ground chain is in use.
    Show(Item(GROUP_GROUND, 1), a.m_GroundChain.bUseGroundChain);
    Show(Item(GROUP_GROUND, 2), a.m_GroundChain.bUseGroundChain);

    CString name;
    CString lengthLabel;
    lengthLabel.Format("Length to %s", to);
    // With two types, the single type and length give way to the Lower and Upper Section groups.
    // The upper length then takes the "Length to" label and shows only when there is a buoy to
    // reach.
    if (a.m_Cable.bUseUpperSection)
    {
        name.Format("Multi Cable (%s to %s)", from, to);
        Show(Item(GROUP_CABLE, 1), false);
        Show(Item(GROUP_CABLE, 2), false);
        Show(Item(GROUP_CABLE, 3), true);
        Show(Item(GROUP_CABLE, 4), true);
        if (CMFCPropertyGridProperty* upperLength = Item(GROUP_CABLE, 4, 1))
        {
            upperLength->SetName(lengthLabel, FALSE);
            Show(upperLength, n > 0);
        }
    }
    else
    {
        // With one type, the single length takes the "Length to" label and, as above, shows only
        // when at least one buoy is in use.
        name.Format("Cable (%s to %s)", from, to);
        Show(Item(GROUP_CABLE, 1), true);
        if (CMFCPropertyGridProperty* length = Item(GROUP_CABLE, 2))
        {
            length->SetName(lengthLabel, FALSE);
            Show(length, n > 0);
        }
        Show(Item(GROUP_CABLE, 3), false);
        Show(Item(GROUP_CABLE, 4), false);
    }
    Item(GROUP_CABLE)->SetName(name, FALSE);

    // Buoys past the leading run are hidden whole; inside it each stretch is set up by whether it
    // runs to the next buoy or to the barge.
    for (int k = 1; k <= CAnchor::kBuoys; ++k)
    {
        CMFCPropertyGridProperty* group = Item(GROUP_BUOYS, k);
        CMFCPropertyGridProperty* stretch = Item(GROUP_BUOYS, k, 1);
        if (group == nullptr || stretch == nullptr)
            continue;
        if (k > n)
        {
            Show(group, false);
            continue;
        }
        Show(group, true);
        Show(stretch, true);
        // A stretch to the next buoy has one type and a length; the two-type choice and the
        // section groups are hidden.
        if (k < n)
        {
            name.Format("Buoy %d to %d", k, k + 1);
            stretch->SetName(name, FALSE);
            Show(stretch->GetSubItem(0), false);
            Show(stretch->GetSubItem(1), true);
            Show(stretch->GetSubItem(2), true);
            Show(stretch->GetSubItem(3), false);
            Show(stretch->GetSubItem(4), false);
            continue;
        }
        // The last stretch runs to the barge: its length is hidden, and the two-type flag picks
        // either the single type or both section groups.
        name.Format("Buoy %d to Barge", k);
        stretch->SetName(name, FALSE);
        Show(stretch->GetSubItem(0), true);
        const bool multi = a.m_Buoys[k - 1].Cable.bUseUpperSection;
        Show(stretch->GetSubItem(1), !multi);
        Show(stretch->GetSubItem(2), false);
        Show(stretch->GetSubItem(3), multi);
        Show(stretch->GetSubItem(4), multi);
    }
    // Run after the visibility is settled so that only buoys in use are flagged, then the pickup
    // group, then one layout pass.
    MarkMissingLengths();
    UpdatePickupGroup();
    m_wndPropList.AdjustLayout();
}

// Called only from UpdateLayout and UpdateFirstPennant, both of which have returned earlier when
// there is no anchor.
void CAnchorPane::MarkMissingLengths()
{
    const CAnchor& a = *m_pAnchor;
    const int n = ConsecutiveBuoys(a);
    // A buoy taken into use starts with lengths of 0, from which it would still be placed:
    // its length items show as missing until the user gives them.
    for (int k = 1; k <= CAnchor::kBuoys; ++k)
    {
        const BuoyDef& buoy = a.m_Buoys[k - 1];
        // Flags a length that is not above 0, a NaN included, but only for buoys in the leading
        // run, so a buoy taken out of use loses its flag.
        const auto mark = [k, n](CMFCPropertyGridProperty* prop, double length) {
            if (auto* metric = dynamic_cast<CMFCPropertyGridMetricProperty*>(prop))
                metric->SetMissing(k <= n && !(length > 0.0));
        };
        // The pennant, the stretch's length and the lower section's copy of that length are the
        // three length items of buoy k.
        mark(Item(GROUP_BUOYS, k, 0), buoy.PennantWireLength);
        mark(Item(GROUP_BUOYS, k, 1, 2), buoy.Cable.LowerLength);
        mark(Item(GROUP_BUOYS, k, 1, 3, 1), buoy.Cable.LowerLength);
    }
}

void CAnchorPane::UpdatePickupGroup()
{
    if (m_pAnchor == nullptr || Item(GROUP_PICKUP) == nullptr)
        return;
    // Shown only for a live anchor in use. Mode 0 keeps the tug Z offset, mode 1 the pennant
    // length, pennant type and anchor weight, and mode 2 only the cable on deck; any other mode
    // leaves the items as they were.
    Show(Item(GROUP_PICKUP), m_pAnchor->m_Use && m_pAnchor->m_Status == ANCHOR_LIVE);
    switch (m_pAnchor->m_PennantMode)
    {
    case 0:
        Show(Item(GROUP_PICKUP, 1), true);
        Show(Item(GROUP_PICKUP, 2), false);
        Show(Item(GROUP_PICKUP, 3), false);
        Show(Item(GROUP_PICKUP, 4), false);
        Show(Item(GROUP_PICKUP, 5), false);
        break;
    case 1:
        Show(Item(GROUP_PICKUP, 1), false);
        Show(Item(GROUP_PICKUP, 2), true);
        Show(Item(GROUP_PICKUP, 3), true);
        Show(Item(GROUP_PICKUP, 4), true);
        Show(Item(GROUP_PICKUP, 5), false);
        break;
    case 2:
        for (int i = 1; i <= 4; ++i)
            Show(Item(GROUP_PICKUP, i), false);
        Show(Item(GROUP_PICKUP, 5), true);
        break;
    default:
        break;
    }
    m_wndPropList.AdjustLayout();
}

void CAnchorPane::UpdateStatus()
{
    if (m_pAnchor == nullptr)
        return;
    if (auto* status = dynamic_cast<CMFCPropertyGridAnchorStatusProperty*>(Item(GROUP_ANCHOR, 0)))
    {
        status->SetStatus(m_pAnchor->m_Status);
        status->Redraw();
    }
}

// Pushes buoy 1's pennant length from the anchor into its item and re-marks missing lengths; no
// other item is refreshed.
void CAnchorPane::UpdateFirstPennant()
{
    if (m_pAnchor == nullptr)
        return;
    if (auto* pennant = dynamic_cast<CMFCPropertyGridMetricProperty*>(Item(GROUP_BUOYS, 1, 0)))
    {
        pennant->SetMetres(m_pAnchor->m_Buoys[0].PennantWireLength);
        MarkMissingLengths();
        pennant->Redraw();
    }
}

void CAnchorPane::UpdateValues()
{
    if (m_pAnchor == nullptr || Item(GROUP_ANCHOR) == nullptr)
        return;
    CAnchor& a = *m_pAnchor;
    // Status, range and bearing come first. ShowLostSettings then notes lost values and itself
    // refreshes range, bearing and depth once more with those notes.
    UpdateStatus();
    UpdateRangeAndBearing();
    // Racked has no point of its own: the fairlead stands in.
    const bool racked = a.m_Status == ANCHOR_RACKED;
    if (auto* easting = dynamic_cast<CMFCPropertyGridMetricProperty*>(Item(GROUP_ANCHOR, 3)))
        easting->SetMetres(racked ? a.m_FairleadEasting : a.GetEasting());
    if (auto* northing = dynamic_cast<CMFCPropertyGridMetricProperty*>(Item(GROUP_ANCHOR, 4)))
        northing->SetMetres(racked ? a.m_FairleadNorthing : a.GetNorthing());
    UpdatePickupGroup();
    ShowLostSettings();
    m_wndPropList.Trigger(0);
}

void CAnchorPane::UpdateRangeAndBearing()
{
    if (m_pAnchor == nullptr || Item(GROUP_ANCHOR) == nullptr)
        return;
    const CAnchor& a = *m_pAnchor;
    // A fairlead that a lost barge value places measures nothing: its 0s are no range, bearing or
    // depth of the anchor's, and stay noted until the barge pane sets the value. So does a point
    // or a fairlead offset the anchor file lost.
    const bool lost = AnyLost(a, PlacesOf(a, 2, false)) || a.IsSettingLost("X") || a.IsSettingLost("Y");
    // "Not set" stands when the fairlead is not set or a point or fairlead offset is lost. The
    // explanation names the fairlead first, since that cause outranks a lost value.
    const char* unset = a.IsFairleadNotSet() || lost ? kNotSet : nullptr;
    const char* why = a.IsFairleadNotSet() ? kFromLostFairlead : kFromLostValue;
    if (auto* range = dynamic_cast<CNotedMetric*>(Item(GROUP_ANCHOR, 1)))
    {
        range->SetMetres(a.GetRange());
        range->SetNote(unset, why);
    }
    if (auto* bearing = dynamic_cast<CNotedAngle*>(Item(GROUP_ANCHOR, 2)))
    {
        bearing->SetAngle(a.GetBearing());
        bearing->SetNote(unset, why);
    }
}

// Walks every item in the grid so that lost values are noted wherever they show, twins included.
void CAnchorPane::ShowLostSettings()
{
    if (m_pAnchor == nullptr)
        return;
    const CAnchor& a = *m_pAnchor;
    // Range, bearing and depth at anchor are noted with what they are worked out from.
    std::function<void(CMFCPropertyGridProperty*)> visit = [&](CMFCPropertyGridProperty* prop) {
        const int id = static_cast<int>(prop->GetData());
        // Ids 2, 3 and 6 are noted by UpdateRangeAndBearing and UpdateDepthAtAnchor, and groups
        // are skipped. Note changes an item only when its noted state differs.
        if (id >= 4 && id != 6 && !prop->IsGroup())
            Note(prop, AnyLost(a, PlacesOf(a, id, false)) ? kNotSet : nullptr, kLostFromFile);
        for (int i = 0; i < prop->GetSubItemsCount(); ++i)
            visit(prop->GetSubItem(i));
    };
    for (int g = 0; g < m_wndPropList.GetPropertyCount(); ++g)
        visit(m_wndPropList.GetProperty(g));
    UpdateRangeAndBearing();
    UpdateDepthAtAnchor();
}

void CAnchorPane::UpdateDepthAtAnchor()
{
    if (m_pAnchor == nullptr)
        return;
    // The terrain's depth is not for typing over: the next move of the anchor would take it again.
    const bool terrain = m_pAnchor->m_DepthAtAnchorFromDtm;
    if (auto* depth = dynamic_cast<CMFCPropertyGridMetricProperty*>(Item(GROUP_ANCHOR, 5)))
    {
        // Off the terrain with none entered the depth is not known: empty, and asked for.
        const bool unknown = m_pAnchor->m_DepthAtAnchorUnknown;
        // With none entered and no terrain the seabed is taken level at the water depth: the
        // depth shown is the one the cable lies on at the anchor, not the 0 that means none (a
        // cleared terrain leaves that).
        double shown = m_pAnchor->m_DepthAtAnchor;
        const CProfile& seabed = m_pAnchor->m_SeabedProfile;
        // Only an empty typed depth with no terrain falls back to the seabed profile, read at the
        // anchor's range. A profile of one point or fewer, DBL_MAX or a non-finite depth leaves
        // the 0.
        if (!terrain && shown == 0.0 && seabed.GetSize() > 1)
        {
            const double level = seabed.GetDepthAtRange(m_pAnchor->m_Range);
            if (level != DBL_MAX && std::isfinite(level))
                shown = level;
        }
        depth->SetMetres(unknown ? std::numeric_limits<double>::quiet_NaN() : shown);
        depth->SetMissing(unknown);
        depth->SetLock(terrain);
        depth->Enable(terrain ? FALSE : TRUE);
        // While the fairlead is not set the computation stops before it looks the terrain up: a
        // depth it left or never took is none; a depth the user typed stands.
        const bool untaken = terrain || m_pAnchor->m_DepthAtAnchor == 0.0;
        const bool fromFairlead = m_pAnchor->IsFairleadNotSet() && !unknown && untaken;
        const bool lost = !terrain && m_pAnchor->IsSettingLost("Depth At Anchor");
        if (auto* noted = dynamic_cast<CNotedMetric*>(depth))
            noted->SetNote(fromFairlead || lost ? kNotSet : nullptr, fromFairlead ? kFromLostFairlead : kLostFromFile);
    }
}

// Ids 11 and 13 each have two type items; both are set so that they show the same choice whichever
// one was edited.
void CAnchorPane::SetTwinTypes(CMFCPropertyGridCableWeightProperty* single, CMFCPropertyGridCableWeightProperty* lower,
                               int16_t type)
{
    for (CMFCPropertyGridCableWeightProperty* twin : {single, lower})
        if (twin != nullptr)
            twin->SetType(type);
}

// Re-reads every cable type item from the anchor and rebuilds its choices, as when the weight
// table has changed. The paths follow the positions InitPropList gives.
void CAnchorPane::UpdateCableWeights()
{
    if (m_pAnchor == nullptr || Item(GROUP_ANCHOR) == nullptr)
        return;
    const CAnchor& a = *m_pAnchor;
    // A type the table no longer holds shows "Not set" until another is chosen: shown as the
    // first type, it passed for that one, and choosing that one changed nothing.
    auto refresh = [](CMFCPropertyGridCableWeightProperty* item, int16_t type) {
        if (item == nullptr)
            return;
        item->SetType(type);
        item->RebuildOptions();
    };
    refresh(CableItem(GROUP_GROUND, 1), a.m_GroundChain.nGroundChainType);
    refresh(CableItem(GROUP_CABLE, 1), a.m_Cable.nLowerCableType);
    refresh(CableItem(GROUP_CABLE, 3, 0), a.m_Cable.nLowerCableType);
    refresh(CableItem(GROUP_CABLE, 4, 0), a.m_Cable.nUpperCableType);
    for (int k = 1; k <= CAnchor::kBuoys; ++k)
    {
        const CableSectionsDef& cable = a.m_Buoys[k - 1].Cable;
        refresh(CableItem(GROUP_BUOYS, k, 1, 1), cable.nLowerCableType);
        refresh(CableItem(GROUP_BUOYS, k, 1, 3, 0), cable.nLowerCableType);
        refresh(CableItem(GROUP_BUOYS, k, 1, 4, 0), cable.nUpperCableType);
    }
    refresh(CableItem(GROUP_PICKUP, 3), a.m_PennantWireType);
}

// The type is an index into the weight table. No table, or an index out of range such as -1, gives
// kDefaultCableWeight.
double CAnchorPane::TypeWeight(int type) const
{
    if (m_pCableWeights == nullptr || type < 0 || type >= m_pCableWeights->GetSize())
        return CAnchor::kDefaultCableWeight;
    return m_pCableWeights->GetAt(type).WeightInWater;
}

double CAnchorPane::RangeChecked(double value, bool ok, const char* rule)
{
    if (ok)
        return value;
    CString message;
    message.Format("%s.\n0 has been stored in place of %.3lf.", rule, value);
    ErrorMessage(message, this);
    return 0.0;
}

LRESULT CAnchorPane::OnPropertyChanged(WPARAM, LPARAM lParam)
{
    // AFX_WM_PROPERTY_CHANGED carries the edited item in lParam.
    auto* prop = reinterpret_cast<CMFCPropertyGridProperty*>(lParam);
    if (prop == nullptr || m_pAnchor == nullptr)
        return 0;
    CAnchor& a = *m_pAnchor;
    const int id = static_cast<int>(prop->GetData());
    // Whatever the value typed, the default the file's lost value left in its place included,
    // it is the user's from now on.
    for (const Place& place : PlacesOf(a, id, true))
        a.SetSettingTyped(place.key, place.occurrence);
    // 0 when the edited item is not a cable type item.
    auto cableType = [prop]() -> int16_t {
        auto* item = dynamic_cast<CMFCPropertyGridCableWeightProperty*>(prop);
        return item != nullptr ? item->GetType() : 0;
    };
    auto sectionLength = [this](double value) {
        return RangeChecked(value, value >= 0.0 && value < kLongest,
                            "A cable section must be from 0 m to less than 10000 m long");
    };

    switch (id)
    {
    case 1: {
        auto* status = dynamic_cast<CMFCPropertyGridAnchorStatusProperty*>(prop);
        const int before = a.m_Status;
        // A status item of another type leaves the status as it was. Going live puts the tug at
        // the anchor's point.
        a.m_Status = status != nullptr ? status->GetStatus() : a.m_Status;
        if (a.m_Status == ANCHOR_LIVE)
            a.SetTugPosition(a.m_AnchorEasting, a.m_AnchorNorthing);
        // 1 when the anchor becomes live, 2 when it stops being live, 0 otherwise.
        m_nStatusChange = (before != ANCHOR_LIVE && a.m_Status == ANCHOR_LIVE)   ? 1
                          : (before == ANCHOR_LIVE && a.m_Status != ANCHOR_LIVE) ? 2
                                                                                 : 0;
        // The position items show the new status's own point.
        UpdateValues();
        break;
    }
    case 2:
    case 3:
    case 4:
    case 5: {
        const double value = MetricValue(prop);
        if (id == 2)
            a.SetRange(value);
        else if (id == 3)
            a.SetBearing(value);
        else if (id == 4)
            a.SetEasting(value);
        else
            a.SetNorthing(value);
        // Returns early: UpdateValues has already rewritten every position item, and the layout is
        // done, so CommonTail skips it.
        UpdateLayout();
        if (a.m_Status == ANCHOR_LIVE)
            a.SetTugPosition(a.m_AnchorEasting, a.m_AnchorNorthing);
        UpdateValues();
        CommonTail(false);
        return 0;
    }
    // Stored as typed, with no range rule.
    case 6: a.m_DepthAtAnchor = MetricValue(prop); break;
    case 7: a.m_GroundChain.bUseGroundChain = BoolValue(prop); break;
    case 8:
        a.m_GroundChain.nGroundChainType = cableType();
        a.m_GroundChain.GroundChainWeight = TypeWeight(a.m_GroundChain.nGroundChainType);
        break;
    case 9: a.m_GroundChain.GroundChainLength = MetricValue(prop); break;
    case 10: a.m_Cable.bUseUpperSection = BoolValue(prop); break;
    case 11:
        a.m_Cable.nLowerCableType = cableType();
        a.m_Cable.LowerWeight = TypeWeight(a.m_Cable.nLowerCableType);
        SetTwinTypes(CableItem(GROUP_CABLE, 1), CableItem(GROUP_CABLE, 3, 0), a.m_Cable.nLowerCableType);
        break;
    case 12: a.m_Cable.LowerLength = sectionLength(MetricValue(prop)); break;
    case 13:
        a.m_Cable.nUpperCableType = cableType();
        a.m_Cable.UpperWeight = TypeWeight(a.m_Cable.nUpperCableType);
        break;
    case 14: a.m_Cable.UpperLength = sectionLength(MetricValue(prop)); break;
    // Reads the chosen text as a number and uses exactly the first that many buoys, so
    // ConsecutiveBuoys reads it back unchanged.
    case 15: {
        const int number = std::atoi(ValueText(prop));
        for (int k = 1; k <= CAnchor::kBuoys; ++k)
            a.m_Buoys[k - 1].bUseBuoy = k <= number;
        break;
    }
    case 41: {
        const CString chosen = ValueText(prop);
        // A text matching no option leaves the mode as it was.
        for (int i = 0; i < prop->GetOptionCount(); ++i)
            if (std::strcmp(chosen, prop->GetOption(i)) == 0)
                a.m_PennantMode = i;
        break;
    }
    case 42: {
        const double value = MetricValue(prop);
        a.m_TugFairleadHeight =
            RangeChecked(value, std::fabs(value) < kLongest, "The tug's fairlead must be within 10000 m of its deck");
        break;
    }
    case 43: a.m_TugPennantWireLength = MetricValue(prop); break;
    case 44:
        a.m_PennantWireType = cableType();
        a.m_PennantWireWeight = TypeWeight(a.m_PennantWireType);
        break;
    case 45: a.m_AnchorWeight = prop->GetValue().dblVal; break;
    case 46: a.m_CableOnDeck = MetricValue(prop); break;
    default:
        // Buoy ids decode as in PlacesOf: field is the BuoyId offset. Id 33 gives k = (33 - 11) /
        // 5 = 4 and field 33 - 20 = 13, the lower cable type of buoy 4.
        if (id >= 16 && id <= 40)
        {
            const int k = (id - 11) / 5;
            const int field = id - 5 * k;
            BuoyDef& buoy = a.m_Buoys[k - 1];
            switch (field)
            {
            case 11: {
                const double value = MetricValue(prop);
                // The anchor file reloads nothing else: what is shown must be what comes back.
                buoy.PennantWireLength = RangeChecked(value, value >= 0.0 && value <= kLongestPennant,
                                                      "A pennant wire must be from 0 m to 100000 m long");
                break;
            }
            case 12: buoy.Cable.bUseUpperSection = BoolValue(prop); break;
            case 13: {
                buoy.Cable.nLowerCableType = cableType();
                const double weight = TypeWeight(buoy.Cable.nLowerCableType);
                // A table weight below 0 or above 1000 is replaced by kDefaultCableWeight.
                buoy.Cable.LowerWeight = weight < 0.0 || weight > 1000.0 ? CAnchor::kDefaultCableWeight : weight;
                SetTwinTypes(CableItem(GROUP_BUOYS, k, 1, 1), CableItem(GROUP_BUOYS, k, 1, 3, 0),
                             buoy.Cable.nLowerCableType);
                break;
            }
            // The lower length takes no range rule here; the anchor's buoy distances are
            // recomputed from it.
            case 14:
                buoy.Cable.LowerLength = MetricValue(prop);
                a.UpdateBuoyDistances();
                break;
            case 15: {
                buoy.Cable.nUpperCableType = cableType();
                const double weight = TypeWeight(buoy.Cable.nUpperCableType);
                buoy.Cable.UpperWeight = weight < 0.0 || weight > 1000.0 ? CAnchor::kDefaultCableWeight : weight;
                break;
            }
            default: break;
            }
        }
        break;
    }
    // The item and its twin show what was stored, which the range rules may have changed.
    if (dynamic_cast<CMFCPropertyGridMetricProperty*>(prop) != nullptr)
    {
        // The value the range rules stored: typing 12000 for id 12 stores 0, and both id 12 items
        // then show 0. Ids with (id - 11) % 5 == 0 are buoy pennants, e.g. 21 for buoy 2.
        const double stored = id == 12 ? a.m_Cable.LowerLength
                              : id == 14 ? a.m_Cable.UpperLength
                              : id == 42 ? a.m_TugFairleadHeight
                              : (id >= 16 && id <= 40 && (id - 11) % 5 == 0)
                                  ? a.m_Buoys[(id - 11) / 5 - 1].PennantWireLength
                                  : MetricValue(prop);
        SetMetricItems(static_cast<DWORD_PTR>(id), stored);
    }
    // Every edit not returned from above ends here, with a new layout since use flags, types or
    // counts may have changed.
    CommonTail(true);
    return 0;
}

// Sets every metric item with this id, so the two copies of a length both show it.
void CAnchorPane::SetMetricItems(DWORD_PTR id, double metres)
{
    std::function<void(CMFCPropertyGridProperty*)> visit = [&](CMFCPropertyGridProperty* prop) {
        if (auto* metric = dynamic_cast<CMFCPropertyGridMetricProperty*>(prop))
            if (metric->GetData() == id)
                metric->SetMetres(metres);
        for (int i = 0; i < prop->GetSubItemsCount(); ++i)
            visit(prop->GetSubItem(i));
    };
    for (int g = 0; g < m_wndPropList.GetPropertyCount(); ++g)
        visit(m_wndPropList.GetProperty(g));
}

void CAnchorPane::CommonTail(bool layout)
{
    if (layout)
        UpdateLayout();
    // The owner computes once for however many edits come before it gets to it, then calls
    // Computed, which saves.
    m_bEditAwaitsComputation = true;
    PostToOwner(UM_UPDATE_ZUDUZURO_DATA);
}

// True only when an edit was waiting and the file save was attempted; otherwise only the depth at
// the anchor is refreshed.
bool CAnchorPane::Computed()
{
    if (m_pAnchor == nullptr)
        return false;
    if (!m_bEditAwaitsComputation)
    {
        // The depth at the anchor follows the terrain wherever the anchor now lies.
        UpdateDepthAtAnchor();
        return false;
    }
    m_bEditAwaitsComputation = false;
    // The computation took the terrain's depth at the anchor's new place; a value typed is no
    // longer noted lost.
    ShowLostSettings();
    // Saved after it: the file keeps the depths it set.
    TellSaveFailure(m_pAnchor->SaveUnlessRefused(), m_bSaveFailureTold, "The anchor file",
                    m_pAnchor->GetFilePath());
    return true;
}
