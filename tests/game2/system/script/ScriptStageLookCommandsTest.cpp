// The stage-look commands as scripts call them, over the real stage manager with a built stage model
// (ROOT with ARM holding HAND, and LEG): node visibility, the node tasks run by the task system, node
// motions of the stage's script instance, lights, fog and colours, the film-noise values and the sky map.
#include <cstring>

#include "ScriptCommandCall.h"
#include "ScriptModelFixture.h"
#include "ScriptRuntimeFixture.h"
#include "game2/effect/FilmNoiseParams.h"
#include "game2/model/ModelDrawState.h"
#include "game2/model/ModelNode.h"
#include "game2/stage/StageDrawLights.h"
#include "game2/stage/StageManager.h"
#include "game2/stage/StageNodeTasks.h"
#include "game2/stage/StageScreenColour.h"
#include "game2/system/task/TaskManager.h"
#include "libsrc2/ravav/render/GcProjection.h"
#include "libsrc2/ravav/render/GcRenderFixture.h"
#include "support/game2/FakeGameDraw2D.h"
#include "support/game2/FakeScriptStageWorld.h"
#include "support/game2/FakeSkyMap.h"

namespace {

// Script commands that change how the stage looks are called by name, and the checks read the
// result from the stage model's nodes, the light table, the render state or the task lists. SetUp
// puts a built model into the StageManager singleton, marks the stage as loaded and makes a new
// script instance the current one. A task started by a command stays pending until Tick joins and
// updates it, so node motion is followed tick by tick. The lights, fog, shadow colour and filter
// are global, so SetUp saves them and TearDown restores them after ending the tasks.
class ScriptStageLook : public ScriptRuntimeOver<GcRenderFixture>, public ScriptModelParts {
protected:
    void SetUp() override
    {
        ScriptRuntimeOver<GcRenderFixture>::SetUp();
        TaskManager::Init();
        // One frame per tick makes a tick count equal a frame count; the move test raises it to 2
        // to tell the two apart.
        GameSystem.framesPerTick = 1;
        SetScriptStageWorld(&stageWorld);
        manager = &StageManager::GetInstance();
        // A node move ends at its next update when the load step is kLoadChanging, so the tests
        // start from a loaded stage.
        manager->loadStep = kLoadDone;
        stageModel = BuildModel();
        manager->stage.stageModel = stageModel;
        lights = StageLights();
        GcGetFog(&fog.type, &fog.start, &fog.end, &fog.colour);
        std::memcpy(shadow, ModelDraw.shadowColour, sizeof shadow);
        filter = FilmNoiseFilter();
        instance = ScriptInstance::FindById(ScriptInstance::Create());
        CurrentScriptId = instance->Id();
    }
    void TearDown() override
    {
        // Kill takes the task off the list at once, so index 0 is the next one each time round and
        // the loop ends.
        while (QeStageNodeAnimTask::Count() > 0)
            QeStageNodeAnimTask::At(0)->Kill();
        // Killing a node-draw task writes the old visible flag back to its node, so this has to
        // happen while the models still exist. Handles are kept because a test may already have
        // ended some of these tasks.
        for (const TaskHandle& task : drawTasks)
            task.Kill();
        TaskManager::Flush();
        // The models were built by the fixture, so they are detached before Teardown and the stage
        // no longer holds them.
        manager->stage.stageModel = nullptr;
        manager->stage.attachedModelCount = 0;
        manager->stage.attachedModels[0] = nullptr;
        manager->Teardown();
        StageLights() = lights;
        GcSetFog(fog.type, fog.start, fog.end, fog.colour);
        std::memcpy(ModelDraw.shadowColour, shadow, sizeof shadow);
        FilmNoiseFilter() = filter;
        StageScreenColour() = 0;
        SetSkyMapLink(nullptr);
        SetScriptStageWorld(nullptr);
        GameSystem = GameSystemRecord{};
        ScriptRuntimeOver<GcRenderFixture>::TearDown();
    }
    ModelNode* StageNode(const char* name) { return Node(stageModel, name); }
    static Vec3 Translation(const ModelNode* node)
    {
        return {node->translation[0], node->translation[1], node->translation[2]};
    }
    // One tick of the task system: pending tasks join, then every live one updates.
    static void Tick()
    {
        // Flush comes first so that a task started since the last tick gets its first update in
        // this one; thirty ticks are then thirty updates.
        TaskManager::Flush();
        TaskManager::UpdatePass();
    }
    // Moves along x and turns about y; the other four values stay zero. x is an offset from where
    // the node stands, not a target position, and an empty parent searches the whole model.
    int32_t Move(const char* node, const char* parent, float x, float ry, int32_t time)
    {
        return call.Int("MoveStageModelNode", "ITTFFFFFFI", {node, parent, x, 0.0f, 0.0f, 0.0f, ry, 0.0f, time});
    }

