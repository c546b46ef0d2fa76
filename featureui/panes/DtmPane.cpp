/*
 * Runs the pane in which the user picks up to three terrain files, loads the model they make and
 * edits how its coverage is drawn. OnCreate makes the grid and seven buttons, Create stores the
 * owner and the host's CDtm and builds the grid, and OnCommand routes each button click to
 * ChooseFile, ClearSlot or OnLoadDtm. A file change goes through FilesChanged, which saves the
 * settings before anything else and restores the old names when the save fails. An edited grid
 * item goes through OnPropertyChanged, which writes the model's field, saves it as a value the
 * user typed and redraws the chart. InitPropList rebuilds the grid from the model after each of
 * these.
 */
#include "featureui/panes/DtmPane.h"

#include "featureui/panes/FeaturePaneResources.h"
#include "featureui/loaders/LoadDtm.h"
#include "featureui/panes/PaneGrid.h"
#include "features/Dtm.h"
#include "features/RedrawChart.h"
#include "foundation/ConfigFile.h"
#include "foundation/FilePath.h"
#include "foundation/WindowMessages.h"
#include "outside/panes/PropertyGridInteger.h"
#include "outside/panes/PropertyGridItems.h"
#include "platform/core/FileApi.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/Resources.h"

#ifndef WM_SETTINGCHANGE
#define WM_SETTINGCHANGE 0x001A
#endif

namespace
{
constexpr DWORD kPaneStyle = 0x56004140; // child, visible, clip siblings/children, CBRS_RIGHT | CBRS_FLOAT_MULTI
constexpr int kButtonHeight = 30;

// The buttons in the order they are made, with their captions.
const UINT kButtonIds[CDtmPane::BUTTON_COUNT] = {IDC_ADD_DTM_ONE,   IDC_CLEAR_DTM_ONE, IDC_ADD_DTM_TWO, IDC_CLEAR_DTM_TWO,
                                                  IDC_ADD_DTM_THREE, IDC_CLEAR_DTM_THREE, IDC_LOAD_DTMS};
const char* const kButtonCaptions[CDtmPane::BUTTON_COUNT] = {"Add DTM 1", "Clear DTM 1", "Add DTM 2", "Clear DTM 2",
                                                             "Add DTM 3", "Clear DTM 3", "Load DTMs"};
const char* const kDialogTitles[3] = {"DTM One (XYZ Format)", "DTM Two (XYZ Format)", "DTM Three (XYZ Format)"};
const char* const kFilter = "XYZ Files (*.xyz)|*.xyz|CSV Files (*.csv)|*.csv|Text Files (*.txt)|*.txt|ASCII Files "
                            "(*.asc)|*.asc|All Files (*.*)|*.*||";

// A colour button whose face (and the face it lights up to) is a colour of its own: red for
// the buttons that clear a file, green for the one that loads.
class CTintedButton : public CColourButton
{
public:
    // Both the resting and the current face take the colour, so the button shows it at once rather
    // than only after the next hover.
    void SetFace(COLORREF face, COLORREF hover)
    {
        m_FaceColour = face;
        m_CurrentFaceColour = face;
        m_HoverColour = hover;
        // Before the window exists only the colours are stored; they are used when it is first
        // painted.
        if (GetSafeHwnd())
            Invalidate();
    }
};

// Returns the same item, so it can be wrapped around a constructor inside AddSubItem.
CMFCPropertyGridProperty* ReadOnly(CMFCPropertyGridProperty* item)
{
    item->AllowEdit(FALSE);
    return item;
}

// "Easting" or "Northing": minimum, maximum, their difference, the cell count and size.
CMFCPropertyGridProperty* ExtentGroup(const char* name, double minimum, double maximum, int steps, double stepSize)
{
    auto* group = new CMFCPropertyGridProperty(name);
    group->AddSubItem(ReadOnly(new CMFCPropertyGridDouble("Minimum", minimum, "%12.3lf")));
    group->AddSubItem(ReadOnly(new CMFCPropertyGridDouble("Maximum", maximum, "%12.3lf")));
    // The difference is taken from the two values passed in, so it is negative when maximum is
    // below minimum.
    group->AddSubItem(ReadOnly(new CMFCPropertyGridDouble("Difference", maximum - minimum, "%12.3lf")));
    group->AddSubItem(ReadOnly(new CMFCPropertyGridInteger("No Steps", steps)));
    group->AddSubItem(ReadOnly(new CMFCPropertyGridDouble("Step Size", stepSize, "%12.3lf")));
    return group;
}
} // namespace

