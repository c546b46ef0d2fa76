/*
 * Keeps the host's AIS targets and draws them. Each target is a heap copy owned through m_Targets,
 * kept in insertion order. m_ByKey maps a key to its target, and m_KeyById maps an MMSI to the key
 * of the first target added with it. AddTarget, RemoveTarget and RemoveTargetsWhere keep all three
 * in step. DrawTarget reads the category that ClassifyTarget sets, builds the outline with
 * BuildTargetShape and fills it. It then adds the cross and heading line and places the label box
 * clear of keepClear, using GDI objects made once in the constructor.
 */
#include "chart/objects/Ais.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace
{
constexpr double kDegree = M_PI / 180.0;
} // namespace

CAis::CAis()
{
    // The host sets its own colours; these make a store drawable as it stands.
    const COLORREF fills[AIS_CATEGORIES] = {0x808080, 0x00FF00, 0xFFFF00, 0x0000FF, 0x00FFFF,
                                            0xFF8000, 0x0080FF, 0xFF00FF, 0x4040FF, 0xFFFFFF};
    // One brush per AIS_CATEGORY value, in enum order, because SelectCategoryBrush indexes this
    // array by the category directly.
    for (int i = 0; i < AIS_CATEGORIES; ++i)
        m_CategoryBrushes[i].CreateSolidBrush(fills[i]);
    m_LabelBrush.CreateSolidBrush(0xE7FFFF);
    m_LabelFrameBrush.CreateSolidBrush(COLORREF(0x000000));
    m_LabelFont.CreatePointFont(80, "Tahoma");
    m_HeadingPen.CreatePen(PS_SOLID, 1, 0xFFFFFF);
    m_CrossPens[0].CreatePen(PS_SOLID, 1, COLORREF(0x000000));
    m_CrossPens[1].CreatePen(PS_SOLID, 1, 0xFFFFFF);
    m_HistoryBrush.CreateSolidBrush(0xC0C0C0);
}

CAis::~CAis()
{
    // m_Targets holds the only owning pointers, while the maps borrow them, so each target is
    // freed once here.
    for (INT_PTR i = 0; i < m_Targets.GetSize(); ++i)
        delete m_Targets.GetAt(i);
}

uint32_t CAis::AddTarget(const AisTargetDef& target)
{
    // The unique_ptr frees the copy if Add or either emplace throws, until release hands ownership
    // to m_Targets.
    auto copy = std::make_unique<AisTargetDef>(target);
    copy->Key = m_NextKey++;
    const std::string id(copy->id.GetString());
    m_Targets.Add(copy.get());
    try
    {
        // emplace leaves an existing entry alone, so an MMSI keeps the key of the first target
        // added with it.
        m_ByKey.emplace(copy->Key, copy.get());
        // A second target of an MMSI already held is found by its key only.
        if (!id.empty())
            m_KeyById.emplace(id, copy->Key);
    }
    catch (...)
    {
        // Erasing a key that was never inserted does nothing, and the appended pointer is the last
        // element, so the store is as it was when the exception goes on.
        m_ByKey.erase(copy->Key);
        m_Targets.RemoveAt(m_Targets.GetSize() - 1);
        throw;
    }
    return copy.release()->Key;
}

AisTargetDef* CAis::FindTarget(uint32_t key) const
{
    const auto found = m_ByKey.find(key);
    return found != m_ByKey.end() ? found->second : nullptr;
}

AisTargetDef* CAis::FindTargetById(const CString& id) const
{
    const auto found = m_KeyById.find(std::string(id.GetString()));
    if (found == m_KeyById.end())
        return nullptr;
    // Going through m_ByKey returns only a target the store still holds.
    AisTargetDef* target = FindTarget(found->second);
    // The id is a public member: a target renamed since it was added is not that MMSI any more.
    return target != nullptr && target->id == id ? target : nullptr;
}

bool CAis::RemoveTarget(uint32_t key)
{
    AisTargetDef* target = FindTarget(key);
    if (target == nullptr)
        return false;
    // Linear search, so the other pointers keep their order.
    for (INT_PTR i = 0; i < m_Targets.GetSize(); ++i)
    {
        if (m_Targets.GetAt(i) != target)
            continue;
        m_Targets.RemoveAt(i);
        break;
    }
    // The key check stops a second target of the same MMSI, which never got an entry, from erasing
    // the first's entry.
    const auto byId = m_KeyById.find(std::string(target->id.GetString()));
    if (byId != m_KeyById.end() && byId->second == key)
        m_KeyById.erase(byId);
    m_ByKey.erase(key);
    delete target;
    return true;
}

INT_PTR CAis::RemoveTargetsHeardBefore(double time)
{
    return RemoveTargetsWhere([time](const AisTargetDef& target, INT_PTR) { return target.heardTime < time; });
}

