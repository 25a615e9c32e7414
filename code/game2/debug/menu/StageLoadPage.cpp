/*
 * Fills a menu list from the stage table and walks a choice through arming, choosing and
 * requesting, at most one state per frame. The page reaches the game only through the request
 * interface it was given, which must outlive it. The status display is closed only after a request
 * was accepted.
 */
#include "game2/debug/menu/StageLoadPage.h"

#include "game2/stage/StageManager.h"
#include "game2/stage/StageTable.h"
#include "game2/system/actors/ActorManager.h"

namespace {

// Every element of the status display closes (fading), none excepted.
constexpr int32_t kStatusNoneExcepted = 12;

class GameStageRequests final : public DebugStageRequests {
public:
    bool RequestStage(const char* name) override
    {
        StageManager* manager = StageManager::Instance();
        // Without a manager the answer is the same as a refusal, so the page asks again next
        // frame.
        if (manager == nullptr)
            return false;
        StageFadeRequest fade;
        fade.kind = 0;
        return manager->RequestStage(name, 0, -1, -1, fade);
    }

    void CloseStatusDisplay() override
    {
        ActorManager* actors = ActorManager::Instance();
        if (actors != nullptr && actors->hud != nullptr)
            actors->hud->SetAllElementsShown(0, kStatusNoneExcepted);
    }
};

} // namespace

DebugStageRequests& GameDebugStageRequests()
{
    static GameStageRequests requests;
    return requests;
}

StageLoadPage::StageLoadPage(GcNode* head, DebugStageRequests& requests)
    : DebugMenuPage(head, kDebugPageStageLoad, "STAGE LOAD"), requests_(requests)
{
    // The table ends at a row with a null name. Unmarked rows are skipped, so an item's index is
    // not its table index.
    for (const StageTableRow* row = StageTable(); row->name != nullptr; ++row)
        if (row->debugMenu != 0)
            items.emplace_back(row->name);
}

void StageLoadPage::Update()
{
    switch (state) {
    case kArming:
        state = kChoosing;
        break;
    case kChoosing:
        ReadPad();
        if (ConfirmTriggered())
            state = kRequesting;
        break;
    case kRequesting:
        // A refused request stays here and is asked again next frame, without further input.
        if (const char* name = GetItem(cursor); name != nullptr && requests_.RequestStage(name)) {
            requests_.CloseStatusDisplay();
            // Back to arming, so the page starts over when it is next updated.
            state = kArming;
            SetDone();
        }
        break;
    default:
        break;
    }
}
