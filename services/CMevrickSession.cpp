/*
 * Keeps one program-wide pointer to the registered session; the free functions reach it and its
 * batches through that pointer and return nullptr while none is registered.
 */
#include "services/CMevrickSession.h"

namespace {
CMevrickSession* gSession = nullptr;
}

CMevrickSession::~CMevrickSession() { UnregisterSession(); }

void CMevrickSession::RegisterSession() { gSession = this; }

void CMevrickSession::UnregisterSession()
{
    // An older session that ends late must not remove its successor.
    if (gSession == this)
        gSession = nullptr;
}

CMevrickSession* GetMevrickSession() { return gSession; }

CDBHistoryArray* SessionHistoryBatch(CMevrickSession::Batch batch)
{
    return gSession ? gSession->GetHistoryBatch(batch) : nullptr;
}

CDBEventArray* SessionEventBatch(CMevrickSession::Batch batch)
{
    return gSession ? gSession->GetEventBatch(batch) : nullptr;
}
