// The player commands as a script's call reaches them: forced motions from the script's own slots, the
// equip and locker commands, and the walks that fail the call without a player.
#include <memory>
#include <vector>

#include "ScriptCommandCall.h"
#include "ScriptRuntimeFixture.h"
#include "engine/app/DeferredCallQueue.h"
#include "game2/model/Gm2Fixture.h"
#include "game2/model/Model.h"
#include "game2/player/Player.h"
#include "game2/system/actors/ActorManager.h"
#include "support/engine/ScopedGxState.h"
#include "support/game2/LoadedMotion.h"
#include "support/game2/PlayerLoaded.h"

namespace {

// Calls script commands by name and checks the state they leave in a hand-built player, its model
// and a script instance. SetUp installs the actor manager, gives hero a one-node model with a full
// table of common motions, and makes a new script instance current with one motion in its slot 4.
// It leaves actors.player null, so a test decides whether the commands find a player by pointing
// it at hero. TearDown takes the borrowed pointers back out before the members that own the data
// are destroyed.
class ScriptPlayerCommands : public ScriptRuntimeTest {
protected:
    void SetUp() override
    {
        ScriptRuntimeTest::SetUp();
        ActorManager::Install(&actors);
        actors.playerCharacter = 0;
        Gm2Writer writer;
        writer.roots = {Gm2Node("body")};
        image = std::make_unique<Gm2Image>(writer.Build(false));
        hero.model = Model::CreateFromImage(image->data(), image->size(), 4, true, false, nullptr, 0);
        // Every entry gets a motion of its own, so a model playing instance->motions[4] cannot be
        // confused with one playing a common motion.
        for (Motion*& motion : common)
            motion = Load();
        hero.motions = common;
        hero.motionCount = Player::kCommonMotions;
        hero.loadState = Actor::kLoaded;
        MarkPlayerLoaded(hero);
        instance = ScriptInstance::FindById(ScriptInstance::Create());
        CurrentScriptId = instance->Id();
        instance->motions[4] = Load();
    }
    void TearDown() override
    {
        // The motion belongs to loaded, so the slot is emptied here; a pointer left in it would
        // dangle once the fixture's members are destroyed.
        instance->motions[4] = nullptr;
        actors.player = nullptr;
        ActorManager::Install(nullptr);
        hero.motions = nullptr;
        hero.motionCount = 0;
        Model::Release(hero.model);
        hero.model = nullptr;
        ScriptRuntimeTest::TearDown();
    }
    // Builds a motion of length 6000 with one linear track for the model's "body" node. The
    // returned pointer is borrowed: loaded keeps the motion alive as long as the fixture.
    Motion* Load()
    {
        Ga2Writer w;
        w.length = 6000;
        w.roots = {KeyedTrack("body", {Ga2Writer::List{0, {KeyBlock(kKeyLinear, 0, 2, {0, 100, 100, 100})}}}, 6000)};
        loaded.push_back(std::make_unique<LoadedMotion>(w));
        return loaded.back()->motion;
    }

