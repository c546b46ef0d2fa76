/*
 * Builds and drives the target tab control's grids and relays their change notifications.
 * CreateTabs makes the grids, adds the tabs and fills them. It adds a "Sail Line" tab only if
 * m_pSailLineList is set before the call, and the fills read m_pTrackObject, so both must be set
 * first. OnPropertyChanged handles the sail-line items here and gives every other item to the
 * Target and Shadow handlers. It then marks the keys the item sets as typed, saves the vessel file
 * (or, without a vessel, the template file) and redraws the chart.
 */
#include "featureui/panes/TargetTabCtrl.h"

#include "featureui/panes/PaneGrid.h"

#include "features/Barge.h"
#include "features/RedrawChart.h"
#include "features/SailLine.h"
#include "features/SailLineList.h"
#include "features/Template.h"
#include "features/TrackObject.h"
#include "featureui/panes/TargetTabItems.h"
#include "foundation/ConfigFile.h"
#include "foundation/FilePath.h"
#include "outside/panes/PropertyGridItems.h"
#include "outside/panes/units/AngleDouble.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/WinAppEx.h"

#include <vector>

using namespace targettabs;

namespace
{
// The angle item's mode that holds radians and shows a grid bearing.
constexpr int kBearingMode = targettabs::kGridMode;

CString LineText(int line)
{
    CString text;
    text.Format("Line %d", line);
    return text;
}

// The keys of the vessel or template file an item of the tabs sets, as the track object and its
// target plot options write them.
std::vector<const char*> KeysSetBy(DWORD_PTR item)
{
    using T = CMFCTargetTabCtrl;
    // Items that write no key, such as ITEM_POINT_X and ITEM_POINT_Y, fall to the default and
    // return no keys.
    switch (item)
    {
    // Choosing a file also sets the number within it, so both keys count as typed.
    case T::ITEM_WAYPOINT_FILE: return {"Waypoint File Index", "Waypoint no"};
    case T::ITEM_WAYPOINT: return {"Waypoint no"};
    // The Target and Shadow tabs each have an alignment item, and both write the same key.
    case T::ITEM_TRUE_ALIGNMENT:
    case T::ITEM_SHADOW_TRUE_ALIGNMENT: return {"True Alignment"};
    case T::ITEM_DRAW_RINGS: return {"Draw Rings"};
    case T::ITEM_TOLERANCE_TYPE: return {"Shape Box"};
    case T::ITEM_BOX_X: return {"Box Size X"};
    case T::ITEM_BOX_Y: return {"Box Size Y"};
    case T::ITEM_RINGS: return {"No Rings"};
    case T::ITEM_RING_SIZE: return {"Radius Metres"};
    case T::ITEM_RING_COLOUR: return {"Ring Colour"};
    case T::ITEM_HEADING_TOLERANCE: return {"Heading Tolerance"};
    case T::ITEM_DRAW_ZONE: return {"Draw Zone Lines"};
    case T::ITEM_ZONE_COLOUR: return {"Zone Line Colour"};
    case T::ITEM_PITCH: return {"Pitch Tolerance"};
    case T::ITEM_ROLL: return {"Roll Tolerance"};
    case T::ITEM_DEPTH: return {"Depth Tolerance"};
    case T::ITEM_SHOW_OUTLINE: return {"Show"};
    case T::ITEM_POINT_TYPE: return {"Trk Pt Type"};
    case T::ITEM_POINT: return {"Trk Pt No"};
    case T::ITEM_OUTLINE_COLOUR: return {"Outline Colour"};
    case T::ITEM_OUTLINE_THICKNESS: return {"Outline Size"};
    case T::ITEM_OUTLINE_FILL: return {"Outline Fill"};
    case T::ITEM_LABEL_CARDINALS: return {"Display Labels"};
    case T::ITEM_CARDINAL_COLOUR: return {"Cardinal Colour"};
    case T::ITEM_LABEL_RINGS: return {"Label Rings"};
    case T::ITEM_RING_LABEL_COLOUR: return {"Text Colour"};
    case T::ITEM_SAIL_LINE_FILE: return {"SailLine File Index", "SailLine no"};
    case T::ITEM_SAIL_LINE: return {"SailLine no"};
    case T::ITEM_SAIL_LINE_COLOUR: return {"Sail Line Colour"};
    default: return {};
    }
}
} // namespace

