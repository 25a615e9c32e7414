/*
 * Lets character code create and use effects without drawing any, and leaves the test a trace of
 * calls and fields to read. A creation call goes through one of two private helpers: Made hands
 * out the single shared effect under the interface asked for, or null while makes is off, and Kept
 * hands out the task the test chose. Later calls on a handed out effect land in that same shared
 * object and the same trace, so creation and use appear in one order. Plasma is the exception,
 * with an object of its own for each call.
 */
#pragma once
// The effect maker and the effects it makes, as the character code calls them: every call is written to a
// trace as text ("dizzy-star", "laser-on 1", ...). Kept effects come from one FakeEffect the test can
// read; the maker makes them only while `makes` is set, and returns `task` for the effects kept as tasks.
// Installs itself as every effect maker it stands for while it lives.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "game2/actor/Actor.h"
#include "game2/actor/ActorParts.h"
#include "game2/effect/BodyEffectMaker.h"
#include "game2/effect/CharacterEffectMaker.h"
#include "game2/effect/CutEffectMaker.h"
#include "game2/effect/EffectServices.h"
#include "support/CallTrace.h"
#include "support/game2/FakePlasma.h"

// One object plays every kind of effect, so its fields are shared between kinds: a breath, a clash
// glow and a shot all use position, and a trail, an aura and slash smoke all write tip. Creating
// another effect resets none of them, except the vertices of a batch. A test that uses two kinds
// at once should read a field before the second kind writes it.
class FakeEffect final : public DizzyStarEffect,
                         public SwordLaserEffect,
                         public SwordTrailEffect,
                         public HeatEffect,
                         public ChargeEffect,
                         public BoltEffect,
                         public AfterImageEffect,
                         public DriftMarkEffect,
                         public SmokeSource,
                         public FlameEffect,
                         public BladeWaveEffect,
                         public BladeAuraEffect,
                         public BreathEffect,
                         public FollowingEffect,
                         public ShotEffect,
                         public ScreenTintEffect,
                         public DistortionBatch,
                         public ClashGlowEffect,
                         public SlashSmokeEffect,
                         public ConcentrationLinesEffect {
public:
    // Keeps a reference, so the trace must outlive the effect.
    explicit FakeEffect(CallTrace& calls) : trace(calls) {}

    // Moves without a trace line, as callers may do it at every step; the two-point MoveTo further
    // down stores nothing.
    void MoveTo(const Vec3& to) override { position = to; }
    bool SetPosition(const Vec3& at) override
    {
        position = at;
        return true;
    }
    void SetSparkRate(float rate) override { sparkRate = rate; }
    void Close() override { trace.Add("glow-close"); }
    // Flags pile up and are not cleared here, so displayFlags shows every flag set since the test
    // last reset it.
    void SetDisplayFlags(uint32_t flags) override { displayFlags |= flags; }
    void Stop() override { trace.Add("stars-stop"); }
    // Tip and base must be real strings. The laser name may be null and is then left out, so the
    // line has two names instead of three.
    bool Attach(Model*, const char* tip, const char* base, const char* laser) override
    {
        trace.Add(std::string("laser-attach ") + tip + " " + base + (laser != nullptr ? std::string(" ") + laser : ""));
        return true;
    }
    void Kill() override { trace.Add("effect-kill"); }
    void SetFade(float value) override { fade = value; }
    void SetColour(uint32_t value) override { colour = value; }
    uint32_t Colour() const override { return colour; }
    void SetLengthScale(float value) override { lengthScale = value; }
    void SetPulse(bool value) override { pulse = value; }
    void SetWidths(float first, float second) override
    {
        widths[0] = first;
        widths[1] = second;
    }
    void Start() override { trace.Add("trail-start"); }
    bool FadeOut(int32_t frames) override
    {
        trace.Add("trail-fade " + std::to_string(frames));
        return true;
    }
    // Only the tip of the newest pair is kept; the base point is dropped.
    bool AddPoints(const Vec3& tipPoint, const Vec3&) override
    {
        tip = tipPoint;
        return true;
    }
    // Keeps the alpha in a field of its own and stores the colour as given, so the two are checked
    // apart.
    void SetColourAlpha(uint32_t value, uint8_t alphaValue) override
    {
        colour = value;
        alpha = alphaValue;
    }
    // Packs red into the top byte and leaves the lowest byte zero: 0x12, 0x34, 0x56 becomes
    // 0x12345600. It writes the same field as the packed SetColour, so Colour answers whichever
    // form was used last.
    void SetColour(uint8_t red, uint8_t green, uint8_t blue) override
    {
        colour = uint32_t(red) << 24 | uint32_t(green) << 16 | uint32_t(blue) << 8;
    }
    void SetCounterLook(bool on) override { trace.Add(std::string("counter-look ") + (on ? "1" : "0")); }
    void Refresh() override { trace.Add("charge-refresh"); }
    bool AddBolt(const Vec3&, const Vec3&, const uint8_t[3], float, int32_t fadeFrames, float) override
    {
        trace.Add("bolt " + std::to_string(fadeFrames));
        return true;
    }
    void AddMark(const Vec3&, float, float) override { trace.Add("drift-mark"); }
    // Writes the first and last colour bytes, then speed and size: {200, 10, 10, 128} at speed 1.5
    // and size 2 gives "puff 200 128 1.5 2". The points and the middle bytes are not recorded.
    bool Emit(const Vec3&, const Vec3&, const Vec3&, const uint8_t colour[4], float speed, float size) override
    {
        char text[48];
        std::snprintf(text, sizeof text, "puff %u %u %g %g", unsigned(colour[0]), unsigned(colour[3]), double(speed),
                      double(size));
        trace.Add(text);
        return true;
    }
    bool Emit() override
    {
        trace.Add("flame");
        return true;
    }
    void SetShape(float, float, float) override {}
    void MoveTo(const Vec3&, const Vec3&) override {}
    Vec3 Position() const override { return position; }
    float Yaw() const override { return yaw; }
    bool Ended() const override { return ended; }
    void Release() override { trace.Add("wave-release"); }
    void SetTexture(GcTexture* texture) override { trace.Add(std::string("trail-texture ") + (texture ? "1" : "0")); }
    // Sets first and clears second, so a bit named in both ends up clear. From 0x1, setting 0x6
    // and clearing 0x2 goes through 0x7 to 0x5.
    void SetFlags(uint16_t set, uint16_t clear) override { trailFlags = uint16_t((trailFlags | set) & ~clear); }
    void StartAura() override { trace.Add("aura-start"); }
    void StopAura() override { trace.Add("aura-stop"); }
    void SetAuraShown(bool shown) override { trace.Add(std::string("aura-shown ") + (shown ? "1" : "0")); }
    void SetAuraActive(bool active) override { trace.Add(std::string("aura-active ") + (active ? "1" : "0")); }
    void SetChargedLook(bool on) override { trace.Add(std::string("aura-charged ") + (on ? "1" : "0")); }
    // The point goes to tip and not to position, so Centre and Position do not follow it.
    void Rekindle(const Vec3& at) override
    {
        tip = at;
        trace.Add("aura-rekindle");
    }
    Vec3 Centre() const override { return position; }
    float Radius() const override { return radius; }
    void Disperse() override { trace.Add("breath-disperse"); }
    // A separate overload from the Start of a trail; it places the effect, which SphereCentre then
    // answers.
    void Start(const Vec3& point, float, float) override
    {
        position = point;
        trace.Add("shot");
    }
    bool Spent() const override { return spent; }
    // Sticks until the test clears spent. As the effect is shared, a shot created afterwards is
    // already spent unless the test resets the field first.
    void MarkSpent() override
    {
        spent = true;
        trace.Add("shot-spent");
    }
    Vec3 SphereCentre() const override { return position; }
    Task* ShotTask() override { return shotTask; }
    void End() override { trace.Add("tint-end"); }
    // The index is checked: at throws std::out_of_range for a vertex beyond the count the batch
    // was created with, and a negative index turns into a huge one and throws as well. Writing a
    // vertex before any batch was made fails the same way.
    void SetVertex(int32_t index, const Vec3& at, float u, float v) override
    {
        Vertex& vertex = vertices.at(size_t(index));
        vertex.position = at;
        vertex.u = u;
        vertex.v = v;
    }
    // Copies all four components, and touches neither position nor texture coordinates, so it can
    // come before or after SetVertex.
    void SetVertexColour(int32_t index, const float rgba[4]) override
    {
        for (int c = 0; c < 4; ++c)
            vertices.at(size_t(index)).colour[c] = rgba[c];
    }
    void StopDrawing() override { trace.Add("after-image-stop"); }
    // Takes the first point of blade as the tip when there is one; with null the former tip stays.
    bool EmitAlongSegment(float speed, float size, const Vec3* blade) override
    {
        char text[48];
        std::snprintf(text, sizeof text, "slash-smoke %g %g", double(speed), double(size));
        trace.Add(text);
        if (blade != nullptr)
            tip = blade[0];
        return true;
    }
    void SetOn(bool on) override { trace.Add(std::string("on ") + (on ? "1" : "0")); }
    // Stores the state as well as tracing it, because LinesOn must answer what was last switched.
    void SetLinesOn(bool on) override
    {
        linesOn = on;
        trace.Add(std::string("lines ") + (on ? "1" : "0"));
    }
    bool LinesOn() const override { return linesOn; }
    void StepPrimitives() override { trace.Add("batch-step"); }
    void DrawBatch() override { trace.Add("batch-draw"); }
    void ReleaseBatch() override { trace.Add("batch-release"); }

    // The distortion batch's primitives.
    struct Vertex {
        Vec3 position;
        float u, v;
        float colour[4];
    };
    // Sized by CreateDistortionBatch; empty until then.
    std::vector<Vertex> vertices;

    CallTrace& trace;
    Vec3 position = {0, 0, 0};
    float sparkRate = 0.0f;
    Vec3 tip = {0, 0, 0};
    float fade = 0.0f;
    uint32_t colour = 0;
    uint8_t alpha = 0;
    float lengthScale = 1.0f;
    float widths[2] = {0.0f, 0.0f};
    float radius = 0.0f; // the breath's sphere
    bool pulse = false;
    bool spent = false;
    Task* shotTask = nullptr; // what the projectile answers as its task
    float yaw = 0.0f;
    bool ended = false; // the blade wave's flight is over
    uint32_t displayFlags = 0;
    uint16_t trailFlags = 0; // a trail's look switches as its owner set them
    bool linesOn = false;    // the concentration lines, as last switched
};

