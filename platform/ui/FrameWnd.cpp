/*
 * Carries the framework's frame window on a QMainWindow: the registered frame class makes each
 * frame's widget a main window whose central widget is the active view, while RecalcLayout and
 * DockPane place the status bar, menu bar, toolbars and dockable panes in its areas. Keys go
 * through PreTranslateMessage, which leaves a focused text field its own keys before looking in
 * the process-wide accelerator registry; commands route view, frame, then application, and a
 * command whose update handler greys it is dropped. A timer started in OnCreate sends
 * WM_IDLEUPDATECMDUI every 200 ms while the frame is visible. CFrameWndEx adds docking and keeps
 * geometry, dock layout and each pane's visibility in the application profile, restored after
 * LoadFrame and saved when the main frame closes.
 */
#include "platform/ui/FrameWnd.h"

#include "platform/core/WinApp.h"
#include "platform/ui/BasePane.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/DockablePane.h"
#include "platform/ui/Document.h"
#include "platform/ui/MenuBar.h"
#include "platform/ui/Resources.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/ToolBar.h"
#include "platform/ui/View.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QChildEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QDockWidget>
#include <QLayout>
#include <QMainWindow>
#include <QPainter>
#include <QProxyStyle>
#include <QStatusBar>
#include <QStyleOption>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>

#include <algorithm>
#include <map>
#include <mutex>
#include <vector>

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)
IMPLEMENT_DYNCREATE(CFrameWndEx, CFrameWnd)

AFX_DOCK_TYPE CDockingManager::m_dockModeGlobal = DT_STANDARD;

// The rectangle LoadFrame passes to Create.
const CRect CFrameWnd::rectDefault(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0);

namespace
{
// Filled in by PreCreateWindow when no class is given, so every frame gets a QMainWindow.
constexpr const char* kFrameClass = "AfxFrameWnd";
// How often toolbars and other command items are brought up to date while the frame shows.
constexpr int kIdleUpdateMs = 200;

// The tab bars a frame's dock areas make, whether the program tabs its panes or the user drops
// one pane on another, scroll their tabs rather than cut every title to a letter or two: a
// user picks a pane by its title. Qt sets up a new bar before it is first shown, so the bar
// is set when it is polished for showing. A tab bar reads '&' as the mark of a shortcut
// letter, while a pane's title is plain text ("Depth & Altitude"), and Qt puts the title on the
// tab as it is whenever it lays the dock out: the bar's style draws and measures each title
// with its '&' doubled instead.
class PlainTabTitleStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    // Only tab labels get the doubled text; every other element is drawn as given.
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        if (element == CE_TabBarTabLabel)
            if (const auto* tab = qstyleoption_cast<const QStyleOptionTab*>(option))
            {
                QStyleOptionTab plain(*tab);
                plain.text = PlainTitle(tab->text);
                QProxyStyle::drawControl(element, &plain, painter, widget);
                return;
            }
        QProxyStyle::drawControl(element, option, painter, widget);
    }

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override
    {
        QSize whole = QProxyStyle::sizeFromContents(type, option, size, widget);
        // The bar measured the title without the '&' it took for a mark.
        if (type == CT_TabBarTab)
            if (const auto* tab = qstyleoption_cast<const QStyleOptionTab*>(option))
                whole.rwidth() += LoneMarks(tab->text) * tab->fontMetrics.horizontalAdvance(QLatin1Char('&'));
        return whole;
    }

    // `text` with every '&' that is not already doubled doubled.
    static QString PlainTitle(const QString& text)
    {
        // Example: "A&&B & C" becomes "A&&B && C": an existing pair is copied as is, a lone '&' is
        // doubled, also one at the end.
        QString plain;
        plain.reserve(text.size() + 2);
        for (int i = 0; i < text.size(); ++i)
        {
            plain += text[i];
            if (text[i] != QLatin1Char('&'))
                continue;
            if (i + 1 < text.size() && text[i + 1] == QLatin1Char('&'))
                plain += text[++i];
            else
                plain += QLatin1Char('&');
        }
        return plain;
    }

private:
    // How many characters PlainTitle added, which is the count of lone '&'s: "A & B && C" gives 1.
    static int LoneMarks(const QString& text) { return static_cast<int>(PlainTitle(text).size() - text.size()); }
};

class WholeTabTitles : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A tab bar the window polishes is set up once per polish; elision is off so a whole title
        // shows and scroll buttons reach the rest.
        if (event->type() == QEvent::ChildPolished)
            if (auto* tabs = qobject_cast<QTabBar*>(static_cast<QChildEvent*>(event)->child()))
            {
                tabs->setElideMode(Qt::ElideNone);
                tabs->setUsesScrollButtons(true);
                // Checked so repeated polishing does not stack styles; the style is parented to
                // the bar and goes with it.
                if (dynamic_cast<PlainTabTitleStyle*>(tabs->style()) == nullptr)
                {
                    auto* style = new PlainTabTitleStyle;
                    style->setParent(tabs);
                    tabs->setStyle(style);
                }
            }
        return QObject::eventFilter(watched, event);
    }
};

