/*
 * Shows progress while a DTM worker thread builds the depths array, along with the column, row and
 * depth it has reached. StartWorker hands the thread pointers to the byte counters and to
 * m_Easting, m_Northing and m_Depth, and OnProgressTick reads them back. The UM_DTM_THREAD message
 * goes to OnEndThread.
 */
#include "featureui/loaders/DtmDepths.h"

#include "featureui/loaders/DtmResources.h"
#include "featureui/loaders/LoadDtmDlg.h"
#include "features/Dtm.h"
#include "features/LoadDtmThread.h"
#include "foundation/WindowMessages.h"

#include <cfloat>

namespace
{
UINT DtmDepthsTemplate()
{
    RegisterDtmTemplates();
    return IDD_DTM_DEPTHS;
}
} // namespace

IMPLEMENT_DYNAMIC(CDtmDepths, CProgressDialog)

BEGIN_MESSAGE_MAP(CDtmDepths, CProgressDialog)
ON_REGISTERED_MESSAGE(UM_DTM_THREAD, &CDtmDepths::OnEndThread)
END_MESSAGE_MAP()

CDtmDepths::CDtmDepths(CWnd* pParent) : CProgressDialog(DtmDepthsTemplate(), IDC_DTM_PROGRESS, pParent)
{
}

// Stopped here, while the RequestStop called on the way is still this class's override.
CDtmDepths::~CDtmDepths()
{
    StopWorker();
}

void CDtmDepths::DoDataExchange(CDataExchange* pDX)
{
    CProgressDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDCANCEL, m_Quit);
}

CString CDtmDepths::GetCaption()
{
    return DtmCaption(m_pDtm, "Making Depths Array fo %s", "Making Depths Array fo %s and %s");
}

CWinThread* CDtmDepths::StartWorker()
{
    CLoadDtmThread* worker = CreateDtmWorker(this, m_pDtm, 2, &m_BytesTotal, &m_BytesDone);
    // The pointers are set before ResumeThread, so the thread has them from its first step; a null
    // worker is returned as it is.
    if (worker)
    {
        worker->m_pEasting = &m_Easting;
        worker->m_pNorthing = &m_Northing;
        worker->m_pDepth = &m_Depth;
        worker->ResumeThread();
    }
    return worker;
}

void CDtmDepths::RequestStop()
{
    if (m_pWorker)
        static_cast<CLoadDtmThread*>(m_pWorker)->m_bStop = true;
}

void CDtmDepths::OnProgressTick()
{
    SetProgressPosition(m_BytesDone, m_BytesTotal);
    if (!m_pDtm)
        return;
    // The dialog's own look-ups: they keep nothing in the model, whose kept last column and row
    // belong to whoever else looks up depths meanwhile.
    CString text;
    // Each shared value is read once into a local, so the test and the text use the same value. A
    // zero easting or northing leaves its field's last text in place.
    const double easting = m_Easting;
    if (easting != 0.0)
    {
        text.Format("%d", m_pDtm->ColumnOf(easting));
        SetDlgItemText(IDC_DTM_X, text);
    }
    const double northing = m_Northing;
    if (northing != 0.0)
    {
        text.Format("%d", m_pDtm->RowOf(northing));
        SetDlgItemText(IDC_DTM_Y, text);
    }
    const double depth = m_Depth;
    // DBL_MAX stands for no depth and shows as n/a.
    if (depth == DBL_MAX)
        text = "n/a";
    else
        text = FormatFigure("%.2lf", depth);
    SetDlgItemText(IDC_DTM_DEPTH, text);
}
