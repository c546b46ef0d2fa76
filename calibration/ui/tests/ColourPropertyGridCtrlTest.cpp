// The calibration program's grid: its day and dark colours as drawn, the right-click "Print",
// and the printed table read back from the PDF.
#include "calibration/ui/ColourPropertyGridCtrl.h"

#include "platform/core/Path.h"
#include "platform/core/Exception.h"
#include "platform/ui/Dc.h"
#include "platform/ui/WindowDc.h"
#include "platform/ui/Menu.h"
#include "platform/ui/ModalHook.h"
#include "platform/ui/PrintDialog.h"
#include "testsupport/EventPump.h"
#include "testsupport/ExternalTools.h"
#include "testsupport/TempDrives.h"
#include "testsupport/UserInput.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTreeWidget>

#include <array>

namespace
{
using Colours = std::array<COLORREF, 7>;

// Reads the grid's seven custom colours into an array, in the order GetCustomColors fills them, so
// that a whole set can be compared with one EXPECT_EQ against a case's table.
Colours ColoursOf(const CMFCColourPropertyGridCtrl& grid)
{
    Colours c{};
    grid.GetCustomColors(c[0], c[1], c[2], c[3], c[4], c[5], c[6]);
    return c;
}

// Splits a COLORREF (0x00BBGGRR) into its red, green and blue bytes, so that it compares with a
// pixel read from a grabbed QImage. For example, 0x555555 becomes QColor(0x55, 0x55, 0x55).
QColor Colour(COLORREF c)
{
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

// A value of a kind the grid has no words for (a date).
COleVariant DateValue()
{
    COleVariant date;
    date.vt = 7;
    return date;
}

// Each test gets a fresh top-level window with the grid as its child. Each test fills the grid
// itself, mostly through FillCalibration.
struct ColourGridTest : ::testing::Test
{
    CWnd top;
    CMFCColourPropertyGridCtrl grid;
    void SetUp() override
    {
        // An ASSERT that fails in SetUp ends the test before its body runs, so no test touches a
        // grid whose windows do not exist.
        ASSERT_TRUE(top.CreateEx(0, nullptr, "USBL Calibration", WS_OVERLAPPEDWINDOW, CRect(0, 0, 420, 420), nullptr,
                                 0));
        ASSERT_TRUE(grid.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 400), &top, 1));
    }

    // Two groups, the second nested in the first, a hidden leaf and a value that cannot be shown.
    void FillCalibration()
    {
        // The tree built here is Transponder (Easting, Northing, a hidden Secret, and Corrections
        // holding Heading and a date-valued Scale Factor) followed by Results (Fixes). The row,
        // order and layout checks below expect exactly this tree.
        auto* transponder = new CMFCPropertyGridProperty("Transponder");
        transponder->AddSubItem(new CMFCPropertyGridProperty("Easting", COleVariant(CString("512345.67")), ""));
        transponder->AddSubItem(new CMFCPropertyGridProperty("Northing", COleVariant(CString("6123456.78")), ""));
        auto* hidden = new CMFCPropertyGridProperty("Secret", COleVariant(CString("not printed")), "");
        // The property is hidden before it is added. The print tests check that "Secret" never
        // reaches the page or the collected rows.
        hidden->Show(FALSE);
        transponder->AddSubItem(hidden);
        auto* corrections = new CMFCPropertyGridProperty("Corrections");
        corrections->AddSubItem(new CMFCPropertyGridProperty("Heading", COleVariant(CString("1.25")), ""));
        // The row test expects Scale Factor as a TITLE row with no value: a value the grid cannot
        // turn to text prints like a group heading.
        corrections->AddSubItem(new CMFCPropertyGridProperty("Scale Factor", DateValue(), ""));
        transponder->AddSubItem(corrections);
        grid.AddProperty(transponder);
        auto* results = new CMFCPropertyGridProperty("Results");
        results->AddSubItem(new CMFCPropertyGridProperty("Fixes", COleVariant(CString("24")), ""));
        grid.AddProperty(results);
        // Expanding gives the tree widget visible child rows. The colour test probes the first
        // child of the second group, which needs this.
        grid.ExpandAll();
    }

    static QString PdfPath(const char* name)
    {
        // Turns the Windows path C:\<name> into the local path the print is written to. One name
        // can then both answer the print dialog and locate the file afterwards.
        return LinuxPathFromWindows((CString("C:\\") + name).GetString());
    }

