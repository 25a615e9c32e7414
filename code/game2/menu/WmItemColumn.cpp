/*
 * Creates menu item lists through an installed maker function or, while none is set, a closed list
 * that reports only its row count, no cursor and the never-opened state. Setting a maker affects
 * lists made afterwards, not existing ones.
 */
#include "game2/menu/WmItemColumn.h"

#include "engine/core/ServiceCensus.h"

namespace {

// Keeps its row count, so a menu's selection still counts its rows, but never opens.
class ClosedItemColumn final : public WmItemColumn {
public:
    void Setup(const WmMenuRow*, int32_t count, int32_t, float) override { rowCount = count; }
    void SetColours(uint32_t, uint32_t) override {}
    void Update(float) override {}
    void Draw(float) override {}
    void Open() override {}
    void Close() override {}
    int32_t State() const override { return kNeverOpened; }
    int32_t Cursor() const override { return -1; }
    void SetCursor(int32_t) override {}
    int32_t RowCount() const override { return rowCount; }
    int32_t ScrollOffset() const override { return 0; }

private:
    int32_t rowCount = 0;
};

std::unique_ptr<WmItemColumn> MakeClosedItemColumn()
{
    return std::make_unique<ClosedItemColumn>();
}

// Constant initialisation makes this null before any dynamic initialiser runs, so a maker
// installed by a static object elsewhere is not overwritten later.
constinit WmItemColumnMaker g_wmItemColumnMaker = nullptr;
const CensusEntry g_censusWmItemColumn{"WmItemList", [] { return g_wmItemColumnMaker != nullptr; }};

} // namespace

std::unique_ptr<WmItemColumn> MakeWmItemColumn()
{
    return g_wmItemColumnMaker != nullptr ? g_wmItemColumnMaker() : MakeClosedItemColumn();
}

void SetWmItemColumnMaker(WmItemColumnMaker maker)
{
    g_wmItemColumnMaker = maker;
}
