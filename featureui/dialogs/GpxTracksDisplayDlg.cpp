/*
 * Shows the points of one GPX track as a table, with a combo box to choose among the loaded
 * tracks. OnInitDialog fills the combo from the track names in m_pGpx and draws the table. Each
 * change of selection stores the index in m_nTrack, and Display then rebuilds the columns and rows
 * from scratch. The columns depend on whether the track's first point carries a time: ten columns
 * with times, five without. Stored metres become nautical miles, and metres per second become
 * knots.
 */
#include "featureui/dialogs/GpxTracksDisplayDlg.h"

#include "featureui/dialogs/GpxWindFarmResources.h"
#include "features/Gpx.h"
#include "foundation/AngleFormat.h"
#include "foundation/DateTime.h"

namespace
{
// Called from the constructor's initializer, so the templates are registered before the base
// dialog is given this id.
UINT GpxTracksDisplayTemplate()
{
    RegisterGpxWindFarmTemplates();
    return IDD_GPX_TRACKS_DISPLAY;
}

constexpr double kNauticalMilesPerMetre = 0.0005399568034557236; // 1/1852
constexpr double kKnotsPerMetreSecond = 1.9438444924406046;      // 3600/1852
constexpr double kSecondsPerDay = 86400.0;

// A point's time counts from 1 January 2000, the date scale from 2 January: without the day
// between them every date would show a day late.
CString PointDate(double seconds)
{
    return FormatDateSince2000(seconds - kSecondsPerDay);
}

CString Fixed3(double value)
{
    // Three decimals, as every distance and speed in the table uses.
    return FormatFigure("%.3lf", value);
}

CString Bearing(double degrees)
{
    // Zero-padded to five characters including the point, so 7.4 shows as "007.4°" and bearings
    // line up in the column.
    return FormatFigure("%05.1lf\xB0", degrees);
}
} // namespace

IMPLEMENT_DYNAMIC(CGpxTracksDisplayDlg, CColourDialogEx)

BEGIN_MESSAGE_MAP(CGpxTracksDisplayDlg, CColourDialogEx)
ON_CBN_SELCHANGE(IDC_GPX_TRACK_SELECT, &CGpxTracksDisplayDlg::OnSelchangeTrackSelectCombo)
END_MESSAGE_MAP()

CGpxTracksDisplayDlg::CGpxTracksDisplayDlg(CWnd* pParent) : CColourDialogEx(GpxTracksDisplayTemplate(), pParent) {}

void CGpxTracksDisplayDlg::DoDataExchange(CDataExchange* pDX)
{
    CColourDialogEx::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_GPX_TRACK_SELECT, m_TrackSelect);
    DDX_Control(pDX, IDC_LIST1, m_List);
    DDX_Control(pDX, IDOK, m_OK);
}

BOOL CGpxTracksDisplayDlg::OnInitDialog()
{
    CColourDialogEx::OnInitDialog();
    // The template's caption is a bare placeholder: the window names what it shows, in the
    // words of the menu item that opens it.
    SetWindowText("GPX Track Table");
    m_List.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
    if (m_pGpx)
        for (INT_PTR i = 0; i < m_pGpx->m_Tracks.GetSize(); ++i)
            m_TrackSelect.AddString(m_pGpx->m_Tracks[i]->Name);
    // On an empty combo this selects nothing, and Display then shows an empty table.
    m_TrackSelect.SetCurSel(0);
    Display();
    return TRUE;
}

void CGpxTracksDisplayDlg::OnSelchangeTrackSelectCombo()
{
    m_nTrack = m_TrackSelect.GetCurSel();
    Display();
}

// Splits off whole days by repeated subtraction, then formats the remainder as a time of day. For
// example, 90061 s leaves 3661 s after one pass, with days at 1. Under an hour, the first three
// characters of the formatted time are dropped. Values below one day, including negative ones,
// never enter the loop and keep days at 0.
CString CGpxTracksDisplayDlg::FormatTotalTime(double seconds)
{
    int days = 0;
    while (seconds >= kSecondsPerDay)
    {
        seconds -= kSecondsPerDay;
        ++days;
    }
    CString time = FormatTimeOfDay(seconds);
    if (seconds < 3600.0 && time.GetLength() > 3)
        time = time.Mid(3);
    if (days == 0)
        return time;
    CString text;
    text.Format(days == 1 ? "%d Day %s" : "%d Days %s", days, static_cast<LPCSTR>(time));
    return text;
}

