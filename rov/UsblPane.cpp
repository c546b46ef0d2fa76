/*
 * Shows one group per transponder of the USBL record and lets the user pick the active one.
 * InitPropList builds the groups and records their names in m_Names. Update(index) rebuilds the
 * grid whenever the record's transponders no longer match m_Names. It then flashes the group
 * through a timer whose id encodes the index, and shows or hides rows according to what the fix
 * holds. A button press writes the pick into the record, saves the whole settings file through
 * WriteSettings, and recolours every button by comparing m_Names with the record's active
 * transponder.
 */
#include "rov/UsblPane.h"

#include "foundation/ConfigFile.h"
#include "foundation/SaveFailure.h"
#include "outside/panes/GroupProperty.h"
#include "outside/panes/PropertyGridButton.h"
#include "outside/panes/PropertyGridItems.h"
#include "platform/ui/Resources.h"
#include "records/Usbl.h"
#include "rov/RovLibrary.h"

#include <cstring>

// Timer events go to OnTimer, which ends a group's highlight, and grid change notifications go to
// OnPropertyChanged.
BEGIN_MESSAGE_MAP(CUsblPane, CRovGridPane)
ON_WM_TIMER()
ON_REGISTERED_MESSAGE(AFX_WM_PROPERTY_CHANGED, &CUsblPane::OnPropertyChanged)
END_MESSAGE_MAP()

namespace
{
struct ROW_DEF
{
    const char* name;
    const char* format;
    bool shown;
};

// Rows 1 to 12 of a transponder's group: name, format, shown at first.
const ROW_DEF kRows[CUsblPane::ROW_COUNT - 1] = {
    {"Easting", "%12.2lfE", true},   {"Northing", "%12.2lfN", true}, {"X", "%+8.2lfm", false},
    {"Y", "%+8.2lfm", false},        {"Z", "%9.2lfm", false},        {"Quality", "%9.2lf", false},
    {"Heading", "%6.2lf\xB0T", true}, {"Pitch", "%+6.2lf", true},     {"Roll", "%+6.2lf", true},
    {"Heave", "%6.2lfm", true},      {"K.P.", "%12.4lf", true},      {"DCC", "%12.2lfm", true},
};

// The comparison ignores case, so a transponder named "TP1" shows as active when the record holds
// "tp1".
bool IsActive(const CUsbl& usbl, const CString& name)
{
    return name.CompareNoCase(usbl.m_ActiveTransponder) == 0;
}

void ShowActive(CMFCPropertyGridButton* button, bool active)
{
    if (button == nullptr)
        return;
    button->SetText(active ? "ACTIVE" : "Monitor");
    button->SetColour(active ? CUsblPane::ACTIVE_COLOUR : CUsblPane::MONITOR_COLOUR);
}

// A value is written only to a shown row, so a hidden row keeps its last figure. Show is called
// only when visibility actually changes, without adjusting layout; Update adjusts layout once at
// the end.
void ShowValue(CMFCPropertyGridProperty* row, bool shown, double value)
{
    if (row == nullptr)
        return;
    if (shown)
        if (auto* number = dynamic_cast<CMFCPropertyGridDouble*>(row))
            number->SetValue(value);
    if ((row->IsVisible() != FALSE) != shown)
        row->Show(shown ? TRUE : FALSE, FALSE);
}
} // namespace

int CUsblPane::Create(CWnd* pOwner, int nID, CUsbl* pUsbl, bool bAllowActivation)
{
    CString title;
    AfxLoadString(IDS_ROV_USBL_PANE, title);
    const BOOL created = CMyDockablePane::Create(pOwner, nID, title);
    if (created)
    {
        // The record and the activation flag are kept only when the pane was made.
        m_pUsbl = pUsbl;
        m_bAllowActivation = bAllowActivation;
        InitPropList();
        AdjustLayout();
    }
    return created;
}

