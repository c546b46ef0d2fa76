/*
 * Shows and edits the barge's GPS position, offsets, heading, draft and water line, together with
 * the anchor's fairlead, the depth below it and the winch tension, as one property grid. Each item
 * carries a numeric id, and OnPropertyChanged dispatches on it. Ids 1 to 7 go to the barge record,
 * and kSettingItems maps them to settings-file keys. Ids 8 to 13 go to the anchor, and
 * kAnchorItems maps them to anchor-file keys. Id 0 marks derived, read-only figures. After a
 * position edit, UpdatePositions recomputes the CRP and the fairlead, then the changed record is
 * saved and the owner is posted to. ShowNotSet and ShowAnchorNotSet overlay "Not set" on values
 * the files lost.
 */
#include "zuduzuro/ui/BargePane.h"

#include "zuduzuro/Anchor.h"
#include "zuduzuro/BargeData.h"

#include "foundation/Geometry.h"
#include "foundation/WindowMessages.h"
#include "outside/panes/NotedFigure.h"
#include "outside/panes/PropertyGridItems.h"
#include "outside/panes/units/AngleDouble.h"
#include "outside/panes/units/MetricProperty.h"
#include "outside/panes/units/TensionProperty.h"

#include <cmath>

IMPLEMENT_DYNAMIC(CBargePane, CDockablePane)

BEGIN_MESSAGE_MAP(CBargePane, CPropertyPane)
ON_REGISTERED_MESSAGE(AFX_WM_PROPERTY_CHANGED, &CBargePane::OnPropertyChanged)
END_MESSAGE_MAP()

namespace
{
// Heading is stored in degrees but the angle item holds radians, so values are converted on the
// way in and out.
constexpr double kDegreesToRadians = 0.017453292519943;
constexpr double kRadiansToDegrees = 57.2957795131;

// Top-level group positions in the order InitPropList adds them; Item(GROUP_x, ...) looks items up
// by these indexes, so adding or reordering a group in InitPropList must be mirrored here.
enum GROUP
{
    GROUP_GPS = 0,
    GROUP_OFFSET = 1,
    GROUP_HEADING = 2,
    GROUP_CRP = 3,
    GROUP_VERTICAL = 4,
    GROUP_FAIRLEAD = 5,
    GROUP_DEPTH = 6,
    GROUP_WINCH = 7
};

// Every figure the settings file or the CRP feeds can stand aside for "Not set".
using CNotedMetric = CNotedFigure<CMFCPropertyGridMetricProperty>;
using CNotedDouble = CNotedFigure<CMFCPropertyGridDouble>;
using CNotedAngle = CNotedFigure<CMFCPropertyGridAngleDouble>;
using CNotedTension = CNotedFigure<CMFCPropertyGridTensionProperty>;
using CNotedText = CNotedFigure<CMFCPropertyGridProperty>;

const char kNotSet[] = "Not set";

// An id of 0 marks a figure the pane computes, so such items are made read-only and locked.
CMFCPropertyGridMetricProperty* Metric(const char* name, double value, const char* description, DWORD_PTR id)
{
    auto* item = new CNotedMetric(name, value, METRIC_COORDINATE, 0, description, id);
    if (id == 0)
    {
        item->AllowEdit(FALSE);
        item->SetLock(true);
    }
    return item;
}

CMFCPropertyGridDouble* Double(const char* name, double value, const char* format, const char* description,
                               DWORD_PTR id)
{
    return new CNotedDouble(name, value, format, description, id);
}

// Shows the note in place of the figure, or the figure again with a null note.
void Note(CMFCPropertyGridProperty* item, const char* note, const char* why)
{
    // Tries each noted item type in turn; an item of none of these types is left as it is.
    if (auto* metric = dynamic_cast<CNotedMetric*>(item))
        metric->SetNote(note, why);
    else if (auto* number = dynamic_cast<CNotedDouble*>(item))
        number->SetNote(note, why);
    else if (auto* angle = dynamic_cast<CNotedAngle*>(item))
        angle->SetNote(note, why);
    else if (auto* tension = dynamic_cast<CNotedTension*>(item))
        tension->SetNote(note, why);
    else if (auto* text = dynamic_cast<CNotedText*>(item))
        text->SetNote(note, why);
}

// The barge items the settings file feeds: the id each carries and the file's key.
const struct
{
    // Ids must run 1 to 7 in this order: OnPropertyChanged finds an item's key as kSettingItems[id
    // - 1].
    DWORD_PTR id;
    const char* key;
} kSettingItems[] = {{1, "Barge Eng"}, {2, "Barge Nng"}, {3, "Offset X"},          {4, "Offset Y"},
                     {5, "Heading"},   {6, "Draft"},     {7, "Water line To Zero"}};

// The anchor's items here: the id each carries and the anchor file's key.
const struct
{
    // Entries 1 to 3 must stay X, Y, Z in the order of the fairlead offset sub-items, because
    // ShowAnchorNotSet pairs offset i with kAnchorItems[1 + i].
    DWORD_PTR id;
    const char* key;
} kAnchorItems[] = {{8, "Name"}, {9, "X"}, {10, "Y"}, {11, "Z"}, {12, "Water Depth"}, {13, "Tension"}};

// Null for any id not in the table (barge items, derived items with id 0), which OnPropertyChanged
// uses to tell anchor edits apart.
const char* AnchorKey(DWORD_PTR id)
{
    for (const auto& item : kAnchorItems)
        if (item.id == id)
            return item.key;
    return nullptr;
}

// Non-metric items are skipped, so a layout change that swaps an item's type silently stops its
// updates.
void SetMetres(CMFCPropertyGridProperty* item, double metres)
{
    if (auto* metric = dynamic_cast<CMFCPropertyGridMetricProperty*>(item))
        metric->SetMetres(metres);
}
} // namespace

