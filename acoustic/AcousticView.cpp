/*
 * Draws the selected calibration in the plan view, and turns the mouse, wheel and keys into
 * changes of the calibration plot. Every draw rebuilds an off-screen bitmap in the plot's own
 * context, under the frame's mutex when one is set, and then copies it to the window in one step.
 * Redraw and FitNetwork both lead to that draw. The input handlers show the grid position on the
 * status bar, move or zoom the plot, and save the plot's settings after a real change.
 */
#include "acoustic/AcousticView.h"

#include "acoustic/PlanDrawing.h"
#include "chart/view/ChartexaStatusBar.h"
#include "foundation/ConfigFile.h"
#include "foundation/WindowMessages.h"
#include "platform/core/WinApp.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/Dc.h"

#include <algorithm>
#include <cstdio>

IMPLEMENT_DYNCREATE(CAcousticView, CView)

BEGIN_MESSAGE_MAP(CAcousticView, CView)
ON_WM_ERASEBKGND()
ON_WM_SIZE()
ON_WM_SETFOCUS()
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_WM_MOUSEWHEEL()
ON_WM_KEYDOWN()
ON_WM_CHAR()
END_MESSAGE_MAP()

int CAcousticView::s_WheelCount = 0;

CAcousticView::CAcousticView()
{
    LOGFONT font{};
    font.lfHeight = 90; // tenths of a point
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfOutPrecision = OUT_TT_PRECIS;
    font.lfClipPrecision = CLIP_TT_ALWAYS;
    font.lfQuality = PROOF_QUALITY;
    std::snprintf(font.lfFaceName, sizeof(font.lfFaceName), "%s", "Verdana");
    m_Font.CreatePointFontIndirect(&font);
    // Escapement and orientation are in tenths of a degree, so 900 turns the second font by 90
    // degrees.
    font.lfEscapement = 900;
    font.lfOrientation = 900;
    m_VerticalFont.CreatePointFontIndirect(&font);
    m_WhitePen.CreatePen(PS_SOLID, 1, 0xFFFFFF);
    m_Plot.gridColour = 0x00FF00;
    m_Plot.backgroundColour = m_BackgroundColour;
    m_Plot.cursor = LoadCursor(nullptr, IDC_ARROW);
}

CAcousticView::~CAcousticView() = default;

// ---------------------------------------------------------------------------------------
// Drawing

void CAcousticView::OnDraw(CDC* pDC)
{
    // A null context draws nothing and takes no lock.
    if (pDC == nullptr)
        return;
    // A reader thread changes the objects only while it holds the frame's mutex.
    CSingleLock lock(m_pMutex, m_pMutex != nullptr);

    CRect client;
    GetClientRect(&client);
    // The plot is itself the memory context. It is created compatible with the target on each draw
    // and deleted at the end, so no context outlives a paint.
    if (m_Plot.CreateCompatibleDC(pDC))
    {
        CBitmap bitmap;
        // Each side is at least 1 pixel, so a window with no area still asks for a bitmap of some
        // size.
        if (bitmap.CreateCompatibleBitmap(pDC, std::max(1, client.Width()), std::max(1, client.Height())))
        {
            CBitmap* previous = m_Plot.SelectObject(&bitmap);
            m_Plot.backgroundColour = m_BackgroundColour;
            m_Plot.FillSolidRect(&client, m_BackgroundColour);
            // A window of no size (minimised, not laid out yet) holds nothing to fit to.
            if (m_bFitNetwork && !client.IsRectEmpty())
            {
                // The flag is cleared before the mode check, so a fit asked for outside the
                // network mode, or with no network set, is dropped rather than kept.
                m_bFitNetwork = false;
                if (m_nMode == VIEW_NETWORK && m_pNetwork)
                    CPlanDrawing(m_Plot, m_Font).FitNetwork(*m_pNetwork, client);
            }
            m_Plot.DrawGrid(client);
            DrawCalibration();
            pDC->BitBlt(client.left, client.top, client.Width(), client.Height(), &m_Plot, 0, 0, SRCCOPY);
            m_Plot.SelectObject(previous);
            bitmap.DeleteObject();
        }
        m_Plot.DeleteDC();
    }
}

// A mode whose object is unset, or mode 0 before any SetMode, leaves only the grid.
void CAcousticView::DrawCalibration()
{
    CPlanDrawing drawing(m_Plot, m_Font);
    switch (m_nMode)
    {
    case VIEW_GRID_ON_GRID:
        if (m_pGridOnGrid)
            drawing.DrawGridOnGrid(*m_pGridOnGrid);
        break;
    case VIEW_NETWORK:
        if (m_pNetwork)
            drawing.DrawNetwork(*m_pNetwork);
        break;
    case VIEW_BOXIN:
        if (m_pBoxin)
            drawing.DrawBoxin(*m_pBoxin);
        break;
    case VIEW_USBL_CALIBRATION:
        if (m_pUsblCalibration)
            drawing.DrawUsblCalibration(*m_pUsblCalibration);
        break;
    case VIEW_TRANSIT_FIX:
        if (m_pTransitFix)
            drawing.DrawTransitFix(*m_pTransitFix);
        break;
    default:
        break;
    }
}

void CAcousticView::Redraw()
{
    if (GetSafeHwnd() == nullptr)
        return;
    // Draws straight into a window context, so the picture changes at once; the invalidation below
    // then queues a normal paint as well.
    if (CDC* dc = GetDC())
    {
        OnDraw(dc);
        ReleaseDC(dc);
    }
    Invalidate(TRUE);
}

