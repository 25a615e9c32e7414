#pragma once
// The item list of one town-menu category: it slides in beside the category column, shows six rows of 40
// pixels at a time, eases its scroll toward the cursor and formats each row by the menu kind (number, the
// new and sold-out tags, name, price or count). It builds labels only for the rows around the visible
// window (at most eight rows, 32 labels) and rebuilds them every update once the list has been shown.
//
// States: 3 never opened -> 0 opening (24 frames) -> 1 shown -> 2 closing (18 frames) -> 4 closed -> 0 on
// the next Open. A list that is not shown neither scrolls nor rebuilds its labels. Main thread only.
#include <cstdint>
#include <memory>

#include "game2/menu/WmItemColumn.h"
#include "game2/ui/widgets/PhaseTimer.h"
#include "game2/ui/widgets/ScrollBar.h"
#include "game2/ui/widgets/TextLabel.h"

class WmItemList final : public WmItemColumn {
public:
    static constexpr int32_t kMaxLabels = 32;
    static constexpr int32_t kLabelChars = 64;
    static constexpr int32_t kVisibleRows = 6;
    static constexpr int32_t kMaxBuiltRows = 8;
    static constexpr float kOpenFrames = 24.0f;
    static constexpr float kCloseFrames = 18.0f;
    static constexpr float kFirstRowY = 157.0f;
    static constexpr float kRowPitch = 40.0f;
    static constexpr float kNameX = 67.0f;
    static constexpr float kTagX = 110.0f;
    static constexpr float kClipTop = 151.0f;
    static constexpr float kClipBottom = 391.0f;
    static constexpr float kBarTop = 154.0f;
    static constexpr float kBarHeight = 237.0f;
    static constexpr uint32_t kBlack = 0x000000FFu;
    static constexpr uint32_t kSoldOutRow = 0x57111AFFu;
    static constexpr uint32_t kGrey = 0x808080FFu;
    static constexpr uint32_t kRed = 0xC4121EFFu;
    static constexpr uint32_t kYellow = 0xFFFF32FFu;
    // Localized texts a row shows.
    static constexpr int32_t kTextDone = 117, kTextSoldOut = 118, kTextNew = 119;

    WmItemList();

    // The rows stay the menu's; the scroll bar goes beside the panel's right edge.
    void Setup(const WmMenuRow* rows, int32_t count, int32_t kind, float panelWidth) override;
    void SetColours(uint32_t text, uint32_t bar) override { textColour = text, barColour = bar; }
    void Update(float menuOpen) override;
    void Draw(float menuOpen) override;
    void Open() override;
    void Close() override;
    int32_t State() const override { return list.state; }
    int32_t Cursor() const override { return cursor; }
    void SetCursor(int32_t to) override { cursor = to; }
    int32_t RowCount() const override { return rowCount; }
    int32_t ScrollOffset() const override { return int32_t(scrollTarget); }

    // The next of the 32 labels with a copy of text ("%s"), black, drawn by the list; null when all are
    // taken.
    TextLabel* AddLabel(const char* text, int32_t font, int32_t align);
    // y of built row i (0 the first built row, which is one above the first visible row once scrolled).
    float RowY(int32_t i) const;
    // The text colour of built row i, its alpha scaled by the list's open fraction.
    uint32_t RowColour(int32_t i) const;
    // The first built row (the row above the first visible one, or row 0).
    int32_t FirstBuiltRow() const { return firstVisible > 0 ? firstVisible - 1 : 0; }
    int32_t BuiltRowCount() const { return builtRows; }

    const WmMenuRow* rows = nullptr;
    int32_t rowCount = 0;
    int32_t kind = 0;
    float panelWidth = 0.0f;
    TextLabel labels[kMaxLabels];
    char labelTexts[kMaxLabels][kLabelChars] = {};
    int32_t labelCount = 0;
    int32_t cursor = 0;
    uint32_t textColour = kRed;
    uint32_t barColour = kRed;

    PhaseTimer list;
    ScrollBar scrollBar;
    uint8_t hasScrollBar = 0;
    float scroll = 0.0f;
    float scrollTarget = 0.0f;
    int32_t scrollState = 3; // 0 moving down, 1 moving up, 2 arrived this frame, 3 at rest
    int32_t firstVisible = 0;
    float openFraction = 0.0f;
    uint8_t relayout = 0;

private:
    // Recounts the scroll bar from the row count.
    void BuildTexts();
    void StepScroll(float menuOpen);
    void BuildLabels();
    void AddRowLabels(const WmMenuRow& row);
    void PlaceRow(int32_t i, float dx);
    // The label of built row i, its n-th (null when the row has fewer).
    TextLabel* RowLabel(int32_t i, int32_t n);

    int32_t builtRows = 0;
    int32_t rowLabelStart[kMaxBuiltRows] = {};
    int32_t rowLabelCount[kMaxBuiltRows] = {};
};

std::unique_ptr<WmItemColumn> MakeWmItemList();
