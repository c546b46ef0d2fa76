// The barge pane's items with the records and files they change and what the owner hears; the
// cable weight pane with its list, menus and dialogs answered through the modal hook; the
// setup dialog's rules and the calculator's file and results; pictures of both panes.
#include "zuduzuro/ui/AnchorPane.h"
#include "zuduzuro/ui/BargePane.h"
#include "zuduzuro/ui/CableResources.h"
#include "zuduzuro/ui/CableWeightCalculatorDlg.h"
#include "zuduzuro/ui/CableWeightPane.h"
#include "zuduzuro/ui/CableWeightProperty.h"
#include "zuduzuro/ui/CableWeightSetupDlg.h"

#include "zuduzuro/Anchor.h"
#include "zuduzuro/BargeData.h"
#include "zuduzuro/CableWeight.h"

#include "foundation/ConfigFile.h"
#include "outside/panes/units/MetricProperty.h"
#include "platform/core/Path.h"
#include "platform/core/WinApp.h"
#include "platform/ui/ModalHook.h"
#include "testsupport/EventPump.h"
#include "testsupport/FrameProbe.h"
#include "testsupport/PaneProbes.h"
#include "testsupport/RecordingOwner.h"
#include "testsupport/UserInput.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#ifndef SUITE_VISUAL_DIR
#define SUITE_VISUAL_DIR "visual/zuduzuro"
#endif

namespace
{
using PaneMessages = std::vector<POSTED_MESSAGE>;
const POSTED_MESSAGE kFairlead{"UM_FAIRLEAD_UPDATE", 0, 0};
const POSTED_MESSAGE kPaneUpdate{"UM_UPDATE_ZUDUZURO_DATA", 0, 0};
const POSTED_MESSAGE kWeights{"UM_UPDATE_CABLE_WEIGHTS", 0, 0};

QByteArray SettingsBytes(const char* name)
{
    CConfigFile file;
    QFile read(LinuxPathFromWindows(file.GetSettingsFileName(name)));
    return read.open(QIODevice::ReadOnly) ? read.readAll() : QByteArray();
}

CableWeightDef AirType(const char* name, int diameter, double weightInAir)
{
    CableWeightDef row;
    row.Name = name;
    row.nDiameter = diameter;
    row.nWeightInWater = 0;
    row.WeightInAir = weightInAir;
    row.WeightInWater = 0.0;
    return row;
}

CableWeightDef WaterType(const char* name, double weightInWater)
{
    CableWeightDef row = AirType(name, 0, 0.0);
    row.nWeightInWater = 1;
    row.WeightInWater = weightInWater;
    return row;
}

struct PanesFixture : ::testing::Test
{
    CWinApp app{"BargeAndCablePanesTest"};
    CRecordingOwner owner;
    CCableWeight table;
    CAnchor anchor;
    CBargeData barge;

    void SetUp() override
    {
        ASSERT_TRUE(owner.CreateOwner(480, 700));
        anchor.m_FileName = "ANCHOR";
        anchor.m_Use = true;
        anchor.m_Status = ANCHOR_ON_BOTTOM;
    }
    std::vector<std::string> Rows(CListCtrl& list)
    {
        std::vector<std::string> rows;
        for (const auto& cells : TableCells(list))
        {
            std::string row;
            for (const auto& cell : cells)
                row += cell + "|";
            rows.push_back(row);
        }
        return rows;
    }
};

struct BargePaneFixture : PanesFixture
{
    CBargePane pane;
    void Start()
    {
        pane.SetData(&barge, &anchor);
        ASSERT_TRUE(pane.Create(&owner, 33137, "Barge"));
        pane.ShowPane(TRUE, FALSE, FALSE);
        owner.Clear();
    }
    PaneMessages Type(DWORD_PTR id, const char* text)
    {
        owner.Clear();
        EXPECT_TRUE(EditGridItem(pane.GetPropertyGrid(), id, text)) << "item " << id << " refused " << text;
        return owner.Messages();
    }
    double Shown(DWORD_PTR group, int sub, int subSub = -1)
    {
        CMFCPropertyGridProperty* prop = pane.GetPropertyGrid().GetProperty(static_cast<int>(group))->GetSubItem(sub);
        if (subSub >= 0)
            prop = prop->GetSubItem(subSub);
        return prop->GetValue().dblVal;
    }
};

struct CablePaneFixture : PanesFixture
{
    CCableWeightPane pane;
    void SetUp() override
    {
        PanesFixture::SetUp();
        table.m_Temperature = 10.0;
        table.m_Salinity = 35.0;
        table.Add(AirType("Wire 52mm", 52, 12.0));   // 2
        table.Add(AirType("Chain 76mm", 76, 120.0)); // 3
        table.Add(WaterType("Rope", 1.5));           // 4
    }
    void Start()
    {
        pane.SetData(&anchor, &table);
        ASSERT_TRUE(pane.Create(&owner, 33087, "Cable Weight Setup"));
        pane.ShowPane(TRUE, FALSE, FALSE);
        owner.Clear();
    }
    // The setup dialog answered with a name, mode, diameter and weight, then OK.
    static void AnswerSetup(const char* name, int mode, int diameter, double weight)
    {
        ModalHook::AnswerDialogOf<CCableWeightSetupDlg>([=](CCableWeightSetupDlg* dlg) {
            dlg->SetDlgItemText(IDC_CABLE_NAME, name);
            dlg->GetModeCombo().SetCurSel(mode);
            dlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_CABLE_INPUT_MODE, CBN_SELCHANGE),
                             reinterpret_cast<LPARAM>(dlg->GetModeCombo().GetSafeHwnd()));
            dlg->GetDiameterEdit().SetValue(diameter);
            (mode == 0 ? dlg->GetWeightInAirEdit() : dlg->GetWeightInWaterEdit()).SetValue(weight);
            dlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
            return IDCANCEL;
        });
    }
    PaneMessages Command(int command, int row)
    {
        owner.Clear();
        pane.GetList().RunCommand(command, row);
        return owner.Messages();
    }
};
} // namespace

