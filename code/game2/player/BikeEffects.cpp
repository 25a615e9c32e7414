// The bike's look and sound as it rides: muffler flames, tyre smoke and drift marks, the engine's pitch
// with the speed, the brake and third engine sounds, the body texture's scroll, its images and its
// projected ground shadow.
#include <cmath>

#include "game2/actor/CharacterUtil.h"
#include "game2/effect/EffectServices.h"
#include "game2/model/GameUtility.h"
#include "game2/model/Model.h"
#include "game2/model/SineTable.h"
#include "game2/player/Bike.h"
#include "game2/player/BikeParts.h"
#include "game2/player/Player.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/main/GameSystem.h"
#include "libsrc2/ravav/data/RslTable.h"

namespace {

constexpr uint32_t kFlameColour = 0xff4664e6u;
constexpr int32_t kFlameFrames = 60;
constexpr float kMovingFactor = 0.00001f;
constexpr Vec3 kSmokeSpread = {1.0f, 1.0f, 1.0f};
constexpr uint8_t kSmokeColour[4] = {80, 80, 80, 32};
constexpr float kSmokeSpeed = 0.8f;
constexpr float kSmokeSize = 5.0f;
constexpr int32_t kDriftMarkCapacity = 120;
constexpr float kDriftMarkWidth = 6.0f;
const char* const kMufflers[2] = {"MUF_A", "MUF_B"};

float Clamp(float value, float lo, float hi)
{
    return std::fmin(std::fmax(value, lo), hi);
}

// A texture bound to the image of a file of the global archive; an empty handle when it has none.
void BindArchiveImage(GcTexture& texture, const char* name)
{
    const GlobalArchiveState& archive = DaRidiziVude::globalArchive;
    uint32_t offset = 0;
    uint32_t size = 0;
    // The offset is tested before it is subtracted, because an offset past the end would wrap the
    // unsigned difference to a huge size and let the last checks pass. Any failure leaves the
    // texture as it was passed in.
    if (archive.image == nullptr || archive.view.FindFile(name, &offset, &size) != 0 || offset > archive.imageSize ||
        size > archive.imageSize - offset || size < kGcTextureHeaderSize)
        return;
    GcTexture::InitFromImage(reinterpret_cast<GcTextureImage*>(archive.image + offset), &texture, 0, 1, 0, false,
                             size);
}

} // namespace

void Bike::LoadImages(RslTable* table)
{
    const int32_t index = table->IndexOfItem("TEX");
    void* image = index >= 0 ? table->GetItemData(index) : nullptr;
    const uint32_t size = index >= 0 ? table->GetItemSize(index) : 0;
    if (image != nullptr && size >= kGcTextureHeaderSize)
        GcTexture::InitFromImage(static_cast<GcTextureImage*>(image), &bodyTexture, 0, 1, 0, false, size);
    BindArchiveImage(shadow.side, "bikeShadowSide.BIN");
    BindArchiveImage(shadow.top, "bikeShadowUp.BIN");
}

void Bike::ReleaseImages()
{
    // Release comes first, while the handle still names its texture; the fresh handle then keeps
    // later code from using the released one.
    GcTexture::Release(&bodyTexture);
    bodyTexture = GcTexture();
}

// The speed factor is read once, so flames, smoke, engine sounds and texture scroll all follow the
// same value within a frame.
void Bike::UpdateEffects(Player& rider)
{
    const float h = GetSpeedFactor();
    UpdateMufflerFlames(h);
    EmitTyreSmoke(rider, h);
    LayDriftMarks();
    StepTimers();

    BikeParts& parts = GetBikeParts();
    if (state == 2 || state == 3) {
        // The factors make pull drop on entering each band, from almost 0.5 to 0.4 at h = 0.5, so
        // the pitch climbs and falls back as through gears.
        float pull = h;
        float steer = steerInput;
        if (h < 0.5f) {
            steer *= 0.09f;
        } else if (h < 0.75f) {
            pull *= 0.8f;
            steer *= 0.07f;
        } else if (h < 0.9f) {
            pull *= 0.6f;
            steer *= 0.06f;
        } else {
            pull *= 0.5f;
            steer *= 0.05f;
        }
        // Half of the last pitch is fed back, so a steady input settles at twice its own sum: h =
        // 0.4 without steering adds 0.7 a call and runs 0.7, 1.05, 1.225 toward 1.4. The additions
        // below are doubled in the same way.
        float pitch = pull + 0.3f - std::fabs(steer) + enginePitch * 0.5f;
        if (motionIndex == 25)
            pitch += 0.25f;
        if (boostCooldown > 0)
            pitch += 0.15f;
        enginePitch = Clamp(pitch, 0.0f, 10.0f);
        parts.SetPitch(sounds[kEngineLoop], enginePitch);
        parts.SetPitch(sounds[kEngineSecond], Clamp(h * 0.5f + 1.5f, 0.0f, 10.0f));
    }
    // Runs on every call without a held brake, so StopSound is also handed the -1 left by the call
    // before.
    if (!(rider.InControl() && rider.IsBikeBrakeInput())) {
        parts.StopSound(sounds[kBrakeSound], 0);
        sounds[kBrakeSound] = -1;
    }
    const bool sliding = driftActive != 0;
    // In a slide the pitch starts at 0.25 and reaches the cap of 1.58 at h = 1. Otherwise the
    // lower limit holds it at 0.25 until h passes one third.
    engine3Pitch = Clamp(sliding ? 0.25f + h * 1.33f : h * 0.75f, 0.25f, 1.58f);
    engine3Volume = Clamp(sliding ? h : h * 0.8f, 0.0f, 1.0f);
    if (parts.IsSoundLive(engine3Handle)) {
        parts.SetPitch(engine3Handle, engine3Pitch);
        if (soundsMuted == 0)
            parts.SetVolume(engine3Handle, 0, engine3Volume);
    }
    if (model != nullptr)
        model->SetBikeTextureParams(&bodyTexture, h);
}

