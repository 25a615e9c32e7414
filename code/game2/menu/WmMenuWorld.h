#pragma once
// What the town and motel menus read of the running game besides the pad and the pointer buttons: whether
// the stage runs with a ready player (menus take input only then), the player's money and place, the
// actor manager's flag that silences the menus' positioned sounds, the loaded stage's resource list, the
// language and the progress that decides which item records are on offer. The program installs its own at
// start-up; until then every answer is "nothing there". Main thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"

class RslTable;

class WmMenuWorld {
public:
    // The actor manager runs the stage (its state 2) and its player exists with its equipment ready.
    virtual bool InputAllowed() = 0;
    // The actor manager's sound-suppress flag is set: positioned menu sounds are skipped.
    virtual bool PositionedSoundsSuppressed() = 0;
    // False, out untouched, without a player.
    virtual bool PlayerPosition(Vec3* out) = 0;
    virtual int32_t PlayerMoney() = 0;
    // This frame's mouse-wheel value while the pointer is the active device, else 0.
    virtual float PointerWheel() = 0;
    // The loaded stage's resource-list entry of that name, or null.
    virtual RslTable* StageEntry(const char* name) = 0;
    virtual int32_t Language() = 0;
    // The current main mission (-1 when none) and the progress record's completion flag.
    virtual int32_t MainMissionIndex() = 0;
    virtual bool CompletionFlag() = 0;

protected:
    ~WmMenuWorld() = default;
};

WmMenuWorld& GetWmMenuWorld();
// Null puts the default back: no stage, no player, no input.
void SetWmMenuWorld(WmMenuWorld* world);
// The running game's world, installed by the program's start-up.
WmMenuWorld& WmMenuWorldOfPlay();
// The running game's world and the item lists every menu makes.
void InstallMenuFramework();

// A menu sound: a 2D effect of category 0 by id.
void PlayMenuSound(int32_t sound);
