/*
 * Builds Windows-style dialog boxes on Qt widgets from template tables and moves data between
 * their items and member variables. CreateFromTemplate creates the dialog window and one child per
 * item, converts dialog units to pixels, sets the font and the default button, and then sends
 * WM_INITDIALOG, which reaches OnInitDialog and a first UpdateData(FALSE). DoModal either runs the
 * modal loop or, when ModalHook takes over, drives the dialog with a scripted answer and records
 * the outcome. Key presses pass from PreTranslateMessage to IsDialogMessage, which handles Tab,
 * Enter and Escape. The DDX and DDV routines share a CDataExchange and fail by throwing a
 * CUserException, which UpdateData catches.
 */
#include "platform/ui/Dialog.h"

#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalHook.h"
#include "platform/ui/WndPrivate.h"

#include <QApplication>
#include <QCoreApplication>
#include <QtGlobal>
#include <QDialog>
#include <QPointer>
#include <QTimer>

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

IMPLEMENT_DYNAMIC(CUserException, CException)
IMPLEMENT_DYNAMIC(CDialog, CWnd)
IMPLEMENT_DYNAMIC(CDialogEx, CDialog)

BOOL CUserException::GetErrorMessage(char* buffer, UINT maxLength, UINT* helpContext) const
{
    // The help context is cleared even when the buffer is unusable, so callers that pass one
    // always read 0.
    if (helpContext)
        *helpContext = 0;
    // Testing for a zero length here keeps maxLength - 1 below from wrapping around to UINT_MAX.
    if (!buffer || maxLength == 0)
        return FALSE;
    std::strncpy(buffer, "The value was not accepted.", maxLength - 1);
    // strncpy leaves a truncated copy unterminated, so the last byte is set explicitly; with
    // maxLength 1 the result is an empty string.
    buffer[maxLength - 1] = '\0';
    return TRUE;
}

void AfxThrowUserException()
{
    // The exception is thrown by pointer, so handlers catch CUserException* and must call Delete
    // on it, as UpdateData does.
    throw new CUserException;
}

// ---------------------------------------------------------------------------------------
// Keyboard navigation
// ---------------------------------------------------------------------------------------

namespace
{
// The items of a dialog that Tab stops at, in tab order.
std::vector<CWnd*> TabStops(const CWnd* dialog)
{
    std::vector<CWnd*> stops;
    // Direct children are visited in sibling order, which is the tab order. A child is a stop only
    // if it has WS_TABSTOP, is enabled and has WS_VISIBLE in its own style.
    for (CWnd* w = dialog->GetWindow(GW_CHILD); w; w = w->GetWindow(GW_HWNDNEXT))
    {
        const DWORD style = w->GetStyle();
        if ((style & WS_TABSTOP) && w->IsWindowEnabled() && (style & WS_VISIBLE))
            stops.push_back(w);
    }
    return stops;
}

// The item holding (or containing) the focus.
CWnd* FocusItem(const CWnd* dialog)
{
    // The loop climbs from the focused window through its parents, so focus inside a composite
    // item maps to the dialog's direct child. It stops at the first window without WS_CHILD, so
    // focus in another top-level window yields nullptr.
    for (CWnd* f = CWnd::GetFocus(); f; f = f->GetParent())
    {
        if (f->GetParent() == dialog)
            return f;
        if (!(f->GetStyle() & WS_CHILD))
            break;
    }
    return nullptr;
}

void GotoItem(CWnd* dialog, CWnd* item)
{
    if (!item)
        return;
    item->SetFocus();
    const UINT code = static_cast<UINT>(item->SendMessage(WM_GETDLGCODE, 0, 0));
    // Items whose dialog code includes DLGC_HASSETSEL get all of their text selected, as happens
    // when the user tabs into an edit.
    if (code & DLGC_HASSETSEL)
        item->SendMessage(EM_SETSEL, 0, -1);
    (void)dialog;
}

void StepFocus(CWnd* dialog, bool previous)
{
    const std::vector<CWnd*> stops = TabStops(dialog);
    if (stops.empty())
        return;
    // current may be null, or may be an item that is not a tab stop; in both cases found stays
    // false.
    CWnd* current = FocusItem(dialog);
    size_t at = 0;
    bool found = false;
    for (size_t i = 0; i < stops.size(); ++i)
        if (stops[i] == current)
        {
            at = i;
            found = true;
        }
    size_t next;
    // With no current stop, forward goes to the first stop and backward to the last. Example with
    // 3 stops: forward from index 2 wraps to 0, and backward from 0 wraps to 2.
    if (!found)
        next = previous ? stops.size() - 1 : 0;
    else if (previous)
        next = at == 0 ? stops.size() - 1 : at - 1;
    else
        next = at + 1 == stops.size() ? 0 : at + 1;
    GotoItem(dialog, stops[next]);
}

// Sends the command of a button as its click does.
void PressButton(CWnd* dialog, UINT id)
{
    CWnd* button = dialog->GetDlgItem(static_cast<int>(id));
    // A disabled button beeps and sends nothing. A missing button still sends WM_COMMAND with a
    // null control handle, so IDOK and IDCANCEL reach OnOK and OnCancel through the message map
    // even without such a button.
    if (button && !button->IsWindowEnabled())
    {
        MessageBeep(0);
        return;
    }
    dialog->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED),
                        reinterpret_cast<LPARAM>(button ? button->GetSafeHwnd() : nullptr));
}
} // namespace

