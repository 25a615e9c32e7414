/*
 * Lets the player's state machine run without the systems around it: its requests become trace
 * lines, its questions are answered from fields, and the two points it hands over are copied for a
 * test to compare. Answers do not change by themselves, so a test that needs a condition to end
 * must reset the field between steps. Questions leave no trace line, except StartLoopSound, which
 * both records and answers.
 */
#pragma once
// The later player code the state machine calls, as tests set it: every action written to a trace by its
// operation name (with its whole-number arguments), every question answered from the field named after it
// (the defaults are those of the code that is not there yet). Installs itself while it lives.
#include <cstdio>
#include <string>

#include "game2/player/PlayerThinkParts.h"
#include "support/CallTrace.h"

class FakePlayerThinkParts final : public PlayerThinkParts {
public:
    // Installs the object on construction, so the code under test reaches it without being handed
    // a pointer. The trace must outlive it.
    explicit FakePlayerThinkParts(CallTrace& calls) : trace(calls) { SetPlayerThinkParts(this); }
    ~FakePlayerThinkParts() { SetPlayerThinkParts(nullptr); }
    // Copying is barred because each copy would clear the installed pointer when destroyed.
    FakePlayerThinkParts(const FakePlayerThinkParts&) = delete;
    FakePlayerThinkParts& operator=(const FakePlayerThinkParts&) = delete;

    void ResetChargeSlashChoice(Player&) override { trace.Add("ResetChargeSlashChoice"); }
    bool IsRearStrikeAllowed(Player&) override { return isRearStrikeAllowed; }
    void EndGrappleObject(Player&) override { trace.Add("EndGrappleObject"); }
    // The bool is promoted to int for to_string, so the line ends in 1 or 0, not in true or false.
    void OnEventHold(Player&, bool on) override { trace.Add("OnEventHold " + std::to_string(on)); }
    void SetBossGuardCounter(Actor&, int32_t value) override
    {
        trace.Add("SetBossGuardCounter " + std::to_string(value));
    }
    void PlayCounterSound(Player&) override { trace.Add("PlayCounterSound"); }
    bool IsShowHeldByFade(Player&) override { return isShowHeldByFade; }
    void StopCombatBladeEffects(Player&) override { trace.Add("StopCombatBladeEffects"); }
    bool IsBladeSwitchBlocked(Player&) override { return isBladeSwitchBlocked; }
    bool IsBladeSwitchPending(Player&) override { return isBladeSwitchPending; }
    void ShowBladeSelector(Player&, int32_t type) override { trace.Add("ShowBladeSelector " + std::to_string(type)); }
    void ShowChargeGauge(Player&, bool shown) override { trace.Add("ShowChargeGauge " + std::to_string(shown)); }
    void StartChargeEffects(Player&) override { trace.Add("StartChargeEffects"); }
    void PlayChargeLoopSound(Player&, int32_t sound, float pitch) override
    {
        // The pitch goes through Fixed to keep its fraction: sound 12 at pitch 1.5 gives
        // "PlayChargeLoopSound 12 1.50".
        trace.Add("PlayChargeLoopSound " + std::to_string(sound) + " " + Fixed(pitch));
    }
    void StrikeBladeSpark(Player&, const Vec3& point) override
    {
        // The point is left out of the trace line; a test reads the latest one from sparkPoint.
        sparkPoint = point;
        trace.Add("StrikeBladeSpark");
    }
    void SpawnElectricBolt(Player&) override { trace.Add("SpawnElectricBolt"); }
    void StopStunEffects(Player&) override { trace.Add("StopStunEffects"); }
    void ClearContinueMarker(Player&) override { trace.Add("ClearContinueMarker"); }
    void StartStatusTween(Player&, int32_t time) override { trace.Add("StartStatusTween " + std::to_string(time)); }
    void RestoreAfterRevival(Player&) override { trace.Add("RestoreAfterRevival"); }
    void ClearBikeCameraPending(Player&) override { trace.Add("ClearBikeCameraPending"); }
    void EndAwaitedEventMotion(Player&) override { trace.Add("EndAwaitedEventMotion"); }
    void ReturnPlayerToManager(Player&) override { trace.Add("ReturnPlayerToManager"); }
    bool IsMenuOpen(Player&) override { return isMenuOpen; }
    void OpenMenu(Player&) override { trace.Add("OpenMenu"); }
    bool IsMenuBlocked(Player&) override { return isMenuBlocked; }
    bool IsBlockingObjectActive(Player&) override { return isBlockingObjectActive; }
    bool IsHoldForbiddenByMainTask(Player&) override { return isHoldForbiddenByMainTask; }
    bool IsMissionEventRunning(Player&) override { return isMissionEventRunning; }
    bool IsHeadLookAllowed(Player&) override { return isHeadLookAllowed; }
    Actor* FindLookRequest(Player&) override { return findLookRequest; }
    // A null point means the look is switched off.
    void SetHeadLook(Player&, const Vec3* point) override
    {
        // The point is copied, so the caller's vector may go away after the call. Switching off
        // stores zeros, which look the same as a look at the origin; only the trace line tells the
        // two apart.
        headLookPoint = point != nullptr ? *point : Vec3{};
        trace.Add(point != nullptr ? "SetHeadLook on" : "SetHeadLook off");
    }
    int32_t StartLoopSound(Player&, int32_t) override
    {
        // The sound number is dropped from the line, and repeated calls get the same
        // startLoopSound value rather than fresh handles.
        trace.Add("StartLoopSound");
        return startLoopSound;
    }

    // Gives a float two decimals, so 1.0 becomes "1.00" and trace lines can be compared as exact
    // text. Values that differ only further down, such as 1.001 and 1.002, read the same.
    static std::string Fixed(float value)
    {
        char text[32];
        // The size limit makes snprintf cut a very large value to 31 characters and still end the
        // string.
        std::snprintf(text, sizeof text, "%.2f", value);
        return text;
    }

    CallTrace& trace;
    bool isRearStrikeAllowed = false;
    bool isShowHeldByFade = false;
    bool isBladeSwitchBlocked = false;
    bool isBladeSwitchPending = false;
    bool isMenuOpen = false;
    bool isMenuBlocked = false;
    bool isBlockingObjectActive = false;
    bool isHoldForbiddenByMainTask = false;
    bool isMissionEventRunning = false;
    bool isHeadLookAllowed = false;
    // Null stands for no actor found.
    Actor* findLookRequest = nullptr;
    int32_t startLoopSound = -1;
    Vec3 headLookPoint = {};
    Vec3 sparkPoint = {};
};