    // Prints through the hook to C:\<name> and returns the PDF's text (null: poppler missing).
    QByteArray PrintToPdf(const char* name, CStringArray* header, int copies = 1)
    {
        // The answer is queued with ModalHook before Print runs, so the dialog Print opens is
        // answered without a person. copies becomes the dialog's copy count.
        PRINT_DIALOG_ANSWER answer;
        answer.outputFile = CString("C:\\") + name;
        answer.copies = copies;
        ModalHook::AnswerPrintDialog(answer);
        grid.Print(header);
        // This check is non-fatal, so the text is still read and returned. Callers take a null
        // result as pdftotext being absent and skip.
        EXPECT_TRUE(QFile::exists(PdfPath(name))) << name;
        return PdfText(PdfPath(name));
    }
};

// Splits pdftotext output on newlines and drops blank lines, so indices count printed lines.
// trimmed() also strips a lone form feed. For example, "A\n\f\n  \nB" gives {"A", "B"}.
QStringList Lines(const QByteArray& text)
{
    QStringList lines;
    for (const QString& line : QString::fromLatin1(text).split('\n'))
        if (!line.trimmed().isEmpty())
            lines << line;
    return lines;
}

// The left column where `word` starts on the line holding it; -1 when no line does.
int ColumnOf(const QStringList& lines, const QString& word)
{
    // The first line containing the word wins, so a word that also appears inside an earlier line
    // reports that line's column.
    for (const QString& line : lines)
        if (int at = line.indexOf(word); at >= 0)
            return at;
    return -1;
}
} // namespace

TEST_F(ColourGridTest, DayAndDarkColoursAreSetAndDrawn)
{
    FillCalibration();
    top.ShowWindow(SW_SHOW);
    // Each case sets m_DarkScheme and applies SetCustomColours. It lists the seven colours
    // GetCustomColors must then return, plus the file the screenshot is saved to.
    struct Case
    {
        BYTE dark;
        Colours colours;
        const char* png;
    };
    const Case cases[] = {
        {0, {0xD6D6D6, 0x000000, 0x555555, 0xEBEBEB, 0x555555, 0xEBEBEB, 0x555555}, "/colour_grid_day.png"},
        {1, {0x000000, 0xC0C0C0, 0x555555, 0xEBEBEB, 0x555555, 0xC0C0C0, 0x555555}, "/colour_grid_dark.png"},
    };
    auto* tree = grid.GetWidget()->findChild<QTreeWidget*>();
    ASSERT_NE(tree, nullptr);
    for (const Case& c : cases)
    {
        // The scheme flag is set before SetCustomColours(0), which is expected to pick its table
        // from it. m_ColoursSet must read 1 after either scheme.
        grid.m_DarkScheme = c.dark;
        grid.SetCustomColours(0);
        EXPECT_EQ(grid.m_ColoursSet, 1);
        EXPECT_EQ(ColoursOf(grid), c.colours) << int(c.dark);
        // Events are pumped so that the widget repaints with the new colours before grab() takes
        // its picture.
        PumpFor(30);
        const QImage image = grid.GetWidget()->grab().toImage();
        // The screenshot is kept under SUITE_VISUAL_DIR for a person to look at; nothing reads it
        // back.
        image.save(QString(SUITE_VISUAL_DIR) + c.png);
        // Right end of a row: past its text, so the row's own background shows.
        const auto probe = [&](QTreeWidgetItem* item) {
            const QRect r = tree->visualItemRect(item);
            // The image is of the whole grid widget, not of the tree's viewport, so the probe
            // point is mapped from viewport to widget coordinates. It sits 3 pixels in from the
            // row's right edge, on the row's vertical centre.
            return image.pixelColor(tree->viewport()->mapTo(grid.GetWidget(), QPoint(r.right() - 3, r.center().y())));
        };
        // The second group: the first holds the current row, drawn in the selection colour.
        QTreeWidgetItem* group = tree->topLevelItem(1);
        ASSERT_NE(group, nullptr);
        // In both schemes the group row is expected in 0x555555, and its child in colours[0]:
        // 0xD6D6D6 by day, 0x000000 dark.
        EXPECT_EQ(probe(group), Colour(0x555555)) << int(c.dark);
        EXPECT_EQ(probe(group->child(0)), Colour(c.colours[0])) << int(c.dark);
    }
}

