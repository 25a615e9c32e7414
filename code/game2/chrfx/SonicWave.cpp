/*
 * Draws a cone of discs textured with the screen behind them, slightly displaced. Create fixes the
 * start point and direction, Update lays the discs out along that line and counts the age, and
 * Draw sends each disc as a triangle fan. The layout is the same in every update, so the wavering
 * comes from fresh random offsets at each draw.
 */
#include "game2/chrfx/SonicWave.h"

#include "console/gx/GxPrimitive.h"
#include "console/mtx/Mtx34.h"
#include "game2/chrfx/ProjectileParts.h"
#include "game2/effect/EffectPrimBatch.h"
#include "game2/effect/EffectTask.h"
#include "game2/effect/FilmFilter.h"
#include "game2/model/GameUtility.h"
#include "game2/system/main/GameSystem.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "libsrc2/ravav/render/GcDraw.h"
#include "libsrc2/ravav/render/GcDrawState.h"
#include "libsrc2/ravav/render/GcProjection.h"
#include "platform/crt/CrtRand.h"

namespace {

constexpr float kWaveScreenWidth = 854.0f;
constexpr float kWaveScreenHeight = 480.0f;

float WaveJitter()
{
    // The remainder gives -100 to 100, so the offset stays within 0.03 of the screen either way,
    // about 26 of its 854 units across.
    return float(CrtRand() % 201 - 100) * 0.0003f;
}

// The texture coordinate is the point's own place on the screen, so with zero offsets the disc
// shows just what lies behind it. For example, x = 427 gives 427 / 854 = 0.5.
void WriteWavePoint(const Vec3& p, float du, float dv)
{
    float x = 0.0f, y = 0.0f, depth = 0.0f;
    GcWorldToScreen(p, &x, &y, &depth);
    GxWrite3f32(p.x, p.y, p.z);
    GxWriteColor(SonicWave::kColour);
    GxWrite2f32(x / kWaveScreenWidth + du, y / kWaveScreenHeight + dv);
}

} // namespace

SonicWave* SonicWave::Create(const Vec3& position, float heading)
{
    SonicWave* wave = new SonicWave();
    // A stage without the table leaves the texture unbound rather than reading a missing one.
    RslTable* table = ProjectileResourceTable("EFFECT_SONICWAVE");
    void* image = table != nullptr && table->entryCount > 0 ? table->GetItemData(0) : nullptr;
    if (image != nullptr)
        GcTexture::InitFromImage(static_cast<GcTextureImage*>(image), &wave->texture, 0, 1, 0, false,
                                 table->GetItemSize(0));
    wave->origin = wave->start = position;
    wave->yaw = heading;
    Mtx34 turn;
    Mtx34MakeAxisRotation(&turn, 'y', heading);
    const Vec3 ahead = {0, 0, 1};
    Mtx34MultVec(&turn, &ahead, &wave->direction);
    return wave;
}

void SonicWave::Update()
{
    if (!EffectCanUpdate())
        return;
    for (int32_t i = 0; i < kRings; ++i) {
        // t runs from 0 to 0.95: the first disc is a single point at the start, and the last has
        // radius 11.4 and lies 14.25 ahead. The maximum values themselves are not reached.
        const float t = float(i) / float(kRings);
        rings[i].radius = t * kMaxRadius;
        rings[i].centre = {start.x + direction.x * t * kLength, start.y + direction.y * t * kLength,
                           start.z + direction.z * t * kLength};
    }
    age += GameFrame.frames;
    if (age > kLastAge)
        Kill();
}

void SonicWave::Draw()
{
    for (const Ring& ring : rings)
        DrawRing(ring);
}

void SonicWave::DrawRing(const Ring& ring) const
{
    GcSetBlendPreset(3);
    GcSetZMode(0x301);
    // An invalid copy binds nothing: the discs then sample whatever texture was bound before.
    GcSetTextureDraw(0, FilmFilter::ScreenCopy(), EffectPrimBatch::kTriangleFan, kRimPoints + 1, true, false, nullptr,
                     false);
    // The centre comes first, as a fan requires, and carries no jitter. With the 13 rim points it
    // makes up the 14 vertices announced above; the two counts must agree.
    WriteWavePoint(ring.centre, 0.0f, 0.0f);
    Mtx34 heading;
    Mtx34MakeAxisRotation(&heading, 'y', yaw);
    const Vec3 rim = {0.0f, ring.radius, 0.0f};
    for (int32_t k = 0; k < kRimPoints; ++k) {
        Mtx34 roll, turn;
        // Dividing by 12 while writing 13 points brings the last one, k = 12, through a full turn
        // onto the first, which closes the fan.
        Mtx34MakeAxisRotation(&roll, 'z', float(k) / 12.0f * kTwoPi);
        // The roll acts first, spreading the points in an upright circle, and the heading then
        // turns that circle to face along the wave.
        Mtx34Concat(&heading, &roll, &turn);
        Vec3 p;
        Mtx34MultVec(&turn, &rim, &p);
        const float du = WaveJitter();
        const float dv = WaveJitter();
        WriteWavePoint({p.x + ring.centre.x, p.y + ring.centre.y, p.z + ring.centre.z}, du, dv);
    }
    GxEnd();
}