TEST_F(BargePaneFixture, EveryItemReachesTheBargeOrTheAnchorAndTheOwner)
{
    Start();
    // Heading 90, antenna 2 m to starboard of the CRP at (1000, 5000): the CRP 2 m north.
    EXPECT_EQ(Type(1, "1000"), PaneMessages{kFairlead});
    EXPECT_EQ(Type(2, "5000"), PaneMessages{kFairlead});
    EXPECT_EQ(Type(3, "2"), PaneMessages{kFairlead});
    EXPECT_EQ(Type(5, "90"), PaneMessages{kFairlead});
    EXPECT_NEAR(barge.m_Heading, 90.0, 1e-9);
    EXPECT_NEAR(Shown(3, 0), 1000.0, 1e-6);
    EXPECT_NEAR(Shown(3, 1), 5002.0, 1e-6);
    CBargeData reloaded;
    EXPECT_NEAR(reloaded.m_Easting, 1000.0, 1e-9);
    EXPECT_NEAR(reloaded.m_OffsetX, 2.0, 1e-9);

    // The fairlead 10 m forward: with heading 90, 10 m east of the CRP.
    EXPECT_EQ(Type(10, "10"), PaneMessages{kFairlead});
    EXPECT_NEAR(anchor.m_FairleadEasting, 1010.0, 1e-6);
    EXPECT_NEAR(Shown(5, 2, 0), 1010.0, 1e-6);
    EXPECT_EQ(Type(8, "Port Bow"), PaneMessages{kFairlead});
    EXPECT_STREQ(anchor.m_Name, "Port Bow");
    anchor.m_WaterlineToZero = 1.5;
    Type(11, "4");
    EXPECT_DOUBLE_EQ(anchor.m_FairleadLevel, 5.5);

    // Draft and water line: saved and announced, the CRP not moved.
    barge.m_CrpEasting = 12345.0;
    EXPECT_EQ(Type(6, "3.5"), PaneMessages{kFairlead});
    EXPECT_EQ(Type(7, "0.8"), PaneMessages{kFairlead});
    EXPECT_DOUBLE_EQ(barge.m_CrpEasting, 12345.0);
    EXPECT_DOUBLE_EQ(CBargeData().m_Draft, 3.5);
    EXPECT_NE(SettingsBytes("Barge").indexOf("0.800"), -1);

    // Depth and tension recompute; a tension marks the position current.
    EXPECT_EQ(Type(12, "42"), PaneMessages{kPaneUpdate});
    EXPECT_DOUBLE_EQ(anchor.m_WaterDepth, 42.0);
    anchor.m_PositionCurrent = false;
    EXPECT_EQ(Type(13, "25"), PaneMessages{kPaneUpdate});
    EXPECT_DOUBLE_EQ(anchor.m_Tension, 25.0);
    EXPECT_TRUE(anchor.m_PositionCurrent);
    anchor.ComputeZuduzuro();
    EXPECT_STRNE(anchor.m_StatusText, "Timeout");
    CAnchor again;
    again.LoadAtStart(table);
    EXPECT_DOUBLE_EQ(again.m_Tension, 25.0);
    EXPECT_DOUBLE_EQ(again.m_FairleadY, 10.0);

    // Read-only items take nothing; text that is no number changes nothing.
    EXPECT_FALSE(EditGridItem(pane.GetPropertyGrid(), 0, "1"));
    owner.Clear();
    EXPECT_FALSE(EditGridItem(pane.GetPropertyGrid(), 3, "east"));
    EXPECT_DOUBLE_EQ(barge.m_OffsetX, 2.0);
    EXPECT_TRUE(owner.Messages().empty());
}