TEST_F(ColourGridTest, RowsAreCollectedInOrderWithHeadingsForGroupsAndUnshowableValues)
{
    FillCalibration();
    // CollectPrintRows measures text through this DC of the grid.
    CClientDC dc(&grid);
    // Only top-level properties are passed. Nested groups and their children must be walked by
    // CollectPrintRows itself, appending to m_PrintNames and m_PrintValues.
    for (int i = 0; i < grid.GetPropertyCount(); ++i)
        grid.CollectPrintRows(dc.GetSafeHdc(), grid.GetProperty(i));
    // "TITLE" in the value column marks a row printed as a heading. That covers every group and
    // Scale Factor, whose date value has no text. The hidden Secret is absent.
    const QStringList expected = {
        "TITLE|Transponder", "Easting|512345.67", "Northing|6123456.78",   "TITLE|Corrections",
        "Heading|1.25",      "TITLE|Scale Factor", "TITLE|Results",        "Fixes|24",
    };
    QStringList rows;
    // The two arrays are parallel, one entry per row. Their sizes are asserted equal before both
    // are indexed.
    ASSERT_EQ(grid.m_PrintNames.GetSize(), grid.m_PrintValues.GetSize());
    for (INT_PTR i = 0; i < grid.m_PrintNames.GetSize(); ++i)
        rows << QString(grid.m_PrintNames[i].GetString()) + "|" + grid.m_PrintValues[i].GetString();
    EXPECT_EQ(rows, expected);
    // A name is measured before its value is known to print as a heading.
    EXPECT_STREQ(grid.m_WidestName, "Scale Factor");
    EXPECT_STREQ(grid.m_WidestValue, "6123456.78");
    // The widest line joins the widest name and the widest value with spaces between them, even
    // though the two come from different rows.
    EXPECT_STREQ(grid.m_WidestLine, "Scale Factor      6123456.78");
    try
    {
        // Index 8 is one past the last row, and GetAt is expected to throw a CException pointer.
        // The catcher releases it with Delete(), as MFC exception objects require.
        grid.m_PrintNames.GetAt(rows.size());
        ADD_FAILURE() << "an index past the end raised nothing";
    }
    catch (CException* e)
    {
        e->Delete();
    }
}

TEST_F(ColourGridTest, RightClickOffersPrintOnAGreyMenuAndPrintsUnderTheHeader)
{
    FillCalibration();
    CStringArray header;
    header.Add("USBL\\Calibration");
    header.Add("Vessel: Survey One");
    // The right-click path prints with the header held in m_pPrintHeader. Its first line contains
    // a backslash, which the page is expected to show as a blank.
    grid.m_pPrintHeader = &header;
    top.ShowWindow(SW_SHOW);
    PumpFor(30);

    QImage menuPicture;
    // The hook grabs the menu while it is shown and returns kPrintCommand as the chosen item. The
    // print dialog's answer is queued before the click because the chosen command goes on to
    // print.
    ModalHook::AnswerMenuShown([&menuPicture](QWidget* menu) {
        menuPicture = menu->grab().toImage();
        return CMFCColourPropertyGridCtrl::kPrintCommand;
    });
    PRINT_DIALOG_ANSWER answer;
    answer.outputFile = "C:\\menu.pdf";
    ModalHook::AnswerPrintDialog(answer);
    UserInput::RightClickClient(&grid, 200, 60);

    ASSERT_FALSE(menuPicture.isNull()) << "no menu on a right click";
    // The loop keeps the last menu record, so the menu checked is the one shown most recently.
    const MODAL_RECORD* menu = nullptr;
    for (const MODAL_RECORD& r : ModalHook::Shown())
        if (r.kind == MODAL_RECORD::Menu)
            menu = &r;
    ASSERT_NE(menu, nullptr);
    EXPECT_STREQ(menu->text, "Print");
    EXPECT_TRUE(menu->flags & TPM_RETURNCMD);
    EXPECT_TRUE(menu->flags & TPM_RIGHTBUTTON);
    // Counts pixels exactly 0xD6D6D6, the same grey as the day scheme's first colour. More than
    // half of the menu's area must be that grey.
    int grey = 0;
    for (int y = 0; y < menuPicture.height(); ++y)
        for (int x = 0; x < menuPicture.width(); ++x)
            grey += menuPicture.pixelColor(x, y) == QColor(0xD6, 0xD6, 0xD6);
    EXPECT_GT(grey, menuPicture.width() * menuPicture.height() / 2) << "the menu is not grey";
    menuPicture.save(QString(SUITE_VISUAL_DIR) + "/colour_grid_menu.png");

    // A null text means pdftotext is missing. The file's existence is asserted first, so the print
    // itself is still checked before the skip.
    const QByteArray text = PdfText(PdfPath("menu.pdf"));
    ASSERT_TRUE(QFile::exists(PdfPath("menu.pdf")));
    if (text.isNull())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    const QStringList lines = Lines(text);
    // At least three lines are asserted, so indices 0 to 2 below can be read.
    ASSERT_GE(lines.size(), 3);
    EXPECT_TRUE(lines[0].contains("USBL Calibration")) << "backslashes print as blanks: " << lines[0].toStdString();
    EXPECT_TRUE(lines[1].contains("Vessel: Survey One"));
    EXPECT_TRUE(lines[2].contains("Transponder")) << "the table follows the box";
}