void CUsblPane::InitPropList()
{
    if (m_wndPropList.GetSafeHwnd() == nullptr)
        return;
    ClearPropList();
    SetVSDotNetLook(TRUE);
    // m_Names is emptied even when there is no record, so a later TransponderSetChanged compares
    // against an empty set.
    m_Names.RemoveAll();
    if (m_pUsbl == nullptr)
        return;
    const CUsbl& usbl = *m_pUsbl;
    for (int i = 0; i < static_cast<int>(usbl.m_Transponders.GetSize()); ++i)
    {
        const CUsblTransponder* t = usbl.m_Transponders[i];
        // A null entry still gets a group, with an empty name, so group i and m_Names[i] always
        // match transponder i.
        const CString name = t != nullptr ? t->m_Name : CString();
        m_Names.Add(name);
        CString caption;
        caption.Format("Transponder : %s", static_cast<const char*>(name));
        // The group carries i and the button's data word is i; OnPropertyChanged maps a press back
        // to transponder i through it.
        auto* group = new CMFCGroupPropertyGridProperty(caption, i);
        auto* button = new CMFCPropertyGridButton(caption, "Monitor", "Activate Transponder ", static_cast<DWORD_PTR>(i));
        ShowActive(button, IsActive(usbl, name));
        group->AddSubItem(button);
        // When activation is not allowed the button is still added, only hidden, so ROW_BUTTON and
        // the rows after it keep the same positions in every group.
        if (!m_bAllowActivation)
            button->Show(FALSE, FALSE);
        for (const ROW_DEF& def : kRows)
        {
            // Rows are added in kRows order, which has to follow the ROW enum after ROW_BUTTON,
            // because GetRow finds each row by its position.
            auto* row = new CMFCPropertyGridDouble(def.name, 0.0, def.format, nullptr, 0);
            row->AllowEdit(FALSE);
            row->SetLock(true);
            group->AddSubItem(row);
            if (!def.shown)
                row->Show(FALSE, FALSE);
        }
        // Neither redraw nor layout happens per group; both are done once after the loop.
        m_wndPropList.AddProperty(group, FALSE, FALSE);
    }
    m_wndPropList.ExpandAll();
    m_wndPropList.AdjustLayout();
}

int CUsblPane::GetGroupCount() const
{
    // Before the grid window exists there are no groups.
    return m_wndPropList.GetSafeHwnd() != nullptr ? m_wndPropList.GetPropertyCount() : 0;
}

CMFCGroupPropertyGridProperty* CUsblPane::GetGroup(int index) const
{
    if (index < 0 || index >= GetGroupCount())
        return nullptr;
    return dynamic_cast<CMFCGroupPropertyGridProperty*>(m_wndPropList.GetProperty(index));
}

CMFCPropertyGridProperty* CUsblPane::GetRow(int index, int row) const
{
    CMFCGroupPropertyGridProperty* group = GetGroup(index);
    if (group == nullptr || row < 0 || row >= group->GetSubItemsCount())
        return nullptr;
    return group->GetSubItem(row);
}

CMFCPropertyGridButton* CUsblPane::GetButton(int index) const
{
    return dynamic_cast<CMFCPropertyGridButton*>(GetRow(index, ROW_BUTTON));
}

bool CUsblPane::TransponderSetChanged() const
{
    // The record must be set; Update checks this before calling.
    const CUsbl& usbl = *m_pUsbl;
    const int count = static_cast<int>(usbl.m_Transponders.GetSize());
    // For example, a grid built for 3 transponders while the record now holds 4 counts as changed.
    // Names are compared with case, so "TP1" against "tp1" also counts as changed.
    if (count != static_cast<int>(m_Names.GetSize()))
        return true;
    for (int i = 0; i < count; ++i)
    {
        const CUsblTransponder* t = usbl.m_Transponders[i];
        const CString name = t != nullptr ? t->m_Name : CString();
        if (name.Compare(m_Names[i]) != 0)
            return true;
    }
    return false;
}

