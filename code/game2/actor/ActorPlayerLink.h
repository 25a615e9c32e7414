#pragma once
// What the actor base and its passes read of the player beyond the manager's own calls: the switches that
// hold other actors still, its part actors and lock-on target, its draw switches and draw skip counter, its
// motion sets and the speed factors of its grabs and modes. The player class stands behind it (the manager's
// ManagedPlayer derives from it). Main thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"

class Actor;
class Model;
class Motion;

class ActorPlayerLink {
public:
    // The switch that holds every other actor still.
    virtual bool HoldsOtherActors() const = 0;
    // The player holds the world still (its own animation goes on).
    virtual bool IsWorldFrozen() const = 0;
    // The effect-exempt byte: while it is set the world counts as held, yet the effects and the world's
    // own running test go on.
    virtual bool EffectsExempt() const = 0;
    // The player is in its held state (main state 6).
    virtual bool InHeldState() const = 0;
    // While on, only the player's eight part actors take part in the pass.
    virtual bool RestrictsToPartActors() const = 0;
    virtual bool IsPartModel(const Actor* actor) const = 0;
    virtual const Actor* LockOnTarget() const = 0;
    // The actor the player holds (grabbed or carried).
    virtual bool IsHeldActor(const Actor* actor) const = 0;
    virtual void ReleaseLockOn() = 0;
    // The player's current target slot to none (index -1, flag 0).
    virtual void ClearTargetSlot() = 0;

    // The draw pass: the player's own draw switch, and the skip counter it consults for every other actor.
    virtual bool DrawSwitch() const = 0;
    virtual int32_t DrawSkipCounter() const = 0;
    virtual void SetDrawSkipCounter(int32_t value) = 0;
    // The bike's model while the bike-drawing switch is on and the player has a bike; null otherwise.
    virtual Model* BikeModelToDraw() = 0;
    // The blade model in the player's hand; null without one.
    virtual Model* BladeModel() = 0;
    virtual void MarkBikeDrawn() = 0;

    // The Actor the player is; null for a player that is not one.
    virtual Actor* AsActor() = 0;
    // The player's own embedded lock-on point, which pushes no one.
    virtual bool IsEmbeddedPartner(const Actor* actor) const = 0;

    // Root motion: the player's second model when one is in use; the actor it holds (placed from the
    // player's hold angle and offsets, every frame); its hold accumulators; the bike states that take only
    // the horizontal part; a grab whose grunt or boss target lies within the squared reach.
    virtual Model* SecondModelInUse() = 0;
    virtual bool IsHoldingActor() const = 0;
    virtual void PlaceHeldActor(Actor* held) = 0;
    virtual void AddHoldMotion(const Vec3& velocity) = 0;
    virtual bool TakesFlatRootMotion() const = 0;
    virtual bool GrabsCloseTarget(float reachSquared) const = 0;
    // The bike's dismount step, while the bike is being mounted or left and not ridden.
    virtual void StepBikeDismount() = 0;

    // The collision and transform step. The player's own part before its capsule sweep: pushed out of
    // props and its second model's root motion taken.
    virtual void PrepareCollision() = 0;
    // On the bike stages (41, 46, 72) with a bike: the bike's part of the step (the player swept on foot
    // while the bike is not ridden, then set on the bike); false when the player has no bike.
    virtual bool StepBikeCollision() = 0;
    // The slow motion of grabs, throws and finishing blows, after the sweep.
    virtual void UpdateTimeScale() = 0;
    // How fast the model turns toward the yaw (times the frame time).
    virtual float GetSteeringRate() const = 0;
    // The ground type the player's surface overrides force (8 or 10); -1 without one.
    virtual int32_t GroundTypeOverride() const = 0;
    // The height a boss's moving floor holds the player at after its sweep; 0 for none.
    virtual float FloorHeightOverride() const = 0;
    virtual void SetBloodScale(float scale) = 0;
    // The second playable character loses its footing: a charge in progress ends (its button guide closes), the
    // weapon effects stop and the main state becomes 9.
    virtual void BeginFall() = 0;

    // The count the player's death handler raises.
    virtual void ResetDeathCounter() = 0;
    // A pause timer that is positive and not yet released: ordinary actors hold their motion.
    virtual bool PauseTimerRunning() const = 0;

    // Motion sets: usable once loaded; set motions are numbered from 127 up in set 0's numbering.
    virtual bool MotionSetsLoaded() const = 0;
    virtual Motion* GetSetMotion(int32_t motion) = 0;
    virtual float GrabSpeedFactor() const = 0;
    // While set, camera takes of motions neither start nor follow the motion speed.
    virtual bool CameraMotionLock() const = 0;
    // Positive while a special mode runs.
    virtual int32_t SpecialModeValue() const = 0;
    // What a struck common object asks: the player's special attack and grab motions, and the money it
    // drops (money += amount, kept within 0 and the player's maximum).
    virtual bool IsSpecialAttackMotion() const = 0;
    virtual bool IsGrabMotion() const = 0;
    virtual void AddMoney(int32_t amount) = 0;
    // Plays actor's motion as the player's event motion.
    virtual void PlayEventMotion(Actor* actor, int32_t motion) = 0;
    // The cue pass: the cue flag for actors of sub-kind 1, the countdown for the others.
    virtual uint8_t CueFlag() const = 0;
    virtual int32_t CueCountdown() const = 0;
    virtual void SetCueCountdown(int32_t value) = 0;

protected:
    ~ActorPlayerLink() = default;
};
