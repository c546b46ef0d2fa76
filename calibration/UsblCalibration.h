// CUsblCalibration: calibrates a USBL system against a seabed transponder. The vessel sails
// around the transponder; each observation holds the vessel position, heading, pitch and roll
// and the USBL's reading of the transponder: either the raw offsets from the transducer in
// the vessel frame or the USBL's own fix. The engine places the transducer of every
// observation, turns each reading into the transponder position it implies, solves the
// transponder position together with the heading correction (Gauss-Newton on ranges and
// bearings), fits a scale factor and a range error, and solves the pitch and roll corrections.
//
// Frames and signs. The vessel frame has x to starboard, y forward and z down; the grid frame
// easting, northing and depth (down). A reading is brought onto the grid by the roll (about
// the forward axis, positive starboard down: x' = x cos r - z sin r, z' = x sin r + z cos r),
// then the pitch (about the starboard axis, positive bow up: y' = y cos p + z sin p,
// z' = -y sin p + z cos p), then the heading (clockwise from grid north: E = x cos h + y sin h,
// N = -x sin h + y cos h): the usual heading-pitch-roll sequence of a vessel's attitude.
// Eastings, northings, depths and ranges in metres; headings, pitch, roll and corrections in
// degrees unless named otherwise; speeds in m/s.
#pragma once

#include "calibration/CalibrationSettings.h"
#include "calibration/TransponderSite.h"
#include "foundation/KeyedSettings.h"
#include "platform/core/Array.h"
#include "platform/core/WinTypes.h"

#include <vector>

// One observation.
struct UsblCalibrationDef
{
    double VesselEasting; // both 0: no position
    double VesselNorthing;
    double TransducerEasting; // written by ComputeTransducerPositions and ComputeObservation
    double TransducerNorthing;
    double TransducerDepth; // the transducer's vertical coordinate, metres down
    double Heading;         // degrees
    double Pitch;           // degrees, bow up
    double Roll;            // degrees, starboard down
    double X;               // raw reading, metres: starboard
    double Y;               // forward
    double Z;               // down
    double FixEasting;      // the USBL's own fix of the transponder
    double FixNorthing;
    double FixDepth;
    double ObservedEasting; // the transponder as this observation places it
    double ObservedNorthing;
    double ObservedDepth;
    BYTE Used; // 1: takes part
    COLORREF Colour;
};

// Which corrections an observation is computed with.
enum USBL_CORRECTION_SELECTOR
{
    USBL_CORRECTIONS_NONE = 0,
    USBL_CORRECTIONS_ENTERED = 1,
    USBL_CORRECTIONS_COMPUTED = 2
};

// Whether the range fit gave a range error and scale, and if not why: the results say so in
// place of figures that would only reflect the noise.
enum USBL_RANGE_FIT
{
    USBL_RANGE_FIT_SHOWN = 0,        // figures stand (or were not asked for)
    USBL_RANGE_FIT_RANGES_ALIKE = 1, // the USBL's ranges spread too little to part range error from scale
    USBL_RANGE_FIT_NOT_RISING = 2    // the fitted line does not rise: no scale fits
};

// The sine and cosine of one turn.
struct UsblTurnDef
{
    double Sin;
    double Cos;
};

// One set of corrections.
struct UsblCorrectionsDef
{
    double Heading; // degrees, added to the heading
    double Pitch;   // degrees, added to the pitch
    double Roll;    // degrees, added to the roll
    double Scale;   // factor on the USBL's ranges (<= 0 counts as 1)
    double RangeError; // metres added to the USBL's ranges
};

class CUsblCalibration : public CArray<UsblCalibrationDef, const UsblCalibrationDef&>, public CTransponderSite
{
public:
    static constexpr int kMaxPasses = 11;
    static constexpr int kMaxPitchRollPasses = 10;
    // Metres: a pass whose correction is no larger ends the position solution.
    static constexpr double kSettled = 0.01;
    // Radians (0.01 degree): a pitch and roll step below this in both ends that solution.
    static constexpr double kAttitudeSettled = 1.7453292519943e-4;
    // Radians: the joint solution of the heading, pitch and roll has settled once a pass
    // changes none of them by more than this.
    static constexpr double kAgreement = 1e-6;
    static constexpr int kMaxJointPasses = 20;
    // Share of their mean the USBL's ranges must spread by (standard deviation) before a line
    // through them can part a range error from a scale.
    static constexpr double kMinRangeSpread = 0.01;

