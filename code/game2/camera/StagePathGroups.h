#pragma once
// The stage's path groups: each a group node of the stage model whose children are the objects the stage
// set-up placed along a path (the "OBJ170" to "OBJ172" nodes), kept while the stage lives, with the
// interval in seconds at which the stage spawns along them. One table for the game. Main thread only.
#include <cstdint>

struct ModelNode;

class StagePathGroups {
public:
    static constexpr int32_t kCapacity = 300;

    struct Group {
        ModelNode* node = nullptr;
        // The group's first count children, owned by the table.
        ModelNode** objects = nullptr;
        int32_t count = 0;
    };

    static StagePathGroups& Instance();

    ~StagePathGroups() { Clear(); }

    // Keeps the group and its first objectCount children in the first free entry; false, keeping nothing,
    // for a null node, a negative count, or a full table.
    bool Add(ModelNode* group, int32_t objectCount);
    // Only while the table holds a group: every entry freed and emptied, and a new spawn interval of
    // 7.5 + 5 x rand()/32768 seconds drawn from the C runtime's generator.
    void Clear();

    int32_t Count() const { return count_; }
    const Group& At(int32_t index) const { return groups_[index]; }
    float SpawnInterval() const { return spawnInterval_; }

private:
    Group groups_[kCapacity];
    int32_t count_ = 0;
    float spawnInterval_ = 0.0f;
};
