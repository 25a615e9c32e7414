#pragma once
// What the character, camera and cut-scene code use of the in-game interface beside the player-status display
// (StatusDisplayLink): lock-on icons, the loading screen, the slot reel's bonus flags, sprite-cell labels,
// caption message sets and the per-language message items. GetInterfaceServices answers the installed
// services, or ones that show nothing while the interface code has installed none. Main thread only.
#include <cstdint>

class BattleIcon;
class RslTable;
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
    // The heads-up display's byte that a reel bonus waits to be taken.
    virtual bool SlotBonusPending() = 0;
    virtual void ClearSlotBonusPending() = 0;
    // Starts the reel with a result of 51, 52, 54 or 55, or only counts with -1.
    virtual void StartSlotReel(int32_t count, int32_t result) = 0;
    // The reel is on screen (sliding in, spinning or showing its result).
    virtual bool IsSlotReelSpinning() = 0;

    // (Re)starts a sprite-cell label's open animation when it is idle or closed.
    virtual void StartSpriteLabel(void* label, void* owner, int32_t cellA, int32_t cellB, uint8_t flag) = 0;

    // Caption message sets.
    virtual void* CreateMessageSet(RslTable* resources) = 0;
    virtual void SetMessageTextImage(void* set, void* image) = 0;
    virtual void StartMessageGroup(void* set, int32_t group) = 0;
    virtual void DestroyMessageSet(void* set) = 0;
    // The message item of the game's language in a resource list; null when absent.
    virtual void* FindLanguageMessageItem(RslTable* resources) = 0;
    // Entry n of the current language's string table (the save menu's texts); "" when there is none.
    virtual const char* LocalizedText(int32_t n) = 0;

protected:
    ~InterfaceServices() = default;
};

InterfaceServices& GetInterfaceServices();
// Null puts back the services that show nothing.
void SetInterfaceServices(InterfaceServices* services);

// What makes the battle icons while no services are installed; null makes none.
using BattleIconMaker = BattleIcon* (*)();
void SetBattleIconMaker(BattleIconMaker maker);
