/*
 * Carries out what the damage and guard code asks of the rest of the game: it reads flags from the
 * actor manager and the interface, sends pitch, volume and stop requests to the stage music, and
 * spawns hit effects. The methods keep no state and mainly adapt arguments, so the order and the
 * fixed values in each forwarded call are what matter here. Entries that are not overridden fall
 * through to the base class, and the census table tells the two kinds apart.
 */
#include "game2/player/GamePlayerHitWorld.h"

#include "engine/core/ServiceCensus.h"
#include "game2/effect/BlowDamage.h"
#include "game2/effect/EnemyDamage.h"
#include "game2/effect/FilmFilter.h"
#include "game2/effect/FinishBlow.h"
#include "game2/effect/HitSpark.h"
#include "game2/effect/PointSpark.h"
#include "game2/effect/SlashGuard.h"
#include "game2/player/ThirdPlayer.h"
#include "game2/sound/StageMusic.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/util/OwnEntry.h"
#include "game2/ui/InterfaceServices.h"

bool GamePlayerHitWorld::IsDamageOff()
{
    const ActorManager* manager = ActorManager::Instance();
    // Without an actor manager damage stays on.
    return manager != nullptr && manager->IsBattleEventBit1Set() != 0;
}

bool GamePlayerHitWorld::IsSlotReelBonusActive(int32_t kind)
{
    // The range test runs first, so the interface is asked only for kinds 0 to 4; for other kinds,
    // -1 or 5 for instance, the answer is false.
    return kind >= 0 && kind <= 4 && GetInterfaceServices().SlotBonusFlag(kind);
}

void GamePlayerHitWorld::FadeMusic(float pitch, float volume, int32_t time)
{
    // Both requests take the time first, unlike this method's own parameters, and get the same
    // time so that pitch and volume move together.
    RequestBgmPitch(time, pitch);
    RequestBgmVolume(time, volume);
}

void GamePlayerHitWorld::StopStageMusic()
{
    StopStageBgm(0);
}

void GamePlayerHitWorld::ResetThirdCharacterSpecial(Player& player)
{
    // dodgeCount belongs to ThirdPlayer, so the cast must succeed before it can be cleared; other
    // characters are left alone.
    if (auto* third = dynamic_cast<ThirdPlayer*>(&player))
        third->dodgeCount = 0;
}

void GamePlayerHitWorld::SpawnHitStreak(const Vec3& at, const Vec3& direction, uint32_t colour, int32_t countA,
                                        int32_t countB, float size)
{
    // HitSpark takes the size before the colour, the reverse of this method's order. A negative
    // countA becomes 0, because converted to unsigned a -1 would ask for 4294967295 streaks.
    // countB is signed and passes unchanged.
    HitSpark::Spawn(at, direction, size, colour, countA < 0 ? 0u : uint32_t(countA), countB);
}

void GamePlayerHitWorld::SpawnBlowDamage(const Vec3& at, const Vec3& direction, int32_t flag)
{
    BlowDamage::Spawn(at, direction, flag);
}

void GamePlayerHitWorld::SpawnFinishBlow(const Vec3& at, const Vec3& tip, float facing, const Vec3& base)
{
    // The two values added at the end are the angle, 0, and the kind, 1.
    FinishBlow::Spawn(at, tip, facing, base, 0.0f, 1);
}

void GamePlayerHitWorld::PulseFilm()
{
    // The length is in seconds and written as a float division; the integer form 1 / 6 would give
    // 0.
    FilmFilter::StartPulse(1.0f, 1.0f / 6.0f);
}

void GamePlayerHitWorld::SpawnSlashGuard(const Vec3& at, float yaw, float scale)
{
    SlashGuard::Spawn(at, yaw, scale);
}

void GamePlayerHitWorld::SpawnPointSpark(const Vec3& at, float sizeA, float sizeB, float sizeC)
{
    PointSpark::Spawn(at, sizeA, sizeB, sizeC);
}

Task* GamePlayerHitWorld::CreateDamageOverlay(Actor& owner, Model* model, int32_t fadeStep, uint32_t colour)
{
    // The owner comes in as a reference, so the pointer handed on is not null; the model is passed
    // on as it came, with no test here.
    return EnemyDamage::CreateAtRate(&owner, model, fadeStep, colour);
}