CBargePane::~CBargePane() = default;

void CBargePane::SetData(CBargeData* pBarge, CAnchor* pAnchor)
{
    m_pBarge = pBarge;
    m_pAnchor = pAnchor;
}

// The list is reset first, so with no data set the pane shows an empty grid rather than stale
// items.
void CBargePane::InitPropList()
{
    BeginPropList();
    if (m_pBarge == nullptr || m_pAnchor == nullptr)
        return;
    const CBargeData& b = *m_pBarge;
    const CAnchor& a = *m_pAnchor;

    auto* gps = new CMFCPropertyGridProperty("GPS Position");
    gps->AddSubItem(Metric("Easting", b.m_Easting, "Easting of GPS", 1));
    gps->AddSubItem(Metric("Northing", b.m_Northing, "Northing of GPS", 2));
    m_wndPropList.AddProperty(gps);

    auto* offset = new CMFCPropertyGridProperty("GPS Offset from CRP");
    offset->AddSubItem(Double("X", b.m_OffsetX, "%+8.3lfm", "Antenna X Offset", 3));
    offset->AddSubItem(Double("Y", b.m_OffsetY, "%+8.3lfm", "Antenna Y Offset", 4));
    m_wndPropList.AddProperty(offset);

    auto* heading = new CMFCPropertyGridProperty("Grid Heading");
    // For example, a stored heading of 90 degrees enters the item as about 1.5708 radians.
    heading->AddSubItem(
        new CNotedAngle("Grid Heading", b.m_Heading * kDegreesToRadians, 1, "Grid Heading", 5));
    m_wndPropList.AddProperty(heading);

    auto* crp = new CMFCPropertyGridProperty("Common Reference Point (CRP)");
    crp->AddSubItem(Metric("Easting", b.m_CrpEasting, "CRP Easting", 0));
    crp->AddSubItem(Metric("Northing", b.m_CrpNorthing, "", 0));
    m_wndPropList.AddProperty(crp);

    auto* vertical = new CMFCPropertyGridProperty("Vertical Offset");
    vertical->AddSubItem(
        Double("Draft", b.m_Draft, "%+7.2lfm", "Enter the Vessel Draft (Keel to Waterline) +ve Value", 6));
    vertical->AddSubItem(Double("Z Offset", b.m_WaterLineToZero, "%+7.2lfm",
                                "Offset between water line and Z zero offset (+ve Value)", 7));
    m_wndPropList.AddProperty(vertical);

    // Fairlead sub-items: 0 the name, 1 the offset sub-group (X, Y, Z), 2 the position sub-group
    // (Easting, Northing); Item(GROUP_FAIRLEAD, 1, i) and Item(GROUP_FAIRLEAD, 2, i) depend on
    // this order.
    auto* fairlead = new CMFCPropertyGridProperty("Fairlead");
    fairlead->AddSubItem(new CNotedText("Name", COleVariant(a.m_Name), "Name of Offset", 8));
    auto* fairleadOffset = new CMFCPropertyGridProperty("Offset");
    fairleadOffset->AddSubItem(Double("X", a.m_FairleadX, "%+8.3lfm", "Fairlead X Offset", 9));
    fairleadOffset->AddSubItem(Double("Y", a.m_FairleadY, "%+8.3lfm", "", 10));
    fairleadOffset->AddSubItem(Double("Z", a.m_FairleadZ, "%+8.3lfm", "Height, Z Offset +ve Up and -ve down ", 11));
    fairlead->AddSubItem(fairleadOffset);
    auto* position = new CMFCPropertyGridProperty("Position");
    position->AddSubItem(Metric("Easting", a.m_FairleadEasting, "Fairlead Easting", 0));
    position->AddSubItem(Metric("Northing", a.m_FairleadNorthing, "Fairlead Northing", 0));
    fairlead->AddSubItem(position);
    m_wndPropList.AddProperty(fairlead);

    auto* depth = new CMFCPropertyGridProperty("Depth at Fairlead");
    depth->AddSubItem(Double("Depth", a.m_WaterDepth, "%8.3lfm", "Water Depth below Fairlead ", 12));
    m_wndPropList.AddProperty(depth);

    auto* winch = new CMFCPropertyGridProperty("Winch");
    winch->AddSubItem(new CNotedTension("Tension", a.m_Tension, "Tension at Winch", 13));
    m_wndPropList.AddProperty(winch);
    // Notes are applied after all items exist, because Item() lookups need the full tree.
    ShowNotSet();
    m_wndPropList.AdjustLayout();
}

