// The Survey library as a host meets it: loaded, its strings resolve through the resource chain
// from the host's own module, unloaded they are gone, and it offers the host its entry, its
// panes and device groups with the members a host calls, and its static tables.
#include "platform/ui/Resources.h"
#include "survey/SurveyLibrary.h"
#include "testsupport/ExternalTools.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <link.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace
{
// The host's one string, id 1, lets the first test show that the host's module is still searched
// before the library's strings once the library is loaded.
const STRINGTABLE_ENTRY kHostStrings[] = {{1, "Navigation"}};

// The host's own module is the one searched first, as in a host program.
struct HostModule
{
    // This is initialized before the constructor body switches modules, so it holds the module
    // that was active before the test, and the destructor puts that module back.
    CString previous = AfxGetResourceModule();
    HostModule()
    {
        // The count 1 matches the single entry of kHostStrings.
        AfxRegisterStringTable("SurveyHost", kHostStrings, 1);
        AfxSetResourceModule("SurveyHost");
    }
    ~HostModule()
    {
        // The previous module is restored before the table is unregistered, so the current
        // resource module never names a table that is already gone.
        AfxSetResourceModule(previous);
        AfxUnregisterStringTable("SurveyHost");
    }
};

// A failed lookup becomes the text "(none)", so an unresolved id compares as a plain string and a
// failure message shows readable text.
std::string Loaded(UINT id)
{
    CString text;
    return AfxLoadString(id, text) ? std::string(text) : std::string("(none)");
}

TEST(SurveyLibrary, StringsResolveThroughTheChainWhileLoaded)
{
    // This is declared before the library is opened, so the host module heads the chain for the
    // whole load and unload and is restored only when the test ends.
    HostModule host;
    // The id must not resolve before dlopen, which proves that the hits below come from the loaded
    // library.
    ASSERT_EQ(Loaded(IDS_SURVEY_LEG_PINNING), "(none)") << "the strings are there before the library is";
    // RTLD_NOW resolves every symbol at load, so a missing dependency fails here with dlerror's
    // text; RTLD_LOCAL keeps the library's symbols out of the global scope, so only dlsym on this
    // handle finds them.
    void* library = dlopen(SURVEY_LIBRARY_FILE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    const std::vector<std::pair<UINT, std::string>> strings = {
        {1000, "Leg Pinning"},
        {1001, "General Survey"},
        {1002, "Reference Systems"},
    };
    for (const auto& s : strings)
        EXPECT_EQ(Loaded(s.first), s.second) << s.first;
    // Id 1 still gives the host's text while the library's tables are in the chain.
    EXPECT_EQ(Loaded(1), "Navigation") << "the host's own strings stay first";

    // The entry and the pane base are offered to the host.
    EXPECT_NE(dlsym(library, "_Z18SurveyLibraryEntryj"), nullptr);
    // dlsym is given mangled names, so any change to a member's parameter list or class changes
    // the string this test must look up.
    EXPECT_NE(dlsym(library, "_ZN11CSurveyPane12AdjustLayoutEv"), nullptr);
    // So are the device groups, each with its run-time class, for a host to build its own.
    for (const char* group : {"_ZN24CMFCGpsGroupGridProperty29classCMFCGpsGroupGridPropertyE",
                              "_ZN31CMFCGpsHeadingGroupPropertyGrid36classCMFCGpsHeadingGroupPropertyGridE",
                              "_ZN25CMFCGyroGroupGridProperty30classCMFCGyroGroupGridPropertyE",
                              "_ZN38CMFCHeadingComparisonGroupGridProperty43classCMFCHeadingComparisonGroupGridPropertyE",
                              "_ZN24CMFCMruGroupGridProperty29classCMFCMruGroupGridPropertyE",
                              "_ZN34CMFCCRPComparisonGroupGridProperty39classCMFCCRPComparisonGroupGridPropertyE"})
        EXPECT_NE(dlsym(library, group), nullptr) << group;

    // A zero return only means the handle closed; the next check relies on the library really
    // being unloaded, so that its strings are gone.
    ASSERT_EQ(dlclose(library), 0);
    // Id 1001 resolved above while the library was loaded, so "(none)" here shows its string table
    // went with it.
    EXPECT_EQ(Loaded(1001), "(none)") << "the strings leave the chain with the library";
}

// A host reads the CRP option table by place, six texts long: the library's table is that
// table, its size included.
TEST(SurveyLibrary, TheCrpOptionTableIsTheOneHostsRead)
{
    void* library = dlopen(SURVEY_LIBRARY_FILE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    // dlsym returns the address of the array itself, so the array can be read here as an array of
    // text pointers.
    const auto* table =
        static_cast<const char* const*>(dlsym(library, "_ZN24CTemplatePositioningPane11m_CrpOptionE"));
    ASSERT_NE(table, nullptr);
    // With RTLD_DL_SYMENT, dladdr1 stores in entry a pointer to the ELF symbol entry that holds
    // the address; its st_size is the byte size the linker recorded for the object.
    Dl_info info{};
    void* entry = nullptr;
    // dladdr1 returns 0 when the address lies in no loaded object.
    ASSERT_NE(dladdr1(table, &info, &entry, RTLD_DL_SYMENT), 0);
    const auto* symbol = static_cast<const ElfW(Sym)*>(entry);
    ASSERT_NE(symbol, nullptr);
    const std::vector<std::string> expected = {"GPS1 - Gyro", "GPS2 - Gyro", "GPS3 - Gyro",
                                               "TS1 - Gyro",  "TS2 - Gyro",  "TS1 - TS2"};
    // The size must be exactly six pointers (48 bytes where a pointer is 8), so a host that reads
    // the table by position never reads past its end or misses a text.
    EXPECT_EQ(symbol->st_size, expected.size() * sizeof(const char*));
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(std::string(table[i]), expected[i]) << i;
    ASSERT_EQ(dlclose(library), 0);
}

// What a host links against: every pane with its constructor, destructor, run-time class,
// message map and Create, and the members all panes share (defined under the pane or the
// library's pane base); the device groups with their constructors and updates; the tables.
TEST(SurveyLibrary, ExportsThePanesGroupsAndTablesAHostUses)
{
    // The set holds demangled "Class::member(args)" names, and the lookups below build names in
    // that exact spelling.
    const std::set<std::string> symbols = ExportedSymbols(SURVEY_LIBRARY_FILE);
    ASSERT_FALSE(symbols.empty()) << "nm read nothing";
    // Each parameter list is spelled as the demangler writes it, for example "unsigned long"
    // rather than a typedef, or the lookup misses.
    const std::vector<std::string> shared = {"OnCreate(CREATESTRUCT*)",
                                             "OnSize(unsigned int, int, int)",
                                             "AdjustLayout()",
                                             "OnSetFocus(CWnd*)",
                                             "OnSettingChange(unsigned long, long)",
                                             "SetPropListFont()",
                                             "SetDaylightMode()",
                                             "SetNightMode(bool)",
                                             "GetNightMode()",
                                             "SetVSDotNetLook(int)",
                                             "InitPropList()"};
    // Each pane's Create has its own parameter list, so it is checked per pane.
    const struct
    {
        std::string name;
        std::string create;
    } panes[] = {
        {"CCraneTipMonitoringPane", "Create(CWnd*, int, CBarge*, CGps*)"},
        {"CGeneralSurveyPane",
         "Create(CWnd*, int, CBarge*, CArray<CGps*, CGps*>*, CGyro*, CMru*, CBathyUnit*, double*, CWind*)"},
        {"CLegPinningPane", "Create(CWnd*, int, CBarge*, CArray<CGps*, CGps*>*, CGyro*, CMru*)"},
        {"CProjectPane", "Create(CWnd*, int, CJob*, bool)"},
        {"CTargetQCPane", "Create(char const*, CWnd*, int, CTrackObject*, CGyro*, CMru*)"},
        {"CTemplatePositioningPane", "Create(CWnd*, int, CTemplate*, CArray<CGps*, CGps*>*, CArray<CMru*, CMru*>*, "
                                     "CBarge*, CArray<CLaser*, CLaser*>*)"},
        {"CTrainingPane", "Create(CWnd*, int, CTraining*, CGridWaypointList*, CDesignRouteList*)"},
    };
    for (const auto& p : panes)
    {
        const std::string own = p.name + "::";
        // These six must each be defined by the pane itself: the constructor, the destructor,
        // Create, GetRuntimeClass, GetMessageMap and the static class object that MFC's run-time
        // class macros name "class" plus the class name.
        for (const std::string& member :
             {p.name + "()", "~" + p.name + "()", p.create, std::string("GetRuntimeClass()"),
              std::string("GetMessageMap()"), "class" + p.name})
            EXPECT_TRUE(symbols.count(own + member)) << own << member;
        // A shared member passes whether it is defined under the pane or under CSurveyPane, so
        // moving it between the two does not break this test.
        for (const std::string& member : shared)
            EXPECT_TRUE(symbols.count(own + member) || symbols.count("CSurveyPane::" + member))
                << own << member;
    }
    // These members belong to single panes, and a host calls them on those panes only.
    const std::vector<std::string> pane = {"CTargetQCPane::Update(char const*)",
                                           "CTargetQCPane::UpdateGyro()", "CTargetQCPane::UpdateMru(int)",
                                           "CProjectPane::OnPropertyChanged(unsigned long, long)",
                                           "CTemplatePositioningPane::UpdateGps(int)",
                                           "CTemplatePositioningPane::UpdateTotalStation(int)",
                                           "CTemplatePositioningPane::UpdateMru(int)",
                                           "CTemplatePositioningPane::UpdatePrimaryMru()",
                                           "CTemplatePositioningPane::UpdateCrp()",
                                           "CTemplatePositioningPane::UpdateQC()"};
    for (const std::string& member : pane)
        EXPECT_TRUE(symbols.count(member)) << member;

    const struct
    {
        std::string name;
        std::vector<std::string> members;
    } groups[] = {
        {"CMFCGpsGroupGridProperty", {"CMFCGpsGroupGridProperty(CString const&, CGps*, int)", "Update()"}},
        {"CMFCGpsHeadingGroupPropertyGrid",
         {"CMFCGpsHeadingGroupPropertyGrid()", "Update(char const*, char const*, double)", "ClearReading()"}},
        {"CMFCGyroGroupGridProperty",
         {"CMFCGyroGroupGridProperty(CGyro*, int)", "Update(bool)", "SetUse(bool)"}},
        {"CMFCHeadingComparisonGroupGridProperty",
         {"CMFCHeadingComparisonGroupGridProperty(CGyro*, CMru*)", "Update()"}},
        {"CMFCMruGroupGridProperty", {"CMFCMruGroupGridProperty(char const*, CMru*, int)", "Update()"}},
        {"CMFCCRPComparisonGroupGridProperty",
         {"CMFCCRPComparisonGroupGridProperty(char const*)", "Update(char const*, tagXY, char const*, tagXY)",
          "ClearReadings()"}},
    };
    for (const auto& g : groups)
    {
        // The const table is copied, so the members common to every group can be appended.
        std::vector<std::string> members = g.members;
        // Every group must also export its destructor, GetRuntimeClass and its static class
        // object.
        members.insert(members.end(), {"~" + g.name + "()", "GetRuntimeClass()", "class" + g.name});
        for (const std::string& member : members)
            EXPECT_TRUE(symbols.count(g.name + "::" + member)) << g.name << "::" << member;
    }

    // The tables are data members, so they are looked up without a parameter list.
    for (const char* table : {"CTrainingPane::m_HelicopterModeTxt", "CTemplatePositioningPane::m_TotalStationTxt",
                              "CTemplatePositioningPane::m_MruTxt", "CTemplatePositioningPane::m_CrpOption"})
        EXPECT_TRUE(symbols.count(table)) << table;
}
} // namespace
