#pragma once
// The grunt: the small enemy that comes in crowds. A character over Actor with one of thirteen weapon
// kinds (0 "PIPE" to 12 "FiveMachineGun"; the actor type is the kind + 3), a motion group naming its
// shared list of common motions, and a 60-entry table of AI states run by a ZakoFSM. The kinds derive
// from it (ZakoKinds.h); the base is never placed without one.
//
// Life: the factory constructs it and sets the kind, group and turn frames; SetGroupIds sets its rank;
// LoadResources loads its motions (the lists are shared by every grunt of the group or kind), model,
// texture variation and weapons, fills the state table and enters state 0; the actor pass runs Think,
// UpdateTimers (the grunt's step) and UpdateCollisionAndTransform (its post-move); Unload and the
// destructor release it. Between construction and loading the state table is empty and the grunt must not
// be stepped.
//
// Times count in 1/6000 s and fall each frame by the frame's elapsed frames times int(time scale x 100).
// Game thread only.
#include <climits>
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/actor/Actor.h"
#include "game2/enemy/EnemyServices.h"
#include "game2/enemy/TaggedArray.h"
#include "libsrc2/ravav/render/GcTexture.h"

class AiState;
class BulletHitList;
struct CmnObjEntry;
class LocomotionMotion;
class NavPath;
class Task;
class WallFeelers;
class ZakoFSM;

constexpr int32_t kZakoStates = 60;
constexpr int32_t kZakoCutPieces = 4;
// Flag bits the grunt states set and clear: solid to other characters; the snap to the ground held off.
constexpr uint32_t kZakoSolidBit = 0x40;
constexpr uint32_t kZakoNoGroundSnapBit = 0x400;
// The flag bit that lets the player lock on.
constexpr uint32_t kZakoLockableBit = 0x20;
// The hands' weapon attach points, and how far above a placement point a grunt is set down.
constexpr int32_t kZakoRightHand = 3;
constexpr int32_t kZakoLeftHand = 2;
constexpr float kZakoPlaceDrop = 8.0f;
// The last hit kind of a grunt not yet hit: no attack uses it.
constexpr int32_t kZakoNeverHit = INT32_MIN;
// The reach of the wall probe; a clearance of this much means no wall within it.
constexpr float kZakoWallProbeLength = 1000.0f;

// The record a hit shares with the player's weapon: who struck, and whether the hit landed, was guarded
// and was kept.
struct ZakoWeaponHit {
    Actor* attacker = nullptr;
    uint8_t hit = 0;
    uint8_t guarded = 0;
    uint8_t kept = 0;
};
constexpr int32_t kZakoKinds = 13;
constexpr int32_t kZakoMotionGroups = 5;

// Weapon kinds.
enum ZakoKind : int16_t {
    kZakoPipe = 0,
    kZakoBat = 1,
    kZakoHandGun = 2,
    kZakoSubMachineGun = 3,
    kZakoKnife = 4,
    kZakoKakuto = 5,
    kZakoNihonto = 6,
    kZakoBeamKatana = 7,
    kZakoWarPick = 8,
    kZakoChainSaw = 9,
    kZakoFiveNata = 10,
    kZakoFiveHandGun = 11,
    kZakoFiveMachineGun = 12,
};