    // Reads the settings file "USBL Calibration".
    CUsblCalibration();

    // The settings in their file order, the file whole or the old one kept; false when it could
    // not be written, or when the file there is refused (see LoadSettings): `refusal` then says
    // why, and the file is left as it stands. A setting still lost (IsLost) is written as its key
    // with nothing after '=', so that the next load finds it lost again, until the user types a
    // value for it (NoteTyped).
    bool SaveSettings(CString* refusal = nullptr) const;
    // The settings file's Windows path, for the messages about it.
    static CString GetSettingsPathName();
    // Reads "USBL Calibration" by its keys; a missing file, or a line lost, damaged or holding no finite
    // number, gives that setting's default. A file whose lines are not the writer's is refused:
    // every setting takes its default, every one is lost, and GetSettingsRefusal names the file
    // and line.
    void LoadSettings();
    // Empty unless the last load refused the file.
    const CString& GetSettingsRefusal() const { return m_SettingsRefusal; }
    // Whether the setting of that key at its `occurrence`-th place in the file ("Gyro Correction"
    // stands twice: 0 the gyro's, 1 the transducer head's alignment) holds no value of the
    // user's: the file lost it (its line lost or damaged, or the file refused) and the user has
    // not typed it since. Nothing computed from it is a result. The settings service keeps this
    // record (CSettingsRecord).
    bool IsLost(const char* key, int occurrence = 0) const;
    // The keys of the settings lost, each once, in the file's order.
    CStringArray GetUnsetSettings() const;
    // The user typed the setting of that key and place, whatever the value: it is set from here on.
    void NoteTyped(const char* key, int occurrence = 0);

    // The trial position's grid easting and northing (metres) as the calibration's panes set
    // them: the transponder site's own setters, so that with a projection the latitude,
    // longitude, convergence and grid scale factor follow.
    void SetTrialEasting(double easting) { SetTransponderEasting(easting); }
    void SetTrialNorthing(double northing) { SetTransponderNorthing(northing); }

    // actual / used speed; 1 when the used speed is not above 0.
    double GetSpeedRatio() const;
    // The corrections of the selector: none (0, 0, 0, scale 1, 0), the entered or the computed.
    UsblCorrectionsDef GetSelectedCorrections() const;
    // Whether the observation holds a reading: in raw data mode X and Y not both 0 and Z not 0;
    // in fix mode a vessel position and a fix that are not (0, 0).
    bool HasReading(const UsblCalibrationDef& record) const;
    // Whether its raw offsets make a vector to solve with (X and Y not both 0, Z not 0).
    static bool HasRawOffsets(const UsblCalibrationDef& record);