// Frames are Qt main windows that their children (view, bars, panes) draw themselves on.
struct FrameClassRegistrar
{
    FrameClassRegistrar()
    {
        // The first callback makes the frame's widget; the second claims no message.
        AfxRegisterControlClass(
            kFrameClass,
            [](HWND, const CREATESTRUCT&, QWidget* parent) -> QWidget* {
                auto* window = new QMainWindow(parent);
                // Tabbed docks are what AttachToTabWnd and a pane dropped on another rely on.
                window->setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowTabbedDocks);
                // Parented to the window, so the filter goes with it.
                window->installEventFilter(new WholeTabTitles(window));
                return window;
            },
            [](CWnd*, UINT, WPARAM, LPARAM, LRESULT*) -> BOOL { return FALSE; });
    }
} g_frameClass;

// Accelerator tables by resource id, shared by the process and guarded by the mutex for every read
// and write.
struct AcceleratorRegistry
{
    std::mutex lock;
    std::map<UINT, std::vector<ACCEL>> tables;
};

AcceleratorRegistry& Accelerators()
{
    // Never deleted, so lookups stay valid during static destruction.
    static auto* registry = new AcceleratorRegistry;
    return *registry;
}

// The popup holding item nID in `menu` (depth first), or null.
CMenu* FindPopupOf(CMenu* menu, UINT nID)
{
    // Items with a submenu are searched rather than compared by ID; the first popup found depth
    // first wins.
    if (!menu)
        return nullptr;
    const int count = menu->GetMenuItemCount();
    for (int i = 0; i < count; ++i)
    {
        if (CMenu* sub = menu->GetSubMenu(i))
        {
            if (CMenu* found = FindPopupOf(sub, nID))
                return found;
        }
        else if (menu->GetMenuItemID(i) == nID)
            return menu;
    }
    return nullptr;
}
} // namespace

void AfxRegisterAcceleratorTable(UINT nIDResource, const ACCEL* pEntries, int nCount)
{
    AcceleratorRegistry& r = Accelerators();
    std::lock_guard<std::mutex> guard(r.lock);
    // A table registered again under the same id replaces the old one; a negative count gives an
    // empty table.
    r.tables[nIDResource].assign(pEntries, pEntries + std::max(0, nCount));
}

UINT AfxFindAccelerator(UINT nIDResource, const MSG* pMsg)
{
    // Only key-down messages; WM_SYSKEYDOWN counts as Alt held.
    if (!pMsg || (pMsg->message != WM_KEYDOWN && pMsg->message != WM_SYSKEYDOWN))
        return 0;
    // The modifiers must match exactly: a Ctrl+S entry does not fire for Ctrl+Shift+S.
    BYTE mods = 0;
    if (GetKeyState(VK_SHIFT) < 0)
        mods |= FSHIFT;
    if (GetKeyState(VK_CONTROL) < 0)
        mods |= FCONTROL;
    if (pMsg->message == WM_SYSKEYDOWN || GetKeyState(VK_MENU) < 0)
        mods |= FALT;
    AcceleratorRegistry& r = Accelerators();
    std::lock_guard<std::mutex> guard(r.lock);
    const auto it = r.tables.find(nIDResource);
    if (it == r.tables.end())
        return 0;
    for (const ACCEL& a : it->second)
    {
        if (!(a.fVirt & FVIRTKEY))
            continue; // character entries come as WM_CHAR, which a frame's table does not use
        // The first matching entry wins.
        if (a.key == static_cast<WORD>(pMsg->wParam) && (a.fVirt & (FSHIFT | FCONTROL | FALT)) == mods)
            return a.cmd;
    }
    return 0;
}

// ---------------------------------------------------------------------------------------
// CFrameWnd: creation
// ---------------------------------------------------------------------------------------

CFrameWnd::CFrameWnd() = default;

