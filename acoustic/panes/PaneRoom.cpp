#include "acoustic/panes/PaneRoom.h"

#include "platform/ui/DockablePane.h"
#include "platform/ui/FrameWnd.h"

#include <QAbstractItemView>
#include <QDockWidget>
#include <QHeaderView>
#include <QLayout>
#include <QList>
#include <QMainWindow>
#include <QTableView>
#include <QTreeView>
#include <QVariant>

#include <algorithm>
#include <climits>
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

// What the pane of `dock` asks for: its own wish, else room for a grid of about a dozen rows.
int RoomAskedBy(const QDockWidget& dock)
{
    const QVariant room = dock.property(kRoomProperty);
    return room.isValid() ? room.toInt() : kDefaultRoom;
}

// The docks of `panes` that stand docked and shown in one main window (that of the first such),
// in the panes' order, and the column of the first as it stands once the layout has placed
// them: panes just shown join their column at the layout's next pass, and sizes asked before it
// would be shared out again among them. The window, or null without any such dock.
template <class Panes>
QMainWindow* ColumnOfPanes(const Panes& panes, QList<QDockWidget*>& docks, QList<Slot>& column)
{
    QMainWindow* window = nullptr;
    for (CDockablePane* pane : panes)
    {
        QDockWidget* dock = pane ? pane->GetDockWidget() : nullptr;
        CFrameWnd* frame = dock ? pane->GetTopLevelFrame() : nullptr;
        QMainWindow* main = frame ? frame->GetMainWindow() : nullptr;
        if (!main || dock->isFloating() || dock->isHidden() || (window && main != window))
            continue;
        window = main;
        docks.append(dock);
    }
    if (window)
    {
        window->layout()->activate();
        column = ColumnOf(*window, *docks.front());
    }
    return window;
}

// The rows a list shows before it is scrolled, when it holds that many.
constexpr int kListRows = 10;

// How tall `dock` has to be for its grids to show every row and its lists their first rows
// (`first`) or all their rows (`all`): what it has now, plus what each view lacks. A view only
// one pane's layout stretches is unknown here, so spare room is given back only where every view
// has some, and then no more than the least. A pane without a list or grid (a graph) needs what
// it asks for.
struct RoomToShow
{
    int first = 0;
    int all = 0;
};

RoomToShow RoomToShowWhole(const QDockWidget& dock)
{
    int lacking[2] = {0, 0};
    int leastSpare[2] = {INT_MAX, INT_MAX};
    bool views = false;
    for (QAbstractItemView* view : dock.findChildren<QAbstractItemView*>())
    {
        if (!view->isVisible() || view->model() == nullptr)
            continue;
        int content[2] = {0, 0};
        if (auto* table = qobject_cast<QTableView*>(view))
        {
            const int rows = table->model()->rowCount();
            const int step = std::max(1, table->verticalHeader()->defaultSectionSize());
            content[0] = std::min(rows, kListRows) * step;
            content[1] = rows * step;
        }
        else if (auto* tree = qobject_cast<QTreeView*>(view))
        {
            for (QModelIndex row = tree->model()->index(0, 0); row.isValid(); row = tree->indexBelow(row))
                content[0] += tree->visualRect(row).height();
            content[1] = content[0];
        }
        else
            continue;
        views = true;
        for (int k = 0; k < 2; ++k)
        {
            const int lack = content[k] - view->viewport()->height();
            if (lack > 0)
                lacking[k] += lack;
            else
                leastSpare[k] = std::min(leastSpare[k], -lack);
        }
    }
    if (!views)
    {
        const int room = std::max(dock.height(), RoomAskedBy(dock));
        return {room, room};
    }
    int height[2];
    for (int k = 0; k < 2; ++k)
        height[k] = std::max(kFloor, dock.height() + (lacking[k] > 0 ? lacking[k] : -leastSpare[k]));
    return {height[0], height[1]};
}
} // namespace

void SetRoomForWork(CDockablePane& pane, int height)
{
    if (QDockWidget* dock = pane.GetDockWidget())
        dock->setProperty(kRoomProperty, height);
}

