/*
 * Runs a fixed pool of plasma spheres from launch through flight and crackle to the final pop.
 * SetUp allocates the records, binds five textures and makes a separate bolt task; Launch claims
 * an inactive record, and Aim, or the owner writing through Sphere, changes its course. Update
 * advances the clock and steps each active sphere, which may end in Remove; Draw reads the same
 * records to count and write its quads. The active flag marks a record as taken, and ending a
 * sphere goes through Remove, which also gives up its collision sphere and hum. OnKill empties the
 * pool before freeing it.
 */
#include "game2/chrfx/Plasma.h"

#include <cmath>

#include "console/gx/GxPrimitive.h"
#include "console/mtx/Mtx34.h"
#include "game2/chrfx/EffectSphere.h"
#include "game2/chrfx/EffectTurns.h"
#include "game2/effect/EffectArchiveImage.h"
#include "game2/effect/EffectPrimBatch.h"
#include "game2/effect/EffectTask.h"
#include "game2/effect/MetalElect.h"
#include "game2/effect/Pop.h"
#include "game2/model/GameUtility.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/system/util/GameRandom.h"
#include "libsrc2/ravav/render/GcDraw.h"
#include "libsrc2/ravav/render/GcDrawState.h"
#include "libsrc2/ravav/render/GcProjection.h"
#include "libsrc2/ravav/render/GcRenderState.h"

namespace {

constexpr const char* kPlasmaImages[Plasma::kTextures] = {
    "Effect\\plasma_sphere03.BIN", "Effect\\plasma_sphere01.BIN", "Effect\\plasma_thunder01.BIN",
    "Effect\\plasma_thunder02.BIN", "Effect\\plasma_sphere02.BIN"};
constexpr int32_t kPlasmaGlowTexture = 0;
constexpr int32_t kPlasmaCoreTexture = 1;
constexpr int32_t kPlasmaThunderTexture = 2;
constexpr int32_t kPlasmaSpikeTexture = 3;
constexpr int32_t kPlasmaHaloTexture = 4;
constexpr float kPlasmaStartRadius = 10.0f;
constexpr int32_t kPlasmaStartBrightness = 30;
constexpr int32_t kPlasmaBrightnessStep = 15;
constexpr float kPlasmaPhaseStep = 0.025f;
constexpr float kPlasmaFullTurn = 6.2831855f;
constexpr int32_t kPlasmaSpikeFrames = 6;
constexpr float kPlasmaBoltLength = 15.0f;
constexpr uint8_t kPlasmaBoltColour[3] = {150, 75, 180};
constexpr float kPlasmaBoltWidth = 0.6f;
constexpr int32_t kPlasmaBoltFade = 6;
constexpr float kPlasmaBoltDensity = 1.0f;
constexpr float kPlasmaPopSize = 20.0f;
// Pop colours carry red in the low byte: the same 150, 75, 180.
constexpr uint32_t kPlasmaPopColour = 0xFFB44B96u;

float PlasmaRandomRadians()
{
    return float(GameRandom::Below(361)) * kRadiansPerDegree;
}

void PlayPlasmaSound(int32_t sound, const Vec3& at)
{
    if (GameSoundSlots* slots = GetGameSoundSlots())
        slots->Play3D(sound, 0, at.x, at.y, at.z);
}

// The camera-facing frame of this draw: offsets along the view's right and up axes in world space.
struct PlasmaAxes {
    Vec3 right;
    Vec3 up;

