/*
 * Plays a hit burst whose motion follows scaled effect time while its fades advance once per whole
 * frame. Init must run before Start so that the quads are linked to their batches. Update then
 * moves and resizes the quads, and Draw submits the three batches. At the end of its life Update
 * only raises killRequest, which the next permitted Update acts on.
 */
#include "game2/effect/Pop.h"

#include <cmath>

#include "game2/effect/EffectBurstParts.h"
#include "game2/effect/EffectTask.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/util/GameRandom.h"
#include "libsrc2/ravav/render/GcDrawState.h"
#include "libsrc2/ravav/render/GcProjection.h"

namespace {

constexpr const char* kImages[3] = {"Effect\\ho_hit01.BIN", "Effect\\ho_hit02.BIN", "Effect\\ho_hit03.BIN"};
constexpr int32_t kFlashFadeFrame = 6;

} // namespace

Pop::Pop() : Task(kClassIndex)
{
    flash1.flags |= EffectPrim::kBillboard;
    flash2.flags |= EffectPrim::kBillboard;
    for (EffectQuad& spark : sparks)
        spark.flags |= EffectPrim::kBillboard;
}

Pop* Pop::Spawn(const Vec3& position, float size, uint32_t colour)
{
    Pop* pop = new Pop();
    pop->Init();
    pop->Start(size, position, colour);
    return pop;
}

Task* Pop::CreateDefault()
{
    return Spawn({0, 0, 0}, 20.0f, 0);
}

bool Pop::Init()
{
    flags = 0x32;
    for (int i = 0; i < 3; ++i)
        BindGlobalImage(kImages[i], &textures[i]);
    // Each batch keeps a pointer to its texture in this task. The allocated flag is set only after
    // all three setups succeed, so an early return leaves it clear.
    if (!flashBatch1.Setup(EffectPrimBatch::kQuads, &textures[0], true, false))
        return false;
    flashBatch1.Add(&flash1);
    if (!flashBatch2.Setup(EffectPrimBatch::kQuads, &textures[1], true, false))
        return false;
    flashBatch2.Add(&flash2);
    if (!sparkBatch.Setup(EffectPrimBatch::kQuads, &textures[2], true, false))
        return false;
    for (EffectQuad& spark : sparks)
        sparkBatch.Add(&spark);
    flags |= EffectFlags::kAllocated;
    return true;
}

void Pop::Start(float a, const Vec3& position, uint32_t colour)
{
    time = 0.0f;
    // No time gives frame -1, so the first update counts as a new frame even at a slow rate: 0.5
    // truncates to 0, which differs from -1.
    frame = -1;
    step = 1.0f;
    size = a;
    const EffectColor c = EffectColorFromLowRed(colour);
    const uint8_t alpha = uint8_t(colour >> 24);
    flash1.SetPosition(position);
    flash1.SetSquare(0.2f * a);
    flash1.color = {c.r, c.g, c.b, 100.0f};
    flash1.FadeTo(4, alpha);
    flash2.SetPosition(position);
    flash2.SetSquare(0.05f * a);
    flash2.color = {c.r, c.g, c.b, 100.0f};
    flash2.FadeTo(4, alpha);

    const float f = a / 15.0f;
    // The random part is at most half of f, so a positive size never gives a backward speed. For
    // size 20, f is 1.333 and o is -66, giving speeds from about 0.34 to 1.0 per frame.
    const int32_t o = int32_t(-50.0f * f);
    for (int32_t i = 0; i < kSparks; ++i) {
        const float x = float(GameRandom::Range(-100, 100));
        const float y = float(GameRandom::Range(-100, 100));
        const float z = float(GameRandom::Range(-100, 100));
        const float length = std::sqrt(x * x + y * y + z * z);
        // Three zero draws give no direction: that spark stays where it starts.
        const Vec3 direction = length > 0.0f ? Vec3{x / length, y / length, z / length} : Vec3{0, 0, 0};
        const int32_t k = GameRandom::Range(o, -o);
        const float speed = (float(k) * 0.01f + f) * 0.5f;
        velocities[i] = {direction.x * speed, direction.y * speed, direction.z * speed};
        EffectQuad& spark = sparks[i];
        spark.SetPosition(position);
        spark.SetSquare(a / 60.0f);
        spark.color = c;
        spark.FadeTo(40, 0);
    }
}

void Pop::Update()
{
    if (!EffectCanUpdate() || EffectKillIfRequested(*this))
        return;
    if ((flags & EffectFlags::kStepping) != EffectFlags::kStepping || (flags & EffectFlags::kStopping) != 0)
        return;
    step = EffectTimeRate();
    time += step;
    const int32_t whole = int32_t(time);
    if (whole != frame) {
        frame = whole;
        if (frame == kFlashFadeFrame) {
            flash1.FadeTo(10, 0);
            flash2.FadeTo(10, 0);
        }
        flashBatch1.Update();
        flashBatch2.Update();
        sparkBatch.Update();
    }
    // The quads store their own current size, so growth is added to what corner 2 holds. Size 20
    // at step 1 grows each flash by 1 per update.
    const float growth = (size / 10.0f) * step * 0.5f;
    flash1.SetSquare(flash1.corners[2].x + growth);
    flash2.SetSquare(flash2.corners[2].x + growth);
    for (int32_t i = 0; i < kSparks; ++i)
        sparks[i].Move({velocities[i].x * step, velocities[i].y * step, velocities[i].z * step});
    // Spark 0 is never resized and serves as the reference for the others, which is why the loop
    // starts at 1. Without a fixed reference the flicker would drift. For size 20, u is 0.333 and
    // v is -1, so the others vary by at most 0.05.
    const float u = sparks[0].corners[2].x;
    const int32_t v = int32_t(-5.0f * u);
    for (int32_t i = 1; i < kSparks; ++i)
        sparks[i].SetSquare(u + 0.05f * float(GameRandom::Range(v, -v)));
    // At or past: a time scale above 1 may step over the last frame.
    if (frame >= kLifeFrames)
        killRequest = 1;
}

void Pop::Draw()
{
    if ((flags & EffectFlags::kShown) != EffectFlags::kShown)
        return;
    GcEnableFog(false);
    GcSetDrawState(0, 0, 1, 0, 1);
    flashBatch1.Draw();
    flashBatch2.Draw();
    sparkBatch.Draw();
    EffectDrawEnd();
}

void Pop::OnKill()
{
    // The batches are reset before the textures they point to are released.
    flashBatch1.Reset();
    flashBatch2.Reset();
    sparkBatch.Reset();
    for (GcTexture& texture : textures)
        GcTexture::Release(&texture);
}
