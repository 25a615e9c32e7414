#pragma once
// The heads-up display's mini map, notice board and pause-menu maker as a test sets them; each installs
// itself while it lives.
#include <string>
#include <vector>

#include "game2/ui/hud/HudNeighbours.h"

class FakeHudMiniMap final : public HudMiniMap {
public:
    FakeHudMiniMap() { SetHudMiniMap(this); }
    ~FakeHudMiniMap() { SetHudMiniMap(nullptr); }
    void Update() override { ++updates; }
    void Draw() override { ++draws; }
    void Show(int32_t mode, int32_t argument, int32_t force) override
    {
        shows.push_back(std::to_string(mode) + " " + std::to_string(argument) + " " + std::to_string(force));
    }
    void Close(bool immediate) override { closes.push_back(immediate); }
    int32_t State() override { return state; }
    int32_t Mode() override { return mode; }
    bool OpensAnimated() override { return animated; }
    void SetAtmIconFlash(bool on) override { atmFlash = on; }

    int32_t updates = 0;
    int32_t draws = 0;
    std::vector<std::string> shows;
    std::vector<bool> closes;
    int32_t state = 0;
    int32_t mode = 0;
    bool animated = false;
    bool atmFlash = false;
};

class FakeHudNoticeBoard final : public HudNoticeBoard {
public:
    FakeHudNoticeBoard() { SetHudNoticeBoard(this); }
    ~FakeHudNoticeBoard() { SetHudNoticeBoard(nullptr); }
    bool Enabled() override { return enabled; }
    void Idle() override { ++idles; }
    void Destroy() override { ++destroys; }
    // Records the id of every notice of the list it is handed.
    void Draw(const HudNotice* head) override
    {
        for (const HudNotice* notice = head; notice != nullptr; notice = notice->next)
            drawn.push_back(notice->id);
    }

    bool enabled = true;
    int32_t idles = 0;
    int32_t destroys = 0;
    std::vector<int32_t> drawn;
};

// Makes the pause menu as the given task (null: none can be made).
class FakeHudPauseMenuMaker final : public HudPauseMenuMaker {
public:
    FakeHudPauseMenuMaker() { SetHudPauseMenuMaker(this); }
    ~FakeHudPauseMenuMaker() { SetHudPauseMenuMaker(nullptr); }
    Task* CreatePauseMenu() override
    {
        ++calls;
        return menu;
    }
    Task* menu = nullptr;
    int32_t calls = 0;
};
