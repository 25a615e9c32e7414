/*
 * Carries job addresses from any thread to the render thread: Post copies the pointer into a
 * record, and handling that record makes it the current job without running it.
 */
#include "engine/app/RenderJobRing.h"

#include <cstring>

bool RenderJobRing::Post(RenderJob* job)
{
    if (Reserve(kRecordRenderJob, sizeof(job)) == nullptr)
        return false;
    Write(&job, sizeof(job));
    Commit();
    return true;
}

bool RenderJobRing::DispatchOne()
{
    if (!RecordAvailable())
        return false;
    DispatchRecord();
    return true;
}

void RenderJobRing::HandleRecord(CommandRingRecord* record)
{
    if (record->type == kRecordRenderJob && record->payloadSize >= sizeof(RenderJob*))
        memcpy(&currentJob, record->Payload(), sizeof(RenderJob*));
}
