/*
 * Reloads one CShape from its shapefile on a worker thread. Run clears the shape's entities and
 * problem text, reads its projection, dBase field names and header, then reads each entity in turn
 * through the shapefile library while polling m_bStop and writing the 1-based number being read to
 * *m_pProgress. When it is done it posts UM_SHAPE_THREAD to the owner window. SetOwner must be
 * called before the thread starts so that the window handle is in place, and because the object is
 * not auto-deleted, WaitForEnd can join it afterwards.
 */
#include "features/LoadShapeThread.h"

#include "features/Shape.h"
#include "features/ShapeIo.h"
#include "foundation/WindowMessages.h"
#include "platform/core/Sync.h"

IMPLEMENT_DYNCREATE(CLoadShapeThread, CWinThread)

CLoadShapeThread::CLoadShapeThread()
    : m_pOwner(nullptr), m_hOwner(nullptr), m_pShape(nullptr), m_pProgress(nullptr), m_bStop(false)
{
    // The object outlives Run, so m_hThread stays valid for WaitForEnd; whoever starts the thread
    // must delete it.
    m_bAutoDelete = FALSE;
}

BOOL CLoadShapeThread::InitInstance()
{
    return TRUE;
}

int CLoadShapeThread::Run()
{
    bool complete = false;
    if (m_pShape)
    {
        CShape& shape = *m_pShape;
        shape.RemoveAllEntities();
        shape.m_strProblem.Empty();
        shape.ReadProjectionFile(shape.m_FilePath);
        shape.m_Dbase.SetFile(shape.m_FilePath);
        shape.m_Dbase.ReadFieldNames();
        // The file is opened only when ReadInfo succeeds; otherwise nothing is read and the posted
        // result reports an incomplete load.
        SHPHandle file = shape.ReadInfo() ? SHPOpenLL(shape.m_FilePath, "rb", GetShapeFileHooks()) : nullptr;
        if (file)
        {
            const int count = shape.m_EntityCount;
            int read = 0;
            int unreadable = 0;
            while (read < count && !m_bStop)
            {
                if (m_pProgress)
                    *m_pProgress = read + 1;
                // An entity that cannot be read keeps its place, so that entities and table
                // records stay paired.
                SHPObject* entity = SHPReadObject(file, read);
                unreadable += entity ? 0 : 1;
                shape.AddTail(entity);
                ++read;
            }
            SHPClose(file);
            // A stop request ends the loop early, so read < count. For example, stopping after 4
            // of 10 entities gives an incomplete result even though no entity failed.
            complete = (read == count) && unreadable == 0;
            if (unreadable > 0)
            {
                CString damaged;
                damaged.Format("%d of the %d entities of %s cannot be read: the shapefile is damaged.",
                               unreadable, count, shape.m_FilePath.GetString());
                // Added on its own line after any problem text already set during this run.
                shape.m_strProblem += (shape.m_strProblem.IsEmpty() ? "" : "\n") + damaged;
            }

            shape.LoadDisplaySettings();
            const int column = shape.m_Dbase.FindFieldName("TEXTSTRING");
            // The settings are rewritten only when the TEXTSTRING column differs from the current
            // label column.
            if (column >= 0 && column != shape.m_LabelColumn)
            {
                shape.m_LabelColumn = static_cast<int16_t>(column);
                shape.SaveDisplaySettings();
            }
        }
    }
    if (m_hOwner)
        ::PostMessage(m_hOwner, UM_SHAPE_THREAD, complete ? 0 : 1, 0);
    return 0;
}

void CLoadShapeThread::SetOwner(CCmdTarget* owner)
{
    m_pOwner = owner;
    // The handle is taken on the caller's thread; Run uses only m_hOwner.
    m_hOwner = owner ? owner->GetSafeHwnd() : nullptr;
}

void CLoadShapeThread::WaitForEnd()
{
    if (m_hThread)
        WaitForSingleObject(m_hThread, INFINITE);
}