IMPLEMENT_DYNAMIC(CDtmPane, CDockablePane)

BEGIN_MESSAGE_MAP(CDtmPane, CDockablePane)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_SETFOCUS()
ON_MESSAGE(WM_SETTINGCHANGE, &CDtmPane::OnSettingChange)
ON_REGISTERED_MESSAGE(AFX_WM_PROPERTY_CHANGED, &CDtmPane::OnPropertyChanged)
END_MESSAGE_MAP()

CDtmPane::CDtmPane()
{
    RegisterFeaturePaneStrings();
}

CDtmPane::~CDtmPane()
{
    // Every slot is freed, including the ones a failed OnCreate left null; deleting null does
    // nothing.
    for (CColourButton*& button : m_pButtons)
    {
        delete button;
        button = nullptr;
    }
    m_wndPropList.DestroyWindow();
    m_fntPropList.DeleteObject();
}

BOOL CDtmPane::Create(CWnd* pOwner, int nID, CDtm* pDtm)
{
    CString title;
    AfxLoadString(IDS_DTM_PROPERTIES, title);
    // The framework calls OnCreate from inside this call, so the grid and buttons already exist
    // when it returns.
    if (!CDockablePane::Create(title, pOwner, CRect(0, 0, 200, 200), TRUE, static_cast<UINT>(nID), kPaneStyle,
                               AFX_CBRS_REGULAR_TABS, AFX_DEFAULT_DOCKING_PANE_STYLE))
        return FALSE;
    // A pane whose controls could not all be made builds nothing further.
    if (m_pButtons[BUTTON_COUNT - 1] == nullptr)
        return TRUE;
    // The owner and model are stored only here, so InitPropList and every handler find m_pDtm null
    // until Create succeeds, and each of them then returns early.
    m_pOwner = pOwner;
    m_pDtm = pDtm;
    InitPropList();
    AdjustLayout();
    return TRUE;
}

CColourButton* CDtmPane::GetButton(int nIndex) const
{
    // An index outside 0 to 6 gives null rather than reading past the array.
    return nIndex >= 0 && nIndex < BUTTON_COUNT ? m_pButtons[nIndex] : nullptr;
}

int CDtmPane::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CDockablePane::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (!m_wndPropList.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, IDC_FEATURE_PROPERTY_GRID))
        return -1;
    const CRect buttonRect(0, 0, 100, 30);
    // The buttons are made in the order of kButtonIds; when one fails it is freed and the ones
    // before it stay in m_pButtons for the destructor.
    for (int i = 0; i < BUTTON_COUNT; ++i)
    {
        auto* button = new CTintedButton;
        if (!button->Create(kButtonCaptions[i], WS_CHILD | WS_VISIBLE, buttonRect, this, kButtonIds[i]))
        {
            delete button;
            return -1;
        }
        m_pButtons[i] = button;
    }
    // Slots 0 to 2 give indices 1, 3 and 5, the three "Clear" buttons; index 6 is "Load DTMs".
    for (int slot = 0; slot < 3; ++slot)
        static_cast<CTintedButton*>(m_pButtons[2 * slot + 1])->SetFace(RGB(128, 0, 0), RGB(64, 0, 0));
    static_cast<CTintedButton*>(m_pButtons[6])->SetFace(RGB(0, 128, 0), RGB(0, 64, 0));
    return 0;
}

