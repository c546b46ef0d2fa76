/*
 * Implements the objects behind HANDLEs (recursive mutexes, events with pulses and counting
 * semaphores), each built on its own std::mutex and condition variable, together with the
 * process-wide handle table and the Win32 and framework calls over them. A Create call goes
 * through NewMutex, NewEvent or NewSemaphore to CreateNamed, which finds or makes the object under
 * the name table; AfxRegisterHandle then gives it a fresh number. Later calls find the object by
 * handle and cast it to its kind. Every wait goes through the virtual Wait, which uses WaitFor to
 * count a blocking wait before WaitUntil sleeps. The handle table is one lock-guarded global that
 * every thread shares, and each thread also keeps a thread-local list of the mutexes it holds.
 */
#include "platform/core/Sync.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

IMPLEMENT_DYNAMIC(CSyncObject, CObject)
IMPLEMENT_DYNAMIC(CMutex, CSyncObject)
IMPLEMENT_DYNAMIC(CCriticalSection, CSyncObject)
IMPLEMENT_DYNAMIC(CEvent, CSyncObject)
IMPLEMENT_DYNAMIC(CSemaphore, CSyncObject)

namespace
{
// Waits on `cv` until `ready()` or the time is up; true when ready.
template <typename Pred>
bool WaitUntil(std::condition_variable& cv, std::unique_lock<std::mutex>& lock, DWORD milliseconds,
               Pred ready)
{
    // INFINITE gets an untimed wait. The predicate form checks `ready` again after each wake, so a
    // spurious wake, or one meant for another waiter, goes back to sleep.
    if (milliseconds == INFINITE)
    {
        cv.wait(lock, ready);
        return true;
    }
    // wait_for with a predicate returns the predicate's last value, so a wake at the deadline that
    // finds the object ready still counts as success.
    return cv.wait_for(lock, std::chrono::milliseconds(milliseconds), ready);
}
} // namespace

DWORD CKernelObject::Wait(DWORD)
{
    // The base kind cannot be waited on. Mutexes, events and semaphores override this.
    return WAIT_FAILED;
}

void CKernelObject::NoteBlockedCall()
{
    {
        std::lock_guard<std::mutex> guard(m_blockedLock);
        ++m_blockedCalls;
    }
    // The count changes under the lock, but the notify comes after the lock is released, so a
    // woken WaitForBlockedCalls does not at once block on a mutex that is still held.
    m_blockedChanged.notify_all();
}

ULONGLONG CKernelObject::BlockedCalls()
{
    std::lock_guard<std::mutex> guard(m_blockedLock);
    return m_blockedCalls;
}

bool CKernelObject::WaitForBlockedCalls(ULONGLONG count, DWORD milliseconds)
{
    std::unique_lock<std::mutex> lock(m_blockedLock);
    // The predicate reads m_blockedCalls under m_blockedLock. For example, with count 2 and one
    // blocked wait so far, it returns true only once a second caller reaches NoteBlockedCall.
    return WaitUntil(m_blockedChanged, lock, milliseconds, [&] { return m_blockedCalls >= count; });
}

