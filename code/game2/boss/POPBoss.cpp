// The poison boss's class: its tuning, its parts, the answers it gives the enemy base, the catch, the
// poison and the wind each frame, following the cloud, its attack choice and the scenes of the bind. Its
// effects' follow-up and hits are in POPBossHits.cpp, its states in POPBossStates.cpp.
#include "game2/boss/POPBoss.h"

#include <cmath>
#include <span>

#include "game2/boss/common/AttackTable.h"
#include "game2/boss/common/BossGeometry.h"
#include "game2/boss/common/BossTables.h"
#include "game2/boss/common/MashPrompt.h"
#include "game2/chrfx/CharEffectTask.h"
#include "game2/chrfx/PoisonEye.h"
#include "game2/chrfx/PoisonFog.h"
#include "game2/chrfx/Roar.h"
#include "game2/chrfx/VomitSneke.h"
#include "game2/demo/MiniDemo.h"
#include "game2/effect/SlhTrack.h"
#include "game2/effect/SmokeCloud.h"
#include "game2/enemy/EnemyPlayer.h"
#include "game2/model/Model.h"
#include "game2/model/ModelNode.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/flow/GameProgress.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/util/GameRandom.h"

namespace {

constexpr AttackRow kPopAttackRows[] = {
    {22.0f, 1.5707964f, 2.0f, 3.0f, 1, 43},
    {22.0f, 1.5707964f, 2.0f, 3.0f, 1, 44},
    {22.0f, 1.5707964f, 2.5f, 3.0f, 257, 45},
};
// GetAttackIndex and GetTableValue both read this one table, so a row index from the first fits
// the second only while the rows keep their order.
constexpr AttackTable kPopAttacks{kPopAttackRows};

constexpr VoiceEntry kPopVoices[] = {{1, 1619}, {2, 1620}, {3, 1618}, {4, 1600}, {5, 1601},
                                     {6, 1602}, {7, 1612}, {8, 1622}, {9, 1623}};

// Tuning by difficulty 0, 1 and 2; any other keeps the enemy base's.
struct PopTuning {
    uint8_t bindPresses;
    float damage;
};
constexpr PopTuning kPopTunings[3] = {{10, 25.0f}, {12, 27.0f}, {15, 30.0f}};
constexpr int32_t kPopBindTime = 60000;
constexpr float kPopDamageDecay = 0.01f;
constexpr float kPopStun = 10.0f;
constexpr float kPopStunDecay = 0.025f;
constexpr float kPopPreferred = 100.0f;
constexpr float kPopNear = 20.0f;
constexpr float kPopTolerance = 40.0f;
constexpr int32_t kPopAttackChance = 55;
constexpr int32_t kPopTrailLength = 10;
// The order fixes the indexes in nailNodes. SetUpParts takes entry 1, NailRC, as the poison
// cloud's emitter, so moving a name here moves the cloud.
constexpr const char* kPopNailNames[8] = {"NailRB", "NailRC", "NailRD", "NailRE",
                                          "NailLB", "NailLC", "NailLD", "NailLE"};
constexpr int32_t kPopBubblePuffs = 100;
// The catch's loop and its sounds.
constexpr int32_t kPopBreakFreeSound = 1586;
// The poison's end and its bubbles.
constexpr uint32_t kPopPoisonFlags = 136;
constexpr int32_t kPopPoisonEndSound = 1596;
constexpr float kPopBubbleLift = 2.0f;
// The wind.
constexpr int32_t kPopWindSound = 1638;
// At 0.02 per frame a whole turn of 2 pi takes about 314 frames, in which the wind's strength
// rises and falls once.
constexpr float kPopWindPhaseStep = 0.02f;
constexpr float kPopTwoPi = 6.2831855f;
constexpr float kPopCloudEdge = 80.0f;
constexpr float kPopWindPush = 0.4f;
constexpr uint32_t kPopWindPushAge = 3;
constexpr int32_t kPopWindPuffs = 3;
constexpr float kPopFogStep = 30.0f;
constexpr float kPopFogNear = 40.0f;
constexpr float kPopFogFar = 80.0f;
// The bind's scenes.
constexpr float kPopQuarter = 0.25f;
constexpr uint32_t kPopThrowFlags = 140;
// A mini-demo in this state has ended.
constexpr int32_t kPopSceneEnded = 10;

float PopHorizontal(const Vec3& p)
{
    return std::sqrt(p.x * p.x + p.z * p.z);
}

GameSoundSlots* PopSounds()
{
    return GetGameSoundSlots();
}

} // namespace

