/*
 * Shows a property grid in the MFC manner on a Qt tree widget. CMFCPropertyGridProperty items form
 * a tree held by CMFCPropertyGridCtrl, which copies them into QTreeWidget rows and tags each row
 * with a pointer back to its item. An edit runs from CPropertyDelegate's in-place editor through a
 * queued call to EditProperty, then TextToVar and OnUpdateValue, which sends
 * AFX_WM_PROPERTY_CHANGED to the owner. That owner may rebuild the grid or delete items, so each
 * queued call and button handler checks a guard object owned by the grid and looks the item up
 * again before using it. An item's setters refresh only its own row, while changes to the tree's
 * shape rebuild every row; m_bInRebuild silences the current-row handler while rows are replaced.
 */
#include "platform/ui/PropertyGrid.h"
#include "platform/ui/QtText.h"

#include "platform/core/Exception.h"
#include "platform/core/RegisteredMessage.h"
#include "platform/ui/Colour.h"
#include "platform/ui/Dc.h"
#include "platform/ui/Font.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QScrollBar>
#include <QSpinBox>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

// The message the owner gets at each committed edit, with the control's ID as wParam and the
// changed item as lParam. Registering by name gives every module that asks for the same string the
// same number.
const UINT AFX_WM_PROPERTY_CHANGED = RegisterWindowMessageA("AFX_WM_PROPERTY_CHANGED");

namespace
{
// The role under which both cells of a row hold a raw pointer to their item. Roles from
// Qt::UserRole up are left to applications.
constexpr int kPropRole = Qt::UserRole + 1;

// The item behind a cell. An index without the role yields an empty QVariant, and so a null item.
CMFCPropertyGridProperty* PropOf(const QModelIndex& index)
{
    return static_cast<CMFCPropertyGridProperty*>(index.data(kPropRole).value<void*>());
}

// Tells whether p is still an item of the grid, by a depth-first walk from each top-level item.
// Queued handlers use it to learn whether a pointer captured earlier still names a live item
// before they call through it. It only compares pointers and never dereferences p. The cost grows
// with the number of items.
bool Contains(const std::vector<CMFCPropertyGridProperty*>& props, const CMFCPropertyGridProperty* p,
              const CMFCPropertyGridCtrl* grid)
{
    for (int i = 0; i < grid->GetPropertyCount(); ++i)
    {
        std::vector<CMFCPropertyGridProperty*> stack{grid->GetProperty(i)};
        while (!stack.empty())
        {
            CMFCPropertyGridProperty* q = stack.back();
            stack.pop_back();
            if (q == p)
                return true;
            for (int k = 0; k < q->GetSubItemsCount(); ++k)
                stack.push_back(q->GetSubItem(k));
        }
    }
    (void)props;
    return false;
}

// In-place editors: a drop-down list for items with options (typed text only when the item
// allows editing), a line edit otherwise. The edit is handed to the grid after the editor
// closed, because the owner's change handler may rebuild the whole grid.
class CPropertyDelegate : public QStyledItemDelegate
{
public:
    // grid is the control whose items are edited. guard is watched through QPointer: once it is
    // destroyed, the grid is treated as gone. parent owns the delegate; Create passes the tree.
    CPropertyDelegate(CMFCPropertyGridCtrl* grid, QObject* guard, QObject* parent)
        : QStyledItemDelegate(parent), m_grid(grid), m_guard(guard)
    {
    }

    // Chooses an editor from the item's traits in a fixed order: spin box, then option list, then
    // button box, then line edit. Returning null leaves the cell unedited. That happens for column
    // 0, for groups, for disabled items, for items whose OnEdit refuses, and for items that allow
    // no typing and have none of the other traits.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        CMFCPropertyGridProperty* prop = PropOf(index);
        if (prop == nullptr || index.column() != 1 || prop->IsGroup() || !prop->IsEnabled())
            return nullptr;
        if (!prop->OnEdit(nullptr))
            return nullptr;
        if (prop->IsSpinEnabled())
        {
            auto* spin = new QSpinBox(parent);
            // EnableSpinControl has already put the bounds in order, so this range is never
            // inverted.
            spin->setRange(prop->GetSpinMin(), prop->GetSpinMax());
            // Typing off: the buttons and arrow keys still step the value.
            if (!prop->IsAllowEdit())
                if (auto* text = spin->findChild<QLineEdit*>())
                    text->setReadOnly(true);
            return spin;
        }
        if (prop->GetOptionCount() > 0)
        {
            auto* combo = new QComboBox(parent);
            for (int i = 0; i < prop->GetOptionCount(); ++i)
                combo->addItem(QString::fromLatin1(prop->GetOption(i)));
            combo->setEditable(prop->IsAllowEdit() != FALSE);
            // A choice picked from the list ends the edit there and then: it applies without
            // Enter or a click on another row.
            auto* self = const_cast<CPropertyDelegate*>(this);
            QObject::connect(combo, qOverload<int>(&QComboBox::activated), self, [self, combo](int) {
                // commitData makes the view call setModelData, which queues the edit; closeEditor
                // then lets the view delete the combo box.
                emit self->commitData(combo);
                emit self->closeEditor(combo, QAbstractItemDelegate::NoHint);
            });
            return combo;
        }
        if (prop->HasButton())
            return ButtonEditor(prop, parent);
        if (!prop->IsAllowEdit())
            return nullptr;
        return new QLineEdit(parent);
    }

    // The item decides where its editor goes within its row.
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override
    {
        // Hands the whole row to the item as its rectangle, then places the editor where the
        // item's AdjustInPlaceEditRect says. Only the edit rectangle is used; the spin strip is
        // not.
        CMFCPropertyGridProperty* prop = PropOf(index);
        const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
        if (prop == nullptr || view == nullptr)
        {
            QStyledItemDelegate::updateEditorGeometry(editor, option, index);
            return;
        }
        // The whole row, from the list area's left edge.
        prop->SetRect(CRect(0, option.rect.top(), option.rect.right() + 1, option.rect.bottom() + 1));
        CRect edit, spin;
        prop->AdjustInPlaceEditRect(edit, spin);
        // A name column wider than the row would give a negative width, which is clamped to 0.
        editor->setGeometry(QRect(edit.left, edit.top, std::max(0, edit.Width()), std::max(0, edit.Height())));
    }

    // Cells whose items draw their whole value are painted by the item, through a CDC wrapped
    // around the painter. Every other cell is painted in the default way. save and restore keep
    // the painter as the view handed it over.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        CMFCPropertyGridProperty* prop = PropOf(index);
        if (prop == nullptr || index.column() != 1 || !prop->IsValueDrawnWhole())
        {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        painter->save();
        // This is the row background that ShowItem set, so the item's drawing sits on the row's
        // own colours.
        painter->fillRect(option.rect, index.data(Qt::BackgroundRole).value<QBrush>());
        CDC dc;
        dc.Attach(painter);
        // The cell's text in the grid's own font, as the other rows show theirs.
        CFont font;
        font.CreateFromQFont(option.font);
        CFont* old = dc.SelectObject(&font);
        const QRect r = option.rect;
        prop->OnDrawValue(&dc, CRect(r.left(), r.top(), r.right() + 1, r.bottom() + 1));
        dc.SelectObject(old);
        // Deleted, not detached: the device context over the painter goes with the paint and
        // gives the painter back the state it found.
        dc.DeleteDC();
        painter->restore();
    }

