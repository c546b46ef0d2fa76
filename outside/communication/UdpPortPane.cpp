/*
 * Keeps a table of UDP inputs in step with a reader array and applies in-place cell edits to those
 * readers. The base pane calls AddTableColumns, GetPortCount and SetRowTexts to build the rows,
 * GetChoices to fill the Enabled combo, and ApplyEdit when a cell changes. Each row's item data
 * holds its reader's port, and GetRowReader checks it so an edit only reaches the reader the row
 * shows. An edit changes the reader, stops or opens it, and saves its settings file; port and name
 * edits also rewrite the list file through SaveList. Open failures go to the frame's status bar,
 * and save failures to a save-failure notice.
 */
#include "outside/communication/UdpPortPane.h"

#include "foundation/ConfigFile.h"
#include "foundation/CsvParser.h"
#include "foundation/SaveFailure.h"
#include "geodesy/UdpArray.h"
#include "platform/core/FileApi.h"
#include "platform/ui/FrameWnd.h"

namespace
{
// Wide enough for the bold headings.
const CPortPane::ColumnDef kUdpColumns[CUdpPortPane::COLUMN_COUNT] = {
    {"Port", 70}, {"Name", 140}, {"Enabled", 80}, {"Receiving", 150}};
} // namespace

BOOL CUdpPortPane::Create(CUdpArray* pUdpArray, LPCTSTR lpszCaption, CWnd* pParentWnd, const RECT& rect,
                          BOOL bHasGripper, UINT nID, DWORD dwStyle, DWORD dwTabbedStyle,
                          DWORD dwControlBarStyle)
{
    // The array is stored before the base Create, so the overrides that read it already have it if
    // the base builds rows while creating.
    m_pUdpArray = pUdpArray;
    return CPortPane::Create(lpszCaption, pParentWnd, rect, bHasGripper, nID, dwStyle, dwTabbedStyle,
                             dwControlBarStyle);
}

void CUdpPortPane::Reset()
{
    // The table window may not exist yet. Emptying it makes UpdateTable rebuild every row from the
    // reloaded readers rather than keep rows carrying old ports.
    if (m_Table.GetSafeHwnd())
        m_Table.DeleteAllItems();
    UpdateTable();
    TellOpenFailures();
}

void CUdpPortPane::TellOpenFailures()
{
    CFrameWnd* frame = GetParentFrame();
    if (m_pUdpArray == nullptr || frame == nullptr)
        return;
    CString told;
    for (INT_PTR i = 0; i < m_pUdpArray->GetSize(); ++i)
    {
        const CUdpReader* reader = m_pUdpArray->GetAt(i);
        // Only enabled inputs that are not running and have a recorded reason are told; a disabled
        // or open input is skipped.
        if (reader == nullptr || !reader->m_bEnabled || reader->IsRunning() || reader->GetOpenFailure().IsEmpty())
            continue;
        CString one;
        one.Format("UDP input %s cannot listen on port %d: %s", reader->m_strName.GetString(),
                   static_cast<int>(reader->m_nPort), reader->GetOpenFailure().GetString());
        // All failures share one status text separated by "; ". For example, two failing inputs
        // give "UDP input A cannot listen on port 5000: ...; UDP input B ...".
        told += (told.IsEmpty() ? "" : "; ") + one;
    }
    // When nothing failed the status bar is left as it was.
    if (!told.IsEmpty())
        frame->SetMessageText(told);
}

bool CUdpPortPane::IsOwnPort(int nPort) const
{
    // Without an array every port counts as this pane's own. With one, only ports that have a
    // reader count, so lines from other ports (such as a serial port's 7 in the tests) are not
    // listed.
    return m_pUdpArray == nullptr || m_pUdpArray->FindReader(static_cast<UINT>(nPort)) != nullptr;
}

void CUdpPortPane::AddTableColumns()
{
    // Port is edited as a number, Enabled through a combo filled by GetChoices, and Receiving
    // cannot be edited.
    AddColumns(kUdpColumns, COLUMN_COUNT);
    m_Table.m_NumberColumns.AddTail(COLUMN_PORT);
    m_Table.m_ComboColumns.AddTail(COLUMN_ENABLED);
    m_Table.m_ReadOnlyColumns.AddTail(COLUMN_RECEIVING);
}

