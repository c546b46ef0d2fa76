#include "testsupport/UdpSender.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <utility>

UdpSender::UdpSender() : m_fd(::socket(AF_INET, SOCK_DGRAM, 0)) {}

UdpSender::~UdpSender()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool UdpSender::Send(uint16_t port, const std::string& bytes) const
{
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return ::sendto(m_fd, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to) ==
           static_cast<ssize_t>(bytes.size());
}

bool SendUdp(uint16_t port, const std::string& bytes)
{
    return UdpSender().Send(port, bytes);
}

namespace
{
// A port the kernel holds free for a moment, asked of the wildcard address, so that it is free
// for a reader bound to any address.
uint16_t EphemeralUdpPort()
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_ANY);
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t length = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &length);
    ::close(fd);
    return ntohs(a.sin_port);
}
} // namespace

uint16_t FreeUdpPort()
{
    // The port is let go before the program under test binds it, and tests run side by side: two
    // of them handed one port would each read the other's feed. So a port is taken only with a
    // lock of its own that no other test process holds, kept until this process ends.
    for (int attempt = 0; attempt < 64; ++attempt)
    {
        const uint16_t port = EphemeralUdpPort();
        const std::string lock = "/tmp/survey-suite-test-udp-" + std::to_string(port) + ".lock";
        const int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (fd < 0)
            return port;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            return port; // fd stays open: the lock goes with the process
        ::close(fd);
    }
    return EphemeralUdpPort();
}

PacedUdpSource::PacedUdpSource(uint16_t port, int total, int perSecond,
                               std::function<std::string(int)> lineOf, std::string endLine)
{
    m_thread = std::thread([this, port, total, perSecond, lineOf = std::move(lineOf),
                            endLine = std::move(endLine)] {
        UdpSender s;
        // A millisecond's lines at a time: the clock is asked a thousand times a second.
        const int batch = perSecond > 1000 ? perSecond / 1000 : 1;
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < total && !m_endHeard; ++i)
        {
            if (i % batch == 0)
                std::this_thread::sleep_until(start + std::chrono::microseconds(i * 1000000LL / perSecond));
            s.Send(port, lineOf(i));
        }
        while (!m_endHeard)
        {
            s.Send(port, endLine);
            ++m_endsSent;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
}

PacedUdpSource::~PacedUdpSource()
{
    EndHeard();
}

void PacedUdpSource::EndHeard()
{
    m_endHeard = true;
    if (m_thread.joinable())
        m_thread.join();
}