    struct Fog {
        uint32_t type = 0;
        float start = 0, end = 0;
        uint32_t colour = 0;
    } fog;
    FakeScriptStageWorld stageWorld;
    ScriptCommandCall call;
    StageManager* manager = nullptr;
    Model* stageModel = nullptr;
    ScriptInstance* instance = nullptr;
    StageLightTable lights;
    uint8_t shadow[4] = {};
    FilmNoiseParams filter;
    // Tasks made by the draw-effect commands are entered here right after creation, so TearDown
    // ends them even when a test stops early.
    std::vector<TaskHandle> drawTasks;
};

TEST_F(ScriptStageLook, OnlyTheValueOneShowsAStageNodeAndItsChildrenOrSiblings)
{
    // arm and hand are the flags expected afterwards. Only 1 counts as on for either argument: 2
    // as visible hides ARM, and 2 as children shows ARM but leaves HAND hidden.
    const struct {
        int32_t visible, children;
        uint8_t arm, hand;
    } cases[] = {{1, 1, 1, 1}, {2, 1, 0, 0}, {0, 1, 0, 0}, {1, 0, 1, 0}, {1, 2, 1, 0}};
    for (const auto& c : cases) {
        // ARM starts at the opposite of what is expected, so each row proves a write. HAND starts
        // hidden, so a 1 there means the call reached the children.
        StageNode("ARM")->visible = 1 - c.arm;
        StageNode("HAND")->visible = 0;
        // The lower-case name finds the node ARM.
        EXPECT_EQ(call.Int("SetStageNodeVisible", "ITIII", {"arm", c.visible, c.children, 0}), 0);
        EXPECT_EQ(StageNode("ARM")->visible, c.arm) << c.visible << " " << c.children;
        EXPECT_EQ(StageNode("HAND")->visible, c.hand) << c.visible << " " << c.children;
    }
    EXPECT_EQ(call.Int("SetStageNodeVisible", "ITIII", {"NONE", 1, 1, 1}), 0) << "a missing node is no failure";

    // The plain setter takes any non-zero value and fails for a missing node.
    EXPECT_EQ(call.Int("SetStgNodeVisible", "ITI", {"LEG", 2}), 0);
    EXPECT_EQ(StageNode("LEG")->visible, 1);
    EXPECT_EQ(call.Int("SetStgNodeVisible", "ITI", {"LEG", 0}), 0);
    EXPECT_EQ(StageNode("LEG")->visible, 0);
    EXPECT_EQ(call.Int("SetStgNodeVisible", "ITI", {"NONE", 1}), -1);

    // A node model the stage attached by name, for an existing instance only.
    Model* door = BuildModel();
    manager->stage.AddModel(door, "DOOR");
    // 0 is accepted as the instance number, whereas 999 below is not.
    EXPECT_EQ(call.Int("SetStageNodeModelVisible", "IITTI", {0, "DOOR", "HAND", 0}), 0);
    EXPECT_EQ(Node(door, "HAND")->visible, 0);
    EXPECT_EQ(call.Int("SetStageNodeModelVisible", "IITTI", {999, "DOOR", "HAND", 1}), 0);
    // The command answers 0 with or without the instance, so the untouched flag is what shows that
    // nothing was done.
    EXPECT_EQ(Node(door, "HAND")->visible, 0) << "no instance 999";
    EXPECT_EQ(call.Int("SetStageNodeModelVisible", "IITTI", {instance->Id(), "DOOR", "HAND", 1}), 0);
    EXPECT_EQ(Node(door, "HAND")->visible, 1);

    // An area's invisible-node list takes upper-cased names; other values take the name out again.
    StageArea& area = manager->stage.areas[3];
    area.defined = 1;
    EXPECT_EQ(call.Int("SetStgAreaNodeVisible", "IITI", {3, "lamp", 0}), 0);
    ASSERT_EQ(area.maskedCount, 1);
    EXPECT_EQ(std::string(area.maskedNames[0], 4), "LAMP");
    EXPECT_EQ(call.Int("SetStgAreaNodeVisible", "IITI", {3, "LAMP", 5}), 0);
    EXPECT_EQ(area.maskedCount, 0);
    for (int32_t number : {-1, 4, 44, INT32_MAX})
        EXPECT_EQ(call.Int("SetStgAreaNodeVisible", "IITI", {number, "LAMP", 0}), 0) << number;
    // The record lives in the singleton, so the mark set above is taken back.
    area.defined = 0;
}

// The time given is doubled to the task's duration, so 30 becomes 60 frames, and the node covers
// an even share per frame. After 30 of the 60 frames the x offset of 10 has reached 5 and the turn
// of 1.0 has reached 0.5. The end is start plus offset, and the task is off the list once it gets
// there.
TEST_F(ScriptStageLook, AMovedNodeReachesItsEndOverTwiceTheFramesGivenAndTheTaskEnds)
{
    ModelNode* arm = StageNode("ARM");
    const Vec3 start = Translation(arm);
    EXPECT_EQ(Move("ARM", "", 10.0f, 1.0f, 30), 0);
    ASSERT_EQ(QeStageNodeAnimTask::Count(), 1);
    QeStageNodeAnimTask* task = QeStageNodeAnimTask::At(0);
    EXPECT_EQ(task->duration, 60);
    EXPECT_EQ(task->startTranslation.x, start.x);
    for (int tick = 0; tick < 30; ++tick)
        Tick();
    EXPECT_FLOAT_EQ(arm->translation[0], start.x + 5.0f) << "half way";
    EXPECT_FLOAT_EQ(arm->rotation[1], 0.5f);
    for (int tick = 0; tick < 30; ++tick)
        Tick();
    EXPECT_FLOAT_EQ(arm->translation[0], start.x + 10.0f);
    EXPECT_FLOAT_EQ(arm->rotation[1], 1.0f);
    EXPECT_EQ(QeStageNodeAnimTask::Count(), 0) << "done";

    // Time -1 jumps at the first update; two frames per tick count twice.
    EXPECT_EQ(Move("LEG", "", 4.0f, 0.0f, -1), 0);
    // -1 is kept as it is and not doubled to -2.
    EXPECT_EQ(QeStageNodeAnimTask::At(0)->duration, -1);
    Tick();
    EXPECT_FLOAT_EQ(StageNode("LEG")->translation[0], 4.0f);
    EXPECT_EQ(QeStageNodeAnimTask::Count(), 0);
    GameSystem.framesPerTick = 2;
    // A time of 2 gives a duration of 4 frames, and each tick now passes 2 of them. LEG stands at
    // 4 after the jump, so it reaches 4 + 4 * 2/4 = 6 after one tick and 8 after two.
    Move("LEG", "", 4.0f, 0.0f, 2);
    Tick();
    EXPECT_FLOAT_EQ(StageNode("LEG")->translation[0], 6.0f);
    Tick();
    EXPECT_FLOAT_EQ(StageNode("LEG")->translation[0], 8.0f);
    EXPECT_EQ(QeStageNodeAnimTask::Count(), 0);
}

TEST_F(ScriptStageLook, ASecondMoveReplacesTheFirstAndAStageChangeEndsAMoveWithoutTouchingTheNode)
{
    ModelNode* arm = StageNode("ARM");
    Move("ARM", "", 10.0f, 0.0f, 5);
    // Five of the ten frames pass, so the first move is caught half way.
    for (int tick = 0; tick < 5; ++tick)
        Tick();
    const float reached = arm->translation[0];
    // Tasks are matched by node. The new one takes over at the half-way point, neither at the old
    // start nor at the old end, so the node does not jump.
    Move("ARM", "", -10.0f, 0.0f, 5);
    ASSERT_EQ(QeStageNodeAnimTask::Count(), 1) << "the first task was killed";
    EXPECT_EQ(QeStageNodeAnimTask::At(0)->startTranslation.x, reached) << "from where the node stands now";
    Move("LEG", "", 1.0f, 0.0f, 5);
    EXPECT_EQ(QeStageNodeAnimTask::Count(), 2) << "another node keeps its own";

    // Both tasks end at the next update without a write; otherwise ARM would have moved one frame
    // further.
    manager->loadStep = kLoadChanging;
    Tick();
    EXPECT_EQ(arm->translation[0], reached);
    EXPECT_EQ(QeStageNodeAnimTask::Count(), 0);
}

TEST_F(ScriptStageLook, AMoveFindsItsNodeAtOrBelowTheNamedParent)
{
    // The parent itself is part of the search, so ARM under ARM is found. HAND hangs under ARM and
    // not under LEG, and an unknown parent yields nothing rather than a search of the whole model.
    const struct {
        const char* node;
        const char* parent;
        const char* moved; // null: no task
    } cases[] = {{"HAND", "ARM", "HAND"}, {"ARM", "ARM", "ARM"}, {"HAND", "LEG", nullptr},
                 {"HAND", "NONE", nullptr}, {"HAND", "", "HAND"}, {"NONE", "", nullptr}};
    for (const auto& c : cases) {
        Move(c.node, c.parent, 1.0f, 0.0f, 1);
        if (c.moved == nullptr) {
            EXPECT_EQ(QeStageNodeAnimTask::Count(), 0) << c.node << " under " << c.parent;
            continue;
        }
        ASSERT_EQ(QeStageNodeAnimTask::Count(), 1) << c.node << " under " << c.parent;
        EXPECT_EQ(QeStageNodeAnimTask::At(0)->node, StageNode(c.moved));
        // The next row counts from zero again.
        QeStageNodeAnimTask::At(0)->Kill();
    }
    manager->stage.stageModel = nullptr;
    Move("ARM", "", 1.0f, 0.0f, 1);
    EXPECT_EQ(QeStageNodeAnimTask::Count(), 0) << "no stage model";
}

TEST_F(ScriptStageLook, ANodeDrawTaskHidesItsNodeUntilItEndsAndEndsWhenItsModelIsReleased)
{
    EXPECT_EQ(call.Int("CreateStageNodeDrawEffect", "IIT", {999, "ARM"}), 0) << "no such instance";
    EXPECT_EQ(call.Int("CreateStageNodeDrawEffect", "IIT", {0, "NONE"}), 0);
    // The result is the task's address as a 32-bit number, or 0 when no task was made, as in the
    // two calls above.
    const int32_t handle = call.Int("CreateStageNodeDrawEffect", "IIT", {0, "ARM"});
    ASSERT_NE(handle, 0);
    // Going through uint32_t stops an address of 0x80000000 or more, which is negative as int32_t,
    // from being sign-extended when the pointer is wider.
    auto* task = reinterpret_cast<NodeDraw*>(uintptr_t(uint32_t(handle)));
    drawTasks.emplace_back(task);
    EXPECT_EQ(StageNode("ARM")->visible, 0);
    Tick();
    // An update alone does not end the task; a kill or the loss of its model does, as the steps
    // below show.
    EXPECT_TRUE(TaskHandle(task).IsValid());
    // The flag comes back inside Kill, with no tick in between.
    task->Kill();
    EXPECT_EQ(StageNode("ARM")->visible, 1) << "the old flag is back";

    // A script model object's model: released while its node is drawn, the task ends at its next update.
    Model* own = BuildModel();
    // This has to follow BuildModel directly, because it drops the last entry of the fixture's
    // list. The object made next releases the model, and a second owner would release it again.
    models.pop_back(); // released by the test below
    auto* object = new ScriptModelObject(own, instance->Id(), &ScriptModelList());
    const int32_t drawn = call.Int("CreateNodeDrawEffect", "IIIT", {0, object->handle, "LEG"});
    ASSERT_NE(drawn, 0);
    auto* legTask = reinterpret_cast<NodeDraw*>(uintptr_t(uint32_t(drawn)));
    drawTasks.emplace_back(legTask);
    Tick();
    // The handle can still be asked after the task has ended, when the plain pointer must no
    // longer be used.
    const TaskHandle legHandle(legTask);
    delete object; // releases the model
    // Releasing the model clears the task's pointer at once, so the update that follows finds null
    // and ends the task instead of reaching into released nodes.
    EXPECT_EQ(legTask->model, nullptr);
    Tick();
    TaskManager::Flush();
    EXPECT_FALSE(legHandle.IsValid()) << "the task ended itself";
    EXPECT_EQ(call.Int("CreateNodeDrawEffect", "IIIT", {0, 12345, "LEG"}), 0) << "no such object";

    Model* door = BuildModel();
    manager->stage.AddModel(door, "DOOR");
    // The node is found in two steps here: DOOR among the models attached to the stage, then HAND
    // inside that model. An unknown name in the first step gives 0, as the last call shows.
    const int32_t doorHandle = call.Int("CreateStageNodeModelNodeDrawEffect", "IITT", {0, "DOOR", "HAND"});
    ASSERT_NE(doorHandle, 0);
    drawTasks.emplace_back(reinterpret_cast<NodeDraw*>(uintptr_t(uint32_t(doorHandle))));
    EXPECT_EQ(Node(door, "HAND")->visible, 0);
    EXPECT_EQ(call.Int("CreateStageNodeModelNodeDrawEffect", "IITT", {0, "NOPE", "HAND"}), 0);
}

// These commands take no instance number: they find the motions through the manager's
// eventScriptId, not through the current script made in SetUp. An empty slot, -1 and kMotionSlots,
// which is one past the last slot, all answer 0 and create no object.
TEST_F(ScriptStageLook, StageMotionsOfTheStagesInstanceBindToOneObjectPerNode)
{
    ScriptInstance* stageScript = ScriptInstance::FindById(ScriptInstance::Create());
    manager->eventScriptId = stageScript->Id();
    stageScript->motions[0] = Load({"ARM"});
    stageScript->motions[1] = Load({"ARM"});
    EXPECT_EQ(call.Int("SetStageMotion", "IIT", {5, "ARM"}), 0) << "no motion in slot 5";
    EXPECT_EQ(call.Int("SetStageMotion", "IIT", {-1, "ARM"}), 0);
    EXPECT_EQ(call.Int("SetStageMotion", "IIT", {int32_t(ScriptInstance::kMotionSlots), "ARM"}), 0);

    const int32_t id = call.Int("SetStageMotion", "IIT", {0, "ARM"});
    ASSERT_NE(id, 0);
    ScriptModelObject* object = FindScriptModel(id);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->state, kScriptModelNodeBound);
    EXPECT_EQ(object->owner, stageScript->Id());
    EXPECT_EQ(StageNode("ARM")->visible, 0) << "the object draws it now";
    // The object already bound to ARM is given motion 1, so the returned id is the same and the
    // object count stays at 1.
    EXPECT_EQ(call.Int("SetStageMotionLoop", "IITI", {1, "ARM", 0}), id) << "the same node keeps its object";
    EXPECT_EQ(object->boundMotion, stageScript->motions[1]);
    EXPECT_EQ(CountObjects(), 1);

