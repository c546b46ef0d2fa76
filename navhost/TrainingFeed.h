// CTrainingFeed: what the host gives the training output so that its sentences leave the
// computer: the training record's navigation and environment senders opened on the ports of the
// host's "Training Targets" settings and aimed at the targets named there ("address:port",
// IPv4). A user watches them with any UDP listener on those ports.
//
// Settings lines, in order: "Navigation Port", "Navigation Target", "Environment Port",
// "Environment Target". A port the record holds already stays.
#pragma once

#include "platform/core/String.h"
#include "platform/io/WinSock.h"

class CTraining;

class CTrainingFeed
{
public:
    struct SETTINGS
    {
        int NavigationPort = 0;
        CString NavigationTarget;
        int EnvironmentPort = 0;
        CString EnvironmentTarget;
    };
    static SETTINGS LoadSettings();
    static bool SaveSettings(const SETTINGS& settings);

    // "a.b.c.d:port" as an IPv4 socket address; false for anything else (a port of 0 or above
    // 65535 included).
    static bool ParseTarget(const char* text, sockaddr_in& target);

    // Opens the senders of `training` with `owner` and gives each its target; names this
    // computer and, when the record has no address, gives it the navigation target's. One line
    // for the user per sender saying where it sends, or why it does not.
    static void Start(CTraining& training, void* owner, const SETTINGS& settings, CStringArray& report);
};
