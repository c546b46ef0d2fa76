/*
 * Shows the sound-speed object's latitude, geopotential anomaly and formula in a property grid
 * above the velocity-profile list, and writes each grid edit straight back into that object.
 * Create stores the frame and the object before the window exists, OnCreate hands both to the
 * list, and InitPropList builds the grid. On each edit OnPropertyChanged updates one field, saves
 * the settings, refreshes the lost-setting notes and the list's speeds, then posts UM_VELOCITY to
 * the owner.
 */
#include "acoustic/panes/VelocityProfileDataPane.h"

#include "acoustic/AcousticResources.h"
#include "acoustic/panes/FramePane.h"
#include "acoustic/panes/PaneRoom.h"
#include "calibration/SpeedOfSoundInWater.h"
#include "foundation/ConfigFile.h"
#include "foundation/WindowMessages.h"
#include "outside/panes/NotedFigure.h"
#include "outside/panes/PropertyGridItems.h"
#include "outside/panes/units/AngleProperty.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CVelocityProfileDataPane, CDockablePane)

BEGIN_MESSAGE_MAP(CVelocityProfileDataPane, CPropertyGridPane)
ON_WM_CREATE()
ON_REGISTERED_MESSAGE(AFX_WM_PROPERTY_CHANGED, &CVelocityProfileDataPane::OnPropertyChanged)
END_MESSAGE_MAP()

namespace
{
const int kVelocityLatitudeType = 5; // the angle item's latitude: N or S, up to 90 degrees
const int kShownListHeight = 90;    // the list's heading and about four rows

// "Not set" in a row's place while the file has lost its setting, else its figure.
template <class Figure> void NoteIfLost(CMFCPropertyGridProperty* row, bool lost)
{
    // FindItemByData gives null when no row carries that data; the dynamic_cast turns both that
    // and a row of another type into null, so such a row is skipped.
    if (auto* noted = dynamic_cast<CNotedFigure<Figure>*>(row))
        noted->SetNote(lost ? "Not set" : nullptr,
                       CConfigFile().GetSettingsFileName(CSpeedOfSoundInWater::kSettingsName) +
                           " could not give this setting: no speed is worked out until it is set here.");
}
} // namespace

BOOL CVelocityProfileDataPane::Create(CWnd* pFrame, CSpeedOfSoundInWater* pSoundSpeed)
{
    // Both pointers are stored before the window is created because OnCreate, which runs inside
    // CreateFramePane, passes them to the list.
    m_pOwner = pFrame;
    m_pSoundSpeed = pSoundSpeed;
    if (!CreateFramePane(*this, pFrame, "Velocity Profile Pane", ID_ACOUSTIC_VELOCITY_DATA))
        return FALSE;
    InitPropList();
    // Brought up for work, the pane asks room for its grid and a few rows of the profile.
    SetRoomForWork(*this, kGridHeight + kShownListHeight);
    AdjustLayout();
    return TRUE;
}

int CVelocityProfileDataPane::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CPropertyGridPane::OnCreate(lpCreateStruct) == -1)
        return -1;
    // The list's pointers are set before its window is created, so anything it does once it exists
    // can reach the sound-speed object.
    m_List.SetData(m_pOwner, m_pSoundSpeed);
    if (!m_List.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 0, 0), this, 1))
        return -1;
    return 0;
}

