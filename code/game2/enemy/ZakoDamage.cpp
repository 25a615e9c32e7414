// How a hit becomes the grunt's reaction: the damage multipliers, the wear of its guard and the stun, the
// guard and the answer to a hit, the money hits shake loose, and which hits it accepts at all.
#include <cmath>

#include "game2/actor/Actor.h"
#include "game2/enemy/AttackCoordinator.h"
#include "game2/enemy/EnemyPlayer.h"
#include "game2/enemy/EnemyServices.h"
#include "game2/enemy/LocomotionMotion.h"
#include "game2/enemy/Zako.h"
#include "game2/enemy/ZakoServices.h"
#include "game2/model/GameUtility.h"
#include "game2/model/Model.h"
#include "game2/system/flow/GameProgress.h"
#include "game2/system/util/GameScalar.h"
#include "platform/crt/CrtRand.h"

namespace {

constexpr float kHitBlend = 1.0f;
constexpr uint32_t kClassLight = 0x01;
constexpr uint32_t kClassMedium = 0x02;
constexpr uint32_t kClassHeavy = 0x04;
constexpr uint32_t kClassHeaviest = 0x80;
// The mask of all four strength classes. ReceiveDamage clears it before setting a new class, so
// that a hit does not end up with two.
constexpr uint32_t kClassBits = kClassLight | kClassMedium | kClassHeavy | kClassHeaviest;
constexpr uint32_t kKnockDown = 0x10;
constexpr uint32_t kFinishing = 0x20;
constexpr uint32_t kUnblockable = 0x40;
constexpr uint32_t kLostBladeLock = 0x8000000u;
constexpr uint32_t kDownHitTaken = 0x100000u;
constexpr int32_t kCoinLimit = 150;
constexpr int32_t kContactGuarded = 0;
constexpr int32_t kContactLight = 1;
constexpr int32_t kContactHit = 2;
constexpr int32_t kContactGuardable = 4;

void Contact(int32_t kind, Zako& grunt)
{
    GetEnemyPlayer().AttackContact(kind, &grunt);
}

// The player's money grows by amount, kept between 0 and its maximum; a positive amount shows its coins.
void GiveMoney(const Vec3& at, int32_t amount)
{
    EnemyPlayer& player = GetEnemyPlayer();
    // The sum is made in 64 bits because a large amount on top of a large balance could overflow
    // 32 bits before the clamp is applied.
    const int64_t sum = int64_t(player.Money()) + amount;
    const int64_t most = player.MoneyMax();
    player.SetMoney(int32_t(sum < 0 ? 0 : sum > most ? most : sum));
    if (amount > 0)
        GetEnemyServices().RequestMoneyDrop(at, amount, kCoinLimit, true);
}

} // namespace

int32_t ZakoStunTime()
{
    static constexpr int32_t kSeconds[3] = {15, 12, 5};
    const int32_t difficulty = ProgressOptions::GameLevel();
    // Gives 90000, 72000 and 30000 for levels 0, 1 and 2. An unknown level is treated like level
    // 1.
    return (difficulty >= 0 && difficulty <= 2 ? kSeconds[difficulty] : kSeconds[1]) * 6000;
}

void ZakoGiveMoney(const Vec3& at, int32_t amount)
{
    GiveMoney(at, amount);
}

int32_t Zako::GetDamageMotion(int32_t reaction, int32_t, uint32_t, Actor*)
{
    return reaction;
}

bool Zako::IsInHitStun()
{
    return motionId == 26 || motionId == 27 || motionId == 29 || motionId == 30 || IsCounterReady();
}