void GiveRoomForWork(std::initializer_list<CDockablePane*> panes)
{
    QList<QDockWidget*> asked;
    QList<Slot> column;
    QMainWindow* window = ColumnOfPanes(panes, asked, column);
    if (!window)
        return;
    int need = 0;
    for (QDockWidget* dock : asked)
        for (Slot& s : column)
            if (s.dock == dock)
            {
                s.wish = std::max(s.height, RoomAskedBy(*dock));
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

void FitColumnToWork(const std::vector<CDockablePane*>& own)
{
    QList<QDockWidget*> ownDocks;
    QList<Slot> column;
    QMainWindow* window = ColumnOfPanes(own, ownDocks, column);
    if (!window)
        return;
    std::sort(column.begin(), column.end(), [](const Slot& a, const Slot& b) { return a.dock->y() < b.dock->y(); });
    if (column.size() < 2)
        return;

    struct Want
    {
        int rank = -1; // the place among the own panes (the first the most wanted); -1 for another
        int floor = kFloor; // what the pane keeps whatever the others need
        int whole = 0;      // the height that shows the pane whole, its lists' first rows
        int all = 0;        // the height that shows its lists' every row too
        int ask = 0;        // what another pane gets before the own lists grow
    };
    std::vector<Want> wants(static_cast<size_t>(column.size()));
    int room = 0;
    int floors = 0;
    for (int i = 0; i < column.size(); ++i)
    {
        Want& w = wants[static_cast<size_t>(i)];
        const QDockWidget* dock = column[i].dock;
        room += column[i].height;
        // Tabbed panes share a place: the place is the mode's when one of them is.
        for (int k = 0; k < ownDocks.size() && w.rank < 0; ++k)
            if (ownDocks[k]->y() == dock->y())
                w.rank = k;
        const RoomToShow need = RoomToShowWhole(*dock);
        w.whole = need.first;
        w.all = need.all;
        w.ask = std::min(w.whole, RoomAskedBy(*dock));
        // A pane of another mode, or one without data, keeps its title bar, where the user can
        // still find it and draw it open.
        if (w.rank < 0)
            w.floor = std::min(kFloor, dock->widget() ? dock->height() - dock->widget()->height() : 0);
        w.ask = std::max(w.ask, w.floor);
        floors += w.floor;
    }
    if (room < floors)
        return;
    std::vector<int> heights;
    for (const Want& w : wants)
        heights.push_back(w.floor);
    int left = room - floors;
    // Gives the pane `i` up to `target`, as far as the room left goes.
    const auto grow = [&](size_t i, int target) {
        const int add = std::clamp(target - heights[i], 0, left);
        heights[i] += add;
        left -= add;
    };
    // Each own pane what it asks for (a histogram the user brought up is of use only so tall),
    // then the own panes whole, the most wanted first: a long grid of settings gives way to the
    // lists and results named before it.
    for (int rank = 0; rank < ownDocks.size(); ++rank)
        for (size_t i = 0; i < wants.size(); ++i)
            if (wants[i].rank == rank)
                grow(i, wants[i].ask);
    for (int rank = 0; rank < ownDocks.size(); ++rank)
        for (size_t i = 0; i < wants.size(); ++i)
            if (wants[i].rank == rank)
                grow(i, wants[i].whole);
    // Then more of the own lists' rows, shared evenly; the other panes have what they ask for
    // only from room the mode's work leaves, and the rest lengthens the last own pane.
    std::vector<size_t> lists;
    for (size_t i = 0; i < wants.size(); ++i)
        if (wants[i].rank >= 0 && wants[i].all > heights[i])
            lists.push_back(i);
    for (size_t k = 0; k < lists.size() && left > 0; ++k)
        grow(lists[k], std::min(wants[lists[k]].all, heights[lists[k]] + left / static_cast<int>(lists.size() - k)));
    for (size_t i = 0; i < wants.size(); ++i)
        if (wants[i].rank < 0)
            grow(i, wants[i].ask);
    for (size_t i = wants.size(); i-- > 0 && left > 0;)
        if (wants[i].rank >= 0)
            grow(i, heights[i] + left);
    QList<QDockWidget*> docks;
    QList<int> sizes;
    for (int i = 0; i < column.size(); ++i)
    {
        docks.append(column[i].dock);
        sizes.append(heights[static_cast<size_t>(i)]);
    }
    window->resizeDocks(docks, sizes, Qt::Vertical);
}
