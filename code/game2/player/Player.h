#pragma once
// The one player character of a stage: an Actor with the player's whole state (motion sets, equipment,
// batteries, item locker, lock-on, bonus modes and the persistent record), driven by the actor manager as
// its ManagedPlayer. The other two playable characters are subclasses. Main thread only.
//
// What later work builds (the think state machine, the motion-set and equipment loading, the blade, combat
// and bike) stands behind PlayerParts; until its owner installs its own, those parts do nothing and report
// the equipment ready.
#include <cstddef>
#include <cstdint>

#include "game2/actor/Actor.h"
#include "game2/actor/PlayerAttackContact.h"
#include "game2/menu/CatSaveRecord.h"
#include "game2/player/PlayerRecord.h"
#include "game2/system/actors/CameraDriveLinks.h"
#include "game2/system/actors/ManagedActor.h"
#include "libsrc2/ravav/render/GcTexture.h"

class AfterImageEffect;
class ScreenCaptureFade;
struct AttackData;
class BladeAuraEffect;
class BladeWaveEffect;
class BreathEffect;
class FollowingEffect;
class ScreenTintEffect;
class GcTexture;
class BoltEffect;
class ClashGlowEffect;
class ConcentrationLinesEffect;
class GcFile;
class SlashSmokeEffect;
class SwordTrailEffect;

// The loading state of one equipment slot that the persistent slot record has no room for: the model and
// texture being replaced, the texture in use and the length of the file last read.
struct PlayerPartLoad {
    Model* oldModel = nullptr;
    GcTexture* texture = nullptr;
    GcTexture* oldTexture = nullptr;
    uint32_t readLength = 0;
};

// The right blade's "LASERT" point as the post-move update last saw it, for the code outside the player.
extern Vec3 g_playerBladeTip;

// The embedded lock-on target point placed when the player locks onto a place rather than an actor.
// The player's embedded actor: a point with nothing to load, draw, time or hit. It starts at z 100;
// its steps keep it neither solid nor touching walls, and its collision step brings its capsule and its
// previous position to where it stands.
class LockOnPoint final : public Actor {
public:
    LockOnPoint();
    bool LoadResources() override;
    bool Unload() override { return true; }
    bool PreUpdate() override { return true; }
    bool Think() override;
    bool UpdateTimers() override { return true; }
    bool UpdateCollisionAndTransform() override;
    bool UpdateLate() override { return true; }
    bool Draw() override { return true; }
    int32_t GetMotionClass(int32_t) override { return -1; }
    bool UpdateAction() override { return false; }
    bool CanBeHit(int32_t attackId, int32_t sameHitCheck, bool downedHit) override;
};

class Player : public Actor, public ManagedPlayer, public PlayerCameraSubject, public PlayerAttackContact {
public:
    static constexpr int32_t kTigerMotions = 8;
    static constexpr int32_t kTigerFeet = 4;
    static constexpr int32_t kSetMotionCapacity = 160;
    static constexpr uint32_t kSetMotionFileSize = 1514496;
    static constexpr int32_t kCommonMotions = 126;
    static constexpr int32_t kLockerSize = 200;
    static constexpr int32_t kMagazineCount = PlayerRecord::kMagazineCount;
    static constexpr int32_t kMoneyMax = 99999999;

    Player();
    ~Player() override;

    // --- life cycle ---
    // Resumable: false until the character's resource list is read and its model and common motions built.
    bool LoadResources() override;
    bool Unload() override;
    // Nothing while a bike exists (the stage restarts around the rider).
    void OnStageStart() override;
    // Tears the per-stage state down before a stage is left: sounds, effects, lock-on, bonus mode, the
    // collision entries and the bound or held partners.
    void ResetForStageChange() override;
    // When a place is stored (a sub-mission's end): clears the mark, puts the player on the ground there
    // with the stored rotation and answers true; false with nothing stored.
    bool RestoreStoredPlace();
    // Foot shadows on and the player's own effects made (each only when it is missing).
    void OnSpawn() override;
    // Placed 8 above at; the model's bone effects start over, a fresh placement (cameraFlag) snaps the player
    // camera, and the body takes the ground's shade.
    void SetPositionOnGround(const Vec3& at, uint8_t cameraFlag) override;
    // Writes the persistent record into target (the player's own when null); answers the player's own.
    PlayerRecord* StorePersistent(bool reset, PlayerRecord* target);
    void RestorePersistent(const PlayerRecord& record);
    // money += amount, kept within 0 and kMoneyMax.
    void AddMoney(int32_t amount) override;

    // --- motion resources and playback (PlayerMotionPlay.cpp, PlayerSetMotions.cpp) ---
    // Slot 60. Blend 100.0 means "the hero's immediate switch" (1.0); other blends of the hero come from
    // the default table unless keepBlend. Set motions are refused until the set is loaded; the stance steps
    // (set motions 130, 133, 136, 139) outside a bonus mode only take the motion number and answer false.
    bool PlayMotion(int32_t motion, bool loop, int32_t startFrame, bool keepBlend, float blend) override;
    bool PlayMotionRange(int32_t firstMotion, int32_t count, bool loop, bool keepLayers) override; // 62
    // The hero's default blend of a motion number (0 to 636); 1.0 outside the table.
    static float DefaultBlend(int32_t motion);
    // One frame of every player loader (set motions, the motion set's sound group, the equipment parts);
    // true while anything still loads.
    bool UpdateResourceLoading();
    // Every set motion released, the set's table forgotten, the count 0.
    void ReleaseSetMotions();
    // The set-motion list of the current character and set ("CHR/KEL001<set>.rsl" and the two others).
    void GetSetMotionListName(char* buffer, size_t size) const;
    // Copies name (cut to 15 characters) as the external motion's name, then PlayEventMotion.
    bool PlayMotionByName(Motion* motion, const char* name, bool loop, int32_t startFrame, float blend);
    // Clears the per-motion one-shot markers of the combat code; every motion start does.
    void ClearOneShotMarks();

    // --- equipment, item locker and weapon rack (PlayerEquipment.cpp, PlayerEquipLoad.cpp) ---
    // The slot of an item by its letter index (0 to 7); -1 for any other index, so no code reaches a slot
    // outside 0 to 8.
    static int32_t GetEquipSlotOfItem(int32_t code);
    // The item into its slot; false for -1, a code without a slot, a blade while the sound group loads,
    // the item already worn, or a slot still loading. keepOld: the old item is not put in the locker;
    // keepInLocker: the new one stays in it.
    bool SetEquipItem(int32_t code, bool keepOld, bool keepInLocker);
    // True when added or already there; false when the locker is full (the item is dropped).
    bool AddItemToLocker(int32_t code);
    bool HasLockerItem(int32_t code) const;
    // The index of the first entry holding code; -1 when none.
    int32_t FindLockerItem(int32_t code) const;
    // The first entry holding code becomes -1; false when none does.
    bool RemoveLockerItem(int32_t code);
    // The shop's mark of a piece it has shown: bit (code & 1023) - 4; codes whose bit would be negative
    // have none (never seen, never marked).
    bool IsShopItemSeen(uint32_t code) const;
    void MarkShopItemSeen(uint32_t code);
    void UpdateWeaponRackNodes();
    void SetRackNodeShown(int32_t blade, const char* node);
    // Slots 0-7 idle, the set motions and the sound group loaded.
    bool IsEquipmentReady() override;
    bool IsEquipmentLoaded() { return IsEquipmentReady(); }
    // One of the models of slots 0 to 7.
    bool IsPartModel(const Model* candidate) const;
    // Asks slot code / 100 (1 to 6, higher codes slot 6) to load code, keeping flag as its pose reset;
    // false for slot 0, code -1, a slot still loading or one already holding code.
    bool QueueEquipmentLoad(int32_t code, uint8_t flag);
    // The flag kept, and the weapon's visibility given again as it stands.
    void SetWeaponConcealFlag(uint8_t value);
    bool IsReadyForCharacter();
    bool SetSpecialJacket(bool on);
    bool NeedsModelReload(int32_t slot);
    void SetUpLastBattleEquipment();
    // The file names of a slot's part: its texture, its model (the cut-scene form under "DEMO/").
    void GetPartTextureName(int32_t slot, char* buffer, size_t size) const;
    void GetPartModelName(int32_t slot, bool forCutScene, char* buffer, size_t size) const;
    // Hangs a slot's blade model (slot 0 right, 8 left) on "WPN_R"/"WPN_L" while the blade is drawn (taking
    // what hangs on "HOLD"/"HOLD_L" off), else takes it off the hand.
    void AttachEquipmentToHand(int32_t slot);
    void GetBladeModelName(int32_t slot, char* buffer, size_t size) const;
    // The bytes of a slot's model (kind 0) or texture (kind 1) buffers; 0 for none.
    static uint32_t PartBufferSize(int32_t slot, int32_t kind);
    // The blade's trail, track and heat effects of both hands killed.
    void KillBladeEffects();
    // The loaded blade's sound group given back (only once its load finished, state 2); the next blade
    // loads its own.
    void ReleaseBladeSoundGroup();

    // --- event motions and script operations (PlayerEventMotions.cpp) ---
    // Plays motion as the external motion 126 on slot 0; false for null.
    bool PlayEventMotion(Motion* motion, bool loop, int32_t startFrame, bool flag, float blend);
    // Ends a forced motion: back to the stance idle from states 3, 4, 7, 9, 12 (unless stanceLock), else
    // to state 0.
    void ClearEventMotion(bool fromCurrentState);
    // Ends the hold a death or an event put on the player: hits land again, a forced motion ends, its blood
    // marks go and it moves again.
    void EndEventHold();
    void EnterBattleStance(bool waitForRelease);
    void StartSheatheSequence();
    void EndWeaponShows();
    void SetElectroShockWalk(bool on);
    void SetHugWalk(bool on);
    // One hug step (0 stand, 1 walk, 2 put down) on the player and the hugged character.
    void PlayEventMotionPair(float blend, int32_t step);
    // A motion of the stage's resource list by table and entry into *slot (null when missing).
    void LoadEventMotion(Motion** slot, const char* table, int32_t entry);
    void SetForcedMove(bool on, bool playIdle);
    // Detaches what hangs on the body's node, then hangs model there when given; false without the node.
    bool AttachModelToNode(Model* attached, const char* nodeName);
    // On a bike stage (41, 46, 72) with the player loaded and equipped: the stage's bike, at the town's
    // remembered place on 72 (nothing when the stage's data holds no bike).
    void MakeStageBike();
    // The town remembers where the bike was left; the player is back on foot and the bike is gone.
    void DropStageBike();
    // The bike operations answer false (or -1) while the player has no bike or is off the bike stages.
    // The bike is put at at (every position record, both yaw fields) standing still: no throttle, drift
    // or steering; the second form keeps its yaw.
    bool SetBikePosition(const Vec3& at, float yaw);
    bool SetBikePositionFrom(const Vec3& at);
    // The scripts' placement: a yaw of exactly 100.0 keeps the bike's own.
    bool PlaceBike(const Vec3& at, float yaw);
    // The bike's rotation and drawn rotation, its yaw correction cleared; false as the others.
    bool SetBikeRotation(float pitch, float yaw, float roll);
    // A sub-mission's jump off the end of the ride (z -3750.1 or less, on the bike stages): the start (start
    // true) answers 1 once the bike flies (its air motion or an accepted take-off at power 5.0), showing the
    // jump through the handlebar camera; 0 while the bike is down (states 17 and 18); -1 otherwise. The end
    // answers 1 once the bike no longer flies, ending that camera and holding the world, else -1. Both
    // leave how far past the edge the player is (|z| - 3750) in the scripts' result value 4.
    int32_t BikeJumpForSubMission(bool start);
    void RefillBatteries();
    void ResetHomeTown();
    // Closes (on) or re-opens the heads-up display element the shock walk hides.
    void ShowHudElement(int32_t element, bool shown);