// Only records the request, because the fit needs a client rectangle of some size and is made
// inside OnDraw.
void CAcousticView::FitNetwork()
{
    m_bFitNetwork = true;
    Redraw();
}

// The buffer covers the whole client area, so skipping the erase avoids painting the background
// twice.
BOOL CAcousticView::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CAcousticView::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    Invalidate(TRUE);
}

void CAcousticView::OnSetFocus(CWnd* pOldWnd)
{
    CView::OnSetFocus(pOldWnd);
    // Posted rather than sent, so the main window handles it after this focus change has finished.
    // The view's pointer travels in wParam.
    if (CCmdTarget* main = AfxGetMainWnd())
        ::PostMessage(main->GetSafeHwnd(), UM_SET_FOCUS, reinterpret_cast<WPARAM>(this), 0);
}

// ---------------------------------------------------------------------------------------
// Mouse

bool CAcousticView::ShowPosition(CPoint point, double* e, double* n)
{
    const bool inside = m_Plot.ScreenToGrid(point.x, point.y, e, n);
    if (m_pStatusBar != nullptr && m_pStatusBar->GetSafeHwnd() != nullptr)
    {
        if (inside)
            m_pStatusBar->DisplayGrid(*e, *n);
        else
            m_pStatusBar->ClearDisplay();
    }
    return inside;
}

void CAcousticView::OnLButtonDown(UINT nFlags, CPoint point)
{
    SetFocus();
    m_LastPoint = point;
    double e = 0.0, n = 0.0;
    // A press that does not convert to grid coordinates still records m_LastPoint but starts no
    // drag.
    if (ShowPosition(point, &e, &n))
    {
        m_DragStartPoint = point;
        // Keeps the grid position, picks the cursor by Shift and Ctrl and starts panning
        // without either.
        m_Plot.StartDrag(this, nFlags, point.x, point.y);
    }
    CView::OnLButtonDown(nFlags, point);
}

void CAcousticView::OnMouseMove(UINT nFlags, CPoint point)
{
    double e = 0.0, n = 0.0;
    ShowPosition(point, &e, &n);
    const double centreE = m_Plot.originE;
    const double centreN = m_Plot.originN;
    m_Plot.DragMove(point);
    // Once set, the flag stays true until button-up, so one drag saves once however many moves it
    // had.
    m_bDragMoved = m_bDragMoved || m_Plot.originE != centreE || m_Plot.originN != centreN;
    CView::OnMouseMove(nFlags, point);
}

void CAcousticView::OnLButtonUp(UINT nFlags, CPoint point)
{
    m_Plot.panning = false;
    m_Plot.cursor = LoadCursor(nullptr, IDC_ARROW);
    SetCursor(m_Plot.cursor);
    // A drag is one change, however many moves made it.
    if (m_bDragMoved)
    {
        m_bDragMoved = false;
        SavePlotSettings();
    }
    CView::OnLButtonUp(nFlags, point);
}

BOOL CAcousticView::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
{
    if (zDelta > 0)
        ++s_WheelCount;
    else if (zDelta < 0)
        --s_WheelCount;
    // For example, six notches away from the user take the count from 1 to 6, which passes 5 and
    // steps the scale. A notch the other way in between takes one back off the count.
    if (s_WheelCount < -kWheelSteps || s_WheelCount > kWheelSteps)
    {
        // A negative count raises the index up to kLastScale, and a positive count lowers it to
        // kFirstScale. At a limit the index holds, but the count still resets and the settings are
        // still saved.
        if (s_WheelCount < 0 && m_Plot.scaleIndex < kLastScale)
            ++m_Plot.scaleIndex;
        else if (s_WheelCount > 0 && m_Plot.scaleIndex > kFirstScale)
            --m_Plot.scaleIndex;
        // The scale the user turned to is the user's, even where the settings file lost it.
        m_Plot.NoteSet(m_Plot.scaleIndex);
        s_WheelCount = 0;
        Redraw();
        SavePlotSettings();
    }
    return CView::OnMouseWheel(nFlags, zDelta, pt);
}

// ---------------------------------------------------------------------------------------
// Keys

void CAcousticView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    m_nLastKey = nChar;
    if (m_Plot.OnKeyDown(this, nChar))
        SavePlotSettings();
    CView::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CAcousticView::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // A keypad '+' has already reached the plot as VK_ADD, so the '+' character that follows it is
    // skipped. Clearing m_nLastKey limits this check to the character right after the key-down.
    const bool keypad = m_nLastKey == VK_ADD || m_nLastKey == VK_SUBTRACT;
    m_nLastKey = 0;
    if ((nChar == '+' || nChar == '-') && !keypad && m_Plot.OnKeyDown(this, nChar))
        SavePlotSettings();
    CView::OnChar(nChar, nRepCnt, nFlags);
}

void CAcousticView::SavePlotSettings()
{
    CString refusal;
    const bool saved = m_Plot.SaveSettings(&refusal);
    // The refusal text and the file name are used only for the message, and CheckSettings reports
    // a failure once until a save succeeds again.
    m_PlotSaveFailure.CheckSettings(saved, refusal, "Grid plot settings file",
                                    CConfigFile().GetSettingsFileName(CCalibrationPlot::kSettingsName), this);
}
