// The template positioning pane docked in the test host over a template with three receivers,
// two MRUs and two total stations (and over shorter lists): which groups and rows it builds,
// how it moves an unusable primary CRP source and saves the template, the two lists chosen as a
// surveyor chooses them, which group each update writes and highlights, and the comparison
// rows' ranges, bearings and heading differences.
#include "survey/TemplatePositioningPane.h"

#include "features/Template.h"
#include "foundation/XYArray.h"
#include "outside/panes/GroupProperty.h"
#include "outside/panes/PropertyGridDualDisplay.h"
#include "platform/core/Path.h"
#include "platform/core/WinApp.h"
#include "platform/ui/ModalHook.h"
#include "survey/groups/GpsGroupGridProperty.h"
#include "testsupport/FrameProbe.h"
#include "testsupport/PaneProbes.h"
#include "testsupport/UserInput.h"
#include "testsupport/host/TestHost.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <cmath>
#include <list>
#include <string>
#include <vector>

namespace
{
using Names = std::vector<std::string>;

// Bytes as a string, so that a failure prints the file as text.
std::string ReadBytes(const char* windowsPath)
{
    // The Windows path is mapped to the file on this system; a file that is missing or cannot be
    // opened reads as "(no file)", the text that cases expecting no save compare against.
    QFile file(LinuxPathFromWindows(windowsPath));
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : "(no file)";
}

// The pane writes the template here; cases remove the file first or compare its bytes afterwards.
const char kSaved[] = "C:\\MyData\\Vessel\\Manifold.TPL";

// The template file as the writer makes it for the fixture's template, with `primary` as its
// primary CRP source and `mru` as its primary MRU.
std::string ExpectedTemplateFile(int primary, int mru)
{
    // The fixture file holds both primaries as 0.
    QFile file(SUITE_SOURCE_DIR "/survey/tests/data/Manifold.TPL");
    if (!file.open(QIODevice::ReadOnly))
        return "(no fixture)";
    QByteArray bytes = file.readAll();
    // The line ending is part of the pattern, so only the full value line is replaced; for
    // example, primary 2 turns "Primary GPS = 0\r\n" into "Primary GPS = 2\r\n".
    bytes.replace("Primary GPS = 0\r\n", QByteArray("Primary GPS = ") + QByteArray::number(primary) + "\r\n");
    bytes.replace("Primary MRU = 0\r\n", QByteArray("Primary MRU = ") + QByteArray::number(mru) + "\r\n");
    return bytes.toStdString();
}

std::string Text(const CString& s)
{
    return std::string(static_cast<const char*>(s));
}

struct TemplatePaneFixture : ::testing::Test
{
    // Members are constructed in declaration order, so the app exists before the host and the
    // panes and is destroyed after them.
    CWinApp app{"TemplatePositioningPaneTest"};
    CTestHost host;
    CTemplate tpl;
    CArray<CGps*, CGps*> receivers;
    CArray<CMru*, CMru*> mrus;
    CArray<CLaser*, CLaser*> lasers;
    // A std::list never moves its elements, so the reference Dock returns stays valid when later
    // panes are added; because panes is declared after host, the panes are destroyed before the
    // host.
    std::list<CTemplatePositioningPane> panes;
    // Dock adds one to this for each pane, so no two panes share an id.
    int nextId = 41190;

    void SetUp() override
    {
        // A failed ASSERT in SetUp keeps the test body from running.
        ASSERT_TRUE(host.CreateHost(700, 1400));
        tpl.m_Name = "Manifold";
        const char* const antennas[3] = {"TGPS 1", "TGPS 2", "TGPS 3"};
        for (int i = 0; i < 3; ++i)
        {
            TrackingPointDef antenna;
            antenna.Name = antennas[i];
            // The antennas sit at X of -4, 0 and 4, all at Y 4.
            antenna.X = -4.0 + 4.0 * i;
            antenna.Y = 4.0;
            antenna.SetEnabled(true);
            tpl.m_Antennas.AddPoint(antenna);
        }
        // The observations below name reflectors from 1: laser 0's reflector 2 is shown as "Prism
        // B".
        for (const char* name : {"Prism A", "Prism B"})
        {
            TrackingPointDef reflector;
            reflector.Name = name;
            reflector.SetEnabled(true);
            tpl.m_Reflectors.AddPoint(reflector);
        }
        CHostRecords& r = host.m_Records;
        // Every receiver the host holds is used, in the host's order.
        for (CGps& gps : r.m_Gps)
        {
            gps.m_Active = 1;
            gps.m_FixMode = 2;
            gps.Restart();
            receivers.Add(&gps);
        }
        // Indexes 1 and 2 of the host's MRUs are used, so mrus[0] is m_Mru[1].
        for (int i = 1; i <= 2; ++i)
        {
            r.m_Mru[i].m_Active = 1;
            mrus.Add(&r.m_Mru[i]);
        }
        for (int i = 0; i < 2; ++i)
        {
            CLaser& laser = r.m_Lasers[i];
            laser.m_Active = 1;
            LaserObservationDef& o = laser.m_Observations[0];
            o.Reflector = 2 - i;
            // The two ranges are 61.2346 and 62.2346, shown rounded to 61.235m and 62.235m.
            o.SlopeRange = 61.2346 + i;
            o.HorizontalAngle = 123.45678;
            o.VerticalAngle = -8.5;
            o.Easting = 500123.4564;
            o.Northing = 6000456.7891;
            lasers.Add(&laser);
        }
        // The CRP by source, each 10 m from the first in its own direction.
        const tagXY positions[5] = {{1000.0, 2000.0}, {1000.0, 2010.0}, {1010.0, 2000.0}, {1000.0, 1990.0}, {990.0, 2000.0}};
        std::copy(std::begin(positions), std::end(positions), tpl.m_Positions);
    }