    // --- blade batteries and the blade hum (PlayerBattery.cpp); type -1 is the equipped blade ---
    void ResetBatteries();
    int32_t GetBatteryCharge(int32_t type = -1) const;
    int32_t GetBatteryMax(int32_t type = -1) const;
    // charge / capacity; 0 for a record without capacity.
    float GetBatteryRatio(int32_t type = -1) const;
    void SetBatteryCharge(int32_t value, int32_t type = -1);
    void SetBatteryMax(int32_t value, int32_t type = -1);
    void SetBatteryRate(float value, int32_t type = -1);
    void SetBatteryFlag(int32_t type, uint8_t value);
    // Lowers the equipped blade's charge by an attack's cost (scaled by character, difficulty and motion
    // set, never less than 1); nothing while draining is off, in a bonus mode or for the third character.
    void DrainBattery(int32_t amount);
    void DrainBatteryFraction(float factor);
    // Raises the equipped blade's charge (clamped); an empty blade of the motion set's own type that gets
    // charge plays its power-on sound.
    void AddBatteryCharge(int32_t amount);
    // The slow recharge of one owned type: an empty battery gets 1, then 1 every eighth frame.
    void RegenerateBattery(int32_t type);
    // Whether the beam counts as lit: mode 0 by the weapon's visibility, 1 by the drawn blade, 2 by the lit
    // blade; modes 0 and 1 also while the scripts force the weapon effect on a visible player.
    bool IsBladeActive(int32_t mode) const;
    // The charge step factor: 1.0 plus the attack bonus for the hero, 1.0 for the others.
    float GetChargeRate() const;
    // Commits the heads-up gauge as the charge (never lowering it) and plays the charge's closing motion.
    void EndBatteryCharge();
    // Starts the motion set's hum at the player while the drawn blade has charge, or moves it along.
    void UpdateBladeHum();
    // StopBladeHum (below, with the actor manager's questions) stops a playing hum; mute keeps the hum
    // from starting until StopBladeHum(0).
    bool IsStageRunning() const { return controlBytes[5] != 0; }
    // The post-move update's steps (PlayerAfterMove.cpp). A bolt from the chest in a random direction.
    void SpawnElectricBolt();
    // The blur record; with steps other than 1 its size ramps down from steps to size over time.
    void SetBlurRecord(float strength, float size, int32_t time, int32_t steps);
    // The actor manager's sequence record in state 2 goes back to the player camera (state 3).
    void EndSequenceState();
    // Lights the fire on the body unless one burns already; the player burns once its ramp is full.
    void SetOnFire(float value);
    // The dust colour of the ground the player stands on (its material's F kind, groundType): four bytes.
    void GetGroundDustColor(uint8_t out[4]) const;
    // Ends the first running bonus mode (quick combo, instant finish, wave, tiger, shock wave) and zeroes
    // the bonus timer; safe when none runs.
    void EndDarkSideMode();
    // The burning fire is asked to end itself and forgotten, its ramp and clock back at 0.
    void ReleaseAttachedObject();

    // --- screen-capture fades (PlayerCaptureFade.cpp) ---
    // Covers a cut with the last frame for duration game-time units, the world frozen and the pad ignored
    // until it has faded out. Refused while a fade runs or when no capture can be made (nothing changes).
    bool StartCaptureFade(int32_t duration);
    // Once per frame from the post-move update: under cover the bike's camera show or respawn (outside a
    // bonus mode) or the camera reset (in one) happens, then the fade out; control returns at its end.
    void UpdateCaptureFade();

    // --- the weapon shows and the blade model (PlayerWeaponShows.cpp) ---
    // One frame of a show motion (weaponSequenceStep); true while it runs.
    bool StepWeaponSequence(int32_t motion, int32_t cameraFlag, bool waitForRelease);
    // The script's release of a show paused for it; false unless it waits.
    bool ReleaseWeaponSequence();
    // One frame of the ignite or sheathe show; false when the show has finished.
    bool UpdateIgniteSequence();
    bool UpdateSheatheSequence();
    // The successor of an ignite motion (A -> A+1 -> A+2); 0 for any other motion.
    static int32_t IgniteSuccessor(int32_t motion);
    // Poses the blade model on the set's motion of a generic index at frame (nothing before the
    // equipment has loaded).
    void PlayWeaponMotion(float frame, int32_t index);
    // The type-2 blade follows the gauge in the drawn states.
    void UpdateWeaponPose();
    // Drawn and lit, or put away, without a show, a motion or a state change.
    void DrawBladeSilent();
    void SheatheBladeSilent();
    // Counter charge, auras and the second hum ended with the weapon.
    void StopWeaponEffects();
    // Main state 12 begins with the put-away motion of the motion set.
    void StartDrawStance();
    // The switch to blade 1 from the switch pose: the weapon out of sight until the new blade has loaded.
    void StartDrawStanceAlt();
    void EnsureBasicBlades();
    void EquipBladeType(int32_t type);

    // --- the blade's effect objects (PlayerBladeEffects.cpp); slot 0 is the right blade, 8 the left, whose
    // effects sit at index 1 ---
    // The beam (bound between "LASERT" and "LASERB") and the textured sword trail of a slot's blade, each only
    // when missing.
    void CreateBladeEffects(int32_t slot);
    // The second playable character has no auras: its own blade effect starts instead.
    void CreateBladeAura(int32_t slot);
    void KillBladeAura(int32_t index);
    // Both auras shown in their charged look and active; with rekindle, one that follows its weapon is lit
    // again from that weapon's "LASERT".
    void ChargeBladeAuras(bool rekindle);
    // Both auras started again, shown, inactive and without the charged look.
    void RestartBladeAuras();
    // Both auras concealed, inactive and without the charged look.
    void DimBladeAuras();
    // The second playable character's blade effect: the blade model's "flash_ef" node and its subtree shown
    // or concealed; the node, null when the blade has none.
    ModelNode* SetBladeFlashVisible(bool visible);
    // One frame of a hand's trail (hand 3 the right blade, 2 the left): started or faded by on (only while
    // the blade is lit), then fed the blade's two ends, stretched in low slashes.
    void UpdateBladeTrail(bool on, int32_t fadeFrames, int32_t hand);
    // The beam colour of the motion set, red in the top byte.
    uint32_t GetBladeColor() const;
    // Both beams, with alpha 64.
    void SetLaserColor(int32_t red, int32_t green, int32_t blue);
    void SetLaserLength(float scale);
    void SetLaserPulse(bool on);
    // The beam's length this frame: longer with a counter charge ready and in slashes.
    void UpdateLaserLength();
    // The glow ramp of a weapon model's "glowB" to "glowE" nodes, by the current attack's hit window.
    void UpdateBladeGlowNodes(Model* weaponModel);
    // The motion and matrices of both blade models, the right one's glow nodes between.
    void UpdateWeaponModels();
    float GetCounterChargeRatio() const { return float(counterCharge) / 6000.0f; }
    bool IsCounterChargeFull() const { return counterCharge == 6000; }

    // --- vacuum waves (PlayerVacuumWaves.cpp) ---
    static constexpr int32_t kWaveEntries = 18;
    // A wave along the player's yaw into the first free entry; nothing when all are taken or the blade is
    // empty.
    void ThrowVacuumWave();
    // The throws of motions 112 and 113 (once each per motion), the waves' hits on grunts, and the entries
    // of ended waves freed.
    void UpdateVacuumWaves();
    // The first free entry; -1 when all are taken.
    int32_t FindFreeWaveEntry() const;
    // The wave bonus runs and one of its entries is free: a slash throws a wave instead.
    bool IsWaveBonusReady() const;
    void ReleaseVacuumWaves();

    // --- the ground's automatic draw and sheathe (PlayerGroundWeaponZone.cpp) ---
    void UpdateGroundWeaponZone();
    // On quiet ground: the slot reel's first pending bonus among kinds 0, 1, 3 and 4 is taken (its flag
    // cleared) and the reel's pending byte cleared, so no mode starts while the blade is away.
    void TakeSlotReelBonus();
    // On quiet ground: the burning fire and the finishing blow's effect end.
    void EndBladeBoundEffects();

    // --- blade switching (PlayerBladeSwitch.cpp) ---
    // The type is the motion set's, or the locker holds its blade (any type but 1 to 3 looks for 0).
    bool IsBladeSelectable(int32_t type) const;
    // The selector while its modifier is held: a step back or forward to the next selectable type.
    void OpenBladeSelect();
    // The selector's two buttons (the blade menu's and its modifier) are held: the selector is open.
    static bool IsBladeSelectHeld();
    // One frame of main state 12 by its motion; false once the draw motion has ended.
    bool UpdateBladeSwitch();

    // --- visibility, blade tips and other slot overrides (PlayerSlots.cpp) ---
    // Slot 71: the beam lit only while drawn, not forced off and the equipped blade's battery has charge.
    bool SetBladeLit(bool on);
    void SetBladeEffectsVisible(bool visible) override { SetBladeLit(visible); }
    void SetWeaponVisible(bool visible) override;                 // 70
    void SetVisible(bool visible) override;                       // 69
    bool UpdateBladeGlow() override { UpdateBladeTips(); return true; } // 21
    void UpdateBladeTips();
    // 86: while it attacks (slash, finishing blow, special attack) the player is pushed out of the enemies
    // and immovable actors it overlaps; the push-apart with the others is theirs. Always false.
    bool TouchPlayer(Actor* self) override;
    void OnStageEvent() override;                                 // 65
    bool IsPlayerCharacter() override { return true; }            // 34
    int32_t GetBladeRecordIndex(int32_t itemCode) const;
    void CountComboHit();
    void SetClashMotions(int32_t input, int32_t base);

    // --- motion numbers ---
    // 4 for the second playable character, 5 for the third, else the equipped blade type 1 to 3 (0 otherwise).
    int32_t GetMotionSet() const;
    // A set-0 number (127 to 247) as the motion of the current character and set.
    virtual int32_t GetSetMotionNumber(int32_t setMotion) const; // 133
    Motion* GetSetMotion(int32_t motion) override;
    // The number of the first motion of a motion set (0 to 5): entry i of the set's list is that + i.
    static int32_t SetMotionBase(int32_t set);
    Motion** GetSetMotionSlot(int32_t index);

    // --- motion classes (the current motion for -1) ---
    bool IsSlashAttackMotion(int32_t motion = -1) const;
    bool IsGuarding() override;
    virtual bool IsGuardMotion(bool excludeStance) const; // 134
    bool IsBusyMotion() override;
    bool CanAct() override;
    bool IsRecoveryMotion() override;
    bool IsSpecialMotion() override;
    virtual bool IsChargeHoldMotion(bool withHigh) const; // 136
    bool IsHighChargeHoldMotion() const;
    virtual bool IsDodgeMotion() const; // 137
    bool IsHitReactionMotion(int32_t motion = -1) const;
    bool IsKnockdownMotion(int32_t motion = -1) const;
    bool IsDownedMotion(int32_t motion = -1) const;
    bool IsGuardCounterMotion(bool withShove, int32_t motion = -1) const;
    bool IsChargeSlashMotion(int32_t motion = -1) const;
    bool IsSpecialSlashMotion(int32_t motion = -1) const;
    bool IsComboEnderMotion(int32_t motion = -1) const;
    bool IsGrabFollowMotion(int32_t motion = -1) const;
    bool IsStaggerMotion(int32_t motion = -1) const;
    bool IsSet3LinkMotion(int32_t motion = -1) const;
    bool IsRearAttackMotion(int32_t motion = -1) const;
    bool IsTurnMotion(int32_t motion = -1) const;
    bool IsAtRest() const;
    bool IsStrongComboStep() const;
    virtual int32_t GetDodgeMotion(int32_t direction) const; // 131

