/*
 * Holds one serial port's settings and Win32 handle, and keeps a clock of when it last received
 * data. Settings come from a per-port file in the "COM_Ports" settings folder. A named port uses
 * the full key format; a port with an empty name uses a shorter fallback format that stores parity
 * as a letter. Every loaded value is checked, and anything out of range falls back to a default.
 * Open builds the line settings from a mode string and makes reads non-blocking. MarkData and
 * GetSilentSeconds time the silence that a reader reports as a timeout. ListComPorts finds ports
 * by trying to open them.
 */
#include "geodesy/ComPort.h"

#include "foundation/ConfigFile.h"
#include "foundation/DateTime.h"
#include "foundation/Folders.h"
#include "geodesy/ComsThread.h"
#include "platform/core/Time.h"
#include "platform/io/CommApi.h"

#include <cstdlib>
#include <cstring>

// A parity index from 0 to 4 selects the letter at that position; this is the form used by the
// BuildCommDCB mode string and by the fallback file. For example, index 2 gives 'E'.
const char g_ParityLetters[] = "NOEMS";

namespace
{
// modeCreate truncates an existing file, so every save rewrites the whole file, and shareDenyWrite
// keeps other writers out while it is open.
const UINT kWriteFlags = CFile::modeCreate | CFile::modeWrite | CFile::shareDenyWrite | CFile::typeText;
const UINT kReadFlags = CFile::modeRead | CFile::shareDenyWrite | CFile::typeText;

// The only rates that ReadSettings and LoadFallback results may keep; any other value becomes
// 9600.
const int kBaudRates[] = {300, 1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};
// Size of the ring buffer that each successful Open allocates and each Close frees.
const int kReceiveBufferSize = 4096;

double NowSeconds()
{
    DateTimeDef now;
    GetLocalDateTime(now);
    return now.dSeconds;
}

char ParityLetter(int parity)
{
    // An index outside 0..4 writes 'N' rather than reading past the letters.
    return parity >= 0 && parity <= 4 ? g_ParityLetters[parity] : 'N';
}
} // namespace

bool IsStandardBaudRate(int baud)
{
    for (int rate : kBaudRates)
        if (rate == baud)
            return true;
    return false;
}

// The silence clock starts at construction, so a port that never sends anything still times out
// after m_nTimeoutInterval seconds.
ComDef::ComDef()
    : m_dLastDataTime(NowSeconds()), m_hPort(INVALID_HANDLE_VALUE), m_nLastDataTick(GetTickCount64())
{
}

ComDef::~ComDef()
{
    // Releases the handle and the receive buffer.
    Close();
}

bool ComDef::IsOpen() const
{
    return m_hPort != INVALID_HANDLE_VALUE;
}

void ComDef::MarkData()
{
    // The wall-clock time is kept alongside the tick count, but GetSilentSeconds uses only the
    // tick count.
    m_dLastDataTime = NowSeconds();
    m_nLastDataTick = GetTickCount64();
    // Clearing the flag lets the next silence be reported again.
    m_bTimedOut = 0;
}

LONGLONG ComDef::GetSilentSeconds() const
{
    // Integer division truncates, so 2999 ms of silence counts as 2 seconds.
    return static_cast<LONGLONG>((GetTickCount64() - m_nLastDataTick) / 1000);
}

CString ComDef::GetSettingsFileName() const
{
    CString folder = GetSettingsFolder() + "COM_Ports\\";
    // The folder is created on every call so that Save can write into it on first use.
    CreateFolderPath(folder);
    // An empty name still gets a file title; that file is then read and written in the fallback
    // format.
    CString title = m_strName.IsEmpty() ? CString("COM_PORT") : m_strName;
    // The name becomes a file name: it must not lead out of the folder.
    title.Replace('\\', '_');
    title.Replace('/', '_');
    title.Replace(':', '_');
    return CConfigFile::MakeFileName(folder, title);
}

// The settings file, in the order Save writes it:
//   "Port Number", "Status", "Baud Rate", "Parity" (index), "Data Bits", "Stop Bits",
//   "485 Half Duplex", "Term Char", "Check Sum", "TimeoutInterval", "Mapping".
bool ComDef::Load(const char* name)
{
    // Open runs whether or not the file was read, and it refuses a disabled port; the return value
    // reports only whether settings were read.
    const bool read = ReadSettings(name);
    Open();
    m_bPaused = 0;
    return read;
}