// A heading typed with one slip, "04500" for 045 00: it is refused with a message naming
// what was typed, and the barge, its file and its fairlead stay where they were, nothing
// announced, rather than turning to 180. A heading a turn over (370) is still the one meant.
TEST_F(BargePaneFixture, AHeadingMoreThanATurnOutIsRefusedAndTheBargeStays)
{
    anchor.m_FairleadY = 10.0; // forward of the CRP: the fairlead turns with the heading
    Start();
    CMFCPropertyGridCtrl& grid = pane.GetPropertyGrid();
    ASSERT_TRUE(UserInput::EditGridRow(grid, "Grid Heading/Grid Heading", "45"));
    PumpFor(20);
    ASSERT_NEAR(barge.m_Heading, 45.0, 1e-9);
    CMFCPropertyGridProperty* item = FindGridItem(grid, 5);
    const CString shownBefore = grid.GetShownValue(item);
    const QByteArray fileBefore = SettingsBytes("Barge");
    const double fairleadEasting = anchor.m_FairleadEasting;
    const double fairleadNorthing = anchor.m_FairleadNorthing;

    owner.Clear();
    ModalHook::AnswerMessageBox(IDOK);
    const size_t shownBoxes = ModalHook::Shown().size();
    ASSERT_TRUE(UserInput::EditGridRow(grid, "Grid Heading/Grid Heading", "04500"));
    PumpFor(20);
    EXPECT_NEAR(barge.m_Heading, 45.0, 1e-9);
    EXPECT_STREQ(grid.GetShownValue(item), shownBefore);
    EXPECT_EQ(SettingsBytes("Barge"), fileBefore);
    EXPECT_EQ(anchor.m_FairleadEasting, fairleadEasting);
    EXPECT_EQ(anchor.m_FairleadNorthing, fairleadNorthing);
    EXPECT_TRUE(owner.Messages().empty());
    ASSERT_EQ(ModalHook::Shown().size(), shownBoxes + 1);
    EXPECT_EQ(ModalHook::Shown().back().kind, MODAL_RECORD::MessageBox);
    EXPECT_NE(ModalHook::Shown().back().text.Find("\"04500\""), -1)
        << ModalHook::Shown().back().text.GetString();
    EXPECT_NE(item->GetDescription().Find("\"04500\" was refused"), -1) << item->GetDescription().GetString();

    EXPECT_TRUE(UserInput::EditGridRow(grid, "Grid Heading/Grid Heading", "370"));
    PumpFor(20);
    EXPECT_NEAR(barge.m_Heading, 10.0, 1e-9);
    EXPECT_EQ(owner.Messages(), PaneMessages{kFairlead});
    EXPECT_NE(anchor.m_FairleadEasting, fairleadEasting);
}

TEST_F(BargePaneFixture, FrameWritesDepthAndTension)
{
    Start();
    anchor.m_WaterDepth = 37.25;
    anchor.m_Tension = 12.5;
    pane.UpdateAnchorValues();
    EXPECT_DOUBLE_EQ(Shown(6, 0), 37.25);
    EXPECT_DOUBLE_EQ(Shown(7, 0), 12.5);
    EXPECT_STREQ(pane.GetPropertyGrid().GetShownValue(FindGridItem(pane.GetPropertyGrid(), 12)), "  37.250m");
    FrameProbe::ExpectFrameAsUserSeesIt(&owner, {{"Barge", &pane}}, {},
                                        QString(SUITE_VISUAL_DIR) + "/barge_pane.png");
}

TEST_F(CablePaneFixture, ListShowsEveryTypeInItsMode)
{
    Start();
    const auto rows = Rows(pane.GetList());
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(TableHeadings(pane.GetList()),
              (std::vector<std::string>{"Cable Type", "Mode", "Diameter (mm)", "Weight In Air", "Weight In Water"}));
    char expected[128];
    std::snprintf(expected, sizeof expected, "Wire 52mm|AIR|52|12.00|%.2f|",
                  WeightInSeawater(52, 12.0, 10.0, 35.0));
    EXPECT_EQ(rows[2], expected);
    EXPECT_EQ(rows[4], "Rope|WATER|||1.50|");
}

TEST_F(CablePaneFixture, MenusOfferWhatTheRowAllows)
{
    Start();
    NMITEMACTIVATE click{};
    auto rightClick = [&](int row) {
        click.iItem = row;
        const size_t before = ModalHook::Shown().size();
        ModalHook::AnswerMenu(0);
        AfxNotifyParent(pane.GetList().GetSafeHwnd(), NM_RCLICK, &click.hdr);
        if (ModalHook::Shown().size() == before)
            return std::string("(no menu)");
        return std::string(ModalHook::Shown().back().text);
    };
    EXPECT_EQ(rightClick(0), "(no menu)");
    EXPECT_EQ(rightClick(1), "(no menu)");
    ModalHook::Reset();
    const std::string onRow = rightClick(3);
    for (const char* item : {"Edit", "Delete", "Insert", "New"})
        EXPECT_NE(onRow.find(item), std::string::npos) << item;
    const std::string empty = rightClick(-1);
    EXPECT_EQ(empty.find("Edit"), std::string::npos);
    EXPECT_NE(empty.find("New"), std::string::npos);

    // Double-clicking a built-in row does nothing.
    click.iItem = 1;
    owner.Clear();
    AfxNotifyParent(pane.GetList().GetSafeHwnd(), NM_DBLCLK, &click.hdr);
    EXPECT_TRUE(owner.Messages().empty());
}

