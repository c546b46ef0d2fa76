// CSettingsCache: values of a settings file kept by the display that shows them. A display
// that formats a value at every fix or paint would otherwise look up the settings folder and
// open the file each time; this reads once and again only after a settings file changed
// (CConfigFile::GetSettingsGeneration).
//
// One cache belongs to one thread's display; it has no lock of its own.
#pragma once

#include "foundation/ConfigFile.h"

#include <cstdint>
#include <functional>
#include <utility>

template <typename T> class CSettingsCache
{
public:
    explicit CSettingsCache(std::function<T()> load) : m_load(std::move(load)) {}

    // The values, read now when never read or when a settings file changed since.
    const T& Get()
    {
        // Taken before the read: a change made while the file is read is read again next time.
        const uint64_t generation = CConfigFile::GetSettingsGeneration();
        if (generation != m_generation)
        {
            m_value = m_load();
            m_generation = generation;
        }
        return m_value;
    }
    // The next Get reads the file again, whatever the generation.
    void Forget() { m_generation = 0; }

private:
    std::function<T()> m_load;
    T m_value{};
    uint64_t m_generation = 0; // 0: never read (generations start at 1)
};
