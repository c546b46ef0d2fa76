/*
 * Reads .xlsx workbooks into lists of sheets of text and number cells, and writes such lists back
 * out. Reading opens the zip package with minizip and checks the sizes its directory claims. It
 * then streams each XML part through a device that counts unpacked bytes against one package-wide
 * budget: the package relationships lead to the workbook part, whose sheet list and relationships
 * lead to shared strings and worksheets. Cells go into sparse WorkbookRows held as (index, item)
 * pairs; these may arrive out of order until PutInOrder sorts and merges them, and every
 * binary-search lookup relies on that. Writing goes through libxlsxwriter into a ".partial" file
 * that is renamed over the target only when every step succeeded.
 */
#include "platform/io/Workbook.h"

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QIODevice>
#include <QXmlStreamReader>

#include <unzip.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <new>

namespace
{
// The bytes all parts of a package unpack to, as its directory claims them and as they are
// read: a few hundred kilobytes of package can claim gigabytes.
constexpr unsigned long long kMaxPackageBytes = kWorkbookMaxUnpackedBytes;

// Relationship types are matched by how they end (endsWith), so any namespace URI in front of
// these suffixes is accepted.
const char* const kRelOfficeDocument = "/officeDocument";
const char* const kRelWorksheet = "/worksheet";
const char* const kRelSharedStrings = "/sharedStrings";

// One part of a package, unpacked as the XML reader asks for it, so that a part is never
// held whole; it counts what it unpacks against what the whole package may unpack to.
class ZipPartDevice : public QIODevice
{
public:
    // Holds the budget by reference, so the device must not outlive the ZipPackage that owns it.
    // It reads whatever entry the caller has already opened with unzOpenCurrentFile.
    ZipPartDevice(unzFile zip, unsigned long long& budget) : m_zip(zip), m_budget(budget) {}

    // Sequential: the part can't seek and its size is not known in advance, so QXmlStreamReader
    // only pulls bytes forward.
    bool isSequential() const override { return true; }
    // The part unpacked to more than the package's budget left.
    bool Overran() const { return m_overran; }
    // The part's bytes could not be unpacked.
    bool Failed() const { return m_failed; }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        // Once a failure or overrun is seen, every later read fails too, so the reader cannot
        // resume past damage.
        if (m_overran || m_failed)
            return -1;
        // Each read is capped at 1 MiB, because unzReadCurrentFile takes an unsigned length and
        // returns an int count. A return of 0 means the entry ended.
        const int n = unzReadCurrentFile(m_zip, data, static_cast<unsigned>(std::min<qint64>(maxSize, 1 << 20)));
        if (n < 0)
        {
            m_failed = true;
            return -1;
        }
        // Bytes are counted as they are unpacked, not as the directory claims them. This lets a
        // part that lies about its size still stop at the budget.
        if (static_cast<unsigned long long>(n) > m_budget)
        {
            m_overran = true;
            return -1;
        }
        m_budget -= static_cast<unsigned long long>(n);
        return n;
    }
    // Write-only calls always fail: the device is opened read-only.
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    unzFile m_zip;
    unsigned long long& m_budget;
    bool m_overran = false;
    bool m_failed = false;
};

// Owns one open minizip handle and the unpack budget that all parts read through it share. Copying
// is deleted so the handle is closed exactly once.
class ZipPackage
{
public:
    explicit ZipPackage(const QString& path)
    {
        // encodeName gives the path in the local file system's encoding, which is what minizip's
        // plain char path expects.
        const QByteArray name = QFile::encodeName(path);
        m_zip = unzOpen64(name.constData());
    }
    ~ZipPackage()
    {
        if (m_zip)
            unzClose(m_zip);
    }
    ZipPackage(const ZipPackage&) = delete;
    ZipPackage& operator=(const ZipPackage&) = delete;

    // A failed unzOpen64 leaves m_zip null. The other members use the handle without checking, so
    // callers test this first.
    bool IsOpen() const { return m_zip != nullptr; }

