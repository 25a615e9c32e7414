#pragma once
// The shadow of a vehicle as two black, half-transparent textured quads laid out from its model's axes: an
// image of the vehicle seen from above and one seen from the side. As the vehicle turns against the main
// light the two quads trade width and weight, so the shadow changes shape with the light's direction. Not a
// task: the owner keeps a ProjectedShadowParams record and draws from its own draw step, with the blend
// and fog it has in force. Main thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "libsrc2/ravav/render/GcTexture.h"

class Model;

// The owner binds both textures and sets the numbers once.
struct ProjectedShadowParams {
    GcTexture top;
    GcTexture side;
    float lift = 0.1f;       // along the model's y axis
    float baseWidth = 0.0f;  // half-width of both quads at weight 0
    float topWidth = 0.0f;   // half-width of the top quad at weight 1
    float sideWidth = 0.0f;  // half-width of the side quad at weight 1
    float front = 0.0f;      // one end of the quads along the model's z axis
    float back = 0.0f;       // the other end
    float shift = 0.0f;      // the largest sideways shift of the shifted edge
    float alphaScale = 1.0f; // on the weights before they become alpha
};

// The corners both quads share and what each quad shows.
struct ProjectedShadowShape {
    float weight; // 1 while the light runs along the model's x axis, 0 when square to it
    int32_t side; // which way along x the light runs
    Vec3 corners[4];
    uint8_t topAlpha;
    uint8_t sideAlpha;
};

namespace ProjectedShadow {

// The horizontal shadow light from the main light's direction: its x and z reversed, made a unit vector;
// (0, 0, 1) for a light pointing straight up or down. Owners set it right before every draw.
void UpdateLight(const Vec3& mainLightDirection);
// The current shadow light; (0, 0, 1) until first set.
Vec3 Light();
// The quads for a model whose world axes are the first three columns of world, standing at position.
ProjectedShadowShape Shape(const ProjectedShadowParams& params, const Mtx34& world, const Vec3& position);
// Both quads, top first, in 3D with depth test and no depth writes; nothing without a model.
void Draw(const ProjectedShadowParams& params, Model* model, const Vec3& position);
// The same for the axes of a world matrix.
void Draw(const ProjectedShadowParams& params, const Mtx34& world, const Vec3& position);

} // namespace ProjectedShadow
