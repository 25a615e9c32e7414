#pragma once
// The motel room's closet: the seven clothing slots, each listing the pieces the player owns for it. The
// highlighted piece is put on at once as a preview; deciding on it and answering yes makes it the worn
// piece (the piece worn before goes back into the locker, the new one leaves it). A piece the player has
// not looked at yet is marked new until the cursor first rests on it. The camera moves to the body part of
// the open category, the stick turns the player, and the menu is entered and left through short walk-in
// and walk-out scenes. The closet cannot be left while a preview is still being put on.
//
// States: 1 walk-in (122 frames), 2 waits for the entering camera cut, 3 takes the camera, 4 opens (36
// frames), 5 browsing, 6 walk-out, 7 closes (36 frames), 8 waits for the leaving camera cut, 9 finished.
// Made with new by the motel room (or the menu opener) when no other menu is open, deleted by it once
// IsRunning is false. Main thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/menu/EquipRequest.h"
#include "game2/menu/WmItemData.h"
#include "game2/menu/WmMenuManager.h"
#include "game2/ui/widgets/StatusWindow.h"
#include "game2/ui/widgets/TripleState.h"

class Motion;

// The closet's preview: the piece asked for is put on over the next frames; ready (done) once it is worn.
using ClosetPreview = EquipRequest;

class WmMenuManagerMotelCloset final : public WmMenuManager {
public:
    static constexpr int32_t kCategories = 7;
    static constexpr int32_t kMaxRecords = 109;
    static constexpr int32_t kMotions = 5;
    static constexpr uint32_t kTheme = 0x46B49EFFu;
    static constexpr int32_t kTextTitle = 136, kTextExit = 137, kTextKeyHelp = 380;
    static constexpr float kPanelWidth = 339.0f;
    static constexpr int32_t kDrawPriority = 192;
    static constexpr int32_t kSoundDecide = 395, kSoundRefused = 398;
    static constexpr int32_t kTurnResetButton = 22;
    static constexpr float kTurnRate = 0.0007730297f;

    enum State : int32_t {
        kWalkIn = 1,
        kCutWait = 2,
        kTakeCamera = 3,
        kOpening = 4,
        kBrowsing = 5,
        kWalkOut = 6,
        kClosing = 7,
        kLeaveCutWait = 8,
        kFinished = 9,
    };

    // A category: its first record and record count in the item data, the equipment slot its pieces take,
    // and the camera's eye and target while it is open.
    struct Category {
        int32_t firstRecord;
        int32_t records;
        int32_t slot;
        Vec3 eye;
        Vec3 target;
    };
    static const Category kCategoryTable[kCategories];

    // motions: five entries of the room's "PC_MOTION" list (not owned; null entries play nothing).
    explicit WmMenuManagerMotelCloset(Motion* const* motions);
    ~WmMenuManagerMotelCloset() override;

    void Update() override;
    void QueueDraw() override;
    bool IsRunning() override { return timer.state != kFinished; }
    bool IsInteractive() override { return timer.state == kBrowsing; }
    void OnDecide(int32_t row, int32_t item) override;
    void OnSelectionChanged(int32_t row, int32_t item) override;

    // In the locker, or the piece worn in its category's slot.
    static bool IsItemOwned(uint32_t code);

    Motion* motions[kMotions] = {};
    int32_t wornCode = -1;
    TripleState cameraEye;
    TripleState cameraTarget;
    Vec3 savedEye = {};
    Vec3 savedTarget = {};
    EaseAxis yaw; // current (shown) and target (goal), radians
    ClosetPreview preview;
    StatusWindow statusWindow;
    char names[kCategories][kMaxRecords][WmItemRecord::kNameBytes + 1] = {};

private:
    void BuildRows();
    void LayOutButtons();
    int32_t OpenCategory() const;
    // The preview is on and the stage runs with a ready player.
    bool Settled();
    void StepState();
    void StepCamera();
    void StepTurn();
};