INT_PTR CAis::RemoveOldestHeard(INT_PTR count)
{
    const INT_PTR size = m_Targets.GetSize();
    // count ≤ 0 removes nothing, and count ≥ size removes everything without building the pairs.
    if (count <= 0)
        return 0;
    if (count >= size)
        return RemoveTargetsWhere([](const AisTargetDef&, INT_PTR) { return true; });
    // Ordered by when each was heard, the store's order breaking ties: the count-th is the
    // first kept, found without sorting the whole store.
    std::vector<std::pair<double, INT_PTR>> heard(static_cast<size_t>(size));
    // Pairs compare by time, then by index, so all are distinct and exactly `count` fall below the
    // count-th. Example: times {5,3,5,1} and count 2 give sorted pairs (1,3),(3,1),(5,0),(5,2).
    // firstKept is (5,0), so targets 3 and 1 go.
    for (INT_PTR i = 0; i < size; ++i)
        heard[static_cast<size_t>(i)] = {m_Targets.GetAt(i)->heardTime, i};
    std::nth_element(heard.begin(), heard.begin() + count, heard.end());
    const std::pair<double, INT_PTR> firstKept = heard[static_cast<size_t>(count)];
    // The index RemoveTargetsWhere passes is the position before the pass, the same one stored in
    // `heard`.
    return RemoveTargetsWhere([firstKept](const AisTargetDef& target, INT_PTR index) {
        return std::make_pair(target.heardTime, index) < firstKept;
    });
}

template <class Goes> INT_PTR CAis::RemoveTargetsWhere(Goes goes)
{
    // In-place compaction: kept ≤ i, so SetAt only overwrites slots already read, and survivors
    // keep their order.
    INT_PTR kept = 0;
    const INT_PTR count = m_Targets.GetSize();
    for (INT_PTR i = 0; i < count; ++i)
    {
        AisTargetDef* target = m_Targets.GetAt(i);
        if (!goes(*target, i))
        {
            m_Targets.SetAt(kept++, target);
            continue;
        }
        const auto byId = m_KeyById.find(std::string(target->id.GetString()));
        if (byId != m_KeyById.end() && byId->second == target->Key)
            m_KeyById.erase(byId);
        m_ByKey.erase(target->Key);
        delete target;
    }
    // The truncated tail holds only pointers already moved down or freed.
    m_Targets.SetSize(kept);
    return count - kept;
}

void CAis::ClassifyTarget(AisTargetDef& target)
{
    // Reset first, so an unknown letter gives category 0 and leaves typeText unchanged.
    target.category = AIS_UNKNOWN;
    switch (target.classLetter)
    {
    case 'A':
    case 'B':
        target.typeText = target.classLetter == 'A' ? "A" : "B";
        target.category = target.classLetter == 'A' ? AIS_CLASS_A : AIS_CLASS_B;
        // Checks run in order, so flagged beats stopped. With speed 0.3, lowSpeedMode 1 is stopped
        // but lowSpeedMode 0 is not. Any other lowSpeedMode value is never stopped or anchored.
        if (target.flagged)
            target.category = AIS_FLAGGED;
        else if ((target.lowSpeedMode == 1 && target.speed < 0.5) || (target.lowSpeedMode == 0 && target.speed < 0.2))
            target.category = AIS_STOPPED;
        else if (target.anchoredFlag == 1 && target.lowSpeedMode == 0)
            target.category = AIS_ANCHORED;
        else if (target.mooredFlag == 1)
            target.category = AIS_MOORED;
        break;
    case 'N':
        target.typeText = "AtoN";
        target.category = AIS_ATON;
        break;
    case 'S':
        target.typeText = "SAR";
        target.category = AIS_SAR;
        break;
    case 'X':
        target.typeText = "Base";
        target.category = AIS_BASE_STATION;
        break;
    default: break;
    }
}

CBrush* CAis::SelectCategoryBrush(CDC* dc, const AisTargetDef& target)
{
    // category is a public int, so it is range-checked before indexing the brush array.
    if (dc == nullptr || target.category < 0 || target.category >= AIS_CATEGORIES)
        return nullptr;
    return dc->SelectObject(&m_CategoryBrushes[target.category]);
}

