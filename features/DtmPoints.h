// CDtmPoints: the points of a terrain model's sources as its extents pass read them, kept for its
// grid pass, so that a rebuild reads the text of its sources once. A source's points are kept
// in file order, in blocks written by one writer a range of the file, and serve only while the
// file is the very one they were read from.
//
// A point is kept as what the grid needs of it: its easting, its cell value (cm) and, once a run
// of points that share it, its northing. Survey grids run row by row, so that a point costs 12
// bytes rather than the 24 of its three numbers; memory written for the first time is dear.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

// Memory for a terrain model's large buffers (its grid, its kept points), given back with
// std::free; null when there is none. Buffers above 1 MiB ask for pages of 2 MiB.
void* AllocateLargeBuffer(size_t bytes);

// What tells one state of a file from another: its device and file number, its length and the
// times (ns) of its last write and last change.
struct DtmFileIdentityDef
{
    uint64_t Device = 0, Inode = 0;
    int64_t Length = -1;
    int64_t ModifiedNs = 0, ChangedNs = 0;

    bool operator==(const DtmFileIdentityDef& other) const
    {
        return Device == other.Device && Inode == other.Inode && Length == other.Length &&
               ModifiedNs == other.ModifiedNs && ChangedNs == other.ChangedNs;
    }
    bool operator!=(const DtmFileIdentityDef& other) const { return !(*this == other); }
};

// The identity of the file open as `fd`; false when it cannot be looked at.
bool IdentifyFile(int fd, DtmFileIdentityDef& identity);

class CDtmPoints
{
public:
    struct FreeBuffer
    {
        void operator()(char* buffer) const { std::free(buffer); }
    };
    // The northing of the points from First on (within a block), up to the next such change.
    struct NorthingDef
    {
        size_t First;
        double Northing;
    };
    // A run of points in file order: Count eastings (m) and cell values (cm, DTM_NO_DEPTH for
    // none), and the northings they lie on.
    struct Block
    {
        std::unique_ptr<char[], FreeBuffer> Buffer;
        double* Eastings = nullptr;
        int32_t* Cells = nullptr;
        size_t Count = 0;
        std::vector<NorthingDef> Northings;
    };

    // Appends the points of one range of a source, in blocks of its own drawn from the store's
    // memory budget. Once the budget is spent the writer lets go of what it holds and keeps
    // nothing more: its source is then read again by the grid pass.
    class CWriter
    {
    public:
        explicit CWriter(CDtmPoints& store) : m_Store(&store) {}
        CWriter(CWriter&& other) noexcept;
        CWriter& operator=(CWriter&&) = delete;
        ~CWriter();

        // One point (m) and its cell value (cm).
        void Add(double easting, double northing, int32_t cell)
        {
            if (m_Used == m_Capacity && !NextBlock())
                return;
            Block& block = m_Blocks.back();
            // Compared bit for bit: -0 and 0 are told apart as the text told them.
            if (m_Used == 0 || std::memcmp(&northing, &m_Northing, sizeof(double)) != 0)
            {
                block.Northings.push_back(NorthingDef{m_Used, northing});
                m_Northing = northing;
            }
            block.Eastings[m_Used] = easting;
            block.Cells[m_Used] = cell;
            ++m_Used;
        }
        // False once the budget ran out.
        bool Whole() const { return !m_bSpent; }

    private:
        friend class CDtmPoints;
        bool NextBlock();
        // Closes the block being written.
        void Finish();
        void Release();

        CDtmPoints* m_Store;
        std::vector<Block> m_Blocks;
        size_t m_Used = 0;     // points in the last block
        size_t m_Capacity = 0; // points the last block holds
        double m_Northing = 0.0;
        int64_t m_Bytes = 0; // drawn from the budget
        bool m_bSpent = false;
    };

    // Keeps at most `budgetBytes` of points at a time; 0 chooses a quarter of the machine's
    // memory.
    explicit CDtmPoints(int64_t budgetBytes = 0);
    CDtmPoints(const CDtmPoints&) = delete;
    CDtmPoints& operator=(const CDtmPoints&) = delete;

    // Keeps the writers' points, in the writers' order, as those of source `index` (0..2) read
    // from the file of `identity`. False, keeping nothing, when a writer ran out of budget.
    bool Keep(int index, const DtmFileIdentityDef& identity, std::vector<CWriter>& writers);
    // The blocks of source `index` when they were kept from the file now open as `fd`, else null.
    const std::vector<Block>* Find(int index, int fd) const;
    // Points kept of source `index`.
    int64_t Count(int index) const;
    // Lets go of the points of source `index`, or of every source.
    void Drop(int index);
    void Clear();

private:
    struct Source
    {
        bool Kept = false;
        DtmFileIdentityDef Identity;
        std::vector<Block> Blocks;
        int64_t Count = 0;
        int64_t Bytes = 0;
    };
    std::atomic<int64_t> m_Budget;
    Source m_Sources[3];
};
