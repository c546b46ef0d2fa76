/*
 * Tension items that hold tonnes and show and take them in one unit, kept in file-level globals
 * set by SetTensionUnit, so every item shares it. The shown number is tonnes times units per
 * tonne, followed by the unit's name. Typed numbers go through ReadTypedNumber and are divided
 * back into tonnes.
 */
#include "outside/panes/units/TensionProperty.h"

#include "outside/panes/units/MetricProperty.h"

#include <cmath>

namespace
{
double g_UnitsPerTonne = 1.0;
CString g_Name = "Tons";
} // namespace

CMFCPropertyGridTensionProperty::CMFCPropertyGridTensionProperty(const CString& strName, double dTonnes,
                                                                 LPCTSTR lpszDescr, DWORD_PTR dwData)
    : CMFCPropertyGridProperty(strName, COleVariant(dTonnes), lpszDescr, dwData)
{
}

void CMFCPropertyGridTensionProperty::SetTensionUnit(double dUnitsPerTonne, const CString& strName)
{
    // Guarded like the distance unit, so the division in TextToVar never meets zero or a
    // non-finite factor.
    g_UnitsPerTonne = dUnitsPerTonne > 0.0 && std::isfinite(dUnitsPerTonne) ? dUnitsPerTonne : 1.0;
    g_Name = strName;
}

void CMFCPropertyGridTensionProperty::SetTonnes(double dTonnes)
{
    CMFCPropertyGridProperty::SetValue(COleVariant(dTonnes));
}

CString CMFCPropertyGridTensionProperty::FormatProperty()
{
    return FormatFigure("%.2lf", GetTonnes() * g_UnitsPerTonne) + " " + g_Name;
}

BOOL CMFCPropertyGridTensionProperty::TextToVar(const CString& strText)
{
    double value = 0.0;
    if (!ReadTypedNumber(strText, value))
        return FALSE;
    m_varValue = COleVariant(value / g_UnitsPerTonne);
    return TRUE;
}
