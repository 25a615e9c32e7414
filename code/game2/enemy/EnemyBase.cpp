// The state-machine enemy's life and frame: construction, loading and unloading, the think, the step and
// the post-move, its timers, the state switch, its sounds, mini-demos, beam and low-detail model, and the
// debug text.
#include "game2/enemy/EnemyBase.h"

#include <cmath>

#include "game2/demo/MiniDemo.h"
#include "game2/demo/MiniDemoElement.h"
#include "game2/enemy/EnemyBaseServices.h"
#include "game2/enemy/EnemyPlayer.h"
#include "game2/enemy/WallFeelers.h"
#include "game2/enemy/ZakoServices.h"
#include "game2/model/GameUtility.h"
#include "game2/model/Model.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/actors/ActorServices.h"
#include "game2/system/flow/GameProgressRecord.h"
#include "game2/system/flow/YbGameTask.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/task/Task.h"
#include "game2/system/util/GameScalar.h"
#include "libsrc2/ravav/coll/GclfData.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "libsrc2/ravav/render/GcDebugText.h"
#include "libsrc2/ravav/render/GcProjection.h"

namespace {

constexpr float kLockOnRange = 300.0f;
// Bit 2 of this byte of the progress record holds every state-machine enemy's AI.
constexpr uint32_t kAiHoldByte = 153;
constexpr uint8_t kAiHoldBit = 0x04;
// The motions the reaction record plays, in its order: idle, walk, back, the two side steps, run, the
// back step and the two evasive steps.
constexpr int32_t kReactionMotions[9] = {0, 2, 5, 4, 3, 6, 9, 8, 7};
constexpr int32_t kLowModelSlots = 3;
constexpr uint32_t kBeamStartColour = 0xff37b040u;
constexpr uint32_t kBeamColour = 0xff69b040u;
constexpr int32_t kMiniDemoEnded = 10;
// The player's motions that the voice of event 7 answers.
constexpr int32_t kVoicedPlayerFirst = 57;
constexpr int32_t kVoicedPlayerLast = 64;
constexpr int32_t kVoicePlayerMotion = 7;
constexpr uint32_t kUnguardableAttack = 0x80;
constexpr int32_t kPlayerHoldState = 13;
constexpr uint32_t kEnemyHold = 1u << 0;

// Stricter than MiniDemoOver: a demo whose elements have all finished still counts as running here
// until its state reaches 10.
bool IsMiniDemoCurrentAndRunning()
{
    const MiniDemo* demo = MiniDemo::Current();
    return demo != nullptr && demo->state != kMiniDemoEnded;
}

} // namespace

// Null goes in and comes out as null, and an actor of another class also gives null.
EnemyBase* AsEnemyBase(Actor* actor)
{
    return dynamic_cast<EnemyBase*>(actor);
}

// One frame at time scale 1 gives 100, at 0.5 gives 50. A stunDuration of 18000 therefore lasts
// 180 full-speed frames.
int32_t EnemyBase::FrameStep()
{
    return int32_t(100.0f * DaRidiziVude::gameTimeScale * GameFrame.framesAsFloat);
}

float EnemyBase::GameTimeScale()
{
    return DaRidiziVude::gameTimeScale;
}

EnemyBase::EnemyBase()
{
    lockOnRange = kLockOnRange;
}

EnemyBase::~EnemyBase()
{
    DestroyTargetMarker();
    // The manager may already be gone when an enemy is destroyed, hence the test.
    if (ActorManager* manager = ActorManager::Instance())
        manager->deathSceneFlag = 0;
}

bool EnemyBase::LoadResources()
{
    Actor::LoadResources();
    int32_t motionList[9];
    // Each motion keeps its place in the list, and one the model lacks becomes -1. Without motion
    // 9 the list reads 0, 2, 5, 4, 3, 6, -1, 8, 7.
    for (int32_t i = 0; i < 9; ++i)
        motionList[i] = GetMotion(kReactionMotions[i]) != nullptr ? kReactionMotions[i] : -1;
    SetReactionMotions(motionList);
    SetReactionEnabled(true);
    LoadLowModel();
    if (model != nullptr) {
        model->SetModelType(name);
        GcHitRecord ground{};
        // The group's name is read only after a hit that has a group; otherwise the ground shade
        // is not updated at load.
        if (model->StandHeightProbe(ground) && ground.group != nullptr)
            groundShade.UpdateFromGround(model, reinterpret_cast<const char*>(ground.group->name), true);
    }
    // Owned by this enemy and deleted in Unload.
    feelers = new WallFeelers(this);
    feelers->sweep = 1;
    flags2 |= kActor2NoCulling;
    return true;
}

