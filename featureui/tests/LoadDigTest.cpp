/*
 * Runs the load dialogs for digitised (DIG) and DXF drawings with their modal loops driven by
 * ModalHook. Each test writes its input files and installs an answer that runs inside the dialog
 * to read its caption, status or progress bar, or to press Quit. It then calls DoModal and checks
 * the result code, the loaded drawing and the DIG cache written beside the source. The worker
 * reports through the dialog's atomic m_BytesRead and m_BytesToRead, which WaitUntil polls from
 * inside the hook. The stress test quits at several points and checks a stopped read leaves a
 * partial drawing, no cache, and a drawing free to delete once DoModal returns.
 */
#include "featureui/loaders/LoadDig.h"
#include "featureui/loaders/LoadDxf.h"
#include "featureui/loaders/LoadFileResources.h"
#include "features/Dig.h"
#include "features/DigList.h"
#include "features/DxfList.h"
#include "features/tests/FeatureTestFiles.h"
#include "platform/ui/ModalHook.h"
#include "platform/ui/ProgressCtrl.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace featuretest;

namespace
{
// The DXF source and its cache, which shares its name with the DIG extension.
const char kTinyDxf[] = "C:\\MyData\\Tiny\\dig_tiny.dxf";
const char kTinyDig[] = "C:\\MyData\\Tiny\\dig_tiny.DIG";

CString StatusText(CDialog* dlg)
{
    CString text;
    dlg->GetDlgItemText(IDC_LOAD_STATUS, text);
    return text;
}

CString Caption(CDialog* dlg)
{
    CString text;
    dlg->GetWindowText(text);
    return text;
}

int BarPosition(CDialog* dlg)
{
    // Assumes the dialog's progress item is a CProgressCtrl.
    return static_cast<CProgressCtrl*>(dlg->GetDlgItem(IDC_LOAD_PROGRESS))->GetPos();
}

// Waits (without delivering the worker's end message) until `done` or ten seconds have passed.
template <class Done> bool WaitUntil(Done done)
{
    // Polls every 100 microseconds for at most 120000 ms.
    QElapsedTimer timer;
    timer.start();
    // A ceiling for a reader that never finishes, not a wait: a loaded machine may take many
    // seconds over a file a quiet one reads in a blink.
    while (!done() && timer.elapsed() < 120000)
        QThread::usleep(100);
    // Tests done() once more, so a success right at the ceiling still counts.
    return done();
}

// A drawing of `count` lines inside the extents it names.
QByteArray LargeDrawing(int count)
{
    // The header's extents run from 0 to 1000000 on both axes. Each LINE i runs from (i+1, i+2) to
    // (i+3, i+4) on layer 0.
    QByteArray text(
        "  0\r\nSECTION\r\n  2\r\nHEADER\r\n  9\r\n$EXTMIN\r\n 10\r\n0\r\n 20\r\n0\r\n  9\r\n$EXTMAX\r\n"
        " 10\r\n1000000\r\n 20\r\n1000000\r\n  0\r\nENDSEC\r\n  0\r\nSECTION\r\n  2\r\nENTITIES\r\n");
    // One LINE record with four ints fits in 160 characters, so snprintf never cuts it short.
    char buffer[160];
    for (int i = 0; i < count; ++i)
    {
        std::snprintf(buffer, sizeof(buffer),
                      "  0\r\nLINE\r\n  8\r\n0\r\n 10\r\n%d\r\n 20\r\n%d\r\n 11\r\n%d\r\n 21\r\n%d\r\n",
                      i + 1, i + 2, i + 3, i + 4);
        text += buffer;
    }
    return text + "  0\r\nENDSEC\r\n  0\r\nEOF\r\n";
}
} // namespace

TEST(LoadDig, LoadsTheDrawingBehindItsDialog)
{
    WriteBytes(kTinyDxf, Fixture("dig_tiny.dxf"));
    CDigList list;
    CDig* dig = list.AddFile(kTinyDxf);
    ASSERT_NE(dig, nullptr);
    CString caption, status;
    // The answer runs when the dialog first shows, before any progress is drawn, so its status
    // still reads "0 Bytes of 0 Bytes".
    ModalHook::AnswerDialogOf<CLoadDig>([&](CLoadDig* dlg) {
        caption = Caption(dlg);
        status = StatusText(dlg);
        return MODALHOOK_RUN_LOOP;
    });
    CLoadDig dialog;
    dialog.SetDig(list.GetTail());
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(caption, "Loading DIG dig_tiny.........");
    EXPECT_EQ(status, "0 Bytes of 0 Bytes");
    ASSERT_EQ(ModalHook::Shown().size(), 1u);
    EXPECT_EQ(ModalHook::Shown()[0].id, static_cast<UINT>(IDD_LOAD_FILE));
    // Each point record in the fixture is 18 bytes, so its size divided by 18 is the point count.
    EXPECT_EQ(dig->GetSize(), Fixture("dig_tiny.points").size() / 18);
    EXPECT_EQ(dialog.m_BytesRead.load(), dialog.m_BytesToRead.load());
    // A successful load leaves the DIG cache beside the source.
    EXPECT_TRUE(Exists(kTinyDig));
}

