/*
 * Saves a network file, first asking the user when the file was not read whole and the save would
 * lose lines, and reports a failed write. The unread path set by SetUnreadFile is what makes Save
 * ask; a successful write clears it, so later saves go ahead without asking.
 */
#include "acoustic/panes/NetworkSaveGuard.h"

#include "calibration/Network.h"
#include "calibration/NetworkFile.h"
#include "outside/notifex/Notifex.h"

namespace
{
// The lost lines a question names; a file damaged throughout is not listed whole.
constexpr INT_PTR kShownLosses = 10;
} // namespace

void CNetworkSaveGuard::SetUnreadFile(const CString& path)
{
    m_strUnreadPath = path;
}

bool CNetworkSaveGuard::Save(CNetwork& network, CWnd* pParent)
{
    const CStringArray& lost = network.GetLostAtSave();
    // No question is asked when nothing would be lost, even for an unread file.
    if (IsFileUnread() && !lost.IsEmpty())
    {
        CString question;
        question.Format("Network file %s could not be read whole when it was opened.\n"
                        "Saving now replaces it with the network shown, and loses what could not be read:",
                        m_strUnreadPath.GetString());
        for (INT_PTR i = 0; i < lost.GetSize() && i < kShownLosses; ++i)
            question += "\n" + lost[i];
        // With 13 lost lines, the first 10 are listed, then "... and 3 more."
        if (lost.GetSize() > kShownLosses)
            question.AppendFormat("\n... and %d more.", static_cast<int>(lost.GetSize() - kShownLosses));
        question += "\nSave the network file?";
        if (GetYN(question, pParent) != IDYES)
            return false;
    }
    if (!m_FailureOnce.Check(network.Save(), "Network file", GetNetworkFilePath(network.m_FileName),
                             kSaveFailureKeptChange, pParent))
        return false;
    // Once written, the disk holds what memory holds, so later saves do not ask.
    Clear();
    return true;
}
