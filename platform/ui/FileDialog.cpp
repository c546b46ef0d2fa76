/*
 * Gives the program Windows-style open, save and folder dialogs built on Qt's own (non-native)
 * file dialog. DoModal first asks ModalHook for a prepared answer; only when none is taken and a
 * QApplication runs does it show a QFileDialog, and with neither the result is IDCANCEL. Chosen
 * paths come back in Windows form, get the default extension, are logged through ModalHook::Record
 * and are written into m_ofn's buffer in the framework's layout. Every Get* accessor derives from
 * m_paths, whose first entry is the path name. The '|' filter string is parsed into m_ofn's
 * NUL-separated pairs and, separately, into Qt name filters.
 */
#include "platform/ui/FileDialog.h"

#include "platform/core/Path.h"
#include "platform/ui/ModalHook.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QTreeView>

#include <algorithm>
#include <cstring>
#include <memory>

IMPLEMENT_DYNAMIC(CFileDialog, CDialog)

namespace
{
// Splits a '|' filter into (description, patterns) pairs, skipping pairs with an empty
// description. Example: "Text (*.txt)|*.txt|All|*.*||" gives the pieces "Text (*.txt)", "*.txt",
// "All", "*.*", "" and so two pairs, the lone empty piece being unpaired.
std::vector<std::pair<CString, CString>> FilterPairs(const CString& filter)
{
    std::vector<std::pair<CString, CString>> pairs;
    std::vector<CString> parts;
    CString part;
    for (int i = 0; i < filter.GetLength(); ++i)
    {
        const char c = filter[i];
        if (c == '|')
        {
            parts.push_back(part);
            part.Empty();
        }
        else
            part += c;
    }
    // A last piece without a closing '|' still counts, but an empty one adds nothing.
    if (!part.IsEmpty())
        parts.push_back(part);
    // Stepping by two with i + 1 < size drops an odd piece left at the end.
    for (size_t i = 0; i + 1 < parts.size(); i += 2)
        if (!parts[i].IsEmpty())
            pairs.emplace_back(parts[i], parts[i + 1]);
    return pairs;
}

// The part after the last backslash, or the whole path when it has none: "C:\d\a.txt" gives
// "a.txt". Only '\\' separates here.
CString FileNameOf(const CString& path)
{
    const int slash = path.ReverseFind('\\');
    return slash < 0 ? path : path.Mid(slash + 1);
}

// Position of the last '.', or -1; callers pass a file name, so a dot in a folder name never
// counts.
int DotOf(const CString& name)
{
    return name.ReverseFind('.');
}

// The detail view's columns as wide as their heading and the entries in sight need in the
// dialog's font, and the dialog widened for them as far as its screen allows: the view's first
// widths, a few pixels each, cut the size, the type and the date of every file short. Fitted
// again as the folder's entries come in, since the model reads them after the dialog is up; a
// column is only ever widened, so one the user drew wider stays so.
void FitDetailColumns(QFileDialog& dialog)
{
    // The detail view is found by its object name inside Qt's own dialog; without it nothing is
    // fitted.
    auto* tree = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    QAbstractItemModel* model = tree ? tree->model() : nullptr;
    if (model == nullptr)
        return;
    // Shared so a burst of model signals queues a single fit; the fit clears it when it runs.
    auto pending = std::make_shared<bool>(false);
    // Checked by the queued fit so one that runs after the dialog is gone does nothing.
    const QPointer<QFileDialog> owner(&dialog);
    const auto fit = [owner, tree, pending] {
        *pending = false;
        // In the list view the details are not on show.
        if (!owner || !tree->isVisibleTo(owner))
            return;
        QHeaderView* header = tree->header();
        auto* view = static_cast<QAbstractItemView*>(tree);
        for (int column = 0; column < header->count(); ++column)
        {
            if (header->isSectionHidden(column))
                continue;
            // The larger of what the heading needs and what the entries in sight need.
            const int need = std::max(header->sectionSizeHint(column), view->sizeHintForColumn(column));
            if (header->sectionSize(column) < need)
                header->resizeSection(column, need);
        }
        // Example: columns 900 wide in a 700-wide viewport lack 200; with 1920 available on the
        // screen and a frame 800 wide, room is 1120, so the dialog grows by 200.
        const int lacking = header->length() - tree->viewport()->width();
        if (lacking <= 0)
            return;
        const QScreen* screen = owner->screen();
        // Without a screen the whole shortfall counts as room.
        const int room =
            screen ? screen->availableGeometry().width() - owner->frameGeometry().width() : lacking;
        if (room > 0)
            owner->resize(owner->width() + std::min(lacking, room), owner->height());
    };
    const auto later = [owner, pending, fit] {
        if (*pending || !owner)
            return;
        *pending = true;
        // A zero-delay timer runs the fit after the model's current batch returns to the event
        // loop; with the dialog as context it is dropped once the dialog is destroyed.
        QTimer::singleShot(0, owner, fit);
    };
    // The dialog is the context of each connection, so all of them end with it.
    QObject::connect(model, &QAbstractItemModel::rowsInserted, &dialog, later);
    QObject::connect(model, &QAbstractItemModel::dataChanged, &dialog, later);
    QObject::connect(model, &QAbstractItemModel::layoutChanged, &dialog, later);
    QObject::connect(model, &QAbstractItemModel::modelReset, &dialog, later);
    if (auto* files = qobject_cast<QFileSystemModel*>(model))
        QObject::connect(files, &QFileSystemModel::directoryLoaded, &dialog, later);
    // One fit for the entries that are already there.
    later();
}
} // namespace

