/*
 * Implements the report-view list control on a Qt table view. A ListModel holds the rows and
 * columns, or with owner data asks the parent for each cell through LVN_GETDISPINFO. A ListView
 * holds the colours, extended style, image lists, selection mark and bound header, while
 * CellDelegate paints each cell and HeaderView hands owner-drawn headings to the bound
 * CHeaderCtrl. A static Registrar registers "SysListView32", so each list window gets its own
 * ListView. Every CListCtrl and CHeaderCtrl method finds that view from the window handle through
 * ViewOf and returns a failure value when there is none. During a paint, paintEvent stores the
 * parent's CDDS_PREPAINT answer, and the delegate reads it for each cell it paints.
 */
#include "platform/ui/ListCtrl.h"
#include "platform/ui/QtText.h"
#include "platform/ui/ForwardingViewport.h"
#include "platform/ui/Colour.h"

#include "platform/ui/Dc.h"

#include "platform/ui/Font.h"
#include "platform/ui/ImageList.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

// Gives CListCtrl the runtime class information of a CWnd-derived class, so dynamic type checks on
// it work.
IMPLEMENT_DYNAMIC(CListCtrl, CWnd)

namespace
{
// The copy is cut to size - 1 bytes and is always terminated. A null buffer or a size of zero or
// less leaves the buffer untouched. For example, "Hello" into a 4-byte buffer becomes "Hel".
void CopyOut(const CString& text, LPSTR buffer, int size)
{
    if (!buffer || size <= 0)
        return;
    const int n = std::min(text.GetLength(), size - 1);
    std::memcpy(buffer, static_cast<LPCSTR>(text), static_cast<size_t>(n));
    buffer[n] = '\0';
}

// One list item. texts is indexed by column and may be shorter than the column count; a missing
// text reads as empty. Selection and focus are not kept here but in the view's selection model and
// current index, so state holds only the other bits, such as the state-image index.
struct Row
{
    std::vector<CString> texts;
    LPARAM data = 0;
    int image = -1;
    UINT state = 0; // bits other than selected and focused
};

// format holds the LVCFMT_* justification. It is also tested for the HDF_OWNERDRAW bit when the
// header paints or sizes the section. headerData is the header item's lParam, kept apart from the
// items' data.
struct Column
{
    CString heading;
    int format = LVCFMT_LEFT;
    LPARAM headerData = 0;
};

// A flat table: neither rows nor columns have children. Its helpers wrap each change in the
// model's begin/end calls, so views stay in step. Code outside the model that edits rows or
// columns directly must go through Reset, RowChanged or HeadingChanged for views to notice.
class ListModel : public QAbstractTableModel
{
public:
    std::vector<Row> rows;
    std::vector<Column> columns;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(rows.size());
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(columns.size());
    }
    // Gives only display text and alignment. The cells are painted by CellDelegate, which reads
    // Text and Alignment itself.
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid())
            return {};
        if (role == Qt::DisplayRole)
            return ToQ(Text(index.row(), index.column()));
        if (role == Qt::TextAlignmentRole)
            return static_cast<int>(Alignment(index.column()) | Qt::AlignVCenter);
        return {};
    }
    // Only the horizontal header has sections. The vertical header is hidden, so its sections get
    // nothing.
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || section < 0 || section >= static_cast<int>(columns.size()))
            return {};
        if (role == Qt::DisplayRole)
            return ToQ(columns[static_cast<size_t>(section)].heading);
        if (role == Qt::TextAlignmentRole)
            return static_cast<int>(Alignment(section) | Qt::AlignVCenter);
        return {};
    }
    // No cell is editable, which matches the view's NoEditTriggers.
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        return index.isValid() ? (Qt::ItemIsEnabled | Qt::ItemIsSelectable) : Qt::NoItemFlags;
    }

    // An owner-data list (LVS_OWNERDATA) holds no texts or images of its own: each is asked
    // of its owner (LVN_GETDISPINFO) when a cell is drawn or read, so that a list of a million
    // cells whose values all change is refreshed by a repaint, not by formatting every cell.
    std::function<void(LVITEM&)> askOwner;
    // Holds the owner's last answer, so Text can return a pointer. Each owner-data Text call
    // overwrites it, so the pointer stays good only until the next call; callers that keep the
    // text copy it, as GetItemText does.
    mutable CString asked;

    // With owner data, the request carries a 260-byte zeroed buffer. The owner may fill that
    // buffer or point pszText at its own text; a null pszText reads as "". Without owner data, a
    // column past the row's stored texts reads as "".
    const char* Text(int row, int col) const
    {
        if (askOwner)
        {
            char buffer[260] = {0};
            LVITEM item{};
            item.mask = LVIF_TEXT;
            item.iItem = row;
            item.iSubItem = col;
            item.pszText = buffer;
            item.cchTextMax = static_cast<int>(sizeof buffer);
            askOwner(item);
            asked = item.pszText ? item.pszText : "";
            return asked;
        }
        const Row& r = rows[static_cast<size_t>(row)];
        return static_cast<size_t>(col) < r.texts.size()
                   ? static_cast<LPCSTR>(r.texts[static_cast<size_t>(col)])
                   : "";
    }
    // The preset -1 means an owner that does not answer LVIF_IMAGE gives no image.
    int Image(int row) const
    {
        if (!askOwner)
            return rows[static_cast<size_t>(row)].image;
        LVITEM item{};
        item.mask = LVIF_IMAGE;
        item.iItem = row;
        item.iImage = -1;
        askOwner(item);
        return item.iImage;
    }
    // Only the justification bits are looked at. Any value other than right or centre aligns left.
    Qt::Alignment Alignment(int col) const
    {
        switch (columns[static_cast<size_t>(col)].format & LVCFMT_JUSTIFYMASK)
        {
        case LVCFMT_RIGHT:
            return Qt::AlignRight;
        case LVCFMT_CENTER:
            return Qt::AlignHCenter;
        default:
            return Qt::AlignLeft;
        }
    }
    // Covers the row from column 0 to the last column. std::max keeps the end index at zero when
    // there are no columns.
    void RowChanged(int row) { emit dataChanged(index(row, 0), index(row, std::max(0, columnCount() - 1))); }
    // Used where the whole row set is replaced. A reset makes views drop every index they hold,
    // including selection and the current item.
    void Reset(const std::function<void()>& change)
    {
        beginResetModel();
        change();
        endResetModel();
    }
    // at must lie in 0..rows.size(); callers clamp it first.
    void InsertRow(int at, Row row)
    {
        beginInsertRows(QModelIndex(), at, at);
        rows.insert(rows.begin() + at, std::move(row));
        endInsertRows();
    }
    void RemoveRow(int at)
    {
        beginRemoveRows(QModelIndex(), at, at);
        rows.erase(rows.begin() + at);
        endRemoveRows();
    }
    // Rows whose texts reach past `at` get an empty text inserted, so later sub-item texts stay
    // under their columns. Shorter rows are left alone, since missing texts read as empty.
    // Example: texts {A,B}; a column inserted at 1 gives {A,"",B}, and one inserted at 2 leaves
    // the row unchanged.
    void InsertColumn(int at, Column col)
    {
        beginInsertColumns(QModelIndex(), at, at);
        columns.insert(columns.begin() + at, std::move(col));
        for (Row& r : rows)
            if (static_cast<size_t>(at) < r.texts.size())
                r.texts.insert(r.texts.begin() + at, CString());
        endInsertColumns();
    }
    // The mirror of InsertColumn: the text under the removed column is dropped, and later texts
    // move one column left.
    void RemoveColumn(int at)
    {
        beginRemoveColumns(QModelIndex(), at, at);
        columns.erase(columns.begin() + at);
        for (Row& r : rows)
            if (static_cast<size_t>(at) < r.texts.size())
                r.texts.erase(r.texts.begin() + at);
        endRemoveColumns();
    }
    // Makes the header repaint, and lets it re-measure that section after a heading or format
    // change.
    void HeadingChanged(int col) { emit headerDataChanged(Qt::Horizontal, col, col); }
};

