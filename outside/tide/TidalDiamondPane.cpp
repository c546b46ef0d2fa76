/*
 * A dockable list of one tidal diamond's rows, with a chooser above it. Refresh rebuilds the
 * chooser from the diamond array with one item per array entry, so chooser and array indexes
 * agree, and then selects the first diamond. SetDiamond and chooser changes set m_nDiamond and
 * call Fill, which rewrites the caption and the rows.
 */
#include "outside/tide/TidalDiamondPane.h"

#include "outside/tide/TideText.h"

BOOL CTidalDiamondPane::Create(CWnd* pOwner, int nID, CTidalDiamond* pDiamonds)
{
    m_pDiamonds = pDiamonds;
    if (!CreateListPane(pOwner, nID, "Tidal Diamonds", {"Hours", "Direction", "Spring", "Neap"}, true, true))
        return FALSE;
    Refresh();
    return TRUE;
}

void CTidalDiamondPane::Refresh()
{
    m_Chooser.ResetContent();
    if (m_pDiamonds != nullptr)
        for (INT_PTR i = 0; i < m_pDiamonds->GetSize(); ++i)
        {
            const TidalDiamondDef* diamond = m_pDiamonds->GetAt(i);
            CString text;
            // A null entry keeps an empty item so that later indexes stay aligned.
            if (diamond != nullptr)
                text.Format("%s (%s)", diamond->strName.GetString(), diamond->strReference.GetString());
            m_Chooser.AddString(text);
        }
    SetDiamond(0);
}

void CTidalDiamondPane::SetDiamond(int index)
{
    m_nDiamond = index;
    // The chooser is touched only once its window exists; m_nDiamond and the table are updated
    // either way.
    if (m_Chooser.GetSafeHwnd() != nullptr)
        m_Chooser.SetCurSel(index);
    Fill();
}

void CTidalDiamondPane::OnChooserChanged()
{
    m_nDiamond = m_Chooser.GetCurSel();
    Fill();
}

void CTidalDiamondPane::Fill()
{
    ClearRows();
    if (m_pDiamonds == nullptr || m_nDiamond < 0 || m_nDiamond >= m_pDiamonds->GetSize() ||
        m_pDiamonds->GetAt(m_nDiamond) == nullptr)
    {
        SetCaption(CString());
        return;
    }
    const TidalDiamondDef& diamond = *m_pDiamonds->GetAt(m_nDiamond);
    CString reference;
    if (diamond.strReference.IsEmpty())
        reference = "no reference port";
    else if (diamond.pPort == nullptr)
    {
        // A year without standard ports leaves every diamond unlinked, however it is tied: the
        // year lacks the data, not the diamond its link.
        bool anyLinked = false;
        // When no diamond in the array has a port, the text blames the year rather than this
        // diamond's link.
        for (INT_PTR i = 0; i < m_pDiamonds->GetSize() && !anyLinked; ++i)
            anyLinked = m_pDiamonds->GetAt(i) != nullptr && m_pDiamonds->GetAt(i)->pPort != nullptr;
        reference.Format(anyLinked ? "%s not linked" : "%s, no standard ports for the year",
                         diamond.strReference.GetString());
    }
    else
        reference.Format("%s %s", diamond.strReference.GetString(), diamond.strReferenceName.GetString());
    CString caption;
    caption.Format("%s  %s  Ref: %s", TideAngleText(diamond.dPosition[0], true).GetString(),
                   TideAngleText(diamond.dPosition[1], false).GetString(), reference.GetString());
    SetCaption(caption);
    // Clamped so Rows is never read past kMaxRows, and a negative count gives no rows.
    const int rows = std::clamp(diamond.nRows, 0, TidalDiamondDef::kMaxRows);
    for (int i = 0; i < rows; ++i)
    {
        const TidalDiamondRow& row = diamond.Rows[i];
        CString direction;
        direction.Format("%03d", row.nDirection);
        AddRow({TideNumberText(row.dHours, 1), direction, TideNumberText(row.dSpringRate, 1),
                TideNumberText(row.dNeapRate, 1)});
    }
    FitColumns();
}
