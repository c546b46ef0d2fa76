/*
 * Shows the cable-weight table as a list of five columns and edits it through a context menu,
 * double-click and the Delete key. Setup takes the owner, anchor and table (none owned) and fills
 * the list. Every command goes through RunCommand: it changes the table, mirrors the change row by
 * row in the list, and ends in TableChanged. TableChanged saves the table, pushes the weights into
 * the anchor and posts UM_UPDATE_CABLE_WEIGHTS to the owner. ForEachCableType walks every type
 * index the anchor stores, so inserts and deletes can keep the anchor's sections pointing at the
 * same types.
 */
#include "zuduzuro/ui/CableWeightListCtrl.h"

#include "zuduzuro/ui/CableWeightSetupDlg.h"

#include "zuduzuro/Anchor.h"
#include "zuduzuro/CableWeight.h"

#include "foundation/PopupMenu.h"
#include "foundation/SaveFailure.h"
#include "foundation/WindowMessages.h"
#include "outside/notifex/Notifex.h"
#include "platform/core/WinApp.h"

IMPLEMENT_DYNAMIC(CCableWeightListCtrl, CMyListCtrl)

BEGIN_MESSAGE_MAP(CCableWeightListCtrl, CMyListCtrl)
ON_NOTIFY_REFLECT(NM_DBLCLK, &CCableWeightListCtrl::OnDoubleClick)
ON_NOTIFY_REFLECT(NM_RCLICK, &CCableWeightListCtrl::OnRightClick)
ON_WM_KEYDOWN()
END_MESSAGE_MAP()

namespace
{
const char* const kHeadings[] = {"Cable Type", "Mode", "Diameter (mm)", "Weight In Air", "Weight In Water"};

// A new type starts in air mode with zero diameter and zero weights; the setup dialog refuses it
// until a name and a diameter are given.
CableWeightDef EmptyType()
{
    CableWeightDef type;
    type.nDiameter = 0;
    type.nWeightInWater = 0;
    type.WeightInAir = 0.0;
    type.WeightInWater = 0.0;
    return type;
}
} // namespace

// Calls `visit` with a reference to each type index the anchor holds and a display name for it:
// four fixed sections, then a lower and an upper cable per buoy, 4 + 2 × kBuoys calls in all.
void CCableWeightListCtrl::ForEachCableType(CAnchor& a,
                                            const std::function<void(int16_t& type, const CString& name)>& visit)
{
    visit(a.m_GroundChain.nGroundChainType, "Ground Chain");
    visit(a.m_Cable.nLowerCableType, "Lower Section");
    visit(a.m_Cable.nUpperCableType, "Upper Section");
    visit(a.m_PennantWireType, "Pennant Wire");
    for (int k = 0; k < CAnchor::kBuoys; ++k)
    {
        CString name;
        name.Format("Buoy %d Lower", k + 1);
        visit(a.m_Buoys[k].Cable.nLowerCableType, name);
        name.Format("Buoy %d Upper", k + 1);
        visit(a.m_Buoys[k].Cable.nUpperCableType, name);
    }
}

void CCableWeightListCtrl::Setup(CWnd* pOwner, CAnchor* pAnchor, CCableWeight* pTable)
{
    m_pOwner = pOwner;
    m_pAnchor = pAnchor;
    m_pTable = pTable;
    // Columns left by an earlier Setup are removed first, so calling Setup again does not double
    // the headings.
    while (GetHeaderCtrl() != nullptr && GetHeaderCtrl()->GetItemCount() > 0)
        DeleteColumn(0);
    for (const char* heading : kHeadings)
        AddColumn(heading, LVCFMT_LEFT);
    FillList();
}

void CCableWeightListCtrl::WriteRow(int nRow)
{
    const CableWeightDef& type = m_pTable->GetAt(nRow);
    // A type entered in water has no diameter or weight in air of its own, so those two cells stay
    // blank.
    const bool water = type.nWeightInWater != 0;
    SetItemText(nRow, 0, type.Name);
    SetItemText(nRow, 1, water ? "WATER" : "AIR");
    CString diameter;
    diameter.Format("%d", static_cast<int>(type.nDiameter));
    SetItemText(nRow, 2, water ? CString() : diameter);
    SetItemText(nRow, 3, water ? CString() : FormatFigure("%.2lf", type.WeightInAir));
    // The weight in water reads "Not set" while the table reports sea water it could not weigh
    // this type with.
    SetItemText(nRow, 4,
                m_pTable->GetUnsetSeaWater(nRow).IsEmpty() ? FormatFigure("%.2lf", type.WeightInWater)
                                                           : "Not set");
}

void CCableWeightListCtrl::FillList()
{
    DeleteAllItems();
    if (m_pTable == nullptr)
        return;
    for (int i = 0; i < m_pTable->GetSize(); ++i)
    {
        CableWeightDef& type = m_pTable->ElementAt(i);
        // Only types entered in air are weighed again from the table's current temperature and
        // salinity; a weight typed in water is kept as it is.
        if (type.nWeightInWater == 0)
            type.WeightInWater =
                WeightInSeawater(type.nDiameter, type.WeightInAir, m_pTable->m_Temperature, m_pTable->m_Salinity);
        InsertItem(i, type.Name);
        WriteRow(i);
    }
    AutoSizeColumns();
}

bool CCableWeightListCtrl::EditType(CableWeightDef& type)
{
    CCableWeightSetupDlg dialog(&type, m_pTable, this);
    return dialog.DoModal() == IDOK;
}

