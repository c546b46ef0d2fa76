#include "acoustic/panes/UsblCalibrationResultPane.h"

#include "acoustic/AcousticResources.h"
#include "calibration/UsblCalibration.h"
#include "outside/panes/PropertyGridInteger.h"
#include "outside/panes/PropertyGridItems.h"

#include <algorithm>
#include <iterator>

IMPLEMENT_DYNAMIC(CUsblCalibrationResultPane, CUsblCalibrationGridPane)

namespace
{
const char kUsblResultAngleFormat[] = "%+6.2lf\xB0"; // degrees, with the degree sign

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
}