    // Members are destroyed in reverse order, so gx and deferred outlive the actor manager, hero
    // and the loaded motions.
    ScopedGxState gx;
    DeferredCallQueue deferred;
    ActorManager actors;
    Player hero;
    std::unique_ptr<Gm2Image> image;
    Motion* common[Player::kCommonMotions] = {};
    std::vector<std::unique_ptr<LoadedMotion>> loaded;
    ScriptInstance* instance = nullptr;
    ScriptCommandCall call;
};

TEST_F(ScriptPlayerCommands, WithoutAPlayerTheWalksFailTheCallAndTheOthersDoNothing)
{
    // The first letter of the signature is the return type and the rest are the arguments, so "II"
    // with {1} passes one integer.
    EXPECT_EQ(call.Int("SetHugWalk", "II", {1}), -1);
    EXPECT_EQ(call.Int("SetElectroShockWalk", "II", {1}), -1);
    EXPECT_EQ(call.Int("SetEquipItem", "II", {2}), 0);
    EXPECT_EQ(call.Int("IsSetUpLastBattleEquip", "I"), 0);
    EXPECT_EQ(call.Int("SetUpLastBattleEquip", "I"), 0);
}

TEST_F(ScriptPlayerCommands, ForcedMotionsComeFromTheScriptsSlotsWithTheBlendReadAsAnInteger)
{
    actors.player = &hero;
    // Motion 3 is a marker: a command that does nothing leaves it playing.
    hero.PlayMotion(3, true, 0, true, 1.0f);
    call.Int("SetPcMotion", "III", {31, 1});
    EXPECT_EQ(hero.motionId, 3) << "an empty slot does nothing";
    call.Int("SetPcMotion", "III", {40, 1});
    EXPECT_EQ(hero.motionId, 3) << "a slot past the table does nothing";

    // Slot 4 is the one SetUp filled. The start of 2 arrives in the model as frame 400, which is
    // 200 for each unit passed.
    call.Int("SetPcMotionParam", "IIIIF", {4, 0, 2, 0.5f});
    EXPECT_EQ(hero.motionId, 126);
    EXPECT_EQ(hero.model->GetCurrentMotion(), instance->motions[4]);
    EXPECT_FLOAT_EQ(hero.model->slots[0].blendRate, 0.0f) << "0.5 blends as 0";
    EXPECT_FLOAT_EQ(hero.model->slots[0].frame, 400.0f);
    EXPECT_EQ(hero.model->slots[0].loop, 0);

    hero.savedMainState = 0;
    call.Int("ClearPcMotion", "II", {0});
    EXPECT_EQ(hero.motionId, 0) << "back to the idle";
    EXPECT_EQ(hero.mainState, 0);
}

TEST_F(ScriptPlayerCommands, EquipCommandsChangeTheSlotsAndABladeTakenInHandPlaysTheSwitchStep)
{
    actors.player = &hero;
    hero.AddItemToLocker(2);
    EXPECT_EQ(call.Int("SetEquipItem", "II", {2}), 0);
    EXPECT_EQ(hero.equipSlots[0].itemCode, 2);
    EXPECT_EQ(hero.equipmentChanged, 1);
    EXPECT_EQ(hero.motionId, 34) << "the empty-handed step of a blade switch";
    EXPECT_EQ(call.Int("IsSetUpLastBattleEquip", "I"), 0) << "the new blade loads";

    // Equipping left the player loading, so it is marked loaded again before the next command.
    // Motion and flag are reset too, so that the checks below see only what item 5 does.
    MarkPlayerLoaded(hero);
    hero.PlayMotion(3, true, 0, true, 1.0f);
    hero.equipmentChanged = 0;
    call.Int("SetEquipItem", "II", {5});
    EXPECT_EQ(hero.equipSlots[0].itemCode, 5);
    EXPECT_EQ(hero.motionId, 3) << "item 5 equips without the switch step";
    EXPECT_EQ(hero.equipmentChanged, 1);

    MarkPlayerLoaded(hero);
    call.Int("AddEquipItem2Locker", "II", {1037 + 1});
    EXPECT_TRUE(hero.HasLockerItem(1038));
    EXPECT_EQ(call.Int("SetUpLastBattleEquip", "I"), 1);
    EXPECT_EQ(hero.equipSlots[0].itemCode, 1) << "blade 1 was in the locker";
    EXPECT_EQ(hero.equipSlots[6].itemCode, 7332);
}

} // namespace

namespace {

TEST_F(ScriptPlayerCommands, TheWalkFrameStartsTheWalkOnceAndAnswersOneEvenWithoutAPlayer)
{
    EXPECT_EQ(call.Int("SetPcPosRotToWalkFrameProcess", "I"), 1) << "no player";
    actors.player = &hero;
    // Starting from motion 4 makes the change to 3 visible as the command's own work.
    hero.PlayMotion(4, true, 0, true, 1.0f);
    EXPECT_EQ(call.Int("SetPcPosRotToWalkFrameProcess", "I"), 1);
    EXPECT_EQ(hero.motionId, 3);
    // The frame is moved by hand, so that a second start of the walk would show as a frame other
    // than 200.
    hero.model->SetMotionFrame(0, 200.0f, false);
    call.Int("SetPcPosRotToWalkFrameProcess", "I");
    EXPECT_EQ(hero.model->GetMotionFrame(0), 200.0f) << "a walk under way is not restarted";
}

} // namespace