    // --- attack data (PlayerAttackData.cpp); frames are compared with motion slot 0's frame ---
    // Slot 58: the attack-data row of a motion. While carrying, every motion reads the carrying row; the grabs
    // (set motions 225 and 227) read their motion set's row; motion 116 the second character's own row. A
    // motion without a row reads motion 229's, or -1 when strict is false.
    int32_t GetAttackDataIndex(int32_t motion, bool strict = true) const;
    // The row GetAttackDataIndex picks (strictly).
    const AttackData& GetAttackData(int32_t motion) const;
    // A slash whose chain window has passed (or, without one, whose active part has ended): enemies may
    // counter now.
    bool IsAttackHitWindow() const;
    // A busy motion's swing has reached its active part: the player stops turning toward its target.
    bool HasHitWindowStarted() const;
    // Slot 135: throws always; otherwise a busy motion between its damage start and its active end.
    virtual bool IsInCancelWindow();
    // The frame a combo step starts at: one before its damage start in the quick-combo mode, else 0.
    int32_t GetComboStepStartFrame(int32_t motion) const;
    // Slot 110: the row's spare value while busy, else -1.
    float GetHitWindow() override;
    // The guard lock after a stagger: by the current row's damage start while busy, else 10000.
    void SetGuardLockTimer();

    // --- combo tables and attack classes (PlayerCombo.cpp) ---
    // 0 high, 1 low, 2 not a slash; motion -1 is the current one.
    int32_t GetAttackHeight(int32_t motion = -1) const;
    // The steps of row comboRow in the table the gauge selects (the long one from 0.7).
    int32_t GetComboLength() const;
    // The second character in one of its special motions (749 to 772).
    bool IsSecondCharacterSpecial() const;
    bool IsGuardRangeA() const;
    bool IsGuardRangeB() const;
    bool IsGuardPairMotion() const;
    static float GetDefaultReach() { return 20.0f; }
    // A finishing blow whose prompt was answered, or a charge slash at full counter charge.
    bool IsFinishStyleMotion() const;
    // How much faster a grab plays: by gauge and motion set, only outside slow motion and throws.
    float GetGrabSpeedFactor() const;

    // --- blade hit effects (PlayerHitEffects.cpp) ---
    // The world position of the model's "HITPOS" node; false (out untouched) without one.
    static bool GetHitPos(Model* model, Vec3* out);
    // Where the blade meets target: the right blade's "HITPOS" node (exactly, or halfway to target), else
    // halfway between the player and target, 15 up.
    void GetHitPoint(Vec3* out, const Vec3& target, bool exact);
    // What a connecting slash leaves on enemy: the cut mark, rumble, hit light, sounds, tint and flash.
    void CutEnemyOnHit(Actor* enemy);
    // CutEnemyOnHit for bosses only; true.
    bool CutBossOnHit(Actor* enemy);
    // An attacker's blade swept triangle (three points) across the manager's player, whoever calls: cut
    // marks on the clothing (the other characters' body), the body's darkening and a light of colour. The
    // twin clears the cut mark's flag. Both true.
    bool ReceiveBladeCut(const Vec3 triangle[3], uint32_t colour);
    bool ReceiveBladeCutNoFlag(const Vec3 triangle[3], uint32_t colour);
    // The feedback of a contact that target reports back (PlayerAttackContact's kinds); true.
    bool OnAttackContact(int32_t kind, Actor* target, bool withSound) override;
    // A cut mark alone of kind (0 to 2, small to large); orange: the second character's colour and recentring.
    void SpawnCutMark(Actor* enemy, const Vec3 triangle[3], bool orange, int32_t kind);
    void SpawnHitSparkAbove();
    void FlashAtPoint(const Vec3& at);
    // A blow effect three units ahead of actor, along its yaw.
    static void SpawnBlowInFront(const Actor& actor);

    // --- lock-on and target searches (PlayerLockOn.cpp) ---
    // The per-frame lock-on step of the states that allow locking.
    void UpdateLockOn();
    // Marks every lockable candidate; with pick also chooses lockTarget (ties keep the current target).
    void SearchLockOnTarget(bool pick);
    void AcquireLockTarget();
    // Yaw toward a real lock target, wrapped; the aim dummy is not faced.
    void FaceLockTarget();
    void DropLockTarget();
    // With control: the aim dummy 197 ahead of the player at its height.
    void PlaceAimDummy();
    bool IsLockedOnDummy() const { return lockTarget == &lockOnPoint; }
    bool IsAttackableGrunt(Actor* actor) const;
    // The nearest living grunt or boss in front within 80, not behind a wall, turned to; null (yaw kept)
    // when none or while something is locked.
    Actor* TurnToNearestEnemyInFront();
    Actor* FindNearestEnemy(float maxDistance) const;
    Actor* TurnToNearestEnemy(float maxDistance, Actor* actor);
    // The distance to the nearest grunt or boss standing or hurt; the largest float when none.
    float NearestEnemyDistance() const;
    bool IsHeldGrunt() const { return grabbedActor != nullptr && IsGruntKind(grabbedActor->kind); }
    bool IsNotClimbing() const { return motionId < 28 || motionId > 31; }
    // The lock-on button with the pad driving the player.
    bool IsLockButtonHeld() const;
    bool IsLockSwitchPressed() const;

    // --- state predicates ---
    bool IsSpecialAttackMotion() const override;
    // The motion number alone (not the carrying walk) is a special attack.
    bool IsSpecialAttackNumber(int32_t motion) const;
    bool IsGrabMotion() const override;
    bool IsThrowMotion() const override;
    bool IsBoundMotion() const override;
    // The player's own answer to the bound query is its bound motion.
    bool IsBoundToPlayer() override { return IsBoundMotion(); }
    bool IsFinishAttackMotion() const override;
    bool IsChargeMotion(int32_t motion) const;
    bool IsEvadeMotion() const;
    bool IsClashWinMotion() const;
    bool IsMotionSetCurrent() const;
    bool IsWorldFrozen() const override;
    bool EffectsExempt() const override { return effectExempt == 1; }
    bool IsRidingBike() const;
    // The bike's ride state; -1 without a bike.
    int32_t BikeState() const;
    // Main state 5 (the state the game time scale also reads), else riding the bike.
    bool IsStateFiveOrRiding() const { return mainState == 5 || IsRidingBike(); }
    bool IsLockedOnEnemy() const;
    bool IsBonusModeActive() const { return bonusModeTimer > 0; }
    // The bike's boost gauge (0 to 1) as the heads-up display shows it; 0 without a bike.
    float GetBikeBoostGauge() const;
    // The current finishing blow may hit.
    bool IsFinisherArmed() const { return finisherArmed != 0; }
    void TickBonusTimer();

    // --- slot-reel bonus modes (PlayerBonusModes.cpp) ---
    // Per frame from Think: a pending reel bonus (kinds 0, 1, 3, 4 in that order) starts its mode while the
    // blade is drawn, no mode runs and no throw, bound, finishing or clash-win motion plays.
    void StartSlotReelBonus();
    // Tint, timer, gauge, battery and the start sound of any mode; a burning fire is put out.
    void StartBonusCommon();
    void StartInstantFinishMode();
    void StartWaveMode();
    // Reel kind 2, from the drawn stance when the gauge is full.
    void StartQuickComboMode();
    void StartShockWaveMode();
    void EndInstantFinishMode();
    void EndWaveMode();
    void EndQuickComboMode();
    void EndShockWaveMode();
    // bonusModeTimer while that mode runs, else 0.
    int32_t GetInstantFinishTimer() const { return instantFinishMode != 0 ? bonusModeTimer : 0; }
    int32_t GetQuickComboTimer() const { return quickComboMode != 0 ? bonusModeTimer : 0; }
    int32_t GetWaveTimer() const { return waveMode != 0 ? bonusModeTimer : 0; }
    int32_t GetTigerTimer() const { return tigerMode != 0 ? bonusModeTimer : 0; }
    int32_t GetShockWaveTimer() const { return shockWaveMode != 0 ? bonusModeTimer : 0; }
    int32_t GetBonusTimer() const { return bonusModeTimer; }
    // The stage music ducks under the mode's own; nothing while bonus music plays already.
    void PlayBonusMusic(int32_t sound);
    // The stage music's handle as the player keeps handles; -1 while no music lives.
    static int32_t LiveStageMusic();
    // The bonus music fades out and the stage music comes back to the volume it had.
    void StopBonusMusic();

    // --- the tiger form (PlayerTiger.cpp) ---
    bool IsTigerOut() const { return tigerMode != 0 && bonusModeTimer > 0; }
    // The entrance: the body's call (motion 120), then the tiger runs in and takes the player's place.
    void StartTigerForm();
    void EndTigerForm();
    // Main state 8, every frame: the tiger's own small state machine by its motion.
    void UpdateTigerForm();
    // Nothing without the tiger or that motion.
    void PlayTigerMotion(int32_t index, bool loop);
    bool IsTigerAttacking() const;
    // A step of LoadResources: the tiger from the resource table's "TIGER" table when it has more than eight
    // entries (motions 0 to 7, the model ninth), with the shadows of its four feet.
    void LoadTiger();
    // The tiger model and its eight motions go through the deferred release; no tiger motion plays after.
    void ReleaseTigerModel();

    // --- Actor slots the player gives ---
    bool UpdateTimers() override;
    bool UpdateCollisionAndTransform() override;
    // In the player camera (and beside some bosses' close approach) the body fades out while the eye comes
    // within reach of the player, and back in once it leaves.
    bool UpdateCameraFade() override;
    // The foot shadows, the body (unless the tiger has taken its place), the blade effects by their switch,
    // the carried character and the tiger.
    bool Draw() override;
    // The tiger's four feet while it is out, else the actor's ankles.
    bool DrawFootShadows() override;
    bool DrawOverlay() override { return true; }
    void AddGauge(float delta) override;
    Model* GetModel() override;
    const char* GetMotionName() override { return motionNamePtr; }
    // Player slots whose bodies belong to the combat, blade and movement work; until then they answer as
    // noted and change nothing.
    // 132: not in a bonus mode nor a charge motion, and the equipped blade's battery below its capacity.
    virtual bool CanChargeBattery() const;
    // 138: once a frame after the move is resolved, every per-frame consequence of the current motion
    // (PlayerAfterMove.cpp). The other playable characters run it as their base step.
    virtual void UpdateAfterMove();
    // 139: drawn, lit and in the battle stance at once (keepState: only the blade model's pose).
    virtual void DrawWeaponNow(int32_t keepState);
    // 140: put away in free walk at once, the weapon effects stopped (keepState: the effects and pose only).
    virtual void SheatheWeaponNow(int32_t keepState);
    virtual float GetDefaultTurnRate() const { return 0.3f; } // 141
    virtual bool StepAirCombo() { return false; }             // 142
    virtual bool IsAirMotion() const { return false; }        // 143
    virtual bool IsAirAttackMotion() const { return false; }  // 144
    virtual void CheckLanding() {}                            // 145
    virtual void ChooseDodge() {}                             // 146
    virtual bool StepDodge() { return false; }                // 147
    // 148: comboRow for the motion set, the low-attack choice and the quick-combo mode.
    virtual void SelectComboRow();
    // Cell index of a combo row of the short (149) or long (150) table; 999 past the row's end.
    virtual int32_t GetShortComboMotion(int32_t row, int32_t index) const;
    virtual int32_t GetComboMotion(int32_t row, int32_t index) const;

