#include "calibration/UsblCalibration.h"
#include "calibration/tests/FixtureLines.h"
#include "calibration/tests/SettingsFiles.h"


#include <gtest/gtest.h>

#include <Eigen/Dense>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
const double kDegreeRad = 3.14159265358979323846 / 180.0;

UsblCalibrationDef Reading(double e, double n, double heading, double x, double y, double z)
{
    UsblCalibrationDef r{};
    r.VesselEasting = e;
    r.VesselNorthing = n;
    r.Heading = heading;
    r.X = x;
    r.Y = y;
    r.Z = z;
    r.Used = 1;
    return r;
}

UsblCalibrationDef Fix(double e, double n, double fixE, double fixN, double fixDepth)
{
    UsblCalibrationDef r = Reading(e, n, 0.0, 0.0, 0.0, 0.0);
    r.FixEasting = fixE;
    r.FixNorthing = fixN;
    r.FixDepth = fixDepth;
    return r;
}

struct UsblExpected
{
    double e, n, heading, pitch, roll, scale, rangeError;
};

// One case of usbl_calibration.txt: the calibration with its settings and readings, what it
// should find and how closely.
struct UsblCase
{
    std::string name;
    std::unique_ptr<CUsblCalibration> usbl;
    UsblExpected want{}, tol{};
};

std::vector<UsblCase> ReadCases(const char* fixture = "usbl_calibration.txt")
{
    std::vector<UsblCase> cases;
    ForEachFixtureLine(fixture, [&cases](const std::string& kind, std::istringstream& in) {
        if (kind == "case")
        {
            cases.emplace_back();
            UsblCase& c = cases.back();
            c.usbl = std::make_unique<CUsblCalibration>();
            CUsblCalibration& u = *c.usbl;
            in >> c.name >> u.m_GyroCorrection >> u.m_OffsetX >> u.m_OffsetY >> u.m_UsedSpeed >> u.m_ActualSpeed >>
                u.m_TransponderEasting >> u.m_TransponderNorthing >> u.m_TransponderDepth;
            u.m_RawDataMode = true;
            u.m_ComputeRangeError = true;
            u.m_ComputeScaleFactor = true;
            u.m_ComputePitchRoll = true;
            return;
        }
        UsblCase& c = cases.back();
        if (kind == "obs")
        {
            UsblCalibrationDef r = Reading(0, 0, 0, 0, 0, 0);
            in >> r.VesselEasting >> r.VesselNorthing >> r.TransducerDepth >> r.Heading >> r.Pitch >> r.Roll >> r.X >>
                r.Y >> r.Z;
            c.usbl->Add(r);
        }
        else
        {
            UsblExpected& x = kind == "want" ? c.want : c.tol;
            in >> x.e >> x.n >> x.heading >> x.pitch >> x.roll >> x.scale >> x.rangeError;
        }
    });
    return cases;
}

// The whole calibration as the program runs it: transducers, the transponder with the heading
// correction, the scale and range error, then pitch and roll.
void Calibrate(CUsblCalibration& u)
{
    u.ComputeTransducerPositions();
    ASSERT_TRUE(u.ComputeTransponderPosition());
    ASSERT_TRUE(u.ComputeScaleFactor());
    ASSERT_TRUE(u.ComputePitchRollCorrection());
}

void ExpectFound(const CUsblCalibration& u, const UsblExpected& want, const UsblExpected& tol)
{
    const UsblCorrectionsDef& c = u.m_ComputedCorrections;
    EXPECT_NEAR(u.m_SolvedEasting, want.e, tol.e);
    EXPECT_NEAR(u.m_SolvedNorthing, want.n, tol.n);
    EXPECT_NEAR(c.Heading, want.heading, tol.heading);
    EXPECT_NEAR(c.Pitch, want.pitch, tol.pitch);
    EXPECT_NEAR(c.Roll, want.roll, tol.roll);
    EXPECT_NEAR(c.Scale, want.scale, tol.scale);
    EXPECT_NEAR(c.RangeError, want.rangeError, tol.rangeError);
}


} // namespace

// Readings made forward (scipy's rotations) from a transponder with a misaligned USBL head:
// heading 1.5, pitch 0.3, roll -0.2 degrees, scale 1.002 and 0.1 m of range error. The staged
// calibration finds them all, and with them every reading lands on the transponder.
TEST(UsblCalibration, RecoversTheMisalignmentFromExactReadings)
{
    std::vector<UsblCase> cases = ReadCases();
    ASSERT_EQ(cases.size(), 2u);
    UsblCase& exact = cases[0];
    ASSERT_EQ(exact.name, "exact");
    CUsblCalibration& u = *exact.usbl;
    ASSERT_EQ(u.GetSize(), 200);
    Calibrate(u);
    ExpectFound(u, exact.want, exact.tol);
    EXPECT_LT(u.m_Passes, CUsblCalibration::kMaxPasses);

    u.m_CorrectionSelector = USBL_CORRECTIONS_COMPUTED;
    double worst = 0.0;
    for (INT_PTR i = 0; i < u.GetSize(); ++i)
    {
        u.ComputeObservation(i);
        worst = std::max(worst, std::hypot(u[i].ObservedEasting - exact.want.e, u[i].ObservedNorthing - exact.want.n));
    }
    EXPECT_LT(worst, 0.01) << "metres off the transponder at worst";
}

// Noisy readings: the engine's solution, the line fit and the attitude solve after it agree with
// scipy's joint least-squares solution of every unknown within the spread the noise gives.
TEST(UsblCalibration, NoisySolutionAgreesWithJointLeastSquares)
{
    std::vector<UsblCase> cases = ReadCases();
    ASSERT_EQ(cases.size(), 2u);
    UsblCase& noisy = cases[1];
    ASSERT_EQ(noisy.name, "noisy");
    Calibrate(*noisy.usbl);
    ExpectFound(*noisy.usbl, noisy.want, noisy.tol);
}

// Three passes with the vessel trimmed, listed, pitching and rolling (-4 to 3.5 degrees): each
// reading is brought level before its bearing is taken, so the heading correction comes out
// within 0.05 degree of the truth (taken as level, the same readings gave 1.359 for 1.5).
TEST(UsblCalibration, LevelsEveryReadingBeforeTakingItsBearing)
{
    std::vector<UsblCase> cases = ReadCases("usbl_attitude.txt");
    ASSERT_EQ(cases.size(), 2u);
    UsblCase& moving = cases[0];
    ASSERT_EQ(moving.name, "attitude");
    ASSERT_EQ(moving.usbl->GetSize(), 180);
    Calibrate(*moving.usbl);
    ExpectFound(*moving.usbl, moving.want, moving.tol);
}

