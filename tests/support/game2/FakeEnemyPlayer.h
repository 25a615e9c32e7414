/*
 * Stands in for the player so that enemy code can run against it: queries are answered from public
 * fields a test sets beforehand, and commands overwrite a field, bump a counter or append to a
 * list the test reads afterwards. Hits arrive through the nested body, which keeps a reference to
 * its owner and works on the owner's fields, so both share one state. Some commands feed later
 * queries, such as money, input and lock-on, while others, such as battery drains, are just
 * logged. The hit flag and the bullet mark have to be set before ReceiveDamage to appear in that
 * hit's record.
 */
#pragma once
// The player as the enemies reach it, for tests: a plain actor body that records the hits dealt to it (with
// the enemy-hit flag as it stood during each) and answers the hit test and the hits as the test says, and
// fields for the player's own values. Installs itself while it lives; Body is null while `present` is
// cleared.
#include <string>
#include <vector>

#include "game2/actor/Actor.h"
#include "game2/enemy/EnemyPlayer.h"

class FakeEnemyPlayer final : public EnemyPlayer {
public:
    // One ReceiveDamage call, in call order within `hits`. The call's bool argument is not kept.
    // The attacker is a plain pointer that owns nothing, so follow it only while that actor lives.
    struct Hit {
        float damage;
        int32_t reaction;
        int32_t guard;
        int32_t attackId;
        float knock;
        uint32_t flags;
        Vec3 direction;
        Actor* attacker;
        uint8_t enemyHitFlag; // as it stood during the hit
        bool byBullet;
    };

    // Holds no test state of its own: its answers come from the owner's fields, so a test changes
    // the body's behaviour by setting fields on the fake player, even between two calls.
    class TargetBody final : public Actor {
    public:
        explicit TargetBody(FakeEnemyPlayer& player) : owner(player) { kind = 1; }
        bool CanBeHit(int32_t attackId, int32_t sameHitCheck, bool downedHit) override
        {
            // Stored before any answer is chosen, so refused tests are seen too. Each test
            // overwrites the one before.
            owner.lastHitTest = {attackId, sameHitCheck, downedHit ? 1 : 0};
            // The override counts just for tests with downedHit set. With guardBreakHittable 0 and
            // hittable true, a downed test answers false and an ordinary one true; with -1 both
            // answer true.
            if (downedHit && owner.guardBreakHittable != -1)
                return owner.guardBreakHittable != 0;
            return owner.hittable;
        }
        bool ReceiveDamage(float damage, int32_t reaction, int32_t guard, int32_t attackId, float knock,
                           uint32_t flags, const Vec3& direction, bool, Actor* attacker) override
        {
            // The hit is recorded whatever takesHits says, so a refused hit still adds an entry.
            // The two flags are copied here because their owner's values can change before the
            // test looks.
            owner.hits.push_back(
                {damage, reaction, guard, attackId, knock, flags, direction, attacker, owner.enemyHitFlag, owner.byBullet});
            // The mark covers one hit: it must be cleared after the record is made, or the next
            // hit without a mark would also count as a bullet's. enemyHitFlag is left as it is,
            // since its setter decides when it ends.
            owner.byBullet = false;
            return owner.takesHits;
        }
        bool IsBusyMotion() override { return owner.busy; }
        bool IsSpecialMotion() override { return owner.running; }
        bool IsRecoveryMotion() override { return owner.recovering; }
        bool IsGuarding() override { return owner.guarding; }

    private:
        FakeEnemyPlayer& owner;
    };

    // Runs after the members below are initialised, so the body and the default answers are ready
    // once the fake is installed.
    FakeEnemyPlayer() { SetEnemyPlayer(this); }
    // Uninstalls whatever is installed at that moment, so the lifetimes of two of these must not
    // overlap: the end of one would also remove the other.
    ~FakeEnemyPlayer() { SetEnemyPlayer(nullptr); }
    // A copied body would still refer to the first object's fields, and the copy would not be the
    // installed player.
    FakeEnemyPlayer(const FakeEnemyPlayer&) = delete;
    FakeEnemyPlayer& operator=(const FakeEnemyPlayer&) = delete;

