// Every attack on the player: whether it counts, whether it is guarded (and how well), which reaction it
// causes, what it costs, whether it stuns or kills, and how far it knocks the player back.
#include <algorithm>
#include <cmath>

#include "game2/actor/ActorList.h"
#include "game2/actor/CharacterUtil.h"
#include "game2/effect/EffectServices.h"
#include "game2/model/GameUtility.h"
#include "game2/player/Bike.h"
#include "game2/player/Player.h"
#include "game2/player/PlayerFrame.h"
#include "game2/player/PlayerHitWorld.h"
#include "game2/player/PlayerThinkParts.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/flow/GameProgress.h"
#include "game2/system/main/GameSystem.h"
#include "game2/ui/InterfaceServices.h"
#include "libsrc2/ravav/pad/GcPad.h"
#include "libsrc2/ravav/pad/PadInput.h"

namespace {

// Bits of the kind argument. The guard bits are read in ReceiveDamage before the outcome is known;
// light, medium, heavy and kKeepReaction choose the reaction in LandHit.
constexpr uint32_t kLightHit = 1u << 0;
constexpr uint32_t kMediumHit = 1u << 1;
constexpr uint32_t kHeavyHit = 1u << 2;
constexpr uint32_t kKeepReaction = 1u << 3;
constexpr uint32_t kNeedsPerfectGuard = 1u << 7;
constexpr uint32_t kUnblockableFront = 1u << 8;
constexpr uint32_t kGuardBreak = 1u << 9;
constexpr uint32_t kNoGuardCost = 1u << 10;

constexpr int32_t kStageInPlay = 17;
constexpr int32_t kLoadingHoldsInput = 22;
constexpr int32_t kNoBladeStage = 41;
// This one limit serves both the damage cut on knock-down blows and the counter chance, so moving
// it changes both.
constexpr float kCounterGauge = 0.7f;
constexpr float kCounterRange = 30.0f;
// The dying sequence's close camera: the distance it takes and how long it takes to get there (1/6000 s).
constexpr float kDyingCameraZoom = 12.0f;
constexpr uint32_t kDyingCameraTime = 6000;

// A game-time length or count from values a hit carries, kept within the 32-bit range.
int32_t Units(float value)
{
    // Converting a float outside the integer range is undefined in C++, so the clamp comes before
    // the cast; 2.0e9 stays below the 32-bit limit of 2147483647.
    return int32_t(std::clamp(value, -2.0e9f, 2.0e9f));
}

void PlaySoundAt(int32_t sound, const Vec3& at)
{
    if (GameSoundSlots* slots = GetGameSoundSlots())
        slots->Play3D(sound, 0, at.x, at.y, at.z);
}

void RumblePattern(int32_t pattern)
{
    // Without a pad input object, pattern 18 falls through to the ordinary rumble call.
    if (pattern == 18 && gPadInput != nullptr) {
        gPadInput->RequestRumble18();
        return;
    }
    GcPad::StartRumble(pattern);
}

float YawOf(const Vec3& v)
{
    // The arguments are x then z, so yaw 0 points along +z and the vector (1, 0, 0) gives a
    // quarter turn.
    return std::atan2(v.x, v.z);
}

} // namespace

// The blow broke through the guard: the player staggers and the blade loses charge.
static void BreakGuard(Player& player, bool rumble)
{
    PlaySoundAt(863, player.position);
    player.PlayMotion(player.GetSetMotionNumber(156), false, 0, true, 0.1f);
    const Vec3 navel = player.navelPosition;
    GetEffectMaker().SpawnHitSpark({navel.x, navel.y + 4.0f, navel.z});
    if (rumble)
        RumblePattern(18);
    player.DrainBattery(50);
}