// Turns a scroll-bar action into the SB_* code sent with WM_HSCROLL/WM_VSCROLL. Dragging
// (SliderMove) and any other action become SB_THUMBTRACK.
int ScrollCode(int action)
{
    switch (action)
    {
    case QAbstractSlider::SliderSingleStepAdd:
        return SB_LINEDOWN;
    case QAbstractSlider::SliderSingleStepSub:
        return SB_LINEUP;
    case QAbstractSlider::SliderPageStepAdd:
        return SB_PAGEDOWN;
    case QAbstractSlider::SliderPageStepSub:
        return SB_PAGEUP;
    case QAbstractSlider::SliderToMinimum:
        return SB_TOP;
    case QAbstractSlider::SliderToMaximum:
        return SB_BOTTOM;
    default:
        return SB_THUMBTRACK;
    }
}

class ListView;

// The column header: owner-drawn items (HDF_OWNERDRAW) are drawn by the list's header object.
class HeaderView : public QHeaderView
{
public:
    // The header is parented to the view, and keeps the view to reach its model and bound
    // CHeaderCtrl.
    explicit HeaderView(ListView* view);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    QSize sectionSizeFromContents(int logicalIndex) const override;

private:
    ListView* m_view;
};

// Paints the cells the way the list's colours and custom-draw answers say.
class CellDelegate : public QStyledItemDelegate
{
public:
    // Owned by `owner` (the view, whose type is not complete here): a view does not own the
    // delegate it is given.
    CellDelegate(ListView* view, QObject* owner) : QStyledItemDelegate(owner), m_view(view) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    ListView* m_view;
};

// The widget behind each list window. m_hWnd is that list window: styles are read from it, and
// notifications and scroll messages are sent through it.
class ListView : public QTableView
{
public:
    ListView(HWND hWnd, QWidget* parent) : QTableView(parent), m_hWnd(hWnd)
    {
        // The viewport hands each of its events to the view's viewportEvent through the callback,
        // so input and paint on the viewport are still handled by the view.
        setViewport(new ForwardingViewport([this](QEvent* e) { return viewportEvent(e); }));
        setHorizontalHeader(new HeaderView(this));
        setModel(&m_model);
        // Parented to the view, so the delegate is destroyed with it.
        setItemDelegate(new CellDelegate(this, this));
        verticalHeader()->hide();
        // Rows have one fixed height, font height plus 4, which SetImageList may raise.
        // GetCountPerPage and Scroll take defaultSectionSize as the row height.
        verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
        // Users may drag column widths. The last column is not stretched, so widths stay as set. A
        // minimum of 0 lets a column be sized to nothing.
        horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
        horizontalHeader()->setStretchLastSection(false);
        horizontalHeader()->setDefaultSectionSize(60);
        horizontalHeader()->setMinimumSectionSize(0);
        setSelectionBehavior(QAbstractItemView::SelectRows);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        setWordWrap(false);
        setShowGrid(false);
        setContextMenuPolicy(Qt::NoContextMenu);
        // Horizontal scrolling is in pixels. Vertical scrolling keeps the view's default mode,
        // which Scroll checks.
        setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
        // The user's scrolling reaches the list as WM_HSCROLL / WM_VSCROLL (after the view has
        // moved), so that the list's owner code can react, e.g. end an open cell editor.
        QObject::connect(horizontalScrollBar(), &QScrollBar::actionTriggered, this, [this](int action) {
            ::SendMessage(m_hWnd, WM_HSCROLL, MAKEWPARAM(ScrollCode(action), 0), 0);
        });
        // Same as the horizontal bar: each user action reaches the list window as WM_VSCROLL.
        QObject::connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, [this](int action) {
            ::SendMessage(m_hWnd, WM_VSCROLL, MAKEWPARAM(ScrollCode(action), 0), 0);
        });
        // Reads the window style now. ListProc calls it again on WM_STYLECHANGED.
        ApplyStyle();
    }

    // Read from the window on each call, so a style change shows at once in code that tests it
    // here.
    DWORD Style() const { return static_cast<DWORD>(GetWindowLong(m_hWnd, GWL_STYLE)); }

protected:
    // Home and End go to the list's first and last item, as in every list; a table would keep
    // the row and go to its first or last cell, which in a list of whole rows is no move at all.
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override
    {
        if (action != MoveHome && action != MoveEnd)
            return QTableView::moveCursor(action, modifiers);
        // Searches from the first row down for Home, or from the last row up for End, skipping
        // hidden rows. The current column is kept.
        const int rows = m_model.rowCount(rootIndex());
        const int step = action == MoveHome ? 1 : -1;
        int row = action == MoveHome ? 0 : rows - 1;
        while (row >= 0 && row < rows && isRowHidden(row))
            row += step;
        // Every row is hidden, or the list is empty: the cursor stays where it is.
        if (row < 0 || row >= rows)
            return currentIndex();
        const int column = currentIndex().isValid() ? currentIndex().column() : 0;
        return m_model.index(row, column, rootIndex());
    }

public:
    // Maps the window style onto the view: single or extended selection, header shown or hidden,
    // headings clickable unless LVS_NOSORTHEADER, and a frame only with WS_BORDER.
    void ApplyStyle()
    {
        const DWORD style = Style();
        setSelectionMode((style & LVS_SINGLESEL) ? QAbstractItemView::SingleSelection
                                                 : QAbstractItemView::ExtendedSelection);
        horizontalHeader()->setVisible((style & LVS_NOCOLUMNHEADER) == 0);
        horizontalHeader()->setSectionsClickable((style & LVS_NOSORTHEADER) == 0);
        setFrameShape((style & WS_BORDER) ? QFrame::StyledPanel : QFrame::NoFrame);
    }

    // Owner data is chosen when the list is made, and kept.
    void SetOwnerData(bool ownerData)
    {
        // Copies the request into an NMLVDISPINFO and sends LVN_GETDISPINFO. The answer is copied
        // back whole, so a pszText the owner pointed elsewhere reaches Text.
        if (ownerData)
            m_model.askOwner = [this](LVITEM& item) {
                NMLVDISPINFO info{};
                info.item = item;
                Notify(LVN_GETDISPINFO, &info.hdr);
                item = info.item;
            };
        else
            m_model.askOwner = nullptr;
    }

    // Offset of the viewport inside the widget: client coordinates of the list are widget
    // coordinates, as the header sits inside the client area.
    QPoint ViewportOffset() const { return viewport()->geometry().topLeft(); }
    // Row bounds come from the stored rows, which SetItemCount also sizes for owner-data lists.
    bool ValidRow(int i) const { return i >= 0 && i < static_cast<int>(m_model.rows.size()); }
    bool ValidColumn(int c) const { return c >= 0 && c < static_cast<int>(m_model.columns.size()); }

    LRESULT Notify(UINT code, NMHDR* hdr) { return AfxNotifyParent(m_hWnd, code, hdr); }

    // The check box of a row: at the left of the first column, in a list with check boxes.
    QRect CheckBoxRect(int row) const
    {
        // A 13-pixel square, 3 pixels from the left of the row's first cell and centred in its
        // height, in viewport coordinates. For example, a cell at top 40 with height 20 gives a
        // box top of 43.
        const QRect cell = visualRect(m_model.index(row, 0));
        return QRect(cell.left() + 3, cell.top() + (cell.height() - kCheckBoxSize) / 2, kCheckBoxSize, kCheckBoxSize);
    }
    // The row whose check box lies under a viewport point; -1 for none.
    int CheckBoxRowAt(const QPoint& viewportPos) const
    {
        // Only a list with LVS_EX_CHECKBOXES has boxes, and only in column 0. The hit area is one
        // pixel larger than the box on each side.
        if (!(m_exStyle & LVS_EX_CHECKBOXES))
            return -1;
        const QModelIndex index = indexAt(viewportPos);
        if (!index.isValid() || index.column() != 0)
            return -1;
        return CheckBoxRect(index.row()).adjusted(-1, -1, 1, 1).contains(viewportPos) ? index.row() : -1;
    }
    static constexpr int kCheckBoxSize = 13;

    // ptAction is in client coordinates. Off any cell, iItem is -1 and iSubItem is 0.
    void NotifyClick(UINT code, const QPoint& viewportPos)
    {
        NMITEMACTIVATE info{};
        const QModelIndex index = indexAt(viewportPos);
        info.iItem = index.isValid() ? index.row() : -1;
        info.iSubItem = index.isValid() ? index.column() : 0;
        const QPoint client = viewportPos + ViewportOffset();
        info.ptAction = POINT{client.x(), client.y()};
        Notify(code, &info.hdr);
    }

    ListModel m_model;
    HWND m_hWnd;
    // The LVS_EX_* bits. They are kept only here, set through SetExtendedStyle, and not read from
    // the window.
    DWORD m_exStyle = 0;
    COLORREF m_bk = 0xFFFFFF;
    COLORREF m_text = 0x000000;
    // CLR_DEFAULT or CLR_NONE makes cells use m_bk.
    COLORREF m_textBk = CLR_DEFAULT;
    // Indexed by image-list type, 0 to 2. The view only points at the lists and does not own them.
    CImageList* m_imageLists[3] = {nullptr, nullptr, nullptr};
    // Only stored and returned. SetItemCount and DeleteAllItems reset it to -1.
    int m_selectionMark = -1;
    // Set once ListProc has added the viewport as an input widget, so that is done only once.
    bool m_inputAdded = false;
    // Set and cleared by CHeaderCtrl::Bind. While null, owner-drawn headings fall back to Qt's
    // default painting.
    CHeaderCtrl* m_header = nullptr;
    // The parent's answer to CDDS_PREPAINT of the paint under way.
    LRESULT m_prePaint = CDRF_DODEFAULT;

