#pragma once
// The player's motel room (stage index 62): it places the room's three pickups when it opens, keeps the
// room's player motions for its menus, opens one menu at a time by type (0 the closet, 1 the magazines, 2
// the television, 3 the cat: the cat's introduction the first time), runs the open menu and deletes it when
// it has finished, runs the cat care every frame, and keeps the game camera fixed while the care holds it
// or a menu is open. The care's state is the stage's special state (the vehicles of the stage stop while an
// action runs). Made by the stage's gimmick factory; reached through CurrentStageGimmick on this stage only.
// Main thread only.
#include <cstdint>

#include "game2/menu/CatCare.h"
#include "game2/stage/StageObject.h"

class Motion;
class WmMenuManager;

class MotelRoomGimmick final : public StageObject, public StageSpecialState, public CatMenuHost {
public:
    static constexpr int32_t kStageIndex = 62;
    static constexpr int32_t kRoomMotions = 16;
    // Where the closet's, the magazines' and the television's motions start in the room's list.
    static constexpr int32_t kClosetMotions = 0;
    static constexpr int32_t kMagazineMotions = 5;
    static constexpr int32_t kVideoMotions = 13;
    // Set once the cat's introduction has played.
    static constexpr int32_t kCatIntroSeenBit = 849;
    static constexpr int32_t kPickupObject = 158;
    static constexpr float kPickupScale = 0.25f;
    static constexpr int32_t kPickups = 3;

    enum MenuType : int32_t { kCloset = 0, kMagazines = 1, kVideo = 2, kCat = 3 };

    MotelRoomGimmick();
    ~MotelRoomGimmick() override;

    // The room model dressed by progress and purchases, then the three pickups, made to appear at once.
    bool Init() override;
    // The open menu lives on until the teardown deletes the room.
    bool Term() override { return true; }
    void Update() override;
    void DrawLate() override;
    int32_t State() const override { return care.state; }
    void OpenCatMenu() override { OpenMenu(kCat); }

    // Nothing while a menu is open or for an unknown type; type 3 while the introduction has not been seen
    // marks it seen and starts it instead of the menu.
    void OpenMenu(int32_t type);
    // What the script's "IsOpenShop" answers here.
    bool MenuOpen() const { return menu != nullptr; }
    WmMenuManager* Menu() const { return menu; }

    CatCare care;
    WmMenuManager* menu = nullptr;
    Motion* motions[kRoomMotions] = {};

private:
    // The menu of the type, null when it has none.
    WmMenuManager* MakeMenu(int32_t type);
    void StepCamera();
};

// The motel room in the stage's gimmick factory and the cat care's view of play.
void InstallMotelRoom();
