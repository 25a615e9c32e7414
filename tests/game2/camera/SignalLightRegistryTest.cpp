// The registry of the stage's signal-light heads and the signal-light objects bound to them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/DeferredCallQueue.h"
#include "game2/camera/SignalLightRegistry.h"
#include "game2/model/Gm2Fixture.h"
#include "game2/model/Model.h"
#include "support/game2/FakeSignalLight.h"

namespace {

// Exercises the registry on models built in memory, so every head, lamp and owner can be checked
// by pointer. Register turns the nodes of a stage model into heads, BindObject ties an object to
// the head made from its node, UnbindObject undoes that, and Clear empties the table. The registry
// keeps pointers into the models, so the fixture owns both and ends the registry first.
class SignalLightRegistryTest : public testing::Test {
protected:
    ~SignalLightRegistryTest() override
    {
        // The registry goes first because its heads still point at nodes of the models released
        // next. The waiting calls run last, while the images still exist, since members are
        // destroyed only after this body.
        registry.reset();
        for (Model* model : models)
            Model::Release(model);
        deferred.RunAll();
    }

    // Root nodes of those names, or with a root name, one root with them as its children.
    Model* Build(const std::vector<const char*>& names, const char* root = nullptr)
    {
        Gm2Writer writer;
        // The reference stays valid because no further root is added once a named root exists; the
        // names then go to that root's children.
        std::vector<Gm2Writer::Node>& nodes = root != nullptr ? writer.roots.emplace_back(Gm2Node(root)).children : writer.roots;
        for (const char* name : names)
            nodes.push_back(Gm2Node(name));
        // Each image sits behind its own pointer, so the bytes a model was created from keep their
        // address when the vector grows.
        images.push_back(std::make_unique<Gm2Image>(writer.Build(false)));
        Model* model = Model::CreateFromImage(images.back()->data(), images.back()->size(), 0, true, false, nullptr, 0);
        models.push_back(model);
        return model;
    }

