// The chart view's point symbols, their labels and the marks of live editing.
#include "chart/view/GridView.h"

namespace
{
// The resource id of each symbol bitmap a feature names by its number 1..10.
const UINT kBitmapOfSymbol[CGridView::kSymbolBitmaps] = {12000, 12001, 12023, 12018, 12020,
                                                         12007, 12016, 12010, 12004, 12013};
// White in COLORREF's 0x00BBGGRR order, with all three channels at 0xFF.
constexpr COLORREF kSymbolWhite = 0xFFFFFF;
} // namespace

// Returns early for SYMBOL_NONE or a point outside the plot. A bitmap of 0 draws a vector shape,
// and 1 to kSymbolBitmaps draws from a loaded strip. Any other bitmap draws no symbol, but the
// label is still drawn at the default offset. The spare argument is ignored.
void CGridView::DrawSymbol(const tagXY& position, short bitmap, short shape, short /*spare*/, COLORREF pen,
                           COLORREF fill, SYMBOL_SIZE size, const char* label, SYMBOL_LABEL_MODE labelMode,
                           LABEL_POSITION labelPosition)
{
    if (size == SYMBOL_NONE)
        return;
    int x = 0, y = 0;
    if (m_Plot.IsOutside(position.x, position.y, &x, &y))
        return;

    int offset = 16;
    if (bitmap == 0)
    {
        // The symbol's width grows with the size value. For example, a size of 2 gives 4*2+4 = 12,
        // and the label then sits 12/2+5 = 11 away.
        const int across = 4 * size + 4;
        m_Plot.DrawVectorSymbol(shape, fill, pen, across, x, y);
        offset = across / 2 + 5;
        // Shape 0 draws the label with LABEL_POS_NONE.
        if (shape == 0)
            labelPosition = LABEL_POS_NONE;
    }
    else if (bitmap >= 1 && bitmap <= kSymbolBitmaps)
    {
        // Looks for the loaded strip whose id matches the resource id that this symbol number maps
        // to. For example, bitmap 3 maps to 12023. Slot i of symbolBitmapIds pairs with
        // m_Bitmaps[1 + i], so slot 0 of m_Bitmaps is not a symbol strip. Every matching slot is
        // drawn.
        for (int i = 0; i < kSymbolBitmaps; ++i)
        {
            if (symbolBitmapIds[i] != kBitmapOfSymbol[bitmap - 1])
                continue;
            CBitmap& strip = m_Bitmaps[1 + i];
            BITMAP info{};
            // A strip without a handle, or whose size cannot be read, is skipped. The call gets
            // the full width and half the height, then half the width and a quarter of the height.
            if (strip.GetSafeHandle() != nullptr && strip.GetBitmap(&info) != 0)
                m_Plot.DrawBitmapSymbol(&strip, 0, size, x, y, info.bmWidth, info.bmHeight / 2, info.bmWidth / 2,
                                        info.bmHeight / 4);
        }
        // A bitmap label sits 64 away when placed on top and 16 otherwise, whatever the strip's
        // size.
        offset = labelPosition == LABEL_POS_TOP ? 64 : 16;
    }

    const bool named = label != nullptr && *label != '\0';
    CString text;
    // NAME and DESCRIPTION both show the label itself. The position modes give easting and
    // northing to 3 decimals on two lines, with the label as a first line when there is one. Other
    // modes show nothing.
    switch (labelMode)
    {
    case LABEL_MODE_NAME:
    case LABEL_MODE_DESCRIPTION: text = named ? label : ""; break;
    case LABEL_MODE_POSITION:
        text = FormatFigure("%.3lfE\n", position.x) + FormatFigure("%.3lfN", position.y);
        break;
    case LABEL_MODE_NAME_POSITION:
        text = FormatFigure("%.3lfE\n", position.x) + FormatFigure("%.3lfN", position.y);
        if (named)
            text = CString(label) + "\n" + text;
        break;
    default: break;
    }
    // An empty text, such as a name mode with no label, draws no label at all.
    if (!text.IsEmpty())
        m_Plot.DrawLabel(text, offset, labelPosition, x, y);
}

void CGridView::DrawVectorSymbol(double easting, double northing, short shape, COLORREF colour, SYMBOL_SIZE size,
                                 const char* label, SYMBOL_LABEL_MODE labelMode, LABEL_POSITION labelPosition)
{
    // Pen and fill are both the one colour.
    DrawSymbol(tagXY{easting, northing}, 0, shape, 0, colour, colour, size, label, labelMode, labelPosition);
}

void CGridView::DrawVectorSymbol(const tagXY& position, short shape, COLORREF colour, SYMBOL_SIZE size,
                                 const char* label, SYMBOL_LABEL_MODE labelMode, LABEL_POSITION labelPosition)
{
    DrawSymbol(position, 0, shape, 0, colour, colour, size, label, labelMode, labelPosition);
}

// The picked point gets a large mark of the caller's shape, with name and position below it. Other
// points get a small filled white circle with just the name.
void CGridView::DrawEditMark(const tagXY& position, bool picked, const char* label, short pickedShape)
{
    if (picked)
        DrawVectorSymbol(position, pickedShape, kSymbolWhite, SYMBOL_LARGE, label, LABEL_MODE_NAME_POSITION,
                         LABEL_POS_BOTTOM);
    else
        DrawVectorSymbol(position, VECTOR_FILLED_CIRCLE, kSymbolWhite, SYMBOL_SMALL, label, LABEL_MODE_NAME, LABEL_POS_BOTTOM);
}

// A negative subIndex matches any picked sub-index.
bool CGridView::IsPicked(int type, int file, int point, int subIndex) const
{
    return m_PickType == type && m_PickFileIndex == file && m_PickPointIndex == point &&
           (subIndex < 0 || m_PickSubIndex == subIndex);
}
