#pragma once
// The menus' view of the game, set by the test: input allowed, the player's place and money, the wheel,
// the stage's resource entries by name, the language and the progress. Installs itself while it lives.
#include <map>
#include <string>

#include "game2/menu/WmMenuWorld.h"

class FakeWmMenuWorld final : public WmMenuWorld {
public:
    FakeWmMenuWorld() { SetWmMenuWorld(this); }
    ~FakeWmMenuWorld() { SetWmMenuWorld(nullptr); }
    FakeWmMenuWorld(const FakeWmMenuWorld&) = delete;
    FakeWmMenuWorld& operator=(const FakeWmMenuWorld&) = delete;

    bool InputAllowed() override { return inputAllowed; }
    bool PositionedSoundsSuppressed() override { return suppressed; }
    bool PlayerPosition(Vec3* out) override
    {
        if (!hasPlayer)
            return false;
        *out = position;
        return true;
    }
    int32_t PlayerMoney() override { return money; }
    float PointerWheel() override { return wheel; }
    RslTable* StageEntry(const char* name) override
    {
        auto it = entries.find(name);
        return it != entries.end() ? it->second : nullptr;
    }
    int32_t Language() override { return language; }
    int32_t MainMissionIndex() override { return mission; }
    bool CompletionFlag() override { return complete; }

    bool inputAllowed = true;
    bool suppressed = false;
    bool hasPlayer = true;
    Vec3 position = {1.0f, 2.0f, 3.0f};
    int32_t money = 0;
    float wheel = 0.0f;
    std::map<std::string, RslTable*> entries;
    int32_t language = 1;
    int32_t mission = 0;
    bool complete = false;
};
