/*
 * Drops slanted beams one at a time from an array of records, each going from free through
 * striking and finishing to done. Update steps the records already started, lets Spawn fill the
 * next one, and ends the task once no record is short of done. A beam may end by itself, so a
 * record pairs its pointer with a task handle, and BeamLives must be asked before a stored pointer
 * is used. OnKill kills the beams that remain and frees the array.
 */
#include "game2/chrfx/AstSolYellow.h"

#include <cmath>
#include <new>

#include "game2/chrfx/GenBeam.h"
#include "game2/chrfx/ProjectileParts.h"
#include "game2/effect/EffectTask.h"
#include "game2/model/GameUtility.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/actors/ManagedActor.h"
#include "game2/system/main/GameSystem.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "platform/crt/CrtRand.h"

namespace {

constexpr float kSolBeamSpeed = 5.0f;
constexpr float kSolBeamWidth = 3.0f;
constexpr Vec3 kSolBeamRise = {450.0f, 900.0f, 450.0f};
constexpr uint32_t kSolFlashColour = 0xFFF87FFFu;
constexpr float kSolFlashRange = 3900.0f;
constexpr int32_t kSolFlashLength = 30000;
constexpr int32_t kSolFlashPriority = 3;
constexpr const char* kSolImageNames[3] = {"weapon-s-flash01.BIN", "weapon-s-flash02.BIN", "weapon-s-line01.BIN"};

float SolRandUnit()
{
    return float(CrtRand()) / float(kCrtRandMax);
}

} // namespace

bool SolBeamRecord::BeamLives()
{
    // The handle is tested before the pointer is followed, since the beam may already be gone. The
    // cast reaches the state member of Task; a beam class can have a state of its own, as
    // AimedBeam does, with other meanings.
    if (beam != nullptr && beamRef.IsValid() && static_cast<const Task*>(beam)->state != kTaskDying)
        return true;
    beam = nullptr;
    beamRef = TaskHandle();
    return false;
}

void SolBeamRecord::KillBeam()
{
    if (BeamLives())
        beam->Kill();
    beam = nullptr;
    beamRef = TaskHandle();
}

AstSolYellow* AstSolYellow::Create(const Vec3* focusPoint, const Vec3* keepOutPoint)
{
    AstSolYellow* rain = new AstSolYellow();
    if (GameSoundSlots* sounds = GetGameSoundSlots())
        rain->sound = sounds->Play(kAttackSound, 0);
    // The nothrow form gives null instead of throwing, which the check below relies on. The attack
    // sound is already playing by then, so the task is killed rather than just dropped.
    rain->records = new (std::nothrow) SolBeamRecord[kBeams];
    if (rain->records == nullptr) {
        rain->Kill();
        return nullptr;
    }
    rain->capacity = rain->count = kBeams;
    rain->focus = focusPoint;
    rain->keepOut = keepOutPoint;
    rain->spawnTimer = 0;
    rain->spawned = 0;
    return rain;
}

bool AstSolYellow::HitTestSphere(const Vec3& centre, float radius)
{
    for (int32_t i = 0; i < count; ++i) {
        SolBeamRecord& record = records[i];
        // A record that has not been spawned is free, not done; its null beam makes BeamLives turn
        // it away.
        if (record.state == SolBeamRecord::kDone || !record.BeamLives())
            continue;
        if (record.beam->HitTestSphere(centre, radius, 1))
            return true;
    }
    return false;
}

void AstSolYellow::Update()
{
    if (HandleKillRequest() || !EffectCanUpdate() || records == nullptr)
        return;
    const int32_t frames = GameFrame.frames;
    for (int32_t i = 0; i < count; ++i) {
        SolBeamRecord& record = records[i];
        // The two states are branches of one test, so a record whose timer runs out here gets its
        // first Finish call on a later update. Finish is then repeated on each update until the
        // beam is gone, and the record becomes done.
        if (record.state == SolBeamRecord::kStriking) {
            record.timer -= frames;
            if (record.timer < 0)
                record.state = SolBeamRecord::kFinishing;
            // The beam's hit mark stays set once made, so sounded is what keeps the impact sounds
            // to one playing per beam.
            if (record.sounded == 0 && record.BeamLives() && record.beam->hit == 1) {
                for (int32_t impact : kImpactSounds)
                    PlayProjectileSound(impact, record.beam->end);
                record.sounded = 1;
            }
        } else if (record.state == SolBeamRecord::kFinishing) {
            if (record.BeamLives()) {
                record.beam->Finish();
            } else {
                record.state = SolBeamRecord::kDone;
            }
        }
    }
    // Spawning after the loop means a new beam's timer loses nothing in the update that made it.
    Spawn();
    // A free record also counts as not done, so the task cannot end in the gaps between beams,
    // before the last one has been spawned.
    for (int32_t i = 0; i < count; ++i)
        if (records[i].state != SolBeamRecord::kDone)
            return;
    if (GameSoundSlots* sounds = GetGameSoundSlots(); sounds != nullptr && sound != 0)
        sounds->Stop(sound, 0);
    // Cleared so that OnKill does not stop the same sound a second time.
    sound = 0;
    Kill();
}

