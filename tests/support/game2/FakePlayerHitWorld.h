/*
 * Stands in for the world behind the player's damage code: requests become trace lines and
 * questions read public fields that a test can change at any moment. Positions never reach the
 * trace; the streak, point spark and finishing blow keep some of their arguments in fields, which
 * the next call of the same kind overwrites. The trace is held by reference, so fakes given the
 * same one share a single order of calls.
 */
#pragma once
// What the player's damage and death code asks of later code, as tests set it: every action written to a
// trace by its operation name (with its whole-number arguments), every question answered from the field
// named after it (defaults: a plain game in play). Installs itself while it lives.
#include <string>

#include "game2/player/PlayerHitWorld.h"
#include "support/CallTrace.h"

class FakePlayerHitWorld final : public PlayerHitWorld {
public:
    // The trace must outlive this object, since only a reference to it is kept.
    explicit FakePlayerHitWorld(CallTrace& calls) : trace(calls) { SetPlayerHitWorld(this); }
    // Hands over nullptr, not an instance installed earlier, so the lives of two instances should
    // not overlap.
    ~FakePlayerHitWorld() { SetPlayerHitWorld(nullptr); }
    // A copy's destructor would uninstall the fake while the first one is still in use.
    FakePlayerHitWorld(const FakePlayerHitWorld&) = delete;
    FakePlayerHitWorld& operator=(const FakePlayerHitWorld&) = delete;

    bool IsHitBlocked() override { return hitBlocked; }
    bool IsDamageOff() override { return damageOff; }
    bool IsDeathBlocked() override { return deathBlocked; }
    void MarkSurvived() override { trace.Add("MarkSurvived"); }
    int32_t MainTaskStatus() override { return mainTaskStatus; }
    // The range test runs before the array is read, so a kind of -1 or 5 answers false instead of
    // reading outside the five entries.
    bool IsSlotReelBonusActive(int32_t kind) override { return kind >= 0 && kind < 5 && slotReelBonus[kind]; }
    bool IsBoundEffectOn() override { return boundEffectOn; }
    // Reading takes the flag: after a test sets chargeInProgress, the first call answers true and
    // the next false. Nothing is traced.
    bool TakeChargeInProgress() override
    {
        const bool was = chargeInProgress;
        chargeInProgress = false;
        return was;
    }
    void ClearChargeFlag() override { trace.Add("ClearChargeFlag"); }
    void ResetComboDisplay() override { trace.Add("ResetComboDisplay"); }
    void StartScreenShake(int32_t duration, float, float amplitude, float) override
    {
        // The amplitude is cut toward zero, so duration 30 with amplitude 2.7 gives
        // "StartScreenShake 30 2".
        trace.Add("StartScreenShake " + std::to_string(duration) + " " + std::to_string(int(amplitude)));
    }
    void SetHitFlash(float, float, float) override { trace.Add("SetHitFlash"); }
    void StartPerfectGuardEffect() override { trace.Add("StartPerfectGuardEffect"); }
    void StartDyingCamera() override { trace.Add("StartDyingCamera"); }
    void FadeMusic(float, float, int32_t time) override { trace.Add("FadeMusic " + std::to_string(time)); }
    void StopStageMusic() override { trace.Add("StopStageMusic"); }
    void StopSecondCharacterSpecial(Player&) override { trace.Add("StopSecondCharacterSpecial"); }
    void ResetThirdCharacterSpecial(Player&) override { trace.Add("ResetThirdCharacterSpecial"); }
    void SpawnDownImpact(const Vec3&, float strength) override
    {
        // A strength below one, such as 0.5, is traced as 0.
        trace.Add("SpawnDownImpact " + std::to_string(int(strength)));
    }
    void SpawnSlashGuard(const Vec3&, float, float) override { trace.Add("SpawnSlashGuard"); }
    void SpawnHitStreak(const Vec3&, const Vec3& direction, uint32_t colour, int32_t, int32_t, float) override
    {
        streakDirection = direction;
        streakColour = colour;
        trace.Add("SpawnHitStreak");
    }
    void SpawnPointSpark(const Vec3&, float sizeA, float, float) override
    {
        pointSparkSize = sizeA;
        trace.Add("SpawnPointSpark");
    }
    void SpawnBlowDamage(const Vec3&, const Vec3&, int32_t) override { trace.Add("SpawnBlowDamage"); }
    void SpawnFinishBlow(const Vec3& at, const Vec3& tip, float facing, const Vec3& base) override
    {
        finishAt = at;
        finishTip = tip;
        finishBase = base;
        finishFacing = facing;
        trace.Add("SpawnFinishBlow");
    }
    void PulseFilm() override { trace.Add("PulseFilm"); }
    // Creates no task: the caller gets the pointer the test put in damageOverlay, null by default,
    // and the same one on each call until the test changes it.
    Task* CreateDamageOverlay(Actor&, Model*, int32_t fadeStep, uint32_t) override
    {
        trace.Add("CreateDamageOverlay " + std::to_string(fadeStep));
        return damageOverlay;
    }

    CallTrace& trace;
    bool hitBlocked = false;
    bool damageOff = false;
    bool deathBlocked = false;
    int32_t mainTaskStatus = -1;
    bool slotReelBonus[5] = {};
    bool boundEffectOn = false;
    bool chargeInProgress = false;
    Task* damageOverlay = nullptr;
    // The last streak and point spark.
    Vec3 streakDirection = {};
    uint32_t streakColour = 0;
    float pointSparkSize = 0.0f;
    // The last finishing blow's ring.
    Vec3 finishAt = {};
    Vec3 finishTip = {};
    Vec3 finishBase = {};
    float finishFacing = 0.0f;
};