    // With the id at 0 no instance is found, and the motion in slot 0 is out of reach although it
    // is still loaded.
    manager->eventScriptId = 0;
    EXPECT_EQ(call.Int("SetStageMotion", "IIT", {0, "ARM"}), 0) << "without the stage's instance";
}

TEST_F(ScriptStageLook, LightSwitchesChangeOnlyTheirByteAndIgnoreIndicesOutsideTheTable)
{
    StageLightTable& table = StageLights();
    // Lights are stored group by group, four to a group, so light 3 of group 2 is entry 11.
    table.lights[2 * 4 + 3].enabled = 0;
    table.lights[2 * 4 + 3].characterLight = 7;
    // Any value but 0 switches on and is stored as 1, as the 5 here shows.
    EXPECT_EQ(call.Int("SetLightEnable", "IIII", {2, 3, 5}), 0);
    EXPECT_EQ(table.lights[2 * 4 + 3].enabled, 1);
    EXPECT_EQ(table.lights[2 * 4 + 3].characterLight, 7) << "the rest of the record stays";
    EXPECT_EQ(call.Int("SetAmbLightEnable", "III", {1, 3}), 0);
    EXPECT_EQ(table.colour[1].enabled, 1);
    EXPECT_EQ(call.Int("SetCharLightEnable", "III", {2, 1}), 0);
    EXPECT_EQ(table.tintDisabled[2], 0) << "on stores the inverse";
    EXPECT_EQ(call.Int("SetCharLightEnable", "III", {2, 0}), 0);
    EXPECT_EQ(table.tintDisabled[2], 1);

    // The bytes the switches write, light by light.
    const auto switches = [&] {
        // Turning the switches into one string lets a single comparison cover the twenty lights
        // and the four pairs of bytes, and a failure shows which digit changed.
        std::string bytes;
        for (const LightEntry& light : table.lights)
            bytes += char('0' + light.enabled);
        for (int32_t i = 0; i < 4; ++i)
            bytes += std::string(" ") + char('0' + table.colour[i].enabled) + char('0' + table.tintDisabled[i]);
        return bytes;
    };
    const std::string before = switches();
    // Five groups of four lights, four ambient and character-light bytes.
    for (int32_t bad : {-1, 5, INT32_MIN, INT32_MAX})
        call.Int("SetLightEnable", "IIII", {bad, 0, 0});
    // Light 4 of group 0 would work out as entry 4, which is the first light of group 1. The light
    // number therefore has to be checked by itself, not just the resulting entry.
    for (int32_t bad : {-1, 4, INT32_MIN, INT32_MAX}) {
        call.Int("SetLightEnable", "IIII", {0, bad, 0});
        call.Int("SetAmbLightEnable", "III", {bad, 0});
        call.Int("SetCharLightEnable", "III", {bad, 1});
    }
    EXPECT_EQ(switches(), before);
}