void CCableWeightListCtrl::TableChanged()
{
    const bool saved = m_pTable->Save();
    // The save failure is reported only once per control, so a failing file does not bring up a
    // message on every edit.
    if (!saved && !m_bSaveFailureTold)
    {
        m_bSaveFailureTold = true;
        TellSaveFailure("The cable weight settings file", CCableWeight::GetSettingsPathName(),
                        "Changes are kept and saved again with the next change.", this);
    }
    if (m_pAnchor != nullptr)
        m_pAnchor->UpdateCableWeights(*m_pTable);
    AutoSizeColumns();
    // Without an owner the main window is told instead; the message is posted, so it is handled
    // after this change has finished.
    CCmdTarget* target = m_pOwner != nullptr ? static_cast<CCmdTarget*>(m_pOwner) : AfxGetMainWnd();
    if (target != nullptr)
        ::PostMessage(target->GetSafeHwnd(), UM_UPDATE_CABLE_WEIGHTS, 0, 0);
}

void CCableWeightListCtrl::DeleteType(int nRow)
{
    if (m_pAnchor != nullptr)
    {
        // Its sections would silently move to the type above: ask first.
        CString used;
        // Collects the names of every anchor section that uses this row's type, for example
        // "Ground Chain, Buoy 2 Upper".
        ForEachCableType(*m_pAnchor, [&](int16_t& type, const CString& name) {
            if (type == nRow)
                used += (used.IsEmpty() ? "" : ", ") + name;
        });
        if (!used.IsEmpty())
        {
            CString question;
            question.Format("\"%s\" is used by: %s.\nDelete it? Those sections will use the type above it.",
                            static_cast<LPCSTR>(m_pTable->GetAt(nRow).Name), static_cast<LPCSTR>(used));
            if (GetYN(question) != IDYES)
                return;
        }
    }
    m_pTable->RemoveAt(nRow);
    DeleteItem(nRow);
    // The anchor is told after the row has left the table, so it can move the indices that pointed
    // at or past the removed row.
    if (m_pAnchor != nullptr)
        m_pAnchor->OnCableTypeRemoved(nRow);
    TableChanged();
}

void CCableWeightListCtrl::RunCommand(int nCommand, int nRow)
{
    if (m_pTable == nullptr)
        return;
    // Edit, Delete and Insert act only on rows from kBuiltInTypes up to the last row; New needs no
    // row.
    const bool onType = nRow >= CCableWeight::kBuiltInTypes && nRow < m_pTable->GetSize();
    switch (nCommand)
    {
    case CABLE_EDIT: {
        if (!onType)
            return;
        // The dialog edits a copy, so a cancelled edit leaves the table untouched.
        CableWeightDef copy = m_pTable->GetAt(nRow);
        if (!EditType(copy))
            return;
        m_pTable->SetAt(nRow, copy);
        WriteRow(nRow);
        break;
    }
    case CABLE_DELETE:
        if (onType)
            DeleteType(nRow);
        // DeleteType runs TableChanged itself, so this case returns rather than breaking.
        return;
    case CABLE_INSERT: {
        if (!onType)
            return;
        CableWeightDef type = EmptyType();
        if (!EditType(type))
            return;
        m_pTable->InsertAt(nRow, type);
        InsertItem(nRow, type.Name);
        WriteRow(nRow);
        if (m_pAnchor != nullptr)
            ForEachCableType(*m_pAnchor, [nRow](int16_t& index, const CString&) {
                if (index >= nRow)
                    ++index;
            });
        break;
    }
    case CABLE_NEW: {
        CableWeightDef type = EmptyType();
        if (!EditType(type))
            return;
        const int row = static_cast<int>(m_pTable->Add(type));
        InsertItem(row, type.Name);
        WriteRow(row);
        break;
    }
    // A dismissed menu returns 0 and lands here, so nothing is saved or announced.
    default: return;
    }
    TableChanged();
}

void CCableWeightListCtrl::OnDoubleClick(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    const int row = reinterpret_cast<NMITEMACTIVATE*>(pNMHDR)->iItem;
    // The first two rows never open a dialog or a menu.
    if (row == 0 || row == 1)
        return;
    // A double-click on empty space gives iItem -1 and adds a new type.
    RunCommand(row >= 0 ? CABLE_EDIT : CABLE_NEW, row);
}

void CCableWeightListCtrl::OnRightClick(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    const NMITEMACTIVATE* click = reinterpret_cast<NMITEMACTIVATE*>(pNMHDR);
    const int row = click->iItem;
    if (row == 0 || row == 1)
        return;
    CPopupMenu menu;
    if (!menu.CreatePopupMenu())
        return;
    // Edit, Delete and Insert are offered only when the click hit a row; New is always offered.
    if (row >= 0)
    {
        menu.AppendMenu(MF_STRING, CABLE_EDIT, "Edit");
        menu.AppendMenu(MF_STRING, CABLE_DELETE, "Delete");
        menu.AppendMenu(MF_STRING, CABLE_INSERT, "Insert");
        menu.AppendMenu(MF_SEPARATOR);
    }
    menu.AppendMenu(MF_STRING, CABLE_NEW, "New");
    // ptAction is in the list's client coordinates, while the menu needs screen coordinates.
    CPoint point = click->ptAction;
    ClientToScreen(&point);
    const int command =
        static_cast<int>(menu.TrackPopupMenu(TPM_RETURNCMD | TPM_RIGHTBUTTON, point.x, point.y, this));
    RunCommand(command, row);
}

void CCableWeightListCtrl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar == VK_DELETE)
    {
        const int row = GetNextItem(-1, LVNI_SELECTED);
        // The first two rows cannot be deleted from the keyboard; with no selection GetNextItem
        // gives -1 and nothing happens.
        if (row > 1)
            RunCommand(CABLE_DELETE, row);
        return;
    }
    CMyListCtrl::OnKeyDown(nChar, nRepCnt, nFlags);
}
