#pragma once
// The clothing shop's menu: seven categories of clothes read from fixed places of the stage's item records,
// every highlighted piece put on the player at once as a free preview, the player turned with the turn axis
// (button 22 turns back to the front), a purchase through the confirmation window that takes the money,
// keeps the bought piece on and puts the piece worn before into the item locker. A scripted camera frames
// the category's part of the body. The menu can be left only when no preview is active and the last piece
// asked for is on, so the player never walks out in an unbought piece.
//
// States: 9 the walk to the counter (60 frames), 10 waits for the camera cut, 11 the menu slides in (36
// frames), 12 interactive, 13 turning back after the exit, 14 and 15 the walk away, 16 finished. Made with
// new by the shop counter when its stepper asks for the menu, deleted by it once IsRunning is false. Main
// thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/menu/EquipRequest.h"
#include "game2/menu/WmItemData.h"
#include "game2/menu/WmMenuManager.h"
#include "game2/ui/widgets/StatusWindow.h"
#include "game2/ui/widgets/TripleState.h"

class Motion;

class WmMenuManagerShopAREA51 final : public WmMenuManager {
public:
    static constexpr int32_t kCategories = 7;
    static constexpr int32_t kMaxRecords = 109;
    static constexpr int32_t kCounterMotions = 4;
    static constexpr uint32_t kTheme = 0x31A550FFu;
    static constexpr int32_t kTextTitle = 65, kTextExit = 127, kTextKeyHelp = 383;
    static constexpr float kPanelWidth = 339.0f;
    static constexpr int32_t kDrawPriority = 192;
    static constexpr int32_t kSoundDecide = 395, kSoundRefused = 398, kSoundPurchase = 667;
    static constexpr int32_t kTurnResetButton = 22;
    static constexpr float kTurnRate = 0.0007730297f;
    static constexpr float kGroundOffset = 8.0f;

    enum State : int32_t {
        kWalkIn = 9,
        kCutWait = 10,
        kSlideIn = 11,
        kInteractive = 12,
        kTurnBack = 13,
        kWalkOut = 14,
        kLeave = 15,
        kFinished = 16,
    };

    // Where each category's records start in the item data, how many, and the equipment slot its pieces
    // occupy.
    struct Category {
        uint32_t offset;
        int32_t records;
        int32_t slot;
    };
    static constexpr Category kCategoryTable[kCategories] = {{2080, 109, 6}, {448, 11, 2},  {1120, 10, 4},
                                                             {128, 10, 1},   {1760, 10, 7}, {1440, 10, 5},
                                                             {800, 10, 3}};

    // counterMotions: the counter's four player motions (not owned; null entries play nothing).
    explicit WmMenuManagerShopAREA51(Motion* const* counterMotions);

    void Update() override;
    void QueueDraw() override;
    bool IsRunning() override { return timer.state != kFinished; }
    bool IsInteractive() override { return timer.state == kInteractive; }
    void OnDecide(int32_t row, int32_t item) override;
    void OnSelectionChanged(int32_t row, int32_t item) override;
    void SetupButtons() override;

    // The category's name in the language: 0 to 6, any other language reads English.
    static const char* CategoryName(int32_t category, int32_t language);

    int32_t previousItem = -1;
    uint8_t tryOn = 0;
    uint8_t restoring = 0;
    TripleState eyeEase;
    Vec3 defaultEye = {};
    TripleState targetEase;
    Vec3 defaultTarget = {};
    EaseAxis yaw;   // current and target (yawTarget) of the player's turn, in radians
    Motion* counterMotions[kCounterMotions] = {};
    StatusWindow statusWindow;
    EquipRequest equipRequest;
    // The names the rows show, copied from the records with their 20-byte bound.
    char itemNames[kCategories][kMaxRecords][WmItemRecord::kNameBytes + 1] = {};

private:
    // Leaving a list or the menu: the last piece is on, the stage runs with a ready player, no preview.
    bool CanLeave();
    // The conditions without the preview.
    bool Settled();
    void BuildRows();
    void Purchase();
    void StepState();
    void StepCamera();
    void StepTurn();
    void PlaceAndPlay(const Vec3& at, float yawValue, int32_t motion);
    int32_t OpenCategory() const;
};
