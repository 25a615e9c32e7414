// The stage gimmick list: construction order, the walks, the teardown and the factory by stage index.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game2/stage/StageObject.h"
#include "support/game2/FakeGameLinks.h"
#include "support/game2/FakeStageGimmick.h"

namespace {

using Log = std::vector<std::string>;

// Global because MakeGimmick takes no arguments and so has no other way to reach a log.
Log g_made;

StageObject* MakeGimmick() { return new FakeStageGimmick("made", g_made); }

class StageObjectTest : public ::testing::Test {
protected:
    // The teardown logs into g_made, so the log is cleared after it. Makers are taken out by
    // registering null, or they would carry over into the next test.
    ~StageObjectTest() override
    {
        TeardownStageObjects();
        for (int32_t index = 0; index < 100; ++index)
            SetStageGimmickMaker(index, nullptr);
        g_made.clear();
    }
    FakeStageManager manager;
};


TEST_F(StageObjectTest, ObjectsOfOnePriorityAreWalkedNewestFirstAndTornDownHeadFirst)
{
    Log log;
    // Construction alone puts the object on the list, and the teardown deletes it, so the test
    // never does.
    auto* older = new FakeStageGimmick("older", log);
    auto* newer = new FakeStageGimmick("newer", log);
    EXPECT_EQ(older->Priority(), 256);
    // Set by hand so that the reset to null by the teardown can be seen.
    CurrentStageGimmick = older;

    UpdateStageObjects();
    DrawStageObjects();
    DrawStageObjectsLate();
    UpdateStageObjectsLeaving();
    EXPECT_EQ(log, (Log{"newer.Update", "older.Update", "newer.Draw", "older.Draw", "newer.DrawLate",
                        "older.DrawLate", "newer.UpdateLeaving", "older.UpdateLeaving"}));

    log.clear();
    // Has to run inside the test body: the gimmicks write to the local log, which is gone when the
    // fixture's destructor runs.
    TeardownStageObjects();
    EXPECT_EQ(log, (Log{"newer.Term", "newer.delete", "older.Term", "older.delete"}));
    EXPECT_EQ(StageObjectList().Next(), nullptr);
    EXPECT_EQ(CurrentStageGimmick, nullptr);
    (void)newer;
}

TEST_F(StageObjectTest, OnlyRowsWithAGimmickClassCanHaveOneAndGetItInitialised)
{
    // Registration is refused outside the rows that have a class: 26 of the stage table's 91 rows.
    std::vector<int32_t> rows;
    // The bounds -1 and 91 lie one step outside the rows 0 to 90 at either end.
    for (int32_t index = -1; index <= 91; ++index)
        if (SetStageGimmickMaker(index, MakeGimmick))
            rows.push_back(index);
    EXPECT_EQ(rows, (std::vector<int32_t>{13, 14, 16, 23, 25, 26, 27, 29, 30, 37, 38, 39, 40, 41, 42, 47, 53, 54, 61,
                                          62, 64, 65, 67, 70, 72, 73}));
    // Drops the makers the loop above registered, so that afterwards just 13, 42 and 73 have one;
    // row 14 would otherwise create a gimmick in the last check.
    for (int32_t index = -1; index <= 91; ++index)
        SetStageGimmickMaker(index, nullptr);
    for (int32_t index : {13, 42, 73})
        EXPECT_TRUE(SetStageGimmickMaker(index, MakeGimmick)) << index;

    const struct {
        int32_t stage;
        bool made;
    } cases[] = {{-1, false}, {12, false}, {13, true}, {15, false}, {42, true}, {73, true}, {74, false}};
    for (const auto& c : cases) {
        manager.stageId = c.stage;
        StageObject* made = CreateStageSpecialObject();
        EXPECT_EQ(made != nullptr, c.made) << c.stage;
        EXPECT_EQ(made, CurrentStageGimmick) << c.stage;
        // Init is expected exactly once, by the time the factory returns.
        EXPECT_EQ(g_made, c.made ? Log{"made.Init"} : Log{}) << c.stage;
        // Teardown adds its own entries to g_made, hence the clear after it and not before.
        TeardownStageObjects();
        g_made.clear();
    }

    // A row with a class whose maker is not registered creates nothing.
    manager.stageId = 14;
    EXPECT_EQ(CreateStageSpecialObject(), nullptr);
}

} // namespace
