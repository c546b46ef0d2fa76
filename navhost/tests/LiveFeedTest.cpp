// The host's live input: AIS messages decoded as an independent decoder (gpsd's, through the
// checked-in fixture) decodes them and kept as chart targets; damaged sentences refused; and the
// demo's replayed feed, arriving over UDP on 127.0.0.1, moving the vessel and the AIS targets
// on the chart.
#include "NavHostFixture.h"

#include "navhost/AisDecoder.h"
#include "navhost/NavHostResources.h"
#include "outside/alpha/DataView.h"

#include <QTextStream>

#include <cfloat>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

using namespace NavHostTest;

namespace
{
QString FixturePath(const char* name)
{
    return QString(SUITE_SOURCE_DIR) + "/navhost/tests/data/" + name;
}

std::vector<std::string> ReadLines(const QString& path)
{
    std::vector<std::string> lines;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return lines;
    QTextStream in(&file);
    while (!in.atEnd())
    {
        const QString line = in.readLine().trimmed();
        if (!line.isEmpty())
            lines.push_back(line.toStdString());
    }
    return lines;
}

// Field `index` of a sentence (before its checksum).
std::string Field(const std::string& sentence, int index)
{
    const std::string body = sentence.substr(0, sentence.find('*'));
    size_t start = 0;
    for (int i = 0; i < index; ++i)
        start = body.find(',', start) + 1;
    return body.substr(start, body.find(',', start) - start);
}

// The expected value of a column; NAN for a value gpsd gives as none.
double Number(const QString& text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? value : NAN;
}

CProjection* Utm31(CSpheroid& wgs84, CProjection& projection)
{
    wgs84.SetFromTable(CSpheroid::WGS84_ROW);
    projection.SetSpheroid(&wgs84);
    projection.SetZone(31, 0, 0);
    return &projection;
}
} // namespace

TEST(AisDecoding, AgreesWithAnIndependentDecoderFieldByField)
{
    const std::vector<std::string> sentences = ReadLines(FixturePath("ais_sentences.nmea"));
    const std::vector<std::string> rows = ReadLines(FixturePath("ais_expected.csv"));
    ASSERT_EQ(sentences.size(), 8u);
    ASSERT_EQ(rows.size(), 7u); // a heading line, then one row a message (message 24's two parts as one)
    // Whole messages: the two fragments of message 5 joined.
    std::vector<std::pair<std::string, int>> payloads;
    for (size_t i = 0; i < sentences.size(); ++i)
    {
        std::string payload = Field(sentences[i], 5);
        if (Field(sentences[i], 1) == "2")
        {
            ++i;
            payload += Field(sentences[i], 5);
        }
        payloads.emplace_back(payload, std::stoi(Field(sentences[i], 6)));
    }
    ASSERT_EQ(payloads.size(), 7u);
    for (size_t m = 0; m < 5; ++m)
    {
        const QStringList c = QString::fromStdString(rows[m + 1]).split(',');
        AisReportDef r;
        ASSERT_TRUE(DecodeAisPayload(payloads[m].first, payloads[m].second, r)) << m;
        EXPECT_EQ(r.Type, c[0].toInt()) << m;
        EXPECT_EQ(r.Mmsi, c[1].toUInt()) << m;
        const double lat = Number(c[2]), lon = Number(c[3]);
        if (std::isnan(lat) || lat > 90.0)
        {
            EXPECT_FALSE(r.HasPosition()) << m;
        }
        else
        {
            EXPECT_NEAR(r.Latitude, lat, 1e-6) << m;
            EXPECT_NEAR(r.Longitude, lon, 1e-6) << m;
        }
        const double speed = Number(c[4]), course = Number(c[5]), heading = Number(c[6]);
        if (!c[4].isEmpty())
        {
            EXPECT_DOUBLE_EQ(r.SpeedKnots, std::isnan(speed) ? -1.0 : speed) << m;
        }
        if (!c[5].isEmpty())
        {
            EXPECT_DOUBLE_EQ(r.CourseDegrees, course >= 360.0 ? -1.0 : course) << m;
        }
        if (!c[6].isEmpty())
        {
            EXPECT_DOUBLE_EQ(r.HeadingDegrees, heading >= 360.0 ? -1.0 : heading) << m;
        }
        if (!c[8].isEmpty())
        {
            EXPECT_EQ(r.Status, c[8].toInt()) << m;
        }
        EXPECT_EQ(std::string(r.Name), c[9].toStdString()) << m;
        EXPECT_EQ(std::string(r.CallSign), c[10].toStdString()) << m;
        if (!c[11].isEmpty())
        {
            EXPECT_EQ(r.ShipType, c[11].toInt()) << m;
            EXPECT_EQ(r.ToBow, c[12].toInt()) << m;
            EXPECT_EQ(r.ToStern, c[13].toInt()) << m;
            EXPECT_EQ(r.ToPort, c[14].toInt()) << m;
            EXPECT_EQ(r.ToStarboard, c[15].toInt()) << m;
        }
    }
    // Message 24: the name in part A, the rest in part B, which gpsd gives as one row.
    const QStringList c = QString::fromStdString(rows[6]).split(',');
    AisReportDef a, b;
    ASSERT_TRUE(DecodeAisPayload(payloads[5].first, payloads[5].second, a));
    ASSERT_TRUE(DecodeAisPayload(payloads[6].first, payloads[6].second, b));
    EXPECT_EQ(a.PartNumber, 0);
    EXPECT_EQ(std::string(a.Name), c[9].toStdString());
    EXPECT_EQ(b.PartNumber, 1);
    EXPECT_EQ(std::string(b.CallSign), c[10].toStdString());
    EXPECT_EQ(b.ShipType, c[11].toInt());
    EXPECT_EQ(b.ToBow + b.ToStern + b.ToPort + b.ToStarboard,
              c[12].toInt() + c[13].toInt() + c[14].toInt() + c[15].toInt());
}

