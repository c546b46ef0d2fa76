/*
 * Builds the "Project Details" grid from the PROJECT_ROWS table and writes each edit back into the
 * host's job record. InitPropList makes one grid group for each run of rows with the same group
 * name and reads each value through JobField. It stores the row id as the item's data.
 * OnPropertyChanged uses that id to find the field again, stores the typed text, notes it as typed
 * and saves the whole job file. A refusal from the save is shown in a message box once.
 */
#include "survey/ProjectPane.h"

#include "records/Job.h"
#include "survey/JobFile.h"

#include "platform/ui/MessageBox.h"

IMPLEMENT_DYNAMIC(CProjectPane, CSurveyPane)

BEGIN_MESSAGE_MAP(CProjectPane, CSurveyPane)
ON_REGISTERED_MESSAGE(AFX_WM_PROPERTY_CHANGED, &CProjectPane::OnPropertyChanged)
END_MESSAGE_MAP()

namespace
{
// One grid row: its group heading, its label, its ROW id and the prompt shown in the description
// area.
struct ProjectRowDef
{
    const char* group;
    const char* name;
    int id;
    const char* prompt;
};

// Table order is grid order. Rows of one group must be adjacent, because InitPropList starts a new
// group whenever the name changes. Every id here must be one JobField maps, since InitPropList
// dereferences its result.
const ProjectRowDef PROJECT_ROWS[] = {
    {"Company", "Name", CProjectPane::ROW_COMPANY, "Enter the name of the company"},
    {"Project", "Name", CProjectPane::ROW_PROJECT, "Enter the name of the Project"},
    {"Project", "Location", CProjectPane::ROW_LOCATION, "Enter the name of the Location"},
    {"Project", "Task", CProjectPane::ROW_TASK, "Enter the name of the Task"},
    {"Project", "Job Number", CProjectPane::ROW_JOB_NUMBER, "Enter the name of the Job Number"},
    {"Project", "Report ID", CProjectPane::ROW_REPORT_ID, "Enter the ID for the report"},
    {"Client", "Company", CProjectPane::ROW_CLIENT_COMPANY, "Enter the name of the Client Company"},
    {"Client", "Rep.", CProjectPane::ROW_CLIENT_REP, "Enter the name of the Client Rep"},
    {"Survey", "Party Chief", CProjectPane::ROW_PARTY_CHIEF, "Enter the name of the Survey Party Chief"},
    {"Survey", "Senior Surveyor", CProjectPane::ROW_SENIOR_SURVEYOR,
     "Enter the name of the Senior Surveyor on the night shift"},
    {"Vessel", "Master", CProjectPane::ROW_MASTER, "Enter the name of the Master"},
    {"Vessel", "Senior DPO", CProjectPane::ROW_SENIOR_DPO, "Enter the name of the Senior DPO"},
    {"Vessel", "DPO", CProjectPane::ROW_DPO, "Enter the name of the DPO"},
    {"Vessel", "Jack Engineer", CProjectPane::ROW_JACK_ENGINEER, "Enter the name of the Jack Engineer"},
};
} // namespace

CProjectPane::CProjectPane() = default;

CProjectPane::~CProjectPane() = default;

int CProjectPane::Create(CWnd* pParent, int nID, CJob* pJob, bool bShowDpOfficers)
{
    return CreatePane(pParent, nID, "Project Details", [=] {
        m_pJob = pJob;
        m_bShowDpOfficers = bShowDpOfficers;
    });
}

// The returned pointer is a field's address inside `job`; NoteJobFieldTyped finds its key by
// comparing that address against its own table.
CString* CProjectPane::JobField(CJob& job, int row)
{
    switch (row)
    {
    case ROW_COMPANY:
        return &job.m_Company;
    case ROW_PROJECT:
        return &job.m_Project;
    case ROW_LOCATION:
        return &job.m_Location;
    case ROW_TASK:
        return &job.m_Task;
    case ROW_JOB_NUMBER:
        return &job.m_JobNumber;
    case ROW_REPORT_ID:
        return &job.m_ReportId;
    case ROW_CLIENT_COMPANY:
        return &job.m_ClientCompany;
    case ROW_CLIENT_REP:
        return &job.m_ClientRepresentative;
    case ROW_PARTY_CHIEF:
        return &job.m_PartyChief;
    case ROW_SENIOR_SURVEYOR:
        return &job.m_SeniorSurveyorNight;
    case ROW_MASTER:
        return &job.m_Master;
    case ROW_SENIOR_DPO:
        return &job.m_SeniorDpo;
    case ROW_DPO:
        return &job.m_Dpo;
    case ROW_JACK_ENGINEER:
        return &job.m_JackEngineer;
    default:
        return nullptr;
    }
}

void CProjectPane::InitPropList()
{
    BeginPropList();
    // Without a job the grid is left empty after BeginPropList.
    if (m_pJob == nullptr)
        return;
    CMFCPropertyGridProperty* group = nullptr;
    for (const ProjectRowDef& row : PROJECT_ROWS)
    {
        // A new group starts when the heading changes. For example, the "Location" row joins the
        // "Project" group opened by the row before it, while "Client", "Company" closes that group
        // and opens another.
        if (group == nullptr || CString(group->GetName()) != row.group)
        {
            if (group != nullptr)
                m_wndPropList.AddProperty(group);
            group = new CMFCPropertyGridProperty(row.group);
        }
        auto* item = new CMFCPropertyGridProperty(row.name, COleVariant(*JobField(*m_pJob, row.id)),
                                                  row.prompt, static_cast<DWORD_PTR>(row.id));
        // The DP officer rows are always created and only hidden, so their ids keep working either
        // way.
        if (row.id == ROW_SENIOR_DPO || row.id == ROW_DPO)
            item->Show(m_bShowDpOfficers ? TRUE : FALSE, FALSE);
        group->AddSubItem(item);
    }
    // The loop adds a group only when the next one starts, so the last group is added here.
    m_wndPropList.AddProperty(group);
    for (int i = 0; i < m_wndPropList.GetPropertyCount(); ++i)
        m_wndPropList.GetProperty(i)->Expand(TRUE);
}

LRESULT CProjectPane::OnPropertyChanged(WPARAM, LPARAM lParam)
{
    auto* item = reinterpret_cast<CMFCPropertyGridProperty*>(lParam);
    if (item == nullptr || m_pJob == nullptr)
        return 0;
    // An id JobField does not know, such as a group's data, gives null and the edit is ignored.
    CString* field = JobField(*m_pJob, static_cast<int>(item->GetData()));
    if (field == nullptr)
        return 0;
    *field = item->GetValue().bstrVal;
    // This is noted before saving, so a line the file lost is written with this text.
    NoteJobFieldTyped(*m_pJob, field);
    // A file that cannot be written keeps its old text; the record keeps the new.
    CString refusal;
    // An empty refusal, a plain failed write, shows nothing. A repeated refusal is not shown
    // again. For example, three edits against the same refused file give one message, and a
    // different refusal text is shown anew.
    if (!SaveJob(*m_pJob, &refusal) && !refusal.IsEmpty() && refusal != m_strToldRefusal)
    {
        // Once per refusal: every later edit meets the same file.
        m_strToldRefusal = refusal;
        AfxMessageBox(refusal + "\n\nWhat you type is kept for this run only.", MB_OK | MB_ICONWARNING);
    }
    return 0;
}