    Vec3 Offset(float x, float y, float scale) const
    {
        return {(right.x * x + up.x * y) * scale, (right.y * x + up.y * y) * scale, (right.z * x + up.z * y) * scale};
    }
};

// Writes one quad of the pass: four corners (x, y in the camera plane, turned by angle about the view axis)
// scaled and placed at centre.
void WritePlasmaQuad(const PlasmaAxes& axes, const Vec3& centre, const float (&corners)[4][2], float angle,
                     float scale, uint32_t colour, bool textured)
{
    // One entry per corner, in the order both corner tables in Draw use: lower left, upper left,
    // upper right, lower right, with v = 1 along the bottom. A table in another order would turn
    // or mirror the image.
    static constexpr float kPlasmaUv[4][2] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
    const float c = std::cos(angle), s = std::sin(angle);
    for (int k = 0; k < 4; ++k) {
        const float x = corners[k][0] * c - corners[k][1] * s;
        const float y = corners[k][0] * s + corners[k][1] * c;
        const Vec3 offset = axes.Offset(x, y, scale);
        // Position, colour, then texture coordinate: GX takes a vertex's attributes in this fixed
        // order, and the coordinate must be sent exactly when the draw was set up with a texture.
        GxWrite3f32(centre.x + offset.x, centre.y + offset.y, centre.z + offset.z);
        GxWriteColor(colour);
        if (textured)
            GxWrite2f32(kPlasmaUv[k][0], kPlasmaUv[k][1]);
    }
}

// White with the brightness as its low alpha byte: 30 gives 0xFFFFFF1E. The mask keeps only the
// low eight bits, so a brightness an owner writes has to stay within 0 to 255; 256 would draw as
// 0.
uint32_t PlasmaVertexColour(int32_t brightness)
{
    return 0xFFFFFF00u | uint32_t(brightness & 0xFF);
}

} // namespace

Plasma* Plasma::Create(int32_t spheres)
{
    Plasma* plasma = new Plasma();
    plasma->SetUp(spheres);
    return plasma;
}

bool Plasma::SetUp(int32_t spheres)
{
    // A second set-up replaces what the first one made rather than losing it.
    if (this->spheres != nullptr) {
        // Runs with the old count and the old array, so it must come before both are replaced
        // below.
        for (int32_t i = 0; i < count; ++i)
            Remove(i);
        delete[] this->spheres;
    }
    if (boltsHandle.IsValid())
        bolts->Kill();
    // Zero or a negative number leaves no array and a count of 0; the index tests then fail before
    // the null pointer is read.
    count = spheres > 0 ? spheres : 0;
    this->spheres = count > 0 ? new Record[size_t(count)] : nullptr;
    for (int32_t t = 0; t < kTextures; ++t) {
        GcTexture::Release(&textures[t]);
        BindEffectArchiveImage(kPlasmaImages[t], &textures[t]);
    }
    for (int32_t i = 0; i < count; ++i) {
        this->spheres[i].sphere = PlasmaSphere{};
        this->spheres[i].collision.sphere.centre = {0.0f, 0.0f, 0.0f};
        this->spheres[i].collision.sphere.radius = kPlasmaStartRadius;
    }
    bolts = MetalElect::Create();
    // The handle tells whether the bolt task still lives; the raw pointer is used only after
    // IsValid.
    boltsHandle = TaskHandle(bolts);
    return true;
}

int32_t Plasma::Launch(const Vec3& start, float speed)
{
    int32_t index = 0;
    // Takes the lowest free index, so an index is reused after its sphere is removed and an owner
    // must not keep it past that.
    while (index < count && spheres[index].sphere.active != 0)
        ++index;
    if (index >= count)
        return -1;
    PlasmaSphere& sphere = spheres[index].sphere;
    sphere.active = 1;
    sphere.state = PlasmaSphere::kLaunched;
    sphere.age = 0.0f;
    sphere.position = sphere.prevPosition = start;
    Vec3 rise;
    rise.x = float(GameRandom::Below(601) - 300);
    // The upward part is at least 100, so the course always rises and is never zero. The flattest
    // draw, (300, 100, 300), has a length near 436 and climbs at about 0.23 of its speed.
    rise.y = float(GameRandom::Below(201) + 100);
    rise.z = float(GameRandom::Below(601) - 300);
    sphere.direction = UnitOrPlusX(rise);
    sphere.speed = speed;
    sphere.brightness = kPlasmaStartBrightness;
    sphere.phase = PlasmaRandomRadians();
    for (PlasmaFlash& flash : sphere.flashes)
        flash = PlasmaFlash{};
    // Remove undoes this placement and the hum below; both start only once the record is active,
    // since Remove ignores an inactive one.
    PlaceEffectSphere(spheres[index].collision, start, kPlasmaStartRadius, kStageMask);
    sphere.loopSound = 0;
    if (GameSoundSlots* slots = GetGameSoundSlots())
        sphere.loopSound = slots->Play3D(kHumSound, 0, start.x, start.y, start.z);
    return index;
}

