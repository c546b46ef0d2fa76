/*
 * Turns a report-style list control into three outputs: CSV lines, a workbook table written
 * through CExcelWriter, and a paged printout on a printer context. All three read the list only
 * through ListColumnCount, ListColumnHeading and GetItemText, so the header's columns decide what
 * is written for each row. PrintListOnDC measures every cell to choose a font size and column
 * widths, records that layout, splits the rows into pages, then draws the pages in the order that
 * copies and collation ask for, all between one StartDoc and one EndDoc. PrintListWithDialog only
 * gets the printer context and the user's choices and then calls it.
 */
#include "foundation/ListOutput.h"

#include "foundation/ConfigFile.h"
#include "foundation/TextFunctions.h"
#include "platform/ui/Dc.h"
#include "platform/ui/HeaderCtrl.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/PrintDialog.h"

#include <algorithm>

namespace
{
// Maps a column's LVCFMT justification bits to the DrawText flag, so printed cells keep their
// on-screen alignment; LVCFMT_LEFT and any other value give DT_LEFT.
UINT DrawAlignment(int format)
{
    switch (format & LVCFMT_JUSTIFYMASK)
    {
    case LVCFMT_RIGHT:
        return DT_RIGHT;
    case LVCFMT_CENTER:
        return DT_CENTER;
    default:
        return DT_LEFT;
    }
}

// The result is truncated toward zero: at 600 dpi, 0.3 mm is 600 * 0.3 / 25.4 = 7.08, so 7 pixels;
// at 96 dpi it is 1.13, so 1.
int MillimetresToPixels(int resolution, double millimetres)
{
    return static_cast<int>(resolution * millimetres / 25.4);
}

// Points become device pixels through the context's vertical resolution: 10 points at 600 dpi
// gives 10 * 600 / 72 = 83 (integer division). A positive height asks for the character cell
// height. Returns whether the font was created.
bool MakePrintFont(CFont& font, CDC* pDC, int points, int weight)
{
    const int height = points * pDC->GetDeviceCaps(LOGPIXELSY) / 72;
    return font.CreateFont(height, 0, 0, 0, weight, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_TT_PRECIS,
                           CLIP_STROKE_PRECIS, DRAFT_QUALITY, FF_SWISS, "Tahoma") != FALSE;
}

// DT_CALCRECT makes DrawText only measure: it grows the empty rectangle to the text's extent in
// the font currently selected and draws nothing, so callers select the font first.
CSize MeasureText(CDC* pDC, const CString& text)
{
    CRect r(0, 0, 0, 0);
    pDC->DrawText(text, &r, DT_CALCRECT | DT_SINGLELINE | DT_EXPANDTABS | DT_NOCLIP);
    return CSize(r.Width(), r.Height());
}
} // namespace

// Zero when the list has no header control; the writers then emit no cells and the printer
// refuses.
int ListColumnCount(CListCtrl& list)
{
    CHeaderCtrl* header = list.GetHeaderCtrl();
    return header ? header->GetItemCount() : 0;
}

CString ListColumnHeading(CListCtrl& list, int column, int* format)
{
    char buffer[4096] = {0};
    LVCOLUMN lvc{};
    lvc.mask = LVCF_TEXT | LVCF_FMT;
    lvc.pszText = buffer;
    lvc.cchTextMax = static_cast<int>(sizeof buffer);
    // An out-of-range column or a failed GetColumn gives an empty heading and leaves *format as it
    // was, which is why PrintListOnDC pre-fills formats with LVCFMT_LEFT. The zeroed buffer holds
    // at most 4095 characters of heading.
    if (column < 0 || column >= ListColumnCount(list) || !list.GetColumn(column, &lvc))
        return CString();
    if (format)
        *format = lvc.fmt;
    return CString(buffer);
}

CString CsvCell(CString text)
{
    text.Remove('\r');
    text.Replace('\n', ' ');
    // Quotes are doubled before the outer pair is added, so the closing quote stays unambiguous:
    // the text 5,"x" comes out as "5,""x""".
    if (text.FindOneOf(",\"") >= 0)
    {
        text.Replace("\"", "\"\"");
        text = "\"" + text + "\"";
    }
    return text;
}