    // Places the transducer of every used observation.
    void ComputeTransducerPositions();
    // The transponder position one observation implies, with its colour, by the selected
    // corrections. Nothing happens for an observation not in use or without a reading (its
    // previous results stay). A bad index raises the framework's invalid-argument exception.
    void ComputeObservation(INT_PTR index);
    // Solves the transponder position (and depth when asked) with the heading correction from
    // the raw offsets of the used observations: first from ranges and bearings, each reading's
    // bearing that of its offsets levelled by the reading's own roll and pitch plus the computed
    // pitch and roll corrections (as ComputeObservation levels them), its range their length with
    // the computed scale and range error. True when a pass's plan and depth corrections came to
    // kSettled or less within kMaxPasses. The heading so found leans on the head's pitch and
    // roll, which lean on the heading; so from there the position, heading, and the pitch, roll,
    // scale and range error that are asked for are solved together on the three components of
    // every reading (Gauss-Newton until no angle moves by more than kAgreement): the solved
    // position and the computed corrections are that solution's (none, 0 or a scale of 1, for
    // those not asked for). Ranges that spread too little (see ComputeScaleFactor) leave both
    // the scale and the range error out of it. Readings too much alike to fix every unknown (a
    // circle with the transponder always abeam trades the heading for the pitch; one line at one
    // heading turns about that line) give the unknowns they do fix, and m_NotFixed names the
    // others. A joint solution that does not settle leaves the first solution standing and the
    // other corrections as they were.
    // False when the first solution did not settle or a pass could not be solved, and when there
    // are fewer readings than ReadingsNeeded(): a position solved without the corrections it
    // leans on would be as far off as they are. The solved position is then the trial position
    // and the computed corrections are left as they were (m_Passes counts that solution's
    // passes).
    bool ComputeTransponderPosition();
    // Why the last ComputeTransponderPosition found no solution.
    enum NO_SOLUTION
    {
        USBL_SOLVED,
        USBL_NO_READINGS,       // no reading in use has its offsets and a vessel position
        USBL_READINGS_TOO_FEW,  // the readings in use cannot fix a position (too few, or alike)
        USBL_POSITION_UNSETTLED, // the position did not settle from the trial position
        // Fewer readings in use than ReadingsNeeded(): the position and the corrections asked
        // for are not all fixed by them, so none is given.
        USBL_TOO_FEW_FOR_CORRECTIONS
    };
    NO_SOLUTION m_NoSolution = USBL_SOLVED;
    // The reason as a sentence for the user.
    CString NoSolutionReason() const;
    // The fewest readings (raw offsets, in use, with a vessel position) that can fix the
    // position, the heading correction and the corrections and depth asked for, whatever the
    // readings: each gives three components, and the easting, northing and heading correction
    // alone take two (a reading's depth component names none of them).
    int ReadingsNeeded() const;
    // The readings in use with their offsets and a vessel position, as the last
    // ComputeTransponderPosition counted them.
    int m_ReadingsInUse = 0;
    // The figures of the last solution that its readings do not fix, each a bit of
    // USBL_FIGURE: they are not results, whatever they hold.
    enum USBL_FIGURE
    {
        USBL_FIGURE_EASTING = 1,
        USBL_FIGURE_NORTHING = 2,
        USBL_FIGURE_DEPTH = 4,
        USBL_FIGURE_ALIGNMENT = 8,
        USBL_FIGURE_PITCH = 16,
        USBL_FIGURE_ROLL = 32,
        USBL_FIGURE_SCALE = 64,
        USBL_FIGURE_RANGE_ERROR = 128
    };
    unsigned m_NotFixed = 0;
    // Which figures m_NotFixed names and why, as a sentence for the user; empty when none.
    CString NotFixedReason() const;
    // The computed scale factor and range error from the USBL's slant ranges against those of
    // the solved position: a line fit with both options, the mean difference or the mean ratio
    // with one. Starts them at 1 and 0; false (and those values) when neither option is set,
    // the solved depth is 0, or nothing fixes them. With both options the fit also gives none
    // when the ranges spread by less than kMinRangeSpread of their mean, or the line does not
    // rise; m_RangeFit says which.
    bool ComputeScaleFactor();
    // The computed pitch and roll corrections that turn the solved transponder into the raw
    // offsets best. Starts them from the computed pitch and roll as they stand (the program sets
    // them to 0 before a calibration); false (and 0) when not asked for, the solved depth is not
    // above 0, or the observations cannot fix them (all at one attitude and bearing, say).
    bool ComputePitchRollCorrection();

    // Settings.
    bool m_RawDataMode = true;
    double m_OffsetX = 0.0; // metres to starboard
    double m_OffsetY = 0.0; // metres forward
    double m_GyroCorrection = 0.0; // degrees
    double m_MinDistance = 0.0;    // gating limits, kept for the program
    double m_MaxDistance = 0.0;
    double m_MaxRangeError = 0.0;
    double m_MaxDepthVariation = 0.0;
    UsblCorrectionsDef m_EnteredCorrections = {0.0, 0.0, 0.0, 1.0, 0.0};
    double m_UsedSpeed = 1485.0;   // m/s the USBL assumed
    double m_ActualSpeed = 1485.0; // m/s in the water
    bool m_ComputeDepth = false;
    bool m_ComputePitchRoll = true;
    bool m_ComputeRangeError = false;
    bool m_ComputeScaleFactor = true;
    bool m_UseRangeRings = true;
    double m_RangeRingRadius = 100.0;

    // Set by the program: which corrections ComputeObservation applies.
    int m_CorrectionSelector = USBL_CORRECTIONS_NONE;