// Filters out blows that do not count, scales the damage, settles one outcome (guard, broken guard
// or hit) and then applies the shared knock-back and combo reset. Returns true when a blow lands,
// when kGuardBreak breaks the guard or when the bike takes it; a normal guard and a guard broken
// from the front both return false.
bool Player::ReceiveDamage(float damage, int32_t reactionMotion, int32_t guardType, int32_t attackerMotion, float knock,
                           uint32_t kind, const Vec3& direction, bool, Actor* attacker)
{
    PlayerHitWorld& world = GetPlayerHitWorld();
    PlayerThinkParts& parts = GetPlayerThinkParts();
    const int32_t character = PlayerFrame::Character();

    // These two are cleared before any of the checks, so even a blow that is then ignored cancels
    // a pending counter and a queued slash.
    counterTarget = nullptr;
    slashQueued = 0;
    if (bladeDrawn == 0 && PlayerFrame::Stage() != kNoBladeStage)
        return false;
    // State 13 is set by StartDyingSequence, so further blows are ignored while the player is in
    // it.
    if (controlBytes[1] != 0 || mainState == 13)
        return false;
    if (attacker != nullptr)
        attacker->QueryL();
    motionTailStep = 0;
    if (IsChargeMotion(-1)) {
        parts.ShowChargeGauge(*this, false);
        world.ClearChargeFlag();
    }
    StageManagerLink* stage = DaRidiziVude::stageManager;
    if (stage == nullptr || stage->StateValue() != kStageInPlay)
        return false;
    if (noHitFlag != 0 || GetInterfaceServices().NowLoadingPhase() == kLoadingHoldsInput || IsBonusModeActive())
        return false;

    lastBladeType = equipSlots[0].itemCode;
    // Taking the charge flag comes first; only if a charge was in progress is the gauge's value
    // written back as battery charge, held between 0 and 32767.
    if (world.TakeChargeInProgress())
        if (StatusDisplayLink* hud = PlayerFrame::Hud())
            SetBatteryCharge(int32_t(std::clamp(hud->ChargeGauge(), 0.0f, 32767.0f)), -1);
    StopWeaponEffects();
    if (character == kSecondCharacter) {
        world.StopSecondCharacterSpecial(*this);
        PlaySoundAt(1759, position);
    } else if (character == kThirdCharacter) {
        world.ResetThirdCharacterSpecial(*this);
    }
    throwTarget = nullptr;
    attackLanded = 0;
    attackTarget = nullptr;
    // A grab can have the weapon hidden, and the blow interrupts it, so the weapon is shown again
    // here. A grapple marked with grappleEmptyBlade also leaves the battery at 0.
    if (((IsGrabMotion() || IsGrabFollowMotion()) && (flags & kActorWeaponsVisible) == 0) || grappleCatchFlag != 0) {
        if (grappleEmptyBlade != 0)
            SetBatteryCharge(0, -1);
        SetWeaponVisible(true);
    }

    // A blow worth the whole life bar is meant to kill at any level.
    if (damage != maxLife) {
        // For damage 10, level 0 gives 7 or 7.5 depending on the language, level 1 gives 12, and
        // level 2 gives 18 or 19. Other levels leave the damage alone.
        const bool otherLanguage = GameSystem.gameLanguage != 0;
        switch (ProgressOptions::GameLevel()) {
        case 0:
            damage *= otherLanguage ? 0.75f : 0.7f;
            break;
        case 1:
            damage *= 1.2f;
            break;
        case 2:
            damage *= otherLanguage ? 1.9f : 1.8f;
            break;
        default:
            break;
        }
    }

    // Stored after the level scaling but before any cut in LandHit, so knockback.damage may be
    // larger than the life the player loses. LandHit reads its starting reaction from this record.
    knockback.damage = damage;
    knockback.reactionMotion = reactionMotion;
    knockback.lastHitId = attackerMotion;
    knockback.hitKind = kind;
    knockback.kbDistance = knock;
    Vec3 h = direction;
    // With an attacker, the line between the two positions replaces the caller's direction in
    // every facing test and in the knock-back.
    if (attacker != nullptr)
        h = Between(attacker->position, position);

    // On the bike the blow never reaches the guard or LandHit. At speed factor 0 the rider is
    // thrown, unless the bike is in state 7 or 8; at 0.5 the bike takes the hit; at 0.7 or more
    // the blow has no effect and false is returned.
    if (IsRidingBike()) {
        if (bike->state == 14 || !bike->IsRiding())
            return false;
        const float s = bike->GetSpeedFactor();
        if (s == 0.0f && bike->state != 7 && bike->state != 8) {
            bike->ThrowRider(*this);
            return true;
        }
        if (s < 0.7f) {
            const float yaw = YawOf(h);
            bike->TakeHit(*this, 21, &yaw, nullptr, 18);
            return true;
        }
        return false;
    }

    mainState = 7;
    hitStateTimer = 1200;

    enum class Outcome { Guard, GuardBroken, Hit, End };
    // Hit is the default, so each branch below only has to recognise the cases where the blow does
    // not land.
    Outcome outcome = Outcome::Hit;
    bool result = false;
    const bool staggered =
        motionId == GetSetMotionNumber(155) || motionId == GetSetMotionNumber(156);
    // This needs lifeState 0, and LandHit sets it to 1. While it is nonzero, the plain guard test
    // further down still excludes this bit, so such a blow cannot be turned aside by an ordinary
    // guard.
    if ((kind & kGuardBreak) != 0 && lifeState == 0) {
        BreakGuard(*this, false);
        result = true;
        outcome = Outcome::End;
    } else if (enemyHitFlag != 0) {
        // An enemy's hit through the enemies' own path: no guard turns it aside.
        enemyHitFlag = 0;
    } else if ((kind & kUnblockableFront) != 0) {
        // A guard raised against it from the front is broken outright: no guard recoil, no softened knock.
        if (IsHitFrom(h, 0, kHalfPi) && !staggered && CanGuard(false)) {
            const bool held = IsGuardHeld(false);
            const bool guarded = (kind & kNeedsPerfectGuard) != 0 ? held && IsPerfectGuard() : held || IsAutoGuard();
            if (guarded)
                outcome = Outcome::GuardBroken;
        }
    } else if ((kind & kGuardBreak) == 0 && !staggered && CanGuard(false)) {
        const bool held = IsGuardHeld(false);
        // If a perfect guard is required, automatic guarding is not enough: the guard must be
        // held, perfect and not blocked. Otherwise holding or automatic guarding will do.
        const bool guarded = (kind & kNeedsPerfectGuard) != 0
                                 ? held && IsPerfectGuard() && perfectGuardBlocked == 0
                                 : held || IsAutoGuard();
        if (guarded)
            outcome = Outcome::Guard;
    }

    if (outcome == Outcome::Guard) {
        // A guard keeps 40 percent of the knock, so 10 becomes 4, or none with kNoGuardCost. The
        // reduced value stays in force if the outcome is turned back into a hit below.
        knock = (kind & kNoGuardCost) != 0 ? 0.0f : knock * 0.4f;
        knockback.kbDistance = knock;
        int32_t motion = -1;
        // A guard can still fail here while staggering with the lock timer running, or further
        // down when a blow from behind carries motion 156. Setting the outcome back to Hit skips
        // the guard block and reaches LandHit.
        if (IsStaggerMotion() && guardLockTimer > 0) {
            outcome = Outcome::Hit;
        } else if (IsHitFrom(h, 0, kPi)) {
            motion = guardType;
            // The toggle makes successive front guards of this type alternate between 217 and 218.
            if (guardType == GetSetMotionNumber(217)) {
                motion = GetSetMotionNumber(frontGuardToggle != 0 ? 218 : 217);
                frontGuardToggle = frontGuardToggle != 0 ? 0 : 1;
            }
            // h is negated so that the player turns against the direction of a boss's blow.
            if (attacker != nullptr && IsBossKind(attacker->kind))
                SetYaw(YawOf({-h.x, -h.y, -h.z}));
        } else if (guardType == GetSetMotionNumber(156)) {
            outcome = Outcome::Hit;
        } else {
            motion = GetSetMotionNumber(IsHitFrom(h, 1, kPi) ? 220 : 219);
        }
        if (outcome == Outcome::Guard) {
            // Motions 217 to 220 are final guard motions and are played as chosen; any other value
            // is passed through GetGuardMotion first.
            if (motion < GetSetMotionNumber(217) || motion > GetSetMotionNumber(220))
                motion = GetGuardMotion(guardType, attacker);
            PlayMotion(motion, false, 0, true, 1.0f);
            static constexpr int32_t kGuardSounds[3] = {859, 736, 791};
            PlaySoundAt(kGuardSounds[character >= 0 && character < 3 ? character : 0], position);
            RumblePattern(4);
            if ((kind & kNoGuardCost) == 0) {
                DrainBattery(20);
                guardHitFlag = 1;
                guardYaw = attacker != nullptr ? attacker->rotation.y : YawOf(h);
            }
            if (IsPerfectGuard()) {
                AddGauge(0.0075f);
                world.StartPerfectGuardEffect();
                perfectGuardFlag = 1;
                counterSlash = 0;
                perfectGuardDelay = 1200;
                perfectGuardWindow = 4200;
                if (attacker != nullptr && IsGruntKind(attacker->kind))
                    attacker->HookC();
            } else {
                RequestFlinch(attacker, 1);
            }
            // The side recoils run their reaction timer on a third of the damage: 30 counts as 10.
            const bool sideRecoil = motion == GetSetMotionNumber(219) || motion == GetSetMotionNumber(220);
            SetHitReactionTimer(sideRecoil ? damage / 3.0f : damage);
            result = false;
            outcome = Outcome::End;
        }
    }
    if (outcome == Outcome::GuardBroken) {
        BreakGuard(*this, true);
        result = false;
        outcome = Outcome::End;
    }
    if (outcome == Outcome::Hit) {
        result = true;
        // knock is passed by reference, because a counter chance inside LandHit halves it before
        // StartKnockback uses it below.
        LandHit(damage, knock, kind, h, attacker);
    }

    // The dying player stays where it fell: no knock-back, and the hold's release would make it movable again.
    if (motionId != 69) {
        StartKnockback(knock, 1.0f, h);
        ReleaseThrowHold();
    }
    ResetCombo();
    if (IsFinisherTimerRunning()) {
        finisherType = 7;
        if (ActorManager* manager = ActorManager::Instance())
            manager->EndFinisher();
        // The finisher affects the other actors too, so each one in the list except the player
        // fades its battle icon.
        for (Actor* other = ActorList::First(); other != nullptr; other = ActorList::Next(other))
            if (other != this)
                other->FadeOutBattleIcon();
    }
    return result;
}

