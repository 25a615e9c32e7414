#pragma once
// A model's bone controllers, built once from the description table "boneEffectManagerData_" + the model's
// bone effect name of the data pack and stepped in three passes each frame by the model's bone effect
// manager. Descriptions are 40 bytes: the controller type (a big-endian word, host order once the table is
// open), then a 36-byte parameter field: the parameter table's name and, in its last byte, the record the
// controller reads. The set owns its controllers.
//
// Bodies (types 1, 2, 3, 4, 6 and 8) and bone chains (100 and 101) are made by the body dynamics
// (BodyDynamics below); the coat flaps (1000) by the set itself. Any other type makes nothing. Game thread
// only.
#include <cstdint>

#include "game2/model/DynObject.h"
#include "game2/system/data/GameDataRef.h"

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

    int32_t Count() const { return count; }
    int32_t Capacity() const { return capacity; }
    DynObject* At(int32_t i) const { return i >= 0 && i < count ? items[i] : nullptr; }
    const GameDataRef& Descriptions() const { return descRef; }

private:
    // The controller of a description with its parameter reference filled; null for an unknown type.
    DynObject* Create(int32_t type, const char* paramField, GdPack* pack, GameDataRef& param);

    GameDataRef descRef;
    int32_t capacity = 0;
    int32_t count = 0;
    DynObject** items = nullptr;
};
