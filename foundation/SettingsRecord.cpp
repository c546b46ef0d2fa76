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

// The values lost by the last reads of each file, by the file's place on disk, in the order read
// (a key lost at two places is listed once).
struct LostValues
{
    std::mutex mutex;
    std::map<std::string, std::set<Place>> files;
    std::map<std::string, std::vector<CString>> keys;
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

void ForgetKeyIfNoPlace(LostValues& lost, const std::string& file, const std::string& key)
{
    const auto places = lost.files.find(file);
    if (places != lost.files.end())
        for (const Place& place : places->second)
            if (place.first == key)
                return;
    const auto keys = lost.keys.find(file);
    if (keys == lost.keys.end())
        return;
    for (auto k = keys->second.begin(); k != keys->second.end(); ++k)
        if (RecordKey(*k) == key)
        {
            keys->second.erase(k);
            break;
        }
}

void DropIfEmpty(LostValues& lost, const std::string& file)
{
    const auto places = lost.files.find(file);
    if (places != lost.files.end() && places->second.empty())
    {
        lost.files.erase(places);
        lost.keys.erase(file);
    }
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
    auto& keys = lost.keys[file];
    for (const CKeyedSettings::ValueRead& read : reads)
    {
        if (read.key.IsEmpty())
            continue;
        const std::string key = RecordKey(read.key);
        const Place place(key, read.occurrence);
        if (!read.lost)
        {
            places.erase(place);
            ForgetKeyIfNoPlace(lost, file, key);
            continue;
        }
        if (!places.insert(place).second)
            continue;
        bool listed = false;
        for (const CString& k : keys)
            listed = listed || RecordKey(k) == key;
        if (!listed)
        {
            CString shown(read.key);
            keys.push_back(shown.Trim());
        }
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
    // A file refused whole gave none of its values.
    return IsRefused(path);
}

CStringArray CSettingsRecord::LostKeys(const char* path)
{
    CStringArray keys;
    if (!path || !*path)
        return keys;
    LostValues& lost = Lost();
    std::lock_guard<std::mutex> lock(lost.mutex);
    const auto file = lost.keys.find(RecordedFile(path));
    if (file != lost.keys.end())
        for (const CString& key : file->second)
            keys.Add(key);
    return keys;
}

void CSettingsRecord::NoteValueTyped(const char* path, const char* key, int occurrence)
{
    if (!path || !*path || !key)
        return;
    LostValues& lost = Lost();
    std::lock_guard<std::mutex> lock(lost.mutex);
    const std::string file = RecordedFile(path);
    const auto places = lost.files.find(file);
    if (places == lost.files.end())
        return;
    const std::string lower = RecordKey(key);
    places->second.erase({lower, occurrence});
    ForgetKeyIfNoPlace(lost, file, lower);
    DropIfEmpty(lost, file);
}

void CSettingsRecord::ForgetLostValues()
{
    LostValues& lost = Lost();
    std::lock_guard<std::mutex> lock(lost.mutex);
    lost.files.clear();
    lost.keys.clear();
}

void CSettingsRecord::NoteRefused(const char* path, const CString& why)
{
    if (!path || !*path)
        return;
    const QFileInfo info(LinuxPathFromWindows(path));
    RefusedFiles& refused = Refused();
    std::lock_guard<std::mutex> lock(refused.mutex);
    refused.files.insert_or_assign(RecordedFile(path), RefusedFile{why, info.size(), info.lastModified()});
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
