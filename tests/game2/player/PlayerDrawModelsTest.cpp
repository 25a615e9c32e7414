// Which models the player's draw puts on screen: the body until the tiger has taken its place, the carried
// character, and the tiger while it is out; recorded through the render layer's display lists.
#include <gtest/gtest.h>

#include "game2/model/ModelDrawFixture.h"
#include "game2/player/Player.h"

namespace {

class PlayerDrawModels : public ModelDrawFixture {
protected:
    // The names of the models whose meshes the player's draw sent, in the order given.
    std::vector<std::string> Drawn(Player& player, const std::vector<std::pair<std::string, Model*>>& named)
    {
        EmptyDrawLists();
        GxCallRecorder recorder;
        player.Draw();
        std::vector<std::string> drawn;
        for (const auto& [name, model] : named)
            if (!DrawnNodes(recorder, model).empty())
                drawn.push_back(name);
        return drawn;
    }
};

TEST_F(PlayerDrawModels, TheBodyShowsUntilTheTigerTakesItsPlaceAndTheCarriedCharacterComesAlong)
{
    Model* body = Nodes({MeshNode("A", 0, 0, 0)});
    Model* tiger = Nodes({MeshNode("A", 0, 0, 0)});
    Model* hugged = Nodes({MeshNode("A", 0, 0, 0)});
    Player player;
    player.model = body;
    struct Case {
        const char* name;
        bool visible, tigerOut, tigerActive, hug;
        std::vector<std::string> drawn;
    };
    const Case cases[] = {
        {"the body", true, false, false, false, {"body"}},
        {"hidden", false, false, false, false, {}},
        {"the tiger's entrance", true, true, false, false, {"body", "tiger"}},
        {"the tiger in the player's place", true, true, true, false, {"tiger"}},
        {"carrying", true, false, false, true, {"body", "hugged"}},
    };
    for (const Case& c : cases) {
        player.flags = c.visible ? player.flags | kActorVisible : player.flags & ~kActorVisible;
        player.tigerMode = c.tigerOut ? 1 : 0;
        player.bonusModeTimer = c.tigerOut ? 1000 : 0;
        player.tigerActive = c.tigerActive ? 1 : 0;
        player.tigerModel = tiger;
        player.hugWalk = c.hug ? 1 : 0;
        player.huggedModel = hugged;
        EXPECT_EQ(Drawn(player, {{"body", body}, {"tiger", tiger}, {"hugged", hugged}}), c.drawn) << c.name;
    }
    // The fixture releases the models.
    player.model = player.tigerModel = player.huggedModel = nullptr;
}

} // namespace
