/*
 * Runs one stream read on the task thread and reports the outcome through a callback that fires at
 * most once per Setup. Run, OnDequeued and RequestStop meet in two atomics, the callback and the
 * stream. Finish swaps the callback out before calling it, so whichever of them gets there first
 * settles it.
 */
#include "mw/snd/SeqLoadTask.h"

#include "mw/db/DbReport.h"
#include "mw/snd/SeqFile.h"

namespace mw::snd {

namespace {

constexpr int32_t kReadCancelled = -3;

} // namespace

void SeqLoadTask::Setup(ut::FileStream* fileStream, void* destination, uint32_t bytes, Callback done, void* arg)
{
    stream.store(fileStream);
    buffer = destination;
    size = bytes;
    callbackArg = arg;
    callback.store(done);
}

void SeqLoadTask::Finish(bool success, const void* seqBase, uint32_t seqSize)
{
    if (Callback done = callback.exchange(nullptr))
        done(success, seqBase, seqSize, callbackArg);
}

void SeqLoadTask::Run()
{
    ut::FileStream* source = stream.load();
    if (source == nullptr || buffer == nullptr) {
        Finish(false, nullptr, 0);
        return;
    }
    source->Seek(0, 0);
    const int32_t result = source->Read(buffer, size);
    stream.store(nullptr);
    if (result == 0)
        db::ReportWarning(__FILE__, __LINE__, "failed to load sequence data\n");
    // The sign test must precede the cast: -1 as unsigned is 4294967295 and would pass for a full
    // read.
    if (result == kReadCancelled || result < 0 || uint32_t(result) < size) {
        Finish(false, nullptr, 0);
        return;
    }
    const SeqFileReader reader(buffer, size);
    if (!reader.IsAvailable()) {
        Finish(false, nullptr, 0);
        return;
    }
    Finish(true, reader.GetBaseAddress(), reader.GetBaseSize());
}

void SeqLoadTask::OnDequeued()
{
    Finish(false, nullptr, 0);
}

void SeqLoadTask::RequestStop()
{
    // Cleared before the cancel, so that the Run whose read is cancelled finds no callback in
    // Finish.
    callback.store(nullptr);
    ut::FileStream* source = stream.load();
    if (source == nullptr || !source->CanCancel())
        return;
    if (source->CanAsync())
        source->CancelAsync(nullptr, nullptr);
    else
        source->Cancel();
}

} // namespace mw::snd