// Turns a worn-out guard into a stun and reports whether it did. On success the state is already
// changed to damage, so callers must not play another reaction over it.
bool Zako::StunCheck()
{
    EnemyPlayer& player = GetEnemyPlayer();
    const bool spinHit = lastHitKind == 87 || lastHitKind == 89;
    // Hits of kind 87 or 89 wear off 10 more, and with the player's gauge at 0.7 or above they
    // break the guard outright. ReceiveDamage clears glowSoundPlayed before it gets here.
    if (spinHit && glowSoundPlayed == 0) {
        guardDurability -= 10;
        if (player.Gauge() >= 0.7f)
            guardDurability = -1;
    }
    // StartStun comes last in the test because it already plays the stun motion; it must not run
    // unless the other conditions hold.
    if (guardDurability >= 0 || player.SpecialStateCounter() > 0 || !StartStun(spinHit))
        return false;
    RollQuickReactions();
    // A fresh durability is needed after the stun. Left below zero, it would let the next hit stun
    // the grunt again.
    RollDurability();
    ChangeState(kZakoStateDamage);
    return true;
}

bool Zako::StartStun(bool longStun)
{
    if (GetEnemyPlayer().ScareModeCounter() > 0)
        return false;
    // The long stun runs on stunTimer and shows the stars. The short one sets no timer and picks
    // its motion by side: 24 when struck from behind, 25 from the front.
    if (longStun) {
        PlayMotion(34, true, 0, false, kHitBlend);
        StartDizzyStars();
        stunFlag = 1;
        stunTimer = ZakoStunTime();
    } else {
        glowSoundPlayed = 1;
        PlayMotion(facingAngle > kPi / 2.0f ? 24 : 25, false, 0, false, kHitBlend);
    }
    return true;
}

void Zako::AdvanceReactCounters()
{
    // The count runs out first, then further hits use up the cycles. With a count of 2 and a cycle
    // of 1, the third hit lowers the cycle to 0 and the fourth takes it to -1, which rolls both
    // anew.
    if (--reactCount < 0) {
        --reactCycle;
        reactCount = 0;
    }
    if (reactCycle < 0)
        RollReactions();
}

void Zako::HitReaction(int32_t reaction)
{
    --answerCount;
    // Once the answer count is used up, a hit from the front is met with an attack or an evasive
    // step in place of a reaction. The count is rolled anew only if that starts; otherwise it
    // stays negative and the next frontal hit tries again. ReceiveDamage still takes the life
    // afterwards.
    if (answerCount < 0 && facingAngle < kPi / 2.0f) {
        if (temperament == 1) {
            if (TryAttack(2)) {
                counterArmed = 1;
                RollAnswerCount();
                GetZakoEffects().StartGlow(*this, 30, 0x96FFFFu);
            }
        } else if (StartEvade(2)) {
            RollAnswerCount();
        }
        return;
    }
    // Stars of an earlier stun have to go before StunCheck, which may start new ones for a long
    // stun.
    StopDizzyStars();
    if (StunCheck()) {
        Contact(kContactHit, *this);
        return;
    }
    int32_t motion = reaction;
    if (ShouldGuard()) {
        // ReceiveDamage has not yet subtracted the damage, so life minus lastHitDamage is what
        // will be left. When that is below zero, standing reactions are swapped: 24 and 26 become
        // 18, 25 and 29 become 21.
        motion = 13;
    } else if (life - lastHitDamage < 0.0f) {
        if (motion == 24 || motion == 26)
            motion = 18;
        else if (motion == 25 || motion == 29)
            motion = 21;
    }
    RollQuickReactions();
    weaponHit.hit = 1;
    PlayMotion(motion, false, 0, false, kHitBlend);
    Contact(kContactHit, *this);
    ChangeState(kZakoStateDamage);
}

void Zako::LoseBladeLock()
{
    flags |= kLostBladeLock;
    PlayMotion(13, false, 0, false, 0.2f);
    locomotion->SetMode(kLocoDamaged);
    ChangeState(kZakoStateDamage);
}