void CUsblPane::Update(int index)
{
    // A record that is absent, or whose m_Active is anything but 1, leaves the grid untouched.
    if (m_pUsbl == nullptr || m_pUsbl->m_Active != 1)
        return;
    const CUsbl& usbl = *m_pUsbl;
    const int count = static_cast<int>(usbl.m_Transponders.GetSize());
    // An index beyond the record also forces a rebuild. The check below then returns, so for
    // example index 5 with 3 transponders rebuilds the grid but shows nothing.
    if (index >= count || TransponderSetChanged())
        InitPropList();
    // A transponder the record does not hold has nothing to show.
    if (index < 0 || index >= count || m_wndPropList.GetSafeHwnd() == nullptr)
        return;
    const CUsblTransponder* t = usbl.m_Transponders[index];
    if (t == nullptr || GetGroup(index) == nullptr)
        return;

    // When Trigger returns true, timer TIMER_BASE + index ends the highlight after HIGHLIGHT_MS.
    // For example, group 2 uses timer 102 for 250 ms.
    if (m_wndPropList.Trigger(index))
        SetTimer(TIMER_BASE + static_cast<UINT>(index), HIGHLIGHT_MS);

    // Grid mode shows easting and northing; relative mode shows X, Y and Z. Any other mode leaves
    // those five rows as they were.
    if (t->m_PositionMode == USBL_POSITION_GRID)
    {
        ShowValue(GetRow(index, ROW_EASTING), true, t->m_Easting);
        ShowValue(GetRow(index, ROW_NORTHING), true, t->m_Northing);
        ShowValue(GetRow(index, ROW_X), false, 0.0);
        ShowValue(GetRow(index, ROW_Y), false, 0.0);
        ShowValue(GetRow(index, ROW_Z), false, 0.0);
    }
    else if (t->m_PositionMode == USBL_POSITION_RELATIVE)
    {
        ShowValue(GetRow(index, ROW_EASTING), false, 0.0);
        ShowValue(GetRow(index, ROW_NORTHING), false, 0.0);
        ShowValue(GetRow(index, ROW_X), true, t->m_X);
        ShowValue(GetRow(index, ROW_Y), true, t->m_Y);
        ShowValue(GetRow(index, ROW_Z), true, t->m_Z);
    }
    // Quality of 0 or below is hidden, as is heave of exactly 0. Heading and attitude rows follow
    // their validity flags.
    ShowValue(GetRow(index, ROW_QUALITY), t->m_Quality > 0.0, t->m_Quality);
    ShowValue(GetRow(index, ROW_HEADING), t->m_HeadingValid, t->m_Heading);
    ShowValue(GetRow(index, ROW_PITCH), t->m_AttitudeValid, t->m_Pitch);
    ShowValue(GetRow(index, ROW_ROLL), t->m_AttitudeValid, t->m_Roll);
    ShowValue(GetRow(index, ROW_HEAVE), t->m_Heave != 0.0, t->m_Heave);
    const CUsblReferenceLine* line = usbl.m_pReferenceLine;
    // KP and DCC are shown only along a reference line that is in use, has a name, and has at
    // least two points.
    const bool alongLine = line != nullptr && line->m_InUse == 1 && !line->m_Name.IsEmpty() && line->m_PointCount >= 2;
    ShowValue(GetRow(index, ROW_KP), alongLine, t->m_Kp);
    ShowValue(GetRow(index, ROW_DCC), alongLine, t->m_Dcc);
    m_wndPropList.AdjustLayout();
}

void CUsblPane::OnTimer(UINT_PTR nIDEvent)
{
    if (m_wndPropList.GetSafeHwnd() == nullptr)
        return;
    // The timer id is turned back into a group index: id 102 gives group 2. An id matching no
    // group gives null and clears nothing.
    if (CMFCGroupPropertyGridProperty* group = GetGroup(static_cast<int>(nIDEvent) - static_cast<int>(TIMER_BASE)))
    {
        group->Clear();
        group->Redraw();
    }
    // The timer is killed whether or not a group matched, so each highlight timer fires once.
    KillTimer(nIDEvent);
}

void CUsblPane::SetTimeout(int index)
{
    // Indexes outside the record's transponders are ignored.
    if (m_pUsbl == nullptr || index < 0 || index >= static_cast<int>(m_pUsbl->m_Transponders.GetSize()))
        return;
    if (CMFCGroupPropertyGridProperty* group = GetGroup(index))
    {
        group->Timeout(true);
        group->Redraw();
    }
}

