#pragma once
// The menu opener: the story scripts' way into the town's counter scenes and the motel room's menus. The
// task itself is a persistent, idle task (one at a time, reached through Instance) that carries a request
// pair the game's progress keeps; CallShop acts on the current stage's room object, by kind:
//   0 the clothing shop's visit (stage 61), 1 the weapon lab's (64), 2 the gym's (65),
//   3 to 6 the motel room's closet, magazines, television and cat care (62).
// A kind is refused while its room's visit or menu runs, and does nothing on a stage whose room is not the
// one the kind names. Main thread only.
#include <cstdint>

#include "game2/system/task/Task.h"

class MenuTask final : public Task {
public:
    static constexpr int32_t kRegistryEntry = 45;
    static constexpr int32_t kKinds = 7;

    // The live task, made first when none lives (what the registry's create entry and the game's set-up
    // call).
    static MenuTask* Create();
    static MenuTask* Instance();
    // Opens by kind; false when the kind is out of range, its room is not the current stage's, or the
    // room refused (a visit or menu runs).
    static bool CallShop(int32_t kind);

    void OnKill() override;

    int32_t requestValue = -1;
    int32_t requestId = -1;
    int32_t counter = 0;
    uint8_t active = 0;

private:
    MenuTask();
};

// The task's registry entry.
void InstallMenuTask();
