#pragma once
// The clothing shop's clerk at the counter: a talk point over the character "MDU10" with its own
// conversations (the first visit's greeting, later greetings and the goodbye), the player hidden while the
// clerk arrives and held at the counter while greeted. Main thread only.
#include "console/mtx/MtxTypes.h"
#include "game2/menu/NpcTalkPoint.h"

class ShopTalkPoint final : public NpcTalkPoint {
public:
    static constexpr const char* kClerk = "MDU10";
    // Set once the first visit's greeting has started.
    static constexpr int32_t kFirstVisitBit = 890;
    static constexpr const char* kFirstEnter = "FIRST_ENTER_01";
    static constexpr const char* kEnter = "ENTER_01";
    static constexpr const char* kExit = "EXIT_01";
    static constexpr Vec3 kGreetSpot = {-3.6f, 0.0f, -37.0f};
    static constexpr float kGroundOffset = 8.0f;

    // The clerk's name and pairs 0 {0, 0}, 1 {1, 2}, 8 {0, 0}.
    ShopTalkPoint();

protected:
    void StateArrive() override;
    void StateGreet() override;
    void StateTalk() override;
    void StateReact() override {}
};