TEST(LoadDig, EmptyCacheShowsNothingReadAndEndsWithOk)
{
    // Both the source and its cache are empty.
    WriteBytes("C:\\MyData\\empty.csv", "");
    WriteBytes("C:\\MyData\\empty.DIG", "");
    CDig dig;
    dig.m_FileName = "C:\\MyData\\empty.csv";
    CString status;
    int position = -1;
    ModalHook::AnswerDialogOf<CLoadDig>([&](CLoadDig* dlg) {
        EXPECT_TRUE(
            WaitUntil([&] { return dlg->m_BytesToRead.load() == 0 && dlg->m_BytesRead.load() == 0; }));
        // Timer 1 makes the dialog redraw its status text and bar from the counters at once.
        dlg->SendMessage(WM_TIMER, 1, 0);
        status = StatusText(dlg);
        position = BarPosition(dlg);
        return MODALHOOK_RUN_LOOP;
    });
    CLoadDig dialog;
    dialog.SetDig(&dig);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // The refreshed status uses other wording than the opening "0 Bytes of 0 Bytes".
    EXPECT_EQ(status, "Copied 0 bytes of 0");
    EXPECT_EQ(position, 0);
    EXPECT_TRUE(dig.IsEmpty());
}

TEST(LoadDig, ProgressShowsBytesReadOfTheTotal)
{
    // 2 000 000 points: the status line must count bytes past what 32-bit arithmetic holds
    // when scaled by 1000.
    const int kPoints = 2000000;
    // 2000000 records of 18 bytes after a 16-byte stamp gives 16 + 36000000 = 36000016 bytes.
    std::vector<BinaryDigDef> points(kPoints, BinaryDigDef{1.0, 2.0, 3});
    WriteBytes("C:\\MyData\\many.csv", "x");
    FileStampDef stamp;
    // The cache is headed with the source's stamp, so the loader takes the cache as matching the
    // source.
    ASSERT_TRUE(StampFile("C:\\MyData\\many.csv", stamp));
    WriteBytes("C:\\MyData\\many.DIG",
               QByteArray(reinterpret_cast<const char*>(&stamp), 16) +
                   QByteArray(reinterpret_cast<const char*>(points.data()), kPoints * 18));
    CDig dig;
    dig.m_FileName = "C:\\MyData\\many.csv";
    CString status;
    int position = -1;
    ModalHook::AnswerDialogOf<CLoadDig>([&](CLoadDig* dlg) {
        EXPECT_TRUE(WaitUntil([&] {
            // A total of zero is excluded, so the wait cannot pass on the counters' opening zeros.
            return dlg->m_BytesRead.load() == dlg->m_BytesToRead.load() && dlg->m_BytesToRead.load();
        }));
        dlg->SendMessage(WM_TIMER, 1, 0);
        status = StatusText(dlg);
        position = BarPosition(dlg);
        return MODALHOOK_RUN_LOOP;
    });
    CLoadDig dialog;
    dialog.SetDig(&dig);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(status, "Copied 36000016 bytes of 36000016");
    // A read that has finished shows the bar at 1000.
    EXPECT_EQ(position, 1000);
    EXPECT_EQ(dig.GetSize(), kPoints);
}

TEST(LoadDxf, ReadsTheDrawingAndItsCacheBehindItsDialog)
{
    WriteBytes(kTinyDxf, Fixture("dig_tiny.dxf"));
    CDxfList list;
    ASSERT_NE(list.AddFile(kTinyDxf), nullptr);
    CString caption, quit;
    ModalHook::AnswerDialogOf<CLoadDxf>([&](CLoadDxf* dlg) {
        caption = Caption(dlg);
        // The cancel button reads "Quit".
        dlg->GetDlgItemText(IDCANCEL, quit);
        return MODALHOOK_RUN_LOOP;
    });
    CLoadDxf dialog;
    dialog.SetDxf(list.GetTail());
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(caption, "Loading DXF dig_tiny.........");
    EXPECT_EQ(quit, "Quit");
    EXPECT_EQ(list.GetTail()->m_Entities.GetCount(), 8);
    // After its 16-byte stamp, the cache holds exactly the fixture's point records.
    EXPECT_EQ(ReadBytes(kTinyDig).mid(16), Fixture("dig_tiny.points"));
}

