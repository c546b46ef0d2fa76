/*
 * Shows a Win32-style menu handle as a Qt menu bar inside a frame window. A window class
 * registered at static start-up creates the QMenuBar. CreateEx makes the bar's window of that
 * class, takes the parent's menu and calls Rebuild, which turns each top-level item into a bar
 * menu or a bar action. Popups are not filled up front: Populate rebuilds each one every time it
 * opens, after the frame's update pass, so enable and check states are those of that moment.
 * Chosen commands are posted to the owning frame as WM_COMMAND.
 */
#include "platform/ui/MenuBar.h"

#include "platform/ui/FrameWnd.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

IMPLEMENT_DYNCREATE(CMFCMenuBar, CMFCToolBar)

BOOL CMFCPopupMenu::m_bForceMenuFocus = TRUE;

namespace
{
constexpr const char* kMenuBarClass = "AfxMenuBar";

// Registers the bar's window class when this static object is built at start-up, so CreateEx can
// name kMenuBarClass. setNativeMenuBar(false) keeps the bar inside the window, and the message
// callback returns FALSE for every message.
struct MenuBarClassRegistrar
{
    MenuBarClassRegistrar()
    {
        AfxRegisterControlClass(
            kMenuBarClass,
            [](HWND, const CREATESTRUCT&, QWidget* parent) -> QWidget* {
                auto* bar = new QMenuBar(parent);
                bar->setNativeMenuBar(false);
                return bar;
            },
            [](CWnd*, UINT, WPARAM, LPARAM, LRESULT*) -> BOOL { return FALSE; });
    }
} g_menuBarClass;

// Finds the frame that commands go to: the bar's owner if that is a frame, else the bar's
// top-level frame, and null when the handle no longer maps to a window. Callers keep the HWND and
// resolve it again at each use.
CFrameWnd* FrameOfBar(HWND hBar)
{
    CWnd* bar = CWnd::FromHandle(hBar);
    if (!bar)
        return nullptr;
    if (CWnd* owner = bar->GetOwner(); owner && owner->IsFrameWnd())
        return owner->ToFrameWnd();
    return bar->GetTopLevelFrame();
}

void Populate(QMenu* menu, HMENU hMenu, HWND hBar);

// Every item of the popup, as its menu holds it after the frame's update pass.
void Populate(QMenu* menu, HMENU hMenu, HWND hBar)
{
    // Cleared first because this runs on every aboutToShow; without it the items would pile up
    // each time the popup opens.
    menu->clear();
    if (!IsMenu(hMenu))
        return;
    CMenu* popup = CMenu::FromHandle(hMenu);
    if (CFrameWnd* frame = FrameOfBar(hBar))
        frame->UpdateMenuPopup(popup);
    const int count = popup->GetMenuItemCount();
    for (int i = 0; i < count; ++i)
    {
        const UINT state = popup->GetMenuState(static_cast<UINT>(i), MF_BYPOSITION);
        CString text;
        popup->GetMenuString(static_cast<UINT>(i), text, MF_BYPOSITION);
        // A submenu's state holds its item count in the high byte, where eight or more items
        // set the separator's bit: the submenu is asked for first.
        CMenu* sub = popup->GetSubMenu(i);
        if (!sub && (state & MF_SEPARATOR))
        {
            menu->addSeparator();
            continue;
        }
        if (sub)
        {
            QMenu* child = menu->addMenu(text.ToQString());
            child->setEnabled(!(state & (MF_GRAYED | MF_DISABLED)));
            const HMENU hSub = sub->GetSafeHmenu();
            // The lambda holds a QPointer, so a child menu deleted by a later clear() of its
            // parent is skipped rather than used.
            QPointer<QMenu> guard(child);
            QObject::connect(child, &QMenu::aboutToShow, [guard, hSub, hBar]() {
                if (guard)
                    Populate(guard, hSub, hBar);
            });
            continue;
        }
        const UINT id = popup->GetMenuItemID(i);
        QAction* action = menu->addAction(text.ToQString());
        action->setEnabled(!(state & (MF_GRAYED | MF_DISABLED)));
        if (state & MF_CHECKED)
        {
            action->setCheckable(true);
            action->setChecked(true);
        }
        // PostMessage queues the command, so it runs after the trigger handler returns; only the
        // low word carries the id, so an id above 65535 is cut to 16 bits.
        QObject::connect(action, &QAction::triggered, [id, hBar]() {
            if (CFrameWnd* frame = FrameOfBar(hBar))
                ::PostMessage(frame->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), 0), 0);
        });
    }
}
} // namespace

