/*
 * Sets up the chart view and carries out its simple modes. The constructor registers the two vanes
 * and loads their settings, the bitmaps and the grab settings. Zoom, pan, orientation and centre
 * change fields of m_Plot and then record the change through NoteSet or NoteCentreSet. The
 * vessel's clump-weight records and the vane records are changed in place, and vane visibility is
 * saved at once, with any failure passed to CheckSaved. The edit mode is a static value shared by
 * every view.
 */
#include "chart/view/GridView.h"

#include "chart/ChartexaLibrary.h"
#include "features/Barge.h"
#include "features/BoundaryList.h"
#include "features/DesignRouteList.h"
#include "features/GridWaypointList.h"
#include "features/RouteList.h"
#include "features/SailLineList.h"
#include "features/StructureList.h"
#include "foundation/ConfigFile.h"
#include "platform/ui/Resources.h"

LIVE_EDIT_MODE CGridView::m_EditMode = EDIT_NONE;

// LoadBitmaps loads these into m_Bitmaps[1..10] in this order.
const UINT CGridView::symbolBitmapIds[kSymbolBitmaps] = {12004, 12007, 12010, 12013, 12000,
                                                          12016, 12018, 12020, 12023, 12001};

IMPLEMENT_DYNCREATE(CGridView, CView)

CGridView::CGridView()
{
    // The order fixes the indices: 0 is the current and 1 the wind, as hosts pass them to
    // UpdateVane and the status calls.
    m_Vanes.AddVane("Current", 0xFFFF00);
    m_Vanes.AddVane("Wind", 0xFF00FF);
    m_Vanes.LoadSettings();
    LoadBitmaps();
    m_WhitePen.CreatePen(PS_SOLID, 1, 0xFFFFFF);
    m_SnapShot.LoadSnapShotSettings();
}

CGridView::~CGridView() = default;

void CGridView::LoadBitmaps()
{
    // The anchor strip is the library's own; the symbols come from whichever module holds them.
    JoinChartexaResources();
    QImage strip;
    // If the strip fails to load, bitmap 0 stays empty and the symbols still load.
    if (AfxLoadBitmapImage(IDB_ANCHOR_STRIP, strip, CHARTEXA_MODULE))
        m_Bitmaps[0].CreateFromImage(strip);
    for (int i = 0; i < kSymbolBitmaps; ++i)
        m_Bitmaps[1 + i].LoadBitmap(symbolBitmapIds[i]);
}

void CGridView::SetVessel(CBarge* vessel, CGpsArray* gps)
{
    m_pVessel = vessel;
    m_pVesselGps = gps;
    // A null vessel leaves the declutter choice as it was.
    if (vessel != nullptr)
        m_bDeclutter = vessel->m_bDeclutter;
}

void CGridView::ReadSettings(const char* name)
{
    m_Plot.LoadSettings(name);
}

void CGridView::SetBackgroundColour(COLORREF colour)
{
    // Each paint starts from the saved colour, so keeping only the working one would show the
    // new colour no sooner than after a capture.
    m_Plot.backgroundColour = colour;
    m_Plot.savedBackgroundColour = colour;
}

void CGridView::ZoomIn()
{
    // Only indices 2..30 step down, so 1 stays 1. NoteSet runs even when the index did not move.
    if (m_Plot.scaleIndex >= 2 && m_Plot.scaleIndex <= 30)
        --m_Plot.scaleIndex;
    m_Plot.NoteSet(m_Plot.scaleIndex);
}

void CGridView::ZoomOut()
{
    // Only indices 0..28 step up, so 28 becomes 29 and 29 stays 29.
    if (m_Plot.scaleIndex >= 0 && m_Plot.scaleIndex <= 28)
        ++m_Plot.scaleIndex;
    m_Plot.NoteSet(m_Plot.scaleIndex);
}

void CGridView::PanScreen(PANNING_DIRECTIONS direction)
{
    // An index outside the table would read past spacingTable, so the pan is dropped.
    if (m_Plot.scaleIndex < 0 || m_Plot.scaleIndex >= CGridPlot::kScales)
        return;
    const double s = CGridPlot::spacingTable[m_Plot.scaleIndex];
    double dE = 0.0, dN = 0.0;
    switch (direction)
    {
    case PAN_LEFT: dE = -s; break;
    case PAN_UP: dN = s; break;
    case PAN_RIGHT: dE = s; break;
    case PAN_DOWN: dN = -s; break;
    case PAN_UP_LEFT: dE = -s, dN = s; break;
    case PAN_UP_RIGHT: dE = s, dN = s; break;
    case PAN_DOWN_LEFT: dE = -s, dN = -s; break;
    case PAN_DOWN_RIGHT: dE = s, dN = -s; break;
    default: return;
    }
    // The screen-relative step is turned into grid axes. With sinRot 1 and cosRot 0, PAN_RIGHT's
    // (s, 0) becomes (0, -s).
    if (!m_Plot.northUp)
    {
        const double sa = m_Plot.sinRot, ca = m_Plot.cosRot;
        // Both components are computed from the old dE and dN before either is overwritten.
        const double e = ca * dE + sa * dN;
        const double n = ca * dN - sa * dE;
        dE = e;
        dN = n;
    }
    m_Plot.originE += dE;
    m_Plot.originN += dN;
    m_Plot.NoteCentreSet();
}