TEST_F(ColourGridTest, PrintedTableHasCentredHeadingsNamesLeftValuesRight)
{
    FillCalibration();
    const QByteArray text = PrintToPdf("table.pdf", nullptr);
    if (text.isNull())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    // pdftotext ends each page with one form feed, so exactly one form feed means the table fits
    // on a single page.
    EXPECT_EQ(text.count('\f'), 1);
    const QStringList lines = Lines(text);
    const QStringList order = {"Transponder", "Easting", "Northing", "Corrections", "Heading",
                               "Scale Factor", "Results", "Fixes"};
    int from = 0;
    // Each word is searched from the offset where the previous one was found, which checks that
    // the printed order matches the grid's tree order.
    for (const QString& word : order)
    {
        const int at = text.indexOf(word.toLatin1(), from);
        ASSERT_GE(at, 0) << word.toStdString();
        from = at;
    }
    EXPECT_EQ(text.indexOf("Secret"), -1) << "a hidden property is not printed";
    EXPECT_EQ(lines[0].trimmed(), "Transponder") << "with no header the table comes first";

    // Names share a left edge, values a right edge, and headings sit between them.
    const int nameLeft = ColumnOf(lines, "Easting");
    EXPECT_EQ(ColumnOf(lines, "Northing"), nameLeft);
    EXPECT_EQ(ColumnOf(lines, "Fixes"), nameLeft);
    // The right end of a value is its start column plus its length. Right-aligned values share it;
    // for example, "24" must end in the same column as "6123456.78".
    const auto rightEnd = [&](const QString& value) -> int {
        for (const QString& line : lines)
            if (line.contains(value))
                return line.indexOf(value) + static_cast<int>(value.size());
        return -1;
    };
    const int valueRight = rightEnd("6123456.78");
    EXPECT_EQ(rightEnd("512345.67"), valueRight);
    EXPECT_EQ(rightEnd("24"), valueRight);
    for (const char* heading : {"Transponder", "Results", "Scale Factor"})
    {
        const int left = ColumnOf(lines, heading);
        // The heading's middle is its left column plus half its length; "Results" at column 30
        // gives 33. This must lie within 3 columns of the midpoint between the names' left edge
        // and the values' right edge.
        const int middle = left + static_cast<int>(qstrlen(heading)) / 2;
        EXPECT_GT(left, nameLeft) << heading;
        EXPECT_NEAR(middle, (nameLeft + valueRight) / 2, 3) << heading;
    }

    // A picture of the page for a person to look at.
    if (QProcess::execute("pdftoppm", {"-png", "-r", "60", "-singlefile", PdfPath("table.pdf"),
                                       QString(SUITE_VISUAL_DIR) + "/colour_grid_print"}) != 0)
        ADD_FAILURE() << "pdftoppm could not render the page";
}

TEST_F(ColourGridTest, EachCopyIsTheSamePage)
{
    FillCalibration();
    const QByteArray text = PrintToPdf("copies.pdf", nullptr, 2);
    if (text.isNull())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    // Splitting on '\f' leaves an empty piece after the last form feed, so two copies give three
    // pieces. Only the first two are compared.
    const QList<QByteArray> pages = text.split('\f');
    ASSERT_GE(pages.size(), 2);
    EXPECT_EQ(text.count('\f'), 2);
    EXPECT_EQ(pages[0], pages[1]);
}