protected:
    // The position is read first, and the base class runs before any notification, so the
    // selection and current item already reflect the click when NM_CLICK is sent.
    void mousePressEvent(QMouseEvent* event) override
    {
        const QPoint pos = event->position().toPoint();
        QTableView::mousePressEvent(event);
        if (event->button() == Qt::LeftButton)
        {
            // The parent hears of the click before the box changes, as it reads the state the
            // user saw.
            const int boxRow = CheckBoxRowAt(pos);
            NotifyClick(NM_CLICK, pos);
            if (boxRow >= 0 && ValidRow(boxRow))
            {
                Row& r = m_model.rows[static_cast<size_t>(boxRow)];
                // A ticked box (state index 2) becomes unticked (index 1). Any other index,
                // including none, becomes ticked. Only the state-image bits change.
                const UINT ticked = (r.state & LVIS_STATEIMAGEMASK) == INDEXTOSTATEIMAGEMASK(2);
                r.state = (r.state & ~LVIS_STATEIMAGEMASK) | INDEXTOSTATEIMAGEMASK(ticked ? 1 : 2);
                m_model.RowChanged(boxRow);
            }
        }
        else if (event->button() == Qt::RightButton)
            NotifyClick(NM_RCLICK, pos);
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        const QPoint pos = event->position().toPoint();
        QTableView::mouseDoubleClickEvent(event);
        if (event->button() == Qt::LeftButton)
            NotifyClick(NM_DBLCLK, pos);
    }
    // The CDDS_PREPAINT answer is stored before the base paintEvent paints the cells, so every
    // cell of this paint sees the same answer. RECT right and bottom are exclusive, hence the +1
    // on Qt's inclusive edges.
    void paintEvent(QPaintEvent* event) override
    {
        NMLVCUSTOMDRAW cd{};
        cd.nmcd.dwDrawStage = CDDS_PREPAINT;
        const QRect r = viewport()->rect();
        cd.nmcd.rc = RECT{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
        m_prePaint = Notify(NM_CUSTOMDRAW, &cd.nmcd.hdr);
        QPainter painter(viewport());
        // The background is erased through WM_ERASEBKGND, in client co-ordinates, so that a
        // list that colours its rows or columns can paint it.
        painter.translate(-ViewportOffset());
        bool erased = false;
        {
            // The context gives the painter its state back as it goes, before the painter ends.
            CDC dc;
            // Counts as erased only if the context attaches and the window answers non-zero.
            // ListProc answers 1 after filling with m_bk.
            erased = dc.Attach(&painter) &&
                     ::SendMessage(m_hWnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0) != 0;
        }
        // Fills the same client-space rectangle that WM_ERASEBKGND would have covered, shifted
        // back by the offset to cancel the painter's translation.
        if (!erased)
            painter.fillRect(r.translated(ViewportOffset()), ToQColor(m_bk));
        // Qt allows one active painter per device. This one must end before the base paintEvent
        // opens its own on the viewport.
        painter.end();
        QTableView::paintEvent(event);
    }
};

HeaderView::HeaderView(ListView* view) : QHeaderView(Qt::Horizontal, view), m_view(view)
{
    // Clickable here only as a start; ApplyStyle then sets it from LVS_NOSORTHEADER.
    setSectionsClickable(true);
    setDefaultAlignment(Qt::AlignCenter);
}

// Headings that are not owner-drawn keep Qt's size. For an owner-drawn one, each extra line's
// spacing is taken off. Example: three lines with a line spacing of 16 give the measured height
// less 32.
QSize HeaderView::sectionSizeFromContents(int logicalIndex) const
{
    QSize size = QHeaderView::sectionSizeFromContents(logicalIndex);
    const ListModel& model = m_view->m_model;
    if (logicalIndex < 0 || logicalIndex >= static_cast<int>(model.columns.size()) ||
        !(model.columns[static_cast<size_t>(logicalIndex)].format & HDF_OWNERDRAW))
        return size;
    // An owner-drawn heading is laid out by its owner, which sizes the header through the font:
    // the header is one line of it, as a header sizes itself, however many lines the text has.
    const CString& heading = model.columns[static_cast<size_t>(logicalIndex)].heading;
    const int lines =
        static_cast<int>(std::count(heading.GetString(), heading.GetString() + heading.GetLength(), '\n')) + 1;
    size.setHeight(size.height() - (lines - 1) * QFontMetrics(font()).lineSpacing());
    return size;
}

// Falls back to Qt's painting when the index is out of range, no header object is bound, or the
// heading lacks HDF_OWNERDRAW.
void HeaderView::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    const ListModel& model = m_view->m_model;
    if (logicalIndex < 0 || logicalIndex >= static_cast<int>(model.columns.size()) || !m_view->m_header ||
        !(model.columns[static_cast<size_t>(logicalIndex)].format & HDF_OWNERDRAW))
    {
        QHeaderView::paintSection(painter, rect, logicalIndex);
        return;
    }
    // The painter's state is saved before the context attaches and restored after the context's
    // scope closes. Anything DrawItem changes is then undone before the header paints the next
    // section.
    painter->save();
    {
        CDC dc;
        dc.Attach(painter);
        DRAWITEMSTRUCT dis{};
        dis.CtlType = ODT_HEADER;
        // itemID is the column's logical index, which is the same index as GetItem and SetItem
        // use.
        dis.itemID = static_cast<UINT>(logicalIndex);
        dis.itemAction = ODA_DRAWENTIRE;
        dis.hDC = dc.GetSafeHdc();
        dis.rcItem = RECT{rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1};
        m_view->m_header->DrawItem(&dis);
    }
    painter->restore();
}

