// The host's AIS input: "!AIVDM"/"!AIVDO" sentences (ITU-R M.1371-5 messages carried as IEC
// 61162-1 sentences) taken apart into reports, and the reports kept as the chart's AIS targets.
// Position reports of class A (messages 1, 2, 3) and class B (18, 19), static and voyage data
// (5) and class B static data (24, parts A and B) are read; other messages are counted and
// left alone.
//
// Units of a report: latitude and longitude in degrees (WGS84); speed over ground in knots;
// course and heading in degrees true; dimensions in metres from the position reference.
#pragma once

#include "platform/core/String.h"

#include <cstdint>
#include <functional>
#include <string>

class CAis;
class CProjection;

// One decoded message; a field the message does not carry keeps its "not available" value.
struct AisReportDef
{
    int Type = 0;
    uint32_t Mmsi = 0;
    int Status = -1;              // navigational status 0..15; -1 none
    double Latitude = 91.0;       // 91: none
    double Longitude = 181.0;     // 181: none
    double SpeedKnots = -1.0;     // -1: none
    double CourseDegrees = -1.0;  // -1: none
    double HeadingDegrees = -1.0; // -1: none
    double RateOfTurn = 0.0;      // degrees a minute as sent (signed); 0 none or not turning
    CString Name;
    CString CallSign;
    int ShipType = -1;
    int ToBow = 0, ToStern = 0, ToPort = 0, ToStarboard = 0;
    int PartNumber = -1; // message 24: 0 part A, 1 part B
    bool HasPosition() const { return Latitude <= 90.0 && Longitude <= 180.0; }
};

// Decodes the armoured payload of one whole message (six bits a character, `fillBits` unused
// at the end). False for a character outside the armour, a message too short for its type, or
// a type that is not read here (then only Type and Mmsi are set, when there are bits enough).
bool DecodeAisPayload(const std::string& payload, int fillBits, AisReportDef& report);

class CAisDecoder
{
public:
    // Seconds on a clock that never steps back; tests hand in their own.
    using Clock = std::function<double()>;
    // The process's monotonic clock, in seconds.
    static double SteadySeconds();

    // `lifetime`: seconds a target stays unheard before it goes (kTargetLifetime unless a
    // host or test asks for another); `maxTargets`: the most targets the store keeps.
    explicit CAisDecoder(Clock clock = &CAisDecoder::SteadySeconds, double lifetime = kTargetLifetime,
                         INT_PTR maxTargets = kMaxTargets);

    // Takes one received line. A "!..VDM" or "!..VDO" sentence with a good checksum is joined
    // with the other fragments of its message (by sequence id and channel); a whole message is
    // decoded and, when it is read here, applied to the store, heard now. Targets not heard for
    // kTargetLifetime then leave the store (ExpireTargets). True when a report was applied.
    bool TakeLine(const char* line, CAis& store, CProjection& projection);

    // Applies a report heard at `heardTime` (the decoder's clock): the target of its MMSI is
    // found (in constant time) or made; a position report moves it (its last position kept as
    // history), sets course, heading, speed and status and classes it A or B; static data
    // names it and gives its dimensions. Grid positions are those of `projection`, courses and
    // headings turned from true to grid by the convergence there. A new target that would
    // take the store past `maxTargets` first sends the tenth of them heard longest ago away.
    static void ApplyReport(const AisReportDef& report, CAis& store, CProjection& projection,
                            double heardTime = SteadySeconds(), INT_PTR maxTargets = kMaxTargets);

    // Removes the targets not heard for the decoder's lifetime. The store is looked through at
    // most once every kExpirySweep seconds of the clock (a tenth of the lifetime when that is
    // shorter), so a report costs no pass over every target: a target goes at most that much
    // after its time. Returns how many targets went.
    INT_PTR ExpireTargets(CAis& store);

    // The most past positions a target keeps.
    static constexpr int kHistory = 20;
    // A target not heard for this long (seconds) has left the area or its transmitter is
    // off: the chart stops showing it, as AIS displays commonly do after ten minutes.
    static constexpr double kTargetLifetime = 600.0;
    // How often the store is looked through for silent targets (seconds).
    static constexpr double kExpirySweep = 10.0;
    // The most targets kept, whatever the lifetime: a flood of new identities (a faulty or
    // hostile sender) would otherwise grow the store for ten minutes at any rate it likes.
    // Busy waters hold a few thousand; a target costs about a kilobyte.
    static constexpr INT_PTR kMaxTargets = 20000;

    int GetDecodedCount() const { return m_Decoded; }
    int GetIgnoredCount() const { return m_Ignored; }

private:
    Clock m_Clock;
    double m_Lifetime;
    double m_Sweep;
    INT_PTR m_MaxTargets;
    double m_LastSweep = -1.0e300; // the first ExpireTargets looks
    std::string m_Payload; // fragments of the message being joined
    int m_Expected = 0;    // its fragment count
    int m_Next = 0;        // the fragment number expected next
    std::string m_SequenceKey;
    int m_Decoded = 0;
    int m_Ignored = 0;
};