// State indexes that the grunt's own code switches to.
enum ZakoStateIndex : int32_t {
    kZakoStateIdle = 0,
    kZakoStateGlobal = 1,
    kZakoStateClose = 2,
    kZakoStateObserv = 3,
    kZakoStateSideMove = 4,
    kZakoStateCloseBeforeAttack = 5,
    kZakoStateAwayAfterAttack = 6,
    kZakoStateStepInAttack = 7,
    kZakoStateComboAttack = 8,
    kZakoStateRunAway = 9,
    kZakoStateDefence = 10,
    kZakoStateRandomMove = 11,
    kZakoStateEvacuate = 12,
    kZakoStateDamage = 13,
    kZakoStateThroughDamage = 14,
    kZakoStateGuard = 16,
    kZakoStateDying = 17,
    kZakoStateGetPcBehind = 19,
    kZakoStateGoToFightLine = 20,
    kZakoStateOutField = 21,
    kZakoStateCaution = 22,
    kZakoStateNoProc = 23,
    kZakoStatePressure = 24,
    kZakoStatePathFindToPc = 25,
    kZakoStateWayPointMove = 26,
    kZakoStateLeadWayPointMove = 27,
    kZakoStateFixTurret = 28,
    kZakoStateWayPointMoveAfterPop = 29,
    kZakoStateDownAttack = 30,
    kZakoStateScareRun = 31,
    kZakoStateScareKosinukasi = 32,
    kZakoStateScareYotunbai = 33,
    kZakoStateScareStand = 34,
    kZakoStatePerformIll = 35,
    kZakoStateReleaseWaitIdle = 36,
    kZakoStateAmbush = 48,
    kZakoStateUnderCtrlMove = 49,
    kZakoStateUnderCtrlAttack = 50,
};

// A list of motions loaded once for all the grunts that use it, from a "MOTION" table of the stage's data:
// named items keep their name less its four-character extension. The motions read the stage's data, so
// the list lives while a grunt holds it and is released with its last holder.
struct ZakoMotionList {
    int32_t count = 0;
    Motion** motions = nullptr;
    char (*names)[20] = nullptr;
    int32_t holders = 0;
    int32_t loads = 0; // times loaded
};

class Zako : public Actor, public GruntOperations {
public:
    // Every member at its start value; the NavPath, the locomotion record and the wall feelers (sweeping)
    // made. The state table stays empty until SetupStates.
    Zako();
    // Removes a shown question mark (state 10), deletes the machine, the records and the member states.
    ~Zako() override;

    // --- grunt kinds: what each kind gives (ZakoKinds) ---
    // Motion ids below this come from the group's common list, ids from there on from the kind's list.
    virtual int32_t GetCommonMotionCount() { return -1; }
    virtual int32_t GetMotionCount() = 0;
    // The kind's motion number i (0 to 5 locomotion: idle, walk forward, two sides, back, run; 6 to 9 the
    // combo), -1 for none.
    virtual int32_t GetKindMotion(int32_t i) = 0;
    // The attack slot (1 to 8) of an attack motion of the kind, -1 for any other motion.
    virtual int32_t MapAttackSlot(int32_t motion) = 0;
    int32_t GetAttackSlotOfMotion(int32_t motion) { return MapAttackSlot(motion); }

