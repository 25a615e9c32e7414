#pragma once
// The frame every beam, projectile, flash and spark of the fights shares: a task with an effect clock right
// behind the task base, sprite layers of effect quads drawn one primitive per layer, and the fixed order of
// work in the update, draw and on-kill. An owner (a boss, enemy or player state) makes such a task with its
// class's creator, keeps it in an EffectHold and ends it with the class's finish operation, a kill request
// or Task::Kill. Game thread only, inside the task passes; no locks.
#include <cstdint>

#include "game2/effect/EffectClock.h"
#include "game2/effect/EffectPrim.h"
#include "game2/effect/EffectPrimBatch.h"
#include "game2/system/task/Task.h"
#include "libsrc2/ravav/render/GcTexture.h"

class RslTable;

// An image of an effect's resources with its size in bytes; data null (size 0) for none.
struct EffectImage {
    void* data = nullptr;
    uint32_t size = 0;
};

// A sprite layer: N quads linked into one batch that draws them as one quad primitive with one texture.
// The layer's own texture is bound by the layers that have an image; a layer without one draws with the
// texture of another layer of the same task (its batch points there). A missing image leaves the texture
// unbound and the layer draws without one.
template <int32_t N>
struct EffectQuadLayer {
    static constexpr int32_t kCount = N;

    EffectQuadLayer() { batch.type = EffectPrimBatch::kQuads; }

    // Binds the layer's own texture to the image (none: left unbound). The image is not owned.
    void BindImage(const EffectImage& image, uint32_t wrapMode)
    {
        GcTexture::InitFromImage(static_cast<GcTextureImage*>(image.data), &texture, wrapMode, 1, 0, false,
                                 image.data != nullptr ? image.size : 0);
    }
    // Quads with depth test on and depth write off, drawn with map (null: untextured); false when the batch
    // was set up already.
    bool SetUpBatch(GcTexture* map) { return batch.Setup(EffectPrimBatch::kQuads, map, true, false); }
    // Quad i appended to the batch; active or not, camera-facing or not.
    void Link(int32_t i, bool active, bool cameraFacing)
    {
        EffectQuad& quad = quads[i];
        quad.flags = active ? quad.flags | EffectPrim::kEnabled : quad.flags & ~EffectPrim::kEnabled;
        if (cameraFacing)
            quad.flags |= EffectPrim::kBillboard;
        batch.Add(&quad);
    }
    void LinkAll(bool active, bool cameraFacing)
    {
        for (int32_t i = 0; i < N; ++i)
            Link(i, active, cameraFacing);
    }
    // Every quad's fade stepped, while the batch is set up, shown and not frozen.
    void Update() { batch.Update(); }
    void Draw() { batch.Draw(); }
    // Every quad to alpha 0 over frames, its colour kept.
    void FadeOut(uint16_t frames)
    {
        for (EffectQuad& quad : quads)
            quad.FadeTo(frames, 0);
    }
    void ReleaseTexture() { GcTexture::Release(&texture); }

    EffectQuad quads[N];
    EffectPrimBatch batch;
    GcTexture texture;
};

// The base of the fights' effect tasks. The clock starts alive and visible with a step of 1.
class CharEffectTask : public Task {
public:
    EffectClock clock;

protected:
    explicit CharEffectTask(int32_t classIndex) : Task(classIndex) {}
    ~CharEffectTask() = default;

    // The head of the standard update: a requested kill happens here (Task::HandleKillRequest, which is
    // also the owners' way to end an effect at its next update); then false while the clock is not
    // alive, while the player holds the world still (the whole effect stands, fades and clock included) and
    // while the clock is paused. True when the class's own step is to run.
    bool BeginStandardUpdate();
    // The frame of the standard draw: fog off and additive blending; then alpha blending and fog on again
    // with its stored settings.
    static void BeginStandardDraw();
    static void EndStandardDraw();

    // The on-kill's and the finish's piece: a sound stopped at once and forgotten (nothing for 0).
    static void StopSound(uint32_t& handle);
};

// An owner's hold on an effect task it made: the task pointer with its handle. Get answers the task while
// the task system still lists it under that serial, and otherwise forgets it without touching it, so an
// owner never reaches a freed task.
template <class T>
class EffectHold {
public:
    EffectHold() = default;
    explicit EffectHold(T* task) { Take(task); }

    void Take(T* task)
    {
        task_ = task;
        handle_ = TaskHandle(task);
    }
    T* Get()
    {
        if (task_ != nullptr && !handle_.IsValid())
            Drop();
        return task_;
    }
    // Killed at its next update without fading; forgotten either way.
    void RequestKill()
    {
        if (Get() != nullptr)
            task_->killRequest = 1;
        Drop();
    }
    // Killed at once, its on-kill run; forgotten either way.
    void Kill()
    {
        if (Get() != nullptr)
            task_->Kill();
        Drop();
    }
    void Drop()
    {
        task_ = nullptr;
        handle_ = TaskHandle();
    }

private:
    T* task_ = nullptr;
    TaskHandle handle_;
};

// texture bound to the image with the wrap mode and filter, or left unbound for none.
void BindEffectTexture(GcTexture* texture, const EffectImage& image, uint32_t wrapMode, uint32_t filter = 1);
// A colour channel from a float: truncated and held within 0 to 255.
uint8_t EffectColourByte(float value);

// An image of the current effect table ("EFFECT" of the stage's list, or the front end's list without a
// stage manager) by file name; none when there is no table or no such item.
EffectImage FindEffectImage(const char* name);
// The image named name in table; none when the table is null or holds no such item.
EffectImage FindEffectImageIn(RslTable* table, const char* name);
// The image at position index of the current effect table; none past its end or for an entry without data.
EffectImage EffectImageAt(int32_t index);
