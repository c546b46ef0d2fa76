// The Geodetic program started as it starts for a user, offscreen and on temporary drives:
// NMEA arriving through a UDP input on 127.0.0.1 and a pseudo-terminal serial port, decoded
// into the receiver panes; the menu's pane commands; the exit question; a picture of the frame.
#include "foundation/AngleFormat.h"
#include "foundation/WindowMessages.h"
#include "geodesy/ComPort.h"
#include "geodesy/Gps.h"
#include "geodetic/GeodeticApp.h"
#include "geodetic/GeodeticResources.h"
#include "geodetic/GeodeticView.h"
#include "geodetic/ReceivedLines.h"
#include "geodetic/VersionText.h"
#include "geodetic/MainFrame.h"
#include "outside/deklino/DeklinoDlg.h"
#include "outside/deklino/DeklinoResources.h"
#include "platform/io/ComPortTable.h"
#include "platform/ui/ModalHook.h"
#include "testsupport/DamagedText.h"
#include "testsupport/EventPump.h"
#include "testsupport/FrameProbe.h"
#include "testsupport/UserInput.h"
#include "testsupport/NmeaSentence.h"
#include "testsupport/PseudoTerminal.h"
#include "testsupport/TempDrives.h"
#include "testsupport/UdpSender.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDockWidget>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QFontMetrics>
#include <QIcon>
#include <QImage>
#include <QMainWindow>
#include <QTabBar>
#include <QTreeWidget>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "outside/deklino/DeklinoResources.h"
#include "outside/terralin/TerralinResources.h"

