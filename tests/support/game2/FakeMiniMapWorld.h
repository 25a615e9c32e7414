/*
 * Answers each of the map's queries from a public field, so a test changes what the map sees by
 * assigning to a field between updates. Construction registers the object through SetMiniMapWorld
 * and destruction registers null instead of the previous world, so keep one instance alive at a
 * time.
 */
#pragma once
// The world the mini map reads, as a test sets it; installs itself while it lives.
#include <vector>

#include "game2/ui/hud/MiniMapWorld.h"

class FakeMiniMapWorld final : public MiniMapWorld {
public:
    FakeMiniMapWorld() { SetMiniMapWorld(this); }
    ~FakeMiniMapWorld() { SetMiniMapWorld(nullptr); }
    // A copy's destructor would clear the registration while the original still lived.
    FakeMiniMapWorld(const FakeMiniMapWorld&) = delete;
    FakeMiniMapWorld& operator=(const FakeMiniMapWorld&) = delete;

    Vec3 PlayerPosition() override { return player; }
    float PlayerYaw() override { return playerYaw; }
    int32_t PlayerControlState() override { return controlState; }
    int32_t PlayerCharacter() override { return character; }
    void CameraView(Vec3* eyeOut, Vec3* targetOut) override
    {
        *eyeOut = eye;
        *targetOut = target;
    }
    int32_t StageIndex() override { return stage; }
    float FrameDelta() override { return 1.0f; }
    bool EventBit(int32_t bit) override
    {
        // A bit missing from the list reads as clear, and duplicates are harmless.
        for (int32_t b : bits)
            if (b == bit)
                return true;
        return false;
    }
    bool MiniMapOption() override { return option; }
    void ForEachActor(void (*visit)(const MiniMapActor&, void*), void* context) override
    {
        // Visits run in vector order during the call; a visitor must not resize the vector being
        // walked.
        for (const MiniMapActor& actor : actors)
            visit(actor, context);
    }
    void ForEachArea(void (*visit)(const MiniMapArea&, void*), void* context) override
    {
        for (const MiniMapArea& area : areas)
            visit(area, context);
    }

    Vec3 player{};
    float playerYaw = 0;
    int32_t controlState = 1;
    int32_t character = 0;
    // Looking down +z by default: the map's heading is then -pi.
    Vec3 eye{0, 10, -10};
    // Target minus eye is (0, -10, 10), hence the +z heading.
    Vec3 target{0, 0, 0};
    int32_t stage = 1;
    std::vector<int32_t> bits;
    bool option = true;
    std::vector<MiniMapActor> actors;
    std::vector<MiniMapArea> areas;
};
