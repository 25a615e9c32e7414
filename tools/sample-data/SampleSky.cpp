#include "SampleSky.h"

#include <cmath>
#include <vector>

#include "SampleImages.h"
#include "SampleParts.h"
#include "support/game2/SampleGameNames.h"

Gm2Writer SkyModel()
{
    // The stage draws its models' colours doubled (it asks for no other colour scale), so the textures
    // hold half the colours the sky shows.
    uint8_t top[3], horizon[3];
    for (int c = 0; c < 3; ++c) {
        top[c] = uint8_t(sample_game::kSkyTopColour[c] / 2);
        horizon[c] = uint8_t(sample_game::kBackColour[c] / 2);
    }
    Gm2Writer model;
    model.textures = {RowsTexture("SKYWALL", top, horizon), SolidTexture("SKYTOP", top)};
    model.materials.resize(2);
    // Unlit: the sky shows its texture's colours whatever the stage's lights.
    constexpr uint16_t kUnlit = 1u << 2;
    // The wall's gradient stops at its edges rather than wrapping onto the other end.
    constexpr uint32_t kClampST = (1u << 3) | (1u << 4);
    model.materials[0].name = "SKYWALL";
    model.materials[1].name = "SKYTOP";
    for (int m = 0; m < 2; ++m) {
        model.materials[size_t(m)].flags = kUnlit;
        model.materials[size_t(m)].layers[0].texture = m;
        model.materials[size_t(m)].layers[0].flags = kClampST;
    }
    // The wall runs from below the floor (hidden by it) to well above the stage's walls; the roof meets at
    // the apex. The camera keeps far nearer than the radius, so the dome surrounds whatever it sees.
    constexpr float kRadius = 800.0f, kFoot = -200.0f, kEaves = 500.0f, kApex = 800.0f;
    constexpr int kSides = 8;
    Gm2Writer::Node sky;
    sky.name = "SKY";
    for (int i = 0; i < kSides; ++i) {
        const float a = 6.2831853f * float(i) / kSides;
        const float x = kRadius * std::cos(a), z = kRadius * std::sin(a);
        sky.positions.insert(sky.positions.end(), {x, kFoot, z, x, kEaves, z});
    }
    sky.positions.insert(sky.positions.end(), {0.0f, kApex, 0.0f});
    const uint16_t apex = 2 * kSides;
    std::vector<Face> wall, roof;
    for (int i = 0; i < kSides; ++i) {
        const uint16_t foot = uint16_t(2 * i), eaves = uint16_t(foot + 1);
        const uint16_t nextFoot = uint16_t(2 * ((i + 1) % kSides)), nextEaves = uint16_t(nextFoot + 1);
        // Normals point inward, toward the eye at the centre.
        const float mid = 6.2831853f * (float(i) + 0.5f) / kSides;
        const int8_t nx = int8_t(-std::lround(64 * std::cos(mid))), nz = int8_t(-std::lround(64 * std::sin(mid)));
        wall.push_back({{eaves, nextEaves, foot, nextFoot}, {nx, 0, nz}});
        roof.push_back({{apex, apex, eaves, nextEaves}, {0, -64, 0}});
    }
    const uint16_t count = uint16_t(apex + 1);
    sky.meshes = {FacesMesh(wall, count), FacesMesh(roof, count)};
    sky.meshes[1].material = 1;
    sky.boxCentre[1] = (kFoot + kApex) / 2;
    sky.boxHalf[0] = sky.boxHalf[2] = kRadius;
    sky.boxHalf[1] = (kApex - kFoot) / 2;
    model.roots = {sky};
    return model;
}
