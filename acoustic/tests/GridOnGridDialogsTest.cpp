// The grid-on-grid computation and quality-control dialogs, run in their real modal loops and
// driven by the user's clicks, picks and typing: the solution table of every model, shift and
// rotation choice, the two-way test-point converter (its direction, a singular matrix, a text
// that is no number), too few pairs, the quality-control list and its right-click menu, the
// exports and the printouts.
#include "acoustic/dialogs/GridOnGridCompute.h"
#include "acoustic/dialogs/GridOnGridListDlg.h"
#include "acoustic/dialogs/GridOnGridSolution.h"
#include "acoustic/tests/LostSettingOrders.h"
#include "calibration/GridOnGrid.h"
#include "foundation/ConfigFile.h"
#include "foundation/ListCtrlImport.h"
#include "foundation/ListOutput.h"
#include "platform/core/Path.h"
#include "platform/ui/ModalHook.h"
#include "platform/ui/MessageBox.h"
#include "testsupport/EventPump.h"
#include "testsupport/ExternalTools.h"
#include "testsupport/FileLines.h"
#include "testsupport/ListChanges.h"
#include "testsupport/ModalRecords.h"
#include "testsupport/RecordingOwner.h"
#include "testsupport/TempDrives.h"
#include "testsupport/UserInput.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QWidget>
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#ifndef SUITE_VISUAL_DIR
#define SUITE_VISUAL_DIR "visual/acoustic"
#endif

namespace
{
// E = dE + A X + B Y, N = dN + C X + D Y.
struct GogTransform
{
    double dE, dN, A, B, C, D;
};

const double kGogCos30 = std::cos(30.0 * M_PI / 180.0);

void FillGogPairs(CGridOnGrid& grid, const GogTransform& t, int count = 6)
{
    const double xy[][2] = {{1000, 2000}, {1800, 2100}, {1200, 2900}, {1900, 2800}, {1500, 2500}, {1100, 2600}};
    grid.RemoveAll();
    for (int i = 0; i < count; ++i)
    {
        const double x = xy[i][0], y = xy[i][1];
        grid.Add(GridOnGridDef{x, y, t.dE + t.A * x + t.B * y, t.dN + t.C * x + t.D * y});
    }
}

CString GogText(CWnd* dialog, int id)
{
    CString text;
    dialog->GetDlgItemText(id, text);
    return text;
}

void ClickGogControl(CWnd* control)
{
    ASSERT_NE(control, nullptr);
    CRect r;
    control->GetClientRect(&r);
    UserInput::ClickClient(control, r.CenterPoint().x, r.CenterPoint().y);
    PumpFor(10);
}

// Types into a test-point edit (all its text replaced) and leaves it with a click on OK's
// neighbour, the "Compute" button.
void TypeGogEdit(CDialog* dialog, int index, const QString& text)
{
    CWnd* edit = dialog->GetDlgItem(IDC_GOG_EASTING_A + index);
    ASSERT_NE(edit, nullptr);
    ClickGogControl(edit);
    static_cast<CEdit*>(edit)->SetSel(0, -1);
    UserInput::Type(text, false);
    PumpFor(5);
    ClickGogControl(dialog->GetDlgItem(IDC_GOG_COMPUTE));
}

bool PickGogModel(CDialog* dialog, const char* model)
{
    CWnd* box = dialog->GetDlgItem(IDC_GOG_MODEL);
    return box != nullptr && UserInput::PickFromDropDown(qobject_cast<QComboBox*>(box->GetWidget()), model);
}

// Sets the check box to `on` with a click when it differs.
void SetGogCheck(CDialog* dialog, int id, bool on)
{
    CButton* box = static_cast<CButton*>(dialog->GetDlgItem(id));
    ASSERT_NE(box, nullptr);
    if ((box->GetCheck() == BST_CHECKED) != on)
        ClickGogControl(box);
    EXPECT_EQ(box->GetCheck() == BST_CHECKED, on);
}

// The affine model (per-axis scale, rotation and shifts) over pairs of a known affine map.
void FillAffineGog(CGridOnGrid& grid, int count = 6)
{
    grid.m_ScaleMode = GRID_SCALE_PER_AXIS;
    grid.m_Rotation = grid.m_Shift = 1;
    FillGogPairs(grid, {1000.5, -250.25, 1.0002, 0.0125, -0.013, 0.9998}, count);
}

const char* const kGogModels[3] = {"Scale Factor = 1.0", "Single Scale Factor",
                                   "Scale Factor for Easting and Northing"};

// Runs the computation dialog over `grid` with `drive` as the user, who ends it with OK.
void RunGogCompute(CGridOnGrid& grid, const std::function<void(CGridOnGridCompute*)>& drive)
{
    ModalHook::AnswerDialog(IDD_ACOUSTIC_GOG_COMPUTE, [&drive](CDialog* dialog) -> INT_PTR {
        drive(static_cast<CGridOnGridCompute*>(dialog));
        ClickGogControl(dialog->GetDlgItem(IDOK));
        return MODALHOOK_RUN_LOOP;
    });
    CGridOnGridCompute dialog;
    dialog.m_pGridOnGrid = &grid;
    EXPECT_EQ(dialog.DoModal(), IDOK);
}

void PointGogDocumentsAtC()
{
    TempDrives* drives = TempDrives::Current();
    const QString docs = drives->OnC("Users/me/Documents");
    QDir().mkpath(docs);
    QDir().mkpath(drives->Root() + "/config");
    QFile file(drives->Root() + "/config/user-dirs.dirs");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray("XDG_DOCUMENTS_DIR=\"") + docs.toUtf8() + "\"\n");
}

QByteArray ReadGogFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString PdfGogText(const QString& pdf)
{
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    if (!p.waitForFinished(120000))
        return {};
    // The layout's spacing is the PDF's business: compare words.
    return QString::fromUtf8(p.readAllStandardOutput()).simplified();
}
} // namespace