namespace
{
const char* const kGga = "GPGGA,123519.00,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,";
const char* const kGsa = "GPGSA,A,3,04,05,,09,12,,,24,,,,,2.5,1.3,2.1";
const char* const kGsv = "GPGSV,1,1,04,04,40,083,46,05,17,308,41,09,07,344,39,12,77,168,47";
const char* const kVtg = "GPVTG,054.7,T,034.4,M,005.5,N,010.2,K";
const char* const kGgk = "PTNL,GGK,102939.00,051910,5000.97323841,N,00827.62010742,E,5,09,1.9,EHT150.790,M";

// How far apart two colours read as text on a back: 1 (the same) to 21 (black on white); 4.5
// is the usual floor for text.
double ContrastRatio(const QColor& a, const QColor& b)
{
    const auto luminance = [](const QColor& c) {
        const auto linear = [](int channel) {
            const double v = channel / 255.0;
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(c.red()) + 0.7152 * linear(c.green()) + 0.0722 * linear(c.blue());
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

class GeodeticFrameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_UdpPort = FreeUdpPort();
        // The UDP input list of the program's settings folder.
        const QString folder = TempDrives::Current()->DriveC() + "/MySettings/geodetic_app_tests/UDP_Ports";
        QDir().mkpath(folder);
        QFile list(folder + "/UDP Ports.UDP");
        ASSERT_TRUE(list.open(QIODevice::WriteOnly));
        list.write(QByteArray::number(m_UdpPort) + ", Loopback GNSS\r\n");
        list.close();
        // One serial port, COM7, on a pseudo-terminal; the machine's own ports stay out of it.
        ASSERT_FALSE(m_Pty.path.empty());
        AfxSetComPortDefaultMapping(false);
        m_Pty.AssignPort(7);
        ComDef com7;
        com7.m_strName = "COM07";
        com7.m_nPort = 7;
        com7.m_bEnabled = 1;
        com7.m_nBaudRate = 4800;
        ASSERT_TRUE(com7.Save());
    }

    void TearDown() override
    {
        if (m_pFrame && ::IsWindow(m_hFrame))
        {
            ModalHook::AnswerMessageBox(IDYES);
            m_pFrame->SendMessage(WM_CLOSE);
            PumpFor(50);
        }
        AfxResetComPortTable();
    }

    // Starts the program as its InitInstance does; the splash closes itself.
    void Start()
    {
        ModalHook::AnswerDialog(IDD_MAGVAR_SPLASH, [](CDialog*) { return IDOK; });
        ASSERT_TRUE(m_App.InitInstance());
        m_pFrame = m_App.GetMainFrame();
        ASSERT_NE(m_pFrame, nullptr);
        m_hFrame = m_pFrame->GetSafeHwnd();
        PumpFor(50);
    }

    // The test's UDP port held by a socket of another program's, as a second receiver would
    // hold it; -1 when it cannot be bound.
    int HoldUdpPort() const
    {
        const int holder = ::socket(AF_INET, SOCK_DGRAM, 0);
        if (holder < 0)
            return -1;
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(m_UdpPort));
        address.sin_addr.s_addr = htonl(INADDR_ANY);
        if (::bind(holder, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        {
            ::close(holder);
            return -1;
        }
        return holder;
    }

    // The pane of a menu command, shown as the user shows it: the command, when the pane is
    // hidden or behind another's tab. Null when the command has no pane or it did not show.
    CDockablePane* BringToFront(UINT id)
    {
        CDockablePane* pane = m_pFrame->GetPaneOfCommand(id);
        if (pane && !pane->IsVisible() && !Choose(id))
            return nullptr;
        PumpFor(30);
        return pane && pane->IsVisible() ? pane : nullptr;
    }

    // A command chosen as the user chooses it: its popup opened on the menu bar, the item clicked.
    bool Choose(UINT id) { return UserInput::ChooseFromMenuBar(m_pFrame->m_wndMenuBar, id); }

    CGeodeticApp m_App;
    CMainFrame* m_pFrame = nullptr;
    HWND m_hFrame = nullptr;
    PseudoTerminal m_Pty;
    int m_UdpPort = 0;
};
} // namespace

TEST_F(GeodeticFrameTest, StartsWithSpreadsheetPortsAndMenu)
{
    Start();
    CString title;
    m_pFrame->GetWindowText(title);
    EXPECT_NE(title.Find("Geodetic Spreadsheet"), -1) << (LPCSTR)title;
    EXPECT_TRUE(m_pFrame->IsWindowVisible());
    CGeodeticView* view = m_pFrame->GetGeodeticView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetSheet().m_pProjection, &m_pFrame->m_Projection);
    EXPECT_EQ(view->GetSheet().m_pDatum, &m_pFrame->m_Datum);

    // Both inputs run: the pseudo-terminal as COM7 and the UDP input on its loopback port.
    ASSERT_EQ(m_pFrame->m_ComArray.GetSize(), 1);
    EXPECT_NE(m_pFrame->m_ComArray.FindPort(7), nullptr);
    EXPECT_TRUE(m_pFrame->m_bSerialEnabled);
    ASSERT_EQ(m_pFrame->m_UdpArray.GetSize(), 1);
    EXPECT_TRUE(m_pFrame->m_UdpArray[0]->IsRunning());

    // The command table's labels.
    const struct
    {
        UINT id;
        const char* text;
    } items[] = {{ID_GEODETIC_LOAD_DATA, "Load Co-ordinate Data"},
                 {ID_GEODETIC_APP_EXIT, "E&xit"},
                 {ID_GEODETIC_ITRF, "ITRF Datum Shifts"},
                 {ID_GEODETIC_ELEVATION, "Satelitte Elevation"},
                 {ID_GEODETIC_NIGHT, "Night Mode"},
                 {ID_GEODETIC_APP_ABOUT, "&About Geodetic..."},
                 {ID_GEODETIC_CONTACT, "Contact Details"}};
    for (const auto& item : items)
        EXPECT_STREQ(AfxGetMenuItemText(m_pFrame, item.id), item.text) << item.id;

    // Day mode is checked at start; night mode swaps the checks and the view's colours.
    EXPECT_TRUE(AfxGetMenuItemState(m_pFrame, ID_GEODETIC_DAYLIGHT) & MF_CHECKED);
    EXPECT_TRUE(Choose(ID_GEODETIC_NIGHT));
    EXPECT_TRUE(AfxGetMenuItemState(m_pFrame, ID_GEODETIC_NIGHT) & MF_CHECKED);
    EXPECT_FALSE(AfxGetMenuItemState(m_pFrame, ID_GEODETIC_DAYLIGHT) & MF_CHECKED);
    EXPECT_EQ(view->GetListCtrl().GetBkColor(), RGB(0, 0, 0));
    EXPECT_EQ(view->GetListCtrl().GetTextColor(), RGB(192, 192, 192));
    EXPECT_TRUE(Choose(ID_GEODETIC_DAYLIGHT));
    EXPECT_EQ(view->GetListCtrl().GetBkColor(), RGB(214, 214, 214));
}

// A list of UDP inputs an old editor left with a Ctrl-Z before its last line: at start the
// program says so, naming the file and the line, opens no input from it, and leaves it as it was.
TEST_F(GeodeticFrameTest, AUdpListCutByACtrlZIsToldAtStartAndLeftAsItWas)
{
    const QString path =
        TempDrives::Current()->DriveC() + "/MySettings/geodetic_app_tests/UDP_Ports/UDP Ports.UDP";
    const QByteArray damaged = QByteArray::number(m_UdpPort) + ", Loopback GNSS\r\n\x1A" +
                               QByteArray::number(m_UdpPort + 1) + ", Second\r\n";
    {
        QFile list(path);
        ASSERT_TRUE(list.open(QIODevice::WriteOnly | QIODevice::Truncate));
        list.write(damaged);
    }
    ModalHook::AnswerMessageBox(IDOK);
    Start();
    const auto told = [] {
        for (const MODAL_RECORD& shown : ModalHook::Shown())
            if (shown.kind == MODAL_RECORD::MessageBox)
                return &shown;
        return static_cast<const MODAL_RECORD*>(nullptr);
    };
    ASSERT_TRUE(PumpUntil([&told] { return told() != nullptr; }));
    EXPECT_TRUE(DamagedText::TellsRefusal(told()->text, m_pFrame->m_UdpArray.GetListFileName(),
                                          DamagedText::Case{"", damaged, 2, "Ctrl-Z"}));
    EXPECT_EQ(m_pFrame->m_UdpArray.GetSize(), 0);
    QFile list(path);
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    EXPECT_EQ(list.readAll(), damaged);
}

TEST_F(GeodeticFrameTest, PaneCommandsToggleAndCheckTheirPanes)
{
    Start();
    const UINT commands[] = {ID_GEODETIC_LLH,           ID_GEODETIC_DOP,         ID_GEODETIC_CONSTELLATION,
                             ID_GEODETIC_ELEVATION,     ID_GEODETIC_LARGE_GPS,   ID_GEODETIC_RS232,
                             ID_GEODETIC_UDP,           ID_GEODETIC_GRID_TO_GEOG, ID_GEODETIC_DATUM_SHIFT,
                             ID_GEODETIC_RANGE_BEARING, ID_GEODETIC_TRAVERSE,    ID_GEODETIC_PROPERTIES};
    for (UINT id : commands)
    {
        CDockablePane* pane = m_pFrame->GetPaneOfCommand(id);
        ASSERT_NE(pane, nullptr) << id;
        const bool before = pane->IsVisible() != FALSE;
        EXPECT_EQ((AfxGetMenuItemState(m_pFrame, id) & MF_CHECKED) != 0, before) << id;
        EXPECT_TRUE(Choose(id));
        EXPECT_EQ(pane->IsVisible() != FALSE, !before) << id;
        EXPECT_EQ((AfxGetMenuItemState(m_pFrame, id) & MF_CHECKED) != 0, !before) << id;
        EXPECT_TRUE(Choose(id));
        EXPECT_EQ(pane->IsVisible() != FALSE, before) << id;
    }
}

// At the size the frame opens at on a 1600 x 1000 screen, each geodesy pane that its command
// brings to the front shows the first rows of its grid whole, with whole names, in the frame.
TEST_F(GeodeticFrameTest, EachGeodesyPaneShowsItsGridRowsWithWholeNames)
{
    Start();
    m_pFrame->GetMainWindow()->resize(1200, 750);
    PumpFor(50);
    const struct
    {
        const char* name;
        UINT id;
    } panes[] = {{"Grid to Geographicals", ID_GEODETIC_GRID_TO_GEOG}, {"Datum Shift", ID_GEODETIC_DATUM_SHIFT},
                 {"ITRF Datum Shifts", ID_GEODETIC_ITRF},           {"Range and Bearing", ID_GEODETIC_RANGE_BEARING},
                 {"Traverse", ID_GEODETIC_TRAVERSE},                {"Properties", ID_GEODETIC_PROPERTIES}};
    for (const auto& p : panes)
    {
        CDockablePane* pane = BringToFront(p.id);
        ASSERT_NE(pane, nullptr) << p.name;
        const FrameProbe::GridRowsSeen seen = FrameProbe::ReadGridRows(FrameProbe::GrabWindow(m_pFrame), pane);
        EXPECT_GE(seen.wholeRows, 6) << p.name;
        std::string cut;
        for (const std::string& name : seen.cutNames)
            cut += " '" + name + "'";
        EXPECT_TRUE(seen.cutNames.empty()) << p.name << " cuts short:" << cut;
    }
    EXPECT_TRUE(FrameProbe::StrayTopLevels(m_pFrame).empty());
}

// The docking layout a user leaves at Exit comes back at the next start: the panes behind a
// tab stay in their tab group, the tab in front stays in front, and the columns keep their size.
TEST_F(GeodeticFrameTest, TheDockingLayoutComesBackAsItWasLeft)
{
    Start();
    QMainWindow* window = m_pFrame->GetMainWindow();
    window->resize(1200, 800);
    PumpFor(50);
    ASSERT_NE(BringToFront(ID_GEODETIC_TRAVERSE), nullptr);
    ASSERT_NE(BringToFront(ID_GEODETIC_ITRF), nullptr);
    window->resizeDocks({m_pFrame->m_wndTraversePane.GetDockWidget()}, {430}, Qt::Horizontal);
    PumpFor(50);

    struct Seen
    {
        bool shown = false; // in the layout, in front of its tab group or not
        bool front = false;
        std::vector<std::string> tabMates;
        int width = 0;
    };
    const UINT tabbed[] = {ID_GEODETIC_GRID_TO_GEOG, ID_GEODETIC_DATUM_SHIFT, ID_GEODETIC_ITRF,
                           ID_GEODETIC_RANGE_BEARING, ID_GEODETIC_TRAVERSE,   ID_GEODETIC_PROPERTIES};
    const auto look = [&tabbed](CMainFrame* frame) {
        std::vector<Seen> seen;
        QMainWindow* main = frame->GetMainWindow();
        for (UINT id : tabbed)
        {
            Seen s;
            CDockablePane* pane = frame->GetPaneOfCommand(id);
            QDockWidget* dock = pane ? pane->GetDockWidget() : nullptr;
            if (dock)
            {
                s.shown = !dock->isHidden();
                s.front = pane->IsVisible() != FALSE;
                for (QDockWidget* mate : main->tabifiedDockWidgets(dock))
                    s.tabMates.push_back(mate->windowTitle().toStdString());
                std::sort(s.tabMates.begin(), s.tabMates.end());
                s.width = s.front ? dock->width() : 0;
            }
            seen.push_back(s);
        }
        return seen;
    };
    const std::vector<Seen> left = look(m_pFrame);
    for (size_t i = 0; i < left.size(); ++i)
    {
        EXPECT_TRUE(left[i].shown) << i;
        EXPECT_EQ(left[i].tabMates.size(), 2u) << i;
    }

    ModalHook::AnswerMessageBox(IDYES);
    m_pFrame->SendMessage(WM_CLOSE);
    PumpFor(100);
    ASSERT_FALSE(::IsWindow(m_hFrame));
    m_pFrame = nullptr;

    // The next start.
    CGeodeticApp next;
    ModalHook::AnswerDialog(IDD_MAGVAR_SPLASH, [](CDialog*) { return IDOK; });
    ASSERT_TRUE(next.InitInstance());
    CMainFrame* frame = next.GetMainFrame();
    ASSERT_NE(frame, nullptr);
    PumpFor(100);
    const std::vector<Seen> back = look(frame);
    for (size_t i = 0; i < left.size(); ++i)
    {
        EXPECT_TRUE(back[i].shown) << "pane " << i << " did not come back";
        EXPECT_EQ(back[i].front, left[i].front) << "pane " << i;
        EXPECT_EQ(back[i].tabMates, left[i].tabMates) << "pane " << i;
        EXPECT_NEAR(back[i].width, left[i].width, 4) << "pane " << i;
    }
    ModalHook::AnswerMessageBox(IDYES);
    frame->SendMessage(WM_CLOSE);
    PumpFor(50);
}

TEST_F(GeodeticFrameTest, APaneTooSmallToUseIsShownAsASquareOverTheFrame)
{
    Start();
    QMainWindow* window = m_pFrame->GetMainWindow();
    window->setGeometry(100, 100, 1000, 600);
    PumpFor(20);
    CDockablePane* pane = m_pFrame->GetPaneOfCommand(ID_GEODETIC_DOP);
    ASSERT_NE(pane, nullptr);
    QDockWidget* dock = pane->GetDockWidget();
    ASSERT_NE(dock, nullptr);
    dock->setFloating(true);
    dock->setGeometry(0, 0, 60, 40);
    PumpFor(20);
    if (pane->IsVisible())
    {
        ASSERT_TRUE(Choose(ID_GEODETIC_DOP));
    }
    ASSERT_FALSE(pane->IsVisible());
    ASSERT_TRUE(Choose(ID_GEODETIC_DOP));
    PumpFor(20);
    EXPECT_TRUE(pane->IsVisible());
    CRect frame;
    m_pFrame->GetWindowRect(&frame);
    const int side = std::min(frame.Width(), frame.Height()) / 2;
    const QRect placed = dock->geometry();
    EXPECT_EQ(placed.width(), side);
    EXPECT_EQ(placed.height(), side);
    EXPECT_NEAR(placed.center().x(), frame.CenterPoint().x, 2);
    EXPECT_NEAR(placed.center().y(), frame.CenterPoint().y, 2);
}

// Magnetic Variation opens where the receiver is, not at 0 N 0 E: the user asks for the
// variation here and now.
TEST_F(GeodeticFrameTest, MagneticVariationOpensAtTheReceiversPosition)
{
    Start();
    SendUdp(m_UdpPort, NmeaSentence(kGga));
    ASSERT_TRUE(PumpUntil([&] { return m_pFrame->m_Gps.m_PositionSource == NMEA_GGA; }));
    CString latitude, longitude, height;
    ModalHook::AnswerDialogOf<CDeklinoDlg>([&](CDeklinoDlg* d) {
        d->GetDlgItemText(IDC_MV_LATITUDE, latitude);
        d->GetDlgItemText(IDC_MV_LONGITUDE, longitude);
        d->GetDlgItemText(IDC_MV_HEIGHT, height);
        return IDCANCEL;
    });
    ASSERT_TRUE(Choose(ID_GEODETIC_MAG_VAR));
    constexpr double kDeg = 3.14159265358979323846 / 180.0;
    EXPECT_STREQ(latitude, FormatAngle((48 + 7.038 / 60) * kDeg, ANGLE_LATITUDE, ANGLE_FORMAT_PREFERENCE));
    EXPECT_STREQ(longitude, FormatAngle((11 + 31.0 / 60) * kDeg, ANGLE_LONGITUDE, ANGLE_FORMAT_PREFERENCE));
    EXPECT_STREQ(height, "545.4");
}

TEST_F(GeodeticFrameTest, NmeaFromUdpAndSerialReachesTheDisplays)
{
    Start();
    // A position over UDP: the large display and the position graph follow.
    SendUdp(m_UdpPort, NmeaSentence(kGga));
    ASSERT_TRUE(PumpUntil([&] { return m_pFrame->m_wndLatLonHtPane.GetSampleCount() == 1; }));
    EXPECT_NEAR(m_pFrame->m_Gps.m_Wgs84Latitude * 57.2957795131, 48 + 7.038 / 60, 1e-7);
    EXPECT_EQ(m_pFrame->m_Gps.m_PositionUpdated, 0);
    EXPECT_FALSE(m_pFrame->m_wndLargeGpsPane.GetValueText(CLargeGpsPane::ROW_LATITUDE).IsEmpty());
    EXPECT_STREQ(m_pFrame->m_wndLargeGpsPane.GetValueText(CLargeGpsPane::ROW_SATELLITES), "8");

    // Quality and satellites over the serial line: the DOP graph and the satellite panes.
    const size_t dopBefore = m_pFrame->m_wndDopPane.GetSampleCount();
    m_Pty.Send(NmeaSentence(kGsa) + NmeaSentence(kGsv));
    ASSERT_TRUE(PumpUntil([&] { return m_pFrame->m_wndSatellitePane.GetSatelliteCount() == 4; }));
    EXPECT_GT(m_pFrame->m_wndDopPane.GetSampleCount(), dopBefore);
    EXPECT_DOUBLE_EQ(m_pFrame->m_Gps.m_Pdop, 2.5);
    EXPECT_EQ(m_pFrame->m_wndSNRPane.GetSatelliteCount(), 4);

    // A GGA with a wrong checksum is dropped whole: neither the receiver nor a display moves.
    std::string bad = NmeaSentence("GPGGA,123520.00,4907.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,");
    bad[bad.size() - 3] = bad[bad.size() - 3] == '0' ? '1' : '0';
    const CString latitudeShown = m_pFrame->m_wndLargeGpsPane.GetValueText(CLargeGpsPane::ROW_LATITUDE);
    const double plotted = m_pFrame->m_wndLatLonHtPane.GetSampleValue(0, CLatLonHtPane::SERIES_LATITUDE);
    m_Pty.Send(bad);
    PumpFor(300);
    EXPECT_NEAR(m_pFrame->m_Gps.m_Wgs84Latitude * 57.2957795131, 48 + 7.038 / 60, 1e-7);
    EXPECT_STREQ(m_pFrame->m_wndLargeGpsPane.GetValueText(CLargeGpsPane::ROW_LATITUDE), latitudeShown);

    // A VTG is shown but not decoded; the proprietary GGK is a position and moves the displays.
    const double speedBefore = m_pFrame->m_Gps.m_SpeedOverGround;
    m_Pty.Send(NmeaSentence(kVtg) + NmeaSentence(kGgk));
    ASSERT_TRUE(PumpUntil([&] { return m_pFrame->m_Gps.m_Wgs84Latitude * 57.2957795131 > 50; }));
    EXPECT_NEAR(m_pFrame->m_Gps.m_Wgs84Latitude * 57.2957795131, 50 + 0.97323841 / 60, 1e-7);
    EXPECT_EQ(m_pFrame->m_Gps.m_SpeedOverGround, speedBefore);
    const size_t last = m_pFrame->m_wndLatLonHtPane.GetSampleCount() - 1;
    EXPECT_NE(m_pFrame->m_wndLatLonHtPane.GetSampleValue(last, CLatLonHtPane::SERIES_LATITUDE), plotted);
    EXPECT_STRNE(m_pFrame->m_wndLargeGpsPane.GetValueText(CLargeGpsPane::ROW_LATITUDE), latitudeShown);

    // Each port pane shows the lines of its own inputs: known sentences with the port's tag in
    // place of the talker and a new checksum, the others as they came.
    auto texts = [](CPortPane& pane) {
        std::vector<std::string> lines;
        for (int i = 0; i < pane.GetLineCount(); ++i)
            lines.push_back(std::string(pane.GetLine(i).strText.GetString()));
        return lines;
    };
    const std::vector<std::string> udp = texts(m_pFrame->m_wndUdpPortPane);
    ASSERT_EQ(udp.size(), 1u);
    std::string tagged = NmeaSentence(kGga);
    tagged.replace(1, 2, std::string(FormatPortTag(m_UdpPort).GetString()));
    tagged = NmeaSentence(tagged.substr(1, tagged.find('*') - 1).c_str());
    EXPECT_EQ(udp[0] + "\r\n", tagged);
    EXPECT_STREQ(m_pFrame->m_wndUdpPortPane.GetLine(0).strType, "GPS");

    const std::vector<std::string> serial = texts(m_pFrame->m_wndComPortPane);
    ASSERT_EQ(serial.size(), 5u);
    EXPECT_EQ(serial[0] + "\r\n", NmeaSentence("07GSA,A,3,04,05,,09,12,,,24,,,,,2.5,1.3,2.1"));
    EXPECT_EQ(serial[1].substr(0, 6), "$07GSV");
    EXPECT_EQ(serial[2] + "\r\n", bad);
    EXPECT_EQ(serial[3] + "\r\n", NmeaSentence("07VTG,054.7,T,034.4,M,005.5,N,010.2,K"));
    EXPECT_EQ(serial[4] + "\r\n", NmeaSentence(kGgk));
    EXPECT_EQ(m_pFrame->m_wndComPortPane.GetLine(4).nPort, 7);
    // The type text follows the sentence type, whether or not the line could be retagged.
    EXPECT_STREQ(m_pFrame->m_wndComPortPane.GetLine(2).strType, "GPS");

    // The graph messages clear and rescale the time graphs.
    m_pFrame->SendMessage(UM_RESET_GRAPH);
    EXPECT_EQ(m_pFrame->m_wndLatLonHtPane.GetSampleCount(), 0u);
    EXPECT_EQ(m_pFrame->m_wndDopPane.GetSampleCount(), 0u);
}

// What standard error hears while the frame shows live data, its tables and its menus: nothing.
namespace
{
std::vector<std::string>* g_Warnings = nullptr;

void KeepWarning(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    // The headless test screen cannot raise windows or pass size hints on, and says so; a
    // desktop's screen can.
    if (g_Warnings && type != QtDebugMsg && type != QtInfoMsg && !text.startsWith("This plugin does not support"))
        g_Warnings->push_back(text.toStdString());
}
} // namespace

TEST_F(GeodeticFrameTest, ShowingLiveDataTablesAndMenusWritesNoWarnings)
{
    Start();
    std::vector<std::string> warnings;
    g_Warnings = &warnings;
    const QtMessageHandler before = qInstallMessageHandler(KeepWarning);
    m_pFrame->GetMainWindow()->resize(1200, 800);
    for (int epoch = 0; epoch < 3; ++epoch)
    {
        SendUdp(m_UdpPort, NmeaSentence(kGga) + NmeaSentence(kGsa) + NmeaSentence(kGsv));
        PumpFor(200);
        FrameProbe::GrabWindow(m_pFrame);
    }
    // The sheet's menu with its drawn section titles.
    ModalHook::AnswerMenuShown([](QWidget* menu) {
        menu->grab();
        return 0u;
    });
    m_pFrame->GetGeodeticView()->OnBodyMenu(CPoint(20, 20));
    PumpFor(50);
    qInstallMessageHandler(before);
    g_Warnings = nullptr;
    EXPECT_TRUE(warnings.empty()) << warnings.size() << " warnings, the first: " << warnings.front();
}

// The receiver's graphs at the size the frame opens at on a 1600 x 1000 screen: every strip of
// a graph against time is high enough to carry its axis values, which show beside it and never
// read "-0"; the constellation is a sky large enough to tell the satellites apart.
TEST_F(GeodeticFrameTest, TheReceiverGraphsCanBeReadAtTheFramesSize)
{
    Start();
    m_pFrame->GetMainWindow()->resize(1200, 781);
    PumpFor(50);
    // A fix of four satellites before any satellite in view is told: a count of 0 beside 4.
    for (int epoch = 0; epoch < 3; ++epoch)
    {
        const long refreshes = m_pFrame->m_nDisplayRefreshes;
        SendUdp(m_UdpPort, NmeaSentence(kGga) + NmeaSentence(kGsa));
        // The epochs apart in time, and each on the displays before the next.
        PumpFor(700);
        ASSERT_TRUE(PumpUntil([&] { return m_pFrame->m_nDisplayRefreshes > refreshes; }))
            << "epoch " << epoch << " never reached the displays";
    }
    ASSERT_GT(m_pFrame->m_wndNoSatsPane.GetSampleCount(), 0u);
    const struct
    {
        const char* name;
        UINT id;
        CTimeSeriesPane* pane;
    } graphs[] = {{"position", ID_GEODETIC_LLH, &m_pFrame->m_wndLatLonHtPane},
                  {"precision", ID_GEODETIC_DOP, &m_pFrame->m_wndDopPane},
                  {"satellite count", ID_GEODETIC_NO_SATS, &m_pFrame->m_wndNoSatsPane}};
    for (const auto& g : graphs)
    {
        ASSERT_EQ(BringToFront(g.id), g.pane) << g.name;
        const QImage frame = FrameProbe::GrabWindow(m_pFrame);
        const QRect surface = FrameProbe::PaneRect(&g.pane->GetView());
        ASSERT_FALSE(surface.isEmpty()) << g.name;
        CRect client;
        g.pane->GetView().GetClientRect(&client);
        for (int plot = 0; plot < g.pane->GetPlotCount(); ++plot)
        {
            const CRect rc = g.pane->GetPlotRect(client, plot);
            EXPECT_GE(rc.Height(), CTimeSeriesPane::MIN_PLOT_HEIGHT) << g.name << " strip " << plot;
            EXPECT_LE(rc.bottom, client.bottom) << g.name << " strip " << plot << " is cut";
            const std::vector<CString> labels = g.pane->GetAxisLabels(client, plot);
            ASSERT_GE(labels.size(), 2u) << g.name << " strip " << plot;
            for (const CString& label : labels)
                EXPECT_NE(label.Left(2), "-0") << g.name << " strip " << plot << " reads " << label.GetString();
            // The values stand in the margin left of the strip.
            const QRect margin(surface.left(), surface.top() + rc.top, rc.left - 2, rc.Height());
            EXPECT_GT(FrameProbe::ContentPixels(frame, margin), 20) << g.name << " strip " << plot << " has no values";
        }
    }
    double lowest = 0, highest = 0;
    ASSERT_TRUE(m_pFrame->m_wndNoSatsPane.GetYSpan(0, lowest, highest));
    EXPECT_GE(lowest, 0.0) << "no satellite count below none";

    SendUdp(m_UdpPort, NmeaSentence(kGsv));
    ASSERT_TRUE(PumpUntil([&] { return m_pFrame->m_wndSatellitePane.GetSatelliteCount() == 4; }));
    ASSERT_EQ(BringToFront(ID_GEODETIC_CONSTELLATION), &m_pFrame->m_wndSatellitePane);
    CRect sky;
    m_pFrame->m_wndSatellitePane.GetView().GetClientRect(&sky);
    EXPECT_GE(sky.Height(), m_pFrame->m_wndSatellitePane.GetMinimumHeight());
    EXPECT_EQ(m_pFrame->m_wndSatellitePane.DiscRadius(sky), CSatellitePane::DISC_RADIUS);
}

// At the size the frame opens at, every tab of the docked tab groups shows its title whole.
TEST_F(GeodeticFrameTest, EveryTabShowsItsTitleWhole)
{
    Start();
    m_pFrame->GetMainWindow()->resize(1200, 781);
    PumpFor(100);
    int tabs = 0;
    for (QTabBar* bar : m_pFrame->GetMainWindow()->findChildren<QTabBar*>())
    {
        if (!bar->isVisible())
            continue;
        for (int i = 0; i < bar->count(); ++i, ++tabs)
        {
            const int text = bar->fontMetrics().horizontalAdvance(bar->tabText(i));
            EXPECT_GE(bar->tabRect(i).width(), text + 8) << "the tab " << bar->tabText(i).toStdString() << " is cut";
        }
    }
    EXPECT_EQ(tabs, 12) << "four tab groups of three";
}

// The frame wears the program's own picture, the constellation's sky: green satellites on a
// white sky with its rings, not the desktop's generic window icon.
TEST_F(GeodeticFrameTest, TheWindowShowsTheProgramsOwnIcon)
{
    Start();
    const QIcon icon = m_pFrame->GetMainWindow()->windowIcon();
    ASSERT_FALSE(icon.isNull());
    const QImage picture = icon.pixmap(64, 64).toImage();
    int green = 0, white = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
        {
            const QColor c = picture.pixelColor(x, y);
            green += c == QColor(0, 160, 0);
            white += c == QColor(255, 255, 255);
        }
    EXPECT_GT(green, 20) << "no satellites";
    EXPECT_GT(white, picture.width() * picture.height() / 3) << "no sky";
}

TEST_F(GeodeticFrameTest, SettingsFilesOfTheInputsAndTheDatum)
{
    Start();
    // The serial input is enabled because a port exists, and says so in "COM Array".
    const QString settings = TempDrives::Current()->DriveC() + "/MySettings/geodetic_app_tests/";
    QFile comArray(settings + "COM_Array.INI");
    ASSERT_TRUE(comArray.open(QIODevice::ReadOnly));
    EXPECT_EQ(comArray.readAll(), QByteArray("Enable = 1\r\n"));
    EXPECT_TRUE(LoadInputEnabled("COM Array"));
    EXPECT_TRUE(LoadInputEnabled("UDP Array")); // no file: enabled
    ASSERT_TRUE(SaveInputEnabled("UDP Array", false));
    EXPECT_FALSE(LoadInputEnabled("UDP Array"));

    // A geodetic update from a pane writes the datum's selection to "Datum".
    QFile::remove(settings + "Datum.INI");
    m_pFrame->SendMessage(UM_GEODETIC_UPDATE);
    QFile datum(settings + "Datum.INI");
    ASSERT_TRUE(datum.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = datum.readAll().split('\n');
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines[0], QByteArray("Type = ") + QByteArray::number(m_pFrame->m_Datum.m_Method) + "\r");
    EXPECT_TRUE(lines[1].startsWith("Direction = "));
    EXPECT_TRUE(lines[2].startsWith("Number = "));
    EXPECT_TRUE(lines[3].startsWith("File Name = "));
}

TEST_F(GeodeticFrameTest, SpheroidEditorReselectsTheWorkingSpheroidByItsSavedType)
{
    Start();
    ASSERT_TRUE(CSpheroidEditor::SaveType(11));
    ModalHook::AnswerDialog(IDD_SPHEROID_EDITOR, [](CDialog*) { return IDCANCEL; });
    ASSERT_TRUE(Choose(ID_GEODETIC_SPHEROID));
    EXPECT_EQ(m_pFrame->m_Spheroid.m_TableIndex, 11);
    EXPECT_EQ(m_pFrame->m_Projection.GetSpheroid(), &m_pFrame->m_Spheroid);

    // A saved user type whose file is gone falls back to WGS84.
    ASSERT_TRUE(CSpheroidEditor::SaveType(60));
    ModalHook::AnswerDialog(IDD_SPHEROID_EDITOR, [](CDialog*) { return IDCANCEL; });
    ASSERT_TRUE(Choose(ID_GEODETIC_SPHEROID));
    EXPECT_EQ(m_pFrame->m_Spheroid.m_TableIndex, CSpheroid::WGS84_ROW);

    // The datum editor's changes reach the datum.
    ModalHook::AnswerDialog(IDD_DATUM_EDITOR, [](CDialog*) { return IDCANCEL; });
    EXPECT_TRUE(Choose(ID_GEODETIC_DATUM));
    ModalHook::AnswerDialog(IDD_PROJECTION_EDITOR, [](CDialog*) { return IDCANCEL; });
    EXPECT_TRUE(Choose(ID_GEODETIC_PROJECTION));
    EXPECT_EQ(m_pFrame->m_Projection.GetSpheroid(), &m_pFrame->m_Spheroid);
}

TEST_F(GeodeticFrameTest, AboutBoxAndMissingContactDetailsLibrary)
{
    Start();
    CString shownVersion;
    ModalHook::AnswerDialog(IDD_KADENTA_ABOUT, [&](CDialog* dialog) {
        dialog->GetDlgItemText(IDC_KADENTA_VERSION, shownVersion);
        return IDOK;
    });
    EXPECT_TRUE(Choose(ID_GEODETIC_APP_ABOUT));
    EXPECT_NE(shownVersion.Find(GetVersionText()), -1) << (LPCSTR)shownVersion;

    // Without the library the command does nothing (an unanswered box would fail the test).
    const size_t shown = ModalHook::Shown().size();
    qputenv("SUITE_COMPANY_LIBRARY", "/nonexistent/libCompany.so");
    EXPECT_TRUE(Choose(ID_GEODETIC_CONTACT));
    qunsetenv("SUITE_COMPANY_LIBRARY");
    EXPECT_EQ(ModalHook::Shown().size(), shown);
}

TEST_F(GeodeticFrameTest, ExitQuestionNoKeepsPortsRunningYesEndsThem)
{
    Start();
    ModalHook::AnswerMessageBox(IDNO);
    m_pFrame->SendMessage(WM_CLOSE);
    ASSERT_TRUE(::IsWindow(m_hFrame));
    ASSERT_FALSE(ModalHook::Shown().empty());
    EXPECT_STREQ(ModalHook::Shown().back().text, "Are you sure you wish to exit program");
    EXPECT_EQ(m_pFrame->m_ComArray.GetSize(), 1);
    ASSERT_EQ(m_pFrame->m_UdpArray.GetSize(), 1);
    EXPECT_TRUE(m_pFrame->m_UdpArray[0]->IsRunning());

    // Still reading: a sentence on the serial line is decoded.
    m_Pty.Send(NmeaSentence(kGga));
    ASSERT_TRUE(PumpUntil([&] { return m_pFrame->m_Gps.m_PositionSource == NMEA_GGA; }));

    // Yes: the inputs stop and the frame goes.
    ModalHook::AnswerMessageBox(IDYES);
    EXPECT_TRUE(Choose(ID_GEODETIC_APP_EXIT));
    PumpFor(50);
    EXPECT_FALSE(::IsWindow(m_hFrame));
    EXPECT_EQ(m_App.m_pMainWnd, nullptr);
    m_pFrame = nullptr;
    // Nothing reads the loopback port any more: it can be bound again.
    const int s = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    address.sin_port = htons(static_cast<uint16_t>(m_UdpPort));
    EXPECT_EQ(::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ::close(s);
}

// A drop-down choice in the port table, made as a user makes it: a click on the cell, a click
// that drops the list down, a click on the item. The port takes it and its settings file keeps it.
TEST_F(GeodeticFrameTest, DropDownChoiceInThePortTableIsAppliedAndSaved)
{
    Start();
    m_pFrame->GetMainWindow()->resize(1200, 800);
    PumpFor(50);
    CMyListCtrl& table = m_pFrame->m_wndComPortPane.GetTable();
    ASSERT_EQ(table.GetItemCount(), 1);
    struct
    {
        int column;
        const char* choice;
    } const picks[] = {{CComPortPane::COLUMN_BAUD, "19200"}, {CComPortPane::COLUMN_ENABLED, "No"}};
    for (const auto& pick : picks)
    {
        UserInput::ClickCell(table, 0, pick.column);
        QComboBox* combo = nullptr;
        for (QComboBox* c : table.GetWidget()->findChildren<QComboBox*>())
            if (c->isVisible())
                combo = c;
        ASSERT_NE(combo, nullptr) << "no drop-down on column " << pick.column;
        ASSERT_TRUE(UserInput::PickFromDropDown(combo, pick.choice));
        PumpFor(50);
        EXPECT_STREQ(table.GetItemText(0, pick.column), pick.choice);
    }
    const ComDef* port = m_pFrame->m_ComArray.FindPort(7);
    ASSERT_NE(port, nullptr);
    EXPECT_EQ(static_cast<int>(port->m_nBaudRate), 19200);
    EXPECT_EQ(static_cast<int>(port->m_bEnabled), 0);
    ComDef saved;
    saved.m_nPort = 7;
    ASSERT_TRUE(saved.ReadSettings("COM07"));
    EXPECT_EQ(static_cast<int>(saved.m_nBaudRate), 19200);
    EXPECT_EQ(static_cast<int>(saved.m_bEnabled), 0);
}

// A choice picked in a property grid's drop-down as a user picks it (the list dropped down,
// the item clicked, no Enter) is the setting at once, and saved.
TEST_F(GeodeticFrameTest, ADropDownPickInTheSettingsGridAppliesAtOnce)
{
    Start();
    m_pFrame->GetMainWindow()->resize(1200, 800);
    CDockablePane* pane = BringToFront(ID_GEODETIC_PROPERTIES);
    ASSERT_EQ(pane, &m_pFrame->m_wndSettingsPane);
    int format = 0, decimals = 0;
    char latitude = 0, longitude = 0;
    LoadGeographicalsSettings(format, decimals, latitude, longitude);
    ASSERT_EQ(latitude, 'N');
    ASSERT_TRUE(UserInput::PickInGrid(m_pFrame->m_wndSettingsPane.GetPropertyGrid(), "Default Latitude", "S"));
    PumpFor(50);
    LoadGeographicalsSettings(format, decimals, latitude, longitude);
    EXPECT_EQ(latitude, 'S');
}

// The program's window comes up at every start: shown and not minimised, with the sheet
// holding the keys.
TEST_F(GeodeticFrameTest, TheWindowComesUpAtEveryStart)
{
    std::unique_ptr<CGeodeticApp> app;
    const auto start = [&app]() -> CWnd* {
        app = std::make_unique<CGeodeticApp>();
        ModalHook::AnswerDialog(IDD_MAGVAR_SPLASH, [](CDialog*) { return IDOK; });
        return app->InitInstance() ? app->GetMainFrame() : nullptr;
    };
    const auto sheet = [](CWnd* frame) -> CWnd* { return static_cast<CMainFrame*>(frame)->GetGeodeticView(); };
    FrameProbe::ExpectShownAtEveryStart(20, start, [&app] { app.reset(); }, sheet, false);
}

// Night mode as a user sees it: the whole program turns dark, the geodesy and settings grids,
// the port tables, the GPS read-out, the graphs, the sheet and the menu bar, and the graphs'
// series names stay readable on the black. Day mode brings every one of them back.
TEST_F(GeodeticFrameTest, NightModeDarkensTheWholeProgram)
{
    Start();
    m_pFrame->GetMainWindow()->resize(1200, 750);
    PumpFor(50);
    CGeodeticView* view = m_pFrame->GetGeodeticView();
    ASSERT_NE(view, nullptr);
    // The background a user sees: of a grid, its first value row (group bands keep their grey);
    // of any other pane or the sheet, the whole window.
    const auto lightness = [this](const CWnd* wnd) {
        const QImage image = FrameProbe::GrabWindow(m_pFrame);
        QWidget* w = wnd->GetWidget();
        QRect area(w->mapTo(w->window(), QPoint(0, 0)), w->size());
        if (auto* tree = w->findChild<QTreeWidget*>())
            for (QTreeWidgetItem* item = tree->topLevelItem(0); item; item = tree->itemBelow(item))
                if (!item->isFirstColumnSpanned())
                {
                    const QRect row = tree->visualItemRect(item);
                    area = QRect(tree->viewport()->mapTo(w->window(), row.topLeft()), row.size());
                    break;
                }
        return FrameProbe::BackgroundColour(image, area).lightness();
    };
    const struct
    {
        const char* name;
        UINT id;
    } panes[] = {{"Grid to Geographicals", ID_GEODETIC_GRID_TO_GEOG},
                 {"Datum Shift", ID_GEODETIC_DATUM_SHIFT},
                 {"ITRF Datum Shifts", ID_GEODETIC_ITRF},
                 {"Range and Bearing", ID_GEODETIC_RANGE_BEARING},
                 {"Traverse", ID_GEODETIC_TRAVERSE},
                 {"Properties", ID_GEODETIC_PROPERTIES},
                 {"RS232 Data", ID_GEODETIC_RS232},
                 {"UDP Setup", ID_GEODETIC_UDP},
                 {"GPS Unit", ID_GEODETIC_LARGE_GPS},
                 {"Position v Time", ID_GEODETIC_LLH},
                 {"DOP v Time", ID_GEODETIC_DOP},
                 {"Satellites v Time", ID_GEODETIC_NO_SATS},
                 {"Constellation", ID_GEODETIC_CONSTELLATION},
                 {"Signal to Noise", ID_GEODETIC_SNR},
                 {"Elevation", ID_GEODETIC_ELEVATION}};
    for (const bool night : {true, false})
    {
        ASSERT_TRUE(Choose(night ? ID_GEODETIC_NIGHT : ID_GEODETIC_DAYLIGHT));
        PumpFor(30);
        for (const auto& p : panes)
        {
            CDockablePane* pane = BringToFront(p.id);
            ASSERT_NE(pane, nullptr) << p.name;
            const int l = lightness(pane);
            if (night)
                EXPECT_LT(l, 64) << p.name << " stays light at night";
            else
                EXPECT_GT(l, 128) << p.name << " stays dark by day";
        }
        // The graphs' series names (dark blue, green and red by day) in the band above each
        // plot: their lightest pixel stands well clear of the back.
        CDockablePane* graphs = BringToFront(ID_GEODETIC_LLH);
        ASSERT_NE(graphs, nullptr);
        QWidget* w = graphs->GetWidget();
        const QImage image = FrameProbe::GrabWindow(m_pFrame);
        const QRect band(w->mapTo(w->window(), QPoint(0, 0)), QSize(w->width(), 40));
        int lightest = 0, darkest = 255;
        for (int y = band.top(); y <= band.bottom(); ++y)
            for (int x = band.left(); x <= band.right(); ++x)
                if (image.rect().contains(x, y))
                {
                    const QColor c = image.pixelColor(x, y);
                    if (c.red() != c.green() || c.green() != c.blue()) // a series colour, not grey
                    {
                        lightest = std::max(lightest, c.lightness());
                        darkest = std::min(darkest, c.lightness());
                    }
                }
        if (night)
            EXPECT_GT(lightest, 140) << "the series names fade into the night's black";
        else
            EXPECT_LT(darkest, 110) << "the series names fade into the day's white";
        // The frame round them: the menu bar.
        const int menu = lightness(&m_pFrame->m_wndMenuBar);
        if (night)
            EXPECT_LT(menu, 64) << "the menu bar stays light at night";
        else
            EXPECT_GT(menu, 128) << "the menu bar stays dark by day";
        const int sheet = lightness(view);
        if (night)
            EXPECT_LT(sheet, 16) << "the sheet stays light at night";
        else
            EXPECT_GT(sheet, 192) << "the sheet stays dark by day";
        // The status bar's labels ("Eng:", "Nng:") read on its back: the strongest of their
        // pixels stands at least 4.5 to 1 from it, and at night the back is dark too.
        const QImage frame = FrameProbe::GrabWindow(m_pFrame);
        const QRect bar = FrameProbe::PaneRect(&m_pFrame->m_wndStatusBar);
        ASSERT_FALSE(bar.isEmpty());
        const QColor back = FrameProbe::BackgroundColour(frame, bar);
        double text = 1.0;
        for (int label : {1, 3})
        {
            CRect item;
            m_pFrame->m_wndStatusBar.GetItemRect(label, &item);
            ASSERT_FALSE(item.IsRectEmpty()) << "status bar label " << label;
            for (int y = bar.top() + item.top; y < bar.top() + item.bottom; ++y)
                for (int x = bar.left() + item.left; x < bar.left() + item.right; ++x)
                    if (frame.rect().contains(x, y))
                        text = std::max(text, ContrastRatio(frame.pixelColor(x, y), back));
        }
        EXPECT_GE(text, 4.5) << (night ? "night" : "day") << ": the status bar's text fades into its back "
                             << back.name().toStdString();
        if (night)
        {
            EXPECT_LT(back.lightness(), 64) << "the status bar stays light at night";
        }
    }
}

// A port typed into the UDP table that no UDP port can be: the user is told why and which port
// stays, the input keeps listening there and its list file keeps it.
TEST_F(GeodeticFrameTest, AnImpossibleUdpPortIsRefusedWithAWord)
{
    Start();
    m_pFrame->GetMainWindow()->resize(1200, 800);
    PumpFor(50);
    const QString listFile = TempDrives::Current()->DriveC() + "/MySettings/geodetic_app_tests/UDP_Ports/UDP Ports.UDP";
    QFile before(listFile);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray listBefore = before.readAll();
    before.close();
    CMyListCtrl& table = m_pFrame->m_wndUdpPortPane.GetTable();
    ASSERT_EQ(table.GetItemCount(), 1);
    const CString port = table.GetItemText(0, CUdpPortPane::COLUMN_PORT);

    ModalHook::AnswerMessageBox(IDOK);
    UserInput::ClickCell(table, 0, CUdpPortPane::COLUMN_PORT);
    PumpFor(20);
    UserInput::Type("70000", true);
    PumpFor(50);
    ASSERT_FALSE(ModalHook::Shown().empty()) << "nothing told the user";
    const MODAL_RECORD& told = ModalHook::Shown().back();
    EXPECT_EQ(told.kind, MODAL_RECORD::MessageBox);
    EXPECT_EQ(told.text.Find("\"70000\" is no UDP port"), 0) << told.text.GetString();
    EXPECT_NE(told.text.Find("1 to 65535"), -1) << told.text.GetString();
    EXPECT_NE(told.text.Find("stays on port " + port), -1) << told.text.GetString();
    EXPECT_EQ(table.GetItemText(0, CUdpPortPane::COLUMN_PORT), port);
    EXPECT_EQ(static_cast<int>(m_pFrame->m_UdpArray[0]->m_nPort), m_UdpPort);
    EXPECT_TRUE(m_pFrame->m_UdpArray[0]->IsRunning());
    QFile after(listFile);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), listBefore);
}

