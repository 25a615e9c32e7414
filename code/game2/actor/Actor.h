#pragma once
// The base of every character and placed object: the player characters, non-player characters, common
// objects, grunts and bosses. An actor lives in the one actor list (ActorList) from its construction to
// its destruction, in ascending priority; the actor manager creates it through its factory, steps it in the
// actor pass, and deletes it only after its Unload agreed (the destructor releases no models, motions or
// tasks).
//
// The virtual operations keep one fixed order, and other code names them by that order: GcNode's five,
// then the table below in its slot order. Where the base body belongs to the movement, collision, weapon,
// hit, drawing or resource code, the operation is pure here until that code gives it. Main thread only.
//
// Kinds: 1 the player characters; 3 to 15 grunts; 18 to 37 bosses and mid-bosses; 1000 common objects with
// their own collision model; others are non-player characters and common objects.
// Life states: 0 normal, 1 hurt, 2 dying, 3 dead, 4 handled once by UpdateTimers.
// Times count in 1/6000 s; a frame is 100.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/actor/ActorParts.h"
#include "game2/camera/DampedFollower.h"
#include "game2/system/actors/ManagedActor.h"
#include "game2/system/task/Task.h"
#include "libsrc2/ravav/coll/GcCollCapsule.h"
#include "libsrc2/ravav/data/GcNode.h"
#include "libsrc2/ravav/tween/GcTween.h"

class ActorPadMover;
class BattleIcon;
class DizzyStarEffect;
class HeatEffect;
class SwordLaserEffect;
class SwordTrailEffect;
class Model;
class Motion;
class RslTable;
class ScriptThread;
struct MotionSoundEntry;

// Flag bits of Actor::flags.
enum ActorFlag : uint32_t {
    kActorVisible = 1u << 0,
    kActorWeaponsVisible = 1u << 1,
    kActorBladeEffectsVisible = 1u << 2,
    kActorSecondModelShown = 1u << 3, // the second model replaces the main one
    kActorModelShown = 1u << 4,
    kActorLockable = 1u << 5,
    kActorSolid = 1u << 6,
    kActorMotionStarted = 1u << 7,    // cleared whenever a motion starts
    kActorWallTouched = 1u << 8,
    kActorNoGroundSnap = 1u << 10,
    kActorImmovable = 1u << 12,
    kActorDrawCallback = 1u << 14,
    kActorInactive = 1u << 15,
    kActorAutoMotion = 1u << 16,      // motion 0 starts right after loading
    kActorNoKillStat = 1u << 18,
    kActorNoCmnObjBookkeeping = 1u << 19,
    kActorFlag21 = 1u << 21,
    kActorWallsIgnored = 1u << 22,
    kActorNormalSpeedInSlowMotion = 1u << 24,
    kActorState4Handled = 1u << 25,
    kActorHeld = 1u << 26, // held or thrown by the player
    kActorNoLateUpdate = 1u << 29,
};

// Flag bits of Actor::flags2.
enum ActorFlag2 : uint32_t {
    kActor2NoCulling = 1u << 0,
    kActor2NoCullingB = 1u << 2,
    kActor2Beaten = 1u << 3, // beaten, waiting for the player's finishing blow
    kActor2Destroyed = 1u << 4,
    kActor2ModelLit = 1u << 5,
    kActor2FootNodesStale = 1u << 6,
    kActor2SeenThroughWalls = 1u << 7, // the player's lock-on sees it behind stage walls
    kActor2Constructed = 1u << 8,
    kActor2Released = 1u << 9,
};

class Actor : public GcNode, public virtual ManagedActor {
public:
    static constexpr int32_t kListPriority = 256;
    static constexpr int32_t kLoaded = 4;
    static constexpr int32_t kMotionLayered = 9999;
    static constexpr int32_t kKindPlayer = 1;
    static constexpr int32_t kKindCommonObject = 1000;

    // Linked into the actor list at priority 256, every field at its start value, the body capsule placed
    // in the collision world when one exists. Derived constructors overwrite what they need.
    Actor();
    // Takes the capsule out of its cell, frees the reaction record and the foot-shadow storage; leaves the
    // list last.
    ~Actor() override;

