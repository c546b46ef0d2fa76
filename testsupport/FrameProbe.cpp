/*
 * The frame test's probes look at a program's main window two ways: as Qt widgets and their
 * geometry, and as one grabbed picture of the whole top-level window. StrayTopLevels and PaneRect
 * read widget geometry. BackgroundColour, ContentPixels and ReadGridRows count pixels of a
 * GrabWindow image against an area's most common colour. ClippedPaneTexts measures each docked
 * pane's texts with font metrics against the room their widgets give, passing item views to
 * ProbeItemView. ExpectFrameAsUserSeesIt turns these into gtest failures. Rects are mapped into
 * the top-level window's coordinates, so the image they index must be that same window's grab.
 */
#include "testsupport/FrameProbe.h"

#include "platform/ui/ModalHook.h"
#include "platform/ui/Wnd.h"
#include "testsupport/EventPump.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDockWidget>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QRadioButton>
#include <QTableView>
#include <QTreeView>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QStyle>
#include <QTreeWidget>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace FrameProbe
{
namespace
{
// Far enough apart to be told apart by eye; anti-aliased edges of text still count.
bool Distinct(QRgb a, QRgb b)
{
    // The sum of the absolute red, green and blue differences, alpha ignored, must exceed 60:
    // white (255,255,255) against (230,230,230) gives 75 and counts as distinct, while against
    // (240,240,245) it gives 40 and does not.
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)) > 60;
}

// A pane must show at least this many content pixels: a few characters of text.
constexpr int kMinContent = 40;
} // namespace

// A visible top-level widget is allowed when it is the frame's own window or the window of some
// entry in `expected`; null entries allow nothing. With a null frame, or one without a widget,
// `window` is null and every visible top-level widget is reported.
std::vector<std::string> StrayTopLevels(const CWnd* frame, const std::vector<const QWidget*>& expected)
{
    const QWidget* window = frame && frame->GetWidget() ? frame->GetWidget()->window() : nullptr;
    std::vector<std::string> stray;
    for (QWidget* w : QApplication::topLevelWidgets())
    {
        if (!w->isVisible() || w == window)
            continue;
        bool allowed = false;
        for (const QWidget* e : expected)
            allowed = allowed || (e && e->window() == w);
        if (allowed)
            continue;
        // Class name, title, position and size, e.g. "QDialog 'Options' at 100,80 400x300".
        stray.push_back(std::string(w->metaObject()->className()) + " '" + w->windowTitle().toStdString() + "' at " +
                        std::to_string(w->x()) + "," + std::to_string(w->y()) + " " + std::to_string(w->width()) +
                        "x" + std::to_string(w->height()));
    }
    return stray;
}

QImage GrabWindow(const CWnd* wnd)
{
    QWidget* w = wnd ? wnd->GetWidget() : nullptr;
    if (!w)
        return {};
    // The grab covers the top-level window with all its children in window-local coordinates, so
    // rects from PaneRect and from mapTo(window, …) index straight into it.
    return w->window()->grab().toImage();
}

// Empty when the pane's widget is itself a top-level window, is hidden within its window, or the
// window is hidden. Otherwise the pane's origin is mapped into the window and clipped to the
// window's rect: a 300x200 pane at 600,0 in an 800x600 window gives 600,0 200x200.
QRect PaneRect(const CWnd* pane)
{
    QWidget* w = pane ? pane->GetWidget() : nullptr;
    if (!w)
        return {};
    QWidget* window = w->window();
    if (w == window || !w->isVisibleTo(window) || !window->isVisible())
        return {};
    const QRect r(w->mapTo(window, QPoint(0, 0)), w->size());
    return r.intersected(window->rect());
}