POPBoss::POPBoss()
{
    kind = kKind;
    maxLife = life = kLife;
    idealDistance = kPopPreferred;
    closeRange = kPopNear;
    distanceTolerance = kPopTolerance;
}

POPBoss::~POPBoss()
{
    KillEffects();
}

bool POPBoss::LoadResources()
{
    // Must come first: SetUpParts below looks its nodes up in the model, and leaves them null when
    // there is none.
    EnemyBase::LoadResources();
    FillBossBank(*this,
                 {{0, CmDebug::Instance()}, {1, CmIdle::Instance()}, {2, CmPursuit::Instance()},
                  {3, CmMeasureDist::Instance()}, {4, CmSideMove::Instance()}, {5, &popDamageState},
                  {6, &popAvoidState}, {8, CmDeath::Instance()}, {9, CmTuba::Instance()}, {kCombo, &popComboState},
                  {kRoar, &popRoarState}, {kFingerPoison, &popFingerPoisonState}, {kVomit, &popVomitState},
                  {kPoisonEye, &popPoisonEyeState}, {kTackle, &popTackleState}, {kAirMove, &popAirMoveState}},
                 kBankStart);
    const int32_t level = ProgressOptions::GameLevel();
    if (level >= 0 && level <= 2) {
        SetBladeLock(kPopBindTime, kPopTunings[level].bindPresses);
        SetDamageGauge(kPopTunings[level].damage, kPopDamageDecay);
        SetGuardGauge(kPopStun, kPopStunDecay);
    }
    SetFinisherHitsForKnockdown(3);
    SetAttackChance(kPopAttackChance);
    SetGuardChance(0);
    SetUpParts();
    // Draws 1 to 4, never 0, so the boss starts with a wind blowing and not with a pause.
    windDirection = 1 + GameRandom::Below(4);
    return true;
}

// Can be run again: nodes are looked up afresh each time, while the trails, cloud and bubbles are
// made only when their slot holds no live task, and the nail texture only while nailMarkLoaded is
// 0.
void POPBoss::SetUpParts()
{
    for (int32_t i = 0; i < 8; ++i)
        nailNodes[i] = model != nullptr ? model->FindNodeByName(kPopNailNames[i]) : nullptr;
    vomitNode = model != nullptr ? model->FindNodeByName("VOMIT") : nullptr;
    eyeRNode = model != nullptr ? model->FindNodeByName("EYER") : nullptr;
    eyeLNode = model != nullptr ? model->FindNodeByName("EYEL") : nullptr;
    if (nailMarkLoaded == 0) {
        const EffectImage image = FindEffectImage("poison-nailmark.BIN");
        if (image.data != nullptr) {
            GcTexture::InitFromImage(static_cast<GcTextureImage*>(image.data), &nailMarkTexture, 0, 1, 0, false,
                                     image.size);
            nailMarkLoaded = 1;
        }
    }
    for (TaskSlot<SlhTrack>& trail : nailTrails) {
        if (trail.Live() == nullptr)
            trail.Hold(SlhTrack::Create(kPopTrailLength));
        // Set on every run, also for trails that already existed, so a texture loaded only on a
        // later run still reaches them. Without the image the trail gets null.
        if (SlhTrack* track = trail.Live())
            track->SetTrailTexture(nailMarkLoaded != 0 ? &nailMarkTexture : nullptr);
    }
    if (poisonFog.Live() == nullptr)
        poisonFog.Hold(PoisonFog::Create(nailNodes[1]));
    else
        poisonFog.task->emitter = nailNodes[1];
    // Points into the cloud's own task, so it is good only as long as that task lives. KillEffects
    // clears it together with the cloud.
    fogTexture = poisonFog.Live() != nullptr ? &poisonFog.task->smoke : nullptr;
    if (bubbleCloud.Live() == nullptr)
        bubbleCloud.Hold(SmokeCloud::Create(kPopBubblePuffs));
    if (SmokeCloud* bubbles = bubbleCloud.Live())
        bubbles->texture = fogTexture;
    Actor* player = GetEnemyPlayer().Body();
    playerHeadNode = player != nullptr && player->model != nullptr ? player->model->FindNodeByName("HEAD") : nullptr;
}