IMPLEMENT_DYNAMIC(CMyMFCTabCtrl, CMFCTabCtrl)

BEGIN_MESSAGE_MAP(CMyMFCTabCtrl, CMFCTabCtrl)
ON_REGISTERED_MESSAGE(AFX_WM_PROPERTY_CHANGED, &CMyMFCTabCtrl::OnPropertyChanged)
END_MESSAGE_MAP()

LRESULT CMyMFCTabCtrl::OnPropertyChanged(WPARAM wParam, LPARAM lParam)
{
    // The owner may have no window yet, so it is checked first. The notification is posted rather
    // than sent, so the owner handles it after this returns; the item pointer in lParam is passed
    // on unchanged.
    if (m_pOwner && m_pOwner->GetSafeHwnd())
        m_pOwner->PostMessage(AFX_WM_PROPERTY_CHANGED, wParam, lParam);
    return 0;
}

// This class has its own map entry for the same message, so its handler edits the object instead
// of relaying.
IMPLEMENT_DYNAMIC(CMFCTargetTabCtrl, CMyMFCTabCtrl)

BEGIN_MESSAGE_MAP(CMFCTargetTabCtrl, CMyMFCTabCtrl)
ON_REGISTERED_MESSAGE(AFX_WM_PROPERTY_CHANGED, &CMFCTargetTabCtrl::OnPropertyChanged)
END_MESSAGE_MAP()

CMFCTargetTabCtrl::CMFCTargetTabCtrl() = default;

// A grid may never have been created (the sail-line grid when there is no list, or any grid after
// a failed CreateTabs), hence the handle checks.
CMFCTargetTabCtrl::~CMFCTargetTabCtrl()
{
    if (m_wndShadowPropList.GetSafeHwnd())
        m_wndShadowPropList.DestroyWindow();
    if (m_wndTargetPropList.GetSafeHwnd())
        m_wndTargetPropList.DestroyWindow();
    if (m_wndSailLinePropList.GetSafeHwnd())
        m_wndSailLinePropList.DestroyWindow();
}

int CMFCTargetTabCtrl::CreateTabs(CWnd* pOwner)
{
    m_pOwnerWnd = pOwner;
    const CRect empty(0, 0, 0, 0);
    const DWORD style = WS_CHILD | WS_VISIBLE;
    // Control IDs run on from 2: with a sail-line list the grids get 2, 3 and 4; without one,
    // Target gets 2 and Shadow 3.
    UINT id = 2;
    if (m_pSailLineList && !m_wndSailLinePropList.Create(style, empty, this, id++))
        return -1;
    // The Shadow grid is only attempted once the Target grid exists. Any failure returns before
    // AddTab, so no tab is added, but grids already made stay until the destructor.
    if (!m_wndTargetPropList.Create(style, empty, this, id++) || !m_wndShadowPropList.Create(style, empty, this, id))
        return -1;
    if (m_pSailLineList)
        AddTab(&m_wndSailLinePropList, "Sail Line", static_cast<UINT>(-1), TRUE);
    AddTab(&m_wndTargetPropList, "Target", static_cast<UINT>(-1), TRUE);
    AddTab(&m_wndShadowPropList, "Shadow", static_cast<UINT>(-1), TRUE);
    SetPropListFont();
    if (m_pSailLineList)
        InitSailLinePropList();
    InitTargetPropList();
    InitShadowPropList();
    return 1;
}