namespace
{
// Waits on `cv` until `ready()` or the time is up; true when ready. A wait that blocks is
// counted on `object` while `lock` is still held, so that whoever then takes the lock to set
// the object finds the waiter.
template <typename Pred>
bool WaitFor(CKernelObject& object, std::condition_variable& cv, std::unique_lock<std::mutex>& lock,
             DWORD milliseconds, Pred ready)
{
    // A ready object is taken without being counted: only waits that actually sleep are noted.
    if (ready())
        return true;
    // A time-out of 0 is a poll: it reports not-ready without blocking and without being counted.
    if (milliseconds == 0)
        return false;
    object.NoteBlockedCall();
    return WaitUntil(cv, lock, milliseconds, ready);
}

class MutexObject;

// The mutexes a thread holds, so that they are marked abandoned when it ends holding them
// instead of blocking every other thread for ever.
struct HeldMutexes
{
    // These are weak pointers, so the list does not keep a closed mutex alive. Entries whose mutex
    // is gone are skipped at thread exit and pruned by Release.
    std::vector<std::weak_ptr<MutexObject>> held;
    ~HeldMutexes();
};
// There is one list per thread, destroyed when that thread exits; that destruction runs the
// abandon pass.
thread_local HeldMutexes t_held;

class MutexObject : public CKernelObject, public std::enable_shared_from_this<MutexObject>
{
public:
    DWORD Wait(DWORD milliseconds) override
    {
        const std::thread::id me = std::this_thread::get_id();
        std::unique_lock<std::mutex> lock(m_lock);
        // Re-entry by the owner only raises the count. It returns before the held list is touched,
        // so the list gets one entry per mutex, not one per Wait.
        if (m_count > 0 && m_owner == me)
        {
            ++m_count;
            return WAIT_OBJECT_0;
        }
        // The predicate lets a waiter through only when the count is 0, that is, when there is no
        // owner. On a time-out nothing changes.
        if (!WaitFor(*this, m_cv, lock, milliseconds, [this] { return m_count == 0; }))
            return WAIT_TIMEOUT;
        m_owner = me;
        m_count = 1;
        // Recorded so that ~HeldMutexes can abandon the mutex if this thread exits while still
        // owning it.
        t_held.held.push_back(weak_from_this());
        // The abandoned flag is used up by the first thread that takes the mutex afterwards; later
        // takers get WAIT_OBJECT_0.
        if (m_abandoned)
        {
            m_abandoned = false;
            return WAIT_ABANDONED;
        }
        return WAIT_OBJECT_0;
    }

    bool Release()
    {
        std::unique_lock<std::mutex> lock(m_lock);
        // Only the owner thread may release. A call from another thread, or on an unowned mutex,
        // changes nothing.
        if (m_count == 0 || m_owner != std::this_thread::get_id())
            return false;
        // Only the last of the nested releases frees the mutex. For example, after three Waits,
        // two Releases leave the count at 1, and the third clears the owner.
        if (--m_count == 0)
        {
            m_owner = std::thread::id();
            auto& held = t_held.held;
            // Removes this mutex from the thread's list and also prunes entries whose mutex has
            // already been freed.
            held.erase(std::remove_if(held.begin(), held.end(),
                                      [this](const std::weak_ptr<MutexObject>& w) {
                                          auto p = w.lock();
                                          return !p || p.get() == this;
                                      }),
                       held.end());
            // The lock is dropped before notifying, so the woken waiter can take m_lock at once.
            // notify_one is enough because only one thread can become the owner.
            lock.unlock();
            m_cv.notify_one();
        }
        return true;
    }

    void Abandon(std::thread::id owner)
    {
        std::unique_lock<std::mutex> lock(m_lock);
        // Does nothing unless `owner` still holds the mutex.
        if (m_count == 0 || m_owner != owner)
            return;
        // Clears the whole nesting count, however deep the exiting thread had locked, and sets the
        // flag so that the next Wait returns WAIT_ABANDONED.
        m_count = 0;
        m_owner = std::thread::id();
        m_abandoned = true;
        lock.unlock();
        m_cv.notify_one();
    }

private:
    std::mutex m_lock;
    std::condition_variable m_cv;
    std::thread::id m_owner;
    int m_count = 0;
    bool m_abandoned = false;
};

HeldMutexes::~HeldMutexes()
{
    // This runs on the exiting thread, so its own id is the owner id of each mutex it still holds.
    const std::thread::id me = std::this_thread::get_id();
    for (auto& w : held)
        if (auto m = w.lock())
            m->Abandon(me);
}

class EventObject : public CKernelObject
{
public:
    EventObject(bool manualReset, bool signalled) : m_manual(manualReset), m_signalled(signalled) {}

