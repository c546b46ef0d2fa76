/*
 * Carries the training output's two UDP senders from the host's settings to the network.
 * LoadSettings and SaveSettings read and write the four values of the "Training Targets" settings
 * file. ParseTarget turns "address:port" text into an IPv4 socket address. Start opens and aims
 * the navigation and environment senders through one shared helper, which reports each outcome as
 * a line for the user.
 */
#include "navhost/TrainingFeed.h"

#include "foundation/ConfigFile.h"
#include "records/Training.h"

#include <cstdlib>

#include <unistd.h>

namespace
{
const char kTrainingTargets[] = "Training Targets";

// A port the record already holds wins over the settings' port. The sender is opened only once,
// and a target it already lists (same port and address) is not added again, so Start can run more
// than once without duplicating targets.
void StartSender(CUdpSender& sender, int32_t& port, int settingsPort, const CString& targetText, void* owner,
                 const char* what, CStringArray& report)
{
    CString line;
    sockaddr_in target{};
    // A bad target stops here, before any port is opened.
    if (!CTrainingFeed::ParseTarget(targetText, target))
    {
        line.Format("The training %s output has no target (\"%s\").", what, (LPCSTR)targetText);
        report.Add(line);
        return;
    }
    if (port == 0)
        port = settingsPort;
    if (!sender.IsOpen() && !sender.Open(static_cast<unsigned short>(port), owner))
    {
        line.Format("The training %s output could not open UDP port %d.", what, port);
        report.Add(line);
        return;
    }
    bool listed = false;
    for (INT_PTR i = 0; i < sender.m_Targets.GetSize(); ++i)
        listed = listed || (sender.m_Targets[i].sin_port == target.sin_port &&
                            sender.m_Targets[i].sin_addr.s_addr == target.sin_addr.s_addr);
    if (!listed)
        sender.m_Targets.Add(target);
    line.Format("The training %s output sends from UDP port %d to %s.", what, port, (LPCSTR)targetText);
    report.Add(line);
}
} // namespace

CTrainingFeed::SETTINGS CTrainingFeed::LoadSettings()
{
    SETTINGS settings;
    CConfigFile::ReadSettingsFile(kTrainingTargets, [&](CConfigFile& file) {
        settings.NavigationPort = file.ReadInt("Navigation Port", 0);
        settings.NavigationTarget = file.ReadText("Navigation Target", "");
        settings.EnvironmentPort = file.ReadInt("Environment Port", 0);
        settings.EnvironmentTarget = file.ReadText("Environment Target", "");
    });
    return settings;
}

bool CTrainingFeed::SaveSettings(const SETTINGS& settings)
{
    return CConfigFile::WriteSettingsFile(kTrainingTargets, [&](CConfigFile& file) {
        file.WriteInt("Navigation Port", settings.NavigationPort);
        file.WriteText("Navigation Target", settings.NavigationTarget);
        file.WriteInt("Environment Port", settings.EnvironmentPort);
        file.WriteText("Environment Target", settings.EnvironmentTarget);
    });
}

bool CTrainingFeed::ParseTarget(const char* text, sockaddr_in& target)
{
    if (text == nullptr)
        return false;
    CString whole(text);
    whole.Trim();
    // The last colon splits the address from the port; -1 (no colon) or 0 (empty address) is
    // refused.
    const int colon = whole.ReverseFind(':');
    if (colon <= 0)
        return false;
    const CString address = whole.Left(colon);
    const CString portText = whole.Mid(colon + 1);
    char* end = nullptr;
    const long port = std::strtol(portText, &end, 10);
    // strtol must consume the whole port text: "5000" gives 5000, while "", "50x", "0" and "70000"
    // are refused.
    if (portText.IsEmpty() || end == nullptr || *end != '\0' || port < 1 || port > 65535)
        return false;
    sockaddr_in parsed{};
    parsed.sin_family = AF_INET;
    parsed.sin_port = htons(static_cast<uint16_t>(port));
    // Only a dotted IPv4 address passes, and `target` is written only when both halves are good.
    if (inet_pton(AF_INET, address, &parsed.sin_addr) != 1)
        return false;
    target = parsed;
    return true;
}

void CTrainingFeed::Start(CTraining& training, void* owner, const SETTINGS& settings, CStringArray& report)
{
    training.m_pSenderOwner = owner;
    // The pane names the computer the output leaves from and its address; the targets are on
    // this computer.
    if (training.m_ComputerName.IsEmpty())
    {
        char name[256] = {};
        // The buffer is zeroed and one byte is held back, so the name stays terminated even when
        // it is cut short.
        if (gethostname(name, sizeof name - 1) == 0)
            training.m_ComputerName = name;
    }
    sockaddr_in local{};
    if (training.m_IpAddress == 0 && ParseTarget(settings.NavigationTarget, local))
        training.m_IpAddress = local.sin_addr.s_addr;
    StartSender(training.m_NavigationSender, training.m_VesselPort, settings.NavigationPort,
                settings.NavigationTarget, owner, "navigation", report);
    StartSender(training.m_EnvironmentSender, training.m_EnvironmentPort, settings.EnvironmentPort,
                settings.EnvironmentTarget, owner, "environment", report);
}
