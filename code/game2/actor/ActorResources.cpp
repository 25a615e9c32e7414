// The actor's resources: models, weapons and motions built from its resource list, and their release with
// the icon, effects, blood nodes and tasks.
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "game2/actor/Actor.h"
#include "game2/effect/CharacterEffectMaker.h"
#include "game2/effect/EffectServices.h"
#include "game2/enemy/EnemyServices.h"
#include "game2/model/Model.h"
#include "game2/motion/Motion.h"
#include "game2/motion/MotionSoundTable.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/util/Deleters.h"
#include "game2/ui/BattleIcon.h"
#include "game2/ui/InterfaceServices.h"
#include "libsrc2/ravav/data/RslTable.h"

namespace {

// A motion item's name less its four-character extension fills the motion's name buffer.
constexpr size_t kMotionNameMin = 4;
// At 19 characters, 15 remain after the extension is cut.
constexpr size_t kMotionNameMax = 19;

void KillTask(Task*& task)
{
    if (task != nullptr)
        task->Kill();
    // The reference clears the caller's own pointer, so a repeated call finds null and does
    // nothing. Unload depends on this because it can run more than once.
    task = nullptr;
}

template <typename Effect>
void KillEffect(Effect*& effect)
{
    if (effect != nullptr)
        effect->Kill();
    effect = nullptr;
}

// False while the handle's task lives; an ended one is cleared.
bool HandleEnded(TaskHandle& handle)
{
    // An empty handle counts as ended, so an actor that never started the task is not held up.
    if (handle.task == nullptr)
        return true;
    if (handle.IsValid())
        return false;
    handle = TaskHandle();
    return true;
}

constexpr int32_t kModelSlots = 3;
constexpr int32_t kWeaponSlots = 0;

} // namespace

ActorResourceItem ActorResourceItem::Of(RslTable* list, const char* group, int32_t n)
{
    ActorResourceItem item;
    if (list == nullptr)
        return item;
    // Once the group exists as a table, an n outside it gives an empty item; the lookup by name is
    // tried only when there is no such table.
    if (RslTable* table = list->FindTable(group)) {
        if (n >= 0 && n < int32_t(table->entryCount)) {
            item.data = table->GetItemData(n);
            item.size = table->GetItemSize(n);
            item.name = table->GetItemName(n);
        }
    } else if (n == 0) {
        const int32_t index = list->IndexOfItem(group);
        if (index >= 0) {
            item.data = list->GetItemData(index);
            item.size = list->GetItemSize(index);
            item.name = list->GetItemName(index);
        }
    }
    // An item lacking data or size is wiped whole, so callers can test data or name alone without
    // meeting a half-filled record.
    if (item.data == nullptr || item.size == 0)
        item = {};
    return item;
}

int32_t ActorResourceItem::Count(RslTable* list, const char* group)
{
    if (list == nullptr)
        return 0;
    // Counts entries whether or not they have data, so Of may still return an empty item for an
    // index below this count.
    if (RslTable* table = list->FindTable(group))
        return int32_t(table->entryCount);
    return list->IndexOfItem(group) >= 0 ? 1 : 0;
}

Motion* ActorResourceItem::MakeMotion() const
{
    if (data == nullptr || name == nullptr)
        return nullptr;
    // The name less its extension must fit the motion's name buffer.
    const size_t length = std::strlen(name);
    if (length < kMotionNameMin || length > kMotionNameMax)
        return nullptr;
    char motionName[kMotionNameMax + 1] = {};
    // For a ten-character name such as "WALK01.MOT", the first six characters are copied. The
    // buffer starts zeroed, which supplies the terminator, and a name of exactly four characters
    // leaves an empty motion name.
    std::memcpy(motionName, name, length - 4);
    return Motion::Create(static_cast<uint8_t*>(data), size, motionName, true);
}

Model* ActorResourceItem::MakeModel(int32_t slots) const
{
    if (data == nullptr)
        return nullptr;
    return Model::CreateFromImage(static_cast<ModelData*>(data), size, slots, true, true, nullptr, 0);
}

