#pragma once
// The attack coordinator's task (registry class 94, update group 0x82): once a frame, while the actor
// manager runs with a ready player, it steps the coordinator, lowers every navigation graph's search
// throttle and updates the list of objects the scripts throw at the player; its draw shows the graphs'
// debug views. The main task's set-up makes the one instance (Create), which lives from then on.
// Game thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/system/task/Task.h"

class BulletHitList;

class QELsTask final : public Task {
public:
    static constexpr int32_t kClassIndex = 94;

    // The one instance; an existing one is kept.
    static QELsTask* Create();
    // The instance, or null before the set-up made it (and after it was killed).
    static QELsTask* Instance() { return instance; }

    void Update() override;
    void Draw() override;
    void OnKill() override;

    // Kind 0 a bullet, 1 a knife from start toward target, into the thrown objects' list; any other kind
    // nothing.
    void FireThrownObject(const Vec3& from, const Vec3& target, int32_t kind);

    BulletHitList* thrownObjects = nullptr;

private:
    QELsTask();

    static QELsTask* instance;
};