BOOL IsDialogMessage(HWND hDlg, LPMSG lpMsg)
{
    CWnd* dialog = CWnd::FromHandle(hDlg);
    // Only WM_KEYDOWN is acted on. The other key messages that PreTranslateMessage forwards get
    // FALSE and go on to normal dispatch.
    if (!dialog || !lpMsg || lpMsg->message != WM_KEYDOWN)
        return FALSE;
    CWnd* target = CWnd::FromHandle(lpMsg->hwnd);
    // Keys aimed at windows outside this dialog and its children are left alone.
    if (!target || (target != dialog && !dialog->IsChild(target)))
        return FALSE;
    // Only an item is asked for its dialog code; keys sent to the dialog window itself get code 0.
    const UINT code = target != dialog ? static_cast<UINT>(target->SendMessage(
                                             WM_GETDLGCODE, lpMsg->wParam, reinterpret_cast<LPARAM>(lpMsg)))
                                       : 0;
    // An item that claims all keys receives Tab, Enter and Escape itself.
    if (code & DLGC_WANTALLKEYS)
        return FALSE;
    switch (lpMsg->wParam)
    {
    case VK_TAB:
        // A negative GetKeyState means the key is down. Ctrl+Tab, and Tab in items that want it,
        // are passed through; Shift+Tab steps backward.
        if ((code & DLGC_WANTTAB) || GetKeyState(VK_CONTROL) < 0)
            return FALSE;
        StepFocus(dialog, GetKeyState(VK_SHIFT) < 0);
        return TRUE;
    case VK_RETURN: {
        CWnd* item = FocusItem(dialog);
        // Enter on a focused push button presses that button rather than the default one.
        if (item && item == target && (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)))
        {
            PressButton(dialog, static_cast<UINT>(item->GetDlgCtrlID()));
            return TRUE;
        }
        const LRESULT def = dialog->SendMessage(DM_GETDEFID, 0, 0);
        // DM_GETDEFID carries the id in the low word and DC_HASDEFID in the high word when a
        // default is set; with none, IDOK is pressed. Example: a default id of 1002 gives LOWORD
        // 1002, so button 1002 is pressed.
        PressButton(dialog, HIWORD(def) == DC_HASDEFID ? LOWORD(def) : IDOK);
        return TRUE;
    }
    case VK_ESCAPE:
        // Escape is always consumed and sends IDCANCEL, even when the dialog has no such button.
        PressButton(dialog, IDCANCEL);
        return TRUE;
    default:
        return FALSE;
    }
}

// ---------------------------------------------------------------------------------------
// CDialog
// ---------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_COMMAND(IDOK, &CDialog::OnOK)
ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
ON_MESSAGE(WM_INITDIALOG, &CDialog::HandleInitDialog)
END_MESSAGE_MAP()

CDialog::CDialog() = default;

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd) : m_pParentWnd(pParentWnd), m_nIDTemplate(nIDTemplate)
{
    // The help id starts as the template id.
    m_nIDHelp = nIDTemplate;
}

CDialog::~CDialog()
{
    // Only a window that is still attached is destroyed, so a dialog object outliving its window
    // does nothing here.
    if (GetSafeHwnd())
        DestroyWindow();
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd)
{
    m_nIDTemplate = nIDTemplate;
    // Create keeps a help id already set, for example by the constructor, and fills it only when
    // it is zero. A null parent keeps the parent given earlier.
    if (!m_nIDHelp)
        m_nIDHelp = nIDTemplate;
    if (pParentWnd)
        m_pParentWnd = pParentWnd;
    const DLGTEMPLATE_TABLE* t = AfxFindDialogTemplate(nIDTemplate);
    // An unknown template id returns FALSE without creating anything.
    return t ? CreateFromTemplate(t, m_pParentWnd, false) : FALSE;
}