TEST(AisDecodingBadInput, DamagedSentencesGiveNoReport)
{
    CSpheroid wgs84;
    CProjection projection;
    Utm31(wgs84, projection);
    const std::vector<std::string> good = ReadLines(FixturePath("ais_sentences.nmea"));
    ASSERT_GE(good.size(), 5u);
    std::string wrongSum = good[0];
    wrongSum[wrongSum.size() - 1] = wrongSum.back() == '0' ? '1' : '0';
    std::string badArmour = good[0];
    badArmour[16] = 'Z'; // between 'W' and '`': no six-bit value
    const struct
    {
        const char* what;
        std::vector<std::string> lines;
    } cases[] = {
        {"wrong checksum", {wrongSum}},
        {"character outside the armour", {badArmour}},
        {"second fragment alone", {good[4]}},
        {"fragments in the wrong order", {good[4], good[3]}},
        {"a message cut short", {"!AIVDM,1,1,,A,13P80v@00q0,0*0B"}},
        {"not an AIS sentence", {"!AIALR,1,1,,A,13P80v@00q0=dbPNvhvjCQnt0000,0*24"}},
    };
    for (const auto& c : cases)
    {
        CAis store;
        CAisDecoder decoder;
        for (const std::string& line : c.lines)
            EXPECT_FALSE(decoder.TakeLine(line.c_str(), store, projection)) << c.what;
        EXPECT_EQ(store.GetCount(), 0) << c.what;
    }
}