// Called by both Unload and the destructor. The nailMarkLoaded flag keeps the second call from
// releasing the texture twice.
void POPBoss::KillEffects()
{
    for (TaskSlot<SlhTrack>& trail : nailTrails)
        trail.Kill();
    poisonEye.Kill();
    poisonFog.Kill();
    roarWave.Kill();
    vomitStreams.Kill();
    bubbleCloud.Kill();
    fogTexture = nullptr;
    // The trails draw with this texture, so it is released only after they have been killed.
    if (nailMarkLoaded != 0) {
        GcTexture::Release(&nailMarkTexture);
        nailMarkLoaded = 0;
    }
}

// Undoes whatever the boss may have left on the player, at any point of a catch, a poisoning or a
// bind scene, so each step has to work when its effect was never started. The base's unload comes
// last.
bool POPBoss::Unload()
{
    EnemyPlayer& hero = GetEnemyPlayer();
    hero.ClearEventMotion();
    if (MiniDemo* demo = MiniDemo::Current(); demo != nullptr && demo->state != kPopSceneEnded) {
        demo->Stop();
        MiniDemo::Discard();
    }
    hero.PrepareBind(false, -1);
    if (ActorManager* actors = ActorManager::Instance())
        actors->InitPlayerCamera(0, 1, 0);
    ClosePrompt();
    KillEffects();
    // Goes through the handles by pointer so that each is also set to 0, the value that means no
    // loop is playing.
    if (GameSoundSlots* sounds = PopSounds())
        for (uint32_t* loop : {&fogSound, &catchSound, &eyeSound, &vomitSound}) {
            if (*loop != 0)
                sounds->Stop(*loop, 0);
            *loop = 0;
        }
    hero.SetAltStance(false);
    playerPoisoned = 0;
    poisonTimer = 0;
    playerCaught = 0;
    return EnemyBase::Unload();
}

bool POPBoss::Think()
{
    // When the base answers false the catch, the poison and the wind all stand still for that
    // frame, their timers included.
    if (!EnemyBase::Think())
        return false;
    UpdateCatch();
    UpdatePoison();
    UpdateWind();
    return true;
}

bool POPBoss::RequestReaction2()
{
    ChangeState(kCombo);
    return true;
}

// Motions 44 and 49 are not in the list and give false, as does every motion below 43.
bool POPBoss::IsBusyMotion()
{
    switch (motionId) {
    case 43:
    case 45:
    case 46:
    case 47:
    case 48:
    case 50:
    case 51:
    case 52: return true;
    default: return false;
    }
}

int32_t POPBoss::GetAttackIndex(int32_t motion)
{
    return kPopAttacks.RowOfMotion(motion);
}

float POPBoss::GetTableValue(int32_t row, int32_t column)
{
    return kPopAttacks.Value(row, column);
}

int32_t POPBoss::GetVoiceSoundId(int32_t voiceKind)
{
    return VoiceFor(kPopVoices, voiceKind);
}

// Decides in three steps: the state first, then the motion with its clock or phase, then the
// attack phase alone. A motion whose condition fails breaks out to the last line. Motion 46 at
// clock 14001 gives 16000, but at 14000 it gives 12000 or 0 by its phase.
int32_t POPBoss::GetFlinchWindow()
{
    const int32_t state = machine.currentIndex;
    if (state >= kEnemyRoleIdle && state <= kEnemyRoleSideMove)
        return 20000;
    if (state == kEnemyRoleDamage)
        return 4000;
    if (state == kEnemyRoleAvoid)
        return 0;
    if (state == kEnemyRoleGuard || state == kEnemyRoleBladeLock)
        return 2000;
    switch (motionId) {
    case 45:
        if (GetAttackPhase() > 2)
            return 8000;
        break;
    case 46:
        if (motionFrame >= 14001)
            return 16000;
        break;
    case 49:
    case 51: return 12000;
    case 50:
        if (motionFrame >= 23001)
            return 20000;
        break;
    case 52:
        if (motionFrame > 6000)
            return 8000;
        break;
    default: break;
    }
    return GetAttackPhase() >= 3 ? 12000 : 0;
}

