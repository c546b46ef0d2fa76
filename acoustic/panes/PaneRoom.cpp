#include "acoustic/panes/PaneRoom.h"

#include "platform/ui/DockablePane.h"
#include "platform/ui/FrameWnd.h"

#include <QDockWidget>
#include <QLayout>
#include <QList>
#include <QMainWindow>
#include <QVariant>

#include <algorithm>
#include <functional>

namespace
{
const char* const kRoomProperty = "roomForWork";
// Set on a dock once it was given room: later work leaves it what it has while others can yield.
const char* const kGivenProperty = "roomGiven";
constexpr int kDefaultRoom = 260;
// What a pane keeps when others take room: its title bar and a couple of rows.
constexpr int kFloor = 60;

struct Slot
{
    QDockWidget* dock;
    int height;
    int wish;    // > 0 for the panes asked for now
    bool worked; // given room before
};

// The docks of `dock`'s column as they stand, one per place (tabbed docks share a place).
QList<Slot> ColumnOf(QMainWindow& window, const QDockWidget& dock)
{
    QList<Slot> column;
    const Qt::DockWidgetArea area = window.dockWidgetArea(const_cast<QDockWidget*>(&dock));
    for (QDockWidget* other : window.findChildren<QDockWidget*>())
    {
        if (other->isHidden() || other->isFloating() || window.dockWidgetArea(other) != area ||
            other->x() != dock.x() || other->width() != dock.width())
            continue;
        const bool placed = std::any_of(column.begin(), column.end(),
                                        [other](const Slot& s) { return s.dock->y() == other->y(); });
        if (!placed)
            column.append({other, other->height(), 0, other->property(kGivenProperty).toBool()});
    }
    return column;
}

// Takes `need` pixels from the slots chosen by `from`, in proportion to what each has above the
// floor; what could not be taken.
int TakeRoom(QList<Slot>& column, int need, const std::function<bool(const Slot&)>& from)
{
    int spare = 0;
    for (const Slot& s : column)
        if (from(s))
            spare += std::max(0, s.height - kFloor);
    if (spare <= 0 || need <= 0)
        return std::max(need, 0);
    const int taken = std::min(need, spare);
    int left = taken;
    for (Slot& s : column)
        if (from(s) && left > 0)
        {
            const int own = std::max(0, s.height - kFloor);
            const int cut = std::min({left, own, static_cast<int>(static_cast<long long>(taken) * own / spare + 1)});
            s.height -= cut;
            left -= cut;
        }
    return need - (taken - left);
}

// What the pane asks for: its own wish, else room for a grid of about a dozen rows.
int GetRoomForWork(const CDockablePane& pane)
{
    const QDockWidget* dock = pane.GetDockWidget();
    const QVariant room = dock ? dock->property(kRoomProperty) : QVariant();
    return room.isValid() ? room.toInt() : kDefaultRoom;
}
} // namespace

void SetRoomForWork(CDockablePane& pane, int height)
{
    if (QDockWidget* dock = pane.GetDockWidget())
        dock->setProperty(kRoomProperty, height);
}

void GiveRoomForWork(std::initializer_list<CDockablePane*> panes)
{
    QMainWindow* window = nullptr;
    QList<CDockablePane*> asked;
    for (CDockablePane* pane : panes)
    {
        QDockWidget* dock = pane ? pane->GetDockWidget() : nullptr;
        CFrameWnd* frame = dock ? pane->GetTopLevelFrame() : nullptr;
        QMainWindow* own = frame ? frame->GetMainWindow() : nullptr;
        if (!own || dock->isFloating() || dock->isHidden() || (window && own != window))
            continue;
        window = own;
        asked.append(pane);
    }
    if (!window)
        return;
    // Panes just shown join their column at the layout's next pass; sizes asked before it would
    // be shared out again among them.
    window->layout()->activate();
    QList<Slot> column = ColumnOf(*window, *asked.front()->GetDockWidget());
    int need = 0;
    for (CDockablePane* pane : asked)
        for (Slot& s : column)
            if (s.dock == pane->GetDockWidget())
            {
                s.wish = std::max(s.height, GetRoomForWork(*pane));
                need += s.wish - s.height;
                s.height = s.wish;
            }
    if (need <= 0)
        return;
    // The room comes first from the panes nobody brought up for work, then from those brought up
    // before, and last from the wishes themselves.
    need = TakeRoom(column, need, [](const Slot& s) { return s.wish == 0 && !s.worked; });
    need = TakeRoom(column, need, [](const Slot& s) { return s.wish == 0 && s.worked; });
    TakeRoom(column, need, [](const Slot& s) { return s.wish > 0; });
    QList<QDockWidget*> docks;
    QList<int> heights;
    for (const Slot& s : column)
    {
        docks.append(s.dock);
        heights.append(s.height);
        if (s.wish > 0)
            s.dock->setProperty(kGivenProperty, true);
    }
    window->resizeDocks(docks, heights, Qt::Vertical);
}