TEST_F(CablePaneFixture, EditInsertNewAndDeleteKeepTheAnchorOnItsRows)
{
    anchor.m_Cable.nUpperCableType = 3;
    anchor.m_Cable.nLowerCableType = 4;
    anchor.m_Buoys[1].Cable.nLowerCableType = 3;
    Start();

    AnswerSetup("Wire 64mm", 0, 64, 18.0);
    EXPECT_EQ(Command(CABLE_EDIT, 2), PaneMessages{kWeights});
    EXPECT_STREQ(table[2].Name, "Wire 64mm");
    EXPECT_NEAR(table[2].WeightInWater, WeightInSeawater(64, 18.0, 10.0, 35.0), 1e-9);

    // Insert at row 3: the anchor's types from 3 on move down with their rows.
    AnswerSetup("Spliced", 1, 0, 5.0);
    EXPECT_EQ(Command(CABLE_INSERT, 3), PaneMessages{kWeights});
    EXPECT_STREQ(table[3].Name, "Spliced");
    EXPECT_EQ(anchor.m_Cable.nUpperCableType, 4);
    EXPECT_EQ(anchor.m_Cable.nLowerCableType, 5);
    EXPECT_DOUBLE_EQ(anchor.m_Cable.UpperWeight, table[4].WeightInWater) << "the anchor has the table's weights";

    AnswerSetup("Polyester", 1, 0, 0.8);
    EXPECT_EQ(Command(CABLE_NEW, -1), PaneMessages{kWeights});
    EXPECT_STREQ(table[table.GetSize() - 1].Name, "Polyester");

    // Deleting a used type asks first, naming its sections; No leaves everything.
    ModalHook::AnswerMessageBox(IDNO);
    EXPECT_TRUE(Command(CABLE_DELETE, 4).empty());
    EXPECT_NE(std::string(ModalHook::Shown().back().text).find("Upper Section, Buoy 2 Lower"), std::string::npos);
    EXPECT_STREQ(table[4].Name, "Chain 76mm");
    EXPECT_EQ(anchor.m_Cable.nUpperCableType, 4);
    // Yes: its users take the row above, those below move up with their rows.
    ModalHook::AnswerMessageBox(IDYES);
    EXPECT_EQ(Command(CABLE_DELETE, 4), PaneMessages{kWeights});
    EXPECT_EQ(anchor.m_Cable.nUpperCableType, 3);
    EXPECT_EQ(anchor.m_Cable.nLowerCableType, 4);
    EXPECT_STREQ(table[4].Name, "Rope");
    EXPECT_EQ(Rows(pane.GetList()).size(), static_cast<size_t>(table.GetSize()));

    // The Delete key, pressed after a click on the row, on a type nobody uses; on a built-in
    // row nothing.
    CCableWeight reloaded;
    EXPECT_EQ(reloaded.GetSize(), table.GetSize()) << "every change is saved";
    UserInput::ClickCell(pane.GetList(), static_cast<int>(table.GetSize() - 1), 0);
    owner.Clear();
    UserInput::Key(Qt::Key_Delete);
    EXPECT_EQ(owner.Messages(), PaneMessages{kWeights});
    const INT_PTR count = table.GetSize();
    UserInput::ClickCell(pane.GetList(), 1, 0);
    UserInput::Key(Qt::Key_Delete);
    EXPECT_EQ(table.GetSize(), count);
}

TEST_F(CablePaneFixture, SeaWaterReachesTheAnchorAndItsPaneOnce)
{
    anchor.m_Cable.nLowerCableType = 2;
    anchor.m_Cable.nUpperCableType = 4;
    anchor.UpdateCableWeights(table);
    Start();
    CAnchorPane anchorPane;
    anchorPane.SetData(&anchor, &table);
    ASSERT_TRUE(anchorPane.Create(&owner, 33136, "Anchor"));
    owner.Clear();

    ASSERT_TRUE(EditGridItem(pane.GetPropertyGrid(), 3, "5"));
    EXPECT_EQ(owner.Messages(), PaneMessages{kWeights});
    const double wire = WeightInSeawater(52, 12.0, 10.0, 5.0);
    EXPECT_NEAR(table[2].WeightInWater, wire, 1e-9);
    EXPECT_NEAR(anchor.m_Cable.LowerWeight, wire, 1e-9);
    EXPECT_DOUBLE_EQ(table[4].WeightInWater, 1.5) << "a type entered in water keeps its weight";
    EXPECT_DOUBLE_EQ(CCableWeight().m_Salinity, 5.0);

    // What the frame does on the message: the anchor pane's choices show the new weight.
    anchorPane.UpdateCableWeights();
    auto* lower = dynamic_cast<CMFCPropertyGridCableWeightProperty*>(FindGridItem(anchorPane.GetPropertyGrid(), 11));
    ASSERT_NE(lower, nullptr);
    CString option;
    option.Format("Wire 52mm (%.2lfkg/m)", wire);
    EXPECT_STREQ(lower->GetOption(2), option);

    ASSERT_TRUE(EditGridItem(pane.GetPropertyGrid(), 2, "20"));
    EXPECT_NEAR(anchor.m_Cable.LowerWeight, WeightInSeawater(52, 12.0, 20.0, 5.0), 1e-9);
    FrameProbe::ExpectFrameAsUserSeesIt(&owner, {{"Cable Weight Setup", &pane}}, {},
                                        QString(SUITE_VISUAL_DIR) + "/cable_weight_pane.png");
}