// Applies one hit in a fixed order: scale the damage, wear the guard, adjust the class, record the
// hit, then let the first matching branch choose the reaction. Only a hit caught by the guard
// returns false. True does not mean that life was lost, since the grab, the guardable hit and
// player motion 110 return before the subtraction at the end.
bool Zako::ReceiveDamage(float damage, int32_t reaction, int32_t hitType, int32_t hitKind, float knock,
                         uint32_t hitFlags, const Vec3& direction, bool, Actor* attacker)
{
    EnemyPlayer& player = GetEnemyPlayer();
    Actor* body = player.Body();
    const int32_t playerMotion = body != nullptr ? body->motionId : -1;

    hitDuringAttack = hitDuringRecovery = unblockableHit = guardedHit = 0;
    weaponHit = {attacker, 0, 0, 0};
    // The side is taken before the turn below and reused for the damage and the guard wear. The
    // turn then lines the grunt up with its face or its back to the player, so that it does not
    // spin round when struck from behind.
    const bool behind = facingAngle > kPi / 2.0f;
    TurnTowards(behind ? Vec3{-playerDirection.x, -playerDirection.y, -playerDirection.z} : playerDirection, 2.0f);
    hitYaw = rotation.y;
    lastDamageMotion = reaction;
    hitDirection = std::atan2(direction.x, direction.z);
    if (motionId == 32 || motionId == 33)
        knock = 0.0f;
    if ((hitFlags & kUnblockable) != 0)
        unblockableHit = 1;

    AdvanceReactCounters();
    Attackers.lastHitGrunt = this;

    // A hit before phase 2 of the grunt's own attack counts 1.7 times, one in phase 3 or 4 counts
    // 1.3 times, and phase 2 adds nothing. The bonus for a hit from behind multiplies on top: 10
    // damage becomes 10 * 1.7 * 1.8 = 30.6.
    if (IsInWeaponAttackMotion()) {
        if (IsPhaseBelow(2)) {
            damage *= 1.7f;
            hitDuringAttack = 1;
        } else if (IsPhase(3) || IsPhase(4)) {
            damage *= 1.3f;
            hitDuringRecovery = 1;
        }
    }
    if (behind)
        damage *= 1.8f;

    // A grab takes the grunt without wearing its guard.
    const bool grab = (player.AttackClass() == 1 && player.IsGrabMotion()) ||
                      (Actor::PlayerCharacter() == 1 && playerMotion == 93);
    if (!grab && playerMotion != 110) {
        // While resistance is left, a heavy hit uses up one point and goes on as a medium one,
        // which can change the guard motion and the reaction. At zero it stays heavy and the
        // resistance is rolled anew.
        if ((hitFlags & kClassHeavy) != 0 && (hitFlags & kClassHeaviest) == 0) {
            if (heavyHitResist > 0) {
                --heavyHitResist;
                hitFlags = (hitFlags & ~kClassBits) | kClassMedium;
            } else {
                RollHeavyResist();
            }
        }
        // Attacks other than plain ones run down the block counters, in the same way as the
        // reaction counters. Plain ones wear the durability instead.
        if (!IsPlayerPlainAttack()) {
            if (--blockCount < 0) {
                --guardCycle;
                blockCount = 0;
            }
            if (guardCycle < 0)
                RollGuardCycle();
        } else {
            float loss = player.AttackClass() == 1 ? 6.0f : 3.0f;
            if (CanGuardHit(hitFlags))
                loss *= 6.0f;
            if (hitDuringAttack != 0)
                loss *= 3.0f;
            if (behind)
                loss *= 4.0f;
            const float spent = maxLife > 0.0f ? 1.0f - life / maxLife : 0.0f;
            // Wear grows with the life already lost, from 1 times at full life to 3 times at none.
            // At half life, a hit from behind during the grunt's attack costs 3 * 3 * 4 * 1.5 = 54
            // if the player's attack class is not 1 and CanGuardHit refuses it.
            loss *= 1.0f + 2.0f * spent * spent;
            if ((hitFlags & kKnockDown) == 0)
                guardDurability -= TruncToInt32(loss);
        }
    }

    // Motion group 3 takes hits one class lower, but being caught attacking or recovering first
    // raises light and medium. A medium hit normally turns light; during an attack it goes up to
    // heaviest and back down to medium.
    if (motionGroup == 3) {
        uint32_t hitClass = hitFlags & kClassBits;
        if (hitDuringAttack != 0 || hitDuringRecovery != 0)
            hitClass = hitClass == kClassLight ? kClassMedium : hitClass == kClassMedium ? kClassHeaviest : hitClass;
        if (hitClass == kClassMedium)
            hitClass = kClassLight;
        else if (hitClass == kClassHeavy || hitClass == kClassHeaviest)
            hitClass = kClassMedium;
        hitFlags = (hitFlags & ~kClassBits) | hitClass;
    }

    // Stays at -1 for unblockable hits, for classes above medium and for hit types other than 0
    // and 1. The actions chosen here are those the guard state recognises as blocked blows.
    int32_t guardMotion = -1;
    if (unblockableHit == 0) {
        reaction = GetDamageMotion(reaction, hitType, hitFlags, attacker);
        const uint32_t hitClass = hitFlags & kClassBits;
        const int32_t first = hitType == 0 ? 8 : hitType == 1 ? 11 : -1;
        if (first >= 0 && hitClass == kClassLight)
            guardMotion = ResolveMotion(first);
        else if (first >= 0 && hitClass == kClassMedium)
            guardMotion = ResolveMotion(first + 1);
    }

    if (reaction == 36 || reaction == 37)
        knock = 0.0f;
    // The record has to be complete before the branches run: StunCheck reads the kind, HitReaction
    // reads the damage, and CanBeHit later compares the kind to refuse a repeat.
    lastReaction = reaction;
    lastHitDamage = damage;
    lastHitType = hitType;
    lastHitKind = hitKind;
    lastHitKnock = knock;
    lastHitFlags = hitFlags;
    knockback.damage = damage;
    knockback.reactionMotion = reaction;
    knockback.lastHitId = hitKind;
    knockback.hitKind = hitFlags;
    StartKnockback(knock, 1.0f, direction);
    glowSoundPlayed = 0;
    StopDizzyStars();
    if (questionShown != 0)
        RemoveQuestionMark();

    const bool killing = life - damage <= 0.0f;
    const bool finisherMotion =
        player.IsSpecialKillMotion() || player.IsFinishingStance() || playerMotion == 763;
    // A hit marked as finishing gets this reaction even if it does not kill. Otherwise it must
    // kill, and either the player is in a finishing motion and the kind is not 119, or the kind
    // itself is a special kill.
    if ((hitFlags & kFinishing) != 0 ||
        (killing && ((hitKind != 119 && finisherMotion) || player.IsSpecialKillAttack(hitKind)))) {
        FinishingReaction(hitType, hitFlags, attacker);
    } else if (grab) {
        flags &= ~kActorSolid;
        PlayMotion(reaction, false, 0, false, kHitBlend);
        locomotion->SetMode(kLocoDamaged);
        ChangeState(kZakoStateThroughDamage);
        return true;
    } else if (IsInHitStun()) {
        if (StunCheck()) {
            Contact(kContactHit, *this);
        } else {
            weaponHit.hit = 1;
            // A grunt already reeling keeps its current motion unless this hit stuns it; it still
            // loses life below.
            weaponHit.kept = 1;
            if (playerMotion != 110)
                Contact(IsPlayerPlainAttack() ? kContactHit : kContactLight, *this);
        }
    } else if (CanGuardHit(hitFlags)) {
        RollQuickReactions();
        ResetPatience();
        // Motion 13 comes before StunCheck so that a stun can replace it. StunCheck changes the
        // state itself, which is why the change below is made only when it fails.
        PlayMotion(13, false, 0, false, kHitBlend);
        Contact(kContactGuardable, *this);
        if (!StunCheck())
            ChangeState(kZakoStateDamage);
        return true;
    } else if (IsKnockDownHit()) {
        // The counter is tested before it is lowered, so a value of 0 still allows one drop.
        if (moneyDropsLeft >= 0) {
            const int32_t difficulty = ProgressOptions::GameLevel();
            const int32_t bonus = difficulty == 0 ? 100 : difficulty == 1 ? 50 : difficulty == 2 ? 10 : 0;
            // The two draws sit in separate statements because C++ does not fix the order of calls
            // within one expression. On level 0 at rank 2 the amount is 0 or 1, plus 0, 2 or 4,
            // plus 101: between 101 and 106.
            const int32_t first = CrtRand() % 2;
            const int32_t amount = first + (CrtRand() % 3) * Rank() + bonus + 1;
            GiveMoney(position, amount);
            --moneyDropsLeft;
        }
        Contact(kContactHit, *this);
        PlayMotion(downSide == 0 ? 36 : downSide == 1 ? 37 : 255, false, 0, false, kHitBlend);
        ChangeState(kZakoStateDamage);
    } else if (IsPlayerPlainAttack()) {
        HitReaction(reaction);
    } else if (playerMotion == 110) {
        flags &= ~kActorSolid;
        PlayMotion(reaction, false, 0, false, kHitBlend);
        locomotion->SetMode(kLocoDamaged);
        stunTimer = ZakoStunTime();
        ChangeState(kZakoStateDamage);
        return true;
    } else if (ShouldGuard()) {
        PlayGuardVoice();
        weaponHit.hit = 1;
        weaponHit.guarded = 1;
        guardedHit = 1;
        PlayMotion(guardMotion, false, 0, false, kHitBlend);
        Contact(kContactGuarded, *this);
        ChangeState(kZakoStateGuard);
        // A guarded hit ends before the subtraction, so it costs no life.
        return false;
    } else {
        // An attack that is not plain and gets past the guard wears off a flat 5, and StunCheck
        // then looks at the result.
        guardDurability -= 5;
        if (!StunCheck()) {
            if (hitDuringRecovery != 0)
                RollQuickReactions();
            weaponHit.hit = 1;
            if (player.AttackClass() != 46 && playerMotion != 110)
                Contact(kContactLight, *this);
            PlayMotion(reaction, false, 0, false, kHitBlend);
            locomotion->SetMode(kLocoDamaged);
            ChangeState(kZakoStateDamage);
        }
    }
    const float left = life - damage;
    // The upper limit matters only if the damage is negative, which would otherwise lift life
    // above its maximum.
    life = left < 0.0f ? 0.0f : left > maxLife ? maxLife : left;
    return true;
}