BOOL CDialog::CreateIndirect(const DLGTEMPLATE_TABLE* pTemplate, CWnd* pParentWnd)
{
    if (!pTemplate)
        return FALSE;
    // Unlike Create, this leaves the help id untouched.
    m_nIDTemplate = pTemplate->id;
    if (pParentWnd)
        m_pParentWnd = pParentWnd;
    return CreateFromTemplate(pTemplate, m_pParentWnd, false);
}

BOOL CDialog::CreateFromTemplate(const DLGTEMPLATE_TABLE* t, CWnd* pParentWnd, bool modal)
{
    // A dialog that already has a window is not created again.
    if (GetSafeHwnd())
        return FALSE;
    m_bModal = modal;
    const char* face = t->fontFace && *t->fontFace ? t->fontFace : "MS Shell Dlg";
    // A template without a face or a positive point size gets the default face at 8 points.
    // CreatePointFont takes tenths of a point, so 8 becomes 80.
    const int points = t->pointSize > 0 ? t->pointSize : 8;
    m_pFont = std::make_unique<CFont>();
    // If the font cannot be made, the items keep their default font, but the base units below
    // still come from the template's face and size.
    if (!m_pFont->CreatePointFont(points * 10, face))
        m_pFont.reset();
    // The base units convert dialog units to pixels for the dialog rectangle, for each item and
    // for MapDialogRect later.
    m_baseUnits = AfxDialogBaseUnits(face, points);

    // WS_VISIBLE is removed so the window stays hidden while its items are built and it is
    // centered; it is shown further down.
    DWORD style = t->style & ~WS_VISIBLE;
    const bool child = (style & WS_CHILD) != 0;
    // Non-child dialogs become popups owned by the given parent or, failing that, the main window.
    // A child dialog with no parent is refused.
    if (!child)
        style |= WS_POPUP;
    CRect rc(t->x, t->y, t->x + t->cx, t->y + t->cy);
    AfxMapDialogRect(&rc, m_baseUnits);
    CWnd* parent = pParentWnd;
    if (!child && !parent)
        parent = AfxGetMainCWnd();
    if (child && !parent)
        return FALSE;
    // Only a child dialog takes the template id as its control id; popups get 0.
    if (!CreateEx(t->exStyle, "#32770", t->caption, style, rc, parent, child ? t->id : 0, nullptr))
        return FALSE;
    // The handle is kept because any message sent below may run handlers that destroy the window.
    // IsWindow(self) is rechecked after each such step, and it also ends the item loop at once.
    const HWND self = GetSafeHwnd();
    if (m_pFont)
        SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_pFont->GetSafeHandle()), FALSE);

    for (int i = 0; i < t->itemCount && IsWindow(self); ++i)
    {
        const DLGITEM_TABLE& item = t->items[i];
        CRect r(item.x, item.y, item.x + item.cx, item.y + item.cy);
        AfxMapDialogRect(&r, m_baseUnits);
        auto* w = new CWnd;
        // The item object is not stored in the dialog; it is marked as owned by the window layer
        // and later reached by its id or handle.
        WndAccess::SetLayerOwned(w);
        DWORD exStyle = item.exStyle;
        DWORD itemStyle = AfxDialogItemStyle(item);
        // Bordered edits, list boxes and the like get the sunken 3-D edge of dialogs.
        if ((itemStyle & WS_BORDER) && (item.kind == DLGI_EDITTEXT || item.kind == DLGI_LISTBOX))
        {
            itemStyle &= ~WS_BORDER;
            exStyle |= WS_EX_CLIENTEDGE;
        }
        // A failed item is deleted by its own PostNcDestroy.
        if (!w->CreateEx(exStyle, AfxDialogItemClass(item), item.text ? item.text : "", itemStyle, r, this,
                         static_cast<UINT>(item.id), nullptr))
            continue;
        // Every item is given the dialog's font handle, which stays valid for as long as the
        // dialog holds m_pFont.
        if (m_pFont)
            w->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_pFont->GetSafeHandle()), FALSE);
        // A default push button item becomes the default id; when there are several, the last one
        // created wins.
        if (item.kind == DLGI_DEFPUSHBUTTON)
            SendMessage(DM_SETDEFID, static_cast<WPARAM>(item.id), 0);
    }
    if (!IsWindow(self))
        return FALSE;

    // Popups are centered when DS_CENTER is set or when the template places them at 0,0.
    if (!child && ((t->style & DS_CENTER) || (t->x == 0 && t->y == 0)))
        CenterWindow();
    CWnd* first = nullptr;
    // The first child with WS_TABSTOP, whatever its enabled or visible state, is passed in
    // WM_INITDIALOG's wParam.
    for (CWnd* w = GetWindow(GW_CHILD); w && !first; w = w->GetWindow(GW_HWNDNEXT))
        if (w->GetStyle() & WS_TABSTOP)
            first = w;
    // The dialog is made application modal only when ModalHook is off; under the hook the flag is
    // left unset.
    if (modal && !child && !ModalHook::IsEnabled())
        if (QWidget* w = GetWidget())
            w->setWindowModality(Qt::ApplicationModal);
    // Modal dialogs are always shown; modeless ones are shown only if the template had WS_VISIBLE.
    if (modal || (t->style & WS_VISIBLE))
        ShowWindow(SW_SHOW);
    if (!IsWindow(self))
        return FALSE;
    // OnInitDialog may bind objects to the items (DDX_Control): keep the handle, not the object.
    const HWND hFirst = first ? first->GetSafeHwnd() : nullptr;
    const LRESULT focusFirst = SendMessage(WM_INITDIALOG, reinterpret_cast<WPARAM>(hFirst), 0);
    if (!IsWindow(self))
        return FALSE;
    // A nonzero WM_INITDIALOG result, such as OnInitDialog returning TRUE, moves focus to the
    // first tab item. This happens only if the dialog is visible and that handle still maps to a
    // window.
    if (focusFirst && IsWindowVisible())
        if (CWnd* firstNow = CWnd::FromHandle(hFirst))
            GotoItem(this, firstNow);
    return TRUE;
}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM)
{
    // OnInitDialog's BOOL becomes the WM_INITDIALOG result that decides the initial focus.
    return OnInitDialog();
}