bool Plasma::Aim(float speed, int32_t index, const Vec3& target)
{
    if (!IsActive(index))
        return false;
    PlasmaSphere& sphere = spheres[index].sphere;
    // Unlike a launched sphere, an aimed one does not fall back to hovering. Its age runs on from
    // the launch: aimed at frame 500, it has 100 frames left.
    sphere.state = PlasmaSphere::kAimed;
    // A target on the sphere itself still gives a course rather than a direction of no length.
    sphere.direction = UnitOrPlusX(
        {target.x - sphere.position.x, target.y - sphere.position.y, target.z - sphere.position.z});
    sphere.speed = speed;
    return true;
}

void Plasma::Remove(int32_t index)
{
    if (!IsActive(index))
        return;
    Record& record = spheres[index];
    // Cleared first, which makes a second Remove of the same index do nothing, as when a sphere
    // meets the stage on its last frame.
    record.sphere.active = 0;
    Pop::Spawn(record.sphere.position, kPlasmaPopSize, kPlasmaPopColour);
    RemoveEffectSphere(record.collision);
    StopSound(record.sphere.loopSound);
}

bool Plasma::HitTestSphere(int32_t index, const Vec3& centre, float radius)
{
    if (!IsActive(index))
        return false;
    const Vec3& at = spheres[index].sphere.position;
    const Vec3 d = {centre.x - at.x, centre.y - at.y, centre.z - at.z};
    const float reach = radius + kHitMargin;
    if (!(d.x * d.x + d.y * d.y + d.z * d.z < reach * reach))
        return false;
    PlayPlasmaSound(kHitSound, at);
    Remove(index);
    return true;
}

bool Plasma::IsActive(int32_t index) const
{
    return index >= 0 && index < count && spheres[index].sphere.active != 0;
}

int32_t Plasma::CreateSphere(const Vec3& point, float, float speed)
{
    return Launch(point, speed);
}

PlasmaSphere* Plasma::Sphere(int32_t index)
{
    // Inactive records are returned too, so the caller checks active. The pointer dies with the
    // array, at OnKill or another SetUp.
    return index >= 0 && index < count ? &spheres[index].sphere : nullptr;
}

void Plasma::Kill()
{
    Task::Kill();
}

void Plasma::StepFlashes(Record& record, float s)
{
    PlasmaSphere& sphere = record.sphere;
    // New spikes and bolts come only on updates with the frame mark, and in alternate blocks of
    // 100 counts: 0 to 99 crackles, 100 to 199 is quiet, 200 to 299 crackles again.
    if ((clock.flags & EffectClock::kFrameMark) != 0 && clock.counter / 100u % 2u == 0) {
        // Starts at most one spike per call, in the first free slot. With all ten busy no spike
        // starts, but a bolt is still thrown below.
        for (PlasmaFlash& flash : sphere.flashes) {
            if (flash.active != 0)
                continue;
            flash.active = 1;
            flash.age = 0;
            flash.angle = PlasmaRandomRadians();
            break;
        }
        Vec3 d;
        d.x = float(GameRandom::Below(201) - 100) * 0.01f;
        d.y = float(GameRandom::Below(201) - 100) * 0.01f;
        d.z = float(GameRandom::Below(201) - 100) * 0.01f;
        if (std::fabs(d.x) < 0.0001f && std::fabs(d.y) < 0.0001f && std::fabs(d.z) < 0.0001f)
            d.x = 1.0f;
        const Vec3 unit = UnitOrPlusX(d);
        const Vec3& from = sphere.position;
        const Vec3 to = {from.x + kPlasmaBoltLength * unit.x, from.y + kPlasmaBoltLength * unit.y,
                         from.z + kPlasmaBoltLength * unit.z};
        if (boltsHandle.IsValid())
            bolts->AddBolt(from, to, kPlasmaBoltColour, kPlasmaBoltWidth, kPlasmaBoltFade, kPlasmaBoltDensity);
    }
    for (PlasmaFlash& flash : sphere.flashes) {
        if (flash.active == 0)
            continue;
        // A spike begun above ages in the same call. With a step of 1 it is first drawn at age 1,
        // last at 6, and is freed at 7.
        flash.age = int32_t(float(flash.age) + s);
        if (flash.age > kPlasmaSpikeFrames)
            flash.active = 0;
    }
}

