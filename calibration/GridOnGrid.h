// CGridOnGrid: the plane transformation that carries coordinates of one grid (system A: X
// easting, Y northing) onto another (system B: Easting, Northing), fitted to points known in
// both by one of twelve models, with the report lines that state the model and its solved
// parameters.
//
// Easting = dE + A X + B Y, Northing = dN + C X + D Y; coordinates in metres, the rotation R
// in degrees [0, 360).
#pragma once

#include "calibration/RunningStatistics.h"
#include "platform/core/Array.h"
#include "platform/core/String.h"

// One point known in both systems. A pair whose four coordinates are all 0 is not used.
struct GridOnGridDef
{
    double EastingA;
    double NorthingA;
    double EastingB;
    double NorthingB;
};

// Scale modes.
enum GRID_ON_GRID_SCALE
{
    GRID_SCALE_NONE = 0,    // no scale factor
    GRID_SCALE_SINGLE = 1,  // one scale factor
    GRID_SCALE_PER_AXIS = 2 // a scale factor per axis (or the full linear or affine matrix)
};

class CGridOnGrid : public CArray<GridOnGridDef, const GridOnGridDef&>
{
public:
    // The settings file's name.
    static const char kSettingsName[];

    // Reads the settings and clears the solution.
    CGridOnGrid();

    // "Grid On Grid" by its keys: scale mode, rotation flag, shift flag (2, 1, 1 when missing
    // or damaged). A file whose lines are not the writer's is refused: all three take their
    // defaults and GetSettingsRefusal names the file and line.
    void LoadSettings();
    // The same three lines; false when the file could not be written whole (the old one stays),
    // or when the file there is refused: `refusal` then says why, and the file is left as it is.
    bool SaveSettings(CString* refusal = nullptr) const;
    // Empty unless the last load refused the file.
    const CString& GetSettingsRefusal() const { return m_SettingsRefusal; }
    // The user set the setting of `key` ("Scale Mode", "Rotation", "Shift"), whatever its
    // value: one the file lost is the user's from here on, and the next save writes it.
    void NoteTyped(const char* key) const;

    // Metres either way of 0 that a coordinate of either system may lie: beyond any grid's
    // false origin plus the size of the Earth, as for every feature file.
    static const double kFarthest;
    // Whether all four coordinates of the pair are finite and within +-kFarthest. A pair
    // beyond that is damage (a squared 1e155 m is already infinite), not a point.
    static bool IsGridPair(const GridOnGridDef& pair);

    // Solves the model of the settings from the pairs in use, each model the least-squares
    // solution of the transformation its report states. False, with the previous solution kept,
    // for a scale mode outside 0..2, too few pairs, a pair in use that is no grid pair
    // (IsGridPair), points that cannot fix the model (all in one place, on one line for the
    // models that need a spread, a line fit whose X or Y values are all the same), or a solution
    // with a number that is not finite (a scale factor over X values of 1e-300).
    // The fewest pairs (mode rotation shift): 0 0 0 none; 0 0 1, 0 1 0 one; 0 1 1 two;
    // 1 0 0 one with an X or Y that is not 0; 1 1 0, 1 0 1 two; 1 1 1 four; 2 0 0 one with an X
    // and one with a Y that are not 0; 2 1 0, 2 0 1 two; 2 1 1 three.
    bool Compute();
    // Empties `lines` and appends the report of the current model and solution; nothing for
    // a scale mode outside 0..2.
    void GetReport(CStringArray& lines) const;

    CString m_Text;
    double m_dE = 0.0; // shift, metres
    double m_dN = 0.0;
    double m_R = 0.0;    // rotation, degrees [0, 360)
    double m_SinR = 0.0; // both 0 in the models without rotation
    double m_CosR = 0.0;
    double m_SF1 = 1.0; // scale factor of easting (and the single scale factor)
    double m_SF2 = 1.0; // scale factor of northing
    double m_A = 0.0;
    double m_B = 0.0;
    double m_C = 0.0;
    double m_D = 0.0;
    // The easting and northing quantity of the model (differences, ratios weighted by their
    // coordinate squared, or correlation coefficients); the report's S.E. and Confidence come
    // from their standard deviation.
    RunningStatisticsDef m_StatsE{};
    RunningStatisticsDef m_StatsN{};
    int m_ScaleMode = GRID_SCALE_PER_AXIS;
    unsigned char m_Rotation = 1;
    unsigned char m_Shift = 1;

private:
    CString m_SettingsRefusal;
};
