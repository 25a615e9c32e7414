#pragma once
// The gym's stat levels and its training offers. Muscle and stamina each have a level 0 to 7, kept as a
// chain of seven event bits: the level is the number of leading bits of the chain that are set, so a gap
// stops the count. A stat at level L is raised by setting the chain's bit L. The offers are the 14 gym
// records of the shop's item table, one per stat and level, each on offer up to a main mission. Main
// thread only; without a MAIN task every level reads 0.
#include <cstdint>
#include <memory>

#include "game2/jobmission/MenuSelector.h"
#include "game2/menu/TalkStepper.h"
#include "game2/ui/widgets/PhaseTimer.h"

class GymTraining;
class GymTrainer;
class GymTrainerTalkPoint;
class RslTable;
class WmMenuManager;

// One offer record of the item table (32 bytes, big-endian in the data).
struct GymOffer {
    char text[21];     // up to 20 characters, always ended
    uint32_t itemCode;
    int32_t price;
    int32_t missionBound; // on offer while the loaded main mission's index is at most this
};

// The gym's counter (the instance part): one visit runs as the trainer's greeting, the training menu, the
// chosen training with its scenes and the trainer's verdict, the farewell and the closing scene, through a
// talk stepper whose requests the gym's stage object turns into the menu made and deleted (it stores the
// menu's choice before deleting it). States: 0 idle, 1 after the greeting, 2 the menu, 4 the training
// starts, 3 the training runs, 5 the verdict, 6 the farewell, 7 the closing scene, 8 the end. Every state
// acts once the stepper's step is done; every change is asked for the next update.
class Gym {
public:
    enum Choice : int32_t { kChoiceNone = 0, kChoiceLeave = 1, kChoiceStamina = 2, kChoiceMuscle = 3 };

    Gym();
    ~Gym();
    Gym(const Gym&) = delete;
    Gym& operator=(const Gym&) = delete;

    // The player steps up to the counter: the greeting starts; false, changing nothing, while a visit runs.
    bool Enter();
    // One frame with the open menu (null while none).
    void Update(WmMenuManager* menu);
    bool VisitRunning() const { return stepper.handler != nullptr; }

    TalkStepper stepper;
    PhaseTimer timer;
    std::unique_ptr<GymTrainerTalkPoint> trainer;
    std::unique_ptr<GymTraining> training;
    int32_t choice = kChoiceNone;
    uint32_t musicHandle = 0;
    MenuSelector selector;

    static constexpr int32_t kMaxLevel = 7;
    static constexpr int32_t kChainLength = 7;
    enum Stat : int32_t { kStamina = 0, kMuscle = 1 };
    static constexpr int32_t kOfferCount = 14;
    // Where the gym's records start in the item table, and their size.
    static constexpr uint32_t kOfferOffset = 19968;
    static constexpr uint32_t kOfferSize = 32;
    // Both bits of a chain, first to last.
    static constexpr int32_t kMuscleChain[kChainLength] = {900, 899, 898, 897, 896, 895, 894};
    static constexpr int32_t kStaminaChain[kChainLength] = {907, 906, 905, 904, 903, 902, 901};

    static int32_t GetMuscleLevel();
    static int32_t GetStaminaLevel();
    static int32_t GetLevel(int32_t stat);
    // Sets the chain bit that raises the stat by one; nothing at level 7.
    static void RaiseLevel(int32_t stat);
    // Both stats at 7.
    static bool AllTrained();

    // Record 624 + i's place among the 14: stamina for even i, muscle for odd, level i / 2.
    static int32_t OfferStat(int32_t i) { return i % 2 == 0 ? kStamina : kMuscle; }
    static int32_t OfferLevel(int32_t i) { return i / 2; }
    // The 14 offers of the shop data ("SHOP_DATA") for a language, read through the shops' item reader
    // (FindWmItemData) from kOfferOffset. False, with nothing filled, when an item is missing or the table
    // is too short for the records.
    static bool ReadOffers(RslTable* shopData, int32_t language, GymOffer out[kOfferCount]);
    // Record i is on offer: its bound is at least the loaded main mission's index (-1 when none), or the
    // progress record's all-items flag is set.
    static bool OnOffer(const GymOffer& offer);
    // False when both stats are at 7, or as soon as one offer is on offer for the current level of its
    // stat; true when none is. Money plays no part. The offers come from the stage's "SHOP_DATA"; a stage
    // without readable offers offers nothing (logged).
    static bool CannotAffordTraining();
    // The same test over offers already read.
    static bool CannotAffordTraining(const GymOffer* offers, bool offersRead);

private:
    // The handler that waits for the scene the caller starts next; hidden: the player is made invisible.
    void BeginScene(TalkStepHandler handler, bool hidden);
};
