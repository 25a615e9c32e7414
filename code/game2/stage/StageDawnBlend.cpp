/*
 * Turns one blend value into node alphas, fog, three lights and an ambient colour, each worked out
 * afresh from constants, so a call does not depend on the one before. Colours go both to Lighting
 * and to the shared StageLights table; a later StageDrawLight::Apply, which copies that table to
 * Lighting, therefore keeps them.
 */
#include "game2/stage/StageDawnBlend.h"

#include "game2/model/Lighting.h"
#include "game2/model/Model.h"
#include "game2/model/ModelNode.h"
#include "game2/stage/StageDrawLights.h"
#include "libsrc2/ravav/render/GcProjection.h"

namespace {

constexpr uint8_t kDawnAlphaMode = 3;
constexpr uint32_t kDawnFogType = 2;
constexpr uint8_t kNightLight[4] = {90, 90, 120, 255};
constexpr uint8_t kMorningLight[4] = {100, 100, 80, 255};
constexpr uint8_t kNightEntry[4] = {45, 34, 54, 0};
constexpr uint8_t kMorningEntry[4] = {70, 70, 70, 0};
constexpr int32_t kDawnLights = 3;

// A missing model or node is skipped. The alpha must lie in 0 to 255 for the cast, which the clamp
// of t ensures.
void DawnNodeAlpha(Model* model, const char* name, float alpha)
{
    if (ModelNode* node = model != nullptr ? model->FindNodeByName(name) : nullptr)
        ModelNode::SetAlpha(node, true, uint8_t(alpha), kDawnAlphaMode);
}

// Red goes into the top byte: 45, 34, 54, 0 becomes 0x2D223600.
uint32_t DawnWord(const DawnColour& c)
{
    return uint32_t(c.rgba[0]) << 24 | uint32_t(c.rgba[1]) << 16 | uint32_t(c.rgba[2]) << 8 | c.rgba[3];
}

} // namespace

DawnColour BlendDawnColour(const uint8_t (&night)[4], const uint8_t (&morning)[4], float t)
{
    DawnColour out{};
    // Halfway between 45 and 70 is 57.5, stored as 57.
    for (int32_t i = 0; i < 4; ++i)
        out.rgba[i] = uint8_t(float(night[i]) * (1.0f - t) + float(morning[i]) * t);
    return out;
}

void BlendMorningNight(float t, Model* stageModel, Model* sky)
{
    t = t < 0.0f ? 0.0f : t > 1.0f ? 1.0f : t;
    DawnNodeAlpha(stageModel, "SHADOW1", t * 255.0f);
    DawnNodeAlpha(sky, "MORNING", t * 255.0f);
    DawnNodeAlpha(sky, "NIGHT", 255.0f - t * 255.0f);

    // At t = 0.5 the fog runs from -150 to 1300.
    const float start = -100.0f * t - 200.0f * (1.0f - t);
    const float end = 700.0f * (1.0f - t) + 1900.0f * t;
    const uint8_t nightFog[4] = {15, 5, 2, 255};
    const uint8_t morningFog[4] = {30, 40, 50, 255};
    GcSetFog(kDawnFogType, start, end, DawnWord(BlendDawnColour(nightFog, morningFog, t)));
    GcApplyFog();

    const DawnColour light = BlendDawnColour(kNightLight, kMorningLight, t);
    StageLightTable& table = StageLights();
    for (int32_t i = 0; i < kDawnLights; ++i) {
        // The first entries of the table are group 0, so i is also the index within that group.
        LightEntry& entry = table.lights[i];
        for (int32_t c = 0; c < 4; ++c)
            entry.colour[c] = light.rgba[c];
        Lighting::SetLightEntry(0, i, &entry);
    }
    Lighting::GetState().tableChanged = 1;
    const DawnColour ambient = BlendDawnColour(kNightEntry, kMorningEntry, t);
    table.colour[0] = {1, DawnWord(ambient) & 0xFFFFFF00u};
    Lighting::SetAmbientSlot(0, true, DawnWord(ambient) & 0xFFFFFF00u);
}
