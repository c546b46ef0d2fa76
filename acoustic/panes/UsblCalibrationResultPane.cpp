#include "acoustic/panes/UsblCalibrationResultPane.h"

#include "acoustic/AcousticResources.h"
#include "outside/panes/NotedFigure.h"
#include "calibration/UsblCalibration.h"
#include "outside/panes/PropertyGridInteger.h"
#include "outside/panes/PropertyGridItems.h"

#include <algorithm>
#include <iterator>

IMPLEMENT_DYNAMIC(CUsblCalibrationResultPane, CUsblCalibrationGridPane)

namespace
{
const char kUsblResultAngleFormat[] = "%+6.2lf\xB0"; // degrees, with the degree sign

// A result the calibration can decline to give: then it shows why in place of a figure, lest a
// neutral 0 or 1 be read as one it computed.
using CUsblResultFigure = CNotedFigure<CMFCPropertyGridDouble>;

// What the range and scale items show in place of their figures, and the longer why of the
// description area; both null while the figures stand.
void UsblRangeFitNote(const CUsblCalibration& u, const char** note, const char** why)
{
    switch (u.m_RangeFit)
    {
    case USBL_RANGE_FIT_RANGES_ALIKE:
        *note = "None: ranges alike";
        *why = "The ranges spread by less than 1 % of their mean: a range error cannot be told from a "
               "scale. Observe the transponder from several distances.";
        return;
    case USBL_RANGE_FIT_NOT_RISING:
        *note = "None: fit not rising";
        *why = "The USBL's ranges do not grow with the true ones: no range error or scale fits them.";
        return;
    default:
        *note = *why = nullptr;
    }
}

int UsedUsblRecords(const CUsblCalibration& usbl)
{
    int used = 0;
    for (INT_PTR i = 0; i < usbl.GetSize(); ++i)
        used += usbl[i].Used != 0;
    return used;
}

// The results in the grid's order.
void UsblResultValues(const CUsblCalibration& u, double values[CUsblCalibrationResultPane::USBL_RESULT_ITEMS])
{
    const UsblCorrectionsDef& c = u.m_ComputedCorrections;
    const double all[CUsblCalibrationResultPane::USBL_RESULT_ITEMS] = {
        u.m_SolvedEasting, u.m_SolvedNorthing, u.m_SolvedDepth, static_cast<double>(UsedUsblRecords(u)),
        static_cast<double>(u.GetSize()), c.Heading, c.Pitch, c.Roll, c.RangeError, c.Scale};
    std::copy(std::begin(all), std::end(all), values);
}
} // namespace

BOOL CUsblCalibrationResultPane::Create(CWnd* pFrame)
{
    return CreatePane(pFrame, "Usbl Calibration Results", ID_ACOUSTIC_USBL_RESULTS);
}

void CUsblCalibrationResultPane::InitPropList()
{
    std::fill(std::begin(m_pResults), std::end(m_pResults), nullptr);
    if (!BeginGrid() || m_pUsbl == nullptr)
        return;
    struct Item
    {
        const char* name;
        const char* format; // null: a whole number
        const char* description;
    };
    static const Item kItems[USBL_RESULT_ITEMS] = {
        {"Easting", "%12.2lfE", nullptr},
        {"Northing", "%12.2lfN", nullptr},
        {"Depth", "%9.2lf", nullptr},
        {"Used", nullptr, nullptr},
        {"Total", nullptr, nullptr},
        {"Alignment", kUsblResultAngleFormat, "Alignment Correction"},
        {"Pitch", kUsblResultAngleFormat, "Pitch Correction"},
        {"Roll", kUsblResultAngleFormat, "Roll Correction"},
        {"Range", "%+6.2lf", "Range Correction"},
        {"Scale", "%12.8lf", "Scale Correction"},
    };
    // Groups by their first item.
    static const struct
    {
        int first, count;
        const char* name;
    } kGroups[] = {{0, 3, "Computed Transponder Position"}, {3, 2, "Observations"}, {5, 5, "Computed Corrections"}};
    // Built with the values of now, so that only what a later calibration changes shows as
    // changed.
    double values[USBL_RESULT_ITEMS];
    UsblResultValues(*m_pUsbl, values);
    for (const auto& g : kGroups)
    {
        auto* group = new CMFCPropertyGridProperty(g.name);
        for (int i = g.first; i < g.first + g.count; ++i)
        {
            const Item& it = kItems[i];
            if (it.format != nullptr)
                m_pResults[i] = new CUsblResultFigure(it.name, values[i], it.format, it.description);
            else if (it.format != nullptr)
                m_pResults[i] = new CMFCPropertyGridDouble(it.name, values[i], it.format, it.description);
            else
                m_pResults[i] = new CMFCPropertyGridInteger(it.name, static_cast<int>(values[i]), it.description);
            // What is shown is what the calibration computed: a figure typed over here would
            // be copied into the USBL system as if it had been.
            m_pResults[i]->AllowEdit(FALSE);
            group->AddSubItem(m_pResults[i]);
        }
        group->Expand(TRUE);
        m_wndPropList.AddProperty(group);
    }
    ShowRangeFitNote();
}

