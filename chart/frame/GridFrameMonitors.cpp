/*
 * Numbers the display monitors, with the primary as 0 and the others after it in enumeration
 * order, and moves windows by those numbers. NumberedMonitors rebuilds the list on every call.
 * MonitorOfWindow turns a window's nearest monitor into its number by matching monitor rectangles.
 * The move and fill functions look up work or full rectangles by number and call MoveWindow.
 */
#include "chart/frame/GridFrameMonitors.h"

#include "platform/ui/Monitor.h"

#include <vector>

namespace
{
BOOL CollectMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM data)
{
    // Returning TRUE lets the enumeration go on to the next monitor.
    reinterpret_cast<std::vector<HMONITOR>*>(data)->push_back(monitor);
    return TRUE;
}

// Primary first, then the others in enumeration order.
std::vector<HMONITOR> NumberedMonitors()
{
    std::vector<HMONITOR> all;
    EnumDisplayMonitors(nullptr, nullptr, &CollectMonitor, reinterpret_cast<LPARAM>(&all));
    // Slot 0 is held for the primary, so the others can be appended in order behind it.
    std::vector<HMONITOR> numbered(1, nullptr);
    for (HMONITOR monitor : all)
    {
        MONITORINFO info{sizeof(MONITORINFO), {}, {}, 0};
        if (!GetMonitorInfo(monitor, &info))
            continue;
        if (info.dwFlags & MONITORINFOF_PRIMARY)
            numbered[0] = monitor;
        else
            numbered.push_back(monitor);
    }
    // If no primary was found, the empty slot is removed and numbering starts with the first other
    // monitor.
    if (numbered[0] == nullptr)
        numbered.erase(numbered.begin());
    return numbered;
}

bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
} // namespace

int MonitorOfWindow(const CWnd* wnd)
{
    HMONITOR nearest = MonitorFromWindow(wnd ? wnd->GetSafeHwnd() : nullptr, MONITOR_DEFAULTTONEAREST);
    MONITORINFO info{sizeof(MONITORINFO), {}, {}, 0};
    // A primary monitor, or one whose information cannot be read, counts as 0.
    if (!GetMonitorInfo(nearest, &info) || (info.dwFlags & MONITORINFOF_PRIMARY))
        return 0;
    const std::vector<HMONITOR> numbered = NumberedMonitors();
    for (size_t i = 1; i < numbered.size(); ++i)
    {
        MONITORINFO other{sizeof(MONITORINFO), {}, {}, 0};
        // Matched by full monitor rectangle, not by handle; no match gives 0.
        if (GetMonitorInfo(numbered[i], &other) && SameRect(other.rcMonitor, info.rcMonitor))
            return static_cast<int>(i);
    }
    return 0;
}

int MonitorCount()
{
    return static_cast<int>(NumberedMonitors().size());
}

bool GetMonitorRect(int number, CRect& rect, bool work)
{
    const std::vector<HMONITOR> numbered = NumberedMonitors();
    MONITORINFO info{sizeof(MONITORINFO), {}, {}, 0};
    if (number < 0 || number >= static_cast<int>(numbered.size()) || !GetMonitorInfo(numbered[number], &info))
        return false;
    rect = work ? info.rcWork : info.rcMonitor;
    return true;
}

// For example, window (1500,100,2300,700) moved from work (0,0,1920,1040) to work
// (1920,0,3200,1024) shifts to (3420,100,4220,700). Its right edge is past 3200, so it is pushed
// left by 1020 to (2400,100,3200,700).
CRect PlaceOnWorkArea(CRect window, const CRect& fromWork, const CRect& toWork)
{
    window.OffsetRect(toWork.left - fromWork.left, toWork.top - fromWork.top);
    // The size is cut before the pushes, so a window larger than the destination still ends wholly
    // inside it.
    if (window.Width() > toWork.Width())
        window.right = window.left + toWork.Width();
    if (window.Height() > toWork.Height())
        window.bottom = window.top + toWork.Height();
    if (window.right > toWork.right)
        window.OffsetRect(toWork.right - window.right, 0);
    if (window.left < toWork.left)
        window.OffsetRect(toWork.left - window.left, 0);
    if (window.bottom > toWork.bottom)
        window.OffsetRect(0, toWork.bottom - window.bottom);
    if (window.top < toWork.top)
        window.OffsetRect(0, toWork.top - window.top);
    return window;
}

void MoveToMonitor(CWnd* wnd, int from, int to)
{
    const int count = MonitorCount();
    if (count <= 1 || from < 0 || to < 0 || from >= count || to >= count || from == to)
        return;
    CRect fromWork, toWork;
    if (!GetMonitorRect(from, fromWork, true) || !GetMonitorRect(to, toWork, true))
        return;
    CRect window;
    wnd->GetWindowRect(window);
    wnd->MoveWindow(PlaceOnWorkArea(window, fromWork, toWork), TRUE);
}

void FillMonitor(CWnd* wnd)
{
    CRect full;
    // Uses the full monitor rectangle, not the work area, so the window also covers the space the
    // work area leaves out.
    if (GetMonitorRect(MonitorOfWindow(wnd), full, false))
        wnd->MoveWindow(full, TRUE);
}