bool ComDef::ReadSettings(const char* name)
{
    const CString given(name);
    if (m_nPort != 0)
    {
        // A name that does not start with "COM" leaves port 0xFFFF. "COM7" parses to 7 and is
        // renamed "COM07".
        WORD port = 0xFFFF;
        if (given.Left(3) == "COM")
            port = static_cast<WORD>(std::atoi(given.Mid(3)));
        m_nPort = port;
        m_strName.Format("COM%02d", m_nPort);
    }
    else
    {
        m_strName = given;
    }

    // Defaults are set first, so a missing file or missing keys end with these values.
    m_bEnabled = 0;
    m_nBaudRate = 9600;
    m_nParity = 0;
    m_nDataBits = 8;
    m_nStopBits = 1;
    m_b485HalfDuplex = 0;
    m_cTermChar = 10;
    m_bCheckSum = 1;
    m_nTimeoutInterval = 15;
    m_nMapping = 0;

    bool read = false;
    const CString path = GetSettingsFileName();
    if (m_strName.IsEmpty())
    {
        read = LoadFallback(path);
    }
    else
    {
        CConfigFile file;
        if (file.Open(path, kReadFlags))
        {
            const int port = file.ReadInt("Port Number", 0);
            // The file's port number only fills in a port still at 0; values outside the WORD
            // range are ignored.
            if (m_nPort == 0 && port > 0 && port <= 0xFFFF)
                m_nPort = static_cast<WORD>(port);
            m_bEnabled = file.ReadInt("Status", 0) != 0;
            m_nBaudRate = file.ReadInt("Baud Rate", 9600);
            m_nParity = file.ReadInt("Parity", 0);
            m_nDataBits = file.ReadInt("Data Bits", 8);
            m_nStopBits = file.ReadInt("Stop Bits", 1);
            m_b485HalfDuplex = file.ReadInt("485 Half Duplex", 0) != 0;
            m_cTermChar = static_cast<BYTE>(file.ReadInt("Term Char", 10));
            m_bCheckSum = file.ReadInt("Check Sum", 1) != 0;
            m_nTimeoutInterval = file.ReadInt("TimeoutInterval", 15);
            const double mapping = file.ReadDouble("Mapping", 0.0);
            // Mapping is read as a double so that the full unsigned 32-bit range survives;
            // anything outside it becomes 0.
            m_nMapping = mapping >= 0.0 && mapping <= 4294967295.0 ? static_cast<uint32_t>(mapping) : 0;
            file.Close();
            read = true;
        }
    }

    // These checks run after either file format, so a stored baud of 14400 becomes 9600 and 3 stop
    // bits become 1.
    if (!IsStandardBaudRate(m_nBaudRate))
        m_nBaudRate = 9600;
    if (m_nDataBits < 5 || m_nDataBits > 8)
        m_nDataBits = 8;
    if (m_nStopBits <= 0 || m_nStopBits > 2)
        m_nStopBits = 1;
    // An index outside the letters would name no parity at all.
    if (m_nParity < 0 || m_nParity > 4)
        m_nParity = 0;
    // A timeout of 0 is kept, so any whole second of silence reports a timeout.
    if (m_nTimeoutInterval < 0)
        m_nTimeoutInterval = 15;
    return read;
}

bool ComDef::Save()
{
    // A COM-named port takes its name from its number before saving; port 3 becomes "COM03".
    if (m_strName.Left(3) == "COM")
        m_strName.Format("COM%02d", m_nPort);
    const CString path = GetSettingsFileName();
    if (m_strName.IsEmpty())
        return SaveFallback(path);
    return CConfigFile::WriteWhole(path, kWriteFlags, [this](CConfigFile& file) {
        file.WriteInt("Port Number", m_nPort);
        file.WriteBool("Status", m_bEnabled != 0);
        file.WriteInt("Baud Rate", m_nBaudRate);
        file.WriteInt("Parity", m_nParity);
        file.WriteInt("Data Bits", m_nDataBits);
        file.WriteInt("Stop Bits", m_nStopBits);
        file.WriteBool("485 Half Duplex", m_b485HalfDuplex != 0);
        file.WriteInt("Term Char", m_cTermChar);
        file.WriteBool("Check Sum", m_bCheckSum != 0);
        file.WriteInt("TimeoutInterval", m_nTimeoutInterval);
        file.WriteUnsigned("Mapping", m_nMapping);
    });
}