// Pairs made exactly by a known transformation for each of the twelve choices: the equations,
// which parameter pairs show and their values as formatted, read off the dialog after the
// user picked the model and clicked the check boxes.
TEST(GridOnGridCompute, TheSolutionTableOfEveryModelShiftAndRotation)
{
    const double c = kGogCos30, s = 0.5, sf = 1.0004;
    struct Row
    {
        int model;
        bool shift, rotation;
        GogTransform t;
        const char* easting;
        const char* northing;
        const char* label[4]; // null: hidden
        const char* value[4]; // "~0": a spread that rounding leaves just above 0
    } rows[] = {
        {0, false, false, {0, 0, 1, 0, 0, 1}, "Easting   = X", "Northing  = Y", {}, {}},
        {0, false, true, {0, 0, c, s, -s, c}, "Easting   = cos(R) * X + sin(R) * Y",
         "Northing  = - sin(R) * X + cos(R) * Y", {"R =", "sin(R) =", nullptr, "cos(R) ="},
         {"30.00000", "0.50000000", nullptr, "0.86602540"}},
        {0, true, false, {1000.5, -250.25, 1, 0, 0, 1}, "Easting   = dE + X", "Northing  = dN + Y",
         {"S.E.", nullptr, "S.E.", nullptr}, {"0.000", nullptr, "0.000", nullptr}},
        {0, true, true, {1000.5, -250.25, c, s, -s, c}, "Easting   = dE + cos(R) * X + sin(R) * Y",
         "Northing  = dN - sin(R) * X + cos(R) * Y", {"R =", "sin(R) =", nullptr, "cos(R) ="},
         {"30.00000", "0.50000000", nullptr, "0.86602540"}},
        {1, false, false, {0, 0, sf, 0, 0, sf}, "Easting   = SF * X", "Northing  = SF * Y",
         {"SF =", "S.E.", nullptr, nullptr}, {"1.00040000", "~0", nullptr, nullptr}},
        {1, false, true, {0, 0, sf * c, sf * s, -sf * s, sf * c}, "Easting   = SF * (cos(R) * X + sin(R) * Y)",
         "Northing  = SF * (-sin(R) * X + cos(R) * Y)", {"R =", "sin(R) =", "SF =", "cos(R) ="},
         {"30.00000", "0.50000000", "1.00040000", "0.86602540"}},
        // The line fits' figure of merit is their correlation, exactly 1 here.
        {1, true, false, {1000.5, -250.25, sf, 0, 0, sf}, "Easting   = dE + SF * X", "Northing  = dN + SF * Y",
         {"SF =", "S.E.", nullptr, nullptr}, {"1.00040000", "1.00000000", nullptr, nullptr}},
        {1, true, true, {1000.5, -250.25, sf * c, sf * s, -sf * s, sf * c},
         "Easting   = dE + SF * (cos(R) * X + sin(R) * Y)", "Northing  = dN + SF * (-sin(R) * X + cos(R) * Y)",
         {"R =", "sin(R) =", "SF =", "cos(R) ="}, {"30.00000", "0.50000000", "1.00040000", "0.86602540"}},
        {2, false, false, {0, 0, 1.0004, 0, 0, 0.9996}, "Easting   = SF1 * X", "Northing  = SF2 * Y",
         {"SF (Eng) =", "S.E.", "SF (Nng) =", "S.E."}, {"1.00040000", "~0", "0.99960000", "~0"}},
        {2, false, true, {0, 0, 1.0002, 0.0125, -0.013, 0.9998}, "Easting   = A * X + B * Y",
         "Northing  = C * X + D * Y", {"A =", "B =", "C =", "D ="},
         {"1.00020000", "0.01250000", "-0.01300000", "0.99980000"}},
        {2, true, false, {1000.5, -250.25, 1.0004, 0, 0, 0.9996}, "Easting   = dE + SF1 * X",
         "Northing  = dN + SF2 * Y", {"SF (Eng) =", "Confidence", "SF (Nng) =", "Confidence"},
         {"1.00040000", "100.0%", "0.99960000", "100.0%"}},
        {2, true, true, {1000.5, -250.25, 1.0002, 0.0125, -0.013, 0.9998}, "Easting   = dE + A * X + B * Y",
         "Northing  = dN + C * X + D * Y", {"A =", "B =", "C =", "D ="},
         {"1.00020000", "0.01250000", "-0.01300000", "0.99980000"}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(testing::Message() << "model " << row.model << " shift " << row.shift << " rotation "
                                        << row.rotation);
        CGridOnGrid grid;
        FillGogPairs(grid, row.t);
        // The object starts on another choice, so that the user's picks and clicks make this one.
        grid.m_ScaleMode = (row.model + 1) % 3;
        grid.m_Shift = row.shift ? 0 : 1;
        grid.m_Rotation = row.rotation ? 0 : 1;
        RunGogCompute(grid, [&row](CGridOnGridCompute* dialog) {
            EXPECT_TRUE(PickGogModel(dialog, kGogModels[row.model]));
            SetGogCheck(dialog, IDC_GOG_SHIFT, row.shift);
            SetGogCheck(dialog, IDC_GOG_ROTATION, row.rotation);
            ASSERT_TRUE(dialog->IsSolved());
            EXPECT_EQ(GogText(dialog, IDC_GOG_EASTING_LINE), CString(row.easting));
            EXPECT_EQ(GogText(dialog, IDC_GOG_NORTHING_LINE), CString(row.northing));
            for (int i = 0; i < 4; ++i)
            {
                CWnd* label = dialog->GetDlgItem(IDC_GOG_LABEL1 + i);
                CWnd* value = dialog->GetDlgItem(IDC_GOG_VALUE1 + i);
                EXPECT_EQ(label->IsWindowVisible() != FALSE, row.label[i] != nullptr) << "pair " << i + 1;
                EXPECT_EQ(value->IsWindowVisible() != FALSE, row.label[i] != nullptr) << "pair " << i + 1;
                if (row.label[i])
                {
                    EXPECT_EQ(GogText(dialog, IDC_GOG_LABEL1 + i), CString(row.label[i])) << "pair " << i + 1;
                    const CString shown = GogText(dialog, IDC_GOG_VALUE1 + i);
                    if (CString(row.value[i]) == "~0")
                        EXPECT_LT(std::fabs(std::atof(shown)), 1e-6) << "pair " << i + 1 << ": " << shown.GetString();
                    else
                        EXPECT_EQ(shown, CString(row.value[i])) << "pair " << i + 1;
                }
            }
            EXPECT_EQ(GogText(dialog, IDC_GOG_DE).Trim(), CString(row.shift ? "1000.500" : "0.000"));
            EXPECT_EQ(GogText(dialog, IDC_GOG_DN).Trim(), CString(row.shift ? "-250.250" : "0.000"));
        });
        EXPECT_EQ(grid.m_ScaleMode, row.model) << "the choice stays in the object";
        EXPECT_EQ(grid.m_Shift != 0, row.shift);
        EXPECT_EQ(grid.m_Rotation != 0, row.rotation);
    }
}

// A rotation a hair either side of none: shown as the 0 it is, never as "360.00000" (a turn
// that rounds to a whole one) nor with a minus sign before nothing but zeros.
TEST(GridOnGridCompute, ARotationOfAlmostNothingShowsAsZero)
{
    const double sf = 1.0004;
    for (const double r : {-1e-13, 2.0 * M_PI - 1e-9})
    {
        for (const int model : {0, 1})
        {
            SCOPED_TRACE(testing::Message() << "rotation " << r << " rad, model " << model);
            const double k = model == 0 ? 1.0 : sf;
            CGridOnGrid grid;
            FillGogPairs(grid, {1000.5, -250.25, k * std::cos(r), k * std::sin(r), -k * std::sin(r), k * std::cos(r)});
            grid.m_ScaleMode = (model + 1) % 3;
            grid.m_Shift = 0;
            grid.m_Rotation = 0;
            RunGogCompute(grid, [model](CGridOnGridCompute* dialog) {
                EXPECT_TRUE(PickGogModel(dialog, kGogModels[model]));
                SetGogCheck(dialog, IDC_GOG_SHIFT, true);
                SetGogCheck(dialog, IDC_GOG_ROTATION, true);
                ASSERT_TRUE(dialog->IsSolved());
                EXPECT_EQ(GogText(dialog, IDC_GOG_LABEL1), CString("R ="));
                EXPECT_EQ(GogText(dialog, IDC_GOG_VALUE1), CString("0.00000"));
                EXPECT_EQ(GogText(dialog, IDC_GOG_VALUE1 + 1), CString("0.00000000"));
                EXPECT_EQ(GogText(dialog, IDC_GOG_VALUE1 + 3), CString("1.00000000"));
                if (model == 1)
                {
                    EXPECT_EQ(GogText(dialog, IDC_GOG_VALUE1 + 2), CString("1.00040000"));
                }
            });
            // What is stored is the solved rotation itself, in [0, 360).
            EXPECT_GE(grid.m_R, 0.0);
            EXPECT_LT(grid.m_R, 360.0);
        }
    }
}

TEST(GridOnGridCompute, ConversionBothWays)
{
    CGridOnGrid grid;
    grid.m_ScaleMode = GRID_SCALE_PER_AXIS;
    grid.m_Rotation = grid.m_Shift = 1;
    const GogTransform t{1000.5, -250.25, 1.0002, 0.0125, -0.013, 0.9998};
    FillGogPairs(grid, t);
    ASSERT_TRUE(grid.Compute());
    // A to B to A returns the start.
    const double start[2] = {523456.789, 6123456.789};
    double e = 0, n = 0, x = 0, y = 0;
    GridOnGridAToB(grid, start[0], start[1], e, n);
    ASSERT_TRUE(GridOnGridBToA(grid, e, n, x, y));
    EXPECT_NEAR(x, start[0], 1e-9);
    EXPECT_NEAR(y, start[1], 1e-9);
    // B to A against a 2 x 2 solve by Cramer's rule.
    const double eb = 500000.0 - grid.m_dE, nb = 6000000.0 - grid.m_dN;
    const double det = grid.m_A * grid.m_D - grid.m_B * grid.m_C;
    ASSERT_TRUE(GridOnGridBToA(grid, 500000.0, 6000000.0, x, y));
    EXPECT_NEAR(x, (eb * grid.m_D - grid.m_B * nb) / det, 1e-9);
    EXPECT_NEAR(y, (grid.m_A * nb - eb * grid.m_C) / det, 1e-9);
    // A singular matrix carries nothing back.
    grid.m_A = 1;
    grid.m_B = 2;
    grid.m_C = 2;
    grid.m_D = 4;
    x = y = 7;
    EXPECT_FALSE(GridOnGridBToA(grid, 10, 20, x, y));
    EXPECT_EQ(x, 7.0);

    struct Typed
    {
        const char* text;
        bool reads;
    } typed[] = {{" 12.5 ", true}, {"-3e2", true}, {"", false}, {"-", false}, {"n/a", false}, {"1.2.3", false}};
    for (const Typed& c : typed)
    {
        double value = 0;
        EXPECT_EQ(ReadGridOnGridNumber(c.text, value), c.reads) << c.text;
    }
}

// The test point starts at the first pair in system A; a system B value typed converts back
// and the direction stays B to A across model changes until a system A value is typed.
TEST(GridOnGridCompute, TheTestPointFollowsWhatWasTyped)
{
    CGridOnGrid grid;
    FillAffineGog(grid);
    RunGogCompute(grid, [&grid](CGridOnGridCompute* dialog) {
        const double* point = dialog->GetTestPoint();
        EXPECT_EQ(point[0], 1000.0);
        EXPECT_EQ(point[1], 2000.0);
        EXPECT_NEAR(point[2], grid[0].EastingB, 1e-6);
        EXPECT_NEAR(point[3], grid[0].NorthingB, 1e-6);
        EXPECT_EQ(dialog->GetDirection(), 1);
        EXPECT_EQ(GogText(dialog, IDC_GOG_EASTING_A + 1), CString("2000.000"));

        // Passing through an edit without typing changes nothing.
        ClickGogControl(dialog->GetDlgItem(IDC_GOG_EASTING_A + 2));
        ClickGogControl(dialog->GetDlgItem(IDC_GOG_COMPUTE));
        EXPECT_EQ(dialog->GetDirection(), 1);

        TypeGogEdit(dialog, 2, "1500");
        EXPECT_EQ(dialog->GetDirection(), -1);
        double x = 0, y = 0;
        ASSERT_TRUE(GridOnGridBToA(grid, 1500.0, point[3], x, y));
        EXPECT_NEAR(point[0], x, 1e-9);
        EXPECT_NEAR(point[1], y, 1e-9);
        EXPECT_EQ(point[2], 1500.0);

        // Another model: the system B point stays and system A follows it.
        const double northingB = point[3];
        EXPECT_TRUE(PickGogModel(dialog, kGogModels[1]));
        EXPECT_EQ(dialog->GetDirection(), -1);
        EXPECT_EQ(point[2], 1500.0);
        EXPECT_EQ(point[3], northingB);
        ASSERT_TRUE(GridOnGridBToA(grid, 1500.0, northingB, x, y));
        EXPECT_NEAR(point[0], x, 1e-9);

        // A text that is no number is refused and marked; the point keeps its value.
        TypeGogEdit(dialog, 0, "-");
        EXPECT_EQ(dialog->GetRefusedEdit(), static_cast<UINT>(IDC_GOG_EASTING_A));
        EXPECT_NEAR(point[0], x, 1e-9);
        EXPECT_EQ(dialog->GetDirection(), -1);

        TypeGogEdit(dialog, 0, "1250.5");
        EXPECT_EQ(dialog->GetRefusedEdit(), 0u);
        EXPECT_EQ(dialog->GetDirection(), 1);
        EXPECT_EQ(point[0], 1250.5);
        double e = 0, n = 0;
        GridOnGridAToB(grid, 1250.5, point[1], e, n);
        EXPECT_EQ(point[2], e);
        EXPECT_EQ(point[3], n);
    });
}

// E = X + Y and N = 2 X + 2 Y: no way back from system B.
TEST(GridOnGridCompute, ASingularTransformationShowsNotAvailableAndKeepsThePoint)
{
    CGridOnGrid grid;
    grid.m_ScaleMode = GRID_SCALE_PER_AXIS;
    grid.m_Rotation = 1;
    grid.m_Shift = 0;
    FillGogPairs(grid, {0, 0, 1, 1, 2, 2});
    RunGogCompute(grid, [](CGridOnGridCompute* dialog) {
        ASSERT_TRUE(dialog->IsSolved());
        const double before[4] = {dialog->GetTestPoint()[0], dialog->GetTestPoint()[1], dialog->GetTestPoint()[2],
                                  dialog->GetTestPoint()[3]};
        EXPECT_NEAR(before[2], 3000.0, 1e-9);
        TypeGogEdit(dialog, 2, "5000");
        for (int i = 0; i < 4; ++i)
        {
            EXPECT_EQ(GogText(dialog, IDC_GOG_EASTING_A + i), CString("n/a")) << i;
            EXPECT_EQ(dialog->GetTestPoint()[i], before[i]) << i;
        }
    });
}

// Fewer than three pairs: the message, then only OK to press. A model the points cannot fix
// shows "n/a", not the figures of the model before.
TEST(GridOnGridCompute, TooFewPairsAndAModelThePointsCannotFix)
{
    CGridOnGrid grid;
    FillGogPairs(grid, {0, 0, 1, 0, 0, 1}, 2);
    ModalHook::AnswerMessageBox(IDOK);
    RunGogCompute(grid, [](CGridOnGridCompute* dialog) {
        for (int id : {IDC_GOG_ROTATION, IDC_GOG_SHIFT, IDC_GOG_MODEL, IDC_GOG_EASTING_A, IDC_GOG_EASTING_A + 3,
                       IDC_GOG_COMPUTE, IDC_GOG_PRINT})
            EXPECT_FALSE(dialog->GetDlgItem(id)->IsWindowEnabled()) << id;
        EXPECT_TRUE(dialog->GetDlgItem(IDOK)->IsWindowEnabled());
    });
    ASSERT_GE(ModalHook::Shown().size(), 1u);
    EXPECT_EQ(ModalHook::Shown()[0].kind, MODAL_RECORD::MessageBox);
    EXPECT_EQ(ModalHook::Shown()[0].text, "Not enough data to compute");
    EXPECT_EQ(ModalHook::Shown()[0].flags & 0xF0u, static_cast<UINT>(MB_ICONERROR));

    // Three pairs fix an affine fit but not a similarity (four pairs).
    FillGogPairs(grid, {1000.5, -250.25, 1.0002, 0.0125, -0.013, 0.9998}, 3);
    grid.m_ScaleMode = GRID_SCALE_PER_AXIS;
    grid.m_Rotation = grid.m_Shift = 1;
    RunGogCompute(grid, [](CGridOnGridCompute* dialog) {
        EXPECT_TRUE(dialog->IsSolved());
        EXPECT_TRUE(PickGogModel(dialog, kGogModels[1]));
        EXPECT_FALSE(dialog->IsSolved());
        EXPECT_EQ(GogText(dialog, IDC_GOG_VALUE1 + 2), CString("n/a"));
        EXPECT_EQ(GogText(dialog, IDC_GOG_DE), CString("n/a"));
        EXPECT_EQ(GogText(dialog, IDC_GOG_EASTING_A + 2), CString("n/a"));
        EXPECT_FALSE(dialog->GetDlgItem(IDC_GOG_PRINT)->IsWindowEnabled());
    });
}

// "Print" sends the report and the test point to the printer (a PDF here).
TEST(GridOnGridCompute, PrintsTheReportAndTheTestPoint)
{
    CGridOnGrid grid;
    FillAffineGog(grid);
    PRINT_DIALOG_ANSWER print;
    print.outputFile = "C:\\gog-compute.pdf";
    ModalHook::AnswerPrintDialog(print);
    RunGogCompute(grid, [](CGridOnGridCompute* dialog) {
        QDir().mkpath(SUITE_VISUAL_DIR);
        dialog->GetWidget()->grab().save(QString(SUITE_VISUAL_DIR) + "/grid-on-grid-compute.png");
        ClickGogControl(dialog->GetDlgItem(IDC_GOG_PRINT));
    });
    const QString text = PdfGogText(TempDrives::Current()->OnC("gog-compute.pdf"));
    EXPECT_TRUE(text.contains(QString("Easting   = dE + A * X + B * Y").simplified())) << text.toStdString();
    EXPECT_TRUE(text.contains("A = 1.00020000"));
    EXPECT_TRUE(text.contains(QString("Easting A 1000.000  Northing A 2000.000").simplified()));
    const double e = 1000.5 + 1.0002 * 1000 + 0.0125 * 2000, n = -250.25 - 0.013 * 1000 + 0.9998 * 2000;
    EXPECT_TRUE(text.contains(QString::asprintf("Easting B %.3f  Northing B %.3f", e, n).simplified())) << text.toStdString();
}

namespace
{
// Runs the quality-control dialog over `grid` with `drive` as the user; the dialog is then
// closed with its close box.
void RunGogList(CGridOnGrid& grid, const std::function<void(CGridOnGridListDlg*)>& drive)
{
    ModalHook::AnswerDialog(IDD_ACOUSTIC_GOG_LIST, [&drive](CDialog* dialog) -> INT_PTR {
        drive(static_cast<CGridOnGridListDlg*>(dialog));
        dialog->EndDialog(IDCANCEL);
        return MODALHOOK_RUN_LOOP;
    });
    CGridOnGridListDlg dialog;
    dialog.m_pGridOnGrid = &grid;
    dialog.DoModal();
}

// A right click in the list with the menu's answer prepared.
void RightClickGogList(CGridOnGridListDlg* dialog, UINT choice)
{
    ModalHook::AnswerMenu(choice);
    CRect r;
    dialog->GetList().GetClientRect(&r);
    UserInput::RightClickClient(&dialog->GetList(), r.Width() / 2, r.Height() / 2);
    PumpFor(10);
}

std::vector<CString> GogRow(CListCtrl& list, int row)
{
    std::vector<CString> cells;
    for (int column = 0; column < 8; ++column)
        cells.push_back(list.GetItemText(row, column));
    return cells;
}
} // namespace

// The eight columns, the computed and O-C columns by the solution; toggling the shift from the
// menu rewrites only the last four columns.
TEST(GridOnGridList, ColumnsRowsAndTheMenusToggles)
{
    CGridOnGrid grid;
    FillAffineGog(grid);
    RunGogList(grid, [&grid](CGridOnGridListDlg* dialog) {
        CMyListCtrl& list = dialog->GetList();
        ASSERT_EQ(ListColumnCount(list), 8);
        ASSERT_EQ(list.GetItemCount(), 6);
        EXPECT_EQ(list.GetItemText(0, 0), CString("1000.00"));
        EXPECT_EQ(list.GetItemText(0, 2), CString("2025.70")); // 1000.5 + 1000.2 + 25
        EXPECT_EQ(list.GetItemText(0, 4), CString("2025.70"));
        EXPECT_EQ(list.GetItemText(0, 6), CString("0.00"));
        EXPECT_EQ(list.GetItemText(0, 7), CString("0.00"));
        const std::vector<CString> before = GogRow(list, 3);

        RightClickGogList(dialog, ID_GOG_QC_SHIFT);
        ASSERT_FALSE(ModalHook::Shown().empty());
        const MODAL_RECORD& menu = ModalHook::Shown().back();
        EXPECT_EQ(menu.kind, MODAL_RECORD::Menu);
        EXPECT_NE(menu.text.Find("Roration"), -1);
        EXPECT_NE(menu.text.Find("Scale Factor for Easting and Northing"), -1);
        EXPECT_EQ(grid.m_Shift, 0);
        const std::vector<CString> after = GogRow(list, 3);
        for (int column = 0; column < 4; ++column)
            EXPECT_EQ(after[column], before[column]) << column;
        for (int column = 4; column < 8; ++column)
            EXPECT_NE(after[column], before[column]) << column;

        RightClickGogList(dialog, ID_GOG_QC_SHIFT);
        EXPECT_EQ(GogRow(list, 3), before);
        RightClickGogList(dialog, ID_GOG_QC_MODEL_NONE);
        EXPECT_EQ(grid.m_ScaleMode, GRID_SCALE_NONE);
        RightClickGogList(dialog, ID_GOG_QC_ROTATION);
        EXPECT_EQ(grid.m_Rotation, 0);
        RightClickGogList(dialog, 0); // dismissed
        EXPECT_EQ(grid.m_Rotation, 0);
        EXPECT_EQ(grid.m_ScaleMode, GRID_SCALE_NONE);

        // Resizing keeps the list filling the dialog.
        dialog->SetWindowPos(nullptr, 0, 0, 900, 500, SWP_NOMOVE | SWP_NOZORDER);
        PumpFor(10);
        CRect client, listRect;
        dialog->GetClientRect(&client);
        list.GetClientRect(&listRect);
        EXPECT_GE(listRect.Width(), client.Width() - 4);
        QDir().mkpath(SUITE_VISUAL_DIR);
        dialog->GetWidget()->grab().save(QString(SUITE_VISUAL_DIR) + "/grid-on-grid-quality-control.png");
    });
}

TEST(GridOnGridList, EveryMenuChoiceOnAnEmptyListSaysNoData)
{
    CGridOnGrid grid;
    const int mode = grid.m_ScaleMode;
    RunGogList(grid, [](CGridOnGridListDlg* dialog) {
        for (UINT id = ID_GOG_QC_MODEL_NONE; id <= ID_GOG_QC_PRINT; ++id)
        {
            ModalHook::AnswerMessageBox(IDOK);
            RightClickGogList(dialog, id);
            ASSERT_FALSE(ModalHook::Shown().empty());
            ASSERT_EQ(ModalHook::Shown().back().kind, MODAL_RECORD::MessageBox) << id;
            EXPECT_EQ(ModalHook::Shown().back().text, "No Data in Table") << id;
        }
    });
    EXPECT_EQ(grid.m_ScaleMode, mode);
    EXPECT_EQ(grid.m_Shift, 1);
}

// The exports ask for a name in the "Surveyor" folder; Cancel writes nothing; a file that
// cannot be written says why.
TEST(GridOnGridList, ExportsAskForANameInTheSurveyorFolder)
{
    PointGogDocumentsAtC();
    CGridOnGrid grid;
    FillAffineGog(grid, 3);
    const QString surveyor = TempDrives::Current()->OnC("Users/me/Documents/Surveyor");
    RunGogList(grid, [](CGridOnGridListDlg* dialog) {
        ModalHook::AnswerFileDialog({"C:\\Users\\me\\Documents\\Surveyor\\Grid On Grid.CSV"});
        RightClickGogList(dialog, ID_GOG_QC_EXPORT_CSV);
        ModalHook::AnswerFileDialog({"C:\\Users\\me\\Documents\\Surveyor\\Grid On Grid.XLS"});
        RightClickGogList(dialog, ID_GOG_QC_EXPORT_EXCEL);
        ModalHook::CancelFileDialog();
        RightClickGogList(dialog, ID_GOG_QC_EXPORT_CSV);
        ModalHook::AnswerFileDialog({"C:\\no such folder\\x.CSV"});
        ModalHook::AnswerMessageBox(IDOK);
        RightClickGogList(dialog, ID_GOG_QC_EXPORT_CSV);
    });
    std::vector<MODAL_RECORD> files;
    for (const MODAL_RECORD& r : ModalHook::Shown())
        if (r.kind == MODAL_RECORD::FileDialog)
            files.push_back(r);
    ASSERT_EQ(files.size(), 4u);
    EXPECT_EQ(files[0].folder, "C:\\Users\\me\\Documents\\Surveyor\\");
    EXPECT_EQ(files[0].fileName, "Grid On Grid");
    EXPECT_FALSE(files[0].open);
    bool told = false;
    for (const MODAL_RECORD& r : ModalHook::Shown())
        told = told || (r.kind == MODAL_RECORD::MessageBox && r.text.Find("could not be written") != -1);
    EXPECT_TRUE(told) << "the exporter's own reason";

    EXPECT_EQ(ReadGogFile(surveyor + "/Grid On Grid.CSV").toStdString(),
              std::string("1000.00,2000.00,2025.70,1736.35,2025.70,1736.35,0.00,0.00\r\n"
                         "1800.00,2100.00,2827.11,1825.93,2827.11,1825.93,0.00,0.00\r\n"
                         "1200.00,2900.00,2236.99,2633.57,2236.99,2633.57,0.00,0.00\r\n"));
    EXPECT_FALSE(QFile::exists(surveyor + "/.CSV")) << "never a file named by the empty name text";
    EXPECT_EQ(QDir(surveyor).entryList(QDir::Files).size(), 2);

    // The workbook reads back through our own spreadsheet import: the heading row, then the rows.
    {
        CRecordingOwner owner;
        ASSERT_TRUE(owner.CreateOwner(600, 300));
        CMyListCtrl back;
        ASSERT_TRUE(back.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 580, 280), &owner, 100));
        CListCtrlImport import;
        for (int field = 0; field < 8; ++field)
        {
            import.AddField("Field");
            import.SetColumn(field, field);
            back.AddColumn("Field", LVCFMT_LEFT);
        }
        import.m_FullPath = "C:\\Users\\me\\Documents\\Surveyor\\Grid On Grid.XLS";
        import.m_SpreadsheetName = "Grid On Grid";
        import.m_SkipNoLines = 1;
        ASSERT_TRUE(import.ImportExcel(back)) << import.m_ImportError.GetString();
        ASSERT_EQ(back.GetItemCount(), 3);
        EXPECT_EQ(back.GetItemText(2, 2), CString("2236.99"));
        EXPECT_EQ(back.GetItemText(2, 7), CString("0"));
        back.DestroyWindow();
    }

    // The workbook reads back by an independent reader.
    const QString copy = TempDrives::Current()->OnC("gog-copy.xlsx");
    ASSERT_TRUE(QFile::copy(surveyor + "/Grid On Grid.XLS", copy));
    const QString python = PythonWith("openpyxl");
    if (python.isEmpty())
        GTEST_SKIP() << "python3 with openpyxl (Debian python3-openpyxl) is not installed";
    QProcess p;
    p.start(python, {"-c",
                        "import sys, openpyxl\n"
                        "wb = openpyxl.load_workbook(sys.argv[1])\n"
                        "ws = wb[wb.sheetnames[0]]\n"
                        "print(wb.sheetnames[0])\n"
                        "for r in ws.iter_rows(values_only=True): print('|'.join(str(v) for v in r))\n",
                        copy});
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().constData();
    const QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 5) << lines.join("\n").toStdString();
    EXPECT_EQ(lines[0], "Grid On Grid");
    EXPECT_TRUE(lines[1].startsWith("Easting (System A)|Northing (System A)|Observed Easting (System B)"))
        << lines[1].toStdString();
    EXPECT_EQ(lines[2].toStdString(), "1000|2000|2025.7|1736.35|2025.7|1736.35|0|0");
}

