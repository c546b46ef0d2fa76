/*
 * Property-grid items for angles. CMFCPropertyGridAngleProperty holds radians and shows and reads
 * them with the shared angle text routines for its angle type. CMFCPropertyGridAngleInteger holds
 * whole degrees as a long, and TextToVar keeps them within 0 to 359. Both items parse the typed
 * text in TextToVar. On a refusal the held value is left alone and the text and a reason go to
 * m_Refusal; on success m_Refusal.Taken runs before the value is stored.
 */
#include "outside/panes/units/AngleProperty.h"

#include "foundation/AngleFormat.h"
#include "geodesy/AngleText.h"
#include "outside/panes/units/AngleDouble.h"

#include <cmath>

namespace
{
// One full turn in radians, used to fold a bearing typed beyond 360 degrees back into a single
// turn.
constexpr double kFullTurn = 6.283185307179586;
} // namespace

CMFCPropertyGridAngleProperty::CMFCPropertyGridAngleProperty(const CString& strName, double dRadians,
                                                             int nAngleType, LPCTSTR lpszDescr, DWORD_PTR dwData)
    : CMFCPropertyGridProperty(strName, COleVariant(dRadians), lpszDescr, dwData), m_nAngleType(nAngleType)
{
}

void CMFCPropertyGridAngleProperty::SetAngle(double dRadians)
{
    CMFCPropertyGridProperty::SetValue(COleVariant(dRadians));
}

CString CMFCPropertyGridAngleProperty::FormatProperty()
{
    return FormatAngle(GetAngle(), m_nAngleType, ANGLE_FORMAT_PREFERENCE);
}

BOOL CMFCPropertyGridAngleProperty::TextToVar(const CString& strText)
{
    double radians = 0.0;
    const int result = ReadAngleText(strText, m_nAngleType, radians);
    // Any result other than a clean read refuses the text. The item's description then starts with
    // the quoted text, "was refused." and the reason, as the tests check.
    if (result != ANGLE_TEXT_READ)
    {
        m_Refusal.Refused(*this, strText, DescribeAngleTextResult(result, m_nAngleType));
        return FALSE;
    }
    m_Refusal.Taken(*this);
    m_varValue = COleVariant(radians);
    return TRUE;
}

CMFCPropertyGridAngleInteger::CMFCPropertyGridAngleInteger(const CString& strName, int nDegrees,
                                                           LPCTSTR lpszDescr, DWORD_PTR dwData)
    : CMFCPropertyGridProperty(strName, COleVariant(static_cast<long>(nDegrees)), lpszDescr, dwData)
{
}

void CMFCPropertyGridAngleInteger::SetDegrees(int nDegrees)
{
    SetValue(COleVariant(static_cast<long>(nDegrees)));
}

CString CMFCPropertyGridAngleInteger::FormatProperty()
{
    CString text;
    text.Format("%03d\xB0", GetDegrees());
    return text;
}

BOOL CMFCPropertyGridAngleInteger::TextToVar(const CString& strText)
{
    double radians = 0.0;
    const int result = ReadAngleText(strText, ANGLE_FULL_CIRCLE, radians);
    // A bearing up to a turn beyond is the same bearing (370 is 10); further out it is a slip
    // ("04500" for 045 00), refused as its other bad texts are.
    if (result == ANGLE_TEXT_BEYOND_LIMIT && !IsBearingWithinATurn(radians))
    {
        m_Refusal.Refused(*this, strText, kBearingBeyondATurn);
        return FALSE;
    }
    if (result != ANGLE_TEXT_READ && result != ANGLE_TEXT_BEYOND_LIMIT)
    {
        m_Refusal.Refused(*this, strText, DescribeAngleTextResult(result, ANGLE_FULL_CIRCLE));
        return FALSE;
    }
    m_Refusal.Taken(*this);
    // fmod keeps the sign, so the modulo step below still has to lift negative values. "-90" gives
    // -90, then (-90 % 360 + 360) % 360 = 270. "359.6" rounds to 360 and folds to 0. "370" is
    // folded by fmod to 10.
    const long degrees = std::lround(std::fmod(radians, kFullTurn) * ANGLE_RAD_TO_DEG);
    m_varValue = COleVariant(((degrees % 360) + 360) % 360);
    return TRUE;
}