// --- the bind and its scenes ---

void POPBoss::ClearPlayerTargetIndex()
{
    GetEnemyPlayer().PrepareBind(true, kBindMotion);
}

void POPBoss::HookB()
{
    if (ActorManager* actors = ActorManager::Instance())
        actors->ResetPlayerCamera(0);
    StartMiniDemo(kThrowSceneIndex, kThrowScene, 1, 1);
    Actor* player = GetEnemyPlayer().Body();
    // The same test as in OnMiniDemoEnd, which deals the blow once the scene is over. Change both
    // together, or the finish mark will not match the damage.
    if (player != nullptr && player->life < kPopQuarter * player->maxLife) {
        GetEnemyPlayer().SetFinishMark(true);
        if (MiniDemo* demo = MiniDemo::Current())
            demo->SetEndPause();
    }
}

void POPBoss::HookC()
{
    // Cured before the scene starts, since the poison would otherwise go on draining life for as
    // long as Think runs.
    CurePoison();
    StartMiniDemo(kLostSceneIndex, kLostScene, 1, 0);
    GetEnemyPlayer().SetFinishMark(true);
}

void POPBoss::OnMiniDemoEnd()
{
    EnemyPlayer& hero = GetEnemyPlayer();
    // The one function ends both scenes and tells them apart by the index given to StartMiniDemo.
    // The lost scene only gives the player back and sends the boss to measure its distance; no
    // damage is dealt.
    if (miniDemoId == kLostSceneIndex) {
        ChangeState(kEnemyRoleMeasureDistance);
        hero.SetInputEnabled(true);
        hero.SetFinishMark(false);
        hero.SetBindMark(false);
        return;
    }
    CurePoison();
    Actor* player = hero.Body();
    if (player == nullptr) {
        ChangeState(kEnemyRoleIdle);
        return;
    }
    const Vec3 away = YawDirection(rotation.y);
    // With a maximum of 100, a player at 24 takes the whole 100 here, and one at 25 goes on to the
    // quarter blow of 25 below. The fatal branch returns without giving control back or changing
    // the boss's state.
    if (player->life < kPopQuarter * player->maxLife) {
        // A fatal blow: the whole of the player's life.
        hero.ClearMotionPending();
        if (player->life > 0.0f)
            hero.KnockFlat();
        player->ReceiveDamage(player->maxLife, 0, 0, 0, 0.0f, kPopThrowFlags, away, false, this);
        return;
    }
    // Half a turn from the boss's yaw, so the player faces against the direction in which the blow
    // pushes.
    player->SetYaw(rotation.y + 3.1415927f);
    hero.SetInputEnabled(true);
    if (player->life > 0.0f)
        hero.KnockFlat();
    player->ReceiveDamage(kPopQuarter * player->maxLife, 0, 0, 0, 0.0f, kPopThrowFlags, away, false, this);
    ChangeState(kEnemyRoleIdle);
}

// --- the catch and the poison ---

void POPBoss::OpenPrompt()
{
    MashPrompt::Run();
    promptOpen = 1;
}

void POPBoss::ClosePrompt()
{
    if (promptOpen == 0)
        return;
    MashPrompt::Close();
    promptOpen = 0;
}

// Ends a catch at once, without the break-free motion that UpdateCatch plays. Does nothing when no
// catch is running, so callers need not test first.
void POPBoss::ReleaseCatch()
{
    if (playerCaught == 0)
        return;
    ClosePrompt();
    GetEnemyPlayer().SetInputEnabled(true);
    playerCaught = 0;
    catchTimer = 0;
    catchPhase = 0;
    if (catchSound != 0)
        if (GameSoundSlots* sounds = PopSounds())
            sounds->Stop(catchSound, 0);
    catchSound = 0;
}