int CUdpPortPane::GetPortCount() const
{
    // No array means no rows.
    return m_pUdpArray ? static_cast<int>(m_pUdpArray->GetSize()) : 0;
}

CUdpReader* CUdpPortPane::GetRowReader(int nRow) const
{
    if (m_pUdpArray == nullptr || nRow < 0 || nRow >= m_pUdpArray->GetSize())
        return nullptr;
    CUdpReader* reader = m_pUdpArray->GetAt(nRow);
    // A row whose stored port differs from the reader now at that index yields null, so an edit
    // never lands on another input. The check is skipped while the table has no window or no such
    // row.
    if (reader == nullptr || (m_Table.GetSafeHwnd() && nRow < m_Table.GetItemCount() &&
                              m_Table.GetItemData(nRow) != static_cast<DWORD_PTR>(reader->m_nPort)))
        return nullptr;
    return reader;
}

void CUdpPortPane::SetRowTexts(int nRow)
{
    CUdpReader* reader = m_pUdpArray ? m_pUdpArray->GetAt(nRow) : nullptr;
    if (reader == nullptr)
        return;
    // The port goes into the item data first; GetRowReader relies on it.
    m_Table.SetItemData(nRow, reader->m_nPort);
    CString text;
    text.Format("%d", static_cast<int>(reader->m_nPort));
    m_Table.SetItemText(nRow, COLUMN_PORT, text);
    m_Table.SetItemText(nRow, COLUMN_NAME, reader->m_strName);
    m_Table.SetItemText(nRow, COLUMN_ENABLED, YesNoText(reader->m_bEnabled != 0));
    // What the input receives: the type of its last line and how many lines came, or why
    // nothing can come.
    if (!reader->IsRunning() && !reader->m_bEnabled)
        text = "Stopped";
    else if (!reader->IsRunning())
        text = reader->GetOpenFailure().IsEmpty() ? CString("Not open") : "Not open: " + reader->GetOpenFailure();
    else
    {
        // A running input shows its count and last type. For example, a total of 2 with type "GPS"
        // gives "GPS, 2 lines", and 1 with no type gives "1 line". A total of 0 gives "Nothing
        // yet".
        const long total = GetLineTotal(reader->m_nPort);
        const CString type = GetLastType(reader->m_nPort);
        if (total == 0)
            text = "Nothing yet";
        else if (type.IsEmpty())
            text.Format(total == 1 ? "%ld line" : "%ld lines", total);
        else
            text.Format(total == 1 ? "%s, %ld line" : "%s, %ld lines", type.GetString(), total);
    }
    m_Table.SetItemText(nRow, COLUMN_RECEIVING, text);
}

void CUdpPortPane::GetChoices(int, int nColumn, CStringList& choices)
{
    // Only Enabled offers choices; ApplyEdit reads them back with ParseYesNo.
    if (nColumn == COLUMN_ENABLED)
    {
        choices.AddTail("Yes");
        choices.AddTail("No");
    }
}

