// Script model objects: the split of a model's part into an object of its own, the node-bound objects that
// show a node of another model, the update and draw rules of each kind, handles and owners.
#include <gtest/gtest.h>

#include "ScriptModelFixture.h"
#include "game2/model/ModelDrawState.h"
#include "game2/system/script/ScriptInstance.h"
#include "game2/system/script/ScriptOwnedObjects.h"
#include "libsrc2/ravav/render/GcRenderFixture.h"

namespace {

class ScriptModelObjects : public GcRenderFixture, public ScriptModelParts {
protected:
    void SetUp() override
    {
        GcRenderFixture::SetUp();
        CurrentScriptId = 0;
    }
    void TearDown() override
    {
        DeleteAllScriptModels();
        CurrentScriptId = 0;
        GcRenderFixture::TearDown();
    }

    // An own-model object in the list over a new model of the image.
    ScriptModelObject* Own(int32_t owner = 1)
    {
        Gm2Image& image = Image();
        return new ScriptOwnModelObject(image.data(), image.size(), owner, &ScriptModelList());
    }
    // Whether the object's draw reaches its model.
    static bool Draws(ScriptModelObject& object)
    {
        ModelDraw.drawing = nullptr;
        object.Draw();
        return ModelDraw.drawing != nullptr && ModelDraw.drawing == object.model;
    }
    static std::string Visibility(Model* model)
    {
        std::string text;
        for (const char* name : {"ROOT", "ARM", "HAND", "LEG"})
            text += Node(model, name)->visible != 0 ? '1' : '0';
        return text;
    }
};


TEST_F(ScriptModelObjects, ASplitThatFindsNoNodeOrTrackMakesNothingAndChangesNothing)
{
    ScriptModelObject* source = Own();
    ASSERT_NE(source->model, nullptr);
    Motion* arm = Load({"ARM"});
    Motion* leg = Load({"LEG"});
    struct Case {
        const char* what;
        Motion* motion;
        const char* node;
    };
    for (const Case& c : {Case{"a node the model lacks", arm, "NOSE"}, Case{"no track for the node", leg, "ARM"},
                          Case{"no motion", nullptr, "ARM"}, Case{"an empty name", arm, ""},
                          Case{"no name", arm, nullptr}}) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(source->SplitNode(c.motion, c.node, true), 0);
        EXPECT_EQ(CountObjects(), 1);
        EXPECT_EQ(Visibility(source->model), "1111");
        EXPECT_EQ(source->motion, nullptr);
    }
}

TEST_F(ScriptModelObjects, ASplitPartPlaysItsTrackAtTheNodesPlaceAndStaysHiddenInItsSourceAfterItIsGone)
{
    ScriptModelObject* source = Own();
    source->position = {10, 0, 0};
    source->rotation = {0, 0.5f, 0};
    source->Update();
    const Vec3 armAt{Node(source->model, "ARM")->world.m[0][3], Node(source->model, "ARM")->world.m[1][3],
                     Node(source->model, "ARM")->world.m[2][3]};
    Motion* motion = Load({"ARM"});
    CurrentScriptId = 7;
    const int32_t handle = source->SplitNode(motion, "arm", false);
    ASSERT_NE(handle, 0);
    ScriptModelObject* split = FindScriptModel(handle);
    ASSERT_NE(split, nullptr);
    ASSERT_NE(split->model, nullptr);
    EXPECT_NE(split->handle, source->handle);
    EXPECT_EQ(split->owner, 7) << "owned by the calling script, not the source's owner";
    EXPECT_EQ(split->state, kScriptModelOwn);
    EXPECT_EQ(split->position.x, armAt.x);
    EXPECT_EQ(split->position.z, armAt.z);
    EXPECT_EQ(split->rotation.y, 0.5f);
    EXPECT_STREQ(split->model->GetNodeName(split->model->firstRoot), "ARM");
    // The part's model holds the node with its later siblings and their subtrees; the source hides them all.
    EXPECT_NE(Node(split->model, "HAND"), nullptr);
    EXPECT_NE(Node(split->model, "LEG"), nullptr);
    EXPECT_EQ(Node(split->model, "ROOT"), nullptr);
    EXPECT_EQ(Visibility(source->model), "1000");
    EXPECT_EQ(source->motion, motion);

    // The node's track is bound looped whatever the switch, and the update advances it.
    EXPECT_TRUE(split->IsMotionPlaying());
    EXPECT_EQ(split->model->GetMotionFrame(0), 0.0f);
    UpdateScriptModels();
    EXPECT_GT(split->model->GetMotionFrame(0), 0.0f);

    delete split;
    EXPECT_EQ(FindScriptModel(handle), nullptr);
    EXPECT_EQ(Visibility(source->model), "1000");
}