// Fills m_ofn from the arguments as the framework would, pointing it at buffers this object owns,
// so m_ofn is valid only while the object lives.
CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName, DWORD dwFlags,
                         LPCTSTR lpszFilter, CWnd* pParentWnd, DWORD, BOOL)
    : m_bOpenFileDialog(bOpenFileDialog)
{
    m_pParentWnd = pParentWnd;
    m_strFilterText = lpszFilter ? lpszFilter : "";
    // The framework's '|' separators become the NUL-separated pairs of m_ofn.
    for (int i = 0; i < m_strFilterText.GetLength(); ++i)
        m_filter.push_back(m_strFilterText[i] == '|' ? '\0' : m_strFilterText[i]);
    // The two NULs end the list, also when the filter was empty.
    m_filter.push_back('\0');
    m_filter.push_back('\0');
    // A zeroed MAX_PATH buffer with a copy of at most size - 1 chars always keeps a terminating
    // NUL.
    m_fileBuffer.assign(MAX_PATH, '\0');
    if (lpszFileName)
        std::strncpy(m_fileBuffer.data(), lpszFileName, m_fileBuffer.size() - 1);
    m_strDefExt = lpszDefExt ? lpszDefExt : "";
    m_ofn.lStructSize = sizeof(OPENFILENAME);
    m_ofn.hwndOwner = pParentWnd ? pParentWnd->GetSafeHwnd() : nullptr;
    // No filter at all rather than an empty list.
    m_ofn.lpstrFilter = m_strFilterText.IsEmpty() ? nullptr : m_filter.data();
    m_ofn.nFilterIndex = 1;
    m_ofn.lpstrFile = m_fileBuffer.data();
    m_ofn.nMaxFile = static_cast<DWORD>(m_fileBuffer.size());
    m_ofn.lpstrDefExt = m_strDefExt.IsEmpty() ? nullptr : m_strDefExt.GetString();
    // OFN_EXPLORER is always added to the caller's flags.
    m_ofn.Flags = dwFlags | OFN_EXPLORER;
}

CFileDialog::~CFileDialog() = default;

// Turns each pair into Qt's "Description (patterns)" form. Example: "Text files
// (*.txt)|*.txt;*.log" becomes "Text files (*.txt *.log)": the text before the first '(' is kept
// and the patterns are rebuilt from the second half.
QStringList CFileDialog::QtFilters(const CString& filter)
{
    QStringList out;
    for (const auto& pair : FilterPairs(filter))
    {
        QString patterns = pair.second.ToQString();
        patterns.replace(';', ' ');
        // "*.*" takes every file on Windows, also names without a dot.
        QStringList list = patterns.split(' ', Qt::SkipEmptyParts);
        for (QString& p : list)
            if (p == "*.*")
                p = "*";
        const QString description = pair.first.ToQString();
        // A description that starts with '(' leaves nothing before it, so the whole description is
        // kept.
        out << QString("%1 (%2)").arg(description.section('(', 0, 0).trimmed().isEmpty()
                                          ? description
                                          : description.section('(', 0, 0).trimmed(),
                                      list.join(' '));
    }
    return out;
}