// A UDP port another program holds: the input's row says why it is not open, and the status bar
// says so once, in the system's words.
TEST_F(GeodeticFrameTest, AUdpPortHeldElsewhereSaysWhyInThePaneAndTheStatusBar)
{
    const int holder = HoldUdpPort();
    ASSERT_GE(holder, 0);
    Start();
    ::close(holder);

    CMyListCtrl& table = m_pFrame->m_wndUdpPortPane.GetTable();
    ASSERT_EQ(table.GetItemCount(), 1);
    EXPECT_FALSE(m_pFrame->m_UdpArray[0]->IsRunning());
    EXPECT_STREQ(table.GetItemText(0, CUdpPortPane::COLUMN_RECEIVING), "Not open: Address already in use");
    CString expected;
    expected.Format("UDP input Loopback GNSS cannot listen on port %d: Address already in use", m_UdpPort);
    EXPECT_STREQ(m_pFrame->m_wndStatusBar.GetPaneText(0), expected);

    // Opened again once the port is free, the input listens and the reason goes.
    ASSERT_TRUE(m_pFrame->m_UdpArray[0]->Open(m_pFrame, static_cast<WORD>(m_UdpPort)));
    m_pFrame->m_wndUdpPortPane.UpdateTable();
    EXPECT_STREQ(table.GetItemText(0, CUdpPortPane::COLUMN_RECEIVING), "Nothing yet");
}