    // --- Actor operations the grunt gives ---
    bool LoadResources() override;
    bool Unload() override;
    bool Think() override;
    // The grunt's step: the dead count, the feelers' steering, the actor's step and the delayed death.
    bool UpdateTimers() override;
    // The grunt's post-move: the actor's collision and transform, then the blade trail points.
    bool UpdateCollisionAndTransform() override;
    // Stores the move speed.
    void SetHeightOffset(float speed) override { SetMoveSpeed(speed); }
    // The script hooks (all answer true where they answer).
    void OnReactionStart() override { ScriptTakeControl(); }
    void OnReactionEnd() override { ScriptReleaseControl(); }
    bool RequestReaction() override { return ScriptAttack(); }
    bool RequestReaction2() override { return ScriptAttack(); }
    bool PlayMotion(int32_t motion, bool loop, int32_t frame, bool force, float blend) override;
    // Clamped to 0 to 1.5.
    void SetMotionSpeed(float speed) override;
    // Rank and group (below).
    void SetGroupIds(int32_t rank, int32_t group) override;
    Motion* GetMotionForIndex(int32_t id) override { return FindMotionById(id); }
    Motion* GetMotion(int32_t id) override { return FindMotionById(id); }
    Motion** GetMotionEntryRef(int32_t id) override;
    // A weapon motion (at or past the common count) with an attack slot plays.
    bool IsBusy() override { return IsInWeaponAttackMotion(); }
    bool HookD() override { return ShowQuestionMark(); }
    bool QueryJ() override { return IsPlayerVisible(); }
    const char* GetMotionName() override;
    // The appearance kind and the placement's motion position, for the spawn set-up.
    void TakeSpawnFields(const ActorSpawnFields& fields) override;
    void RunGruntSpawnSetUp() override { ApplyAppearance(appearanceKind); }
    // The hit (ZakoDamage.cpp): false when it was guarded, true when taken (also when it took no life).
    bool ReceiveDamage(float damage, int32_t reactionMotion, int32_t hitType, int32_t hitKind, float knock,
                       uint32_t hitFlags, const Vec3& direction, bool unread, Actor* attacker) override;
    bool CanBeHit(int32_t hitKind, int32_t repeatAllowed, bool downHit) override;
    // The last hit was guarded.
    bool IsGuarding() override { return guardedHit != 0; }
    // The blade lock: may start, start, its motions, broken by the grunt, lost by the grunt.
    bool QueryB() override { return CanStartBladeLock(); }
    void HookA() override { StartBladeLock(); }
    bool IsBoundToPlayer() override;
    void HookB() override { BreakBladeLock(); }
    void HookC() override { LoseBladeLock(); }
    // In a stun motion: always; out of it: unless the motion of action 40 or 41 plays.
    bool QueryC() override { return true; }
    bool QueryD() override;
    int32_t GetMotionClass(int32_t motion) override { return GetAttackSlotOfMotion(motion); }
    // The end offset stored in the motion of action 4; zero without it.
    void GetExtraOffset(Vec3* out) override;
    // The hit test of the current attack against the player.
    bool UpdateAction() override { return HitTestAttack(); }
    bool AttachNodeEffect(const char* nodeName, int32_t value) override;
    bool QueryH() override { return IsDeathFinished(); }
    float GetTableValue(int32_t attack, int32_t column) override { return GetAttackParam(attack, column); }
    // The player behind and nearer than 45 while a weapon motion plays.
    bool QueryM() override;
    // The actor's drawing, then the flying head.
    bool Draw() override;
    // The debug display while its switch is on; true.
    bool DrawOverlay() override;

    // --- the player's grabs, throws, finishing blows and clashes (GruntOperations) ---
    // The event motion of the player's motion (110: the get-up from lying).
    int32_t GetThrowReaction(int32_t playerMotion) override { return GetEventMotion(playerMotion); }
    // The taunt ends (EndTaunt).
    void InterruptMotion() override { EndTaunt(); }
    // The long stun's dizzy marker, or a short stun's reel (motion 24 or 25).
    bool IsStunned() override;
    // The motion group: 0 armed, 1 knife, 2 martial arts and swords, 3 heavy (too heavy for the close grab),
    // 4 the "Five" kinds.
    int32_t SizeClass() override { return motionGroup; }
    // 1 while it reels from a stun with the player behind it (motion 24), else 0.
    uint8_t GrabStance() override { return motionId == 24 ? 1 : 0; }
    // Its decisions wait frames (the decision timer, 100 a frame).
    void SetStaggerCounter(int32_t frames) override;
    // The strength it brings to a blade lock: the kind's, scaled by the life left, at least 1.
    int32_t ClashStrength() override;

    // --- motions ---
    // Ids below the common count index the group's list, from there on the kind's (id - common count);
    // null outside both.
    Motion* FindMotionById(int32_t id);
    // In group 4 actions 44 to 50 give 45; otherwise the action itself when it names a motion, else -1.
    // Kinds remap some actions onto their own motions first.
    virtual int32_t ResolveMotion(int32_t action);
    // The action itself when it names a motion, else -1 (no group remap).
    int32_t ExistingMotion(int32_t action) { return FindMotionById(action) != nullptr ? action : -1; }

    // --- spawning ---
    // Whether a common-object entry places a single grunt: its spawn count is 1 or 1000.
    virtual bool IsSingleSpawn(const CmnObjEntry& entry) const;

