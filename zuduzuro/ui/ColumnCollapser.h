// Thinning of a side-view outline to what its drawing needs, pixel column by pixel column.
#pragma once

#include "platform/core/WinTypes.h"

#include <algorithm>
#include <cmath>

// Hands on the pixels of an outline as its stroke or fill needs them: within one pixel column
// (and one flag) a pixel that lies on a straight run up or down between the one before and the
// one after adds nothing to the line or the area, and is left out; the column's first and last
// pixels and those the outline turns back at are kept, so the picture is the very same. The
// drawing context is then given a few points a column rather than every point of a profile of
// tens of thousands. A pixel equal to the one before is left out too.
template <typename Take>
class CColumnCollapser
{
public:
    explicit CColumnCollapser(Take& take) : m_Take(take) {}
    void Add(POINT pixel, bool flag)
    {
        if (m_Held && pixel.x == m_Last.x && flag == m_Flag)
        {
            if (pixel.y == m_Last.y)
                return;
            const int direction = pixel.y > m_Last.y ? 1 : -1;
            // Going on the same way: the pixel held is passed through and not needed.
            if (direction != m_Direction)
            {
                m_Take(m_Last, m_Flag);
                m_Direction = direction;
            }
            m_Last = pixel;
            return;
        }
        Flush();
        m_Last = pixel;
        m_Flag = flag;
        m_Direction = 0;
        m_Held = true;
    }
    void Flush()
    {
        if (m_Held)
            m_Take(m_Last, m_Flag);
        m_Held = false;
    }

private:
    Take& m_Take;
    POINT m_Last{};
    bool m_Flag = false;
    bool m_Held = false;
    int m_Direction = 0; // of the run the held pixel ends: 1 down, -1 up, 0 none yet
};

// The stretch of metres around a point that a conversion to pixels (any function that never
// decreases as the metres grow, at the scale given) puts on the same pixel. A point of a dense
// profile that falls on the pixel of the one handed on before it, with the same flag, adds
// nothing; telling so by two comparisons each way costs less than converting it.
class CPixelSpan
{
public:
    bool Holds(double metres) const { return metres >= m_Low && metres <= m_High; }
    // The span cut off above `most` (a limit that is no number cuts nothing).
    CPixelSpan UpTo(double most) const
    {
        CPixelSpan span = *this;
        if (most < span.m_High)
            span.m_High = most;
        return span;
    }

    // The span of `pixel`, the one the conversion gives `metres` at `scale`. Each edge is where
    // the pixel's bounds fall back in metres, pulled in by a few parts in 10^12 so that the
    // division's rounding cannot carry it over, and kept only when the conversion gives the
    // pixel there too: with a conversion that never decreases, every value between two such
    // edges is on the pixel.
    template <typename ToPixels>
    static CPixelSpan Around(double metres, int pixel, double scale, ToPixels toPixels)
    {
        CPixelSpan span;
        span.m_Low = span.m_High = metres;
        if (!(scale > 0.0) || !(metres == metres))
            return span;
        const auto edge = [&](double guess) {
            const double inward = guess + (guess < metres ? 4e-12 : -4e-12) * std::fabs(guess);
            return inward == inward && toPixels(inward, scale) == pixel ? inward : metres;
        };
        // A guess: the edges are checked, so the reciprocal's rounding does no harm.
        const double p = pixel, perPixel = 1.0 / scale;
        span.m_High = std::max(metres, edge((pixel >= 0 ? p + 1.0 : p) * perPixel));
        span.m_Low = std::min(metres, edge((pixel > 0 ? p : p - 1.0) * perPixel));
        return span;
    }

private:
    // Empty until set: holds nothing.
    double m_Low = 1.0, m_High = 0.0;
};
