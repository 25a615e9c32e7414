/*
 * Starts the enemy projectiles and ends their tasks: both Create functions pass a new bullet
 * through Start, which answers it flying or kills it, and Update later kills it once its flight is
 * marked finished.
 */
#include "game2/enemy/EnemyBullets.h"

#include "game2/system/actors/ActorManager.h"

void EnemyBullet::Update()
{
    if (finished != 0) {
        Kill();
        return;
    }
    BulletMotion::Update();
}

EnemyBullet* EnemyBullet::Start(EnemyBullet* bullet, const Vec3& from, const Vec3& target, float speed)
{
    if (!bullet->Init()) {
        bullet->Kill();
        return nullptr;
    }
    bullet->Launch(from, target, speed);
    return bullet;
}

GeneralBullet* GeneralBullet::Create(const Vec3& from, const Vec3& target)
{
    // The cast holds because Start answers the very pointer it was given, or null. The flash waits
    // for that answer, so a bullet that failed to start lights nothing.
    auto* bullet = static_cast<GeneralBullet*>(Start(new GeneralBullet(), from, target, kDefaultSpeed));
    if (bullet != nullptr) {
        if (ActorManager* manager = ActorManager::Instance())
            manager->StartLightFlash(20.0f, from, 0x78783cffu, 1200, 1.0f, 3);
    }
    return bullet;
}

EffectKnife* EffectKnife::Create(const Vec3& from, const Vec3& target)
{
    return static_cast<EffectKnife*>(Start(new EffectKnife(), from, target, 10.0f));
}