// Returns null when there are no tabs or the active window is not a property grid.
CMyMFCPropertyGridCtrl* CMFCTargetTabCtrl::GetActiveGrid() const
{
    return dynamic_cast<CMyMFCPropertyGridCtrl*>(GetActiveWnd());
}

void CMFCTargetTabCtrl::AdjustLayout()
{
    CMyMFCPropertyGridCtrl* grid = GetActiveGrid();
    CWnd* parent = GetParent();
    if (!grid || !parent)
        return;
    CRect rect;
    parent->GetClientRect(&rect);
    // Height is taken off the top for the tab strip. For example, a 300×400 client area with
    // 25-pixel tabs gives a 300×375 grid, and SWP_NOMOVE keeps its position.
    rect.top += GetTabsHeight();
    grid->SetWindowPos(nullptr, 0, 0, rect.Width(), rect.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CMFCTargetTabCtrl::SetPropListFont()
{
    CreatePropListFont(m_fntPropList);
    for (CMyMFCPropertyGridCtrl* grid : {&m_wndSailLinePropList, &m_wndTargetPropList, &m_wndShadowPropList})
        if (grid->GetSafeHwnd())
            grid->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_fntPropList.GetSafeHandle()), TRUE);
}

// Works per byte: red at shift 0, green at 8, blue at 16; the top byte of the result stays 0. At
// night, 200 + trunc(-0.25·200) = 150. By day, 100 − trunc(-0.6·155) = 100 + 93 = 193. Neither
// case can leave 0..255, so the mask never wraps.
COLORREF CMFCTargetTabCtrl::TintFaceColour(COLORREF face, bool night)
{
    const float factor = night ? -0.25f : -0.6f;
    COLORREF tinted = 0;
    for (int shift = 0; shift <= 16; shift += 8)
    {
        const int c = static_cast<int>((face >> shift) & 0xFF);
        // The products are truncated towards zero, as the single-precision tint always was.
        const int moved = night ? c + static_cast<int>(factor * static_cast<float>(c))
                                : c - static_cast<int>(factor * static_cast<float>(255 - c));
        tinted |= static_cast<COLORREF>(moved & 0xFF) << shift;
    }
    return tinted;
}

void CMFCTargetTabCtrl::SetTabColours()
{
    // Only the active grid is coloured; the other tabs keep their colours until this runs with
    // them active.
    CMyMFCPropertyGridCtrl* grid = GetActiveGrid();
    if (!grid)
        return;
    COLORREF dark, black, highlight, face, darkShadow, light;
    CBrush* faceBrush = nullptr;
    CBrush* blackBrush = nullptr;
    CMFCVisualManager::GetInstance()->GetTabFrameColors(this, dark, black, highlight, face, darkShadow, light,
                                                        faceBrush, blackBrush);
    const COLORREF description = m_bNight ? 0xC0C0C0 : 0xEBEBEB;
    grid->SetCustomColors(TintFaceColour(face, m_bNight), 0x000000, 0x555555, 0xEBEBEB, 0x555555, description,
                          0x555555);
}

void CMFCTargetTabCtrl::FillLineOptions(CMFCPropertyGridProperty* pItem) const
{
    // Old options are cleared first, so refilling after a file change does not append to the
    // previous file's lines.
    pItem->RemoveAllOptions();
    const int file = m_pTrackObject ? m_pTrackObject->m_SailLineFileIndex : -1;
    if (!m_pSailLineList || file < 0 || file >= m_pSailLineList->GetSize() || !m_pSailLineList->GetAt(file))
        return;
    const INT_PTR lines = m_pSailLineList->GetAt(file)->GetSize();
    for (INT_PTR i = 0; i < lines; ++i)
        pItem->AddOption(LineText(static_cast<int>(i + 1)), FALSE);
}