    // --- combat action control (PlayerCombatActions.cpp, PlayerComboChain.cpp, PlayerActionEnd.cpp) ---
    // Slot 59: one frame of the battle stance's controller. Starts attacks, charges, specials, dodges and
    // grabs, buffers inputs that arrive during an attack and releases them in the attack's windows, and
    // returns to the stance when an action ends. The hit step's result when it ran, else false.
    bool UpdateCombatActions();
    // Combo step 0 of the melee row attackLow, from the table the gauge selects.
    void StartCombo();
    // The combo table's motion at (comboRow, chainStep): the long table from gauge 0.7 up.
    int32_t GetNextComboMotion() const;
    // Whether an input that arrives now may be buffered for the next step (the chain windows).
    bool CanChainAttack();
    // Back to the stance (playStance) with every per-attack field cleared.
    void EndAction(bool quickBlend, bool playStance);
    // Clears what one swing remembers, so the next swing may hit every actor once again.
    void ResetSwing();
    void ResetCombo();
    void StartSpecialSlash();
    // Pulls an enemy in front of (or behind) the player for the counter step.
    void PullEnemyForCounter(Actor& enemy);
    void StartChargeHold();
    int32_t GetChargeSlashMotion() const;
    int32_t GetHighChargeSlashMotion() const;
    void EndCounterCharge();
    int32_t GetCounterStepMotion() const;
    // The combo table the gauge selects has no step after the current one.
    bool IsLastComboStep() const;
    // The same, only while the attack height is low (attackLow 1) or high (0).
    bool IsLastLowComboStep() const { return attackLow == 1 && IsLastComboStep(); }
    bool IsLastHighComboStep() const { return attackLow == 0 && IsLastComboStep(); }
    bool IsFinalComboStepReady() const;
    // A slash that follows an earlier step of its combo.
    bool IsChainedSlash() const { return IsSlashAttackMotion() && chainStep > 0; }
    // The slash pressed (not tapped) this frame; sets attackLow and the combo row on the way.
    bool IsSlashInputAlt();
    // The charge input is still held (either slash entry).
    bool IsChargeHeldInput() const;

    // Moves the player horizontally out of every solid prop (kind 1000 or immovable) it overlaps.
    void PushOutOfProps();

    // --- damage taken and guards (PlayerDamage.cpp, PlayerGuard.cpp) ---
    // 33: every attack on the player. reactionMotion and guardType are the attacker's frame-info channels 6
    // and 7 at the hit frame; direction is the hit's direction (attacker to player) when no attacker is
    // given. True when the hit landed as a hit or broke the guard; false when it was ignored or guarded.
    bool ReceiveDamage(float damage, int32_t reactionMotion, int32_t guardType, int32_t attackerMotion, float knock,
                       uint32_t kindBits, const Vec3& direction, bool charged, Actor* attacker) override;
    // 101: the invulnerable frames of dodges, special moves and reactions.
    bool CanBeHit(int32_t attackerMotion, int32_t sameHitCheck, bool downedHit) override;
    // In control, with charge (unless ignoreBattery), unhurt and in no motion that forbids a guard.
    bool CanGuard(bool ignoreBattery);
    // The guard button held while a guard is possible and no bonus mode runs.
    bool IsGuardHeld(bool ignoreBattery);
    // The guard began within the difficulty's window (3000, 2700, 2400).
    bool IsPerfectGuard() const;
    // Difficulty 0, not busy and the stick still.
    bool IsAutoGuard();
    // The guard recoil for an attack's guard type, by the attacker's stance (its frame-info channel 1).
    int32_t GetGuardMotion(int32_t guardType, Actor* attacker);
    // One frame of the hit state's guard and heavy reactions; true when it took the frame.
    bool UpdateReactionMotions();
    // hitReactionTimer and guardCountdown: min(60, 10 x damage + 10) frames.
    void SetHitReactionTimer(float damage);
    // time (a motion time) lies within the guard recoil; never after a perfect guard.
    bool IsInHitReaction(int32_t time) const;
    // The draw model's bone effects push the body away from attacker.
    void RequestFlinch(Actor* attacker, int32_t variant);
    // The angle from the player's facing to the attacker (the reverse of the hit direction h) lies within
    // width / 2 of quadrant q (0 ahead, 1 at yaw + pi/2, 2 behind, 3 at yaw + 3pi/2).
    bool IsHitFrom(const Vec3& h, int32_t quadrant, float width) const;

    // --- death and life (PlayerDeath.cpp) ---
    // Life has run out: sounds, modes, motion, control, display, bike, markers, the count and the stage
    // script's "PcDieCallBack". knockedDown: the player lies on the ground.
    void OnDeath(bool knockedDown);
    // The game flow's entry into play (a new game, a continue, a retry): no longer dead, the death's hold
    // ended (hits land again, its blood marks go) and back in the free state.
    void ResetForEntry();
    void ResetLife();
    float GetDamageTakenPercent() const;
    void EnterKnockdown(int32_t count, bool flag);

    // --- the main state machine (PlayerThink.cpp) ---
    // One frame: the timers, the weapon shows, a forced motion, the alternate modes, then by mainState, the
    // menu entry and the stance idle, and the common tail. Runs for the live player in the actor pass.
    bool Think() override;
    // States 0, 1, 2 and 5 release the lock-on first; alsoRemember sets the previous and saved states too.
    void SetMainState(int32_t state, bool alsoRemember);
    // The left stick leaves its dead zone while the pad drives the player and nothing blocks it; restarts
    // the idle count when it does.
    bool IsStickMoved();
    void ContinueTurn();
    void LeaveHeldState();
    void UpdateAlternateControl();
    void EndAttackMotion(bool toStance);
    void UpdateKnockdown();
    void UpdateStunSequence();
    void UpdateHeadLook();
    void UpdateBladeSparks();

    // --- movement, stance motions and dodges (PlayerMovement.cpp) ---
    // Moves the player by the stick (or forced); true when it moved.
    bool UpdateLocomotion(bool force);
    float GetStickYaw() const;
    // The yaw the stick points to, read with up along the horizontal part of reference.
    static float StickYawAgainst(Vec3 reference);
    static Vec3 Between(const Vec3& from, const Vec3& to) { return {to.x - from.x, to.y - from.y, to.z - from.z}; }
    void PlayStrafeMotion(float x, float z);
    // direction 0 to 3, or 4 for the dodge input's; false when no dodge starts.
    bool StartDodge(int32_t direction);
    void UpdateStanceLayers(bool force);
    void PlayStanceIdle(bool guard, float blend);
    void UpdateTurnReset();
    void ResetTurn();

    // --- state handlers, alternate stance, grabs and side steps (PlayerStates.cpp) ---
    bool UpdateFreeWalk();
    bool UpdateWalkState();
    bool UpdateRecoverState();
    // True when the show has finished.
    bool UpdateBladeCheck();
    void SetAltStance(bool on);
    bool TryGrabEnemy();
    bool TrySideStep();
    void SideStep(int32_t kind);
    // The watched guide motion is still current.
    bool UpdateGuideMotion();
    // The frame count of motion when it is current and nothing is watched yet (it then is); else 0.
    float WatchGuideMotion(int32_t motion, int32_t guide);
    void CloseKeyGuide();
    // --- the hit step (PlayerAttackHits.cpp) ---
    // One frame of the current attack's hits on the actors it reaches: a blade clash before its damage
    // frame, a bounce when the blade is empty, the grab of the enemy a grab swing reaches, or damage by the
    // attack's row with the throws and finishing blows a hit makes possible. True when the frame hit,
    // grabbed, threw or began a finishing blow.
    bool UpdateAttackHits();
    // The nearest grunt or boss closer than range (at most 80) that still stands, at a height difference
    // under 20 (while locked on: the lock target or a lockable actor); the player turns to it. Null when none.
    Actor* FaceNearestEnemy(float range);
    // The nearest grunt within 80 at a height difference under 20 that is not pinned and has no wall
    // between it and the player; null when none.
    Actor* FindNearestFreeGrunt();
    // Every pinned actor let go: pushable again at its normal motion speed.
    void ReleasePinnedActors();
    // The player turns to actor and stands 15 short of it, moved there over duration (1/6000 s) or placed
    // at once (0); the camera starts behind it again and the lock-on ends.
    void WarpToActor(Actor* actor, int32_t duration);
    // The player's yaw (and its orientation) toward the point.
    void FacePoint(const Vec3& point);
    // What the difficulty multiplies a hit's damage by (a localised game hits a little softer); 1.0 for any
    // other difficulty.
    static float DifficultyDamageFactor(int32_t difficulty, bool localised);
    // The throw of the grabbed actor begins: the player's throw motion and camera, the actor carried to the
    // end of its own throw motion around the player and turned for the throw, and the grapple around it.
    void StartThrow(Actor& actor, int32_t enemyMotion, int32_t playerMotion);

    // --- the blade clash (PlayerClash.cpp) ---
    // The blades of the player and enemy lock: the enemy is bound, the clash motions' three layers start
    // and the camera turns to the side.
    void StartClash(Actor* enemy);
    // One step of the balance: presses push it toward the player, time and the enemy's push back; the three
    // layers (win, even, lose) follow it. motion: the clash motions to play first (9999: none). Answers the
    // player's model.
    Model* UpdateClash(int32_t motion, int32_t base);
    // The clash's frame while the player is bound; when one side's layer is full, the winner strikes and
    // the loser staggers.
    void UpdateClashResult();
    // The enemy that starts a clash sets its length (1/6000 s) and the presses it takes, by the difficulty.
    void SetClashDifficulty(int32_t duration, int32_t presses);

    // --- finishing blows and the kill bonus (PlayerFinisher.cpp) ---
    // The actor manager's finisher timer runs: a finishing-blow or throw prompt waits for the stick.
    static bool IsFinisherTimerRunning();
    // A beaten enemy held for its finishing blow: it slows to a crawl and shows the direction to swing, the
    // prompt's timers and sound start and the blow's motion plays; it becomes finisherTarget unless it is
    // dying or dead already.
    void StartFinisher(Actor& enemy);
    // finisherMotion plays from its start (from frame 5 with a lift in an air motion) as a new swing.
    void PlayFinisherMotion();
    // The prompt was answered: the icons go back to idle, the combo's queue clears, the prompt's timers and
    // sound end, the target moves at normal speed again and the blow may hit.
    void OnFinisherInput();
    // The finishing-blow type (0-3, 6 only for motion set 3) a random percent r gives: set 3 maps r mod 6
    // to 0, 2, 1, 3, 6, 6; every other set r mod 4 to 0, 2, 1, 3.
    static int32_t FinisherTypeForDraw(int32_t set, int32_t r);
    // A random finishing-blow type; type 0 while the player is in an air motion.
    int32_t PickFinisherType();
    // The finishing-blow motion of the current motion set and finisherType; 0 when the set has none of that
    // type (set 4 in an air motion always 760).
    int32_t GetFinisherMotion();
    // A boss that a finishing blow left at exactly 0 life keeps a tenth of its maximum.
    void RestoreFinishedBossLife();
    // The kill bonus after count actors were finished: with more than one grunt still around the kills add up,
    // and once they pass a random threshold of the difficulty and gauge a bonus kind is drawn and the slot
    // reel started with it. Without a bonus the reel only counts. True when a bonus started.
    bool RollKillBonus(int32_t count);