// "Print" on the printer's dialog, with the report's lines above the list.
TEST(GridOnGridList, PrintsTheListUnderTheReport)
{
    CGridOnGrid grid;
    FillAffineGog(grid);
    PRINT_DIALOG_ANSWER print;
    print.outputFile = "C:\\gog-list.pdf";
    RunGogList(grid, [&print](CGridOnGridListDlg* dialog) {
        ModalHook::AnswerPrintDialog(print);
        RightClickGogList(dialog, ID_GOG_QC_PRINT);
    });
    const QString text = PdfGogText(TempDrives::Current()->OnC("gog-list.pdf"));
    EXPECT_TRUE(text.contains(QString("Easting   = dE + A * X + B * Y").simplified())) << text.toStdString();
    EXPECT_TRUE(text.contains("2025.70"));
    EXPECT_TRUE(text.contains("O-C"));

    // Three pairs cannot fix a similarity: the computed columns and the heading say so, and no
    // figure of the model before is printed as this one's.
    FillAffineGog(grid, 3);
    grid.m_ScaleMode = GRID_SCALE_SINGLE;
    print.outputFile = "C:\\gog-unsolved.pdf";
    RunGogList(grid, [&print](CGridOnGridListDlg* dialog) {
        EXPECT_FALSE(dialog->IsSolved());
        EXPECT_EQ(dialog->GetList().GetItemText(0, 4), CString("n/a"));
        EXPECT_EQ(dialog->GetList().GetItemText(0, 0), CString("1000.00"));
        ModalHook::AnswerPrintDialog(print);
        RightClickGogList(dialog, ID_GOG_QC_PRINT);
    });
    const QString unsolved = PdfGogText(TempDrives::Current()->OnC("gog-unsolved.pdf"));
    EXPECT_TRUE(unsolved.contains("Not solved")) << unsolved.toStdString();
    EXPECT_FALSE(unsolved.contains("Origin Easting"));
}

