#pragma once
// The particle task: plays one particle effect set made with the effect editor. A set is built from the
// particle data of a resource table and owned by the task, or handed over by its owner (the effect spawn
// list's particle source) and only played here. The set reads the emitter's translation and rotation through
// the pointers given at creation on every step, so they must outlive the task. The task never ends by
// itself: its owner (or the spawn list) kills it. Main thread only.
#include <memory>

#include "console/mtx/MtxTypes.h"
#include "game2/debug/particle/ParticleEffect.h"
#include "game2/system/task/Task.h"

class RslTable;

// The game's particle effect sets are the particle runtime's effects: the emitters of one data block, their
// textures and cell animations.
using ParticleEffectSet = ParticleEffect;

class hPerticle final : public Task {
public:
    static constexpr int32_t kClassIndex = 59;

    // A task over a set built from table: entry 0 a sub-table whose entry 0 is the particle data, entry 1
    // (optional) the textures, entry 2 (optional) the "canm" animations. Its ready emitters start at once.
    // Null, with no task made, when the table holds no usable data (missing, truncated or oversized); then,
    // when refusal is given, it names the reason.
    static hPerticle* CreateFromTable(const Vec3* translation, const Vec3* rotation, RslTable* table,
                                      const char** refusal = nullptr);
    // A task over a set somebody else keeps; the set's ready emitters start at once. Null for a null set.
    static hPerticle* CreateShared(const Vec3* translation, const Vec3* rotation, ParticleEffectSet* set);

    // Steps the set with the task's pointers; then the kill request.
    void Update() override;
    void Draw() override;
    // An owned set is destroyed with its textures; a shared one is left with every emitter stopping.
    void OnKill() override;

    ParticleEffectSet* Set() const { return set_; }
    bool OwnsSet() const { return owned_ != nullptr; }

    const Vec3* translation = nullptr;
    const Vec3* rotation = nullptr;

private:
    hPerticle() : Task(kClassIndex) {}

    ParticleEffectSet* set_ = nullptr;
    std::unique_ptr<ParticleEffectSet> owned_;
};
