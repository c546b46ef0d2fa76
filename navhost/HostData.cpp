/*
 * Sets up and loads what the host owns for its panes and chart. The constructor fixes the WGS84
 * spheroid, a zone 31 projection, each feature list's file-list name and the grid form of the
 * bearing lines. Load reads the projection settings and makes that projection current, then reads
 * the structure shapes, the feature lists, the "Host" settings, the vessel and template, the
 * target plot and the optional wind farm, GPX and anchor spread files. LoadDrawings is a separate
 * later step, because its readers show modal dialogs. Every unreadable file becomes one line
 * through Problem, and Load empties that list first, so LoadDrawings must follow Load for its
 * lines to survive.
 */
#include "navhost/HostData.h"

#include "featureui/loaders/LoadDig.h"
#include "featureui/loaders/LoadDtm.h"
#include "featureui/loaders/LoadDxf.h"
#include "featureui/loaders/LoadShape.h"
#include "features/SettingsLines.h"
#include "foundation/ConfigFile.h"
#include "foundation/FilePath.h"
#include "foundation/Folders.h"
#include "navhost/AnchorSpreadReader.h"
#include "navhost/GpxReader.h"
#include "navhost/TrackedObjects.h"
#include "navhost/WindFarmReader.h"
#include "platform/core/FileApi.h"
#include "platform/core/FileFind.h"

#include <algorithm>

namespace
{
// The names of the lists' "FLS" files in the settings folder, as the panes save them.
const char kBoundaryList[] = "Boundary";
const char kRouteList[] = "Route";
const char kDesignRouteList[] = "Design Route";
const char kSailLineList[] = "SailLine";
const char kStructureList[] = "Structure";
const char kShapeFileList[] = "Shape Files";
// These two name settings files read through CConfigFile, not feature file lists.
const char kHostSettings[] = "Host";
const char kTargetPlotSettings[] = "Target Plot";

// Appends every path of the list's "FLS" file through `add`, which says whether it loaded.
template <class List, class Add> void AddListedFiles(const List& list, Add add, CStringArray& failed)
{
    CStringArray paths;
    list.LoadFileList(paths);
    // Every path is tried even after one fails, so a bad file does not stop the rest of the list.
    for (INT_PTR i = 0; i < paths.GetSize(); ++i)
        if (!add(paths[i]))
            failed.Add(paths[i]);
}
} // namespace

// The mutex is unnamed and starts unowned, so the first chart paint or loader can take it.
CHostData::CHostData() : m_Mutex(FALSE, nullptr)
{
    m_Spheroid.SetFromTable(CSpheroid::WGS84_ROW);
    m_Projection.SetSpheroid(&m_Spheroid);
    // This zone holds only until Load reads the projection's own settings.
    m_Projection.SetZone(31, 0, 0);
    // Each name is the "FLS" file that the list's LoadFileList reads.
    m_Boundaries.m_ListName = kBoundaryList;
    m_Routes.m_ListName = kRouteList;
    m_DesignRoutes.m_ListName = kDesignRouteList;
    m_SailLines.m_ListName = kSailLineList;
    m_Structures.m_ListName = kStructureList;
    m_ShapeFiles.m_ListName = kShapeFileList;
    // Measured on the grid until the user asks for the ellipsoid.
    m_Ebls.spheroid = &m_Spheroid;
    m_Ebls.gridMode = 1;
}

CHostData::EBL_FORM CHostData::GetBearingLineForm() const
{
    // The grid flag wins over the great-circle flag: gridMode 0 with greatCircle 1 gives
    // EBL_GREAT_CIRCLE, while gridMode 1 gives EBL_ON_GRID whatever greatCircle holds.
    if (m_Ebls.gridMode == 1)
        return EBL_ON_GRID;
    return m_Ebls.greatCircle != 0 ? EBL_GREAT_CIRCLE : EBL_RHUMB_LINE;
}