namespace {

// One census row an entry: installed while this owner is and backs the entry with its own code.
bool GamePlayerHitWorldInstalled()
{
    // Asks which hit world is installed at the moment of the call, so the rows follow a later
    // change of owner.
    return dynamic_cast<GamePlayerHitWorld*>(&GetPlayerHitWorld()) != nullptr;
}

// The entry is a template argument, so each row gets its own function and the table can hold bare
// pointers without captured data.
template <auto Entry>
constexpr bool (*OwnHitEntry)() = &OwnEntryInstalled<GamePlayerHitWorld, Entry, &GamePlayerHitWorldInstalled>;

// Rows cover overridden and inherited entries alike. IsHitBlocked, for one, is not declared in
// this class, so its pointer has the type of a base class's member. An entry that gains an
// override here needs no change to its row.
const CensusEntry g_hitEntryCensus[] = {
    {"PlayerHitWorld.IsHitBlocked", OwnHitEntry<&GamePlayerHitWorld::IsHitBlocked>},
    {"PlayerHitWorld.IsDamageOff", OwnHitEntry<&GamePlayerHitWorld::IsDamageOff>},
    {"PlayerHitWorld.IsDeathBlocked", OwnHitEntry<&GamePlayerHitWorld::IsDeathBlocked>},
    {"PlayerHitWorld.MarkSurvived", OwnHitEntry<&GamePlayerHitWorld::MarkSurvived>},
    {"PlayerHitWorld.MainTaskStatus", OwnHitEntry<&GamePlayerHitWorld::MainTaskStatus>},
    {"PlayerHitWorld.IsSlotReelBonusActive", OwnHitEntry<&GamePlayerHitWorld::IsSlotReelBonusActive>},
    {"PlayerHitWorld.IsBoundEffectOn", OwnHitEntry<&GamePlayerHitWorld::IsBoundEffectOn>},
    {"PlayerHitWorld.TakeChargeInProgress", OwnHitEntry<&GamePlayerHitWorld::TakeChargeInProgress>},
    {"PlayerHitWorld.ClearChargeFlag", OwnHitEntry<&GamePlayerHitWorld::ClearChargeFlag>},
    {"PlayerHitWorld.ResetComboDisplay", OwnHitEntry<&GamePlayerHitWorld::ResetComboDisplay>},
    {"PlayerHitWorld.StartScreenShake", OwnHitEntry<&GamePlayerHitWorld::StartScreenShake>},
    {"PlayerHitWorld.SetHitFlash", OwnHitEntry<&GamePlayerHitWorld::SetHitFlash>},
    {"PlayerHitWorld.StartPerfectGuardEffect", OwnHitEntry<&GamePlayerHitWorld::StartPerfectGuardEffect>},
    {"PlayerHitWorld.StartDyingCamera", OwnHitEntry<&GamePlayerHitWorld::StartDyingCamera>},
    {"PlayerHitWorld.FadeMusic", OwnHitEntry<&GamePlayerHitWorld::FadeMusic>},
    {"PlayerHitWorld.StopStageMusic", OwnHitEntry<&GamePlayerHitWorld::StopStageMusic>},
    {"PlayerHitWorld.StopSecondCharacterSpecial", OwnHitEntry<&GamePlayerHitWorld::StopSecondCharacterSpecial>},
    {"PlayerHitWorld.ResetThirdCharacterSpecial", OwnHitEntry<&GamePlayerHitWorld::ResetThirdCharacterSpecial>},
    {"PlayerHitWorld.SpawnDownImpact", OwnHitEntry<&GamePlayerHitWorld::SpawnDownImpact>},
    {"PlayerHitWorld.SpawnSlashGuard", OwnHitEntry<&GamePlayerHitWorld::SpawnSlashGuard>},
    {"PlayerHitWorld.SpawnHitStreak", OwnHitEntry<&GamePlayerHitWorld::SpawnHitStreak>},
    {"PlayerHitWorld.SpawnPointSpark", OwnHitEntry<&GamePlayerHitWorld::SpawnPointSpark>},
    {"PlayerHitWorld.SpawnBlowDamage", OwnHitEntry<&GamePlayerHitWorld::SpawnBlowDamage>},
    {"PlayerHitWorld.SpawnFinishBlow", OwnHitEntry<&GamePlayerHitWorld::SpawnFinishBlow>},
    {"PlayerHitWorld.PulseFilm", OwnHitEntry<&GamePlayerHitWorld::PulseFilm>},
    {"PlayerHitWorld.CreateDamageOverlay", OwnHitEntry<&GamePlayerHitWorld::CreateDamageOverlay>},
};

} // namespace
