/*
 * Lets the user pick a map projection: first a type, then one of that type's zones or user grid
 * files, plus a southern-hemisphere box that only type 0 uses. OnInitDialog lists only the types
 * that offer at least one zone or file, and keeps their numbers in m_types so a type-list index
 * maps to a projection type. FillEntries keeps m_entries in step with the entry list, so item i of
 * the list is described by m_entries[i]. MakeProjection turns the two selections into a
 * CProjection. ShowDetails previews it after each change, and OnOK saves it and notifies the
 * parent window.
 */
#include "outside/terralin/ProjectionEditor.h"

#include "foundation/AngleFormat.h"
#include "geodesy/Projection.h"
#include "geodesy/Spheroid.h"
#include "outside/notifex/Notifex.h"
#include "outside/terralin/EditorSupport.h"
#include "outside/terralin/TerralinResources.h"

IMPLEMENT_DYNAMIC(CProjectionEditor, CDialog)

BEGIN_MESSAGE_MAP(CProjectionEditor, CDialog)
ON_CBN_SELCHANGE(IDC_TERRALIN_LIST, &CProjectionEditor::OnTypeChanged)
ON_CBN_SELCHANGE(IDC_TERRALIN_ENTRY, &CProjectionEditor::OnEntryChanged)
ON_BN_CLICKED(IDC_TERRALIN_OPTION, &CProjectionEditor::OnEntryChanged)
END_MESSAGE_MAP()

namespace
{
// Indexed by projection type number, so the order must follow the type numbering; both the type
// list and GetTypeName read names from here.
const char* const kTypeNames[CProjection::TYPE_COUNT] = {"Universal Transverse Mercator",
                                                         "Transverse Mercator (National Grids)",
                                                         "Gauss-Kruger",
                                                         "South African Lo System",
                                                         "US State Plane 1983 (Transverse Mercator)",
                                                         "Mercator",
                                                         "Lambert Conic Conformal",
                                                         "Cassini-Soldner",
                                                         "Guam Azimuthal Equidistant",
                                                         "Stereographic",
                                                         "American Polyconic",
                                                         "Oblique Mercator",
                                                         "US State Plane 1927",
                                                         "UTM with Regional Polynomial",
                                                         "Danish System 34"};
// Files of a type are counted after its table entries; no type lists more than this many.
constexpr int kMostFiles = 200;

constexpr ChoiceDialogItems kItems = MakeChoiceDialogItems("Type:", "Zone:", "Southern hemisphere", 60, 220);
constexpr DLGTEMPLATE_TABLE kTemplate = MakeChoiceDialogTemplate(IDD_PROJECTION_EDITOR, "Projection", kItems);
// Registers the generated template under IDD_PROJECTION_EDITOR, the id the constructor passes to
// CDialog.
const CDialogTemplateRegistrar registerTemplate(&kTemplate);

CString Caption(const CProjection& p)
{
    // The zone name alone, or the name followed by a space and the country when a country is set.
    return p.m_Country.IsEmpty() ? p.m_Name : p.m_Name + " " + p.m_Country;
}
} // namespace

CProjectionEditor::CProjectionEditor(CWnd* pParent) : CDialog(IDD_PROJECTION_EDITOR, pParent) {}
CProjectionEditor::~CProjectionEditor() = default;

const char* CProjectionEditor::GetTypeName(int type)
{
    // A number outside 0 to TYPE_COUNT - 1 gives an empty string instead of an index into the
    // table.
    return (type >= 0 && type < CProjection::TYPE_COUNT) ? kTypeNames[type] : "";
}

void CProjectionEditor::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // Binds the type list, the entry list and the southern-hemisphere box that the other methods
    // read.
    ExchangeChoiceControls(pDX, m_wndType, m_wndEntry, m_wndSouth);
}

BOOL CProjectionEditor::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The saved projection is read here only to choose the starting selections from its type,
    // name, zone and method.
    CSpheroid spheroid;
    CProjection current;
    current.SetSpheroid(&spheroid);
    current.LoadSettings();

    // Only the types that have something to choose.
    for (int type = 0; type < CProjection::TYPE_COUNT; ++type)
    {
        CSpheroid s;
        CProjection probe;
        probe.SetSpheroid(&s);
        bool any = false;
        // A type qualifies if any table zone can be set up (the loop stops at the first success),
        // or if its first user file slot, numbered EntryCount(type), holds a file.
        for (int zone = 0; !any && zone < CProjection::ZoneTableSize(type); ++zone)
            any = probe.SetZone(zone, type, 0);
        any = any || !CProjection::FindUserFile(type, CProjection::EntryCount(type)).IsEmpty();
        if (!any)
            continue;
        // m_types and the type list grow together, so list index i is type m_types[i].
        m_types.push_back(type);
        m_wndType.AddString(kTypeNames[type]);
    }
    // Stays on the first listed type when the saved type was left out of the list.
    int typeIndex = 0;
    for (size_t i = 0; i < m_types.size(); ++i)
        if (m_types[i] == current.m_DataType)
            typeIndex = static_cast<int>(i);
    m_wndType.SetCurSel(typeIndex);
    FillEntries(m_types.empty() ? 0 : m_types[static_cast<size_t>(typeIndex)]);
    // The saved zone or file, matched by name.
    int entry = 0;
    for (size_t i = 0; i < m_entries.size(); ++i)
    {
        CString text;
        m_wndEntry.GetLBText(static_cast<int>(i), text);
        // An entry matches when its caption starts with the saved name, and for type 0 only when
        // the zone number matches too. If nothing matches, the first entry stays selected.
        if (text.Find(current.m_Name) == 0 &&
            (current.m_DataType != 0 || m_entries[i].zone == current.m_Zone))
        {
            entry = static_cast<int>(i);
            break;
        }
    }
    m_wndEntry.SetCurSel(entry);
    // Type 0 with method 1 is the same pairing that MakeProjection builds from a checked box.
    m_wndSouth.SetCheck(current.m_DataType == 0 && current.m_Method == 1 ? BST_CHECKED : BST_UNCHECKED);
    ShowDetails();
    return TRUE;
}

