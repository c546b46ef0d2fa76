/*
 * A two-choice item for the pressure unit. Its first choice is read from the saved pressure mode,
 * and each accepted choice is saved at once.
 */
#include "outside/panes/units/PressureModeProperty.h"

#include "foundation/PressureMode.h"
#include "foundation/SaveFailure.h"

namespace
{
const char* const kUnits[] = {"bar", "kg/cm\xB2"};
} // namespace

CMFCPropertyGridPressureModeProperty::CMFCPropertyGridPressureModeProperty(DWORD_PTR dwData, const CString& strName,
                                                                           LPCTSTR lpszDescr)
    : CMFCPropertyGridChoiceProperty(strName, LoadPressureMode(), kUnits, 2, lpszDescr, dwData)
{
}

BOOL CMFCPropertyGridPressureModeProperty::TextToVar(const CString& strText)
{
    const COleVariant before = m_varValue;
    if (!CMFCPropertyGridChoiceProperty::TextToVar(strText))
        return FALSE;
    // If saving fails, the previous choice is put back and the user is told, so the item goes back
    // to the unit shown before the edit.
    if (!SavePressureMode(GetChoice()))
    {
        m_varValue = before;
        TellSaveFailure("Pressure unit settings file", PressureModeFileName(),
                        "The pressure unit is left as it was.");
        return FALSE;
    }
    return TRUE;
}