    // Clearing `present` only hides the body; its motionId and the recorded hits stay and are
    // there again when the switch is set back.
    Actor* Body() override { return present ? &body : nullptr; }
    bool IsWorldFrozen() override { return frozen; }
    int32_t SpecialStateCounter() override { return specialState; }
    bool EnemyHitsIgnored() override { return hitsIgnored; }
    void SetEnemyHitFlag(uint8_t flag) override { enemyHitFlag = flag; }
    void MarkHitByBullet() override { byBullet = true; }
    // The inverse view of IsSetMotionWithin: with the default offset, generic motion 5 becomes
    // 1005.
    int32_t SetMotionNumber(int32_t generic) override { return generic + motionSetOffset; }
    int32_t BatteryCapacity() override { return batteryCapacity; }
    // Logs the amount and leaves batteryCapacity alone, so a test that wants the capacity to fall
    // has to lower the field itself.
    void DrainBattery(int32_t amount) override { drains.push_back(amount); }
    int32_t MainState() override { return mainState; }
    bool IsReadyForCharacter() override { return ready; }
    bool IsAttackHitWindow() override { return hitWindow; }
    bool IsGrabMotion() override { return grabbing; }
    bool IsThrowMotion() override { return throwing; }
    bool IsFinishAttackMotion() override { return finishing; }
    int32_t GrabTimer() override { return grabTimer; }
    const Actor* LockOnTarget() override { return lockOn; }
    int32_t AttackClass() override { return attackClass; }
    int32_t ComboCount() override { return comboCount; }
    int32_t ComboLength() override { return comboLength; }
    bool IsFinishingStance() override { return finishingStance; }
    bool IsSpecialKillMotion() override { return specialKill; }
    // With the default of -1 no motion number from zero up matches; a test names the one attack
    // that should.
    bool IsSpecialKillAttack(int32_t motion) override { return motion == specialKillAttack; }
    bool IsGuardCounterMotion() override { return guardCounter; }
    float Gauge() override { return gauge; }
    float EquipmentCharge() override { return equipmentCharge; }
    bool IsAttackable() override { return attackable; }
    uint32_t BladeColor() override { return bladeColor; }
    void AttackContact(int32_t kind, Actor* enemy) override { contacts.push_back({kind, enemy}); }
    void StartBladeLock(int32_t length, int32_t strength) override { bladeLocks.push_back({length, strength}); }
    int32_t Money() override { return money; }
    int32_t MoneyMax() override { return moneyMax; }
    // Stores the value as given, without limiting it to moneyMax, so a test sees exactly what the
    // caller computed.
    void SetMoney(int32_t value) override { money = value; }
    void CountKill() override
    {
        ++killChain;
        // The best only rises. From a chain of 4 and a best of 5, one kill gives 5 and 5, the next
        // 6 and 6. Setting killChain back to 0 keeps the best.
        killChainBest = killChain > killChainBest ? killChain : killChainBest;
    }
    bool IsKnockdownMotion() override { return knockedDown; }
    bool IsChargeMotion() override { return charging; }
    bool ScareModeOn() override { return scareMode; }
    int32_t ScareModeCounter() override { return scareCounter; }
    bool IsEquipmentReady() override { return equipmentReady; }
    bool IsSlashAttackMotion() override { return slashing; }
    bool IsSecondCharacterSpecialMotion() override { return secondSpecial; }
    uint8_t StanceFlag() override { return stanceFlag; }
    uint8_t HoldByte() override { return holdByte; }
    float MotionFrame() override { return motionFrame; }
    int32_t MotionSet() override { return motionSet; }
    bool PlayEventMotion(Motion* motion, bool loop, float blend) override
    {
        // Recorded even when the motion is null, which then answers false, so a failed request can
        // still be checked.
        eventMotions.push_back({motion, loop, blend});
        return motion != nullptr;
    }
    void ClearEventMotion() override { ++eventMotionsCleared; }
    void SetInputEnabled(bool on) override { inputEnabled = on; }
    bool IsLockedOnEnemy() override { return lockOn != nullptr; }
    // Changes LockOnTarget and IsLockedOnEnemy together, as both read this pointer.
    void ReleaseLockOn() override { lockOn = nullptr; }
    void ThrowDown() override { ++throwDowns; }
    void KnockFlat() override { ++knockFlats; }
    bool InSlowMotion() override { return slowMotion; }
    int32_t FootState() override { return footState; }
    void ReceiveBladeCut(const Vec3 triangle[3], uint32_t colour, bool tinted) override
    {
        // An array parameter is really a pointer, so the three corners are copied one by one; the
        // caller must pass at least three points.
        bladeCuts.push_back({{triangle[0], triangle[1], triangle[2]}, colour, tinted});
    }
    void ReleaseControl() override { controlReleased = true; }
    void StartBurning(float value) override { burnStarts.push_back(value); }
    void EndBurning() override { ++burnEnds; }
    void SetWindowThrow(bool on) override { windowThrow = on; }
    void DrainBatteryFraction(float fraction) override { drainFractions.push_back(fraction); }
    bool BladeHitPosition(Vec3* out) override
    {
        // On false, *out is left untouched, so the caller must not read it without checking the
        // result.
        if (!hasBladeHitPosition)
            return false;
        *out = bladeHitPosition;
        return true;
    }
    void StartBindWith(Actor* enemy) override { bindsWith.push_back(enemy); }
    bool IsSpecialGuardMotion() override { return specialGuard; }
    bool specialGuard = false;
    void SetBossProximity(uint8_t on) override { bossProximity = on; }
    bool IsProtected() override { return protectedFlag; }
    bool IsHitReactionMotion() override { return hitReaction; }
    void SetAltStance(bool on) override { altStances.push_back(on); }
    void PrepareBind(bool on, int32_t motion) override
    {
        bindPrepared = on;
        // Switching off drops the motion passed in: (false, 7) stores -1, the same value as before
        // any bind.
        bindMotion = on ? motion : -1;
    }
    void SetBindMark(bool on) override { bindMark = on; }
    void SetFinishMark(bool on) override { finishMark = on; }
    void ClearMotionPending() override { ++motionPendingCleared; }
    bool IsInputEnabled() override { return inputEnabled; }
    bool IsSetMotionWithin(int32_t first, int32_t last) override
    {
        // Both ends count, and the generic range is shifted into the set's numbers first. With
        // offset 1000, the range 10 to 12 accepts body.motionId 1010, 1011 and 1012. A test sets
        // motionId on the body directly.
        return body.motionId >= first + motionSetOffset && body.motionId <= last + motionSetOffset;
    }
    bool IsStanceMotion() override { return stance; }
    bool stance = false;
    bool PlayNamedMotion(Motion* motion, const char* name, float blend) override
    {
        // The name is copied into a std::string, so the record outlives the caller's buffer; the
        // name must not be null, even when the motion is.
        namedMotions.push_back({motion, name, blend});
        return motion != nullptr;
    }
    struct NamedMotion {
        Motion* motion;
        std::string name;
        float blend;
    };
    std::vector<NamedMotion> namedMotions;
    bool IsOperable() override { return operable; }
    void SetLockThroughWalls(bool on) override { lockThroughWalls = on; }
    void EndBatteryCharge() override { ++chargesEnded; }
    void EndSpecialMode() override { ++specialModesEnded; }
    Model* BladeModel() override { return bladeModel; }
    int chargesEnded = 0;
    int specialModesEnded = 0;
    Model* bladeModel = nullptr;
    void SetFloorHeight(float height) override { floorHeight = height; }

