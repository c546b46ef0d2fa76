// The ROV views' on/off settings as a user changes them through the views' context menus, when
// the settings file cannot be written: the view goes on with the choice, the old file keeps its
// bytes, and the user hears once, with the file and why, until a save succeeds again.
#include "foundation/ConfigFile.h"
#include "platform/core/Path.h"
#include "platform/core/WinApp.h"
#include "platform/ui/ModalHook.h"
#include "rov/BubblePane.h"
#include "rov/BubbleView.h"
#include "rov/ScrollingAreaGraph.h"
#include "rov/ScrollingGraphPane.h"
#include "testsupport/EventPump.h"
#include "testsupport/UserInput.h"
#include "testsupport/host/TestHost.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <functional>

namespace
{
QByteArray FlagFileBytes(const CString& path)
{
    QFile f(LinuxPathFromWindows(path));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(no file)");
}

struct FlagSettingsBadInput : ::testing::Test
{
    CWinApp app{"FlagSettingsSaveTest"};
    CTestHost host;
    CBubblePane bubble;
    CScrollingGraphPane graph;

    void SetUp() override
    {
        ASSERT_TRUE(host.CreateHost(1000, 800));
        ASSERT_TRUE(host.Dock(bubble, 4401, false));
        ASSERT_TRUE(host.Dock(graph, "Depth Graph", 7001));
        Pump();
        ASSERT_NE(bubble.GetView(), nullptr);
        ASSERT_NE(graph.GetGraph(), nullptr);
    }

    // A right-click on the view, choosing `id` in its menu.
    void Choose(CWnd* view, UINT id)
    {
        ModalHook::AnswerMenu(id);
        UserInput::RightClickClient(view, 40, 40);
        Pump();
    }
};

TEST_F(FlagSettingsBadInput, ChoicesWhoseFileCannotBeWrittenAreKeptAndToldOnce)
{
    const struct
    {
        const char* settings;
        std::function<CWnd*()> view;
        UINT toggle;                 // a menu choice that flips one flag
        std::function<bool()> flag;  // that flag
    } cases[] = {
        {"Bubble View", [this] { return static_cast<CWnd*>(bubble.GetView()); }, CBubbleView::MENU_SHOW_TRAIL,
         [this] { return bubble.GetView()->IsTrailShown(); }},
        {"Depth Graph", [this] { return static_cast<CWnd*>(graph.GetGraph()); },
         CScrollingAreaGraph::MENU_LEFT_TO_RIGHT, [this] { return graph.GetGraph()->m_bLeftToRight; }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.settings);
        ModalHook::Reset();
        const CString path = CConfigFile().GetSettingsFileName(c.settings);
        Choose(c.view(), c.toggle);
        const QByteArray old = FlagFileBytes(path);
        ASSERT_NE(old, QByteArray("(no file)"));
        // The new file is made beside the old one first; a folder in its way stops that.
        const QString blocker = LinuxPathFromWindows(path) + ".new~";
        ASSERT_TRUE(QDir().mkpath(blocker));

        const bool before = c.flag();
        ModalHook::AnswerMessageBox(IDOK);
        Choose(c.view(), c.toggle);
        EXPECT_EQ(c.flag(), !before) << "the view takes the choice";
        Choose(c.view(), 0); // dismissed: written again all the same
        EXPECT_EQ(c.flag(), !before);
        EXPECT_EQ(FlagFileBytes(path), old);
        int told = 0;
        for (const MODAL_RECORD& r : ModalHook::Shown())
        {
            if (r.kind != MODAL_RECORD::MessageBox)
                continue;
            ++told;
            EXPECT_NE(r.text.Find(path + " could not be written: Access to the file was denied."), -1)
                << r.text.GetString();
        }
        EXPECT_EQ(told, 1) << "once for the choices that failed";

        ASSERT_TRUE(QDir(blocker).removeRecursively());
        Choose(c.view(), 0);
        EXPECT_NE(FlagFileBytes(path), old) << "the choice is written once the way is clear";
        int toldAfter = 0;
        for (const MODAL_RECORD& r : ModalHook::Shown())
            toldAfter += r.kind == MODAL_RECORD::MessageBox ? 1 : 0;
        EXPECT_EQ(toldAfter, 1);
    }
}
} // namespace
