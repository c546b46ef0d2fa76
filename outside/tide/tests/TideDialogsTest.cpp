// The two tide dialogs, answered through the modal hook and driven by clicks and keys on their
// controls: the stream at a diamond for an hour, and the high and low waters over some days.
#include "TideFileWriter.h"

#include "tidedata/NP159.h"
#include "tidedata/StandardPortList.h"
#include "tidedata/TidalDiamond.h"
#include "outside/tide/TidalDiamondComputation.h"
#include "outside/tide/TidalListingDlg.h"
#include "platform/core/WinApp.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/ModalHook.h"
#include "testsupport/EventPump.h"
#include "testsupport/TempDrives.h"
#include "testsupport/UserInput.h"

#include <gtest/gtest.h>

#include <QComboBox>

#include <cmath>
#include <string>
#include <vector>

namespace
{
constexpr int kYear = 2024;

// A control's widget is either the combo box itself or a container holding one; the helper returns
// whichever it finds first.
QComboBox* ComboOf(CWnd* wnd)
{
    QWidget* widget = wnd->GetWidget();
    auto* box = qobject_cast<QComboBox*>(widget);
    return box != nullptr ? box : widget->findChild<QComboBox*>();
}

std::string Text(CDialog* dlg, int id)
{
    CString text;
    dlg->GetDlgItemText(id, text);
    return text.GetString();
}
} // namespace

// Each case picks a diamond and an hour, then reads the direction, the spring and neap rates and
// the status line. An hour without a row, or a diamond tied to no port, leaves all three fields
// blank.
TEST(TideDialogs, DiamondAtAnHourGivesThatRowOrSaysItIsNotLinked)
{
    CWinApp app{"TideDialogsTest"};
    CStandardPortList ports;
    ASSERT_TRUE(ports.LoadFromFolder(StageTideFixtures(), kYear));
    TideFolder();
    WriteTideFile("TidalDiamond.TDD",
                  DiamondRecord(7, 1, 0, 13320, 0, 0.77, -0.12, 0, 3,
                                {{-20, 45, 30, 14}, {0, 90, 40, 20}, {20, 200, 25, 12}}) +
                      DiamondRecord(8, 0, 0, 99, 0, 0.78, -0.11, 0, 1, {{0, 10, 20, 10}}));
    CTidalDiamond diamonds;
    ASSERT_TRUE(diamonds.LoadFromFolder("C:\\MyData\\Tides\\"));
    // Linking must come before the dialog, because the status names the linked standard port.
    diamonds.Link(ports);
    CNP159 data;

    struct Case
    {
        const char* diamond;
        const char* hour;
        std::vector<std::string> shown; // direction, spring, neap
        const char* status;
    } cases[] = {
        {"007A", "+2", {"200", "1.2 kn", "0.6 kn"}, "HW 13320 Bar Harbor"},
        {"007A", "-2", {"045", "1.5 kn", "0.7 kn"}, "HW 13320 Bar Harbor"},
        {"007A", "+5", {"", "", ""}, "The diamond has no row for that hour"},
        {"008", "HW", {"", "", ""}, "008 is not linked to a standard port"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.diamond) + " " + c.hour);
        std::vector<std::string> shown;
        std::string status;
        // The hook runs this answer once DoModal has the dialog up. Its return value is the
        // dialog's result, as if the user had closed it.
        ModalHook::AnswerDialog(IDD_TIDAL_DIAMOND_COMPUTATION, [&](CDialog* dlg) {
            EXPECT_TRUE(UserInput::PickFromDropDown(ComboOf(dlg->GetDlgItem(IDC_DIAMOND_CHOICE)), c.diamond));
            EXPECT_TRUE(UserInput::PickFromDropDown(ComboOf(dlg->GetDlgItem(IDC_DIAMOND_HOUR)), c.hour));
            // Pump lets the dialog handle both selection changes before its fields are read.
            Pump();
            shown = {Text(dlg, IDC_DIAMOND_DIRECTION), Text(dlg, IDC_DIAMOND_SPRING), Text(dlg, IDC_DIAMOND_NEAP)};
            status = Text(dlg, IDC_DIAMOND_STATUS);
            dlg->SetFocus();
            UserInput::Key(Qt::Key_Escape);
            return static_cast<INT_PTR>(IDCANCEL);
        });
        CTidalDiamondComputation dialog(nullptr, &data, &diamonds, &ports);
        dialog.DoModal();
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(status, c.status);
    }
}