    // --- grabs and throws (PlayerThrows.cpp) ---
    // Starts the grab of enemy: false while grabs are blocked, when another actor is locked on, for a boss
    // whose throw has not been learned (or that has none) and for a grunt lying on the ground. The second
    // playable character takes hold at once; the others play their grab swing (low or high by attackLow)
    // and enemy becomes throwTarget once it starts.
    bool TryGrab(Actor* enemy);
    // Turns to enemy and picks the throw that fits where the player stands, the enemy's size and room and
    // the learned moves: answers the enemy's motion and writes the player's throw motion (-1 when a boss's
    // own reaction needs none); -1 when no throw applies.
    int32_t ChooseThrow(Actor* enemy, int32_t* playerMotion);
    // Whether the line from the player to the point forward units along its facing (negative: behind) and
    // side units across is clear of stage walls.
    bool HasRoom(float side, float forward);
    // The hero's close-range move on the nearest grunt within reach in front: a throw when the player stands
    // square in front of or behind it as its stance allows, else a shove. False when none applies.
    bool TryCloseGrab();
    // Ends the hold of a throw: the prompt, the player's immovability, the icons and the held and grabbed
    // actors.
    void ReleaseThrowHold();
    // One frame of the throw's stick prompt: each stick answered once by its direction; then the second part
    // of a two-part throw.
    void UpdateThrowPrompt();
    // Throws 96 and 97 catch their enemy a second time at their frames 2800 and 4000: a second grapple.
    void StepTwoPartThrow();

    // The grapple around the held enemy (PlayerGrapple.cpp), begun and ended by the attack code.
    void BeginGrapple();
    void EndGrapple();
    void SetGrapplePrompt();
    // In motion 103: a wall just ahead pushes the player and other back together.
    void PushOutOfWalls(Actor* other);
    // control := not on; the heads-up display and the bike follow the hold.
    void SetEventHold(bool on);
    // In the electro-shock walk: the music's pitch ramps to 1.25 over a second.
    void StartShockWalkRamp();
    void TickShortTimer() { shortTimer = shortTimer > 0 ? shortTimer - 1 : 0; }
    void ArmShortTimer() { shortTimer = 6; }
    // Bits 0, 1 and 3 of the heads-up display's status word that are set.
    int32_t CountStatusBits() const;
    // The stick, turned into the camera's frame, points away from the lock target (135 to 225 degrees).
    bool IsStickAwayFromTarget() const;
    // The hold limit of the side step and the guard press by difficulty: 3000, 2700, 2400; 0 for others.
    static int32_t DifficultyHoldLimit(int32_t difficulty);

    // --- input: whether the pad drives the player (and no loading screen holds it), then the pad ---
    bool InControl() const;
    // The pad drives the player, whatever the loading screen shows.
    bool PadDrives() const;
    bool IsCameraStickFree() const;
    bool IsBikeAccelPressed() const;
    // On foot beside the stage's bike: the bike button (its accelerate button) pressed while the bike may
    // be mounted (Bike::CanMount).
    bool IsBikeMountRequested() const;
    bool IsBikeAccelInput() const;
    bool IsBikeBrakeInput() const;
    bool IsBikeReversePressed() const;
    bool IsBikeReverseInput() const;
    // Never: the bike is not left from its riding state by the pad.
    bool IsBikeDismountInput() const;
    bool IsBikeSideInputA() const;
    bool IsBikeSideInputB() const;
    bool IsBikeBoostInput() const;
    // The left stick's x (0 in the dead zone) into out when given; false when the pad does not drive.
    bool GetStickX(float* out) const;
    bool IsAnyButtonPressed() const;
    bool IsBikeJumpInput() const;
    float GetMoveX() const;
    float GetMoveY() const;
    float GetCameraX() const;
    float GetCameraY() const;
    bool IsDirInput8() const;
    bool IsDirInput9() const;
    bool IsDrawInput() const;
    // These three set attackLow (and the melee input comboRow) on the way.
    bool IsChargeStartInput();
    bool IsSlashInput();
    bool IsMeleeInput();
    bool IsSpecialSlashInput() const;
    bool IsQuickDrawInput() const;
    bool IsEntry28Input() const;
    bool HasOtherBlade() const;
    bool IsEntry18Input() const;
    // The battery-charge input: entry 18 while charging is allowed.
    bool IsSpecialInput() const;
    // The guard input: entry 33 held while the lock-on is possible.
    bool IsLockOnInput();
    // The lock-on may run: not switched off while the player has no control, not disabled, and no guard
    // counter under way (the cases in which UpdateLockOn does nothing or lets go).
    bool CanLockOn();
    bool IsLockHeldInput() const;
    bool IsLockReleasedInput() const;
    bool IsEntry16Input() const;
    bool IsEntry19Pressed() const;
    bool IsEntry22Input() const;
    bool IsSheathedLockInput() const;
    // Dodge inputs 0 to 3: entries 15, 14, 12 and 13 pressed while the direction lock is clear.
    bool IsDodgeInput0() const { return DodgeInput(0); }
    bool IsDodgeInput1() const { return DodgeInput(1); }
    bool IsDodgeInput2() const { return DodgeInput(2); }
    bool IsDodgeInput3() const { return DodgeInput(3); }
    // Dodge input which (0 to 3; false for any other).
    bool DodgeInput(int32_t which) const;
    // The talk button (entry 27); out of control only while a talk partner waits on stage 20.
    bool IsTalkInput() const;
    // Entry 35 pressed while the pad drives the player, outside the dying state.
    bool IsExtraInput() const;
    bool IsGaugeReady() const;
    // The right stick right (A) or left (B), up (A) or down (B), each swapped by its inverse setting.
    bool IsCameraXInputA() const { return CameraStickInput(true, true); }
    bool IsCameraXInputB() const { return CameraStickInput(true, false); }
    bool IsCameraYInputA() const { return CameraStickInput(false, true); }
    bool IsCameraYInputB() const { return CameraStickInput(false, false); }
    bool CameraStickInput(bool xAxis, bool positive) const;
    // 3 for a direction pressed, 6 for a reversal of the last one; without a press 1 while the pad input
    // counts more than two presses, else 0.
    int32_t GetDirectionInput(bool keepOld);

    // --- ManagedActor the actor base leaves open ---
    void SetGroupFields(int32_t group) override { groupId = subGroupId = group; }

    // --- ManagedPlayer ---
    float Yaw() const override { return rotation.y; }
    uint8_t PauseByte() const override { return 0; }
    int32_t HitStopDelay() const override { return hitStopDelay; }
    void SetHitStopDelay(int32_t value) override { hitStopDelay = value; }
    int32_t HitStopCounter() const override { return hitStopCounter; }
    void SetHitStopCounter(int32_t value) override { hitStopCounter = value; }
    int32_t ShakeTimer() const override { return shakeTimer; }
    void SetShakeTimer(int32_t value) override { shakeTimer = value; }
    int32_t Mode() const override { return mainState; }
    bool RidesBike() const override { return IsRidingBike(); }
    uint8_t DisplayEnable() const override { return displayEnable; }
    void SetDisplayEnable(uint8_t value) override { displayEnable = value; }
    uint8_t BattleByte() const override { return 0; }
    void SetInterfaceHold(uint8_t value) override { sideBattleMode = value; }
    uint8_t SlowByte() const override { return 0; }
    void SetUnloading(uint8_t) override {}
    void SetUnloadMode(int32_t) override {}
    void ResetStance(int32_t) override {}
    bool StepEquipmentLoad() override { return UpdateResourceLoading(); }
    void SaveState(uint8_t* snapshot) override;
    void TakeOverState(const uint8_t* snapshot) override;
    int32_t LevelValue(int32_t) const override { return 0; }
    void ResetKillFields() override {}
    // The time scale the slow motions write: the manager slows the game with it.
    float MotionSpeed() const override { return motionSpeedFactor; }
    uint8_t FinisherByte() const override { return 0; }
    uint8_t SecondFinisherByte() const override { return 0; }
    float ModelMotionFrame() const override;
    float MotionTimingValue() const override { return 0.0f; }
    void StopBladeHum(uint8_t mute) override;
    bool BodyMatrix(Mtx34* matrix) override;
    Vec3 FollowDirection() override;
    void DrawBikeShadow() override;
    void ClearBannerMark() override { bannerMark = 0; }

    // --- ActorPlayerLink ---
    bool HoldsOtherActors() const override { return worldHold != 0; }
    bool InHeldState() const override { return mainState == 6; }
    bool RestrictsToPartActors() const override { return false; }
    // An actor drawn with one of the part models.
    bool IsPartModel(const Actor* actor) const override { return actor != nullptr && IsPartModel(actor->model); }
    const Actor* LockOnTarget() const override { return lockTarget; }
    bool IsHeldActor(const Actor* actor) const override { return actor != nullptr && actor == grabbedActor; }
    // Every lock marker and locked mark gone, lockPoint zeroed and lockTarget cleared (kept once by
    // keepLockOnRelease).
    void ReleaseLockOn() override;
    void ClearTargetSlot() override { lockTarget = nullptr; }
    bool DrawSwitch() const override { return true; }
    int32_t DrawSkipCounter() const override { return drawSkipCounter; }
    void SetDrawSkipCounter(int32_t value) override { drawSkipCounter = value; }
    Model* BikeModelToDraw() override;
    void MarkBikeDrawn() override;
    Model* BladeModel() override { return equipSlots[0].model; }
    Actor* AsActor() override { return this; }
    bool IsEmbeddedPartner(const Actor* actor) const override { return actor == &lockOnPoint; }
    Model* SecondModelInUse() override { return IsTigerOut() ? tigerModel : nullptr; }
    bool IsHoldingActor() const override { return holdingEnemy != 0; }
    void PlaceHeldActor(Actor*) override {}
    void AddHoldMotion(const Vec3&) override {}
    bool TakesFlatRootMotion() const override { return false; }
    bool GrabsCloseTarget(float) const override { return false; }
    void StepBikeDismount() override {}
    // Pushed out of the props it stands in; the second model's root motion is the tiger's (not built).
    void PrepareCollision() override { PushOutOfProps(); }
    // With a bike: its timers run and it takes its place; a rider sits on it (true), a player beside it
    // sweeps on foot (false).
    bool StepBikeCollision() override;
    // The slow motion of grabs, throws and finishing blows on the player and its held enemy
    // (PlayerTimeScale.cpp); runs every frame before the post-move update.
    void UpdateTimeScale() override;
    float GetSteeringRate() const override;
    int32_t GroundTypeOverride() const override;
    float FloorHeightOverride() const override { return floorHeightOverride; }
    void SetBloodScale(float scale) override { bloodScale = scale; }
    // Only the second playable character steps off ledges into a fall (SecondPlayer).
    void BeginFall() override {}
    void ResetDeathCounter() override { deathCount = 0; }
    bool PauseTimerRunning() const override { return false; }
    bool MotionSetsLoaded() const override { return setMotionState == 4; }
    float GrabSpeedFactor() const override { return GetGrabSpeedFactor(); }
    bool CameraMotionLock() const override { return false; }
    int32_t SpecialModeValue() const override { return 0; }
    // A partner's paired motion: the player's own motion of that number, forced, at once.
    void PlayEventMotion(Actor*, int32_t motion) override { PlayMotion(motion, false, 0, true, 1.0f); }
    uint8_t CueFlag() const override { return 0; }
    int32_t CueCountdown() const override { return cueCountdown; }
    void SetCueCountdown(int32_t value) override { cueCountdown = value; }