// A head misaligned in pitch and roll as well as heading, read from courses that do not
// balance that misalignment out (one way round, spokes, one heading, a trimmed vessel) with the
// vessel moving by 2.5 to 6 degrees. The bearings are levelled with the head's pitch and roll,
// and those are solved against the heading: solved once each, heading first, the heading came out
// 0.14 to 0.36 degree off (0.327 off in the noisy case); solved together, as scipy's joint least
// squares of all seven unknowns finds them. The level passes of the attitude fixture belong here
// too: heading first, they gave 1.4654 for 1.5.
TEST(UsblCalibration, HeadingPitchAndRollAgreeWithTheJointSolution)
{
    struct Source
    {
        const char* fixture;
        const char* name;
    } sources[] = {{"usbl_misaligned.txt", "oneway"},  {"usbl_misaligned.txt", "spokes"},
                   {"usbl_misaligned.txt", "heading"}, {"usbl_misaligned.txt", "trimmed"},
                   {"usbl_misaligned.txt", "noisy8"},  {"usbl_attitude.txt", "level"}};
    for (const Source& source : sources)
    {
        SCOPED_TRACE(source.name);
        std::vector<UsblCase> cases = ReadCases(source.fixture);
        auto found = std::find_if(cases.begin(), cases.end(),
                                  [&source](const UsblCase& c) { return c.name == source.name; });
        ASSERT_NE(found, cases.end());
        CUsblCalibration& u = *found->usbl;
        Calibrate(u);
        ExpectFound(u, found->want, found->tol);
    }
}

// The joint solution's derivatives are worked out in closed form, each reading's turns once a
// pass. Every generated case, with the depth solved and not, reaches the figures recorded in
// usbl_joint_reference.txt from the derivatives taken by central differences, to 1e-9.
TEST(UsblCalibration, JointSolutionKeepsTheFiguresOfTheDifferenceDerivatives)
{
    std::string figures;
    for (const char* fixture : {"usbl_calibration.txt", "usbl_attitude.txt", "usbl_misaligned.txt"})
    {
        for (const bool depth : {false, true})
        {
            std::vector<UsblCase> cases = ReadCases(fixture);
            for (UsblCase& c : cases)
            {
                CUsblCalibration& u = *c.usbl;
                u.m_ComputeDepth = depth;
                u.ComputeTransducerPositions();
                const bool found = u.ComputeTransponderPosition();
                const UsblCorrectionsDef& k = u.m_ComputedCorrections;
                char line[400];
                std::snprintf(line, sizeof line, "%s %s %d %d %.17g %.17g %.17g %.17g %.17g %.17g %.17g %.17g\n", fixture,
                              c.name.c_str(), depth ? 1 : 0, found ? 1 : 0, u.m_SolvedEasting, u.m_SolvedNorthing,
                              u.m_SolvedDepth, k.Heading, k.Pitch, k.Roll, k.Scale, k.RangeError);
                figures += line;
            }
        }
    }
    // Recording writes the figures instead of comparing them.
    if (const char* record = std::getenv("SUITE_RECORD_USBL_JOINT"))
    {
        std::ofstream out(record);
        out << "# The joint USBL solution of every generated case, as the derivatives by central\n"
               "# differences gave it; recorded by SUITE_RECORD_USBL_JOINT=<this file> calibration_tests\n"
               "# --gtest_filter=UsblCalibration.JointSolutionKeepsTheFiguresOfTheDifferenceDerivatives\n"
               "# fixture case depth-solved found easting northing depth heading pitch roll scale range-error\n"
            << figures;
        ASSERT_TRUE(out.good());
        return;
    }
    std::istringstream now(figures);
    int compared = 0;
    ForEachFixtureLine("usbl_joint_reference.txt", [&](const std::string& fixture, std::istringstream& in) {
        std::string name, nowFixture, nowName;
        int depth = 0, found = 0, nowDepth = 0, nowFound = 0;
        double want[8], got[8];
        in >> name >> depth >> found;
        now >> nowFixture >> nowName >> nowDepth >> nowFound;
        for (int j = 0; j < 8; ++j)
            in >> want[j], now >> got[j];
        SCOPED_TRACE(fixture + " " + name + (depth ? " depth solved" : ""));
        ASSERT_EQ(nowFixture + nowName, fixture + name);
        ASSERT_EQ(nowFound, found);
        for (int j = 0; j < 8; ++j)
            EXPECT_NEAR(got[j], want[j], 1e-9) << "figure " << j;
        ++compared;
    });
    EXPECT_EQ(compared, 18);
}

// The heading, pitch and roll the position solution leaves agree with each other: a further
// pitch and roll solution, or the program's second pass of the whole sequence, moves none of
// them, and a failed solution leaves every correction as it was.
TEST(UsblCalibration, TheSolutionIsAFixedPointOfEveryStage)
{
    std::vector<UsblCase> cases = ReadCases("usbl_misaligned.txt");
    ASSERT_FALSE(cases.empty());
    CUsblCalibration& u = *cases[0].usbl;
    Calibrate(u);
    const UsblCorrectionsDef first = u.m_ComputedCorrections;
    ASSERT_TRUE(u.ComputeTransponderPosition());
    ASSERT_TRUE(u.ComputeScaleFactor());
    ASSERT_TRUE(u.ComputePitchRollCorrection());
    const UsblCorrectionsDef& again = u.m_ComputedCorrections;
    const double agreement = CUsblCalibration::kAgreement / kDegreeRad;
    EXPECT_NEAR(again.Heading, first.Heading, agreement);
    EXPECT_NEAR(again.Pitch, first.Pitch, agreement);
    EXPECT_NEAR(again.Roll, first.Roll, agreement);
    EXPECT_NEAR(again.Scale, first.Scale, 1e-9);

    // No reading left to solve with: the corrections stay those of the last solution.
    for (INT_PTR i = 0; i < u.GetSize(); ++i)
        u[i].Used = 0;
    EXPECT_FALSE(u.ComputeTransponderPosition());
    EXPECT_EQ(u.m_ComputedCorrections.Heading, again.Heading);
    EXPECT_EQ(u.m_ComputedCorrections.Pitch, again.Pitch);
    EXPECT_EQ(u.m_ComputedCorrections.Scale, again.Scale);
    EXPECT_EQ(u.m_SolvedEasting, u.m_TransponderEasting);
}

