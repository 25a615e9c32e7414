// The save menu's anchor over a node of the player's model, and the host that hands it to the menu.
#include <gtest/gtest.h>

#include "game2/actor/ActorModelFixture.h"
#include "game2/player/Player.h"
#include "game2/save/SaveMenuHost.h"

namespace {

// The manager's player is a real player whose model the tests swap.
class PlayerNodeAnchorTest : public ActorModelFixture {
protected:
    // The fixture's own player hides the base fixture's member of the same name, which is why the
    // destructor names the base class to put the manager's former player back.
    PlayerNodeAnchorTest() { manager->player = &player; }
    ~PlayerNodeAnchorTest() override { manager->player = ActorModelFixture::player; }

    Model* ModelWithNode(const char* name, float x, float y, float z)
    {
        // The named node comes second, after BODY, so the anchor has to find it by name and cannot
        // pass by taking the first node.
        return BuildModel({Gm2Node("BODY"), NodeAt(name, x, y, z)});
    }

    Player player;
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

    // No second Follow call is made: the anchor keeps the name and looks the node up again in the
    // player's current model.
    player.model = ModelWithNode("NAVEL", 4, 5, 6);
    ASSERT_TRUE(anchor.WorldPosition(at)) << "a model swapped in is followed";
    EXPECT_EQ(at.x, 4.0f);

    // From here each link of the lookup is broken in turn, node, then model, then player. Each
    // must give false rather than a stale position.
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
    // The name is given ahead of Create and must survive it, whereas Delete drops it, so a second
    // Create starts with nothing to follow.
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