// At 1600 x 1000 every docked pane on show reads whole: the grids' names, and the UDP row's
// reason for not listening, which the status bar also gives, is not cut off by its pane.
TEST_F(GeodeticFrameTest, DockedPanesShowTheirTextWholeAt1600By1000)
{
    const int holder = HoldUdpPort();
    ASSERT_GE(holder, 0);
    Start();
    ::close(holder);
    // The window first narrow, then maximised on a 1600 x 1000 screen: the bottom row lays
    // itself out again for the new width, as the window grows, with nothing more done.
    CMyListCtrl& table = m_pFrame->m_wndUdpPortPane.GetTable();
    ASSERT_EQ(table.GetItemCount(), 1);
    const CString reason = table.GetItemText(0, CUdpPortPane::COLUMN_RECEIVING);
    ASSERT_NE(reason.Find("Address already in use"), -1) << (LPCSTR)reason;
    const QFontMetrics metrics(table.GetWidget()->font());
    const int reasonWidth = metrics.horizontalAdvance(QString::fromLocal8Bit((LPCSTR)reason));
    const auto reasonWhole = [&] {
        CRect cell, client;
        table.GetClientRect(&client);
        return table.GetSubItemRect(0, CUdpPortPane::COLUMN_RECEIVING, LVIR_BOUNDS, cell) &&
               cell.Width() >= reasonWidth && cell.right <= client.right && cell.left >= client.left;
    };
    m_pFrame->GetMainWindow()->resize(700, 600);
    PumpFor(50);
    m_pFrame->GetMainWindow()->resize(1600, 1000);
    EXPECT_TRUE(PumpUntil(reasonWhole, 5000)) << "the maximised window's bottom row cuts the UDP input's reason";
    const QImage image = FrameProbe::GrabWindow(m_pFrame);
    for (CDockablePane* pane : {static_cast<CDockablePane*>(&m_pFrame->m_wndGridToGeogPane),
                                static_cast<CDockablePane*>(&m_pFrame->m_wndRangeAndBearingPane)})
    {
        ASSERT_TRUE(pane->IsVisible());
        CString title;
        pane->GetWindowText(title);
        const FrameProbe::GridRowsSeen seen = FrameProbe::ReadGridRows(image, pane);
        EXPECT_GT(seen.wholeRows, 2) << (LPCSTR)title;
        std::string cut;
        for (const std::string& name : seen.cutNames)
            cut += " '" + name + "'";
        EXPECT_TRUE(seen.cutNames.empty()) << (LPCSTR)title << " cuts short:" << cut;
    }
    CRect cell, client;
    ASSERT_TRUE(table.GetSubItemRect(0, CUdpPortPane::COLUMN_RECEIVING, LVIR_BOUNDS, cell));
    table.GetClientRect(&client);
    EXPECT_GE(cell.Width(), reasonWidth) << "the column cuts the reason";
    EXPECT_LE(cell.right, client.right) << "the reason runs off the pane";
    EXPECT_GE(cell.left, client.left);
}