BOOL CDialog::OnInitDialog()
{
    // Loads every item from its member variable through DoDataExchange, with saving off.
    UpdateData(FALSE);
    return TRUE;
}

namespace
{
// When a modal dialog ends, the window that was active before it (else its owner, else the
// main window) is active again with its focus where it was: a view keeps the keys across the
// dialogs its keys open.
void ActivateAgain(QWidget* before, CWnd* owner)
{
    // The window active before may have been hidden or destroyed meanwhile. QPointer is null once
    // the widget is deleted, and a hidden window falls back to the owner or the main window.
    QWidget* top = before && before->isVisible() ? before : nullptr;
    if (!top)
    {
        CWnd* o = owner ? owner : AfxGetMainCWnd();
        if (o && IsWindow(o->GetSafeHwnd()) && o->GetWidget())
            top = o->GetWidget()->window();
    }
    ActivateTopLevel(top);
}
} // namespace

INT_PTR CDialog::DoModal()
{
    const DLGTEMPLATE_TABLE* t = AfxFindDialogTemplate(m_nIDTemplate);
    // -1 means failure: the template is unknown or a window already exists.
    if (!t || GetSafeHwnd())
        return -1;
    ResetModalState();
    // Captured before the dialog appears, so that window can be activated again after the dialog
    // closes.
    const QPointer<QWidget> activeBefore = QApplication::activeWindow();

    ModalHook::DialogAnswer answer;
    bool found = false;
    // When the hook takes over and has no answer for this dialog, the dialog is never created. It
    // is recorded as unanswered and returns IDCANCEL.
    if (ModalHook::TakeDialogAnswer(this, m_nIDTemplate, &answer, &found))
    {
        MODAL_RECORD record;
        record.kind = MODAL_RECORD::Dialog;
        record.id = m_nIDTemplate;
        record.caption = t->caption ? t->caption : "";
        record.answered = found;
        if (!found)
        {
            record.result = IDCANCEL;
            ModalHook::Record(record);
            return IDCANCEL;
        }
        if (!CreateFromTemplate(t, m_pParentWnd, true))
            return -1;
        const HWND self = GetSafeHwnd();
        if (ContinueModal())
        {
            // The answer runs against the live dialog. It may end the dialog itself, which turns
            // ContinueModal false, return MODALHOOK_RUN_LOOP to let the loop run, or return a code
            // that ends the dialog.
            const INT_PTR code = answer(this);
            if (IsWindow(self) && ContinueModal())
            {
                if (code == MODALHOOK_RUN_LOOP)
                {
                    // The dialog's own loop, as a person would leave it running; a dialog that
                    // never ends itself fails the test instead of hanging it.
                    bool timedOut = false;
                    // A timer of this call's own, gone with it: the dialog's window may outlive
                    // the dialog (destroyed while a message is in flight, it goes later).
                    QTimer timeout;
                    timeout.setSingleShot(true);
                    QObject::connect(&timeout, &QTimer::timeout, [this, &timedOut] {
                        // Only a dialog still running is cancelled and reported, so one that ended
                        // itself just in time is not counted as timed out.
                        if (ContinueModal())
                        {
                            timedOut = true;
                            EndDialog(IDCANCEL);
                        }
                    });
                    timeout.start(ModalHook::LoopTimeout());
                    RunModalLoop();
                    if (timedOut)
                    {
                        CString message;
                        message.Format("The modal loop of dialog %u did not end within %d ms", m_nIDTemplate,
                                       ModalHook::LoopTimeout());
                        ModalHook::ReportFailure(message);
                    }
                }
                else
                    EndDialog(static_cast<int>(code));
            }
        }
        // The result is whatever ended the modal loop, which is IDCANCEL after a timeout.
        record.result = m_nModalResult;
        ModalHook::Record(record);
        if (IsWindow(self))
            DestroyWindow();
        // Clearing m_bModal makes a later EndDialog on this object hide the window rather than end
        // a loop.
        m_bModal = false;
        ActivateAgain(activeBefore, m_pParentWnd);
        return record.result;
    }

    if (!CreateFromTemplate(t, m_pParentWnd, true))
        return -1;
    const HWND self = GetSafeHwnd();
    // Handlers run during creation may already have ended the dialog. The loop is then skipped,
    // and m_nModalResult holds their code.
    if (ContinueModal())
        RunModalLoop();
    const INT_PTR result = m_nModalResult;
    if (IsWindow(self))
        DestroyWindow();
    m_bModal = false;
    ActivateAgain(activeBefore, m_pParentWnd);
    return result;
}

