#pragma once
// What the player's state machine asks of the code that later work builds: whether the player may lock
// on, the combat's hit windows, guard and grab code, the weapon shows, blade switching and battery, the
// bonus modes, the bike, the event motions, and what the heads-up display, the effects, the sounds
// and the camera do for it. Until an owner installs its own (SetPlayerThinkParts), every question answers
// "no" (or 0, or null), a weapon show or blade switch ends at once, and every action does nothing, so the
// state machine still runs its own transitions. Main thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"

class Actor;
class Player;

class PlayerThinkParts {
public:
    // --- lock-on and targets ---
    virtual bool CanLockOn(Player& player) = 0;

    // --- combat ---
    // Forgets the charge slash chosen while the stick was held.
    virtual void ResetChargeSlashChoice(Player& player) = 0;
    // The current attack's hit window has begun (the player no longer turns toward its target).
    virtual bool HasHitWindowStarted(Player& player) = 0;
    virtual bool IsRearStrikeAllowed(Player& player) = 0;
    // The wave bonus runs and a wave-effect slot is free.
    virtual bool IsWaveBonusReady(Player& player) = 0;
    // The global grapple object freed, its end flagged and the actor manager's grapple pointers cleared.
    virtual void EndGrappleObject(Player& player) = 0;
    // One frame of the motion bound to another actor.
    virtual void RunBoundStep(Player& player) = 0;
    // A boss side-stepped around holds its guard counter at value.
    virtual void SetBossGuardCounter(Actor& boss, int32_t value) = 0;
    virtual void PlayCounterSound(Player& player) = 0;

    // --- weapon shows, blades and the battery gauge ---
    // The heads-up display's four selector icons started with type's highlighted, and its idle selector
    // panel opened on type.
    virtual void ShowBladeSelector(Player& player, int32_t type) = 0;
    // The counter charge ended, the second hum loop and the second character's blade flash: what the
    // weapon's stop asks of the combat's effects.
    virtual void StopCombatBladeEffects(Player& player) = 0;
    // The screen fades out and the stage does not let a weapon show run meanwhile.
    virtual bool IsShowHeldByFade(Player& player) = 0;
    // On quiet ground: the slot reel's first pending bonus among kinds 0, 1, 3 and 4 taken and cleared with
    // its pending byte.
    virtual void TakeSlotReelBonus(Player& player) = 0;
    // On quiet ground: the burning and finishing-blow effects killed and the actor manager's effect byte
    // cleared.
    virtual void EndBladeBoundEffects(Player& player) = 0;
    virtual bool IsBladeSwitchBlocked(Player& player) = 0;
    virtual bool IsBladeSwitchPending(Player& player) = 0;
    // The heads-up display's battery-charge gauge.
    virtual void ShowChargeGauge(Player& player, bool shown) = 0;
    // The camera tilt and the prepared charge sound of a starting charge.
    virtual void StartChargeEffects(Player& player) = 0;
    virtual void PlayChargeLoopSound(Player& player, int32_t sound, float pitch) = 0;
    // A spark in the blade's colour, a short light flash and the spark sound at point.
    virtual void StrikeBladeSpark(Player& player, const Vec3& point) = 0;

    // --- bonus modes, stuns, death and revival ---
    virtual void SpawnElectricBolt(Player& player) = 0;
    // The electric stun's sound and effect stop.
    virtual void StopStunEffects(Player& player) = 0;
    virtual void ClearContinueMarker(Player& player) = 0;
    virtual void StartStatusTween(Player& player, int32_t time) = 0;
    // The revival sound, the blade hum's volume and the music's volume and pitch ramped back.
    virtual void RestoreAfterRevival(Player& player) = 0;

    // --- the bike ---
    // The bike button was pressed beside a bike that may be mounted (not blocked, its rider record ready,
    // no late step of the bike tutorial showing, the player allowed a bike).
    virtual bool IsBikeMountRequested(Player& player) = 0;
    virtual void ClearBikeCameraPending(Player& player) = 0;
    // An event hold begins (the bike's pending drop object flagged and forgotten) or ends (the player
    // turned to face the bike).
    virtual void OnEventHold(Player& player, bool on) = 0;

    // --- event motions, the menu, the game flow and the head ---
    // Ends an awaited event motion when it is the current one (stopping the event's camera).
    virtual void EndAwaitedEventMotion(Player& player) = 0;
    // The actor manager takes the player back from a held event.
    virtual void ReturnPlayerToManager(Player& player) = 0;
    virtual bool IsMenuOpen(Player& player) = 0;
    virtual void OpenMenu(Player& player) = 0;
    // The global menu block, or the game in its mode that forbids the menu.
    virtual bool IsMenuBlocked(Player& player) = 0;
    // The heads-up display's special object (kind 22) runs and blocks the stick and the menu.
    virtual bool IsBlockingObjectActive(Player& player) = 0;
    // The main task is in one of its job states that keep the player out of the held state.
    virtual bool IsHoldForbiddenByMainTask(Player& player) = 0;
    // The main task runs a mission event (its mission index is not -1).
    virtual bool IsMissionEventRunning(Player& player) = 0;
    // The normal game phase, with the player free to look around.
    virtual bool IsHeadLookAllowed(Player& player) = 0;
    // The first actor that asks to be looked at; null when none.
    virtual Actor* FindLookRequest(Player& player) = 0;
    // The draw model's head looks at point; null disables the look.
    virtual void SetHeadLook(Player& player, const Vec3* point) = 0;

    // --- sounds the player keeps: a handle, -1 for none ---
    virtual int32_t StartLoopSound(Player& player, int32_t sound) = 0;
    virtual int32_t CurrentMusic(Player& player) = 0;
    virtual void SetSoundPitch(int32_t handle, float pitch) = 0;

protected:
    ~PlayerThinkParts() = default;
};

PlayerThinkParts& GetPlayerThinkParts();
// Null puts back the parts that answer "no".
void SetPlayerThinkParts(PlayerThinkParts* parts);
