#pragma once
// The effects enemy projectiles and money drops make, for tests: each made effect is a real task of the
// task system (so handles to it work) and each call is written to a trace ("trail 30 0.05", "trail-colour
// 255 190 200 100", "trail-head 0 0 166.7", "trail-shorten 0 0 30", "trail-fade", "spark 0 0 30",
// "explosion 60", "money 500 150 1"). A maker makes nothing while its `makes...` switch is cleared. Installs
// itself as all four makers while it lives.
#include <cstdio>
#include <string>
#include <vector>

#include "game2/enemy/EnemyEffectMakers.h"
#include "game2/system/task/Task.h"
#include "support/CallTrace.h"

class FakeEnemyEffectMakers final : public GunTrackMaker, public HitSparkMaker, public ExplosionMaker, public MoneyMaker {
public:
    // A task that does nothing; the task system frees it without a destructor.
    class Effect final : public Task {
    public:
        explicit Effect(int32_t classIndex) : Task(classIndex) {}
    };

    explicit FakeEnemyEffectMakers(CallTrace& calls) : trace(calls)
    {
        SetGunTrackMaker(this);
        SetHitSparkMaker(this);
        SetExplosionMaker(this);
        SetMoneyMaker(this);
    }
    ~FakeEnemyEffectMakers()
    {
        SetGunTrackMaker(nullptr);
        SetHitSparkMaker(nullptr);
        SetExplosionMaker(nullptr);
        SetMoneyMaker(nullptr);
    }
    FakeEnemyEffectMakers(const FakeEnemyEffectMakers&) = delete;
    FakeEnemyEffectMakers& operator=(const FakeEnemyEffectMakers&) = delete;

    Task* Spawn(int32_t points, float width) override
    {
        trace.Add("trail " + std::to_string(points) + " " + Number(width));
        return Make(makesTrails, 17, trails);
    }
    void SetColor(Task*, int32_t r, int32_t g, int32_t b, int32_t a) override
    {
        trace.Add("trail-colour " + std::to_string(r) + " " + std::to_string(g) + " " + std::to_string(b) + " " +
                  std::to_string(a));
    }
    void SetHead(Task*, const Vec3& point, float) override
    {
        heads.push_back(point);
        trace.Add("trail-head " + Point(point));
    }
    void ShortenTo(Task*, const Vec3& point, const Vec3&) override { trace.Add("trail-shorten " + Point(point)); }
    void FadeOut(Task*) override { trace.Add("trail-fade"); }

    Task* Spawn(const Vec3& at, const Vec3& direction, float scale, uint32_t colour, int32_t countA,
                int32_t countB) override
    {
        sparkDirection = direction;
        char text[64];
        std::snprintf(text, sizeof text, " %g %08x %d %d", scale, colour, countA, countB);
        trace.Add("spark " + Point(at) + text);
        return Make(true, 84, others);
    }
    Task* Spawn(const Vec3& at, uint8_t debris, float size, uint32_t colour, int32_t hold, int32_t fade,
                float countScale, uint8_t flash) override
    {
        char text[96];
        std::snprintf(text, sizeof text, " %d %g %08x %d %d %g %d", debris, size, colour, hold, fade, countScale, flash);
        trace.Add("explosion " + Point(at) + text);
        return Make(true, 16, others);
    }
    Task* Spawn(const Vec3& at, int32_t amount, int32_t coinLimit, uint8_t homeIn) override
    {
        moneyAt = at;
        trace.Add("money " + std::to_string(amount) + " " + std::to_string(coinLimit) + " " + std::to_string(homeIn));
        return Make(makesMoney, 50, money);
    }

    static std::string Number(float value)
    {
        char text[32];
        std::snprintf(text, sizeof text, "%g", value);
        return text;
    }
    static std::string Point(const Vec3& p) { return Number(p.x) + " " + Number(p.y) + " " + Number(p.z); }

    CallTrace& trace;
    bool makesTrails = true;
    bool makesMoney = true;
    std::vector<Task*> trails;
    std::vector<Task*> money;
    std::vector<Task*> others;
    std::vector<Vec3> heads;
    Vec3 sparkDirection{};
    Vec3 moneyAt{};

private:
    Task* Make(bool makes, int32_t classIndex, std::vector<Task*>& made)
    {
        if (!makes)
            return nullptr;
        made.push_back(new Effect(classIndex));
        return made.back();
    }
};
