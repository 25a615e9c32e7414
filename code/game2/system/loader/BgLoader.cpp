/*
 * Runs queued loading work in passes. Callers append model builds, motion binds and motion
 * conversions to three fixed arrays; a pass takes them out oldest first and hands them to the work
 * object, then steps the sound archive once and sleeps. Builds and binds share one lock and
 * conversions have their own, and the work runs outside both, so callers can queue while it lasts.
 * Start repeats the pass on a thread until Stop.
 */
#include "game2/system/loader/BgLoader.h"

#include <cstring>

namespace {

BgLoader* g_instance = nullptr;

// Takes the first of count entries and moves the rest down by one.
template <typename T>
T TakeFirst(T* entries, uint32_t count)
{
    // Needs the queue's lock and a count of at least 1, as 0 - 1 would wrap. From a, b, c two
    // entries move, leaving b, c, c; the caller then stores the count 2.
    T first = entries[0];
    memmove(entries, entries + 1, (count - 1) * sizeof(T));
    return first;
}

// Appends under the queue's lock; false when the queue is full.
template <typename T>
bool Append(CriticalSection& lock, std::atomic<uint32_t>& count, T* entries, const T& entry)
{
    CriticalSectionLock hold(&lock);
    // Relaxed order is enough because the lock orders the entries; the count is atomic so that it
    // can also be read without the lock.
    const uint32_t queued = count.load(std::memory_order_relaxed);
    if (queued >= BgLoader::kQueueCapacity)
        return false;
    entries[queued] = entry;
    count.store(queued + 1, std::memory_order_relaxed);
    return true;
}

} // namespace

BgLoader::BgLoader(BgLoaderWork* work_, SleepFunction sleep_) : work(work_), sleep(std::move(sleep_))
{
    g_instance = this;
}

BgLoader::~BgLoader()
{
    // The thread uses this object's members, so it must have ended before they go.
    Stop();
    if (g_instance == this)
        g_instance = nullptr;
}

BgLoader* BgLoader::Instance()
{
    return g_instance;
}

bool BgLoader::QueueModelBuild(Model* model)
{
    return Append(modelLock, modelBuildCount, modelBuilds, model);
}

bool BgLoader::QueueMotionBind(const MotionBindRequest& request)
{
    return Append(modelLock, motionBindCount, motionBinds, request);
}

bool BgLoader::QueueMotionConversion(Motion* motion)
{
    return Append(motionLock, motionConversionCount, motionConversions, motion);
}

bool BgLoader::Start()
{
    if (thread.handle != nullptr)
        return false;
    // Cleared before the thread exists, or the request of an earlier Stop would end its loop at
    // once.
    stopRequested.store(false);
    // The trailing words 6 and 0 are the descriptor's processor mask and reserved word, as the game passes them.
    if (OSCreateThread(&thread, ThreadEntry, this, nullptr, kThreadStackSize, kThreadPriority, 0, "YBBgThread", 0, 6,
                       0) == 0)
        return false;
    OsResumeThread(&thread);
    return true;
}

void BgLoader::Stop()
{
    if (thread.handle == nullptr)
        return;
    // The flag is read only between passes, so the join waits for the current pass to end. The
    // loader's own thread must not call this.
    stopRequested.store(true);
    OsJoinThread(&thread);
    OsDestroyThread(&thread);
}

uint32_t BgLoader::ThreadEntry(void* argument)
{
    auto* loader = static_cast<BgLoader*>(argument);
    while (!loader->stopRequested.load())
        loader->RunPass();
    return 0;
}

bool BgLoader::RunOneModelRequest()
{
    modelLock.Enter();
    // Builds go before binds, so a model queued for both is built before its motion is bound.
    const uint32_t builds = modelBuildCount.load(std::memory_order_relaxed);
    if (builds != 0) {
        Model* model = TakeFirst(modelBuilds, builds);
        modelBuildCount.store(builds - 1, std::memory_order_relaxed);
        modelLock.Leave();
        work->BuildModel(model);
        return true;
    }
    const uint32_t binds = motionBindCount.load(std::memory_order_relaxed);
    if (binds != 0) {
        const MotionBindRequest request = TakeFirst(motionBinds, binds);
        motionBindCount.store(binds - 1, std::memory_order_relaxed);
        // Set under the same hold of the lock that removes the request, so CancelMotionBinds finds
        // a bind either queued or running.
        bindingModel = request.model;
        modelLock.Leave();
        work->BindMotion(request);
        modelLock.Enter();
        bindingModel = nullptr;
        modelLock.Leave();
        return true;
    }
    modelLock.Leave();
    return false;
}

// Takes no lock, so the caller must hold modelLock. Cancelling A in A, B, A, C leaves B, C in
// order. False means a bind for this model is running and its model is still in use.
bool BgLoader::CancelMotionBinds(const Model* model)
{
    const uint32_t count = motionBindCount.load(std::memory_order_relaxed);
    uint32_t kept = 0;
    for (uint32_t i = 0; i < count; ++i)
        if (motionBinds[i].model != model)
            motionBinds[kept++] = motionBinds[i];
    motionBindCount.store(kept, std::memory_order_relaxed);
    return bindingModel != model;
}

void BgLoader::DrainMotionConversions()
{
    while (motionConversionCount.load(std::memory_order_relaxed) != 0) {
        motionLock.Enter();
        // Read again under the lock, since the first look was made without it.
        const uint32_t count = motionConversionCount.load(std::memory_order_relaxed);
        if (count == 0) {
            motionLock.Leave();
            break;
        }
        Motion* motion = TakeFirst(motionConversions, count);
        motionConversionCount.store(count - 1, std::memory_order_relaxed);
        motionLock.Leave();
        work->ConvertMotion(motion);
    }
}

void BgLoader::RunPass()
{
    while (ModelBuildCount() != 0 || MotionBindCount() != 0)
        RunOneModelRequest();
    DrainMotionConversions();
    work->StepSoundArchive();
    sleep();
}