// Adds ".ext" only when the file name holds no dot: "C:\d\report" with "csv" gives
// "C:\d\report.csv", while "C:\d\a.b" and a path ending in '\\' are returned as given.
CString CFileDialog::WithDefaultExtension(const CString& path, const CString& ext)
{
    if (ext.IsEmpty() || path.IsEmpty())
        return path;
    const CString name = FileNameOf(path);
    if (name.IsEmpty() || DotOf(name) >= 0)
        return path;
    return path + "." + ext;
}

INT_PTR CFileDialog::DoModal()
{
    // Cleared first so a cancelled call leaves no paths from an earlier one.
    m_paths.clear();
    const CString defExt = m_ofn.lpstrDefExt ? CString(m_ofn.lpstrDefExt) : CString();
    // Read no further than the buffer: one without its NUL holds no name.
    CString initialName;
    if (m_ofn.lpstrFile && m_ofn.nMaxFile > 0)
    {
        // strnlen never reads past nMaxFile; n equal to nMaxFile means no NUL was found.
        const size_t n = strnlen(m_ofn.lpstrFile, m_ofn.nMaxFile);
        if (n < m_ofn.nMaxFile)
            initialName = CString(m_ofn.lpstrFile, static_cast<int>(n));
    }
    const CString initialDir = m_ofn.lpstrInitialDir ? CString(m_ofn.lpstrInitialDir) : CString();
    const bool multi = (m_ofn.Flags & OFN_ALLOWMULTISELECT) != 0;
    CString title =
        m_ofn.lpstrTitle ? CString(m_ofn.lpstrTitle) : CString(m_bOpenFileDialog ? "Open" : "Save As");

    // The record describes the request now and gets its result after the answer, whichever way it
    // came.
    MODAL_RECORD record;
    record.kind = MODAL_RECORD::FileDialog;
    record.caption = title;
    record.text = m_strFilterText;
    record.folder = initialDir;
    record.fileName = initialName;
    record.flags = m_ofn.Flags;
    record.open = m_bOpenFileDialog;

    std::vector<CString> chosen;
    bool found = false;
    // A prepared answer takes the place of the dialog; its second output becomes the record's
    // answered flag.
    if (ModalHook::TakeFileDialogAnswer(&chosen, &found))
    {
        record.answered = found;
        // A single-select dialog keeps only the first prepared path and reports the mismatch.
        if (!multi && chosen.size() > 1)
        {
            ModalHook::ReportFailure("Several paths were prepared for a file dialog that takes one");
            chosen.resize(1);
        }
    }
    else if (qobject_cast<QApplication*>(QCoreApplication::instance()))
    {
        CWnd* owner = m_pParentWnd ? m_pParentWnd : AfxGetMainCWnd();
        QFileDialog dialog(owner ? owner->GetWidget() : nullptr, title.ToQString());
        // Qt's own dialog is needed for FitDetailColumns, which looks for the dialog's child
        // widgets.
        dialog.setOption(QFileDialog::DontUseNativeDialog, true);
        dialog.setAcceptMode(m_bOpenFileDialog ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
        if (m_bOpenFileDialog)
            dialog.setFileMode(multi                               ? QFileDialog::ExistingFiles
                               : (m_ofn.Flags & OFN_FILEMUSTEXIST) ? QFileDialog::ExistingFile
                                                                   : QFileDialog::AnyFile);
        else
            dialog.setFileMode(QFileDialog::AnyFile);
        if (!(m_ofn.Flags & OFN_OVERWRITEPROMPT))
            dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
        const QStringList filters = QtFilters(m_strFilterText);
        if (!filters.isEmpty())
        {
            dialog.setNameFilters(filters);
            // nFilterIndex is 1-based and 0 means the first: 2 selects filters[1]; an index past
            // the end selects none.
            const int index = m_ofn.nFilterIndex >= 1 ? static_cast<int>(m_ofn.nFilterIndex) - 1 : 0;
            if (index < filters.size())
                dialog.selectNameFilter(filters.at(index));
        }
        // The initial name may carry its own folder.
        CString folder = initialDir;
        CString name = initialName;
        // Example: "C:\data\run.csv" makes "C:\data" the folder, overriding lpstrInitialDir, and
        // "run.csv" the name.
        if (name.Find('\\') >= 0)
        {
            folder = name.Left(name.ReverseFind('\\'));
            name = FileNameOf(name);
        }
        // A folder that converts to an empty Linux path leaves the dialog's own folder.
        const QString linuxFolder = folder.IsEmpty() ? QString() : LinuxPathFromWindows(folder);
        if (!linuxFolder.isEmpty())
            dialog.setDirectory(linuxFolder);
        if (!name.IsEmpty())
            dialog.selectFile(name.ToQString());
        if (!defExt.IsEmpty())
            dialog.setDefaultSuffix(defExt.ToQString());
        // Set up before exec so fitting follows the entries as they load.
        FitDetailColumns(dialog);
        if (dialog.exec() == QDialog::Accepted)
        {
            for (const QString& file : dialog.selectedFiles())
                chosen.push_back(WindowsPathFromLinux(file));
            // The chosen filter is written back 1-based; a cancel leaves nFilterIndex as it was.
            const int index = filters.indexOf(dialog.selectedNameFilter());
            if (index >= 0)
                m_ofn.nFilterIndex = static_cast<DWORD>(index + 1);
        }
    }

    // Empty paths are dropped and each kept one gets the default extension.
    for (const CString& path : chosen)
        if (!path.IsEmpty())
            m_paths.push_back(WithDefaultExtension(path, defExt));
    // IDOK exactly when at least one path remains.
    const INT_PTR result = m_paths.empty() ? IDCANCEL : IDOK;
    record.result = result;
    // Recorded for OK and cancel alike, before the buffer is touched.
    ModalHook::Record(record);
    if (result != IDOK)
        return result;

    // The framework's buffer: one path, or the folder followed by the names.
    std::string out;
    // Example: "C:\d\a.txt" and "C:\d\b.txt" give "C:\d", "a.txt", "b.txt", each NUL-ended, then a
    // final NUL; the folder is the first path's.
    if (m_paths.size() == 1)
        out = std::string(m_paths.front().GetString()) + '\0';
    else
    {
        out = std::string(GetFolderPath().GetString()) + '\0';
        for (const CString& p : m_paths)
            out += std::string(FileNameOf(p).GetString()) + '\0';
    }
    out += '\0';
    // Written only when the whole layout, final NUL included, fits; otherwise the buffer is left
    // empty.
    if (m_ofn.lpstrFile && m_ofn.nMaxFile >= out.size())
    {
        std::memcpy(m_ofn.lpstrFile, out.data(), out.size());
        const CString first = m_paths.front();
        const int slash = first.ReverseFind('\\');
        // Where the name starts: for "C:\d\a.txt" the slash is at 4, so 5; with several paths it
        // is the folder's length plus its NUL, also 5 here.
        m_ofn.nFileOffset =
            static_cast<WORD>(m_paths.size() == 1 ? slash + 1 : GetFolderPath().GetLength() + 1);
        const int dot = DotOf(FileNameOf(first));
        // Where the extension starts: "C:\d\a.txt" has its slash at 4 and the dot at 1 of "a.txt",
        // so 4 + 1 + 1 + 1 = 7, the "t" of "txt"; 0 when the name has no dot.
        m_ofn.nFileExtension = static_cast<WORD>(dot < 0 ? 0 : slash + 1 + dot + 1);
    }
    else if (m_ofn.lpstrFile && m_ofn.nMaxFile > 0)
        m_ofn.lpstrFile[0] = '\0';
    // The first name, cut to nMaxFileTitle - 1 chars and always NUL-ended.
    if (m_ofn.lpstrFileTitle && m_ofn.nMaxFileTitle > 0)
    {
        const CString name = FileNameOf(m_paths.front());
        std::strncpy(m_ofn.lpstrFileTitle, name.GetString(), m_ofn.nMaxFileTitle - 1);
        m_ofn.lpstrFileTitle[m_ofn.nMaxFileTitle - 1] = '\0';
    }
    return IDOK;
}

CString CFileDialog::GetPathName() const
{
    return m_paths.empty() ? CString() : m_paths.front();
}

CString CFileDialog::GetFileName() const
{
    return FileNameOf(GetPathName());
}

CString CFileDialog::GetFileExt() const
{
    const CString name = GetFileName();
    const int dot = DotOf(name);
    // Only the last dot counts: "a.tar.gz" gives "gz", and GetFileTitle gives "a.tar".
    return dot < 0 ? CString() : name.Mid(dot + 1);
}

CString CFileDialog::GetFileTitle() const
{
    const CString name = GetFileName();
    const int dot = DotOf(name);
    return dot < 0 ? name : name.Left(dot);
}

CString CFileDialog::GetFolderPath() const
{
    const CString path = GetPathName();
    const int slash = path.ReverseFind('\\');
    // A path without a backslash has no folder.
    return slash < 0 ? CString() : path.Left(slash);
}

POSITION CFileDialog::GetStartPosition() const
{
    // Positions are 1-based indexes into the chosen paths, so that null ends the walk.
    return m_paths.empty() ? nullptr : reinterpret_cast<POSITION>(static_cast<uintptr_t>(1));
}

// Example with three paths: position 1 returns the first and moves to 2; position 3 returns the
// last and ends the walk with null. An out-of-range position returns empty and also ends it.
CString CFileDialog::GetNextPathName(POSITION& pos) const
{
    const auto index = reinterpret_cast<uintptr_t>(pos);
    if (index == 0 || index > m_paths.size())
    {
        pos = nullptr;
        return CString();
    }
    pos = index < m_paths.size() ? reinterpret_cast<POSITION>(index + 1) : nullptr;
    return m_paths[index - 1];
}

IMPLEMENT_DYNAMIC(CFolderPickerDialog, CDialog)

CFolderPickerDialog::CFolderPickerDialog(LPCTSTR lpszFolder, DWORD, CWnd* pParentWnd, DWORD, BOOL)
    : CDialog(0u, pParentWnd), m_strInitial(lpszFolder ? lpszFolder : "")
{
}

// Same order as the file dialog: a prepared answer first, else a Qt directory-only dialog when a
// QApplication runs, else cancel.
INT_PTR CFolderPickerDialog::DoModal()
{
    m_strChosen.Empty();
    MODAL_RECORD record;
    record.kind = MODAL_RECORD::FolderDialog;
    record.caption = "Select Folder";
    record.folder = m_strInitial;

    CString chosen;
    bool found = false;
    if (ModalHook::TakeFolderDialogAnswer(&chosen, &found))
        record.answered = found;
    else if (qobject_cast<QApplication*>(QCoreApplication::instance()))
    {
        CWnd* owner = m_pParentWnd ? m_pParentWnd : AfxGetMainCWnd();
        QFileDialog dialog(owner ? owner->GetWidget() : nullptr, record.caption.ToQString());
        dialog.setOption(QFileDialog::DontUseNativeDialog, true);
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly, true);
        if (!m_strInitial.IsEmpty())
            dialog.setDirectory(LinuxPathFromWindows(m_strInitial));
        // An accepted dialog with nothing selected leaves chosen empty, which counts as cancel.
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            chosen = WindowsPathFromLinux(dialog.selectedFiles().front());
    }
    // The picker names a folder without its closing separator, as the drive root's "C:" shows.
    while (chosen.GetLength() > 1 && chosen[chosen.GetLength() - 1] == '\\')
        chosen = chosen.Left(chosen.GetLength() - 1);
    m_strChosen = chosen;
    // Example: "C:\" is trimmed to "C:" and kept; an empty choice gives IDCANCEL.
    const INT_PTR result = m_strChosen.IsEmpty() ? IDCANCEL : IDOK;
    record.result = result;
    ModalHook::Record(record);
    return result;
}
