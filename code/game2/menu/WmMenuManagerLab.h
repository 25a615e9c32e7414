#pragma once
// The weapon lab's menu: the two beam blades of the first two item records, each sold once. A blade the
// player does not own and can pay for opens the confirmation window; a purchase takes the price (the money
// kept between 0 and the limit), puts the blade in the locker and shows it sold. Buying the player's first
// blade arms the weapon-change notice. States: 1 waits for the greeting's conversation to close, 2 opens
// (36 frames), 3 browsing, 4 closes (36 frames), 6 finished. Made with new by the lab's stage object when
// its counter asks for the menu, deleted by it once IsRunning is false. Main thread only.
#include <cstdint>

#include "game2/menu/WmItemData.h"
#include "game2/menu/WmMenuManager.h"
#include "game2/ui/widgets/StatusWindow.h"

class WmMenuManagerLab final : public WmMenuManager {
public:
    static constexpr int32_t kBlades = 2;
    static constexpr uint32_t kBladeCodes[kBlades] = {0, 2};
    static constexpr uint32_t kTheme = 0x46B49EFFu;
    static constexpr int32_t kTextTitle = 66, kTextWeapon = 104, kTextExit = 148, kTextKeyHelp = 384;
    static constexpr float kPanelWidth = 358.0f;
    static constexpr float kSlideFrames = 36.0f;
    static constexpr int32_t kDrawPriority = 192;
    static constexpr int32_t kSoundDecide = 395, kSoundRefused = 398, kSoundPurchase = 667;

    enum State : int32_t { kWaitTalk = 1, kOpening = 2, kBrowsing = 3, kClosing = 4, kFinished = 6 };

    WmMenuManagerLab();

    void Update() override;
    void QueueDraw() override;
    bool IsRunning() override { return timer.state != kFinished; }
    // The first blade of the player's whole locker was bought in this menu.
    bool OwnerQuery() override { return firstBladeBought != 0; }
    bool HasBoughtFirstBlade() { return OwnerQuery(); }
    void OnDecide(int32_t row, int32_t item) override;
    void OnSelectionChanged(int32_t, int32_t) override {}

    // Owned: in the locker or worn in the code's equipment slot.
    static bool IsBladeOwned(uint32_t code);

    // Per blade (by record), 1 while the player does not own it.
    uint8_t notOwned[kBlades] = {};
    // The record each row shows.
    int32_t rowRecord[kBlades] = {};
    uint8_t firstBladeBought = 0;
    StatusWindow statusWindow;
    char names[kBlades][WmItemRecord::kNameBytes + 1] = {};

private:
    void ReadOwnership();
    void Leave();
    void Purchase();
};
