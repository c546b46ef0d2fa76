// CGridOnGridListDlg: "Grid on Grid Quality Control", every point pair with its position
// computed in system B and the observed-minus-computed differences. A right click on the list
// changes the model, rotation or shift (re-solving and saving them at once), exports the list
// as an Excel sheet or a CSV file under a name asked for in the "Surveyor" documents folder, or
// prints it with the report's lines above it.
#pragma once

#include "foundation/ColourDialogEx.h"
#include "foundation/MyListCtrl.h"
#include "foundation/SaveFailure.h"

class CGridOnGrid;

#define IDD_ACOUSTIC_GOG_LIST 4151
#define IDC_GOG_LIST 1130
// The right-click menu's entries.
#define ID_GOG_QC_MODEL_NONE 33100 // the three models in order
#define ID_GOG_QC_MODEL_SINGLE 33101
#define ID_GOG_QC_MODEL_PER_AXIS 33102
#define ID_GOG_QC_ROTATION 33103
#define ID_GOG_QC_SHIFT 33104
#define ID_GOG_QC_EXPORT_EXCEL 33105
#define ID_GOG_QC_EXPORT_CSV 33106
#define ID_GOG_QC_PRINT 33107

class CGridOnGridListDlg : public CColourDialogEx
{
    DECLARE_DYNAMIC(CGridOnGridListDlg)
public:
    explicit CGridOnGridListDlg(CWnd* pParent = nullptr);

    // The object shown, solved and changed in place (the caller owns it).
    CGridOnGrid* m_pGridOnGrid = nullptr;

    CMyListCtrl& GetList() { return m_List; }
    // Whether the last solve succeeded (the computed columns read "n/a" when it did not).
    bool IsSolved() const { return m_bSolved; }

    // Solves, fills the computed and O-C columns and sizes the columns to their contents.
    void Refresh();
    // Carries out one entry of the right-click menu, as a pick from it does.
    void RunMenuEntry(UINT nID);

protected:
    BOOL OnInitDialog() override;
    void OnSize(UINT nType, int cx, int cy);
    void OnListRightClick(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    void Export(bool excel);
    void PrintList();

    CMyListCtrl m_List;
    bool m_bSolved = false;
    // A model or flag chosen from the menu is saved at once.
    CSaveFailureOnce m_SettingsSaveFailure;
};