void CDialog::EndDialog(int nResult)
{
    // A modal dialog ends its loop and hides at once, while DoModal destroys the window after the
    // loop returns. A modeless dialog is only hidden.
    if (m_bModal)
    {
        EndModalLoop(nResult);
        if (QWidget* w = GetWidget())
            w->hide();
    }
    else
        ShowWindow(SW_HIDE);
}

void CDialog::OnOK()
{
    // A validation failure leaves the dialog open, with focus on the failing item from
    // CDataExchange::Fail.
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

void CDialog::NextDlgCtrl() const
{
    // Moves focus like Tab, wrapping after the last stop.
    StepFocus(const_cast<CDialog*>(this), false);
}

void CDialog::PrevDlgCtrl() const
{
    StepFocus(const_cast<CDialog*>(this), true);
}

void CDialog::GotoDlgCtrl(CWnd* pWndCtrl)
{
    GotoItem(this, pWndCtrl);
}

void CDialog::SetDefID(UINT nID)
{
    SendMessage(DM_SETDEFID, nID, 0);
}

DWORD CDialog::GetDefID() const
{
    // Returns the raw DM_GETDEFID result, whose high word is DC_HASDEFID when a default is set.
    return static_cast<DWORD>(const_cast<CDialog*>(this)->SendMessage(DM_GETDEFID, 0, 0));
}

void CDialog::MapDialogRect(LPRECT lpRect) const
{
    AfxMapDialogRect(lpRect, m_baseUnits);
}

BOOL CDialog::PreTranslateMessage(MSG* pMsg)
{
    // Messages from WM_KEYDOWN through WM_SYSCHAR are offered to IsDialogMessage; a TRUE result
    // means the key was consumed.
    if (pMsg && pMsg->message >= WM_KEYDOWN && pMsg->message <= WM_SYSCHAR && GetSafeHwnd())
        return IsDialogMessage(GetSafeHwnd(), pMsg);
    return FALSE;
}

// ---------------------------------------------------------------------------------------
// CDialogEx
// ---------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDialogEx, CDialog)
ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

void CDialogEx::SetBackgroundColor(COLORREF color, BOOL bRepaint)
{
    // The old brush is released before the new one is made; OnCtlColor reads this brush.
    m_brBkgr.DeleteObject();
    m_brBkgr.CreateSolidBrush(color);
    if (bRepaint && GetSafeHwnd())
        Invalidate();
}

HBRUSH CDialogEx::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    if (m_brBkgr.GetSafeHandle() && (nCtlColor == CTLCOLOR_DLG || nCtlColor == CTLCOLOR_STATIC))
    {
        // Static items get a transparent text background so the dialog's colour shows behind their
        // text. Other item kinds, and a dialog with no brush, keep the base colours.
        if (nCtlColor == CTLCOLOR_STATIC && pDC)
            pDC->SetBkMode(TRANSPARENT);
        return static_cast<HBRUSH>(m_brBkgr.GetSafeHandle());
    }
    return CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
}

