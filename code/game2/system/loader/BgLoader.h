#pragma once
// The background loader: the thread "YBBgThread" that builds models, binds motions to models and converts
// motion images, which are too slow for the frame, and also reads the sound archive for the sound start-up.
// The model and motion code either does such work at once or queues a request here; the thread takes the
// requests out oldest first and does the work outside the locks, so a producer never waits for a build.
//
// Each pass of the thread: every queued model build, and a motion bind only while no build waits; then
// every queued motion conversion; then the sound archive's step; then a 1 ms sleep.
#include <atomic>
#include <cstdint>
#include <functional>

#include "console/os/OsThread.h"
#include "engine/core/CriticalSection.h"

class Model;
class Motion;
struct MotionDataNode;

// The arguments of one queued Model::BindMotion.
struct MotionBindRequest {
    Model* model;
    Motion* motion;
    MotionDataNode* node; // the first node track to bind from
    int32_t slot;
    float blendTime;
    uint8_t flag;
};
static_assert(sizeof(MotionBindRequest) == 24, "model, motion, node, slot, blend time, flag");

// What the loader does for its requests: the model code builds and binds, the motion code converts, the
// sound start-up reads its archive. Called on the loader thread only.
class BgLoaderWork {
public:
    virtual void BuildModel(Model* model) = 0;
    virtual void BindMotion(const MotionBindRequest& request) = 0;
    virtual void ConvertMotion(Motion* motion) = 0;
    virtual void StepSoundArchive() = 0;

protected:
    ~BgLoaderWork() = default;
};

class BgLoader {
public:
    static constexpr uint32_t kQueueCapacity = 256;
    static constexpr int32_t kThreadPriority = 24; // console priority: below normal
    static constexpr uint32_t kThreadStackSize = 0x10000;

    // The loader's pause between passes; the game's sleeps 1 ms.
    using SleepFunction = std::function<void()>;

    // Becomes the process-wide loader. The queues start empty; the thread starts with Start.
    explicit BgLoader(BgLoaderWork* work, SleepFunction sleep = OsYieldThread);
    // Stops the thread if it runs.
    ~BgLoader();
    BgLoader(const BgLoader&) = delete;
    BgLoader& operator=(const BgLoader&) = delete;

    static BgLoader* Instance();

    // Producers: append under the queue's lock; false, with nothing queued, when 256 requests wait.
    bool QueueModelBuild(Model* model);
    bool QueueMotionBind(const MotionBindRequest& request);
    bool QueueMotionConversion(Motion* motion);

    // Under the model lock: removes the model's motion binds that still wait, keeping the others in order,
    // and answers whether none of its binds runs now (the caller waits and asks again while one does).
    bool CancelMotionBinds(const Model* model);

    // Guards the model-build and motion-bind queues, and the model code's own shared state.
    CriticalSection& ModelLock() { return modelLock; }
    // Guards the motion-conversion queue.
    CriticalSection& MotionLock() { return motionLock; }

    // Creates the thread (console priority 24, 64 KB stack) and resumes it; false when it cannot be
    // created or already runs.
    bool Start();
    // Lets the current pass finish and waits for the thread to end. The game never stops its loader; the
    // loader's owner does so before it goes away.
    void Stop();

    // One pass of the thread's loop, sleep included, on the calling thread.
    void RunPass();
    // Converts queued motions, oldest first, until the queue is empty.
    void DrainMotionConversions();

    uint32_t ModelBuildCount() const { return modelBuildCount.load(std::memory_order_relaxed); }
    uint32_t MotionBindCount() const { return motionBindCount.load(std::memory_order_relaxed); }
    uint32_t MotionConversionCount() const { return motionConversionCount.load(std::memory_order_relaxed); }

private:
    static uint32_t ThreadEntry(void* argument);
    // One model build or, when none waits, one motion bind; false when both queues are empty.
    bool RunOneModelRequest();

    BgLoaderWork* work;
    SleepFunction sleep;
    CriticalSection modelLock;
    CriticalSection motionLock;
    // The counts are written under their locks; the thread's loop tests them without.
    std::atomic<uint32_t> modelBuildCount{0};
    std::atomic<uint32_t> motionBindCount{0};
    std::atomic<uint32_t> motionConversionCount{0};
    Model* modelBuilds[kQueueCapacity];
    MotionBindRequest motionBinds[kQueueCapacity];
    Motion* motionConversions[kQueueCapacity];
    const Model* bindingModel = nullptr; // the model of the bind that runs now, written under the model lock
    OsThread thread{};
    std::atomic<bool> stopRequested{false};
};