TEST(LoadDxf, MissingFileStillEndsWithOk)
{
    CDxf dxf;
    dxf.m_FileName = "C:\\MyData\\none.dxf";
    ModalHook::AnswerDialogOf<CLoadDxf>([](CLoadDxf*) { return MODALHOOK_RUN_LOOP; });
    CLoadDxf dialog;
    dialog.SetDxf(&dxf);
    // A missing source still ends with IDOK, with no entities read and no cache written.
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(dxf.m_Entities.IsEmpty());
    EXPECT_FALSE(Exists("C:\\MyData\\none.DIG"));
}

// "Quit" while the worker reads: DoModal gives IDCANCEL only once the worker has ended, so the
// drawing and the dialog can go at once (run under AddressSanitizer in the sanitizer build).
TEST(LoadDrawingStress, QuitWhileTheWorkerReads)
{
    WriteBytes("C:\\MyData\\large.dxf", LargeDrawing(300000));
    int quit = 0;
    // 0 presses Quit at once, 1 after the first byte, and 2000000 after that many bytes. A read
    // that ends first gives IDOK and every line.
    for (const ULONGLONG quitAfter : {0ull, 1ull, 2000000ull})
    {
        auto* dxf = new CDxf;
        dxf->m_FileName = "C:\\MyData\\large.dxf";
        ModalHook::AnswerDialogOf<CLoadDxf>([&](CLoadDxf* dlg) {
            if (quitAfter > 0)
                WaitUntil([&] { return dlg->m_BytesRead.load() >= quitAfter; });
            // ContinueModal is false once the dialog has ended, so Quit is only sent to a dialog
            // still running.
            if (dlg->ContinueModal())
                dlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED));
            return IDOK; // not used: the dialog has ended
        });
        INT_PTR result = 0;
        {
            // The dialog is destroyed in this inner scope, before the drawing is counted and
            // deleted.
            CLoadDxf dialog;
            dialog.SetDxf(dxf);
            result = dialog.DoModal();
        }
        const INT_PTR entities = dxf->m_Entities.GetCount();
        delete dxf;
        // Events still queued are handled only after the drawing is gone.
        QCoreApplication::processEvents();
        if (result == IDCANCEL)
        {
            ++quit;
            EXPECT_LT(entities, 300000);
            EXPECT_FALSE(Exists("C:\\MyData\\large.DIG")) << "a stopped read writes no cache";
        }
        else
        {
            EXPECT_EQ(entities, 300000);
        }
        // Removing the cache before the next round means each Exists check sees only that round's
        // result.
        QFile::remove(LinuxPathFromWindows("C:\\MyData\\large.DIG"));
    }
    // At least one of the three rounds must really have been stopped.
    EXPECT_GT(quit, 0);

    // The same for a digitised drawing in its record loop.
    const int kPoints = 3000000;
    std::vector<BinaryDigDef> points(kPoints, BinaryDigDef{1.0, 2.0, 3});
    WriteBytes("C:\\MyData\\big.csv", "x");
    // This cache has no stamp, just 3000000 records of 18 bytes.
    WriteBytes("C:\\MyData\\big.DIG", QByteArray(reinterpret_cast<const char*>(points.data()), kPoints * 18));
    // Frees the records' memory before the long read.
    points.clear();
    auto* dig = new CDig;
    dig->m_FileName = "C:\\MyData\\big.csv";
    ModalHook::AnswerDialogOf<CLoadDig>([&](CLoadDig* dlg) {
        WaitUntil([&] { return dlg->m_BytesRead.load() > 0; });
        if (dlg->ContinueModal())
            dlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED));
        return IDOK;
    });
    INT_PTR result = 0;
    {
        CLoadDig dialog;
        dialog.SetDig(dig);
        result = dialog.DoModal();
    }
    const INT_PTR read = dig->GetSize();
    // m_bBusy must be clear by the time DoModal returns, since the drawing is deleted next.
    EXPECT_FALSE(dig->m_bBusy) << "the worker is done with the drawing";
    delete dig;
    QCoreApplication::processEvents();
    if (result == IDCANCEL)
        EXPECT_LT(read, kPoints);
    else
        EXPECT_EQ(read, kPoints);
}