// Colours are chosen in order: the list's colours, then custom-draw answers, then the selection
// highlight, which overrides both. Custom draw is asked only when the prepaint answer included
// CDRF_NOTIFYITEMDRAW.
void CellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const
{
    ListView* v = m_view;
    const int row = index.row();
    const int col = index.column();
    const Row& r = v->m_model.rows[static_cast<size_t>(row)];
    const bool selected = (option.state & QStyle::State_Selected) != 0;

    COLORREF text = v->m_text;
    // A text background of CLR_DEFAULT or CLR_NONE paints the cell with the list's background.
    COLORREF back = (v->m_textBk == CLR_DEFAULT || v->m_textBk == CLR_NONE) ? v->m_bk : v->m_textBk;
    if (v->m_prePaint & CDRF_NOTIFYITEMDRAW)
    {
        NMLVCUSTOMDRAW cd{};
        cd.nmcd.dwItemSpec = static_cast<DWORD_PTR>(row);
        cd.nmcd.lItemlParam = r.data;
        // CDIS_SELECTED is the only item state reported.
        cd.nmcd.uItemState = selected ? 0x0001u : 0u; // CDIS_SELECTED
        const QRect rect = option.rect.translated(v->ViewportOffset());
        cd.nmcd.rc = RECT{rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1};
        cd.clrText = text;
        cd.clrTextBk = back;
        // CDDS_ITEMPREPAINT is sent once per row, with the column-0 cell. Other columns start from
        // CDRF_NOTIFYSUBITEMDRAW, so they always get the sub-item stage. Column 0 gets it only if
        // the item answer asks. The same structure is reused, so colours set at the item stage
        // carry into column 0's sub-item stage.
        LRESULT itemAnswer = CDRF_NOTIFYSUBITEMDRAW;
        if (col == 0)
        {
            cd.nmcd.dwDrawStage = CDDS_ITEMPREPAINT;
            itemAnswer = v->Notify(NM_CUSTOMDRAW, &cd.nmcd.hdr);
        }
        if (itemAnswer & CDRF_NOTIFYSUBITEMDRAW)
        {
            cd.nmcd.dwDrawStage = CDDS_ITEMPREPAINT | CDDS_SUBITEM;
            cd.iSubItem = col;
            v->Notify(NM_CUSTOMDRAW, &cd.nmcd.hdr);
        }
        text = cd.clrText;
        back = cd.clrTextBk;
    }
    QColor background = ToQColor(back);
    QColor foreground = ToQColor(text);
    const bool fullRow = (v->m_exStyle & LVS_EX_FULLROWSELECT) != 0;
    // Without LVS_EX_FULLROWSELECT only column 0 is highlighted. The highlight needs focus or
    // LVS_SHOWSELALWAYS; otherwise a selected cell keeps its normal or custom colours.
    if (selected && (fullRow || col == 0))
    {
        const bool focus = v->hasFocus() || (v->Style() & LVS_SHOWSELALWAYS);
        if (focus)
        {
            background = option.palette.color(QPalette::Highlight);
            foreground = option.palette.color(QPalette::HighlightedText);
        }
    }
    painter->save();
    painter->fillRect(option.rect, background);
    // Text is inset 3 pixels on each side. SetColumnWidth's kCellMargin of 12 allows for this
    // inset.
    QRect area = option.rect.adjusted(3, 0, -3, 0);
    if (col == 0 && (v->m_exStyle & LVS_EX_CHECKBOXES))
    {
        const QRect box = v->CheckBoxRect(row);
        painter->fillRect(box, Qt::white);
        painter->setPen(QColor(0x40, 0x40, 0x40));
        painter->drawRect(box.adjusted(0, 0, -1, -1));
        // Only state-image index 2 draws a tick; index 1 draws an empty box.
        if ((r.state & LVIS_STATEIMAGEMASK) == INDEXTOSTATEIMAGEMASK(2))
        {
            painter->setPen(QPen(Qt::black, 2));
            painter->drawPolyline(QPolygon({box.topLeft() + QPoint(3, 6), box.topLeft() + QPoint(5, 9),
                                            box.topLeft() + QPoint(10, 3)}));
        }
        // Text, or an image, starts 4 pixels right of the box.
        area.setLeft(box.right() + 4);
    }
    CImageList* images = v->m_imageLists[LVSIL_SMALL];
    // Images are drawn only in column 0 and only from the LVSIL_SMALL list. With owner data the
    // image is asked of the owner, and a negative index draws none.
    const int imageIndex = images && col == 0 ? v->m_model.Image(row) : -1;
    if (imageIndex >= 0)
    {
        const QImage image = images->GetImage(imageIndex);
        if (!image.isNull())
        {
            painter->drawImage(QPoint(area.left(), area.top() + (area.height() - image.height()) / 2), image);
            // The text starts 2 pixels after the image.
            area.setLeft(area.left() + image.width() + 2);
        }
    }
    painter->setPen(foreground);
    painter->setFont(option.font);
    // The clip keeps long text inside its own cell.
    painter->setClipRect(option.rect);
    painter->drawText(area,
                      static_cast<int>(v->m_model.Alignment(col) | Qt::AlignVCenter) | Qt::TextSingleLine,
                      ToQ(v->m_model.Text(row, col)));
    // Grid lines are each cell's bottom and right edges, so neighbouring cells together form the
    // grid.
    if (v->m_exStyle & LVS_EX_GRIDLINES)
    {
        painter->setPen(QColor(0xC0, 0xC0, 0xC0));
        painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
    }
    painter->restore();
}

// Owner data is read once from the creation style, and the view keeps that choice.
QWidget* MakeList(HWND hWnd, const CREATESTRUCT& cs, QWidget* parent)
{
    auto* view = new ListView(hWnd, parent);
    view->SetOwnerData((cs.style & LVS_OWNERDATA) != 0);
    return view;
}

// Returns null when the handle has no CWnd or its widget is not a ListView, for example before
// creation or after destruction.
ListView* ViewOf(HWND hWnd)
{
    CWnd* wnd = CWnd::FromHandle(hWnd);
    return wnd ? dynamic_cast<ListView*>(wnd->GetWidget()) : nullptr;
}

// Returning TRUE means the message is handled and *pResult is its answer. FALSE leaves it to other
// handling.
BOOL ListProc(CWnd* pWnd, UINT message, WPARAM wParam, LPARAM, LRESULT* pResult)
{
    auto* v = dynamic_cast<ListView*>(pWnd->GetWidget());
    if (!v)
        return FALSE;
    if (!v->m_inputAdded)
    {
        // Clicks land on the view's viewport: they are the list's messages.
        pWnd->AddInputWidget(v->viewport());
        v->m_inputAdded = true;
    }
    *pResult = 0;
    switch (message)
    {
    case WM_STYLECHANGED:
        v->ApplyStyle();
        // The style is applied, and FALSE lets the message go on to other handling.
        return FALSE;
    case WM_GETDLGCODE:
        *pResult = DLGC_WANTARROWS | DLGC_WANTCHARS;
        return TRUE;
    case WM_ERASEBKGND: {
        // A list erases with its own background colour.
        CDC* pDC = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
        // Without a context the answer stays 0, so paintEvent fills with m_bk itself.
        if (!pDC)
            return TRUE;
        CRect rc;
        pWnd->GetClientRect(&rc);
        pDC->FillSolidRect(&rc, v->m_bk);
        *pResult = 1;
        return TRUE;
    }
    default:
        return FALSE;
    }
}

// Constructed when the program loads, so the class is registered before any list is created.
struct Registrar
{
    Registrar() { AfxRegisterControlClass("SysListView32", MakeList, ListProc); }
} g_registrar;

int TextWidth(const QFontMetrics& fm, const char* text)
{
    return fm.horizontalAdvance(ToQ(text));
}
} // namespace

// ---------------------------------------------------------------------------------------

CListCtrl::CListCtrl() = default;
CListCtrl::~CListCtrl() = default;

// Declares v for the method body, and returns `result` when the window has no list view. It is
// left empty for void methods.
#define LIST_VIEW(result)                                                                                    \
    ListView* v = ViewOf(m_hWnd);                                                                            \
    if (!v)                                                                                                  \
        return result;

BOOL CListCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create("SysListView32", nullptr, dwStyle, rect, pParentWnd, nID);
}

// A position past the end appends, and the position used is returned. Without LVCF_WIDTH, or with
// a negative cx, the width is 60. iSubItem is not read: a column's sub-item index is its position.
int CListCtrl::InsertColumn(int nCol, const LVCOLUMN* pColumn)
{
    LIST_VIEW(-1)
    if (!pColumn || nCol < 0)
        return -1;
    nCol = std::min(nCol, static_cast<int>(v->m_model.columns.size()));
    Column col;
    if (pColumn->mask & LVCF_TEXT)
        col.heading = pColumn->pszText ? pColumn->pszText : "";
    if (pColumn->mask & LVCF_FMT)
        col.format = pColumn->fmt;
    v->m_model.InsertColumn(nCol, col);
    v->horizontalHeader()->resizeSection(nCol,
                                         (pColumn->mask & LVCF_WIDTH) && pColumn->cx >= 0 ? pColumn->cx : 60);
    return nCol;
}

// A negative nWidth leaves the width out, which gives the default of 60.
int CListCtrl::InsertColumn(int nCol, LPCTSTR lpszColumnHeading, int nFormat, int nWidth, int nSubItem)
{
    LVCOLUMN col{};
    col.mask = LVCF_TEXT | LVCF_FMT;
    col.pszText = const_cast<LPSTR>(lpszColumnHeading);
    col.fmt = nFormat;
    if (nWidth >= 0)
    {
        col.mask |= LVCF_WIDTH;
        col.cx = nWidth;
    }
    col.iSubItem = nSubItem;
    return InsertColumn(nCol, &col);
}

// Each row's text under that column goes with it; see ListModel::RemoveColumn.
BOOL CListCtrl::DeleteColumn(int nCol)
{
    LIST_VIEW(FALSE)
    if (!v->ValidColumn(nCol))
        return FALSE;
    v->m_model.RemoveColumn(nCol);
    return TRUE;
}

