#pragma once
// The save menu's anchor over a named node of the player's model: the node is looked up on whichever model
// the player wears at the time of asking, so a model swapped in after the menu started following is
// followed too. No player, no model or no such node: no position. Main thread only.
#include "game2/save/SaveMenu.h"

class PlayerNodeAnchor final : public SaveMenuAnchor {
public:
    static constexpr int32_t kNameSize = 16;

    // Follows the node of that name (cut to the name field); null or empty follows nothing.
    void Follow(const char* node);
    bool Following() const { return node[0] != '\0'; }
    bool WorldPosition(Vec3& position) override;

private:
    char node[kNameSize] = {};
};