bool CHostData::SetBearingLineForm(EBL_FORM form, CString* problem)
{
    const BYTE grid = form == EBL_ON_GRID ? 1 : 0;
    // The grid form keeps the great-circle choice for the next time the ellipsoid is asked for.
    const BYTE greatCircle = form == EBL_ON_GRID ? m_Ebls.greatCircle : (form == EBL_GREAT_CIRCLE ? 1 : 0);
    {
        // Only the conversion runs under the mutex, so a chart never paints half-converted lines;
        // the file write below runs after the lock is released. `problem` is dereferenced
        // unchecked and must not be null.
        CSingleLock lock(&m_Mutex, TRUE);
        if (!m_Ebls.SetForm(grid, greatCircle, &m_Projection))
        {
            problem->Format("The bearing lines stay as they were: an end of one lies beyond the reach of the "
                            "projection %s.",
                            (LPCSTR)m_Projection.m_Name);
            return false;
        }
    }
    // Reached only after SetForm succeeded, so a false return here leaves the new form in memory.
    if (!m_Ebls.Save())
    {
        problem->Format("The bearing lines could not be written to %s.", (LPCSTR)m_Ebls.GetSettingsPath());
        return false;
    }
    return true;
}

CHostData::~CHostData()
{
    // The receivers' conversions must not reach a projection that is gone.
    if (GetCurrentProjection() == &m_Projection)
        SetCurrentProjection(nullptr);
}

CHostData::HOST_SETTINGS CHostData::LoadHostSettings()
{
    // An empty field means Load reads nothing for that object or file.
    HOST_SETTINGS settings;
    CConfigFile::ReadSettingsFile(kHostSettings, [&](CConfigFile& file) {
        settings.VesselName = file.ReadText("Vessel Name", "");
        settings.TemplateName = file.ReadText("Template Name", "");
        settings.WindFarmFile = file.ReadText("Wind Farm File", "");
        settings.GpxFile = file.ReadText("GPX File", "");
        settings.AnchorSpreadFile = file.ReadText("Anchor Spread File", "");
    });
    return settings;
}

bool CHostData::SaveHostSettings(const HOST_SETTINGS& settings)
{
    // The same five keys that LoadHostSettings reads; the result is the write's success.
    return CConfigFile::WriteSettingsFile(kHostSettings, [&](CConfigFile& file) {
        file.WriteText("Vessel Name", settings.VesselName);
        file.WriteText("Template Name", settings.TemplateName);
        file.WriteText("Wind Farm File", settings.WindFarmFile);
        file.WriteText("GPX File", settings.GpxFile);
        file.WriteText("Anchor Spread File", settings.AnchorSpreadFile);
    });
}

void CHostData::Problem(const char* what, const char* path, const CString& refusal)
{
    // The reader's own sentence names the file and says what in it stopped the reading.
    CString line = refusal;
    // With no text from the reader a generic line is built, such as "Vessel could not be read: "
    // followed by the path.
    if (line.IsEmpty())
        line.Format("%s could not be read: %s", what, path);
    m_LoadProblems.Add(line);
}

void CHostData::Load()
{
    // Earlier problems are dropped, so a second Load reports only its own; LoadDrawings appends to
    // this same list.
    m_LoadProblems.RemoveAll();
    // The grid of the working projection, as the geodetic program keeps it: every receiver's
    // position and every geographic file meet the features there.
    m_Projection.LoadSettings();
    SetCurrentProjection(&m_Projection);

    // The shapes are read before the feature lists; the host settings are read once and used for
    // the tracked objects and the three optional files.
    LoadStructureShapes();
    LoadFeatureLists();
    const HOST_SETTINGS settings = LoadHostSettings();
    LoadTrackObjects(settings);
    LoadTargetPlot();
    CString refusal;
    if (!settings.WindFarmFile.IsEmpty() &&
        !ReadWindFarms(settings.WindFarmFile, m_Projection, m_WindFarms, refusal))
        Problem("Wind farm file", settings.WindFarmFile, refusal);
    // The GPX reader gives no text of its own, so its problem line is always the generic one.
    if (!settings.GpxFile.IsEmpty() && !ReadGpx(settings.GpxFile, m_Gpx))
        Problem("GPX file", settings.GpxFile);
    if (!settings.AnchorSpreadFile.IsEmpty() && !ReadAnchorSpread(settings.AnchorSpreadFile, m_Anchors, refusal))
        Problem("Anchor spread file", settings.AnchorSpreadFile, refusal);
}

