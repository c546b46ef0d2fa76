/*
 * Builds and runs the page that sets how geographicals and other angles are shown. A dialog
 * template at namespace scope lays out two columns of radio groups and decimal drop lists, and the
 * message map sends each click or list change to a setter. OnInitDialog loads both settings files
 * into the member fields, shows them in the controls and then reports any file refused while
 * loading. Each setter notes its key as chosen, updates its field, saves that whole file at once
 * and redraws its controls. TellSave decides what the user hears about a refusal or a failed
 * write.
 */
#include "orbisol/ui/AnglesFormatPP.h"

#include "foundation/AngleFormat.h"
#include "foundation/ConfigFile.h"
#include "foundation/SaveFailure.h"
#include "orbisol/ui/OrbisolResources.h"
#include "outside/notifex/Notifex.h"
#include "platform/ui/DialogTemplate.h"

#include <algorithm>

namespace
{
// The radios of the formats 0, 1, 2 and 4, in that order.
constexpr UINT kGeoRadios[4] = {IDC_GEO_DMS, IDC_GEO_DM, IDC_GEO_DEGREES, IDC_GEO_GRADIANS};
// Index i of kFormats is the format of radio i in both arrays, so CheckFormat pairs radios and
// formats by position alone.
constexpr UINT kAngleRadios[4] = {IDC_ANGLE_DMS, IDC_ANGLE_DM, IDC_ANGLE_DEGREES, IDC_ANGLE_GRADIANS};
constexpr int kFormats[4] = {ANGLE_FORMAT_DMS, ANGLE_FORMAT_DM, ANGLE_FORMAT_DEGREES, ANGLE_FORMAT_GRADIANS};

// WS_GROUP starts a new radio group, so arrow keys stay inside it; this is why North/South and
// East/West, each starting with it, act as two separate pairs.
constexpr DWORD kFirstRadio = WS_GROUP | WS_TABSTOP;
// A drop list takes no typed text, so GetCurSel is the only input the handlers read; its WS_GROUP
// also ends the radio group before it.
constexpr DWORD kDropList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_GROUP;

// Two columns of groups, geographicals on the left and angles on the right.
const DLGITEM_TABLE kAnglesFormatItems[] = {
    {DLGI_GROUPBOX, IDC_STATIC, "Geographicals", 7, 4, 150, 200},
    {DLGI_GROUPBOX, IDC_STATIC, "Format", 14, 16, 136, 66},
    {DLGI_RADIOBUTTON, IDC_GEO_DMS, "DDD MM SS.SSS Q", 22, 28, 120, 10, kFirstRadio},
    {DLGI_RADIOBUTTON, IDC_GEO_DM, "DDD MM.MMMMM Q", 22, 41, 120, 10},
    {DLGI_RADIOBUTTON, IDC_GEO_DEGREES, "DDD.DDDDDDDD Q", 22, 54, 120, 10},
    {DLGI_RADIOBUTTON, IDC_GEO_GRADIANS, "GRADIANS", 22, 67, 120, 10},
    {DLGI_GROUPBOX, IDC_STATIC, "Default Quadrant", 14, 88, 136, 44},
    {DLGI_RADIOBUTTON, IDC_LAT_NORTH, "North", 22, 100, 50, 10, kFirstRadio},
    {DLGI_RADIOBUTTON, IDC_LAT_SOUTH, "South", 82, 100, 50, 10},
    {DLGI_RADIOBUTTON, IDC_LON_EAST, "East", 22, 115, 50, 10, kFirstRadio},
    {DLGI_RADIOBUTTON, IDC_LON_WEST, "West", 82, 115, 50, 10},
    {DLGI_GROUPBOX, IDC_STATIC, "Decimal Places", 14, 138, 136, 34},
    {DLGI_COMBOBOX, IDC_GEO_DECIMALS, "", 22, 151, 120, 120, kDropList},
    {DLGI_GROUPBOX, IDC_STATIC, "Angles", 163, 4, 150, 200},
    {DLGI_GROUPBOX, IDC_STATIC, "Format", 170, 16, 136, 66},
    {DLGI_RADIOBUTTON, IDC_ANGLE_DMS, "DDD MM SS.SSS", 178, 28, 120, 10, kFirstRadio},
    {DLGI_RADIOBUTTON, IDC_ANGLE_DM, "DDD MM.MMMMM", 178, 41, 120, 10},
    {DLGI_RADIOBUTTON, IDC_ANGLE_DEGREES, "DDD.DDDDDDDD", 178, 54, 120, 10},
    {DLGI_RADIOBUTTON, IDC_ANGLE_GRADIANS, "GRADIANS", 178, 67, 120, 10},
    {DLGI_GROUPBOX, IDC_STATIC, "Decimal Places", 170, 138, 136, 34},
    {DLGI_COMBOBOX, IDC_ANGLE_DECIMALS, "", 178, 151, 120, 120, kDropList},
};
// A child window with a caption, as a property page needs; the size is 320 by 210 dialog units,
// and the items are placed within it.
const DLGTEMPLATE_TABLE kAnglesFormat = {IDD_ANGLES_FORMAT,
                                         "Geographical and Angle Format",
                                         "MS Shell Dlg",
                                         8,
                                         0,
                                         0,
                                         320,
                                         210,
                                         DS_SETFONT | WS_CHILD | WS_CAPTION,
                                         0,
                                         kAnglesFormatItems,
                                         AFX_DLGITEM_COUNT(kAnglesFormatItems)};
const CDialogTemplateRegistrar kAnglesFormatRegistrar(&kAnglesFormat);

// Each title names one settings file, used both to note a chosen key and to name the file in a
// failure message, so both go to the same file.
const char kGeographicalsTitle[] = "Geographicals Settings";
const char kAnglesTitle[] = "Angle Settings";
} // namespace