// Each reading's sines and cosines are kept from one calibration to the next. Readings edited
// since (another attitude, another record in their place) and a changed gyro correction count
// as they now stand: every figure comes out to the bit as in a calibration made afresh.
TEST(UsblCalibration, ReadingsEditedBetweenRunsCountAsTheyNowStand)
{
    std::vector<UsblCase> cases = ReadCases("usbl_attitude.txt");
    ASSERT_FALSE(cases.empty());
    CUsblCalibration& fresh = *cases[0].usbl;
    CUsblCalibration edited(fresh);
    // A first run on other readings: each record in its neighbour's place, pitch and roll the
    // other way, the gyro corrected by another 2 degrees.
    const INT_PTR count = edited.GetSize();
    ASSERT_GT(count, 2);
    for (INT_PTR i = 0; i < count; ++i)
    {
        edited[i] = fresh[(i + 1) % count];
        edited[i].Pitch = -edited[i].Pitch;
        edited[i].Roll = -edited[i].Roll;
    }
    edited.m_GyroCorrection += 2.0;
    edited.ComputeTransducerPositions();
    edited.ComputeTransponderPosition();
    edited.ComputeScaleFactor();
    edited.ComputePitchRollCorrection();
    const UsblCorrectionsDef entered = {1.25, -0.5, 0.75, 1.01, 0.2};
    edited.m_EnteredCorrections = entered;
    edited.m_CorrectionSelector = USBL_CORRECTIONS_ENTERED;
    for (INT_PTR i = 0; i < count; ++i)
        edited.ComputeObservation(i);

    // Then the readings as they are, both from the same start.
    for (INT_PTR i = 0; i < count; ++i)
        edited[i] = fresh[i];
    edited.m_GyroCorrection = fresh.m_GyroCorrection;
    for (CUsblCalibration* u : {&fresh, &edited})
    {
        u->m_ComputedCorrections = {0.0, 0.0, 0.0, 1.0, 0.0};
        Calibrate(*u);
        u->m_EnteredCorrections = entered;
        u->m_CorrectionSelector = USBL_CORRECTIONS_ENTERED;
        for (INT_PTR i = 0; i < count; ++i)
            u->ComputeObservation(i);
    }
    const UsblCorrectionsDef& want = fresh.m_ComputedCorrections;
    const UsblCorrectionsDef& got = edited.m_ComputedCorrections;
    EXPECT_EQ(edited.m_SolvedEasting, fresh.m_SolvedEasting);
    EXPECT_EQ(edited.m_SolvedNorthing, fresh.m_SolvedNorthing);
    EXPECT_EQ(edited.m_SolvedDepth, fresh.m_SolvedDepth);
    EXPECT_EQ(got.Heading, want.Heading);
    EXPECT_EQ(got.Pitch, want.Pitch);
    EXPECT_EQ(got.Roll, want.Roll);
    EXPECT_EQ(got.Scale, want.Scale);
    EXPECT_EQ(got.RangeError, want.RangeError);
    EXPECT_EQ(edited.m_Passes, fresh.m_Passes);
    EXPECT_EQ(edited.m_PitchRollPasses, fresh.m_PitchRollPasses);
    for (INT_PTR i = 0; i < count; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(edited[i].ObservedEasting, fresh[i].ObservedEasting);
        EXPECT_EQ(edited[i].ObservedNorthing, fresh[i].ObservedNorthing);
        EXPECT_EQ(edited[i].ObservedDepth, fresh[i].ObservedDepth);
    }
}

// Fix mode: the observed position is the transducer plus (distance x scale + range error)
// along (bearing + heading correction + gyro correction), with the selector's corrections.
TEST(UsblObservation, FixModeLaysTheCorrectedDistanceAlongTheCorrectedBearing)
{
    struct Row
    {
        const char* what;
        int selector;
        double heading, scale, rangeError; // the corrections the selector should apply
    };
    const Row rows[] = {
        {"no corrections", USBL_CORRECTIONS_NONE, 0.0, 1.0, 0.0},
        {"entered", USBL_CORRECTIONS_ENTERED, 2.0, 1.01, 0.3},
        {"computed", USBL_CORRECTIONS_COMPUTED, -1.25, 0.995, -0.2},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        CUsblCalibration u;
        u.m_RawDataMode = false;
        u.m_GyroCorrection = 0.5;
        u.m_EnteredCorrections = {2.0, 0.4, 0.3, 1.01, 0.3};
        u.m_ComputedCorrections = {-1.25, -0.1, 0.2, 0.995, -0.2};
        u.m_CorrectionSelector = row.selector;
        // Transducer at the vessel (no offsets); the fix 300 m away on a bearing of 30 degrees.
        const double e = 500000.0, n = 6000000.0;
        const double b = 30.0 * kDegreeRad;
        u.Add(Fix(e, n, e + 300.0 * std::sin(b), n + 300.0 * std::cos(b), 87.5));
        u.ComputeObservation(0);
        const double d = 300.0 * row.scale + row.rangeError;
        const double b2 = (30.0 + row.heading + 0.5) * kDegreeRad;
        EXPECT_NEAR(u[0].ObservedEasting, e + d * std::sin(b2), 1e-6);
        EXPECT_NEAR(u[0].ObservedNorthing, n + d * std::cos(b2), 1e-6);
        EXPECT_EQ(u[0].ObservedDepth, 87.5);
        EXPECT_EQ(u[0].Colour, 0x00FFFFu);
    }

    // A missing vessel position or fix is skipped and keeps what it had.
    CUsblCalibration u;
    u.m_RawDataMode = false;
    u.Add(Fix(0.0, 0.0, 500100.0, 6000100.0, 80.0));
    u.Add(Fix(500000.0, 6000000.0, 0.0, 0.0, 80.0));
    for (INT_PTR i = 0; i < 2; ++i)
    {
        u[i].ObservedEasting = -9.0;
        u.ComputeObservation(i);
        EXPECT_EQ(u[i].ObservedEasting, -9.0);
    }
}

