/*
 * Temperature items that store degrees Celsius and convert only at the edges. ShownText turns
 * Celsius into the chosen scale for display and for messages, and TextToVar turns a typed number
 * in that scale back into Celsius. ValidMode maps every scale number other than Fahrenheit to
 * Celsius, for both the scale chooser and the value item. Update changes only the scale and
 * redraws, so the held value is not touched.
 */
#include "outside/panes/units/TemperatureProperty.h"

#include "outside/notifex/Notifex.h"
#include "outside/panes/units/MetricProperty.h"

namespace
{
const char* const kModes[] = {"Celsius", "Fahrenheit"};

int ValidMode(int mode)
{
    return mode == TEMPERATURE_FAHRENHEIT ? TEMPERATURE_FAHRENHEIT : TEMPERATURE_CELSIUS;
}
} // namespace

CMFCPropertyGridTemperatureModeProperty::CMFCPropertyGridTemperatureModeProperty(int nMode, DWORD_PTR dwData)
    : CMFCPropertyGridChoiceProperty("Temperature", ValidMode(nMode), kModes, 2,
                                     "The scale the water temperature is shown in", dwData)
{
}

CMFCPropertyGridTemperatureProperty::CMFCPropertyGridTemperatureProperty(const CString& strName, double dCelsius,
                                                                         int nMode, LPCTSTR lpszDescr,
                                                                         DWORD_PTR dwData)
    : CMFCPropertyGridProperty(strName, COleVariant(dCelsius), lpszDescr, dwData), m_nMode(ValidMode(nMode))
{
}

void CMFCPropertyGridTemperatureProperty::SetCelsius(double dCelsius)
{
    CMFCPropertyGridProperty::SetValue(COleVariant(dCelsius));
}

void CMFCPropertyGridTemperatureProperty::Update(int nMode)
{
    m_nMode = ValidMode(nMode);
    Redraw();
}

void CMFCPropertyGridTemperatureProperty::SetRange(double dLowestCelsius, double dHighestCelsius)
{
    m_bRange = true;
    m_dLowest = dLowestCelsius;
    m_dHighest = dHighestCelsius;
}

CString CMFCPropertyGridTemperatureProperty::ShownText(double dCelsius) const
{
    if (m_nMode == TEMPERATURE_FAHRENHEIT)
        return FormatFigure("%.2lf \260F", dCelsius * 1.8 + 32.0);
    return FormatFigure("%.2lf \260C", dCelsius);
}

CString CMFCPropertyGridTemperatureProperty::FormatProperty()
{
    return ShownText(GetCelsius());
}

BOOL CMFCPropertyGridTemperatureProperty::TextToVar(const CString& strText)
{
    double value = 0.0;
    if (!ReadTypedNumber(strText, value))
        return FALSE;
    const double celsius = m_nMode == TEMPERATURE_FAHRENHEIT ? (value - 32.0) / 1.8 : value;
    // The range is inclusive and compared in Celsius. With 0 to 40 set and the Fahrenheit scale,
    // 104 becomes 40 and is taken. 105 becomes about 40.56 and is refused, with a message naming
    // 32 to 104 in Fahrenheit.
    if (m_bRange && !(celsius >= m_dLowest && celsius <= m_dHighest))
    {
        CString message;
        message.Format("\"%s\" is outside %s to %s.\nThe value has not been changed.",
                       static_cast<LPCSTR>(strText), ShownText(m_dLowest).GetString(),
                       ShownText(m_dHighest).GetString());
        ErrorMessage(message);
        return FALSE;
    }
    m_varValue = COleVariant(celsius);
    return TRUE;
}
