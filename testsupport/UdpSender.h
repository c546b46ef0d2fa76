// Datagrams sent to a port on 127.0.0.1, as a receiver on the vessel's network would send them.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>

class UdpSender
{
public:
    UdpSender();
    ~UdpSender();
    UdpSender(const UdpSender&) = delete;
    UdpSender& operator=(const UdpSender&) = delete;

    // One datagram of exactly `bytes`; true when the whole of it went out.
    bool Send(uint16_t port, const std::string& bytes) const;

private:
    int m_fd;
};

// One datagram from a sender of its own.
bool SendUdp(uint16_t port, const std::string& bytes);

// A UDP port that nothing holds at the moment, on any address, and that no other test process
// running beside this one was handed.
uint16_t FreeUdpPort();

// A receiver's feed at a steady rate, from a thread of its own: line i of `total` leaves at
// i / perSecond s, then the last word, sent again every 20 ms until EndHeard (it may be dropped
// like any other datagram). The test waits for the last word, never for a time.
class PacedUdpSource
{
public:
    PacedUdpSource(uint16_t port, int total, int perSecond, std::function<std::string(int)> lineOf,
                   std::string endLine);
    // Stops the thread, the last word heard or not.
    ~PacedUdpSource();
    PacedUdpSource(const PacedUdpSource&) = delete;
    PacedUdpSource& operator=(const PacedUdpSource&) = delete;

    // The last word was heard: no more is sent once it returns.
    void EndHeard();
    // How many times the last word went out.
    int EndsSent() const { return m_endsSent; }

private:
    std::atomic<bool> m_endHeard{false};
    std::atomic<int> m_endsSent{0};
    std::thread m_thread;
};
