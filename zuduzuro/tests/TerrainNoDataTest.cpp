// The anchor's cable over a terrain whose grid writes its empty nodes as marks of no data
// (-9999, 99999), loaded as the program loads a terrain: a mark never becomes seabed ten
// kilometres down, and an anchor in a stretch of marks is treated as one past the terrain's edge.
#include "zuduzuro/Anchor.h"

#include "features/Dtm.h"
#include "features/LoadDtmThread.h"
#include "platform/core/Path.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <functional>

namespace
{
const double kMarkedFairleadE = 500000.0, kMarkedFairleadN = 6000000.0; // the fairlead
// Every 20 m from 100 m west of the fairlead to 3 100 m east: past the far end of the seabed
// profile of an anchor 1 000 m off (its working distance, 2 500 m).
const int32_t kMarkedColumns = 161;
const char* const kMarkedSource = "C:\\Terrain\\seabed.xyz";

// A level seabed 60 m down, as a grid XYZ of 161 x 3 nodes; `written(column, row)` gives a
// node's depth text (null: the seabed's own "60.00").
QByteArray MarkedSeabedText(const std::function<const char*(int32_t, int32_t)>& written)
{
    QByteArray text;
    for (int32_t row = 0; row < 3; ++row)
        for (int32_t column = 0; column < kMarkedColumns; ++column)
        {
            const char* depth = written ? written(column, row) : nullptr;
            text += QByteArray::number(kMarkedFairleadE - 100.0 + 20.0 * column, 'f', 2) + " " +
                    QByteArray::number(kMarkedFairleadN - 20.0 + 20.0 * row, 'f', 2) + " " +
                    (depth ? depth : "60.00") + "\r\n";
        }
    return text;
}

// The terrain made from `text` by the loader's two passes, as a rebuild makes it.
void LoadMarkedTerrain(CDtm& dtm, const QByteArray& text)
{
    const QString path = LinuxPathFromWindows(kMarkedSource);
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
    file.close();
    dtm.Unload();
    dtm.m_FileName[0] = kMarkedSource;
    for (int mode : {1, 2})
    {
        CLoadDtmThread worker;
        worker.m_pDtm = &dtm;
        if (mode == 1)
            worker.ComputeExtents();
        else
            worker.MakeGrid();
    }
    ASSERT_NE(dtm.m_pCells, nullptr);
}

// An On Bottom anchor due east of the fairlead, 4 t on 100 kg/m over the terrain.
void PlaceOverMarks(CAnchor& a, CDtm& dtm, double range)
{
    a.m_pDtm = &dtm;
    a.m_FairleadEasting = kMarkedFairleadE;
    a.m_FairleadNorthing = kMarkedFairleadN;
    a.m_Status = ANCHOR_ON_BOTTOM;
    a.m_Tension = 40.0;
    a.m_Cable.bUseUpperSection = false;
    a.m_Cable.LowerWeight = 100.0;
    a.m_Cable.LowerLength = 4000.0;
    a.m_WaterDepth = 60.0;
    a.SetAnchorPosition(kMarkedFairleadE + range, kMarkedFairleadN);
}

// The cable of an anchor 1 000 m off over the unmarked seabed, `dtm` loaded with it.
double LevelCable(CDtm& dtm)
{
    LoadMarkedTerrain(dtm, MarkedSeabedText(nullptr));
    CAnchor level;
    PlaceOverMarks(level, dtm, 1000.0);
    level.ComputeZuduzuro();
    EXPECT_STREQ(level.m_StatusText, "");
    return level.m_ComputedCableLength;
}

// Column of an easting east of the fairlead.
int32_t MarkedColumnAt(double east)
{
    return static_cast<int32_t>((east + 100.0) / 20.0);
}
} // namespace