TEST_F(GeodeticFrameTest, PictureOfTheRunningFrame)
{
    Start();
    QMainWindow* window = m_pFrame->GetMainWindow();
    ASSERT_NE(window, nullptr);
    window->resize(1200, 800);
    // No position yet: no grid read-outs (not "0.0").
    EXPECT_STREQ(m_pFrame->m_wndStatusBar.GetPaneText(2), "");
    SendUdp(m_UdpPort, NmeaSentence(kGga) + NmeaSentence(kGsa) + NmeaSentence(kGsv));
    ASSERT_TRUE(PumpUntil([&] { return !m_pFrame->m_wndStatusBar.GetPaneText(2).IsEmpty(); }));
    // The status bar shows the received position in the working grid.
    double easting = 0.0, northing = 0.0;
    ASSERT_TRUE(m_pFrame->m_Projection.GeographicToGrid((48 + 7.038 / 60) * CProjection::DEG_TO_RAD,
                                                        (11 + 31.0 / 60) * CProjection::DEG_TO_RAD, &easting, &northing));
    EXPECT_NEAR(std::atof(m_pFrame->m_wndStatusBar.GetPaneText(2)), easting, 0.001);
    EXPECT_NEAR(std::atof(m_pFrame->m_wndStatusBar.GetPaneText(4)), northing, 0.001);
    // Every pane that shows at start shows its content inside the frame; nothing else shows.
    const std::vector<std::pair<std::string, const CWnd*>> all = {
        {"Grid to Geographicals", &m_pFrame->m_wndGridToGeogPane},
        {"Datum Shift", &m_pFrame->m_wndDatumShiftPane},
        {"ITRF Datum Shifts", &m_pFrame->m_wndParameterTransformationPane},
        {"Range and Bearing", &m_pFrame->m_wndRangeAndBearingPane},
        {"Traverse", &m_pFrame->m_wndTraversePane},
        {"Properties", &m_pFrame->m_wndSettingsPane},
        {"RS232 Data", &m_pFrame->m_wndComPortPane},
        {"UDP Setup", &m_pFrame->m_wndUdpPortPane},
        {"GPS Unit", &m_pFrame->m_wndLargeGpsPane},
        {"Latitude, Longitude and Height", &m_pFrame->m_wndLatLonHtPane},
        {"Constellation", &m_pFrame->m_wndSatellitePane}};
    std::vector<std::pair<std::string, const CWnd*>> shown;
    for (const auto& pane : all)
        if (static_cast<const CDockablePane*>(pane.second)->IsVisible())
            shown.push_back(pane);
    // At least the front pane of each of the two geodesy tab groups, the port panes, the GPS
    // read-out and the graphs in the list (the panes behind a tab are seen in
    // EachGeodesyPaneShowsItsGridRowsWithWholeNames).
    EXPECT_GE(shown.size(), 7u);
    FrameProbe::ExpectFrameAsUserSeesIt(m_pFrame, shown, {}, QString(SUITE_VISUAL_DIR) + "/geodetic.png");
}

