#pragma once
// The effects the character, camera and cut-scene code create and steer. EffectMaker makes them (each
// answers null when the effect cannot be made, and callers then go on without it, as after a failed set-up);
// the effects a caller keeps and steers afterwards answer through the small interfaces before it. Effects a
// caller only keeps to kill later are Tasks. GetEffectMaker answers the installed maker, or one that makes
// nothing while the effects code has installed none. Main thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/system/util/GameVector.h"

class Actor;
class GcTexture;
class Model;
class ModelNode;
class RslTable;
class Task;
struct FootShadowRecord;
struct ProjectedShadowParams;

// The stars over a stunned actor (CharacterEffectMaker makes them).
class DizzyStarEffect {
public:
    virtual void MoveTo(const Vec3& position) = 0;
    virtual void SetDisplayFlags(uint32_t flags) = 0;
    // Lets the stars fade out; the owner forgets them.
    virtual void Stop() = 0;

protected:
    ~DizzyStarEffect() = default;
};

// A beam blade between a tip and a base node of a weapon model.
class SwordLaserEffect {
public:
    // Ends the effect; its owner forgets it.
    virtual void Kill() = 0;
    // laserNode may be null: the blade is then bound to no "LASER" node.
    virtual bool Attach(Model* weapon, const char* tipNode, const char* baseNode, const char* laserNode) = 0;
    virtual void SetOn(bool on) = 0;
    virtual void SetFade(float fade) = 0;
    // Red in the top byte.
    virtual void SetColour(uint32_t colour) = 0;
    virtual uint32_t Colour() const = 0;
    virtual void SetLengthScale(float scale) = 0;
    virtual void SetPulse(bool pulse) = 0;
    // The two width values of its parameter block (the wide swing of a finishing blow); kept until written
    // again.
    virtual void SetWidths(float first, float second) = 0;

protected:
    ~SwordLaserEffect() = default;
};

// A sword trail over the blade's recent tip and base positions.
class SwordTrailEffect {
public:
    // Ends the effect; its owner forgets it.
    virtual void Kill() = 0;
    // History cleared, running.
    virtual void Start() = 0;
    // Only while running with at least three points; whether the fade started.
    virtual bool FadeOut(int32_t frames) = 0;
    // Whether the pair was taken.
    virtual bool AddPoints(const Vec3& tip, const Vec3& base) = 0;
    virtual void SetColourAlpha(uint32_t colour, uint8_t alpha) = 0;
    virtual void SetColour(uint8_t red, uint8_t green, uint8_t blue) = 0;
    virtual void SetOn(bool on) = 0;
    // Drawn textured with texture (kept by the caller while the trail uses it); null: the untextured look.
    virtual void SetTexture(GcTexture* texture) = 0;
    // The trail's own look switches, set and cleared directly by owners (the bits below).
    virtual void SetFlags(uint16_t set, uint16_t clear) = 0;
    // When full, the oldest point gives way to the new one (without it a full trail refuses points).
    static constexpr uint16_t kRollingHistory = 0x0080;
    // Alpha rising from the old end to the new.
    static constexpr uint16_t kAlphaGradient = 0x0200;
    // The old end fades away piece by piece.
    static constexpr uint16_t kTailErase = 0x0800;
    // Drawn as a heat haze over the last screen copy.
    static constexpr uint16_t kDistortion = 0x4000;

protected:
    ~SwordTrailEffect() = default;
};

// The heat shimmer bound to a weapon model.
class HeatEffect {
public:
    // Ends the effect; its owner forgets it.
    virtual void Kill() = 0;
    virtual void SetOn(bool on) = 0;

protected:
    ~HeatEffect() = default;
};

// One of the two charge effects of the player's blade.
class ChargeEffect {
public:
    // Also for its linked sub-effect.
    virtual void SetCounterLook(bool on) = 0;
    // While enabled: active, with the weapon node "LASERT" as its origin.
    virtual void Refresh() = 0;

protected:
    ~ChargeEffect() = default;
};

// Electric bolts, 60 slots.
class BoltEffect {
public:
    // Ends the effect; its owner forgets it.
    virtual void Kill() = 0;
    // One bolt from start to end in colour (red, green, blue; every bolt of the effect takes the last
    // colour given), of ribbon half-width width, fading over about fadeFrames steps, with density points per
    // unit of length. Nothing is added when every slot is in use.
    virtual bool AddBolt(const Vec3& start, const Vec3& end, const uint8_t colour[3], float width, int32_t fadeFrames,
                         float density) = 0;

protected:
    ~BoltEffect() = default;
};