// The low model is optional: a missing table or an empty item still answers true and leaves
// lowModel null, which its users test for.
bool EnemyBase::LoadLowModel()
{
    RslTable* table = resourceList != nullptr ? resourceList->FindTable("LOWMODEL") : nullptr;
    if (table == nullptr || table->entryCount == 0)
        return true;
    void* image = table->GetItemData(0);
    const uint32_t size = table->GetItemSize(0);
    if (image == nullptr || size == 0)
        return true;
    lowModel = Model::CreateFromImage(static_cast<ModelData*>(image), size, kLowModelSlots, true, true, nullptr, 0);
    if (lowModel != nullptr)
        lowModel->UseVertexCache(1);
    return true;
}

void EnemyBase::ReleaseLowModel()
{
    if (lowModel != nullptr)
        Model::Release(lowModel);
    lowModel = nullptr;
}

bool EnemyBase::Unload()
{
    // The actor manager asks again each frame until the unload agrees; the states are let go only once.
    if (statesReleased == 0) {
        statesReleased = 1;
        machine.ReleaseAll();
    }
    // A refusal here leaves the low model, beam and feelers in place, although the states are
    // already released.
    if (!Actor::Unload())
        return false;
    ReleaseLowModel();
    if (beamTask != nullptr)
        beamTask->Kill();
    beamTask = nullptr;
    delete feelers;
    feelers = nullptr;
    return true;
}

bool EnemyBase::MiniDemoOver() const
{
    MiniDemo* demo = MiniDemo::Current();
    return demo == nullptr || demo->state == kMiniDemoEnded || demo->AllElementsFinished();
}

// Think and UpdateTimers both ask this, so the same conditions stop the AI and the actor's step
// together. A missing manager holds nothing back.
bool EnemyBase::CanThink()
{
    const ActorManager* manager = ActorManager::Instance();
    if (manager != nullptr && ((manager->flags & kEnemyHold) != 0 || manager->enemyTimeFactor == 0.0f))
        return false;
    EnemyPlayer& player = GetEnemyPlayer();
    if (player.HoldByte() == 1 || player.IsWorldFrozen())
        return false;
    return !IsMiniDemoCurrentAndRunning();
}