CFrameWnd::~CFrameWnd()
{
    // The timer and status holder are parented to the main window and go with it.
    m_pStatusHolder = nullptr;
    m_pIdleTimer = nullptr;
}

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
ON_WM_CREATE()
ON_WM_CLOSE()
ON_WM_DESTROY()
ON_WM_SETFOCUS()
ON_WM_INITMENUPOPUP()
ON_MESSAGE(WM_IDLEUPDATECMDUI, &CFrameWnd::OnIdleUpdateCmdUIMessage)
ON_COMMAND_EX(ID_VIEW_STATUS_BAR, &CFrameWnd::OnBarCheck)
ON_UPDATE_COMMAND_UI(ID_VIEW_STATUS_BAR, &CFrameWnd::OnUpdateControlBarMenu)
ON_COMMAND_EX(ID_VIEW_TOOLBAR, &CFrameWnd::OnBarCheck)
ON_UPDATE_COMMAND_UI(ID_VIEW_TOOLBAR, &CFrameWnd::OnUpdateControlBarMenu)
ON_COMMAND(ID_APP_EXIT, &CFrameWnd::OnAppExit)
END_MESSAGE_MAP()

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (cs.lpszClass == nullptr)
        cs.lpszClass = kFrameClass;
    return CWnd::PreCreateWindow(cs);
}

BOOL CFrameWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                       CWnd* pParentWnd, LPCTSTR lpszMenuName, DWORD dwExStyle, CCreateContext* pContext)
{
    // The menu name carries a resource id as its pointer value; an existing menu is kept.
    if (lpszMenuName && m_menuDefault.GetSafeHmenu() == nullptr)
        m_menuDefault.LoadMenu(static_cast<UINT>(reinterpret_cast<uintptr_t>(lpszMenuName)));
    if (lpszWindowName && m_strTitle.IsEmpty())
        m_strTitle = lpszWindowName;
    // Only a frame inside another window (a document window) is a child window.
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, pParentWnd ? dwStyle : dwStyle & ~WS_CHILD,
                    rect, pParentWnd, m_nIDChild, pContext);
}

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    // The resource id also names the layout section of CFrameWndEx.
    m_nIDHelp = nIDResource;
    CString strings;
    if (AfxLoadString(nIDResource, strings))
    {
        const int end = strings.Find('\n');
        // The title is the text before the first '\n': "Editor\n\nDoc" gives "Editor".
        m_strTitle = end >= 0 ? strings.Left(end) : strings;
    }
    if (m_menuDefault.GetSafeHmenu() == nullptr)
        m_menuDefault.LoadMenu(nIDResource);
    m_nIDAccel = nIDResource;
    if (!Create(nullptr, m_strTitle, dwDefaultStyle, rectDefault, pParentWnd, nullptr, 0, pContext))
        return FALSE; // the object is gone (PostNcDestroy)
    // Without a context no template sends the initial update, so the frame sends it to every
    // descendant.
    if (pContext == nullptr)
        SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
    return TRUE;
}

int CFrameWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // The create parameters carry the CCreateContext given to Create.
    auto* context = lpCreateStruct ? static_cast<CCreateContext*>(lpCreateStruct->lpCreateParams) : nullptr;
    if (!OnCreateClient(lpCreateStruct, context))
        return -1;
    if (QMainWindow* window = GetMainWindow())
    {
        m_pIdleTimer = new QTimer(window);
        m_pIdleTimer->setInterval(kIdleUpdateMs);
        // The handle, not this, is captured and looked up on each tick, so a tick after the frame
        // is gone sends nothing.
        const HWND self = m_hWnd;
        QObject::connect(m_pIdleTimer, &QTimer::timeout, [self]() {
            if (CWnd* w = CWnd::FromHandle(self); w && w->IsWindowVisible())
                ::SendMessage(self, WM_IDLEUPDATECMDUI, TRUE, 0);
        });
        m_pIdleTimer->start();
    }
    // Places the view OnCreateClient may have made.
    RecalcLayout();
    return 0;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext)
{
    if (pContext && pContext->m_pNewViewClass)
        return CreateView(pContext, AFX_IDW_PANE_FIRST) != nullptr;
    return TRUE;
}

CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID)
{
    if (!pContext || !pContext->m_pNewViewClass)
        return nullptr;
    // An object that is not a window is deleted here, since nothing else holds it.
    CObject* object = pContext->m_pNewViewClass->CreateObject();
    auto* view = DYNAMIC_DOWNCAST(CWnd, object);
    if (!view)
    {
        delete object;
        return nullptr;
    }
    // A failed view deletes itself (PostNcDestroy).
    if (!view->Create(nullptr, nullptr, AFX_WS_DEFAULT_VIEW, CRect(0, 0, 0, 0), this, nID, pContext))
        return nullptr;
    RecalcLayout();
    return view;
}

// Frames live on the heap and delete themselves once their window is gone; nothing may touch the
// object after its window is destroyed.
void CFrameWnd::PostNcDestroy()
{
    delete this;
}

void CFrameWnd::OnDestroy()
{
    // No idle updates run during teardown, and the view pointer is cleared before the children go.
    if (m_pIdleTimer)
        m_pIdleTimer->stop();
    m_pViewActive = nullptr;
    CWnd::OnDestroy();
}