    // --- states ---
    // Creates the machine, fills the table from the installed roster, makes State_Global the global state
    // and enters state 0 (its Exit and Enter run once; the previous index stays -1).
    virtual void SetupStates();
    // The machine to the state of index: previous index, index, the state-change timer set to 4. An empty
    // entry or an index outside the table switches to no state (no calls).
    void ChangeState(int32_t index);
    AiState* StateAt(int32_t index) const;
    // Puts a kind's own state at index in place of the roster's (deleting the roster's when the grunt
    // owned it); the kind keeps ownership of state.
    void ReplaceState(int32_t index, AiState* state);
    // The machine's global state, set without an Enter.
    void SetGlobalState(AiState* state);
    static bool IsMovementState(int32_t index);
    static bool IsAppearanceState(int32_t index);
    static bool IsAttackState(int32_t index) { return index >= 5 && index <= 8; }
    static bool IsScareState(int32_t index) { return index >= 31 && index <= 34; }
    // A decision of the grunt's own may change its state: no change yet this frame (the state-change timer
    // is negative) and, in slow motion, its model is not blending into a new motion.
    bool CanDecide() const;
    // The model blends between two motions (never without a model).
    virtual bool IsModelBlending() const;
    // An entrance that holds the grunt in place: states 29, 36, 43 and 45, or 44 while motion 70 or 71 plays.
    bool IsInPinnedAppearance() const;
    // The decision timer has run out; the dice also draw rand() % (dice + 1) and need 0.
    bool TimerAllows() const { return decisionTimer < 0; }
    bool DiceAllow();
    // A wall 20 behind the grunt (the probe raised by 5) that faces its back within a quarter turn.
    bool IsWallBehind();
    // The same probe turned by turn from the grunt's yaw; the wall counts only when its face turns toward
    // the grunt within a quarter turn of the probe's line.
    bool IsWallAt(float turn);
    // Motion slot 0 no longer plays (also without a model).
    virtual bool IsMotionOver();
    // The frame slot 0 has reached (whole frames with their fraction; 0 without a model).
    virtual float MotionFrame();
    // The player stands nearer than the notice distance.
    bool IsNoticed() const { return playerDistance < noticeDistance; }
    // No move: direction and speed 0.
    void Stand();

    bool IsInWeaponAttackMotion();

    // --- combat decisions, guard and attacks (ZakoCombat.cpp) ---
    // Range i (0 to 7) scaled by how the player stands to the grunt; 0 outside 0 to 7.
    float GetCombatRange(int32_t i);
    // Patience from the kind's base, the rank and the difficulty (at least 2 when that comes below 1).
    int32_t ResetPatience();
    void RollReactions();
    void RollAnswerCount();
    void RollHeavyResist();
    void RollGuardHold();
    void RollGuardCycle();
    void RollDurability();
    void RollQuickReactions();
    bool IsPlayerFocusedOnMe();
    bool IsGuardlessKind() const;
    bool CanGuardHit(uint32_t hitFlags);
    virtual bool ShouldGuard();
    virtual bool IsPlayerPlainAttack();
    virtual bool IsLifeLow();
    virtual bool CanCounterAttack();
    bool StartGuard(int32_t hold);
    virtual bool StartEvade(int32_t way);
    // Refused (false) while the player's scare mode counts; long: the dizzy loop (motion 34), the marker and
    // the stun timer by difficulty; short: the glow-sound flag and the reel by where the player stands.
    bool StartStun(bool longStun);
    // The react count falls; below 0 the cycle falls and the count stays 0; a spent cycle draws both again.
    void AdvanceReactCounters();
    // Mode -1 random, 0 close in, 1 combo, 2 step in; false when refused or for another mode.
    virtual bool TryAttack(int32_t mode);
    virtual bool TryOpportunityAttack();
    virtual bool RollComboContinue();
    bool TryStartClose();
    bool TryPressure();
    bool TryGetPcBehind();
    virtual bool SetupCombo();
    virtual int32_t GetStepInMotion() { return -1; }
    virtual int32_t ChooseAttackMotion() { return GetStepInMotion(); }
    virtual int32_t GetSpecialMotion() { return -1; }
    // The kinds' own attacks: a shooting kind fires from afar (the others do nothing), and fires its weapon
    // during an attack motion.
    virtual bool StartSpecialAttack() { return false; }
    virtual void FireWeapon(int32_t, int32_t) {}
    // Column 0 reach, 1 half angle, 2 damage, 3 and 4 for the player's damage (4: flags), 5 unread.
    virtual float GetAttackParam(int32_t attack, int32_t column);
    virtual bool HitTestAttack();
    virtual bool CanStartBladeLock();
    void StartBladeLock();
    void BreakBladeLock();
    virtual void EndTaunt();
    virtual int32_t ChooseTauntMotion();
    virtual int32_t GetEventMotion(int32_t event);
    virtual bool IsEvadeInvincible() { return false; }
    virtual bool IsInAttackState() const { return IsAttackState(stateIndex); }
    // The attack phase of the grunt's motion: -1 without a phase track; kNoPhaseModel without a model.
    static constexpr int32_t kNoPhaseModel = -2;
    virtual int32_t AttackPhase();
    bool IsPhaseBelow(int32_t bound);
    bool IsPhase(int32_t value);
    virtual bool IsBeforeAttackPhase2() { return IsPhaseBelow(2); }
    // The grunt's voice of kind (through the coordinator's gate unless forced) and its cries.
    void PlayVoice(int32_t voiceKind, bool force);
    virtual void PlayAttackVoice(int32_t variant);
    void PlayGuardVoice();