// One node on the anchor's line written as a mark: the cable is the one over the level seabed,
// not one hung kilometres down into a hole the mark would make.
TEST(TerrainNoData, AMarkOnTheLineIsNoSeabed)
{
    CDtm dtm;
    const double cable = LevelCable(dtm);
    ASSERT_GT(cable, 1000.0);
    ASSERT_LT(cable, 1100.0);

    for (const char* mark : {"-9999", "99999", "-9999.000", "1e30"})
    {
        SCOPED_TRACE(mark);
        LoadMarkedTerrain(dtm, MarkedSeabedText([mark](int32_t column, int32_t row) {
            return column == MarkedColumnAt(500.0) && row == 1 ? mark : nullptr;
        }));
        EXPECT_EQ(dtm.m_NoDataMarks, 1);
        EXPECT_FALSE(dtm.m_strNotice.IsEmpty());
        EXPECT_EQ(dtm.GetDepth(kMarkedFairleadE + 500.0, kMarkedFairleadN), 60.0);
        CAnchor a;
        PlaceOverMarks(a, dtm, 1000.0);
        a.ComputeZuduzuro();
        EXPECT_STREQ(a.m_StatusText, "");
        EXPECT_NEAR(a.m_ComputedCableLength, cable, 1e-6);
        EXPECT_EQ(a.m_SeabedProfile.m_MaxDepth, 60.0);
    }
}

// An anchor inside a stretch of marks (wider than a cell, across the whole grid) lies where the
// terrain gives no seabed, as one past the terrain's edge does: no cable and "No DTM" until a
// depth is entered for it, and a depth entered stands computation after computation.
TEST(TerrainNoData, AnAnchorInAStretchOfMarksIsOffTheTerrain)
{
    CDtm dtm;
    const double cable = LevelCable(dtm);
    CAnchor beyond;
    PlaceOverMarks(beyond, dtm, 3500.0);
    beyond.ComputeZuduzuro();
    ASSERT_STREQ(beyond.m_StatusText, "No DTM");
    ASSERT_TRUE(beyond.m_DepthAtAnchorUnknown);
    ASSERT_EQ(beyond.m_ComputedCableLength, 0.0);

    for (const char* mark : {"-9999", "99999"})
    {
        SCOPED_TRACE(mark);
        LoadMarkedTerrain(dtm, MarkedSeabedText([mark](int32_t column, int32_t) {
            return column >= MarkedColumnAt(940.0) && column <= MarkedColumnAt(1060.0) ? mark : nullptr;
        }));
        EXPECT_EQ(dtm.m_NoDataMarks, 3 * (MarkedColumnAt(1060.0) - MarkedColumnAt(940.0) + 1));
        ASSERT_FALSE(dtm.HasDepthAt(kMarkedFairleadE + 1000.0, kMarkedFairleadN));

        CAnchor a;
        PlaceOverMarks(a, dtm, 1000.0);
        a.ComputeZuduzuro();
        EXPECT_STREQ(a.m_StatusText, beyond.m_StatusText);
        EXPECT_EQ(a.m_DepthAtAnchorUnknown, beyond.m_DepthAtAnchorUnknown);
        EXPECT_EQ(a.m_DepthAtAnchor, beyond.m_DepthAtAnchor);
        EXPECT_EQ(a.m_ComputedCableLength, beyond.m_ComputedCableLength);
        EXPECT_EQ(a.m_CableProfile.GetSize(), beyond.m_CableProfile.GetSize());

        // The depth the user enters serves, and is still the anchor's at the next computation.
        a.m_DepthAtAnchor = 60.0;
        for (int round = 0; round < 2; ++round)
        {
            SCOPED_TRACE(round);
            a.ComputeZuduzuro();
            EXPECT_STREQ(a.m_StatusText, "");
            EXPECT_FALSE(a.m_DepthAtAnchorUnknown);
            EXPECT_FALSE(a.m_DepthAtAnchorFromDtm);
            EXPECT_EQ(a.m_DepthAtAnchor, 60.0);
            EXPECT_NEAR(a.m_ComputedCableLength, cable, 1e-6);
        }
    }
}