void CFrameWnd::OnSetFocus(CWnd* pOldWnd)
{
    CWnd::OnSetFocus(pOldWnd);
    // Focus given to the frame goes on to the active view.
    if (CView* view = GetActiveView(); view && view->GetSafeHwnd())
        view->SetFocus();
}

void CFrameWnd::OnClose()
{
    // Kept because closing the documents can destroy this frame.
    const HWND self = m_hWnd;
    CDocument* doc = GetActiveDocument();
    CWinApp* app = AfxGetApp();
    if (app && app->m_pMainWnd == this)
    {
        // The main frame takes every document: each modified one is asked about once.
        if (doc && !doc->GetDocTemplate() && !doc->SaveModified())
            return;
        if (!app->SaveAllModified())
            return;
        // Their frames (this one too) go with them.
        app->CloseAllDocuments(FALSE);
        // If closing the documents destroyed this frame, the object is gone and must not be
        // touched.
        if (CWnd::FromHandle(self) != this)
            return;
    }
    else if (doc && !doc->CanCloseFrame(this))
        return;
    DestroyWindow();
}

void CFrameWnd::OnAppExit()
{
    // Closing the main frame runs its save prompts; without one this frame closes.
    CWnd* main = AfxGetMainCWnd();
    (main ? main : this)->SendMessage(WM_CLOSE);
}

// ---------------------------------------------------------------------------------------
// Views, documents and title
// ---------------------------------------------------------------------------------------

CView* CFrameWnd::GetActiveView() const
{
    return m_pViewActive;
}

// The old view is told first with FALSE, then the new one with TRUE; setting the same view again
// does nothing.
void CFrameWnd::SetActiveView(CView* pViewNew, BOOL bNotify)
{
    CView* old = m_pViewActive;
    if (old == pViewNew)
        return;
    m_pViewActive = pViewNew;
    if (bNotify)
    {
        if (old)
            old->OnActivateView(FALSE, pViewNew, old);
        if (pViewNew)
            pViewNew->OnActivateView(TRUE, pViewNew, old);
    }
}

CDocument* CFrameWnd::GetActiveDocument()
{
    CView* view = GetActiveView();
    return view ? view->GetDocument() : nullptr;
}

void CFrameWnd::InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible)
{
    CView* view = GetActiveView();
    if (!view)
    {
        // Without an active view the first pane child becomes one, unnotified, so the title and
        // activation below have a view.
        view = DYNAMIC_DOWNCAST(CView, GetDlgItem(AFX_IDW_PANE_FIRST));
        if (view)
            SetActiveView(view, FALSE);
    }
    (void)pDoc;
    if (bMakeVisible)
        SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
    OnUpdateFrameTitle(TRUE);
    if (bMakeVisible)
    {
        ActivateFrame();
        if (view)
            view->OnActivateView(TRUE, view, view);
    }
}

void CFrameWnd::ActivateFrame(int nCmdShow)
{
    // -1 means the frame chooses: the main frame takes the application's show command when
    // positive, any other frame SW_SHOW.
    if (nCmdShow == -1)
    {
        CWinApp* app = AfxGetApp();
        nCmdShow = (app && app->m_pMainWnd == this && app->m_nCmdShow > 0) ? app->m_nCmdShow : SW_SHOW;
        // A frame whose stored placement is maximised (LoadLayoutState) comes up so; a plain
        // show command would make it normal.
        QWidget* w = GetWidget();
        if ((nCmdShow == SW_SHOWNORMAL || nCmdShow == SW_SHOW) && w && w->isHidden() && w->isMaximized())
            nCmdShow = SW_SHOWMAXIMIZED;
    }
    ShowWindow(nCmdShow);
    RecalcLayout();
}

void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    // Only frames with FWS_ADDTOTITLE manage their text.
    if (!(GetStyle() & FWS_ADDTOTITLE))
        return;
    CDocument* doc = bAddToTitle ? GetActiveDocument() : nullptr;
    UpdateFrameTitleForDocument(doc ? static_cast<LPCTSTR>(doc->GetTitle()) : nullptr);
}

void CFrameWnd::UpdateFrameTitleForDocument(LPCTSTR lpszDocName)
{
    CString text;
    // Title "Editor" with document "a.txt" gives "Editor - a.txt", or "a.txt - Editor" with
    // FWS_PREFIXTITLE; either part empty leaves the other alone.
    const bool hasDoc = lpszDocName && *lpszDocName;
    // No dangling " - " when either part is empty.
    if (!hasDoc)
        text = m_strTitle;
    else if (m_strTitle.IsEmpty())
        text = lpszDocName;
    else if (GetStyle() & FWS_PREFIXTITLE)
        text.Format("%s - %s", lpszDocName, static_cast<LPCSTR>(m_strTitle));
    else
        text.Format("%s - %s", static_cast<LPCSTR>(m_strTitle), lpszDocName);
    CString now;
    GetWindowText(now);
    // Set only on a change, so an unchanged title sends no WM_SETTEXT.
    if (now != text)
        SetWindowText(text);
}