    // A click on a cell its item paints itself goes to the item once the event is over, as
    // the owner's handler may rebuild the grid.
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override
    {
        CMFCPropertyGridProperty* prop = PropOf(index);
        const QEvent::Type type = event->type();
        // A double click counts as a press here, so a fast second click also reaches the item.
        const bool press = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
        if (prop != nullptr && index.column() == 1 && prop->IsValueDrawnWhole() && prop->IsEnabled() &&
            type == QEvent::MouseButtonRelease)
            return true; // no in-place editor opens under a button
        if (prop != nullptr && index.column() == 1 && prop->IsValueDrawnWhole() && prop->IsEnabled() && press)
        {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton)
            {
                // Both the mouse position and option.rect are in viewport coordinates, so the
                // difference is relative to the cell. For example, a click at (250, 48) in a cell
                // whose top-left is (120, 40) reaches the item as (130, 8).
                const QPoint at = mouse->position().toPoint() - option.rect.topLeft();
                CMFCPropertyGridCtrl* grid = m_grid;
                QPointer<QObject> guard = m_guard;
                QMetaObject::invokeMethod(
                    parent(),
                    [grid, guard, prop, at]() {
                        // The check runs when the queue gets to it, not now, because by then the
                        // grid or the item may be gone.
                        if (guard && Contains({}, prop, grid))
                            prop->OnClickValue(WM_LBUTTONDOWN, CPoint(at.x(), at.y()));
                    },
                    Qt::QueuedConnection);
                return true;
            }
        }
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    }

    // Fills the editor from the item's formatted text. The spin box and the combo box are tested
    // before EditOf, because each holds a line edit inside it that EditOf would otherwise find.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        CMFCPropertyGridProperty* prop = PropOf(index);
        const QString text = prop ? ToQ(prop->FormatProperty()) : QString();
        if (auto* spin = qobject_cast<QSpinBox*>(editor))
        {
            // The shown text may carry a unit after the number ("5 s").
            const QString t = text.trimmed();
            // Takes an optional sign and then the leading digits: "5 s" gives 5 and "-12px" gives
            // -12. Text with no leading digit parses as 0.
            int end = (t.startsWith('-') || t.startsWith('+')) ? 1 : 0;
            while (end < t.size() && t[end].isDigit())
                ++end;
            spin->setValue(t.left(end).toInt());
        }
        else if (auto* combo = qobject_cast<QComboBox*>(editor))
        {
            // findText matches exactly and case-sensitively by default. When a fixed list has no
            // match, the combo box keeps its first option selected.
            const int i = combo->findText(text);
            if (i >= 0)
                combo->setCurrentIndex(i);
            else if (combo->isEditable())
                combo->setEditText(text);
        }
        else if (auto* edit = EditOf(editor))
            edit->setText(text);
    }

    // Reads the editor's text and queues EditProperty instead of calling it. EditProperty ends in
    // the owner's handler, which may rebuild the tree and delete this row while the view is still
    // inside its commit.
    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override
    {
        CMFCPropertyGridProperty* prop = PropOf(index);
        QString text;
        if (auto* spin = qobject_cast<QSpinBox*>(editor))
            text = QString::number(spin->value());
        else if (auto* combo = qobject_cast<QComboBox*>(editor))
            text = combo->currentText();
        else if (auto* edit = EditOf(editor))
        {
            // The text of an item that only its button edits is no edit of the user's.
            if (edit->isReadOnly())
                return;
            text = edit->text();
        }
        // Only copies are captured, so the lambda never reaches through the delegate, which may be
        // gone by the time it runs.
        CMFCPropertyGridCtrl* grid = m_grid;
        QPointer<QObject> guard = m_guard;
        QMetaObject::invokeMethod(
            parent(),
            [grid, guard, prop, text]() {
                if (guard && Contains({}, prop, grid))
                    grid->EditProperty(prop, FromQ(text));
            },
            Qt::QueuedConnection);
    }

private:
    // Returns the editor itself when it is a line edit, otherwise the first line edit inside it,
    // such as the one in ButtonEditor's box. Returns null for a null editor.
    static QLineEdit* EditOf(QWidget* editor)
    {
        if (auto* edit = qobject_cast<QLineEdit*>(editor))
            return edit;
        return editor ? editor->findChild<QLineEdit*>() : nullptr;
    }

    // An item with a button: its text (typed only when the item allows editing) and a "..."
    // button that hands the click to the item, which opens its own editor.
    QWidget* ButtonEditor(CMFCPropertyGridProperty* prop, QWidget* parent) const
    {
        auto* box = new QWidget(parent);
        // Filled so that the value painted in the cell does not show through the gaps around the
        // line edit and the button.
        box->setAutoFillBackground(true);
        auto* layout = new QHBoxLayout(box);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        auto* edit = new QLineEdit(box);
        edit->setReadOnly(!prop->IsAllowEdit());
        auto* button = new QToolButton(box);
        button->setText("...");
        layout->addWidget(edit, 1);
        layout->addWidget(button);
        // Focus that the view gives the editor goes to the line edit, so typing lands there.
        box->setFocusProxy(edit);
        CMFCPropertyGridCtrl* grid = m_grid;
        QPointer<QObject> guard = m_guard;
        // With box as the context, the connection ends when the editor is deleted. The guard and
        // Contains checks still cover the grid or the item going while the editor is open.
        QObject::connect(button, &QToolButton::clicked, box, [grid, guard, prop, button]() {
            if (!guard || !Contains({}, prop, grid))
                return;
            // The item gets the centre of the button in screen coordinates, which can serve to
            // place a pop-up of its own.
            const QPoint at = button->mapToGlobal(button->rect().center());
            prop->OnClickButton(CPoint(at.x(), at.y()));
        });
        return box;
    }

    CMFCPropertyGridCtrl* m_grid;
    QPointer<QObject> m_guard;
};

// The description area below the grid: room for the item's name and two lines of its
// description, as the grid's first rows keep the rest. A user may drag it larger or smaller.
class CDescriptionArea : public QLabel
{
public:
    explicit CDescriptionArea(QWidget* parent) : QLabel(parent) {}

    // Three lines, for the name and two lines of description. The splitter gives the description
    // area this height at first.
    QSize sizeHint() const override { return QSize(QLabel::sizeHint().width(), Lines(3)); }
    // One line is as small as a drag can make it, because Create makes the splitter's children
    // non-collapsible.
    QSize minimumSizeHint() const override { return QSize(QLabel::minimumSizeHint().width(), Lines(1)); }

private:
    int Lines(int n) const
    {
        const QMargins m = contentsMargins();
        // For example, with a line spacing of 16, no contents margins and a margin of 2, Lines(3)
        // is 48 + 0 + 4 + 4 = 56 and Lines(1) is 24.
        return n * fontMetrics().lineSpacing() + m.top() + m.bottom() + 2 * margin() + 4;
    }
};