void CUsblPane::ColourButtons()
{
    for (int i = 0; i < GetGroupCount(); ++i)
        if (CMFCPropertyGridButton* button = GetButton(i))
            ShowActive(button, i < static_cast<int>(m_Names.GetSize()) && IsActive(*m_pUsbl, m_Names[i]));
    m_wndPropList.Invalidate();
}

LRESULT CUsblPane::OnPropertyChanged(WPARAM, LPARAM lParam)
{
    // lParam is the changed item; any item that is not a button is ignored.
    auto* button = dynamic_cast<CMFCPropertyGridButton*>(reinterpret_cast<CMFCPropertyGridProperty*>(lParam));
    if (button == nullptr || m_pUsbl == nullptr)
        return 0;
    CUsbl& usbl = *m_pUsbl;
    const DWORD_PTR i = button->GetData();
    // The button's data word must fall within both m_Names and the record, since the record may
    // have shrunk since the grid was built.
    if (i >= static_cast<DWORD_PTR>(m_Names.GetSize()) || i >= static_cast<DWORD_PTR>(usbl.m_Transponders.GetSize()))
        return 0;
    const CUsblTransponder* t = usbl.m_Transponders[static_cast<int>(i)];
    if (t == nullptr)
        return 0;
    // The record takes the pick before saving, so the file written holds it, and the pick is in
    // use even if the save fails.
    usbl.m_ActiveTransponder = t->m_Name;
    // A device without a name has no file to keep its pick in: nothing fails there.
    const CString name = SettingsName(usbl.m_DeviceName);
    if (!name.IsEmpty())
    {
        CConfigFile names;
        // The write result, the file's label and path, and the note for the user go to
        // m_SettingsSaveFailure, which tells a failure once.
        m_SettingsSaveFailure.Check(
            WriteSettings(usbl), "USBL settings file", names.GetSettingsFileName(name),
            "The transponder picked is used now, and the one saved before at the next start.", this);
    }
    // The buttons are recoloured whether or not the save succeeded.
    ColourButtons();
    return 0;
}

CString CUsblPane::SettingsName(const CString& name)
{
    CString safe = name;
    for (int i = 0; i < safe.GetLength(); ++i)
    {
        // The cast keeps bytes above 0x7F from turning negative and being caught by the < 0x20
        // test. Control bytes, including 0, are replaced before strchr is reached.
        const unsigned char c = static_cast<unsigned char>(safe[i]);
        if (c < 0x20 || std::strchr("\\/:*?\"<>|", c) != nullptr)
            safe.SetAt(i, '_');
    }
    // For example, "a..b" becomes "a__b", and "..." becomes "__.", which holds no "..".
    while (safe.Find("..") >= 0)
        safe.Replace("..", "__");
    return safe;
}

bool CUsblPane::WriteSettings(const CUsbl& usbl)
{
    const CString name = SettingsName(usbl.m_DeviceName);
    // An empty name, or one that gives an empty file name, writes nothing and reports false.
    if (name.IsEmpty())
        return false;
    // Every key is written on each call, so the file holds the whole record and not just the
    // active transponder. The lambda uses usbl by reference within the call.
    return CConfigFile::WriteSettingsFile(name, [&usbl](CConfigFile& file) {
        file.WriteBool("Active", usbl.m_Active != 0);
        file.WriteBool("Compute Checksum", usbl.m_VerifyChecksum != 0);
        file.WriteInt("Port No", usbl.m_PortNo);
        file.WriteInt("Timeout Interval", usbl.m_Limit);
        file.WriteText("Active Transponder", usbl.m_ActiveTransponder);
        file.WriteDouble("Alignment Error", usbl.m_AlignmentError, 3);
        file.WriteDouble("Scale Factor", usbl.m_ScaleFactor, 12);
        file.WriteDouble("Range Error", usbl.m_RangeError, 3);
        file.WriteBool("Binary Mode", usbl.m_BinaryMode);
        file.WriteBool("Hi Res Mode", usbl.m_HiResMode);
        file.WriteDouble("Minimum Z Reading", usbl.m_MinimumZ, 3);
        file.WriteDouble("Maximum Z Reading", usbl.m_MaximumZ, 3);
    });
}

// Out of line, so that the library exports them with the class.
CUsblPane::CUsblPane() = default;
CUsblPane::~CUsblPane() = default;
