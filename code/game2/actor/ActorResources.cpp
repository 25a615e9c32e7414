// The actor's release of what its resources made: icon, effects, blood nodes, tasks, models and motions.
#include <cstdlib>
#include <initializer_list>

#include "engine/app/DeferredCallQueue.h"
#include "game2/actor/Actor.h"
#include "game2/effect/EffectServices.h"
#include "game2/enemy/EnemyServices.h"
#include "game2/model/Model.h"
#include "game2/motion/Motion.h"
#include "game2/ui/BattleIcon.h"

namespace {

// The render thread may still read a motion's bindings for a while after its actor lets it go.
constexpr int32_t kMotionReleaseFrames = 30;

void DeleteMotion(void* motion)
{
    delete static_cast<Motion*>(motion);
}

void KillTask(Task*& task)
{
    if (task != nullptr)
        task->Kill();
    task = nullptr;
}

template <typename Effect>
void KillEffect(Effect*& effect)
{
    if (effect != nullptr)
        effect->Kill();
    effect = nullptr;
}

// False while the handle's task lives; an ended one is cleared.
bool HandleEnded(TaskHandle& handle)
{
    if (handle.task == nullptr)
        return true;
    if (handle.IsValid())
        return false;
    handle = TaskHandle();
    return true;
}

} // namespace

bool Actor::KillAttachedTasks()
{
    for (Task*& task : attachedTasks)
        KillTask(task);
    return true;
}

bool Actor::Unload()
{
    KillEffect(battleIcon);
    KillTask(navelEffect);
    KillTask(modelEffect);
    for (int32_t hand = 0; hand < 2; ++hand) {
        KillEffect(bladeTrails[hand]);
        KillEffect(bladeTracks[hand]);
        KillEffect(heatEffects[hand]);
    }
    StopDizzyStars();
    GetEnemyServices().ForgetAttacker(this);
    std::free(footShadows.records);
    footShadows = {0, 0, nullptr};
    if (!ReleaseBloodNodes((flags2 & kActor2Released) != 0))
        return false;
    KillAttachedTasks();
    for (Task*& task : ownedTasks)
        KillTask(task);
    if (!HandleEnded(taskHandle1) || !HandleEnded(taskHandle2))
        return false;
    KillTask(ownedTask);
    if (finished != 1)
        return false;

    for (Model** owned : {&model, &subModel, &weaponModel1, &weaponModel2}) {
        Model::Release(*owned);
        *owned = nullptr;
    }
    resourceTable = nullptr;
    // Grunts share their motion tables.
    if (!IsGruntKind(kind) && motions != nullptr) {
        DeferredCallQueue* queue = DeferredCallQueue::Instance();
        for (int32_t i = 0; i < motionCount; ++i) {
            if (motions[i] == nullptr)
                continue;
            if (queue != nullptr)
                queue->Schedule(motions[i], kMotionReleaseFrames, DeferredCallQueue::Bind(DeleteMotion));
            else
                delete motions[i];
        }
        delete[] motions;
        motions = nullptr;
        motionCount = 0;
    }
    loadState = 0;
    return true;
}