void CHostData::LoadFeatureLists()
{
    CStringArray failed;
    // Waypoints and pipelines collect their own failed paths; the other lists report theirs
    // through AddListedFiles.
    m_Waypoints.LoadFileList();
    failed.Append(m_Waypoints.GetFailedPaths());
    m_Pipelines.LoadFileList();
    failed.Append(m_Pipelines.GetFailedPaths());
    AddListedFiles(m_Boundaries, [this](const CString& path) { return m_Boundaries.AddFile(path); }, failed);
    AddListedFiles(m_Routes, [this](const CString& path) { return m_Routes.AddFile(path); }, failed);
    AddListedFiles(m_DesignRoutes, [this](const CString& path) { return m_DesignRoutes.AddFile(path); }, failed);
    AddListedFiles(m_SailLines, [this](const CString& path) { return m_SailLines.AddFile(path); }, failed);
    AddListedFiles(m_Structures, [this](const CString& path) { return m_Structures.AddFile(path); }, failed);

    CStringArray rplPaths;
    CRPLList::LoadFileList(rplPaths);
    for (INT_PTR i = 0; i < rplPaths.GetSize(); ++i)
    {
        // Each RPL is heap-allocated: m_Rpls takes it when it loads, otherwise it is deleted here
        // and its path reported.
        auto* rpl = new CRPL;
        if (rpl->Load(rplPaths[i]))
        {
            m_Rpls.Add(rpl);
            continue;
        }
        delete rpl;
        failed.Add(rplPaths[i]);
    }
    for (INT_PTR i = 0; i < failed.GetSize(); ++i)
        Problem("Feature file", failed[i]);

    const CString pipeRoute = CPipeline::LoadActivePath();
    // An empty active path means no pipe route, and no problem is reported.
    if (!pipeRoute.IsEmpty() && !m_PipeRoute.Load(pipeRoute))
        Problem("Pipe route", pipeRoute);
    // Only the file names are read here; LoadDrawings reads the shapefiles themselves and checks
    // each one.
    m_ShapeFiles.LoadFileList();
}

void CHostData::LoadStructureShapes()
{
    // Every drawing of the shapes folder, in the order the folder lists them: a structure's
    // shape index counts in this order.
    CString folder;
    // Without the data folder no shapes are read and no problem is reported.
    if (!GetMyDataFolder(folder, "Structures\\Shapes"))
        return;
    CStringArray paths;
    CFileFind finder;
    BOOL more = finder.FindFile(folder + "*.dxf");
    while (more)
    {
        // FindNextFile returns FALSE for the last match while that match is still valid, so it is
        // called before GetFilePath and the loop runs on its previous result.
        more = finder.FindNextFile();
        paths.Add(finder.GetFilePath());
    }
    finder.Close();
    // The paths are sorted by name ignoring case, so "A.dxf" comes before "b.dxf" whatever order
    // the folder returned them in.
    std::sort(paths.GetData(), paths.GetData() + paths.GetSize(),
              [](const CString& a, const CString& b) { return a.CompareNoCase(b) < 0; });
    for (INT_PTR i = 0; i < paths.GetSize(); ++i)
    {
        auto* shape = new CStructureShape;
        if (!shape->Open(paths[i]))
        {
            delete shape;
            Problem("Structure shape", paths[i]);
            continue;
        }
        // Sections are read until ReadSection returns false, which takes the whole drawing.
        while (shape->ReadSection())
        {
        }
        shape->Close();
        shape->m_FilePath = paths[i];
        // The shape's extents come from the drawing's header, not from its sections.
        shape->m_MinX = shape->m_HeaderMin.x;
        shape->m_MinY = shape->m_HeaderMin.y;
        shape->m_MaxX = shape->m_HeaderMax.x;
        shape->m_MaxY = shape->m_HeaderMax.y;
        // A shape that failed to open is skipped, so the shapes after it each move down one index.
        m_Structures.m_Shapes.AddTail(shape);
    }
}