bool WriteListCsv(CListCtrl& list, const char* path, bool headingLine)
{
    // Written beside the target and put in its place whole (CConfigFile's writing).
    CConfigFile file;
    if (!file.Open(path, CFile::modeCreate | CFile::modeReadWrite | CFile::typeText))
        return false;
    // Any CException while writing or closing lands in the catch below, where Abort drops the
    // half-written file and the result is false.
    try
    {
        const int columns = ListColumnCount(list);
        CString line;
        if (headingLine)
        {
            for (int c = 0; c < columns; ++c)
            {
                if (c > 0)
                    line += ',';
                line += CsvCell(ListColumnHeading(list, c));
            }
            file.WriteString(line + "\n");
        }
        // Each data row holds exactly one cell per header column, joined by commas with no
        // trailing separator; every line, the last included, ends in a line feed.
        for (int r = 0; r < list.GetItemCount(); ++r)
        {
            line.Empty();
            for (int c = 0; c < columns; ++c)
            {
                if (c > 0)
                    line += ',';
                line += CsvCell(list.GetItemText(r, c));
            }
            file.WriteString(line + "\n");
        }
        // Close stays inside the try so that a failure while flushing also ends in Abort and
        // false.
        file.Close();
    }
    catch (CException* e)
    {
        e->Delete();
        file.Abort();
        return false;
    }
    return true;
}

int GetListExcelColumns(CListCtrl& list, CExcelColumn& columns)
{
    // Any previous definitions are dropped, so the array ends with exactly one entry per header
    // column, in column order.
    columns.RemoveAll();
    const int count = ListColumnCount(list);
    const int rows = list.GetItemCount();
    for (int i = 0; i < count; ++i)
    {
        ExcelColumnDef def;
        def.Heading = ListColumnHeading(list, i);
        // An unnamed column takes ExcelCellName(i) as its heading, so every workbook column gets
        // some name.
        if (def.Heading.IsEmpty())
            def.Heading = ExcelCellName(i);
        // The scan stops at the first cell IsNumericText rejects, so a single such cell makes the
        // column text; with no rows every column is text.
        bool numeric = rows > 0;
        for (int r = 0; r < rows && numeric; ++r)
            numeric = IsNumericText(list.GetItemText(r, i));
        def.Numeric = numeric ? 1 : 0;
        columns.Add(def);
    }
    return count;
}

bool WriteListWorkbook(CListCtrl& list, const char* path, const char* table, CString* error)
{
    CExcelColumn columns;
    // The definitions double as the row buffer: each row overwrites the Value of every column
    // before InsertExcelRow sends it.
    GetListExcelColumns(list, columns);
    try
    {
        CExcelWriter writer;
        // A creation failure clears *error instead of filling it, as no CDBException text exists
        // here; callers then report only the path.
        if (!writer.CreateExcelTable(path, table, columns))
        {
            if (error)
                error->Empty();
            return false;
        }
        const int count = static_cast<int>(columns.GetSize());
        for (int r = 0; r < list.GetItemCount(); ++r)
        {
            for (int c = 0; c < count; ++c)
            {
                CString value = list.GetItemText(r, c);
                value.Replace('\n', ' ');
                columns[c].Value = value;
            }
            writer.InsertExcelRow(columns);
        }
        // The record set and database are closed inside the try so that an error while closing is
        // still caught as a CDBException and turned into false.
        if (writer.m_RecordSet.IsOpen())
            writer.m_RecordSet.Close();
        writer.m_Database.Close();
    }
    catch (CDBException* e)
    {
        // The workbook is written whole or not at all: a failed statement leaves nothing.
        if (error)
            *error = e->m_strError;
        e->Delete();
        return false;
    }
    return true;
}