// The after-images of the player's fast moves: made hidden; the owner shows them while they run.
class AfterImageEffect {
public:
    // Ends the effect; its owner forgets it.
    virtual void Kill() = 0;
    // Stops drawing and puts its fade back to the start.
    virtual void StopDrawing() = 0;

protected:
    ~AfterImageEffect() = default;
};

// Tyre marks along a skid, kept by their owner until it kills them.
class DriftMarkEffect {
public:
    // A point pair across the mark at point, width apart square to heading (radians about the vertical).
    virtual void AddMark(const Vec3& point, float heading, float width) = 0;
    virtual void Kill() = 0;

protected:
    ~DriftMarkEffect() = default;
};

// A kept smoke source that starts one puff a request, kept by its owner until it kills it.
class SmokeSource {
public:
    // colour: bytes red, green, blue, alpha; spread: degrees of scatter about x, y and z. False while the
    // source takes no puffs.
    virtual bool Emit(const Vec3& point, const Vec3& direction, const Vec3& spread, const uint8_t colour[4],
                      float speed, float size) = 0;
    virtual void Kill() = 0;

protected:
    ~SmokeSource() = default;
};

// A flame source; its size, rate and rise are set each frame by its owner, which keeps it until it kills it.
class FlameEffect {
public:
    // One flame particle; whether one was emitted.
    virtual bool Emit() = 0;
    // rate: the particles' speed; rise: their growth a frame.
    virtual void SetShape(float size, float rate, float rise) = 0;
    virtual void MoveTo(const Vec3& at, const Vec3& direction) = 0;
    virtual void Kill() = 0;

protected:
    ~FlameEffect() = default;
};

// The flying blade wave (CharacterEffectMaker makes it); the player tests its position against grunts each
// frame.
class BladeWaveEffect {
public:
    virtual Vec3 Position() const = 0;
    // The heading it flies along.
    virtual float Yaw() const = 0;
    // Its flight is over (its lifetime ran out); the owner then releases it.
    virtual bool Ended() const = 0;
    // Lets the wave go; its owner forgets it.
    virtual void Release() = 0;

protected:
    ~BladeWaveEffect() = default;
};

// The glow around the player's blade, made on a weapon model: started once, then shown or concealed, and
// made active (its charged look) by the combat.
class BladeAuraEffect {
public:
    // Ends the effect; its owner forgets it.
    virtual void Kill() = 0;
    virtual void StartAura() = 0;
    virtual void StopAura() = 0;
    virtual void SetAuraShown(bool shown) = 0;
    virtual void SetAuraActive(bool active) = 0;
    // The charged look of the aura and of its sub-effect.
    virtual void SetChargedLook(bool on) = 0;
    // An aura that follows its weapon is lit again from the blade's tip; any other keeps its place.
    virtual void Rekindle(const Vec3& tip) = 0;

protected:
    ~BladeAuraEffect() = default;
};

// The "Breath" shock wave of the shock-wave bonus: a sphere that grows around where it was let go. Kept by
// its owner until ended (BodyEffectMaker makes it).
class BreathEffect {
public:
    virtual Vec3 Centre() const = 0;
    // The sphere's radius at its present scale.
    virtual float Radius() const = 0;
    // Lets it disperse; its owner forgets it.
    virtual void Disperse() = 0;

protected:
    ~BreathEffect() = default;
};

// An effect the player moves along with something every frame.
class FollowingEffect {
public:
    virtual void MoveTo(const Vec3& position) = 0;

protected:
    ~FollowingEffect() = default;
};

// The second playable character's projectile (CharacterEffectMaker makes it): an effect task with a
// collision sphere.
class ShotEffect {
public:
    virtual void Start(const Vec3& point, float yaw, float scale) = 0;
    virtual bool Spent() const = 0;
    // It has hit something: it plays out without hitting again.
    virtual void MarkSpent() = 0;
    virtual Vec3 SphereCentre() const = 0;
    // The task that runs it: the projectile is gone once the task has died, and its owner may kill it.
    virtual Task* ShotTask() = 0;

protected:
    ~ShotEffect() = default;
};