// Keeps the name column as wide as the widest name in view, so that names show whole,
// though never so wide that the values keep less than 45% of the width.
class CNameColumnFitter : public QObject
{
public:
    CNameColumnFitter(QTreeWidget* tree, QObject* parent) : QObject(parent), m_tree(tree) {}

    // The name column's share of the width at most, so that the values keep the rest.
    static constexpr int kNameShare = 55; // per cent

    // Sets the name column to the widest name in view, capped at kNameShare per cent of the
    // viewport. With a viewport of 400 and a widest name of 260, the cap of 220 wins; with a
    // widest name of 150, the width is 150. A viewport not laid out yet (width 0) takes the widest
    // name uncapped.
    void Fit() const
    {
        if (!m_tree)
            return;
        const int widest = WidestName();
        const int room = m_tree->viewport()->width();
        const int width = room > 0 ? std::min(widest, room * kNameShare / 100) : widest;
        // Setting only on a change spares the view a new layout at each resize.
        if (width > 0 && m_tree->columnWidth(0) != width)
            m_tree->setColumnWidth(0, width);
    }

    // The width of the tree at which Fit shows every name whole.
    int WholeNamesWidth() const
    {
        if (!m_tree)
            return 0;
        // Inverts the cap in Fit, rounding up. For example, a widest name of 111 gives (11100 +
        // 54) / 55 = 202, and 202 × 55 / 100 = 111 gives the whole name back in Fit.
        const int viewport = (WidestName() * 100 + kNameShare - 1) / kNameShare;
        const int scrollBar = m_tree->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_tree);
        return viewport + scrollBar + 2 * m_tree->frameWidth();
    }

    // The name column's width that shows the widest name in view whole.
    int WidestName() const
    {
        // Counts every row, collapsed or not, and skips only hidden rows and those whose name
        // spans both columns.
        int widest = 0;
        QTreeWidgetItemIterator it(m_tree);
        for (; *it; ++it)
        {
            QTreeWidgetItem* item = *it;
            // Only rows on show: an item of a hidden group is not.
            bool shown = !item->isHidden();
            for (QTreeWidgetItem* p = item->parent(); p && shown; p = p->parent())
                shown = !p->isHidden();
            if (item->isFirstColumnSpanned() || !shown)
                continue;
            // A decorated root indents top-level rows by one step too. A row one group deep with
            // an indentation of 20 therefore starts 40 pixels in.
            int depth = m_tree->rootIsDecorated() ? 1 : 0;
            for (QTreeWidgetItem* p = item->parent(); p; p = p->parent())
                ++depth;
            // The item's own font where it has one (a bold modified value), else the tree's: an
            // item without a font of its own is drawn in the tree's, not in the application's.
            const QFontMetrics metrics(item->data(0, Qt::FontRole).isValid() ? item->font(0) : m_tree->font());
            // The delegate's own margins around the text, as the view lays a cell out.
            const int margins = 2 * (m_tree->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_tree) + 1);
            widest = std::max(widest, depth * m_tree->indentation() + metrics.horizontalAdvance(item->text(0)) +
                                          margins + 4);
        }
        return widest;
    }

protected:
    // Installed on the tree's viewport: each resize of the viewport fits the column again. The
    // event then goes on untouched.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            Fit();
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<QTreeWidget> m_tree;
};

// Hands a right-button release on the tree to the grid as its own message.
class CRightButtonRelay : public QObject
{
public:
    CRightButtonRelay(CMFCPropertyGridCtrl* grid, QObject* parent) : QObject(parent), m_grid(grid) {}

protected:
    // Only right-button releases are taken. Presses still reach the tree, so a right click can
    // still select the row it is on.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::MouseButtonRelease)
            return false;
        auto* me = static_cast<QMouseEvent*>(event);
        QWidget* box = m_grid->GetWidget();
        if (me->button() != Qt::RightButton || !box || !watched->isWidgetType())
            return false;
        // Maps the point from the watched widget into the grid's own widget, the coordinates a
        // WM_RBUTTONUP of the grid carries.
        const QPoint at = static_cast<QWidget*>(watched)->mapTo(box, me->position().toPoint());
        // Each coordinate is cut to its low 16 bits, packed x low and y high. The release is then
        // eaten so the tree does not act on it.
        m_grid->SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(static_cast<WORD>(at.x()), static_cast<WORD>(at.y())));
        return true;
    }

private:
    CMFCPropertyGridCtrl* m_grid;
};
} // namespace

// ---------------------------------------------------------------------------------------
// CMFCPropertyGridProperty
// ---------------------------------------------------------------------------------------

CMFCPropertyGridProperty::CMFCPropertyGridProperty(const CString& strGroupName, DWORD_PTR dwData, BOOL bIsValueList)
    : m_strName(strGroupName), m_dwData(dwData), m_bGroup(!bIsValueList), m_bIsValueList(bIsValueList != FALSE)
{
}

// Makes a value item. A null description becomes empty, and the last three string arguments are
// not used.
CMFCPropertyGridProperty::CMFCPropertyGridProperty(const CString& strName, const COleVariant& varValue,
                                                   LPCTSTR lpszDescr, DWORD_PTR dwData, LPCTSTR, LPCTSTR, LPCTSTR)
    : m_strName(strName), m_strDescr(lpszDescr ? lpszDescr : ""), m_varValue(varValue), m_varValueOrig(varValue),
      m_dwData(dwData)
{
    // Switches offer their two states, and only those.
    if (varValue.vt == VT_BOOL)
    {
        // These English labels are only the stored fallback. GetOption and FormatProperty show the
        // grid's own labels once the item has a grid.
        m_options = {"True", "False"};
        m_bAllowEdit = false;
    }
}

// Takes the item's row and its place in the grid's top-level list away while the item is still
// whole. Each sub-item is then cut from its parent and deleted, and its own destructor forgets it
// in turn.
CMFCPropertyGridProperty::~CMFCPropertyGridProperty()
{
    if (m_pWndList != nullptr)
        m_pWndList->Forget(this);
    for (CMFCPropertyGridProperty* p : m_subItems)
    {
        p->m_pParent = nullptr;
        delete p;
    }
}

// Takes ownership of pProp; the destructor deletes it. Refuses null, the item itself, an item
// already held, and any parent that is neither a group nor a value list. The whole subtree joins
// the parent's grid, which then rebuilds every row.
BOOL CMFCPropertyGridProperty::AddSubItem(CMFCPropertyGridProperty* pProp)
{
    if (pProp == nullptr || pProp == this || (!m_bGroup && !m_bIsValueList))
        return FALSE;
    if (std::find(m_subItems.begin(), m_subItems.end(), pProp) != m_subItems.end())
        return FALSE;
    pProp->m_pParent = this;
    pProp->SetOwnerList(m_pWndList);
    m_subItems.push_back(pProp);
    if (m_pWndList)
        m_pWndList->Rebuild();
    return TRUE;
}

