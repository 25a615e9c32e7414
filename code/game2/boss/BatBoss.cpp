// The bat boss's class: its tuning and parts, its life phases, the answers it gives the enemy base, its
// attack choice, the vanishing move, its screws and bats, its hits on the player, the window throw and the
// ends of its cut-scenes. Its states are in BatBossStates.cpp.
#include "game2/boss/BatBoss.h"

#include <cmath>

#include "game2/actor/ActorList.h"
#include "game2/actor/ActorPadMover.h"
#include "game2/boss/common/AttackTable.h"
#include "game2/boss/common/BossGeometry.h"
#include "game2/boss/common/BossTables.h"
#include "game2/chrfx/CharEffectTask.h"
#include "game2/chrfx/PizzaBat.h"
#include "game2/chrfx/ProjectileParts.h"
#include "game2/chrfx/Screw.h"
#include "game2/demo/MiniDemo.h"
#include "game2/effect/ShockWave.h"
#include "game2/effect/Smoke.h"
#include "game2/enemy/EnemyPlayer.h"
#include "game2/enemy/ZakoServices.h"
#include "game2/model/GameUtility.h"
#include "game2/model/Model.h"
#include "game2/model/ModelNode.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/stage/StageManager.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/flow/GameProgress.h"
#include "game2/system/util/GameRandom.h"