TEST(AisDecoding, TargetsAreKeptByMmsiWithTheirStaticData)
{
    CSpheroid wgs84;
    CProjection projection;
    Utm31(wgs84, projection);
    CAis store;
    CAisDecoder decoder;
    int applied = 0;
    for (const std::string& line : ReadLines(FixturePath("ais_sentences.nmea")))
        applied += decoder.TakeLine(line.c_str(), store, projection) ? 1 : 0;
    EXPECT_EQ(applied, 7);
    ASSERT_EQ(store.GetCount(), 4);
    auto target = [&](const char* mmsi) -> AisTargetDef* {
        for (INT_PTR i = 0; i < store.GetCount(); ++i)
            if (store.GetTarget(i)->id == mmsi)
                return store.GetTarget(i);
        return nullptr;
    };
    AisTargetDef* supplier = target("235012345");
    ASSERT_NE(supplier, nullptr);
    EXPECT_EQ(supplier->name, "DEMO SUPPLIER");
    EXPECT_EQ(supplier->classLetter, 'A');
    EXPECT_EQ(supplier->category, AIS_CLASS_A);
    EXPECT_EQ(supplier->toBow + supplier->toStern, 80);
    double e = 0.0, n = 0.0, convergence = 0.0;
    ASSERT_TRUE(projection.GeographicToGrid(54.142712 * M_PI / 180.0, 2.992347 * M_PI / 180.0, &e, &n, &convergence));
    // The fixture gives the position to a micro-degree, a tenth of a metre.
    EXPECT_NEAR(supplier->E, e, 0.2);
    EXPECT_NEAR(supplier->N, n, 0.2);
    // True courses become grid courses (radians) by the convergence there.
    EXPECT_NEAR(supplier->heading, 59.0 * M_PI / 180.0 - convergence, 1e-7);
    AisTargetDef* guard = target("235098765");
    ASSERT_NE(guard, nullptr);
    EXPECT_EQ(guard->name, "GUARD BOAT");
    EXPECT_EQ(guard->classLetter, 'B');
    EXPECT_EQ(guard->toBow, 10);
    // A target reported without a position keeps none; an anchored one is classed so.
    AisTargetDef* lost = target("244000001");
    ASSERT_NE(lost, nullptr);
    EXPECT_EQ(lost->E, DBL_MAX);
    EXPECT_EQ(target("987654321")->category, AIS_ANCHORED);

}

class LiveFeedTest : public NavHostFixture
{
protected:
    // Feeds the first `count` epochs of `epochs`, each once the one before has moved the vessel.
    void FeedEpochs(const std::vector<std::string>& epochs, size_t count)
    {
        CBarge& vessel = m_pFrame->m_Data.m_Vessel;
        for (size_t t = 0; t < count && t < epochs.size(); ++t)
        {
            const size_t trail = static_cast<size_t>(vessel.m_Trail.GetSize());
            ASSERT_TRUE(Feed(epochs[t], [&] { return static_cast<size_t>(vessel.m_Trail.GetSize()) > trail; })) << t;
        }
    }
};

// The replayed feed of the demo, an epoch (from one GGA to the next) a datagram.
std::vector<std::string> DemoFeedEpochs()
{
    std::vector<std::string> epochs;
    for (const std::string& line : ReadLines(QString(SUITE_SOURCE_DIR) + "/data/demo/MyData/demo_navigation.nmea"))
    {
        if (line.compare(3, 3, "GGA") == 0 || epochs.empty())
            epochs.emplace_back();
        epochs.back() += line + "\r\n";
    }
    return epochs;
}

TEST_F(LiveFeedTest, VesselAndAisTargetsMoveAsTheReplayedFeedArrivesOverUdp)
{
    Start();
    const std::vector<std::string> epochs = DemoFeedEpochs();
    ASSERT_GT(epochs.size(), 40u);
    CBarge& vessel = m_pFrame->m_Data.m_Vessel;
    CAis& ais = m_pFrame->m_Data.m_Ais;
    std::vector<double> eastings;
    for (size_t t = 0; t < 40; ++t)
    {
        const size_t trail = static_cast<size_t>(vessel.m_Trail.GetSize());
        ASSERT_TRUE(Feed(epochs[t], [&] { return static_cast<size_t>(vessel.m_Trail.GetSize()) > trail; })) << t;
        eastings.push_back(vessel.m_Position.x);
    }
    // East along the first sail line at 5 m/s, the reference point 20 m behind the antenna.
    EXPECT_NEAR(eastings.front(), 500000.0 - 20.0, 0.5);
    EXPECT_NEAR(eastings.back(), 500000.0 + 39 * 5.0 - 20.0, 0.5);
    EXPECT_NEAR(vessel.m_Heading, 90.0, 0.5);
    EXPECT_EQ(vessel.m_Trail.GetSize(), 40);
    // The supplier and the guard boat, named from their static reports.
    ASSERT_EQ(ais.GetCount(), 2);
    EXPECT_EQ(ais.GetTarget(0)->name, "DEMO SUPPLIER");
    EXPECT_EQ(ais.GetTarget(1)->name, "GUARD BOAT");
    EXPECT_GT(ais.GetTarget(0)->history.GetSize(), 5);

    // The chart, centred on the vessel, shows its outline where the last fix put it, and the
    // supplier's symbol (class A, green) at its grid position. (It keeps its first picture of
    // the site until the vessel leaves it: the supplier lies just beyond that picture's edge.)
    m_pView->SetCentre(tagXY{vessel.m_Position.x, vessel.m_Position.y});
    Repaint();
    const QImage image = Picture();
    image.save(QString(SUITE_VISUAL_DIR) + "/navhost_live.png");
    const double bowE = vessel.m_Position.x + 44.0, bowN = vessel.m_Position.y;
    EXPECT_GT(PixelsNear(image, bowE, bowN, 3, Near(QColor(255, 255, 255), 12)), 0) << "the bow";
    const AisTargetDef* supplier = ais.GetTarget(0);
    EXPECT_GT(PixelsNear(image, supplier->E, supplier->N, 4, Near(QColor(0, 255, 0), 20)), 5) << "the supplier";
    // The log names the open input and nothing went unused.
    EXPECT_GE(m_pFrame->m_wndLogPane.GetLine(0).Find("Live input \"Test Feed\""), 0);
}