// iSubItem is reported as the column's own index. iOrder is its visual position, which can differ
// after the user drags columns.
BOOL CListCtrl::GetColumn(int nCol, LVCOLUMN* pColumn) const
{
    LIST_VIEW(FALSE)
    if (!pColumn || !v->ValidColumn(nCol))
        return FALSE;
    const Column& c = v->m_model.columns[static_cast<size_t>(nCol)];
    if (pColumn->mask & LVCF_TEXT)
        CopyOut(c.heading, pColumn->pszText, pColumn->cchTextMax);
    if (pColumn->mask & LVCF_FMT)
        pColumn->fmt = c.format;
    if (pColumn->mask & LVCF_WIDTH)
        pColumn->cx = v->horizontalHeader()->sectionSize(nCol);
    if (pColumn->mask & LVCF_SUBITEM)
        pColumn->iSubItem = nCol;
    if (pColumn->mask & LVCF_ORDER)
        pColumn->iOrder = v->horizontalHeader()->visualIndex(nCol);
    return TRUE;
}

// A negative width is ignored. The heading and the cells are repainted even when nothing changed.
BOOL CListCtrl::SetColumn(int nCol, const LVCOLUMN* pColumn)
{
    LIST_VIEW(FALSE)
    if (!pColumn || !v->ValidColumn(nCol))
        return FALSE;
    Column& c = v->m_model.columns[static_cast<size_t>(nCol)];
    if (pColumn->mask & LVCF_TEXT)
        c.heading = pColumn->pszText ? pColumn->pszText : "";
    if (pColumn->mask & LVCF_FMT)
        c.format = pColumn->fmt;
    if ((pColumn->mask & LVCF_WIDTH) && pColumn->cx >= 0)
        v->horizontalHeader()->resizeSection(nCol, pColumn->cx);
    v->m_model.HeadingChanged(nCol);
    v->viewport()->update();
    return TRUE;
}

int CListCtrl::GetColumnWidth(int nCol) const
{
    LIST_VIEW(0)
    return v->ValidColumn(nCol) ? v->horizontalHeader()->sectionSize(nCol) : 0;
}

// LVSCW_AUTOSIZE measures every row, asking the owner per row with owner data. Example: widest
// text 80 with a 16-pixel image gives 80 + 16 + 2 = 98, plus a margin of 12 gives 110, plus the
// check box's 17 gives 127.
BOOL CListCtrl::SetColumnWidth(int nCol, int cx)
{
    LIST_VIEW(FALSE)
    if (!v->ValidColumn(nCol))
        return FALSE;
    if (cx == LVSCW_AUTOSIZE || cx == LVSCW_AUTOSIZE_USEHEADER)
    {
        const QFontMetrics fm = v->fontMetrics();
        // Margins as the cells and headings are drawn: text inset plus a little air.
        constexpr int kCellMargin = 12;
        int width = 0;
        if (cx == LVSCW_AUTOSIZE)
        {
            for (size_t r = 0; r < v->m_model.rows.size(); ++r)
            {
                int w = TextWidth(fm, v->m_model.Text(static_cast<int>(r), nCol));
                const int image = nCol == 0 && v->m_imageLists[LVSIL_SMALL] ? v->m_model.Image(static_cast<int>(r)) : -1;
                if (image >= 0)
                    w += v->m_imageLists[LVSIL_SMALL]->GetImage(image).width() + 2;
                width = std::max(width, w);
            }
            width += kCellMargin;
            // The check box stands before the first column's text.
            if (nCol == 0 && (v->m_exStyle & LVS_EX_CHECKBOXES))
                width += v->kCheckBoxSize + 4;
        }
        else
        {
            // The heading as one line: multi-line headings are measured with their lines side
            // by side, which callers scale down by the longest line.
            CString heading = v->m_model.columns[static_cast<size_t>(nCol)].heading;
            heading.Remove('\n');
            width = TextWidth(fm, heading) + kCellMargin;
            if (nCol == static_cast<int>(v->m_model.columns.size()) - 1)
            {
                int others = 0;
                for (int c = 0; c < nCol; ++c)
                    others += v->horizontalHeader()->sectionSize(c);
                width = std::max(width, v->viewport()->width() - others);
            }
        }
        cx = width;
    }
    // Negative widths other than the two autosize codes are refused.
    if (cx < 0)
        return FALSE;
    v->horizontalHeader()->resizeSection(nCol, cx);
    return TRUE;
}

// When no header object is bound, the list's own m_DefaultHeader is bound and returned. A derived
// header bound earlier is returned instead.
CHeaderCtrl* CListCtrl::GetHeaderCtrl() const
{
    LIST_VIEW(nullptr)
    if (!v->m_header)
        m_DefaultHeader.Bind(m_hWnd);
    return v->m_header;
}

int CListCtrl::GetItemCount() const
{
    LIST_VIEW(0)
    return static_cast<int>(v->m_model.rows.size());
}

// An unchanged count only repaints. That is how an owner-data list refreshes after its values
// change. Any other count replaces every row with an empty one, dropping texts, data, state and
// selection.
void CListCtrl::SetItemCount(int nItems)
{
    LIST_VIEW()
    if (nItems < 0)
        return;
    if (static_cast<size_t>(nItems) == v->m_model.rows.size())
    {
        v->viewport()->update();
        return;
    }
    v->m_model.Reset([v, nItems] { v->m_model.rows.assign(static_cast<size_t>(nItems), Row{}); });
    v->m_selectionMark = -1;
}

// iSubItem must be 0, and a position past the end appends. The text becomes the column-0 text. In
// a list with check boxes the new row starts unticked (index 1). State is applied after the row is
// inserted, so the selection model has the row.
int CListCtrl::InsertItem(const LVITEM* pItem)
{
    LIST_VIEW(-1)
    if (!pItem || pItem->iItem < 0 || pItem->iSubItem != 0)
        return -1;
    const int at = std::min(pItem->iItem, static_cast<int>(v->m_model.rows.size()));
    Row row;
    if (pItem->mask & LVIF_TEXT)
        row.texts.emplace_back(pItem->pszText ? pItem->pszText : "");
    if (pItem->mask & LVIF_IMAGE)
        row.image = pItem->iImage;
    if (pItem->mask & LVIF_PARAM)
        row.data = pItem->lParam;
    if (v->m_exStyle & LVS_EX_CHECKBOXES)
        row.state = INDEXTOSTATEIMAGEMASK(1);
    v->m_model.InsertRow(at, std::move(row));
    if (pItem->mask & LVIF_STATE)
        SetItemState(at, pItem->state, pItem->stateMask);
    return at;
}

// Text only, with no image (mask LVIF_TEXT).
int CListCtrl::InsertItem(int nItem, LPCTSTR lpszItem)
{
    return InsertItem(LVIF_TEXT, nItem, lpszItem, 0, 0, 0, 0);
}

int CListCtrl::InsertItem(int nItem, LPCTSTR lpszItem, int nImage)
{
    return InsertItem(LVIF_TEXT | LVIF_IMAGE, nItem, lpszItem, 0, 0, nImage, 0);
}

// Packs the arguments into an LVITEM for the main overload; the mask decides which are used.
int CListCtrl::InsertItem(UINT nMask, int nItem, LPCTSTR lpszItem, UINT nState, UINT nStateMask, int nImage,
                          LPARAM lParam)
{
    LVITEM item{};
    item.mask = nMask;
    item.iItem = nItem;
    item.pszText = const_cast<LPSTR>(lpszItem);
    item.state = nState;
    item.stateMask = nStateMask;
    item.iImage = nImage;
    item.lParam = lParam;
    return InsertItem(&item);
}

// Later rows move up one index.
BOOL CListCtrl::DeleteItem(int nItem)
{
    LIST_VIEW(FALSE)
    if (!v->ValidRow(nItem))
        return FALSE;
    v->m_model.RemoveRow(nItem);
    return TRUE;
}

// A model reset also clears the view's selection and current item.
BOOL CListCtrl::DeleteAllItems()
{
    LIST_VIEW(FALSE)
    v->m_model.Reset([v] { v->m_model.rows.clear(); });
    v->m_selectionMark = -1;
    return TRUE;
}

