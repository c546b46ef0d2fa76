// AIS targets leave the chart once silent for their lifetime, on the decoder's own clock (a
// test's clock here, never a sleep), and a receiver hearing ten thousand new targets a second
// keeps a store no larger than what its lifetime holds.
#include "chart/objects/Ais.h"
#include "geodesy/Projection.h"
#include "geodesy/Spheroid.h"
#include "navhost/AisDecoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace
{
// A class A position report (message 1, 168 bits) as one "!AIVDM" sentence.
class AisSentenceWriter
{
public:
    std::string PositionReport(uint32_t mmsi, double latitude, double longitude, double knots, double course)
    {
        m_Bits.assign(168, 0);
        Put(0, 6, 1);
        Put(8, 30, mmsi);
        Put(42, 8, 0x80); // no rate of turn
        Put(50, 10, static_cast<uint32_t>(knots * 10.0 + 0.5));
        Put(61, 28, static_cast<uint32_t>(static_cast<int32_t>(longitude * 600000.0)));
        Put(89, 27, static_cast<uint32_t>(static_cast<int32_t>(latitude * 600000.0)));
        Put(116, 12, static_cast<uint32_t>(course * 10.0 + 0.5));
        Put(128, 9, 511); // no heading
        std::string payload;
        for (size_t i = 0; i < m_Bits.size(); i += 6)
        {
            int value = 0;
            for (size_t b = 0; b < 6; ++b)
                value = value * 2 + m_Bits[i + b];
            payload += static_cast<char>(value < 40 ? value + 48 : value + 56);
        }
        const std::string body = "AIVDM,1,1,,A," + payload + ",0";
        unsigned checksum = 0;
        for (char c : body)
            checksum ^= static_cast<unsigned char>(c);
        char tail[8];
        std::snprintf(tail, sizeof tail, "*%02X", checksum);
        return "!" + body + tail;
    }

private:
    void Put(size_t start, size_t width, uint32_t value)
    {
        for (size_t b = 0; b < width; ++b)
            m_Bits[start + b] = static_cast<uint8_t>((value >> (width - 1 - b)) & 1u);
    }
    std::vector<uint8_t> m_Bits;
};

struct AisExpiryFixture : ::testing::Test
{
    CSpheroid wgs84;
    CProjection projection;
    CAis store;
    double now = 0.0;
    AisSentenceWriter writer;

    void SetUp() override
    {
        wgs84.SetFromTable(CSpheroid::WGS84_ROW);
        projection.SetSpheroid(&wgs84);
        projection.SetZone(31, 0, 0);
    }
    CAisDecoder::Clock TestClock()
    {
        return [this] { return now; };
    }
    bool Hear(CAisDecoder& decoder, uint32_t mmsi, double latitude = 54.1)
    {
        return decoder.TakeLine(writer.PositionReport(mmsi, latitude, 2.9, 8.5, 45.0).c_str(), store, projection);
    }
    bool Holds(uint32_t mmsi) const
    {
        CString id;
        id.Format("%u", mmsi);
        return store.FindTargetById(id) != nullptr;
    }
};
} // namespace

TEST_F(AisExpiryFixture, ATargetSilentForTenMinutesLeavesAndComesBackAsNew)
{
    CAisDecoder decoder(TestClock());
    struct Step
    {
        double time;
        uint32_t heard; // 0: no report, the host's timer sweeps
        std::vector<uint32_t> held;
        std::vector<uint32_t> gone;
    };
    const uint32_t a = 235000001, b = 235000002, c = 235000003;
    const std::vector<Step> steps = {
        {0.0, a, {a}, {}},
        {300.0, b, {a, b}, {}},
        {599.0, c, {a, b, c}, {}},            // a silent for 599 s: still shown
        {611.0, b, {b, c}, {a}},              // a silent past ten minutes: gone at this sweep
        {612.0, a, {a, b, c}, {}},            // heard again: back, as a new target
        {1205.0, 0, {a, b}, {c}},             // the timer's sweep, with no report at all
        {1300.0, 0, {}, {a, b}},
    };
    uint32_t firstKey = 0;
    for (const Step& step : steps)
    {
        now = step.time;
        if (step.heard != 0)
            ASSERT_TRUE(Hear(decoder, step.heard)) << step.time;
        else
            decoder.ExpireTargets(store);
        for (uint32_t mmsi : step.held)
            EXPECT_TRUE(Holds(mmsi)) << mmsi << " at " << step.time;
        for (uint32_t mmsi : step.gone)
            EXPECT_FALSE(Holds(mmsi)) << mmsi << " at " << step.time;
        EXPECT_EQ(store.GetCount(), static_cast<INT_PTR>(step.held.size())) << step.time;
        if (step.time == 0.0)
            firstKey = store.FindTargetById("235000001")->Key;
        if (step.time == 612.0)
        {
            const AisTargetDef* back = store.FindTargetById("235000001");
            EXPECT_NE(back->Key, firstKey);
            EXPECT_EQ(back->history.GetSize(), 0); // no trail from before it went
        }
    }
}

