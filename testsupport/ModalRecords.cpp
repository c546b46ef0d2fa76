/*
 * The modal hook's records filtered to message boxes, keeping their order.
 */
#include "testsupport/ModalRecords.h"

#include "platform/ui/ModalHook.h"

std::vector<CString> MessageBoxTexts()
{
    std::vector<CString> texts;
    for (const MODAL_RECORD& r : ModalHook::Shown())
        if (r.kind == MODAL_RECORD::MessageBox)
            texts.push_back(r.text);
    return texts;
}