BEGIN_MESSAGE_MAP(CAnglesFormatPP, CColourPropertyPage)
ON_BN_CLICKED(IDC_GEO_DMS, &CAnglesFormatPP::OnGeoDms)
ON_BN_CLICKED(IDC_GEO_DM, &CAnglesFormatPP::OnGeoDm)
ON_BN_CLICKED(IDC_GEO_DEGREES, &CAnglesFormatPP::OnGeoDegrees)
ON_BN_CLICKED(IDC_GEO_GRADIANS, &CAnglesFormatPP::OnGeoGradians)
ON_BN_CLICKED(IDC_ANGLE_DMS, &CAnglesFormatPP::OnAngleDms)
ON_BN_CLICKED(IDC_ANGLE_DM, &CAnglesFormatPP::OnAngleDm)
ON_BN_CLICKED(IDC_ANGLE_DEGREES, &CAnglesFormatPP::OnAngleDegrees)
ON_BN_CLICKED(IDC_ANGLE_GRADIANS, &CAnglesFormatPP::OnAngleGradians)
ON_BN_CLICKED(IDC_LAT_NORTH, &CAnglesFormatPP::OnNorth)
ON_BN_CLICKED(IDC_LAT_SOUTH, &CAnglesFormatPP::OnSouth)
ON_BN_CLICKED(IDC_LON_EAST, &CAnglesFormatPP::OnEast)
ON_BN_CLICKED(IDC_LON_WEST, &CAnglesFormatPP::OnWest)
ON_CBN_SELCHANGE(IDC_GEO_DECIMALS, &CAnglesFormatPP::OnGeoDecimals)
ON_CBN_SELCHANGE(IDC_ANGLE_DECIMALS, &CAnglesFormatPP::OnAngleDecimals)
END_MESSAGE_MAP()

CAnglesFormatPP::CAnglesFormatPP() : CColourPropertyPage(IDD_ANGLES_FORMAT) {}