TEST_F(CablePaneFixture, SetupDialogRules)
{
    table.m_Temperature = 0.0;
    // What the next start would refuse as no anchor cable is refused here, while it can be mended.
    CString floats;
    floats.Format(
        "No anchor cable can be this type: its weight in water of %g kg/m is not from 0 to 2000 kg/m.",
        WeightInSeawater(200, 1.0, 0.0, 35.0));
    const struct
    {
        const char* name;
        int mode;
        int diameter;
        double weight;
        const char* message; // null: accepted
    } cases[] = {
        {"", 0, 0, 10.0, "Diameter is Zero"},
        {"", 0, 50, 10.0, "Give a name to the cable"},
        {"Rope", 1, 0, 2.0, nullptr},
        {"Wire", 0, 50, -1.0, "The weight in air must be a number of 0 or more"},
        {"Wire", 0, 50, 10.0, nullptr},
        {"Buoyant", 1, 0, -1.0,
         "No anchor cable can be this type: its weight in water of -1 kg/m is not from 0 to "
         "2000 kg/m."},
        {"Huge", 0, 5000, 10.0,
         "No anchor cable can be this type: its diameter of 5000 mm is above 1000 mm."},
        {"Floats", 0, 200, 1.0, floats},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CableWeightDef type = AirType("", 0, 0.0);
        std::string shown;
        ModalHook::AnswerDialogOf<CCableWeightSetupDlg>([&](CCableWeightSetupDlg* dlg) {
            dlg->SetDlgItemText(IDC_CABLE_NAME, c.name);
            dlg->GetModeCombo().SetCurSel(c.mode);
            dlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_CABLE_INPUT_MODE, CBN_SELCHANGE),
                             reinterpret_cast<LPARAM>(dlg->GetModeCombo().GetSafeHwnd()));
            if (c.mode == 1)
            {
                CString text;
                dlg->GetDiameterEdit().GetWindowText(text);
                EXPECT_STREQ(text, "n/a");
                EXPECT_TRUE(dlg->GetDiameterEdit().IsReadOnly());
                EXPECT_FALSE(dlg->GetWeightInWaterEdit().IsReadOnly());
            }
            dlg->GetDiameterEdit().SetValue(c.diameter);
            (c.mode == 0 ? dlg->GetWeightInAirEdit() : dlg->GetWeightInWaterEdit()).SetValue(c.weight);
            if (c.mode == 0)
            {
                // Leaving the weight works the weight in water out again.
                dlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_CABLE_WEIGHT_IN_AIR, EN_KILLFOCUS), 0);
                EXPECT_NEAR(dlg->GetWeightInWaterEdit().GetValue(), WeightInSeawater(c.diameter, c.weight, 0.0, 35.0),
                            0.01);
            }
            if (c.message == nullptr && c.mode == 0)
            {
                QDir().mkpath(SUITE_VISUAL_DIR);
                FrameProbe::GrabWindow(dlg).save(QString(SUITE_VISUAL_DIR) + "/cable_setup_dialog.png");
            }
            if (c.message != nullptr)
                ModalHook::AnswerMessageBox(IDOK);
            dlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
            if (c.message != nullptr)
                shown = ModalHook::Shown().back().text;
            return IDCANCEL;
        });
        CCableWeightSetupDlg dialog(&type, &table);
        const INT_PTR result = dialog.DoModal();
        if (c.message == nullptr)
        {
            EXPECT_EQ(result, IDOK);
            EXPECT_STREQ(type.Name, c.name);
        }
        else
        {
            EXPECT_EQ(result, IDCANCEL) << "the dialog stays open";
            EXPECT_EQ(shown, c.message);
            EXPECT_STREQ(type.Name, "");
        }
    }
}