TEST_F(ScriptModelObjects, AHiddenOwnModelObjectNeitherDrawsNorAnimatesWhileANodeBoundOneKeepsAnimating)
{
    ScriptModelObject* own = Own();
    own->StartMotion(Load({"ROOT"}), nullptr, true);
    ASSERT_TRUE(own->IsMotionPlaying());
    Model* character = BuildModel();
    auto* bound = new ScriptNodeBoundObject("ARM", character, Load({"ARM"}), 1, &ScriptModelList());
    ASSERT_NE(bound->model, nullptr);

    own->visible = 0;
    bound->visible = 0;
    UpdateScriptModels();
    EXPECT_EQ(own->model->GetMotionFrame(0), 0.0f);
    EXPECT_GT(bound->model->GetMotionFrame(0), 0.0f);
    EXPECT_FALSE(Draws(*own));
    EXPECT_FALSE(Draws(*bound));

    own->visible = 1;
    own->position = {0, 4, 0};
    UpdateScriptModels();
    EXPECT_GT(own->model->GetMotionFrame(0), 0.0f);
    EXPECT_EQ(own->model->GetRootMatrix().m[1][3], 4.0f) << "the update places the model";
    EXPECT_TRUE(Draws(*own));

    // Any visible value but 0 shows an object with its own model; the base object wants exactly 1.
    own->visible = 2;
    EXPECT_TRUE(Draws(*own));
    Model* handed = BuildModel();
    models.pop_back();
    ScriptModelObject base(handed, 1, nullptr);
    EXPECT_FALSE(base.IsLinked());
    base.visible = 2;
    EXPECT_FALSE(Draws(base));
    base.visible = 1;
    EXPECT_TRUE(Draws(base));
}

TEST_F(ScriptModelObjects, ANodeBoundObjectShowsTheTracksNodeAndHidesItInTheSource)
{
    Model* character = BuildModel();
    Motion* motion = Load({"HAND"});
    ScriptNodeBoundObject bound("HAND", character, motion, 3, &ScriptModelList());
    ASSERT_NE(bound.model, nullptr);
    EXPECT_EQ(bound.state, kScriptModelNodeBound);
    EXPECT_EQ(bound.node, Node(character, "HAND"));
    EXPECT_EQ(bound.trackKey, PackNodeName("HAND"));
    EXPECT_EQ(bound.boundMotion, motion);
    EXPECT_TRUE(bound.IsMotionPlaying()) << "bound looped from frame 0";
    EXPECT_EQ(Visibility(character), "1101");

    // Without the track, or without its node in the source, there is no model and the source stays whole.
    Model* other = BuildModel();
    ScriptNodeBoundObject trackless("ARM", other, motion, 3, &ScriptModelList());
    ScriptNodeBoundObject nodeless("TAIL", other, Load({"TAIL"}), 3, &ScriptModelList());
    for (ScriptModelObject* object : {&trackless, &nodeless}) {
        EXPECT_EQ(object->model, nullptr);
        EXPECT_FALSE(object->IsMotionPlaying());
        object->Update();
        EXPECT_FALSE(Draws(*object));
    }
    EXPECT_EQ(Visibility(other), "1111");
}

TEST_F(ScriptModelObjects, HandlesAreNeverReusedAndAnOwnersUnloadDeletesOnlyItsObjects)
{
    // Owners far from any instance id the test makes.
    constexpr int32_t kOne = 100001, kTwo = 100002;
    const int32_t first = Own(kOne)->handle;
    const int32_t second = Own(kTwo)->handle;
    delete FindScriptModel(first);
    const int32_t third = Own(kOne)->handle;
    EXPECT_NE(first, 0);
    EXPECT_GT(second, first);
    EXPECT_GT(third, second);

    DeleteScriptModelsOf(kOne);
    EXPECT_EQ(CountObjects(), 1);
    EXPECT_NE(FindScriptModel(second), nullptr);

    // The installed service is how an instance's unload reaches its objects.
    ScriptOwnedObjects* before = GetScriptOwnedObjects();
    InstallScriptModels();
    const int32_t id = ScriptInstance::Create();
    Own(id);
    ScriptInstance::DeleteById(id);
    SetScriptOwnedObjects(before);
    EXPECT_EQ(CountObjects(), 1);
    EXPECT_NE(FindScriptModel(second), nullptr);
}

} // namespace