    // The uncompressed size that all parts together claim, as the package's directory says.
    unsigned long long ClaimedBytes()
    {
        unsigned long long total = 0;
        // Walks every directory entry, which moves minizip's current entry; ReadXml locates its
        // part again afterwards, so that is harmless.
        for (int status = unzGoToFirstFile(m_zip); status == UNZ_OK; status = unzGoToNextFile(m_zip))
        {
            unz_file_info64 info{};
            // An unreadable directory entry yields all ones, which is always above
            // kMaxPackageBytes, so the caller refuses the package.
            if (unzGetCurrentFileInfo64(m_zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
                return ~0ull;
            total += info.uncompressed_size;
            // Stops summing once over the limit: the answer is already known and the sum can't
            // grow further toward overflow.
            if (total > kMaxPackageBytes)
                break;
        }
        return total;
    }

    // Hands the part's XML to `read` as it unpacks. False with a message when the part is
    // missing (`missing` set), cannot be unpacked, unpacks to more than the package may, is no
    // well-formed XML, or when `read` is false (its message kept).
    bool ReadXml(const QString& partName, bool* missing, CString& error,
                 const std::function<bool(QXmlStreamReader&)>& read)
    {
        // missing is reset first so a caller reusing one flag sees only this call's outcome.
        if (missing)
            *missing = false;
        // Relationship targets may be absolute ("/xl/workbook.xml"), while zip entry names carry
        // no leading slash.
        QString name = partName;
        if (name.startsWith(QLatin1Char('/')))
            name.remove(0, 1);
        const QByteArray utf8 = name.toUtf8();
        // Part names of a package compare without regard to case.
        if (unzLocateFile(m_zip, utf8.constData(), 2) != UNZ_OK)
        {
            if (missing)
                *missing = true;
            error.Format("The workbook has no part \"%s\"", utf8.constData());
            return false;
        }
        if (unzOpenCurrentFile(m_zip) != UNZ_OK)
        {
            error.Format("The workbook part \"%s\" cannot be read", utf8.constData());
            return false;
        }
        // The device draws on m_budget, so every part read through this package counts against one
        // total.
        ZipPartDevice device(m_zip, m_budget);
        device.open(QIODevice::ReadOnly);
        QXmlStreamReader reader(&device);
        const bool readOk = read(reader);
        // The rest of a part read to its end unpacks too: a checksum error shows only there.
        if (readOk && !reader.hasError())
        {
            // Drained in 64 KiB chunks. These bytes also count against the budget, so an oversized
            // tail still reports an overrun.
            char rest[65536];
            while (device.read(rest, sizeof rest) > 0)
            {
            }
        }
        // unzCloseCurrentFile reports a checksum mismatch only once the entry was read to its end,
        // hence the drain above.
        const bool checked = unzCloseCurrentFile(m_zip) == UNZ_OK;
        // Overrun is checked first, so its message wins over the damage a cut-off read also
        // causes.
        if (device.Overran())
        {
            error.Format("The workbook unpacks to more than %llu MB and is not read", kMaxPackageBytes >> 20);
            return false;
        }
        // A false from read keeps whatever message read wrote into error.
        if (!readOk)
            return false;
        if (device.Failed() || !checked || reader.hasError())
        {
            error.Format("The workbook part \"%s\" is damaged", utf8.constData());
            return false;
        }
        return true;
    }

private:
    // Null when the file could not be opened as a zip.
    unzFile m_zip = nullptr;
    // Starts at the package limit and only decreases as parts unpack.
    unsigned long long m_budget = kMaxPackageBytes;
};

// Turns element text or attribute text into a CString, undoing the _xHHHH_ escapes first.
CString FromXml(const QString& s)
{
    // Characters the XML cannot hold literally arrive as _xHHHH_.
    if (!s.contains(QLatin1String("_x")))
        return CString::FromQString(s);
    QString decoded;
    decoded.reserve(s.size());
    for (int i = 0; i < s.size(); ++i)
    {
        // An escape needs '_', 'x', four characters and '_' seven places in all. For example
        // "a_x0041_b" decodes to "aAb", and i skips past the closing underscore.
        if (s.at(i) == QLatin1Char('_') && i + 6 < s.size() && s.at(i + 1) == QLatin1Char('x') &&
            s.at(i + 6) == QLatin1Char('_'))
        {
            bool ok = false;
            // If the four characters are not hex, the underscore is kept literally and scanning
            // goes on from the next character.
            const uint code = s.mid(i + 2, 4).toUInt(&ok, 16);
            if (ok)
            {
                // Four hex digits reach only 0xFFFF, so each escape yields one UTF-16 unit.
                decoded.append(QChar(static_cast<char16_t>(code)));
                i += 6;
                continue;
            }
        }
        decoded.append(s.at(i));
    }
    return CString::FromQString(decoded);
}

// Decodes the CString's bytes with Cp1252ToQString and encodes them as UTF-8, the encoding
// libxlsxwriter takes for names and strings.
QByteArray ToUtf8(const CString& s)
{
    return Cp1252ToQString(s.GetString(), s.GetLength()).toUtf8();
}

struct Relationship
{
    QString type;
    QString target;
};

// Id -> relationship of a .rels part.
QHash<QString, Relationship> ReadRelationships(QXmlStreamReader& reader)
{
    // A later Relationship with an Id already seen replaces the earlier one in the hash.
    QHash<QString, Relationship> rels;
    while (!reader.atEnd())
    {
        if (reader.readNext() != QXmlStreamReader::StartElement ||
            reader.name() != QLatin1String("Relationship"))
            continue;
        const QXmlStreamAttributes a = reader.attributes();
        rels.insert(a.value(QLatin1String("Id")).toString(),
                    Relationship{a.value(QLatin1String("Type")).toString(),
                                 a.value(QLatin1String("Target")).toString()});
    }
    return rels;
}

// A relationship's target made a part name, relative to the folder of the part that names it.
QString ResolveTarget(const QString& baseFolder, const QString& target)
{
    if (target.startsWith(QLatin1Char('/')))
        return target.mid(1);
    // Example: base "xl/" and target "worksheets/../sharedStrings.xml" split into xl, worksheets,
    // .., sharedStrings.xml and resolve to "xl/sharedStrings.xml".
    QStringList parts = (baseFolder + target).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QStringList clean;
    for (const QString& p : parts)
    {
        if (p == QLatin1String("."))
            continue;
        if (p == QLatin1String(".."))
        {
            // A ".." above the package root is dropped rather than kept, so a result never starts
            // with "..".
            if (!clean.isEmpty())
                clean.removeLast();
            continue;
        }
        clean.append(p);
    }
    return clean.join(QLatin1Char('/'));
}

// The folder keeps its trailing slash ("xl/workbook.xml" gives "xl/") so ResolveTarget can append
// a target directly. A part at the root gives an empty folder.
QString FolderOf(const QString& partName)
{
    const int slash = partName.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : partName.left(slash + 1);
}

// "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels"; a root part "a.xml" gives
// "_rels/a.xml.rels".
QString RelsOf(const QString& partName)
{
    const int slash = partName.lastIndexOf(QLatin1Char('/'));
    return FolderOf(partName) + QLatin1String("_rels/") + partName.mid(slash + 1) + QLatin1String(".rels");
}

// The text of the <t> elements of a string item (<si> or <is>), leaving out phonetic runs.
QString ReadStringItem(QXmlStreamReader& reader)
{
    // Called with the reader on the item's start element. The element name is remembered so that
    // only its own end tag stops the loop.
    const QString element = reader.name().toString();
    QString text;
    while (!reader.atEnd())
    {
        const auto token = reader.readNext();
        if (token == QXmlStreamReader::EndElement && reader.name() == element)
            break;
        if (token != QXmlStreamReader::StartElement)
            continue;
        // Rich text splits an item into several runs with their own <t>; their texts are joined in
        // order.
        if (reader.name() == QLatin1String("t"))
            text += reader.readElementText(QXmlStreamReader::IncludeChildElements);
        else if (reader.name() == QLatin1String("rPh"))
            reader.skipCurrentElement();
    }
    return text;
}

// What the cells of one workbook may still take: cells, and characters of text (a shared
// string is held again by every cell that names it).
struct CellBudget
{
    long long cells = kWorkbookMaxCells;
    long long textBytes = kWorkbookMaxTextBytes;

    bool Take(const WorkbookCell& cell, CString& error)
    {
        // Text is charged before the cell count is checked. When both limits are passed by the
        // same cell, the cell-count message is the one given.
        textBytes -= cell.text.GetLength();
        // Example: with kWorkbookMaxCells of N, the N-th cell leaves cells at 0 and passes; the
        // next drives it to -1 and fails.
        if (--cells < 0)
        {
            error.Format("The workbook holds more than %lld cells, more than a list shows, and is not read",
                         kWorkbookMaxCells);
            return false;
        }
        if (textBytes < 0)
        {
            error.Format("The workbook's cells hold more than %lld MB of text and are not read",
                         kWorkbookMaxTextBytes >> 20);
            return false;
        }
        return true;
    }
};

bool ReadSharedStrings(QXmlStreamReader& reader, std::vector<CString>& strings, CString& error)
{
    while (!reader.atEnd())
    {
        // Only <si> items are counted, so each string's index in the vector is its position among
        // the <si> elements, as cells name them.
        if (reader.readNext() != QXmlStreamReader::StartElement || reader.name() != QLatin1String("si"))
            continue;
        // No cell can name more strings than a workbook may hold cells.
        if (static_cast<long long>(strings.size()) >= kWorkbookMaxCells)
        {
            error.Format("The workbook holds more than %lld shared strings, more than a list shows, and is not "
                         "read",
                         kWorkbookMaxCells);
            return false;
        }
        // ReadStringItem consumes the item through its end tag, so the outer loop resumes after
        // it.
        strings.push_back(FromXml(ReadStringItem(reader)));
    }
    if (reader.hasError())
    {
        error = "The workbook's shared strings are damaged";
        return false;
    }
    return true;
}

// "B12" -> column 1, row 11; false for anything else.
bool ParseCellReference(const QString& ref, int& column, int& row)
{
    // Letters accumulate in base 26 with A as 1: "AA" is 1*26+1 = 27, returned as column 26. Lower
    // case counts the same as upper.
    int i = 0;
    int col = 0;
    while (i < ref.size() && ref.at(i).isLetter())
    {
        col = col * 26 + (ref.at(i).toUpper().unicode() - 'A' + 1);
        // Checked on every letter, so a long run of letters can't overflow col.
        if (col > kWorkbookMaxColumns)
            return false;
        ++i;
    }
    // A reference with no letters, or with letters only, is rejected.
    if (i == 0 || i == ref.size())
        return false;
    bool ok = false;
    const int r = ref.mid(i).toInt(&ok);
    if (!ok || r < 1 || r > kWorkbookMaxRows)
        return false;
    // Only written on success, so on false the caller's column and row are left as they were.
    column = col - 1;
    row = r - 1;
    return true;
}

// Streams one worksheet's cells into sheet.rows, charging each cell to the workbook-wide budget.
// Cells without references are placed from the running row and column.
bool ReadWorksheet(QXmlStreamReader& reader, const std::vector<CString>& shared, WorkbookSheet& sheet,
                   CellBudget& budget, CString& error)
{
    // row and column track the last placed position; -1 means none yet, so the first cell without
    // a reference lands at row 0, column 0.
    int row = -1;
    int column = -1;
    while (!reader.atEnd())
    {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (reader.name() == QLatin1String("row"))
        {
            bool ok = false;
            const QStringView number = reader.attributes().value(QLatin1String("r"));
            const int r = number.toInt(&ok);
            // A row without its number follows the last; one with a number no sheet has is
            // damage, not row 1.
            if (!number.isEmpty() && !(ok && r >= 1 && r <= kWorkbookMaxRows))
            {
                error.Format("The worksheet \"%s\" has a row number out of range", sheet.name.GetString());
                return false;
            }
            // Example: <row r="3"> sets row 2; a following <row> without r gives row 3.
            row = number.isEmpty() ? row + 1 : r - 1;
            if (row >= kWorkbookMaxRows)
            {
                error.Format("The worksheet \"%s\" has more rows than a sheet holds", sheet.name.GetString());
                return false;
            }
            // A new row restarts the column count, so its first unreferenced cell lands in column
            // 0.
            column = -1;
            continue;
        }
        if (reader.name() != QLatin1String("c"))
            continue;
        const QXmlStreamAttributes a = reader.attributes();
        int cellColumn = column + 1;
        // A cell that appears before any <row> is placed in row 0.
        int cellRow = row < 0 ? 0 : row;
        const QStringView ref = a.value(QLatin1String("r"));
        if (!ref.isEmpty() && !ParseCellReference(ref.toString(), cellColumn, cellRow))
        {
            error.Format("The worksheet \"%s\" has a cell reference out of range", sheet.name.GetString());
            return false;
        }
        if (cellColumn >= kWorkbookMaxColumns)
        {
            error.Format("The worksheet \"%s\" has too many columns", sheet.name.GetString());
            return false;
        }
        // A referenced cell moves the running position, so an unreferenced cell after "D3" lands
        // at E3.
        row = cellRow;
        column = cellColumn;
        const QStringView type = a.value(QLatin1String("t"));
        QString value;
        QString inlineText;
        bool hasValue = false;
        bool hasInline = false;
        // Reads the cell's children up to its own end tag; elements other than <v> and <is>
        // (formulas, for instance) are skipped whole.
        while (!reader.atEnd())
        {
            const auto token = reader.readNext();
            if (token == QXmlStreamReader::EndElement && reader.name() == QLatin1String("c"))
                break;
            if (token != QXmlStreamReader::StartElement)
                continue;
            if (reader.name() == QLatin1String("v"))
            {
                value = reader.readElementText();
                hasValue = true;
            }
            else if (reader.name() == QLatin1String("is"))
            {
                inlineText = ReadStringItem(reader);
                hasInline = true;
            }
            else
                reader.skipCurrentElement();
        }
        WorkbookCell cell;
        if (type == QLatin1String("s"))
        {
            bool ok = false;
            const int index = QStringView(value).trimmed().toInt(&ok);
            // A shared-string cell without a <v> stays empty; one whose index is not a whole
            // number inside the table fails the sheet.
            if (hasValue && (!ok || index < 0 || index >= static_cast<int>(shared.size())))
            {
                error.Format("The worksheet \"%s\" names a shared string that does not exist",
                             sheet.name.GetString());
                return false;
            }
            if (hasValue)
                cell = WorkbookCell::FromText(shared[static_cast<size_t>(index)]);
        }
        else if (type == QLatin1String("inlineStr"))
        {
            // An inline string uses its <is> text and falls back to the <v> text when there is no
            // <is>.
            cell = WorkbookCell::FromText(FromXml(hasInline ? inlineText : value));
        }
        else if (type == QLatin1String("str") || type == QLatin1String("e") || type == QLatin1String("d"))
        {
            if (hasValue)
                cell = WorkbookCell::FromText(FromXml(value));
        }
        else if (hasValue && !QStringView(value).trimmed().isEmpty())
        {
            // Numbers, and booleans as 1 and 0.
            bool ok = false;
            // Covers untyped and "n" cells and "b" booleans. A value that does not parse as a
            // number is kept as text rather than dropped.
            const double number = QStringView(value).trimmed().toDouble(&ok);
            cell = ok ? WorkbookCell::FromNumber(number) : WorkbookCell::FromText(FromXml(value));
        }
        // Empty cells are neither charged to the budget nor placed.
        if (cell.kind == WorkbookCell::Empty)
            continue;
        if (!budget.Take(cell, error))
            return false;
        // Cells are placed as they come; the sheet is sorted and merged only once, after the last
        // cell.
        sheet.rows.Place(cellRow, cellColumn, std::move(cell));
    }
    if (reader.hasError())
    {
        error.Format("The worksheet \"%s\" is damaged", sheet.name.GetString());
        return false;
    }
    // Reached only when the whole sheet was read without error, so lookups on the sheet's rows can
    // rely on order from here on.
    sheet.rows.PutInOrder();
    return true;
}

// Sorts (place, item) pairs by place, items of one place in the order they came, and folds each
// later item of a place into the first with `fold(first, later)`.
template <class Item, class Fold> void SortAndFold(std::vector<std::pair<int, Item>>& items, Fold fold)
{
    // stable_sort keeps items of one place in arrival order, which is the order fold sees them in.
    std::stable_sort(
        items.begin(), items.end(),
        [](const std::pair<int, Item>& a, const std::pair<int, Item>& b) { return a.first < b.first; });
    std::vector<std::pair<int, Item>> kept;
    kept.reserve(items.size());
    for (auto& held : items)
    {
        // Items are sorted, so duplicates of a place are adjacent and always fold into the last
        // kept item. Example: places 2,0,2 sort to 0,2,2, and the second 2 folds into the first.
        if (!kept.empty() && kept.back().first == held.first)
            fold(kept.back().second, held.second);
        else
            kept.push_back(std::move(held));
    }
    // Moved-from items left in the old vector are discarded by the swap.
    items.swap(kept);
}

// A cell's width in characters, as the written sheet would show its text; numbers count by their
// AsText form.
int DisplayWidth(const WorkbookCell& cell)
{
    return cell.kind == WorkbookCell::Empty ? 0 : cell.AsText().GetLength();
}
} // namespace

CString WorkbookCell::AsText() const
{
    switch (kind)
    {
    case Number: {
        if (!std::isfinite(number))
            return CString();
        char buffer[40];
        // Uses the fewest digits from 15 to 17 that parse back to the same double: 0.1 prints as
        // "0.1" at 15. When none match, the 17-digit form is kept.
        for (int precision = 15; precision <= 17; ++precision)
        {
            std::snprintf(buffer, sizeof buffer, "%.*g", precision, number);
            if (std::strtod(buffer, nullptr) == number)
                break;
        }
        return CString(buffer);
    }
    case Text:
        return text;
    default:
        return CString();
    }
}

// Cells take columns 0, 1, 2… in list order. Empty cells still use up a column but are not held.
WorkbookRow::WorkbookRow(std::initializer_list<WorkbookCell> cells)
{
    int column = 0;
    for (const WorkbookCell& cell : cells)
        Place(column++, cell);
}

WorkbookRow::WorkbookRow(const std::vector<WorkbookCell>& cells)
{
    for (size_t c = 0; c < cells.size(); ++c)
        Place(static_cast<int>(c), cells[c]);
}

// Binary search, so the row must be in order (PutInOrder after any out-of-order Place). A column
// not held returns a shared empty cell.
const WorkbookCell& WorkbookRow::At(int column) const
{
    static const WorkbookCell kEmpty;
    const auto at = std::lower_bound(m_cells.begin(), m_cells.end(), column,
                                     [](const std::pair<int, WorkbookCell>& held, int c) { return held.first < c; });
    return at != m_cells.end() && at->first == column ? at->second : kEmpty;
}

// Width is the last held column plus one, so it counts gaps and needs the row to be in order.
int WorkbookRow::Width() const
{
    return m_cells.empty() ? 0 : m_cells.back().first + 1;
}

// Empty cells are ignored, so m_cells holds only cells with content.
void WorkbookRow::Place(int column, WorkbookCell cell)
{
    if (cell.kind == WorkbookCell::Empty)
        return;
    // Equal columns also clear the order flag, since a repeated column needs folding, not just
    // sorting.
    if (!m_cells.empty() && m_cells.back().first >= column)
        m_ordered = false;
    m_cells.emplace_back(column, std::move(cell));
}

// After this, columns are strictly increasing.
void WorkbookRow::PutInOrder()
{
    if (m_ordered)
        return;
    // Of cells placed in one column, the last placed stands.
    SortAndFold(m_cells, [](WorkbookCell& first, WorkbookCell& later) { first = std::move(later); });
    m_ordered = true;
}

// Each row gets the next number, empty rows included, so the row count follows the list.
WorkbookRows::WorkbookRows(std::initializer_list<WorkbookRow> rows)
{
    for (const WorkbookRow& row : rows)
        push_back(row);
}

// First held row whose number is at least row; with held rows 0, 2, 5 and row 3, that is row 5.
std::vector<std::pair<int, WorkbookRow>>::const_iterator WorkbookRows::FirstHeldFrom(size_t row) const
{
    return std::lower_bound(m_held.begin(), m_held.end(), row,
                            [](const std::pair<int, WorkbookRow>& held, size_t r) {
                                return static_cast<size_t>(held.first) < r;
                            });
}

// A row number that is not held, in range or not, returns a shared empty row.
const WorkbookRow& WorkbookRows::operator[](size_t row) const
{
    static const WorkbookRow kEmpty;
    const auto at = FirstHeldFrom(row);
    return at != m_held.end() && static_cast<size_t>(at->first) == row ? at->second : kEmpty;
}

// An empty row only raises the row count and takes no storage.
void WorkbookRows::push_back(WorkbookRow row)
{
    // The number is taken before the empty check, so an empty row still holds its place.
    const size_t number = m_size++;
    if (!row.IsEmpty())
        m_held.emplace_back(static_cast<int>(number), std::move(row));
}

// Adds one cell to a row by number, creating the row's entry if needed. Repeats of one row that
// are not adjacent get separate entries, merged later by PutInOrder.
void WorkbookRows::Place(int row, int column, WorkbookCell cell)
{
    if (cell.kind == WorkbookCell::Empty)
        return;
    // Files list their rows in order: the cell almost always goes to the last row held or to
    // a new one after it.
    if (m_held.empty() || m_held.back().first != row)
    {
        // Returning to a higher row than the last held one is fine; returning to a lower or
        // earlier one marks the list for sorting and merging.
        if (!m_held.empty() && m_held.back().first > row)
            m_ordered = false;
        m_held.emplace_back(row, WorkbookRow());
    }
    m_held.back().second.Place(column, std::move(cell));
    // The row count covers the highest row placed, even when lower rows are never filled.
    m_size = std::max(m_size, static_cast<size_t>(row) + 1);
}

// Merging comes first, because Place can leave a merged row's columns out of order, which the
// per-row PutInOrder then fixes.
void WorkbookRows::PutInOrder()
{
    if (!m_ordered)
    {
        // A row met more than once gathers its cells in the order they were placed.
        SortAndFold(m_held, [](WorkbookRow& first, const WorkbookRow& later) {
            for (const auto& [column, cell] : later.Cells())
                first.Place(column, cell);
        });
        m_ordered = true;
    }
    // Runs even when the rows were already in order, since cells within one row may have come out
    // of order.
    for (auto& held : m_held)
        held.second.PutInOrder();
}

// Removes the first count rows and renumbers the rest. Example: held rows 0, 2, 5 with size 6 and
// count 3 leave one row numbered 2, size 3.
void WorkbookRows::DropFirst(size_t count)
{
    // Clamped so dropping more rows than exist empties the list.
    count = std::min(count, m_size);
    m_held.erase(m_held.cbegin(), FirstHeldFrom(count));
    for (auto& held : m_held)
        held.first -= static_cast<int>(count);
    m_size -= count;
}

// The widest row's Width, so gaps before the last cell of any row count as columns. An empty sheet
// gives 0.
int WorkbookSheet::ColumnCount() const
{
    int n = 0;
    for (const auto& held : rows.Held())
        n = std::max(n, held.second.Width());
    return n;
}

// Excel's sheet-name rules: 1 to 31 characters, none of []:*?/\, and no apostrophe at either end.
bool IsValidWorksheetName(const CString& name)
{
    if (name.IsEmpty() || name.GetLength() > 31)
        return false;
    if (name.FindOneOf("[]:*?/\\") >= 0)
        return false;
    return name[0] != '\'' && name[name.GetLength() - 1] != '\'';
}

namespace
{
bool ReadPackage(const QString& linuxPath, std::vector<WorkbookSheet>& sheets, CString& error);
} // namespace

// Out of memory while reading leaves no sheets and an error, instead of the exception.
bool ReadXlsxWorkbook(const QString& linuxPath, std::vector<WorkbookSheet>& sheets, CString& error)
{
    try
    {
        return ReadPackage(linuxPath, sheets, error);
    }
    catch (const std::bad_alloc&)
    {
        sheets.clear();
        error = "The workbook is too large to read";
        return false;
    }
}

namespace
{
// Fills sheets in workbook order, skipping sheets that hold no cells. On any failure it returns
// false with a message; sheets already read may remain in the vector.
bool ReadPackage(const QString& linuxPath, std::vector<WorkbookSheet>& sheets, CString& error)
{
    sheets.clear();
    error.Empty();
    // Checked apart from opening, so a missing file gets its own message.
    if (!QFile::exists(linuxPath))
    {
        error = "The workbook file does not exist";
        return false;
    }
    ZipPackage zip(linuxPath);
    if (!zip.IsOpen())
    {
        error = "The file is not an .xlsx workbook";
        return false;
    }
    // Rejected before any part is unpacked, on the directory's claims alone; parts that
    // under-claim are still caught by the device as they unpack.
    if (zip.ClaimedBytes() > kMaxPackageBytes)
    {
        error.Format("The workbook unpacks to more than %llu MB and is not read", kMaxPackageBytes >> 20);
        return false;
    }
    // One flag is reused by every ReadXml call; each call resets it.
    bool missing = false;
    QString workbookPart = QStringLiteral("xl/workbook.xml");
    QHash<QString, Relationship> rels;
    auto readRelationships = [&rels](QXmlStreamReader& reader) {
        rels = ReadRelationships(reader);
        return true;
    };
    // Without a readable package relationship the workbook is where it usually is.
    if (zip.ReadXml(QStringLiteral("_rels/.rels"), &missing, error, readRelationships))
    {
        // When several relationships point to an office document, the last one iterated wins.
        for (const Relationship& rel : rels)
            if (rel.type.endsWith(QLatin1String(kRelOfficeDocument)))
                workbookPart = ResolveTarget(QString(), rel.target);
    }
    struct SheetEntry
    {
        QString name;
        QString relId;
    };
    std::vector<SheetEntry> entries;
    // Reads the <sheet> entries in the order the workbook lists them, which becomes the order of
    // sheets.
    const bool listed = zip.ReadXml(workbookPart, &missing, error, [&entries, &error](QXmlStreamReader& reader) {
        while (!reader.atEnd())
        {
            if (reader.readNext() != QXmlStreamReader::StartElement || reader.name() != QLatin1String("sheet"))
                continue;
            SheetEntry entry;
            for (const QXmlStreamAttribute& attribute : reader.attributes())
            {
                // Attribute names compare without their prefix, so the namespaced r:id matches
                // "id".
                if (attribute.name() == QLatin1String("name"))
                    entry.name = attribute.value().toString();
                else if (attribute.name() == QLatin1String("id"))
                    entry.relId = attribute.value().toString();
            }
            entries.push_back(entry);
        }
        if (reader.hasError())
        {
            error = "The workbook's sheet list is damaged";
            return false;
        }
        return true;
    });
    if (!listed)
    {
        // A package without a workbook part is not treated as damaged: the file is just not a
        // workbook.
        if (missing)
            error = "The file is not an .xlsx workbook";
        return false;
    }
    // Sheet and shared-string targets resolve relative to the workbook part's own folder.
    const QString workbookFolder = FolderOf(workbookPart);
    rels.clear();
    // A workbook without its own relationships is allowed; rels stays empty, so no sheet is found
    // below.
    if (!zip.ReadXml(RelsOf(workbookPart), &missing, error, readRelationships) && !missing)
        return false;

    std::vector<CString> shared;
    QString sharedPart;
    for (const Relationship& rel : rels)
        if (rel.type.endsWith(QLatin1String(kRelSharedStrings)))
            sharedPart = ResolveTarget(workbookFolder, rel.target);
    // Shared strings are optional: without them, any cell of type "s" that has a value fails as
    // naming a string that does not exist.
    if (!sharedPart.isEmpty() &&
        !zip.ReadXml(sharedPart, &missing, error,
                     [&](QXmlStreamReader& reader) { return ReadSharedStrings(reader, shared, error); }))
        return false;

    // One budget for all sheets, so the cell and text limits apply to the whole workbook.
    CellBudget budget;
    for (const SheetEntry& entry : entries)
    {
        const auto rel = rels.constFind(entry.relId);
        // Chart sheets and other kinds hold no cells.
        if (rel == rels.constEnd() || !rel->type.endsWith(QLatin1String(kRelWorksheet)))
            continue;
        // The name keeps any _xHHHH_ escapes decoded, like cell text.
        WorkbookSheet sheet;
        sheet.name = FromXml(entry.name);
        if (!zip.ReadXml(ResolveTarget(workbookFolder, rel->target), &missing, error,
                         [&](QXmlStreamReader& reader) { return ReadWorksheet(reader, shared, sheet, budget, error); }))
            return false;
        sheets.push_back(std::move(sheet));
    }
    // Clears messages left by optional parts that were missing, such as the package relationships.
    error.Empty();
    return true;
}
} // namespace

// Writes every sheet's held cells and sets column widths. The file appears under linuxPath only if
// the whole workbook was written; on any failure the partial file is removed.
bool WriteXlsxWorkbook(const QString& linuxPath, const std::vector<WorkbookSheet>& sheets, CString& error)
{
    error.Empty();
    const QString partial = linuxPath + QStringLiteral(".partial");
    const QByteArray partialName = QFile::encodeName(partial);
    const QByteArray targetName = QFile::encodeName(linuxPath);
    // A stale partial file from an earlier run is removed before libxlsxwriter creates it anew.
    QFile::remove(partial);

    // Default options with constant_memory off: cells are buffered in memory and written when the
    // workbook is closed.
    lxw_workbook_options options{};
    options.constant_memory = LXW_FALSE;
    options.tmpdir = nullptr;
    options.use_zip64 = LXW_FALSE;
    lxw_workbook* workbook = workbook_new_opt(partialName.constData(), &options);
    if (!workbook)
    {
        error = "The workbook could not be started";
        return false;
    }
    lxw_error failure = LXW_NO_ERROR;
    for (const WorkbookSheet& sheet : sheets)
    {
        // Checked here, so an invalid name stops the write with a clear message instead of
        // libxlsxwriter's own refusal.
        if (!IsValidWorksheetName(sheet.name))
        {
            error.Format("\"%s\" cannot name a worksheet", sheet.name.GetString());
            failure = LXW_ERROR_SHEETNAME_LENGTH_EXCEEDED;
            break;
        }
        lxw_worksheet* worksheet = workbook_add_worksheet(workbook, ToUtf8(sheet.name).constData());
        if (!worksheet)
        {
            error.Format("The worksheet \"%s\" could not be added", sheet.name.GetString());
            failure = LXW_ERROR_SHEETNAME_ALREADY_USED;
            break;
        }
        // One width per column up to the widest row, filled with each column's longest cell text.
        std::vector<int> widths(static_cast<size_t>(sheet.ColumnCount()), 0);
        for (const auto& [r, row] : sheet.rows.Held())
        {
            // The inner loop's break leaves only the cell loop; this stops the rows too once a
            // cell failed.
            if (failure != LXW_NO_ERROR)
                break;
            for (const auto& [c, cell] : row.Cells())
            {
                widths[static_cast<size_t>(c)] = std::max(widths[static_cast<size_t>(c)], DisplayWidth(cell));
                lxw_error e = LXW_NO_ERROR;
                // Empty text cells are not written, leaving the cell blank in the file.
                if (cell.kind == WorkbookCell::Number)
                    e = worksheet_write_number(worksheet, static_cast<lxw_row_t>(r),
                                               static_cast<lxw_col_t>(c), cell.number, nullptr);
                else if (cell.kind == WorkbookCell::Text && !cell.text.IsEmpty())
                    e = worksheet_write_string(worksheet, static_cast<lxw_row_t>(r),
                                               static_cast<lxw_col_t>(c), ToUtf8(cell.text).constData(),
                                               nullptr);
                // The first failing cell ends the sheet and, through failure, all later sheets.
                if (e != LXW_NO_ERROR)
                {
                    error.Format("A cell of the worksheet \"%s\" could not be written: %s",
                                 sheet.name.GetString(), lxw_strerror(e));
                    failure = e;
                    break;
                }
            }
        }
        // Columns wide enough to read, within reason.
        for (size_t c = 0; c < widths.size() && failure == LXW_NO_ERROR; ++c)
            if (widths[c] > 8)
                worksheet_set_column(worksheet, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c),
                                     std::min(widths[c], 60) + 2.0, nullptr);
        if (failure != LXW_NO_ERROR)
            break;
    }
    // Close runs even after a failure, because it also frees the workbook. Its own error is
    // reported only when nothing failed before.
    const lxw_error closed = workbook_close(workbook);
    if (failure == LXW_NO_ERROR && closed != LXW_NO_ERROR)
    {
        error.Format("The workbook could not be written: %s", lxw_strerror(closed));
        failure = closed;
    }
    if (failure != LXW_NO_ERROR)
    {
        QFile::remove(partial);
        return false;
    }
    // rename replaces an existing target, so readers see either the old file or the complete new
    // one.
    if (std::rename(partialName.constData(), targetName.constData()) != 0)
    {
        error.Format("The workbook could not take its name: %s", std::strerror(errno));
        QFile::remove(partial);
        return false;
    }
    return true;
}
