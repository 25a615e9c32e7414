#pragma once
// The line-spark pools as the clash glow uses them: each Create hands out a plain task of the line-spark
// class (killed by its owner like a real pool) and every Emit is counted with its arguments. Installs itself
// while it lives.
#include <vector>

#include "game2/effect/LineSparkPool.h"
#include "game2/system/task/Task.h"

class FakeLineSparkPools final : public LineSparkPools {
public:
    static constexpr int32_t kClassIndex = 137;

    struct Emitted {
        Task* pool;
        float yaw;
        Vec3 at;
        Vec3 spread;
    };

    FakeLineSparkPools() { SetLineSparkPools(this); }
    ~FakeLineSparkPools() { SetLineSparkPools(nullptr); }
    FakeLineSparkPools(const FakeLineSparkPools&) = delete;
    FakeLineSparkPools& operator=(const FakeLineSparkPools&) = delete;

    Task* Create(int32_t count) override
    {
        created.push_back(count);
        return new Pool();
    }
    void Emit(Task* pool, float yaw, const Vec3& at, const Vec3& spread) override
    {
        emitted.push_back({pool, yaw, at, spread});
    }

    std::vector<int32_t> created;
    std::vector<Emitted> emitted;

private:
    class Pool final : public Task {
    public:
        Pool() : Task(kClassIndex) {}
    };
};