BOOL CAnglesFormatPP::OnInitDialog()
{
    // The base runs first so that the template's controls exist before they are subclassed and
    // checked.
    CColourPropertyPage::OnInitDialog();
    // The loaders write any refusal into each SaveState, so TellSave later knows the user has
    // already been told about that file.
    LoadGeographicalsSettings(m_nGeoFormat, m_nGeoDecimals, m_cLatitude, m_cLongitude, &m_GeoSave.toldRefusal);
    LoadAngleSettings(m_nAngleFormat, m_nAngleDecimals, &m_AngleSave.toldRefusal);
    // Until these calls the combo members have no window, and FillDecimals returns early for them.
    m_GeoDecimals.SubclassDlgItem(IDC_GEO_DECIMALS, this);
    m_AngleDecimals.SubclassDlgItem(IDC_ANGLE_DECIMALS, this);

    // Any letter other than 'S' checks North, and any other than 'W' checks East, so an unexpected
    // loaded letter shows as the default.
    CheckDlgButton(IDC_LAT_SOUTH, m_cLatitude == 'S' ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_LAT_NORTH, m_cLatitude == 'S' ? BST_UNCHECKED : BST_CHECKED);
    CheckDlgButton(IDC_LON_WEST, m_cLongitude == 'W' ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_LON_EAST, m_cLongitude == 'W' ? BST_UNCHECKED : BST_CHECKED);
    CheckFormat(kGeoRadios, m_nGeoFormat);
    CheckFormat(kAngleRadios, m_nAngleFormat);
    // The geographical list has "No Decimal Places" at index 0; the angle list starts at one
    // place.
    FillDecimals(m_GeoDecimals, m_nGeoFormat, m_nGeoDecimals, true);
    FillDecimals(m_AngleDecimals, m_nAngleFormat, m_nAngleDecimals, false);
    // This comes last, so the message appears over controls that already show the loaded values.
    TellRefusedFiles();
    return TRUE;
}

void CAnglesFormatPP::CheckFormat(const UINT (&radios)[4], int format)
{
    // A format with no radio leaves all four unchecked.
    for (int i = 0; i < 4; ++i)
        CheckDlgButton(static_cast<int>(radios[i]), kFormats[i] == format ? BST_CHECKED : BST_UNCHECKED);
}

void CAnglesFormatPP::FillDecimals(CComboBox& combo, int format, int decimals, bool withZero)
{
    // The setters can call this before OnInitDialog has subclassed the combo, when there is no
    // window to fill.
    if (!combo.GetSafeHwnd())
        return;
    combo.ResetContent();
    if (withZero)
        combo.AddString("No Decimal Places");
    // The type only decides the maximum through its format.
    const int most = GetMaxDecimalPlaces(withZero ? ANGLE_LATITUDE : ANGLE_FULL_CIRCLE, format);
    // Entries for 1 to `most` places follow the optional zero entry, so n places sits at index n
    // with it and at n-1 without it.
    for (int places = 1; places <= most; ++places)
    {
        CString entry;
        entry.Format("%d Decimal Place", places);
        combo.AddString(entry);
    }
    // More places than the format offers show as the most it offers.
    const int shown = std::min(std::max(decimals, 0), most);
    // Example: angle list, decimals 7, format maximum 5: shown is 5 and the selection is index 4,
    // the "5 Decimal Place" entry.
    combo.SetCurSel(withZero ? shown : shown - 1);
}

void CAnglesFormatPP::TellRefusedFiles()
{
    // Shown as the page opens: the user sees the defaults and knows which line to mend.
    CString text = m_GeoSave.toldRefusal;
    // The two texts are joined with a newline only when both are present.
    if (!m_AngleSave.toldRefusal.IsEmpty())
        text += (text.IsEmpty() ? "" : "\n") + m_AngleSave.toldRefusal;
    if (!text.IsEmpty())
        ErrorMessage(text, this);
}

void CAnglesFormatPP::TellSave(SaveState& state, const char* title, bool saved, const CString& refusal)
{
    // A non-empty refusal decides the outcome whatever `saved` says; the write result is looked at
    // only when there is none.
    if (!refusal.IsEmpty())
    {
        // A file refused as the page opened was told then, with what became of later choices;
        // one refused since is told once, until a save succeeds again.
        if (state.toldRefusal.IsEmpty())
            ErrorMessage("The choice was not saved. " + refusal, this);
        // The latest text is kept even when nothing was shown, so a later successful save is what
        // ends the silence.
        state.toldRefusal = refusal;
        return;
    }
    // Cleared on success, so a file refused again later is told again.
    state.toldRefusal.Empty();
    state.failure.Check(saved, "The settings file", CConfigFile().GetSettingsFileName(title), kSaveFailureKeptChange,
                        this);
}