TEST_F(AisExpiryFixture, ReportsOfAKnownTargetMoveItAndKeepItAlive)
{
    CAisDecoder decoder(TestClock());
    for (int minute = 0; minute <= 30; ++minute)
    {
        now = minute * 60.0;
        ASSERT_TRUE(Hear(decoder, 244000042, 54.0 + minute * 0.001));
    }
    ASSERT_EQ(store.GetCount(), 1);
    const AisTargetDef* target = store.FindTargetById("244000042");
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->heardTime, 1800.0);
    EXPECT_EQ(target->history.GetSize(), CAisDecoder::kHistory);
}

// A sender inventing identities faster than the lifetime sends them away: the store never holds
// more than its cap, and what it holds is always the targets heard most recently, a known one
// heard again counting as new.
TEST_F(AisExpiryFixture, TheStoreKeepsItsCapAndSendsTheLongestUnheardAway)
{
    constexpr INT_PTR kCap = 20;
    CAisDecoder decoder(TestClock(), CAisDecoder::kTargetLifetime, kCap);
    std::vector<uint32_t> heardOrder; // least recently heard first
    const uint32_t regular = 235099999;
    for (int i = 0; i < 120; ++i)
    {
        now = i * 0.5;
        // A regular heard every seventh report keeps its place among the recent ones.
        const uint32_t mmsi = i % 7 == 0 ? regular : 230000000u + static_cast<uint32_t>(i);
        ASSERT_TRUE(Hear(decoder, mmsi));
        heardOrder.erase(std::remove(heardOrder.begin(), heardOrder.end(), mmsi), heardOrder.end());
        heardOrder.push_back(mmsi);

        const INT_PTR count = store.GetCount();
        ASSERT_LE(count, kCap) << "after report " << i;
        ASSERT_GE(count, std::min<INT_PTR>(kCap - kCap / 10, static_cast<INT_PTR>(heardOrder.size())));
        for (size_t k = 0; k < heardOrder.size(); ++k)
        {
            const bool recent = k + static_cast<size_t>(count) >= heardOrder.size();
            EXPECT_EQ(Holds(heardOrder[k]), recent) << heardOrder[k] << " after report " << i;
        }
    }
    EXPECT_TRUE(Holds(regular));
}

// Ten thousand new targets a second for twenty seconds of the decoder's clock, with a lifetime
// of two seconds: the store never holds more than the lifetime's (and one sweep's) worth, and
// is empty once the reports stop and the lifetime has passed.
struct AisStress : AisExpiryFixture
{
};

TEST_F(AisStress, TenThousandNewTargetsASecondStayWithinTheirLifetime)
{
    constexpr double kLifetime = 2.0;
    constexpr int kPerSecond = 10000;
    constexpr int kSeconds = 20;
    const INT_PTR bound = static_cast<INT_PTR>(kPerSecond * (kLifetime + kLifetime / 10.0)) + 1;
    // The lifetime alone bounds the store here: the cap on the number of targets stands above it.
    CAisDecoder decoder(TestClock(), kLifetime, bound);
    INT_PTR most = 0;
    int applied = 0;
    for (int i = 0; i < kPerSecond * kSeconds; ++i)
    {
        now = static_cast<double>(i) / kPerSecond;
        applied += Hear(decoder, 200000000u + static_cast<uint32_t>(i), 50.0 + (i % 1000) * 0.001) ? 1 : 0;
        most = std::max(most, store.GetCount());
        ASSERT_LE(store.GetCount(), bound) << "after " << i + 1 << " reports";
    }
    EXPECT_EQ(applied, kPerSecond * kSeconds);
    EXPECT_GE(most, static_cast<INT_PTR>(kPerSecond * kLifetime)); // the live ones were all kept
    for (INT_PTR i = 0; i < store.GetCount(); ++i)
        EXPECT_GE(store.GetTarget(i)->heardTime, now - kLifetime - kLifetime / 10.0);

    now += kLifetime + 1.0;
    decoder.ExpireTargets(store);
    EXPECT_EQ(store.GetCount(), 0);
}
