/*
 * Lets the user choose a datum transformation: a method, one of its sets or files, and the
 * direction. OnInitDialog loads the saved choice with LoadChoice, fills the method list, fills
 * that method's entries with FillEntries and shows the chosen set's figures with ShowDetails. A
 * change of method refills the entries; a change of entry or direction only redraws the figures.
 * Each step builds its own CDatum to look sets up, so no datum state is kept between calls. OnOK
 * checks that the choice can be set up, saves it through CDatum::SaveSettings, closes the dialog
 * and tells the parent of the geodetic change.
 */
#include "outside/terralin/DatumEditor.h"

#include "foundation/ConfigFile.h"
#include "geodesy/Datum.h"
#include "geodesy/GlobalFolder.h"
#include "platform/core/FileFind.h"
#include "outside/notifex/Notifex.h"
#include "outside/terralin/EditorSupport.h"
#include "outside/terralin/TerralinResources.h"

#include <memory>

IMPLEMENT_DYNAMIC(CDatumEditor, CDialog)

BEGIN_MESSAGE_MAP(CDatumEditor, CDialog)
ON_CBN_SELCHANGE(IDC_TERRALIN_LIST, &CDatumEditor::OnMethodChanged)
ON_CBN_SELCHANGE(IDC_TERRALIN_ENTRY, &CDatumEditor::OnEntryChanged)
ON_BN_CLICKED(IDC_TERRALIN_OPTION, &CDatumEditor::OnEntryChanged)
END_MESSAGE_MAP()

namespace
{
// Indexed by method number, so the order must follow the CDatum method values. OnInitDialog adds
// the names in this order, which makes a list position equal to a method.
const char* const kMethodNames[CDatum::METHOD_COUNT] = {
    "None (Grid To Grid)",   "Helmert Transformation", "OSTN Grid Shift",      "Norwegian Transformation",
    "NADCON Grid Shift",     "NTv2 Grid Shift",        "Grid To Grid Helmert", "User Helmert File (DMF)",
    "User Shift File (GSF)", "User Grid File (GRD)"};
// No method has more sets or files than this.
constexpr int kMostEntries = 500;

// The dialog's template is built at compile time from the three labels and two sizes, then
// registered under IDD_DATUM_EDITOR, the id the constructor passes to CDialog.
constexpr ChoiceDialogItems kItems =
    MakeChoiceDialogItems("Method:", "Transformation:", "Reverse direction", 70, 230);
constexpr DLGTEMPLATE_TABLE kTemplate = MakeChoiceDialogTemplate(IDD_DATUM_EDITOR, "Datum", kItems);
const CDialogTemplateRegistrar registerTemplate(&kTemplate);

// The names of a set without setting it up where that would read a large grid.
CString EntryName(CDatum& datum, int method, int index, bool* exists)
{
    *exists = true;
    // Only the first OSTN set exists, and its name is fixed, so the grid is never read just to
    // list it.
    if (method == CDatum::METHOD_OSTN)
    {
        *exists = index == 0;
        return "OSTN02 to OSGB 36 (1km Squares)";
    }
    // Other methods are set up in the forward direction only to read their names; a set that fails
    // is reported as missing.
    if (!datum.SetDatum(method, index, 1))
    {
        *exists = false;
        return CString();
    }
    CString name;
    // The user file methods sit at the end of the method values, so from METHOD_USER_HELMERT on,
    // the name starts with the file name.
    if (method >= CDatum::METHOD_USER_HELMERT)
        name = datum.m_FileName + ": ";
    name += datum.m_FromName + " to " + datum.m_ToName;
    if (!datum.m_Region.IsEmpty())
        name += " (" + datum.m_Region + ")";
    return name;
}
} // namespace

CDatumEditor::CDatumEditor(CWnd* pParent) : CDialog(IDD_DATUM_EDITOR, pParent) {}
CDatumEditor::~CDatumEditor() = default;

const char* CDatumEditor::GetMethodName(int method)
{
    // Any number outside the table gives an empty name rather than a read past its end.
    return (method >= 0 && method < CDatum::METHOD_COUNT) ? kMethodNames[method] : "";
}

// The reader of what CDatum::SaveSettings writes, in its order.
void CDatumEditor::LoadChoice(int& method, int& index, int& direction)
{
    // These defaults stand unless the settings read back replaces them.
    method = CDatum::METHOD_HELMERT;
    direction = 1;
    index = 2;
    CConfigFile::ReadSettingsFile("Datum", [&](CConfigFile& file) {
        method = file.ReadInt("Type", CDatum::METHOD_HELMERT);
        direction = file.ReadInt("Direction", 1);
        index = file.ReadInt("Number", 2);
    });
    // A stored method out of range falls back to Helmert, and any direction other than -1 counts
    // as forward. The index is checked later, against the filled list.
    if (method < 0 || method >= CDatum::METHOD_COUNT)
        method = CDatum::METHOD_HELMERT;
    if (direction != -1)
        direction = 1;
}

void CDatumEditor::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    ExchangeChoiceControls(pDX, m_wndMethod, m_wndEntry, m_wndReverse);
}

BOOL CDatumEditor::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (const char* name : kMethodNames)
        m_wndMethod.AddString(name);
    int method, index, direction;
    LoadChoice(method, index, direction);
    m_wndMethod.SetCurSel(method);
    FillEntries(method);
    // A saved index beyond the entries found now leaves the first entry, which FillEntries
    // selected.
    if (index >= 0 && index < m_wndEntry.GetCount())
        m_wndEntry.SetCurSel(index);
    m_wndReverse.SetCheck(direction == -1 ? BST_CHECKED : BST_UNCHECKED);
    ShowDetails();
    return TRUE;
}