void CGridView::SetNorthUp(bool on)
{
    m_Plot.northUp = on;
    m_Plot.NoteSet(m_Plot.northUp);
    // Turning north-up off leaves the offset as it stands, which after a switch to on is 0, bow
    // up.
    if (on)
    {
        m_Plot.angleOffset = 0;
        m_Plot.NoteSet(m_Plot.angleOffset);
    }
}

void CGridView::SetBowUp(bool bow)
{
    m_Plot.northUp = false;
    m_Plot.angleOffset = bow ? 0 : 180;
    m_Plot.NoteSet(m_Plot.northUp);
    m_Plot.NoteSet(m_Plot.angleOffset);
}

bool CGridView::GetBowUp() const
{
    return m_Plot.northUp || m_Plot.angleOffset != 180;
}

void CGridView::SetCentre(tagXY centre)
{
    // The centre is written only when it differs, but NoteCentreSet runs either way.
    if (centre.x != m_Plot.originE || centre.y != m_Plot.originN)
    {
        m_Plot.originE = centre.x;
        m_Plot.originN = centre.y;
    }
    m_Plot.NoteCentreSet();
}

void CGridView::CentreScreen()
{
    m_Plot.originE = 0.0;
    m_Plot.originN = 0.0;
    m_Plot.NoteCentreSet();
}

void CGridView::SetDaylightMode()
{
    SetNightMode(false);
}

void CGridView::SetNightMode(bool night)
{
    m_Plot.nightMode = night;
    m_Plot.backgroundColour = 0x000000;
    m_Plot.gridColour = night ? 0x004000 : 0x00FF00;
    Invalidate();
}

void CGridView::SetClumpWeight(int index, bool drop)
{
    if (m_pVessel == nullptr || index < 0 || index >= m_pVessel->m_DroppedClumpWeights.GetSize())
        return;
    DroppedClumpWeightDef& record = m_pVessel->m_DroppedClumpWeights.ElementAt(index);
    if (!drop)
    {
        // Picking up clears only the flag, so the last drop position stays in the record.
        record.Flag = 0;
        return;
    }
    const TrackingPointDef* weight = m_pVessel->m_ClumpWeights.GetPoint(index);
    // If the vessel gives no point at this index, the record is left unchanged.
    if (weight == nullptr)
        return;
    // The position is copied as values, so later moves of the weight leave the dropped record
    // where it was.
    record.Easting = weight->Position.x;
    record.Northing = weight->Position.y;
    record.Flag = 1;
}

VaneDef* CGridView::Vane(int index)
{
    // A negative index is refused as one beyond the list: an exception out of a host's
    // feed would end its message handler for a value it cannot vouch for.
    if (index < 0 || index >= m_Vanes.GetSize())
        return nullptr;
    return &m_Vanes.ElementAt(index);
}

void CGridView::UpdateVane(int index, double direction, double speed)
{
    if (VaneDef* vane = Vane(index))
    {
        vane->direction = direction;
        vane->speed = speed;
        // An update both shows the vane and marks it valid, whereas the status calls clear valid.
        vane->show = 1;
        vane->valid = 1;
    }
}

void CGridView::SetVaneStatus(int index, bool on)
{
    if (VaneDef* vane = Vane(index))
    {
        vane->show = on ? 1 : 0;
        vane->valid = 0;
        m_Vanes.NoteChosen(index);
        // The save runs after the change, so the file holds the new show flag. The path only names
        // the file if the save fails.
        CheckSaved(m_Vanes.SaveSettings(), CConfigFile().GetSettingsFileName(m_Vanes.settingsName));
    }
}

void CGridView::ToggleStatus(int index)
{
    if (VaneDef* vane = Vane(index))
    {
        // The show flag is flipped rather than set; the rest matches SetVaneStatus.
        vane->show = vane->show ? 0 : 1;
        vane->valid = 0;
        m_Vanes.NoteChosen(index);
        CheckSaved(m_Vanes.SaveSettings(), CConfigFile().GetSettingsFileName(m_Vanes.settingsName));
    }
}

bool CGridView::GetVaneStatus(int index) const
{
    // This const method checks the bounds itself because Vane() is not const.
    if (index < 0 || index >= m_Vanes.GetSize())
        return false;
    return m_Vanes.GetAt(index).show != 0;
}

bool CGridView::ValidateEditMode(LIVE_EDIT_MODE mode) const
{
    switch (mode)
    {
    case EDIT_NONE:
    // These two modes edit no feature list, so they need no data.
    case EDIT_EBL: return true;
    // Each list mode needs its list set and holding something. For example, EDIT_ROUTES with an
    // unset or empty route list is refused.
    case EDIT_WAYPOINTS: return m_pWaypointList != nullptr && m_pWaypointList->GetSize() > 0;
    case EDIT_ROUTES: return m_pRouteList != nullptr && m_pRouteList->GetSize() > 0;
    case EDIT_DESIGN_ROUTES: return m_pDesignRouteList != nullptr && m_pDesignRouteList->GetSize() > 0;
    case EDIT_SAIL_LINES: return m_pSailLineList != nullptr && m_pSailLineList->GetSize() > 0;
    case EDIT_BOUNDARIES: return m_pBoundaryList != nullptr && m_pBoundaryList->GetSize() > 0;
    case EDIT_STRUCTURES: return m_pStructureList != nullptr && m_pStructureList->GetSize() > 0;
    // Any value outside the enum is refused.
    default: return false;
    }
}
