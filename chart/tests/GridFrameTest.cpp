// The navigation window on monitors that tests lay out: where it places itself, its row of
// data boxes and their saved types, its commands and buttons, hiding on close, and the
// button-box thread it runs and joins.
#include "chart/frame/ButtonBoxThread.h"
#include "chart/frame/GridFrame.h"
#include "chart/frame/GridFrameMonitors.h"
#include "chart/view/GridView.h"
#include "foundation/ConfigFile.h"
#include "foundation/SaveFailure.h"
#include "outside/alpha/DataView.h"
#include "platform/core/Path.h"
#include "platform/core/WinApp.h"
#include "platform/ui/ModalHook.h"
#include "platform/ui/Monitor.h"
#include "testsupport/EventPump.h"
#include "testsupport/FrameProbe.h"
#include "testsupport/RecordingOwner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QWidget>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace
{
// The three test monitors, each given as its full rectangle, its work area and a flag that is true
// only for kPrimary; the primary's work area is 40 pixels shorter than the monitor.
const TEST_MONITOR kPrimary{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, true};
// kRight begins at x 1920, where kPrimary ends, so the two make one desktop 3200 wide; kRight is
// 1280 by 1024, and its work area is 984 high.
const TEST_MONITOR kRight{{1920, 0, 3200, 1024}, {1920, 0, 3200, 984}, false};
// kLeft lies at negative x, left of the primary, with a work area equal to the whole monitor; only
// the numbering test uses it.
const TEST_MONITOR kLeft{{-1280, 0, 0, 1024}, {-1280, 0, 0, 1024}, false};

// Maps the Windows-style name that CConfigFile gives for a settings name onto a path that Qt can
// open.
QString SettingsPath(const char* name)
{
    return LinuxPathFromWindows(CConfigFile().GetSettingsFileName(name));
}

QByteArray ReadSettings(const char* name)
{
    QFile file(SettingsPath(name));
    // A missing or unreadable file reads as empty bytes, so a comparison against the expected
    // contents fails instead of stopping the run.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Each test gets a fresh application, the two monitors kPrimary and kRight, and a recording owner
// window that frames are created under and whose posted messages are kept.
struct GridFrameFixture : ::testing::Test
{
    CWinApp app{"GridFrameTest"};
    CRecordingOwner owner;

    void SetUp() override
    {
        // The monitors are set before the owner is made, so the owner and every frame are placed
        // against these two.
        AfxSetTestMonitors({kPrimary, kRight});
        // No joystick unless a test gives one.
        AfxSetJoystickProvider([](UINT, JOYINFOEX*) { return static_cast<MMRESULT>(JOYERR_UNPLUGGED); });
        // An ASSERT here ends the test when the 300 by 200 owner cannot be made, because every
        // frame needs it.
        ASSERT_TRUE(owner.CreateOwner(300, 200));
    }
    void TearDown() override
    {
        // This is cleared because the providers of some tests capture locals by reference, and
        // those locals are gone once the test body returns.
        AfxSetJoystickProvider(nullptr);
        // The list is emptied so that no later test sees this fixture's monitors.
        AfxSetTestMonitors({});
    }
    // Heap-made and not deleted here: each test ends its frame with DestroyWindow. Pumping lets
    // the frame show and lay out before anything is checked.
    CGridFrame* Open()
    {
        auto* frame = new CGridFrame;
        // EXPECT is used because ASSERT cannot be used in a function that returns a value; a
        // failed Create is still reported.
        EXPECT_TRUE(frame->Create(&owner));
        Pump();
        return frame;
    }
};

// Reads the box types in row order, which is also the order in which they are saved.
std::vector<int> BoxTypes(const CGridFrame& frame)
{
    std::vector<int> types;
    for (INT_PTR i = 0; i < frame.m_DataViews.GetSize(); ++i)
        types.push_back(frame.m_DataViews[i]->GetBoxType());
    return types;
}
} // namespace

TEST(GridFrameMonitors, NumberedPrimaryFirstThenInEnumerationOrder)
{
    CWinApp app("GridFrameMonitors");
    // The primary is listed second yet must be numbered 0; the others keep their listed order, so
    // kRight is 1 and kLeft is 2.
    AfxSetTestMonitors({kRight, kPrimary, kLeft});
    CWnd window;
    ASSERT_TRUE(window.CreateEx(0, nullptr, "W", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(100, 100, 300, 300),
                                nullptr, 0));
    // The fourth case straddles two monitors, with 120 pixels on the primary and 180 on kRight,
    // and expects 1. A window at 5000,5000, off every monitor, also expects 1.
    const struct
    {
        CRect place;
        int number;
    } cases[] = {{CRect(100, 100, 300, 300), 0}, {CRect(2000, 100, 2200, 300), 1}, {CRect(-900, 50, -700, 250), 2},
                 {CRect(1800, 10, 2100, 300), 1}, {CRect(5000, 5000, 5100, 5100), 1}};
    for (const auto& c : cases)
    {
        window.MoveWindow(c.place);
        EXPECT_EQ(MonitorOfWindow(&window), c.number) << c.place.left << "," << c.place.top;
    }
    // Reset by hand, because this test has no fixture TearDown.
    AfxSetTestMonitors({});
}

TEST(GridFrameMonitors, PlacingOnAWorkAreaKeepsTheWindowInside)
{
    // The window keeps its offset from the work area's corner, then is cut and shifted to fit.
    // Traced: (100,50) becomes (2020,50). A 3000 by 2000 window becomes the whole work area.
    // (1700,900) becomes 3620 by 900, overruns, and is shifted back to end at 3200,984.
    // (-300,-100) is pushed to the corner (1920,0) at its size of 400 by 200.
    const CRect from(0, 0, 1920, 1040), to(1920, 0, 3200, 984);
    const struct
    {
        CRect window;
        CRect expected;
    } cases[] = {{CRect(100, 50, 500, 350), CRect(2020, 50, 2420, 350)},
                 {CRect(0, 0, 3000, 2000), CRect(1920, 0, 3200, 984)},
                 {CRect(1700, 900, 1900, 1000), CRect(3000, 884, 3200, 984)},
                 {CRect(-300, -100, 100, 100), CRect(1920, 0, 2320, 200)}};
    for (const auto& c : cases)
        EXPECT_EQ(PlaceOnWorkArea(c.window, from, to), c.expected) << c.window.left << "," << c.window.top;
}

TEST_F(GridFrameFixture, FillsMonitorOneWithABoxPerThreeHundredPixels)
{
    CGridFrame* frame = Open();
    CString caption;
    frame->GetWindowText(caption);
    EXPECT_EQ(caption, "Navigation Window");
    EXPECT_TRUE(frame->IsWindowVisible());
    EXPECT_TRUE(frame->IsZoomed());

    ASSERT_EQ(frame->m_DataViews.GetSize(), 6); // 1920 / 300
    EXPECT_EQ(BoxTypes(*frame), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    CRect client;
    frame->GetClientRect(client);
    for (int i = 0; i < 6; ++i)
    {
        CRect box;
        frame->m_DataViews[i]->GetWindowRect(box);
        frame->ScreenToClient(box);
        // The client width is shared in whole pixels, and the remainder is left at the right. For
        // a client 1916 wide, each box is 319 and the last ends at 1914.
        EXPECT_EQ(box, CRect(i * (client.Width() / 6), 0, (i + 1) * (client.Width() / 6), 100)) << i;
    }
    ASSERT_NE(frame->GetView(), nullptr);
    EXPECT_TRUE(frame->GetView()->m_bRemote);
    // The view's read-out is the box m_pRemoteDisplay, of type 2, and it is kept hidden.
    EXPECT_EQ(frame->GetView()->m_pDataView, frame->m_pRemoteDisplay);
    EXPECT_EQ(frame->m_pRemoteDisplay->GetBoxType(), 2);
    EXPECT_FALSE(frame->m_pRemoteDisplay->IsWindowVisible());
    CRect view;
    frame->GetView()->GetWindowRect(view);
    frame->ScreenToClient(view);
    EXPECT_EQ(view, CRect(0, 100, client.Width(), client.Height()));
    // The remote view's read-out is the hidden box: clearing the cursor empties it.
    frame->m_pRemoteDisplay->UpdateGridPosition(512345.0, 6123456.0);
    // A position first makes the first line non-empty, so the empty lines checked after
    // ClearCursorCoords are that call's doing.
    EXPECT_FALSE(frame->m_pRemoteDisplay->GetValueText(0).IsEmpty());
    frame->GetView()->ClearCursorCoords();
    for (int line = 0; line < CDataView::kLines; ++line)
        EXPECT_TRUE(frame->m_pRemoteDisplay->GetValueText(line).IsEmpty()) << line;

    // What a user sees: the frame and the host only, each box with its label drawn.
    EXPECT_EQ(FrameProbe::StrayTopLevels(frame, {owner.GetWidget()}), std::vector<std::string>());
    // A box counts as drawn when more than 20 pixels of its pane in the grab are content pixels,
    // as FrameProbe counts them.
    const QImage picture = FrameProbe::GrabWindow(frame);
    for (int i = 0; i < 6; ++i)
        EXPECT_GT(FrameProbe::ContentPixels(picture, FrameProbe::PaneRect(frame->m_DataViews[i])), 20) << i;

    // The caption and sizing border come and go.
    frame->SetCaption(0);
    // SetCaption(0) removes the caption and border; SetCaption(1) brings them back.
    EXPECT_FALSE(frame->IsCaption());
    frame->SetCaption(1);
    EXPECT_TRUE(frame->IsCaption());

    // The box types are saved in row order with the boxes' labels.
    frame->m_DataViews[5]->SetBoxType(8);
    // The last box is retyped after opening, so the save must take the types as they are when the
    // window goes: its line becomes "Range and Bearing = 8".
    frame->DestroyWindow();
    EXPECT_EQ(ReadSettings("Remote Data View"), QByteArray("Grid Position = 1\r\nCursor Position = 2\r\n"
                                                           "Geographic Position = 3\r\nHeading = 4\r\n"
                                                           "Motion = 5\r\nRange and Bearing = 8\r\n"));
}

TEST_F(GridFrameFixture, BoxTypesComeFromTheSavedFileLineByLine)
{
    QFile file(SettingsPath("Remote Data View"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Depth = 7\r\nno equals sign\r\nHeading = 4\r\n");
    file.close();
    CGridFrame* frame = Open();
    EXPECT_EQ(BoxTypes(*frame), (std::vector<int>{7, 0, 4, 0, 0, 0}));
    frame->DestroyWindow();
}

TEST_F(GridFrameFixture, NarrowScreensGiveNoBoxesAndTheViewFillsTheWindow)
{
    // A monitor 299 wide is one pixel short of a single 300-pixel box.
    AfxSetTestMonitors({{{0, 0, 299, 200}, {0, 0, 299, 200}, true}});
    CGridFrame* frame = Open();
    EXPECT_EQ(frame->m_DataViews.GetSize(), 0);
    CRect client, view;
    frame->GetClientRect(client);
    frame->GetView()->GetWindowRect(view);
    frame->ScreenToClient(view);
    EXPECT_EQ(view, client);
    frame->UpdateDepth(12.5); // nothing to forward to
    frame->DestroyWindow();
}

TEST_F(GridFrameFixture, AdjustScreenMovesBetweenMonitorsThatExist)
{
    CGridFrame* frame = Open();
    // Maximised it shows on the test's screen; restored it covers monitor 1, where it was put.
    frame->ShowWindow(SW_RESTORE);
    Pump();
    CRect before, after;
    frame->GetWindowRect(before);
    // The restored frame matches kRight's whole monitor, 1280 by 1024, not its work area.
    EXPECT_EQ(before.Size(), CRect(kRight.monitor).Size());
    EXPECT_EQ(MonitorOfWindow(frame), 1);
    // The rectangle is read again just before AdjustScreen(2), so that only that call is compared.
    frame->GetWindowRect(before);
    frame->AdjustScreen(2); // only monitors 0 and 1
    frame->GetWindowRect(after);
    EXPECT_EQ(after, before);
    EXPECT_EQ(MonitorOfWindow(frame), 1);
    // Moving to monitor 0 sizes the frame to the primary's 1920 by 1080.
    frame->AdjustScreen(0);
    frame->GetWindowRect(after);
    EXPECT_EQ(after.Size(), CRect(kPrimary.monitor).Size());
    EXPECT_EQ(MonitorOfWindow(frame), 0);
    frame->DestroyWindow();
}

TEST_F(GridFrameFixture, CommandsAndButtonsDriveTheChart)
{
    CGridFrame* frame = Open();
    CGridPlot* plot = frame->GetView()->GetPlot();
    const struct
    {
        UINT id;
        int index;
        // The e and n fields are shifts in grid spacings of scale 15. The value -100 marks the
        // centring case, whose shift is absolute: the origin goes from 100 to 0. The unknown id
        // 12325 changes nothing.
        double e, n;
    } cases[] = {{ID_GRID_ZOOM_IN, 14, 0, 0},   {ID_GRID_ZOOM_OUT, 16, 0, 0},  {ID_GRID_PAN_LEFT, 15, -1, 0},
                 {ID_GRID_PAN_RIGHT, 15, 1, 0}, {ID_GRID_PAN_UP, 15, 0, 1},    {ID_GRID_PAN_DOWN, 15, 0, -1},
                 {ID_GRID_CENTRE_SCREEN, 15, -100, -100}, {12325, 15, 0, 0}};
    const double step = CGridPlot::spacingTable[15];
    // Each case runs both as a WM_COMMAND and as a button press, and the two must act alike.
    for (bool button : {false, true})
        for (const auto& c : cases)
        {
            // The state is reset so that every case starts at scale 15 and origin (100,100).
            plot->scaleIndex = 15;
            plot->originE = plot->originN = 100.0;
            if (button)
                frame->PressButton(static_cast<int>(c.id));
            else
                frame->SendMessage(WM_COMMAND, MAKEWPARAM(c.id, 0), 0);
            EXPECT_EQ(plot->scaleIndex, c.index) << c.id;
            EXPECT_DOUBLE_EQ(plot->originE, 100.0 + c.e * (c.e == -100 ? 1 : step)) << c.id;
            EXPECT_DOUBLE_EQ(plot->originN, 100.0 + c.n * (c.n == -100 ? 1 : step)) << c.id;
        }
    // At the table's ends, index 1 and index 29, zooming further leaves the index as it is.
    plot->scaleIndex = 1;
    frame->PressButton(ID_GRID_ZOOM_IN);
    EXPECT_EQ(plot->scaleIndex, 1);
    plot->scaleIndex = 29;
    frame->PressButton(ID_GRID_ZOOM_OUT);
    EXPECT_EQ(plot->scaleIndex, 29);

    // Closing only hides it.
    frame->SendMessage(WM_CLOSE);
    Pump();
    // The handle is still valid after WM_CLOSE, so the frame still has to be destroyed.
    EXPECT_TRUE(IsWindow(frame->GetSafeHwnd()));
    EXPECT_FALSE(frame->IsWindowVisible());
    frame->DestroyWindow();
}

TEST_F(GridFrameFixture, ButtonsReachTheOwnerAndTheThreadIsJoined)
{
    std::atomic<int> polls{0};
    AfxSetJoystickProvider([&polls](UINT, JOYINFOEX* info) {
        // Polls 1 and 2 report buttons 1, and polls 3 on report 2. Only two posts are expected, so
        // a repeated value posts nothing.
        info->dwButtons = ++polls > 2 ? 2u : 1u;
        return static_cast<MMRESULT>(JOYERR_NOERROR);
    });
    CGridFrame* frame = Open();
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // The loop waits up to 60 s for four polls, enough to see the change and one unchanged poll
    // after it.
    while (polls < 4 && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_GE(polls, 4) << "the frame's thread stopped polling the button box";
    frame->DestroyWindow();
    const int after = polls;
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    EXPECT_EQ(polls, after); // stopped and joined with the frame
    // wParam carries the button bits and lParam is 0.
    EXPECT_EQ(owner.Messages(), (std::vector<POSTED_MESSAGE>{{"UM_BUTTON_BOX", 1, 0}, {"UM_BUTTON_BOX", 2, 0}}));
}

// Run under the sanitizers too.
using GridFrameStress = GridFrameFixture;

// Frames closed at every moment of their thread's poll: no poll outlives its frame, and each
// frame's thread posted only changes of the buttons, to the owner, with the device's id.
TEST_F(GridFrameStress, ClosingWhileTheThreadPolls)
{
    // The flag is set before Open and cleared after DestroyWindow returns, so a poll that sees it
    // false ran after its frame was gone.
    std::atomic<bool> frameOpen{false};
    std::atomic<int> polls{0};
    std::atomic<int> pollsAfterClose{0};
    AfxSetJoystickProvider([&](UINT, JOYINFOEX* info) {
        ++polls;
        if (!frameOpen)
            ++pollsAfterClose;
        // The low four bits of the clock give button states from 0 to 15 that change unpredictably
        // between polls.
        info->dwButtons = static_cast<DWORD>(std::chrono::steady_clock::now().time_since_epoch().count() & 0xF);
        return static_cast<MMRESULT>(JOYERR_NOERROR);
    });
    for (int i = 0; i < 10; ++i)
    {
        SCOPED_TRACE(i);
        owner.Clear();
        frameOpen = true;
        CGridFrame* frame = Open();
        // For i from 0 to 9 the frame lives for 0, 13, 26, 39, 2, 15, 28, 41, 4 and 17 ms, so
        // destruction lands at different points of the poll.
        std::this_thread::sleep_for(std::chrono::milliseconds(i * 13 % 50));
        frame->DestroyWindow();
        frameOpen = false;
        const std::vector<POSTED_MESSAGE> posted = owner.Messages();
        DWORD last = 0xFFFFFFFF; // the thread's first poll always posts
        for (const POSTED_MESSAGE& m : posted)
        {
            EXPECT_EQ(m.name, "UM_BUTTON_BOX");
            EXPECT_EQ(m.lParam, 0);
            EXPECT_LE(m.wParam, 0xFu);
            // Consecutive posts must differ. The first is compared against 0xFFFFFFFF, which no
            // four-bit state equals.
            EXPECT_NE(m.wParam, last) << "a post without a change";
            last = static_cast<DWORD>(m.wParam);
        }
    }
    // A thread still running would poll again within its 100 ms.
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    EXPECT_EQ(pollsAfterClose, 0);
    // A nonzero count shows that the provider was really polled, so the zero above means
    // something.
    EXPECT_GT(polls, 0);
    owner.Clear();
    EXPECT_TRUE(owner.Messages().empty());
}

// The box types are written as the window goes; when they cannot be, the user is told which
// file and why while the program still stands, and the file the user had stays whole.
TEST_F(GridFrameFixture, AnUnwritableSettingsFolderSavesNothing)
{
    const CString file = CConfigFile().GetSettingsFileName("Remote Data View");
    const QString path = SettingsPath("Remote Data View");
    const QByteArray before("Depth = 7\r\nHeading = 4\r\n");
    const struct
    {
        const char* name;
        QString blocked; // a folder where a file must go
        bool oldFile;
    } cases[] = {{"folder in the file's place", path, false}, {"folder in the new copy's place", path + ".new~", true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        QFile::remove(path);
        if (c.oldFile)
        {
            QFile old(path);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write(before);
        }
        CGridFrame* frame = Open();
        frame->m_DataViews[0]->SetBoxType(8);
        // The folder is made after Open, so the load works and only the save at close meets it.
        ASSERT_TRUE(QDir().mkpath(c.blocked));
        ModalHook::Reset();
        // The message box is answered OK, and ModalHook keeps what it showed.
        ModalHook::AnswerMessageBox(IDOK);
        frame->DestroyWindow();
        ASSERT_EQ(ModalHook::Shown().size(), 1u);
        const CString told = ModalHook::Shown()[0].text;
        // The text must begin with the Windows file name and the reason; kSaveFailureAtClose must
        // appear somewhere in it.
        EXPECT_EQ(told.Find("Settings file " + file + " could not be written: Access to the file was denied."), 0)
            << told.GetString();
        EXPECT_NE(told.Find(kSaveFailureAtClose), -1) << told.GetString();
        if (c.oldFile)
        {
            EXPECT_EQ(ReadSettings("Remote Data View"), before);
        }
        else
        {
            EXPECT_TRUE(QFileInfo(path).isDir());
        }
        // The blocking folder is removed so that the next case and later tests start clean.
        ASSERT_TRUE(QDir(c.blocked).removeRecursively());
    }
    ModalHook::Reset();

    // Written, nothing is told; a frame whose window was never made writes nothing over the file.
    CGridFrame* frame = Open();
    ModalHook::Reset();
    frame->DestroyWindow();
    EXPECT_TRUE(ModalHook::Shown().empty());
    const QByteArray written = ReadSettings("Remote Data View");
    // The second case's old file still holds Depth = 7 and Heading = 4, and its failed save
    // changed nothing, so this frame writes Heading = 4 again after the first line.
    EXPECT_EQ(written.count("\r\n"), 6) << written.toStdString(); // a line a box
    EXPECT_NE(written.indexOf("\r\nHeading = 4\r\n"), -1) << written.toStdString();
    // A frame made and deleted without Create must leave the file's bytes as they were.
    delete new CGridFrame;
    EXPECT_EQ(ReadSettings("Remote Data View"), written);
}
