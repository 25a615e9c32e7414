/*
 * Animates a beam blade's charge from a fixed pool of quads and a separate crackle task. Start
 * sets the charging state, in which Update lets Charge add bolts and at most one new mote per run;
 * the motes already out are then moved, grown and retired whatever the state. Charge also reports
 * how far the blade tip moved, so that motes and their targets travel with the blade. Draw needs
 * the ready, on and drawable flags together.
 */
#include "game2/effect/Accumulate.h"

#include "engine/core/MathWrappers.h"
#include "game2/actor/Actor.h"
#include "game2/effect/EffectClasses.h"
#include "game2/effect/EffectTask.h"
#include "game2/effect/MetalElect.h"
#include "game2/model/Model.h"
#include "game2/player/Player.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/util/GameRandom.h"
#include "libsrc2/ravav/geom/VecOps.h"
#include "libsrc2/ravav/render/GcDrawState.h"
#include "libsrc2/ravav/render/GcProjection.h"

namespace {

constexpr uint8_t kIdle = 2;
constexpr uint8_t kCharging = 3;
constexpr float kMoteHalfSize = 0.75f;
// Keeps the count of tenths along the blade a small positive number whatever the model's scale.
constexpr float kMaxTenths = 1.0e6f;

Vec3 UnitOrZero(const Vec3& v)
{
    const float length = SqrtF(geom::LengthSq(v));
    return length > 0.0f ? geom::Scale(v, 1.0f / length) : Vec3{0, 0, 0};
}

// Three draws of up to 20 units each way; (20, 0, 0) when all three are 0.
Vec3 RandomOffset()
{
    Vec3 o;
    o.x = float(GameRandom::Range(-100, 100)) * 0.2f;
    o.y = float(GameRandom::Range(-100, 100)) * 0.2f;
    o.z = float(GameRandom::Range(-100, 100)) * 0.2f;
    // A mote placed exactly on its target would have no direction to fly in, so a zero offset is
    // replaced.
    if (o.x == 0.0f && o.y == 0.0f && o.z == 0.0f)
        o.x = 20.0f;
    return o;
}

Vec3 NodePosition(Model& model, const char* name, bool* found)
{
    ModelNode* node = model.FindNodeByName(name);
    // found is only ever cleared here, so one flag can collect the result of several lookups.
    if (node == nullptr) {
        *found = false;
        return {0, 0, 0};
    }
    // The translation is the fourth column of the 3 x 4 matrix.
    const Mtx34& m = model.GetNodeMatrix(node, true);
    return {m.m[0][3], m.m[1][3], m.m[2][3]};
}

} // namespace

Accumulate::Accumulate(Model* weapon) : Task(kClassIndex), model(weapon)
{
    batch.Setup(EffectPrimBatch::kQuads, EffectClassTexture(kClassIndex, 0), true, false);
    // The whole pool joins the batch once, switched off. Charge and Update later reuse the quads
    // by setting and clearing kEnabled.
    for (EffectQuad& mote : motes) {
        mote.flags = (mote.flags | EffectPrim::kBillboard) & ~EffectPrim::kEnabled;
        batch.Add(&mote);
    }
    crackles = MetalElect::Create();
    // The crackle task can end on its own, so the raw pointer is used only after cracklesRef
    // reports it alive.
    cracklesRef = {crackles, TaskHandle(crackles)};
}

Accumulate* Accumulate::Create(Model* model)
{
    return new Accumulate(model);
}

void Accumulate::SetOn(bool on)
{
    // cracklesOn is left alone here. After SetCrackles(false), SetOn(true) sets the task's update
    // flag again, but Charge still adds no bolts.
    flags = on ? uint8_t(flags | kOn) : uint8_t(flags & ~kOn);
    if (cracklesRef.IsAlive())
        crackles->flags = on ? uint16_t(crackles->flags | MetalElect::kUpdateOn)
                             : uint16_t(crackles->flags & ~MetalElect::kUpdateOn);
}

void Accumulate::SetCrackles(bool on)
{
    cracklesOn = on ? 1 : 0;
    if (cracklesRef.IsAlive())
        crackles->flags = on ? uint16_t(crackles->flags | MetalElect::kUpdateOn)
                             : uint16_t(crackles->flags & ~MetalElect::kUpdateOn);
}

bool Accumulate::BladeEnds(Vec3* tip, Vec3* base) const
{
    if (model == nullptr)
        return false;
    bool found = true;
    *tip = NodePosition(*model, "LASERT", &found);
    *base = NodePosition(*model, "LASERB", &found);
    return found;
}

void Accumulate::Start()
{
    if ((flags & kReady) == 0)
        return;
    flags = uint8_t((flags & ~kStateMask) | kCharging);
    Vec3 tip, base;
    // Starting from the present tip keeps the first Charge from seeing a jump from an old
    // position.
    if (BladeEnds(&tip, &base))
        lastTip = tip;
}

void Accumulate::FadeOutAll()
{
    // Leaving the charging state stops new motes and the following of the blade; those already out
    // still fly on in Update.
    flags = uint8_t((flags & ~kStateMask) | kIdle);
    for (EffectQuad& mote : motes)
        if ((mote.flags & EffectPrim::kEnabled) != 0)
            mote.FadeTo(20, 0);
}

