/*
 * Holds process-wide model state and passes a model's bone-effect calls on to the installed hooks.
 * The stage query is installed through its setter and kept as a plain pointer, and the
 * stand-height probe misses until one is set. The bone-effect methods call the hooks only when
 * both the hooks and the model's boneEffects exist. Break-part data and the collider list are
 * loaded and released as a pair.
 */
#include "game2/model/ModelServices.h"

#include <cstring>

#include "engine/core/ServiceCensus.h"
#include "game2/model/ColliderList.h"
#include "game2/model/Model.h"
#include "game2/model/ModelHooks.h"
#include "game2/system/data/GdPack.h"

namespace {

StageSegmentQuery* g_stageQuery = nullptr;
const CensusEntry g_census("StageSegmentQuery", [] { return g_stageQuery != nullptr; });

} // namespace

void BreakPartData::Load()
{
    ColliderList::Create();
    AcquireBreakPartData();
}

void BreakPartData::Release()
{
    // Runs in the reverse order of Load.
    ReleaseBreakPartData();
    ColliderList::Free();
}

uint8_t ModelSwitches::set = 0;
uint8_t ModelSwitches::switches[3] = {};

void ModelSwitches::SetDefaults()
{
    // Clear resets only this flag, so the next call here turns the switches on again.
    if (set != 0)
        return;
    switches[0] = switches[1] = switches[2] = 1;
    set = 1;
}

char UserNameText[32] = "NoName";
const char* DefaultUserName = nullptr;

void SetDefaultUserName()
{
    if (DefaultUserName == nullptr)
        return;
    strncpy(UserNameText, DefaultUserName, sizeof(UserNameText) - 1);
    // strncpy writes no terminator when the name fills all 31 characters it may copy.
    UserNameText[sizeof(UserNameText) - 1] = 0;
}

void PlayerModeRequest(PlayerModeState& player, int32_t value, int32_t mode, bool force)
{
    if (player.stateA == 0 && player.stateB == 0 && !force)
        return;
    if (mode == 1) {
        player.requestMode = 1;
    } else if (mode == 2) {
        if (player.requestMode == 1)
            return;
        player.requestMode = 2;
    } else if (mode == 3) {
        if (player.requestMode == 1 || player.requestMode == 2)
            return;
        player.requestMode = 3;
        player.pendingValue = value;
        player.pendingFlag = 1;
        return;
    } else {
        return;
    }
    // Modes 1 and 2 drop a value left by mode 3: after mode 3 with value 7, a mode 2 request
    // leaves value 0 and flag 0.
    player.pendingValue = 0;
    player.pendingFlag = 0;
}

StageSegmentQuery* GetStageSegmentQuery()
{
    return g_stageQuery;
}

void SetStageSegmentQuery(StageSegmentQuery* query)
{
    g_stageQuery = query;
}

bool Model::StandHeightProbe(GcHitRecord& record)
{
    if (g_stageQuery == nullptr)
        return false;
    // The stage collision works in the negated frame.
    const Vec4 from = {-position.x, 3.0f - position.y, -position.z, 1.0f};
    // The segment runs 3 units each way from the negated height: for y = 2, from 1 down to -5.
    const Vec4 to = {-position.x, -3.0f - position.y, -position.z, 1.0f};
    return g_stageQuery->SegmentHitRecord(record, from, to);
}

void Model::UpdateBoneEffects()
{
    if (ModelHooks* hooks = GetModelHooks(); hooks != nullptr && boneEffects != nullptr)
        hooks->UpdateBoneEffects(*boneEffects, *this);
}

void Model::DrawBoneEffects()
{
    if (ModelHooks* hooks = GetModelHooks(); hooks != nullptr && boneEffects != nullptr)
        hooks->DrawBoneEffects(*boneEffects, *this);
}

void Model::RequestBoneReset()
{
    if (ModelHooks* hooks = GetModelHooks(); hooks != nullptr && boneEffects != nullptr)
        hooks->RequestBoneReset(*boneEffects);
}

void Model::SetBoneChainsEnabled(int32_t group, bool on)
{
    if (ModelHooks* hooks = GetModelHooks(); hooks != nullptr && boneEffects != nullptr)
        hooks->SetBoneChainsEnabled(*boneEffects, group, on);
}

int32_t Model::FindBonePieces(ModelNode** out)
{
    ModelHooks* hooks = GetModelHooks();
    return hooks != nullptr && boneEffects != nullptr ? hooks->BonePieces(*boneEffects, out) : 0;
}

void Model::DestroyBoneEffectManager()
{
    if (ModelHooks* hooks = GetModelHooks(); hooks != nullptr && boneEffects != nullptr)
        hooks->DestroyBoneEffects(boneEffects);
    // Null makes the other wrappers skip the hooks.
    boneEffects = nullptr;
}
