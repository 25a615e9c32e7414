// The coconut job's palm trees and their coconuts.
#include <cmath>

#include "game2/jobmission/CocoSprite.h"
#include "game2/jobmission/CocollectJob.h"
#include "game2/jobmission/PestRoom.h"
#include "game2/sound/GameSoundSlots.h"

namespace {

constexpr float kCocoRootPoint8 = 0.894427191f; // the square root of 0.8
// Both are angles for CocoNut::angle, which Kick sets to the first and Update brings to rest once
// it is below the second.
constexpr float kCocoShakeAngle = 0.5236f, kCocoStillAngle = 0.0873f;
constexpr int32_t kCocoShakeFrames = 90, kCocoBounceCooldown = 20;

GameTexture* CocoSheet(int32_t n)
{
    const CocollectJob* job = CocollectJob::Current();
    return job != nullptr ? job->Texture(n) : nullptr;
}

} // namespace

CocoTree::CocoTree(float newX, float newY, int32_t newHeight, int32_t newType) : CocoSprite(kTree)
{
    x = newX;
    y = newY;
    treeHeight = newHeight;
    type = newType;
    UpdateHitBox();
}

void CocoTree::UpdateHitBox()
{
    const int32_t h = 16 * treeHeight;
    box = {type == 1 ? 24 : 18, h, int32_t(x), int32_t(y) - 8 - h / 2};
}

// At most one coconut reacts to a kick, but the sound plays and the sway restarts even when none
// is hanging. A type other than 0 or 1 leaves sway, damage and speed at zero, yet still sets a
// hanging coconut shaking.
void CocoTree::Kick(float kickerSpeed)
{
    // Taller trees throw harder: at speed 2 and height 5 this is 1.789 + 0.875, about 2.66, which
    // type 1 halves to 1.33.
    const float strength = kCocoRootPoint8 * kickerSpeed + 0.175f * float(treeHeight);
    float sway = 0.0f, damage = 0.0f, nutSpeed = 0.0f;
    if (type == 0) {
        sway = 13.0f;
        damage = 1.0f;
        nutSpeed = strength;
    } else if (type == 1) {
        sway = 7.0f;
        damage = 0.5f;
        nutSpeed = strength * 0.5f;
    }
    int32_t place = 3;
    // Places are tried from 3 down to 0, passing over coconuts already shaking or falling, so
    // repeated kicks work through the tree. With none left hanging, place ends at -1.
    while (place >= 0 && (nuts[place] == nullptr || nuts[place]->nutState != CocoNut::kHanging))
        --place;
    // A coconut on the left side flies off to the left.
    if (place == 0 || place == 2) {
        sway = -sway;
        nutSpeed = -nutSpeed;
    }
    PestSound::Play(kSoundKicked);
    amplitude = sway;
    swaying = 1;
    if (place < 0)
        return;
    CocoNut& nut = *nuts[place];
    // A new coconut has 1 hit point. Type 0 takes it all and drops it at once; type 1 leaves 0.5
    // and starts the shaking, after which CocoNut::Update lets it drop with no sideways speed.
    nut.hitPoints -= damage;
    if (nut.hitPoints <= 0.0f) {
        nut.Fall(nutSpeed, nutSpeed > 0.1f ? CocoNut::kSoundFallFast : CocoNut::kSoundFall);
    } else {
        nut.angle = kCocoShakeAngle;
        nut.nutState = CocoNut::kShaking;
        nut.shakeTimer = kCocoShakeFrames;
    }
}

bool CocoTree::Update()
{
    // Each step flips and shrinks the lean, from 13 to -9.1 to 6.37, so the sway dies away.
    if (swaying != 0 && frameCounter % 4 == 0)
        amplitude *= -0.7f;
    AdvanceFrame();
    UpdateHitBox();
    return true;
}

