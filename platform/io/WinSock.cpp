/*
 * Provides Windows Sockets calls over POSIX sockets. WSASocketA registers a SocketObject as a
 * handle whose value is the SOCKET; that object holds a non-blocking descriptor and an eventfd
 * wake-up. Each call looks the object up, holding it for the call's length, and tries the POSIX
 * call without waiting. When the socket is in blocking mode, the call then waits in poll on both
 * descriptors, within timeouts kept in the object rather than in the system. closesocket and
 * shutdown for receiving set a flag and then signal the wake-up, so blocked receives, sends,
 * connects and selects end. WSAStartup and WSACleanup keep a count that must be above zero for
 * sockets to be made, and tests can make sends to chosen IPv4 targets fail.
 */
#include "platform/io/WinSock.h"

#include "platform/core/Sync.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <chrono>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace
{
// WSAStartup calls not yet matched by WSACleanup; WSASocketA refuses new sockets while this is
// zero, though existing ones keep working.
std::atomic<int> g_startups{0};

// One socket: its descriptor, and a second descriptor that wakes a blocked call when the
// socket is closed or shut for receiving. The descriptor itself is non-blocking; blocking
// calls wait in poll on both.
class SocketObject final : public CKernelObject
{
public:
    // Takes over both descriptors; the destructor closes them once the last holder of the object
    // lets it go.
    SocketObject(int fd, int type, int wake) : fd(fd), type(type), wake(wake) {}
    ~SocketObject() override
    {
        ::close(fd);
        ::close(wake);
    }
    void Wake()
    {
        // Each write adds to the eventfd counter, and nothing here ever reads the counter back.
        // Once written, the wake-up therefore stays readable for every later poll. A failed write,
        // such as one on a full counter, still leaves it readable.
        const uint64_t one = 1;
        [[maybe_unused]] const ssize_t r = ::write(wake, &one, sizeof one);
    }

    const int fd;
    const int type;
    const int wake;
    std::atomic<bool> closed{false};
    std::atomic<bool> shutRead{false};
    // The descriptor is non-blocking in the system either way. This flag only chooses between
    // returning WSAEWOULDBLOCK and waiting in poll.
    std::atomic<bool> nonBlocking{false};
    // Set through setsockopt, which keeps them here and never hands them to the system; WaitFor
    // applies them.
    std::atomic<DWORD> receiveTimeout{0}; // milliseconds, 0 = none
    std::atomic<DWORD> sendTimeout{0};
    // The system's count of datagrams dropped for want of room in the receive queue, as the
    // last datagram received carried it (SO_RXQ_OVFL).
    std::atomic<DWORD> droppedDatagrams{0};
};

int Fail(int error)
{
    // Lets each call report a failure as `return Fail(code)`: the code goes to the last error and
    // the call returns SOCKET_ERROR.
    WSASetLastError(error);
    return SOCKET_ERROR;
}

int WsaErrorFromErrno(int e)
{
    // Any errno not listed becomes WSAEINVAL. Both EBADF and ENOTSOCK give WSAENOTSOCK, and EAGAIN
    // gives WSAEWOULDBLOCK.
    switch (e)
    {
    case EINTR:
        return WSAEINTR;
    case EBADF:
        return WSAENOTSOCK;
    case EACCES:
    case EPERM:
        return WSAEACCES;
    case EFAULT:
        return WSAEFAULT;
    case EINVAL:
        return WSAEINVAL;
    case EMFILE:
    case ENFILE:
        return WSAEMFILE;
    case EAGAIN:
        return WSAEWOULDBLOCK;
    case ENOTSOCK:
        return WSAENOTSOCK;
    case EDESTADDRREQ:
        return WSAEDESTADDRREQ;
    case EMSGSIZE:
        return WSAEMSGSIZE;
    case ENOPROTOOPT:
        return WSAENOPROTOOPT;
    case EPROTONOSUPPORT:
    case ESOCKTNOSUPPORT:
        return WSAEPROTONOSUPPORT;
    case EOPNOTSUPP:
        return WSAEOPNOTSUPP;
    case EAFNOSUPPORT:
        return WSAEAFNOSUPPORT;
    case EADDRINUSE:
        return WSAEADDRINUSE;
    case EADDRNOTAVAIL:
        return WSAEADDRNOTAVAIL;
    case ENETDOWN:
        return WSAENETDOWN;
    case ENETUNREACH:
        return WSAENETUNREACH;
    case ECONNRESET:
        return WSAECONNRESET;
    case ENOBUFS:
    case ENOMEM:
        return WSAENOBUFS;
    case EISCONN:
        return WSAEISCONN;
    case ENOTCONN:
        return WSAENOTCONN;
    case EPIPE:
    case ESHUTDOWN:
        return WSAESHUTDOWN;
    case ETIMEDOUT:
        return WSAETIMEDOUT;
    case ECONNREFUSED:
        return WSAECONNREFUSED;
    case EHOSTUNREACH:
        return WSAEHOSTUNREACH;
    default:
        return WSAEINVAL;
    }
}

std::shared_ptr<SocketObject> LookupHost(SOCKET s)
{
    // Every caller treats a null result as WSAENOTSOCK.
    if (s == INVALID_SOCKET)
        return nullptr;
    return AfxLookupHandleAs<SocketObject>(reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(s)));
}

