// What the grid-on-grid computation shows of a solved transformation, and its test-point
// conversion both ways.
//
// The transformation object's values as this program names them: the model is m_ScaleMode
// (0 "Scale Factor = 1.0", 1 "Single Scale Factor", 2 "Scale Factor for Easting and
// Northing"); the rotation and shift flags m_Rotation and m_Shift; dE, dN, R, sin R, cos R, the
// (easting) scale factor, the northing scale factor and A..D are m_dE, m_dN, m_R, m_SinR,
// m_CosR, m_SF1, m_SF2, m_A..m_D; the first and second standard errors are the standard
// deviations of m_StatsE and m_StatsN (the "S.E." and "Confidence" figures); the name text is
// m_Text.
#pragma once

#include "platform/core/String.h"

class CGridOnGrid;
class CSaveFailureOnce;
class CWnd;

// The two equation lines and the four label/value pairs (1 and 2 the first column, 3 and 4
// the second) of one model, shift and rotation choice.
struct GridOnGridSolutionText
{
    CString easting;
    CString northing;
    CString label[4];
    CString value[4];
    bool shown[4] = {false, false, false, false};
};

// The texts for the model and flags set in `grid`, with its solved values.
GridOnGridSolutionText FormatGridOnGridSolution(const CGridOnGrid& grid);

// System A to system B by the solution's two equations.
void GridOnGridAToB(const CGridOnGrid& grid, double eastingA, double northingA, double& eastingB,
                    double& northingB);
// System B to system A by the inverse of the 2 x 2 matrix. False, with nothing written, where
// the matrix is singular (D A - B C = 0) and the result would not be finite.
bool GridOnGridBToA(const CGridOnGrid& grid, double eastingB, double northingB, double& eastingA,
                    double& northingA);

// A typed number: the whole text, blanks around it aside, as one finite number; false for
// anything else ("", "-", "n/a", "12O.5").
bool ReadGridOnGridNumber(const CString& text, double& value);

// Saves the model, rotation and shift the user just chose in either dialog ("Grid On Grid");
// a failing save is told over `dialog` once, until one succeeds again.
void SaveGridOnGridChoice(const CGridOnGrid& grid, CSaveFailureOnce& failure, CWnd* dialog);