    // --- damage, stun, death and drops (ZakoDamage.cpp, ZakoDeath.cpp) ---
    virtual int32_t GetDamageMotion(int32_t reaction, int32_t hitType, uint32_t hitFlags, Actor* attacker);
    bool IsKnockDownHit() const { return (lastHitFlags & 0x10u) != 0; }
    virtual bool IsCounterReady() { return IsInWeaponAttackMotion() && counterArmed != 0; }
    virtual bool IsInHitStun();
    bool StunCheck();
    void HitReaction(int32_t reaction);
    void LoseBladeLock();
    void FinishingReaction(int32_t hitType, uint32_t hitFlags, Actor* attacker);
    void StartDeath();
    void CutBody(int32_t lifeTime, int32_t firstDelay, int32_t secondDelay);
    void ThrowHead();
    void DropLoot();
    bool IsDeathFinished();
    // The submachine-gun grunt dying in the motion of action 44 keeps its gun, hung on the cut body's "WPN_R".
    bool HangsGunOnBody();
    // The thrown head's flight, run by the post-move.
    void FlyHead();
    // The end of the death, run by the late update: the weapon drops once the body is cut, and the grunt is
    // dead once the death is finished.
    void EndDeath();
    virtual int32_t GetDeathMotionTime(int32_t motion);
    // The cut type of a death motion (0 to 4).
    int32_t CutTypeOfMotion(int32_t motion);

    // --- drawing (ZakoDraw.cpp) ---
    virtual void DrawDebugInfo();
    // The debug display's screen texts in the order they are printed (at most capacity); those that follow
    // the grunt sit at its screen position.
    struct DebugText {
        int32_t x, y;
        char text[64];
    };
    int32_t DebugTexts(DebugText* out, int32_t capacity, float screenX, float screenY);
    // The enemy debug switches: the display, and its range circles.
    static uint8_t debugSwitch;
    static uint8_t debugRangeSwitch;

    // --- frame operations ---
    // The bullet list's update, the weapon trails and the death's end (also run by Think).
    virtual void LateThink();
    // Points the draw model's look-at at the player, or switches it off while attacking, in states 13 and
    // 14 or in an appearance state.
    virtual void UpdateReactionTarget();