// Only direct sub-items of each group are matched; the fairlead offsets sit one level deeper but
// carry anchor ids, which are handled by ShowAnchorNotSet.
void CBargePane::ShowNotSet()
{
    if (m_pBarge == nullptr)
        return;
    const CBargeData& b = *m_pBarge;
    for (int g = 0; g < m_wndPropList.GetPropertyCount(); ++g)
    {
        CMFCPropertyGridProperty* group = m_wndPropList.GetProperty(g);
        for (int i = 0; i < group->GetSubItemsCount(); ++i)
            for (const auto& item : kSettingItems)
                if (group->GetSubItem(i)->GetData() == item.id)
                {
                    // A null note restores the figure, so a value typed since the load shows
                    // again.
                    const bool unset = b.IsLost(item.key);
                    Note(group->GetSubItem(i), unset ? kNotSet : nullptr,
                         "The settings file lost this value: type it to set it.");
                }
    }
    // The CRP and the fairlead on it are placed by the antenna, its offsets and the heading, and
    // the depth below the fairlead is the terrain's there.
    const char* crp = b.IsCrpSet() ? nullptr : kNotSet;
    const char* why = "Worked out from a barge value the settings file lost: type it to set it.";
    // When the CRP is set, this clears the notes on these five items; ShowAnchorNotSet then runs
    // last to re-note any that anchor losses affect, so the two calls must stay in this order.
    for (CMFCPropertyGridProperty* item : {Item(GROUP_CRP, 0), Item(GROUP_CRP, 1), Item(GROUP_FAIRLEAD, 2, 0),
                                           Item(GROUP_FAIRLEAD, 2, 1), Item(GROUP_DEPTH, 0)})
        Note(item, crp, why);
    ShowAnchorNotSet();
}

