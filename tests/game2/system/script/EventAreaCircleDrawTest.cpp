// The circles' draws: each step queues them at priority 65, and the pattern's draw lays one box of 24
// vertices per filled cell of its bitmap, once the pattern has faded in.
#include <cstring>

#include "console/gx/GxPrimitive.h"
#include "game2/camera/GameCamera.h"
#include "game2/stage/StageManager.h"
#include "game2/system/script/EventAreaCircle.h"
#include "game2/system/script/EventGroundPatterns.h"
#include "game2/system/task/TaskManager.h"
#include "libsrc2/ravav/render/GcRenderFixture.h"
#include "support/game2/FakeEventWorld.h"

namespace {

int g_boxes = 0;

class EventAreaCircleDraws : public GcRenderFixture {
protected:
    void SetUp() override
    {
        GcRenderFixture::SetUp();
        TaskManager::Init();
        stage = &StageManager::GetInstance();
        std::strcpy(stage->currentName, "STG0100");
        GameCamera::Instance().Init();
        g_boxes = 0;
        GxSetBeginObserver([](uint32_t, uint32_t, uint16_t count) { g_boxes += count == 24 ? 1 : 0; });
    }
    void TearDown() override
    {
        GxSetBeginObserver(nullptr);
        DeleteAllEventAreaCircles();
        stage->Teardown();
        GameCamera::Instance().Init();
        TaskManager::Init();
        GcRenderFixture::TearDown();
    }

    FakeEventWorld events;
    StageManager* stage = nullptr;
};


TEST_F(EventAreaCircleDraws, ThePatternDrawsABoxPerFilledCellOnceFadedInAtItsQueuedPriority)
{
    EventCircleParams params;
    params.radius = 5.0f;
    params.oneShot = 1;
    params.markerType = 3;
    auto* circle = new EventAreaCircle(params);
    events.player = {100, 0, 0};
    GameCamera::Instance().eye = {20, 0, 0};
    UpdateEventAreaCircles();
    TaskManager::DrawPass();
    EXPECT_EQ(g_boxes, 0) << "the pattern has not faded in yet";
    ASSERT_NE(circle->pattern, nullptr);

    for (int i = 0; i < 40; ++i)
        UpdateEventAreaCircles();
    EXPECT_EQ(circle->patternAlpha, 1.0f);
    TaskManager::Init();
    UpdateEventAreaCircles();
    TaskManager::DrawPass();
    const EventPatternBitmap bitmap = GroundPatternBitmap(3, 0);
    int filled = 0;
    for (int32_t i = 0; i < bitmap.size * bitmap.size; ++i)
        filled += (bitmap.cells[i] & 0xFF) != 0 ? 1 : 0;
    ASSERT_GT(filled, 0);
    EXPECT_EQ(g_boxes, filled);

    // A circle gone before the draw pass draws nothing: its queued draws find it no more.
    TaskManager::Init();
    UpdateEventAreaCircles();
    delete circle;
    g_boxes = 0;
    TaskManager::DrawPass();
    EXPECT_EQ(g_boxes, 0);
}

} // namespace