// A year without standard ports (no turning-point data, or no data at all): every diamond tied
// to a port is unlinked, and the dialog says the year has none, naming it, rather than blame
// the diamond. A diamond tied to no port is still said to be unlinked.
TEST(TideDialogs, InAYearWithoutStandardPortsTheYearIsNamed)
{
    CWinApp app{"TideDialogsTest"};
    TideFolder();
    WriteTideFile("TidalDiamond.TDD", DiamondRecord(7, 1, 0, 13320, 0, 0.77, -0.12, 0, 1, {{0, 90, 40, 20}}) +
                                          DiamondRecord(9, 0, 0, 0, 0, 0.78, -0.11, 0, 1, {{0, 10, 20, 10}}));
    CTidalDiamond diamonds;
    ASSERT_TRUE(diamonds.LoadFromFolder("C:\\MyData\\Tides\\"));
    CStandardPortList none;
    // The load fails for a year with no files and leaves the list empty, so Link below unties
    // every diamond.
    ASSERT_FALSE(none.LoadFromFolder("C:\\MyData\\Tides\\", 2031));
    diamonds.Link(none);
    CNP159 data;
    data.m_nYear = 2031;

    // With a null CNP159 the expected status names no year. A diamond tied to no port keeps the
    // unlinked text even in an empty year.
    struct Case
    {
        const char* diamond;
        CNP159* data;
        const char* status;
    } cases[] = {
        {"007A", &data, "No standard ports for 2031 (no data for that year)"},
        {"007A", nullptr, "No standard ports for the year (no data for it)"},
        {"009", &data, "009 is not linked to a standard port"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.diamond);
        std::string status;
        ModalHook::AnswerDialog(IDD_TIDAL_DIAMOND_COMPUTATION, [&](CDialog* dlg) {
            EXPECT_TRUE(UserInput::PickFromDropDown(ComboOf(dlg->GetDlgItem(IDC_DIAMOND_CHOICE)), c.diamond));
            Pump();
            status = Text(dlg, IDC_DIAMOND_STATUS);
            // Whatever the status says, no direction is shown.
            EXPECT_EQ(Text(dlg, IDC_DIAMOND_DIRECTION), "");
            return static_cast<INT_PTR>(IDCANCEL);
        });
        CTidalDiamondComputation dialog(nullptr, c.data, &diamonds, &none);
        dialog.DoModal();
        EXPECT_EQ(status, c.status);
    }
}

