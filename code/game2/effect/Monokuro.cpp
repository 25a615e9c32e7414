/*
 * Lays an intensity copy of the screen over the picture with a fading strength, then draws queued
 * models and effects on top so that they escape the filter. Update creates and releases the
 * capture texture and moves level towards 1 or 0, while Draw counts down the settle delays, draws
 * the overlay and empties the queues. The filter list, both queues and the loader's state are
 * shared by all filters, so the first filter to draw in a frame uses up the queues for the others.
 */
#include "game2/effect/Monokuro.h"

#include "game2/model/Model.h"
#include "libsrc2/ravav/render/GcDraw.h"
#include "libsrc2/ravav/render/GcDrawState.h"
#include "libsrc2/ravav/render/GcTevPreset.h"

namespace {

constexpr int32_t kCopyFilter = 100;

// In each list the first count entries are in use and the rest are null. The pointers are not
// owned: a queued model or task that goes away before the next Draw must be unqueued first.
struct MonokuroShared {
    Monokuro* filters[Monokuro::kMostFilters] = {};
    int32_t filterCount = 0;
    Model* models[Monokuro::kMostQueued] = {};
    int32_t modelCount = 0;
    Task* effects[Monokuro::kMostQueued] = {};
    int32_t effectCount = 0;
    int32_t loadStep = 0; // 0 idle, 100, 200
    uint8_t loaded = 0;
};

MonokuroShared g_shared;

// Removes entry i of a list of count entries, closing the gap in order.
template <typename T>
void RemoveAt(T* list, int32_t& count, int32_t i)
{
    // Needs i within 0 to count - 1. Removing entry 0 of a, b, c leaves b, c, null and a count of
    // 2.
    for (int32_t j = i; j + 1 < count; ++j)
        list[j] = list[j + 1];
    list[--count] = nullptr;
}

template <typename T>
int32_t IndexOf(T* const* list, int32_t count, const T* item)
{
    for (int32_t i = 0; i < count; ++i)
        if (list[i] == item)
            return i;
    return -1;
}

void EmptyQueues()
{
    g_shared.modelCount = 0;
    g_shared.effectCount = 0;
    for (Model*& m : g_shared.models)
        m = nullptr;
    for (Task*& t : g_shared.effects)
        t = nullptr;
}

} // namespace

Monokuro::Monokuro() : Task(kClassIndex) {}

Monokuro* Monokuro::Create()
{
    if (g_shared.filterCount >= kMostFilters)
        return nullptr;
    Monokuro* filter = new Monokuro();
    g_shared.filters[g_shared.filterCount++] = filter;
    return filter;
}

// 0 is off, 1 fading in, 2 at full strength and 3 switched off but still holding its capture. The
// exact comparison with 1 works because Update clamps level to exactly that value.
int32_t Monokuro::GetState() const
{
    if (on == 1)
        return level == 1.0f ? 2 : 1;
    if (on == 0)
        return captured != 0 ? 3 : 0;
    return 0;
}

bool Monokuro::IsAny()
{
    return g_shared.filterCount > 0;
}

bool Monokuro::IsFilterActive()
{
    for (int32_t i = 0; i < g_shared.filterCount; ++i) {
        // A filter that is switched off still counts until its capture is released, as it may be
        // fading out.
        const Monokuro* f = g_shared.filters[i];
        if (f->on != 0 || f->captured != 0)
            return true;
    }
    return false;
}

bool Monokuro::QueueModel(Model* model)
{
    if (model == nullptr)
        return false;
    // Queuing a model twice succeeds without a second entry, so it is drawn once.
    if (IndexOf(g_shared.models, g_shared.modelCount, model) >= 0)
        return true;
    if (g_shared.modelCount >= kMostQueued)
        return false;
    g_shared.models[g_shared.modelCount++] = model;
    return true;
}

void Monokuro::UnqueueModel(Model* model)
{
    const int32_t i = IndexOf(g_shared.models, g_shared.modelCount, model);
    if (i >= 0)
        RemoveAt(g_shared.models, g_shared.modelCount, i);
}

bool Monokuro::QueueEffect(Task* task)
{
    if (task == nullptr)
        return false;
    if (IndexOf(g_shared.effects, g_shared.effectCount, task) >= 0)
        return true;
    if (g_shared.effectCount >= kMostQueued)
        return false;
    g_shared.effects[g_shared.effectCount++] = task;
    // Keeps the normal pass from drawing the task as well; Draw sets it back to 1. A task refused
    // by a full queue never gets here and is drawn as usual.
    task->drawEnabled = 0;
    return true;
}

void Monokuro::UnqueueEffect(Task* task)
{
    const int32_t i = IndexOf(g_shared.effects, g_shared.effectCount, task);
    if (i >= 0)
        RemoveAt(g_shared.effects, g_shared.effectCount, i);
}

bool Monokuro::IsEffectQueued(const Task* task)
{
    return IndexOf(g_shared.effects, g_shared.effectCount, task) >= 0;
}

int32_t Monokuro::QueuedEffects()
{
    return g_shared.effectCount;
}

