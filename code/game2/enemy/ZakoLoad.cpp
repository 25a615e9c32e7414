// The grunt's resources: the shared motion lists, its model with its texture variation, its weapons, its
// state table and its starting values, and their release.
#include <cstring>

#include "engine/core/Format.h"
#include "game2/effect/CharacterEffectMaker.h"
#include "game2/effect/EffectServices.h"
#include "game2/enemy/AiState.h"
#include "game2/enemy/Zako.h"
#include "game2/enemy/ZakoServices.h"
#include "game2/enemy/ZakoTables.h"
#include "game2/model/Model.h"
#include "game2/motion/Motion.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/util/Deleters.h"
#include "game2/ui/BattleIcon.h"
#include "game2/ui/InterfaceServices.h"
#include "libsrc2/ravav/data/RslTable.h"

namespace {

// Gives a grunt its motions, model, texture, weapons, states and starting values, and takes them
// back when it unloads. LoadResources runs the loaders in a fixed order, and a loader that finds
// its data missing simply returns early. Motion lists are shared between grunts and counted by
// holder, with a flag in each grunt recording whether it holds one. Unload first lets the base
// actor unload and, only once that succeeds, releases what the grunt added.
constexpr int32_t kModelSlots = 3;
constexpr int32_t kWeaponSlots = 0;
constexpr uint32_t kRepeatWrap = 0;
constexpr uint32_t kLinearFilter = 1;
constexpr int32_t kBulletListCapacity = 30;
constexpr int32_t kIconKind = 4;
constexpr size_t kMotionNameMin = 4;
constexpr size_t kMotionNameMax = 19;

// The motions go to ReleaseMotionLater while the arrays are freed at once. Null pointers and a
// zero count leave the list ready to be loaded again by a new first holder.
void ReleaseList(ZakoMotionList& list)
{
    for (int32_t i = 0; i < list.count; ++i)
        ReleaseMotionLater(list.motions[i]);
    delete[] list.motions;
    delete[] list.names;
    list.motions = nullptr;
    list.names = nullptr;
    list.count = 0;
}

// One motion per item of the list's "MOTION" table. A name keeps all but its four-character extension; a
// name too short or too long for that is logged and the motion is loaded unnamed.
void LoadList(ZakoMotionList& list, void* data, uint32_t size)
{
    // Counts attempts, including those that find no table.
    ++list.loads;
    RslTable* table = data != nullptr ? RslTable::Open(data, size) : nullptr;
    RslTable* motions = table != nullptr ? table->FindTable("MOTION") : nullptr;
    const int32_t count = motions != nullptr ? int32_t(motions->entryCount) : 0;
    if (count <= 0)
        return;
    list.count = count;
    // Zero-filled, so a slot without a motion reads as null.
    list.motions = new Motion*[count]();
    // Zero-filled because the copy below adds no terminator: at most 19 - 4 = 15 characters go
    // into 20 bytes. An eight-character name keeps its first four, and a four-character one
    // becomes empty.
    list.names = new char[count][20]();
    for (int32_t i = 0; i < count; ++i) {
        uint8_t* image = static_cast<uint8_t*>(motions->GetItemData(i));
        const uint32_t imageSize = motions->GetItemSize(i);
        const char* name = motions->GetItemName(i);
        if (name != nullptr && name[0] != '\0') {
            const size_t length = std::strlen(name);
            if (length >= kMotionNameMin && length <= kMotionNameMax)
                std::memcpy(list.names[i], name, length - 4);
            else
                DebugLog("A grunt motion name is not 4 to 19 characters long: %s", name);
        }
        // An item without data still takes its slot, so motion indices stay equal to table
        // indices.
        list.motions[i] = image != nullptr ? Motion::Create(image, imageSize, list.names[i], true) : nullptr;
    }
}

// The first holder loads the list; later ones share it.
void HoldList(ZakoMotionList& list, void* data, uint32_t size)
{
    // A load that finds nothing still counts its holder, so later holders get the empty list
    // without another try until the count has gone back to zero.
    if (list.holders++ == 0)
        LoadList(list, data, size);
}

void DropList(ZakoMotionList& list)
{
    // The test above zero keeps an extra drop from pushing the count negative, which would upset
    // the next first load.
    if (list.holders > 0 && --list.holders == 0)
        ReleaseList(list);
}

// Exact, case-sensitive match. An entry that has the name but no data is passed over, so a later
// one of the same name can still serve. The size is written only on success, and the table must
// not be null.
void* ItemNamed(RslTable* table, const char* name, uint32_t* size)
{
    for (int32_t n = 0; n < int32_t(table->entryCount); ++n) {
        const char* itemName = table->GetItemName(n);
        if (itemName != nullptr && std::strcmp(itemName, name) == 0 && table->GetItemData(n) != nullptr) {
            *size = table->GetItemSize(n);
            return table->GetItemData(n);
        }
    }
    return nullptr;
}

} // namespace