namespace
{
// How often each colour stands in the area, and the most common one.
QHash<QRgb, int> CountColours(const QImage& image, const QRect& r, QRgb* mostCommon)
{
    // Alpha is forced opaque so that pixels differing only in alpha count as one colour. The loops
    // include bottom() and right(), which QRect places one pixel inside the edge. Callers pass a
    // rect already clipped to the image.
    QHash<QRgb, int> counts;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            ++counts[image.pixel(x, y) | 0xFF000000u];
    // On a tie, the colour met first in the hash's unspecified order wins.
    int most = -1;
    *mostCommon = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most)
        {
            most = it.value();
            *mostCommon = it.key();
        }
    return counts;
}
} // namespace

QColor BackgroundColour(const QImage& image, const QRect& area)
{
    // Clipping to the image keeps pixel() from reading outside it.
    const QRect r = area.intersected(image.rect());
    if (r.isEmpty())
        return {};
    QRgb background = 0;
    CountColours(image, r, &background);
    return QColor(background);
}

// Every colour Distinct from the area's background adds its whole count: a 100x20 area with 1900
// white, 60 black and 40 (240,240,245) pixels gives 60.
int ContentPixels(const QImage& image, const QRect& area)
{
    const QRect r = area.intersected(image.rect());
    if (r.isEmpty())
        return 0;
    QRgb background = 0;
    const QHash<QRgb, int> counts = CountColours(image, r, &background);
    int content = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (Distinct(it.key(), background))
            content += it.value();
    return content;
}

// Only the first QTreeWidget found under the pane is read. itemBelow walks rows in the order
// shown, children of expanded rows included. A pane without a visible tree gives zero whole rows
// and no cut names.
GridRowsSeen ReadGridRows(const QImage& image, const CWnd* pane)
{
    GridRowsSeen seen;
    QWidget* w = pane ? pane->GetWidget() : nullptr;
    auto* tree = w ? w->findChild<QTreeWidget*>() : nullptr;
    if (!tree || !tree->isVisibleTo(w->window()))
        return seen;
    QWidget* viewport = tree->viewport();
    QWidget* window = w->window();
    // The item delegate keeps this margin on either side of a cell's text and elides a text
    // that does not fit between them.
    const int margin = tree->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tree) + 1;
    for (QTreeWidgetItem* item = tree->topLevelItemCount() > 0 ? tree->topLevelItem(0) : nullptr; item;
         item = tree->itemBelow(item))
    {
        const QRect row = tree->visualItemRect(item);
        // Rows scrolled above the viewport are not seen; the first cut at the bottom ends it.
        if (row.top() < 0)
            continue;
        // A row reaching past the viewport's bottom is cut, and every row after it lies lower
        // still, so counting stops.
        if (row.bottom() >= viewport->height())
            break;
        // The row's viewport position mapped into window coordinates, across the viewport's full
        // width, so it indexes the GrabWindow picture.
        const QRect inFrame(viewport->mapTo(window, QPoint(0, row.top())), QSize(viewport->width(), row.height()));
        // A row the grid was given nothing to show in (a spacer) is whole when blank.
        const bool blank = item->text(0).trimmed().isEmpty() && item->text(1).trimmed().isEmpty();
        // A row with text but fewer than 8 content pixels ends the count, as does any later row.
        if (!blank && ContentPixels(image, inFrame) < 8)
            break;
        ++seen.wholeRows;
        // A row spanning both columns has no name cell of its own to be cut.
        if (item->isFirstColumnSpanned())
            continue;
        const QRect cell = tree->visualRect(tree->indexFromItem(item, 0));
        // An item without a font of its own shows in the tree's.
        const QFont font = item->data(0, Qt::FontRole).isValid() ? item->font(0) : tree->font();
        // With a focus-frame margin metric of 2, `margin` is 3: in a 120-pixel cell a name 115
        // pixels wide is counted as cut, one 114 wide is not.
        if (QFontMetrics(font).horizontalAdvance(item->text(0)) > cell.width() - 2 * margin)
            seen.cutNames.push_back(item->text(0).toStdString());
    }
    return seen;
}