namespace
{
// Counts the paints of the main window and of everything in it, and notes the first.
class PaintCounter : public QObject
{
public:
    PaintCounter() { qApp->installEventFilter(this); }
    ~PaintCounter() override { qApp->removeEventFilter(this); }

    bool eventFilter(QObject* object, QEvent* event) override
    {
        auto* widget = qobject_cast<QWidget*>(object);
        if (event->type() == QEvent::Paint && widget && qobject_cast<QMainWindow*>(widget->window()))
        {
            if (!m_First.isValid())
                m_First.start();
            ++m_Paints;
        }
        return false;
    }

    bool Painted() const { return m_First.isValid(); }
    int Paints() const { return m_Paints; }
    void Reset() { m_Paints = 0; }

private:
    QElapsedTimer m_First; // started at the first paint
    int m_Paints = 0;
};
} // namespace

// The program as a user starts it, its splash running its own course: the splash shows while
// the panes are made and closes as soon as they are (the splash's own tests show it does not
// wait out its delay), and the main window paints. Left alone with no feed, it paints nothing
// more.
TEST_F(GeodeticFrameTest, MainWindowPaintsAtOnceAndIdlePaintsNothing)
{
    PaintCounter paints;
    bool splashShown = false;
    ModalHook::AnswerDialog(IDD_MAGVAR_SPLASH, [&](CDialog* d) {
        splashShown = d->IsWindowVisible() != FALSE;
        return MODALHOOK_RUN_LOOP;
    });
    QElapsedTimer sinceStart;
    sinceStart.start();
    ASSERT_TRUE(m_App.InitInstance());
    m_pFrame = m_App.GetMainFrame();
    ASSERT_NE(m_pFrame, nullptr);
    m_hFrame = m_pFrame->GetSafeHwnd();
    ASSERT_TRUE(PumpUntil([&] { return paints.Painted(); }));
    const qint64 firstPaintMs = sinceStart.elapsed();
    RecordProperty("first_paint_ms", static_cast<int>(firstPaintMs));
    std::printf("Start-up to the main window's first paint: %lld ms\n", static_cast<long long>(firstPaintMs));
    EXPECT_TRUE(splashShown);

    // The port tables are looked at every second and the receiver read-out checks for a time-out:
    // with nothing received and nothing changed, none of it paints.
    // The start-up's own paints over first: half a second without one, however long a loaded
    // machine takes to get there.
    ASSERT_TRUE(PumpUntil([&] {
        paints.Reset();
        PumpFor(500);
        return paints.Paints() == 0;
    })) << "the window never stopped painting after it started";
    paints.Reset();
    PumpFor(2500);
    EXPECT_EQ(paints.Paints(), 0);
    // A change still shows at once.
    SendUdp(m_UdpPort, NmeaSentence(kGga));
    PumpUntil([&] { return paints.Paints() > 0; });
    EXPECT_GT(paints.Paints(), 0);
}

