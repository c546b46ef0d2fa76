/*
 * Lists one standard port's turning points. The chooser's entries follow the port list's order, so
 * a chooser index is a list index. Every change of year, port or selection ends in Fill, which
 * rebuilds the rows from TurningPointRowsOf.
 */
#include "outside/tide/TurningPointPane.h"

#include "outside/tide/TideText.h"
#include "outside/tide/TurningPointRows.h"

BOOL CTurningPointPane::Create(CWnd* pOwner, int nID, CStandardPortList* pPorts, int nYear)
{
    // The pointers are stored before the list pane exists so that SetYear below finds them.
    m_pPorts = pPorts;
    m_nYear = nYear;
    if (!CreateListPane(pOwner, nID, "Turning Points", {"Date (local)", "Time (local)", "Height", "Tide"}, true, false))
        return FALSE;
    SetYear(nYear);
    return TRUE;
}

void CTurningPointPane::SetYear(int nYear)
{
    m_nYear = nYear;
    FillChooser();
    SetPort(0);
}

void CTurningPointPane::FillChooser()
{
    m_Chooser.ResetContent();
    if (m_pPorts == nullptr)
        return;
    for (INT_PTR i = 0; i < m_pPorts->GetSize(); ++i)
    {
        const CStandardPort* port = m_pPorts->GetAt(i);
        CString text;
        if (port != nullptr)
            text.Format("%s %s", port->m_strNumber.GetString(), port->m_strName.GetString());
        // A null port still adds an empty entry, which keeps chooser entries and list indices
        // aligned.
        m_Chooser.AddString(text);
    }
}

void CTurningPointPane::SetPort(int index)
{
    m_nPort = index;
    // Before the pane is created the chooser has no window, so only the index is kept.
    if (m_Chooser.GetSafeHwnd() != nullptr)
        m_Chooser.SetCurSel(index);
    Fill();
}

void CTurningPointPane::OnChooserChanged()
{
    // GetCurSel gives -1 when nothing is selected, and Fill shows that as an empty table.
    m_nPort = m_Chooser.GetCurSel();
    Fill();
}

void CTurningPointPane::Fill()
{
    ClearRows();
    if (m_pPorts == nullptr || m_nPort < 0 || m_nPort >= m_pPorts->GetSize() || m_pPorts->GetAt(m_nPort) == nullptr)
        return;
    for (const TurningPointRow& row : TurningPointRowsOf(*m_pPorts->GetAt(m_nPort)))
    {
        int year = 0, month = 0, day = 0, hour = 0, minute = 0;
        // A time that localtime_r cannot split drops its row rather than showing a blank date.
        if (!TideLocalFields(row.pPoint->nTime, &year, &month, &day, &hour, &minute))
            continue;
        AddRow({TideDateText(year, month, day), TideClockText(hour, minute),
                row.bHeight ? TideNumberText(row.dHeight, 2) : CString(), TurningPointKindText(row.nKind)});
    }
    FitColumns();
}
