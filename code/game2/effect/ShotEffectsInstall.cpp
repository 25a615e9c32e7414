/*
 * Passes gun trail and money requests from the game's ports to GunTrack and Money, and registers
 * both classes. Callers hold a trail as a plain Task, so each trail call first converts it with
 * GunTrack::From and does nothing when that gives null.
 */
#include "game2/effect/ShotEffectsInstall.h"

#include "game2/effect/GunTrack.h"
#include "game2/effect/Money.h"
#include "game2/system/task/TaskRegistry.h"

namespace {

GameGunTracks g_trails;
GameMoneyDrops g_money;

} // namespace

Task* GameGunTracks::Spawn(int32_t points, float width)
{
    return GunTrack::Spawn(points, width);
}

void GameGunTracks::SetColor(Task* trail, int32_t r, int32_t g, int32_t b, int32_t a)
{
    if (GunTrack* track = GunTrack::From(trail))
        track->SetColor(r, g, b, a);
}

void GameGunTracks::SetHead(Task* trail, const Vec3& point, float yaw)
{
    if (GunTrack* track = GunTrack::From(trail))
        track->SetHead(yaw, point);
}

void GameGunTracks::ShortenTo(Task* trail, const Vec3& point, const Vec3& reference)
{
    if (GunTrack* track = GunTrack::From(trail))
        track->ShortenTo(point, reference);
}

void GameGunTracks::FadeOut(Task* trail)
{
    if (GunTrack* track = GunTrack::From(trail))
        track->FadeOut();
}

Task* GameMoneyDrops::Spawn(const Vec3& at, int32_t amount, int32_t coinLimit, uint8_t homeIn)
{
    return Money::Spawn(at, amount, coinLimit, homeIn);
}

void InstallShotEffects()
{
    TaskRegistry[GunTrack::kClassIndex].create = &GunTrack::CreateDefault;
    TaskClassInfo& money = TaskRegistry[Money::kClassIndex];
    // Money gets load functions here and no create function, unlike the gun track.
    money.loadRequest = &Money::LoadRequest;
    money.loadPoll = &Money::LoadPoll;
    // The makers are static objects, so these pointers stay valid while the program runs.
    SetGunTrackMaker(&g_trails);
    SetMoneyMaker(&g_money);
}