void CDtmPane::OnSize(UINT nType, int cx, int cy)
{
    CDockablePane::OnSize(nType, cx, cy);
    AdjustLayout();
}

void CDtmPane::OnSetFocus(CWnd* pOldWnd)
{
    CDockablePane::OnSetFocus(pOldWnd);
    if (m_wndPropList.GetSafeHwnd() != nullptr)
        m_wndPropList.SetFocus();
}

LRESULT CDtmPane::OnSettingChange(WPARAM, LPARAM)
{
    // The message is passed on to default handling first; the font is then rebuilt so the grid
    // follows the new system settings.
    Default();
    SetPropListFont();
    return 0;
}

void CDtmPane::SetPropListFont()
{
    CreatePropListFont(m_fntPropList);
    if (m_wndPropList.GetSafeHwnd() != nullptr)
        m_wndPropList.SetFont(&m_fntPropList);
}

void CDtmPane::AdjustLayout()
{
    // The last button is the last control OnCreate makes, so its presence means all seven exist.
    if (GetSafeHwnd() == nullptr || m_pButtons[BUTTON_COUNT - 1] == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    // The width is split in four: three columns of Add and Clear and a fourth for Load. With a 400
    // pixel client each column is 100 wide, Load sits at x 300 and is 60 high, and the grid starts
    // 60 pixels down.
    const int w = client.Width() / 4;
    const UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
    for (int slot = 0; slot < 3; ++slot)
    {
        m_pButtons[2 * slot]->SetWindowPos(nullptr, client.left + slot * w, client.top, w, kButtonHeight, flags);
        m_pButtons[2 * slot + 1]->SetWindowPos(nullptr, client.left + slot * w, client.top + kButtonHeight, w,
                                               kButtonHeight, flags);
    }
    m_pButtons[6]->SetWindowPos(nullptr, client.left + 3 * w, client.top, w, 2 * kButtonHeight, flags);
    m_wndPropList.SetWindowPos(nullptr, client.left, client.top + 2 * kButtonHeight, client.Width(),
                               client.Height() - 2 * kButtonHeight, flags);
}

void CDtmPane::SetDaylightMode()
{
    SetNightMode(false);
}

void CDtmPane::SetNightMode(bool bNight)
{
    m_wndPropList.SetNightMode(bNight);
    // Setting the scheme it already has makes the grid repaint in the new mode.
    m_wndPropList.SetColourScheme(m_wndPropList.GetColourScheme());
}

void CDtmPane::SetVSDotNetLook(BOOL bSet)
{
    m_wndPropList.SetVSDotNetLook(bSet);
}

void CDtmPane::InitPropList()
{
    SetPropListFont();
    ApplyGreyGridScheme(m_wndPropList);
    // Unlike the feature panes, this grid does not mark items the user changed.
    m_wndPropList.MarkModifiedProperties(FALSE);
    m_wndPropList.RemoveAll();
    // Without a model the grid is left empty.
    if (m_pDtm == nullptr)
        return;
    const CDtm& dtm = *m_pDtm;

    auto* properties = new CMFCPropertyGridProperty("Properties");
    properties->AddSubItem(new CMFCPropertyGridProperty("Display DTM Coverage", COleVariant(dtm.m_bDisplayCoverage),
                                                        "Determine whether to display the limits of the DTM",
                                                        ITEM_DISPLAY_COVERAGE));
    m_wndPropList.AddProperty(properties, TRUE, TRUE);
    properties->Expand(TRUE);

    // No file groups are shown unless slot one holds a file; slots are filled from the front, so
    // an empty slot one means no files at all.
    if (!dtm.m_FileName[0].IsEmpty())
    {
        // Slot one is titled "DTM File" while it is the only file and "DTM One File" once slot two
        // holds one.
        const char* const groupNames[3] = {dtm.m_FileName[1].IsEmpty() ? "DTM File" : "DTM One File", "DTM TWO File",
                                           "DTM THREE File"};
        for (int slot = 0; slot < 3; ++slot)
        {
            if (dtm.m_FileName[slot].IsEmpty())
                continue;
            auto* group = new CMFCPropertyGridProperty(groupNames[slot]);
            group->AddSubItem(ReadOnly(new CMFCPropertyGridProperty(
                "Name", COleVariant(GetFileTitleFromPath(dtm.m_FileName[slot])),
                "File format needs to be Easting, Northing, Depth. With the Depth should be a negative value", 0)));
            // Size, date and pen only once a load has stamped the file.
            if (dtm.m_Header.Stamp[slot].Length != 0)
            {
                const tagPen& pen = dtm.m_Pen[slot];
                // Each slot's pen items take three data words from 2 onwards: slot one 2 to 4,
                // slot two 5 to 7, slot three 8 to 10, which is why ITEM_LAST is 10.
                const DWORD_PTR first = ITEM_PEN_COLOUR + 3 * slot;
                group->AddSubItem(
                    ReadOnly(new CMFCPropertyGridProperty("File Size", COleVariant(dtm.m_SizeText[slot]), nullptr, 0)));
                group->AddSubItem(
                    ReadOnly(new CMFCPropertyGridProperty("File Date", COleVariant(dtm.m_DateText[slot]), nullptr, 0)));
                group->AddSubItem(new CMFCPropertyGridPrimaryColourProperty(
                    "Colour", pen.Colour, 28, "Specifies the pen color for the DTM Coverage", first));
                group->AddSubItem(new CMFCPropertyGridFillStyleProperty(pen.nFill, pen.Colour, first + 1));
                group->AddSubItem(new CMFCPropertyGridLineThicknessProperty(pen.nThickness, pen.Colour, first + 2));
            }
            m_wndPropList.AddProperty(group, TRUE, TRUE);
            group->Expand(TRUE);
        }
    }

    // The extents and depth range exist only once the model's cells are loaded.
    if (dtm.m_pCells == nullptr)
        return;
    const double cell = dtm.m_Header.CellSize;
    m_wndPropList.AddProperty(
        ExtentGroup("Easting", dtm.m_MinEasting, dtm.m_MaxEasting, dtm.m_Header.Columns, cell), TRUE, TRUE);
    m_wndPropList.AddProperty(
        ExtentGroup("Northing", dtm.m_MinNorthing, dtm.m_MaxNorthing, dtm.m_Header.Rows, cell), TRUE, TRUE);
    auto* depth = new CMFCPropertyGridProperty("Depth");
    depth->AddSubItem(ReadOnly(new CMFCPropertyGridDouble("Minimum", dtm.m_MinDepth, "%6.1lf")));
    depth->AddSubItem(ReadOnly(new CMFCPropertyGridDouble("Maximum", dtm.m_MaxDepth, "%6.1lf")));
    m_wndPropList.AddProperty(depth, TRUE, TRUE);
}

void CDtmPane::ChooseFile(int nButton)
{
    if (m_pDtm == nullptr)
        return;
    // The dialog opens files, suggests the "xyz" extension and uses the filter starting with XYZ
    // files.
    CFileDialog dialog(TRUE, "xyz", nullptr, OFN_EXPLORER | OFN_HIDEREADONLY, kFilter, this, 0, TRUE);
    dialog.m_ofn.lpstrTitle = kDialogTitles[nButton];
    // The dialog starts where the terrain files are: beside the one already chosen (the slot's
    // own, else DTM One's) while that folder is there, else in the terrain folder among the
    // user's data, never wherever the program happened to start.
    const CString& known = !m_pDtm->m_FileName[nButton].IsEmpty() ? m_pDtm->m_FileName[nButton] : m_pDtm->m_FileName[0];
    // Everything up to and including the last backslash is kept; a name with no backslash gives an
    // empty folder, since ReverseFind returns -1.
    CString folder = known.Left(known.ReverseFind('\\') + 1);
    // An empty folder is treated like a missing one, so GetFileAttributes is never called with an
    // empty path.
    const DWORD attributes = folder.IsEmpty() ? INVALID_FILE_ATTRIBUTES : ::GetFileAttributes(folder);
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
        folder = CDtm::GetTerrainFolder();
    if (!folder.IsEmpty())
        dialog.m_ofn.lpstrInitialDir = folder;
    if (dialog.DoModal() != IDOK)
        return;
    const CString path = dialog.GetPathName();
    if (path.IsEmpty())
        return;
    CString* names = m_pDtm->m_FileName;
    // The names are copied before any change so FilesChanged can put them back if the settings
    // cannot be saved.
    const CString before[3] = {names[0], names[1], names[2]};
    // The file of slot one again (or, for the later buttons, of slot two) changes nothing.
    if (path == names[0] || (nButton > 0 && path == names[1]))
        return;
    // The first slot up to the button's own whose slot before it holds a file.
    int slot = nButton;
    // The slot moves down past empty ones so files stay packed from the front. For "Add DTM 3"
    // with slots one and two empty the file goes into slot one; with only slot two empty it goes
    // into slot two.
    while (slot > 0 && names[slot - 1].IsEmpty())
        --slot;
    // A file already in a slot replaces that slot's name.
    names[slot] = path;
    FilesChanged(before);
}

void CDtmPane::ClearSlot(int nSlot)
{
    // Clearing an empty slot changes nothing and saves nothing.
    if (m_pDtm == nullptr || m_pDtm->m_FileName[nSlot].IsEmpty())
        return;
    CString* names = m_pDtm->m_FileName;
    const CString before[3] = {names[0], names[1], names[2]};
    // Later names move down by one and the last slot is emptied. Clearing slot one with A, B, C
    // gives B, C and an empty third slot.
    for (int slot = nSlot; slot < 2; ++slot)
        names[slot] = names[slot + 1];
    names[2].Empty();
    FilesChanged(before);
}

void CDtmPane::FilesChanged(const CString (&before)[3])
{
    // The list of files is the user's as it now stands, even where the file had lost a name.
    for (const char* key : {"Dtm One File Name", "Dtm Two File Name", "Dtm Three File Name"})
        CConfigFile::NoteValueTyped(CDtm::GetSettingsPath(), key);
    if (!m_pDtm->SaveSettings())
    {
        // The names go back to the copy taken before the change, so memory matches the file still
        // on disk.
        for (int i = 0; i < 3; ++i)
            m_pDtm->m_FileName[i] = before[i];
        // Nothing is rebuilt and the owner is not told after a failed save.
        TellSaveFailure("Settings file", CDtm::GetSettingsPath(), kSaveFailureNothingChanged, this);
        return;
    }
    // The grid was made from the files as they were: it must be loaded again.
    if (m_pDtm->m_pCells != nullptr)
        m_pDtm->Unload();
    InitPropList();
    PostToOwner(UM_UPDATE_DTM);
}

void CDtmPane::SaveDisplayOptions(const char* typedKey)
{
    CConfigFile::NoteValueTyped(CDtm::GetSettingsPath(), typedKey);
    // Unlike FilesChanged, the edited value stays in memory when the save fails.
    m_OptionsSaveFailure.Check(m_pDtm->SaveSettings(), "Settings file", CDtm::GetSettingsPath(), kSaveFailureKeptChange,
                           this);
}

void CDtmPane::OnLoadDtm()
{
    if (m_pDtm == nullptr)
        return;
    // The loader runs with the model; the grid is rebuilt afterwards so it shows the new extents
    // and stamps.
    LoadDtm(m_pDtm);
    InitPropList();
    RedrawChart(m_pOwner);
    PostToOwner(UM_UPDATE_DTM);
}

LRESULT CDtmPane::OnPropertyChanged(WPARAM, LPARAM lParam)
{
    auto* item = reinterpret_cast<CMFCPropertyGridProperty*>(lParam);
    if (item == nullptr || m_pDtm == nullptr)
        return 0;
    const DWORD_PTR id = item->GetData();
    // Only the coverage switch and the nine pen items are handled; any other data word, including
    // 0 for read-only items, is ignored.
    if (id < ITEM_DISPLAY_COVERAGE || id > ITEM_LAST)
        return 0;
    static const char* const kPenKeys[] = {"Dtm One Pen", "Dtm Two Pen", "Dtm Three Pen"};
    // For a pen item the slot is (id - 2) / 3 and the field (id - 2) % 3. Data word 7 gives slot
    // two and field 2, its line thickness.
    const char* key = id == ITEM_DISPLAY_COVERAGE ? "Display Coverage" : kPenKeys[(id - ITEM_PEN_COLOUR) / 3];
    // A value set over one the file lost is the user's whatever it is, the one shown included.
    const bool lost = CConfigFile::IsLost(CDtm::GetSettingsPath(), key);
    // The coverage switch is stored and saved even when unchanged.
    if (id == ITEM_DISPLAY_COVERAGE)
        m_pDtm->m_bDisplayCoverage = item->GetValue().boolVal != 0;
    else
    {
        tagPen& pen = m_pDtm->m_Pen[(id - ITEM_PEN_COLOUR) / 3];
        switch ((id - ITEM_PEN_COLOUR) % 3)
        {
        case 0:
        {
            const COLORREF colour = static_cast<CMFCPropertyGridPrimaryColourProperty*>(item)->GetColour();
            // An unchanged colour is skipped, unless its setting was lost from the file; then it
            // is saved anyway.
            if (colour == pen.Colour && !lost)
                return 0;
            pen.Colour = colour;
            SaveDisplayOptions(key);
            RedrawChart(m_pOwner);
            // The colour case saves and redraws itself and returns, because it also recolours the
            // fill and thickness samples of its group.
            RecolourSamples(item->GetParent(), colour);
            return 0;
        }
        case 1:
        {
            const short fill = static_cast<CMFCPropertyGridFillStyleProperty*>(item)->GetFillStyle();
            if (fill == pen.nFill && !lost)
                return 0;
            pen.nFill = fill;
            break;
        }
        default:
        {
            const short width = static_cast<CMFCPropertyGridLineThicknessProperty*>(item)->GetThickness();
            if (width == pen.nThickness && !lost)
                return 0;
            pen.nThickness = width;
            break;
        }
        }
    }
    SaveDisplayOptions(key);
    RedrawChart(m_pOwner);
    return 0;
}

void CDtmPane::PostToOwner(UINT message) const
{
    // With no owner nothing is posted.
    if (m_pOwner != nullptr)
        ::PostMessage(m_pOwner->GetSafeHwnd(), message, 0, 0);
}

BOOL CDtmPane::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Only button clicks are handled here; every other command goes to the base class.
    if (HIWORD(wParam) == BN_CLICKED)
    {
        switch (LOWORD(wParam))
        {
        case IDC_ADD_DTM_ONE: OnAddDtmOne(); return TRUE;
        case IDC_CLEAR_DTM_ONE: OnRemoveDtmOne(); return TRUE;
        case IDC_ADD_DTM_TWO: OnAddDtmTwo(); return TRUE;
        case IDC_CLEAR_DTM_TWO: OnRemoveDtmTwo(); return TRUE;
        case IDC_ADD_DTM_THREE: OnAddDtmThree(); return TRUE;
        case IDC_CLEAR_DTM_THREE: OnRemoveDtmThree(); return TRUE;
        case IDC_LOAD_DTMS: OnLoadDtm(); return TRUE;
        default: break;
        }
    }
    return CDockablePane::OnCommand(wParam, lParam);
}