namespace
{
// The widest line of a text that may hold line breaks.
int WidestLine(const QFontMetrics& metrics, const QString& text)
{
    // Splitting on '\n' yields one line even for empty text, whose width is 0.
    int widest = 0;
    for (const QString& line : text.split('\n'))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

// Headings are checked only for a table's horizontal header or a tree's header that is not hidden;
// any other view gets only the cell check. Findings are appended to `cut` under the pane's title.
void ProbeItemView(const QAbstractItemView& view, const QString& pane, std::vector<std::string>& cut)
{
    const QAbstractItemModel* model = view.model();
    if (model == nullptr)
        return;
    const QHeaderView* header = nullptr;
    if (const auto* table = qobject_cast<const QTableView*>(&view))
        header = table->horizontalHeader();
    else if (const auto* tree = qobject_cast<const QTreeView*>(&view))
        header = tree->isHeaderHidden() ? nullptr : tree->header();
    // The delegate keeps this margin either side of a cell's text.
    const int margin = view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1;
    const int columns = model->columnCount();
    if (header != nullptr && header->isVisible())
        for (int c = 0; c < columns; ++c)
        {
            // A hidden or zero-width section shows no text, so it cannot be cut.
            if (header->isSectionHidden(c) || header->sectionSize(c) == 0)
                continue;
            const QString text = model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
            const QVariant font = model->headerData(c, Qt::Horizontal, Qt::FontRole);
            // A heading its list draws itself (owner-drawn) is drawn in the dialog font, whatever
            // larger font sizes the header to hold its lines: the narrower of the two counts.
            const int wide = WidestLine(QFontMetrics(font.isValid() ? font.value<QFont>() : header->font()), text);
            // Of the header's font and the view's font, the narrower width decides, so a heading
            // is reported only when even that width exceeds the section less both margins.
            const int narrow = std::min(wide, WidestLine(QFontMetrics(view.font()), text));
            if (narrow > header->sectionSize(c) - 2 * margin)
                cut.push_back((pane + ": heading (" + text + ")").toStdString());
        }
    const QRect inView = view.viewport()->rect();
    // Each row in view, tree rows through their parents.
    std::vector<QModelIndex> rows;
    // std::function lets the lambda call itself. Rows whose visualRect is invalid are skipped,
    // such as those under a collapsed parent. A row partly in view vertically still counts.
    std::function<void(const QModelIndex&)> walk = [&](const QModelIndex& parent) {
        for (int r = 0; r < model->rowCount(parent); ++r)
        {
            const QModelIndex index = model->index(r, 0, parent);
            const QRect row = view.visualRect(index);
            if (row.isValid() && row.bottom() >= 0 && row.top() < inView.height())
                rows.push_back(index);
            // Recursion depends only on expansion, not on whether the parent row is in view, since
            // its children may be.
            if (const auto* tree = qobject_cast<const QTreeView*>(&view); tree && tree->isExpanded(index))
                walk(index);
        }
    };
    walk(QModelIndex());
    for (const QModelIndex& first : rows)
    {
        const auto* tree = qobject_cast<const QTreeView*>(&view);
        // In a spanned row only column 0 is measured; the others are not drawn.
        const bool spanned = tree != nullptr && tree->isFirstColumnSpanned(first.row(), first.parent());
        for (int c = 0; c < (spanned ? 1 : columns); ++c)
        {
            const QModelIndex index = first.sibling(first.row(), c);
            const QString text = index.data(Qt::DisplayRole).toString();
            // Blank cells cannot be cut.
            if (text.trimmed().isEmpty())
                continue;
            const QRect cell = view.visualRect(index);
            // A zero-width cell belongs to a hidden column.
            if (cell.width() <= 0)
                continue;
            const QVariant font = index.data(Qt::FontRole);
            const QFontMetrics metrics(font.isValid() ? font.value<QFont>() : view.font());
            // A tree's first column also holds the branch's indentation and decoration.
            const QVariant icon = index.data(Qt::DecorationRole);
            // An icon in the cell takes the view's icon width plus 4 pixels from the room left for
            // the text.
            const int iconRoom = icon.isValid() && !icon.isNull() ? view.iconSize().width() + 4 : 0;
            if (WidestLine(metrics, text) + iconRoom > cell.width() - 2 * margin)
                cut.push_back((pane + ": cell (" + text + ")").toStdString());
        }
    }
}
} // namespace

// Only visible, docked panes of the frame's window with some size are checked. A floating pane is
// a window of its own and is skipped. A null frame, or one without a widget, gives an empty list.
std::vector<std::string> ClippedPaneTexts(const CWnd* frame)
{
    std::vector<std::string> cut;
    QWidget* frameWidget = frame ? frame->GetWidget() : nullptr;
    if (!frameWidget)
        return cut;
    QWidget* window = frameWidget->window();
    for (QDockWidget* dock : window->findChildren<QDockWidget*>())
    {
        if (!dock->isVisible() || dock->isFloating() || dock->width() <= 0 || dock->height() <= 0)
            continue;
        const QString pane = dock->windowTitle();
        // The title bar keeps room for its float and close buttons.
        const int buttons = 2 * dock->style()->pixelMetric(QStyle::PM_TitleBarButtonSize, nullptr, dock) + 12;
        // A tabbed pane's title is its tab's, not a title bar's.
        const auto* main = qobject_cast<QMainWindow*>(dock->parentWidget());
        // A tabified pane shows its title on a tab, so the title-bar check is skipped for it.
        const bool tabbed = main != nullptr && !main->tabifiedDockWidgets(dock).isEmpty();
        if (!tabbed && QFontMetrics(dock->font()).horizontalAdvance(pane) > dock->width() - buttons)
            cut.push_back((pane + ": title").toStdString());
        // The pane's rect in window coordinates, used below to find controls that reach past it.
        const QRect paneArea(dock->mapTo(window, QPoint(0, 0)), dock->size());
        // Every descendant is visited, not only direct children.
        for (QWidget* w : dock->findChildren<QWidget*>())
        {
            if (!w->isVisibleTo(dock) || w->width() <= 0 || w->height() <= 0)
                continue;
            // Whatever lies inside a scroll area scrolls into view.
            bool scrolled = false;
            // Only ancestors are tested. An item view, itself a scroll area, is therefore still
            // probed, while its viewport, scroll bars and anything else inside a scroll area are
            // skipped.
            for (QWidget* up = w->parentWidget(); up && up != dock; up = up->parentWidget())
                if (qobject_cast<QAbstractScrollArea*>(up) != nullptr)
                    scrolled = true;
            if (scrolled)
                continue;
            const QFontMetrics metrics(w->font());
            QString text;
            int room = w->contentsRect().width();
            if (auto* label = qobject_cast<QLabel*>(w))
            {
                text = label->text();
                // Word-wrapped, rich-text and pixmap labels have their text cleared, so neither
                // the width check nor the height check below applies to them.
                if (label->wordWrap() || label->textFormat() == Qt::RichText || !label->pixmap().isNull())
                    text.clear();
            }
            else if (auto* button = qobject_cast<QAbstractButton*>(w))
            {
                // '&' is dropped because mnemonic markers are not drawn as text.
                text = button->text().remove('&');
                // A check box or radio button loses 20 pixels of room for its indicator, and any
                // other button 8. A button with an icon loses the icon's width plus 4 more.
                room -= qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w) ? 20 : 8;
                if (!button->icon().isNull())
                    room -= button->iconSize().width() + 4;
            }
            else if (auto* box = qobject_cast<QComboBox*>(w))
            {
                text = box->currentText();
                // The drop-down arrow is allowed one scroll-bar extent plus 8 pixels.
                room -= box->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, box) + 8;
            }
            else if (auto* edit = qobject_cast<QLineEdit*>(w))
            {
                text = edit->text();
                room -= 6;
            }
            else if (auto* view = qobject_cast<QAbstractItemView*>(w))
            {
                // An item view's texts are its headings and cells, measured by ProbeItemView;
                // `continue` keeps it out of the text checks below.
                ProbeItemView(*view, pane, cut);
                continue;
            }
            // A text is cut when its widest line exceeds the room or its lines do not fit in
            // height, with 2 pixels of slack: two lines in a 16-pixel font need 30, so a contents
            // height of 29 passes and 28 is reported.
            if (!text.trimmed().isEmpty() &&
                (WidestLine(metrics, text) > room ||
                 w->contentsRect().height() < metrics.height() * static_cast<int>(text.count('\n') + 1) - 2))
                cut.push_back((pane + ": " + w->metaObject()->className() + " (" + text + ")").toStdString());
            const QRect area(w->mapTo(window, QPoint(0, 0)), w->size());
            // This check is separate from the one above, so a text can be reported both too narrow
            // and past the pane.
            if (!text.trimmed().isEmpty() && !paneArea.contains(area))
                cut.push_back((pane + ": past the pane (" + text + ")").toStdString());
        }
    }
    return cut;
}