void Accumulate::Charge(const uint8_t crackleColour[3], const EffectColor& moteColour, Vec3* moved)
{
    Vec3 tip, base;
    // moved is left unwritten here, so the caller must set it to zero beforehand.
    if (!BladeEnds(&tip, &base))
        return;
    *moved = geom::Sub(tip, lastTip);
    lastTip = tip;
    const Vec3 blade = geom::Sub(tip, base);
    const Vec3 along = UnitOrZero(blade);
    float tenths = SqrtF(geom::LengthSq(blade)) * 10.0f;
    // The negated test also catches NaN, so the conversion to an integer below stays in range.
    if (!(tenths < kMaxTenths))
        tenths = kMaxTenths;
    // Points on the blade are picked in steps of 0.1. A length of 12.34 gives reach 124, and the
    // highest draw, 123, lies 12.3 from the base.
    const int32_t reach = int32_t(tenths) + 1;

    if (cracklesOn == 1 && cracklesRef.IsAlive()) {
        for (int k = 0; k < 2; ++k) {
            const float f = float(GameRandom::Below(reach)) * 0.1f;
            const Vec3 start = geom::AddScaled(base, along, f);
            const Vec3 end = geom::Add(start, RandomOffset());
            crackles->AddBolt(start, end, crackleColour, 0.6f, 6, 1.0f);
        }
    }
    if ((flags & kMotesOn) == 0)
        return;
    for (int32_t i = 0; i < kMotes; ++i) {
        EffectQuad& mote = motes[i];
        // The first free slot is taken and the loop then ends. With all slots in use, no mote is
        // added.
        if ((mote.flags & EffectPrim::kEnabled) != 0)
            continue;
        targets[i] = geom::AddScaled(base, along, float(GameRandom::Below(reach)) * 0.1f);
        mote.SetPosition(geom::Add(targets[i], RandomOffset()));
        // The speed is a quarter unit per frame whatever the distance, so a mote 20 units away
        // needs about 80 frames.
        velocities[i] = geom::Scale(UnitOrZero(geom::Sub(targets[i], mote.position)), 0.25f);
        mote.SetSquare(kMoteHalfSize);
        mote.color = moteColour;
        // The colour assignment above also sets alpha, so the faint start value must come after
        // it.
        mote.color.a = 10.0f;
        mote.flags |= EffectPrim::kEnabled;
        mote.FadeTo(12, 255);
        break;
    }
}

void Accumulate::Update()
{
    if (!EffectCanUpdate() || EffectKillIfRequested(*this))
        return;
    if ((flags & kReady) == 0 || (flags & kOn) == 0 || (flags & kFrozen) != 0)
        return;
    EffectColor moteColour = {80, 80, 255, 255};
    uint8_t crackleColour[3] = {80, 80, 255};
    ManagedPlayer* managed = Actor::Player();
    // A null or different player fails the cast and keeps the default blue.
    if (Player* player = dynamic_cast<Player*>(managed)) {
        // The colour sits in the top three bytes: 0x5050FF00 gives 80, 80, 255.
        const uint32_t c = player->GetBladeColor();
        crackleColour[0] = uint8_t(c >> 24);
        crackleColour[1] = uint8_t(c >> 16);
        crackleColour[2] = uint8_t(c >> 8);
        moteColour = {float(crackleColour[0]), float(crackleColour[1]), float(crackleColour[2]), 255};
    }
    step = managed != nullptr && managed->SpecialModeValue() <= 0 ? DaRidiziVude::gameTimeScale : 1.0f;
    total += step;
    const int32_t whole = int32_t(total);
    // The effect advances only when the running total reaches a new whole number. With a step of
    // 0.25 it runs on one frame in four, which slows it along with the game.
    if (whole == lastWhole)
        return;
    lastWhole = whole;

    Vec3 moved = {0, 0, 0};
    if ((flags & kStateMask) == kCharging)
        Charge(crackleColour, moteColour, &moved);
    const float delta = GameFrame.framesAsFloat;
    // The side grows by the root of 1.02, so the area grows by 2 percent per run.
    const float growth = SqrtF(1.02f);
    for (int32_t i = 0; i < kMotes; ++i) {
        EffectQuad& mote = motes[i];
        if ((mote.flags & EffectPrim::kEnabled) == 0)
            continue;
        mote.position = geom::AddScaled(mote.position, velocities[i], delta);
        // Mote and target shift by the same amount, so blade movement leaves the gap between them,
        // and the stored velocity, valid.
        mote.position = geom::Add(mote.position, moved);
        targets[i] = geom::Add(targets[i], moved);
        mote.SetSquare(mote.corners[2].x * growth);
        // The comparison is with a squared distance: the mote goes out within half a unit of its
        // target.
        if (geom::LengthSq(geom::Sub(targets[i], mote.position)) < 0.25f)
            mote.flags &= ~EffectPrim::kEnabled;
    }
    batch.Update();
}

void Accumulate::Draw()
{
    if ((flags & (kReady | kOn | kDrawable)) != (kReady | kOn | kDrawable))
        return;
    GcEnableFog(false);
    GcSetDrawState(0, 0, 1, 0, 1);
    // Three passes of the additive batch triple its brightness.
    for (int pass = 0; pass < 3; ++pass)
        batch.Draw();
    EffectDrawEnd();
}

void Accumulate::OnKill()
{
    batch.Reset();
    // The crackle task belongs to this effect and must end with it; clearing the reference keeps
    // later calls off the old pointer.
    if (cracklesRef.IsAlive()) {
        crackles->Kill();
        crackles = nullptr;
        cracklesRef.ClearTaskRef();
    }
}

void Accumulate::SetAuraShown(bool shown)
{
    // This only stops new motes. Those already out finish their flight.
    flags = shown ? uint8_t(flags | kMotesOn) : uint8_t(flags & ~kMotesOn);
}
