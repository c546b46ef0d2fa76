#include "calibration/ui/CalibrationPlot.h"

#include "calibration/CalibrationSettings.h"
#include "calibration/PlaneGeometry.h"
#include "features/GridValueCheck.h"

#include <climits>
#include <cmath>

const char CCalibrationPlot::kSettingsName[] = "Grid Plot";

namespace
{
const double kTwoPi = 2.0 * M_PI;
// The scale indices the keys keep to, and a fit with them.
constexpr int kFirstScale = 1;
constexpr int kLastScale = 29;
} // namespace

CCalibrationPlot::CCalibrationPlot()
{
    calibrationSymbols = true;
    scaleIndex = kDefaultScaleIndex;
}

// ---------------------------------------------------------------------------------------
// Settings: the writer and its reader side by side, in file order.

namespace
{
// The ten settings as the file gives them, keys checked; dropped whole when refused.
struct PlotSettings
{
    int tickMode = TICK_CROSSES;
    int scaleIndex = CCalibrationPlot::kDefaultScaleIndex;
    bool northUp = true;
    int orientation = 0;
    int angleOffset = 0;
    double originE = 0.0;
    double originN = 0.0;
    int trackMode = TRACK_NONE;
    int trackObject = TRACK_VESSEL;
    bool showNorthArrow = true;
    // The sentence the centre was refused with; empty when it was taken.
    CString centreRefusal;
};

CKeyedSettings::FILE_READ ReadPlotSettings(PlotSettings& into, CString& refusal)
{
    return ReadCalibrationSettings(
        CCalibrationPlot::kSettingsName,
        [&into](CKeyedSettings& in) {
            // Modes and angles are kept as read, as they always were: the plot turns an
            // orientation into 0..359 and draws nothing for a mode it does not know.
            in.Integer("Tick Mode", INT_MIN, INT_MAX, into.tickMode);
            // The keys cannot leave 1..29: a view at another scale could not be zoomed back.
            in.Integer("Scale Index", 1, 29, into.scaleIndex);
            in.Flag("North Up", into.northUp);
            in.Integer("Orientation", INT_MIN, INT_MAX, into.orientation);
            in.Integer("Angle Offset", INT_MIN, INT_MAX, into.angleOffset);
            // A centre of 1e308 puts every station's pixels out of any range and leaves the
            // view on no grid at all. The centre is read as any number, infinite ones
            // included, and one no grid holds is refused as the chart's plot refuses it: the
            // first such value named, the centre kept at its default whole.
            const auto centre = [&in, &into](const char* key, double& value) {
                double read = value;
                if (!in.Number(key, -HUGE_VAL, HUGE_VAL, read))
                    return;
                value = read;
                if (std::fabs(read) <= CGridValueCheck::MAX_GRID_VALUE || !into.centreRefusal.IsEmpty())
                    return;
                CString why;
                why.Format("%g is not a number a survey grid can hold; the centre stays at 0 E 0 N.", read);
                in.Refuse(key, why);
                into.centreRefusal = in.GetProblems()[in.GetProblems().GetSize() - 1];
            };
            centre("Centre Easting", into.originE);
            centre("Centre Northing", into.originN);
            if (!into.centreRefusal.IsEmpty())
                into.originE = into.originN = 0.0;
            in.Integer("Track Mode", INT_MIN, INT_MAX, into.trackMode);
            in.Integer("Track Object", INT_MIN, INT_MAX, into.trackObject);
            in.Flag("Show North Arrow", into.showNorthArrow);
        },
        refusal);
}
} // namespace

bool CCalibrationPlot::SaveSettings(CString* refusal)
{
    // The file on the disk is checked, not what the last load found: one refused at the start,
    // or damaged since, is never written over. Its values are not read again: that would take
    // what the file lost for lost once more, over a zoom or pan the user made since. A value
    // still lost is written not set by the settings service.
    if (!MayWriteOverSettingsFile(kSettingsName, refusal))
        return false;
    return CConfigFile::WriteSettingsFile(kSettingsName, [this](CConfigFile& file) {
        file.WriteInt("Tick Mode", tickMode);
        file.WriteInt("Scale Index", scaleIndex);
        file.WriteBool("North Up", northUp);
        file.WriteInt("Orientation", orientation);
        file.WriteInt("Angle Offset", angleOffset);
        file.WriteDouble("Centre Easting", originE, 3);
        file.WriteDouble("Centre Northing", originN, 3);
        file.WriteInt("Track Mode", trackMode);
        file.WriteInt("Track Object", trackObject);
        file.WriteBool("Show North Arrow", showNorthArrow);
    });
}