// The order of the properties is a contract: 0 is "Sail Line" (file, line), 1 is "Co-ordinates"
// (four values), 2 is "Parameters" (length, bearing) and 3 is "Active Line". UpdateSailLine and
// OnPropertyChanged address items by these positions, so reordering breaks them.
void CMFCTargetTabCtrl::InitSailLinePropList()
{
    CMyMFCPropertyGridCtrl& grid = m_wndSailLinePropList;
    if (!grid.GetSafeHwnd() || !m_pTrackObject)
        return;
    BeginList(grid);

    auto* sailLine = new CMFCPropertyGridProperty("Sail Line");
    auto* file = new CMFCPropertyGridProperty(
        "File Name", COleVariant(GetFileTitleFromPath(m_pTrackObject->GetTargetSailLineFileName())),
        "Select the SailLine File", ITEM_SAIL_LINE_FILE);
    for (INT_PTR i = 0; m_pSailLineList && i < m_pSailLineList->GetSize(); ++i)
        file->AddOption(GetFileTitleFromPath(m_pSailLineList->GetAt(i)->m_FilePath), FALSE);
    file->AllowEdit(FALSE);
    sailLine->AddSubItem(file);

    const int fileIndex = m_pTrackObject->m_SailLineFileIndex;
    // "present" shows "n/a" when the file index is outside the list or its entry is null.
    // Otherwise the 0-based line number is shown 1-based.
    const bool present = m_pSailLineList && fileIndex >= 0 && fileIndex < m_pSailLineList->GetSize() &&
                         m_pSailLineList->GetAt(fileIndex);
    auto* line = new CMFCPropertyGridProperty(
        "SailLine", COleVariant(present ? LineText(m_pTrackObject->m_SailLineNo + 1) : CString("n/a")),
        "Select the SailLine", ITEM_SAIL_LINE);
    FillLineOptions(line);
    line->AllowEdit(FALSE);
    sailLine->AddSubItem(line);
    grid.AddProperty(sailLine);

    // The grid holds copies of these values, so UpdateSailLine must refresh them after the line
    // changes.
    const SailLineDef record = m_pTrackObject->m_TargetSailLine;
    // Locks the item and returns it, so it can wrap the new-expression inline.
    auto readOnly = [](CMFCPropertyGridDouble* item) {
        item->SetLock(true);
        return item;
    };
    auto* coordinates = new CMFCPropertyGridProperty("Co-ordinates");
    coordinates->AddSubItem(readOnly(new CMFCPropertyGridDouble("SOL Easting", record.Start.x, "%10.2lfE")));
    coordinates->AddSubItem(readOnly(new CMFCPropertyGridDouble("SOL Northing", record.Start.y, "%10.2lfN")));
    coordinates->AddSubItem(readOnly(new CMFCPropertyGridDouble("EOL Easting", record.End.x, "%10.2lfE")));
    coordinates->AddSubItem(readOnly(new CMFCPropertyGridDouble("EOL Northing", record.End.y, "%10.2lfN")));
    grid.AddProperty(coordinates);

    auto* parameters = new CMFCPropertyGridProperty("Parameters");
    parameters->AddSubItem(readOnly(new CMFCPropertyGridDouble("Length", record.Leg.Length, "%10.2lf")));
    // The angle item keeps radians in this mode and shows them as a bearing in degrees.
    auto* bearing = new CMFCPropertyGridAngleDouble("Bearing", record.Leg.Bearing, kBearingMode);
    bearing->SetLock(true);
    parameters->AddSubItem(bearing);
    grid.AddProperty(parameters);

    auto* active = new CMFCPropertyGridProperty("Active Line");
    active->AddSubItem(new CMFCPropertyGridPrimaryColourProperty(
        "Colour", m_pTrackObject->m_SailLineColour, 28, "Specifies the pen colour of the Line", ITEM_SAIL_LINE_COLOUR));
    grid.AddProperty(active);
}

void CMFCTargetTabCtrl::BeginList(CMyMFCPropertyGridCtrl& grid)
{
    // Every Init list starts here, so calling one again rebuilds its grid from scratch.
    grid.RemoveAll();
    grid.EnableHeaderCtrl(FALSE, "Property", "Value");
    grid.SetVSDotNetLook(TRUE);
    grid.EnableDescriptionArea(TRUE);
    grid.MarkModifiedProperties(TRUE);
}