bool CUdpPortPane::ApplyEdit(int nRow, int nColumn, const CString& text, CString& strRefusal)
{
    // Returns true when the edit is kept. False with strRefusal set means the user is told why.
    // False with it empty, as for the Receiving column, refuses silently.
    CUdpReader* reader = GetRowReader(nRow);
    if (reader == nullptr)
        return false;
    switch (nColumn)
    {
    case COLUMN_PORT: {
        long port = 0;
        // The trimmed copy is used only to quote the typed text in the refusal.
        CString typed(text);
        typed.Trim();
        // Ports 1 to 65535 are accepted; "0", "70000" and "12a" are refused.
        if (!ParseWholeNumber(text, port) || port < 1 || port > 65535)
        {
            strRefusal.Format("\"%s\" is no UDP port: a port is a whole number from 1 to 65535.\n\n"
                              "%s stays on port %d.",
                              typed.GetString(), reader->m_strName.GetString(), static_cast<int>(reader->m_nPort));
            return false;
        }
        // Retyping the current port is accepted without stopping the input.
        if (port == reader->m_nPort)
            return true;
        // Two inputs on one port would fight over its datagrams.
        if (const CUdpReader* other = m_pUdpArray->FindReader(static_cast<UINT>(port)))
        {
            strRefusal.Format("Port %ld is already the port of %s.\n\n%s stays on port %d.", port,
                              other->m_strName.GetString(), reader->m_strName.GetString(),
                              static_cast<int>(reader->m_nPort));
            return false;
        }
        // The reader stops before its port changes, so it no longer listens on the old port. An
        // enabled reader is reopened on the new one, and a failure to open is told in the status
        // bar while the new port is still kept.
        reader->Stop();
        reader->m_nPort = static_cast<WORD>(port);
        if (reader->m_bEnabled && !reader->Open(m_pUdpArray->m_pTarget, static_cast<WORD>(port)))
            TellOpenFailures();
        else if (!reader->m_bEnabled && !reader->SaveSettings())
            TellSaveFailure("UDP input settings file", reader->GetSettingsFileName(), kSaveFailureKeptChange,
                            this);
        // The list file holds each port, so it is rewritten after any port change.
        SaveListOrTell();
        return true;
    }
    case COLUMN_NAME: {
        CString name(text);
        name.Trim();
        // The name names the input's settings file.
        if (name.IsEmpty() || name.FindOneOf("\\/:*?\"<>|") >= 0)
        {
            strRefusal.Format("An input's name may not be empty or hold any of \\ / : * ? \" < > |.\n\n"
                              "The name stays %s.",
                              reader->m_strName.GetString());
            return false;
        }
        // The settings file follows the name: the old one goes once the new one is written,
        // so a later input of the old name does not inherit its port.
        const CString oldFile = reader->GetSettingsFileName();
        const CString oldName = reader->m_strName;
        reader->m_strName = name;
        // If the settings cannot be written under the new name, the old name is restored and the
        // edit refused.
        if (!reader->SaveSettings())
        {
            reader->m_strName = oldName;
            strRefusal.Format("The settings of %s could not be written.\n\nThe name stays %s.", name.GetString(),
                              oldName.GetString());
            return false;
        }
        // The old file is deleted only when its name differs ignoring case. Renaming "Aft" to
        // "AFT" would otherwise delete the file just written.
        if (reader->GetSettingsFileName().CompareNoCase(oldFile) != 0)
            ::DeleteFileA(oldFile);
        SaveListOrTell();
        return true;
    }
    case COLUMN_ENABLED: {
        const int enabled = ParseYesNo(text);
        if (enabled < 0)
        {
            strRefusal = "An input is enabled with Yes or No.";
            return false;
        }
        reader->m_bEnabled = static_cast<BYTE>(enabled);
        // The reader opens only when it is not already running, and stops only when it is. A
        // failure to open still keeps the edit.
        if (enabled && !reader->IsRunning() && !reader->Open(m_pUdpArray->m_pTarget, reader->m_nPort))
            TellOpenFailures();
        else if (!enabled && reader->IsRunning())
            reader->Stop();
        // The list file is not rewritten here because it holds only ports and names.
        if (!reader->SaveSettings())
            TellSaveFailure("UDP input settings file", reader->GetSettingsFileName(), kSaveFailureKeptChange,
                            this);
        return true;
    }
    default:
        return false;
    }
}

void CUdpPortPane::SaveListOrTell()
{
    if (m_pUdpArray != nullptr && !SaveList())
        TellSaveFailure("UDP input list file", m_pUdpArray->GetListFileName(), kSaveFailureKeptChange, this);
}

bool CUdpPortPane::SaveList() const
{
    if (m_pUdpArray == nullptr)
        return false;
    // Writes one "port, name" record per reader, in array order, the same form that readers.Load
    // reads back in the tests.
    return CConfigFile::WriteWhole(m_pUdpArray->GetListFileName(),
                                   CFile::modeCreate | CFile::modeWrite | CFile::typeText,
                                   [this](CConfigFile& file) {
                                       for (INT_PTR i = 0; i < m_pUdpArray->GetSize(); ++i)
                                       {
                                           const CUdpReader* reader = m_pUdpArray->GetAt(i);
                                           CCsvParser record;
                                           record.AddInt(reader->m_nPort);
                                           CString line = record.AddString(reader->m_strName);
                                           line += "\n";
                                           file.WriteString(line);
                                       }
                                   });
}