    // Declared first, so it is constructed before the other members and destroyed after them.
    DeferredCallQueue deferred;
    std::vector<std::unique_ptr<Gm2Image>> images;
    std::vector<Model*> models;
    // Held by pointer so the destructor can end it ahead of the models.
    std::unique_ptr<SignalLightRegistry> registry = std::make_unique<SignalLightRegistry>();
};

TEST_F(SignalLightRegistryTest, EveryNodeBecomesAHeadWhoseKindAndGroupComeFromItsFirstThreeLetters)
{
    // C1R0006 gives kind 1 from its C and group 1 from its R. C1X shows that the letters count
    // only together: with neither B nor R in third place, the leading C does not make it kind 1.
    Model* stage = Build({"H1B0001", "H2B0002", "H1R0003", "H2R0004", "C1B0005", "C1R0006", "LAMP", "C1X"});
    registry->Register(stage, 8);
    ASSERT_EQ(registry->Count(), 1);
    const SignalLightModel& entry = registry->Entry(0);
    EXPECT_EQ(entry.model, stage);
    // Stops the test here on a wrong count, as the loop below reads eight heads.
    ASSERT_EQ(entry.headCount, 8);
    struct Expected {
        const char* name;
        int32_t kind;
        uint8_t group;
    } expected[] = {{"H1B0001", 0, 0}, {"H2B0002", 0, 0}, {"H1R0003", 0, 1}, {"H2R0004", 0, 1},
                    {"C1B0005", 1, 0}, {"C1R0006", 1, 1}, {"LAMP", 0, 0},    {"C1X", 0, 0}};
    for (int i = 0; i < 8; ++i) {
        const SignalLightHead& head = entry.heads[i];
        EXPECT_STREQ(head.entry.name, expected[i].name) << i;
        EXPECT_EQ(head.node, &stage->nodes[i]) << i;
        EXPECT_EQ(head.kind, expected[i].kind) << expected[i].name;
        EXPECT_EQ(head.group, expected[i].group) << expected[i].name;
        EXPECT_EQ(head.state, 0);
        EXPECT_EQ(head.owner, nullptr);
    }
}

TEST_F(SignalLightRegistryTest, TheThreeHundredAndFirstModelIsRefusedAndNeverMoreHeadsThanNodes)
{
    Model* stage = Build({"H1B", "H1R"});
    registry->Register(stage, 5);
    EXPECT_EQ(registry->Entry(0).headCount, 2) << "one head per node of the list";
    // Starts at 1 because the first entry is already taken, so 299 more calls fill the table to
    // 300. The same model may be registered repeatedly, and each call uses an entry of its own.
    for (int i = 1; i < SignalLightRegistry::kMaxModels; ++i)
        registry->Register(stage, 2);
    EXPECT_EQ(registry->Count(), 300);
    Model* late = Build({"C1B"});
    registry->Register(late, 1);
    EXPECT_EQ(registry->Count(), 300);
    // A refused model must not replace an existing entry either, which the count alone would not
    // show.
    for (int i = 0; i < SignalLightRegistry::kMaxModels; ++i)
        EXPECT_NE(registry->Entry(i).model, late) << i;
}

TEST_F(SignalLightRegistryTest, BindingConcealsTheObjectsLampsAndUnbindingLetsTheHeadGo)
{
    Model* stage = Build({"H1B0001", "C1R0002"});
    registry->Register(stage, 2);
    // Node names are stored upper-cased; look-ups upper-case theirs.
    Model* twoLamps = Build({"R", "Y", "B"}, "LIGHT");
    // The lamps are in another order than in the first model, so a correct slot can only come from
    // the name: Y is the first child here yet belongs in slot 2.
    Model* threeLamps = Build({"Y", "B", "R"}, "LIGHT");
    // This model has a Y node as well, so the empty yellow slot checked below follows from the
    // head's kind, not from a lamp that is absent.
    FakeSignalLight first(twoLamps, &stage->nodes[0]);
    FakeSignalLight second(threeLamps, &stage->nodes[1]);
    registry->BindObject(&first);
    registry->BindObject(&second);

    // These refer to the heads inside the entry, so they show each later bind and unbind without
    // being fetched again.
    const SignalLightHead& two = registry->Entry(0).heads[0];
    const SignalLightHead& three = registry->Entry(0).heads[1];
    EXPECT_EQ(two.owner, &first);
    EXPECT_EQ(three.owner, &second);
    EXPECT_EQ(two.lamps[2], nullptr) << "a two-lamp head takes no yellow lamp";
    EXPECT_EQ(two.lamps[1], twoLamps->FindNodeByName("b"));
    EXPECT_EQ(twoLamps->FindNodeByName("b")->visible, 0);
    EXPECT_EQ(twoLamps->FindNodeByName("LIGHT")->visible, 1) << "the lamps' parent stays";
    for (const char* lamp : {"b", "y", "r"})
        EXPECT_EQ(threeLamps->FindNodeByName(lamp)->visible, 0) << "state 0 lights no lamp: " << lamp;
    EXPECT_EQ(three.lamps[2], threeLamps->FindNodeByName("y"));
    EXPECT_EQ(three.lit[2], 0);

    registry->UnbindObject(&second);
    EXPECT_EQ(three.owner, nullptr);
    for (ModelNode* lamp : three.lamps)
        EXPECT_EQ(lamp, nullptr);
    EXPECT_EQ(two.owner, &first) << "only the object's own head lets go";
    EXPECT_EQ(three.node, &stage->nodes[1]) << "the head keeps its node and kind";
    EXPECT_EQ(three.kind, 1);
    registry->BindObject(&second);
    EXPECT_EQ(three.owner, &second) << "an object on that node again binds the same head";
    EXPECT_EQ(three.lamps[2], threeLamps->FindNodeByName("y"));

    // The node belongs to a lamp model that was never registered, so no head matches it.
    FakeSignalLight stranger(twoLamps, &twoLamps->nodes[0]);
    registry->BindObject(&stranger);
    EXPECT_EQ(two.owner, &first) << "a node no head was made from binds nothing";
}

TEST_F(SignalLightRegistryTest, ClearFreesEveryEntryAndDrawsANewPhaseDurationOnlyWhenModelsWereRegistered)
{
    const float initial = registry->PhaseDuration();
    EXPECT_GE(initial, 7.5f);
    EXPECT_LT(initial, 12.5f);
    registry->Clear();
    EXPECT_EQ(registry->PhaseDuration(), initial) << "nothing registered: nothing changes";

    Model* stage = Build({"H1B"});
    registry->Register(stage, 1);
    // Registered twice so that Clear has two entries to free; stopping after the first would fail
    // the loop below.
    registry->Register(stage, 1);
    const float before = registry->PhaseDuration();
    registry->Clear();
    EXPECT_NE(registry->PhaseDuration(), before) << "a new draw";
    EXPECT_GE(registry->PhaseDuration(), 7.5f);
    EXPECT_LT(registry->PhaseDuration(), 12.5f);
    EXPECT_EQ(registry->Count(), 0);
    for (int i = 0; i < 2; ++i) {
        // The entries are read although the count is 0: a cleared slot must hold no stale
        // pointers, not merely be left out of the count.
        EXPECT_EQ(registry->Entry(i).model, nullptr);
        EXPECT_EQ(registry->Entry(i).heads, nullptr);
        EXPECT_EQ(registry->Entry(i).headCount, 0);
    }
    registry->Register(stage, 1);
    EXPECT_EQ(registry->Entry(0).model, stage) << "the first free entry is taken again";
}

} // namespace