// The row is forgotten while the grid is still known. Clearing the owner afterwards keeps the
// destructor, when bDelete asks for it, from forgetting the item a second time. The caller's
// pointer is set to null when the item is deleted.
BOOL CMFCPropertyGridProperty::RemoveSubItem(CMFCPropertyGridProperty*& pProp, BOOL bDelete)
{
    auto it = std::find(m_subItems.begin(), m_subItems.end(), pProp);
    if (it == m_subItems.end())
        return FALSE;
    m_subItems.erase(it);
    pProp->m_pParent = nullptr;
    if (m_pWndList)
        m_pWndList->Forget(pProp);
    pProp->SetOwnerList(nullptr);
    if (bDelete)
    {
        delete pProp;
        pProp = nullptr;
    }
    if (m_pWndList)
        m_pWndList->Rebuild();
    return TRUE;
}

CMFCPropertyGridProperty* CMFCPropertyGridProperty::GetSubItem(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetSubItemsCount())
        return nullptr;
    return m_subItems[static_cast<size_t>(nIndex)];
}

// Passes the grid down the whole subtree, so every item below can redraw its row and read the
// grid's settings.
void CMFCPropertyGridProperty::SetOwnerList(CMFCPropertyGridCtrl* pWndList)
{
    m_pWndList = pWndList;
    for (CMFCPropertyGridProperty* p : m_subItems)
        p->SetOwnerList(pWndList);
}

// With bInsertUnique, a case-sensitive duplicate is refused. Without it, duplicates are allowed. A
// null option is added as empty text.
BOOL CMFCPropertyGridProperty::AddOption(LPCTSTR lpszOption, BOOL bInsertUnique)
{
    const CString option(lpszOption ? lpszOption : "");
    if (bInsertUnique)
        for (const CString& o : m_options)
            if (std::strcmp(o, option) == 0)
                return FALSE;
    m_options.push_back(option);
    return TRUE;
}

void CMFCPropertyGridProperty::RemoveAllOptions()
{
    m_options.clear();
}

LPCTSTR CMFCPropertyGridProperty::GetOption(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetOptionCount())
        return nullptr;
    // A switch offers its two states under the labels its grid shows them with.
    if (m_varValue.vt == VT_BOOL && m_pWndList && GetOptionCount() == 2)
        return nIndex == 0 ? m_pWndList->GetBoolTrue() : m_pWndList->GetBoolFalse();
    return m_options[static_cast<size_t>(nIndex)];
}

void CMFCPropertyGridProperty::AllowEdit(BOOL bAllow)
{
    m_bAllowEdit = bAllow != FALSE;
}

// Bounds given in either order are put in order: (10, 0) gives the range 0 to 10.
void CMFCPropertyGridProperty::EnableSpinControl(BOOL bEnable, int nMin, int nMax)
{
    m_bSpin = bEnable != FALSE;
    m_nSpinMin = std::min(nMin, nMax);
    m_nSpinMax = std::max(nMin, nMax);
}

// Always returns TRUE. Only the item's own row is redrawn, not its sub-items' rows.
BOOL CMFCPropertyGridProperty::Enable(BOOL bEnable)
{
    m_bEnabled = bEnable != FALSE;
    Redraw();
    return TRUE;
}

// The second argument is not used. Hiding a group hides its row, and with that row the view hides
// its sub-item rows too.
BOOL CMFCPropertyGridProperty::Show(BOOL bShow, BOOL)
{
    m_bVisible = bShow != FALSE;
    Redraw();
    return TRUE;
}

BOOL CMFCPropertyGridProperty::Expand(BOOL bExpand)
{
    m_bExpanded = bExpand != FALSE;
    Redraw();
    return TRUE;
}

void CMFCPropertyGridProperty::SetName(LPCTSTR lpszName, BOOL)
{
    m_strName = lpszName ? lpszName : "";
    Redraw();
}

void CMFCPropertyGridProperty::SetDescription(const CString& strDescr)
{
    m_strDescr = strDescr;
    Redraw();
}

// An item that holds no value yet (VT_EMPTY) takes any type. Any other item converts the new value
// to its own type, and a value that cannot be converted is dropped without a redraw.
void CMFCPropertyGridProperty::SetValue(const COleVariant& varValue)
{
    // A value keeps its type: a switch stays a switch whatever it is handed.
    if (m_varValue.vt != VT_EMPTY && varValue.vt != m_varValue.vt)
    {
        COleVariant converted = varValue;
        try
        {
            converted.ChangeType(m_varValue.vt);
        }
        catch (CException* e)
        {
            e->Delete();
            return;
        }
        m_varValue = converted;
    }
    else
        m_varValue = varValue;
    Redraw();
}

void CMFCPropertyGridProperty::ResetOriginalValue()
{
    m_varValue = m_varValueOrig;
    Redraw();
}

// Groups show no value text. A switch in a grid shows the grid's labels. Only the types listed are
// turned into text.
CString CMFCPropertyGridProperty::FormatProperty()
{
    if (m_bGroup)
        return CString();
    if (m_varValue.vt == VT_BOOL && m_pWndList)
        return m_varValue.ToText(m_pWndList->GetBoolTrue(), m_pWndList->GetBoolFalse());
    switch (m_varValue.vt)
    {
    case VT_EMPTY: case VT_BOOL: case VT_I2: case VT_I4: case VT_INT: case VT_UINT: case VT_UI1:
    case VT_R4: case VT_R8: case VT_BSTR:
        return m_varValue.ToText();
    default:
        // A value of a kind the grid cannot show as text says so rather than showing nothing.
        return "*** error ***";
    }
}

// Turns edited text into the item's value. It returns FALSE, with the value untouched, when the
// text is not one of the options of a fixed list, or fails the spin rules, or is not a switch
// label, or cannot be converted to the held type.
BOOL CMFCPropertyGridProperty::TextToVar(const CString& strText)
{
    if (m_bGroup)
        return FALSE;
    // Switches are let through this check, because their text may be either the grid's labels or
    // the stored English words.
    if (!m_options.empty() && !m_bAllowEdit && m_varValue.vt != VT_BOOL)
    {
        bool found = false;
        for (const CString& o : m_options)
            found = found || std::strcmp(o, strText) == 0;
        if (!found)
            return FALSE;
    }
    if (m_bSpin)
    {
        CString text = strText;
        text.Trim();
        char* end = nullptr;
        errno = 0;
        const long v = std::strtol(text, &end, 10);
        // The whole trimmed text must be a number within the range. " 12 " passes, while "12 s",
        // "" and anything out of range fail.
        if (text.IsEmpty() || *end != '\0' || errno == ERANGE || v < m_nSpinMin || v > m_nSpinMax)
            return FALSE;
        COleVariant number(static_cast<long>(v));
        if (m_varValue.vt != VT_EMPTY && m_varValue.vt != VT_I4)
            number.ChangeType(m_varValue.vt);
        m_varValue = number;
        return TRUE;
    }
    COleVariant value(strText);
    if (m_varValue.vt == VT_BOOL)
    {
        const LPCTSTR yes = m_pWndList ? m_pWndList->GetBoolTrue() : "True";
        const LPCTSTR no = m_pWndList ? m_pWndList->GetBoolFalse() : "False";
        // Both the grid's labels and the English words are accepted, without regard to case. -1 is
        // the VARIANT form of true.
        if (strText.CompareNoCase(yes) == 0 || strText.CompareNoCase("True") == 0)
            m_varValue = COleVariant(static_cast<short>(-1), VT_BOOL);
        else if (strText.CompareNoCase(no) == 0 || strText.CompareNoCase("False") == 0)
            m_varValue = COleVariant(static_cast<short>(0), VT_BOOL);
        else
            return FALSE;
        return TRUE;
    }
    // Text items and items without a value keep the text itself. Any other item converts the text
    // to its held type.
    if (m_varValue.vt != VT_BSTR && m_varValue.vt != VT_EMPTY)
    {
        try
        {
            value.ChangeType(m_varValue.vt);
        }
        catch (CException* e)
        {
            e->Delete();
            return FALSE;
        }
    }
    m_varValue = value;
    return TRUE;
}

