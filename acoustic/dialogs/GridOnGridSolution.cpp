/*
 * Turns a solved transformation object into display text and converts points with it.
 * FormatGridOnGridSolution picks the two equation lines and up to four label/value pairs, first by
 * scale mode and then by the rotation and shift flags. GridOnGridAToB applies the general form dE
 * + A X + B Y, dN + C X + D Y, and GridOnGridBToA inverts it. Typed text goes to the Boxin cell
 * reader, and a chosen model goes to the object's settings save.
 */
#include "acoustic/dialogs/GridOnGridSolution.h"

#include "acoustic/panes/BoxinRows.h"
#include "calibration/GridOnGrid.h"
#include "foundation/ConfigFile.h"
#include "foundation/SaveFailure.h"
#include "platform/core/FigureText.h"

#include <cmath>

namespace
{
// Sets one pair and marks it shown; a pair never passed here keeps shown false and blank texts.
void ShowPair(GridOnGridSolutionText& text, int pair, const char* label, const CString& value)
{
    text.label[pair] = label;
    text.value[pair] = value;
    text.shown[pair] = true;
}
} // namespace

GridOnGridSolutionText FormatGridOnGridSolution(const CGridOnGrid& grid)
{
    GridOnGridSolutionText text;
    const bool shift = grid.m_Shift != 0;
    const bool rotation = grid.m_Rotation != 0;
    const double se1 = grid.m_StatsE.StandardDeviation;
    const double se2 = grid.m_StatsN.StandardDeviation;
    // The rotation pairs fill slots 0, 1 and 3. Slot 2 takes the single scale factor when that
    // model also rotates, and stays empty otherwise.
    const auto rotationPairs = [&]() {
        ShowPair(text, 0, "R =", FormatTurnFigure("%03.5lf", grid.m_R));
        ShowPair(text, 1, "sin(R) =", FormatFigure("%.8lf", grid.m_SinR));
        ShowPair(text, 3, "cos(R) =", FormatFigure("%.8lf", grid.m_CosR));
    };
    const auto matrixPairs = [&]() {
        ShowPair(text, 0, "A =", FormatFigure("%.8lf", grid.m_A));
        ShowPair(text, 1, "B =", FormatFigure("%.8lf", grid.m_B));
        ShowPair(text, 2, "C =", FormatFigure("%.8lf", grid.m_C));
        ShowPair(text, 3, "D =", FormatFigure("%.8lf", grid.m_D));
    };
    // Models branch first on m_ScaleMode; any value other than 0 or 1 is handled as the per-axis
    // model.
    if (grid.m_ScaleMode == GRID_SCALE_NONE)
    {
        if (rotation)
        {
            text.easting = shift ? "Easting   = dE + cos(R) * X + sin(R) * Y" : "Easting   = cos(R) * X + sin(R) * Y";
            text.northing =
                shift ? "Northing  = dN - sin(R) * X + cos(R) * Y" : "Northing  = - sin(R) * X + cos(R) * Y";
            rotationPairs();
        }
        else if (shift)
        {
            text.easting = "Easting   = dE + X";
            text.northing = "Northing  = dN + Y";
            ShowPair(text, 0, "S.E.", FormatFigure("%.3lf", se1));
            ShowPair(text, 2, "S.E.", FormatFigure("%.3lf", se2));
        }
        else
        {
            // With no rotation, no shift and a scale of 1 only the identity equations appear, and
            // no pairs are shown.
            text.easting = "Easting   = X";
            text.northing = "Northing  = Y";
        }
    }
    else if (grid.m_ScaleMode == GRID_SCALE_SINGLE)
    {
        if (rotation)
        {
            text.easting = shift ? "Easting   = dE + SF * (cos(R) * X + sin(R) * Y)"
                                 : "Easting   = SF * (cos(R) * X + sin(R) * Y)";
            text.northing = shift ? "Northing  = dN + SF * (-sin(R) * X + cos(R) * Y)"
                                  : "Northing  = SF * (-sin(R) * X + cos(R) * Y)";
            rotationPairs();
            ShowPair(text, 2, "SF =", FormatFigure("%.8lf", grid.m_SF1));
        }
        else
        {
            text.easting = shift ? "Easting   = dE + SF * X" : "Easting   = SF * X";
            text.northing = shift ? "Northing  = dN + SF * Y" : "Northing  = SF * Y";
            ShowPair(text, 0, "SF =", FormatFigure("%.8lf", grid.m_SF1));
            ShowPair(text, 1, "S.E.", FormatFigure("%.8lf", se1));
        }
    }
    else if (rotation)
    {
        // The per-axis model with rotation shows the full matrix, whose four values fill every
        // slot.
        text.easting = shift ? "Easting   = dE + A * X + B * Y" : "Easting   = A * X + B * Y";
        text.northing = shift ? "Northing  = dN + C * X + D * Y" : "Northing  = C * X + D * Y";
        matrixPairs();
    }
    else
    {
        text.easting = shift ? "Easting   = dE + SF1 * X" : "Easting   = SF1 * X";
        text.northing = shift ? "Northing  = dN + SF2 * Y" : "Northing  = SF2 * Y";
        ShowPair(text, 0, "SF (Eng) =", FormatFigure("%.8lf", grid.m_SF1));
        ShowPair(text, 2, "SF (Nng) =", FormatFigure("%.8lf", grid.m_SF2));
        if (shift)
        {
            // With shift, the per-axis figures are shown as percentages to one decimal: a value of
            // 0.953 shows "95.3%".
            ShowPair(text, 1, "Confidence", FormatFigure("%.1lf", se1 * 100.0) + "%");
            ShowPair(text, 3, "Confidence", FormatFigure("%.1lf", se2 * 100.0) + "%");
        }
        else
        {
            ShowPair(text, 1, "S.E.", FormatFigure("%.8lf", se1));
            ShowPair(text, 3, "S.E.", FormatFigure("%.8lf", se2));
        }
    }
    return text;
}

