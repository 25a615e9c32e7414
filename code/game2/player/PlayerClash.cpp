// The blade clash: a swing that meets an attacking blade before its damage frame locks both. The balance
// moves toward the player with every press and drifts back with time; the winning, even and losing layers of
// the clash motions follow it, the enemy is held at the blades' distance, and whichever side's layer fills
// ends the clash: the winner strikes, the loser staggers.
#include <algorithm>
#include <cmath>

#include "game2/actor/CharacterUtil.h"
#include "game2/camera/PlayerCamera.h"
#include "game2/effect/CutEffectMaker.h"
#include "game2/enemy/EnemyServices.h"
#include "game2/model/GameUtility.h"
#include "game2/model/Model.h"
#include "game2/motion/Motion.h"
#include "game2/player/AttackData.h"
#include "game2/player/Player.h"
#include "game2/player/PlayerFrame.h"
#include "game2/player/PlayerParts.h"
#include "game2/player/PlayerThinkParts.h"
#include "game2/system/flow/GameProgress.h"
#include "game2/ui/BattleIcon.h"
#include "libsrc2/ravav/pad/GcPad.h"
#include "libsrc2/ravav/pad/PadInput.h"
#include "platform/crt/CrtRand.h"

namespace {

constexpr int32_t kClashMotion = 152;
constexpr int32_t kClashWinMotion = 222;
constexpr int32_t kStaggerMotion = 155;
constexpr int32_t kExternalMotion = 126;
constexpr int32_t kNoNewMotion = 9999;
constexpr int32_t kClashStartSound = 858;
constexpr int32_t kClashLoopSound = 850;
constexpr int32_t kLostSound = 863;
constexpr int32_t kLostResultSound = 541;
constexpr int32_t kWonResultSound = 540;
constexpr int32_t kFollowTime = 9000;
constexpr float kPressStep = 0.2f;
constexpr float kPushDrop = 0.2f;
constexpr float kPushChanceAt = 0.7f;
constexpr int32_t kPressRumbleFrames = 2;
constexpr uint32_t kActorPushable = kActorSolid;

// The drop of the balance each time the decay timer runs out, by motion set.
float DecayStep(int32_t set)
{
    switch (set) {
    case 0: return 0.4f;
    case 2:
    case 5: return 0.1f;
    case 3: return 0.05f;
    default: return 0.2f;
    }
}

// The feedback at each threshold: the characters' sounds, the grunt's voice and the boss's reaction.
struct ClashFeedback {
    int32_t sounds[3];
    int32_t gruntVoice;
    int32_t bossReaction;
};
constexpr float kThresholds[3] = {0.4f, 0.6f, 0.8f};
constexpr ClashFeedback kWinning[3] = {{{690, 780, 646}, 12, 4}, {{691, 781, 645}, 13, 5}, {{692, 782, 644}, 14, 6}};
constexpr ClashFeedback kLosing[3] = {{{687, 777, 647}, 11, 3}, {{688, 778, 648}, 10, 2}, {{689, 779, 649}, 9, 1}};

// The three clash motions of owner from first, their end offsets weighted by the layers; false when none
// of the three moves at all.
bool WeightedClashOffset(Actor& owner, int32_t first, const float weights[3], Vec3* out)
{
    Vec3 offset = {};
    bool moves = false;
    for (int32_t i = 0; i < 3; ++i) {
        const Motion* layer = owner.GetMotion(first + i);
        if (layer == nullptr)
            continue;
        const Vec3 end = layer->GetEndOffset();
        moves = moves || end.x != 0.0f || end.z != 0.0f;
        offset = {offset.x + end.x * weights[i], offset.y, offset.z + end.z * weights[i]};
    }
    *out = offset;
    return moves;
}

int32_t PressCount()
{
    return gPadInput != nullptr ? gPadInput->mashCount + gPadInput->mashWeight : 0;
}

} // namespace

void Player::SetClashDifficulty(int32_t duration, int32_t presses)
{
    if (gPadInput != nullptr)
        gPadInput->mashCount = 0;
    const int32_t level = ProgressOptions::GameLevel();
    int32_t needed = level == 0 ? presses - 1 : (level == 2 ? presses + 2 : presses);
    if (needed <= 0)
        needed = 1;
    clashPresses = uint8_t(std::min(needed, 255));
    if (boundPartner != nullptr && !IsGruntKind(boundPartner->kind))
        duration /= 2;
    clashDecayPeriod = clashDecayTimer = duration / clashPresses;
    clashBalance = 0.0f;
    clashPadCount = 0;
    clashPush.Set(0.0f);
    clashPushDone = 0;
}