    DWORD Wait(DWORD milliseconds) override
    {
        std::unique_lock<std::mutex> lock(m_lock);
        // `since` is the pulse number current when the wait starts; only pulses numbered after it
        // can release this waiter.
        const uint64_t since = m_pulses;
        // m_waiters counts the threads inside Wait, so Pulse can tell whether anyone is there to
        // release.
        ++m_waiters;
        const bool ok = WaitFor(*this, m_cv, lock, milliseconds, [&] {
            // A waiter is released by the signal, by a manual pulse issued after it entered, or by
            // an unused auto-pulse token issued after it entered.
            return m_signalled || (m_pulseAll > since) || (m_pulseTokens > 0 && m_pulseTokenGen > since);
        });
        --m_waiters;
        if (!ok)
            return WAIT_TIMEOUT;
        // A set signal is used first, and an auto-reset event is reset by the waiter that takes
        // it. Otherwise the release came from a pulse, and for an auto pulse this waiter uses up
        // the token, so no other waiter passes.
        if (m_signalled)
        {
            if (!m_manual)
                m_signalled = false;
        }
        else if (m_pulseAll <= since)
            --m_pulseTokens;
        return WAIT_OBJECT_0;
    }

    void Set()
    {
        {
            std::lock_guard<std::mutex> guard(m_lock);
            // The signal stays set until it is taken or reset, so a Set with no waiter is kept for
            // the next Wait.
            m_signalled = true;
        }
        // Manual reset wakes every waiter, since all may pass. Auto reset wakes one, and that
        // waiter consumes the signal.
        if (m_manual)
            m_cv.notify_all();
        else
            m_cv.notify_one();
    }

    void Reset()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_signalled = false;
    }

    // Waiters that arrive after the pulse are not released by it: each waiter remembers
    // the pulse count it started at.
    void Pulse()
    {
        {
            std::lock_guard<std::mutex> guard(m_lock);
            // A pulse leaves the event reset even when nobody is waiting.
            m_signalled = false;
            // With no waiters the pulse is dropped: the counter does not move, so a later waiter
            // is not released.
            if (m_waiters == 0)
                return;
            // Each pulse gets a new number. For example, waiters that entered at 4 pass when this
            // pulse makes it 5; a waiter entering afterwards records 5 and does not pass.
            ++m_pulses;
            if (m_manual)
                m_pulseAll = m_pulses;
            else
            {
                // An auto pulse gives a single token. A second auto pulse replaces the token with
                // a newer generation instead of adding another.
                m_pulseTokens = 1;
                m_pulseTokenGen = m_pulses;
            }
        }
        // notify_all is used even for a single token, because only waiters older than the pulse
        // may pass; notify_one might wake a newer waiter that just goes back to sleep.
        m_cv.notify_all();
    }

private:
    std::mutex m_lock;
    std::condition_variable m_cv;
    const bool m_manual;
    bool m_signalled;
    int m_waiters = 0;
    uint64_t m_pulses = 0;
    // The number of the latest manual pulse. Waiters whose `since` is below it pass.
    uint64_t m_pulseAll = 0;
    // The releases left from the latest auto pulse, either 0 or 1. Only waiters that entered
    // before pulse m_pulseTokenGen may use it.
    int m_pulseTokens = 0;
    uint64_t m_pulseTokenGen = 0;
};

class SemaphoreObject : public CKernelObject
{
public:
    SemaphoreObject(LONG initial, LONG maximum) : m_count(initial), m_max(maximum) {}

    DWORD Wait(DWORD milliseconds) override
    {
        std::unique_lock<std::mutex> lock(m_lock);
        // A unit is taken under the same lock that the predicate checked, so two woken waiters
        // cannot both take the last unit.
        if (!WaitFor(*this, m_cv, lock, milliseconds, [this] { return m_count > 0; }))
            return WAIT_TIMEOUT;
        --m_count;
        return WAIT_OBJECT_0;
    }

    // Fails, changing nothing, when the count would pass the maximum.
    bool Release(LONG n, LONG* previous)
    {
        {
            std::lock_guard<std::mutex> guard(m_lock);
            // Written as n > m_max - m_count so that the check itself cannot overflow. For
            // example, with maximum 5 and count 3, n = 2 passes and n = 3 fails.
            if (n <= 0 || n > m_max - m_count)
                return false;
            if (previous)
                *previous = m_count;
            m_count += n;
        }
        // notify_all is used because n units can satisfy up to n waiters; the others check again
        // and sleep.
        m_cv.notify_all();
        return true;
    }

private:
    std::mutex m_lock;
    std::condition_variable m_cv;
    LONG m_count;
    const LONG m_max;
};