CMFCMenuBar::CMFCMenuBar() = default;

CMFCMenuBar::~CMFCMenuBar() = default;

BOOL CMFCMenuBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    // CreateEx ignores this rectangle and makes the window at zero size.
    return CreateEx(pParentWnd, TBSTYLE_FLAT, dwStyle, CRect(1, 1, 1, 1), nID);
}

BOOL CMFCMenuBar::CreateEx(CWnd* pParentWnd, DWORD, DWORD dwStyle, CRect, UINT nID)
{
    // Refuses a missing parent and a second creation on an object that already has a window.
    if (!pParentWnd || GetSafeHwnd())
        return FALSE;
    // The alignment bits are kept only in the pane style; they and the gripper bit are cleared
    // from the window style.
    SetPaneStyle(dwStyle & CBRS_ALIGN_ANY);
    if (!CWnd::CreateEx(0, kMenuBarClass, nullptr, (dwStyle | WS_CHILD) & ~(CBRS_ALIGN_ANY | CBRS_GRIPPER),
                        CRect(0, 0, 0, 0), pParentWnd, nID))
        return FALSE;
    if (CMenu* menu = pParentWnd->GetMenu())
        m_hMenu = menu->GetSafeHmenu();
    Rebuild();
    if (pParentWnd->IsFrameWnd())
        pParentWnd->ToFrameWnd()->AddControlBar(this);
    return TRUE;
}

void CMFCMenuBar::CreateFromMenu(HMENU hMenu, BOOL, BOOL)
{
    m_hMenu = hMenu;
    Rebuild();
}

// Items with a submenu become bar menus that are filled on opening, other items become actions
// directly on the bar, and separators are dropped. Top-level items take no enable or check state.
// Without the QMenuBar that CWnd::CreateEx made, this does nothing.
void CMFCMenuBar::Rebuild()
{
    auto* bar = qobject_cast<QMenuBar*>(GetWidget());
    if (!bar)
        return;
    bar->clear();
    if (!IsMenu(m_hMenu))
        return;
    const HWND self = m_hWnd;
    CMenu* menu = CMenu::FromHandle(m_hMenu);
    const int count = menu->GetMenuItemCount();
    for (int i = 0; i < count; ++i)
    {
        CString text;
        menu->GetMenuString(static_cast<UINT>(i), text, MF_BYPOSITION);
        if (CMenu* sub = menu->GetSubMenu(i))
        {
            QMenu* popup = bar->addMenu(text.ToQString());
            const HMENU hSub = sub->GetSafeHmenu();
            QPointer<QMenu> guard(popup);
            QObject::connect(popup, &QMenu::aboutToShow, [guard, hSub, self]() {
                if (guard)
                    Populate(guard, hSub, self);
            });
            continue;
        }
        if (menu->GetMenuState(static_cast<UINT>(i), MF_BYPOSITION) & MF_SEPARATOR)
            continue;
        const UINT id = menu->GetMenuItemID(i);
        QAction* action = bar->addAction(text.ToQString());
        QObject::connect(action, &QAction::triggered, [id, self]() {
            if (CFrameWnd* frame = FrameOfBar(self))
                ::PostMessage(frame->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), 0), 0);
        });
    }
}

CString CMFCMenuBar::GetMenuTitle(int nIndex) const
{
    CString text;
    if (IsMenu(m_hMenu))
        CMenu::FromHandle(m_hMenu)->GetMenuString(static_cast<UINT>(nIndex), text, MF_BYPOSITION);
    return text;
}

int CMFCMenuBar::GetMenuCount() const
{
    return IsMenu(m_hMenu) ? CMenu::FromHandle(m_hMenu)->GetMenuItemCount() : 0;
}

// Does nothing: Populate reads popup item states each time a popup opens.
void CMFCMenuBar::OnUpdateCmdUI(CFrameWnd*, BOOL) {}