using Clock = std::chrono::steady_clock;

// Waits for `events` on the socket, or for its wake-up. 1 ready, 0 time-out, -1 woken.
int WaitFor(SocketObject& so, short events, DWORD timeoutMs, Clock::time_point start)
{
    // noted keeps NoteBlockedCall to one call per wait, even when poll restarts after EINTR.
    bool noted = false;
    for (;;)
    {
        int wait = -1;
        // The budget runs from `start`, which callers take once per call. Repeated waits in one
        // call therefore share it: with a 1000 ms timeout and 300 ms already spent, poll gets 700.
        // A wait of -1 makes poll block without limit.
        if (timeoutMs)
        {
            const auto spent =
                std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
            if (spent >= timeoutMs)
                return 0;
            wait = static_cast<int>(timeoutMs - spent);
        }
        // A close or shutdown from here on leaves the wake-up signalled for the poll to find.
        if (!noted)
            so.NoteBlockedCall();
        noted = true;
        pollfd p[2] = {{so.fd, events, 0}, {so.wake, POLLIN, 0}};
        const int r = ::poll(p, 2, wait);
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0)
            return 1; // let the call itself report the error
        if (r == 0)
            return 0;
        // When the wake-up and the socket are both ready in the same poll, the wake-up wins.
        if (p[1].revents)
            return -1;
        return 1;
    }
}

int SocketLength(int length)
{
    // Clamps a negative length to 0 before it becomes the unsigned socklen_t, where -1 would turn
    // into a huge length.
    return length < 0 ? 0 : length;
}

// Targets whose sends tests have made fail, with the error each gives.
struct SendFailure
{
    uint32_t address; // network byte order
    uint16_t port;    // network byte order
    int error;
};
std::mutex g_failuresLock;
std::vector<SendFailure> g_failures;
// Lets sendto skip the lock entirely while no failure is injected.
std::atomic<bool> g_anyFailure{false};

// The error injected for sends to `to`; 0 for none.
int InjectedSendFailure(const sockaddr* to, int toLength)
{
    // Only a full IPv4 address can match, so send, which passes no target, is never affected.
    if (!g_anyFailure.load(std::memory_order_relaxed) || !to ||
        toLength < static_cast<int>(sizeof(sockaddr_in)) || to->sa_family != AF_INET)
        return 0;
    sockaddr_in target;
    // Copies the address into a sockaddr_in rather than reading it through the sockaddr pointer.
    std::memcpy(&target, to, sizeof target);
    std::lock_guard<std::mutex> guard(g_failuresLock);
    for (const SendFailure& f : g_failures)
        if (f.address == target.sin_addr.s_addr && f.port == target.sin_port)
            return f.error;
    return 0;
}
} // namespace

void WSAInjectSendFailure(const sockaddr_in& target, int error)
{
    std::lock_guard<std::mutex> guard(g_failuresLock);
    // Injecting again for the same address and port replaces the error instead of adding a second
    // entry. An error of 0 makes that target send normally.
    for (SendFailure& f : g_failures)
        if (f.address == target.sin_addr.s_addr && f.port == target.sin_port)
        {
            f.error = error;
            return;
        }
    g_failures.push_back({target.sin_addr.s_addr, target.sin_port, error});
    g_anyFailure = true;
}