    // Built before the fields declared below it, which is fine as long as the body's constructor
    // only stores the reference and reads none of them.
    TargetBody body{*this};
    bool present = true;
    bool operable = true;
    bool lockThroughWalls = false;
    float floorHeight = 0.0f;
    bool guarding = false; // the body's guard motions
    bool controlReleased = false;
    // The fire lit on the player (each start's value) and put out.
    std::vector<float> burnStarts;
    int burnEnds = 0;
    // What the binding, pushing and throwing bosses did and read.
    bool windowThrow = false;
    std::vector<float> drainFractions;
    bool hasBladeHitPosition = false;
    Vec3 bladeHitPosition{};
    std::vector<Actor*> bindsWith;
    uint8_t bossProximity = 0;
    bool protectedFlag = false;
    bool hitReaction = false;
    // What the poison boss did to the player: each stance switch, the bind prepared, the marks.
    std::vector<bool> altStances;
    bool bindPrepared = false;
    int32_t bindMotion = -1;
    bool bindMark = false;
    bool finishMark = false;
    int motionPendingCleared = 0;
    bool slowMotion = false;
    int32_t footState = 1;
    bool running = false; // the body's special (running) motion
    bool recovering = false; // the body's recovery motion
    bool frozen = false;
    int32_t specialState = 0;
    bool hitsIgnored = false;
    uint8_t enemyHitFlag = 0;
    bool byBullet = false;
    int32_t motionSetOffset = 1000; // the set's motion of generic motion m is m + 1000
    int32_t batteryCapacity = 0;
    std::vector<int32_t> drains;
    int32_t mainState = 0;
    bool ready = true;
    bool hitWindow = false;
    bool grabbing = false;
    bool throwing = false;
    bool finishing = false;
    int32_t grabTimer = 0;
    bool busy = false;
    bool hittable = true;
    // The answer to a hit test with the guard-break flag set; -1: as hittable.
    int8_t guardBreakHittable = -1;
    bool takesHits = true;
    // The bool is stored as 0 or 1, so -1 in downedHit means that no hit test has been made yet.
    struct {
        int32_t attackId, sameHitCheck, downedHit;
    } lastHitTest{-1, -1, -1};
    std::vector<Hit> hits;
    // What the grunts' fighting reads and changes.
    const Actor* lockOn = nullptr;
    int32_t attackClass = 2;
    int32_t comboCount = 0;
    int32_t comboLength = 0;
    bool finishingStance = false;
    bool specialKill = false;
    int32_t specialKillAttack = -1;
    bool guardCounter = false;
    float gauge = 0.0f;
    float equipmentCharge = 1.0f;
    bool attackable = true;
    uint32_t bladeColor = 0x4080FFFFu;
    struct Contact {
        int32_t kind;
        Actor* enemy;
    };
    std::vector<Contact> contacts;
    struct BladeLock {
        int32_t length, strength;
    };
    std::vector<BladeLock> bladeLocks;
    int32_t money = 0;
    int32_t moneyMax = 99999999;
    int32_t killChain = 0;
    int32_t killChainBest = 0;
    bool knockedDown = false;
    bool charging = false;
    bool scareMode = false;
    int32_t scareCounter = 0;
    // What the state-machine enemies read and change.
    bool equipmentReady = false;
    bool slashing = false;
    bool secondSpecial = false;
    uint8_t stanceFlag = 0;
    uint8_t holdByte = 0;
    float motionFrame = 0.0f;
    int32_t motionSet = 0;
    // The hold's side of the player.
    struct EventMotion {
        Motion* motion;
        bool loop;
        float blend;
    };
    std::vector<EventMotion> eventMotions;
    int eventMotionsCleared = 0;
    bool inputEnabled = true;
    int throwDowns = 0;
    int knockFlats = 0;
    struct BladeCut {
        Vec3 triangle[3];
        uint32_t colour;
        bool tinted;
    };
    std::vector<BladeCut> bladeCuts;
};