void CCalibrationPlot::LoadSettings()
{
    PlotSettings read;
    if (ReadPlotSettings(read, m_SettingsRefusal) == CKeyedSettings::FILE_REFUSED)
        read = PlotSettings();
    tickMode = read.tickMode;
    scaleIndex = read.scaleIndex;
    northUp = read.northUp;
    orientation = read.orientation;
    angleOffset = read.angleOffset;
    originE = read.originE;
    originN = read.originN;
    trackMode = read.trackMode;
    trackObject = read.trackObject;
    showNorthArrow = read.showNorthArrow;
    m_CentreRefusal = read.centreRefusal;
    // The plot's moves (a drag, a zoom at a point) say what the user set by this name: the keys
    // of this file are the chart plot's own for the same settings.
    settingsName = kSettingsName;
    SetOrientation(orientation);
}

bool CCalibrationPlot::SetCentre(double easting, double northing)
{
    const bool changed = easting != originE || northing != originN;
    originE = easting;
    originN = northing;
    return changed;
}

bool CCalibrationPlot::FitBox(const CRect& client, int margin, double minE, double minN, double maxE, double maxN)
{
    const double limit = CGridValueCheck::MAX_GRID_VALUE;
    for (double value : {minE, minN, maxE, maxN})
        if (!(std::fabs(value) <= limit))
            return false;
    if (minE > maxE || minN > maxN || client.IsRectEmpty() || !(GetDevicePixelsPerMetre() > 0.0))
        return false;
    SetCentre((minE + maxE) / 2.0, (minN + maxN) / 2.0);
    if (minE == maxE && minN == maxN)
    {
        SetPlotRect(client);
        return true;
    }
    CRect room = client;
    room.DeflateRect(margin, margin);
    if (room.IsRectEmpty())
        room = client;
    // The corners as the display turns them: the screen box of the box's corners holds every
    // point of the box, whichever way up the view is.
    const double corners[4][2] = {{minE, minN}, {minE, maxN}, {maxE, maxN}, {maxE, minN}};
    for (int index = kFirstScale; index <= kLastScale; ++index)
    {
        scaleIndex = index;
        SetPlotRect(client);
        bool inside = true;
        for (const auto& corner : corners)
        {
            const POINT p = GridToScreenPoint(corner[0], corner[1]);
            inside = inside && p.x >= room.left && p.x <= room.right && p.y >= room.top && p.y <= room.bottom;
        }
        if (inside)
            break;
    }
    return true;
}

// ---------------------------------------------------------------------------------------
// Keys

void CCalibrationPlot::Repaint(CWnd* view) const
{
    if (view && view->GetSafeHwnd())
        view->InvalidateRect(nullptr, FALSE);
}

bool CCalibrationPlot::OnKeyDown(CWnd* view, UINT key)
{
    double x = 0.0; // a step on the screen, y up
    double y = 0.0;
    const double step = spacingTable[scaleIndex];
    switch (key)
    {
    case 33:  // Page Up
    case 43:  // '+'
    case 73:  // I
    case 105: // keypad 9
    case 107: // keypad +
        if (scaleIndex - 1 >= 1 && scaleIndex - 1 <= 29)
            --scaleIndex;
        NoteSet(scaleIndex);
        break;
    case 34:  // Page Down
    case 45:  // '-'
    case 79:  // O
    case 109: // keypad -
    case 111: // keypad /
        if (scaleIndex + 1 >= 1 && scaleIndex + 1 <= 29)
            ++scaleIndex;
        NoteSet(scaleIndex);
        break;
    case 35: // End
        northUp = !northUp;
        NoteSet(northUp);
        SetOrientation(orientation);
        break;
    case 36: // Home
        SetCentre(0.0, 0.0);
        NoteCentreSet();
        break;
    case 37: // Left
        x = -step;
        break;
    case 38: // Up
        y = step;
        break;
    case 39: // Right
        x = step;
        break;
    case 40: // Down
        y = -step;
        break;
    default:
        return false;
    }
    if (x != 0.0 || y != 0.0)
    {
        double e = x;
        double n = y;
        // Turned back from the screen to the grid, so the view moves the way the key points.
        if (!northUp)
            RotateAboutCentre(x, y, 0.0, 0.0, sinInv, cosInv, &e, &n);
        SetCentre(originE + e, originN + n);
        NoteCentreSet();
    }
    Repaint(view);
    return true;
}