void Player::StartClash(Actor* enemy)
{
    if (enemy == nullptr)
        return;
    SetMainState(4, false);
    ResetCombo();
    // A grunt is drawn onto the blade so the two meet where the clash motions expect; it keeps its height.
    Vec3 blade;
    if (IsGruntKind(enemy->kind) && GetHitPos(equipSlots[0].model, &blade))
        enemy->SetPosition({blade.x, enemy->position.y, blade.z}, 1, 8.0f);
    boundPartner = enemy;
    if (clashGlow == nullptr)
        clashGlow = GetCutEffectMaker().CreateClashGlow(ClashGlowPoint(*enemy));
    clashFollower.Set(0.0f);
    clashPush.Set(0.0f);
    clashSteps[0] = clashSteps[1] = clashSteps[2] = 0;
    clashPadCount = uint8_t(PressCount());
    if (clashInput != 0)
        GetPlayerParts().PlaySound(*this, kClashStartSound);
    if (clashLoopSound == -1)
        clashLoopSound = GetPlayerThinkParts().StartLoopSound(*this, kClashLoopSound);
    enemy->ClearPlayerTargetIndex();
    enemy->flags &= ~kActorPushable;
    enemy->HookA();
    int32_t motion = GetSetMotionNumber(kClashMotion);
    if (clashInput != 0 && clashMotionBase >= 0) {
        Motion* layers[3] = {enemy->GetMotion(clashMotionBase), enemy->GetMotion(clashMotionBase + 1),
                             enemy->GetMotion(clashMotionBase + 2)};
        PlayMotionLayers(layers, 3);
        motionId = kExternalMotion;
        motion = kNoNewMotion;
    }
    UpdateClash(motion, 0);
    PlayerCamera::Instance().StartSideView(enemy->kind, 0.0f);
    if (enemy->battleIcon != nullptr)
        enemy->battleIcon->ShowButtonPrompt();
}

Model* Player::UpdateClash(int32_t motion, int32_t)
{
    if (motion != kNoNewMotion)
        PlayMotionRange(motion, 3, true, false);
    clashFollower.Update();
    if (clashPush.IsMoving()) {
        clashPush.Update();
        clashBalance -= kPushDrop;
    }
    clashDecayTimer -= PlayerFrame::Step();
    if (clashDecayTimer < 1) {
        clashBalance -= DecayStep(GetMotionSet());
        clashDecayTimer = clashDecayPeriod;
    }
    if (clashNoPress == 0) {
        const int32_t presses = PressCount();
        if (presses != clashPadCount) {
            clashPadCount = uint8_t(presses);
            clashBalance += kPressStep * float(presses);
        }
        // The pad shakes at full strength for as long as the clash counts presses: each counted frame
        // renews a rumble that outlasts it by one frame, so it stops once the clash is over.
        GcPad::StartRumble(kPressRumbleFrames);
    }
    clashBalance = std::clamp(clashBalance, -1.0f, 1.0f);
    if (clashFollower.target != clashBalance)
        clashFollower.SetTarget(clashBalance, kFollowTime);
    const float v = clashFollower.value;

    Actor* enemy = boundPartner;
    if (v > kPushChanceAt && clashPushDone == 0 && enemy != nullptr) {
        clashPushDone = 1;
        // The chance of a push-back is the C runtime's draw.
        const int32_t draw = int32_t(CrtRand() % 100);
        if (IsBossKind(enemy->kind) && draw < 20)
            clashPush.SetTarget(1.0f, 4200);
        else if (GruntOperations* grunt = IsGruntKind(enemy->kind) ? dynamic_cast<GruntOperations*>(enemy) : nullptr;
                 grunt != nullptr && grunt->ClashStrength() > 2 && draw < 30)
            clashPush.SetTarget(1.0f, 1800);
    }

    float win = 0.0f, even = 1.0f, lose = 0.0f;
    if (v > 0.0f) {
        win = v;
        even = 1.0f - v;
    } else if (v < 0.0f) {
        lose = -v;
        even = 1.0f + v;
    } else {
        clashSteps[0] = clashSteps[1] = clashSteps[2] = 0;
    }
    if (enemy != nullptr)
        GiveClashFeedback(*enemy, v);
    if (even >= 0.9f)
        clashSteps[0] = clashSteps[1] = clashSteps[2] = 0;
    win = std::clamp(win, 0.0f, 1.0f);
    even = std::clamp(even, 0.0f, 1.0f);
    lose = std::clamp(lose, 0.0f, 1.0f);
    if (win == 1.0f) {
        even = lose = 0.0f;
    } else if (even == 1.0f) {
        win = lose = 0.0f;
    } else if (lose == 1.0f) {
        win = even = 0.0f;
    }
    // A forced loss comes after the full-layer rule, so an even balance cannot cancel it.
    if (clashForceLoss != 0) {
        win = even = 0.0f;
        lose = 1.0f;
    }
    Model* body = model;
    if (body != nullptr) {
        body->SetLayerWeight(0, win);
        body->SetLayerWeight(1, even);
        body->SetLayerWeight(2, lose);
    }
    if (enemy != nullptr && enemy->model != nullptr && enemy->motionLayers != 0) {
        enemy->model->SetLayerWeight(0, lose);
        enemy->model->SetLayerWeight(1, even);
        enemy->model->SetLayerWeight(2, win);
    }
    if (enemy != nullptr && enemy->QueryA()) {
        // The blades meet where the three clash motions' move vectors, weighted as the layers are, end: the
        // opponent's own clash motions when it supplies them and they move, else the player's.
        const float weights[3] = {win, even, lose};
        Vec3 offset = {};
        const bool opponentMoves = clashInput != 0 && clashMotionBase >= 0 &&
                                   WeightedClashOffset(*enemy, clashMotionBase, weights, &offset);
        if (!opponentMoves) {
            const bool own = motion != kNoNewMotion && motion != kExternalMotion;
            WeightedClashOffset(*this, own ? motion : GetSetMotionNumber(kClashMotion), weights, &offset);
        }
        RotateXZByAngle(offset, rotation.y);
        enemy->SetPosition({position.x + offset.x, enemy->position.y, position.z + offset.z}, 1, 8.0f);
        enemy->SetYaw(WrapAngle(rotation.y + kPi));
    }
    clashWeights[0] = win;
    clashWeights[1] = even;
    clashWeights[2] = lose;
    // The glow follows the blades as the layers move them, and throws more sparks as the player wins.
    if (clashGlow != nullptr && enemy != nullptr) {
        clashGlow->SetPosition(ClashGlowPoint(*enemy));
        clashGlow->SetSparkRate(10.0f * win + 1.0f - lose);
    }
    return body;
}

