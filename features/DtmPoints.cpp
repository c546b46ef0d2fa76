#include "features/DtmPoints.h"

#include <algorithm>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
const size_t kHugePage = size_t(2) << 20;

// Blocks start small, so that a short source costs little, and grow to the points one large
// page holds.
const size_t kPointBytes = sizeof(double) + sizeof(int32_t);
const size_t kFirstBlockPoints = size_t(1) << 10;
const size_t kLargestBlockPoints = kHugePage / kPointBytes;

int64_t PhysicalMemory()
{
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || pageSize <= 0)
        return int64_t(1) << 30;
    return static_cast<int64_t>(pages) * pageSize;
}
} // namespace

void* AllocateLargeBuffer(size_t bytes)
{
    if (bytes <= kHugePage / 2)
        return std::malloc(bytes);
    // Every fresh page costs a trip into the kernel when it is first written, and on a virtual
    // machine a far dearer one to its host: for a grid or the points of a large source those
    // trips take longer than the parsing. Pages of 2 MiB make 512 times fewer; where the
    // kernel has none to give, the hint is ignored and small pages serve as before.
    if (bytes < 4 * kHugePage)
    {
        // About one large page: aligned to it, or no large page would fit inside.
        const size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
        void* buffer = std::aligned_alloc(kHugePage, rounded);
        if (!buffer)
            return std::malloc(bytes);
        ::madvise(buffer, rounded, MADV_HUGEPAGE);
        return buffer;
    }
    // Larger ones come from malloc as they are, so that a buffer given back and asked for again
    // (a grid loaded anew) is the same memory with its pages already there; the large pages
    // cover the aligned part inside it, and its small edges cost little beside them.
    char* buffer = static_cast<char*>(std::malloc(bytes));
    if (!buffer)
        return nullptr;
    const uintptr_t start = (reinterpret_cast<uintptr_t>(buffer) + kHugePage - 1) / kHugePage * kHugePage;
    const uintptr_t stop = (reinterpret_cast<uintptr_t>(buffer) + bytes) / kHugePage * kHugePage;
    if (stop > start)
        ::madvise(reinterpret_cast<void*>(start), stop - start, MADV_HUGEPAGE);
    return buffer;
}

bool IdentifyFile(int fd, DtmFileIdentityDef& identity)
{
    struct stat info;
    if (::fstat(fd, &info) != 0)
        return false;
    identity.Device = static_cast<uint64_t>(info.st_dev);
    identity.Inode = static_cast<uint64_t>(info.st_ino);
    identity.Length = static_cast<int64_t>(info.st_size);
    identity.ModifiedNs = static_cast<int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    identity.ChangedNs = static_cast<int64_t>(info.st_ctim.tv_sec) * 1000000000 + info.st_ctim.tv_nsec;
    return true;
}

CDtmPoints::CWriter::CWriter(CWriter&& other) noexcept
    : m_Store(other.m_Store), m_Blocks(std::move(other.m_Blocks)), m_Used(other.m_Used),
      m_Capacity(other.m_Capacity), m_Northing(other.m_Northing), m_Bytes(other.m_Bytes),
      m_bSpent(other.m_bSpent)
{
    other.m_Blocks.clear();
    other.m_Used = other.m_Capacity = 0;
    other.m_Bytes = 0;
}

CDtmPoints::CWriter::~CWriter()
{
    Release();
}

void CDtmPoints::CWriter::Release()
{
    m_Blocks.clear();
    m_Used = m_Capacity = 0;
    m_Store->m_Budget.fetch_add(m_Bytes, std::memory_order_relaxed);
    m_Bytes = 0;
}

void CDtmPoints::CWriter::Finish()
{
    if (m_Blocks.empty())
        return;
    Block& block = m_Blocks.back();
    block.Count = m_Used;
    // Rows of a few points make many northings: they count against the budget too.
    const int64_t bytes = static_cast<int64_t>(block.Northings.capacity() * sizeof(NorthingDef));
    m_Store->m_Budget.fetch_sub(bytes, std::memory_order_relaxed);
    m_Bytes += bytes;
}

bool CDtmPoints::CWriter::NextBlock()
{
    if (m_bSpent)
        return false;
    Finish();
    const size_t points = m_Blocks.empty() ? kFirstBlockPoints : std::min(kLargestBlockPoints, m_Capacity * 2);
    const int64_t bytes = static_cast<int64_t>(points * kPointBytes);
    // Drawn before it is allocated, so that writers side by side never pass the budget together.
    if (m_Store->m_Budget.fetch_sub(bytes, std::memory_order_relaxed) < bytes)
    {
        m_Store->m_Budget.fetch_add(bytes, std::memory_order_relaxed);
        m_bSpent = true;
        Release();
        return false;
    }
    m_Bytes += bytes;
    // Left unset: every point is written before it is read.
    Block block;
    block.Buffer.reset(static_cast<char*>(AllocateLargeBuffer(points * kPointBytes)));
    if (!block.Buffer)
    {
        m_bSpent = true;
        Release();
        return false;
    }
    block.Eastings = reinterpret_cast<double*>(block.Buffer.get());
    block.Cells = reinterpret_cast<int32_t*>(block.Buffer.get() + points * sizeof(double));
    m_Blocks.push_back(std::move(block));
    m_Used = 0;
    m_Capacity = points;
    return true;
}

CDtmPoints::CDtmPoints(int64_t budgetBytes) : m_Budget(budgetBytes > 0 ? budgetBytes : PhysicalMemory() / 4)
{
}

bool CDtmPoints::Keep(int index, const DtmFileIdentityDef& identity, std::vector<CWriter>& writers)
{
    Drop(index);
    for (const CWriter& writer : writers)
    {
        if (!writer.Whole())
            return false;
    }
    Source& source = m_Sources[index];
    for (CWriter& writer : writers)
    {
        writer.Finish();
        for (Block& block : writer.m_Blocks)
        {
            source.Count += static_cast<int64_t>(block.Count);
            source.Blocks.push_back(std::move(block));
        }
        writer.m_Blocks.clear();
        writer.m_Used = writer.m_Capacity = 0;
        // The budget drawn goes with the points.
        source.Bytes += writer.m_Bytes;
        writer.m_Bytes = 0;
    }
    source.Identity = identity;
    source.Kept = true;
    return true;
}

const std::vector<CDtmPoints::Block>* CDtmPoints::Find(int index, int fd) const
{
    const Source& source = m_Sources[index];
    DtmFileIdentityDef now;
    if (!source.Kept || !IdentifyFile(fd, now) || now != source.Identity)
        return nullptr;
    return &source.Blocks;
}

int64_t CDtmPoints::Count(int index) const
{
    return m_Sources[index].Count;
}

void CDtmPoints::Drop(int index)
{
    Source& source = m_Sources[index];
    source.Blocks.clear();
    source.Blocks.shrink_to_fit();
    m_Budget.fetch_add(source.Bytes, std::memory_order_relaxed);
    source = Source();
}

void CDtmPoints::Clear()
{
    for (int i = 0; i < 3; ++i)
        Drop(i);
}
