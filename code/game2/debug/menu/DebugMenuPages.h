#pragma once
// The developer menu's pages but the stage list (StageLoadPage.h): the main page listing the other pages,
// the exit page, and the pages that edit the fog and the film filter's parameters while the game runs.
// Their edits take effect in the same frame: they write the graphics library's fog and the shared filter
// parameters directly. Main thread only.
#include <cstdint>
#include <vector>

#include "game2/debug/menu/DebugMenuPage.h"

// Lists the pages that follow it in its list (made before it), in list order, by their titles; done on
// confirm. Build it last, after the pages it should list.
class MainMenuPage final : public DebugMenuPage {
public:
    explicit MainMenuPage(GcNode* head);
    void Update() override;
    // The page id of the item at the cursor; the main page's own id when the cursor is on no item.
    int32_t ChosenPageId() const;

    // One id per item, and never fewer than one entry.
    std::vector<int32_t> pageIds;
};

// No items; never updates, draws or sets done.
class ExitPage final : public DebugMenuPage {
public:
    explicit ExitPage(GcNode* head) : DebugMenuPage(head, kDebugPageExit, "EXIT") {}
    void Update() override {}
    void Draw() override {}
};

// The six fog types; confirm sets the type at the cursor, keeping the range and the colour, and sets done.
class FogTypePage final : public DebugMenuPage {
public:
    // The graphics interface's value of each item's fog type.
    static constexpr uint32_t kFogTypes[] = {0, 2, 4, 5, 6, 7};

    explicit FogTypePage(GcNode* head);
    void Update() override;
};

// Red, green and blue of the fog colour: left and right (left wins) step the component at the cursor,
// wrapping modulo 256; done on confirm.
class FogColorPage final : public DebugMenuPage {
public:
    explicit FogColorPage(GcNode* head);
    void Update() override;
    void Draw() override;

    uint8_t red = 0, green = 0, blue = 0, alpha = 0;
};

// The fog's start and end: left and right (left wins) step the value at the cursor by 10, 100 or 1000,
// without limit; done on confirm.
class FogLengthPage final : public DebugMenuPage {
public:
    explicit FogLengthPage(GcNode* head);
    void Update() override;
    void Draw() override;

    float fogStart = 0.0f;
    float fogEnd = 0.0f;
};

// The film filter's seven parameters: right then left step the one at the cursor, within 0 and its limit
// (100 for the first four, 255 for the blur colour); done on confirm.
class FilterParamPage final : public DebugMenuPage {
public:
    static constexpr int32_t kItems = 7;

    explicit FilterParamPage(GcNode* head);
    void Update() override;
    void Draw() override;
    // The upper limit of the parameter at index.
    static int32_t Limit(int32_t index);
};