Vec3 Player::ClashGlowPoint(Actor& enemy)
{
    Vec3 own;
    GetHitPoint(&own, enemy.position, true);
    Vec3 theirs;
    if (!GetHitPos(enemy.model, &theirs))
        return own;
    return {(own.x + theirs.x) * 0.5f, (own.y + theirs.y) * 0.5f, (own.z + theirs.z) * 0.5f};
}

void Player::CloseClashGlow()
{
    if (clashGlow != nullptr)
        clashGlow->Close();
    clashGlow = nullptr;
}

void Player::GiveClashFeedback(Actor& enemy, float v)
{
    const bool winning = v > 0.0f;
    const float level = std::fabs(v);
    const ClashFeedback* table = winning ? kWinning : kLosing;
    const int32_t character = std::clamp(PlayerFrame::Character(), 0, 2);
    for (int32_t step = 0; step < 3; ++step) {
        if (v == 0.0f || level < kThresholds[step] || clashSteps[step] != 0)
            continue;
        // Each step needs the one below it.
        if (step > 0 && clashSteps[step - 1] == 0)
            break;
        clashSteps[step] = 1;
        GetPlayerParts().PlaySound(*this, table[step].sounds[character]);
        if (IsGruntKind(enemy.kind)) {
            GetEnemyServices().ClashVoice(&enemy, table[step].gruntVoice, false);
        } else if (IsBossKind(enemy.kind)) {
            if (EnemyOperations* boss = dynamic_cast<EnemyOperations*>(&enemy))
                boss->PlayReactionVoice(table[step].bossReaction);
        }
    }
}

void Player::UpdateClashResult()
{
    Actor* enemy = boundPartner;
    StopWeaponEffects();
    UpdateClash(motionId, 0);
    const bool won = clashWeights[0] >= 1.0f;
    const bool lost = clashWeights[2] >= 1.0f;
    if (!won && !lost)
        return;
    clashDecayTimer = 0;
    clashPresses = 0;
    int32_t resultSound;
    if (lost) {
        GetPlayerParts().PlaySound(*this, kLostSound);
        if (motionId != kExternalMotion && staggerBlock == 0)
            PlayMotion(GetSetMotionNumber(kStaggerMotion), false, 0, true, 1.0f);
        SetGuardLockTimer();
        if (enemy != nullptr) {
            enemy->ClearHitCounter();
            enemy->HookB();
            enemy->flags |= kActorPushable;
            enemy->SetBattleIconMode(false);
            attackTarget = enemy;
        }
        clashLost = 1;
        resultSound = kLostResultSound;
    } else {
        if (staggerBlock == 0) {
            const int32_t winMotion = GetSetMotionNumber(kClashWinMotion);
            PlayMotion(winMotion, false, 0, true, 0.1f);
            DrainBattery(int32_t(GetAttackData(winMotion).damageStart * 0.5f));
        }
        if (enemy != nullptr) {
            enemy->IncrementHitCount();
            enemy->HookC();
            enemy->flags |= kActorPushable;
            enemy->SetBattleIconMode(false);
            if (enemy->QueryN())
                enemy->SetYaw(WrapAngle(enemy->rotation.y + kPi));
            attackTarget = enemy;
        }
        resultSound = kWonResultSound;
    }
    boundPartner = nullptr;
    CloseClashGlow();
    clashInput = 0;
    clashMotionBase = -1;
    clashForceLoss = 0;
    PlayerCamera::Instance().EndSideView();
    StopSoundNow(clashLoopSound);
    GetPlayerParts().PlaySound(*this, resultSound);
}