void WSAClearSendFailure(const sockaddr_in* target)
{
    std::lock_guard<std::mutex> guard(g_failuresLock);
    // A null target clears every injected failure.
    if (!target)
        g_failures.clear();
    else
        g_failures.erase(std::remove_if(g_failures.begin(), g_failures.end(),
                                        [&](const SendFailure& f) {
                                            return f.address == target->sin_addr.s_addr &&
                                                   f.port == target->sin_port;
                                        }),
                         g_failures.end());
    // Recomputed under the lock, so the fast check in InjectedSendFailure clears only once the
    // list is empty.
    g_anyFailure = !g_failures.empty();
}

int WSAStartup(WORD versionRequested, LPWSADATA data)
{
    // The low byte is the major version and the high byte the minor, as MAKEWORD(major, minor)
    // packs them.
    const BYTE major = LOBYTE(versionRequested);
    const BYTE minor = HIBYTE(versionRequested);
    // WSAStartup reports its errors as the return value, not through the last error. A failure
    // leaves the count unchanged, so it needs no matching WSACleanup.
    if (!data)
        return WSAEFAULT;
    std::memset(data, 0, sizeof *data);
    data->wHighVersion = MAKEWORD(2, 2);
    if (major < 1 || (major == 1 && minor < 1))
    {
        data->wVersion = MAKEWORD(2, 2);
        return WSAVERNOTSUPPORTED;
    }
    // Versions from 1.1 to 2.2 are echoed back, and higher ones are capped: MAKEWORD(2, 0) gives
    // 2.0, MAKEWORD(3, 0) gives 2.2, and MAKEWORD(1, 0) was refused above.
    data->wVersion = (major > 2 || (major == 2 && minor >= 2)) ? MAKEWORD(2, 2) : versionRequested;
    data->iMaxSockets = 0;
    data->iMaxUdpDg = 0;
    std::strcpy(data->szDescription, "Windows Sockets over POSIX sockets");
    std::strcpy(data->szSystemStatus, "Running");
    ++g_startups;
    return 0;
}

int WSACleanup()
{
    // Decrements only while the count is above zero, so concurrent cleanups cannot drive it
    // negative. compare_exchange_weak reloads n whenever it fails.
    int n = g_startups.load();
    while (n > 0)
        if (g_startups.compare_exchange_weak(n, n - 1))
            return 0;
    return Fail(WSANOTINITIALISED);
}

std::string WSAGetErrorText(int error)
{
    // The POSIX errors this layer turns into Windows Sockets codes, each code's own first.
    const int posix[] = {EINTR,      ENOTSOCK,        EACCES,       EFAULT,       EINVAL,    EMFILE,
                         EAGAIN,     EDESTADDRREQ,    EMSGSIZE,     ENOPROTOOPT,  EPROTONOSUPPORT,
                         EOPNOTSUPP, EAFNOSUPPORT,    EADDRINUSE,   EADDRNOTAVAIL, ENETDOWN, ENETUNREACH,
                         ECONNRESET, ENOBUFS,         EISCONN,      ENOTCONN,     ESHUTDOWN, ETIMEDOUT,
                         ECONNREFUSED, EHOSTUNREACH};
    for (int e : posix)
        if (WsaErrorFromErrno(e) == error)
            if (const char* text = strerrordesc_np(e))
                return text;
    // A code with no listed errno, or an errno glibc has no description for, gets a generic text
    // with the number.
    return "Windows Sockets error " + std::to_string(error);
}

int WSAGetLastError()
{
    return static_cast<int>(GetLastError());
}

void WSASetLastError(int error)
{
    SetLastError(static_cast<DWORD>(error));
}

SOCKET WSASocketA(int af, int type, int protocol, void* protocolInfo, unsigned, DWORD)
{
    if (g_startups.load() <= 0)
    {
        WSASetLastError(WSANOTINITIALISED);
        return INVALID_SOCKET;
    }
    if (protocolInfo)
    {
        WSASetLastError(WSAEINVAL);
        return INVALID_SOCKET;
    }
    // Every descriptor is made non-blocking, and blocking mode is emulated with WaitFor.
    // SOCK_CLOEXEC keeps the descriptor out of child processes started with exec.
    const int fd = ::socket(af, type | SOCK_NONBLOCK | SOCK_CLOEXEC, protocol);
    if (fd < 0)
    {
        WSASetLastError(WsaErrorFromErrno(errno));
        return INVALID_SOCKET;
    }
    const int wake = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    // Any eventfd failure is reported as WSAEMFILE, whatever errno says.
    if (wake < 0)
    {
        ::close(fd);
        WSASetLastError(WSAEMFILE);
        return INVALID_SOCKET;
    }
    HANDLE h = AfxRegisterHandle(std::make_shared<SocketObject>(fd, type, wake));
    // A successful socket leaves the last error at 0.
    WSASetLastError(0);
    return static_cast<SOCKET>(reinterpret_cast<UINT_PTR>(h));
}