struct HandleTable
{
    std::mutex lock;
    std::unordered_map<uintptr_t, std::shared_ptr<CKernelObject>> objects;
    // The counter only grows by 4 from here, so handles are never 0 and a closed handle's number
    // is not handed out again.
    uintptr_t next = 0x1000;
    // Named objects of the process; an entry lives as long as its object.
    std::map<std::string, std::weak_ptr<CKernelObject>> names;
};

// Never freed: handles are closed by globals' destructors during static destruction.
HandleTable& Handles()
{
    static HandleTable* table = new HandleTable;
    return *table;
}

// The named object of kind T, made by `make` when the name is new. Null, with
// ERROR_INVALID_HANDLE, when the name belongs to an object of another kind.
template <typename T, typename Make> std::shared_ptr<T> CreateNamed(LPCSTR name, Make make)
{
    // An unnamed object is always new and is never entered in the name table.
    if (!name || !*name)
    {
        SetLastError(ERROR_SUCCESS);
        return make();
    }
    HandleTable& t = Handles();
    std::lock_guard<std::mutex> guard(t.lock);
    // Drops names whose objects have died, so a freed name can be taken by a new object of any
    // kind.
    for (auto it = t.names.begin(); it != t.names.end();)
        it = it->second.expired() ? t.names.erase(it) : std::next(it);
    auto it = t.names.find(name);
    if (it != t.names.end())
    {
        // The name may hold an object of another kind; dynamic_pointer_cast then gives null.
        auto existing = std::dynamic_pointer_cast<T>(it->second.lock());
        if (!existing)
        {
            SetLastError(ERROR_INVALID_HANDLE);
            return nullptr;
        }
        // The existing object is returned as it is, and this call's creation arguments are not
        // applied to it.
        SetLastError(ERROR_ALREADY_EXISTS);
        return existing;
    }
    // `make` runs under the table lock, so two threads that create the same name get one object.
    std::shared_ptr<T> object = make();
    t.names.emplace(name, object);
    SetLastError(ERROR_SUCCESS);
    return object;
}

HANDLE NewMutex(BOOL bInitialOwner, LPCSTR name)
{
    auto m = CreateNamed<MutexObject>(name, [] { return std::make_shared<MutexObject>(); });
    if (!m)
        return nullptr;
    // Saved and put back after registering, so the caller sees the creation status from
    // CreateNamed.
    const DWORD created = GetLastError();
    // Initial ownership is taken only for a newly made mutex; for an existing name the flag is
    // ignored.
    if (bInitialOwner && created != ERROR_ALREADY_EXISTS)
        m->Wait(INFINITE);
    HANDLE h = AfxRegisterHandle(m);
    SetLastError(created);
    return h;
}

HANDLE NewEvent(BOOL bManualReset, BOOL bInitialState, LPCSTR name)
{
    auto e = CreateNamed<EventObject>(
        name, [&] { return std::make_shared<EventObject>(bManualReset != FALSE, bInitialState != FALSE); });
    if (!e)
        return nullptr;
    const DWORD created = GetLastError();
    HANDLE h = AfxRegisterHandle(e);
    SetLastError(created);
    return h;
}

HANDLE NewSemaphore(LONG initial, LONG maximum, LPCSTR name)
{
    // Checked before the name lookup, so bad counts fail even for a name that already exists.
    if (maximum <= 0 || initial < 0 || initial > maximum)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto s = CreateNamed<SemaphoreObject>(
        name, [&] { return std::make_shared<SemaphoreObject>(initial, maximum); });
    if (!s)
        return nullptr;
    const DWORD created = GetLastError();
    HANDLE h = AfxRegisterHandle(s);
    SetLastError(created);
    return h;
}

// The object of `handle` as kind T; null, with ERROR_INVALID_HANDLE, otherwise.
template <typename T> std::shared_ptr<T> Lookup(HANDLE handle)
{
    // A handle of the wrong kind also gives null, for example SetEvent on a mutex handle.
    auto object = AfxLookupHandleAs<T>(handle);
    if (!object)
        SetLastError(ERROR_INVALID_HANDLE);
    return object;
}
} // namespace

