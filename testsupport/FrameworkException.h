// The framework's exceptions are thrown as pointers and belong to whoever catches them, who
// frees them with Delete(): a test that provokes one catches and frees it here, so that the
// tests run whole under the leak checker.
#pragma once

#include "platform/core/Exception.h"

// Whether `call` throws a framework exception, of class `kind` (or derived from it) where one
// is named.
template <class Call>
bool ThrowsFrameworkException(Call&& call, CRuntimeClass* kind = nullptr)
{
    try
    {
        call();
    }
    catch (CException* e)
    {
        const bool ofKind = kind == nullptr || e->IsKindOf(kind);
        e->Delete();
        return ofKind;
    }
    return false;
}
