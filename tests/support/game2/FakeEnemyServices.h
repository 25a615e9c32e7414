/*
 * Two fakes that write into a CallTrace supplied by the test: one for the framework's services,
 * one as a base class for fake enemies. Given the same trace, their lines interleave in call
 * order, so a test can check the sequence across both. Plain queries and setters work on fields
 * and leave no line.
 */
#pragma once
// The enemy framework's services and an enemy's operations as the character code calls them, each call
// written to a trace as text; installs itself as the enemy services while it lives.
#include <string>

#include "game2/boss/BossOperations.h"
#include "game2/enemy/EnemyServices.h"
#include "support/CallTrace.h"

class FakeEnemyServices final : public EnemyServices {
public:
    // The trace is held by reference and must outlive this object.
    explicit FakeEnemyServices(CallTrace& calls) : trace(calls) { SetEnemyServices(this); }
    ~FakeEnemyServices() { SetEnemyServices(nullptr); }
    FakeEnemyServices(const FakeEnemyServices&) = delete;
    FakeEnemyServices& operator=(const FakeEnemyServices&) = delete;

    void ClashVoice(Actor*, int32_t voice, bool flag) override
    {
        // Voice 3 with the flag set gives "clash-voice 3 1"; the actor is not written.
        trace.Add("clash-voice " + std::to_string(voice) + (flag ? " 1" : " 0"));
    }
    void RequestMoneyDrop(const Vec3&, int32_t amount, int32_t kind, bool) override
    {
        // Amount 500 and kind 2 give "money-drop 500 2"; the position and the last flag are left
        // out.
        trace.Add("money-drop " + std::to_string(amount) + " " + std::to_string(kind));
    }
    void UpdateMoneyDrops() override { trace.Add("money-drops"); }
    void DeleteMoneyDrops() override { trace.Add("money-drops-delete"); }
    void ForgetAttacker(const Actor* actor) override
    {
        // The trace line does not tell which actor was meant, so the latest one is kept here for
        // comparison.
        forgotten = actor;
        trace.Add("forget-attacker");
    }

    CallTrace& trace;
    const Actor* forgotten = nullptr;
};

// A grunt, enemy or boss answering from fields.
class FakeEnemyOperations : public GruntOperations, public EnemyOperations, public BossOperations {
public:
    explicit FakeEnemyOperations(CallTrace& calls) : trace(calls) {}

    int32_t GetThrowReaction(int32_t playerMotion) override
    {
        // The motion is traced but does not affect the answer, which is the same field for all
        // motions.
        trace.Add("throw-reaction " + std::to_string(playerMotion));
        return throwReaction;
    }
    void InterruptMotion() override { trace.Add("interrupt"); }
    bool IsStunned() override { return stunned; }
    int32_t SizeClass() override { return sizeClass; }
    uint8_t GrabStance() override { return grabStance; }
    void SetStaggerCounter(int32_t frames) override { staggerCounter = frames; }
    int32_t ClashStrength() override { return clashStrength; }
    void PlayReactionVoice(int32_t reaction) override { trace.Add("voice " + std::to_string(reaction)); }
    float HitRadius() override { return hitRadius; }
    float HitDelay() override { return hitDelay; }
    int32_t ScoreCounter() override { return scoreCounter; }
    // Feeds ScoreCounter, so the caller reads back what it wrote.
    void SetScoreCounter(int32_t value) override { scoreCounter = value; }
    void EnterHeldState() override { trace.Add("held"); }
    int32_t GetGrabReaction() override { return grabReaction; }
    bool IsGrabbable() override { return grabbable; }
    void SetThrowVariant(uint8_t variant) override { throwVariant = variant; }
    Model* CutModel() override { return cutModel; }

    CallTrace& trace;
    int32_t throwReaction = -1;
    Model* cutModel = nullptr;
    bool stunned = false;
    int32_t sizeClass = 0;
    uint8_t grabStance = 0;
    int32_t staggerCounter = 0;
    int32_t clashStrength = 0;
    float hitRadius = 0.0f;
    float hitDelay = 0.0f;
    int32_t scoreCounter = 0;
    int32_t grabReaction = -1;
    bool grabbable = true;
    // Wider than the uint8_t it receives, so -1 can mean that no variant was set.
    int32_t throwVariant = -1;
};
