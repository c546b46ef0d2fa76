/*
 * Runs the structure pane: a file combo, a grid for one structure and a CStructureView drawn below
 * the grid, all working on the CStructureList's edit file and edit point indices. SelectFileByPath
 * and SetEditPoint move that selection. InitPropList builds the grid from the selection, and the
 * Update methods refresh the grid's values in place when the host changes the selection or a
 * structure. OnPropertyChanged writes each grid edit to the structure, saves the edit file and
 * tells the owner. m_strShownPath records which file the grid was built for, so an unchanged file
 * is not rebuilt.
 */
#include "featureui/panes/StructurePane.h"

#include "featureui/panes/FeaturePaneResources.h"
#include "featureui/dialogs/SelectFeatureFiles.h"
#include "featureui/views/StructureView.h"
#include "features/RedrawChart.h"
#include "foundation/FilePath.h"
#include "foundation/WindowMessages.h"
#include "outside/panes/PropertyGridDualButton.h"
#include "outside/panes/PropertyGridItems.h"
#include "outside/panes/units/AngleDouble.h"
#include "platform/ui/Resources.h"

#include <algorithm>
#include <cmath>

namespace
{
// No list control is named, since CreateTable and UpdateAllPositions do nothing for this pane.
const FEATURE_PANE_LAYOUT kLayout = {IDC_STRUCTURE_COMBO, IDC_ADD_STRUCTURE_FILE, IDC_REMOVE_STRUCTURE_FILE, 0, 20};
// Structures in the host's messages (FEATURE_TYPES).
constexpr WPARAM kStructureFeature = 7;
// The grid outside its rows: the description area and the frame.
constexpr int kGridExtraHeight = 80;
// The heading item's mode: it holds radians and shows a bearing.
constexpr int kHeadingMode = 1;
// Headings are stored in degrees, but the heading item holds radians, so values are divided by
// this on the way in and multiplied on the way out.
constexpr double kDegreesPerRadian = 57.2957795131;
} // namespace

IMPLEMENT_DYNAMIC(CStructurePane, CFeaturePane)

CStructurePane::CStructurePane() : CFeaturePaneOf(kLayout) {}

CStructurePane::~CStructurePane() = default;

// The list is stored before CreatePane because the callback hands it to the view. The view is made
// from its runtime class. If it cannot be made or its window fails, it is deleted and Create
// returns FALSE even though the pane itself exists. viewMade is captured by reference and read
// after CreatePane returns.
BOOL CStructurePane::Create(CWnd* pOwner, int nID, CStructureList* pStructureList)
{
    m_pList = pStructureList;
    CString title;
    AfxLoadString(IDS_STRUCTURE_PROPERTIES, title);
    bool viewMade = false;
    const BOOL created = CreatePane(pOwner, nID, title, [this, &viewMade] {
        auto* view = static_cast<CStructureView*>(RUNTIME_CLASS(CStructureView)->CreateObject());
        viewMade = view != nullptr && view->Create(this);
        if (!viewMade)
        {
            delete view;
            return;
        }
        m_pView = view;
        m_pView->SetStructureList(m_pList);
        m_pView->Invalidate();
    });
    return created && viewMade;
}

void CStructurePane::MakeCurrentFile(int nFile)
{
    m_pList->SetEditPoint(nFile, -1);
}

// Gives null when there is no list or the edit file index is outside the list, so callers need
// only a null check.
CStructure* CStructurePane::EditFile() const
{
    if (m_pList == nullptr)
        return nullptr;
    const int file = m_pList->m_EditFileIndex;
    return file >= 0 && file < m_pList->GetSize() ? m_pList->GetAt(file) : nullptr;
}

