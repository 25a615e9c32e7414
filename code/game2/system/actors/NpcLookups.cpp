// Where NPCs, grunts and common objects find their definition data in the loaded stage's resource list.
// Every lookup answers null while the list is not ready (stage manager state 17, or a stage loaded from a
// ".RSL" list) or an entry is missing; a missing group is also logged.
#include <cstdio>

#include "engine/core/Format.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/actors/ActorManager.h"
#include "libsrc2/ravav/data/RslTable.h"

namespace {

constexpr int32_t kStageListReady = 17;

// The position is the weapon variant, so the order must stay. A new entry also needs the bound of
// 13 in ZakoWeaponGroup raised.
constexpr const char* kZakoWeaponGroups[13] = {
    "PIPE",    "BAT",     "HANDGUN",  "SUBMACHINEGUN", "KNIFE",       "KAKUTO",         "NIHONTO",
    "BEAMKATANA", "WARPICK", "CHAINSAW", "FiveNata",   "FiveHandGun", "FiveMachineGun",
};

constexpr const char* kZakoCommonMotionGroups[5] = {
    "ZAKOCMNMOT_A", "ZAKOCMNMOT_B", "ZAKOCMNMOT_C", "ZAKOCMNMOT_D", "ZAKOCMNMOT_Five",
};

// The data of a table's first entry when it has data, and its size when asked.
void* FirstItemData(RslTable* table, uint32_t* size)
{
    // Only entry 0 is used. Without data the size is left unwritten, so callers should set it
    // beforehand or test the pointer first.
    void* data = table != nullptr && table->entryCount >= 1 ? table->GetItemData(0) : nullptr;
    if (data != nullptr && size != nullptr)
        *size = table->GetItemSize(0);
    return data;
}

// The stage list while it is ready and holds a non-empty entry of that name.
RslTable* ReadyStageListWith(const char* entry)
{
    StageManagerLink* stage = DaRidiziVude::stageManager;
    if (stage == nullptr || stage->StateValue() != kStageListReady)
        return nullptr;
    RslTable* list = stage->StageList();
    if (list == nullptr)
        return nullptr;
    RslTable* table = list->FindTable(entry);
    // The named entry serves only as a test here: the answer is the whole list, which the callers
    // then search again with FindTableDeep.
    return table != nullptr && table->entryCount >= 1 ? list : nullptr;
}

} // namespace

const char* ActorManager::ZakoWeaponGroup(int32_t variant)
{
    return variant >= 0 && variant < 13 ? kZakoWeaponGroups[variant] : nullptr;
}

RslTable* ActorManager::NpcDefTable() const
{
    RslTable* list = ReadyStageListWith("NPCRSL");
    if (list == nullptr)
        return nullptr;
    RslTable* npcList = list->FindTableDeep("NPCRSL");
    if (npcList == nullptr || npcList->entryCount < 1)
        return nullptr;
    // The first item of NPCRSL is itself a resource list, so it is opened as a table of its own
    // and the groups are looked up inside it.
    void* data = npcList->GetItemData(0);
    return data != nullptr ? RslTable::Open(data, npcList->GetItemSize(0)) : nullptr;
}

void* ActorManager::FindNpcDef(const char* group, uint32_t* size) const
{
    StageManagerLink* stage = DaRidiziVude::stageManager;
    if (stage == nullptr || group == nullptr)
        return nullptr;
    RslTable* found = nullptr;
    // A stage loaded from a list file is searched directly. Otherwise the search goes through
    // NpcDefTable, which also checks the stage manager's state. Only a missing group is logged; a
    // list that is not there yet gives a silent null.
    if (stage->LoadedFromRsl()) {
        RslTable* list = stage->RslList();
        if (list == nullptr)
            return nullptr;
        found = list->FindTableDeep(group);
        if (found == nullptr) {
            DebugLog("The group '%s' is not registered in Npc Def", group);
            return nullptr;
        }
    } else {
        RslTable* defs = NpcDefTable();
        if (defs == nullptr)
            return nullptr;
        found = defs->FindTableDeep(group);
        if (found == nullptr) {
            DebugLog("The group of '%s' is not registered in Npc Def Please contact Mr. Scripter who is in charge "
                     "of the enemy set of this stage.",
                     group);
            return nullptr;
        }
    }
    // A group that exists but is empty also gives null, without a log line.
    return FirstItemData(found, size);
}

void* ActorManager::FindZakoMotionDef(int32_t variant, uint32_t* size) const
{
    const char* weapon = ZakoWeaponGroup(variant);
    if (weapon == nullptr)
        return nullptr;
    char name[64];
    // Variant 0 gives "ZAKOPIPEMOT". The longest weapon name has 14 characters, so the result
    // takes 21 plus the terminator and fits well within the buffer.
    snprintf(name, sizeof name, "ZAKO%sMOT", weapon);
    return FindNpcDef(name, size);
}

void* ActorManager::FindZakoCommonMotionDef(int32_t set, uint32_t* size) const
{
    // Sets run from 0 to 4; anything else answers null without a log line.
    return set >= 0 && set < 5 ? FindNpcDef(kZakoCommonMotionGroups[set], size) : nullptr;
}

void* ActorManager::FindNpcResource(int32_t index, const char** name, uint32_t* size) const
{
    StageManagerLink* stage = DaRidiziVude::stageManager;
    if (stage == nullptr)
        return nullptr;
    RslTable* table = nullptr;
    if (stage->LoadedFromRsl()) {
        RslTable* list = stage->RslList();
        table = list != nullptr ? list->FindTableDeep("NPCRSL") : nullptr;
    } else {
        RslTable* defs = NpcDefTable();
        // On this route NPCRSL is looked up twice: once in the stage list to open the definitions,
        // and again inside them for the table that is indexed here.
        table = defs != nullptr ? defs->FindTableDeep("NPCRSL") : nullptr;
    }
    if (table == nullptr)
        return nullptr;
    // Name and size are written before the data is known to exist, so they mean something only
    // when the returned pointer is not null. When no table is found, neither is written.
    if (name != nullptr)
        *name = table->GetItemName(index);
    if (size != nullptr)
        *size = table->GetItemSize(index);
    return table->GetItemData(index);
}

void* ActorManager::FindCommonModel(int32_t objectId, uint32_t* size) const
{
    RslTable* list = ReadyStageListWith("CMNMODEL");
    if (list == nullptr)
        return nullptr;
    RslTable* models = list->FindTableDeep("CMNMODEL");
    if (models == nullptr)
        return nullptr;
    char name[32];
    // The id is padded to four digits: 32 gives "OBJ0032.RSL" and 3003 gives "OBJ3003.RSL".
    snprintf(name, sizeof name, "OBJ%04d.RSL", int(objectId));
    void* data = models->FindItem(name);
    if (data != nullptr && size != nullptr) {
        // FindItem yields only the data pointer, so the size is found by looking for the item with
        // that same pointer. Without a match the caller's size stays as it was.
        for (int32_t n = 0; n < int32_t(models->entryCount); ++n) {
            if (models->GetItemData(n) == data) {
                *size = models->GetItemSize(n);
                break;
            }
        }
    }
    return data;
}