void Bike::UpdateMufflerFlames(float h)
{
    if (model == nullptr)
        return;
    const SineTable& table = GeometrySineTable();
    const float back = WrapAngle(rotation.y + kPi);
    const Vec3 direction = {table.Sin(back), 0.0f, table.Cos(back)};
    const bool roaring = boosting != 0 || (state == 16 && slideSpeed != 0.0f);
    for (int32_t i = 0; i < 2; ++i) {
        Vec3 at{};
        if (!GetNodePosition(kMufflers[i], at))
            continue;
        FlameEffect*& flame = mufflerFlames[i];
        // The flame is made on the first call that finds its node, and first moved and emitted on
        // a later one. Skipping the rest here also keeps a null flame from being used; creation is
        // then tried again next call.
        if (flame == nullptr) {
            flame = GetVehicleEffectMaker().CreateFlame(at, direction, kFlameColour, 0.1f, h * 1.5f, kFlameFrames);
            continue;
        }
        if (h <= kMovingFactor)
            continue;
        flame->MoveTo(at, direction);
        // At h = 0.5 the first value is 2 when roaring and 0.75 otherwise.
        flame->SetShape(roaring ? h * 4.0f : h * 1.5f, roaring ? 0.5f : 0.1f, -0.015f * h);
        flame->Emit();
    }
}

void Bike::EmitTyreSmoke(Player& rider, float h)
{
    // Zero means no smoke, and the negative sign sends it backward in the bike's own frame.
    // Accelerating in state 3 or 5 gives full strength, which the direction below fades with speed
    // by 1 - h. In state 8 the product is -h(1 - h), strongest at h = 0.5.
    float strength = 0.0f;
    if ((state == 3 || state == 5) && rider.InControl() && rider.IsBikeAccelInput())
        strength = -1.0f;
    else if (state == 8)
        strength = -h;
    if (strength == 0.0f || tyreSmoke == nullptr)
        return;
    Vec3 left{};
    Vec3 right{};
    if (!GetNodePosition("MARK_L", left) || !GetNodePosition("MARK_R", right))
        return;
    const SineTable& table = GeometrySineTable();
    // The smoke starts ahead of the tyre nodes by a distance that grows with speed, from 1 unit at
    // rest to 21 at h = 1.
    const float reach = 1.0f + 20.0f * h;
    const Vec3 ahead = {table.Sin(rotation.y) * reach, 0.0f, table.Cos(rotation.y) * reach};
    Vec3 direction = {0.0f, 1.2f, (1.0f - h) * strength};
    RotateXZByAngle(direction, rotation.y);
    for (const Vec3& node : {left, right})
        tyreSmoke->Emit({node.x + ahead.x, node.y, node.z + ahead.z}, direction, kSmokeSpread, kSmokeColour, kSmokeSpeed,
                        kSmokeSize);
}

void Bike::LayDriftMarks()
{
    const bool turning = state == 7 || state == 8;
    // Outside states 7 and 8 a mark needs a slow drift with the accelerator held: accelInput
    // climbs 0.1 a call, so it takes about eight calls to pass 0.8.
    if (!turning && !(driftActive != 0 && throttle < 0.2f && accelInput > 0.8f))
        return;
    if (!GetNodePosition("MARK_L", markLeftPos) || !GetNodePosition("MARK_R", markRightPos))
        return;
    // Made on first need and then kept; if creation gives null, the next call that lays a mark
    // tries again.
    if (driftMarks == nullptr)
        driftMarks = GetVehicleEffectMaker().CreateDriftMarks(kDriftMarkCapacity);
    if (driftMarks == nullptr)
        return;
    // The game step is one frame: every frame is its last sub-frame.
    const Vec3 middle = {(markLeftPos.x + markRightPos.x) * 0.5f, (markLeftPos.y + markRightPos.y) * 0.5f,
                         (markLeftPos.z + markRightPos.z) * 0.5f};
    // One mark is laid midway between the two nodes, and in state 8 it is turned a right angle to
    // the heading.
    driftMarks->AddMark(middle, state == 8 ? WrapAngle(rotation.y + kHalfPi) : rotation.y, kDriftMarkWidth);
}

void Bike::DrawShadow()
{
    // The flag is cleared only after a shadow is drawn, so a second call draws nothing until it is
    // set again.
    if (shadowOff != 0 || drawnThisFrame == 0 || model == nullptr)
        return;
    // Cast away from the stage's main light, flattened onto the ground.
    const Vec3 away = GameView.shadowDirection;
    Vec3 light = {-away.x, 0.0f, -away.z};
    const float length = std::sqrt(light.x * light.x + light.z * light.z);
    // A shadow direction of (3, -5, 4) gives a light of (-0.6, 0, -0.8). A vertical one has no
    // level part to divide by, so a fixed direction stands in for it.
    light = length < 1e-6f ? Vec3{0.0f, 0.0f, -1.0f} : Vec3{light.x / length, 0.0f, light.z / length};
    GetVehicleEffectMaker().DrawProjectedShadow(shadow, model, position, light);
    drawnThisFrame = 0;
}