void CHostData::LoadTrackObjects(const HOST_SETTINGS& settings)
{
    m_Vessel.m_Name = settings.VesselName;
    // An empty vessel name loads nothing and reports no problem; the template below follows the
    // same rule.
    if (!m_Vessel.m_Name.IsEmpty() && !m_Vessel.Load())
        Problem("Vessel", m_Vessel.GetSettingsFileName("VSL"));
    m_Template.m_Name = settings.TemplateName;
    if (!m_Template.m_Name.IsEmpty() && !m_Template.Load())
        Problem("Template", m_Template.GetSettingsFileName("TPL"));

    // One receiver for each antenna of the vessel, silent until its sentences arrive.
    m_VesselGps.clear();
    m_VesselGpsList.RemoveAll();
    for (INT_PTR i = 0; i < m_Vessel.m_Antennas.GetSize(); ++i)
    {
        m_VesselGps.push_back(std::make_unique<CGps>());
        m_VesselGpsList.Add(m_VesselGps.back().get());
    }
    // Both objects are prepared against the waypoints and sail lines before the template is
    // placed.
    for (CTrackObject* object : {static_cast<CTrackObject*>(&m_Vessel), static_cast<CTrackObject*>(&m_Template)})
        PrepareTrackObject(*object, m_Waypoints, m_SailLines);
    PlaceTemplateAtTarget(m_Template);
}

void CHostData::LoadTargetPlot()
{
    // The plot gets the projection's spheroid before any value is read, so it applies even when
    // there is no file.
    m_TargetPlot.SetSpheroid(m_Spheroid.m_SemiMajor, m_Spheroid.m_E2);
    const CString path = CConfigFile().GetSettingsFileName(kTargetPlotSettings);
    // The pane has always written every key of this file: a line lost here was lost by damage.
    CSettingsLines lines(10, CSettingsLines::ABSENT_KEYS_TOLD);
    // Without the file the plot keeps its defaults.
    if (!lines.Load(path))
        return;
    // The writer is the target plot pane's: the centre, the orientation, then the options.
    m_TargetPlot.m_Latitude = lines.ReadDouble("Latitude", m_TargetPlot.m_Latitude);
    m_TargetPlot.m_Longitude = lines.ReadDouble("Longitude", m_TargetPlot.m_Longitude);
    m_TargetPlot.m_Orientation = lines.ReadInt("Orientation", m_TargetPlot.m_Orientation);
    CTargetPlot::LoadOptions(lines, m_TargetPlot);
    // The latitude just read is set again through the setter, and the changed flag is cleared
    // after it, so the plot starts unchanged.
    m_TargetPlot.SetLatitude(m_TargetPlot.m_Latitude);
    m_TargetPlot.m_bChanged = false;
}

bool CHostData::HasTargetPlotLatitude() const
{
    const CString path = CConfigFile().GetSettingsFileName(kTargetPlotSettings);
    // True only when the file exists and its "Latitude" key is not marked lost.
    return GetFileAttributes(path) != INVALID_FILE_ATTRIBUTES && !CConfigFile::IsLost(path, "Latitude");
}