    // Results.
    UsblCorrectionsDef m_ComputedCorrections = {0.0, 0.0, 0.0, 1.0, 0.0};
    double m_SolvedEasting = 0.0;
    double m_SolvedNorthing = 0.0;
    double m_SolvedDepth = 0.0;
    int m_Passes = 0;
    int m_PitchRollPasses = 0;
    // The mean horizontal distance (metres) from the solved transponder to the fixes of the used
    // observations, which the plan view draws as the error circle; 0 while there is none.
    double m_MeanDistance = 0.0;
    // Whether the results hold a calibration: 0 none (never computed, or the position did not
    // settle), 2 computed. Set by the program's calibration sequence.
    int m_SolutionState = 0;
    // Used observations whose USBL range does not reach their depth, left out of the ranges of
    // the last pass of the position solution.
    int m_ShortRangeCount = 0;
    // USBL_RANGE_FIT: whether the last range fit gave its range error and scale.
    int m_RangeFit = USBL_RANGE_FIT_SHOWN;
    // Whether the last ComputeTransponderPosition solved everything asked for together: the
    // computed corrections are then that solution's, and the separate fits of ComputeScaleFactor
    // and ComputePitchRollCorrection would only put figures that do not belong with it in their
    // place.
    bool m_JointSolution = false;

private:
    // The range-and-bearing solution: Gauss-Newton from (easting, northing, depth) and the
    // heading correction `orientation` (radians) with the computed corrections as they stand.
    // True when it settled within kMaxPasses; the arguments then hold the solution.
    bool SolvePositionAndHeading(double* easting, double* northing, double* depth, double* orientation);
    // The joint solution from q (easting, northing, depth, heading, pitch and roll corrections in
    // radians, scale, range error): true, with q solved, when it settled within kMaxJointPasses
    // with a scale above 0. With both the scale and the range error asked for, they are solved
    // only when `rangesSpread` (see RangesSpreadApart). Unknowns that the readings fix only
    // through rounding take no step in the directions they do not fix; `notFixed` gets their
    // USBL_FIGURE bits, in the order of q.
    bool SolveJointly(double q[], bool rangesSpread, unsigned* notFixed);
    // Whether the record takes part in the position solution: in use, with raw offsets and a
    // vessel position.
    static bool TakesPart(const UsblCalibrationDef& record);
    // "the alignment, pitch and roll with the transponder's position": what the calibration is
    // asked to fix, for the reasons it gives none.
    CString AskedFor() const;
    // The raw reading (at the actual speed) the record would give with the unknowns q, and, in
    // d[j], its derivatives by each unknown q[j]. `heading`, `pitch` and `roll` are the turns
    // from the grid into the head frame: the record's attitude with the corrections in q.
    void PredictReadingAndDerivatives(const UsblCalibrationDef& record, const UsblTurnDef& heading,
                                      const UsblTurnDef& pitch, const UsblTurnDef& roll, const double q[],
                                      double u[3], double d[][3]) const;
    // Whether the USBL's ranges spread (standard deviation) by kMinRangeSpread of their mean.
    bool RangesSpreadApart() const;

    // One record's heading, pitch and roll (degrees, as it held them) and their turns.
    struct ReadingTurns
    {
        double Heading;
        double Pitch;
        double Roll;
        UsblTurnDef HeadingTurn;
        UsblTurnDef PitchTurn;
        UsblTurnDef RollTurn;
    };
    // Every stage turns each reading by its own attitude plus corrections that change from pass
    // to pass; the reading's own sines and cosines are taken once here and kept until the
    // record's angles change, the corrections' once a pass. A copy of the calibration starts
    // its own.
    struct ReadingTurnsCache
    {
        ReadingTurnsCache() = default;
        ReadingTurnsCache(const ReadingTurnsCache&) {}
        ReadingTurnsCache& operator=(const ReadingTurnsCache&)
        {
            Entries.clear();
            return *this;
        }
        std::vector<ReadingTurns> Entries;
    };
    // The turns of every record, each brought up to date with its record.
    const ReadingTurns* GetReadingTurns() const;
    // The turns of one record (a valid index), brought up to date with it.
    const ReadingTurns& GetReadingTurns(INT_PTR index) const;
    // The cache with an entry for every record.
    std::vector<ReadingTurns>& SizeReadingTurns() const;
    // The record's turns into `turns` unless they were taken from the same angles.
    static void TakeTurns(const UsblCalibrationDef& record, ReadingTurns& turns);
    // The turns of the selected corrections that ComputeObservation adds to every record's, kept
    // while the corrections, the gyro correction and the convergence stay as they were.
    struct CorrectionTurns
    {
        bool Taken = false;
        double Key[5] = {};
        UsblTurnDef HeadingTurn;
        UsblTurnDef PitchTurn;
        UsblTurnDef RollTurn;
    };
    const CorrectionTurns& GetCorrectionTurns(const UsblCorrectionsDef& corrections) const;
    void SetDefaultSettings();

    CString m_SettingsRefusal;
    mutable ReadingTurnsCache m_ReadingTurns;
    mutable CorrectionTurns m_CorrectionTurns;
};
