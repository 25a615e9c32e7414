/*
 * Connects the character and enemy code to the blood, fire, breath and cut-body effects through
 * two static maker objects. The makers turn the callers' names and units into what the effect
 * classes take. Installing also puts the monochrome filter's load functions into its task registry
 * entry.
 */
#include "game2/effect/GoreEffectsInstall.h"

#include "game2/effect/BloodSplash.h"
#include "game2/effect/BomDead.h"
#include "game2/effect/Breath.h"
#include "game2/effect/DeadBom.h"
#include "game2/effect/ModelFire.h"
#include "game2/effect/Monokuro.h"
#include "game2/model/Model.h"
#include "game2/system/task/TaskRegistry.h"

namespace {

// A piece's delay comes in 1/6000 s; the burst counts it in units of two frames.
constexpr int32_t kDelayUnit = 200;

GameCutBodies g_cutBodies;
GameBodyEffects g_bodyEffects;

// A null model or name gives a null node, so a piece may leave out any of its four names.
ModelNode* NodeOf(Model* model, const char* name)
{
    return model != nullptr && name != nullptr ? model->FindNode(name, 0) : nullptr;
}

} // namespace

Task* GameCutBodies::Create(Model* model, int32_t lifeTime, const ZakoCutPiece* pieces, int32_t count)
{
    BomDeadPiece burst[BomDead::kMostPieces] = {};
    // Null pieces or a negative count become 0 and larger counts are cut to kMostPieces, which
    // keeps the loop inside burst. The effect is spawned even with no pieces.
    const int32_t taken = pieces == nullptr || count < 0 ? 0 : count > BomDead::kMostPieces ? BomDead::kMostPieces
                                                                                             : count;
    for (int32_t i = 0; i < taken; ++i) {
        const ZakoCutPiece& piece = pieces[i];
        burst[i].nodes[0] = NodeOf(model, piece.top);
        burst[i].nodes[1] = NodeOf(model, piece.blood);
        burst[i].nodes[2] = NodeOf(model, piece.section);
        burst[i].burstNode = NodeOf(model, piece.joint);
        // Whole division drops the remainder: 500 becomes 2 units, and anything from 0 to 199
        // becomes 0.
        burst[i].delay = piece.delay / kDelayUnit;
        burst[i].record = DeadBom::kCommonEnemyRecord;
    }
    return BomDead::Spawn(model, lifeTime, burst, taken);
}

Task* GameBodyEffects::SpawnBloodAtNode(Model*, ModelNode* node, float floorHeight, float speedScale)
{
    return BloodSplash::SpawnAtNode(node, floorHeight, speedScale, 0.0f, 1.0f, 1, nullptr);
}

Task* GameBodyEffects::SpawnModelFire(Model* model, const void* parameters)
{
    // Null parameters select the caller's preset together with the burning sound; explicit
    // parameters pass -1 in the sound's place.
    if (parameters == nullptr)
        return ModelFire::Spawn(ModelFire::kCallersParams, model, nullptr, kPlayerFireSound);
    return ModelFire::Spawn(static_cast<const int32_t*>(parameters), model, nullptr, -1);
}

BreathEffect* GameBodyEffects::CreateBreath(const Vec3& at, const Vec3&)
{
    return Breath::Spawn(at.x, at.y, at.z);
}

void InstallGoreEffects()
{
    Monokuro::ForgetAll();
    TaskRegistry[Monokuro::kClassIndex].loadRequest = Monokuro::LoadRequest;
    TaskRegistry[Monokuro::kClassIndex].loadPoll = Monokuro::LoadPoll;
    SetCutBodyMaker(&g_cutBodies);
    SetBodyEffectMaker(&g_bodyEffects);
}