int bind(SOCKET s, const sockaddr* name, int nameLength)
{
    auto so = LookupHost(s);
    if (!so)
        return Fail(WSAENOTSOCK);
    if (!name)
        return Fail(WSAEFAULT);
    if (::bind(so->fd, name, static_cast<socklen_t>(SocketLength(nameLength))) != 0)
        return Fail(WsaErrorFromErrno(errno));
    return 0;
}

int connect(SOCKET s, const sockaddr* name, int nameLength)
{
    auto so = LookupHost(s);
    if (!so)
        return Fail(WSAENOTSOCK);
    if (!name)
        return Fail(WSAEFAULT);
    if (::connect(so->fd, name, static_cast<socklen_t>(SocketLength(nameLength))) != 0)
    {
        // On a non-blocking descriptor, a connect still in progress reports EINPROGRESS; every
        // other errno fails at once.
        if (errno != EINPROGRESS)
            return Fail(WsaErrorFromErrno(errno));
        if (so->nonBlocking)
            return Fail(WSAEWOULDBLOCK);
        // Waits for writability within the send timeout, where 0 means no limit. A wait ended by a
        // close reports WSAEINTR; any other end without readiness reports WSAETIMEDOUT.
        if (WaitFor(*so, POLLOUT, so->sendTimeout, Clock::now()) <= 0)
            return Fail(so->closed ? WSAEINTR : WSAETIMEDOUT);
        int error = 0;
        socklen_t length = sizeof error;
        ::getsockopt(so->fd, SOL_SOCKET, SO_ERROR, &error, &length);
        if (error)
            return Fail(WsaErrorFromErrno(error));
    }
    return 0;
}

int getsockname(SOCKET s, sockaddr* name, int* nameLength)
{
    auto so = LookupHost(s);
    if (!so)
        return Fail(WSAENOTSOCK);
    if (!name || !nameLength)
        return Fail(WSAEFAULT);
    // The length goes in as the room in `name` and comes back as the size the system wrote.
    socklen_t length = static_cast<socklen_t>(SocketLength(*nameLength));
    if (::getsockname(so->fd, name, &length) != 0)
        return Fail(WsaErrorFromErrno(errno));
    *nameLength = static_cast<int>(length);
    return 0;
}

int setsockopt(SOCKET s, int level, int optionName, const char* optionValue, int optionLength)
{
    auto so = LookupHost(s);
    if (!so)
        return Fail(WSAENOTSOCK);
    if (!optionValue && optionLength > 0)
        return Fail(WSAEFAULT);
    // As on Windows, these take a DWORD of milliseconds, where POSIX expects a timeval. Setting
    // 2500 makes a blocking receive give up 2.5 s after it starts.
    if (level == SOL_SOCKET && (optionName == SO_RCVTIMEO || optionName == SO_SNDTIMEO))
    {
        if (optionLength < static_cast<int>(sizeof(DWORD)))
            return Fail(WSAEFAULT);
        DWORD ms;
        std::memcpy(&ms, optionValue, sizeof ms);
        (optionName == SO_RCVTIMEO ? so->receiveTimeout : so->sendTimeout) = ms;
        return 0;
    }
    if (::setsockopt(so->fd, level, optionName, optionValue,
                     static_cast<socklen_t>(SocketLength(optionLength))) != 0)
        return Fail(WsaErrorFromErrno(errno));
    return 0;
}

int getsockopt(SOCKET s, int level, int optionName, char* optionValue, int* optionLength)
{
    auto so = LookupHost(s);
    if (!so)
        return Fail(WSAENOTSOCK);
    if (!optionValue || !optionLength)
        return Fail(WSAEFAULT);
    if (level == SOL_SOCKET && (optionName == SO_RCVTIMEO || optionName == SO_SNDTIMEO))
    {
        if (*optionLength < static_cast<int>(sizeof(DWORD)))
            return Fail(WSAEFAULT);
        // Reads back the stored milliseconds and reports a length of 4 bytes.
        const DWORD ms = optionName == SO_RCVTIMEO ? so->receiveTimeout.load() : so->sendTimeout.load();
        std::memcpy(optionValue, &ms, sizeof ms);
        *optionLength = sizeof ms;
        return 0;
    }
    socklen_t length = static_cast<socklen_t>(SocketLength(*optionLength));
    if (::getsockopt(so->fd, level, optionName, optionValue, &length) != 0)
        return Fail(WsaErrorFromErrno(errno));
    *optionLength = static_cast<int>(length);
    return 0;
}