// A point index at or past the file's end is reset to -1 in the list. This call still returns null
// because the old index is the one tested: for a file of 3 structures and index 3, the index
// becomes -1 and null is returned. A negative index also gives null.
StructureDef* CStructurePane::EditStructure()
{
    CStructure* file = EditFile();
    if (file == nullptr)
        return nullptr;
    const int point = m_pList->m_EditPointIndex;
    if (point >= file->GetSize())
        m_pList->m_EditPointIndex = -1;
    return point >= 0 && point < file->GetSize() ? &file->ElementAt(point) : nullptr;
}

// The name item is added only by the full build in InitPropList, so its presence tells a full grid
// from the no-files state.
bool CStructurePane::HasFullGrid() const
{
    return m_wndPropList.FindItemByData(ITEM_NAME) != nullptr;
}

void CStructurePane::PostFeatureUpdate() const
{
    PostToOwner(UM_FEATURE_UPDATE, kStructureFeature, 0);
}

void CStructurePane::SetItemValue(DWORD_PTR id, const COleVariant& value)
{
    if (CMFCPropertyGridProperty* item = m_wndPropList.FindItemByData(id))
        item->SetValue(value);
}

// dynamic_cast skips an id found on an item that is not a double item, instead of misusing it.
void CStructurePane::SetItemDouble(DWORD_PTR id, double value)
{
    if (auto* item = dynamic_cast<CMFCPropertyGridDouble*>(m_wndPropList.FindItemByData(id)))
        item->SetValue(value);
}

