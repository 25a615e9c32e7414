/*
 * Turns a description table into a model's live controllers, runs them each frame and destroys
 * them. Build walks the records, Create picks the maker from the type and opens the parameter
 * table, and Setup gets the model and that reference before the controller joins the list. The
 * body dynamics pointer is shared by all sets and must be installed before Build, since body and
 * chain records are skipped without it.
 */
#include "game2/model/BoneControllerSet.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "engine/core/ServiceCensus.h"
#include "game2/model/BreakApart.h"
#include "game2/model/BreakPart.h"
#include "game2/system/data/GdPack.h"

namespace {

BodyDynamics* g_dynamics = nullptr;
const CensusEntry g_census("BodyDynamics", [] { return g_dynamics != nullptr; });

// The parameter table layout of a body or chain kind; null for the other kinds.
const GameDataKind* ParameterKind(int32_t type)
{
    switch (type) {
    case 1: return &kControllerData1;
    case 2: return &kControllerData2;
    case 3: return &kControllerData3;
    case 4: return &kControllerData4;
    case 6: return &kControllerData6;
    case 8: return &kControllerData8;
    case 100: return &kControllerData100;
    case 101: return &kControllerData101;
    default: return nullptr;
    }
}

} // namespace

DynamicsStep DynamicsSteps = {1.0f / 60.0f, 0.5f, 15.0f};
Vec4 DynamicsWind = {0.0f, 0.0f, 0.0f, 0.0f};

BodyDynamics* GetBodyDynamics()
{
    return g_dynamics;
}

void SetBodyDynamics(BodyDynamics* dynamics)
{
    g_dynamics = dynamics;
}

// Both factors reach their caps at dt = 1/30, while dynamicsStep itself is not capped. A dt of
// 1/60 gives 0.5 and 15, the starting values above; a dt of 0.05 gives 1 and 30.
void SetDynamicsStep(float dt)
{
    DynamicsSteps.dynamicsStep = dt;
    DynamicsSteps.stepFactor = std::min(30.0f * dt, 1.0f);
    DynamicsSteps.stepFactor30 = std::min(900.0f * dt, 30.0f);
}

DynObject* BoneControllerSet::Create(int32_t type, const char* paramField, GdPack* pack, GameDataRef& param)
{
    if (const GameDataKind* kind = ParameterKind(type)) {
        DynObject* made = g_dynamics != nullptr ? g_dynamics->MakeController(type) : nullptr;
        // An empty name or a full slot table leaves the reference empty; the controller copes.
        if (made != nullptr)
            param.Open(pack, *kind, paramField);
        return made;
    }
    if (type == BreakPart::kKind)
        return new (std::nothrow) BreakPart();
    if (type == BreakApartController::kKind)
        return new (std::nothrow) BreakApartController();
    return nullptr;
}

void BoneControllerSet::Build(ModelBase& model, GdPack* pack, const char* tableName)
{
    descRef.Release();
    if (pack == nullptr || tableName == nullptr)
        return;
    descRef.Open(pack, kBoneEffectManagerData, tableName);
    const uint8_t* records = descRef.GetData();
    if (records == nullptr)
        return;
    const int32_t n = descRef.GetRecordCount();
    // The array is replaced only when the record count differs from the capacity. If the
    // allocation fails, the old array and its controllers stay as they were.
    if (n != capacity) {
        auto** grown = new (std::nothrow) DynObject*[size_t(std::max(n, 1))];
        if (grown == nullptr)
            return;
        count = std::min(count, n);
        std::copy(items, items + count, grown);
        delete[] items;
        items = grown;
        capacity = n;
    }
    // Skipped records leave no gap, so a controller's index can be lower than its record's: if
    // record 1 of three makes nothing, record 2 becomes item 1.
    for (int32_t i = 0; i < n && count < capacity; ++i) {
        const uint8_t* desc = records + size_t(i) * kDescBytes;
        int32_t type;
        memcpy(&type, desc, 4);
        GameDataRef param;
        DynObject* made = Create(type, reinterpret_cast<const char*>(desc + 4), pack, param);
        if (made == nullptr)
            continue;
        // param lives for this iteration only, so Setup is where the controller must take what it
        // needs from it.
        made->Setup(model, param);
        items[count++] = made;
    }
}

DynObject* BoneControllerSet::FindByKind(int32_t kind) const
{
    for (int32_t i = 0; i < count; ++i)
        if (items[i]->GetKind() == kind)
            return items[i];
    return nullptr;
}

DynObject* BoneControllerSet::FindChainByName(const char* name) const
{
    for (int32_t i = 0; i < count; ++i) {
        if (items[i]->GetKind() != 100)
            continue;
        // For kind 100, GetNodes yields the chain's name, hence the cast.
        const auto* chainName = static_cast<const char*>(items[i]->GetNodes());
        if (chainName != nullptr && strcmp(chainName, name) == 0)
            return items[i];
    }
    return nullptr;
}

void BoneControllerSet::Step(ModelBase& model)
{
    // Each pass reads the count anew.
    for (int32_t i = 0; i < count; ++i)
        items[i]->PreStep(model);
    for (int32_t i = 0; i < count; ++i)
        items[i]->Step(model);
    for (int32_t i = 0; i < count; ++i)
        items[i]->PostStep(model);
}

void BoneControllerSet::Release()
{
    // Controllers are destroyed while both tables are still open. The cleared fields let the
    // destructor run after an explicit Release without deleting anything twice.
    for (int32_t i = 0; i < count; ++i)
        delete items[i];
    lookupRef.Release();
    delete[] items;
    items = nullptr;
    count = capacity = 0;
    descRef.Release();
}