// ---------------------------------------------------------------------------------------
// Layout and bars
// ---------------------------------------------------------------------------------------

QMainWindow* CFrameWnd::GetMainWindow() const
{
    return qobject_cast<QMainWindow*>(GetWidget());
}

CMenu* CFrameWnd::GetMenu() const
{
    // A frame without its own menu falls back to the one loaded from its resource.
    if (CMenu* own = CWnd::GetMenu())
        return own;
    return m_menuDefault.GetSafeHmenu() ? const_cast<CMenu*>(&m_menuDefault) : nullptr;
}

void CFrameWnd::AddControlBar(CWnd* pBar)
{
    if (!pBar || !pBar->GetSafeHwnd())
        return;
    // Bars are kept as handles without duplicates and looked up each time, so a destroyed bar
    // drops out.
    if (std::find(m_bars.begin(), m_bars.end(), pBar->GetSafeHwnd()) == m_bars.end())
        m_bars.push_back(pBar->GetSafeHwnd());
    RecalcLayout();
}

void CFrameWnd::RemoveControlBar(CWnd* pBar)
{
    // Removal does not lay the frame out again.
    if (pBar)
        m_bars.erase(std::remove(m_bars.begin(), m_bars.end(), pBar->GetSafeHwnd()), m_bars.end());
}

CWnd* CFrameWnd::GetControlBar(UINT nID)
{
    for (HWND h : m_bars)
        if (CWnd* bar = CWnd::FromHandle(h); bar && static_cast<UINT>(bar->GetDlgCtrlID()) == nID)
            return bar;
    return nullptr;
}

void CFrameWnd::SetMessageText(LPCTSTR lpszText)
{
    // Text goes to pane 0, only when the status bar id names a CMFCStatusBar.
    if (auto* bar = dynamic_cast<CMFCStatusBar*>(GetControlBar(AFX_IDW_STATUS_BAR)))
        bar->SetPaneText(0, lpszText ? lpszText : "");
}

void CFrameWnd::RecalcLayout(BOOL)
{
    QMainWindow* window = GetMainWindow();
    if (!window)
        return;
    // The view.
    CWnd* view = m_pViewActive ? static_cast<CWnd*>(m_pViewActive) : GetDlgItem(AFX_IDW_PANE_FIRST);
    if (view && view->GetWidget() && window->centralWidget() != view->GetWidget())
    {
        if (QWidget* old = window->centralWidget())
        {
            // setCentralWidget would delete the old one, which belongs to its own window.
            window->takeCentralWidget();
            // Reparented so the old view stays alive under the window.
            old->setParent(window);
        }
        window->setCentralWidget(view->GetWidget());
    }
    // The bars.
    m_bars.erase(
        std::remove_if(m_bars.begin(), m_bars.end(), [](HWND h) { return CWnd::FromHandle(h) == nullptr; }),
        m_bars.end());
    for (HWND h : m_bars)
    {
        CWnd* bar = CWnd::FromHandle(h);
        QWidget* w = bar->GetWidget();
        if (!w)
            continue;
        if (bar->IsKindOf(RUNTIME_CLASS(CMFCStatusBar)))
        {
            if (!m_pStatusHolder)
            {
                // Made once, without a size grip or margins, so the bar fills it.
                m_pStatusHolder = new QStatusBar(window);
                m_pStatusHolder->setSizeGripEnabled(false);
                m_pStatusHolder->setContentsMargins(0, 0, 0, 0);
                window->setStatusBar(m_pStatusHolder);
            }
            if (w->parentWidget() != m_pStatusHolder)
            {
                // Reparenting changes a widget's visibility, so its hidden state is read first and
                // put back; the holder follows it so a hidden status bar leaves no strip.
                const bool hidden = w->isHidden();
                m_pStatusHolder->addWidget(w, 1);
                w->setHidden(hidden);
                m_pStatusHolder->setHidden(hidden);
            }
        }
        else if (bar->IsKindOf(RUNTIME_CLASS(CMFCMenuBar)))
        {
            // The menu bar becomes the window's menu widget.
            if (window->menuWidget() != w)
                window->setMenuWidget(w);
        }
        else if (auto* tb = qobject_cast<QToolBar*>(w))
        {
            // A toolbar not yet in an area goes to the top, keeping its hidden state for the same
            // reason.
            if (window->toolBarArea(tb) == Qt::NoToolBarArea)
            {
                const bool hidden = tb->isHidden();
                window->addToolBar(Qt::TopToolBarArea, tb);
                tb->setHidden(hidden);
            }
        }
    }
    // Applies the new geometry now rather than on a later pass of the event loop.
    if (QLayout* layout = window->layout())
        layout->activate();
}

