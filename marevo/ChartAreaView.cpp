#include "marevo/ChartAreaView.h"

#include "platform/core/SysColor.h"
#include "platform/ui/Dc.h"

#include <QColor>
#include <QPalette>
#include <QWidget>

IMPLEMENT_DYNCREATE(CChartAreaView, CTiffView)

namespace
{
// The night lists' background: the area reads as part of them.
constexpr COLORREF kChartAreaNight = 0x000000;
} // namespace

void CChartAreaView::SetNightMode(bool night)
{
    m_bNight = night;
    if (GetSafeHwnd() != nullptr)
        Invalidate(TRUE);
}

COLORREF CChartAreaView::GetBackground() const
{
    if (m_bNight)
        return kChartAreaNight;
    // By day the frame's own window colour, so the area reads as the frame behind the panes.
    const QWidget* widget = GetWidget();
    if (widget == nullptr)
        return ::GetSysColor(COLOR_BTNFACE);
    const QColor colour = widget->window()->palette().color(QPalette::Window);
    return RGB(colour.red(), colour.green(), colour.blue());
}

void CChartAreaView::OnDraw(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    pDC->FillSolidRect(&client, GetBackground());
}