// Applies m_strEditText, set by EditProperty, and tells the owner. On failure the earlier value is
// put back and redrawn, so the row shows the value held again.
BOOL CMFCPropertyGridProperty::OnUpdateValue()
{
    const COleVariant before = m_varValue;
    if (!TextToVar(m_strEditText))
    {
        m_varValue = before;
        Redraw();
        return FALSE;
    }
    Redraw();
    // A commit is the user's word even when it repeats the value held: a value typed over a
    // "Not set" note is often the very default behind it, and only the owner knows it was none.
    if (m_pWndList)
        m_pWndList->OnPropertyChanged(this);
    return TRUE;
}

// Lets only enabled, non-group items open an editor. The delegate and EditProperty both ask this
// first.
BOOL CMFCPropertyGridProperty::OnEdit(LPPOINT)
{
    return !m_bGroup && m_bEnabled;
}

BOOL CMFCPropertyGridProperty::OnEndEdit()
{
    return TRUE;
}

void CMFCPropertyGridProperty::OnDrawValue(CDC*, CRect) {}

void CMFCPropertyGridProperty::OnClickButton(CPoint) {}

// Gives the editor the value part of the row, starting at the name column's width, and gives items
// with a button or a spin a strip at its right. For example, a row from 0 to 300 that is 20 high
// with a name column of 120 gets an edit from 120 to 300 and a strip from 280 to 300.
void CMFCPropertyGridProperty::AdjustInPlaceEditRect(CRect& rectEdit, CRect& rectSpin)
{
    const int nameWidth = m_pWndList ? m_pWndList->GetLeftColumnWidth() : 0;
    rectEdit = m_Rect;
    rectEdit.left = std::min(m_Rect.right, m_Rect.left + nameWidth);
    rectSpin.SetRectEmpty();
    if (HasButton() || IsSpinEnabled())
    {
        // A strip as wide as the row is high, at the right of the value.
        rectSpin = rectEdit;
        rectSpin.left = std::max(rectEdit.left, rectEdit.right - m_Rect.Height());
    }
}

// Items that are not in a grid have no row to redraw.
void CMFCPropertyGridProperty::Redraw()
{
    if (m_pWndList)
        m_pWndList->RefreshItem(this);
}

// ---------------------------------------------------------------------------------------
// CMFCPropertyGridCtrl
// ---------------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CMFCPropertyGridCtrl, CWnd)

CMFCPropertyGridCtrl::CMFCPropertyGridCtrl() = default;

// Clearing the tree while m_bInRebuild is set keeps the current-row handler from running as rows
// go. Resetting the guard ends the connections and queued calls it is the context or guard of. The
// widget pointers are cleared before RemoveAll, so RemoveAll leaves the tree alone.
CMFCPropertyGridCtrl::~CMFCPropertyGridCtrl()
{
    // A tree still alive (Qt deletes it later) must hold no pointers to the items about to go.
    if (m_pTree)
    {
        m_bInRebuild = true;
        m_pTree->clear();
    }
    m_pGuard.reset();
    m_pNameFitter = nullptr;
    m_pTree = nullptr;
    m_pDescription = nullptr;
    RemoveAll();
}

// Builds the widgets (a tree over a description area, split vertically), wires their signals and
// wraps them as this window, then fills the rows. The guard must exist before the delegate and the
// fitter that use it.
BOOL CMFCPropertyGridCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    auto* box = new QWidget();
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The grid takes what the pane gains; the description keeps its few lines.
    auto* split = new QSplitter(Qt::Vertical, box);
    split->setChildrenCollapsible(false);
    m_pTree = new QTreeWidget(split);
    m_pTree->setColumnCount(2);
    m_pTree->setRootIsDecorated(true);
    m_pTree->setUniformRowHeights(true);
    // A click on a row that is already selected also opens its editor, as does the platform's edit
    // key.
    m_pTree->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                             QAbstractItemView::EditKeyPressed);
    m_pGuard = std::make_unique<QObject>();
    m_pTree->setItemDelegate(new CPropertyDelegate(this, m_pGuard.get(), m_pTree));
    m_pTree->header()->setStretchLastSection(true);
    m_pDescription = new CDescriptionArea(split);
    m_pDescription->setWordWrap(true);
    m_pDescription->setAutoFillBackground(true);
    m_pDescription->setMargin(2);
    m_pDescription->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    split->addWidget(m_pTree);
    split->addWidget(m_pDescription);
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 0);
    layout->addWidget(split);
    // The focus given to the grid is the tree's, where the keys move between rows.
    box->setFocusProxy(m_pTree);
    m_pNameFitter = new CNameColumnFitter(m_pTree, m_pGuard.get());
    m_pTree->viewport()->installEventFilter(m_pNameFitter);
    // Once the tree is gone, whoever destroyed it, the grid stops using it and its siblings, and
    // every method that checks these pointers does nothing.
    QObject::connect(m_pTree, &QObject::destroyed, m_pGuard.get(), [this]() {
        m_pTree = nullptr;
        m_pDescription = nullptr;
        m_pNameFitter = nullptr;
    });
    // Keeps m_pSel in step with the current row and shows the row's name, then its description on
    // the next line. Changes made while rows are rebuilt are ignored, so Rebuild can select the
    // row again itself.
    QObject::connect(m_pTree, &QTreeWidget::currentItemChanged, m_pGuard.get(), [this](QTreeWidgetItem* item, QTreeWidgetItem*) {
        if (m_bInRebuild)
            return;
        m_pSel = item ? static_cast<CMFCPropertyGridProperty*>(item->data(0, kPropRole).value<void*>()) : nullptr;
        if (m_pDescription)
            m_pDescription->setText(m_pSel ? ToQ(CString(m_pSel->GetName())) + "\n" + ToQ(m_pSel->GetDescription())
                                           : QString());
    });
    // On failure, the grid is left without widgets, and the methods that check m_pTree do nothing.
    if (!CreateFromWidget(box, 0, nullptr, dwStyle, rect, pParentWnd, nID))
    {
        m_pTree = nullptr;
        m_pDescription = nullptr;
        return FALSE;
    }
    // Right clicks land on the tree's viewport; a grid with a menu of its own hears of them
    // as its WM_RBUTTONUP. The other buttons stay the tree's, for its in-place editors.
    m_pTree->viewport()->installEventFilter(new CRightButtonRelay(this, m_pGuard.get()));
    Rebuild();
    return TRUE;
}

