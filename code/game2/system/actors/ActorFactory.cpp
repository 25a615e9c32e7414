// The actor factory: which class an entry's kind (and, for common objects, its object id on the current
// stage) selects, and the settings the factory itself makes on the new actor.
#include <initializer_list>

#include "game2/actor/Actor.h"
#include "game2/actor/CharacterUtil.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/actors/ActorManager.h"

namespace {

// The settings of one grunt kind. A variant or motion set of -1 and a range of -1.0 equal the
// ActorOrder defaults, so copying such a row leaves them unset.
struct GruntRow {
    ActorClass actorClass;
    int32_t variant; // -1: the class's own
    int32_t commonMotionSet;
    float weaponRange;
};

// Kinds 3 to 15; the weapon group is the variant's (kind - 3).
constexpr GruntRow kGrunts[13] = {
    {ActorClass::kZakoPipe, -1, -1, -1.0f},
    {ActorClass::kZakoBat, 1, 0, -1.0f},
    {ActorClass::kZakoHandGun, -1, -1, -1.0f},
    {ActorClass::kZakoSubMachineGun, -1, -1, -1.0f},
    {ActorClass::kZakoKnife, 4, 1, 4.0f},
    {ActorClass::kZakoKakuto, 5, 2, 10.0f},
    {ActorClass::kZakoNihonto, 6, 2, 10.0f},
    {ActorClass::kZakoBeamKatana, 7, 2, 10.0f},
    {ActorClass::kZakoWarPick, 8, 3, 24.0f},
    {ActorClass::kZakoChainSaw, 9, 3, 24.0f},
    {ActorClass::kZakoFiveNata, 10, 4, -1.0f},
    {ActorClass::kZakoFiveHandGun, 11, 4, -1.0f},
    {ActorClass::kZakoFiveMachineGun, 12, 4, -1.0f},
};

// Fills the order for the kinds 3 to 61. Kinds 16, 17, 38 and 42 match no branch and keep kNone,
// for which CreateActor builds nothing.
void OrderKind(ActorOrder& order)
{
    const int32_t kind = order.kind;
    if (IsGruntKind(kind)) {
        // Kind 3 is row 0 and kind 15 is row 12. The index is not checked again, so IsGruntKind
        // and the table have to cover the same kinds.
        const GruntRow& row = kGrunts[kind - 3];
        order.actorClass = row.actorClass;
        // The group follows the kind even where the row leaves the variant unset: kind 5 passes 2
        // although its variant is -1.
        order.weaponGroup = ActorManager::ZakoWeaponGroup(kind - 3);
        order.variant = row.variant;
        order.commonMotionSet = row.commonMotionSet;
        order.weaponRange = row.weaponRange;
        return;
    }
    if (kind >= 18 && kind <= 37) {
        order.actorClass = ActorClass::kEnemyOfKind;
        order.align16 = kind == 34 ? 1 : 0;
        GameFlowLink* flow = ActorPortSet.flow;
        // A cleared story makes this enemy easier outside the boss rematches.
        if (kind == 18 && flow != nullptr && flow->MainTaskExists() && flow->EventBit(1023) && !flow->DeathMatchMode())
            order.lifeScale = 0.7f;
        return;
    }
    if (kind == 40) {
        order.actorClass = ActorClass::kEnemyCarKind40;
        order.selectorByte = 1;
    } else if (kind == 41) {
        order.actorClass = ActorClass::kEnemyCarKind41;
        order.selectorByte = 0;
        order.radius = 37.0f;
    } else if (kind == 39) {
        order.actorClass = ActorClass::kPatrolGuard;
    } else if (kind == 43) {
        order.actorClass = ActorClass::kPetCat;
    } else if (kind == 45) {
        order.actorClass = ActorClass::kWildCreature;
    } else if (kind == 46) {
        order.actorClass = ActorClass::kGunman;
    } else if (kind == 44 || (kind >= 47 && kind <= 61)) {
        // Props only play the motion their entry asks for: never pushed apart, never snapped to the ground.
        order.actorClass = ActorClass::kPropActor;
        order.flagBitsClear = kActorSolid;
        order.flagBitsSet = kActorNoGroundSnap;
    }
}

// Picks the class by object id; the stage only matters for the staged group and for the model fade
// at the end. An id without a branch of its own becomes kCommonCharacter, so the order does not
// leave here with kNone.
void OrderCommonObject(ActorOrder& order, int32_t stageId)
{
    const int32_t id = order.objectId;
    if (OneOf(id, {29, 141, 142})) {
        order.actorClass = ActorClass::kCmnObject29;
    } else if (id == 33) {
        order.actorClass = ActorClass::kCmnObject33;
    } else if (id == 35) {
        order.actorClass = ActorClass::kGunTurret;
        order.withCompanion = 1;
    } else if (id == 36) {
        order.actorClass = ActorClass::kCmnObject36;
        order.radius = 10.0f;
    } else if (id == 37) {
        order.actorClass = ActorClass::kCmnObject37;
        order.radius = 10.0f;
        order.flagByteA = 1;
    } else if (id == 104) {
        order.actorClass = ActorClass::kCmnObject104;
        order.life = 30.0f;
        order.radius = 10.0f;
        // The set mask is 0x1440 and shares no bit with the clear mask 0x20, so it makes no
        // difference which of the two is applied first.
        order.flagBitsSet = 0x40 | 0x400 | 0x1000;
        order.flagBitsClear = 0x20;
    } else if (id == 140) {
        order.actorClass = ActorClass::kCmnObject140;
    } else if (id == 155) {
        order.actorClass = ActorClass::kCmnObject155;
        order.radius = 10.0f;
        order.flagByteA = 1;
        order.flags2BitsSet = 0x10;
    } else if (OneOf(id, {170, 171, 172})) {
        order.actorClass = ActorClass::kCmnObject170;
        order.modelFade = 1;
    } else if (OneOf(id, {189, 190})) {
        order.actorClass = ActorClass::kCmnObject189;
    } else if (OneOf(id, {23, 66, 105, 117, 145, 209, 301, 302, 303}) && (stageId == 46 || stageId == 62)) {
        // These ids come here only on stages 46 and 62. On another stage id 301, for example, ends
        // as a kCommonCharacter without threshold or flag bytes.
        order.actorClass = ActorClass::kCmnObjectStaged;
        order.stageByte = 0;
        order.hasScales = id == 209 ? 1 : 0;
        if (id == 301 || id == 302) {
            order.threshold = 0.0001f;
            order.thresholdFlagBytes = 1;
        }
    } else {
        order.actorClass = ActorClass::kCommonCharacter;
        if (id == 157) {
            order.flagBitsSet = 0x20;
            // Both sizes count as set, the 0 included, because only a value below 0 means unset.
            order.sizeA = 30.0f;
            order.sizeB = 0.0f;
        }
    }
    // Stands outside the chain so that it adds to whatever class was chosen: id 301 on stage 72 is
    // a kCommonCharacter with the fade on.
    if (OneOf(stageId, {72, 73, 90}) && OneOf(id, {1, 2, 26, 151, 152, 301}))
        order.modelFade = 1;
}

} // namespace

