/*
 * Drives the print dialog through the modal hook. A queued PRINT_DIALOG_ANSWER or file-dialog
 * answer stands in for the user, and the tests check what the dialog then reports about copies,
 * collation, page range, device and port. With PD_RETURNDC on OK, the dialog hands over a printer
 * context that is attached to a CDC and driven with StartDoc, StartPage, TextOut, EndPage and
 * EndDoc. The PDF written this way is then checked on disk. Its text is read back through the
 * external pdftotext tool when that tool is installed, and the text check is skipped otherwise.
 */
#include "platform/ui/PrintDialog.h"

#include "platform/ui/Gdi.h"
#include "platform/ui/ModalHook.h"

#include "testsupport/TempDrives.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

namespace
{
// The text of a PDF, or a null array when pdftotext is missing.
QByteArray PdfText(const QString& path)
{
    // A null array, rather than an empty one, tells the caller that the tool is absent. The caller
    // then skips the test instead of failing it.
    const QString exe = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (exe.isEmpty())
        return QByteArray();
    QProcess p;
    // "-layout" keeps the page layout, and "-" sends the text to standard output. pdftotext
    // separates pages with form feeds, which is what 806 counts.
    p.start(exe, {QStringLiteral("-layout"), path, QStringLiteral("-")});
    // Waits up to two minutes for the tool to finish.
    p.waitForFinished(120000);
    return p.readAllStandardOutput();
}
} // namespace

TEST(PrintDialog, OkToAPdfFileGivesAPrinterContextThatWritesIt)
{
    PRINT_DIALOG_ANSWER answer;
    answer.outputFile = "C:\\out\\listing.pdf";
    answer.copies = 3;
    answer.collate = true;
    answer.fromPage = 2; // the dialog offers no page numbers: ignored
    answer.toPage = 4;
    ModalHook::AnswerPrintDialog(answer);
    // Creates the folder behind "C:\out" under the current temporary drive, so that the PDF has
    // somewhere to go.
    ASSERT_TRUE(QDir().mkpath(TempDrives::Current()->OnC("out")));

    CPrintDialog dlg(FALSE, PD_NOSELECTION | PD_NOPAGENUMS | PD_RETURNDC);
    ASSERT_EQ(dlg.DoModal(), IDOK);
    const MODAL_RECORD& shown = ModalHook::Shown().back();
    EXPECT_EQ(shown.kind, MODAL_RECORD::PrintDialog);
    EXPECT_EQ(shown.flags & (PD_NOSELECTION | PD_NOPAGENUMS | PD_RETURNDC),
              PD_NOSELECTION | PD_NOPAGENUMS | PD_RETURNDC);
    EXPECT_EQ(dlg.GetCopies(), 3);
    EXPECT_TRUE(dlg.PrintCollate());
    EXPECT_TRUE(dlg.PrintAll());
    // PD_NOPAGENUMS makes the answer's 2–4 range count for nothing, so PrintAll holds and the
    // from-page reads -1.
    EXPECT_EQ(dlg.GetFromPage(), -1);
    ASSERT_NE(dlg.GetPrinterDC(), nullptr);

    CDC dc;
    ASSERT_TRUE(dc.Attach(dlg.GetPrinterDC()));
    EXPECT_TRUE(dc.IsPrinting());
    const int dpiX = dc.GetDeviceCaps(LOGPIXELSX), dpiY = dc.GetDeviceCaps(LOGPIXELSY);
    const int w = dc.GetDeviceCaps(HORZRES), h = dc.GetDeviceCaps(VERTRES);
    // The printer context reports 600 dots per inch on both axes, so the page-size checks below
    // are in inches multiplied by these values.
    EXPECT_EQ(dpiX, 600);
    EXPECT_EQ(dpiY, 600);
    // A printable page of a few inches each way, taller than wide (portrait).
    EXPECT_GT(w, 6 * dpiX);
    EXPECT_GT(h, w);
    EXPECT_LT(h, 12 * dpiY);

    DOCINFO info{};
    info.cbSize = sizeof info;
    info.lpszDocName = "Listing";
    ASSERT_GT(dc.StartDoc(&info), 0);
    for (const char* text : {"First page text", "Second page text"})
    {
        ASSERT_GT(dc.StartPage(), 0);
        dc.TextOut(dpiX, dpiY, text);
        ASSERT_GT(dc.EndPage(), 0);
    }
    ASSERT_GT(dc.EndDoc(), 0);
    dc.DeleteDC();

    const QString pdf = TempDrives::Current()->OnC("out/listing.pdf");
    ASSERT_TRUE(QFile::exists(pdf));
    const QByteArray text = PdfText(pdf);
    if (text.isNull())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed: the PDF's text is not checked";
    EXPECT_NE(text.indexOf("First page text"), -1);
    EXPECT_NE(text.indexOf("Second page text"), -1);
    EXPECT_EQ(text.count('\f'), 2) << "two pages";
}