bool CAis::BuildTargetShape(const AisTargetDef& target, int x, int y, POINT* points, int* count,
                            double pixelsPerMetre) const
{
    if (target.E == DBL_MAX || target.N == DBL_MAX)
        return false;
    double sine = 0.0, cosine = 1.0, orientation = 0.0;
    // -1 means none. Heading wins over course, and the target's cached sine and cosine are used.
    if (target.heading != -1.0)
        orientation = target.heading, sine = target.sinHeading, cosine = target.cosHeading;
    else if (target.course != -1.0)
        orientation = target.course, sine = target.sinCourse, cosine = target.cosCourse;
    else
        return false;

    // Offsets: x to starboard, y forward, whole pixels.
    POINT shape[18];
    int n = 0;
    // Truncates toward zero. Example: toBow 100 at 0.05 pixels per metre gives 5.
    const int l = static_cast<int>(target.toBow * pixelsPerMetre);
    const int h = static_cast<int>(target.toStern * pixelsPerMetre);
    const int g = static_cast<int>(target.toPort * pixelsPerMetre);
    const int f = static_cast<int>(target.toStarboard * pixelsPerMetre);
    // Example: 150/50/15/15 m at 0.1 gives l=15, h=5, g=1, f=1. The width 2 is not above 5, so the
    // triangle is used.
    if (scaledOutlines && l + h > 9 && g + f > 5)
    {
        // o is half the beam, so the bow taper is as long as half the beam. r, a sixth of the
        // beam, is the radius of the stern corners.
        const int o = (g + f) / 2;
        const int r = (g + f) / 6;
        auto add = [&](int px, int py) { shape[n++] = POINT{px, py}; };
        add(o - g, l);
        add(f, l - o);
        add(f, r - h);
        // Quarter arc about (f−r, r−h). Its 90° and 180° ends would coincide with the points on
        // either side, so only 105..165 are added, giving 18 points in all.
        for (int a : {105, 120, 135, 150, 165})
            add(f + static_cast<int>(std::sin(a * kDegree) * r) - r, r + static_cast<int>(std::cos(a * kDegree) * r) - h);
        add(f - r, -h);
        add(r - g, -h);
        for (int a : {165, 150, 135, 120, 105})
            add(r - static_cast<int>(std::sin(a * kDegree) * r) - g, r + static_cast<int>(std::cos(a * kDegree) * r) - h);
        add(-g, r - h);
        add(-g, l - o);
        add(o - g, l);
    }
    else
    {
        // Tip `a` pixels forward, base `a` aft with half-width `b`. The fourth point repeats the
        // tip to close the outline.
        const int a = largeSymbols ? 18 : 9, b = largeSymbols ? 10 : 5;
        shape[0] = POINT{0, a};
        shape[1] = POINT{b, -a};
        shape[2] = POINT{-b, -a};
        shape[3] = POINT{0, a};
        n = 4;
    }
    for (int i = 0; i < n; ++i)
    {
        const double px = shape[i].x, py = shape[i].y;
        // Clockwise turn with y forward: a heading of π/2 takes the tip (0,a) to (x+a, y), due
        // east. Screen y grows downward, hence the subtraction. Exactly 0 uses the offsets as they
        // are.
        points[i] = orientation == 0.0
                        ? POINT{x + shape[i].x, y - shape[i].y}
                        : POINT{x + static_cast<int>(py * sine + px * cosine), y - static_cast<int>(py * cosine - px * sine)};
    }
    *count = n;
    return true;
}

void CAis::DrawCross(CDC* dc, int x, int y, double cosine, CPen* pen, double sine)
{
    CPen* old = dc->SelectObject(pen);
    // First stroke along the orientation, second across it, each ±5 pixels.
    dc->MoveTo(x - static_cast<int>(5 * sine), y + static_cast<int>(5 * cosine));
    dc->LineTo(x + static_cast<int>(5 * sine), y - static_cast<int>(5 * cosine));
    dc->MoveTo(x - static_cast<int>(5 * cosine), y - static_cast<int>(5 * sine));
    dc->LineTo(x + static_cast<int>(5 * cosine), y + static_cast<int>(5 * sine));
    dc->SelectObject(old);
}

void CAis::DrawHeadingLine(CDC* dc, int x, int y, const AisTargetDef& target)
{
    if (!showHeadingLine || target.heading == -1.0)
        return;
    CPen* old = dc->SelectObject(&m_HeadingPen);
    const int ex = x + static_cast<int>(18 * target.sinHeading);
    const int ey = y - static_cast<int>(18 * target.cosHeading);
    dc->MoveTo(x, y);
    dc->LineTo(ex, ey);
    if (showTurnIndicator && target.rateOfTurn != 0.0)
    {
        // Stroke at the line's end, a right angle to starboard for a positive rate of turn and to
        // port for a negative one.
        const double side = target.heading + (target.rateOfTurn < 0.0 ? -M_PI / 2.0 : M_PI / 2.0);
        dc->MoveTo(ex, ey);
        dc->LineTo(ex + static_cast<int>(5 * std::sin(side)), ey - static_cast<int>(5 * std::cos(side)));
    }
    dc->SelectObject(old);
}

