#pragma once
// The category column of the town and motel menus: the menu's category rows (the last is the exit row) in
// the shared list widget, with the column's modes around an item list: 0 no list open, 1 a list opening
// (the rows fold onto the first while the chosen one stays, 18 frames, then 2), 2 open, 3 closing (the
// rows unfold, 18 frames, then 0). The open category keeps its colour while the others fold; the one last
// open keeps it while they unfold. Main thread only.
#include <cstdint>

#include "game2/jobmission/WmMenuList.h"
#include "game2/menu/WmMenuRow.h"

class WmCategoryList final : public WmMenuList {
public:
    static constexpr int32_t kMaxRows = 8;
    static constexpr float kFoldFrames = 18.0f;
    enum Mode : int32_t { kNoList = kRest, kListOpening = kCollapsing, kListOpen = kCollapsed, kListClosing = kExpanding };

    // The rows' texts (the rows stay the menu's), at most eight; the panel width is how far rows slide.
    void Setup(const WmMenuRow* rows, int32_t count, float panelWidth);
    using WmMenuList::Update;
    // One frame: the mode timer, the rows' places and colours for the menu's open progress, then the
    // mode's own end (opening becomes open, closing becomes no list).
    void Update(float openProgress);
    // Sound 516 and the cursor on the first row.
    void Open() { ResetCursor(); }
    // The exit operation: sound 515.
    void Close() { PlayListSound(); }
    // With a cursor: to the exit row, sound 397.
    void SelectExitRow() { CursorLast(); }
    // Starts the fold around the category: it stays coloured, the others fold onto the first row.
    void BeginListOpen(int32_t category);
    // Starts the unfold; the category that was open keeps its colour.
    void BeginListClose(int32_t category);
    // A list is open or opening.
    bool ListOpen() const { return animation == kListOpening || animation == kListOpen; }
    int32_t ExitRow() const { return itemCount - 1; }
    // The open progress of the column's last draw.
    float DrawnOpenProgress() const { return slideFraction; }

    int32_t openCategory = -1;
    int32_t lastCategory = -1;

private:
    const char* rowTexts[kMaxRows] = {};
};
