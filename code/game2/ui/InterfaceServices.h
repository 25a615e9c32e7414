#pragma once
// What the character, camera and cut-scene code use of the in-game interface beside the player-status display
// (StatusDisplayLink): lock-on icons, the loading screen and the heads-up slot reel. GetInterfaceServices
// answers the program's own, over the live loading screen, the installed battle-icon maker and the reel of
// the heads-up display while one is up; tests install fakes. Main thread only.
#include <cstdint>

class BattleIcon;
class Task;

class InterfaceServices {
public:
    // A new lock-on icon task; null when none can be made.
    virtual BattleIcon* CreateBattleIcon() = 0;

    // The loading screen: made, asked for its phase (-1 without one; 22 holds the camera inputs and damage),
    // whether it reports ready, and ended with a fade (only while waiting).
    virtual Task* CreateNowLoading() = 0;
    virtual int32_t NowLoadingPhase() = 0;
    virtual bool NowLoadingReady() = 0;
    virtual void EndNowLoading() = 0;

    // The slot reel's bonus kinds 0 to 4.
    virtual bool SlotBonusFlag(int32_t kind) = 0;
    virtual void ClearSlotBonusFlag(int32_t kind) = 0;
    // A bonus banner has ended and its bonus waits to be taken.
    virtual bool SlotBonusPending() = 0;
    virtual void ClearSlotBonusPending() = 0;
    // Starts the reel with a result of 51, 52, 54 or 55, or only counts with -1.
    virtual void StartSlotReel(int32_t count, int32_t result) = 0;
    // The reel is on screen (sliding in, spinning or showing its result).
    virtual bool IsSlotReelSpinning() = 0;

protected:
    ~InterfaceServices() = default;
};

InterfaceServices& GetInterfaceServices();
// Null puts back the program's own.
void SetInterfaceServices(InterfaceServices* services);

// What makes the program's battle icons; null makes none.
using BattleIconMaker = BattleIcon* (*)();
void SetBattleIconMaker(BattleIconMaker maker);
