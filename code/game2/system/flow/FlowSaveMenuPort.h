#pragma once
// The save menu as the game flow drives it at the boot check, the save point and the last save: made,
// handed its resource table and mode, updated once per tick and polled for its result, then deleted. The
// save system stands behind it; without one installed there is no save menu and the flow's save steps wait.
#include <cstdint>

class RslTable;

class FlowSaveMenuPort {
public:
    static constexpr int32_t kSlots = 51;
    static constexpr int32_t kSlotInUse = 2;

    // Makes and initialises the menu; false when it cannot be made.
    virtual bool Create() = 0;
    virtual bool Exists() = 0;
    // table may be null (a list that is no table).
    virtual void Setup(RslTable* table, int32_t mode, bool flag) = 0;
    virtual void UpdateMenu() = 0;
    // Queues the menu's draw for this frame's draw pass (priority 192).
    virtual void QueueDraw() = 0;
    // 2, 4 and 5 end a check; 2 to 6 end a save.
    virtual int32_t Result() = 0;
    // The menu's copy of the save header (kSaveHeaderSize bytes).
    virtual const uint8_t* Header() = 0;
    // Whether the menu holds its slot array; each slot's state word and progress record.
    virtual bool HasSlots() = 0;
    virtual int32_t SlotState(int32_t slot) = 0;
    virtual const uint8_t* SlotRecord(int32_t slot) = 0;
    // Closes the menu's resources and deletes it.
    virtual void Delete() = 0;
    // The game-wide save-menu state word: the flow writes 9 (open), 11 (ask), 2 (placed at once) and 15
    // (close: the sheets roll back, then the result is 2), and waits for 10 (opened).
    virtual int32_t State() = 0;
    virtual void SetState(int32_t state) = 0;
    // The header and record the menu saves.
    virtual void SetHeaderAndRecord(uint8_t* header, uint8_t* record) = 0;
    // The menu's buffer and model given back (it stays for its last updates).
    virtual void ReleaseAssets() = 0;
    // The game-wide save-menu colours back to white.
    virtual void ResetColours() = 0;
    // The menu's sheets lift over that node of the player's model, whichever model the player wears when
    // the menu draws.
    virtual void FollowPlayerNode(const char* node) = 0;

protected:
    ~FlowSaveMenuPort() = default;
};
