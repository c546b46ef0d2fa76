// Every file the user's choices are saved into, found unwritable while the program runs (a
// folder stands in its place): the user is told once which file and why, the choice holds in
// the program, and the next save after the way is clear writes the file.
#include "foundation/ConfigFile.h"
#include "orbisol/ObservationReadings.h"
#include "orbisol/SunObservation.h"
#include "orbisol/ui/OrbisolResources.h"
#include "orbisol/ui/tests/ProgramDriver.h"
#include "platform/ui/Edit.h"
#include "platform/ui/ModalHook.h"
#include "testsupport/EventPump.h"
#include "testsupport/UserInput.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace ProgramDriver;

namespace
{
void SavesClick(CWnd* page, UINT id)
{
    ClickButton(page->GetDlgItem(static_cast<int>(id)));
    Pump();
}

std::vector<std::string> SavesToldSince(size_t first)
{
    std::vector<std::string> told;
    for (size_t i = first; i < ModalHook::Shown().size(); ++i)
        if (ModalHook::Shown()[i].kind == MODAL_RECORD::MessageBox)
            told.emplace_back(ModalHook::Shown()[i].text);
    return told;
}

constexpr int kSavesComputeTab = 0;
constexpr int kSavesObservationsTab = 3;
constexpr int kSavesFormatTab = 4;
} // namespace

TEST(OrbisolSaves, UnwritableFileIsToldOnceWithItsReasonAndTheNextSaveWritesIt)
{
    using Change = std::function<void(CColourPropertySheet*, int)>;
    const struct
    {
        const char* file; // the settings name
        int tab;
        Change change; // the user's n-th change of something saved into the file
        const char* what; // how the message begins; the notation files' refusals begin with the file
    } cases[] = {
        {"Angle Settings", kSavesFormatTab,
         [](CColourPropertySheet* sheet, int n) {
             SavesClick(sheet->GetActivePage(), n % 2 ? IDC_ANGLE_DMS : IDC_ANGLE_GRADIANS);
         },
         ""},
        {"Geographicals Settings", kSavesFormatTab,
         [](CColourPropertySheet* sheet, int n) {
             SavesClick(sheet->GetActivePage(), n % 2 ? IDC_LAT_SOUTH : IDC_LAT_NORTH);
         },
         ""},
        {"Orbisol", kSavesComputeTab,
         [](CColourPropertySheet* sheet, int n) {
             TypeInto(sheet->GetActivePage(), IDC_COMPUTE_RO_ANGLE, n % 2 ? "010" : "020");
         },
         "The settings file"},
        // Leaving the page saves what was typed on it.
        {CObservationReadings::kFileName, kSavesObservationsTab,
         [](CColourPropertySheet* sheet, int n) {
             TypeInto(sheet->GetActivePage(), IDC_OBS_FL_RO, n % 2 ? "010" : "020");
             ClickTab(sheet, kSavesFormatTab);
             Pump();
             ClickTab(sheet, kSavesObservationsTab);
             Pump();
         },
         "The observations file"},
        // "Apply" saves the R.O. angle of the means into the settings.
        {"Orbisol", kSavesObservationsTab,
         [](CColourPropertySheet* sheet, int n) {
             TypeInto(sheet->GetActivePage(), IDC_OBS_FL_RO, n % 2 ? "010" : "020");
             SavesClick(sheet->GetActivePage(), IDC_OBS_APPLY);
             ClickTab(sheet, kSavesObservationsTab);
             Pump();
         },
         "The settings file"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.file) + ", page " + std::to_string(c.tab));
        const QString linuxPath = SettingsFile(c.file);
        const CString path = CConfigFile().GetSettingsFileName(c.file);
        QFile::remove(linuxPath);
        ModalHook::Reset();
        ModalHook::AnswerMessageBox(IDOK);
        const bool shown = RunProgram(IDOK, [&](COrbisolApp&, CColourPropertySheet* sheet) {
            ClickTab(sheet, c.tab);
            Pump();
            ASSERT_EQ(sheet->GetActiveIndex(), c.tab);
            const size_t before = ModalHook::Shown().size();
            // The way is blocked once the program has read its files.
            ASSERT_TRUE(QDir().mkpath(linuxPath));
            c.change(sheet, 0);
            c.change(sheet, 1);
            const std::vector<std::string> told = SavesToldSince(before);
            ASSERT_EQ(told.size(), 1u);
            EXPECT_EQ(told[0].find(c.what), 0u) << told[0];
            // A folder can be neither read to check it nor written over: the message names
            // the file and says which of the two failed.
            const std::string named = std::string(path);
            EXPECT_TRUE(told[0].find(named + " could not be written") != std::string::npos ||
                        told[0].find(named + " could not be opened") != std::string::npos)
                << told[0];
            EXPECT_TRUE(QFileInfo(linuxPath).isDir());

            // With the way clear the next change is written, and nothing more is told.
            ASSERT_TRUE(QDir(linuxPath).removeRecursively());
            c.change(sheet, 0);
            EXPECT_TRUE(QFileInfo(linuxPath).isFile());
            EXPECT_EQ(SavesToldSince(before).size(), 1u);
            sheet->EndDialog(IDCANCEL);
        });
        EXPECT_TRUE(shown);
        QDir(linuxPath).removeRecursively();
        QFile::remove(linuxPath);
    }
}