    // --- movement and routes ---
    void SetMoveSpeed(float speed) { moveSpeed = speed; }
    // Walk mode and a direction from the stored direction by type (0 straight, 1 back, 2 left, 3 right, 4
    // and 5 straight turning 1 degree, 6 and 7 circling, 8 to 10 after turning to the player; 10 stops).
    void SetMoveDirection(float factor, int32_t type);
    // Turns the yaw by the difference to direction's yaw over frames (frames / time scale in slow motion);
    // a zero or unusable direction leaves it.
    void TurnTowards(const Vec3& direction, float frames);
    // A negative frames value means the grunt's turn frames.
    void TurnTowardsPlayer(float frames);
    // Faces the point and walks toward it; true on arrival (within 12, or 23 after 60 frames within 30).
    bool MoveToward(const Vec3& point);
    // MoveToward the current way point; true when the last one is reached, false past the end.
    bool FollowPath();
    // Takes the route when the stage lets the grunt see one of its points: count + 1 points, index 0.
    bool SetPath(const Vec3* points, int32_t count);
    // A plan toward point over the stage's graph, followed in state 26; false without one.
    bool PathTo(const Vec3& point);
    // Every 60 frames a plan toward the player, followed in state 25 once SetPath takes it; true then. The
    // graph's search throttle, which the attack coordinator lowers each frame, may refuse the plan.
    bool RefreshPathToPlayer();
    void AddWayPoint(const Vec3& point);
    void ClearWayPoints();
    // Crowd separation: the move direction bent away from the grunts close to its line of walk.
    void Separate();
    // One step of the wall probe: rear, left and right clearances, then the player's visibility.
    void ProbeWalls();
    bool IsPlayerVisible() const { return playerVisible != 0; }

    // --- script hooks and appearance ---
    bool ScriptTakeControl();
    bool ScriptReleaseControl();
    bool ScriptAttack();
    // The placement's appearance kind: a motion, a fall or an entrance state.
    void ApplyAppearance(int32_t appearance);
    bool ShowQuestionMark();
    // Fades the mark, clears the question timer and switches to state 10.
    void RemoveQuestionMark();
    // The end of a finishing move's delay: the death starts, the loot drops and the grunt is dying.
    virtual void StartDelayedDeath();

    // The rank 0 to 4 (the actor's group field) and the group id, -1 for none (its sub-group field).
    int32_t Rank() const { return groupId; }
    int32_t Group() const { return subGroupId; }

