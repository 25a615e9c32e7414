#pragma once
// The weapon lab's owner at the counter: a talk point over the character "NOM00" that remembers which of
// the two blades the player owned when the visit began, greets by whether the lab has been visited (event
// bit 889) and how far the story is, and says goodbye by whether a blade was bought. The owner's counter
// chooses the pairs by a coin flip before every scene. Main thread only.
#include <cstdint>

#include "game2/menu/NpcTalkPoint.h"

class LabTalkPoint final : public NpcTalkPoint {
public:
    static constexpr const char* kOwner = "NOM00";
    static constexpr int32_t kVisitedBit = 889;
    // From this main mission on the owner greets as an old acquaintance.
    static constexpr int32_t kLateMission = 12;
    static constexpr uint32_t kBladeA = 0, kBladeB = 2;

    // The owner's name and motion pairs.
    LabTalkPoint();

    // Both blades' ownership as the player's locker holds them now.
    void RememberBlades();
    // The label of the conversation the scene starts (draws from the C library generator where it picks).
    const char* ChooseLabel();

    uint8_t ownsBladeA = 0;
    uint8_t ownsBladeB = 0;

protected:
    void StateArrive() override;
    void StateTalk() override;
    void StateWaitTalkEnd() override;
};