// ---------------------------------------------------------------------------------------
// Handles
// ---------------------------------------------------------------------------------------

HANDLE AfxRegisterHandle(std::shared_ptr<CKernelObject> object)
{
    if (!object)
        return nullptr;
    HandleTable& t = Handles();
    std::lock_guard<std::mutex> guard(t.lock);
    const uintptr_t id = t.next;
    t.next += 4;
    t.objects.emplace(id, std::move(object));
    return reinterpret_cast<HANDLE>(id);
}

std::shared_ptr<CKernelObject> AfxLookupHandle(HANDLE handle)
{
    // Null and INVALID_HANDLE_VALUE never name entries, so they fail without a lookup.
    if (!handle || handle == INVALID_HANDLE_VALUE)
        return nullptr;
    HandleTable& t = Handles();
    std::lock_guard<std::mutex> guard(t.lock);
    auto it = t.objects.find(reinterpret_cast<uintptr_t>(handle));
    // The shared_ptr is returned by value, so the caller's reference keeps the object alive even
    // if the handle is closed meanwhile.
    return it == t.objects.end() ? nullptr : it->second;
}

BOOL CloseHandle(HANDLE handle)
{
    std::shared_ptr<CKernelObject> object;
    {
        HandleTable& t = Handles();
        std::lock_guard<std::mutex> guard(t.lock);
        auto it = t.objects.find(reinterpret_cast<uintptr_t>(handle));
        if (it == t.objects.end())
        {
            SetLastError(ERROR_INVALID_HANDLE);
            return FALSE;
        }
        object = std::move(it->second);
        t.objects.erase(it);
    }
    // The object may be freed here, outside the table's lock (its destructor may close
    // other handles).
    object.reset();
    return TRUE;
}

DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds)
{
    auto object = AfxLookupHandle(handle);
    if (!object)
    {
        SetLastError(ERROR_INVALID_HANDLE);
        return WAIT_FAILED;
    }
    // The wait runs outside the table lock, on the caller's own reference, so other handle calls
    // go on while it waits.
    return object->Wait(milliseconds);
}

ULONGLONG AfxGetBlockedCalls(HANDLE handle)
{
    auto object = AfxLookupHandle(handle);
    return object ? object->BlockedCalls() : 0;
}