// ---------------------------------------------------------------------------------------
// Data exchange
// ---------------------------------------------------------------------------------------

BOOL CWnd::UpdateData(BOOL bSaveAndValidate)
{
    CDataExchange dx(this, bSaveAndValidate);
    try
    {
        // A CUserException comes from a failure that was already shown to the user, so it is only
        // deleted. Any other CException is reported first. Both cases return FALSE.
        DoDataExchange(&dx);
    }
    catch (CUserException* e)
    {
        e->Delete();
        return FALSE;
    }
    catch (CException* e)
    {
        AfxReportException(e);
        e->Delete();
        return FALSE;
    }
    return TRUE;
}

// The base version has nothing to exchange, so UpdateData returns TRUE.
void CWnd::DoDataExchange(CDataExchange*) {}

CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd)
{
}

HWND CDataExchange::PrepareCtrl(int nIDC)
{
    CWnd* item = m_pDlgWnd ? m_pDlgWnd->GetDlgItem(nIDC) : nullptr;
    // Fail uses the id and the edit flag to focus the failing item and select its text, and
    // DDV_MaxChars uses the id. A DDV call must therefore directly follow the DDX call it checks.
    m_idLastControl = static_cast<UINT>(nIDC);
    m_bEditLastControl = FALSE;
    return item ? item->GetSafeHwnd() : nullptr;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC)
{
    HWND h = PrepareCtrl(nIDC);
    m_bEditLastControl = TRUE;
    return h;
}

void CDataExchange::Fail()
{
    // Focus and selection move only while saving; loading failures just throw.
    if (m_bSaveAndValidate && m_pDlgWnd)
        if (CWnd* item = m_pDlgWnd->GetDlgItem(static_cast<int>(m_idLastControl)))
        {
            item->SetFocus();
            if (m_bEditLastControl)
                item->SendMessage(EM_SETSEL, 0, -1);
        }
    AfxThrowUserException();
}