// The navigation window's heading boxes follow the vessel fed over UDP, in degrees as the
// vessel's own heading is.
TEST_F(LiveFeedTest, NavigationWindowShowsTheFedHeading)
{
    // Every box of the window a heading box.
    QFile boxes(TempDrives::Current()->OnC(QString("MySettings/") + kSettingsName + "/Remote_Data_View.INI"));
    ASSERT_TRUE(boxes.open(QIODevice::WriteOnly));
    for (int i = 0; i < 20; ++i)
        boxes.write("Heading = 4\r\n");
    boxes.close();
    Start();
    ASSERT_TRUE(Choose(ID_NAVHOST_NAVIGATION_WINDOW));
    CGridFrame* window = m_pFrame->GetNavigationWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_GT(window->m_DataViews.GetSize(), 0);
    CDataView* box = window->m_DataViews[0];
    ASSERT_EQ(box->GetBoxType(), BOX_HEADING);

    const std::vector<std::string> epochs = DemoFeedEpochs();
    CBarge& vessel = m_pFrame->m_Data.m_Vessel;
    for (size_t t = 0; t < 10; ++t)
    {
        const size_t trail = static_cast<size_t>(vessel.m_Trail.GetSize());
        ASSERT_TRUE(Feed(epochs[t], [&] { return static_cast<size_t>(vessel.m_Trail.GetSize()) > trail; })) << t;
    }
    ASSERT_NEAR(vessel.m_Heading, 90.0, 0.5); // east along the first sail line
    const std::string shown(static_cast<const char*>(box->GetValueText(0)));
    ASSERT_EQ(shown.compare(0, 4, "Hdg "), 0) << shown;
    EXPECT_EQ(shown.back(), '\xB0') << shown;
    EXPECT_NEAR(std::atof(shown.c_str() + 4), vessel.m_Heading, 0.005) << shown;
}

