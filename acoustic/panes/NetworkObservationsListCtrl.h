// CNetworkObservationsListCtrl: every observation of the network in one matrix, stations down
// and stations across. Each station has an "Observed", a "Computed" (with its name and type
// icon) and an "O-C" row, a "Residual" row while the network is adjusted, and an empty row;
// each station across has a range and a bearing column. A cell holds a value only where the
// observation is used. The list holds the values last filled and gives a cell's text only when
// it is drawn or read (an owner-data list): an adjustment changes every residual at once, and
// formatting hundreds of thousands of cells nobody sees took seconds.
#pragma once

#include "foundation/MyListCtrl.h"

#include <vector>

class CImageList;
class CNetwork;
struct NetworkObservationDef;

class CNetworkObservationsListCtrl : public CMyListCtrl
{
    DECLARE_DYNAMIC(CNetworkObservationsListCtrl)
public:
    // The owner, the network shown and the station icons (none owned; set before the window is
    // made).
    void SetData(CWnd* pOwner, CNetwork* pNetwork, CImageList* pIcons);

    // The list is made as an owner-data list, whatever the style asks.
    using CMyListCtrl::Create;
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) override;

    // Brings the matrix up to the network: the values of the observations that changed since
    // the last fill are taken (and the residual rows dropped or added as the adjustment holds
    // or not); a change of the stations or their order rebuilds it whole.
    void Fill();
    // Rebuilds the columns and rows from the network, whatever it showed.
    void Rebuild();

    // Night: 0xC0C0C0 on black; day: black on 0xD6D6D6; the header dark grey in both. Given
    // before the window is made, it is the colours the list starts in; afterwards the list is
    // recoloured at once.
    void SetNightMode(bool bNight);
    bool GetNightMode() const { return m_bNight; }

    // Rows per station: 4, or 5 while the network is adjusted.
    int RowsPerStation() const;

    // The images of the rows without a station icon.
    static constexpr int IMAGE_NEUTRAL = 4;
    static constexpr int IMAGE_RESIDUAL = 5;

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnReflectedNotify(NMHDR* pNMHDR, LRESULT* pResult);
    void OnGetDispInfo(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    void ApplyColours();
    // The columns hold these headings, in this order.
    bool HasHeadings(const CStringArray& headings) const;

    // The values of one observation as the cells show them.
    struct ShownObservation
    {
        double range[4];   // observed, computed, O-C, residual
        double bearing[4]; // likewise
        bool useRange;
        bool useBearing;
        bool operator==(const ShownObservation& other) const;
    };
    static ShownObservation Shown(const NetworkObservationDef& o);
    // The stations (names, types, record counts) and the rows are those last filled.
    bool ShowsStationsOf(const CNetwork& network) const;
    void Remember();
    // The text and image of one cell, as last filled.
    CString CellText(int row, int column) const;
    int RowImage(int row) const;

    CWnd* m_pOwner = nullptr;
    CNetwork* m_pNetwork = nullptr;
    CImageList* m_pIcons = nullptr;

    // What the last fill showed: the network, whether adjusted, its stations and every
    // observation (count x count, station i's to j at i * count + j).
    const CNetwork* m_pShownNetwork = nullptr;
    bool m_bShownAdjusted = false;
    std::vector<CString> m_ShownNames;
    std::vector<int> m_ShownTypes;
    std::vector<int> m_ShownRecordCounts;
    std::vector<ShownObservation> m_ShownObservations;
};
