/*
 * Gives the anchor-cable program's grid panes what they share. It measures the width at which
 * every visible name and value fits, counts the rows on show and builds the grid in a fixed order
 * when the pane is created. It also provides lookup of an item by its path, notes posted to the
 * owner and a report of a failed save made once. The measuring walks the Qt tree that backs the
 * grid, so it only works once the widget exists.
 */
#include "zuduzuro/ui/PropertyPane.h"

#include "foundation/GridLook.h"
#include "foundation/SaveFailure.h"

#include "platform/core/WinApp.h"

#include <QHeaderView>
#include <QStyle>
#include <QTreeWidget>

#include <algorithm>

namespace
{
// A row counts as shown only when neither it nor any row above it is hidden and every row above it
// is unfolded; whether the row itself is folded does not matter.
bool ZuduzuroRowShown(const QTreeWidgetItem* item)
{
    for (const QTreeWidgetItem* p = item; p; p = p->parent())
        if (p->isHidden() || (p != item && !p->isExpanded()))
            return false;
    return true;
}
} // namespace

IMPLEMENT_DYNAMIC(CPropertyPane, CDockablePane)

BEGIN_MESSAGE_MAP(CPropertyPane, CPropertyGridPane)
ON_WM_CREATE()
END_MESSAGE_MAP()

int CPropertyPane::GetFittingWidth()
{
    const int names = m_wndPropList.GetWholeNamesWidth();
    auto* tree = GetWidget() ? GetWidget()->findChild<QTreeWidget*>() : nullptr;
    // Without the tree, the grid's own width of its names is the only figure there is.
    if (!tree)
        return names;
    // The widest name and the widest value side by side, each with the margins the view keeps
    // round a cell's text, a value's icon where it has one, the frame and the scroll bar.
    const int margins = 2 * (tree->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tree) + 1) + 4;
    int widestName = 0, widestValue = 0;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
    {
        const QTreeWidgetItem* item = *it;
        // Rows spanning both columns have no value column of their own, and rows that are off
        // screen do not widen the pane.
        if (item->isFirstColumnSpanned() || !ZuduzuroRowShown(item))
            continue;
        // One indentation step for each ancestor, plus one when the root draws expanders: a row
        // two levels below a top row in a decorated tree is indented 3 steps.
        int depth = tree->rootIsDecorated() ? 1 : 0;
        for (const QTreeWidgetItem* p = item->parent(); p; p = p->parent())
            ++depth;
        const auto fontOf = [&](int column) {
            return item->data(column, Qt::FontRole).isValid() ? item->font(column) : tree->font();
        };
        widestName = std::max(widestName, depth * tree->indentation() +
                                              QFontMetrics(fontOf(0)).horizontalAdvance(item->text(0)) + margins);
        const int icon = item->icon(1).isNull() ? 0 : tree->iconSize().width() + 4;
        widestValue = std::max(widestValue, icon + QFontMetrics(fontOf(1)).horizontalAdvance(item->text(1)) + margins);
    }
    const int scrollBar = tree->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, tree);
    // Never narrower than the grid's own width for its names.
    return std::max(names, widestName + widestValue + scrollBar + 2 * tree->frameWidth());
}

int CPropertyPane::GetShownRowCount() const
{
    auto* tree = GetWidget() ? GetWidget()->findChild<QTreeWidget*>() : nullptr;
    int rows = 0;
    if (tree)
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            rows += ZuduzuroRowShown(*it) ? 1 : 0;
    return rows;
}

int CPropertyPane::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CPropertyGridPane::OnCreate(lpCreateStruct) == -1)
        return -1;
    // The font comes first, so the items built next, and the layout after them, are measured in
    // it.
    SetPropListFont();
    InitPropList();
    AdjustLayout();
    return 0;
}

void CPropertyPane::SetPropListFont()
{
    MakeMessageFont(m_fntPropList);
    // Before the grid window exists the font is only made ready, to be sent once it does.
    if (m_wndPropList.GetSafeHwnd() != nullptr)
        m_wndPropList.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_fntPropList.GetSafeHandle()), 0);
}

void CPropertyPane::BeginPropList()
{
    m_wndPropList.RemoveAll();
    m_wndPropList.EnableHeaderCtrl(TRUE, "Property", "Value");
    m_wndPropList.EnableDescriptionArea(TRUE);
    m_wndPropList.SetVSDotNetLook(TRUE);
    SetColourScheme(&m_wndPropList, m_wndPropList.GetColourScheme());
    m_wndPropList.MarkModifiedProperties(TRUE);
}

CMFCPropertyGridProperty* CPropertyPane::Item(int group, int sub, int subSub, int subSubSub, int fifth) const
{
    CMFCPropertyGridProperty* prop = m_wndPropList.GetProperty(group);
    for (int index : {sub, subSub, subSubSub, fifth})
    {
        // The walk stops at the first index below 0: Item(1, 2) is sub-item 2 of group 1. A
        // missing item anywhere on the path gives null.
        if (index < 0 || prop == nullptr)
            break;
        prop = prop->GetSubItem(index);
    }
    return prop;
}

void CPropertyPane::PostToOwner(UINT message) const
{
    CCmdTarget* target = m_pOwner != nullptr ? static_cast<CCmdTarget*>(m_pOwner) : AfxGetMainWnd();
    if (target != nullptr)
        ::PostMessage(target->GetSafeHwnd(), message, 0, 0);
}

void CPropertyPane::TellSaveFailure(bool saved, bool& told, const char* what, const CString& path)
{
    if (saved || told)
        return;
    // The flag is set before the user is told, so a later failure of the same kind stays quiet
    // until the caller clears it.
    told = true;
    ::TellSaveFailure(what, path, "Changes are kept and saved again with the next change.", this);
}
