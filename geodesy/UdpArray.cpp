/*
 * Keeps one CUdpReader per local port named in the list file, owning and deleting each one it
 * creates. Load rebuilds the whole set from the file, Stop tears it down, and TakeLines routes a
 * receive message to the reader whose port and buffer address both match.
 */
#include "geodesy/UdpArray.h"

#include "foundation/CsvLines.h"
#include "foundation/Folders.h"

CUdpArray::CUdpArray() : m_strName("UDP Ports") {}

CUdpArray::~CUdpArray()
{
    Stop();
}

CString CUdpArray::GetListFileName() const
{
    CString folder = GetSettingsFolder() + "UDP_Ports\\";
    CreateFolderPath(folder);
    CString path;
    path.Format("%s%s.%s", folder.GetString(), m_strName.GetString(), "UDP");
    return path;
}

bool CUdpArray::Load(CCmdTarget* pTarget)
{
    m_pTarget = pTarget;
    // Readers of an earlier Load are deleted before the file is read, so a reload never keeps a
    // port that was dropped from the list.
    Stop();
    bool opened = false;
    ReadCsvLines(
        GetListFileName(), m_strRefusal,
        [this, pTarget](CCsvParser& parser) {
            const double number = parser.GetDouble();
            // A port outside 1..65535 would be cut to some other port, so it is skipped.
            if (!(number >= 1.0 && number <= 65535.0))
                return;
            const WORD port = static_cast<WORD>(number);
            CString name = parser.GetString();
            name.Trim();
            // A repeated port keeps its first reader and socket, taking only the later name.
            if (CUdpReader* existing = FindReader(port))
            {
                existing->m_strName = name;
                return;
            }
            CUdpReader* reader = new CUdpReader;
            reader->m_strName = name;
            Add(reader);
            reader->Open(pTarget, port);
        },
        [&opened] { opened = true; });
    return opened;
}

void CUdpArray::Stop()
{
    for (INT_PTR i = 0; i < GetSize(); ++i)
    {
        CUdpReader* reader = GetAt(i);
        reader->Stop();
        reader->m_RxBuffer.Free();
        delete reader;
    }
    RemoveAll();
}

CUdpReader* CUdpArray::FindReader(UINT port) const
{
    for (INT_PTR i = 0; i < GetSize(); ++i)
        if (GetAt(i)->m_nPort == port)
            return GetAt(i);
    return nullptr;
}

INT_PTR CUdpArray::TakeLines(WPARAM wParam, LPARAM lParam, CStringArray& lines)
{
    for (INT_PTR i = 0; i < GetSize(); ++i)
    {
        CUdpReader* reader = GetAt(i);
        // An lParam of 0 matches by port alone: wParam 4001 with lParam 0 drains the reader of
        // port 4001.
        if (reader->m_nPort == wParam &&
            (lParam == 0 || reinterpret_cast<LPARAM>(&reader->m_RxBuffer) == lParam))
            return reader->TakeLines(lines);
    }
    return 0;
}