void GridOnGridAToB(const CGridOnGrid& grid, double eastingA, double northingA, double& eastingB,
                    double& northingB)
{
    // The same general form is applied whatever model and flags are set.
    eastingB = grid.m_dE + grid.m_A * eastingA + grid.m_B * northingA;
    northingB = grid.m_dN + grid.m_C * eastingA + grid.m_D * northingA;
}

bool GridOnGridBToA(const CGridOnGrid& grid, double eastingB, double northingB, double& eastingA,
                    double& northingA)
{
    const double e = eastingB - grid.m_dE;
    const double n = northingB - grid.m_dN;
    // Cramer's rule on the 2 x 2 system; the second denominator is the determinant with its sign
    // flipped, as is its numerator. Example: with A = D = 1, B = C = 0 and dE = 10, an easting B
    // of 15 gives e = 5 and x = 5.
    const double x = (grid.m_D * e - grid.m_B * n) / (grid.m_D * grid.m_A - grid.m_B * grid.m_C);
    const double y = (grid.m_C * e - grid.m_A * n) / (grid.m_C * grid.m_B - grid.m_A * grid.m_D);
    // A zero determinant divides by zero, and the resulting infinity or NaN fails this check
    // before anything is written.
    if (!std::isfinite(x) || !std::isfinite(y))
        return false;
    eastingA = x;
    northingA = y;
    return true;
}

bool ReadGridOnGridNumber(const CString& text, double& value)
{
    // A typed value reads as an imported cell does.
    return ReadBoxinCell(text, value);
}

void SaveGridOnGridChoice(const CGridOnGrid& grid, CSaveFailureOnce& failure, CWnd* dialog)
{
    CString refusal;
    const bool saved = grid.SaveSettings(&refusal);
    // Reports through `failure`, giving it the settings file name for kSettingsName to name in its
    // message.
    failure.CheckSettings(saved, refusal, "Grid on grid settings file",
                          CConfigFile().GetSettingsFileName(CGridOnGrid::kSettingsName), dialog);
}
