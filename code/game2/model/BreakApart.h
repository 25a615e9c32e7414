#pragma once
// The break-apart controller (bone controller kind 1100): a breakable prop's fragments, one per child of
// its level root node, thrown apart as rigid boxes once the prop breaks. Each box is launched with a random
// spread, falls, spins, bounces off the planes the model's parameters place around it, may settle flat on
// a thin side, plays an impact sound, and at the end the model shrinks away. The physical constants come
// from the break-part table ("breakPartData_quietElm"), chosen by the fragment's name.
//
// States run 0 idle, 1 started (StartBreak), 2 flying (from the next step), 3 finished; nothing returns a
// controller to 0. Game thread only, inside the owning model's update.
#include <cstdint>
#include <vector>

#include "game2/model/DynObject.h"
#include "game2/model/Matrix44.h"

class DebugLines;
struct ModelNode;

// One 72-byte record of the break-part table, converted to host order.
struct BreakPartRecord {
    char name[8];        // the name prefix, up to and including its first digit
    float yawSpread;     // full width, radians
    float pitchSpread;
    float density;       // mass = density x effective volume
    float maxVolume;
    float minVolume;
    float launchSpeed;
    float spinSpeed;
    float gravity;       // added to the vertical velocity per second
    float drag;          // per second
    float spinDrag;
    float restitution;   // of the normal velocity at a bounce
    float friction;      // of the tangential velocity at a bounce
    float spinLoss;
    float settleRate;    // per second while touching a plane
    float lifetime;      // seconds before the fade
    float fadeTime;
};
static_assert(sizeof(BreakPartRecord) == 72);

struct BreakPiece {
    bool hasData = false; // a fragment without a record is never launched, stepped or drawn
    BreakPartRecord data{};
    bool big = false;
    ModelNode* node = nullptr;
    Vec4 halfSize{};
    Matrix44 nodeFromBox = kMatrix44Identity;
    bool settleAxes[3] = {};
    Matrix44 box = kMatrix44Identity; // rows 0 to 2: half axes in the world; row 3: the centre
    Vec4 velocity{};
    float angularSpeed = 0.0f;
    Vec4 spinAxis{};
    float settleAmount = 0.0f;
    Vec4 contactPlane{};
    int32_t impactSound = -1;
    int32_t impactsLeft = 0;
    float impactDistance = 0.0f;
    Vec4 lastImpactPosition{};
    int32_t settleSound = -1;
};

// The floor the game step keeps (normal and distance); a break uses it when the model's parameter 6
// asks for the current ground.
extern Vec4 GroundPlane;

class BreakApartController final : public DynObject {
public:
    static constexpr int32_t kKind = 1100;

    int32_t GetKind() override { return kKind; }
    // A piece per child of the level root node, matched to its record; the plane list sized. The
    // reference is not used: the pieces read the global break-part table.
    void Setup(ModelBase& model, const GameDataRef&) override;
    void Step(ModelBase& model) override;
    // Each piece with data: its frame (the box with unit axes) as arrows of length 5 along its axes in
    // red, green and blue, and its box in cyan; the program's debug lines.
    void DrawDebug(ModelBase& model) override;
    void DrawDebug(DebugLines& lines) const;

    // Arms the break; nothing when no piece has data with a lifetime of 0 or more.
    void StartBreak(float speedScale, const Vec4& defaultDirection, bool fromPoint, const Vec4& launchPoint);
    // Every piece plays soundId once at its first impact at least distance along the plane normal away.
    void SetImpactSounds(float distance, int32_t soundId);
    // The pieces of concrete ("CONC1") play the concrete impact.
    void SetConcreteSounds(float distance);
    // The first piece whose node's name equals name, or null.
    BreakPiece* FindPiece(const char* name, ModelBase& model);

    int32_t State() const { return state; }
    const std::vector<BreakPiece>& Pieces() const { return pieces; }
    std::vector<BreakPiece>& Pieces() { return pieces; }
    const std::vector<Vec4>& Planes() const { return planes; }
    float FadeStart() const { return fadeStart; }
    float FadeEnd() const { return fadeEnd; }

    bool useStoredFloor = false;
    Vec4 storedFloor{0.0f, 1.0f, 0.0f, 0.0f};

private:
    void InitPiece(BreakPiece& piece, ModelBase& model, ModelNode* node);
    void BuildPlanes(ModelBase& model);
    void LaunchPiece(BreakPiece& piece, ModelBase& model, const Vec4& direction);
    void StepPiece(BreakPiece& piece, ModelBase& model, const Matrix44& inverseRoot, float dt);
    bool CollidePlane(BreakPiece& piece, const Vec4& plane);
    void SettlePiece(BreakPiece& piece, float dt, const Vec4& plane);

    std::vector<BreakPiece> pieces;
    std::vector<Vec4> planes; // (n, w): a point p is on the free side when n.p + w > 0
    int32_t state = 0;
    float elapsed = 0.0f;
    float fadeStart = 0.0f;
    float fadeEnd = 0.0f;
    float speedScale = 0.0f;
    Vec4 defaultDirection{0.0f, 0.0f, 1.0f, 0.0f};
    bool fromPoint = false;
    Vec4 launchPoint{};
};