    // --- PlayerCameraSubject: the camera-motion gate holds the drive; the bike's bytes wait for the bike ---
    uint8_t CameraLock() const override { return controlBytes[3]; }
    uint8_t BikeViewLock() const override { return 0; }
    uint8_t BikeSummon() const override { return 0; }
    int32_t RidingKind() const override { return bikeCameraView; }
    bool FixedHeight(float*) const override { return false; }
    int32_t MotionNumber(int32_t index) const override { return GetSetMotionNumber(index); }
    bool HeadPosition(Vec3* at) const override;
    void PlayEventMotionOf(Motion* motion, float blend, float speed) override;
    CameraBike* Bike() override;

    // --- fields ---
    int32_t motionTailStep;
    GcFile* setMotionRequest;
    int32_t setMotionState; // 4 ready, 5 not started
    uint8_t* setMotionFile;
    Motion** setMotions;
    int16_t setMotionCount;
    PlayerEquipSlot equipSlots[9];
    PlayerBattery batteries[4];
    int32_t locker[kLockerSize];
    uint8_t shopSeenItems[128] = {};
    float stats[3];
    int32_t batteryTickTimer;
    int32_t chargeTimer;
    int32_t counterCharge;
    int32_t money;
    int32_t moneyMax;
    uint8_t holdingEnemy;
    // While 1, the player's model asks its bone effects for a chain reset each frame.
    uint8_t bodyReset = 0;
    uint8_t comboStep;
    int32_t comboRow;
    int32_t lastComboRow;
    int32_t attackLow;
    int32_t weaponSequenceStep;
    int32_t finisherType;
    int32_t finisherDirection;
    Vec3 homeTownPosition;
    float homeTownYaw;
    uint8_t throwVariant;
    uint8_t igniteSequenceActive;
    uint8_t sheatheSequenceActive;
    uint8_t bladeDrawn;
    uint8_t bladeLit;
    uint8_t hugWalk;
    int32_t hugStep; // 2: the carry is busy
    uint8_t learnedThrows[17];
    uint8_t comboStepBest;
    uint8_t keepStance;
    int32_t idleTimer;
    uint8_t persistentRestored;
    int32_t weaponMotionIndex;
    int32_t bladeSoundState;
    float attackBonus;
    int32_t attackCounter;
    uint8_t finishFlag;
    uint8_t grabFlag;
    uint8_t bonusFlag;
    uint8_t bannerMark; // the heads-up bonus banner clears it when it ends
    uint8_t quietMark = 0;     // while set, the motion sounds of models start at half their volume
    uint8_t cameraCutMark = 0; // while set and no scene runs, camera motions make no cuts
    uint32_t highScore;
    PlayerRecord persistent;
    int32_t bonusModeTimer;
    uint8_t tigerMode;
    int32_t tigerMotion;
    Model* tigerModel;
    Motion* tigerMotions[kTigerMotions];
    // The shadows under the tiger's feet "toeL", "toeR", "bToeL", "bToeR"; null without a tiger.
    FootShadowRecord* tigerFeet;
    // The tiger has taken the player's place (its entrance is over).
    uint8_t tigerActive;
    // The character the player carries in the hug walk, drawn with it.
    Model* huggedModel;
    AfterImageEffect* afterImage;
    BoltEffect* sparkBolts;
    SwordTrailEffect* spawnTrail;
    Task* metalSpark;
    // Held by handle: a smoke ends on its own one update after its first particle goes free (at once
    // while nothing was emitted into it), so the player may outlive what it made.
    TaskHandle smokes[2];
    // The puffs off each blade's tip while it cuts: the right blade's, then the left's.
    SlashSmokeEffect* slashSmokes[2] = {};
    // The concentration lines the bike switches on while it boosts.
    ConcentrationLinesEffect* concentrationLines = nullptr;
    // The glow where the blades lock in a clash, from the clash's start to its end; null outside one.
    ClashGlowEffect* clashGlow = nullptr;
    // The bike of a bike stage, owned; null elsewhere.
    class Bike* bike = nullptr;
    // The riding camera's view (0 to 2), read by the bike and the actor manager's bike view.
    int32_t bikeCameraView = 0;
    // Set when the bike fell into a hole; the respawn clears it.
    uint8_t bikeFall = 0;
    // Set while the player has lost its bike: it may not call or mount it.
    uint8_t bikeLost = 0;
    int32_t mainState;
    int32_t previousMainState;
    int32_t savedMainState;
    uint8_t worldHold;
    uint8_t eventHold;
    // See EffectsExempt.
    uint8_t effectExempt = 0;
    // While set during field play the heads-up life gauge stays down (a side mission's countdown sets it).
    uint8_t gaugeLock = 0;
    // The interface-hold value (battle-mode flag): set while the player is free to fight (a timed side
    // mission's clock runs), cleared while an interface holds the player (SetInterfaceHold).
    uint8_t sideBattleMode = 0;
    // Lets a side mission's clock run on while the player holds the world still.
    uint8_t missionRunsThroughHolds = 0;
    // Set each tick by the event-area circle the player stands in, ready to act.
    uint8_t inEventArea = 0;
    // Set by the scripts: the player's down attack is not offered.
    uint8_t downAttackDisabled = 0;
    // Set by the scripts: the depth of the player's shadow.
    uint8_t shadowDepth = 0;
    // Where a sub-mission's end left the player, for the next stage to put it back.
    Vec3 storedPosition{};
    Vec3 storedRotation{};
    uint8_t placeStored = 0;
    // Set while a boss throws the player out through a window, until the throw's scene has ended.
    uint8_t windowThrow = 0;
    uint8_t bossProximity = 0; // set while the player stands close before a boss its cables guard
    uint8_t controlOn;
    uint8_t controlLocked;
    uint8_t controlBytes[9]; // [1] invulnerable, [2] freeze request, [4] show while locked, [5] stage running
    // 1: while locked on, the left stick turns the player camera. Nothing of the player's own sets it; it
    // is the gate the camera reads.
    uint8_t lockOnSteer = 0;
    // Time left (1/6000 s) before the guard may be raised again.
    int32_t guardLockTimer = 0;
    int32_t hitFreeze;
    int32_t hitFreezeBlock;
    Actor* lockTarget;
    Actor* boundPartner;
    Actor* grabbedActor;
    Actor* throwTarget;
    Actor* faceTarget;
    Actor* counterTarget;
    Actor* attackTarget;
    LockOnPoint lockOnPoint;
    // --- lock-on ---
    Vec3 lockPoint = {};             // faced while locked; zero when released
    uint8_t faceFinishTarget = 0;
    uint8_t keepLockOnRelease = 0;   // one-shot: the next release keeps lockTarget
    uint8_t autoLock = 0;            // lock without the button
    uint8_t lockIgnoresWalls = 0;
    // The height a boss's moving floor holds the player at (0 none).
    float floorHeightOverride = 0.0f;
    uint8_t lockDisabled = 0;
    uint8_t lockOnSwitchedOff = 0;   // out of control no lock is kept
    uint8_t lockRefresh = 0;         // markers refreshed while locked
    uint8_t noAttack = 0;            // no grunt counts as attackable
    int32_t drawStep;
    int32_t menuOpenDelay;
    const char* motionNamePtr;
    const char* motionNamePrev = "";
    char externalMotionName[16];
    // The character resource list while it loads and after.
    GcFile* resourceFile;
    uint8_t* resourceBuffer;
    uint32_t resourceSize;
    int32_t finisherMotion; // -1 none pending
    // The finishing blow's slow-down was answered with the stick (its flash and charge given): the blow
    // lands as a finish, with the longer reach and the full blow on the grunts around. The prompt's answer
    // before it only arms the blow (finisherArmed).
    uint8_t finisherAnswered = 0;
    int32_t chainStep;
    int32_t specialTimer;
    uint8_t holdFlag;
    // The gym lesson holds the player's four gym actions while it waits for the reel.
    uint8_t gymHolds[4] = {};
    // Set while a message window holds the player; a system message keeps the value it found and puts it
    // back when it closes.
    uint8_t messageLock = 0;
    // The music number a script leaves for the loading that follows.
    int32_t loadingMusic = 0;
    uint8_t blockFlag;
    uint8_t directionLock;
    uint8_t battleRide;
    int32_t lastDirection;
    int32_t hitStopDelay;
    int32_t hitStopCounter;
    int32_t shakeTimer;
    uint8_t displayEnable;
    int32_t drawSkipCounter;
    int32_t cueCountdown;
    float steeringRate;
    uint8_t surfaceOverrides[2]; // the ground counts as type 8 (first) or 10 (second)
    float bloodScale;
    // --- the main state machine's own state; times in 1/6000 s unless said ---
    Vec3 positionAtThink = {};
    uint8_t frameGate = 0;          // set by a handler that consumed the frame's menu entry
    int32_t perfectGuardDelay = 0;
    int32_t perfectGuardWindow = 0;
    int32_t attackCountdowns[2] = {};
    int32_t guardCountdown = 0;     // the guard reaction's countdown
    uint8_t guardHitFlag = 0;
    int32_t holdTimerA = 0;         // pad hold times, capped at 6000
    int32_t holdTimerB = 0;
    int32_t holdTimerNone = 0;
    int32_t frameTicker = 0;        // in frames
    uint8_t frameTickerDone = 0;
    int32_t flashTimer = 0;
    uint8_t survivalFlag = 0;
    int32_t survivalCounter = 0;
    int32_t guardPressTime = 0;
    uint8_t guardBlock = 0;
    float stunBuildUp = 0.0f;
    uint8_t missionEventRunning = 0;
    uint8_t chargeCount = 0;        // charge loops of the battery charge
    uint8_t chargeBlock = 0;
    int32_t battleIdleDelay = 0;
    uint8_t throwModeOnly = 0;
    uint8_t blockSwitchCheck = 0;
    uint8_t bladeEmptyRequest = 0;
    int32_t lastBladeType = 0;
    uint8_t shockWalk = 0;
    uint8_t altStance = 0;
    uint8_t quickRun = 0;
    uint8_t sprint = 0;
    uint8_t closeDodge = 0;         // a dodge may start even beside an attacking target
    uint8_t lockKeep = 0;
    uint8_t counterQueued = 0;
    uint8_t guardHeld = 0;
    uint8_t grabBlock = 0;
    uint8_t slowMotionByte = 0;
    int32_t struggleCount = 0;
    int32_t struggleTimer = 0;
    uint8_t quickDeath = 0;
    uint8_t risingFlag = 0;
    int32_t stunTimer = 0;
    int32_t revivalCount = 0;
    uint8_t controlByte4Copy = 0;
    uint8_t turnRequest = 0;        // the actor manager asks for a turn toward the stick
    uint8_t reloadRestart = 0;
    uint8_t buttonGuideFlag = 0;
    uint8_t intro = 0;
    uint8_t stanceWalkFlag = 0;
    uint8_t stanceForceWalk = 0;
    uint8_t comboResetPending = 0;
    uint8_t softBlendNext = 0;
    // The stance idle's three-layer weights follow this value (-1 to 1); others set its target.
    GcTween stanceFollower{0.0f, GcTween::kSineEaseOut};
    // The music's pitch in the electro-shock walk, applied to pitchedSound while it moves.
    GcTween pitchTween{1.0f, GcTween::kLinear};
    int32_t pitchedSound = -1;
    // The turn toward the stick (ContinueTurn): the stick it started from, the angle and time left.
    float turnStickX = 0.0f;
    float turnStickZ = 0.0f;
    float turnAngle = 0.0f;
    int32_t turnTime = 0;
    float turnYaw = 0.0f;
    uint8_t turnSkip = 0;
    int32_t bladeCheckStep = 0;
    uint8_t useWeaponEffect = 0;
    // --- what the scripts switch on the player (the restrictions its control code honours, the prompts'
    // states the scripts poll) ---
    uint8_t puppetMode = 0;
    uint8_t slashModeOnly = 0;
    uint8_t catchDisabled = 0;
    uint8_t chargedPunchDisabled = 0;
    uint8_t chargedSlashDisabled = 0;
    uint8_t bladeLockDisabled = 0;
    uint8_t perfectDodgeDisabled = 0;
    uint8_t dashAttackDisabled = 0;
    uint8_t perfectGuardDisabled = 0;
    uint8_t chargeForbidden = 0;
    uint8_t batteryAlwaysEmpty = 0;
    uint8_t finisherPrepare = 0;
    uint8_t throwPrepare = 0;
    int32_t throwInputResult = 0;
    uint8_t ridingFlag = 0;
    uint8_t cannotCallBike = 0;
    uint8_t placedByScript = 0;
    // A placement a script asked for: the flag, the position and the rotation.
    uint8_t placementRequested = 0;
    Vec3 requestedPosition = {};
    Vec3 requestedRotation = {};
    int32_t altStanceLoopSound = -1;
    int32_t guideMotion = -1;
    int32_t guideShown = -1;
    uint8_t sideStepDone = 0;
    // The side step's turn around the target (+ left, - right), read by the move that carries it out.
    float circleFactor = 0.0f;
    uint8_t grabbedWasImmovable = 0;
    uint8_t grappleActive = 0;
    int32_t grappleStep = 0;
    int32_t grappleSound = -1;
    int32_t grappleKind = 0;        // 0 to 11: the throw's stick prompt
    uint8_t grappleCatchFlag = 0;
    uint8_t grappleEmptyBlade = 0;  // the blade was empty when the grapple began: it stays empty after
    int32_t throwPromptTimer = 0;
    uint8_t throwPromptDone[2] = {};
    uint8_t frontThrowNext = 0;     // motion 87 landed: the next throw from the front is the front-step one
    float throwRelativeYaw = 0.0f;  // the thrown actor's yaw against the player's (0 or pi)
    Vec3 throwStartPosition = {};
    Vec3 throwEndOffset = {};       // where the enemy's throw motion ends, in the player's frame
    uint8_t throwBlockFlag = 0;     // while set no grab starts
    // --- the blade clash; times in 1/6000 s ---
    float clashBalance = 0.0f;      // -1 the enemy wins .. 1 the player wins
    int32_t clashDecayTimer = 0;    // when it runs out the balance drops and it restarts at the period
    int32_t clashDecayPeriod = 0;
    uint8_t clashPresses = 0;       // the presses the clash takes
    uint8_t clashPadCount = 0;      // the pad's press count last seen
    GcTween clashFollower{0.0f, GcTween::kLinear}; // the balance as the layers use it
    GcTween clashPush{0.0f, GcTween::kLinear};     // the enemy's push back; the balance drops while it runs
    uint8_t clashPushDone = 0;      // the push-back chance was taken
    uint8_t clashSteps[3] = {};     // the feedback steps 0.4, 0.6 and 0.8 reached
    uint8_t clashForceLoss = 0;     // the next update loses the clash
    int16_t clashNoPress = 0;       // presses do not count while set
    uint8_t clashBlock = 0;         // no clash starts while set
    uint8_t clashLost = 0;
    uint8_t staggerBlock = 0;       // a clash ends without the stagger or strike motion
    float clashWeights[3] = {};     // win, even, lose as last given to the layers
    int32_t clashLoopSound = -1;
    // --- the hit step ---
    uint8_t bounceFlag = 0;         // every swing bounces off, whatever the battery holds
    int32_t hitPauseFrames = 0;     // the player's own pause after a landed hit
    int32_t hitPauseMode = 0;
    static constexpr int32_t kPinnedActors = 8;
    Actor* pinnedActors[kPinnedActors] = {}; // they keep their slowed motion when hit
    uint8_t pinFlags[2] = {};
    // What one swing remembers (the combat controller clears it when a swing starts).
    float hitSpeedFactor = 1.0f;    // above 1 the swing hits harder and finished grunts score more
    uint8_t slashDrained = 0;       // the battery cost of a charge or special slash was taken for this swing
    uint8_t attackLanded = 0;
    uint8_t quickDraw = 0;
    uint8_t quickDrawHit = 0;
    uint8_t counterSlash = 0;       // the charge slash was released as a guard counter
    uint8_t finisherArmed = 0;      // the current finishing-blow motion may hit
    Actor* finisherTarget = nullptr;
    uint8_t bonusKindBlocked[4] = {}; // bonus kinds 0, 1, 3 and 4 are not given while set
    int32_t shortTimer = 0;
    uint8_t state1Lock = 0;
    uint8_t secondLock = 0;
    Actor* lastTarget = nullptr;
    Vec3 bladeSparkTip = {};
    int32_t bladeSparkMotion = -1;  // the motion a spark was struck in
    Actor* headLookTarget = nullptr;

