/*
 * Flies the camera from the player's view to a point high over the town, lets the player pick a
 * destination there, and brings the camera down at the landing place. Init finds the town's nodes
 * and must come before Open. Update moves from rising to choosing and from descending to done by
 * itself, while Choose and StartDescent are called from outside for the steps between. AfterStep
 * then turns the plain eye and target of the step into the camera shown, and derives fades and
 * sound volumes from the eye's height.
 */
#include "game2/ui/screens/SkyMap.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game2/model/GameUtility.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/util/GameRandom.h"
#include "game2/ui/screens/SkyMapMenu.h"
#include "game2/ui/screens/SkyMapWorld.h"
#include "libsrc2/ravav/pad/GcPad.h"

namespace {

SkyMap* g_skyMap = nullptr;

constexpr int32_t kSkyFog[7] = {40, 40, 0, 0, 215, 245, 255};
constexpr int32_t kSoundOpen = 493;
constexpr int32_t kSoundSelect = 494;
constexpr int32_t kSoundLiftOff = 491;
constexpr int32_t kSoundDescent = 492;
constexpr int32_t kAmbientFirst = 51;
constexpr int32_t kTownMusic = 162;
constexpr int32_t kCategoryAmbient = 1;
constexpr float kEase = 0.05f;
constexpr float kHeightStep = 0.05f;
constexpr float kSettled = 10.0f;
constexpr float kSlowRate = 0.001f;
constexpr float kSideReach = 500.0f;
constexpr int32_t kFollowDelay = 10;
constexpr int32_t kAreasWanted = 3;

// t is not clamped: 0 gives a, 1 gives b, and callers keep it within that range.
Vec3 SkyLerp(const Vec3& a, const Vec3& b, float t)
{
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

float SkyDistance(const Vec3& a, const Vec3& b)
{
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// By destination number - 1.
constexpr SkyDestination kSkyDestinations[SkyMap::kDestinations] = {
    {868, 216, 0, 0},  {867, 217, 1, 0},  {866, 218, 2, 0},  {865, 219, 3, 0},  {864, 220, 4, 0},
    {863, 221, 5, 0},  {862, 222, 6, 0},  {861, 223, 7, 0},  {860, 224, 8, 0},  {859, 225, 9, 0},
    {858, 226, 10, 0}, {856, 227, 11, 0}, {855, 228, 11, 0}, {854, 229, 11, 0}, {857, 230, 12, 0},
    {-1, 231, 13, 1},  {995, 232, 14, 1}, {994, 233, 15, 1}, {992, 234, 16, 1}, {938, 235, 17, 2},
    {937, 236, 18, 2}, {936, 237, 19, 2}, {934, 238, 20, 2}, {932, 239, 21, 2}, {933, 240, 22, 2},
    {935, 241, 23, 2}, {887, 242, 24, 2}, {931, 243, 25, 3}, {930, 244, 26, 3}, {929, 245, 27, 3},
    {928, 246, 28, 3}, {927, 247, 29, 3}, {926, 248, 25, 3}, {925, 249, 26, 3}, {924, 250, 27, 3},
    {923, 251, 28, 3}, {922, 252, 29, 3},
};

} // namespace

// Numbers start at 1, so 1 reads table entry 0. Zero, negative and too large numbers give null,
// which TakeNodes uses as its validity test.
const SkyDestination* SkyMap::Destination(int32_t number)
{
    return number >= 1 && number <= kDestinations ? &kSkyDestinations[number - 1] : nullptr;
}

// Number 33 gives camera SKYC28 and marker SKYM33. The clamp holds the number to two digits, so
// the names fit their nine characters.
void SkyMap::NodeNames(int32_t number, char (&camera)[9], char (&marker)[9])
{
    // The last five red destinations share the camera nodes of the five before them.
    const int32_t cameraNumber = number >= 33 ? number - 5 : number;
    std::snprintf(camera, sizeof camera, "SKYC%02d", std::clamp(cameraNumber, 0, 99));
    std::snprintf(marker, sizeof marker, "SKYM%02d", std::clamp(number, 0, 99));
}

// Picture 7 in language 3 gives 2x_SMAP07_FR_EU.BIN. Languages without a case of their own use the
// plain .BIN ending.
void SkyMap::PictureName(int32_t picture, int32_t language, char (&name)[32])
{
    const char* suffix = ".BIN";
    switch (language) {
    case 2:
        suffix = "_GE.BIN";
        break;
    case 3:
        suffix = "_FR_EU.BIN";
        break;
    case 4:
        suffix = "_SP_EU.BIN";
        break;
    case 5:
        suffix = "_IT.BIN";
        break;
    default:
        break;
    }
    std::snprintf(name, sizeof name, "2x_SMAP%02d%s", std::clamp(picture, 0, 99), suffix);
}

SkyMap* CurrentSkyMap()
{
    return g_skyMap;
}

void SkyMap::Init(Model* stageModel)
{
    SkyMapWorld& world = CurrentSkyMapWorld();
    // The model is handed over first, since the node lookups below search it.
    world.SetTownModel(stageModel);
    world.CreateBlur();
    townStage = world.FindNode("STG7000");
    townLow = world.FindNode("SP_LOW");
    // A menu left from an earlier Init is kept, so calling Init again does not create a second
    // one.
    if (menu == nullptr)
        menu = rSkyMapMenu::Create(this);
    ambientSound = 0;
    markerScale = 1.0f;
    g_skyMap = this;
}

void SkyMap::Release()
{
    SkyMapWorld& world = CurrentSkyMapWorld();
    world.KillBlur();
    if (menu != nullptr) {
        // The back pointer is cleared before Kill, so anything the menu still does while ending
        // cannot reach this map.
        menu->owner = nullptr;
        menu->Kill();
        menu = nullptr;
    }
    world.StopSound(liftOffSound);
    liftOffSound = 0;
    world.SetTownModel(nullptr);
    // Another map may have registered itself since; its pointer must not be cleared.
    if (g_skyMap == this)
        g_skyMap = nullptr;
}

// The node outputs are written even when the result is false. Callers therefore pass locals and
// change their own fields after success, which keeps the current destination intact on failure.
bool SkyMap::TakeNodes(int32_t number, int32_t* camera, int32_t* marker, Vec3* offset)
{
    if (Destination(number) == nullptr)
        return false;
    SkyMapWorld& world = CurrentSkyMapWorld();
    char cameraName[9], markerName[9];
    NodeNames(number, cameraName, markerName);
    *camera = world.FindNode(cameraName);
    *marker = world.FindNode(markerName);
    if (*camera < 0 || *marker < 0)
        return false;
    // A camera node without a child position still counts as found; the offset is then zero.
    if (!world.CameraChildPosition(*camera, offset))
        *offset = Vec3{};
    return true;
}

// Refuses while a flight is under way. Both refusals come before the first change to the map, so a
// false result leaves it as it was.
bool SkyMap::Open(int32_t number)
{
    if (state != kIdle && state != kDone)
        return false;
    int32_t camera = -1, marker = -1;
    Vec3 offset{};
    // A destination the town model lacks a node of cannot be flown to.
    if (!TakeNodes(number, &camera, &marker, &offset))
        return false;
    SkyMapWorld& world = CurrentSkyMapWorld();
    world.CloseDisplay();
    state = kRising;
    progress = 0.0f;
    // At full cloud factor this covers the whole path in 60 frames; CloudFactor makes the part
    // near the ground slower.
    rate = 1.0f / 60.0f;
    heightOffset = 0.0f;
    // A blend of 1 means no offset change is running, so AfterStep uses offsetUsed as set below.
    blend = 1.0f;
    descentStarted = 0;
    inSky = 0;
    destination = number;
    cameraNode = camera;
    markerNode = marker;
    world.SetNodeColour(cameraNode, kTint);
    world.SetNodeVisible(markerNode, true);
    endTarget = world.NodePosition(cameraNode);
    // The end point lies straight above the target; the sideways view comes from the offset added
    // in AfterStep.
    endEye = {endTarget.x, kSkyHeight, endTarget.z};
    offsetFrom = offsetTo = offsetUsed = offset;
    world.StartBlur(0.0f, 4.0f);
    world.CameraToFixed(&startEye, &startTarget);
    eye = startEye;
    target = startTarget;
    // The fog is saved before Update replaces it above the clouds; the descent puts it back.
    world.GetFog(savedFog);
    if (menu != nullptr)
        menu->SetState(rSkyMapMenu::kClosed);
    world.PlaySound(kSoundOpen, 0);
    // The old sound is stopped first because its handle is overwritten on the next line.
    world.StopSound(ambientSound);
    ambientSound = world.PlaySound(kAmbientFirst + int32_t(RandBelow(3)), kCategoryAmbient);
    return true;
}

void SkyMap::SelectDestination(int32_t number)
{
    // Update calls this on every settled frame, so the same number must do nothing, or the sound
    // and the blend would start over.
    if (number == destination)
        return;
    int32_t camera = -1, marker = -1;
    Vec3 offset{};
    if (!TakeNodes(number, &camera, &marker, &offset))
        return;
    SkyMapWorld& world = CurrentSkyMapWorld();
    // The old nodes are reset before the new ones are marked. Going from 28 to 33 both use camera
    // node SKYC28, and the reverse order would leave it untinted.
    world.SetNodeColour(cameraNode, 0xFFFFFFFFu);
    world.SetNodeVisible(markerNode, false);
    destination = number;
    cameraNode = camera;
    markerNode = marker;
    world.SetNodeColour(cameraNode, kTint);
    world.SetNodeVisible(markerNode, true);
    endTarget = world.NodePosition(cameraNode);
    endEye = {endTarget.x, kSkyHeight, endTarget.z};
    // Blending starts from the offset now in use, so a change in the middle of an earlier blend
    // does not make the view jump.
    offsetFrom = offsetUsed;
    offsetTo = offset;
    blend = 0.0f;
    blendDistance = SkyDistance(eye, endEye);
    // AfterStep divides by this distance, so a camera already at its new end point gets 1 instead
    // of about 0.
    if (blendDistance <= 0.0001f)
        blendDistance = 1.0f;
    moving = 1;
    world.PlaySound(kSoundSelect, 0);
}

void SkyMap::Choose(int32_t number)
{
    SkyMapWorld& world = CurrentSkyMapWorld();
    state = kChosen;
    liftOffSound = world.PlaySound(kSoundLiftOff, 0);
    // When the number is already selected this does nothing, and moving keeps its value from the
    // earlier selection, so the camera still finishes its approach.
    SelectDestination(number);
}

void SkyMap::StartDescent(const Vec3& eyeAtLanding, const Vec3& targetAtLanding)
{
    state = kDescending;
    // A slow sinking while the landing area loads; Update raises the rate to 1/60 once the descent
    // really starts.
    rate = kSlowRate;
    // AfterStep adds heightOffset * kHeightScale to the eye. Moving that amount into both points
    // before clearing the offset keeps the chosen height in the descent path.
    eye.y += heightOffset * kHeightScale;
    endEye.y += heightOffset * kHeightScale;
    heightOffset = 0.0f;
    landingEye = eyeAtLanding;
    landingTarget = targetAtLanding;
    descentStarted = 0;
    CurrentSkyMapWorld().RequestAreas(landingEye, landingTarget);
}

// Scales the speed by height. With a as the share of the way from ground to clouds, a quarter of
// the way gives 10 * 0.0625 = 0.625, and half gives 2.5, capped at 1. Near the ground the result
// is 0.02, not 0, because otherwise the rise could never leave its starting point.
float SkyMap::CloudFactor() const
{
    if (eye.y >= kCloudHeight)
        return 1.0f;
    const float ground = state == kRising ? startEye.y : landingTarget.y;
    const float span = kCloudHeight - ground;
    if (span == 0.0f)
        return 1.0f;
    const float a = 1.0f - (kCloudHeight - eye.y) / span;
    const float v = 10.0f * a * a;
    return v < 0.01f ? 0.02f : std::min(1.0f, v);
}

void SkyMap::Update()
{
    SkyMapWorld& world = CurrentSkyMapWorld();
    const float dt = GameFrame.framesAsFloat;
    const GcPadState& pad = GcPad::State();
    switch (state) {
    case kRising:
        progress = std::min(1.0f, progress + rate * CloudFactor() * dt);
        eye = SkyLerp(startEye, endEye, progress);
        target = SkyLerp(startTarget, endTarget, progress);
        // The inSky flag makes this switch happen once. It falls at the cloud height, where the
        // blur set by AfterStep is strongest and covers the change of scene.
        if (eye.y > kCloudHeight && inSky == 0) {
            inSky = 1;
            world.SetSkyMode(true);
            world.ClearActorHitRecords();
            world.SetNodeVisible(townStage, false);
            world.SetFog(kSkyFog);
        }
        if (progress >= 1.0f) {
            state = kChoosing;
            if (menu != nullptr)
                menu->SetState(rSkyMapMenu::kSlidingIn);
        }
        break;
    case kChoosing: {
        if (pad.buttons[kGcPadAnyLeft].hold != 0)
            heightOffset = std::max(-0.5f, heightOffset - kHeightStep);
        if (pad.buttons[kGcPadAnyRight].hold != 0)
            heightOffset = std::min(0.5f, heightOffset + kHeightStep);
        // Holding up or down restarts a wait of ten updates, so the camera does not set off for
        // each entry the cursor passes.
        if (pad.buttons[kGcPadAnyUp].hold != 0 || pad.buttons[kGcPadAnyDown].hold != 0)
            followDelay = kFollowDelay;
        else if (followDelay > 0)
            --followDelay;
        if (followDelay == 0 && menu != nullptr && menu->SelectedNumber() != 0)
            SelectDestination(menu->SelectedNumber());
        // Each update covers 5 percent of what is left: 1000 units become 950, then 902.5. The
        // approach is quick at first and gentle at the end.
        eye = SkyLerp(eye, endEye, kEase);
        target = SkyLerp(target, endTarget, kEase);
        break;
    }
    case kChosen:
        if (moving != 0) {
            eye = SkyLerp(eye, endEye, kEase);
            target = SkyLerp(target, endTarget, kEase);
            // Easing only creeps towards its end point, so within 10 units counts as arrived. The
            // state itself stays until StartDescent is called.
            if (SkyDistance(eye, endEye) < kSettled)
                moving = 0;
        }
        break;
    case kDescending: {
        // The count must exceed 3, so the fourth loaded area starts the real descent.
        if (descentStarted == 0 && world.LoadedAreaCount() > kAreasWanted) {
            descentStarted = 1;
            rate = 1.0f / 60.0f;
            world.PlaySound(kSoundDescent, 0);
            world.StopSound(liftOffSound);
            liftOffSound = 0;
        }
        const float previous = progress;
        progress = std::max(0.0f, progress - rate * CloudFactor() * dt);
        // Until the landing area is in, the camera comes down no lower than the clouds and waits there.
        if (descentStarted == 0 && endEye.y != landingEye.y) {
            // With the landing eye at 100, clouds at 600 and the end at 1100, atClouds is 0.5 and
            // progress stops there. Taking the smaller of atClouds and the previous value keeps a
            // camera that is already lower from being lifted again.
            const float atClouds = (kCloudHeight - landingEye.y) / (endEye.y - landingEye.y);
            progress = std::max(progress, std::min(atClouds, previous));
        }
        eye = SkyLerp(landingEye, endEye, progress);
        target = SkyLerp(landingTarget, endTarget, progress);
        // The town stage returns as the eye passes down through the clouds, again under the
        // strongest blur.
        if (descentStarted != 0 && eye.y < kCloudHeight && inSky != 0) {
            inSky = 0;
            world.SetSkyMode(false);
            world.SetNodeVisible(townStage, true);
            world.SetFog(savedFog);
        }
        // Progress is clamped at 0, so the exact end is reached and this clean-up runs once,
        // before the state becomes kDone.
        if (progress <= 0.0f) {
            world.SetNodeVisible(markerNode, false);
            world.SetNodeColour(cameraNode, 0xFFFFFFFFu);
            world.ClearAreaRequest();
            world.StopSound(ambientSound);
            ambientSound = 0;
            state = kDone;
        }
        break;
    }
    default:
        break;
    }
    if (state != kIdle && state != kDone)
        AfterStep();
}

void SkyMap::AfterStep()
{
    SkyMapWorld& world = CurrentSkyMapWorld();
    if (blend < 1.0f) {
        // The offset follows the distance flown, not time: with 300 units at the start and 75
        // left, blend is 0.75.
        blend = std::clamp(1.0f - SkyDistance(eye, endEye) / blendDistance, 0.0f, 1.0f);
        offsetUsed = SkyLerp(offsetFrom, offsetTo, blend);
    }
    // The offset turned a quarter turn the other way about the vertical: the view looks across the place.
    Vec3 side{-offsetUsed.z, offsetUsed.y, offsetUsed.x};
    const float length = std::sqrt(side.x * side.x + side.y * side.y + side.z * side.z);
    // A zero offset has no direction; skipping the division leaves side at zero and the camera
    // without a sideways shift.
    if (length > 0.0001f)
        side = {side.x / length, side.y / length, side.z / length};
    // The shift grows with progress from 0 on the ground to 500 in the sky. At progress 0 both it
    // and the offset vanish, so the path begins and ends at the plain views given for take-off and
    // landing.
    const float reach = progress * kSideReach;
    const Vec3 cameraEye{eye.x + progress * offsetUsed.x + reach * side.x,
                         eye.y + heightOffset * kHeightScale + reach * side.y,
                         eye.z + progress * offsetUsed.z + reach * side.z};
    // Eye and target get the same sideways shift, so it moves the view without turning it. The
    // offset and the chosen height go to the eye alone and do change the angle.
    const Vec3 cameraTarget{target.x + reach * side.x, target.y + reach * side.y, target.z + reach * side.z};
    world.SetCameraFixedView(cameraEye, cameraTarget);

    // Full at the cloud height and falling off on both sides: half of kFadeSpan above or below
    // gives 0.5.
    cloudFade = std::clamp(1.0f - std::fabs(kCloudHeight - eye.y) / kFadeSpan, 0.0f, 1.0f);
    world.SetBlurIntensity(cloudFade);
    // Unlike cloudFade this stays at 1 above the clouds, so the low town model fades in on the way
    // up and remains while in the sky.
    const float alpha = eye.y >= kCloudHeight ? 1.0f : std::clamp(1.0f - (kCloudHeight - eye.y) / kFadeSpan, 0.0f, 1.0f);
    world.SetNodeAlpha(townLow, int32_t(255.0f * alpha));
    if (state == kChoosing) {
        pulsePhase += 0.2f * GameFrame.framesAsFloat;
        // One turn is taken off when the phase passes it, which keeps the number small without a
        // jump in the sine. The marker swells between 0.85 and 1.15 of its size.
        if (pulsePhase >= kTwoPi)
            pulsePhase -= kTwoPi;
        markerScale = 1.0f + 0.15f * std::sin(pulsePhase);
        world.SetNodeScale(markerNode, markerScale);
    }
    // The town music fades out as the eye nears the clouds while the ambient sound fades in by the
    // same alpha. On the way down it is started again if it no longer plays.
    const float musicVolume = 1.0f - alpha;
    if (!world.SoundPlaying(townMusic) && musicVolume > 0.0f)
        townMusic = world.PlaySound(kTownMusic, kCategoryAmbient);
    world.SetSoundVolume(townMusic, musicVolume);
    if (musicVolume <= 0.0f)
        world.StopStageMusic();
    world.SetSoundVolume(ambientSound, alpha);
}