// The smoke puffs that leave a beam blade's tip while it cuts, kept by their owner until it kills them.
class SlashSmokeEffect {
public:
    // Ends the effect; its owner forgets it.
    virtual void Kill() = 0;
    // One puff from blade (tip, tip of the previous frame, base) with speed and size factors; false when
    // every puff is in flight.
    virtual bool EmitAlongSegment(float speed, float size, const Vec3* blade) = 0;

protected:
    ~SlashSmokeEffect() = default;
};

// The concentration lines over the screen's edge, kept by their owner, which switches them on and off;
// lines in flight stand still while they are off.
class ConcentrationLinesEffect {
public:
    // Ends the effect; its owner forgets it.
    virtual void Kill() = 0;
    virtual void SetLinesOn(bool on) = 0;
    virtual bool LinesOn() const = 0;

protected:
    ~ConcentrationLinesEffect() = default;
};

// A full-screen tint over the scene in one colour.
class ScreenTintEffect {
public:
    // Ends the tint; its owner forgets it.
    virtual void End() = 0;

protected:
    ~ScreenTintEffect() = default;
};

// The effect primitives of a distortion surface: one single-vertex primitive per triangle corner, linked in
// corner order into one triangle batch textured with the screen filters' copy of the frame.
class DistortionBatch {
public:
    // Places primitive index (below the count it was made with) and sets its texture coordinates.
    virtual void SetVertex(int32_t index, const Vec3& position, float u, float v) = 0;
    // Red, green, blue and alpha, each 0 to 255.
    virtual void SetVertexColour(int32_t index, const float rgba[4]) = 0;
    // Each primitive's own step, while the batch is set up and running.
    virtual void StepPrimitives() = 0;
    virtual void DrawBatch() = 0;
    // Destroys the primitives and the batch; its owner forgets it.
    virtual void ReleaseBatch() = 0;

protected:
    ~DistortionBatch() = default;
};

class EffectMaker {
public:
    // --- kept effects ---
    virtual BoltEffect* CreateBolts() = 0;
    virtual AfterImageEffect* CreateAfterImage() = 0;
    // Concealed and stopped until started.
    virtual BladeAuraEffect* CreateBladeAura(Model* weapon) = 0;
    // vertexCount primitives, at the origin, white.
    virtual DistortionBatch* CreateDistortionBatch(int32_t vertexCount) = 0;
    virtual SlashSmokeEffect* CreateSlashSmoke() = 0;
    // Made switched off.
    virtual ConcentrationLinesEffect* CreateConcentrationLines() = 0;

    // --- effects that play out on their own ---
    // A blow's impact at a place, pointing along direction.
    virtual Task* SpawnBlowDamage(const Vec3& at, const Vec3& direction, int32_t kind) = 0;
    virtual Task* SpawnExplosion(const Vec3& at, float radius, uint32_t colour, int32_t count) = 0;
    virtual Task* SpawnHitSpark(const Vec3& at) = 0;
    // The sparks of a blade scraping metal, kept by its owner.
    virtual Task* CreateMetalSpark() = 0;
    // A point spark at a place, of the three sizes.
    virtual Task* SpawnPointSparkAt(const Vec3& at, float sizeA, float sizeB, float sizeC) = 0;
    // A hit flash of colour (alpha in the top byte) and three sizes.
    virtual Task* SpawnPop(const Vec3& at, uint32_t colour, float sizeA, float sizeB, float sizeC) = 0;
    // Particles at the given positions (the ankle dust of a knock-back).
    virtual void EmitAtNodes(Task* emitter, const Vec3* positions, int32_t count, const void* parameters) = 0;
    // A smoke task (registry class 18) of particles in mode, for EmitSmoke.
    virtual Task* CreateSmoke(int32_t particles, int32_t mode) = 0;
    // Puffs from a smoke task.
    virtual void EmitSmoke(Task* smoke, const Vec3& at, const Vec3& direction, const Vec3& ranges, uint32_t colour) = 0;

    // --- lock-on markers, one per actor ---
    virtual bool HasLockMarker(const Actor* actor) = 0;
    virtual void CreateLockMarker(Actor* actor) = 0;
    virtual void RemoveLockMarker(Actor* actor) = 0;
    // The actor of the marker after actor's, wrapping to the first; null without markers.
    virtual Actor* LockMarkerAfter(const Actor* actor) = 0;

protected:
    ~EffectMaker() = default;
};

EffectMaker& GetEffectMaker();
// Null puts back the maker that makes nothing.
void SetEffectMaker(EffectMaker* maker);