void CFrameWnd::ShowControlBar(CWnd* pBar, BOOL bShow, BOOL)
{
    if (!pBar || !pBar->GetWidget())
        return;
    pBar->ShowWindow(bShow ? SW_SHOWNOACTIVATE : SW_HIDE);
    // The holder hides with its bar so no empty strip is left.
    if (m_pStatusHolder && pBar->GetWidget()->parentWidget() == m_pStatusHolder)
        m_pStatusHolder->setVisible(bShow != FALSE);
    RecalcLayout();
}

BOOL CFrameWnd::OnBarCheck(UINT nID)
{
    CWnd* bar = GetControlBar(nID);
    // FALSE when no bar has the command's id, so routing goes on to other handlers.
    if (!bar)
        return FALSE;
    QWidget* w = bar->GetWidget();
    ShowControlBar(bar, w->isHidden() ? TRUE : FALSE, FALSE);
    return TRUE;
}

void CFrameWnd::OnUpdateControlBarMenu(CCmdUI* pCmdUI)
{
    // The menu item is disabled without a bar, else checked while the bar shows.
    CWnd* bar = GetControlBar(pCmdUI->m_nID);
    if (!bar || !bar->GetWidget())
    {
        pCmdUI->Enable(FALSE);
        return;
    }
    pCmdUI->SetCheck(bar->GetWidget()->isHidden() ? 0 : 1);
}

// ---------------------------------------------------------------------------------------
// Commands
// ---------------------------------------------------------------------------------------

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The active view first, then the frame's own map, then the application.
    if (CView* view = GetActiveView(); view && view->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    CWinApp* app = AfxGetApp();
    return app && app->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // A menu item or accelerator whose command is greyed now does nothing, as its item shows.
    if (lParam == 0 && HIWORD(wParam) == CN_COMMAND)
    {
        // Only a handler that explicitly disables blocks the command; one that sets nothing, or
        // only a check, lets it through.
        CCmdUI state;
        state.m_nID = LOWORD(wParam);
        if (OnCmdMsg(state.m_nID, CN_UPDATE_COMMAND_UI, &state, nullptr) && state.m_bEnableChanged &&
            !state.m_bEnabled)
            return TRUE;
    }
    return CWnd::OnCommand(wParam, lParam);
}

void CFrameWnd::UpdateMenuPopup(CMenu* pPopupMenu)
{
    if (!pPopupMenu)
        return;
    const int count = pPopupMenu->GetMenuItemCount();
    for (int i = 0; i < count; ++i)
    {
        const UINT id = pPopupMenu->GetMenuItemID(i);
        if (id == 0 || id == static_cast<UINT>(-1))
            continue; // separators; popups are brought up to date when they open
        // The item is addressed by position in its popup.
        CMenuCmdUI state(pPopupMenu, static_cast<UINT>(i));
        state.m_nID = id;
        // The system's own commands (0xF000 and up) are left as they are.
        state.DoUpdate(this, m_bAutoMenuEnable && id < 0xF000);
    }
}

void CFrameWnd::OnInitMenuPopup(CMenu* pPopupMenu, UINT, BOOL bSysMenu)
{
    // The system menu is left to itself.
    if (!bSysMenu)
        UpdateMenuPopup(pPopupMenu);
}

namespace
{
// A field the user types text into, editable or not (a read-only one still selects and copies).
bool IsTextField(QWidget* w)
{
    if (!w)
        return false;
    if (qobject_cast<QLineEdit*>(w) || qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) ||
        qobject_cast<QAbstractSpinBox*>(w))
        return true;
    auto* combo = qobject_cast<QComboBox*>(w);
    // A combo box counts only when editable, since only then does it hold a text field.
    return combo && combo->isEditable();
}