// Collects the separate maker interfaces in one object, so calls made through different ones meet
// in the same trace. Sizes and counts that matter go into the text of the line, and details that
// do not fit there, such as records, colours and targets, are kept in fields beside it.
class FakeEffectMaker final : public EffectMaker, public BladeEffectMaker, public DropShadowDrawer,
                              public CutEffectMaker, public CharacterEffectMaker, public BodyEffectMaker,
                              public BattleItemDrops, public VehicleEffectMaker, public ScreenEffectMaker,
                              public PlasmaMaker {
public:
    // Takes over all ten maker slots at once, so only one of these should live at a time: a second
    // one replaces the first, and when it goes the slots are emptied, not given back. The trace
    // must outlive the maker, since both it and the effect refer to it.
    explicit FakeEffectMaker(CallTrace& calls) : trace(calls), effect(calls)
    {
        SetEffectMaker(this);
        SetBladeEffectMaker(this);
        SetDropShadowDrawer(this);
        SetCutEffectMaker(this);
        SetCharacterEffectMaker(this);
        SetBodyEffectMaker(this);
        SetBattleItemDrops(this);
        SetVehicleEffectMaker(this);
        SetScreenEffectMaker(this);
        SetPlasmaMaker(this);
    }
    // Clears every slot the constructor filled, so that no code keeps a pointer to a maker that is
    // gone. A slot added above needs its line here too.
    ~FakeEffectMaker()
    {
        SetEffectMaker(nullptr);
        SetPlasmaMaker(nullptr);
        SetScreenEffectMaker(nullptr);
        SetVehicleEffectMaker(nullptr);
        SetBladeEffectMaker(nullptr);
        SetDropShadowDrawer(nullptr);
        SetCutEffectMaker(nullptr);
        SetCharacterEffectMaker(nullptr);
        SetBodyEffectMaker(nullptr);
        SetBattleItemDrops(nullptr);
    }
    // A copy would not be installed itself, yet its destructor would empty the slots the installed
    // maker still uses.
    FakeEffectMaker(const FakeEffectMaker&) = delete;
    FakeEffectMaker& operator=(const FakeEffectMaker&) = delete;

    // Traces by itself and passes no text to Made, which would otherwise write a second line. Size
    // 2 and spread 0.5 give "dizzy-star 2 0.5".
    DizzyStarEffect* CreateDizzyStar(const Vec3&, float size, float spread) override
    {
        trace.Add("dizzy-star " + Number(size) + " " + Number(spread));
        return Made<DizzyStarEffect>();
    }
    float DizzyStarHeight(const Actor&) override { return starHeight; }
    SwordLaserEffect* CreateSwordLaser(const void*) override { return Made<SwordLaserEffect>("sword-laser"); }
    SwordTrailEffect* CreateSwordTrail(int32_t history) override
    {
        return Made<SwordTrailEffect>("sword-trail " + std::to_string(history));
    }
    HeatEffect* CreateHeatEffect(Model*) override { return Made<HeatEffect>("heat"); }
    BoltEffect* CreateBolts() override { return Made<BoltEffect>("bolts"); }
    AfterImageEffect* CreateAfterImage() override { return Made<AfterImageEffect>("after-image"); }
    // The capacity goes into the line but limits nothing: marks added later are traced however
    // many there are.
    DriftMarkEffect* CreateDriftMarks(int32_t capacity) override
    {
        return Made<DriftMarkEffect>("drift-marks " + std::to_string(capacity));
    }
    SmokeSource* CreateKeepSmoke(int32_t capacity) override
    {
        return Made<SmokeSource>("keep-smoke " + std::to_string(capacity));
    }
    FlameEffect* CreateFlame(const Vec3&, const Vec3&, uint32_t, float, float, int32_t) override
    {
        return Made<FlameEffect>("fix-fire");
    }
    BladeWaveEffect* CreateBladeWave(const Vec3&, float, float, int32_t) override
    {
        return Made<BladeWaveEffect>("vacuum-wave");
    }
    BladeAuraEffect* CreateBladeAura(Model*) override { return Made<BladeAuraEffect>("blade-aura"); }
    SlashSmokeEffect* CreateSlashSmoke() override { return Made<SlashSmokeEffect>("slash-smoke-setup"); }
    ConcentrationLinesEffect* CreateConcentrationLines() override
    {
        return Made<ConcentrationLinesEffect>("concentration-lines");
    }
    // Places the shared effect before handing it out, so Centre answers the breath's start point
    // at once. The position is written even while makes is off.
    BreathEffect* CreateBreath(const Vec3& at, const Vec3&) override
    {
        effect.position = at;
        return Made<BreathEffect>("breath");
    }
    ShotEffect* CreateWaveShot(RslTable*, uint8_t, int32_t) override { return Made<ShotEffect>("shot-setup"); }
    // A fresh FakePlasma each call, the last one kept in plasma; made whatever makes says, since it shares
    // nothing with the kept effects.
    PlasmaEffect* CreatePlasma(int32_t spheres) override
    {
        // Held by unique_ptr in a list, so earlier plasmas stay alive while later ones are made,
        // and pointers to them hold until the test empties the list or the maker is destroyed.
        trace.Add("plasma " + std::to_string(spheres));
        plasmas.push_back(std::make_unique<FakePlasma>(trace, spheres));
        plasma = plasmas.back().get();
        return plasma;
    }
    // Eight lower case hex digits with leading zeros, so 0x00ff0000 gives "screen-tint 00ff0000".
    ScreenTintEffect* CreateScreenTint(uint32_t argb) override
    {
        char text[24];
        std::snprintf(text, sizeof text, "screen-tint %08x", unsigned(argb));
        return Made<ScreenTintEffect>(text);
    }
    // Replaces all vertices with count fresh ones at the origin, each colour component 255, so
    // what an earlier batch wrote is lost. While makes is off nothing is handed out and the old
    // vertices are left alone. The count must not be negative.
    DistortionBatch* CreateDistortionBatch(int32_t count) override
    {
        if (makes)
            effect.vertices.assign(size_t(count), {{0, 0, 0}, 0, 0, {255, 255, 255, 255}});
        return Made<DistortionBatch>("distortion-batch " + std::to_string(count));
    }
    void DropBattleItem(int32_t item, const Vec3&) override { trace.Add("battle-item " + std::to_string(item)); }
    // Reads the item and the money from the character at the moment of the call and changes
    // neither, so set both fields before the defeat.
    void DropOnDefeat(Actor& character) override
    {
        trace.Add("defeat-drop " + std::to_string(character.dropItemId) + " " + std::to_string(character.moneyDrop));
    }
    Task* SpawnBloodAtNode(Model*, ModelNode*, float, float) override { return Kept("blood"); }
    Task* SpawnBlowDamage(const Vec3&, const Vec3&, int32_t kind) override
    {
        return Kept("blow-damage " + std::to_string(kind));
    }
    // Kind 1, colour 0xff0000ff, not plain and size 2.5 gives "cut-mark 1 ff0000ff 0 2.5". The
    // model and the triangle are kept for the last mark only.
    Task* SpawnCutMark(Model* model, Actor*, const Vec3 triangle[3], uint32_t colour, int32_t kind, bool plain,
                       float size) override
    {
        cutModel = model;
        // An array parameter is just a pointer, so the three points are copied here to stay
        // readable after the caller's array is gone.
        for (int32_t i = 0; i < 3; ++i)
            cutTriangle[i] = triangle[i];
        return Kept("cut-mark " + std::to_string(kind) + " " + Hex(colour) + " " + (plain ? "1" : "0") + " " +
                    Number(size));
    }
    Task* SpawnExplosion(const Vec3&, float, uint32_t, int32_t count) override
    {
        return Kept("explosion " + std::to_string(count));
    }
    // Keeps style and colour in the line and drops the place, so a test cannot tell from it where
    // the light was.
    Task* StartHitLight(const Vec3&, int32_t style, uint32_t colour) override
    {
        return Kept("hit-light " + std::to_string(style) + " " + Hex(colour));
    }
    Task* CreateDamageTint(Actor*, Model*, int32_t frames, uint32_t colour) override
    {
        return Kept("damage-tint " + std::to_string(frames) + " " + Hex(colour));
    }
    // Shares position with the other effects, so creating a glow moves whatever else the test
    // reads there.
    ClashGlowEffect* CreateClashGlow(const Vec3& at) override
    {
        effect.position = at;
        return Made<ClashGlowEffect>("clash-glow");
    }
    Task* SpawnHitSpark(const Vec3&) override { return Kept("hit-spark"); }
    Task* CreateMetalSpark() override { return Kept("metal-spark"); }
    Task* SpawnModelFire(Model*, const void*) override { return Kept("model-fire"); }
    Task* CreateNoGuard(Actor*) override { return Kept("no-guard"); }
    // The three sizes are written in the order given, so swapped arguments show up as a different
    // line.
    Task* SpawnPointSparkAt(const Vec3&, float sizeA, float sizeB, float sizeC) override
    {
        return Kept("point-spark-at " + Number(sizeA) + " " + Number(sizeB) + " " + Number(sizeC));
    }
    Task* SpawnPop(const Vec3&, uint32_t colour, float sizeA, float sizeB, float sizeC) override
    {
        return Kept("pop " + Hex(colour) + " " + Number(sizeA) + " " + Number(sizeB) + " " + Number(sizeC));
    }
    Task* SpawnPowerFlash(Model*) override { return Kept("power-flash"); }
    Task* SpawnShockWave(const Vec3&, const Vec3&, float, float, int32_t fadeFrames) override
    {
        return Kept("shock-wave " + std::to_string(fadeFrames));
    }
    // The parameters come untyped and are read as ActorDustParameters, so a caller must pass that
    // type or null. Null leaves -1 in emitDetail, and each call overwrites the value of the one
    // before.
    void EmitAtNodes(Task*, const Vec3*, int32_t count, const void* parameters) override
    {
        trace.Add("node-emit " + std::to_string(count));
        const auto* dust = static_cast<const ActorDustParameters*>(parameters);
        emitDetail = dust != nullptr ? dust->detail : -1;
    }
    Task* CreateSmoke(int32_t particles, int32_t mode) override
    {
        return Kept("smoke-task " + std::to_string(particles) + " " + std::to_string(mode));
    }
    // Adds to both lists together, so entry i of smokeColours belongs to entry i of smokeTargets.
    // The task is noted but not used, which lets a test pass any pointer, null included.
    void EmitSmoke(Task* smoke, const Vec3&, const Vec3&, const Vec3&, uint32_t colour) override
    {
        trace.Add("smoke");
        smokeColours.push_back(colour);
        smokeTargets.push_back(smoke);
    }
    bool HasLockMarker(const Actor* actor) override
    {
        return std::find(markers.begin(), markers.end(), actor) != markers.end();
    }
    // Adds an actor at most once, which LockMarkerAfter relies on: it looks for the first match,
    // so a repeated actor would make it circle without reaching the later ones.
    void CreateLockMarker(Actor* actor) override
    {
        if (!HasLockMarker(actor))
            markers.push_back(actor);
    }
    // Does nothing for an actor without a marker, and keeps the order of the rest.
    void RemoveLockMarker(Actor* actor) override
    {
        markers.erase(std::remove(markers.begin(), markers.end(), actor), markers.end());
    }
    // The marker after actor's in creation order, wrapping; the first when actor has none.
    Actor* LockMarkerAfter(const Actor* actor) override
    {
        if (markers.empty())
            return nullptr;
        auto at = std::find(markers.begin(), markers.end(), actor);
        // The order of the two tests matters: the iterator is advanced only when the actor was
        // found, as stepping past the end is undefined. With markers A, B and C, after A comes B
        // and after C comes A; a lone marker is followed by itself.
        if (at == markers.end() || ++at == markers.end())
            return markers.front();
        return *at;
    }
    void SetShadowDrawState(int32_t state) override { trace.Add("shadow-state " + std::to_string(state)); }
    // Copies the record, so later changes by the caller do not show, but keeps only a pointer to
    // the model, which must still live when a test looks into it.
    void DrawDropShadow(const FootShadowRecord& record, Model* model) override
    {
        trace.Add("drop-shadow");
        shadows.push_back({record, model});
    }
    void DrawProjectedShadow(const ProjectedShadowParams&, Model*, const Vec3&, const Vec3&) override
    {
        trace.Add("projected-shadow");
    }
    // Only the time and the steps are traced; the two leading values are dropped.
    void SetSpeedBlur(float, float, int32_t time, int32_t steps) override
    {
        trace.Add("blur " + std::to_string(time) + " " + std::to_string(steps));
    }
    void PulseFilmFilter(float scale, float seconds) override
    {
        trace.Add("film-pulse " + Number(scale) + " " + Number(seconds));
    }

    // Lower case and padded to eight digits, so 255 gives "000000ff"; expected lines must be
    // written the same way.
    static std::string Hex(uint32_t value)
    {
        char text[16];
        snprintf(text, sizeof text, "%08x", value);
        return text;
    }
    // Short form with up to six significant digits and no trailing zeros: 20 is "20" and 0.25 is
    // "0.25".
    static std::string Number(float value)
    {
        char text[32];
        snprintf(text, sizeof text, "%g", value);
        return text;
    }

    CallTrace& trace;
    // Handed out by every Made call, so it must not be deleted by its users; it lives as long as
    // the maker.
    FakeEffect effect;
    bool makes = true;     // kept effects are made
    FakePlasma* plasma = nullptr;
    std::vector<std::unique_ptr<FakePlasma>> plasmas;
    // Null unless the test sets it, so code that keeps the result sees no task by default. It is
    // not owned here, and one pointer answers for all kinds.
    Task* task = nullptr;  // what the task-kept effects answer
    int32_t emitDetail = -1;            // the detail level of the last EmitAtNodes
    std::vector<uint32_t> smokeColours; // of every EmitSmoke, in order
    std::vector<Task*> smokeTargets;    // the task of every EmitSmoke, in order
    // Pairs each record with the model it was drawn for.
    struct Shadow {
        FootShadowRecord record;
        Model* model;
    };
    std::vector<Shadow> shadows; // of every DrawDropShadow, in order
    float starHeight = 20.0f;
    std::vector<Actor*> markers; // in creation order
    Model* cutModel = nullptr;   // of the last cut mark
    Vec3 cutTriangle[3] = {};

private:
    // The interface must be a base of FakeEffect. The cast moves the pointer to that base's part
    // of the object, so pointers for two interfaces may differ in address though they mean the
    // same effect.
    template <typename Interface>
    Interface* Made(const std::string& call = "")
    {
        // Written before makes is looked at, so an attempt that yields null is still in the trace.
        if (!call.empty())
            trace.Add(call);
        return makes ? static_cast<Interface*>(&effect) : nullptr;
    }
    // Does not look at makes: to have these creations fail, leave task null.
    Task* Kept(const std::string& call)
    {
        trace.Add(call);
        return task;
    }
};