bool Zako::CanBeHit(int32_t hitKind, int32_t repeatAllowed, bool downHitAllowed)
{
    if (lifeState == 2 || lifeState == 3 || stateIndex == kZakoStateThroughDamage)
        return false;
    // The frame is noted even if a later test refuses the hit; only the first test above leaves it
    // unchanged.
    lastHitFrame = frameCount;
    // Hits allowed on a downed grunt are accepted before the repeat test, so the same kind of hit
    // can land again during motions 36 to 39.
    if (downHitAllowed && motionId >= 36 && motionId <= 39) {
        flags |= kDownHitTaken;
        return true;
    }
    if ((hitKind == lastHitKind && repeatAllowed == 0) || IsInPinnedAppearance())
        return false;
    // ResolveMotion can give a negative number for an action the kind lacks, so a negative
    // motionId must not be compared with it.
    const bool cutDown = motionId >= 0 && (motionId == ResolveMotion(44) || motionId == ResolveMotion(45));
    if (cutDown || (motionId >= 44 && motionId <= 49))
        return false;
    // This has to stand before the refusals below: a finishing attack reaches a grunt in motions
    // 24 to 31 or in the middle of an evasive step, which the later tests could turn down.
    if (GetEnemyPlayer().IsFinishAttackMotion()) {
        if (motionId >= 24 && motionId <= 31)
            return true;
        if (motionId >= 0 &&
            (motionId == ResolveMotion(0) || motionId == ResolveMotion(1) || motionId == ResolveMotion(2)))
            return true;
    }
    // Without a model the time counts as 0, so the late refusal for motions 32 and 33 does not
    // apply.
    const float time = model != nullptr ? model->GetMotionFrame(0) : 0.0f;
    if ((motionId == 32 || motionId == 33) && time > 5000.0f)
        return false;
    if (IsEvadeInvincible())
        return false;
    if (motionId == 24 || motionId == 25 || motionId == 36 || motionId == 37)
        return false;
    if (motionId >= 0 && (motionId == ResolveMotion(40) || motionId == ResolveMotion(41)))
        return false;
    // A grunt lying in its last fall motions is not struck again by a plain slash.
    return !((motionId == 38 || motionId == 39) && IsPlayerPlainAttack());
}
