/*
 * Each setter updates the radians and two flags, then ShowValue writes FormatValue's result to the
 * window: the angle in the type's notation, the not-set text, or empty.
 */
#include "orbisol/ui/DispAngle.h"

#include "orbisol/ui/AngleShow.h"

void CDispAngle::SetValue(double radians)
{
    m_dRadians = radians;
    m_bHasValue = true;
    m_bNotSet = false;
    ShowValue();
}

void CDispAngle::ClearValue()
{
    m_bHasValue = false;
    m_bNotSet = false;
    ShowValue();
}

void CDispAngle::ShowNotSet()
{
    m_bHasValue = false;
    m_bNotSet = true;
    ShowValue();
}

CString CDispAngle::FormatValue() const
{
    if (!m_bHasValue)
        return m_bNotSet ? CString(kNotSetText) : CString();
    return FormatShownAngle(m_dRadians, m_nAngleType);
}

void CDispAngle::ShowValue()
{
    // Before the window exists nothing is written; a later ShowValue call shows whatever state is
    // stored then.
    if (GetSafeHwnd())
        SetWindowText(FormatValue());
}