// Only describes the actor and builds nothing. The object id is copied for common objects alone
// and stays -1 for the other kinds; a kind outside the handled ranges returns kNone.
ActorOrder ActorManager::OrderFor(const CmnObjEntry& entry, int32_t stageId)
{
    ActorOrder order;
    order.kind = entry.kind;
    if (entry.kind == kKindCommonObject) {
        order.objectId = entry.objectId;
        OrderCommonObject(order, stageId);
    } else if (entry.kind == kKindMarker) {
        order.actorClass = ActorClass::kMarkerObject;
        order.marker = 1;
    } else if (entry.kind >= 3 && entry.kind <= 61) {
        OrderKind(order);
    }
    return order;
}

// Builds the actor of a table entry into a slot. Whatever the slot held is overwritten without
// being freed, so callers pass an empty one, as FindFreeActorSlot finds.
void ActorManager::CreateActor(int32_t slot, int32_t entryIndex)
{
    if (slot < 0 || slot >= kActorSlots || entryIndex < 0 || entryIndex >= cmnObjCapacity)
        return;
    // Without a stage manager the id is -1, which is in none of the stage lists, so the
    // stage-dependent settings stay off.
    const int32_t stageId = DaRidiziVude::stageManager != nullptr ? DaRidiziVude::stageManager->StageId() : -1;
    const ActorOrder order = OrderFor(cmnObjs[entryIndex], stageId);
    if (order.actorClass == ActorClass::kNone || ActorPortSet.maker == nullptr)
        return;
    actorSlots[slot] = ActorPortSet.maker->Make(order);
}
