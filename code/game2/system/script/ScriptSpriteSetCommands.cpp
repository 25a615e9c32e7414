// The sprite-set commands: a script keeps a set between frames and binds an image of the sub-mission
// script's "SPRITE" table to it. Sets travel through scripts as int32 handles (the record's address);
// only a set made here and not yet deleted is honoured, so a stray value names nothing.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "game2/system/script/ScriptCommandTable.h"
#include "game2/system/script/ScriptInstance.h"
#include "game2/system/script/ScriptPlayerAccess.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "libsrc2/ravav/render/GcTexture.h"

namespace {

using namespace script_args;

static_assert(sizeof(void*) == 4, "sprite sets travel through scripts as 32-bit addresses");

struct ScriptSpriteSet {
    GcTexture* sprite = nullptr; // made on the first bind
    int32_t index = -1;
    int32_t words[2] = {};
};

std::vector<ScriptSpriteSet*>& LiveSpriteSets()
{
    static std::vector<ScriptSpriteSet*> sets;
    return sets;
}

ScriptSpriteSet* FindSpriteSet(int32_t handle)
{
    for (ScriptSpriteSet* set : LiveSpriteSets())
        if (handle != 0 && int32_t(reinterpret_cast<uintptr_t>(set)) == handle)
            return set;
    return nullptr;
}

bool CreateHsScript(ScriptCallContext& call)
{
    if (ScriptCaller() == nullptr)
        return true;
    auto* set = new ScriptSpriteSet();
    LiveSpriteSets().push_back(set);
    call.SetResultInt32(int32_t(reinterpret_cast<uintptr_t>(set)));
    return true;
}

// An index outside the table, or a sub-mission without one, binds an empty image.
bool HsScriptInitSpriteSet(ScriptCallContext& call)
{
    ScriptSpriteSet* set = FindSpriteSet(call.ArgInt32(0));
    if (set == nullptr)
        return true;
    const int32_t index = call.ArgInt32(1);
    ScriptInstance* owner = ScriptInstance::FindById(SubMissionScriptId);
    RslTable* table = owner != nullptr && owner->resources != nullptr ? owner->resources->FindTable("SPRITE") : nullptr;
    const bool inTable = table != nullptr && index >= 0 && uint32_t(index) < table->entryCount;
    if (set->sprite == nullptr)
        set->sprite = new GcTexture();
    else
        GcTexture::Release(set->sprite);
    *set->sprite = GcTexture();
    GcTexture::InitFromImage(inTable ? static_cast<GcTextureImage*>(table->GetItemData(index)) : nullptr, set->sprite,
                             0, 1, 0, false, inTable ? table->GetItemSize(index) : 0);
    set->index = index;
    return true;
}

bool HsScriptDrawSprite(ScriptCallContext& call)
{
    call.ArgInt32(0);
    call.ArgFloat(1);
    call.ArgFloat(2);
    return true;
}

bool HsScriptTermSpriteSet(ScriptCallContext& call)
{
    call.ArgInt32(0);
    return true;
}

bool DeleteHsScript(ScriptCallContext& call)
{
    ScriptSpriteSet* set = FindSpriteSet(call.ArgInt32(0));
    if (set == nullptr)
        return true;
    std::vector<ScriptSpriteSet*>& sets = LiveSpriteSets();
    sets.erase(std::find(sets.begin(), sets.end(), set));
    ReleaseTextureAndFree(set->sprite);
    *set = ScriptSpriteSet();
    delete set;
    return true;
}

constexpr uint8_t kSpriteAt[] = {I, F, F};

constexpr ScriptCommandInfo kSpriteSetRows[] = {
    {I, 0, "CreateHsScript", nullptr, CreateHsScript},
    {I, 1, "DeleteHsScript", kOneInt, DeleteHsScript},
    {I, 2, "HsScriptInitSpriteSet", kTwoInts, HsScriptInitSpriteSet},
    {I, 1, "HsScriptTermSpriteSet", kOneInt, HsScriptTermSpriteSet},
    {I, 3, "HsScriptDrawSprite", kSpriteAt, HsScriptDrawSprite},
};

} // namespace

ScriptCommandRows ScriptSpriteSetCommands()
{
    return kSpriteSetRows;
}

const GcTexture* ScriptSpriteSetImage(int32_t handle)
{
    const ScriptSpriteSet* set = FindSpriteSet(handle);
    return set != nullptr ? set->sprite : nullptr;
}