void CAnglesFormatPP::SaveGeographicals()
{
    CString refusal;
    // All four geographical values are passed together because the file is written whole; the
    // saver fills `refusal` when it refuses the file.
    const bool saved = SaveGeographicalsSettings(m_nGeoFormat, m_nGeoDecimals, m_cLatitude, m_cLongitude, &refusal);
    TellSave(m_GeoSave, kGeographicalsTitle, saved, refusal);
}

void CAnglesFormatPP::SaveAngles()
{
    CString refusal;
    const bool saved = SaveAngleSettings(m_nAngleFormat, m_nAngleDecimals, &refusal);
    TellSave(m_AngleSave, kAnglesTitle, saved, refusal);
}

namespace
{
// The user chose the value of `key` in the settings file `title`: one the file lost is the
// user's from here on, whatever it is.
void NoteChosen(const char* title, const char* key)
{
    // Each setter and decimal handler calls this before its save.
    CConfigFile::NoteValueTyped(CConfigFile().GetSettingsFileName(title), key);
}
} // namespace

void CAnglesFormatPP::SetGeoFormat(int format)
{
    // Any radio click counts as a choice, even one that picks the format already checked.
    NoteChosen(kGeographicalsTitle, "Preference");
    m_nGeoFormat = format;
    // The places kept are the ones the list shows, so that picking the shown entry again is
    // no change the file misses.
    m_nGeoDecimals = std::min(m_nGeoDecimals, GetMaxDecimalPlaces(ANGLE_LATITUDE, format));
    SaveGeographicals();
    CheckFormat(kGeoRadios, format);
    // The list is rebuilt because its length depends on the format's maximum.
    FillDecimals(m_GeoDecimals, m_nGeoFormat, m_nGeoDecimals, true);
}

void CAnglesFormatPP::SetAngleFormat(int format)
{
    NoteChosen(kAnglesTitle, "Preference");
    m_nAngleFormat = format;
    // The angle maximum comes from ANGLE_FULL_CIRCLE, the same type FillDecimals uses for the list
    // without a zero entry.
    m_nAngleDecimals = std::min(m_nAngleDecimals, GetMaxDecimalPlaces(ANGLE_FULL_CIRCLE, format));
    SaveAngles();
    CheckFormat(kAngleRadios, format);
    FillDecimals(m_AngleDecimals, m_nAngleFormat, m_nAngleDecimals, false);
}

void CAnglesFormatPP::SetLatitude(char letter)
{
    NoteChosen(kGeographicalsTitle, "Default Lat Quad");
    m_cLatitude = letter;
    SaveGeographicals();
    // Unlike OnInitDialog, each radio is checked only on its exact letter.
    CheckDlgButton(IDC_LAT_NORTH, letter == 'N' ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_LAT_SOUTH, letter == 'S' ? BST_CHECKED : BST_UNCHECKED);
}

void CAnglesFormatPP::SetLongitude(char letter)
{
    NoteChosen(kGeographicalsTitle, "Default Lon Quad");
    m_cLongitude = letter;
    SaveGeographicals();
    CheckDlgButton(IDC_LON_EAST, letter == 'E' ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_LON_WEST, letter == 'W' ? BST_CHECKED : BST_UNCHECKED);
}

void CAnglesFormatPP::OnGeoDecimals()
{
    const int index = m_GeoDecimals.GetCurSel();
    // With no entry selected the index is negative; nothing is stored or saved.
    if (index < 0)
        return;
    // With the zero entry first, the index is the number of places: 0 is none, 3 is three.
    m_nGeoDecimals = index;
    NoteChosen(kGeographicalsTitle, "Decimal Places");
    SaveGeographicals();
}

void CAnglesFormatPP::OnAngleDecimals()
{
    const int index = m_AngleDecimals.GetCurSel();
    if (index < 0)
        return;
    // The angle list starts at one place, so index 0 means one decimal.
    m_nAngleDecimals = index + 1;
    NoteChosen(kAnglesTitle, "Decimal Places");
    SaveAngles();
}
