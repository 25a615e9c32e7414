#pragma once
// A stage whose areas are square shapes on a row or grid, over a recording store, with the frame clock
// and the view in the test's hands. Resets the stage draw settings and the shared wait counter.
#include <cstdint>
#include <string>
#include <vector>

#include "game2/stage/Stage.h"
#include "game2/stage/StageDrawParams.h"
#include "support/game2/FakeStageAreaStore.h"

// Load slots whose block the stage has allocated.
inline int32_t CountSlotBlocks(const Stage& stage)
{
    int32_t n = 0;
    for (const uint8_t* block : stage.slotBlocks)
        n += block != nullptr ? 1 : 0;
    return n;
}

class StageAreaFixture {
public:
    StageAreaFixture() : stage(store)
    {
        StageDraw() = StageDrawSettings();
        Stage::WaitCounter() = 0;
        Frame() = 1;
        TicksDue() = 1;
        Stage::SetFrameClock([](uint32_t* frame, uint32_t* ticks) {
            *frame = Frame();
            *ticks = TicksDue();
            return true;
        });
    }
    ~StageAreaFixture()
    {
        stage.ReleaseAreas();
        Stage::SetFrameClock(nullptr);
        StageDraw() = StageDrawSettings();
        Stage::WaitCounter() = 0;
    }
    StageAreaFixture(const StageAreaFixture&) = delete;
    StageAreaFixture& operator=(const StageAreaFixture&) = delete;

    static uint32_t& Frame()
    {
        static uint32_t frame = 1;
        return frame;
    }
    static uint32_t& TicksDue()
    {
        static uint32_t ticks = 1;
        return ticks;
    }

    // An area node "AREAnnn" spanning x0..x1, z0..z1 (two vertices at its corners, y ignored).
    void AddArea(int32_t number, float x0, float x1, float z0, float z1)
    {
        char name[16];
        snprintf(name, sizeof(name), "AREA%03d", number);
        AddShape(name, {x0, 7.0f, z0, x1, -7.0f, z1});
    }
    void AddShape(const std::string& name, std::vector<float> positions)
    {
        names.push_back(name);
        vertices.push_back(std::move(positions));
    }
    // Areas 0..count-1 as 100 x 100 squares along x from 0.
    void AddRow(int32_t count)
    {
        for (int32_t i = 0; i < count; ++i)
            AddArea(i, float(i) * 100.0f, float(i) * 100.0f + 100.0f, 0.0f, 100.0f);
    }
    void Setup(int32_t stageIndex = 1)
    {
        std::vector<StageAreaShape> shapes;
        for (size_t i = 0; i < names.size(); ++i)
            shapes.push_back({names[i].c_str(), vertices[i].data(), uint32_t(vertices[i].size() / 3)});
        stage.SetupAreas(stageIndex, shapes.data(), int32_t(shapes.size()), nullptr);
    }
    void Look(float x, float z, float towardsX, float towardsZ)
    {
        stage.SetViewOverride(true, {x, 0.0f, z}, {towardsX, 0.0f, towardsZ});
    }
    void Frames(int32_t count)
    {
        for (int32_t i = 0; i < count; ++i) {
            stage.UpdateAreaLoading();
            ++Frame();
        }
    }
    int32_t CountInState(int32_t state) const
    {
        int32_t n = 0;
        for (const StageArea& area : stage.areas)
            n += area.defined && area.loadState == state ? 1 : 0;
        return n;
    }

    FakeStageAreaStore store;
    Stage stage;
    std::vector<std::string> names;
    std::vector<std::vector<float>> vertices;
};