// The buttons and combo are placed first and give the grid's top. The grid's height is
// kGridExtraHeight plus nGridRows rows: with 20 rows of 18 pixels that is 80 + 360 = 440. The view
// fills the space left below the grid.
void CStructurePane::AdjustLayout()
{
    // Nothing is placed until the pane and its combo have windows.
    if (GetSafeHwnd() == nullptr || m_pCombo == nullptr || m_pCombo->GetSafeHwnd() == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    const int width = client.Width();
    const UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
    const int gridTop = PlaceButtonsAndCombo(client);
    const int gridHeight = kGridExtraHeight + m_Layout.nGridRows * m_wndPropList.GetRowHeight();
    m_wndPropList.SetWindowPos(nullptr, client.left, gridTop, width, gridHeight, flags);
    if (m_pView != nullptr && m_pView->GetSafeHwnd() != nullptr)
    {
        const int viewTop = gridTop + gridHeight;
        // std::max keeps the view height at 0 instead of negative when the pane is shorter than
        // the buttons and grid.
        m_pView->SetWindowPos(nullptr, client.left, viewTop, width, std::max(0, int(client.bottom) - viewTop), flags);
        UpdateView();
    }
}

// The first path that matches without regard to letter case wins.
bool CStructurePane::SelectFileByPath(const CString& path)
{
    for (INT_PTR i = 0; i < m_pList->GetSize(); ++i)
        if (m_pList->GetAt(i)->m_FilePath.CompareNoCase(path) == 0)
        {
            m_pList->SetEditPoint(static_cast<int>(i), -1);
            return true;
        }
    return false;
}

// Refills the combo from the list. An edit file index past the list's end is cleared, the edited
// file's name is kept, and file 0 is selected. The combo is then filled with file titles, and the
// shown file is selected again, or failing that the previously edited file. The combo follows the
// edit index, and the grid is rebuilt only if that file is not already shown in full.
void CStructurePane::SetupComboBox()
{
    if (m_pList == nullptr || m_pCombo == nullptr || m_pCombo->GetSafeHwnd() == nullptr)
        return;
    m_pCombo->ResetContent();
    if (m_pList->GetSize() == 0)
    {
        InitPropList("", false);
        return;
    }
    if (m_pList->m_EditFileIndex >= m_pList->GetSize())
        m_pList->m_EditFileIndex = -1;
    const CString edited = m_pList->GetEditFileName();
    // Selecting file 0 first leaves a valid edit file when neither remembered path matches any
    // file now.
    m_pList->SetEditPoint(0, -1);
    for (INT_PTR i = 0; i < m_pList->GetSize(); ++i)
        m_pCombo->AddString(GetFileTitleFromPath(GetFilePath(static_cast<int>(i))));
    if (!SelectFileByPath(m_strShownPath))
        SelectFileByPath(edited);
    // An edit index of -1 selects the first entry rather than none.
    m_pCombo->SetCurSel(std::max(0, int(m_pList->m_EditFileIndex)));
    InitPropList(m_pList->GetEditFileName(), false);
}

void CStructurePane::InitPropList()
{
    if (m_pList != nullptr)
        InitPropList(m_pList->GetEditFileName(), false);
}

// A null file leaves the name choice with no options.
void CStructurePane::FillNameOptions(CMFCPropertyGridProperty* pName, CStructure* pFile)
{
    pName->RemoveAllOptions();
    for (INT_PTR i = 0; pFile != nullptr && i < pFile->GetSize(); ++i)
        pName->AddOption(pFile->GetAt(i).Name, FALSE);
}

// An empty path clears m_strShownPath and shows the no-files grid. The same file with a full grid
// returns unless force is set. Otherwise the file is selected by path, or file 0 with structure 0
// when no file has the path. If the edit point is not valid while the file has structures,
// structure 0 is taken. The groups Properties, Structure and Shape are added in that order, and
// UpdateShape depends on Shape being property 2.
void CStructurePane::InitPropList(const char* path, bool force)
{
    if (m_pList == nullptr)
        return;
    BeginPropList();
    const CString wanted = path != nullptr ? path : "";
    if (wanted.IsEmpty())
    {
        m_strShownPath.Empty();
        ShowNoFiles();
        UpdateView();
        return;
    }
    // The path comparison ignores letter case, like SelectFileByPath.
    if (!force && HasFullGrid() && wanted.CompareNoCase(m_strShownPath) == 0)
        return;
    m_strShownPath = wanted;
    m_wndPropList.RemoveAll();

    if (!SelectFileByPath(wanted))
        m_pList->SetEditPoint(0, 0);
    CStructure* file = EditFile();
    // A file with structures always shows one of them, never the blank placeholder.
    if (file != nullptr && file->GetSize() > 0 && EditStructure() == nullptr)
        m_pList->SetEditPoint(-1, 0);
    // The placeholder supplies the item values when the file has no structures, with the name
    // "n/a".
    StructureDef blank;
    blank.Name = "n/a";
    const StructureDef* shown = EditStructure();
    if (shown == nullptr)
        shown = &blank;
    // The indices are read only after the selection has settled above, so the shape size and scale
    // belong to the structure shown.
    const int fileIndex = m_pList->m_EditFileIndex;
    const int point = m_pList->m_EditPointIndex;

    auto* properties = new CMFCPropertyGridProperty("Properties");
    properties->AddSubItem(new CMFCPropertyGridBool("Display", file != nullptr && file->m_Status,
                                                    "Determine whether to display Structure File", ITEM_DISPLAY));
    m_wndPropList.AddProperty(properties);

    auto* structure = new CMFCPropertyGridProperty("Structure");
    auto* name = new CMFCPropertyGridProperty("Name", COleVariant(shown->Name), "Name of Structure", ITEM_NAME);
    FillNameOptions(name, file);
    structure->AddSubItem(name);
    structure->AddSubItem(new CMFCPropertyGridDouble("Easting", shown->Position.x, "%10.2lfE",
                                                     "Easting of the Structure", ITEM_EASTING));
    structure->AddSubItem(new CMFCPropertyGridDouble("Northing", shown->Position.y, "%10.2lfN",
                                                     "Northing of the Structure", ITEM_NORTHING));
    structure->AddSubItem(
        new CMFCPropertyGridDouble("Height", shown->Height, "%10.2lf", "Height of the Structure", ITEM_HEIGHT));
    // The degree heading becomes radians: 90 degrees gives about 1.5708.
    structure->AddSubItem(new CMFCPropertyGridAngleDouble("Heading", shown->Heading / kDegreesPerRadian,
                                                          kHeadingMode, "Alignment of Structure", ITEM_HEADING));
    structure->AddSubItem(
        new CMFCPropertyGridDualButton("Structures", "Add", "Delete", "Add and delete Structures", ITEM_ADD_DELETE));
    m_wndPropList.AddProperty(structure);

    double width = 0.0;
    double height = 0.0;
    m_pList->GetShapeSize(fileIndex, point, &width, &height);
    auto* shape = new CMFCPropertyGridProperty("Shape");
    auto* shapeName = new CMFCPropertyGridProperty("File", COleVariant(shown->Shape), "File File for Structure",
                                                   ITEM_SHAPE);
    // The shape options are the file titles of the list's shapes. Editing is switched off, and
    // OnPropertyChanged still rejects any text that is not an option.
    for (POSITION pos = m_pList->m_Shapes.GetHeadPosition(); pos != nullptr;)
        shapeName->AddOption(GetFileTitleFromPath(m_pList->m_Shapes.GetNext(pos)->m_FilePath), FALSE);
    shapeName->AllowEdit(FALSE);
    shape->AddSubItem(shapeName);
    // The width, height and scale items are locked and have no data word, so OnPropertyChanged
    // ignores them and UpdateShape reaches them by position.
    auto readOnly = [](CMFCPropertyGridDouble* item) {
        item->SetLock(true);
        return item;
    };
    shape->AddSubItem(readOnly(new CMFCPropertyGridDouble("X (Units)", width, "%10.2lf", "Width of Shape")));
    shape->AddSubItem(readOnly(new CMFCPropertyGridDouble("Y (Units)", height, "%10.2lf", "Width of Shape")));
    shape->AddSubItem(new CMFCPropertyGridDouble("Length", shown->Length, "%10.2lf",
                                                 "Required length of the longest side of the Structure", ITEM_LENGTH));
    shape->AddSubItem(readOnly(new CMFCPropertyGridDouble("Scale Factor", m_pList->GetShapeScale(fileIndex, point),
                                                          "%16.8lf",
                                                          "Scale Factor to change Shape Units int Real World Units")));
    m_wndPropList.AddProperty(shape);
    UpdateView();
}

// Does nothing when the combo already shows the edited file, and an edit index past the list's end
// counts as no file. A combo with no selection falls back to the edited file. The new file starts
// at structure 0, the indices are saved, the grid is rebuilt and refreshed, the chart moves to the
// structure and the owner is asked to focus structures.
void CStructurePane::OnStructureCombo()
{
    if (m_pList == nullptr || m_pCombo == nullptr)
        return;
    const int selected = m_pCombo->GetCurSel();
    const int edited = m_pList->m_EditFileIndex < m_pList->GetSize() ? m_pList->m_EditFileIndex : -1;
    if (selected == edited)
        return;
    const int file = selected >= 0 ? selected : edited;
    m_pList->SetEditPoint(file, 0);
    m_pList->SaveEditIndices();
    InitPropList(m_pList->GetEditFileName(), false);
    UpdateProperty();
    MoveToEditPoint();
    PostToOwner(UM_SET_FOCUS_FEATURE, kStructureFeature, 0);
}

bool CStructurePane::MoveToEditPoint()
{
    const StructureDef* structure = EditStructure();
    if (structure == nullptr)
        return false;
    MoveChartToPoint(m_pOwner, structure->Position);
    return true;
}

// The default name counts on from the file's size: a file holding 2 structures gets "Structure 3".
// The list sets the default shape, and the new record becomes the edit point in the same file.
void CStructurePane::AppendStructure(CStructure& file)
{
    StructureDef record;
    record.Show = true;
    record.Name.Format("Structure %d", static_cast<int>(file.GetSize()) + 1);
    m_pList->SetDefaultShape(record);
    const INT_PTR index = file.Add(record);
    m_pList->SetEditPoint(-1, static_cast<int>(index));
}

// Button 1 appends a structure. Button 2 deletes the edited structure when the file has any. Any
// other button, or a delete in an empty file, returns with nothing saved. The indices and the file
// are then saved, the position and shape items refreshed, the chart moved to the edited structure,
// and the name choices rebuilt.
void CStructurePane::PressAddDelete(int nButton)
{
    CStructure* file = EditFile();
    if (file == nullptr)
        return;
    if (nButton == 1)
        AppendStructure(*file);
    else if (nButton == 2 && file->GetSize() > 0)
    {
        const int point = m_pList->m_EditPointIndex;
        if (point >= 0 && point < file->GetSize())
            file->RemoveAt(point);
        // The file is never left empty, since removing the last structure appends a new default
        // one. If the edit index ends past the end it moves to the last structure: with 3
        // structures, deleting index 2 leaves 2 and the index goes from 2 to 1.
        if (file->GetSize() == 0)
            AppendStructure(*file);
        else if (m_pList->m_EditPointIndex >= file->GetSize())
            m_pList->SetEditPoint(-1, static_cast<int>(file->GetSize()) - 1);
    }
    else
        return;
    m_pList->SaveEditIndices();
    // An added structure is written at once too: it would otherwise be lost at the next load.
    SaveEditFile();
    UpdatePosition();
    UpdateShape();
    CMFCPropertyGridProperty* name = m_wndPropList.FindItemByData(ITEM_NAME);
    if (const StructureDef* structure = EditStructure())
    {
        MoveChartToPoint(m_pOwner, structure->Position);
        if (name != nullptr)
            name->SetValue(COleVariant(structure->Name));
    }
    if (name != nullptr)
        FillNameOptions(name, file);
    RedrawOwnerChart();
    PostFeatureUpdate();
}

// The display and name items are handled before a structure is required, since they work on the
// file. Every other item needs an edited structure.
LRESULT CStructurePane::OnPropertyChanged(WPARAM, LPARAM lParam)
{
    auto* item = reinterpret_cast<CMFCPropertyGridProperty*>(lParam);
    CStructure* file = EditFile();
    if (item == nullptr || file == nullptr)
        return 0;
    const DWORD_PTR id = item->GetData();
    if (id == ITEM_DISPLAY)
    {
        const bool shown = IsOn(item);
        // Only a real change is stored. The status goes to its own status file, the list is marked
        // modified and the chart is redrawn.
        if (shown != file->m_Status)
        {
            file->m_Status = shown;
            CheckFilesSaved({{file->SaveStatus(), file->GetStatusFileName()}});
            m_pList->m_Modified = true;
            RedrawOwnerChart();
        }
        return 0;
    }
    // Text equal to an existing name, letter case ignored, selects that structure instead of
    // renaming: typing "structure 2" picks "Structure 2", and the item then shows the stored
    // spelling. Otherwise the edited structure is renamed through MakeStructureName with its
    // index, and the options are rebuilt.
    if (id == ITEM_NAME)
    {
        const CString text = item->GetValue().ToText();
        for (INT_PTR i = 0; i < file->GetSize(); ++i)
            if (file->GetAt(i).Name.CompareNoCase(text) == 0)
            {
                m_pList->SetEditPoint(-1, static_cast<int>(i));
                m_pList->SaveEditIndices();
                MoveToEditPoint();
                UpdatePosition();
                UpdateShape();
                item->SetValue(COleVariant(file->GetAt(i).Name));
                return 0;
            }
        if (StructureDef* structure = EditStructure())
        {
            structure->Name = CStructureList::MakeStructureName(text, m_pList->m_EditPointIndex);
            item->SetValue(COleVariant(structure->Name));
            FillNameOptions(item, file);
            // A rename is written like every other change, so the next load keeps it.
            SaveEditFile();
            PostFeatureUpdate();
        }
        return 0;
    }
    StructureDef* structure = EditStructure();
    if (structure == nullptr)
        return 0;
    switch (id)
    {
    case ITEM_EASTING:
    case ITEM_NORTHING:
        (id == ITEM_EASTING ? structure->Position.x : structure->Position.y) = item->GetValue().dblVal;
        SaveEditFile();
        MoveChartToPoint(m_pOwner, structure->Position);
        PostFeatureUpdate();
        break;
    case ITEM_HEIGHT:
        structure->Height = item->GetValue().dblVal;
        SaveEditFile();
        PostFeatureUpdate();
        break;
    case ITEM_HEADING:
        // The file's reader takes a heading outside one turn for 0, so it is kept within one.
        structure->Heading = NormalHeading(item->GetValue().dblVal * kDegreesPerRadian);
        // The item is set back to the stored heading, so it shows what the file keeps.
        item->SetValue(COleVariant(structure->Heading / kDegreesPerRadian));
        SaveEditFile();
        PostFeatureUpdate();
        RedrawOwnerChart();
        break;
    // The pressed button number is passed on, and PressAddDelete acts only on 1 and 2.
    case ITEM_ADD_DELETE:
        if (auto* buttons = dynamic_cast<CMFCPropertyGridDualButton*>(item))
            PressAddDelete(buttons->GetPressedButton());
        break;
    case ITEM_SHAPE:
    {
        const CString shape = item->GetValue().ToText();
        bool known = false;
        // The text must equal one of the listed options exactly, including letter case.
        for (int i = 0; i < item->GetOptionCount(); ++i)
            known = known || shape == item->GetOption(i);
        if (!known)
        {
            // Only the listed shapes draw: anything else keeps the shape the structure has.
            item->SetValue(COleVariant(structure->Shape));
            break;
        }
        structure->Shape = shape;
        SaveEditFile();
        UpdateShape();
        PostFeatureUpdate();
        RedrawOwnerChart();
        break;
    }
    // A new length refreshes the shape group and redraws the chart, but sends no feature update.
    case ITEM_LENGTH:
        structure->Length = item->GetValue().dblVal;
        SaveEditFile();
        UpdateShape();
        RedrawOwnerChart();
        break;
    default: break;
    }
    return 0;
}

// A file AddFile rejects gives a message only when the list gave a reason for the refusal.
void CStructurePane::OnAdd()
{
    if (m_pList == nullptr)
        return;
    CStringArray names;
    if (!SelectFeatureFiles(this, "Structure", &names, nullptr))
        return;
    for (INT_PTR i = 0; i < names.GetSize(); ++i)
        if (!m_pList->AddFile(names[i]) && !m_pList->m_strRefusal.IsEmpty())
            AfxMessageBox(m_pList->m_strRefusal, MB_OK | MB_ICONEXCLAMATION);
    SetupComboBox();
    // The combo shows the newest file; the grid stays on the file edited before until the user
    // picks the new one.
    m_pCombo->SetCurSel(m_pCombo->GetCount() - 1);
    SaveFileListTold();
    RedrawOwnerChart();
    PostFeatureUpdate();
}

// If the removed file was the edited one, the edit state is reset and the file before it becomes
// edited, or none when it was the first. Otherwise FollowRemovedFile adjusts the indices.
// m_strShownPath is cleared so SetupComboBox cannot find it and does not skip the grid rebuild.
void CStructurePane::OnRemove()
{
    if (m_pList == nullptr || m_pList->GetSize() == 0)
        return;
    const int removed = DeleteSelectedFile();
    if (removed >= 0)
    {
        if (removed == m_pList->m_EditFileIndex)
        {
            m_pList->ResetEditState();
            if (removed > 0)
                m_pList->SetEditPoint(removed - 1, 0);
        }
        else
            FollowRemovedFile(removed);
        SaveFileListTold();
    }
    m_strShownPath.Empty();
    SetupComboBox();
    SaveFileListTold();
    PostFeatureUpdate();
    RedrawOwnerChart();
}

// Works only on a full grid. The combo selection follows the edit file only when the index is
// within the combo's entries.
void CStructurePane::Update()
{
    if (!HasFullGrid() || m_pList == nullptr)
        return;
    if (m_pList->m_EditFileIndex >= 0 && m_pList->m_EditFileIndex < m_pCombo->GetCount())
        m_pCombo->SetCurSel(m_pList->m_EditFileIndex);
    if (const StructureDef* structure = EditStructure())
        SetItemValue(ITEM_NAME, COleVariant(structure->Name));
    UpdateProperty();
    UpdateShape();
}

void CStructurePane::UpdateProperty()
{
    CStructure* file = EditFile();
    if (file == nullptr)
        return;
    SetItemValue(ITEM_DISPLAY, COleVariant(static_cast<bool>(file->m_Status)));
    UpdatePosition();
}

// The heading is divided here, like in InitPropList, because the item holds radians.
void CStructurePane::UpdatePosition()
{
    const StructureDef* structure = EditStructure();
    if (structure == nullptr)
        return;
    SetItemDouble(ITEM_EASTING, structure->Position.x);
    SetItemDouble(ITEM_NORTHING, structure->Position.y);
    SetItemDouble(ITEM_HEIGHT, structure->Height);
    SetItemDouble(ITEM_HEADING, structure->Heading / kDegreesPerRadian);
}

// The Shape group is found by position 2 and used only when it has exactly five sub-items, of
// which 1 is the width, 2 the height and 4 the scale. The view is redrawn even when no structure
// is edited.
void CStructurePane::UpdateShape()
{
    if (const StructureDef* structure = EditStructure())
    {
        const int file = m_pList->m_EditFileIndex;
        const int point = m_pList->m_EditPointIndex;
        double width = 0.0;
        double height = 0.0;
        m_pList->GetShapeSize(file, point, &width, &height);
        CMFCPropertyGridProperty* shape = m_wndPropList.GetProperty(2);
        SetItemValue(ITEM_SHAPE, COleVariant(structure->Shape));
        if (shape != nullptr && shape->GetSubItemsCount() == 5)
        {
            static_cast<CMFCPropertyGridDouble*>(shape->GetSubItem(1))->SetValue(width);
            static_cast<CMFCPropertyGridDouble*>(shape->GetSubItem(2))->SetValue(height);
            static_cast<CMFCPropertyGridDouble*>(shape->GetSubItem(4))->SetValue(m_pList->GetShapeScale(file, point));
        }
        SetItemDouble(ITEM_LENGTH, structure->Length);
    }
    UpdateView();
}

// After a structure has been added to the file, the name choices are rebuilt and the item shows
// the last structure's name, or an empty name when the file has none.
void CStructurePane::UpdateNameComboBox()
{
    CStructure* file = EditFile();
    CMFCPropertyGridProperty* name = m_wndPropList.FindItemByData(ITEM_NAME);
    if (!HasFullGrid() || file == nullptr || name == nullptr)
        return;
    FillNameOptions(name, file);
    name->SetValue(COleVariant(file->GetSize() > 0 ? file->GetAt(file->GetSize() - 1).Name : CString()));
}

// The host calls this after adding a structure to the edited file: it refreshes the name, position
// and shape items, then tells the owner.
void CStructurePane::AddStructure()
{
    UpdateNameComboBox();
    UpdatePosition();
    UpdateShape();
    PostFeatureUpdate();
}

void CStructurePane::UpdateView()
{
    if (m_pView != nullptr && m_pView->GetSafeHwnd() != nullptr)
        m_pView->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
}

void CStructurePane::SetEdit(bool bEdit)
{
    m_wndPropList.SetColourScheme(bEdit ? 7 : 1);
    m_wndPropList.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE);
}

// The list's save result is paired with the edit file's name so CheckFilesSaved can report a
// failed write.
void CStructurePane::SaveEditFile()
{
    CheckFilesSaved({{m_pList->Save(), m_pList->GetEditFileName()}});
}