void CBargePane::ShowAnchorNotSet()
{
    if (m_pBarge == nullptr || m_pAnchor == nullptr)
        return;
    const CAnchor& a = *m_pAnchor;
    const char* why = "The anchor file lost this value: type it to set it.";
    // Returns the note for a key the anchor file lost, or null to show the figure.
    const auto lost = [&a](const char* key) { return a.IsSettingLost(key) ? kNotSet : nullptr; };
    Note(Item(GROUP_FAIRLEAD, 0), lost("Name"), why);
    // i = 0, 1, 2 pairs offset sub-items X, Y, Z with kAnchorItems[1], [2], [3].
    for (int i = 0; i < 3; ++i)
        Note(Item(GROUP_FAIRLEAD, 1, i), lost(kAnchorItems[1 + i].key), why);
    Note(Item(GROUP_WINCH, 0), lost("Tension"), why);
    // A lost barge value noted the fairlead and the depth below it already (ShowNotSet).
    if (!m_pBarge->IsCrpSet())
        return;
    // Either horizontal offset lost makes both position figures suspect; Z does not enter the
    // position.
    const bool offsets = a.IsSettingLost("X") || a.IsSettingLost("Y");
    for (CMFCPropertyGridProperty* item : {Item(GROUP_FAIRLEAD, 2, 0), Item(GROUP_FAIRLEAD, 2, 1)})
        Note(item, offsets ? kNotSet : nullptr,
             "Worked out from a fairlead offset the anchor file lost: type it to set it.");
    Note(Item(GROUP_DEPTH, 0), lost("Water Depth"), why);
}

void CBargePane::UpdatePositions()
{
    if (m_pBarge == nullptr || m_pAnchor == nullptr)
        return;
    CBargeData& b = *m_pBarge;
    CAnchor& a = *m_pAnchor;
    // The fairlead is placed from the freshly updated CRP, so UpdateCrp must run before
    // RotateOffset.
    b.UpdateCrp();
    RotateOffset(b.m_CrpEasting, b.m_CrpNorthing, a.m_FairleadX, a.m_FairleadY, b.m_SinHeading, b.m_CosHeading,
                 &a.m_FairleadEasting, &a.m_FairleadNorthing);
    SetMetres(Item(GROUP_CRP, 0), b.m_CrpEasting);
    SetMetres(Item(GROUP_CRP, 1), b.m_CrpNorthing);
    SetMetres(Item(GROUP_FAIRLEAD, 2, 0), a.m_FairleadEasting);
    SetMetres(Item(GROUP_FAIRLEAD, 2, 1), a.m_FairleadNorthing);
    // Posted even when only the anchor's name changed, since case 8 of OnPropertyChanged also
    // comes here.
    PostToOwner(UM_FAIRLEAD_UPDATE);
}

void CBargePane::UpdateAnchorValues()
{
    if (m_pAnchor == nullptr)
        return;
    if (auto* depth = dynamic_cast<CMFCPropertyGridDouble*>(Item(GROUP_DEPTH, 0)))
        depth->SetValue(m_pAnchor->m_WaterDepth);
    if (auto* tension = dynamic_cast<CMFCPropertyGridTensionProperty*>(Item(GROUP_WINCH, 0)))
        tension->SetTonnes(m_pAnchor->m_Tension);
    ShowAnchorNotSet();
}

void CBargePane::SaveBarge()
{
    // A file refused at the start was told then, with the word that nothing is saved into it.
    if (m_pBarge->IsFileRefused())
        return;
    // The failure flag is kept per file, so barge and anchor save failures are tracked apart.
    TellSaveFailure(m_pBarge->Save(), m_bBargeFailureTold, "The barge settings file",
                    CBargeData::GetSettingsPathName());
}

