#include "platform/ui/OleVariant.h"

#include "platform/core/Exception.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

COleVariant::COleVariant(LPCTSTR lpszSrc) : vt(VT_BSTR), bstrVal(lpszSrc ? lpszSrc : "") {}

COleVariant::COleVariant(const CString& strSrc) : vt(VT_BSTR), bstrVal(strSrc) {}

COleVariant::COleVariant(short nSrc, VARTYPE vtSrc)
{
    if (vtSrc == VT_BOOL)
    {
        vt = VT_BOOL;
        // Any non-zero input becomes VARIANT_TRUE, so 5 with VT_BOOL becomes true.
        boolVal = nSrc ? VARIANT_TRUE : VARIANT_FALSE;
    }
    else
    {
        vt = VT_I2;
        iVal = nSrc;
    }
}

COleVariant::COleVariant(long lSrc, VARTYPE vtSrc)
{
    if (vtSrc == VT_BOOL)
    {
        vt = VT_BOOL;
        boolVal = lSrc ? VARIANT_TRUE : VARIANT_FALSE;
    }
    else
    {
        vt = VT_I4;
        lVal = static_cast<int32_t>(lSrc);
        intVal = lVal;
    }
}

COleVariant::COleVariant(double dblSrc) : vt(VT_R8), dblVal(dblSrc) {}

COleVariant::COleVariant(float fltSrc) : vt(VT_R4), fltVal(fltSrc) {}

COleVariant::COleVariant(BYTE nSrc) : vt(VT_UI1), bVal(nSrc) {}

bool COleVariant::operator==(const COleVariant& other) const
{
    // Values with different tags are never equal: a VT_I2 5 and a VT_I4 5 differ. Booleans compare
    // by truth alone, and strings compare case-sensitively.
    if (vt != other.vt)
        return false;
    switch (vt)
    {
    case VT_EMPTY: return true;
    case VT_BOOL: return (boolVal != 0) == (other.boolVal != 0);
    case VT_I2: return iVal == other.iVal;
    case VT_I4: return lVal == other.lVal;
    case VT_INT: return intVal == other.intVal;
    case VT_UINT: return uintVal == other.uintVal;
    case VT_UI1: return bVal == other.bVal;
    case VT_R4: return fltVal == other.fltVal;
    case VT_R8: return dblVal == other.dblVal;
    case VT_BSTR: return std::strcmp(bstrVal, other.bstrVal) == 0;
    default: return false;
    }
}

void COleVariant::Clear()
{
    *this = COleVariant();
}

double COleVariant::ToDouble() const
{
    switch (vt)
    {
    // True converts to -1, following the VARIANT_TRUE convention, not to 1.
    case VT_BOOL: return boolVal ? -1.0 : 0.0;
    case VT_I2: return iVal;
    case VT_I4: return lVal;
    case VT_INT: return intVal;
    case VT_UINT: return uintVal;
    case VT_UI1: return bVal;
    case VT_R4: return fltVal;
    case VT_R8: return dblVal;
    case VT_EMPTY: return 0.0;
    case VT_BSTR:
    {
        CString text = bstrVal;
        text.Trim();
        if (text.IsEmpty())
            AfxThrowInvalidArgException();
        if (text.CompareNoCase("True") == 0)
            return -1.0;
        if (text.CompareNoCase("False") == 0)
            return 0.0;
        char* end = nullptr;
        errno = 0;
        const double value = std::strtod(text, &end);
        // The whole trimmed text must be a finite number: "12abc" stops early, "1e400" overflows
        // with ERANGE, and "inf" is not finite, so each of them throws.
        if (end == nullptr || *end != '\0' || errno == ERANGE || !std::isfinite(value))
            AfxThrowInvalidArgException();
        return value;
    }
    default: AfxThrowInvalidArgException();
    }
}

long COleVariant::ToLong() const
{
    const double value = ToDouble();
    // Rounded as the framework's conversions do; out-of-range values are refused rather
    // than wrapped, so that a typed 3000000000 never becomes a negative count.
    const double rounded = std::nearbyint(value);
    // Example: 3.6 becomes 4, and 2.5 becomes 2 under the default round-to-nearest-even mode.
    if (rounded < -2147483648.0 || rounded > 2147483647.0)
        AfxThrowInvalidArgException();
    return static_cast<long>(rounded);
}

CString COleVariant::ToText(LPCTSTR lpszTrue, LPCTSTR lpszFalse) const
{
    CString text;
    switch (vt)
    {
    case VT_EMPTY: break;
    // Booleans use the caller's true and false texts; an empty variant and unknown tags give an
    // empty text.
    case VT_BOOL: text = boolVal ? lpszTrue : lpszFalse; break;
    case VT_I2: text.Format("%d", static_cast<int>(iVal)); break;
    case VT_I4: text.Format("%d", static_cast<int>(lVal)); break;
    case VT_INT: text.Format("%d", static_cast<int>(intVal)); break;
    case VT_UINT: text.Format("%u", static_cast<unsigned>(uintVal)); break;
    case VT_UI1: text.Format("%u", static_cast<unsigned>(bVal)); break;
    case VT_R4: text = FormatFigure("%g", static_cast<double>(fltVal)); break;
    case VT_R8: text = FormatFigure("%g", dblVal); break;
    case VT_BSTR: text = bstrVal; break;
    default: break;
    }
    return text;
}

void COleVariant::ChangeType(VARTYPE vartype)
{
    // Converting to the current tag returns at once and leaves the value untouched.
    if (vartype == vt)
        return;
    COleVariant result;
    switch (vartype)
    {
    case VT_EMPTY: break;
    case VT_BSTR: result = COleVariant(ToText()); break;
    case VT_BOOL: result = COleVariant(static_cast<short>(ToDouble() != 0.0 ? -1 : 0), VT_BOOL); break;
    case VT_I2:
    {
        const long v = ToLong();
        // Example: the text " 40000 " converts through ToLong to 40000, which is past the 16-bit
        // range, so it throws.
        if (v < -32768 || v > 32767)
            AfxThrowInvalidArgException();
        result = COleVariant(static_cast<short>(v));
        break;
    }
    case VT_I4: result = COleVariant(ToLong()); break;
    case VT_INT:
        result.vt = VT_INT;
        result.intVal = static_cast<int32_t>(ToLong());
        result.lVal = result.intVal;
        break;
    case VT_UINT:
    {
        const long v = ToLong();
        // Negative values throw instead of wrapping to large unsigned numbers.
        if (v < 0)
            AfxThrowInvalidArgException();
        result.vt = VT_UINT;
        result.uintVal = static_cast<uint32_t>(v);
        break;
    }
    case VT_UI1:
    {
        const long v = ToLong();
        if (v < 0 || v > 255)
            AfxThrowInvalidArgException();
        result = COleVariant(static_cast<BYTE>(v));
        break;
    }
    case VT_R4: result = COleVariant(static_cast<float>(ToDouble())); break;
    case VT_R8: result = COleVariant(ToDouble()); break;
    default: AfxThrowInvalidArgException();
    }
    *this = result;
}
