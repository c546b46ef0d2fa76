// The start-up steps the window programs share: what each choice of a program leaves in its
// profile, and an OLE start that fails.
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalHook.h"
#include "platform/ui/ProgramApp.h"
#include "platform/ui/Resources.h"

#include <gtest/gtest.h>

namespace
{
// The steps are the program's own to call; a test calls them as a program does.
class CStartingApp : public CProgramApp
{
public:
    using CProgramApp::StartProfile;
    using CProgramApp::StartServices;

    // Value InitialiseOle hands back, so a test can make the OLE start fail without any OLE in the
    // process.
    BOOL m_bOleWorks = TRUE;
    // Counts InitialiseOle calls, which shows whether StartServices tried to start OLE at all.
    int m_nOleStarts = 0;

protected:
    // Stands in for the program's OLE start: each StartServices that asks for OLE comes here once.
    BOOL InitialiseOle() override
    {
        ++m_nOleStarts;
        return m_bOleWorks;
    }
};

// String id registered just below, so the failure box can load its text from the program's own
// table.
constexpr UINT kOlePrompt = 0x7F31;
const STRINGTABLE_ENTRY kStrings[] = {{kOlePrompt, "OLE did not start."}};
const CStringTableRegistrar g_strings("ProgramAppTest", kStrings);

constexpr LPCTSTR kMaker = "Start Maker";
} // namespace

TEST(ProgramStartTest, StoredKeyboardCustomisationGoesAsTheProgramChooses)
{
    // One row per keyboard choice: which of the three stored entries under Keyboard-0 the start
    // must leave.
    struct Case
    {
        PROGRAM_START::KEYBOARD_RESET reset;
        bool acceleratorsKept;
        bool otherEntryKept;
        bool subSectionKept;
    };
    const Case cases[] = {
        {PROGRAM_START::KEYBOARD_KEPT, true, true, true},
        {PROGRAM_START::KEYBOARD_ACCELERATORS_DROPPED, false, true, true},
        {PROGRAM_START::KEYBOARD_TREE_DROPPED, false, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.reset));
        {
            // Scoped so this app writes the profile under the same key and is gone before the
            // tested app starts, as a previous run of the program would be.
            CWinApp earlier;
            earlier.SetRegistryKey(kMaker);
            earlier.WriteProfileString("Workspace\\Keyboard-0", "Accelerators", "0102");
            earlier.WriteProfileString("Workspace\\Keyboard-0", "Other", "2");
            earlier.WriteProfileString("Workspace\\Keyboard-0\\Extra", "Entry", "1");
            // A section whose name only starts like the keyboard's is never the keyboard's.
            earlier.WriteProfileString("Workspace\\Keyboard-01", "Kept", "1");
        }
        CStartingApp app;
        PROGRAM_START start;
        start.lpszRegistryKey = kMaker;
        start.eKeyboardReset = c.reset;
        // StartServices comes before StartProfile, the order the programs themselves use.
        ASSERT_TRUE(app.StartServices(start));
        app.StartProfile(start);
        EXPECT_EQ(app.GetProfileString("Workspace\\Keyboard-0", "Accelerators") == "0102", c.acceleratorsKept);
        EXPECT_EQ(app.GetProfileString("Workspace\\Keyboard-0", "Other") == "2", c.otherEntryKept);
        EXPECT_EQ(app.GetProfileString("Workspace\\Keyboard-0\\Extra", "Entry") == "1", c.subSectionKept);
        // Kept in every case, since only the Keyboard-0 section and its sub-sections count as the
        // keyboard's.
        EXPECT_STREQ(app.GetProfileString("Workspace\\Keyboard-01", "Kept"), "1");
    }
}

TEST(ProgramStartTest, RecentFilesAreReadOnlyByAProgramThatKeepsThem)
{
    {
        CWinApp earlier;
        earlier.SetRegistryKey(kMaker);
        // Eight slots, so all six files below are stored; the last one added heads the list.
        earlier.LoadStdProfileSettings(8);
        for (const char* file : {"C:\\1.csv", "C:\\2.csv", "C:\\3.csv", "C:\\4.csv", "C:\\5.csv", "C:\\6.csv"})
            earlier.AddToRecentFileList(file);
    }
    // With 0 the program keeps no recent list; with 4 only the four newest (6, 5, 4, 3) are read
    // back.
    for (const UINT kept : {0u, 4u})
    {
        SCOPED_TRACE(kept);
        CStartingApp app;
        PROGRAM_START start;
        start.lpszRegistryKey = kMaker;
        start.nMaxMRU = kept;
        app.StartProfile(start);
        ASSERT_EQ(static_cast<UINT>(app.GetRecentFileList().GetCount()), kept);
        if (kept > 0)
        {
            EXPECT_STREQ(app.GetRecentFileList().GetHead(), "C:\\6.csv");
        }
    }
}

TEST(ProgramStartTest, OleThatFailsIsToldWithTheProgramsPromptAndEndsTheStart)
{
    CStartingApp app;
    app.m_bOleWorks = FALSE;
    PROGRAM_START start;
    start.nOleFailedPrompt = kOlePrompt;
    // Answers the coming message box with IDOK, so no user is needed.
    ModalHook::AnswerMessageBox(IDOK);
    EXPECT_FALSE(app.StartServices(start));
    // Exactly one box: the failed start is told once.
    ASSERT_EQ(ModalHook::Shown().size(), 1u);
    EXPECT_EQ(ModalHook::Shown().front().text, "OLE did not start.");
    EXPECT_EQ(ModalHook::Shown().front().flags & MB_TYPEMASK, static_cast<UINT>(MB_OK));

    // A program that names no prompt starts no OLE and so cannot fail there.
    CStartingApp withoutOle;
    withoutOle.m_bOleWorks = FALSE;
    // A default PROGRAM_START names no prompt, so StartServices passes even though OLE would fail.
    EXPECT_TRUE(withoutOle.StartServices(PROGRAM_START{}));
    EXPECT_EQ(withoutOle.m_nOleStarts, 0);
    // Still the single earlier box: nothing new was shown.
    EXPECT_EQ(ModalHook::Shown().size(), 1u);
}
