#include "foundation/SettingsRecord.h"

#include "platform/core/Path.h"
#include "platform/core/WinApp.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QMetaObject>

#include <atomic>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <utility>

namespace
{
std::string RecordKey(const char* key)
{
    CString k(key);
    k.Trim();
    k.MakeLower();
    return k.str();
}

std::string RecordedFile(const char* path)
{
    return QFileInfo(LinuxPathFromWindows(path)).absoluteFilePath().toStdString();
}

// A value's place in a file: its key (lower case) and the time the key stands there.
using Place = std::pair<std::string, int>;

// The values lost by the last reads of each file, by the file's place on disk.
struct LostValues
{
    std::mutex mutex;
    std::map<std::string, std::set<Place>> files;
    // The values typed since the file was last written by this process: a read of the file
    // before the write that holds them (a check before a save) finds them lost still, and that
    // is no loss of what the user typed.
    std::map<std::string, std::set<Place>> typed;
};
LostValues& Lost()
{
    static LostValues lost;
    return lost;
}

// A refused file as it stood: once removed or changed on disk (mended by hand), it is no
// longer kept from being written.
struct RefusedFile
{
    CString why;
    qint64 size = -1;
    QDateTime modified;
};
struct RefusedFiles
{
    std::mutex mutex;
    std::map<std::string, RefusedFile> files; // by the file's place on disk
    std::set<std::string> told;               // place and what was told: each once
    bool tell = false;
    const CWinApp* program = nullptr; // the program that tells while it runs
    CSettingsRecord::Teller teller;
};
RefusedFiles& Refused()
{
    static RefusedFiles files;
    return files;
}

// Starts above 0 so that a reader's "never read" 0 always differs from it.
std::atomic<uint64_t> g_generation{1};

void DropIfEmpty(LostValues& lost, const std::string& file)
{
    const auto places = lost.files.find(file);
    if (places != lost.files.end() && places->second.empty())
        lost.files.erase(places);
}
} // namespace

void CSettingsRecord::NoteValuesRead(const char* path, const std::vector<CKeyedSettings::ValueRead>& reads)
{
    if (!path || !*path)
        return;
    bool anyLost = false;
    for (const CKeyedSettings::ValueRead& read : reads)
        anyLost = anyLost || read.lost;
    LostValues& lost = Lost();
    std::lock_guard<std::mutex> lock(lost.mutex);
    if (!anyLost && lost.files.empty())
        return;
    const std::string file = RecordedFile(path);
    auto& places = lost.files[file];
    const auto typed = lost.typed.find(file);
    for (const CKeyedSettings::ValueRead& read : reads)
    {
        if (read.key.IsEmpty())
            continue;
        const Place place(RecordKey(read.key), read.occurrence);
        if (read.lost && typed != lost.typed.end() && typed->second.count(place) != 0)
            continue;
        if (read.lost)
            places.insert(place);
        else
            places.erase(place);
    }
    DropIfEmpty(lost, file);
}

bool CSettingsRecord::IsLost(const char* path, const char* key, int occurrence)
{
    if (!path || !*path || !key)
        return false;
    {
        LostValues& lost = Lost();
        std::lock_guard<std::mutex> lock(lost.mutex);
        if (!lost.files.empty())
        {
            const auto file = lost.files.find(RecordedFile(path));
            if (file != lost.files.end() && file->second.count({RecordKey(key), occurrence}) > 0)
                return true;
        }
    }
    // A file refused whole gave none of its values: each is lost until typed.
    if (!IsRefused(path))
        return false;
    LostValues& lost = Lost();
    std::lock_guard<std::mutex> lock(lost.mutex);
    const auto typed = lost.typed.find(RecordedFile(path));
    return typed == lost.typed.end() || typed->second.count({RecordKey(key), occurrence}) == 0;
}