// Takes ownership and returns the item's index among the top-level items, or -1 for null or an
// item already at the top level. The two BOOL arguments are not used.
int CMFCPropertyGridCtrl::AddProperty(CMFCPropertyGridProperty* pProp, BOOL, BOOL)
{
    if (pProp == nullptr || std::find(m_props.begin(), m_props.end(), pProp) != m_props.end())
        return -1;
    pProp->SetOwnerList(this);
    m_props.push_back(pProp);
    Rebuild();
    return static_cast<int>(m_props.size()) - 1;
}

// A sub-item is removed and deleted through its parent, which also sets the caller's pointer to
// null. A top-level item is taken off the list before it is deleted, then every row is rebuilt.
BOOL CMFCPropertyGridCtrl::DeleteProperty(CMFCPropertyGridProperty*& pProp, BOOL, BOOL)
{
    if (pProp == nullptr)
        return FALSE;
    if (pProp->GetParent())
        return pProp->GetParent()->RemoveSubItem(pProp, TRUE);
    auto it = std::find(m_props.begin(), m_props.end(), pProp);
    if (it == m_props.end())
        return FALSE;
    m_props.erase(it);
    delete pProp;
    pProp = nullptr;
    Rebuild();
    return TRUE;
}

// The list is emptied before any item dies, and each item loses its grid first, so no destructor
// calls back into this grid. The rows are cleared before the items they point at are deleted.
void CMFCPropertyGridCtrl::RemoveAll()
{
    std::vector<CMFCPropertyGridProperty*> props;
    props.swap(m_props);
    m_pSel = nullptr;
    if (m_pTree)
    {
        m_bInRebuild = true;
        m_pTree->clear();
        m_bInRebuild = false;
    }
    for (CMFCPropertyGridProperty* p : props)
    {
        p->SetOwnerList(nullptr);
        delete p;
    }
    if (m_pDescription)
        m_pDescription->clear();
}

CMFCPropertyGridProperty* CMFCPropertyGridCtrl::GetProperty(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetPropertyCount())
        return nullptr;
    return m_props[static_cast<size_t>(nIndex)];
}

// Searches depth-first in pre-order, top-level items in list order, and returns the first match.
// For example, with group A holding B (data 5) before top-level item C (data 5), B is found.
// Without bSearchSubItems, only top-level items are compared.
CMFCPropertyGridProperty* CMFCPropertyGridCtrl::FindItemByData(DWORD_PTR dwData, BOOL bSearchSubItems) const
{
    for (CMFCPropertyGridProperty* top : m_props)
    {
        std::vector<CMFCPropertyGridProperty*> stack{top};
        while (!stack.empty())
        {
            CMFCPropertyGridProperty* p = stack.front();
            stack.erase(stack.begin());
            if (p->GetData() == dwData)
                return p;
            if (bSearchSubItems)
                for (int i = p->GetSubItemsCount() - 1; i >= 0; --i)
                    stack.insert(stack.begin(), p->GetSubItem(i));
        }
    }
    return nullptr;
}

// Also records an item that has no row. Making the row current fires the current-row handler,
// which sets m_pSel again and fills the description.
void CMFCPropertyGridCtrl::SetCurSel(CMFCPropertyGridProperty* pProp, BOOL)
{
    m_pSel = pProp;
    if (QTreeWidgetItem* item = ItemOf(pProp))
        m_pTree->setCurrentItem(item);
}

void CMFCPropertyGridCtrl::ExpandAll(BOOL bExpand)
{
    for (CMFCPropertyGridProperty* top : m_props)
    {
        std::vector<CMFCPropertyGridProperty*> stack{top};
        while (!stack.empty())
        {
            CMFCPropertyGridProperty* p = stack.back();
            stack.pop_back();
            // Sets the flag directly instead of calling Expand, so that one Rebuild follows in
            // place of one redraw per item.
            p->m_bExpanded = bExpand != FALSE;
            for (int i = 0; i < p->GetSubItemsCount(); ++i)
                stack.push_back(p->GetSubItem(i));
        }
    }
    Rebuild();
}

void CMFCPropertyGridCtrl::EnableHeaderCtrl(BOOL bHeader, LPCTSTR lpszLeftColumn, LPCTSTR lpszRightColumn)
{
    m_bHeaderCtrl = bHeader != FALSE;
    m_strLeftTitle = lpszLeftColumn ? lpszLeftColumn : "";
    m_strRightTitle = lpszRightColumn ? lpszRightColumn : "";
    Rebuild();
}

void CMFCPropertyGridCtrl::EnableDescriptionArea(BOOL bEnable)
{
    // Needs no rebuild, because ApplyColours applies this flag again at each Rebuild.
    m_bDescriptionArea = bEnable != FALSE;
    if (m_pDescription)
        m_pDescription->setVisible(m_bDescriptionArea);
}

void CMFCPropertyGridCtrl::SetVSDotNetLook(BOOL bSet)
{
    m_bVSDotNetLook = bSet != FALSE;
    Rebuild();
}

void CMFCPropertyGridCtrl::SetGroupNameFullWidth(BOOL bGroupNameFullWidth, BOOL)
{
    m_bGroupNameFullWidth = bGroupNameFullWidth != FALSE;
    Rebuild();
}

void CMFCPropertyGridCtrl::MarkModifiedProperties(BOOL bMark, BOOL)
{
    m_bMarkModified = bMark != FALSE;
    Rebuild();
}

void CMFCPropertyGridCtrl::SetBoolLabels(LPCTSTR lpszTrue, LPCTSTR lpszFalse)
{
    m_strTrue = lpszTrue ? lpszTrue : "True";
    m_strFalse = lpszFalse ? lpszFalse : "False";
    Rebuild();
}

void CMFCPropertyGridCtrl::SetCustomColors(COLORREF clrBackground, COLORREF clrText, COLORREF clrGroupBackground,
                                           COLORREF clrGroupText, COLORREF clrDescriptionBackground,
                                           COLORREF clrDescriptionText, COLORREF clrLine)
{
    m_clrBackground = clrBackground;
    m_clrText = clrText;
    m_clrGroupBackground = clrGroupBackground;
    m_clrGroupText = clrGroupText;
    m_clrDescriptionBackground = clrDescriptionBackground;
    m_clrDescriptionText = clrDescriptionText;
    m_clrLine = clrLine;
    Rebuild();
}

