#pragma once
// The grunt's state roster, bullet lists and effects for tests, installed while they live. The roster
// hands out the states a test puts at table indexes (owned by the test, as singletons); the bullet lists
// and effects write their calls to a trace ("bullets.create 30", "question.create", "question.fade 20",
// "noguard.emit").
#include <cstdio>
#include <map>
#include <string>

#include "game2/enemy/ZakoServices.h"
#include "support/CallTrace.h"

class FakeZakoStateRoster final : public ZakoStateRoster {
public:
    FakeZakoStateRoster() { SetZakoStateRoster(this); }
    ~FakeZakoStateRoster() { SetZakoStateRoster(nullptr); }
    FakeZakoStateRoster(const FakeZakoStateRoster&) = delete;
    FakeZakoStateRoster& operator=(const FakeZakoStateRoster&) = delete;

    AiState* MakeState(Zako&, int32_t index, bool* member) override
    {
        *member = false;
        const auto found = states.find(index);
        return found != states.end() ? found->second : nullptr;
    }

    std::map<int32_t, AiState*> states;
};

class FakeZakoEffects final : public ZakoEffects, public ZakoBulletLists {
public:
    explicit FakeZakoEffects(CallTrace& trace) : trace(trace)
    {
        SetZakoEffects(this);
        SetZakoBulletLists(this);
    }
    ~FakeZakoEffects()
    {
        SetZakoEffects(nullptr);
        SetZakoBulletLists(nullptr);
    }
    FakeZakoEffects(const FakeZakoEffects&) = delete;
    FakeZakoEffects& operator=(const FakeZakoEffects&) = delete;

    Task* CreateQuestionMark(const Vec3& at) override
    {
        trace.Add("question.create");
        markAt = at;
        return reinterpret_cast<Task*>(&markAt);
    }
    void MoveQuestionMark(Task*, const Vec3& at) override { markAt = at; }
    void FadeQuestionMark(Task*, int32_t frames) override { trace.Add("question.fade " + std::to_string(frames)); }
    void EmitNoGuard(Actor&) override { trace.Add("noguard.emit"); }
    void StartGlow(Actor&, int32_t frames, uint32_t colour) override
    {
        char text[48];
        std::snprintf(text, sizeof text, "glow %d %06X", int(frames), unsigned(colour));
        trace.Add(text);
    }

    BulletHitList* Create(int32_t capacity) override
    {
        trace.Add("bullets.create " + std::to_string(capacity));
        return reinterpret_cast<BulletHitList*>(&lists);
    }
    void Update(BulletHitList* list) override
    {
        if (list != nullptr)
            trace.Add("bullets.update");
    }
    void Free(BulletHitList* list) override
    {
        if (list != nullptr)
            trace.Add("bullets.free");
    }

    Vec3 markAt{};

private:
    CallTrace& trace;
    int lists = 0;
};
