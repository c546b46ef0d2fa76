// CNetworkSaveGuard: keeps a network file that did not load whole from being saved over without
// the user's word. A save then writes back what the load could not take of a station line, but
// loses the rest of what could not be read (CNetwork::GetLostAtSave); the user is asked before
// each such save, with what it would lose, until one is made.
#pragma once

#include "foundation/SaveFailure.h"
#include "platform/core/String.h"

class CNetwork;
class CWnd;

class CNetworkSaveGuard
{
public:
    // The network file at `path` exists but was not read whole.
    void SetUnreadFile(const CString& path);
    // The file in memory is the file on disk again (saved, or another network loaded).
    void Clear() { m_strUnreadPath.Empty(); }
    bool IsFileUnread() const { return !m_strUnreadPath.IsEmpty(); }

    // Writes the network into its file. When the file was not read whole and the save would lose
    // some of it, the user is asked first, told what; No leaves the file as it is. A file that
    // cannot be written is told to the user once for a run of failed saves (each edit saves),
    // until one is written again. True when the file was written.
    bool Save(CNetwork& network, CWnd* pParent = nullptr);

private:
    CString m_strUnreadPath;
    CSaveFailureOnce m_FailureOnce;
};