void Plasma::StepSphere(int32_t index, float s)
{
    Record& record = spheres[index];
    PlasmaSphere& sphere = record.sphere;
    sphere.age += s;
    sphere.phase += kPlasmaPhaseStep;
    if (sphere.phase > kPlasmaFullTurn)
        sphere.phase -= kPlasmaFullTurn;
    // Adds 15 per update, whatever the clock step: from 30 to the cap of 255 in 15 updates. A held
    // sphere keeps the value it has.
    if (sphere.state != PlasmaSphere::kHeld)
        sphere.brightness = sphere.brightness + kPlasmaBrightnessStep > 255 ? 255
                                                                           : sphere.brightness + kPlasmaBrightnessStep;
    if (sphere.state == PlasmaSphere::kLaunched || sphere.state == PlasmaSphere::kAimed) {
        // Saved before the move so that the sweep below covers exactly this update's path; at
        // speed 2 and step 1 that is 2 units.
        sphere.prevPosition = sphere.position;
        const float step = sphere.speed * s;
        sphere.position = {sphere.position.x + sphere.direction.x * step, sphere.position.y + sphere.direction.y * step,
                           sphere.position.z + sphere.direction.z * step};
        if (sphere.state == PlasmaSphere::kLaunched && sphere.age >= kFlightFrames)
            sphere.state = PlasmaSphere::kHovering;
    } else {
        // A sphere that stands sweeps nothing: its last flight step is not tested again.
        sphere.prevPosition = sphere.position;
    }
    StepFlashes(record, s);
    if (GameSoundSlots* slots = GetGameSoundSlots(); slots != nullptr && slots->IsValid(sphere.loopSound))
        slots->SetPosition(sphere.loopSound, sphere.position.x, sphere.position.y, sphere.position.z);
    const Vec3 sweep = {sphere.position.x - sphere.prevPosition.x, sphere.position.y - sphere.prevPosition.y,
                        sphere.position.z - sphere.prevPosition.z};
    record.collision.ignoreMask = kStageMask;
    GcHitResult result;
    if (EffectSphereMeetsStage(record.collision, sphere.position, 0.5f * sphere.speed, sweep, &result)) {
        PlayPlasmaSound(kStageSound, sphere.position);
        Remove(index);
    }
    if (sphere.age >= kLifeFrames)
        Remove(index);
}

void Plasma::Update()
{
    if (HandleKillRequest() || !EffectCanUpdate())
        return;
    clock.Advance();
    const float s = clock.step;
    for (int32_t i = 0; i < count; ++i)
        if (spheres[i].sphere.active != 0)
            StepSphere(i, s);
}

