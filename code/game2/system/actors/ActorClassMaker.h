#pragma once
// Construction of the actor classes of the character, enemy and boss code. The actor factory decides
// which class a kind or object id selects and which settings it makes (an ActorOrder); the maker
// constructs that class and applies the order's settings to its fields. Main thread only.
#include <cstdint>

#include "game2/system/actors/ManagedActor.h"

enum class ActorClass : int32_t {
    kNone = 0,
    // Grunts (kinds 3 to 15), one class per kind; ZakoFiveMachineGun derives from ZakoSubMachineGun.
    kZakoPipe,
    kZakoBat,
    kZakoHandGun,
    kZakoSubMachineGun,
    kZakoKnife,
    kZakoKakuto,
    kZakoNihonto,
    kZakoBeamKatana,
    kZakoWarPick,
    kZakoChainSaw,
    kZakoFiveNata,
    kZakoFiveHandGun,
    kZakoFiveMachineGun,
    // Bosses and large enemies (kinds 18 to 37): the class of the order's kind (EnemyKind<kind>).
    kEnemyOfKind,
    kEnemyCarKind40,
    kEnemyCarKind41,
    // The actors that run without a state machine, by kind.
    kPatrolGuard,  // 39
    kPetCat,       // 43
    kPropActor,    // 44 and 47 to 61; the kind tells them apart
    kWildCreature, // 45
    kGunman,       // 46
    // Common objects (kind 1000), by object id.
    kCmnObject29,
    kCmnObject33,
    kGunTurret, // 35
    kCmnObject36,
    kCmnObject37,
    kCmnObject104,
    kCmnObject140,
    kCmnObject155,
    kCmnObject170,
    kCmnObject189,
    kCmnObjectStaged,
    kCommonCharacter,
    kMarkerObject, // kind 1002
};

// A class and the settings the factory makes on it. A setting left at its "unset" value is the class
// constructor's own.
struct ActorOrder {
    ActorClass actorClass = ActorClass::kNone;
    int32_t kind = 0;
    int32_t objectId = -1;
    // Grunts.
    const char* weaponGroup = nullptr;
    int32_t variant = -1;         // -1 unset
    int32_t commonMotionSet = -1; // -1 unset
    float weaponRange = -1.0f;    // below 0 unset
    // Life: both set when above 0; lifeScale multiplies the current life after construction.
    float life = 0.0f;
    float lifeScale = 1.0f;
    float radius = -1.0f; // below 0 unset
    uint8_t flagByteA = 0;
    uint32_t flagBitsSet = 0;
    uint32_t flagBitsClear = 0;
    uint32_t flags2BitsSet = 0;
    uint8_t modelFade = 0;
    // CmnObjectStaged.
    uint8_t stageByte = 0;
    uint8_t hasScales = 0; // two scales of 1.0 and a third value 0
    float threshold = 0.0f;
    uint8_t thresholdFlagBytes = 0; // both flag bytes 1
    // Cars: the selector byte (-1 unset).
    int32_t selectorByte = -1;
    uint8_t withCompanion = 0; // the turret's own bullet list
    uint8_t align16 = 0;       // allocated with 16-byte alignment
    // Size values (below 0 unset; the actor defaults are 15 and 15).
    float sizeA = -1.0f;
    float sizeB = -1.0f;
    // Marker objects: no collision object of their own, type field 4, current motion 0.
    uint8_t marker = 0;
};

class ActorClassMaker {
public:
    // The constructed actor with the order's settings applied, or null.
    virtual ManagedActor* Make(const ActorOrder& order) = 0;
    // The player class of a character (0 the main character, 1 the second, 2 the third playable one),
    // or null.
    virtual ManagedPlayer* MakePlayer(int32_t character) = 0;

protected:
    ~ActorClassMaker() = default;
};