// Whether the text field that has the keyboard uses the key itself: select all, copy, cut,
// paste, undo, the caret's moves, typing. Such a key is the field's before it is the frame's,
// as on every desktop, or a shortcut of the frame would take what the user meant for the text.
// The field answers Qt's own question for this (a shortcut override); select all is asked of
// it by name, since a line edit leaves that one to its own key handling.
bool FocusedFieldTakesKey(const MSG* pMsg)
{
    if (pMsg->message != WM_KEYDOWN && pMsg->message != WM_SYSKEYDOWN)
        return false;
    QWidget* focus = QApplication::focusWidget();
    if (!IsTextField(focus) || !focus->isEnabled())
        return false;
    // Keys with no Qt equivalent always go to the frame.
    const int key = QtKeyFromVirtualKey(static_cast<UINT>(pMsg->wParam));
    if (!key)
        return false;
    Qt::KeyboardModifiers mods;
    if (GetKeyState(VK_SHIFT) < 0)
        mods |= Qt::ShiftModifier;
    if (GetKeyState(VK_CONTROL) < 0)
        mods |= Qt::ControlModifier;
    if (pMsg->message == WM_SYSKEYDOWN || GetKeyState(VK_MENU) < 0)
        mods |= Qt::AltModifier;
    // Built from the same key state AfxFindAccelerator reads, so both see the same combination.
    QKeyEvent probe(QEvent::ShortcutOverride, key, mods);
    if (probe.matches(QKeySequence::SelectAll))
        return true;
    // Ignored first, so only a field that accepts the override claims the key.
    probe.ignore();
    QCoreApplication::sendEvent(focus, &probe);
    return probe.isAccepted();
}
} // namespace

BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    // A frame without an accelerator table, or a key the focused field takes, goes on to the
    // normal handling.
    if (pMsg && m_nIDAccel != 0 && !FocusedFieldTakesKey(pMsg))
        if (const UINT cmd = AfxFindAccelerator(m_nIDAccel, pMsg))
        {
            // Sent with lParam 0 and code 0, so OnCommand's greyed check applies to accelerators
            // as to menu items.
            SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(cmd), 0), 0);
            return TRUE;
        }
    return CWnd::PreTranslateMessage(pMsg);
}

LRESULT CFrameWnd::OnIdleUpdateCmdUIMessage(WPARAM, LPARAM)
{
    OnIdleUpdateCmdUI();
    return 0;
}

void CFrameWnd::OnIdleUpdateCmdUI()
{
    // Each descendant, bars included, brings its own command items up to date.
    SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
}

BOOL AfxChooseMenuItem(CFrameWnd* pFrame, UINT nID)
{
    // FALSE when the item is in no menu (-1) or is greyed or disabled after its update handlers
    // ran.
    const UINT state = AfxGetMenuItemState(pFrame, nID);
    if (state == static_cast<UINT>(-1) || (state & (MF_GRAYED | MF_DISABLED)))
        return FALSE;
    pFrame->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(nID), 0), 0);
    return TRUE;
}

UINT AfxGetMenuItemState(CFrameWnd* pFrame, UINT nID)
{
    CMenu* popup = pFrame ? FindPopupOf(pFrame->GetMenu(), nID) : nullptr;
    if (!popup)
        return static_cast<UINT>(-1);
    // Updated first so the state reflects the handlers, not the menu's last drawing.
    pFrame->UpdateMenuPopup(popup);
    return popup->GetMenuState(nID, MF_BYCOMMAND);
}

CString AfxGetMenuItemText(CFrameWnd* pFrame, UINT nID)
{
    CString text;
    CMenu* popup = pFrame ? FindPopupOf(pFrame->GetMenu(), nID) : nullptr;
    // Empty when no popup holds the item.
    if (!popup)
        return text;
    pFrame->UpdateMenuPopup(popup);
    popup->GetMenuString(nID, text, MF_BYCOMMAND);
    return text;
}

// ---------------------------------------------------------------------------------------
// CFrameWndEx
// ---------------------------------------------------------------------------------------

CFrameWndEx::CFrameWndEx() = default;

BEGIN_MESSAGE_MAP(CFrameWndEx, CFrameWnd)
ON_WM_CLOSE()
END_MESSAGE_MAP()

BOOL CFrameWndEx::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd,
                            CCreateContext* pContext)
{
    if (!CFrameWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext))
        return FALSE;
    // Restored once the frame window exists, so docks already made are placed by the stored
    // layout.
    LoadLayoutState();
    return TRUE;
}

BOOL CFrameWndEx::EnableDocking(DWORD dwDockStyle)
{
    // Only stored; auto-hide is accepted and does nothing.
    m_dwDockStyle = dwDockStyle;
    return TRUE;
}

BOOL CFrameWndEx::EnableAutoHidePanes(DWORD)
{
    return TRUE;
}