    // --- members ---
    AiState* stateTable[kZakoStates] = {};
    uint8_t ownsState[kZakoStates] = {}; // member states the grunt deletes
    uint8_t hitDuringAttack = 0;
    uint8_t hitDuringRecovery = 0;
    uint8_t unblockableHit = 0;
    uint8_t guardedHit = 0;
    int32_t comboMotions[4] = {-1, -1, -1, -1};
    int32_t comboIndex = 0;
    int32_t comboStop = 0;
    int32_t comboLength = 0;
    int32_t playerSide = 0;
    int32_t playerBearingSide = 0;
    Vec3 moveDirection{};
    Vec3 facing{};
    float facingAngle = 0.0f;
    float ranges[8] = {};
    float walkSpeed = 0.0f;
    uint8_t stuck = 0;
    int32_t stuckFrames = 0; // frames in a row of the run motion against the stage
    int32_t approachSlot = -1;
    // The circling side of the side move (0 or 1); each grunt keeps its own.
    int32_t circleSide = 1;
    int32_t randomMoveCounter = 0;
    int32_t randomMoveStart = 0;
    int32_t cautionMode = 0;
    Vec3 playerPosition{};
    Vec3 playerDirection{0.0f, 1.0f, 0.0f};
    Vec3 playerAimPoint{};
    float playerDistance = 0.0f;
    Vec3 playerRotation{};
    float viewAngle = 0.0f;
    int32_t playerAttackHeight = 2;
    uint8_t playerVisible = 0;
    int32_t questionTimer = 0;
    int32_t guardDurability = 4;
    int32_t lastDamageMotion = -1;
    int32_t downSide = -1;
    int32_t heavyHitResist = -1;
    int32_t answerCount = -1;
    int32_t counterArmed = 0;
    int32_t stunTimer = 0;
    int32_t moneyDropsLeft = 3;
    float hitDirection = 0.0f;
    uint8_t machineHalted = 0;
    int32_t decisionTimer = 0;
    int32_t reactCount = -1;
    int32_t reactCycle = -1;
    int32_t blockCount = -1;
    int32_t guardCycle = -1;
    int32_t guardHold = -1;
    int32_t attackRole = -1;
    int32_t patience = 0;
    int32_t patienceMax = 0;
    int32_t aggression = 10;
    int32_t temperament = 0;
    int32_t lastAttackResult = 0;
    int32_t randomPick = 1;
    int32_t pressureWait = 0;
    int32_t pressureWaitMax = 0;
    uint8_t decisionDice = 0;
    int32_t pathRefreshTimer = 60;
    uint8_t leadFlag = 0;
    uint8_t popFlag = 0;
    ZakoFSM* fsm = nullptr;
    int32_t stateIndex = -1;
    int32_t previousIndex = -1;
    int32_t scareLatch = -1;
    float yawTarget[2] = {};
    int32_t cutType = -1;
    TaskHandle cutFlash;
    Task* questionMark = nullptr;
    uint8_t questionShown = 0;
    LocomotionMotion* locomotion = nullptr;
    TaggedArray<Vec3> wayPoints;
    int32_t wayPointIndex = 0;
    NavPath* navPath = nullptr;
    uint8_t offScreenDeath = 0;
    // Shots of the gun kinds turned into near misses while the grunt was off-screen; grows for its life.
    int32_t offScreenShots = 0;
    uint8_t weaponSoundActive = 1;
    int32_t appearanceVariant = -1;
    WallFeelers* wallFeelers = nullptr;
    BulletHitList* bulletHitList = nullptr;
    uint8_t headFlying = 0;
    uint8_t headLanded = 0;
    Model* headModel = nullptr;
    uint8_t finisherPending = 0;
    int32_t finisherDelay = 0;
    int32_t wallProbeStep = 0;
    // Clear until the wall probe has measured: a grunt is not backed against a wall it has not found.
    float sideClearance[2] = {kZakoWallProbeLength, kZakoWallProbeLength}; // left, right
    float rearClearance = kZakoWallProbeLength;
    GcTexture texture{};
    uint8_t textureLoaded = 0;
    int32_t stateChangeTimer = 0;
    float turnFrames = 6.0f;

    // Set by the factory and the placement.
    int16_t weaponKind = -1;
    int32_t motionGroup = -1;
    int32_t appearanceKind = 0;
    int32_t placementMotion = -1;
    // Flags the states and the per-frame code read.
    uint8_t rankFiveFlag = 0;
    uint8_t feelersOn = 0;
    uint8_t lookAtBlocked = 0;
    uint8_t turretFlag = 0;
    uint8_t startFlag = 0;
    uint8_t fallState = 0;
    float moveSpeed = 0.0f;
    int32_t frameCount = 0;   // frames since the grunt's first Think
    int32_t frameCount2 = 0;
    int32_t deadFrames = 0;
    uint8_t killCounted = 0;
    uint8_t holdsCommonList = 0;
    uint8_t holdsKindList = 0;
    uint8_t glowSoundPlayed = 0;
    uint8_t earlyVoicePlayed = 0;
    // The fight's bookkeeping (ZakoCombat.cpp, ZakoDamage.cpp, ZakoDeath.cpp).
    ZakoWeaponHit weaponHit;
    int32_t guardStarted = 0;
    // The kind of the last hit taken; kZakoNeverHit until the first. The player's close grab and lock-on ask
    // CanBeHit with kind -1, so -1 as "never hit" would refuse them on every fresh grunt.
    int32_t lastHitKind = kZakoNeverHit;
    int32_t lastHitType = 0;
    uint32_t lastHitFlags = 0;
    float lastHitDamage = 0.0f;
    float lastHitKnock = 0.0f;
    int32_t lastReaction = -1;
    float hitYaw = 0.0f;
    int32_t lastHitFrame = 0;
    int32_t tauntMotion = 0;
    uint8_t finishedByFinisher = 0;
    uint8_t deathFinished = 0;
    uint8_t cut = 0;
    uint8_t cutSoundPlayed = 0;
    uint8_t downHit = 0;
    // Set while the grunt is stunned, from the long stun's start until its timer has run out in the damage
    // state; a hit that takes the stun marker away leaves it set.
    uint8_t stunFlag = 0;
    // The hit sway of the body runs only while set (cleared while the grunt enters or is carried).
    uint8_t bodySway = 1;
    TaskHandle cutBodyTask;
    int32_t deathMotion = -1;
    float deathValue = 0.0f;
    Vec3 headVelocity{};
    float headSpin = 0.0f;
    int32_t headFrames = 0;
    int32_t framesNearPoint = 0;
    Vec3 lastPosition{};
    Vec3 bladeTipLast{};
    Vec3 bladeTipNow{};
    Vec3 bladeBase{};