TEST_F(ColourGridTest, ALongValueShrinksTheFontToThreePointsAtLeast)
{
    auto* group = new CMFCPropertyGridProperty("Notes");
    auto* note = new CMFCPropertyGridProperty("Remark", COleVariant(CString("short")), "");
    group->AddSubItem(note);
    grid.AddProperty(group);

    // The printed font's size shows in the PDF as the width of the heading's characters.
    const auto headingWidth = [&](const char* name) -> double {
        PRINT_DIALOG_ANSWER answer;
        answer.outputFile = CString("C:\\") + name;
        ModalHook::AnswerPrintDialog(answer);
        grid.Print(nullptr);
        QProcess p;
        p.start("pdftotext", {"-bbox", PdfPath(name), "-"});
        if (!p.waitForFinished(120000))
            return -1;
        const QString html = QString::fromLatin1(p.readAllStandardOutput());
        const QRegularExpressionMatch m =
            QRegularExpression(R"re(xMin="([\d.]+)" yMin="[\d.]+" xMax="([\d.]+)" yMax="[\d.]+">Notes<)re").match(html);
        return m.hasMatch() ? m.captured(2).toDouble() - m.captured(1).toDouble() : -1;
    };
    const double normal = headingWidth("short.pdf");
    if (normal < 0)
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    // 150 W's must shrink the font below 0.8 of normal, but by no more than the 3-point floor
    // (3/12 of normal) less 10%.
    note->SetValue(COleVariant(CString(QByteArray(150, 'W').constData())));
    const double smaller = headingWidth("long.pdf");
    note->SetValue(COleVariant(CString(QByteArray(2000, 'W').constData())));
    const double smallest = headingWidth("huge.pdf");
    EXPECT_LT(smaller, normal * 0.8);
    EXPECT_GT(smaller, normal * 3 / 12 * 0.9);
    // 12 points down to 3 and no further: a quarter of the width, however long the value.
    EXPECT_NEAR(smallest, normal * 3 / 12, normal * 0.05);
}

TEST_F(ColourGridTest, ALongGridGoesOnOverFurtherPagesWithEveryRow)
{
    auto* group = new CMFCPropertyGridProperty("Observations");
    for (int i = 1; i <= 200; ++i)
    {
        CString name, value;
        // Zero-padded names, "Range 001" to "Range 200", let the check below rebuild each one with
        // rightJustified; i = 7 gives "Range 007".
        name.Format("Range %03d", i);
        value.Format("%d.50 m", 100 + i);
        group->AddSubItem(new CMFCPropertyGridProperty(name, COleVariant(value), ""));
    }
    grid.AddProperty(group);
    CStringArray header;
    header.Add("Observation list");
    const QByteArray text = PrintToPdf("long.pdf", &header);
    if (text.isNull())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    // At least three form feeds means the 200 rows run over at least three pages.
    EXPECT_GE(text.count('\f'), 3);
    int from = 0;
    for (int i = 1; i <= 200; ++i)
    {
        const QByteArray name = QByteArray("Range ") + QByteArray::number(i).rightJustified(3, '0');
        // Searching from the previous match shows every row printed, in order, across the page
        // breaks.
        const int at = text.indexOf(name, from);
        ASSERT_GE(at, 0) << name.constData() << " is missing";
        from = at;
    }
    EXPECT_EQ(text.count("Observation list"), 1) << "the header box is on the first page only";
}

TEST_F(ColourGridTest, CancelPrintsNothingAndAFailedStartIsReported)
{
    FillCalibration();
    PRINT_DIALOG_ANSWER cancel;
    // With ok false, the dialog is answered as cancelled. No file may appear, and no modal shown
    // so far, including the dialog itself, may be a message box.
    cancel.ok = false;
    cancel.outputFile = "C:\\cancelled.pdf";
    ModalHook::AnswerPrintDialog(cancel);
    grid.Print(nullptr);
    EXPECT_FALSE(QFile::exists(PdfPath("cancelled.pdf")));
    for (const MODAL_RECORD& r : ModalHook::Shown())
        EXPECT_NE(r.kind, MODAL_RECORD::MessageBox) << "cancelling says nothing";

    PRINT_DIALOG_ANSWER nowhere;
    // The folder does not exist, so the print cannot start. The message box is answered with IDOK
    // in advance. It must be the last modal shown and must hold "could not be printed". The
    // collected rows must be left empty.
    nowhere.outputFile = "C:\\no such folder\\grid.pdf";
    ModalHook::AnswerPrintDialog(nowhere);
    ModalHook::AnswerMessageBox(IDOK);
    grid.Print(nullptr);
    ASSERT_EQ(ModalHook::Shown().back().kind, MODAL_RECORD::MessageBox);
    EXPECT_NE(ModalHook::Shown().back().text.Find("could not be printed"), -1);
    EXPECT_EQ(grid.m_PrintNames.GetSize(), 0);
}