void CMFCPropertyGridCtrl::GetCustomColors(COLORREF& clrBackground, COLORREF& clrText, COLORREF& clrGroupBackground,
                                           COLORREF& clrGroupText, COLORREF& clrDescriptionBackground,
                                           COLORREF& clrDescriptionText, COLORREF& clrLine) const
{
    clrBackground = m_clrBackground;
    clrText = m_clrText;
    clrGroupBackground = m_clrGroupBackground;
    clrGroupText = m_clrGroupText;
    clrDescriptionBackground = m_clrDescriptionBackground;
    clrDescriptionText = m_clrDescriptionText;
    clrLine = m_clrLine;
}

int CMFCPropertyGridCtrl::GetWholeNamesWidth() const
{
    // Returns 0 when the grid has no widgets.
    return m_pNameFitter ? static_cast<CNameColumnFitter*>(m_pNameFitter)->WholeNamesWidth() : 0;
}

int CMFCPropertyGridCtrl::GetRowHeight() const
{
    const QFontMetrics metrics(m_pTree ? m_pTree->font() : QFont());
    // For example, a font height of 16 gives rows 20 high. Without a tree, the default font is
    // measured.
    return metrics.height() + 4;
}

int CMFCPropertyGridCtrl::ValueDrawingHeight() const
{
    // At least 8. A row 20 high gives drawings 14 high, and so images of 28 by 14.
    return std::max(8, GetRowHeight() - 6);
}

int CMFCPropertyGridCtrl::GetLeftColumnWidth() const
{
    // Where the value column begins in the viewport: the name column's width less any horizontal
    // scroll, never below 0. Without a tree, it is 0.
    return m_pTree ? std::max(0, m_pTree->header()->sectionViewportPosition(1)) : 0;
}

void CMFCPropertyGridCtrl::AdjustLayout()
{
    Rebuild();
}

// Sent, not posted, so the owner's handler runs before this returns. That is why callers look
// items up again afterwards.
void CMFCPropertyGridCtrl::OnPropertyChanged(CMFCPropertyGridProperty* pProp) const
{
    CWnd* owner = GetOwner();
    if (owner == nullptr)
        owner = GetParent();
    if (owner != nullptr)
        owner->SendMessage(AFX_WM_PROPERTY_CHANGED, static_cast<WPARAM>(GetDlgCtrlID()), reinterpret_cast<LPARAM>(pProp));
}

// Applies text to an item as an edit by the user. Refused for items of another grid, groups,
// disabled items, and items that offer no way to edit. OnEndEdit runs only when the value was
// taken and the item's row still exists.
BOOL CMFCPropertyGridCtrl::EditProperty(CMFCPropertyGridProperty* pProp, const CString& text)
{
    if (pProp == nullptr || pProp->IsGroup() || !pProp->IsEnabled() || pProp->GetGrid() != this)
        return FALSE;
    if (!pProp->OnEdit(nullptr))
        return FALSE;
    if (pProp->GetOptionCount() == 0 && !pProp->IsAllowEdit() && !pProp->IsSpinEnabled())
        return FALSE;
    pProp->SetEditText(text);
    const BOOL ok = pProp->OnUpdateValue();
    // The owner's handler may have rebuilt the grid and deleted the item.
    if (ok && ItemOf(pProp))
        pProp->OnEndEdit();
    return ok;
}

// A linear search over every row, hidden ones included, so lookups cost in proportion to the
// grid's size.
QTreeWidgetItem* CMFCPropertyGridCtrl::ItemOf(const CMFCPropertyGridProperty* pProp) const
{
    if (m_pTree == nullptr || pProp == nullptr)
        return nullptr;
    QTreeWidgetItemIterator it(m_pTree);
    for (; *it; ++it)
        if ((*it)->data(0, kPropRole).value<void*>() == pProp)
            return *it;
    return nullptr;
}

CRect CMFCPropertyGridCtrl::GetShownValueRect(const CMFCPropertyGridProperty* pProp) const
{
    // Reads back what the tree shows, not what the item holds. This and the methods below return
    // empty or FALSE for an item without a row.
    QTreeWidgetItem* item = ItemOf(pProp);
    if (item == nullptr)
        return CRect();
    const QRect cell = m_pTree->visualRect(m_pTree->indexFromItem(item, 1));
    // An invalid cell rectangle gives an empty CRect.
    return cell.isValid() ? CRect(cell.left(), cell.top(), cell.right() + 1, cell.bottom() + 1) : CRect();
}

CString CMFCPropertyGridCtrl::GetShownName(const CMFCPropertyGridProperty* pProp) const
{
    QTreeWidgetItem* item = ItemOf(pProp);
    return item ? FromQ(item->text(0)) : CString();
}

CString CMFCPropertyGridCtrl::GetShownValue(const CMFCPropertyGridProperty* pProp) const
{
    QTreeWidgetItem* item = ItemOf(pProp);
    return item ? FromQ(item->text(1)) : CString();
}

BOOL CMFCPropertyGridCtrl::IsShownEnabled(const CMFCPropertyGridProperty* pProp) const
{
    QTreeWidgetItem* item = ItemOf(pProp);
    return item && !item->isDisabled();
}

BOOL CMFCPropertyGridCtrl::IsShownVisible(const CMFCPropertyGridProperty* pProp) const
{
    QTreeWidgetItem* item = ItemOf(pProp);
    return item && !item->isHidden();
}

BOOL CMFCPropertyGridCtrl::IsShownBold(const CMFCPropertyGridProperty* pProp) const
{
    QTreeWidgetItem* item = ItemOf(pProp);
    return item && item->font(1).bold();
}

CString CMFCPropertyGridCtrl::GetShownDescription() const
{
    return m_pDescription ? FromQ(m_pDescription->text()) : CString();
}

// Deleting a row also deletes its child rows, and the tree takes it out of its parent. The flag
// keeps the current-row handler quiet during the deletion.
void CMFCPropertyGridCtrl::Forget(CMFCPropertyGridProperty* pProp)
{
    if (m_pSel == pProp)
        m_pSel = nullptr;
    if (QTreeWidgetItem* item = ItemOf(pProp))
    {
        m_bInRebuild = true;
        delete item;
        m_bInRebuild = false;
    }
    auto it = std::find(m_props.begin(), m_props.end(), pProp);
    if (it != m_props.end())
        m_props.erase(it);
}