TEST_F(ScriptStageLook, FogCommandsChangeTheirPartOfTheFogAndKeepTheRest)
{
    // The four values differ from what the commands write, so a part that should have been kept
    // shows up when it is changed.
    GcSetFog(2, 10.0f, 20.0f, 0x11223344);
    Fog now;
    const auto read = [&] { GcGetFog(&now.type, &now.start, &now.end, &now.colour); };
    // The distance is cut to a whole number, 120.7 to 120, and the start is set to 0 along with
    // it.
    EXPECT_EQ(call.Int("SetFog", "IF", {120.7f}), 0);
    read();
    EXPECT_EQ(now.end, 120.0f);
    EXPECT_EQ(now.start, 0.0f);
    EXPECT_EQ(now.type, 2u);
    EXPECT_EQ(now.colour, 0x11223344u);

    const struct {
        int32_t kind;
        uint32_t type;
    } kinds[] = {{-1, 2}, {1, 2}, {2, 4}, {3, 5}, {4, 6}, {5, 7}, {0, 0}, {9, 0}, {-7, 0}};
    // A negative kind keeps the type in force, so the expectation follows the row before: -1 keeps
    // 2, and -7 at the end keeps the 0 that kind 9 has just set. Start and end are written
    // whatever the kind.
    uint32_t current = 2;
    for (const auto& k : kinds) {
        call.Int("SetFog2", "IIII", {k.kind, 5, 50});
        read();
        EXPECT_EQ(now.type, k.kind < 0 ? current : k.type) << k.kind;
        EXPECT_EQ(now.start, 5.0f);
        EXPECT_EQ(now.end, 50.0f);
        current = now.type;
    }
    // Each part is clamped to 0 to 255 and packed with red highest: 300 gives FF, -5 gives 00, 128
    // gives 80 and 255 gives FF.
    EXPECT_EQ(call.Int("SetFogColor", "IIIII", {300, -5, 128, 255}), 0);
    read();
    EXPECT_EQ(now.colour, 0xFF0080FFu);
    EXPECT_EQ(now.end, 50.0f);
}

