// The save menu's anchor over a node of the player's model, and the host that hands it to the menu.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game2/model/Gm2Fixture.h"
#include "game2/model/Model.h"
#include "game2/player/Player.h"
#include "game2/save/SaveMenuHost.h"
#include "game2/system/actors/ActorManagerFixture.h"

namespace {

class PlayerNodeAnchorTest : public ActorManagerFixture {
protected:
    PlayerNodeAnchorTest() { manager->player = &player; }
    ~PlayerNodeAnchorTest() override
    {
        manager->player = nullptr;
        for (Model* model : models)
            Model::Release(model);
    }

    // A model with one root node named name at (x, y, z), its matrices built.
    Model* ModelWithNode(const char* name, float x, float y, float z)
    {
        Gm2Writer writer;
        Gm2Writer::Node node = Gm2Node(name);
        node.translation[0] = x;
        node.translation[1] = y;
        node.translation[2] = z;
        writer.roots = {Gm2Node("BODY"), node};
        images.push_back(std::make_unique<Gm2Image>(writer.Build(false)));
        Gm2Image& image = *images.back();
        Model* model = Model::CreateFromImage(image.data(), image.size(), 4, true, false, nullptr, 0);
        model->UpdateMatrices(nullptr, true);
        models.push_back(model);
        return model;
    }

    Player player;
    std::vector<std::unique_ptr<Gm2Image>> images;
    std::vector<Model*> models;
};

TEST_F(PlayerNodeAnchorTest, TheAnchorIsTheNodeOfWhicheverModelThePlayerWears)
{
    PlayerNodeAnchor anchor;
    player.model = ModelWithNode("NAVEL", 1, 2, 3);
    Vec3 at{};
    EXPECT_FALSE(anchor.WorldPosition(at)) << "following nothing";
    anchor.Follow("NAVEL");
    ASSERT_TRUE(anchor.WorldPosition(at));
    EXPECT_EQ(at.x, 1.0f);
    EXPECT_EQ(at.y, 2.0f);
    EXPECT_EQ(at.z, 3.0f);

    player.model = ModelWithNode("NAVEL", 4, 5, 6);
    ASSERT_TRUE(anchor.WorldPosition(at)) << "a model swapped in is followed";
    EXPECT_EQ(at.x, 4.0f);

    player.model = ModelWithNode("HEAD", 0, 0, 0);
    EXPECT_FALSE(anchor.WorldPosition(at)) << "no such node";
    player.model = nullptr;
    EXPECT_FALSE(anchor.WorldPosition(at)) << "no model";
    manager->player = nullptr;
    EXPECT_FALSE(anchor.WorldPosition(at)) << "no player";
}

TEST_F(PlayerNodeAnchorTest, TheHostsMenuFollowsTheNodeUntilItIsDeleted)
{
    SaveMenuHost host;
    host.FollowPlayerNode("NAVEL");
    ASSERT_TRUE(host.Create());
    EXPECT_TRUE(host.Anchor().Following()) << "a node asked for before the menu was made";
    host.Delete();
    EXPECT_FALSE(host.Anchor().Following());
    ASSERT_TRUE(host.Create());
    EXPECT_FALSE(host.Anchor().Following()) << "the next menu (the title's, the last save's) follows nothing";
    host.Delete();
}

} // namespace
