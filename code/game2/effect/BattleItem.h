#pragma once
// Battle items: small spinning models lying in a stage until the player walks into them. Health, a full
// heal, blade battery charge, a gauge item and 30 collectibles, each taken only while it would do something
// (health below the maximum, and so on). An item the player touches but cannot take spins up and slows back
// down over three seconds, once per approach; a new item cannot be taken for its first 44 frames. Items have
// no time limit: they live until taken or until the stage deletes them all. The player's step and draw run
// them once a tick. Also here: the two drops of a defeated character, its money and its item.
//
// The models come from the "MODEL" table of the stage's "BTLITEM" table; without them an item is not drawn
// but still spins, counts down and can be taken. Main thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "libsrc2/ravav/data/GcNode.h"
#include "libsrc2/ravav/tween/GcTween.h"

class Actor;
class Model;
class Player;

class BattleItem final : public GcNode {
public:
    static constexpr int32_t kPriority = 256;
    static constexpr int32_t kPickupDelay = 4400;
    static constexpr int32_t kHealth = 8366;
    static constexpr int32_t kFullHealth = 8367;
    static constexpr int32_t kBattery = 9392;
    static constexpr int32_t kFullBattery = 9393;
    static constexpr int32_t kGauge = 10418;
    static constexpr int32_t kFirstCollectible = 939;
    static constexpr int32_t kLastCollectible = 968;
    static constexpr float kDrawReach = 520.0f;
    static constexpr float kFadeStart = 490.0f;

    // Linked last among the items (before the other items of its priority) with the kind's models when the
    // stage has them; the third value is not read.
    BattleItem(const Vec3& position, int32_t kind, int32_t unused, float size, float pickupRadius);
    // Releases both models and leaves the list.
    ~BattleItem() override;

    // The model image of that name in the "MODEL" table of the stage's "BTLITEM" table; its size to size
    // when given. Null without a loaded stage, the tables or the item.
    static void* FindModelImage(const char* name, uint32_t* size = nullptr);
    // Steps every item in list order (a taken item deletes itself).
    static void UpdateAll();
    // Draws every item between the model lighting's set-up and its end.
    static void DrawAll();
    static void SetAllActive(uint8_t active);
    static void DeleteAll();
    // The first item (the newest of the lowest priority), or null.
    static BattleItem* First();
    // Whether a player in that state could take an item of kind now, whatever the distance.
    static bool CanTake(int32_t kind, Player& player);

    void Draw();

    Vec3 position;
    int32_t kind;
    int32_t category;
    float spin = 0.0f;
    Model* itemModel = nullptr;
    Model* baseModel = nullptr;
    uint8_t active = 1;
    float size;
    float pickupRadius;
    int32_t pickupDelay = kPickupDelay;
    uint8_t refused = 0;
    GcTween appear{0.0f, GcTween::kLinear};
    GcTween refuse{0.0f, GcTween::kLinear};

private:
    // One update; true when the item was taken (and is to be deleted).
    bool Step();
    void Take(Player& player);
};

// A defeated character's money: a money drop request at its position (at most 150 pieces, flying to the
// player) and the player's money raised by the amount; nothing for an amount of 0 or less.
void DropMoneyOnDefeat(Actor& character);
// A defeated character's item: a battle item of its drop kind at its position (size 1, reach 10); nothing
// for the kind -1.
void DropItemOnDefeat(Actor& character);