// A sub-item past the columns reads as empty text. The image is per row, whatever the sub-item.
// State is filtered by pItem->stateMask.
BOOL CListCtrl::GetItem(LVITEM* pItem) const
{
    LIST_VIEW(FALSE)
    if (!pItem || !v->ValidRow(pItem->iItem) || pItem->iSubItem < 0)
        return FALSE;
    const Row& r = v->m_model.rows[static_cast<size_t>(pItem->iItem)];
    if (pItem->mask & LVIF_TEXT)
        CopyOut(v->m_model.Text(pItem->iItem, pItem->iSubItem), pItem->pszText, pItem->cchTextMax);
    if (pItem->mask & LVIF_IMAGE)
        pItem->iImage = v->m_model.Image(pItem->iItem);
    if (pItem->mask & LVIF_PARAM)
        pItem->lParam = r.data;
    if (pItem->mask & LVIF_STATE)
        pItem->state = GetItemState(pItem->iItem, pItem->stateMask);
    return TRUE;
}

// Sub-item 0 is accepted even with no columns. Texts grow with empty strings up to the sub-item.
// State changes go through SetItemState, which repaints on its own, so they are not counted in
// `changed`.
BOOL CListCtrl::SetItem(const LVITEM* pItem)
{
    LIST_VIEW(FALSE)
    if (!pItem || !v->ValidRow(pItem->iItem) || pItem->iSubItem < 0)
        return FALSE;
    if (pItem->iSubItem > 0 && !v->ValidColumn(pItem->iSubItem))
        return FALSE;
    Row& r = v->m_model.rows[static_cast<size_t>(pItem->iItem)];
    // A row set to what it holds already is not repainted: tables refreshed on a timer would
    // otherwise paint every time with nothing changed.
    bool changed = false;
    if (pItem->mask & LVIF_TEXT)
    {
        const size_t sub = static_cast<size_t>(pItem->iSubItem);
        if (r.texts.size() <= sub)
            r.texts.resize(sub + 1);
        const char* text = pItem->pszText ? pItem->pszText : "";
        changed = changed || r.texts[sub] != text;
        r.texts[sub] = text;
    }
    if (pItem->mask & LVIF_IMAGE)
    {
        changed = changed || r.image != pItem->iImage;
        r.image = pItem->iImage;
    }
    if (pItem->mask & LVIF_PARAM)
    {
        changed = changed || r.data != pItem->lParam;
        r.data = pItem->lParam;
    }
    if (pItem->mask & LVIF_STATE)
        SetItemState(pItem->iItem, pItem->state, pItem->stateMask);
    if (changed)
        v->m_model.RowChanged(pItem->iItem);
    return TRUE;
}

BOOL CListCtrl::SetItem(int nItem, int nSubItem, UINT nMask, LPCTSTR lpszItem, int nImage, UINT nState,
                        UINT nStateMask, LPARAM lParam)
{
    LVITEM item{};
    item.mask = nMask;
    item.iItem = nItem;
    item.iSubItem = nSubItem;
    item.pszText = const_cast<LPSTR>(lpszItem);
    item.iImage = nImage;
    item.state = nState;
    item.stateMask = nStateMask;
    item.lParam = lParam;
    return SetItem(&item);
}

// Returns a copy. With owner data the model's pointer would be overwritten by the next Text call.
CString CListCtrl::GetItemText(int nItem, int nSubItem) const
{
    LIST_VIEW(CString())
    if (!v->ValidRow(nItem) || nSubItem < 0)
        return CString();
    return CString(v->m_model.Text(nItem, nSubItem));
}

// Returns the number of bytes copied, without the terminator, and 0 for a buffer size of zero or
// less.
int CListCtrl::GetItemText(int nItem, int nSubItem, LPTSTR lpszText, int nLen) const
{
    const CString text = GetItemText(nItem, nSubItem);
    CopyOut(text, lpszText, nLen);
    return nLen > 0 ? std::min(text.GetLength(), nLen - 1) : 0;
}

BOOL CListCtrl::SetItemText(int nItem, int nSubItem, LPCTSTR lpszText)
{
    return SetItem(nItem, nSubItem, LVIF_TEXT, lpszText, 0, 0, 0, 0);
}

DWORD_PTR CListCtrl::GetItemData(int nItem) const
{
    LIST_VIEW(0)
    return v->ValidRow(nItem) ? static_cast<DWORD_PTR>(v->m_model.rows[static_cast<size_t>(nItem)].data) : 0;
}

// Only LVIF_PARAM is in the mask, so the null text is not read.
BOOL CListCtrl::SetItemData(int nItem, DWORD_PTR dwData)
{
    return SetItem(nItem, 0, LVIF_PARAM, nullptr, 0, 0, 0, static_cast<LPARAM>(dwData));
}

// Stored bits give every state but selection and focus. Those two come only from the selection
// model and the current index, so stale stored copies of them are masked out.
UINT CListCtrl::GetItemState(int nItem, UINT nMask) const
{
    LIST_VIEW(0)
    if (!v->ValidRow(nItem))
        return 0;
    UINT state = v->m_model.rows[static_cast<size_t>(nItem)].state & ~(LVIS_SELECTED | LVIS_FOCUSED);
    if (v->selectionModel()->isRowSelected(nItem, QModelIndex()))
        state |= LVIS_SELECTED;
    if (v->currentIndex().isValid() && v->currentIndex().row() == nItem)
        state |= LVIS_FOCUSED;
    return state & nMask;
}

// Item -1 means every item. Selection becomes all or none, the focus bit is not applied, and the
// other masked bits are set on each row. For example, SetCheck(-1, TRUE) ticks every row.
BOOL CListCtrl::SetItemState(int nItem, UINT nState, UINT nMask)
{
    LIST_VIEW(FALSE)
    if (nItem == -1)
    {
        if (nMask & LVIS_SELECTED)
        {
            if (nState & LVIS_SELECTED)
                v->selectAll();
            else
                v->clearSelection();
        }
        const UINT other = nMask & ~(LVIS_SELECTED | LVIS_FOCUSED);
        for (Row& r : v->m_model.rows)
            r.state = (r.state & ~other) | (nState & other);
        v->viewport()->update();
        return TRUE;
    }
    if (!v->ValidRow(nItem))
        return FALSE;
    QItemSelectionModel* sel = v->selectionModel();
    const QModelIndex index = v->m_model.index(nItem, 0);
    if (nMask & LVIS_FOCUSED)
    {
        // Focus moves the current index without touching the selection. Clearing focus clears the
        // current index only if this row holds it.
        if (nState & LVIS_FOCUSED)
            sel->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
        else if (v->currentIndex().row() == nItem)
            sel->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    }
    if (nMask & LVIS_SELECTED)
    {
        const bool single = (v->Style() & LVS_SINGLESEL) != 0;
        QItemSelectionModel::SelectionFlags flags =
            (nState & LVIS_SELECTED) ? QItemSelectionModel::Select : QItemSelectionModel::Deselect;
        // In a single-selection list, selecting a row clears the others, so one row at most stays
        // selected.
        if (single && (nState & LVIS_SELECTED))
            flags = QItemSelectionModel::ClearAndSelect;
        sel->select(index, flags | QItemSelectionModel::Rows);
    }
    // The remaining masked bits, such as the state-image index, are stored on the row.
    const UINT other = nMask & ~(LVIS_SELECTED | LVIS_FOCUSED);
    Row& r = v->m_model.rows[static_cast<size_t>(nItem)];
    r.state = (r.state & ~other) | (nState & other);
    v->viewport()->update();
    return TRUE;
}

// selectedRows counts rows selected in every column. The view's SelectRows behaviour and the Rows
// flag in SetItemState select whole rows.
int CListCtrl::GetSelectedCount() const
{
    LIST_VIEW(0)
    return static_cast<int>(v->selectionModel()->selectedRows().size());
}

// Searches forward only, starting after nItem; -1 starts at 0. Only LVNI_SELECTED and LVNI_FOCUSED
// filter, so flags without them give the next item.
int CListCtrl::GetNextItem(int nItem, int nFlags) const
{
    LIST_VIEW(-1)
    const int count = static_cast<int>(v->m_model.rows.size());
    for (int i = std::max(0, nItem + 1); i < count; ++i)
    {
        const UINT state = GetItemState(i, LVIS_SELECTED | LVIS_FOCUSED);
        if ((nFlags & LVNI_SELECTED) && !(state & LVIS_SELECTED))
            continue;
        if ((nFlags & LVNI_FOCUSED) && !(state & LVIS_FOCUSED))
            continue;
        return i;
    }
    return -1;
}