void Zako::LoadMotionLists()
{
    ActorManager* manager = ActorManager::Instance();
    if (manager == nullptr)
        return;
    // The flag makes a repeated call harmless: the grunt counts as one holder per list however
    // often this runs.
    if (motionGroup >= 0 && motionGroup < kZakoMotionGroups && holdsCommonList == 0) {
        uint32_t size = 0;
        void* data = manager->FindZakoCommonMotionDef(motionGroup, &size);
        HoldList(commonMotions[motionGroup], data, size);
        holdsCommonList = 1;
        // These only borrow the shared array; the list owns it and frees it with its last holder.
        motions = commonMotions[motionGroup].motions;
        motionCount = int16_t(commonMotions[motionGroup].count);
    }
    if (weaponKind >= 0 && weaponKind < kZakoKinds && holdsKindList == 0) {
        uint32_t size = 0;
        void* data = manager->FindZakoMotionDef(weaponKind, &size);
        HoldList(kindMotions[weaponKind], data, size);
        // The kind's list is held alongside, while motions keeps pointing at the common one.
        holdsKindList = 1;
    }
}

// The lists are found again through motionGroup and weaponKind, so neither may change while a list
// is held, or the wrong count would drop.
void Zako::ReleaseMotionLists()
{
    if (holdsCommonList != 0)
        DropList(commonMotions[motionGroup]);
    if (holdsKindList != 0)
        DropList(kindMotions[weaponKind]);
    holdsCommonList = holdsKindList = 0;
    // The last drop deletes the array, so the borrowed pointer must go too.
    motions = nullptr;
    motionCount = 0;
}

void Zako::LoadModelAndTexture()
{
    const char* listName = nullptr;
    uint32_t listSize = 0;
    ActorManager* manager = ActorManager::Instance();
    void* listData = manager != nullptr ? manager->FindNpcResource(typeId, &listName, &listSize) : nullptr;
    resourceList = listData != nullptr ? RslTable::Open(listData, listSize) : nullptr;
    resourceTable = resourceList;

    const ActorResourceItem body = ActorResourceItem::Of(resourceTable, "MODEL", 0);
    model = body.MakeModel(kModelSlots);
    if (body.name != nullptr)
        SetName(body.name);
    if (model != nullptr)
        model->SetSoundEventHandler(this);

    RslTable* textures = resourceTable != nullptr ? resourceTable->FindTable("TEXTURE") : nullptr;
    if (textures == nullptr || textures->entryCount < 1)
        return;
    const char* variation = ZakoTextureName(weaponKind, Rank());
    uint32_t size = 0;
    // The size stays 0 unless the named variation is found; the fallback then takes image and size
    // together from the table's first texture.
    void* image = variation != nullptr && variation[0] != '\0' ? ItemNamed(textures, variation, &size) : nullptr;
    if (image == nullptr) {
        DebugLog(" You do not have the resources there is a small fish variations Texture: %s",
                 variation != nullptr ? variation : "");
        image = textures->GetItemData(0);
        size = textures->GetItemSize(0);
    }
    // InitFromImage treats the data as a texture image, so anything shorter than the header is
    // refused first.
    if (image == nullptr || size < kGcTextureHeaderSize)
        return;
    GcTexture::InitFromImage(static_cast<GcTextureImage*>(image), &texture, kRepeatWrap, kLinearFilter, 0, false,
                             size);
    // Tells Unload that there is a texture to release; it is set even when there is no model to
    // show it on.
    textureLoaded = 1;
    if (model != nullptr)
        model->ReplaceTexture("PIX0000", &texture);
}