void POPBoss::CurePoison()
{
    poisonTimer = 0;
    playerPoisoned = 0;
    GetEnemyPlayer().SetAltStance(false);
}

// The catch runs in two phases. While held, it waits for enough presses or for the timer, then
// starts the break-free motion; in the second phase it waits for that motion to end before the
// player gets control back.
void POPBoss::UpdateCatch()
{
    EnemyPlayer& hero = GetEnemyPlayer();
    Actor* player = hero.Body();
    if (playerCaught == 0 || player == nullptr || !(player->life > 0.0f)) {
        if (playerCaught == 0)
            ClosePrompt();
        return;
    }
    // Falls by 100 a call and stops at 0, so kCatchTime of 18000 lasts 180 calls. The catch
    // therefore ends by itself even if the player never presses.
    catchTimer = catchTimer > 100 ? catchTimer - 100 : 0;
    if (catchPhase == kHeldMotion) {
        OpenPrompt();
        if (MashPrompt::Count() >= kCatchPresses || catchTimer == 0) {
            ClosePrompt();
            catchPhase = kBreakFreeMotion;
            hero.PlayEventMotion(GetMotion(kBreakFreeMotion), false, 1.0f);
        }
        return;
    }
    // The motion was started in an earlier call, so its end can be asked for here. A player
    // without a model has nothing to wait for and is let go at once.
    if (catchPhase != kBreakFreeMotion || (player->model != nullptr && player->model->IsMotionPlaying(0)))
        return;
    playerCaught = 0;
    hero.SetInputEnabled(true);
    GameSoundSlots* sounds = PopSounds();
    if (sounds != nullptr) {
        if (catchSound != 0)
            sounds->Stop(catchSound, 0);
        sounds->Play3D(kPopBreakFreeSound, 0, player->position.x, player->position.y, player->position.z);
    }
    catchSound = 0;
    catchPhase = 0;
    // The poison may outlast the catch. In that case the event motion is cleared and the poisoned
    // stance is put on again, which UpdatePoison or CurePoison takes off later.
    if (playerPoisoned != 0) {
        hero.ClearEventMotion();
        hero.SetAltStance(true);
        hero.SetInputEnabled(true);
    }
}

void POPBoss::UpdatePoison()
{
    if (playerPoisoned == 0 || poisonTimer <= 0)
        return;
    Actor* player = GetEnemyPlayer().Body();
    --poisonTimer;
    if (player != nullptr) {
        // Over the full 600 frames this takes 6 life. It writes the life directly, so a player
        // brought to 0 is then given a real hit through ReceiveDamage, as soon as CanBeHit allows
        // it.
        const float left = player->life - kPoisonDrain;
        player->life = left < 0.0f ? 0.0f : left > player->maxLife ? player->maxLife : left;
        if (player->life == 0.0f && player->CanBeHit(0, 0, false))
            player->ReceiveDamage(kPoisonDrain, 0, 0, 0, 0.0f, kPopPoisonFlags, YawDirection(rotation.y), false, this);
    }
    if (poisonTimer > 0) {
        // The gap between bubbles grows as the poison wears off: near the start it is 0, with 300
        // frames left 10, with 60 left 18. The test for 0 must come first, because the remainder
        // by 0 is undefined.
        const int32_t every = int32_t((1.0f - float(poisonTimer) / float(kPoisonFrames)) * 20.0f);
        if (every == 0 || poisonTimer % every == 0)
            EmitBubble();
        return;
    }
    playerPoisoned = 0;
    GetEnemyPlayer().SetAltStance(false);
    if (player != nullptr)
        if (GameSoundSlots* sounds = PopSounds())
            sounds->Play3D(kPopPoisonEndSound, 0, player->position.x, player->position.y, player->position.z);
}