void CBargePane::SaveAnchor()
{
    TellSaveFailure(m_pAnchor->SaveUnlessRefused(), m_bAnchorFailureTold, "The anchor file",
                    m_pAnchor->GetFilePath());
}

LRESULT CBargePane::OnPropertyChanged(WPARAM, LPARAM lParam)
{
    // The grid passes the changed item as lParam; its data is the id given at creation.
    auto* prop = reinterpret_cast<CMFCPropertyGridProperty*>(lParam);
    if (prop == nullptr || m_pBarge == nullptr || m_pAnchor == nullptr)
        return 0;
    CBargeData& b = *m_pBarge;
    CAnchor& a = *m_pAnchor;
    // Non-double values read as 0; the name item (id 8) is a string and is read separately below.
    const double value = prop->GetValue().vt == VT_R8 ? prop->GetValue().dblVal : 0.0;
    // An anchor value typed is the user's whatever it is, the default a lost one left included.
    if (const char* key = AnchorKey(prop->GetData()))
    {
        // Marked before the value is stored, so ShowAnchorNotSet already drops the note for this
        // item.
        a.SetSettingTyped(key);
        ShowAnchorNotSet();
    }
    switch (prop->GetData())
    {
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
        // For ids 1 to 5, kSettingItems[id - 1] is the item's own entry, e.g. id 5 gives
        // "Heading".
        b.SetSettingSet(kSettingItems[prop->GetData() - 1].key);
        ShowNotSet();
        switch (prop->GetData())
        {
        case 1: b.m_Easting = value; break;
        case 2: b.m_Northing = value; break;
        case 3: b.m_OffsetX = value; break;
        case 4: b.m_OffsetY = value; break;
        default:
            // The item gives radians and the sine and cosine are cached from the degrees; e.g. a
            // typed 0.5236 rad gives 30 degrees, sin 0.5, cos about 0.866.
            b.m_Heading = value * kRadiansToDegrees;
            b.m_SinHeading = std::sin(b.m_Heading * kDegreesToRadians);
            b.m_CosHeading = std::cos(b.m_Heading * kDegreesToRadians);
            break;
        }
        // Positions are recomputed before saving so that the stored CRP matches the new inputs.
        UpdatePositions();
        SaveBarge();
        break;
    case 6:
    case 7:
        b.SetSettingSet(kSettingItems[prop->GetData() - 1].key);
        ShowNotSet();
        (prop->GetData() == 6 ? b.m_Draft : b.m_WaterLineToZero) = value;
        SaveBarge();
        PostToOwner(UM_FAIRLEAD_UPDATE);
        break;
    case 8: {
        COleVariant text = prop->GetValue();
        text.ChangeType(VT_BSTR);
        a.m_Name = CString(text.bstrVal);
        UpdatePositions();
        SaveAnchor();
        break;
    }
    case 9:
    case 10:
    case 11:
        if (prop->GetData() == 9)
            a.m_FairleadX = value;
        else if (prop->GetData() == 10)
            a.m_FairleadY = value;
        else
        {
            a.m_FairleadZ = value;
            // The level uses the anchor's own water-line figure; e.g. Z +2.5 with 1.2 gives 3.7.
            a.m_FairleadLevel = value + a.m_WaterlineToZero;
        }
        UpdatePositions();
        SaveAnchor();
        break;
    case 12:
    case 13:
        if (prop->GetData() == 12)
            a.m_WaterDepth = value;
        else
        {
            a.m_Tension = value;
            // A typed winch tension marks the anchor position as current before the owner
            // recomputes.
            a.m_PositionCurrent = true;
        }
        SaveAnchor();
        // Depth and tension feed the anchor computation rather than the fairlead position, hence a
        // different message.
        PostToOwner(UM_UPDATE_ZUDUZURO_DATA);
        break;
    // Derived items (id 0) and group headers need no action.
    default: break;
    }
    return 0;
}