TEST(TideDialogs, ListingOfThreeDaysIsTheCurvesHighsAndLows)
{
    CWinApp app{"TideDialogsTest"};
    CNP159 data;
    data.LoadFromFolder(StageTideFixtures(), kYear);
    data.m_nCurrentPort = 0;
    const CTidalPort* port = data.GetCurrentPort();
    ASSERT_NE(port, nullptr);
    // The curve's turning points over 10 to 12 January, found here sample by sample.
    std::vector<std::string> expected;
    // The line format below takes m_dStart as the midnight that starts 1 January, so day index 9
    // is 10 January. The window spans three days and excludes its end.
    const double from = data.m_dStart + 9 * 86400.0, to = from + 3 * 86400.0;
    // Starting at 1 and stopping one short of the end gives every sample two neighbours.
    for (INT_PTR i = 1; i + 1 < port->m_Curve.GetSize(); ++i)
    {
        const TideDataDef& s = port->m_Curve[i];
        if (s.dTime < from || s.dTime >= to)
            continue;
        const double a = port->m_Curve[i - 1].dHeight, b = port->m_Curve[i + 1].dHeight;
        // The test is strict against the earlier sample and loose against the later one. So a flat
        // crest or trough of two equal samples counts once, at its first sample.
        const bool high = s.dHeight > a && s.dHeight >= b, low = s.dHeight < a && s.dHeight <= b;
        if (!high && !low)
            continue;
        // Example: 13000 minutes after the start is day 13000 / 1440 + 1 = 10, at 13000 % 1440 =
        // 40 minutes, printed "10/01/2024  00:40".
        const long minute = std::lround((s.dTime - data.m_dStart) / 60.0);
        char line[64];
        std::snprintf(line, sizeof line, "%02ld/01/2024  %02ld:%02ld  %-4s  %.2f m", minute / 1440 + 1,
                      minute % 1440 / 60, minute % 60, high ? "High" : "Low", s.dHeight);
        expected.push_back(line);
    }
    // Requiring ten points guards against a window that caught too little of the curve for the
    // comparison to mean much.
    ASSERT_GE(expected.size(), 10u);

    std::vector<std::string> listed;
    std::string refusal;
    ModalHook::AnswerDialog(IDD_TIDAL_LISTING, [&](CDialog* dlg) {
        EXPECT_TRUE(UserInput::PickFromDropDown(ComboOf(dlg->GetDlgItem(IDC_LISTING_FIRST_DAY)), "10/01/2024"));
        CWnd* days = dlg->GetDlgItem(IDC_LISTING_DAYS);
        // More days than a listing holds are refused with a note.
        UserInput::ClickClient(days, 5, 5);
        UserInput::Key(Qt::Key_A, Qt::ControlModifier);
        UserInput::Type("32", false);
        UserInput::ClickClient(dlg->GetDlgItem(IDC_LISTING_SHOW), 5, 5);
        Pump();
        refusal = Text(dlg, IDC_LISTING_STATUS);
        UserInput::ClickClient(days, 5, 5);
        UserInput::Key(Qt::Key_A, Qt::ControlModifier);
        UserInput::Type("3", false);
        UserInput::ClickClient(dlg->GetDlgItem(IDC_LISTING_SHOW), 5, 5);
        Pump();
        // The dialog binds its list to the item, so the item is a list box, not a plain window.
        auto* list = dynamic_cast<CListBox*>(dlg->GetDlgItem(IDC_LISTING_LIST));
        EXPECT_NE(list, nullptr);
        // The null check keeps a failed cast from being dereferenced, while the EXPECT above still
        // reports it.
        for (int i = 0; list != nullptr && i < list->GetCount(); ++i)
        {
            CString line;
            list->GetText(i, line);
            listed.push_back(line.GetString());
        }
        UserInput::ClickClient(dlg->GetDlgItem(IDOK), 5, 5);
        return static_cast<INT_PTR>(IDOK);
    });
    CTidalListingDlg dialog(nullptr, &data);
    dialog.DoModal();
    EXPECT_EQ(refusal, "Days must be a whole number from 1 to 31");
    EXPECT_EQ(listed, expected);
}

TEST(TideDialogsBadInput, WithoutDataBothDialogsOpenAndSayIt)
{
    CWinApp app{"TideDialogsTest"};
    std::string diamondStatus, listingStatus;
    ModalHook::AnswerDialog(IDD_TIDAL_DIAMOND_COMPUTATION, [&](CDialog* dlg) {
        diamondStatus = Text(dlg, IDC_DIAMOND_STATUS);
        return static_cast<INT_PTR>(IDCANCEL);
    });
    // All three pointers are null: the dialog must still open and report that it has no diamonds.
    CTidalDiamondComputation computation(nullptr, nullptr, nullptr, nullptr);
    computation.DoModal();
    EXPECT_EQ(diamondStatus, "No tidal diamonds");
    CNP159 empty;
    ModalHook::AnswerDialog(IDD_TIDAL_LISTING, [&](CDialog* dlg) {
        listingStatus = Text(dlg, IDC_LISTING_STATUS);
        return static_cast<INT_PTR>(IDCANCEL);
    });
    CTidalListingDlg listing(nullptr, &empty);
    listing.DoModal();
    EXPECT_EQ(listingStatus, "No data");
    // Finding extremes over no samples gives an empty result.
    EXPECT_TRUE(CTidalListingDlg::FindExtremes(nullptr, 0, 3).empty());
}