TEST_F(LiveFeedTest, DemoVesselCreepsOntoItsTargetSoTheLegPinningPaneShowsTheLegsClosingSlowly)
{
    Start();
    const std::vector<std::string> epochs = DemoFeedEpochs();
    CBarge& vessel = m_pFrame->m_Data.m_Vessel;
    CLegPinningPane& pane = m_pFrame->m_wndLegPinningPane;
    CMyMFCPropertyGridCtrl& grid = pane.GetPropertyGrid();
    ASSERT_TRUE(vessel.m_bTargetValid);
    // Half way along the creep onto the template drop point, westbound along N 6000200.
    const size_t first = 650;
    ASSERT_GT(epochs.size(), first + 10);
    std::vector<double> ranges, legEastings;
    for (size_t t = first; t < first + 10; ++t)
    {
        const size_t trail = static_cast<size_t>(vessel.m_Trail.GetSize());
        ASSERT_TRUE(Feed(epochs[t], [&] { return static_cast<size_t>(vessel.m_Trail.GetSize()) > trail; })) << t;
        m_pFrame->m_SurveyDemo.Update(static_cast<double>(t));
        m_pFrame->m_LegPinningFeed.Update(-1, pane);
        const CString range = grid.GetProperty(pane.GetTargetPosition())->GetSubItem(2)->GetValue().ToText();
        ranges.push_back(std::atof(range));
        legEastings.push_back(vessel.m_Legs.GetPoint(0)->Position.x);
    }
    EXPECT_NEAR(vessel.m_Heading, 270.0, 0.5);
    for (size_t i = 1; i < ranges.size(); ++i)
    {
        // The range shown (to a tenth) falls by a little less than the creep's half a metre a
        // second, the target lying 50 m off the vessel's line.
        EXPECT_GT(ranges[i - 1] - ranges[i], 0.3) << i;
        EXPECT_LT(ranges[i - 1] - ranges[i], 0.6) << i;
        EXPECT_NEAR(legEastings[i - 1] - legEastings[i], 0.5, 0.01) << i;
    }
    EXPECT_GT(ranges.back(), 50.0) << "not yet abeam of the target";
}

// The replayed feed's wind (MWV, the direction it comes from) and current (VDR, the direction it
// sets to, drift in knots) reach the chart's vanes, which show where each flow goes.
TEST_F(LiveFeedTest, ReplayedWindAndCurrentTurnTheChartsVanes)
{
    Start();
    const std::vector<std::string> epochs = DemoFeedEpochs();
    ASSERT_GT(epochs.size(), 5u);
    CBarge& vessel = m_pFrame->m_Data.m_Vessel;
    std::string wind, current;
    for (size_t t = 0; t < 5; ++t)
    {
        const size_t trail = static_cast<size_t>(vessel.m_Trail.GetSize());
        ASSERT_TRUE(Feed(epochs[t], [&] { return static_cast<size_t>(vessel.m_Trail.GetSize()) > trail; })) << t;
        std::istringstream lines(epochs[t]);
        for (std::string line; std::getline(lines, line);)
        {
            if (line.compare(3, 3, "MWV") == 0)
                wind = line;
            if (line.compare(3, 3, "VDR") == 0)
                current = line;
        }
    }
    ASSERT_FALSE(wind.empty());
    ASSERT_FALSE(current.empty());
    ASSERT_EQ(Field(wind, 2), "T");
    ASSERT_EQ(Field(wind, 4), "M");
    ASSERT_EQ(Field(current, 6), "N");
    const double windTo = std::fmod(std::atof(Field(wind, 1).c_str()) + 180.0, 360.0);
    const double windSpeed = std::atof(Field(wind, 3).c_str());
    const double currentSet = std::atof(Field(current, 1).c_str());
    const double currentSpeed = std::atof(Field(current, 5).c_str()) * 1852.0 / 3600.0;

    CVane& vanes = m_pView->m_Vanes;
    ASSERT_GE(vanes.GetSize(), 2);
    const struct
    {
        const char* name;
        double direction, speed;
    } expected[] = {{"Current", currentSet, currentSpeed}, {"Wind", windTo, windSpeed}};
    for (int i = 0; i < 2; ++i)
    {
        const VaneDef& vane = vanes[i];
        EXPECT_EQ(vane.name, CString(expected[i].name));
        EXPECT_TRUE(vane.show) << expected[i].name;
        EXPECT_TRUE(vane.valid) << expected[i].name;
        EXPECT_NEAR(vane.direction, expected[i].direction, 1e-9) << expected[i].name;
        EXPECT_NEAR(vane.speed, expected[i].speed, 1e-9) << expected[i].name;
    }

    // The panel in the chart's top-right corner: the wind's arrow (magenta) points from the
    // rose's centre where the wind goes; the current's label (cyan) sits in its top-left corner.
    Repaint();
    const QImage image = Picture();
    image.save(QString(SUITE_VISUAL_DIR) + "/navhost_vanes.png");
    const QRect chart = ChartRect();
    const QPoint centre(chart.right() + 1 - 130, chart.top() + 140);
    const double d = windTo * M_PI / 180.0;
    int along = 0;
    for (int r = 15; r <= 25; ++r)
    {
        const QPoint at(centre.x() + static_cast<int>(std::lround(r * std::sin(d))),
                        centre.y() - static_cast<int>(std::lround(r * std::cos(d))));
        along += Near(QColor(255, 0, 255), 30)(image.pixelColor(at)) ? 1 : 0;
    }
    EXPECT_GE(along, 8) << "the wind's arrow along " << windTo << " degrees";
    int label = 0;
    for (int y = chart.top() + 10; y < chart.top() + 30; ++y)
        for (int x = chart.right() + 1 - 250; x < chart.right() + 1 - 130; ++x)
            label += Near(QColor(0, 255, 255), 30)(image.pixelColor(x, y)) ? 1 : 0;
    EXPECT_GT(label, 10) << "the current's label";
}