void CFrameWndEx::DockPane(CBasePane* pBar, UINT nDockBarID, LPCRECT)
{
    QMainWindow* window = GetMainWindow();
    if (!pBar || !window || !pBar->GetWidget())
        return;
    if (auto* pane = DYNAMIC_DOWNCAST(CDockablePane, pBar))
    {
        QDockWidget* dock = pane->GetDockWidget();
        if (!dock)
            return;
        // The side from the pane's style, unless the id names one: AFX_IDW_DOCKBAR_BOTTOM docks at
        // the bottom whatever the style.
        DWORD side = pane->GetDockSide();
        switch (nDockBarID)
        {
        case AFX_IDW_DOCKBAR_LEFT:
            side = CBRS_ALIGN_LEFT;
            break;
        case AFX_IDW_DOCKBAR_RIGHT:
            side = CBRS_ALIGN_RIGHT;
            break;
        case AFX_IDW_DOCKBAR_TOP:
            side = CBRS_ALIGN_TOP;
            break;
        case AFX_IDW_DOCKBAR_BOTTOM:
            side = CBRS_ALIGN_BOTTOM;
            break;
        default:
            break;
        }
        // Read before and set after, so docking never shows a closed pane.
        const bool hidden = dock->isHidden();
        window->addDockWidget(static_cast<Qt::DockWidgetArea>(DockAreaOfSide(side)), dock);
        dock->setFloating(false);
        dock->setHidden(hidden);
        return;
    }
    // Anything that is not a dockable pane is laid out as a bar.
    AddControlBar(pBar);
}

void CFrameWndEx::ShowPane(CBasePane* pBar, BOOL bShow, BOOL bDelay, BOOL bActivate)
{
    if (pBar)
        pBar->ShowPane(bShow, bDelay, bActivate);
}

void CFrameWndEx::RecalcLayout(BOOL bNotify)
{
    CFrameWnd::RecalcLayout(bNotify);
}

CString CFrameWndEx::GetLayoutSection() const
{
    CString section;
    // One section per frame resource id.
    section.Format("Workspace\\DockingManager-%d", static_cast<int>(m_nIDHelp));
    return section;
}

BOOL CFrameWndEx::SaveLayoutState()
{
    CWinApp* app = AfxGetApp();
    QMainWindow* window = GetMainWindow();
    if (!app || !window)
        return FALSE;
    BOOL ok = TRUE;
    for (QDockWidget* dock : window->findChildren<QDockWidget*>())
        if (auto* pane = DYNAMIC_DOWNCAST(CDockablePane, CWnd::FromWidget(dock->widget())))
            ok = pane->SaveState() && ok;
    QByteArray state = window->saveState();
    ok = app->WriteProfileBinary(GetLayoutSection(), "DockState", reinterpret_cast<LPBYTE>(state.data()),
                                 static_cast<UINT>(state.size())) &&
         ok;
    // The window's own size and place go with its panes.
    QByteArray geometry = window->saveGeometry();
    // The window's place and size are kept apart from the dock layout.
    ok = app->WriteProfileBinary(GetLayoutSection(), "WindowPlacement", reinterpret_cast<LPBYTE>(geometry.data()),
                                 static_cast<UINT>(geometry.size())) &&
         ok;
    return ok;
}

BOOL CFrameWndEx::LoadLayoutState()
{
    CWinApp* app = AfxGetApp();
    QMainWindow* window = GetMainWindow();
    if (!app || !window)
        return FALSE;
    LPBYTE data = nullptr;
    UINT bytes = 0;
    // Geometry is applied first and even when no dock layout is stored.
    if (app->GetProfileBinary(GetLayoutSection(), "WindowPlacement", &data, &bytes))
    {
        window->restoreGeometry(QByteArray(reinterpret_cast<const char*>(data), static_cast<int>(bytes)));
        delete[] data;
        data = nullptr;
    }
    // Without a stored dock layout FALSE is returned, with the geometry already applied.
    if (!app->GetProfileBinary(GetLayoutSection(), "DockState", &data, &bytes))
        return FALSE;
    const bool restored =
        window->restoreState(QByteArray(reinterpret_cast<const char*>(data), static_cast<int>(bytes)));
    delete[] data;
    // Each pane's own record decides whether it shows.
    for (QDockWidget* dock : window->findChildren<QDockWidget*>())
        if (auto* pane = DYNAMIC_DOWNCAST(CDockablePane, CWnd::FromWidget(dock->widget())))
        {
            const int stored = CDockablePane::GetStoredVisibility(static_cast<UINT>(pane->GetDlgCtrlID()));
            // A stored 0 or 1 overrides what restoreState showed; -1 keeps its result.
            if (stored >= 0)
                pane->ShowPane(stored == 1, FALSE, FALSE);
        }
    RecalcLayout();
    return restored;
}

void CFrameWndEx::OnClose()
{
    CWinApp* app = AfxGetApp();
    // Saved before the documents are asked about, so a close the user then cancels has still saved
    // the layout.
    if (app && app->m_pMainWnd == this)
        SaveLayoutState();
    CFrameWnd::OnClose();
}
