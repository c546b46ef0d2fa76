/*
 * Builds the navigation window and routes commands and navigation data into it. Create registers a
 * window class with a black background brush and creates the frame. During that creation OnCreate
 * makes the cursor-position display, the grid view that receives it, the row of boxes, and a
 * button-box thread that starts suspended. Create then places the window through the monitor
 * helpers. OnSize lays the boxes across the top and the view below them. Commands reach the view
 * through ReadyView and ActOnView, updates reach every box through ForEachBox, OnDestroy saves the
 * box types, and the destructor stops the thread and frees what OnCreate allocated.
 */
#include "chart/frame/GridFrame.h"

#include "chart/frame/ButtonBoxThread.h"
#include "chart/frame/GridFrameMonitors.h"
#include "chart/view/GridView.h"
#include "foundation/ConfigFile.h"
#include "foundation/SaveFailure.h"
#include "outside/alpha/DataView.h"
#include "platform/ui/Cursor.h"

IMPLEMENT_DYNCREATE(CGridFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(CGridFrame, CFrameWnd)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_ACTIVATE()
ON_COMMAND(ID_GRID_ZOOM_IN, &CGridFrame::OnZoomIn)
ON_COMMAND(ID_GRID_ZOOM_OUT, &CGridFrame::OnZoomOut)
ON_COMMAND(ID_GRID_PAN_LEFT, &CGridFrame::OnPanLeft)
ON_COMMAND(ID_GRID_PAN_RIGHT, &CGridFrame::OnPanRight)
ON_COMMAND(ID_GRID_PAN_UP, &CGridFrame::OnPanUp)
ON_COMMAND(ID_GRID_PAN_DOWN, &CGridFrame::OnPanDown)
ON_COMMAND(ID_GRID_CENTRE_SCREEN, &CGridFrame::OnCentreScreen)
ON_WM_CLOSE()
ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace
{
// The window a step less wide and high, as the frame is placed before it fills its monitor.
void ShrinkByOnePixel(CWnd* wnd)
{
    CRect window;
    wnd->GetWindowRect(window);
    window.right -= 1;
    window.bottom -= 1;
    wnd->MoveWindow(window, TRUE);
}
} // namespace

CGridFrame::~CGridFrame()
{
    if (m_pButtonBoxThread)
    {
        // The thread never deletes itself: it is told to stop, joined, then deleted here.
        m_pButtonBoxThread->Stop();
        // Resuming does nothing to a running thread, but it lets one that is still suspended run
        // and see the stop, so the infinite wait below can return.
        m_pButtonBoxThread->ResumeThread();
        WaitForSingleObject(m_pButtonBoxThread->m_hThread, INFINITE);
        delete m_pButtonBoxThread;
        m_pButtonBoxThread = nullptr;
    }
    // The view deletes itself with its window, which goes with the frame's; one whose window
    // still stands is destroyed here, and so deleted.
    if (m_hViewWnd && ::IsWindow(m_hViewWnd) && m_pView)
        m_pView->DestroyWindow();
    // Nulled whether the view was destroyed here or already went with the frame's window, so no
    // later call can reach it.
    m_pView = nullptr;
    // Each box was allocated by CreateBoxes and is deleted only here.
    for (INT_PTR i = 0; i < m_DataViews.GetSize(); ++i)
        delete m_DataViews[i];
    m_DataViews.RemoveAll();
    // Allocated in OnCreate; deleting null is harmless when OnCreate never got this far.
    delete m_pRemoteDisplay;
    m_pRemoteDisplay = nullptr;
}

BOOL CGridFrame::Create(CWnd* owner)
{
    m_pOwner = owner;
    // The brush is made once, so a second Create reuses it; it is a member because the registered
    // class paints with its handle for as long as the window lives.
    if (!m_BackgroundBrush.GetSafeHandle())
        m_BackgroundBrush.CreateSolidBrush(0x000000);
    LPCTSTR windowClass =
        AfxRegisterWndClass(CS_DBLCLKS, LoadCursor(nullptr, IDC_ARROW), static_cast<HBRUSH>(m_BackgroundBrush));
    // Created with zero size, because the placement steps below set the real rectangle.
    const BOOL created =
        CFrameWnd::Create(windowClass, "Navigation Window", WS_OVERLAPPEDWINDOW, CRect(0, 0, 0, 0), nullptr, nullptr);
    if (created)
    {
        ToBottom();
        // With a primary (0) and one other monitor (1), a window starting on the primary is moved
        // into monitor 1's work area. With a single monitor MoveToMonitor returns at once, so the
        // window stays on monitor 0.
        MoveToMonitor(this, MonitorOfWindow(this), 1);
        ShrinkByOnePixel(this);
        FillMonitor(this);
        // Shown only after it is placed, so the maximised window appears on the chosen monitor.
        Reveal();
    }
    return created;
}

int CGridFrame::OnCreate(LPCREATESTRUCT createStruct)
{
    // Returning -1 cancels the window's creation, so Create returns FALSE.
    if (CFrameWnd::OnCreate(createStruct) == -1)
        return -1;
    // Made before the view, because the view's Create is given this display.
    m_pRemoteDisplay = new CDataView;
    m_pRemoteDisplay->Create(this);
    m_pRemoteDisplay->SetBoxType(BOX_CURSOR_POSITION);
    m_pRemoteDisplay->ClearDisplay();

    m_pView = new CGridView;
    // If the view fails, it is deleted and nulled; ReadyView, OnSize and the destructor then skip
    // it.
    if (m_pView->Create(this, m_pRemoteDisplay))
    {
        // The handle is kept apart from the object so the destructor can ask IsWindow whether the
        // view's window still stands.
        m_hViewWnd = m_pView->GetSafeHwnd();
        m_pView->ReadSettings("Remote Display");
        m_pView->ShowWindow(SW_SHOW);
    }
    else
    {
        delete m_pView;
        m_pView = nullptr;
    }

    CreateBoxes();

    // The thread's messages go where buttons become commands: the host's window.
    auto* thread = static_cast<CButtonBoxThread*>(AfxBeginThread(RUNTIME_CLASS(CButtonBoxThread),
                                                                 THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED));
    // The thread starts suspended so that its owner is set before it runs. If AfxBeginThread fails
    // there is no thread, and the destructor skips stopping it.
    if (thread)
    {
        thread->m_pOwner = m_pOwner ? m_pOwner : AfxGetMainCWnd();
        m_pButtonBoxThread = thread;
        thread->ResumeThread();
    }
    return 0;
}

void CGridFrame::CreateBoxes()
{
    CConfigFile file;
    const bool stored = file.OpenForRead("Remote Data View");
    // One box for each full 300 pixels of screen width: 1920 wide gives 6 boxes, and under 300
    // gives none.
    const int count = GetSystemMetrics(SM_CXSCREEN) / kScreenPerBox;
    // Without a stored file the boxes take types 1, 2, … count in row order. With one, each box
    // reads the file's next integer.
    for (int i = 0; i < count; ++i)
    {
        // Each line is keyed by the label of the type it holds.
        const int type = stored ? file.ReadInt(nullptr, 0) : i + 1;
        auto* box = new CDataView;
        // A box whose window fails is dropped, so the row can hold fewer than count boxes.
        if (!box->Create(this))
        {
            delete box;
            continue;
        }
        box->SetSettings(120, 0, true);
        box->SetBoxType(type);
        box->ShowWindow(SW_SHOW);
        m_DataViews.Add(box);
    }
    // Closed only when it was opened.
    if (stored)
        file.Close();
}

void CGridFrame::SaveBoxes()
{
    // One entry per box in row order: its label as the key, its type as the value.
    const bool saved = CConfigFile::WriteSettingsFile("Remote Data View", [this](CConfigFile& file) {
        for (INT_PTR i = 0; i < m_DataViews.GetSize(); ++i)
            file.WriteInt(m_DataViews[i]->GetBoxLabel(), m_DataViews[i]->GetBoxType());
    });
    // The box over no window: this one is going.
    if (!saved)
        TellSaveFailure("Settings file", CConfigFile().GetSettingsFileName("Remote Data View"), kSaveFailureAtClose);
}

void CGridFrame::OnDestroy()
{
    // Written while the window goes, not when the object is deleted: a failure is told while the
    // program still stands, and a frame whose window was never made writes nothing over the
    // user's file.
    SaveBoxes();
    CFrameWnd::OnDestroy();
}

void CGridFrame::OnSize(UINT type, int cx, int cy)
{
    CFrameWnd::OnSize(type, cx, cy);
    CRect client;
    GetClientRect(client);
    // For example, a client 1800 wide with 6 boxes gives each box 300 pixels, placed at x = 300·i
    // and 100 high, and the view runs from y = 100 to the bottom. Integer division leaves any
    // remainder uncovered at the right edge (1000/3 leaves 1 pixel).
    const int boxes = static_cast<int>(m_DataViews.GetSize());
    // With no boxes the view fills the client area from its top edge.
    const int top = boxes > 0 ? kBoxHeight : 0;
    if (boxes > 0)
    {
        const int width = client.Width() / boxes;
        for (int i = 0; i < boxes; ++i)
            m_DataViews[i]->MoveWindow(i * width, 0, width, kBoxHeight);
    }
    if (m_pView && m_pView->GetSafeHwnd())
        m_pView->MoveWindow(0, top, client.Width(), client.Height() - top);
}

// Kept below the other windows only where it has a monitor of its own: on the one screen it
// shares with the host it would lie hidden behind the host's window.
void CGridFrame::ToBottom()
{
    if (MonitorCount() > 1)
        SetWindowPos(&wndBottom, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void CGridFrame::Reveal()
{
    ShowWindow(SW_SHOWMAXIMIZED);
    if (MonitorCount() <= 1)
        BringWindowToTop();
}

void CGridFrame::OnActivate(UINT state, CWnd* other, BOOL minimized)
{
    // Pushed back to the bottom on every activation, so with several monitors clicking the window
    // does not raise it above the others.
    ToBottom();
    CFrameWnd::OnActivate(state, other, minimized);
}

void CGridFrame::OnClose()
{
    // The base handler is not called, so the window is never destroyed here; OnDestroy and its
    // save run only when the window is destroyed some other way.
    ShowWindow(SW_HIDE);
}

void CGridFrame::SetCaption(int on)
{
    // SWP_FRAMECHANGED makes the system recompute the non-client area, so the caption appears or
    // goes at once.
    if (on == 1)
        ModifyStyle(0, WS_CAPTION | WS_THICKFRAME, SWP_FRAMECHANGED);
    else
        ModifyStyle(WS_CAPTION | WS_THICKFRAME, 0, SWP_FRAMECHANGED);
}

bool CGridFrame::IsCaption() const
{
    // WS_CAPTION is WS_BORDER together with WS_DLGFRAME, so both bits must be set.
    return (GetStyle() & WS_CAPTION) == WS_CAPTION;
}

void CGridFrame::AdjustScreen(int monitor)
{
    // The same placement as in Create, without the z-order and show steps; with a single monitor
    // only FillMonitor has an effect.
    MoveToMonitor(this, MonitorOfWindow(this), monitor);
    ShrinkByOnePixel(this);
    FillMonitor(this);
}

void CGridFrame::Update()
{
    // Repaints only when the view has a window.
    if (CGridView* view = ReadyView())
        view->Invalidate();
}

CGridView* CGridFrame::ReadyView() const
{
    return m_pView && m_pView->GetSafeHwnd() ? m_pView : nullptr;
}

void CGridFrame::PressButton(int id)
{
    // Calls the same handlers as the message map, so a button-box button and the matching menu
    // command act alike.
    switch (id)
    {
    case ID_GRID_ZOOM_IN: OnZoomIn(); break;
    case ID_GRID_ZOOM_OUT: OnZoomOut(); break;
    case ID_GRID_PAN_LEFT: OnPanLeft(); break;
    case ID_GRID_PAN_RIGHT: OnPanRight(); break;
    case ID_GRID_PAN_UP: OnPanUp(); break;
    case ID_GRID_PAN_DOWN: OnPanDown(); break;
    case ID_GRID_CENTRE_SCREEN: OnCentreScreen(); break;
    default: break;
    }
}

namespace
{
// With no ready view nothing happens, not even a repaint. Otherwise the view is invalidated after
// the action so the change is drawn.
template <typename F> void ActOnView(CGridView* view, F action)
{
    if (!view)
        return;
    action(view);
    view->Invalidate();
}
} // namespace

void CGridFrame::OnZoomIn()
{
    ActOnView(ReadyView(), [](CGridView* v) { v->ZoomIn(); });
}

void CGridFrame::OnZoomOut()
{
    ActOnView(ReadyView(), [](CGridView* v) { v->ZoomOut(); });
}

void CGridFrame::OnPanLeft()
{
    ActOnView(ReadyView(), [](CGridView* v) { v->PanScreen(PAN_LEFT); });
}

void CGridFrame::OnPanRight()
{
    ActOnView(ReadyView(), [](CGridView* v) { v->PanScreen(PAN_RIGHT); });
}

void CGridFrame::OnPanUp()
{
    ActOnView(ReadyView(), [](CGridView* v) { v->PanScreen(PAN_UP); });
}

void CGridFrame::OnPanDown()
{
    ActOnView(ReadyView(), [](CGridView* v) { v->PanScreen(PAN_DOWN); });
}

void CGridFrame::OnCentreScreen()
{
    ActOnView(ReadyView(), [](CGridView* v) { v->CentreScreen(); });
}

void CGridFrame::UpdateGridPosition(const char* text, double easting, double northing)
{
    // The cursor-position display is not in m_DataViews, so these updates never reach it.
    ForEachBox([&](CDataView* box) { box->UpdateGridPosition(text, easting, northing); });
}

void CGridFrame::UpdateGridPosition(double easting, double northing)
{
    ForEachBox([&](CDataView* box) { box->UpdateGridPosition(easting, northing); });
}

void CGridFrame::UpdateGeogPosition(const char* text, double latitude, double longitude)
{
    ForEachBox([&](CDataView* box) { box->UpdateGeogPosition(text, latitude, longitude); });
}

void CGridFrame::UpdateGeogPosition(double latitude, double longitude)
{
    ForEachBox([&](CDataView* box) { box->UpdateGeogPosition(latitude, longitude); });
}

void CGridFrame::UpdateGyro(double heading)
{
    ForEachBox([&](CDataView* box) { box->UpdateGyro(heading); });
}

void CGridFrame::UpdateGyro(double heading, double pitch, double roll)
{
    ForEachBox([&](CDataView* box) { box->UpdateGyro(heading, pitch, roll); });
}

void CGridFrame::UpdateMru(double roll, double pitch, double heave, double rollRate, double pitchRate,
                           double heaveRate, double heading)
{
    ForEachBox([&](CDataView* box) {
        box->UpdateMru(roll, pitch, heave, rollRate, pitchRate, heaveRate, heading);
    });
}

void CGridFrame::UpdateSpeedMetresPerSecond(double forward, double lateral)
{
    ForEachBox([&](CDataView* box) { box->UpdateSpeedMetresPerSecond(forward, lateral); });
}

void CGridFrame::UpdateDepth(double depth)
{
    ForEachBox([&](CDataView* box) { box->UpdateDepth(depth); });
}

void CGridFrame::UpdateRangeAndBearing(const char* text, double range, double bearing, double offline)
{
    ForEachBox([&](CDataView* box) { box->UpdateRangeAndBearing(text, range, bearing, offline); });
}

void CGridFrame::GridTimeout(bool timeout)
{
    ForEachBox([&](CDataView* box) { box->GridTimeout(timeout); });
}

void CGridFrame::GeogTimeout(bool timeout)
{
    ForEachBox([&](CDataView* box) { box->GeogTimeout(timeout); });
}

void CGridFrame::GyroTimeout(bool timeout)
{
    ForEachBox([&](CDataView* box) { box->GyroTimeout(timeout); });
}

void CGridFrame::MruTimeout(bool timeout)
{
    ForEachBox([&](CDataView* box) { box->MruTimeout(timeout); });
}

void CGridFrame::DepthTimeout(bool timeout)
{
    ForEachBox([&](CDataView* box) { box->DepthTimeout(timeout); });
}
