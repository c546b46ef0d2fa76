// The host's training pane follows the host's waypoint files and design routes: when a list
// changes, the pane's lists are filled again from it.
#include "NavHostFixture.h"

#include "features/FeatureTypes.h"
#include "foundation/WindowMessages.h"
#include "navhost/TrainingFeed.h"
#include "records/Training.h"
#include "testsupport/PaneProbes.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace
{
// Option texts come back in grid order, and a null item gives an empty list.
std::vector<std::string> Options(const CMFCPropertyGridProperty* item)
{
    std::vector<std::string> options;
    for (int i = 0; item != nullptr && i < item->GetOptionCount(); ++i)
        options.emplace_back(item->GetOption(i));
    return options;
}

// A UDP listener on 127.0.0.1, as a user's `nc -ul` would be.
class LocalListener
{
public:
    // sin_port is left at 0 by value-initialisation, so bind takes a free port, and getsockname
    // reads that port back. If socket or bind fails, m_Port stays 0, which the tests assert
    // against.
    LocalListener()
    {
        m_fd = ::socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in local{};
        local.sin_family = AF_INET;
        local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (m_fd >= 0 && ::bind(m_fd, reinterpret_cast<sockaddr*>(&local), sizeof local) == 0)
        {
            socklen_t size = sizeof local;
            ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&local), &size);
            m_Port = ntohs(local.sin_port);
            ::fcntl(m_fd, F_SETFL, O_NONBLOCK);
        }
    }
    ~LocalListener()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    // Copying is deleted so that no two listeners close the same descriptor.
    LocalListener(const LocalListener&) = delete;
    LocalListener& operator=(const LocalListener&) = delete;

    uint16_t Port() const { return m_Port; }
    // What has arrived so far, datagrams one after the other.
    const std::string& Heard()
    {
        // Each recv takes one datagram, and any bytes beyond 4096 in a datagram are dropped.
        char buffer[4096];
        // The loop ends at the first recv that returns 0 or -1, as it does once the non-blocking
        // socket is empty.
        for (ssize_t n; m_fd >= 0 && (n = ::recv(m_fd, buffer, sizeof buffer, 0)) > 0;)
            m_Heard.append(buffer, static_cast<size_t>(n));
        // Datagrams add up across calls, so a PumpUntil predicate sees everything heard so far.
        return m_Heard;
    }

private:
    int m_fd = -1;
    uint16_t m_Port = 0;
    std::string m_Heard;
};

using TrainingPaneHostTest = NavHostTest::NavHostFixture;

// The host aims the training output at the targets of its settings: what the pane sends
// reaches a listener there, and the log says where it goes.
TEST_F(TrainingPaneHostTest, TrainingSentencesReachTheListenersTheSettingsName)
{
    LocalListener navigation, environment;
    ASSERT_NE(navigation.Port(), 0);
    ASSERT_NE(environment.Port(), 0);
    // The targets file is written before Start so the host reads it while starting. The Port lines
    // get free UDP ports, and the Target lines get the two listeners' ports, each line ending in
    // CRLF.
    QFile targets(TempDrives::Current()->OnC(QString("MySettings/") + NavHostTest::kSettingsName +
                                             "/Training_Targets.INI"));
    ASSERT_TRUE(targets.open(QIODevice::WriteOnly));
    targets.write(QString("Navigation Port = %1\r\nNavigation Target = 127.0.0.1:%2\r\n"
                          "Environment Port = %3\r\nEnvironment Target = 127.0.0.1:%4\r\n")
                      .arg(FreeUdpPort())
                      .arg(navigation.Port())
                      .arg(FreeUdpPort())
                      .arg(environment.Port())
                      .toLatin1());
    targets.close();
    Start();
    CTraining& training = m_pFrame->m_Records.m_Training;
    ASSERT_TRUE(training.m_NavigationSender.IsOpen());
    ASSERT_TRUE(training.m_EnvironmentSender.IsOpen());

    training.SendEnvironment();
    ASSERT_TRUE(PumpUntil([&] { return environment.Heard().find("$GPGOD") != std::string::npos; }))
        << environment.Heard();
    // m_Use is true only around SendStop, and it is set back once the stop sentence has been
    // heard.
    training.m_Use = true;
    training.SendStop(10);
    ASSERT_TRUE(PumpUntil([&] { return navigation.Heard().find("$NTSTP") != std::string::npos; }))
        << navigation.Heard();
    training.m_Use = false;

    bool logged = false;
    const CString where = CString("127.0.0.1:") + QByteArray::number(environment.Port()).constData();
    for (int i = 0; i < m_pFrame->m_wndLogPane.GetLineCount() && !logged; ++i)
        logged = m_pFrame->m_wndLogPane.GetLine(i).Find(where) >= 0;
    EXPECT_TRUE(logged) << "the log names the environment output's target";
}

// A target is an IPv4 address and a port; anything else is refused.
TEST(TrainingTargets, AddressAndPortOrNothing)
{
    // Spaces around the text are accepted. A missing port, port 0, 65536, trailing non-digits, a
    // host name, an empty address and empty text are all refused. The port is checked only for the
    // good cases.
    const struct
    {
        const char* text;
        bool good;
        uint16_t port;
    } cases[] = {
        {"127.0.0.1:10123", true, 10123}, {" 192.168.1.20:5000 ", true, 5000}, {"127.0.0.1", false, 0},
        {"127.0.0.1:0", false, 0},         {"127.0.0.1:65536", false, 0},       {"127.0.0.1:12x", false, 0},
        {"localhost:10123", false, 0},     {":10123", false, 0},                {"", false, 0},
    };
    for (const auto& c : cases)
    {
        sockaddr_in target{};
        EXPECT_EQ(CTrainingFeed::ParseTarget(c.text, target), c.good) << c.text;
        if (c.good)
        {
            EXPECT_EQ(ntohs(target.sin_port), c.port) << c.text;
        }
    }
}

TEST_F(TrainingPaneHostTest, WaypointFilesAddedLaterAreOfferedAfterTheHostIsTold)
{
    Start();
    CTrainingPane& pane = m_pFrame->m_wndTrainingPane;
    ASSERT_NE(pane.GetSafeHwnd(), nullptr);
    CGridWaypointList& list = m_pFrame->m_Data.m_Waypoints;
    const size_t before =
        Options(FindGridItem(pane.GetPropertyGrid(), CTrainingPane::DATA_WAYPOINT_FILE)).size();
    // There is one option more than there are waypoint files, since "Not Selected" comes first.
    EXPECT_EQ(before, static_cast<size_t>(list.GetSize()) + 1);

    auto* file = new CGridWaypoint;
    file->m_FilePath = "C:\\MyData\\Exercise Field.txt";
    list.Add(file);
    // The host is told through the posted UM_FEATURE_UPDATE, and pumping lets it be handled before
    // the options are read again.
    m_pFrame->PostMessage(UM_FEATURE_UPDATE, FEATURE_WAYPOINT, 0);
    PumpFor(30);
    const std::vector<std::string> after =
        Options(FindGridItem(pane.GetPropertyGrid(), CTrainingPane::DATA_WAYPOINT_FILE));
    ASSERT_EQ(after.size(), before + 1);
    EXPECT_EQ(after.front(), "Not Selected");
    // The new file is offered last, by its file name without directory or ".txt":
    // "C:\MyData\Exercise Field.txt" gives "Exercise Field".
    EXPECT_EQ(after.back(), "Exercise Field");
}
} // namespace