// Builds the actor from the resource list of its type. A missing list does not fail the load: the
// items come back empty, the model and weapons stay null, and the actor is still marked loaded and
// true returned.
bool Actor::LoadResources()
{
    const char* listName = nullptr;
    uint32_t listSize = 0;
    const ActorManager* manager = ActorManager::Instance();
    void* listData = manager != nullptr ? manager->FindNpcResource(typeId, &listName, &listSize) : nullptr;
    resourceList = listData != nullptr ? RslTable::Open(listData, listSize) : nullptr;
    motionSoundTable = MotionSoundTable::Find(listName);
    resourceTable = resourceList;

    // Taken first because the sound set-up, the motion started below and the power flash all work
    // on this model.
    const ActorResourceItem body = ActorResourceItem::Of(resourceTable, "MODEL", 0);
    model = body.MakeModel(kModelSlots);
    if (body.name != nullptr)
        SetName(body.name);
    if (model != nullptr) {
        model->SetSoundEventHandler(this);
        if (motionSoundTable != nullptr) {
            model->SetSoundGroup(motionSoundTable->soundGroup);
            model->SetOwnerKind(kind);
        }
    }
    if (ActorResourceItem::Count(resourceTable, "WEAPON") > 0) {
        weaponModel1 = ActorResourceItem::Of(resourceTable, "WEAPON", 0).MakeModel(kWeaponSlots);
        // With a single weapon in the list, entry 1 is empty and this pointer becomes null.
        weaponModel2 = ActorResourceItem::Of(resourceTable, "WEAPON", 1).MakeModel(kWeaponSlots);
    }
    if (IsBossKind(kind)) {
        AttachWeapon(weaponModel1, 3, nullptr);
        AttachWeapon(weaponModel2, 2, nullptr);
    }
    const int32_t motionItems = ActorResourceItem::Count(resourceTable, "MOTION");
    if (motionItems > 0) {
        // The count is kept in 16 bits, so it is clamped: 40000 items would give 32767 motions and
        // leave the rest unloaded.
        motionCount = int16_t(motionItems < INT16_MAX ? motionItems : INT16_MAX);
        motions = new Motion*[motionCount]();
        // An item that yields no motion leaves null in its place, so motion numbers keep matching
        // the item order in the list.
        for (int32_t i = 0; i < motionCount; ++i)
            motions[i] = ActorResourceItem::Of(resourceTable, "MOTION", i).MakeMotion();
        // Motion 0 is the first entry of the table, so this has to wait until the loop has filled
        // it.
        if ((flags & kActorAutoMotion) != 0)
            PlayMotion(0, true, 0, false, 0.1f);
    }
    battleIcon = GetInterfaceServices().CreateBattleIcon();
    if (battleIcon != nullptr)
        battleIcon->Attach(this, 0);
    // IsActive turns the actor away until this is set.
    loadState = kLoaded;
    navelEffect = GetCharacterEffectMaker().CreateNoGuard(this);
    modelEffect = GetCharacterEffectMaker().SpawnPowerFlash(model);
    return true;
}

bool Actor::KillAttachedTasks()
{
    for (Task*& task : attachedTasks)
        KillTask(task);
    return true;
}

// Releases the actor in stages and returns false while something still has to end, so the caller
// must call again until it gets true. The steps before a wait are repeated on each call, which
// works because the pointers they free or kill are cleared. loadState changes only at the very
// end.
bool Actor::Unload()
{
    KillEffect(battleIcon);
    KillTask(navelEffect);
    KillTask(modelEffect);
    KillTask(damageTint);
    for (int32_t hand = 0; hand < 2; ++hand) {
        KillEffect(bladeTrails[hand]);
        KillEffect(bladeTracks[hand]);
        KillEffect(heatEffects[hand]);
    }
    StopDizzyStars();
    GetEnemyServices().ForgetAttacker(this);
    std::free(footShadows.records);
    // Cleared along with the free, since a later call passes records to std::free again, where
    // null is harmless.
    footShadows = {0, 0, nullptr};
    if (!ReleaseBloodNodes((flags2 & kActor2Released) != 0))
        return false;
    KillAttachedTasks();
    for (Task*& task : ownedTasks)
        KillTask(task);
    // Both tasks must have ended before ownedTask is killed and the models go. While the first one
    // lives, the second is not looked at in this call.
    if (!HandleEnded(taskHandle1) || !HandleEnded(taskHandle2))
        return false;
    KillTask(ownedTask);
    // Tested only now, so the effects and tasks above are already gone even for an actor that is
    // not finished; its models and motions stay.
    if (finished != 1)
        return false;

    // The list holds the addresses of the members, so the loop clears the actor's own pointers and
    // not copies. It comes after the kills because modelEffect was created on the model.
    for (Model** owned : {&model, &subModel, &weaponModel1, &weaponModel2}) {
        Model::Release(*owned);
        *owned = nullptr;
    }
    resourceTable = nullptr;
    // Grunts share their motion tables.
    if (!IsGruntKind(kind) && motions != nullptr) {
        // The motions are handed over one by one before the array holding their pointers is
        // deleted.
        for (int32_t i = 0; i < motionCount; ++i)
            ReleaseMotionLater(motions[i]);
        delete[] motions;
        motions = nullptr;
        motionCount = 0;
    }
    loadState = 0;
    return true;
}
