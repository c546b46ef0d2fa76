// CWindowMapWatch: a shown top-level window that the X server never mapped is mapped again.
//
// A window manager that starts at the same moment as the program may swallow the request to
// map the program's first window: it takes over the screen after the request went out and
// before it reads its queue, and then never manages the window. Qt believes the window shown,
// the person sees nothing, and nothing in the program would ever show it again. So for a
// while after each show the watch looks at the window as the X server holds it: unmapped, with
// no state given by a window manager (or one that let it go), while Qt has it visible and not
// minimised, means the request was lost, and it is sent again. A second request for a window
// that a slow manager is still taking over costs nothing: the manager already holds it.
//
// With SUITE_START_CHECK set, the program instead ends (status 0) as soon as its main window is
// shown (with SUITE_START_CHECK=any, its first top-level window of any kind, for a program that
// opens with a window waiting for a person), after writing "shown main: <title> (own icon)" (or
// "shown first: ...") to standard output: a check that an installed program finds its libraries
// and data and comes up, without a person to close it. Dialogs that a start shows and closes by
// itself (progress, a splash) come and go on the way.
#include "platform/ui/WndPrivate.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <string>

#if defined(SUITE_HAVE_XCB) && QT_CONFIG(xcb)
#include <xcb/xcb.h>
#define SUITE_MAP_WATCH 1
#endif

namespace
{
#ifdef SUITE_MAP_WATCH
xcb_connection_t* X11Connection()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// Whether the server holds the window unmapped with no manager's hold on it: no WM_STATE, or
// the withdrawn state a manager leaves when it lets a window go.
bool MapRequestLost(xcb_connection_t* c, xcb_window_t id)
{
    xcb_get_window_attributes_reply_t* attributes =
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, id), nullptr);
    if (!attributes)
        return false;
    const bool unmapped = attributes->map_state == XCB_MAP_STATE_UNMAPPED && !attributes->override_redirect;
    std::free(attributes);
    if (!unmapped)
        return false;
    static const char kName[] = "WM_STATE";
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, sizeof kName - 1, kName), nullptr);
    const xcb_atom_t wmState = atom ? atom->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    std::free(atom);
    if (wmState == static_cast<xcb_atom_t>(XCB_ATOM_NONE))
        return true; // no manager has ever given any window a state
    xcb_get_property_reply_t* state =
        xcb_get_property_reply(c, xcb_get_property(c, 0, id, wmState, XCB_ATOM_ANY, 0, 2), nullptr);
    bool held = false;
    if (state && state->type != static_cast<xcb_atom_t>(XCB_ATOM_NONE) && xcb_get_property_value_length(state) >= 4)
    {
        const auto* value = static_cast<const uint32_t*>(xcb_get_property_value(state));
        held = value[0] != 0; // 0: withdrawn
    }
    std::free(state);
    return !held;
}
#endif

// The windows a manager places: not menus, tool tips or windows that bypass it.
bool ManagedTopLevel(const QWidget* w)
{
    if (!w || !w->isWindow())
        return false;
    const Qt::WindowType type = w->windowType();
    if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::Desktop)
        return false;
    return !(w->windowFlags() & Qt::X11BypassWindowManagerHint);
}
} // namespace

class CWindowMapWatch : public QObject
{
public:
    explicit CWindowMapWatch(QObject* parent) : QObject(parent), m_startCheck(std::getenv("SUITE_START_CHECK"))
    {
        m_anyWindow = m_startCheck && std::string(std::getenv("SUITE_START_CHECK")) == "any";
#ifdef SUITE_MAP_WATCH
        m_x11 = QGuiApplication::platformName() == QLatin1String("xcb");
#endif
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Show || !watched->isWidgetType())
            return false;
        auto* w = static_cast<QWidget*>(watched);
        if (!ManagedTopLevel(w))
            return false;
        if (m_startCheck)
        {
            CWnd* main = AfxGetMainCWnd();
            const bool isMain = main && main->GetWidget() == w;
            if (isMain || m_anyWindow)
                ReportShownAndEnd(w, isMain ? "main" : "first");
        }
        else if (m_x11)
            Look(w, 0);
        return false;
    }

private:
    // Looks again after 0.25, 0.5, 1, ... 16 s (32 s in all): a manager starting on a loaded
    // machine takes seconds to read its queue.
    static constexpr int kLooks = 7;

    void Look(QWidget* w, int look)
    {
        QPointer<QWidget> guard(w);
        QTimer::singleShot(250 << look, this, [this, guard, look] {
            if (!guard || !guard->isVisible() || guard->isMinimized())
                return;
            QWindow* window = guard->windowHandle();
            if (!window || window->isExposed())
                return; // shown: whatever manager there is has it
#ifdef SUITE_MAP_WATCH
            if (xcb_connection_t* c = X11Connection())
            {
                const auto id = static_cast<xcb_window_t>(window->winId());
                if (MapRequestLost(c, id))
                {
                    xcb_map_window(c, id);
                    xcb_flush(c);
                }
            }
#endif
            if (look + 1 < kLooks)
                Look(guard, look + 1);
        });
    }

    void ReportShownAndEnd(QWidget* w, const char* kind)
    {
        QPointer<QWidget> guard(w);
        QTimer::singleShot(0, this, [guard, kind] {
            const QByteArray title = guard ? guard->windowTitle().toUtf8() : QByteArray();
            const bool icon = guard && !guard->windowIcon().isNull();
            std::printf("shown %s: %s (%s)\n", kind, title.constData(), icon ? "own icon" : "no icon");
            std::fflush(stdout);
            // The program is in the middle of its start (a modal loop, a frame half built):
            // nothing of it is left to save, and unwinding from here is no test of anything.
            std::_Exit(0);
        });
    }

    const bool m_startCheck;
    bool m_anyWindow = false;
    bool m_x11 = false;
};

void InstallWindowMapWatch()
{
    static QPointer<CWindowMapWatch> watch;
    QCoreApplication* app = QCoreApplication::instance();
    if (watch || !app)
        return;
    watch = new CWindowMapWatch(app);
    app->installEventFilter(watch);
}