// A refresh (solve, the computed columns, the columns sized) grows with the rows, no faster:
// each computed cell that changed is told to the view once, and nothing is filled again.
TEST(GridOnGridList, ALargeListRefreshesWithWorkThatGrowsWithTheRows)
{
    const auto refreshWork = [](int rows) {
        CGridOnGrid grid;
        grid.m_ScaleMode = GRID_SCALE_PER_AXIS;
        grid.m_Rotation = grid.m_Shift = 1;
        for (int i = 0; i < rows; ++i)
        {
            const double x = 500000.0 + (i % 317) * 3.0, y = 6000000.0 + (i / 317) * 2.0;
            grid.Add(GridOnGridDef{x, y, 1000.5 + 1.0002 * x + 0.0125 * y, -250.25 - 0.013 * x + 0.9998 * y});
        }
        long long changes = -1, inserted = -1, resets = -1;
        RunGogList(grid, [&, rows](CGridOnGridListDlg* dialog) {
            EXPECT_EQ(dialog->GetList().GetItemCount(), rows);
            // A metre more on every B easting: the solved shift takes it up, and every row's
            // computed easting changes.
            for (int i = 0; i < rows; ++i)
                grid[i].EastingB += 1.0;
            ListChanges told(dialog->GetList());
            dialog->Refresh();
            changes = told.CellChanges();
            inserted = told.RowsInserted();
            resets = told.Resets();
            EXPECT_EQ(dialog->GetList().GetItemText(rows - 1, 6), CString("0.00"));
            EXPECT_EQ(dialog->GetList().GetItemCount(), rows);
        });
        EXPECT_EQ(inserted, 0) << rows;
        EXPECT_EQ(resets, 0) << rows;
        return changes;
    };
    // One change told a row at either size.
    EXPECT_EQ(refreshWork(20000), 20000);
    EXPECT_EQ(refreshWork(100000), 100000);
}

