#pragma once
// A model's bone controllers, built once from the description table "boneEffectManagerData_" + the model's
// bone effect name of the data pack and stepped in three passes each frame by the model's bone effect
// manager. Descriptions are 40 bytes: the controller type (a big-endian word, host order once the table is
// open), then a 36-byte parameter field: the parameter table's name and, in its last byte, the record the
// controller reads. The set owns its controllers.
//
// Bodies (types 1, 2, 3, 4, 6 and 8) and bone chains (100 and 101) are made by the body dynamics
// (BodyDynamics below); the coat flaps (1000) and the break-apart pieces (1100) by the set itself. Any
// other type makes nothing. Game thread
// only.
#include <cstdint>

#include "game2/model/DynObject.h"
#include "game2/system/data/GameDataRef.h"
#include "game2/system/util/GameVector.h"

class BoneChain;
class DynBodyFields;
struct DynHitRecord;

class GdPack;
class ModelBase;

// What makes the body and chain controllers of their kinds.
class BodyDynamics {
public:
    // A new controller of kind in its default state; null for kinds it does not make or when memory runs
    // out. Owned by the caller, freed through its destructor.
    virtual DynObject* MakeController(int32_t kind) = 0;

protected:
    ~BodyDynamics() = default;
};
// The installed body dynamics, or null: then no body or chain is made.
BodyDynamics* GetBodyDynamics();
void SetBodyDynamics(BodyDynamics* dynamics);

// The step values every controller reads, set by each manager before its own passes.
struct DynamicsStep {
    float dynamicsStep;
    float stepFactor;   // min(30 x step, 1)
    float stepFactor30; // min(900 x step, 30)
};
extern DynamicsStep DynamicsSteps;
// The wind the chains read; a model of type code 33 sets it while it updates.
extern Vec4 DynamicsWind;
// Sets the three values from dt.
void SetDynamicsStep(float dt);

class BoneControllerSet {
public:
    static constexpr int32_t kDescBytes = 40;

    BoneControllerSet() = default;
    ~BoneControllerSet() { Release(); }
    BoneControllerSet(const BoneControllerSet&) = delete;
    BoneControllerSet& operator=(const BoneControllerSet&) = delete;

    // Opens the description table of pack and makes, sets up and appends a controller per known type, in
    // table order. A missing pack, name or table leaves the set empty.
    void Build(ModelBase& model, GdPack* pack, const char* tableName);
    // The first controller of kind, in set order, or null.
    DynObject* FindByKind(int32_t kind) const;
    // The first kind-100 chain whose name equals name exactly; kind-101 chains are not searched.
    DynObject* FindChainByName(const char* name) const;
    // PreStep of every controller, then Step of every one, then PostStep.
    void Step(ModelBase& model);
    // Destroys every controller and gives the table back.
    void Release();

    // --- set-wide tuning: by kind (the first match) or over every controller; with nothing to act on they
    // do nothing and answer null, false or 0 ---
    // The reaction point with id of the kind-8 body.
    void SetReactionPointFlags(uint8_t value, int32_t id);
    void SetReactionPointEnabled(uint8_t value, int32_t id);
    void SetReactionPointScale(float value, int32_t id);
    // Kind-2 body: every node record's velocities zeroed and previous values set to the current ones.
    void ResetKind2Motion();
    // Kind-2 body: the node it follows, its node count for the "last node" value; 0 without the body.
    int32_t GetKind2FrameNode();
    // Kind-2 body: its first node record's stiffness; -1 without the body (or records).
    float GetKind2Stiffness();
    DynBodyFields* FindKind2();
    void SetKind2Follow(uint8_t value);
    void SetKind2Stiffness(float value);
    void SetKind2FrameNode(int32_t value);
    void SetKind1Mode(int32_t value);
    // The first kind-1 body whose id is id.
    void SetKind1Enabled(int32_t value, int32_t id);
    void SetKind1Enabled01(int32_t value);
    void SetKind1Enabled23(int32_t value);
    bool IsKind1Enabled(int32_t id);
    // Every kind-2 body's enabled flag = a, every kind-3 body's = b.
    void SetKind2And3Enabled(int32_t a, int32_t b);
    bool IsKind2Or3Enabled();
    // Every kind-2 and kind-3 body: drive direction = vector, drive weight 1.
    void SetKind2And3Drive(const Vec4& vector);
    bool IsKind6Enabled();
    void SetKind6Enabled(int32_t value);
    void SetKind6Drive(const Vec4& vector);
    // The value of the record named name (20-byte records: a 16-byte name, then a 32-bit value) in the
    // lookup table; 0 without a table or a match.
    int32_t LookupValue(const char* name);
    GameDataRef& LookupTable() { return lookupRef; }
    // The kind-8 body takes record: 1 when taken (or kept behind a stronger pending one), the point's
    // enable byte when it is not 1, 0 without the body, a positive strength or the point.
    int32_t OfferHit(const DynHitRecord& record);

    // --- chains ---
    struct LinkPush {
        float scale;
        Vec4 position;
        Vec4 impulse;
    };
    // In every switched-on chain that accepts nodeName: impulse x scale onto the external velocity of the
    // link whose end node is nearest to position (the first of equals).
    void PushNearestLink(const LinkPush& push, const char* nodeName);
    // vector, normalised unless its squared length is exactly 1, as the direction of the group's chains.
    void SetChainsDirection(int32_t group, const Vec4& vector);
    // Strength = value and effective strength = value x weight, on every chain or the group's.
    void SetChainsStrength(float value);
    void SetChainsStrengthOfGroup(float value, int32_t group);
    BoneChain* FindChainOfGroup(int32_t group);
    bool AnyChainActive();
    bool AnyChain();
    void ResetChains();
    // Switching on restores a chain that was off to full weight and its strength, and marks it started.
    void EnableChains();
    void EnableChainsOfGroup(int32_t group);
    void DisableChains();
    void DisableChainsOfGroup(int32_t group);
    // vector x scale onto the first link of every switched-on chain that accepts any node name.
    void AddWindToChains(float scale, const Vec4& vector);
    // vector x scale onto the first link of every switched-on chain, whatever names it accepts.
    void AddForceToChains(float scale, const Vec4& vector);

    int32_t Count() const { return count; }
    int32_t Capacity() const { return capacity; }
    DynObject* At(int32_t i) const { return i >= 0 && i < count ? items[i] : nullptr; }
    const GameDataRef& Descriptions() const { return descRef; }

private:
    // The controller of a description with its parameter reference filled; null for an unknown type.
    DynObject* Create(int32_t type, const char* paramField, GdPack* pack, GameDataRef& param);

    // The first body of kind, or null.
    DynBodyFields* FindBody(int32_t kind) const;
    static void EnableChain(BoneChain& chain);

    GameDataRef descRef;
    GameDataRef lookupRef;
    int32_t capacity = 0;
    int32_t count = 0;
    DynObject** items = nullptr;
};