bool PrintListOnDC(CListCtrl& list, CDC* pDC, const CString& title, int copies, bool collate, int fromPage,
                   int toPage, const ListPrintStyle& style, ListPrintLayout& layout)
{
    // The layout is reset first, so every early return leaves it zeroed and empty.
    layout = ListPrintLayout();
    const int columns = ListColumnCount(list);
    const int rows = list.GetItemCount();
    // No context, no header columns or no rows returns false before StartDoc, so no empty print
    // job is opened.
    if (!pDC || columns <= 0 || rows <= 0)
        return false;
    if (copies < 1)
        copies = 1;

    // Page frame.
    const int horz = pDC->GetDeviceCaps(HORZRES);
    const int vert = pDC->GetDeviceCaps(VERTRES);
    const int dpiX = pDC->GetDeviceCaps(LOGPIXELSX);
    const int dpiY = pDC->GetDeviceCaps(LOGPIXELSY);
    // Each margin is a twentieth of the shorter page side plus one thick rule: on a 4800 x 6600
    // pixel page at 600 dpi, L = T = 240 + 7 = 247, W = 4800 - 494 = 4306 and H = 6600 - 494 =
    // 6106.
    const int L = std::min(horz, vert) / 20 + MillimetresToPixels(dpiX, 0.3);
    const int T = std::min(horz, vert) / 20 + MillimetresToPixels(dpiY, 0.3);
    const int W = horz - 2 * L;
    const int H = vert - 2 * T;
    const int titles = style.titleLines ? static_cast<int>(style.titleLines->GetSize()) : 0;
    layout.left = L;
    layout.top = T;
    layout.width = W;
    layout.height = H;
    pDC->SetTextColor(RGB(0, 0, 0));
    pDC->SetTextAlign(TA_LEFT | TA_TOP);
    DOCINFO info{};
    info.cbSize = sizeof info;
    info.lpszDocName = title;
    // StartDoc can fail before any font or pen has been selected, so nothing needs restoring on
    // this return.
    if (pDC->StartDoc(&info) <= 0)
        return false;

    // Texts: headings on one line each, and every cell.
    std::vector<CString> headings(static_cast<size_t>(columns));
    std::vector<int> formats(static_cast<size_t>(columns), LVCFMT_LEFT);
    for (int c = 0; c < columns; ++c)
    {
        // Carriage returns are removed and line feeds blanked in headings and, through cellText,
        // in every cell, because all text is drawn DT_SINGLELINE and measuring must see the same
        // strings as drawing.
        headings[static_cast<size_t>(c)] = ListColumnHeading(list, c, &formats[static_cast<size_t>(c)]);
        headings[static_cast<size_t>(c)].Remove('\r');
        headings[static_cast<size_t>(c)].Replace('\n', ' ');
    }
    auto cellText = [&list](int r, int c) {
        CString text = list.GetItemText(r, c);
        text.Remove('\r');
        text.Replace('\n', ' ');
        return text;
    };

    // The widest text of every column, measured at 12 points.
    std::vector<CString> widest(static_cast<size_t>(columns));
    // For each column the text with the greatest width at 12 points wins, starting from the
    // heading, with ties kept by the earlier text; the winners, each padded with two blanks on
    // both sides, form sample, a line as wide as the widest possible row with its margins.
    CString sample;
    {
        CFont measure;
        // Weight 500 is used for all measuring, whatever weights the style asks for when drawing.
        MakePrintFont(measure, pDC, 12, 500);
        CFont* old = pDC->SelectObject(&measure);
        for (int c = 0; c < columns; ++c)
        {
            CString best = headings[static_cast<size_t>(c)];
            int bestWidth = MeasureText(pDC, best).cx;
            for (int r = 0; r < rows; ++r)
            {
                const CString text = cellText(r, c);
                const int w = MeasureText(pDC, text).cx;
                if (w > bestWidth)
                {
                    bestWidth = w;
                    best = text;
                }
            }
            widest[static_cast<size_t>(c)] = best;
            sample += "  " + best + "  ";
        }
        pDC->SelectObject(old);
    }

    // The largest size from 12 points down at which the sample line fits the width (or 12
    // points, the columns then scaled to the width).
    int points = 12;
    // Example: a sample of 5000 pixels at 12 points against W = 4306, about 4583 at 11 and 4167 at
    // 10, stops at 10 points, with the three tries stored in layout.fitting. With fitFont off only
    // 12 is tried, and 3 points ends the loop even when the line still does not fit.
    for (;; --points)
    {
        CFont trial;
        MakePrintFont(trial, pDC, points, 500);
        CFont* old = pDC->SelectObject(&trial);
        const int width = MeasureText(pDC, sample).cx;
        pDC->SelectObject(old);
        layout.fitting.emplace_back(points, width);
        if (!style.fitFont || width <= W || points <= 3)
            break;
    }
    layout.pointSize = points;

    CFont titleFont, headingFont, normalFont, rowFont;
    MakePrintFont(titleFont, pDC, points, style.titleWeight);
    MakePrintFont(headingFont, pDC, points, style.headingWeight);
    MakePrintFont(normalFont, pDC, points, 500);
    MakePrintFont(rowFont, pDC, points, style.rowWeight);
    // normalFont stays selected except while drawing; m, the width of two blanks, is the space on
    // each side of every column, and h is at least 1 so the page arithmetic always moves on.
    CFont* oldFont = pDC->SelectObject(&normalFont);
    const int m = MeasureText(pDC, "  ").cx;
    const int h = std::max(1, MeasureText(pDC, sample).cy);
    std::vector<int> c(static_cast<size_t>(columns));
    long long total = 0;
    // Column widths are the widest texts re-measured at the chosen size.
    for (int i = 0; i < columns; ++i)
    {
        c[static_cast<size_t>(i)] = MeasureText(pDC, widest[static_cast<size_t>(i)]).cx;
        total += c[static_cast<size_t>(i)];
    }
    const long long room = static_cast<long long>(W) - 2LL * m * columns;
    // With fitFont off, the width left after 2m per column is shared in proportion to the measured
    // widths, so columns may grow or shrink; the product is taken in 64 bits. Example: W = 4306, m
    // = 50, 3 columns → room 4006; widths 1000, 2000, 3000 (total 6000) become 667, 1335 and 2003.
    if (!style.fitFont && total > 0 && room > 0)
        for (int& width : c)
            width = static_cast<int>(width * room / total);
    // The rows' pitch: the text's height, or for spaced rows the line spacing of the font the
    // rows are drawn in and a leading of a fifth of it (two pixels at least).
    int p = h;
    if (style.spacedRows)
    {
        pDC->SelectObject(&rowFont);
        TEXTMETRIC metrics{};
        if (pDC->GetTextMetrics(&metrics))
            layout.lineSpacing = metrics.tmHeight + metrics.tmExternalLeading;
        pDC->SelectObject(&normalFont);
        // If GetTextMetrics fails, lineSpacing keeps its reset value 0 and this max falls back to
        // h.
        layout.lineSpacing = std::max(layout.lineSpacing, h);
        // Example: a line spacing of 60 gives p = 60 + 12 = 72; a spacing of 8 gives 8 + max(2, 1)
        // = 10.
        p = layout.lineSpacing + std::max(2, layout.lineSpacing / 5);
    }
    else
        layout.lineSpacing = h;
    layout.margin = m;
    layout.rowHeight = h;
    layout.rowPitch = p;
    layout.columnWidths = c;
    // The table starts below the title lines.
    const int top = T + titles * h;
    // R ends one m after the last column's box: L + m, then each column's width and 2m, less the
    // extra m. Each column therefore has m of space on both sides, and the inner rules fall midway
    // in the 2m gaps.
    int R = L + m;
    for (int i = 0; i < columns; ++i)
        R += c[static_cast<size_t>(i)] + 2 * m;
    R -= m;
    layout.right = R;

    // The 0.3 mm pens draw the frame and the rule under the headings, the 0.065 mm pen the column
    // rules and grid lines; at low resolutions the thin width truncates to 0, which GDI draws one
    // pixel wide.
    CPen thickVertical(PS_SOLID, MillimetresToPixels(dpiX, 0.3), RGB(0, 0, 0));
    CPen thickHorizontal(PS_SOLID, MillimetresToPixels(dpiY, 0.3), RGB(0, 0, 0));
    CPen thin(PS_SOLID, MillimetresToPixels(dpiX, 0.065), RGB(0, 0, 0));
    CPen* oldPen = pDC->SelectObject(&thin);
    CGdiObject* oldBrush = pDC->SelectStockObject(NULL_BRUSH);

    // Pages: each holds at least one row, then more while y stays above H - 1.5h.
    for (int r = 0; r < rows;)
    {
        const int first = r;
        // y starts where the first data row goes: below the titles, the heading band and a
        // half-line gap. Example: top = 247, h = 60, p = 60 → y starts at 397 and rows are added
        // until y reaches 6106 - 90 = 6016, so 94 rows a page.
        int y = top + 2 * h + h / 2;
        do
        {
            ++r;
            y += p;
        } while (r < rows && y < H - h - h / 2);
        layout.pages.emplace_back(first, r);
    }
    // Grid lines follow the list's LVS_EX_GRIDLINES style, so the printout has them exactly when
    // the list on screen has them.
    const bool gridLines = (list.GetExtendedStyle() & LVS_EX_GRIDLINES) != 0;

    // Draws one line of cells at y in the given font; textOf maps a column index to its text, so
    // one loop serves the headings and the data rows. DT_NOCLIP lets a text wider than its scaled
    // column run into the next.
    auto drawRow = [&](int y, CFont* font, auto textOf) {
        pDC->SelectObject(font);
        int x = L + m;
        for (int i = 0; i < columns; ++i)
        {
            CRect cell(x, y, x + c[static_cast<size_t>(i)], y + h);
            pDC->DrawText(textOf(i), &cell,
                          DrawAlignment(formats[static_cast<size_t>(i)]) | DT_SINGLELINE | DT_EXPANDTABS |
                              DT_NOCLIP | DT_TOP);
            x += c[static_cast<size_t>(i)] + 2 * m;
        }
    };

    // Returns 1 printed, 0 a failed end of page (stop after it), -1 a failed start.
    auto printPage = [&](size_t pageIndex) -> int {
        const std::pair<int, int> page = layout.pages[pageIndex];
        if (pDC->StartPage() <= 0)
            return -1;
        // A page is listed as printed once StartPage succeeds, before it is drawn, so a page whose
        // EndPage fails still appears.
        layout.printedPages.push_back(static_cast<int>(pageIndex) + 1);
        for (int t = 0; t < titles; ++t)
        {
            pDC->SelectObject(&titleFont);
            // Title lines occupy bands of height h from T, and the table's top was placed below
            // them, so the titles and headings do not share a band.
            CRect line(L, T + t * h, L + W, T + (t + 1) * h);
            pDC->DrawText(style.titleLines->GetAt(t), &line, DT_LEFT | DT_SINGLELINE | DT_NOCLIP | DT_TOP);
        }
        // Headings sit half a line below the table's top and the thick rule at top + 2h closes
        // their band; data rows begin half a line below that rule, the same y the page split used.
        drawRow(top + h / 2, &headingFont, [&](int i) { return headings[static_cast<size_t>(i)]; });
        pDC->SelectObject(&thickHorizontal);
        pDC->MoveTo(L, top + 2 * h);
        pDC->LineTo(R, top + 2 * h);
        int y = top + 2 * h + h / 2;
        for (int r = page.first; r < page.second; ++r)
        {
            drawRow(y, &rowFont, [&](int i) { return cellText(r, i); });
            y += p;
        }
        // B, half a line below the end of the last row's pitch, is where the frame and every
        // vertical rule end.
        const int B = y + h / 2;
        pDC->SelectObject(&thickVertical);
        pDC->MoveTo(L, top);
        pDC->LineTo(L, B);
        pDC->MoveTo(R, top);
        pDC->LineTo(R, B);
        pDC->SelectObject(&thickHorizontal);
        pDC->MoveTo(L, top);
        pDC->LineTo(R, top);
        pDC->MoveTo(L, B);
        pDC->LineTo(R, B);
        pDC->SelectObject(&thin);
        // Only the rules between columns are drawn here; the outer edges are the thick verticals
        // at L and R.
        int x = L;
        for (int i = 0; i + 1 < columns; ++i)
        {
            x += c[static_cast<size_t>(i)] + 2 * m;
            pDC->MoveTo(x, top);
            pDC->LineTo(x, B);
        }
        // The first line lies at top + 3.5h plus half the leading (at least h / 24), below the
        // first data row, and lines stop once no more than p pixels remain above B. Example: h =
        // 60, p = 72 → first line at top + 180 + 6 + 30 = top + 216, between the first row's text
        // (ending at top + 210) and the second row (starting at top + 222).
        if (gridLines)
        {
            // Under each row's text, in the middle of the leading where the rows are spaced.
            for (int gy = top + 3 * h + std::max(h / 24, (p - h) / 2) + h / 2; B - gy > p; gy += p)
            {
                pDC->MoveTo(L, gy);
                pDC->LineTo(R, gy);
            }
        }
        // A failed EndPage yields 0, so the caller stops after this page and starts no other.
        return pDC->EndPage() > 0 ? 1 : 0;
    };

    const size_t pageCount = layout.pages.size();
    // A zero or negative bound on either side selects every page; otherwise numbers are 1-based
    // and both ends inclusive.
    auto wanted = [&](size_t pageIndex) {
        const int number = static_cast<int>(pageIndex) + 1;
        return fromPage <= 0 || toPage <= 0 || (number >= fromPage && number <= toPage);
    };
    // The order pages go to the printer: collated, the whole document once per copy;
    // otherwise each page its number of copies before the next.
    std::vector<size_t> order;
    // Example, 3 pages and 2 copies: collated sends 1 2 3 1 2 3, uncollated 1 1 2 2 3 3. In these
    // loops p is a page index, shadowing the row pitch.
    if (collate)
    {
        for (int copy = 0; copy < copies; ++copy)
            for (size_t p = 0; p < pageCount; ++p)
                if (wanted(p))
                    order.push_back(p);
    }
    else
    {
        for (size_t p = 0; p < pageCount; ++p)
            if (wanted(p))
                for (int copy = 0; copy < copies; ++copy)
                    order.push_back(p);
    }

    bool result = true;
    // Any failed StartPage or EndPage ends the loop with false; the fonts, pen and brush are still
    // restored and EndDoc still runs.
    for (size_t p : order)
    {
        const int printed = printPage(p);
        if (printed < 0)
        {
            result = false;
            break;
        }
        if (printed == 0)
        {
            result = false;
            break;
        }
    }
    // The original objects go back into the context before the local CFont and CPen objects are
    // destroyed, so none of them stays selected in the caller's context.
    pDC->SelectObject(oldFont);
    pDC->SelectObject(oldPen);
    if (oldBrush)
        pDC->SelectObject(oldBrush);
    if (pDC->EndDoc() <= 0)
        result = false;
    return result;
}

// An empty list returns before the dialog opens.
bool PrintListWithDialog(CListCtrl& list, CWnd* parent, const CString& title, const ListPrintStyle& style,
                         ListPrintLayout& layout)
{
    if (list.GetItemCount() <= 0)
        return false;
    // The dialog offers neither a selection nor a page-number range, and PD_RETURNDC makes it
    // create the printer context that GetPrinterDC returns.
    CPrintDialog dialog(FALSE, PD_NOSELECTION | PD_NOPAGENUMS | PD_RETURNDC, parent);
    if (dialog.DoModal() != IDOK)
        return false;
    HDC hdc = dialog.GetPrinterDC();
    if (!hdc)
        return false;
    CDC dc;
    dc.Attach(hdc);
    const int copies = dialog.GetCopies();
    // Collation is asked for only when more than one copy is wanted.
    const bool collate = copies > 1 && dialog.PrintCollate();
    const bool printed = PrintListOnDC(list, &dc, title, copies, collate, dialog.GetFromPage(),
                                       dialog.GetToPage(), style, layout);
    // The context came from the dialog and was attached here, so DeleteDC releases it once
    // printing is over.
    dc.DeleteDC();
    return printed;
}