TEST_F(ScriptStageLook, ScreenAndShadowColoursPackTheirFourValuesAndTheScreenColourDrawsWhileItHasAlpha)
{
    FakeGameDraw2D draw;
    // Unlike the fog colour, these parts are shifted and added without clamping. In the last row
    // blue 1 gives 0x100 and alpha 256 gives another 0x100, together 0x200. The low byte is the
    // alpha that decides about drawing, and it is 0 there, so no fill appears.
    const struct {
        int32_t r, g, b, a;
        uint32_t packed;
        bool drawn;
    } cases[] = {{255, 0, 0, 128, 0xFF000080u, true}, {0, 0, 0, 0, 0, false}, {0, 0, 1, 256, 0x00000200u, false}};
    for (const auto& c : cases) {
        draw.fills.clear();
        EXPECT_EQ(call.Int("SetScreenColor", "IIIII", {c.r, c.g, c.b, c.a}), 0);
        EXPECT_EQ(StageScreenColour(), c.packed);
        // The colour is queued as draw work, and the fill is recorded once the draw pass has run
        // it.
        QueueStageScreenColour();
        TaskManager::DrawPass();
        ASSERT_EQ(draw.fills.size(), c.drawn ? 1u : 0u) << c.packed;
        if (c.drawn) {
            EXPECT_EQ(draw.fills[0].colour, c.packed);
        }
    }
    EXPECT_EQ(call.Int("SetShadowColor", "IIIII", {1, 2, 3, 4}), 0);
    EXPECT_EQ(ModelDraw.shadowColour[0], 1);
    EXPECT_EQ(ModelDraw.shadowColour[3], 4);

    EXPECT_EQ(call.Int("SetShadowDepth", "II", {40}), -1) << "no player";
    // The depth goes to the player, so the same call that has just answered -1 succeeds as soon as
    // there is one.
    stageWorld.hasPlayer = true;
    EXPECT_EQ(call.Int("SetShadowDepth", "II", {40}), 0);
    EXPECT_EQ(stageWorld.shadowDepth, 40);

    // The seven values are stored in the order given, and a negative one is kept as it is.
    EXPECT_EQ(call.Int("SetNoizeFilterParam", "IIIIIIII", {1, -2, 3, 4, 5, 6, 7}), 0);
    EXPECT_EQ(FilmNoiseFilter().values[1], -2);
    EXPECT_EQ(FilmNoiseFilter().values[6], 7);
}