void POPBoss::EmitBubble()
{
    // From 0.60 to 1.00, used both as the bubble's size and as its brightness, so smaller bubbles
    // are darker. As it does not pass 1, each colour channel still fits its byte.
    const float size = float(GameRandom::Below(41) + 60) * 0.01f;
    SmokeCloud* bubbles = bubbleCloud.Live();
    if (bubbles == nullptr || playerHeadNode == nullptr)
        return;
    const Mtx34& head = playerHeadNode->world;
    const Vec3 at = {head.m[0][3], head.m[1][3] + kPopBubbleLift, head.m[2][3]};
    const auto shade = [size](uint8_t c) { return uint32_t(float(c) * size) & 0xFFu; };
    const uint32_t colour = shade(PoisonFog::kFogR) << 24 | shade(PoisonFog::kFogG) << 16 | shade(PoisonFog::kFogB) << 8 | 0xFFu;
    bubbles->Emit(at, {0.0f, 1.0f, 0.0f}, {0.2f, 0.0f, 0.2f}, colour, 0.05f, 0.0f, size, 0.0f, 0.0f, 1, 20, 10);
}

// --- the wind ---

float POPBoss::WindStrength() const
{
    // Maps the sine to 0 to 1. Phase 0 gives 0.5, a quarter turn gives 1 and three quarters give
    // 0.
    return (std::sin(windPhase) + 1.0f) * 0.5f;
}

Vec3 POPBoss::WindVector() const
{
    switch (windDirection) {
    case 1: return {1.0f, 0.0f, 0.0f};
    case 2: return {-1.0f, 0.0f, 0.0f};
    case 3: return {0.0f, 0.0f, 1.0f};
    case 4: return {0.0f, 0.0f, -1.0f};
    default: return {0.0f, 0.0f, 0.0f};
    }
}

// Alternates between blowing and pausing, with windDirection 0 as the pause. The timer alone does
// not end a wind: it also has to reach a lull.
void POPBoss::UpdateWind()
{
    windTimer -= FrameStep();
    windPhase += kPopWindPhaseStep * GameFrame.framesAsFloat;
    if (windPhase >= kPopTwoPi)
        windPhase = std::fmod(windPhase, kPopTwoPi);
    const float strength = WindStrength();
    if (windTimer < 0 && windDirection != 0) {
        // Below 0.1 the sine is under -0.8, which holds for phases from about 4.07 to 5.36. Until
        // then an overdue wind keeps blowing, so it dies down instead of stopping at full
        // strength.
        if (strength < kWindCalm) {
            windDirection = 0;
            windTimer = kWindPause;
        }
    } else if (windTimer < 0) {
        Vec3 c;
        PoisonFog* fog = poisonFog.Live();
        if (fog != nullptr && fog->GetCentre(&c)) {
            // Blows the cloud back from the edge, testing z before x. A centre at x 10, z 90 gets
            // -z; x 90, z 20 gets -x; a centre inside both edges gets +x. Without a cloud centre
            // the direction is drawn.
            if (c.z > 0.0f)
                windDirection = c.z >= kPopCloudEdge ? 4 : c.x > kPopCloudEdge ? 2 : 1;
            else
                windDirection = c.z <= -kPopCloudEdge ? 3 : c.x > kPopCloudEdge ? 2 : 1;
        } else {
            windDirection = 1 + GameRandom::Below(4);
        }
        if (GameSoundSlots* sounds = PopSounds())
            sounds->Play3D(kPopWindSound, 0, position.x, position.y, position.z);
        windTimer = kWindBlow;
        // The new wind starts at half strength and rises from there.
        windPhase = 0.0f;
    }
    if (windDirection == 0)
        return;
    const Vec3 wind = WindVector();
    // Worked out again because a new wind has just set the phase to 0, so the value taken above
    // may belong to the old phase.
    const float s = WindStrength();
    ActorManager* actors = ActorManager::Instance();
    SmokeCloud* smoke = actors != nullptr ? dynamic_cast<SmokeCloud*>(actors->smoke) : nullptr;
    windPuffKind ^= 1;
    for (int32_t i = 0; i < kPopWindPuffs; ++i) {
        // Drawn before the test for smoke, so the generator advances by the same three draws per
        // puff whether or not there is anything to emit into.
        const float x = float(GameRandom::Below(401) - 200);
        const float z = float(GameRandom::Below(401) - 200);
        const uint32_t g = uint32_t(30 + GameRandom::Below(71));
        if (smoke != nullptr)
            smoke->Emit({x, 1.0f, z}, wind, {0.02f, 0.02f, 0.02f}, g << 24 | g << 16 | g << 8 | 0x32u,
                        0.3f + 0.7f * s, -0.001f, 4.0f, 0.5f * s, 0.005f, 1 + windPuffKind, 60, 30);
    }
    if (PoisonFog* fog = poisonFog.Live())
        for (PoisonFog::Puff& puff : fog->puffs) {
            if (puff.alive == 0 || puff.age <= kPopWindPushAge)
                continue;
            // The push fades in with the puff's age: 0.1 at age 4, full from age 13. It is added
            // to the velocity on each call, so puffs gather speed while the wind lasts.
            const float ramp = float(puff.age - kPopWindPushAge) * 0.1f;
            const float k = kPopWindPush * s * (ramp < 1.0f ? ramp : 1.0f);
            puff.velocity = {puff.velocity.x + wind.x * k, puff.velocity.y + wind.y * k, puff.velocity.z + wind.z * k};
        }
}