CString CAis::LabelText(const AisTargetDef& target) const
{
    CStringArray lines;
    if (labelName)
    {
        CString text;
        // The format's "\n" makes a base station's name two lines.
        if (target.classLetter == 'X')
            text.Format("Base Station\n%s", (LPCSTR)target.id);
        else
            text = target.name == "n/a" ? target.id : target.name;
        lines.Add(text);
    }
    if (labelLine2)
        lines.Add(target.line2[0] + "  " + target.line2[1]);
    if (labelLine3 && target.line3[0].Left(3) != "n/a" && target.line3[1].Left(3) != "n/a")
        lines.Add(target.line3[0] + "  " + target.line3[1]);
    if (labelLine4 && target.line4Text.Left(3) != "n/a")
        lines.Add(target.line4Text);
    CString text;
    for (INT_PTR i = 0; i < lines.GetSize(); ++i)
        text += (i ? "\n" : "") + lines[i];
    return text;
}

void CAis::DrawTarget(CDC* dc, int x, int y, AisTargetDef& target, double pixelsPerMetre)
{
    POINT points[18];
    int count = 0;
    if (BuildTargetShape(target, x, y, points, &count, pixelsPerMetre))
    {
        // Fill mode and brush are restored afterwards, leaving dc as it came.
        const int oldMode = dc->SetPolyFillMode(WINDING);
        CBrush* oldBrush = SelectCategoryBrush(dc, target);
        dc->Polygon(points, count);
        if (oldBrush)
            dc->SelectObject(oldBrush);
        dc->SetPolyFillMode(oldMode);
        // Only the 18-point hull has count ≥ 5. Class A gets pen 0 (black), others pen 1 (white).
        if (count >= 5)
        {
            const bool byHeading = target.heading != -1.0;
            DrawCross(dc, x, y, byHeading ? target.cosHeading : target.cosCourse,
                      &m_CrossPens[target.category == AIS_CLASS_A ? 0 : 1],
                      byHeading ? target.sinHeading : target.sinCourse);
        }
        DrawHeadingLine(dc, x, y, target);
    }
    else
    {
        CBrush* oldBrush = SelectCategoryBrush(dc, target);
        dc->Ellipse(x - 5, y - 5, x + 5, y + 5);
        if (oldBrush)
            dc->SelectObject(oldBrush);
    }

    const CString text = LabelText(target);
    if (!(labelName || labelLine2 || labelLine3 || labelLine4) || text.IsEmpty())
        return;
    CFont* oldFont = dc->SelectObject(&m_LabelFont);
    CRect measure(0, 0, 0, 0);
    // DT_CALCRECT only measures the text into `measure`; nothing is drawn.
    dc->DrawText(text, -1, &measure, DT_CALCRECT | DT_CENTER);
    const int w = measure.Width(), h = measure.Height();
    const int below = largeSymbols ? 18 : 9;
    const int top = y + below;
    // Example: w=41 gives left x−24 and right x+20; the top sits one pixel below `below`.
    CRect box(x - w / 2 - 4, top + 1, x + (w - w / 2) - 1, top + h - 1);
    // Under the symbol, or above it, or beside the kept-clear part on its left, whichever first
    // leaves that part clear; under the symbol when none does.
    if (!keepClear.IsRectEmpty())
    {
        const auto clear = [this](const CRect& r) {
            // With the box's frame, a pixel round it.
            return r.right + 1 <= keepClear.left || keepClear.right <= r.left - 1 || r.bottom + 1 <= keepClear.top ||
                   keepClear.bottom <= r.top - 1;
        };
        CRect above = box;
        // Mirrored about y: the bottom becomes y − below − 1.
        above.OffsetRect(0, -(2 * below + h));
        CRect left = box;
        // Right edge two pixels left of keepClear, leaving room for the frame pixel.
        left.OffsetRect(keepClear.left - 2 - left.right, 0);
        if (!clear(box))
        {
            if (clear(above))
                box = above;
            else if (clear(left))
                box = left;
        }
    }
    dc->FillRect(&box, &m_LabelBrush);
    CRect frame = box;
    // The frame is one pixel outside the fill, which is why `clear` tests with a pixel's margin.
    frame.InflateRect(1, 1);
    dc->FrameRect(&frame, &m_LabelFrameBrush);
    const COLORREF oldColour = dc->SetTextColor(m_LabelColour);
    const int oldBk = dc->SetBkMode(TRANSPARENT);
    dc->DrawText(text, -1, &box, DT_CENTER | DT_VCENTER);
    dc->SetBkMode(oldBk);
    dc->SetTextColor(oldColour);
    dc->SelectObject(oldFont);
}
