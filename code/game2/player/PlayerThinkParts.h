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
    // --- combat ---
    // Forgets the charge slash chosen while the stick was held.
    virtual void ResetChargeSlashChoice(Player& player) = 0;
    virtual bool IsRearStrikeAllowed(Player& player) = 0;
    // The global grapple object freed, its end flagged and the actor manager's grapple pointers cleared.
    virtual void EndGrappleObject(Player& player) = 0;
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

protected:
    ~PlayerThinkParts() = default;
};

// The parts of a game without the later code: no answers, the shows and switches end at once so the
// player is never held in them, and the electric bolt is the player's own. An owner that backs only some
// entries derives from it, so the entries still waiting for their owners keep these answers.
class NoPlayerThinkParts : public PlayerThinkParts {
public:
    constexpr NoPlayerThinkParts() = default;

    void ResetChargeSlashChoice(Player&) override {}
    bool IsRearStrikeAllowed(Player&) override { return false; }
    void EndGrappleObject(Player&) override {}
    void OnEventHold(Player&, bool) override {}
    void SetBossGuardCounter(Actor&, int32_t) override {}
    void PlayCounterSound(Player&) override {}
    bool IsShowHeldByFade(Player&) override { return false; }
    void StopCombatBladeEffects(Player&) override {}
    bool IsBladeSwitchBlocked(Player&) override { return false; }
    bool IsBladeSwitchPending(Player&) override { return false; }
    void ShowBladeSelector(Player&, int32_t) override {}
    void ShowChargeGauge(Player&, bool) override {}
    void StartChargeEffects(Player&) override {}
    void PlayChargeLoopSound(Player&, int32_t, float) override {}
    void StrikeBladeSpark(Player&, const Vec3&) override {}
    void SpawnElectricBolt(Player& player) override;
    void StopStunEffects(Player&) override {}
    void ClearContinueMarker(Player&) override {}
    void StartStatusTween(Player&, int32_t) override {}
    void RestoreAfterRevival(Player&) override {}
    void ClearBikeCameraPending(Player&) override {}
    void EndAwaitedEventMotion(Player&) override {}
    void ReturnPlayerToManager(Player&) override {}
    bool IsMenuOpen(Player&) override { return false; }
    void OpenMenu(Player&) override {}
    bool IsMenuBlocked(Player&) override { return false; }
    bool IsBlockingObjectActive(Player&) override { return false; }
    bool IsHoldForbiddenByMainTask(Player&) override { return false; }
    bool IsMissionEventRunning(Player&) override { return false; }
    bool IsHeadLookAllowed(Player&) override { return false; }
    Actor* FindLookRequest(Player&) override { return nullptr; }
    void SetHeadLook(Player&, const Vec3*) override {}
    int32_t StartLoopSound(Player&, int32_t) override { return -1; }
};

PlayerThinkParts& GetPlayerThinkParts();
// Null puts back NoPlayerThinkParts.
void SetPlayerThinkParts(PlayerThinkParts* parts);
