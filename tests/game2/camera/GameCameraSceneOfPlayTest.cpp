// The game camera's scene as the program installs it: the published stage manager's stage, the actor
// manager's player and the game's sound layer.
#include "PlayerCameraFixture.h"

#include "game2/camera/GameCameraInstall.h"
#include "game2/model/Gm2Fixture.h"
#include "game2/stage/StageManager.h"
#include "support/game2/FakeGameSoundSlots.h"

namespace {

// Runs the installed scene against real game objects. A test writes to the player, the actor
// manager, the stage manager or a model and reads the answer through Scene(), or calls Scene() and
// looks at the object it changed. The constructor installs the scene once the base fixture has
// published its player, and the destructor clears both global pointers before the sound member
// goes away. Scene() dereferences the installed pointer, so it may be used only between those two
// points.
class GameCameraSceneOfPlay : public PlayerCameraFixture {
protected:
    GameCameraSceneOfPlay()
    {
        InstallGameCameraScene();
        SetGameSoundSlots(&sound);
    }
    ~GameCameraSceneOfPlay() override
    {
        SetGameSoundSlots(nullptr);
        SetGameCameraScene(nullptr);
    }
    GameCameraScene& Scene() { return *GetGameCameraScene(); }

    FakeGameSoundSlots sound;
};

TEST_F(GameCameraSceneOfPlay, ThePlayersModelBytesAndNavelAreThePlayersOwn)
{
    // A single root node is enough here, since the model only has to exist and be recognised by
    // its address.
    Gm2Writer writer;
    writer.roots = {Gm2Node("ROOT")};
    Gm2Image image(writer.Build(false));
    Model* body = Model::CreateFromImage(image.data(), image.size(), 1, true, false, nullptr, 0);
    ASSERT_NE(body, nullptr);
    player.model = body;
    player.navelPosition = {1, 2, 3};

    ASSERT_TRUE(Scene().PlayerExists());
    EXPECT_EQ(Scene().PlayerActiveModel(), body);
    EXPECT_EQ(Scene().PlayerNavel().y, 2);
    EXPECT_FALSE(Scene().PlayerInvulnerable());
    player.controlBytes[1] = 1;
    EXPECT_TRUE(Scene().PlayerInvulnerable());
    // The camera-motion gate is the player's fourth control byte, both ways.
    Scene().SetCameraMotionGate(true);
    EXPECT_EQ(player.controlBytes[3], 1);
    player.controlBytes[3] = 0;
    EXPECT_FALSE(Scene().CameraMotionGate());

    const Vec3 point{4, 5, 6};
    manager->cameraTarget = &point;
    manager->cameraTargetAux = &point.x;
    Scene().ClearCameraLookAt();
    EXPECT_EQ(manager->cameraTarget, nullptr);
    EXPECT_EQ(manager->cameraTargetAux, nullptr);

    // The first vector's z of 10 is expected in listenerTarget, while listenerEye gets a y of 1,
    // which the first vector does not have.
    Scene().SetListenerView({0, 0, 10}, {0, 1, 0}, {0, 1, 0});
    EXPECT_EQ(sound.listenerEye.y, 1);
    EXPECT_EQ(sound.listenerTarget.z, 10);

    // The player lets go of the model before it is released, so no later query can reach it
    // through a stale pointer.
    player.model = nullptr;
    Model::Release(body);
    manager->player = nullptr;
    EXPECT_FALSE(Scene().PlayerExists());
    EXPECT_EQ(Scene().PlayerActiveModel(), nullptr);
    EXPECT_FALSE(Scene().CameraMotionGate());
}

TEST_F(GameCameraSceneOfPlay, TheStageIsTheStageManagersAndNoneWithoutOne)
{
    // No stage manager is published yet, and the queries answer -1 and false instead of failing.
    // The same -1 has to come back after Teardown at the end.
    EXPECT_EQ(Scene().StageId(), -1);
    EXPECT_FALSE(Scene().StageCollisionExists());
    Scene().SetCollisionLayers(true, false); // nothing to switch

    StageManager& stage = StageManager::GetInstance();
    stage.stageIndex = 7;
    EXPECT_EQ(Scene().StageId(), 7);
    EXPECT_FALSE(Scene().StageCollisionExists()) << "no wall collision loaded";

    Gm2Writer writer;
    writer.roots = {Gm2Node("ROOT")};
    Gm2Image image(writer.Build(false));
    Model* bloom = Model::CreateFromImage(image.data(), image.size(), 1, true, false, nullptr, 0);
    ASSERT_NE(bloom, nullptr);
    stage.farBloomModel = bloom;
    // The flag decides, not the pointer: with the model set but the flag at 0, position x stays 0,
    // and the same call moves it to 8 once the flag is 1.
    stage.farBloomDrawn = 0;
    Scene().MoveFarBloom({8, 0, 9});
    EXPECT_EQ(bloom->position.x, 0) << "a far bloom that is not drawn stays";
    stage.farBloomDrawn = 1;
    Scene().MoveFarBloom({8, 0, 9});
    EXPECT_EQ(bloom->position.x, 8);
    EXPECT_EQ(bloom->position.z, 9);
    // Detached before the release, so Teardown finds null and not a released model.
    stage.farBloomModel = nullptr;
    Model::Release(bloom);
    stage.Teardown();
    EXPECT_EQ(Scene().StageId(), -1);
}

} // namespace
