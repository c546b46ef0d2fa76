#include "survey/JobFile.h"

#include "foundation/ConfigFile.h"
#include "foundation/KeyedSettings.h"
#include "foundation/SettingsText.h"
#include "records/Job.h"

namespace
{
struct JobLineDef
{
    const char* key;
    CString CJob::*field;
};

// Keys in the order of the file.
const JobLineDef JOB_LINES[] = {
    {"Company", &CJob::m_Company},
    {"Project", &CJob::m_Project},
    {"Client Company", &CJob::m_ClientCompany},
    {"Client Rep", &CJob::m_ClientRepresentative},
    {"Location", &CJob::m_Location},
    {"Task", &CJob::m_Task},
    {"Project Number", &CJob::m_JobNumber},
    {"Party Chief", &CJob::m_PartyChief},
    {"Senior Surveyor Nights", &CJob::m_SeniorSurveyorNight},
    {"Master Name", &CJob::m_Master},
    {"Senior DPO", &CJob::m_SeniorDpo},
    {"DPO", &CJob::m_Dpo},
    {"Jack Engineer", &CJob::m_JackEngineer},
    {"Report ID", &CJob::m_ReportId},
};

const char kJobNotLoaded[] = " The job file was not loaded and is left as it stands: the job's details are "
                             "not saved into it until it is mended or removed.";

// The file at `path` into `job` when every line is in its place; `job` untouched otherwise.
CKeyedSettings::FILE_READ ReadJobFile(const CString& path, CJob& job, CString& refusal)
{
    CJob read(job);
    const CKeyedSettings::FILE_READ result = CKeyedSettings::ReadFile(
        path,
        [&read](CKeyedSettings& in) {
            for (const JobLineDef& line : JOB_LINES)
                in.Text(line.key, read.*line.field);
        },
        refusal);
    if (result == CKeyedSettings::FILE_REFUSED)
        refusal += kJobNotLoaded;
    if (result == CKeyedSettings::FILE_READ_WHOLE)
        job = read;
    return result;
}

CString JobFilePath()
{
    return CConfigFile().GetSettingsFileName(JOB_SETTINGS_NAME);
}
} // namespace

const char* const JOB_SETTINGS_NAME = "JOB";

bool SaveJob(const CJob& job, CString* refusal)
{
    // Only the text is checked: reading the values again would take a line the file lost for
    // lost once more, over the text the user typed for it since.
    CSettingsText onDisk;
    if (onDisk.Read(JobFilePath()) == CSettingsText::TEXT_REFUSED)
    {
        if (refusal != nullptr)
            *refusal = onDisk.GetRefusal() + kJobNotLoaded;
        return false;
    }
    return CConfigFile::WriteSettingsFile(JOB_SETTINGS_NAME, [&job](CConfigFile& file) {
        for (const JobLineDef& line : JOB_LINES)
            file.WriteText(line.key, job.*line.field);
    });
}

void NoteJobFieldTyped(const CJob& job, const CString* field)
{
    for (const JobLineDef& line : JOB_LINES)
        if (&(job.*line.field) == field)
            CConfigFile::NoteValueTyped(JobFilePath(), line.key);
}

bool LoadJob(CJob& job, CString* refusal)
{
    CString why;
    const CKeyedSettings::FILE_READ read = ReadJobFile(JobFilePath(), job, why);
    if (read == CKeyedSettings::FILE_REFUSED && refusal != nullptr)
        *refusal = why;
    return read == CKeyedSettings::FILE_READ_WHOLE;
}