// The position is the first selected index plus 1, or null when nothing is selected.
POSITION CListCtrl::GetFirstSelectedItemPosition() const
{
    const int first = GetNextItem(-1, LVNI_SELECTED);
    // Positions are 1-based item indexes so that the first item is not a null position.
    return first < 0 ? nullptr : reinterpret_cast<POSITION>(static_cast<intptr_t>(first + 1));
}

// Returns the item that pos names and moves pos to the next selected item, or to null. Example
// with items 2 and 5 selected: the first position is 3. The first call returns 2 and sets pos to
// 6; the next returns 5 and sets pos to null.
int CListCtrl::GetNextSelectedItem(POSITION& pos) const
{
    const int item = static_cast<int>(reinterpret_cast<intptr_t>(pos)) - 1;
    const int next = GetNextItem(item, LVNI_SELECTED);
    pos = next < 0 ? nullptr : reinterpret_cast<POSITION>(static_cast<intptr_t>(next + 1));
    return item;
}

int CListCtrl::GetSelectionMark() const
{
    LIST_VIEW(-1)
    return v->m_selectionMark;
}

// Any value is stored unchecked, and the old mark is returned.
int CListCtrl::SetSelectionMark(int iIndex)
{
    LIST_VIEW(-1)
    const int old = v->m_selectionMark;
    v->m_selectionMark = iIndex;
    return old;
}

// The rectangle is in client coordinates, with its left edge moved by horizontal scrolling.
// LVIR_BOUNDS spans all columns; every other code gives column 0's width only.
BOOL CListCtrl::GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const
{
    LIST_VIEW(FALSE)
    if (!lpRect || !v->ValidRow(nItem))
        return FALSE;
    const QPoint off = v->ViewportOffset();
    const int top = v->rowViewportPosition(nItem) + off.y();
    const int height = v->rowHeight(nItem);
    const int left = off.x() - v->horizontalHeader()->offset();
    int right = left + v->horizontalHeader()->length();
    int colLeft = left;
    if (nCode != LVIR_BOUNDS && !v->m_model.columns.empty())
        right = left + v->horizontalHeader()->sectionSize(0);
    *lpRect = RECT{colLeft, top, right, top + height};
    return TRUE;
}

// Column 0 with LVIR_BOUNDS gives the whole row. Every other case gives the column's own cell,
// whatever nArea is.
BOOL CListCtrl::GetSubItemRect(int iItem, int iSubItem, int nArea, CRect& ref) const
{
    LIST_VIEW(FALSE)
    if (!v->ValidRow(iItem) || !v->ValidColumn(iSubItem))
        return FALSE;
    RECT row{};
    GetItemRect(iItem, &row, LVIR_BOUNDS);
    if (iSubItem == 0 && nArea == LVIR_BOUNDS)
    {
        ref = row;
        return TRUE;
    }
    const int left = v->columnViewportPosition(iSubItem) + v->ViewportOffset().x();
    ref = CRect(left, row.top, left + v->horizontalHeader()->sectionSize(iSubItem), row.bottom);
    return TRUE;
}

// pt is in client coordinates; see the main overload.
int CListCtrl::HitTest(CPoint pt, UINT* pFlags) const
{
    LVHITTESTINFO info{};
    info.pt = pt;
    const int item = HitTest(&info);
    if (pFlags)
        *pFlags = info.flags;
    return item;
}

// The point is turned into viewport coordinates, so anything in the header or above it is
// LVHT_ABOVE. Example: with a 24-pixel header, client y 30 is viewport y 6, which is the top
// visible row.
int CListCtrl::HitTest(LVHITTESTINFO* pInfo) const
{
    LIST_VIEW(-1)
    if (!pInfo)
        return -1;
    pInfo->iItem = -1;
    pInfo->iSubItem = 0;
    const QPoint p = QPoint(pInfo->pt.x, pInfo->pt.y) - v->ViewportOffset();
    const QRect area = v->viewport()->rect();
    if (p.y() < 0)
    {
        pInfo->flags = LVHT_ABOVE;
        return -1;
    }
    if (p.y() >= area.height())
    {
        pInfo->flags = LVHT_BELOW;
        return -1;
    }
    const int row = v->rowAt(p.y());
    const int logicalRight = v->horizontalHeader()->length() - v->horizontalHeader()->offset();
    // Past the last row, right of the last column or left of the first, the point is on no item.
    if (row < 0 || p.x() >= logicalRight || p.x() < -v->horizontalHeader()->offset())
    {
        pInfo->flags = LVHT_NOWHERE;
        return -1;
    }
    // Only the row's check box gives LVHT_ONITEMSTATEICON. Anywhere else in the row, image
    // included, is LVHT_ONITEMLABEL.
    pInfo->flags = v->CheckBoxRowAt(p) == row ? LVHT_ONITEMSTATEICON : LVHT_ONITEMLABEL;
    pInfo->iItem = row;
    const int col = v->columnAt(p.x());
    // A point with no column under it reports sub-item 0.
    pInfo->iSubItem = col < 0 ? 0 : col;
    return row;
}

// HitTest already fills iSubItem, so the same test serves.
int CListCtrl::SubItemHitTest(LPLVHITTESTINFO pInfo)
{
    return HitTest(pInfo);
}

// With bPartialOK, a row with any part inside the viewport counts as visible and nothing scrolls.
BOOL CListCtrl::EnsureVisible(int nItem, BOOL bPartialOK)
{
    LIST_VIEW(FALSE)
    if (!v->ValidRow(nItem))
        return FALSE;
    if (bPartialOK)
    {
        const int top = v->rowViewportPosition(nItem);
        if (top + v->rowHeight(nItem) > 0 && top < v->viewport()->height())
            return TRUE;
    }
    QModelIndex index = v->m_model.index(nItem, 0);
    // Keep the horizontal scroll where it is, as the list scrolls only vertically here.
    const int h = v->horizontalScrollBar()->value();
    v->scrollTo(index, QAbstractItemView::EnsureVisible);
    v->horizontalScrollBar()->setValue(h);
    return TRUE;
}

// Counts whole rows at the default row height. For example, a 200-pixel viewport with 20-pixel
// rows holds 10.
int CListCtrl::GetCountPerPage() const
{
    LIST_VIEW(0)
    const int rowHeight = v->verticalHeader()->defaultSectionSize();
    return rowHeight > 0 ? v->viewport()->height() / rowHeight : 0;
}

// rowAt gives -1 for an empty list, which is reported as 0.
int CListCtrl::GetTopIndex() const
{
    LIST_VIEW(0)
    const int row = v->rowAt(0);
    return row < 0 ? 0 : row;
}

// size is in pixels. Horizontal scrolling is per pixel. In per-item vertical mode the pixels
// become whole rows, truncated: 45 pixels at 20 per row scroll 2 rows.
BOOL CListCtrl::Scroll(CSize size)
{
    LIST_VIEW(FALSE)
    QScrollBar* h = v->horizontalScrollBar();
    h->setValue(h->value() + size.cx);
    // Vertical amounts are pixels; the list scrolls by whole rows.
    const int rowHeight = std::max(1, v->verticalHeader()->defaultSectionSize());
    QScrollBar* vert = v->verticalScrollBar();
    if (v->verticalScrollMode() == QAbstractItemView::ScrollPerItem)
        vert->setValue(vert->value() + size.cy / rowHeight);
    else
        vert->setValue(vert->value() + size.cy);
    return TRUE;
}

// The whole viewport is repainted, whatever range is given.
BOOL CListCtrl::RedrawItems(int, int)
{
    LIST_VIEW(FALSE)
    v->viewport()->update();
    return TRUE;
}

DWORD CListCtrl::GetExtendedStyle() const
{
    LIST_VIEW(0)
    return v->m_exStyle;
}

// Replaces every extended bit; there is no mask. Turning check boxes on gives each row without a
// state image the unticked index 1, while rows that have one keep it. Turning them off leaves the
// state bits as they are.
DWORD CListCtrl::SetExtendedStyle(DWORD dwNewStyle)
{
    LIST_VIEW(0)
    const DWORD old = v->m_exStyle;
    v->m_exStyle = dwNewStyle;
    if ((dwNewStyle & LVS_EX_CHECKBOXES) && !(old & LVS_EX_CHECKBOXES))
        for (Row& r : v->m_model.rows)
            if (!(r.state & LVIS_STATEIMAGEMASK))
                r.state |= INDEXTOSTATEIMAGEMASK(1);
    v->viewport()->update();
    return old;
}

