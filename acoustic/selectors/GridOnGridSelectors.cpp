/*
 * Builds the two grid-on-grid selectors, which differ only in template, column list kind and
 * filter. After the shared initialisation, the workbook selector relabels its four fields from the
 * string table.
 */
#include "acoustic/selectors/GridOnGridSelectors.h"

#include "platform/ui/Resources.h"

IMPLEMENT_DYNAMIC(CGridOnGridCsvSelector, CColumnSelector)
IMPLEMENT_DYNAMIC(CGridOnGridExcelSelector, CColumnSelector)

CGridOnGridCsvSelector::CGridOnGridCsvSelector(CWnd* pParent)
    : CColumnSelector(IDD_GRID_ON_GRID_CSV_SELECTOR,
                      COLUMN_SELECTOR_LOOK{4, EXCEL_COLUMN_NUMBERS, "Grid on Grid",
                                           "Grid on Grid File (*.csv)|*.csv|(*.txt)|*.txt||"},
                      pParent)
{
}

CGridOnGridExcelSelector::CGridOnGridExcelSelector(CWnd* pParent)
    : CColumnSelector(IDD_GRID_ON_GRID_EXCEL_SELECTOR,
                      COLUMN_SELECTOR_LOOK{4, EXCEL_COLUMN_LETTERS, "Grid on Grid",
                                           "Grid on Grid File (*.xlsx)|*.xlsx|Grid on Grid File (*.xls)|*.xls||"},
                      pParent)
{
}

BOOL CGridOnGridExcelSelector::OnInitDialog()
{
    // The base fills the file lines and combos first; the labels written after it replace the
    // template's text.
    CColumnSelector::OnInitDialog();
    CString easting, northing;
    // Each string is loaded once and reused for both systems. A string missing from the table
    // leaves both of its labels blank.
    AfxLoadString(IDS_SELECTOR_EASTING, easting);
    AfxLoadString(IDS_SELECTOR_NORTHING, northing);
    // Fields in order: easting A, northing A, easting B, northing B.
    for (int field = 0; field < 4; ++field)
        SetDlgItemText(IDC_SELECTOR_LABEL_0 + field, field % 2 == 0 ? easting : northing);
    return TRUE;
}
