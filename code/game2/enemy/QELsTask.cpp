/*
 * Drives the per-frame enemy work that belongs to no single grunt. The constructor records the
 * task as the instance and makes the thrown objects' list; OnKill deletes the list and clears the
 * pointer, after which Create makes a new task. FireThrownObject fills the list and Update runs
 * it.
 */
#include "game2/enemy/QELsTask.h"

#include "game2/enemy/AttackCoordinator.h"
#include "game2/enemy/BulletHitList.h"
#include "game2/enemy/EnemyBullets.h"
#include "game2/enemy/EnemyPlayer.h"
#include "game2/enemy/NavGraphs.h"
#include "game2/system/actors/ActorManager.h"

namespace {

constexpr int32_t kManagerRunning = 1;

} // namespace

QELsTask* QELsTask::instance = nullptr;

QELsTask::QELsTask() : Task(kClassIndex), thrownObjects(new BulletHitList())
{
    instance = this;
}

QELsTask* QELsTask::Create()
{
    return instance != nullptr ? instance : new QELsTask();
}

void QELsTask::Update()
{
    ActorManager* manager = ActorManager::Instance();
    // While this holds the frame back, search throttles keep their values and thrown objects get
    // no update.
    if (manager == nullptr || manager->player == nullptr || manager->stepState != kManagerRunning)
        return;
    if (!GetEnemyPlayer().IsReadyForCharacter())
        return;
    Attackers.Step();
    DecrementNavGraphThrottles();
    if (thrownObjects != nullptr)
        thrownObjects->Update();
}

void QELsTask::Draw()
{
    ActorManager* manager = ActorManager::Instance();
    // Unlike Update, this does not ask for the running step state, so the graphs' debug views are
    // still drawn while the manager is halted.
    if (manager != nullptr && manager->player != nullptr)
        DrawNavGraphsDebug();
}

void QELsTask::OnKill()
{
    delete thrownObjects;
    thrownObjects = nullptr;
    if (instance == this)
        instance = nullptr;
}

void QELsTask::FireThrownObject(const Vec3& from, const Vec3& target, int32_t kind)
{
    EnemyBullet* shot = nullptr;
    if (kind == 0)
        shot = GeneralBullet::Create(from, target);
    else if (kind == 1)
        shot = EffectKnife::Create(from, target);
    if (shot != nullptr && thrownObjects != nullptr)
        thrownObjects->Add(shot, shot, nullptr, 1.0f, 0.0f, 1, 0.05f, 0, -1);
}