namespace {

// The machine's indexes of this boss's own states.
enum BatState : int32_t {
    // Indexes 0 to 9 belong to the shared, avoid and guard states that LoadResources registers;
    // the boss's own start at 11. The bank and ChangeState both use these names, so a changed
    // number stays consistent only if no other state takes it.
    kBatCombo = 11,
    kBatCorkscrew = 12,
    kBatDoubleChop = 13,
    kBatSwarm = 14,
    kBatPizzaBomb = 15,
    kBatMomentAtk = 16,
    kBatMomentMove = 17,
    kBatCorkMom = 18,
};

// The last number of a row is the motion it serves, from 43 to 59. Motions 50 and 52 have no row:
// the bats and the grab are tested directly in UpdateAttack.
constexpr AttackRow kBatAttackRows[] = {
    {25.0f, 2.3562f, 1.5f, 10.0f, 2, 43},   {25.0f, 2.3562f, 1.5f, 10.0f, 2, 44},
    {30.0f, 6.2832f, 3.0f, 15.0f, 132, 45}, {30.0f, 4.7124f, 4.5f, 100.0f, 132, 46},
    {30.0f, 2.3562f, 4.0f, 20.0f, 132, 48}, {25.0f, 2.8274f, 2.0f, 15.0f, 258, 54},
    {25.0f, 2.8274f, 2.0f, 15.0f, 258, 55}, {25.0f, 2.8274f, 3.5f, 35.0f, 132, 56},
    {25.0f, 2.8274f, 5.0f, 100.0f, 132, 57}, {25.0f, 2.8274f, 5.0f, 100.0f, 132, 58},
    {25.0f, 2.8274f, 5.0f, 100.0f, 132, 59},
};
constexpr AttackTable kBatAttacks{kBatAttackRows};

constexpr VoiceEntry kBatVoices[] = {{1, 2235}, {2, 2236}, {3, 2237}, {4, 2232}, {5, 2233},
                                     {6, 2233}, {7, 2258}, {8, 2261}, {9, 2264}};

// Tuning by difficulty 0 to 2.
constexpr uint8_t kBatBindStrength[3] = {6, 7, 8};
// Indexed by the clamped difficulty level, like the guard gauge and the bind strength, so a table
// must keep three entries.
constexpr float kBatDamageGauge[3] = {25.0f, 35.0f, 50.0f};
constexpr float kBatGuardGauge[3] = {25.0f, 30.0f, 35.0f};
constexpr int32_t kBatBindTime = 24000;
constexpr float kBatDamageGaugeDecay = 0.015f;
constexpr float kBatGuardGaugeDecay = 0.025f;

constexpr int32_t kBatPartnerMotion = 67;
constexpr int32_t kBatPartnerSlots = 3;
constexpr float kBatMotionBlend = 0.2f;

constexpr float kBatScrewRadius = 9.0f;
constexpr float kBatScrewDamage = 2.5f;
// The bat test's sphere: with the swarm's own bat radius the reach is 11.
constexpr float kBatSwarmRadius = 11.0f - PizzaBat::kRadius;
constexpr float kBatSwarmDamage = 0.5f;
constexpr float kBatGrabReach = 25.0f;
constexpr float kBatChopReach = 80.0f;
constexpr int32_t kBatGrabSound = 2269;
constexpr int32_t kBatMeleeSound = 2240;
constexpr uint32_t kBatHeavyFlags = 132;
constexpr uint32_t kBatSceneHitFlags = 140;
constexpr float kBatSceneHalf = 60.0f;
// The player's motions a wall hit can throw it out of the window from, and the push that must carry it.
constexpr int32_t kBatThrowMotionA = 53;
constexpr int32_t kBatThrowMotionB = 55;
constexpr float kBatThrowPush = -0.7f;
constexpr int32_t kBatThrowReaction = 45;
constexpr int32_t kBatThrowReactionMotion = 217;
constexpr float kBatWindowDamage = 10000.0f;

constexpr uint32_t kBatSmokeColour = 0x053c3c3cu;

// Without sound slots the call does nothing, so callers need no check of their own.
void PlayBatSound3D(int32_t sound, const Vec3& at)
{
    if (GameSoundSlots* slots = GetGameSoundSlots())
        slots->Play3D(sound, 0, at.x, at.y, at.z);
}

float BatDistance(const Vec3& a, const Vec3& b)
{
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

} // namespace

BatBoss::BatBoss()
{
    kind = kKind;
    maxLife = life = kLife;
    idealDistance = 20.0f;
}

// Safe to run after Unload, which nulls partnerModel, so the model is not released twice. The
// player may already be gone, hence the test before its height offset is cleared.
BatBoss::~BatBoss()
{
    if (Actor* player = GetEnemyPlayer().Body())
        player->SetHeightOffset(0.0f);
    if (partnerModel != nullptr)
        Model::Release(partnerModel);
    partnerModel = nullptr;
    bats.Kill();
    for (TaskSlot<Screw>& slot : screws)
        slot.Kill();
}

bool BatBoss::LoadResources()
{
    // The base load comes first because SetUpParts, at the end, looks up nodes in the model. Its
    // result is not used.
    EnemyBase::LoadResources();
    FillBossBank(*this,
                 {{0, CmDebug::Instance()}, {1, CmIdle::Instance()}, {2, CmPursuit::Instance()},
                  {3, CmMeasureDist::Instance()}, {4, CmSideMove::Instance()}, {5, CmDamage::Instance()},
                  {6, &avoidState}, {7, &guardState}, {8, CmDeath::Instance()}, {9, CmTuba::Instance()},
                  {kBatCombo, &comboState}, {kBatCorkscrew, &corkscrewState}, {kBatDoubleChop, &doubleChopState},
                  {kBatSwarm, &batAtkState}, {kBatPizzaBomb, &pizzaBombState}, {kBatMomentAtk, &momentAtkState},
                  {kBatMomentMove, &momentMoveState}, {kBatCorkMom, &corkMomState}},
                 kBankStart);
    // The level indexes the three-entry tuning tables, so anything outside 0 to 2 is clamped: -1
    // reads entry 0 and 5 reads entry 2.
    int32_t level = ProgressOptions::GameLevel();
    level = level < 0 ? 0 : level > 2 ? 2 : level;
    SetBladeLock(kBatBindTime, kBatBindStrength[level]);
    SetDamageGauge(kBatDamageGauge[level], kBatDamageGaugeDecay);
    SetGuardGauge(kBatGuardGauge[level], kBatGuardGaugeDecay);
    SetFinisherHitsForKnockdown(5);
    SetAttackChance(50);
    SetGuardChance(40);
    SetUpParts();
    return true;
}

void BatBoss::SetUpParts()
{
    // A missing model leaves these null. Think then counts the navel as unscaled, but still finds
    // the boss not solid because there is no model to show.
    navelNode = model != nullptr ? model->FindNodeByName("Navel") : nullptr;
    screwNode = model != nullptr ? model->FindNodeByName("WRISTR") : nullptr;
    ModelNode* mouth = model != nullptr ? model->FindNodeByName("SPIT") : nullptr;
    // A second run with a live swarm only moves it to the new mouth node, so no second swarm is
    // made. A new swarm is handed the address of playerPosition, a member of this boss; Unload and
    // the destructor both kill the swarm.
    if (PizzaBat* swarm = bats.Live())
        swarm->ownerNode = mouth;
    else
        bats.Hold(PizzaBat::Create(mouth, &playerPosition));

    // Built only while there is none, so repeated runs keep the same model. If the image is
    // missing the pointer stays null, and the drawing, update and release code all test for that.
    if (partnerModel == nullptr) {
        const EffectImage image = FindEffectImage("WYL00.GM2");
        if (image.data != nullptr && image.size != 0)
            partnerModel = Model::CreateFromImage(static_cast<ModelData*>(image.data), image.size, kBatPartnerSlots,
                                                  true, true, nullptr, -1);
        if (partnerModel != nullptr) {
            PlaceProjectileModel(partnerModel, kPartnerPlace, {0.0f, 0.0f, 0.0f});
            if (Motion* motion = GetMotion(kBatPartnerMotion)) {
                partnerModel->PlayMotion(kBatMotionBlend, motion, 0, true);
                partnerModel->SetMotionLoop(true, 0);
                partnerModel->SetMotionFrame(0, 0.0f, false);
            }
            // Updates pose and matrices once here, so the model is ready before the first Think or
            // draw.
            partnerModel->UpdateMotion(-1.0f, nullptr);
            partnerModel->UpdateMatrices(nullptr, false);
        }
    }

    if (StageManager* stages = StageManager::Instance())
        for (const char* window : {"Window_A", "Window_B"})
            if (Model* shown = stages->stage.FindNodeModel(window))
                shown->SetVisible(false);

    for (TaskSlot<Screw>& slot : screws)
        slot.Clear();
}

bool BatBoss::Unload()
{
    if (partnerModel != nullptr)
        Model::Release(partnerModel);
    partnerModel = nullptr;
    bats.Kill();
    for (TaskSlot<Screw>& slot : screws)
        slot.Kill();
    // The demo is stopped first and discarded only if it no longer runs after that. All of this
    // happens before the base unload.
    if (MiniDemo* demo = MiniDemo::Current()) {
        demo->Stop();
        if (!MiniDemo::IsRunning())
            MiniDemo::Discard();
    }
    return EnemyBase::Unload();
}

bool BatBoss::Think()
{
    // The scale test is exact: any navel axis that differs from 1.0, even 0.99, makes the boss not
    // solid. A hidden model does the same, so the vanishing states need only touch scale or
    // visibility.
    const bool unscaled = navelNode == nullptr ||
                          (navelNode->scale[0] == 1.0f && navelNode->scale[1] == 1.0f && navelNode->scale[2] == 1.0f);
    solid = unscaled && model != nullptr && model->IsVisible() ? 1 : 0;
    // The lock-on flag follows solid, and both are set before the base think so that it works with
    // this frame's values.
    if (solid != 0)
        flags |= kActorLockable;
    else
        flags &= ~kActorLockable;

    // When the base think returns false the rest is skipped: no phase change, no partner motion
    // and no window throw in that frame.
    if (!EnemyBase::Think())
        return false;

    lifePhase = NextLifePhase(lifePhase, life, maxLife);

    if (partnerModel != nullptr) {
        partnerModel->UpdateMotion(-1.0f, nullptr);
        partnerModel->UpdateMatrices(nullptr, false);
    }

    Actor* player = GetEnemyPlayer().Body();
    // throwStarted keeps the throw from starting again on later frames while the player is still
    // in the same motion against the wall.
    if (throwStarted == 0 && player != nullptr &&
        IsWindowThrow(player->motionId, player->knockback.kbDirection.x, player->wallContact.material))
        StartWindowThrow(*player);
    return true;
}

// The two tests run in sequence, so one heavy hit can skip a phase. With maxLife 250 the limits
// are 175 and 75: from phase 0, life 60 passes both tests and gives 2, while exactly 175 stays at
// 0. Regained life never lowers the phase.
int32_t BatBoss::NextLifePhase(int32_t phase, float life, float maxLife)
{
    if (phase == 0 && life < 0.7f * maxLife)
        phase = 1;
    if (phase == 1 && life < 0.3f * maxLife)
        phase = 2;
    return phase;
}

bool BatBoss::IsWindowThrow(int32_t playerMotion, float pushX, const char* wallGroup)
{
    // Cheap tests come first. A push of -0.8 in motion 53 passes on to the group name; a push of
    // exactly -0.7 does not, and neither does a null name.
    if (playerMotion != kBatThrowMotionA && playerMotion != kBatThrowMotionB)
        return false;
    if (!(pushX < kBatThrowPush) || wallGroup == nullptr)
        return false;
    // A group name fills its 8 bytes without a terminator when it is 8 long.
    for (int32_t i = 0; i < 8 && wallGroup[i] != '\0'; ++i)
        if (wallGroup[i] == 'X')
            return true;
    return false;
}

void BatBoss::StartWindowThrow(Actor& player)
{
    EnemyPlayer& hero = GetEnemyPlayer();
    // Set before anything else, which also makes UpdateAttack return early, so no screw, bat or
    // blow lands during the scene.
    throwStarted = 1;
    hero.ReleaseControl();
    if (ActorManager* manager = ActorManager::Instance())
        manager->ResetPlayerCamera(0);
    // The scene number, 2 or 3, is what OnMiniDemoEnd later recognises as a window throw.
    StartMiniDemo(player.motionId == kBatThrowMotionA ? 2 : 3, -1, 0, 1);
    hero.SetWindowThrow(true);
    if (MiniDemo* demo = MiniDemo::Current())
        demo->SetEndPause();
    // The window on the player's side breaks.
    const int32_t window = player.position.z > 0.0f ? kWindowPlusZ : kWindowMinusZ;
    // Taken once before the loop, so every window object hit receives the same value.
    const int32_t reaction = hero.SetMotionNumber(kBatThrowReactionMotion);
    // Walks the whole list without stopping at the first match, so each hittable object of the
    // chosen type is damaged. A player at z exactly 0 counts as the minus side.
    for (Actor* actor = ActorList::First(); actor != nullptr; actor = ActorList::Next(actor)) {
        if (actor->typeId != window || !actor->CanBeHit(0, 0, false))
            continue;
        actor->ReceiveDamage(kBatWindowDamage, kBatThrowReaction, reaction, 0, 0.0f, 1, YawDirection(kPi), false,
                             this);
    }
}

bool BatBoss::DrawFootShadows()
{
    // The partner has no actor of its own here, so this call is what draws it; the returned value
    // is still the base's.
    if (partnerModel != nullptr)
        partnerModel->Draw(false, false, nullptr);
    return Actor::DrawFootShadows();
}

bool BatBoss::RequestReaction2()
{
    ChangeState(kBatCombo);
    return true;
}

void BatBoss::HookB()
{
    StartMiniDemo(0, kCounterScene, 0, 0);
    // The offset is written after the start, because only then is the current demo the one just
    // begun. The test covers a scene that did not start.
    if (MiniDemo* demo = MiniDemo::Current()) {
        demo->elementOffset = ClampedSceneOffset(playerPosition);
        demo->offsetSet = 1;
    }
}

// Gives the shift that brings each axis back to the nearest edge, and 0 inside the square. For x =
// 75 it is 60 - 75 = -15, and for x = -100 it is -60 + 100 = 40. Height is left alone.
Vec3 BatBoss::ClampedSceneOffset(const Vec3& player)
{
    const auto axis = [](float v) {
        return v < -kBatSceneHalf ? -kBatSceneHalf - v : v > kBatSceneHalf ? kBatSceneHalf - v : 0.0f;
    };
    return {axis(player.x), 0.0f, axis(player.z)};
}

int32_t BatBoss::GetAttackIndex(int32_t motion)
{
    return kBatAttacks.RowOfMotion(motion);
}

float BatBoss::GetTableValue(int32_t row, int32_t column)
{
    return kBatAttacks.Value(row, column);
}

bool BatBoss::CanBeHit(int32_t attackId, int32_t repeatFlag, bool downedHit)
{
    // The solid test makes a vanished boss untouchable, whatever the base would answer.
    if (motionId == 60 || solid == 0)
        return false;
    return EnemyBase::CanBeHit(attackId, repeatFlag, downedHit);
}

void BatBoss::OnMiniDemoEnd()
{
    EnemyPlayer& hero = GetEnemyPlayer();
    Actor* player = hero.Body();
    const int32_t sceneKind = miniDemoId;
    // After a window throw the player takes damage equal to its full life, and the boss keeps its
    // state because of the early return.
    if (sceneKind == 2 || sceneKind == 3) {
        hero.SetWindowThrow(false);
        hero.KnockFlat();
        if (player != nullptr)
            player->ReceiveDamage(player->maxLife, 0, 0, 0, 0.0f, kBatSceneHitFlags, YawDirection(0.0f), false, this);
        return;
    }
    // The grab, scene 1, costs 5 and the counter 3.
    const float damage = sceneKind == 1 ? 5.0f : 3.0f;
    // The order differs by scene because the damage call passes motionId and the boss's yaw. The
    // counter changes state first; the grab does so last, so its hit still carries the values held
    // at the end of the scene.
    if (sceneKind != 1)
        ChangeState(kEnemyRoleMeasureDistance);
    hero.KnockFlat();
    if (player != nullptr)
        player->ReceiveDamage(damage, 0, 0, motionId, 0.0f, kBatSceneHitFlags, YawDirection(rotation.y), false, this);
    if (sceneKind == 1)
        ChangeState(kEnemyRoleMeasureDistance);
}

void BatBoss::StartAttack()
{
    // The draw happens only when the previous state was damage, giving a one in seven chance of an
    // answering double chop that ignores distance and life phase.
    if (machine.previousIndex == kEnemyRoleDamage && GameRandom::Below(7) == 0) {
        ChangeState(kBatDoubleChop);
        return;
    }
    // Three bands: near below closeRange, mid up to pursuitDistance, far beyond. A distance equal
    // to a limit falls in the farther band.
    const bool near = distToPlayer < closeRange;
    const bool mid = !near && distToPlayer < pursuitDistance;
    int32_t next = kBatCorkscrew;
    switch (lifePhase) {
    case 0:
        if (near) {
            static constexpr int32_t kNear[] = {kBatCombo, kBatPizzaBomb, kBatCorkscrew};
            next = kNear[GameRandom::Below(3)];
        } else if (mid) {
            // The draw is made though the choice does not depend on it.
            GameRandom::Below(2);
            next = kBatCorkscrew;
        } else {
            next = kBatSwarm;
        }
        break;
    // From this phase the combo is gone and the moment attack enters at every distance.
    case 1:
        if (near) {
            static constexpr int32_t kNear[] = {kBatMomentAtk, kBatCorkscrew, kBatPizzaBomb};
            next = kNear[GameRandom::Below(3)];
        } else if (mid) {
            next = GameRandom::Below(2) == 0 ? kBatCorkscrew : kBatMomentAtk;
        } else {
            next = GameRandom::Below(2) == 0 ? kBatSwarm : kBatMomentAtk;
        }
        break;
    // Phase 2 replaces the plain corkscrew with its CorkMom form in all three bands, and the swarm
    // may now also come at mid range.
    default:
        if (near) {
            static constexpr int32_t kNear[] = {kBatPizzaBomb, kBatMomentAtk, kBatCorkMom};
            next = kNear[GameRandom::Below(3)];
        } else if (mid) {
            static constexpr int32_t kMid[] = {kBatMomentAtk, kBatSwarm, kBatCorkMom};
            next = kMid[GameRandom::Below(3)];
        } else {
            next = GameRandom::Below(2) == 0 ? kBatSwarm : kBatCorkMom;
        }
        break;
    }
    ChangeState(next);
}

int32_t BatBoss::GetVoiceSoundId(int32_t voiceKind)
{
    return VoiceFor(kBatVoices, voiceKind);
}

// The order of the tests matters: the last life phase decides first, so there the boss can be
// interrupted only by finishing attacks, whatever state it is in.
int32_t BatBoss::GetFlinchWindow()
{
    if (lifePhase == 2)
        return GetEnemyPlayer().IsFinishAttackMotion() ? 6000 : 0;
    const int32_t state = machine.currentIndex;
    // This range test needs the role indexes from idle to side move to stay consecutive.
    if (state >= kEnemyRoleIdle && state <= kEnemyRoleSideMove)
        return 6000;
    if (state == kEnemyRoleDamage || state == kEnemyRoleGuard || state == kEnemyRoleBladeLock)
        return 2000;
    if (state == kEnemyRoleAvoid || state == kBatMomentMove)
        return 0;
    // Tested before the general rule, so these motions give no window even in their late attack
    // phases.
    if (motionId >= 54 && motionId <= 56)
        return 0;
    // Other attacks open a window only once the attack phase has passed 2, the one the hit tests
    // here use.
    return GetAttackPhase() > 2 ? 12000 : 0;
}

bool BatBoss::OnFlinch()
{
    // An attack cut off while the model is hidden would otherwise leave the boss invisible, and
    // Think would keep it not solid.
    if (model != nullptr)
        model->SetVisible(true);
    return true;
}

bool BatBoss::DebugControlled() const
{
    return reaction != nullptr && reaction->IsRunning();
}

void BatBoss::NoGuardGlow(bool early)
{
    // With early false the glow is emitted on each call; with early true it stops once attack
    // phase 1 begins.
    if (!early || IsAttackPhaseBelow(1))
        GetZakoEffects().EmitNoGuard(*this);
}

bool BatBoss::MotionEnded()
{
    // No model counts as ended, so a state waiting on this is not held forever.
    return model == nullptr || !model->IsMotionPlaying(0);
}

void BatBoss::SpawnWave(float x, float z, float growth)
{
    ShockWave::Spawn({x, position.y, z}, {0.0f, 1.0f, 0.0f}, growth, -1.0f, 20);
}

void BatBoss::PuffSmoke()
{
    Smoke::Spawn({position.x, position.y + 2.0f, position.z}, {0.0f, 0.0f, 1.0f}, {0.0f, 360.0f, 0.0f},
                 kBatSmokeColour, 1.0f, 2.0f, 10, 60, 0.95f, 30);
}

// Draws whole-number spots with x from -100 to 100 and z from -90 to 90 at the player's height, so
// the distance is horizontal. With the player at (50, 0, 0), lo 20 and hi 40, the spot (80, 0, 0)
// at distance 30 is taken, while (30, 0, 0) at exactly 20 is refused.
void BatBoss::Vanish(float lo, float hi)
{
    const Vec3 player = playerPosition;
    for (int32_t i = 0; i < kVanishTries; ++i) {
        const float x = float(GameRandom::Below(201) - 100);
        const float z = float(GameRandom::Below(181) - 90);
        const Vec3 candidate = {x, player.y, z};
        const float d = BatDistance(candidate, player);
        if (d > lo && d < hi) {
            SetPosition(candidate, 1, 8.0f);
            dirToPlayer = {player.x - candidate.x, player.y - candidate.y, player.z - candidate.z};
            // Called after SetPosition, since the puff is placed from the boss's current position.
            PuffSmoke();
            return;
        }
    }
    // The fallback ignores lo and hi. With the player at (30, 0, 40) the direction is (-0.6, 0,
    // -0.8), so a draw of 15 puts the boss at (21, 0, 28).
    const float d = float(10 + GameRandom::Below(11));
    Vec3 toOrigin = {-player.x, -player.y, -player.z};
    // A player at the origin gives no direction and would mean dividing by zero, so +x is used
    // instead.
    if (std::fabs(toOrigin.x) < 0.0001f && std::fabs(toOrigin.y) < 0.0001f && std::fabs(toOrigin.z) < 0.0001f) {
        toOrigin = {1.0f, 0.0f, 0.0f};
    } else {
        const float length = std::sqrt(toOrigin.x * toOrigin.x + toOrigin.y * toOrigin.y + toOrigin.z * toOrigin.z);
        toOrigin = {toOrigin.x / length, toOrigin.y / length, toOrigin.z / length};
    }
    SetPosition({player.x + toOrigin.x * d, player.y + toOrigin.y * d, player.z + toOrigin.z * d}, 1, 8.0f);
    PuffSmoke();
}

void BatBoss::AfterStateUpdate()
{
    for (TaskSlot<Screw>& slot : screws)
        slot.Live();

    if (motionId >= 57 && motionId <= 59) {
        // A screw leaves in attack phase 2, once per motion. Going straight from 57 to 58 throws
        // another, because the number differs.
        if (IsAttackPhase(2) && motionId != lastScrewMotion) {
            for (int32_t i = 0; i < kScrewSlots; ++i) {
                if (screws[i].Live() != nullptr)
                    continue;
                Vec3 wrist = position;
                NodeWorldPosition(model, "WRISTR", &wrist);
                screws[i].Hold(Screw::Create(wrist, rotation.y));
                // The slot may have held an earlier screw that hit, so its mark is cleared or the
                // new one could not hurt.
                screwHit[i] = 0;
                // Recorded only when a free slot was found; with all three busy, the throw is
                // tried again next update while the phase lasts.
                lastScrewMotion = motionId;
                break;
            }
        }
    } else {
        // Leaving these motions forgets the last one, so the same motion can throw again when it
        // is next played.
        lastScrewMotion = 0;
    }

    if (motionId == 50)
        if (PizzaBat* swarm = bats.Live()) {
            swarm->Fire();
            swarm->Fire();
        }
}

bool BatBoss::UpdateAttack()
{
    EnemyPlayer& hero = GetEnemyPlayer();
    Actor* player = hero.Body();
    // Asked once for all the attacks below. A player that cannot be hit ends the test before any
    // screw is marked as used.
    if (player == nullptr || !player->CanBeHit(motionId, 1, false) || throwStarted != 0)
        return false;

    for (int32_t i = 0; i < kScrewSlots; ++i) {
        Screw* screw = screws[i].Live();
        if (screw == nullptr || screwHit[i] != 0 || !screw->HitTestSphere(playerPosition, kBatScrewRadius))
            continue;
        // Marks are per slot, so three screws in flight can each hit once. The push follows the
        // screw's own yaw, not the boss's.
        screwHit[i] = 1;
        player->ReceiveDamage(kBatScrewDamage, 0, 0, motionId, 100.0f, kBatHeavyFlags, YawDirection(screw->yaw), false,
                              this);
    }

    if (PizzaBat* swarm = bats.Live())
        if (swarm->HitTestSphere(playerPosition, kBatSwarmRadius))
            player->ReceiveDamage(kBatSwarmDamage, 0, 0, motionId, 3.0f, 1, YawDirection(rotation.y), false, this);

    // The grab deals no damage here: it starts scene 1, whose end applies it. Returning at once
    // keeps the melee test from adding a blow in the same update.
    if (motionId == 52 && IsAttackPhase(2) && distToPlayer < kBatGrabReach) {
        PlayBatSound3D(kBatGrabSound, position);
        StartMiniDemo(1, kGrabScene, 0, 0);
        if (MiniDemo* demo = MiniDemo::Current()) {
            demo->elementOffset = ClampedSceneOffset(playerPosition);
            demo->offsetSet = 1;
        }
        player->StopDizzyStars();
        return true;
    }

    // The double chop hits by distance alone, up to 80, independently of the melee test that
    // follows.
    if (motionId == 48 && IsAttackPhase(2) && distToPlayer < kBatChopReach && model != nullptr)
        player->ReceiveDamage(4.0f, model->GetFrameInfoChannel(6), model->GetFrameInfoChannel(7), 48, 10.0f,
                              kBatHeavyFlags, YawDirection(yawToPlayer), false, this);

    const bool hit = HitTargets();
    if (hit) {
        PlayBatSound3D(kBatMeleeSound, position);
        // A corkscrew that connects goes over to motion 47; the state is checked because other
        // attacks also reach this point.
        if (machine.currentIndex == kBatCorkscrew)
            PlayOwn(47);
    }
    return hit;
}