    // --- entrances (ZakoEntranceStates.cpp): given with the placement, by scripts and by the car ---
    // A waiting grunt notices the player within this distance (the placement's activity range).
    float noticeDistance = 150.0f;
    // Where a jump lands or a route ends.
    Vec3 entranceTarget{};
    // The actor the grunt rides in on; it must outlive the entrance.
    Actor* vehicle = nullptr;
    // Set by the car that lets the grunt out, with the door it leaves by.
    uint8_t carRelease = 0;
    int32_t carDoor = -1;
    // The signal to burst out, and the stage objects the burst breaks (only those still placed break).
    uint8_t breakSignal = 0;
    TaggedArray<Actor*> breakList;
    // Waiting inside a stage object (objectActor; null: the grunt keeps waiting).
    uint8_t hiddenInObject = 0;
    Actor* objectActor = nullptr;
    // Set while the grunt acts ill.
    uint8_t illFlag = 0;

    // The shared motion lists, by group and by kind.
    static ZakoMotionList commonMotions[kZakoMotionGroups];
    static ZakoMotionList kindMotions[kZakoKinds];
    // The actor the wall probe steps next (one grunt a frame).
    static Actor* wallProbeCursor;

private:
    void LoadMotionLists();
    void ReleaseMotionLists();
    void LoadModelAndTexture();
    void LoadWeapons();
    void InitialiseStats();
    void PerceivePlayer(Actor& player);
    void UpdateFrame(Actor* player);
    void UpdateAngles(Actor& player);
    void RedrawTemperament();
    void FollowQuestionMark();
    // While a weapon attack whose flags carry 0x80 is before its phase 1: the no-guard glow every frame and
    // the warning sound once per attack (the once-flag clears outside weapon attacks).
    void WarnUnguardableAttack();
    // During the first 180 frames, voice kind 3 once while the player plays its motions 57 to 64 other than
    // 59 and 63; again after the player has left them.
    void CryAtEarlyKnockdown(const Actor* player);
    void UpdateBladePoints();
    float ProbeDistance(float yaw) const;
};

// The player's money grows by amount, kept between 0 and its maximum; a positive amount shows its coins at
// at (up to 150 pieces).
void ZakoGiveMoney(const Vec3& at, int32_t amount);
// The frame time a grunt's timers lose each frame: elapsed frames x int(time scale x 100).
int32_t ZakoFrameTime();
// The stage lets the grunts act: waiting grunts notice the player, and grunts attack (the actor manager's
// operate flag, which scripts switch).
bool ZakoGruntsOperate();
// The long stun's length by difficulty (1/6000 s).
int32_t ZakoStunTime();
// The actor as a grunt when it is of a grunt's kind (3 to 15) and of the grunt's class, else null.
Zako* AsZako(Actor* actor);
const Zako* AsZako(const Actor* actor);