// The model, rotation and shift the settings file lost stay lost through its saves until the
// user sets them in either dialog; then they are the user's, the very defaults included.
TEST(GridOnGridList, ChoicesOverSettingsTheFileLostAreTheUsers)
{
    const QString path = LinuxPathFromWindows(CConfigFile().GetSettingsFileName("Grid On Grid"));
    const struct
    {
        const char* name;
        std::function<void(CGridOnGrid&)> user;
        const char* saved;
    } cases[] = {
        {"nothing chosen", [](CGridOnGrid&) {}, "Scale Mode =\r\nRotation =\r\nShift = 1\r\n"},
        {"a model picked and the rotation cleared",
         [](CGridOnGrid& grid) {
             RunGogCompute(grid, [](CGridOnGridCompute* dialog) {
                 ASSERT_TRUE(PickGogModel(dialog, kGogModels[GRID_SCALE_SINGLE]));
                 SetGogCheck(dialog, IDC_GOG_ROTATION, false);
             });
         },
         "Scale Mode = 1\r\nRotation = 0\r\nShift = 1\r\n"},
        {"the defaults chosen from the list's menu",
         [](CGridOnGrid& grid) {
             RunGogList(grid, [](CGridOnGridListDlg* dialog) {
                 RightClickGogList(dialog, ID_GOG_QC_MODEL_PER_AXIS);
                 RightClickGogList(dialog, ID_GOG_QC_ROTATION);
                 RightClickGogList(dialog, ID_GOG_QC_ROTATION);
             });
         },
         "Scale Mode = 2\r\nRotation = 1\r\nShift = 1\r\n"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CConfigFile::ForgetLostValues();
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write("Shift = 1\r\n");
        }
        CGridOnGrid grid;
        FillGogPairs(grid, {1000.5, -250.25, 1.0002, 0.0125, -0.013, 0.9998});
        c.user(grid);
        ASSERT_TRUE(grid.SaveSettings());
        EXPECT_EQ(ReadGogFile(path), QByteArray(c.saved));
    }
}

