/*
 * Eases a brightness toward the shade of the ground and hands it to a model. The name form parses
 * the material and feeds the surface form, which steps the pair and remembers the model served
 * last.
 */
#include "game2/actor/GroundShadeFollower.h"

#include <cstring>

#include "game2/model/Model.h"
#include "game2/stage/SurfaceAttr.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/util/GameScalar.h"

GroundShadeFollower::GroundShadeFollower()
{
    pair.Init();
    pair.SetGains(18.0f, 0.0f, 9.0f, 0.0f);
    pair.SetValue(1.0f);
}

void GroundShadeFollower::Update(Model* target, const SurfaceAttr& surface, bool snap)
{
    const float shade = surface.scale;
    // A different model must still receive the brightness, even when the pair has settled.
    if (target == model && pair.IsSettled(shade))
        return;
    if (snap)
        pair.SetValue(shade);
    else
        pair.Step(shade, GameFrame.secondsPerFrame * GameFrame.framesAsFloat);
    brightness = pair.second.value;
    // Truncation would turn a settled 0.999 into 255 instead of 256.
    if (shade >= 1.0f && pair.IsSettled(shade))
        brightness = 1.0f;
    if (target != nullptr)
        ApplyBrightnessFactor(*target);
    model = target;
}

void GroundShadeFollower::ApplyBrightnessFactor(Model& target) const
{
    target.SetBrightness(uint16_t(TruncToInt32(brightness * 256.0f)));
}

void GroundShadeFollower::UpdateFromGround(Model* target, const char* material, bool snap)
{
    if (material == nullptr)
        return;
    // The ninth byte stays zero and ends an eight-character name.
    char name[9] = {};
    memcpy(name, material, strnlen(material, 8));
    SurfaceAttr surface;
    if (SurfaceAttr::ParseMaterialName(surface, name))
        Update(target, surface, snap);
}
