#pragma once
// The boss base: a state-machine enemy with a temperament. The boss is aggressive or defensive and may
// redraw that mood at each mood tick (every 26 to 51 frames, the first in its first frame); after a number
// of ticks that depends on the difficulty it presses an attack (attackCounter below 0); it guards a number
// of hits that also depends on the difficulty; it counts its repeated reactions and evasions, remembers
// which evasion to try next, and lets each switch of state settle (2000 units of game time) before its
// shared states decide again. It owns two sword trails with the stage's boss texture and a list of points
// to run away to.
//
// Its counters draw from the C runtime's generator (rand() mod n); the difficulty (0, 1 or 2) is the
// progress record's game level, and another value leaves the counters as they were. Distances are stage
// units. Game thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/enemy/EnemyBase.h"
#include "game2/enemy/TaggedArray.h"

class GcTexture;
class SlhTrack;

class BossBase : public EnemyBase {
public:
    static constexpr int32_t kBossRecords = 5;
    static constexpr int32_t kBossRecordBytes = 40;
    static constexpr int32_t kSettleTime = 2000;
    static constexpr int32_t kTrailHistory = 10;
    static constexpr int32_t kTrailFadeFrames = 30;

    // The enemy base's construction, the fields at their start values, then the attack-counter roll and
    // the guard roll, in that order.
    BossBase();
    // Frees the run-away points; the texture and the trails are the unload's.
    ~BossBase() override;

    // --- replaced operations ---
    // The enemy base's load, the lock-on reach of a boss (1000, heights +-1000), OnBossLoad, the stage's
    // boss texture when its list has one, and the two trails; true.
    bool LoadResources() override;
    // The enemy base's unload, then the texture and the trails go; its answer.
    bool Unload() override;
    // The mood cycle and the settle time, then the enemy base's think; true.
    bool Think() override;
    // The enemy base's, then the damage sum (of hits taken) and the guard counters (of every hit).
    bool ReceiveDamage(float damage, int32_t reaction, int32_t hitType, int32_t attackId, float knock,
                       uint32_t hitFlags, const Vec3& direction, bool unread, Actor* attacker) override;
    // The boss panel at fixed screen positions, its mood box and the feelers.
    void DrawDebugInfo() override;
    // Guards by the counters (hitsUntilGuard 0 with guards left), or in the guard state, unless the hit
    // cannot be guarded, the flinch window is closed or a busy motion plays.
    bool BlocksHit(int32_t directionClass, uint32_t hitFlags) override;
    // The back step on the third evasion in a row; the side with room when aggressive; else the enemy
    // base's rule.
    int32_t SelectAvoidMotion() override;
    // Counts damage-to-damage switches and starts the settle time, even when the entry is empty; no
    // restriction by the player's state.
    void ChangeState(int32_t index) override;
    // Ground dust at the ankles while a busy motion is in attack phase 2.
    void AfterStateUpdate() override;
    bool IsInterruptible() override;

    // --- the boss's own operations ---
    // StartAttack, then true; the boss classes answer whether they started one.
    virtual bool TryStartAttack();
    virtual void BossThinkHook() {}
    // The distance n (0 to 7) at which the shared boss states change behaviour; 0 for another n.
    virtual float GetBossRange(int32_t n);
    // hitsUntilGuard by difficulty, then guardsLeft = rand() mod 3 + 3.
    virtual void ResetGuardCounters();
    virtual bool TryCounterAttack() { return TryStartAttack(); }
    virtual bool TryExtraAttackA() { return TryStartAttack(); }
    virtual bool TryExtraAttackB() { return TryStartAttack(); }
    virtual bool TryFollowUpAttack() { return false; }
    virtual bool KeepsAttackState() { return false; }
    // The power of the knock-back that carries a back step.
    virtual float GetEvadePower() { return 0.0f; }
    virtual void OnBossLoad() {}
    virtual bool ExtraQueryB() { return false; }

    // --- for the boss classes and the shared boss states ---
    // attackCounter by difficulty: rand() mod 4 + 2, rand() mod 3 + 1, rand() mod 2.
    void RollAttackCounter();
    // Appends a point, the array grown to exactly one more entry; false (nothing added) when it cannot
    // grow.
    bool AddRunAwayPoint(const Vec3& point);
    // Feeds trail index (0 or 1) with the point extension beyond the tip node on the line from the base
    // node through it, and the base node; the tip node itself when the two coincide. Nothing when either
    // node is missing or the trail does not exist.
    void UpdateBladeTrail(const char* tipNode, const char* baseNode, int32_t& index, float extension);
    // The trail fades out over 30 frames unless it fades already.
    void FadeBladeTrail(int32_t& index);
    // After an attack: aggressive, a follow-up by chance when near; defensive, an evasion when far or by
    // chance. True when it switched.
    bool ChooseEvadeAfterAttack();
    // The decision of the bosses' attack states: stay while KeepsAttackState, else evade (aggressive) or
    // guard (defensive).
    static void AttackStateCheck(BossBase* boss);
    void ForceAvoid(int32_t kind);
    // The shared start of a run to a run-away point: the state timer 18000, the run (logical motion 6,
    // looped) and as the goal the first run-away point whose direction from the boss is more than a right
    // angle off the direction to the player, else one drawn at random (rand() mod count). No goal is chosen
    // while the list is empty.
    void RunAwayEnter();
    // The walk of the distance-measuring state: backs off inside range 1, approaches beyond range 2 (faster
    // the farther, up to range 5), stands between them keeping the last speed; always facing the player.
    static void MeasureDistanceStep(BossState* state, BossBase* boss);
    // The evasion for the avoid state by forcedAvoidKind; -1 when none fits.
    static int32_t SelectBossAvoidMotion(BossBase* boss);
    // The side with more room, side A only when it has room at all: -1, MapMotion 7 or 8.
    int32_t SideStepWithRoom();

    // --- fields, in their order ---
    int32_t avoidStreak = 0;
    uint8_t bossRecords[kBossRecords][kBossRecordBytes];
    int32_t hitsUntilGuard = 0;
    int32_t guardsLeft = 0;
    int32_t moodCountdown = 0;
    int32_t attackCounter = 0;
    int32_t aggressionMode = 1;
    int32_t consecutiveDamage = 0;
    int32_t consecutiveGuards = 0;
    int32_t forcedAvoidKind = -1;
    uint8_t counterGuard = 0;
    Vec3 forward{0.0f, 0.0f, 1.0f};
    TaggedArray<Vec3> runAwayPoints;
    int32_t settleTimer = 0;
    float totalDamage = 0.0f;
    GcTexture* bossTexture = nullptr;
    SlhTrack* bossBladeTrails[2] = {};
    // Frames this boss has spent in its current guard (the shared boss guard state's count).
    int32_t guardFrames = 0;

    // The difficulty the rolls use.
    static int32_t Difficulty();
    // Decisions of the shared boss states wait for this.
    bool IsSettled() const { return settleTimer < 0; }
    bool IsAggressive() const { return aggressionMode == 1; }
};

// The boss of the boss base an actor is, or null.
BossBase* AsBossBase(Actor* actor);