void CDatumEditor::FillEntries(int method)
{
    m_wndEntry.ResetContent();
    auto datum = std::make_unique<CDatum>();
    // Each of the three user methods reads files of one extension from the global data folder,
    // picked by offset from METHOD_USER_HELMERT: DMF, GSF, GRD.
    if (method >= CDatum::METHOD_USER_HELMERT && method <= CDatum::METHOD_USER_GRID)
    {
        // Every file keeps its place, so the numbers stay those of the folder; one that does
        // not read is shown as such and cannot be chosen.
        static const char* const kExtensions[] = {"DMF", "GSF", "GRD"};
        CString folder;
        // Without a data folder, the list stays empty and nothing is selected.
        if (!GetGlobalDataFolder(folder))
            return;
        CFileFind finder;
        BOOL more = finder.FindFile(folder + "*." + kExtensions[method - CDatum::METHOD_USER_HELMERT]);
        int index = 0;
        while (more && index < kMostEntries)
        {
            // CFileFind needs FindNextFile before each file can be read. It returns FALSE on the
            // last file, which is still handled in this pass.
            more = finder.FindNextFile();
            // Folders are skipped without taking a number, so index counts files only.
            if (finder.IsDirectory() || finder.IsDots())
                continue;
            bool exists = false;
            const CString name = EntryName(*datum, method, index++, &exists);
            m_wndEntry.AddString(exists ? name : finder.GetFileTitle() + ": (cannot be read)");
        }
    }
    else
    {
        // Sets are numbered from 0 with no gaps, so the first missing one ends the list.
        for (int index = 0; index < kMostEntries; ++index)
        {
            bool exists = false;
            const CString name = EntryName(*datum, method, index, &exists);
            if (!exists)
                break;
            m_wndEntry.AddString(name);
        }
    }
    // The first entry is selected, or none when the list is empty.
    m_wndEntry.SetCurSel(m_wndEntry.GetCount() > 0 ? 0 : -1);
}

void CDatumEditor::ShowDetails()
{
    CString line1, line2, line3;
    const int method = m_wndMethod.GetCurSel(), index = m_wndEntry.GetCurSel();
    // With no selection, or for OSTN, whose grid is not read here, the three lines stay empty.
    if (method >= 0 && index >= 0 && method != CDatum::METHOD_OSTN)
    {
        auto datum = std::make_unique<CDatum>();
        if (datum->SetDatum(method, index, m_wndReverse.GetCheck() == BST_CHECKED ? -1 : 1))
        {
            line1.Format("From %s to %s", datum->m_FromName.GetString(), datum->m_ToName.GetString());
            // Methods defined by seven parameters show shifts in metres, rotations in arc seconds
            // and the scale in ppm; grid methods show their region instead.
            if (method == CDatum::METHOD_HELMERT || method == CDatum::METHOD_GRID_TO_GRID ||
                method == CDatum::METHOD_NORWAY || method == CDatum::METHOD_USER_HELMERT)
            {
                line2 = FormatFigure("Tx %.3lf m", datum->m_Tx) + FormatFigure("  Ty %.3lf m", datum->m_Ty) +
                        FormatFigure("  Tz %.3lf m", datum->m_Tz);
                line3 = FormatFigure("Rx %.4lf\"", datum->m_Rx) + FormatFigure("  Ry %.4lf\"", datum->m_Ry) +
                        FormatFigure("  Rz %.4lf\"", datum->m_Rz) +
                        FormatFigure("  Scale %.4lf ppm", datum->m_Ds);
            }
            else
            {
                line2 = datum->m_Region;
            }
        }
        else
        {
            line1 = "This transformation cannot be set up.";
        }
    }
    ShowChoiceDetails(*this, line1, line2, line3);
}

void CDatumEditor::OnMethodChanged()
{
    FillEntries(m_wndMethod.GetCurSel());
    ShowDetails();
}

void CDatumEditor::OnEntryChanged()
{
    ShowDetails();
}

void CDatumEditor::OnOK()
{
    const int method = m_wndMethod.GetCurSel(), index = m_wndEntry.GetCurSel();
    const int direction = m_wndReverse.GetCheck() == BST_CHECKED ? -1 : 1;
    // GetCurSel gives -1 when nothing is chosen.
    if (method < 0 || index < 0)
    {
        ErrorMessage("Choose a transformation first.", this);
        return;
    }
    auto datum = std::make_unique<CDatum>();
    // The OSTN grid is read by the program when it takes the datum; here only its place counts.
    const bool ok = method == CDatum::METHOD_OSTN ? index == 0 : datum->SetDatum(method, index, direction);
    if (!ok)
    {
        ErrorMessage("This transformation cannot be set up.", this);
        return;
    }
    // The choice is stored on the datum after set-up, so SaveSettings writes what the user picked.
    // This includes OSTN, which is never set up here.
    datum->m_Method = method;
    datum->m_Index = index;
    datum->m_Direction = direction;
    if (!datum->SaveSettings())
    {
        ErrorMessage("The datum could not be saved.", this);
        return;
    }
    EndDialog(IDOK);
    PostGeodeticUpdate(m_pParentWnd);
}