    // The actor manager's player; null without a manager or a player.
    static ManagedPlayer* Player();
    // The manager's playable-character selector: 0 the hero, 1 the second, 2 the third; 0 without one.
    static int32_t PlayerCharacter();
    static constexpr bool IsGruntKind(int32_t kind) { return kind >= 3 && kind <= 15; }
    static constexpr bool IsBossKind(int32_t kind) { return kind >= 18 && kind <= 37; }

    // --- the virtual operations, slots 6 to 130 ---
    virtual void GetCullExtent(Vec3* halfExtents);                                   // 6
    virtual float GetCullOffset();                                                   // 7
    // 8: models, weapons and motions from the resource list of typeId, the lock-on icon and the body glow;
    // true. A list without "MODEL" data leaves the actor without a model.
    bool LoadResources() override;
    // 9: releases icon, effects, blood nodes and tasks; false while a task or splash must still end, and
    // (models kept) while the actor is not finished.
    bool Unload() override;
    // 10: hands 3 (right, "WPN_R") and 2 (left, "WPN_L"); others need a node name. False for no model.
    virtual bool AttachWeapon(Model* weapon, int32_t hand, const char* nodeName);      // 10
    // 11: false when the hand node does not exist.
    virtual bool DetachWeapon(int32_t hand, const char* nodeName);                   // 11
    virtual bool PreUpdate();                                                        // 12
    virtual bool Think();                                                            // 13
    virtual bool UpdateTimers();                                                     // 14
    // 15: knock-back, move tweens, root motion and jumps, then the push-apart; true.
    virtual bool Move();                                                             // 15
    // 16: the move resolved against the stage (radius 20; the player's 15 or 20), the ground type, the
    // model placed and turned, blade tips, icon values, blood nodes, the body capsule and the small steps.
    virtual bool UpdateCollisionAndTransform();                                      // 16
    virtual bool UpdateCameraFade();                                                 // 17
    virtual bool UpdateLate();                                                       // 18
    virtual bool Draw();                                                             // 19
    virtual bool DrawOverlay();                                                      // 20
    virtual bool UpdateBladeGlow();                                                  // 21
    virtual void OnReactionStart();                                                  // 22
    virtual void OnReactionEnd();                                                    // 23
    virtual bool RequestReaction();                                                  // 24
    virtual bool RequestReaction2();                                                 // 25
    virtual bool DrawFootShadows();                                                  // 26
    // 27: the height of the ground straight below (height above the position or the model's); true, also
    // when nothing is below or the stage has no collision model.
    bool DropToGround(float height, bool useModelPosition) override;                 // 27
    virtual void SetHeightOffset(float offset);                                      // 28
    virtual void ClearGauge();                                                       // 29
    virtual void SetGauge(float value);                                              // 30
    virtual void AddGauge(float value);                                              // 31
    virtual void SubGauge(float value);                                              // 32
    // 33: the hit contract shared by every actor; the base ignores the hit.
    virtual bool ReceiveDamage(float damage, int32_t reactionMotion, int32_t guardType, int32_t attackerMotion,
                               float knock, uint32_t kindBits, const Vec3& direction, bool charged,
                               Actor* attacker);
    virtual bool IsPlayerCharacter();                                                // 34
    virtual void ResetToMotion(int32_t motion, float blend);                         // 35
    virtual bool IsBusy();                                                           // 36
    virtual bool IsBusyMotion();                                                     // 37
    virtual bool CanAct();                                                           // 38
    virtual bool IsGuarding();                                                       // 39
    virtual bool QueryA();                                                           // 40
    // 41 to 45, 58 and 59 mean something only to the classes that give them; an actor that does not
    // answers false, 0 or true (UpdateAction) and does nothing.
    virtual bool QueryB();                                                           // 41
    virtual void HookA();                                                            // 42
    virtual bool IsBoundToPlayer();                                                  // 43
    virtual void HookB();                                                            // 44
    virtual void HookC();                                                            // 45
    virtual void GetExtraOffset(Vec3* out);                                          // 46
    virtual void IncrementHitCount();                                                // 47
    virtual void ClearHitCounter();                                                  // 48
    virtual void ClearPlayerTargetIndex();                                           // 49
    virtual int32_t GetClassCode();                                                  // 50
    // 51: a point on the player's blade; the origin when the player has no blade model.
    virtual void GetBladeTipPosition(Vec3* out);                                     // 51
    virtual bool QueryC();                                                           // 52
    virtual bool QueryD();                                                           // 53
    virtual void GetDefaultIds(int32_t* a, int32_t* b);                              // 54
    virtual void PlayPairedMotion(int32_t ownMotion, int32_t partnerMotion);         // 55
    virtual bool QueryE();                                                           // 56
    virtual bool QueryF();                                                           // 57
    virtual int32_t GetMotionClass(int32_t motion);                                  // 58
    virtual bool UpdateAction();                                                     // 59
    bool PlayMotion(int32_t motion, bool loop, int32_t frame, bool force, float blend) override; // 60
    virtual bool PlayMotionLayers(Motion* const* motions, int32_t count);            // 61
    virtual bool PlayMotionRange(int32_t firstMotion, int32_t count, bool loop, bool keepLayers); // 62
    virtual void SetMotionSpeed(float speed);                                        // 63
    void SetLifeState(int32_t state) override;                                       // 64
    virtual void OnStageEvent();                                                     // 65
    bool CanDespawn() override;                                                      // 66
    virtual bool CanBeLockedOn();                                                    // 67
    // 68: false (out untouched) when the shown model lacks "head" or "body".
    virtual bool GetChestPosition(Vec3* out);                                        // 68
    void SetVisible(bool visible) override;                                          // 69
    virtual void SetWeaponVisible(bool visible);                                     // 70
    virtual void SetBladeEffectsVisible(bool visible);                               // 71
    virtual void SetModelShown(bool shown);                                          // 72
    virtual bool IsModelShown();                                                     // 73
    void OnSpawn() override;                                                         // 74
    virtual void SetModelLit(bool lit);                                              // 75
    virtual bool IsModelLit();                                                       // 76
    void SetGroupIds(int32_t group, int32_t subgroup) override;                      // 77
    // 78: capsule and model to at (the capsule lowered by drop), the x and z tweens cancelled; home 1 also
    // sets the resolved and previous positions.
    virtual void SetPosition(const Vec3& at, uint8_t home, float drop);              // 78
    // 79: SetPosition(at, 1, 8); bone effects reset; the player's camera snaps behind it with the flag.
    virtual void SetPositionOnGround(const Vec3& at, uint8_t cameraFlag);            // 79
    virtual Vec3* GetPositionRef();                                                  // 80
    virtual Vec3* GetNavelPositionRef();                                             // 81
    virtual Vec3* GetHeadPositionRef();                                              // 82
    virtual void SetRotation(float x, float y, float z);                             // 83
    virtual void SetScale(float x, float y, float z);                                // 84
    virtual void SetImmovable(bool immovable);                                       // 85
    // 86: pushes the actor and the player apart (the player the whole overlap, the actor 0.7 of it), and
    // grunts and bosses away from other solid actors; false where no push applies.
    virtual bool TouchPlayer(Actor* self);                                           // 86
    // 87: resolves the move from resolvedPosition to position against the stage's walls and floors in
    // sub-steps of at most 5 units, the floor searched from radius above the position down; writes the
    // contacts, ground object and normal, and flag bit 8. Nothing with flag bit 10; true.
    virtual bool CollideWithGeometry(float radius);                                  // 87
    virtual GcCollCapsule* GetBodyCapsule();                                         // 88
    virtual Model* GetModel();                                                       // 89
    virtual Model* GetBaseModel();                                                   // 90
    virtual Model* GetSubModel();                                                    // 91
    virtual Model* GetSecondModel();                                                 // 92
    virtual void SetModel(Model* newModel, const char* newName);                     // 93
    virtual Model* GetWeaponModel1();                                                // 94
    virtual Model* GetWeaponModel2();                                                // 95
    virtual Model* GetShownModel();                                                  // 96
    virtual Model* GetActiveModel();                                                 // 97
    virtual Motion* GetMotionForIndex(int32_t index);                                // 98
    virtual Motion* GetMotion(int32_t index);                                        // 99
    virtual Motion** GetMotionEntryRef(int32_t index);                               // 100
    // 101: whether the attack may hit now. sameHitCheck 0 refuses the attack that hit last (unless downedHit
    // asks for a hit on a downed actor); 1 waits for the hit state to run out.
    virtual bool CanBeHit(int32_t attackId, int32_t sameHitCheck, bool downedHit);
    virtual bool QueryG();                                                           // 102
    virtual bool IsRecoveryMotion();                                                 // 103
    virtual bool AttachNodeEffect(const char* nodeName, int32_t delay);              // 104
    virtual bool HookD();                                                            // 105
    virtual void HookE();                                                            // 106
    virtual bool QueryH();                                                           // 107
    virtual bool QueryI();                                                           // 108
    virtual float GetTableValue(int32_t a, int32_t b);                               // 109
    virtual float GetHitWindow();                                                    // 110
    virtual bool GetFlag21();                                                        // 111
    virtual bool StartDizzyStars();                                                  // 112
    virtual bool StopDizzyStars();                                                   // 113
    virtual void UpdateDizzyStars();                                                 // 114
    virtual void ClearFrameCounter();                                                // 115
    virtual bool IsSpecialMotion();                                                  // 116
    // 117 SetModelDrawFlag comes from ManagedActor.
    virtual const char* GetMotionName();                                             // 118
    virtual bool UsesRootRotation();                                                 // 119
    virtual bool QueryJ();                                                           // 120
    virtual bool QueryK();                                                           // 121
    virtual bool QueryL();                                                           // 122
    virtual bool QueryM();                                                           // 123
    virtual bool GetAimPoint(Vec3* out);                                             // 124
    virtual float GetFootShadowWidth();                                              // 125
    virtual float GetFootShadowFront();                                              // 126
    virtual float GetFootShadowBack();                                               // 127
    virtual bool ReactsToVehicles();                                                 // 128
    virtual bool QueryN();                                                           // 129
    virtual void ClearContacts();                                                    // 130
    // The cue pass fires it on a grunt of kind 4 (the grunt classes act on it).
    virtual void OnCue();
    // The developer tools' actor selection: called when the selection byte is set and cleared. Actor
    // classes with a debug view of their own show it here; the base has none.
    virtual void OnDebugSelect() {}
    virtual void OnDebugDeselect() {}