    // Only the first two receivers are touched, so the third stays active as set up.
    void SetActive(bool gps1, bool gps2, bool ts1, bool ts2)
    {
        CHostRecords& r = host.m_Records;
        r.m_Gps[0].m_Active = gps1;
        r.m_Gps[1].m_Active = gps2;
        r.m_Lasers[0].m_Active = ts1;
        r.m_Lasers[1].m_Active = ts2;
    }

    // Each case looks at its own pane alone, as the only one shown.
    void HideEarlierPanes()
    {
        for (CTemplatePositioningPane& earlier : panes)
            earlier.ShowPane(FALSE, FALSE, FALSE);
    }

    CTemplatePositioningPane& Dock()
    {
        HideEarlierPanes();
        // The pane is placed in the list before docking, so the window is created at the address
        // it keeps.
        panes.emplace_back();
        CTemplatePositioningPane& pane = panes.back();
        // EXPECT rather than ASSERT, because this function returns a reference; a failed dock
        // still hands back the pane.
        EXPECT_TRUE(host.Dock(pane, nextId++, &tpl, &receivers, &mrus, nullptr, &lasers));
        // Messages from building are cleared, so later checks of host.Messages() see only what
        // happens after docking.
        host.Clear();
        return pane;
    }
};

// Returns the first top-level property whose name matches exactly, or nullptr.
CMFCPropertyGridProperty* Group(CTemplatePositioningPane& pane, const char* name)
{
    CMyMFCPropertyGridCtrl& grid = pane.GetPropertyGrid();
    for (int i = 0; i < grid.GetPropertyCount(); ++i)
        if (Text(grid.GetProperty(i)->GetName()) == name)
            return grid.GetProperty(i);
    return nullptr;
}

// The rows of a group: "name" for a one-name row, "left|right" for a two-value row.
Names RowNames(const CMFCPropertyGridProperty* group)
{
    Names names;
    // A null group gives an empty list instead of failing.
    for (int i = 0; group != nullptr && i < group->GetSubItemsCount(); ++i)
    {
        const CMFCPropertyGridProperty* row = group->GetSubItem(i);
        const auto* dual = dynamic_cast<const CMFCPropertyGridDualDisplay*>(row);
        // A dual-display row that is not in dual mode falls back to its single name.
        names.push_back(dual != nullptr && dual->IsDual() ? Text(dual->GetPartName(1)) + "|" + Text(dual->GetPartName(2))
                                                          : Text(row->GetName()));
    }
    return names;
}

CMFCPropertyGridDualDisplay* DualRow(CMFCPropertyGridProperty* group, int row)
{
    // Gives nullptr for a missing group or a row that is not dual-display; Shown then prints "(no
    // row)".
    return group != nullptr ? dynamic_cast<CMFCPropertyGridDualDisplay*>(group->GetSubItem(row)) : nullptr;
}

// What a two-value row shows: "value1 | value2", each as formatted with its unit.
std::string Shown(const CMFCPropertyGridDualDisplay* row)
{
    if (row == nullptr)
        return "(no row)";
    // The value texts keep their padding, so the expected strings include leading spaces.
    return Text(row->GetValueText(1)) + " | " + Text(row->GetValueText(2));
}

TEST_F(TemplatePaneFixture, GroupsAndRowsFollowTheActiveTotalStations)
{
    struct Case
    {
        bool ts1, ts2;
        Names groups, comparisons, headings, crpOptions;
    };
    // These groups are built in every case, whatever the total stations' state.
    const Names gpsAndMru = {"TGPS 1", "TGPS 2", "TGPS 3", "Comparison GPS1/GPS2", "Gyro / MRU One", "Gyro / MRU Two",
                             "MRU / GYRO Comparison"};
    const auto with = [&gpsAndMru](Names more) {
        Names all = gpsAndMru;
        all.insert(all.end(), more.begin(), more.end());
        return all;
    };
    const Names baseline = {"Reflector Baseline Comparision", "Measured", "Observed", "Difference"};
    // With both stations on, the CRP group compares GPS2, TS1, TS2 and the pair (labelled TS1),
    // each 10 m from GPS1. The baseline rows and the "TS1 - TS2" option appear only in that case,
    // and each inactive station drops its group, row and option.
    const Case cases[] = {
        {true, true,
         with({"Total Station One", "Total Station Two", "CRP Comparision", "Heading Comparision"}),
         {"GPS2|10.00m", "TS1|10.00m", "TS2|10.00m", "TS1|10.00m"},
         {"GPS|Diff", "TS|Diff", baseline[0], baseline[1], baseline[2], baseline[3]},
         {"GPS1 - Gyro", "GPS2 - Gyro", "TS1 - Gyro", "TS2 - Gyro", "TS1 - TS2"}},
        {false, true,
         with({"Total Station Two", "CRP Comparision", "Heading Comparision"}),
         {"GPS2|10.00m", "TS2|10.00m"},
         {"GPS|Diff"},
         {"GPS1 - Gyro", "GPS2 - Gyro", "TS2 - Gyro"}},
        {false, false,
         with({"CRP Comparision", "Heading Comparision"}),
         {"GPS2|10.00m"},
         {"GPS|Diff"},
         {"GPS1 - Gyro", "GPS2 - Gyro"}},
    };
    for (const Case& c : cases)
    {
        SetActive(true, true, c.ts1, c.ts2);
        // Every case compares against the same primary, GPS1.
        tpl.m_PrimaryGps = CTemplatePositioningPane::CRP_GPS1;
        CTemplatePositioningPane& pane = Dock();
        const std::string when = std::string("TS1 ") + (c.ts1 ? "on" : "off") + ", TS2 " + (c.ts2 ? "on" : "off");
        EXPECT_EQ(GridGroupNames(pane.GetPropertyGrid()), c.groups) << when;
        Names crpRows = {"Primary CRP", "Primary MRU", "Easting|Northing"};
        crpRows.insert(crpRows.end(), c.comparisons.begin(), c.comparisons.end());
        EXPECT_EQ(RowNames(pane.GetCrpGroup()), crpRows) << when;
        EXPECT_EQ(RowNames(pane.GetHeadingGroup()), c.headings) << when;
        // Row 0 is the primary CRP choice, row 1 the primary MRU choice and row 2 the primary's
        // position.
        EXPECT_EQ(GridItemOptions(pane.GetCrpGroup()->GetSubItem(0)), c.crpOptions) << when;
        EXPECT_EQ(GridItemOptions(pane.GetCrpGroup()->GetSubItem(1)), (Names{"Gyro / MRU One", "Gyro / MRU Two"})) << when;
        EXPECT_EQ(Text(pane.GetCrpGroup()->GetSubItem(0)->GetValue().ToText()), "GPS1 - Gyro") << when;
        EXPECT_EQ(Text(pane.GetCrpGroup()->GetSubItem(0)->GetDescription()), "Select ") << when;
        EXPECT_EQ(Text(pane.GetCrpGroup()->GetSubItem(1)->GetDescription()), "Select Primary MRU / Gyro") << when;
    }
}

TEST_F(TemplatePaneFixture, TotalStationRowsShowTheFirstObservationInTheirFormats)
{
    CTemplatePositioningPane& pane = Dock();
    // The reflector is changed after docking, because the update reads the observation when it
    // runs; reflector 3 has no entry and shows "?".
    host.m_Records.m_Lasers[1].m_Observations[0].Reflector = 3; // the template has two reflectors
    pane.UpdateTotalStation(0);
    pane.UpdateTotalStation(1);
    CMFCPropertyGridProperty* one = pane.GetTotalStationGroup(0);
    CMFCPropertyGridProperty* two = pane.GetTotalStationGroup(1);
    EXPECT_EQ(RowNames(one), (Names{"Target|SR", "HA|VA", "Easting|Northing"}));
    // The range is shown to three places with "m", the angles to four places, and the position to
    // three places with E and N.
    EXPECT_EQ(Shown(DualRow(one, 0)), "Prism B |     61.235m");
    EXPECT_EQ(Shown(DualRow(one, 1)), "  123.4568\xB0 |    -8.5000\xB0");
    EXPECT_EQ(Shown(DualRow(one, 2)), "  500123.456E |  6000456.789N");
    EXPECT_EQ(Shown(DualRow(two, 0)), "? |     62.235m");

    // A reading that is no number shows empty, never "nan".
    host.m_Records.m_Lasers[0].m_Observations[0].SlopeRange = NAN;
    host.m_Records.m_Lasers[0].m_Observations[0].Easting = INFINITY;
    pane.UpdateTotalStation(0);
    EXPECT_EQ(Shown(DualRow(one, 0)), "Prism B | ");
    EXPECT_EQ(Shown(DualRow(one, 2)), " |  6000456.789N");
}

TEST_F(TemplatePaneFixture, AnUnusablePrimarySourceMovesToTheFirstActiveAndTheTemplateIsSaved)
{
    struct Case
    {
        bool gps1, gps2, ts1, ts2;
        int before, after;
        bool saved;
    };
    // A usable source stays; otherwise the next usable one is taken, for example source 1 with
    // both receivers off moves to 2 (TS1). The pair needs both stations, a source past the list
    // falls to 0, and with nothing active the source and the file are left alone.
    const Case cases[] = {
        {true, true, true, true, 4, 4, false},
        {true, true, true, true, 2, 2, false},
        {false, true, true, true, 0, 1, true},
        {false, false, true, true, 1, 2, true},
        {false, false, false, true, 4, 3, true},
        {true, true, true, false, 4, 0, true},   // the pair needs both stations
        {false, false, true, false, 3, 2, true},
        {true, true, true, true, 7, 0, true},    // no such source
        {false, false, false, false, 3, 3, false}, // nothing to move to
    };
    for (const Case& c : cases)
    {
        // The earlier case's file is removed, so "(no file)" means this dock did not save.
        QFile::remove(LinuxPathFromWindows(kSaved));
        SetActive(c.gps1, c.gps2, c.ts1, c.ts2);
        tpl.m_PrimaryGps = c.before;
        // The primary MRU is held at 0 to match the expected file built with mru 0.
        tpl.m_PrimaryMru = 0;
        CTemplatePositioningPane& pane = Dock();
        const std::string when = "source " + std::to_string(c.before) + " with GPS " + std::to_string(c.gps1) +
                                 std::to_string(c.gps2) + ", TS " + std::to_string(c.ts1) + std::to_string(c.ts2);
        EXPECT_EQ(tpl.m_PrimaryGps, c.after) << when;
        // A save happens exactly when the source moved, and the saved file carries the new source.
        EXPECT_EQ(ReadBytes(kSaved), c.saved ? ExpectedTemplateFile(c.after, 0) : std::string("(no file)")) << when;
        // The source's own text, wherever the exported table keeps it.
        const char* const shown[] = {"GPS1 - Gyro", "GPS2 - Gyro", "TS1 - Gyro", "TS2 - Gyro", "TS1 - TS2"};
        // The guard skips the lookup when a source stays outside the texts listed here.
        if (c.after < CTemplatePositioningPane::CRP_SOURCE_COUNT)
        {
            EXPECT_EQ(Text(pane.GetCrpGroup()->GetSubItem(0)->GetValue().ToText()), shown[c.after]) << when;
        }
    }
}

TEST_F(TemplatePaneFixture, EachCrpOptionChosenSelectsItsOwnSourceAndOnlyTellsTheHost)
{
    struct Case
    {
        bool totalStations;
        const char* option;
        int source;
        std::vector<int> compared;
    };
    const Case cases[] = {
        {true, "GPS2 - Gyro", 1, {0, 2, 3, 4}},
        {true, "TS1 - Gyro", 2, {0, 1, 3, 4}},
        {true, "TS2 - Gyro", 3, {0, 1, 2, 4}},
        {true, "TS1 - TS2", 4, {0, 1, 2, 3, 4}},
        {true, "GPS1 - Gyro", 0, {1, 2, 3, 4}},
        {false, "GPS2 - Gyro", 1, {0}},
    };
    for (const Case& c : cases)
    {
        SetActive(true, true, c.totalStations, c.totalStations);
        // The pane starts on a different source, so each pick is a real change.
        tpl.m_PrimaryGps = c.source == 0 ? 1 : 0;
        CTemplatePositioningPane& pane = Dock();
        ASSERT_TRUE(UserInput::PickInGrid(pane.GetPropertyGrid(), "Primary CRP", c.option)) << c.option;
        EXPECT_EQ(tpl.m_PrimaryGps, c.source) << c.option;
        EXPECT_EQ(host.Messages(), (std::vector<POSTED_MESSAGE>{{"UM_TEMPLATE_CRP_UPDATE", 0, 0}})) << c.option;
        EXPECT_EQ(ReadBytes(kSaved), std::string("(no file)")) << c.option;
        // The primary is left out of its own comparisons, except the pair, which keeps all five;
        // without stations, only GPS1 is compared against GPS2.
        EXPECT_EQ(pane.GetComparisonSources(), c.compared) << c.option;
        host.Clear();
    }
}

TEST_F(TemplatePaneFixture, ChoosingMruTwoSavesTheTemplateAndTellsTheHostOnce)
{
    CTemplatePositioningPane& pane = Dock();
    // Unlike a CRP pick, an MRU pick writes the template and sends UM_TEMPLATE_UPDATE.
    ASSERT_TRUE(UserInput::PickInGrid(pane.GetPropertyGrid(), "Primary MRU", "Gyro / MRU Two"));
    EXPECT_EQ(tpl.m_PrimaryMru, 1);
    EXPECT_EQ(host.Messages(), (std::vector<POSTED_MESSAGE>{{"UM_TEMPLATE_UPDATE", 0, 0}}));
    EXPECT_EQ(ReadBytes(kSaved), ExpectedTemplateFile(0, 1));
}

// MRU picks while the template file cannot be written (a folder stands where its new copy is
// made): each pick holds and reaches the host, the old file keeps its bytes, and the user is
// told once, with the file and why, until a pick is written again.
TEST_F(TemplatePaneFixture, MruPicksWhoseFileCannotBeWrittenAreKeptAndToldOnce)
{
    CTemplatePositioningPane& pane = Dock();
    ASSERT_TRUE(UserInput::PickInGrid(pane.GetPropertyGrid(), "Primary MRU", "Gyro / MRU Two"));
    // These are the bytes written by the first pick, which the failed writes must leave unchanged.
    const std::string old = ReadBytes(kSaved);
    const QString blocker = LinuxPathFromWindows(kSaved) + ".new~";
    // mkpath creates the folder, so writing the new copy fails for as long as the folder exists.
    ASSERT_TRUE(QDir().mkpath(blocker));
    host.Clear();
    // The box is answered in advance, so the failed write's message does not wait for a user.
    ModalHook::AnswerMessageBox(IDOK);
    ASSERT_TRUE(UserInput::PickInGrid(pane.GetPropertyGrid(), "Primary MRU", "Gyro / MRU One"));
    ASSERT_TRUE(UserInput::PickInGrid(pane.GetPropertyGrid(), "Primary MRU", "Gyro / MRU Two"));
    ASSERT_TRUE(UserInput::PickInGrid(pane.GetPropertyGrid(), "Primary MRU", "Gyro / MRU One"));
    // The last pick, MRU One (index 0), is held in memory even though it was never written.
    EXPECT_EQ(tpl.m_PrimaryMru, 0);
    EXPECT_EQ(host.Messages().size(), 3u) << "each pick reaches the host";
    EXPECT_EQ(ReadBytes(kSaved), old);
    // Three failed writes bring up a single message box.
    ASSERT_EQ(ModalHook::Shown().size(), 1u);
    EXPECT_EQ(ModalHook::Shown()[0].kind, MODAL_RECORD::MessageBox);
    EXPECT_NE(ModalHook::Shown()[0].text.Find(CString(kSaved) + " could not be written: Access to the file was denied."),
              -1)
        << ModalHook::Shown()[0].text.GetString();
    ASSERT_TRUE(QDir(blocker).removeRecursively());
    // Once the folder is gone, this pick writes again, and a successful write shows no new box.
    ASSERT_TRUE(UserInput::PickInGrid(pane.GetPropertyGrid(), "Primary MRU", "Gyro / MRU Two"));
    EXPECT_EQ(ReadBytes(kSaved), ExpectedTemplateFile(0, 1));
    EXPECT_EQ(ModalHook::Shown().size(), 1u);
}

TEST_F(TemplatePaneFixture, ATextThatIsNoOptionChangesNothing)
{
    CTemplatePositioningPane& pane = Dock();
    // The change is sent directly with a text that is offered by neither list, which a pick in the
    // grid could not do.
    for (DWORD_PTR id : {CTemplatePositioningPane::DATA_PRIMARY_CRP, CTemplatePositioningPane::DATA_PRIMARY_MRU})
        ASSERT_TRUE(NotifyGridChange(pane.GetPropertyGrid(), id, COleVariant(CString("GPS3 - Gyro"))));
    EXPECT_EQ(tpl.m_PrimaryGps, 0);
    EXPECT_EQ(tpl.m_PrimaryMru, 0);
    EXPECT_TRUE(host.Messages().empty());
    EXPECT_EQ(ReadBytes(kSaved), std::string("(no file)"));
}

TEST_F(TemplatePaneFixture, OnlyThePrimaryReceiverSourceMarksAGpsGroup)
{
    struct Case
    {
        int source;
        Names names;
    };
    const Case cases[] = {
        {0, {"TGPS 1 PRIMARY", "TGPS 2", "TGPS 3"}},
        {1, {"TGPS 1", "TGPS 2 PRIMARY", "TGPS 3"}},
        {2, {"TGPS 1", "TGPS 2", "TGPS 3"}}, // a total station marks no receiver, not the third
        {4, {"TGPS 1", "TGPS 2", "TGPS 3"}},
    };
    for (const Case& c : cases)
    {
        // The source is set before docking; the group names are read after an update, and only
        // sources 0 and 1 add " PRIMARY" to the receiver at that index.
        tpl.m_PrimaryGps = c.source;
        CTemplatePositioningPane& pane = Dock();
        pane.UpdateGps(1);
        Names names;
        for (int i = 0; i < pane.GetGpsGroupCount(); ++i)
            names.push_back(Text(pane.GetGpsGroup(i)->GetName()));
        EXPECT_EQ(names, c.names) << "source " << c.source;
    }
}

TEST_F(TemplatePaneFixture, EachUpdateHighlightsOnlyItsOwnGroupWhereverItStands)
{
    struct Case
    {
        bool ts1;
        const char* update;
        int index;
        const char* group;
    };
    const Case cases[] = {
        {true, "gps", 1, "TGPS 2"},
        {true, "mru", 0, "Gyro / MRU One"},
        {true, "mru", 1, "Gyro / MRU Two"},
        {true, "ts", 0, "Total Station One"},
        {true, "ts", 1, "Total Station Two"},
        {false, "ts", 1, "Total Station Two"},
        {false, "ts", 0, nullptr}, // not built: nothing to highlight
    };
    for (const Case& c : cases)
    {
        // TS2 stays active in every case; with TS1 off, the "Total Station Two" group stands in a
        // different place, and the match is by name.
        SetActive(true, true, c.ts1, true);
        // Each case docks a fresh pane, so no highlight carries over from the case before.
        CTemplatePositioningPane& pane = Dock();
        const std::string update = c.update;
        if (update == "gps")
            pane.UpdateGps(c.index);
        else if (update == "mru")
            pane.UpdateMru(c.index);
        else
            pane.UpdateTotalStation(c.index);
        Names highlighted;
        CMyMFCPropertyGridCtrl& grid = pane.GetPropertyGrid();
        for (int i = 0; i < grid.GetPropertyCount(); ++i)
            if (auto* group = dynamic_cast<CMFCGroupPropertyGridProperty*>(grid.GetProperty(i)); group && group->IsHighlighted())
                highlighted.push_back(Text(group->GetName()));
        EXPECT_EQ(highlighted, c.group ? Names{c.group} : Names{}) << update << " " << c.index << " TS1 " << c.ts1;
    }
}

TEST_F(TemplatePaneFixture, ComparisonRowsGiveRangeAndBearingFromThePrimarySource)
{
    CTemplatePositioningPane& pane = Dock();
    pane.UpdateQC();
    const std::vector<CMFCPropertyGridDualDisplay*>& rows = pane.GetComparisonRows();
    ASSERT_EQ(rows.size(), 4u);
    // GPS1 at (1000, 2000) is the primary. GPS2 at (1000, 2010) lies 10 m north (0°), TS1 10 m
    // east (90°), TS2 10 m south (180°) and the pair 10 m west (270°). The pair's row is labelled
    // TS1 and compared with TS2.
    const char* const expected[4][2] = {{"GPS2|10.00m", "GYRO |   0.00\xB0"},
                                        {"TS1|10.00m", "GYRO |  90.00\xB0"},
                                        {"TS2|10.00m", "GYRO | 180.00\xB0"},
                                        {"TS1|10.00m", "TS2 | 270.00\xB0"}};
    for (size_t i = 0; i < rows.size(); ++i)
    {
        EXPECT_EQ(Text(rows[i]->GetPartName(1)) + "|" + Text(rows[i]->GetPartName(2)), expected[i][0]) << i;
        EXPECT_EQ(Shown(rows[i]), expected[i][1]) << i;
    }
    EXPECT_EQ(Shown(DualRow(pane.GetCrpGroup(), 2)), "    1000.000E |     2000.000N");

    // A source whose CRP is no number gives no range or bearing; the primary's own gives none at all.
    tpl.m_Positions[2] = tagXY{NAN, 2000.0};
    pane.UpdateQC();
    EXPECT_EQ(Text(rows[1]->GetPartName(2)), "");
    EXPECT_EQ(Shown(rows[1]), "GYRO | ");
    // An infinite CRP on the primary blanks its own easting and every comparison's range.
    tpl.m_Positions[0] = tagXY{INFINITY, 2000.0};
    pane.UpdateQC();
    EXPECT_EQ(Shown(DualRow(pane.GetCrpGroup(), 2)), " |     2000.000N");
    for (CMFCPropertyGridDualDisplay* row : rows)
        EXPECT_EQ(Text(row->GetPartName(2)), "") << Text(row->GetPartName(1));
}

TEST_F(TemplatePaneFixture, ThePairAsPrimaryKeepsItsRowAsBuilt)
{
    tpl.m_PrimaryGps = CTemplatePositioningPane::CRP_TS_PAIR;
    CTemplatePositioningPane& pane = Dock();
    const std::vector<CMFCPropertyGridDualDisplay*>& rows = pane.GetComparisonRows();
    // With the pair as primary, all five sources are compared, the pair included.
    ASSERT_EQ(pane.GetComparisonSources(), (std::vector<int>{0, 1, 2, 3, 4}));
    CMFCPropertyGridDualDisplay* pair = rows.back();
    const std::string builtName = Text(pair->GetPartName(1)) + "|" + Text(pair->GetPartName(2));
    const std::string builtValues = Shown(pair);
    // The pair compared with itself shows 0 m and 0° when built.
    EXPECT_EQ(builtName, "TS1|0.00m");
    EXPECT_EQ(builtValues, "TS2 |   0.00\xB0");

    // Both the pair and GPS1 move, to 10 m apart. The pair's row keeps its built text, while
    // GPS1's row measures from the pair's new CRP: 2015 - 2005 gives 10.00m.
    tpl.m_Positions[4] = tagXY{995.0, 2005.0};
    tpl.m_Positions[0] = tagXY{995.0, 2015.0};
    pane.UpdateQC();
    EXPECT_EQ(Text(pair->GetPartName(1)) + "|" + Text(pair->GetPartName(2)), builtName);
    EXPECT_EQ(Shown(pair), builtValues);
    EXPECT_EQ(Text(rows[0]->GetPartName(2)), "10.00m"); // the others follow the pair's new CRP
}

TEST_F(TemplatePaneFixture, HeadingDifferencesTakeTheShortWayAcrossNorth)
{
    struct Case
    {
        double gps, ts, primaryMru, mruOne, mruTwo;
        const char *gpsRow, *tsRow, *mruDiff;
    };
    // Each difference is the reading minus the primary MRU heading, wrapped into ±180°. For
    // example, 359 - 1 = 358 shows -2.00, and 1 - 359 shows +2.00. The MRU row is MRU Two minus
    // MRU One, so 2 - 359 shows +3.0.
    const Case cases[] = {
        {359.0, 1.0, 1.0, 1.0, 359.0, "359.00\xB0T |   -2.00\xB0", "  1.00\xB0T |   +0.00\xB0", "  -2.0\xB0"},
        {1.0, 358.5, 359.0, 359.0, 2.0, "  1.00\xB0T |   +2.00\xB0", "358.50\xB0T |   -0.50\xB0", "  +3.0\xB0"},
        {90.0, 180.0, 100.0, 100.0, 100.0, " 90.00\xB0T |  -10.00\xB0", "180.00\xB0T |  +80.00\xB0", "  +0.0\xB0"},
    };
    CTemplatePositioningPane& pane = Dock();
    CMFCPropertyGridProperty* headings = pane.GetHeadingGroup();
    for (const Case& c : cases)
    {
        tpl.m_GpsHeading = c.gps;
        tpl.m_TotalStationHeading = c.ts;
        tpl.m_PrimaryMru = 0;
        mrus[0]->m_Heading = c.mruOne;
        mrus[1]->m_Heading = c.mruTwo;
        // The primary MRU is index 0, so the primaryMru column must equal mruOne for the expected
        // strings to hold.
        ASSERT_EQ(c.primaryMru, c.mruOne);
        tpl.m_BaselineMeasured = 10.0;
        tpl.m_BaselineObserved = 10.0126;
        tpl.m_BaselineDifference = 0.0126;
        // A single MRU update refreshes the heading rows and the MRU comparison that are checked
        // next.
        pane.UpdateMru(1);
        EXPECT_EQ(Shown(DualRow(headings, 0)), c.gpsRow) << c.gps;
        EXPECT_EQ(Shown(DualRow(headings, 1)), c.tsRow) << c.ts;
        EXPECT_EQ(Text(pane.GetPropertyGrid().GetShownValue(Group(pane, "MRU / GYRO Comparison")->GetSubItem(0))),
                  c.mruDiff);
        // Row 5 of the heading group is the baseline difference, 0.0126 shown to three places.
        EXPECT_EQ(Text(pane.GetPropertyGrid().GetShownValue(headings->GetSubItem(5))), "   0.013m");
    }
}

TEST_F(TemplatePaneFixture, ShortListsAndMissingObservationsBuildOnlyWhatExists)
{
    struct Case
    {
        int receivers, mrus, lasers, primaryMru;
        Names groups;
    };
    // Primary MRU values of 5 and -1 lie outside every list, and GPS2 is the primary even when it
    // is absent. The empty case keeps only the four comparison groups.
    const Case cases[] = {
        {1, 1, 1, 1,
         {"TGPS 1", "Comparison GPS1/GPS2", "Gyro / MRU One", "MRU / GYRO Comparison", "Total Station One", "CRP Comparision",
          "Heading Comparision"}},
        {0, 0, 0, 5, {"Comparison GPS1/GPS2", "MRU / GYRO Comparison", "CRP Comparision", "Heading Comparision"}},
        {3, 2, 2, -1,
         {"TGPS 1", "TGPS 2", "TGPS 3", "Comparison GPS1/GPS2", "Gyro / MRU One", "Gyro / MRU Two", "MRU / GYRO Comparison",
          "Total Station One", "Total Station Two", "CRP Comparision", "Heading Comparision"}},
    };
    CLaser silent; // a station that has observed nothing yet
    silent.m_Active = 1;
    for (const Case& c : cases)
    {
        CArray<CGps*, CGps*> someReceivers;
        CArray<CMru*, CMru*> someMrus;
        CArray<CLaser*, CLaser*> someLasers;
        for (int i = 0; i < c.receivers; ++i)
            someReceivers.Add(receivers[i]);
        for (int i = 0; i < c.mrus; ++i)
            someMrus.Add(mrus[i]);
        for (int i = 0; i < c.lasers; ++i)
            someLasers.Add(i == 1 ? &silent : lasers[i]);
        tpl.m_PrimaryGps = 1;
        tpl.m_PrimaryMru = c.primaryMru;
        HideEarlierPanes();
        panes.emplace_back();
        CTemplatePositioningPane& pane = panes.back();
        // ASSERT is used here because this test docks directly rather than through Dock.
        ASSERT_TRUE(host.Dock(pane, nextId++, &tpl, &someReceivers, &someMrus, nullptr, &someLasers));
        const std::string when = std::to_string(c.receivers) + " receivers";
        EXPECT_EQ(GridGroupNames(pane.GetPropertyGrid()), c.groups) << when;
        // Indexes from -1 to 3 reach below zero and past the end of every list, and none of the
        // calls may throw.
        EXPECT_NO_THROW({
            for (int i = -1; i <= 3; ++i)
            {
                pane.UpdateGps(i);
                pane.UpdateMru(i);
                pane.UpdateTotalStation(i);
            }
            pane.UpdatePrimaryMru();
            pane.UpdateCrp();
            pane.UpdateQC();
        }) << when;
        // Only the MRUs that exist are offered.
        EXPECT_EQ(GridItemOptions(pane.GetCrpGroup()->GetSubItem(1)).size(), static_cast<size_t>(c.mrus)) << when;
        // The second station's group exists only in the case that has two stations; with no
        // observation, both parts of its row are empty.
        if (CMFCPropertyGridProperty* two = pane.GetTotalStationGroup(1))
        {
            EXPECT_EQ(Shown(DualRow(two, 0)), " | ") << when;
        }
    }
}

TEST_F(TemplatePaneFixture, DockedInTheHostItShowsItsGrid)
{
    CTemplatePositioningPane& pane = Dock();
    pane.UpdateGps(0);
    pane.UpdateTotalStation(0);
    // Both the object and its static class information must report this class.
    EXPECT_TRUE(pane.IsKindOf(RUNTIME_CLASS(CTemplatePositioningPane)));
    EXPECT_STREQ(CTemplatePositioningPane::GetThisClass()->m_lpszClassName, "CTemplatePositioningPane");
    FrameProbe::ExpectFrameAsUserSeesIt(&host, {{"Template Positioning", &pane}});
}
} // namespace