// The player's screen effects: the one speed blur it keeps and the tinted film noise of its bonus modes.
// GetScreenEffectMaker answers the installed maker, or one that makes and shows nothing.
class ScreenEffectMaker {
public:
    // Alpha in the top byte, then red, green and blue.
    virtual ScreenTintEffect* CreateScreenTint(uint32_t argb) = 0;
    // The blur's strength, size (pixels it is enlarged by on every side), the time left of the moment it
    // marks and the passes laid over a frame; strength and passes of 0 switch it off.
    virtual void SetSpeedBlur(float strength, float size, int32_t time, int32_t steps) = 0;
    // A pulse of the film filter: the image scale and tint lean toward their pulsed ends by scale and ease
    // back over seconds.
    virtual void PulseFilmFilter(float scale, float seconds) = 0;

protected:
    ~ScreenEffectMaker() = default;
};

ScreenEffectMaker& GetScreenEffectMaker();
// Null puts back the maker that makes nothing.
void SetScreenEffectMaker(ScreenEffectMaker* maker);

// The battle items that defeated characters drop where they fell. GetBattleItemDrops answers the installed
// drops, or ones that drop nothing.
class BattleItemDrops {
public:
    // A battle item of that kind lying at position.
    virtual void DropBattleItem(int32_t itemId, const Vec3& position) = 0;
    // What a defeated character leaves where it stands: a battle item of its drop kind (none for -1), and its
    // money as a money drop with the player's money raised by it (none for 0 or less).
    virtual void DropOnDefeat(Actor& character) = 0;

protected:
    ~BattleItemDrops() = default;
};

BattleItemDrops& GetBattleItemDrops();
// Null puts back the drops that drop nothing.
void SetBattleItemDrops(BattleItemDrops* drops);

// The blade effects characters make for their weapons: the beam between a weapon's tip and base nodes, the
// sword trail behind a blade, and the heat shimmer around a hot weapon. GetBladeEffectMaker answers the installed maker, or one that makes nothing.
class BladeEffectMaker {
public:
    // From a parameter block (the effect's own layout); null: the standard beam.
    virtual SwordLaserEffect* CreateSwordLaser(const void* parameters) = 0;
    virtual SwordTrailEffect* CreateSwordTrail(int32_t historyLength) = 0;
    // The heat shimmer over a weapon's "HEAT" mesh; null when the weapon has none.
    virtual HeatEffect* CreateHeatEffect(Model* weapon) = 0;

protected:
    ~BladeEffectMaker() = default;
};

BladeEffectMaker& GetBladeEffectMaker();
// Null puts back the maker that makes nothing.
void SetBladeEffectMaker(BladeEffectMaker* maker);

// The effects of vehicles: tyre marks, tyre smoke, exhaust flames and the vehicle's projected shadow.
// GetVehicleEffectMaker answers the installed maker, or one that makes and draws nothing.
class VehicleEffectMaker {
public:
    // At most capacity points.
    virtual DriftMarkEffect* CreateDriftMarks(int32_t capacity) = 0;
    virtual SmokeSource* CreateKeepSmoke(int32_t capacity) = 0;
    // colour: red in the top byte, also the particles' top alpha; frames: how slowly a particle fades out.
    virtual FlameEffect* CreateFlame(const Vec3& at, const Vec3& direction, uint32_t colour, float speed, float size,
                                     int32_t frames) = 0;
    // The two quads of params under model standing at position, lit from mainLight's direction.
    virtual void DrawProjectedShadow(const ProjectedShadowParams& params, Model* model, const Vec3& position,
                                     const Vec3& mainLight) = 0;

protected:
    ~VehicleEffectMaker() = default;
};

VehicleEffectMaker& GetVehicleEffectMaker();
// Null puts back the maker that makes nothing.
void SetVehicleEffectMaker(VehicleEffectMaker* maker);

// The drop shadows the characters draw under their feet, at once from their draw code. GetDropShadowDrawer
// answers the installed drawer, or one that draws nothing.
class DropShadowDrawer {
public:
    // The shadows' draw state: 1677 while the foot shadows draw, 0 afterwards.
    virtual void SetShadowDrawState(int32_t state) = 0;
    // The shadow of the record's node onto the record's plane, placed by model; nothing without a node.
    virtual void DrawDropShadow(const FootShadowRecord& record, Model* model) = 0;

protected:
    ~DropShadowDrawer() = default;
};

DropShadowDrawer& GetDropShadowDrawer();
// Null puts back the drawer that draws nothing.
void SetDropShadowDrawer(DropShadowDrawer* drawer);