// Both inputs at once, from a thread of their own, while the frame shows and decodes: every
// line arrives once, and the last position is the last one sent (scripts/sanitize.sh runs the
// "*Stress" suites).
using GeodeticReceiveStress = GeodeticFrameTest;

TEST_F(GeodeticReceiveStress, BothInputsAtOnceLoseNothing)
{
    Start();
    const int count = 300;
    auto gga = [](int i, const char* talker) {
        CString body;
        body.Format("%sGGA,%02d%02d%02d.00,48%02d.%03d,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,", talker,
                    10 + i / 3600, (i / 60) % 60, i % 60, i % 60, i % 1000);
        return NmeaSentence(body.GetString());
    };
    std::thread sender([&] {
        std::string datagram;
        for (int i = 0; i < count; ++i)
        {
            m_Pty.Send(gga(i, "GP"));
            datagram += gga(i, "GN");
            if ((i + 1) % 10 == 0)
            {
                SendUdp(m_UdpPort, datagram);
                datagram.clear();
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        }
    });
    const bool arrived = PumpUntil(
        [&] {
            return m_pFrame->m_wndComPortPane.GetLineTotal(7) >= count &&
                   m_pFrame->m_wndUdpPortPane.GetLineTotal(m_UdpPort) >= count;
        },
        60000);
    sender.join();
    ASSERT_TRUE(arrived) << m_pFrame->m_wndComPortPane.GetLineTotal(7) << " serial, "
                         << m_pFrame->m_wndUdpPortPane.GetLineTotal(m_UdpPort) << " UDP";
    PumpFor(100);
    EXPECT_EQ(m_pFrame->m_wndComPortPane.GetLineTotal(7), count);
    EXPECT_EQ(m_pFrame->m_wndUdpPortPane.GetLineTotal(m_UdpPort), count);
    // Both inputs sent the same last position.
    EXPECT_NEAR(m_pFrame->m_Gps.m_Wgs84Latitude * 57.2957795131, 48 + 59.299 / 60, 1e-7);
}

// Five thousand NMEA lines a second for three seconds to the program's UDP input, as a busy
// receiver network sends them: every line is either kept in the UDP pane or among the
// datagrams the status bar says the system dropped, and the displays follow the feed a screen
// refresh at a time, not a line at a time. The test waits for the source's last word, not for a
// time: a slow machine makes it slower, not failed.
using GeodeticStress = GeodeticFrameTest;

TEST_F(GeodeticStress, FiveThousandLinesASecondAreShownOrToldAsDropped)
{
    Start();
    const uint16_t port = static_cast<uint16_t>(m_UdpPort);
    const int perSecond = 5000;
    const int total = perSecond * 3;
    auto lineOf = [](int i) {
        char body[96];
        switch (i % 3)
        {
        case 0:
            std::snprintf(body, sizeof body, "GPGGA,%02d%02d%02d.00,4807.%03d,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,",
                          (i / 3600) % 24, (i / 60) % 60, i % 60, (i / 3) % 1000);
            return NmeaSentence(body);
        case 1:
            return NmeaSentence(kGsa);
        default:
            return NmeaSentence(kGsv);
        }
    };
    const std::string endLine = NmeaSentence("GPTXT,01,01,02,end of feed");
    PacedUdpSource source(port, total, perSecond, lineOf, endLine);
    CUdpPortPane& pane = m_pFrame->m_wndUdpPortPane;
    const bool ended = PumpUntil(
        [&] { return pane.GetLineCount() > 0 && pane.GetLine(pane.GetLineCount() - 1).strText.Find("end of feed") >= 0; },
        60000);
    source.EndHeard();
    ASSERT_TRUE(ended) << pane.GetLineTotal(port) << " lines, no end line";

    // The status bar's count, once the frame has looked at it.
    auto droppedShown = [&] {
        const CString text = m_pFrame->m_wndStatusBar.GetPaneText(0);
        const int at = text.Find("): ");
        return text.Find("datagrams dropped") >= 0 && at >= 0 ? std::atol(text.Mid(at + 3)) : 0L;
    };
    const long sent = total + source.EndsSent();
    const bool accounted = PumpUntil([&] { return pane.GetLineTotal(port) + droppedShown() >= sent; }, 10000);
    const long received = pane.GetLineTotal(port);
    const long dropped = droppedShown();
    EXPECT_TRUE(accounted);
    EXPECT_EQ(received + dropped, sent) << received << " lines kept, " << dropped << " told as dropped";
    EXPECT_EQ(dropped, static_cast<long>(m_pFrame->m_UdpArray[0]->GetSystemDropCount()));
    if (dropped == 0)
    {
        EXPECT_EQ(m_pFrame->GetDroppedDatagramsText(), "");
    }

    // The displays show the last position received, after far fewer redraws than lines.
    EXPECT_GT(m_pFrame->m_wndLatLonHtPane.GetSampleCount(), 0u);
    EXPECT_FALSE(m_pFrame->m_wndLargeGpsPane.GetValueText(CLargeGpsPane::ROW_LATITUDE).IsEmpty());
    EXPECT_GT(m_pFrame->m_nDisplayRefreshes, 0);
    EXPECT_LT(m_pFrame->m_nDisplayRefreshes, received / 10);
    std::printf("%ld of %ld lines kept, %ld dropped, %ld display refreshes\n", received, sent, dropped,
                m_pFrame->m_nDisplayRefreshes);
}

// A frame too busy to take its lines while a burst arrives: the system drops what its queue of
// the socket cannot hold (the reader waits for the frame rather than overwrite unread lines),
// and the status bar says how many, the socket's own count.
TEST_F(GeodeticStress, DatagramsTheSystemDroppedAreToldInTheStatusBar)
{
    Start();
    const uint16_t port = static_cast<uint16_t>(m_UdpPort);
    const int burst = 200000;
    // The frame takes nothing while the burst goes out: no events are handled until it is sent.
    std::thread source([&] {
        UdpSender s;
        for (int i = 0; i < burst; ++i)
            s.Send(port, NmeaSentence(kGga));
    });
    source.join();
    // The system hands its count on with the datagrams queued after the drops: the receiver
    // goes on sending, as a receiver does, until the status bar tells it.
    std::atomic<bool> told{false};
    std::thread after([&] {
        UdpSender s;
        while (!told)
        {
            s.Send(port, NmeaSentence(kGga));
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
    const bool shown =
        PumpUntil([&] { return m_pFrame->m_wndStatusBar.GetPaneText(0).Find("datagrams dropped") >= 0; }, 20000);
    told = true;
    after.join();
    ASSERT_TRUE(shown) << "no drops told; the reader holds " << m_pFrame->m_UdpArray[0]->GetSystemDropCount();
    ASSERT_TRUE(PumpUntil([&] { return m_pFrame->m_wndStatusBar.GetPaneText(0) == m_pFrame->GetDroppedDatagramsText(); },
                          5000));
    const DWORD dropped = m_pFrame->m_UdpArray[0]->GetSystemDropCount();
    EXPECT_GT(dropped, 0u);
    EXPECT_LT(dropped, static_cast<DWORD>(burst));
    CString expected;
    expected.Format("UDP input Loopback GNSS (port %d): %lu datagrams dropped", m_UdpPort,
                    static_cast<unsigned long>(dropped));
    EXPECT_STREQ(m_pFrame->GetDroppedDatagramsText(), expected);
    std::printf("%d sent at once; the status bar: %s\n", burst, m_pFrame->m_wndStatusBar.GetPaneText(0).GetString());
}