    // --- ManagedActor: what an actor class that has nothing of its own answers ---
    bool MarkedForRemoval() const override { return false; }
    void SetRemovalMark(bool) override {}
    bool CanBeRemoved() override { return false; }
    void Vanish() override {}
    // The entry's kind, object id (the number of the actor's resource list) and index: every actor the manager
    // spawns belongs to its entry by these. Classes with more to take from the entry replace it.
    void TakeSpawnFields(const ActorSpawnFields& fields) override;
    void SetGroupFields(int32_t) override {}
    void SetModelDrawFlag(void*) override {}
    void SetAnkleIk(bool) override {}
    void SetModelCulling(bool) override {}
    void SetModelBrightness(int32_t) override {}
    void SetSpecialByte(uint8_t) override {}
    void AttachCompanionObject(int32_t entry) override;
    // The linked common object's actor while it exists; null without a link, once the object is deleted
    // and without an actor manager.
    ManagedActor* CompanionObject() const;
    void RunGruntSpawnSetUp() override {}
    // SetPosition (home, no drop), then SetRotation.
    void PlaceAtSpawn(const Vec3& at, const Vec3& turn, float dropHeight) override;
    // The model's motion advanced by frames, then its matrices; nothing without a model.
    void AdvanceModel(float frames) override;
    void PutOnGround(const Vec3& at) override { SetPositionOnGround(at, 0); }

