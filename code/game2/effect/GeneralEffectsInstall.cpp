/*
 * Forwards each request made through the EffectMaker interface to the effect class that serves it,
 * filling in the arguments the interface does not carry. One stateless object does this for the
 * whole program, and InstallGeneralEffects registers its address. The two emit methods receive
 * plain Task pointers, so they compare the class index before casting down.
 */
#include "game2/effect/GeneralEffectsInstall.h"

#include "game2/actor/ActorParts.h"
#include "game2/effect/Accumulate.h"
#include "game2/effect/BlowDamage.h"
#include "game2/effect/ConcentLine.h"
#include "game2/effect/EffectDistortionBatch.h"
#include "game2/effect/Explosion.h"
#include "game2/effect/HitSpark.h"
#include "game2/effect/LockMarkers.h"
#include "game2/effect/MetalElect.h"
#include "game2/effect/PointSpark.h"
#include "game2/effect/Pop.h"
#include "game2/effect/ScreenEffectsInstall.h"
#include "game2/effect/SlSmke.h"
#include "game2/effect/Smoke.h"
#include "game2/effect/SmokeCloud.h"
#include "game2/effect/SpeedBlur.h"
#include "game2/system/actors/ActorManager.h"

namespace {

// Static storage keeps the address given to SetEffectMaker good for the life of the program.
GameEffectMaker g_effects;

// Gun::Blast passes the same 12 and 15 as plain numbers, so a change here does not reach a
// bullet's explosion.
constexpr int32_t kExplosionHold = 12;
constexpr int32_t kExplosionFade = 15;

} // namespace

BoltEffect* GameEffectMaker::CreateBolts()
{
    return MetalElect::Create();
}

AfterImageEffect* GameEffectMaker::CreateAfterImage()
{
    return PlayerSpeedBlur();
}

BladeAuraEffect* GameEffectMaker::CreateBladeAura(Model* weapon)
{
    return Accumulate::Create(weapon);
}

DistortionBatch* GameEffectMaker::CreateDistortionBatch(int32_t vertexCount)
{
    return EffectDistortionBatch::Create(vertexCount);
}

SlashSmokeEffect* GameEffectMaker::CreateSlashSmoke()
{
    return SlSmke::Create();
}

ConcentrationLinesEffect* GameEffectMaker::CreateConcentrationLines()
{
    return ConcentLine::Create();
}

Task* GameEffectMaker::SpawnBlowDamage(const Vec3& at, const Vec3& direction, int32_t kind)
{
    return BlowDamage::Spawn(at, direction, kind);
}

Task* GameEffectMaker::SpawnExplosion(const Vec3& at, float radius, uint32_t colour, int32_t count)
{
    return Explosion::Spawn(at, 1, radius, colour, kExplosionHold, kExplosionFade, float(count), 0);
}

Task* GameEffectMaker::SpawnHitSpark(const Vec3& at)
{
    return HitSpark::Spawn(at, {0.0f, 1.0f, 0.0f}, 1.0f, 0, HitSpark::kDefaultStreaks, HitSpark::kDefaultFadeFrames);
}

// Makes the same effect class as CreateBolts, handed out as a plain Task.
Task* GameEffectMaker::CreateMetalSpark()
{
    return MetalElect::Create();
}

Task* GameEffectMaker::SpawnPointSparkAt(const Vec3& at, float sizeA, float sizeB, float sizeC)
{
    return PointSpark::Spawn(at, sizeA, sizeB, sizeC);
}

// The first two sizes are accepted for the interface and ignored.
Task* GameEffectMaker::SpawnPop(const Vec3& at, uint32_t colour, float, float, float sizeC)
{
    return Pop::Spawn(at, sizeC, colour);
}

void GameEffectMaker::EmitAtNodes(Task* emitter, const Vec3* positions, int32_t count, const void* parameters)
{
    // Only a null emitter falls back to the manager's cloud. A live emitter of another class is
    // not replaced, and the test below then drops the request.
    if (emitter == nullptr) {
        ActorManager* manager = ActorManager::Instance();
        emitter = manager != nullptr ? manager->smoke : nullptr;
    }
    // The class index has to match before the cast, since a Task of another class would be read as
    // a cloud. Null parameters also end the call here, before they are dereferenced.
    if (emitter == nullptr || emitter->classIndex != SmokeCloud::kClassIndex || parameters == nullptr)
        return;
    auto* cloud = static_cast<SmokeCloud*>(emitter);
    const auto& dust = *static_cast<const ActorDustParameters*>(parameters);
    // One emission per position, all sharing the same dust values; positions must hold count
    // entries, and a count of zero or less emits nothing.
    for (int32_t i = 0; i < count; ++i)
        cloud->Emit(positions[i], dust.direction, dust.spread, dust.colour, dust.values[0], dust.values[1],
                    dust.values[2], dust.values[3], dust.values[4], dust.detail, dust.countA, dust.countB);
}

// The second argument, the mode, has no effect on the smoke made.
Task* GameEffectMaker::CreateSmoke(int32_t particles, int32_t)
{
    return Smoke::Create(particles);
}

void GameEffectMaker::EmitSmoke(Task* smoke, const Vec3& at, const Vec3& direction, const Vec3& ranges, uint32_t colour)
{
    if (smoke == nullptr || smoke->classIndex != Smoke::kClassIndex)
        return;
    static_cast<Smoke*>(smoke)->Emit(at, direction, ranges, colour, 0.5f, 1.0f, 5, 0.98f, 10);
}

// The four lock marker methods use the actor as the key, so callers never hold a marker
// themselves.
bool GameEffectMaker::HasLockMarker(const Actor* actor)
{
    return LockMarkers::Exists(actor);
}

void GameEffectMaker::CreateLockMarker(Actor* actor)
{
    LockMarkers::Create(actor);
}

void GameEffectMaker::RemoveLockMarker(Actor* actor)
{
    LockMarkers::Remove(actor);
}

Actor* GameEffectMaker::LockMarkerAfter(const Actor* actor)
{
    return LockMarkers::NextAfter(actor);
}

void InstallGeneralEffects()
{
    SetEffectMaker(&g_effects);
}