// The fallback file of a port without a name, in the order SaveFallback writes it:
//   "Port", "Baudrate", "Parity" (the letter), "Data Bits", "Stop Bits".
bool ComDef::LoadFallback(const CString& path)
{
    CConfigFile file;
    if (!file.Open(path, kReadFlags))
        return false;
    const int port = file.ReadInt("Port", 0);
    if (m_nPort == 0 && port > 0 && port <= 0xFFFF)
        m_nPort = static_cast<WORD>(port);
    m_nBaudRate = file.ReadInt("Baudrate", 9600);
    const char letter = file.ReadChar("Parity", 'N');
    const char* at = std::strchr(g_ParityLetters, letter);
    // strchr also matches the terminating '\0', so a zero letter is rejected explicitly. 'M' gives
    // 3, while an unknown letter such as 'X' gives 0.
    m_nParity = (at && letter) ? static_cast<int32_t>(at - g_ParityLetters) : 0;
    m_nDataBits = file.ReadInt("Data Bits", 8);
    m_nStopBits = file.ReadInt("Stop Bits", 1);
    file.Close();
    return true;
}

bool ComDef::SaveFallback(const CString& path)
{
    return CConfigFile::WriteWhole(path, kWriteFlags, [this](CConfigFile& file) {
        file.WriteInt("Port", m_nPort);
        file.WriteInt("Baudrate", m_nBaudRate);
        CString line;
        // Parity is written by hand as a letter line, for example "Parity = E".
        line.Format("%s = %c\n", "Parity", ParityLetter(m_nParity));
        file.WriteString(line);
        file.WriteInt("Data Bits", m_nDataBits);
        file.WriteInt("Stop Bits", m_nStopBits);
    });
}

bool ComDef::Open()
{
    // Port 0, ports above 256 and disabled ports are never opened.
    if (m_nPort == 0 || m_nPort > 256 || !m_bEnabled)
        return false;
    if (IsOpen())
    {
        // Reopening an open port only restarts the silence clock.
        MarkData();
        return true;
    }
    CString device;
    // The "\\.\" device form is needed to open ports numbered above 9.
    device.Format("\\\\.\\COM%d", m_nPort);
    m_hPort = CreateFileA(device, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (m_hPort == INVALID_HANDLE_VALUE)
    {
        // A port that fails to open is disabled, so later Open calls return false until it is
        // enabled again.
        m_bEnabled = 0;
        return false;
    }

    DCB dcb{};
    dcb.DCBlength = sizeof(DCB);
    CString mode;
    // For example, 9600 baud, parity 0, 8 data bits and 1 stop bit give "9600,N,8,1".
    mode.Format("%d,%c,%d,%d", m_nBaudRate, ParityLetter(m_nParity), m_nDataBits, m_nStopBits);
    // GetCommState comes first so that fields the mode string does not set keep the driver's
    // values.
    bool ok = GetCommState(m_hPort, &dcb) && BuildCommDCBA(mode, &dcb);
    if (ok)
    {
        dcb.fBinary = 1;
        if (m_b485HalfDuplex)
        {
            dcb.fOutxCtsFlow = 1;
            // For half duplex, RTS is raised only while bytes are being sent.
            dcb.fRtsControl = RTS_CONTROL_TOGGLE;
        }
        ok = SetCommState(m_hPort, &dcb) != FALSE;
    }
    if (ok)
    {
        // A read returns at once with whatever has arrived.
        COMMTIMEOUTS timeouts{MAXDWORD, 0, 0, 0, 0};
        ok = SetCommTimeouts(m_hPort, &timeouts) && m_RxBuffer.Allocate(kReceiveBufferSize);
    }
    if (!ok)
    {
        // Any failure after the handle opened closes it and frees the buffer, leaving IsOpen
        // false.
        Close();
        return false;
    }
    MarkData();
    return true;
}

void ComDef::Close()
{
    if (m_hPort != INVALID_HANDLE_VALUE)
        CloseHandle(m_hPort);
    m_hPort = INVALID_HANDLE_VALUE;
    m_RxBuffer.Free();
}

INT_PTR ListComPorts(CUIntArray& ports)
{
    // Each number is tried with an exclusive open. An access-denied or general-failure error means
    // the port exists but is busy, so it is still listed. The return value is the count found.
    ports.RemoveAll();
    // Ports from 100 up are never used, so they are not opened either: opening a line can
    // toggle its modem lines and reset what is plugged into it.
    for (UINT n = 1; n < 100; ++n)
    {
        CString name;
        name.Format("\\\\.\\COM%u", n);
        HANDLE h = CreateFileA(name, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        bool exists = h != INVALID_HANDLE_VALUE;
        if (exists)
            CloseHandle(h);
        else
            exists = GetLastError() == ERROR_ACCESS_DENIED || GetLastError() == ERROR_GEN_FAILURE;
        if (exists)
            ports.Add(n);
    }
    return ports.GetSize();
}