void CUsblCalibrationResultPane::ShowRangeFitNote()
{
    const char *note = nullptr, *why = nullptr;
    UsblRangeFitNote(*m_pUsbl, &note, &why);
    // A figure computed from a setting the settings file lost would be one of the defaults,
    // not the user's: every figure says so in its place until the settings are saved whole.
    const CStringArray& unset = m_pUsbl->GetUnsetSettings();
    CString unsetWhy;
    for (INT_PTR i = 0; i < unset.GetSize(); ++i)
        unsetWhy += (i > 0 ? ", " : "") + unset[i];
    if (!unsetWhy.IsEmpty())
        unsetWhy = "Not computed from settings the user set: " + CUsblCalibration::GetSettingsPathName() +
                   " could not give " + unsetWhy + ". Set them in the parameters.";
    // A calibration that found no solution holds the trial position and no corrections: no
    // figure of it is a result. Readings too few, or too much alike, to fix what was asked for
    // say so in its place, as a figure they do not fix would be read for one they do.
    const CUsblCalibration::NO_SOLUTION reason = m_pUsbl->m_NoSolution;
    const bool unsolved = m_pUsbl->m_SolutionState == 0 && reason != CUsblCalibration::USBL_SOLVED;
    const CString unsolvedWhy = unsolved ? m_pUsbl->NoSolutionReason() : CString();
    const char* unsolvedNote =
        reason == CUsblCalibration::USBL_TOO_FEW_FOR_CORRECTIONS ? "Too few readings" : "No solution";
    // A solution whose readings fix some of its figures only: the others are no results.
    static const unsigned kFigureOf[USBL_RESULT_ITEMS] = {
        CUsblCalibration::USBL_FIGURE_EASTING,   CUsblCalibration::USBL_FIGURE_NORTHING,
        CUsblCalibration::USBL_FIGURE_DEPTH,     0u,
        0u,                                      CUsblCalibration::USBL_FIGURE_ALIGNMENT,
        CUsblCalibration::USBL_FIGURE_PITCH,     CUsblCalibration::USBL_FIGURE_ROLL,
        CUsblCalibration::USBL_FIGURE_RANGE_ERROR, CUsblCalibration::USBL_FIGURE_SCALE};
    const unsigned notFixed = m_pUsbl->m_SolutionState != 0 ? m_pUsbl->m_NotFixed : 0u;
    const CString notFixedWhy = notFixed != 0 ? m_pUsbl->NotFixedReason() : CString();
    for (int i = 0; i < USBL_RESULT_ITEMS; ++i)
        if (auto* figure = dynamic_cast<CUsblResultFigure*>(m_pResults[i]))
        {
            // Settings the file lost come first: a solve from their defaults may fail for them.
            if (!unsetWhy.IsEmpty())
                figure->SetNote("Not set", unsetWhy);
            else if (unsolved)
                figure->SetNote(unsolvedNote, unsolvedWhy);
            else if ((notFixed & kFigureOf[i]) != 0)
                figure->SetNote("Not fixed", notFixedWhy);
            else if (i == USBL_RESULT_RANGE || i == USBL_RESULT_SCALE)
                figure->SetNote(note, why);
            else
                figure->SetNote(nullptr, nullptr);
        }
}

void CUsblCalibrationResultPane::UpdateResults()
{
    if (m_pUsbl == nullptr || m_pResults[0] == nullptr)
        return;
    double values[USBL_RESULT_ITEMS];
    UsblResultValues(*m_pUsbl, values);
    for (int i = 0; i < USBL_RESULT_ITEMS; ++i)
    {
        if (auto* number = dynamic_cast<CMFCPropertyGridDouble*>(m_pResults[i]))
            number->SetValue(values[i]);
        else if (auto* count = dynamic_cast<CMFCPropertyGridInteger*>(m_pResults[i]))
            count->SetInteger(static_cast<int>(values[i]));
    }
    ShowRangeFitNote();
}