// The state-image index is held from bit 12 up. Only index 2 counts as checked.
BOOL CListCtrl::GetCheck(int nItem) const
{
    return (GetItemState(nItem, LVIS_STATEIMAGEMASK) >> 12) == 2 ? TRUE : FALSE;
}

// Goes through SetItemState, so nItem -1 sets every row.
BOOL CListCtrl::SetCheck(int nItem, BOOL fCheck)
{
    return SetItemState(nItem, INDEXTOSTATEIMAGEMASK(fCheck ? 2 : 1), LVIS_STATEIMAGEMASK);
}

COLORREF CListCtrl::GetBkColor() const
{
    LIST_VIEW(0)
    return v->m_bk;
}

// Used by the erase, by paintEvent's fallback fill, and by cells whose text background is default
// or none.
BOOL CListCtrl::SetBkColor(COLORREF cr)
{
    LIST_VIEW(FALSE)
    v->m_bk = cr;
    v->viewport()->update();
    return TRUE;
}

COLORREF CListCtrl::GetTextColor() const
{
    LIST_VIEW(0)
    return v->m_text;
}

BOOL CListCtrl::SetTextColor(COLORREF cr)
{
    LIST_VIEW(FALSE)
    v->m_text = cr;
    v->viewport()->update();
    return TRUE;
}

COLORREF CListCtrl::GetTextBkColor() const
{
    LIST_VIEW(0)
    return v->m_textBk;
}

// CLR_DEFAULT or CLR_NONE makes the cells fall back to the list background.
BOOL CListCtrl::SetTextBkColor(COLORREF cr)
{
    LIST_VIEW(FALSE)
    v->m_textBk = cr;
    v->viewport()->update();
    return TRUE;
}

// Types outside 0..2 give null.
CImageList* CListCtrl::GetImageList(int nImageList) const
{
    LIST_VIEW(nullptr)
    return (nImageList >= 0 && nImageList < 3) ? v->m_imageLists[nImageList] : nullptr;
}

// Only the LVSIL_SMALL list is drawn or measured in this file. Its first image can raise the row
// height to the image height plus 2, but never lowers it. For example, 16-pixel images raise
// 17-pixel rows to 18.
CImageList* CListCtrl::SetImageList(CImageList* pImageList, int nImageListType)
{
    LIST_VIEW(nullptr)
    if (nImageListType < 0 || nImageListType >= 3)
        return nullptr;
    CImageList* old = v->m_imageLists[nImageListType];
    v->m_imageLists[nImageListType] = pImageList;
    if (nImageListType == LVSIL_SMALL && pImageList && pImageList->GetImageCount() > 0)
    {
        const int h = pImageList->GetImage(0).height();
        if (h + 2 > v->verticalHeader()->defaultSectionSize())
            v->verticalHeader()->setDefaultSectionSize(h + 2);
    }
    v->viewport()->update();
    return old;
}

// Measured in the list's font, not the header's.
int CListCtrl::GetStringWidth(LPCTSTR lpsz) const
{
    LIST_VIEW(0)
    return TextWidth(v->fontMetrics(), lpsz);
}

// Only a valid row in a list with LVS_EDITLABELS sends LVN_BEGINLABELEDIT. The notification
// carries a writable copy of the row's column-0 text, with cchTextMax set to its length.
CEdit* CListCtrl::EditLabel(int nItem)
{
    LIST_VIEW(nullptr)
    if (!v->ValidRow(nItem) || !(v->Style() & LVS_EDITLABELS))
        return nullptr;
    NMLVDISPINFO info{};
    info.item.mask = LVIF_TEXT;
    info.item.iItem = nItem;
    CString text = GetItemText(nItem, 0);
    info.item.pszText = text.GetBuffer();
    info.item.cchTextMax = text.GetLength();
    v->Notify(LVN_BEGINLABELEDIT, &info.hdr);
    text.ReleaseBuffer();
    return nullptr;
}

// ---------------------------------------------------------------------------------------
// The header's items are the list's columns.

CHeaderCtrl::~CHeaderCtrl()
{
    // The destructor unbinds, so the list no longer points at a destroyed header.
    Bind(nullptr);
}

void CHeaderCtrl::Bind(HWND hWndList)
{
    // The old list is released only if it still points here; another header bound to it since then
    // keeps its place.
    if (ListView* old = ViewOf(m_hWndList); old && old->m_header == this)
        old->m_header = nullptr;
    // The handle is stored even when it has no list view, and the other methods then return their
    // failure values.
    m_hWndList = hWndList;
    if (ListView* v = ViewOf(hWndList))
    {
        v->m_header = this;
        // The header is repainted so owner-drawn headings are drawn by the new object.
        v->horizontalHeader()->viewport()->update();
    }
}

void CHeaderCtrl::SetFont(CFont* pFont, BOOL bRedraw)
{
    ListView* v = ViewOf(m_hWndList);
    if (!v || !pFont)
        return;
    // Needs a bound list view and a font; otherwise nothing happens.
    v->horizontalHeader()->setFont(pFont->ToQFont());
    // The header's height follows its content: the most lines of any heading in this font.
    v->horizontalHeader()->resizeSections(QHeaderView::Interactive);
    v->horizontalHeader()->updateGeometry();
    v->updateGeometry();
    v->horizontalHeader()->adjustSize();
    QResizeEvent resize(v->size(), v->size());
    QApplication::sendEvent(v, &resize);
    if (bRedraw)
        v->horizontalHeader()->viewport()->update();
}

int CHeaderCtrl::GetItemCount() const
{
    ListView* v = ViewOf(m_hWndList);
    // -1 when the header is not bound to a list view.
    return v ? static_cast<int>(v->m_model.columns.size()) : -1;
}

BOOL CHeaderCtrl::GetItem(int nPos, HDITEM* pItem) const
{
    ListView* v = ViewOf(m_hWndList);
    if (!v || !pItem || !v->ValidColumn(nPos))
        return FALSE;
    const Column& c = v->m_model.columns[static_cast<size_t>(nPos)];
    if (pItem->mask & HDI_TEXT)
        CopyOut(c.heading, pItem->pszText, pItem->cchTextMax);
    if (pItem->mask & HDI_FORMAT)
        pItem->fmt = c.format;
    // HDI_HEIGHT has the same bit as HDI_WIDTH, so asking for the height also gives the section
    // width.
    if (pItem->mask & HDI_WIDTH)
        pItem->cxy = v->horizontalHeader()->sectionSize(nPos);
    if (pItem->mask & HDI_LPARAM)
        pItem->lParam = c.headerData;
    if (pItem->mask & HDI_ORDER)
        pItem->iOrder = v->horizontalHeader()->visualIndex(nPos);
    return TRUE;
}

// A negative width is ignored. The header and cells are repainted whatever the mask holds.
BOOL CHeaderCtrl::SetItem(int nPos, HDITEM* pItem)
{
    ListView* v = ViewOf(m_hWndList);
    if (!v || !pItem || !v->ValidColumn(nPos))
        return FALSE;
    Column& c = v->m_model.columns[static_cast<size_t>(nPos)];
    if (pItem->mask & HDI_TEXT)
        c.heading = pItem->pszText ? pItem->pszText : "";
    if (pItem->mask & HDI_FORMAT)
        c.format = pItem->fmt;
    if ((pItem->mask & HDI_WIDTH) && pItem->cxy >= 0)
        v->horizontalHeader()->resizeSection(nPos, pItem->cxy);
    if (pItem->mask & HDI_LPARAM)
        c.headerData = pItem->lParam;
    v->m_model.HeadingChanged(nPos);
    v->viewport()->update();
    return TRUE;
}

BOOL CHeaderCtrl::GetItemRect(int nIndex, LPRECT lpRect) const
{
    ListView* v = ViewOf(m_hWndList);
    if (!v || !lpRect || !v->ValidColumn(nIndex))
        return FALSE;
    // The rectangle is in header coordinates, moved by horizontal scrolling. Its height is
    // GetHeight, which is 0 while the header is hidden.
    const int left = v->horizontalHeader()->sectionViewportPosition(nIndex);
    *lpRect = RECT{left, 0, left + v->horizontalHeader()->sectionSize(nIndex), GetHeight()};
    return TRUE;
}

int CHeaderCtrl::GetHeight() const
{
    ListView* v = ViewOf(m_hWndList);
    // 0 when unbound or when the header is hidden, for example under LVS_NOCOLUMNHEADER.
    if (!v || !v->horizontalHeader()->isVisible())
        return 0;
    return v->horizontalHeader()->height();
}