TEST_F(ScriptStageLook, TheSkyMapIsEnteredPolledAndLeftOnlyWhereTheStageHasOne)
{
    // No link is set yet, so all four commands answer 0 and OutSkyMap leaves the stage's view
    // alone.
    EXPECT_EQ(call.Int("InSkyMap", "II", {3}), 0);
    EXPECT_EQ(call.Int("IsSkyMapEnter", "I"), 0);
    EXPECT_EQ(call.Int("IsSkyMapEnd", "I"), 0);
    EXPECT_EQ(call.Int("OutSkyMap", "IFFFFFF", {10.9f, 1.5f, -2.7f, 0.0f, 0.0f, 0.0f}), 0);
    EXPECT_EQ(manager->stage.viewOverride, 0);

    FakeSkyMap skyMap;
    SetSkyMapLink(&skyMap);
    EXPECT_EQ(call.Int("InSkyMap", "II", {3}), 1);
    // IsSkyMapEnter answers the selected number while the map is choosing and stands still; with
    // moving set, the same selection gives 0.
    skyMap.state = SkyMapLink::kChoosing;
    skyMap.selected = 6;
    EXPECT_EQ(call.Int("IsSkyMapEnter", "I"), 6);
    skyMap.moving = true;
    EXPECT_EQ(call.Int("IsSkyMapEnter", "I"), 0);
    skyMap.state = SkyMapLink::kEnded;
    EXPECT_EQ(call.Int("IsSkyMapEnd", "I"), 1);
    // Coordinates are cut towards zero, neither rounded nor floored: 10.9 becomes 10, -2.7 becomes
    // -2 and 5.99 becomes 5.
    EXPECT_EQ(call.Int("OutSkyMap", "IFFFFFF", {10.9f, 1.5f, -2.7f, 4.0f, 5.99f, 6.0f}), 1);
    // The polls leave no entry; the map is told of the enter and the leave, the latter with the
    // eye first and the target second.
    EXPECT_TRUE(skyMap.calls == std::vector<std::string>({"enter 3", "leave 10,1,-2 4,5,6"}));
    // The stage's own view is overridden with the same whole numbers, so the eye's x is 10 and the
    // target's y is 5.
    EXPECT_EQ(manager->stage.viewOverride, 1);
    EXPECT_EQ(manager->stage.overrideEye.x, 10.0f);
    EXPECT_EQ(manager->stage.overrideTarget.y, 5.0f);
}

} // namespace