void CGpxTracksDisplayDlg::Display()
{
    m_List.DeleteAllItems();
    // DeleteColumn returns nonzero while a column 0 exists, so the loop clears every column. This
    // is needed because the next track may use a different column count.
    while (m_List.DeleteColumn(0))
    {
    }
    // An empty track or one outside the list shows an empty table rather than ending the
    // dialog.
    if (!m_pGpx || m_nTrack < 0 || m_nTrack >= m_pGpx->m_Tracks.GetSize())
        return;
    const GpxTrackDef* track = m_pGpx->m_Tracks[m_nTrack];
    const int count = static_cast<int>(track->Points.GetSize());
    if (count == 0)
        return;
    // The first point alone decides the layout: if it has a zero Time, the whole track is shown
    // without date, time, speed or time totals.
    const bool times = track->Points[0].Time != 0.0;

    // Redraw is suspended during the fill and turned back on before the columns are sized to their
    // contents.
    m_List.SetRedraw(FALSE);
    static const char* const kWithout[] = {"Latitude", "Longitude", "Leg\nBearing\n(\xB0T)", "Leg\nDistance\n(Nm)",
                                           "Total\nDistance\n(Nm)"};
    static const char* const kWith[] = {"\nDate",
                                        "\nTime",
                                        "\nLatitude",
                                        "\nLongitude",
                                        "Leg\nBearing\n(\xB0T)",
                                        "Leg\nDistance\n(Nm)",
                                        "Leg\nSpeed\nKnots",
                                        "Total\nDistance\nFrom Start",
                                        "Total\nTime\nFrom Start",
                                        "Track\nAverage\nSpeed"};
    const char* const* headings = times ? kWith : kWithout;
    const int columns = times ? 10 : 5;
    // Date, time, latitude and longitude are left-aligned when times are shown; latitude and
    // longitude otherwise. The figures after them are centred.
    const int leftAligned = times ? 4 : 2;
    for (int c = 0; c < columns; ++c)
        m_List.AddColumn(headings[c], c < leftAligned ? LVCFMT_LEFT : LVCFMT_CENTER);

    for (int i = 0; i < count; ++i)
    {
        const GpxPointDef& p = track->Points[i];
        // Leg values belong to every point but the last, and totals to every point but the first.
        // For three points, row 0 gets legs only, row 1 both, and row 2 totals only.
        const bool leg = i < count - 1;
        const bool total = i > 0;
        int c = 0;
        int row;
        if (times)
        {
            row = m_List.InsertItem(i, PointDate(p.Time));
            m_List.SetItemText(row, ++c, FormatTimeOfDay(p.Time));
        }
        else
            row = m_List.InsertItem(i, "");
        // Without times the item was inserted with empty text, so latitude fills column 0. With
        // times, c reaches 2 here.
        m_List.SetItemText(row, times ? ++c : c, FormatAngle(p.Latitude, ANGLE_LATITUDE, ANGLE_FORMAT_PREFERENCE));
        m_List.SetItemText(row, ++c, FormatAngle(p.Longitude, ANGLE_LONGITUDE, ANGLE_FORMAT_PREFERENCE));
        if (leg)
        {
            m_List.SetItemText(row, c + 1, Bearing(p.LegBearing));
            m_List.SetItemText(row, c + 2, Fixed3(p.LegDistance * kNauticalMilesPerMetre));
            if (times)
                m_List.SetItemText(row, c + 3, Fixed3(p.LegSpeed * kKnotsPerMetreSecond));
        }
        // c moves past the leg columns whether or not they were written, so totals land in fixed
        // columns: 7 to 9 with times (c becomes 6), column 4 without (c becomes 3).
        c += times ? 3 : 2;
        if (total)
        {
            m_List.SetItemText(row, c + 1, Fixed3(p.TotalDistance * kNauticalMilesPerMetre));
            if (times)
            {
                m_List.SetItemText(row, c + 2, FormatTotalTime(p.TotalTime));
                m_List.SetItemText(row, c + 3, Fixed3(p.AverageSpeed * kKnotsPerMetreSecond));
            }
        }
    }
    m_List.SetRedraw(TRUE);
    AutoSizeColumns(&m_List, false);
}