// A name beginning with '[' or holding '=' once lost its row and every row after it at the next
// start. Typed into the setup dialog, it now comes back with the rows after it.
// Sea water the density formula does not know (-2 to 40 °C, salinity 0 to 42) is refused where
// the user types it, with a message that names the range, and the value before it stays, in the
// file too: a temperature of 110 °C would weigh every cable in a water that does not exist.
TEST_F(CablePaneFixture, SeaWaterTheDensityFormulaDoesNotKnowIsRefused)
{
    struct Case
    {
        UINT id;
        const char* typed;
        const char* message; // a part of the message; null: taken
    };
    const Case cases[] = {
        {IDC_CALC_TEMPERATURE, "110",
         "A sea temperature of 110 \xB0"
         "C is outside -2 to 40 \xB0"
         "C"},
        {IDC_CALC_TEMPERATURE, "-2.5",
         "A sea temperature of -2.5 \xB0"
         "C is outside -2 to 40 \xB0"
         "C"},
        {IDC_CALC_TEMPERATURE, "40.001",
         "outside -2 to 40 \xB0"
         "C"},
        {IDC_CALC_TEMPERATURE, "40", nullptr},
        {IDC_CALC_TEMPERATURE, "-2", nullptr},
        {IDC_CALC_SALINITY, "35000", "A salinity of 35000 is outside 0 to 42"},
        {IDC_CALC_SALINITY, "-1", "A salinity of -1 is outside 0 to 42"},
        {IDC_CALC_SALINITY, "42", nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.typed);
        CCableWeightCalculatorDlg before;
        const double keptTemperature = before.m_Temperature, keptSalinity = before.m_Salinity;
        CString density, densityBefore, shown;
        ModalHook::Reset();
        ModalHook::AnswerDialogOf<CCableWeightCalculatorDlg>([&](CCableWeightCalculatorDlg* dlg) {
            dlg->GetDlgItemText(IDC_CALC_SEA_DENSITY, densityBefore);
            if (c.message != nullptr)
                ModalHook::AnswerMessageBox(IDOK);
            CWnd* edit = dlg->GetDlgItem(c.id);
            CRect area;
            edit->GetClientRect(&area);
            UserInput::ClickClient(edit, area.Width() / 2, area.Height() / 2);
            UserInput::Key(Qt::Key_A, Qt::ControlModifier);
            UserInput::Type(c.typed, false);
            UserInput::Key(Qt::Key_Tab);
            PumpFor(20);
            dlg->GetDlgItemText(IDC_CALC_SEA_DENSITY, density);
            edit->GetWindowText(shown);
            return IDOK;
        });
        CCableWeightCalculatorDlg dialog;
        ASSERT_EQ(dialog.DoModal(), IDOK);
        std::vector<std::string> messages;
        for (const MODAL_RECORD& r : ModalHook::Shown())
            if (r.kind == MODAL_RECORD::MessageBox)
                messages.push_back(std::string(r.text));
        if (c.message == nullptr)
        {
            EXPECT_TRUE(messages.empty()) << messages.front();
            const double taken = std::atof(c.typed);
            EXPECT_DOUBLE_EQ(c.id == IDC_CALC_TEMPERATURE ? dialog.m_Temperature : dialog.m_Salinity, taken);
            CCableWeightCalculatorDlg reread;
            EXPECT_DOUBLE_EQ(c.id == IDC_CALC_TEMPERATURE ? reread.m_Temperature : reread.m_Salinity, taken);
            continue;
        }
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].find(c.message), std::string::npos) << messages[0];
        EXPECT_NE(messages[0].find("The value has not been changed."), std::string::npos) << messages[0];
        EXPECT_DOUBLE_EQ(dialog.m_Temperature, keptTemperature);
        EXPECT_DOUBLE_EQ(dialog.m_Salinity, keptSalinity);
        EXPECT_EQ(density, densityBefore) << "the results stay those of the water before";
        EXPECT_EQ(std::atof(shown), c.id == IDC_CALC_TEMPERATURE ? keptTemperature : keptSalinity)
            << "the edit shows the value in force again: " << shown.GetString();
        // Leaving the diameter for the refused field saves the file: with the water before.
        const QByteArray file = SettingsBytes("Cable Weight Calculator");
        if (!file.isEmpty())
        {
            EXPECT_NE(file.indexOf("Temperature = " + QByteArray::number(keptTemperature, 'f', 3) + "\r\n"),
                      -1)
                << file.constData();
            EXPECT_NE(file.indexOf("Salinity = " + QByteArray::number(keptSalinity, 'f', 3) + "\r\n"), -1)
                << file.constData();
        }
    }

    // A file that holds such water (written before it was checked) gives the defaults instead.
    ASSERT_TRUE(CConfigFile::WriteSettingsFile("Cable Weight Calculator", [](CConfigFile& file) {
        file.WriteInt("Diameter", 80);
        file.WriteDouble("Weight In Air", 50.0, 3);
        file.WriteDouble("Temperature", 110.0, 3);
        file.WriteDouble("Salinity", 35000.0, 3);
    }));
    CCableWeightCalculatorDlg fromFile;
    EXPECT_EQ(fromFile.m_Diameter, 80);
    EXPECT_DOUBLE_EQ(fromFile.m_Temperature, 0.0);
    EXPECT_DOUBLE_EQ(fromFile.m_Salinity, 10.0);

    // The pane's temperature, which every cable type's weight in water follows, the same.
    Start();
    ModalHook::Reset();
    ModalHook::AnswerMessageBox(IDOK);
    EXPECT_FALSE(EditGridItem(pane.GetPropertyGrid(), 2, "110"));
    ASSERT_FALSE(ModalHook::Shown().empty());
    EXPECT_STREQ(ModalHook::Shown().back().text, "\"110\" is outside -2.00 \xB0"
                                                 "C to 40.00 \xB0"
                                                 "C.\nThe value has not been changed.");
    EXPECT_DOUBLE_EQ(table.m_Temperature, 10.0);
    EXPECT_TRUE(owner.Messages().empty());
    EXPECT_TRUE(EditGridItem(pane.GetPropertyGrid(), 2, "40"));
    EXPECT_DOUBLE_EQ(table.m_Temperature, 40.0);
    EXPECT_DOUBLE_EQ(CCableWeight().m_Temperature, 40.0);
}

TEST_F(CablePaneFixture, NamesTheSettingsFormatReservesComeBack)
{
    Start();
    AnswerSetup("[Spare] = 76mm", 1, 0, 5.0);
    EXPECT_EQ(Command(CABLE_INSERT, 3), PaneMessages{kWeights});
    AnswerSetup("Chain = stud link", 1, 0, 140.0);
    EXPECT_EQ(Command(CABLE_NEW, -1), PaneMessages{kWeights});
    CCableWeight reloaded;
    ASSERT_EQ(reloaded.GetSize(), table.GetSize());
    for (INT_PTR i = 0; i < table.GetSize(); ++i)
    {
        EXPECT_STREQ(reloaded[i].Name, table[i].Name) << i;
        EXPECT_DOUBLE_EQ(reloaded[i].WeightInWater, table[i].WeightInWater) << i;
    }
    EXPECT_STREQ(reloaded[3].Name, "[Spare] = 76mm");
    EXPECT_EQ(reloaded[table.GetSize() - 1].WeightInWater, 140.0);
}