int ioctlsocket(SOCKET s, long command, ULONG* argument)
{
    auto so = LookupHost(s);
    if (!so)
        return Fail(WSAENOTSOCK);
    if (!argument)
        return Fail(WSAEFAULT);
    if (command == static_cast<long>(FIONBIO))
    {
        // Only the emulation flag changes; the descriptor was non-blocking from the start.
        so->nonBlocking = *argument != 0;
        return 0;
    }
    if (command == static_cast<long>(FIONREAD))
    {
        int waiting = 0;
        if (::ioctl(so->fd, FIONREAD, &waiting) != 0)
            return Fail(WsaErrorFromErrno(errno));
        *argument = static_cast<ULONG>(waiting);
        return 0;
    }
    // Every command other than FIONBIO and FIONREAD fails with WSAEINVAL.
    return Fail(WSAEINVAL);
}

int recvfrom(SOCKET s, char* buffer, int length, int flags, sockaddr* from, int* fromLength)
{
    auto so = LookupHost(s);
    if (!so)
        return Fail(WSAENOTSOCK);
    if (length < 0 || (!buffer && length > 0) || (from && !fromLength))
        return Fail(WSAEFAULT);
    const bool datagram = so->type == SOCK_DGRAM;
    // Taken once, so the receive timeout covers the whole call across retries.
    const Clock::time_point start = Clock::now();
    for (;;)
    {
        // Checked on each pass, so a close made during a wait ends the call here.
        if (so->closed)
            return Fail(WSAEINTR);
        // recvmsg rather than recvfrom: a datagram brings the system's drop count beside it.
        iovec data{buffer, static_cast<size_t>(length)};
        // Room for one control message carrying a 32-bit value, the drop count.
        alignas(cmsghdr) char control[CMSG_SPACE(sizeof(uint32_t))];
        msghdr message{};
        message.msg_name = from;
        // Like getsockname's length, this goes in as the room in `from` and comes back as the
        // address size.
        message.msg_namelen = from ? static_cast<socklen_t>(SocketLength(*fromLength)) : 0;
        message.msg_iov = &data;
        message.msg_iovlen = 1;
        message.msg_control = control;
        message.msg_controllen = sizeof control;
        // For a datagram, MSG_TRUNC makes the result its full length even when the buffer is
        // smaller. A 1500-byte datagram read into 512 bytes returns 1500, which fails below with
        // WSAEMSGSIZE, and the rest of that datagram is lost.
        const ssize_t n = ::recvmsg(so->fd, &message, flags | MSG_DONTWAIT | (datagram ? MSG_TRUNC : 0));
        if (n >= 0)
        {
            if (from)
                *fromLength = static_cast<int>(message.msg_namelen);
            for (cmsghdr* c = CMSG_FIRSTHDR(&message); c; c = CMSG_NXTHDR(&message, c))
                if (c->cmsg_level == SOL_SOCKET && c->cmsg_type == SO_RXQ_OVFL &&
                    c->cmsg_len >= CMSG_LEN(sizeof(uint32_t)))
                {
                    uint32_t dropped;
                    std::memcpy(&dropped, CMSG_DATA(c), sizeof dropped);
                    // Each datagram's count replaces the last, so the stored value is the system's
                    // running total as of the latest datagram.
                    so->droppedDatagrams = dropped;
                }
            if (datagram && n > length)
                return Fail(WSAEMSGSIZE);
            return static_cast<int>(n);
        }
        if (errno == EINTR)
            continue;
        if (errno != EAGAIN)
            return Fail(WsaErrorFromErrno(errno));
        // Data already queued is still delivered. Only when none is left does a receiving shutdown
        // read as the end, returning 0.
        if (so->shutRead)
            return 0;
        if (so->nonBlocking)
            return Fail(WSAEWOULDBLOCK);
        // A wake-up comes only from a close or a receiving shutdown, both of which set their flag
        // before waking. The checks below therefore catch it.
        const int ready = WaitFor(*so, POLLIN, so->receiveTimeout, start);
        if (ready == 0)
            return Fail(WSAETIMEDOUT);
        if (ready < 0)
        {
            if (so->closed)
                return Fail(WSAEINTR);
            if (so->shutRead)
                return 0;
        }
    }
}