    // --- ManagedActor over the fields ---
    int32_t Kind() const override { return kind; }
    int32_t CmnObjIndex() const override { return cmnObjIndex; }
    Vec3 Position() const override { return position; }
    Vec3 Rotation() const override { return rotation; }
    Vec3 PrevPosition() const override { return prevPosition; }
    int32_t LifeState() const override { return lifeState; }
    float Life() const override { return life; }
    void SetLife(float value) override { life = value; }
    float MaxLife() const override { return maxLife; }
    // maxLife = value; the player kind also takes it as its life, a negative value giving 0.
    void SetMaxLife(float value) override;
    int32_t MotionId() const override { return motionId; }
    void SetMotionId(int32_t motion) override { motionId = motion; }
    void SetFlagBits(uint32_t bits) override { flags |= bits; }
    uint32_t Flags2() const override { return flags2; }
    void ClearFlags2Bits(uint32_t bits) override { flags2 &= ~bits; }
    bool GetFlag4() const override { return (flags & kActorModelShown) != 0; }
    void SetFlag4(bool on) override { SetModelShown(on); }
    const char* ResourceName() const override { return name; }

    // --- non-virtual operations ---
    // Whether the actor pass steps the actor this frame (load state, flag 15, the player's switches).
    bool IsActive();
    // Clears the name, then copies the file name without its extension (cut to 11 characters).
    void SetName(const char* fileName);
    void Kill();
    // As Kill, without the kill statistic and the common-object bookkeeping.
    void KillQuietly();
    // Dead (life 0, life state 3) and no longer lockable, without the kill statistic; the common-object
    // bookkeeping still counts it.
    void EnterState3();
    // Any index but -1 becomes both patternBase and patternIndex.
    void SetPattern(int32_t index);
    // Draws 0 to 3 until accepted: never 2; 3 only when allowed; not patternBase when asked to avoid it.
    bool ChooseRandomPattern(bool avoidBase, bool allowThree);
    bool GetBladeTip1(Vec3* out) const;
    void SetReactionEnabled(bool on);
    // Ids 0 to 3 and 4 to 7 as blocks, then id 8.
    void SetReactionMotions(const int32_t* ids);
    void DecayAlert();
    // The frame count of motion (-1 the current one); 0 without a table or the motion.
    float GetMotionFrameCount(int32_t motion);
    // Unless flag 19 opts out: the spawn count of the actor's common-object entry drops by one and its
    // respawn waits 30000 (an index outside the manager's table is left alone).
    void CountDeathInEntry();
    // Shows or hides the icon's health gauge (its mode 0; bosses and grunts only); false without an icon or
    // for other kinds.
    bool ShowBattleIcon(bool on);
    // Switches the icon's lock-on ring, mode 1 (bosses) or 2, taking a shown gauge down first; false
    // without an icon.
    bool SetBattleIconMode(bool on);
    void BumpIconCount();
    // The characters' own icon requests (against the forms above these make the icon when it is missing,
    // bound as a player icon): the input-pair prompt shown at once; mode 4 takes the icon away, any other
    // mode shows its arrow with that direction. Nothing when no icon can be made.
    void ShowBattleIcon(int32_t first, int32_t second);
    void SetBattleIconMode(int32_t mode);
    // The same two prompts for an icon that exists; nothing without one.
    void AppearBattleIcon(int32_t direction);
    void UpdateBattleIcon(int32_t first, int32_t second);
    bool HasBattleIcon() const { return battleIcon != nullptr; }
    void RemoveBattleIcon();
    // The icon's fade word to 0x10000; false without an icon.
    bool SetBattleIconFade();
    // A shown icon that is not fading yet starts a fade of 32 steps.
    void FadeOutBattleIcon();
    int32_t GetBattleIconState() const;
    // The lock-on marks the icon as this actor's target (and unmarks it): its state steps toward showing
    // (and away again); while the player is in a bound motion the state waits (unmarking: unless forced),
    // but the marked bits always follow. Nothing without an icon.
    void MarkAsTarget();
    void UnmarkAsTarget(bool force);
    // Starts the actor's script callback (scriptCallback) in the stage's event script (stageScript) or the
    // game's main script, with the arguments -1, c and a (-1 instead of a when withoutA): the thread, null
    // without a callback name, without that script or when the function does not start.
    ScriptThread* CallScriptCallback(int32_t a, bool withoutA, int32_t c, bool stageScript);
    // Hits from one source are refused while its window counts: a count above 0 for that id.
    void SetHitSource(int32_t id, int32_t count);
    void ClearHitSource() { SetHitSource(-1, -1); }
    bool AcceptsHitFrom(int32_t id) const { return !(repeatGuardTimer > 0 && id == repeatGuardAction); }
    // The lock-on may choose it: a grunt still alive that its own query (operation 120) lets be chosen, or
    // any boss.
    bool IsEnemyTarget();
    // Two records for the ankles ("ankleL", "ankleR"), or none; records already made are kept.
    void SetFootShadows(bool on);
    bool HasDizzyStars() const { return dizzyStars != nullptr; }
    // Clears the blood entries; a splash still running answers false at once unless force kills it.
    bool ReleaseBloodNodes(bool force);
    // A positive amount queues a money drop at the navel; the actor argument is not read.
    void DropMoney(int32_t amount, const Actor* by, bool flag);
    // Kills and clears the ten attached tasks.
    bool KillAttachedTasks();
    void ResetKnockback();
    // A knock-back of power (by kind) at speed along the horizontal part of direction: the speed falls by
    // speed x 0.32 per step over the fewest steps that cover the distance.
    void StartKnockback(float power, float speed, const Vec3& direction);
    // Ground dust at the "AnkleL" and "AnkleR" nodes the model has, at the actor's height; nothing without
    // a model or when it has neither node.
    void EmitAnkleDust();
    // After a wall was touched in a knock-back: front motion when facing the wall (under 50 degrees), back
    // motion when turned away (over 130); true when the motion started.
    bool BounceOffWall(int32_t frontMotion, int32_t backMotion);
    // Moves x and z by offset over duration (1/6000 s) along curve (above 3 keeps the curves); y untouched.
    void StartMoveTween(const Vec3& offset, int32_t duration, uint32_t curve);
    // Plays motion (forced, frame 0) and slides the actor by the local offset over the motion's length.
    bool PlayMotionWithOffset(int32_t motion, float side, float forward, bool loop);
    // The x and z followers brought to rest on the current position, so a motion that starts does not
    // slide the actor on toward a target an earlier motion set. y is left alone.
    void CancelMoveTween();
    void SetYaw(float yaw);