// Chooses the reaction, plays it, takes the life and then handles what follows: death, a counter
// chance or stun. damage is a local copy, so cuts made here do not reach the caller, while changes
// to knock do.
void Player::LandHit(float damage, float& knock, uint32_t kind, const Vec3& h, Actor* attacker)
{
    PlayerHitWorld& world = GetPlayerHitWorld();
    const int32_t character = PlayerFrame::Character();
    perfectGuardBlocked = 0;
    lifeState = 1;

    // Screen effects grow with damage up to 50. There p is 1, l is 8 and the blur length is 2 x
    // 48000 = 96000; more damage does not raise them further, though the shake below has limits of
    // its own.
    const float p = std::clamp(damage / 50.0f, 0.0f, 1.0f);
    const float l = 7.7f * p + 0.3f;
    SetBlurRecord(1.0f, 10.0f, 2 * int32_t(std::floor(l * 6000.0f)), 1);
    world.StartScreenShake(Units(20.0f * damage + 100.0f), damage + 3.0f, std::clamp(12.0f * damage, -400.0f, 400.0f),
                           damage + 1.0f);
    world.SetHitFlash(p, l, l);

    // Taken before PlayMotion changes motionId, since the reaction depends on whether the player
    // was already down when the blow arrived.
    const bool wasDown = IsKnockdownMotion();
    bool immediateDeath = false;
    int32_t reaction = knockback.reactionMotion;
    const int32_t m = motionId;
    if ((kind & kKeepReaction) != 0) {
        immediateDeath = wasDown;
    } else if (reaction == 790) {
        struggleCount = 100;
        struggleTimer = 600;
        GameSoundSlots* slots = GetGameSoundSlots();
        // The sound starts only if the stored handle is no longer valid, so repeated blows do not
        // stack it. A zero handle is stored as -1.
        if (slots != nullptr && !slots->IsValid(uint32_t(stunSound))) {
            const uint32_t handle = slots->Play3D(1758, 0, position.x, position.y, position.z);
            stunSound = handle != 0 ? int32_t(handle) : -1;
        }
    } else if (wasDown) {
        // Knocked from 57 or 58 the player goes to 60; in 60 or 64 it stays there and the struggle
        // count halves but never drops below 2: 25, 12, 6, 3, 2. Other down motions go to 64 with
        // a fresh count.
        if (m == 57 || m == 58) {
            reaction = 60;
            struggleCount = 25;
            struggleTimer = 600;
        } else if (m == 60 || m == 64) {
            reaction = m;
            struggleCount = std::max(2, struggleCount / 2);
        } else {
            reaction = 64;
            struggleCount = 25;
            struggleTimer = 600;
        }
        downGauge -= Units(20.0f * damage);
        if (reaction == 60 || reaction == 64)
            world.SpawnDownImpact(navelPosition, 20.0f * damage);
    } else if ((m >= GetSetMotionNumber(162) && m <= GetSetMotionNumber(165)) || IsChargeHoldMotion(true) ||
               HasDizzyStars() || IsGrabMotion()) {
        // In these states any blow knocks the player down, whatever its strength bits say: 55 from
        // the front half, 53 from behind. A gauge of 0.7 or more cuts the damage to 30 percent, so
        // 10 becomes 3.
        reaction = IsHitFrom(h, 0, kPi) ? 55 : 53;
        if (gauge >= kCounterGauge)
            damage *= 0.3f;
    } else if ((kind & (kLightHit | kMediumHit)) != 0) {
        // Front, the two sides, then behind: light 45, 47, 48, 46; medium 49, 51, 52, 50.
        const int32_t base = (kind & kLightHit) != 0 ? 45 : 49;
        // Each test covers a quarter turn, and whatever is left counts as behind. A medium blow
        // from side 1 gives 49 + 2 = 51.
        reaction = IsHitFrom(h, 0, kHalfPi) ? base : IsHitFrom(h, 1, kHalfPi) ? base + 2
                                                 : IsHitFrom(h, 3, kHalfPi) ? base + 3
                                                                            : base + 1;
        RequestFlinch(attacker, 0);
    } else if ((kind & kHeavyHit) != 0) {
        if (IsHitFrom(h, 0, kHalfPi)) {
            reaction = 55;
        } else {
            // A blow from either side first turns the player along the blow, so that motion 53
            // fits its direction; one from behind needs no turn.
            if (IsHitFrom(h, 1, kHalfPi) || IsHitFrom(h, 3, kHalfPi))
                SetYaw(YawOf(h));
            reaction = 53;
        }
        if (gauge >= kCounterGauge)
            damage *= 0.3f;
    }

    if (reaction == GetSetMotionNumber(155))
        SetGuardLockTimer();
    // The boss check reads lockTarget, so it must come before ReleaseLockOn.
    if (lockTarget != nullptr) {
        if (IsBossKind(lockTarget->kind) && (reaction == 55 || reaction == 53))
            bossKnock = 1;
        ReleaseLockOn();
    }
    PlayMotion(reaction, false, 0, true, 1.0f);
    // A victim still held gets its solid flag back, since the player's grab has just been replaced
    // by the reaction.
    if (grabbedActor != nullptr)
        grabbedActor->flags |= kActorSolid;

    // Switching damage off spares life and gauge only; the reaction has already played and
    // damageTakenTotal still counts the blow.
    if (!world.IsDamageOff()) {
        life -= damage;
        SubGauge(damage / 10.0f);
    }
    world.ResetComboDisplay();
    damageTakenTotal += damage;
    // With death blocked, life is put back to 1 before the death test below, so that test cannot
    // pass.
    if (world.IsDeathBlocked() && life <= 0.0f) {
        life = 1.0f;
        world.MarkSurvived();
    }

    if (life <= 0.0f) {
        if (HasDizzyStars())
            StopDizzyStars();
        if (attacker != nullptr)
            attacker->HookE();
        // The dying sequence is for a player who was not down and whose dyingSequence is set; the
        // others die at once. IsKnockdownMotion is asked again because the reaction played above
        // may itself be a knock-down.
        if (immediateDeath || IsKnockdownMotion() || dyingSequence == 0)
            OnDeath(immediateDeath || IsKnockdownMotion());
        else
            StartDyingSequence();
        return;
    }

    if (IsKnockdownMotion())
        return;
    // A blow ends an existing stun and returns, so it adds nothing towards the next one.
    if (HasDizzyStars()) {
        StopDizzyStars();
        return;
    }
    // The front reactions 45 and 49 are left out, so only light or medium blows from the sides or
    // behind can open a counter.
    const bool lightOrMedium = (reaction >= 46 && reaction <= 48) || (reaction >= 50 && reaction <= 52);
    if (character == 0 && gauge >= kCounterGauge && attacker != nullptr && IsGruntKind(attacker->kind) &&
        lightOrMedium) {
        const Vec3 d = Between(position, attacker->position);
        // Compares squared lengths, 900 for a range of 30, which avoids a square root.
        if (d.x * d.x + d.y * d.y + d.z * d.z < kCounterRange * kCounterRange) {
            // The blow must come from outside a front arc of 225 degrees. Within range the method
            // returns either way, so these blows never add to the stun.
            if (!IsHitFrom(h, 0, 1.25f * kPi)) {
                slashQueued = 0;
                counterTarget = attacker;
                knock *= 0.5f;
            }
            return;
        }
    }
    const bool downMotion = motionId >= 57 && motionId <= 64 && motionId != 59 && motionId != 63;
    if (downMotion || IsHitReactionMotion(reaction) || altStance != 0 || motionId == 126 || character == kThirdCharacter)
        return;
    static constexpr float kStunLimits[3] = {3.0f, 2.5f, 2.0f};
    const int32_t level = ProgressOptions::GameLevel();
    // An unexpected level uses the last limit, 2.0, which is the quickest to stun.
    const float limit = kStunLimits[level >= 0 && level < 3 ? level : 2];
    // One blow adds at most 30 percent of the limit. At 3.0 that is 0.9, so a stun takes at least
    // four blows from zero; the second character's limit of 2.25 takes three.
    stunBuildUp += std::min(0.3f * limit, damage);
    if (stunBuildUp <= (character == kSecondCharacter ? 0.75f * limit : limit))
        return;
    StartDizzyStars();
    // Starts again from zero, so going over the limit carries nothing into the next stun.
    stunBuildUp = 0.0f;
    struggleCount = 50;
    struggleTimer = 60000;
    PlayMotion(75, true, 0, true, 1.0f);
    if (character == 0)
        PlaySoundAt(623, position);
}

void Player::StartDyingSequence()
{
    PlayerHitWorld& world = GetPlayerHitWorld();
    struggleTimer = 360000;
    // The count is 105 the first time and grows by 105 with each revival: 210 after one, 315 after
    // two.
    struggleCount = Units(float(revivalCount + 1) * 1.5f * 70.0f);
    // ReceiveDamage tests for motion 69 once LandHit returns and then skips the knock-back and the
    // release of the hold, which would undo the SetImmovable call below.
    PlayMotion(69, false, 0, true, 0.1f);
    mainState = 13;
    RumblePattern(18);
    // The close camera closes in on the fallen player from wherever it stands.
    cameraZoom.SetTarget(kDyingCameraZoom, kDyingCameraTime);
    world.StartDyingCamera();
    SetImmovable(true);
    PlaySoundAt(542, position);
    StopSoundFade(bladeHumSound, 6000);
    world.FadeMusic(0.5f, 0.3f, 12000);
}