void CVelocityProfileDataPane::AdjustLayout()
{
    if (GetSafeHwnd() == nullptr || m_wndPropList.GetSafeHwnd() == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    // The grid keeps its height in a low pane; the list then has none.
    m_wndPropList.SetWindowPos(nullptr, client.left, client.top, client.Width(), kGridHeight,
                               SWP_NOZORDER | SWP_NOACTIVATE);
    if (m_List.GetSafeHwnd() != nullptr)
    {
        // The list takes what the grid leaves: a 200-pixel client gives the list 50 pixels at y
        // 150, while a 100-pixel client gives -50, clamped to 0.
        const int rest = client.Height() - kGridHeight;
        m_List.SetWindowPos(nullptr, client.left, client.top + kGridHeight, client.Width(), rest > 0 ? rest : 0,
                            SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void CVelocityProfileDataPane::InitPropList()
{
    if (m_wndPropList.GetSafeHwnd() == nullptr || m_pSoundSpeed == nullptr)
        return;
    SetPropListFont();
    m_wndPropList.EnableHeaderCtrl(FALSE, "Property", "Value");
    m_wndPropList.SetVSDotNetLook(TRUE);
    m_wndPropList.EnableDescriptionArea(TRUE);
    SetColourScheme(&m_wndPropList, 0);
    m_wndPropList.MarkModifiedProperties(TRUE);
    // Emptied first so that calling this again rebuilds the grid rather than adding a second
    // group.
    m_wndPropList.RemoveAll();

    const CSpeedOfSoundInWater& sv = *m_pSoundSpeed;
    auto* group = new CMFCPropertyGridProperty("Velocity Profile");
    group->AddSubItem(new CNotedFigure<CMFCPropertyGridAngleProperty>(
        "Latitude", sv.m_Latitude, kVelocityLatitudeType, "Latitude of Observations", DATA_LATITUDE));
    group->AddSubItem(new CNotedFigure<CMFCPropertyGridDouble>("Geopotential", sv.m_GeopotentialAnomaly, "%8.2lf",
                                                               "Geo Potential Anomaly", DATA_GEOPOTENTIAL));
    // A formula number outside the names array shows an empty value instead of indexing past the
    // array.
    const bool known = sv.m_Formula >= 0 && sv.m_Formula < SOUND_SPEED_FORMULA_COUNT;
    auto* formula = new CNotedFigure<CMFCPropertyGridProperty>(
        "Formula", COleVariant(known ? CSpeedOfSoundInWater::FormulaNames[sv.m_Formula] : ""),
        "Formula used to compute speed of sound in water", DATA_FORMULA);
    // Options are added in FormulaNames order, so an option's index is its formula number;
    // OnPropertyChanged relies on this to map the picked text back to a number.
    for (const char* name : CSpeedOfSoundInWater::FormulaNames)
        formula->AddOption(name);
    formula->AllowEdit(FALSE);
    group->AddSubItem(formula);
    group->Expand(TRUE);
    m_wndPropList.AddProperty(group);
    ShowLostSettings();
}

void CVelocityProfileDataPane::ShowLostSettings()
{
    const CSpeedOfSoundInWater& sv = *m_pSoundSpeed;
    NoteIfLost<CMFCPropertyGridAngleProperty>(m_wndPropList.FindItemByData(DATA_LATITUDE), sv.IsLost("Latitude"));
    NoteIfLost<CMFCPropertyGridDouble>(m_wndPropList.FindItemByData(DATA_GEOPOTENTIAL),
                                       sv.IsLost("Geopotential Anomaly"));
    NoteIfLost<CMFCPropertyGridProperty>(m_wndPropList.FindItemByData(DATA_FORMULA), sv.IsLost("Formula"));
}

LRESULT CVelocityProfileDataPane::OnPropertyChanged(WPARAM, LPARAM lParam)
{
    // The grid sends the changed property in lParam; its item data, set in InitPropList, picks
    // which setting it changes.
    auto* prop = reinterpret_cast<CMFCPropertyGridProperty*>(lParam);
    if (prop == nullptr || m_pSoundSpeed == nullptr)
        return 0;
    CSpeedOfSoundInWater& sv = *m_pSoundSpeed;
    switch (prop->GetData())
    {
    case DATA_LATITUDE:
        sv.m_Latitude = prop->GetValue().dblVal;
        sv.NoteTyped("Latitude");
        break;
    case DATA_GEOPOTENTIAL:
        sv.m_GeopotentialAnomaly = prop->GetValue().dblVal;
        sv.NoteTyped("Geopotential Anomaly");
        break;
    case DATA_FORMULA:
    {
        const CString text = prop->GetValue().vt == VT_BSTR ? prop->GetValue().bstrVal : CString();
        // The chosen text is matched against each option and the matching index becomes the
        // formula number; text that matches no option leaves the formula as it was, yet the
        // settings are still saved below.
        for (int i = 0; i < prop->GetOptionCount(); ++i)
            if (std::strcmp(prop->GetOption(i), text) == 0)
            {
                sv.m_Formula = i;
                sv.NoteTyped("Formula");
                break;
            }
        break;
    }
    default:
        break;
    }
    CString refusal;
    // Saved on every change, whichever row changed; CheckSettings reports a failing save with its
    // reason and the settings file's name.
    const bool saved = sv.SaveSettings(&refusal);
    m_SettingsSaveFailure.CheckSettings(
        saved, refusal, "Sound speed settings file",
        CConfigFile().GetSettingsFileName(CSpeedOfSoundInWater::kSettingsName), this);
    // The notes and the list's speeds are redrawn after the save so both reflect the edited
    // setting.
    ShowLostSettings();
    m_List.ShowSpeeds();
    CWnd* owner = m_pOwner != nullptr ? m_pOwner : GetOwner();
    if (owner != nullptr && owner->GetSafeHwnd() != nullptr)
        ::PostMessage(owner->GetSafeHwnd(), UM_VELOCITY, 0, 0);
    return 0;
}
