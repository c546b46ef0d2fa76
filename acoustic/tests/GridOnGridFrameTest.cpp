// The grid-on-grid pane in the program's frame, in grid-on-grid mode with the demo's pairs
// imported and converted, as the user sees it, with the computation dialog open over it.
#include "acoustic/dialogs/GridOnGridCompute.h"
#include "acoustic/tests/FrameFixtures.h"
#include "testsupport/FrameProbe.h"
#include "testsupport/TempDrives.h"

#include <QDir>
#include <QFile>
#include <QWidget>

#ifndef SUITE_VISUAL_DIR
#define SUITE_VISUAL_DIR "visual/acoustic"
#endif

namespace
{
class GridOnGridFrameTest : public AcousticFrameFixture<CMainFrame>
{
};

// Twelve pairs of a site grid and the survey grid, as the demo drive holds them.
const char kGridOnGridFramePairs[] = "250.000,341.000,499258.802,5999334.309\r\n"
                                     "781.134,294.717,499788.478,5999274.121\r\n"
                                     "1283.644,260.361,500289.806,5999226.620\r\n"
                                     "1755.221,315.497,500762.626,5999269.419\r\n"
                                     "221.998,1035.645,499248.999,6000029.330\r\n"
                                     "714.520,975.318,499739.677,5999956.116\r\n"
                                     "1239.662,970.715,500264.476,5999937.799\r\n"
                                     "1774.309,1032.229,500800.443,5999985.296\r\n"
                                     "286.606,1720.980,499331.500,6000712.613\r\n"
                                     "765.248,1662.365,499808.400,6000641.513\r\n"
                                     "1229.871,1688.718,500273.447,6000655.717\r\n"
                                     "1713.000,1740.542,500757.715,6000694.841\r\n";
} // namespace

TEST_F(GridOnGridFrameTest, ThePaneShowsTheImportedPairsInTheFrame)
{
    QFile csv(TempDrives::Current()->OnC("pairs.csv"));
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    csv.write(kGridOnGridFramePairs);
    csv.close();

    ASSERT_NE(MakeFrame(new CMainFrame), nullptr);
    m_pFrame->GetMainWindow()->resize(1400, 900);
    m_pFrame->SetMode(1);
    // The definition as the frame's start-up makes it, every field mapped in order.
    CListCtrlImport& import = m_pFrame->m_GridOnGridCsvImport;
    import.RemoveAll();
    for (const char* label : {"Easting\n(System A)", "Northing\n(System A)", "Easting\n(System B)",
                              "Northing\n(System B)"})
        import.AddField(label);
    for (int field = 0; field < 4; ++field)
        import.SetColumn(field, field);
    import.m_FullPath = "C:\\pairs.csv";
    import.m_SkipNoLines = 0;
    CGridOnGridListCtrl& list = m_pFrame->m_wndGridOnGridPane.GetList();
    list.SetupColumns(import);
    ASSERT_TRUE(import.ImportCsv(list)) << import.m_ImportError.GetString();
    EXPECT_EQ(list.ConvertRows(import), 0);
    ASSERT_EQ(m_pFrame->m_GridOnGrid.GetSize(), 12);
    list.AutoSizeColumns();
    m_pFrame->m_wndGridOnGridPane.ShowPane(TRUE, FALSE, TRUE);
    m_pFrame->m_wndGridOnGridPane.GetDockWidget()->raise();
    PumpFor(100);

    FrameProbe::ExpectFrameAsUserSeesIt(m_pFrame, {{"Grid on grid", &m_pFrame->m_wndGridOnGridPane}}, {},
                                        QString(SUITE_VISUAL_DIR) + "/grid-on-grid-pane.png");
    QDir().mkpath(SUITE_VISUAL_DIR);
    m_pFrame->m_wndGridOnGridPane.GetWidget()->grab().save(QString(SUITE_VISUAL_DIR) +
                                                            "/grid-on-grid-pane-alone.png");

    // The computation dialog over the frame: the frame and the dialog alone at the top level.
    m_pFrame->m_GridOnGrid.m_ScaleMode = GRID_SCALE_SINGLE;
    m_pFrame->m_GridOnGrid.m_Rotation = m_pFrame->m_GridOnGrid.m_Shift = 1;
    bool solved = false;
    ModalHook::AnswerDialog(IDD_ACOUSTIC_GOG_COMPUTE, [this, &solved](CDialog* dialog) -> INT_PTR {
        solved = static_cast<CGridOnGridCompute*>(dialog)->IsSolved();
        PumpFor(50);
        FrameProbe::ExpectFrameAsUserSeesIt(m_pFrame, {{"Grid on grid", &m_pFrame->m_wndGridOnGridPane}},
                                            {dialog->GetWidget()},
                                            QString(SUITE_VISUAL_DIR) + "/grid-on-grid-frame-compute.png");
        dialog->EndDialog(IDOK);
        return MODALHOOK_RUN_LOOP;
    });
    CGridOnGridCompute dialog(m_pFrame);
    dialog.m_pGridOnGrid = &m_pFrame->m_GridOnGrid;
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(solved);
    // The demo's site grid: turned 1.5 degrees, scaled by 0.99985.
    EXPECT_NEAR(m_pFrame->m_GridOnGrid.m_R, 1.5, 0.01);
    EXPECT_NEAR(m_pFrame->m_GridOnGrid.m_SF1, 0.99985, 2e-5);
}
