// The main frame's import roads: observations come from a CSV file or a worksheet through a
// column selector, into the calibration's list and object, and the calibration follows.
//
// The file is read into a list of the frame's own that nobody sees; only a read that placed
// rows replaces what the pane's list and the calibration hold. A file that is missing, a sheet
// that is not there or a file without one usable line costs the user nothing already loaded.
#include "acoustic/MainFrame.h"

#include "acoustic/AcousticView.h"
#include "acoustic/selectors/BoxinSelectors.h"
#include "acoustic/selectors/GridOnGridSelectors.h"
#include "acoustic/selectors/ThermoclineSelectors.h"
#include "acoustic/selectors/UsblCsvSelector.h"
#include "calibration/DateFolders.h"
#include "outside/notifex/Notifex.h"
#include "platform/ui/HeaderCtrl.h"

namespace
{
// The list that a file is read into before anything is replaced: hidden, one column per field
// of the definition (the reader puts field i in column i).
class CImportScratchList
{
public:
    bool Create(CWnd* parent, INT_PTR fields)
    {
        if (!m_List.Create(WS_CHILD | LVS_REPORT, CRect(0, 0, 10, 10), parent, 0))
            return false;
        for (INT_PTR i = 0; i < fields; ++i)
            m_List.InsertColumn(static_cast<int>(i), "");
        return true;
    }
    ~CImportScratchList()
    {
        if (m_List.GetSafeHwnd() != nullptr)
            m_List.DestroyWindow();
    }
    CMyListCtrl& List() { return m_List; }

private:
    CMyListCtrl m_List;
};

// The rows of `from` into `to`: both hold the mapped fields one after the other in their
// first `columns` columns, as the importer places them and the panes' row conversions read them.
void ImportCopyRows(CMyListCtrl& from, CMyListCtrl& to, int columns)
{
    const int rows = from.GetItemCount();
    for (int row = 0; row < rows; ++row)
    {
        const int at = to.InsertItem(row, from.GetItemText(row, 0));
        for (int column = 1; column < columns; ++column)
            to.SetItemText(at, column, from.GetItemText(row, column));
        to.SetItemData(at, from.GetItemData(row));
        to.SetItem(at, 0, LVIF_IMAGE, nullptr, 1, 0, 0, 0);
    }
}

} // namespace

bool CMainFrame::RunImportRoad(const ImportRoad& road)
{
    if (road.runSelector() != IDOK)
        return false;
    // The columns chosen serve this import whatever became of their saving. A definition file
    // left as it stands is told at each import; values its last load could not take, once.
    CListCtrlImport& import = *road.import;
    if (!import.SaveSettings())
    {
        if (!import.m_SettingsRefusal.IsEmpty())
            WarningMessage(import.m_SettingsRefusal, this);
        else
            TellSaveFailure(
                "Import settings file", import.GetSettingsFileName(),
                "The import goes ahead with the columns chosen; the next one opens on those saved before.", this);
    }
    if (import.m_SettingsProblems.GetSize() > 0)
    {
        CString told;
        for (INT_PTR i = 0; i < import.m_SettingsProblems.GetSize(); ++i)
            told += import.m_SettingsProblems[i] + "\n";
        import.m_SettingsProblems.RemoveAll();
        WarningMessage(told, this);
    }

    CImportScratchList scratch;
    if (!scratch.Create(this, road.import->GetSize()))
        return false;
    CMyListCtrl& fresh = scratch.List();
    const bool read = road.excel ? road.import->ImportExcel(fresh) : road.import->ImportCsv(fresh);
    if (!read || fresh.GetItemCount() == 0)
    {
        CString reason = road.import->m_ImportError;
        if (read)
            reason = "No line held a value in every chosen column.";
        CString text;
        text.Format("%s\n\nNothing was imported from %s\n%s\n\nThe observations already loaded are kept.",
                    road.baseTitle, road.import->m_FullPath.GetString(), reason.GetString());
        ErrorMessage(text, this, 0x300010);
        return false;
    }
    const int dropped = road.import->m_DroppedRecords;

    road.prepareList();
    ImportCopyRows(fresh, *road.list, road.import->GetMappedCount());
    CString title;
    title.Format(road.successFormat, GetFileNameFromPath(road.import->m_FullPath).GetString());

    road.list->AutoSizeColumns();
    // The cells' margin, as the sizing gives a heading of one line.
    WidenColumnsToHeadings(road.list, 12);
    road.showPanes();
    const int unused = road.convertRows();
    if (dropped > 0 || unused > 0)
    {
        CString counts;
        counts.Format(" (%d lines left out, %d rows unused)", dropped, unused);
        title += counts;
    }
    if (road.mode >= 0 && road.mode <= 6)
        m_ModeTitles[static_cast<size_t>(road.mode)] = title;
    SetWindowText(title);
    if (road.mode != 6)
        SetMode(road.mode);
    const CString outcome = road.followUp();
    if (road.mode == 6)
        SetMode(road.mode);
    if (dropped > 0 || unused > 0 || !outcome.IsEmpty())
    {
        CString text;
        text.Format("%s\n\n%d rows were imported.", title.GetString(), road.list->GetItemCount());
        CString counts;
        if (dropped > 0 || unused > 0)
            counts.Format("\n%d lines were left out: a chosen column was empty or missing.\n%d rows are kept "
                          "unused: a chosen column did not read as a number.",
                          dropped, unused);
        text += counts;
        if (!outcome.IsEmpty())
            text += "\n\n" + outcome;
        WarningMessage(text, this);
    }
    return true;
}