void Plasma::Draw()
{
    GcEnableFog(false);
    GcSetDrawState(0, 0, 1, 0, 1);
    int32_t active = 0, flashes = 0;
    for (int32_t i = 0; i < count; ++i) {
        const PlasmaSphere& sphere = spheres[i].sphere;
        if (sphere.active == 0)
            continue;
        // These counts become vertex counts below, so they must use the same active tests as the
        // writers.
        ++active;
        for (const PlasmaFlash& flash : sphere.flashes)
            flashes += flash.active != 0 ? 1 : 0;
    }
    if (active == 0) {
        EffectDrawEnd();
        return;
    }
    Mtx34 inverse;
    // The inverse view turns camera axes into world ones, so quads built on them face the camera.
    Mtx34Inverse(&GcRender.view, &inverse);
    PlasmaAxes axes;
    axes.right = TurnVector(inverse, {1.0f, 0.0f, 0.0f});
    axes.up = TurnVector(inverse, {0.0f, 1.0f, 0.0f});
    // One random factor from 0.80 to 1.20 for this draw, shared by all spheres and passes, makes
    // them flicker in step. The glow quad is thus 8 to 12 units wide.
    const float size = float(80 + GameRandom::Below(41)) * 0.01f;
    GcSetBlendPreset(0);
    static constexpr float kPlasmaSquare[4][2] = {{-0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}};
    // The base sits on the origin rather than the middle, so turning by the spike's angle swings
    // it around the sphere like a clock hand, 2.4 to 3.6 units long.
    static constexpr float kPlasmaSpike[4][2] = {{-0.25f, 0.0f}, {-0.25f, 1.0f}, {0.25f, 1.0f}, {0.25f, 0.0f}};
    // Each pass: its texture, the quads per sphere (the spike pass: per active spike) and their scale.
    const auto pass = [&](int32_t texture, int32_t quads, auto&& writeSphere) {
        if (quads == 0)
            return;
        GcTexture* map = textures[texture].textureObject != nullptr ? &textures[texture] : nullptr;
        // Promises four vertices per quad, and writeSphere has to send exactly that many before
        // GxEnd. The count is 16 bits wide, which holds up to 16383 quads.
        GcSetTextureDraw(0, map, EffectPrimBatch::kQuads, uint16_t(4 * quads), true, false, nullptr, false);
        for (int32_t i = 0; i < count; ++i)
            if (spheres[i].sphere.active != 0)
                writeSphere(spheres[i].sphere, map != nullptr);
        GxEnd();
    };
    pass(kPlasmaGlowTexture, active, [&](const PlasmaSphere& sphere, bool textured) {
        WritePlasmaQuad(axes, sphere.position, kPlasmaSquare, 0.0f, 10.0f * size, PlasmaVertexColour(sphere.brightness),
                        textured);
    });
    pass(kPlasmaCoreTexture, active, [&](const PlasmaSphere& sphere, bool textured) {
        WritePlasmaQuad(axes, sphere.position, kPlasmaSquare, 0.0f, 5.0f * size, PlasmaVertexColour(sphere.brightness),
                        textured);
    });
    pass(kPlasmaThunderTexture, active, [&](const PlasmaSphere& sphere, bool textured) {
        WritePlasmaQuad(axes, sphere.position, kPlasmaSquare, 0.0f, 5.0f * size, PlasmaVertexColour(sphere.brightness),
                        textured);
    });
    pass(kPlasmaHaloTexture, 2 * active, [&](const PlasmaSphere& sphere, bool textured) {
        const uint32_t colour = PlasmaVertexColour(sphere.brightness);
        WritePlasmaQuad(axes, sphere.position, kPlasmaSquare, sphere.phase, 10.0f * size, colour, textured);
        WritePlasmaQuad(axes, sphere.position, kPlasmaSquare, -sphere.phase, 10.0f * size, colour, textured);
    });
    pass(kPlasmaSpikeTexture, flashes, [&](const PlasmaSphere& sphere, bool textured) {
        for (const PlasmaFlash& flash : sphere.flashes)
            if (flash.active != 0)
                WritePlasmaQuad(axes, sphere.position, kPlasmaSpike, flash.angle, 3.0f * size,
                                PlasmaVertexColour(sphere.brightness), textured);
    });
    EffectDrawEnd();
}

void Plasma::OnKill()
{
    if (boltsHandle.IsValid())
        bolts->Kill();
    bolts = nullptr;
    boltsHandle = TaskHandle();
    // Remove still needs the records and their collision spheres, so the array is freed only
    // afterwards. Spheres alive now pop like any other.
    for (int32_t i = 0; i < count; ++i)
        Remove(i);
    delete[] spheres;
    spheres = nullptr;
    count = 0;
    for (GcTexture& texture : textures)
        GcTexture::Release(&texture);
}
