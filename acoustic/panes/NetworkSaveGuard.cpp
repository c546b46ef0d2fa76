#include "acoustic/panes/NetworkSaveGuard.h"

#include "calibration/Network.h"
#include "calibration/NetworkFile.h"
#include "foundation/SaveFailure.h"
#include "outside/notifex/Notifex.h"

void CNetworkSaveGuard::SetUnreadFile(const CString& path)
{
    m_strUnreadPath = path;
}

bool CNetworkSaveGuard::Save(CNetwork& network, CWnd* pParent)
{
    if (IsFileUnread())
    {
        CString question;
        question.Format("Network file %s could not be read whole when the program started.\n"
                        "Saving now replaces it with the stations shown, and what could not be read is lost.\n"
                        "Save the network file?",
                        m_strUnreadPath.GetString());
        if (GetYN(question, pParent) != IDYES)
            return false;
    }
    if (!network.Save())
    {
        TellSaveFailure("Network file", GetNetworkFilePath(network.m_FileName), kSaveFailureKeptChange,
                        pParent);
        return false;
    }
    Clear();
    return true;
}
