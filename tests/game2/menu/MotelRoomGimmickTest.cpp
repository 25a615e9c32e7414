// The motel room: one menu at a time by type, the cat's introduction before its first menu, the camera
// held fixed while the care or a menu needs it and given back after, and the care's state as the stage's
// special state.
#include <memory>

#include "WmMenuFixture.h"
#include "game2/camera/GameCamera.h"
#include "game2/menu/MotelRoomGimmick.h"
#include "game2/menu/WmMenuManagerCat.h"
#include "game2/system/flow/GameProgress.h"
#include "game2/system/flow/MainTaskFixture.h"
#include "support/game2/FakeCatCareWorld.h"
#include "support/game2/FakeShopWorld.h"

namespace {

class MotelRoom : public MainTaskFixtureOver<WmMenuFixture> {
protected:
    void SetUp() override
    {
        MainTaskFixtureOver::SetUp();
        GameCamera::Instance().Init();
        EventBits::Clear(MotelRoomGimmick::kCatIntroSeenBit);
        scenes.record = &record;
        room = std::make_unique<MotelRoomGimmick>();
    }
    void TearDown() override
    {
        room.reset();
        GameCamera::Instance().Init();
        MainTaskFixtureOver::TearDown();
    }
    // Updates until the care idles, loaded.
    void LoadCare()
    {
        for (int32_t i = 0; i < 10 && room->care.state != CatCare::kIdle; ++i)
            room->Update();
        ASSERT_EQ(room->care.state, CatCare::kIdle);
    }

    FakeCatCareWorld scenes;
    FakeShopWorld shop;
    CatSaveRecord record{};
    std::unique_ptr<MotelRoomGimmick> room;
};

TEST_F(MotelRoom, TheCatsFirstCallPlaysTheIntroductionAndTheNextOpensOneMenu)
{
    LoadCare();
    room->OpenMenu(MotelRoomGimmick::kCat);
    EXPECT_TRUE(EventBits::Check(MotelRoomGimmick::kCatIntroSeenBit));
    EXPECT_EQ(room->care.state, CatCare::kIntro);
    EXPECT_FALSE(room->MenuOpen());

    room->care.state = CatCare::kIdle;
    room->OpenMenu(7);
    EXPECT_FALSE(room->MenuOpen()) << "no such menu";
    room->OpenMenu(MotelRoomGimmick::kCat);
    auto* menu = dynamic_cast<WmMenuManagerCat*>(room->Menu());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(&menu->care, &room->care);
    room->OpenMenu(MotelRoomGimmick::kCat);
    EXPECT_EQ(room->Menu(), menu) << "never a menu over another";
}

TEST_F(MotelRoom, TheCameraIsHeldFixedWhileTheCareOrAMenuNeedsItAndGivenBackAfter)
{
    LoadCare();
    GameCamera& camera = GameCamera::Instance();
    camera.mode = kCameraPlayer;
    camera.eye = {1.0f, 2.0f, 3.0f};
    room->care.StartIntro();
    room->Update();
    EXPECT_EQ(camera.mode, kCameraFixed);

    // The intro ends into its menu: the camera stays fixed while the menu lives.
    EventBits::Set(MotelRoomGimmick::kCatIntroSeenBit);
    room->care.state = CatCare::kReopenMenu;
    room->Update();
    ASSERT_TRUE(room->MenuOpen());
    EXPECT_EQ(camera.mode, kCameraFixed);
    room->menu->OnDecide(WmMenuManagerCat::kExitRow, -1);
    for (int32_t i = 0; i < 60 && room->MenuOpen(); ++i)
        room->Update();
    EXPECT_FALSE(room->MenuOpen()) << "the finished menu is deleted";
    room->Update();
    EXPECT_EQ(camera.mode, kCameraRail);

    // A locked camera is left alone.
    camera.SetModeLocked(true);
    room->care.StartIntro();
    room->Update();
    EXPECT_EQ(camera.mode, kCameraRail);
}

TEST_F(MotelRoom, NothingRunsUntilThePlayerIsReadyAndTheCaresStateIsTheStages)
{
    world.inputAllowed = false;
    for (int32_t i = 0; i < 5; ++i)
        room->Update();
    EXPECT_EQ(room->care.loadStep, 0) << "the care waits for a ready player";
    EXPECT_EQ(CurrentStageSpecialState, room.get());
    world.inputAllowed = true;
    LoadCare();
    room->care.StartActivity(0);
    EXPECT_EQ(CurrentStageSpecialState->State(), CatCare::kPlaying);
    room.reset();
    EXPECT_EQ(CurrentStageSpecialState, nullptr);
}

} // namespace