bool CocoTree::Draw()
{
    GameTexture* sheet = CocoSheet(0);
    const float left = x + Camera();
    // The shift grows by this much per segment, so the foot stays planted: amplitude 13 moves the
    // crown of a tree of height 5 by 6.5 pixels.
    const float lean = amplitude * 0.1f;
    const uint32_t white = 0xFFFFFFFFu;
    // The trunk: a base tile on the ground and one segment per height unit above it.
    for (int32_t segment = 0; segment <= treeHeight; ++segment) {
        const float top = y - 16.0f * float(segment + 1);
        const float shift = lean * float(segment);
        if (type == 1) {
            DrawFrame(left - 16.0f + shift, top, segment == 0 ? 82 : 80, sheet, 16.0f, 16.0f, white, 0.0f);
            DrawFrame(left + shift, top, segment == 0 ? 83 : 81, sheet, 16.0f, 16.0f, white, 0.0f);
        } else {
            DrawFrame(left - 8.0f + shift, top, segment == 0 ? 70 : 71, sheet, 16.0f, 16.0f, white, 0.0f);
        }
    }
    // The crown, 6 x 4 cells centred on the tree.
    const float crownTop = float((11 - treeHeight) * 16);
    // The crown takes the top segment's shift to stay joined to the trunk. Its height is worked
    // out from a ground line of 208, not from y: height 5 gives 96, one cell above the top segment
    // at 112.
    const float shift = lean * float(treeHeight);
    for (int32_t row = 0; row < 4; ++row)
        for (int32_t column = 0; column < 6; ++column)
            DrawFrame(left - 48.0f + 16.0f * float(column) + shift, crownTop + 16.0f * float(row), 40 + 6 * row + column,
                      sheet, 16.0f, 16.0f, white, 0.0f);
    return true;
}

CocoNut::CocoNut(float newX, float newY, int32_t newSide) : CocoSprite(kNut)
{
    x = newX;
    y = newY;
    side = newSide;
    hitPoints = 1.0f;
    UpdateHitBox();
}

CocoNut::~CocoNut()
{
    StopFallSound();
}

void CocoNut::UpdateHitBox()
{
    box = {8, 8, int32_t(x), int32_t(y)};
}

void CocoNut::StopFallSound()
{
    PestSound::Stop(fallSound);
}

void CocoNut::Fall(float speed, int32_t sound)
{
    nutState = kFalling;
    vy = 0.5f;
    vx = speed;
    StopFallSound();
    fallSound = PestSound::Play(sound);
}

// The first bounce sends the coconut up at a quarter of its speed, the second at a tenth with a
// push to the right; later ones only count and restart the cooldown.
void CocoNut::Bounce()
{
    StopFallSound();
    // A coconut resting on the basket rim is bounced every frame; the sound goes with the bounces that
    // take effect only, not with every frame of the cooldown.
    if (bounceCooldown > 0)
        return;
    if (bounceCount <= 1)
        PestSound::Play(kSoundBounce);
    if (bounceCount == 0) {
        vy *= -0.25f;
    } else if (bounceCount == 1) {
        vy *= -0.1f;
        vx += 0.25f;
    }
    ++bounceCount;
    bounceCooldown = kCocoBounceCooldown;
}

bool CocoNut::Update()
{
    if (bounceCooldown > 0)
        --bounceCooldown;
    if (nutState == kShaking) {
        if (--shakeTimer < 0)
            Fall(0.0f, kSoundFall);
        if (frameCounter % 30 == 0) {
            // From the starting 0.5236 the angle goes to -0.314, 0.188, -0.113 and then 0.068,
            // which is small enough to become 0.
            angle *= -0.6f;
            if (std::fabs(angle) < kCocoStillAngle)
                angle = 0.0f;
        }
    } else if (nutState == kFalling) {
        ++fallCounter;
        vy += 0.025f;
        // Losing 3 percent a frame limits the sideways travel to about 32 times the starting
        // speed, bounces aside.
        vx *= 0.97f;
        y += vy;
        x += vx;
        // The pitch sinks to 0 over 180 falling frames, with 0.75 at the 45th.
        const float pitch = 1.0f - float(fallCounter) / 180.0f;
        fallPitch = pitch < 0.0f ? 0.0f : pitch;
        if (GameSoundSlots* slots = GetGameSoundSlots(); slots != nullptr && fallSound != 0)
            slots->SetPitch(fallSound, fallPitch);
        if (y > kGroundY) {
            Bounce();
            y = kGroundY;
        }
    }
    AdvanceFrame();
    UpdateHitBox();
    return true;
}

bool CocoNut::Draw()
{
    if (nutState == kGone)
        return true;
    DrawFrame(x - 8.0f + Camera(), y - 8.0f, side == 0 ? 90 : 91, CocoSheet(0), 16.0f, 16.0f, 0xFFFFFFFFu, angle);
    return true;
}
