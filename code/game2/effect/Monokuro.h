#pragma once
// The monochrome screen filter: every frame the finished picture is copied into an 8-bit intensity texture
// and laid over the screen with an alpha that fades in and out, so the scene loses its colour by degrees.
// Models and effect tasks queued with the filter are drawn again after the grey overlay and keep their
// colour; their owners queue them anew every frame, and the first filter's draw drains both queues.
//
// The filter, model and effect lists are shared by every filter and bounded (32 filters, 256 models, 256
// effects): a full list refuses the newcomer, which then goes on as if no filter were there. Main thread
// only.
#include <cstdint>

#include "game2/system/task/Task.h"
#include "libsrc2/ravav/render/GcTexture.h"

class Model;

class Monokuro final : public Task {
public:
    static constexpr int32_t kClassIndex = 64;
    static constexpr int32_t kMostFilters = 32;
    static constexpr int32_t kMostQueued = 256;
    static constexpr int32_t kCaptureWidth = 640;
    static constexpr int32_t kCaptureHeight = 480;
    // The intensity copy format of the render target.
    static constexpr uint32_t kCopyFormat = 1;
    // Draws the overlay skips after the target is made, and after the level reached 0 before it is released.
    static constexpr int32_t kSettleDraws = 2;

    // A filter switched off at level 0 joins the filter list; null when 32 filters exist already.
    static Monokuro* Create();

    // Any value but 0 switches the filter on; GetState reads values other than 0 and 1 as off.
    void SetActive(uint8_t onValue) { on = onValue; }
    // 0 off without a capture, 1 on below full strength, 2 on at exactly full strength, 3 off but still
    // holding its capture.
    int32_t GetState() const;

    static bool IsAny();
    // Some filter is on, or off but still holding its capture.
    static bool IsFilterActive();
    // Whether the model is queued (already queued counts as queued; a full list refuses).
    static bool QueueModel(Model* model);
    static void UnqueueModel(Model* model);
    // Appends task when it is not queued and the list has room, and clears its draw-enabled flag so the
    // normal draw pass leaves it to the filter; whether it is on the list afterwards.
    static bool QueueEffect(Task* task);
    // Takes task off the effect list when it is there (the list closes up behind it).
    static void UnqueueEffect(Task* task);
    static bool IsEffectQueued(const Task* task);
    static int32_t QueuedEffects();
    static int32_t QueuedModels();
    static int32_t Filters();

    // The registry loader pair: the request starts a load (empties the three lists) unless the class is
    // loaded or a load runs; the poll steps 100 -> 200 -> loaded and reports done at the last step.
    static bool LoadRequest();
    static bool LoadPoll();
    static bool IsLoaded();
    // Empties the lists and forgets the load: at start-up, when no filter of an earlier run survives.
    static void ForgetAll();

    void Update() override;
    void Draw() override;
    void OnKill() override;

    GcTexture capture;
    int32_t fadeInDelay = 0;
    int32_t releaseDelay = 0;
    uint8_t captured = 0;
    uint8_t on = 0;
    float level = 0.0f;
    int32_t fadeInFrames = 120;
    int32_t fadeOutFrames = 120;

private:
    Monokuro();
    void DrawOverlay();
};