TEST_F(CablePaneFixture, CalculatorKeepsItsFileAndShowsItsResults)
{
    {
        CCableWeightCalculatorDlg defaults;
        EXPECT_EQ(defaults.m_Diameter, 100);
        EXPECT_DOUBLE_EQ(defaults.m_Salinity, 10.0);
    }
    std::string seaDensity, seaWeight, density, freshWeight;
    ModalHook::AnswerDialogOf<CCableWeightCalculatorDlg>([&](CCableWeightCalculatorDlg* dlg) {
        dlg->SetDlgItemText(IDC_CALC_SALINITY, "35");
        dlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_CALC_SALINITY, EN_KILLFOCUS), 0);
        CString text;
        dlg->GetDlgItemText(IDC_CALC_SEA_DENSITY, text);
        seaDensity = text;
        dlg->SetDlgItemText(IDC_CALC_DIAMETER, "0");
        dlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_CALC_DIAMETER, EN_KILLFOCUS), 0);
        dlg->GetDlgItemText(IDC_CALC_CABLE_DENSITY, text);
        density = text;
        dlg->GetDlgItemText(IDC_CALC_SEA_WEIGHT, text);
        seaWeight = text;
        dlg->GetDlgItemText(IDC_CALC_FRESH_WEIGHT, text);
        freshWeight = text;
        QDir().mkpath(SUITE_VISUAL_DIR);
        const QImage picture = FrameProbe::GrabWindow(dlg);
        picture.save(QString(SUITE_VISUAL_DIR) + "/cable_calculator_dialog.png");
        // The results stand on their light yellow.
        CWnd* result = dlg->GetDlgItem(IDC_CALC_SEA_WEIGHT);
        CRect area;
        result->GetWindowRect(&area);
        dlg->ScreenToClient(&area);
        int yellow = 0;
        for (int x = area.left + 2; x < area.right - 2; ++x)
            yellow += picture.pixelColor(x, area.CenterPoint().y) == QColor(0xFF, 0xFF, 0x99) ? 1 : 0;
        EXPECT_GT(yellow, area.Width() / 3);
        return IDOK;
    });
    CCableWeightCalculatorDlg dialog;
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(seaDensity, "1028.106 Kg/m\xB3");
    EXPECT_EQ(density, "0.000 Kg/m\xB3");
    EXPECT_EQ(seaWeight, "100.000 Kg/m");
    EXPECT_EQ(freshWeight, "100.000 Kg/m");
    EXPECT_EQ(SettingsBytes("Cable Weight Calculator"),
              QByteArray("Diameter = 0\r\nWeight In Air = 100.000\r\nTemperature = 0.000\r\nSalinity = 35.000\r\n"));
    // A diameter of 0 or less reads back as 100.
    EXPECT_EQ(CCableWeightCalculatorDlg().m_Diameter, 100);
    EXPECT_DOUBLE_EQ(CCableWeightCalculatorDlg().m_Salinity, 35.0);
}

