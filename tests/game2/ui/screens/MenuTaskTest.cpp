// The menu opener: one task at a time, and "CallShop" by kind on the current stage's room only, refused
// while that room's visit or menu runs (the motel never opens a menu over another).
#include <memory>

#include "game2/menu/GymGimmick.h"
#include "game2/menu/MotelRoomGimmick.h"
#include "game2/menu/TalkRoomGimmick.h"
#include "game2/menu/WmMenuManagerMotelCloset.h"
#include "game2/system/flow/GameProgress.h"
#include "game2/system/flow/MainTaskFixture.h"
#include "game2/ui/screens/MenuTask.h"
#include "support/game2/FakeCatCareWorld.h"
#include "support/game2/FakeCounterWorld.h"
#include "support/game2/FakeMotelScreenWorld.h"
#include "support/game2/FakeNpcTalkWorld.h"
#include "support/game2/FakeShopWorld.h"
#include "support/game2/FakeWmItemColumn.h"
#include "support/game2/FakeWmMenuWorld.h"

namespace {

// Every test calls the static MenuTask over the room that CurrentStageGimmick points to, with the
// fake worlds below standing in for what the rooms use. That pointer and the item column maker are
// global, so SetUp saves the one and installs the other, and TearDown undoes both before the base
// fixture closes.
class MenuOpenerTest : public MainTaskFixtureOver<testing::Test> {
protected:
    void SetUp() override
    {
        MainTaskFixtureOver::SetUp();
        SetWmItemColumnMaker(&FakeWmItemColumn::Make);
        savedGimmick = CurrentStageGimmick;
        scenes.record = &record;
    }
    void TearDown() override
    {
        CurrentStageGimmick = savedGimmick;
        SetWmItemColumnMaker(nullptr);
        MainTaskFixtureOver::TearDown();
    }
    static std::vector<bool> CallAll()
    {
        std::vector<bool> answers;
        // The sweep starts one below 0 and takes in kKinds itself. With kKinds at 7 that makes
        // nine answers, and answer i belongs to kind i - 1.
        for (int32_t kind = -1; kind <= MenuTask::kKinds; ++kind)
            answers.push_back(MenuTask::CallShop(kind));
        return answers;
    }

    FakeWmMenuWorld world;
    FakeNpcTalkWorld talk;
    FakeShopWorld shop;
    FakeCounterWorld counter;
    FakeMotelScreenWorld screen;
    FakeCatCareWorld scenes;
    CatSaveRecord record{};
    StageObject* savedGimmick = nullptr;
};

TEST_F(MenuOpenerTest, OneTaskLivesAtATimeAndItsKillForgetsIt)
{
    MenuTask* task = MenuTask::Create();
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(MenuTask::Create(), task);
    EXPECT_EQ(MenuTask::Instance(), task);
    EXPECT_EQ(task->requestValue, -1);
    EXPECT_EQ(task->requestId, -1);
    task->Kill();
    EXPECT_EQ(MenuTask::Instance(), nullptr);
}

TEST_F(MenuOpenerTest, AKindActsOnlyOnItsOwnRoomAndIsRefusedWhileItsVisitRuns)
{
    CurrentStageGimmick = nullptr;
    EXPECT_EQ(CallAll(), std::vector<bool>(9, false)) << "no room";

    TalkRoomGimmick lab;
    // The accepted kind starts the lab's visit in the middle of the sweep, so the kinds after 1
    // are asked while it already runs.
    CurrentStageGimmick = &lab;
    //                                 -1     0      1     2      3      4      5      6      7
    EXPECT_EQ(CallAll(), (std::vector<bool>{false, false, true, false, false, false, false, false, false}));
    EXPECT_TRUE(lab.VisitRunning());
    EXPECT_FALSE(MenuTask::CallShop(1)) << "a visit runs";

    GymGimmick gym;
    CurrentStageGimmick = &gym;
    EXPECT_EQ(CallAll(), (std::vector<bool>{false, false, false, true, false, false, false, false, false}));
    EXPECT_FALSE(MenuTask::CallShop(2));
    // gym is a local, so the global pointer lets go of it before it is destroyed.
    CurrentStageGimmick = nullptr;
}

TEST_F(MenuOpenerTest, TheMotelOpensOneMenuAndRefusesAnotherOverIt)
{
    MotelRoomGimmick room;
    CurrentStageGimmick = &room;
    EXPECT_FALSE(MenuTask::CallShop(1)) << "not the lab";
    ASSERT_TRUE(MenuTask::CallShop(3));
    // The cast gives null for any other menu class, so this also proves that kind 3 opens the
    // closet.
    auto* closet = dynamic_cast<WmMenuManagerMotelCloset*>(room.Menu());
    ASSERT_NE(closet, nullptr);
    EXPECT_FALSE(MenuTask::CallShop(4)) << "the closet stays open";
    // The same pointer as before shows that the refused call did not replace the open menu.
    EXPECT_EQ(room.Menu(), closet);
    CurrentStageGimmick = nullptr;
}

} // namespace