    // --- stage collision, ground and bone effects ---
    // The active model's bone-effect manager: its mode, both switches, its state (0 without a model).
    void SetBoneEffectMode(int32_t mode);
    void SwitchBoneEffects(bool on);
    int32_t GetBoneEffectState();
    // The shown model's leg switch (its manager's kind-1 bodies 2 and 3): on plants the feet.
    void SetBoneEffectSwitch(bool on);
    // The model learns the motion name; the shotgun men (kinds 44, 47 to 61 named "SHG0...") aim their
    // manager at the player within reach.
    void UpdateBoneTargets();
    // Sets the model's bone-effect manager up once (no second model); a common object redraws when asked.
    void UpdateBoneEffects();
    // Smoke under the feet for the foot events of the current motion, coloured by the ground type.
    void SpawnGroundSmoke();
    // The body capsule's centre above the position: radius + half length along its axis, less 8 (3 for the
    // player as the second playable character).
    void PlaceBodyCapsule();
    // The common-object kinds mark their late update when their bone-effect manager asks to be redrawn.
    virtual void OnBoneEffectsRedraw() {}

    // --- motion operations ---
    void ClearMotionBlends();
    bool HasMotion(int32_t motion);
    bool IsMotionPlaying();
    // The play speed of the model's slots for this frame, from the slow-down timers and the player's state.
    void UpdateMotionSpeed();
    // Starts a random camera take of motion as a camera cut; answers value (0 for no takes).
    int32_t PlayMotionCamera(int32_t motion, int32_t takes, bool loop, int32_t value, bool anchorOnPlayer);

