/*
 * Prints figures through FormatFigure: builds a format for a run-time count of decimals, and folds
 * a whole turn to zero.
 */
#include "platform/core/FigureText.h"

CString FormatDecimals(double value, int decimals)
{
    CString format;
    if (decimals < 0)
        format = "%f";
    else
        format.Format("%%.%df", decimals);
    return FormatFigure(format, value);
}

CString FormatTurnFigure(const char* format, double degrees)
{
    const CString text = FormatFigure(format, degrees);
    // Compared as printed text, not as numbers.
    return text == FormatFigure(format, 360.0) ? FormatFigure(format, 0.0) : text;
}
