#include "zuduzuro/CableShape.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

int CCableShape::AddSection(double coverFrom, double coverTo)
{
    SectionDef section;
    section.CoverFrom = coverFrom;
    section.CoverTo = std::max(coverFrom, coverTo);
    m_Sections.push_back(section);
    return static_cast<int>(m_Sections.size()) - 1;
}

void CCableShape::AddSolution(const cablechain::ChainSolutionDef& solution, double range, double base)
{
    if (m_Sections.empty())
        AddSection(range, range + solution.Span);
    std::vector<PartDef>& parts = m_Sections.back().Parts;
    // Cable the solve laid on the seabed lies on the seabed drawn.
    for (const cablechain::StretchDef& stretch : solution.Stretch)
        parts.push_back(PartDef{range, base, stretch, stretch.nKind == cablechain::STRETCH_LEVEL});
}

void CCableShape::AddLine(double fromRange, double fromDepth, double toRange, double toDepth)
{
    if (m_Sections.empty())
        AddSection(fromRange, toRange);
    cablechain::StretchDef line;
    line.nKind = cablechain::STRETCH_LINE;
    line.From = fromRange;
    line.To = toRange;
    // Heights over a base at depth 0 are the depths with their sign turned.
    line.Height = -fromDepth;
    line.ToHeight = -toDepth;
    m_Sections.back().Parts.push_back(PartDef{0.0, 0.0, line, false});
}

void CCableShape::SetBend(double perIndex, const std::vector<double>& pointRanges)
{
    if (m_Sections.empty())
        return;
    m_Sections.back().BendPerIndex = perIndex;
    m_Sections.back().BendRanges = pointRanges;
}

double CCableShape::Bend(const SectionDef& section, double range) const
{
    const std::vector<double>& r = section.BendRanges;
    if (section.BendPerIndex == 0.0 || r.empty())
        return 0.0;
    if (range <= r.front())
        return 0.0;
    if (range >= r.back())
        return section.BendPerIndex * static_cast<double>(r.size() - 1);
    const auto above = std::upper_bound(r.begin(), r.end(), range);
    const size_t k = static_cast<size_t>(above - r.begin()) - 1;
    const double gap = r[k + 1] - r[k];
    const double fraction = gap > 0.0 ? (range - r[k]) / gap : 0.0;
    return section.BendPerIndex * (static_cast<double>(k) + fraction);
}

double CCableShape::SectionDepthAt(int index, double range) const
{
    if (index < 0 || index >= static_cast<int>(m_Sections.size()))
        return 0.0;
    const SectionDef& section = m_Sections[static_cast<size_t>(index)];
    if (section.Parts.empty())
        return 0.0;
    // The first part reaching the range (the parts stand in order along the section; a cable
    // drawn over a fine terrain has thousands, read at every one of its points), else the last.
    const auto reaching = std::partition_point(section.Parts.begin(), section.Parts.end() - 1, [range](const PartDef& p) {
        return range > p.Offset + p.Stretch.To;
    });
    const PartDef& part = *reaching;
    if (part.bOnSeabed)
        return DBL_MAX;
    const double depth = part.Base - part.Stretch.HeightAt(range - part.Offset) + Bend(section, range);
    return std::isfinite(depth) ? depth : 0.0;
}

std::vector<double> CCableShape::SectionBridgeEnds(int index) const
{
    std::vector<double> ends;
    if (index < 0 || index >= static_cast<int>(m_Sections.size()))
        return ends;
    const std::vector<PartDef>& parts = m_Sections[static_cast<size_t>(index)].Parts;
    const auto take = [&ends](double range) {
        if (std::isfinite(range) && (ends.empty() || range > ends.back()))
            ends.push_back(range);
    };
    // A bridge: the hanging stretches between two lying on the seabed.
    size_t lying = parts.size();
    for (size_t i = 0; i < parts.size(); ++i)
    {
        if (!parts[i].bOnSeabed)
            continue;
        if (lying < parts.size() && i > lying + 1)
        {
            take(parts[lying].Offset + parts[lying].Stretch.To);
            for (size_t j = lying + 1; j < i; ++j)
                take(parts[j].Offset + parts[j].Stretch.To);
        }
        lying = i;
    }
    return ends;
}

double CCableShape::DepthAt(double range) const
{
    if (m_Sections.empty())
        return 0.0;
    int chosen = static_cast<int>(m_Sections.size()) - 1;
    for (int i = 0; i < static_cast<int>(m_Sections.size()); ++i)
    {
        if (range <= m_Sections[static_cast<size_t>(i)].CoverTo)
        {
            chosen = i;
            break;
        }
    }
    return SectionDepthAt(chosen, range);
}

namespace
{
// The arc of a stretch from its own distance u0 to u1 (u0 <= u1), where it hangs.
double HangingArc(const cablechain::StretchDef& stretch, double u0, double u1)
{
    if (stretch.nKind == cablechain::STRETCH_LINE)
        return std::hypot(u1 - u0, stretch.HeightAt(u1) - stretch.HeightAt(u0));
    if (!(stretch.A > 0.0))
        return u1 - u0;
    // Along a catenary of parameter A the arc between two points is A times the rise of its
    // slope: s = A (m(u1) - m(u0)), m(u) = sqrt(1 + m0^2) sinh d + m0 cosh d, d = (u - From) / A.
    const double m0 = stretch.Slope, root = std::sqrt(1.0 + m0 * m0), a = stretch.A;
    const auto rise = [&](double u) {
        // The slope's rise from the stretch's start, kept precise for small d.
        const double d = std::max(-300.0, std::min(300.0, (u - stretch.From) / a));
        const double half = std::sinh(d / 2.0);
        return root * std::sinh(d) + m0 * 2.0 * half * half;
    };
    return a * (rise(u1) - rise(u0));
}
} // namespace

double CCableShape::Length(double from, double to, const LengthBetween& seabed, const LengthBetween& uncovered) const
{
    double length = 0.0;
    double counted = from;
    for (const SectionDef& section : m_Sections)
        for (const PartDef& part : section.Parts)
        {
            const double start = std::max(counted, part.Offset + part.Stretch.From);
            const double end = std::min(to, part.Offset + part.Stretch.To);
            if (!(end > start))
                continue;
            if (start > counted)
                length += uncovered(counted, start);
            if (part.bOnSeabed || part.Stretch.nKind == cablechain::STRETCH_LEVEL)
                length += seabed(start, end);
            else
                length += HangingArc(part.Stretch, start - part.Offset, end - part.Offset);
            counted = end;
        }
    if (to > counted)
        length += uncovered(counted, to);
    return std::isfinite(length) ? length : 0.0;
}
