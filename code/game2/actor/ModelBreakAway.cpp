/*
 * Adapts a model's break-apart controller to the break-away interface that destroyed objects step.
 * The finder looks the controller up, rejects one that has nothing to launch, and fills its single
 * adapter object with the model and controller. Sounds are then written into the controller's
 * pieces, and Start turns the hit into a launch direction and a centre point.
 */
#include "game2/actor/ModelBreakAway.h"

#include <cmath>
#include <cstring>

#include "game2/model/BoneEffectManager.h"
#include "game2/model/BreakApart.h"
#include "game2/model/Model.h"

namespace {

// A controller that can launch at least one piece.
bool CanBreak(const BreakApartController& controller)
{
    // A break already begun still counts, so the object keeps being stepped through it whatever
    // its pieces hold by then.
    if (controller.State() != 0)
        return true;
    for (const BreakPiece& piece : controller.Pieces())
        if (piece.hasData && piece.data.lifetime >= 0.0f)
            return true;
    return false;
}

void GiveSound(BreakPiece& piece, int32_t sound, float distance)
{
    piece.impactSound = sound;
    piece.impactsLeft = 1;
    piece.impactDistance = distance;
}

// direction raised by -spin above its own elevation; a vertical direction keeps its course.
Vec4 Lifted(const Vec4& direction, float spin)
{
    const float flat = std::sqrt(direction.x * direction.x + direction.z * direction.z);
    // The division by flat below needs a horizontal part.
    if (flat < 1e-6f || spin == 0.0f)
        return direction;
    const float length = std::sqrt(flat * flat + direction.y * direction.y);
    // Only the elevation turns; heading and length stay. Direction (0, 0, 1) with spin -0.5
    // becomes about (0, 0.48, 0.88).
    const float elevation = std::atan2(direction.y, flat) - spin;
    const float across = std::cos(elevation) * length / flat;
    return {direction.x * across, std::sin(elevation) * length, direction.z * across, direction.w};
}

} // namespace

int32_t ModelBreakAway::State() const
{
    return controller->State();
}

void ModelBreakAway::SetSound(int32_t sound, float value)
{
    controller->SetImpactSounds(value, sound);
}

bool ModelBreakAway::SetPartSound(const char* name, int32_t sound, float value)
{
    bool named = false;
    for (BreakPiece& piece : controller->Pieces())
        if (piece.node != nullptr && std::strcmp(model->GetNodeName(piece.node), name) == 0) {
            GiveSound(piece, sound, value);
            piece.settleSound = sound;
            named = true;
        }
    // A matching node settles the matter, and record names are not tried.
    if (named)
        return true;
    bool ofRecord = false;
    const size_t length = std::strlen(name);
    // The record's name may fill its array without an end mark, hence the bounded compare. It is
    // still a whole-name match: "CONC1" does not take "CONC10".
    for (BreakPiece& piece : controller->Pieces())
        if (piece.hasData && length <= sizeof piece.data.name &&
            std::strncmp(piece.data.name, name, sizeof piece.data.name) == 0) {
            GiveSound(piece, sound, value);
            ofRecord = true;
        }
    return ofRecord;
}

void ModelBreakAway::Start(float power, const Vec4& direction, bool exploded, const int32_t offsets[3], float,
                           float spin)
{
    // The w of 1 makes the offsets a position rather than a direction.
    const Vec4 point = {float(offsets[0]), float(offsets[1]), float(offsets[2]), 1.0f};
    controller->StartBreak(power, Lifted(direction, spin), exploded, point);
}

BreakAway* ModelBreakAwayFinder::Find(Model* model)
{
    if (model == nullptr || model->boneEffects == nullptr)
        return nullptr;
    auto* controller = dynamic_cast<BreakApartController*>(model->boneEffects->FindByKind(BreakApartController::kKind));
    if (controller == nullptr || !CanBreak(*controller))
        return nullptr;
    // Every Find refills this same object, so an earlier answer then refers to the new model.
    found.model = model;
    found.controller = controller;
    return &found;
}

ModelBreakAwayFinder& ProgramBreakAwayFinder()
{
    static ModelBreakAwayFinder finder;
    return finder;
}
