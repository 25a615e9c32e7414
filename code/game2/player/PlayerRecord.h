#pragma once
// The player's persistent record: what survives stage changes and goes into save data. The player keeps
// one inside itself, the actor manager one between stages, the progress record one per save slot; all three
// are these 1,636 bytes in this layout.
#include <cstddef>
#include <cstdint>

#include "game2/menu/CatSaveRecord.h"

// A blade battery (16 bytes).
struct PlayerBattery {
    int32_t type;      // 0 to 3
    int16_t charge;    // 1000
    int16_t maxCharge; // 1000
    float rate;        // 1.0
    uint8_t flag;
    uint8_t pad[3];
};

class GcFile;
class Model;

// An equipment slot (68 bytes): 0 the right-hand blade, 1 to 5 the parts "G", "J", "S", "P", "B", 6 the body
// ("T"), 7 the part "H", 8 the left-hand blade of motion set 3.
struct PlayerEquipSlot {
    int32_t state; // 10 loaded and idle, 5 reload requested, 0 start loading, 1 to 4 loading
    uint8_t reloadPending;
    uint8_t pad0[3];
    GcFile* request;
    void* fileBuffers[2];
    Model* model;
    void* textureBuffers[2];
    int32_t itemCode; // -1 none
    uint8_t byteValue;
    uint8_t pad1[3];
    int32_t words[2];
    char name[8];
    uint32_t bufferSizes[3]; // of the model buffer and the two texture buffers
};

struct PlayerRecord {
    float maxLife;
    float life;
    PlayerBattery batteries[4];
    PlayerEquipSlot equipSlots[9];
    int32_t locker[200];
    float stats[3];
    float attackBonus;
    int32_t money;
    uint8_t comboStep;
    uint8_t pad0[3];
    float homeTownPosition[3];
    float homeTownYaw;
    uint8_t throwVariant;
    uint8_t learnedThrows[17];
    uint8_t comboStepBest;
    uint8_t pad1;
    int32_t attackCounter;
    int32_t managerCounter;
    uint8_t finishFlag;
    uint8_t grabFlag;
    uint8_t bonusFlag;
    uint8_t pad2;
    uint32_t highScore; // never goes down while stored without reset
    // The tail from here is not copied field by field: its owners read and write it in place in the
    // player's own record, and a stage change or a save carries it whole. A reset zeroes it up to the cat's
    // record, which starts at 11,000 g and mood 30.
    static constexpr int32_t kMagazineCount = 10;
    uint8_t magazineRead[kMagazineCount]; // magazines 1 to 10: non-zero once read
    uint8_t catRewardFlag;                // set once the cat's weight goal scene has played
    uint8_t tailReserved[37];
    int32_t bonusWords[3];
    CatSaveRecord catRecord;
};

static_assert(sizeof(PlayerBattery) == 16 && sizeof(PlayerEquipSlot) == 68 && sizeof(PlayerRecord) == 1636);
static_assert(offsetof(PlayerRecord, equipSlots) == 72 && offsetof(PlayerRecord, locker) == 684 &&
              offsetof(PlayerRecord, stats) == 1484 && offsetof(PlayerRecord, money) == 1500 &&
              offsetof(PlayerRecord, homeTownPosition) == 1508 && offsetof(PlayerRecord, throwVariant) == 1524 &&
              offsetof(PlayerRecord, comboStepBest) == 1542 && offsetof(PlayerRecord, attackCounter) == 1544 &&
              offsetof(PlayerRecord, finishFlag) == 1552 && offsetof(PlayerRecord, highScore) == 1556 &&
              offsetof(PlayerRecord, magazineRead) == 1560 && offsetof(PlayerRecord, catRewardFlag) == 1570 &&
              offsetof(PlayerRecord, bonusWords) == 1608 && offsetof(PlayerRecord, catRecord) == 1620);
