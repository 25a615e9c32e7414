/*
 * Builds a short-lived muzzle flash from two textured beam quads and one camera-facing glow, and
 * launches smoke beside it. Spawn runs Init and then Start: Init binds the images and hands the
 * quads to two batches, Start places them and sets the clock. Update then lengthens the beams by
 * elapsed time and raises the kill request once the life is over. The batches hold pointers to
 * quads and textures inside the task, so OnKill resets the batches before it releases the
 * textures.
 */
#include "game2/effect/Muzzle.h"

#include <cmath>

#include "console/mtx/Mtx34.h"
#include "game2/effect/EffectBurstParts.h"
#include "game2/effect/EffectTask.h"
#include "game2/effect/Smoke.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "libsrc2/ravav/render/GcDrawState.h"
#include "libsrc2/ravav/render/GcProjection.h"

namespace {

constexpr float kSmokeSpeeds[3] = {0.04f, 0.06f, 0.08f};
constexpr uint32_t kSmokeColour = 0x0a0a0a0au;

// Without a list the image stays null and is still passed on, so the texture is initialised from
// no image; CreateDefault relies on this when no effect list is current.
void Bind(RslTable* list, const char* name, GcTexture* texture)
{
    void* image = list != nullptr ? list->FindItem(name) : nullptr;
    GcTexture::InitFromImage(static_cast<GcTextureImage*>(image), texture, 0, 1, 0, false);
}

} // namespace

Muzzle::Muzzle() : Task(kClassIndex)
{
    glow.flags |= EffectPrim::kBillboard;
}

Muzzle* Muzzle::Spawn(const Vec3& position, RslTable* resources, float yaw)
{
    Muzzle* muzzle = new Muzzle();
    muzzle->Init(resources);
    muzzle->Start(yaw, position);
    return muzzle;
}

Task* Muzzle::CreateDefault()
{
    return Spawn({0, 0, 0}, nullptr, 0.0f);
}

// kAllocated is set last, so it marks a flash whose two batches were both set up; an early return
// leaves it clear.
bool Muzzle::Init(RslTable* resources)
{
    flags = 0x32;
    RslTable* list = resources != nullptr ? resources : GetEffectResourceList();
    Bind(list, "ho_muzzle01.BIN", &beamTexture);
    Bind(list, "ho_muzzle02.BIN", &glowTexture);
    if (!beamBatch.Setup(EffectPrimBatch::kQuads, &beamTexture, true, false))
        return false;
    beamBatch.Add(&uprightBeam);
    beamBatch.Add(&flatBeam);
    if (!glowBatch.Setup(EffectPrimBatch::kQuads, &glowTexture, true, false))
        return false;
    glowBatch.Add(&glow);
    flags |= EffectFlags::kAllocated;
    return true;
}

// The beams keep a length to half-width ratio of 4: at the starting length of 4 they are 2 wide.
// Their near edge stays at z = 0, the mouth, so a growing length moves only the far edge and
// widens the beam.
void Muzzle::SetBeams()
{
    const float g = length;
    const float w = g / 4.0f;
    uprightBeam.SetCorner(0, 0, -w, g);
    uprightBeam.SetCorner(1, 0, w, g);
    uprightBeam.SetCorner(2, 0, w, 0);
    uprightBeam.SetCorner(3, 0, -w, 0);
    flatBeam.SetCorner(0, -w, 0, g);
    flatBeam.SetCorner(1, w, 0, g);
    flatBeam.SetCorner(2, w, 0, 0);
    flatBeam.SetCorner(3, -w, 0, 0);
}

void Muzzle::Start(float yaw, const Vec3& position)
{
    time = 0.0f;
    frame = -1;
    step = 1.0f;
    length = kStartLength;
    SetBeams();
    for (EffectQuad* beam : {&uprightBeam, &flatBeam}) {
        beam->SetPosition(position);
        // Quad rotation is given in degrees, while the matrix below takes the same yaw in radians.
        beam->rotation = {0.0f, yaw * 57.29578f, 0.0f};
        beam->color = {255, 255, 255, 255};
    }
    Mtx34 turn;
    Mtx34MakeAxisRotation(&turn, 'Y', yaw);
    const Vec3 ahead = {0.0f, 0.0f, 0.5f};
    Vec3 offset;
    Mtx34MultVec(&turn, &ahead, &offset);
    glow.SetPosition({position.x + offset.x, position.y + offset.y, position.z + offset.z});
    glow.SetSquare(0.5f);
    glow.color = {255, 255, 255, 255};

    const Vec3 unit = {0.0f, 0.0f, 1.0f};
    Vec3 forward;
    Mtx34MultVec(&turn, &unit, &forward);
    // Three bursts share position and direction and differ only in speed, which spreads the smoke
    // along the line of fire.
    for (float speed : kSmokeSpeeds)
        Smoke::Spawn(position, forward, {30.0f, 30.0f, 30.0f}, kSmokeColour, speed, 1.0f, 10, 3, 0.99f, 60);
}

void Muzzle::Update()
{
    if (!EffectCanUpdate() || EffectKillIfRequested(*this))
        return;
    if ((flags & EffectFlags::kStepping) != EffectFlags::kStepping || (flags & EffectFlags::kStopping) != 0)
        return;
    // Growth is scaled by the time rate: at rate 1 the sixth update reaches frame 6 with the
    // length at 4.6 and requests the kill. The batches are still updated on that tick.
    step = EffectTimeRate();
    time += step;
    frame = int32_t(time);
    length += step * 0.1f;
    SetBeams();
    // At or past: a time scale above 1 may step over the last frame.
    if (frame >= kLifeFrames)
        killRequest = 1;
    beamBatch.Update();
    glowBatch.Update();
}

void Muzzle::Draw()
{
    if ((flags & EffectFlags::kShown) != EffectFlags::kShown)
        return;
    GcEnableFog(false);
    GcSetDrawState(0, 0, 1, 0, 1);
    beamBatch.Draw();
    glowBatch.Draw();
    EffectDrawEnd();
}

void Muzzle::OnKill()
{
    beamBatch.Reset();
    glowBatch.Reset();
    GcTexture::Release(&beamTexture);
    GcTexture::Release(&glowTexture);
}