template <class List, class Reader> void CHostData::LoadListedDrawings(List& list, Reader read, const char* what)
{
    CStringArray paths;
    List::LoadFileList(paths);
    for (INT_PTR i = 0; i < paths.GetSize(); ++i)
    {
        // The lock is taken for each drawing separately, so a chart can paint between files; a
        // null from AddFile is skipped without a problem.
        CSingleLock lock(&m_Mutex, TRUE);
        auto* drawing = list.AddFile(paths[i]);
        if (drawing != nullptr && !read(drawing))
            Problem(what, paths[i]);
    }
}

void CHostData::LoadDrawings(CWnd* parent)
{
    // The terrain model is read only when its first file name is set.
    if (!m_Dtm.m_FileName[0].IsEmpty() && !LoadDtm(&m_Dtm))
        Problem("Terrain model", m_Dtm.m_FileName[0]);

    // Each drawing added and loaded under the mutex, as its pane adds one.
    LoadListedDrawings(m_Digs, [parent](CDig* dig) {
        CLoadDig dialog(parent);
        dialog.SetDig(dig);
        dialog.DoModal();
        // A digitised drawing counts as read when it holds at least one item; a DXF below counts
        // as read only when it is whole.
        return dig->GetSize() > 0;
    }, "Digitised drawing");
    LoadListedDrawings(m_Dxfs, [parent](CDxf* dxf) {
        dxf->LoadDisplaySettings();
        CLoadDxf dialog(parent);
        dialog.SetDxf(dxf);
        dialog.DoModal();
        return dxf->IsWhole();
    }, "DXF drawing");

    LoadShapeFiles(&m_ShapeFiles);
    // A listed shapefile that FindShape cannot find after loading is reported.
    for (INT_PTR i = 0; i < m_ShapeFiles.m_FileNames.GetSize(); ++i)
        if (m_ShapeFiles.FindShape(m_ShapeFiles.m_FileNames[i]) < 0)
            Problem("Shapefile", m_ShapeFiles.m_FileNames[i]);
}

CGps* CHostData::GetPrimaryReceiver()
{
    const int primary = m_Vessel.m_PrimaryGps;
    // An index out of range falls back to the first receiver: m_PrimaryGps 3 with two antennas
    // gives receiver 0, and no antennas gives null.
    if (primary < 0 || primary >= static_cast<int>(m_VesselGps.size()))
        return m_VesselGps.empty() ? nullptr : m_VesselGps.front().get();
    return m_VesselGps[static_cast<size_t>(primary)].get();
}

void CHostData::FeedChart(CGridView* view)
{
    if (view == nullptr)
        return;
    // The view gets the mutex before any object, so it holds it from its first paint.
    view->SetMutex(&m_Mutex);
    view->SetProjection(&m_Projection);
    view->SetWaypointList(&m_Waypoints);
    view->SetSailLineList(&m_SailLines);
    view->SetDesignRouteList(&m_DesignRoutes);
    view->SetRouteList(&m_Routes);
    view->SetPipelineList(&m_Pipelines);
    view->SetPipeRoute(&m_PipeRoute);
    view->SetRPLList(&m_Rpls);
    view->SetBoundaryList(&m_Boundaries);
    view->SetStructureList(&m_Structures);
    view->SetDxfList(&m_Dxfs);
    view->SetDigList(&m_Digs);
    view->SetDtm(&m_Dtm);
    view->SetDivider(&m_Divider);
    view->SetEBL(&m_Ebls);
    view->SetVessel(&m_Vessel, &m_VesselGpsList);
    // The template and the anchor pattern are handed over with null as their second argument.
    view->SetTemplate(&m_Template, nullptr);
    view->SetAis(&m_Ais);
    view->SetAnchorPattern(&m_Anchors, nullptr);
    FeedVanes(view);
}

void CHostData::FeedVanes(CGridView* view) const
{
    if (view == nullptr)
        return;
    for (int i = 0; i < VANE_COUNT; ++i)
        if (m_Vanes[i].Valid)
            view->UpdateVane(i, m_Vanes[i].Direction, m_Vanes[i].Speed);
}
