// The spreadsheet's column settings damaged as a hand or another editor damages them, met by
// the running program: what is lost is told once as it starts, the columns whose lines stand
// are the user's own, a column whose line was lost is not assigned (so nothing is converted from
// a column taken by default), and the next heading the user assigns writes the file whole,
// losing nothing but the damaged line.
#include "foundation/AngleFormat.h"
#include "geodetic/GeodeticApp.h"
#include "geodetic/GeodeticResources.h"
#include "geodetic/GeodeticSheet.h"
#include "geodetic/GeodeticView.h"
#include "geodetic/MainFrame.h"
#include "platform/io/ComPortTable.h"
#include "platform/ui/ModalHook.h"
#include "testsupport/EventPump.h"
#include "testsupport/FileLines.h"
#include "testsupport/ModalRecords.h"
#include "testsupport/TempDrives.h"
#include "testsupport/UserInput.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "outside/deklino/DeklinoResources.h"

namespace
{
QByteArray DemoColumnSettings()
{
    return FileLines::Read(QString(SUITE_SOURCE_DIR) + "/data/demo/MySettings/Geodetic/Geodetic_View.INI");
}

void WriteColumnFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    ASSERT_TRUE(FileLines::Write(path, bytes));
}
} // namespace

// Each damage of the demo's column settings as the program starts on it, then a file of points
// loaded from the menu, converted from grid to geographicals, and a heading assigned by the
// user.
TEST(GeodeticSettingsDamage, LostColumnsAreToldOnceAssignNothingAndTheNextHeadingChangeKeepsTheRest)
{
    const QByteArray demo = DemoColumnSettings();
    const QList<QByteArray> demoLines = FileLines::Split(demo);
    ASSERT_EQ(demoLines.size(), 16);
    ASSERT_EQ(demoLines[1], "Easting = 1");
    ASSERT_EQ(demoLines[2], "Northing = 2");
    const struct
    {
        const char* label;
        std::function<QByteArray(const QByteArray&)> damage;
        const char* told; // in the one message shown as the program starts; null: none, nothing was lost
        int easting, northing, height; // the columns assigned as the program starts
        int damagedLine;               // from 1; 0: none
    } cases[] = {
        {"easting's line deleted",
         [](const QByteArray& b) {
             return FileLines::Edited(b, [](QList<QByteArray>& lines) { lines.removeAt(1); });
         },
         "Geodetic_View.INI, \"Easting\": no line holds it", -1, 2, 3, 2},
        {"northing's key without '='",
         [](const QByteArray& b) {
             return FileLines::Edited(b, [](QList<QByteArray>& lines) { lines[2] = "Northing"; });
         },
         "Geodetic_View.INI, line 3, \"Northing\": the line holds the key without '='", 1, -1, 3, 3},
        {"lines swapped and one added",
         [](const QByteArray& b) {
             return FileLines::Edited(b, [](QList<QByteArray>& lines) {
                 lines.swapItemsAt(1, 15);
                 lines.insert(4, "Note = by hand");
             });
         },
         nullptr, 1, 2, 3, 0},
    };
    const QString settings =
        TempDrives::Current()->DriveC() + "/MySettings/geodetic_app_tests/Geodetic_View.INI";
    const QString data = TempDrives::Current()->DriveC() + "/MyData";
    QDir().mkpath(data);
    {
        QFile points(data + "/survey points.csv");
        ASSERT_TRUE(points.open(QIODevice::WriteOnly));
        points.write("A,500000,5700000,12.5\r\nB,431000.25,5650123.5,-3.25\r\n");
    }
    const QByteArray before = FileLines::Read(settings);
    AfxSetComPortDefaultMapping(false);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        const QByteArray damaged = c.damage(demo);
        WriteColumnFile(settings, damaged);
        ModalHook::Reset();
        ModalHook::AnswerDialog(IDD_MAGVAR_SPLASH, [](CDialog*) { return IDOK; });
        if (c.told != nullptr)
            ModalHook::AnswerMessageBox(IDOK);

        CGeodeticApp app;
        ASSERT_TRUE(app.InitInstance());
        CMainFrame* frame = app.GetMainFrame();
        ASSERT_NE(frame, nullptr);
        const HWND hFrame = frame->GetSafeHwnd();
        PumpFor(100);
        const std::vector<CString> boxes = MessageBoxTexts();
        ASSERT_EQ(boxes.size(), c.told != nullptr ? 1u : 0u);
        if (c.told != nullptr)
        {
            EXPECT_NE(boxes[0].Find(c.told), -1) << (LPCSTR)boxes[0];
        }
        CGeodeticView* view = frame->GetGeodeticView();
        ASSERT_NE(view, nullptr);
        const CGeodeticSheet& sheet = view->GetSheet();
        EXPECT_EQ(sheet.m_Columns[COLUMN_LABEL], 0);
        EXPECT_EQ(sheet.m_Columns[COLUMN_EASTING], c.easting);
        EXPECT_EQ(sheet.m_Columns[COLUMN_NORTHING], c.northing);
        EXPECT_EQ(sheet.m_Columns[COLUMN_HEIGHT], c.height);
        EXPECT_EQ(FileLines::Read(settings), damaged) << "nothing changed yet: the file stays as it was";

        ModalHook::AnswerFileDialog({"C:\\MyData\\survey points.csv"});
        ASSERT_TRUE(UserInput::ChooseFromMenuBar(frame->m_wndMenuBar, ID_GEODETIC_LOAD_DATA));
        CListCtrl& list = view->GetListCtrl();
        ASSERT_EQ(list.GetItemCount(), 2);
        ASSERT_EQ(GetColumnCount(list), 4);
        EXPECT_STREQ(GetHeadingText(list, 1), c.easting == 1 ? "Easting" : "");
        EXPECT_STREQ(GetHeadingText(list, 2), c.northing == 2 ? "Northing" : "");
        EXPECT_STREQ(GetHeadingText(list, 3), "Height");

        // No geographicals from a column taken by default: with a grid column lost, none come.
        view->DoBodyCommand(CONVERT_GRID_TO_GEOGRAPHICALS);
        const bool bothGrid = c.easting == 1 && c.northing == 2;
        ASSERT_EQ(GetColumnCount(list), bothGrid ? 6 : 4);
        if (bothGrid)
        {
            double lat = 0.0, lon = 0.0;
            ASSERT_TRUE(frame->m_Projection.GridToGeographic(431000.25, 5650123.5, &lat, &lon));
            EXPECT_STREQ(list.GetItemText(1, 4), FormatAngle(lat, ANGLE_LATITUDE, ANGLE_FORMAT_PREFERENCE));
            // Back to the file's four columns.
            for (int column : {5, 4})
            {
                ModalHook::AnswerMenu(IDM_HEADING_DELETE_COLUMN);
                view->OnHeadingMenu(column, CPoint(0, 0));
            }
            ASSERT_EQ(GetColumnCount(list), 4);
        }

        // The user clears the height's heading: the file is written whole, every key, each of
        // the user's other lines as it was, the damaged one not set, so that the next start
        // tells it again rather than taking "none" for the user's.
        ModalHook::AnswerMenu(IDM_HEADING_CLEAR);
        view->OnHeadingMenu(3, CPoint(0, 0));
        const QList<QByteArray> lines = FileLines::Split(FileLines::Read(settings));
        ASSERT_EQ(lines.size(), 16);
        for (int i = 0; i < 16; ++i)
        {
            const QByteArray key = demoLines[i].left(demoLines[i].indexOf(" ="));
            if (i + 1 == c.damagedLine && key != "Height")
                EXPECT_EQ(lines[i], key + " =") << "line " << i + 1;
            else if (key == "Height")
                EXPECT_EQ(lines[i], key + " = -1") << "line " << i + 1;
            else
                EXPECT_EQ(lines[i], demoLines[i]) << "line " << i + 1 << ", the user's own, as it was";
        }
        EXPECT_EQ(MessageBoxTexts().size(), boxes.size()) << "told once";

        ModalHook::AnswerMessageBox(IDYES);
        frame->SendMessage(WM_CLOSE);
        QCoreApplication::processEvents();
        EXPECT_FALSE(::IsWindow(hFrame));
    }
    AfxResetComPortTable();
    if (before.isEmpty())
        QFile::remove(settings);
    else
        WriteColumnFile(settings, before);
}