namespace
{
CString ItemText(CDataExchange* pDX, int nIDC)
{
    CString text;
    // The id is prepared even when the item is missing, and a missing item reads as empty text,
    // which ReadInteger and ReadReal reject.
    if (CWnd* item = CWnd::FromHandle(pDX->PrepareEditCtrl(nIDC)))
        item->GetWindowText(text);
    return text;
}

void SetItemText(CDataExchange* pDX, int nIDC, const CString& text)
{
    if (CWnd* item = CWnd::FromHandle(pDX->PrepareEditCtrl(nIDC)))
        item->SetWindowText(text);
}

// Reads a whole integer in [lo, hi]; anything else fails the exchange.
long long ReadInteger(CDataExchange* pDX, int nIDC, long long lo, long long hi)
{
    CString text = ItemText(pDX, nIDC);
    // Surrounding blanks are trimmed, and all the remaining text must form a base-10 number.
    // Examples: " 42 " gives 42; "42x" stops at 'x' and fails; an empty field fails; "300" fails
    // for BYTE, whose hi is 255.
    text.Trim();
    const char* s = text.GetString();
    char* end = nullptr;
    errno = 0;
    const long long v = std::strtoll(s, &end, 10);
    if (!*s || end == s || *end != '\0' || errno == ERANGE || v < lo || v > hi)
    {
        AfxMessageBox("Please enter an integer.", MB_ICONEXCLAMATION);
        // Fail throws, so the return below is reached only with a valid value.
        pDX->Fail();
    }
    return v;
}

double ReadReal(CDataExchange* pDX, int nIDC, double limit)
{
    CString text = ItemText(pDX, nIDC);
    text.Trim();
    const char* s = text.GetString();
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(s, &end);
    // isfinite rejects text such as "inf" or "nan". The limit rejects values too large for the
    // target; for float, "1e39" fails instead of turning into infinity in the cast.
    if (!*s || end == s || *end != '\0' || errno == ERANGE || !std::isfinite(v) || std::fabs(v) > limit)
    {
        AfxMessageBox("Please enter a number.", MB_ICONEXCLAMATION);
        pDX->Fail();
    }
    return v;
}

template <typename T> void ExchangeInteger(CDataExchange* pDX, int nIDC, T& value, long long lo, long long hi)
{
    if (pDX->m_bSaveAndValidate)
        value = static_cast<T>(ReadInteger(pDX, nIDC, lo, hi));
    else
    {
        CString text;
        text.Format("%lld", static_cast<long long>(value));
        SetItemText(pDX, nIDC, text);
    }
}

void RangeFailure(CDataExchange* pDX, const CString& message)
{
    AfxMessageBox(message, MB_ICONEXCLAMATION);
    pDX->Fail();
}

// The items of a radio group starting at nIDC: up to the next item with WS_GROUP.
std::vector<CWnd*> RadioGroup(CDataExchange* pDX, int nIDC)
{
    std::vector<CWnd*> group;
    CWnd* first = CWnd::FromHandle(pDX->PrepareCtrl(nIDC));
    // The walk starts at nIDC and stops at the next sibling with WS_GROUP. Non-radio items in
    // between are skipped without ending the group, and a missing nIDC gives an empty group.
    for (CWnd* w = first; w; w = w->GetWindow(GW_HWNDNEXT))
    {
        if (w != first && (w->GetStyle() & WS_GROUP))
            break;
        const DWORD type = w->GetStyle() & BS_TYPEMASK;
        if (type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON)
            group.push_back(w);
    }
    return group;
}
} // namespace

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    // An object already bound is left as it is, so repeated UpdateData calls do not subclass
    // again. A failure to bind only logs a warning.
    if (rControl.GetSafeHwnd())
        return;
    HWND h = pDX->PrepareCtrl(nIDC);
    if (!h || !rControl.SubclassWindow(h))
    {
        CString message;
        message.Format("DDX_Control: dialog item %d cannot be bound", nIDC);
        qWarning("%s", message.GetString());
    }
}

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value)
{
    if (pDX->m_bSaveAndValidate)
        value = ItemText(pDX, nIDC);
    else
        SetItemText(pDX, nIDC, value);
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value)
{
    ExchangeInteger(pDX, nIDC, value, INT_MIN, INT_MAX);
}

void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value)
{
    ExchangeInteger(pDX, nIDC, value, 0, UINT_MAX);
}

void DDX_Text(CDataExchange* pDX, int nIDC, long& value)
{
    // The system's long is Windows' 32-bit LONG wherever it is stored.
    ExchangeInteger(pDX, nIDC, value, INT32_MIN, INT32_MAX);
}

void DDX_Text(CDataExchange* pDX, int nIDC, short& value)
{
    ExchangeInteger(pDX, nIDC, value, SHRT_MIN, SHRT_MAX);
}

void DDX_Text(CDataExchange* pDX, int nIDC, BYTE& value)
{
    ExchangeInteger(pDX, nIDC, value, 0, 255);
}

void DDX_Text(CDataExchange* pDX, int nIDC, double& value)
{
    if (pDX->m_bSaveAndValidate)
        value = ReadReal(pDX, nIDC, DBL_MAX);
    else
    {
        static_assert(DBL_DIG == 15, "the format holds DBL_DIG digits");
        // Example: 1.0/3 is shown as 0.333333333333333, while 0.1 is shown as 0.1.
        SetItemText(pDX, nIDC, FormatFigure("%.15g", value));
    }
}

void DDX_Text(CDataExchange* pDX, int nIDC, float& value)
{
    if (pDX->m_bSaveAndValidate)
        value = static_cast<float>(ReadReal(pDX, nIDC, FLT_MAX));
    else
    {
        static_assert(FLT_DIG == 6, "the format holds FLT_DIG digits");
        SetItemText(pDX, nIDC, FormatFigure("%.6g", static_cast<double>(value)));
    }
}

void DDX_Check(CDataExchange* pDX, int nIDC, int& value)
{
    CWnd* item = CWnd::FromHandle(pDX->PrepareCtrl(nIDC));
    if (!item)
        return;
    if (pDX->m_bSaveAndValidate)
        value = static_cast<int>(item->SendMessage(BM_GETCHECK, 0, 0));
    else
        item->SendMessage(BM_SETCHECK, static_cast<WPARAM>(value < 0 || value > 2 ? 0 : value), 0);
}

