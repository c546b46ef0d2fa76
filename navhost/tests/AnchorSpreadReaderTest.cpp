// The host's anchor spread file: each anchor with the points the chart draws for its status,
// damaged lines left out and the rest kept.
#include "chart/objects/AnchorPattern.h"
#include "navhost/AnchorSpreadReader.h"
#include "testsupport/DamagedText.h"
#include "testsupport/TempDrives.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace
{
void WriteSpread(const QByteArray& text)
{
    QDir().mkpath(TempDrives::Current()->OnC("MyData/Anchors"));
    QFile file(TempDrives::Current()->OnC("MyData/Anchors/Spread.csv"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

TEST(AnchorSpreadReader, EachStatusGivesTheCableTheChartDraws)
{
    WriteSpread(
        "Anchor,Status,E,N,Radius,Fairlead E,Fairlead N,Side E,Side N,Touchdown E,Touchdown N\r\n"
        "Laid,3,501040.00,6000000.00,25.0,500040.00,6000000.00,500042.00,6000000.00,500462.78,6000000.00\r\n"
        "Running,2,500532.97,5999495.03,0.0,500038.00,5999990.00,500040.00,5999988.00,0.00,0.00\r\n"
        "On deck,1,500100.00,6000100.00,0.0,499962.00,5999990.00,499960.00,5999988.00,0.00,0.00\r\n"
        "Unknown status,4,1,2,0,3,4,5,6,0,0\r\n"
        "Short line,3,501040.00,6000000.00\r\n"
        "Not a number,3,x,6000000.00,25.0,500040.00,6000000.00,500042.00,6000000.00,0,0\r\n");
    CAnchorPattern anchors;
    anchors.Add(AnchorPatternDef{}); // what was there before is replaced
    CString refusal;
    ASSERT_TRUE(ReadAnchorSpread("C:\\MyData\\Anchors\\Spread.csv", anchors, refusal));
    ASSERT_EQ(anchors.GetSize(), 3);

    const AnchorPatternDef& laid = anchors[0];
    EXPECT_TRUE(laid.Active);
    EXPECT_EQ(laid.Status, ANCHOR_STATUS_LAID);
    EXPECT_EQ(laid.Name, CString("Laid"));
    EXPECT_DOUBLE_EQ(laid.Radius, 25.0);
    EXPECT_DOUBLE_EQ(laid.Fairlead.x, 500040.0);
    // From the barge's side by the touchdown point to the anchor.
    ASSERT_EQ(laid.Cable.GetSize(), 3);
    EXPECT_DOUBLE_EQ(laid.Cable[0].x, 500042.0);
    EXPECT_DOUBLE_EQ(laid.Cable[1].x, 500462.78);
    EXPECT_DOUBLE_EQ(laid.Cable[2].x, 501040.0);
    ASSERT_EQ(laid.Touchdown.GetSize(), 1);
    EXPECT_DOUBLE_EQ(laid.Touchdown[0].x, 500462.78);

    // Still hanging from the tug: no touchdown.
    const AnchorPatternDef& running = anchors[1];
    EXPECT_EQ(running.Status, ANCHOR_STATUS_RUNNING);
    EXPECT_EQ(running.Cable.GetSize(), 2);
    EXPECT_EQ(running.Touchdown.GetSize(), 0);

    // On deck: no position, whatever the file says, and the cable's one segment to the side.
    const AnchorPatternDef& deck = anchors[2];
    EXPECT_EQ(deck.Status, ANCHOR_STATUS_ON_DECK);
    EXPECT_DOUBLE_EQ(deck.Position.x, 0.0);
    EXPECT_DOUBLE_EQ(deck.Position.y, 0.0);
    ASSERT_EQ(deck.Cable.GetSize(), 2);
    EXPECT_DOUBLE_EQ(deck.Cable[0].x, 499962.0);
    EXPECT_DOUBLE_EQ(deck.Cable[1].x, 499960.0);
}

TEST(AnchorSpreadReader, AMissingFileLeavesTheSpreadAsItWas)
{
    CAnchorPattern anchors;
    AnchorPatternDef kept;
    kept.Name = "Kept";
    anchors.Add(kept);
    CString refusal;
    EXPECT_FALSE(ReadAnchorSpread("C:\\MyData\\Anchors\\None.csv", anchors, refusal));
    EXPECT_TRUE(refusal.IsEmpty());
    ASSERT_EQ(anchors.GetSize(), 1);
    EXPECT_EQ(anchors[0].Name, CString("Kept"));
}

// The spread comes as editors save it, or damaged: a file refused names its line and leaves the
// spread as it was, never a spread cut where a Ctrl-Z stood.
TEST(AnchorSpreadReader, ReadsEveryEditorsFileAndRefusesADamagedOneWhole)
{
    const QStringList lines = {
        "Anchor,Status,E,N,Radius,Fairlead E,Fairlead N,Side E,Side N,Touchdown E,Touchdown N",
        "Åsgård,3,501040.00,6000000.00,25.0,500040.00,6000000.00,500042.00,6000000.00,0,0",
        "Bow,2,500532.97,5999495.03,0.0,500038.00,5999990.00,500040.00,5999988.00,0.00,0.00",
        "Stern,1,500100.00,6000100.00,0.0,499962.00,5999990.00,499960.00,5999988.00,0.00,0.00"};
    const CString path = "C:\\MyData\\Anchors\\Spread.csv";
    for (const DamagedText::Case& c : DamagedText::Cases(lines))
    {
        SCOPED_TRACE(c.what);
        WriteSpread(c.bytes);
        CAnchorPattern anchors;
        AnchorPatternDef kept;
        kept.Name = "Kept";
        anchors.Add(kept);
        CString refusal;
        const bool read = ReadAnchorSpread(path, anchors, refusal);
        if (c.refusedLine == 0)
        {
            ASSERT_TRUE(read) << refusal.GetString();
            ASSERT_EQ(anchors.GetSize(), 3);
            EXPECT_EQ(anchors[0].Name.ToQString(), QString("Åsgård"));
            EXPECT_EQ(anchors[2].Name, CString("Stern"));
            continue;
        }
        EXPECT_FALSE(read);
        EXPECT_TRUE(DamagedText::TellsRefusal(refusal, path, c));
        ASSERT_EQ(anchors.GetSize(), 1);
        EXPECT_EQ(anchors[0].Name, CString("Kept"));
    }
}
} // namespace