    // --- motion resources ---
    uint8_t motionStarted = 0;   // a busy motion started by PlayMotion
    int32_t swingCount = 0;      // motions started during a mission, read by the scripts
    // Cleared by every motion start; kFinishContactMark is set by a finishing blow's contact.
    static constexpr int32_t kFinishContactMark = 0;
    uint8_t oneShotMarks[4] = {};
    int16_t oneShotWord = 0;
    uint16_t clashMarker = 0;    // the blade-clash marker word, cleared when a set loads
    int32_t bladeSoundGroup = -1;
    uint8_t weaponHiddenOnLoad = 0;
    uint8_t finishEdge = 0;      // 1 on the one frame a finishing blow starts
    uint8_t finishSeen = 0;
    // The blade-tip record used while one of motion set 3's twelve two-blade motions plays.
    Vec3 altBladeTip[3] = {};
    const Vec3* bladeTipSource = bladeTip;
    // The set-motion list's "MOTION" table while the set is loaded.
    RslTable* setMotionTable = nullptr;
    uint32_t setMotionLength = 0; // the bytes of setMotionFile the current list was read into
    // --- equipment ---
    uint8_t specialJacket = 0;
    uint8_t weaponConcealed = 0;
    uint8_t equipmentChanged = 0; // set by the scripts' equip command
    // --- sub-missions, as the scripts keep them ---
    // The slot reel's four ban bytes: Cry, Bel, Bar, 777.
    uint8_t slotReelBans[4] = {};
    // Bits 0-1 are the running sub-mission's active number.
    int16_t activeNumber = 0;
    // A sub-mission's play time: cleared when one starts and by the scenario's play-time reset.
    uint8_t playTimeByte = 0;
    int32_t playTimeWord = 0;
    uint8_t subMissionFlag = 0;
    uint8_t subMissionEnd = 0;
    uint8_t revengeEnd = 0;
    // The extinguisher a sub-mission hands the player; its release marks it for removal.
    Actor* extinguisher = nullptr;
    // --- event motions ---
    uint8_t stanceLock = 0;      // a forced motion that ends keeps the main state
    uint8_t forcedMove = 0;      // read by Think: the player is moved by stage or event code
    Motion* hugMotions[6] = {};  // three of the player, three of the hugged character
    uint8_t igniteWaitsForRelease = 0;
    int32_t igniteReleased = 0;  // 1 released by the script, -1 the show has ended
    uint32_t igniteHoldTimer = 0;
    uint8_t bladeHumMuted = 0;
    // --- blade batteries and hum ---
    uint8_t quickComboMode = 0;  // the bonus mode that runs (the tiger's is tigerMode)
    uint8_t instantFinishMode = 0;
    uint8_t waveMode = 0;
    uint8_t shockWaveMode = 0;
    uint8_t noBatteryDrain = 0;  // set by the scripts: attacks leave the battery as it is
    uint32_t batteryFrame = 0;   // frames of the post-move update, paces the slow recharge
    int32_t bladeHumSound = -1;
    float bladeHumVolume = 0.0f; // the hum's volume as it started
    uint8_t bladeSelectShown = 0; // the selector shows the current choice
    uint8_t drawSoundPlayed = 0;  // the draw motion's sound and weapon display are done
    uint8_t onWallGround = 0;     // this frame's ground carries the "W" attribute
    int32_t savedBgmId = -1;      // the music quiet ground stopped
    float savedBgmVolume = 1.0f;  // the music volume battle ground returns to (0 after a stop)
    int32_t subMissionCamera = 0; // the bike jump's event camera handle, 0 when none
    // --- visibility and blade tips ---
    uint8_t bladeForcedOff = 0;
    uint8_t visibleCopy = 1;
    Vec3 leftBladeTip[3] = {};
    Task* finishEffect = nullptr;
    int32_t clashInput = 0;
    int32_t clashMotionBase = -1;
    // --- the post-move update and the time scale; times in 1/6000 s ---
    uint8_t motion111Sound[2] = {}; // armed, played
    BreathEffect* breathEffect = nullptr; // the shock-wave bonus's wave, kept until the mode ends
    uint8_t trailOn[2] = {};              // right and left trail asked for by the motion's event track
    FollowingEffect* partnerTipEffect = nullptr; // follows the bound partner's blade tip
    GcTween cameraZoom{0.0f, GcTween::kLinear}; // taken off the drawn blade's field of view
    float yawSnapshot = 0.0f;
    float cameraRelativeAngle = 0.0f;
    // The charge-hold and charge-complete sounds (handles, -1 none) and the ramps their pitch follows.
    int32_t chargeSounds[2] = {-1, -1};
    GcTween chargeSoundRamps[2] = {{1.0f, GcTween::kLinear}, {1.0f, GcTween::kLinear}};
    uint8_t chargeCompleted = 0;
    int32_t idleShake = -1; // the camera shake a charge hold started, -1 none
    uint8_t noAutoBatteryGain = 0; // set by the scripts: the lit blade's slow gain stops
    Vec3 laserTip = {};
    Vec3 laserTipPrevious = {};
    // The blur record: its time left, strength, size (following sizeRamp when it has steps) and steps.
    int32_t slowMotionTime = 0;
    float blurStrength = 0.0f;
    float blurSize = 0.0f;
    int32_t blurSteps = 1;
    GcTween blurRamp{0.0f, GcTween::kLinear};
    uint8_t speedBlurRunning = 0;
    GcTween deathBlurRamp{0.0f, GcTween::kLinear}; // the dying blur's strength; it runs while this stands at 1
    uint8_t sparkRequest = 0; // the hit-node spark is asked for
    int32_t throwSlowTimer = 0;
    int32_t throwSlowMotion = -1; // the throw that was slowed, -1 none
    uint8_t grabSlowDone = 0;
    // Burning: the fire effect, its ramp (fireTimer climbs to fireLimit, then the player burns), the game
    // time burnt and the strength it was lit with.
    Task* fireEffect = nullptr;
    int32_t fireTimer = 0;
    int32_t fireLimit = 0;
    int32_t fireClock = 0;
    float fireStrength = 0.0f;
    // A finishing blow's slow-down: armed near its hit, slowed once, done when the slow-down ran out.
    int32_t finisherSlowTimer = 0;
    uint8_t finisherPrimed = 0;
    uint8_t finisherSlowed = 0;
    uint8_t finisherDone = 0;
    // Set when the actor manager's sequence record is handed back to the player.
    uint8_t sequenceFlag = 0;
    PlayerPartLoad partLoads[9] = {};
    // --- slot-reel bonus modes and the tiger form ---
    // The heads-up display may offer the battery charge: a mode start takes the offer away, its end
    // gives it back. One for the whole game.
    static inline uint8_t chargePromptAllowed = 1;
    ScreenTintEffect* bonusTint = nullptr;
    int32_t bonusBgmHandle = -1;
    uint8_t tigerPlaced = 0;  // the entrance has yet to fix where the tiger lands
    uint8_t tigerEntered = 0; // the tiger is out
    uint8_t tigerHitDone = 0; // one hit per tiger attack
    Vec3 tigerHold = {};
    // --- screen-capture fades ---
    int32_t captureFadeState = 2; // 2 idle, 1 while a fade runs
    uint8_t captureFadeStarted = 0;
    uint8_t captureFadeEnding = 0; // the fade has been told to fade out
    ScreenCaptureFade* captureFade = nullptr; // owned
    // --- blade effect objects ---
    BladeAuraEffect* bladeAuras[2] = {};
    uint8_t bladeTrailRunning[2] = {};
    // The trail's image, in the set-motion list it was found in: let go before that list is read again.
    GcTexture trailTexture;
    float glowRatio = 0.0f; // 0 to 1 of the way to the glow's target (0.3 inside, 1.5 outside)
    BladeWaveEffect* effectTasks[kWaveEntries] = {};
    uint8_t vacuumWaveThrown[2] = {}; // motions 112 and 113
    // --- damage taken, guards and death; times in 1/6000 s ---
    // The stun timer and duration of the knock-downs are struggleCount and struggleTimer; the revive count
    // is revivalCount; the attacker that left an opening for a counter is counterTarget.
    uint8_t noHitFlag = 0;           // a second invulnerability, tested once the stage is in play
    uint8_t perfectGuardFlag = 0;
    uint8_t perfectGuardBlocked = 0; // attacks that need a perfect guard cannot be guarded
    uint8_t frontGuardToggle = 0;    // alternates the two front guard recoils
    uint8_t enemyHitFlag = 0;        // an enemy's hit that the guard cannot turn aside; cleared when taken
    uint8_t enemyHitsIgnored = 0;    // enemy projectiles are neither registered nor tested
    uint8_t hitByBullet = 0;         // the hit being applied is an enemy projectile's
    uint8_t slashQueued = 0;
    uint8_t bossKnock = 0;           // a boss knocked the player down
    uint8_t dyingSequence = 0;       // death plays the dying sequence instead of the immediate death
    uint8_t deathMotionEnabled = 1;
    // Set by OnDeath: the game flow, which asks it each play tick, then opens the game-over screen. A new
    // entry into play (new game, continue, retry) and the rematch's revival clear it.
    uint8_t deadFlag = 0;
    int32_t hitStateTimer = 0;       // a hit's state time; a same-hit check waits for it to run out
    // The motion time up to which a guard recoil holds the player; guardCountdown counts the same length
    // down for the recoil's exits.
    int32_t hitReactionTimer = 0;
    float guardYaw = 0.0f;           // the yaw the last guarded blow came from
    float damageTakenTotal = 0.0f;
    int32_t downGauge = 0;
    int32_t downGaugeMax = 0;
    int32_t deathCount = 0;
    int32_t stunSound = -1;          // the electric stun's sound
    int32_t soundHandles[6] = {-1, -1, -1, -1, -1, -1}; // the attack and bonus code's looping sounds
    TaskHandle damageOverlay;        // the body's darkening after a blade cut
    // --- combat action control; times in 1/6000 s ---
    // Inputs that arrive during an attack wait here until the attack's windows release them.
    // slashQueued and perfectGuardFlag sit with the damage fields above.
    uint8_t dodgeQueued = 0;
    uint8_t meleeQueued = 0;
    uint8_t specialSlashQueued = 0;
    int32_t queuedDodgeDirection = 0;
    int32_t queuedEnderMotion = -1;       // the combo ender or grab the queued melee input plays; -1 none
    uint8_t lowEnderFlag = 0;             // the queued ender closes a low combo
    float finisherStickAngle = 0.0f;
    uint8_t bossThrowDamageDone = 0;      // a held boss loses its share of life once per throw
    uint8_t finisherSoundFlag = 0;
    uint8_t finishingFlag = 0;            // a finishing blow has had a target since the player was made
    uint8_t counterOpening = 0;
    int32_t killTotal = 0;
    // Grunts killed in a row and the longest such chain.
    int32_t killChain = 0;
    int32_t killChainBest = 0;
    Actor* finisherFollowTarget = nullptr;

protected:
    // Slots 139 and 140 of the playable characters that carry one weapon (PlayerOneHandedWeapon.cpp): it
    // hangs on "WPN_R" while out and on "HOLD" while put away; there is no left-hand weapon and no weapon
    // motion. hiltNode, when given, is a body node shown while the weapon is out and hidden while it is put
    // away. With keepState only the weapon's hang (and the hilt) follow the current state: a rebuilt weapon
    // model finds its place without the stance changing.
    void DrawOneHandedWeapon(int32_t keepState, const char* hiltNode);
    void SheatheOneHandedWeapon(int32_t keepState, const char* hiltNode);
    // The finishing blow's stick prompt: the stick pushed the way of the finisher type answers it (the
    // second character's air finisher asks it too).
    void RunFinisherPrompt();

private:
    // The sounds and the enemy's voice at each balance threshold reached.
    void GiveClashFeedback(Actor& enemy, float v);
    void ApplyBladeCut(const Vec3 triangle[3], uint32_t colour, bool flag);
    // The sounds and cuts of a blow that hit an enemy or boss.
    void OnEnemyContact(Actor& target, bool withSound);
    // The slash sound of a hit by quick draw, the stance (when withAltStance) or the attack class; -1 none.
    int32_t ContactSlashSound(int32_t character, bool withAltStance) const;
    // The parts of UpdateAfterMove.
    void UpdateShockWave(float time);
    // A standing grunt, not the bound or held one, that motion may hit: what a wave of the blade cuts down.
    bool IsWaveTarget(Actor& other, int32_t motion);
    void UpdateChargeHold(int32_t step, int32_t character);
    void UpdateBeamAndTrails();
    void UpdateFinishWindowEffects(float time);
    void UpdateLitBlade(int32_t step, int32_t set);
    void UpdateBonusClock();
    void UpdateSpeedBlur(int32_t step);
    void UpdateDeathBlur();
    void UpdateGrabWeapon(float time, int32_t set);
    void UpdateHitNodeSpark();
    void UpdateFinisherSlowDown(float time, int32_t step);
    // A stick of the pad points the way of the answered finishing blow.
    bool IsFinisherInputHeld() const;
    // The slowed blow answered: the white flash, sound, the charged counter slash, the charged auras, the
    // glow on the finished enemy and the second character's blade flash.
    void AnswerSlowFinish();
    void UpdateBurning(int32_t step);
    // Every slot's request, models, textures and buffers let go (the render thread's through the delayed
    // release).
    void ReleaseEquipment();
    PlayerBattery& BatteryOf(int32_t type);
    int32_t IgniteFirstMotion() const;
    void StepBladeChoice(int32_t direction);
    bool MayDrawOnBattleGround() const;
    bool MaySheatheOnQuietGround() const;
    void EndPutAway();
    void PlayDrawSoundOnce(int32_t sound);
    void PlayShowCamera(int32_t motion, int32_t cameraFlag);
    // The length of the set's motion of a generic index, in model time; 0 when it is not loaded.
    float WeaponMotionEnd(int32_t index);
    const PlayerBattery& BatteryOf(int32_t type) const;
    // The set-motion loader, the sound-group loader and one equipment slot's loader: one frame each; true
    // while still loading.
    bool StepSetMotionLoader();
    bool StepSoundGroupLoader();
    bool StepEquipSlot(int32_t slot);
    void OnPartModelBuilt(int32_t slot);
    // Before the actor's collision step: the current motion's name, the blade-tip source and the
    // finishing-blow edge.
    void UpdateMotionBookkeeping();
    void ReleaseCommonMotions();
    void KillSpawnEffects();
    // Where the clash glow sits: halfway between the player's hit point and the opponent's "HITPOS" node,
    // the player's own hit point when the opponent has none.
    Vec3 ClashGlowPoint(Actor& enemy);
    // The clash glow fades out and is forgotten.
    void CloseClashGlow();