// The order matters. A finished mini-demo is handled before CanThink, which can still refuse
// because of it. The player is sensed before the avoid test uses facingOffset. The machine runs
// before the timers fall, so a stateTimer set to 600 by a state already stands at 500 after a
// 100-unit step in the same frame.
bool EnemyBase::Think()
{
    const YbGameTask* main = MainTask::current;
    if (main != nullptr && main->progress != nullptr &&
        (main->progress->Get<uint8_t>(kAiHoldByte) & kAiHoldBit) != 0)
        return false;
    // The id is cleared after the handler, which can still read which demo ended; -1 then keeps it
    // from running again.
    if (miniDemoId != -1 && MiniDemoOver()) {
        OnMiniDemoEnd();
        miniDemoId = -1;
    }
    UpdateBoneEffectTarget();
    if (!CanThink())
        return false;
    SensePlayer();
    // The limit is 135 degrees: an offset of 2.0 radians (about 115 degrees) gives class 0, front,
    // and 2.5 (about 143) gives class 2, behind.
    const int32_t facingClass = facingOffset < 3.0f * kPi / 4.0f ? 0 : 2;
    if (ShouldAvoid(facingClass))
        ChangeState(kEnemyRoleAvoid);
    machine.Update();
    UpdateEnemyTimers();
    AfterStateUpdate();

    if (IsBusyMotion()) {
        // The effect is emitted on each thinking frame of the phase below 1, but the sound plays
        // once. The latch clears only when the enemy is no longer busy, so attacks chained without
        // a gap share one warning.
        if (IsAttackPhaseBelow(1) && (GetAttackHitFlags() & kUnguardableAttack) != 0) {
            GetZakoEffects().EmitNoGuard(*this);
            if (attackSoundDone == 0) {
                attackSoundDone = 1;
                if (GameSoundSlots* sound = GetGameSoundSlots())
                    sound->Play3D(kWarningSound, 0, position.x, position.y, position.z);
            }
        }
    } else {
        attackSoundDone = 0;
    }
    UpdateAttack();

    EnemyPlayer& player = GetEnemyPlayer();
    const Actor* body = player.Body();
    const int32_t playerMotion = body != nullptr ? body->motionId : -1;
    // The voice comes once per unbroken stay in 57 to 64: going from 57 straight to 60 does not
    // repeat it. The latch is set even when the enemy has no such voice.
    if (playerMotion >= kVoicedPlayerFirst && playerMotion <= kVoicedPlayerLast) {
        if (playerMotionVoiceDone == 0) {
            playerMotionVoiceDone = 1;
            const int32_t voice = GetVoiceSoundId(kVoicePlayerMotion);
            if (voice != -1)
                PlaySound3D(voice);
        }
    } else {
        playerMotionVoiceDone = 0;
    }
    GameSoundSlots* sound = GetGameSoundSlots();
    // Forgets a handle that has ended, so PlaySound3D does not try to stop it later.
    if (stateSound != 0 && (sound == nullptr || !sound->IsValid(stateSound)))
        stateSound = 0;
    // The timers have already fallen in this frame, so the stun ends in the same think in which
    // stunTimer reaches 0.
    if (IsStunned() && stunTimer == 0)
        DestroyTargetMarker();
    return true;
}

void EnemyBase::UpdateEnemyTimers()
{
    motionFrame = model != nullptr ? TruncToInt32(model->GetMotionFrame(0)) : 0;
    const int32_t step = FrameStep();
    // Each timer stops at 0 and never goes below it: 250 with a step of 100 runs 150, 50, 0. Code
    // that waits can therefore test for exactly 0.
    for (int32_t* timer :
         {&attackCooldown, &downTimer, &stateTimer, &hitCooldown, &flinchWindow, &avoidCooldown, &stunTimer})
        *timer = *timer > step ? *timer - step : 0;
    const float scale = GameTimeScale();
    if (damageGauge > 0.0f) {
        // The decay is scaled by game time but not by the frame step: a gauge of 10 with decay 0.5
        // at scale 1 becomes 9.5 after one think.
        damageGauge -= scale * damageGaugeDecay;
        damageGauge = damageGauge > 0.0f ? damageGauge : 0.0f;
    }
    if (guardGauge > 0.0f) {
        guardGauge -= scale * guardGaugeDecay;
        guardGauge = guardGauge > 0.0f ? guardGauge : 0.0f;
    }
    const float dx = goal.x - position.x, dy = goal.y - position.y, dz = goal.z - position.z;
    // Height counts too, so a goal directly overhead is not at distance 0.
    goalDistance = std::sqrt(dx * dx + dy * dy + dz * dz);
    if ((enemyFlags & kEnemyProbesOn) != 0)
        ProbeSurroundings();
}

bool EnemyBase::UpdateTimers()
{
    if (CanThink()) {
        SteerAroundObstacles();
        Actor::UpdateTimers();
        return true;
    }
    MiniDemoLink* demo = ActorPortSet.miniDemo;
    int32_t state = kMiniDemoEnded;
    uint8_t block = 0;
    // The demo must be linked, answer Status and warp actors; the state and block that Status
    // fills in are not used.
    const bool demoDrives = demo != nullptr && demo->Status(&state, &block) && demo->WarpsActors();
    if (model != nullptr && !demoDrives)
        model->UpdateMotion(-1.0f, nullptr);
    return true;
}

bool EnemyBase::UpdateCollisionAndTransform()
{
    Actor::UpdateCollisionAndTransform();
    if (lowModel != nullptr && model != nullptr) {
        // Comes after the actor's own update so that the low model copies this frame's pose, not
        // the last one.
        lowModel->CopyPoseFrom(*model);
        lowModel->UpdateMatrices(nullptr, false);
    }
    return true;
}

