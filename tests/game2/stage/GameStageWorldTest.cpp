// The stage's view of the MAIN task's event table.
#include <gtest/gtest.h>

#include <vector>

#include "game2/stage/GameStageWorld.h"
#include "game2/system/flow/YbGameTask.h"
#include "game2/system/task/TaskManager.h"

// Looks up the sound group of the MAIN task's current event and expects -1 whenever there is no
// answer. The test moves currentEvent over a three-row table.
TEST(GameStageWorld, AnswersTheCurrentEventsRowAndNoneWithoutAMainTaskAnEventOrARow)
{
    GameStageWorld world;
    EXPECT_EQ(world.EventSoundGroup(), -1) << "no MAIN task";

    auto* main = static_cast<YbGameTask*>(CreateYbGameTask());
    ASSERT_EQ(MainTask::current, main);
    EXPECT_EQ(main->currentEvent, -1) << "a new MAIN task runs no event";
    EXPECT_EQ(world.EventSoundGroup(), -1);

    main->eventSoundGroups = {12, -1, 40};
    struct Case {
        int32_t event;
        int32_t group;
    };
    // Row 1 itself holds -1; 3 is the first index past the table, and INT32_MAX and -5 check both
    // far sides.
    for (const Case c : std::vector<Case>{{-1, -1}, {0, 12}, {1, -1}, {2, 40}, {3, -1}, {INT32_MAX, -1}, {-5, -1}}) {
        main->currentEvent = c.event;
        EXPECT_EQ(world.EventSoundGroup(), c.group) << "event " << c.event;
    }

    MainTask::current = nullptr;
    main->Kill();
    TaskManager::Flush();
}