// Raw mode, one reading at a time: the signs of roll and pitch, the selector, the speed ratio
// and the grid scale.
TEST(UsblObservation, RawReadingTurnedByRollPitchAndHeading)
{
    struct Row
    {
        const char* what;
        double heading, pitch, roll, x, y, z;
        double wantE, wantN, wantDepth; // from the transducer
    };
    const Row rows[] = {
        {"level, forward on an easterly heading", 90.0, 0.0, 0.0, 0.0, 30.0, 40.0, 30.0, 0.0, 40.0},
        {"level, starboard on a northerly heading", 0.0, 0.0, 0.0, 30.0, 0.0, 40.0, 30.0, 0.0, 40.0},
        // Rolled 45 degrees to starboard, a reading down and to starboard is straight down.
        {"rolled starboard down", 0.0, 0.0, 45.0, 10.0, 0.0, 10.0, 0.0, 0.0, std::sqrt(200.0)},
        // Bow up 45 degrees, a reading forward and down is level and forward.
        {"bow up", 0.0, 45.0, 0.0, 0.0, 10.0, 10.0, 0.0, std::sqrt(200.0), 0.0},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        CUsblCalibration u;
        UsblCalibrationDef r = Reading(500000.0, 6000000.0, row.heading, row.x, row.y, row.z);
        r.Pitch = row.pitch;
        r.Roll = row.roll;
        u.Add(r);
        u.ComputeObservation(0);
        EXPECT_NEAR(u[0].ObservedEasting - 500000.0, row.wantE, 1e-9);
        EXPECT_NEAR(u[0].ObservedNorthing - 6000000.0, row.wantN, 1e-9);
        EXPECT_NEAR(u[0].ObservedDepth, row.wantDepth, 1e-9);
    }

    // Selector 0: the entered and computed sets are not touched, scale 1. With the entered set
    // the scale and range error stretch the horizontal part by its share of the range, the
    // grid scale stretches it again, and the heading correction turns it.
    CUsblCalibration u;
    u.m_EnteredCorrections = {90.0, 0.0, 0.0, 1.01, 5.0};
    u.m_ComputedCorrections = {45.0, 3.0, 3.0, 0.5, 9.0};
    u.m_GridScaleFactor = 0.9996;
    u.m_UsedSpeed = 1500.0;
    u.m_ActualSpeed = 1530.0; // ratio 1.02
    u.Add(Reading(500000.0, 6000000.0, 0.0, 0.0, 30.0, 40.0));
    u.ComputeObservation(0);
    EXPECT_NEAR(u[0].ObservedEasting, 500000.0, 1e-9);
    EXPECT_NEAR(u[0].ObservedNorthing, 6000000.0 + 30.0 * 1.02 * 0.9996, 1e-9);
    EXPECT_NEAR(u[0].ObservedDepth, 40.0 * 1.02, 1e-9);
    u.m_CorrectionSelector = USBL_CORRECTIONS_ENTERED;
    u.ComputeObservation(0);
    const double length = 50.0 * 1.02;
    EXPECT_NEAR(u[0].ObservedEasting, 500000.0 + 30.0 * 1.02 * (1.01 + 5.0 / length) * 0.9996, 1e-9);
    EXPECT_NEAR(u[0].ObservedNorthing, 6000000.0, 1e-9);
    EXPECT_NEAR(u[0].ObservedDepth, 40.0 * 1.02, 1e-9) << "the vertical part is not scaled";

    // No speed at all leaves a vector of no length: it gets no scale or range error.
    u.m_ActualSpeed = 0.0;
    u.ComputeObservation(0);
    EXPECT_EQ(u[0].ObservedEasting, 500000.0);
    EXPECT_EQ(u[0].ObservedNorthing, 6000000.0);
    EXPECT_EQ(u[0].ObservedDepth, 0.0);
}

TEST(UsblObservation, MissingReadingsKeepTheirResultsAndColoursFollowTheSigns)
{
    CUsblCalibration u;
    u.Add(Reading(500000.0, 6000000.0, 0.0, 0.0, 0.0, 50.0)); // X and Y both 0
    u.Add(Reading(500000.0, 6000000.0, 0.0, 10.0, 5.0, 0.0)); // Z 0
    UsblCalibrationDef unused = Reading(500000.0, 6000000.0, 0.0, 10.0, 5.0, 50.0);
    unused.Used = 0;
    u.Add(unused);
    for (INT_PTR i = 0; i < 3; ++i)
    {
        u[i].ObservedEasting = u[i].ObservedNorthing = u[i].ObservedDepth = -5.0;
        u[i].Colour = 7;
        u.ComputeObservation(i);
        EXPECT_EQ(u[i].ObservedEasting, -5.0) << i;
        EXPECT_EQ(u[i].ObservedDepth, -5.0) << i;
        EXPECT_EQ(u[i].Colour, 7u) << i;
    }

    const struct
    {
        double x, y;
        COLORREF colour;
    } rows[] = {{0.0, 4.0, 0x00FFFF}, {3.0, 0.0, 0x00FFFF}, {3.0, -4.0, 0xFFFF00}, {-3.0, -4.0, 0xFF00FF},
                {-3.0, 4.0, 0xFF0000}, {-3.0, 0.0, 0xFF0000}};
    for (const auto& row : rows)
    {
        CUsblCalibration c;
        c.Add(Reading(500000.0, 6000000.0, 0.0, row.x, row.y, 50.0));
        c.ComputeObservation(0);
        EXPECT_EQ(c[0].Colour, row.colour) << row.x << ", " << row.y;
    }

    EXPECT_TRUE(RaisesInvalidArgument([&] { u.ComputeObservation(3); }));
}