DWORD GetDroppedDatagramCount(SOCKET s)
{
    auto so = LookupHost(s);
    // An unknown socket gives 0 and sets no error.
    return so ? so->droppedDatagrams.load() : 0;
}

int recv(SOCKET s, char* buffer, int length, int flags)
{
    return recvfrom(s, buffer, length, flags, nullptr, nullptr);
}

int sendto(SOCKET s, const char* buffer, int length, int flags, const sockaddr* to, int toLength)
{
    auto so = LookupHost(s);
    if (!so)
        return Fail(WSAENOTSOCK);
    if (length < 0 || (!buffer && length > 0))
        return Fail(WSAEFAULT);
    // Checked before any send is tried, so nothing from an injected failure reaches the network.
    if (const int injected = InjectedSendFailure(to, toLength))
        return Fail(injected);
    const Clock::time_point start = Clock::now();
    for (;;)
    {
        if (so->closed)
            return Fail(WSAEINTR);
        const ssize_t n =
            ::sendto(so->fd, buffer, static_cast<size_t>(length), flags | MSG_DONTWAIT | MSG_NOSIGNAL, to,
                     to ? static_cast<socklen_t>(SocketLength(toLength)) : 0);
        if (n >= 0)
            return static_cast<int>(n);
        if (errno == EINTR)
            continue;
        if (errno != EAGAIN)
            return Fail(WsaErrorFromErrno(errno));
        if (so->nonBlocking)
            return Fail(WSAEWOULDBLOCK);
        const int ready = WaitFor(*so, POLLOUT, so->sendTimeout, start);
        if (ready == 0)
            return Fail(WSAETIMEDOUT);
        if (ready < 0 && so->closed)
            return Fail(WSAEINTR);
    }
}

int send(SOCKET s, const char* buffer, int length, int flags)
{
    return sendto(s, buffer, length, flags, nullptr, 0);
}

int shutdown(SOCKET s, int how)
{
    auto so = LookupHost(s);
    if (!so)
        return Fail(WSAENOTSOCK);
    int posixHow;
    switch (how)
    {
    case SD_RECEIVE:
        posixHow = SHUT_RD;
        break;
    case SD_SEND:
        posixHow = SHUT_WR;
        break;
    case SD_BOTH:
        posixHow = SHUT_RDWR;
        break;
    default:
        return Fail(WSAEINVAL);
    }
    // Linux answers ENOTCONN for a datagram socket with no peer, yet shuts it all the same.
    if (::shutdown(so->fd, posixHow) != 0 && !(errno == ENOTCONN && so->type == SOCK_DGRAM))
        return Fail(WsaErrorFromErrno(errno));
    // Only SD_RECEIVE and SD_BOTH mark the socket and wake its blocked calls; SD_SEND leaves
    // receivers waiting.
    if (how != SD_SEND)
    {
        so->shutRead = true;
        so->Wake();
    }
    return 0;
}

int closesocket(SOCKET s)
{
    auto so = LookupHost(s);
    if (!so)
        return Fail(WSAENOTSOCK);
    // Set before the wake-up, so a woken call sees it as closed.
    so->closed = true;
    so->Wake();
    // The descriptor itself is closed when the last call still using the socket returns.
    CloseHandle(reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(s)));
    return 0;
}