TEST(PrintDialog, PageRangeOnlyWhenOfferedAndCancelGivesNoContext)
{
    PRINT_DIALOG_ANSWER range;
    range.fromPage = 2;
    range.toPage = 5;
    ModalHook::AnswerPrintDialog(range);
    // Without PD_NOPAGENUMS the answered range is kept. Copies default to 1 with no collation, and
    // without PD_RETURNDC no context is made.
    CPrintDialog withPages(FALSE, PD_NOSELECTION);
    ASSERT_EQ(withPages.DoModal(), IDOK);
    EXPECT_TRUE(withPages.PrintRange());
    EXPECT_EQ(withPages.GetFromPage(), 2);
    EXPECT_EQ(withPages.GetToPage(), 5);
    EXPECT_FALSE(withPages.PrintCollate());
    EXPECT_EQ(withPages.GetCopies(), 1);
    EXPECT_EQ(withPages.GetPrinterDC(), nullptr) << "no PD_RETURNDC";
    EXPECT_EQ(withPages.GetDeviceName(), "PDF");

    PRINT_DIALOG_ANSWER cancel;
    // Setting ok to false makes the dialog end with IDCANCEL, so no printer context is returned
    // even though PD_RETURNDC was asked for.
    cancel.ok = false;
    ModalHook::AnswerPrintDialog(cancel);
    CPrintDialog dlg(FALSE, PD_RETURNDC);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.GetPrinterDC(), nullptr);
    EXPECT_EQ(ModalHook::Shown().back().result, IDCANCEL);
}

// With no printer installed the print dialog is a "Print to PDF" file chooser: the file chosen is
// where the pages go, a cancelled chooser prints nothing.
TEST(PrintDialog, WithNoPrinterTheChoiceIsThePdfFile)
{
    ASSERT_TRUE(QDir().mkpath(TempDrives::Current()->OnC("Prints")));
    ModalHook::AnswerFileDialog({"C:\\Prints\\sheet.pdf"});
    CPrintDialog dlg(FALSE, PD_NOSELECTION | PD_NOPAGENUMS | PD_RETURNDC);
    dlg.m_strPdfName = "Survey: Day 2";
    dlg.m_strPdfFolder = "C:\\Prints\\";
    ASSERT_EQ(dlg.DoModal(), IDOK);
    const MODAL_RECORD& shown = ModalHook::Shown().back();
    EXPECT_EQ(shown.kind, MODAL_RECORD::FileDialog);
    EXPECT_STREQ(shown.caption, "Print to PDF");
    // The suggested file name comes from m_strPdfName with ':' replaced by '_' and ".pdf" added.
    EXPECT_STREQ(shown.fileName, "Survey_ Day 2.pdf") << "no ':' in a file name";
    EXPECT_STREQ(shown.folder, "C:\\Prints\\");
    EXPECT_FALSE(shown.open);
    EXPECT_EQ(dlg.GetDeviceName(), "PDF");
    // The chosen file becomes the port name, and the pages are written to that file.
    EXPECT_EQ(dlg.GetPortName(), "C:\\Prints\\sheet.pdf");
    CDC dc;
    ASSERT_TRUE(dc.Attach(dlg.GetPrinterDC()));
    ASSERT_GT(dc.StartDoc("Sheet"), 0);
    ASSERT_GT(dc.StartPage(), 0);
    dc.TextOut(100, 100, "Printed");
    ASSERT_GT(dc.EndPage(), 0);
    ASSERT_GT(dc.EndDoc(), 0);
    dc.DeleteDC();
    EXPECT_TRUE(QFile::exists(TempDrives::Current()->OnC("Prints/sheet.pdf")));
    // The document name given to StartDoc must not produce a file of its own.
    EXPECT_FALSE(QFile::exists(TempDrives::Current()->OnC("Sheet.pdf"))) << "a file written unasked";

    // A cancelled chooser makes DoModal return IDCANCEL with no printer context.
    ModalHook::CancelFileDialog();
    CPrintDialog cancelled(FALSE, PD_RETURNDC);
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
    EXPECT_EQ(cancelled.GetPrinterDC(), nullptr);
    EXPECT_EQ(ModalHook::Shown().back().kind, MODAL_RECORD::FileDialog);
}