// The ASSERTs return from this function, so nothing after a missing frame, missing widget or null
// picture is checked. Each stray window and each failing pane is a failure of its own. Every
// pane's content is counted in the one picture grabbed here.
void ExpectFrameAsUserSeesIt(const CWnd* frame, const std::vector<std::pair<std::string, const CWnd*>>& panes,
                             const std::vector<const QWidget*>& dialogs, const QString& savePng)
{
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(frame->GetWidget(), nullptr);
    EXPECT_TRUE(frame->GetWidget()->window()->isVisible()) << "the frame does not show";
    for (const std::string& stray : StrayTopLevels(frame, dialogs))
        ADD_FAILURE() << "a window shows outside the frame: " << stray;
    const QImage image = GrabWindow(frame);
    ASSERT_FALSE(image.isNull());
    if (!savePng.isEmpty())
    {
        // The folder is made first, so that saving the picture does not fail only because the
        // folder is missing.
        QDir().mkpath(QFileInfo(savePng).absolutePath());
        EXPECT_TRUE(image.save(savePng)) << savePng.toStdString();
    }
    for (const auto& [name, pane] : panes)
    {
        const QRect r = PaneRect(pane);
        if (r.isEmpty())
        {
            ADD_FAILURE() << "pane " << name << " does not show inside the frame";
            continue;
        }
        EXPECT_GE(ContentPixels(image, r), kMinContent)
            << "pane " << name << " shows nothing inside the frame at " << r.x() << "," << r.y() << " " << r.width()
            << "x" << r.height();
    }
}
// The checks run for each start in turn. SCOPED_TRACE tags failures with the start's 1-based
// number.
void ExpectShownAtEveryStart(int times, const std::function<CWnd*()>& start, const std::function<void()>& end,
                             const std::function<CWnd*(CWnd*)>& keys, bool maximised)
{
    for (int i = 0; i < times; ++i)
    {
        SCOPED_TRACE("start " + std::to_string(i + 1));
        CWnd* frame = start();
        if (frame)
        {
            PumpFor(20);
            EXPECT_TRUE(frame->IsWindowVisible());
            EXPECT_FALSE(frame->IsIconic());
            // IsZoomed gives a BOOL, turned into a bool before it is compared with `maximised`.
            EXPECT_EQ(frame->IsZoomed() != FALSE, maximised);
            EXPECT_EQ(CWnd::GetFocus(), keys(frame)) << "the keys are elsewhere";
            // The answer is set before the close, so the exit question asked while the window
            // closes gets Yes.
            ModalHook::AnswerMessageBox(IDYES);
            frame->SendMessage(WM_CLOSE);
            PumpFor(20);
        }
        // `end` runs even when `start` gave null, before the ASSERT stops the remaining starts.
        end();
        ASSERT_NE(frame, nullptr) << "the program did not start";
    }
}
} // namespace FrameProbe
