#pragma once
// An item list as the menu framework drives it, kept by the test: Open puts the cursor on row 0 and starts
// the opening slide, which is shown after 24 updates; Close slides out over 18. Every list a menu makes
// while the maker is installed is recorded in made, in order.
#include <memory>
#include <vector>

#include "game2/menu/WmItemColumn.h"

class FakeWmItemColumn final : public WmItemColumn {
public:
    static std::vector<FakeWmItemColumn*>& Made()
    {
        static std::vector<FakeWmItemColumn*> made;
        return made;
    }
    static std::unique_ptr<WmItemColumn> Make()
    {
        auto list = std::make_unique<FakeWmItemColumn>();
        Made().push_back(list.get());
        return list;
    }
    ~FakeWmItemColumn() override { std::erase(Made(), this); }

    void Setup(const WmMenuRow*, int32_t count, int32_t, float) override { rowCount = count; }
    void SetColours(uint32_t text, uint32_t bar) override { textColour = text, barColour = bar; }
    void Update(float) override
    {
        ++frames;
        if (state == kOpening && frames >= 24)
            state = kShown;
        else if (state == kClosing && frames >= 18)
            state = kClosed;
    }
    void Draw(float) override {}
    void Open() override { cursor = 0, state = kOpening, frames = 0; }
    void Close() override { state = kClosing, frames = 0; }
    int32_t State() const override { return state; }
    int32_t Cursor() const override { return cursor; }
    void SetCursor(int32_t to) override { cursor = to; }
    int32_t RowCount() const override { return rowCount; }
    int32_t ScrollOffset() const override { return scrollOffset; }

    int32_t state = kNeverOpened;
    int32_t cursor = 0;
    int32_t rowCount = 0;
    int32_t frames = 0;
    int32_t scrollOffset = 0;
    uint32_t textColour = 0;
    uint32_t barColour = 0;
};
