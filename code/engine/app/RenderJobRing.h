#pragma once
// The render loop's job ring: a small loop with a producer lock through which any thread queues
// RenderJobs. It has no thread of its own: the render thread takes its records one at a time between
// command blocks (RenderLoop::RunJobs), so its attach and sync records are taken there too. Job records
// are type 14 and hold the job's address; the job taken out last is the current job until it finishes.
#include "engine/app/CommandLoop.h"

class RenderJob;

constexpr uint32_t kRecordRenderJob = 14;

class RenderJobRing : public CommandLoop {
public:
    explicit RenderJobRing(uint32_t ringSize) : CommandLoop(ringSize, true, kWaitWithoutLimit) {}

    // Any thread: queues the job's address; false when the ring takes no record.
    bool Post(RenderJob* job);
    // Render thread: carries out the next record, when there is one.
    bool DispatchOne();

    RenderJob* CurrentJob() const { return currentJob; }
    void ClearCurrentJob() { currentJob = nullptr; }

    void HandleRecord(CommandRingRecord* record) override;

private:
    RenderJob* currentJob = nullptr;
};
