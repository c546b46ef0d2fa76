/*
 * A modal dialog asks for one number. OnInitDialog shows the prompt and the value rounded to the
 * clamped count of decimals, and OnOK reads the edit box back. InputDouble runs the dialog and
 * returns the parsed text only when OK was pressed on changed text that parsed; in every other
 * case it returns the value it was given. The optional refused flag reports OK pressed on text
 * that would not parse.
 */
#include "outside/input/InputDouble.h"

#include "platform/core/FigureText.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/DialogTemplate.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace
{
const DLGITEM_TABLE kItems[] = {
    {DLGI_LTEXT, IDC_INPUT_PROMPT, "", 7, 9, 120, 8},
    {DLGI_EDITTEXT, IDC_INPUT_VALUE, "", 7, 20, 120, 14, ES_AUTOHSCROLL},
    {DLGI_DEFPUSHBUTTON, IDOK, "OK", 23, 40, 50, 14},
    {DLGI_PUSHBUTTON, IDCANCEL, "Cancel", 77, 40, 50, 14},
};
const DLGTEMPLATE_TABLE kTemplate = {IDD_INPUT_DOUBLE, "", "MS Shell Dlg", 8, 0, 0, 134, 60,
                                     DS_MODALFRAME | DS_SETFONT | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                     0, kItems, AFX_DLGITEM_COUNT(kItems)};
const CDialogTemplateRegistrar g_Register(&kTemplate);

// The whole text as a finite number; false for anything else ("", "12x", "nan").
bool ParseNumber(const CString& text, double& value)
{
    CString trimmed = text;
    trimmed.Trim();
    if (trimmed.IsEmpty())
        return false;
    // Cleared first so that an ERANGE left by an earlier call is not read as this one's; strtod
    // sets it on overflow such as "1e999".
    errno = 0;
    char* end = nullptr;
    const double parsed = std::strtod(trimmed, &end);
    // The end pointer must reach the terminator, so "12x" fails at the 'x'; isfinite refuses "inf"
    // and "nan", which strtod itself accepts.
    if (errno != 0 || !end || *end != '\0' || !std::isfinite(parsed))
        return false;
    value = parsed;
    return true;
}

class CInputDoubleDlg : public CDialog
{
public:
    // A null title or prompt becomes empty text, and decimals are held to 0..15, so -2 gives 0 and
    // 20 gives 15.
    CInputDoubleDlg(const char* title, const char* prompt, double value, int decimals, CWnd* parent)
        : CDialog(IDD_INPUT_DOUBLE, parent), m_Title(title ? title : ""), m_Prompt(prompt ? prompt : ""),
          m_Value(value), m_Decimals(decimals < 0 ? 0 : (decimals > 15 ? 15 : decimals))
    {
    }

    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        SetWindowText(m_Title);
        SetDlgItemText(IDC_INPUT_PROMPT, m_Prompt);
        const CString text = FormatDecimals(m_Value, m_Decimals);
        // Kept so OnOK can tell whether the user changed the text.
        m_Shown = text;
        SetDlgItemText(IDC_INPUT_VALUE, text);
        return TRUE;
    }

    void OnOK() override
    {
        CString text;
        GetDlgItemText(IDC_INPUT_VALUE, text);
        // An untouched text gives back the value itself, not its rounded form.
        if (text != m_Shown)
        {
            // ParseNumber writes m_Value only on success, so a refused text leaves the value
            // passed in, and the dialog still closes with IDOK.
            m_Confirmed = ParseNumber(text, m_Value);
            m_Refused = !m_Confirmed;
        }
        CDialog::OnOK();
    }

    CString m_Title, m_Prompt, m_Shown;
    double m_Value;
    int m_Decimals;
    bool m_Confirmed = false;
    bool m_Refused = false;
};
} // namespace

double InputDouble(const char* title, const char* prompt, double value, int decimals, CWnd* pParent, bool* refused)
{
    CInputDoubleDlg dialog(title, prompt, value, decimals, pParent);
    const bool ok = dialog.DoModal() == IDOK;
    if (refused)
        *refused = ok && dialog.m_Refused;
    return ok && dialog.m_Confirmed ? dialog.m_Value : value;
}
