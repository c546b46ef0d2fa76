/*
 * Gives the framework a document it can create by run-time class.
 */
#include "acoustic/AcousticDoc.h"

IMPLEMENT_DYNCREATE(CAcousticDoc, CDocument)