// Every order of the user's choices over a model setting the file lost, each choice saved as it
// is made in either dialog, and the file read by an object made afresh as the next start makes
// it: an unrelated choice (the shift) keeps the lost one lost; a value chosen, before or after
// an unrelated one, is the user's; and so is exactly the default it held (a scale factor per
// axis, the rotation on), chosen again from the list's menu.
TEST(GridOnGridList, ChoicesOverALostSettingAreSavedInEveryOrder)
{
    const CString windows = CConfigFile().GetSettingsFileName(CGridOnGrid::kSettingsName);
    const QString path = LinuxPathFromWindows(windows);
    using Drive = std::function<void(CGridOnGrid&)>;
    const Drive shiftOff = [](CGridOnGrid& grid) {
        RunGogCompute(grid, [](CGridOnGridCompute* dialog) { SetGogCheck(dialog, IDC_GOG_SHIFT, false); });
    };
    const struct
    {
        const char* key;
        const char* file; // the file with the setting lost
        Drive value;
        const char* valueLine;
        Drive byDefault;
        const char* defaultLine;
        std::function<bool(const CGridOnGrid&, int typed)> reads;
    } settings[] = {
        {"Scale Mode", "Rotation = 1\r\nShift = 1\r\n",
         [](CGridOnGrid& grid) {
             RunGogCompute(grid, [](CGridOnGridCompute* dialog) {
                 ASSERT_TRUE(PickGogModel(dialog, kGogModels[GRID_SCALE_SINGLE]));
             });
         },
         "Scale Mode = 1",
         [](CGridOnGrid& grid) {
             RunGogList(grid, [](CGridOnGridListDlg* dialog) {
                 RightClickGogList(dialog, ID_GOG_QC_MODEL_PER_AXIS);
             });
         },
         "Scale Mode = 2",
         [](const CGridOnGrid& g, int typed) { return g.m_ScaleMode == (typed == 1 ? 1 : 2); }},
        {"Rotation", "Scale Mode = 2\r\nShift = 1\r\n",
         [](CGridOnGrid& grid) {
             RunGogCompute(grid,
                           [](CGridOnGridCompute* dialog) { SetGogCheck(dialog, IDC_GOG_ROTATION, false); });
         },
         "Rotation = 0",
         [](CGridOnGrid& grid) {
             RunGogList(grid, [](CGridOnGridListDlg* dialog) {
                 RightClickGogList(dialog, ID_GOG_QC_ROTATION);
                 RightClickGogList(dialog, ID_GOG_QC_ROTATION);
             });
         },
         "Rotation = 1",
         [](const CGridOnGrid& g, int typed) { return g.m_Rotation == (typed == 1 ? 0 : 1); }},
    };
    for (const auto& s : settings)
        for (const LOST_SETTING_ORDER& order : kLostSettingOrders)
        {
            SCOPED_TRACE(std::string(s.key) + ": " + order.name);
            ASSERT_TRUE(FileLines::Write(path, s.file));
            CConfigFile::ForgetLostValues();
            {
                CGridOnGrid grid;
                ASSERT_TRUE(CConfigFile::IsLost(windows, s.key));
                FillGogPairs(grid, {1000.5, -250.25, 1.0002, 0.0125, -0.013, 0.9998});
                if (order.unrelatedFirst)
                    shiftOff(grid);
                if (order.typed == 1)
                    s.value(grid);
                else if (order.typed == 2)
                    s.byDefault(grid);
            }
            ExpectSavedAfter(order, FileLines::Read(path), s.key, s.valueLine, s.defaultLine, "Shift = 0");

            // Started again.
            CConfigFile::ForgetLostValues();
            CGridOnGrid restarted;
            EXPECT_EQ(CConfigFile::IsLost(windows, s.key), order.typed == 0);
            EXPECT_TRUE(s.reads(restarted, order.typed));
            EXPECT_EQ(restarted.m_Shift, order.unrelatedFirst ? 0 : 1);
        }
}

