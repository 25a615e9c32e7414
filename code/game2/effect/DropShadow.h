#pragma once
// Drop shadows: a dark, soft quad laid on the ground under a character's foot node, drawn at once by the
// characters' draw code with the texture "footShadow.BIN". The texture (GameSystem.footShadowTexture) is
// bound once by the game step's start-up and the shadow direction (GameView.shadowDirection) is recomputed
// by the game step every tick; both stay where the game step keeps them. Not a task. Main thread only.
//
// A shadow record's plane and the quad's geometry are worked in the models' negated convention (a point p
// of the world is -p there, and a plane value n . p + offset is the height above the plane): the
// characters hand over the negated plane of their ground contact, and the finished corners are negated
// back before they are drawn.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/actor/ActorParts.h"
#include "game2/effect/EffectServices.h"

class Model;

// One per shadow-casting character, filled by the character code (the record's member defaults are its
// initial values): plane, the casting node (null: no shadow), the quad's half width, its far and near end
// along the shadow direction, and the heights above the plane between which its alpha fades.
using DropShadowParams = FootShadowRecord;

// Where a shadow lies: its four corners in the world, in the order (0, 0), (1, 0), (1, 1), (0, 1) of the
// texture, and its alpha.
struct DropShadowQuad {
    Vec3 corners[4];
    uint8_t alpha;
};

class DropShadow {
public:
    static constexpr int32_t kMostAlpha = 190;
    static constexpr int32_t kLeastAlpha = 38;

    // Binds "footShadow.BIN" of the global archive (an empty texture when missing).
    static void LoadTexture();
    // The horizontal direction away from the scene's first light (light's x and z negated), normalised;
    // (0, 0, 1) when it has no horizontal length.
    static void UpdateDirection(const Vec3& lightDirection);
    // The alpha of a node at height h above the plane: most at or below low, least at or above high,
    // straight between.
    static uint8_t AlphaAt(float h, float lowHeight, float highHeight);
    // The quad of a record for a model at modelPosition whose casting node is at nodePosition (both world
    // points), cast along direction (a horizontal world direction); false when nothing is drawn (no node,
    // a plane too steep to lie on, or no ground under the node).
    static bool Place(const DropShadowParams& params, const Vec3& modelPosition, const Vec3& nodePosition,
                      const Vec3& direction, DropShadowQuad* quad);
    // Places the record's shadow for model along the game's shadow direction and draws it: 3D, the shadow
    // texture, depth test without depth writes, black at the quad's alpha. Nothing without a model or node.
    static void Draw(const DropShadowParams& params, Model* model);
    // The depth offset word of the graphics state, written directly: the characters draw their shadows
    // with 1677 and put 0 back afterwards.
    static void SetDrawState(int32_t depthOffset);
};

// The program's drop-shadow drawer, over DropShadow.
class GameDropShadows final : public DropShadowDrawer {
public:
    void SetShadowDrawState(int32_t state) override { DropShadow::SetDrawState(state); }
    void DrawDropShadow(const FootShadowRecord& record, Model* model) override { DropShadow::Draw(record, model); }
};

void InstallDropShadows();