void CSettingsRecord::NoteValueTyped(const char* path, const char* key, int occurrence)
{
    if (!path || !*path || !key)
        return;
    LostValues& lost = Lost();
    std::lock_guard<std::mutex> lock(lost.mutex);
    const std::string file = RecordedFile(path);
    lost.typed[file].insert({RecordKey(key), occurrence});
    const auto places = lost.files.find(file);
    if (places == lost.files.end())
        return;
    places->second.erase({RecordKey(key), occurrence});
    DropIfEmpty(lost, file);
}

void CSettingsRecord::ForgetLostValues()
{
    LostValues& lost = Lost();
    std::lock_guard<std::mutex> lock(lost.mutex);
    lost.files.clear();
    lost.typed.clear();
}

void CSettingsRecord::NoteRefused(const char* path, const CString& why)
{
    if (!path || !*path)
        return;
    const QFileInfo info(LinuxPathFromWindows(path));
    const std::string file = RecordedFile(path);
    {
        RefusedFiles& refused = Refused();
        std::lock_guard<std::mutex> lock(refused.mutex);
        refused.files.insert_or_assign(file, RefusedFile{why, info.size(), info.lastModified()});
    }
    LostValues& lost = Lost();
    std::lock_guard<std::mutex> lock(lost.mutex);
    lost.typed.erase(file);
}

bool CSettingsRecord::IsRefused(const char* path, CString* why)
{
    if (!path || !*path)
        return false;
    RefusedFiles& refused = Refused();
    std::lock_guard<std::mutex> lock(refused.mutex);
    // Every settings write asks: with nothing refused it touches no file to answer.
    if (refused.files.empty())
        return false;
    const auto found = refused.files.find(RecordedFile(path));
    if (found == refused.files.end())
        return false;
    const QFileInfo info(LinuxPathFromWindows(path));
    if (!info.exists() || info.size() != found->second.size || info.lastModified() != found->second.modified)
    {
        refused.files.erase(found);
        return false;
    }
    if (why)
        *why = found->second.why;
    return true;
}

void CSettingsRecord::NoteWritten(const char* path)
{
    if (!path || !*path)
        return;
    LostValues& lost = Lost();
    std::lock_guard<std::mutex> lock(lost.mutex);
    lost.typed.erase(RecordedFile(path));
}

uint64_t CSettingsRecord::GetGeneration()
{
    return g_generation.load(std::memory_order_acquire);
}

void CSettingsRecord::NoteChanged()
{
    g_generation.fetch_add(1, std::memory_order_acq_rel);
}

void CSettingsRecord::SetTeller(Teller teller)
{
    RefusedFiles& refused = Refused();
    std::lock_guard<std::mutex> lock(refused.mutex);
    refused.teller = std::move(teller);
}

void CSettingsRecord::TellOnce(const char* path, const CString& what, const CString& text)
{
    if (!path || !*path)
        return;
    RefusedFiles& refused = Refused();
    Teller teller;
    {
        std::lock_guard<std::mutex> lock(refused.mutex);
        const bool running = refused.program != nullptr && AfxGetApp() == refused.program;
        if (!refused.told.insert(RecordedFile(path) + "\n" + what.GetString()).second || !(refused.tell || running))
            return;
        teller = refused.teller;
    }
    // Told on the user-interface thread and after the reading that found it, whichever thread
    // read the file and whatever that reader holds locked.
    if (!teller || !QCoreApplication::instance())
        return;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [teller, text] { teller(text); }, Qt::QueuedConnection);
}

void CSettingsRecord::SetTelling(bool tell)
{
    RefusedFiles& refused = Refused();
    std::lock_guard<std::mutex> lock(refused.mutex);
    refused.tell = tell;
}

void CSettingsRecord::TellWhileRunning(const CWinApp* program)
{
    RefusedFiles& refused = Refused();
    std::lock_guard<std::mutex> lock(refused.mutex);
    refused.program = program;
    // A program that starts tells what it finds afresh, as a new process would.
    refused.told.clear();
}
