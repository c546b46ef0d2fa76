/*
 * Property grid items for angles and numbers that show a value in the user's saved notation and
 * settings, and read typed text back. Each item keeps the exact value beside the shown text;
 * DBL_MAX in that value means not known and shows as empty text. SetAngle and SetNumber set both
 * from code. An edit passes through OnUpdateValue, which ignores text left as shown, calls
 * TextToVar to read it, and on refusal restores the value and text held before. AddPositionItems
 * builds a position group from these items.
 */
#include "outside/terralin/GeodesyProperties.h"

#include "foundation/AngleFormat.h"
#include "geodesy/AngleText.h"
#include "outside/panes/settings/GridSettings.h"
#include "platform/core/FigureText.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>

CAngleValueProperty::CAngleValueProperty(const CString& strName, int angleType, LPCTSTR lpszDescr,
                                         DWORD_PTR dwData)
    : CMFCPropertyGridProperty(strName, COleVariant(""), lpszDescr, dwData), m_nType(angleType)
{
}

void CAngleValueProperty::SetAngle(double radians)
{
    m_dAngle = radians;
    // An unknown angle gets empty text, and any value that is not finite is then held as DBL_MAX,
    // the mark the items use for unknown.
    const CString text = (radians == DBL_MAX || !std::isfinite(radians))
                             ? CString()
                             : FormatAngle(radians, m_nType, ANGLE_FORMAT_PREFERENCE);
    if (!std::isfinite(radians))
        m_dAngle = DBL_MAX;
    CMFCPropertyGridProperty::SetValue(COleVariant(text));
}

BOOL CAngleValueProperty::TextToVar(const CString& strText)
{
    double radians = 0.0;
    const int result = ReadAngleText(strText, m_nType, radians);
    // A refusal is passed to m_Refusal with a description of why; a successful reading is reported
    // through Taken.
    if (result != ANGLE_TEXT_READ)
    {
        m_Refusal.Refused(*this, strText, DescribeAngleTextResult(result, m_nType));
        return FALSE;
    }
    m_Refusal.Taken(*this);
    m_dAngle = radians;
    // The text is formatted again from the radians just read, so it shows in the preferred
    // notation whatever form was typed.
    m_varValue = COleVariant(FormatAngle(radians, m_nType, ANGLE_FORMAT_PREFERENCE));
    return TRUE;
}

CNumberValueProperty::CNumberValueProperty(const CString& strName, NUMBER_KIND kind, LPCTSTR lpszDescr,
                                           DWORD_PTR dwData, int fixedDecimals, LPCTSTR lpszSuffix)
    : CMFCPropertyGridProperty(strName, COleVariant(""), lpszDescr, dwData), m_kind(kind),
      m_nFixedDecimals(fixedDecimals), m_strSuffix(lpszSuffix ? lpszSuffix : "")
{
}

CString CNumberValueProperty::Format(double value) const
{
    if (value == DBL_MAX)
        return CString();
    // Settings are loaded on each call, so a change of decimals or units shows the next time an
    // item formats.
    const GridSettingsDef settings = LoadGridSettings();
    CString text;
    switch (m_kind)
    {
    case NUMBER_GRID:
        text = FormatDecimals(value, settings.GridDecimals);
        break;
    case NUMBER_DISTANCE:
        // Distances are held in metres and shown in the settings' unit. For example, 1234.56 m
        // with a 0.3048 m unit and 1 decimal shows as 4050.4 plus that unit's suffix.
        text = FormatDecimals(value / GetUnitLength(settings.Units), settings.DistanceDecimals) +
               GetUnitSuffix(settings.Units);
        break;
    case NUMBER_HEIGHT:
        // Heights are always shown in metres, with the distance decimals.
        text = FormatDecimals(value, settings.DistanceDecimals) + "m";
        break;
    case NUMBER_FIXED:
        text = FormatDecimals(value, m_nFixedDecimals) + m_strSuffix;
        break;
    }
    return text;
}