void CMainFrame::RunBoxinImport(CBoxinSelector& selector, CListCtrlImport& import, bool excel)
{
    selector.m_pImport = &import;
    selector.m_pBoxin = &m_Boxin;
    CBoxinListCtrl& list = m_wndBoxinPane.GetList();
    ImportRoad road{&import,
                    excel,
                    &list,
                    "Import Boxin Data",
                    excel ? "Import Boxin Data from Excel file %s" : "Import Boxin Data from CSV file %s",
                    [&selector] { return selector.DoModal(); },
                    [&list, &import] { list.SetupColumns(import); },
                    [this] {
                        // A histogram the user keeps shown shows the new residuals: it keeps
                        // its room beside the other two.
                        ShowPanesForWork({&m_wndBoxinPane, &m_wndBoxinParameterPane,
                                          IsPaneShown(m_wndBoxinHistogramPane) ? &m_wndBoxinHistogramPane
                                                                               : nullptr});
                    },
                    [&list, &import] { return list.ConvertRows(import); },
                    3,
                    [this] {
                        const bool solved = m_Boxin.Compute();
                        ShowBoxinResults(solved);
                        RefreshBoxinChecks();
                        // New observations elsewhere are brought into sight.
                        if (CAcousticView* view = GetAcousticView())
                            if (CentreViewOutside(*view, m_Boxin.m_DerivedEasting, m_Boxin.m_DerivedNorthing))
                                view->Invalidate(TRUE);
                        Invalidate(TRUE);
                        // Rows that solve nothing are told now, not only at a later Compute.
                        return solved ? CString() : "Nothing could be computed from them.\n" + m_Boxin.NoSolutionReason();
                    }};
    RunImportRoad(road);
}

void CMainFrame::OnBoxinImportCsv()
{
    CBoxinCsvSelector selector(this);
    RunBoxinImport(selector, m_BoxinCsvImport, false);
}

void CMainFrame::OnBoxinImportExcel()
{
    CBoxinExcelSelector selector(this);
    RunBoxinImport(selector, m_BoxinExcelImport, true);
}

void CMainFrame::RunGridOnGridImport(CColumnSelector& selector, CListCtrlImport& import, bool excel)
{
    selector.m_pImport = &import;
    CGridOnGridListCtrl& list = m_wndGridOnGridPane.GetList();
    ImportRoad road{&import,
                    excel,
                    &list,
                    "Import Grid on Grid Data",
                    excel ? "Import Grid On Grid Data from EXCEL file %s" : "Import Grid On Grid Data from CSV file %s",
                    [&selector] { return selector.DoModal(); },
                    [&list, &import] { list.SetupColumns(import); },
                    [this] { ShowPanesForWork({&m_wndGridOnGridPane}); },
                    [&list, &import] { return list.ConvertRows(import); },
                    1,
                    [] { return CString(); }};
    RunImportRoad(road);
}

