#pragma once
// The hit sway manager (kind 8): owns one sway body per record of its sway table and a pool of ten hit
// records. The model's bone effect manager builds a hit when the model is struck and offers it (the
// controller set's OfferHit, which keeps the strongest offer of a frame as this object's pending hit);
// the next step turns it into sway angles for the body it addresses and keeps it in the pool for its time,
// and every frame each body is driven toward the summed sway of the live records that address it.
//
// Through the body values the model's code reads, the manager answers with one reaction point per body
// (id, first node, region half size as radius, and the body's switches), in body order. It never builds
// or steps a chain of its own.
#include <cstdint>

#include "game2/dynamics/DynChain.h"
#include "game2/dynamics/DynObjectList.h"
#include "game2/dynamics/DynSwayBody.h"
#include "game2/system/data/GameDataRef.h"

struct DynHitRecord;

// One hit record of the pool. A free record has time left 0 and the defaults below.
struct alignas(16) DynNodeState {
    int32_t target = 0;               // the id of the sway body it addresses
    Vec4 hitPoint = kVec4Origin;      // model space
    Vec4 direction = kVec4UnitY;
    float distance = 0.0f;
    Vec4 origin = kVec4Origin;        // origin - hitCopy is the blow's direction
    Vec4 hitCopy = kVec4Origin;
    float strength = 0.0f;            // above 0 for a live record
    float timeLeft = 0.0f;            // seconds
    Vec4 sway = kVec4Zero;            // x, y and z angles for the body, w 0

    // The record a hit offer of the model's code stands for.
    static DynNodeState FromHit(const DynHitRecord& hit);
};

class alignas(16) DynSwayManager final : public DynChain {
public:
    static constexpr int32_t kKind = 8;
    static constexpr int32_t kPoolSize = 10;

    DynSwayManager() = default;
    ~DynSwayManager() override;

    int32_t GetKind() override { return kKind; }
    // One body per record of the whole table the reference names (none without a table).
    void Setup(ModelBase& model, const GameDataRef& param) override;
    // The pending hit into the pool, every body stepped, the pool's times run down.
    void Step(ModelBase& model) override;
    // Every body's measured chain refreshed.
    void PostStep(ModelBase& model) override;
    // Every live record's hit point as a magenta sphere, then every body's frames.
    void DrawDebug(ModelBase& model) override;

    // The first body, in table order, whose id is id; null when none is.
    DynSwayBody* FindBody(int32_t id) const;
    // The response of body to record R: its sway angles written into R, the body's retrigger set. A blow
    // without direction resets R to a free record instead; false then.
    bool Respond(DynSwayBody& body, DynNodeState& R) const;
    // Puts R into the first free pool record, else over the one with the least time left (the first of
    // equals).
    void Insert(const DynNodeState& R);

    int32_t BodyCount() const { return bodies.Count(); }
    DynSwayBody* Body(int32_t i) const { return static_cast<DynSwayBody*>(bodies.At(i)); }
    const DynNodeState& Pool(int32_t i) const { return pool[i]; }
    int32_t LiveCount() const;

private:
    GameDataRef swayTable;
    DynObjectList bodies; // owns the bodies; reactionPoints (the body values) holds their points
    DynNodeState pool[kPoolSize];
};