void CMFCTargetTabCtrl::UpdateSailLine()
{
    // Fewer than three properties means the "Parameters" group at index 2 does not exist yet.
    if (!m_pSailLineList || !m_pTrackObject || !m_wndSailLinePropList.GetSafeHwnd() ||
        m_wndSailLinePropList.GetPropertyCount() < 3)
        return;
    const SailLineDef record = m_pTrackObject->m_TargetSailLine;
    SetDouble(m_wndSailLinePropList, 1, 0, record.Start.x);
    SetDouble(m_wndSailLinePropList, 1, 1, record.Start.y);
    SetDouble(m_wndSailLinePropList, 1, 2, record.End.x);
    SetDouble(m_wndSailLinePropList, 1, 3, record.End.y);
    SetDouble(m_wndSailLinePropList, 2, 0, record.Leg.Length);
    // The bearing is passed in radians, as when the list was built.
    SetDouble(m_wndSailLinePropList, 2, 1, record.Leg.Bearing);
}

void CMFCTargetTabCtrl::SaveTrackObject()
{
    // A vessel takes precedence over a template, and the label in a failure message follows the
    // same choice.
    CTrackObject* object = m_pBarge != nullptr ? static_cast<CTrackObject*>(m_pBarge) : m_pTemplate;
    if (object != nullptr)
        m_SaveFailure.Check(object->Save(), m_pBarge != nullptr ? "Vessel file" : "Template file",
                            object->GetFilePath(), kSaveFailureKeptChange, this);
}

LRESULT CMFCTargetTabCtrl::OnPropertyChanged(WPARAM, LPARAM lParam)
{
    auto* item = reinterpret_cast<CMFCPropertyGridProperty*>(lParam);
    if (!item || !m_pTrackObject)
        return 0;
    switch (item->GetData())
    {
    case ITEM_SAIL_LINE_FILE:
    {
        // A negative option is ignored; re-choosing the current file is also skipped.
        const int option = ChosenOption(item);
        if (option >= 0 && option != m_pTrackObject->m_SailLineFileIndex)
        {
            m_pTrackObject->SetTargetSailLine(option, 0);
            if (CMFCPropertyGridProperty* line = SubItem(m_wndSailLinePropList, 0, 1))
            {
                FillLineOptions(line);
                line->SetValue(COleVariant(LineText(1)));
            }
            UpdateSailLine();
        }
        break;
    }
    case ITEM_SAIL_LINE:
    {
        const int option = ChosenOption(item);
        if (option >= 0)
            m_pTrackObject->SetTargetSailLine(m_pTrackObject->m_SailLineFileIndex, option);
        // The display is refreshed even when no line was chosen.
        UpdateSailLine();
        break;
    }
    case ITEM_SAIL_LINE_COLOUR:
        // Relies on the item with this ID being the colour property made in InitSailLinePropList.
        m_pTrackObject->m_SailLineColour = static_cast<CMFCPropertyGridPrimaryColourProperty*>(item)->GetColour();
        break;
    default:
        // Every other item is given to both the Target and the Shadow handlers.
        OnTargetChanged(item);
        OnShadowChanged(item);
        break;
    }
    // What the user set is the user's, whatever it is, even where the file had lost it; the
    // values the file lost and the user never touched stay "not set".
    if (CTrackObject* object = m_pBarge != nullptr ? static_cast<CTrackObject*>(m_pBarge) : m_pTemplate)
        for (const char* key : KeysSetBy(item->GetData()))
            CConfigFile::NoteValueTyped(object->GetFilePath(), key);
    // Saving and redrawing follow every notification that reaches here, including a file choice
    // equal to the current one.
    SaveTrackObject();
    RedrawChart(m_pOwnerWnd);
    return 0;
}
