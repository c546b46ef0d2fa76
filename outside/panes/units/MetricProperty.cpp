/*
 * Length and coordinate items that hold metres and show and take them in one distance unit. The
 * unit lives in file-level globals set by SetDistanceUnit, so every item shares it.
 * ReadTypedNumber is the common parser, also used by the temperature and tension items, and it
 * shows its own error message on a refusal. An item flagged as missing gets a note added to its
 * description and a red mark from GetMarkColours.
 */
#include "outside/panes/units/MetricProperty.h"

#include "outside/notifex/Notifex.h"
#include "outside/panes/MyMFCPropertyGridCtrl.h"
#include "outside/panes/settings/GridSettings.h"
#include "platform/core/FigureText.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace
{
// Shared by all metric items; changed only through SetDistanceUnit, which keeps it positive and
// finite.
double g_MetresPerUnit = 1.0;
CString g_Suffix = " m";
} // namespace

bool ReadTypedNumber(const CString& strText, double& dValue)
{
    CString text = strText;
    text.Trim();
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(text, &end);
    // Empty text, no digits at the start, overflow, and NaN or infinity (strtod accepts "nan" and
    // "inf") are all refused.
    if (text.IsEmpty() || end == static_cast<LPCSTR>(text) || errno == ERANGE || !std::isfinite(v))
    {
        CString message;
        message.Format("\"%s\" is not a number.\nThe value has not been changed.", static_cast<LPCSTR>(strText));
        ErrorMessage(message);
        return false;
    }
    dValue = v;
    return true;
}

CMFCPropertyGridMetricProperty::CMFCPropertyGridMetricProperty(const CString& strName, double dMetres, int nKind,
                                                               int nSubKind, LPCTSTR lpszDescr, DWORD_PTR dwData)
    : CMFCPropertyGridDouble(strName, dMetres, "%.3lf", lpszDescr, dwData), m_nKind(nKind),
      m_nSubKind(nSubKind)
{
    const GridSettingsDef settings = LoadGridSettings();
    m_nDecimals = nKind == METRIC_COORDINATE ? settings.GridDecimals
                  : nKind == METRIC_LENGTH   ? settings.DistanceDecimals
                                             : 3;
}

void CMFCPropertyGridMetricProperty::SetDistanceUnit(double dMetresPerUnit, const CString& strSuffix)
{
    g_MetresPerUnit = dMetresPerUnit > 0.0 && std::isfinite(dMetresPerUnit) ? dMetresPerUnit : 1.0;
    g_Suffix = strSuffix;
}

double CMFCPropertyGridMetricProperty::GetMetresPerUnit()
{
    return g_MetresPerUnit;
}

void CMFCPropertyGridMetricProperty::SetMetres(double dMetres)
{
    CMFCPropertyGridProperty::SetValue(COleVariant(dMetres));
}

CString CMFCPropertyGridMetricProperty::FormatProperty()
{
    CString text;
    if (!std::isfinite(GetMetres()))
        return text;
    // Metres are divided by the unit's size and the suffix's leading blanks are dropped. With the
    // default " m" and 2 decimals, 500000 shows as "500000.00m".
    text = FormatDecimals(GetMetres() / g_MetresPerUnit, m_nDecimals);
    CString suffix = g_Suffix;
    suffix.TrimLeft();
    return text + suffix;
}

void CMFCPropertyGridMetricProperty::SetMissing(bool bMissing)
{
    // Returning on an unchanged state stops the plain description from being overwritten by one
    // that already carries the missing note.
    if (bMissing == m_bMissing)
        return;
    if (bMissing)
        m_strPlainDescription = GetDescription();
    m_bMissing = bMissing;
    SetDescription(bMissing ? m_strPlainDescription + (m_strPlainDescription.IsEmpty() ? "" : "\n") +
                                  "Missing: give this length."
                            : m_strPlainDescription);
}

BOOL CMFCPropertyGridMetricProperty::GetMarkColours(COLORREF& clrText, COLORREF& clrBack) const
{
    if (!m_bMissing)
        return FALSE;
    // Dark red on pink by day, light red on dark red by night.
    const auto* grid = dynamic_cast<const CMyMFCPropertyGridCtrl*>(GetGrid());
    const bool night = grid != nullptr && grid->GetNightMode();
    clrText = night ? RGB(255, 160, 160) : RGB(128, 0, 0);
    clrBack = night ? RGB(96, 0, 0) : RGB(255, 176, 176);
    return TRUE;
}

BOOL CMFCPropertyGridMetricProperty::TextToVar(const CString& strText)
{
    double value = 0.0;
    if (!ReadTypedNumber(strText, value))
        return FALSE;
    // Typed units become metres: with 2 metres per unit, typing 5 holds 10.
    m_varValue = COleVariant(value * g_MetresPerUnit);
    return TRUE;
}
