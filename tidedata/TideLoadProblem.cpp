/*
 * Builds and formats load problems: AddTideLoadProblem keeps only the name after the last
 * backslash, and Format leaves out the number when it is 0 or less.
 */
#include "tidedata/TideLoadProblem.h"

CString TideLoadProblem::Format() const
{
    CString text;
    if (nRecord <= 0)
        text.Format("%s: %s", strFile.GetString(), strReason.GetString());
    else
        text.Format("%s %s %d: %s", strFile.GetString(), bLine ? "line" : "record", nRecord, strReason.GetString());
    return text;
}

void AddTideLoadProblem(std::vector<TideLoadProblem>& problems, const CString& path, int number,
                        const CString& reason, bool line)
{
    const int slash = path.ReverseFind('\\');
    TideLoadProblem problem;
    // A path with no backslash is kept whole.
    problem.strFile = slash < 0 ? path : path.Mid(slash + 1);
    problem.nRecord = number;
    problem.strReason = reason;
    problem.bLine = line;
    problems.push_back(problem);
}