Vec3 AstSolYellow::StrikePoint(const Vec3& from, const Vec3& away, float playerYaw, const float u[3])
{
    const Vec3 toward = ProjectileUnitOr({away.x - from.x, away.y - from.y, away.z - from.z}, 0.0f);
    // With u of 0.5, 0.5 and 0.5 the reach is 70, the side step is 45, and the side vector is the
    // player's own forward direction. Over the full range of u[2] that vector swings a quarter
    // turn to either side of it.
    const float reach = 60.0f + 20.0f * u[0];
    const float side = 10.0f + 70.0f * u[1];
    const Vec3 s = ProjectileForward(playerYaw + (kPi * u[2] - kPi / 2.0f));
    Vec3 point = {from.x + toward.x * reach + side * s.x, from.y + toward.y * reach + side * s.y,
                  from.z + toward.z * reach + side * s.z};
    const Vec3 gap = {point.x - away.x, point.y - away.y, point.z - away.z};
    const float squared = gap.x * gap.x + gap.y * gap.y + gap.z * gap.z;
    if (squared < kKeepOut * kKeepOut) {
        const float push = kKeepOut - std::sqrt(squared);
        point = {point.x + s.x * push, point.y + s.y * push, point.z + s.z * push};
    }
    return point;
}

void AstSolYellow::Spawn()
{
    // The timer starts at 0, so the first update that counts a frame spawns a beam. Time past zero
    // is not carried over: at two frames an update, 50 falls to 0 after 25 updates, which is not
    // yet below zero, and the next beam comes at 52 frames.
    spawnTimer -= GameFrame.frames;
    if (spawned >= kBeams || spawned >= count || spawnTimer >= 0)
        return;
    SolBeamRecord& record = records[spawned];
    const float u[3] = {SolRandUnit(), SolRandUnit(), SolRandUnit()};
    const ActorManager* manager = ActorManager::Instance();
    const float playerYaw = manager != nullptr && manager->player != nullptr ? manager->player->Rotation().y : 0.0f;
    // Focus, keep-out point and yaw are read afresh for each beam, so later beams follow points
    // that have moved.
    const Vec3 from = focus != nullptr ? *focus : Vec3{0.0f, 0.0f, 0.0f};
    record.point = StrikePoint(from, keepOut != nullptr ? *keepOut : from, playerYaw, u);
    RslTable* table = ProjectileResourceTable("EFFECT_SOL_YELLOW");
    const GenBeam::Images images = {FindEffectImageIn(table, kSolImageNames[0]), FindEffectImageIn(table, kSolImageNames[1]),
                                    FindEffectImageIn(table, kSolImageNames[2])};
    // The beam starts at the strike point plus the rise and runs along the reversed rise, so its
    // line passes through the strike point about 1102 units on.
    const Vec3 top = {record.point.x + kSolBeamRise.x, record.point.y + kSolBeamRise.y,
                      record.point.z + kSolBeamRise.z};
    const Vec3 down = ProjectileUnitOr({-kSolBeamRise.x, -kSolBeamRise.y, -kSolBeamRise.z}, 0.0f);
    record.beam = GenBeam::CreateAt(images, top, kSolBeamSpeed, down, kSolBeamWidth);
    record.beamRef = TaskHandle(record.beam);
    // A beam that could not be made would leave its record waiting for ever: it counts as done.
    if (record.beam != nullptr && record.beamRef.IsValid()) {
        record.state = SolBeamRecord::kStriking;
        record.timer = kStrikeFrames;
    } else {
        record.beam = nullptr;
        record.state = SolBeamRecord::kDone;
    }
    // Counted for a failed beam too, so the rain moves on to the next record instead of trying the
    // same one again.
    ++spawned;
    spawnTimer = kSpawnGap;
    if (ActorManager* flashes = ActorManager::Instance())
        flashes->StartLightFlash(kSolFlashRange, record.point, kSolFlashColour, kSolFlashLength, 1.0f,
                                 kSolFlashPriority);
}

void AstSolYellow::OnKill()
{
    // When the task ends by itself the beams are already gone; this matters when the rain is
    // killed while some still live. The count must be zeroed only after this loop, and then leaves
    // HitTestSphere nothing to walk.
    if (records != nullptr)
        for (int32_t i = 0; i < count; ++i)
            records[i].KillBeam();
    delete[] records;
    records = nullptr;
    capacity = count = 0;
    if (GameSoundSlots* sounds = GetGameSoundSlots()) {
        if (sound != 0)
            sounds->Stop(sound, 0);
        sounds->Play(kEndSound, 0);
    }
    sound = 0;
}