bool EnemyBase::PlayMotion(int32_t motion, bool loop, int32_t frame, bool force, float blend)
{
    // MapMotion and the motion selectors can give -1 for no motion; it is refused here before the
    // lookup, and the current motion goes on.
    if (motion < 0 || GetMotion(motion) == nullptr)
        return false;
    return Actor::PlayMotion(motion, loop, frame, force, blend);
}

void EnemyBase::SetBladeEffectsVisible(bool visible)
{
    Actor::SetBladeEffectsVisible(visible);
    if (beamTask != nullptr)
        GetModelBeamMaker().SetVisible(beamTask, visible);
}

void EnemyBase::ChangeState(int32_t index)
{
    // The caller cannot rely on entering the state it asked for: even a request for death (8)
    // becomes idle (1) while the player is in that state.
    if (GetEnemyPlayer().MainState() == kPlayerHoldState)
        index = kEnemyRoleIdle;
    machine.ChangeState(index);
}

bool EnemyBase::IsInterruptible()
{
    if (IsMiniDemoCurrentAndRunning())
        return false;
    const int32_t index = machine.currentIndex;
    // The range test relies on the order of EnemyRole, where 1 to 4 are neighbours. Damage (5),
    // death (8) and a boss's own states from 11 up answer false.
    return (index >= kEnemyRoleIdle && index <= kEnemyRoleSideMove) || index == kEnemyRoleAvoid ||
           index == kEnemyRoleGuard;
}

void EnemyBase::PlaySound3D(int32_t sound)
{
    GameSoundSlots* slots = GetGameSoundSlots();
    if (slots == nullptr)
        return;
    // Voices and state sounds share this one handle, so a new sound cuts off the one before it.
    if (stateSound != 0)
        slots->Stop(stateSound, 0);
    stateSound = slots->Play3D(sound, 0, position.x, position.y, position.z);
}

void EnemyBase::PlayReactionVoice(int32_t reaction)
{
    const int32_t sound = GetVoiceSoundId(reaction);
    if (sound != -1)
        PlaySound3D(sound);
}

void EnemyBase::StartMiniDemo(int32_t id, int32_t value1, int32_t value2, int32_t flag)
{
    ClearMotionBlends();
    MiniDemoArgs args;
    args.motionIndex = id;
    args.soundBase = value1;
    args.placeAtStagePosition = uint8_t(value2);
    args.playerFlagRestore = flag;
    args.pauseFlag = 0;
    args.startFadeScale = 1.0f;
    args.destroyAtEnd = 0;
    args.cameraReturnMode = -1;
    if (MiniDemo* demo = MiniDemo::Begin(args))
        demo->bossWait = 1;
    // Kept even when Begin gives no demo: if none is current, the next Think that gets past the AI
    // hold finds it over and calls OnMiniDemoEnd, so the enemy does not wait forever.
    miniDemoId = id;
}

void EnemyBase::CreateModelBeam(Model* on)
{
    ModelBeamMaker& beams = GetModelBeamMaker();
    beamTask = beams.Create(on, kBeamStartColour);
    // The colour is set only on a beam that was made; a failed Create leaves beamTask null, which
    // SetBladeEffectsVisible and Unload test for.
    if (beamTask != nullptr)
        beams.SetColour(beamTask, kBeamColour);
}

uint8_t EnemyBase::debugSwitch = 0;

bool EnemyBase::DrawOverlay()
{
    if (debugSwitch == 1)
        DrawDebugInfo();
    return true;
}

void EnemyBase::DrawDebugInfo()
{
    float x = 0.0f, y = 0.0f, depth = 0.0f;
    GcWorldToScreen(position, &x, &y, &depth);
    // The text is offset from the enemy's projected position: at screen point 320, 240 the state
    // line starts at 224, 224 and the distance line at 224, 240.
    GcDebugPrint(int32_t(x - 96.0f), int32_t(y - 16.0f), "State:  %s", machine.GetCurrentStateName());
    GcDebugPrint(int32_t(x - 96.0f), int32_t(y), "Dist:   %f", double(distToPlayer));
    GcDebugPrint(300, 300, "RotY:   %f", double(rotation.y));
    if (feelers != nullptr)
        feelers->DrawDebug();
}