// The cable weight pane as a user meets a table that lost sea water: the file that lost its
// salinity line, and the file emptied. What was lost shows "Not set" in the pane, in the weight
// in water of the type it weighs and in the anchor's choice of that type, and no cable of the
// type is worked out; the user types it in the pane, which saves it, and the start after takes
// every value without a word.
TEST_F(CablePaneFixture, SeaWaterTheFileLostIsNotSetUntilTypedInThePane)
{
    const QByteArray whole =
        "Temperature = 10.000\r\nSalinity = 35.000\r\n[Name, Diameter, Cable Weight In Air]\r\n"
        "76mm Wire Rope, 76, 0, 24.500\r\n76mm Stud Link Chain, 0, 1, 110.000\r\n";
    // 24.5 kg/m less pi (0.038 m)^2 of sea water of 1026.952 kg/m3, the equation of state's
    // published check value at 10 degrees C and salinity 35.
    const double wireInWater = 24.5 - M_PI * 0.038 * 0.038 * 1026.952;
    const struct
    {
        const char* what;
        QByteArray bytes;
        std::vector<const char*> lost; // in the order the user types them: the grid row and the value
    } cases[] = {
        {"its salinity line lost", QByteArray(whole).remove(whole.indexOf("Salinity"), 19), {"Salinity"}},
        {"emptied", QByteArray(), {"Temperature", "Salinity"}},
    };
    const QString file = LinuxPathFromWindows(CCableWeight::GetSettingsPathName());
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        QFile::remove(file);
        {
            QFile out(file);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(c.bytes);
        }
        CConfigFile::ForgetLostValues();
        CCableWeight lost;
        ASSERT_EQ(lost.GetLoadProblems().GetSize(), 1) << "told once";
        const bool emptied = c.bytes.isEmpty();
        EXPECT_NE(lost.GetLoadProblems()[0].Find(emptied ? " is empty" : "\"Salinity\": no line holds it"),
                  -1)
            << lost.GetLoadProblems()[0].GetString();
        table.RemoveAll();
        table.Append(lost);
        table.m_Temperature = lost.m_Temperature;
        table.m_Salinity = lost.m_Salinity;
        anchor.m_Cable.nLowerCableType = 2;
        anchor.UpdateCableWeights(table);
        if (pane.GetSafeHwnd() == nullptr)
            Start();
        pane.InitPropList();
        pane.GetList().FillList();
        CAnchorPane anchorPane;
        anchorPane.SetData(&anchor, &table);
        ASSERT_TRUE(anchorPane.Create(&owner, 33136, "Anchor"));
        auto* lower = dynamic_cast<CMFCPropertyGridCableWeightProperty*>(
            FindGridItem(anchorPane.GetPropertyGrid(), 11));
        ASSERT_NE(lower, nullptr);

        CMFCPropertyGridCtrl& grid = pane.GetPropertyGrid();
        const auto shown = [&grid](DWORD_PTR id) {
            return std::string(grid.FindItemByData(id)->FormatProperty());
        };
        EXPECT_EQ(shown(2) == "Not set", emptied);
        EXPECT_EQ(shown(3), "Not set");
        if (emptied)
        {
            EXPECT_EQ(pane.GetList().GetItemCount(), 2) << "the built-in types alone";
            EXPECT_EQ(std::string(lower->FormatProperty()), "Not set") << "the wire, gone from the table";
            EXPECT_EQ(anchor.GetLostCableSetting(), "Lower Cable Type");
        }
        else
        {
            EXPECT_EQ(std::string(pane.GetList().GetItemText(2, 4)), "Not set");
            EXPECT_EQ(std::string(pane.GetList().GetItemText(3, 4)), "110.00") << "entered in water";
            EXPECT_EQ(std::string(lower->FormatProperty()), "76mm Wire Rope (Not set)");
            EXPECT_EQ(anchor.GetLostCableSetting(), "Salinity");
        }

        // Typed in the pane, each is saved at once, the other still not set.
        for (const char* key : c.lost)
        {
            // Two rows are named "Temperature" (its unit and its value): the value's is taken by its id.
            if (std::string(key) == "Salinity")
                ASSERT_TRUE(UserInput::EditGridRow(grid, key, "35"));
            else
                ASSERT_TRUE(EditGridItem(grid, 2, "10"));
            EXPECT_NE(shown(std::string(key) == "Salinity" ? 3 : 2), "Not set");
            const QByteArray saved = SettingsBytes("Cable Weight");
            EXPECT_TRUE(saved.contains(QByteArray(key) + " = ")) << saved.toStdString();
        }
        EXPECT_EQ(SettingsBytes("Cable Weight"),
                  emptied ? QByteArray(whole).left(whole.indexOf("76mm")) : whole);
        if (!emptied)
        {
            EXPECT_NEAR(anchor.m_Cable.LowerWeight, wireInWater, 5e-4);
            EXPECT_TRUE(anchor.GetLostCableSetting().IsEmpty());
        }

        CConfigFile::ForgetLostValues();
        CCableWeight restarted;
        EXPECT_EQ(restarted.GetLoadProblems().GetSize(), 0);
        EXPECT_EQ(restarted.m_Salinity, 35.0);
        EXPECT_EQ(restarted.m_Temperature, 10.0);
        if (!emptied)
        {
            EXPECT_NEAR(restarted[2].WeightInWater, wireInWater, 5e-4);
        }
    }
}

// An emptied barge file was told in seven sentences, one a value. It is told in one, every value
// shows "Not set" in the barge pane, and once the user types one, the next start tells the six
// still not set in one sentence naming them.
TEST_F(BargePaneFixture, AnEmptiedFileIsToldOnceAndItsValuesNotSetUntilTyped)
{
    const QString file = LinuxPathFromWindows(CBargeData::GetSettingsPathName());
    for (const QByteArray& bytes : {QByteArray(), QByteArray("\r\n\r\n"), QByteArray("\xFF\xFE")})
    {
        SCOPED_TRACE(bytes.toHex().toStdString());
        {
            QFile out(file);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(bytes);
        }
        CConfigFile::ForgetLostValues();
        barge = CBargeData();
        ASSERT_EQ(barge.GetLoadProblems().GetSize(), 1);
        EXPECT_NE(
            barge.GetLoadProblems()[0].Find(" is empty: it holds none of its settings, and each is not set "
                                            "until it is typed in the barge pane."),
            -1)
            << barge.GetLoadProblems()[0].GetString();
        if (pane.GetSafeHwnd() == nullptr)
            Start();
        pane.InitPropList();
        for (DWORD_PTR id = 1; id <= 7; ++id)
            EXPECT_EQ(std::string(FindGridItem(pane.GetPropertyGrid(), id)->FormatProperty()), "Not set")
                << id;

        Type(5, "45");
        EXPECT_NE(std::string(FindGridItem(pane.GetPropertyGrid(), 5)->FormatProperty()), "Not set");
        CConfigFile::ForgetLostValues();
        const CBargeData restarted;
        ASSERT_EQ(restarted.GetLoadProblems().GetSize(), 1);
        EXPECT_NE(
            restarted.GetLoadProblems()[0].Find(
                ": the lines of 6 settings hold no value after '=' (\"Barge Eng\", \"Barge Nng\", \"Offset "
                "X\", \"Offset Y\", \"Draft\" and \"Water line To Zero\"), and each is not set until it is "
                "typed in the barge pane."),
            -1)
            << restarted.GetLoadProblems()[0].GetString();
        EXPECT_EQ(restarted.m_Heading, 45.0);
        EXPECT_FALSE(CBargeData::IsLost("Heading"));
        EXPECT_TRUE(CBargeData::IsLost("Draft"));
    }
}