// A target under the wind and current panel: its label goes above it or beside the panel,
// never over the rose, and still shows in full.
TEST_F(LiveFeedTest, ATargetsLabelKeepsOffTheWindAndCurrentPanel)
{
    Start();
    const std::vector<std::string> epochs = DemoFeedEpochs();
    ASSERT_GT(epochs.size(), 40u);
    CAis& ais = m_pFrame->m_Data.m_Ais;
    FeedEpochs(epochs, 40);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_GE(m_pView->m_Vanes.GetSize(), 2);
    ASSERT_TRUE(m_pView->m_Vanes[1].show && m_pView->m_Vanes[1].valid) << "the wind shows its panel";
    const AisTargetDef* guard = nullptr;
    for (INT_PTR i = 0; i < ais.GetCount(); ++i)
        if (ais.GetTarget(i)->name == "GUARD BOAT")
            guard = ais.GetTarget(i);
    ASSERT_NE(guard, nullptr);

    // The chart held still with the guard boat at three places under the panel's square, once
    // it has begun to follow the vessel (a second after the window took its size).
    ASSERT_TRUE(PumpUntil([&] { return m_pView->GetTrackMode() != TRACK_NONE; }, 10000));
    m_pView->SetTrackMode(TRACK_NONE);
    m_pView->SetNorthUp(true);
    const QRect chart = ChartRect();
    const QRect panel(chart.right() + 1 - 250, chart.top() + 10, 240, 240);
    for (const QPoint wanted : {QPoint(130, 130), QPoint(60, 200), QPoint(200, 40)})
    {
        m_pView->SetCentre(tagXY{guard->E, guard->N});
        Repaint();
        const CPoint c = ClientPoint(guard->E, guard->N);
        const QPoint q = panel.topLeft() - chart.topLeft() + wanted;
        double e = 0.0, n = 0.0;
        ASSERT_TRUE(m_pView->GetPlot()->ScreenToGrid(2 * c.x - q.x(), 2 * c.y - q.y(), &e, &n));
        m_pView->SetCentre(tagXY{e, n});
        Repaint();
        const CPoint at = ClientPoint(guard->E, guard->N);
        ASSERT_TRUE(panel.contains(chart.topLeft() + QPoint(at.x, at.y))) << "the guard boat under the panel";
        // The targets' label boxes: what shows with the names and not without them.
        const QImage image = Picture();
        const BYTE named = ais.labelName;
        ais.labelName = 0;
        Repaint();
        const QImage unnamed = Picture();
        ais.labelName = named;
        const auto box = Near(QColor(255, 255, 231), 4);
        int onPanel = 0, anywhere = 0;
        for (int y = chart.top(); y <= chart.bottom(); ++y)
            for (int x = chart.left(); x <= chart.right(); ++x)
                if (box(image.pixelColor(x, y)) && !box(unnamed.pixelColor(x, y)))
                {
                    ++anywhere;
                    onPanel += panel.contains(x, y) ? 1 : 0;
                }
        EXPECT_EQ(onPanel, 0) << "a label box on the panel with the target at " << wanted.x() << ", " << wanted.y();
        EXPECT_GT(anywhere, 100) << "the guard boat's label shows";
    }
}
