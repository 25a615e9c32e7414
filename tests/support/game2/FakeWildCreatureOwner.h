#pragma once
// The side mission as its creatures see it: the creatures the test lists.
#include <vector>

#include "game2/enemy/simple/WildCreature.h"

class FakeWildCreatureOwner final : public WildCreatureOwner {
public:
    int32_t CreatureCount() override { return int32_t(creatures.size()); }
    WildCreature* Creature(int32_t index) override
    {
        return index >= 0 && index < int32_t(creatures.size()) ? creatures[size_t(index)] : nullptr;
    }

    std::vector<WildCreature*> creatures;
};