void Zako::LoadWeapons()
{
    ActorManager* manager = ActorManager::Instance();
    if (manager == nullptr || weaponKind < 0 || weaponKind >= kZakoKinds)
        return;
    // The weapon models sit in the same resource as the kind's motion list, under their own
    // tables.
    uint32_t size = 0;
    void* data = manager->FindZakoMotionDef(weaponKind, &size);
    RslTable* list = data != nullptr ? RslTable::Open(data, size) : nullptr;
    weaponModel1 = ActorResourceItem::Of(list, "WEAPON_R", 0).MakeModel(kWeaponSlots);
    weaponModel2 = ActorResourceItem::Of(list, "WEAPON_L", 0).MakeModel(kWeaponSlots);
    AttachWeapon(weaponModel1, kZakoRightHand, nullptr);
    AttachWeapon(weaponModel2, kZakoLeftHand, nullptr);
    const uint32_t colour = weaponKind == kZakoBeamKatana ? 0xFFA0A0E6u : 0xF0F0FFE6u;
    for (SwordTrailEffect* trail : bladeTracks) {
        if (trail != nullptr)
            trail->SetColourAlpha(colour, 230);
    }
}

void Zako::InitialiseStats()
{
    // A kind without a row keeps its earlier walk speed, ranges and decision dice, but the rolls
    // below still run.
    const ZakoKindRow* row = ZakoKindRowOf(weaponKind);
    if (row != nullptr) {
        walkSpeed = row->walkSpeed;
        std::memcpy(ranges, row->ranges, sizeof ranges);
        decisionDice = row->decisionDice;
    }
    ResetPatience();
    RollReactions();
    RollAnswerCount();
    RollHeavyResist();
    RollDurability();
    RollGuardHold();
    RollGuardCycle();
    // Created once and only for kinds that use one. ZakoKnife::FireWeapon registers its knife's
    // hit only if this list exists.
    if (UsesBulletList(weaponKind) && bulletHitList == nullptr)
        bulletHitList = GetZakoBulletLists().Create(kBulletListCapacity);
}

bool Zako::LoadResources()
{
    LoadMotionLists();
    LoadModelAndTexture();
    LoadWeapons();
    SetupStates();
    InitialiseStats();
    battleIcon = GetInterfaceServices().CreateBattleIcon();
    if (battleIcon != nullptr)
        battleIcon->Attach(this, kIconKind);
    loadState = kLoaded;
    navelEffect = GetCharacterEffectMaker().CreateNoGuard(this);
    // Needs the model, so it has to follow LoadModelAndTexture.
    modelEffect = GetCharacterEffectMaker().SpawnPowerFlash(model);
    return true;
}

bool Zako::Unload()
{
    // Runs even if the base unload then refuses. The cleared handle means a repeated call finds
    // nothing to kill.
    if (cutFlash.IsValid())
        cutFlash.task->Kill();
    cutFlash = TaskHandle();
    // On false nothing below has been touched, so a later call can finish the release.
    if (!Actor::Unload())
        return false;
    Model::Release(headModel);
    headModel = nullptr;
    // killCounted limits the statistic to one per grunt, and the flag exempts a grunt from it
    // altogether.
    if (killCounted == 0 && (flags & kActorNoKillStat) == 0) {
        if (ActorManager* manager = ActorManager::Instance())
            manager->AddMassKillStat();
    }
    killCounted = 1;
    GetZakoBulletLists().Free(bulletHitList);
    // Cleared so that InitialiseStats would create a new list on a reload.
    bulletHitList = nullptr;
    if (textureLoaded != 0)
        GcTexture::Release(&texture);
    textureLoaded = 0;
    ReleaseMotionLists();
    // By now motions is null and the bullet list is gone, so a state's Exit must not depend on
    // either.
    if (fsm != nullptr && fsm->currentState != nullptr)
        fsm->currentState->Exit(this);
    return true;
}
