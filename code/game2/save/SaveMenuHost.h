#pragma once
// The save system as the game flow drives it: one QeSave with its menu, made when the flow asks for a save
// menu and deleted when it is done with it. While one lives, its menu is the save system's installed menu
// (the game and sound ports stay as installed). The program installs the host as the flow's save menu.
//
// The game-wide menu state word the flow writes is the menu step: 9 opens the save menu with its
// unrolling, 11 asks the save question, 2 places it quietly, 15 rolls it back after a load; other values
// are written as they are. Main thread only.
#include <memory>

#include "game2/save/PlayerNodeAnchor.h"
#include "game2/save/QeSave.h"
#include "game2/save/SaveMenu.h"
#include "game2/system/flow/FlowSaveMenuPort.h"

class SaveMenuHost final : public FlowSaveMenuPort {
public:
    static constexpr int32_t kDrawPriority = 192;

    ~SaveMenuHost();

    bool Create() override;
    bool Exists() override { return save != nullptr; }
    void Setup(RslTable* table, int32_t mode, bool flag) override;
    // The frame's input, QeSave's update (menu then storage), then the storm.
    void UpdateMenu() override;
    void QueueDraw() override;
    int32_t Result() override { return SaveOutcome; }
    const uint8_t* Header() override;
    bool HasSlots() override;
    int32_t SlotState(int32_t slot) override;
    const uint8_t* SlotRecord(int32_t slot) override;
    void Delete() override;
    int32_t State() override { return SaveMenuStep; }
    void SetState(int32_t state) override;
    void SetHeaderAndRecord(uint8_t* header, uint8_t* record) override;
    void ReleaseAssets() override;
    void ResetColours() override;
    // The menu made now or later follows the node until the menu is deleted.
    void FollowPlayerNode(const char* node) override;

    // The draw callback's body: QeSave's draw, then the storm and the live buttons.
    void Draw();

    QeSave* Save() { return save.get(); }
    SaveMenu* Menu() { return menu.get(); }
    const PlayerNodeAnchor& Anchor() const { return anchor; }

private:
    std::unique_ptr<QeSave> save;
    std::unique_ptr<SaveMenu> menu;
    PlayerNodeAnchor anchor;
};

// The program's host, installed as the flow's save menu.
void InstallSaveMenuHost();
