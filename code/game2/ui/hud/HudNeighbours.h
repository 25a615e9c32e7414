#pragma once
// The parts of the heads-up display that live beside it: the mini map, the notice board's loading, its
// end and drawing (the display keeps the notice list and moves the notices itself), and the pause menu
// that the display opens. Each answers a do-nothing default until its owner installs one:
// no mini map shows, no notice draws, no pause menu opens. Main thread only.
#include <cstdint>

class Task;

class HudMiniMap {
public:
    virtual void Update() = 0;
    virtual void Draw() = 0;
    // Opens the map in a heads-up mode (3) with the display's show argument.
    virtual void Show(int32_t mode, int32_t argument, int32_t force) = 0;
    virtual void Close(bool immediate) = 0;
    virtual int32_t State() = 0;
    virtual int32_t Mode() = 0;
    // The map animates its own opening (the display then leaves the element's counter alone).
    virtual bool OpensAnimated() = 0;
    // The ATM icon's flash.
    virtual void SetAtmIconFlash(bool on) = 0;

protected:
    ~HudMiniMap() = default;
};

// One notice of the display's list as the board draws it.
struct HudNotice {
    int16_t id = 0;
    float y = 0;
    int32_t age = 0;
    int32_t alpha = 0;
    uint8_t done = 0;
    int16_t cycle = 0;
    HudNotice* next = nullptr;

    // Ids 8..14 slide down in a backing box; the others rise and blink.
    bool IsSpecial() const { return id >= 8 && id <= 14; }
};

class HudNoticeBoard {
public:
    // The board has its message set and is enabled.
    virtual bool Enabled() = 0;
    // The board's step while disabled: one step of loading its messages.
    virtual void Idle() = 0;
    // The display is killed: the board's messages go, and the next display loads them again.
    virtual void Destroy() = 0;
    // Draws the notices of the list that starts at head (the first of each kind).
    virtual void Draw(const HudNotice* head) = 0;

protected:
    ~HudNoticeBoard() = default;
};

class HudPauseMenuMaker {
public:
    // The pause menu task; null when it cannot be made.
    virtual Task* CreatePauseMenu() = 0;

protected:
    ~HudPauseMenuMaker() = default;
};

HudMiniMap& GetHudMiniMap();
void SetHudMiniMap(HudMiniMap* map);
HudNoticeBoard& GetHudNoticeBoard();
void SetHudNoticeBoard(HudNoticeBoard* board);
HudPauseMenuMaker& GetHudPauseMenuMaker();
void SetHudPauseMenuMaker(HudPauseMenuMaker* maker);