void CProjectionEditor::FillEntries(int type)
{
    m_entries.clear();
    m_wndEntry.ResetContent();
    CSpheroid s;
    CProjection probe;
    probe.SetSpheroid(&s);
    // Type 0 offers zones 1 to 60 whatever its table size, while other types try every table index
    // from 0. Zones that SetZone rejects are left out.
    const int first = type == 0 ? 1 : 0;
    const int last = type == 0 ? 60 : CProjection::ZoneTableSize(type) - 1;
    for (int zone = first; zone <= last; ++zone)
        if (probe.SetZone(zone, type, 0))
        {
            // Table zones carry an empty path; MakeProjection uses only their zone number.
            m_entries.push_back({zone, CString()});
            m_wndEntry.AddString(Caption(probe));
        }
    for (int k = 0; k < kMostFiles; ++k)
    {
        // User files are numbered after the type's EntryCount table entries: with 12 entries, k =
        // 0 asks for file 12. The first empty path ends the search.
        const CString path = CProjection::FindUserFile(type, CProjection::EntryCount(type) + k);
        if (path.IsEmpty())
            break;
        CProjection file;
        file.SetSpheroid(&s);
        // A file that fails to load is skipped, but the search goes on to the next number.
        if (!file.LoadFile(path))
            continue;
        // Zone -1 marks a file entry, so MakeProjection loads its path instead of setting a zone.
        m_entries.push_back({-1, path});
        m_wndEntry.AddString(Caption(file) + " [" + file.m_FileName + "]");
    }
    m_wndEntry.SetCurSel(m_entries.empty() ? -1 : 0);
    // Only type 0 reads the southern-hemisphere box.
    m_wndSouth.EnableWindow(type == 0);
}

bool CProjectionEditor::MakeProjection(CProjection& projection) const
{
    const int typeIndex = m_wndType.GetCurSel();
    const int entry = m_wndEntry.GetCurSel();
    // Fails when no type or entry is selected, or when the entry index lies beyond m_entries.
    if (typeIndex < 0 || entry < 0 || static_cast<size_t>(entry) >= m_entries.size())
        return false;
    const int type = m_types[static_cast<size_t>(typeIndex)];
    const EntryDef& def = m_entries[static_cast<size_t>(entry)];
    if (def.zone < 0)
        return projection.LoadFile(def.path);
    // Example: zone 33 of type 0 with the box checked calls SetZone(33, 0, 1). Every other type
    // gets method 0.
    const int method = (type == 0 && m_wndSouth.GetCheck() == BST_CHECKED) ? 1 : 0;
    return projection.SetZone(def.zone, type, method);
}

void CProjectionEditor::ShowDetails()
{
    CSpheroid spheroid;
    // The preview uses the saved spheroid, the same one OnOK builds on, so the details shown match
    // what will be saved.
    spheroid.LoadSettings();
    CProjection p;
    p.SetSpheroid(&spheroid);
    CString line1, line2, line3;
    if (MakeProjection(p))
    {
        line1.Format("Origin: %s, %s   Scale factor: %.10lf",
                     FormatAngle(p.m_OriginLatitude, ANGLE_LATITUDE, ANGLE_FORMAT_PREFERENCE).GetString(),
                     FormatAngle(p.m_OriginLongitude, ANGLE_LONGITUDE, ANGLE_FORMAT_PREFERENCE).GetString(),
                     p.m_ScaleFactor);
        line2 = FormatFigure("False easting: %.3lf", p.m_FalseEasting) +
                FormatFigure("   False northing: %.3lf", p.m_FalseNorthing);
        line3.Format("Spheroid: %s %s", spheroid.m_Name.GetString(), spheroid.m_Country.GetString());
        // Removes the trailing space left when the spheroid has no country.
        line3.TrimRight();
    }
    // When MakeProjection fails, the three lines stay empty, which clears the previous details.
    ShowChoiceDetails(*this, line1, line2, line3);
}

void CProjectionEditor::OnTypeChanged()
{
    const int typeIndex = m_wndType.GetCurSel();
    // A type-list index of -1 leaves the entries as they were.
    if (typeIndex >= 0)
        FillEntries(m_types[static_cast<size_t>(typeIndex)]);
    ShowDetails();
}

void CProjectionEditor::OnEntryChanged()
{
    ShowDetails();
}

void CProjectionEditor::OnOK()
{
    // The projection goes on the working spheroid, unless the grid brings its own.
    CSpheroid spheroid;
    spheroid.LoadSettings();
    CProjection projection;
    projection.SetSpheroid(&spheroid);
    // On failure the dialog stays open so the user can choose again.
    if (!MakeProjection(projection))
    {
        ErrorMessage("The projection could not be set up.", this);
        return;
    }
    if (!projection.SaveSettings())
    {
        ErrorMessage("The projection could not be saved.", this);
        return;
    }
    // The parent is told of the change only after the dialog has ended with IDOK.
    EndDialog(IDOK);
    PostGeodeticUpdate(m_pParentWnd);
}
