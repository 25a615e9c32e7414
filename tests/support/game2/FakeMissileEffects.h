#pragma once
// The missile's flame and ground services as the tests drive them: flames are plain tasks of the flame
// class that record their emitting switch and emissions; the ground is one the test sets (none by default)
// and the marks and ripples are recorded. Each installs itself while it lives.
#include <vector>

#include "game2/chrfx/MissileEffects.h"
#include "game2/system/task/Task.h"

class FakeMissileFlames final : public MissileFlames {
public:
    static constexpr int32_t kFlameClass = 29;

    class Flame final : public Task {
    public:
        Flame() : Task(kFlameClass) {}
        bool emitting = false;
        int emitted = 0;
        Vec3 lastPosition{};
        Vec3 lastDirection{};
    };

    FakeMissileFlames() { SetMissileFlames(this); }
    ~FakeMissileFlames() { SetMissileFlames(nullptr); }
    FakeMissileFlames(const FakeMissileFlames&) = delete;
    FakeMissileFlames& operator=(const FakeMissileFlames&) = delete;

    Task* CreateFlame(const Vec3&, uint32_t colour, float, float, int32_t frames) override
    {
        colours.push_back(colour);
        counts.push_back(frames);
        return new Flame();
    }
    void SetFlameEmitting(Task* flame, bool emitting) override { static_cast<Flame*>(flame)->emitting = emitting; }
    void EmitFlame(Task* flame, const Vec3& position, const Vec3& direction) override
    {
        auto* f = static_cast<Flame*>(flame);
        ++f->emitted;
        f->lastPosition = position;
        f->lastDirection = direction;
    }
    void SpawnRipple(const Vec3& position) override { ripples.push_back(position); }

    std::vector<uint32_t> colours;
    std::vector<int32_t> counts;
    std::vector<Vec3> ripples;
};

class FakeMissileGround final : public MissileGround {
public:
    struct Mark {
        float value;
        Vec3 point;
        int32_t count;
    };

    FakeMissileGround() { SetMissileGround(this); }
    ~FakeMissileGround() { SetMissileGround(nullptr); }
    FakeMissileGround(const FakeMissileGround&) = delete;
    FakeMissileGround& operator=(const FakeMissileGround&) = delete;

    bool ProbeGround(const Vec3& point, Vec3* ground, int32_t* kind) override
    {
        probes.push_back(point);
        if (material < 0)
            return false;
        *ground = {point.x, height, point.z};
        *kind = material;
        return true;
    }
    void SpawnGroundMarks(float value, const Vec3& point, int32_t count) override
    {
        marks.push_back({value, point, count});
    }
    void SpawnGroundReaction(const Vec3& point) override { reactions.push_back(point); }

    int32_t material = -1; // -1: no ground
    float height = 0.0f;
    std::vector<Vec3> probes;
    std::vector<Mark> marks;
    std::vector<Vec3> reactions;
};