void DDX_Radio(CDataExchange* pDX, int nIDC, int& value)
{
    const std::vector<CWnd*> group = RadioGroup(pDX, nIDC);
    if (pDX->m_bSaveAndValidate)
    {
        // The value is -1 when no button in the group is checked; if several are checked, the last
        // one's index wins. Loading an out-of-range value unchecks every button.
        value = -1;
        for (size_t i = 0; i < group.size(); ++i)
            if (group[i]->SendMessage(BM_GETCHECK, 0, 0) == BST_CHECKED)
                value = static_cast<int>(i);
        return;
    }
    for (size_t i = 0; i < group.size(); ++i)
        group[i]->SendMessage(BM_SETCHECK, static_cast<int>(i) == value ? BST_CHECKED : BST_UNCHECKED, 0);
}

void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    CWnd* item = CWnd::FromHandle(pDX->PrepareCtrl(nIDC));
    if (!item)
        return;
    if (pDX->m_bSaveAndValidate)
        index = static_cast<int>(item->SendMessage(CB_GETCURSEL, 0, 0));
    else
        item->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value)
{
    CWnd* item = CWnd::FromHandle(pDX->PrepareCtrl(nIDC));
    if (!item)
        return;
    if (pDX->m_bSaveAndValidate)
    {
        // Saving reads the text shown, not the index of the selected entry.
        item->GetWindowText(value);
        return;
    }
    const LRESULT at = item->SendMessage(CB_SELECTSTRING, static_cast<WPARAM>(-1),
                                         reinterpret_cast<LPARAM>(value.GetString()));
    // When no entry is selected by the string, the text is written directly instead.
    if (at == CB_ERR)
        item->SetWindowText(value);
}

void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    CWnd* item = CWnd::FromHandle(pDX->PrepareCtrl(nIDC));
    if (!item)
        return;
    if (pDX->m_bSaveAndValidate)
        index = static_cast<int>(item->SendMessage(LB_GETCURSEL, 0, 0));
    else
        item->SendMessage(LB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void DDX_Slider(CDataExchange* pDX, int nIDC, int& value)
{
    CWnd* item = CWnd::FromHandle(pDX->PrepareCtrl(nIDC));
    if (!item)
        return;
    if (pDX->m_bSaveAndValidate)
        value = static_cast<int>(item->SendMessage(TBM_GETPOS, 0, 0));
    else
        item->SendMessage(TBM_SETPOS, TRUE, value);
}

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal)
{
    // The check runs only when saving, on the value that the preceding DDX call has just stored.
    if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal))
        return;
    CString message;
    message.Format("Please enter an integer between %d and %d.", minVal, maxVal);
    RangeFailure(pDX, message);
}

void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal)
{
    if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal))
        return;
    CString message;
    message.Format("Please enter an integer between %u and %u.", minVal, maxVal);
    RangeFailure(pDX, message);
}

void DDV_MinMaxDouble(CDataExchange* pDX, double const& value, double minVal, double maxVal)
{
    if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal))
        return;
    CString message;
    // DBL_DIG significant digits keep bounds such as 0.1 printed as 0.1 and not with a long tail.
    message.Format("Please enter a number between %.*g and %.*g.", DBL_DIG, minVal, DBL_DIG, maxVal);
    RangeFailure(pDX, message);
}

void DDV_MinMaxFloat(CDataExchange* pDX, float const& value, float minVal, float maxVal)
{
    if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal))
        return;
    CString message;
    message.Format("Please enter a number between %.*g and %.*g.", FLT_DIG, static_cast<double>(minVal),
                   FLT_DIG, static_cast<double>(maxVal));
    RangeFailure(pDX, message);
}

void DDV_MaxChars(CDataExchange* pDX, CString const& value, int nChars)
{
    if (!pDX->m_bSaveAndValidate)
    {
        // While loading, the item prepared by the preceding DDX call is limited to nChars
        // characters, and it is prepared again as an edit.
        if (CWnd* item = CWnd::FromHandle(pDX->PrepareEditCtrl(static_cast<int>(pDX->m_idLastControl))))
            item->SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(nChars), 0);
        return;
    }
    // Example: 11 characters with nChars 10 fail the exchange and show the message.
    if (value.GetLength() <= nChars)
        return;
    CString message;
    message.Format("Enter no more than %d characters.", nChars);
    RangeFailure(pDX, message);
}