void CMFCPropertyGridCtrl::ShowItem(CMFCPropertyGridProperty* pProp, QTreeWidgetItem* item)
{
    // The view lays its rows out again at each change of a row's hidden or spanning state, even
    // to the state it had: those are set only when they change, as a device's row is shown
    // again at every reading.
    item->setText(0, ToQ(CString(pProp->GetName())));
    item->setToolTip(0, ToQ(pProp->GetDescription()));
    if (item->isHidden() != !pProp->IsVisible())
        item->setHidden(!pProp->IsVisible());
    if (item->isDisabled() != !pProp->IsEnabled())
        item->setDisabled(!pProp->IsEnabled());
    auto span = [item](bool spanned) {
        if (item->isFirstColumnSpanned() != spanned)
            item->setFirstColumnSpanned(spanned);
    };
    // Groups get a bold name, the group colours across both cells, and any mark colours over
    // those. They return before the value, the flags and the drawing, so their flags stay as
    // created.
    if (pProp->IsGroup())
    {
        span(m_bVSDotNetLook && m_bGroupNameFullWidth);
        QFont bold = m_pTree->font();
        bold.setBold(true);
        item->setFont(0, bold);
        for (int c = 0; c < 2; ++c)
        {
            item->setBackground(c, ToQColor(m_clrGroupBackground));
            item->setForeground(c, ToQColor(m_clrGroupText));
        }
        COLORREF markText = 0, markBack = 0;
        if (pProp->GetMarkColours(markText, markBack))
            for (int c = 0; c < 2; ++c)
            {
                item->setBackground(c, ToQColor(markBack));
                item->setForeground(c, ToQColor(markText));
            }
        item->setExpanded(pProp->IsExpanded());
        return;
    }
    // Items that ask for the full row span their name across both columns.
    span(pProp->IsFullRow() != FALSE);
    item->setText(1, ToQ(pProp->FormatProperty()));
    QFont font = m_pTree->font();
    // Bold marks a value that differs from its original, and only while marking is on.
    font.setBold(m_bMarkModified && pProp->IsModified());
    item->setFont(1, font);
    for (int c = 0; c < 2; ++c)
    {
        item->setBackground(c, ToQColor(m_clrBackground));
        item->setForeground(c, ToQColor(m_clrText));
    }
    COLORREF markText = 0, markBack = 0;
    // Mark colours cover the value cell only, while the name keeps the grid's colours.
    if (pProp->GetMarkColours(markText, markBack))
    {
        item->setBackground(1, ToQColor(markBack));
        item->setForeground(1, ToQColor(markText));
    }
    Qt::ItemFlags flags = Qt::ItemIsSelectable;
    if (pProp->IsEnabled())
        flags |= Qt::ItemIsEnabled;
    // A row is editable only when createEditor could open an editor for it.
    if (pProp->IsEnabled() &&
        (pProp->IsAllowEdit() || pProp->GetOptionCount() > 0 || pProp->HasButton() || pProp->IsSpinEnabled()))
        flags |= Qt::ItemIsEditable;
    item->setFlags(flags);
    if (pProp->HasValueDrawing())
    {
        const int h = ValueDrawingHeight();
        // The drawing is made at the size Rebuild sets for icons, on the grid's background.
        QImage image(2 * h, h, QImage::Format_RGB32);
        image.fill(ToQColor(m_clrBackground));
        {
            // The painter and the CDC end with this scope, so the drawing is complete before the
            // image is turned into a pixmap.
            QPainter painter(&image);
            CDC dc;
            dc.Attach(&painter);
            pProp->OnDrawValue(&dc, CRect(0, 0, 2 * h, h));
        }
        item->setIcon(1, QIcon(QPixmap::fromImage(image)));
    }
    item->setExpanded(pProp->IsExpanded());
}

// Adds the item's row, then its sub-items' rows depth-first, and only then shows the item, so
// setExpanded finds the children in place. Both cells are tagged so that PropOf works on either
// column.
void CMFCPropertyGridCtrl::AddTreeItem(CMFCPropertyGridProperty* pProp, QTreeWidgetItem* parent)
{
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_pTree);
    item->setData(0, kPropRole, QVariant::fromValue<void*>(pProp));
    item->setData(1, kPropRole, QVariant::fromValue<void*>(pProp));
    for (int i = 0; i < pProp->GetSubItemsCount(); ++i)
        AddTreeItem(pProp->GetSubItem(i), item);
    ShowItem(pProp, item);
}

void CMFCPropertyGridCtrl::Rebuild()
{
    if (m_pTree == nullptr)
        return;
    // Rows are cleared and added while the flag is set, so the current-row handler does not lose
    // m_pSel on the way.
    m_bInRebuild = true;
    // Panes rebuild their grid each time a reading arrives: the rows the user scrolled to must
    // stay where they are, or a grid taller than its pane cannot be read below its first screen.
    const int scrolledTo = m_pTree->verticalScrollBar()->value();
    m_pTree->clear();
    m_pTree->setHeaderHidden(!m_bHeaderCtrl);
    m_pTree->setHeaderLabels({ToQ(m_strLeftTitle), ToQ(m_strRightTitle)});
    // Value drawings show at the size they were drawn, not squeezed into a small icon.
    m_pTree->setIconSize(QSize(2 * ValueDrawingHeight(), ValueDrawingHeight()));
    for (CMFCPropertyGridProperty* p : m_props)
        AddTreeItem(p, nullptr);
    ApplyColours();
    // Names may have changed with the rows, so the column is fitted again.
    if (m_pNameFitter)
        static_cast<CNameColumnFitter*>(m_pNameFitter)->Fit();
    m_bInRebuild = false;
    // Selects the same item again when it still has a row. Otherwise the selection is dropped.
    if (QTreeWidgetItem* item = ItemOf(m_pSel))
    {
        // Made current again without being scrolled to: the user may have scrolled away from it.
        const bool autoScroll = m_pTree->hasAutoScroll();
        m_pTree->setAutoScroll(false);
        m_pTree->setCurrentItem(item);
        m_pTree->setAutoScroll(autoScroll);
    }
    else
        m_pSel = nullptr;
    if (scrolledTo > 0)
    {
        // The scroll range follows the new rows only once they are laid out.
        m_pTree->doItemsLayout();
        m_pTree->verticalScrollBar()->setValue(scrolledTo);
    }
}

// Shows a single item's row again without rebuilding the rest, keeping the current row as it is.
void CMFCPropertyGridCtrl::RefreshItem(CMFCPropertyGridProperty* pProp)
{
    if (QTreeWidgetItem* item = ItemOf(pProp))
    {
        m_bInRebuild = true;
        const QString name = item->text(0);
        const bool hidden = item->isHidden();
        ShowItem(pProp, item);
        // The names' widths change only with a name or with what shows.
        if (m_pNameFitter && (item->text(0) != name || item->isHidden() != hidden))
            static_cast<CNameColumnFitter*>(m_pNameFitter)->Fit();
        m_bInRebuild = false;
    }
}

// Sets the tree's palette to the grid's colours (the line colour as its window colour) and the
// description's palette to its own, then shows or hides the description as EnableDescriptionArea
// last asked.
void CMFCPropertyGridCtrl::ApplyColours()
{
    if (m_pTree == nullptr)
        return;
    QPalette palette = m_pTree->palette();
    palette.setColor(QPalette::Base, ToQColor(m_clrBackground));
    palette.setColor(QPalette::Window, ToQColor(m_clrLine));
    palette.setColor(QPalette::Text, ToQColor(m_clrText));
    m_pTree->setPalette(palette);
    if (m_pDescription)
    {
        QPalette d = m_pDescription->palette();
        d.setColor(QPalette::Window, ToQColor(m_clrDescriptionBackground));
        d.setColor(QPalette::WindowText, ToQColor(m_clrDescriptionText));
        m_pDescription->setPalette(d);
        m_pDescription->setVisible(m_bDescriptionArea);
    }
}