bool POPBoss::FollowFog()
{
    // Also protects the loop below: with a zero wind the step would be zero, and for a cloud
    // within 40 of the origin the loop would never end.
    if (windDirection == 0)
        return false;
    PoisonFog* fog = poisonFog.Live();
    Vec3 c;
    if (fog == nullptr || !fog->GetCentre(&c))
        return false;
    c.y = 0.0f;
    if (PopHorizontal(c) > kFogReach)
        return false;
    const Vec3 wind = WindVector();
    const Vec3 step = {wind.x * kPopFogStep, 0.0f, wind.z * kPopFogStep};
    fogTarget = c;
    // Walks from the cloud's centre downwind in steps of 30 while the next point stays within 40
    // of the origin. From x -50 with a +x wind it passes -20 and 10 and stops at 40. A cloud whose
    // first step lands farther out keeps its own centre as the target.
    for (;;) {
        const Vec3 next = {fogTarget.x + step.x, 0.0f, fogTarget.z + step.z};
        const float reach = PopHorizontal(next);
        if (!(reach <= kFogReach && reach <= kPopFogNear))
            break;
        fogTarget = next;
    }
    const Vec3 gap = {fogTarget.x - position.x, 0.0f, fogTarget.z - position.z};
    // fogTarget has been changed by now even when the answer is false; goal is written only when
    // it is true.
    if (PopHorizontal(gap) < kPopFogFar)
        return false;
    goal = fogTarget;
    return true;
}

// --- its choice ---

void POPBoss::StartAttack()
{
    const float d = distToPlayer;
    // Poison is tested before everything else: the boss closes in, then picks the tackle four
    // times in five and the claw swipes otherwise.
    if (playerPoisoned != 0) {
        if (d > closeRange)
            ChangeState(kEnemyRolePursuit);
        else
            ChangeState(GameRandom::Below(5) == 0 ? kCombo : kTackle);
        return;
    }
    if (playerCaught != 0) {
        ChangeState(kCombo);
        return;
    }
    // Exactly half life already counts as low. Above half, the three distance bands each have
    // their own choice; at half or below only the near limit matters, and the vomit joins the
    // attacks.
    if (life > maxLife * 0.5f) {
        if (d < kPopNear) {
            static constexpr int32_t kNear[] = {kCombo, kRoar, kFingerPoison};
            ChangeState(kNear[GameRandom::Below(3)]);
        } else if (d < pursuitDistance) {
            ChangeState(GameRandom::Below(2) == 0 ? kRoar : kPoisonEye);
        } else {
            ChangeState(kFingerPoison);
        }
        return;
    }
    if (d < kPopNear) {
        static constexpr int32_t kNearLow[] = {kPoisonEye, kRoar, kVomit};
        ChangeState(kNearLow[GameRandom::Below(3)]);
        return;
    }
    ChangeState(GameRandom::Below(2) == 0 ? kFingerPoison : kVomit);
}