int32_t Monokuro::QueuedModels()
{
    return g_shared.modelCount;
}

int32_t Monokuro::Filters()
{
    return g_shared.filterCount;
}

bool Monokuro::LoadRequest()
{
    if (g_shared.loaded != 0 || g_shared.loadStep != 0)
        return false;
    g_shared.loadStep = 100;
    EmptyQueues();
    g_shared.filterCount = 0;
    for (Monokuro*& f : g_shared.filters)
        f = nullptr;
    return true;
}

// Loading takes two polls after a request: the first moves step 100 to 200 and returns false, the
// second marks the class loaded and returns true. Without a request it stays false.
bool Monokuro::LoadPoll()
{
    if (g_shared.loaded != 0)
        return true;
    if (g_shared.loadStep == 100) {
        g_shared.loadStep = 200;
        return false;
    }
    if (g_shared.loadStep == 200) {
        g_shared.loadStep = 0;
        g_shared.loaded = 1;
        return true;
    }
    return false;
}

bool Monokuro::IsLoaded()
{
    return g_shared.loaded != 0;
}

void Monokuro::ForgetAll()
{
    // Clears the loaded mark as well, so LoadRequest can succeed again.
    g_shared = MonokuroShared{};
}

void Monokuro::Update()
{
    if (HandleKillRequest())
        return;
    if (on != 0 && captured == 0) {
        capture = GcTexture{};
        // On failure captured stays 0 and the next Update tries again. Level may climb meanwhile,
        // but DrawOverlay shows nothing without a capture.
        if (GcTexture::CreateTarget(&capture, kCaptureWidth, kCaptureHeight, kCopyFormat)) {
            captured = 1;
            fadeInDelay = kSettleDraws;
        }
    }
    // releaseDelay is counted down by Draw, so a fade-out that has set it keeps the texture alive
    // for that many further draws.
    if (on == 0 && captured != 0 && level == 0.0f && releaseDelay == 0) {
        GcTexture::Release(&capture);
        captured = 0;
    }
    if (on != 0) {
        // Level holds until Draw has counted the delay down, so the fade does not advance before
        // the overlay can be shown.
        if (fadeInDelay > 0)
            return;
        // With fadeInFrames at 20 each update adds 0.05; the clamp below absorbs the rounding
        // error of the sum.
        level += 1.0f / float(fadeInFrames);
        if (level > 1.0f)
            level = 1.0f;
    } else if (level > 0.0f) {
        level -= 1.0f / float(fadeOutFrames);
        if (level < 0.0f) {
            level = 0.0f;
            releaseDelay = kSettleDraws;
        }
    }
}

void Monokuro::DrawOverlay()
{
    // Truncates, so level 0.5 gives 127 and anything below 1/255 gives 0, which skips the screen
    // copy too.
    const uint8_t alpha = uint8_t(int32_t(level * 255.0f));
    if (alpha == 0 || captured == 0)
        return;
    // The copy takes what is on the screen now, so everything drawn earlier is filtered and
    // whatever is drawn after it keeps its colours.
    GcTexture::CopyFromScreen(&capture, 0, 0, false, capture.width, capture.height, kCopyFilter);
    GcSetDrawState(0, 3, 1, 0, 1);
    // The intensity copy carries no alpha of its own: the overlay's strength comes from the vertex colour.
    GcSetColorFlag(1);
    GcDrawSprite2D(&capture, 0xFFFFFF00u | alpha, 0.0f, 0.0f, float(capture.width), float(capture.height));
    GcSetColorFlag(0);
}

void Monokuro::Draw()
{
    bool skipped = false;
    if (fadeInDelay > 0) {
        --fadeInDelay;
        skipped = true;
    }
    if (releaseDelay > 0) {
        --releaseDelay;
        skipped = true;
    }
    if (!skipped)
        DrawOverlay();

    // Queued models and effects are drawn even on a skipped frame: the normal pass left them out.
    for (int32_t i = 0; i < g_shared.modelCount; ++i) {
        Model* model = g_shared.models[i];
        // The model's own culling setting is put back after the draw, so queuing does not change
        // it for later passes.
        const uint8_t keep = model->neverCull;
        model->neverCull = 1;
        model->Draw(false, false, nullptr);
        model->neverCull = keep;
    }
    g_shared.modelCount = 0;
    for (int32_t i = 0; i < g_shared.effectCount; ++i) {
        Task* task = g_shared.effects[i];
        task->Draw();
        // Queuing lasts for one draw only: the task returns to the normal pass unless it is queued
        // again.
        task->drawEnabled = 1;
    }
    EmptyQueues();
}

void Monokuro::OnKill()
{
    if (captured != 0)
        GcTexture::Release(&capture);
    captured = 0;
    // Leaving the list frees the slot for Create and keeps IsFilterActive from reading a dead
    // filter.
    const int32_t i = IndexOf(g_shared.filters, g_shared.filterCount, this);
    if (i >= 0)
        RemoveAt(g_shared.filters, g_shared.filterCount, i);
}