    // --- fields, in their order ---
    int32_t typeId;
    int32_t cmnObjIndex;
    int32_t kind;
    int16_t kindSub;
    float maxLife;
    float life;
    int16_t moneyDrop;
    float gauge; // 0 to 1
    uint8_t positionSet;
    Vec3 position;
    Vec3 resolvedPosition;
    Vec3 prevPosition;
    Vec3 navelPosition;
    Vec3 headPosition;
    Vec3 rotation; // x, yaw, z
    Vec3 scale;
    Quat orientation;
    float heightOffset;
    float bodyRadius;
    float bodyHeight;
    GcTween moveTween[3];
    GcTween tween2[3];
    int32_t dropItemId;
    int32_t companionEntry; // common-object entry, -1 none; see AttachCompanionObject
    uint8_t companionSet;
    int32_t patternBase;
    int32_t patternIndex;
    int32_t patternTimer; // negative: stopped
    int32_t patternPeriod;
    const char* scriptCallback;
    int32_t hitCount;
    int32_t frameCounter;
    int32_t motionId; // -1 none; kMotionLayered while a motion list plays on layers
    uint8_t motionLayers;
    float motionSpeedFactor;
    float motionSpeed;
    int32_t lifeState;
    GcCollObject* groundObject;
    ActorContact groundContact;
    ActorContact wallContact;
    const char* wallMaterial;
    Vec3 contactNormal;
    ActorKnockback knockback; // its lastHitId is the actor's
    GcTween tween3;
    Vec3 groundNormal;
    int32_t groundType;
    int32_t auxState;
    int16_t iconCount;
    GcCollCapsule bodyCapsule;
    int32_t groupId;
    int32_t subGroupId;
    int32_t pendingMotionFrames;
    float pendingMotionTime;
    int32_t alertLevel; // 0 to 100
    float lockOnRange;
    float lockOnHeightAbove;
    float lockOnHeightBelow;
    float modelYOffset;
    uint8_t drawEnabled;
    GcTween alphaTween;
    uint32_t flags;
    uint32_t flags2;
    RslTable* resourceList;
    RslTable* resourceTable;
    Model* model;
    Model* subModel;
    Model* weaponModel1;
    Model* weaponModel2;
    int16_t motionCount;
    uint8_t finished; // dead or done: skipped by the passes; lets Unload release the models
    // The motion sound-effect name table's entry for the actor's resource name; null without a table.
    const MotionSoundEntry* motionSoundTable;
    char name[12];
    // One entry per "MOTION" item, allocated with new[]; a grunt's table is shared and not the actor's.
    Motion** motions;
    SwordLaserEffect* bladeTrails[2];
    SwordTrailEffect* bladeTracks[2];
    HeatEffect* heatEffects[2];
    Task* attachedTasks[10];
    Task* ownedTasks[10];
    Task* navelEffect;
    Task* modelEffect;
    BattleIcon* battleIcon;
    DizzyStarEffect* dizzyStars;
    ActorBloodNode bloodNodes[6];
    TaskHandle taskHandle1;
    TaskHandle taskHandle2;
    Task* ownedTask;
    // The tint a blade hit laid over the model; one at a time.
    Task* damageTint = nullptr;
    uint8_t bladeTip2Valid;
    Vec3 bladeTip2;
    uint8_t bladeTip1Valid;
    Vec3 bladeTip1;
    uint8_t iconShown;
    int32_t iconTimer;
    DampedFloatPair damper;
    float damperOutput;
    Model* damperModel;
    FootShadowStore footShadows;
    int32_t loadState; // 0 not loaded, kLoaded loaded
    ActorPadMover* reaction;
    Vec3 bladeTip[3]; // tip, previous tip, blade base
    int32_t repeatGuardTimer; // frames the player does not repeat repeatGuardAction on this actor; -1 clear
    int32_t repeatGuardAction; // the player's motion that set repeatGuardTimer
    uint8_t debugSelected = 0; // 1 while the developer tools' actor selection is on this actor

private:
    void StepKnockback();
    // UpdateCollisionAndTransform's parts: the player's collision (true when it has run), the ground
    // type, the model's place and turn, the blade tips and the blood nodes.
    void CollidePlayer(ManagedPlayer& player);
    void ReadGroundType();
    void PlaceModel();
    void FindBladeTips();
    void StepBloodNodes();
    // CollideWithGeometry's sub-step: gathers the triangles near the capsule at from, then slides along
    // walls moved into (or, from clear of them, stops at the body's radius from a wall the step would enter)
    // and settles on the floor (the second playable character by its own floor and ceiling rules).
    void SweepSubStep(const Vec3& from, const Vec3& step, float radius, float ownRadius, bool secondCharacter);
    // A slide along a wall moved into that runs into no other wall touched; else the capsule stays, or steps
    // off the walls where it stands in one.
    void SlideAlongWalls(const Vec3& from, const Vec3& step, bool still, int32_t normalCount,
                         int32_t candidateCount, int32_t touchedCount, bool secondCharacter);
    void SettleOnFloor(const Vec3& from, float radius, int32_t floorCount);
    void SettleSecondCharacter(float radius, int32_t floorCount);
    // The second playable character losing its footing in CollideWithGeometry.
    void StartFallIfUnsupported();
    // The root motion of the second model (when it plays), else of the main model, by who holds whom.
    void ApplyRootMotion(Model* second);
};
