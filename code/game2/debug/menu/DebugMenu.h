#pragma once
// The developer menu's owner: a task that builds the pages in one list and shows one page at a time,
// updating and then drawing it each frame (into the debug text grid, which the game step clears after its
// draw pass, so the grid holds the shown page from this update until the next draw pass). When the shown
// page is done: on the main page, the page under the cursor opens, and choosing EXIT ends the menu (the
// task kills itself); any other page goes back to the main page. The task has its own registry class, so
// nothing that ends the test tasks' classes takes it down. Main thread only.
#include <cstdint>

#include "game2/debug/menu/DebugMenuPage.h"
#include "game2/system/task/Task.h"

class MainMenuPage;
class DebugStageRequests;

class DebugMenu final : public Task {
public:
    static constexpr int32_t kClassIndex = 165;

    // The menu on its main page, with the running game's stage requests.
    static Task* Create();
    explicit DebugMenu(DebugStageRequests& requests);

    void Update() override;
    // Every page goes with the list head.
    void OnKill() override;

    DebugMenuPage* Shown() const { return shown_; }
    MainMenuPage* Main() const { return main_; }
    // The page of an id in the list; null for none.
    DebugMenuPage* PageOf(int32_t pageId) const;

private:
    GcNode* head_;
    MainMenuPage* main_;
    DebugMenuPage* shown_;
};