// ---------------------------------------------------------------------------------------
// Drawing

void CCalibrationPlot::Chord(double centreE, double centreN, double radius, double from, double to)
{
    ++m_nChords;
    RECT screen;
    if (!ClipLineToScreen(&screen, centreE + radius * std::sin(from), centreN + radius * std::cos(from),
                          centreE + radius * std::sin(to), centreN + radius * std::cos(to)))
        return;
    MoveTo(screen.left, screen.top);
    LineTo(screen.right, screen.bottom);
}

int CCalibrationPlot::ArcChordCount(double radius, double sweep) const
{
    // A chord of angle 2 acos(q) departs from the circle by one pixel at its middle.
    const double q = (radius - 1.0 / pixelsPerMetre) / radius;
    if (!(q >= -1.0 && q < 1.0) || !(sweep > 0.0))
        return 0;
    const double count = std::ceil(sweep / (2.0 * std::acos(q)));
    return count > kMaxChords ? kMaxChords : static_cast<int>(count);
}

void CCalibrationPlot::DrawChordArc(double radius, double a0, double a1, double centreE, double centreN)
{
    if (!(radius > 0.0) || !std::isfinite(radius) || !std::isfinite(a0) || !std::isfinite(a1) ||
        !std::isfinite(pixelsPerMetre) || !std::isfinite(centreE) || !std::isfinite(centreN))
        return;
    if (a0 > a1)
        a1 += kTwoPi;
    const double sweep = a1 - a0;
    // Counted, not stepped: bearing + step can equal the bearing at 1e16 radians.
    const int chords = ArcChordCount(radius, sweep);
    double previous = a0;
    if (chords > 1)
    {
        const double step = sweep / static_cast<double>(chords);
        for (int i = 1; i < chords; ++i)
        {
            const double bearing = a0 + static_cast<double>(i) * step;
            Chord(centreE, centreN, radius, previous, bearing);
            previous = bearing;
        }
    }
    Chord(centreE, centreN, radius, previous, a1);
}

void CCalibrationPlot::ArrowHead(int x, int y, double bearing, double sine, double cosine)
{
    const double backE = -18.0 * std::sin(bearing);
    const double backN = -18.0 * std::cos(bearing);
    const double acrossE = 6.0 * std::sin(bearing + M_PI / 2.0);
    const double acrossN = 6.0 * std::cos(bearing + M_PI / 2.0);
    POINT points[4];
    points[0] = {x, y};
    for (int side = 0; side < 2; ++side)
    {
        const double sign = side == 0 ? 1.0 : -1.0;
        double dx = 0.0;
        double dy = 0.0;
        RotateAboutCentre(backE + sign * acrossE, backN + sign * acrossN, 0.0, 0.0, sine, cosine, &dx, &dy);
        points[side + 1] = {x + static_cast<int>(dx), y - static_cast<int>(dy)};
    }
    points[3] = {x, y};
    COLORREF fill = backgroundColour == 0xFFFF00 ? 0x0000FF : 0xFFFF00;
    if (monochrome)
        fill = 0x000000;
    CBrush brush;
    brush.CreateSolidBrush(fill);
    CBrush* old = SelectObject(&brush);
    Polygon(points, 4);
    SelectObject(old);
}

void CCalibrationPlot::CircledText(int x, int y, const char* text, CFont* font)
{
    const int oldMode = SetBkMode(TRANSPARENT);
    CFont* oldFont = font ? SelectObject(font) : nullptr;
    CRect eight(0, 0, 0, 0);
    DrawText("8", 1, &eight, DT_CALCRECT | DT_SINGLELINE);
    const int r = eight.Width();
    Ellipse(x - r, y - r, x + r, y + r);
    const CString shown(text ? text : "");
    CRect extent(0, 0, 0, 0);
    DrawText(shown, &extent, DT_CALCRECT | DT_SINGLELINE);
    CRect place(x - extent.Width() / 2, y - extent.Height() / 2, 0, 0);
    place.right = place.left + extent.Width();
    place.bottom = place.top + extent.Height();
    DrawText(shown, &place, DT_SINGLELINE);
    if (oldFont)
        SelectObject(oldFont);
    SetBkMode(oldMode);
}
