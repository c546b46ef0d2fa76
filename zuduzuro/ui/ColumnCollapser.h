// Thinning of a side-view outline to what its drawing needs, pixel column by pixel column.
#pragma once

#include "platform/core/WinTypes.h"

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