    // A blow that was not guarded: its reaction, cost, stun or death (PlayerDamage.cpp). knock may be halved
    // for a counter.
    void LandHit(float damage, float& knock, uint32_t kind, const Vec3& h, Actor* attacker);
    // Life ran out with the dying sequence on: motion 69 in main state 13, which Think carries on.
    void StartDyingSequence();
    // The parts of the combat action control.
    bool RunFreeActions();
    bool RunBusyActions();
    bool RunThrowEnd();
    bool RunAttackEnd();
    bool ResolveBufferedInput();
    bool ShouldReleaseQueue(float frame);
    void BufferChainInput();
    bool ReleaseQueuedAction();
    void ReleaseQueuedMelee();
    void StartSlash(Actor* enemy);
    void StartChargeStart();
    void StartQuickDraw();
    void StartMeleeAction();
    void RefreshAttackTarget();
    void PlayComboStep(bool afterQuickDraw);
    void PlayChargedBladeSound();
    int32_t EnderForSlash(int32_t motion) const;
    // The parts of Think (PlayerThink.cpp); the first three answer true when they took the frame.
    void ThinkPrologue();
    // The player's white screen flash: the game's screen flash at full strength in white, which the
    // prologue of each Think then fades out over flashTimer's 3000 units.
    void StartWhiteFlash();
    bool RunWeaponShows();
    bool RunExternalMotion();
    bool RunAlternateModes();
    void RunMainState();
    void RunSwitchTail();
    bool MayOpenMenu();
    void RunCommonTail();
    // The player camera behind the player at its default pitch, marked for a reset.
    void TurnCameraBehind();
    // Starts motion's three-layer range again when it is not playing (or another motion is).
    void RestartStanceRange(int32_t motion);
    // Set motions 127, 130, 133, 136 and 139 of every motion set.
    bool IsStanceMotion(int32_t motion) const;
    // The drawn-stance states (PlayerDrawnStance.cpp).
    void ThinkMovingStance();
    void ThinkDrawnStance();
    void ChooseStanceAction();
    void FollowUpDodge();
    void SteerBusyMotion();
    bool TryBonusInput();
    bool ActOnAttackInput();
    bool MayStartBatteryCharge();
    void StartBatteryCharge();
    void RunBatteryCharge();
    void InterruptBatteryCharge();
    // Before a grab places its enemy ahead (PlayerStates.cpp).
    void MakeRoomForHeld();
    // The tiger's attack start, its hit step and its steering (PlayerTiger.cpp).
    bool TryTigerAttack();
    void StepTigerHit();
    void SteerTiger();
    void StepTigerEntrance();
    // Tiger motion 1 when the stick is moved, else 0 looped.
    void PlayTigerMoveOrStand(bool stickMoved);
    // The reaction and dying states (PlayerReactions.cpp).
    void ThinkReactions();
    void ThinkDying();
};