// A pass that cannot be solved is a failure: the trial position and the heading correction
// stay as they were.
TEST(UsblSolve, UnsolvablePassesFailAndKeepTheTrial)
{
    struct Row
    {
        const char* what;
        std::vector<UsblCalibrationDef> readings;
    };
    UsblCalibrationDef unused = Reading(500050.0, 6000000.0, 0.0, 0.0, 50.0, 80.0);
    unused.Used = 0;
    const std::vector<Row> rows = {
        {"no readings", {}},
        {"none in use or with offsets", {unused, Reading(500000.0, 6000050.0, 0.0, 0.0, 0.0, 80.0)}},
        {"every reading from one place and heading",
         {Reading(500050.0, 6000000.0, 270.0, 0.0, 50.0, 80.0), Reading(500050.0, 6000000.0, 270.0, 0.0, 50.0, 80.0),
          Reading(500050.0, 6000000.0, 270.0, 0.0, 50.0, 80.0)}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        CUsblCalibration u;
        for (const UsblCalibrationDef& r : row.readings)
            u.Add(r);
        u.m_TransponderEasting = 500000.0;
        u.m_TransponderNorthing = 6000000.0;
        u.m_TransponderDepth = 80.0;
        u.m_ComputeDepth = true;
        u.m_ComputedCorrections.Heading = 0.7;
        u.ComputeTransducerPositions();
        EXPECT_FALSE(u.ComputeTransponderPosition());
        EXPECT_EQ(u.m_SolvedEasting, 500000.0);
        EXPECT_EQ(u.m_SolvedNorthing, 6000000.0);
        EXPECT_EQ(u.m_SolvedDepth, 80.0);
        EXPECT_EQ(u.m_ComputedCorrections.Heading, 0.7);
    }
}

namespace
{
// The eight unknowns of a calibration: easting, northing, depth, heading, pitch and roll
// corrections (degrees), scale and range error.
using UsblUnknowns = std::array<double, 8>;

struct UsblPlace
{
    double dE, dN, depth, heading, pitch, roll; // vessel off the transponder, transducer depth, attitude
};

// Four places round a transponder 95 m down, each at its own heading, trim and list, at
// distances that part a range error from a scale.
const UsblPlace kUsblPlaces[] = {{150.0, 40.0, 4.0, 20.0, 2.0, -3.0},
                                 {-60.0, 170.0, 5.0, 135.0, -1.5, 2.5},
                                 {-190.0, -80.0, 4.5, 250.0, 3.0, 1.0},
                                 {90.0, -230.0, 3.5, 310.0, -2.5, -2.0}};

// The raw offsets (starboard, forward, down) a head with the corrections in `q` reads of the
// transponder in `q` from that place: the slant to it taken off the grid by the corrected
// heading, then back through the corrected pitch and roll, its length read short of the true
// one as true = scale x read + range error.
std::array<double, 3> UsblForward(const UsblUnknowns& q, double vesselE, double vesselN, const UsblPlace& p)
{
    const double h = (p.heading + q[3]) * kDegreeRad, pitch = (p.pitch + q[4]) * kDegreeRad,
                 roll = (p.roll + q[5]) * kDegreeRad;
    const double e = q[0] - vesselE, n = q[1] - vesselN, z = q[2] - p.depth;
    const double x1 = e * std::cos(h) - n * std::sin(h), y1 = e * std::sin(h) + n * std::cos(h);
    const double y2 = y1 * std::cos(pitch) - z * std::sin(pitch), z2 = y1 * std::sin(pitch) + z * std::cos(pitch);
    const double x3 = x1 * std::cos(roll) + z2 * std::sin(roll), z3 = -x1 * std::sin(roll) + z2 * std::cos(roll);
    const double length = std::sqrt(x3 * x3 + y2 * y2 + z3 * z3);
    const double f = (length - q[7]) / (q[6] * length);
    return {x3 * f, y2 * f, z3 * f};
}

// Whether the readings from the first `count` places fix the unknowns `asked` (indices into
// UsblUnknowns) at the truth: the Jacobian of UsblForward by central differences, its columns
// brought to one length, has no singular value near 0.
bool UsblReadingsFix(const UsblUnknowns& truth, int count, const std::vector<int>& asked)
{
    Eigen::MatrixXd jacobian(3 * count, static_cast<int>(asked.size()));
    for (size_t k = 0; k < asked.size(); ++k)
    {
        const double step = asked[k] == 6 ? 1e-6 : 1e-4;
        UsblUnknowns up = truth, down = truth;
        up[static_cast<size_t>(asked[k])] += step;
        down[static_cast<size_t>(asked[k])] -= step;
        for (int i = 0; i < count; ++i)
        {
            const UsblPlace& p = kUsblPlaces[i];
            const std::array<double, 3> a = UsblForward(up, truth[0] + p.dE, truth[1] + p.dN, p);
            const std::array<double, 3> b = UsblForward(down, truth[0] + p.dE, truth[1] + p.dN, p);
            for (int c = 0; c < 3; ++c)
                jacobian(3 * i + c, static_cast<int>(k)) = (a[c] - b[c]) / (2.0 * step);
        }
        jacobian.col(static_cast<int>(k)).normalize();
    }
    if (jacobian.rows() < jacobian.cols())
        return false;
    const Eigen::VectorXd singular = jacobian.jacobiSvd().singularValues();
    return singular.minCoeff() > 1e-6 * singular.maxCoeff();
}
} // namespace

// One to four noise-free readings with every choice of unknowns: the calibration finds the
// corrections the readings were made with, or, where the readings cannot fix them, says how many
// it takes and gives no figure. Two readings fix a position and a heading correction but not
// those with the pitch and roll: the separate fits once showed a heading 9 degrees and a
// position 25 m from the truth. The count asked for is the true least: with it the readings
// fix every unknown (the Jacobian of the readings has full rank), with one fewer they do not.
TEST(UsblSolve, FewReadingsSolveExactlyOrSayHowManyAreNeeded)
{
    const UsblUnknowns made = {431250.0, 6652310.0, 95.0, -3.0, 0.8, -0.6, 1.002, 0.4};
    int told = 0, solved = 0;
    for (int options = 0; options < 16; ++options)
    {
        const bool depth = options & 1, pitchRoll = options & 2, scale = options & 4, rangeError = options & 8;
        // What is not asked for is not there to find.
        UsblUnknowns truth = made;
        if (!pitchRoll)
            truth[4] = truth[5] = 0.0;
        if (!scale)
            truth[6] = 1.0;
        if (!rangeError)
            truth[7] = 0.0;
        std::vector<int> asked = {0, 1, 3};
        const std::pair<bool, int> choices[] = {{depth, 2}, {pitchRoll, 4}, {pitchRoll, 5}, {scale, 6}, {rangeError, 7}};
        for (const auto& [chosen, index] : choices)
            if (chosen)
                asked.push_back(index);
        for (int count = 1; count <= 4; ++count)
        {
            SCOPED_TRACE(testing::Message() << "depth " << depth << " pitch and roll " << pitchRoll << " scale "
                                            << scale << " range error " << rangeError << ", " << count
                                            << " readings");
            CUsblCalibration u;
            u.m_ComputeDepth = depth;
            u.m_ComputePitchRoll = pitchRoll;
            u.m_ComputeScaleFactor = scale;
            u.m_ComputeRangeError = rangeError;
            u.m_TransponderEasting = truth[0] + 12.0;
            u.m_TransponderNorthing = truth[1] - 9.0;
            u.m_TransponderDepth = depth ? truth[2] - 6.0 : truth[2];
            for (int i = 0; i < count; ++i)
            {
                const UsblPlace& p = kUsblPlaces[i];
                const std::array<double, 3> read = UsblForward(truth, truth[0] + p.dE, truth[1] + p.dN, p);
                UsblCalibrationDef r = Reading(truth[0] + p.dE, truth[1] + p.dN, p.heading, read[0], read[1], read[2]);
                r.TransducerDepth = p.depth;
                r.Pitch = p.pitch;
                r.Roll = p.roll;
                u.Add(r);
            }
            const bool fixable = UsblReadingsFix(truth, count, asked);
            EXPECT_EQ(fixable, count >= u.ReadingsNeeded()) << "needed " << u.ReadingsNeeded();
            EXPECT_EQ(UsblReadingsFix(truth, u.ReadingsNeeded() - 1, asked), false);
            u.ComputeTransducerPositions();
            u.m_ComputedCorrections = {0.0, 0.0, 0.0, 1.0, 0.0};
            if (u.ComputeTransponderPosition())
            {
                ++solved;
                EXPECT_TRUE(fixable);
                EXPECT_TRUE(u.m_JointSolution);
                EXPECT_EQ(u.m_NotFixed, 0u);
                const UsblCorrectionsDef& c = u.m_ComputedCorrections;
                const double found[8] = {u.m_SolvedEasting, u.m_SolvedNorthing, u.m_SolvedDepth, c.Heading,
                                         c.Pitch,           c.Roll,            c.Scale,           c.RangeError};
                const double tolerance[8] = {1e-6, 1e-6, 1e-6, 1e-8, 1e-8, 1e-8, 1e-10, 1e-6};
                for (int j = 0; j < 8; ++j)
                    EXPECT_NEAR(found[j], truth[static_cast<size_t>(j)], tolerance[j]) << "unknown " << j;
                continue;
            }
            ++told;
            EXPECT_FALSE(fixable) << "fixed by the readings, yet not solved";
            ASSERT_EQ(u.m_NoSolution, CUsblCalibration::USBL_TOO_FEW_FOR_CORRECTIONS);
            EXPECT_EQ(u.m_SolvedEasting, u.m_TransponderEasting);
            EXPECT_EQ(u.m_SolvedNorthing, u.m_TransponderNorthing);
            EXPECT_EQ(u.m_ComputedCorrections.Heading, 0.0);
            CString want;
            want.Format("%d reading%s cannot fix the alignment", count, count == 1 ? "" : "s");
            const CString why = u.NoSolutionReason();
            EXPECT_NE(why.Find(want), -1) << why.GetString();
            want.Format("; at least %d are needed.", u.ReadingsNeeded());
            EXPECT_NE(why.Find(want), -1) << why.GetString();
            EXPECT_EQ(why.Find("pitch") != -1, pitchRoll) << why.GetString();
            EXPECT_EQ(why.Find("scale") != -1, scale) << why.GetString();
        }
    }
    // Both roads were taken: one reading never fixes a position, four fix all eight unknowns.
    EXPECT_GT(told, 16);
    EXPECT_GT(solved, 16);

    // Readings enough, but taken along one line with the head level and heading along it: turned
    // about that line, the head and the transponder with it read the same. The easting, alignment,
    // pitch and scale are found; the northing, depth and roll are not fixed, and said to be so.
    CUsblCalibration line;
    line.m_ComputeDepth = true;
    line.m_TransponderEasting = made[0] + 12.0;
    line.m_TransponderNorthing = made[1] - 9.0;
    line.m_TransponderDepth = made[2] - 6.0;
    for (int i = 0; i < 4; ++i)
    {
        const UsblPlace p = {-150.0 + 40.0 * i, 60.0, 4.0, 90.0 - made[3], -made[4], 0.0};
        UsblUnknowns truth = made;
        truth[7] = 0.0;
        const std::array<double, 3> read = UsblForward(truth, truth[0] + p.dE, truth[1] + p.dN, p);
        UsblCalibrationDef r = Reading(truth[0] + p.dE, truth[1] + p.dN, p.heading, read[0], read[1], read[2]);
        r.TransducerDepth = p.depth;
        r.Pitch = p.pitch;
        line.Add(r);
    }
    ASSERT_GE(line.GetSize(), line.ReadingsNeeded());
    line.ComputeTransducerPositions();
    ASSERT_TRUE(line.ComputeTransponderPosition());
    EXPECT_TRUE(line.m_JointSolution);
    EXPECT_EQ(line.m_NotFixed, static_cast<unsigned>(CUsblCalibration::USBL_FIGURE_NORTHING |
                                                     CUsblCalibration::USBL_FIGURE_DEPTH |
                                                     CUsblCalibration::USBL_FIGURE_ROLL));
    EXPECT_NEAR(line.m_SolvedEasting, made[0], 1e-6);
    EXPECT_NEAR(line.m_ComputedCorrections.Heading, made[3], 1e-8);
    EXPECT_NEAR(line.m_ComputedCorrections.Pitch, made[4], 1e-8);
    EXPECT_NEAR(line.m_ComputedCorrections.Scale, made[6], 1e-10);
    EXPECT_EQ(line.NotFixedReason(), "The 4 readings in use do not fix the northing, depth and roll: taken too much "
                                     "alike (the transponder always abeam, or along one line at one heading), they "
                                     "read the same whatever their figures. Use readings from around the "
                                     "transponder, at several headings.");
}

TEST(UsblScale, OptionsChooseTheFitTheMeanDifferenceOrTheMeanRatio)
{
    // The transponder 100 m down under the transducers; USBL ranges short of the true ones as
    // true = 1.004 s + 0.5 at the actual speed (ratio 1490 / 1500).
    const double ratio = 1490.0 / 1500.0;
    auto make = [ratio](bool rangeError, bool scale) {
        auto u = std::make_unique<CUsblCalibration>();
        u->m_UsedSpeed = 1500.0;
        u->m_ActualSpeed = 1490.0;
        u->m_ComputeRangeError = rangeError;
        u->m_ComputeScaleFactor = scale;
        u->m_SolvedEasting = 500000.0;
        u->m_SolvedNorthing = 6000000.0;
        u->m_SolvedDepth = 100.0;
        for (double h : {0.0, 50.0, 120.0, 300.0})
        {
            const double truth = std::hypot(h, 100.0);
            const double s = (truth - 0.5) / 1.004 / ratio;
            UsblCalibrationDef r = Reading(500000.0 + h, 6000000.0, 0.0, 0.0, 0.0, s);
            r.TransducerEasting = r.VesselEasting;
            r.TransducerNorthing = r.VesselNorthing;
            u->Add(r);
        }
        return u;
    };

    auto both = make(true, true);
    ASSERT_TRUE(both->ComputeScaleFactor());
    EXPECT_NEAR(both->m_ComputedCorrections.Scale, 1.004, 1e-12);
    EXPECT_NEAR(both->m_ComputedCorrections.RangeError, 0.5, 1e-9) << "metres, as the solution adds it";

    // With one option the other stays neutral; the ratio is true over USBL range, the factor
    // that corrects the USBL as the fit's slope does.
    auto scaleOnly = make(false, true);
    ASSERT_TRUE(scaleOnly->ComputeScaleFactor());
    EXPECT_EQ(scaleOnly->m_ComputedCorrections.RangeError, 0.0);
    EXPECT_GT(scaleOnly->m_ComputedCorrections.Scale, 1.004);
    EXPECT_LT(scaleOnly->m_ComputedCorrections.Scale, 1.004 + 0.5 / 100.0);
    auto rangeOnly = make(true, false);
    ASSERT_TRUE(rangeOnly->ComputeScaleFactor());
    EXPECT_EQ(rangeOnly->m_ComputedCorrections.Scale, 1.0);
    double mean = 0.0;
    for (INT_PTR i = 0; i < rangeOnly->GetSize(); ++i)
    {
        const double truth = std::hypot(i == 0 ? 0.0 : (i == 1 ? 50.0 : (i == 2 ? 120.0 : 300.0)), 100.0);
        mean += truth - (truth - 0.5) / 1.004;
    }
    EXPECT_NEAR(rangeOnly->m_ComputedCorrections.RangeError, mean / 4.0, 1e-9);

    auto neither = make(false, false);
    neither->m_ComputedCorrections.Scale = 3.0;
    EXPECT_FALSE(neither->ComputeScaleFactor());
    EXPECT_EQ(neither->m_ComputedCorrections.Scale, 1.0);
    auto noDepth = make(true, true);
    noDepth->m_SolvedDepth = 0.0;
    EXPECT_FALSE(noDepth->ComputeScaleFactor());
    EXPECT_EQ(noDepth->m_ComputedCorrections.Scale, 1.0);

    // Every range the same: no line to fit.
    auto flat = make(true, true);
    for (INT_PTR i = 0; i < flat->GetSize(); ++i)
        flat->ElementAt(i) = flat->GetAt(0);
    EXPECT_FALSE(flat->ComputeScaleFactor());
    EXPECT_EQ(flat->m_RangeFit, USBL_RANGE_FIT_RANGES_ALIKE);
    EXPECT_EQ(flat->m_ComputedCorrections.Scale, 1.0);
    EXPECT_EQ(flat->m_ComputedCorrections.RangeError, 0.0);
}

namespace
{
// Exact readings of a level vessel sailing one circle of `radius` round a transponder 95 m down
// at (500200, 6000100), heading along it, the head turned 1.5 degrees, its ranges short by a
// scale of 1.002 and 0.1 m; `wobble` metres more and less on alternate ranges.
void FillOneCircle(CUsblCalibration& u, double radius, double wobble)
{
    const double e0 = 500200.0, n0 = 6000100.0, depth = 95.0;
    for (int k = 0; k < 40; ++k)
    {
        const double bearing = k * 9.0 * kDegreeRad; // from the transponder to the vessel
        const double e = e0 + radius * std::sin(bearing), n = n0 + radius * std::cos(bearing);
        const double heading = std::fmod(k * 9.0 + 90.0, 360.0);
        const double h = (heading + 1.5) * kDegreeRad;
        const double dE = e0 - e, dN = n0 - n;
        const double truth = std::sqrt(dE * dE + dN * dN + depth * depth);
        const double usbl = (truth - 0.1) / 1.002 + (k % 2 == 0 ? wobble : -wobble);
        const double f = usbl / truth;
        UsblCalibrationDef r =
            Reading(e, n, heading, (dE * std::cos(h) - dN * std::sin(h)) * f, (dE * std::sin(h) + dN * std::cos(h)) * f,
                    depth * f);
        u.Add(r);
    }
    u.m_TransponderEasting = e0 + 10.0;
    u.m_TransponderNorthing = n0 - 10.0;
    u.m_TransponderDepth = depth;
    u.m_ComputeRangeError = u.m_ComputeScaleFactor = true;
}
} // namespace

// Ranges from one circle differ by their noise alone: a line through them once gave a slope of
// -0.08 and 190 m of range error, shown as a range correction with the scale reset to 1. Now
// neither is given, and the calibration says why; the position still stands. With the
// transponder always abeam, the head reads the same turned about its line of sight: the heading
// trades with the pitch and roll, and with those asked for none of the three is fixed (the
// heading once shown here was right only because the head had no pitch to trade). Without them
// the heading stands.
TEST(UsblScale, OneRadiusGivesNoRangeErrorOrScale)
{
    for (bool pitchRoll : {true, false})
        for (double wobble : {0.0, 0.05})
        {
            SCOPED_TRACE(testing::Message() << "wobble " << wobble << ", pitch and roll " << pitchRoll);
            CUsblCalibration u;
            FillOneCircle(u, 150.0, wobble);
            u.m_ComputePitchRoll = pitchRoll;
            u.ComputeTransducerPositions();
            ASSERT_TRUE(u.ComputeTransponderPosition());
            EXPECT_EQ(u.m_NotFixed, pitchRoll ? static_cast<unsigned>(CUsblCalibration::USBL_FIGURE_ALIGNMENT |
                                                                      CUsblCalibration::USBL_FIGURE_PITCH |
                                                                      CUsblCalibration::USBL_FIGURE_ROLL)
                                              : 0u);
            EXPECT_FALSE(u.ComputeScaleFactor());
            EXPECT_EQ(u.m_RangeFit, USBL_RANGE_FIT_RANGES_ALIKE);
            EXPECT_EQ(u.m_ComputedCorrections.Scale, 1.0);
            EXPECT_EQ(u.m_ComputedCorrections.RangeError, 0.0);
            EXPECT_NEAR(u.m_SolvedEasting, 500200.0, 0.05);
            EXPECT_NEAR(u.m_SolvedNorthing, 6000100.0, 0.05);
            if (!pitchRoll)
            {
                EXPECT_NEAR(u.m_ComputedCorrections.Heading, 1.5, 0.01);
            }
        }

    // Two circles, 120 and 250 m: the ranges part the range error from the scale.
    CUsblCalibration two;
    FillOneCircle(two, 120.0, 0.0);
    CUsblCalibration outer;
    FillOneCircle(outer, 250.0, 0.0);
    for (INT_PTR i = 0; i < outer.GetSize(); ++i)
        two.Add(outer[i]);
    two.ComputeTransducerPositions();
    ASSERT_TRUE(two.ComputeTransponderPosition());
    ASSERT_TRUE(two.ComputeScaleFactor());
    EXPECT_EQ(two.m_RangeFit, USBL_RANGE_FIT_SHOWN);
    EXPECT_NEAR(two.m_ComputedCorrections.Scale, 1.002, 1e-6);
    EXPECT_NEAR(two.m_ComputedCorrections.RangeError, 0.1, 1e-3);

    // Ranges spread widely that fall as the true ones grow fit no scale: neither is given.
    CUsblCalibration falling;
    falling.m_ComputeRangeError = falling.m_ComputeScaleFactor = true;
    falling.m_SolvedEasting = 500000.0;
    falling.m_SolvedNorthing = 6000000.0;
    falling.m_SolvedDepth = 100.0;
    for (double h : {0.0, 100.0, 200.0, 300.0})
    {
        UsblCalibrationDef r = Reading(500000.0 + h, 6000000.0, 0.0, 0.0, 0.0, 500.0 - h);
        r.TransducerEasting = r.VesselEasting;
        r.TransducerNorthing = r.VesselNorthing;
        falling.Add(r);
    }
    EXPECT_FALSE(falling.ComputeScaleFactor());
    EXPECT_EQ(falling.m_RangeFit, USBL_RANGE_FIT_NOT_RISING);
    EXPECT_EQ(falling.m_ComputedCorrections.Scale, 1.0);
    EXPECT_EQ(falling.m_ComputedCorrections.RangeError, 0.0);

    // One option alone needs no spread: the mean difference is still a range error.
    falling.m_ComputeScaleFactor = false;
    EXPECT_TRUE(falling.ComputeScaleFactor());
    EXPECT_EQ(falling.m_RangeFit, USBL_RANGE_FIT_SHOWN);
}

// Pitch and roll that nothing fixes give no correction and say so, instead of dividing by 0.
TEST(UsblPitchRoll, UnsolvableAttitudeGivesZeroAndFails)
{
    CUsblCalibration none;
    none.m_SolvedDepth = 100.0;
    none.m_ComputedCorrections.Pitch = 2.0;
    EXPECT_FALSE(none.ComputePitchRollCorrection()) << "no readings";
    EXPECT_EQ(none.m_ComputedCorrections.Pitch, 0.0);

    // The transponder level with the transducer, abeam: pitching turns that vector about
    // itself, so no reading can show a pitch.
    CUsblCalibration abeam;
    abeam.m_SolvedEasting = 500100.0;
    abeam.m_SolvedNorthing = 6000000.0;
    abeam.m_SolvedDepth = 10.0;
    for (int i = 0; i < 3; ++i)
    {
        UsblCalibrationDef r = Reading(500000.0, 6000000.0, 0.0, 100.0, 0.0, 0.5);
        r.TransducerEasting = 500000.0;
        r.TransducerNorthing = 6000000.0;
        r.TransducerDepth = 10.0;
        abeam.Add(r);
    }
    abeam.m_ComputedCorrections.Roll = 2.0;
    EXPECT_FALSE(abeam.ComputePitchRollCorrection());
    EXPECT_EQ(abeam.m_ComputedCorrections.Pitch, 0.0);
    EXPECT_EQ(abeam.m_ComputedCorrections.Roll, 0.0);

    CUsblCalibration notAsked;
    notAsked.m_ComputePitchRoll = false;
    notAsked.m_SolvedDepth = 100.0;
    EXPECT_FALSE(notAsked.ComputePitchRollCorrection());
}

TEST(UsblSettings, GoldenBytesWithTheRepeatedAndMisspeltKeys)
{
    {
        CUsblCalibration u;
        EXPECT_TRUE(u.m_RawDataMode);
        EXPECT_EQ(u.m_EnteredCorrections.Scale, 1.0);
        EXPECT_TRUE(u.m_ComputePitchRoll);
        EXPECT_TRUE(u.m_ComputeScaleFactor);
        EXPECT_FALSE(u.m_ComputeRangeError);
        EXPECT_TRUE(u.m_UseRangeRings);
        EXPECT_EQ(u.m_RangeRingRadius, 100.0);
        EXPECT_EQ(u.GetSpeedRatio(), 1.0);
        EXPECT_EQ(u.m_CorrectionSelector, USBL_CORRECTIONS_NONE);
        u.m_RawDataMode = false;
        u.m_OffsetX = 1.25;
        u.m_OffsetY = -3.5;
        u.m_GyroCorrection = 0.75;
        u.m_MinDistance = 20.0;
        u.m_MaxDistance = 600.0;
        u.m_MaxRangeError = 2.5;
        u.m_MaxDepthVariation = 4.0;
        u.m_EnteredCorrections = {1.5, 0.3, -0.2, 1.002, 0.1};
        u.m_UsedSpeed = 1500.0;
        u.m_ActualSpeed = 1490.0;
        u.m_ComputeDepth = true;
        u.m_ComputePitchRoll = false;
        u.m_ComputeRangeError = true;
        u.m_ComputeScaleFactor = false;
        u.m_TransponderEasting = 431250.5;
        u.m_TransponderNorthing = 6652310.25;
        u.m_TransponderDepth = 95.0;
        u.m_UseRangeRings = false;
        u.m_RangeRingRadius = 50.0;
        ASSERT_TRUE(u.SaveSettings());
    }
    const QByteArray golden =
        "Raw Data Mode = 0\r\nOffset X = 1.250\r\nOffset Y = -3.500\r\nGyro Correction = 0.750\r\n"
        "Min Distance = 20.000\r\nMax Distance = 600.000\r\nMax Range Error = 2.500\r\n"
        "Max Depth Variation = 4.000\r\nGyro Correction = 1.500\r\nPitch Correction = 0.300\r\n"
        "Roll Correction = -0.200\r\nScale Error = 1.002\r\nRange Error = 0.100\r\nUsed Speed = 1500.000\r\n"
        "Actual Speed = 1490.000\r\nCompute Depth = 1\r\nCompute Pitch and Roll = 0\r\nCompute Ramge Error = 1\r\n"
        "Compute Scale Factor = 0\r\nTransponder Easting = 431250.500\r\nTransponder Northing = 6652310.250\r\n"
        "Transponder Depth = 95.000\r\nUse Range Rings = 0\r\nRange Ring Radius = 50.000\r\n";
    EXPECT_EQ(SettingsBytes("USBL Calibration"), golden);

    CUsblCalibration back;
    EXPECT_FALSE(back.m_RawDataMode);
    EXPECT_EQ(back.m_GyroCorrection, 0.75) << "the first of the two keys";
    EXPECT_EQ(back.m_EnteredCorrections.Heading, 1.5) << "the second";
    EXPECT_EQ(back.m_EnteredCorrections.Roll, -0.2);
    EXPECT_EQ(back.m_EnteredCorrections.Scale, 1.002);
    EXPECT_TRUE(back.m_ComputeRangeError) << "read from the misspelt key";
    EXPECT_FALSE(back.m_ComputeScaleFactor);
    EXPECT_EQ(back.m_TransponderDepth, 95.0);
    EXPECT_EQ(back.m_RangeRingRadius, 50.0);
    EXPECT_NEAR(back.GetSpeedRatio(), 1490.0 / 1500.0, 1e-15);
    ASSERT_TRUE(back.SaveSettings());
    EXPECT_EQ(SettingsBytes("USBL Calibration"), golden);

    // Unusable values take their defaults; a used speed of 0 gives a ratio of 1.
    WriteSettings("USBL Calibration", "Raw Data Mode = x\r\nOffset X = nan\r\nOffset Y = 2\r\nGyro Correction = inf\r\n"
                                      "Min Distance = 1\r\nMax Distance = 2\r\nMax Range Error = 3\r\n"
                                      "Max Depth Variation = 4\r\nGyro Correction = 1\r\nPitch Correction = -inf\r\n"
                                      "Roll Correction = 0\r\nScale Error = nan\r\nRange Error = 0\r\n"
                                      "Used Speed = 0\r\nActual Speed = 1485\r\nCompute Depth = 0\r\n"
                                      "Compute Pitch and Roll = 1\r\nCompute Ramge Error = 0\r\n"
                                      "Compute Scale Factor = 1\r\nTransponder Easting = 0\r\n"
                                      "Transponder Northing = 0\r\nTransponder Depth = 0\r\nUse Range Rings = 1\r\n"
                                      "Range Ring Radius = 100\r\n");
    CUsblCalibration damaged;
    EXPECT_TRUE(damaged.m_RawDataMode);
    EXPECT_EQ(damaged.m_OffsetX, 0.0);
    EXPECT_EQ(damaged.m_OffsetY, 2.0);
    EXPECT_EQ(damaged.m_GyroCorrection, 0.0);
    EXPECT_EQ(damaged.m_MaxDepthVariation, 4.0);
    EXPECT_EQ(damaged.m_EnteredCorrections.Heading, 1.0);
    EXPECT_EQ(damaged.m_EnteredCorrections.Pitch, 0.0);
    EXPECT_EQ(damaged.m_EnteredCorrections.Scale, 1.0);
    EXPECT_EQ(damaged.m_UsedSpeed, 0.0);
    EXPECT_EQ(damaged.GetSpeedRatio(), 1.0);
    EXPECT_EQ(damaged.m_ActualSpeed, 1485.0);
    EXPECT_TRUE(damaged.m_ComputeScaleFactor);
    EXPECT_EQ(damaged.m_RangeRingRadius, 100.0);
    EXPECT_TRUE(damaged.GetSettingsRefusal().IsEmpty()) << damaged.GetSettingsRefusal().GetString();
}
