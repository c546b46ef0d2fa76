/*
 * ListChanges counts a list control's model signals and its viewport's paints; all four counters
 * belong to this object, and Clear zeroes them together.
 */
#include "testsupport/ListChanges.h"

#include "platform/ui/ListCtrl.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QEvent>

// When the control's widget is not an item view, or has no model, nothing is connected and every
// count stays zero. The signals go to m_Connections so that they end with it. Paints are counted
// on the viewport, which is where the view draws.
ListChanges::ListChanges(CListCtrl& list) : m_Connections(std::make_unique<QObject>())
{
    auto* view = dynamic_cast<QAbstractItemView*>(list.GetWidget());
    if (view == nullptr || view->model() == nullptr)
        return;
    QAbstractItemModel* model = view->model();
    QObject* receiver = m_Connections.get();
    QObject::connect(model, &QAbstractItemModel::rowsInserted, receiver,
                     [this](const QModelIndex&, int first, int last) { m_RowsInserted += last - first + 1; });
    QObject::connect(model, &QAbstractItemModel::dataChanged, receiver, [this] { ++m_CellChanges; });
    QObject::connect(model, &QAbstractItemModel::modelReset, receiver, [this] { ++m_Resets; });
    view->viewport()->installEventFilter(this);
}

ListChanges::~ListChanges() = default;

void ListChanges::Clear()
{
    m_RowsInserted = m_CellChanges = m_Resets = m_Paints = 0;
}

bool ListChanges::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint)
        ++m_Paints;
    // The filter only counts and never consumes an event.
    return QObject::eventFilter(watched, event);
}
