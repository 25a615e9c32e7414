#pragma once
// A page of the developer menu: a titled list of item texts with a cursor, worked with the pad layer's button
// records and printed into the debug text grid. Pages live in a GcNode list whose head the owner keeps; the
// owner calls Update and then Draw on the page it shows, once per frame, and reads and clears the done flag
// a page sets when it has finished (usually on confirm). Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "libsrc2/ravav/data/GcNode.h"

// Page ids.
enum DebugMenuPageId : int32_t {
    kDebugPageMain = 0,
    kDebugPageExit = 1,
    kDebugPageStageLoad = 2,
    kDebugPageFogType = 3,
    kDebugPageFogColor = 4,
    kDebugPageFogLength = 5,
    kDebugPageFilterParam = 6,
};

// The pad records the pages read.
enum DebugMenuButton : int32_t {
    kDebugButtonLeft = 0,
    kDebugButtonRight = 1,
    kDebugButtonDown = 2,
    kDebugButtonUp = 3,
    kDebugButtonConfirm = 19,
    kDebugButtonLarger = 31,  // value step x10, cursor step 20
    kDebugButtonLargest = 32, // value step x100, wins over the larger one
};

class DebugMenuPage : public GcNode {
public:
    static constexpr int32_t kTitleChars = 32;
    // Pages are linked at this priority, each new one ahead of the pages made before it.
    static constexpr int32_t kListPriority = 256;
    // The list shows at most this many rows from row kFirstItemRow on.
    static constexpr int32_t kShownRows = 20;
    static constexpr int32_t kTitleRow = 5;
    static constexpr int32_t kFirstItemRow = 6;
    static constexpr uint32_t kTitleColour = 0xFFFFFFFFu;
    static constexpr uint32_t kCursorColour = 0xFFFF00FFu;
    static constexpr uint32_t kItemColour = 0xFFFFFF80u;
    static constexpr uint32_t kDescriptionColour = 0xFFFF80FFu;

    // Linked into head's list (unlinked without a head), cursor 0, no items, pad state clear. The title is
    // cut to 31 characters.
    DebugMenuPage(GcNode* head, int32_t pageId, const char* title);
    // Leaves the list; the items go with the page.
    ~DebugMenuPage() override = default;

    // Once per frame on the shown page; the base only reads the pad.
    virtual void Update();
    // Once per frame after Update; the base prints the item list.
    virtual void Draw();

    bool IsDone() const { return done != 0; }
    void SetDone() { done = 1; }
    void ClearDone() { done = 0; }
    int32_t GetCursor() const { return cursor; }
    void SetCursorFirst() { cursor = 0; }
    void SetCursorLast() { cursor = GetItemCount() - 1; }
    int32_t GetItemCount() const { return int32_t(items.size()); }
    const char* GetTitle() const { return title; }
    void SetTitle(const char* text);
    int32_t GetPageId() const { return pageId; }
    void SetPageId(int32_t id) { pageId = id; }
    // Null outside 0..count-1.
    const char* GetItem(int32_t index) const;

    // The pad step: direction flags, hold counter, repeat and new-press flags, and the cursor moved by
    // up and down (wrapping at either end) on a new press or while repeating.
    void ReadPad();
    // Title, up to 20 items around the cursor and the stage notes of items that name a stage.
    void DrawList();

    int32_t pageId;
    int32_t cursor = 0;
    char title[kTitleChars] = {};
    std::vector<std::string> items;
    uint8_t done = 0;
    int32_t frameCounter = 0;
    uint8_t anyHeld = 0;
    uint8_t previousAnyHeld = 0;
    int32_t holdCounter = 0;
    uint8_t up = 0, down = 0, left = 0, right = 0;
    uint8_t repeat = 0;
    uint8_t newPress = 0;

protected:
    // Replaces the items with copies of texts (count of them).
    void SetItems(const char* const* texts, int32_t count);
    // Whether this frame's pad step lets a held direction act.
    bool Acts() const { return repeat != 0 || newPress != 0; }
    // 100 with the largest-step button held, else 10 with the larger-step one, else 1.
    static int32_t ValueStep();
    static bool ConfirmTriggered();
};
