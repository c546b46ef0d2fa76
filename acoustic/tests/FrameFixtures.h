// The Acoustic frame in a test, made as the document template makes it and closed again after
// the test; a frame that logs the station and redraw messages posted to it, with only the panes
// a test works in shown; and the whole program started as a user starts it.
#pragma once

#include "acoustic/AcousticApp.h"
#include "acoustic/AcousticResources.h"
#include "acoustic/MainFrame.h"
#include "acoustic/selectors/ColumnSelector.h"
#include "foundation/WindowMessages.h"
#include "foundation/XYArray.h"
#include "platform/ui/ModalHook.h"
#include "testsupport/EventPump.h"
#include "testsupport/UserInput.h"

#include <QDockWidget>
#include <QMainWindow>
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <vector>

// The command chosen from the frame's menu bar with the mouse, as a user chooses it: its popup
// opened on the bar, the item clicked. False when no menu holds it or it is greyed.
inline bool ChooseFromFrameMenu(CMainFrame* frame, UINT id)
{
    return frame != nullptr && UserInput::ChooseFromMenuBar(frame->m_wndMenuBar, id);
}

// The next column selector answered as the user answers one that opens with its columns chosen
// (the demo's): its OK button clicked as the user clicks it.
inline void AnswerColumnSelectorOk()
{
    ModalHook::AnswerDialogOf<CColumnSelector>([](CColumnSelector* dialog) -> INT_PTR {
        PumpFor(10);
        CWnd* ok = dialog->GetDlgItem(IDOK);
        CRect r;
        ok->GetClientRect(&r);
        UserInput::ClickClient(ok, r.CenterPoint().x, r.CenterPoint().y);
        return MODALHOOK_RUN_LOOP;
    });
}

// Owns the frame of a test of the kind Frame: closed, its exit question answered, at the end.
template <class Frame> class AcousticFrameFixture : public ::testing::Test
{
protected:
    void TearDown() override
    {
        if (m_pFrame && ::IsWindow(m_hFrame))
        {
            ModalHook::AnswerMessageBox(IDYES);
            m_pFrame->SendMessage(WM_CLOSE);
            PumpFor(50);
        }
    }

    // `frame` made without the document template (as the template makes it, but without a
    // view), shown; null when it could not be made.
    Frame* MakeFrame(Frame* frame)
    {
        m_App.SetRegistryKey("Velmaro Technology Limited");
        RegisterAcousticResources();
        if (!frame->LoadFrame(IDR_ACOUSTIC_MAINFRAME, WS_OVERLAPPEDWINDOW, nullptr, nullptr))
            return nullptr;
        m_pFrame = frame;
        m_hFrame = frame->GetSafeHwnd();
        frame->ShowWindow(SW_SHOW);
        PumpFor(50);
        return frame;
    }

    // The frame's command chosen from its menu bar (ChooseFromFrameMenu).
    bool Choose(UINT id) const { return ChooseFromFrameMenu(m_pFrame, id); }

    CAcousticApp m_App;
    Frame* m_pFrame = nullptr;
    HWND m_hFrame = nullptr;
};

class CRecordingMainFrame : public CMainFrame
{
public:
    struct Posted
    {
        UINT message;
        bool withPosition;
        double e, n;
    };
    std::vector<Posted> m_Posted;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == UM_UPDATE_STATION || message == UM_REDRAW_VECTOR_DISPLAY)
        {
            const auto* at = reinterpret_cast<const tagXY*>(wParam);
            m_Posted.push_back({message, at != nullptr, at ? at->x : 0.0, at ? at->y : 0.0});
        }
        return CMainFrame::WindowProc(message, wParam, lParam);
    }
};

// A recording frame with only the panes a test works in shown.
class RecordingFrameTest : public AcousticFrameFixture<CRecordingMainFrame>
{
protected:
    using AcousticFrameFixture::MakeFrame;

    // The frame made, its panes hidden but those of `shownIds`, which are shown and in front,
    // and the log of posts emptied.
    void MakeFrame(std::initializer_list<UINT> shownIds)
    {
        ASSERT_NE(MakeFrame(new CRecordingMainFrame), nullptr);
        m_pFrame->GetMainWindow()->resize(1400, 900);
        for (CDockablePane* pane : m_pFrame->GetPanes())
            if (pane->GetSafeHwnd() != nullptr &&
                std::find(shownIds.begin(), shownIds.end(), static_cast<UINT>(pane->GetDlgCtrlID())) ==
                    shownIds.end())
                pane->ShowPane(FALSE, FALSE, FALSE);
        for (UINT id : shownIds)
        {
            CDockablePane* pane = m_pFrame->GetPaneOfId(id);
            ASSERT_NE(pane, nullptr) << id;
            pane->ShowPane(TRUE, FALSE, TRUE);
            pane->GetDockWidget()->raise();
        }
        PumpFor(50);
        m_pFrame->m_Posted.clear();
    }

    std::vector<UINT> PostedMessages() const
    {
        std::vector<UINT> messages;
        for (const CRecordingMainFrame::Posted& p : m_pFrame->m_Posted)
            messages.push_back(p.message);
        return messages;
    }
};

class NetworkFrameTest : public RecordingFrameTest
{
};

// The program as a user starts it: the application's start-up makes the frame from the
// settings the test wrote, shown normal at `width` (1400 unless given) pixels by `height`. At the end the frame is
// closed as a user closes it, the exit question answered yes, and must be gone.
class AcousticProgram
{
public:
    AcousticProgram() = default;
    AcousticProgram(const AcousticProgram&) = delete;
    AcousticProgram& operator=(const AcousticProgram&) = delete;
    ~AcousticProgram()
    {
        if (m_pFrame == nullptr || !::IsWindow(m_hFrame))
            return;
        ModalHook::AnswerMessageBox(IDYES);
        m_pFrame->SendMessage(WM_CLOSE);
        PumpFor(50);
        EXPECT_FALSE(::IsWindow(m_hFrame)) << "the frame stays after its exit question was answered yes";
    }

    // The frame; null when the program did not start.
    CMainFrame* Start(int height = 900, int width = 1400)
    {
        if (!m_App.InitInstance() || (m_pFrame = m_App.GetMainFrame()) == nullptr)
            return nullptr;
        m_hFrame = m_pFrame->GetSafeHwnd();
        m_pFrame->GetMainWindow()->showNormal();
        m_pFrame->GetMainWindow()->resize(width, height);
        return m_pFrame;
    }

private:
    CAcousticApp m_App;
    CMainFrame* m_pFrame = nullptr;
    HWND m_hFrame = nullptr;
};