// Ignores the first argument. It merges the three sets into one entry per socket, polls them all,
// and rewrites each set to hold only its ready sockets. The result counts set memberships, so a
// socket ready for both reading and writing counts twice.
int select(int, SOCKET_SET* readSet, SOCKET_SET* writeSet, SOCKET_SET* errorSet, const timeval* timeout)
{
    // One entry per socket named in any set, with what each set asks of it.
    struct Watched
    {
        SOCKET s;
        std::shared_ptr<SocketObject> so;
        bool read = false, write = false, error = false;
    };
    std::vector<Watched> watched;
    auto gather = [&](SOCKET_SET* set, bool Watched::*want) {
        if (!set)
            return true;
        // Bounded by SOCKET_SETSIZE even when fd_count claims more.
        for (UINT i = 0; i < set->fd_count && i < SOCKET_SETSIZE; ++i)
        {
            const SOCKET s = set->fd_array[i];
            auto found =
                std::find_if(watched.begin(), watched.end(), [&](const Watched& w) { return w.s == s; });
            if (found == watched.end())
            {
                auto so = LookupHost(s);
                // One unknown socket fails the whole call with WSAENOTSOCK before any wait.
                if (!so)
                    return false;
                watched.push_back({s, so});
                found = watched.end() - 1;
            }
            (*found).*want = true;
        }
        return true;
    };
    if (!gather(readSet, &Watched::read) || !gather(writeSet, &Watched::write) ||
        !gather(errorSet, &Watched::error))
        return Fail(WSAENOTSOCK);
    // Every set null or empty gives WSAEINVAL.
    if (watched.empty())
        return Fail(WSAEINVAL);
    if (timeout && (timeout->tv_sec < 0 || timeout->tv_usec < 0))
        return Fail(WSAEINVAL);

    const Clock::time_point start = Clock::now();
    // Microseconds are truncated: {1, 500999} waits 1500 ms. A null timeout gives -1, which means
    // no limit, and a zero timeout just polls once.
    const long long limitMs =
        timeout ? static_cast<long long>(timeout->tv_sec) * 1000 + timeout->tv_usec / 1000 : -1;
    std::vector<char> readReady(watched.size()), writeReady(watched.size()), errorReady(watched.size());
    bool noted = false;
    for (;;)
    {
        // Each socket, then the wake-ups of those not shut for receiving (a shut socket's
        // wake-up stays signalled: it is read as readable instead). A closed socket's wake-up
        // is polled too: a close that came after the sockets were looked up ends the wait.
        std::vector<pollfd> polled;
        for (const Watched& w : watched)
        {
            short events = 0;
            if (w.read)
                events |= POLLIN;
            if (w.write)
                events |= POLLOUT;
            // An entry only in the error set asks for no events, yet poll still reports POLLERR
            // for it.
            polled.push_back({w.so->fd, events, 0});
        }
        for (const Watched& w : watched)
            if (!w.so->shutRead)
                polled.push_back({w.so->wake, POLLIN, 0});
        int wait = -1;
        if (limitMs >= 0)
        {
            const long long spent =
                std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
            wait = static_cast<int>(spent >= limitMs ? 0 : limitMs - spent);
        }
        // A poll that cannot block does not note a blocked call.
        if (wait != 0 && !noted)
            for (const Watched& w : watched)
                w.so->NoteBlockedCall();
        noted = true;
        // The first watched.size() entries line up with `watched`. The wake-ups after them only
        // end the poll and are not read one by one.
        const int r = ::poll(polled.data(), polled.size(), wait);
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0)
            return Fail(WsaErrorFromErrno(errno));
        int ready = 0;
        for (size_t i = 0; i < watched.size(); ++i)
        {
            const Watched& w = watched[i];
            // A close of any watched socket fails the whole call with WSAEINTR, even when other
            // sockets are ready.
            if (w.so->closed)
                return Fail(WSAEINTR);
            const short got = polled[i].revents;
            // A hang-up, an error or a receiving shutdown all count as readable, so the next
            // receive reports the condition or returns 0.
            readReady[i] = w.read && ((got & (POLLIN | POLLHUP | POLLERR)) || w.so->shutRead);
            writeReady[i] = w.write && (got & (POLLOUT | POLLERR));
            errorReady[i] = w.error && (got & POLLERR);
            ready += readReady[i] + writeReady[i] + errorReady[i];
        }
        // r == 0 is the time-out: the call returns 0 and empties every set it was given.
        if (ready > 0 || r == 0)
        {
            auto keep = [&](SOCKET_SET* set, const std::vector<char>& flags) {
                if (!set)
                    return;
                SOCKET_SET kept;
                SOCKET_SET_ZERO(&kept);
                for (size_t i = 0; i < watched.size(); ++i)
                    if (flags[i] && SOCKET_SET_ISSET(watched[i].s, set))
                        SOCKET_SET_ADD(watched[i].s, &kept);
                *set = kept;
            };
            keep(readSet, readReady);
            keep(writeSet, writeReady);
            keep(errorSet, errorReady);
            return ready;
        }
        // Only a wake-up came: a close ends the wait above, a shutdown makes a read ready.
    }
}