void CMainFrame::OnGridOnGridImportCsv()
{
    CGridOnGridCsvSelector selector(this);
    RunGridOnGridImport(selector, m_GridOnGridCsvImport, false);
}

void CMainFrame::OnGridOnGridImportExcel()
{
    CGridOnGridExcelSelector selector(this);
    RunGridOnGridImport(selector, m_GridOnGridExcelImport, true);
}

void CMainFrame::OnUsblImportCsv()
{
    CUsblCsvSelector selector(this);
    selector.m_pImport = &m_UsblCsvImport;
    selector.m_pCalibration = &m_UsblCalibration;
    CUsblCalibrationListCtrl& list = m_wndUsblCalibrationPane.GetList();
    ImportRoad road{&m_UsblCsvImport,
                    false,
                    &list,
                    "Import USBL Calibration Data",
                    "Import USBL Calibration Data from CSV file %s",
                    [&selector] { return selector.DoModal(); },
                    [this, &list] { list.SetupColumns(m_UsblCsvImport); },
                    [this] { ShowPanesForWork({&m_wndUsblCalibrationPane}); },
                    [this, &list] { return list.ConvertRows(m_UsblCsvImport); },
                    4,
                    [this] {
                        // Results of earlier observations say nothing of these.
                        m_UsblCalibration.m_SolutionState = 0;
                        m_UsblCalibration.m_MeanDistance = 0.0;
                        if (m_UsblCalibration.GetSize() > 0)
                            ShowPanesForWork({&m_wndUsblCalibrationParameterPane});
                        if (IsPaneShown(m_wndUsblCalibrationResultPane))
                            m_wndUsblCalibrationResultPane.ShowPane(FALSE, FALSE, FALSE);
                        m_UsblCalibration.ComputeTransducerPositions();
                        if (CAcousticView* view = GetAcousticView())
                        {
                            CentreViewOutside(*view, m_UsblCalibration.m_TransponderEasting,
                                              m_UsblCalibration.m_TransponderNorthing);
                            view->Invalidate(TRUE);
                        }
                        return CString();
                    }};
    RunImportRoad(road);
}

void CMainFrame::RunVelocityImport(CThermoclineSelector& selector, CListCtrlImport& import, bool excel)
{
    selector.m_pImport = &import;
    selector.m_pSpeedOfSound = &m_SpeedOfSoundInWater;
    CVelocityProfileListCtrl& list = m_wndVelocityProfileDataPane.GetList();
    ImportRoad road{&import,
                    excel,
                    &list,
                    "Import Velocity Profile Data",
                    excel ? "Import Velocity Profile Data from EXCEL file %s"
                          : "Import Velocity Profile Data from CSV file %s",
                    [&selector] { return selector.DoModal(); },
                    [&list, &import] { list.SetupColumns(import); },
                    [this] {
                        ShowPanesForWork({&m_wndVelocityProfileDataPane, &m_wndThermoclinePane});
                    },
                    [&list, &import] { return list.ConvertRows(import); },
                    6,
                    [this] {
                        m_SpeedOfSoundInWater.ComputeProfile(CSpeedOfSoundInWater::LoadPressureMode());
                        ShowPanesForWork({&m_wndThermoclinePane});
                        RetitleVelocityGraph();
                        return CString();
                    }};
    RunImportRoad(road);
}

void CMainFrame::OnVelocityImportCsv()
{
    CThermoclineCsvSelector selector(this);
    RunVelocityImport(selector, m_VelocityCsvImport, false);
}

void CMainFrame::OnVelocityImportExcel()
{
    CThermoclineExcelSelector selector(this);
    RunVelocityImport(selector, m_VelocityExcelImport, true);
}
