#pragma once
// The two enemy projectile tasks: GeneralBullet (the guns' bullets, registry class 115) and EffectKnife
// (thrown knives, class 160). Both are a task with one embedded BulletMotion and differ only in speed and
// in the light flash at launch. Create answers the flying task for the shooter to register in its
// BulletHitList, or null when it could not start (no trail): such a task would hold a list entry for
// ever without flying, so it is killed at once. A finished flight kills its task on the next update.
// Game thread only.
#include "game2/enemy/BulletMotion.h"

class EnemyBullet : public Task, public BulletMotion {
public:
    // Kills itself once finished; waits while the world is held; else flies.
    void Update() override;
    void Draw() override { DrawDebug(); }
    void OnKill() override { ReleaseTrail(); }

protected:
    explicit EnemyBullet(int32_t classIndex) : Task(classIndex) {}
    // Init and Launch toward target at speed; null (the task killed) when the trail cannot be made.
    static EnemyBullet* Start(EnemyBullet* bullet, const Vec3& from, const Vec3& target, float speed);
};

class GeneralBullet final : public EnemyBullet {
public:
    static constexpr int32_t kClassIndex = 115;
    // 333.3333 a unit of time (166.67 a frame), with a light flash at the start.
    static GeneralBullet* Create(const Vec3& from, const Vec3& target);

private:
    GeneralBullet() : EnemyBullet(kClassIndex) {}
};

class EffectKnife final : public EnemyBullet {
public:
    static constexpr int32_t kClassIndex = 160;
    // 10 a unit of time (5 a frame), no flash.
    static EffectKnife* Create(const Vec3& from, const Vec3& target);

private:
    EffectKnife() : EnemyBullet(kClassIndex) {}
};