BOOL AfxWaitForBlockedCalls(HANDLE handle, ULONGLONG count, DWORD milliseconds)
{
    auto object = AfxLookupHandle(handle);
    if (!object)
    {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return object->WaitForBlockedCalls(count, milliseconds) ? TRUE : FALSE;
}

HANDLE CreateMutexA(LPSECURITY_ATTRIBUTES, BOOL bInitialOwner, LPCSTR name)
{
    return NewMutex(bInitialOwner, name);
}

BOOL ReleaseMutex(HANDLE mutex)
{
    auto m = Lookup<MutexObject>(mutex);
    if (!m)
        return FALSE;
    if (!m->Release())
    {
        SetLastError(288); // ERROR_NOT_OWNER
        return FALSE;
    }
    return TRUE;
}

HANDLE CreateEventA(LPSECURITY_ATTRIBUTES, BOOL bManualReset, BOOL bInitialState, LPCSTR name)
{
    return NewEvent(bManualReset, bInitialState, name);
}

BOOL SetEvent(HANDLE event)
{
    auto e = Lookup<EventObject>(event);
    if (e)
        e->Set();
    return e ? TRUE : FALSE;
}

BOOL ResetEvent(HANDLE event)
{
    auto e = Lookup<EventObject>(event);
    if (e)
        e->Reset();
    return e ? TRUE : FALSE;
}

BOOL PulseEvent(HANDLE event)
{
    auto e = Lookup<EventObject>(event);
    if (e)
        e->Pulse();
    return e ? TRUE : FALSE;
}

HANDLE CreateSemaphoreA(LPSECURITY_ATTRIBUTES, LONG initialCount, LONG maximumCount, LPCSTR name)
{
    return NewSemaphore(initialCount, maximumCount, name);
}

BOOL ReleaseSemaphore(HANDLE semaphore, LONG releaseCount, LPLONG previousCount)
{
    auto s = Lookup<SemaphoreObject>(semaphore);
    if (!s)
        return FALSE;
    if (!s->Release(releaseCount, previousCount))
    {
        SetLastError(298); // ERROR_TOO_MANY_POSTS
        return FALSE;
    }
    return TRUE;
}

// ---------------------------------------------------------------------------------------
// Framework classes
// ---------------------------------------------------------------------------------------

CSyncObject::~CSyncObject()
{
    if (m_hObject)
        CloseHandle(m_hObject);
}

BOOL CSyncObject::Lock(DWORD dwTimeout)
{
    const DWORD r = WaitForSingleObject(m_hObject, dwTimeout);
    // After an abandoned wait the caller owns the mutex, so it counts as taken.
    return (r == WAIT_OBJECT_0 || r == WAIT_ABANDONED) ? TRUE : FALSE;
}

BOOL CSyncObject::Unlock(LONG, LPLONG)
{
    return TRUE;
}

CMutex::CMutex(BOOL bInitiallyOwn, LPCTSTR lpszName, LPSECURITY_ATTRIBUTES)
{
    // The handle is null when the name belongs to another kind; later calls on it then fail with
    // ERROR_INVALID_HANDLE.
    m_hObject = NewMutex(bInitiallyOwn, lpszName);
}

BOOL CMutex::Unlock()
{
    return ReleaseMutex(m_hObject);
}

CCriticalSection::CCriticalSection()
{
    // A critical section is an unnamed mutex; Lock is the inherited wait.
    m_hObject = NewMutex(FALSE, nullptr);
}

BOOL CCriticalSection::Unlock()
{
    return ReleaseMutex(m_hObject);
}

CEvent::CEvent(BOOL bInitiallyOwn, BOOL bManualReset, LPCTSTR lpszName, LPSECURITY_ATTRIBUTES)
{
    m_hObject = NewEvent(bManualReset, bInitiallyOwn, lpszName);
}

BOOL CEvent::SetEvent()
{
    return ::SetEvent(m_hObject);
}
BOOL CEvent::ResetEvent()
{
    return ::ResetEvent(m_hObject);
}
BOOL CEvent::PulseEvent()
{
    return ::PulseEvent(m_hObject);
}

CSemaphore::CSemaphore(LONG lInitialCount, LONG lMaxCount, LPCTSTR pstrName, LPSECURITY_ATTRIBUTES)
{
    m_hObject = NewSemaphore(lInitialCount, lMaxCount, pstrName);
}

BOOL CSemaphore::Unlock()
{
    return Unlock(1, nullptr);
}

BOOL CSemaphore::Unlock(LONG lCount, LPLONG lprevCount)
{
    return ReleaseSemaphore(m_hObject, lCount, lprevCount);
}

CSingleLock::CSingleLock(CSyncObject* pObject, BOOL bInitialLock)
    : m_pObject(pObject), m_hObject(pObject ? pObject->m_hObject : nullptr)
{
    if (bInitialLock)
        Lock();
}

CSingleLock::~CSingleLock()
{
    Unlock();
}

BOOL CSingleLock::Lock(DWORD dwTimeOut)
{
    if (!m_pObject)
        return FALSE;
    // A second Lock while held does not wait again, so no nested count builds up that a single
    // Unlock could not clear.
    if (!m_bAcquired)
        m_bAcquired = m_pObject->Lock(dwTimeOut);
    return m_bAcquired;
}

BOOL CSingleLock::Unlock()
{
    // If the object's Unlock fails, m_bAcquired stays TRUE, so the destructor tries again.
    if (m_bAcquired && m_pObject)
        m_bAcquired = !m_pObject->Unlock();
    return !m_bAcquired;
}

BOOL CSingleLock::Unlock(LONG lCount, LPLONG lPrevCount)
{
    if (m_bAcquired && m_pObject)
        m_bAcquired = !m_pObject->Unlock(lCount, lPrevCount);
    return !m_bAcquired;
}
