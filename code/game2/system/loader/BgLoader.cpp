#include "game2/system/loader/BgLoader.h"

#include <cstring>

namespace {

BgLoader* g_instance = nullptr;

// Takes the first of count entries and moves the rest down by one.
template <typename T>
T TakeFirst(T* entries, uint32_t count)
{
    T first = entries[0];
    memmove(entries, entries + 1, (count - 1) * sizeof(T));
    return first;
}

} // namespace

BgLoader::BgLoader(BgLoaderWork* work_, SleepFunction sleep_) : work(work_), sleep(std::move(sleep_))
{
    g_instance = this;
}

BgLoader::~BgLoader()
{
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
    CriticalSectionLock hold(&modelLock);
    const uint32_t count = modelBuildCount.load(std::memory_order_relaxed);
    if (count >= kQueueCapacity)
        return false;
    modelBuilds[count] = model;
    modelBuildCount.store(count + 1, std::memory_order_relaxed);
    return true;
}

bool BgLoader::QueueMotionBind(const MotionBindRequest& request)
{
    CriticalSectionLock hold(&modelLock);
    const uint32_t count = motionBindCount.load(std::memory_order_relaxed);
    if (count >= kQueueCapacity)
        return false;
    motionBinds[count] = request;
    motionBindCount.store(count + 1, std::memory_order_relaxed);
    return true;
}

bool BgLoader::QueueMotionConversion(Motion* motion)
{
    CriticalSectionLock hold(&motionLock);
    const uint32_t count = motionConversionCount.load(std::memory_order_relaxed);
    if (count >= kQueueCapacity)
        return false;
    motionConversions[count] = motion;
    motionConversionCount.store(count + 1, std::memory_order_relaxed);
    return true;
}

bool BgLoader::Start()
{
    if (thread.handle != nullptr)
        return false;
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
        modelLock.Leave();
        work->BindMotion(request);
        return true;
    }
    modelLock.Leave();
    return false;
}

void BgLoader::DrainMotionConversions()
{
    while (motionConversionCount.load(std::memory_order_relaxed) != 0) {
        motionLock.Enter();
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
