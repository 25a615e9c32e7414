#pragma once
// Puts the shot trails and money drops into the running game: the trail's registry create function, the
// money models' class loader, and the makers the enemy shots and money-drop requests call. Once, at start-up, before the class-loader walk.
#include "game2/enemy/EnemyEffectMakers.h"

// The trails behind enemy shots. Every call but Spawn takes a task Spawn made; any other task is ignored.
class GameGunTracks final : public GunTrackMaker {
public:
    Task* Spawn(int32_t points, float width) override;
    void SetColor(Task* trail, int32_t r, int32_t g, int32_t b, int32_t a) override;
    void SetHead(Task* trail, const Vec3& point, float yaw) override;
    void ShortenTo(Task* trail, const Vec3& point, const Vec3& reference) override;
    void FadeOut(Task* trail) override;
};

// The money pickups of money-drop requests.
class GameMoneyDrops final : public MoneyMaker {
public:
    Task* Spawn(const Vec3& at, int32_t amount, int32_t coinLimit, uint8_t homeIn) override;
};

void InstallShotEffects();
