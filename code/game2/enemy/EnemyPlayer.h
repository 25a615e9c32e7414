#pragma once
// The player as the enemies' attacks and decisions reach it: its body (position, the hit test and the hit
// itself go through Actor's operations) and the player's own fields and tests that only the player class
// has. The program installs the one over the actor manager's player; without a player Body answers null
// and the enemies leave it alone. Game thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"

class Actor;
class Model;
class Motion;

class EnemyPlayer {
public:
    // The actor manager's player, or null while there is none.
    virtual Actor* Body() = 0;
    // The player holds the world still.
    virtual bool IsWorldFrozen() = 0;
    // Positive while one of the player's special modes runs (slow motion then does not slow the shots).
    virtual int32_t SpecialStateCounter() = 0;
    // While set, enemy projectiles are neither registered nor tested.
    virtual bool EnemyHitsIgnored() = 0;
    // While set, the player's guard cannot turn a hit aside.
    virtual void SetEnemyHitFlag(uint8_t flag) = 0;
    // Set before a projectile's hit is applied.
    virtual void MarkHitByBullet() = 0;
    // The player's motion number of a generic motion in its current motion set.
    virtual int32_t SetMotionNumber(int32_t generic) = 0;
    // The capacity of the equipped blade's battery record (the first record when none is equipped).
    virtual int32_t BatteryCapacity() = 0;
    // Lowers the equipped blade's charge by amount after the player's own scaling.
    virtual void DrainBattery(int32_t amount) = 0;
    virtual int32_t MainState() = 0;
    virtual bool IsReadyForCharacter() = 0;
    // The player's motion tests.
    virtual bool IsAttackHitWindow() = 0;
    virtual bool IsGrabMotion() = 0;
    virtual bool IsThrowMotion() = 0;
    virtual bool IsFinishAttackMotion() = 0;
    // What is left of the player's hold of a grabbed enemy (1/6000 s); 0 when it holds none.
    virtual int32_t GrabTimer() = 0;
    // --- what the grunts' fighting reads and changes ---
    // The actor the player is locked onto, or null.
    virtual const Actor* LockOnTarget() = 0;
    // The class of the player's current attack: 0 a high slash, 1 a low slash, 2 no slash.
    virtual int32_t AttackClass() = 0;
    // The steps of the running combo and the length of the combo row.
    virtual int32_t ComboCount() = 0;
    virtual int32_t ComboLength() = 0;
    // A finishing blow that was answered, or a full counter-charged slash.
    virtual bool IsFinishingStance() = 0;
    // One of the player's special attacks plays; and whether an attack of the motion is one.
    virtual bool IsSpecialKillMotion() = 0;
    virtual bool IsSpecialKillAttack(int32_t motion) = 0;
    virtual bool IsGuardCounterMotion() = 0;
    // The player's gauge (0 to 1), which also measures its blade lock.
    virtual float Gauge() = 0;
    // The equipped blade's charge over its capacity.
    virtual float EquipmentCharge() = 0;
    // Hits may be dealt to the player (it is not made invulnerable).
    virtual bool IsAttackable() = 0;
    // The blade's colour (0xRRGGBBAA).
    virtual uint32_t BladeColor() = 0;
    // The player's hit and guard feedback: contact kind 0 guarded, 1 light, 2 hit, 4 guardable hit.
    virtual void AttackContact(int32_t kind, Actor* enemy) = 0;
    // The player's side of a blade lock of length (1/6000 s) and strength (presses).
    virtual void StartBladeLock(int32_t length, int32_t strength) = 0;
    virtual int32_t Money() = 0;
    virtual int32_t MoneyMax() = 0;
    virtual void SetMoney(int32_t money) = 0;
    // The kill chain rises by one; its best keeps the larger.
    virtual void CountKill() = 0;
    // A knock-down motion plays (the player is down).
    virtual bool IsKnockdownMotion() = 0;
    // A battery-charge motion plays.
    virtual bool IsChargeMotion() = 0;
    // The player's scare mode, which frightens the grunts near it: whether it is on, and what is left of it
    // (the tiger form and its time).
    virtual bool ScareModeOn() = 0;
    virtual int32_t ScareModeCounter() = 0;
    // --- what the state-machine enemies' hits and decisions read ---
    // The player's last-battle equipment state.
    virtual bool IsEquipmentReady() = 0;
    // One of the slash-combo attacks plays.
    virtual bool IsSlashAttackMotion() = 0;
    // The second playable character's special motion plays.
    virtual bool IsSecondCharacterSpecialMotion() = 0;
    // The player's alternate stance flag (0 or 1): it picks the enemies' guard reactions and lets the
    // slash combo reach an enemy lying on the ground.
    virtual uint8_t StanceFlag() = 0;
    // While 1 the enemies' AI waits.
    virtual uint8_t HoldByte() = 0;
    // The current motion's frame, in hundredths of a frame.
    virtual float MotionFrame() = 0;
    // --- what a grunt's hold of the player drives ---
    // Forces the motion on the player (a paired motion of the hold, as its motion 126), blended in over
    // blend; false without a motion or a player.
    virtual bool PlayEventMotion(Motion* motion, bool loop, float blend) = 0;
    // Ends a forced motion.
    virtual void ClearEventMotion() = 0;
    // The input flag: while clear the pad does not drive the player.
    virtual void SetInputEnabled(bool on) = 0;
    virtual bool IsLockedOnEnemy() = 0;
    virtual void ReleaseLockOn() = 0;
    // Thrown to the ground: its knocked-down motion looped, its knock-down state and timers; nothing once
    // its life has run out.
    virtual void ThrowDown() = 0;
    // Knocked flat after a boss's bind or grab: its motion 61 looped (blend 0.1) and its knock-down state
    // and timers; nothing once its life has run out.
    virtual void KnockFlat() = 0;
    // The player's motion set (GetMotionSet: 4 and 5 for the other playable characters, else the blade
    // type 1 to 3, 0 without one).
    virtual int32_t MotionSet() = 0;
    // --- what the guards and turrets of the stealth stages sense ---
    // The player's slow-motion flag: the flag under which the game time scale is 0.03.
    virtual bool InSlowMotion() = 0;
    // The player's foot state: 5 while its steps can be heard.
    virtual int32_t FootState() = 0;
    // An enemy blade's triangle (tip, previous tip, base) cuts the player's clothing in colour; tinted cuts
    // do not mark the clothing's cut flag.
    virtual void ReceiveBladeCut(const Vec3 triangle[3], uint32_t colour, bool tinted) = 0;
    // Takes the pad's control of the player away (the operate flag the scripts set).
    virtual void ReleaseControl() = 0;
    // --- the fire the bosses light on the player ---
    // Sets the player on fire with value unless it burns already.
    virtual void StartBurning(float value) = 0;
    // Puts the player's fire out: the fire effect asked to end, its burning fields cleared.
    virtual void EndBurning() = 0;
    // --- what the bosses that bind, push and throw the player reach ---
    // The player's window-throw flag: set while a boss throws it out through a window.
    virtual void SetWindowThrow(bool on) = 0;
    // Lowers the equipped blade's charge by fraction of its capacity.
    virtual void DrainBatteryFraction(float fraction) = 0;
    // The world position of the blade model's node "HITPOS"; false (out untouched) without one.
    virtual bool BladeHitPosition(Vec3* out) = 0;
    // The blade bind with enemy: the player's side, then the enemy's (which enters its bind state).
    virtual void StartBindWith(Actor* enemy) = 0;
    // --- what the beam-firing bosses read ---
    // The player's special guard plays (its slot-143 motion test: the second character's air motions): an
    // eye beam then hurts it far less.
    virtual bool IsSpecialGuardMotion() = 0;
    // --- what the cable-bound boss reads and sets ---
    // The player's boss-proximity flag: set while the player stands close before a guarded boss.
    virtual void SetBossProximity(uint8_t on) = 0;
    // The player's protected flag (set with its death, cleared when it enters play again): no stone is
    // launched at it or lands on it.
    virtual bool IsProtected() = 0;
    // A hit-reaction motion plays (motions 53 to 56, 65 and 66).
    virtual bool IsHitReactionMotion() = 0;
    // --- what the poison boss reaches ---
    // The player's alternate (poisoned) stance starts or ends.
    virtual void SetAltStance(bool on) = 0;
    // The player's side of a bind that an enemy prepares: on with the bind motion of the enemy's motion
    // list that the player plays in it, or off (motion -1).
    virtual void PrepareBind(bool on, int32_t motion) = 0;
    // The player's bind mark and finishing-blow mark, which the scenes after a boss's bind read.
    virtual void SetBindMark(bool on) = 0;
    virtual void SetFinishMark(bool on) = 0;
    // The player's flag of a busy motion started and still pending is cleared.
    virtual void ClearMotionPending() = 0;
    // --- what the rocket-fist robot reads and drives ---
    // The input flag that SetInputEnabled sets: clear while a boss holds the player.
    virtual bool IsInputEnabled() = 0;
    // The current motion is the motion set's motion of one of the generic motions first to last.
    virtual bool IsSetMotionWithin(int32_t first, int32_t last) = 0;
    // The player stands in its stance: drawing or sheathing the blade, motion 0, or its set's motion 127.
    virtual bool IsStanceMotion() = 0;
    // Forces motion on the player under the motion-file name (its motion sounds follow the name), blended
    // in over blend; false without a motion or a player.
    virtual bool PlayNamedMotion(Motion* motion, const char* name, float blend) = 0;
    // --- what the sniping boss reads and changes ---
    // The pad drives the player (its operable flag).
    virtual bool IsOperable() = 0;
    // While set the player's lock-on reaches bosses behind stage walls.
    virtual void SetLockThroughWalls(bool on) = 0;
    // --- what the two-mode boss's scenes end and read ---
    // Commits the charge gathered so far and plays the charge's closing motion.
    virtual void EndBatteryCharge() = 0;
    // Ends the player's running special (bonus) mode, if any.
    virtual void EndSpecialMode() = 0;
    // The equipped blade's model, or null.
    virtual Model* BladeModel() = 0;
    // --- what the arena machine's moving floor sets ---
    // The player's floor height override: while not 0 the player stands at that height (0 none).
    virtual void SetFloorHeight(float height) = 0;

protected:
    ~EnemyPlayer() = default;
};

EnemyPlayer& GetEnemyPlayer();
// Null puts back the one that knows no player.
void SetEnemyPlayer(EnemyPlayer* player);
// Installs the one over the actor manager's player.
void InstallEnemyPlayer();