// The model and flags the user chose are there at the next start, from either dialog; a file
// that cannot be written (a folder in its place) is told once, however many choices fail.
TEST(GridOnGridList, ChoicesAreThereAtTheNextStartAndAFailedSaveIsToldOnce)
{
    const CString windows = CConfigFile().GetSettingsFileName(CGridOnGrid::kSettingsName);
    const QString path = LinuxPathFromWindows(windows);
    QFile::remove(path);
    CConfigFile::ForgetLostValues();
    {
        CGridOnGrid grid;
        FillGogPairs(grid, {1000.5, -250.25, 1.0002, 0.0125, -0.013, 0.9998});
        RunGogCompute(grid, [](CGridOnGridCompute* dialog) {
            ASSERT_TRUE(PickGogModel(dialog, kGogModels[GRID_SCALE_NONE]));
            SetGogCheck(dialog, IDC_GOG_SHIFT, false);
        });
        RunGogList(grid, [](CGridOnGridListDlg* dialog) { RightClickGogList(dialog, ID_GOG_QC_ROTATION); });
    }
    CGridOnGrid restarted;
    EXPECT_EQ(restarted.m_ScaleMode, GRID_SCALE_NONE);
    EXPECT_EQ(restarted.m_Rotation, 0);
    EXPECT_EQ(restarted.m_Shift, 0);

    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QDir().mkpath(path));
    ModalHook::Reset();
    ModalHook::AnswerMessageBox(IDOK);
    FillGogPairs(restarted, {1000.5, -250.25, 1.0002, 0.0125, -0.013, 0.9998});
    RunGogCompute(restarted, [](CGridOnGridCompute* dialog) {
        SetGogCheck(dialog, IDC_GOG_SHIFT, true);
        SetGogCheck(dialog, IDC_GOG_ROTATION, true);
    });
    const std::vector<CString> told = MessageBoxTexts();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_TRUE(told[0].Find(windows + " could not be written") != -1 ||
                told[0].Find(windows + " could not be opened") != -1)
        << told[0].GetString();
    EXPECT_EQ(restarted.m_Shift, 1) << "the choice is kept in the program";
    EXPECT_EQ(restarted.m_Rotation, 1);
    ASSERT_TRUE(QDir(path).removeRecursively());
}