void CNumberValueProperty::SetNumber(double value)
{
    // Any value that is not finite becomes DBL_MAX and shows as empty text.
    m_dValue = std::isfinite(value) ? value : DBL_MAX;
    CMFCPropertyGridProperty::SetValue(COleVariant(Format(m_dValue)));
}

BOOL CNumberValueProperty::TextToVar(const CString& strText)
{
    const char* text = strText.GetString();
    char* end = nullptr;
    errno = 0;
    double value = std::strtod(text, &end);
    // Refused: text with no number at the start, a number out of range such as 1e999, and nan or
    // inf.
    if (end == text || errno == ERANGE || !std::isfinite(value))
        return FALSE;
    // Only blanks and a unit may follow the number.
    for (const char* p = end; *p != '\0'; ++p)
        if (!std::isalpha(static_cast<unsigned char>(*p)) && *p != ' ')
            return FALSE;
    // Trailing letters are not read as a unit. A distance is always taken in the settings' unit
    // and turned into metres, so 100 with a 0.3048 m unit becomes 30.48.
    if (m_kind == NUMBER_DISTANCE)
        value *= GetUnitLength(LoadGridSettings().Units);
    m_dValue = value;
    m_varValue = COleVariant(Format(value));
    return TRUE;
}

namespace
{
// An editor closed on the text it was opened with changes nothing: reading the rounded text
// back would move the exact value behind it.
bool IsShownText(const COleVariant& value, const CString& text)
{
    CString typed(text);
    typed.Trim();
    // Text that trims to empty never counts as unchanged, so it always goes through TextToVar.
    return value.vt == VT_BSTR && !typed.IsEmpty() && typed == value.bstrVal;
}

// The grid's own end of an edit, except that an accepted entry is always reported.
BOOL EndEdit(CMFCPropertyGridProperty* prop, bool accepted)
{
    // The item is redrawn either way, so a refusal shows the restored text.
    prop->Redraw();
    if (accepted && prop->GetGrid() != nullptr)
        prop->GetGrid()->OnPropertyChanged(prop);
    return accepted ? TRUE : FALSE;
}
} // namespace

BOOL CAngleValueProperty::OnUpdateValue()
{
    if (IsShownText(m_varValue, m_strEditText))
        return TRUE;
    // The value and text are kept so that a refused edit leaves the item as it was.
    const COleVariant before = m_varValue;
    const double angle = m_dAngle;
    const bool accepted = TextToVar(m_strEditText) != FALSE;
    if (!accepted)
    {
        m_varValue = before;
        m_dAngle = angle;
    }
    return EndEdit(this, accepted);
}

BOOL CNumberValueProperty::OnUpdateValue()
{
    if (IsShownText(m_varValue, m_strEditText))
        return TRUE;
    const COleVariant before = m_varValue;
    const double value = m_dValue;
    const bool accepted = TextToVar(m_strEditText) != FALSE;
    if (!accepted)
    {
        m_varValue = before;
        m_dValue = value;
    }
    return EndEdit(this, accepted);
}

CMFCPropertyGridProperty* MakeInfoProperty(const CString& strName, const CString& strValue, LPCTSTR lpszDescr,
                                           DWORD_PTR dwData)
{
    // The item shows a fixed text and, being read-only, takes no edits.
    return ReadOnly(new CMFCPropertyGridProperty(strName, COleVariant(strValue), lpszDescr, dwData));
}

void AddPositionItems(CMFCPropertyGridProperty* group, DWORD_PTR easting, DWORD_PTR northing,
                      DWORD_PTR latitude, DWORD_PTR longitude)
{
    // Grid coordinates use the grid decimals and no unit; each item carries the data tag given for
    // it.
    group->AddSubItem(new CNumberValueProperty("Easting", NUMBER_GRID, "Easting in grid units", easting));
    group->AddSubItem(new CNumberValueProperty("Northing", NUMBER_GRID, "Northing in grid units", northing));
    group->AddSubItem(new CAngleValueProperty("Latitude", ANGLE_LATITUDE, "Latitude", latitude));
    group->AddSubItem(new CAngleValueProperty("Longitude", ANGLE_LONGITUDE, "Longitude", longitude));
}
